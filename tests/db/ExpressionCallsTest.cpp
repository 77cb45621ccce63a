// The function calls of a statement placed by the grammar's reading of it:
// the outline's calls found among the translation's tokens, and the calls
// the expression pass rewrites by them. What the calls compute is tested
// against a live session (db_oracle_tests).
#include "db/SqlTranslator.h"
#include "db/SqlTokens.h"
#include "db/translate/CallPlaces.h"
#include "db/tree/StatementOutline.h"
#include "TranslateTestTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace {

using translate_test::TokensOfText;

// The call named at the n-th token whose text is `name`, as "close | argument
// | ..." with the arguments' texts and [prefix separator] words; "-" when it
// is not placed.
std::string Placed(const CallPlaces& places, const Toks& v, const char* name, int n = 0) {
  for (int i = 0; i < int(v.size()); ++i) {
    if (v[i].text.compare(QLatin1String(name), Qt::CaseInsensitive) != 0 || n-- > 0) continue;
    const std::optional<PlacedCall> p = places.Place(v, i, int(v.size()));
    if (!p) return "-";
    auto words = [&](int a, int e) {
      QString s;
      for (int k = a; k < e; ++k) s += (k > a ? QStringLiteral(" ") : QString()) + v[k].text;
      return s.toStdString();
    };
    std::string s = std::to_string(p->close - i);
    for (auto [a, e] : p->arguments) s += " | " + words(a, e);
    s += " [" + (p->prefix < 0 ? std::string("-") : words(p->prefix, p->prefix + 1)) + " " +
         (p->separator < 0 ? std::string("-") : words(p->separator, p->separator + 1)) + "]";
    return s;
  }
  return "(no such call)";
}

TEST(ExpressionCalls, TheOutlinesCallsAreFoundAmongTheTokens) {
  struct {
    const char* sql;
    const char* name;
    int nth;
    const char* placed;
  } cases[] = {
      {"SELECT SUBSTR(a, 1, 3) FROM t", "SUBSTR", 0, "7 | a | 1 | 3 [- -]"},
      {"SELECT DECODE(a, 1, 'x', (SELECT MAX(b) FROM u), NULL) FROM t", "DECODE", 0, "19 | a | 1 | 'x' | ( SELECT MAX ( b ) FROM u ) | NULL [- -]"},
      {"SELECT NVL(UPPER(a), b) FROM t", "UPPER", 0, "3 | a [- -]"},
      {"SELECT COUNT(DISTINCT a), f() FROM t", "COUNT", 0, "4 | a [DISTINCT -]"},
      {"SELECT COUNT(DISTINCT a), f() FROM t", "f", 0, "2 [- -]"},
      {"SELECT CAST(a + 1 AS NUMBER(5, 2)) FROM t", "CAST", 0, "12 | a + 1 | NUMBER ( 5 , 2 ) [- AS]"},
      {"SELECT EXTRACT(YEAR FROM d) FROM t", "EXTRACT", 0, "5 | YEAR | d [- FROM]"},
      {"SELECT TRIM(LEADING '0' FROM a), TRIM(b) FROM t", "TRIM", 0, "6 | '0' | a [LEADING FROM]"},
      {"SELECT TRIM(LEADING '0' FROM a), TRIM(b) FROM t", "TRIM", 1, "3 | b [- -]"},
      {"UPDATE t SET a = LOWER(b), c = NVL(d, 0)", "NVL", 0, "5 | d | 0 [- -]"},
      {"DELETE FROM t WHERE LENGTH(c) > 1", "LENGTH", 0, "3 | c [- -]"},
      // A prefixed name is not the call of its last word.
      {"SELECT pkg.f(a) FROM t", "f", 0, "-"},
  };
  for (const auto& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    EXPECT_EQ(Placed(CallPlaces(&*outline), TokensOfText(sql), c.name, c.nth), c.placed) << c.sql;
  }
}

