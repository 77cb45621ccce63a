// MySQL statement splitting: a statement runs to its ";". A stored routine (CREATE PROCEDURE,
// FUNCTION or TRIGGER) runs to its ";" until its BEGIN; from there on it ends at the facade's
// delimiter ("$") written alone or against the word before it ("END$"), or at a ";" right after
// END.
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

bool IsRoutine(TSqlStatementType t)
{
    return t == sstMySQLCreateProcedure || t == sstMySQLCreateFunction || t == sstMySQLCreateTrigger;
}

// Whether a word or operator ends in the delimiter ("$", or "END$"). A literal is text: a string
// or quoted name ending in the character ends nothing.
bool EndsInDelimiter(const TSourceToken* t, char16_t delimiter)
{
    const std::u16string_view s = t->SourceCode;
    if (s.empty() || t->TokenType == ttSQString || t->TokenType == ttDQString || t->TokenType == ttDBString ||
        s.front() == u'`')
        return false;
    return s.back() == delimiter;
}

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
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        list->SetCurpos(i);
        TSourceToken* t = list->GetItem(i);
        // DEFAULT before a dot is a qualifier's name.
        if (t->TokenCode == RW_DEFAULT && i + 1 < n && list->GetItem(i + 1)->TokenType == ttDot) {
            t->TokenCode = TC_IDENT;
            t->TokenType = ttIdentifier;
        }
        switch (gSt) {
        case stNormal: {
            if (!IsSolidTokenType(t->TokenType) || t->TokenType == ttSemicolon) {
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
            gSt = IsRoutine(s->SqlStatementType) ? stStoredProcedure : stSql;
            CurDelimiterChar = u';';
            break;
        }
        case stSql:
            gCurrentSqlStatement->AddTokenRun(list, i);
            if (t->TokenType == ttSemicolon) {
                gCurrentSqlStatement->SemiColonEnded = t;
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
            }
            break;
        case stStoredProcedure:
            if (t->TokenCode == RW_BEGIN) CurDelimiterChar = DelimiterChar();
            if (CurDelimiterChar == u';') {
                gCurrentSqlStatement->AddTokenRun(list, i);
                if (t->TokenType == ttSemicolon) {
                    gCurrentSqlStatement->SemiColonEnded = t;
                    run.AddStatement(gCurrentSqlStatement);
                    gSt = stNormal;
                }
            } else if (IsSolidTokenType(t->TokenType) && EndsInDelimiter(t, CurDelimiterChar)) {
                if (t->SourceCode.size() <= 1) {
                    t->TokenStatus = tsIgnoreByYacc;
                    t->TokenType = ttDoublehyphenComment;
                } else {
                    int rw = 0;
                    const std::u16string_view s = t->SourceCode;
                    if (TLzLexerMySQL::IsKeyword(s.substr(0, s.size() - 1), rw)) t->TokenCode = rw / 1000;
                }
                gCurrentSqlStatement->AddTokenRun(list, i);
                run.AddStatement(gCurrentSqlStatement);
                gSt = stNormal;
            } else {
                gCurrentSqlStatement->AddTokenRun(list, i);
                if (t->TokenType == ttSemicolon && solidBefore && solidBefore->TokenCode == RW_END) {
                    gCurrentSqlStatement->SemiColonEnded = t;
                    run.AddStatement(gCurrentSqlStatement);
                    gSt = stNormal;
                }
            }
            break;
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
