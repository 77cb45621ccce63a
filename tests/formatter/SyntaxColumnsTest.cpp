// The column definitions of CREATE TABLE in the public syntax view: each
// column's name, type (its numbers and length unit), DEFAULT and inline
// constraints, and the table's out-of-line primary key, placed in the text.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using tidewell::SyntaxSpan;

using syntaxtest::Text;

std::string Operands(const std::u16string& sql, const SyntaxNode& n)
{
    std::string s;
    for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
    return s;
}

// A line per part: a column "name:", then its parts indented; a table's key or check unindented.
std::string Line(const std::u16string& sql, const SyntaxNode& n)
{
    switch (n.kind) {
    case SyntaxKind::ColumnDefinition: return Text(sql, n.keyword) + ":" + Operands(sql, n);
    case SyntaxKind::DataType:
        return "type " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]" + Operands(sql, n);
    case SyntaxKind::Default: return "default [" + Text(sql, n.op) + "]" + Operands(sql, n);
    case SyntaxKind::NotNull: return "not null " + Text(sql, n.span) + Operands(sql, n);
    case SyntaxKind::PrimaryKey: return "primary key " + Text(sql, n.span) + Operands(sql, n);
    case SyntaxKind::Check: return "check " + Text(sql, n.span) + Operands(sql, n);
    default: return {};
    }
}

std::vector<std::string> Columns(const std::string& text, bool columns = true)
{
    tidewell::SyntaxOptions options;
    options.columns = columns;
    return syntaxtest::IndentedParts(text, options, Line);
}

struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxColumns, ColumnsWithTheirTypesDefaultsAndConstraints)
{
    const std::vector<Case> cases = {
        {"CREATE TABLE t (id NUMBER(10) PRIMARY KEY, name VARCHAR2(30 CHAR) NOT NULL, c CHAR(3 BYTE))",
         {"id:", "  type NUMBER(10) [NUMBER -] | 10", "  primary key PRIMARY KEY", "name:",
          "  type VARCHAR2(30 CHAR) [VARCHAR2 CHAR] | 30", "  not null NOT NULL", "c:", "  type CHAR(3 BYTE) [CHAR BYTE] | 3"}},
        {"create table t (amount number(8, -2) default 0 constraint c_pos check (amount >= 0), d date)",
         {"amount:", "  type number(8, -2) [number -] | 8 | -2", "  default [-] | 0", "  check constraint c_pos check (amount >= 0) | amount >= 0",
          "d:", "  type date [date -]"}},
        {"CREATE TABLE t (n NUMBER DEFAULT ON NULL seq.NEXTVAL, s VARCHAR2(10) DEFAULT USER NOT NULL, \"Q\" TIMESTAMP(6))",
         {"n:", "  type NUMBER [NUMBER -]", "  default [ON NULL] | seq.NEXTVAL", "s:", "  type VARCHAR2(10) [VARCHAR2 -] | 10",
          "  default [-] | USER", "  not null NOT NULL", "\"Q\":", "  type TIMESTAMP(6) [TIMESTAMP -] | 6"}},
        // The table's own key and check, after the columns.
        {"CREATE TABLE t (a INT, \"b\" INT, CONSTRAINT t_pk PRIMARY KEY (a, \"b\"), CHECK (a > 0))",
         {"a:", "  type INT [INT -]", "\"b\":", "  type INT [INT -]", "primary key CONSTRAINT t_pk PRIMARY KEY (a, \"b\") | a | \"b\"",
          "check CHECK (a > 0) | a > 0"}},
        // A virtual column has no type; a type of a schema is all of its name.
        {"CREATE TABLE t (a NUMBER, b AS (a * 2), c s.t)", {"a:", "  type NUMBER [NUMBER -]", "b:", "c:", "  type s.t [s -]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Columns(c.sql), c.parts) << c.sql;
}

TEST(SyntaxColumns, OnlyWhenAskedAndOnlyForAList)
{
    EXPECT_TRUE(Columns("CREATE TABLE t (a NUMBER PRIMARY KEY)", false).empty());
    EXPECT_TRUE(Columns("CREATE TABLE t AS SELECT 1 AS a FROM dual").empty());
    EXPECT_TRUE(Columns("SELECT a FROM t WHERE a > 0").empty());
}

// Each part's span holds its keyword and operands, and the parts of a column lie inside it.
TEST(SyntaxColumns, PartsLieWithinTheirColumn)
{
    const std::string text = "CREATE TABLE t (id NUMBER(5,2) DEFAULT 1 + 2 CONSTRAINT k PRIMARY KEY CHECK (id <> 3) NOT NULL)";
    const std::u16string sql(text.begin(), text.end());
    tidewell::SyntaxOptions options;
    options.columns = true;
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->children.size(), 1u);
    const SyntaxNode& column = view->children[0];
    ASSERT_EQ(column.kind, SyntaxKind::ColumnDefinition);
    EXPECT_EQ(Text(sql, column.span), "id NUMBER(5,2) DEFAULT 1 + 2 CONSTRAINT k PRIMARY KEY CHECK (id <> 3) NOT NULL");
    std::vector<SyntaxKind> kinds;
    for (const SyntaxNode& part : column.children) {
        kinds.push_back(part.kind);
        EXPECT_LE(part.span.begin, part.keyword.begin);
        EXPECT_LE(part.keyword.end, part.span.end);
        for (SyntaxSpan o : part.operands) EXPECT_TRUE(part.span.begin <= o.begin && o.end <= part.span.end);
    }
    EXPECT_EQ(kinds, (std::vector<SyntaxKind>{SyntaxKind::DataType, SyntaxKind::Default, SyntaxKind::PrimaryKey, SyntaxKind::Check,
                                              SyntaxKind::NotNull}));
    EXPECT_EQ(Text(sql, column.children[1].operands.at(0)), "1 + 2");
}

}  // namespace
