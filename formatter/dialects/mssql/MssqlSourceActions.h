// Grammar actions for T-SQL query forms read as their own nodes: TOP ( query ), a system
// function called with "::" as a table source.
#pragma once

class TLzCustomParser;
class TLz_DummyNode;
class TLz_Node;
class TSourceToken;

// TOP ( query ) [PERCENT] [WITH TIES]: the query is the operand (the TOP clause's kind 3).
TLz_Node* MssqlTopQuery(TLzCustomParser* p, TSourceToken* top, TLz_Node* query, TSourceToken* percent,
                        TLz_DummyNode* withTies);
// ::function ( args ) as a table source: the "::" and the call, as one expression.
TLz_Node* MssqlDoubleColonCall(TLzCustomParser* p, TSourceToken* colons, TLz_Node* call);
