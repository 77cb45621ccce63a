#include "tree/DdlNodes.h"

#include "core/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
std::u16string N(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

// The two texts with a blank between them; an empty part adds nothing.
std::u16string Join(const std::u16string& a, const std::u16string& b)
{
    if (b.empty())
        return a;
    return a.empty() ? b : a + u" " + b;
}

// "( a, b )" of a list of name tokens, written "(a, b)".
std::u16string ParenNames(TSourceToken* lparen, TLz_List* names, TSourceToken* rparen)
{
    if (!lparen)
        return {};
    return T(lparen) + (names ? TokenListAsCommaText(names) : std::u16string()) + T(rparen);
}

void VisitStateItems(TLz_List* state, TLzVisitorAbs* pVisitor)
{
    if (!state)
        return;
    for (int i = 0; i < state->Count(); ++i)
        if (auto* item = dynamic_cast<TLz_DummyNode*>(state->NodeAt(i))) {
            LzVisit(item->token1, pVisitor);
            LzVisit(item->token2, pVisitor);
            LzVisit(item->token3, pVisitor);
            LzVisit(item->node1, pVisitor);
        }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzReferenceClause

std::u16string TLzReferenceClause::GetAsText()
{
    std::u16string s = T(_stReferences) + u" " + N(_ndTable);
    if (_stLparen)
        s += u" " + ParenNames(_stLparen, _lstColumns, _stRparen);
    for (TSourceToken* t : {_stOn, _stDelete, _stAction1, _stAction2})
        if (t)
            s += u" " + T(t);
    return s;
}

void TLzReferenceClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stReferences, pVisitor);
        LzVisit(_ndTable, pVisitor);
        LzVisit(_stLparen, pVisitor);
        IterateTokenList(_lstColumns, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_stOn, pVisitor);
        LzVisit(_stDelete, pVisitor);
        LzVisit(_stAction1, pVisitor);
        LzVisit(_stAction2, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// TLzConstraint

std::u16string TLzConstraint::ConstraintTypeText() const
{
    switch (ConstraintType) {
    case ctNotNull: return u"not null";
    case ctNull: return u"null";
    case ctPrimaryKey: return u"primary key";
    case ctUnique: return u"unique";
    case ctCheck: return u"check";
    case ctForeignKey: return u"foreign key";
    case ctReferences: return u"references";
    default: return u"";
    }
}

std::u16string TLzConstraint::ConstraintName() const { return _stName ? _stName->SourceCode : std::u16string(); }

std::u16string TLzConstraint::StateText()
{
    std::u16string s;
    if (!_lstState)
        return s;
    for (int i = 0; i < _lstState->Count(); ++i)
        if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstState->NodeAt(i))) {
            for (TSourceToken* t : {item->token1, item->token2, item->token3})
                if (t)
                    s = Join(s, T(t));
            if (item->node1)
                s = Join(s, item->node1->AsText());
        }
    return s;
}

std::u16string TLzConstraint::GetAsText()
{
    std::u16string s;
    if (_stConstraint)
        s = T(_stConstraint) + u" " + T(_stName);
    s = Join(s, T(_stKeyword1));
    if (_stKeyword2)
        s = Join(s, T(_stKeyword2));
    if (_stLparen && !_ndCheckExpr)
        s = Join(s, ParenNames(_stLparen, _lstColumns, _stRparen));
    if (_ndCheckExpr)
        s = Join(s, T(_stLparen) + N(_ndCheckExpr) + T(_stRparen));
    if (_ndReferences)
        s = Join(s, _ndReferences->AsText());
    return Join(s, StateText());
}

void TLzConstraint::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stConstraint, pVisitor);
        LzVisit(_stName, pVisitor);
        LzVisit(_stKeyword1, pVisitor);
        LzVisit(_stKeyword2, pVisitor);
        LzVisit(_stLparen, pVisitor);
        IterateTokenList(_lstColumns, pVisitor, true);
        LzVisit(_ndCheckExpr, pVisitor);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_ndReferences, pVisitor);
        VisitStateItems(_lstState, pVisitor);
    });
}

void TLzConstraint::ppv3_subnodes()
{
    if (_ndCheckExpr)
        _ndCheckExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_ndReferences)
        _ndReferences->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_lstState)
        for (int i = 0; i < _lstState->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstState->NodeAt(i)); item && item->node1)
                item->node1->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzColumnDef

std::u16string TLzColumnDef::GetAsText()
{
    std::u16string s = T(ColumnName);
    if (FColumnType)
        s = Join(s, FColumnType->AsText());
    if (_stDefault)
        s = Join(s, T(_stDefault) + u" " + N(_ndDefault));
    for (TSourceToken* t : {_stGenerated, _stAlways, _stAs})
        if (t)
            s = Join(s, T(t));
    if (_ndExpr)
        s = Join(s, T(_stExprLparen) + N(_ndExpr) + T(_stExprRparen));
    if (_stVirtual)
        s = Join(s, T(_stVirtual));
    if (RawColumnConstraintList)
        for (int i = 0; i < RawColumnConstraintList->Count(); ++i)
            s = Join(s, N(RawColumnConstraintList->NodeAt(i)));
    return s;
}

