// The DB2 table of statement starts, the DB2 classifier and statement factory.

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/db2/Db2Dialect.h"
#include "dialects/db2/Db2StmtBase.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/SqlCmds.h"
#include "statements/CreateIndexStatement.h"

using namespace db2;

namespace {

// Statement starts of DB2. Rows of one first word stand together; within a group the order is
// binding (a " " row records the shorter statement before its longer variants, a "*" row comes
// after the rows whose words it would cover).
const TLzCmdRow kDb2Rows[] = {
    {sstDb2AlterBufferpool, 426, {u"bufferpool"}},  // ALTER
    {sstDb2Alterdatabasepartitiongroup, 426, {u"database", u"partition", u"group"}},  // ALTER
    {sstDb2Alterfunction, 426, {u"function"}},  // ALTER
    {sstDb2Altermethod, 426, {u"method"}},  // ALTER
    {sstDb2Alternickname, 426, {u"nickname"}},  // ALTER
    {sstDb2Alterprocedure, 426, {u"procedure"}},  // ALTER
    {sstDb2Altersequence, 426, {u"sequence"}},  // ALTER
    {sstDb2Alterserver, 426, {u"server"}},  // ALTER
    {sstAlterTable, 426, {u"table"}},  // ALTER
    {sstDb2Altertablespace, 426, {u"tablespace"}},  // ALTER
    {sstDb2Altertype, 426, {u"type"}},  // ALTER
    {sstDb2Alterusermapping, 426, {u"user", u"mapping"}},  // ALTER
    {sstDb2Alterview, 426, {u"view"}},  // ALTER
    {sstDb2Alterwrapper, 426, {u"wrapper"}},  // ALTER
    {sstDb2Begindeclaresection, 351, {u"declare", u"section"}},  // BEGIN
    {sstDb2Call, 468, {}},  // CALL
    {sstDb2Case, 316, {}},  // CASE
    {sstDb2Close, 429, {}},  // CLOSE
    {sstDb2Comment, 469, {}},  // COMMENT
    {sstDb2Commit, 419, {}},  // COMMIT
    {sstDb2Connect, 481, {}},  // CONNECT
    {sstDb2Createalias, 307, {u"alias"}},  // CREATE
    {sstDb2Createbufferpool, 307, {u"bufferpool"}},  // CREATE
    {sstDb2Createdatabasepartitiongroup, 307, {u"database", u"partition", u"group"}},  // CREATE
    {sstDb2Createdistincttype, 307, {u"distinct", u"type"}},  // CREATE
    {sstDb2Createeventmonitor, 307, {u"eventmonitor"}},  // CREATE
    {sstDb2Createfunction, 307, {u"function", u" "}},  // CREATE
    {sstDb2Createfunctionmapping, 307, {u"function", u"mapping"}},  // CREATE
    {sstCreateIndex, 307, {u"index", u" "}},  // CREATE
    {sstDb2Createindexextension, 307, {u"index", u"extension"}},  // CREATE
    {sstDb2Createmethod, 307, {u"method"}},  // CREATE
    {sstDb2Createnickname, 307, {u"nickname"}},  // CREATE
    {sstDb2CreateProcedure, 307, {u"procedure"}},  // CREATE
    {sstDb2Createschema, 307, {u"schema"}},  // CREATE
    {sstDb2Createsequence, 307, {u"sequence"}},  // CREATE
    {sstDb2Createserver, 307, {u"server"}},  // CREATE
    {sstCreateTable, 307, {u"table"}},  // CREATE
    // A created temporary table: a table definition as well, its rows each session's own.
    {sstCreateTable, 307, {u"global", u"temporary", u"table"}},  // CREATE
    {sstDb2Createtablespace, 307, {u"tablespace"}},  // CREATE
    {sstDb2Createtransform, 307, {u"transform"}},  // CREATE
    {sstDb2CreateTrigger, 307, {u"trigger"}},  // CREATE
    {sstDb2Createtype, 307, {u"type", u" "}},  // CREATE
    {sstDb2Createtypemapping, 307, {u"type", u"mapping"}},  // CREATE
    {sstDb2Createusermapping, 307, {u"user", u"mapping"}},  // CREATE
    {sstCreateView, 307, {u"view"}},  // CREATE
    // A view replaced in place or made before what it reads exists, as install scripts write them.
    {sstCreateView, 307, {u"or", u"replace", u"force", u"view"}},  // CREATE
    {sstCreateView, 307, {u"or", u"replace", u"view"}},  // CREATE
    // Routines replaced in place.
    {sstDb2CreateProcedure, 307, {u"or", u"replace", u"procedure"}},  // CREATE
    {sstDb2Createfunction, 307, {u"or", u"replace", u"function"}},  // CREATE
    {sstDb2CreateTrigger, 307, {u"or", u"replace", u"trigger"}},  // CREATE
    {sstCreateView, 307, {u"force", u"view"}},  // CREATE
    {sstDb2Createwrapper, 307, {u"wrapper"}},  // CREATE
    {sstCreateIndex, 307, {u"*", u"index"}},  // CREATE
    {sstDb2Declareglobaltemporarytable, 315, {u"global", u"temporary", u"table"}},  // DECLARE
    {sstDb2Declarecursor, 315, {u"*", u"cursor"}},  // DECLARE
    {sstDb2StatementDeclaration, 315, {}},  // DECLARE
    {sstDelete, 303, {}},  // DELETE
    {sstDb2Drop, 314, {u" "}},  // DROP
    {sstDropTable, 314, {u"table"}},  // DROP
    {sstDropIndex, 314, {u"index"}},  // DROP
    {sstDropView, 314, {u"view"}},  // DROP
    {sstDb2Enddeclaresection, 313, {u"declare", u"section"}},  // END
    {sstDb2Execute, 440, {u" "}},  // EXECUTE
    {sstDb2Executeimmediate, 440, {u"immediate"}},  // EXECUTE
    {sstDb2Explain, 471, {}},  // EXPLAIN
    {sstDb2Fetch, 334, {}},  // FETCH
    {sstDb2For, 306, {}},  // FOR
    {sstDb2Freelocator, 485, {u"locator"}},  // FREE
    {sstDb2Goto, 441, {}},  // GOTO
    {sstDb2Grant, 423, {}},  // GRANT
    {sstDb2If, 305, {}},  // IF
    {sstDb2Include, 487, {}},  // INCLUDE
    {sstInsert, 302, {}},  // INSERT
    {sstDb2Iterate, 488, {}},  // ITERATE
    // LABEL ON gives an object or its columns the short text shown beside its remarks.
    {sstDb2Comment, 1069, {u"on"}},  // LABEL
    {sstDb2Leave, 489, {}},  // LEAVE
    {sstDb2Locktable, 473, {u"table"}},  // LOCK
    {sstDb2Loop, 490, {}},  // LOOP
    {sstMerge, 418, {}},  // MERGE
    {sstDb2Open, 443, {}},  // OPEN
    {sstDb2Prepare, 491, {}},  // PREPARE
    {sstDb2Refreshtable, 492, {u"table"}},  // REFRESH
    {sstDb2Release, 493, {u" "}},  // RELEASE
    {sstDb2Releasesavepoint, 493, {u"savepoint"}},  // RELEASE
    {sstDb2Rename, 476, {u" "}},  // RENAME
    {sstDb2Renametablespace, 476, {u"tablespace"}},  // RENAME
    {sstDb2Repeat, 494, {}},  // REPEAT
    {sstDb2Resignal, 495, {}},  // RESIGNAL
    {sstDb2Return, 427, {}},  // RETURN
    {sstDb2Rollback, 420, {}},  // ROLLBACK
    {sstDb2Savepoint, 421, {}},  // SAVEPOINT
    {sstSelect, 301, {}},  // SELECT
    {sstDb2Setconnection, 325, {u"connection"}},  // SET
    {sstDb2Set, 325, {u" "}},  // SET
    {sstDb2Setconnection, 325, {u"connection"}},  // SET
    {sstDb2Setcurrentdefaulttransformgroup, 325, {u"current", u"default", u"transform", u"group"}},  // SET
    {sstDb2Setcurrentdegree, 325, {u"current", u"degree"}},  // SET
    {sstDb2Setcurrentexplainmode, 325, {u"current", u"explain", u"mode"}},  // SET
    {sstDb2Setcurrentexplainsnapshot, 325, {u"current", u"explain", u"snapshot"}},  // SET
    {sstDb2SetCurrentIsolation, 325, {u"current", u"isolation"}},  // SET
    {sstDb2SetCurrentLockTimeout, 325, {u"current", u"lock", u"timeout"}},  // SET
    {sstDb2Setcurrentmaintainedtabletypesforoptimization, 325, {u"current", u"maintained", u"table", u"types"}},  // SET
    {sstDb2Setcurrentpackagepath, 325, {u"current", u"package", u"path"}},  // SET
    {sstDb2Setcurrentpackageset, 325, {u"current", u"packageset"}},  // SET
    {sstDb2Setcurrentqueryoptimization, 325, {u"current", u"query", u"optimization"}},  // SET
    {sstDb2Setcurrentrefreshage, 325, {u"current", u"refresh", u"age"}},  // SET
    {sstDb2Setencryptionpassword, 325, {u"encryption", u"password"}},  // SET
    {sstDb2SetEventMonitorState, 325, {u"event", u"monitor", u"state"}},  // SET
    {sstDb2SetIntegrity, 325, {u"integrity"}},  // SET
    {sstDb2SetPassthru, 325, {u"passthru"}},  // SET
    {sstDb2SetPath, 325, {u"path"}},  // SET
    {sstDb2Setschema, 325, {u"schema"}},  // SET
    {sstDb2SetServerOption, 325, {u"server", u"option"}},  // SET
    {sstDb2SetSessionAuthorization, 325, {u"session", u"authorization"}},  // SET
    {sstDb2Signal, 496, {}},  // SIGNAL
    {sstDB2Terminate, 511, {}},  // TERMINATE
    {sstTruncateTable, 424, {u"table"}},  // TRUNCATE
    {sstUpdate, 304, {}},  // UPDATE
    {sstDb2While, 460, {}},  // WHILE
};

// The command line processor's own commands, which scripts run between their SQL statements
// (statistics, reorganisation, data movement, backups, rebinding). Their first words are names to
// the scanner, so no command row finds them; each is kept as typed up to its terminator.
bool IsProcessorCommand(const TSourceToken* token)
{
    static constexpr std::u16string_view kWords[] = {
        u"ACTIVATE", u"ARCHIVE", u"ATTACH",   u"BACKUP",  u"BIND",     u"DEACTIVATE", u"DESCRIBE", u"DETACH",
        u"EXPORT",   u"FORCE",   u"IMPORT",   u"INGEST",  u"LIST",     u"LOAD",       u"PRUNE",    u"QUIESCE",
        u"REBIND",   u"REORG",   u"REORGCHK", u"RESTORE", u"ROLLFORWARD", u"RUNSTATS", u"UNQUIESCE"};
    for (std::u16string_view w : kWords)
        if (LzSameText(token->SourceCode, w))
            return true;
    return false;
}

}  // namespace

