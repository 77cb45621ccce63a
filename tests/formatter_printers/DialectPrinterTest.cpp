// The T-SQL and DB2 printers: the worked layouts of a T-SQL procedure and a DB2 procedure, the
// parameter and variable lists under their options, blocks and branches, the statements kept
// as their words, EXEC of a string of SQL, and the owner test.
#include <gtest/gtest.h>

#include <string>

#include "PrinterWalker.h"
#include "core/FmtOpt.h"
#include "model/CustomSqlStatement.h"
#include "dialects/db2/Db2Printers.h"
#include "dialects/mssql/MssqlRoutinePrinters.h"
#include "dialects/mssql/MssqlStatementPrinters.h"
#include "support/Utf8Decode.h"

namespace {

class DialectPrinter : public ::testing::Test {
protected:
    TSavedOptions saved;
};

struct PrintCase {
    const char* name;
    const char16_t* sql;
    const char* printed;  // lines joined by "|"
};

void ExpectPrinted(TDbVendor vendor, const PrintCase& c)
{
    SCOPED_TRACE(c.name);
    const TPrinterStatement p = PrinterStatement(vendor, c.sql);
    ASSERT_NE(p.statement, nullptr);
    ASSERT_EQ(p.parsed, 0);
    ASSERT_NE(p.statement->PrettyPrinter(), nullptr);
    EXPECT_EQ(p.Printed(), c.printed);
    EXPECT_EQ(p.statement->PrettyPrinter()->LastOutcome(), TPrintOutcome::Printed);
}

TEST_F(DialectPrinter, MssqlProcedureWorkedExample)
{
    // The parameters under the name at the column of the blank after PROCEDURE, the names padded
    // to one width; AS alone; the body two in with an empty line (two blanks) between statements,
    // its last line ended.
    ExpectPrinted(DbVMssql, {"procedure", u"CREATE PROCEDURE p @a INT, @bb INT AS PRINT @a PRINT @bb",
                             "CREATE PROCEDURE P|                @a  INT,|                @bb INT|AS|  PRINT @a|  |  PRINT @bb|"});
}

TEST_F(DialectPrinter, MssqlParameterListsFollowTheirOptions)
{
    const char16_t* sql = u"CREATE PROCEDURE p (@a INT, @bbbb INT) AS RETURN";
    struct {
        const char* name;
        TAlignStyle style;
        TLinefeedsCommaOption comma;
        TAlignOption align;
        const char* printed;
    } cases[] = {
        {"comma after", asStacked, lfAfterComma, aloLeft,
         "CREATE PROCEDURE P(|                @a    INT,|                @bbbb INT)|AS|  RETURN|"},
        // The width counts the comma in front of a later name: six, the second padded to five.
        {"comma before", asStacked, lfBeforeComma, aloLeft,
         "CREATE PROCEDURE P(|                @a     INT|                ,@bbbb INT)|AS|  RETURN|"},
        {"right aligned", asStacked, lfAfterComma, aloRight,
         "CREATE PROCEDURE P(|                   @a INT,|                @bbbb INT)|AS|  RETURN|"},
        {"no alignment pads on the left too", asStacked, lfAfterComma, aloNone,
         "CREATE PROCEDURE P(|                   @a INT,|                @bbbb INT)|AS|  RETURN|"},
        {"wrapped", asWrapped, lfAfterComma, aloLeft, "CREATE PROCEDURE P(|                @a INT,@bbbb INT)|AS|  RETURN|"},
    };
    for (const auto& c : cases) {
        GlobalFmtOpt->SetParameters_Style(c.style);
        GlobalFmtOpt->SetParameters_Comma(c.comma);
        GlobalFmtOpt->SetParameters_align_option(c.align);
        ExpectPrinted(DbVMssql, {c.name, sql, c.printed});
    }
}

TEST_F(DialectPrinter, MssqlStatements)
{
    const PrintCase cases[] = {
        {"declare: two blanks after DECLARE, the second variable under the first",
         u"DECLARE @a INT, @bb VARCHAR(10) = 'x'", "DECLARE  @a  INT,|         @bb VARCHAR(10) = 'x'"},
        {"a cursor without options: two blanks between CURSOR and FOR", u"DECLARE c CURSOR FOR SELECT a FROM t",
         "DECLARE c CURSOR  FOR|SELECT a|FROM   t"},
        {"a one-statement branch keeps its semicolon, a block branch gets none more",
         u"IF @a = 1 PRINT 'one'; ELSE BEGIN PRINT 'two'; END",
         "IF @a = 1|  PRINT 'one';|ELSE|  BEGIN|    PRINT 'two';|  END"},
        {"a nested block ended by a semicolon writes it once", u"BEGIN BEGIN PRINT 1; END; END",
         "BEGIN|  BEGIN|    PRINT 1;|  END;|END"},
        {"EXEC parameters one a line, IndentLen in", u"EXEC dbo.p @a = 1, @b = 2", "EXEC dbo.P|  @a = 1 ,|  @b = 2"},
        {"a string of SQL laid out between its quotes", u"EXEC ('select a from t where b = ''x''')",
         "EXEC ( 'SELECT a|        FROM   t|        WHERE  b = ''x''')"},
        {"a Unicode string keeps its N", u"EXEC (N'select a from t')", "EXEC ( N'SELECT a|         FROM   t')"},
        {"a short string or a variable token by token", u"EXEC ('x')", "EXEC ( 'x')"},
        {"FETCH INTO one variable a line", u"FETCH NEXT FROM c INTO @a, @b", "FETCH NEXT FROM c|INTO @a,|     @b"},
        // FETCH, a blank, then each part after a blank of its own: no orientation words leave two.
        {"FETCH without orientation words", u"FETCH c", "FETCH  c"},
        {"FETCH FROM a global cursor", u"FETCH FROM GLOBAL c INTO @a", "FETCH FROM GLOBAL c|INTO @a"},
        {"FETCH ABSOLUTE n", u"FETCH ABSOLUTE 3 FROM c", "FETCH ABSOLUTE 3 FROM c"},
        {"USE", u"USE master", "USE master"},
        {"PRINT", u"PRINT 'x'", "PRINT 'x'"},
        {"DROP TABLE", u"DROP TABLE t1, t2", "DROP TABLE t1,t2"},
        {"DROP VIEW", u"DROP VIEW v1, v2", "DROP VIEW v1,v2"},
        {"DROP PROCEDURE", u"DROP PROCEDURE p1", "DROP PROCEDURE p1"},
        {"kept as words: a dotted name stays together", u"DBCC CHECKDB (master.dbo.x)", "DBCC CHECKDB ( master.dbo.x )"},
        {"SET option words single-spaced", u"SET   NOCOUNT    ON", "SET NOCOUNT ON"},
        {"RETURN of a sub-query on the next line", u"RETURN (SELECT 1)", "RETURN|  (SELECT 1)"},
        {"a DDL trigger's scope and events on the ON line",
         u"CREATE TRIGGER tr ON DATABASE FOR DROP_TABLE, ALTER_TABLE AS PRINT 'x'",
         "CREATE TRIGGER tr|ON DATABASE FOR DROP_TABLE, ALTER_TABLE|AS|  PRINT 'x'|"},
        {"parentheses without parameters: one blank between them", u"CREATE PROCEDURE p () AS RETURN",
         "CREATE PROCEDURE P( )|AS|  RETURN|"},
        {"neither parentheses nor parameters: AS on the line after the name", u"CREATE PROCEDURE p AS RETURN",
         "CREATE PROCEDURE P|AS|  RETURN|"},
        {"a group number right after the name", u"CREATE PROCEDURE p;2 AS RETURN", "CREATE PROCEDURE P;2|AS|  RETURN|"},
        {"a function: parameters in parentheses under the name, RETURNS and AS alone, the block IndentLen in",
         u"CREATE FUNCTION f (@a INT, @bb INT) RETURNS INT AS BEGIN RETURN @a END",
         "CREATE FUNCTION F|               (@a  INT,|                @bb INT)|RETURNS INT|AS|  BEGIN|    RETURN @a|  END"},
        {"a table function: the columns after the parenthesis, stacked, their types lined up",
         u"CREATE FUNCTION f () RETURNS @t TABLE (a INT, bb INT) AS BEGIN RETURN END",
         "CREATE FUNCTION F( )|RETURNS @t TABLE(a  INT,|                 bb INT)|AS|  BEGIN|    RETURN|  END"},
        {"WHILE as IF", u"WHILE @i < 3 SET @i = @i + 1", "WHILE @i < 3|  SET @i = @i + 1"},
        {"GRANT", u"GRANT SELECT, INSERT ON dbo.t TO u1, u2 WITH GRANT OPTION",
         "GRANT|  SELECT, INSERT|  ON dbo.t|TO u1,u2|WITH GRANT OPTION"},
        // RAISERROR in its three forms.
        {"RAISERROR with its arguments wrapped and WITH options", u"RAISERROR ('msg %d', 16, 1, 5) WITH NOWAIT, LOG",
         "RAISERROR ('msg %d',16,1,5) WITH NOWAIT,LOG"},
        {"RAISERROR of two variables", u"RAISERROR @id @msg", "RAISERROR @id @msg"},
        {"RAISERROR of a number and a message", u"RAISERROR 50001 'abc'", "RAISERROR 50001 'abc'"},
        {"RAISERROR of a number, a comma and arguments", u"RAISERROR 50001, 'abc', @x", "RAISERROR 50001 , 'abc',@x"},
        // GO, the batch separator, alone and with a ";".
        {"GO", u"go\n", "GO"},
        {"GO and its semicolon", u"Go;", "GO"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(DbVMssql, c);
    // A count after GO is no form the grammar reads.
    EXPECT_NE(PrinterStatement(DbVMssql, u"go 5").parsed, 0);
}

TEST_F(DialectPrinter, MssqlBodyAndBranchOptions)
{
    GlobalFmtOpt->SetIndentLen(4);
    GlobalFmtOpt->SetInsertBlankLineInBatchSqls(false);
    // The ELSE branch two in whatever IndentLen says; no empty lines between body statements.
    ExpectPrinted(DbVMssql, {"else two in", u"IF @a = 1 PRINT 1 ELSE PRINT 2", "IF @a = 1|    PRINT 1|ELSE|  PRINT 2"});
    ExpectPrinted(DbVMssql, {"consecutive lines", u"BEGIN PRINT 1 PRINT 2 END", "BEGIN|    PRINT 1|    PRINT 2|END"});
    GlobalFmtOpt->SetLinebreakAfterDeclare(true);
    ExpectPrinted(DbVMssql, {"declare break", u"DECLARE @a INT, @bb INT", "DECLARE|  @a  INT,|  @bb INT"});
}

TEST_F(DialectPrinter, MssqlDeclarationsSortedByNameOnlyWhenNoneReadsAnother)
{
    GlobalFmtOpt->SetSortDeclareVars(true);
    // The whole declaration moves, initial value included; the comma stays in its place.
    ExpectPrinted(DbVMssql, {"sorted", u"DECLARE @b INT = 1, @a INT, @C INT", "DECLARE  @a INT,|         @b INT = 1,|         @C INT"});
    // @a's value reads @z, declared before it: sorting would read @z before it is set.
    ExpectPrinted(DbVMssql, {"kept", u"DECLARE @z INT = 1, @a INT = @z + 1", "DECLARE  @z INT = 1,|         @a INT = @z + 1"});
}

TEST_F(DialectPrinter, Db2ProcedureWorkedExample)
{
    // Parameters one a line two in, the closing parenthesis after a blank; the option and BEGIN
    // two in, the body four in, each statement with its semicolon; END followed by the
    // statement's own.
    ExpectPrinted(DbVDB2, {"procedure",
                           u"CREATE PROCEDURE p (IN a INT, OUT b INT) LANGUAGE SQL BEGIN DECLARE x INT; SET x = 1; END;",
                           "CREATE PROCEDURE p (|  IN  a INT,|  OUT  b INT )|  LANGUAGE SQL|  BEGIN|    DECLARE x INT;|"
                           "    SET x = 1;|  END;"});
}

TEST_F(DialectPrinter, Db2Statements)
{
    const PrintCase cases[] = {
        {"no parameters, no options, NOT ATOMIC, a labelled loop",
         u"CREATE PROCEDURE p () BEGIN NOT ATOMIC lbl: LOOP LEAVE lbl; END LOOP lbl; END;",
         "CREATE PROCEDURE p ( )|  BEGIN NOT ATOMIC|    lbl: LOOP|      LEAVE lbl;|    END LOOP lbl;|  END;"},
        {"ATOMIC alone, one word after BEGIN", u"CREATE PROCEDURE p () BEGIN ATOMIC SET x = 1; END;",
         "CREATE PROCEDURE p ( )|  BEGIN ATOMIC|    SET x = 1;|  END;"},
        {"handler values on the next line, CALL with a blank inside each parenthesis",
         u"CREATE PROCEDURE p () BEGIN DECLARE CONTINUE HANDLER FOR SQLSTATE '02000', SQLSTATE '02001' SET x = 1; "
         u"CALL q(1, 2); END;",
         "CREATE PROCEDURE p ( )|  BEGIN|    DECLARE CONTINUE HANDLER FOR|    SQLSTATE '02000' ,SQLSTATE '02001'|"
         "      SET x = 1;|    CALL q ( 1,2 );|  END;"},
        {"IF, ELSEIF and ELSE at the column of IF",
         u"CREATE PROCEDURE p () BEGIN IF x = 1 THEN SET y = 2; ELSEIF x = 2 THEN SET y = 3; ELSE SET y = 4; END IF; END;",
         "CREATE PROCEDURE p ( )|  BEGIN|    IF x = 1 THEN|      SET y = 2;|    ELSEIF x = 2 THEN|      SET y = 3;|    ELSE|"
         "      SET y = 4;|    END IF;|  END;"},
        {"FOR: the query one in, DO and the body two in",
         u"CREATE PROCEDURE p () BEGIN FOR v AS c CURSOR FOR SELECT a FROM t DO SET x = v.a; END FOR; END;",
         "CREATE PROCEDURE p ( )|  BEGIN|    FOR v AS|      c CURSOR FOR|      SELECT a|      FROM   t|        DO|"
         "        SET x = v.a;|    END FOR;|  END;"},
        {"CASE arms, and a statement kept as its words single-spaced",
         u"CREATE PROCEDURE p () BEGIN CASE x WHEN 1 THEN SET y = 1; ELSE SET y = 2; END CASE; "
         u"SET INTEGRITY FOR t   IMMEDIATE CHECKED; END;",
         "CREATE PROCEDURE p ( )|  BEGIN|    CASE x|      WHEN 1 THEN|        SET y = 1;|      ELSE|        SET y = 2;|"
         "    END CASE;|    SET INTEGRITY FOR t IMMEDIATE CHECKED;|  END;"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(DbVDB2, c);
}

TEST_F(DialectPrinter, Db2IndentZeroKeepsBlocksAtTheirParentsColumn)
{
    GlobalFmtOpt->SetIndentLen(0);
    ExpectPrinted(DbVDB2, {"indent 0", u"CREATE PROCEDURE p () BEGIN SET x = 1; END;",
                           "CREATE PROCEDURE p ( )|BEGIN|SET x = 1;|END;"});
}

TEST_F(DialectPrinter, AWrongOwnerIsNamedNotPrinted)
{
    // Each printer takes only its own statement class; handed to another owner, it names the
    // class it prints and the owner's (in every dialect family).
    const struct {
        TDbVendor vendor;
        const char16_t* printed;
        const char16_t* other;
        const char* message;
    } cases[] = {
        {DbVMssql, u"CREATE PROCEDURE p AS PRINT 1", u"PRINT 1",
         "Owner class should be TMssqlCreateProcedure, error classtype:TMssqlPrint"},
        {DbVMssql, u"RETURN", u"PRINT 1", "Owner class should be TMssqlReturn, error classtype:TMssqlPrint"},
        {DbVMssql, u"PRINT 1", u"USE master", "Owner class should be TMssqlPrint, error classtype:TMssqlUse"},
        {DbVMssql, u"USE master", u"FETCH c", "Owner class should be TMssqlUse, error classtype:TMssqlFetch"},
        {DbVMssql, u"FETCH c", u"DROP TABLE t", "Owner class should be TMssqlFetch, error classtype:TMssqlDropTable"},
        {DbVMssql, u"DROP TABLE t", u"OPEN c", "Owner class should be TMssqlDropTable, error classtype:TMssqlOpen"},
        {DbVMssql, u"OPEN c", u"RETURN", "Owner class should be TMssqlDummyStmt, error classtype:TMssqlReturn"},
        {DbVDB2, u"CREATE PROCEDURE p () BEGIN END;", u"CALL q(1);",
         "Owner class should be TDb2CreateProcedure, error classtype:TDb2CallStmt"},
        {DbVMysql, u"CREATE PROCEDURE p() BEGIN END", u"CREATE FUNCTION f() RETURNS INT RETURN 1",
         "Owner class should be TMySQLCreateProcedure, error classtype:TMySQLCreateFunction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const TPrinterStatement printed = PrinterStatement(c.vendor, c.printed);
        const TPrinterStatement other = PrinterStatement(c.vendor, c.other);
        ASSERT_NE(printed.statement, nullptr);
        ASSERT_NE(other.statement, nullptr);
        TCustomPP* printer = printed.statement->PrettyPrinter();
        ASSERT_NE(printer, nullptr);
        other.statement->InsertComponent(printer);
        EXPECT_EQ(Utf8(printer->AsPrettyText()), c.message);
        EXPECT_EQ(printer->LastOutcome(), TPrintOutcome::WrongOwner);
        printed.statement->InsertComponent(printer);
    }
}

}  // namespace
namespace {

// A comment on the lines before a statement of a body stays before it, in every family.
TEST(BodyComments, ACommentBeforeAnAssignmentIsKept)
{
    TSavedOptions saved;
    const struct {
        TDbVendor vendor;
        const char16_t* sql;
        const char* printed;
    } cases[] = {
        {DbVMysql, u"CREATE PROCEDURE p() BEGIN\n  -- c1\n  SET x = 1;\nEND", "CREATE PROCEDURE p()|BEGIN|  -- c1|  SET x = 1;|END"},
        {DbVMssql, u"BEGIN\n  -- c1\n  SET @a = 1;\nEND", "BEGIN|  -- c1|  SET @a = 1;|END"},
        {DbVDB2, u"CREATE PROCEDURE p () BEGIN\n  -- c1\n  SET x = 1;\nEND;", "CREATE PROCEDURE p ( )|  BEGIN|    -- c1|    SET x = 1;|  END;"},
    };
    for (const auto& c : cases) {
        const TPrinterStatement p = PrinterStatement(c.vendor, c.sql);
        ASSERT_NE(p.statement, nullptr);
        EXPECT_EQ(p.Printed(), c.printed);
    }
}

}  // namespace
namespace {

// Clauses the query printers once wrote as the statement's tokens: table hints and index hints
// beside the table, a hierarchical clause with each part on its own line in the order written,
// T-SQL MERGE.
TEST(QueryClauses, HintsAndHierarchicalClausesAreLaidOut)
{
    TSavedOptions saved;
    const struct {
        TDbVendor vendor;
        const char16_t* sql;
        const char* printed;
    } cases[] = {
        {DbVMssql, u"SELECT * FROM orders o WITH (NOLOCK, INDEX(ix1)) JOIN t2 WITH (NOLOCK) ON o.a = t2.a",
         "SELECT *|FROM   orders o WITH (NOLOCK, INDEX(ix1))|       JOIN t2 WITH (NOLOCK)|         ON o.a = t2.a"},
        {DbVMssql, u"SELECT * FROM orders TABLESAMPLE (10 PERCENT) WITH (NOLOCK)",
         "SELECT *|FROM   orders TABLESAMPLE (10 PERCENT) WITH (NOLOCK)"},
        {DbVMysql, u"SELECT * FROM orders o USE INDEX (ix1) WHERE o.id = 1", "SELECT *|FROM   orders o USE INDEX(ix1)|WHERE  o.id = 1"},
        {DbVOracle, u"SELECT a FROM t CONNECT BY PRIOR a = b START WITH a = 1",
         "SELECT a|FROM   t|CONNECT BY PRIOR a = b|START WITH a = 1"},
        {DbVOracle, u"SELECT a FROM t START WITH a = 1 CONNECT BY PRIOR a = b",
         "SELECT a|FROM   t|START WITH a = 1|CONNECT BY PRIOR a = b"},
        // T-SQL MERGE: the target with its hints before its alias, the source, ON, each WHEN
        // clause, OUTPUT and OPTION on lines of their own.
        {DbVMssql,
         u"MERGE TOP (10) dbo.t WITH (HOLDLOCK) AS tgt USING (SELECT a, b FROM s) AS src ON tgt.a = src.a "
         u"WHEN MATCHED THEN UPDATE SET tgt.b = src.b WHEN NOT MATCHED BY SOURCE THEN DELETE "
         u"OUTPUT $action, inserted.a OPTION (MAXDOP 1);",
         "MERGE TOP (10) dbo.t WITH (HOLDLOCK) AS tgt|USING (SELECT a,|              b|       FROM   s) AS src|"
         "ON tgt.a = src.a|WHEN MATCHED THEN|UPDATE SET tgt.b = src.b|WHEN NOT MATCHED BY SOURCE THEN|DELETE|"
         "OUTPUT $action, inserted.a|OPTION (MAXDOP 1);"},
    };
    for (const auto& c : cases) {
        const TPrinterStatement p = PrinterStatement(c.vendor, c.sql);
        ASSERT_NE(p.statement, nullptr);
        EXPECT_EQ(p.Printed(), c.printed);
    }
}

}  // namespace
namespace {

// A comment that a SQL*Plus command line holds after its command, on its line or below it, is
// written after the command, never lost.
TEST(SqlplusLines, CommentsAfterTheCommandAreKept)
{
    TSavedOptions saved;
    const PrintCase cases[] = {
        {"a comment on the next line", u"spool x.log\n/* grants for the reporting role */\nbegin\n  null;\nend;\n/",
         "spool x.log|/* grants for the reporting role */"},
        {"a comment on the line", u"spool x.log /* grants */\nbegin\n  null;\nend;\n/", "spool x.log /* grants */"},
        {"a line comment", u"spool off -- done\n\nselect 1 from dual;", "spool off -- done"},
    };
    for (const PrintCase& c : cases)
        ExpectPrinted(DbVOracle, c);
}

// With tabs for indentation, texts put beside each other (a body's statements, the hints after a
// table's alias) end without the blanks and tabs of their last line.
TEST(TabLayout, PiecesEndWithoutTrailingWhiteSpace)
{
    TSavedOptions saved;
    GlobalFmtOpt->SetUseTab(true);
    GlobalFmtOpt->SetTabSize(2);
    GlobalFmtOpt->SetIndentLen(4);
    // The body two blanks in as written; its continuation lines in tabs (two columns each).
    ExpectPrinted(DbVMysql, {"MySQL body", u"CREATE PROCEDURE p() BEGIN IF a = 1 THEN SET x = 1; SET y = 2; END IF; END",
                             "CREATE PROCEDURE p()|BEGIN|  IF a = 1 THEN SET x = 1;|\t\t\t\t\t\t\t\tSET y = 2;|\tEND IF;|END"});
    ExpectPrinted(DbVMssql, {"T-SQL hints", u"SELECT * FROM orders o WITH (NOLOCK) JOIN t2 WITH (NOLOCK) ON o.a = t2.a",
                             "SELECT *|FROM   orders o WITH (NOLOCK)|\t\t\t JOIN t2 WITH (NOLOCK)|\t\t\t\t ON o.a = t2.a"});
}

}  // namespace
