// TLz_TableSample: the sampling part of a table reference. One node serves three dialects,
// told apart by the node's vendor: T-SQL TABLESAMPLE [SYSTEM] (n PERCENT|ROWS) [REPEATABLE (s)],
// DB2 TABLESAMPLE BERNOULLI|SYSTEM (e) [REPEATABLE (e)], and the Oracle pair
// PARTITION|SUBPARTITION [BY] (e) and SAMPLE [BLOCK] (e) [SEED (e)].
#pragma once

#include <string>
#include <vector>

#include "tree/Node.h"

class TLz_TableSample : public TLz_Node {
public:
    explicit TLz_TableSample(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_TableSample; }

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    // Visits exactly the parts the text writes, in the same order.
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Oracle: one blank before each "(", none inside; the expressions laid out on the line.
    void ppv3_space() override;
    void ppv3_subnodes() override;

    TSourceToken* _stTableSample = nullptr;
    TSourceToken* _stBernoulli = nullptr;
    TSourceToken* _stSystem = nullptr;
    TSourceToken* _stRepeatable = nullptr;
    TSourceToken* _stSampleNumber = nullptr;
    TSourceToken* _stPercentOrRows = nullptr;
    TSourceToken* _stRepeatSeed = nullptr;
    TSourceToken* _stLparen1 = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen1 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TLz_Node* _ndExpr1 = nullptr;
    TLz_Node* _ndExpr2 = nullptr;
    TLz_Node* _ndExpr3 = nullptr;
    TSourceToken* _stSample = nullptr;
    TSourceToken* _stBlock = nullptr;
    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stSeed = nullptr;
    TSourceToken* _stLparen3 = nullptr;
    TSourceToken* _stRparen3 = nullptr;

private:
    // One part of the clause: a token or a node, and whether a blank goes before it.
    struct Part {
        TLzVisitedAbs* object;
        bool blankBefore;
    };
    // The parts in text order; absent optional parts are left out.
    std::vector<Part> Parts();
    std::u16string Text(bool pretty);
};
