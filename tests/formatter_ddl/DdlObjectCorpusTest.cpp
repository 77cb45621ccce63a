// The second half of a schema-install script (sequences, indexes, views, synonyms, grants,
// comments, materialized views and a clean-up): every script formats whole, keeps every token
// and formats to itself a second time, and every statement on a schema object parses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DdlTestSupport.h"

namespace {

const TIniSettings kLayouts[] = {
    {},
    {{"KeywordAlign", "1"}, {"CapitalizationKeywords", "2"}, {"IndentationIndentLength", "3"}},
    {{"KeywordAlign", "2"}, {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}},
};

// A statement that does not parse is written as typed, which the token check alone would miss.
void ExpectEveryObjectStatementParses(const std::u16string& script)
{
    static const std::set<TSqlStatementType> kinds = {
        sstCreateView,         sstCreateIndex,          sstDropTable,           sstDropIndex,
        sstDropView,           sstTruncateTable,        sstOracleComment,       sstOracleCreateSequence,
        sstOracleCreateSynonym, sstOracleCreateMaterializedView, sstOracleCreateMaterializedViewLog};
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(script);
    korvel.GetRawSqlStatements();
    for (int i = 0; i < korvel.SqlStatements()->Count(); ++i) {
        TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(i);
        if (!s || !kinds.count(s->SqlStatementType))
            continue;
        EXPECT_EQ(s->Parse(), 0) << Utf8(s->RawTokenText());
        EXPECT_EQ(s->ErrorCount(), 0) << Utf8(s->ErrorMessages());
    }
}

TEST(DdlObjectCorpus, SchemaObjectsScriptFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_DDL_DATA, "oracle_schema_objects.sql");
    ASSERT_FALSE(scripts.empty());
    for (const std::u16string& script : scripts)
        ExpectEveryObjectStatementParses(script);
    ExpectScriptsFormatWhole(scripts, kLayouts);
}

}  // namespace
