// The statement classifier: the steps every dialect's classifier shares (each dialect decides
// the rest in its own Classify).
#include <algorithm>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/Dialect.h"
#include "model/SqlCmds.h"
#include "model/TokenCodes.h"

namespace {

// The position of the ")" that closes the "(" at open, or the last position when none does.
int ClosingParenthesis(const TSourceTokenList* list, int open)
{
    // The "(" at open is counted too, so depth is 1 after the first step and the matching ")"
    // brings it back to 0.
    int depth = 0;
    for (int i = open; i < list->Count(); ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttOpenBracket)
            ++depth;
        else if (t->TokenType == ttCloseBracket && --depth == 0)
            return i;
    }
    // With no closing match the last position makes a caller's scan run out at once, as at the end
    // of the list.
    return list->Count() - 1;
}

}  // namespace

TSourceToken* TLzSqlCmds::SolidBefore(TSourceToken* t)
{
    // A missing token or one outside a list gives nullptr, so calls can be chained, as in
    // SolidBefore(prev) where prev may be null.
    return t && t->Container ? t->Container->SolidTokenBefore(t->posinlist) : nullptr;
}

bool TLzSqlCmds::ParenthesisOpensSelect(TSourceToken* t)
{
    const TSourceTokenList* list = t ? t->Container : nullptr;
    if (!list) return false;
    const int n = list->Count();
    for (int i = t->posinlist + 1; i < n; ++i) {
        const TSourceToken* x = list->GetItem(i);
        // Further "(" are passed over, so "((select" answers true at the first bracket.
        if (IsWhiteTokenType(x->TokenType) || x->TokenCode == TC_CMT_SLASHSTAR || x->TokenCode == TC_CMT_DOUBLEHYPHEN ||
            x->SourceCode == u"(")
            continue;
        return x->TokenCode == KW_SELECT;
    }
    // Reached only when nothing but blanks, comments and "(" follow; any other token has already
    // decided the answer above.
    LookAheadReachedEnd = true;
    return false;
}

TCustomSqlStatement* TLzSqlCmds::isSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                       TCustomSqlStatement* pSqlStatement)
{
    const TLzDialect& dialect = DialectOf(pDbVendor);
    if (!pcSt) return nullptr;
    // The look-up comes first because its result decides whether a WITH skips CommonStart.
    const TSqlStatementType found = Table(pDbVendor).Find(pcSt);
    // A WITH that begins a row of the dialect's own table (WITH XMLNAMESPACES) is that row's
    // statement, never a WITH query.
    if (found == sstInvalid || pcSt->TokenCode != KW_WITH) {
        bool decided = false;
        TCustomSqlStatement* early = CommonStart(pcSt, dialect, pState, decided);
        // A decided nullptr is an answer as well: nothing begins here, and the dialect is not
        // asked.
        if (decided) return early;
    }
    // CommonStart resets the type to sstInvalid, so it is set after that call. Classify may still
    // answer nullptr and leave this value, so the type alone does not say that a statement began.
    gNewSqlStatementType = found;
    return dialect.Classify(*this, pcSt, pState, pSqlStatement, found);
}

