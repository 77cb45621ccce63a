// CREATE TABLE's column definitions read from the grammar's outline: what the
// outline holds, and the type checks and key rewriting placed by it giving
// what the token reading gives. What the tables then do is tested against a
// live session (db_oracle_tests, db_dictionary_tests).
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/translate/ColumnDefinitions.h"
#include "db/tree/StatementOutline.h"
#include "TranslateTestTokens.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace column_definitions_outline {

using translate_test::TokensOfText;

std::string At(const QString& sql, StatementOutline::Span s) {
  return s.first < 0 ? "-" : sql.mid(s.first, s.second - s.first).toStdString();
}

// Each column as "name type [unit] =default !" (! for NOT NULL, * for its own key).
std::vector<std::string> Columns(const QString& sql, const StatementOutline& o) {
  std::vector<std::string> out;
  for (const StatementOutline::ColumnDefinition& c : o.columnDefinitions) {
    std::string s = At(sql, c.name) + " " + At(sql, c.type) + " [" + At(sql, c.unit) + "]";
    if (c.defaultWord >= 0) s += std::string(c.defaultOnNull ? " =on null " : " =") + At(sql, c.defaultValue);
    if (c.notNull) s += " !";
    if (c.primaryKey) s += " *";
    out.push_back(s);
  }
  return out;
}

TEST(ColumnDefinitionsOutline, HoldsTheColumnsKeysAndChecks) {
  const QString sql = QStringLiteral(
      "CREATE TABLE t (id NUMBER(6) CONSTRAINT t_pk PRIMARY KEY, name VARCHAR2(20 CHAR) DEFAULT USER NOT NULL CHECK (name <> 'x'), "
      "n NUMBER DEFAULT ON NULL 0, c CHAR(2 BYTE), v AS (id * 2))");
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  ASSERT_TRUE(o);
  EXPECT_EQ(Columns(sql, *o), (std::vector<std::string>{"id NUMBER(6) [-] *", "name VARCHAR2(20 CHAR) [CHAR] =USER !",
                                                        "n NUMBER [-] =on null 0", "c CHAR(2 BYTE) [BYTE]", "v - [-]"}));
  ASSERT_EQ(o->primaryKeyWords.size(), 1u);
  EXPECT_EQ(sql.mid(o->primaryKeyWords[0], 7).toStdString(), "PRIMARY");
  ASSERT_EQ(o->checkConditions.size(), 1u);
  EXPECT_EQ(At(sql, o->checkConditions[0]), "name <> 'x'");

  const QString keyed = QStringLiteral("create table k (a int, \"b\" int, primary key (a, \"b\"))");
  const std::optional<StatementOutline> k = OutlineFromTree(keyed);
  ASSERT_TRUE(k);
  ASSERT_EQ(k->keyColumns.size(), 2u);
  EXPECT_EQ(At(keyed, k->keyColumns[0]) + " " + At(keyed, k->keyColumns[1]), "a \"b\"");
}

std::string Texts(const Toks& v) {
  std::string s;
  for (const OTok& t : v) s += (s.empty() ? "" : " ") + t.text.toStdString();
  return s;
}

