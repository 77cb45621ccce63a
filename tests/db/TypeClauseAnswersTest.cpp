// What the server answers where the types of ORDER BY and GROUP BY keys, of
// set operations' branches and of row sources' columns decide: the order of
// TO_CHAR'd dates and of numbers compared with texts, groups of expressions,
// ORA-01790 between branches, CHAR branches of different lengths, views
// over unions and subqueries in FROM, and a view's column types in the
// dictionary.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraSession.h"

using namespace oradb;

namespace {

class TypeClauseAnswers : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    for (const char* sql : {"CREATE TABLE emp (ename VARCHAR2(10), code CHAR(3), empno NUMBER(4), hired DATE)",
                            "INSERT INTO emp VALUES ('KING', 'K', 10, DATE '2021-03-01')",
                            "INSERT INTO emp VALUES ('ADAMS', 'AD', 9, DATE '2020-12-05')",
                            "INSERT INTO emp VALUES ('BLAKE', 'BL', 100, DATE '2021-01-20')",
                            "CREATE TABLE dept (deptno NUMBER(2), dname CHAR(5), tag VARCHAR2(8))",
                            "INSERT INTO dept VALUES (10, 'SALES', '7')", "INSERT INTO dept VALUES (20, 'OPS', '20')"})
      s->ExecSQL(QString::fromLatin1(sql));
  }

  // The rows of a query, each row's values joined by "|", the rows by ";".
  QString rows(const QString& sql) { return QueryRows(*s, sql).join(u';'); }
  int error(const QString& sql) {
    try {
      rows(sql);
    } catch (const EOraError& e) {
      return e.ErrorCode();
    }
    return 0;
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(TypeClauseAnswers, KeysGroupsAndRowSourcesAnswerByTheirTypes) {
  struct Case {
    const char* sql;
    const char* rows;
  };
  const Case cases[] = {
      // a TO_CHAR'd date orders as text; a number key orders as a number
      {"SELECT ename FROM emp ORDER BY TO_CHAR(hired, 'MM') DESC", "ADAMS;KING;BLAKE"},
      {"SELECT ename FROM emp ORDER BY empno + 0", "ADAMS;KING;BLAKE"},
      // a number compared with a text in a key reads the text as a number
      {"SELECT ename FROM emp ORDER BY CASE WHEN empno > '9' THEN 0 ELSE 1 END, ename", "BLAKE;KING;ADAMS"},
      {"SELECT deptno FROM dept ORDER BY DECODE(tag, 20, 'A', 'B')", "20;10"},
      // groups of expressions, a number in GROUP BY a constant
      {"SELECT TO_CHAR(hired, 'YYYY'), COUNT(*) FROM emp GROUP BY TO_CHAR(hired, 'YYYY') ORDER BY 1", "2020|1;2021|2"},
      {"SELECT COUNT(*) FROM emp GROUP BY 1", "3"},
      {"SELECT MOD(empno, 2) m, SUM(empno) FROM emp GROUP BY MOD(empno, 2) HAVING SUM(empno) > '20' ORDER BY m", "0|110"},
      // branches of CHAR columns of different lengths
      {"SELECT code FROM emp WHERE empno = 9 UNION SELECT dname FROM dept WHERE deptno = 20", "AD ;OPS  "},
      {"SELECT code || '#' FROM emp WHERE empno = 10 UNION ALL SELECT dname || '#' FROM dept WHERE deptno = 10", "K  #;SALES#"},
      // a subquery in FROM: its columns' types convert the comparisons over them
      {"SELECT x.n FROM (SELECT ename n, empno e FROM emp) x WHERE x.e = '100'", "BLAKE"},
      {"SELECT y.d FROM (SELECT deptno d, tag t FROM dept) y WHERE y.t = 7", "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromLatin1(c.sql)), QString::fromLatin1(c.rows)) << c.sql;
  EXPECT_EQ(error(QStringLiteral("SELECT empno FROM emp UNION SELECT ename FROM emp")), 1790);
  EXPECT_EQ(error(QStringLiteral("SELECT ename, hired FROM emp MINUS SELECT tag, deptno FROM dept")), 1790);
  EXPECT_EQ(error(QStringLiteral("SELECT ename FROM emp ORDER BY hired - 1 + '1'")), 0);
}

TEST_F(TypeClauseAnswers, AViewOverAUnionTypesItsColumns) {
  s->ExecSQL(QStringLiteral("CREATE VIEW people AS SELECT empno id, ename name FROM emp UNION ALL SELECT deptno, tag FROM dept"));
  s->ExecSQL(QStringLiteral("CREATE VIEW days AS SELECT h.d, h.n FROM (SELECT hired d, empno n FROM emp) h"));
  // the view's columns take the types of the union's first branch
  EXPECT_EQ(rows(QStringLiteral("SELECT name FROM people WHERE id = '100'")), QStringLiteral("BLAKE"));
  EXPECT_EQ(error(QStringLiteral("SELECT COUNT(*) FROM people WHERE name = 7")), 1722);  // KING is no number
  EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM people WHERE id > '9'")), QStringLiteral("4"));
  EXPECT_EQ(rows(QStringLiteral("SELECT n FROM days WHERE d < TO_DATE('2021-01-01', 'YYYY-MM-DD')")), QStringLiteral("9"));
  EXPECT_EQ(error(QStringLiteral("SELECT id FROM people UNION SELECT d FROM days")), 1790);
  EXPECT_EQ(rows(QStringLiteral("SELECT column_name, data_type FROM user_tab_columns WHERE table_name = 'PEOPLE' ORDER BY column_id")),
            QStringLiteral("ID|NUMBER;NAME|VARCHAR2"));
  EXPECT_EQ(rows(QStringLiteral("SELECT column_name, data_type FROM user_tab_columns WHERE table_name = 'DAYS' ORDER BY column_id")),
            QStringLiteral("D|DATE;N|NUMBER"));
}

}  // namespace
