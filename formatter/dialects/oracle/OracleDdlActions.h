// The node-building helpers of the Oracle grammar's CREATE TABLE and ALTER TABLE rules: column
// definitions, constraints with their reference clause and state, the physical storage clauses
// and the ALTER TABLE actions.
#pragma once

#include <initializer_list>

#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// A node grown after it was made forgets the bounds it may have cached.
void ForgetBounds(TLz_Node* n);
// A holder of up to four words in token1 .. token4 (the DDL rules read the slots, not raw tokens).
TLz_DummyNode* DdlHolder(TLzCustomParser* p, TSourceToken* t1 = nullptr, TSourceToken* t2 = nullptr,
                         TSourceToken* t3 = nullptr, TSourceToken* t4 = nullptr);
// kind: the temporary-table kind (int1); words in token1 and token2.
TLz_DummyNode* MakeTempKind(TLzCustomParser* p, int kind, TSourceToken* w1, TSourceToken* w2);
// CREATE kind TABLE name ( elements ) [on commit] [physical] or ... [physical] AS query.
TLz_Node* MakeCreateTable(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                          TLz_Attr* name, TSourceToken* lparen, TLz_List* elements, TSourceToken* rparen,
                          TLz_DummyNode* onCommit, TLz_Node* physical, TSourceToken* as, TLz_Node* query);
// The column names of CREATE TABLE name ( c1, c2 ) AS query.
void SetCreateTableNames(TLz_Node* createTable, TLz_List* names);
// [GENERATED ALWAYS] AS ( expr ) [VIRTUAL] as the virtual holder: token1 .. token6, node1 the expression.
TLz_DummyNode* MakeVirtualHolder(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                                 TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen, TSourceToken* virtualWord);
// GENERATED ... AS IDENTITY [( options )]: the words, then the options holder's "(", its list1
// items and ")", kept in text order.
TLz_Node* MakeIdentityClause(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_DummyNode* options);
// A column's DROP IDENTITY in ALTER TABLE's MODIFY: the column (named, or without a name until
// it is joined to the bare MODIFY column before it) with the two words as its identity run.
TLz_Node* MakeDropIdentity(TLzCustomParser* p, TSourceToken* name, TSourceToken* drop, TSourceToken* identity);
// VISIBLE or INVISIBLE after the column's data type.
void SetColumnVisibility(TLz_Node* columnDef, TSourceToken* word);
// name [type] [DEFAULT holder] [virtual holder] [constraints]
TLz_Node* MakeColumnDef(TLzCustomParser* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* def,
                        TLz_DummyNode* virt, TLz_List* constraints);
TLz_Node* MakeConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2);
TLz_Node* MakeReferencesConstraint(TLzCustomParser* p, TLz_Node* references);
// Sets CONSTRAINT name (holder token1, token2) on a constraint; answers the constraint.
TLz_Node* NameConstraint(TLz_Node* constraint, TLz_DummyNode* name);
void SetConstraintCheck(TLz_Node* constraint, TSourceToken* lparen, TLz_Node* condition, TSourceToken* rparen);
// The parenthesised column list holder: token1 "(", token2 ")", list1 the names.
void SetConstraintColumns(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* columns);
// An out-of-line constraint is a table-level one.
void SetConstraintLevel(TLz_Node* constraint, TLzConstraintLevel level);
void SetConstraintReferences(TLz_Node* constraint, TLz_Node* references);
void SetConstraintState(TLz_Node* constraint, TLz_Node* state);
// Appends a column constraint, or folds a state word into the constraint before it.
TLz_List* AppendConstraintItem(TLzCustomParser* p, TLz_List* list, TLz_Node* item);
// The constraints of `second` appended to `first` (either may be nil): a column's constraints
// written on both sides of its DEFAULT.
TLz_List* JoinConstraintLists(TLzCustomParser* p, TLz_List* first, TLz_List* second);
// REFERENCES table [( columns )] [MATCH holder] [ON DELETE / ON UPDATE holders, in text order].
TLz_Node* MakeReferenceClause(TLzCustomParser* p, TSourceToken* references, TLz_Attr* table, TLz_DummyNode* columns,
                              TLz_DummyNode* match, TLz_List* actions);