// The two passes over a statement, by the outline or by the tokens alone:
// the rewritten tokens, or the error code and offset.
std::string Passes(const QString& sql, bool byOutline) {
  const Toks v = TokensOfText(sql);
  std::optional<StatementOutline> own = OutlineFromTree(sql);
  const StatementOutline* outline = byOutline ? TableOutline(v, own ? &*own : nullptr) : nullptr;
  if (byOutline && (!outline || outline->columnDefinitions.empty())) return "(not read)";
  try {
    CheckColumnTypes(v, outline);
    return Texts(PrimaryKeysNotNull(v, outline));
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(ColumnDefinitionsOutline, PassesAnswerAsTheTokenReadingDoes) {
  const std::vector<const char*> cases = {
      "CREATE TABLE t (id NUMBER PRIMARY KEY, name VARCHAR2(30))",
      "CREATE TABLE t (id INTEGER, c CHAR(3), d NCHAR(2 CHAR), CONSTRAINT pk PRIMARY KEY (id))",
      "CREATE TABLE t (a NUMBER, b VARCHAR2(5), PRIMARY KEY (a, b))",
      "CREATE TABLE t (a NUMBER(5) NOT NULL PRIMARY KEY, b DATE DEFAULT SYSDATE)",
      "CREATE TABLE t (id NUMBER DEFAULT 1 PRIMARY KEY)",
      "CREATE TABLE t (a FOO)",
      "CREATE TABLE t (a NUMBER(39))",
      "CREATE TABLE t (a NUMBER(5, 200))",
      "CREATE TABLE t (a VARCHAR2(0))",
      "CREATE TABLE t (a VARCHAR2(4001 BYTE))",
      "CREATE TABLE t (a TIMESTAMP(10))",
      "CREATE TABLE t (a FLOAT(127))",
      "CREATE TABLE t (a NUMBER PRIMARY KEY, b NUMBER PRIMARY KEY)",
      "CREATE TABLE t (a NUMBER PRIMARY KEY, b NUMBER, CONSTRAINT k PRIMARY KEY (b))",
      "CREATE TABLE t (a \"MyType\", b s.t, c INTERVAL DAY(2) TO SECOND(6), d TIMESTAMP WITH TIME ZONE)",
      "CREATE TABLE t (a CHAR VARYING(5) PRIMARY KEY, b CHARACTER(4))",
  };
  for (const char* c : cases) {
    const QString sql = QString::fromLatin1(c);
    EXPECT_EQ(Passes(sql, true), Passes(sql, false)) << c;
  }
}

// The grammar tells a key's own NOT NULL from one inside its CHECK condition,
// which the token reading takes for the column's.
TEST(ColumnDefinitionsOutline, KeyWithNotNullOnlyInItsCheckIsMadeNotNull) {
  const QString sql = QStringLiteral("CREATE TABLE t (a VARCHAR2(5) PRIMARY KEY CHECK (a IS NOT NULL))");
  EXPECT_EQ(Passes(sql, true), "CREATE TABLE t ( a VARCHAR2 ( 5 ) PRIMARY KEY CHECK ( a IS NOT NULL ) NOT NULL /*ORA$KEY*/ )");
}

// The conditions of CHECK keep the letter case written, placed by the outline.
TEST(ColumnDefinitionsOutline, ConditionsKeepTheirCase) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"CREATE TABLE t (Amount NUMBER CHECK (Amount > 0), Code VARCHAR2(3), CONSTRAINT c CHECK (Code IN ('a', 'b') OR Amount < 5))",
       "CREATE TABLE T ( AMOUNT NUMBER CHECK ( Amount > 0 ) , CODE VARCHAR2 ( 3 ) , CONSTRAINT C CHECK ( Code IN ( 'a' , 'b' ) OR Amount < 5 ) )"},
      {"create table t (x int check (Upper(x) <> 'Q'), y int default Abs(-1))",
       "CREATE TABLE T ( X INT CHECK ( Upper ( x ) <> 'Q' ) , Y INT DEFAULT ABS ( - 1 ) )"},
  };
  for (const auto& [sql, kept] : cases) {
    const QString text = QString::fromLatin1(sql);
    Toks byOutline = TokensOfText(text);
    for (OTok& t : byOutline)
      if (t.kind == K::Ident) t.text = t.text.toUpper();  // as the translation reads names
    std::optional<StatementOutline> own = OutlineFromTree(text);
    const StatementOutline* outline = TableOutline(byOutline, own ? &*own : nullptr);
    ASSERT_TRUE(outline && !outline->checkConditions.empty()) << sql;
    KeepConditionCase(text, byOutline, outline);
    EXPECT_EQ(Texts(byOutline), kept) << sql;
  }
}

// Without an element list, or for a text the grammar does not read, the tokens decide.
TEST(ColumnDefinitionsOutline, NoListNoOutlineColumns) {
  EXPECT_EQ(Passes(QStringLiteral("CREATE TABLE t AS SELECT 1 AS a FROM dual"), true), "(not read)");
  EXPECT_EQ(Passes(QStringLiteral("CREATE INDEX i ON t (a)"), true), "(not read)");
}

}  // namespace column_definitions_outline
