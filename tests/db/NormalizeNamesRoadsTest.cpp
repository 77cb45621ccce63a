// The first pass's names placed by the grammar's reading of the statement and
// by its tokens alone: the outline holds each name with the engine's name for
// it, and the pass gives the same tokens, or the same error at the same
// offset, by either road.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace normalize_names_roads {

// The outline's names, "written = engine's".
std::vector<std::string> Names(const QString& sql) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  for (const StatementOutline::Name& n : o->names)
    out.push_back(sql.mid(n.span.first, n.span.second - n.span.first).toStdString() + " = " + n.name.toStdString());
  return out;
}

TEST(NormalizeNamesRoads, TheOutlineHoldsEachNameAsTheEngineNamesIt) {
  struct Case {
    const char* sql;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"SELECT e.ename, \"Mixed\" m FROM hr.emp e WHERE e.deptno = 10",
       {"e = E", "ename = ENAME", "\"Mixed\" = Mixed", "m = M", "hr = HR", "emp = EMP", "e = E", "e = E", "deptno = DEPTNO"}},
      // names that are keywords elsewhere
      {"UPDATE t SET \"level\" = 1, type = 2 WHERE rows_ IS NULL",
       {"t = T", "\"level\" = level", "type = TYPE", "rows_ = ROWS_"}},
      {"DELETE FROM s.t x WHERE x.a(+) = 1", {"s = S", "t = T", "x = X", "x = X", "a = A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

TEST(NormalizeNamesRoads, BothRoadsGiveTheSameNames) {
  struct Case {
    const char* sql;
    const char* tokens;
  };
  const std::vector<Case> cases = {
      {"select e.ename, \"Mixed\" m from hr.emp e where e.deptno = 10",
       "SELECT E . ENAME , \"Mixed\" M FROM HR . EMP E WHERE E . DEPTNO = 10"},
      {"insert into Scott.T (a, \"b\", type) values (1, level_x, sysdate)",
       "INSERT INTO SCOTT . T ( A , \"b\" , TYPE ) VALUES ( 1 , LEVEL_X , SYSDATE )"},
      {"update t set \"level\" = 1, value = nvl(value, 0) where rowid = :r",
       "UPDATE T SET \"level\" = 1 , VALUE = NVL ( VALUE , 0 ) WHERE ROWID = :r"},
      {"select d.dname, count(*) over (partition by d.loc) from dept d, emp e where d.deptno = e.deptno(+) order by 1",
       "SELECT D . DNAME , COUNT ( * ) OVER ( PARTITION BY D . LOC ) FROM DEPT D , EMP E WHERE D . DEPTNO = E . DEPTNO ( + ) ORDER BY 1"},
      {"select x.\"A b\".c from \"Owner\".tab x", "SELECT X . \"A b\" . C FROM \"Owner\" . TAB X"},
      // the pass's errors stand where they did
      {"select a from t; select b from u", "ORA-911 at 15"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = roads_test::NormalizePass(sql, true), byTokens = roads_test::NormalizePass(sql, false);
    EXPECT_EQ(byTokens, c.tokens) << c.sql;
    if (byOutline != "(not read)") {
      EXPECT_EQ(byOutline, byTokens) << c.sql;
    }
  }
}

// The pass as the translation runs it gives what the tokens give, for a
// statement the grammar reads and for one it refuses.
TEST(NormalizeNamesRoads, TheTranslationsRoadGivesWhatTheTokensGive) {
  for (const char* text : {"select e.ename from emp e where e.sal > 100",
                           "update \"T\" set c = lower(c) where id in (select id from u)",
                           // refused by the grammar: the tokens place the names
                           "select e.ename from emp e where e.sal >",
                           "delete from t where"}) {
    const QString sql = QString::fromUtf8(text);
    TranslateState state(sql, TranslateOptions{});
    std::string s;
    for (const OTok& t : Normalize(state, SignificantTokens(sql))) s += (s.empty() ? "" : " ") + t.text.toStdString();
    EXPECT_EQ(s, roads_test::NormalizePass(sql, false)) << text;
  }
}

}  // namespace normalize_names_roads