// The clauses after the call named at the n-th token whose text is `name`,
// as "kind: words | ..." ("" for none), after "(IGNORE NULLS)" when those
// words follow its first argument; "tokens" when the outline does not
// place them, "-" when it does not place the call.
std::string Clauses(const CallPlaces& places, const Toks& v, const char* name, int n = 0) {
  for (int i = 0; i < int(v.size()); ++i) {
    if (v[i].text.compare(QLatin1String(name), Qt::CaseInsensitive) != 0 || n-- > 0) continue;
    const std::optional<PlacedCall> p = places.Place(v, i, int(v.size()));
    if (!p) return "-";
    if (!p->analytic) return "tokens";
    std::string s;
    for (const PlacedClause& c : p->clauses) {
      static const char* const kinds[] = {"nulls", "keep", "within", "over"};
      s += std::string(s.empty() ? "" : " | ") + kinds[c.kind] + ":";
      for (int k = c.first; k <= c.close; ++k) s += " " + v[k].text.toStdString();
    }
    return (p->nulls < 0 ? "" : "(" + v[p->nulls].text.toStdString() + " NULLS) ") + s;
  }
  return "(no such call)";
}

// What follows a call's parenthesis and belongs to it: each clause where the
// outline says, nested calls within them placed as well.
TEST(ExpressionCalls, TheAnalyticClausesAreFoundAmongTheTokens) {
  struct {
    const char* sql;
    const char* name;
    int nth;
    const char* clauses;
  } cases[] = {
      {"SELECT LAG(s, 2, 0) IGNORE NULLS OVER (ORDER BY d) FROM t", "LAG", 0, "nulls: IGNORE NULLS | over: OVER ( ORDER BY d )"},
      {"SELECT LEAD(s) IGNORE NULLS OVER (PARTITION BY e ORDER BY d) FROM t", "LEAD", 0,
       "nulls: IGNORE NULLS | over: OVER ( PARTITION BY e ORDER BY d )"},
      {"SELECT FIRST_VALUE(s IGNORE NULLS) OVER (PARTITION BY d ORDER BY e) FROM t", "FIRST_VALUE", 0,
       "(IGNORE NULLS) over: OVER ( PARTITION BY d ORDER BY e )"},
      {"SELECT MAX(s) KEEP (DENSE_RANK LAST ORDER BY d) OVER (PARTITION BY e) FROM t", "MAX", 0,
       "keep: KEEP ( DENSE_RANK LAST ORDER BY d ) | over: OVER ( PARTITION BY e )"},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY b) FROM t", "LISTAGG", 0, "within: WITHIN GROUP ( ORDER BY b )"},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY s DESC) FROM t", "PERCENTILE_CONT", 0,
       "within: WITHIN GROUP ( ORDER BY s DESC )"},
      {"SELECT RANK() OVER (PARTITION BY a ORDER BY b) FROM t", "RANK", 0, "over: OVER ( PARTITION BY a ORDER BY b )"},
      // Calls within OVER, and a call whose parenthesis nothing of its own follows.
      {"SELECT SUM(NVL(a, 0)) OVER (PARTITION BY UPPER(b) ORDER BY LENGTH(c)) FROM t", "SUM", 0,
       "over: OVER ( PARTITION BY UPPER ( b ) ORDER BY LENGTH ( c ) )"},
      {"SELECT SUM(NVL(a, 0)) OVER (PARTITION BY UPPER(b) ORDER BY LENGTH(c)) FROM t", "NVL", 0, ""},
      {"SELECT SUM(NVL(a, 0)) OVER (PARTITION BY UPPER(b) ORDER BY LENGTH(c)) FROM t", "UPPER", 0, ""},
      {"SELECT ROW_NUMBER() OVER (ORDER BY MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b)) FROM t GROUP BY c", "MAX", 0,
       "keep: KEEP ( DENSE_RANK FIRST ORDER BY b )"},
  };
  for (const auto& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    EXPECT_EQ(Clauses(CallPlaces(&*outline), TokensOfText(sql), c.name, c.nth), c.clauses) << c.sql;
  }
  // A clause moved away from its call is left to the tokens.
  const QString sql = QStringLiteral("SELECT RANK() OVER (ORDER BY b), c FROM t");
  const std::optional<StatementOutline> outline = OutlineFromTree(sql);
  ASSERT_TRUE(outline);
  Toks v = TokensOfText(sql);
  std::swap(v[7], v[9]);  // b and c
  EXPECT_EQ(Clauses(CallPlaces(&*outline), v, "RANK"), "tokens");
}

