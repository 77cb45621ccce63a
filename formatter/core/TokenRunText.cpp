// Text of a run of tokens for pretty printing: the run's tokens in their configured case, with
// the comments on their own lines before the run and the comments that trail it.
#include <string>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"

namespace {

bool IsEmptyLinesReturn(const TSourceToken* t) { return t && t->TokenType == ttReturn && t->IsEmptyLines(); }

bool IsComment(const TSourceToken* t) { return t && IsCommentTokenType(t->TokenType); }

std::u16string CrLf(int n)
{
    std::u16string r;
    for (int i = 0; i < n; ++i)
        r += kLzCrLf;
    return r;
}

std::u16string AsBlockComment(const std::u16string& lineComment) { return u"/* " + lineComment + u" */"; }

}  // namespace

int TSourceTokenList::TokensToString(int pStartPos, int pEndPos, const TPPGetTokenOptionSet& pOpts,
                                     std::u16string& pStr)
{
    if (!Made() || !ValidPos(pStartPos) || !ValidPos(pEndPos) || pEndPos < pStartPos)
        return 0;
    const TEmptyLinesOption emptyLines = GlobalFmtOpt ? GlobalFmtOpt->EmptyLines() : eloRemove;
    const TCompactMode compact = GlobalFmtOpt ? GlobalFmtOpt->CompactMode() : cpmNone;
    const bool compactComments = compact == cpmugly || compact == cpmpp;

    // 1. Leading comments: those on their own lines directly before the run.
    int pending = 0;
    int earliestSeen = -1;
    int earliestAccepted = -1;
    bool reachedStart = true;
    for (int i = pStartPos - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if (t->TokenType == ttWhiteSpace)
            continue;
        if (t->TokenType == ttReturn) {
            if (pending > 0)
                earliestAccepted = earliestSeen;
            pending = 0;
            continue;
        }
        if (IsComment(t)) {
            ++pending;
            earliestSeen = i;
            continue;
        }
        reachedStart = false;  // the pending comments trail that token's line
        break;
    }
    if (reachedStart && pending > 0)
        earliestAccepted = earliestSeen;

    std::u16string head;
    if (earliestAccepted >= 0) {
        for (int i = earliestAccepted; i < pStartPos; ++i) {
            const TSourceToken* t = At(i);
            const TSourceToken* next = i + 1 < pStartPos ? At(i + 1) : nullptr;
            const bool breakBeforeEmptyLine = IsEmptyLinesReturn(next) && emptyLines == eloRemove;
            if (t->TokenType == ttWhiteSpace) {
                if (IsComment(next))
                    head += t->SourceCode;
            } else if (IsEmptyLinesReturn(t)) {
                if (emptyLines == eloMergeIntoOne)
                    head += CrLf(2);
                else if (emptyLines == eloPreserve)
                    head += TrimTrailingBlanks(t->SourceCode);
            } else if (t->TokenType == ttReturn) {
                head += TrimTrailingBlanks(t->SourceCode);
            } else if (t->TokenType == ttDoublehyphenComment) {
                if (compactComments) {
                    head += AsBlockComment(t->SourceCode);
                } else {
                    head += t->SourceCode;
                    if (i == pStartPos - 1 || breakBeforeEmptyLine)
                        head += kLzCrLf;
                }
            } else if (t->TokenType == ttSlashStarComment) {
                head += TokenTextUnindented(t);
                if (breakBeforeEmptyLine)
                    head += kLzCrLf;
            } else {
                head += t->SourceCode;
            }
        }
    }

    // 2. Body.
    std::u16string body;
    for (int i = pStartPos; i <= pEndPos; ++i) {
        TSourceToken* t = At(i);
        const TTokenType tt = t->TokenType;
        if (tt == ttDBString || tt == ttIdentifier || tt == ttKeyWord || t->DBObjType == ttObjDataType ||
            t->DBObjType == ttObjFunction) {
            ApplyTokenCase(t);
            body += t->SourceCode;
        } else if (tt == ttWhiteSpace) {
            if (pOpts.Contains(pgtNoSpace))
                continue;
            body += pOpts.Contains(pgtPPSpace) ? std::u16string(u" ") : t->SourceCode;
        } else if (IsEmptyLinesReturn(t)) {
            if (emptyLines == eloRemove)
                body += CrLf(1);
            else if (emptyLines == eloMergeIntoOne)
                body += CrLf(2);
            else
                body += t->SourceCode;
        } else if (IsCommentTokenType(tt) && pOpts.Contains(pgtNoCmt)) {
            continue;
        } else {
            body += t->SourceCode;
        }
    }

    // 3. Joining.
    std::u16string result;
    if (!head.empty()) {
        head = TrimTrailingWhiteSpace(head) + kLzCrLf;
        if (At(pStartPos)->IsFirstTokenInStmt() && GlobalFmtOpt)
            head += CrLf(GlobalFmtOpt->EmptyLinesBetweenCmtAndSql());
    }
    result = head + body;

    // 4. Trailing comments.
    const bool lastCode = LastSolidToken(false) == At(pEndPos);
    std::u16string tail;
    for (int i = pEndPos + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        const TSourceToken* next = i + 1 < Count() ? At(i + 1) : nullptr;
        if (t->TokenType == ttWhiteSpace) {
            if (IsComment(next))
                tail += t->SourceCode;
            continue;
        }
        if (t->TokenType == ttReturn) {
            const bool emptyLine = t->IsEmptyLines();
            if (emptyLine) {
                if (emptyLines == eloMergeIntoOne)
                    tail += CrLf(2);
                else if (emptyLines == eloPreserve)
                    tail += TrimTrailingBlanks(t->SourceCode);
            }
            if (lastCode) {
                if (!emptyLine)
                    tail += TrimTrailingBlanks(t->SourceCode);
                else if (IsComment(next) && emptyLines == eloRemove)
                    tail += kLzCrLf;
                continue;
            }
            if (i != pEndPos + 1 && At(i - 1)->TokenType == ttDoublehyphenComment && !emptyLine)
                tail += TrimTrailingBlanks(t->SourceCode);
            break;
        }
        if (t->TokenType == ttDoublehyphenComment) {
            if (compactComments) {
                tail += AsBlockComment(t->SourceCode);
            } else {
                tail += t->SourceCode;
                if (!next || (IsEmptyLinesReturn(next) && emptyLines == eloRemove))
                    tail += kLzCrLf;
            }
            continue;
        }
        if (t->TokenType == ttSlashStarComment) {
            tail += IndentLines(TokenTextUnindented(t), LastLineLength(result + tail));
            continue;
        }
        break;
    }
    pStr = result + tail;
    return 0;
}

