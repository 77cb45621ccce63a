// The state the facade's stages carry from one statement window to the next.
//
// A long script is formatted a window at a time: the tokenizer reads ahead of the splitter, the
// splitter ahead of the layout preparation, and so on down to the writer; each stage stops a few
// statements behind the one before it, so that whatever a stage reads or changes around a token
// (the neighbours the passes look at) is in the state the whole-text run would leave it in. The
// tokens every stage is done with are freed, and the list keeps only the live part of the text.
// Every stage's state lives here between windows; a run of the whole text at once is the same
// stages run to the end one after the other.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/LzTypes.h"
#include "engine/FormattedText.h"

class TSourceToken;
class TSourceTokenList;
class TCustomSqlStatement;

// Follows PL/SQL units through a scan: a unit starts with DECLARE or BEGIN at the start of a
// statement, or with CREATE ... PROCEDURE, FUNCTION, PACKAGE, TRIGGER or TYPE, and its text
// runs to the "/" line after it. SQL*Plus reads every line of that text into the unit, so no
// word in it starts a SQL*Plus command (a statement such as EXIT WHEN ... or r := 1; at the
// start of a line is PL/SQL).
class TPlsqlUnitTracker {
public:
    bool InUnit() const { return fInUnit; }
    void CommandStarted() { fStmtStart = true; }
    void LineBreak()
    {
        if (fSlash) {
            fInUnit = false;
            fStmtStart = true;
        }
        fSlash = false;
        fLineStart = true;
    }
    void Solid(int code, const TSourceToken& t);

private:
    bool fInUnit = false;
    bool fStmtStart = true;
    bool fLineStart = true;
    bool fSlash = false;
    int fCreateWords = -1;
};

// The Oracle tokenizing pass between two calls.
struct TOracleTokenizeState {
    bool lineStart = true;
    bool inCommand = false;
    bool continued = false;
    bool afterSemicolon = false;
    bool slashPending = false;
    TSourceToken* slashToken = nullptr;
    TSourceToken* remembered = nullptr;  // an INNER or NOT waiting for its next token
    TSourceToken* prev = nullptr;        // the list's last token
    TPlsqlUnitTracker units;
};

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
    int commandIndent = 0;
};
struct TEmptyLinesState {
    int next = 0;
    TSourceToken* prev = nullptr;
};
struct TCommentLinesState {
    int next = 0;  // the own-line comment indentation
    int blockNext[3] = {0, 0, 0};  // the three passes over block comments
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

// The statement records from the layout on, with the list position of each first token.
struct TWindowStatement {
    TSimpleStmt rec;
    bool joined = false;  // separated from the one before (JoinSetStatements / BreakBetweenStatements)
};
