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
    // Kinds not listed here give a null and no line, so the expected lists hold these six kinds
    // alone. The function looks at one node and does not descend; DescribeParts brings it the
    // nodes.
    const char* kind = n.kind == SyntaxKind::ColumnDefinition ? "column"
                       : n.kind == SyntaxKind::DataType       ? "type"
                       : n.kind == SyntaxKind::Default        ? "default"
                       : n.kind == SyntaxKind::NotNull        ? "not null"
                       : n.kind == SyntaxKind::PrimaryKey     ? "key"
                       : n.kind == SyntaxKind::Check          ? "check"
                                                              : nullptr;
    if (kind) {
        // An absent span prints as "-", so "[c -]" is a column whose keyword is its name and which
        // has no op. For VARCHAR2(10 CHAR) the keyword is VARCHAR2, the op is CHAR and the length
        // 10 follows as an operand.
        std::string line = std::string(kind) + " " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]";
        for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
        out.push_back(line);
    }
}

// Ties the columns option to Describe; the tests that print other kinds call DescribeParts
// themselves with their own function.
std::vector<std::string> Parts(const std::string& text, bool columns = true)
{
    tidewell::SyntaxOptions options;
    options.columns = columns;
    return syntaxtest::DescribeParts(text, options, Describe);
}

// The parts are compared as a whole list, so a missing, extra or reordered part fails the case. An
// empty list means that the statement must show none of the kinds printed.
struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxAlterColumns, AddAndModifyShowTheirColumnsAndConstraints)
{
    // A part's span takes in more than its keyword and operands: "constraint k check (a > 0)"
    // starts at the constraint's name clause, yet its keyword is check and its operand is the
    // condition without the parentheses. ON NULL is the op of a DEFAULT, leaving 0 as the operand,
    // and a MODIFY without a type gives no type line.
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

// The other constraints, each with the name CONSTRAINT gives it: "kind text
// [keyword] name | operands -> referenced table | its columns / rule".
void Constraints(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    // Columns and data types are left out here, so a case lists only its constraints. References
    // stands for both the inline form, whose keyword is REFERENCES, and the table's FOREIGN KEY,
    // whose keyword is FOREIGN.
    const char* kind = n.kind == SyntaxKind::NotNull      ? "not null"
                       : n.kind == SyntaxKind::Null       ? "null"
                       : n.kind == SyntaxKind::PrimaryKey ? "key"
                       : n.kind == SyntaxKind::Unique     ? "unique"
                       : n.kind == SyntaxKind::References ? "references"
                       : n.kind == SyntaxKind::Check      ? "check"
                                                          : nullptr;
    if (!kind) return;
    // The op is not printed here because its meaning depends on the kind: for References it is the
    // referenced table, added below. An unnamed constraint shows "-" after the bracket.
    std::string line = std::string(kind) + " " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + "] " + Text(sql, n.constraintName);
    for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
    // The operands are the referencing columns and are empty for an inline REFERENCES, which gives
    // "- -> s.p | id / SET NULL": no name, table s.p, column id, rule SET NULL. Without a
    // referenced column list nothing stands between table and slash, as in "-> p / CASCADE".
    if (n.kind == SyntaxKind::References) {
        line += " -> " + Text(sql, n.op);
        for (SyntaxSpan o : n.referencedColumns) line += " | " + Text(sql, o);
        // op2 holds the rule without its ON DELETE, and prints as "-" when none is written.
        line += " / " + Text(sql, n.op2);
    }
    out.push_back(line);
}

TEST(SyntaxAlterColumns, ConstraintsShowTheirKindsNamesAndReferences)
{
    // A CONSTRAINT name belongs only to the constraint right after it: c_nn goes to NOT NULL and
    // "c_uq" to UNIQUE, while the REFERENCES that follows has none. Quoted names keep their
    // quotes, since the text is cut straight from the statement.
    const std::vector<Case> cases = {
        {"ALTER TABLE t ADD c NUMBER CONSTRAINT c_nn NOT NULL CONSTRAINT \"c_uq\" UNIQUE REFERENCES s.p (id) ON DELETE SET NULL",
         {"not null CONSTRAINT c_nn NOT NULL [NOT] c_nn", "unique CONSTRAINT \"c_uq\" UNIQUE [UNIQUE] \"c_uq\"",
          "references REFERENCES s.p (id) ON DELETE SET NULL [REFERENCES] - -> s.p | id / SET NULL"}},
        {"alter table t modify (a null, b constraint b_ck check (b > 0) not null)",
         {"null null [null] -", "check constraint b_ck check (b > 0) [check] b_ck | b > 0", "not null not null [not] -"}},
        {"ALTER TABLE t ADD (CONSTRAINT fk FOREIGN KEY (a, b) REFERENCES p ON DELETE CASCADE, UNIQUE (b, \"C\"))",
         {"references CONSTRAINT fk FOREIGN KEY (a, b) REFERENCES p ON DELETE CASCADE [FOREIGN] fk | a | b -> p / CASCADE",
          "unique UNIQUE (b, \"C\") [UNIQUE] - | b | \"C\""}},
        {"ALTER TABLE t ADD CONSTRAINT k PRIMARY KEY (a)", {"key CONSTRAINT k PRIMARY KEY (a) [PRIMARY] k | a"}},
        // CREATE TABLE's show the same way.
        {"CREATE TABLE t (a NUMBER NULL REFERENCES p (x))", {"null NULL [NULL] -", "references REFERENCES p (x) [REFERENCES] - -> p | x / -"}},
    };
    for (const Case& c : cases) {
        tidewell::SyntaxOptions options;
        options.columns = true;
        EXPECT_EQ(syntaxtest::DescribeParts(c.sql, options, Constraints), c.parts) << c.sql;
    }
}

// The actions that drop or rename: "kind text [keyword op] name | operands".
void Actions(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    // SET UNUSED counts as dropping columns, told apart from DROP by its keyword, SET.
    const char* kind = n.kind == SyntaxKind::DropColumns      ? "drop columns"
                       : n.kind == SyntaxKind::DropConstraint ? "drop constraint"
                       : n.kind == SyntaxKind::RenameColumn   ? "rename column"
                                                              : nullptr;
    if (!kind) return;
    // For a dropped constraint the op tells how it is identified: CONSTRAINT comes with a name,
    // PRIMARY KEY with nothing more, and UNIQUE with its columns as operands.
    std::string line = std::string(kind) + " " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "] " +
                       Text(sql, n.constraintName);
    for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
    out.push_back(line);
}

TEST(SyntaxAlterColumns, DropsAndRenamesShowWhatTheyName)
{
    // Trailing words such as CASCADE CONSTRAINTS or checkpoint 100 lie inside the span but are not
    // operands, so "drop (a, "B") checkpoint 100" still names just a and "B". A rename gives the
    // old name first, then the new one.
    const std::vector<Case> cases = {
        {"ALTER TABLE t DROP COLUMN c CASCADE CONSTRAINTS INVALIDATE",
         {"drop columns DROP COLUMN c CASCADE CONSTRAINTS INVALIDATE [DROP -] - | c"}},
        {"alter table t drop (a, \"B\") checkpoint 100", {"drop columns drop (a, \"B\") checkpoint 100 [drop -] - | a | \"B\""}},
        {"ALTER TABLE t SET UNUSED COLUMN c", {"drop columns SET UNUSED COLUMN c [SET -] - | c"}},
        {"ALTER TABLE t SET UNUSED (a, b)", {"drop columns SET UNUSED (a, b) [SET -] - | a | b"}},
        {"ALTER TABLE t DROP CONSTRAINT \"k\" CASCADE", {"drop constraint DROP CONSTRAINT \"k\" CASCADE [DROP CONSTRAINT] \"k\""}},
        {"ALTER TABLE t DROP PRIMARY KEY KEEP INDEX", {"drop constraint DROP PRIMARY KEY KEEP INDEX [DROP PRIMARY KEY] -"}},
        {"ALTER TABLE t DROP UNIQUE (a, b)", {"drop constraint DROP UNIQUE (a, b) [DROP UNIQUE] - | a | b"}},
        {"ALTER TABLE t RENAME COLUMN a TO \"b\"", {"rename column RENAME COLUMN a TO \"b\" [RENAME -] - | a | \"b\""}},
        // Actions that name nothing to drop or rename.
        {"ALTER TABLE t DROP UNUSED COLUMNS", {}},
        {"ALTER TABLE t RENAME CONSTRAINT a TO b", {}},
        {"ALTER TABLE t ADD c NUMBER", {}},
    };
    for (const Case& c : cases) {
        tidewell::SyntaxOptions options;
        options.columns = true;
        // Actions skips the definitions, so ADD c NUMBER yields nothing here although the columns
        // option is on and Describe would print its column and type.
        EXPECT_EQ(syntaxtest::DescribeParts(c.sql, options, Actions), c.parts) << c.sql;
    }
}

TEST(SyntaxAlterColumns, OnlyWhenAsked)
{
    // With the option on, this statement would give a column, a type and a key, so the empty list
    // comes from the option being off.
    EXPECT_TRUE(Parts("ALTER TABLE t ADD c NUMBER PRIMARY KEY", false).empty());
}

}  // namespace
