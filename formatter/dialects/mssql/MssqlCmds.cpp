// The T-SQL dialect's command table and classifier.
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlDialect.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/SqlCmds.h"

namespace {

// Statement starts of T-SQL. Rows of one first word stand together; within a group the order is
// binding.
const TLzCmdRow kMssqlRows[] = {
    {sstMssqlAddSignature, 428, {u"counter", u"signature"}},  // ADD
    {sstMssqlAddSignature, 428, {u"signature"}},  // ADD
    {sstMssqlAlterApplicationRole, 426, {u"application", u"role"}},  // ALTER
    {sstMssqlAlterAssembly, 426, {u"assembly"}},  // ALTER
    {sstMssqlAlterAsymmetricKey, 426, {u"asymmetric", u"key"}},  // ALTER
    {sstMssqlAlterAuthorization, 426, {u"authorization"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"availability", u"group"}},  // ALTER
    {sstMssqlAlterCertificate, 426, {u"certificate"}},  // ALTER
    {sstMssqlAlterCredential, 426, {u"credential"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"column", u"encryption", u"key"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"column", u"master", u"key"}},  // ALTER
    {sstMssqlAlterDatabase, 426, {u"database"}},  // ALTER
    {sstMssqlAlterEndpoint, 426, {u"endpoint"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"event", u"session"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"external", u"*"}},  // ALTER
    {sstMssqlAlterFulltextCatalog, 426, {u"fulltext", u"catalog"}},  // ALTER
    {sstMssqlAlterFulltextIndex, 426, {u"fulltext", u"index"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"fulltext", u"stoplist"}},  // ALTER
    {sstMssqlAlterFunction, 426, {u"function"}},  // ALTER
    {sstMssqlAlterIndex, 426, {u"index"}},  // ALTER
    {sstMssqlAlterLogin, 426, {u"login"}},  // ALTER
    {sstMssqlAlterMasterKey, 426, {u"master", u"key"}},  // ALTER
    {sstMssqlAlterMessageType, 426, {u"message", u"type"}},  // ALTER
    {sstMssqlAlterPartitionFunction, 426, {u"partition", u"function"}},  // ALTER
    {sstMssqlAlterPartitionScheme, 426, {u"partition", u"scheme"}},  // ALTER
    {sstMssqlAlterProcedure, 426, {u"proc"}},  // ALTER
    {sstMssqlAlterProcedure, 426, {u"procedure"}},  // ALTER
    {sstMssqlAlterQueue, 426, {u"queue"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"resource", u"governor"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"resource", u"pool"}},  // ALTER
    {sstMssqlAlterRemoteServiceBinding, 426, {u"remote", u"service", u"binding"}},  // ALTER
    {sstMssqlAlterRole, 426, {u"role"}},  // ALTER
    {sstMssqlAlterRoute, 426, {u"route"}},  // ALTER
    {sstMssqlAlterSchema, 426, {u"schema"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"search", u"property", u"list"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"security", u"policy"}},  // ALTER
    {sstMssqlAlterSequence, 426, {u"sequence"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"server", u"audit"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"server", u"configuration"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"server", u"role"}},  // ALTER
    {sstMssqlAlterService, 426, {u"service"}},  // ALTER
    {sstMssqlAlterServiceMasterKey, 426, {u"service", u"master", u"key"}},  // ALTER
    {sstMssqlAlterSymmetricKey, 426, {u"symmetric", u"key"}},  // ALTER
    {sstAlterTable, 426, {u"table"}},  // ALTER
    {sstMssqlAlterTrigger, 426, {u"trigger"}},  // ALTER
    {sstMssqlAlterUser, 426, {u"user"}},  // ALTER
    {sstMssqlStmtStub, 426, {u"workload", u"group"}},  // ALTER
    {sstMssqlAlterView, 426, {u"view"}},  // ALTER
    {sstMssqlAlterXmlSchemaCollection, 426, {u"xml", u"schema", u"collection"}},  // ALTER
    {sstMssqlBackupDatabase, 431, {u"database"}},  // BACKUP
    {sstMssqlBackupCertificate, 431, {u"certificate"}},  // BACKUP
    {sstMssqlBackupLog, 431, {u"log"}},  // BACKUP
    {sstMssqlBackupMasterKey, 431, {u"master", u"key"}},  // BACKUP
    {sstMssqlBackupServiceMasterKey, 431, {u"service", u"master", u"key"}},  // BACKUP
    {sstMssqlBeginCatch, 351, {u"catch"}},  // BEGIN
    {sstMssqlBeginConversationTimer, 351, {u"conversation", u"timer"}},  // BEGIN
    {sstMssqlBeginDialog, 351, {u"dialog"}},  // BEGIN
    {sstMssqlBeginDistributed, 351, {u"distributed"}},  // BEGIN
    {sstMssqlBeginTran, 351, {u"tran"}},  // BEGIN
    {sstMssqlBeginTran, 351, {u"transaction"}},  // BEGIN
    {sstMssqlBeginTry, 351, {u"try"}},  // BEGIN
    {sstMssqlBreak, 432, {}},  // BREAK
    {sstMssqlBulkInsert, 433, {u"insert"}},  // BULK
    {sstMssqlCheckPoint, 518, {u" "}},  // CHECKPOINT
    {sstMssqlClose, 429, {u" "}},  // CLOSE
    {sstMssqlCloseSymmetricKey, 429, {u"all", u"symmetric", u"keys"}},  // CLOSE
    {sstMssqlCloseMasterKey, 429, {u"master", u"key"}},  // CLOSE
    {sstMssqlCloseSymmetricKey, 429, {u"symmetric", u"key"}},  // CLOSE
    {sstMssqlCommit, 419, {u" "}},  // COMMIT
    {sstMssqlCommit, 419, {u"work"}},  // COMMIT
    {sstMssqlCommit, 419, {u"tran"}},  // COMMIT
    {sstMssqlCommit, 419, {u"transaction"}},  // COMMIT
    {sstMssqlContinue, 430, {}},  // CONTINUE
    {sstMssqlCreateAggregate, 307, {u"aggregate"}},  // CREATE
    {sstMssqlCreateApplicationRole, 307, {u"application", u"role"}},  // CREATE
    {sstMssqlCreateAssembly, 307, {u"assembly"}},  // CREATE
    {sstMssqlCreateAsymmetricKey, 307, {u"asymmetric", u"key"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"availability", u"group"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"broker", u"priority"}},  // CREATE
    {sstMssqlCreateCertificate, 307, {u"certificate"}},  // CREATE
    {sstCreateIndex, 307, {u"clustered", u"index"}},  // CREATE
    {sstCreateIndex, 307, {u"clustered", u"columnstore", u"index"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"column", u"encryption", u"key"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"column", u"master", u"key"}},  // CREATE
    {sstCreateIndex, 307, {u"columnstore", u"index"}},  // CREATE
    {sstMssqlCreateContract, 307, {u"contract"}},  // CREATE
    {sstMssqlCreateCredential, 307, {u"credential"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"cryptographic", u"provider"}},  // CREATE
    {sstCreateDatabase, 307, {u"database"}},  // CREATE
    {sstMssqlCreateDefault, 307, {u"default"}},  // CREATE
    {sstMssqlCreateEndpoint, 307, {u"endpoint"}},  // CREATE
    {sstMssqlCreateEventNotification, 307, {u"event", u"notification"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"event", u"session"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"external", u"*"}},  // CREATE
    {sstMssqlCreateFulltextCatalog, 307, {u"fulltext", u"catalog"}},  // CREATE
    {sstMssqlCreateFulltextIndex, 307, {u"fulltext", u"index"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"fulltext", u"stoplist"}},  // CREATE
    {sstMssqlCreateFunction, 307, {u"function"}},  // CREATE
    {sstCreateTable, 307, {u"global", u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"global", u"temporary", u"table"}},  // CREATE
    {sstCreateIndex, 307, {u"index"}},  // CREATE
    {sstCreateIndex, 307, {u"join", u"index"}},  // CREATE
    {sstCreateTable, 307, {u"local", u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"local", u"temporary", u"table"}},  // CREATE
    {sstMssqlCreateLogin, 307, {u"login"}},  // CREATE
    {sstMssqlCreateMasterKey, 307, {u"master", u"key"}},  // CREATE
    {sstMssqlCreateMessageType, 307, {u"message", u"type"}},  // CREATE
    {sstCreateIndex, 307, {u"nonclustered", u"index"}},  // CREATE
    {sstCreateIndex, 307, {u"nonclustered", u"columnstore", u"index"}},  // CREATE
    {sstMssqlCreateFunction, 307, {u"or", u"alter", u"function"}},  // CREATE
    {sstMssqlCreateProcedure, 307, {u"or", u"alter", u"proc"}},  // CREATE
    {sstMssqlCreateProcedure, 307, {u"or", u"alter", u"procedure"}},  // CREATE
    {sstMssqlCreateTrigger, 307, {u"or", u"alter", u"trigger"}},  // CREATE
    {sstCreateView, 307, {u"or", u"alter", u"view"}},  // CREATE
    {sstMssqlCreatePartitionFunction, 307, {u"partition", u"function"}},  // CREATE
    {sstMssqlCreatePartitionScheme, 307, {u"partition", u"scheme"}},  // CREATE
    {sstCreateIndex, 307, {u"primary", u"xml", u"index"}},  // CREATE
    {sstMssqlCreateProcedure, 307, {u"proc"}},  // CREATE
    {sstMssqlCreateProcedure, 307, {u"procedure"}},  // CREATE
    {sstMssqlCreateQueue, 307, {u"queue"}},  // CREATE
    {sstMssqlCreateRemoteServiceBinding, 307, {u"remote", u"service", u"binding"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"resource", u"pool"}},  // CREATE
    {sstMssqlCreateRole, 307, {u"role"}},  // CREATE
    {sstMssqlCreateRoute, 307, {u"route"}},  // CREATE
    {sstMssqlCreateRule, 307, {u"rule"}},  // CREATE
    {sstMssqlCreateSchema, 307, {u"schema"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"search", u"property", u"list"}},  // CREATE
    {sstCreateIndex, 307, {u"selective", u"xml", u"index"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"security", u"policy"}},  // CREATE
    {sstMssqlCreateSequence, 307, {u"sequence"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"server", u"audit"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"server", u"role"}},  // CREATE
    {sstMssqlCreateService, 307, {u"service"}},  // CREATE
    {sstCreateIndex, 307, {u"spatial", u"index"}},  // CREATE
    {sstMssqlCreateStatistics, 307, {u"statistics"}},  // CREATE
    {sstMssqlCreateSymmetricKey, 307, {u"symmetric", u"key"}},  // CREATE
    {sstMssqlCreateSynonym, 307, {u"synonym"}},  // CREATE
    {sstCreateTable, 307, {u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temporary", u"table"}},  // CREATE
    {sstMssqlCreateTrigger, 307, {u"trigger"}},  // CREATE
    {sstMssqlCreateType, 307, {u"type"}},  // CREATE
    {sstCreateIndex, 307, {u"unique", u"clustered", u"index"}},  // CREATE
    {sstCreateIndex, 307, {u"unique", u"index"}},  // CREATE
    {sstCreateIndex, 307, {u"unique", u"nonclustered", u"index"}},  // CREATE
    {sstMssqlCreateUser, 307, {u"user"}},  // CREATE
    {sstCreateView, 307, {u"view"}},  // CREATE
    {sstMssqlStmtStub, 307, {u"workload", u"group"}},  // CREATE
    {sstCreateIndex, 307, {u"xml", u"index"}},  // CREATE
    {sstMssqlCreateXmlSchemaCollection, 307, {u"xml", u"schema", u"collection"}},  // CREATE
    {sstMssqlDBCC, 434, {}},  // DBCC
    {sstMssqlDeallocate, 435, {}},  // DEALLOCATE
    {sstMssqlDeclare, 315, {}},  // DECLARE
    {sstDelete, 303, {}},  // DELETE
    {sstMssqlDeny, 436, {}},  // DENY
    {sstMssqlDisableTrigger, 437, {u"trigger"}},  // DISABLE
    {sstMssqlDropAggregate, 314, {u"aggregate"}},  // DROP
    {sstMssqlDropApplicationRole, 314, {u"application", u"role"}},  // DROP
    {sstMssqlDropAssembly, 314, {u"assembly"}},  // DROP
    {sstMssqlDropAsymmetricKey, 314, {u"asymmetric", u"key"}},  // DROP
    {sstMssqlStmtStub, 314, {u"availability", u"group"}},  // DROP
    {sstMssqlStmtStub, 314, {u"broker", u"priority"}},  // DROP
    {sstMssqlDropCertificate, 314, {u"certificate"}},  // DROP
    {sstMssqlStmtStub, 314, {u"column", u"encryption", u"key"}},  // DROP
    {sstMssqlStmtStub, 314, {u"column", u"master", u"key"}},  // DROP
    {sstMssqlDropContract, 314, {u"contract"}},  // DROP
    {sstMssqlDropSignature, 314, {u"counter", u"signature"}},  // DROP
    {sstMssqlDropCredential, 314, {u"credential"}},  // DROP
    {sstMssqlDropDatabase, 314, {u"database"}},  // DROP
    {sstMssqlDropDefault, 314, {u"default"}},  // DROP
    {sstMssqlDropEndpoint, 314, {u"endpoint"}},  // DROP
    {sstMssqlDropEventNotification, 314, {u"event", u"notification"}},  // DROP
    {sstMssqlStmtStub, 314, {u"event", u"session"}},  // DROP
    {sstMssqlStmtStub, 314, {u"external", u"*"}},  // DROP
    {sstMssqlDropFulltextCatalog, 314, {u"fulltext", u"catalog"}},  // DROP
    {sstMssqlDropFulltextIndex, 314, {u"fulltext", u"index"}},  // DROP
    {sstMssqlStmtStub, 314, {u"fulltext", u"stoplist"}},  // DROP
    {sstMssqlDropFunction, 314, {u"function"}},  // DROP
    {sstMssqlDropindex, 314, {u"index"}},  // DROP
    {sstMssqlDropindex, 314, {u"join", u"index"}},  // DROP
    {sstMssqlDropLogin, 314, {u"login"}},  // DROP
    {sstMssqlDropMasterKey, 314, {u"master", u"key"}},  // DROP
    {sstMssqlDropMessageType, 314, {u"message", u"type"}},  // DROP
    {sstMssqlDropPartitionFunction, 314, {u"partition", u"function"}},  // DROP
    {sstMssqlDropPartitionScheme, 314, {u"partition", u"scheme"}},  // DROP
    {sstMssqlDropProcedure, 314, {u"proc"}},  // DROP
    {sstMssqlDropProcedure, 314, {u"procedure"}},  // DROP
    {sstMssqlDropqueue, 314, {u"queue"}},  // DROP
    {sstMssqlDropRemoteServiceBinding, 314, {u"remote", u"service", u"binding"}},  // DROP
    {sstMssqlStmtStub, 314, {u"resource", u"pool"}},  // DROP
    {sstMssqlDropRole, 314, {u"role"}},  // DROP
    {sstMssqlDropRoute, 314, {u"route"}},  // DROP
    {sstMssqlDropRule, 314, {u"rule"}},  // DROP
    {sstMssqlDropSchema, 314, {u"schema"}},  // DROP
    {sstMssqlStmtStub, 314, {u"search", u"property", u"list"}},  // DROP
    {sstMssqlStmtStub, 314, {u"security", u"policy"}},  // DROP
    {sstMssqlDropSequence, 314, {u"sequence"}},  // DROP
    {sstMssqlStmtStub, 314, {u"server", u"audit"}},  // DROP
    {sstMssqlStmtStub, 314, {u"server", u"role"}},  // DROP
    {sstMssqlDropService, 314, {u"service"}},  // DROP
    {sstMssqlDropSignature, 314, {u"signature"}},  // DROP
    {sstMssqlDropStatistics, 314, {u"statistics"}},  // DROP
    {sstMssqlDropSymmetricKey, 314, {u"symmetric", u"key"}},  // DROP
    {sstMssqlDropSynonym, 314, {u"synonym"}},  // DROP
    {sstMssqlDropTable, 314, {u"table"}},  // DROP
    {sstMssqlDropTrigger, 314, {u"trigger"}},  // DROP
    {sstMssqlDropType, 314, {u"type"}},  // DROP
    {sstMssqlDropUser, 314, {u"user"}},  // DROP
    {sstMssqlDropView, 314, {u"view"}},  // DROP
    {sstMssqlStmtStub, 314, {u"workload", u"group"}},  // DROP
    {sstMssqlDropXmlSchemaCollection, 314, {u"xml", u"schema", u"collection"}},  // DROP
    {sstMssqlIf, 305, {}},  // IF
    {sstMssqlEnableTrigger, 438, {u"trigger"}},  // ENABLE
    {sstMssqlEndConversation, 313, {u"conversation"}},  // END
    {sstMssqlEndConversation, 293, {u"conversation"}},  // END, as the tokenizing pass gives it before CONVERSATION
    {sstMssqlExec, 439, {u" "}},  // EXEC
    {sstMssqlExecuteAs, 439, {u"as", u"caller"}},  // EXEC
    {sstMssqlExecuteAs, 439, {u"as", u"login"}},  // EXEC
    {sstMssqlExecuteAs, 439, {u"as", u"user"}},  // EXEC
    {sstMssqlExec, 440, {u" "}},  // EXECUTE
    {sstMssqlExecuteAs, 440, {u"as", u"caller"}},  // EXECUTE
    {sstMssqlExecuteAs, 440, {u"as", u"login"}},  // EXECUTE
    {sstMssqlExecuteAs, 440, {u"as", u"user"}},  // EXECUTE
    {sstMssqlFetch, 334, {}},  // FETCH
    {sstMssqlGo, 463, {}},  // GO
    {sstMssqlGoto, 441, {}},  // GOTO
    {sstMssqlGrant, 423, {}},  // GRANT
    {sstInsert, 302, {}},  // INSERT
    {sstMssqlKill, 442, {}},  // KILL
    {sstSybaseLockTable, 296, {u"table"}},  // LOCK
    {sstMssqlMoveConversation, 445, {u"conversation"}},  // MOVE
    {sstMerge, 418, {}},  // MERGE
    {sstMssqlOpen, 443, {u" "}},  // OPEN
    {sstMssqlOpenMasterKey, 443, {u"master", u"key"}},  // OPEN
    {sstMssqlOpenSymmetricKey, 443, {u"symmetric", u"key"}},  // OPEN
    {sstMssqlPrint, 446, {}},  // PRINT
    {sstMssqlRaiserror, 447, {}},  // RAISERROR
    {sstMssqlReadtext, 448, {}},  // READTEXT
    {sstMssqlReceive, 449, {}},  // RECEIVE
    {sstMssqlReconfigure, 450, {}},  // RECONFIGURE, as the tokenizing pass gives it where it begins a statement
    {sstMssqlRestoreDatabase, 451, {u"database"}},  // RESTORE
    {sstMssqlRestoreFilelistOnly, 451, {u"filelistonly"}},  // RESTORE
    {sstMssqlRestoreHeaderonly, 451, {u"headeronly"}},  // RESTORE
    {sstMssqlRestoreLabelonly, 451, {u"labelonly"}},  // RESTORE
    {sstMssqlRestoreLog, 451, {u"log"}},  // RESTORE
    {sstMssqlRestoreMasterKey, 451, {u"master", u"key"}},  // RESTORE
    {sstMssqlRestoreRewindonly, 451, {u"rewindonly"}},  // RESTORE
    {sstMssqlRestoreServiceMasterKey, 451, {u"service", u"master", u"key"}},  // RESTORE
    {sstMssqlRestoreVerifyonly, 451, {u"verifyonly"}},  // RESTORE
    {sstMssqlReturn, 427, {}},  // RETURN
    {sstMssqlRevert, 517, {}},  // REVERT
    {sstMssqlRevoke, 422, {}},  // REVOKE
    {sstMssqlRollback, 420, {u" "}},  // ROLLBACK
    {sstMssqlRollback, 420, {u"tran"}},  // ROLLBACK
    {sstMssqlRollback, 420, {u"transaction"}},  // ROLLBACK
    {sstMssqlRollback, 420, {u"work"}},  // ROLLBACK
    {sstMssqlSaveTran, 444, {u" "}},  // SAVE
    {sstMssqlSaveTran, 444, {u"tran"}},  // SAVE
    {sstMssqlSaveTran, 444, {u"transaction"}},  // SAVE
    {sstSelect, 301, {}},  // SELECT
    {sstMssqlSendOnConversation, 452, {u"on", u"conversation"}},  // SEND
    {sstMssqlSet, 325, {}},  // SET
    {sstMssqlSetuser, 453, {}},  // SETUSER
    {sstMssqlShutdown, 454, {}},  // SHUTDOWN, likewise
    {sstMssqlTruncateTable, 424, {u"table"}},  // TRUNCATE
    {sstUpdate, 304, {u" "}},  // UPDATE
    {sstMssqlUpdateStatistics, 304, {u"statistics"}},  // UPDATE
    {sstMssqlUpdatetext, 457, {}},  // UPDATETEXT
    {sstMssqlUse, 458, {}},  // USE
    {sstMssqlWaitfor, 459, {}},  // WAITFOR
    {sstMssqlWhile, 460, {}},  // WHILE
    {sstMssqlWithXmlnamespaces, 311, {u"xmlnamespaces"}},  // WITH
    {sstMssqlWritetext, 461, {}},  // WRITETEXT, likewise
};

// Statements whose first word the scanner hands on as a name (THROW and GET are no keywords;
// RECONFIGURE, SHUTDOWN and WRITETEXT are keywords it does not use): they begin a statement only where one
// may begin and their own words follow.
struct TWordStart {
    const char16_t* word;
    TSqlStatementType type;
};
const TWordStart kWordStarts[] = {
    {u"throw", sstMssqlThrow},
    {u"reconfigure", sstMssqlReconfigure},
    {u"shutdown", sstMssqlShutdown},
    {u"writetext", sstMssqlWritetext},
    {u"get", sstMssqlStmtStub},  // GET CONVERSATION GROUP
};

bool IsText(const TSourceToken* t, const char16_t* word)
{
    return t && LzCompareTextInvariant(t->SourceCode, word) == 0;
}

// Nothing, a ";" or the first word of the line (or a block's opening word) stands before it.
bool StandsWhereAStatementMayBegin(TSourceToken* token)
{
    const TSourceToken* prev = TLzSqlCmds::SolidBefore(token);
    if (!prev || prev->TokenType == ttSemicolon) return true;
    // A name in a list or after a dot, even at the start of a line, is no statement.
    if (prev->TokenType == ttComma || prev->TokenType == ttOpenBracket || prev->TokenType == ttDot) return false;
    if (prev->XPosition < token->XPosition) return true;
    const int p = prev->TokenCode;
    return p == mssql::RW_BEGIN || p == mssql::RW_ELSE || p == mssql::RW_TRY || p == mssql::RW_CATCH ||
           p == mssql::RW_GO;
}

// What follows the word: THROW alone or with its number (or variable) and a comma; RECONFIGURE
// and SHUTDOWN alone or WITH their option; WRITETEXT a column.
bool FollowedAsItsStatement(TSourceToken* token, TSqlStatementType type)
{
    TSourceToken* next = TLzSqlCmds::FollowingToken(token);
    const bool ends = !next || next->TokenType == ttSemicolon || next->TokenCode == mssql::RW_GO ||
                      next->TokenCode == mssql::RW_END;
    const bool alone = ends || next->XPosition > token->XPosition;
    switch (type) {
    case sstMssqlThrow: {
        // THROW alone ends where its statement does (a name that ends a line may be a column).
        if (ends) return true;
        if (next->TokenCode != TC_ICONST && next->TokenCode != mssql::MS_VARIABLE) return false;
        const TSourceToken* comma = TLzSqlCmds::FollowingToken(next);
        return comma && comma->TokenType == ttComma;
    }
    case sstMssqlReconfigure:
    case sstMssqlShutdown: return alone || next->TokenCode == mssql::RW_WITH;
    case sstMssqlStmtStub: return next && next->TokenCode == mssql::RW_CONVERSATION;
    default: return !alone && (next->TokenCode == TC_IDENT || next->TokenType == ttIdentifier);
    }
}

// EXECUTE ( 'string' ) AS USER = 'u': the parentheses hold the statement EXECUTE AS runs, and
// AS after them makes the statement EXECUTE AS.
bool ExecuteAsAfterParens(TSourceToken* exec)
{
    TSourceToken* t = TLzSqlCmds::FollowingToken(exec);
    if (!t || t->TokenType != ttOpenBracket || !t->Container)
        return false;
    TSourceTokenList* list = t->Container;
    int depth = 0;
    for (int i = t->posinlist; i < list->Count(); ++i) {
        const TSourceToken* x = list->GetItem(i);
        if (x->TokenType == ttOpenBracket) {
            ++depth;
        } else if (x->TokenType == ttCloseBracket && --depth == 0) {
            const TSourceToken* next = list->NextSolidToken(i, 1, false);
            return next && next->TokenCode == mssql::RW_AS;
        } else if (x->TokenType == ttSemicolon) {
            return false;
        }
    }
    return false;
}

// DROP PROC[EDURE] followed by something that can be its name (not the end of the statement).
bool DropNamesAProcedure(TSourceToken* drop)
{
    TSourceToken* kind = TLzSqlCmds::FollowingToken(drop);
    TSourceToken* next = kind ? TLzSqlCmds::FollowingToken(kind) : nullptr;
    return next && next->TokenType != ttSemicolon && next->TokenCode != mssql::RW_GO && next->TokenCode != mssql::RW_END;
}

// The permission words after GRANT, DENY or REVOKE up to its TO (REVOKE's FROM, and the END of a
// block around a DENY or REVOKE that has neither, when fromOrEnd), or the end of the statement,
// go with it unclassified, whatever statement they would begin.
void KeepPermissionWords(TSourceToken* keyword, bool fromOrEnd)
{
    TSourceTokenList* list = keyword->Container;
    if (!list) return;
    for (int i = keyword->posinlist + 1; i < list->Count(); ++i) {
        TSourceToken* x = list->GetItem(i);
        if (!IsSolidTokenType(x->TokenType)) continue;
        if (x->TokenCode == mssql::RW_GO || x->TokenType == ttSemicolon || x->TokenCode == mssql::RW_TO)
            break;
        if (fromOrEnd && (x->TokenCode == mssql::RW_FROM || x->TokenCode == mssql::RW_END))
            break;
        x->TokenStatus = tsIgnoredByGetRawStatement;
    }
}

TSqlStatementType WordStart(TSourceToken* token)
{
    if (token->TokenCode != TC_IDENT) return sstInvalid;
    for (const TWordStart& w : kWordStarts)
        if (IsText(token, w.word))
            return StandsWhereAStatementMayBegin(token) && FollowedAsItsStatement(token, w.type) ? w.type : sstInvalid;
    return sstInvalid;
}

}  // namespace

std::span<const TLzCmdRow> TMssqlDialect::CommandRows() const { return kMssqlRows; }

TSqlStatementType MssqlWordStatementStart(TSourceToken* token) { return token ? WordStart(token) : sstInvalid; }

TSqlStatementType MssqlStatementStartInGrammar(TSourceToken* pcToken)
{
    if (!pcToken) return sstInvalid;
    if (pcToken->TokenType != ttOpenBracket) {
        static TLzCmdTable table(kMssqlRows);
        return table.Find(pcToken);
    }
    TSourceTokenList* list = pcToken->Container;
    if (!list) return sstInvalid;
    for (int i = pcToken->posinlist + 1; i < list->Count(); ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (!IsSolidTokenType(t->TokenType) || t->TokenType == ttOpenBracket) continue;
        return t->TokenCode == mssql::RW_SELECT ? sstSelect : sstInvalid;
    }
    return sstInvalid;
}

namespace {

// A MERGE in parentheses (a table source of the statement) stands before the token: its WHEN
// ... THEN actions are words of the statement around it.
bool InParenthesisedMerge(TSourceToken* token, const TCustomSqlStatement* statement)
{
    const TSourceToken* first = statement ? statement->FirstToken() : nullptr;
    for (TSourceToken* t = TLzSqlCmds::SolidBefore(token); t && t != first; t = TLzSqlCmds::SolidBefore(t)) {
        if (t->TokenCode != mssql::RW_MERGE) continue;
        const TSourceToken* before = TLzSqlCmds::SolidBefore(t);
        if (before && before->TokenType == ttOpenBracket) return true;
    }
    return false;
}

}  // namespace

namespace {

// The words from ALTER DATABASE up to the token: only the database's name (or CURRENT, or SCOPED
// CONFIGURATION [FOR SECONDARY]), no value, list, earlier SET or end of a statement.
bool SetFollowsTheDatabaseName(TSourceToken* prev)
{
    for (TSourceToken* t = prev; t; t = TLzSqlCmds::SolidBefore(t)) {
        if (t->TokenCode == mssql::RW_DATABASE)
            return TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(t)) == mssql::RW_ALTER;
        if (t->TokenType == ttSemicolon || t->TokenType == ttOpenBracket || t->TokenType == ttCloseBracket ||
            t->TokenType == ttComma || t->TokenType == ttSQString || t->TokenCode == TC_ICONST || t->SourceCode == u"=" ||
            t->TokenCode == mssql::RW_SET)
            return false;
    }
    return false;
}

// WITH XMLNAMESPACES ( ... ) query: the declarations and the query after them are one statement
// (which the grammar does not read, so it is kept as typed). The words up to the query's own
// keyword go with it unclassified, and so do the words that keyword's statement would keep: the
// source of INSERT and the SET of UPDATE.
void KeepXmlNamespacesQuery(TLzSqlCmds& cmds, TSourceToken* with, TCustomSqlStatement* statement)
{
    TSourceTokenList* list = with->Container;
    if (!list) return;
    int depth = 0;
    int keyword = 0;
    for (int i = with->posinlist + 1; i < list->Count(); ++i) {
        TSourceToken* x = list->GetItem(i);
        if (!IsSolidTokenType(x->TokenType)) continue;
        if (x->TokenType == ttSemicolon || x->TokenCode == mssql::RW_GO) return;
        if (x->TokenType == ttOpenBracket) ++depth;
        if (x->TokenType == ttCloseBracket) --depth;
        const int c = x->TokenCode;
        if (depth == 0 && keyword == mssql::RW_UPDATE) {
            if (c == mssql::RW_SET) {
                x->TokenStatus = tsIgnoredByGetRawStatement;
                return;
            }
            continue;
        }
        if (depth == 0 && c == mssql::RW_MERGE) return;
        x->TokenStatus = tsIgnoredByGetRawStatement;
        if (depth != 0 || (c != mssql::RW_SELECT && c != mssql::RW_INSERT && c != mssql::RW_UPDATE && c != mssql::RW_DELETE))
            continue;
        if (c == mssql::RW_INSERT) cmds.InsertLookAhead(x, statement, false);
        if (c != mssql::RW_UPDATE) return;
        keyword = c;
    }
}

// Where the classifier meets a word that may begin a statement: the statement being cut when
// the word stands inside one, and the word before it.
struct TMssqlPlace {
    TLzSqlCmds& cmds;
    const TLzDialect& dialect;
    TSourceToken* token;
    int code;
    TCustomSqlStatement* statement;  // nil between statements
    TSqlStatementType cur;           // the statement's type; sstUnknown between statements
    TSourceToken* prev;
    int p;                           // the code of the word before
    bool isComma;

    bool Inside() const { return statement != nullptr; }
    bool AfterOpenBracket() const { return prev && prev->TokenType == ttOpenBracket; }
    int CodeBeforePrev() const { return TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(prev)); }
    TCustomSqlStatement* Make(TLzStmtClass kind, TSqlStatementType type) const { return cmds.Make(dialect, kind, type); }

    // GRANT and DENY SELECT, INSERT ... ON t, REVOKE the same (and REVOKE GRANT OPTION FOR SELECT
    // ...): the permissions are words of the statement, never statements of their own.
    bool InPermissionList() const
    {
        if (!Inside())
            return false;
        if (cur == sstMssqlGrant)
            return p == mssql::RW_GRANT || isComma;
        if (cur == sstMssqlDeny)
            return p == mssql::RW_DENY || isComma;
        if (cur == sstMssqlRevoke)
            return p == mssql::RW_REVOKE || isComma || (p == mssql::RW_FOR && CodeBeforePrev() == mssql::RW_OPTION);
        return false;
    }
    // The action after WHEN ... THEN of a MERGE, or of a MERGE in parentheses in the statement.
    bool AfterMergeThen() const
    {
        return Inside() && p == mssql::RW_THEN && (cur == sstMerge || InParenthesisedMerge(prev, statement));
    }
    // FOR | AFTER | INSTEAD OF INSERT, UPDATE, DELETE of a trigger.
    bool InTriggerEvents() const
    {
        return Inside() && (cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger) &&
               (p == mssql::RW_FOR || isComma || IsText(prev, u"after") || IsText(prev, u"of"));
    }
    // A data-change word that is a word of the statement around it.
    bool DataChangeWordOfStatement() const { return AfterMergeThen() || InPermissionList() || InTriggerEvents(); }
    // WITH EXECUTE AS ..., or one after a comma, in a routine's options.
    bool InRoutineHeader() const
    {
        const bool routine = cur == sstMssqlCreateProcedure || cur == sstMssqlAlterProcedure ||
                             cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger ||
                             cur == sstMssqlCreateFunction || cur == sstMssqlAlterFunction;
        return Inside() && routine && (p == mssql::RW_WITH || isComma);
    }
    // CREATE OR ALTER: the ALTER belongs to the CREATE.
    bool AlterOfCreateOrAlter() const
    {
        return Inside() && code == mssql::RW_ALTER && p == mssql::RW_OR && CodeBeforePrev() == mssql::RW_CREATE;
    }
};

TMssqlPlace PlaceOf(TLzSqlCmds& cmds, const TLzDialect& dialect, TSourceToken* token, TLzFindSqlstateType state,
                    TCustomSqlStatement* current)
{
    TCustomSqlStatement* inside = state != stNormal ? current : nullptr;
    TSourceToken* prev = TLzSqlCmds::SolidBefore(token);
    return {cmds,
            dialect,
            token,
            token->TokenCode,
            inside,
            inside ? inside->SqlStatementType : sstUnknown,
            prev,
            TLzSqlCmds::Code(prev),
            prev && prev->TokenType == ttComma};
}

// A word no row begins a statement with: a label, or a statement whose first word the scanner
// hands on as a name.
TCustomSqlStatement* NoRowStart(const TMssqlPlace& at, TSqlStatementType)
{
    if (at.code == mssql::RW_WITH && at.Inside()) {
        // RETURN WITH ... and the cursor query of DECLARE ... FOR and SET ... FOR WITH ...: the
        // list and the query after it belong to the statement, which the grammar reads whole.
        // So do the entries and the query of a WITH query in parentheses (a derived table, a
        // subquery).
        const bool cursorQuery = at.p == mssql::RW_FOR && (at.cur == sstMssqlSet || at.cur == sstMssqlDeclare);
        if (at.p == mssql::RW_RETURN || cursorQuery || at.AfterOpenBracket()) {
            delete at.cmds.isCteSql(at.token, at.dialect);
            return nullptr;
        }
    }
    if (at.code == mssql::MS_LABEL)
        return at.Make(TLzStmtClass::MssqlDummy, sstMssqlLabel);
    if (const TSqlStatementType w = WordStart(at.token); w != sstInvalid)
        return at.Make(w == sstMssqlThrow ? TLzStmtClass::MssqlDummy : TLzStmtClass::Unknown, w);
    return nullptr;
}

// A subquery, a set operation's query, the query of a view, of CREATE TABLE AS or of a cursor
// begins nothing.
bool SelectOfStatement(const TMssqlPlace& at)
{
    const int p = at.p;
    if (at.AfterOpenBracket() || p == mssql::RW_UNION || p == mssql::RW_INTERSECT || p == mssql::RW_MINUS ||
        p == mssql::RW_EXCEPT || p == mssql::RW_RETURN)
        return true;
    if (p == mssql::RW_AS && (at.cur == sstCreateTable || at.cur == sstCreateView))
        return true;
    if (p == mssql::RW_FOR && (at.cur == sstMssqlSet || at.cur == sstMssqlDeclare))
        return true;
    if (p == mssql::RW_ALL && at.CodeBeforePrev() == mssql::RW_UNION)
        return true;
    return at.InPermissionList() || at.cur == sstCreateView || at.cur == sstMssqlAlterView;
}

TCustomSqlStatement* SelectStart(const TMssqlPlace& at, TSqlStatementType)
{
    if (at.Inside() && SelectOfStatement(at))
        return nullptr;
    return at.Make(TLzStmtClass::Select, sstSelect);
}

TCustomSqlStatement* DeleteStart(const TMssqlPlace& at, TSqlStatementType)
{
    // ON DELETE of a foreign key.
    if (at.Inside() && at.p == mssql::RW_ON && at.cur != sstMssqlSet)
        return nullptr;
    if (at.DataChangeWordOfStatement())
        return nullptr;
    return at.Make(TLzStmtClass::Delete, sstDelete);
}

TCustomSqlStatement* UpdateStart(const TMssqlPlace& at, TSqlStatementType)
{
    if (at.Inside()) {
        // ON UPDATE of a foreign key, FOR UPDATE of a cursor, UPDATE ( column ) of a trigger.
        if ((at.p == mssql::RW_ON && at.cur != sstMssqlSet) || at.p == mssql::RW_FOR)
            return nullptr;
        TSourceToken* next = TLzSqlCmds::FollowingToken(at.token);
        if (next && next->TokenType == ttOpenBracket && !at.cmds.ParenthesisOpensSelect(next))
            return nullptr;
    }
    if (at.DataChangeWordOfStatement())
        return nullptr;
    TCustomSqlStatement* s = at.Make(TLzStmtClass::Update, sstUpdate);
    s->DummyTag = 1;  // its SET is still to come
    return s;
}

TCustomSqlStatement* InsertStart(const TMssqlPlace& at, TSqlStatementType)
{
    if (at.DataChangeWordOfStatement())
        return nullptr;
    if (at.Inside() && at.cur == sstMssqlBulkInsert && at.p == mssql::RW_BULK)
        return nullptr;
    TCustomSqlStatement* s = at.Make(TLzStmtClass::Insert, sstInsert);
    s->DummyTag = 1;  // an EXEC after it is its source
    at.cmds.InsertLookAhead(at.token, s, true);
    return s;
}

TCustomSqlStatement* GrantStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // WITH GRANT OPTION, and REVOKE GRANT OPTION FOR: the GRANT is a word of its statement.
    if (at.Inside() && (at.p == mssql::RW_WITH || at.p == mssql::RW_REVOKE))
        return nullptr;
    TCustomSqlStatement* s = at.Make(TLzStmtClass::MssqlGrant, t);
    KeepPermissionWords(at.token, false);
    return s;
}

