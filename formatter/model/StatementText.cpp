// The statement's own texts: as read, prepared (without the final semicolon), without comments,
// the comments after it, and its WHERE clause as pretty text.
#include "core/LzCase.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "tree/Expression.h"

namespace {

// Line breaks, blanks and comments count alike here. A semicolon does not, nor does the
// end-of-input token (TokenCode 0) as such, so callers that may meet that token test for it
// themselves.
bool IsLayoutOrComment(const TSourceToken* t)
{
    return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace || IsCommentTokenType(t->TokenType);
}

// The text a token was read with.
std::u16string_view ReadText(const TSourceToken* t)
{
    // A blank whose text is now empty, or a bind variable, falls back on its previous text, but
    // only if there is one; every other token answers its present text.
    if ((t->TokenType == ttWhiteSpace && t->SourceCode.empty()) || t->TokenType == ttBindVar)
        if (!t->PrevSourceCode().empty())
            return t->PrevSourceCode();
    return t->SourceCode;
}

// Whether only line breaks, blanks and comments follow position i of the list.
bool OnlyLayoutAfter(const TSourceTokenList& list, int i)
{
    for (int j = i + 1; j < list.Count(); ++j) {
        const TSourceToken* t = list.GetItem(j);
        if (t->TokenCode == 0)
            break;
        if (!IsLayoutOrComment(t))
            return false;
    }
    return true;
}

}  // namespace

// Fills an empty token list from the container range between the start and end tokens, and the
// list stays filled for later callers. The result is the leading comments plus the tokens' read
// texts, without the end-of-input token.
std::u16string TCustomSqlStatement::BuildRawSqlText()
{
    TSourceTokenList& own = *SourceTokenList();
    if (own.Count() == 0) {
        TSourceToken* start = StartToken();
        TSourceToken* end = EndToken();
        if (start && end && start->Container)
            for (int i = start->posinlist; i >= 0 && i <= end->posinlist && i < start->Container->Count(); ++i)
                own.Add(start->Container->GetItem(i));
    }
    if (own.Count() == 0)
        return {};
    std::u16string prefix;
    const TSourceToken* first = own.GetItem(0);
    if (first->Container && first->posinlist > 0) {
        // Walks back from the first token. Reaching a solid token means another piece of text
        // stands before this statement, so the prefix is dropped; only the first statement of the
        // text keeps its leading blanks and comments.
        for (int i = first->posinlist - 1; i >= 0; --i) {
            const TSourceToken* t = first->Container->GetItem(i);
            if (!IsLayoutOrComment(t)) {
                prefix.clear();
                break;
            }
            prefix.insert(0, ReadText(t));
        }
    }
    std::u16string body;
    for (const TSourceToken* t : own)
        if (t->TokenCode != 0)
            body += ReadText(t);
    return prefix + body;
}

// Line breaks and comments wait in pending until another token follows. Without a closing
// semicolon, those still waiting at the end are left out.
std::u16string TCustomSqlStatement::GetPreparedSqlText()
{
    const TSourceTokenList& list = *SourceTokenList();
    std::u16string out, pending;
    bool semicolonFollowed = false;
    for (int i = 0; i < list.Count(); ++i) {
        const TSourceToken* t = list.GetItem(i);
        if (t->TokenCode == 0)
            break;
        if (t->TokenType == ttReturn || IsCommentTokenType(t->TokenType)) {
            pending += t->SourceCode;
            continue;
        }
        // Only the first semicolon is tested. In "begin a; end;" it is followed by "end", so the
        // flag is set and both semicolons stay; in "select 1; -- x" the text ends before it.
        if (t->TokenType == ttSemicolon && !semicolonFollowed) {
            if (OnlyLayoutAfter(list, i))
                return out + pending;
            semicolonFollowed = true;
        }
        out += pending + t->SourceCode;
        pending.clear();
    }
    return out;
}

// Ends at the same semicolon as GetPreparedSqlText, but line breaks are written as they come, so
// those at the end stay.
std::u16string TCustomSqlStatement::PreparedSqlTextWithNoCmt()
{
    const TSourceTokenList& list = *SourceTokenList();
    std::u16string out;
    bool semicolonFollowed = false;
    for (int i = 0; i < list.Count(); ++i) {
        const TSourceToken* t = list.GetItem(i);
        if (t->TokenCode == 0)
            break;
        if (IsCommentTokenType(t->TokenType))
            continue;
        if (t->TokenType == ttSemicolon && !semicolonFollowed) {
            if (OnlyLayoutAfter(list, i))
                break;
            semicolonFollowed = true;
        }
        out += t->SourceCode;
    }
    return out;
}

std::u16string TCustomSqlStatement::GetRawSqlTextWithoutCmt()
{
    // Each token's own text in its letter case: a token's pretty text brings the comments next to
    // it along, so the comments this text leaves out would come back (twice, from both sides).
    std::u16string out;
    for (TSourceToken* t : *SourceTokenList())
        if (!IsCommentTokenType(t->TokenType)) {
            // Must run before SourceCode is read on the next line, and it works on the statement's
            // own token, not on a copy.
            ApplyTokenCase(t);
            out += t->SourceCode;
        }
    return out;
}

// Stops at the first semicolon even inside a block: "begin a; end;" gives "begin a". Comments
// before it are kept.
std::u16string TCustomSqlStatement::GetRawSqlTextBeforeSemiColon()
{
    std::u16string out;
    for (const TSourceToken* t : *SourceTokenList()) {
        if (t->TokenType == ttSemicolon)
            break;
        out += t->SourceCode;
    }
    return out;
}

// Collects from the end back to the last solid token, so "select 1; -- x" gives " -- x". Blanks
// and line breaks alone give an empty text.
std::u16string TCustomSqlStatement::CommentAfterStmt()
{
    const TSourceTokenList& list = *SourceTokenList();
    std::u16string out;
    bool comment = false;
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TSourceToken* t = list.GetItem(i);
        if (!IsLayoutOrComment(t))
            break;
        comment = comment || IsCommentTokenType(t->TokenType);
        out.insert(0, t->SourceCode);
    }
    return comment ? out : std::u16string();
}

std::u16string TCustomSqlStatement::WhereClauseAsPrettyText()
{
    // A stored text wins over the tree. Otherwise the words in _stCurrent and _stOf go before the
    // expression, which must exist for any text to be made.
    if (!WhereClauseText.empty())
        return WhereClauseText;
    if (!WhereClause)
        return {};
    std::u16string prefix;
    if (_stCurrent)
        prefix = _stCurrent->AsPrettyText() + u" " + (_stOf ? _stOf->AsPrettyText() : std::u16string()) + u" ";
    return prefix + WhereClause->AsPrettyText();
}
