// T-SQL statement splitting: statements end where the next one starts, at ";", at GO (which is
// a statement of its own and ends the batch) and after BEGIN ... END, TRY and CATCH blocks; IF
// and WHILE take the statement or block that forms their body, and ELSE after it.
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/mssql/MssqlDialect.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

using namespace mssql;

namespace {

bool IsRoutine(TSqlStatementType t)
{
    return t == sstMssqlCreateProcedure || t == sstMssqlCreateTrigger || t == sstMssqlCreateFunction ||
           t == sstMssqlAlterProcedure || t == sstMssqlAlterTrigger || t == sstMssqlAlterFunction;
}

bool IsIfOrWhile(const TCustomSqlStatement* s)
{
    return s && (s->SqlStatementType == sstMssqlIf || s->SqlStatementType == sstMssqlWhile);
}

bool IsTryOrCatch(TSqlStatementType t) { return t == sstMssqlBeginTry || t == sstMssqlBeginCatch; }

// A ";" that closes nothing (the first word of the text, or one after another ";" or after GO)
// written in front of the statement after it, on its line, as ";WITH" and ";THROW" are: it stands where it was
// typed, against that statement's first word. The grammar passes over it, except in front of a
// WITH query, whose rule takes it.
bool OpensTheNextStatement(const TSourceToken* semicolon, const TSourceToken* before, const TSourceToken* next)
{
    // One on the line of the statement it closes, or alone on its line, trails what stands before it.
    return next && next->XPosition == semicolon->XPosition &&
           (!before || before->TokenType == ttSemicolon || before->TokenCode == RW_GO);
}

void TakeOpeningSemicolon(TSourceTokenList& list, TSourceToken* semicolon, int upTo, TCustomSqlStatement& s)
{
    const bool withQuery = list.GetItem(upTo)->TokenCode == RW_WITH;
    for (int k = semicolon->posinlist; k < upTo; ++k) {
        TSourceToken* t = list.GetItem(k);
        s.AddTokenToList(t);
        if (t->TokenType != ttSemicolon)
            continue;
        t->TokenType = ttSemicolon2;
        if (t != semicolon || !withQuery)
            t->TokenStatus = tsIgnoreByYacc;
    }
}

// A ";" the grammar passes over inside a statement (the second of two) keeps the blanks it was
// typed with, as one that opens a statement does.
void KeepPassedOverSemicolon(TSourceToken* t)
{
    if (t->TokenType == ttSemicolon && t->TokenStatus == tsIgnoreByYacc)
        t->TokenType = ttSemicolon2;
}

// A ";" typed on the line of the ";" that ended the statement before it (";;") is an empty
// statement: it stays behind that statement as typed, the way it does inside a block.
bool TrailsTheStatement(const TSourceToken* semicolon, const TSourceToken* before, const TCustomSqlStatement* current)
{
    if (!current || !before || before->XPosition != semicolon->XPosition ||
        (before->TokenType != ttSemicolon && before->TokenType != ttSemicolon2))
        return false;
    const TSourceTokenList* own = current->SourceTokenList();
    int k = own ? own->Count() - 1 : -1;
    while (k >= 0 && !IsSolidTokenType(own->GetItem(k)->TokenType))
        --k;
    return k >= 0 && own->GetItem(k) == before;
}

bool TextIs(const TSourceToken* t, const char16_t* word)
{
    return t && LzCompareTextInvariant(t->SourceCode, word) == 0;
}

}  // namespace