TCustomSqlStatement* TriggerSwitchStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // ALTER TABLE t DISABLE | ENABLE TRIGGER ...: a word of the ALTER TABLE.
    if (at.cur == sstAlterTable)
        return nullptr;
    return at.Make(TLzStmtClass::MssqlDisableTrigger, t);
}

TCustomSqlStatement* ExecuteAsStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // The EXECUTE AS of a routine's options or of a queue's activation list is a word of it.
    if (at.InRoutineHeader() || (at.Inside() && (at.isComma || at.AfterOpenBracket())))
        return nullptr;
    return at.Make(TLzStmtClass::MssqlExecuteAs, t);
}

// A SET inside a statement that is a word of it. Updates the marks the statement keeps of the
// SET it waits for (UPDATE's, or the body of IF and WHILE).
bool SetOfStatement(const TMssqlPlace& at)
{
    TCustomSqlStatement* s = at.statement;
    if (at.p == mssql::RW_UPDATE && (at.cur == sstMerge || InParenthesisedMerge(at.prev, s)))
        return true;
    if (at.cur == sstUpdate && s->DummyTag == 1) {
        s->DummyTag = 0;
        return true;
    }
    if (at.cur == sstMssqlIf || at.cur == sstMssqlWhile) {
        s->DummyTag = 0;
        return true;
    }
    const TSourceToken* next = TLzSqlCmds::FollowingToken(at.token);
    // ALTER TABLE t SET ( option = value ): no SET statement opens a parenthesis.
    if (at.cur == sstAlterTable && next && next->TokenType == ttOpenBracket)
        return true;
    // ADD TARGET f ( SET filename = ... ) of an event session: nor does one stand inside one.
    if (at.AfterOpenBracket())
        return true;
    // ALTER DATABASE d SET ..., ALTER SERVER CONFIGURATION SET ...: a SET on the line of an ALTER
    // statement is a word of it.
    const TSourceToken* first = s->FirstToken();
    if (first && first->TokenCode == mssql::RW_ALTER && at.prev && at.prev->XPosition == at.token->XPosition)
        return true;
    // ALTER DATABASE [d] on one line and its SET on the next: so is the SET that follows the
    // database's name.
    if (at.cur == sstMssqlAlterDatabase && SetFollowsTheDatabaseName(at.prev))
        return true;
    // SET NULL and SET DEFAULT of a foreign key's action.
    return next && (IsText(next, u"null") || IsText(next, u"default"));
}

