#include "model/StmtFields.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "tree/DottedName.h"
#include "core/LayoutEngine.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"
#include "tree/ListRoutines.h"

// ---------------------------------------------------------------------------------------------
// TLzField

TLzField::TLzField(TLzComponent* AOwner) : TLzModelNode(AOwner) { FNodetype = T_Invalid; }

// A statement holds a field for every select-list item: rarely set fields belong in the rare
// record.
static_assert(sizeof(void*) != 8 || sizeof(TLzField) <= 144, "a field grew");

void TLzField::TLzFieldRareDelete::operator()(TLzFieldRare* p) const noexcept
{
    p->~TLzFieldRare();
    LzNodeFreeWith(p, sizeof(TLzFieldRare));
}

TLzField::TLzFieldRare& TLzField::Rare()
{
    if (!FRare)
        FRare.reset(::new (LzNodeAllocateWith(this, sizeof(TLzFieldRare))) TLzFieldRare());
    return *FRare;
}

bool TLzField::RareOwnsNothing() const noexcept
{
    return LzNodeArenaMemory(FRare.get()) && FRare->ColumnConstraints.capacity() == 0 &&
           LzTextInPlace(FRare->FFieldname) && LzTextInPlace(FRare->FFieldPrefix) && LzTextInPlace(FRare->FFieldAlias);
}

const TLzField::TLzFieldColumn& TLzField::Column() const
{
    static const TLzFieldColumn none;
    return FRare ? *FRare : none;
}

const std::u16string& TLzField::Text(std::u16string TLzFieldRare::*text) const
{
    static const std::u16string none;
    return FRare ? (*FRare).*text : none;
}

void TLzField::clear()
{
    if (FRare) {
        FRare->FFieldname.clear();
        FRare->FFieldAlias.clear();
        FRare->FFieldPrefix.clear();
    }
    FieldExpr = nullptr;
    SetSubQuery(nullptr);
    FieldType = lftUnknown;
    if (aliasclause)
        aliasclause->_withas = false;
}

std::u16string TLzField::FieldName()
{
    if (!Text(&TLzFieldRare::FFieldname).empty())
        return Text(&TLzFieldRare::FFieldname);
    switch (FieldType) {
    case lftAttr:
        if (!FieldAttr)
            return {};
        if (TSourceToken* c = FieldAttr->ColumnNameToken())
            return c->SourceCode;
        return FieldAttr->LastToken() ? FieldAttr->LastToken()->SourceCode : std::u16string();
    case lftExpression:
        return FieldExpr ? FieldExpr->AsText() : std::u16string();
    case lftSubquery:
        return SubQuery() ? SubQuery()->AsText() : std::u16string();
    case lftColumn:
        return ColumnName() ? ColumnName()->SourceCode : std::u16string();
    default:
        return {};
    }
}

std::u16string TLzField::FieldPrefix()
{
    if (!Text(&TLzFieldRare::FFieldPrefix).empty())
        return Text(&TLzFieldRare::FFieldPrefix);
    return FieldAttr ? FieldAttr->GetPrefix() : std::u16string();
}

std::u16string TLzField::FieldFullname()
{
    const std::u16string prefix = FieldPrefix();
    return prefix.empty() ? FieldName() : prefix + u"." + FieldName();
}

std::u16string TLzField::GetName() const { return const_cast<TLzField*>(this)->FieldFullname(); }

std::u16string TLzField::FieldAlias()
{
    if (Text(&TLzFieldRare::FFieldAlias) == u" ")
        return {};
    if (!Text(&TLzFieldRare::FFieldAlias).empty())
        return Text(&TLzFieldRare::FFieldAlias);
    return aliasclause ? aliasclause->aliastext() : std::u16string();
}

std::u16string TLzField::DisplayName()
{
    const std::u16string a = FieldAlias();
    return a.empty() ? FieldName() : a;
}

bool TLzField::IsHasAs() const { return aliasclause && aliasclause->_withas; }

void TLzField::SetIsHasAs(bool v)
{
    if (aliasclause)
        aliasclause->_withas = v;
}

int TLzField::FieldNameLen()
{
    if (FieldType == lftSubquery)
        return 0;
    if (FieldExpr)
        return FieldExpr->oper == Expr_subquery ? 0 : LastLineLength(FieldExpr->AsPrettyText());
    if (FieldAttr)
        return LastLineLength(FieldAttr->AsText());
    return 0;
}

