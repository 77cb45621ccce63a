// Which table a column named inside CREATE TABLE and ALTER TABLE belongs to.

#include <gtest/gtest.h>

#include <string>

#include "DdlTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/StmtTables.h"

namespace {

struct ColumnTableCase {
    const char16_t* sql;
    bool hostAnswersTrue;
};

class DdlColumnTableTest : public ::testing::TestWithParam<ColumnTableCase> {};

TSourceToken* LastTokenNamed(TCustomSqlStatement* s, const std::u16string& text)
{
    TSourceToken* found = nullptr;
    for (int i = 0; i < s->SourceTokenList()->Count(); ++i)
        if (s->SourceTokenList()->GetItem(i)->SourceCode == text)
            found = s->SourceTokenList()->GetItem(i);
    return found;
}

// A column named in the statement belongs to the new or altered table (the last part of its name),
// whether or not a host confirms it.
TEST_P(DdlColumnTableTest, ColumnBelongsToTheStatementsTable)
{
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(GetParam().sql);
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(s, nullptr);
    if (GetParam().hostAnswersTrue)
        s->Events().OnMetaDatabaseTableColumn = [](TCustomSqlStatement*, const std::u16string&, const std::u16string&,
                                                   const std::u16string&) { return true; };
    ASSERT_EQ(s->Parse(), 0);
    ASSERT_NE(s->Table, nullptr);
    ASSERT_NE(s->Table->TableAttr, nullptr);
    TSourceToken* tableName = s->Table->TableAttr->GetLastToken();
    EXPECT_EQ(tableName->SourceCode, u"t");
    TSourceToken* column = LastTokenNamed(s, u"zz");
    ASSERT_NE(column, nullptr);
    TSourceToken* found = nullptr;
    EXPECT_TRUE(s->FindFieldTable(column, elUnknown, false, found));
    EXPECT_EQ(found, tableName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DdlColumnTableTest,
    ::testing::Values(ColumnTableCase{u"create table s.t (a number, check (zz > 0))", false},
                      ColumnTableCase{u"create table s.t (a number, check (zz > 0))", true},
                      ColumnTableCase{u"alter table s.t add constraint c check (zz > 0)", false},
                      ColumnTableCase{u"alter table s.t add constraint c check (zz > 0)", true}));

}  // namespace

namespace {

// Options after a CREATE INDEX body that the grammar does not read are passed over: the body
// parses, and the text formats whole, keeping every token, to itself a second time.
class DdlCreateTailTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(DdlCreateTailTest, IndexBodyParsesPastUnknownOptions)
{
    ParsedStatement p(GetParam());
    ASSERT_NE(p.stmt, nullptr);
    EXPECT_EQ(p.result, 0) << Utf8(p.stmt->ErrorMessages());
    ExpectFormatsWhole(GetParam(), {});
}

INSTANTIATE_TEST_SUITE_P(Cases, DdlCreateTailTest,
                         ::testing::Values(u"create index i on t (a) frobnicate level 3",
                                           u"create index i on t (a, b) zz (x) yy;",
                                           u"create unique index i on t (a) zz"));

// A CREATE TABLE tail is read whole or the statement is refused.
TEST(DdlCreateTail, TableTailIsReadOrRefused)
{
    for (const char16_t* text : {u"create table t (a number) frobnicate level 3",
                                 u"create table t (a number, b date) zz (x) yy;",
                                 u"create table t (a number check (a > (1))) zz"}) {
        SCOPED_TRACE(Utf8(text));
        ParsedStatement p(text);
        ASSERT_NE(p.stmt, nullptr);
        EXPECT_NE(p.result, 0);
        EXPECT_EQ(Utf8(FormatOracle(text)), Utf8(NotValid(text)));
    }
}

}  // namespace
