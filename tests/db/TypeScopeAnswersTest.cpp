// What the server answers where the row source a name is read from decides
// its type: UPDATE's SET of a number or a date from a text, DELETE with a
// correlated subquery comparing a number with a text, MERGE converting in
// ON and SET, a WITH query's column compared with a text, and one alias at
// two depths of nested subqueries.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraSession.h"

using namespace oradb;

namespace {

class TypeScopeAnswers : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    for (const char* sql : {"ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'",
                            "CREATE TABLE emp (ename VARCHAR2(10), code CHAR(3), empno NUMBER(4), hired DATE)",
                            "INSERT INTO emp VALUES ('KING', 'K', 10, DATE '2021-03-01')",
                            "INSERT INTO emp VALUES ('ADAMS', 'AD', 9, DATE '2020-12-05')",
                            "INSERT INTO emp VALUES ('BLAKE', 'BL', 100, DATE '2021-01-20')",
                            "CREATE TABLE dept (deptno NUMBER(3), dname CHAR(5), tag VARCHAR2(8))",
                            "INSERT INTO dept VALUES (10, 'SALES', '9')", "INSERT INTO dept VALUES (100, 'OPS', '100')"})
      s->ExecSQL(QString::fromLatin1(sql));
    s->Commit();
  }

  // The rows of a query, each row's values joined by "|", the rows by ";".
  QString rows(const QString& sql) { return QueryRows(*s, sql).join(u';'); }
  int error(const QString& sql) {
    try {
      s->ExecSQL(sql);
    } catch (const EOraError& e) {
      return e.ErrorCode();
    }
    return 0;
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(TypeScopeAnswers, WritesConvertByTheWrittenTablesTypes) {
  struct Case {
    const char* write;
    const char* query;
    const char* rows;  // after the write
  };
  const Case cases[] = {
      // a text written into a number or a date column is read as one
      {"UPDATE emp SET empno = '12' WHERE ename = 'KING'", "SELECT empno + 1 FROM emp WHERE ename = 'KING'", "13"},
      {"UPDATE emp e SET e.hired = '05-JAN-22' WHERE e.empno = '9'", "SELECT TO_CHAR(hired, 'YYYY-MM-DD') FROM emp WHERE code = 'AD'",
       "2022-01-05"},
      // a correlated subquery compares the written table's number with a text
      {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.tag = e.empno)", "SELECT ename FROM emp ORDER BY ename", "KING"},
      {"UPDATE emp SET code = 'X' WHERE empno IN (SELECT tag FROM dept WHERE deptno = empno)", "SELECT ename FROM emp WHERE code = 'X'",
       "BLAKE"},
      // MERGE: a number compared with a text in ON, a text written into a number in SET
      {"MERGE INTO emp e USING dept d ON (e.empno = d.tag) WHEN MATCHED THEN UPDATE SET e.hired = '01-FEB-23', e.ename = d.deptno",
       "SELECT ename, TO_CHAR(hired, 'YYYY') FROM emp ORDER BY empno", "10|2023;KING|2021;100|2023"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    s->ExecSQL(QString::fromLatin1(c.write));
    EXPECT_EQ(rows(QString::fromLatin1(c.query)), QString::fromLatin1(c.rows));
    s->Rollback();
  }
  EXPECT_EQ(error(QStringLiteral("UPDATE emp x SET x.ename = 'A' WHERE x.hired = 3")), 932);
  EXPECT_EQ(error(QStringLiteral("DELETE FROM emp WHERE empno = (SELECT e.hired FROM emp e WHERE ROWNUM = 1)")), 932);
}

TEST_F(TypeScopeAnswers, NamesReadTheNearestBlocksSource) {
  struct Case {
    const char* sql;
    const char* rows;
  };
  const Case cases[] = {
      // a WITH query's column compared with a text
      {"WITH q AS (SELECT empno n, ename FROM emp) SELECT ename FROM q WHERE n > '50'", "BLAKE"},
      {"WITH q (t, d) AS (SELECT tag, deptno FROM dept) SELECT d FROM q WHERE t = 100", "100"},
      // the alias e is EMP outside and DEPT inside: its TAG is a text compared with EMP's number
      {"SELECT e.ename FROM emp e WHERE EXISTS (SELECT 1 FROM dept e WHERE e.tag = 9) AND e.empno > '9' ORDER BY 1", "BLAKE;KING"},
      {"SELECT e.ename FROM emp e WHERE e.empno IN (SELECT e.deptno FROM dept e WHERE e.tag = e.deptno) ORDER BY 1", "BLAKE"},
      {"SELECT x.ename FROM emp x WHERE EXISTS (SELECT 1 FROM dept y WHERE EXISTS (SELECT 1 FROM dept x WHERE x.tag = y.deptno "
       "AND x.dname = 'OPS') AND y.tag = x.empno)",
       "BLAKE"},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromLatin1(c.sql)), QString::fromLatin1(c.rows)) << c.sql;
}

}  // namespace
