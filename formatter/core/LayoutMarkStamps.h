// When the layout marks of a token range last changed, so that a measure taken over the range
// (the wrap scan's spans) can ask whether it still holds without being undone by a change
// anywhere else in the statement.
//
// Each list position of the watched list gets the number of the last change of a mark of its
// token; a range's answer is the largest of those numbers, found through two levels of block
// maxima (64 positions, then 64 blocks), so that asking costs a few dozen reads whatever the
// range's length and noting a change costs three stores. Positions are covered from the first
// range asked to be watched on, growing as later ranges reach past it; a change at a position
// not covered cannot touch any range a measure was taken over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LayoutColumnIndex.h"
#include "core/LayoutLineStarts.h"
#include "core/LayoutMisfitNotes.h"
#include "core/LayoutWrapIndex.h"

class TSourceToken;
class TSourceTokenList;

class TLzMarkStamps {
public:
    // Forgets the list and every number (a new layout run).
    void Clear();
    // As Clear, giving back the room of a long statement.
    void Release();
    // The number of the last change so far; a measure taken now keeps it.
    std::uint32_t Now() const { return fNow; }
    // Makes sure changes at positions first..last of `list` are numbered from now on.
    void Cover(const TSourceTokenList* list, int first, int last);
    // Whether a mark of a token at positions first..last changed after the change numbered
    // `since` (a position not covered since then counts as changed).
    bool ChangedSince(const TSourceTokenList* list, int first, int last, std::uint32_t since) const;
    // A mark of t changed. Most runs (a script's short statements) cover no position: the change
    // then concerns nothing here.
    void Touch(const TSourceToken* t)
    {
        if (!fStamp.empty() || !fLineStarts.Idle() || !fWrapIndex.Idle() || !fColumns.Idle())
            TouchCovered(t);
    }
    // The text of t changed (a layout phase emptied it): measures of it are taken again, and
    // every range holding it counts as changed.
    void TextChanged(const TSourceToken* t)
    {
        fWrapIndex.Remeasure(t);
        TouchCovered(t);
    }
    // The line starts of the same changes, kept beside the numbers and forgotten with them.
    TLzLineStarts& LineStarts() { return fLineStarts; }
    // The wrap scan's index of the same changes, kept and forgotten the same way.
    TLzWrapIndex& WrapIndex() { return fWrapIndex; }
    // The index of the walks back along a line, kept and forgotten the same way.
    TLzColumnIndex& Columns() { return fColumns; }
    // Where the wrap index's searches found a token that does not fit, kept and forgotten the
    // same way.
    TLzMisfitNotes& Misfits() { return fMisfits; }

private:
    void TouchCovered(const TSourceToken* t);

    static constexpr int kBlockBits = 6;
    static constexpr int kBlock = 1 << kBlockBits;
    static constexpr int kSuperBits = 2 * kBlockBits;
    static constexpr int kSuper = 1 << kSuperBits;

    const TSourceTokenList* fList = nullptr;
    // Positions fBase .. fBase + size - 1 are covered; fBase is a multiple of kSuper.
    int fBase = 0;
    std::uint32_t fNow = 0;
    // Past the numbers' range every range answers changed.
    bool fWrapped = false;
    std::vector<std::uint32_t> fStamp;
    std::vector<std::uint32_t> fBlockMax;
    std::vector<std::uint32_t> fSuperMax;
    TLzLineStarts fLineStarts;
    TLzWrapIndex fWrapIndex;
    TLzColumnIndex fColumns;
    TLzMisfitNotes fMisfits;
};

// The stamps a thread's mark changes go to (nil: none). Answers the one watched before, for the
// caller to put back.
TLzMarkStamps* LzWatchMarks(TLzMarkStamps* stamps);
// Notes a change of a mark of t with the watched stamps (called by the token's mark setters).
void LzNoteMarkStamp(const TSourceToken* t);
// Notes with the watched stamps that a layout phase changed the text of t.
void LzNoteTextChanged(const TSourceToken* t);
// The line starts of the watched stamps, nil when none are watched.
TLzLineStarts* LzWatchedLineStarts();
// The column index of the watched stamps, nil when none are watched.
TLzColumnIndex* LzWatchedColumns();
