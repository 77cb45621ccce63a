// A view's text is read by the outline as its query is: the passes that place
// values within expressions take it for the whole statement, and the view's
// query is translated as the same query alone.
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include <gtest/gtest.h>

using namespace oradb;
using namespace oradb::translate;

namespace {

TEST(ViewOutlineRoads, AViewsQueryIsTranslatedAsTheQueryAlone) {
  const char* queries[] = {
      "SELECT a x, (SELECT MAX(b) m FROM u WHERE u.c = t.c) y FROM t WHERE t.d > ANY (1, 2)",
      "SELECT UPPER(a) x FROM t WHERE a LIKE 'a!_%' ESCAPE '!' AND d BETWEEN '01-JAN-20' AND SYSDATE",
      "SELECT a x FROM t WHERE c IN (SELECT c FROM u WHERE u.e = t.a || 'x') ORDER BY a DESC",
      "SELECT NVL(a, 0) + 1 x, DECODE(b, 1, 'one', 'other') y FROM t, u WHERE t.c = u.c(+)",
  };
  for (const char* q : queries) {
    const QString query = QString::fromUtf8(q);
    const QString view = QStringLiteral("CREATE OR REPLACE VIEW v (x, y) AS ") + query;
    TranslateState state(view, TranslateOptions{});
    const Toks v = Normalize(state, SignificantTokens(view));
    EXPECT_NE(state.WholeOutline(v), nullptr) << q;
    const QString alone = TranslateSql(query).sql.simplified();
    const QString viewed = TranslateSql(view).sql.simplified();
    EXPECT_TRUE(viewed.endsWith(alone)) << q << "\n" << viewed.toStdString() << "\n" << alone.toStdString();
  }
}

}  // namespace