TSourceToken* TLzSqlCmds::InsertLookAhead(TSourceToken* pcInsert, TCustomSqlStatement* pInsert, bool clearTagAtSelect)
{
    TSourceTokenList* list = pcInsert->Container;
    if (!list) return nullptr;
    const int n = list->Count();
    int stop = -1;
    // Starting as if INSERT had just been read lets a "(" directly after it count as a query
    // target.
    int before = KW_INSERT;
    for (int i = pcInsert->posinlist + 1; i < n; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!IsSolidTokenType(t->TokenType)) continue;
        const int c = t->TokenCode;
        // INSERT [INTO] ( SELECT ... ): a query as the target; its SELECT is not the source.
        if (t->TokenType == ttOpenBracket && (before == KW_INSERT || before == KW_INTO) && ParenthesisOpensSelect(t)) {
            // Jumps to the target's ")" so that the SELECT inside does not stop the scan. Clearing
            // before keeps a second bracket from being taken as a target: in "insert into (select
            // ...) (select ...)" the scan stops at the second SELECT.
            i = ClosingParenthesis(list, i);
            before = 0;
            continue;
        }
        before = c;
        if (c == KW_VALUES || c == KW_GO || t->TokenType == ttSemicolon || c == KW_SELECT || c == KW_EXEC ||
            c == KW_EXECUTE) {
            if (c == KW_SELECT && clearTagAtSelect && pInsert) pInsert->DummyTag = 0;
            stop = i;
            break;
        }
    }
    if (stop < 0) {
        // Everything to the end is the INSERT's, as far as the list goes.
        stop = n - 1;
        LookAheadReachedEnd = true;
    }
    // Blanks and comments in between are marked as well, but not the INSERT token itself. If
    // INSERT is the last token, nothing is marked and INSERT is returned.
    for (int i = pcInsert->posinlist + 1; i <= stop && i < n; ++i)
        list->GetItem(i)->TokenStatus = tsIgnoredByGetRawStatement;
    return stop >= 0 && stop < n ? list->GetItem(stop) : nullptr;
}

TCustomSqlStatement* TLzSqlCmds::isCteSql(TSourceToken* pcSt, const TLzDialect& dialect)
{
    TSourceTokenList* list = pcSt->Container;
    if (!list) return nullptr;
    const int n = list->Count();
    // Tries each AS in turn and walks on from it, counting brackets, until a query word stands at
    // depth 0. In "with w as (select 1) delete from t" the SELECT is at depth 1 and is passed
    // over, the ")" returns to 0, and DELETE decides.
    for (int a = pcSt->posinlist + 1; a < n; ++a) {
        if (list->GetItem(a)->TokenCode != KW_AS) continue;
        int depth = 0;
        for (int i = a + 1; i < n; ++i) {
            TSourceToken* t = list->GetItem(i);
            if (!IsSolidTokenType(t->TokenType)) continue;
            // The query after the entries may be written in parentheses: "with w as (...) (select ...)".
            const bool queryInParentheses = depth == 0 && t->TokenType == ttOpenBracket && SolidBefore(t) &&
                                            SolidBefore(t)->TokenType == ttCloseBracket &&
                                            ParenthesisOpensSelect(t);
            // A bracket that opens the main query leaves depth alone, so the code below sees it at
            // depth 0 and ends the scan there.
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
            if (queryInParentheses) s = dialect.NewStatement(TLzStmtClass::Select, type = sstSelect);
            else switch (t->TokenCode) {
            case KW_DELETE: s = dialect.NewStatement(TLzStmtClass::Delete, type = sstDelete); break;
            case KW_MERGE: s = dialect.NewStatement(TLzStmtClass::Merge, type = sstMerge); break;
            case KW_INSERT:
                s = dialect.NewStatement(TLzStmtClass::Insert, type = sstInsert);
                s->DummyTag = 1;
                break;
            case KW_SELECT: s = dialect.NewStatement(TLzStmtClass::Select, type = sstSelect); break;
            case KW_UPDATE:
                s = dialect.NewStatement(TLzStmtClass::Update, type = sstUpdate);
                s->DummyTag = 1;
                break;
            default: break;
            }
            // Commas, names and the AS of further entries stand at depth 0 too; they make no
            // statement and the walk goes on.
            if (!s) continue;
            s->isCTEQuery = true;
            gNewSqlStatementType = type;
            // Marking waits until a statement is found, so a failed look-ahead leaves the status
            // of the tokens as it was.
            for (int k = pcSt->posinlist + 1; k <= i; ++k) list->GetItem(k)->TokenStatus = tsIgnoredByGetRawStatement;
            // For WITH ... INSERT the marking goes on to the INSERT's own stop token; passing
            // false keeps DummyTag at 1 even if that is a SELECT.
            if (t->TokenCode == KW_INSERT) InsertLookAhead(t, s, false);
            return s;
        }
        // The query after the first AS lies beyond the list's last token, if anywhere: what a
        // later AS finds (one inside an entry) is not what the whole text gives.
        LookAheadReachedEnd = true;
    }
    // Also reached when no AS follows at all, so a WITH cut off by the end of the list asks for a
    // new reading.
    LookAheadReachedEnd = true;
    return nullptr;
}

