// The tokens of a child statement made from a node of a routine body: a shared statement class
// (SELECT, INSERT, ...) bounds and lays itself out by its own token list, which a statement cut
// from the text gets from the splitter and a child made from a node does not.
#pragma once

class TCustomSqlStatement;
class TLz_Node;
class TSourceToken;

// The statement that holds the text's tokens: the first one up the owner chain from s that
// was cut from the text (s itself when it was).
TCustomSqlStatement* TopStatementOf(TCustomSqlStatement* s);
// Gives s the run of the holder's tokens from the first token its walk visits to the node's
// ";" (or the node's last token).
void GiveChildStatementTokens(TCustomSqlStatement* s, TLz_Node* node, TCustomSqlStatement* holder);
// The same for a statement whose last token is known (one that stands inside parentheses ends
// right before its ")"): the run from the first token its walk visits to last.
void GiveChildStatementTokens(TCustomSqlStatement* s, TSourceToken* last, TCustomSqlStatement* holder);
