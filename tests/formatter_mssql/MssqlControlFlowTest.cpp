// The short T-SQL control statements (BREAK, CONTINUE, GOTO, labels, WAITFOR), the cursor
// statements OPEN, CLOSE and DEALLOCATE, a trigger's UPDATE ( column ) test, and the layout of
// DECLARE lists: what each statement object holds, and how each formats.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlControlStatements.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "dialects/mssql/MssqlGo.h"
#include "dialects/mssql/MssqlJumpStatements.h"
#include "dialects/mssql/MssqlRoutineStatements.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

std::u16string Text(const TSourceToken* t) { return t ? std::u16string(t->SourceCode) : u"<nil>"; }

// The statements of a text read by the whole model, nested ones made by their wrappers.
struct TModel {
    explicit TModel(const std::u16string& text) : korvel(DbVMssql)
    {
        FormatMssql(u"select 1");  // registers the grammar
        korvel.SetSqlTextFromString(text);
        korvel.Parse();
    }
    TCustomSqlStatement* At(int i) { return korvel.SqlStatements()->GetStatement(i); }
    TKorvel korvel;
};

// A statement of a block by its place.
TCustomSqlStatement* InBlock(TCustomSqlStatement* s, int i)
{
    auto* block = dynamic_cast<TMssqlBlock*>(s);
    return block ? block->SqlStatements().GetStatement(i) : nullptr;
}

// Formats with options that have no key in the library's settings, and gives them back.
std::u16string FormatWithOptions(const std::u16string& text, const std::function<void(TLzFmtOpt&)>& set)
{
    FormatMssql(u"select 1");  // the defaults of the settings
    TLzFmtOpt& o = *GlobalFmtOpt;
    const TAlignOption align = o.Createtable_Fieldlist_Align_option();
    const TAlignStyle style = o.declare_list_style();
    const bool breakAfter = o.LinebreakAfterDeclare();
    const bool blankLines = o.InsertBlankLineInBatchSqls();
    set(o);
    std::vector<std::u16string> lines;
    EXPECT_EQ(FormatWithFacade(text, DbVMssql, lines), 0);
    // Options without a key would stay set for the next test.
    o.SetCreatetable_Fieldlist_Align_option(align);
    o.Setdeclare_list_style(style);
    o.SetLinebreakAfterDeclare(breakAfter);
    o.SetInsertBlankLineInBatchSqls(blankLines);
    std::u16string s;
    for (const std::u16string& l : lines)
        s += l + u"\r\n";
    return s;
}

TEST(MssqlControlFlow, JumpStatementsAreTheirOwnClasses)
{
    struct TCase {
        const char16_t* text;
        TSqlStatementType type;
        const char16_t* desc;
    };
    const std::vector<TCase> cases = {
        {u"break", sstMssqlBreak, u"break"},
        {u"CONTINUE;", sstMssqlContinue, u"CONTINUE"},
        {u"goto  retry_point", sstMssqlGoto, u"goto retry_point"},
        {u"retry_point:", sstMssqlLabel, u"retry_point:"},
        {u"waitfor delay '00:00:05'", sstMssqlWaitfor, u"waitfor delay '00:00:05'"},
        {u"WAITFOR TIME @at", sstMssqlWaitfor, u"WAITFOR TIME @at"},
    };
    for (const TCase& c : cases) {
        // At the top of a text, and nested in a block, where the wrapper makes the object.
        TModel top(c.text);
        TModel nested(std::u16string(u"begin\r\n") + c.text + u"\r\nend");
        for (TCustomSqlStatement* s : {top.At(0), InBlock(nested.At(0), 0)}) {
            ASSERT_NE(s, nullptr) << Narrow(c.text);
            EXPECT_NE(dynamic_cast<TMssqlWordsStatement*>(s), nullptr) << Narrow(c.text);
            EXPECT_EQ(s->SqlStatementType, c.type) << Narrow(c.text);
            EXPECT_EQ(s->AsText(), c.desc) << Narrow(c.text);
        }
    }
    TModel m(u"goto l1\r\nwaitfor delay '00:00:05'");
    auto* go = dynamic_cast<TMssqlGoTo*>(m.At(0));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Text(go->labelname), u"l1");
    auto* wait = dynamic_cast<TMssqlWaitFor*>(m.At(1));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(Text(wait->stWaitFor), u"waitfor");
    EXPECT_EQ(Text(wait->stDelay), u"delay");
    EXPECT_EQ(Text(wait->stTimeStr), u"'00:00:05'");
}

