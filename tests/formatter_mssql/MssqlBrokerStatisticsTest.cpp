// T-SQL statistics statements, the Service Broker statements, RAISERROR in its three forms, DROP
// of the object kinds kept as their words, the CREATE/ALTER stubs, DENY and INSERT ... EXEC:
// their layout, their texts, their models and what they leave as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlBrokerNodes.h"
#include "dialects/mssql/MssqlExecNodes.h"
#include "dialects/mssql/MssqlRaiserror.h"
#include "dialects/mssql/MssqlStatistics.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/CaseExpression.h"
#include "tree/DottedName.h"
#include "tree/NameListNodes.h"

namespace {

struct TCase {
    const char16_t* input;
    std::u16string answer;
};

// Each input formats to its answer, and the answer to itself.
void CheckCases(const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input) << "\n--->\n" << Narrow(once);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

using TParsed = TMssqlParsed;

// A text without the line breaks at its end (a pretty text ends with its last token's).
std::u16string Trimmed(std::u16string s)
{
    while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n'))
        s.pop_back();
    return s;
}

struct TText {
    const char16_t* input;
    std::u16string text;
};

void CheckTexts(const std::vector<TText>& texts)
{
    for (const TText& t : texts) {
        TParsed p(t.input);
        ASSERT_EQ(p.result, 0) << Narrow(t.input) << Narrow(p.stmt->ErrorMessages());
        EXPECT_EQ(p.stmt->AsText(), t.text) << Narrow(t.input) << "\n--->\n" << Narrow(p.stmt->AsText());
    }
}

}  // namespace

TEST(MssqlBroker, Layout)
{
    CheckCases({
        {u"begin dialog conversation @h from service [//Init] to service '//Target' on contract [//C] with encryption = off",
         CrLfLines({u"BEGIN DIALOG CONVERSATION @h", u"  FROM SERVICE [//Init]", u"  TO SERVICE '//Target'", u"  ON CONTRACT [//C]",
                    u"  WITH ENCRYPTION = OFF"})},
        // After a related conversation each further setting begins a line.
        {u"begin dialog @h from service s to service 't', 'i' with related_conversation_group = @g, lifetime = 60, encryption = on",
         CrLfLines({u"BEGIN DIALOG @h", u"  FROM SERVICE s", u"  TO SERVICE 't', 'i'", u"  WITH RELATED_CONVERSATION_GROUP = @g,",
                    u"  LIFETIME = 60,", u"  ENCRYPTION = ON"})},
        // Only MESSAGE begins a line; the body stays after the type.
        {u"send on conversation @h message type [//Req] (@body)",
         CrLfLines({u"SEND ON CONVERSATION @h", u"  MESSAGE TYPE [//Req] (@body)"})},
        {u"end conversation @h with error = @code description = 'gone'",
         CrLfLines({u"END CONVERSATION @h WITH ERROR = @code DESCRIPTION = 'gone'"})},
        // END CONVERSATION inside a block is no end of the block.
        {u"begin end conversation @h with cleanup; end",
         CrLfLines({u"BEGIN", u"  END CONVERSATION @h WITH CLEANUP;", u"END"})},
        // The conversation statements without a model of their own, and RECEIVE in WAITFOR, keep
        // their words as typed; WAITFOR's own words (RECEIVE, TIMEOUT) take the keywords' case.
        {u"begin waitfor (receive top(1) @h = conversation_handle from dbo.q), timeout 5000 end",
         CrLfLines({u"BEGIN", u"  WAITFOR (RECEIVE TOP(1) @h = conversation_handle FROM dbo.q), TIMEOUT 5000", u"END"})},
        {u"begin move conversation @h to @g; get conversation group @g from q; begin conversation timer (@h) timeout = 5 end",
         CrLfLines({u"BEGIN", u"  MOVE CONVERSATION @h TO @g;", u"", u"  GET CONVERSATION GROUP @g FROM q;", u"",
                    u"  BEGIN CONVERSATION timer (@h) timeout = 5", u"END"})},
        {u"receive top(1) @h = conversation_handle from dbo.q", CrLfLines({u"receive top(1) @h = conversation_handle from dbo.q"})},
    });
}

