// The queries within an UPDATE's or DELETE's own WHERE and within its SET
// values, read from the grammar's outline: every SELECT is a query block of
// the outline, so the passes that need the blocks take the outline road, and
// they give what the tokens alone give (the type pass's conversions, the
// (+) joins, ROWNUM limits, the expressions), or the same error at the same
// offset.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Expressions.h"
#include "db/translate/Normalize.h"
#include "db/translate/OuterJoinTokens.h"
#include "db/translate/OuterJoins.h"
#include "db/translate/RownumLimits.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace row_change_queries_roads {

// EMP (EMPNO NUMBER, ENAME VARCHAR2, CODE CHAR, HIRED DATE) and DEPT (DEPTNO NUMBER, DNAME CHAR, TAG VARCHAR2).
TranslateOptions Shapes() {
  TranslateOptions o;
  o.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    TableShape s;
    s.table = table.toUpper();
    if (s.table == u"EMP")
      s.columns = {{"EMPNO", "NUMBER(4)"}, {"ENAME", "VARCHAR2(20)"}, {"CODE", "CHAR(4)"}, {"HIRED", "DATE"}};
    else if (s.table == u"DEPT")
      s.columns = {{"DEPTNO", "NUMBER(2)"}, {"DNAME", "CHAR(10)"}, {"TAG", "VARCHAR2(10)"}};
    else
      return std::nullopt;
    return s;
  };
  return o;
}

// The statements: correlated subqueries, IN over a query, scalar queries in
// SET and in WHERE, a row of SET from a query, queries two deep, (+) joins
// and ROWNUM inside them.
const std::vector<const char*> kStatements = {
    "DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.empno AND d.tag = 'X')",
    "UPDATE emp e SET ename = 'x' WHERE e.empno IN (SELECT deptno FROM dept WHERE dname = e.code)",
    "UPDATE emp e SET e.ename = (SELECT MAX(d.tag) FROM dept d WHERE d.deptno = e.empno) WHERE e.hired > (SELECT MIN(e2.hired) FROM emp e2)",
    "UPDATE emp e SET (ename, code) = (SELECT tag, dname FROM dept d WHERE d.deptno = e.empno) WHERE NOT EXISTS (SELECT 1 FROM dept)",
    "DELETE FROM emp WHERE empno IN (SELECT deptno FROM dept d WHERE EXISTS (SELECT 1 FROM emp x WHERE x.code = d.dname AND x.hired = '01-JAN-20'))",
    "DELETE FROM emp WHERE empno IN (SELECT d.deptno FROM dept d, emp x WHERE d.deptno = x.empno(+) AND x.code(+) = 'A')",
    "UPDATE emp SET code = 'B' WHERE empno IN (SELECT deptno FROM dept WHERE ROWNUM <= 2)",
    "DELETE FROM emp e WHERE e.empno = (SELECT deptno FROM (SELECT deptno FROM dept ORDER BY deptno) WHERE ROWNUM = 1)",
    "UPDATE emp e SET ename = 'y' WHERE e.empno IN (SELECT d.deptno FROM dept d, emp x WHERE d.deptno = x.empno(+) AND ROWNUM < 3)",
};

// The outline holds every SELECT of each statement as a query block (with
// every (+) of the text in a block), and the translation's passes that place
// values by it take it as the whole statement.
TEST(RowChangeQueriesRoads, EveryQueryBlockIsTheOutlines) {
  for (const char* text : kStatements) {
    const QString sql = QString::fromUtf8(text);
    const std::optional<StatementOutline> o = OutlineFromTree(sql);
    ASSERT_TRUE(o) << text;
    EXPECT_EQ(int(o->queries.size()), int(sql.count(QStringLiteral("SELECT")))) << text;
    int markers = 0;
    for (const StatementOutline::Query& q : o->queries)
      for (const StatementOutline::Query::Term& t : q.terms) markers += int(t.markers.size());
    EXPECT_EQ(markers, int(sql.count(QStringLiteral("(+)")))) << text;
    EXPECT_EQ(o->markersOutsideQueries, 0) << text;
    TranslateState state(sql, Shapes());
    const Toks v = Normalize(state, SignificantTokens(sql));
    EXPECT_NE(state.WholeOutline(v), nullptr) << text;
  }
}

