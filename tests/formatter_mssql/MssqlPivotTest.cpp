// T-SQL PIVOT and UNPIVOT: the operator node on its table, its texts and XML, its layout, and the
// columns its semantic pass marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"
#include "tree/DottedName.h"
#include "tree/PivotNodes.h"

namespace {

// Keywords keep their letter case while it lives; the defaults come back after.
struct KeywordsAsWritten {
    KeywordsAsWritten() { GlobalFmtOpt->Setcase_keywords(coNoChange); }
    ~KeywordsAsWritten() { GlobalFmtOpt->InitDefaultConfig(); }
};

TLz_MssqlPivotTable* PivotOf(const TMssqlParsed& p)
{
    return p.stmt && p.stmt->Tables().Count() > 0 ? p.stmt->Tables().Items(0)->pivottable() : nullptr;
}

TEST(MssqlPivot, TextsOfTheOperator)
{
    FormatMssql(u"select 1");  // registers the grammar
    KeywordsAsWritten asWritten;
    TKorvel korvel(DbVMssql);
    korvel.SetSqlTextFromString(u"select * from t Pivot (sum(amount) for month in ([1],[2])) x");
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_EQ(stmt->Parse(), 0);
    TLz_MssqlPivotTable* op = stmt->Tables().Count() > 0 ? stmt->Tables().Items(0)->pivottable() : nullptr;
    ASSERT_NE(op, nullptr);
    // Three lines: the word; "(" right before the aggregate; a blank, FOR, the IN list between
    // blank-separated parentheses, a blank and the clause's ")".
    const std::u16string pretty = op->_ndPivotclause->AsPrettyText();
    EXPECT_EQ(Narrow(pretty), Narrow(u"(" + op->_ndPivotclause->_ndFunc->AsPrettyText() + u"\r\n for month in ( [1],[2] ) )"));
    EXPECT_EQ(Narrow(op->AsPrettyText()), Narrow(op->_stPivot->AsPrettyText() + u"\r\n" + pretty + u" " + op->_ndAlias->AsPrettyText()));
    // The plain text puts the blank after "(" and none before FOR.
    EXPECT_EQ(Narrow(op->_ndPivotclause->AsText()), "( sum(amount)\r\nfor month in ( [1],[2] ) )");
    // The operator keeps its letter case in the XML.
    const std::u16string xml = op->AsXmlText();
    EXPECT_EQ(xml.rfind(u"<pivottable pivottype=\"Pivot\">\r\n<pivotclause>", 0), 0u) << Narrow(xml);
    EXPECT_EQ(xml.substr(xml.size() - 13), u"</pivottable>");
}

TEST(MssqlPivot, AggregatedAndPivotColumnsAreFieldsOfTheTable)
{
    struct Case {
        const char16_t* text;
        bool aggregatedLinked;  // the aggregated column is linked to the table's token
    };
    const Case cases[] = {
        {u"select * from sales pivot (sum(amt) for cat in ([a])) p", true},
        {u"select * from (select cat, amt from sales) s pivot (sum(amt) for cat in ([a])) p", true},
        // The query does not name the aggregated column: nothing to link, the event still fires.
        {u"select * from (select cat from sales) s pivot (sum(amt) for cat in ([a])) p", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        FormatMssql(u"select 1");  // registers the grammar
        TKorvel korvel(DbVMssql);
        std::vector<std::u16string> reported;
        korvel.OnFieldToken = [&](TLz_Node*, TSourceToken* t, TCustomSqlStatement*) { reported.push_back(t->SourceCode); };
        korvel.SetSqlTextFromString(c.text);
        ASSERT_EQ(korvel.Parse(), 0);
        TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
        TLz_MssqlPivotTable* op = stmt->Tables().Count() > 0 ? stmt->Tables().Items(0)->pivottable() : nullptr;
        ASSERT_NE(op, nullptr);
        TSourceToken* cat = op->_ndPivotclause->_stPivotColumn->GetLastToken();
        EXPECT_EQ(cat->DBObjType, ttObjField);
        EXPECT_NE(cat->ParentToken(), nullptr);
        EXPECT_GE(std::count(reported.begin(), reported.end(), u"amt"), 1);
        TSourceToken* amt = op->_ndPivotclause->_ndFunc->GetStartToken()->NextSolidToken(2, false);
        ASSERT_NE(amt, nullptr);
        EXPECT_EQ(amt->SourceCode, u"amt");
        EXPECT_EQ(amt->ParentToken() != nullptr, c.aggregatedLinked);
    }
}

TEST(MssqlPivot, UnpivotMarksNothing)
{
    TMssqlParsed p(u"select * from pvt unpivot (orders for employee in (emp1, emp2)) as u");
    ASSERT_EQ(p.result, 0);
    TLz_MssqlPivotTable* op = PivotOf(p);
    ASSERT_NE(op, nullptr);
    ASSERT_NE(op->_ndPivotclause->_stValueColumn, nullptr);
    EXPECT_NE(op->_ndPivotclause->_stPivotColumn->GetLastToken()->DBObjType, ttObjField);
    EXPECT_NE(op->_ndPivotclause->_stValueColumn->GetLastToken()->DBObjType, ttObjField);
}

TEST(MssqlPivot, Layout)
{
    CheckMssqlFormatCases({
        {u"select VendorID, Employee, Orders from pvt unpivot (Orders for Employee in (Emp1, Emp2)) as unpvt",
         CrLfLines({u"SELECT vendorid,", u"       employee,", u"       orders", u"FROM   pvt",
                    u"       UNPIVOT (orders", u"               FOR employee IN (emp1,", u"                                emp2)) AS unpvt"})},
        // A second operator works on the first one's result and starts a line of its own too.
        {u"select * from t with (nolock) pivot (max(v) for k in ([a])) p unpivot (w for z in ([a])) u",
         CrLfLines({u"SELECT *", u"FROM   t WITH (nolock)", u"       PIVOT (Max(v)", u"             FOR k IN ([a])) p",
                    u"       UNPIVOT (w", u"               FOR z IN ([a])) u"})},
    });
}

}  // namespace
