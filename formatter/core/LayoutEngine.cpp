#include "core/LayoutEngine.h"

#include <algorithm>
#include <vector>

#include "core/LayoutColumnIndex.h"
#include "core/LayoutLineStarts.h"
#include "core/LayoutLineWalk.h"
#include "core/LayoutMarkStamps.h"
#include "core/LzText.h"
#include "core/RunContext.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

bool IsBlankOrBreak(const TSourceToken* t) { return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace; }

bool HasLineBreak(std::u16string_view s) { return s.find(u'\n') != std::u16string_view::npos; }


// The deepest indentation the shifts of the nodes around a line start move it to: half the line
// width, and never less than kMinIndentCap. Each level of nesting shifts its lines right; past
// the cap a deeper level's lines stay where they are, so that a line keeps room for its text and
// deep nesting writes a linear amount of blanks instead of nearly a full line of them before
// every token. A narrow width keeps its lines short by itself: there the cap stands at or past the
// width, out of the way of shifts that pass half the width for a while before a wrap moves the
// line back left.
constexpr int kMinIndentCap = 100;

int IndentCap()
{
    const int lineWidth = GlobalFmtOpt ? GlobalFmtOpt->LineWidth() : 999;
    return std::max(lineWidth / 2, kMinIndentCap);
}

// Whether the blank changed. A growth stops at IndentCap (a blank already past it stays).
bool Grow(TSourceToken* t, int by, bool isInc)
{
    const int was = t->pp_spacebefore();
    int v = was + (isInc ? by : -by);
    if (isInc && by > 0 && v > IndentCap())
        v = std::max(was, IndentCap());
    t->Setpp_spacebefore(v < 0 ? 0 : v);
    return t->pp_spacebefore() != was;
}

using TMarkNote = TLzRunContext::TMarkNote;
using TMarkNotes = TLzRunContext::TMarkNotes;

// The notes belong to the current run.
TMarkNotes& MarkNotes() { return LzRun().markNotes; }

// The select-list location, where the location list has one.
template <typename E>
constexpr int SelectListLocation()
{
    if constexpr (requires { E::elselectlist; })
        return static_cast<int>(E::elselectlist);
    else
        return -1;
}

bool InInsertItemList(const TLzOwnerLocations& locations)
{
    if (locations.Contains(elinsertcolumns) || locations.Contains(elinsertvalues))
        return true;
    constexpr int selectList = SelectListLocation<TLzOwnerLocation>();
    if constexpr (selectList >= 0)
        return locations.Contains(static_cast<TLzOwnerLocation>(selectList)) && locations.Contains(elinsertSubquery);
    return false;
}

}  // namespace

void LzStartMarkNotes()
{
    MarkNotes().notes.clear();
    MarkNotes().on = true;
}

void LzStopMarkNotes()
{
    TMarkNotes& m = MarkNotes();
    m.on = false;
    // A long statement may have left many notes: their room goes back with them. The room of a
    // few is kept for the next run (each statement is one), which would only grow it again.
    if (m.notes.capacity() > 1024)
        std::vector<TMarkNote>().swap(m.notes);
    else
        m.notes.clear();
}

std::size_t LzMarkNoteCount() { return MarkNotes().notes.size(); }

void LzNoteMarksChanged(const TSourceToken* from)
{
    TMarkNotes& m = MarkNotes();
    if (m.on && from)
        m.notes.push_back(TMarkNote{from->Container, from->posinlist});
}

bool LzMarksChangedBelow(const TSourceTokenList* list, int pos, std::size_t since)
{
    const std::vector<TMarkNote>& notes = MarkNotes().notes;
    for (std::size_t i = since; i < notes.size(); ++i)
        if (notes[i].list == list && notes[i].pos < pos)
            return true;
    return false;
}

bool LzIsReindentedComment(const TSourceToken* t)
{
    return t->TokenType == ttSlashStarComment && !t->isInUnparsedText && !t->isKeepLayout && !t->insqlpluscmd &&
           HasLineBreak(t->SourceCode);
}

// A tab left in the last line (the tabbed layout writes a comment's indentation with tabs) is as
// wide as the writer shows it: counted as one column, the code after it moved on the next pass.
int LzReindentedLastLineWidth(const TSourceToken* t) { return LastLineWidth(TokenTextUnindented(t), CommentTabWidth()); }

