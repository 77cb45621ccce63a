// Passes that run straight over the facade's whole token list, around the tree-driven layout:
// one before parsing seeds the layout marks from the input's blanks and line breaks and finds
// the regions that must not be formatted; four after layout settle empty lines, comment
// indentation, blanks at line ends (where words written together are glued again) and the
// unformatted regions. Each does nothing on an empty
// list. The facade runs them in this order:
//   PrepareLayout; (parse and lay out every statement, separate the statements);
//   ApplyEmptyLines; AlignCommentLines; TrimSpacesAtBreaks; KeepNoFormatLayout;
//   then writes the text (TLzFormattedTextWriter).
#pragma once

#include <string>

#include "facade/KorvelStream.h"

class TSourceToken;
class TSourceTokenList;

class TLzLayoutPasses {
public:
    static void PrepareLayout(TSourceTokenList& tokens);
    static void ApplyEmptyLines(TSourceTokenList& tokens);
    static void AlignCommentLines(TSourceTokenList& tokens);
    static void TrimSpacesAtBreaks(TSourceTokenList& tokens);
    static void KeepNoFormatLayout(TSourceTokenList& tokens);

    // True when the first word of a "--" comment (after its hyphens and blanks), lower-cased, is
    // "begin_no_format" (begin) or "end_no_format" (not begin).
    static bool IsNoFormatMarker(const std::u16string& commentText, bool begin);

    // The same passes a window at a time: each goes on from where its state stopped, over the
    // list positions before `to` (the caller keeps the tokens each looks at around a position
    // alive and in the state the earlier passes leave them in). The comment-line alignment runs as
    // its four steps; UnindentComments puts the texts it worked out in place only before list
    // position `applyBefore`.
    // With notes, the preparing pass notes what the passes after the layout act on (their
    // ...Noted forms read those tokens alone, as a run a window at a time does).
    static void PrepareLayoutSome(TSourceTokenList& tokens, TPrepareLayoutState& state, int to,
                                  TLayoutPassNotes* notes = nullptr);
    static void ApplyEmptyLinesSome(TSourceTokenList& tokens, TEmptyLinesState& state, int to);
    static void IndentCommentLinesSome(TSourceTokenList& tokens, TCommentLinesState& state, int to);
    static void SpaceBeforeBlockCommentsSome(TSourceTokenList& tokens, TCommentLinesState& state, int to);
    static void SpaceAfterBlockCommentsSome(TSourceTokenList& tokens, TCommentLinesState& state, int to);
    static void UnindentCommentsSome(TSourceTokenList& tokens, TCommentLinesState& state, int to, int applyBefore);
    // The empty-line, comment-indentation and blank-before-block-comment passes over the tokens
    // the preparing pass noted (TLayoutPassNotes) before `to`, resumable as the walks are; each
    // leaves the marks its walk over every token leaves.
    static void ApplyEmptyLinesNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes, TEmptyLinesState& state,
                                     int to);
    static void IndentCommentLinesNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes,
                                        TCommentLinesState& state, int to);
    static void SpaceBeforeBlockCommentsNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes,
                                              TCommentLinesState& state, int to);
    static void TrimSpacesAtBreaksSome(TSourceTokenList& tokens, TTrimSpacesState& state, int to);
    static void KeepNoFormatLayoutSome(TSourceTokenList& tokens, TNoFormatState& state, int to);

    // Whether two tokens that stand side by side in the input would read as one token without
    // the other tokens' text between them (a word and a word, an operator and an operator).
    static bool WrittenTogether(const TSourceToken* before, const TSourceToken* t);

private:
    static void GlueWordsWrittenTogether(TSourceToken* before, TSourceToken* t);
};