std::span<const TLzCmdRow> TDb2Dialect::CommandRows() const { return kDb2Rows; }

TCustomSqlStatement* TDb2Dialect::Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                           TCustomSqlStatement* current, TSqlStatementType found) const
{
    // A ScriptOptions comment is a statement of its own; VALUES at a start is a query.
    if (token->TokenCode == DB2_SCRIPT_OPTIONS) return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2DummyStmt);
    if (state == stNormal && token->TokenCode == RW_VALUES) return cmds.Make(*this, TLzStmtClass::Select, sstSelect);
    // REVOKE is scanned as a name (the keyword has no code of its own), so no command row finds it.
    if (state == stNormal && found == sstInvalid && LzSameText(token->SourceCode, u"REVOKE"))
        return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2Revoke);
    if (state == stNormal && found == sstInvalid && IsProcessorCommand(token))
        return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2DummyStmt);
    // A CREATE or ALTER of a kind no row names (variables, roles, masks, aliases replaced in
    // place ...) is a statement kept as typed, not a word that makes the whole script not valid.
    if (state == stNormal && found == sstInvalid && (token->TokenCode == RW_CREATE || token->TokenCode == RW_ALTER))
        return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2DummyStmt);
    // The grammar reads queries, data changes, table, index and view definitions and drops, ALTER
    // TABLE and TRUNCATE; the other statements are kept as typed.
    switch (found) {
    case sstInvalid: return nullptr;
    case sstSelect:
    case sstDelete:
    case sstUpdate: return cmds.SharedDmlStart(*this, token, state, current, found);
    case sstInsert: return cmds.Make(*this, TLzStmtClass::Insert, sstInsert);
    case sstMerge: return cmds.Make(*this, TLzStmtClass::Merge, sstMerge);
    case sstCreateTable: return cmds.Make(*this, TLzStmtClass::CreateTable, sstCreateTable);
    // A declared temporary table is read as a table definition whose first word is DECLARE.
    case sstDb2Declareglobaltemporarytable:
        return cmds.Make(*this, TLzStmtClass::CreateTable, sstDb2Declareglobaltemporarytable);
    case sstCreateView: return cmds.Make(*this, TLzStmtClass::CreateView, sstCreateView);
    case sstCreateIndex: return cmds.Make(*this, TLzStmtClass::CreateIndex, sstCreateIndex);
    case sstDropTable: return cmds.Make(*this, TLzStmtClass::DropTable, sstDropTable);
    case sstDropIndex: return cmds.Make(*this, TLzStmtClass::DropIndex, sstDropIndex);
    case sstDropView: return cmds.Make(*this, TLzStmtClass::DropView, sstDropView);
    case sstAlterTable: return cmds.Make(*this, TLzStmtClass::AlterTable, sstAlterTable);
    case sstTruncateTable: return cmds.Make(*this, TLzStmtClass::TruncateTable, sstTruncateTable);
    case sstDb2Call: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2CallStmt);
    // The SQL PL statements that stand alone in a script (Db2StatementFactory.cpp).
    case sstDb2If: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2IfStmt);
    case sstDb2For: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2ForStmt);
    case sstDb2While: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2WhileStmt);
    case sstDb2Repeat: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2RepeatStmt);
    case sstDb2Signal:
    case sstDb2Resignal: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2SignalStatement);
    case sstDb2SetIntegrity: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2Set);
    // Read as their words (Db2StatementFactory.cpp).
    case sstDb2Commit:
    case sstDb2Connect:
    case sstDB2Terminate: return cmds.Make(*this, TLzStmtClass::Unknown, found);
    case sstDb2Execute:
    case sstDb2Refreshtable: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2DummyStmt);
    case sstDb2Declarecursor: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2DeclareCursorStatement);
    case sstDb2Return: return cmds.Make(*this, TLzStmtClass::Unknown, sstDb2ReturnStmt);
    default: return cmds.Make(*this, TLzStmtClass::Unknown, found);
    }
}

// The SQL PL classes of a statement type (Db2StatementFactory.cpp), or nothing.
TCustomDb2Stmt* NewDb2StatementOfType(TSqlStatementType type, TDbVendor vendor);

namespace {

// CREATE INDEX as DB2 scripts write it: the keys follow their "(" on the line of ON, one line for
// the key list as for a table's column list.
class TDb2CreateIndex : public TCreateIndexSqlStatement {
public:
    using TCreateIndexSqlStatement::TCreateIndexSqlStatement;

protected:
    bool ColumnsOnOwnLine() const override { return false; }
};

}  // namespace

TCustomSqlStatement* TDb2Dialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // The grammar does not read the whole language (the SET forms of the special registers,
    // most administrative statements): a statement it cannot read is written as typed rather
    // than making the whole text not valid.
    TCustomSqlStatement* s = NewDb2StatementOfType(type, Vendor());
    if (!s && kind == TLzStmtClass::CreateIndex)
        s = new TDb2CreateIndex(Vendor());
    if (!s)
        s = TLzDialect::NewStatement(kind, type);
    s->KeptAsTypedWhenUnread = true;
    return s;
}
