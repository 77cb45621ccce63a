// The node-building helpers of the DB2 grammar's own forms: the query tail (ORDER BY, FETCH
// FIRST and the trailing FOR UPDATE / FOR READ ONLY, OPTIMIZE FOR and isolation clauses),
// VALUES queries and rows, special registers and labeled durations. The forms DB2 shares with
// the other dialects are built by the shared helpers (OracleGrammarActions.h, OracleDmlActions.h,
// OracleDdlActions.h).
#pragma once

#include "model/Parser.h"

class TLzPartsNode;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// FETCH FIRST [n] ROW | ROWS ONLY: token1 .. token5 (without n token1 .. token4), all also raw.
TLz_DummyNode* Db2FetchFirst(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* first, TSourceToken* count,
                             TSourceToken* rows, TSourceToken* only);
// OFFSET n ROW | ROWS, before the FETCH FIRST holder when one follows: the holder's words start
// with OFFSET, the count and ROW or ROWS, in the order written.
TLz_DummyNode* Db2FetchFirst(TLzCustomParser* p, TLz_DummyNode* fetch, TSourceToken* offset, TSourceToken* count,
                             TSourceToken* rows);
// OPTIMIZE FOR n ROW | ROWS: token1 .. token4.
TLz_DummyNode* Db2OptimizeFor(TLzCustomParser* p, TSourceToken* optimize, TSourceToken* forTok, TSourceToken* count,
                              TSourceToken* rows);
// WITH RR | RS | CS | UR [USE AND KEEP SHARE | UPDATE | EXCLUSIVE LOCKS]: token1 the WITH, token2
// the level, token3 .. token7 the lock request.
TLz_DummyNode* Db2Isolation(TLzCustomParser* p, TSourceToken* with, TSourceToken* level, TSourceToken* use = nullptr,
                            TSourceToken* andTok = nullptr, TSourceToken* keep = nullptr, TSourceToken* mode = nullptr,
                            TSourceToken* locks = nullptr);
// FOR READ ONLY / FOR FETCH ONLY (type 2) and FOR UPDATE [OF names] [WAIT n] (type 1).
TLz_Node* Db2ForClause(TLzCustomParser* p, int type, TSourceToken* forTok, TSourceToken* word, TSourceToken* of,
                       TLz_List* names, TLz_DummyNode* wait);
TLz_DummyNode* Db2Wait(TLzCustomParser* p, TSourceToken* wait, TSourceToken* value);
// A query's ORDER BY, FETCH FIRST and trailing clauses (a list in source order), attached to the
// query they follow; a second ORDER BY for one query is an error of the parse.
void Db2QueryTail(TLzCustomParser* p, TLz_Node* query, TLz_DummyNode* sort, TLz_DummyNode* fetchFirst,
                  TLz_List* trailing);
// VALUES row, ...: a query of its own, the rows standing as its items.
TLz_Node* Db2ValuesQuery(TLzCustomParser* p, TSourceToken* values, TLz_List* rows);
// The INTO part of a VALUES query written as a statement: INTO and the targets on its value clause.
void Db2ValuesIntoTargets(TLz_Node* query, TSourceToken* into, TLz_List* targets);
// The source of INSERT: the rows of a plain VALUES query (with its isolation clause, which
// belongs to the statement), or the query.
TLz_Node* Db2InsertSource(TLzCustomParser* p, TLz_Node* query, TLz_DummyNode*& isolation);
// CURRENT DATE, CURRENT TIMESTAMP, ...: a special register as a value.
TLz_Node* Db2SpecialRegister(TLzCustomParser* p, std::initializer_list<TSourceToken*> words);
// NEXT VALUE FOR sequence, PREVIOUS VALUE FOR sequence: the sequence's next or last value.
TLz_Node* Db2SequenceValue(TLzCustomParser* p, TSourceToken* which, TSourceToken* value, TSourceToken* forTok,
                           TLz_Attr* sequence);
// A select-list item's "=": an assignment of the item, not a comparison (a = 1 AS c). It is the
// "=" outside parentheses, over the CONCAT and "=" chains of the item.
void Db2SelectItemAssign(TLz_Node* item);
// value DAYS, value MONTHS, ...: a labeled duration.
TLz_Node* Db2Duration(TLzCustomParser* p, TLz_Node* value, TSourceToken* unit);
// MERGE INTO target [alias] USING source ON condition WHEN ... [ELSE IGNORE]: the source holder
// has the name (node1) or the query (node2) and the correlation name (node3); the WHEN clauses
// are the statement's list in source order.
TLz_Node* Db2Merge(TLzCustomParser* p, TSourceToken* merge, TSourceToken* into, TLz_Attr* target, TLz_Node* alias,
                   TSourceToken* usingTok, TLz_DummyNode* source, TSourceToken* on, TLz_Node* condition,
                   TLz_List* clauses, TLz_DummyNode* elseIgnore);
// Sets the isolation clause of an INSERT, UPDATE or DELETE.
void Db2DmlIsolation(TLz_Node* statement, TLz_DummyNode* isolation);
// The names of a list (with their commas) and the closing parenthesis appended to a clause's run.
TLzPartsNode* Db2AppendNames(TLzCustomParser* p, TLzPartsNode* run, TLz_List* names, TSourceToken* rparen);
