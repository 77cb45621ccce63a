// Field references of the statement model: TLzField (a select-list item, a column of an
// insert or update list, a column definition) and TLzFieldList, with their layout and texts,
// and ResTargetToField, which reads one select-list item into a field.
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
class TLz_Attr;
class TLzCustomExpression;
class TLz_TypeName;

enum TLzFieldType : uint8_t { lftUnknown, lftAttr, lftExpression, lftSubquery, lftColumn };

class TLzField : public TLzModelNode {
public:
    explicit TLzField(TLzComponent* AOwner = nullptr);

    TLzModelKind ModelKind() const override { return TLzModelKind::Field; }
    // A statement's fields are held by its arena: most have short names and no constraints,
    // and then go with it untouched.
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this) && (!FRare || RareOwnsNothing()); }
    void clear();

    std::u16string FieldName();
    void SetFieldName(const std::u16string& v) { SetText(&TLzFieldRare::FFieldname, v); }
    std::u16string FieldPrefix();
    void SetFieldPrefix(const std::u16string& v) { SetText(&TLzFieldRare::FFieldPrefix, v); }
    std::u16string FieldFullname();
    std::u16string FieldAlias();
    void SetFieldAlias(const std::u16string& v) { SetText(&TLzFieldRare::FFieldAlias, v); }
    std::u16string DisplayName();
    bool IsHasAs() const;
    void SetIsHasAs(bool v);
    int FieldNameLen();
    TSourceToken* FieldToken() const { return FFieldToken; }
    void SetFieldToken(TSourceToken* t) { FFieldToken = t; }
    std::u16string GetName() const override;
    TLz_Node* GetRawNode() override { return orignode ? orignode : this; }

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The walk of a field enters its value first: once the value's bounds are known, the
    // field's follow from them without a walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // Whether the field's walk goes through the walk frame (it walks nothing otherwise).
    bool WalkedInFrame() const { return orignode || FieldType == lftColumn; }
    // A field of one token (a constant or a name, no alias) that fits its line is placed
    // directly: its layout and its value's would only tell the token its node.
    void ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
              TLzOwnerLocation plocation) override;
    void ppv3_subnodes() override;
    void ppv3_addaligntokens() override;
    TAlignStyle p3_alignstyle() const override;

    // First: it sits in the tail of the base's last word.
    TLzFieldType FieldType = lftUnknown;
    TLz_AliasClause* aliasclause = nullptr;
    TLz_Attr* FieldAttr = nullptr;
    TLzCustomExpression* FieldExpr = nullptr;
    int alignlen = 0;
    int FieldNameWidth = 0;
    // The query of a select-list item that is a subquery, and the name token of a column that a
    // declared table variable lists: few fields have either, so they are kept in the rare record.
    TLz_Node* SubQuery() const { return FRare ? FRare->fSubQuery : nullptr; }
    void SetSubQuery(TLz_Node* q)
    {
        if (q || FRare)
            Rare().fSubQuery = q;
    }
    TSourceToken* ColumnName() const { return FRare ? FRare->fColumnName : nullptr; }
    void SetColumnName(TSourceToken* t)
    {
        if (t || FRare)
            Rare().fColumnName = t;
    }

    // A column definition (orignode is its TLzColumnDef): its data type, its constraints and
    // the expression of a virtual column.
    struct TLzFieldColumn {
        TLz_TypeName* FieldDataType = nullptr;
        std::vector<TLz_Node*> ColumnConstraints;
        TLz_Node* ComputedColumnExpr = nullptr;
        TSourceToken* ComputedColumnAsToken = nullptr;
        // PERSISTED and NOT NULL of a computed column, and SPARSE, as the column wrote them
        // (nil when absent).
        TSourceToken* ComputedColumnPersisted = nullptr;
        TSourceToken* ComputedColumnNot = nullptr;
        TSourceToken* ComputedColumnNull = nullptr;
        TSourceToken* Sparse = nullptr;
    };
    // The column parts as read (all empty for a field that is no column definition), and the
    // same to fill in (made on first use).
    const TLzFieldColumn& Column() const;
    TLzFieldColumn& ColumnParts() { return Rare(); }

private:
    // The node the field's walk enters first, when that walk is a frame around this node and
    // then the alias; null otherwise.
    TLz_Node* WalkLead() const;
    // The field's start or end: known, else the lead's known bound (asked first), else walked.
    TSourceToken* Bound(bool start, TLz_Node* lead);
    // The node the field lays out when its layout and that node's set no mark but the one
    // token's node; null for any other field.
    TLz_Node* PlainValue() const;
    // Does ppv3's work for a field of one token that fits its line, without the layout runs;
    // false (with nothing changed that the runs would not set alike) for any other field.
    bool LayOutOneToken(TLz_Node* pNode, TLzOwnerLocation plocation);

    TSourceToken* FFieldToken = nullptr;
    // The column parts and the texts set in place of the ones the field's nodes give: a
    // statement holds a field for each select-list item, few of which are column definitions
    // or have a text set, so they stand in one record made when the first is set, cut beside
    // the field (from its arena when it has one).
    struct TLzFieldRare : TLzFieldColumn {
        TLz_Node* fSubQuery = nullptr;
        TSourceToken* fColumnName = nullptr;
        std::u16string FFieldname;
        std::u16string FFieldPrefix;
        std::u16string FFieldAlias;
    };
    struct TLzFieldRareDelete {
        void operator()(TLzFieldRare* p) const noexcept;
    };
    std::unique_ptr<TLzFieldRare, TLzFieldRareDelete> FRare;
    TLzFieldRare& Rare();
    // Whether the record is the arena's and holds no constraints and only texts held in place.
    bool RareOwnsNothing() const noexcept;
    // A set text, empty when none was set.
    const std::u16string& Text(std::u16string TLzFieldRare::*text) const;
    void SetText(std::u16string TLzFieldRare::*text, const std::u16string& v)
    {
        if (!v.empty() || FRare)
            Rare().*text = v;
    }
};

// A non-owning list of fields (the fields belong to their statement).
class TLzFieldList : public TLz_Node, public TLzTypedItems<TLzField> {
public:
    explicit TLzFieldList(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    TLzField* GetField(int i) const { return Items(i); }
    void SetField(int i, TLzField* pcField) { Set(i, pcField); }
    int GetFieldIndexByName(const std::u16string& name);
    int GetFieldIndexByAlias(const std::u16string& alias);

    std::u16string GetAsText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    TAlignStyle p3_alignstyle() const override;
    TLinefeedsCommaOption p3_commaoption() const override;

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stCommaAfterLast = nullptr;

    // The list's bounds from its first and last fields' known bounds, without a walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
};
using TLzFieldEnumerator = TLzListEnumerator<TLzFieldList, TLzField>;

// Reads one select-list (or value-list) item into the field F of statement S.
void ResTargetToField(TCustomSqlStatement* S, TLz_Node* N, TLzField* F);
