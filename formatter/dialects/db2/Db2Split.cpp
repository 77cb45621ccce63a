// DB2 statement splitting. A statement runs to its ";" (the scanner reads the "@" delimiter as
// one too). A routine (CREATE PROCEDURE, FUNCTION or TRIGGER) runs to its ";" until its BEGIN;
// from there on it ends at the "@" delimiter, or at a ";" once the END that closes its BEGIN
// is read. A compound statement (BEGIN ... END at a statement start) ends at the END that
// closes its BEGIN; the terminator after it joins it. IF, FOR, WHILE and REPEAT at a statement
// start run to the ";" after the END that closes them. An ECHO line is a command line.
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/db2/Db2Dialect.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/SqlCmds.h"

using namespace db2;

namespace {

bool IsRoutine(TSqlStatementType t)
{
    return t == sstDb2CreateProcedure || t == sstDb2Createfunction || t == sstDb2CreateTrigger;
}

// A control statement standing alone in a script holds statements with their own ";": it runs
// to the ";" after the END that closes it (END IF, END WHILE, ...).
bool IsControlStatement(TSqlStatementType t)
{
    return t == sstDb2IfStmt || t == sstDb2ForStmt || t == sstDb2WhileStmt || t == sstDb2RepeatStmt;
}

// The next solid token after position i, or nothing.
const TSourceToken* NextSolid(TSourceTokenList* list, int i)
{
    for (int j = i + 1; j < list->Count(); ++j)
        if (IsSolidTokenType(list->GetItem(j)->TokenType))
            return list->GetItem(j);
    return nullptr;
}

// The nesting of BEGIN ... END and the control statements inside a block. FOR, IF, LOOP,
// REPEAT and WHILE open a level only where a statement starts (so DECLARE c CURSOR FOR, FOR
// UPDATE, a REPEAT( call or a handler's FOR do not); CASE, an expression or a statement, always
// ends with END. A word right after END closes what END closed (END IF, END CASE).
class TBlockDepth {
public:
    // The token (solid) and the solid token before it. True when the token closed the outermost
    // level.
    bool Read(const TSourceToken* t, const TSourceToken* before)
    {
        const int code = t->TokenCode;
        const bool afterEnd = before && before->TokenCode == RW_END;
        if (code == RW_BEGIN) {
            ++fDepth;
        } else if (code == RW_CASE) {
            if (!afterEnd) ++fDepth;
        } else if (code == RW_FOR || code == RW_IF || code == RW_LOOP || code == RW_REPEAT || code == RW_WHILE) {
            if (!afterEnd && StartsStatement(before)) ++fDepth;
        } else if (code == RW_END) {
            if (fDepth > 1) {
                --fDepth;
            } else if (fDepth == 1) {
                fDepth = 0;
                return true;
            }
        }
        return false;
    }
    int Depth() const { return fDepth; }
    void Reset() { fDepth = 0; }

private:
    static bool StartsStatement(const TSourceToken* before)
    {
        if (!before) return true;
        if (before->TokenType == ttSemicolon || before->TokenCode == DB2_LABEL) return true;
        switch (before->TokenCode) {
        case RW_BEGIN:
        case RW_ATOMIC:
        case RW_THEN:
        case RW_ELSE:
        case RW_DO:
        case RW_LOOP:
        case RW_REPEAT: return true;
        default: return false;
        }
    }

    int fDepth = 0;
};

}  // namespace

