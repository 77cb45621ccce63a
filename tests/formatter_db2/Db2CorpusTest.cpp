// DB2 scripts the way applications write them (schema, data loads, reports, a routine between
// "@" delimiters): every text formats, keeps every token and formats to itself a second time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Db2TestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "facade/LibraryEntry.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "statements/SimpleStatements.h"

namespace {

std::vector<std::u16string> ReadCorpus(const char* file)
{
    std::ifstream in(std::string(TIDEWELL_DB2_DATA) + "/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::u16string text = DecodeUtf8(ss.str());
    std::vector<std::u16string> cases;
    const std::u16string mark = u"@@@@\n";
    std::size_t at = text.find(mark);
    while (at != std::u16string::npos) {
        const std::size_t from = at + mark.size();
        at = text.find(mark, from);
        cases.push_back(text.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from));
    }
    return cases;
}

class Db2Corpus : public ::testing::TestWithParam<const char*> {};

TEST_P(Db2Corpus, FormatsKeepsTokensAndSettles)
{
    const std::vector<std::u16string> cases = ReadCorpus(GetParam());
    ASSERT_FALSE(cases.empty());
    for (const std::u16string& text : cases) {
        const std::u16string once = FormatDb2(text);
        ASSERT_NE(once.rfind(kNotValidSqlPrefix, 0), 0u) << Utf8(text);
        EXPECT_EQ(Db2Words(once), Db2Words(text)) << Utf8(once);
        EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Db2Corpus, ::testing::Values("db2_app.sql", "db2_routines.sql", "db2_schema.sql",
                                                                     "db2_changes.sql", "db2_look.sql", "db2_reports.sql",
                                                                     "db2_inventory.sql", "db2_sales.sql", "db2_accounts.sql",
                                                                     "db2_claims.sql"));

// The routines and the reports are read by the grammar, not kept as typed: every statement
// parses without an error.
TEST(Db2Corpus, EveryRoutineAndReportIsRead)
{
    for (const char* file : {"db2_routines.sql", "db2_reports.sql"})
        for (const std::u16string& text : ReadCorpus(file)) {
            TDb2Split split(text);
            split.k.Parse();
            for (int i = 0; i < split.Count(); ++i) {
                TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
                EXPECT_TRUE(s->IsParsed && s->ErrorCount() == 0) << file << ": " << Utf8(s->RawTokenText());
            }
        }
}

// What db2look writes is read by the grammar, not kept as typed: the definitions, the remarks and
// the authorization statements each parse without an error into a statement of their own kind.
TEST(Db2Corpus, DefinitionsRemarksAndGrantsOfDb2lookAreRead)
{
    int read = 0;
    for (const std::u16string& text : ReadCorpus("db2_look.sql")) {
        TDb2Split split(text);
        split.k.Parse();
        for (int i = 0; i < split.Count(); ++i) {
            TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
            std::vector<std::u16string> solid;
            for (const std::u16string& w : Db2Words(s->RawTokenText()))
                if (w.rfind(u"--", 0) != 0 && w.rfind(u"/*", 0) != 0)
                    solid.push_back(w);
            if (solid.size() < 2)
                continue;
            const std::u16string words = solid[0] + u" " + solid[1];
            for (const char16_t* first : {u"CREATE", u"ALTER", u"COMMENT", u"GRANT", u"REVOKE"})
                if (words.rfind(first, 0) == 0) {
                    EXPECT_TRUE(!dynamic_cast<TUnknownSqlStatement*>(s) && s->IsParsed && s->ErrorCount() == 0)
                        << Utf8(s->RawTokenText());
                    ++read;
                }
        }
    }
    EXPECT_GT(read, 0);
}

}  // namespace
