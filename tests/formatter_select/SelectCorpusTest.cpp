// Real-world Oracle scripts from the test data: queries the grammar takes keep every token and
// format to a fixed point; queries in forms it does not take come back as the not-valid answer
// with the text unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SelectMutation.h"
#include "SelectTestSupport.h"
#include "facade/Korvel.h"

namespace {

// The cases of a data file of this area.
std::vector<std::u16string> Cases(const char* file) { return ReadCases(TIDEWELL_SELECT_DATA, file); }

TEST(SelectCorpus, EveryQueryFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> queries = Cases("oracle_queries.sql");
    ASSERT_FALSE(queries.empty());
    for (const TIniSettings& settings : CheckedLayouts()) {
        for (const std::u16string& query : queries) {
            for (const std::u16string& input : {query, WithCrLfBreaks(query)}) {
                SCOPED_TRACE(Utf8(input));
                const std::u16string answer = FormatOracle(input, settings);
                if (answer == NotValid(input)) {
                    ADD_FAILURE() << "not valid: " << FormatErrors(input);
                    continue;
                }
                EXPECT_EQ(Words(answer), Words(input));
                EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
                EXPECT_EQ(Utf8(FormatOracle(answer, settings)), Utf8(answer));
            }
        }
    }
}

TEST(SelectCorpus, FormsOutsideTheGrammarAnswerNotValid)
{
    const std::vector<std::u16string> queries = Cases("oracle_outside.sql");
    ASSERT_FALSE(queries.empty());
    for (const std::u16string& input : queries) {
        SCOPED_TRACE(Utf8(input));
        EXPECT_EQ(FormatOracle(input), NotValid(input));
    }
}

}  // namespace