TEST(MssqlStubs, CreateAlterDenyAndInsertExec)
{
    CheckCases({
        {u"if not exists (select 1 from sys.service_queues where name = 'q') create queue dbo.q",
         CrLfLines({u"IF NOT EXISTS (SELECT 1", u"               FROM   sys.service_queues", u"               WHERE  name = 'q')",
                    u"  CREATE QUEUE dbo.q"})},
        // EXECUTE AS inside the activation list is a word of the queue.
        {u"create queue dbo.q with activation (status = on, procedure_name = dbo.p, execute as self)",
         CrLfLines({u"create queue dbo.q with activation (status = on, procedure_name = dbo.p, execute as self)"})},
        {u"begin alter queue dbo.q with activation (status = off, execute as owner); end",
         CrLfLines({u"BEGIN", u"  ALTER QUEUE dbo.q WITH activation (status = OFF, EXECUTE AS owner);", u"END"})},
        // The SET of ALTER DATABASE belongs to it.
        {u"if @a = 1 alter database x set recovery simple", CrLfLines({u"IF @a = 1", u"  ALTER DATABASE x", u"    SET RECOVERY SIMPLE"})},
        // CREATE SCHEMA takes every word up to its ";", a block's END too: the block is kept as typed.
        {u"begin create schema s authorization dbo create table t (a int) end",
         CrLfLines({u"begin create schema s authorization dbo create table t (a int) end"})},
        {u"begin create schema s authorization dbo create table t (a int); end",
         CrLfLines({u"BEGIN", u"  CREATE SCHEMA s AUTHORIZATION dbo CREATE TABLE t (a int);", u"END"})},
        {u"begin deny select, insert on t to u end", CrLfLines({u"BEGIN", u"  DENY", u"    SELECT,INSERT", u"    ON t", u"  TO u", u"END"})},
        {u"insert into t exec dbo.p 1, @b = 2", CrLfLines({u"INSERT INTO t", u"EXEC dbo.P", u"  1,", u"  @b = 2"})},
        {u"insert into t (a) execute ('select 1')", CrLfLines({u"INSERT INTO t", u"            (a)", u"EXECUTE ('select 1')"})},
        {u"create statistics s1 on dbo.t (a, b) where a > 1 with sample 50 percent, norecompute",
         CrLfLines({u"CREATE STATISTICS s1 ON dbo.t (a, b) WHERE a > 1 WITH SAMPLE 50 PERCENT, NORECOMPUTE"})},
        {u"begin update statistics dbo.t ix1 with fullscan end", CrLfLines({u"BEGIN", u"  UPDATE STATISTICS dbo.t ix1", u"    WITH FULLSCAN", u"END"})},
        {u"drop statistics dbo.t.s1", CrLfLines({u"DROP STATISTICS dbo.t.s1"})},
        {u"raiserror 50001 'text'", CrLfLines({u"RAISERROR 50001 'text'"})},
        {u"begin raiserror @id @msg end", CrLfLines({u"BEGIN", u"  RAISERROR @id @msg", u"END"})},
        // Stacked WITH options: each further option is shifted by the distance from WITH to the
        // first option, counted from the statement's own indentation.
        {u"raiserror ('failed', 16, 1) with nowait, log, seterror",
         CrLfLines({u"RAISERROR ('failed',16,1) WITH NOWAIT,", u"     LOG,", u"     SETERROR"})},
        {u"begin raiserror ('order %d missing', 16, 1, @id) with nowait, log\r\nraiserror ('second', 10, 1) with log, nowait end",
         CrLfLines({u"BEGIN", u"  RAISERROR ('order %d missing',16,1,@id) WITH NOWAIT,", u"       LOG", u"", u"  RAISERROR ('second',10,1) WITH LOG,",
                    u"       NOWAIT", u"END"})},
        {u"if @x = 1 raiserror ('a', 16, 1) with log, nowait", CrLfLines({u"IF @x = 1", u"  RAISERROR ('a',16,1) WITH LOG,", u"       NOWAIT"})},
    });
}

