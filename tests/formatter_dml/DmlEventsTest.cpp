// A host that listens for the tables of a statement hears of each table once, whatever role it
// has: the target of an INSERT, UPDATE, DELETE or MERGE as much as a table read in a query.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StmtTables.h"

namespace {

struct TableEventCase {
    const char* name;
    const char16_t* text;
    std::vector<std::string> targets;  // tables the host must hear of exactly once
};

void PrintTo(const TableEventCase& c, std::ostream* os) { *os << c.name; }

class DmlTableEvents : public ::testing::TestWithParam<TableEventCase> {};

TEST_P(DmlTableEvents, HostHearsOfEachTableOnce)
{
    const TableEventCase& c = GetParam();
    TKorvel korvel(DbVOracle);
    std::vector<std::string> heard;
    korvel.OnStatementTable = [&](TLz_Node*, TCustomSqlStatement*, TLzTable* t) { heard.push_back(Utf8(t->TableName())); };
    korvel.SetSqlTextFromString(c.text);
    ASSERT_EQ(korvel.Parse(), 0);
    for (const std::string& target : c.targets)
        EXPECT_EQ(std::count(heard.begin(), heard.end(), target), 1) << target;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end()) << "a table heard of twice";
}

const TableEventCase kCases[] = {
    {"InsertWithColumns", u"insert into t1 (a, b) values (1, 2)", {"t1"}},
    {"InsertValues", u"insert into t1 values (1, 'x')", {"t1"}},
    {"InsertFromQuery", u"insert into t1 (a) select b from t2 where c = 1", {"t1"}},
    {"InsertIntoSeveral", u"insert all into t1 (a) values (x) into t2 (b) values (y) select x, y from t3",
     {"t1", "t2"}},
    {"Update", u"update t1 set a = 1 where b = 2", {"t1"}},
    {"Delete", u"delete from t1 where a = 1", {"t1"}},
    {"Merge", u"merge into t1 using t2 on (t1.a = t2.a) when matched then update set b = 1", {"t1"}},
    {"Query", u"select a from t1, t2 where t1.b = t2.b", {"t1", "t2"}},
};

INSTANTIATE_TEST_SUITE_P(Statements, DmlTableEvents, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TableEventCase>& info) { return std::string(info.param.name); });

}  // namespace