std::u16string TLzField::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    if (FieldType == lftColumn && orignode && orignode->Nodetype() == T_ColumnDef)
        return orignode->AsText();
    if (FieldType == lftColumn)
        return ColumnName() ? ColumnName()->SourceCode : std::u16string();
    if (Text(&TLzFieldRare::FFieldname).empty()) {
        switch (FieldType) {
        case lftAttr: s += FieldAttr ? FieldAttr->AsText() : std::u16string(); break;
        case lftExpression: s += FieldExpr ? FieldExpr->AsText() : std::u16string(); break;
        case lftSubquery:
            if (SubQuery())
                s += IndentLines(SubQuery()->AsText(), LastLineLength(s));
            break;
        default: break;
        }
    } else {
        const std::u16string prefix = Text(&TLzFieldRare::FFieldPrefix);
        const std::u16string& name = Text(&TLzFieldRare::FFieldname);
        s = !prefix.empty() && !LzTrim(name).empty() ? prefix + u"." + name : name;
    }
    if (aliasclause)
        s += u" " + LzTrim(aliasclause->AsText());
    return s;
}

namespace {

// A stacked column list lines its data types up: the list's printer hands each column the width
// of its name (alignlen), and the name that starts the column's text is padded to it.
std::u16string PadColumnName(const TLzField& f, const std::u16string& text)
{
    if (f.alignlen <= 0 || !f.ColumnName() || !GlobalFmtOpt || GlobalFmtOpt->Createtable_Fieldlist_Style() != asStacked)
        return text;
    const std::u16string name = LzTokText(f.ColumnName(), true);
    if (name.empty() || text.compare(0, name.size(), name) != 0 || (text.size() > name.size() && text[name.size()] != u' '))
        return text;
    return PadText(f.alignlen, name, GlobalFmtOpt->Createtable_Fieldlist_Align_option() == aloLeft) + text.substr(name.size());
}

}  // namespace

std::u16string TLzField::GetAsPrettyText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    TLz_Node* part = nullptr;
    switch (FieldType) {
    case lftAttr: part = FieldAttr; break;
    case lftExpression: part = FieldExpr; break;
    case lftSubquery: part = SubQuery(); break;
    case lftColumn:
        if (orignode && orignode->Nodetype() == T_ColumnDef)
            part = orignode;
        else
            s = LzTokText(ColumnName(), true);
        break;
    default: break;
    }
    if (part)
        s += IndentLines(part->AsPrettyText(), LastLineLength(s));
    if (FieldType == lftColumn)
        s = PadColumnName(*this, s);
    if (aliasclause) {
        if (GlobalFmtOpt->AlignAliasInSelectList() && FieldType != lftSubquery)
            s = PadText(FieldNameWidth, s, true);
        s += u" " + aliasclause->AsPrettyText();
    }
    return s;
}

std::u16string TLzField::GetAsXmlText()
{
    std::u16string s = u"<field><fieldname>";
    if (FieldType == lftSubquery && SubQuery())
        s = EnsureTrailingLineBreak(s) + SubQuery()->AsXmlText();
    else if (FieldExpr)
        s = EnsureTrailingLineBreak(s) + FieldExpr->AsXmlText();
    else if (FieldAttr)
        s = EnsureTrailingLineBreak(s) + FieldAttr->AsXmlText();
    s = EnsureTrailingLineBreak(s) + u"</fieldname>";
    if (aliasclause)
        s = EnsureTrailingLineBreak(s) + aliasclause->AsXmlText();
    return EnsureTrailingLineBreak(s) + u"</field>";
}

void TLzField::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!orignode && FieldType != lftColumn)
        return;
    LzIterateFrame(pVisitor, this, [&] {
        if (FieldType == lftColumn) {
            // A column definition visits its whole text: name, type, default and constraints.
            if (orignode && orignode->Nodetype() == T_ColumnDef)
                LzVisit(orignode, pVisitor);
            else
                LzVisit(ColumnName(), pVisitor);
            return;
        }
        if (auto* rt = orignode->AsResTarget()) {
            // The value may have been replaced by a statement object standing for a subquery.
            LzVisit(SubQuery() && FieldType == lftSubquery && !rt->val ? SubQuery() : rt->val, pVisitor);
            LzVisit(rt->aliascluase, pVisitor);
        } else if (orignode->Nodetype() == T_Attr || orignode->Nodetype() == T_Expr) {
            LzVisit(orignode, pVisitor);
        }
    });
}