TCustomSqlStatement* TLzSqlCmds::Make(const TLzDialect& dialect, TLzStmtClass kind, TSqlStatementType type)
{
    gNewSqlStatementType = type;
    return dialect.NewStatement(kind, type);
}

TCustomSqlStatement* TLzSqlCmds::CommonStart(TSourceToken* pcSt, const TLzDialect& dialect, TLzFindSqlstateType pState,
                                             bool& decided)
{
    gNewSqlStatementType = sstInvalid;
    // Set first so that each early return below is final; only the fall-through at the end hands
    // the token to the dialect.
    decided = true;
    if (!pcSt) return nullptr;
    const int code = pcSt->TokenCode;
    if (code == TC_CMT_SLASHSTAR || code == TC_CMT_DOUBLEHYPHEN || code == TC_WHITESPACE || code == TC_LINEBREAK ||
        pcSt->TokenType == ttSemicolon)
        return nullptr;
    const bool atStart = pState == stNormal;
    if (atStart && pcSt->TokenType == ttOpenBracket) {
        // At the start, a "(" that opens no query ends the matter: the dialect's rules are not
        // tried.
        if (!ParenthesisOpensSelect(pcSt)) return nullptr;
        gNewSqlStatementType = sstSelect;
        return dialect.NewStatement(TLzStmtClass::Select, sstSelect);
    }
    // When the look-ahead finds no query, control falls through and the dialect may still read the
    // WITH by its own rules.
    if (atStart && code == KW_WITH && dialect.ReadsWithQueries()) {
        if (TCustomSqlStatement* s = isCteSql(pcSt, dialect)) return s;
    }
    decided = false;
    return nullptr;
}


TCustomSqlStatement* TLzSqlCmds::SharedDmlStart(const TLzDialect& dialect, TSourceToken* pcSt, TLzFindSqlstateType pState,
                                                TCustomSqlStatement* pSqlStatement, TSqlStatementType t)
{
    const bool atStart = pState == stNormal;
    TSourceToken* prev = SolidBefore(pcSt);
    const TSqlStatementType cur = pSqlStatement ? pSqlStatement->SqlStatementType : sstUnknown;
    switch (t) {
    case sstSelect:
        // At the start of a statement SELECT needs no context. Inside one, the solid token before
        // it tells whether it continues the current statement.
        if (!atStart) {
            const int p = Code(prev);
            if ((prev && prev->TokenType == ttOpenBracket) || p == KW_UNION || p == KW_INTERSECT || p == KW_MINUS ||
                p == KW_EXCEPT || p == KW_RETURN)
                return nullptr;
            // The SELECT of "create view v as select" belongs to the CREATE; after AS in other
            // statements this test does not hold it back.
            if (p == KW_AS && (cur == sstCreateTable || cur == sstCreateView)) return nullptr;
            // ALL alone is not enough, so the token before it must be UNION.
            if (p == KW_ALL && Code(SolidBefore(prev)) == KW_UNION) return nullptr;
            // Within an INSERT a SELECT is taken as part of it, whatever word stands before.
            if (cur == sstInsert) return nullptr;
        }
        return Make(dialect, TLzStmtClass::Select, sstSelect);
    case sstDelete:
        if (!atStart && Code(prev) == KW_ON) return nullptr;
        return Make(dialect, TLzStmtClass::Delete, sstDelete);
    case sstUpdate: {
        if (!atStart) {
            if (Code(prev) == KW_ON || Code(prev) == KW_FOR) return nullptr;
            TSourceToken* next = FollowingToken(pcSt);
            // Inside a statement "update (c)" begins nothing, while "update (select ...)" does,
            // since its bracket opens a query.
            if (next && next->TokenType == ttOpenBracket && !ParenthesisOpensSelect(next)) return nullptr;
        }
        TCustomSqlStatement* s = Make(dialect, TLzStmtClass::Update, sstUpdate);
        // The same tag that isCteSql gives an UPDATE after WITH, so both routes yield the same
        // state.
        s->DummyTag = 1;
        return s;
    }
    default: return nullptr;
    }
}