TCustomSqlStatement* SetStart(const TMssqlPlace& at, TSqlStatementType t)
{
    if (at.Inside() && SetOfStatement(at))
        return nullptr;
    return at.Make(TLzStmtClass::MssqlSet, t);
}

// An EXEC inside a statement that is a word of it: INSERT ... EXEC (the source the INSERT waits
// for), the permission lists, a routine's EXECUTE AS, a queue's activation list.
bool ExecOfStatement(const TMssqlPlace& at)
{
    if (at.cur == sstInsert && at.statement->DummyTag == 1) {
        at.statement->DummyTag = 0;
        return true;
    }
    // DENY EXEC ON p, like GRANT and REVOKE: the permission is a word of its statement.
    return at.InPermissionList() || at.InRoutineHeader() || at.isComma || at.AfterOpenBracket();
}

TCustomSqlStatement* ExecStart(const TMssqlPlace& at, TSqlStatementType t)
{
    if (at.Inside() && ExecOfStatement(at))
        return nullptr;
    return ExecuteAsAfterParens(at.token) ? at.Make(TLzStmtClass::MssqlExecuteAs, sstMssqlExecuteAs)
                                          : at.Make(TLzStmtClass::MssqlExecute, t);
}

TCustomSqlStatement* DropProcedureStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // DROP PROC with no name after it is a DROP of the raw-token kind.
    return at.Make(DropNamesAProcedure(at.token) ? TLzStmtClass::MssqlDropNames : TLzStmtClass::MssqlDropDbObject, t);
}

