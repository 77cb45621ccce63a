// The node-building helpers of the MySQL grammar's table definitions: the MySQL parts of CREATE
// TABLE (IF NOT EXISTS, the table options) and the MySQL kinds of constraints (KEY, INDEX,
// FULLTEXT, AUTO_INCREMENT, COMMENT, named UNIQUE KEY). The shared parts are built by the shared
// helpers (dialects/oracle/OracleDdlActions.h).
#pragma once

#include <initializer_list>

#include "dialects/oracle/OracleDdlTableActions.h"
#include "model/Parser.h"
#include "tree/DdlNodes.h"
#include "tree/ObjectDdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// A part of a key's column list: a column, as a name node with ASC or DESC as its sort word; a
// column's leading characters, name(10); an expression in parentheses (both _TMySQLKeyPart).
TLz_Node* MySQLKeyColumn(TLzCustomParser* p, TSourceToken* name, TSourceToken* order);
TLz_Node* MySQLKeyPrefix(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* length,
                         TSourceToken* rparen, TSourceToken* order);
TLz_Node* MySQLKeyExpression(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen,
                             TSourceToken* order);

// The name of a call kept as words (ON UPDATE NOW()): cased as a function name, as the same call
// is in an expression.
TSourceToken* MySQLFunctionName(TSourceToken* name);
// A view's WITH [CASCADED | LOCAL] CHECK OPTION: the words as the holder's raw tokens, int1 the kind.
TLz_DummyNode* MySQLCheckOption(TLzCustomParser* p, TViewRestrictionType kind, TSourceToken* with, TSourceToken* scope,
                                TSourceToken* check, TSourceToken* option);
// DROP INDEX name ON table: ON and the table filed into a node made by MakeDropIndex.
TLz_Node* MySQLDropIndexOn(TLz_Node* dropIndex, TSourceToken* on, TLz_Attr* table);
// DROP VIEW [IF EXISTS] names [RESTRICT | CASCADE] filed into a node made by MakeDropView.
TLz_Node* MySQLDropViewTail(TLz_Node* dropView, TLz_DummyNode* ifExists, TLz_List* names, TSourceToken* behavior);
// Files IF NOT EXISTS and the table options into a CREATE TABLE node made by MakeCreateTable.
TLz_Node* MySQLTableTail(TLz_Node* createTable, TLz_DummyNode* ifNotExists, TLz_List* options);
// CREATE DATABASE [IF NOT EXISTS] name [options]: the options' node1 holds CHARACTER SET and the
// name, node2 COLLATE and the name.
// PARTITION BY ...: the table's partitioning, its words read here up to the ";" that ends the
// statement (left for the grammar), as one table option.
TLz_Node* MySQLPartitionOption(TLzCustomParser* p, TSourceToken* partition, TSourceToken* by);
// An ALTER TABLE action on partitions (ADD, DROP, TRUNCATE, COALESCE, REORGANIZE ... INTO,
// EXCHANGE ... WITH TABLE, ANALYZE, CHECK, OPTIMIZE, REBUILD, REPAIR, DISCARD, IMPORT): verb and
// PARTITION, then the action's words read up to the statement's end, as the partitioning of
// CREATE TABLE is. nullptr when the verb is none of these (the grammar then refuses it).
TLz_Node* MySQLPartitionAction(TLzCustomParser* p, TSourceToken* verb, TSourceToken* partition);
// An ALTER TABLE action kept as its words and clauses in source order; the names among them that
// are words of the action (VISIBLE, INVISIBLE, ENABLE, DISABLE) are cased as keywords.
TLz_Node* MySQLAlterWords(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts);
// ORDER BY columns among the changes: its words and sort items in source order.
TLz_Node* MySQLAlterOrderBy(TLzCustomParser* p, TSourceToken* order, TSourceToken* by, TLz_List* items);
// Table options written before the changes (ENGINE = InnoDB, ADD ...): each option a change of
// its own, then the changes, the comma between them before the first change.
TLz_List* MySQLOptionsBeforeActions(TLzCustomParser* p, TLz_List* options, TSourceToken* comma, TLz_List* actions);
// ALTER INDEX name VISIBLE | INVISIBLE and DISABLE | ENABLE KEYS: whether the word is one of these.
bool MySQLIsAlterWord(const TSourceToken* word, std::initializer_list<const char16_t*> words);
// The words of an option as written, the absent ones left out: token1 .. token5 in order.
TLz_DummyNode* MySQLOptionWords(TLzCustomParser* p, std::initializer_list<TSourceToken*> words);
TLz_Node* MySQLCreateDatabase(TLzCustomParser* p, TSourceToken* create, TSourceToken* database,
                              TLz_DummyNode* ifNotExists, TSourceToken* name, TLz_DummyNode* options);
// A constraint of a MySQL kind: word1 the kind's word (KEY, INDEX, FULLTEXT, UNIQUE, PRIMARY,
// AUTO_INCREMENT, COMMENT), word2 the second word (KEY after UNIQUE, FULLTEXT or PRIMARY, the
// comment's text), name the index name.
TLz_Node* MySQLConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2,
                          TSourceToken* name);
