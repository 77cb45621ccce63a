// The entries of a WITH in the public syntax view, when asked for: each
// entry's name and listed columns, with its query inside it, wherever the
// WITH stands.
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

// "entry text [name] | columns", its query as "query text".
std::string Line(const std::u16string& sql, const SyntaxNode& n)
{
    if (n.kind == SyntaxKind::Query || n.kind == SyntaxKind::SetOperation) return "query " + Text(sql, n.span);
    if (n.kind != SyntaxKind::WithEntry) return {};
    std::string s = "entry " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + "]";
    for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
    return s;
}

std::vector<std::string> Parts(const std::string& text, bool entries = true)
{
    tidewell::SyntaxOptions options;
    options.withEntries = entries;
    return syntaxtest::IndentedParts(text, options, Line);
}

TEST(SyntaxWithEntries, EachEntryHoldsItsNameColumnsAndQuery)
{
    struct Case {
        const char* sql;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"WITH w AS (SELECT a FROM t) SELECT a FROM w",
         {"query WITH w AS (SELECT a FROM t) SELECT a FROM w", "  entry w AS (SELECT a FROM t) [w]", "    query (SELECT a FROM t)"}},
        {"with \"W\" (x, \"Y\") as (select 1, 2 from dual), v as (select x from \"W\") select * from v",
         {"query with \"W\" (x, \"Y\") as (select 1, 2 from dual), v as (select x from \"W\") select * from v",
          "  entry \"W\" (x, \"Y\") as (select 1, 2 from dual) [\"W\"] | x | \"Y\"", "    query (select 1, 2 from dual)",
          "  entry v as (select x from \"W\") [v]", "    query (select x from \"W\")"}},
        // a WITH inside a condition's query
        {"SELECT 1 FROM t WHERE a IN (WITH w AS (SELECT b FROM u) SELECT b FROM w)",
         {"query SELECT 1 FROM t WHERE a IN (WITH w AS (SELECT b FROM u) SELECT b FROM w)",
          "  query (WITH w AS (SELECT b FROM u) SELECT b FROM w)", "    entry w AS (SELECT b FROM u) [w]",
          "      query (SELECT b FROM u)"}},
        // a recursive entry: its SEARCH and CYCLE clauses end its text
        {"WITH r (n, p) AS (SELECT 1, 0 FROM dual UNION ALL SELECT n + 1, n FROM r WHERE n < 3) "
         "SEARCH DEPTH FIRST BY n SET o CYCLE n SET c TO 'Y' DEFAULT 'N' SELECT n FROM r",
         {"query WITH r (n, p) AS (SELECT 1, 0 FROM dual UNION ALL SELECT n + 1, n FROM r WHERE n < 3) "
          "SEARCH DEPTH FIRST BY n SET o CYCLE n SET c TO 'Y' DEFAULT 'N' SELECT n FROM r",
          "  entry r (n, p) AS (SELECT 1, 0 FROM dual UNION ALL SELECT n + 1, n FROM r WHERE n < 3) "
          "SEARCH DEPTH FIRST BY n SET o CYCLE n SET c TO 'Y' DEFAULT 'N' [r] | n | p",
          "    query (SELECT 1, 0 FROM dual UNION ALL SELECT n + 1, n FROM r WHERE n < 3)", "      query SELECT 1, 0 FROM dual",
          "      query SELECT n + 1, n FROM r WHERE n < 3"}},
        {"WITH r (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 3 FETCH FIRST 2 ROWS ONLY) "
         "CYCLE n SET c TO 1 DEFAULT 0, s AS (SELECT n FROM r) SELECT n FROM s",
         {"query WITH r (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 3 FETCH FIRST 2 ROWS ONLY) "
          "CYCLE n SET c TO 1 DEFAULT 0, s AS (SELECT n FROM r) SELECT n FROM s",
          "  entry r (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 3 FETCH FIRST 2 ROWS ONLY) "
          "CYCLE n SET c TO 1 DEFAULT 0 [r] | n",
          "    query (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 3 FETCH FIRST 2 ROWS ONLY)",
          "      query SELECT 1 FROM dual", "      query SELECT n + 1 FROM r WHERE n < 3", "  entry s AS (SELECT n FROM r) [s]",
          "    query (SELECT n FROM r)"}},
        // a WITH in front of a set operation: the entries stand in the set operation
        {"WITH w AS (SELECT a FROM t) SELECT a FROM w UNION SELECT b FROM u",
         {"query WITH w AS (SELECT a FROM t) SELECT a FROM w UNION SELECT b FROM u", "  entry w AS (SELECT a FROM t) [w]",
          "    query (SELECT a FROM t)", "  query SELECT a FROM w", "  query SELECT b FROM u"}},
        // a WITH in a row source, and in the query of an INSERT
        {"SELECT * FROM (WITH w AS (SELECT a FROM t) SELECT a FROM w) q",
         {"query SELECT * FROM (WITH w AS (SELECT a FROM t) SELECT a FROM w) q",
          "  query (WITH w AS (SELECT a FROM t) SELECT a FROM w)", "    entry w AS (SELECT a FROM t) [w]",
          "      query (SELECT a FROM t)"}},
        {"INSERT INTO t (a) WITH w AS (SELECT 1 a FROM dual) SELECT a FROM w",
         {"query WITH w AS (SELECT 1 a FROM dual) SELECT a FROM w", "  entry w AS (SELECT 1 a FROM dual) [w]",
          "    query (SELECT 1 a FROM dual)"}},
        // PL/SQL functions in front of the entries are not read: no view, no entry out of place
        {"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; w AS (SELECT f() a FROM dual) SELECT a FROM w", {"(no view)"}},
        // no WITH, no entry
        {"SELECT a FROM t", {"query SELECT a FROM t"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parts(c.sql), c.parts) << c.sql;
}

TEST(SyntaxWithEntries, EntriesAreShownOnlyWhenAskedFor)
{
    EXPECT_EQ(Parts("WITH w AS (SELECT a FROM t) SELECT a FROM w", false),
              (std::vector<std::string>{"query WITH w AS (SELECT a FROM t) SELECT a FROM w", "  query (SELECT a FROM t)"}));
}

}  // namespace
