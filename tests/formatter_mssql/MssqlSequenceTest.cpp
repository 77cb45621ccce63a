// T-SQL CREATE and ALTER SEQUENCE read into their statement (each option on a line of its own),
// DROP SEQUENCE with the object kinds DROP keeps as words, and DROP ... IF EXISTS of every kind
// scripts drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlSecurityNodes.h"
#include "dialects/mssql/MssqlSequenceNodes.h"
#include "dialects/mssql/MssqlSequenceStatement.h"
#include "dialects/mssql/MssqlStatistics.h"
#include "model/CustomSqlStatement.h"
#include "tree/DottedName.h"

// Runs T-SQL sequence and DROP texts through the formatter and the parser, and checks layout,
// refusal of malformed options, the statement model and the tokens its nodes keep. Layout cases
// are pairs of input and expected lines handed to CheckMssqlFormatCases. The model checks parse
// one text with TMssqlParsed, then cast the statement, and where needed its root node, to the
// class expected for it.
TEST(MssqlSequence, EveryOptionOnALineOfItsOwn)
{
    // Options come out in the order typed, not in a fixed one: the third case keeps MAXVALUE
    // before MINVALUE. Keywords and type names turn to capitals and object names to small letters.
    // CACHE and MAXVALUE are also accepted without a value. Under IF the whole statement moves in
    // by two, so CREATE stands at column 2 and its option at column 4.
    CheckMssqlFormatCases({
        {u"CREATE SEQUENCE dbo.OrderNumbers AS bigint START WITH 1000 INCREMENT BY 1 MINVALUE 1 NO MAXVALUE NO CYCLE CACHE 50",
         CrLfLines({u"CREATE SEQUENCE dbo.ordernumbers", u"  AS BIGINT", u"  START WITH 1000", u"  INCREMENT BY 1", u"  MINVALUE 1",
                    u"  NO MAXVALUE", u"  NO CYCLE", u"  CACHE 50"})},
        {u"create sequence s", CrLfLines({u"CREATE SEQUENCE s"})},
        {u"create sequence s as decimal(10, 0) start with -5 increment by -1 maxvalue 0 minvalue -100 cycle cache",
         CrLfLines({u"CREATE SEQUENCE s", u"  AS DECIMAL(10, 0)", u"  START WITH -5", u"  INCREMENT BY -1", u"  MAXVALUE 0",
                    u"  MINVALUE -100", u"  CYCLE", u"  CACHE"})},
        {u"create sequence s no minvalue no cache maxvalue", CrLfLines({u"CREATE SEQUENCE s", u"  NO MINVALUE", u"  NO CACHE", u"  MAXVALUE"})},
        {u"ALTER SEQUENCE dbo.OrderNumbers RESTART WITH 5000 INCREMENT BY 5 NO CACHE;",
         CrLfLines({u"ALTER SEQUENCE dbo.ordernumbers", u"  RESTART WITH 5000", u"  INCREMENT BY 5", u"  NO CACHE;"})},
        {u"alter sequence s restart", CrLfLines({u"ALTER SEQUENCE s", u"  RESTART"})},
        {u"if not exists (select * from sys.sequences where name = 'S') create sequence dbo.S start with 1",
         CrLfLines({u"IF NOT EXISTS (SELECT *", u"               FROM   sys.sequences", u"               WHERE  name = 'S')",
                    u"  CREATE SEQUENCE dbo.s", u"    START WITH 1"})},
    });
}

// Words that are no option, values an option does not take, and ALTER without an option are
// not read: the statement is written exactly as typed.
TEST(MssqlSequence, WrongOptionsAreNotValid)
{
    // Each text breaks a different rule: START lacks WITH, INCREMENT takes WITH instead of BY,
    // CYCLE is given a value, NO stands before START, a word is unknown, ALTER has no option. The
    // last puts RESTART into a CREATE and gives START WITH a name as its value.
    for (const char16_t* text : {u"create sequence s start 1", u"create sequence s increment with 1", u"create sequence s cycle 5",
                                 u"create sequence s no start", u"create sequence s bogus", u"alter sequence s",
                                 u"create sequence s restart with 1 start with x"}) {
        // The inputs are in small letters, so even a keyword turned to capitals would fail the
        // comparison.
        EXPECT_EQ(FormatMssql(text), CrLfLines({text})) << Narrow(text);
    }
}

