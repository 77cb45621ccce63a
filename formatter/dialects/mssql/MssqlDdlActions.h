// Grammar actions for the T-SQL table, index and view definitions: CREATE TABLE with its file
// groups, CREATE INDEX with INCLUDE / WITH / ON, CREATE and ALTER VIEW, the ALTER TABLE
// alterations, and the referential and index-option pieces of key constraints.
#pragma once

#include <initializer_list>

#include "tree/DdlNodes.h"

class TLzCustomParser;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// CREATE [temp kind] TABLE name ( elements [,] ) [storage] [TEXTIMAGE_ON name], or ... [( names )]
// AS query; `textImage` holds TEXTIMAGE_ON (token1) and the file group (token2).
TLz_Node* MssqlCreateTable(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                           TLz_Attr* name, TSourceToken* lparen, TLz_List* elements, TSourceToken* comma,
                           TSourceToken* rparen, TLz_Node* storage, TLz_DummyNode* textImage);
TLz_Node* MssqlCreateTableAs(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                             TLz_Attr* name, TLz_DummyNode* names, TSourceToken* as, TLz_Node* query);
// CREATE [temp kind] TABLE name OF type: a statement kept as typed, reported as a table
// definition.
TLz_Node* MssqlCreateTableOf(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                             TLz_Attr* name, TSourceToken* of, TLz_Attr* type);
// The storage clause: 1 ON file group, 2 ON DEFAULT, 3 ON scheme ( column ), 4 LOCK name.
TLz_Node* MssqlFileGroup(TLzCustomParser* p, int type, TSourceToken* word, TLz_Attr* name, TSourceToken* value,
                         TSourceToken* lparen, TLz_Attr* column, TSourceToken* rparen);

// CREATE [UNIQUE] [CLUSTERED | NONCLUSTERED] INDEX name ON table ( columns ) [options].
TLz_Node* MssqlCreateIndex(TLzCustomParser* p, TSourceToken* create, TSourceToken* unique, TSourceToken* cluster,
                           TSourceToken* index, TLz_Attr* name, TSourceToken* on, TLz_Attr* table,
                           TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen, TLz_Node* options);
// CREATE JOIN INDEX name FOR joined-table.
TLz_Node* MssqlCreateJoinIndex(TLzCustomParser* p, TSourceToken* create, TSourceToken* join, TSourceToken* index,
                               TLz_Attr* name, TSourceToken* forWord, TLz_Node* joinedTable);
// The filter of a filtered index goes to the index node itself as well as to its options (which
// keep the parts in text order).
void MssqlSetIndexFilter(TLz_Node* index, TLz_DummyNode* where);
// One key column: node1 the expression, token1 ASC or DESC, int1 0, 1 (ASC) or 2 (DESC).
TLz_DummyNode* MssqlIndexColumn(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order, int kind);
// where: the filter of a filtered index (token1 WHERE, node1 the predicate) or nil.
TLz_Node* MssqlIndexOptions(TLzCustomParser* p, TLz_Node* include, TLz_Node* with, TLz_Node* on,
                            TLz_DummyNode* where = nullptr, TLz_DummyNode* filestream = nullptr);
TLz_Node* MssqlIndexInclude(TLzCustomParser* p, TSourceToken* include, TSourceToken* lparen, TLz_List* names,
                            TSourceToken* rparen);
TLz_Node* MssqlIndexWith(TLzCustomParser* p, TSourceToken* with, TSourceToken* lparen, TLz_List* items,
                         TSourceToken* rparen);
// ON DEFAULT, ON file group, or ON scheme ( columns ) (with `lparen`).
TLz_Node* MssqlIndexOn(TLzCustomParser* p, TSourceToken* on, TSourceToken* name, TSourceToken* lparen,
                       TLz_List* columns, TSourceToken* rparen);

// CREATE | ALTER VIEW name [( columns )] [WITH attributes] AS query [WITH CHECK OPTION].
TLz_Node* MssqlCreateView(TLzCustomParser* p, TSourceToken* create, TSourceToken* view, TLz_Attr* name,
                          TLz_DummyNode* columns, TLz_Node* attributes, TSourceToken* as, TLz_Node* query,
                          TLz_DummyNode* checkOption);
TLz_Node* MssqlViewAttributes(TLzCustomParser* p, TSourceToken* with, TLz_List* names);

// ALTER TABLE name alteration.
TLz_Node* MssqlAlterTable(TLzCustomParser* p, TSourceToken* alter, TSourceToken* table, TLz_Attr* name,
                          TLz_Node* option);
// ALTER COLUMN c type [COLLATE x] [[NOT] NULL] (type set), or ALTER COLUMN c ADD | DROP ROWGUIDCOL.
TLz_Node* MssqlAlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TSourceToken* name,
                           TLz_TypeName* type, TLz_DummyNode* collate, TLz_DummyNode* nullability,
                           TSourceToken* addDrop, TSourceToken* rowGuidCol);