namespace {

using TLineStep = TLzLineStep;

[[gnu::always_inline]] inline TLineStep LineStep(const TSourceToken* t, int& column) { return LzLineStep(t, column); }

// A walk back along a line longer than this asks the column index of the watched marks
// (core/LayoutColumnIndex.h) for the rest, in pieces that double: a deep nesting that breaks
// its lines asks the columns of tokens a long line apart at every level.
constexpr int kWalkBeforeColumnIndex = 64;
constexpr int kFirstColumnPiece = 256;

// The rest of a walk back along a line from list position `from` down to `lowest` (from >=
// lowest), `column` so far, by the index: whether a line starts in the range, the column then.
bool WalkByIndex(TLzColumnIndex& index, const TSourceTokenList* list, int from, int lowest, int& column)
{
    for (int piece = kFirstColumnPiece; from >= lowest; piece *= 2) {
        const int to = from;
        from = std::max(lowest, to + 1 - piece);
        index.Cover(list, from, to);
        const TLzColumnRun run = index.Run(from, to);
        column += run.width;
        if (run.lineStart)
            return true;
        --from;
    }
    return false;
}

}  // namespace

int LzTokenColumn(const TSourceToken* token, const TSourceToken* stopAt)
{
    if (!token)
        return 0;
    int column = token->pp_spacebefore();
    if (token->pp_linebreakbefore() > 0)
        return column;
    const TSourceTokenList* list = token->Container;
    if (!list || token->posinlist < 0)
        return column;
    const int lowest = (stopAt && stopAt->Container == list && stopAt->posinlist >= 0) ? stopAt->posinlist : 0;
    // The walk changes nothing: the list's items are read in place.
    const auto items = list->begin();
    const int from = std::min(token->posinlist, list->Count()) - 1;
    const int walkTo = std::max(lowest, from - kWalkBeforeColumnIndex + 1);
    for (int i = from; i >= walkTo; --i)
        if (LineStep(items[i], column) != TLineStep::Go)
            return column;
    if (walkTo > lowest) {
        if (TLzColumnIndex* index = LzWatchedColumns()) {
            WalkByIndex(*index, list, walkTo - 1, lowest, column);
            return column;
        }
        for (int i = walkTo - 1; i >= lowest; --i)
            if (LineStep(items[i], column) != TLineStep::Go)
                break;
    }
    return column;
}

bool LzColumnDistance(const TSourceToken* from, const TSourceToken* to, int& distance)
{
    if (!from || !to || to->pp_linebreakbefore() > 0)
        return false;
    const TSourceTokenList* list = to->Container;
    if (!list || from->Container != list || from->posinlist < 0 || from->posinlist >= to->posinlist ||
        to->posinlist >= list->Count())
        return false;
    // Walked from `to` back to `from` as LzTokenColumn walks: when the walk would go on past
    // `from` exactly as the walk of `from`'s own column does (or both stop at `from`), the two
    // columns share everything before `from`, and their difference is what lies between.
    int column = to->pp_spacebefore();
    const auto items = list->begin();
    const int walkTo = std::max(from->posinlist + 1, to->posinlist - kWalkBeforeColumnIndex);
    for (int i = to->posinlist - 1; i >= walkTo; --i)
        if (LineStep(items[i], column) != TLineStep::Go)
            return false;
    if (walkTo > from->posinlist + 1) {
        if (TLzColumnIndex* index = LzWatchedColumns()) {
            if (WalkByIndex(*index, list, walkTo - 1, from->posinlist + 1, column))
                return false;
        } else {
            for (int i = walkTo - 1; i > from->posinlist; --i)
                if (LineStep(items[i], column) != TLineStep::Go)
                    return false;
        }
    }
    const TLineStep step = LineStep(from, column);
    const bool fromStartsLine = from->pp_linebreakbefore() > 0;
    const bool same = IsBlankOrBreak(from) ? !fromStartsLine
                                           : step != TLineStep::StopBefore && (step == TLineStep::StopAfter) == fromStartsLine;
    if (!same)
        return false;
    distance = column - from->pp_spacebefore();
    return true;
}

