// Statements the T-SQL grammar keeps as typed: a keyword with its raw run, the stubs, and what
// the error recovery makes of a statement it cannot read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlDeclareSet.h"

namespace {

// The statements of a text, split and classified as the library does, and parsed.
struct Script {
    explicit Script(const std::u16string& text) : korvel(DbVMssql)
    {
        FormatMssql(u"select 1");  // registers the grammar and the statement classes
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        for (int i = 0; i < korvel.SqlStatements()->Count(); ++i) {
            TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(i);
            results.push_back(s->Parse());
            statements.push_back(s);
        }
    }
    TKorvel korvel;
    std::vector<TCustomSqlStatement*> statements;
    std::vector<int> results;
};

// One statement read by the grammar alone, with the errors it reports.
struct Recovered {
    explicit Recovered(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        parser = std::make_unique<TLzParserMssqlSql>(nullptr);
        parser->OnParseErrorHandle = [this](TLzParseErrorType type, const std::u16string& msg,
                                            const std::u16string& text2, int, int) {
            types.push_back(type);
            errors += text2 + u": " + msg + u"\n";
        };
        parser->SetSourceTokenList(stmt->SourceTokenList());
        parser->curtokenpos = 0;
        result = parser->yyparse();
        wrapper = dynamic_cast<_TMssqlStmt*>(parser->Root());
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    std::unique_ptr<TLzParserMssqlSql> parser;
    int result = -1;
    std::vector<TLzParseErrorType> types;
    std::u16string errors;
    _TMssqlStmt* wrapper = nullptr;
};

}  // namespace

TEST(MssqlRecovery, AnUnreadableStatementIsRecoveredAndReportedOnce)
{
    // The parse goes on to the end; at the start of a batch the stretch is taken as a call of a
    // procedure without EXEC, beginning at the statement's first token.
    for (const char16_t* text : {u"select a from t where a < b < c", u"select a from t where", u"update t set",
                                 u"select a from t where a < b < c;"}) {
        Recovered r(text);
        EXPECT_EQ(r.result, 0) << Narrow(text);
        ASSERT_NE(r.wrapper, nullptr) << Narrow(text);
        auto* call = dynamic_cast<_TMssqlExecute*>(r.wrapper->_sqlstmtnode);
        ASSERT_NE(call, nullptr) << Narrow(text);
        EXPECT_EQ(call->_execType, metNoExecKeyword);
        ASSERT_NE(call->_stStarttoken, nullptr);
        EXPECT_EQ(call->_stStarttoken->SourceCode, std::u16string(text).substr(0, 6));
        ASSERT_EQ(r.types.size(), 1u) << Narrow(r.errors);
        EXPECT_EQ(r.types[0], spSyntaxError);
        // Every token up to the ";" is one the recovery passed over; the ";" closes the statement.
        bool closed = false;
        for (TSourceToken* t : *r.stmt->SourceTokenList()) {
            if (t->TokenCode == 0)
                continue;
            if (t->TokenCode == ';') {
                EXPECT_EQ(r.wrapper->_sqlstmtnode->stTA(), t);
                closed = true;
            }
            EXPECT_EQ(t->TokenStatus == tsSynataxError, !closed) << Narrow(t->SourceCode);
        }
    }
}

TEST(MssqlRecovery, OtherReadingsComeBeforeTheRecovery)
{
    // A keyword used as a column name is read again as a name: no recovery, no error.
    Recovered r(u"select cursor from t");
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.errors.empty()) << Narrow(r.errors);
    ASSERT_NE(r.wrapper, nullptr);
    EXPECT_EQ(r.wrapper->_sqlstmtnode->Nodetype(), T_SelectStmt);
}

TEST(MssqlRecovery, NestingDeeperThanTheParseStackIsReportedWithItsCodes)
{
    // The stack error, then the abort that ends the parse; the recovery is not tried.
    std::u16string text = u"SELECT 1 FROM t WHERE ";
    text += std::u16string(2000, u'(') + u"a = 1" + std::u16string(2000, u')');
    Recovered r(text);
    EXPECT_NE(r.result, 0);
    EXPECT_EQ(r.types, (std::vector<TLzParseErrorType>{spError, spFatalAbort}));
    EXPECT_EQ(r.errors, u"error 1010: yyparse stack overflow\nerror 1001: abort !!! \n");
    EXPECT_EQ(FormatMssql(text), MssqlNotValid(text));
}