TLz_Node* TLzField::WalkLead() const
{
    if (!orignode || FieldType == lftColumn)
        return nullptr;
    TLz_Node* lead = nullptr;
    if (auto* rt = orignode->AsResTarget()) {
        if (rt->aliascluase)
            return nullptr;
        lead = SubQuery() && FieldType == lftSubquery && !rt->val ? SubQuery() : rt->val;
    } else if (orignode->Nodetype() == T_Attr || orignode->Nodetype() == T_Expr) {
        lead = orignode;
    }
    return lead && LzWalkedInFrame(lead) ? lead : nullptr;
}

namespace {

// An operand expression (a name, a constant, a call) answers from its operand's known bounds
// what a walk of it would find: asked before the field, it spares the field a walk when the
// field lays out only the operand (a column name) and never the expression itself. Only during
// layout: before it, the statement model may still move tokens, and the expression would keep
// an answer it never asked for.
void AskOperandFirst(TLz_Node* lead, bool start)
{
    // Mostly asked once the operand is known (its layout asked it): nothing to ask then.
    if (start ? lead->KnownWalkedStartToken() : lead->KnownEndToken())
        return;
    TLzCustomExpression* e = lead->AsExpression();
    if (!e || !e->LeftLeadsWalk() || TLzLayoutEngine::ActiveRun() == 0)
        return;
    start ? lead->StartToken() : lead->EndToken();
}

// Whether lead is a name's expression with nothing but the name (no operator, no right operand):
// its walk is the name's, so its bounds are the name's.
bool IsBareNameOf(TLz_Node* lead, const TLz_Node* name)
{
    const TLzCustomExpression* e = lead->AsExpression();
    return e && e->oper == Expr_Attr && e->lexpr == name && !e->opname && !e->rexpr && e->LeftLeadsWalk();
}

}  // namespace

// The walk stops at the value's start once a walk found it, and takes the value's known end
// for all of its tokens; with nothing after the value, those are the field's answers.
TSourceToken* TLzField::Bound(bool start, TLz_Node* lead)
{
    if (lead && !(start ? FStartToken : FEndToken)) {
        AskOperandFirst(lead, start);
        if (TSourceToken* known = start ? lead->KnownWalkedStartToken() : lead->KnownEndToken()) {
            if (start) {
                FStartToken = known;
                FStartWalked = true;
            } else {
                FEndToken = known;
            }
            return known;
        }
    }
    return start ? TLz_Node::GetStartToken() : TLz_Node::GetEndToken();
}

TSourceToken* TLzField::GetStartToken() { return Bound(true, FStartToken ? nullptr : WalkLead()); }

TSourceToken* TLzField::GetEndToken() { return Bound(false, FEndToken ? nullptr : WalkLead()); }

TAlignStyle TLzField::p3_alignstyle() const
{
    if (Locations().Contains(elselectlist))
        return GlobalFmtOpt->Select_Columnlist_Style();
    if (Locations().Contains(elcreatetable))
        return GlobalFmtOpt->Createtable_Fieldlist_Style();
    return GlobalFmtOpt->DefaultAlignType();
}

void TLzField::ppv3_subnodes()
{
    TLz_Node* value = nullptr;
    switch (FieldType) {
    case lftAttr:
        if ((value = FieldAttr))
            FieldAttr->ppv3(this, false, 0, 0, nullptr, elUnknown);
        break;
    case lftExpression:
        if ((value = FieldExpr)) {
            // The expression's start, asked first, lets the field take it without a walk.
            FieldExpr->StartToken();
            FieldExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
        }
        break;
    case lftSubquery:
        if ((value = SubQuery()))
            value->ppv3(this, false, 0, 0, StartToken(), elUnknown);
        break;
    case lftColumn:
        if (orignode && orignode->Nodetype() == T_ColumnDef) {
            value = orignode;
            orignode->ppv3(this, false, 0, 0, nullptr, elUnknown);
        }
        break;
    default:
        break;
    }
    // The field sets nothing after its value's layout.
    if (value)
        TLzLayoutEngine::HandScanToParent(value, this);
}

// The field's only phases are its sub-nodes and its alignment tokens, which come from an alias
// or a column definition alone; a name has no layout phases.
TLz_Node* TLzField::PlainValue() const
{
    if (aliasclause)
        return nullptr;
    if (FieldType == lftExpression && FieldExpr && FieldExpr->LaysOutNothing())
        return FieldExpr;
    if (FieldType == lftAttr && FieldAttr && typeid(*FieldAttr) == typeid(TLz_Attr))
        return FieldAttr;
    return nullptr;
}

