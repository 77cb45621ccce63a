// The state the facade's stages carry from one statement window to the next.
//
// A long script is formatted a window at a time: the tokenizer reads ahead of the splitter, the
// splitter ahead of the layout preparation, and so on down to the writer; each stage stops a few
// statements behind the one before it, so that whatever a stage reads or changes around a token
// (the neighbours the passes look at) is in the state the whole-text run would leave it in. The
// tokens every stage is done with are freed, and the list keeps only the live part of the text.
// The splitter's and the passes' states live here between windows (the tokenizing pass's in
// KorvelTokenizeState.h); a run of the whole text at once is the same stages run to the end one
// after the other.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TSourceToken;

// One level of the PL/SQL nesting stack of the Oracle splitter.
enum class TSplitSection { Header, Declarations, Body, Closed };
enum class TSplitUnitKind { Function, Procedure, PackageSpec, PackageBody, Block, DeclaredBlock, Plain };

struct TSplitLevel {
    TSplitSection section = TSplitSection::Header;
    int counter = 0;
};

struct TSplitUnit {
    TSplitUnitKind kind = TSplitUnitKind::Plain;
    // Levels grow as deep as the text nests; level 0 is the unit itself.
    std::vector<TSplitLevel> levels;
    bool plainUnit = true;
    bool casePending = false;

    bool IsPackage() const { return kind == TSplitUnitKind::PackageSpec || kind == TSplitUnitKind::PackageBody; }
};

// The Oracle splitter between two calls: positions are list positions.
struct TOracleSplitState {
    int next = 0;  // the next token to split
    TSplitUnit unit;
    TSourceToken* solidBefore = nullptr;
    // The command-line look-ahead: the next command line after the positions asked, and the last
    // solid token before it, found over `seen` tokens (a "none" found over fewer tokens than the
    // list now holds is looked for again).
    int command = -1;
    int lastSolid = -1;
    int seen = 0;
};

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
struct TEmptyLinesState {
    int next = 0;
    TSourceToken* prev = nullptr;
};
struct TCommentLinesState {
    int next = 0;  // the own-line comment indentation
    int blockNext = 0;  // the blank before block comments, which finds them
    // The block comments found, and the next of them for the two steps after.
    std::vector<TSourceToken*> blockComments;
    std::size_t afterNext = 0;
    std::size_t unindentNext = 0;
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

