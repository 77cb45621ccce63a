// The node-building helpers of the Oracle grammar's rules for schema objects other than tables:
// CREATE VIEW and its alias clause, CREATE INDEX with its index properties (partitioned, domain
// index and attribute clauses), DROP, TRUNCATE, COMMENT ON, CREATE SEQUENCE and SYNONYM, and
// CREATE MATERIALIZED VIEW and its log.
#pragma once

#include "model/Parser.h"
#include "tree/ObjectDdlNodes.h"
#include "model/OracleIndexClauses.h"
#include "model/OracleObjectStmtNodes.h"
#include "model/OracleUsingIndexClause.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// A holder of up to eight words in token1 .. token8, kind in int1.
TLz_DummyNode* ObjHolder(TLzCustomParser* p, int kind, TSourceToken* t1 = nullptr, TSourceToken* t2 = nullptr,
                         TSourceToken* t3 = nullptr, TSourceToken* t4 = nullptr, TSourceToken* t5 = nullptr,
                         TSourceToken* t6 = nullptr);
// A word the scanner gives as a name (REUSE): the rule fails unless the token is that word.
TSourceToken* ExpectWord(TSourceToken* t, const char16_t* word);
// Appends item to list (made when null); the separator, when given, becomes the item's TokenBefore.
TLz_List* AppendObjItem(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TLz_Node* item);
TLz_List* AppendObjToken(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TSourceToken* item);

// ---- CREATE VIEW
// The restriction holder: int1 1 READ ONLY / 2 CHECK OPTION, str1 the constraint name, raw tokens
// every word of the clause; with no words the holder is empty (int1 0).
TLz_DummyNode* MakeViewRestriction(TLzCustomParser* p, int kind, TSourceToken* with, TSourceToken* w2,
                                   TSourceToken* w3, TLz_DummyNode* constraintName);
TLz_Node* MakeCreateView(TLzCustomParser* p, TSourceToken* create, TSourceToken* orWord, TSourceToken* replace,
                         TLz_DummyNode* force, TSourceToken* view, TLz_Attr* name, TLz_Node* aliasClause,
                         TSourceToken* as, TLz_Node* query, TLz_DummyNode* restriction);
TLz_Node* MakeViewAliasItem(TLzCustomParser* p, TSourceToken* alias, TLz_List* constraints, TLz_Node* tableConstraint);
TLz_Node* MakeViewAliasClause(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen);

// ---- CREATE INDEX
TLz_Node* MakeCreateIndex(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* index,
                          TLz_Attr* name, TSourceToken* on, TLz_Attr* table, TSourceToken* lparen, TLz_List* columns,
                          TSourceToken* rparen, TLz_Node* properties);
// One index column: node1 the expression, token1 ASC or DESC, int1 0 / 1 / 2.
TLz_DummyNode* MakeIndexColumn(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order);
TLz_Node* MakeIndexProperties(TLzCustomParser* p, TSourceToken* indextype, TSourceToken* is, TLz_Node* domain,
                              TLz_List* options);
TLz_Node* MakeParallelClause(TLzCustomParser* p, TSourceToken* word, TSourceToken* value);
TLz_Node* MakeIndexAttribute(TLzCustomParser* p, TSourceToken* option, TLz_Node* physical, TLz_Node* logging,
                             TSourceToken* tablespace, TSourceToken* tablespaceName, TLz_Node* compression,
                             TLz_Node* parallel);
// Gives an option attribute its second word (COMPUTE STATISTICS).
TLz_Node* SetIndexOptionSecondWord(TLz_Node* attribute, TSourceToken* second);
// A physical attribute item wrapped in a clause of its own.
TLz_Node* WrapPhysicalAttribute(TLzCustomParser* p, TLz_Node* item);
TLz_Node* AppendIndexAttribute(TLzCustomParser* p, TLz_Node* attributes, TLz_Node* attribute);
TLz_Node* MakeLocalIndex(TLzCustomParser* p, TSourceToken* local, TLz_Node* range, TLz_Node* hash);
TLz_Node* MakeRangeTable(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen);
TLz_Node* MakeIndexPartition(TLzCustomParser* p, TSourceToken* partition, TSourceToken* name, TLz_Node* segment,
                             TLz_Node* subpartitions);
TLz_Node* MakeHashTable(TLzCustomParser* p, TLz_Node* storeIn, TSourceToken* lparen, TLz_List* items,
                        TSourceToken* rparen);
TLz_Node* MakeSubpartitionClause(TLzCustomParser* p, TLz_Node* storeIn, TSourceToken* lparen, TLz_List* items,
                                 TSourceToken* rparen);
TLz_Node* MakeSubpartitionItem(TLzCustomParser* p, TSourceToken* subpartition, TSourceToken* name,
                               TLz_DummyNode* tablespace, TLz_Node* compression);
TLz_Node* MakeStoreIn(TLzCustomParser* p, TSourceToken* store, TSourceToken* in, TSourceToken* lparen,
                      TLz_List* names, TSourceToken* rparen);
// head: GLOBAL, PARTITION, BY, RANGE or HASH; hashPartitions the list or the quantity of HASH.
TLz_Node* MakeGlobalIndex(TLzCustomParser* p, TLz_DummyNode* head, TSourceToken* lparen, TLz_List* columns,
                          TSourceToken* rparen, TSourceToken* lparen2, TLz_Node* partitioning, TSourceToken* rparen2,
                          TLz_Node* hashPartitions);
