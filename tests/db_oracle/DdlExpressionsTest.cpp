// Expressions inside definitions (CHECKs, defaults, virtual columns, index
// expressions) as the server takes, refuses and shows them.
#include "OracleFixture.h"

namespace {

// A CHECK holds for the row whenever it is read: a condition reading the
// clock, the session's user, a sequence or ROWNUM is refused when the
// constraint is made, in CREATE TABLE as in ALTER TABLE.
TEST_F(OracleTest, CheckRefusesValuesThatAreNotTheRows) {
  Exec({"CREATE SEQUENCE s_ck", "CREATE TABLE t_ck (n NUMBER, d DATE, c VARCHAR2(30))", "INSERT INTO t_ck VALUES (1, DATE '2024-01-01', 'x')"});
  for (const char* condition : {"d < SYSDATE", "d < CURRENT_DATE", "CAST(d AS TIMESTAMP) < SYSTIMESTAMP", "c <> USER", "n <> UID",
                                "n < s_ck.NEXTVAL", "n <= s_ck.CURRVAL", "n > ROWNUM", "TO_CHAR(SYSDATE, 'YYYY') > c"}) {
    SCOPED_TRACE(condition);
    const QString check = QString::fromLatin1(condition);
    EXPECT_EQ(Run(QStringLiteral("CREATE TABLE t_ck2 (n NUMBER, d DATE, c VARCHAR2(30), CHECK (%1))").arg(check)), "ORA-02436");
    EXPECT_EQ(Run(QStringLiteral("CREATE TABLE t_ck2 (n NUMBER CHECK (%1), d DATE, c VARCHAR2(30))").arg(check)), "ORA-02436");
    EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_ck ADD CONSTRAINT t_ck_c CHECK (%1)").arg(check)), "ORA-02436");
  }
  EXPECT_EQ(ErrorText("ALTER TABLE t_ck ADD CHECK (d < SYSDATE)"), "ORA-02436: date or system variable wrongly specified in CHECK constraint");
  // Conditions on the row alone are taken.
  Check({{"SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_CK2'", "0"},
         {"ALTER TABLE t_ck ADD CONSTRAINT t_ck_d CHECK (n > 0 AND UPPER(c) <> 'USER')", ""},
         {"CREATE TABLE t_ck3 (n NUMBER, CHECK (n > 0 AND TRUNC(n) = n))", ""},
         {"SELECT constraint_name FROM user_constraints WHERE table_name = 'T_CK' AND constraint_type = 'C'", "T_CK_D"}});
}

// A default an ALTER TABLE adds is worked out for the rows already there:
// the error it raises there is the server's, not an internal one.
TEST_F(OracleTest, AddedDefaultFailsWithTheServersError) {
  Exec({"CREATE TABLE t_ad (a NUMBER)", "INSERT INTO t_ad VALUES (1)"});
  Check({{"ALTER TABLE t_ad ADD (p VARCHAR2(9) DEFAULT ON NULL 'a' || NULL || 1 - 1)", "ORA-01722"},
         {"ALTER TABLE t_ad ADD (q NUMBER DEFAULT 1 / 0)", "ORA-01476"},
         {"SELECT COUNT(*) FROM user_tab_columns WHERE table_name = 'T_AD'", "1"},
         {"ALTER TABLE t_ad ADD (r VARCHAR2(9) DEFAULT 'a' || NULL || 1)", ""},
         {"SELECT a, r FROM t_ad", "1|a1"}});
}

// An index expression is worked out with the server's functions and
// operators (|| skips a NULL, NVL, TRUNC of a date), and the dictionary shows
// it as written; a value that is not the row's cannot be indexed.
TEST_F(OracleTest, IndexExpressionsTakeTheServersFunctions) {
  Exec({"CREATE SEQUENCE s_ix", "CREATE TABLE t_ix (a NUMBER, name VARCHAR2(10), b VARCHAR2(5), x NUMBER, d DATE)",
        "INSERT INTO t_ix VALUES (1, 'abc', NULL, NULL, TO_DATE('2024-03-15 10:30', 'YYYY-MM-DD HH24:MI'))",
        "INSERT INTO t_ix VALUES (2, 'Def', 'g', 7, DATE '2024-03-16')"});
  Check({{"CREATE INDEX t_ix_upper ON t_ix (UPPER(name))", ""},
         {"CREATE INDEX t_ix_day ON t_ix (TRUNC(d) DESC, a)", ""},
         {"CREATE INDEX t_ix_join ON t_ix (name || b)", ""},
         {"CREATE UNIQUE INDEX t_ix_nvl ON t_ix (NVL(x, 0))", ""},
         {"SELECT a FROM t_ix WHERE UPPER(name) = 'ABC' AND name || b = 'abc' AND NVL(x, 0) = 0 AND TRUNC(d) = DATE '2024-03-15'", "1"},
         {"SELECT a FROM t_ix WHERE UPPER(name) = 'DEF' AND name || b = 'Defg' AND NVL(x, 0) = 7", "2"},
         {"INSERT INTO t_ix (a, x) VALUES (3, 0)", "ORA-00001"},
         {"SELECT index_name, column_name, column_position, descend FROM user_ind_columns WHERE index_name = 'T_IX_DAY' ORDER BY 3",
          "T_IX_DAY|SYS_NC00006$|1|DESC;T_IX_DAY|A|2|ASC"},
         {"SELECT index_name, column_expression, column_position FROM user_ind_expressions WHERE table_name = 'T_IX' ORDER BY 1",
          "T_IX_DAY|TRUNC(\"D\")|1;T_IX_JOIN|\"NAME\"||\"B\"|1;T_IX_NVL|NVL(\"X\",0)|1;T_IX_UPPER|UPPER(\"NAME\")|1"}});
  for (const char* expression : {"SYSDATE", "USER", "UID", "a + s_ix.NEXTVAL", "TO_CHAR(SYSDATE, 'YYYY')", "SYSTIMESTAMP"}) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Run(QStringLiteral("CREATE INDEX t_ix_bad ON t_ix (%1)").arg(QLatin1String(expression))), "ORA-01743");
  }
  EXPECT_EQ(Run("SELECT COUNT(*) FROM user_indexes WHERE index_name = 'T_IX_BAD'"), "0");
  // The expressions stay the index's when the table is made again.
  Check({{"ALTER TABLE t_ix ADD (z NUMBER DEFAULT 5)", ""},
         {"SELECT COUNT(*) FROM user_ind_expressions WHERE table_name = 'T_IX'", "4"},
         {"SELECT a FROM t_ix WHERE UPPER(name) = 'DEF'", "2"}});
}