int LzHLen(const TSourceToken* pstarttoken, const TSourceToken* pendtoken)
{
    if (!pstarttoken || !pendtoken)
        return 0;
    if (pstarttoken->posinlist == pendtoken->posinlist)
        return 0;
    return LzTokenColumn(pendtoken, nullptr) - LzTokenColumn(pstarttoken, nullptr);
}

int LzOffsetFromToken(TSourceToken* pstarttoken, TSourceToken* pOffsetToken)
{
    if (!pstarttoken)
        return 0;
    if (!pOffsetToken || pOffsetToken->posinlist > pstarttoken->posinlist)
        return pstarttoken->pp_spacebefore();
    return LzTokenColumn(pstarttoken, pOffsetToken);
}

namespace {

// Ranges shorter than this are walked: the index pays for itself on long ones.
constexpr int kIndexedShift = 64;

// The loop of LzAdjustOffset below over the marked positions alone: a solid token with a break
// before it moves, and so does the next solid token after one with a break after it (within
// from..to, as the walk finds them).
template <typename Note>
void ShiftLineStarts(const TLzLineStarts& starts, TSourceTokenList::const_iterator items, int from, int to, int shift,
                     bool isInc, const Note& note)
{
    int marked = starts.NextBreak(from, to);
    int after = to + 1;
    while (marked <= to || after <= to) {
        const bool byBreakAfter = after <= marked;
        const int i = byBreakAfter ? after : marked;
        if (i == marked)
            marked = starts.NextBreak(i + 1, to);
        after = to + 1;
        TSourceToken* t = items[i];
        if ((byBreakAfter || t->pp_linebreakbefore() > 0) && Grow(t, shift, isInc))
            note(t);
        if (t->pp_linebreakafter() > 0)
            for (int j = i + 1; j <= to; ++j)
                if (!IsBlankOrBreak(items[j])) {
                    after = j;
                    break;
                }
    }
}

}  // namespace

void LzAdjustOffset(TSourceToken* pstarttoken, TSourceToken* pendtoken, TLz_Node* pnode, TSourceToken* pfromtoken,
                    bool pIsInc, int pOffset, int piStartPos, bool pStartNewline)
{
    if (!pstarttoken || !pendtoken)
        return;
    if (pnode && !pstarttoken->ppNode)
        pstarttoken->ppNode = pnode;
    int shift = pOffset;
    if (pStartNewline || pstarttoken->pp_linebreakbefore() > 0) {
        const bool hadBreak = pstarttoken->pp_linebreakbefore() == 1;
        pstarttoken->Setpp_linebreakbefore(1);
        if (Grow(pstarttoken, piStartPos, pIsInc) || !hadBreak)
            LzNoteMarksChanged(pstarttoken);
        shift = piStartPos;
    }
    if (shift == 0)
        return;
    TSourceTokenList* list = pstarttoken->Container;
    if (!list || pstarttoken->posinlist < 0 || pendtoken->posinlist < 0)
        return;
    int from = pstarttoken->posinlist + 1;
    const int to = std::min(pendtoken->posinlist, list->Count() - 1);
    if (pfromtoken && pfromtoken->posinlist >= from && pfromtoken->posinlist <= to)
        from = pfromtoken->posinlist;
    // The first token moved is noted: the ones after it lie above it in the list.
    bool noted = false;
    const auto note = [&noted](const TSourceToken* t) {
        if (!noted)
            LzNoteMarksChanged(t);
        noted = true;
    };
    // The shift changes marks only, never the list: its items are read in place.
    const auto items = list->begin();
    if (TLzLineStarts* starts = to - from >= kIndexedShift ? LzWatchedLineStarts() : nullptr) {
        starts->Cover(list, from, to);
        if (pnode)
            for (int i = starts->NextNodeless(from, to); i <= to; i = starts->NextNodeless(i + 1, to))
                items[i]->ppNode = pnode;
        ShiftLineStarts(*starts, items, from, to, shift, pIsInc, note);
        return;
    }
    // A token after a break-after starts a line too: the next solid token (a comment counts)
    // moves with the line starts, whether or not it has a break-before of its own.
    bool afterBreak = false;
    for (int i = from; i <= to; ++i) {
        TSourceToken* t = items[i];
        if (pnode && !t->ppNode)
            t->ppNode = pnode;
        if (IsBlankOrBreak(t))
            continue;
        if ((t->pp_linebreakbefore() > 0 || afterBreak) && Grow(t, shift, pIsInc))
            note(t);
        afterBreak = t->pp_linebreakafter() > 0;
    }
}

