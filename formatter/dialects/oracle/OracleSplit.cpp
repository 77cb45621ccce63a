// The Oracle splitter: the run's token list cut into statements. A statement ends at its ";",
// before a "/" line or a SQL*Plus command; a PL/SQL unit runs to the end of its outer block and
// the "/" line after it, its nesting followed level by level.
#include <algorithm>
#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "dialects/oracle/OraclePassState.h"
#include "dialects/oracle/OraclePasses.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "statements/SimpleStatements.h"
#include "model/SqlCmds.h"

namespace {

using Section = TSplitSection;
using UnitKind = TSplitUnitKind;
using Level = TSplitLevel;
using OracleUnit = TSplitUnit;

bool IsUnitType(TSqlStatementType t)
{
    switch (t) {
    case sstplsql_createfunction:
    case sstplsql_createprocedure:
    case sstplsql_createpackage:
    case sstplsql_block:
    case sstOracleCreatePackageBody:
    case sstplsql_createtrigger:
    case sstplsql_createtype:
    case sstOracleCreateTypeBody:
    case sstPlsql_TableTypeDef:
    case sstPlsql_VarrayTypeDef:
    case sstOracleExecuteImmediate: return true;
    default: return false;
    }
}

// Whether a solid token with the code is among the next n solid tokens after t.
bool CodeAmongNext(TSourceTokenList* list, TSourceToken* t, int code, int n)
{
    for (int k = 1; k <= n; ++k) {
        TSourceToken* x = list->NextSolidToken(t, k, false);
        if (!x) return false;
        if (x->TokenCode == code) return true;
    }
    return false;
}

OracleUnit StartUnit(TCustomSqlStatement* stmt, TSourceToken* first, TSourceTokenList* list)
{
    OracleUnit u;
    Level l;
    switch (stmt->SqlStatementType) {
    case sstplsql_createfunction: u.kind = UnitKind::Function; break;
    case sstplsql_createprocedure: u.kind = UnitKind::Procedure; break;
    case sstplsql_createpackage:
        u.kind = CodeAmongNext(list, first, RW_BODY, 5) ? UnitKind::PackageBody : UnitKind::PackageSpec;
        l.counter = 1;
        break;
    case sstplsql_block:
        if (first->TokenCode == RW_BEGIN) {
            u.kind = UnitKind::Block;
            l.section = Section::Body;
            l.counter = 1;
        } else {
            u.kind = UnitKind::DeclaredBlock;
            l.section = Section::Declarations;
        }
        break;
    default:
        u.kind = UnitKind::Plain;
        l.section = Section::Closed;
        break;
    }
    u.plainUnit = u.kind == UnitKind::Plain;
    u.levels.push_back(l);
    return u;
}

// True when the first token from `i` on in direction `dir` that is not a blank is a line break
// (or, looking back, when there is none: the start of the text).
bool BreakAt(TSourceTokenList* list, int i, int dir)
{
    for (; i >= 0 && i < list->Count(); i += dir) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttWhiteSpace) continue;
        return t->TokenType == ttReturn;
    }
    return dir < 0;  // the start of the text counts as a line start
}

// A token alone on its line: a line break before and after it, blanks aside.
bool AloneOnLine(TSourceTokenList* list, int pos) { return BreakAt(list, pos - 1, -1) && BreakAt(list, pos + 1, 1); }

// Whether the next solid token after a position is a SQL*Plus command line, asked at positions
// that only grow: one look ahead per command line instead of one per token. The tokens after
// the position asked are not yet split, so what was seen of them still holds. What was found is
// kept in the split state between windows; a "none" found over fewer tokens than the list now
// holds is looked for again, from the last line break it passed: a token becomes a command line
// after it was read only as a "/" whose line ends later, so the tokens before a line break the
// tokenizer had read hold no command line for good, and a window's look does not read again
// the look-ahead the window before it read.
class TCommandLineAhead {
public:
    // The split does not change which tokens the list holds, so its items are read in place.
    TCommandLineAhead(TSourceTokenList* list, TOracleSplitState& state)
        : fTokens(list->begin()), fCount(list->Count()), fCommand(state.command), fLastSolid(state.lastSolid),
          fSettled(state.settled)
    {
        if (fCommand >= state.seen) fCommand = -1;
        state.seen = fCount;
    }

