// Deployment scripts with anonymous blocks, written here as such scripts are written.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"

namespace {

const TIniSettings kSettings[] = {
    {},
    {{"IndentationBlockIndentSize", "4"}, {"WhitespaceSpaceAroundOperator", "0"}},
};

}  // namespace

TEST(PlsqlCorpus, EveryDeploymentScriptFormatsItsBlocks)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_PLSQL_DATA, "deploy_blocks.sql");
    ASSERT_GE(scripts.size(), 10u);
    ExpectScriptsFormatWhole(scripts, kSettings);
    for (const std::u16string& script : scripts) {
        // The blocks are written in lower case: a block that was laid out has its keywords in
        // capitals, one kept as typed has not.
        const std::u16string answer = FormatOracle(script);
        EXPECT_NE(answer.find(u"BEGIN\r\n"), std::u16string::npos) << Utf8(answer);
        EXPECT_EQ(answer.find(u"\r\nbegin"), std::u16string::npos) << Utf8(answer);
    }
}

// The DML scripts hold a block between their statements: with the PL/SQL grammar in place the
// scripts still format whole.
TEST(PlsqlCorpus, DmlScriptsStillFormatWhole)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DML_DATA, "oracle_dml.sql");
    ASSERT_FALSE(scripts.empty());
    const TIniSettings defaults[] = {{}};
    ExpectScriptsFormatWhole(scripts, defaults);
}
