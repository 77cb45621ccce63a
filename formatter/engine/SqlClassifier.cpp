// The statement classifier: whether a statement begins at a token, and as which object.
#include <algorithm>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "engine/CustomSqlStatement.h"
#include "engine/SqlCmds.h"

namespace {

// A missing token gives -1, so callers can compare the code of a neighbour without testing for
// null first.
int Code(const TSourceToken* t) { return t ? t->TokenCode : -1; }

// Gives null at the start of the list as well as for a token that belongs to no list.
TSourceToken* SolidBefore(TSourceToken* t)
{
    return t && t->Container ? t->Container->SolidTokenBefore(t->posinlist) : nullptr;
}

TSourceToken* SolidAfter(TSourceToken* t)
{
    return t && t->Container ? t->Container->NextSolidToken(t, 1, false) : nullptr;
}

// "(" followed (past further "(", blanks and comments) by SELECT. `reachedEnd` is set when the
// list ends before anything else follows.
bool ParenthesisOpensSelect(TSourceToken* t, bool& reachedEnd)
{
    const TSourceTokenList* list = t ? t->Container : nullptr;
    if (!list) return false;
    const int n = list->Count();
    for (int i = t->posinlist + 1; i < n; ++i) {
        const TSourceToken* x = list->GetItem(i);
        if (IsWhiteTokenType(x->TokenType) || x->TokenCode == TC_CMT_SLASHSTAR || x->TokenCode == TC_CMT_DOUBLEHYPHEN ||
            x->SourceCode == u"(")
            continue;
        return x->TokenCode == RW_SELECT;
    }
    reachedEnd = true;
    return false;
}

// The types isOracleSql passes on unchanged to a PL/SQL statement. Types that are renamed on the
// way, such as the package body, have cases of their own there.
bool IsPlsqlUnitType(TSqlStatementType t)
{
    return t == sstplsql_createprocedure || t == sstplsql_createfunction || t == sstplsql_createpackage ||
           t == sstplsql_createtrigger || t == sstplsql_createtype || t == sstOracleExecuteImmediate;
}

}  // namespace

TCustomSqlStatement* TLzSqlCmds::isSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                       TCustomSqlStatement* pSqlStatement)
{
    // The MySQL, MS Access and DB2 classifiers come with their dialects; every other vendor
    // reads statements by the Oracle rules.
    if (pDbVendor == DbVMssql) return isMssqlSql(pcSt, pDbVendor, pState, pSqlStatement);
    if (pDbVendor == DbVMysql) return isMySQLSql(pcSt, pDbVendor, pState, pSqlStatement);
    return isOracleSql(pcSt, pDbVendor, pState, pSqlStatement);
}

// Marks the tokens after INSERT up to and including the first VALUES, SELECT, EXEC, EXECUTE, GO or
// semicolon, and returns that last one. In "insert into t (a) select b" everything from into to
// select is marked and b is not.
TSourceToken* TLzSqlCmds::InsertLookAhead(TSourceToken* pcInsert, TCustomSqlStatement* pInsert, bool clearTagAtSelect)
{
    TSourceTokenList* list = pcInsert->Container;
    if (!list) return nullptr;
    const int n = list->Count();
    int stop = -1;
    for (int i = pcInsert->posinlist + 1; i < n; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!IsSolidTokenType(t->TokenType)) continue;
        const int c = t->TokenCode;
        if (c == RW_VALUES || c == RW_GO || t->TokenType == ttSemicolon || c == RW_SELECT || c == RW_EXEC ||
            c == RW_EXECUTE) {
            // While the tag is 1, isMssqlSql takes an EXEC as the source of the INSERT. A SELECT
            // already is the source, so a later EXEC begins a statement of its own.
            if (c == RW_SELECT && clearTagAtSelect && pInsert) pInsert->DummyTag = 0;
            stop = i;
            break;
        }
    }
    // If INSERT is itself the last token, the stop falls on it: nothing is marked and INSERT is
    // returned.
    if (stop < 0) {
        // Everything to the end is the INSERT's, as far as the list goes.
        stop = n - 1;
        LookAheadReachedEnd = true;
    }
    for (int i = pcInsert->posinlist + 1; i <= stop && i < n; ++i)
        list->GetItem(i)->TokenStatus = tsIgnoredByGetRawStatement;
    return stop >= 0 && stop < n ? list->GetItem(stop) : nullptr;
}

