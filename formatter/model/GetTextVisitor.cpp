/*
 * Rebuilds the text of a parse tree by walking it and copying, for each solid token met, the token
 * with the comments, blanks and line break around it from its token list. Convert starts the walk,
 * Execute chooses which list entries go with the visited token, and WriteToken appends and numbers
 * them. The choice rests on each token's posinlist, and SemiColonVisited carries over from one
 * Execute call to the next.
 */
#include "model/GetTextVisitor.h"

#include "core/LayoutEngine.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"

int TLzGetTextVisitor::Convert()
{
    if (!ParseTree)
        return 0;
    Sqltext.clear();
    ParseTree->Iterate(this);
    if (auto* stmt = dynamic_cast<TCustomSqlStatement*>(ParseTree)) {
        const TSqlStatementType t = stmt->SqlStatementType;
        if (stmt->SemiColonEnded && t != sstMssqlBlock && t != sstMssqlBeginTry && t != sstMssqlBeginCatch)
            Execute(stmt->SemiColonEnded);
    }
    return 0;
}

bool TLzGetTextVisitor::AcceptVisited()
{
    TLzVisitedAbs* v = GetVisited();
    TSourceToken* t = v ? v->AsToken() : nullptr;
    return t && IsSolidTokenType(t->TokenType);
}

// The backward scan runs once per list and is remembered by pointer, so a list must not change
// during the walk. Gives -1 when no token is solid.
int TLzGetTextVisitor::LastSolidPos(TSourceTokenList* list)
{
    if (list != FLastSolidList) {
        FLastSolidList = list;
        FLastSolidPos = -1;
        for (int i = list->Count() - 1; i >= 0; --i) {
            const TSourceToken* t = list->GetItem(i);
            if (t && IsSolidTokenType(t->TokenType)) {
                FLastSolidPos = i;
                break;
            }
        }
    }
    return FLastSolidPos;
}

void TLzGetTextVisitor::WriteToken(TSourceToken* token)
{
    Sqltext += token->SourceCode;
    if (!IsSolidTokenType(token->TokenType) && !IsCommentTokenType(token->TokenType))
        return;
    // Blanks and line breaks are copied but take no number; counting up from -1 gives the first
    // token 0.
    token->Setpppos(++pppos);
}

void TLzGetTextVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    if (!AcceptVisited())
        return;
    TSourceToken* T = pVisited->AsToken();
    TSourceTokenList* list = T->Container;
    // Without a list there are no neighbours to copy, so a single blank separates the token from
    // the text before it.
    if (!list) {
        Sqltext += u" " + T->SourceCode;
        return;
    }
    const int pos = T->posinlist;
    // A token whose recorded position does not lead back to itself is left out, since its
    // neighbours could not be found.
    if (pos < 0 || pos >= list->Count() || list->GetItem(pos) != T)
        return;
    // This semicolon was already written behind the token before it.
    if (T->TokenType == ttSemicolon && SemiColonVisited)
        return;
    SemiColonVisited = false;

    // The comment lines right above the token.
    const int first = LzAcceptableCommentBeforeThisToken(*list, T);
    if (first >= 0)
        for (int i = first; i < pos; ++i)
            WriteToken(list->GetItem(i));
    WriteToken(T);
    const int last = list->Count() - 1;
    if (pos == last)
        return;

    // What trails the token: to the end of the text after its last code, else up to its line's
    // break (comments and blanks on the way).
    int end = pos;
    // A line break is taken and ends the scan, while code ends it untaken: for a, blank, comment,
    // break at 4 to 7, end becomes 7.
    auto scanTrailing = [&](int from) {
        for (int i = from; i <= last; ++i) {
            const TSourceToken* t = list->GetItem(i);
            if (t->TokenType == ttWhiteSpace || IsCommentTokenType(t->TokenType)) {
                end = i;
                continue;
            }
            if (t->TokenType == ttReturn)
                end = i;
            break;
        }
    };
    if (pos == LastSolidPos(list)) {
        end = last;
    } else {
        int next = pos + 1;
        while (next <= last && !IsSolidTokenType(list->GetItem(next)->TokenType))
            ++next;
        if (isGetSemiColon && next <= last && list->GetItem(next)->TokenType == ttSemicolon) {
            end = next;
            if (next != LastSolidPos(list))
                scanTrailing(next + 1);
        } else {
            scanTrailing(pos + 1);
        }
    }
    for (int i = pos + 1; i <= end; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (IsCommentTokenType(t->TokenType) || t->TokenType == ttWhiteSpace || t->TokenType == ttReturn) {
            WriteToken(t);
        } else if (t->TokenType == ttSemicolon && isGetSemiColon) {
            WriteToken(t);
            SemiColonVisited = true;
        }
    }
}