TEST(MssqlSequence, ModelNamesTheSequenceAndItsKind)
{
    // The options field is the expected length of the option list, where 0 also stands for a node
    // that has no list.
    struct TCase {
        const char16_t* input;
        TSqlStatementType type;
        int options;
    };
    // An option counts once together with its value: "start with 1 cache 10" makes 2, not 5 words.
    for (const TCase& c : std::vector<TCase>{{u"create sequence dbo.s start with 1 cache 10", sstMssqlCreateSequence, 2},
                                             {u"alter sequence dbo.s restart", sstMssqlAlterSequence, 1},
                                             {u"create sequence dbo.s", sstMssqlCreateSequence, 0}}) {
        TMssqlParsed p(c.input);
        // A failed ASSERT returns from the whole test, not just from this pass of the loop, which
        // keeps the dereferences below from running on a null pointer.
        ASSERT_EQ(p.result, 0) << Narrow(c.input);
        // CREATE and ALTER share this class, so only SqlStatementType tells them apart.
        auto* s = dynamic_cast<TMssqlSequence*>(p.stmt);
        ASSERT_NE(s, nullptr) << Narrow(c.input);
        EXPECT_EQ(s->SqlStatementType, c.type) << Narrow(c.input);
        auto* node = dynamic_cast<_TMssqlSequence*>(s->Root());
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->_ndSequenceName, nullptr);
        EXPECT_EQ(node->_ndSequenceName->AsText(), u"dbo.s");
        // The last token of dbo.s is s, the part that names the sequence itself and not its
        // schema.
        EXPECT_EQ(node->_ndSequenceName->GetLastToken()->DBObjType, ttobjSequence);
        // The list may be null when no option was written, so it is tested before Count is called.
        EXPECT_EQ(node->_lstOptions ? node->_lstOptions->Count() : 0, c.options) << Narrow(c.input);
    }
}

// DROP ... IF EXISTS of every kind a script drops: the names keep their tokens, the words are
// keywords; DROP SEQUENCE is a DROP of the kinds kept as their words.
TEST(MssqlSequence, DropIfExistsOfEveryKind)
{
    // For DROP INDEX every index brings its own ON and table, and the WITH options follow the last
    // pair. A list of names stays on one line whatever the kind.
    CheckMssqlFormatCases({
        {u"drop sequence if exists dbo.S", CrLfLines({u"DROP SEQUENCE IF EXISTS dbo.s"})},
        {u"drop sequence dbo.A, dbo.B;", CrLfLines({u"DROP SEQUENCE dbo.a, dbo.b;"})},
        {u"drop index if exists IX_a on dbo.T", CrLfLines({u"DROP INDEX IF EXISTS ix_a ON dbo.t"})},
        {u"drop index if exists IX_a on dbo.T, IX_b on dbo.U with (online = on)",
         CrLfLines({u"DROP INDEX IF EXISTS ix_a ON dbo.t, ix_b ON dbo.u WITH (ONLINE = ON)"})},
        {u"drop table if exists #Tmp, dbo.Foo", CrLfLines({u"DROP TABLE IF EXISTS #tmp, dbo.foo"})},
        {u"drop view if exists dbo.V", CrLfLines({u"DROP VIEW IF EXISTS dbo.v"})},
        {u"drop procedure if exists dbo.P", CrLfLines({u"DROP PROCEDURE IF EXISTS dbo.p"})},
        {u"drop function if exists dbo.F", CrLfLines({u"DROP FUNCTION IF EXISTS dbo.f"})},
        {u"drop trigger if exists dbo.Tr", CrLfLines({u"DROP TRIGGER IF EXISTS dbo.tr"})},
        {u"drop schema if exists Etl", CrLfLines({u"DROP SCHEMA IF EXISTS etl"})},
        {u"drop type if exists dbo.IdList", CrLfLines({u"DROP TYPE IF EXISTS dbo.idlist"})},
        {u"drop synonym if exists dbo.Syn", CrLfLines({u"DROP SYNONYM IF EXISTS dbo.syn"})},
    });
    {
        // The statement class does not mention sequences; the statement type is what identifies
        // the kind dropped.
        TMssqlParsed p(u"drop sequence if exists dbo.s");
        EXPECT_NE(dynamic_cast<TMssqlDropDbObject*>(p.stmt), nullptr);
        EXPECT_EQ(p.stmt->SqlStatementType, sstMssqlDropSequence);
    }
    {
        TMssqlParsed p(u"drop index if exists ix on t");
        ASSERT_EQ(p.result, 0);
        auto* node = dynamic_cast<_TMssqlDropIndex*>(p.stmt->Root());
        ASSERT_NE(node, nullptr);
        // The node holds IF and EXISTS as tokens with their typed spelling, while the formatter
        // writes the same words in capitals.
        EXPECT_EQ(std::u16string(node->_stIf->SourceCode), u"if");
        EXPECT_EQ(std::u16string(node->_stExists->SourceCode), u"exists");
        ASSERT_NE(node->_lstDropIndexItemList, nullptr);
        EXPECT_EQ(node->_lstDropIndexItemList->Count(), 1);
        // The model's text keeps the typed case and ends with a line break, although the input has
        // none.
        EXPECT_EQ(p.stmt->AsText(), u"drop index if exists ix on t\r\n");
    }
}
