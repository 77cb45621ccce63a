// One WHEN [NOT] MATCHED [BY TARGET | BY SOURCE] [AND condition] THEN action of a T-SQL MERGE.
// The merge statement runs DoParse on every clause, then lays them out one under the other.
#pragma once

#include <memory>
#include <string>

#include "dialects/mssql/MssqlNodes.h"

class TCustomSqlStatement;
class TLzFieldList;

// The `int1` of an action that refuses the change with SIGNAL (the DB2 arm): `token1` SIGNAL, the
// rest of its words as raw tokens, the message text in `node1`.
inline constexpr int kMergeSignalAction = 4;

class _TMssqlMergeMatchClause : public TLzMssqlPartsNode {
public:
    explicit _TMssqlMergeMatchClause(TLzComponent* AOwner = nullptr);
    ~_TMssqlMergeMatchClause() override;

    int DoParse(TCustomSqlStatement* psql);
    void ParseInto(TCustomSqlStatement* psql) override { DoParse(psql); }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stMatched = nullptr;
    TSourceToken* _stThen = nullptr;
    TSourceToken* _stAnd = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stTarget = nullptr;
    TSourceToken* _stSource = nullptr;
    TLz_Node* _ndCondition = nullptr;
    // UPDATE SET: token1 UPDATE, token2 SET, list1 the assignments; DELETE: token1, int1 3.
    TLz_DummyNode* _ndMatched = nullptr;
    // INSERT [( columns )] VALUES ( values ): token1 INSERT, token2 "(", list1, token3 ")",
    // token4 VALUES, token5 "(", list2, token6 ")"; DELETE: token1, int1 3; SIGNAL: as above.
    TLz_DummyNode* _ndNotMatched = nullptr;
    std::unique_ptr<TLzFieldList> InsertValues;
    std::unique_ptr<TLzFieldList> UpdateFields;
    std::unique_ptr<TLzFieldList> InsertColumns;
    TCustomSqlStatement* OwnerStmt = nullptr;

    // The action when it is a SIGNAL, else nothing.
    TLz_DummyNode* SignalAction() const;

private:
    TLz_DummyNode* Action() const { return _ndMatched ? _ndMatched : _ndNotMatched; }
};
