// Oracle PIVOT and UNPIVOT after a table or a query: their layout, the shared pivot nodes the
// grammar builds, their texts, and the columns their semantic pass marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "model/StmtTables.h"
#include "tree/DottedName.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"

namespace {

// Keywords keep their letter case while it lives; the defaults come back after.
struct KeywordsAsWritten {
    KeywordsAsWritten() { GlobalFmtOpt->Setcase_keywords(coNoChange); }
    ~KeywordsAsWritten() { GlobalFmtOpt->InitDefaultConfig(); }
};

class OraclePivotGolden : public ::testing::TestWithParam<Golden> {};

// The operator starts a line under the table, FOR stands under the clause's parenthesis and the
// IN list continues under its first item; the answer formats to itself and keeps every token.
TEST_P(OraclePivotGolden, FormatsStablyWithItsTokens)
{
    const Golden& g = GetParam();
    const std::u16string answer = FormatOracle(g.input, g.settings);
    EXPECT_EQ(Utf8(answer), Utf8(g.expected));
    EXPECT_EQ(Words(answer), Words(g.input));
    EXPECT_EQ(Utf8(FormatOracle(answer, g.settings)), Utf8(answer));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OraclePivotGolden,
    ::testing::Values(
        Golden{"pivot_named_table", u"select * from emp pivot (sum(sal) for job in ('CLERK' as c, 'MANAGER' as m))", {},
               Lines({u"SELECT *", u"FROM   emp", u"       PIVOT (Sum(sal)", u"             FOR job IN ('CLERK' AS c,",
                      u"                         'MANAGER' AS m))"})},
        Golden{"pivot_xml_any", u"select * from (select job, sal from emp) pivot xml (sum(sal) for job in (any))", {},
               Lines({u"SELECT *", u"FROM   (SELECT job,", u"               sal", u"        FROM   emp)",
                      u"       PIVOT XML (Sum(sal)", u"                 FOR job IN (ANY))"})},
        Golden{"unpivot_include_nulls",
               u"select * from sales unpivot include nulls (v for k in (a as 'A', b as 'B'))", {},
               Lines({u"SELECT *", u"FROM   sales", u"       UNPIVOT INCLUDE NULLS (v", u"                             FOR k IN (a AS 'A',",
                      u"                                       b AS 'B'))"})},
        Golden{"multi_column_with_aliases",
               u"select * from emp e pivot (sum(sal) s, count(*) as n for (a, b) in ((1, 2) as x)) p where p.x_s > 0", {},
               Lines({u"SELECT *", u"FROM   emp e", u"       PIVOT (Sum(sal) s, Count(*) AS n",
                      u"             FOR (a, b) IN ((1, 2) AS x)) p", u"WHERE  p.x_s > 0"})},
        Golden{"pivot_then_join",
               u"select * from (select deptno, sal from emp) e pivot (max(sal) for deptno in (-10 d)) p join d on d.x = p.d",
               {},
               Lines({u"SELECT *", u"FROM   (SELECT deptno,", u"               sal", u"        FROM   emp) e",
                      u"       PIVOT (Max(sal)", u"             FOR deptno IN (-10 d)) p", u"       JOIN d",
                      u"         ON d.x = p.d"})},
        // Where no parenthesis follows, PIVOT and UNPIVOT are names.
        Golden{"words_as_names", u"select pivot from pivot unpivot where unpivot.pivot = pivot(1)", {},
               Lines({u"SELECT pivot", u"FROM   pivot unpivot", u"WHERE  unpivot.pivot = Pivot(1)"})}),
    GoldenName);

TEST(OraclePivotModel, TableHoldsTheOperatorAndItsColumnsAreFields)
{
    TKorvel korvel(DbVOracle);
    std::vector<std::string> fields;
    korvel.OnFieldToken = [&](TLz_Node*, TSourceToken* t, TCustomSqlStatement*) { fields.push_back(Utf8(t->SourceCode)); };
    korvel.SetSqlTextFromString(u"select * from emp pivot (sum(sal) for job in ('CLERK' as c)) p");
    ASSERT_EQ(korvel.Parse(), 0);
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_EQ(stmt->Tables().Count(), 1);
    TLzTable* t = stmt->Tables().Items(0);
    ASSERT_NE(t->pivottable(), nullptr);
    EXPECT_EQ(t->pivottable(), t->orignode->AsTableRef()->ndPivotTable());
    TLz_MssqlPivotClause* clause = t->pivottable()->_ndPivotclause;
    ASSERT_NE(clause, nullptr);
    ASSERT_NE(clause->_stPivotColumn, nullptr);
    EXPECT_EQ(clause->_stPivotColumn->GetLastToken()->DBObjType, ttObjField);
    EXPECT_EQ(clause->_stPivotColumn->GetLastToken()->ParentToken(), t->TableToken());
    // The aggregated column and the pivot column each reach the host (once from the table's own
    // event, once from the operator's).
    EXPECT_GE(std::count(fields.begin(), fields.end(), "sal"), 2);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "job"), 2);
}

TEST(OraclePivotModel, UnpivotMarksNothing)
{
    ParsedSelect p(u"select * from sales unpivot ((a, b) for k in ((x, y) as ('A', 'B')))");
    ASSERT_EQ(p.result, 0);
    TLz_MssqlPivotTable* op = p.stmt->Tables().Items(0)->pivottable();
    ASSERT_NE(op, nullptr);
    ASSERT_NE(op->_ndPivotclause, nullptr);
    EXPECT_EQ(op->_ndPivotclause->_ndFunc, nullptr);
    ASSERT_NE(op->_ndPivotclause->_ndValueColumns, nullptr);
    ASSERT_NE(op->_ndPivotclause->_stPivotColumn, nullptr);
    EXPECT_NE(op->_ndPivotclause->_stPivotColumn->GetLastToken()->DBObjType, ttObjField);
}

TEST(OraclePivotNodes, TextsAndXml)
{
    KeywordsAsWritten asWritten;
    ParsedSelect p(u"select * from t Pivot Xml (sum(a) for b in (any)) x");
    ASSERT_EQ(p.result, 0);
    TLz_MssqlPivotTable* op = p.stmt->Tables().Items(0)->pivottable();
    ASSERT_NE(op, nullptr);
    ASSERT_NE(op->_stXml, nullptr);
    EXPECT_EQ(op->_stXml->SourceCode, u"Xml");
    const std::u16string pretty = op->AsPrettyText();
    EXPECT_EQ(pretty.find(u"\r\n"), pretty.find(u"(") - 2) << Utf8(pretty);
    EXPECT_NE(pretty.find(u"\r\n for b in ( any ) ) x"), std::u16string::npos) << Utf8(pretty);
    const std::u16string xml = op->AsXmlText();
    EXPECT_EQ(xml.rfind(u"<pivottable pivottype=\"Pivot\">", 0), 0u) << Utf8(xml);
    EXPECT_NE(xml.find(u"<sourcetokenlist>"), std::u16string::npos);
    // The table's text carries the operator after the table's own.
    EXPECT_NE(p.stmt->Tables().Items(0)->AsText().find(u"t Pivot"), std::u16string::npos);
}

}  // namespace