// Neither the field's run nor its value's would do more than give the token its node. The
// bounds are asked in the order the runs ask them, so that what they keep is the same.
bool TLzField::LayOutOneToken(TLz_Node* pNode, TLzOwnerLocation plocation)
{
    TLz_Node* value = PlainValue();
    if (!value || !TLzLayoutEngine::MayPlaceWithoutRun(2) || AlignTokenCount() > 0 || value->AlignTokenCount() > 0)
        return false;
    ppv3_enter(pNode, plocation);
    value->ppv3_enter(this, elUnknown);
    // The field's two bounds come from the same walk lead, found once. A constant's field asks
    // its start before its value's end (as its sub-node phase does).
    TLz_Node* const lead = WalkLead();
    TSourceToken* const t = value->StartToken();
    // A column name under its bare expression gives the field its bounds directly: asking the
    // expression first would only copy the name's bounds into it (a later walk finds the same).
    if (lead && lead != value && !FStartToken && !FEndToken && IsBareNameOf(lead, value)) {
        if (!t || value->EndToken() != t)
            return false;
        SetWalkedStartToken(t);
        SetEndToken(t);
    } else {
        TSourceToken* const start = value == FieldExpr ? Bound(true, lead) : nullptr;
        if (!t || value->EndToken() != t || (start ? start : Bound(true, lead)) != t || Bound(false, lead) != t)
            return false;
    }
    if (!TLzLayoutEngine::OneTokenFits(t))
        return false;
    if (!t->ppNode)
        t->ppNode = value;
    return true;
}

void TLzField::ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
                    TLzOwnerLocation plocation)
{
    if (!pStartNewline && LayOutOneToken(pNode, plocation))
        return;
    TLz_Node::ppv3(pNode, pStartNewline, pStartPos, pOffset, pOffsetToken, plocation);
}

void TLzField::ppv3_addaligntokens()
{
    if (p3_alignstyle() == asWrapped || !GlobalFmtOpt->Parameters_align_datatype())
        return;
    // The data types of a column list start in one column.
    if (FieldType == lftColumn && Column().FieldDataType && Locations().Contains(elcreatetable) && upLevelNode)
        if (TSourceToken* st = Column().FieldDataType->StartToken())
            upLevelNode->p3_aligntokens()->Add(st);
    if (aliasclause && GlobalFmtOpt->AlignAliasInSelectList() && upLevelNode)
        if (TSourceToken* st = aliasclause->StartToken())
            upLevelNode->p3_aligntokens()->Add(st);
}

// ---------------------------------------------------------------------------------------------
// TLzFieldList

int TLzFieldList::GetFieldIndexByName(const std::u16string& name)
{
    const std::u16string n = LzUpperCase(name);
    for (int i = 0; i < Count(); ++i)
        if (LzUpperCase(Items(i)->FieldName()) == n)
            return i;
    return -1;
}

int TLzFieldList::GetFieldIndexByAlias(const std::u16string& alias)
{
    const std::u16string n = LzUpperCase(alias);
    for (int i = 0; i < Count(); ++i)
        if (LzUpperCase(Items(i)->FieldAlias()) == n)
            return i;
    return -1;
}

std::u16string TLzFieldList::GetAsText()
{
    std::u16string s;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            s += Items(i)->TokenBefore ? Items(i)->TokenBefore->SourceCode : std::u16string();
        s += Items(i)->AsText();
    }
    if (_stCommaAfterLast)
        s += _stCommaAfterLast->SourceCode;
    return s;
}

std::u16string TLzFieldList::GetAsXmlText()
{
    std::u16string s = u"<fieldlist>";
    for (int i = 0; i < Count(); ++i)
        s = EnsureTrailingLineBreak(s) + Items(i)->AsXmlText();
    return EnsureTrailingLineBreak(s) + u"</fieldlist>";
}

void TLzFieldList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < Count(); ++i) {
            TLzField* f = Items(i);
            if (i > 0)
                LzVisit(f->TokenBefore ? f->TokenBefore : f->stComma(), pVisitor);
            LzVisit(f, pVisitor);
        }
        LzVisit(_stCommaAfterLast, pVisitor);
    });
}