namespace {

// Neither a blank nor a dot: the walk of LzCanBreakBeforeToken goes over such a token the same
// way whatever came after it.
bool PlainForBreak(const TSourceToken* t) { return t->TokenType != ttDot && !IsBlankOrBreak(t); }

// The walk back from list position pos over the word the token stands in: whether a line may break
// there and where. With `plainFrom`, the lowest position from which every token up to pos - 1 is
// plain.
bool WordBreakBefore(const TSourceTokenList* list, int pos, TSourceToken*& pbreaktoken, int* plainFrom)
{
    bool answer = true;
    bool plain = true;
    for (int i = pos - 1; i >= 0; --i) {
        TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttDot) {
            pbreaktoken = nullptr;
            answer = false;
            plain = false;
        } else if (!IsBlankOrBreak(t)) {
            pbreaktoken = t;
            if (plain && plainFrom)
                *plainFrom = i;
        } else {
            plain = false;
            if (pbreaktoken)
                break;
        }
    }
    return answer;
}

// The minus before an operand: the line breaks before it instead.
bool BreaksBeforeMinus(TSourceToken* ptoken, TSourceToken*& pbreaktoken)
{
    TSourceToken* prev = ptoken->Container->NextSolidToken(ptoken->posinlist, -1, false);
    if (prev && prev->TokenType == ttMinus) {
        pbreaktoken = prev;
        return true;
    }
    return false;
}

}  // namespace

bool LzCanBreakBeforeToken(TSourceToken* ptoken, TSourceToken*& pbreaktoken)
{
    pbreaktoken = ptoken;
    if (!ptoken || !ptoken->Container || ptoken->posinlist < 0)
        return true;
    if (BreaksBeforeMinus(ptoken, pbreaktoken))
        return false;
    return WordBreakBefore(ptoken->Container, ptoken->posinlist, pbreaktoken, nullptr);
}

bool LzCanBreakBeforeToken(TSourceToken* ptoken, TSourceToken*& pbreaktoken, TLzBreakRun& run)
{
    pbreaktoken = ptoken;
    if (!ptoken || !ptoken->Container || ptoken->posinlist < 0)
        return true;
    if (BreaksBeforeMinus(ptoken, pbreaktoken))
        return false;
    const TSourceTokenList* list = ptoken->Container;
    const int pos = ptoken->posinlist;
    if (run.list == list && run.count == list->Count() && pos >= run.lo && pos <= run.hi) {
        pbreaktoken = run.breakToken;
        return run.answer;
    }
    // The walks from two positions with only plain tokens between them go the same way from the
    // lower one on, in the same state: positions lo..hi share one answer.
    int lo = pos;
    const bool answer = WordBreakBefore(list, pos, pbreaktoken, &lo);
    int hi = pos;
    while (hi < list->Count() && PlainForBreak(list->GetItem(hi)))
        ++hi;
    run = TLzBreakRun{list, list->Count(), lo, hi, answer, pbreaktoken};
    return answer;
}

void LzAlignTokens(TSourceTokenList& aligntokens, const TSourceToken* nodeStart)
{
    if (aligntokens.Count() > 1) {
        // Every column is taken before any blank is set: a blank set for one token would shift
        // the column of a later one on the same line.
        std::vector<int> columns;
        columns.reserve(static_cast<std::size_t>(aligntokens.Count()));
        int largest = 0;
        for (TSourceToken* t : aligntokens) {
            columns.push_back(LzTokenColumn(t, nodeStart));
            largest = std::max(largest, columns.back());
        }
        std::size_t k = 0;
        for (TSourceToken* t : aligntokens) {
            const int column = columns[k++];
            if (column < largest && t->pp_spacebefore() != largest - column) {
                t->Setpp_spacebefore(largest - column);
                LzNoteMarksChanged(t);
            }
        }
    }
    aligntokens.Clear();
}

