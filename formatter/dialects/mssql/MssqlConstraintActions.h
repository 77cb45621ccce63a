// Grammar actions for the T-SQL forms of column and table constraints: the key constraints with
// their CLUSTERED or NONCLUSTERED, and IDENTITY with its seed and increment.
#pragma once

#include "tree/DdlNodes.h"

class TLzCustomParser;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// PRIMARY KEY or UNIQUE, the index kind word (or nil), and for a table constraint the
// parentheses (token1, token2 of parens) around the column names.
TLz_Node* MssqlKeyConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2,
                             TSourceToken* cluster, TLz_DummyNode* parens, TLz_List* columns);
// IDENTITY [( seed , increment )].
TLz_Node* MssqlIdentityConstraint(TLzCustomParser* p, TSourceToken* identity, TSourceToken* lparen, TLz_Node* seed,
                                  TSourceToken* comma, TLz_Node* increment, TSourceToken* rparen);
