// Length semantics, DEFAULT texts and CHECK case placed by the grammar's
// outline, in CREATE TABLE and ALTER TABLE's ADD and MODIFY: what the
// outline holds for ALTER TABLE, and the passes giving by it what they give
// by the tokens alone. What the tables then do is tested against a live
// session (db_oracle_tests).
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/translate/ColumnDefinitions.h"
#include "db/translate/Expressions.h"
#include "db/translate/OperatorCalls.h"
#include "db/tree/StatementOutline.h"
#include "TranslateTestTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table_definition_roads {

using namespace oradb;
using namespace oradb::translate;

// The statement's tokens with names upper-cased, as the translation reads them.
Toks TokensOfText(const QString& sql) { return translate_test::TokensOfText(sql, true); }

std::string Texts(const Toks& v) {
  std::string s;
  for (const OTok& t : v) s += (s.empty() ? "" : " ") + t.text.toStdString();
  return s;
}

// The three passes over a statement, by its outline.
std::string Passes(const QString& sql, const StatementOutline* outline) {
  Toks v = LengthSemantics(TokensOfText(sql), outline);
  v = DefaultExpressions(sql, v, outline);
  KeepConditionCase(sql, v, outline);
  return Texts(v);
}

std::string At(const QString& sql, StatementOutline::Span s) {
  return s.first < 0 ? "-" : sql.mid(s.first, s.second - s.first).toStdString();
}

TEST(TableDefinitionRoads, OutlineHoldsAlterTableColumnsAndConstraints) {
  const QString sql = QStringLiteral(
      "ALTER TABLE t ADD (c VARCHAR2(10 CHAR) DEFAULT LOWER(USER) PRIMARY KEY, d NUMBER DEFAULT ON NULL 1 CHECK (d > 0))");
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  ASSERT_TRUE(o);
  ASSERT_EQ(o->columnDefinitions.size(), 2u);
  const StatementOutline::ColumnDefinition& c = o->columnDefinitions[0];
  EXPECT_EQ(At(sql, c.name) + " " + At(sql, c.type) + " " + At(sql, c.unit) + " " + At(sql, c.defaultValue),
            "c VARCHAR2(10 CHAR) CHAR LOWER(USER)");
  EXPECT_TRUE(c.primaryKey);
  EXPECT_TRUE(o->columnDefinitions[1].defaultOnNull);
  ASSERT_EQ(o->checkConditions.size(), 1u);
  EXPECT_EQ(At(sql, o->checkConditions[0]), "d > 0");

  const QString keyed = QStringLiteral("ALTER TABLE t ADD CONSTRAINT k PRIMARY KEY (a, \"b\")");
  const std::optional<StatementOutline> k = OutlineFromTree(keyed);
  ASSERT_TRUE(k);
  ASSERT_EQ(k->keyColumns.size(), 2u);
  EXPECT_EQ(At(keyed, k->keyColumns[1]), "\"b\"");
}

// Length semantics, the one of these passes that still reads the tokens where
// the outline does not place every type in units, gives by the outline what
// it gives by the tokens.
TEST(TableDefinitionRoads, LengthUnitsAlikeByEitherRoad) {
  const std::vector<const char*> cases = {
      "CREATE TABLE t (a VARCHAR2(10 CHAR) DEFAULT 'x', b CHAR(2 BYTE) DEFAULT USER NOT NULL, c NUMBER DEFAULT ON NULL 0)",
      "CREATE TABLE t (a NUMBER DEFAULT (1 + 2), b DATE DEFAULT SYSDATE + 1 CHECK (b > DATE '2000-01-01'), c NUMBER DEFAULT -1)",
      "CREATE TABLE t (a VARCHAR2(5), v VARCHAR2(5 CHAR) AS (CAST(a AS VARCHAR2(5 CHAR))))",
      "CREATE TABLE t (a VARCHAR2(5) DEFAULT 'a' || '*/' CONSTRAINT c CHECK (A <> 'Q'), b NVARCHAR2(3) DEFAULT NULL)",
      "CREATE TABLE t (id NUMBER DEFAULT ON NULL 7 PRIMARY KEY, n NUMBER DEFAULT ON NULL 1 NOT NULL)",
      "CREATE VIEW v AS SELECT CAST(a AS VARCHAR2(3 CHAR)) c FROM t",
      "ALTER TABLE t ADD (c VARCHAR2(10 CHAR) DEFAULT LOWER(USER), d NUMBER DEFAULT ON NULL 1 NOT NULL)",
      "ALTER TABLE t ADD Code VARCHAR2(3 CHAR) CHECK (Code IN ('a', 'b'))",
      "ALTER TABLE t MODIFY b DEFAULT SYSDATE",
      "ALTER TABLE t MODIFY (a CHAR(3 BYTE) DEFAULT 'a' || 'b', b DEFAULT 0)",
      "ALTER TABLE t ADD CONSTRAINT k CHECK (Amount > 0 AND Code IS NOT NULL)",
      "ALTER TABLE t DROP COLUMN c",
  };
  for (const char* c : cases) {
    const QString sql = QString::fromLatin1(c);
    const std::optional<StatementOutline> own = OutlineFromTree(sql);
    ASSERT_TRUE(own) << c;
    EXPECT_EQ(Texts(LengthSemantics(TokensOfText(sql), &*own)), Texts(LengthSemantics(TokensOfText(sql)))) << c;
  }
}

