// Joins of the statement model: TLzJoin (one comma-separated FROM entry: a first table or a
// parenthesised join, then its JOIN arms), TLzJoinItem (one arm), their lists, and
// JoinExprToJoin, which flattens the grammar's join-expression tree into that shape.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "model/ModelNode.h"
#include "tree/Node.h"
#include "core/TypedList.h"

class TCustomSqlStatement;
class TLz_AliasClause;
class TLzCustomExpression;
class TLzTable;
class TLzTableList;

enum TJoinTableType : uint8_t { jttNone, jttTable, jttJoin };
enum TSelectJoinQual : uint8_t { sjqNone, sjqUsing, sjqOn };
enum TSelectJoinType : uint8_t {
    sjtNone,
    sjtCross,
    sjtNatural,
    sjtjoininner,
    sjtfullouter,
    sjtrightouter,
    sjtleftouter,
    sjtfull,
    sjtright,
    sjtleft,
    sjtunion,
    sjtCrossApply,
    sjtOuterApply
};

class TLzJoinItem;

// The arms of a join, in source order (not owning them).
class TLzJoinItemList : public TLz_Node, public TLzTypedItems<TLzJoinItem> {
public:
    explicit TLzJoinItemList(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_JoinItemList; }
    TLzJoinItem* GetItem(int i) const { return Items(i); }
    TLzListEnumerator<TLzJoinItemList, TLzJoinItem> GetEnumerator() const
    {
        return TLzListEnumerator<TLzJoinItemList, TLzJoinItem>(this);
    }

    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
};
using TLzJoinItemEnumerator = TLzListEnumerator<TLzJoinItemList, TLzJoinItem>;

class TLzJoin : public TLzModelNode {
public:
    explicit TLzJoin(TLzComponent* AOwner = nullptr);
    ~TLzJoin() override;
    // The join of a table listed without JOIN has no arms and a short alias or none: it then
    // owns nothing and goes with its statement's arena untouched.
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && FJoinItems.NodeOwnsNothing() && !FJoinItems.HasRoom() &&
               LzTextInPlace(Alias) && !_stLparen && !_stRparen;
    }

    TJoinTableType JoinTableType = jttNone;
    TLzJoin* JoinJoin = nullptr;
    TLzTable* JoinTable = nullptr;
    TLzJoinItemList& JoinItems() { return FJoinItems; }
    int NestedLevel = 0;
    std::u16string Alias;
    bool AliasWithAs = false;
    TLz_AliasClause* newalias = nullptr;

    void DoParse(TCustomSqlStatement* pSql);
    TLzTable* LeftMostTable();
    void AddLeftMostTableToList(TLzTableList& list);
    // Gives each arm the position (1-based) of the arm whose table its qualifier names, 0 for
    // the join's first table; arms that name neither keep -1. Nested joins are ordered too.
    int RefreshOrderOfJoinItem();

    std::u16string GetAsText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Its first and last parts' answers (see TLzStartFromParts, TLzEndFromParts), else the walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    void ppv3_subnodes() override;
    // Makes the join's printer (TlzJoinPP) on first request; FormatSQL never asks for it.
    void CreatePP() override;

    TSourceToken* LparenToken();
    TSourceToken* RparenToken();

private:
    TLzJoinItemList FJoinItems;
    std::unique_ptr<TSourceToken> _stLparen;
    std::unique_ptr<TSourceToken> _stRparen;
};

class TLzJoinItem : public TLz_Node {
public:
    explicit TLzJoinItem(TLzComponent* AOwner = nullptr);
    ~TLzJoinItem() override;

    TJoinTableType JoinItemTableType = jttNone;
    TLzCustomExpression* JoinQual = nullptr;
    // The ON or USING clause node JoinQual was read from (its raw tokens are the clause's words).
    TLz_Node* JoinQualSource = nullptr;
    TLzJoin* JoinItemJoin = nullptr;
    TLzTable* JoinItemTable = nullptr;
    TSelectJoinQual JoinQualType = sjqNone;
    TSelectJoinType JoinType = sjtNone;
    // Beside the kinds: the flag then takes no word of its own.
    bool hasInner = false;
    int ParentId = -1;
    TSourceToken* _stJoinHint = nullptr;

    void DoParse(TCustomSqlStatement* pSql);
    TLzTable* LeftMostTable();
    int lengthOfJoinKeyword() const;

    std::u16string GetAsText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_space() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    // Makes the arm's printer (TLzJoinItemPP) on first request; FormatSQL never asks for it.
    void CreatePP() override;

    // The qualifier's keyword and parentheses: the qualifier node's raw tokens, else owned ones.
    TSourceToken* QualToken(int index);

private:
    bool HasSource() const { return JoinItemTable || JoinItemJoin; }
    std::unique_ptr<TSourceToken> _stUsing, _stOn, _stLparen, _stRparen;
};

// The keyword text of an arm ("left outer join", "cross join", ...).
std::u16string JoinKeywordText(TLzJoinItem* item);

// A non-owning list of joins (the FROM clause) with its comma layout.
class TLzJoinList : public TLz_Node, public TLzTypedItems<TLzJoin> {
public:
    explicit TLzJoinList(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_JoinList; }
    TLzJoin* GetItem(int i) const { return Items(i); }
    TLzListEnumerator<TLzJoinList, TLzJoin> GetEnumerator() const { return TLzListEnumerator<TLzJoinList, TLzJoin>(this); }
    void AddTableToList(TLzTableList& list);

    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Its first and last joins' answers (see TLzStartFromParts, TLzEndFromParts), else the walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    TAlignStyle p3_alignstyle() const override;
    TLinefeedsCommaOption p3_commaoption() const override;
};
using TLzJoinEnumerator = TLzListEnumerator<TLzJoinList, TLzJoin>;

// True when the expression names table T (by name or alias, upper-cased) as the first part of a
// dotted name, anywhere in its operands; with U given, only when T is not U itself (T's name is
// neither U's name nor U's alias). False for a nil table.
bool ExprRefersToTable(TLzTable* T, TLzTable* U, TLz_Node* E);

TLzJoin* JoinExprToJoin(TCustomSqlStatement* S, TLz_Node* N, TLzJoin* J, bool A);
// One item of a FROM (or target) list as a join of S: a join expression through JoinExprToJoin
// (then parsed), a table reference as a join of that one table; nil for any other node. The
// join takes the item's separator as its TokenBefore.
TLzJoin* FromItemToJoin(TCustomSqlStatement* S, TLz_Node* item);