TEST(MssqlRecovery, AnUnreadableStatementMakesTheTextNotValid)
{
    const std::u16string text = u"select a from t;\r\nselect a from t where a < b < c;\r\n";
    EXPECT_EQ(FormatMssql(text), MssqlNotValid(text));
}

TEST(MssqlRawStatements, KeywordAndRawRun)
{
    struct Case {
        const char16_t* text;
        TSqlStatementType type;
        const char16_t* desc;
    };
    const Case cases[] = {
        {u"DBCC CHECKDB (mydb)", sstMssqlDBCC, u"DBCC CHECKDB ( mydb )"},
        {u"dbcc checkident ('master.dbo.t', reseed, 0) with no_infomsgs;", sstMssqlDBCC,
         u"dbcc checkident ( 'master.dbo.t' , reseed , 0 ) with no_infomsgs"},
        {u"readtext master.dbo.pub_info.pr_info @ptr 1 25", sstMssqlReadtext,
         u"readtext master.dbo.pub_info.pr_info @ptr 1 25"},
        // The permissions are words of the REVOKE, not statements of their own.
        {u"REVOKE SELECT ON t FROM u", sstRevoke, u"REVOKE SELECT ON t FROM u"},
        {u"revoke select, insert, update, delete, execute on dbo.t from app_user", sstRevoke,
         u"revoke select , insert , update , delete , execute on dbo.t from app_user"},
    };
    for (const Case& c : cases) {
        Script s(c.text);
        ASSERT_EQ(s.statements.size(), 1u) << Narrow(c.text);
        EXPECT_EQ(s.results[0], 0) << Narrow(c.text) << Narrow(s.statements[0]->ErrorMessages());
        auto* stmt = dynamic_cast<TMssqlDummyStmt*>(s.statements[0]);
        ASSERT_NE(stmt, nullptr) << Narrow(c.text);
        EXPECT_EQ(stmt->SqlStatementType, c.type) << Narrow(c.text);
        EXPECT_EQ(stmt->AsText(), c.desc);
        // The run never takes the ";".
        for (TSourceToken* t : *stmt->Root()->RawTokens())
            EXPECT_NE(t->TokenCode, ';');
    }
}

TEST(MssqlRawStatements, TheRunKeepsBlanksAndCommentsAndStopsBeforeAnotherStatement)
{
    Recovered r(u"DBCC FREEPROCCACHE -- all plans\r\n  WITH NO_INFOMSGS");
    ASSERT_NE(r.wrapper, nullptr);
    TLz_Node* node = r.wrapper->_sqlstmtnode;
    ASSERT_EQ(node->Nodetype(), T_MssqlDBCC);
    std::u16string raw;
    for (TSourceToken* t : *node->RawTokens())
        raw += t->SourceCode;
    // The blank right after the keyword is left out, everything else is kept (the statement's
    // closing line break too).
    EXPECT_EQ(raw.substr(0, 50), u"DBCCFREEPROCCACHE -- all plans\r\n  WITH NO_INFOMSGS");

    // A block after the run is a statement of its own: the run ends before it and the grammar
    // reads the raw statement without an error.
    Recovered stop(u"dbcc checkdb\r\nbegin\r\nprint 1\r\nend");
    EXPECT_TRUE(stop.errors.empty()) << Narrow(stop.errors);
    ASSERT_NE(stop.wrapper, nullptr);
    EXPECT_EQ(stop.wrapper->_sqlstmtnode->Nodetype(), T_MssqlDBCC);
    // The statement object then keeps the text as typed, as before the grammar read DBCC.
    Script s(u"dbcc checkdb\r\nbegin\r\nprint 1\r\nend");
    ASSERT_GE(s.statements.size(), 1u);
    EXPECT_EQ(s.results[0], 0);
    EXPECT_EQ(s.statements[0]->ErrorCount(), 0);
    EXPECT_EQ(s.statements[0]->SqlStatementType, sstMssqlDBCC);
    const std::u16string text = u"dbcc checkdb\r\nbegin\r\n  print 1\r\nend\r\n";
    EXPECT_EQ(FormatMssql(text).find(u"-- not a valid"), std::u16string::npos) << Narrow(FormatMssql(text));

    // BACKUP and RESTORE read the same way.
    for (const char16_t* t : {u"BACKUP DATABASE sales TO DISK = 'd:\\sales.bak' WITH INIT",
                              u"restore log sales from disk = 'x' with norecovery"}) {
        Recovered b(t);
        ASSERT_NE(b.wrapper, nullptr) << Narrow(t);
        EXPECT_TRUE(b.errors.empty()) << Narrow(b.errors);
        const TNodeTag tag = b.wrapper->_sqlstmtnode->Nodetype();
        EXPECT_TRUE(tag == T_MssqlBackup || tag == T_MssqlRestore) << Narrow(t);
    }
}

