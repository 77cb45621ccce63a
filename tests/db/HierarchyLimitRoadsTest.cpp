// The hierarchy, ROWNUM and row-limit passes placing their pseudo-columns and
// binds by the grammar's reading of the statement and by its tokens alone:
// what the outline holds, and the same engine text, or the same error at the
// same offset, by either road.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Expressions.h"
#include "db/translate/Hierarchies.h"
#include "db/translate/Normalize.h"
#include "db/translate/RowLimits.h"
#include "db/translate/RownumLimits.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace hierarchy_limit_roads {

TEST(HierarchyLimitRoads, TheOutlineHoldsTheBindsOfACountAndTheHierarchysPseudoColumns) {
  struct Case {
    const char* sql;
    std::vector<std::string> values;
  };
  const std::vector<Case> cases = {
      // a count longer than one bind, of OFFSET, FETCH and a ROWNUM bound
      {"SELECT a FROM t ORDER BY a OFFSET :a * 2 ROWS FETCH FIRST :n + 1 ROWS ONLY", {":a", ":n"}},
      {"SELECT a FROM t FETCH NEXT NVL(:n, 2) PERCENT ROWS WITH TIES", {":n"}},
      {"SELECT a FROM t WHERE ROWNUM <= :n - 1", {":n", "ROWNUM@ROWNUM"}},
      // the hierarchy's pseudo-columns, but not a quoted name or a column's part
      {"SELECT LEVEL \"LEVEL\", t.level, CONNECT_BY_ISLEAF, \"CONNECT_BY_ISLEAF\" FROM t CONNECT BY PRIOR a = b AND LEVEL < :d",
       {":d", "LEVEL@LEVEL", "CONNECT_BY_ISLEAF@CONNECT_BY_ISLEAF", "LEVEL@LEVEL"}},
      // a row source's ROWID, by its last word
      {"SELECT e.rowid, ROWID, ORA_ROWSCN FROM emp e JOIN dept d ON e.d = d.id", {"ROWID@rowid", "ROWID@ROWID", "ORA_ROWSCN@ORA_ROWSCN"}},
  };
  for (const Case& c : cases) EXPECT_EQ(roads_test::BindsAndPseudoColumns(QString::fromUtf8(c.sql)), c.values) << c.sql;
}

// The passes over a statement by the outline or by the tokens alone: the
// tokens they give and the binds numbered, or the error code and offset.
std::string Passes(const QString& sql, bool byOutline) {
  TranslateState state(sql, TranslateOptions{});
  try {
    Toks v = Normalize(state, SignificantTokens(sql), nullptr);
    const StatementOutline* outline = byOutline ? state.Outline(true) : nullptr;
    if (byOutline && !outline) return "(not read)";
    v = Hierarchies(state, v, outline);
    v = RownumLimits(state, std::move(v), outline);
    v = RowLimits(v, outline);
    v = RewriteExpressions(state, v, byOutline ? state.WholeOutline(v) : nullptr);
    return roads_test::TokensAndBinds(v, state.binds);
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(HierarchyLimitRoads, BothRoadsGiveTheSameTextOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in what the passes give
  };
  const std::vector<Case> cases = {
      // LEVEL and CONNECT_BY_ISLEAF in the select list, WHERE, CONNECT BY and ORDER BY
      {"SELECT LEVEL, CONNECT_BY_ISLEAF, name FROM node START WITH parent IS NULL CONNECT BY PRIOR id = parent",
       "SELECT LEVEL$ AS \"LEVEL\" , ISLEAF$ , NAME FROM"},
      {"SELECT name FROM node WHERE LEVEL > 1 CONNECT BY PRIOR id = parent AND LEVEL <= :d ORDER BY LEVEL, name",
       "( ORA_ADD ( H$ . LEVEL$ , 1 ) ) <= ?1"},
      {"SELECT LPAD(' ', LEVEL) || name l FROM node WHERE CONNECT_BY_ISLEAF = 1 CONNECT BY PRIOR id = parent", "WHERE ISLEAF$ = 1"},
      // in a subquery, with a bind and ROWNUM beside it
      {"SELECT id FROM node WHERE id IN (SELECT id FROM node START WITH id = :r CONNECT BY PRIOR id = parent) AND ROWNUM <= :n - 1",
       "WHERE A$ . ID = ?1"},
      // a quoted name like a pseudo-column is the source's column; a column's part stays one
      {"SELECT \"LEVEL\", n.name FROM node n CONNECT BY PRIOR n.id = n.\"LEVEL\"", "SELECT \"LEVEL\" , N . NAME"},
      // the pseudo-columns the walk does not answer itself
      {"SELECT ROWID, ORA_ROWSCN, SYSDATE, USER, UID FROM node START WITH ROWNUM = 1 CONNECT BY PRIOR id = parent", "ORA_UID ( )"},
      // ROWNUM bounds that are expressions, on either side, BETWEEN and several in one WHERE
      {"SELECT a FROM t WHERE ROWNUM <= :n - 1", "LIMIT COALESCE ( MAX ( 0 , FLOOR ( ORA_SUB ( ?1 , 1 ) ) ) , 0 )"},
      {"SELECT a FROM t WHERE b = :b AND :n + 1 > ROWNUM ORDER BY a", "ORA_SUB ( CEIL ( ORA_ADD ( ?2 , 1 ) ) , 1 )"},
      {"SELECT a, ROWNUM FROM t WHERE ROWNUM BETWEEN 1 AND :n * 2 AND ROWNUM < 10", "LEAST ("},
      {"SELECT a FROM t WHERE ROWNUM + 0 < 3 OR ROWNUM = :x", "ORA_ADD ( ROW_NUMBER ( ) OVER ( ) , 0 )"},
      // counts of OFFSET and FETCH that are expressions with binds
      {"SELECT a FROM t ORDER BY a OFFSET :a * 2 ROWS FETCH NEXT :n + 1 ROWS ONLY",
       "LIMIT COALESCE ( MAX ( 0 , TRUNC ( ORA_ADD ( ?1 , 1 ) ) ) , 0 ) OFFSET COALESCE ( MAX ( 0 , TRUNC ( ORA_MUL ( ?2 , 2 ) ) )"},
      {"SELECT a FROM t ORDER BY a FETCH FIRST NVL(:p, 10) PERCENT ROWS WITH TIES", "NVL ( ?1 , 10 )"},
      {"SELECT a FROM t UNION SELECT b FROM u OFFSET 2 * :k ROWS", "OFFSET COALESCE ( MAX ( 0 , TRUNC ( ORA_MUL ( 2 , ?1 ) ) )"},
      // the server's errors at their offsets
      {"SELECT name FROM node CONNECT BY LEVEL", "ORA-920 at 33"},
      {"SELECT name FROM node CONNECT BY PRIOR id = parent ORDER SIBLINGS BY LOWER(name)", "ORA-3001 at"},
      {"SELECT a FROM t ORDER BY a FETCH FIRST :n + 1 ROWS WITH TIES", "( ORA_ADD ( ?1 , 1 ) ) \"ORA$N\""},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Passes(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Passes(sql, false)) << c.sql;
  }
}

}  // namespace hierarchy_limit_roads
