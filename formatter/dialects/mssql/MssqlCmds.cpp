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

// The words after DENY or REVOKE up to its TO or FROM (or the end of the statement) go with it
// unclassified.
void KeepPermissionWords(TSourceToken* keyword)
{
    TSourceTokenList* list = keyword->Container;
    if (!list) return;
    for (int i = keyword->posinlist + 1; i < list->Count(); ++i) {
        TSourceToken* x = list->GetItem(i);
        if (!IsSolidTokenType(x->TokenType)) continue;
        if (x->TokenCode == mssql::RW_GO || x->TokenType == ttSemicolon || x->TokenCode == mssql::RW_TO ||
            x->TokenCode == mssql::RW_FROM || x->TokenCode == mssql::RW_END)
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

}  // namespace

// T-SQL: statements begin at the words of the T-SQL table, but a word inside a statement that
// belongs to it (the SELECT of a subquery or a set operation, the SET of an UPDATE, the INSERT
// and UPDATE of a trigger's event list, EXEC after INSERT ...) begins nothing.
TCustomSqlStatement* TMssqlDialect::Classify(TLzSqlCmds& cmds, TSourceToken* pcSt, TLzFindSqlstateType pState,
                                             TCustomSqlStatement* pSqlStatement, TSqlStatementType t) const
{
    const int code = pcSt->TokenCode;
    const bool atStart = pState == stNormal;

    TSourceToken* prev = TLzSqlCmds::SolidBefore(pcSt);
    const int p = TLzSqlCmds::Code(prev);
    const TSqlStatementType cur = !atStart && pSqlStatement ? pSqlStatement->SqlStatementType : sstUnknown;
    const bool inside = !atStart && pSqlStatement;
    const bool isComma = prev && prev->TokenType == ttComma;
    const bool grantRule = inside && cur == sstMssqlGrant && (p == mssql::RW_GRANT || isComma);
    const bool denyRule = inside && cur == sstMssqlDeny && (p == mssql::RW_DENY || isComma);
    // REVOKE SELECT, INSERT ... ON t: the permissions are words of the REVOKE, as with GRANT and
    // DENY, never statements of their own.
    // REVOKE GRANT OPTION FOR SELECT ...: so is the first permission after FOR.
    const bool revokeRule = inside && cur == sstMssqlRevoke &&
                            (p == mssql::RW_REVOKE || isComma ||
                             (p == mssql::RW_FOR && TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(prev)) == mssql::RW_OPTION));
    const bool mergeRule = inside && p == mssql::RW_THEN && (cur == sstMerge || InParenthesisedMerge(prev, pSqlStatement));
    const bool triggerRule = inside && (cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger) &&
                             (p == mssql::RW_FOR || isComma || (prev && (LzCompareTextInvariant(prev->SourceCode, u"after") == 0 ||
                                                                  LzCompareTextInvariant(prev->SourceCode, u"of") == 0)));
    const bool routine = cur == sstMssqlCreateProcedure || cur == sstMssqlAlterProcedure ||
                         cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger ||
                         cur == sstMssqlCreateFunction || cur == sstMssqlAlterFunction;
    const bool inRoutineHeader = inside && routine && (p == mssql::RW_WITH || isComma);

    // CREATE OR ALTER: the ALTER belongs to the CREATE.
    if (inside && code == mssql::RW_ALTER && p == mssql::RW_OR &&
        TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(prev)) == mssql::RW_CREATE)
        return nullptr;
    switch (t) {
    case sstInvalid:
        // RETURN WITH ... and the cursor query of DECLARE ... FOR and SET ... FOR WITH ...: the
        // list and the query after it belong to the statement, which the grammar reads whole.
        if (code == mssql::RW_WITH && inside &&
            (p == mssql::RW_RETURN || (p == mssql::RW_FOR && (cur == sstMssqlSet || cur == sstMssqlDeclare)))) {
            delete cmds.isCteSql(pcSt, *this);
            return nullptr;
        }
        // A WITH query in parentheses (a derived table, a subquery): its entries and its query
        // belong to the statement around it.
        if (code == mssql::RW_WITH && inside && prev && prev->TokenType == ttOpenBracket) {
            delete cmds.isCteSql(pcSt, *this);
            return nullptr;
        }
        if (code == mssql::MS_LABEL) return cmds.Make(*this, TLzStmtClass::MssqlDummy, sstMssqlLabel);
        if (const TSqlStatementType w = WordStart(pcSt); w != sstInvalid)
            return cmds.Make(*this, w == sstMssqlThrow ? TLzStmtClass::MssqlDummy : TLzStmtClass::Unknown, w);
        return nullptr;
    case sstSelect:
        if (inside) {
            if ((prev && prev->TokenType == ttOpenBracket) || p == mssql::RW_UNION || p == mssql::RW_INTERSECT || p == mssql::RW_MINUS ||
                p == mssql::RW_EXCEPT || p == mssql::RW_RETURN)
                return nullptr;
            if (p == mssql::RW_AS && (cur == sstCreateTable || cur == sstCreateView)) return nullptr;
            if (p == mssql::RW_FOR && (cur == sstMssqlSet || cur == sstMssqlDeclare)) return nullptr;
            if (p == mssql::RW_ALL && TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(prev)) == mssql::RW_UNION) return nullptr;
            if (grantRule || denyRule || revokeRule || cur == sstCreateView || cur == sstMssqlAlterView) return nullptr;
        }
        return cmds.Make(*this, TLzStmtClass::Select, sstSelect);
    case sstDelete:
        if (inside && p == mssql::RW_ON && cur != sstMssqlSet) return nullptr;
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        return cmds.Make(*this, TLzStmtClass::Delete, sstDelete);
    case sstUpdate: {
        if (inside) {
            if ((p == mssql::RW_ON && cur != sstMssqlSet) || p == mssql::RW_FOR) return nullptr;
            TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            if (next && next->TokenType == ttOpenBracket && !cmds.ParenthesisOpensSelect(next))
                return nullptr;
        }
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::Update, sstUpdate);
        s->DummyTag = 1;
        return s;
    }
    case sstInsert: {
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        if (inside && cur == sstMssqlBulkInsert && p == mssql::RW_BULK) return nullptr;
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::Insert, sstInsert);
        s->DummyTag = 1;
        cmds.InsertLookAhead(pcSt, s, true);
        return s;
    }
    case sstMssqlGrant: {
        // WITH GRANT OPTION, and REVOKE GRANT OPTION FOR: the GRANT is a word of its statement.
        if (inside && (p == mssql::RW_WITH || p == mssql::RW_REVOKE)) return nullptr;
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::MssqlGrant, t);
        if (TSourceTokenList* list = pcSt->Container) {
            for (int i = pcSt->posinlist + 1; i < list->Count(); ++i) {
                TSourceToken* x = list->GetItem(i);
                if (!IsSolidTokenType(x->TokenType)) continue;
                if (x->TokenCode == mssql::RW_GO || x->TokenType == ttSemicolon || x->TokenCode == mssql::RW_TO) break;
                x->TokenStatus = tsIgnoredByGetRawStatement;
            }
        }
        return s;
    }
    case sstMssqlDisableTrigger:
    case sstMssqlEnableTrigger:
        if (cur == sstAlterTable) return nullptr;
        return cmds.Make(*this, TLzStmtClass::MssqlDisableTrigger, t);
    case sstMssqlExecuteAs:
        // The EXECUTE AS of a routine's options or of a queue's activation list is a word of it.
        if (inRoutineHeader || (inside && (isComma || (prev && prev->TokenType == ttOpenBracket)))) return nullptr;
        return cmds.Make(*this, TLzStmtClass::MssqlExecuteAs, t);
    case sstMssqlSet: {
        if (inside) {
            if (p == mssql::RW_UPDATE && (cur == sstMerge || InParenthesisedMerge(prev, pSqlStatement))) return nullptr;
            if (cur == sstUpdate && pSqlStatement->DummyTag == 1) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            if (cur == sstMssqlIf || cur == sstMssqlWhile) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            // ALTER TABLE t SET ( option = value ): no SET statement opens a parenthesis.
            if (cur == sstAlterTable) {
                const TSourceToken* open = TLzSqlCmds::FollowingToken(pcSt);
                if (open && open->TokenType == ttOpenBracket) return nullptr;
            }
            // ADD TARGET f ( SET filename = ... ) of an event session: nor does one stand inside one.
            if (prev && prev->TokenType == ttOpenBracket) return nullptr;
            // ALTER DATABASE d SET ..., ALTER SERVER CONFIGURATION SET ...: a SET on the line of
            // an ALTER statement is a word of it.
            const TSourceToken* first = pSqlStatement->FirstToken();
            if (first && first->TokenCode == mssql::RW_ALTER && prev && prev->XPosition == pcSt->XPosition) return nullptr;
            // ALTER DATABASE [d] on one line and its SET on the next: so is the SET that follows
            // the database's name.
            if (cur == sstMssqlAlterDatabase && SetFollowsTheDatabaseName(prev)) return nullptr;
            const TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            if (next && (LzCompareTextInvariant(next->SourceCode, u"null") == 0 ||
                         LzCompareTextInvariant(next->SourceCode, u"default") == 0))
                return nullptr;
        }
        return cmds.Make(*this, TLzStmtClass::MssqlSet, t);
    }
    case sstMssqlExec:
        if (inside) {
            if (cur == sstInsert && pSqlStatement->DummyTag == 1) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            // DENY EXEC ON p, like GRANT and REVOKE: the permission is a word of its statement.
            if (grantRule || denyRule || revokeRule || inRoutineHeader) return nullptr;
            // The EXECUTE AS of a queue's activation list is a word of it.
            if (isComma || (prev && prev->TokenType == ttOpenBracket)) return nullptr;
        }
        return ExecuteAsAfterParens(pcSt) ? cmds.Make(*this, TLzStmtClass::MssqlExecuteAs, sstMssqlExecuteAs)
                                          : cmds.Make(*this, TLzStmtClass::MssqlExecute, t);
    case sstMssqlDropTable:
    case sstMssqlDropView: return cmds.Make(*this, TLzStmtClass::MssqlDropNames, t);
    case sstMssqlDropProcedure:
        // DROP PROC with no name after it is a DROP of the raw-token kind.
        return cmds.Make(*this, DropNamesAProcedure(pcSt) ? TLzStmtClass::MssqlDropNames : TLzStmtClass::MssqlDropDbObject, t);
    case sstMssqlDropindex: return cmds.Make(*this, TLzStmtClass::MssqlDropIndex, t);
    case sstMssqlRevert: return cmds.Make(*this, TLzStmtClass::MssqlRevert, t);
    // Routines, read by the grammar with their bodies.
    case sstMssqlCreateProcedure:
    case sstMssqlAlterProcedure: return cmds.Make(*this, TLzStmtClass::MssqlCreateProcedure, t);
    case sstMssqlCreateFunction:
    case sstMssqlAlterFunction: return cmds.Make(*this, TLzStmtClass::MssqlCreateFunction, t);
    case sstMssqlCreateTrigger:
    case sstMssqlAlterTrigger: return cmds.Make(*this, TLzStmtClass::MssqlCreateTrigger, t);
    // Table, view and index definitions, read by the grammar; a form it does not read is
    // written as typed.
    case sstCreateTable: return cmds.Make(*this, TLzStmtClass::CreateTable, sstCreateTable);
    case sstCreateView:
    case sstMssqlAlterView: return cmds.Make(*this, TLzStmtClass::CreateView, sstCreateView);
    case sstCreateIndex: return cmds.Make(*this, TLzStmtClass::CreateIndex, sstCreateIndex);
    case sstAlterTable: return cmds.Make(*this, TLzStmtClass::AlterTable, sstAlterTable);
    case sstMerge:
        // MERGE UNION in a query's OPTION list, or a MERGE inside parentheses, belongs to its
        // statement.
        if (inside && prev && (prev->TokenType == ttOpenBracket || isComma)) return nullptr;
        return cmds.Make(*this, TLzStmtClass::Merge, sstMerge);
    case sstMssqlIf:
    case sstMssqlWhile: {
        // DROP TABLE IF EXISTS t: the IF belongs to the DROP.
        if (code == mssql::RW_IF && inside && TLzSqlCmds::Code(TLzSqlCmds::SolidBefore(prev)) == mssql::RW_DROP) return nullptr;
        // ALTER TABLE t DROP IF EXISTS c: so does the IF right after the DROP.
        if (code == mssql::RW_IF && inside && p == mssql::RW_DROP && cur == sstAlterTable) return nullptr;
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::MssqlIfElse, t);
        s->DummyTag = 1;
        return s;
    }
    case sstMssqlRaiserror: return cmds.Make(*this, TLzStmtClass::MssqlRaiserror, sstRaiserror);
    case sstMssqlTruncateTable: return cmds.Make(*this, TLzStmtClass::MssqlTruncateTable, t);
    // Read by the grammar into statements of their own.
    case sstMssqlBeginTry:
    case sstMssqlBeginCatch: return cmds.Make(*this, TLzStmtClass::MssqlBlock, t);
    case sstMssqlDeclare: return cmds.Make(*this, TLzStmtClass::MssqlDeclare, t);
    case sstMssqlReturn: return cmds.Make(*this, TLzStmtClass::MssqlReturn, t);
    case sstMssqlPrint: return cmds.Make(*this, TLzStmtClass::MssqlPrint, t);
    case sstMssqlUse: return cmds.Make(*this, TLzStmtClass::MssqlUse, t);
    case sstMssqlBreak:
    case sstMssqlContinue:
    case sstMssqlGoto:
    case sstMssqlOpen:
    case sstMssqlClose:
    case sstMssqlDeallocate:
    case sstMssqlWaitfor:
    case sstMssqlFetch: return cmds.Make(*this, TLzStmtClass::MssqlDummy, t);
    // A keyword and the raw run after it, read by the T-SQL grammar.
    case sstMssqlDBCC:
    case sstMssqlRestore:
    case sstMssqlBackup:
    case sstMssqlReadtext:
    // RECONFIGURE, SHUTDOWN and WRITETEXT with the words after them, read the same way.
    case sstMssqlReconfigure:
    case sstMssqlShutdown:
    case sstMssqlWritetext: return cmds.Make(*this, TLzStmtClass::MssqlDummy, t);
    // The transaction statements, each a class of its own.
    // DENY CREATE TABLE TO u, REVOKE BACKUP DATABASE FROM u: the permissions before the principals
    // are words of the statement, as GRANT's are, even where they begin statements elsewhere.
    case sstMssqlRevoke:
    case sstMssqlDeny: {
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::MssqlDummy, t);
        KeepPermissionWords(pcSt);
        return s;
    }
    case sstMssqlCommit: return cmds.Make(*this, TLzStmtClass::MssqlCommit, t);
    case sstMssqlRollback:
        // ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK IMMEDIATE: the termination option.
        if (inside && p == mssql::RW_WITH) return nullptr;
        return cmds.Make(*this, TLzStmtClass::MssqlRollback, t);
    case sstMssqlSaveTran: return cmds.Make(*this, TLzStmtClass::MssqlSaveTran, t);
    case sstMssqlBeginTran:
    case sstMssqlBeginDistributed: return cmds.Make(*this, TLzStmtClass::MssqlBeginTran, t);
    case sstMssqlUpdatetext: return cmds.Make(*this, TLzStmtClass::MssqlUpdateText, t);
    case sstMssqlBulkInsert: return cmds.Make(*this, TLzStmtClass::MssqlBulkInsert, t);
    // Statistics, the object kinds DROP keeps as their words, the Service Broker statements.
    case sstMssqlDropAggregate: case sstMssqlDropApplicationRole: case sstMssqlDropAssembly:
    case sstMssqlDropAsymmetricKey: case sstMssqlDropCertificate: case sstMssqlDropContract:
    case sstMssqlDropCredential: case sstMssqlDropDatabase: case sstMssqlDropDefault: case sstMssqlDropEndpoint:
    case sstMssqlDropEventNotification: case sstMssqlDropFulltextCatalog: case sstMssqlDropFulltextIndex:
    case sstMssqlDropFunction: case sstMssqlDropLogin: case sstMssqlDropMasterKey: case sstMssqlDropMessageType:
    case sstMssqlDropPartitionFunction: case sstMssqlDropPartitionScheme: case sstMssqlDropqueue:
    case sstMssqlDropRemoteServiceBinding: case sstMssqlDropRole: case sstMssqlDropRoute: case sstMssqlDropRule:
    case sstMssqlDropSchema: case sstMssqlDropService: case sstMssqlDropSignature: case sstMssqlDropStatistics:
    case sstMssqlDropSymmetricKey: case sstMssqlDropSynonym: case sstMssqlDropTrigger: case sstMssqlDropType:
    case sstMssqlDropUser: case sstMssqlDropXmlSchemaCollection:
    case sstMssqlDropSequence:  // the sequence's kind word is a name word
        return cmds.Make(*this, TLzStmtClass::MssqlDropDbObject, t);
    case sstMssqlCreateStatistics: return cmds.Make(*this, TLzStmtClass::MssqlCreateStatistics, t);
    case sstMssqlCreateSequence:
    case sstMssqlAlterSequence: return cmds.Make(*this, TLzStmtClass::MssqlSequence, t);
    case sstMssqlBeginDialog: return cmds.Make(*this, TLzStmtClass::MssqlBeginDialog, t);
    case sstMssqlSendOnConversation: return cmds.Make(*this, TLzStmtClass::MssqlSendOnConversation, t);
    case sstMssqlEndConversation: return cmds.Make(*this, TLzStmtClass::MssqlEndConversation, t);
    case sstMssqlWithXmlnamespaces: {
        TCustomSqlStatement* s = cmds.Make(*this, TLzStmtClass::Unknown, t);
        KeepXmlNamespacesQuery(cmds, pcSt, s);
        return s;
    }
    // WAITFOR ( RECEIVE ... ): the RECEIVE belongs to the WAITFOR.
    case sstMssqlReceive:
        if (inside && prev && prev->TokenType == ttOpenBracket) return nullptr;
        return cmds.Make(*this, TLzStmtClass::Unknown, t);
    default: return cmds.Make(*this, TLzStmtClass::Unknown, t);
    }
}
