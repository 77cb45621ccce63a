/*
 * Handles statements that need no clause model by working straight on their token lists. The parse
 * and syntax-check methods here mostly mark the statement as parsed and report a result, while the
 * text methods walk the tokens and decide which are kept, dropped or replaced. Two conventions
 * recur: a token with TokenCode 0 is an end token, and comment tokens are left out of most texts
 * built here. Transaction statements share one comment-skipping helper, and the lock,
 * set-transaction and call classes inherit from the savepoint class and change what differs.
 */
#include "statements/SimpleStatements.h"

#include "tree/Printer.h"

#include "core/LzText.h"
#include "core/SourceToken.h"

namespace {

bool IsComment(const TSourceToken* t) { return IsCommentTokenType(t->TokenType); }

// Token texts up to the first end token, comments left out.
std::u16string TextWithoutComments(const TSourceTokenList* list)
{
    // A null list gives an empty text. The walk stops at the first end token, so anything behind
    // it is lost, unlike the loops below that step over end tokens and go on.
    std::u16string s;
    if (!list) return s;
    for (const TSourceToken* t : *list) {
        if (t->TokenCode == 0) break;
        if (!IsComment(t)) s += t->SourceCode;
    }
    return s;
}

}  // namespace

// Makers are given for the unknown, SQL*Plus and ALTER SESSION kinds; the transaction and call
// classes get none here.
void RegisterSharedStatementClasses()
{
    RegisterStatementClass(TLzStmtClass::Unknown, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TUnknownSqlStatement(v);
    });
    RegisterStatementClass(TLzStmtClass::SqlplusCmd, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TSqlplusCmdStatement(v);
    });
    RegisterStatementClass(TLzStmtClass::AlterSession, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TAlterSessionStatement(v);
    });
}

// ---- TUnknownSqlStatement

TUnknownSqlStatement::TUnknownSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor) {}

void TUnknownSqlStatement::BuildSqlDesc() { FSqlDesc = RawTokenText(); }

// No grammar is consulted: the statement counts as parsed and 0 is returned whatever its tokens
// are.
int TUnknownSqlStatement::DoCheckSyntax()
{
    IsParsed = true;
    return 0;
}

int TUnknownSqlStatement::DoParseStatement(TCustomSqlStatement*) { return 0; }

std::u16string TUnknownSqlStatement::GetAsPrettyText()
{
    // Once a caller made the statement's printer, its text is the printer's.
    if (PrettyPrinter())
        return PrettyPrinter()->GetAsPrettyText();
    // Without a printer the text is rebuilt token by token, up to but not including the first
    // semicolon.
    std::u16string s;
    TSourceTokenList* list = SourceTokenList();
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttSemicolon) break;
        if (t->TokenCode == 0) continue;
        // The first and last tokens use their pretty text before any filter below applies, so a
        // comment in either place is not skipped here.
        if (i == 0 || i == n - 1) {
            s += t->AsPrettyText();
            continue;
        }
        if (IsComment(t)) continue;
        // Line breaks outside SQL*Plus commands collapse: one is dropped when it stands for empty
        // lines or when the text so far already ends in a break.
        if (t->TokenType == ttReturn && !t->insqlpluscmd) {
            if (t->IsEmptyLines() || TrailingLineBreakCount(s) > 0) continue;
            s += t->SourceCode;
            continue;
        }
        if (t->TokenType == ttWhiteSpace && t->SourceCode.empty()) continue;
        // A token takes its pretty text when its neighbour is a comment, a line break or an
        // emptied blank, which the steps above may drop; otherwise its plain source is enough. In
        // "a b" the token a is followed by a non-empty blank and is copied as written.
        const TSourceToken* next = i + 1 < n ? list->GetItem(i + 1) : nullptr;
        const bool prettyNext = next && (IsComment(next) || (next->TokenType == ttReturn && !next->insqlpluscmd) ||
                                         (next->TokenType == ttWhiteSpace && next->SourceCode.empty()));
        s += prettyNext ? t->AsPrettyText() : t->SourceCode;
    }
    return s;
}

// ---- TSqlplusCmdStatement

TSqlplusCmdStatement::TSqlplusCmdStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstSqlplusCmd;
}

int TSqlplusCmdStatement::DoCheckSyntax()
{
    IsParsed = true;
    return 0;
}

int TSqlplusCmdStatement::DoParseStatement(TCustomSqlStatement*)
{
    // A leading "/" arrives typed as a division sign; here it ends a unit, so it is retyped as a
    // statement delimiter.
    TSourceToken* first = FirstToken();
    if (first && first->TokenType == ttDiv) first->TokenType = ttSTMT_DELIMITER;
    return 0;
}

void TSqlplusCmdStatement::BuildSqlDesc()
{
    std::u16string s;
    for (const TSourceToken* t : *SourceTokenList()) {
        if (t->TokenCode == 0) continue;
        // A blank that was emptied, or a bind variable, is described by its earlier text when it
        // has one, so the description shows the command as it stood before the token was changed.
        if (((t->TokenType == ttWhiteSpace && t->SourceCode.empty()) || t->TokenType == ttBindVar) &&
            !t->PrevSourceCode().empty())
            s += t->PrevSourceCode();
        else
            s += t->SourceCode;
    }
    FSqlDesc = s;
}

