// CREATE TABLE and ALTER TABLE written the way schema scripts write them: every script of the
// test data formats whole, keeps every token and formats to itself a second time, under the
// defaults and under layouts far from them. Also the statement models and description texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DdlTestSupport.h"
#include "core/SourceToken.h"
#include "engine/StmtFields.h"
#include "engine/StmtTables.h"
#include "tree/DummyNode.h"
#include "tree/OraclePhysicalClauses.h"
#include "tree/TypeName.h"

namespace {

const TIniSettings kSettings[] = {
    {},
    {{"KeywordAlign", "1"}, {"CapitalizationKeywords", "1"}, {"SelectWhereClauseInNewline", "1"}},
    {{"KeywordAlign", "2"}, {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}},
};

void ExpectFormatsWhole(const std::u16string& input, const TIniSettings& settings)
{
    const std::u16string answer = FormatOracle(input, settings);
    if (answer == NotValid(input)) {
        ADD_FAILURE() << "not valid: " << FormatErrors(input);
        return;
    }
    EXPECT_EQ(Words(answer), Words(input));
    EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
    EXPECT_EQ(Utf8(TrimTrailingLineBreaks(FormatOracle(answer, settings))), Utf8(TrimTrailingLineBreaks(answer)));
}

// Every CREATE TABLE and ALTER TABLE of a script parses: a statement that does not is written as
// typed, which the token check alone would not notice.
void ExpectEveryTableStatementParses(const std::u16string& script)
{
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(script);
    korvel.GetRawSqlStatements();
    int tables = 0;
    for (int i = 0; i < korvel.SqlStatements()->Count(); ++i) {
        TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(i);
        if (!s || (s->SqlStatementType != sstCreateTable && s->SqlStatementType != sstAlterTable))
            continue;
        ++tables;
        EXPECT_EQ(s->Parse(), 0) << Utf8(s->AsText());
        EXPECT_EQ(s->ErrorCount(), 0) << Utf8(s->ErrorMessages());
        EXPECT_TRUE(dynamic_cast<TCreateTableSqlStatement*>(s) || dynamic_cast<TAlterTableStatement*>(s));
    }
    EXPECT_GT(tables, 0);
}

TEST(DdlCorpus, SchemaScriptFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DDL_DATA, "oracle_schema.sql");
    ASSERT_FALSE(scripts.empty());
    for (const std::u16string& script : scripts)
        ExpectEveryTableStatementParses(script);
    for (const TIniSettings& settings : kSettings)
        for (const std::u16string& script : scripts)
            for (const std::u16string& input : {script, WithCrLfBreaks(script)}) {
                SCOPED_TRACE(Utf8(input));
                ExpectFormatsWhole(input, settings);
            }
}

}  // namespace