// [WITH CHECK | NOCHECK] ADD table constraints.
TLz_Node* MssqlAddConstraints(TLzCustomParser* p, TSourceToken* with, TSourceToken* check, TSourceToken* add,
                              TLz_List* constraints);
// DROP [COLUMN] name, ... (the items made by MssqlDropItem) or DROP CONSTRAINT name.
TLz_Node* MssqlDropColumns(TLzCustomParser* p, TSourceToken* drop, TLz_List* items);
TLz_DummyNode* MssqlDropItem(TLzCustomParser* p, TSourceToken* column, TSourceToken* name);
TLz_Node* MssqlDropConstraint(TLzCustomParser* p, TSourceToken* drop, TSourceToken* constraint, TSourceToken* name);
// [CHECK | NOCHECK] CONSTRAINT ALL | names, [ENABLE | DISABLE] TRIGGER ALL | names.
TLz_Node* MssqlSwitchAll(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TSourceToken*> words,
                         TLz_List* names);

// Constraints: a table constraint's column list with ASC or DESC after a name; the index options
// (WITH FILLFACTOR = n: int1 1, WITH ( list ): int1 2) and storage of a key; a column-level
// FOREIGN KEY REFERENCES or REFERENCES; a table-level DEFAULT ... FOR column; DEFAULT ... WITH
// VALUES; COLLATE; NOT FOR REPLICATION (as a constraint or on a reference).
TLz_Node* MssqlSortedName(TLzCustomParser* p, TSourceToken* name, TSourceToken* order);
// `holder`: node1 the WITH options, node2 the storage clause (either may be nil); nil for none.
TLz_Node* MssqlKeyStorage(TLz_Node* constraint, TLz_DummyNode* holder);
// HASH after a memory-optimized table's PRIMARY KEY NONCLUSTERED.
TLz_Node* MssqlHashKey(TLz_Node* constraint, TSourceToken* hash);
TLz_Node* MssqlForeignKey(TLzCustomParser* p, TSourceToken* foreign, TSourceToken* key, TLz_DummyNode* columns,
                          TLz_Node* references);
TLz_Node* MssqlDefault(TLzCustomParser* p, TSourceToken* def, TLz_Node* value, TSourceToken* forWord,
                       TSourceToken* column, TSourceToken* with, TSourceToken* values);
TLz_Node* MssqlCollateConstraint(TLzCustomParser* p, TSourceToken* collate, TSourceToken* name);
TLz_DummyNode* MssqlNotForReplication(TLzCustomParser* p, TSourceToken* notWord, TSourceToken* forWord,
                                      TSourceToken* replication);
TLz_Node* MssqlNotForReplicationConstraint(TLzCustomParser* p, TLz_DummyNode* words);
// Sets NOT FOR REPLICATION on the reference clause of a REFERENCES or FOREIGN KEY constraint.
TLz_Node* MssqlReferenceNotForReplication(TLz_Node* constraint, TLz_DummyNode* words);

// A system-versioned table's words as a constraint: GENERATED ALWAYS AS ROW START | END [HIDDEN]
// of a period column, PERIOD FOR SYSTEM_TIME ( start , end ) among the table's elements. The
// words (a node of parts) are the constraint's generated-column definition.
TLz_Node* MssqlPeriodConstraint(TLzCustomParser* p, TLz_Node* words);
// CREATE TABLE ... WITH ( option = value, ... ): the table's options.
void SetMssqlTableOptions(TLz_Node* createTable, TLz_Node* options);

// FILESTREAM_ON name after a table's TEXTIMAGE_ON (or alone): the holder's token3 and token4.
void MssqlSetFilestreamOn(TLz_DummyNode* textImage, TLz_DummyNode* filestreamOn);
// DROP COLUMN IF EXISTS a, b: the first item carries COLUMN (token1), IF (token3) and EXISTS (token4).
TLz_Node* MssqlDropColumnsIfExists(TLzCustomParser* p, TSourceToken* drop, TSourceToken* column, TSourceToken* ifWord,
                                   TSourceToken* exists, TLz_List* items);
// IF EXISTS of DROP [CONSTRAINT] IF EXISTS name.
void MssqlAlterIfExists(TLz_Node* option, TSourceToken* ifWord, TSourceToken* exists);
// An alteration kept as its words and clause (SET ( options ), DROP PERIOD FOR SYSTEM_TIME):
// `action` names it, the words and the node are its parts in text order.
TLz_Node* MssqlAlterWords(TLzCustomParser* p, TSourceToken* action, std::initializer_list<TSourceToken*> words,
                          TLz_Node* node);
// COLUMNSTORE of CREATE [NON]CLUSTERED COLUMNSTORE INDEX.
void MssqlSetColumnstore(TLz_Node* index, TSourceToken* columnstore);
// A word the scanner hands on as a name that begins an alteration (SWITCH, REBUILD): true, and
// the token laid out as a keyword, when it is that word.
bool MssqlIsAlterWord(TSourceToken* word, const char16_t* text);
