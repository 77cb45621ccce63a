// Virtual columns as the server keeps them: listed in the dictionary with the
// type their expression gives when none is written, refused as the target of
// a write, kept from losing a column they read, and changed in place by
// ALTER TABLE ... MODIFY.
#include "OracleFixture.h"

namespace {

const char* const kColumns =
    "SELECT column_name || ':' || data_type || ':' || data_length || ':' || NVL(TO_CHAR(data_precision), '-') FROM user_tab_columns"
    " WHERE table_name = 'T_VC' AND column_name = 'V'";

// A virtual column without a written type takes its expression's, a
// character one as long as its operands make it.
TEST_F(OracleTest, VirtualColumnWithoutTypeHasItsExpressionsType) {
  struct Case {
    const char* expression;
    const char* listed;  // name:type:length:precision
  };
  const Case cases[] = {
      {"a * 2", "V:NUMBER:22:-"},
      {"UPPER(n)", "V:VARCHAR2:10:-"},
      {"n || c", "V:VARCHAR2:13:-"},
      {"SUBSTR(n, 2, 4)", "V:VARCHAR2:4:-"},
      {"LOWER(n) || '-' || c", "V:VARCHAR2:14:-"},
      {"d + 1", "V:DATE:7:-"},
      {"'abc'", "V:CHAR:3:-"},
      {"LPAD(n, a)", "V:VARCHAR2:4000:-"},
      {"CAST(n AS VARCHAR2(4 BYTE))", "V:VARCHAR2:4:-"},
      {"CAST(d + 1 AS DATE)", "V:DATE:7:-"},
      {"CAST(a AS NUMBER(6, 2))", "V:NUMBER:22:6"},
      {"CAST(a AS VARCHAR2(12))", "V:VARCHAR2:12:-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Exec({QStringLiteral("CREATE TABLE t_vc (a NUMBER, n VARCHAR2(10), c CHAR(3), d DATE, v AS (%1))").arg(QLatin1String(c.expression)).toUtf8().constData()});
    EXPECT_EQ(Run(QString::fromLatin1(kColumns)), QString::fromLatin1(c.listed));
    Exec({"DROP TABLE t_vc PURGE"});
  }
}

TEST_F(OracleTest, VirtualColumnsInTheDictionary) {
  Exec({"CREATE TABLE t_vd (a NUMBER, n VARCHAR2(10), x AS (a * 2), u GENERATED ALWAYS AS (UPPER(n)) VIRTUAL, w NUMBER(5) AS (a + 1))"});
  Check({{"SELECT column_id || ':' || column_name || ':' || virtual_column || ':' || data_default FROM user_tab_cols"
          " WHERE table_name = 'T_VD' ORDER BY column_id",
          "1:A:NO:;2:N:NO:;3:X:YES:\"A\"*2;4:U:YES:UPPER(\"N\");5:W:YES:\"A\"+1"},
         {"SELECT COUNT(*) FROM user_tab_columns WHERE table_name = 'T_VD'", "5"},
         {"SELECT data_type || ':' || data_precision FROM user_tab_columns WHERE table_name = 'T_VD' AND column_name = 'W'", "NUMBER:5"}});
  EXPECT_EQ(Headings("SELECT * FROM t_vd"), QStringList({"A", "N", "X", "U", "W"}));
}

// The server keeps a column a virtual column reads; both go together.
TEST_F(OracleTest, DropColumnAVirtualColumnReads) {
  Exec({"CREATE TABLE t_vx (a NUMBER, b NUMBER, n VARCHAR2(5), x AS (a * 2), u AS (UPPER(n)))",
        "INSERT INTO t_vx (a, b, n) VALUES (3, 4, 'ab')", "COMMIT"});
  Check({{"ALTER TABLE t_vx DROP COLUMN a", "ORA-54031"},
         {"ALTER TABLE t_vx DROP (n)", "ORA-54031"},
         {"ALTER TABLE t_vx SET UNUSED COLUMN a", "ORA-54031"},
         {"ALTER TABLE t_vx DROP COLUMN b", ""},
         {"ALTER TABLE t_vx DROP (a, x)", ""},
         {"SELECT n || u FROM t_vx", "abAB"}});
  EXPECT_EQ(ErrorText("ALTER TABLE t_vx DROP COLUMN n"), "ORA-54031: column to be dropped is used in a virtual column expression");
}

// MODIFY of a virtual column reaches its definition: the dictionary and the
// values read show the new expression or type.
TEST_F(OracleTest, ModifyVirtualColumn) {
  Exec({"CREATE TABLE t_vm (a NUMBER, n VARCHAR2(10), x AS (a * 2), v VARCHAR2(6) AS (SUBSTR(n, 1, 6)))",
        "INSERT INTO t_vm (a, n) VALUES (5, 'abcdefgh')", "COMMIT"});
  Check({{"ALTER TABLE t_vm MODIFY x AS (a * 3)", ""},
         {"SELECT x FROM t_vm", "15"},
         {"ALTER TABLE t_vm MODIFY (v AS (UPPER(SUBSTR(n, 1, 3))))", ""},
         {"SELECT v FROM t_vm", "ABC"},
         {"ALTER TABLE t_vm MODIFY v VARCHAR2(9)", ""},
         {"ALTER TABLE t_vm MODIFY x NUMBER(4) AS (a + 100)", ""},
         {"SELECT x || v FROM t_vm", "105ABC"},
         {"SELECT column_name || ':' || data_type || ':' || data_length || ':' || data_default FROM user_tab_columns"
          " WHERE table_name = 'T_VM' AND column_id > 2 ORDER BY column_id",
          "X:NUMBER:22:\"A\"+100;V:VARCHAR2:9:UPPER(SUBSTR(\"N\",1,3))"},
         {"ALTER TABLE t_vm MODIFY a AS (1)", "ORA-54026"}});
}

// A write names no virtual column (nor leaves one out of a list it does not write).
TEST_F(OracleTest, WritesIntoVirtualColumns) {
  Exec({"CREATE TABLE t_vw (a NUMBER, n VARCHAR2(5), x AS (a * 2))"});
  Check({{"INSERT INTO t_vw (a, x) VALUES (1, 2)", "ORA-54013"},
         {"INSERT INTO t_vw VALUES (1, 'a', 2)", "ORA-54013"},
         {"INSERT INTO t_vw VALUES (1, 'a')", "ORA-00947"},
         {"INSERT INTO t_vw (a, x) SELECT 1, 2 FROM dual", "ORA-54013"},
         {"INSERT INTO t_vw (a, n) VALUES (4, 'b')", ""},
         {"UPDATE t_vw SET x = 3", "ORA-54017"},
         {"UPDATE t_vw SET a = 5", ""},
         {"SELECT a, n, x FROM t_vw WHERE x = 10", "5|b|10"}});
}

}  // namespace

// A virtual column over the everyday conversions and functions: made, and
// read back as the server computes it from the row written.
TEST_F(OracleTest, VirtualColumnsOverConversionsAndFunctions) {
  struct Case {
    const char* expression;
    const char* read;  // v as read back (a date through TO_CHAR)
    bool date = false;
  };
  const Case cases[] = {
      {"CAST(a AS NUMBER(6, 2))", "1234.57"},
      {"CAST(a AS NUMBER(5))", "1235"},
      {"CAST(a AS VARCHAR2(10))", "1234.567"},
      {"CAST(n AS VARCHAR2(8))", "abcdef"},
      {"CAST(d + 1 AS DATE)", "2024-03-16", true},
      {"TO_CHAR(d, 'YYYY-MM-DD')", "2024-03-15"},
      {"TO_CHAR(a, 'FM9999.9')", "1234.6"},
      {"TO_NUMBER(s)", "42.5"},
      {"TO_NUMBER(s) * 2", "85"},
      {"ROUND(a, 1)", "1234.6"},
      {"TRUNC(a)", "1234"},
      {"TRUNC(d, 'MM')", "2024-03-01", true},
      {"SUBSTR(n, 2, 3)", "bcd"},
      {"NVL(b, -1)", "-1"},
      {"DECODE(n, 'abcdef', 'yes', 'no')", "yes"},
      {"CASE WHEN a > 1000 THEN 'big' ELSE 'small' END", "big"},
      {"d + 30", "2024-04-14", true},
      {"ADD_MONTHS(d, 1)", "2024-04-15", true},
      {"d - DATE '2024-01-01'", "74"},
      {"n || '-' || a", "abcdef-1234.567"},
      {"UPPER(n) || TO_CHAR(d, 'DD')", "ABCDEF15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const QByteArray create =
        QStringLiteral("CREATE TABLE t_vf (a NUMBER, b NUMBER, n VARCHAR2(10), s VARCHAR2(10), d DATE, v AS (%1))").arg(QLatin1String(c.expression)).toUtf8();
    Check({{create.constData(), ""},
           {"INSERT INTO t_vf (a, n, s, d) VALUES (1234.567, 'abcdef', '42.5', DATE '2024-03-15')", ""},
           {"CREATE INDEX t_vf_v ON t_vf (v)", ""}});
    EXPECT_EQ(Run(c.date ? QStringLiteral("SELECT TO_CHAR(v, 'YYYY-MM-DD') FROM t_vf") : QStringLiteral("SELECT v FROM t_vf")),
              QString::fromLatin1(c.read));
    Exec({"DROP TABLE t_vf PURGE"});
  }
}

// The server takes only pure functions in a virtual column: the clock, the
// session's user, a sequence or a random number is refused when the column is made.
TEST_F(OracleTest, VirtualColumnsRefuseImpureFunctions) {
  Exec({"CREATE SEQUENCE s_vr", "CREATE TABLE t_vr (a NUMBER)"});
  for (const char* expression : {"SYSDATE", "SYSTIMESTAMP", "CURRENT_DATE", "USER", "UID", "s_vr.NEXTVAL", "a + s_vr.CURRVAL",
                                 "SYS_GUID()", "TO_CHAR(SYSDATE, 'YYYY')"}) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(ErrorText(QStringLiteral("CREATE TABLE t_vr2 (a NUMBER, v AS (%1))").arg(QLatin1String(expression))).left(9), "ORA-54002");
    EXPECT_EQ(ErrorText(QStringLiteral("ALTER TABLE t_vr ADD (v AS (%1))").arg(QLatin1String(expression))).left(9), "ORA-54002");
  }
  EXPECT_EQ(ErrorText("CREATE TABLE t_vr2 (a NUMBER, v AS (SYSDATE))"),
            "ORA-54002: only pure functions can be specified in a virtual column expression");
  Check({{"SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_VR2'", "0"},
         {"SELECT COUNT(*) FROM user_tab_cols WHERE table_name = 'T_VR'", "1"}});
}

// An index over an expression takes the same conversions and functions.
TEST_F(OracleTest, IndexExpressionsOverConversions) {
  Exec({"CREATE TABLE t_vi (a NUMBER, d DATE)", "INSERT INTO t_vi VALUES (1234.567, DATE '2024-03-15')"});
  Check({{"CREATE INDEX t_vi_cast ON t_vi (CAST(a AS NUMBER(6, 2)))", ""},
         {"CREATE INDEX t_vi_char ON t_vi (TO_CHAR(d, 'YYYY-MM'))", ""},
         {"CREATE INDEX t_vi_round ON t_vi (ROUND(a, 1), TRUNC(d))", ""},
         {"SELECT COUNT(*) FROM t_vi WHERE CAST(a AS NUMBER(6, 2)) = 1234.57 AND TO_CHAR(d, 'YYYY-MM') = '2024-03'", "1"}});
}