// PRINT's values are one comma expression, and a single value stands alone.
TEST(MssqlControlFlow, PrintJoinsItsValuesIntoOneExpression)
{
    TModel m(u"print 'a', @b + 1\r\nprint 'x'");
    auto* two = dynamic_cast<TMssqlPrint*>(m.At(0));
    ASSERT_NE(two, nullptr);
    auto* comma = dynamic_cast<TLzCustomExpression*>(two->expr);
    ASSERT_NE(comma, nullptr);
    EXPECT_EQ(comma->oper, Expr_Comma);
    EXPECT_EQ(two->AsText(), u"print 'a',@b + 1");  // a comma expression's text has no blank after its commas
    auto* one = dynamic_cast<TMssqlPrint*>(m.At(1));
    ASSERT_NE(one, nullptr);
    auto* value = dynamic_cast<TLzCustomExpression*>(one->expr);
    ASSERT_NE(value, nullptr);
    EXPECT_NE(value->oper, Expr_Comma);
}

// The texts of RETURN, PRINT and USE: the keyword, then the part one blank later; a query
// returned without parentheses stands on the next line, indented.
TEST(MssqlControlFlow, TextsOfTheKeywordStatements)
{
    struct TCase {
        const char16_t* text;
        const char16_t* desc;
    };
    const std::vector<TCase> cases = {
        {u"return", u"return"},
        {u"RETURN  @a +\r\n  1", u"RETURN @a + 1"},
        {u"return select a from t", u"return\r\n  Select a\r\n  From t"},
        {u"return (select 1)", u"return (Select 1)"},
        {u"use  master", u"use master"},
        {u"use", u"use"},
        {u"print  'x'", u"print 'x'"},
    };
    for (const TCase& c : cases) {
        TModel m(c.text);
        ASSERT_NE(m.At(0), nullptr) << Narrow(c.text);
        EXPECT_EQ(Narrow(m.At(0)->AsText()), Narrow(c.desc)) << Narrow(c.text);
    }
}

// GO is read by the grammar as a statement of its own: its text is its word as written.
TEST(MssqlControlFlow, GoIsAStatementOfItsOwn)
{
    TModel m(u"select 1\r\nGo\r\nprint 2\r\ngo;");
    for (int i : {1, 3}) {
        auto* go = dynamic_cast<TMssqlGo*>(m.At(i));
        ASSERT_NE(go, nullptr) << i;
        EXPECT_TRUE(go->IsParsed) << i;
        EXPECT_EQ(go->SqlStatementType, sstMssqlGo);
        EXPECT_EQ(go->gotype, 1);
        EXPECT_EQ(go->golabel, nullptr);
    }
    EXPECT_EQ(m.At(1)->AsText(), u"Go");
    EXPECT_EQ(m.At(3)->AsText(), u"go");
    EXPECT_EQ(Text(m.At(3)->SemiColonEnded), u";");
}

