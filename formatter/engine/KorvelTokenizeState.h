// The Oracle tokenizing pass's state between two windows of a script (see KorvelStream.h).
#pragma once

#include "core/SourceToken.h"
#include "dialects/oracle/OracleTokenCodes.h"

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
    // Whether the next solid token's code matters to Solid (a statement's first word, the words
    // after CREATE): else any code of a solid token leaves the tracking the same.
    bool ReadsCode() const { return !fInUnit && (fStmtStart || (fCreateWords >= 0 && fCreateWords < 6)); }
    // Token objects and the output check's match records alike.
    template <class Token>
    void Solid(int code, const Token& t)
    {
        fSlash = fLineStart && t.TokenType == ttDiv;
        fLineStart = false;
        if (fInUnit)
            return;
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
