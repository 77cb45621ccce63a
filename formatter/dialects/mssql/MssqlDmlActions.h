// The node-building helpers of the T-SQL INSERT, UPDATE and DELETE rules and of their OUTPUT
// clause. The statement nodes are the shared ones (built as the other dialects build them);
// TOP, OUTPUT, the FROM list of UPDATE and DELETE and OPTION are T-SQL's own parts of them.
#pragma once

#include "model/Parser.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// [;] WITH ctes before INSERT, UPDATE or DELETE.
void SetDmlWith(TLz_Node* statement, TSourceToken* semicolon, TSourceToken* with, TLz_List* entries);

// One parenthesised row of a VALUES list; its values are select-list items.
TLz_Node* MssqlRowValue(TLzCustomParser* p, TSourceToken* lparen, TLz_List* targets, TSourceToken* rparen);
// VALUES ( ... ), ( ... ), ...: the rows as the source's row list, the comma before a row its
// separator. One row is the value list of VALUES ( ... ) itself, laid out a value a line.
TLz_Node* MssqlInsertRows(TLzCustomParser* p, TSourceToken* values, TLz_List* rows);
// EXEC procedure [arguments] as the source of an INSERT: a call without parentheses.
// The source of INSERT ... EXEC: the EXECUTE node, wrapped so that the insert lays it out and
// reads it as the statement it is.
TLz_Node* MssqlInsertExec(TLzCustomParser* p, TLz_Node* execute);
// ( MERGE ... ) [alias]: a table reference whose source is the MERGE node, with the parentheses
// written around it.
TLz_Node* MssqlMergeSource(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* merge, TSourceToken* rparen,
                           TLz_Node* alias);
TLz_Node* MssqlDefaultValues(TLzCustomParser* p, TSourceToken* defaultTok, TSourceToken* values);
// The column list of an INSERT target, after its hints when it has any.
void MssqlSetInsertColumns(TLz_Node* target, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);
TLz_Node* MssqlInsert(TLzCustomParser* p, TSourceToken* insert, TLz_Node* top, TSourceToken* into, TLz_Node* target,
                      TLz_Node* output, TLz_Node* source);
// The target list of UPDATE: one plain table is the statement's table; several tables, or a
// join, are its table-source list.
TLz_Node* MssqlUpdate(TLzCustomParser* p, TSourceToken* update, TLz_Node* top, TLz_List* targets, TSourceToken* set,
                      TLz_List* assignments, TLz_Node* output, TLz_DummyNode* from, TLz_DummyNode* where,
                      TLz_Node* option);
// RETURNING ... INTO ... after INSERT, UPDATE or DELETE; nil leaves the statement as it is.
void MssqlSetReturning(TLz_Node* statement, TLz_Node* returning);
TLz_Node* MssqlDelete(TLzCustomParser* p, TSourceToken* del, TLz_Node* top, TSourceToken* from, TLz_Node* target,
                      TLz_Node* output, TLz_DummyNode* fromList, TLz_DummyNode* where, TLz_Node* option);

// OUTPUT items
TLz_Node* MakeOutputClause(TLzCustomParser* p, TSourceToken* output, TLz_List* items);
// OUTPUT items INTO target [( columns )] [OUTPUT items]; the columns holder: token1 "(",
// token2 ")", list1 the columns.
TLz_Node* MakeOutputInto(TLzCustomParser* p, TSourceToken* output, TLz_List* items, TSourceToken* into,
                         TLz_Attr* target, TLz_DummyNode* columns, TSourceToken* output2, TLz_List* items2);
TLz_Node* MakeOutputItem(TLzCustomParser* p, TLz_Node* expr, TLz_Node* alias);

// MERGE: the hints holder (token1 WITH, token2 "(", token3 ")", list1), the source holder
// (node1 a name, node2 a query, node3 the alias, node4 a VALUES table) and the WHEN clauses.
TLz_Node* MssqlMerge(TLzCustomParser* p, TSourceToken* merge, TLz_Node* top, TSourceToken* into, TLz_Attr* target,
                     TLz_DummyNode* hints, TLz_Node* alias, TSourceToken* usingTok, TLz_DummyNode* source,
                     TSourceToken* on, TLz_Node* condition, TLz_List* clauses, TLz_Node* output, TLz_Node* option);
// WHEN [NOT] MATCHED [BY TARGET|SOURCE] [AND c] THEN action; the AND holder: token1, node1.
// An UPDATE or DELETE action is the matched action, INSERT the not-matched one.
TLz_Node* MakeMergeClause(TLzCustomParser* p, TSourceToken* when, TSourceToken* notTok, TSourceToken* matched,
                          TSourceToken* by, TSourceToken* targetOrSource, TLz_DummyNode* andCondition,
                          TSourceToken* then, TLz_DummyNode* action, bool updateOrDelete);
TLz_DummyNode* MakeMergeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* lparen1, TLz_List* columns,
                               TSourceToken* rparen1, TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                               TSourceToken* rparen2);
