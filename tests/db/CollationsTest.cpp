// CHAR values in IN lists take the server's padding, the tested value and
// the elements placed by the grammar's reading of the statement wherever the
// IN stands; the literal-free form reads as the text as written. What the
// comparisons answer is tested against a live session (db_oracle_tests).
#include "db/LiteralParameters.h"
#include "db/SqlTranslator.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

TEST(Collations, InListsTakeThePaddingOfEachElementWhereverTheyStand) {
  TranslateOptions options;
  options.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    if (table != u"T") return std::nullopt;
    return TableShape{QString(), table, {{"C", "CHAR(3)"}, {"V", "VARCHAR2(5)"}, {"N", "NUMBER"}}};
  };
  struct {
    const char* sql;
    const char* part;  // in the engine's text without blanks
  } cases[] = {
      {"SELECT n FROM t WHERE n = 1 AND c IN (v, 'A')", "(CCOLLATEBINARY=VORCCOLLATERTRIM='A')"},
      {"SELECT n FROM t WHERE n = 1 AND c NOT IN ('A', 'B')", "CCOLLATERTRIMNOTIN('A','B')"},
      {"SELECT CASE WHEN c IN (v, 'A') THEN 1 END x FROM t WHERE n = 2", "WHEN(CCOLLATEBINARY=VORCCOLLATERTRIM='A')THEN"},
      {"SELECT n FROM t a WHERE EXISTS (SELECT 1 FROM t b WHERE b.c IN (a.v, 'B') AND b.n > 3)",
       "(B.CCOLLATEBINARY=A.VORB.CCOLLATERTRIM='B')"},
      {"SELECT n FROM t WHERE n > 0 AND NVL(c, 'Z') IN (v, 'A')", "(NVL(C,'Z')COLLATEBINARY=VORNVL(C,'Z')COLLATERTRIM='A')"},
  };
  for (const auto& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const Translation asWritten = TranslateSql(sql, options);
    const QString out = QString(asWritten.sql).remove(u' ');
    EXPECT_TRUE(out.contains(QString::fromLatin1(c.part))) << c.sql << "\n" << out.toStdString();
    const auto form = TakeOutLiterals(sql);
    ASSERT_TRUE(form.has_value()) << c.sql;
    EXPECT_TRUE(SameTranslation(sql, asWritten, *form, TranslateSql(form->text, options))) << c.sql;
  }
}

}  // namespace
