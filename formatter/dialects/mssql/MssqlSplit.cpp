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

// BEGIN followed by one of these words starts a transaction or a conversation, not a block.
bool BeginsNoBlock(const TSourceToken* next)
{
    static const char16_t* const kWords[] = {u"tran", u"transaction", u"distributed", u"dialog", u"conversation"};
    for (const char16_t* w : kWords)
        if (next && LzCompareTextInvariant(next->SourceCode, w) == 0)
            return true;
    return false;
}

// Cuts a T-SQL text into statements: one pass over the tokens, each handed to the step of the
// state the splitter is in (between statements, in a statement, in a routine, in a block, in
// TRY or CATCH, after an error).
class TMssqlSplitter {
public:
    TMssqlSplitter(const TMssqlDialect& dialect, TLzDialectRun& run)
        : fDialect(dialect), fRun(run), fList(run.SourceTokenList()), fStatements(run.SqlStatements()),
          fCurrent(run.gCurrentSqlStatement), fState(run.gSt)
    {
    }

    int Run()
    {
        fCurrent = nullptr;
        fState = stNormal;
        const int n = fList->Count();
        for (int i = 0; i < n; ++i)
            Step(i);
        if (fCurrent && fState != stNormal)
            fRun.AddStatement(fCurrent);
        return fRun.RunErrors().ErrorCount();
    }

private:
    void Step(int i);
    // The statement the classifier starts at the token, or nil.
    TCustomSqlStatement* StartAt(int i, TSourceToken* t);
    // A token after GO on its line: no batch of its own but a fault of the text.
    bool FollowsGoOnItsLine(int i, TSourceToken* t);

    // The start found at the token, now taken by the caller.
    TCustomSqlStatement* TakeStart()
    {
        TCustomSqlStatement* s = fStart;
        fStart = nullptr;
        return s;
    }
    // A start the state does not take is dropped.
    void Drop()
    {
        delete fStart;
        fStart = nullptr;
    }
    bool LastIsGo() const
    {
        const int n = fStatements->Count();
        return n == 0 || fStatements->GetStatement(n - 1)->SqlStatementType == sstMssqlGo;
    }
    TSourceToken* NextSolid(int i) const { return fList->NextSolidToken(i, 1, false); }
    // A new statement becomes the current one and takes the token; the state follows its kind.
    void Begin(TCustomSqlStatement* s, TSourceToken* t);
    // GO ends what is open and is a statement of its own.
    void Go(TSourceToken* t)
    {
        fRun.AddStatement(fCurrent);
        Begin(TakeStart(), t);
    }
    // A block (BEGIN ... END) becomes the current statement at its BEGIN.
    void OpenBlock(TSourceToken* t);

    void BetweenStatements(int i, TSourceToken* t, bool trivia);
    void SemicolonOrTriviaBetween(int i, TSourceToken* t);
    void OpenStatement(int i, TSourceToken* t);
    void InStatement(int i, TSourceToken* t);
    void EndAtSemicolon(int i, TSourceToken* t);
    bool StartTakenByIfOrWhile(TSourceToken* t);
    bool StartTakenByStatement(TSourceToken* t);
    void NoteStatementWord(TSourceToken* t);
    void InRoutineHeader(TSourceToken* t);
    void InRoutineBody(TSourceToken* t);
    void InBlock(int i, TSourceToken* t);
    void AtBlockEnd(const TSourceToken* next);
    void InTryCatch(int i, TSourceToken* t);
    void InError(TSourceToken* t);

    const TMssqlDialect& fDialect;
    TLzDialectRun& fRun;
    TSourceTokenList* fList;
    TLzStatementList* fStatements;
    TCustomSqlStatement*& fCurrent;
    TLzFindSqlstateType& fState;
    int fBlockDepth = 0;
    int fTryDepth = 0;
    int fCaseDepth = 0;
    TSourceToken* fLeadingSemicolon = nullptr;  // a ";" that opens the statement after it
    TCustomSqlStatement* fStart = nullptr;       // the statement starting at the token
    bool fIsGo = false;                          // that statement is GO
};

