// The statement starts of T-SQL, word by word: each row of the command table begins its
// statement (alone and between two queries, which it neither swallows nor joins) with its
// statement type, and the statement is either read by the grammar, formatted, keeping its tokens
// and formatting to itself, or kept exactly as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

// Checks how T-SQL statements are cut apart, parsed and formatted, mostly from one shared table.
// Rows() hands the same cases to the first two tests: one sends them through SplitTypes, which
// cuts a text into statements without parsing it, the other through ReadWhole, which parses, and
// then through FormatMssql. A row's read and end marks select the expectation: reformatted or
// unchanged output, and whether a GO has to close the batch before the next query. The last two
// tests carry their own cases, for exact DENY and REVOKE layouts and for where a SET starts a new
// statement.
enum TRowRead : bool { kKept = false, kRead = true };
// Where the statement ends: at the end of its line, or (routines, views, RETURN's query, CREATE
// SCHEMA's elements) only at the end of the batch.
enum TRowEnd : bool { kLine = false, kBatch = true };

// One statement and what is expected of it. The struct is filled by position, so the order of the
// fields matters; read and end have separate enum types, so a row that puts kBatch in the place of
// kRead does not compile instead of quietly changing its meaning.
struct TRowCase {
    // Points at a string literal, which lives as long as the program, so no copy is needed. Rows
    // carry no line break at their end, because the tests append "\r\n" themselves when they add
    // neighbours or compare kept output.
    const char16_t* text;
    // The type of the whole row, not of statements nested in it: "if @a = 1 select 1" expects
    // sstMssqlIf alone. The constant does not always echo the words: "alter view" expects
    // sstCreateView, "close all symmetric keys" expects sstMssqlCloseSymmetricKey, and "get
    // conversation group" expects sstMssqlStmtStub.
    TSqlStatementType type;
    // Has to match the result of ReadWhole in both directions. The first word does not decide it:
    // "close c" is kRead while "close master key" is kKept.
    TRowRead read;
    // Rows that leave this out get kLine. A row needs kBatch when a query on the next line would
    // be taken as part of it: after a bare "return", the line "select 2" would become the query
    // that RETURN gives back, so a GO has to come between them.
    TRowEnd end = kLine;
};

// Gives the types of the top-level statements in the order of the text, from the raw split alone.
// Each call builds its own TKorvel, so no row sees the state of the one before. The result is
// empty when the split finds no statement, so callers must check before using front().
std::vector<TSqlStatementType> SplitTypes(const std::u16string& text)
{
    TKorvel k(DbVMssql);
    k.SetSqlTextFromString(text);
    // Fills the statement list that the loop below counts, so it has to run after the text is set
    // and before the list is read. Parse() is not called here: a row that the grammar cannot read
    // still needs the right type.
    k.GetRawSqlStatements();
    std::vector<TSqlStatementType> types;
    for (int i = 0; i < k.SqlStatements()->Count(); ++i)
        types.push_back(k.SqlStatements()->GetStatement(i)->SqlStatementType);
    return types;
}

// True only if the text parses as exactly one statement, without errors and with a tree. A false
// result does not tell which of these conditions failed; a text cut into two statements gives
// false just like one the grammar does not read. The split is checked on its own in
// EachRowBeginsItsStatement.
bool ReadWhole(const std::u16string& text)
{
    TKorvel k(DbVMssql);
    k.SetSqlTextFromString(text);
    k.Parse();
    // Also guards the access to statement 0 below when the list is empty.
    if (k.SqlStatements()->Count() != 1) return false;
    const TCustomSqlStatement* s = k.SqlStatements()->GetStatement(0);
    // The three conditions are asked together, so a statement marked as parsed still counts as
    // unread if it has errors or no root node.
    return s->IsParsed && s->ErrorCount() == 0 && s->Root();
}

