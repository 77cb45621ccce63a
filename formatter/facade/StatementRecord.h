// The record the text writer writes a statement from, made from the statement after its parse
// and layout: its first and last tokens, its type, and whether it is written as typed.
#pragma once

#include "facade/FormattedText.h"

class TCustomSqlStatement;
class TSourceTokenList;

// `tokens` is the list the statement's tokens stand in.
TSimpleStmt StatementRecord(TCustomSqlStatement& s, const TSourceTokenList& tokens);
