// Where the wrap scan's searches of the index (core/LayoutWrapIndex.h) found their first token
// that does not fit, kept so that the next search of an enclosing level can be answered from
// them without another search.
//
// In a deep nesting whose lines are full, each level's scan searches from one position further
// left than the level inside it did, and finds its token one position further left too: every
// full line hands its last token on to the next. When a search went over a plain run (no line
// start, no token needing more than its width: TLzWrapSummary::plain) whose marks did not change
// since, the widths along it now are the widths then moved by what the one new token in front
// adds, and the needs along it only grow: a few tokens read back from its end tell where the
// first token that does not fit now stands, exactly as a search would. A change of a mark inside
// a noted run drops the note (the notes are told of every change, as the indexes are).
#pragma once

#include <array>

class TLzWrapIndex;
class TSourceToken;
class TSourceTokenList;

class TLzMisfitNotes {
public:
    void Clear() { fCount = 0; }
    // A mark of t changed: a note over its position no longer holds.
    void Touch(const TSourceToken* t)
    {
        if (fCount > 0)
            TouchNoted(t);
    }
    // TLzWrapIndex::FirstMisfit over positions from..to of `list` (covered by the index), taken
    // from the note of a search from one position further on when that still holds.
    int FirstMisfit(TLzWrapIndex& index, const TSourceTokenList* list, int from, int to, int lineWidth, int& width);

private:
    // A search from position `from`, entered at entryWidth, found the token at `misfit` (one past
    // the range when none), reached at widthBefore, over a plain run.
    struct TNote {
        int from;
        int entryWidth;
        int misfit;
        int widthBefore;
    };
    void Add(const TNote& note);
    void TouchNoted(const TSourceToken* t);

    // The levels of a nesting each note about one search per full line: a few notes are alive at
    // a time, and when all are taken one gives way to a new one.
    static constexpr int kNotes = 8;
    std::array<TNote, kNotes> fNotes{};
    int fCount = 0;
    int fVictim = 0;
    const TSourceTokenList* fList = nullptr;
};
