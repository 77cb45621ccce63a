// Whole T-SQL scripts: statements the grammar does not read are written exactly as typed, GO
// stands alone on its line, statements that begin with a word the scanner hands on as a name
// (THROW, RECONFIGURE) and the object kinds of the command rows split a script where they
// begin, and T-SQL's own expression forms are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"

namespace {

struct TCase {
    const char16_t* input;
    std::u16string answer;
};

void CheckCases(const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

TEST(MssqlScripts, StatementsOfNoGrammarKeepTheirTextAndLines)
{
    CheckCases({
        {u"IF EXISTS (SELECT * FROM sys.configurations WHERE name = 'x')\r\n    ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO",
         CrLfLines({u"IF EXISTS (SELECT * FROM sys.configurations WHERE name = 'x')",
                    u"    ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO"})},
        // A procedure is written as typed when its body holds a statement the grammar does not read.
        {u"create procedure dbo.p @a int\r\nas\r\nbegin\r\n   set nocount on;\r\n   alter server configuration set process affinity cpu = auto\r\nend",
         CrLfLines({u"create procedure dbo.p @a int", u"as", u"begin", u"   set nocount on;",
                    u"   alter server configuration set process affinity cpu = auto", u"end"})},
        // A statement the grammar reads is laid out beside one written as typed.
        {u"while @i < 3\r\nbegin\r\n  set @i = @i + 1\r\nend\r\nselect a from t",
         CrLfLines({u"WHILE @i < 3", u"  BEGIN", u"    SET @i = @i + 1", u"  END", u"", u"SELECT a", u"FROM   t"})},
    });
}

TEST(MssqlScripts, MoneyLiteralsStayOneToken)
{
    CheckCases({
        {u"select $1, -$5 from t where a <$20000",
         CrLfLines({u"SELECT $1,", u"       -$5", u"FROM   t", u"WHERE  a <$20000"})},
        {u"select $12.50 * 2", CrLfLines({u"SELECT $12.50 * 2"})},
    });
}

TEST(MssqlScripts, TwoDotsNameADatabaseObjectOfTheDefaultSchema)
{
    CheckCases({{u"select * from DifferentDB..JobCandidate",
                 CrLfLines({u"SELECT *", u"FROM   differentdb..jobcandidate"})}});
}

TEST(MssqlScripts, OptionMergeUnionStaysInItsQuery)
{
    CheckCases({
        {u"select a from t option (merge union)", CrLfLines({u"SELECT a", u"FROM   t", u"OPTION (MERGE UNION)"})},
        {u"select a from t union select b from u option (hash join, merge union)",
         CrLfLines({u"SELECT a", u"FROM   t", u"UNION", u"SELECT b", u"FROM   u", u"OPTION (HASH JOIN, MERGE UNION)"})},
    });
}

TEST(MssqlScripts, ChainedComparisonsAndTheOperandAfterBetween)
{
    CheckCases({
        {u"select a from t where a = b = c", CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a = b = c"})},
        {u"select a from t where a <> b != c", CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a <> b != c"})},
        {u"select a from t where a BETWEEN b AND c AND d",
         CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a BETWEEN b AND c", u"       AND d"})},
    });
    // What the grammar refuses still is: a < b < c.
    EXPECT_EQ(FormatMssql(u"select a from t where a < b < c"), MssqlNotValid(u"select a from t where a < b < c"));
}

TEST(MssqlScripts, GoTakesNoRepeatCount)
{
    for (const char16_t* text : {u"select 1\r\nGO 5", u"select 1\r\nGO 5\r\nselect 2", u"GO select 1"}) {
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
    }
    // A comment after GO is no count.
    EXPECT_EQ(FormatMssql(u"select 1\r\nGO -- next\r\nselect 2"),
              CrLfLines({u"SELECT 1", u"", u"GO -- next", u"", u"SELECT 2"}));
}

TEST(MssqlScripts, LongLinesWrapTheSameWhateverTheInputSpacing)
{
    const std::u16string wrapped = CrLfLines({u"SELECT aaaaaaaaaaaaaaa + bbbbbbbbbbbbbbbbbbbbbbbbb",
                                              u"       + cccccccccccccccccccccccccccccc",
                                              u"       + ddddddddddddddddddddddddddd",
                                              u"       + eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
                                              u"       + ffffffffffffffffffffff AS x", u"FROM   t"});
    CheckCases({
        {u"select aaaaaaaaaaaaaaa + bbbbbbbbbbbbbbbbbbbbbbbbb + cccccccccccccccccccccccccccccc + "
         u"ddddddddddddddddddddddddddd + eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee + ffffffffffffffffffffff as x from t",
         wrapped},
        {u"select   aaaaaaaaaaaaaaa   +   bbbbbbbbbbbbbbbbbbbbbbbbb\r\n   +   cccccccccccccccccccccccccccccc+"
         u"ddddddddddddddddddddddddddd+eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee\r\n + ffffffffffffffffffffff as x from t",
         wrapped},
        {u"select a from t where x in (1111111111,\r\n 2222222222, 3333333333, 4444444444, 5555555555,\r\n"
         u" 6666666666, 7777777777, 8888888888, 9999999999, 1010101010, 1212121212)",
         CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  x IN (1111111111, 2222222222, 3333333333, 4444444444,",
                    u"             5555555555, 6666666666, 7777777777, 8888888888,",
                    u"             9999999999, 1010101010, 1212121212)"})},
    });
}

TEST(MssqlScripts, StatementsOfTheNewCommandRowsSplitTheScript)
{
    CheckCases({
        {u"exec sp_configure 'show advanced options', 1;\r\nreconfigure;\r\nreconfigure with override",
         CrLfLines({u"EXEC Sp_configure", u"  'show advanced options',", u"  1;", u"", u"RECONFIGURE;", u"", u"RECONFIGURE WITH OVERRIDE"})},
        {u"select a from t\r\nthrow 50001, 'bad', 1;",
         CrLfLines({u"SELECT a", u"FROM   t", u"", u"THROW 50001, 'bad', 1;"})},
        {u"select a from t;\r\nTHROW;", CrLfLines({u"SELECT a", u"FROM   t;", u"", u"THROW;"})},
        {u"create sequence dbo.s as int start with 1;\r\nselect next value for dbo.s",
         CrLfLines({u"CREATE SEQUENCE dbo.s", u"  AS INT", u"  START WITH 1;", u"", u"SELECT NEXT VALUE FOR dbo.s"})},
        {u"select 1\r\nalter sequence dbo.s restart with 5\r\ndrop sequence dbo.s",
         CrLfLines({u"SELECT 1", u"", u"ALTER SEQUENCE dbo.s", u"  RESTART WITH 5", u"", u"DROP SEQUENCE dbo.s"})},
        {u"select 1\r\ncreate or alter view v as select 1 a",
         CrLfLines({u"SELECT 1", u"", u"CREATE OR ALTER VIEW v", u"AS", u"  SELECT 1 a"})},
        {u"select 1\r\nCREATE NONCLUSTERED COLUMNSTORE INDEX ix ON t (a)",
         CrLfLines({u"SELECT 1", u"", u"CREATE NONCLUSTERED COLUMNSTORE INDEX ix", u"  ON t (a)"})},
        {u"select 1\r\nalter server configuration set process affinity cpu = auto",
         CrLfLines({u"SELECT 1", u"", u"alter server configuration set process affinity cpu = auto"})},
    });
    // THROW as a name stays a name.
    EXPECT_EQ(FormatMssql(u"select throw from t"), CrLfLines({u"SELECT throw", u"FROM   t"}));
    EXPECT_EQ(FormatMssql(u"select a,\r\nthrow\r\nfrom t"), CrLfLines({u"SELECT a,", u"       throw", u"FROM   t"}));
    EXPECT_EQ(FormatMssql(u"select a\r\nthrow\r\nfrom t"), CrLfLines({u"SELECT a throw", u"FROM   t"}));
}

TEST(MssqlScripts, TransactionStatementsAreReadAndCasedAsKeywords)
{
    CheckCases({
        {u"commit work", CrLfLines({u"COMMIT WORK"})},
        {u"commit", CrLfLines({u"COMMIT"})},
        {u"commit tran t1;", CrLfLines({u"COMMIT TRAN t1;"})},
        {u"rollback transaction @name", CrLfLines({u"ROLLBACK TRANSACTION @name"})},
        {u"save transaction before_cleanup", CrLfLines({u"SAVE TRANSACTION before_cleanup"})},
        {u"begin tran", CrLfLines({u"BEGIN TRAN"})},
        {u"begin distributed transaction t1 with mark 'nightly load'",
         CrLfLines({u"BEGIN DISTRIBUTED TRANSACTION t1 WITH MARK 'nightly load'"})},
        {u"begin tran\r\nupdate t set a = 1\r\ncommit tran",
         CrLfLines({u"BEGIN TRAN", u"", u"UPDATE t", u"SET    a = 1", u"", u"COMMIT TRAN"})},
    });
    // A transaction statement the grammar cannot read is written as typed.
    CheckCases({{u"commit work   now please", CrLfLines({u"commit work   now please"})}});
}

}  // namespace

TEST(MssqlScripts, BlocksBranchesAndLoopsAreLaidOut)
{
    CheckCases({
        {u"BEGIN END", CrLfLines({u"BEGIN", u"END"})},
        {u"begin select 1; select 2 end", CrLfLines({u"BEGIN", u"  SELECT 1;", u"", u"  SELECT 2", u"END"})},
        {u"begin try select 1 end try begin catch select 2; end catch",
         CrLfLines({u"BEGIN TRY", u"  SELECT 1", u"END TRY", u"", u"BEGIN CATCH", u"  SELECT 2;", u"END CATCH"})},
        {u"if @a = 1 print 'x' else print 'y'", CrLfLines({u"IF @a = 1", u"  PRINT 'x'", u"ELSE", u"  PRINT 'y'"})},
        // ELSE IF stays on the ELSE line; a block under IF is indented with its statements.
        {u"if @a = 1 begin print 'x' break end else if @b = 2 return 5",
         CrLfLines({u"IF @a = 1", u"  BEGIN", u"    PRINT 'x'", u"", u"    BREAK", u"  END", u"ELSE IF @b = 2", u"  RETURN 5"})},
        {u"return", CrLfLines({u"RETURN"})},
        // The condition of an ELSE IF lines up after the ELSE, where its IF stands.
        {u"if @a = 1 print 'x' else if exists (select * from t where b = 2) print 'y' else print 'z'",
         CrLfLines({u"IF @a = 1", u"  PRINT 'x'", u"ELSE IF EXISTS (SELECT *", u"                FROM   t",
                    u"                WHERE  b = 2)", u"  PRINT 'y'", u"ELSE", u"  PRINT 'z'"})},
        // A branch that holds a statement the grammar does not read yet is kept as typed.
        {u"if @a = 1\r\n   alter server configuration set process affinity cpu = auto",
         CrLfLines({u"if @a = 1", u"   alter server configuration set process affinity cpu = auto"})},
        {u"if @a = 1\r\n   exec dbo.p", CrLfLines({u"IF @a = 1", u"  EXEC dbo.P"})},
    });
}

TEST(MssqlScripts, DeclareSetAndCursorStatements)
{
    CheckCases({
        // The types (or AS) of a variable list stand in one column under the first variable.
        {u"declare @a int = 1, @bb varchar(10), @c as money = 0",
         CrLfLines({u"DECLARE @a  INT = 1,", u"        @bb VARCHAR(10),", u"        @c  AS MONEY = 0"})},
        // A schema-qualified type is a user's object: both its parts take the names' case.
        {u"declare @lines dbo.OrderLines, @n as [dbo].[Name], @d datetime",
         CrLfLines({u"DECLARE @lines dbo.orderlines,", u"        @n     AS [dbo].[Name],", u"        @d     DATETIME"})},
        {u"create procedure p @l Sales.OrderLines readonly as select cast(1 as dbo.Money2)",
         CrLfLines({u"CREATE PROCEDURE P @l sales.orderlines READONLY", u"AS", u"  SELECT Cast(1 AS dbo.money2)"})},
        // A single variable's value continues under its first token, as in a list.
        {u"declare @n int = (select count(*) from t where a = 1)",
         CrLfLines({u"DECLARE @n INT = (SELECT Count(*)", u"                  FROM   t", u"                  WHERE  a = 1)"})},
        {u"declare @s nvarchar(max) = N'select * from ' + quotename(@schema) + N'.' + quotename(@table) + N' where a = 1 and b = 2'",
         CrLfLines({u"DECLARE @s NVARCHAR(MAX) = N'select * from ' + Quotename(@schema) + N'.'",
                    u"                           + Quotename(@table)", u"                           + N' where a = 1 and b = 2'"})},
        {u"SET NOCOUNT ON;", CrLfLines({u"SET NOCOUNT ON;"})},
        {u"set @i += 1", CrLfLines({u"SET @i += 1"})},
        {u"if @x = 1 set ansi_nulls on else set ansi_nulls off",
         CrLfLines({u"IF @x = 1", u"  SET ANSI_NULLS ON", u"ELSE", u"  SET ANSI_NULLS OFF"})},
        {u"DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT name FROM sys.databases WHERE database_id > 4;",
         CrLfLines({u"DECLARE c CURSOR LOCAL FAST_FORWARD FOR", u"  SELECT name", u"  FROM   sys.databases",
                    u"  WHERE  database_id > 4;"})},
        // The cursor statements have no layout of their own: INTO stays on the FETCH line.
        {u"open c; fetch next from c into @a, @b; close c; deallocate c",
         CrLfLines({u"OPEN c;", u"", u"FETCH NEXT FROM c INTO @a, @b;", u"", u"CLOSE c;", u"", u"DEALLOCATE c"})},
    });
}

TEST(MssqlScripts, ErrorsTruncateUseAndJumps)
{
    CheckCases({
        {u"print 'a', 'b'", CrLfLines({u"PRINT 'a', 'b'"})},
        // RAISERROR's arguments are laid out in the wrapped style, whatever style column lists take.
        {u"raiserror('x %s', 16, 1, @a) with nowait", CrLfLines({u"RAISERROR('x %s',16,1,@a) WITH NOWAIT"})},
        // THROW needs a ";" before it; nested statements of a branch are indented under it.
        {u"begin catch\r\n  if @@trancount > 0 rollback transaction;\r\n  throw;\r\nend catch",
         CrLfLines({u"BEGIN CATCH", u"  IF @@TRANCOUNT > 0", u"    ROLLBACK TRANSACTION;", u"", u"  THROW;", u"END CATCH"})},
        {u"truncate table dbo.#work", CrLfLines({u"TRUNCATE TABLE dbo.#work"})},
        {u"use master", CrLfLines({u"USE master"})},
        {u"set @c = cursor local fast_forward for select a from t",
         CrLfLines({u"SET @c = CURSOR LOCAL FAST_FORWARD", u"FOR SELECT a", u"    FROM   t"})},
        {u"while 1 = 1 begin if @i > 9 break; set @i += 1; continue end",
         CrLfLines({u"WHILE 1 = 1", u"  BEGIN", u"    IF @i > 9", u"      BREAK;", u"", u"    SET @i += 1;", u"", u"    CONTINUE",
                    u"  END"})},
    });
}

// @@ERROR is a system variable like @@ROWCOUNT, whatever case it is typed in; the bare keyword
// ERROR in an expression is the same variable.
TEST(MssqlScripts, ErrorIsASystemVariable)
{
    CheckCases({
        {u"if @@error <> 0 or @@Rowcount = 0 rollback", CrLfLines({u"IF @@ERROR <> 0", u"    OR @@ROWCOUNT = 0", u"  ROLLBACK"})},
        {u"select @@ERROR as e, error", CrLfLines({u"SELECT @@ERROR AS e,", u"       ERROR"})},
        {u"create table t (error int)", CrLfLines({u"CREATE TABLE t", u"  (", u"     error INT", u"  )"})},
    });
}

// A label is a name, as the target of its GOTO is: both take the names' case, so a label and the
// GOTO that jumps to it read alike. Both forms format to themselves.
TEST(MssqlScripts, LabelsAndGotoTargetsTakeTheNamesCase)
{
    struct TLabelCase {
        TMssqlSettings settings;
        std::u16string answer;
    };
    const std::u16string input = u"Retry_Here:\r\nprint 'x'\r\ngoto Retry_Here";
    const std::vector<TLabelCase> cases = {
        {{}, CrLfLines({u"retry_here:", u"", u"PRINT 'x'", u"", u"GOTO retry_here"})},
        {{{"CapitalizationIdentifier", "3"}}, CrLfLines({u"Retry_Here:", u"", u"PRINT 'x'", u"", u"GOTO Retry_Here"})},
        {{{"CapitalizationIdentifier", "0"}, {"CapitalizationKeywords", "1"}},
         CrLfLines({u"RETRY_HERE:", u"", u"print 'x'", u"", u"goto RETRY_HERE"})},
    };
    for (const TLabelCase& c : cases) {
        const std::u16string once = FormatMssql(input, c.settings);
        EXPECT_EQ(once, c.answer) << Narrow(c.answer);
        EXPECT_EQ(FormatMssql(once, c.settings), once) << Narrow(c.answer);
    }
}

// A table variable's columns and constraints are read and laid out like a CREATE TABLE list.
TEST(MssqlScripts, TableVariablesAreLaidOutLikeCreateTable)
{
    CheckCases({
        {u"declare @t table (id int not null primary key clustered, name varchar(20) default '', "
         u"constraint ck_id check (id > 0))",
         CrLfLines({u"DECLARE @t TABLE", u"  (", u"     id   INT NOT NULL PRIMARY KEY CLUSTERED,", u"     name VARCHAR(20) DEFAULT '',",
                    u"     CONSTRAINT ck_id CHECK (id > 0)", u"  )"})},
        {u"DECLARE @work AS TABLE (n int identity(1, 1), total AS n * 2, unique nonclustered (n), x int null)",
         CrLfLines({u"DECLARE @work AS TABLE", u"  (", u"     n INT IDENTITY(1, 1),", u"     total AS n * 2,",
                    u"     UNIQUE NONCLUSTERED (n),", u"     x INT NULL", u"  )"})},
        // Among other variables the list moves with its variable.
        {u"declare @a int = 0, @t table (id int)",
         CrLfLines({u"DECLARE @a INT = 0,", u"        @t TABLE", u"          (", u"             id INT", u"          )"})},
    });
}