// A virtual column or a CHECK over a CAST to TIMESTAMP reads back as written,
// with the type the CAST gives.
TEST_F(OracleTest, TimestampCastsReadBackAsWritten) {
  Exec({"CREATE TABLE t_tc (d DATE, v AS (CAST(d AS TIMESTAMP)), w AS (CAST(d AS TIMESTAMP(3))),"
        " z AS (CAST(d AS TIMESTAMP WITH TIME ZONE)), CONSTRAINT t_tc_c CHECK (CAST(d AS TIMESTAMP(0)) > TIMESTAMP '2000-01-01 00:00:00'),"
        " CONSTRAINT t_tc_n CHECK (CAST(d AS TIMESTAMP(3)) IS NOT NULL))"});
  Check({{"SELECT column_name || ':' || data_type || ':' || data_default FROM user_tab_columns WHERE table_name = 'T_TC' AND column_name <> 'D'",
          "V:TIMESTAMP(6):CAST(\"D\" AS TIMESTAMP);W:TIMESTAMP(3):CAST(\"D\" AS TIMESTAMP(3));"
          "Z:TIMESTAMP(6) WITH TIME ZONE:CAST(\"D\" AS TIMESTAMP WITH TIME ZONE)"},
         {"SELECT search_condition FROM user_constraints WHERE constraint_name = 'T_TC_N'", "CAST(d AS TIMESTAMP(3)) IS NOT NULL"},
         {"INSERT INTO t_tc (d) VALUES (DATE '2024-01-02')", ""},
         {"INSERT INTO t_tc (d) VALUES (NULL)", "ORA-02290"},
         {"INSERT INTO t_tc (d) VALUES (DATE '1999-01-02')", "ORA-02290"},
         {"SELECT TO_CHAR(v, 'YYYY-MM-DD HH24:MI:SS.FF') FROM t_tc", "2024-01-02 00:00:00.000000"}});
}

