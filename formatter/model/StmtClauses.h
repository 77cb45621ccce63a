// Clauses of the statement model besides tables, joins and fields: ORDER BY items and their
// list, GROUP BY with its items, the WITH clause of common table expressions, and the locking
// clause of a query (FOR UPDATE / FOR READ ONLY).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelNode.h"
#include "tree/Node.h"
#include "core/TypedList.h"

class TCustomSqlStatement;
class TLz_Attr;
class TLz_AliasClause;
class TLz_DummyNode;
class TLzCustomExpression;

enum TLzSortType : uint8_t { srtNone, srtAsc, srtDesc };
enum TLzSortItemType : uint8_t { sitNone, sitExpression, sitSubquery };
enum TLzSortNulls : uint8_t { srnNone, srnNullsFirst, srnNullsLast };
enum TLzForUpdateType : uint8_t { futUpdate, futReadOnly, futUpdateonly, futLockInShareMode };
enum TLzForUpdateWaitType : uint8_t { fwtNone, fwtNowait, fwtWait };

class TLzOrderBy : public TLzModelNode {
public:
    explicit TLzOrderBy(TLzComponent* AOwner = nullptr);
    ~TLzOrderBy() override;

    TLzCustomExpression* SortExpr = nullptr;
    TLzSortType SortType = srtNone;
    TLzSortItemType SortItemType = sitNone;
    TLz_Node* sortSubquery = nullptr;
    TLzSortNulls SortNulls = srnNone;
    int _OrderType = 1;
    TSourceToken* _stOrder = nullptr;
    TSourceToken* _stof = nullptr;
    TSourceToken* _stInput = nullptr;
    TSourceToken* _stSequence = nullptr;
    TLz_Attr* _ndTablename = nullptr;
    TLz_DummyNode* NullsNode() { return _dnNulls.get(); }

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    TLz_Node* GetRawNode() override { return orignode ? orignode : this; }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

private:
    std::u16string Text(bool pretty);
    TLz_Node* Item() const;
    std::unique_ptr<TSourceToken> _stAsc;
    std::unique_ptr<TSourceToken> _stDesc;
    std::unique_ptr<TLz_DummyNode> _dnNulls;
};

class TLzOrderByList : public TLz_Node, public TLzTypedItems<TLzOrderBy> {
public:
    explicit TLzOrderByList(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}
    TLzOrderBy* GetValue(int i) const { return Items(i); }
    TLzListEnumerator<TLzOrderByList, TLzOrderBy> GetEnumerator() const
    {
        return TLzListEnumerator<TLzOrderByList, TLzOrderBy>(this);
    }

    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
};
using TLzOrderByEnumerator = TLzListEnumerator<TLzOrderByList, TLzOrderBy>;

class TLzGroupByItem : public TLz_Node {
public:
    explicit TLzGroupByItem(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_GroupByItem; }
    void DoParse(TCustomSqlStatement* pSql);
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stAsc = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TLz_AliasClause* _ndAlias = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLzGroupBy : public TLzModelNode {
public:
    explicit TLzGroupBy(TLzComponent* AOwner = nullptr) : TLzModelNode(AOwner) {}
    void DoParse(TCustomSqlStatement* pSql);
    std::u16string TextWithoutKeyword() { return ItemsText(false); }
    std::u16string PrettyTextWithoutKeyword() { return ItemsText(true); }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    TLz_Node* GetRawNode() override { return orignode ? orignode : this; }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stGroup = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stAll = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCubeRollup = nullptr;
    // The items: TLz_SortGroupBy or TLzGroupByItem nodes (any node laid out as a whole).
    TLz_List* GroupItems = nullptr;

private:
    std::u16string ItemsText(bool pretty);
};

class TCommonTableExpression;

// One entry of a WITH list: name [(columns)] AS (query).
class TCommonTableExpression : public TLz_Node {
public:
    explicit TCommonTableExpression(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    // The entry's name with its column list, when it has one: name(col, ...).
    std::u16string NameText(bool pretty);
    // The query's formatted text: its printer's when it has one, else its plain text.
    std::u16string QueryPrettyText();

    TLz_Attr* ndTablename = nullptr;
    TSourceToken* stlparen = nullptr;
    TSourceToken* strparen = nullptr;
    TSourceToken* stAs = nullptr;
    TLz_List* lstNamelist = nullptr;
    // The entry's query, a select statement of the model (made by the statement that reads the
    // WITH list).
    TCustomSqlStatement* ndSelect_with_parens = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLzCTE : public TLz_Node {
public:
    explicit TLzCTE(TLzComponent* AOwner = nullptr);
    ~TLzCTE() override;

    TSourceToken* stWith = nullptr;
    // RECURSIVE after WITH (MySQL), nil when not written.
    TSourceToken* stRecursive = nullptr;
    TSourceToken* stCommaBeforeWith = nullptr;
    // The PL/SQL functions and procedures declared after WITH, before the entries (Oracle): a
    // statement of the PL/SQL grammar that lays itself out; nil when none are declared.
    TLz_Node* declarations = nullptr;
    std::vector<TCommonTableExpression*>& ctes() { return Fctes; }
    // The name token of the first entry named `name`, nil when none. Compared as the model
    // compares names without regard to case: `unquoted` takes both texts without their enclosing
    // quotes or brackets, else both are compared in small letters. Entries are only appended
    // (each before its query is read), so the names are indexed as they come: a long WITH list
    // whose queries name the entries before them is not walked once per name.
    TSourceToken* FindName(std::u16string_view name, bool unquoted);

    // No printer of its own: a dialect that lays WITH lists out its own way makes its own class
    // of the list (TLzDialect::NewWithList) with a printer; the pretty text is then the printer's.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

private:
    std::u16string Text(bool pretty);
    std::vector<TCommonTableExpression*> Fctes;
    struct TNameIndex;
    std::unique_ptr<TNameIndex> FNames[2];
};

class TLzForUpdate : public TLzModelNode {
public:
    explicit TLzForUpdate(TLzComponent* AOwner = nullptr) : TLzModelNode(AOwner) {}
    void DoParse(TCustomSqlStatement* pSql);
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsText() override { return GetAsPrettyText(); }
    TLz_Node* GetRawNode() override { return orignode ? orignode : this; }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    int WaitTime = 0;
    TLzCustomExpression* UpdateList = nullptr;
    TLzForUpdateType ForUpdateType = futUpdate;
    TLzForUpdateWaitType WaitType = fwtNone;

private:
    // The tokens of the clause in source order (keywords, then the wait option's tokens).
    std::vector<TSourceToken*> LeadTokens();
    std::vector<TSourceToken*> WaitTokens();
};
