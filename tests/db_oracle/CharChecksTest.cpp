// A CHECK condition compares a CHAR column with a literal blank-padded, as a
// query does: 'z' stored in CHAR(2) is 'z ', equal to 'z' in "=", "<>" and IN,
// but not LIKE 'z'. A VARCHAR2 column keeps its trailing blanks in every
// comparison. The same holds for a CHECK added by ALTER TABLE, and for a
// table ALTER TABLE rebuilt.
#include "OracleFixture.h"

namespace {

struct CharCheckCase {
  const char* type;
  const char* condition;  // of column x
  const char* value;      // inserted into x
  bool accepted;
};

const CharCheckCase kCharChecks[] = {
    {"CHAR(2)", "x <> 'z'", "z", false},
    {"CHAR(2)", "x <> 'z'", "y", true},
    {"CHAR(2)", "x = 'z'", "z", true},
    {"CHAR(2)", "x = 'z'", "z ", true},
    {"CHAR(2)", "x IN ('a', 'z')", "z", true},
    {"CHAR(2)", "x NOT IN ('a', 'z')", "z", false},
    {"CHAR(2)", "x LIKE 'z'", "z", false},
    {"CHAR(2)", "x LIKE 'z%'", "z", true},
    {"CHAR(2)", "'z' = x", "z", true},
    {"CHAR(3)", "x > 'a' AND x < 'b'", "a", false},
    {"CHAR(2 CHAR)", "x <> 'z'", "z", false},
    {"NCHAR(2)", "x <> 'z'", "z", false},
    {"NCHAR(2)", "x IN ('z')", "z", true},
    {"VARCHAR2(2)", "x <> 'z'", "z", false},
    {"VARCHAR2(2)", "x <> 'z'", "z ", true},
    {"VARCHAR2(2)", "x = 'z'", "z ", false},
    {"VARCHAR2(2)", "x IN ('a', 'z')", "z ", false},
    {"VARCHAR2(2)", "x LIKE 'z%'", "z ", true},
};

TEST_F(OracleTest, CheckOnCharColumnComparesBlankPadded) {
  for (const CharCheckCase& c : kCharChecks) {
    SCOPED_TRACE(std::string(c.type) + " CHECK (" + c.condition + ") <- '" + c.value + "'");
    const QString expected = c.accepted ? QString() : QStringLiteral("ORA-02290");
    // declared with the table
    Exec({qPrintable(QStringLiteral("CREATE TABLE t_cc (id NUMBER, x %1 CHECK (%2))").arg(c.type, c.condition))});
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_cc VALUES (1, '%1')").arg(c.value)), expected);
    Exec({"DROP TABLE t_cc"});
    // added to a table that exists
    Exec({qPrintable(QStringLiteral("CREATE TABLE t_cc (id NUMBER, x %1)").arg(c.type)),
          qPrintable(QStringLiteral("ALTER TABLE t_cc ADD CONSTRAINT t_cc_ck CHECK (%1)").arg(c.condition))});
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_cc VALUES (1, '%1')").arg(c.value)), expected);
    Exec({"DROP TABLE t_cc"});
    // a column added with its check
    Exec({"CREATE TABLE t_cc (id NUMBER)",
          qPrintable(QStringLiteral("ALTER TABLE t_cc ADD (x %1 CHECK (%2))").arg(c.type, c.condition))});
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_cc VALUES (1, '%1')").arg(c.value)), expected);
    Exec({"DROP TABLE t_cc"});
    // declared with the table, which another change made again
    Exec({qPrintable(QStringLiteral("CREATE TABLE t_cc (id NUMBER, x %1 CHECK (%2))").arg(c.type, c.condition)),
          "ALTER TABLE t_cc ADD (y NUMBER)"});
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_cc (id, x) VALUES (1, '%1')").arg(c.value)), expected);
    Exec({"DROP TABLE t_cc"});
  }
}

}  // namespace