// A virtual column without a written type takes its date arithmetic's:
// days between two dates are a NUMBER, a date and a number a DATE, two
// timestamps an INTERVAL DAY TO SECOND.
TEST_F(OracleTest, DateArithmeticGivesItsTypeToAVirtualColumn) {
  struct Case {
    const char* expression;
    const char* listed;  // type (its first 12 letters):default as the dictionary shows them
  };
  const Case cases[] = {
      {"d - DATE '2024-01-01'", "NUMBER:\"D\"-DATE '2024-01-01'"},
      {"DATE '2024-01-01' - d", "NUMBER:DATE '2024-01-01'-\"D\""},
      {"d - d", "NUMBER:\"D\"-\"D\""},
      {"d - 1", "DATE:\"D\"-1"},
      {"DATE '2024-01-01' + 1", "DATE:DATE '2024-01-01'+1"},
      {"ts - TIMESTAMP '2024-01-01 10:00:00'", "INTERVAL DAY:\"TS\"-TIMESTAMP '2024-01-01 10:00:00.000000'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Exec({QStringLiteral("CREATE TABLE t_da (d DATE, ts TIMESTAMP, v AS (%1))").arg(QLatin1String(c.expression)).toUtf8().constData()});
    EXPECT_EQ(Run("SELECT SUBSTR(data_type, 1, 12) || ':' || data_default FROM user_tab_columns WHERE table_name = 'T_DA' AND column_name = 'V'"),
              QString::fromLatin1(c.listed));
    Exec({"DROP TABLE t_da PURGE"});
  }
  Check({{"CREATE TABLE t_da (d DATE, v AS (d - DATE '2024-01-01'))", ""},
         {"INSERT INTO t_da (d) VALUES (DATE '2024-01-31')", ""},
         {"SELECT v FROM t_da", "30"}});
}

// A number a character column's default gives is stored as the server
// writes it as text, whether the table is made with the column or it is added.
TEST_F(OracleTest, NumberDefaultOfACharacterColumnIsTheServersText) {
  Check({{"CREATE TABLE t_dn (n NUMBER, c VARCHAR2(10) DEFAULT 1/4, e VARCHAR2(10) DEFAULT 0.5, f NUMBER DEFAULT 1/4)", ""},
         {"INSERT INTO t_dn (n) VALUES (1)", ""},
         {"INSERT INTO t_dn (n, c) VALUES (2, 1/4)", ""},
         {"ALTER TABLE t_dn ADD (g VARCHAR2(10) DEFAULT 3/4)", ""},
         {"INSERT INTO t_dn (n) VALUES (3)", ""},
         {"SELECT n, c, e, f, g FROM t_dn ORDER BY n", "1|.25|.5|.25|.75;2|.25|.5|.25|.75;3|.25|.5|.25|.75"},
         {"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DN' AND column_name IN ('C', 'E', 'G') ORDER BY 1",
          "C|1/4;E|0.5;G|3/4"}});
}

}  // namespace