// A partition storage item: a holder (int1 0 TABLESPACE name, 1 OVERFLOW, 2 the VARRAY words in
// token1 .. token6) or a compression or LOB storage node.
TLz_Node* MakeStorageItem(TLzCustomParser* p, TLz_DummyNode* words, TLz_Node* clause);
// head: LOB ( item ) STORE AS; tablespace: ( TABLESPACE name ).
TLz_Node* MakeLobStorage(TLzCustomParser* p, TLz_DummyNode* head, TSourceToken* storeFile, TSourceToken* segment,
                         TLz_DummyNode* tablespace);
TLz_Node* MakeXmlIndex(TLzCustomParser* p, TSourceToken* xdb, TSourceToken* dot, TSourceToken* xmlindex,
                       TLz_Node* local, TLz_Node* parallel, TLz_DummyNode* parameters);
// PARTITION [name] VALUES LESS THAN constants [segment attributes]; the holder gives
// PARTITION, the name, VALUES, LESS and THAN in token1 .. token5 and an optional pair of
// parentheses around the constants in token6 and token7.
TLz_Node* MakeIndexPartitioning(TLzCustomParser* p, TLz_DummyNode* head, TLz_List* constants, TLz_Node* segment);
TLz_Node* MakeDomainIndex(TLzCustomParser* p, TLz_DummyNode* name, TLz_Node* local, TLz_Node* parallel,
                          TLz_DummyNode* parameters);
TLz_Node* MakeLocalDomain(TLzCustomParser* p, TSourceToken* local, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen);
TLz_Node* MakePartitionParameters(TLzCustomParser* p, TSourceToken* partition, TSourceToken* name,
                                  TLz_DummyNode* parameters);
TLz_Node* MakeExceptionsClause(TLzCustomParser* p, TSourceToken* exceptions, TSourceToken* into, TLz_Attr* table);
TLz_Node* MakeUsingIndex(TLzCustomParser* p, TSourceToken* usingWord, TSourceToken* no, TSourceToken* index,
                         TLz_Attr* name, TLz_Node* properties);

// ---- DROP and TRUNCATE
TLz_Node* MakeDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* table, TLz_Attr* name,
                        TLz_DummyNode* tail);
TLz_Node* MakeDropIndex(TLzCustomParser* p, TSourceToken* drop, TSourceToken* index, TLz_Attr* name,
                        TSourceToken* force);
// DROP INDEX followed by its words (ONLINE, FORCE, DEFERRED or IMMEDIATE INVALIDATION), kept
// after the name as written.
TLz_Node* MakeDropIndexWith(TLzCustomParser* p, TSourceToken* drop, TSourceToken* index, TLz_Attr* name,
                            TLz_List* words);
TLz_Node* MakeDropView(TLzCustomParser* p, TSourceToken* drop, TSourceToken* view, TLz_Attr* name,
                       TSourceToken* cascade, TSourceToken* constraints);
TLz_Node* MakeTruncate(TLzCustomParser* p, TSourceToken* truncate, TSourceToken* table, TLz_Attr* name);

// ---- COMMENT ON, sequences, synonyms
TLz_Node* MakeCommentOn(TLzCustomParser* p, TDBObjType kind, TSourceToken* comment, TSourceToken* on,
                        TSourceToken* word1, TSourceToken* word2, TLz_Attr* name, TSourceToken* is,
                        TSourceToken* content);
TLz_Node* MakeSequenceValue(TLzCustomParser* p, TSourceToken* sign, TSourceToken* value);
TLz_Node* MakeSequenceOption(TLzCustomParser* p, TSequenceOptionType kind, TSourceToken* word1, TSourceToken* word2,
                             TLz_Node* value);
// NOKEEP, SCALE, NOSCALE, EXTEND or NOEXTEND as a sequence option; nullptr (and a syntax error)
// for any other word.
TLz_Node* MakeSequenceWordOption(TLzCustomParser* p, TSourceToken* word);
TLz_Node* MakeCreateSequence(TLzCustomParser* p, TSourceToken* create, TSourceToken* sequence, TLz_Attr* name,
                             TLz_List* options);
TLz_Node* MakeCreateSynonym(TLzCustomParser* p, TSourceToken* create, TSourceToken* orWord, TSourceToken* replace,
                            TSourceToken* publicWord, TSourceToken* synonym, TLz_Attr* name, TSourceToken* forWord,
                            TLz_Attr* forName);

// ---- materialized views and their logs
TLz_Node* MakeMvRefresh(TLzCustomParser* p, TSourceToken* never, TSourceToken* refresh, TLz_List* options);
// word1 .. word3 are the option's words in source order; the expression is that of START WITH
// or NEXT; the USING items a list of holders.
TLz_Node* MakeMvRefreshOption(TLzCustomParser* p, TSourceToken* word1, TSourceToken* word2, TSourceToken* word3,
                              TLz_Node* expr, TLz_List* usingItems);
TLz_Node* MakeMvLogOption(TLzCustomParser* p, TLz_Node* physical, TLz_Node* logging, TSourceToken* tablespace,
                          TSourceToken* name, TSourceToken* cache);
TLz_Node* MakeMvLogWithItem(TLzCustomParser* p, TSourceToken* comma, TSourceToken* word1, TSourceToken* word2,
                            TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);