// The keys of a call's KEEP, WITHIN GROUP or OVER where the outline places
// them, as "kind: key [D] [F|L] | ..." with ORDER and the frame's first word
// marked; "tokens" for a clause the outline does not place inside.
std::string Keys(const CallPlaces& places, const Toks& v, const char* name) {
  for (int i = 0; i < int(v.size()); ++i) {
    if (v[i].text.compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
    const std::optional<PlacedCall> p = places.Place(v, i, int(v.size()));
    if (!p) return "-";
    std::string s;
    for (const PlacedClause& c : p->clauses) {
      if (c.kind == PlacedClause::Nulls) continue;
      s += std::string(s.empty() ? "" : " / ") + (c.outlined ? "" : "tokens");
      if (!c.outlined) continue;
      if (c.order >= 0) s += v[c.order].text.toStdString() + ":";
      for (const PlacedKey& k : c.keys) {
        s += " ";
        for (int j = k.first; j < k.end; ++j) s += v[j].text.toStdString();
        s += std::string(k.descending ? " D" : "") + (k.nullsFirst < 0 ? "" : k.nullsFirst ? " F" : " L");
      }
      if (c.frame >= 0) s += " frame " + v[c.frame].text.toStdString();
    }
    return s;
  }
  return "(no such call)";
}

TEST(ExpressionCalls, TheClausesKeysArePlacedByTheOutline) {
  struct {
    const char* sql;
    const char* name;
    const char* keys;
  } cases[] = {
      {"SELECT MAX(s) KEEP (DENSE_RANK LAST ORDER BY a || b DESC NULLS LAST, NVL(c, 0)) FROM t", "MAX", "ORDER: a||b D L NVL(c,0)"},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY UPPER(b) ASC NULLS FIRST) FROM t", "LISTAGG", "ORDER: UPPER(b) F"},
      {"SELECT SUM(s) OVER (PARTITION BY d, e ORDER BY f DESC ROWS UNBOUNDED PRECEDING) FROM t", "SUM", "ORDER: f D frame ROWS"},
      {"SELECT MIN(s) KEEP (DENSE_RANK FIRST ORDER BY d) OVER (PARTITION BY e) FROM t", "MIN", "ORDER: d / "},
      {"SELECT LAG(s IGNORE NULLS, 2) OVER (ORDER BY (d)) FROM t", "LAG", "ORDER: (d)"},
  };
  for (const auto& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    EXPECT_EQ(Keys(CallPlaces(&*outline), TokensOfText(sql), c.name), c.keys) << c.sql;
  }
  // A key whose tokens an earlier pass moved is left to the tokens.
  const QString sql = QStringLiteral("SELECT MAX(s) KEEP (DENSE_RANK FIRST ORDER BY a, b) FROM t");
  const std::optional<StatementOutline> outline = OutlineFromTree(sql);
  ASSERT_TRUE(outline);
  Toks v = TokensOfText(sql);
  std::swap(v[11], v[13]);  // a and b
  EXPECT_EQ(Keys(CallPlaces(&*outline), v, "MAX"), "tokens");
}

