// The node-building helpers of the Oracle grammar's table organization, LOB storage, table
// partitioning and partition maintenance rules, and of the clauses kept as token runs.
#pragma once

#include <initializer_list>
#include <string_view>

#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLzParserOracleSql;
class TSourceToken;

// One token or node of a clause kept as a token run; an empty one is passed over.
struct TLzPartArg {
    TLzPartArg(TSourceToken* t) : token(t) {}
    TLzPartArg(TLz_Node* n, bool lay = true) : node(n), layout(lay) {}
    TSourceToken* token = nullptr;
    TLz_Node* node = nullptr;
    bool layout = true;
};

// A clause kept as its tokens and nodes in source order; a run given as a part is taken apart.
TLzPartsNode* DdlParts(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts);
// A run that begins a line of its own.
TLzPartsNode* DdlLine(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts);
// Appends the parts to a run (made when `run` is empty).
TLzPartsNode* AppendDdlParts(TLzCustomParser* p, TLzPartsNode* run, std::initializer_list<TLzPartArg> parts);
// A word the scanner hands over as a name that a clause takes as its keyword (HASH, LIST, MOVE,
// SPLIT ...): true, and the word is laid out as a keyword, when it is one of `words`; otherwise
// the parse fails there.
bool DdlWord(TLzCustomParser* p, TSourceToken* t, std::initializer_list<std::u16string_view> words);

// ORGANIZATION INDEX [segment attributes] [index-organized items]
TLz_Node* MakeOrganizationIndex(TLzCustomParser* p, TSourceToken* organization, TSourceToken* index,
                                TLz_Node* segment, TLz_Node* iot);
// ORGANIZATION EXTERNAL ( ... ) [REJECT LIMIT ...]
TLz_Node* MakeOrganizationExternal(TLzCustomParser* p, TSourceToken* organization, TSourceToken* external,
                                   TLz_Node* clause);
TLz_Node* MakeClusterProperties(TLzCustomParser* p, TSourceToken* cluster, TSourceToken* name, TSourceToken* lparen,
                                TLz_List* columns, TSourceToken* rparen);
TLz_Node* AppendIotItem(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item);
// PCTTHRESHOLD n, a mapping clause (MAPPING TABLE / NOMAPPING) or an overflow clause.
TLz_Node* MakeIotItem(TLzCustomParser* p, TSourceToken* pctThreshold, TSourceToken* value, TSourceToken* mapping,
                      TSourceToken* table, TLz_Node* overflow);
TLz_Node* MakeOverflow(TLzCustomParser* p, TSourceToken* including, TSourceToken* column, TSourceToken* overflow,
                       TLz_Node* segment);
// ( [TYPE driver] data properties ) [REJECT LIMIT value]: driver holds TYPE and the name,
// reject REJECT, LIMIT and the value.
TLz_Node* MakeExternalClause(TLzCustomParser* p, TSourceToken* lparen, TLz_DummyNode* driver, TLz_Node* data,
                             TSourceToken* rparen, TLz_DummyNode* reject);
// directory: DEFAULT, DIRECTORY, name; access: token1..token4 the words and parentheses,
// node1 the opaque text or node2 the USING CLOB query.
TLz_Node* MakeExternalDataProps(TLzCustomParser* p, TLz_DummyNode* directory, TLz_DummyNode* access,
                                TSourceToken* location, TSourceToken* lparen, TLz_List* locations,
                                TSourceToken* rparen);
// An empty opaque text whose tokens the parser collects up to the matching ")".
TLz_Node* StartOpaqueFormat(TLzParserOracleSql* p);
TLz_Node* MakeDirectoryLocation(TLzCustomParser* p, TSourceToken* directory, TSourceToken* colon,
                                TSourceToken* specifier);
// COMPRESS FOR ALL | DIRECT_LOAD OPERATIONS
TLz_Node* MakeCompressFor(TLzCustomParser* p, TSourceToken* compress, TSourceToken* forWord, TSourceToken* kind,
                          TSourceToken* operations);