void TLzColumnDef::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(ColumnName, pVisitor);
        LzVisit(FColumnType, pVisitor);
        LzVisit(_stDefault, pVisitor);
        LzVisit(_ndDefault, pVisitor);
        LzVisit(_stGenerated, pVisitor);
        LzVisit(_stAlways, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_stExprLparen, pVisitor);
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_stExprRparen, pVisitor);
        LzVisit(_stVirtual, pVisitor);
        if (RawColumnConstraintList)
            for (int i = 0; i < RawColumnConstraintList->Count(); ++i)
                LzVisit(RawColumnConstraintList->NodeAt(i), pVisitor);
    });
}

void TLzColumnDef::ppv3_subnodes()
{
    if (FColumnType)
        FColumnType->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_ndDefault)
        _ndDefault->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_ndExpr)
        _ndExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (RawColumnConstraintList)
        for (int i = 0; i < RawColumnConstraintList->Count(); ++i)
            if (TLz_Node* c = RawColumnConstraintList->NodeAt(i))
                c->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzPartsNode

void TLzPartsNode::AddPart(TSourceToken* t)
{
    if (t)
        FParts.push_back({t, nullptr, true, -1});
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

void TLzPartsNode::AddPart(TLz_Node* n, bool layout)
{
    if (n)
        FParts.push_back({nullptr, n, layout, -1});
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

void TLzPartsNode::AppendPartsOf(const TLzPartsNode& other)
{
    FParts.insert(FParts.end(), other.FParts.begin(), other.FParts.end());
    SetStartToken(nullptr);
    SetEndToken(nullptr);
}

void TLzPartsNode::StartLineAt(TSourceToken* t, int indent)
{
    for (Part& p : FParts)
        if (p.token == t && t)
            p.lineIndent = indent;
}

std::u16string TLzPartsNode::GetAsText()
{
    std::u16string s;
    for (const Part& p : FParts) {
        const std::u16string piece = p.token ? T(p.token) : N(p.node);
        if (piece.empty())
            continue;
        int lineIndent = p.lineIndent;
        if (auto* run = dynamic_cast<TLzPartsNode*>(p.node))
            lineIndent = run->LeadingLineIndent();
        if (lineIndent >= 0 && !s.empty()) {
            s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(lineIndent), u' ') + piece;
            continue;
        }
        const bool glue = s.empty() || s.back() == u'(' || piece == u")" || piece == u",";
        s += (glue ? u"" : u" ") + piece;
    }
    return s;
}

void TLzPartsNode::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const Part& p : FParts) {
            if (p.token)
                LzVisit(p.token, pVisitor);
            else
                LzVisit(p.node, pVisitor);
        }
    });
}

void TLzPartsNode::ppv3_linebreak()
{
    for (const Part& p : FParts)
        if (p.token && p.lineIndent >= 0) {
            p.token->Setpp_linebreakbefore(1);
            p.token->Setpp_spacebefore(p.lineIndent);
        }
}

void TLzPartsNode::ppv3_subnodes()
{
    for (const Part& p : FParts)
        if (p.node && p.layout)
            p.node->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzAlterTableOption

std::u16string TLzAlterTableOption::OptionKindText() const
{
    switch (atOption) {
    case atoAddColumn: return u"add column";
    case atoAddConstraint: return u"add constraint";
    case atoModifyColumn: return u"modify column";
    case atoModifyConstraint: return u"modify constraint";
    case atoDropColumn: return u"drop column";
    case atoDropConstraint: return u"drop constraint";
    case atoDropConstraintPK: return u"drop primary key";
    case atoDropConstraintUnique: return u"drop unique";
    case atoRenameColumn: return u"rename column";
    case atoRenameConstraint: return u"rename constraint";
    case atoRenameTable: return u"rename table";
    case atoEnableConstraint: return u"enable constraint";
    case atoDisableConstraint: return u"disable constraint";
    case atoOraclePhysicalAttrs: return u"physical attributes";
    case atoOracleTableP: return u"table properties";
    case atoSetUnUsedColumn: return u"set unused column";
    case atoDropUnUsedColumn: return u"drop unused columns";
    case atoDropColumnsContinue: return u"drop columns continue";
    case atoOracleLogClause: return u"logging";
    case atoOracleMove: return u"move";
    case atoOraclePartition: return u"partition";
    case atoOracleEnableDisable: return u"enable/disable";
    default: return u"";
    }
}