int TSourceTokenList::TokensToString(const TSourceToken* pStartToken, const TSourceToken* pEndToken,
                                     const TPPGetTokenOptionSet& pOpts, std::u16string& pStr)
{
    if (!pStartToken || !pEndToken || pStartToken->posinlist == -1 || pEndToken->posinlist == -1)
        return 0;
    return TokensToString(pStartToken->posinlist, pEndToken->posinlist, pOpts, pStr);
}

int TSourceTokenList::TokensToString(const TSourceToken* pStartToken, int pNumber, const TPPGetTokenOptionSet& pOpts,
                                     std::u16string& pStr)
{
    if (!Made() || !pStartToken || pStartToken->posinlist < 0 || pNumber == 0)
        return 0;
    const int start = pStartToken->posinlist;
    if (!ValidPos(start))
        return 0;
    const int dir = pNumber > 0 ? 1 : -1;
    int remaining = (pNumber > 0 ? pNumber : -pNumber) - 1;  // the start token counts as the first
    int other = start;
    for (int i = start + dir; remaining > 0 && i >= 0 && i < Count(); i += dir) {
        if (IsSolidTokenType(At(i)->TokenType)) {
            --remaining;
            other = i;
        }
    }
    if (remaining > 0)
        return 0;
    return dir > 0 ? TokensToString(start, other, pOpts, pStr) : TokensToString(other, start, pOpts, pStr);
}
