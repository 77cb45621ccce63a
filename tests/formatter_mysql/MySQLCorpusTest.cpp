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

INSTANTIATE_TEST_SUITE_P(Scripts, MySQLCorpus, ::testing::Values("mysql_app.sql", "mysql_routines.sql", "mysql_dump.sql",
                                                                  "mysql_dump_routines.sql", "mysql_migration.sql",
                                                                  "mysql_shop_ops.sql"));

}  // namespace
