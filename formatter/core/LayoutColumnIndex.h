// An index of what the walk back along a line (LzTokenColumn) finds over a token range, so that
// a column on a very long line is known without that walk.
//
// The column of a token is its blank plus what each token before it adds, back to the token
// that starts its line (core/LayoutLineWalk.h: LzLineStep). What a run of tokens does to that walk
// is a summary (TLzColumnRun): whether a line starts inside the run, and the width the run adds
// after its last line start (all of the run when none). Summaries of neighbouring runs compose, so
// the index keeps them over blocks of positions in a tree and answers for any covered range in
// about log n steps. In a deep nesting that breaks its lines every level asks the columns of
// tokens about a line's length apart: with the index each costs about log n instead of the line.
//
// The summaries read the tokens' layout marks, so the index follows every change of a mark while
// it is watched (core/LayoutMarkStamps.h): a changed block is summed again before the next answer.
// The tokens' texts and kinds stay as they are while a layout run lasts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LayoutLineStarts.h"
#include "core/LayoutSummaryTree.h"
#include "core/SourceToken.h"

class TSourceTokenList;

struct TLzColumnRun {
    // A line starts inside the run: the walk back stops there.
    bool lineStart = false;
    // The width the run adds after its last line start, else the whole run's.
    int width = 0;
    // The run followed by the run `b`.
    void Append(const TLzColumnRun& b)
    {
        if (b.lineStart)
            *this = b;
        else
            width += b.width;
    }
};

// What the token t adds to the walk back along its line.
TLzColumnRun LzColumnRunOf(const TSourceToken* t);

class TLzColumnIndex : public TLzSummaryTree<TLzColumnRun, 3> {
public:
    void Clear();
    void Release();
    // Makes sure positions first..last of `list` (inside it) are covered.
    void Cover(const TSourceTokenList* list, int first, int last);
    // The summary of positions from..to (covered).
    TLzColumnRun Run(int from, int to);

private:
    TLzColumnRun BlockRun(int block) const;
    void Refresh();
};