void TMssqlSplitter::Begin(TCustomSqlStatement* s, TSourceToken* t)
{
    fCurrent = s;
    s->AddTokenToList(t);
    if (s->SqlStatementType == sstMssqlGo) {
        fRun.AddStatement(s);
        fState = stNormal;
    } else if (IsRoutine(s->SqlStatementType)) {
        fState = stStoredProcedure;
    } else if (IsTryOrCatch(s->SqlStatementType)) {
        fState = stTryCatch;
        fTryDepth = 0;
    } else {
        fState = stSql;
    }
}

void TMssqlSplitter::OpenBlock(TSourceToken* t)
{
    fCurrent = fDialect.NewStatement(TLzStmtClass::MssqlBlock, sstMssqlBlock);
    fCurrent->AddTokenToList(t);
    fState = stBlock;
    fBlockDepth = 0;
}

TCustomSqlStatement* TMssqlSplitter::StartAt(int i, TSourceToken* t)
{
    TCustomSqlStatement* start = fRun.Commands().isSql(t, fDialect.Vendor(), fState, fCurrent);
    // FETCH FIRST | NEXT right after OFFSET n ROW | ROWS is the query's own clause, no cursor's.
    if (start && start->SqlStatementType == sstMssqlFetch && fCurrent) {
        const TSourceToken* before = fList->SolidTokenBefore(i);
        const TSourceToken* after = NextSolid(i);
        if (before && (before->TokenCode == RW_ROW || before->TokenCode == RW_ROWS) && after &&
            (after->TokenCode == RW_FIRST || after->TokenCode == RW_NEXT)) {
            delete start;
            return nullptr;
        }
    }
    return start;
}

bool TMssqlSplitter::FollowsGoOnItsLine(int i, TSourceToken* t)
{
    if (t->TokenType == ttSemicolon || fState != stNormal || !fCurrent || fCurrent->SqlStatementType != sstMssqlGo)
        return false;
    const TSourceToken* before = fList->SolidTokenBefore(i);
    return before && before->TokenCode == RW_GO && before->XPosition == t->XPosition;
}

void TMssqlSplitter::Step(int i)
{
    fList->SetCurpos(i);
    TSourceToken* t = fList->GetItem(i);
    if (t->TokenStatus == tsIgnoredByGetRawStatement && fCurrent) {
        fCurrent->SourceTokenList()->Add(t);
        return;
    }
    const int code = t->TokenCode;
    if (fState == stStoredProcedureBody && code != RW_GO && code != RW_CREATE && code != RW_ALTER) {
        fCurrent->SourceTokenList()->Add(t);
        return;
    }
    if (fState != stNormal && fState != stSql)
        KeepPassedOverSemicolon(t);
    const bool trivia = !IsSolidTokenType(t->TokenType);
    fStart = trivia ? nullptr : StartAt(i, t);
    fIsGo = fStart && fStart->SqlStatementType == sstMssqlGo;

    // GO stands alone on its line: a repeat count or anything else after it is no batch of
    // its own but a fault of the text, which then comes back unchanged.
    if (!trivia && FollowsGoOnItsLine(i, t)) {
        Drop();
        fCurrent->AddTokenToList(t);
        fRun.RecordTokenizerError(t);
        return;
    }
    switch (fState) {
    case stNormal: BetweenStatements(i, t, trivia); break;
    case stSql: InStatement(i, t); break;
    case stStoredProcedure: InRoutineHeader(t); break;
    case stStoredProcedureBody: InRoutineBody(t); break;
    case stBlock: InBlock(i, t); break;
    case stTryCatch: InTryCatch(i, t); break;
    case stError: InError(t); break;
    default: Drop(); break;
    }
    // A start no step took (one found at a ";" between statements) goes.
    Drop();
}

// ---- Between statements

void TMssqlSplitter::BetweenStatements(int i, TSourceToken* t, bool trivia)
{
    if (trivia || t->TokenType == ttSemicolon)
        SemicolonOrTriviaBetween(i, t);
    else
        OpenStatement(i, t);
}

void TMssqlSplitter::SemicolonOrTriviaBetween(int i, TSourceToken* t)
{
    if (t->TokenType == ttSemicolon && !fLeadingSemicolon) {
        const TSourceToken* before = fList->SolidTokenBefore(i);
        if (TrailsTheStatement(t, before, fCurrent)) {
            // Typed against the one before, it stays against it; a blank between them stays too.
            if (t->posinlist != before->posinlist + 1)
                KeepPassedOverSemicolon(t);
            fCurrent->AddTokenToList(t);
            // The break after the statement goes after the last of its ";".
            if (fCurrent->SemiColonEnded == before)
                fCurrent->SemiColonEnded = t;
            return;
        }
        if (OpensTheNextStatement(t, before, NextSolid(i))) {
            fLeadingSemicolon = t;
            return;
        }
        if (!before || before->TokenType == ttSemicolon) {
            t->TokenType = ttDoublehyphenComment;
            t->TokenCode = TC_CMT_DOUBLEHYPHEN;
        }
    }
    if (fCurrent && !fLeadingSemicolon)
        fCurrent->AddTokenToList(t);
}

