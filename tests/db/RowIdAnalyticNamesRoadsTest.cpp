// A row source's ROWID and the names inside a call's OVER, KEEP and WITHIN
// GROUP placed by the grammar's reading of the statement and by its tokens
// alone: what the outline holds, and the same headings and names by either road.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/translate/Headings.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace rowid_analytic_names_roads {

// Parts are compared as a whole list, so a missing, extra or reordered entry fails. Two tests
// further down declare a Case of their own, which hides this one inside them.
struct Case {
  const char* sql;
  std::vector<std::string> parts;
};

// A part is the pseudo-column's name, an @ and the word as written. The first statement has five
// items but three parts, because the quoted "ROWID" and rowid_x are ordinary names. Binds come
// ahead of pseudo-columns: :r is listed first although it stands after x.RowId in the text.
TEST(RowIdAnalyticNamesRoads, TheOutlineHoldsARowSourcesRowIdAsItsPseudoColumn) {
  const std::vector<Case> cases = {
      {"SELECT e.rowid, s.emp.ROWID, ROWID, e.\"ROWID\", e.rowid_x FROM s.emp e", {"ROWID@rowid", "ROWID@ROWID", "ROWID@ROWID"}},
      {"UPDATE t x SET a = 1 WHERE x.RowId = :r", {":r", "ROWID@RowId"}},
      {"SELECT k FROM t y WHERE y.rowid IN (SELECT MIN(z.ROWID) FROM t z GROUP BY z.k)", {"ROWID@rowid", "ROWID@ROWID"}},
  };
  for (const Case& c : cases) EXPECT_EQ(roads_test::BindsAndPseudoColumns(QString::fromUtf8(c.sql)), c.parts) << c.sql;
}

// The first pass and the headings by the outline or by the tokens alone.
std::string Headed(const QString& sql, bool byOutline) {
  TranslateState state(sql, TranslateOptions{});
  try {
    // The outline is taken before Normalize because Normalize receives it; a null pointer there
    // means the pass works from the tokens alone.
    const StatementOutline* outline = byOutline ? state.Outline(true) : nullptr;
    // A statement the grammar cannot read must not slip over to the token road, or the test would
    // compare that road with itself. This text equals no expected heading.
    if (byOutline && !outline) return "(not read)";
    std::string s;
    for (const OTok& t : Headings(state, Normalize(state, SignificantTokens(sql), outline))) s += (s.empty() ? "" : " ") + t.text.toStdString();
    return s;
  } catch (const EOraError& e) {
    // An error becomes text like any result, so a failing comparison shows it beside the
    // statement.
    return roads_test::ErrorText(e);
  }
}

TEST(RowIdAnalyticNamesRoads, ARowIdIsHeadedRowIdByEitherRoad) {
  struct Case {
    const char* sql;
    const char* headed;
  };
  const std::vector<Case> cases = {
      {"select e.rowid, s.emp.rowid, rowid, e.ename from s.emp e",
       "SELECT E . ROWID AS \"ROWID\" , S . EMP . ROWID AS \"ROWID\" , ROWID AS \"ROWID\" , E . ENAME FROM S . EMP E"},
      // a quoted name, an alias or an expression is headed as any other item
      {"SELECT e.\"ROWID\", e.rowid r, e.RowId || 'x' FROM emp e",
       "SELECT E . \"ROWID\" , E . ROWID R , E . ROWID || 'x' AS \"E.ROWID||'X'\" FROM EMP E"},
      {"SELECT x.rowid FROM (SELECT ROWID FROM t) x", "SELECT X . ROWID AS \"ROWID\" FROM ( SELECT ROWID AS \"ROWID\" FROM T ) X"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    // Each road is held to the written text, not just to the other road, so a mistake both share
    // still shows.
    EXPECT_EQ(Headed(sql, true), c.headed) << c.sql;
    EXPECT_EQ(Headed(sql, false), c.headed) << c.sql;
  }
}

// The outline's names inside the call's clauses, "written = engine's".
std::vector<std::string> ClauseNames(const QString& sql) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  // A name belongs to a clause when its span lies strictly between the clause's ends. In the KEEP
  // case Seq stops right before the closing parenthesis, so the strict test on the right holds
  // because the clause's end is counted past that parenthesis. A name inside two nested clauses
  // would be listed once for each.
  for (const StatementOutline::Call& call : o->calls)
    for (const StatementOutline::CallClause& clause : call.clauses)
      for (const StatementOutline::Name& n : o->names)
        if (clause.parentheses.first < n.span.first && n.span.second < clause.parentheses.second)
          out.push_back(sql.mid(n.span.first, n.span.second - n.span.first).toStdString() + " = " + n.name.toStdString());
  return out;
}

