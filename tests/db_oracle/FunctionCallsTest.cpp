// How the session reads the names of stored functions: one without arguments
// written without parentheses is called where no column in scope has its
// name, and CALL runs the unit its target names.
#include "OracleFixture.h"

#include "db/OraError.h"

namespace {

class FunctionCallsTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE FUNCTION nd RETURN NUMBER IS BEGIN RETURN 42; END;",
          "CREATE FUNCTION nine RETURN NUMBER IS BEGIN RETURN 9; END;",
          // Named as EMP's column: the column wins wherever EMP is in scope.
          "CREATE FUNCTION ename RETURN VARCHAR2 IS BEGIN RETURN 'fn'; END;",
          "CREATE FUNCTION twice(a NUMBER) RETURN NUMBER IS BEGIN RETURN a * 2; END;",
          "CREATE PACKAGE pkg IS FUNCTION get RETURN VARCHAR2; PROCEDURE put(v VARCHAR2); END;",
          "CREATE PACKAGE BODY pkg IS FUNCTION get RETURN VARCHAR2 IS BEGIN RETURN 'got'; END;"
          " PROCEDURE put(v VARCHAR2) IS BEGIN INSERT INTO t_put VALUES (v); END; END;",
          "CREATE TABLE t_nd (id NUMBER, nd NUMBER)",
          "INSERT INTO t_nd VALUES (1, 7)",
          "CREATE TABLE t_put (v VARCHAR2(20))",
          "CREATE PROCEDURE note_it(v VARCHAR2) IS BEGIN INSERT INTO t_put VALUES (v); END;",
          "CREATE SEQUENCE s_nd",
          "CREATE SYNONYM nd_syn FOR nd",
          "CREATE SYNONYM pkg_syn FOR pkg",
          "COMMIT"});
  }
};

TEST_F(FunctionCallsTest, NamesWithoutParenthesesCallFunctionsWhereNoColumnHasThem) {
  Check({{"SELECT nd FROM dual", "42"},
         {"SELECT nd() FROM dual", "42"},
         {"SELECT nd + 1, pkg.get FROM dual", "43|got"},
         {"SELECT pkg.get || '!' FROM dual WHERE pkg.get = 'got'", "got!"},
         {"SELECT scott.nd, scott.pkg.get FROM dual", "42|got"},
         {"SELECT ename FROM emp WHERE sal > nd * 100 ORDER BY ename", "KING"},
         {"SELECT ename FROM dual", "fn"},
         {"SELECT ename FROM emp WHERE empno = 7839", "KING"},
         {"SELECT e.ename, ename FROM emp e WHERE empno = 7839", "KING|KING"},
         {"SELECT nd FROM t_nd", "7"},
         {"SELECT (SELECT nd FROM dual) FROM t_nd", "7"},
         {"SELECT (SELECT nd FROM dual) FROM emp WHERE empno = 7839", "42"},
         {"SELECT x FROM (SELECT nd x FROM dual)", "42"},
         {"SELECT nd FROM (SELECT nd FROM t_nd)", "7"},
         {"SELECT d.nd FROM (SELECT nd FROM dual) d", "42"},
         {"SELECT nd FROM dual ORDER BY nd", "42"},
         // A select item's alias is a name of ORDER BY only.
         {"SELECT 1 nd FROM dual ORDER BY nd", "1"},
         {"SELECT 1 nd FROM dual WHERE nd = 42", "1"},
         {"SELECT nd FROM emp JOIN dept USING (deptno) WHERE empno = 7839", "42"},
         {"SELECT COUNT(*) FROM emp GROUP BY nd", "8"},
         {"WITH w AS (SELECT nd n FROM dual) SELECT n, nd FROM w", "42|42"},
         {"SELECT s_nd.NEXTVAL, USER FROM dual", "1|SCOTT"},
         // A synonym stands for the function or package it names.
         {"SELECT nd_syn, nd_syn(), pkg_syn.get FROM dual", "42|42|got"},
         // Errors: a name no function and no column has; a qualifier naming a row source.
         {"SELECT nosuch FROM dual", "ORA-00904"},
         {"SELECT nd, nosuch FROM dual", "ORA-00904"},
         {"SELECT e.nd FROM emp e", "ORA-00904"},
         {"SELECT pkg.get FROM emp pkg", "ORA-00904"},
         {"SELECT pkg.nosuch FROM dual", "ORA-00904"},
         {"SELECT \"nd\" FROM dual", "ORA-00904"},
         // A function whose arguments the call does not give.
         {"SELECT twice FROM dual", "ORA-06553"},
         {"SELECT twice() FROM dual", "ORA-06553"},
         {"SELECT twice(1, 2) FROM dual", "ORA-06553"}});
  EXPECT_EQ(Headings(QStringLiteral("SELECT nd, pkg.get, nd + 1 FROM dual")), QStringList({"ND", "PKG.GET", "ND+1"}));
  EXPECT_EQ(ErrorAt("SELECT nd, nosuch FROM dual"), QStringLiteral("ORA-00904 at 11"));
  // A call whose arguments do not fit fails at the call's name.
  const std::vector<OraCase> misfits = {
      {"SELECT twice FROM dual", "ORA-06553 at 7"},
      {"SELECT 1, twice(1, 2) FROM dual", "ORA-06553 at 10"},
      {"SELECT ename FROM emp WHERE sal > scott.twice()", "ORA-06553 at 34"},
      {"SELECT pkg.get(1) FROM dual", "ORA-06553 at 7"},
      {"UPDATE t_nd SET id = twice(1, 2)", "ORA-06553 at 21"},
      {"INSERT INTO t_nd (id) VALUES (twice)", "ORA-06553 at 30"}};
  for (const OraCase& c : misfits) EXPECT_EQ(ErrorAt(c.sql), QString::fromUtf8(c.expected)) << c.sql;
  EXPECT_TRUE(ErrorText(QStringLiteral("SELECT twice FROM dual")).contains(QLatin1String("PLS-306: wrong number or types of arguments in call to 'TWICE'")));
}

