// The schema statement printers (CREATE TABLE column alignment, CREATE INDEX, DROP TABLE, ALTER
// SESSION), the query keyword widths, and the printer contract: the indent text, a statement
// that does not parse, and the tree given back as the printer found it.
#include <gtest/gtest.h>

#include <string>

#include "PrinterWalker.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "printers/DdlObjectPrinters.h"
#include "printers/PrinterSupport.h"
#include "statements/CreateTableStatement.h"
#include "support/Utf8Decode.h"

namespace {

class SchemaPrinter : public ::testing::Test {
protected:
    TSavedOptions saved;
};

TEST_F(SchemaPrinter, StackedColumnsWithLeadingCommasAlignTheirTypes)
{
    GlobalFmtOpt->SetCreatetable_Fieldlist_Style(asStacked);
    GlobalFmtOpt->SetCreatetable_Fieldlist_Comma_option(lfBeforeComma);
    const TPrinterStatement p = PrinterStatement(DbVOracle, u"CREATE TABLE t (a NUMBER, longer_name DATE, bb CHAR(1));");
    ASSERT_EQ(p.parsed, 0);
    (void)p.Printed();
    auto* table = dynamic_cast<TCreateTableSqlStatement*>(p.statement);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Fields().Count(), 3);
    // The longest name, a later one counted one longer for its comma; the others one less.
    EXPECT_EQ(table->Fields().Items(0)->alignlen, 12);
    EXPECT_EQ(table->Fields().Items(1)->alignlen, 11);
    EXPECT_EQ(table->Fields().Items(2)->alignlen, 11);
}

TEST_F(SchemaPrinter, StatementTexts)
{
    const struct {
        const char* name;
        TDbVendor vendor;
        const char16_t* sql;
        const char* printed;
    } cases[] = {
        {"index columns one a line, six in", DbVOracle, u"CREATE INDEX i ON t (a, b DESC, c);",
         "CREATE INDEX i ON t (|      a,|      b DESC,|      c)"},
        {"two dropped tables", DbVMysql, u"DROP TABLE t1, t2;", "DROP TABLE t1, t2"},
        {"drop view", DbVOracle, u"DROP VIEW v;", "DROP VIEW v"},
        {"view query two in", DbVOracle, u"CREATE OR REPLACE VIEW v AS SELECT a FROM t;",
         "CREATE OR REPLACE VIEW v|AS|  SELECT a|  FROM   t"},
        {"alter session", DbVOracle, u"ALTER SESSION SET nls_date_format = 'YYYY-MM-DD';",
         "ALTER SESSION SET nls_date_format = 'YYYY-MM-DD'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPrinterStatement p = PrinterStatement(c.vendor, c.sql);
        ASSERT_NE(p.statement, nullptr);
        EXPECT_EQ(p.Printed(), c.printed);
        EXPECT_EQ(p.statement->PrettyPrinter()->LastOutcome(), TPrintOutcome::Printed);
    }
}

TEST_F(SchemaPrinter, QueryKeywordWidths)
{
    GlobalFmtOpt->SetSelect_keywords_alignOption(aloLeft);
    const struct {
        const char16_t* sql;
        const char* printed;
    } cases[] = {
        {u"SELECT a FROM t;", "SELECT a|FROM   t;"},
        // GROUP BY ALL widens the left-aligned column to twelve ...
        {u"SELECT a FROM t GROUP BY ALL a;", "SELECT       a|FROM         t|GROUP BY ALL a;"},
        // ... and an ORDER BY brings it back to eight, GROUP BY ALL then written unpadded.
        {u"SELECT a FROM t GROUP BY ALL a ORDER BY a;", "SELECT   a|FROM     t|GROUP BY ALL a|ORDER BY a;"},
    };
    for (const auto& c : cases) {
        const TPrinterStatement p = PrinterStatement(DbVMssql, c.sql);
        ASSERT_EQ(p.parsed, 0);
        EXPECT_EQ(p.Printed(), c.printed);
    }
}

TEST_F(SchemaPrinter, IndentTextUsesTabsOnlyWithATabWidth)
{
    GlobalFmtOpt->SetIndentLen(6);
    GlobalFmtOpt->SetUseTab(false);
    EXPECT_EQ(PPIndentText(), u"      ");
    GlobalFmtOpt->SetUseTab(true);
    GlobalFmtOpt->SetTabSize(4);
    EXPECT_EQ(PPIndentText(), u"\t  ");
    // No tab width: blanks, never a division by zero.
    GlobalFmtOpt->SetTabSize(0);
    EXPECT_EQ(PPIndentText(), u"      ");
}

TEST_F(SchemaPrinter, AStatementThatDoesNotParseIsReportedNotPrinted)
{
    const TPrinterStatement p = PrinterStatement(DbVOracle, u"CREATE INDEX ON;");
    ASSERT_NE(p.statement, nullptr);
    ASSERT_NE(p.parsed, 0);
    p.statement->CreatePP();
    ASSERT_NE(p.statement->PrettyPrinter(), nullptr);
    std::u16string out = u"unchanged";
    EXPECT_FALSE(p.statement->PrettyPrinter()->TryPrettyText(out));
    EXPECT_EQ(out, u"unchanged");
    EXPECT_EQ(p.statement->PrettyPrinter()->LastOutcome(), TPrintOutcome::NotParsed);
    EXPECT_EQ(p.statement->AsPrettyText(), u"");
    EXPECT_GT(p.statement->ErrorCount(), 0);
}

TEST_F(SchemaPrinter, AlterSessionGivesItsTextWhenItDoesNotParse)
{
    // ALTER SESSION has no grammar: its text stands, parsed or not.
    const TPrinterStatement p = PrinterStatement(DbVOracle, u"ALTER SESSION SET ;");
    ASSERT_NE(p.statement, nullptr);
    p.statement->CreatePP();
    ASSERT_NE(p.statement->PrettyPrinter(), nullptr);
    EXPECT_EQ(Utf8(p.statement->AsPrettyText()), "ALTER SESSION SET");
}

TEST_F(SchemaPrinter, ATokenKeeperGivesTheFieldsBack)
{
    const TPrinterStatement p = PrinterStatement(DbVOracle, u"SELECT a FROM t;");
    ASSERT_EQ(p.parsed, 0);
    TSourceToken* t = p.statement->SourceTokenList()->GetItem(0);
    ASSERT_NE(t, nullptr);
    const TTokenType type = t->TokenType;
    {
        TTokenFieldsKeeper keep;
        keep.Keep(t);
        keep.Keep(t);
        t->SetppStep(3);
        t->TokenType = ttIdentifier;
    }
    EXPECT_EQ(t->ppStep(), 1);
    EXPECT_EQ(t->TokenType, type);
}

}  // namespace
