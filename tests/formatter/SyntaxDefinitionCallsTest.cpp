// The parts within a definition's expressions in the public syntax view: the
// calls of CREATE TABLE's virtual columns, DEFAULTs and CHECKs, the query
// blocks of CREATE TABLE ... AS and CREATE VIEW taken apart as any query's,
// and the type of each CAST with its numbers and length unit.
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

// A line per Query, Call and DataType, indented under the one it stands in: a
// query by its FROM list, a call by its name and arguments, a type by its
// text, first word and unit, then its numbers.
std::string Line(const std::u16string& sql, const SyntaxNode& n)
{
    std::string line;
    switch (n.kind) {
    case SyntaxKind::Query:
        for (const SyntaxNode& c : n.children)
            if (c.kind == SyntaxKind::From) line = "query from " + Text(sql, c.span);
        break;
    case SyntaxKind::Call:
        line = "call " + Text(sql, n.keyword);
        for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
        break;
    case SyntaxKind::DataType:
        line = "type " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]";
        for (SyntaxSpan o : n.operands) line += " | " + Text(sql, o);
        break;
    default: break;
    }
    return line;
}

std::vector<std::string> Parts(const std::string& text, bool calls)
{
    tidewell::SyntaxOptions options;
    options.expressions = options.values = options.columns = true;
    options.calls = calls;
    return syntaxtest::IndentedParts(text, options, Line);
}

struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxDefinitionCalls, CallsAndCastTypesWhereverTheyStand)
{
    const std::vector<Case> cases = {
        {"SELECT CAST(a AS VARCHAR2(5 CHAR)), CAST(b AS NUMBER(8, -2)) FROM t",
         {"query from t", "  call CAST | a | VARCHAR2(5 CHAR)", "    type VARCHAR2(5 CHAR) [VARCHAR2 CHAR] | 5",
          "  call CAST | b | NUMBER(8, -2)", "    type NUMBER(8, -2) [NUMBER -] | 8 | -2"}},
        // A view's query and CREATE TABLE's AS query are taken apart as any query's.
        {"CREATE OR REPLACE VIEW v AS SELECT CAST(a AS CHAR(2 BYTE)) c FROM t WHERE UPPER(b) = 'X'",
         {"query from t", "  call CAST | a | CHAR(2 BYTE)", "    type CHAR(2 BYTE) [CHAR BYTE] | 2", "  call UPPER | b"}},
        {"CREATE TABLE t2 AS SELECT CAST(a AS VARCHAR2(3 CHAR)) c FROM t, (SELECT SUBSTR(b, 1) s FROM u) q",
         {"query from t, (SELECT SUBSTR(b, 1) s FROM u) q", "  call CAST | a | VARCHAR2(3 CHAR)",
          "    type VARCHAR2(3 CHAR) [VARCHAR2 CHAR] | 3", "  query from u", "    call SUBSTR | b | 1"}},
        // A virtual column, a DEFAULT and CHECKs: their calls inside the column or the table.
        {"CREATE TABLE t (a VARCHAR2(5), v VARCHAR2(5 CHAR) GENERATED ALWAYS AS (CAST(a AS VARCHAR2(5 CHAR))) VIRTUAL, "
         "d VARCHAR2(9) DEFAULT LOWER(USER) CHECK (LENGTH(d) > 1), CONSTRAINT c CHECK (CAST(a AS CHAR(1 BYTE)) <> 'x'))",
         {"type VARCHAR2(5) [VARCHAR2 -] | 5", "type VARCHAR2(5 CHAR) [VARCHAR2 CHAR] | 5",
          "call CAST | a | VARCHAR2(5 CHAR)", "  type VARCHAR2(5 CHAR) [VARCHAR2 CHAR] | 5", "type VARCHAR2(9) [VARCHAR2 -] | 9",
          "call LOWER | USER", "call LENGTH | d", "call CAST | a | CHAR(1 BYTE)", "  type CHAR(1 BYTE) [CHAR BYTE] | 1"}},
        // The columns ALTER TABLE's ADD defines.
        {"ALTER TABLE t ADD (v AS (CAST(a AS VARCHAR2(4 BYTE))), n NUMBER DEFAULT ABS(-1))",
         {"call CAST | a | VARCHAR2(4 BYTE)", "  type VARCHAR2(4 BYTE) [VARCHAR2 BYTE] | 4", "type NUMBER [NUMBER -]", "call ABS | -1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, true), c.parts) << c.sql;
}

// Without the calls asked for, a definition shows its queries and its columns' types only.
TEST(SyntaxDefinitionCalls, NoCallsUnlessAsked)
{
    EXPECT_EQ(Parts("CREATE TABLE t (v AS (CAST(a AS VARCHAR2(5 CHAR))), w CHAR(1 BYTE)) ", false),
              (std::vector<std::string>{"type CHAR(1 BYTE) [CHAR BYTE] | 1"}));
    EXPECT_EQ(Parts("CREATE VIEW v AS SELECT CAST(a AS VARCHAR2(5 CHAR)) c FROM t", false),
              (std::vector<std::string>{"query from t"}));
}

}  // namespace
