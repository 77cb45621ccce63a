// The state the facade's stages carry from one statement window to the next.
//
// A long script is formatted a window at a time: the tokenizer reads ahead of the splitter, the
// splitter ahead of the layout preparation, and so on down to the writer; each stage stops a few
// statements behind the one before it, so that whatever a stage reads or changes around a token
// (the neighbours the passes look at) is in the state the whole-text run would leave it in. The
// tokens every stage is done with are freed, and the list keeps only the live part of the text.
// The layout passes' states live here between windows (the dialect's tokenizing pass and
// splitter keep theirs in the dialect's TLzWindowPasses); a run of the whole text at once is the same stages run to the end one
// after the other.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TSourceToken;

// The passes over the token list (TLzLayoutPasses), each resumable at a list position.
struct TPrepareLayoutState {
    int next = 0;
    TSourceToken* prev = nullptr;
    TSourceToken* before = nullptr;
    bool lineBreak = false;
    bool inRegion = false;
    // A no-format region opened somewhere so far: until then no token is kept as typed.
    bool regionSeen = false;
    int commandIndent = 0;
};
// What the passes after the layout act on, noted by the preparing pass in list order, so that a
// run a window at a time visits those tokens alone instead of walking every token once more
// per pass (no token changes kind after the splitter): every comment, and every line break that
// holds an empty line, with the last token before it that is neither a blank nor a line break.
struct TLayoutPassNotes {
    std::vector<TSourceToken*> comments;
    std::vector<std::pair<TSourceToken*, TSourceToken*>> emptyLines;
};
struct TEmptyLinesState {
    int next = 0;
    TSourceToken* prev = nullptr;
    // The next of the noted empty lines (TLayoutPassNotes) not yet acted on.
    std::size_t noted = 0;
};
struct TCommentLinesState {
    int next = 0;  // the own-line comment indentation
    int blockNext = 0;  // the blank before block comments, which finds them
    // The block comments found, and the next of them for the two steps after.
    std::vector<TSourceToken*> blockComments;
    std::size_t afterNext = 0;
    std::size_t unindentNext = 0;
    // The next of the noted comments (TLayoutPassNotes) for the indentation and the blank
    // before block comments.
    std::size_t indentNoted = 0;
    std::size_t blockNoted = 0;
    // Unindented comment texts worked out but not yet put in place: a comment's column is read
    // from its line as typed, so texts change only once no later comment's line can hold them.
    std::vector<std::pair<TSourceToken*, std::u16string>> unindented;
};
struct TTrimSpacesState {
    int next = 0;
    TSourceToken* prev = nullptr;
};
struct TNoFormatState {
    int next = 0;
};