// A cursor's, a transaction's and a label's name is a name, also a keyword read as one; GLOBAL
// before a variable is the scope word of DEALLOCATE alone.
TEST(MssqlControlFlow, NamesOfCursorsTransactionsAndLabels)
{
    CheckMssqlFormatCases({
        {u"open first", CrLfLines({u"OPEN first"})},
        {u"declare first cursor for select 1", CrLfLines({u"DECLARE first CURSOR FOR", u"  SELECT 1"})},
        {u"declare next scroll cursor for select 1", CrLfLines({u"DECLARE next SCROLL CURSOR FOR", u"  SELECT 1"})},
        {u"fetch next from global next into @a", CrLfLines({u"FETCH NEXT FROM GLOBAL next INTO @a"})},
        {u"deallocate cursor first", CrLfLines({u"DEALLOCATE CURSOR first"})},
        {u"commit tran tran", CrLfLines({u"COMMIT TRAN tran"})},
        {u"goto first", CrLfLines({u"GOTO first"})},
        {u"deallocate global @c", CrLfLines({u"DEALLOCATE GLOBAL @c"})},
        {u"open global", CrLfLines({u"OPEN global"})},
    });
    // OPEN, CLOSE and FETCH GLOBAL name a cursor, never a variable: no form reads them.
    for (const char16_t* text : {u"open global @c", u"close global @c", u"fetch global @c"})
        EXPECT_EQ(Narrow(FormatMssql(text)), Narrow(CrLfLines({text})));
}

TEST(MssqlControlFlow, CursorStatementsNameTheirWords)
{
    TModel m(u"open global c1\r\nclose @cur\r\ndeallocate cursor c2\r\ndeallocate global @c3\r\nbegin open c4 end");
    auto* open = dynamic_cast<TMssqlOpen*>(m.At(0));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Text(open->stOpen), u"open");
    EXPECT_EQ(Text(open->stGlobal), u"global");
    EXPECT_EQ(Text(open->stCursorName), u"c1");
    EXPECT_EQ(open->AsText(), u"open global c1");
    auto* close = dynamic_cast<TMssqlClose*>(m.At(1));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->stGlobal, nullptr);
    EXPECT_EQ(Text(close->stCursorName), u"@cur");
    auto* cursor = dynamic_cast<TMssqlDeallocate*>(m.At(2));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Text(cursor->stCursor), u"cursor");
    EXPECT_EQ(cursor->stGlobal, nullptr);
    EXPECT_EQ(cursor->AsText(), u"deallocate cursor c2");
    auto* global = dynamic_cast<TMssqlDeallocate*>(m.At(3));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(Text(global->stGlobal), u"global");
    EXPECT_EQ(Text(global->stCursorName), u"@c3");
    auto* nested = dynamic_cast<TMssqlOpen*>(InBlock(m.At(4), 0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->SqlStatementType, sstMssqlOpen);
    EXPECT_EQ(Text(nested->stCursorName), u"c4");
}

TEST(MssqlControlFlow, UseFilesItsDatabaseWithTheOutermostStatement)
{
    TModel m(u"use master\r\ngo\r\ncreate procedure p as\r\nbegin\r\n  use sales\r\n  select 1\r\nend");
    auto has = [](TCustomSqlStatement* s, const char16_t* name) {
        for (int i = 0; s && i < s->DatabaseTokens().Count(); ++i)
            if (s->DatabaseTokens().GetItem(i)->SourceCode == name)
                return true;
        return false;
    };
    EXPECT_TRUE(has(m.At(0), u"master"));
    EXPECT_TRUE(has(m.At(2), u"sales"));
    EXPECT_FALSE(has(m.At(2), u"master"));
}

TEST(MssqlControlFlow, UpdateTestOfATriggerMarksTheTablesColumns)
{
    TModel m(u"create trigger tr on dbo.t after update as\r\nbegin\r\n"
             u"  if update(price) or not update(qty) print 'changed'\r\nend\r\n"
             u"if update(price) print 'no trigger'");
    auto* trigger = dynamic_cast<TMssqlCreateTrigger*>(m.At(0));
    ASSERT_NE(trigger, nullptr);
    std::vector<TSourceToken*> marked;
    for (int i = 0; i < trigger->SourceTokenList()->Count(); ++i) {
        TSourceToken* t = trigger->SourceTokenList()->GetItem(i);
        if (t->Location == elcreatetriggerTableName && t->DBObjType == ttObjField)
            marked.push_back(t);
    }
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(Text(marked[0]), u"price");
    EXPECT_EQ(Text(marked[1]), u"qty");
    // Outside a trigger the same test is an ordinary condition.
    auto* alone = dynamic_cast<TMssqlIfElse*>(m.At(1));
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(alone->condition, nullptr);
    for (int i = 0; i < alone->SourceTokenList()->Count(); ++i)
        EXPECT_NE(alone->SourceTokenList()->GetItem(i)->Location, elcreatetriggerTableName);
}

