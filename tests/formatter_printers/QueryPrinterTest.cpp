// The query printers: a WHERE condition joined by AND or OR under AndOrUnderWhere, the select
// list below an Oracle hint, and a join nested in two pairs of parentheses.
#include <gtest/gtest.h>

#include <string>

#include "PrinterWalker.h"
#include "core/FmtOpt.h"
#include "model/CustomSqlStatement.h"

namespace {

class QueryPrinter : public ::testing::Test {
protected:
    TSavedOptions saved;
};

TEST_F(QueryPrinter, AndOrUnderWhereStartsTheLinesUnderTheKeyword)
{
    GlobalFmtOpt->SetAndOrUnderWhere(true);
    const struct {
        const char* name;
        TAlignOption align;
        const char16_t* sql;
        const char* printed;
    } cases[] = {
        // Left-aligned: AND and OR at the margin, under the W of WHERE.
        {"left, AND", aloLeft, u"SELECT a FROM t WHERE a = 1 AND b = 2", "SELECT a|FROM   t|WHERE  a = 1|AND b = 2"},
        {"left, OR", aloLeft, u"SELECT a FROM t WHERE a = 1 OR b = 2", "SELECT a|FROM   t|WHERE  a = 1| OR b = 2"},
        // Right-aligned: the operator ends where the keyword ends.
        {"right, AND", aloRight, u"SELECT a FROM t WHERE a = 1 AND b = 2", "SELECT a|  FROM t| WHERE a = 1|   AND b = 2"},
        // A condition of one comparison is not moved.
        {"left, one comparison", aloLeft, u"SELECT a FROM t WHERE a = 1", "SELECT a|FROM   t|WHERE  a = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalFmtOpt->SetSelect_keywords_alignOption(c.align);
        const TPrinterStatement p = PrinterStatement(DbVOracle, c.sql);
        ASSERT_EQ(p.parsed, 0);
        EXPECT_EQ(p.Printed(), c.printed);
    }
}

TEST_F(QueryPrinter, TheSelectListBelowAnOracleHintStandsSevenIn)
{
    // The hint is a comment of SELECT's token; the blank after the keyword column stays before
    // the line break.
    const TPrinterStatement p = PrinterStatement(DbVOracle, u"SELECT /*+ first_rows */ a, b FROM t");
    ASSERT_EQ(p.parsed, 0);
    EXPECT_EQ(p.Printed(), "SELECT /*+ first_rows */ |       a,|       b|FROM   t");
}

TEST_F(QueryPrinter, AJoinInTwoPairsOfParenthesesIsIndentedByTwo)
{
    // Its two opening parentheses, its body with every further line two in, its two closing ones.
    const TPrinterStatement p = PrinterStatement(DbVMssql, u"SELECT 1 FROM ((a JOIN b ON a.k = b.k AND a.l = b.l))");
    ASSERT_EQ(p.parsed, 0);
    EXPECT_EQ(p.Printed(), "SELECT 1|FROM   ((a|         JOIN b|           ON a.k = b.k|              AND a.l = b.l))");
}

}  // namespace
