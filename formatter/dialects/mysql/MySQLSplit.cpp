// MySQL statement splitting: a statement runs to its ";". A stored routine (CREATE PROCEDURE,
// FUNCTION, TRIGGER or EVENT) runs to its ";" until its BEGIN; from there on it ends at the facade's
// delimiter ("$") written alone or against the word before it ("END$"), or at the ";" after the
// END (and its label) that closes its outermost block. A client's DELIMITER line (DELIMITER $$) is a statement of its own, kept as typed; until
// the next one sets ";" again, a routine ends only at that delimiter and any other statement at
// it or at its ";". A delimiter the scanner reads as several tokens (mysqldump's ";;") is one
// when they stand against each other.
#include <string>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/LzLexerMySQL.h"
#include "dialects/mysql/MySQLDialect.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/SqlCmds.h"

using namespace mysql;

namespace {

// An event's DO body may be a BEGIN ... END block too: it is split as a routine's is.
bool IsRoutine(TSqlStatementType t, TSourceToken* first)
{
    return t == sstMySQLCreateProcedure || t == sstMySQLCreateFunction || t == sstMySQLCreateTrigger ||
           (t == sstUnknown && IsMySQLCreateEvent(first));
}

// Whether a word or operator ends in the delimiter ("$", "$$", or "END$"). A literal is text: a
// string or quoted name ending in the characters ends nothing.
bool EndsInDelimiter(const TSourceToken* t, std::u16string_view delimiter)
{
    const std::u16string_view s = t->SourceCode;
    if (s.empty() || delimiter.empty() || t->TokenType == ttSQString || t->TokenType == ttDQString ||
        t->TokenType == ttDBString || s.front() == u'`')
        return false;
    return s.size() >= delimiter.size() && s.substr(s.size() - delimiter.size()) == delimiter;
}

// How many tokens from i spell the client's delimiter standing against each other (";" ";" for
// ";;"), or 0. A one-token delimiter is left to EndsInDelimiter.
int DelimiterRun(TSourceTokenList* list, int i, std::u16string_view delimiter)
{
    if (delimiter.size() < 2)
        return 0;
    std::u16string text;
    int k = i;
    for (; k < list->Count() && text.size() < delimiter.size(); ++k) {
        const TSourceToken* t = list->GetItem(k);
        if (!IsSolidTokenType(t->TokenType) || t->TokenType == ttSQString || t->TokenType == ttDQString ||
            t->TokenType == ttDBString || t->SourceCode.empty() || t->SourceCode.front() == u'`')
            return 0;
        text += t->SourceCode;
        if (delimiter.substr(0, text.size()) != text)
            return 0;
    }
    return text == delimiter && k - i > 1 ? k - i : 0;
}

// A client's DELIMITER command: the word first on its line.
bool IsDelimiterCommand(TSourceTokenList* list, int i)
{
    const TSourceToken* t = list->GetItem(i);
    if (t->TokenType != ttIdentifier || LzCompareTextInvariant(t->SourceCode, u"delimiter") != 0)
        return false;
    while (i > 0 && list->GetItem(i - 1)->TokenType == ttWhiteSpace)
        --i;
    return i == 0 || list->GetItem(i - 1)->TokenType == ttReturn;
}

// The delimiter token ends the statement it closes: alone it is passed over by the grammar,
// against a word the word keeps its keyword's code.
void EndAtDelimiter(TSourceToken* t, std::u16string_view delimiter)
{
    const std::u16string_view s = t->SourceCode;
    if (s.size() <= delimiter.size()) {
        t->TokenStatus = tsIgnoreByYacc;
        t->TokenType = ttDoublehyphenComment;
        return;
    }
    int rw = 0;
    if (TLzLexerMySQL::IsKeyword(s.substr(0, s.size() - delimiter.size()), rw))
        t->TokenCode = rw / 1000;
}

// The blocks and CASEs a routine has open. Blocks nest (a handler's or a branch's BEGIN ... END),
// and a CASE expression ends at a bare END too: only the END that closes the routine's own block
// ends it at the ";" after it (and after its label).
class TRoutineBlocks {
public:
    bool EndsAfter(const TSourceToken* solidBefore) const
    {
        return fClosingEnd && solidBefore &&
               (solidBefore == fClosingEnd || fClosingEnd->NextSolidToken(1, true) == solidBefore);
    }
    void Note(TSourceToken* t, const TSourceToken* solidBefore)
    {
        const bool endCase = t->TokenCode == RW_CASE && solidBefore && solidBefore->TokenCode == RW_END;
        if (t->TokenCode == RW_BEGIN || (t->TokenCode == RW_CASE && !endCase)) {
            ++fDepth;
        } else if (t->TokenCode == RW_END) {
            TSourceToken* next = t->NextSolidToken(1, true);
            const int closes = next ? next->TokenCode : 0;
            if (closes != RW_IF && closes != RW_LOOP && closes != RW_WHILE && closes != RW_REPEAT && --fDepth <= 0)
                fClosingEnd = t;
        }
    }

private:
    int fDepth = 0;
    TSourceToken* fClosingEnd = nullptr;
};

}  // namespace