// Finds the statement that a WITH leads up to. From an AS onward it counts parentheses and takes
// the first statement word at depth 0. In "with w as (select 1) update t" the select lies at depth
// 1, so the result is an Update. Null means that no such word was found.
TCustomSqlStatement* TLzSqlCmds::isCteSql(TSourceToken* pcSt, TDbVendor pDbVendor)
{
    TSourceTokenList* list = pcSt->Container;
    if (!list) return nullptr;
    const int n = list->Count();
    for (int a = pcSt->posinlist + 1; a < n; ++a) {
        // Counting starts only after an AS, which leaves the column list of "w (a) as (" out of
        // the depth.
        if (list->GetItem(a)->TokenCode != RW_AS) continue;
        int depth = 0;
        for (int i = a + 1; i < n; ++i) {
            TSourceToken* t = list->GetItem(i);
            if (!IsSolidTokenType(t->TokenType)) continue;
            // The query after the entries may be written in parentheses: "with w as (...) (select ...)".
            const bool queryInParentheses = depth == 0 && t->TokenType == ttOpenBracket && SolidBefore(t) &&
                                            SolidBefore(t)->TokenType == ttCloseBracket &&
                                            ParenthesisOpensSelect(t, LookAheadReachedEnd);
            // The parenthesis around the main query is not counted. Depth stays 0 and the Select
            // is made at the parenthesis itself.
            if (t->TokenType == ttOpenBracket && !queryInParentheses) {
                ++depth;
                continue;
            }
            if (t->TokenType == ttCloseBracket) {
                --depth;
                continue;
            }
            if (depth != 0) continue;
            TCustomSqlStatement* s = nullptr;
            TSqlStatementType type = sstInvalid;
            if (queryInParentheses) s = NewStatement(TLzStmtClass::Select, pDbVendor, type = sstSelect);
            else switch (t->TokenCode) {
            case RW_DELETE: s = NewStatement(TLzStmtClass::Delete, pDbVendor, type = sstDelete); break;
            case RW_MERGE: s = NewStatement(TLzStmtClass::Merge, pDbVendor, type = sstMerge); break;
            case RW_INSERT:
                s = NewStatement(TLzStmtClass::Insert, pDbVendor, type = sstInsert);
                // Marks an INSERT whose source is still open: the next EXEC may belong to it.
                s->DummyTag = 1;
                break;
            case RW_SELECT: s = NewStatement(TLzStmtClass::Select, pDbVendor, type = sstSelect); break;
            case RW_UPDATE:
                s = NewStatement(TLzStmtClass::Update, pDbVendor, type = sstUpdate);
                // Marks an UPDATE whose SET is still to come, so that isMssqlSql does not start a
                // new statement there.
                s->DummyTag = 1;
                break;
            default: break;
            }
            // Commas, names of further entries and their AS are passed over until a statement word
            // turns up.
            if (!s) continue;
            s->isCTEQuery = true;
            gNewSqlStatementType = type;
            // The statement word is marked too, since it belongs to the statement that WITH has
            // already begun.
            for (int k = pcSt->posinlist + 1; k <= i; ++k) list->GetItem(k)->TokenStatus = tsIgnoredByGetRawStatement;
            // The tokens after the INSERT need marking as well. The tag is left at 1 here even
            // when a SELECT follows.
            if (t->TokenCode == RW_INSERT) InsertLookAhead(t, s, false);
            return s;
        }
        // The query after the first AS lies beyond the list's last token, if anywhere: what a
        // later AS finds (one inside an entry) is not what the whole text gives.
        LookAheadReachedEnd = true;
    }
    LookAheadReachedEnd = true;
    return nullptr;
}

// Records the type given here, which may replace the one the command table found: a view found as
// sstOracleCreateView is recorded as sstCreateView.
TCustomSqlStatement* TLzSqlCmds::Make(TDbVendor pDbVendor, TLzStmtClass kind, TSqlStatementType type)
{
    gNewSqlStatementType = type;
    return NewStatement(kind, pDbVendor, type);
}

