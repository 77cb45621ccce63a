// Token-level layout routines: columns computed from the layout marks, shifting of token ranges,
// alignment, list commas and keyword padding, and the token-list questions about the input's
// line breaks and comments. The node-level engine (LayoutNodeEngine.h) and the node classes'
// layout phases are built on them.
//
// Columns are 0-based and computed from the marks alone, by walking back along the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/FmtOpt.h"
#include "core/LzTypes.h"

class TSourceToken;
class TSourceTokenList;
class TLz_Node;

// A token text's last line: its width, and whether the text holds a line feed. One backward
// pass, which for most token texts (one line) is the whole answer.
struct TLzLastLine {
    int width;
    bool lineFeed;
};
[[gnu::always_inline]] inline TLzLastLine LzLastLine(std::u16string_view s)
{
    // Asked for every token of every enclosing node's scan: four characters at a time while none
    // of them is CR or below (a lane below 0x0E sets its top bit in the test), then one test per
    // character for the characters above CR, which are nearly all of them.
    const char16_t* const begin = s.data();
    const char16_t* const end = begin + s.size();
    const char16_t* p = end;
    while (p - begin >= 4) {
        std::uint64_t four;
        std::memcpy(&four, p - 4, sizeof four);
        if (((four - 0x000E000E000E000EULL) & ~four & 0x8000800080008000ULL) != 0)
            break;
        p -= 4;
    }
    while (p != begin && (p[-1] > u'\r' || (p[-1] != u'\n' && p[-1] != u'\r')))
        --p;
    const int width = static_cast<int>(end - p);
    if (p == begin)
        return {width, false};
    const std::size_t n = static_cast<std::size_t>(p - begin);
    return {width, s[n - 1] == u'\n' || s.substr(0, n).find(u'\n') != std::u16string_view::npos};
}

// Column of a token on its output line. With `stopAt` the backward walk ends at that token (a
// node's start token). A nil token gives 0. A block comment over several lines counts as the
// writer will put it, its later lines re-indented to its column; so the measure holds while its
// text is the input's, that is during the layout, before the comment passes re-indent it.
int LzTokenColumn(const TSourceToken* token, const TSourceToken* stopAt);
// A block comment over several lines among laid-out code: the writer re-indents its lines after
// the first to the column it starts in.
bool LzIsReindentedComment(const TSourceToken* t);
// The width of such a comment's last line from the comment's column, measured on the input.
int LzReindentedLastLineWidth(const TSourceToken* t);
// Column of pendtoken minus column of pstarttoken; 0 for the same list position.
int LzHLen(const TSourceToken* pstarttoken, const TSourceToken* pendtoken);

// While a layout run lasts, the routines here that change marks (the shift and the alignment
// below, the line-width wrap) note the lowest list position each call changed. A wrap scan that
// takes up an earlier scan of the same tokens asks the notes whether what that scan measured
// still stands. Outside a run nothing is noted.
void LzStartMarkNotes();
void LzStopMarkNotes();
// The number of notes so far, to ask later about the notes made after this moment.
std::size_t LzMarkNoteCount();
void LzNoteMarksChanged(const TSourceToken* from);
// Whether a note made since `since` (a count taken earlier) reached below list position pos.
bool LzMarksChangedBelow(const TSourceTokenList* list, int pos, std::size_t since);

// Horizontal shift of a token range. When the range starts a line (asked for, or already so),
// its first token's indentation grows (or shrinks) by piStartPos and so does every other line
// start of the range; otherwise the other line starts move by pOffset. Blanks never go below 0.
// pnode, when given, is recorded as ppNode of the tokens that have none yet.
void LzAdjustOffset(TSourceToken* pstarttoken, TSourceToken* pendtoken, TLz_Node* pnode, TSourceToken* pfromtoken,
                    bool pIsInc, int pOffset, int piStartPos, bool pStartNewline);
// The offset of a start token measured from an earlier token on its line (the start token's own
// indentation when the offset token stands after it).
int LzOffsetFromToken(TSourceToken* pstarttoken, TSourceToken* pOffsetToken);

// Whether a line may be broken right before ptoken. When not, pbreaktoken is where the break
// may go instead (the unary minus before an operand), or nil (inside a dotted name).
bool LzCanBreakBeforeToken(TSourceToken* ptoken, TSourceToken*& pbreaktoken);

// Gives each collected token the largest column among them (measured within the node that
// starts at nodeStart); the list is emptied in every case.
void LzAlignTokens(TSourceTokenList& aligntokens, const TSourceToken* nodeStart);

// List commas and keywords.
// Marks of a list comma by the list style (posOfitem: index of the item before the comma).
void LzFormatLfComma(const TLzOwnerLocations& locations, TSourceToken* ptoken, TAlignStyle palignstyle,
                     TLinefeedsCommaOption plfcomma, int pSpaceBefore, int posOfitem);
// Extra indentation items get from commas that lead their lines.
int LzOffsetDueToLfComma(TAlignStyle palignstyle, TLinefeedsCommaOption plfcomma);
// The comma rule on a text: pstr followed by the comma (and its line break or blank).
std::u16string LzFormatLfCommaText(const std::u16string& pstr, const std::u16string& pcomma,
                                   TAlignStyle palignstyle, TLinefeedsCommaOption plfcomma);
// Pads a keyword to a width: left-justified adds blanks after it, else before it.
void LzPadKeyword(TSourceToken* ptoken, int plen, bool Isleft);
// Whether two tokens (the first not after the second) are written on one line.
bool LzTokenInSameLine(TSourceToken* ptoken1, TSourceToken* ptoken2);

// Token-list questions about input line breaks, blanks and the comments that belong to a token.
int LzLinebreakAfterThisToken(const TSourceTokenList& list, int pPos);
int LzLinebreakBeforeThisToken(const TSourceTokenList& list, int pPos);
int LzSpaceBeforeThisToken(const TSourceTokenList& list, int pPos);
// Position of the first comment of the comment lines that stand right before pst, or -1.
int LzAcceptableCommentBeforeThisToken(const TSourceTokenList& list, const TSourceToken* pst);
// The text of the comments from pCmtPos up to the last comment before pToken, laid out again
// with pIndentSize blanks at the start of each line.
std::u16string LzGetAcceptableCommentBeforeThisToken(const TSourceTokenList& list, const TSourceToken* pToken,
                                                     int pCmtPos, int pIndentSize);
// Position of the last comment that belongs behind pToken (its line; for the last code token of
// the list, the rest of the text), or -1.
int LzAcceptableCommentAfterThisToken(const TSourceTokenList& list, const TSourceToken* pToken);
