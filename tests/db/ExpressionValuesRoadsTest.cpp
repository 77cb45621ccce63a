// The binds, the pseudo-columns and what stands inside OVER, placed by the
// grammar's reading of the statement and by its tokens alone: what the
// outline holds, and the same engine text, or the same error at the same
// offset, by either road.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/CallPlaces.h"
#include "db/translate/Expressions.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"
#include "TranslateTestTokens.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace expression_values_roads {

TEST(ExpressionValuesRoads, TheOutlineHoldsTheBindsAndThePseudoColumns) {
  struct Case {
    const char* sql;
    std::vector<std::string> values;
  };
  const std::vector<Case> cases = {
      {"SELECT a, :x FROM t WHERE b = :y AND c > :1 ORDER BY :z", {":x", ":y", ":1", ":z"}},
      {"UPDATE t SET a = :v, b = sysdate WHERE c = :PLSQL$0", {":v", ":PLSQL$0", "SYSDATE@sysdate"}},
      {"INSERT INTO t (a, b) VALUES (:NEW$A, USER)", {":NEW$A", "USER@USER"}},
      {"DELETE FROM t WHERE a = SUBSTR(:a, 1) AND ROWNUM < 3", {":a", "ROWNUM@ROWNUM"}},
      {"SELECT ROWNUM, LEVEL, SYSTIMESTAMP, UID, ROWID, ORA_ROWSCN, CONNECT_BY_ISLEAF, CONNECT_BY_ISCYCLE FROM t "
       "CONNECT BY NOCYCLE PRIOR a = b",
       {"ROWNUM@ROWNUM", "LEVEL@LEVEL", "SYSTIMESTAMP@SYSTIMESTAMP", "UID@UID", "ROWID@ROWID", "ORA_ROWSCN@ORA_ROWSCN",
        "CONNECT_BY_ISLEAF@CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE@CONNECT_BY_ISCYCLE"}},
      {"SELECT SUM(a) OVER (PARTITION BY :p ORDER BY SYSDATE - d) FROM t", {":p", "SYSDATE@SYSDATE"}},
      {"SELECT a FROM t WHERE b = :b OFFSET :o ROWS FETCH FIRST :n ROWS ONLY", {":b", ":o", ":n"}},
      // names that are no pseudo-column: a column's part, a quoted name, a call
      {"SELECT t.sysdate, \"USER\", t.rownum, uid() FROM t", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(roads_test::BindsAndPseudoColumns(QString::fromUtf8(c.sql)), c.values) << c.sql;
}

// The OVER of a statement's n-th OVER word placed by the outline, as its
// partition's expressions, keys and frame: "b | c ; d e ; ROWS"; "-" when
// it is not placed.
std::string Window(const QString& sql, int nth = 0) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return "(not read)";
  const Toks v = translate_test::TokensOfText(sql);
  const auto words = [&](int a, int e) {
    std::string s;
    for (int k = a; k < e; ++k) s += (k > a ? " " : "") + v[k].text.toStdString();
    return s;
  };
  for (int i = 0; i < int(v.size()); ++i) {
    if (!v[i].word("OVER") || nth-- > 0) continue;
    const std::optional<PlacedClause> c = CallPlaces(&*o).PlaceOver(v, i, int(v.size()));
    if (!c) return "-";
    std::string s;
    for (auto [a, e] : c->partition) s += (s.empty() ? "" : " | ") + words(a, e);
    s += " ;";
    for (const PlacedKey& k : c->keys) s += " " + words(k.first, k.end);
    return s + " ; " + (c->frame < 0 ? std::string("-") : words(c->frame, c->frame + 1));
  }
  return "(no OVER)";
}

TEST(ExpressionValuesRoads, TheWindowsPartsAreFoundAmongTheTokens) {
  struct Case {
    const char* sql;
    int nth;
    const char* window;
  };
  const std::vector<Case> cases = {
      {"SELECT SUM(a) OVER (PARTITION BY b, UPPER(c) ORDER BY d DESC NULLS LAST, e ROWS 2 PRECEDING) FROM t", 0,
       "b | UPPER ( c ) ; d e ; ROWS"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a), RANK() OVER (PARTITION BY :p) FROM t", 1, ":p ; ; -"},
      {"SELECT COUNT(*) OVER () FROM t", 0, " ; ; -"},
      {"SELECT RATIO_TO_REPORT(a) OVER (PARTITION BY b || c) FROM t", 0, "b || c ; ; -"},
      // a named window has no parts of its own
      {"SELECT SUM(a) OVER w FROM t WINDOW w AS (ORDER BY b)", 0, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Window(QString::fromUtf8(c.sql), c.nth), c.window) << c.sql;
}

// The pass over a statement by the outline or by the tokens alone: the
// tokens it gives and the binds it numbered, or the error code and offset.
std::string Pass(const QString& sql, bool byOutline) {
  TranslateState state(sql, TranslateOptions{});
  try {
    const Toks v = Normalize(state, SignificantTokens(sql), nullptr);
    state.Outline(true);
    const StatementOutline* outline = byOutline ? state.WholeOutline(v) : nullptr;
    if (byOutline && !outline) return "(not whole)";
    return roads_test::TokensAndBinds(RewriteExpressions(state, v, outline), state.binds);
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(ExpressionValuesRoads, BothRoadsGiveTheSameTextOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in what the pass gives
  };
  const std::vector<Case> cases = {
      // binds in queries, row changes and the statements PL/SQL and triggers run
      {"SELECT a, :x FROM t WHERE b = :y AND c > :x ORDER BY :1", "SELECT A , ?1 FROM T WHERE B = ?2 AND C > ?1 ORDER BY ?3 | X Y 1"},
      {"UPDATE t SET a = :v, b = NVL(:w, :v) WHERE c = :PLSQL$0", "NVL ( ?2 , ?1 ) WHERE C = ?3 | V W PLSQL$0"},
      {"INSERT INTO t (a, b) VALUES (:NEW$A, DECODE(:old$b, 1, 'x'))", "VALUES ( ?1 , CASE WHEN ( ?2 )"},
      {"DELETE FROM t WHERE a = :a OR b = NVL(:b, :a)", "WHERE A = ?1 OR B = NVL ( ?2 , ?1 ) | A B"},
      {"SELECT a FROM t OFFSET :o ROWS FETCH FIRST :n ROWS ONLY", "OFFSET ?1 ROWS FETCH FIRST ?2 ROWS ONLY | O N"},
      // each pseudo-column in a select list, WHERE and ORDER BY
      {"SELECT SYSDATE, SYSTIMESTAMP, USER, UID, ROWNUM FROM dual",
       "ORA_SYSDATE ( ) , ORA_SYSTIMESTAMP ( ) , ORA_USER ( ) , ORA_UID ( ) , ROW_NUMBER ( ) OVER ( )"},
      {"SELECT a FROM t WHERE d < SYSDATE AND e <> USER AND f = UID ORDER BY SYSTIMESTAMP, ROWNUM",
       "WHERE D < ORA_SYSDATE ( ) AND E <> ORA_USER ( ) AND F = ORA_UID ( ) ORDER BY ORA_SYSTIMESTAMP ( ) , ROW_NUMBER ( ) OVER ( )"},
      {"SELECT LEVEL, CONNECT_BY_ISLEAF, ROWID, ORA_ROWSCN FROM t CONNECT BY PRIOR a = b", "SELECT LEVEL , CONNECT_BY_ISLEAF , ROWID"},
      {"UPDATE t SET d = SYSDATE, u = USER WHERE ROWNUM = 1", "SET D = ORA_SYSDATE ( ) , U = ORA_USER ( )"},
      {"SELECT t.sysdate, CAST(a AS VARCHAR2(10)) FROM t", "SELECT T . SYSDATE"},
      // OVER's forms, with binds and pseudo-columns inside
      {"SELECT SUM(a) OVER (PARTITION BY NVL(b, :d), c ORDER BY SYSDATE - e DESC NULLS LAST ROWS BETWEEN :n PRECEDING AND CURRENT ROW) FROM t",
       "OVER ( PARTITION BY NVL ( B , ?1 ) , C ORDER BY"},
      {"SELECT RATIO_TO_REPORT(a) OVER (PARTITION BY UPPER(b)) FROM t", "ORA_DIV ( A , SUM ( A ) OVER ( PARTITION BY UPPER ( ORA_TEXT ( B ) ) ) )"},
      {"SELECT PERCENT_RANK() OVER (PARTITION BY b ORDER BY c), CUME_DIST() OVER (ORDER BY :k) FROM t", "RANK ( ) OVER ( PARTITION BY B ORDER BY C )"},
      {"SELECT LAG(a, 1, :z) IGNORE NULLS OVER (PARTITION BY b ORDER BY c) FROM t", "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING"},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) OVER (PARTITION BY SYSDATE) FROM t", "OVER ( PARTITION BY ORA_SYSDATE ( ) )"},
      {"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b) OVER (PARTITION BY c) FROM t", "OVER ( PARTITION BY C )"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY DECODE(a, :x, 1, 2)) FROM t", "OVER ( ORDER BY ORA_NUMBER_KEY ( CASE WHEN ( A ) COLLATE BINARY IS ( ?1 )"},
      // the server's errors at their offsets
      {"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b) OVER (ORDER BY c) FROM t", "ORA-30487 at 55"},
      {"SELECT LAG(a) IGNORE NULLS OVER (ORDER BY b ROWS 1 PRECEDING) FROM t", "ORA-933 at 44"},
      {"SELECT DECODE(:a, 1) FROM t", "ORA-938 at 7"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Pass(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Pass(sql, false)) << c.sql;
  }
}

// A query as the engine runs it (placed by the outline), and the same query
// as a view's (which the outline does not take apart, so the tokens place
// its values): the same engine text after the view's AS.
TEST(ExpressionValuesRoads, AQueryAndTheSameQueryInAViewGiveTheSameEngineText) {
  for (const char* text : {"SELECT SYSDATE d, SYSTIMESTAMP ts, USER u, UID n FROM dual",
                           "SELECT a FROM t WHERE d < SYSDATE AND e = USER ORDER BY SYSTIMESTAMP, UID",
                           "SELECT ROWNUM r, a FROM t ORDER BY ROWNUM",
                           "SELECT LEVEL l, CONNECT_BY_ISLEAF f, a FROM t START WITH b IS NULL CONNECT BY PRIOR a = b",
                           "SELECT SUM(a) OVER (PARTITION BY b ORDER BY c DESC ROWS UNBOUNDED PRECEDING) s FROM t"}) {
    const QString query = QString::fromUtf8(text);
    const QString view = QStringLiteral("CREATE VIEW v AS ") + query;
    const QString asQuery = TranslateSql(query).sql;
    // A view kept in a schema's file reads DUAL from a one-row subquery of its own.
    const QString asView = TranslateSql(view).sql.replace(QStringLiteral("( SELECT 'X' AS DUMMY ) DUAL"), QStringLiteral("DUAL"));
    EXPECT_EQ(asView.mid(asView.indexOf(QStringLiteral(" AS ")) + 4).toStdString(), asQuery.toStdString()) << text;
  }
}

}  // namespace expression_values_roads
