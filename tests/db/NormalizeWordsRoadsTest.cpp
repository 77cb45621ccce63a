// The first pass's names where the grammar's reading places them beside the
// clauses: a join's USING columns, the values RETURNING reads and its INTO
// targets, and the words of a function's name. Either road gives the same
// tokens for them, but for a name SQLite reserves (LIMIT, ESCAPE ...), which
// only the grammar's road can tell from a keyword and so quotes.
#include "db/SqlTokens.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace normalize_words_roads {

// The outline's function-name words, "written = engine's".
std::vector<std::string> FunctionNames(const QString& sql) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  for (const StatementOutline::Name& n : o->functionNames) out.push_back(roads_test::SpanText(sql, n.span) + " = " + n.name.toStdString());
  return out;
}

TEST(NormalizeWordsRoads, TheOutlineHoldsEachWordOfAFunctionsName) {
  struct Case {
    const char* sql;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"SELECT nvl(a, 0), limit(2), \"Mixed\"(3) FROM t", {"nvl = NVL", "limit = LIMIT", "\"Mixed\" = Mixed"}},
      // a package's and a schema's prefix, blanks between the words, a call within an argument
      {"SELECT s.pkg . limit(upper(x)) FROM dual", {"s = S", "pkg = PKG", "limit = LIMIT", "upper = UPPER"}},
      // calls in a row change's values, its condition and what it returns
      {"UPDATE t SET a = f(1) WHERE g(b) = 2 RETURNING h(a) INTO :x", {"f = F", "g = G", "h = H"}},
      {"SELECT a FROM t", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FunctionNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

// Each statement by the tokens alone and by the grammar's outline; the
// outline's road is the tokens' unless written. The translation's own road
// is the outline's.
TEST(NormalizeWordsRoads, BothRoadsGiveTheSameWordsButForTheNamesSqliteReserves) {
  struct Case {
    const char* sql;
    const char* tokens;
    const char* outline = nullptr;
  };
  const std::vector<Case> cases = {
      {"select * from a join b using (id, \"Mixed\")", "SELECT * FROM A JOIN B USING ( ID , \"Mixed\" )"},
      {"select * from a join b using (limit, id) full join c using (escape)",
       "SELECT * FROM A JOIN B USING ( LIMIT , ID ) FULL JOIN C USING ( ESCAPE )",
       "SELECT * FROM A JOIN B USING ( \"LIMIT\" , ID ) FULL JOIN C USING ( \"ESCAPE\" )"},
      {"update t set a = 1 returning a, b into :x, :y", "UPDATE T SET A = 1 RETURNING A , B INTO :x , :y"},
      {"update t set limit = 1 returning limit, id into :x, :y", "UPDATE T SET LIMIT = 1 RETURNING LIMIT , ID INTO :x , :y",
       "UPDATE T SET \"LIMIT\" = 1 RETURNING \"LIMIT\" , ID INTO :x , :y"},
      {"insert into t (id) values (1) returning t.limit + 1 into :x", "INSERT INTO T ( ID ) VALUES ( 1 ) RETURNING T . LIMIT + 1 INTO :x",
       "INSERT INTO T ( ID ) VALUES ( 1 ) RETURNING T . \"LIMIT\" + 1 INTO :x"},
      // a named INTO target, as a PL/SQL block writes it
      {"delete from t returning id into glob", "DELETE FROM T RETURNING ID INTO GLOB", "DELETE FROM T RETURNING ID INTO \"GLOB\""},
      {"select nvl(a, 0), pkg.f(1), \"Fn\"(2) from dual", "SELECT NVL ( A , 0 ) , PKG . F ( 1 ) , \"Fn\" ( 2 ) FROM DUAL"},
      {"select limit(3), pkg.glob(2) from dual", "SELECT LIMIT ( 3 ) , PKG . GLOB ( 2 ) FROM DUAL",
       "SELECT \"LIMIT\" ( 3 ) , PKG . \"GLOB\" ( 2 ) FROM DUAL"},
      // the words keep their own meaning where they are no names
      {"select a from t where b like 'x!%' escape '!'", "SELECT A FROM T WHERE B LIKE 'x!%' ESCAPE '!'"},
      // refused by the grammar: the tokens place every word
      {"select limit(3) from", "SELECT LIMIT ( 3 ) FROM", "(not read)"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string outline = c.outline ? c.outline : c.tokens;
    EXPECT_EQ(roads_test::NormalizePass(sql, false), c.tokens) << c.sql;
    EXPECT_EQ(roads_test::NormalizePass(sql, true), outline) << c.sql;
    TranslateState state(sql, TranslateOptions{});
    std::string translated;
    for (const OTok& t : Normalize(state, SignificantTokens(sql))) translated += (translated.empty() ? "" : " ") + t.text.toStdString();
    EXPECT_EQ(translated, outline == "(not read)" ? std::string(c.tokens) : outline) << c.sql;
  }
}

}  // namespace normalize_words_roads