// The type pass over the statements: the same conversions by either road.
TEST(RowChangeQueriesRoads, TheTypePassFindsTheSameByEitherRoad) {
  struct Case {
    const char* sql;
    const char* part;  // in what both roads find
  };
  const std::vector<Case> cases = {
      {kStatements[0], "padded@"},
      {kStatements[1], "padded@"},
      {kStatements[4], "TO_DATE('01-JAN-20')"},
      {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.ename)", "TO_NUMBER(e.ename)"},
      {"UPDATE emp SET code = 'A' WHERE empno IN (SELECT d.tag FROM dept d WHERE d.deptno = (SELECT MAX(x.ename) FROM emp x))",
       "TO_NUMBER((SELECT MAX(x.ename) FROM emp x))"},
      {"DELETE FROM emp e WHERE e.hired = (SELECT d.deptno FROM dept d WHERE d.tag = e.ename)", "ORA-932 at"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = roads_test::ConversionsFound(sql, true, Shapes());
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, roads_test::ConversionsFound(sql, false, Shapes())) << c.sql;
  }
}

// The (+) joins, ROWNUM limits and expressions over a statement by the
// outline or by the tokens alone: the tokens they give and the binds, or the
// error code and offset.
std::string Passes(const QString& sql, bool byOutline) {
  TranslateState state(sql, TranslateOptions{});
  try {
    Toks v = Normalize(state, SignificantTokens(sql), nullptr);
    const StatementOutline* outline = byOutline ? state.Outline(true) : nullptr;
    if (byOutline && !outline) return "(not read)";
    v = byOutline ? OuterJoins(state, v) : OuterJoinsFromTokens(v);
    v = RownumLimits(state, std::move(v), outline);
    v = RewriteExpressions(state, v, byOutline ? state.WholeOutline(v) : nullptr);
    return roads_test::TokensAndBinds(v, state.binds);
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(RowChangeQueriesRoads, TheJoinsLimitsAndExpressionsAreTheSameByEitherRoad) {
  struct Case {
    const char* sql;
    const char* part;  // in what the passes give
  };
  const std::vector<Case> cases = {
      {kStatements[5], "LEFT JOIN"},
      {kStatements[6], "LIMIT"},
      {kStatements[7], "LIMIT"},
      {kStatements[8], "LEFT JOIN"},
      {"UPDATE emp e SET ename = NVL((SELECT MAX(tag) FROM dept WHERE deptno = :d), 'z') WHERE e.empno IN "
       "(SELECT deptno FROM dept WHERE ROWNUM <= :n)",
       "| "},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Passes(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Passes(sql, false)) << c.sql;
  }
}

// What the server refuses in a query's (+) joins is refused in the same
// query within a row change's WHERE, at the same word.
TEST(RowChangeQueriesRoads, AQueryWithinTheWhereIsRefusedAsTheQueryAlone) {
  struct Case {
    const char* change;
    const char* query;  // as it stands in the change
    const char* error;
  };
  const std::vector<Case> cases = {
      {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d JOIN emp x ON x.empno = d.deptno WHERE d.deptno = x.empno(+))",
       "SELECT 1 FROM dept d JOIN emp x ON x.empno = d.deptno WHERE d.deptno = x.empno(+)", "ORA-25156"},
      {"UPDATE emp e SET ename = 'a' WHERE EXISTS (SELECT 1 FROM dept d WHERE EXISTS (SELECT 1 FROM emp x WHERE x.empno = d.deptno(+)))",
       "SELECT 1 FROM dept d WHERE EXISTS (SELECT 1 FROM emp x WHERE x.empno = d.deptno(+))", "ORA-1705"},
      {"UPDATE emp SET code = 'A' WHERE empno IN (SELECT d.deptno FROM dept d, emp x WHERE d.deptno = x.empno(+) OR x.code(+) = 'A')",
       "SELECT d.deptno FROM dept d, emp x WHERE d.deptno = x.empno(+) OR x.code(+) = 'A'", "ORA-1719"},
  };
  for (const Case& c : cases) {
    const QString change = QString::fromUtf8(c.change), query = QString::fromUtf8(c.query);
    const std::string alone = Passes(query, true);
    ASSERT_EQ(alone.rfind(c.error + std::string(" at "), 0), 0u) << c.query << "\n" << alone;
    const int at = std::stoi(alone.substr(alone.find(" at ") + 4)) + int(change.indexOf(query));
    EXPECT_EQ(Passes(change, true), c.error + std::string(" at ") + std::to_string(at)) << c.change;
  }
}

}  // namespace row_change_queries_roads
