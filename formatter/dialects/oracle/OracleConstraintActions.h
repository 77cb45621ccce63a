// The node-building helpers of the Oracle grammar for constraint states, the CASCADE / KEEP
// INDEX / DROP INDEX tail of dropping a key, the ENABLE / DISABLE clause that may end ALTER
// TABLE, the inner CREATE INDEX of USING INDEX, and the keywords of SET TRANSACTION.
#pragma once

#include <initializer_list>

#include "model/Parser.h"

class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// One state item: a word (ENABLE, RELY, ...) or a pair (NOT DEFERRABLE, INITIALLY ...), or a
// USING INDEX / EXCEPTIONS INTO clause.
TLz_Node* MakeStateItem(TLzCustomParser* p, TSourceToken* word, TSourceToken* word2, TLz_Node* clause);
// Starts (state none) or grows a constraint state with an item; answers the state.
TLz_Node* AppendStateItem(TLzCustomParser* p, TLz_Node* state, TLz_Node* item);
// The state of MODIFY CONSTRAINT name state; answers the action.
TLz_Node* SetAlterConstraintState(TLz_Node* action, TLz_Node* state);

TLz_Node* MakeCascadeKeepDrop(TLzCustomParser* p, TSourceToken* cascade, TSourceToken* keep, TSourceToken* drop,
                              TSourceToken* index);
// Appends an ALTER TABLE action; a KEEP INDEX or DROP INDEX joins the DROP PRIMARY KEY or DROP
// UNIQUE before it. Answers none when there is no such action for it to join.
TLz_List* AppendAlterAction(TLzCustomParser* p, TLz_List* actions, TLz_Node* action);

// able [validate] words [( columns )] [tail: node1 USING INDEX, node2 EXCEPTIONS, node3 cascade].
TLz_Node* MakeEnableDisableItem(TLzCustomParser* p, TSourceToken* able, TSourceToken* validate,
                                std::initializer_list<TSourceToken*> words, TLz_DummyNode* columns,
                                TLz_DummyNode* tail);
TLz_Node* AppendEnableDisableItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item);
// Sets the trailing ENABLE / DISABLE clause of an ALTER TABLE node; answers the node.
TLz_Node* SetAlterEnableDisable(TLz_Node* alterTable, TLz_Node* clause);

// Words the scanner lays out as names that a rule reads as its keywords.
void MarkKeywords(std::initializer_list<TSourceToken*> words);

// USING INDEX ( CREATE INDEX ... ): the inner statement's parse node and its parentheses.
TLz_Node* SetUsingCreateIndex(TLz_Node* usingIndex, TSourceToken* lparen, TLz_Node* createIndex,
                              TSourceToken* rparen);