// Handles what does not depend on the dialect. When decided comes back true, the result is final
// even if it is null; when false, the caller goes on with its own command table.
TCustomSqlStatement* TLzSqlCmds::CommonStart(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                             bool& decided, bool withLookAhead)
{
    gNewSqlStatementType = sstInvalid;
    decided = true;
    if (!pcSt) return nullptr;
    const int code = pcSt->TokenCode;
    // Blanks, comments and semicolons begin no statement in any state.
    if (code == TC_CMT_SLASHSTAR || code == TC_CMT_DOUBLEHYPHEN || code == TC_WHITESPACE || code == TC_LINEBREAK ||
        pcSt->TokenType == ttSemicolon)
        return nullptr;
    const bool atStart = pState == stNormal;
    if (atStart && pcSt->TokenType == ttOpenBracket) {
        // Between statements a parenthesis can only open a query. Inside a statement it is left to
        // the dialect's rules.
        if (!ParenthesisOpensSelect(pcSt, LookAheadReachedEnd)) return nullptr;
        gNewSqlStatementType = sstSelect;
        return NewStatement(TLzStmtClass::Select, pDbVendor, sstSelect);
    }
    // WITH has one code in every dialect.
    static_assert(static_cast<int>(RW_WITH) == static_cast<int>(mssql::RW_WITH), "one WITH code");
    if (withLookAhead && atStart && code == RW_WITH) {
        // If no main query is found, WITH is not settled here and falls through to the dialect's
        // table.
        if (TCustomSqlStatement* s = isCteSql(pcSt, pDbVendor)) return s;
    }
    decided = false;
    return nullptr;
}

// Decides whether a SELECT, DELETE or UPDATE begins a statement or continues the current one.
// Between statements it begins one; inside a statement the solid token before it and the current
// type decide. Other types give null.
TCustomSqlStatement* TLzSqlCmds::SharedDmlStart(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                                TCustomSqlStatement* pSqlStatement, TSqlStatementType t)
{
    const bool atStart = pState == stNormal;
    TSourceToken* prev = SolidBefore(pcSt);
    const TSqlStatementType cur = pSqlStatement ? pSqlStatement->SqlStatementType : sstUnknown;
    auto make = [&](TLzStmtClass kind, TSqlStatementType type) { return Make(pDbVendor, kind, type); };
    switch (t) {
    case sstSelect:
        if (!atStart) {
            const int p = Code(prev);
            if ((prev && prev->TokenType == ttOpenBracket) || p == RW_UNION || p == RW_INTERSECT || p == RW_MINUS ||
                p == RW_EXCEPT || p == RW_RETURN)
                return nullptr;
            // The query of "create table t as select" or "create view v as select" is part of the
            // definition.
            if (p == RW_AS && (cur == sstCreateTable || cur == sstCreateView)) return nullptr;
            // ALL alone proves nothing; only "union all" ties the SELECT to the query before it.
            if (p == RW_ALL && Code(SolidBefore(prev)) == RW_UNION) return nullptr;
            // In "insert into t select a from b" the SELECT is the source of the INSERT.
            if (cur == sstInsert) return nullptr;
        }
        return make(TLzStmtClass::Select, sstSelect);
    case sstDelete:
        // This is the "on delete" of a foreign key, as in "on delete cascade".
        if (!atStart && Code(prev) == RW_ON) return nullptr;
        return make(TLzStmtClass::Delete, sstDelete);
    case sstUpdate: {
        if (!atStart) {
            // Covers "on update" and the "for update" that locks the rows of a query.
            if (Code(prev) == RW_ON || Code(prev) == RW_FOR) return nullptr;
            TSourceToken* next = SolidAfter(pcSt);
            // "update (select ...)" changes a query's rows and is a statement, while "update (a)"
            // is not. So the token after the parenthesis has to be looked at.
            if (next && next->TokenType == ttOpenBracket && !ParenthesisOpensSelect(next, LookAheadReachedEnd))
                return nullptr;
        }
        TCustomSqlStatement* s = make(TLzStmtClass::Update, sstUpdate);
        s->DummyTag = 1;
        return s;
    }
    default: return nullptr;
    }
}

