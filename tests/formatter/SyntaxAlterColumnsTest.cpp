// ALTER TABLE's ADD and MODIFY in the public syntax view: the columns and
// constraints they define show with the parts CREATE TABLE's do.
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

// A line per part, "kind text [keyword op] | operand ...", its children after it.
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    const char* kind = n.kind == SyntaxKind::ColumnDefinition ? "column"
                       : n.kind == SyntaxKind::DataType       ? "type"
                       : n.kind == SyntaxKind::Default        ? "default"
                       : n.kind == SyntaxKind::NotNull        ? "not null"
                       : n.kind == SyntaxKind::PrimaryKey     ? "key"
                       : n.kind == SyntaxKind::Check          ? "check"
                                                              : nullptr;
    if (kind) {
        std::string line = std::string(kind) + " " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]";
        for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
        out.push_back(line);
    }
}

std::vector<std::string> Parts(const std::string& text, bool columns = true)
{
    tidewell::SyntaxOptions options;
    options.columns = columns;
    return syntaxtest::DescribeParts(text, options, Describe);
}

struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxAlterColumns, AddAndModifyShowTheirColumnsAndConstraints)
{
    const std::vector<Case> cases = {
        {"ALTER TABLE t ADD c VARCHAR2(10 CHAR) DEFAULT 'x' NOT NULL",
         {"column c VARCHAR2(10 CHAR) DEFAULT 'x' NOT NULL [c -]", "type VARCHAR2(10 CHAR) [VARCHAR2 CHAR] | 10",
          "default DEFAULT 'x' [DEFAULT -] | 'x'", "not null NOT NULL [NOT -]"}},
        {"alter table s.t add (a number(5, -1) primary key, b char(2 byte) check (b <> 'z'), constraint k check (a > 0))",
         {"column a number(5, -1) primary key [a -]", "type number(5, -1) [number -] | 5 | -1", "key primary key [primary -]",
          "column b char(2 byte) check (b <> 'z') [b -]", "type char(2 byte) [char byte] | 2", "check check (b <> 'z') [check -] | b <> 'z'",
          "check constraint k check (a > 0) [check -] | a > 0"}},
        // MODIFY with or without a type, one column or a list.
        {"ALTER TABLE t MODIFY n DEFAULT ON NULL 0", {"column n DEFAULT ON NULL 0 [n -]", "default DEFAULT ON NULL 0 [DEFAULT ON NULL] | 0"}},
        {"ALTER TABLE t MODIFY (\"N\" NUMBER(8), m DEFAULT SYSDATE + 1)",
         {"column \"N\" NUMBER(8) [\"N\" -]", "type NUMBER(8) [NUMBER -] | 8", "column m DEFAULT SYSDATE + 1 [m -]",
          "default DEFAULT SYSDATE + 1 [DEFAULT -] | SYSDATE + 1"}},
        {"ALTER TABLE t MODIFY n", {"column n [n -]"}},
        // ADD CONSTRAINT: the table's key and check.
        {"ALTER TABLE t ADD CONSTRAINT t_pk PRIMARY KEY (a, \"B\")",
         {"key CONSTRAINT t_pk PRIMARY KEY (a, \"B\") [PRIMARY -] | a | \"B\""}},
        {"ALTER TABLE t ADD CHECK (Amount >= 0)", {"check CHECK (Amount >= 0) [CHECK -] | Amount >= 0"}},
        // Actions that define nothing.
        {"ALTER TABLE t DROP COLUMN c", {}},
        {"ALTER TABLE t RENAME COLUMN a TO b", {}},
        {"ALTER TABLE t DROP CONSTRAINT k", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql), c.parts) << c.sql;
}

TEST(SyntaxAlterColumns, OnlyWhenAsked)
{
    EXPECT_TRUE(Parts("ALTER TABLE t ADD c NUMBER PRIMARY KEY", false).empty());
}

}  // namespace
