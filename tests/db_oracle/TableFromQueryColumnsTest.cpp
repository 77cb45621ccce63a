// CREATE TABLE ... AS query: the list that names the query's columns, and
// the types the server gives columns computed by expressions, as the
// dictionary then shows them and later writes meet them.
#include "OracleFixture.h"

namespace {

const char* const kColumns =
    "SELECT column_name || ':' || data_type || ':' || data_length || ':' || nullable FROM user_tab_columns"
    " WHERE table_name = '%1' ORDER BY column_id";

QString ColumnsOf(const char* table) { return QString::fromLatin1(kColumns).arg(QLatin1String(table)); }

// The list names the columns (unnamed expressions and names the query repeats
// among them), which take the types the query gives them, and the constraints
// written beside the names hold on the rows there and on later writes.
TEST_F(OracleTest, ColumnListNamesAQuerysColumns) {
  Check({{"CREATE TABLE t_l1 (a, b, c) AS SELECT ename, sal * 2, ename FROM emp WHERE deptno = 10", ""},
         {ColumnsOf("T_L1").toLatin1().constData(), "A:VARCHAR2:10:Y;B:NUMBER:22:Y;C:VARCHAR2:10:Y"},
         {"SELECT a, b FROM t_l1 ORDER BY a", "CLARK|4900;KING|10000"},
         {"CREATE TABLE t_l2 (id PRIMARY KEY, \"Name\" NOT NULL, loc CONSTRAINT t_l2_loc UNIQUE) AS SELECT deptno, dname, loc FROM dept", ""},
         {ColumnsOf("T_L2").toLatin1().constData(), "ID:NUMBER:22:N;Name:VARCHAR2:14:N;LOC:VARCHAR2:13:Y"},
         {"SELECT constraint_name, constraint_type FROM user_constraints WHERE table_name = 'T_L2' AND constraint_type = 'U'",
          "T_L2_LOC|U"},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'T_L2' AND constraint_type = 'P'", "1"},
         {"INSERT INTO t_l2 VALUES (10, 'X', 'Y')", "ORA-00001"},
         {"INSERT INTO t_l2 (id, loc) VALUES (50, 'Z')", "ORA-01400"},
         {"INSERT INTO t_l2 VALUES (50, 'X', 'BOSTON')", "ORA-00001"},
         {"CREATE TABLE t_l3 (job, n, CONSTRAINT t_l3_pk PRIMARY KEY (job)) AS SELECT job, COUNT(*) FROM emp GROUP BY job", ""},
         {"SELECT job, n FROM t_l3 WHERE job = 'MANAGER'", "MANAGER|3"},
         {"INSERT INTO t_l3 VALUES ('MANAGER', 1)", "ORA-00001"},
         {"CREATE GLOBAL TEMPORARY TABLE t_lg (d, n NOT NULL) ON COMMIT PRESERVE ROWS AS SELECT deptno, COUNT(*) FROM emp GROUP BY deptno", ""},
         {"SELECT d, n FROM t_lg ORDER BY d", "10|2;20|3;30|3"},
         {"CREATE TABLE t_ls (a, b) TABLESPACE users AS SELECT empno, ename FROM emp WHERE empno = 7839", ""},
         {"SELECT a, b FROM t_ls", "7839|KING"}});
}

// What the list may not be, with the server's errors; the table is not made.
// A constraint name another table's constraint holds is refused too, as in
// any CREATE TABLE.
TEST_F(OracleTest, ColumnListRefusals) {
  Exec({"CREATE TABLE t_holder (n NUMBER CONSTRAINT t_held PRIMARY KEY)"});
  struct Case {
    const char* sql;
    const char* answer;
    const char* at;  // the word the error points at
  };
  for (const Case& c : std::vector<Case>{
           {"CREATE TABLE t_x (a, b) AS SELECT ename FROM emp", "ORA-01730", "(a"},
           {"CREATE TABLE t_x (a) AS SELECT ename, sal FROM emp", "ORA-01730", "(a"},
           {"CREATE TABLE t_x (a, b) AS SELECT * FROM dept", "ORA-01730", "(a"},
           {"CREATE TABLE t_x (a NUMBER, b) AS SELECT deptno, dname FROM dept", "ORA-01773", "NUMBER"},
           {"CREATE TABLE t_x (a, a) AS SELECT deptno, dname FROM dept", "ORA-00957", "a)"},
           {"CREATE TABLE t_x (a, 1) AS SELECT deptno, dname FROM dept", "ORA-00904", "1)"},
           {"CREATE TABLE t_x (a, b, PRIMARY KEY (c)) AS SELECT deptno, dname FROM dept", "ORA-00904", "c)"},
           {"CREATE TABLE t_x (a PRIMARY KEY, b PRIMARY KEY) AS SELECT deptno, dname FROM dept", "ORA-02260", "PRIMARY KEY)"},
           {"CREATE TABLE t_x (a CHECK (a > 0), b) AS SELECT deptno, dname FROM dept", "ORA-03001", "CHECK"},
           {"CREATE TABLE t_x (a, b NOT NULL) AS SELECT ename, comm FROM emp", "ORA-01400", nullptr},
           {"CREATE TABLE t_x (a PRIMARY KEY) AS SELECT deptno FROM emp", "ORA-00001", nullptr},
           {"CREATE TABLE t_x (a CONSTRAINT t_held PRIMARY KEY) AS SELECT deptno FROM dept", "ORA-02264", "t_held"},
           {"CREATE TABLE t_x (a NUMBER CONSTRAINT t_held UNIQUE)", "ORA-02264", "t_held"},
           {"CREATE TABLE t_x (a NUMBER CONSTRAINT t_x_c CHECK (a > 0), b NUMBER CONSTRAINT t_x_c NOT NULL)", "ORA-02264", "t_x_c NOT"},
       }) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromLatin1(c.sql);
    const QString answer = ErrorAt(c.sql);
    if (c.at) EXPECT_EQ(answer, QStringLiteral("%1 at %2").arg(QLatin1String(c.answer)).arg(sql.indexOf(QLatin1String(c.at))));
    else EXPECT_TRUE(answer.startsWith(QLatin1String(c.answer))) << answer.toStdString();
  }
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_X'")), "0");
}