    bool NextSolidIsCommand(int pos)
    {
        if (fCommand <= pos) {
            const int from = std::max(pos + 1, fSettled);
            fCommand = from;
            while (fCommand < fCount && fTokens[fCommand]->TokenCode != TC_SQLPLUSCMD) ++fCommand;
            if (fCommand == fCount) NoteSettled(from);
            fLastSolid = pos;
            for (int k = fCommand - 1; k > pos; --k)
                if (IsSolidTokenType(fTokens[k]->TokenType)) {
                    fLastSolid = k;
                    break;
                }
        }
        return fCommand < fCount && fLastSolid <= pos;
    }

private:
    // No command line from `from` to the list's end: what lies before the last line break there
    // stays so. The break is looked for among the last few tokens only: a text without line
    // breaks (a script written on one line) is then looked over as before, not twice.
    void NoteSettled(int from)
    {
        constexpr int kBreakSought = 64;
        const int stop = std::max({from, fSettled + 1, fCount - kBreakSought});
        for (int k = fCount - 1; k >= stop; --k)
            if (fTokens[k]->TokenCode == TC_LINEBREAK) {
                fSettled = k;
                return;
            }
    }

    TSourceTokenList::const_iterator fTokens;
    int fCount;
    int& fCommand;   // the next command line after the positions asked (fCount: none)
    int& fLastSolid;  // the last solid token before it
    int& fSettled;    // no token before it is or becomes a command line
};

// One call of the split: the run's state it reads and moves on, and one step per state of the
// split (the statement being collected, a SQL*Plus command line, a plain statement, a PL/SQL
// unit and the sections of its levels).
class TOracleSplitPass {
public:
    TOracleSplitPass(TLzDialectRun& run, TOracleSplitState& state, int to)
        : fRun(run),
          fList(run.SourceTokenList()),
          fCurrent(run.gCurrentSqlStatement),
          fSt(run.gSt),
          fVendor(run.DbVendor()),
          fUnit(state.unit),
          fCount(std::min(to, fList->Count())),
          fCommandAhead(fList, state),
          fSolidBefore(state.solidBefore),
          fTokens(fList->begin())
    {
    }

    int Count() const { return fCount; }

    void Split(int from)
    {
        for (int i = from; i < fCount; ++i) {
            fList->SetCurpos(i);
            TSourceToken* t = fTokens[i];
            switch (fSt) {
            case stNormal: Normal(i, t); break;
            case stSqlplus:
                fCurrent->AddTokenRun(fList, i);
                if (!t->insqlpluscmd) {
                    Adopt(fCurrent);
                    fSt = stNormal;
                }
                break;
            case stSql: t = Sql(i); break;
            case stStoredProcedure:
                if (fUnit.kind == UnitKind::QueryDeclarations)
                    t = QueryDeclarationToken(i, t);
                else
                    UnitToken(i, t);
                break;
            case stError:
                // Tokens of an invalid statement are collected without becoming its tokens.
                fCurrent->SourceTokenList()->Add(t);
                if (t->TokenType == ttSemicolon) {
                    Adopt(fCurrent);
                    fSt = stNormal;
                }
                break;
            default: break;
            }
            if (IsSolidTokenType(t->TokenType)) fSolidBefore = t;
        }
    }

private:
    // Registering the statement being collected twice in a row is harmless (AddStatement).
    void Adopt(TCustomSqlStatement* s) { fRun.AddStatement(s); }

    // Between statements: blanks and comments join the last one, anything else starts one.
    void Normal(int i, TSourceToken* t)
    {
        const int code = t->TokenCode;
        const bool ignorable = code == TC_CMT_SLASHSTAR || code == TC_CMT_DOUBLEHYPHEN || code == TC_WHITESPACE ||
                               code == TC_LINEBREAK;
        if (t->TokenType == ttSemicolon) {
            const TSourceToken* before = fSolidBefore;
            if (before && before->TokenType == ttSemicolon) {
                t->TokenType = ttDoublehyphenComment;
                t->TokenCode = TC_CMT_DOUBLEHYPHEN;
            }
        }
        if (ignorable || t->TokenType == ttSemicolon || t->TokenType == ttDoublehyphenComment) {
            if (fCurrent) fCurrent->AddTokenRun(fList, i);
            return;
        }
        if (code == TC_SQLPLUSCMD) {
            fCurrent = NewStatement(TLzStmtClass::SqlplusCmd, fVendor);
            fCurrent->AddTokenRun(fList, i);
            fSt = stSqlplus;
            return;
        }
        TCustomSqlStatement* s = fRun.Commands().isSql(t, fVendor, fSt, fCurrent);
        if (!s) {
            fRun.RecordTokenizerError(t);
            return;
        }
        fCurrent = s;
        s->AddTokenRun(fList, i);
        if (IsUnitType(s->SqlStatementType)) {
            fUnit = StartUnit(s, t, fList);
            fSt = stStoredProcedure;
        } else {
            fSt = stSql;
        }
    }

