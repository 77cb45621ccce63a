// The MySQL table of statement starts, the MySQL classifier and statement factory.

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLDialect.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/SqlCmds.h"
#include "statements/CreateIndexStatement.h"

namespace {

// Statement starts of MySQL. Rows of one first word stand together; within a group the order
// is binding (a " " row records the shorter statement before its longer variants, a "*" row
// comes after the rows whose words it would cover).
const TLzCmdRow kMySQLRows[] = {
    {sstMySQLAlterDatabase, 426, {u"database"}},  // ALTER
    {sstUnknown, 426, {u"event"}},  // ALTER (events are kept as typed)
    {sstMySQLAlterFunction, 426, {u"function"}},  // ALTER
    {sstAlterTable, 426, {u"ignore", u"table"}},  // ALTER (IGNORE, which the grammar reads)
    {sstMySQLAlterProcedure, 426, {u"procedure"}},  // ALTER
    {sstAlterTable, 426, {u"table"}},  // ALTER
    {sstMySQLAlterView, 426, {u"view"}},  // ALTER
    {sstMySQLCacheIndex, 497, {u"index"}},  // CACHE
    {sstMySQLCall, 468, {}},  // CALL
    {sstMySQLCase, 316, {}},  // CASE
    {sstMySQLChangeMasterTo, 498, {u"master", u"to"}},  // CHANGE
    {sstMySQLCheckTable, 499, {u"table"}},  // CHECK
    {sstMySQLChecksumTable, 500, {u"table"}},  // CHECKSUM
    {sstMySQLClose, 429, {}},  // CLOSE
    {sstMySQLCommit, 419, {}},  // COMMIT
    {sstMySQLCreateDatabase, 307, {u"database"}},  // CREATE
    {sstMySQLCreateTrigger, 307, {u"definer", u"=", u"current_user", u"trigger"}},  // CREATE
    {sstMySQLCreateTrigger, 307, {u"definer", u"=", u"*", u"trigger"}},  // CREATE
    {sstUnknown, 307, {u"event"}},  // CREATE
    {sstMySQLCreateIndex, 307, {u"fulltext", u"index"}},  // CREATE
    {sstMySQLCreateFunction, 307, {u"function"}},  // CREATE
    {sstMySQLCreateIndex, 307, {u"index"}},  // CREATE
    {sstCreateView, 307, {u"or", u"replace", u"view"}},  // CREATE
    {sstCreateView, 307, {u"or", u"replace", u"*", u"*", u"*", u"view"}},  // CREATE
    {sstMySQLCreateProcedure, 307, {u"procedure"}},  // CREATE
    {sstMySQLCreateDatabase, 307, {u"schema"}},  // CREATE
    {sstMySQLCreateIndex, 307, {u"spatial", u"index"}},  // CREATE
    {sstCreateTable, 307, {u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temporary", u"table"}},  // CREATE
    {sstMySQLCreateTrigger, 307, {u"trigger"}},  // CREATE
    {sstMySQLCreateIndex, 307, {u"unique", u"index"}},  // CREATE
    {sstMySQLCreateUser, 307, {u"user"}},  // CREATE
    {sstCreateView, 307, {u"view"}},  // CREATE
    {sstCreateView, 307, {u"*", u"*", u"*", u"*", u"*", u"view"}},  // CREATE
    {sstMySQLDeclare, 315, {}},  // DECLARE
    {sstDelete, 303, {}},  // DELETE
    {sstMySQLDo, 501, {}},  // DO
    {sstMySQLDropDatabase, 314, {u"database"}},  // DROP
    {sstUnknown, 314, {u"event"}},  // DROP
    {sstMySQLDropFunction, 314, {u"function"}},  // DROP
    {sstMySQLDropIndex, 314, {u"index"}},  // DROP
    {sstMySQLDropPrepare, 314, {u"prepare"}},  // DROP
    {sstMySQLDropProcedure, 314, {u"procedure"}},  // DROP
    {sstMySQLDropDatabase, 314, {u"schema"}},  // DROP
    {sstMySQLDropTable, 314, {u"table"}},  // DROP
    {sstMySQLDropTable, 314, {u"temporary", u"table"}},  // DROP
    {sstMySQLDropTrigger, 314, {u"trigger"}},  // DROP
    {sstMySQLDropUser, 314, {u"user"}},  // DROP
    {sstMySQLDropView, 314, {u"view"}},  // DROP
    {sstMySQLFetch, 334, {}},  // FETCH
    {sstMySQLHandler, 502, {}},  // HANDLER
    {sstMySQLIf, 305, {}},  // IF
    {sstInsert, 302, {}},  // INSERT
    {sstMySQLIterate, 488, {}},  // ITERATE
    {sstMySQLLeave, 489, {}},  // LEAVE
    {sstMySQLLockTable, 473, {u"table"}},  // LOCK
    {sstMySQLLockTable, 473, {u"tables"}},  // LOCK
    {sstMySQLLoop, 490, {}},  // LOOP
    {sstMySQLOpen, 443, {}},  // OPEN
    {sstMySQLRenameTable, 476, {u"table"}},  // RENAME
    {sstMySQLRenameUser, 476, {u"user"}},  // RENAME
    {sstMySQLRepeat, 494, {}},  // REPEAT
    {sstMySQLReplace, 505, {}},  // REPLACE
    {sstMySQLRollback, 420, {}},  // ROLLBACK
    {sstMySQLSavepoint, 421, {}},  // SAVEPOINT
    {sstSelect, 301, {}},  // SELECT
    {sstMySQLSet, 325, {u" "}},  // SET
    {sstMySQLSetAutoCommit, 325, {u"autocommit"}},  // SET
    {sstMySQLSetGlobalSql_slave_skip_counter, 325, {u"global", u"sql_slave_skip_counter"}},  // SET
    {sstMySQLSetTransaction, 325, {u"global", u"transaction"}},  // SET
    {sstMySQLSetPassword, 325, {u"password"}},  // SET
    {sstMySQLSetTransaction, 325, {u"session", u"transaction"}},  // SET
    {sstMySQLSetSql_log_bin, 325, {u"sql_log_bin"}},  // SET
    {sstMySQLSetTransaction, 325, {u"transaction"}},  // SET
    {sstMySQLShowLogs, 508, {u"bdb", u"logs"}},  // SHOW
    {sstMySQLShowMasterLogs, 508, {u"binary", u"logs"}},  // SHOW
    {sstMySQLShowBinlogEvents, 508, {u"binlog", u"events"}},  // SHOW
    {sstMySQLShowCharacterSet, 508, {u"character", u"set"}},  // SHOW
    {sstMySQLShowCollation, 508, {u"collation"}},  // SHOW
    {sstMySQLShowColumns, 508, {u"columns"}},  // SHOW
    {sstMySQLShowCreateDatabase, 508, {u"create", u"database"}},  // SHOW
    {sstMySQLShowCreateFunction, 508, {u"create", u"function"}},  // SHOW
    {sstMySQLShowCreateProcedure, 508, {u"create", u"procedure"}},  // SHOW
    {sstMySQLShowCreateTable, 508, {u"create", u"table"}},  // SHOW
    {sstMySQLShowCreateView, 508, {u"create", u"view"}},  // SHOW
    {sstMySQLShowDatabases, 508, {u"databases"}},  // SHOW
    {sstMySQLShowInnodbStatus, 508, {u"engine", u"innodb", u"status"}},  // SHOW
    {sstMySQLShowEngines, 508, {u"engines"}},  // SHOW
    {sstMySQLShowErrors, 508, {u"errors"}},  // SHOW
    {sstMySQLShowColumns, 508, {u"fields"}},  // SHOW
    {sstMySQLShowColumns, 508, {u"full", u"columns"}},  // SHOW
    {sstMySQLShowColumns, 508, {u"full", u"fields"}},  // SHOW
    {sstMySQLShowProcesslist, 508, {u"full", u"processlist"}},  // SHOW
    {sstmySQLShowTables, 508, {u"full", u"tables"}},  // SHOW
    {sstMySQLShowFunctionStatus, 508, {u"function", u"status"}},  // SHOW
    {sstMySQLShowStatus, 508, {u"global", u"status"}},  // SHOW
    {sstMySQLShowVariables, 508, {u"global", u"variables"}},  // SHOW
    {sstMySQLShowGrants, 508, {u"grants"}},  // SHOW
    {sstMySQLShowIndex, 508, {u"index"}},  // SHOW
    {sstMySQLShowIndex, 508, {u"indexes"}},  // SHOW
    {sstMySQLShowInnodbStatus, 508, {u"innodb", u"status"}},  // SHOW
    {sstMySQLShowLogs, 508, {u"logs"}},  // SHOW
    {sstMySQLShowMasterLogs, 508, {u"master", u"logs"}},  // SHOW
    {sstMySQLShowMasterStatus, 508, {u"master", u"status"}},  // SHOW
    {sstmySQLShowTables, 508, {u"open", u"tables"}},  // SHOW
    {sstMySQLShowPrivileges, 508, {u"privileges"}},  // SHOW
    {sstMySQLShowSlaveStatus, 508, {u"replica", u"status"}},  // SHOW
    {sstMySQLShowFunctionStatus, 508, {u"procedure", u"status"}},  // SHOW
    {sstMySQLShowProcesslist, 508, {u"processlist"}},  // SHOW
    {sstMySQLShowStatus, 508, {u"session", u"status"}},  // SHOW
    {sstMySQLShowVariables, 508, {u"session", u"variables"}},  // SHOW
    {sstMySQLShowSlaveHosts, 508, {u"slave", u"hosts"}},  // SHOW
    {sstMySQLShowSlaveStatus, 508, {u"slave", u"status"}},  // SHOW
    {sstMySQLShowStatus, 508, {u"status"}},  // SHOW
    {sstMySQLShowEngines, 508, {u"storage", u"engines"}},  // SHOW
    {sstMySQLShowTableStatus, 508, {u"table", u"status"}},  // SHOW
    {sstmySQLShowTables, 508, {u"tables"}},  // SHOW
    {sstMySQLShowTriggers, 508, {u"triggers"}},  // SHOW
    {sstMySQLShowVariables, 508, {u"variables"}},  // SHOW
    {sstMySQLShowWarnings, 508, {u"warnings"}},  // SHOW
    {sstMySQLTruncate, 424, {}},  // TRUNCATE
    {sstUpdate, 304, {}},  // UPDATE
    {sstMySQLUse, 458, {}},  // USE
    {sstMySQLWhile, 460, {}},  // WHILE
    {sstSelect, 311, {}},  // WITH
};

// CREATE with options before the object's word (DEFINER = user@host, ALGORITHM = ..., SQL
// SECURITY ...): a user with a host is two or three words, more than the table's rows can
// follow, so the object's word is looked for among the next few words.
TSqlStatementType CreateWithOptions(TSourceToken* token)
{
    if (!token || token->TokenCode != mysql::RW_CREATE)
        return sstInvalid;
    TSourceToken* t = TLzSqlCmds::FollowingToken(token);
    // CREATE OR REPLACE ALGORITHM = ... VIEW: the options follow OR REPLACE.
    if (t && t->TokenCode == mysql::RW_OR) {
        t = TLzSqlCmds::FollowingToken(t);
        t = t && t->TokenCode == mysql::RW_REPLACE ? TLzSqlCmds::FollowingToken(t) : nullptr;
    }
    if (!t || (t->TokenCode != mysql::RW_DEFINER && t->TokenCode != mysql::RW_ALGORITHM && t->TokenCode != mysql::RW_SQL))
        return sstInvalid;
    for (int i = 0; i < 12 && t; ++i, t = TLzSqlCmds::FollowingToken(t)) {
        switch (t->TokenCode) {
        case mysql::RW_PROCEDURE: return sstMySQLCreateProcedure;
        case mysql::RW_FUNCTION: return sstMySQLCreateFunction;
        case mysql::RW_TRIGGER: return sstMySQLCreateTrigger;
        case mysql::RW_VIEW: return sstCreateView;
        default: break;
        }
        if (t->TokenType == ttSemicolon || t->SourceCode == u"(")
            break;
    }
    return sstInvalid;
}

// WITH's entries stand before a query, an UPDATE or a DELETE: the first of those words outside
// the entries' parentheses names the statement.
TSqlStatementType StatementAfterWith(TSourceToken* with)
{
    int depth = 0;
    for (TSourceToken* t = TLzSqlCmds::FollowingToken(with); t; t = TLzSqlCmds::FollowingToken(t)) {
        if (t->TokenType == ttSemicolon)
            break;
        if (t->SourceCode == u"(")
            ++depth;
        else if (t->SourceCode == u")")
            --depth;
        else if (depth == 0 && t->TokenCode == mysql::RW_UPDATE)
            return sstUpdate;
        else if (depth == 0 && t->TokenCode == mysql::RW_DELETE)
            return sstDelete;
        else if (depth == 0 && t->TokenCode == mysql::RW_SELECT)
            break;
    }
    return sstSelect;
}

// The statements whose words the grammar keeps as written (SET, SHOW, CALL, USE, DO, ALTER and DROP
// of a routine): the first word decides, whatever row of its group matched.
bool IsPassThrough(TSourceToken* token, TSqlStatementType found)
{
    if (!token || found == sstInvalid)
        return false;
    switch (token->TokenCode) {
    case mysql::RW_SET:
    case mysql::RW_SHOW:
    case mysql::RW_CALL:
    case mysql::RW_USE:
    case mysql::RW_DO: return true;
    default:
        return found == sstMySQLAlterFunction || found == sstMySQLAlterProcedure || found == sstMySQLDropFunction ||
               found == sstMySQLDropProcedure || found == sstMySQLDropDatabase;
    }
}

// CREATE INDEX as MySQL scripts write it: the columns follow their "(" on the line of ON.
class TMySQLCreateIndex : public TCreateIndexSqlStatement {
public:
    using TCreateIndexSqlStatement::TCreateIndexSqlStatement;

protected:
    bool ColumnsOnOwnLine() const override { return false; }
};

}  // namespace

bool IsMySQLCreateEvent(TSourceToken* create)
{
    if (!create || create->TokenCode != mysql::RW_CREATE)
        return false;
    TSourceToken* t = TLzSqlCmds::FollowingToken(create);
    for (int i = 0; i < 12 && t; ++i, t = TLzSqlCmds::FollowingToken(t)) {
        if (LzCompareTextInvariant(t->SourceCode, u"event") == 0)
            return true;
        if (t->TokenType == ttSemicolon || t->SourceCode == u"(" || t->TokenCode == mysql::RW_PROCEDURE ||
            t->TokenCode == mysql::RW_FUNCTION || t->TokenCode == mysql::RW_TRIGGER || t->TokenCode == mysql::RW_VIEW ||
            t->TokenCode == mysql::RW_TABLE)
            return false;
    }
    return false;
}

// An event whose body after DO is a BEGIN ... END block: the grammar reads an event's words up to
// its first ";", so such an event is kept as typed.
static bool MySQLEventBodyIsBlock(TSourceToken* token)
{
    for (TSourceToken* t = TLzSqlCmds::FollowingToken(token); t && t->TokenType != ttSemicolon;
         t = TLzSqlCmds::FollowingToken(t))
        if (LzCompareTextInvariant(t->SourceCode, u"do") == 0) {
            const TSourceToken* next = TLzSqlCmds::FollowingToken(t);
            return next && next->TokenCode == mysql::RW_BEGIN;
        }
    return false;
}

// Statements MySQL runs that the library does not read: transactions (START TRANSACTION, BEGIN
// [WORK], RELEASE SAVEPOINT), accounts (GRANT, REVOKE), server and table maintenance, prepared
// statements and EXPLAIN. Scripts hold them among the statements that are read, so each one is
// kept as typed instead of making the whole text not valid.
static bool IsMySQLStatementKeptAsTyped(TSourceToken* token)
{
    static const char16_t* const words[] = {
        u"start",   u"release",  u"grant",   u"revoke",  u"flush",   u"analyze",    u"optimize",
        u"repair",  u"prepare",  u"execute", u"deallocate", u"explain", u"describe", u"kill",
        u"reset",   u"purge",    u"install", u"uninstall", u"xa",    u"help",       u"binlog",
        // The query forms of rows and of a whole table: VALUES ROW (...), TABLE t.
        u"values",  u"table"};
    if (!token || !IsSolidTokenType(token->TokenType))
        return false;
    for (const char16_t* w : words)
        if (LzCompareTextInvariant(token->SourceCode, w) == 0)
            return true;
    // BEGIN alone or BEGIN WORK starts a transaction; a block's BEGIN never starts a script statement.
    if (token->TokenCode == mysql::RW_BEGIN) {
        TSourceToken* next = TLzSqlCmds::FollowingToken(token);
        return !next || next->TokenType == ttSemicolon || next->TokenCode == mysql::RW_WORK;
    }
    return false;
}

// Statements read as their words (the grammar reads a statement that begins with a name as a
// run of words, CHECK TABLE as its two words and a run): prepared statements, table
// maintenance and accounts. Their type, or sstInvalid for another word.
static TSqlStatementType MySQLWordsStatementType(TSourceToken* token)
{
    static const struct {
        const char16_t* word;
        TSqlStatementType type;
    } kinds[] = {
        {u"prepare", sstMySQLPrepare},          {u"execute", sstMySQLExecute},
        {u"deallocate", sstMySQLDeallocatePrepare}, {u"analyze", sstMySQLAnalyzeTable},
        {u"optimize", sstMySQLOptimizeTable},   {u"repair", sstMySQLRepairTable},
        {u"check", sstMySQLCheckTable},         {u"grant", sstMySQLGrant},
        {u"revoke", sstMySQLRevoke},
    };
    if (!token || !IsSolidTokenType(token->TokenType))
        return sstInvalid;
    for (const auto& k : kinds)
        if (LzCompareTextInvariant(token->SourceCode, k.word) == 0)
            return k.type;
    return sstInvalid;
}

std::span<const TLzCmdRow> TMySQLDialect::CommandRows() const { return kMySQLRows; }

TCustomSqlStatement* TMySQLDialect::Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                             TCustomSqlStatement* current, TSqlStatementType found) const
{
    // The grammar reads queries, data changes, CREATE VIEW, TABLE, INDEX and DATABASE, ALTER
    // TABLE, DROP TABLE, INDEX and VIEW, TRUNCATE, the stored routines and the statements whose
    // words stand as written; the other statements are kept as typed.
    if (found == sstInvalid)
        found = CreateWithOptions(token);
    // An event (CREATE [IF NOT EXISTS] EVENT, ALTER EVENT, DROP EVENT) is read as its words; one
    // whose body is a block is kept as typed, and so is one with a DEFINER when the grammar
    // stops at it.
    const TSourceToken* next = token ? TLzSqlCmds::FollowingToken(token) : nullptr;
    if (IsMySQLCreateEvent(token) ||
        (token && (token->TokenCode == mysql::RW_ALTER || token->TokenCode == mysql::RW_DROP) && next &&
         LzCompareTextInvariant(next->SourceCode, u"event") == 0))
        return cmds.Make(*this, MySQLEventBodyIsBlock(token) ? TLzStmtClass::Unknown : TLzStmtClass::Custom, sstUnknown);
    // UNLOCK and LOAD are words the parser reads as names: the table's rows never see them.
    if (found == sstInvalid && token && LzCompareTextInvariant(token->SourceCode, u"unlock") == 0)
        found = sstMySQLUnlockTable;
    if (found == sstInvalid && token && LzCompareTextInvariant(token->SourceCode, u"load") == 0)
        found = sstMySQLLoadDataInfile;
    if (found == sstInvalid && state == stNormal) {
        if (const TSqlStatementType words = MySQLWordsStatementType(token); words != sstInvalid)
            return cmds.Make(*this, TLzStmtClass::Custom, words);
    }
    if (found == sstInvalid && state == stNormal && IsMySQLStatementKeptAsTyped(token))
        found = sstUnknown;
    // The rows name the common SHOW forms; the grammar keeps the words of any SHOW as written, so
    // one no row names (SHOW CREATE TRIGGER, SHOW EVENTS, SHOW KEYS ...) is read all the same.
    if (found == sstInvalid && token && token->TokenCode == mysql::RW_SHOW)
        found = sstUnknown;
    if (IsPassThrough(token, found))
        return cmds.Make(*this, TLzStmtClass::Custom, found);
    switch (found) {
    case sstInvalid: return nullptr;
    case sstMySQLCreateDatabase: return cmds.Make(*this, TLzStmtClass::CreateDatabase, sstCreateDatabase);
    case sstMySQLTruncate: return cmds.Make(*this, TLzStmtClass::TruncateTable, sstTruncateTable);
    case sstMySQLDropIndex: return cmds.Make(*this, TLzStmtClass::DropIndex, sstDropIndex);
    case sstMySQLDropView: return cmds.Make(*this, TLzStmtClass::DropView, sstDropView);
    case sstSelect:
        if (token && token->TokenCode == mysql::RW_WITH)
            found = StatementAfterWith(token);
        return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstDelete:
    case sstUpdate: return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstInsert:
    case sstMySQLReplace: return cmds.Make(*this, TLzStmtClass::Insert, found);
    case sstCreateView: return cmds.Make(*this, TLzStmtClass::CreateView, sstCreateView);
    case sstCreateTable: return cmds.Make(*this, TLzStmtClass::CreateTable, sstCreateTable);
    case sstAlterTable: return cmds.Make(*this, TLzStmtClass::AlterTable, sstAlterTable);
    case sstMySQLCreateIndex: return cmds.Make(*this, TLzStmtClass::CreateIndex, found);
    case sstMySQLCheckTable: return cmds.Make(*this, TLzStmtClass::Custom, found);
    case sstMySQLDropTable: return cmds.Make(*this, TLzStmtClass::DropTable, sstDropTable);
    case sstMySQLCreateProcedure:
    case sstMySQLCreateFunction:
    case sstMySQLCreateTrigger: return cmds.Make(*this, TLzStmtClass::Custom, found);
    default: return cmds.Make(*this, TLzStmtClass::Unknown, found);
    }
}

TCustomSqlStatement* TMySQLDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // The grammar does not read the whole language yet: a statement it cannot read is written
    // as typed rather than making the whole text not valid.
    TCustomSqlStatement* s = nullptr;
    if (type == sstMySQLCreateProcedure || type == sstMySQLCreateFunction || type == sstMySQLCreateTrigger)
        s = NewMySQLRoutineStatement(Vendor(), type);
    else if (kind == TLzStmtClass::CreateIndex) {
        s = new TMySQLCreateIndex(Vendor());
        s->SqlStatementType = type;
    }
    else if (kind == TLzStmtClass::Custom)
        s = new TMySQLSet(Vendor(), type);
    else
        s = TLzDialect::NewStatement(kind, type);
    s->KeptAsTypedWhenUnread = true;
    return s;
}
