// Text of a run of tokens for pretty printing: the run's tokens in their configured case, with
// the comments on their own lines before the run and the comments that trail it.
#include <string>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"

namespace {

// Null is accepted, so callers can pass a missing neighbour unchecked.
bool IsEmptyLinesReturn(const TSourceToken* t) { return t && t->TokenType == ttReturn && t->IsEmptyLines(); }

bool IsComment(const TSourceToken* t) { return t && IsCommentTokenType(t->TokenType); }

std::u16string CrLf(int n)
{
    std::u16string r;
    for (int i = 0; i < n; ++i)
        r += kLzCrLf;
    return r;
}

// A block comment can have more text after it on the same line, where a line comment would swallow
// it.
std::u16string AsBlockComment(const std::u16string& lineComment) { return u"/* " + lineComment + u" */"; }


// What the steps of one run's text read: the list's items and the options of comments and empty
// lines.
struct TRunText {
    // Borrowed from the list, which must not grow or shrink while a run's text is built.
    TSourceToken* const* items;
    int count;
    TEmptyLinesOption emptyLines;
    bool compactComments;
};

// The first of the comments on their own lines directly before the run at start, or -1.
int FirstLeadingComment(const TRunText& r, int start)
{
    // The walk goes backwards. Comments seen since the last line break are only pending, as code
    // further left on their line would make them that code's trailing comments.
    int pending = 0;
    int earliestSeen = -1;
    int earliestAccepted = -1;
    for (int i = start - 1; i >= 0; --i) {
        const TSourceToken* t = r.items[i];
        if (t->TokenType == ttWhiteSpace)
            continue;
        // Reaching the break in front of the pending comments proves that no code shares their
        // line, so they are accepted.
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
        // For "a, --x", "--y", "b" on three lines and a run starting at b, --y is accepted at the
        // break above it, and the comma then leaves --x out.
        return earliestAccepted;  // the pending comments trail that token's line
    }
    // At the start of the list there is no code in front, so comments still pending count as well.
    return pending > 0 ? earliestSeen : earliestAccepted;
}

// The text of the leading comments [from, start), with the line breaks and blanks between them.
std::u16string LeadingComments(const TRunText& r, int from, int start)
{
    std::u16string head;
    for (int i = from; i < start; ++i) {
        const TSourceToken* t = r.items[i];
        // Null for the last item before the run, so a blank standing there is dropped: blanks are
        // kept only in front of a comment.
        const TSourceToken* next = i + 1 < start ? r.items[i + 1] : nullptr;
        // Removed empty lines write nothing, not even the break that ended the comment's line, so
        // the comment has to bring its own.
        const bool breakBeforeEmptyLine = IsEmptyLinesReturn(next) && r.emptyLines == eloRemove;
        if (t->TokenType == ttWhiteSpace) {
            if (IsComment(next))
                head += t->SourceCode;
        } else if (IsEmptyLinesReturn(t)) {
            if (r.emptyLines == eloMergeIntoOne)
                head += CrLf(2);
            else if (r.emptyLines == eloPreserve)
                head += TrimTrailingBlanks(t->SourceCode);
        } else if (t->TokenType == ttReturn) {
            head += TrimTrailingBlanks(t->SourceCode);
        } else if (t->TokenType == ttDoublehyphenComment) {
            if (r.compactComments) {
                head += AsBlockComment(t->SourceCode);
            } else {
                head += t->SourceCode;
                if (i == start - 1 || breakBeforeEmptyLine)
                    head += kLzCrLf;
            }
        } else if (t->TokenType == ttSlashStarComment) {
            head += TokenTextUnindented(t);
            if (breakBeforeEmptyLine)
                head += kLzCrLf;
        } else {
            // The range holds nothing but blanks, returns and comments, so only a comment of some
            // other type can get here.
            head += t->SourceCode;
        }
    }
    return head;
}

// The run's own tokens [start, end], words in their configured case.
std::u16string RunBody(const TRunText& r, int start, int end, const TPPGetTokenOptionSet& pOpts)
{
    std::u16string body;
    for (int i = start; i <= end; ++i) {
        TSourceToken* t = r.items[i];
        const TTokenType tt = t->TokenType;
        if (tt == ttDBString || tt == ttIdentifier || tt == ttKeyWord || t->DBObjType == ttObjDataType ||
            t->DBObjType == ttObjFunction) {
            // This changes the token itself: its SourceCode keeps the new case after the call.
            ApplyTokenCase(t);
            body += t->SourceCode;
        } else if (tt == ttWhiteSpace) {
            // pgtNoSpace wins when both blank options are set. With pgtPPSpace alone, a blank
            // token of any length becomes one blank.
            if (pOpts.Contains(pgtNoSpace))
                continue;
            body += pOpts.Contains(pgtPPSpace) ? std::u16string(u" ") : t->SourceCode;
        } else if (IsEmptyLinesReturn(t)) {
            // Only returns with empty lines follow the option; a plain return is copied by the
            // last branch.
            if (r.emptyLines == eloRemove)
                body += CrLf(1);
            else if (r.emptyLines == eloMergeIntoOne)
                body += CrLf(2);
            else
                body += t->SourceCode;
        } else if (IsCommentTokenType(tt) && pOpts.Contains(pgtNoCmt)) {
            continue;
        } else {
            body += t->SourceCode;
        }
    }
    return body;
}

// The comments that trail the run ending at end, placed after `text` (the run's text so far);
// lastCode tells that no code follows the run in the list.
std::u16string TrailingComments(const TRunText& r, int end, bool lastCode, const std::u16string& text)
{
    std::u16string tail;
    for (int i = end + 1; i < r.count; ++i) {
        const TSourceToken* t = r.items[i];
        const TSourceToken* next = i + 1 < r.count ? r.items[i + 1] : nullptr;
        if (t->TokenType == ttWhiteSpace) {
            // A blank counts only between the run and a comment, so the text gets no blanks for
            // the code that follows.
            if (IsComment(next))
                tail += t->SourceCode;
            continue;
        }
        if (t->TokenType == ttReturn) {
            // Empty lines are written by their option even when this return ends the walk: merging
            // adds two breaks after the run.
            const bool emptyLine = t->IsEmptyLines();
            if (emptyLine) {
                if (r.emptyLines == eloMergeIntoOne)
                    tail += CrLf(2);
                else if (r.emptyLines == eloPreserve)
                    tail += TrimTrailingBlanks(t->SourceCode);
            }
            // After the last code, comments on later lines have no other run to go to, so the walk
            // goes on to the end of the list.
            if (lastCode) {
                if (!emptyLine)
                    tail += TrimTrailingBlanks(t->SourceCode);
                else if (IsComment(next) && r.emptyLines == eloRemove)
                    tail += kLzCrLf;
                continue;
            }
            // The line's break is written only after a trailing line comment, which would
            // otherwise take in whatever the caller appends. An item at end + 1 has no trailing
            // comment before it.
            if (i != end + 1 && r.items[i - 1]->TokenType == ttDoublehyphenComment && !emptyLine)
                tail += TrimTrailingBlanks(t->SourceCode);
            break;
        }
        if (t->TokenType == ttDoublehyphenComment) {
            if (r.compactComments) {
                tail += AsBlockComment(t->SourceCode);
            } else {
                tail += t->SourceCode;
                // At the end of the list, or before empty lines that are removed, nothing else
                // would end the comment's line.
                if (!next || (IsEmptyLinesReturn(next) && r.emptyLines == eloRemove))
                    tail += kLzCrLf;
            }
            continue;
        }
        if (t->TokenType == ttSlashStarComment) {
            // The indent is the column where the comment starts: after "select a" and one blank it
            // is 9. That is why the run's text is passed in.
            tail += IndentLines(TokenTextUnindented(t), LastLineLength(text + tail));
            continue;
        }
        // Code ends the search, as comments behind it trail that code.
        break;
    }
    return tail;
}

}  // namespace

