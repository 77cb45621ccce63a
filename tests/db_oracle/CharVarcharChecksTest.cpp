// A CHECK comparing a CHAR column with a VARCHAR2 column compares without
// blank-padding, as a query's condition does: 'a' in CHAR(3) is 'a  ', which
// equals 'a  ' in a VARCHAR2 column but not 'a'. Two CHAR columns compare
// padded. The same holds for a CHECK ALTER TABLE adds, and after a rebuild.
#include "OracleFixture.h"

namespace {

struct PaddingCase {
  const char* condition;  // over c CHAR(3), c5 CHAR(5), v VARCHAR2(5)
  const char* c;          // inserted into c (and c5)
  const char* v;          // inserted into v
  bool holds;
};

const PaddingCase kPadding[] = {
    {"c = v", "a", "a", false},
    {"c = v", "a", "a  ", true},
    {"v = c", "a", "a", false},
    {"c <> v", "a", "a", true},
    {"v <> c", "a", "a  ", false},
    {"c < v", "a", "a", false},
    {"c > v", "a", "a", true},
    {"c = c5", "a", "x", true},
    {"c = 'a'", "a", "x", true},
    {"v = 'a'", "x", "a  ", false},
};

TEST_F(OracleTest, CharAndVarcharColumnsCompareUnpadded) {
  const char* const made[] = {"CREATE TABLE t_cv (c CHAR(3), c5 CHAR(5), v VARCHAR2(5), CONSTRAINT t_cv_c CHECK (%1))",
                              "CREATE TABLE t_cv (c CHAR(3), c5 CHAR(5), v VARCHAR2(5))|ALTER TABLE t_cv ADD CONSTRAINT t_cv_c CHECK (%1)",
                              "CREATE TABLE t_cv (c CHAR(3), c5 CHAR(5), v VARCHAR2(5), CONSTRAINT t_cv_c CHECK (%1))|ALTER TABLE t_cv ADD (n NUMBER)"};
  for (const char* how : made)
    for (const PaddingCase& p : kPadding) {
      SCOPED_TRACE(std::string(how) + " / " + p.condition + " <- '" + p.c + "', '" + p.v + "'");
      for (const QString& sql : QString::fromLatin1(how).arg(QLatin1String(p.condition)).split(u'|')) ASSERT_EQ(Run(sql), "");
      const QString insert = QStringLiteral("INSERT INTO t_cv (c, c5, v) VALUES ('%1', '%1', '%2')").arg(QLatin1String(p.c), QLatin1String(p.v));
      EXPECT_EQ(Run(insert), p.holds ? "" : "ORA-02290");
      // a query's condition reads the same
      Run(QStringLiteral("ALTER TABLE t_cv DROP CONSTRAINT t_cv_c"));
      Run(QStringLiteral("DELETE FROM t_cv"));
      ASSERT_EQ(Run(QStringLiteral("INSERT INTO t_cv (c, c5, v) VALUES ('%1', '%1', '%2')").arg(QLatin1String(p.c), QLatin1String(p.v))), "");
      EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM t_cv WHERE %1").arg(QLatin1String(p.condition))), p.holds ? "1" : "0");
      ASSERT_EQ(Run(QStringLiteral("DROP TABLE t_cv PURGE")), "");
    }
}

// The dictionary shows the condition as written.
TEST_F(OracleTest, UnpaddedCheckReadsAsWritten) {
  Exec({"CREATE TABLE t_cw (c CHAR(3), v VARCHAR2(5), CONSTRAINT t_cw_c CHECK (c = v OR v IS NULL))"});
  Check({{"SELECT search_condition FROM user_constraints WHERE constraint_name = 'T_CW_C'", "c = v OR v IS NULL"}});
}

}  // namespace
