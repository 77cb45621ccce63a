// One WHEN arm of a DB2 MERGE: WHEN [NOT] MATCHED [AND condition] THEN followed by UPDATE SET ...,
// INSERT (...) VALUES (...), DELETE, or SIGNAL | RESIGNAL. The MERGE statement hands each arm
// itself; the arm reads its assignments, columns and values into field lists and lays them out.
#pragma once

#include <memory>
#include <string>

#include "model/StmtFields.h"
#include "tree/Node.h"

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_List;
class TLzCustomParser;
class TSourceToken;

class TLz_Db2MergeWhenClauseItem : public TLz_Node {
public:
    explicit TLz_Db2MergeWhenClauseItem(TLzComponent* AOwner = nullptr);
    ~TLz_Db2MergeWhenClauseItem() override;

    // Fills UpdateFields, or InsertColumns and InsertValues, from the operation; a fault while
    // reading ends the reading and keeps what was read.
    void DoParse(TCustomSqlStatement* psql);
    void ParseInto(TCustomSqlStatement* psql) override { DoParse(psql); }
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The operation starts a line under WHEN, indented; so does the VALUES of an INSERT.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stThen = nullptr;
    // token1 MATCHED | token1 NOT, token2 MATCHED, then AND in the next token and node1 the
    // condition when one is written.
    TLz_DummyNode* _ndMatchCondition = nullptr;
    // int1 1 UPDATE SET (token1, token2, list1 the assignments), 2 INSERT (token1 INSERT, token2
    // "(", list1, token3 ")", token4 VALUES, token5 "(", list2, token6 ")"), 3 DELETE (token1).
    TLz_DummyNode* _ndModificationOperation = nullptr;
    TLz_Node* _ndSignalStatement = nullptr;
    std::unique_ptr<TLzFieldList> InsertValues;
    std::unique_ptr<TLzFieldList> UpdateFields;
    std::unique_ptr<TLzFieldList> InsertColumns;
    TCustomSqlStatement* OwnerStmt = nullptr;

private:
    std::u16string Text(bool pretty);
    std::u16string OperationText(bool pretty);
};

// The arm: WHEN, the match condition, THEN, and either the operation or the signal node.
TLz_Node* Db2MergeWhenItem(TLzCustomParser* p, TSourceToken* when, TLz_DummyNode* match, TSourceToken* then,
                           TLz_DummyNode* operation, TLz_Node* signal);
// The match condition: [NOT] MATCHED [AND condition].
TLz_DummyNode* Db2MergeMatch(TLzCustomParser* p, TSourceToken* notTok, TSourceToken* matched, TSourceToken* andTok,
                             TLz_Node* condition);
// INSERT [( columns )] VALUES ( values ), as the operation of kind 2.
TLz_DummyNode* Db2MergeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* lparen1, TLz_List* columns,
                              TSourceToken* rparen1, TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                              TSourceToken* rparen2);
