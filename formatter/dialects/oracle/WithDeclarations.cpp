// Where the PL/SQL declarations of a WITH clause end: each one is a subprogram heading, IS or AS,
// its own declarations (nested subprograms among them) and a block; the END of that block, the
// name after it and its ";" close it. Blocks open with BEGIN, IF, CASE and LOOP (not after END).
#include "dialects/oracle/WithDeclarations.h"

#include "dialects/oracle/OracleTokenCodes.h"

bool TWithDeclarations::Take(int code, int prevCode)
{
    if (fDone) return false;
    if (fFrames.empty()) return TakeBetween(code, prevCode);
    Frame& f = fFrames.back();
    switch (f.part) {
    case Part::Heading: TakeHeading(f, code); break;
    case Part::Declarations: TakeDeclarations(f, code, prevCode); break;
    case Part::Body: TakeBody(f, code, prevCode); break;
    }
    return true;
}

// Between two declarations: the name after a subprogram's END and its ";" still belong to it;
// another FUNCTION or PROCEDURE opens the next one; anything else is the query's.
bool TWithDeclarations::TakeBetween(int code, int prevCode)
{
    if (code == RW_FUNCTION || code == RW_PROCEDURE) {
        fFrames.push_back(Frame{});
        return true;
    }
    if (code == ';' || (prevCode == RW_END && code != RW_SELECT && code != '(' && code != RW_WITH)) return true;
    fDone = true;
    return false;
}

void TWithDeclarations::TakeHeading(Frame& f, int code)
{
    if (code == '(') {
        ++f.depth;
    } else if (code == ')') {
        if (f.depth > 0) --f.depth;
    } else if (f.depth == 0 && (code == RW_IS || code == RW_AS)) {
        f.part = Part::Declarations;
    } else if (f.depth == 0 && code == ';') {
        fFrames.pop_back();  // a heading alone
    }
}

void TWithDeclarations::TakeDeclarations(Frame& f, int code, int prevCode)
{
    if (code == RW_FUNCTION || code == RW_PROCEDURE) {
        fFrames.push_back(Frame{});
    } else if (code == RW_BEGIN) {
        f.part = Part::Body;
        f.depth = 1;
    } else if (code == RW_CASE && prevCode != RW_END) {
        ++f.cases;
    } else if (code == RW_END && f.cases > 0) {
        --f.cases;
    }
}

void TWithDeclarations::TakeBody(Frame& f, int code, int prevCode)
{
    if ((code == RW_BEGIN || code == RW_IF || code == RW_CASE || code == RW_LOOP) && prevCode != RW_END) {
        ++f.depth;
    } else if (code == RW_END && --f.depth == 0) {
        fFrames.pop_back();  // a nested subprogram leaves its parent among its declarations
    }
}