TEST_F(FunctionCallsTest, RowChangesAndViewsCallFunctionsByTheSameRule) {
  Check({{"UPDATE t_nd SET id = nd", ""},
         {"SELECT id FROM t_nd", "7"},
         {"UPDATE t_nd SET id = nine WHERE nd = 7", ""},
         {"SELECT id, nd FROM t_nd", "9|7"},
         {"INSERT INTO t_nd (id, nd) VALUES (nine + 1, twice(nine))", ""},
         {"INSERT INTO t_nd (id, nd) SELECT nd, nine FROM dual", ""},
         {"SELECT id, nd FROM t_nd ORDER BY id", "9|7;10|18;42|9"},
         {"DELETE FROM t_nd WHERE id = nd", ""},
         {"DELETE FROM t_nd WHERE nd = nine", ""},
         {"SELECT id FROM t_nd ORDER BY id", "9;10"},
         {"CREATE VIEW v_nd AS SELECT nd n, pkg.get g FROM dual", ""},
         {"SELECT n, g FROM v_nd", "42|got"},
         {"CREATE VIEW v_nd2 AS SELECT nd FROM t_nd", ""},
         {"SELECT nd FROM v_nd2 ORDER BY nd", "7;18"},
         {"MERGE INTO t_nd d USING (SELECT 9 id FROM dual) s ON (d.id = s.id) WHEN MATCHED THEN UPDATE SET d.nd = nine", ""},
         {"SELECT nd FROM t_nd ORDER BY id", "9;18"},
         // A table made from a query names a lone function or pseudo-column by its name.
         {"CREATE TABLE t_made AS SELECT nd, SYSDATE, e.ename FROM emp e WHERE empno = 7839", ""},
         {"SELECT column_name FROM user_tab_columns WHERE table_name = 'T_MADE' ORDER BY column_id", "ND;SYSDATE;ENAME"},
         {"SELECT nd, ename FROM t_made", "42|KING"},
         {"CREATE TABLE t_made2 AS SELECT nd + 1 FROM dual", "ORA-00998"}});
}

// SESSIONTIMEZONE and DBTIMEZONE are functions written without parentheses,
// not reserved words: a column of the name in scope is read in their place.
TEST_F(FunctionCallsTest, TimeZoneWordsYieldToAColumnOfTheirName) {
  Check({{"CREATE TABLE tz (sessiontimezone VARCHAR2(10), dbtimezone VARCHAR2(10))", ""},
         {"INSERT INTO tz VALUES ('col', 'db')", ""},
         {"SELECT sessiontimezone, dbtimezone FROM tz", "col|db"},
         {"SELECT t.sessiontimezone, tz.dbtimezone FROM tz t, tz", "col|db"},
         {"SELECT (SELECT dbtimezone FROM dual) FROM tz", "db"},
         {"SELECT x FROM (SELECT sessiontimezone x FROM tz)", "col"},
         {"SELECT dbtimezone FROM tz WHERE sessiontimezone = 'col' GROUP BY dbtimezone ORDER BY dbtimezone", "db"},
         {"SELECT dbtimezone FROM dual", "+00:00"},
         {"SELECT dbtimezone sessiontimezone FROM dual ORDER BY sessiontimezone", "+00:00"},
         {"SELECT (SELECT dbtimezone FROM dual) FROM emp WHERE empno = 7839", "+00:00"},
         {"UPDATE tz SET sessiontimezone = dbtimezone WHERE dbtimezone = 'db'", ""},
         {"SELECT sessiontimezone FROM tz", "db"},
         {"INSERT INTO tz (dbtimezone) VALUES (dbtimezone)", ""},
         {"SELECT dbtimezone FROM tz WHERE sessiontimezone IS NULL", "+00:00"},
         {"CREATE VIEW v_tz AS SELECT sessiontimezone, dbtimezone d FROM tz WHERE sessiontimezone = 'db'", ""},
         {"SELECT sessiontimezone, d FROM v_tz", "db|db"},
         {"DECLARE sessiontimezone VARCHAR2(10) := 'var'; BEGIN INSERT INTO t_put VALUES (sessiontimezone); END;", ""},
         {"DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM tz WHERE sessiontimezone = 'db'; INSERT INTO t_put VALUES (n); END;", ""},
         {"SELECT v FROM t_put ORDER BY v", "1;var"}});
  EXPECT_EQ(Headings(QStringLiteral("SELECT sessiontimezone, dbtimezone FROM tz")), QStringList({"SESSIONTIMEZONE", "DBTIMEZONE"}));
}

