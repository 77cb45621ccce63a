// The column options of DB2's table definitions that stand as separate words after a column:
// the LOB options (LOGGED | NOT LOGGED, COMPACT | NOT COMPACT), a DATALINK's link control, INLINE LENGTH, COMPRESS SYSTEM
// DEFAULT, the check attributes that follow a CHECK or REFERENCES option ([NOT] ENFORCED,
// ENABLE | DISABLE QUERY OPTIMIZATION) and the functional dependency inside CHECK.
//
// The grammar reads each of these words as its own item after the previous option (so that a NOT
// can still open NOT NULL, NOT LOGGED, NOT COMPACT or NOT ENFORCED with one look-ahead); the
// routines here fold an item into the option it belongs to.
#pragma once

#include <initializer_list>
#include <string_view>

#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// A column option of a kind, at the column's level.
TLzConstraint* Db2ColumnConstraint(TLzCustomParser* p, TLzConstraintType type);
// LOGGED or COMPACT, with its NOT (or nullptr): a LOB option constraint of the column.
TLz_Node* Db2LobOption(TLzCustomParser* p, TSourceToken* notWord, TSourceToken* word);
// INLINE LENGTH n, or COMPRESS SYSTEM DEFAULT or IMPLICITLY HIDDEN (the kind of the words only): a
// constraint whose words (three, the last nullptr where there are two) are held in a dummy.
TLz_Node* Db2WordsOption(TLzCustomParser* p, bool inlineLength, std::initializer_list<TSourceToken*> words);
// True when the token's text is the word, in any case (a word the keyword table does not hold).
bool Db2IsWord(TSourceToken* t, std::u16string_view word);
// A DATALINK column's link control: the holder of its words, with the file-link options in node1.
TLz_Node* Db2DatalinkOption(TLzCustomParser* p, TLz_DummyNode* control);
// Appends a column option; a COMPACT part joins the LOGGED part just before it (one LOB option).
TLz_List* Db2AppendColumnOption(TLzCustomParser* p, TLz_List* options, TLz_Node* option);
// Adds an enforcement part (token1 NOT or nullptr, token2 ENFORCED) or an optimization part
// (ENABLE | DISABLE, QUERY, OPTIMIZATION) to a CHECK, REFERENCES or FOREIGN KEY constraint. False
// (a syntax error) for any other constraint, for a part given twice and for an enforcement part
// after the optimization part.
bool Db2AttachCheckAttributes(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* enforced,
                              TLz_DummyNode* optimization);
// The last option of a list (nullptr for none).
TLz_Node* Db2LastOption(TLz_List* options);
// left DETERMINED BY right, inside CHECK ( ... ).
TLz_Node* Db2DeterminedBy(TLzCustomParser* p, TLz_Node* left, TSourceToken* determined, TSourceToken* by, TLz_Node* right);
// CREATE TABLE name OF type: the OF part of a typed table.
TLz_Node* Db2TypedTable(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* of, TLz_Node* type);