// The table behind both row tests, so a new row is checked for its split, its parse and its
// formatting at once. It needs the type, the read mark and, for a statement that runs to the end
// of its batch, kBatch. Variants of one command have rows of their own where a following word
// could change the outcome, as in "exec p" (sstMssqlExec) and "exec as caller"
// (sstMssqlExecuteAs).
const std::vector<TRowCase>& Rows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the second test does not build the table again.
    static const std::vector<TRowCase> rows = {
        {u"add signature to dbo.p by certificate c", sstMssqlAddSignature, kKept},
        {u"add counter signature to dbo.p by certificate c", sstMssqlAddSignature, kKept},
        {u"alter application role r with password = 'x'", sstMssqlAlterApplicationRole, kKept},
        {u"alter assembly a with permission_set = safe", sstMssqlAlterAssembly, kKept},
        {u"alter asymmetric key k with private key (decryption by password = 'x')", sstMssqlAlterAsymmetricKey, kKept},
        {u"alter authorization on object::dbo.t to u", sstMssqlAlterAuthorization, kKept},
        {u"alter certificate c with private key (file = 'f')", sstMssqlAlterCertificate, kKept},
        {u"alter credential c with identity = 'x'", sstMssqlAlterCredential, kKept},
        {u"alter database d set recovery simple", sstMssqlAlterDatabase, kRead},
        {u"alter endpoint e state = started", sstMssqlAlterEndpoint, kKept},
        {u"alter fulltext catalog c rebuild", sstMssqlAlterFulltextCatalog, kKept},
        {u"alter fulltext index on dbo.t enable", sstMssqlAlterFulltextIndex, kKept},
        {u"alter function dbo.f() returns int as begin return 1 end", sstMssqlAlterFunction, kRead},
        {u"alter index ix on dbo.t rebuild", sstMssqlAlterIndex, kRead},
        {u"alter login l with password = 'x'", sstMssqlAlterLogin, kRead},
        {u"alter master key regenerate with encryption by password = 'x'", sstMssqlAlterMasterKey, kKept},
        {u"alter message type m validation = none", sstMssqlAlterMessageType, kKept},
        {u"alter partition function pf() split range (10)", sstMssqlAlterPartitionFunction, kRead},
        {u"alter partition scheme ps next used fg", sstMssqlAlterPartitionScheme, kRead},
        {u"alter queue q with status = on", sstMssqlAlterQueue, kKept},
        {u"alter remote service binding b with user = u", sstMssqlAlterRemoteServiceBinding, kKept},
        {u"alter role r add member u", sstMssqlAlterRole, kRead},
        {u"alter route r with address = 'tcp://x:4022'", sstMssqlAlterRoute, kKept},
        {u"alter schema s transfer dbo.t", sstMssqlAlterSchema, kKept},
        {u"alter service s on queue q", sstMssqlAlterService, kKept},
        // The SERVICE row is complete before the longer SERVICE MASTER KEY row is tried.
        {u"alter service master key regenerate", sstMssqlAlterService, kKept},
        {u"alter symmetric key k add encryption by password = 'x'", sstMssqlAlterSymmetricKey, kKept},
        {u"alter table t add c int", sstAlterTable, kRead},
        {u"alter user u with name = v", sstMssqlAlterUser, kRead},
        {u"alter xml schema collection c add 'x'", sstMssqlAlterXmlSchemaCollection, kKept},
        {u"backup database d to disk = 'f'", sstMssqlBackupDatabase, kRead},
        {u"backup certificate c to file = 'f'", sstMssqlBackupCertificate, kKept},
        {u"backup log d to disk = 'f'", sstMssqlBackupLog, kRead},
        {u"backup master key to file = 'f' encryption by password = 'x'", sstMssqlBackupMasterKey, kKept},
        {u"backup service master key to file = 'f' encryption by password = 'x'", sstMssqlBackupServiceMasterKey, kKept},
        {u"begin conversation timer (@h) timeout = 60", sstMssqlBeginConversationTimer, kKept},
        {u"begin dialog @h from service s to service 't'", sstMssqlBeginDialog, kRead},
        {u"begin distributed tran t1", sstMssqlBeginDistributed, kRead},
        {u"begin tran", sstMssqlBeginTran, kRead},
        {u"begin transaction t", sstMssqlBeginTran, kRead},
        {u"break", sstMssqlBreak, kRead},
        {u"bulk insert t from 'f'", sstMssqlBulkInsert, kRead},
        {u"checkpoint", sstMssqlCheckPoint, kKept},
        {u"checkpoint 10", sstMssqlCheckPoint, kKept},
        {u"close c", sstMssqlClose, kRead},
        {u"close all symmetric keys", sstMssqlCloseSymmetricKey, kKept},
        {u"close master key", sstMssqlCloseMasterKey, kKept},
        {u"close symmetric key k", sstMssqlCloseSymmetricKey, kKept},
        {u"commit", sstMssqlCommit, kRead},
        {u"commit work", sstMssqlCommit, kRead},
        {u"commit tran", sstMssqlCommit, kRead},
        {u"commit transaction t", sstMssqlCommit, kRead},
        {u"continue", sstMssqlContinue, kRead},
        {u"create aggregate a(@x int) returns int external name b.c", sstMssqlCreateAggregate, kKept},
        {u"create application role r with password = 'x'", sstMssqlCreateApplicationRole, kKept},
        {u"create assembly a from 'f'", sstMssqlCreateAssembly, kKept},
        {u"create asymmetric key k from file = 'f'", sstMssqlCreateAsymmetricKey, kKept},
        {u"create certificate c from file = 'f'", sstMssqlCreateCertificate, kKept},
        {u"create clustered index ix on t (a)", sstCreateIndex, kRead},
        {u"create contract c (m sent by initiator)", sstMssqlCreateContract, kKept},
        {u"create credential c with identity = 'x'", sstMssqlCreateCredential, kKept},
        {u"create database d", sstCreateDatabase, kKept},
        {u"create default d as 0", sstMssqlCreateDefault, kKept},
        {u"create endpoint e state = started as tcp (listener_port = 4022) for service_broker ()", sstMssqlCreateEndpoint, kKept},
        {u"create event notification n on server for create_database to service 's', 'current database'", sstMssqlCreateEventNotification, kKept},
        {u"create fulltext catalog c", sstMssqlCreateFulltextCatalog, kKept},
        {u"create fulltext index on t (a) key index ix", sstMssqlCreateFulltextIndex, kKept},
        {u"create function f() returns int as begin return 1 end", sstMssqlCreateFunction, kRead},
        {u"create index ix on t (a)", sstCreateIndex, kRead},
        {u"create join index ix on t (a)", sstCreateIndex, kKept},
        {u"create login l with password = 'x'", sstMssqlCreateLogin, kRead},
        {u"create master key encryption by password = 'x'", sstMssqlCreateMasterKey, kKept},
        {u"create message type m validation = none", sstMssqlCreateMessageType, kKept},
        {u"create nonclustered index ix on t (a)", sstCreateIndex, kRead},
        {u"create partition function pf (int) as range left for values (1, 2)", sstMssqlCreatePartitionFunction, kRead},
        {u"create partition scheme ps as partition pf all to ([primary])", sstMssqlCreatePartitionScheme, kRead},
        {u"create queue q", sstMssqlCreateQueue, kKept},
        {u"create remote service binding b to service 's' with user = u", sstMssqlCreateRemoteServiceBinding, kKept},
        {u"create role r", sstMssqlCreateRole, kRead},
        {u"create route r with address = 'tcp://x:4022'", sstMssqlCreateRoute, kKept},
        {u"create rule r as @v > 0", sstMssqlCreateRule, kKept},
        {u"create service s on queue q", sstMssqlCreateService, kKept},
        {u"create statistics st on t (a)", sstMssqlCreateStatistics, kRead},
        {u"create symmetric key k with algorithm = aes_256 encryption by password = 'x'", sstMssqlCreateSymmetricKey, kKept},
        {u"create synonym s for dbo.t", sstMssqlCreateSynonym, kRead},
        {u"create table t (a int)", sstCreateTable, kRead},
        {u"create type ty from int", sstMssqlCreateType, kKept},
        {u"create unique clustered index ix on t (a)", sstCreateIndex, kRead},
        {u"create unique index ix on t (a)", sstCreateIndex, kRead},
        {u"create unique nonclustered index ix on t (a)", sstCreateIndex, kRead},
        {u"create user u for login l", sstMssqlCreateUser, kRead},
        {u"create xml schema collection c as 'x'", sstMssqlCreateXmlSchemaCollection, kKept},
        {u"dbcc checkdb", sstMssqlDBCC, kRead},
        {u"deallocate c", sstMssqlDeallocate, kRead},
        {u"declare @a int", sstMssqlDeclare, kRead},
        {u"delete from t", sstDelete, kRead},
        {u"deny select on t to u", sstMssqlDeny, kRead},
        {u"disable trigger tr on t", sstMssqlDisableTrigger, kRead},
        {u"drop aggregate a", sstMssqlDropAggregate, kRead},
        {u"drop application role r", sstMssqlDropApplicationRole, kRead},
        {u"drop assembly a", sstMssqlDropAssembly, kRead},
        {u"drop asymmetric key k", sstMssqlDropAsymmetricKey, kRead},
        {u"drop certificate c", sstMssqlDropCertificate, kRead},
        {u"drop contract c", sstMssqlDropContract, kRead},
        {u"drop counter signature from p by certificate c", sstMssqlDropSignature, kRead},
        {u"drop credential c", sstMssqlDropCredential, kRead},
        {u"drop database d", sstMssqlDropDatabase, kRead},
        {u"drop default d", sstMssqlDropDefault, kRead},
        {u"drop endpoint e", sstMssqlDropEndpoint, kRead},
        {u"drop event notification n on server", sstMssqlDropEventNotification, kRead},
        {u"drop fulltext catalog c", sstMssqlDropFulltextCatalog, kRead},
        {u"drop fulltext index on t", sstMssqlDropFulltextIndex, kRead},
        {u"drop function f", sstMssqlDropFunction, kRead},
        {u"drop index t.ix", sstMssqlDropindex, kRead},
        {u"drop join index ix", sstMssqlDropindex, kRead},
        {u"drop login l", sstMssqlDropLogin, kRead},
        {u"drop master key", sstMssqlDropMasterKey, kRead},
        {u"drop message type m", sstMssqlDropMessageType, kRead},
        {u"drop partition function pf", sstMssqlDropPartitionFunction, kRead},
        {u"drop partition scheme ps", sstMssqlDropPartitionScheme, kRead},
        {u"drop proc p", sstMssqlDropProcedure, kRead},
        {u"drop procedure p", sstMssqlDropProcedure, kRead},
        {u"drop queue q", sstMssqlDropqueue, kRead},
        {u"drop remote service binding b", sstMssqlDropRemoteServiceBinding, kRead},
        {u"drop role r", sstMssqlDropRole, kRead},
        {u"drop route r", sstMssqlDropRoute, kRead},
        {u"drop rule r", sstMssqlDropRule, kRead},
        {u"drop schema s", sstMssqlDropSchema, kRead},
        {u"drop service s", sstMssqlDropService, kRead},
        {u"drop signature from p by certificate c", sstMssqlDropSignature, kRead},
        {u"drop statistics t.st", sstMssqlDropStatistics, kRead},
        {u"drop symmetric key k", sstMssqlDropSymmetricKey, kRead},
        {u"drop synonym s", sstMssqlDropSynonym, kRead},
        {u"drop table t", sstMssqlDropTable, kRead},
        {u"drop trigger tr", sstMssqlDropTrigger, kRead},
        {u"drop type ty", sstMssqlDropType, kRead},
        {u"drop user u", sstMssqlDropUser, kRead},
        {u"drop view v", sstMssqlDropView, kRead},
        {u"drop xml schema collection c", sstMssqlDropXmlSchemaCollection, kRead},
        {u"if @a = 1 select 1", sstMssqlIf, kRead},
        {u"enable trigger tr on t", sstMssqlEnableTrigger, kRead},
        {u"end conversation @h", sstMssqlEndConversation, kRead},
        {u"exec p", sstMssqlExec, kRead},
        {u"exec as caller", sstMssqlExecuteAs, kRead},
        {u"exec as login = 'l'", sstMssqlExecuteAs, kRead},
        {u"exec as user = 'u'", sstMssqlExecuteAs, kRead},
        {u"execute p", sstMssqlExec, kRead},
        {u"execute as caller", sstMssqlExecuteAs, kRead},
        {u"execute as login = 'l'", sstMssqlExecuteAs, kRead},
        {u"execute as user = 'u'", sstMssqlExecuteAs, kRead},
        {u"fetch next from c", sstMssqlFetch, kRead},
        {u"go", sstMssqlGo, kRead},
        {u"goto l1", sstMssqlGoto, kRead},
        {u"grant select on t to u", sstMssqlGrant, kRead},
        {u"insert into t values (1)", sstInsert, kRead},
        {u"kill 53", sstMssqlKill, kKept},
        // KILL has no following word: its row ends the search.
        {u"kill stats", sstMssqlKill, kKept},
        {u"kill query notification subscription all", sstMssqlKill, kKept},
        {u"lock table t in exclusive mode", sstSybaseLockTable, kKept},
        {u"move conversation @h to @g", sstMssqlMoveConversation, kKept},
        {u"merge t using u on t.a = u.a when matched then delete;", sstMerge, kRead},
        {u"open c", sstMssqlOpen, kRead},
        {u"open master key decryption by password = 'x'", sstMssqlOpenMasterKey, kKept},
        {u"open symmetric key k decryption by password = 'x'", sstMssqlOpenSymmetricKey, kKept},
        {u"print 'x'", sstMssqlPrint, kRead},
        {u"raiserror ('x', 16, 1)", sstRaiserror, kRead},
        {u"readtext t.c @p 0 10", sstMssqlReadtext, kRead},
        {u"receive * from q", sstMssqlReceive, kKept},
        {u"reconfigure", sstMssqlReconfigure, kRead},
        {u"reconfigure with override", sstMssqlReconfigure, kRead},
        {u"restore database d from disk = 'f'", sstMssqlRestoreDatabase, kRead},
        {u"restore filelistonly from disk = 'f'", sstMssqlRestoreFilelistOnly, kKept},
        {u"restore headeronly from disk = 'f'", sstMssqlRestoreHeaderonly, kKept},
        {u"restore labelonly from disk = 'f'", sstMssqlRestoreLabelonly, kKept},
        {u"restore log d from disk = 'f'", sstMssqlRestoreLog, kRead},
        {u"restore master key from file = 'f' decryption by password = 'x' encryption by password = 'y'", sstMssqlRestoreMasterKey, kKept},
        {u"restore rewindonly from tape = 't'", sstMssqlRestoreRewindonly, kKept},
        {u"restore service master key from file = 'f' decryption by password = 'x'", sstMssqlRestoreServiceMasterKey, kKept},
        {u"restore verifyonly from disk = 'f'", sstMssqlRestoreVerifyonly, kKept},
        {u"revert", sstMssqlRevert, kRead},
        {u"revoke select on t from u", sstMssqlRevoke, kRead},
        {u"rollback", sstMssqlRollback, kRead},
        {u"rollback tran", sstMssqlRollback, kRead},
        {u"rollback transaction t", sstMssqlRollback, kRead},
        {u"rollback work", sstMssqlRollback, kRead},
        {u"save tran s", sstMssqlSaveTran, kRead},
        {u"save transaction s", sstMssqlSaveTran, kRead},
        {u"select 1", sstSelect, kRead},
        {u"send on conversation @h message type m", sstMssqlSendOnConversation, kRead},
        {u"set nocount on", sstMssqlSet, kRead},
        {u"setuser 'u'", sstMssqlSetuser, kKept},
        {u"shutdown", sstMssqlShutdown, kRead},
        {u"shutdown with nowait", sstMssqlShutdown, kRead},
        {u"truncate table t", sstMssqlTruncateTable, kRead},
        {u"update t set a = 1", sstUpdate, kRead},
        {u"update statistics t", sstMssqlUpdateStatistics, kRead},
        {u"updatetext t.c @p 0 null @x", sstMssqlUpdatetext, kRead},
        {u"use master", sstMssqlUse, kRead},
        {u"waitfor delay '00:00:05'", sstMssqlWaitfor, kRead},
        {u"while @i < 1 set @i = @i + 1", sstMssqlWhile, kRead},
        {u"writetext t.c @p 'x'", sstMssqlWritetext, kRead},
        {u"throw 50000, 'x', 1", sstMssqlThrow, kRead},
        {u"create sequence s start with 1", sstMssqlCreateSequence, kRead},
        {u"alter sequence s restart", sstMssqlAlterSequence, kRead},
        {u"drop sequence s", sstMssqlDropSequence, kRead},
        {u"alter proc p as select 1", sstMssqlAlterProcedure, kRead, kBatch},
        {u"alter procedure p as select 1", sstMssqlAlterProcedure, kRead, kBatch},
        {u"alter trigger tr on t after insert as select 1", sstMssqlAlterTrigger, kRead, kBatch},
        {u"alter view v as select 1 a", sstCreateView, kRead, kBatch},
        {u"create proc p as select 1", sstMssqlCreateProcedure, kRead, kBatch},
        {u"create procedure p as select 1", sstMssqlCreateProcedure, kRead, kBatch},
        {u"create trigger tr on t after insert as select 1", sstMssqlCreateTrigger, kRead, kBatch},
        {u"create view v as select 1 a", sstCreateView, kRead, kBatch},
        {u"create schema s", sstMssqlCreateSchema, kKept, kBatch},
        {u"begin try select 1 end try", sstMssqlBeginTry, kRead},
        {u"begin catch select 2 end catch", sstMssqlBeginCatch, kRead},
        {u"return", sstMssqlReturn, kRead, kBatch},
        {u"throw;", sstMssqlThrow, kRead},
        {u"throw @n, @m, @s;", sstMssqlThrow, kRead},
        {u"get conversation group @g from q", sstMssqlStmtStub, kKept},
        // The SET after the database's name is a word of ALTER DATABASE also on a line of its own,
        // and so are the ROLLBACK of its termination and a MERGE of a partition function.
        {u"alter partition function pf() merge range (10)", sstMssqlAlterPartitionFunction, kRead},
        {u"alter database [Sales]\r\n  set single_user with rollback immediate", sstMssqlAlterDatabase, kRead},
        {u"alter database d set single_user with rollback immediate", sstMssqlAlterDatabase, kRead},
        {u"alter database d set offline with rollback after 30 seconds", sstMssqlAlterDatabase, kRead},
        {u"alter database current\r\nset recovery simple", sstMssqlAlterDatabase, kRead},
        {u"alter database scoped configuration for secondary\r\nset maxdop = primary", sstMssqlAlterDatabase, kRead},
        // A SET inside parentheses is a word of the statement around it.
        {u"create event session [s] on server add event sqlserver.error_reported (action (sqlserver.sql_text)) "
         u"add target package0.event_file (set filename = N'x.xel', max_file_size = 5) with (startup_state = on)",
         sstMssqlStmtStub, kKept},
        // WITH XMLNAMESPACES holds the query after its declarations (and WITH queries among
        // them); the grammar does not read it, so the whole statement is kept as typed.
        {u"with xmlnamespaces ('u' as x) select 1", sstMssqlWithXmlnamespaces, kKept},
        {u"with xmlnamespaces ('u' as x), c as (select 1 a) select a from c", sstMssqlWithXmlnamespaces, kKept},
        {u"with xmlnamespaces (default 'u') select a from t union select b from u for xml path('r')",
         sstMssqlWithXmlnamespaces, kKept},
        {u"with xmlnamespaces ('u' as x) insert into t select 1", sstMssqlWithXmlnamespaces, kKept},
        {u"with xmlnamespaces ('u' as x) update t set a = (select 1) where b in (select 2)", sstMssqlWithXmlnamespaces,
         kKept},
        {u"with xmlnamespaces ('u' as x) delete from t where a in (select 1)", sstMssqlWithXmlnamespaces, kKept},
        {u"deny exec on dbo.p to u", sstMssqlDeny, kRead},
        {u"deny create table to u", sstMssqlDeny, kRead},
        {u"revoke backup database from u", sstMssqlRevoke, kRead},
    };
    return rows;
}

}  // namespace

