// Grammar actions for T-SQL query forms read as their own nodes: TOP ( query ), a system
// function called with "::" as a table source, the period clause of a temporal table, OPENJSON
// with its column schema, a table named through OPENDATASOURCE, a sort key's USING operator and
// CONVERT's NULL or NOT NULL.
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
// OPENDATASOURCE ( provider , connection ) . database . schema . object (form 9 of a name): the
// carrier holds the call's six tokens; database and schema are nullptr when left out, and dots
// holds the three dots.
struct TMssqlThreeDots {
    TSourceToken* first = nullptr;
    TSourceToken* second = nullptr;
    TSourceToken* third = nullptr;
};
TLz_Attr* MssqlOpenDataSourceName(TLzCustomParser* p, TLz_DummyNode* source, TMssqlThreeDots dots, TSourceToken* database,
                                  TSourceToken* schema, TSourceToken* object);
// expr USING operator [NULLS FIRST | LAST]: a sort key ordered by an operator, which is kept.
TLz_Node* MssqlSortUsing(TLzCustomParser* p, TLz_Node* expr, TSourceToken* usingTok, TSourceToken* op, TLz_DummyNode* nulls);
// CONVERT ( type [NOT] NULL , ... ): the words after the type.
void MssqlConvertNullable(TLz_Node* convert, TSourceToken* notTok, TSourceToken* nullTok);
// alias ( INDEX index, ... ): the indexes named after a table's alias.
TLz_Node* MssqlAliasIndex(TLz_Node* alias, TSourceToken* lparen, TSourceToken* index, TLz_List* indexes, TSourceToken* rparen);
