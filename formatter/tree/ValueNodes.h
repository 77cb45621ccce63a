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
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && (!FParts || (LzNodeArenaMemory(FParts.get()) && !FParts->asPlaceholder));
    }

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

    // The parts a plain alias has none of: a column list ( a, b ) and an index list.
    TSourceToken* stLparen() const { return Part(&TLzAliasParts::stLparen); }
    TSourceToken* stRParen() const { return Part(&TLzAliasParts::stRParen); }
    TLz_List* lstAliasColumns() const { return Part(&TLzAliasParts::lstAliasColumns); }
    TSourceToken* stIndex() const { return Part(&TLzAliasParts::stIndex); }
    TLz_List* lstIndexList() const { return Part(&TLzAliasParts::lstIndexList); }
    void SetstLparen(TSourceToken* v) { SetPart(&TLzAliasParts::stLparen, v); }
    void SetstRParen(TSourceToken* v) { SetPart(&TLzAliasParts::stRParen, v); }
    void SetlstAliasColumns(TLz_List* v) { SetPart(&TLzAliasParts::lstAliasColumns, v); }
    void SetstIndex(TSourceToken* v) { SetPart(&TLzAliasParts::stIndex, v); }
    void SetlstIndexList(TLz_List* v) { SetPart(&TLzAliasParts::lstIndexList, v); }

private:
    // A long select list holds an alias for many of its items, nearly all a single name: the
    // rarer parts, and the AS word made for a host, stand in one record cut beside the clause
    // when the first is set.
    struct TLzAliasParts {
        TSourceToken* stLparen = nullptr;
        TSourceToken* stRParen = nullptr;
        TLz_List* lstAliasColumns = nullptr;
        TSourceToken* stIndex = nullptr;
        TLz_List* lstIndexList = nullptr;
        std::unique_ptr<TSourceToken> asPlaceholder;
    };
    struct TLzPartsDelete {
        void operator()(TLzAliasParts* p) const noexcept;
    };
    template <class T>
    T* Part(T* TLzAliasParts::*field) const
    {
        return FParts ? (*FParts).*field : nullptr;
    }
    template <class T, class V>
    void SetPart(T TLzAliasParts::*field, V v)
    {
        if (v || FParts)
            Parts().*field = v;
    }
    TLzAliasParts& Parts();
    std::unique_ptr<TLzAliasParts, TLzPartsDelete> FParts;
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
