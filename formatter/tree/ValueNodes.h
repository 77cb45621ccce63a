// Small generic nodes built by several grammars: the alias clause of a table or column, the
// value records of bind and host variables, the OVER clause of an analytic function, and the
// arguments of CAST and EXTRACT.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tree/Node.h"

class TLz_DummyNode;

// The word token in `slot`, made with `text` when first asked for: a keyword a node writes for
// itself only when the source has none, which most nodes never show.
TSourceToken* LzOwnedTokenOnDemand(std::unique_ptr<TSourceToken>& slot, const char16_t* text);

class TLz_AliasClause : public TLz_Node {
public:
    explicit TLz_AliasClause(TLzComponent* AOwner = nullptr);
    ~TLz_AliasClause() override;
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this) && !fAsPlaceholder; }

    std::u16string aliastext();
    TSourceToken* AliasToken();
    // The AS keyword the clause writes: the written one, else its own word made on first ask.
    TSourceToken* AsWordToken();
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // First: it fills the two bytes the base leaves in its last word.
    bool _withas = false;
    TSourceToken* _aliastoken = nullptr;
    // The written AS keyword (null when none is written).
    TSourceToken* _stAs = nullptr;
    TLz_List* _alias = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRParen = nullptr;
    TLz_List* _lstAliasColumns = nullptr;
    TSourceToken* _stIndex = nullptr;
    TLz_List* _lstIndexList = nullptr;

private:
    std::unique_ptr<TSourceToken> fAsPlaceholder;
};

class TLzValue : public TLz_Node {
public:
    explicit TLzValue(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}
    std::u16string GetAsText() override { return ValueStr; }

    std::u16string ValueName;
    std::u16string ValueStr;
    TSourceToken* SourceToken = nullptr;
};

class TLzValueList;
class TLzValueEnumerator {
public:
    explicit TLzValueEnumerator(TLzValueList* list) : lcList(list) {}
    bool MoveNext();
    TLzValue* Current() const;

private:
    int lcIndex = -1;
    TLzValueList* lcList;
};

class TLzValueList : public TLz_Node {
public:
    explicit TLzValueList(bool IsOwnsObjects = false) : TLz_Node(nullptr), fOwns(IsOwnsObjects) {}
    ~TLzValueList() override;

    int Count() const { return static_cast<int>(fcList.size()); }
    void Clear();
    int Add(TLzValue* pcValue);
    TLzValue* First() const { return fcList.empty() ? nullptr : fcList.front(); }
    int IndexOf(const TLzValue* pcValue) const;
    void Insert(int piPos, TLzValue* pcValue);
    TLzValue* Extract(int piIndex);
    TLzValue* ExtractFirst() { return fcList.empty() ? nullptr : Extract(0); }
    void Remove(int piIndex);
    TLzValue* Values(int piIndex) const { return fcList.at(static_cast<std::size_t>(piIndex)); }
    TLzValueEnumerator GetEnumerator() { return TLzValueEnumerator(this); }

private:
    std::vector<TLzValue*> fcList;
    bool fOwns;
};

class TLz_AnalyticFunction : public TLz_Node {
public:
    explicit TLz_AnalyticFunction(TLzComponent* AOwner = nullptr);
    ~TLz_AnalyticFunction() override;

    void doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation);
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // PARTITION and ORDER start their own lines; the children are not laid out by the engine.
    void ppv3_linebreak() override;

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stOver = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _partitionExprList = nullptr;
    TLz_DummyNode* _sortclause = nullptr;
    TLz_DummyNode* _ndWindAggr = nullptr;
    TLz_Node* _ndKeepDenseRank = nullptr;
    TSourceToken* _stWithin = nullptr;
    TSourceToken* _stGroup = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TLz_DummyNode* _withingroupsortclause = nullptr;
    // A named window: the name after OVER (no parentheses then), or the window inside the
    // parentheses that this one refines (OVER (w ORDER BY a)).
    TSourceToken* _stWindowName = nullptr;

private:
    std::u16string Text(bool pretty);
    // Placeholder keyword tokens made by the constructor.
    std::vector<std::unique_ptr<TSourceToken>> fPlaceholders;
};

class TLz_CastArg : public TLz_Node {
public:
    explicit TLz_CastArg(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_CastArg; }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The value is laid out as the expression it is, and the type as the node it is.
    void ppv3_subnodes() override;

    TLz_Node* _ndexpr = nullptr;
    TSourceToken* _stAs = nullptr;
    TLz_Node* _ndCastTypename = nullptr;
};

class TLz_ExtractList : public TLz_Node {
public:
    explicit TLz_ExtractList(TLzComponent* AOwner = nullptr);
    ~TLz_ExtractList() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Node* expr = nullptr;
    TSourceToken* arg = nullptr;
    TSourceToken* _stFrom = nullptr;

private:
    std::unique_ptr<TSourceToken> fFrom;
};

// A value node of kind T_Integer for an integer literal (made with no owner).
TLz_Node* MakeIntegerValue(TSourceToken* token);