// Tokens an earlier pass moved or made from elsewhere are not placed: the
// pass reads them as tokens then. Tokens it made from the argument's own
// text (a call around an operand) are.
TEST(ExpressionCalls, MovedTokensAreNotPlaced) {
  const QString sql = QStringLiteral("SELECT SUBSTR(a || b, 1), c FROM t");
  const std::optional<StatementOutline> outline = OutlineFromTree(sql);
  ASSERT_TRUE(outline);
  const CallPlaces places(&*outline);
  const Toks v = TokensOfText(sql);
  EXPECT_EQ(Placed(places, v, "SUBSTR"), "7 | a || b | 1 [- -]");
  // a || b as ORA_CONCAT(a, b), made from the || inside the argument.
  Toks called(v.begin(), v.begin() + 3);
  const OTok& op = v[4];
  for (const OTok& t : {make(K::Ident, QStringLiteral("ORA_CONCAT"), op), make(K::LParen, QStringLiteral("("), op), v[3],
                        make(K::Comma, QStringLiteral(","), op), v[5], make(K::RParen, QStringLiteral(")"), op)})
    called.push_back(t);
  called.insert(called.end(), v.begin() + 6, v.end());
  EXPECT_EQ(Placed(places, called, "SUBSTR"), "10 | ORA_CONCAT ( a , b ) | 1 [- -]");
  // The column c moved into the call's arguments.
  Toks moved = v;
  std::swap(moved[7], moved[10]);  // 1 and c
  EXPECT_EQ(Placed(places, moved, "SUBSTR"), "-");
  // An argument dropped.
  Toks dropped = v;
  dropped.erase(dropped.begin() + 6, dropped.begin() + 8);
  EXPECT_EQ(Placed(places, dropped, "SUBSTR"), "-");
  // No outline, no places.
  EXPECT_EQ(Placed(CallPlaces(nullptr), v, "SUBSTR"), "-");
}

// The engine's text without blanks.
QString Compact(const QString& sql) {
  QString s = TranslateSql(sql).sql;
  s.remove(u' ');
  return s;
}