// CALL's target as the grammar reads it: a procedure without INTO, a function
// into a bind; its arguments are values of SQL.
TEST_F(FunctionCallsTest, CallRunsTheUnitItsTargetNames) {
  Check({{"CALL pkg.put('a')", ""},
         {"CALL scott.pkg.put('b')", ""},
         {"CALL \"NOTE_IT\"('c')", ""},
         {"CALL scott.note_it(nd)", ""},
         {"CALL note_it(v => twice(nine) || 'x')", ""},
         {"CALL pkg_syn.put('d')", ""},
         {"SELECT v FROM t_put ORDER BY v", "18x;42;a;b;c;d"}});
  const auto into = [this](const char* sql) {
    std::vector<oradb::OraBind> binds{{QStringLiteral("A"), 4, oradb::ptInput}, {QStringLiteral("R"), QVariant(), oradb::ptOutput}};
    const QString answer = Run(QString::fromUtf8(sql), binds);
    return answer.isEmpty() ? binds[1].value.toString() : answer;
  };
  EXPECT_EQ(into("CALL twice(:a) INTO :r"), QStringLiteral("8"));
  EXPECT_EQ(into("CALL scott.pkg.get() INTO :r"), QStringLiteral("got"));
  EXPECT_EQ(into("CALL nd() INTO :r"), QStringLiteral("42"));
  EXPECT_EQ(into("CALL note_it('x') INTO :r"), QStringLiteral("ORA-06576"));
  EXPECT_EQ(into("CALL twice(:a, 1) INTO :r"), QStringLiteral("ORA-06553"));
  const std::vector<OraCase> errors = {
      {"CALL note_it", "ORA-06576 at 5"},          // no parentheses
      {"CALL 42", "ORA-06576 at 5"},               // no name
      {"CALL nosuch()", "ORA-06576 at 5"},         // no such unit
      {"CALL pkg.nosuch()", "ORA-06576 at 5"},     // no such member
      {"CALL nd()", "ORA-06576 at 5"},             // a function's value must go somewhere
      {"CALL  note_it()", "ORA-06553 at 6"},       // too few arguments
      {"CALL note_it('a', 'b')", "ORA-06553 at 5"},
      {"CALL note_it(nosuch)", "ORA-00904 at 13"},  // an argument naming no value
      // CALL reads no row: a row's pseudo-columns and operators have no value there.
      {"CALL note_it(ROWNUM)", "ORA-00976 at 13"},
      {"CALL note_it('x' || level)", "ORA-00976 at 20"},
      {"CALL note_it(CONNECT_BY_ISLEAF)", "ORA-00976 at 13"},
      {"CALL note_it(rowid)", "ORA-00976 at 13"},
      {"CALL note_it(PRIOR nd)", "ORA-00976 at 13"},
      {"CALL note_it(emp.rowid)", "ORA-00904 at 13"}};
  for (const OraCase& c : errors) EXPECT_EQ(ErrorAt(c.sql), QString::fromUtf8(c.expected)) << c.sql;
  // The session's and the moment's values are values there as anywhere.
  for (const char* value : {"SESSIONTIMEZONE", "DBTIMEZONE", "USER", "UID", "TO_CHAR(SYSDATE, 'YYYY')", "s_nd.NEXTVAL"}) {
    SCOPED_TRACE(value);
    Exec({"DELETE FROM t_put"});
    EXPECT_EQ(Run(QStringLiteral("CALL note_it(%1)").arg(QLatin1String(value))), QString());
    EXPECT_EQ(Run(QStringLiteral("SELECT v FROM t_put")),
              Run(QStringLiteral("SELECT %1 FROM dual").arg(QString::fromLatin1(value).replace(QLatin1String("NEXTVAL"), QLatin1String("CURRVAL")))));
  }
  EXPECT_EQ(Run(QStringLiteral("SELECT DBTIMEZONE FROM dual")), QStringLiteral("+00:00"));
  EXPECT_EQ(Headings(QStringLiteral("SELECT SESSIONTIMEZONE, DBTIMEZONE FROM dual")), QStringList({"SESSIONTIMEZONE", "DBTIMEZONE"}));
  EXPECT_TRUE(ErrorText(QStringLiteral("CALL note_it()")).contains(QLatin1String("PLS-306: wrong number or types of arguments in call to 'NOTE_IT'")));
}

}  // namespace
