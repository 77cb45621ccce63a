// The facade's events are handed to every statement it adds: a host sees each table and field
// token of a query in source order, the bind variables the parse meets, every token the parser
// reads, and the end of the parse; the statement keeps its bind and host variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"

namespace {

TEST(FacadeEvents, HostSeesTablesFieldsAndBindVariables)
{
    TKorvel korvel(DbVOracle);
    std::vector<std::string> tables, fields, binds;
    int parserTokens = 0;
    bool afterParse = false;
    korvel.OnTableToken = [&](TLz_Node*, TSourceToken* t, TCustomSqlStatement*) { tables.push_back(Utf8(t->SourceCode)); };
    korvel.OnFieldToken = [&](TLz_Node*, TSourceToken* t, TCustomSqlStatement*) { fields.push_back(Utf8(t->SourceCode)); };
    korvel.OnBindVar = [&](TLzCustomParser*, const std::u16string& name, std::u16string&) { binds.push_back(Utf8(name)); };
    korvel.OnParserToken = [&](TLzCustomParser*, TSourceToken*&, TDbVendor) { ++parserTokens; };
    korvel.AfterParseSql = [&](TCustomKorvel*) { afterParse = true; };
    korvel.SetSqlTextFromString(u"select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno and e.id = :x");
    EXPECT_EQ(korvel.Parse(), 0);
    // Tables and their aliases where they are declared (FROM is read first), then the
    // qualifiers that name them.
    EXPECT_EQ(tables, (std::vector<std::string>{"emp", "e", "dept", "d", "e", "d", "e", "d", "e"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"ename", "dname", "deptno", "deptno", "id"}));
    EXPECT_EQ(binds, (std::vector<std::string>{"x"}));
    EXPECT_GT(parserTokens, 10);
    EXPECT_TRUE(afterParse);
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(stmt, nullptr);
    EXPECT_EQ(stmt->Params().size(), 1u);
    EXPECT_TRUE(stmt->SqlVars().empty());
}

}  // namespace