// What the passes write: a length in units as one quoted
// type, a default that is no literal in parentheses with its text noted.
TEST(TableDefinitionRoads, WhatThePassesWrite) {
  const QString sql = QStringLiteral("ALTER TABLE t ADD (c VARCHAR2(10 CHAR) DEFAULT Lower(User) CHECK (c <> 'x'))");
  const Toks v = TokensOfText(sql);
  std::optional<StatementOutline> own = OutlineFromTree(sql);
  const StatementOutline* table = TableOutline(v, own ? &*own : nullptr);
  ASSERT_TRUE(table);
  EXPECT_EQ(Passes(sql, table),
            "ALTER TABLE T ADD ( C \"VARCHAR2(10 CHAR)\" DEFAULT ( LOWER ( USER ) /*ORA$DEFAULT Lower(User) */ ) CHECK ( c <> 'x' ) )");
}

// A default's value is the whole expression the grammar reads, NULL and NOT
// within it included, where a reading of the words would end it at such a word.
TEST(TableDefinitionRoads, DefaultIsTheGrammarsWholeValue) {
  const QString sql = QStringLiteral("CREATE TABLE t (a NUMBER DEFAULT CASE WHEN USER IS NULL THEN 0 END NOT NULL)");
  const Toks v = TokensOfText(sql);
  std::optional<StatementOutline> own = OutlineFromTree(sql);
  const StatementOutline* table = TableOutline(v, own ? &*own : nullptr);
  ASSERT_TRUE(table);
  EXPECT_EQ(Texts(DefaultExpressions(sql, v, table)),
            "CREATE TABLE T ( A NUMBER DEFAULT ( CASE WHEN USER IS NULL THEN 0 END /*ORA$DEFAULT CASE WHEN USER IS NULL THEN 0 END */ )"
            " NOT NULL )");
}

// A DEFAULT's operators become calls by the statement's outline, whose
// chains hold them as they hold a query's, + - and || at one level; the
// token road (a text the grammar does not read) reads them alike.
TEST(TableDefinitionRoads, DefaultOperatorsAlikeByEitherRoad) {
  struct Case {
    const char* sql;
    const char* calls;  // the default's tokens after the pass, by either road
  };
  const std::vector<Case> cases = {
      {"CREATE TABLE t (a NUMBER DEFAULT 1 || 2 + 3 NOT NULL)", "ORA_ADD ( ORA_CONCAT ( 1 , 2 ) , 3 )"},
      {"ALTER TABLE t ADD (b VARCHAR2(9) DEFAULT ON NULL 1 - 1 || 'a')", "ORA_CONCAT ( ORA_SUB ( 1 , 1 ) , 'a' )"},
      {"ALTER TABLE t MODIFY (c DEFAULT 2 * 3 - 1)", "ORA_SUB ( ORA_MUL ( 2 , 3 ) , 1 )"},
      {"CREATE TABLE t (d VARCHAR2(9) DEFAULT 'a' || (1 + 2))", "ORA_CONCAT ( 'a' , ( ORA_ADD ( 1 , 2 ) ) )"},
  };
  const TranslateOptions options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    const std::optional<StatementOutline> o = OutlineFromTree(sql);
    ASSERT_TRUE(o);
    TranslateState state(sql, options);
    const std::string out = Texts(OperatorCalls(state, TokensOfText(sql), *o));
    EXPECT_NE(out.find(c.calls), std::string::npos) << out;
    const std::string byTokens = Texts(RewriteExpressions(state, TokensOfText(sql), nullptr));
    EXPECT_NE(byTokens.find(c.calls), std::string::npos) << byTokens;
  }
}

}  // namespace table_definition_roads
