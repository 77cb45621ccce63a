// Parse nodes of the T-SQL statistics statements and of DROP of the object kinds kept as their
// words (a raw run): UPDATE STATISTICS (its words and raw run), CREATE STATISTICS (taken apart)
// and DROP kind ..., with the rule actions that build them and the statement stubs.
#pragma once

#include <initializer_list>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLzParserMssqlSql;

// UPDATE STATISTICS and the raw run after it (raw tokens: UPDATE, STATISTICS, the run).
class _TMssqlUpdatestatistics : public _TMssqlElement {
public:
    explicit _TMssqlUpdatestatistics(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stUpdate; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stUpdate = nullptr;
    TSourceToken* _ststatistics = nullptr;
};

// CREATE STATISTICS name ON table ( column, ... ) [WHERE filter] [WITH option, ...]. The
// keywords and parentheses are its raw tokens; the options are carriers of their words.
class _TMssqlCreatestatistics : public _TMssqlElement {
public:
    explicit _TMssqlCreatestatistics(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    TLz_Attr* statistics_name = nullptr;
    TLz_Attr* table_name = nullptr;
    TLz_List* _lstColumnlist = nullptr;
    TLz_Node* filter_predicate = nullptr;
    // WITH and its options (nil without).
    TSourceToken* _stWith = nullptr;
    TLz_List* _lstOptions = nullptr;
};

// DROP kind ...: raw tokens DROP, the kind word or words and the raw run after them.
class _TMssqlDropDbObject : public _TMssqlElement {
public:
    explicit _TMssqlDropDbObject(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stDrop; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stDrop = nullptr;
    TSourceToken* _stDbObject = nullptr;
};

TLz_Node* MssqlUpdateStatistics(TLzParserMssqlSql* parser, TSourceToken* update, TSourceToken* statistics);
// `where` is the WHERE holder (node1 the filter), `with` holds WITH (token1) and the options
// (list1).
TLz_Node* MssqlCreateStatistics(TLzParserMssqlSql* parser, TSourceToken* create, TSourceToken* statistics, TLz_Attr* name,
                                TSourceToken* on, TLz_Attr* table, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                                TLz_DummyNode* where, TLz_DummyNode* with);
// DROP of a kind no other form reads: the object kinds the dialect knows give a
// _TMssqlDropDbObject, any other word a raw DROP statement (T_MssqlDrop).
TLz_Node* MssqlDropOther(TLzParserMssqlSql* parser, TSourceToken* drop, TSourceToken* kind);
// A statement stub: its leading words and the raw run after them. T_MssqlCreateSchema runs to the
// first ";" (the schema's own statements stay in it); the node is a stub afterwards.
TLz_Node* MssqlStub(TLzParserMssqlSql* parser, TNodeTag tag, std::initializer_list<TSourceToken*> words);
