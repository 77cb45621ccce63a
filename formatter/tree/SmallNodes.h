// Small nodes of the generic family: the DISTINCT/ALL clause of a select list, the join
// expression record, the TRIM argument list and a positional parameter.
#pragma once

#include <string>

#include "tree/FuncCall.h"
#include "tree/Node.h"

class TLz_Attr;
class TLz_AliasClause;
class TLz_DummyNode;

enum TDistinctType : uint8_t { dtNone, dtDistinct, dtDistinctOn, dtAll, dtUnique, dtDistinctRow };

enum TJoinType : uint8_t {
    JOIN_CROSS,
    JOIN_NATURAL,
    JOIN_UNION,
    JOIN_FULL,
    JOIN_LEFT,
    JOIN_RIGHT,
    JOIN_FULLOUTER,
    JOIN_LEFTOUTER,
    JOIN_RIGHTOUTER,
    JOIN_INNER,
    JOIN_NESTED,
    JOIN_CROSSAPPLY,
    JOIN_OUTERAPPLY,
    JOIN_STRAIGHT
};

class TLz_SelectDistinct : public TLz_Node {
public:
    explicit TLz_SelectDistinct(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_SelectDistinct; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // DISTINCT ON ( ... ): the parentheses hug the expressions, which are laid out as any other.
    void ppv3_space() override;
    void ppv3_subnodes() override;

    TDistinctType DistinctType = dtNone;
    TSourceToken* st = nullptr;
    TLz_List* exprlist = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLz_JoinExpr : public TLz_Node {
public:
    explicit TLz_JoinExpr(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_JoinExpr; }
    // Walks the join in the order it is written, so that its text keeps every token.
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // A long FROM clause holds one for every join: only the fields the grammar sets are kept (its
    // USING columns are the qualifier's, TLz_JoinQual).
    TJoinType jointype = JOIN_CROSS;
    TLz_Node* larg = nullptr;
    TLz_Node* rarg = nullptr;
    TLz_Node* quals = nullptr;
    TLz_AliasClause* newalias = nullptr;
    TLz_DummyNode* _join_type = nullptr;
    TSourceToken* _join_hint = nullptr;
};

class TLz_TrimList : public TLz_Node {
public:
    explicit TLz_TrimList(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_TrimList; }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Node* expr = nullptr;
    TLz_List* exprlist = nullptr;
    int trimtype = trtnone;
};

class TLz_ParamNo : public TLz_Node {
public:
    explicit TLz_ParamNo(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ParamNo; }

    int number = 0;
    TLz_Node* paramtypename = nullptr;
    TLz_List* indirection = nullptr;
};
