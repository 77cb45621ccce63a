// Queries that declare PL/SQL subprograms in their WITH clause: the statement is kept whole
// through the ";" of the declarations, and the script around it is read as before.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"
#include "tidewell/SyntaxView.h"

TEST(PlsqlQueryFunctions, ScriptsFormatWholeAndReadOnAfterTheQuery)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_PLSQL_DATA, "query_functions.sql");
    ASSERT_FALSE(scripts.empty());
    const TIniSettings defaults[] = {{}};
    ExpectScriptsFormatWhole(scripts, defaults);
    for (const std::u16string& script : scripts) {
        const std::u16string answer = FormatOracle(script);
        EXPECT_NE(answer.find(u"SELECT 'next'\r\nFROM   dual;"), std::u16string::npos) << Utf8(answer);
    }
}

// The embedded engine reads queries through the syntax view and runs no PL/SQL in them: it is
// told that the grammar stops in the declaration's heading.
TEST(PlsqlQueryFunctions, SyntaxViewRefusesTheDeclarationClearly)
{
    const std::u16string text = u"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f FROM dual";
    std::optional<tidewell::SyntaxError> refusal;
    EXPECT_FALSE(tidewell::ParseOracleSyntax(text, {}, &refusal).has_value());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_GE(refusal->at.begin, 5);
    EXPECT_LT(refusal->at.begin, static_cast<int>(text.find(u';')));
    EXPECT_FALSE(refusal->textRanOut);
}