TEST(MssqlBroker, TextsOfTheStatements)
{
    CheckTexts({
        {u"END CONVERSATION @h", u"END CONVERSATION @h"},
        {u"END CONVERSATION @h WITH ERROR = 50 DESCRIPTION = 'gone'", u"END CONVERSATION @h WITH ERROR = 50 DESCRIPTION = 'gone'"},
        {u"end conversation @h with cleanup", u"end conversation @h with cleanup"},
        {u"SEND ON CONVERSATION @h MESSAGE TYPE m1 (@body)", u"SEND ON CONVERSATION @h\r\n  MESSAGE TYPE m1\r\n  (@body)"},
        {u"SEND ON CONVERSATION @h", u"SEND ON CONVERSATION @h"},
        {u"BEGIN DIALOG @h FROM SERVICE s1 TO SERVICE 'tgt', 'inst' ON CONTRACT c1 WITH RELATED_CONVERSATION = @r, LIFETIME = 60",
         u"BEGIN DIALOG @h\r\n  FROM SERVICE s1\r\n  TO SERVICE 'tgt' , 'inst'\r\n  ON CONTRACT c1\r\n"
         u"  WITH RELATED_CONVERSATION = @r, LIFETIME = 60"},
        {u"BEGIN DIALOG CONVERSATION @h FROM SERVICE s1 TO SERVICE @t",
         u"BEGIN DIALOG CONVERSATION @h\r\n  FROM SERVICE s1\r\n  TO SERVICE @t"},
    });
    // The pretty text puts the settings after a related conversation on lines of their own.
    TParsed p(u"BEGIN DIALOG @h FROM SERVICE s1 TO SERVICE 'tgt', 'inst' ON CONTRACT c1 WITH RELATED_CONVERSATION = @r, LIFETIME = 60");
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(Trimmed(p.stmt->AsPrettyText()), u"BEGIN DIALOG @h\r\n  FROM SERVICE s1\r\n  TO SERVICE 'tgt' , 'inst'\r\n"
                                               u"  ON CONTRACT c1\r\n  WITH RELATED_CONVERSATION = @r,\r\n  LIFETIME = 60");
}

TEST(MssqlBroker, DialogOptionsFillTheirFields)
{
    TParsed p(u"begin dialog @h from service s to service 'target' on contract c with lifetime = 60, encryption = off");
    ASSERT_EQ(p.result, 0) << Narrow(p.stmt->ErrorMessages());
    auto* dialog = dynamic_cast<_TMssqlBeginDialog*>(p.stmt->Root());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(p.stmt->SqlStatementType, sstMssqlBeginDialog);
    EXPECT_EQ(dialog->_stContractName->AsText(), u"c");
    auto* options = dynamic_cast<_TMssqlBeginDialogWithOption*>(dialog->_ndWithOption);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->_stRelatedConversation, nullptr);
    EXPECT_EQ(options->_stComma, nullptr);
    const std::vector<std::pair<TSourceToken*, const char16_t*>> fields = {
        {options->_stLifetime, u"lifetime"}, {options->_stEqual2, u"="},       {options->_stDialogLifetime, u"60"},
        {options->_stComma2, u","},          {options->_stEncryption, u"encryption"}, {options->_stEqual3, u"="},
        {options->_stEncryptionValue, u"off"}};
    for (const auto& [token, text] : fields) {
        ASSERT_NE(token, nullptr) << Narrow(text);
        EXPECT_EQ(token->AsText(), text);
    }
    // Without a related conversation the options stay on one line, in the pretty text too.
    EXPECT_EQ(Trimmed(options->AsPrettyText()), u"WITH LIFETIME = 60, ENCRYPTION = OFF");

    TParsed send(u"send on conversation @h message type m (@body)");
    auto* s = dynamic_cast<_TMssqlSendOnConversation*>(send.stmt->Root());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_stMessageTypeName->AsText(), u"m");
    ASSERT_NE(s->_ndMessageBody, nullptr);
    EXPECT_EQ(s->_ndMessageBody->AsText(), u"@body");

    TParsed end(u"end conversation @h with error = 50000 description = 'x'");
    auto* e = dynamic_cast<_TMssqlEndConversation*>(end.stmt->Root());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->_stFailure_code->AsText(), u"50000");
    EXPECT_EQ(e->_stFailure_text->AsText(), u"'x'");
    EXPECT_EQ(e->_stCleanup, nullptr);
}