// Appends a further table property (a run of words on a line of its own) to the properties.
TLz_Node* AddTableProperty(TLzCustomParser* p, TLz_Node* properties, TLz_Node* property);
// LOB storage: the table properties holding the clauses, a clause, its parameters and one
// parameter (kind as the parameter item numbers it; t1 .. t4 its words).
TLz_Node* MakeColumnProperties(TLzCustomParser* p, TLz_List* lobClauses);
TLz_Node* MakeLobStorage(TLzCustomParser* p, TSourceToken* lob, TSourceToken* lparen, TLz_List* columns,
                         TSourceToken* rparen, TSourceToken* store, TSourceToken* as, TSourceToken* fileKind,
                         TSourceToken* segment, TSourceToken* lparen2, TLz_Node* parameters, TSourceToken* rparen2);
TLz_Node* MakeLobStorageParameters(TLzCustomParser* p, TSourceToken* tablespace, TSourceToken* name,
                                   TLz_List* parameters, TLz_Node* storage);
TLz_Node* MakeLobParameter(TLzCustomParser* p, int kind, TSourceToken* t1, TSourceToken* t2 = nullptr,
                           TSourceToken* t3 = nullptr, TSourceToken* t4 = nullptr);
// A SecureFile word of a LOB's parameters appended to them (list nullptr: the first): COMPRESS,
// NOCOMPRESS, DEDUPLICATE, KEEP_DUPLICATES, DECRYPT, RETENTION, or the level that the COMPRESS or
// RETENTION just before takes (HIGH, MEDIUM, LOW; AUTO, MAX, NONE, MIN n). nullptr for any other.
TLz_List* AppendLobWord(TLzCustomParser* p, TLz_List* list, TSourceToken* word, TSourceToken* value = nullptr);

// What follows a table's element list: physical properties (node1), table properties (node2,
// int1 1 when they stand first) and partitioning (node3).
TLz_DummyNode* MakeTableTail(TLzCustomParser* p, TLz_Node* physical, TLz_Node* properties, bool ahead,
                             TLz_Node* partitioning);
TLz_Node* ApplyTableTail(TLz_Node* createTable, TLz_DummyNode* tail);
// CREATE TABLE name OF type
TLz_Node* SetObjectTableType(TLz_Node* createTable, TSourceToken* of, TLz_Attr* type);

// PARTITION BY method ( columns ) [rest...]: rest are runs of the clause's later parts.
TLz_Node* MakeTablePartitioning(TLzCustomParser* p, TSourceToken* partition, TSourceToken* by, TSourceToken* method,
                                TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                                std::initializer_list<TLz_Node*> rest);
// ( partition, ... ): with `ownLines` "(" begins a line and every later partition one of its own.
TLzPartsNode* MakePartitionList(TLzCustomParser* p, TSourceToken* lparen, TLz_List* partitions, TSourceToken* rparen,
                                bool ownLines);
TLz_Node* MakeTablePartition(TLzCustomParser* p, TSourceToken* word, TSourceToken* name, TLz_Node* values,
                             TLz_Node* segment, TLz_Node* subpartitions);
// MAXVALUE written as a partition bound is the keyword, not a column of that name.
void MarkBoundKeyword(TLz_Node* value);
// A list of values as a run: the items with their commas.
TLzPartsNode* ValueListParts(TLzCustomParser* p, TSourceToken* lparen, TLz_List* values, TSourceToken* rparen);

// An ALTER TABLE action kept as its parts.
TLz_Node* MakeAlterParts(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TLzPartArg> parts);
// The names of DROP ( ... ) and SET UNUSED ( ... ) as the action's names.
TLz_Node* SetAlterNames(TLz_Node* action, TLz_DummyNode* columns);
// The tail holders (CASCADE CONSTRAINTS, INVALIDATE, CHECKPOINT n) as a run.
TLz_Node* TailParts(TLzCustomParser* p, TLz_List* tail);
