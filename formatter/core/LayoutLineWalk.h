// The walks of the layout routines (core/LayoutEngine.h) along one line, in forms that a caller
// repeating them over a long line can keep short: the distance between two tokens of a line, and
// the break answer kept for a run of unspaced tokens.
#pragma once

#include "core/LayoutEngine.h"
#include "core/SourceToken.h"

class TSourceTokenList;

// One step of the walk back along a line from a token: what token t, which stands before it,
// adds to its column. The walk stops at t once t is added (the line starts at t) or before t is
// added (t ends the line before).
enum class TLzLineStep { Go, StopAfter, StopBefore };

[[gnu::always_inline]] inline TLzLineStep LzLineStep(const TSourceToken* t, int& column)
{
    if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
        return TLzLineStep::Go;
    if (t->pp_linebreakafter() > 0)
        return TLzLineStep::StopBefore;
    if (t->TokenType == ttSlashStarComment && LzIsReindentedComment(t)) {
        // Its last line will stand where its first line starts plus the last line's width
        // within the comment: the input's indentation of that line says nothing here.
        column += LzReindentedLastLineWidth(t) + t->pp_spaceafter() + t->pp_spacebefore();
        return t->pp_linebreakbefore() > 0 ? TLzLineStep::StopAfter : TLzLineStep::Go;
    }
    // A text of one line adds its width and both blanks (what p3_tokenlength says of it, with
    // one pass over the text instead of three).
    const TLzLastLine tail = LzLastLine(t->SourceCode);
    column += tail.lineFeed ? t->p3_tokenlength() : tail.width + t->pp_spaceafter() + t->pp_spacebefore();
    return t->pp_linebreakbefore() > 0 || tail.lineFeed ? TLzLineStep::StopAfter : TLzLineStep::Go;
}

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