// Each row is split twice, alone and between two queries. Alone shows that its first words are
// recognised at the start of a text; between queries shows that its beginning and its end are both
// found.
TEST(MssqlCommandRows, EachRowBeginsItsStatement)
{
    // The formatted text is thrown away. Each row test makes this call itself because gtest can
    // run a single test by filter, and then no earlier test has made it.
    FormatMssql(u"select 1");  // registers the grammar
    for (const TRowCase& c : Rows()) {
        // A std::u16string is needed for the joins below, since two character pointers cannot be
        // added.
        const std::u16string text = c.text;
        const std::vector<TSqlStatementType> alone = SplitTypes(text);
        // An ASSERT and not an EXPECT, because front() on an empty vector is undefined. It ends
        // the whole test, so the rows after a failing one are not tried in that run.
        ASSERT_FALSE(alone.empty()) << Narrow(text);
        // Only the first type is compared here; surplus statements after it show up in the
        // comparison of the whole list below.
        EXPECT_EQ(alone.front(), c.type) << Narrow(text);
        // For "break" the text is "select 1", "break", "select 2" on three lines. For "create view
        // v as select 1 a", a kBatch row, a line "go" stands before "select 2", which would
        // otherwise belong to the view's batch. The conditional needs its parentheses because +
        // binds tighter than ?:.
        const std::vector<TSqlStatementType> between =
            SplitTypes(u"select 1\r\n" + text + (c.end == kBatch ? u"\r\ngo" : u"") + u"\r\nselect 2");
        std::vector<TSqlStatementType> expected = {sstSelect, c.type, sstSelect};
        // GO is a statement of its own in the split. Position 2 lies between the row's type and
        // the last query, so a view row expects sstSelect, sstCreateView, sstMssqlGo, sstSelect.
        if (c.end == kBatch) expected.insert(expected.begin() + 2, sstMssqlGo);
        // Comparing whole lists catches both kinds of error: a row that swallows a neighbour gives
        // too few types, and one that breaks apart, such as "begin try select 1 end try" with its
        // inner SELECT counted separately, gives too many.
        EXPECT_EQ(between, expected) << Narrow(text);
    }
}

