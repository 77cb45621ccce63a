// Structural properties of the SQL rewriter; what the rewritten SQL computes
// is tested against a live session (SessionTest).
#include "db/OraError.h"
#include "db/SqlTranslator.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

TEST(Translator, BindsAreNumberedByNameIgnoringCase) {
  // Three placeholders yield two binds: :Id and :id fold to the same upper-case name, so both
  // become ?1, :NAME becomes ?2, and no ?3 may appear.
  const Translation t = TranslateSql(QStringLiteral("SELECT * FROM emp WHERE a = :Id OR b = :NAME OR c = :id"));
  EXPECT_EQ(t.binds, (std::vector<QString>{QStringLiteral("ID"), QStringLiteral("NAME")}));
  EXPECT_TRUE(t.sql.contains(QStringLiteral("?1")) && t.sql.contains(QStringLiteral("?2")));
  EXPECT_FALSE(t.sql.contains(QStringLiteral("?3")));
}

TEST(Translator, ReturningIntoBecomesOutParameters) {
  const Translation t = TranslateSql(QStringLiteral("INSERT INTO t (a) VALUES (:a) RETURNING id, a INTO :new_id, :b"));
  // Only :a carries a value in. The targets after INTO go to intoParams in their written order, so
  // they must not appear among the binds.
  EXPECT_EQ(t.binds, std::vector<QString>{QStringLiteral("A")});
  EXPECT_EQ(t.intoParams, (std::vector<QString>{QStringLiteral("NEW_ID"), QStringLiteral("B")}));
  EXPECT_FALSE(t.sql.contains(QStringLiteral("INTO ?")));
}

TEST(Translator, NeverTouchesStringsOrQuotedNames) {
  const Translation t = TranslateSql(QStringLiteral("SELECT 'a || b minus sysdate' \"Mixed\", x FROM t"));
  EXPECT_TRUE(t.sql.contains(QStringLiteral("'a || b minus sysdate'")));
  EXPECT_TRUE(t.sql.contains(QStringLiteral("\"Mixed\"")));
  // The unquoted x comes out folded to upper case, while the quoted "Mixed" keeps its spelling.
  EXPECT_TRUE(t.sql.contains(QStringLiteral(" X ")));
}

TEST(Translator, SchemaQualifiersMapToDatabases) {
  TranslateOptions o;
  // The callback is matched against upper-case names although the query writes scott and hr in
  // lower case; it returns a null string for a name it does not know.
  o.schemaName = [](const QString& n) { return n == u"SCOTT" ? QStringLiteral("main") : n == u"HR" ? n : QString(); };
  const Translation t = TranslateSql(QStringLiteral("SELECT e.ename FROM scott.emp e JOIN hr.dept d ON d.id = e.dept"), o);
  EXPECT_TRUE(t.sql.contains(QStringLiteral("\"main\" . EMP")));
  EXPECT_TRUE(t.sql.contains(QStringLiteral("\"HR\" . DEPT")));
  EXPECT_TRUE(t.sql.contains(QStringLiteral("E . ENAME")));
}

TEST(Translator, ErrorsCarryTheSourceOffset) {
  // Offsets count from 0 in the source text: the semicolon follows 18 characters, DECODE starts at
  // 7, and the bad date is reported at its opening quote, 12, not at DATE.
  struct {
    const char* sql;
    int code;
    int offset;
  } cases[] = {{"SELECT 1 FROM dual; SELECT 2 FROM dual", 911, 18},
               {"SELECT DECODE(a, 1) FROM t", 938, 7},
               {"SELECT DATE '2024-13-01' FROM dual", oraLiteralMismatch, 12},
               {"   ", oraInvalidSql, 0}};
  for (const auto& c : cases) {
    try {
      TranslateSql(QString::fromLatin1(c.sql));
      // Without this, a statement that translates without throwing would pass unnoticed.
      ADD_FAILURE() << c.sql;
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << c.sql;
      EXPECT_EQ(e.ErrorOffset(), c.offset) << c.sql;
    }
  }
}

TEST(Translator, SourceOffsetFollowsRewrittenTokens) {
  const QString src = QStringLiteral("SELECT NVL(a, 'x') || b, salx FROM emp");
  const Translation t = TranslateSql(src);
  // The position is counted in UTF-8 bytes of the translated text, and the name is sought in its
  // folded form; it must map back to 25 in the source.
  const int at = int(t.sql.toUtf8().indexOf("SALX"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(t.SourceOffset(at), src.indexOf(QStringLiteral("salx")));
}

}  // namespace