TEST(MssqlStatistics, CreateStatisticsIsTakenApartAndStillLaidOut)
{
    TParsed p(u"CREATE STATISTICS s1 ON t (a, b) WHERE a > 1");
    auto* stats = dynamic_cast<TMssqlCreateStatistics*>(p.stmt);
    ASSERT_NE(stats, nullptr);
    // It records nothing: the parse answers -1, and that is no error.
    EXPECT_EQ(p.result, -1);
    EXPECT_EQ(p.stmt->ErrorCount(), 0);
    ASSERT_NE(stats->Root(), nullptr);
    EXPECT_EQ(stats->statistics_name()->AsText(), u"s1");
    EXPECT_EQ(stats->table_name()->AsText(), u"t");
    ASSERT_EQ(stats->_lstColumnlist()->Count(), 2);
    ASSERT_NE(stats->filter_predicate(), nullptr);
    EXPECT_EQ(stats->filter_predicate()->AsText(), u"a > 1");
    EXPECT_TRUE(p.stmt->TableTokens().Count() == 0);
}

TEST(MssqlStatistics, UpdateStatisticsAndDropKinds)
{
    // Nested in a block UPDATE STATISTICS is a statement of its own; END is not gathered into it.
    TParsed block(u"BEGIN UPDATE STATISTICS dbo.t ix1 END");
    ASSERT_EQ(block.result, 0) << Narrow(block.stmt->ErrorMessages());
    auto* b = dynamic_cast<TMssqlBlock*>(block.stmt);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->SqlStatements().Count(), 1);
    auto* update = dynamic_cast<TMssqlUpdateStatistics*>(b->SqlStatements().GetStatement(0));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->AsText(), u"UPDATE STATISTICS dbo.t ix1");
    // At the top of a batch it is read the same way, with its type.
    TParsed top(u"UPDATE STATISTICS dbo.t");
    EXPECT_EQ(top.stmt->SqlStatementType, sstMssqlUpdateStatistics);
    EXPECT_NE(dynamic_cast<TMssqlUpdateStatistics*>(top.stmt), nullptr);

    CheckTexts({
        {u"DROP FUNCTION dbo . f1;", u"DROP FUNCTION dbo.f1"},
        {u"drop statistics dbo.t.s1, dbo.u.s2", u"drop statistics dbo.t.s1 , dbo.u.s2"},
        {u"DROP ASYMMETRIC KEY k1 -- old key", u"DROP ASYMMETRIC KEY k1"},
    });
    TParsed key(u"DROP ASYMMETRIC KEY k1");
    EXPECT_NE(dynamic_cast<TMssqlDropDbObject*>(key.stmt), nullptr);
    EXPECT_EQ(key.stmt->SqlStatementType, sstMssqlDropAsymmetricKey);
    TParsed nested(u"begin drop asymmetric key k1 end");
    auto* nb = dynamic_cast<TMssqlBlock*>(nested.stmt);
    ASSERT_NE(nb, nullptr);
    ASSERT_EQ(nb->SqlStatements().Count(), 1);
    EXPECT_EQ(nb->SqlStatements().GetStatement(0)->SqlStatementType, sstMssqlDropDbObject);
    // A final ";" among the raw tokens is the statement's.
    TParsed semi(u"begin drop function f; end");
    auto* sb = dynamic_cast<TMssqlBlock*>(semi.stmt);
    ASSERT_NE(sb, nullptr);
    ASSERT_EQ(sb->SqlStatements().Count(), 1);
    ASSERT_NE(sb->SqlStatements().GetStatement(0)->SemiColonEnded, nullptr);
}