void TMssqlSplitter::OpenStatement(int i, TSourceToken* t)
{
    if (fStart) {
        if (fLeadingSemicolon)
            TakeOpeningSemicolon(*fList, fLeadingSemicolon, i, *fStart);
        Begin(TakeStart(), t);
    } else if (t->TokenCode == RW_BEGIN || LastIsGo()) {
        // A block; or a batch that starts with a name, which calls that procedure without EXEC.
        const bool block = t->TokenCode == RW_BEGIN;
        fCurrent = block ? fDialect.NewStatement(TLzStmtClass::MssqlBlock, sstMssqlBlock)
                         : fDialect.NewStatement(TLzStmtClass::MssqlExecute, sstMssqlExec);
        if (fLeadingSemicolon)
            TakeOpeningSemicolon(*fList, fLeadingSemicolon, i, *fCurrent);
        fCurrent->AddTokenToList(t);
        fState = block ? stBlock : stSql;
        fBlockDepth = 0;
    } else {
        // Nothing to open: the ";" stays behind the statement before it, as a remark.
        if (fLeadingSemicolon) {
            fLeadingSemicolon->TokenType = ttDoublehyphenComment;
            fLeadingSemicolon->TokenCode = TC_CMT_DOUBLEHYPHEN;
            for (int k = fLeadingSemicolon->posinlist; k < i && fCurrent; ++k)
                fCurrent->AddTokenToList(fList->GetItem(k));
        }
        fRun.RecordTokenizerError(t);
    }
    fLeadingSemicolon = nullptr;
}

// ---- In a statement

void TMssqlSplitter::InStatement(int i, TSourceToken* t)
{
    if (t->TokenType == ttSemicolon) {
        EndAtSemicolon(i, t);
        return;
    }
    if (fIsGo) {
        Go(t);
        return;
    }
    if (fStart && (StartTakenByIfOrWhile(t) || StartTakenByStatement(t)))
        return;
    if (fStart) {
        fRun.AddStatement(fCurrent);
        fCaseDepth = 0;
        Begin(TakeStart(), t);
        return;
    }
    if (t->TokenCode == RW_BEGIN && !IsIfOrWhile(fCurrent)) {
        // A statement followed by BEGIN (no ";" between): the statement ends before the block.
        // Only IF and WHILE hold a block that follows them.
        fRun.AddStatement(fCurrent);
        OpenBlock(t);
        return;
    }
    fCurrent->AddTokenToList(t);
    NoteStatementWord(t);
}

void TMssqlSplitter::EndAtSemicolon(int i, TSourceToken* t)
{
    fCurrent->AddTokenToList(t);
    const TSourceToken* next = NextSolid(i);
    if (IsIfOrWhile(fCurrent) && next && next->TokenCode == RW_ELSE)
        return;
    fCurrent->SemiColonEnded = t;
    fRun.AddStatement(fCurrent);
    fState = stNormal;
    fCaseDepth = 0;
}

// IF and WHILE take the statement of their body (DummyTag 1: the body is still to come) and a
// TRY or CATCH block as their body.
bool TMssqlSplitter::StartTakenByIfOrWhile(TSourceToken* t)
{
    if (!IsIfOrWhile(fCurrent))
        return false;
    if (IsTryOrCatch(fStart->SqlStatementType)) {
        fCurrent->AddTokenToList(t);
        Drop();
        fState = stBlock;
        fBlockDepth = 1;
        return true;
    }
    if (fCurrent->DummyTag != 1)
        return false;
    fCurrent->AddTokenToList(t);
    fCurrent->DummyTag = IsIfOrWhile(fStart) ? 1 : 0;
    Drop();
    return true;
}

