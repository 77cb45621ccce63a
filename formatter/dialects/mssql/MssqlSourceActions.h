// Grammar actions for T-SQL query forms read as their own nodes: TOP ( query ), a system
// function called with "::" as a table source, the period clause of a temporal table, OPENJSON
// with its column schema.
#pragma once

#include <initializer_list>

class TLzCustomParser;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// TOP ( query ) [PERCENT] [WITH TIES]: the query is the operand (the TOP clause's kind 3).
TLz_Node* MssqlTopQuery(TLzCustomParser* p, TSourceToken* top, TLz_Node* query, TSourceToken* percent,
                        TLz_DummyNode* withTies);
// ::function ( args ) as a table source: the "::" and the call, as one expression.
TLz_Node* MssqlDoubleColonCall(TLzCustomParser* p, TSourceToken* colons, TLz_Node* call);

// One word or node of a clause gathered in text order.
struct TMssqlClausePart {
    TMssqlClausePart(TSourceToken* t) : token(t) {}
    TMssqlClausePart(TLz_Node* n) : node(n) {}
    TSourceToken* token = nullptr;
    TLz_Node* node = nullptr;
};
// The words and values of a clause, in text order, as one node.
TLz_Node* MssqlClauseParts(TLzCustomParser* p, std::initializer_list<TMssqlClausePart> parts);
// t FOR SYSTEM_TIME range [alias]: the table reference with the period clause among its parts.
TLz_Node* MssqlTemporalTable(TLzCustomParser* p, TLz_Node* tableRef, TSourceToken* forTok, TSourceToken* systemTime,
                             TLz_Node* range);
// OPENJSON ( args ) [WITH ( columns )] [alias]: a table function whose column schema, when
// written, goes with the table reference's parts. call: OPENJSON and its parentheses; with:
// WITH and the schema's parentheses, all nullptr when there is no schema.
struct TMssqlThreeWords {
    TSourceToken* first = nullptr;
    TSourceToken* open = nullptr;
    TSourceToken* close = nullptr;
};
TLz_Node* MssqlOpenJson(TLzCustomParser* p, TMssqlThreeWords call, TLz_List* args, TMssqlThreeWords with,
                        TLz_List* columns, TLz_Node* alias);
// The value of an option: a single word is a keyword (PAGE, OFF), a dotted name stays a name.
TLz_Node* MssqlOptionWord(TLzCustomParser* p, TLz_Attr* name);