int TSourceTokenList::TokensToString(int pStartPos, int pEndPos, const TPPGetTokenOptionSet& pOpts,
                                     std::u16string& pStr)
{
    // The result is 0 on every path. A refused range shows only in pStr, which stays as it was.
    if (!Made() || !ValidPos(pStartPos) || !ValidPos(pEndPos) || pEndPos < pStartPos)
        return 0;
    const TCompactMode compact = GlobalFmtOpt ? GlobalFmtOpt->CompactMode() : cpmNone;
    const TRunText r{fItems, fCount, GlobalFmtOpt ? GlobalFmtOpt->EmptyLines() : eloRemove,
                     compact == cpmugly || compact == cpmpp};

    const int firstComment = FirstLeadingComment(r, pStartPos);
    std::u16string head = firstComment >= 0 ? LeadingComments(r, firstComment, pStartPos) : std::u16string();
    const std::u16string body = RunBody(r, pStartPos, pEndPos, pOpts);
    if (!head.empty()) {
        // Whatever blanks and breaks closed the leading comments, exactly one break is left before
        // the run.
        head = TrimTrailingWhiteSpace(head) + kLzCrLf;
        // A run that opens a statement gets the configured number of further breaks after its
        // comments.
        if (At(pStartPos)->IsFirstTokenInStmt() && GlobalFmtOpt)
            head += CrLf(GlobalFmtOpt->EmptyLinesBetweenCmtAndSql());
    }
    const std::u16string result = head + body;
    const bool lastCode = LastSolidToken(false) == At(pEndPos);
    pStr = result + TrailingComments(r, pEndPos, lastCode, result);
    return 0;
}

int TSourceTokenList::TokensToString(const TSourceToken* pStartToken, const TSourceToken* pEndToken,
                                     const TPPGetTokenOptionSet& pOpts, std::u16string& pStr)
{
    // A token with position -1 is in no list; pStr is then left untouched.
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
    // The sign gives the direction and the size counts solid tokens: 3 takes the start token and
    // the next two, -3 the start token and the two before it. Blanks and comments in between join
    // the run uncounted.
    const int dir = pNumber > 0 ? 1 : -1;
    int remaining = (pNumber > 0 ? pNumber : -pNumber) - 1;  // the start token counts as the first
    int other = start;
    for (int i = start + dir; remaining > 0 && i >= 0 && i < Count(); i += dir) {
        if (IsSolidTokenType(At(i)->TokenType)) {
            --remaining;
            other = i;
        }
    }
    // With too few solid tokens the request is dropped rather than shortened, and pStr stays
    // unchanged.
    if (remaining > 0)
        return 0;
    return dir > 0 ? TokensToString(start, other, pOpts, pStr) : TokensToString(other, start, pOpts, pStr);
}