int TDb2Dialect::Split(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    TCustomSqlStatement*& current = run.gCurrentSqlStatement;
    TLzFindSqlstateType& gSt = run.gSt;
    char16_t& delimiter = run.CurDelimiterChar;
    current = nullptr;
    gSt = stNormal;
    TSourceToken* solidBefore = nullptr;
    TBlockDepth depth;
    bool routineClosed = false;
    bool controlClosed = false;
    auto finish = [&run, &gSt, &current]() {
        run.AddStatement(current);
        gSt = stNormal;
    };
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        list->SetCurpos(i);
        TSourceToken* t = list->GetItem(i);
        const bool solid = IsSolidTokenType(t->TokenType);
        switch (gSt) {
        case stNormal: {
            if (!solid || t->TokenType == ttSemicolon) {
                if (current) {
                    current->AddTokenRun(list, i);
                    if (t->TokenType == ttSemicolon && current->SqlStatementType == sstDb2ProcedureCompoundStatement &&
                        !current->_semicolon)
                        current->_semicolon = t;
                }
                break;
            }
            if (t->TokenCode == TC_SQLPLUSCMD) {
                current = NewStatement(TLzStmtClass::SqlplusCmd, sstUnknown);
                current->AddTokenRun(list, i);
                gSt = stSqlplus;
                break;
            }
            TCustomSqlStatement* s = run.Commands().isSql(t, Vendor(), gSt, current);
            const TSourceToken* next = NextSolid(list, i);
            const bool labelledBlock = t->TokenCode == DB2_LABEL && next && next->TokenCode == RW_BEGIN;
            if (!s && (t->TokenCode == RW_BEGIN || labelledBlock)) {
                s = NewStatement(TLzStmtClass::Unknown, sstDb2ProcedureCompoundStatement);
                s->AddTokenRun(list, i);
                current = s;
                depth.Reset();
                depth.Read(t, nullptr);
                gSt = stBlock;
                controlClosed = false;
                break;
            }
            if (!s) {
                run.RecordTokenizerError(t);
                break;
            }
            current = s;
            s->AddTokenRun(list, i);
            if (t->TokenCode == DB2_SCRIPT_OPTIONS) {
                // The comment is the whole statement: what follows starts anew.
                run.AddStatement(s);
                break;
            }
            if (IsRoutine(s->SqlStatementType)) {
                gSt = stStoredProcedure;
                delimiter = u';';
                depth.Reset();
                routineClosed = false;
            } else if (IsControlStatement(s->SqlStatementType)) {
                depth.Reset();
                depth.Read(t, nullptr);
                gSt = stBlock;
                controlClosed = false;
            } else {
                gSt = stSql;
            }
            break;
        }
        case stSqlplus:
            current->AddTokenRun(list, i);
            if (!t->insqlpluscmd) finish();
            break;
        case stSql:
            current->AddTokenRun(list, i);
            if (t->TokenType == ttSemicolon) {
                current->SemiColonEnded = t;
                finish();
            }
            break;
        case stStoredProcedure:
            current->AddTokenRun(list, i);
            if (!solid) break;
            if (t->TokenCode == RW_BEGIN && delimiter == u';') delimiter = DelimiterChar();
            if (t->TokenType == ttSemicolon) {
                // The body's own statements end in ";" too: only the delimiter, or a ";" after
                // the END that closes the body, ends the routine.
                if (delimiter == u';' || routineClosed || t->SourceCode == std::u16string_view(&delimiter, 1)) {
                    current->_semicolon = t;
                    finish();
                }
                break;
            }
            if (delimiter != u';' && depth.Read(t, solidBefore)) routineClosed = true;
            break;
        case stBlock:
            current->AddTokenRun(list, i);
            if (controlClosed) {
                if (t->TokenType == ttSemicolon) {
                    if (current->SqlStatementType == sstDb2ProcedureCompoundStatement)
                        current->_semicolon = t;
                    else
                        current->SemiColonEnded = t;
                    finish();
                }
            } else if (solid && t->TokenType != ttSemicolon && depth.Read(t, solidBefore)) {
                // A block ends at its END unless an end label follows; the others at their ";".
                const TSourceToken* next = NextSolid(list, i);
                if (current->SqlStatementType == sstDb2ProcedureCompoundStatement &&
                    !(next && next->TokenType == ttIdentifier))
                    finish();
                else
                    controlClosed = true;
            }
            break;
        case stError:
            current->AddTokenRun(list, i);
            if (t->TokenType == ttSemicolon) finish();
            break;
        default: break;
        }
        if (solid) solidBefore = t;
    }
    if (current && gSt != stNormal) run.AddStatement(current);
    return run.RunErrors().ErrorCount();
}
