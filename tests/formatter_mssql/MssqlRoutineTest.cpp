// T-SQL routines and the statements around them: CREATE / ALTER PROCEDURE, FUNCTION and
// TRIGGER with their parameters, EXECUTE in its shapes (with SQL in its string), EXECUTE AS and
// REVERT, DROP and GRANT. Their layout, their texts and what they report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlExecute.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/DottedName.h"

namespace {

struct TRoutineCase {
    const char16_t* input;
    std::u16string answer;
};

void CheckRoutineCases(const std::vector<TRoutineCase>& cases)
{
    for (const TRoutineCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input) << "\n--->\n" << Narrow(once);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

using TParsedRoutine = TMssqlParsed;

}  // namespace

TEST(MssqlRoutines, ProceduresWithParametersDefaultsAndOutput)
{
    CheckRoutineCases({
        {u"create procedure dbo.p @a int, @b varchar(10) = 'x' output as select @a",
         CrLfLines({u"CREATE PROCEDURE dbo.P @a INT,", u"                       @b VARCHAR(10) = 'x' OUTPUT", u"AS",
                    u"  SELECT @a"})},
        // A procedure's group number stays written on its name.
        {u"create proc p;2 (@a int) as begin set nocount on; select 1 end",
         CrLfLines({u"CREATE PROC P;2 (@a INT)", u"AS", u"  BEGIN", u"    SET NOCOUNT ON;", u"", u"    SELECT 1", u"  END"})},
        {u"create procedure p\r\n  @a int = null, -- the id\r\n  @c cursor varying output\r\nwith recompile, execute as owner\r\n"
         u"as\r\nset nocount on\r\nif @a > 0\r\n  exec dbo.q @a\r\nreturn 0",
         CrLfLines({u"CREATE PROCEDURE P @a INT = NULL, -- the id", u"                   @c CURSOR VARYING OUTPUT",
                    u"WITH RECOMPILE, EXECUTE AS OWNER", u"AS", u"  SET NOCOUNT ON", u"", u"  IF @a > 0", u"    EXEC dbo.Q",
                    u"      @a", u"", u"  RETURN 0"})},
    });
}

TEST(MssqlRoutines, FunctionsAndTriggers)
{
    CheckRoutineCases({
        {u"CREATE FUNCTION f( ) RETURNS int AS BEGIN RETURN 1 END",
         CrLfLines({u"CREATE FUNCTION F()", u"RETURNS INT", u"AS", u"  BEGIN", u"    RETURN 1", u"  END"})},
        {u"create function dbo.f(@a int) returns table as return (select a from t where b = @a)",
         CrLfLines({u"CREATE FUNCTION dbo.F(@a INT)", u"RETURNS TABLE", u"AS", u"  RETURN", u"    (SELECT a", u"     FROM   t",
                    u"     WHERE  b = @a)"})},
        {u"create function f() returns @t table (a int, b varchar(10)) as begin return end",
         CrLfLines({u"CREATE FUNCTION F()", u"RETURNS @t TABLE", u"  (", u"     a INT,", u"     b VARCHAR(10)", u"  )", u"AS",
                    u"  BEGIN", u"    RETURN", u"  END"})},
        {u"CREATE TRIGGER trg_NoDelete ON dbo.Customers INSTEAD OF DELETE NOT FOR REPLICATION AS\r\n"
         u"RAISERROR ('no', 16, 1)\r\nROLLBACK TRANSACTION",
         CrLfLines({u"CREATE TRIGGER trg_nodelete", u"ON dbo.customers", u"INSTEAD OF DELETE", u"NOT FOR REPLICATION", u"AS",
                    u"  RAISERROR ('no',16,1)", u"", u"  ROLLBACK TRANSACTION"})},
        {u"create trigger t on database for create_table, drop_table as select 1",
         CrLfLines({u"CREATE TRIGGER t", u"ON DATABASE", u"FOR CREATE_TABLE, DROP_TABLE", u"AS", u"  SELECT 1"})},
    });
}

TEST(MssqlRoutines, ExecuteShapes)
{
    CheckRoutineCases({
        {u"exec dbo.p 1, @b = 'x' output", CrLfLines({u"EXEC dbo.P", u"  1,", u"  @b = 'x' OUTPUT"})},
        {u"exec @rc = p", CrLfLines({u"EXEC @rc = P"})},
        {u"exec @procname", CrLfLines({u"EXEC @procname"})},
        {u"exec dbo.usp_Cleanup -1, 2.5", CrLfLines({u"EXEC dbo.Usp_cleanup", u"  -1,", u"  2.5"})},
        {u"EXECUTE dbo.usp_Rebuild WITH RECOMPILE", CrLfLines({u"EXECUTE dbo.Usp_rebuild WITH RECOMPILE"})},
        {u"exec ('select 1 ' + @where)", CrLfLines({u"EXEC ('select 1 ' + @where)"})},
        {u"execute as caller", CrLfLines({u"EXECUTE AS CALLER"})},
        {u"execute as user = 'ReportReader'\r\nselect 1\r\nrevert",
         CrLfLines({u"EXECUTE AS USER = 'ReportReader'", u"", u"SELECT 1", u"", u"REVERT"})},
        {u"drop table dbo.Staging, #work", CrLfLines({u"DROP TABLE dbo.staging, #work"})},
        {u"DROP TABLE IF EXISTS dbo.Temp_Load", CrLfLines({u"DROP TABLE IF EXISTS dbo.temp_load"})},
        {u"begin drop table #t end", CrLfLines({u"BEGIN", u"  DROP TABLE #t", u"END"})},
        {u"grant select, insert on dbo.Orders to ReportUser with grant option",
         CrLfLines({u"GRANT", u"  SELECT,INSERT", u"  ON dbo.orders", u"TO reportuser", u"WITH GRANT OPTION"})},
    });
    // An argument that is no single word or constant is no call the grammar reads: the
    // statement is written as typed.
    EXPECT_EQ(FormatMssql(u"exec p 1 +   2"), CrLfLines({u"exec p 1 +   2"}));
}

// The equals signs of named parameters line up on request. The option is one of those the host's
// settings do not carry (the library reads a fixed set of keys), so it is set on the options
// object and put back afterwards.
TEST(MssqlRoutines, NamedParameterEqualsSignsAlignOnRequest)
{
    struct TAlignCase {
        TAlignStyle style;
        bool align;
        const char16_t* input;
        std::u16string answer;
    };
    const std::vector<TAlignCase> cases = {
        {asStacked, true, u"exec dbo.p @a = 1, @bbb = 'x' output, 3",
         CrLfLines({u"EXEC dbo.P", u"  @a   = 1,", u"  @bbb = 'x' OUTPUT,", u"  3"})},
        {asStacked, false, u"exec dbo.p @a = 1, @bbb = 'x' output, 3",
         CrLfLines({u"EXEC dbo.P", u"  @a = 1,", u"  @bbb = 'x' OUTPUT,", u"  3"})},
        // Wrapped, nothing is collected; the list's commas keep no blank after them.
        {asWrapped, true, u"exec dbo.p @a = 1, @bbb = 2", CrLfLines({u"EXEC dbo.P", u"  @a = 1,@bbb = 2"})},
    };
    FormatMssql(u"select 1");  // the settings' defaults on the options object
    TLzFmtOpt& o = *GlobalFmtOpt;
    const bool align = o.exec_parameters_align_value();
    const TAlignStyle style = o.exec_parameters_style();
    for (const TAlignCase& c : cases) {
        o.Setexec_parameters_align_value(c.align);
        o.Setexec_parameters_style(c.style);
        for (const std::u16string& text : {std::u16string(c.input), c.answer}) {
            std::vector<std::u16string> lines;
            EXPECT_EQ(FormatWithFacade(text, DbVMssql, lines), 0);
            std::u16string once;
            for (const std::u16string& l : lines) once += l + u"\r\n";
            EXPECT_EQ(once, c.answer) << Narrow(text);
        }
    }
    o.Setexec_parameters_align_value(align);
    o.Setexec_parameters_style(style);
}

// The string of EXEC ( '...' ) is a token like any other: written as typed, whatever SQL it
// holds, its doubled quotes and its letter case included.
TEST(MssqlRoutines, DynamicSqlInTheStringOfExec)
{
    CheckRoutineCases({
        {u"EXECUTE('select a from t where b=1')", CrLfLines({u"EXECUTE('select a from t where b=1')"})},
        {u"exec('select ''a'' from t where b=''x''')", CrLfLines({u"EXEC('select ''a'' from t where b=''x''')"})},
        {u"EXEC (N'UPDATE dbo.Settings SET Value = ''on'' WHERE Name = ''audit''')",
         CrLfLines({u"EXEC (N'UPDATE dbo.Settings SET Value = ''on'' WHERE Name = ''audit''')"})},
        {u"exec('select from where')", CrLfLines({u"EXEC('select from where')"})},
        {u"exec('ab')", CrLfLines({u"EXEC('ab')"})},
        {u"exec(@sql)", CrLfLines({u"EXEC(@sql)"})},
        {u"EXEC sp_executesql N'select * from t1'", CrLfLines({u"EXEC Sp_executesql", u"  N'select * from t1'"})},
    });
}

TEST(MssqlRoutines, ExecSpExecuteSqlReportsTheTablesOfItsString)
{
    TParsedRoutine p(u"EXEC sp_executesql N'select * from t1'");
    ASSERT_EQ(p.result, 0) << Narrow(p.stmt->ErrorMessages());
    TSourceTokenList& tables = p.stmt->TableTokens();
    ASSERT_EQ(tables.Count(), 1);
    EXPECT_EQ(std::u16string(tables.GetItem(0)->SourceCode), u"t1");
    // The string itself is kept as written.
    EXPECT_NE(p.stmt->AsText().find(u"N'select * from t1'"), std::u16string::npos);
}

// A procedure call at the start of a batch, written without EXEC: its name ends where the words
// joined by dots end, even when the parameters follow on the next line.
TEST(MssqlRoutines, CallWithoutExecNamesItsModuleUpToTheFirstOtherToken)
{
    for (const char16_t* text : {u"dbo.myproc 1, 2", u"dbo.myproc\r\n1, 2", u"dbo.myproc\r\n@a = 1"}) {
        TParsedRoutine p(text);
        auto* exec = dynamic_cast<TMssqlExecute*>(p.stmt);
        ASSERT_NE(exec, nullptr) << Narrow(text);
        exec->ReadModuleNameWithoutExec();
        ASSERT_NE(exec->ModuleName, nullptr) << Narrow(text);
        EXPECT_EQ(exec->ModuleName->AsText(), u"dbo.myproc") << Narrow(text);
        EXPECT_FALSE(exec->hasExecKeyword);
        // Written as typed.
        EXPECT_EQ(FormatMssql(text), std::u16string(text) + u"\r\n") << Narrow(text);
    }
}

TEST(MssqlRoutines, TextsOfTheStatements)
{
    struct TText {
        const char16_t* input;
        std::u16string text;
    };
    const std::vector<TText> texts = {
        {u"GRANT SELECT, INSERT ON t TO u1, u2 WITH GRANT OPTION",
         u"GRANT\r\n  SELECT,INSERT\r\n  ON t\r\nTO u1,u2\r\nWITH GRANT OPTION"},
        {u"GRANT ALL TO u", u"GRANT ALL\r\nTO u"},
        {u"GRANT SELECT ON t (c1, c2) TO u", u"GRANT\r\n  SELECT\r\n  ON t(c1,c2)\r\nTO u"},
        {u"grant create table, backup log to u", u"grant\r\n  create table,backup log\r\nto u"},
        {u"DROP TABLE a, #b", u"DROP TABLE a,#b"},
        {u"DROP INDEX ix1 ON t1, ix2 ON t2 WITH (ONLINE = ON, MAXDOP = 2)",
         u"DROP INDEX ix1 ON t1 ,\r\nix2 ON t2\r\nWITH( ONLINE = ON,\r\n MAXDOP = 2\r\n)"},
        {u"EXECUTE ('select 1') AS USER = 'u1'", u"EXECUTE( 'select 1') AS USER = 'u1'"},
        {u"EXECUTE AS CALLER", u"EXECUTE AS CALLER"},
        {u"REVERT WITH COOKIE = @c", u"REVERT WITH COOKIE = @c"},
    };
    for (const TText& t : texts) {
        TParsedRoutine p(t.input);
        ASSERT_EQ(p.result, 0) << Narrow(t.input) << Narrow(p.stmt->ErrorMessages());
        EXPECT_EQ(p.stmt->AsText(), t.text) << Narrow(t.input) << "\n--->\n" << Narrow(p.stmt->AsText());
    }
    // The headers of a numbered procedure and of a function without parameters.
    TParsedRoutine proc(u"CREATE PROCEDURE p;2(@a int) AS SELECT 1");
    ASSERT_EQ(proc.result, 0) << Narrow(proc.stmt->ErrorMessages());
    EXPECT_EQ(proc.stmt->AsText().rfind(u"CREATE PROCEDURE p;2(", 0), 0u) << Narrow(proc.stmt->AsText());
    TParsedRoutine func(u"CREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1 END");
    ASSERT_EQ(func.result, 0) << Narrow(func.stmt->ErrorMessages());
    EXPECT_EQ(func.stmt->AsText().rfind(u"CREATE FUNCTION f( )\r\nRETURNS int\r\nAS", 0), 0u) << Narrow(func.stmt->AsText());
}