TCustomSqlStatement* MergeStart(const TMssqlPlace& at, TSqlStatementType)
{
    // MERGE UNION in a query's OPTION list, or a MERGE inside parentheses, belongs to its statement.
    if (at.Inside() && (at.AfterOpenBracket() || at.isComma))
        return nullptr;
    // ALTER PARTITION FUNCTION f ( ) MERGE RANGE ( v ): the action right after the function's
    // empty parentheses.
    if (at.cur == sstMssqlAlterPartitionFunction && at.prev && at.prev->TokenType == ttCloseBracket) {
        const TSourceToken* open = TLzSqlCmds::SolidBefore(at.prev);
        if (open && open->TokenType == ttOpenBracket)
            return nullptr;
    }
    return at.Make(TLzStmtClass::Merge, sstMerge);
}

TCustomSqlStatement* IfWhileStart(const TMssqlPlace& at, TSqlStatementType t)
{
    if (at.code == mssql::RW_IF && at.Inside()) {
        // DROP TABLE IF EXISTS t: the IF belongs to the DROP.
        if (at.CodeBeforePrev() == mssql::RW_DROP)
            return nullptr;
        // ALTER TABLE t DROP IF EXISTS c: so does the IF right after the DROP.
        if (at.p == mssql::RW_DROP && at.cur == sstAlterTable)
            return nullptr;
    }
    TCustomSqlStatement* s = at.Make(TLzStmtClass::MssqlIfElse, t);
    s->DummyTag = 1;  // its body is still to come
    return s;
}

