// The Oracle dialect's passes over a run (TLzDialectRun): the tokenizing pass and the splitter,
// whole or a window at a time.
#pragma once

#include <cstddef>

class TLzDialectRun;
struct TOracleTokenizeState;
struct TOracleSplitState;

void OracleTokenize(TLzDialectRun& run);
// Tokens are read until one starts at or after the text offset; false once the input is read to
// its end.
bool OracleTokenizeSome(TLzDialectRun& run, TOracleTokenizeState& state, std::size_t untilOffset);

// Answers the error count.
int OracleSplit(TLzDialectRun& run);
// The tokens from state.next up to (not including) list position `to`; `last` when they are the
// last of the text (the statement being collected is then registered).
void OracleSplitSome(TLzDialectRun& run, TOracleSplitState& state, int to, bool last);
