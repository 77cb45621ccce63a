// The node-building helpers of the Oracle grammar's INSERT, UPDATE, DELETE and MERGE rules.
#pragma once

#include "model/Parser.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// The source of a single-table INSERT or the values of an INTO clause. VALUES ( values ) has
// the values; a query the query node; VALUES call the call; VALUES name the record name.
// Each row of a VALUES list (a value or a parenthesised list) as one item, its comma kept.
TLz_List* MakeRowTargets(TLzCustomParser* p, TLz_List* rows);
TLz_Node* MakeInsertValues(TLzCustomParser* p, TSourceToken* values, TSourceToken* lparen, TLz_List* items,
                           TSourceToken* rparen);
TLz_Node* MakeInsertQuery(TLzCustomParser* p, TLz_Node* query);
TLz_Node* MakeInsertFuncSource(TLzCustomParser* p, TSourceToken* values, TLz_Node* call);
TLz_Node* MakeInsertRecordSource(TLzCustomParser* p, TSourceToken* values, TLz_Attr* record);
// An INSERT target: a name or query with its alias, and the column list when written.
TLz_Node* MakeInsertTarget(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias);
void SetInsertColumns(TLz_Node* target, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);
// An UPDATE or DELETE target written like a call: name [alias] ( arguments ); raw tokens ( and ).
TLz_Node* MakeCallTarget(TLzCustomParser* p, TLz_Attr* name, TLz_Node* alias, TSourceToken* lparen, TLz_List* args,
                         TSourceToken* rparen);
// INSERT INTO target source [returning]: the statement node (raw tokens INSERT, INTO).
TLz_Node* MakeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* into, TLz_Node* target,
                     TLz_Node* source, TLz_Node* returning);
// INSERT [ALL|FIRST] ...: the INTO clauses (unconditional or after ELSE), the WHEN branches,
// ELSE and the query.
TLz_Node* MakeMultiInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* allOrFirst, TLz_List* whens,
                          TSourceToken* elseTok, TLz_List* intos, TLz_Node* query);
TLz_Node* MakeInsertInto(TLzCustomParser* p, TSourceToken* into, TLz_Node* target, TLz_Node* values);
TLz_Node* MakeInsertCondition(TLzCustomParser* p, TSourceToken* when, TLz_Node* condition, TSourceToken* then,
                              TLz_List* intos);
// RETURNING rows INTO names / RETURNING rows BULK COLLECT INTO names.
TLz_Node* MakeReturning(TLzCustomParser* p, TSourceToken* returning, TLz_List* rows, TSourceToken* bulk,
                        TSourceToken* collect, TSourceToken* into, TLz_List* names);
// name = expression
TLz_Node* MakeSetAssign(TLzCustomParser* p, TLz_Attr* name, TSourceToken* op, TLz_Node* value);
// ( expressions ) operator ( query )
TLz_Node* MakeSetRowAssign(TLzCustomParser* p, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                           TSourceToken* op, TLz_Node* query);
TLz_Node* MakeUpdate(TLzCustomParser* p, TSourceToken* update, TLz_Node* target, TSourceToken* set,
                     TLz_List* assignments, TLz_DummyNode* where, TLz_Node* returning);
TLz_Node* MakeDelete(TLzCustomParser* p, TSourceToken* del, TSourceToken* from, TLz_Node* target,
                     TLz_DummyNode* where, TLz_Node* returning);
// MERGE INTO name [alias] USING source [alias] ON condition; the branches come as holders.
TLz_Node* MakeMerge(TLzCustomParser* p, TSourceToken* merge, TSourceToken* into, TLz_Attr* target,
                    TLz_Node* targetAlias, TSourceToken* usingTok, TLz_Attr* sourceName, TLz_Node* sourceQuery,
                    TLz_Node* sourceAlias, TSourceToken* on, TLz_Node* condition, TLz_DummyNode* branches);
// The branches of a MERGE in one holder: node1 the MATCHED branch, node2 the NOT MATCHED branch,
// int1 1 when NOT MATCHED is written first.
TLz_DummyNode* MakeMergeBranches(TLzCustomParser* p, TLz_DummyNode* matched, TLz_DummyNode* notMatched,
                                 bool notMatchedFirst);
// WHEN MATCHED THEN UPDATE SET assignments [WHERE c] [DELETE [WHERE] c]
TLz_DummyNode* MakeMergeMatched(TLzCustomParser* p, TSourceToken* when, TSourceToken* matched, TSourceToken* then,
                                TSourceToken* update, TSourceToken* set, TLz_List* assignments,
                                TSourceToken* del, TSourceToken* deleteWhere, TLz_Node* deleteCondition);
// The WHERE condition of a MERGE arm (a holder: WHERE and the condition) into the arm's part.
void SetMergeArmCondition(TLz_DummyNode* arm, TLz_DummyNode* condition);
// WHEN NOT MATCHED THEN INSERT ( columns ) VALUES ( values ) [WHERE c]
TLz_DummyNode* MakeMergeNotMatched(TLzCustomParser* p, TSourceToken* when, TSourceToken* notTok,
                                   TSourceToken* matched, TSourceToken* then, TSourceToken* insert,
                                   TSourceToken* lparen1, TLz_List* columns, TSourceToken* rparen1,
                                   TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                                   TSourceToken* rparen2);
