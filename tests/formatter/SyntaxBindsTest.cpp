// The bind variables and pseudo-columns read as values in the public syntax
// view, wherever they stand: a query's clauses, a row change's values and
// its own condition, a call's arguments and its OVER.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

using syntaxtest::Text;

// Each Bind as "?text" (its keyword the bind, no parts within it), each
// Column as its text with its Names after "=".
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::Bind) {
        out.push_back("?" + Text(sql, n.span));
        EXPECT_EQ(Text(sql, n.keyword), Text(sql, n.span));
        EXPECT_TRUE(n.children.empty());
    }
    if (n.kind == SyntaxKind::Column) {
        std::string s = Text(sql, n.span) + " =";
        for (const SyntaxNode& c : n.children)
            if (c.kind == SyntaxKind::Name) s += " " + Text(sql, c.span);
        out.push_back(s);
    }
}

std::vector<std::string> Values(const std::string& text)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    return syntaxtest::DescribeParts(text, options, Describe);
}

// Each bind where it stands, and the names beside it; a bind before a dot
// is part of its name.
TEST(SyntaxBinds, EachBindIsAPartOfItsOwnWhereverItStands)
{
    struct Case {
        const char* sql;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"SELECT a, :x, :1 FROM t WHERE b = :y ORDER BY :z", {"a = a", "?:x", "?:1", "b = b", "?:y", "?:z"}},
        {"SELECT SUM(a) OVER (PARTITION BY :p ORDER BY SYSDATE) FROM t", {"a = a", "?:p", "SYSDATE = SYSDATE"}},
        {"INSERT INTO t (a, b) VALUES (:1, USER)", {"?:1", "USER = USER"}},
        // a row change's own WHERE, which the row change's node does not walk
        {"UPDATE t SET a = :v, b = SYSDATE WHERE c = NVL(:w, ROWNUM)", {"?:v", "SYSDATE = SYSDATE", "c = c", "?:w", "ROWNUM = ROWNUM"}},
        {"DELETE FROM t WHERE a = :a AND ROWNUM < 3", {"a = a", "?:a", "ROWNUM = ROWNUM"}},
        {"SELECT a FROM t WHERE b = :new.c", {"a = a", "b = b", ":new.c ="}},
        // a count of OFFSET or FETCH that is a bind, after a query block or a set operation
        {"SELECT a FROM t OFFSET :o ROWS FETCH FIRST :n ROWS ONLY", {"a = a", "?:o", "?:n"}},
        {"SELECT a FROM t UNION SELECT b FROM u FETCH NEXT :n PERCENT ROWS WITH TIES", {"a = a", "b = b", "?:n"}},
        {"SELECT LEVEL, CONNECT_BY_ISLEAF, ROWID FROM t CONNECT BY PRIOR a = b",
         {"LEVEL = LEVEL", "CONNECT_BY_ISLEAF = CONNECT_BY_ISLEAF", "ROWID = ROWID", "a = a", "b = b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Values(c.sql), c.parts) << c.sql;
}

// Without the expressions' parts asked for, no bind shows.
TEST(SyntaxBinds, BindsShowWithTheExpressionsParts)
{
    tidewell::SyntaxOptions calls;
    calls.calls = true;
    EXPECT_EQ(syntaxtest::DescribeParts("UPDATE t SET a = :v WHERE c = NVL(:w, 1)", calls, Describe), std::vector<std::string>{});
}

}  // namespace
