// The data-change printers: the keyword column of DELETE, UPDATE and INSERT (its width, the
// alignment each statement's option gives its keywords, the AND/OR indent under WHERE), the
// MySQL multi-table DELETE, a MERGE written in the order of its arms, MERGE sources of every
// dialect laid out by the printer, arithmetic in SET and FOR UPDATE OF.
#include <gtest/gtest.h>

#include <string>

#include "PrinterWalker.h"
#include "core/FmtOpt.h"
#include "model/CustomSqlStatement.h"

namespace {

class DataChangePrinter : public ::testing::Test {
protected:
    TSavedOptions saved;
};

struct KeywordCase {
    const char* name;
    TDbVendor vendor;
    const char16_t* sql;
    bool andOrUnderWhere;
    TAlignOption statementAlign;  // the statement's own keyword option
    TAlignOption selectAlign;
    const char* printed;  // lines joined by "|"
};

TEST_F(DataChangePrinter, KeywordColumn)
{
    const KeywordCase cases[] = {
        // DELETE FROM and WHERE share an 11-character column; the AND line starts at the margin.
        {"delete, AND under WHERE", DbVOracle, u"DELETE FROM t WHERE a = 1 AND b = 2;", true, aloLeft, aloLeft,
         "DELETE FROM t|WHERE       a = 1|AND b = 2;"},
        // Right-aligned query keywords put the AND line four columns before the column's end.
        {"delete, AND under a right-aligned WHERE", DbVOracle, u"DELETE FROM t WHERE a = 1 AND b = 2;", true, aloRight,
         aloRight, "DELETE FROM t|      WHERE a = 1|        AND b = 2;"},
        {"delete without FROM", DbVOracle, u"DELETE t WHERE a = 1;", false, aloRight, aloLeft, "DELETE t| WHERE a = 1;"},
        // UPDATE, SET and WHERE follow the UPDATE option, ORDER BY and LIMIT the query option.
        {"update, two alignments", DbVMysql, u"UPDATE t SET a = 1 WHERE b = 2 ORDER BY c LIMIT 5;", false, aloLeft,
         aloRight, "UPDATE t|SET    a = 1|WHERE  b = 2|ORDER BY c| LIMIT 5;"},
        // A multi-table DELETE keeps the six-character column and writes FROM on its own line.
        {"MySQL multi-table delete", DbVMysql, u"DELETE t1 FROM t1, t2 WHERE t1.id = t2.id;", false, aloLeft, aloLeft,
         "DELETE t1|FROM   t1, t2|WHERE  t1.id = t2.id;"},
        {"MySQL delete with USING", DbVMysql, u"DELETE FROM t1 USING t1, t2 WHERE t1.id = t2.id;", false, aloLeft,
         aloLeft, "DELETE FROM t1|USING       t1, t2|WHERE       t1.id = t2.id;"},
    };
    for (const KeywordCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalFmtOpt->SetAndOrUnderWhere(c.andOrUnderWhere);
        GlobalFmtOpt->SetDelete_keywords_alignOption(c.statementAlign);
        GlobalFmtOpt->SetUpdate_keywords_alignOption(c.statementAlign);
        GlobalFmtOpt->SetSelect_keywords_alignOption(c.selectAlign);
        const TPrinterStatement p = PrinterStatement(c.vendor, c.sql);
        ASSERT_EQ(p.parsed, 0);
        EXPECT_EQ(p.Printed(), c.printed);
    }
}

TEST_F(DataChangePrinter, InsertColumnsStartTheirOwnLineElevenIn)
{
    GlobalFmtOpt->SetInsert_keywords_alignOption(aloLeft);
    GlobalFmtOpt->SetInsert_Columnlist_Style(asWrapped);
    const TPrinterStatement into = PrinterStatement(DbVOracle, u"INSERT INTO t (a, b) VALUES (1, 2);");
    ASSERT_EQ(into.parsed, 0);
    EXPECT_EQ(into.Printed(), "INSERT INTO t|           (a,b)|VALUES     (1,2);");
    // Without INTO the column is six characters wide; VALUES fills it, with no blank after it.
    const TPrinterStatement bare = PrinterStatement(DbVMssql, u"INSERT t (a) VALUES (1);");
    ASSERT_EQ(bare.parsed, 0);
    EXPECT_EQ(bare.Printed(), "INSERT t|      (a)|VALUES(1);");
    // Stacked columns break after each comma.
    GlobalFmtOpt->SetInsert_Columnlist_Style(asStacked);
    GlobalFmtOpt->SetLinefeedsComma_option(lfAfterComma);
    const TPrinterStatement stacked = PrinterStatement(DbVOracle, u"INSERT INTO t (a, b) SELECT 1, 2 FROM dual;");
    ASSERT_EQ(stacked.parsed, 0);
    EXPECT_EQ(stacked.Printed().substr(0, 44), "INSERT INTO t|           (a,|            b)|");
}

TEST_F(DataChangePrinter, MergeKeepsTheOrderOfItsArms)
{
    const TPrinterStatement p = PrinterStatement(
        DbVOracle, u"MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v) "
                   u"WHEN MATCHED THEN UPDATE SET t.v = s.v;");
    ASSERT_EQ(p.parsed, 0);
    const std::string text = p.Printed();
    const std::size_t notMatched = text.find("WHEN NOT MATCHED THEN");
    const std::size_t matched = text.find("|WHEN MATCHED THEN");
    ASSERT_NE(notMatched, std::string::npos) << text;
    ASSERT_NE(matched, std::string::npos) << text;
    EXPECT_LT(notMatched, matched) << text;
    // VALUES stands under INSERT.
    const std::size_t insert = text.find("INSERT");
    const std::size_t values = text.find("VALUES");
    ASSERT_NE(values, std::string::npos) << text;
    EXPECT_EQ(insert - (text.rfind('|', insert) + 1), values - (text.rfind('|', values) + 1)) << text;
}

struct PrintCase {
    const char* name;
    TDbVendor vendor;
    const char16_t* sql;
    const char* printed;  // lines joined by "|"
};

void ExpectPrinted(const PrintCase& c)
{
    SCOPED_TRACE(c.name);
    const TPrinterStatement p = PrinterStatement(c.vendor, c.sql);
    ASSERT_EQ(p.parsed, 0);
    EXPECT_EQ(p.Printed(), c.printed);
}

// Each source form of MERGE is written by the printer's own layout (USING, ON and every WHEN
// clause on lines of their own, a DB2 arm's change under its WHEN), never as the statement's
// tokens in a row.
TEST_F(DataChangePrinter, MergeSourcesAreLaidOut)
{
    const PrintCase cases[] = {
        {"T-SQL VALUES row set", DbVMssql,
         u"MERGE INTO t USING (VALUES (1,2)) AS s(a,b) ON t.a = s.a WHEN MATCHED THEN UPDATE SET b = s.b;",
         "MERGE INTO t|USING (VALUES (1,2)) AS s(a,b)|ON t.a = s.a|WHEN MATCHED THEN|UPDATE SET b = s.b;"},
        {"DB2 table", DbVDB2, u"MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET b = u.b;",
         "MERGE INTO t|USING u|ON t.a = u.a|WHEN MATCHED THEN|  UPDATE SET b = u.b;"},
        {"DB2 query, both arms, ELSE IGNORE", DbVDB2,
         u"MERGE INTO t USING (SELECT a, b FROM u) AS s ON t.a = s.a WHEN MATCHED THEN UPDATE SET b = s.b "
         u"WHEN NOT MATCHED THEN INSERT (a, b) VALUES (s.a, s.b) ELSE IGNORE;",
         "MERGE INTO t|USING (SELECT a,|              b|       FROM   u) AS s|ON t.a = s.a|WHEN MATCHED THEN|"
         "  UPDATE SET b = s.b|WHEN NOT MATCHED THEN|  INSERT ( a,b )|  VALUES ( s.a,s.b )|ELSE IGNORE;"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(c);
}

// A short arithmetic expression stays on its line; one that does not fit breaks where the
// option says, as the layout engine breaks it.
TEST_F(DataChangePrinter, ArithmeticBreaksOnlyWhenItDoesNotFit)
{
    const PrintCase cases[] = {
        {"update", DbVOracle, u"UPDATE t SET a = x - 1", "UPDATE t|SET    a = x - 1"},
        {"T-SQL SET", DbVMssql, u"SET @a = @x - 1", "SET @a = @x - 1"},
        {"too long for its line", DbVOracle, u"UPDATE t SET a = some_long_column_name_here - another_long_column_name * 3",
         "UPDATE t|SET    a = some_long_column_name_here|             - another_long_column_name * 3"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(c);
    GlobalFmtOpt->SetMatheMaticalOption(lfAfterAndOr);
    ExpectPrinted(cases[0]);
}

// The arm order of MERGE and leading commas in a stacked CREATE TABLE column list, each as a
// whole text.
TEST_F(DataChangePrinter, MergeAndTableLayouts)
{
    GlobalFmtOpt->SetCreatetable_Fieldlist_Style(asStacked);
    GlobalFmtOpt->SetCreatetable_Fieldlist_Comma_option(lfBeforeComma);
    const PrintCase cases[] = {
        // WHEN NOT MATCHED first, as written; VALUES under INSERT.
        {"MERGE, the arm written first first", DbVOracle,
         u"MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v) "
         u"WHEN MATCHED THEN UPDATE SET t.v = s.v;",
         "MERGE INTO t|USING s|ON (t.id = s.id)|WHEN NOT MATCHED THEN INSERT (id,v)|                      VALUES (s.id,s.v)|"
         "WHEN MATCHED THEN UPDATE SET t.v = s.v;"},
        // The longest name sets the column (a later one counted one longer for its comma).
        {"CREATE TABLE, commas before the columns", DbVOracle,
         u"CREATE TABLE t (a NUMBER, longer_name DATE, bb CHAR(1));",
         "CREATE TABLE t (|  a            NUMBER|  ,longer_name DATE|  ,bb          CHAR(1) )"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(c);
}

// What a MySQL dump puts after a statement's semicolon (a versioned comment and an empty
// statement) stays after it, in its place.
TEST_F(DataChangePrinter, TextAfterTheSemicolonIsKept)
{
    ExpectPrinted({"MySQL dump", DbVMysql, u"INSERT INTO t VALUES (1);\n/*!40000 ALTER TABLE t ENABLE KEYS */;\nUNLOCK TABLES;",
                   "INSERT INTO t|VALUES     (1);|/*!40000 ALTER TABLE t ENABLE KEYS */;"});
}

// FOR UPDATE OF keeps its column list in every dialect.
TEST_F(DataChangePrinter, ForUpdateOfKeepsItsColumns)
{
    const PrintCase cases[] = {
        {"Oracle", DbVOracle, u"SELECT a FROM t FOR UPDATE OF a, b NOWAIT", "SELECT a|FROM   t|FOR UPDATE OF a,b NOWAIT"},
        {"DB2, one column", DbVDB2, u"SELECT a FROM t FOR UPDATE OF a", "SELECT a|FROM   t|FOR UPDATE OF a"},
        {"DB2, two columns and an isolation", DbVDB2, u"SELECT a FROM t FOR UPDATE OF a, b WITH RS",
         "SELECT a|FROM   t|FOR UPDATE OF a,b|WITH RS"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(c);
}

}  // namespace
