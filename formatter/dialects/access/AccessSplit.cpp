// MS Access statement splitting: a statement runs to its ";" or to the token where the
// classifier sees the next statement begin (a script of saved queries needs no ";" between
// them); tokens before the first statement that begin none are errors of the text.
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/access/AccessDialect.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/SqlCmds.h"

int TAccessDialect::Split(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    TCustomSqlStatement*& current = run.gCurrentSqlStatement;
    TLzFindSqlstateType& gSt = run.gSt;
    current = nullptr;
    gSt = stNormal;
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        list->SetCurpos(i);
        TSourceToken* t = list->GetItem(i);
        const bool solid = IsSolidTokenType(t->TokenType) && t->TokenType != ttSemicolon;
        if (gSt == stNormal && !solid) {
            if (current) current->AddTokenRun(list, i);
            continue;
        }
        if (solid) {
            if (TCustomSqlStatement* s = run.Commands().isSql(t, Vendor(), gSt, current)) {
                if (gSt != stNormal) run.AddStatement(current);
                current = s;
                gSt = stSql;
            } else if (gSt == stNormal) {
                run.RecordTokenizerError(t);
                continue;
            }
        }
        current->AddTokenRun(list, i);
        if (t->TokenType == ttSemicolon) {
            current->SemiColonEnded = t;
            run.AddStatement(current);
            gSt = stNormal;
        }
    }
    if (current && gSt != stNormal) run.AddStatement(current);
    return run.RunErrors().ErrorCount();
}