TCustomSqlStatement* ReceiveStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // WAITFOR ( RECEIVE ... ): the RECEIVE belongs to the WAITFOR.
    if (at.Inside() && at.AfterOpenBracket())
        return nullptr;
    return at.Make(TLzStmtClass::Unknown, t);
}

// DENY CREATE TABLE TO u, REVOKE BACKUP DATABASE FROM u: the permissions before the principals
// are words of the statement, as GRANT's are, even where they begin statements elsewhere.
TCustomSqlStatement* DenyRevokeStart(const TMssqlPlace& at, TSqlStatementType t)
{
    TCustomSqlStatement* s = at.Make(TLzStmtClass::MssqlDummy, t);
    KeepPermissionWords(at.token, true);
    return s;
}

TCustomSqlStatement* RollbackStart(const TMssqlPlace& at, TSqlStatementType t)
{
    // ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK IMMEDIATE: the termination option.
    if (at.Inside() && at.p == mssql::RW_WITH)
        return nullptr;
    return at.Make(TLzStmtClass::MssqlRollback, t);
}

TCustomSqlStatement* XmlNamespacesStart(const TMssqlPlace& at, TSqlStatementType t)
{
    TCustomSqlStatement* s = at.Make(TLzStmtClass::Unknown, t);
    KeepXmlNamespacesQuery(at.cmds, at.token, s);
    return s;
}

