#include "tree/DdlNodes.h"

#include "core/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/OracleConstraintState.h"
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzConstraintRefClause

std::u16string TLzConstraintRefClause::GetAsText()
{
    std::u16string s = T(_stReferences) + u" " + N(q_name);
    if (_column_listnode && column_list && _column_listnode->RawTokens()->Count() >= 2)
        s += u" " + ParenNames(_column_listnode->RawTokens()->GetItem(0), column_list,
                               _column_listnode->RawTokens()->GetItem(1));
    if (_keymatchnode && _keymatchnode->token1)
        s += u" " + T(_keymatchnode->token1) + u" " + T(_keymatchnode->token2);
    if (_keyactionnode)
        for (TSourceToken* t : {_keyactionnode->token1, _keyactionnode->token2, _keyactionnode->token3,
                                _keyactionnode->token4, _keyactionnode->token5, _keyactionnode->token6,
                                _keyactionnode->token7, _keyactionnode->token8})
            if (t)
                s += u" " + T(t);
    return s;
}

void TLzConstraintRefClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stReferences, pVisitor);
        LzVisit(q_name, pVisitor);
        if (_column_listnode && column_list && _column_listnode->RawTokens()->Count() >= 2) {
            LzVisit(_column_listnode->RawTokens()->GetItem(0), pVisitor);
            IterateTokenList(column_list, pVisitor, true);
            LzVisit(_column_listnode->RawTokens()->GetItem(1), pVisitor);
        }
        if (_keymatchnode) {
            LzVisit(_keymatchnode->token1, pVisitor);
            LzVisit(_keymatchnode->token2, pVisitor);
        }
        if (_keyactionnode)
            for (TSourceToken* t : {_keyactionnode->token1, _keyactionnode->token2, _keyactionnode->token3,
                                    _keyactionnode->token4, _keyactionnode->token5, _keyactionnode->token6,
                                    _keyactionnode->token7, _keyactionnode->token8})
                LzVisit(t, pVisitor);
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
    // The state items joined by blanks (the pretty text puts each on a line of its own).
    std::u16string s;
    if (auto* state = dynamic_cast<_TOracleConstraintState*>(_ndOracleConstraintState); state && state->_lstItems)
        for (int i = 0; i < state->_lstItems->Count(); ++i)
            if (TLz_Node* item = state->_lstItems->NodeAt(i))
                s = Join(s, item->AsText());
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
        LzVisit(_ndOracleConstraintState, pVisitor);
    });
}

void TLzConstraint::ppv3_subnodes()
{
    if (_ndCheckExpr)
        _ndCheckExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_ndReferences)
        _ndReferences->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_ndOracleConstraintState)
        _ndOracleConstraintState->ppv3(this, false, 0, 0, nullptr, elUnknown);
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

namespace {

// The pieces of an action text: each after one blank, also when the text is still empty; a piece
// added directly has no blank before it. The plain text writes tokens and nodes as typed, the
// pretty text as laid out.
class TActionText {
public:
    explicit TActionText(bool pretty) : FPretty(pretty) {}
    std::u16string Tok(TSourceToken* t) const { return LzTokText(t, FPretty); }
    std::u16string Nod(TLz_Node* n) const { return LzNodeText(n, FPretty); }
    TActionText& Piece(TSourceToken* t) { return Piece(Tok(t)); }
    TActionText& Piece(const std::u16string& piece)
    {
        FText += u" " + piece;
        return *this;
    }
    // A first piece starts the text without a blank.
    TActionText& First(TSourceToken* t)
    {
        FText = Tok(t);
        return *this;
    }
    TActionText& Opt(TSourceToken* t) { return t ? Piece(t) : *this; }
    TActionText& Opt(TLz_Node* n) { return n ? Piece(Nod(n)) : *this; }
    TActionText& Direct(const std::u16string& piece)
    {
        FText += piece;
        return *this;
    }
    // A fixed word of the plain text; the pretty text writes the token that stands for it.
    TActionText& Fixed(const std::u16string& word, TSourceToken* t, bool direct)
    {
        const std::u16string piece = FPretty ? Tok(t) : word;
        return direct ? Direct(piece) : Piece(piece);
    }
    // The raw tokens of a node, each a piece.
    TActionText& Raw(TLz_Node* n)
    {
        if (n && n->HasRawTokens())
            for (int i = 0; i < n->RawTokens()->Count(); ++i)
                Piece(n->RawTokens()->GetItem(i));
        return *this;
    }
    // A list's items, each a piece, with the separator before each later item a piece of its own.
    TActionText& Separated(TLz_List* list)
    {
        for (int i = 0; list && i < list->Count(); ++i) {
            TSourceToken* t = list->TokenAt(i);
            TLz_Node* n = t ? nullptr : list->NodeAt(i);
            TSourceToken* before = t ? t->TokenBefore : (n ? n->TokenBefore : nullptr);
            if (i > 0 && before)
                Piece(before);
            if (t)
                Piece(t);
            else if (n)
                Piece(Nod(n));
        }
        return *this;
    }
    // The column part of ADD / MODIFY: each element's text, between two the later one's separator
    // (or `comma`, or ","); the pretty text breaks and aligns the elements as a select list and
    // starts each later line under the first element.
    TActionText& Columns(TLz_List* elements, TSourceToken* comma)
    {
        std::u16string c;
        for (int i = 0; elements && i < elements->Count(); ++i) {
            TLz_Node* n = elements->NodeAt(i);
            if (!n)
                continue;
            if (i > 0) {
                TSourceToken* sep = n->TokenBefore ? n->TokenBefore : comma;
                if (FPretty)
                    c = FormatSelectListComma(c, sep ? Tok(sep) : std::u16string(u","));
                else
                    c += sep ? Tok(sep) : std::u16string(u",");
            }
            c += Nod(n);
        }
        if (c.empty())
            return *this;
        if (FPretty)
            c = IndentLines(c, LastLineLength(FText) + 1);
        return Piece(c);
    }
    std::u16string Text() const { return FText; }

private:
    bool FPretty;
    std::u16string FText;
};

}  // namespace