TCustomSqlStatement* TLzSqlCmds::isOracleSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                             TCustomSqlStatement* pSqlStatement)
{
    bool decided = false;
    TCustomSqlStatement* early = CommonStart(pcSt, pDbVendor, pState, decided);
    if (decided) return early;
    const int code = pcSt->TokenCode;
    const bool atStart = pState == stNormal;

    const TSqlStatementType t = FindOracleCmd(pcSt);
    // Set before the rules below are applied, so the type may name a command even when null is
    // returned. Only the returned pointer tells whether a statement begins.
    gNewSqlStatementType = t;

    auto make = [&](TLzStmtClass kind, TSqlStatementType type) { return Make(pDbVendor, kind, type); };

    switch (t) {
    case sstInvalid:
        // Words unknown to the command table can begin something only between statements. Inside
        // one, a BEGIN or DECLARE belongs to the current statement.
        if (!atStart) return nullptr;
        if (code == TC_LABEL_BEGIN || code == RW_DECLARE || code == RW_BEGIN)
            return make(TLzStmtClass::Plsql, sstplsql_block);
        // A unit written without CREATE is read as the same kind of PL/SQL unit as one with it.
        if (code == RW_PROCEDURE) return make(TLzStmtClass::Plsql, sstplsql_createprocedure);
        if (code == RW_FUNCTION) return make(TLzStmtClass::Plsql, sstplsql_createfunction);
        if (code == RW_PACKAGE) return make(TLzStmtClass::Plsql, sstplsql_createpackage);
        return nullptr;
    case sstSelect:
    case sstDelete:
    case sstUpdate: return SharedDmlStart(pcSt, pDbVendor, pState, pSqlStatement, t);
    // Unlike SELECT, DELETE and UPDATE, an INSERT begins a statement whatever stands before it.
    case sstInsert: return make(TLzStmtClass::Insert, sstInsert);
    case sstCreateTable: return make(TLzStmtClass::CreateTable, sstCreateTable);
    case sstMerge: return make(TLzStmtClass::Merge, t);
    case sstAlterTable: return make(TLzStmtClass::AlterTable, sstAlterTable);
    // Some Oracle types are recorded under a type without the Oracle name, others keep their own.
    // Code that tests the statement type must look for the one passed here.
    case sstOracleAlterSession: return make(TLzStmtClass::AlterSession, sstAlterSession);
    case sstOracleComment: return make(TLzStmtClass::OracleCommentOn, sstOracleComment);
    case sstOracleCreateDatabase: return make(TLzStmtClass::CreateDatabase, sstCreateDatabase);
    case sstOracleCreateIndex: return make(TLzStmtClass::CreateIndex, sstCreateIndex);
    case sstOracleCreateMaterializedView: return make(TLzStmtClass::OracleCreateMaterializedView, t);
    case sstOracleCreateMaterializedViewLog: return make(TLzStmtClass::OracleCreateMaterializedViewLog, t);
    // A package body gets the same type as a package, so the two cannot be told apart by type
    // afterwards.
    case sstOracleCreatePackageBody: return make(TLzStmtClass::Plsql, sstplsql_createpackage);
    case sstOracleCreateSequence: return make(TLzStmtClass::OracleCreateSequence, t);
    case sstOracleCreateSynonym: return make(TLzStmtClass::OracleCreateSynonym, t);
    case sstOracleCreateTypeBody: return make(TLzStmtClass::Plsql, sstplsql_createtype);
    case sstOracleCreateView: return make(TLzStmtClass::CreateView, sstCreateView);
    case sstOracleDropIndex: return make(TLzStmtClass::DropIndex, sstDropIndex);
    case sstOracleDropTable: return make(TLzStmtClass::DropTable, sstDropTable);
    case sstOracleDropView: return make(TLzStmtClass::DropView, sstDropView);
    case sstOracleTruncate: return make(TLzStmtClass::TruncateTable, sstTruncateTable);
    default:
        if (IsPlsqlUnitType(t)) return make(TLzStmtClass::Plsql, t);
        // A command without a class of its own still becomes a statement and keeps its type.
        return make(TLzStmtClass::Unknown, t);
    }
}