void LzFormatLfComma(const TLzOwnerLocations& locations, TSourceToken* ptoken, TAlignStyle palignstyle,
                     TLinefeedsCommaOption plfcomma, int pSpaceBefore, int posOfitem)
{
    if (!ptoken)
        return;
    ptoken->Setpp_linebreakbefore(0);
    ptoken->Setpp_spaceafter(0);
    // The break after is set once, to what the rule asks: the setter looks for a comment after
    // the comma each time, and setting 0 before 1 leaves what 1 alone leaves.
    const int perLine = GlobalFmtOpt ? GlobalFmtOpt->Insert_Columns_Per_line() : 0;
    if (perLine > 0 && InInsertItemList(locations)) {
        ptoken->Setpp_linebreakafter((posOfitem + 1) % perLine == 0 ? 1 : 0);
        return;
    }
    const bool breakAfter = palignstyle != asWrapped && plfcomma == lfAfterComma;
    ptoken->Setpp_linebreakafter(breakAfter ? 1 : 0);
    if (palignstyle == asWrapped)
        return;
    switch (plfcomma) {
    case lfAfterComma:
        break;
    case lfBeforeComma:
        ptoken->Setpp_linebreakbefore(1);
        ptoken->Setpp_spacebefore(pSpaceBefore);
        break;
    case lfbeforeCommaWithSpace:
        ptoken->Setpp_linebreakbefore(1);
        ptoken->Setpp_spaceafter(1);
        ptoken->Setpp_spacebefore(pSpaceBefore);
        break;
    case lfNolinebreakComma:
        break;
    }
}

int LzOffsetDueToLfComma(TAlignStyle palignstyle, TLinefeedsCommaOption plfcomma)
{
    if (palignstyle == asWrapped)
        return 0;
    if (plfcomma == lfBeforeComma)
        return 1;
    if (plfcomma == lfbeforeCommaWithSpace)
        return 2;
    return 0;
}

std::u16string LzFormatLfCommaText(const std::u16string& pstr, const std::u16string& pcomma,
                                   TAlignStyle palignstyle, TLinefeedsCommaOption plfcomma)
{
    if (palignstyle == asWrapped)
        return pstr + pcomma;
    switch (plfcomma) {
    case lfAfterComma:
        return EnsureTrailingLineBreak(pstr + pcomma);
    case lfBeforeComma:
        return EnsureTrailingLineBreak(pstr) + pcomma;
    case lfbeforeCommaWithSpace:
        return EnsureTrailingLineBreak(pstr) + pcomma + u" ";
    case lfNolinebreakComma:
        break;
    }
    return pstr + pcomma;
}

void LzPadKeyword(TSourceToken* ptoken, int plen, bool Isleft)
{
    if (!ptoken)
        return;
    const int n = ptoken->TokenLen();
    if (n >= plen)
        return;
    if (Isleft)
        ptoken->Setpp_spaceafter(ptoken->pp_spaceafter() + plen - n);
    else
        ptoken->Setpp_spacebefore(ptoken->pp_spacebefore() + plen - n);
}

bool LzTokenInSameLine(TSourceToken* ptoken1, TSourceToken* ptoken2)
{
    if (!ptoken1 || !ptoken2 || !ptoken1->Container || ptoken1->Container != ptoken2->Container)
        return false;
    if (ptoken2->posinlist < ptoken1->posinlist)
        return false;
    const TSourceTokenList* list = ptoken1->Container;
    for (int i = ptoken1->posinlist; i <= ptoken2->posinlist; ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (IsBlankOrBreak(t))
            continue;
        if (t->pp_linebreakbefore() > 0)
            return false;
        if (t == ptoken2)
            return true;
        if (t->pp_linebreakafter() > 0)
            return false;
    }
    return true;
}

int LzLinebreakAfterThisToken(const TSourceTokenList& list, int pPos)
{
    if (list.Count() == 0 || pPos < -1 || pPos >= list.Count() - 1)
        return 0;
    int sum = 0;
    for (int i = pPos + 1; i < list.Count(); ++i) {
        const TSourceToken* t = list[i];
        if (t->TokenType == ttReturn)
            sum += TrailingLineBreakCount(t->SourceCode);
        else if (t->TokenType != ttWhiteSpace)
            break;
    }
    return sum;
}