int TMySQLDialect::Split(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    TCustomSqlStatement*& gCurrentSqlStatement = run.gCurrentSqlStatement;
    TLzFindSqlstateType& gSt = run.gSt;
    char16_t& CurDelimiterChar = run.CurDelimiterChar;
    gCurrentSqlStatement = nullptr;
    gSt = stNormal;
    TSourceToken* solidBefore = nullptr;
    // The client's delimiter when a DELIMITER line set one other than ";", and the one a
    // DELIMITER line being read sets.
    std::u16string clientDelimiter;
    std::u16string nextDelimiter;
    bool inDelimiterLine = false;
    TRoutineBlocks blocks;
    const int n = list->Count();
    auto finish = [&](TSourceToken* semicolon) {
        if (semicolon)
            gCurrentSqlStatement->SemiColonEnded = semicolon;
        run.AddStatement(gCurrentSqlStatement);
        gSt = stNormal;
    };
    // The tokens of a delimiter spelt by several join the statement they end (or the one before,
    // when it ended at its ";") as passed-over text; answers the last one's position.
    auto takeDelimiterRun = [&](int i, int count) {
        // The parts keep their kind, so that the layout writes them against each other (";;",
        // not "; ;"); the grammar passes them over.
        for (int j = i; j < i + count; ++j) {
            list->GetItem(j)->TokenStatus = tsIgnoreByYacc;
            if (gCurrentSqlStatement) gCurrentSqlStatement->AddTokenRun(list, j);
        }
        return i + count - 1;
    };
    for (int i = 0; i < n; ++i) {
        list->SetCurpos(i);
        TSourceToken* t = list->GetItem(i);
        // DEFAULT before a dot is a qualifier's name.
        if (t->TokenCode == RW_DEFAULT && i + 1 < n && list->GetItem(i + 1)->TokenType == ttDot) {
            t->TokenCode = TC_IDENT;
            t->TokenType = ttIdentifier;
        }
        if (inDelimiterLine) {
            if (t->TokenType == ttReturn || t->TokenCode == 0) {
                inDelimiterLine = false;
                clientDelimiter = nextDelimiter == u";" ? std::u16string() : nextDelimiter;
                finish(nullptr);
            } else {
                gCurrentSqlStatement->AddTokenRun(list, i);
                if (IsSolidTokenType(t->TokenType)) {
                    nextDelimiter += t->SourceCode;
                    t->TokenStatus = tsIgnoreByYacc;
                }
                continue;
            }
        }
        if (gSt != stError && !clientDelimiter.empty()) {
            if (const int count = DelimiterRun(list, i, clientDelimiter)) {
                const bool ends = gSt != stNormal;
                i = takeDelimiterRun(i, count);
                if (ends) finish(nullptr);
                solidBefore = list->GetItem(i);
                continue;
            }
        }
        switch (gSt) {
        case stNormal: {
            // A ";" before any statement (a script that opens with an empty statement, as a dump
            // does after its first executable comment) is an empty statement of its own, kept as
            // typed, so no token of the script is left outside a statement.
            if (t->TokenType == ttSemicolon && !gCurrentSqlStatement) {
                gCurrentSqlStatement = NewStatement(TLzStmtClass::Unknown, sstUnknown);
                gCurrentSqlStatement->AddTokenRun(list, i);
                finish(t);
                break;
            }
            if (!IsSolidTokenType(t->TokenType) || t->TokenType == ttSemicolon) {
                if (gCurrentSqlStatement) gCurrentSqlStatement->AddTokenRun(list, i);
                break;
            }
            if (IsDelimiterCommand(list, i)) {
                gCurrentSqlStatement = NewStatement(TLzStmtClass::Unknown, sstUnknown);
                gCurrentSqlStatement->AddTokenRun(list, i);
                gSt = stSql;
                inDelimiterLine = true;
                nextDelimiter.clear();
                break;
            }
            if (!clientDelimiter.empty() && t->SourceCode == clientDelimiter) {
                // A delimiter standing after a statement that ended at its ";".
                EndAtDelimiter(t, clientDelimiter);
                if (gCurrentSqlStatement) gCurrentSqlStatement->AddTokenRun(list, i);
                break;
            }
            TCustomSqlStatement* s = run.Commands().isSql(t, Vendor(), gSt, gCurrentSqlStatement);
            if (!s) {
                run.RecordTokenizerError(t);
                break;
            }
            gCurrentSqlStatement = s;
            s->AddTokenRun(list, i);
            gSt = IsRoutine(s->SqlStatementType, t) ? stStoredProcedure : stSql;
            CurDelimiterChar = u';';
            blocks = TRoutineBlocks();
            break;
        }
        case stSql:
            gCurrentSqlStatement->AddTokenRun(list, i);
            if (t->TokenType == ttSemicolon)
                finish(t);
            else if (IsSolidTokenType(t->TokenType) && EndsInDelimiter(t, clientDelimiter)) {
                EndAtDelimiter(t, clientDelimiter);
                finish(nullptr);
            }
            break;
        case stStoredProcedure: {
            if (t->TokenCode == RW_BEGIN) CurDelimiterChar = DelimiterChar();
            const std::u16string delimiter = !clientDelimiter.empty() ? clientDelimiter : std::u16string(1, CurDelimiterChar);
            if (clientDelimiter.empty() && CurDelimiterChar == u';') {
                gCurrentSqlStatement->AddTokenRun(list, i);
                if (t->TokenType == ttSemicolon) finish(t);
            } else if (IsSolidTokenType(t->TokenType) && EndsInDelimiter(t, delimiter)) {
                EndAtDelimiter(t, delimiter);
                gCurrentSqlStatement->AddTokenRun(list, i);
                finish(nullptr);
            } else {
                gCurrentSqlStatement->AddTokenRun(list, i);
                if (clientDelimiter.empty() && t->TokenType == ttSemicolon && blocks.EndsAfter(solidBefore))
                    finish(t);
            }
            blocks.Note(t, solidBefore);
            break;
        }
        case stError:
            gCurrentSqlStatement->SourceTokenList()->Add(t);
            if (t->TokenType == ttSemicolon) {
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
            }
            break;
        default: break;
        }
        if (IsSolidTokenType(t->TokenType)) solidBefore = t;
    }
    if (gCurrentSqlStatement && gSt != stNormal) run.AddStatement(gCurrentSqlStatement);
    return run.RunErrors().ErrorCount();
}
