// The WITH list in printer text: the T-SQL list printer (each entry's name after WITH, AS, its
// query on the next line two in; later entries under the first one's name) in front of every
// statement that may carry one, and the list's queries written by their own printers in every
// dialect (never as the plain text with its fixed "Select"/"From" words); each T-SQL entry as a
// statement of its own with its printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrinterWalker.h"
#include "dialects/mssql/MssqlWithas.h"
#include "dialects/mssql/MssqlWithasPrinter.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtClauses.h"
#include "statements/SelectStatement.h"
#include "support/Utf8Decode.h"

namespace {

struct WithCase {
    const char* name;
    const char16_t* sql;
    const char* printed;  // lines joined by "|"
};

void ExpectPrinted(TDbVendor vendor, const WithCase& c)
{
    SCOPED_TRACE(c.name);
    const TPrinterStatement p = PrinterStatement(vendor, c.sql);
    ASSERT_NE(p.statement, nullptr);
    ASSERT_EQ(p.parsed, 0);
    ASSERT_NE(p.statement->PrettyPrinter(), nullptr);
    ASSERT_NE(p.statement->cte, nullptr);
    EXPECT_EQ(p.Printed(), c.printed);
    EXPECT_EQ(p.statement->PrettyPrinter()->LastOutcome(), TPrintOutcome::Printed);
}

TEST(WithListPrinter, MssqlStatementsWithAWithList)
{
    TSavedOptions saved;
    const WithCase cases[] = {
        {"one entry", u"WITH c AS (SELECT a FROM t) SELECT a FROM c", "WITH c AS|  (SELECT a|   FROM   t)|SELECT a|FROM   c"},
        {"several entries, the later ones under the first name",
         u"WITH c1 AS (SELECT a FROM t), c2 AS (SELECT a FROM c1) SELECT a FROM c2",
         "WITH c1 AS|  (SELECT a|   FROM   t),|     c2 AS|  (SELECT a|   FROM   c1)|SELECT a|FROM   c2"},
        {"column lists", u"WITH c (x, y) AS (SELECT a, b FROM t) SELECT x, y FROM c",
         "WITH c(x,y) AS|  (SELECT a,|          b|   FROM   t)|SELECT x,|       y|FROM   c"},
        {"recursive, UNION ALL",
         u"WITH r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 10) SELECT n FROM r",
         "WITH r(n) AS|  (SELECT 1|   UNION ALL|   SELECT n + 1|   FROM   r|   WHERE  n < 10)|SELECT n|FROM   r"},
        {"after the semicolon of the statement before", u";WITH c AS (SELECT a FROM t) SELECT a FROM c",
         ";WITH c AS|  (SELECT a|   FROM   t)|SELECT a|FROM   c"},
        {"INSERT", u"WITH c AS (SELECT a FROM t) INSERT INTO u (a) SELECT a FROM c",
         "WITH c AS|  (SELECT a|   FROM   t)|INSERT INTO u|           (a)|SELECT a|FROM   c"},
        {"UPDATE", u"WITH c AS (SELECT a FROM t) UPDATE u SET a = 1 WHERE a IN (SELECT a FROM c)",
         "WITH c AS|  (SELECT a|   FROM   t)|UPDATE u|SET    a = 1|WHERE  a IN (SELECT a|             FROM   c)"},
        {"DELETE", u"WITH c AS (SELECT a FROM t) DELETE FROM u WHERE a IN (SELECT a FROM c)",
         "WITH c AS|  (SELECT a|   FROM   t)|DELETE FROM u|WHERE       a IN (SELECT a|                  FROM   c)"},
        {"MERGE", u"WITH c AS (SELECT a FROM t) MERGE u USING c ON u.a = c.a WHEN MATCHED THEN DELETE;",
         "WITH c AS|  (SELECT a|   FROM   t)|MERGE u|USING c|ON u.a = c.a|WHEN MATCHED THEN|DELETE;"},
    };
    for (const WithCase& c : cases)
        ExpectPrinted(DbVMssql, c);
}

TEST(WithListPrinter, TheListHasItsPrinterOnlyInTsql)
{
    TSavedOptions saved;
    const TPrinterStatement mssql = PrinterStatement(DbVMssql, u"WITH c AS (SELECT a FROM t) SELECT a FROM c");
    const TPrinterStatement oracle = PrinterStatement(DbVOracle, u"WITH c AS (SELECT a FROM t) SELECT a FROM c");
    ASSERT_TRUE(mssql.statement && mssql.statement->cte && oracle.statement && oracle.statement->cte);
    EXPECT_NE(dynamic_cast<TMssqlWithListPP*>(mssql.statement->cte->PrettyPrinter()), nullptr);
    EXPECT_EQ(oracle.statement->cte->PrettyPrinter(), nullptr);
}

// The entries' queries are their printers' text in the other dialects too.
TEST(WithListPrinter, QueriesOfTheListAreFormatted)
{
    TSavedOptions saved;
    ExpectPrinted(DbVOracle, {"Oracle", u"WITH c AS (SELECT a FROM t) SELECT a FROM c",
                             "WITH c|     AS (SELECT a|         FROM   t)|SELECT a|FROM   c"});
    ExpectPrinted(DbVMysql, {"MySQL", u"WITH c AS (SELECT a FROM t) SELECT a FROM c",
                            "WITH c|     AS (SELECT a|         FROM   t)|SELECT a|FROM   c"});
}

TEST(WithListPrinter, AWrongOwnerIsNamed)
{
    TSavedOptions saved;
    const TPrinterStatement p = PrinterStatement(DbVMssql, u"WITH c AS (SELECT a FROM t) SELECT a FROM c");
    ASSERT_TRUE(p.statement && p.statement->cte && p.statement->cte->PrettyPrinter());
    TCustomPP* printer = p.statement->cte->PrettyPrinter();
    p.statement->InsertComponent(printer);
    EXPECT_EQ(Utf8(printer->AsPrettyText()), "Owner class should be TMssqlWithList, error classtype:TSelectSqlStatement");
    EXPECT_EQ(printer->LastOutcome(), TPrintOutcome::WrongOwner);
    p.statement->cte->InsertComponent(printer);
}

// Each entry of a T-SQL list is a statement of its own (WITH, its name, AS and its query), written
// by its printer as the list writes its first entry.
TEST(WithListPrinter, EachEntryIsAStatementWithItsPrinter)
{
    TSavedOptions saved;
    const TPrinterStatement p =
        PrinterStatement(DbVMssql, u"WITH c1 AS (SELECT a FROM t), c2 (x) AS (SELECT a FROM c1) SELECT x FROM c2");
    ASSERT_TRUE(p.statement && p.statement->cte);
    auto* list = dynamic_cast<TMssqlWithList*>(p.statement->cte);
    ASSERT_NE(list, nullptr);
    const std::vector<TMssqlWithas*>& entries = list->Entries();
    ASSERT_EQ(entries.size(), 2u);
    const char* printed[] = {"WITH c1 AS|  (SELECT a|   FROM   t)", "WITH c2(x) AS|  (SELECT a|   FROM   c1)"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TMssqlWithas* entry = entries[i];
        auto* root = dynamic_cast<_TMssqlWithas*>(entry->Root());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Nodetype(), T_MssqlWithas);
        EXPECT_EQ(entry->SqlStatementType, sstMssqlWithas);
        ASSERT_EQ(root->RawTokenCount(), 2);
        EXPECT_EQ(Utf8(std::u16string(root->RawToken(0)->SourceCode)), "WITH");
        EXPECT_EQ(Utf8(std::u16string(root->RawToken(1)->SourceCode)), "AS");
        ASSERT_NE(entry->expr, nullptr);
        EXPECT_EQ(entry->expr, root->_expr);
        EXPECT_EQ(Utf8(entry->expr->AsText()), i == 0 ? "c1" : "c2(x)");
        EXPECT_EQ(entry->selectstmt, list->ctes()[i]->ndSelect_with_parens);
        entry->CreatePP();
        ASSERT_NE(dynamic_cast<TMssqlWithasPP*>(entry->PrettyPrinter()), nullptr);
        std::string text = Utf8(entry->PrettyPrinter()->AsPrettyText());
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n"))
            text.replace(at, 2, "|");
        EXPECT_EQ(text, printed[i]);
        EXPECT_EQ(entry->PrettyPrinter()->LastOutcome(), TPrintOutcome::Printed);
    }
    // The entries are made once.
    EXPECT_EQ(&list->Entries(), &entries);
    EXPECT_EQ(list->Entries()[0], entries[0]);
    // The entry printer takes only an entry.
    TCustomPP* printer = entries[0]->PrettyPrinter();
    p.statement->InsertComponent(printer);
    EXPECT_EQ(Utf8(printer->AsPrettyText()), "Owner class should be TMssqlWithas, error classtype:TSelectSqlStatement");
    entries[0]->InsertComponent(printer);
}

}  // namespace