// T-SQL: statements begin at the words of the T-SQL table, but a word inside a statement that
// belongs to it (the SELECT of a subquery or a set operation, the SET of an UPDATE, the INSERT
// and UPDATE of a trigger's event list, EXEC after INSERT ...) begins nothing.
TCustomSqlStatement* TLzSqlCmds::isMssqlSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                            TCustomSqlStatement* pSqlStatement)
{
    bool decided = false;
    TCustomSqlStatement* early = CommonStart(pcSt, pDbVendor, pState, decided);
    if (decided) return early;
    const int code = pcSt->TokenCode;
    const bool atStart = pState == stNormal;

    const TSqlStatementType t = FindMssqlCmd(pcSt);
    TSourceToken* prev = SolidBefore(pcSt);
    const int p = Code(prev);
    // Between statements the current type counts as unknown even if a statement is passed in.
    // Tests on cur alone therefore cannot match there.
    const TSqlStatementType cur = !atStart && pSqlStatement ? pSqlStatement->SqlStatementType : sstUnknown;
    const bool inside = !atStart && pSqlStatement;
    const bool isComma = prev && prev->TokenType == ttComma;
    // In "grant select, insert on t" the SELECT follows GRANT and the INSERT follows a comma; both
    // are permissions.
    const bool grantRule = inside && cur == sstMssqlGrant && (p == mssql::RW_GRANT || isComma);
    const bool denyRule = inside && cur == sstMssqlDeny && (p == mssql::RW_DENY || isComma);
    // REVOKE SELECT, INSERT ... ON t: the permissions are words of the REVOKE, as with GRANT and
    // DENY, never statements of their own.
    const bool revokeRule = inside && cur == sstMssqlRevoke && (p == mssql::RW_REVOKE || isComma);
    // The action of a MERGE branch, as in "when matched then update", is part of the MERGE.
    const bool mergeRule = inside && cur == sstMerge && p == mssql::RW_THEN;
    // Covers event lists such as "for insert, update", "after delete" and "instead of insert".
    const bool triggerRule = inside && (cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger) &&
                             (p == mssql::RW_FOR || isComma || (prev && (LzCompareTextInvariant(prev->SourceCode, u"after") == 0 ||
                                                                  LzCompareTextInvariant(prev->SourceCode, u"of") == 0)));
    const bool routine = cur == sstMssqlCreateProcedure || cur == sstMssqlAlterProcedure ||
                         cur == sstMssqlCreateTrigger || cur == sstMssqlAlterTrigger ||
                         cur == sstMssqlCreateFunction || cur == sstMssqlAlterFunction;
    // Catches the option list of a routine, as in "with recompile, execute as owner", where
    // EXECUTE is not a call.
    const bool inRoutineHeader = inside && routine && (p == mssql::RW_WITH || isComma);
    gNewSqlStatementType = t;

    switch (t) {
    case sstInvalid:
        // A label is a statement by itself, even while another statement is open.
        if (code == mssql::MS_LABEL) return Make(pDbVendor, TLzStmtClass::Unknown, sstMssqlLabel);
        return nullptr;
    case sstSelect:
        if (inside) {
            if ((prev && prev->TokenType == ttOpenBracket) || p == mssql::RW_UNION || p == mssql::RW_INTERSECT || p == mssql::RW_MINUS ||
                p == mssql::RW_EXCEPT || p == mssql::RW_RETURN)
                return nullptr;
            if (p == mssql::RW_AS && (cur == sstCreateTable || cur == sstCreateView)) return nullptr;
            // The query of a cursor, as in "declare c cursor for select a from t", belongs to the
            // DECLARE or SET.
            if (p == mssql::RW_FOR && (cur == sstMssqlSet || cur == sstMssqlDeclare)) return nullptr;
            if (p == mssql::RW_ALL && Code(SolidBefore(prev)) == mssql::RW_UNION) return nullptr;
            // While a view definition is current, no SELECT begins a statement, whatever stands
            // before it.
            if (grantRule || denyRule || revokeRule || cur == sstCreateView || cur == sstMssqlAlterView) return nullptr;
        }
        return Make(pDbVendor, TLzStmtClass::Select, sstSelect);
    case sstDelete:
        // After "set nocount on" the ON ends the SET, so a DELETE that follows is a new statement.
        // After other statements "on delete" is a clause.
        if (inside && p == mssql::RW_ON && cur != sstMssqlSet) return nullptr;
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        return Make(pDbVendor, TLzStmtClass::Delete, sstDelete);
    case sstUpdate: {
        if (inside) {
            // The same exception for SET applies to ON, but FOR ties the UPDATE to the current
            // statement in every case.
            if ((p == mssql::RW_ON && cur != sstMssqlSet) || p == mssql::RW_FOR) return nullptr;
            TSourceToken* next = SolidAfter(pcSt);
            // "if update(a)" in a trigger tests a column and begins nothing.
            if (next && next->TokenType == ttOpenBracket && !ParenthesisOpensSelect(next, LookAheadReachedEnd))
                return nullptr;
        }
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        TCustomSqlStatement* s = Make(pDbVendor, TLzStmtClass::Update, sstUpdate);
        // The tag lets the first SET that follows be taken as part of this UPDATE.
        s->DummyTag = 1;
        return s;
    }
    case sstInsert: {
        if (mergeRule || grantRule || denyRule || revokeRule || triggerRule) return nullptr;
        // In "bulk insert t" the statement has already begun at BULK, and INSERT is only its
        // second word.
        if (inside && cur == sstMssqlBulkInsert && p == mssql::RW_BULK) return nullptr;
        TCustomSqlStatement* s = Make(pDbVendor, TLzStmtClass::Insert, sstInsert);
        // The tag must be 1 before the look-ahead runs, because the look-ahead clears it when it
        // meets a SELECT first.
        s->DummyTag = 1;
        InsertLookAhead(pcSt, s, true);
        return s;
    }
    case sstMssqlGrant: {
        // The GRANT of "with grant option" ends the current statement's options and is no new
        // GRANT.
        if (inside && p == mssql::RW_WITH) return nullptr;
        TCustomSqlStatement* s = Make(pDbVendor, TLzStmtClass::Unknown, t);
        if (TSourceTokenList* list = pcSt->Container) {
            // Marks the permissions and the object they apply to. In "grant select on t to u" the
            // words select, on and t are marked and TO ends the run; GO or a semicolon ends it
            // too.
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
        // "alter table t disable trigger x" is a clause of the ALTER TABLE.
        if (cur == sstAlterTable) return nullptr;
        return Make(pDbVendor, TLzStmtClass::Unknown, t);
    case sstMssqlExecuteAs:
        if (inRoutineHeader) return nullptr;
        return Make(pDbVendor, TLzStmtClass::Unknown, t);
    case sstMssqlSet: {
        if (inside) {
            // In "when matched then update set a = 1" the SET belongs to the MERGE.
            if (cur == sstMerge && p == mssql::RW_UPDATE) return nullptr;
            // Only the first SET is the UPDATE's own. In "update t set a = 1 set @b = 2" the first
            // clears the tag, so the second begins a statement.
            if (cur == sstUpdate && pSqlStatement->DummyTag == 1) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            if (cur == sstMssqlIf || cur == sstMssqlWhile) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            const TSourceToken* next = SolidAfter(pcSt);
            // This is the "set null" or "set default" action of a foreign key.
            if (next && (LzCompareTextInvariant(next->SourceCode, u"null") == 0 ||
                         LzCompareTextInvariant(next->SourceCode, u"default") == 0))
                return nullptr;
        }
        return Make(pDbVendor, TLzStmtClass::Unknown, t);
    }
    case sstMssqlExec:
        if (inside) {
            // In "insert into t exec p" the EXEC supplies the rows. It clears the tag, so another
            // EXEC after it is a separate call.
            if (cur == sstInsert && pSqlStatement->DummyTag == 1) {
                pSqlStatement->DummyTag = 0;
                return nullptr;
            }
            if (grantRule || revokeRule || inRoutineHeader) return nullptr;
        }
        return Make(pDbVendor, TLzStmtClass::Unknown, t);
    // The T-SQL grammar reads no table, view or index definitions: they are written as typed
    // (with their statement type kept), so a script that holds them still formats.
    case sstCreateTable: return Make(pDbVendor, TLzStmtClass::Unknown, sstCreateTable);
    // Altering a view is recorded as creating one, so the type alone does not tell the two apart.
    case sstCreateView:
    case sstMssqlAlterView: return Make(pDbVendor, TLzStmtClass::Unknown, sstCreateView);
    case sstCreateIndex: return Make(pDbVendor, TLzStmtClass::Unknown, sstCreateIndex);
    case sstAlterTable: return Make(pDbVendor, TLzStmtClass::Unknown, sstAlterTable);
    case sstMerge: return Make(pDbVendor, TLzStmtClass::Merge, sstMerge);
    case sstMssqlIf:
    case sstMssqlWhile: {
        TCustomSqlStatement* s = Make(pDbVendor, TLzStmtClass::Unknown, t);
        s->DummyTag = 1;
        return s;
    }
    case sstMssqlRaiserror: return Make(pDbVendor, TLzStmtClass::Unknown, sstRaiserror);
    // A keyword and the raw run after it, read by the T-SQL grammar.
    case sstMssqlDBCC:
    case sstMssqlRestore:
    case sstMssqlBackup:
    case sstMssqlRevoke:
    case sstMssqlReadtext: return Make(pDbVendor, TLzStmtClass::MssqlDummy, t);
    // Any other word of the T-SQL table begins a statement of the Unknown class that keeps the
    // type found.
    default: return Make(pDbVendor, TLzStmtClass::Unknown, t);
    }
}
