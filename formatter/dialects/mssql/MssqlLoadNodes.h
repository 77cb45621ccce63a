// Parse nodes of the T-SQL statements that load or switch something: UPDATETEXT (writes into a
// text column through a text pointer), BULK INSERT (loads a data file: the file is text only,
// nothing opens it) and ENABLE / DISABLE TRIGGER, with the rule actions that build them, and the
// actions of RECONFIGURE, SHUTDOWN, WRITETEXT and TRUNCATE TABLE's partitions.
#pragma once

#include <initializer_list>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLzParserMssqlSql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;

class _TMssqlUpdateText : public _TMssqlElement {
public:
    explicit _TMssqlUpdateText(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stUpdateText; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stUpdateText = nullptr;
    TSourceToken* _stDestTextPtr = nullptr;
    TSourceToken* _stSrcTextPtr = nullptr;
    TSourceToken* _stInsertedData = nullptr;
    TSourceToken* _stInsertOffset = nullptr;
    TSourceToken* _stDeleteLength = nullptr;
    TLz_Node* _ndDestTableColumn = nullptr;
    TLz_Node* _ndSrcTableColumn = nullptr;
};

// ENABLE or DISABLE TRIGGER {ALL | name, ...} ON target: the target is a general node holding an
// object name (node1), DATABASE (token1), or ALL and the word after it (token1, token2).
class _TMssqlDisableTrigger : public _TMssqlElement {
public:
    explicit _TMssqlDisableTrigger(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stDisable; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stDisable = nullptr;
    TSourceToken* _stTrigger = nullptr;
    TSourceToken* _stAll = nullptr;
    TSourceToken* _stOn = nullptr;
    TLz_DummyNode* _ndOnObject = nullptr;
    TLz_List* _lstTriggerNameList = nullptr;
};

class _TMssqlBulkInsert : public _TMssqlElement {
public:
    explicit _TMssqlBulkInsert(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _kwBulk; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _kwBulk = nullptr;
    TSourceToken* _kwInsert = nullptr;
    TSourceToken* _kwFrom = nullptr;
    TSourceToken* _kwDatafile = nullptr;
    TSourceToken* _kwWith = nullptr;
    TSourceToken* _Lparen = nullptr;
    TSourceToken* _Rparen = nullptr;
    TLz_Attr* _ndTableName = nullptr;
    TLz_List* _ndOptions = nullptr;
};

// An option of BULK INSERT: a word alone, word = number or string, or ORDER ( column [ASC|DESC],
// ... ), each column a general node (token1 the name, token2 ASC or DESC).
class _TMssqlBulkInsertOption : public _TMssqlElement {
public:
    explicit _TMssqlBulkInsertOption(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _kwOptionName; }
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _kwOptionName = nullptr;
    TSourceToken* _kwOptionValue = nullptr;
    TSourceToken* _stEqual = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstColumns = nullptr;

private:
    template <typename F>
    std::u16string Text(F text);
};

// A general node carrying a clause's parts to the rule that builds the statement.
TLz_DummyNode* MssqlCarrier(TLzParserMssqlSql* parser, TSourceToken* token1, TSourceToken* token2 = nullptr,
                            TSourceToken* token3 = nullptr, TLz_Node* node1 = nullptr);
// UPDATETEXT name pointer offset length [data | source-name source-pointer]: `source` holds
// either the data (token1) or the source name (node1) and its pointer (token2).
TLz_Node* MssqlUpdateText(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Attr* dest, TSourceToken* pointer,
                          TSourceToken* offset, TSourceToken* length, TLz_DummyNode* source);
// The trigger statement; `names` nil for ALL.
TLz_Node* MssqlDisableTrigger(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* trigger,
                              TSourceToken* all, TLz_List* names, TSourceToken* on, TLz_DummyNode* target);
// BULK INSERT name FROM file [WITH ( options )]; `with` carries WITH (token1), "(" (token2),
// ")" (token3) and the options (list1).
TLz_Node* MssqlBulkInsert(TLzParserMssqlSql* parser, TSourceToken* bulk, TSourceToken* insert, TLz_Attr* table,
                          TSourceToken* from, TSourceToken* file, TLz_DummyNode* with);
TLz_Node* MssqlBulkOption(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* equal, TSourceToken* value);
TLz_Node* MssqlBulkOrderOption(TLzParserMssqlSql* parser, TSourceToken* order, TSourceToken* lparen, TLz_List* columns,
                               TSourceToken* rparen);
// RECONFIGURE, SHUTDOWN and WRITETEXT: the keyword and the raw run after it, reported as `type`.
TLz_Node* MssqlReportedRawStatement(TLzParserMssqlSql* parser, TSqlStatementType type, TSourceToken* keyword);
// WITH ( PARTITIONS ( ranges ) ) of TRUNCATE TABLE: `words` are WITH, "(", PARTITIONS, "(", ")", ")".
void MssqlTruncatePartitions(TLzParserMssqlSql* parser, TLz_Node* truncate, std::initializer_list<TSourceToken*> words,
                             TLz_List* ranges);