TEST(MssqlControlFlow, TableVariableColumnsAndComputedColumns)
{
    TModel m(u"declare @t table (qty int, price money, total as qty * price, tag as upper(name))");
    auto* declare = dynamic_cast<TMssqlDeclare*>(m.At(0));
    ASSERT_NE(declare, nullptr);
    std::vector<std::u16string> fields;
    for (int i = 0; i < declare->SourceTokenList()->Count(); ++i) {
        TSourceToken* t = declare->SourceTokenList()->GetItem(i);
        if (t->DBObjType == ttObjField && t->Location == eldeclare)
            fields.push_back(t->SourceCode);
    }
    // The columns, then what the computed columns read.
    EXPECT_EQ(fields, (std::vector<std::u16string>{u"qty", u"price", u"total", u"qty", u"price", u"tag", u"name"}));
    // The table variable's name is filed once among the statement's tables.
    int tables = 0;
    for (int i = 0; i < declare->TableTokens().Count(); ++i)
        tables += declare->TableTokens().GetItem(i)->SourceCode == u"@t";
    EXPECT_EQ(tables, 1);
}

TEST(MssqlControlFlow, Layouts)
{
    CheckMssqlFormatCases({
        // An initial value's further lines stand under its first token, also where the type
        // alignment moved it.
        {u"declare @total int = (select count(*) from dbo.orders where status = 'open'), @n int",
         CrLfLines({u"DECLARE @total INT = (SELECT Count(*)", u"                      FROM   dbo.orders",
                    u"                      WHERE  status = 'open'),", u"        @n     INT"})},
        {u"declare @n int, @total int = (select count(*) from dbo.orders where status = 'open')",
         CrLfLines({u"DECLARE @n     INT,", u"        @total INT = (SELECT Count(*)",
                    u"                      FROM   dbo.orders", u"                      WHERE  status = 'open')"})},
        // Option settings: their words are keywords, their names stay names.
        {u"set nocount, xact_abort on; set transaction isolation level snapshot; set identity_insert dbo.regions on",
         CrLfLines({u"SET NOCOUNT, XACT_ABORT ON;", u"SET TRANSACTION ISOLATION LEVEL SNAPSHOT;",
                    u"SET IDENTITY_INSERT dbo.regions ON"})},
        {u"waitfor delay '00:00:05'; waitfor time @at",
         CrLfLines({u"WAITFOR DELAY '00:00:05';", u"", u"WAITFOR TIME @at"})},
        {u"declare c insensitive scroll cursor for select a from t; deallocate cursor c",
         CrLfLines({u"DECLARE c INSENSITIVE SCROLL CURSOR FOR", u"  SELECT a", u"  FROM   t;", u"", u"DEALLOCATE CURSOR c"})},
        // A ";" before THROW begins THROW's line, against THROW as typed; after a statement
        // without one it ends that.
        {u"begin catch\r\nif xact_state() <> 0 rollback transaction;\r\n;throw\r\nend catch",
         CrLfLines({u"BEGIN CATCH", u"  IF Xact_state() <> 0", u"    ROLLBACK TRANSACTION;", u"", u"  ;THROW", u"END CATCH"})},
        {u"begin catch\r\nif xact_state() <> 0 rollback transaction\r\n;throw\r\nend catch",
         CrLfLines({u"BEGIN CATCH", u"  IF Xact_state() <> 0", u"    ROLLBACK TRANSACTION;", u"", u"  THROW", u"END CATCH"})},
        {u"begin\r\nagain: if @i < 3 goto again else break\r\nend",
         CrLfLines({u"BEGIN", u"  again:", u"", u"  IF @i < 3", u"    GOTO again", u"  ELSE", u"    BREAK", u"END"})},
    });
}

