// The walks of the layout routines (core/LayoutEngine.h) along one line, in forms that a caller
// repeating them over a long line can keep short: the distance between two tokens of a line, and
// the break answer kept for a run of unspaced tokens.
#pragma once

class TSourceToken;
class TSourceTokenList;

// The column of `to` minus the column of `from`, an earlier token of its list, measured by the
// walk between the two alone: false (distance unset) when a line starts between them or the two
// walks would not meet at `from`, and the columns are then to be measured whole.
bool LzColumnDistance(const TSourceToken* from, const TSourceToken* to, int& distance);

// LzCanBreakBeforeToken's answer, kept for a run of tokens: the walk back from a token goes over
// the unspaced tokens before it (a run of nested parentheses, say), and every token of such a run
// without a dot gets the answer of its neighbour. Valid while the list's tokens and their kinds
// stay as they are (a layout run); the caller clears it otherwise.
struct TLzBreakRun {
    const TSourceTokenList* list = nullptr;
    int count = -1;
    int lo = 0;
    int hi = -1;
    bool answer = true;
    TSourceToken* breakToken = nullptr;
    void Clear() { *this = TLzBreakRun(); }
};
bool LzCanBreakBeforeToken(TSourceToken* ptoken, TSourceToken*& pbreaktoken, TLzBreakRun& run);