int TMssqlDialect::Split(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    TLzStatementList* statements = run.SqlStatements();
    TCustomSqlStatement*& gCurrentSqlStatement = run.gCurrentSqlStatement;
    TLzFindSqlstateType& gSt = run.gSt;
    const TDbVendor vendor = Vendor();
    gCurrentSqlStatement = nullptr;
    gSt = stNormal;
    int blockDepth = 0;
    int tryDepth = 0;
    int caseDepth = 0;
    TSourceToken* leadingSemicolon = nullptr;  // a ";" that opens the statement after it

    auto lastIsGo = [statements]() {
        const int n = statements->Count();
        return n == 0 || statements->GetStatement(n - 1)->SqlStatementType == sstMssqlGo;
    };
    auto nextSolid = [list](int i) { return list->NextSolidToken(i, 1, false); };
    // A new statement becomes the current one and takes the token; the state follows its kind.
    auto begin = [&run, &gCurrentSqlStatement, &gSt, &tryDepth](TCustomSqlStatement* s, TSourceToken* t) {
        gCurrentSqlStatement = s;
        s->AddTokenToList(t);
        if (s->SqlStatementType == sstMssqlGo) {
            run.AddStatement(s);
            gSt = stNormal;
        } else if (IsRoutine(s->SqlStatementType)) {
            gSt = stStoredProcedure;
        } else if (IsTryOrCatch(s->SqlStatementType)) {
            gSt = stTryCatch;
            tryDepth = 0;
        } else {
            gSt = stSql;
        }
    };
    auto go = [&run, &gCurrentSqlStatement, &begin](TCustomSqlStatement* start, TSourceToken* t) {
        run.AddStatement(gCurrentSqlStatement);
        begin(start, t);
    };

    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        list->SetCurpos(i);
        TSourceToken* t = list->GetItem(i);
        if (t->TokenStatus == tsIgnoredByGetRawStatement && gCurrentSqlStatement) {
            gCurrentSqlStatement->SourceTokenList()->Add(t);
            continue;
        }
        const int code = t->TokenCode;
        if (gSt == stStoredProcedureBody && code != RW_GO && code != RW_CREATE && code != RW_ALTER) {
            gCurrentSqlStatement->SourceTokenList()->Add(t);
            continue;
        }
        if (gSt != stNormal && gSt != stSql)
            KeepPassedOverSemicolon(t);
        const bool trivia = !IsSolidTokenType(t->TokenType);
        TCustomSqlStatement* start = trivia ? nullptr : run.Commands().isSql(t, vendor, gSt, gCurrentSqlStatement);
        // A start the state does not take is dropped.
        auto drop = [&start]() {
            delete start;
            start = nullptr;
        };
        // FETCH FIRST | NEXT right after OFFSET n ROW | ROWS is the query's own clause, no cursor's.
        if (start && start->SqlStatementType == sstMssqlFetch && gCurrentSqlStatement) {
            const TSourceToken* before = list->SolidTokenBefore(i);
            const TSourceToken* after = nextSolid(i);
            if (before && (before->TokenCode == RW_ROW || before->TokenCode == RW_ROWS) && after &&
                (after->TokenCode == RW_FIRST || after->TokenCode == RW_NEXT))
                drop();
        }
        const bool isGo = start && start->SqlStatementType == sstMssqlGo;

        // GO stands alone on its line: a repeat count or anything else after it is no batch of
        // its own but a fault of the text, which then comes back unchanged.
        if (!trivia && t->TokenType != ttSemicolon && gSt == stNormal && gCurrentSqlStatement &&
            gCurrentSqlStatement->SqlStatementType == sstMssqlGo) {
            const TSourceToken* before = list->SolidTokenBefore(i);
            if (before && before->TokenCode == RW_GO && before->XPosition == t->XPosition) {
                drop();
                gCurrentSqlStatement->AddTokenToList(t);
                run.RecordTokenizerError(t);
                continue;
            }
        }
        switch (gSt) {
        case stNormal:
            if (trivia || t->TokenType == ttSemicolon) {
                if (t->TokenType == ttSemicolon && !leadingSemicolon) {
                    const TSourceToken* before = list->SolidTokenBefore(i);
                    if (TrailsTheStatement(t, before, gCurrentSqlStatement)) {
                        // Typed against the one before, it stays against it; a blank between
                        // them stays too.
                        if (t->posinlist != before->posinlist + 1) KeepPassedOverSemicolon(t);
                        gCurrentSqlStatement->AddTokenToList(t);
                        // The break after the statement goes after the last of its ";".
                        if (gCurrentSqlStatement->SemiColonEnded == before) gCurrentSqlStatement->SemiColonEnded = t;
                        break;
                    }
                    if (OpensTheNextStatement(t, before, nextSolid(i))) {
                        leadingSemicolon = t;
                        break;
                    }
                    if (!before || before->TokenType == ttSemicolon) {
                        t->TokenType = ttDoublehyphenComment;
                        t->TokenCode = TC_CMT_DOUBLEHYPHEN;
                    }
                }
                if (gCurrentSqlStatement && !leadingSemicolon) gCurrentSqlStatement->AddTokenToList(t);
                break;
            }
            if (start) {
                if (leadingSemicolon)
                    TakeOpeningSemicolon(*list, leadingSemicolon, i, *start);
                begin(start, t);
            } else if (code == RW_BEGIN || lastIsGo()) {
                // A block; or a batch that starts with a name, which calls that procedure without
                // EXEC.
                const bool block = code == RW_BEGIN;
                gCurrentSqlStatement = block ? NewStatement(TLzStmtClass::MssqlBlock, sstMssqlBlock)
                                             : NewStatement(TLzStmtClass::MssqlExecute, sstMssqlExec);
                if (leadingSemicolon)
                    TakeOpeningSemicolon(*list, leadingSemicolon, i, *gCurrentSqlStatement);
                gCurrentSqlStatement->AddTokenToList(t);
                gSt = block ? stBlock : stSql;
                blockDepth = 0;
            } else {
                // Nothing to open: the ";" stays behind the statement before it, as a remark.
                if (leadingSemicolon) {
                    leadingSemicolon->TokenType = ttDoublehyphenComment;
                    leadingSemicolon->TokenCode = TC_CMT_DOUBLEHYPHEN;
                    for (int k = leadingSemicolon->posinlist; k < i && gCurrentSqlStatement; ++k)
                        gCurrentSqlStatement->AddTokenToList(list->GetItem(k));
                }
                run.RecordTokenizerError(t);
            }
            leadingSemicolon = nullptr;
            break;
        case stSql:
            if (t->TokenType == ttSemicolon) {
                gCurrentSqlStatement->AddTokenToList(t);
                const TSourceToken* next = nextSolid(i);
                if (IsIfOrWhile(gCurrentSqlStatement) && next && next->TokenCode == RW_ELSE) break;
                gCurrentSqlStatement->SemiColonEnded = t;
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
                caseDepth = 0;
                break;
            }
            if (isGo) {
                go(start, t);
                break;
            }
            if (start && IsIfOrWhile(gCurrentSqlStatement)) {
                if (IsTryOrCatch(start->SqlStatementType)) {
                    gCurrentSqlStatement->AddTokenToList(t);
                    drop();
                    gSt = stBlock;
                    blockDepth = 1;
                    break;
                }
                if (gCurrentSqlStatement->DummyTag == 1) {
                    gCurrentSqlStatement->AddTokenToList(t);
                    gCurrentSqlStatement->DummyTag = IsIfOrWhile(start) ? 1 : 0;
                    drop();
                    break;
                }
            }
            if (start && ((gCurrentSqlStatement->SqlStatementType == sstMssqlAlterQueue &&
                           start->SqlStatementType == sstMssqlExec) ||
                          gCurrentSqlStatement->SqlStatementType == sstMssqlCreateSchema)) {
                gCurrentSqlStatement->AddTokenToList(t);
                drop();
                break;
            }
            if (start) {
                run.AddStatement(gCurrentSqlStatement);
                caseDepth = 0;
                begin(start, t);
                break;
            }
            if (code == RW_BEGIN && !IsIfOrWhile(gCurrentSqlStatement)) {
                // A statement followed by BEGIN (no ";" between): the statement ends before the
                // block. Only IF and WHILE hold a block that follows them.
                run.AddStatement(gCurrentSqlStatement);
                gCurrentSqlStatement = NewStatement(TLzStmtClass::MssqlBlock, sstMssqlBlock);
                gCurrentSqlStatement->AddTokenToList(t);
                gSt = stBlock;
                blockDepth = 0;
                break;
            }
            gCurrentSqlStatement->AddTokenToList(t);
            if (code == RW_BEGIN) {
                if (IsIfOrWhile(gCurrentSqlStatement)) {
                    gSt = stBlock;
                    blockDepth = 0;
                }
            } else if (code == RW_CASE) {
                ++caseDepth;
            } else if (code == RW_END) {
                if (caseDepth > 0) --caseDepth;
            } else if (code == RW_ELSE) {
                if (IsIfOrWhile(gCurrentSqlStatement) && caseDepth == 0) gCurrentSqlStatement->DummyTag = 1;
            }
            break;
        case stStoredProcedure:
            if (isGo) {
                go(start, t);
                break;
            }
            gCurrentSqlStatement->AddTokenToList(t);
            if (start) {
                drop();
                gSt = stStoredProcedureBody;
            } else if (code == RW_BEGIN) {
                gSt = stBlock;
                blockDepth = 0;
            }
            break;
        case stStoredProcedureBody:
            if (isGo) {
                go(start, t);
            } else if (start && IsRoutine(start->SqlStatementType)) {
                go(start, t);
            } else {
                drop();
                gCurrentSqlStatement->AddTokenToList(t);
            }
            break;
        case stBlock: {
            if (isGo) {
                go(start, t);
                break;
            }
            drop();
            gCurrentSqlStatement->AddTokenToList(t);
            const TSourceToken* next = nextSolid(i);
            if (code == RW_BEGIN) {
                if (!(TextIs(next, u"tran") || TextIs(next, u"transaction") || TextIs(next, u"distributed") ||
                      TextIs(next, u"dialog") || TextIs(next, u"conversation")))
                    ++blockDepth;
            } else if (code == RW_CASE) {
                ++blockDepth;
            } else if (code == RW_END) {
                if (next && next->TokenCode == RW_CONVERSATION) break;
                if (blockDepth > 0) {
                    --blockDepth;
                    break;
                }
                const TSourceToken* after = next && next->TokenType == ttSemicolon ? nextSolid(next->posinlist) : next;
                if (IsIfOrWhile(gCurrentSqlStatement) && after && after->TokenCode == RW_ELSE) {
                    gSt = stSql;
                    break;
                }
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
            }
            break;
        }
        case stTryCatch: {
            if (isGo) {
                go(start, t);
                break;
            }
            if (start && IsTryOrCatch(start->SqlStatementType)) ++tryDepth;
            drop();
            gCurrentSqlStatement->AddTokenToList(t);
            const TSourceToken* before = list->SolidTokenBefore(i);
            if ((code == RW_TRY || code == RW_CATCH) && before && before->TokenCode == RW_END) {
                if (tryDepth > 0) {
                    --tryDepth;
                } else {
                    run.AddStatement(gCurrentSqlStatement);
                    gSt = stNormal;
                }
            }
            break;
        }
        case stError:
            if (start) {
                run.AddStatement(gCurrentSqlStatement);
                gCurrentSqlStatement = start;
                start->SourceTokenList()->Add(t);
                gSt = stSql;
                break;
            }
            gCurrentSqlStatement->SourceTokenList()->Add(t);
            if (t->TokenType == ttSemicolon) {
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
            }
            break;
        default:
            drop();
            break;
        }
    }
    if (gCurrentSqlStatement && gSt != stNormal) run.AddStatement(gCurrentSqlStatement);
    return run.RunErrors().ErrorCount();
}