// The calls the expression pass rewrites, placed by the outline wherever they
// stand, and by the tokens in a text the grammar does not read: the same
// engine calls either way.
TEST(ExpressionCalls, CallsBecomeTheEnginesCalls) {
  struct {
    const char* sql;
    std::vector<const char*> calls;
  } cases[] = {
      {"SELECT SUBSTR(d, 1, 2) FROM t", {"SUBSTR(ORA_TEXT(D),1,2)"}},
      // A value the type pass found to be text is not converted again.
      {"SELECT UPPER(a || b) FROM t", {"UPPER(ORA_CONCAT(A,B))"}},
      {"SELECT DECODE(a, 1, 'one', 2, 'two', 'many') FROM t",
       {"CASEWHEN(A)COLLATEBINARYIS(1)THEN('one')WHEN(A)COLLATEBINARYIS(2)THEN('two')ELSE('many')END"}},
      {"SELECT NVL2(a, b + 1, 0) FROM t", {"CASEWHEN(A)ISNOTNULLTHEN(ORA_ADD(B,1))ELSE(0)END"}},
      {"SELECT CAST(a AS NUMBER(5, 2)) FROM t", {"ORA_FIT(A,'N',5,2,'')"}},
      {"SELECT EXTRACT(YEAR FROM d) FROM t", {"ORA_EXTRACT('YEAR',D)"}},
      {"SELECT TRIM(LEADING '0' FROM a) FROM t", {"LTRIM(ORA_TEXT(A),'0')"}},
      {"SELECT TRIM(TRAILING FROM a), TRIM(a) FROM t", {"RTRIM(ORA_TEXT(A),'')", "TRIM(ORA_TEXT(A),'')"}},
      {"UPDATE t SET a = LOWER(:b) WHERE LENGTH(c) > DECODE(:b, NULL, 0, 1)", {"LOWER(ORA_TEXT(?1))", "LENGTH(ORA_TEXT(C))"}},
      {"INSERT INTO t (a) VALUES (SUBSTR(:x, 2))", {"SUBSTR(ORA_TEXT(?1),2)"}},
      // The arguments of the calls with an analytic part.
      {"SELECT LISTAGG(a, '; ') WITHIN GROUP (ORDER BY b DESC, c) FROM t", {"ORA_LISTAGG(A,';','DA',B,C)"}},
      {"SELECT RATIO_TO_REPORT(s) OVER (PARTITION BY d) FROM t", {"ORA_DIV(S,SUM(S)OVER(PARTITIONBYD))"}},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY s) FROM t", {"ORA_PERCENTILE(S,0.5,'CA')"}},
      {"SELECT MAX(s) KEEP (DENSE_RANK LAST ORDER BY d) FROM t", {"ORA_KEEP('MAX:L','AL',S,D)"}},
      {"SELECT LAG(s, 2, 0) IGNORE NULLS OVER (ORDER BY d) FROM t", {"COALESCE(ORA_NONNULL(S,'L',2)OVER(ORDERBYD"}},
      // A view's query is read by its tokens (the outline holds no CREATE): the same calls.
      {"CREATE VIEW v AS SELECT SUBSTR(d, 1, 2) s, TRIM(LEADING '0' FROM a) z FROM t",
       {"SUBSTR(ORA_TEXT(D),1,2)", "LTRIM(ORA_TEXT(A),'0')"}},
      // Calls within calls, within a subquery, within an operand.
      {"SELECT x FROM t WHERE y = (SELECT MAX(TRIM(z)) FROM u) AND UPPER(SUBSTR(w, 1)) || 'a' = 'B'",
       {"MAX(TRIM(ORA_TEXT(Z),''))", "ORA_CONCAT_AS('TT',UPPER(SUBSTR(ORA_TEXT(W),1)),'a')"}},
  };
  for (const auto& c : cases) {
    const QString sql = Compact(QString::fromLatin1(c.sql));
    for (const char* call : c.calls) EXPECT_TRUE(sql.contains(QString::fromLatin1(call))) << c.sql << "\n" << sql.toStdString();
  }
}