// A column computed by an expression takes the server's type: a literal's
// CHAR of its length (its values blank-padded), a character value as long as
// its operands make it, NUMBER without precision, DATE.
TEST_F(OracleTest, ExpressionColumnsTakeTheServersTypes) {
  Exec({"CREATE TABLE t_ex AS SELECT 'abc' lit, ename || '-' || job tag, SUBSTR(ename, 1, 3) s3, UPPER(d.dname) up,"
        " TO_CHAR(e.sal) txt, sal * 12 + 1 yearly, hiredate + 30 due, SYSDATE now, NVL(comm, 0) c0,"
        " CASE WHEN sal > 2000 THEN 'hi' ELSE 'low' END band, LENGTH(ename) len"
        " FROM emp e JOIN dept d ON d.deptno = e.deptno WHERE empno = 7839"});
  Check({{ColumnsOf("T_EX").toLatin1().constData(),
          "LIT:CHAR:3:Y;TAG:VARCHAR2:20:Y;S3:VARCHAR2:3:Y;UP:VARCHAR2:14:Y;TXT:VARCHAR2:40:Y;YEARLY:NUMBER:22:Y;DUE:DATE:7:Y;"
          "NOW:DATE:7:Y;C0:NUMBER:22:Y;BAND:CHAR:3:Y;LEN:NUMBER:22:Y"},
         {"SELECT lit, tag, s3, up, txt, yearly, TO_CHAR(due, 'YYYY-MM-DD'), c0, band || '|', len FROM t_ex",
          "abc|KING-PRESIDENT|KIN|ACCOUNTING|5000|60001|1981-12-17|0|hi ||4"},
         {"INSERT INTO t_ex (lit) VALUES ('abcd')", "ORA-12899"},
         {"INSERT INTO t_ex (s3) VALUES ('abcd')", "ORA-12899"},
         {"INSERT INTO t_ex (yearly, due) VALUES ('x', SYSDATE)", "ORA-01722"},
         {"INSERT INTO t_ex (lit, band) VALUES ('a', 'b')", ""},
         {"SELECT lit || '|' || band || '|' FROM t_ex WHERE lit = 'a'", "a  |b  |"}});
}

// A table's definition the grammar refuses is the server's syntax error, told
// by where it stopped; a statement word the engine does not know is ORA-00900
// before anything reads the text, and a WITH clause without its query ORA-00928.
TEST_F(OracleTest, DefinitionAndStatementWordErrors) {
  struct Case {
    const char* sql;
    const char* code;
    const char* at;  // the word the error points at; null: the text's end
  };
  for (const Case& c : std::vector<Case>{
           {"CREATE TABLE t_y (a NUMBER) FOO", "00922", "FOO"},
           {"CREATE TABLE t_y a NUMBER", "00922", "a NUMBER"},
           {"CREATE TABLE t_y", "00906", nullptr},
           {"CREATE TABLE t_y (a NUMBER b NUMBER)", "00907", "NUMBER)"},
           {"CREATE TABLE t_y (a NUMBER", "00907", nullptr},
           {"CREATE TABLE t_y (1 NUMBER)", "00904", "1 NUMBER"},
           {"CREATE TABLE t_y (a NUMBER, , b NUMBER)", "00904", ", b"},
           {"CREATE TABLE t_y (a 1)", "00902", "1)"},
           {"CREATE TABLE t_y (a NUMBER DEFAULT)", "00936", ")"},
           {"CREATE TABEL t_y (a NUMBER)", "00901", "TABEL"},
           {"ALTER TABEL emp ADD (a NUMBER)", "00940", "TABEL"},
           {"DROP TABEL emp", "00950", "TABEL"},
           {"ALTER TABLE emp ADD (x 1)", "00902", "1)"},
           {"FOO BAR", "00900", "FOO"},
           {"REPLACE INTO dept VALUES (50, 'X', 'Y')", "00900", "REPLACE"},
           {"VACUUM", "00900", "VACUUM"},
           {"RELEASE ORA_APPLY", "00900", "RELEASE"},
           {"AUDIT SELECT ON dept", "03001", "AUDIT"},
           {"noaudit session", "03001", "noaudit"},
           {"ASSOCIATE STATISTICS WITH FUNCTIONS f USING s", "03001", "ASSOCIATE"},
           {"WITH q AS (SELECT 1 FROM dual)", "00928", nullptr},
           {"WITH q AS (SELECT 1 FROM dual), r AS (SELECT 2 FROM dual) DELETE FROM dept", "00928", "DELETE"},
       }) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromLatin1(c.sql);
    const int at = c.at ? int(sql.indexOf(QLatin1String(c.at))) : int(sql.size());
    EXPECT_EQ(ErrorAt(c.sql), QStringLiteral("ORA-%1 at %2").arg(QLatin1String(c.code)).arg(at));
  }
  Check({{"SELECT COUNT(*) FROM dept", "4"},
         {"WITH q AS (SELECT 1 n FROM dual) SELECT n FROM q", "1"},
         {"(SELECT 2 FROM dual)", "2"}});
}

}  // namespace
