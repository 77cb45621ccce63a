// CAST's target types with a length in units (CHAR or BYTE) wherever the CAST
// stands: in a query, a view's query, CREATE TABLE ... AS, a virtual column,
// a DEFAULT or a CHECK. What the grammar's outline holds for them, and the
// definition passes giving by it what they give by the tokens alone.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/translate/ColumnDefinitions.h"
#include "db/tree/StatementOutline.h"
#include "TranslateTestTokens.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cast_unit_roads {

using namespace oradb;
using namespace oradb::translate;

std::string At(const QString& sql, StatementOutline::Span s) {
  return s.first < 0 ? "-" : sql.mid(s.first, s.second - s.first).toStdString();
}

// The outline's CAST types: "type [first word, unit] numbers".
std::vector<std::string> CastTypes(const QString& sql) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  for (const StatementOutline::CastType& c : o->castTypes) {
    std::string s = At(sql, c.type) + " [" + At(sql, c.typeWord) + " " + At(sql, c.unit) + "]";
    for (StatementOutline::Span n : c.numbers) s += " " + At(sql, n);
    out.push_back(s);
  }
  return out;
}

TEST(CastUnitRoads, TheOutlineHoldsEveryCastsTypeWithItsUnit) {
  struct Case {
    const char* sql;
    std::vector<std::string> types;
  };
  const std::vector<Case> cases = {
      {"SELECT CAST(a AS VARCHAR2(5 CHAR)), CAST(CAST(b AS CHAR(2 BYTE)) AS NUMBER(6, 2)) FROM t",
       {"VARCHAR2(5 CHAR) [VARCHAR2 CHAR] 5", "NUMBER(6, 2) [NUMBER -] 6 2", "CHAR(2 BYTE) [CHAR BYTE] 2"}},
      {"CREATE VIEW v AS SELECT CAST(a AS VARCHAR2(3 CHAR)) c FROM t WHERE b IN (SELECT CAST(x AS nchar(1)) FROM u)",
       {"VARCHAR2(3 CHAR) [VARCHAR2 CHAR] 3", "nchar(1) [nchar -] 1"}},
      {"CREATE TABLE t2 AS SELECT CAST(a AS varchar2(7 byte)) c FROM t", {"varchar2(7 byte) [varchar2 byte] 7"}},
      {"CREATE TABLE t (a VARCHAR2(5), v GENERATED ALWAYS AS (CAST(a AS VARCHAR2(5 CHAR))) VIRTUAL, "
       "d DATE DEFAULT CAST(SYSDATE AS DATE), CHECK (CAST(a AS CHAR(1 BYTE)) <> 'x'))",
       {"VARCHAR2(5 CHAR) [VARCHAR2 CHAR] 5", "DATE [DATE -]", "CHAR(1 BYTE) [CHAR BYTE] 1"}},
      {"ALTER TABLE t ADD (v AS (CAST(a AS VARCHAR2(4 BYTE))))", {"VARCHAR2(4 BYTE) [VARCHAR2 BYTE] 4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CastTypes(QString::fromLatin1(c.sql)), c.types) << c.sql;
}

// The statement's tokens with names upper-cased, as the translation reads them.
Toks TokensOfText(const QString& sql) { return translate_test::TokensOfText(sql, true); }

// The definition passes over a statement by the outline (null: by the
// tokens, those that have a token road): the text they give, or the error's
// code and offset. DEFAULTs and CHECKs are placed by the statement's outline
// alone.
std::string Passes(const QString& sql, const StatementOutline* outline) {
  const std::optional<StatementOutline> read = OutlineFromTree(sql);
  const StatementOutline* placed = read ? &*read : nullptr;
  try {
    Toks v = TokensOfText(sql);
    if (v[0].word("CREATE")) {
      CheckColumnTypes(v, outline);
      v = PrimaryKeysNotNull(v, outline);
    }
    v = LengthSemantics(v, outline);
    v = DefaultExpressions(sql, v, placed);
    KeepConditionCase(sql, v, placed);
    std::string s;
    for (const OTok& t : v) s += (s.empty() ? "" : " ") + t.text.toStdString();
    return s;
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(CastUnitRoads, BothRoadsGiveTheSameTextOrTheSameError) {
  struct Case {
    const char* sql;
    const char* given;  // a part of what both roads give
  };
  const std::vector<Case> cases = {
      {"SELECT CAST(a AS VARCHAR2(5 CHAR)) FROM t", "CAST ( A AS \"VARCHAR2(5 CHAR)\" )"},
      {"CREATE OR REPLACE VIEW v AS SELECT CAST(a AS CHAR(2 BYTE)) c FROM t", "CAST ( A AS \"CHAR(2 BYTE)\" ) C"},
      {"CREATE TABLE t2 AS SELECT CAST(a AS VARCHAR2(3 CHAR)) c, CAST(b AS NUMBER(4)) d FROM t",
       "\"VARCHAR2(3 CHAR)\" ) C , CAST ( B AS NUMBER ( 4 ) )"},
      {"CREATE TABLE t (a VARCHAR2(5 BYTE), v VARCHAR2(5 CHAR) GENERATED ALWAYS AS (CAST(a AS VARCHAR2(5 CHAR))) VIRTUAL)",
       "V \"VARCHAR2(5 CHAR)\" GENERATED ALWAYS AS ( CAST ( A AS \"VARCHAR2(5 CHAR)\" ) )"},
      {"CREATE TABLE t (a VARCHAR2(5), CONSTRAINT c CHECK (CAST(a AS CHAR(1 BYTE)) <> 'x'))",
       "CHECK ( CAST ( a AS \"CHAR(1 BYTE)\" ) <> 'x' )"},
      {"CREATE TABLE t (a VARCHAR2(5) DEFAULT CAST(USER AS VARCHAR2(5 CHAR)) PRIMARY KEY)", "/*ORA$DEFAULT CAST(USER AS VARCHAR2(5 CHAR)) */"},
      {"ALTER TABLE t ADD (v AS (CAST(a AS VARCHAR2(4 BYTE))))", "CAST ( A AS \"VARCHAR2(4 BYTE)\" )"},
      // The errors of the column types, at the same offset; a text the grammar refuses.
      {"CREATE TABLE t (a VARCHAR2(5000 CHAR), v AS (CAST(a AS VARCHAR2(5 CHAR))))", "ORA-910 at 27"},
      {"CREATE TABLE t AS SELECT CAST(a AS VARCHAR2(5 CHAR)) c FROM t WHERE", "CAST"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    const std::string byTokens = Passes(sql, nullptr);
    EXPECT_EQ(outline ? Passes(sql, &*outline) : byTokens, byTokens) << c.sql;
    EXPECT_NE(byTokens.find(c.given), std::string::npos) << c.sql << "\n" << byTokens;
    // The outline, when the grammar reads the text, places every type with a unit the tokens hold.
    if (!outline) continue;
    int units = 0;
    for (const StatementOutline::CastType& t : outline->castTypes) units += t.unit.first >= 0;
    for (const StatementOutline::ColumnDefinition& d : outline->columnDefinitions) units += d.unit.first >= 0;
    EXPECT_EQ(units, sql.count(QStringLiteral(" CHAR)")) + sql.count(QStringLiteral(" BYTE)"))) << c.sql;
  }
}

}  // namespace cast_unit_roads