    // The statement goes on to its semicolon; one without ends before a "/" line or a SQL*Plus
    // command. Nothing else changes on the way, so the stretch to that token (or to the last one
    // read) is found first and joins the statement as one run. Answers the last token taken, at
    // whose position i is left.
    TSourceToken* Sql(int& i)
    {
        int last = i;
        bool ends = false;
        TSourceToken* t = fTokens[i];
        for (;; t = fTokens[++last]) {
            ends = t->TokenType == ttSemicolon || fCommandAhead.NextSolidIsCommand(last);
            if (ends) break;
            if (DeclaresSubprogram(t)) return StartQueryDeclarations(i, last);
            if (last + 1 == fCount) break;
            if (IsSolidTokenType(t->TokenType)) fSolidBefore = t;
        }
        fCurrent->AddTokenRuns(fList, i, last + 1);
        i = last;
        fList->SetCurpos(i);
        if (ends) {
            if (t->TokenType == ttSemicolon) fCurrent->SemiColonEnded = t;
            Adopt(fCurrent);
            fSt = stNormal;
        }
        return t;
    }

    // FUNCTION or PROCEDURE right after WITH: the query declares PL/SQL subprograms, whose ";"
    // do not end the statement.
    bool DeclaresSubprogram(const TSourceToken* t) const
    {
        return (t->TokenCode == RW_FUNCTION || t->TokenCode == RW_PROCEDURE) && fSolidBefore &&
               fSolidBefore->TokenCode == RW_WITH;
    }

    // The statement's tokens before the first declaration join it; the declarations are
    // followed from `last` on. A query whose declarations the grammars do not read is written
    // as typed, and the script goes on after it.
    TSourceToken* StartQueryDeclarations(int& i, int last)
    {
        if (last > i) fCurrent->AddTokenRuns(fList, i, last);
        i = last;
        fList->SetCurpos(i);
        fCurrent->KeptAsTypedWhenUnread = true;
        fUnit = OracleUnit{};
        fUnit.kind = UnitKind::QueryDeclarations;
        fUnit.plainUnit = false;
        fSt = stStoredProcedure;
        return QueryDeclarationToken(i, fTokens[i]);
    }

    // A token of the declarations of a query's WITH clause; the first token after them goes on
    // as the statement's SQL, to its ";". A "/" line ends the statement wherever it stands.
    TSourceToken* QueryDeclarationToken(int& i, TSourceToken* t)
    {
        if (t->TokenType == ttDiv && t->TokenCode == TC_SQLPLUSCMD) {
            Adopt(fCurrent);
            fSt = stNormal;
            Normal(i, t);
            return t;
        }
        if (IsSolidTokenType(t->TokenType)) {
            const int code = t->TokenType == ttSemicolon ? ';' : t->TokenCode;
            const int prevCode = fSolidBefore ? fSolidBefore->TokenCode : -1;
            if (!fUnit.queryDeclarations.Take(code, prevCode)) {
                fSt = stSql;
                return Sql(i);
            }
        }
        fCurrent->AddTokenRun(fList, i);
        return t;
    }

    // A token of a PL/SQL unit: its nesting followed level by level to the end of the outer
    // block, and the "/" line or next unit after it.
    void UnitToken(int i, TSourceToken* t)
    {
        const int code = t->TokenCode;
        Level* lv = &fUnit.levels.back();
        const int depth = static_cast<int>(fUnit.levels.size()) - 1;
        const int prevCode = fSolidBefore ? fSolidBefore->TokenCode : -1;
        if (lv->section != Section::Closed) fCurrent->AddTokenRun(fList, i);
        switch (lv->section) {
        case Section::Header: UnitHeader(lv, depth, code, prevCode); break;
        case Section::Declarations: UnitDeclarations(lv, depth, code, prevCode); break;
        case Section::Body: UnitBody(lv, depth, code, prevCode); break;
        case Section::Closed: UnitClosed(i, t); break;
        }
        // A word the tokenizer took for a SQL*Plus command is part of the unit after all.
        if (code == TC_SQLPLUSCMD) {
            int rw = 0;
            t->TokenCode = TLzLexerOracle::IsKeyword(t->SourceCode, rw) ? rw / 1000 : TC_IDENT;
        }
    }