// ALTER QUEUE ... EXECUTE AS and the statements of CREATE SCHEMA belong to their statement.
bool TMssqlSplitter::StartTakenByStatement(TSourceToken* t)
{
    const TSqlStatementType cur = fCurrent->SqlStatementType;
    if (!((cur == sstMssqlAlterQueue && fStart->SqlStatementType == sstMssqlExec) || cur == sstMssqlCreateSchema))
        return false;
    fCurrent->AddTokenToList(t);
    Drop();
    return true;
}

// The words inside a statement that change how it ends: BEGIN of an IF or WHILE body, CASE ...
// END, and the ELSE of IF (whose branch is then still to come).
void TMssqlSplitter::NoteStatementWord(TSourceToken* t)
{
    switch (t->TokenCode) {
    case RW_BEGIN:
        if (IsIfOrWhile(fCurrent)) {
            fState = stBlock;
            fBlockDepth = 0;
        }
        break;
    case RW_CASE: ++fCaseDepth; break;
    case RW_END:
        if (fCaseDepth > 0)
            --fCaseDepth;
        break;
    case RW_ELSE:
        if (IsIfOrWhile(fCurrent) && fCaseDepth == 0)
            fCurrent->DummyTag = 1;
        break;
    default: break;
    }
}

// ---- Routines

void TMssqlSplitter::InRoutineHeader(TSourceToken* t)
{
    if (fIsGo) {
        Go(t);
        return;
    }
    fCurrent->AddTokenToList(t);
    if (fStart) {
        Drop();
        fState = stStoredProcedureBody;
    } else if (t->TokenCode == RW_BEGIN) {
        fState = stBlock;
        fBlockDepth = 0;
    }
}

void TMssqlSplitter::InRoutineBody(TSourceToken* t)
{
    if (fIsGo || (fStart && IsRoutine(fStart->SqlStatementType))) {
        Go(t);
        return;
    }
    Drop();
    fCurrent->AddTokenToList(t);
}

// ---- Blocks

void TMssqlSplitter::InBlock(int i, TSourceToken* t)
{
    if (fIsGo) {
        Go(t);
        return;
    }
    Drop();
    fCurrent->AddTokenToList(t);
    const TSourceToken* next = NextSolid(i);
    switch (t->TokenCode) {
    case RW_BEGIN:
        if (!BeginsNoBlock(next))
            ++fBlockDepth;
        break;
    case RW_CASE: ++fBlockDepth; break;
    case RW_END: AtBlockEnd(next); break;
    default: break;
    }
}

// END of a block (not END CONVERSATION): an inner one closes; the outer one ends the statement
// unless ELSE follows the body of an IF.
void TMssqlSplitter::AtBlockEnd(const TSourceToken* next)
{
    if (next && next->TokenCode == RW_CONVERSATION)
        return;
    if (fBlockDepth > 0) {
        --fBlockDepth;
        return;
    }
    const TSourceToken* after = next && next->TokenType == ttSemicolon ? NextSolid(next->posinlist) : next;
    if (IsIfOrWhile(fCurrent) && after && after->TokenCode == RW_ELSE) {
        fState = stSql;
        return;
    }
    fRun.AddStatement(fCurrent);
    fState = stNormal;
}

void TMssqlSplitter::InTryCatch(int i, TSourceToken* t)
{
    if (fIsGo) {
        Go(t);
        return;
    }
    if (fStart && IsTryOrCatch(fStart->SqlStatementType))
        ++fTryDepth;
    Drop();
    fCurrent->AddTokenToList(t);
    const TSourceToken* before = fList->SolidTokenBefore(i);
    if ((t->TokenCode == RW_TRY || t->TokenCode == RW_CATCH) && before && before->TokenCode == RW_END) {
        if (fTryDepth > 0) {
            --fTryDepth;
        } else {
            fRun.AddStatement(fCurrent);
            fState = stNormal;
        }
    }
}

void TMssqlSplitter::InError(TSourceToken* t)
{
    if (fStart) {
        fRun.AddStatement(fCurrent);
        fCurrent = TakeStart();
        fCurrent->SourceTokenList()->Add(t);
        fState = stSql;
        return;
    }
    fCurrent->SourceTokenList()->Add(t);
    if (t->TokenType == ttSemicolon) {
        fRun.AddStatement(fCurrent);
        fState = stNormal;
    }
}

}  // namespace

int TMssqlDialect::Split(TLzDialectRun& run) const { return TMssqlSplitter(*this, run).Run(); }
