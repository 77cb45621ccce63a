// Queries that declare PL/SQL subprograms in their WITH clause: the declarations are read by the
// PL/SQL grammar and laid out as subprograms are, after WITH and above the entries; the query is
// laid out as any query. The script around such a query is read as before.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "tidewell/SyntaxView.h"

namespace {

class PlsqlQueryFunctionsGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(PlsqlQueryFunctionsGolden, Formats)
{
    ExpectGolden(GetParam());
    EXPECT_EQ(Utf8(FormatOracle(GetParam().expected)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, PlsqlQueryFunctionsGolden,
    ::testing::Values(
        Golden{"FunctionBeforeAnEntry",
               u"with function f(x number) return number is begin return x * 2; end; q as (select a from t) select f(a) from q",
               {},
               Lines({u"WITH FUNCTION F(x NUMBER)", u"     RETURN NUMBER", u"     IS", u"     BEGIN", u"       RETURN x * 2;",
                      u"     END;", u"     q", u"     AS (SELECT a", u"         FROM   t)", u"SELECT F(a)", u"FROM   q"})},
        Golden{"ProcedureAndFunction",
               u"with procedure log_it(p varchar2) is begin null; end; function g return number is n number := 1; "
               u"begin log_it('g'); return n; end; select g() from dual",
               {},
               Lines({u"WITH PROCEDURE Log_it(p VARCHAR2)", u"     IS", u"     BEGIN", u"       NULL;", u"     END;",
                      u"     FUNCTION G", u"     RETURN NUMBER", u"     IS", u"       n NUMBER := 1;", u"     BEGIN",
                      u"       Log_it('g');", u"", u"       RETURN n;", u"     END;", u"SELECT G()", u"FROM   dual"})},
        Golden{"InsertQuery",
               u"insert /*+ with_plsql */ into t (a) with function f return number is begin return 1; end; select f from dual",
               {},
               Lines({u"INSERT /*+ with_plsql */ INTO t", u"                              (a)", u"WITH FUNCTION F",
                      u"     RETURN NUMBER", u"     IS", u"     BEGIN", u"       RETURN 1;", u"     END;", u"SELECT f",
                      u"FROM   dual"})},
        Golden{"ViewQuery",
               u"create or replace view v as with function f(s varchar2) return varchar2 is begin return upper(s); end; "
               u"select f(name) n from emp",
               {},
               Lines({u"CREATE OR REPLACE VIEW v", u"AS", u"  WITH FUNCTION F(s VARCHAR2)", u"       RETURN VARCHAR2",
                      u"       IS", u"       BEGIN", u"         RETURN Upper(s);", u"       END;", u"  SELECT F(name) n",
                      u"  FROM   emp"})},
        Golden{"SubqueryWithTheHint",
               u"select /*+ with_plsql */ x.a from (with function f return number is begin return 1; end; select f a from dual) x",
               {},
               Lines({u"SELECT /*+ with_plsql */ x.a", u"FROM   (WITH FUNCTION F", u"            RETURN NUMBER",
                      u"            IS", u"            BEGIN", u"              RETURN 1;", u"            END;",
                      u"        SELECT f a", u"        FROM   dual) x"})}),
    [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

}  // namespace

TEST(PlsqlQueryFunctions, ScriptsFormatWholeAndReadOnAfterTheQuery)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_PLSQL_DATA, "query_functions.sql");
    ASSERT_FALSE(scripts.empty());
    const TIniSettings defaults[] = {{}};
    ExpectScriptsFormatWhole(scripts, defaults);
    for (const std::u16string& script : scripts) {
        const std::u16string answer = FormatOracle(script);
        EXPECT_NE(answer.find(u"SELECT 'next'\r\nFROM   dual;"), std::u16string::npos) << Utf8(answer);
        // The declarations are laid out, not kept as typed.
        const bool laidOut = answer.find(u"WITH FUNCTION ") != std::u16string::npos ||
                             answer.find(u"WITH PROCEDURE ") != std::u16string::npos;
        EXPECT_TRUE(laidOut) << Utf8(answer);
    }
}

// Declarations the PL/SQL grammar refuses leave the query as typed; the script goes on.
TEST(PlsqlQueryFunctions, RefusedDeclarationsKeepTheQueryAsTyped)
{
    const std::u16string query = u"with function f return number is begin x := ; end; select f from dual;";
    EXPECT_EQ(Utf8(FormatOracle(query + u"\nselect 'next' from dual;")),
              Utf8(Lines({query.c_str(), u"SELECT 'next'", u"FROM   dual;"})));
}

// The embedded engine reads queries through the syntax view and runs no PL/SQL in them: the view
// refuses the query where its first declaration begins.
TEST(PlsqlQueryFunctions, SyntaxViewRefusesTheDeclarationClearly)
{
    for (const std::u16string text : {u"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f FROM dual",
                                      u"SELECT * FROM (WITH PROCEDURE p IS BEGIN NULL; END; SELECT 1 FROM dual)"}) {
        std::optional<tidewell::SyntaxError> refusal;
        EXPECT_FALSE(tidewell::ParseOracleSyntax(text, {}, &refusal).has_value());
        ASSERT_TRUE(refusal.has_value());
        const std::size_t declared = text.find(u"WITH ") + 5;
        EXPECT_EQ(refusal->at.begin, static_cast<int>(declared)) << Utf8(text);
        EXPECT_FALSE(refusal->textRanOut);
    }
}