TEST(MssqlRawStatements, StubsJoinTheirWordsWithOneBlank)
{
    Recovered r(u"SETUSER   'mary'");
    ASSERT_NE(r.wrapper, nullptr);
    ASSERT_EQ(r.wrapper->_sqlstmtnode->Nodetype(), T_MssqlStmtStub);
    // The wrapper makes the stub's statement object.
    r.wrapper->DoParse(nullptr);
    ASSERT_NE(dynamic_cast<TMssqlStmtStub*>(r.wrapper->_sqlstmt.get()), nullptr);
    EXPECT_EQ(r.wrapper->_sqlstmt->AsText(), u"SETUSER 'mary'");
    EXPECT_EQ(r.wrapper->_sqlstmt->SqlStatementType, sstMssqlStmtStub);
}

TEST(MssqlRawStatements, AWrappedKindWithoutAModelIsStillParsed)
{
    Recovered r(u"waitfor delay '00:00:05'");
    ASSERT_NE(r.wrapper, nullptr);
    r.wrapper->DoParse(nullptr);
    auto* stmt = dynamic_cast<TMssqlDummyStmt*>(r.wrapper->_sqlstmt.get());
    ASSERT_NE(stmt, nullptr);
    EXPECT_TRUE(stmt->IsParsed);
    // WAITFOR keeps its words as its model: no text of its own replaces them.
    EXPECT_EQ(stmt->SqlStatementType, sstMssqlWaitfor);
    EXPECT_EQ(stmt->RawSqlText().find(u"not supported"), std::u16string::npos);
    // Its text is still made of its solid raw tokens.
    EXPECT_EQ(stmt->AsText(), u"waitfor delay '00:00:05'");
}

TEST(MssqlErrorStatement, TakesOneStretchAndItsLineTail)
{
    // Two stretches of error tokens separated by a valid token: each error statement takes its
    // own, and tokens taken once are not taken again.
    TKorvel korvel(DbVMssql);
    korvel.SetSqlTextFromString(u"-- bad\r\nfoo bar baz; qux quux /* tail */\r\nselect 1");
    korvel.GetRawSqlStatements();
    TSourceTokenList& all = *korvel.SqlStatements()->GetStatement(0)->SourceTokenList()->GetItem(0)->Container;
    auto find = [&](const std::u16string& text) -> TSourceToken* {
        for (TSourceToken* t : all)
            if (t->SourceCode == text)
                return t;
        return nullptr;
    };
    for (const char16_t* w : {u"foo", u"bar", u"qux", u"quux"}) {
        ASSERT_NE(find(w), nullptr);
        find(w)->TokenStatus = tsSynataxError;
    }

    auto make = [&](TSourceToken* start) {
        auto node = std::make_unique<_TMssqlErrorStmt>();
        node->errorstmtstarttoken = start;
        auto stmt = std::make_unique<TMssqlErrorStmt>(DbVMssql);
        stmt->SetRoot(node.get());
        EXPECT_EQ(stmt->DoParseStatement(nullptr), 0);
        return std::make_pair(std::move(node), std::move(stmt));
    };
    auto [n1, first] = make(find(u"foo"));
    ASSERT_EQ(first->SourceTokenList()->Count(), 3);  // foo, the blank, bar
    EXPECT_EQ(find(u"foo")->TokenStatus, tsSynataxErrorProcessed);
    EXPECT_TRUE(first->IsCmtBeforeStmt());
    EXPECT_FALSE(first->IsSpaceBeforeStmt());
    // baz is solid and valid: the text stops at it, after the blank on the same line.
    EXPECT_EQ(first->AsText(), u"-- bad\r\nfoo bar ");

    auto [n2, second] = make(find(u"foo"));
    EXPECT_EQ(n2->errorstmtstarttoken, find(u"qux"));
    EXPECT_TRUE(second->IsSpaceBeforeStmt());
    EXPECT_TRUE(second->IsCmtAfterStmt());
    // A comment on the last token's line stays with the error text, up to its line break.
    EXPECT_EQ(second->AsText(), u"qux quux /* tail */\r\n");
    // Its printer copies the same stretch: the comment on its line kept, the next statement not.
    second->CreatePP();
    ASSERT_NE(second->PrettyPrinter(), nullptr);
    EXPECT_EQ(second->AsPrettyText(), u"qux quux /* tail */");

    auto [n3, none] = make(find(u"qux"));
    EXPECT_EQ(n3->errorstmtstarttoken, nullptr);
    EXPECT_EQ(none->SourceTokenList()->Count(), 0);
    EXPECT_EQ(none->AsText(), u"");
}