// The calls with an analytic part, by the outline's clauses in a query and
// by the tokens in a view's (the outline holds no CREATE): the same engine
// text either way.
TEST(ExpressionCalls, AnalyticCallsBecomeTheSameEngineTextByEitherRoad) {
  struct {
    const char* query;
    std::vector<const char*> calls;
  } cases[] = {
      {"SELECT LAG(s, 2, 0) IGNORE NULLS OVER (ORDER BY d) x FROM t", {"COALESCE(ORA_NONNULL(S,'L',2)OVER(ORDERBYD"}},
      {"SELECT LEAD(s IGNORE NULLS) OVER (PARTITION BY d ORDER BY e) x FROM t", {"ORA_NONNULL(S,'F',1)OVER(PARTITIONBYDORDERBYE"}},
      {"SELECT FIRST_VALUE(s) IGNORE NULLS OVER (ORDER BY d) x FROM t", {"ORA_NONNULL(S,'F',1)OVER(ORDERBYDNULLSLAST)"}},
      {"SELECT LAST_VALUE(s IGNORE NULLS) OVER (ORDER BY d) x FROM t", {"ORA_NONNULL(S,'L',1)OVER(ORDERBYDNULLSLAST)"}},
      // RESPECT NULLS is dropped, after the parenthesis or after the value; further arguments stay.
      {"SELECT LAG(s) RESPECT NULLS OVER (ORDER BY d) x FROM t", {"LAG(S)OVER(ORDERBYDNULLSLAST)"}},
      {"SELECT LEAD(s RESPECT NULLS, 2, 0) OVER (ORDER BY d) x FROM t", {"LEAD(S,2,0)OVER(ORDERBYDNULLSLAST)"}},
      {"SELECT LAG(s IGNORE NULLS, 2, 0) OVER (ORDER BY d) x FROM t", {"COALESCE(ORA_NONNULL(S,'L',2)OVER(ORDERBYD"}},
      {"SELECT NTH_VALUE(s, 2) IGNORE NULLS OVER (ORDER BY d) x FROM t", {"ORA_NONNULL(S,'F',2)OVER(ORDERBYDNULLSLAST)"}},
      {"SELECT MAX(s) KEEP (DENSE_RANK LAST ORDER BY a || b DESC, NVL(c, 0) NULLS FIRST) x FROM t",
       {"ORA_KEEP('MAX:L','DFAF',S,ORA_CONCAT(A,B),NVL(C,0))"}},
      {"SELECT MAX(s) KEEP (DENSE_RANK FIRST ORDER BY d DESC NULLS LAST) x FROM t", {"ORA_KEEP('MAX:F','DL',S,D)"}},
      {"SELECT MIN(s) KEEP (DENSE_RANK LAST ORDER BY d) OVER (PARTITION BY e) x FROM t", {"ORA_KEEP('MIN:L','AL',S,D)OVER(PARTITIONBYE)"}},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY b DESC) x FROM t", {"ORA_LISTAGG(A,',','D',B)"}},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY s DESC) x FROM t", {"ORA_PERCENTILE(S,0.5,'CD')"}},
      {"SELECT RANK() OVER (PARTITION BY a ORDER BY b) x, ROW_NUMBER() OVER (PARTITION BY a ORDER BY b DESC) y FROM t",
       {"RANK()OVER(PARTITIONBYAORDERBYB", "ROW_NUMBER()OVER(PARTITIONBYAORDERBYB"}},
      {"SELECT CUME_DIST() OVER (PARTITION BY a ORDER BY b) x FROM t",
       {"ORA_DIV(COUNT(*)OVER(PARTITIONBYAORDERBYBNULLSLAST),COUNT(*)OVER(PARTITIONBYA))"}},
      {"SELECT RATIO_TO_REPORT(s) OVER (PARTITION BY UPPER(d)) x FROM t", {"ORA_DIV(S,SUM(S)OVER(PARTITIONBYUPPER(ORA_TEXT(D))))"}},
      // Calls within OVER and KEEP.
      {"SELECT SUM(NVL(a, 0)) OVER (PARTITION BY SUBSTR(b, 1, 2) ORDER BY DECODE(c, 1, 'x', 'y')) x FROM t",
       {"SUM(NVL(A,0))OVER(PARTITIONBYSUBSTR(ORA_TEXT(B),1,2)ORDERBYCASEWHEN(C)COLLATEBINARYIS(1)THEN('x')ELSE('y')END"}},
      {"SELECT LAG(TRIM(s)) IGNORE NULLS OVER (ORDER BY LENGTH(d)) x FROM t",
       {"ORA_NONNULL(TRIM(ORA_TEXT(S),''),'L',1)OVER(ORDERBYORA_NUMBER_KEY(LENGTH(ORA_TEXT(D)))NULLSLASTROWSBETWEENUNBOUNDEDPRECEDINGAND1PRECEDING)"}},
  };
  for (const auto& c : cases) {
    const QString query = QString::fromLatin1(c.query);
    const QString byOutline = Compact(query), byTokens = Compact(QStringLiteral("CREATE VIEW v AS ") + query);
    EXPECT_EQ(byTokens.toStdString(), "CREATEVIEWVAS" + byOutline.toStdString());
    for (const char* call : c.calls) {
      EXPECT_TRUE(byOutline.contains(QString::fromLatin1(call))) << c.query << "\n" << byOutline.toStdString();
      EXPECT_TRUE(byTokens.contains(QString::fromLatin1(call))) << c.query << "\n" << byTokens.toStdString();
    }
  }
}

}  // namespace