std::u16string TLzAlterTableOption::GetAsText() { return ActionText(false); }

std::u16string TLzAlterTableOption::GetAsPrettyText()
{
    // What trails the action's last token (its line end) belongs to the statement around it.
    std::u16string s = ActionText(true);
    while (!s.empty() && (s.back() == u'\n' || s.back() == u'\r'))
        s.pop_back();
    return s;
}

std::u16string TLzAlterTableOption::ActionText(bool pretty)
{
    TActionText s(pretty);
    TLz_DummyNode* d = _OracleDropColumn;
    switch (atOption) {
    case atoAddColumn:
    case atoModifyColumn:
    case atoChangeColumn: {
        s.First(_stAdd).Opt(opt_rw_column);
        // The pretty text writes the parentheses that were written.
        if (_withparens)
            s.Fixed(u"(", _stLparen, true);
        s.Columns(_lstColumnDefs, nullptr);
        if (_withparens)
            s.Fixed(u")", _stRparen, true);
        return s.Text();
    }
    case atoDropColumn:
        if (!d)
            break;
        s.First(d->token1).Piece(d->token2).Separated(d->list1).Opt(d->token3).Raw(d->node1).Raw(d->node2);
        return s.Text();
    case atoSetUnUsedColumn:
        if (!d)
            break;
        s.First(d->token1).Piece(d->token2).Piece(d->token3).Separated(d->list1).Piece(d->token4).Raw(d->node1).Raw(d->node2);
        return s.Text();
    case atoDropUnUsedColumn:
    case atoDropColumnsContinue:
        if (!d)
            break;
        s.First(d->token1).Piece(d->token2).Piece(d->token3).Raw(d->node1).Raw(d->node2);
        return s.Text();
    case atoRenameColumn:
        if (TLz_DummyNode* r = _OracleRenameColumn) {
            s.First(r->token1).Piece(r->token2).Piece(r->token3).Piece(r->token4).Piece(r->token5);
            return s.Text();
        }
        break;
    case atoRenameTable:
        s.First(_OracleRename).Opt(_OracleRename2).Piece(_OracleRename3);
        return s.Text();
    case atoAddConstraint:
        s.First(_stAdd);
        if (_OracleConstraintList) {
            for (int i = 0; i < _OracleConstraintList->Count(); ++i)
                s.Opt(_OracleConstraintList->NodeAt(i));
        } else {
            s.Opt(_OracleTableConstraint);
        }
        return s.Text();
    case atoModifyConstraint:
        s.First(_stModify).Piece(_stConstraint).Piece(_stConstraintName).Opt(_ndOracleConstraintState);
        return s.Text();
    case atoRenameConstraint:
        s.First(_stRename).Piece(_stConstraint).Piece(_stConstraintName).Piece(_stTo).Piece(_stNewConstraintName);
        return s.Text();
    case atoDropConstraint:
        s.First(_stDrop).Piece(_stConstraint).Piece(_stConstraintName).Opt(_stCascade);
        return s.Text();
    case atoDropConstraintPK:
        s.First(_stDrop).Piece(_stPrimary).Piece(_stKey).Opt(_ndCascade_keepdropIndex);
        return s.Text();
    case atoDropConstraintUnique:
        s.First(_stDrop).Piece(_stUnique).Fixed(u"(", _stLparen, false);
        s.Direct(TokenListAsCommaText(_lstColumnDefList));
        s.Fixed(u")", _stRparen, true).Opt(_ndCascade_keepdropIndex);
        return s.Text();
    case atoOraclePhysicalAttrs:
        return s.Nod(_OraclePhysicalAttrs);
    case atoOracleLogClause:
        return s.Nod(_OracleLogClause);
    case atoOracleTableP:
        if (_OracleCache)
            return s.Tok(_OracleCache);
        if (_OracleMonitoring)
            return s.Tok(_OracleMonitoring);
        if (_OracleRename)
            return s.First(_OracleRename).Opt(_OracleRename2).Opt(_OracleRename3).Text();
        if (_OracleParallel)
            return s.First(_OracleParallel).Opt(_OracleParallel2).Text();
        return {};
    default:
        break;
    }
    // The Oracle actions beyond the common kinds (MOVE, partition maintenance) are their parts.
    return pretty ? TLzPartsNode::GetAsPrettyText() : TLzPartsNode::GetAsText();
}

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