int LzLinebreakBeforeThisToken(const TSourceTokenList& list, int pPos)
{
    if (list.Count() == 0 || pPos <= 0 || pPos > list.Count())
        return 0;
    int sum = 0;
    for (int i = pPos - 1; i >= 0; --i) {
        const TSourceToken* t = list[i];
        if (t->TokenType == ttReturn)
            sum += TrailingLineBreakCount(t->SourceCode);
        else if (t->TokenType != ttWhiteSpace)
            break;
    }
    return sum;
}

int LzSpaceBeforeThisToken(const TSourceTokenList& list, int pPos)
{
    if (list.Count() == 0 || pPos <= 0 || pPos > list.Count())
        return 0;
    int sum = 0;
    for (int i = pPos - 1; i >= 0 && list[i]->TokenType == ttWhiteSpace; --i)
        sum += list[i]->TokenLen();
    return sum;
}

int LzAcceptableCommentBeforeThisToken(const TSourceTokenList& list, const TSourceToken* pst)
{
    if (list.Count() == 0 || !pst || pst->posinlist < 0)
        return -1;
    int pending = 0;
    int total = 0;
    int earliest = -1;
    int answer = -1;
    bool stopped = false;
    for (int i = std::min(pst->posinlist, list.Count()) - 1; i >= 0; --i) {
        const TSourceToken* t = list[i];
        if (t->TokenType == ttWhiteSpace)
            continue;
        if (IsCommentTokenType(t->TokenType)) {
            ++pending;
            earliest = i;
        } else if (t->TokenType == ttReturn) {
            if (pending > 0) {
                total += pending;
                pending = 0;
                answer = earliest;
            }
        } else {
            pending = 0;
            stopped = true;
            break;
        }
    }
    if (!stopped && pending > 0) {
        total += pending;
        answer = earliest;
    }
    return total > 0 ? answer : -1;
}

std::u16string LzGetAcceptableCommentBeforeThisToken(const TSourceTokenList& list, const TSourceToken* pToken,
                                                     int pCmtPos, int pIndentSize)
{
    if (list.Count() == 0 || !pToken || pCmtPos < 0 || pToken->posinlist <= pCmtPos)
        return {};
    const int before = std::min(pToken->posinlist, list.Count()) - 1;
    int last = before;
    for (int i = before; i >= pCmtPos; --i) {
        if (IsCommentTokenType(list[i]->TokenType)) {
            last = i;
            break;
        }
    }
    const TEmptyLinesOption emptyLines = GlobalFmtOpt ? GlobalFmtOpt->EmptyLines() : eloRemove;
    const std::u16string indent(static_cast<std::size_t>(std::max(0, pIndentSize)), u' ');
    std::u16string r;
    for (int i = pCmtPos; i <= last; ++i) {
        const TSourceToken* t = list[i];
        if (t->TokenType == ttWhiteSpace) {
            if (i == 0 || list[i - 1]->TokenType != ttReturn)
                r += t->SourceCode;
        } else if (t->TokenType == ttReturn) {
            int times = 1;
            if (emptyLines == eloMergeIntoOne)
                times = 2;
            else if (emptyLines == eloPreserve)
                times = std::max(1, t->Lines());
            for (int k = 0; k < times; ++k)
                r += kLzCrLf;
            r += indent;
        } else if (IsCommentTokenType(t->TokenType)) {
            if (i == pCmtPos)
                r += indent;
            r += t->SourceCode;
        }
    }
    return r;
}

int LzAcceptableCommentAfterThisToken(const TSourceTokenList& list, const TSourceToken* pToken)
{
    if (list.Count() == 0 || !pToken || pToken->posinlist < 0 || pToken->posinlist >= list.Count() - 1)
        return -1;
    const bool lastCode = list.LastSolidToken(false) == pToken;
    int answer = -1;
    for (int i = pToken->posinlist + 1; i < list.Count(); ++i) {
        const TSourceToken* t = list[i];
        if (t->TokenType == ttWhiteSpace)
            continue;
        if (t->TokenType == ttSlashStarComment) {
            answer = i;
            continue;
        }
        if (t->TokenType == ttDoublehyphenComment) {
            answer = i;
            if (!lastCode)
                break;
            continue;
        }
        if (t->TokenType == ttReturn) {
            if (!lastCode)
                break;
            continue;
        }
        break;
    }
    return answer;
}
