// MySQL scripts the way applications write them (schema with engines and charsets, data loads,
// views, reports, routines and triggers): every text formats, keeps every token and formats to
// itself a second time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "facade/LibraryEntry.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "support/FormatterCases.h"

namespace {

class MySQLCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(MySQLCorpus, FormatsKeepsTokensAndSettles)
{
    const std::vector<std::u16string> cases = ReadMarkedCases(std::string(TIDEWELL_MYSQL_DATA) + "/" + GetParam());
    ASSERT_FALSE(cases.empty());
    for (const std::u16string& text : cases) {
        const std::u16string once = FormatMySQL(text);
        ASSERT_NE(once.rfind(kNotValidSqlPrefix, 0), 0u) << Utf8(text);
        EXPECT_EQ(MySQLWords(once), MySQLWords(text)) << Utf8(once);
        EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
    }
}

// The same under a layout far from the defaults: keywords right-aligned in lower case, tabs,
// lists broken item by item.
TEST_P(MySQLCorpus, FormatsKeepsTokensAndSettlesUnderAFarOffLayout)
{
    const TMySQLSettings farOff = {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"},
                                   {"SelectFromClauseInNewLine", "1"}, {"SelectAndOrUnderWhere", "1"},
                                   {"InsertParenthesisInSeparateLine", "1"}, {"InsertValueListStyle", "1"},
                                   {"UpdateColumnListStyle", "1"}, {"CapitalizationKeywords", "1"},
                                   {"IndentationUseTab", "1"}, {"Createtable_Fieldlist_Style", "wrapped"}};
    for (const std::u16string& text : ReadMarkedCases(std::string(TIDEWELL_MYSQL_DATA) + "/" + GetParam())) {
        const std::u16string once = FormatMySQL(text, farOff);
        ASSERT_NE(once.rfind(kNotValidSqlPrefix, 0), 0u) << Utf8(text);
        EXPECT_EQ(MySQLWords(once), MySQLWords(text)) << Utf8(once);
        EXPECT_EQ(Utf8(FormatMySQL(once, farOff)), Utf8(once));
    }
}

// No statement of a script is kept as typed because the grammar could not read it: those the
// library does not read at all (GRANT, LOCK TABLES ...) record no error either.
TEST_P(MySQLCorpus, EveryStatementIsRead)
{
    for (const std::u16string& text : ReadMarkedCases(std::string(TIDEWELL_MYSQL_DATA) + "/" + GetParam())) {
        TMySQLSplit split(text);
        for (int i = 0; i < split.Count(); ++i) {
            TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
            EXPECT_EQ(s->ParseStatement(nullptr, false), 0) << Utf8(split.Text(i));
            EXPECT_EQ(s->ErrorCount(), 0) << Utf8(split.Text(i)) << Utf8(s->ErrorMessages());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, MySQLCorpus, ::testing::Values("mysql_app.sql", "mysql_inventory.sql", "mysql_routines.sql", "mysql_dump.sql",
                                                                  "mysql_dump_routines.sql", "mysql_migration.sql",
                                                                  "mysql_shop_ops.sql", "mysql_archive_jobs.sql",
                                                                  "mysql_partition_maintenance.sql",
                                                                  "mysql_fleet_reports.sql", "mysql_dump_ops.sql",
                                                                  "mysql_store_app.sql", "mysql_loyalty_events.sql"));

}  // namespace
