// The Oracle tokenizing pass's and splitter's states between two windows of a script, and the
// SQL*Plus command-line tracking of a scan.
#pragma once

#include <string_view>
#include <vector>

#include "core/SourceToken.h"
#include "core/TokenSlots.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "dialects/oracle/WithDeclarations.h"

// Follows PL/SQL units through a scan: a unit starts with DECLARE or BEGIN at the start of a
// statement, with CREATE ... PROCEDURE, FUNCTION, PACKAGE, TRIGGER or TYPE, or with a WITH
// clause that declares a FUNCTION or PROCEDURE (anywhere in a statement: the query of an INSERT
// or a subquery may hold one), and its text runs to the "/" line after it. SQL*Plus reads every line of that text into the unit, so no
// word in it starts a SQL*Plus command (a statement such as EXIT WHEN ... or r := 1; at the
// start of a line is PL/SQL).
class TPlsqlUnitTracker {
public:
    bool InUnit() const { return fInUnit; }
    // The line so far is a "/" that starts it: a line break now ends the unit.
    bool SlashLineOpen() const { return fSlash; }
    void CommandStarted() { fStmtStart = true; }
    void LineBreak()
    {
        if (fSlash) {
            fInUnit = fQueryDeclarations = false;
            fStmtStart = true;
        }
        fSlash = false;
        fLineStart = true;
    }
    // Whether the next solid token's code matters to Solid (a statement's first word, the words
    // after CREATE): else any code of a solid token leaves the tracking the same.
    bool ReadsCode() const
    {
        if (fInUnit) return fQueryDeclarations && !fDeclarations.Done();
        return fStmtStart || fAfterWith || (fCreateWords >= 0 && fCreateWords < 6);
    }
    // Token objects and the output check's match records alike.
    template <class Token>
    void Solid(int code, const Token& t)
    {
        fSlash = fLineStart && t.TokenType == ttDiv;
        fLineStart = false;
        if (fInUnit) {
            if (fQueryDeclarations) QueryDeclarationsSolid(code, t.TokenType);
            return;
        }
        if (fAfterWith && (code == RW_FUNCTION || code == RW_PROCEDURE)) {
            fInUnit = fQueryDeclarations = true;
            fDeclarations = TWithDeclarations{};
            fAfterWith = false;
            fPrevCode = -1;
            QueryDeclarationsSolid(code, ttUnknown);
            return;
        }
        // Words may reach here unclassified (ReadsCode), so WITH is known by its letters too.
        fAfterWith = code == RW_WITH || IsWithWord(t.SourceCode);
        if (fStmtStart) {
            fCreateWords = code == RW_CREATE ? 0 : -1;
            fInUnit = code == RW_DECLARE || code == RW_BEGIN;
        } else if (fCreateWords >= 0 && ++fCreateWords <= 6) {
            fInUnit = code == RW_PROCEDURE || code == RW_FUNCTION || code == RW_PACKAGE || code == RW_TRIGGER ||
                      code == RW_TYPE;
        }
        fStmtStart = t.TokenType == ttSemicolon || fSlash;
    }

private:
    static bool IsWithWord(std::u16string_view s)
    {
        constexpr char16_t kWith[] = u"with";
        if (s.size() != 4) return false;
        for (int k = 0; k < 4; ++k)
            if ((s[k] | 0x20) != kWith[k]) return false;
        return true;
    }

    // A query that declares subprograms in its WITH clause is a unit through its declarations
    // and then as any statement to its ";" (or the "/" line).
    void QueryDeclarationsSolid(int code, TTokenType type)
    {
        if (!fDeclarations.Done()) {
            const int c = type == ttSemicolon ? ';' : code;
            fDeclarations.Take(c, fPrevCode);
            fPrevCode = c;
        } else if (type == ttSemicolon) {
            fInUnit = fQueryDeclarations = false;
            fStmtStart = true;
        }
    }

    bool fInUnit = false;
    bool fQueryDeclarations = false;
    TWithDeclarations fDeclarations;
    int fPrevCode = -1;
    bool fAfterWith = false;  // the last solid token was WITH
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
    int matchDepth = 0;    // parentheses open inside a MATCH_RECOGNIZE clause (0: outside one)
    int patternDepth = 0;  // parentheses open inside its PATTERN (0: outside it)
    int jsonDepth = 0;                   // parentheses open since the outermost JSON_OBJECT's "(" (0: outside one)
    unsigned long long jsonLevels = 0;   // bit d: the parenthesis open at depth d is a JSON_OBJECT call's
    TLzTokenSlots slots;                 // the memory of the tokens still to be read
};

// The SQL*Plus command-line tracking of a scan of written text (the output check's, which reads
// command lines as the tokenizing pass finds them), kept apart from the scan so that a text
// read a piece at a time carries it from one piece to the next.
struct TCommandLineState {
    bool lineStart = true;
    bool inCommand = false;
    bool continued = false;
    bool afterSemicolon = false;
    bool slashPending = false;  // a "/" that starts its line, waiting for the line's end
    bool afterBreak = true;     // the last token was a line break (the next starts in column 1)
    TPlsqlUnitTracker units;
};

// One level of the PL/SQL nesting stack of the Oracle splitter.
enum class TSplitSection { Header, Declarations, Body, Closed };
enum class TSplitUnitKind { Function, Procedure, PackageSpec, PackageBody, Block, DeclaredBlock, Plain, QueryDeclarations };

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
    // The subprograms a query's WITH clause declares (kind QueryDeclarations).
    TWithDeclarations queryDeclarations;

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
    // No token before this position is a command line or becomes one (TCommandLineAhead).
    int settled = 0;
};