// CACHE / NOCACHE (cache) or PARALLEL [n] / NOPARALLEL (parallel, value).
TLz_Node* MakeTableProperties(TLzCustomParser* p, TSourceToken* cache, TSourceToken* parallel, TSourceToken* value);
// Sets the properties of a CREATE TABLE node; `ahead` when they stand before the physical ones.
TLz_Node* SetTableProperties(TLz_Node* createTable, TLz_Node* properties, bool ahead);
TLz_Node* MakePhysicalProperties(TLzCustomParser* p, TSourceToken* organization, TSourceToken* heap,
                                 TLz_Node* segment);
// Starts or grows the segment attributes clause; a physical attribute after a physical
// attribute joins its clause.
TLz_Node* AppendSegmentItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item);
TLz_Node* MakeSegmentItem(TLzCustomParser* p, TLz_Node* physicalAttribute, TSourceToken* tablespace,
                          TSourceToken* tablespaceName, TLz_Node* other);
// SEGMENT CREATION IMMEDIATE | DEFERRED as a segment attribute item of its own.
TLz_Node* MakeSegmentCreation(TLzCustomParser* p, TSourceToken* segment, TSourceToken* creation, TSourceToken* mode);
// Puts the item before the segment attributes' first.
TLz_Node* PrependSegmentItem(TLz_Node* segmentAttributes, TLz_Node* item);
TLz_Node* MakeLogging(TLzCustomParser* p, TSourceToken* word);
TLz_Node* MakeCompress(TLzCustomParser* p, TSourceToken* word, TSourceToken* value);
// ROW STORE COMPRESS BASIC | ADVANCED: the compression node with its ROW STORE words.
TLz_Node* MakeRowStoreCompress(TLzCustomParser* p, TSourceToken* row, TSourceToken* store, TSourceToken* compress,
                               TSourceToken* level);
TLz_Node* MakePhysicalAttribute(TLzCustomParser* p, TSourceToken* name, TSourceToken* value, TLz_Node* storage);
TLz_Node* MakeStorage(TLzCustomParser* p, TSourceToken* storage, TSourceToken* lparen, TLz_List* items,
                      TSourceToken* rparen);
TLz_DummyNode* MakeStorageItem(TLzCustomParser* p, int code, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3);

// Records the exact form of a SET UNUSED or DROP of columns on the action (see
// TLzAlterTableOption::_OracleDropColumn); tail holds the CASCADE CONSTRAINTS, INVALIDATE and
// CHECKPOINT n holders. Answers the action.
TLz_Node* SetDropColumnDetail(TLzCustomParser* p, TLz_Node* action, int form, TSourceToken* t1, TSourceToken* t2,
                              TSourceToken* t3, TSourceToken* t4, TLz_List* names, TLz_List* tail);
TLz_Node* MakeAlterTable(TLzCustomParser* p, TSourceToken* alter, TSourceToken* table, TLz_Attr* name,
                         TLz_List* actions);
TLz_Node* MakeAlterColumns(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                           TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);
// Segment attributes (physical attributes, TABLESPACE, logging, compression) or table properties.
TLz_Node* MakeAlterAttributes(TLzCustomParser* p, TLzAlterTableOptionType kind, TLz_Node* attributes);
// One action per physical attribute, logging clause, TABLESPACE or compression item.
TLz_List* MakeAlterSegmentActions(TLzCustomParser* p, TLz_Node* segment);
TLz_Node* MakeAlterConstraint(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                              TLz_Node* constraint);
// word [word2] [name] [TO newName] [tail holders]
TLz_Node* MakeAlterNamed(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word, TSourceToken* word2,
                         TSourceToken* name, TSourceToken* to, TSourceToken* newName, TLz_List* tail);
TLz_Node* MakeAlterDropColumns(TLzCustomParser* p, TSourceToken* drop, TLz_DummyNode* columns, TLz_List* tail);
TLz_Node* MakeAlterDropUnique(TLzCustomParser* p, TSourceToken* drop, TSourceToken* unique, TLz_DummyNode* columns,
                              TLz_List* tail);