// The rows whose word may be a word of the statement around it: each has its rule.
using TMssqlStartRule = TCustomSqlStatement* (*)(const TMssqlPlace&, TSqlStatementType);
struct TMssqlRuleStart {
    TSqlStatementType row;
    TMssqlStartRule rule;
};
constexpr TMssqlRuleStart kRuleStarts[] = {
    {sstInvalid, NoRowStart},
    {sstSelect, SelectStart},
    {sstDelete, DeleteStart},
    {sstUpdate, UpdateStart},
    {sstInsert, InsertStart},
    {sstMssqlGrant, GrantStart},
    {sstMssqlDisableTrigger, TriggerSwitchStart},
    {sstMssqlEnableTrigger, TriggerSwitchStart},
    {sstMssqlExecuteAs, ExecuteAsStart},
    {sstMssqlSet, SetStart},
    {sstMssqlExec, ExecStart},
    {sstMssqlDropProcedure, DropProcedureStart},
    {sstMerge, MergeStart},
    {sstMssqlIf, IfWhileStart},
    {sstMssqlWhile, IfWhileStart},
    {sstMssqlReceive, ReceiveStart},
    {sstMssqlRevoke, DenyRevokeStart},
    {sstMssqlDeny, DenyRevokeStart},
    {sstMssqlRollback, RollbackStart},
    {sstMssqlWithXmlnamespaces, XmlNamespacesStart},
};