// Unquoted names are folded to upper case and quoted ones keep theirs. Arguments outside the
// clause's parentheses, such as "Sal" or n, are left out, and so is the function name lower, while
// its argument Other is listed.
TEST(RowIdAnalyticNamesRoads, TheNamesInsideOverKeepAndWithinGroupComeFromTheOutline) {
  const std::vector<Case> cases = {
      {"SELECT SUM(\"Sal\") OVER (PARTITION BY e.\"Dept\", job ORDER BY Hired DESC NULLS LAST) FROM emp e",
       {"e = E", "\"Dept\" = Dept", "job = JOB", "Hired = HIRED"}},
      {"SELECT MAX(a) KEEP (DENSE_RANK LAST ORDER BY \"Ts\", x.Seq) FROM t x", {"\"Ts\" = Ts", "x = X", "Seq = SEQ"}},
      {"SELECT LISTAGG(n, ',') WITHIN GROUP (ORDER BY \"Name\" DESC, lower(Other)) FROM t", {"\"Name\" = Name", "Other = OTHER"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClauseNames(QString::fromUtf8(c.sql)), c.parts) << c.sql;
}

// The inputs are in lower case, so the expected text shows which words were folded and which
// quoted names were left alone. The closing check on reserved words takes the outline road.
TEST(RowIdAnalyticNamesRoads, BothRoadsGiveTheSameNamesInsideTheClauses) {
  struct Case {
    const char* sql;
    const char* tokens;
  };
  const std::vector<Case> cases = {
      {"select sum(\"Sal\") over (partition by e.\"Dept\", job order by Hired rows unbounded preceding) from emp e",
       "SELECT SUM ( \"Sal\" ) OVER ( PARTITION BY E . \"Dept\" , JOB ORDER BY HIRED ROWS UNBOUNDED PRECEDING ) FROM EMP E"},
      {"select max(a) keep (dense_rank first order by \"Ts\" desc, x.Seq) over (partition by x.k) from t x",
       "SELECT MAX ( A ) KEEP ( DENSE_RANK FIRST ORDER BY \"Ts\" DESC , X . SEQ ) OVER ( PARTITION BY X . K ) FROM T X"},
      {"select percentile_cont(0.5) within group (order by \"Amt\") from t",
       "SELECT PERCENTILE_CONT ( 0.5 ) WITHIN GROUP ( ORDER BY \"Amt\" ) FROM T"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(roads_test::NormalizePass(sql, true), c.tokens) << c.sql;
    EXPECT_EQ(roads_test::NormalizePass(sql, false), c.tokens) << c.sql;
  }
  // Placed as names, the words the engine's own parser reserves go on quoted inside the clauses too.
  EXPECT_EQ(roads_test::NormalizePass(QStringLiteral("select max(a) keep (dense_rank last order by glob) over (partition by nothing) from t"), true),
            "SELECT MAX ( A ) KEEP ( DENSE_RANK LAST ORDER BY \"GLOB\" ) OVER ( PARTITION BY \"NOTHING\" ) FROM T");
}

}  // namespace rowid_analytic_names_roads