TEST(MssqlRaiserror, TheThreeFormsAndTheirTexts)
{
    CheckTexts({
        {u"RAISERROR ('msg', 16, 1) WITH NOWAIT", u"RAISERROR ('msg',16,1) WITH NOWAIT"},
        {u"RAISERROR ('msg %d', 16, 1, @n) WITH NOWAIT, LOG", u"RAISERROR ('msg %d',16,1,@n) WITH NOWAIT,LOG"},
        {u"RAISERROR 50001 'text'", u"RAISERROR 50001 'text'"},
        {u"RAISERROR 50001, 'text'", u"RAISERROR 50001, 'text'"},
        {u"raiserror 50001", u"raiserror 50001"},
        {u"RAISERROR @id @msg", u"RAISERROR @id @msg"},
    });
    TParsed p(u"RAISERROR ('msg', 16, 1) WITH NOWAIT");
    auto* r = dynamic_cast<TMssqlRaiserror*>(p.stmt);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SqlStatementType, sstRaiserror);
    ASSERT_NE(r->exprlist, nullptr);
    EXPECT_EQ(r->exprlist->Count(), 3);
    ASSERT_NE(r->namelist, nullptr);
    EXPECT_EQ(r->namelist->Count(), 1);
    EXPECT_EQ(r->SybaseExpr, nullptr);
    TParsed old(u"RAISERROR 50001 'text'");
    auto* o = dynamic_cast<TMssqlRaiserror*>(old.stmt);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->exprlist, nullptr);
    ASSERT_NE(o->SybaseExpr, nullptr);
    EXPECT_EQ(o->SybaseExpr->AsText(), u"'text'");
}

// The arguments of RAISERROR always wrap, whatever style column lists take, and the style is
// given back afterwards.
TEST(MssqlRaiserror, LayoutLeavesTheColumnListStyleAsItWas)
{
    for (const TAlignStyle style : {asStacked, asWrapped}) {
        TParsed p(u"raiserror ('a', 16, 1, @x, @y)");
        ASSERT_EQ(p.result, 0);
        GlobalFmtOpt->SetCreatetable_Fieldlist_Style(style);
        p.stmt->ppv3(nullptr, false, 0, 0, nullptr, elUnknown);
        EXPECT_EQ(GlobalFmtOpt->Createtable_Fieldlist_Style(), style);
    }
    GlobalFmtOpt->SetCreatetable_Fieldlist_Style(asStacked);
}

// One parameter of an EXEC call: [name =] value [OUTPUT]; without a name, its value alone.
TEST(MssqlExecParams, TextsOfTheParameterNodes)
{
    TParsed p(u"exec dbo.p 1, @b = 'x' OUTPUT, @c = @d");
    ASSERT_EQ(p.result, 0) << Narrow(p.stmt->ErrorMessages());
    auto* call = dynamic_cast<_TMssqlExecute*>(p.stmt->Root());
    ASSERT_NE(call, nullptr);
    ASSERT_NE(call->_lstParams, nullptr);
    ASSERT_EQ(call->_lstParams->Count(), 3);
    const std::vector<std::u16string> texts = {u"1", u"@b = 'x' OUTPUT", u"@c = @d"};
    for (int i = 0; i < 3; ++i) {
        auto* param = dynamic_cast<TLz_MssqlExecParam*>(call->_lstParams->NodeAt(i));
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->AsText(), texts[i]);
        EXPECT_EQ(Trimmed(param->AsPrettyText()).size(), texts[i].size()) << Narrow(param->AsPrettyText());
    }
    auto* named = static_cast<TLz_MssqlExecParam*>(call->_lstParams->NodeAt(1));
    EXPECT_EQ(named->_stParamVar->AsText(), u"@b");
    EXPECT_EQ(named->_stEqual->AsText(), u"=");
    ASSERT_NE(named->_stOutput, nullptr);
    auto* positional = static_cast<TLz_MssqlExecParam*>(call->_lstParams->NodeAt(0));
    EXPECT_EQ(positional->_stParamVar, nullptr);
    EXPECT_EQ(positional->_stEqual, nullptr);
}