std::u16string TSqlplusCmdStatement::GetPreparedSqlText() const
{
    const TSourceTokenList* list = SourceTokenList();
    const int n = list->Count();
    if (n == 0) return {};
    // A lone "/" is the whole command and must survive the trimming below. Both types are accepted
    // because DoParseStatement retypes the token, so the result is the same before and after
    // parsing.
    if (n == 1 && (list->GetItem(0)->TokenType == ttDiv || list->GetItem(0)->TokenType == ttSTMT_DELIMITER) &&
        list->GetItem(0)->SourceCode == u"/")
        return u"/";
    int last = n - 1;
    const TSourceToken* lt = list->GetItem(last);
    // Just one trailing token is trimmed. For the tokens set, blank, x and ";" n is 4, last drops
    // from 3 to 2 and the result is "set x". A lone ";" makes last -1 and gives an empty text.
    if (lt->SourceCode == u";" || lt->SourceCode == u"/" || IsComment(lt)) --last;
    std::u16string s;
    for (int i = 0; i <= last; ++i) {
        const TSourceToken* t = list->GetItem(i);
        // Dropping the continuation characters and the line breaks joins a command written over
        // several lines into one; a break that is the very last token is kept.
        if (t->TokenType == ttSqlplusConcateChar || IsComment(t)) continue;
        if (t->TokenType == ttReturn && i != n - 1) continue;
        s += t->SourceCode;
    }
    return s;
}

std::u16string TSqlplusCmdStatement::GetAsXmlText()
{
    return u"<TSqlplusCmdStatement>" + XmlCdata(AsText()) + u"</TSqlplusCmdStatement>";
}

// ---- TAlterSessionStatement

TAlterSessionStatement::TAlterSessionStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstAlterSession;
}

void TAlterSessionStatement::BuildSqlDesc() { FSqlDesc = RawTokenText(); }

int TAlterSessionStatement::DoCheckSyntax()
{
    IsParsed = true;
    return 0;
}

// ---- transaction and call statements

TCommitSqlStatement::TCommitSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstCommit;
    SetNodetype(T_CommitStmt);
}

std::u16string TCommitSqlStatement::GetAsPrettyText() { return TextWithoutComments(SourceTokenList()); }
void TCommitSqlStatement::BuildSqlDesc() { FSqlDesc = TextWithoutComments(SourceTokenList()); }

int TCommitSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base class does the parsing and its result is passed on, but the statement is marked
    // parsed whatever that result is.
    const int r = TCustomSqlStatement::DoParseStatement(pSql);
    IsParsed = true;
    return r;
}

void TCommitSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    // A null visitor, or one that has already stopped, ends the walk before any token is touched.
    if (!pVisitor || !pVisitor->ContinueVisiting) return;
    for (TSourceToken* t : *SourceTokenList()) {
        if (t->TokenCode == 0) break;
        // Tokens of non-solid types are passed over, and the first end token closes the walk.
        if (!IsSolidTokenType(t->TokenType)) continue;
        t->Iterate(pVisitor);
    }
}

TRollbackSqlStatement::TRollbackSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstRollback;
    SetNodetype(T_Rollback);
}

std::u16string TRollbackSqlStatement::GetAsPrettyText() { return TextWithoutComments(SourceTokenList()); }
void TRollbackSqlStatement::BuildSqlDesc() { FSqlDesc = TextWithoutComments(SourceTokenList()); }

int TRollbackSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // As for commit, IsParsed becomes true even when the base class returns an error code.
    const int r = TCustomSqlStatement::DoParseStatement(pSql);
    IsParsed = true;
    return r;
}

TSavepointSqlStatement::TSavepointSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstSavepoint;
    SetNodetype(T_Savepoint);
}

std::u16string TSavepointSqlStatement::GetAsPrettyText() { return TextWithoutComments(SourceTokenList()); }
void TSavepointSqlStatement::BuildSqlDesc() { FSqlDesc = TextWithoutComments(SourceTokenList()); }

TSetTranscationSqlStatement::TSetTranscationSqlStatement(TDbVendor pDbVendor) : TSavepointSqlStatement(pDbVendor)
{
    // The savepoint constructor has already run and set its own type and node type, so both must
    // be overwritten here; the same holds for the two classes below.
    SqlStatementType = sstSettransaction;
    SetNodetype(T_Settransaction);
}

TLockTableSqlStatement::TLockTableSqlStatement(TDbVendor pDbVendor) : TSavepointSqlStatement(pDbVendor)
{
    SqlStatementType = sstLockTable;
    SetNodetype(T_LockTable);
}

TOracleCallSqlStatement::TOracleCallSqlStatement(TDbVendor pDbVendor) : TSavepointSqlStatement(pDbVendor)
{
    SqlStatementType = sstOracleCall;
    SetNodetype(T_OracleCall);
}

// Replaces the inherited comment-skipping text: a call is given as its raw token text, in the
// description below too.
std::u16string TOracleCallSqlStatement::GetAsPrettyText() { return RawTokenText(); }
void TOracleCallSqlStatement::BuildSqlDesc() { FSqlDesc = RawTokenText(); }