// A ";" that closes nothing stays in front of the statement it was typed before; one typed
// after a statement's own ";" stays behind it.
TEST(MssqlControlFlow, SemicolonsTypedOutOfPlace)
{
    CheckMssqlFormatCases({
        {u";throw 51000, @msg, 1;", CrLfLines({u";THROW 51000, @msg, 1;"})},
        {u"print 1\r\nGO\r\n;throw 51000, @msg, 1", CrLfLines({u"PRINT 1", u"", u"GO", u"", u";THROW 51000, @msg, 1"})},
        {u"select 1;\r\n;with c as (select 1 a) select a from c",
         CrLfLines({u"SELECT 1;", u"", u";WITH c", u"     AS (SELECT 1 a)", u"SELECT a", u"FROM   c"})},
        {u"-- failed\r\n; throw", CrLfLines({u"-- failed", u"; THROW"})},
        {u"begin catch ;throw end catch", CrLfLines({u"BEGIN CATCH;", u"  THROW", u"END CATCH"})},
        {u"if @a = 1 print 1 else ;throw;", CrLfLines({u"IF @a = 1", u"  PRINT 1", u"ELSE", u"  ;THROW;"})},
        {u"begin; print 1 end", CrLfLines({u"BEGIN;", u"  PRINT 1", u"END"})},
        {u"if @a = 1\r\nbegin\r\nprint 1;;\r\n;throw\r\nend",
         CrLfLines({u"IF @a = 1", u"  BEGIN", u"    PRINT 1;;", u"", u"    ;THROW", u"  END"})},
    });
    // Without blank lines between the statements of a body, the same.
    auto noBlankLines = [](const std::u16string& text) {
        return FormatWithOptions(text, [](TLzFmtOpt& o) { o.SetInsertBlankLineInBatchSqls(false); });
    };
    const std::u16string once = noBlankLines(u"begin\r\nprint 1;;\r\n;throw\r\nend");
    EXPECT_EQ(Narrow(once), Narrow(CrLfLines({u"BEGIN", u"  PRINT 1;;", u"  ;THROW", u"END"})));
    EXPECT_EQ(Narrow(noBlankLines(once)), Narrow(once));
}

// A query after RETURN, and the cursor query after FOR, belong to their statement with the WITH
// list in front of them; all the query's lines stand below RETURN, indented.
TEST(MssqlControlFlow, QueriesOfControlStatements)
{
    CheckMssqlFormatCases({
        {u"create function dbo.recent(@n int) returns table as return with c as (select top (@n) id from t) select id from c",
         CrLfLines({u"CREATE FUNCTION dbo.Recent(@n INT)", u"RETURNS TABLE", u"AS", u"  RETURN", u"    WITH c",
                    u"         AS (SELECT TOP (@n) id", u"             FROM   t)", u"    SELECT id", u"    FROM   c"})},
        {u"if @a = 1 return select a from t where b = 1",
         CrLfLines({u"IF @a = 1", u"  RETURN", u"    SELECT a", u"    FROM   t", u"    WHERE  b = 1"})},
        {u"declare c cursor local for with q as (select 1 a) select a from q",
         CrLfLines({u"DECLARE c CURSOR LOCAL FOR", u"  WITH q", u"       AS (SELECT 1 a)", u"  SELECT a", u"  FROM   q"})},
        {u"fetch relative -1 from c into @a", CrLfLines({u"FETCH RELATIVE -1 FROM c INTO @a"})},
    });
}