// The read mark is checked twice over, first against the parser through ReadWhole and then against
// the formatter's output, so the two cannot drift apart unnoticed.
TEST(MssqlCommandRows, EachStatementIsReadWholeOrKeptAsTyped)
{
    FormatMssql(u"select 1");  // registers the grammar
    for (const TRowCase& c : Rows()) {
        const std::u16string text = c.text;
        // Works both ways: a kKept row fails as soon as the grammar learns to read it. Whoever
        // extends the grammar has to turn that row to kRead, which then puts it under the token
        // and stability checks below.
        EXPECT_EQ(ReadWhole(text), c.read == kRead) << Narrow(text);
        const std::u16string once = FormatMssql(text);
        // A kept statement comes back character for character, with lower-case keywords and its
        // own spacing; the one addition is the line break that ends the output. The continue skips
        // the checks below, which are meant for statements that were laid out anew.
        if (c.read == kKept) {
            EXPECT_EQ(once, text + u"\r\n") << Narrow(text);
            continue;
        }
        // The layout may change but the content may not. "deny exec on dbo.p to u" comes back in
        // capitals on four lines, and its TokenInk still has to equal that of the input; a lost,
        // added or reordered token should show here.
        EXPECT_EQ(TokenInk(once), TokenInk(text)) << Narrow(text) << "\n--->\n" << Narrow(once);
        // Formatting the output again must give the same text. This catches layouts that the
        // formatter itself reads differently the second time, for instance when a line break it
        // inserted changes where a statement ends.
        EXPECT_EQ(FormatMssql(once), once) << Narrow(text) << "\n--->\n" << Narrow(once);
    }
}