// The list's walk enters its first field first and ends with its last field when no comma
// follows it; a field's known bounds stand for its tokens (its last one when solid).
TSourceToken* TLzFieldList::GetStartToken()
{
    if (!FStartToken && Count() > 0 && Items(0) && Items(0)->WalkedInFrame())
        if (TSourceToken* known = Items(0)->KnownWalkedStartToken()) {
            FStartToken = known;
            FStartWalked = true;
            return known;
        }
    return TLz_Node::GetStartToken();
}

TSourceToken* TLzFieldList::GetEndToken()
{
    if (!FEndToken && Count() > 0 && !_stCommaAfterLast && Items(Count() - 1) && Items(Count() - 1)->WalkedInFrame())
        if (TSourceToken* known = Items(Count() - 1)->KnownEndToken(); known && known->IsSolidToken()) {
            FEndToken = known;
            return known;
        }
    return TLz_Node::GetEndToken();
}

TAlignStyle TLzFieldList::p3_alignstyle() const
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (Locations().Contains(elselectlist))
        return o.Select_Columnlist_Style();
    if (Locations().Contains(elinsertcolumns))
        return o.Insert_Columnlist_Style();
    if (Locations().Contains(elinsertvalues))
        return o.Insert_Valuelist_Style();
    if (Locations().Contains(elUpdateSetList))
        return o.Update_Columnlist_Style();
    if (Locations().Contains(elcreatetable))
        return o.Createtable_Fieldlist_Style();
    return o.DefaultAlignType();
}

TLinefeedsCommaOption TLzFieldList::p3_commaoption() const
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (Locations().Contains(elselectlist))
        return o.Select_Columnlist_Comma();
    if (Locations().Contains(elcreatetable))
        return o.Createtable_Fieldlist_Comma_option();
    return o.DefaultCommaOption();
}

void TLzFieldList::ppv3_linebreak()
{
    const TAlignStyle style = p3_alignstyle();
    const TLinefeedsCommaOption comma = p3_commaoption();
    for (int i = 1; i < Count(); ++i)
        LzFormatLfComma(Locations(), Items(i)->TokenBefore, style, comma, 0, i - 1);
}

void TLzFieldList::ppv3_subnodes()
{
    const TAlignStyle style = p3_alignstyle();
    const TLinefeedsCommaOption comma = p3_commaoption();
    for (int i = 0; i < Count(); ++i) {
        TLzField* f = Items(i);
        if (i == 0) {
            f->ppv3(this, false, 0, 0, nullptr, elUnknown);
            continue;
        }
        const int offset = style == asWrapped ? LzTokenColumn(f->StartToken(), StartToken())
                                              : LzOffsetDueToLfComma(style, comma);
        f->ppv3(this, false, 0, offset, nullptr, elUnknown);
    }
}

// ---------------------------------------------------------------------------------------------

void ResTargetToField(TCustomSqlStatement* S, TLz_Node* N, TLzField* F)
{
    if (!N || !S || !F)
        return;
    F->SetDBVendor(S->DBVendor());
    if (N->ModelKind() == TLz_Node::TLzModelKind::SelectStatement || N->Nodetype() == T_SelectStmt) {
        TLz_Node* q = N->ModelKind() == TLz_Node::TLzModelKind::SelectStatement ? N : NewSubStatement(TLzStmtClass::Select, S, N);
        q->Location = elfield;
        q->ParseAsSubquery(S);
        F->FieldType = lftSubquery;
        F->SetSubQuery(q);
        return;
    }
    auto* e = N ? N->AsExpression() : nullptr;
    if (!e)
        return;
    // A T-SQL item "alias = expression" is kept whole as an assignment expression.
    switch (e->oper) {
    case Expr_Attr:
        if (auto* attr = e->lexpr ? e->lexpr->AsAttr() : nullptr) {
            F->FieldType = lftAttr;
            F->FieldAttr = attr;
            attr->doParse(S, F, elfieldbyattr);
            return;
        }
        break;
    case Expr_subquery:
        if (e->lexpr && e->lexpr->ModelKind() == TLz_Node::TLzModelKind::SelectStatement) {
            e->lexpr->Location = elfield;
            e->lexpr->ParseAsSubquery(S);
            F->FieldType = lftSubquery;
            F->SetSubQuery(e->lexpr);
            return;
        }
        break;
    default:
        break;
    }
    F->FieldType = lftExpression;
    F->FieldExpr = e;
    e->doParse(S, elfieldbyexpr, true, nullptr);
}