namespace {

// A CHECK added by ALTER TABLE is worked out as one CREATE TABLE made: the
// same rows go in and the same are refused, and the rows already there are
// checked against it.
TEST_F(OracleTest, AddedCheckAnswersAsTheTablesOwn) {
  struct Case {
    const char* condition;
    const char* answers;  // for the three rows below, in turn
  };
  const Case cases[] = {
      {"d > DATE '2000-01-01'", "|ORA-02290|"},
      {"ts < TIMESTAMP '2030-01-01 00:00:00'", "|ORA-02290|"},
      {"d + 1 > DATE '2024-01-01'", "|ORA-02290|"},
      {"c || 'x' LIKE 'a%'", "|ORA-02290|ORA-02290"},
      {"NVL(c, 'z') <> 'z'", "|ORA-02290|"},
      {"UPPER(NVL(c, 'q')) IN ('AB', 'XY')", "|ORA-02290|ORA-02290"},
      {"n BETWEEN 1 AND 10", "|ORA-02290|ORA-02290"},
  };
  const char* rows[] = {"5, DATE '2024-01-01', 'ab', TIMESTAMP '2024-01-01 10:00:00'",
                        "0, DATE '1999-01-01', NULL, TIMESTAMP '2031-01-01 00:00:00'", "11, DATE '2024-01-01', 'cd', NULL"};
  const QString columns = QStringLiteral("n NUMBER, d DATE, c VARCHAR2(10), ts TIMESTAMP");
  Exec({"CREATE TABLE t_ac_old (n NUMBER, d DATE, c VARCHAR2(10), ts TIMESTAMP)",
        "INSERT INTO t_ac_old VALUES (0, DATE '1999-01-01', NULL, TIMESTAMP '2031-01-01 00:00:00')"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.condition);
    const QString condition = QString::fromLatin1(k.condition);
    ASSERT_EQ(Run(QStringLiteral("CREATE TABLE t_ac_made (%1, CONSTRAINT t_ac_made_c CHECK (%2))").arg(columns, condition)), "");
    ASSERT_EQ(Run(QStringLiteral("CREATE TABLE t_ac_added (%1)").arg(columns)), "");
    ASSERT_EQ(Run(QStringLiteral("ALTER TABLE t_ac_added ADD CONSTRAINT t_ac_added_c CHECK (%1)").arg(condition)), "");
    QStringList made, added;
    for (const char* row : rows) {
      made << Run(QStringLiteral("INSERT INTO t_ac_made VALUES (%1)").arg(QLatin1String(row)));
      added << Run(QStringLiteral("INSERT INTO t_ac_added VALUES (%1)").arg(QLatin1String(row)));
    }
    EXPECT_EQ(made.join(u'|'), QLatin1String(k.answers));
    EXPECT_EQ(added.join(u'|'), QLatin1String(k.answers));
    // The row there breaks each condition: the constraint is not added.
    EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_ac_old ADD CONSTRAINT t_ac_old_c CHECK (%1)").arg(condition)), "ORA-02293");
    EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_ac_old ADD CONSTRAINT t_ac_old_c CHECK (%1) DEFERRABLE").arg(condition)), "ORA-02293");
    Exec({"DROP TABLE t_ac_made PURGE", "DROP TABLE t_ac_added PURGE"});
  }
  // A column added with its CHECK.
  Check({{"ALTER TABLE t_ac_old ADD (e DATE CONSTRAINT t_ac_old_e CHECK (e >= DATE '2001-02-03'))", ""},
         {"INSERT INTO t_ac_old (n, e) VALUES (1, DATE '2001-02-02')", "ORA-02290"},
         {"INSERT INTO t_ac_old (n, e) VALUES (1, DATE '2001-02-03')", ""}});
}

// A DATE or TIMESTAMP literal in a CHECK shows in SEARCH_CONDITION as
// written, wherever it stands, in CREATE TABLE and ALTER TABLE and after the
// table is made again; a text that reads like the engine's date stays a text.
TEST_F(OracleTest, CheckDateLiteralsShowAsWritten) {
  struct Case {
    const char* condition;
    const char* shown;  // empty: as written
  };
  const Case cases[] = {
      {"d > DATE '2000-01-01'", ""},
      {"d BETWEEN date'2000-01-01' AND DATE '2099-12-31'", ""},
      {"ts >= TIMESTAMP '2000-01-01 10:00:00'", ""},
      {"d = DATE '2000-01-01' OR ts < TIMESTAMP '2024-05-06 10:00:00.5' OR d IS NULL", ""},
      {"d - DATE '2000-01-01' > 0", "d - DATE '2000-01-01' > 0"},
      {"c <> '2000-01-01 00:00:00'", ""},
      {"c <> 'a' AND c <> '/*ORA$LITERAL DATE ''2000-01-01'' */'", ""},
  };
  Exec({"CREATE TABLE t_dl (d DATE, ts TIMESTAMP, c VARCHAR2(20))"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const QString condition = QString::fromLatin1(c.condition);
    const QString shown = *c.shown ? QString::fromLatin1(c.shown) : condition;
    const auto shownOf = [&](const char* name) {
      return Run(QStringLiteral("SELECT search_condition FROM user_constraints WHERE constraint_name = '%1'").arg(QLatin1String(name)));
    };
    EXPECT_EQ(Run(QStringLiteral("CREATE TABLE t_dl2 (d DATE, ts TIMESTAMP, c VARCHAR2(20), CONSTRAINT t_dl2_c CHECK (%1))").arg(condition)), "");
    EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_dl ADD CONSTRAINT t_dl_c CHECK (%1)").arg(condition)), "");
    EXPECT_EQ(shownOf("T_DL2_C"), shown);
    EXPECT_EQ(shownOf("T_DL_C"), shown);
    EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_dl2 ADD (n NUMBER)")), "");
    EXPECT_EQ(shownOf("T_DL2_C"), shown);
    Exec({"DROP TABLE t_dl2 PURGE", "ALTER TABLE t_dl DROP CONSTRAINT t_dl_c"});
  }
  // The literal still holds as the date it is.
  Check({{"CREATE TABLE t_dl3 (d DATE CONSTRAINT t_dl3_c CHECK (d > DATE '2000-01-01'))", ""},
         {"INSERT INTO t_dl3 VALUES (DATE '1999-12-31')", "ORA-02290"},
         {"INSERT INTO t_dl3 VALUES (DATE '2000-01-02')", ""},
         {"SELECT search_condition FROM user_constraints WHERE constraint_name = 'T_DL3_C'", "d > DATE '2000-01-01'"}});
}

}  // namespace
