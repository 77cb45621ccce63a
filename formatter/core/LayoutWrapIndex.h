// What the line-width wrap scan reads of a token, and an index of it over a token range that
// finds the first token that does not fit from a given width without a walk of the tokens before.
//
// A wrap scan goes along a range carrying the width its line has reached; each token either fits
// (its need stays within the line width) or is where a line breaks. What a run of tokens does to
// the scan is a summary (TLzWrapSummary): before the run's first line start every token fits while
// the entry width plus headNeed stays within the line width, and the run adds headLen; after it the
// widths no longer depend on the entry width, the widest need is tailNeed and the run ends at width
// tailEnd. Summaries of neighbouring runs compose, so the index keeps them over blocks of
// positions in a tree and answers from where a scan enters it in about log n steps. In a deep
// nesting each level's scan measures its first line again from its own start: with the index each
// level costs about the count of its breaks, not the count of its tokens.
//
// The summaries read the tokens' layout marks, so the index follows every change of a mark while
// it is watched (core/LayoutMarkStamps.h): a changed block is summed again before the next answer.
// The tokens' kinds stay as they are while a layout run lasts; a text that a phase empties (a
// redundant pair of parentheses dropped) is measured again when the phase says so
// (LzNoteTextChanged).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/LayoutEngine.h"
#include "core/LayoutLineStarts.h"
#include "core/LayoutSummaryTree.h"
#include "core/SourceToken.h"

class TSourceTokenList;

// Tokens the wrap scan passes over: blanks, line breaks, and SQL*Plus command lines, which are
// written as typed however long.
inline bool LzPassedOverByWrap(const TSourceToken* t)
{
    return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace || t->insqlpluscmd ||
           t->TokenType == ttsqlpluscmd;
}

// What the wrap scan needs of any other token but a dot (one column, never a break): the width
// its last line adds and the width it needs to fit.
struct TLzWrapMeasure {
    int len;
    int fit;
};

// A multi-line comment's lines after the first stand re-indented under its start: its widest
// line counts, not the input's indentation of its last one. Apart from the measure of the other
// tokens, which every scan inlines.
TLzWrapMeasure LzMeasureWrapComment(const TSourceToken* t);

[[gnu::always_inline]] inline TLzWrapMeasure LzMeasureWrapText(const TSourceToken* t)
{
    const int len = LzLastLine(t->SourceCode).width;
    return {len, len};
}

[[gnu::always_inline]] inline TLzWrapMeasure LzWrapMeasure(const TSourceToken* t)
{
    if (t->TokenType == ttSlashStarComment)
        return LzMeasureWrapComment(t);
    return LzMeasureWrapText(t);
}

struct TLzWrapSummary {
    static constexpr int kNoNeed = std::numeric_limits<int>::min() / 4;
    // Needs before the first line start, from the entry width; the widest need after it.
    int headNeed = kNoNeed;
    int tailNeed = kNoNeed;
    // What the run adds to the entry width, or with a line start the width it ends at.
    int add = 0;
    bool lineStart = false;
    // No line starts in the run, and no token needs more than its width: along such a run each
    // token needs at least what the ones before it need, so the run fits wherever its last
    // token does.
    bool plain = true;

    // Whether every token of the run fits when the scan enters it at `width`.
    bool FitsFrom(int width, int lineWidth) const { return width + headNeed <= lineWidth && tailNeed <= lineWidth; }
    // The scan's width after the run, entered at `width`.
    int WidthAfter(int width) const { return lineStart ? add : width + add; }
    // What the run adds before its first line start, and the width it ends at after one.
    int HeadLen() const { return lineStart ? 0 : add; }
    int TailEnd() const { return lineStart ? add : 0; }
    // The run followed by the run `b`.
    void Append(const TLzWrapSummary& b)
    {
        const int shifted = add + b.headNeed;
        if (lineStart)
            tailNeed = std::max(tailNeed, shifted);
        else
            headNeed = std::max(headNeed, shifted);
        tailNeed = std::max(tailNeed, b.tailNeed);
        add = b.lineStart ? b.add : add + b.add;
        lineStart = lineStart || b.lineStart;
        plain = plain && b.plain;
    }
    // What one token does to the scan, its measure given (a token neither passed over nor a dot).
    static TLzWrapSummary OfToken(const TSourceToken* t, TLzWrapMeasure m)
    {
        TLzWrapSummary s;
        const int sb = t->pp_spacebefore();
        const bool breakAfter = t->pp_linebreakafter() > 0;
        if (t->pp_linebreakbefore() > 0)
            s.tailNeed = m.fit + sb;
        else
            s.headNeed = m.fit + sb;
        s.lineStart = breakAfter || t->pp_linebreakbefore() > 0;
        s.add = breakAfter ? 0 : sb + m.len + t->pp_spaceafter();
        s.plain = !s.lineStart && m.fit <= m.len;
        return s;
    }
    static TLzWrapSummary OfDot()
    {
        TLzWrapSummary s;
        s.add = 1;
        return s;
    }
};

class TLzWrapIndex : public TLzSummaryTree<TLzWrapSummary, 2> {
public:
    void Clear();
    void Release();
    // Makes sure positions first..last of `list` (inside it) are covered.
    void Cover(const TSourceTokenList* list, int first, int last);
    // The first position in from..to (covered) whose token does not fit the line width when the
    // scan reaches `from` at `width`, else to + 1. `width` becomes the scan's width right before
    // that position, and `plain` whether the positions before it are (TLzWrapSummary::plain).
    int FirstMisfit(int from, int to, int lineWidth, int& width, bool& plain);
    // The summary of positions from..to (covered).
    TLzWrapSummary Summary(int from, int to);
    // The text of t changed (a layout phase dropped it): its measure is taken again.
    void Remeasure(const TSourceToken* t);
    // What the scan reads of the token at a covered position besides its marks: whether it is
    // passed over or a dot, else its measure.
    bool PassedOverAt(int pos) const { return fEntries[static_cast<std::size_t>(pos - fBase)] == kPassedOver; }
    bool DotAt(int pos) const { return fEntries[static_cast<std::size_t>(pos - fBase)] == kDot; }
    TLzWrapMeasure MeasureAt(int pos, const TSourceToken* t) const
    {
        const TEntry e = fEntries[static_cast<std::size_t>(pos - fBase)];
        return e >= 0 ? TLzWrapMeasure{e, e} : LzWrapMeasure(t);
    }

private:
    // Per position: the token's width when its fit is its width, or one of these.
    using TEntry = int16_t;
    static constexpr TEntry kPassedOver = -2;
    static constexpr TEntry kDot = -3;
    static constexpr TEntry kMeasured = -4;

    static TEntry EntryOf(const TSourceToken* t);
    [[gnu::always_inline]] TLzWrapSummary TokenSummary(int pos) const;
    TLzWrapSummary BlockSummary(int block) const;
    void Refresh();
    int Search(int b0, int b1, int lineWidth, int& width, bool& plain);

    std::vector<TEntry> fEntries;
};