// The permissions of DENY and REVOKE are words of the statement, also those that begin a
// statement of their own elsewhere.
TEST(MssqlCommandRows, DenyAndRevokeKeepTheirPermissions)
{
    // EXEC, CREATE TABLE and BACKUP DATABASE each begin a statement in Rows(). If one of them did
    // so here too, DENY or REVOKE would be cut off after its first word. The row tests already
    // cover the split for three of these texts; here the exact layout is fixed: the permission and
    // ON are indented by two blanks, TO and FROM stand at the left edge.
    CheckMssqlFormatCases({
        {u"deny exec on dbo.p to u", CrLfLines({u"DENY", u"  EXEC", u"  ON dbo.p", u"TO u"})},
        {u"deny create table to u", CrLfLines({u"DENY", u"  CREATE TABLE", u"TO u"})},
        {u"revoke create table from u", CrLfLines({u"REVOKE", u"  CREATE TABLE", u"FROM u"})},
        {u"deny backup database to u", CrLfLines({u"DENY", u"  BACKUP DATABASE", u"TO u"})},
        {u"revoke backup database from u", CrLfLines({u"REVOKE", u"  BACKUP DATABASE", u"FROM u"})},
    });
}

// A SET belongs to ALTER DATABASE only right after the database's name (or on its line); any
// other SET begins a statement of its own.
TEST(MssqlCommandRows, OnlyTheSetAfterTheDatabaseNameBelongsToAlterDatabase)
{
    // TRowCase holds one type for a text; these texts contain two statements, so the full list is
    // needed in order.
    struct TSplitCase {
        const char16_t* text;
        std::vector<TSqlStatementType> types;
    };
    // In each text the last line, "set nocount on", must be a statement of its own. The second
    // case has both kinds of SET: the one on the line after [d] directly follows the name and
    // stays with ALTER DATABASE, the next one does not. In the last case MODIFY FILE already
    // follows the name, so the SET below it starts anew, although ALTER DATABASE itself runs over
    // two lines.
    const TSplitCase cases[] = {
        {u"alter database d set recovery simple\r\nset nocount on", {sstMssqlAlterDatabase, sstMssqlSet}},
        {u"alter database [d]\r\nset recovery simple\r\nset nocount on", {sstMssqlAlterDatabase, sstMssqlSet}},
        {u"alter database d set partner off\r\nset nocount on", {sstMssqlAlterDatabase, sstMssqlSet}},
        {u"alter database d modify name = e\r\nset nocount on", {sstMssqlAlterDatabase, sstMssqlSet}},
        {u"alter database d\r\nmodify file (name = f, size = 10mb)\r\nset nocount on", {sstMssqlAlterDatabase, sstMssqlSet}},
    };
    // Compares complete lists, so a SET taken into ALTER DATABASE leaves one type instead of two,
    // and a SET cut off too early gives three in the second case.
    for (const TSplitCase& c : cases) EXPECT_EQ(SplitTypes(c.text), c.types) << Narrow(c.text);
}