TEST(MssqlRawStatements, ScriptsWithRawStatementsFormatAsTyped)
{
    const std::u16string text =
        u"DBCC CHECKDB (sales) WITH NO_INFOMSGS;\r\n"
        u"BACKUP DATABASE sales TO DISK = 'd:\\backup\\sales.bak' WITH INIT, NAME = 'sales full';\r\n"
        u"SELECT a FROM t;\r\n";
    // DBCC is read as its keyword and a raw run, whose letter case follows the options; BACKUP
    // DATABASE the same way, its destination and options on clause lines.
    const std::u16string once = FormatMssql(text);
    EXPECT_EQ(once, CrLfLines({u"DBCC checkdb (sales) WITH no_infomsgs;", u"", u"BACKUP DATABASE sales",
                               u"  TO DISK = 'd:\\backup\\sales.bak'", u"  WITH INIT, NAME = 'sales full';", u"",
                               u"SELECT a", u"FROM   t;"}));
    EXPECT_EQ(FormatMssql(once), once);
}

TEST(MssqlRecovery, OddTextsNeverLoseTheirText)
{
    // Texts cut short or holding stray words around the raw statements and the recovery: each is
    // either formatted to a fixed point or answered not valid with the text unchanged.
    for (const char16_t* text :
         {u"dbcc", u"dbcc;", u"dbcc ;;", u"kill 52", u"checkpoint", u"select", u"select ;", u"; select 1",
          u"select 1 from", u"select * from openrowset(", u"select * from openrowset('a', 'b', 'select from')",
          u"update", u"readtext", u"revoke", u"select next value for", u"select cast(1 as xml(", u"with x as",
          u"dbcc checkdb -- unterminated /* comment", u"select 1 where (1 = (2"}) {
        const std::u16string answer = FormatMssql(text);
        if (answer.rfind(u"-- not a valid", 0) == 0) {
            EXPECT_EQ(answer, MssqlNotValid(text)) << Narrow(text);
        } else {
            EXPECT_EQ(FormatMssql(answer), answer) << Narrow(text);
        }
    }
}

TEST(MssqlControlStatements, TextsTypesAndTerminators)
{
    struct Case {
        const char16_t* text;
        TSqlStatementType type;
        const char16_t* desc;
        const char16_t* semicolon;  // the statement's own ";", or nothing
    };
    const Case cases[] = {
        {u"BEGIN END", sstMssqlBlock, u"begin\r\n\r\nend", nullptr},
        {u"BEGIN; select 1; END;", sstMssqlBlock, u"begin;\r\nSelect 1;\r\n\r\nend;", u";"},
        {u"SET NOCOUNT ON;", sstMssqlSet, u"SET NOCOUNT ON", u";"},
        {u"SET NOCOUNT ON -- quiet", sstMssqlSet, u"SET NOCOUNT ON", nullptr},
        // The ";" after the last branch ends the IF; the one after the first branch stays there.
        {u"if @a = 1 print 'x'; else print 'y';", sstMssqlIf, u"if @a = 1\r\n  print 'x';\r\nelse\r\n  print 'y'", u";"},
        {u"declare c cursor local fast_forward for select 1", sstMssqlDeclare,
         u"declare c cursor local fast_forward for\r\nSelect 1", nullptr},
        {u"declare @a int = 1, @b as varchar(10)", sstMssqlDeclare, u"declare\r\n  @a int = 1,\r\n  @b  as varchar(10)", nullptr},
    };
    for (const Case& c : cases) {
        Script s(c.text);
        ASSERT_EQ(s.statements.size(), 1u) << Narrow(c.text);
        TCustomSqlStatement* stmt = s.statements[0];
        EXPECT_EQ(s.results[0], 0) << Narrow(c.text);
        EXPECT_EQ(stmt->SqlStatementType, c.type) << Narrow(c.text);
        EXPECT_EQ(stmt->AsText(), c.desc) << Narrow(c.text);
        EXPECT_EQ(stmt->SemiColonEnded ? stmt->SemiColonEnded->SourceCode : std::u16string(),
                  c.semicolon ? std::u16string(c.semicolon) : std::u16string()) << Narrow(c.text);
    }
}