    void UnitHeader(Level* lv, int depth, int code, int prevCode)
    {
        if (code == RW_IS || code == RW_AS) {
            if (!(depth > 0 && fUnit.kind == UnitKind::PackageSpec)) lv->section = Section::Declarations;
        } else if (code == RW_BEGIN) {
            if (depth > 0) {
                fUnit.levels.pop_back();
                fUnit.levels.back().section = Section::Body;
            } else {
                lv->section = Section::Body;
            }
        } else if (code == RW_END) {
            if (depth == 1 && fUnit.IsPackage() && fUnit.levels[0].counter == 1) {
                fUnit.levels.pop_back();
                fUnit.levels.back().section = Section::Closed;
            }
        } else if (code == RW_USING && (prevCode == RW_AGGREGATE || prevCode == RW_PIPELINED)) {
            lv->section = Section::Closed;
        }
    }

    void UnitDeclarations(Level* lv, int depth, int code, int prevCode)
    {
        if (code == RW_PROCEDURE || code == RW_FUNCTION) {
            fUnit.levels.push_back(Level{Section::Header, 0});
        } else if (code == RW_BEGIN) {
            lv->section = Section::Body;
            if (!(depth == 0 && fUnit.IsPackage())) ++lv->counter;
        } else if (code == RW_END) {
            if (fUnit.casePending) {
                fUnit.casePending = false;
            } else if (depth == 0 && fUnit.IsPackage() && lv->counter == 1) {
                lv->section = Section::Closed;
                lv->counter = 0;
            }
        } else if (code == RW_CASE && prevCode != RW_END) {
            fUnit.casePending = true;
        }
    }

    void UnitBody(Level* lv, int depth, int code, int prevCode)
    {
        if (code == RW_BEGIN) {
            ++lv->counter;
        } else if ((code == RW_IF || code == RW_CASE || code == RW_LOOP) && prevCode != RW_END) {
            ++lv->counter;
        } else if (code == RW_END) {
            --lv->counter;
            if (lv->counter <= 0) {
                if (depth == 0) {
                    lv->section = Section::Closed;
                } else {
                    fUnit.levels.pop_back();
                    fUnit.levels.back().section = Section::Declarations;
                }
            }
        }
    }

    // After the outer block's END. A "/" starting the line after a closed unit ends it even when
    // written against the next word ("/create ..."): written as the delimiter line it then is,
    // the next formatting reads it the same way.
    void UnitClosed(int i, TSourceToken* t)
    {
        const int code = t->TokenCode;
        const bool slash = t->TokenType == ttDiv && (code == TC_SQLPLUSCMD || BreakAt(fList, i - 1, -1));
        const bool dot = t->SourceCode == u"." && AloneOnLine(fList, i);
        if (slash || dot) {
            t->TokenStatus = tsIgnoreByYacc;
            Adopt(fCurrent);
            TCustomSqlStatement* cmd = NewStatement(TLzStmtClass::SqlplusCmd, fVendor);
            if (slash) t->TokenType = ttSTMT_DELIMITER;
            cmd->AddTokenRun(fList, i);
            fCurrent = cmd;
            Adopt(cmd);
            fSt = stNormal;
            return;
        }
        fCurrent->AddTokenRun(fList, i);
        if (!fUnit.plainUnit) {
            const TSourceToken* next = fList->NextSolidToken(i, 1, false);
            const int nc = next ? next->TokenCode : -1;
            if (nc == RW_PACKAGE || nc == RW_PROCEDURE || nc == RW_FUNCTION ||
                (nc == RW_CREATE && CodeAmongNext(fList, t, RW_PACKAGE, 4))) {
                Adopt(fCurrent);
                fSt = stNormal;
            }
        }
    }

    TLzDialectRun& fRun;
    TSourceTokenList* fList;
    TCustomSqlStatement*& fCurrent;
    TLzFindSqlstateType& fSt;
    const TDbVendor fVendor;
    OracleUnit& fUnit;
    const int fCount;
    TCommandLineAhead fCommandAhead;
    // The last solid token before the current one, as the split left it (the split changes only
    // the token it is at): the solid token before each token without a walk back.
    TSourceToken*& fSolidBefore;
    // The split adds no token to the list and takes none from it: its items are read in place.
    const TSourceTokenList::const_iterator fTokens;
};

}  // namespace

void OracleSplitSome(TLzDialectRun& run, TOracleSplitState& state, int to, bool lastTokens)
{
    TOracleSplitPass pass(run, state, to);
    pass.Split(state.next);
    state.next = std::max(state.next, pass.Count());
    if (lastTokens && run.gCurrentSqlStatement && run.gSt != stNormal) run.AddStatement(run.gCurrentSqlStatement);
}

int OracleSplit(TLzDialectRun& run)
{
    run.gCurrentSqlStatement = nullptr;
    run.gSt = stNormal;
    TOracleSplitState state;
    OracleSplitSome(run, state, run.SourceTokenList()->Count(), true);
    return run.RunErrors().ErrorCount();
}