// A column: name, type and the attributes column_attrs collected (node1 the DEFAULT holder, list1
// the constraints). DEFAULT CURRENT_TIMESTAMP or NOW() and ON UPDATE CURRENT_TIMESTAMP or NOW()
// written directly after a bare TIMESTAMP belong to the type (its _lstMySQLTimestampAttrs).
TLz_Node* MySQLColumnDef(TLzCustomParser* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* attrs);
// One action of ALTER TABLE of a kind: its leading word (ADD, MODIFY, CHANGE, RENAME, DROP or
// ALTER, each where the shared action's walk reads it) and COLUMN when written.
TLzAlterTableOption* MySQLAlterAction(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                                      TSourceToken* columnWord = nullptr);
// The column definitions an ADD, MODIFY or CHANGE action adds or changes.
void SetAlterColumnDefs(TLzAlterTableOption* a, TLz_List* definitions);
// The parenthesised column names of an ADD INDEX, PRIMARY KEY, UNIQUE or FOREIGN KEY action
// (holder: token1 "(", token2 ")", list1 the names).
void SetAlterKeyColumns(TLzCustomParser* p, TLzAlterTableOption* a, TLz_DummyNode* columns);
// The body of an added key (holder of key_body: token1 the name, node1 the columns, node2 the
// index type) read into the action; returns the action.
TLzAlterTableOption* MySQLAlterKeyBody(TLzCustomParser* p, TLzAlterTableOption* a, TLz_DummyNode* body);
// ALTER IGNORE TABLE: the IGNORE word on the statement node.
void MySQLAlterIgnore(TLz_Node* alterTable, TSourceToken* ignore);
// ORDER BY a USING <: the operator after USING on the sort item.
void MySQLSortOperator(TLz_Node* sortItem, TSourceToken* op);
// ALTER TABLE name options: the table options and no actions.
TLz_Node* MySQLAlterTableOptions(TLz_Node* alterTable, TLz_List* options);
// Appends a table option to the list; an option after a comma has the comma as its TokenBefore.
TLz_List* MySQLAppendTableOption(TLzCustomParser* p, TLz_List* options, TSourceToken* comma, TLz_Node* option);
// A table option: its name words (a holder's token1 .. token3), "=" or nothing, its value.
TLz_Node* MySQLTableOption(TLzCustomParser* p, TLz_DummyNode* name, TSourceToken* equal, TSourceToken* value);
// An option among ALTER TABLE's actions (ALGORITHM=INPLACE, LOCK=NONE): the action holds the
// option node and writes it as the option writes itself.
TLz_Node* MySQLAlterTableOption(TLzCustomParser* p, TLz_Node* option);
// A table option whose value is a parenthesised list of names (UNION = (t1, t2)).
TLz_Node* MySQLTableOptionList(TLzCustomParser* p, TSourceToken* word, TSourceToken* equal, TSourceToken* lparen,
                               TLz_List* items, TSourceToken* rparen);
// CREATE TABLE name [options] [IGNORE | REPLACE] [AS] query: the holder's node1 the query, token1
// AS, token2 IGNORE or REPLACE, int1 1 for IGNORE and 2 for REPLACE, int2 1 when AS is written.
TLz_DummyNode* MySQLCreateSelect(TLzCustomParser* p, TSourceToken* as, TSourceToken* ignoreOrReplace, TLz_Node* query);
TLz_Node* MySQLCreateTableSelect(TLzCustomParser* p, TLz_Node* createTable, TLz_List* options, TLz_DummyNode* select);
// CREATE TABLE name [(] LIKE source [)].
TLz_Node* MySQLCreateTableLike(TLz_Node* createTable, TSourceToken* lparen, TSourceToken* like, TLz_Attr* source,
                               TSourceToken* rparen);
// CREATE TABLE name ( elements ) [options].
TLz_Node* MySQLCreateTableElements(TLz_Node* createTable, TSourceToken* lparen, TLz_List* elements,
                                   TSourceToken* rparen, TLz_List* options);
// USING [=] BTREE | HASH of a key or an index: the holder's token1 to token3 USING, "=" or
// nothing, the type's name; int1 1 when it follows the column list.
TLz_DummyNode* MySQLIndexType(TLzCustomParser* p, TSourceToken* usingWord, TSourceToken* equal, TSourceToken* name,
                              bool afterColumns);
// A key's name, its parenthesised columns and its index type (holder: token1 the name, node1 the
// columns' holder, node2 the index type) filed into a table-level constraint.
TLz_DummyNode* MySQLKeyBody(TLzCustomParser* p, TSourceToken* name, TLz_DummyNode* columns, TLz_DummyNode* indexType,
                            TLz_List* options);
TLz_Node* SetMySQLKeyBody(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* body);
// The options after a key's columns (table-option nodes, or null for none) filed into the key as
// its index options.
void MySQLKeyOptions(TLzCustomParser* p, TLz_Node* constraint, TLz_List* options);
// The options after CREATE INDEX's columns (table-option nodes, or null for none) filed into the
// index node as its option part.
TLz_Node* MySQLIndexOptions(TLzCustomParser* p, TLz_Node* createIndex, TLz_List* options);
// CREATE INDEX's index type, before ON or after the column list.
TLz_Node* SetMySQLIndexType(TLz_Node* createIndex, TLz_DummyNode* indexType);

// A generated column: [GENERATED ALWAYS] AS (expression) [VIRTUAL | STORED] as one column
// constraint kept in source order, the expression laid out as an expression. GENERATED, ALWAYS,
// VIRTUAL and STORED reach the grammar as names: false (and nothing made) when a word is not the
// one expected there.
bool MySQLGeneratedWords(TSourceToken* generated, TSourceToken* always);
bool MySQLGeneratedKind(TSourceToken* kind);
TLz_Node* MySQLGeneratedColumn(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                               TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen, TSourceToken* kind);