// The rows that begin a statement wherever they stand: the class of its statement object, and
// the type it gets (sstUnknown: the row's own). Rows in neither table make a statement kept as
// typed.
struct TMssqlPlainStart {
    TSqlStatementType row;
    TLzStmtClass kind;
    TSqlStatementType type = sstUnknown;
};
constexpr TMssqlPlainStart kPlainStarts[] = {
    {sstMssqlDropTable, TLzStmtClass::MssqlDropNames},
    {sstMssqlDropView, TLzStmtClass::MssqlDropNames},
    {sstMssqlDropindex, TLzStmtClass::MssqlDropIndex},
    {sstMssqlRevert, TLzStmtClass::MssqlRevert},
    // Routines, read by the grammar with their bodies.
    {sstMssqlCreateProcedure, TLzStmtClass::MssqlCreateProcedure},
    {sstMssqlAlterProcedure, TLzStmtClass::MssqlCreateProcedure},
    {sstMssqlCreateFunction, TLzStmtClass::MssqlCreateFunction},
    {sstMssqlAlterFunction, TLzStmtClass::MssqlCreateFunction},
    {sstMssqlCreateTrigger, TLzStmtClass::MssqlCreateTrigger},
    {sstMssqlAlterTrigger, TLzStmtClass::MssqlCreateTrigger},
    // Table, view and index definitions, read by the grammar; a form it does not read is
    // written as typed.
    {sstCreateTable, TLzStmtClass::CreateTable},
    {sstCreateView, TLzStmtClass::CreateView},
    {sstMssqlAlterView, TLzStmtClass::CreateView, sstCreateView},
    {sstCreateIndex, TLzStmtClass::CreateIndex},
    {sstAlterTable, TLzStmtClass::AlterTable},
    {sstMssqlRaiserror, TLzStmtClass::MssqlRaiserror, sstRaiserror},
    {sstMssqlTruncateTable, TLzStmtClass::MssqlTruncateTable},
    // Read by the grammar into statements of their own.
    {sstMssqlBeginTry, TLzStmtClass::MssqlBlock},
    {sstMssqlBeginCatch, TLzStmtClass::MssqlBlock},
    {sstMssqlDeclare, TLzStmtClass::MssqlDeclare},
    {sstMssqlReturn, TLzStmtClass::MssqlReturn},
    {sstMssqlPrint, TLzStmtClass::MssqlPrint},
    {sstMssqlUse, TLzStmtClass::MssqlUse},
    {sstMssqlBreak, TLzStmtClass::MssqlDummy},
    {sstMssqlContinue, TLzStmtClass::MssqlDummy},
    {sstMssqlGoto, TLzStmtClass::MssqlDummy},
    {sstMssqlOpen, TLzStmtClass::MssqlDummy},
    {sstMssqlClose, TLzStmtClass::MssqlDummy},
    {sstMssqlDeallocate, TLzStmtClass::MssqlDummy},
    {sstMssqlWaitfor, TLzStmtClass::MssqlDummy},
    {sstMssqlFetch, TLzStmtClass::MssqlDummy},
    // A keyword and the raw run after it, read by the T-SQL grammar; RECONFIGURE, SHUTDOWN and
    // WRITETEXT with the words after them, read the same way.
    {sstMssqlDBCC, TLzStmtClass::MssqlDummy},
    {sstMssqlRestore, TLzStmtClass::MssqlDummy},
    {sstMssqlBackup, TLzStmtClass::MssqlDummy},
    {sstMssqlReadtext, TLzStmtClass::MssqlDummy},
    {sstMssqlReconfigure, TLzStmtClass::MssqlDummy},
    {sstMssqlShutdown, TLzStmtClass::MssqlDummy},
    {sstMssqlWritetext, TLzStmtClass::MssqlDummy},
    // The transaction statements, each a class of its own.
    {sstMssqlCommit, TLzStmtClass::MssqlCommit},
    {sstMssqlSaveTran, TLzStmtClass::MssqlSaveTran},
    {sstMssqlBeginTran, TLzStmtClass::MssqlBeginTran},
    {sstMssqlBeginDistributed, TLzStmtClass::MssqlBeginTran},
    {sstMssqlUpdatetext, TLzStmtClass::MssqlUpdateText},
    {sstMssqlBulkInsert, TLzStmtClass::MssqlBulkInsert},
    // The object kinds DROP keeps as their words (a sequence's kind word is a name word).
    {sstMssqlDropAggregate, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropApplicationRole, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropAssembly, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropAsymmetricKey, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropCertificate, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropContract, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropCredential, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropDatabase, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropDefault, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropEndpoint, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropEventNotification, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropFulltextCatalog, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropFulltextIndex, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropFunction, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropLogin, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropMasterKey, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropMessageType, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropPartitionFunction, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropPartitionScheme, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropqueue, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropRemoteServiceBinding, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropRole, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropRoute, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropRule, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropSchema, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropService, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropSignature, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropStatistics, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropSymmetricKey, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropSynonym, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropTrigger, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropType, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropUser, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropXmlSchemaCollection, TLzStmtClass::MssqlDropDbObject},
    {sstMssqlDropSequence, TLzStmtClass::MssqlDropDbObject},
    // Statistics, sequences and the Service Broker statements.
    {sstMssqlCreateStatistics, TLzStmtClass::MssqlCreateStatistics},
    {sstMssqlCreateSequence, TLzStmtClass::MssqlSequence},
    {sstMssqlAlterSequence, TLzStmtClass::MssqlSequence},
    // Administration read as their first words and a raw run, laid out over clause lines:
    // databases, logins, users and roles, partition functions and schemes, index maintenance,
    // synonyms, statistics, backups and restores.
    {sstMssqlAlterDatabase, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreateLogin, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterLogin, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreateUser, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterUser, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreateRole, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterRole, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreatePartitionFunction, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterPartitionFunction, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreatePartitionScheme, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterPartitionScheme, TLzStmtClass::MssqlStmtStub},
    {sstMssqlAlterIndex, TLzStmtClass::MssqlStmtStub},
    {sstMssqlCreateSynonym, TLzStmtClass::MssqlStmtStub},
    {sstMssqlUpdateStatistics, TLzStmtClass::MssqlUpdateStatistics},
    {sstMssqlBackupDatabase, TLzStmtClass::MssqlDummy},
    {sstMssqlBackupLog, TLzStmtClass::MssqlDummy},
    {sstMssqlRestoreDatabase, TLzStmtClass::MssqlDummy},
    {sstMssqlRestoreLog, TLzStmtClass::MssqlDummy},
    {sstMssqlBeginDialog, TLzStmtClass::MssqlBeginDialog},
    {sstMssqlSendOnConversation, TLzStmtClass::MssqlSendOnConversation},
    {sstMssqlEndConversation, TLzStmtClass::MssqlEndConversation},
};

}  // namespace

// T-SQL: statements begin at the words of the T-SQL table, but a word inside a statement that
// belongs to it (the SELECT of a subquery or a set operation, the SET of an UPDATE, the INSERT
// and UPDATE of a trigger's event list, EXEC after INSERT ...) begins nothing.
TCustomSqlStatement* TMssqlDialect::Classify(TLzSqlCmds& cmds, TSourceToken* pcSt, TLzFindSqlstateType pState,
                                             TCustomSqlStatement* pSqlStatement, TSqlStatementType t) const
{
    const TMssqlPlace at = PlaceOf(cmds, *this, pcSt, pState, pSqlStatement);
    if (at.AlterOfCreateOrAlter())
        return nullptr;
    for (const TMssqlRuleStart& r : kRuleStarts)
        if (r.row == t)
            return r.rule(at, t);
    for (const TMssqlPlainStart& r : kPlainStarts)
        if (r.row == t)
            return at.Make(r.kind, r.type == sstUnknown ? t : r.type);
    return at.Make(TLzStmtClass::Unknown, t);
}