// A DECLARE of a name without its at sign takes a type and joins the list and its alignment.
TEST(MssqlControlFlow, DeclaredNamesWithoutAtSign)
{
    CheckMssqlFormatCases({
        {u"declare x int, @y varchar(10)", CrLfLines({u"DECLARE x  INT,", u"        @y VARCHAR(10)"})},
        {u"declare total as decimal(10,2), who sysname",
         CrLfLines({u"DECLARE total AS DECIMAL(10, 2),", u"        who   SYSNAME"})},
        {u"declare c scroll cursor for select 1", CrLfLines({u"DECLARE c SCROLL CURSOR FOR", u"  SELECT 1"})},
    });
    // No initial value after such a name: the statement comes back as typed.
    EXPECT_EQ(Narrow(FormatMssql(u"declare  x int = 1")), "declare  x int = 1\r\n");
    TMssqlParsed p(u"declare x as int, @y money");
    auto* declare = StatementAs<TMssqlDeclare>(p);
    ASSERT_NE(declare, nullptr);
    ASSERT_EQ(p.result, 0);
    ASSERT_NE(declare->vars, nullptr);
    ASSERT_EQ(declare->vars->Count(), 2);
    auto* x = dynamic_cast<_TMssql_declare_var*>(declare->vars->NodeAt(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(Text(x->_var_name), u"x");
    EXPECT_EQ(Text(x->_withas), u"as");
    EXPECT_EQ(x->_vartype, dvtGeneric);
}

TEST(MssqlControlFlow, BlocksKeptOnTheLineOfTheirIfOrElse)
{
    // BEGIN stays on the line of IF, WHILE or ELSE: a first branch is still shifted by its
    // indent, a block after ELSE is not shifted at all.
    const TMssqlSettings sameLine = {{"IndentationBlockLeftOnNewline", "0"}};
    struct TCase {
        const char16_t* input;
        std::u16string answer;
    };
    const std::vector<TCase> cases = {
        {u"if @a = 1 begin print 1; print 2 end else begin print 3 end",
         CrLfLines({u"IF @a = 1 BEGIN", u"    PRINT 1;", u"", u"    PRINT 2", u"  END", u"ELSE BEGIN", u"  PRINT 3", u"END"})},
        {u"while @i < 3 begin set @i += 1 end", CrLfLines({u"WHILE @i < 3 BEGIN", u"    SET @i += 1", u"  END"})},
    };
    for (const TCase& c : cases) {
        const std::u16string once = FormatMssql(c.input, sameLine);
        EXPECT_EQ(Narrow(once), Narrow(c.answer));
        EXPECT_EQ(Narrow(FormatMssql(once, sameLine)), Narrow(once));
    }
}

TEST(MssqlControlFlow, RightAlignedDeclarationNames)
{
    const std::u16string text = u"declare @a int, @bb varchar(10), @c as money = 0";
    EXPECT_EQ(Narrow(FormatMssql(text)),
              Narrow(CrLfLines({u"DECLARE @a  INT,", u"        @bb VARCHAR(10),", u"        @c  AS MONEY = 0"})));
    EXPECT_EQ(Narrow(FormatWithOptions(text, [](TLzFmtOpt& o) { o.SetCreatetable_Fieldlist_Align_option(aloRight); })),
              Narrow(CrLfLines({u"DECLARE  @a INT,", u"        @bb VARCHAR(10),", u"         @c AS MONEY = 0"})));
    // Wrapped lists are not aligned at all: the items follow their commas as a wrapped CREATE TABLE
    // list does.
    EXPECT_EQ(Narrow(FormatWithOptions(text,
                                       [](TLzFmtOpt& o) {
                                           o.SetCreatetable_Fieldlist_Align_option(aloRight);
                                           o.Setdeclare_list_style(asWrapped);
                                       })),
              Narrow(CrLfLines({u"DECLARE @a INT,@bb VARCHAR(10),@c AS MONEY = 0"})));
}

}  // namespace
