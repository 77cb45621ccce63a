/*
 * Represents the parts of an Oracle CREATE TYPE unit as tree nodes and turns them back into text.
 * Every node here can hand its tokens to a visitor in source order and build both a plain and a
 * pretty string from the same fields. The statement node joins the pieces: it asks its child nodes
 * for their text, then adds brackets, commas and indentation around the results. In-place layout
 * is a separate path that sets breaks on tokens and passes the work down to attributes, method
 * specs and member subprograms. Parsing goes down the same tree, with the statement's own base
 * step first.
 */
#include "dialects/oracle/plsql/PlsqlObjectType.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// A null token gives an empty string, so optional parts can be appended without a test. A blank
// that the caller puts in front is still written, which is why optional words are guarded where
// they are added.
std::u16string Pick(TSourceToken* t, bool pretty) { return t ? (pretty ? t->AsPrettyText() : t->SourceCode) : std::u16string(); }
std::u16string Pick(TLz_Node* n, bool pretty) { return n ? (pretty ? n->AsPrettyText() : n->AsText()) : std::u16string(); }

// A clause holder's tokens (token1, token2) one blank apart.
std::u16string ClauseText(TLz_Node* n, bool pretty)
{
    // The cast also yields null for a null node, so a missing clause and a node of another kind
    // both come back as empty text.
    auto* d = dynamic_cast<TLz_DummyNode*>(n);
    if (!d)
        return {};
    // With both tokens set the result is for example "NOT FINAL"; with token1 alone it is "FINAL",
    // without a trailing blank.
    std::u16string s = Pick(d->token1, pretty);
    if (d->token2)
        s += u" " + Pick(d->token2, pretty);
    return s;
}

void VisitClause(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (auto* d = dynamic_cast<TLz_DummyNode*>(n)) {
        PlsqlVisitToken(d->token1, pVisitor);
        PlsqlVisitToken(d->token2, pVisitor);
    }
}

// The items of a list, each but the last followed by the next one's comma and a line break.
std::u16string ListLines(TLz_List* list, bool pretty)
{
    std::u16string s;
    if (!list)
        return s;
    // A comma is stored with the item that follows it, so item i takes its comma from item i + 1.
    // Two items a and b become "a,", a line break and "b"; the last item gets neither comma nor
    // break.
    for (int i = 0; i < list->Count(); ++i) {
        s += Pick(list->NodeAt(i), pretty);
        if (i + 1 < list->Count())
            s = EnsureTrailingLineBreak(s + Pick(list->Items(i + 1).tokenBefore(), pretty));
    }
    return s;
}

void ShiftList(TLz_Node* owner, TLz_List* list)
{
    // An empty list has to leave here, because the index of the last item below would be -1.
    if (!list || list->Count() == 0)
        return;
    TLz_Node* first = list->NodeAt(0);
    TLz_Node* last = list->NodeAt(list->Count() - 1);
    // The list is moved as one token span, from the start of its first item to the end of its
    // last, so the commas between the items move along with them.
    if (first && last && first->StartToken() && last->EndToken())
        LzAdjustOffset(first->StartToken(), last->EndToken(), owner, nullptr, true, 0, GlobalFmtOpt->IndentLen(), true);
}

}  // namespace

// ------------------------------------------------------------------------ TLzCreateOrReplace

void TLzCreateOrReplace::Iterate(TLzVisitorAbs* pVisitor)
{
    PlsqlVisitToken(_stCreate, pVisitor);
    PlsqlVisitToken(_stOr, pVisitor);
    PlsqlVisitToken(_stReplace, pVisitor);
    PlsqlVisitToken(_stEditionable, pVisitor);
}

std::u16string TLzCreateOrReplace::GetAsText()
{
    std::u16string s = PlsqlText(_stCreate);
    // _stOr stands for both words: REPLACE is written only when OR is there, so the two have to be
    // set as a pair.
    if (_stOr)
        s += u" " + _stOr->SourceCode + u" " + PlsqlText(_stReplace);
    if (_stEditionable)
        s += u" " + _stEditionable->SourceCode;
    return s;
}

std::u16string TLzCreateOrReplace::GetAsPrettyText()
{
    std::u16string s = Pick(_stCreate, true);
    if (_stOr)
        s += u" " + Pick(_stOr, true) + u" " + Pick(_stReplace, true);
    if (_stEditionable)
        s += u" " + Pick(_stEditionable, true);
    return s;
}

// ---------------------------------------------------------------- TLzPlsql_AttributeDatatype

TLzPlsql_AttributeDatatype::TLzPlsql_AttributeDatatype(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_AttributeDatatype);
}

void TLzPlsql_AttributeDatatype::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_stAttributeName, pVisitor);
        PlsqlVisitNode(_stAttributeDatatype, pVisitor);
    });
}

std::u16string TLzPlsql_AttributeDatatype::GetAsText()
{
    return PlsqlText(_stAttributeName) + u" " + Pick(_stAttributeDatatype, false);
}

std::u16string TLzPlsql_AttributeDatatype::GetAsPrettyText()
{
    return Pick(_stAttributeName, true) + u" " + Pick(_stAttributeDatatype, true);
}

// Adds the first token of the datatype to the align tokens of the enclosing node, so all
// attributes under one parent contribute to the same set. An attribute without a parent or a
// datatype contributes nothing.
void TLzPlsql_AttributeDatatype::ppv3_addaligntokens()
{
    if (upLevelNode && _stAttributeDatatype)
        if (TSourceToken* t = _stAttributeDatatype->StartToken())
            upLevelNode->p3_aligntokens()->Add(t);
}

// ---------------------------------------------------------------------- TLzPlsql_ElementSpec

TLzPlsql_ElementSpec::TLzPlsql_ElementSpec(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_ElementSpec);
}

void TLzPlsql_ElementSpec::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The clauses are visited before the heading because they stand in front of it in the
        // source; both text methods keep the same order.
        if (_lstInheritance_clauses)
            for (int i = 0; i < _lstInheritance_clauses->Count(); ++i)
                VisitClause(_lstInheritance_clauses->NodeAt(i), pVisitor);
        PlsqlVisitNode(Heading(), pVisitor);
    });
}

std::u16string TLzPlsql_ElementSpec::GetAsText()
{
    std::u16string s;
    if (_lstInheritance_clauses)
        for (int i = 0; i < _lstInheritance_clauses->Count(); ++i)
            s += (i > 0 ? u" " : u"") + ClauseText(_lstInheritance_clauses->NodeAt(i), false);
    // The separating blank depends on clause text having been written. Clauses NOT FINAL and
    // OVERRIDING give "NOT FINAL OVERRIDING " before the heading, while a spec without clauses
    // starts directly with the heading.
    if (!s.empty())
        s += u" ";
    return s + Pick(Heading(), false);
}

std::u16string TLzPlsql_ElementSpec::GetAsPrettyText()
{
    std::u16string s;
    if (_lstInheritance_clauses)
        for (int i = 0; i < _lstInheritance_clauses->Count(); ++i)
            s += (i > 0 ? u" " : u"") + ClauseText(_lstInheritance_clauses->NodeAt(i), true);
    if (!s.empty())
        s += u" ";
    return s + IndentLines(Pick(Heading(), true), LastLineLength(s) + 1);
}

// The heading's column is taken from its own first token and that of the spec, since inheritance
// clauses can stand before it on the same line. A spec without a heading has nothing to lay out.
void TLzPlsql_ElementSpec::ppv3_subnodes()
{
    if (TLz_Node* h = Heading())
        h->ppv3(this, false, 0, LzTokenColumn(h->StartToken(), StartToken()), nullptr, elUnknown);
}

// ----------------------------------------------------------------------- TLzPlsql_CreateType

TLzPlsql_CreateType::TLzPlsql_CreateType(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_CreateType);
    SqlStatementType = sstplsql_createtype;
}

// Stores the pointers as given and unpacks the two optional holder nodes into token pairs. BODY,
// END, the member subprograms and the modifier list are not parameters, so they have to be
// assigned to their fields separately.
void TLzPlsql_CreateType::setElement(TLz_Node* p_ndCreateOrReplace, TSourceToken* p_stType, TLz_Attr* p_ndTypename,
                                     TLz_DummyNode* p_opt_objectid, TLz_DummyNode* p_opt_invoker_rights_clause,
                                     TSourceToken* p_stIsAs, TSourceToken* p_stObject, TSourceToken* p_stUnder,
                                     TLz_Attr* p_ndSuperTypename, TSourceToken* p_stLparen, TLz_List* p_lstType_attributes,
                                     TSourceToken* p_stComma, TLz_List* p_lstElement_Specs, TSourceToken* p_stRparen,
                                     TLz_Node* p_ndFinal_clause, TLz_Node* p_ndInstantiable_clause)
{
    _ndCreateOrReplace = p_ndCreateOrReplace;
    _stType = p_stType;
    _ndTypename = p_ndTypename;
    // When the holder is null both tokens keep the value they had, which is null on a new node.
    // The rights clause below behaves the same way.
    if (p_opt_objectid) {
        _stOid = p_opt_objectid->token1;
        _stObjectIdentifier = p_opt_objectid->token2;
    }
    if (p_opt_invoker_rights_clause) {
        _stAuthid = p_opt_invoker_rights_clause->token1;
        _stCurrent_User = p_opt_invoker_rights_clause->token2;
    }
    _stIsAs = p_stIsAs;
    _stObject = p_stObject;
    _stUnder = p_stUnder;
    _ndSuperTypename = p_ndSuperTypename;
    _stLparen = p_stLparen;
    _lstType_attributes = p_lstType_attributes;
    _stComma = p_stComma;
    _lstElement_Specs = p_lstElement_Specs;
    _stRparen = p_stRparen;
    _ndFinal_clause = p_ndFinal_clause;
    _ndInstantiable_clause = p_ndInstantiable_clause;
}

// The visiting order follows the source and matches the order in which Text writes the parts, so a
// new part has to be added to both at the same place.
void TLzPlsql_CreateType::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitNode(_ndCreateOrReplace, pVisitor);
        PlsqlVisitToken(_stType, pVisitor);
        PlsqlVisitToken(_stBody, pVisitor);
        PlsqlVisitNode(_ndTypename, pVisitor);
        PlsqlVisitToken(_stOid, pVisitor);
        PlsqlVisitToken(_stObjectIdentifier, pVisitor);
        PlsqlVisitToken(_stAuthid, pVisitor);
        PlsqlVisitToken(_stCurrent_User, pVisitor);
        PlsqlVisitToken(_stIsAs, pVisitor);
        PlsqlVisitToken(_stObject, pVisitor);
        PlsqlVisitToken(_stUnder, pVisitor);
        PlsqlVisitNode(_ndSuperTypename, pVisitor);
        // The brackets and both lists belong to the OBJECT and UNDER forms alone; an incomplete
        // type and a type body skip them.
        if (HasMembers()) {
            PlsqlVisitToken(_stLparen, pVisitor);
            PlsqlVisitList(_lstType_attributes, pVisitor);
            // The comma between the last attribute and the first method spec is held in _stComma,
            // outside both lists, and is visited only when there are specs for it to introduce.
            if (_lstElement_Specs) {
                PlsqlVisitToken(_stComma, pVisitor);
                PlsqlVisitList(_lstElement_Specs, pVisitor);
            }
            PlsqlVisitToken(_stRparen, pVisitor);
        }
        if (_lstSubprograms) {
            PlsqlVisitNodes(_lstSubprograms, pVisitor);
            PlsqlVisitToken(_stEnd, pVisitor);
        }
        if (_lstModifiers)
            for (int i = 0; i < _lstModifiers->Count(); ++i)
                VisitClause(_lstModifiers->NodeAt(i), pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

// Builds the plain and the pretty string in one pass. The flag chooses the text of each token and
// the placing of the brackets; all other breaks and indents are the same in both modes.
std::u16string TLzPlsql_CreateType::Text(bool pretty)
{
    const int indent = GlobalFmtOpt->IndentLen();
    const std::u16string pad(static_cast<std::size_t>(indent), u' ');
    std::u16string s = _ndCreateOrReplace ? Pick(_ndCreateOrReplace, pretty) + u" " : std::u16string();
    s += Pick(_stType, pretty);
    if (_stBody)
        s += u" " + Pick(_stBody, pretty);
    s += u" " + Pick(_ndTypename, pretty);
    if (_stOid)
        s += u" " + Pick(_stOid, pretty) + u" " + Pick(_stObjectIdentifier, pretty);
    if (_stAuthid)
        s += u" " + Pick(_stAuthid, pretty) + u" " + Pick(_stCurrent_User, pretty);
    if (_stIsAs)
        s += u" " + Pick(_stIsAs, pretty);
    // OBJECT is tested first, so a supertype name is written only when _stUnder is set and
    // _stObject is not.
    if (_stObject)
        s += u" " + Pick(_stObject, pretty);
    else if (_stUnder)
        s += u" " + Pick(_stUnder, pretty) + u" " + Pick(_ndSuperTypename, pretty);
    if (HasMembers()) {
        // Attributes and method specs are joined into one block before indenting, so both lists
        // end up at the same column.
        std::u16string a = ListLines(_lstType_attributes, pretty);
        if (_lstElement_Specs)
            a = EnsureTrailingLineBreak(a + Pick(_stComma, pretty)) + ListLines(_lstElement_Specs, pretty);
        if (pretty) {
            // The bracket has to be in s before its last line is measured, as that length is the
            // indent of the lines that follow. With an IndentLen of 2 the line is "  (", so later
            // attributes start after 3 blanks, right under the first.
            s = EnsureTrailingLineBreak(s) + pad + Pick(_stLparen, true);
            s += IndentLines(a, LastLineLength(s));
            s = EnsureTrailingLineBreak(s) + pad + Pick(_stRparen, true);
        } else {
            s += u" " + Pick(_stLparen, false);
            // Here the bracket stays on the heading line: after "CREATE TYPE t AS OBJECT (" the
            // later lines are indented by 25. The closing bracket follows the last item directly.
            s += IndentLines(a, LastLineLength(s)) + Pick(_stRparen, false);
        }
    }
    if (_lstSubprograms) {
        std::u16string items;
        for (int i = 0; i < _lstSubprograms->Count(); ++i) {
            if (i > 0)
                items = EnsureTrailingLineBreak(items);
            items += Pick(_lstSubprograms->NodeAt(i), pretty);
        }
        // The pad indents the first line of the members and IndentLines the lines after it; END
        // then goes back to the left margin.
        s = EnsureTrailingLineBreak(s) + pad + IndentLines(items, indent);
        s = EnsureTrailingLineBreak(s) + Pick(_stEnd, pretty);
    }
    if (_lstModifiers)
        for (int i = 0; i < _lstModifiers->Count(); ++i)
            s += u" " + ClauseText(_lstModifiers->NodeAt(i), pretty);
    return s + Pick(_semicolon, pretty);
}

std::u16string TLzPlsql_CreateType::GetAsText() { return Text(false); }

std::u16string TLzPlsql_CreateType::GetAsPrettyText() { return Text(true); }

void TLzPlsql_CreateType::ppv3_linebreak()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // The loop starts at 1 because the first attribute has no list comma before it. The style
    // comes from the CREATE TABLE field list options, so changing those also changes object types.
    if (HasMembers() && _lstType_attributes)
        for (int i = 1; i < _lstType_attributes->Count(); ++i)
            if (TSourceToken* comma = _lstType_attributes->Items(i).tokenBefore())
                LzFormatLfComma(Locations(), comma, o.Createtable_Fieldlist_Style(), o.Createtable_Fieldlist_Comma_option(), 0, 0);
    if (_lstSubprograms)
        PlsqlBreakBefore(_stEnd);
    // The break goes before the first token of a clause only, so NOT FINAL moves to a new line as
    // a unit.
    if (_lstModifiers)
        for (int i = 0; i < _lstModifiers->Count(); ++i)
            if (auto* d = dynamic_cast<TLz_DummyNode*>(_lstModifiers->NodeAt(i)))
                PlsqlBreakBefore(d->token1);
}

void TLzPlsql_CreateType::ppv3_subnodes()
{
    // Attributes and specs are laid out at offset 0 first, and each list is then shifted as a
    // whole by ShiftList. Passing an indent to the items as well would count it twice.
    if (HasMembers()) {
        if (_lstType_attributes)
            for (int i = 0; i < _lstType_attributes->Count(); ++i)
                if (TLz_Node* a = _lstType_attributes->NodeAt(i))
                    a->ppv3(this, false, 0, 0, nullptr, elUnknown);
        ShiftList(this, _lstType_attributes);
        if (_lstElement_Specs) {
            for (int i = 0; i < _lstElement_Specs->Count(); ++i)
                if (TLz_Node* e = _lstElement_Specs->NodeAt(i))
                    e->ppv3(this, true, 0, 0, nullptr, elUnknown);
            ShiftList(this, _lstElement_Specs);
        }
    }
    if (_lstSubprograms) {
        const int indent = GlobalFmtOpt->IndentLen();
        // Two line breaks after a member's last token make one empty line. A larger count already
        // on the token is kept, and the last member is left out because END follows it. Unlike the
        // lists above, members get their indent directly through ppv3.
        for (int i = 0; i < _lstSubprograms->Count(); ++i)
            if (TLz_Node* m = _lstSubprograms->NodeAt(i)) {
                // Members are set one empty line apart, as the subprograms of a package are.
                if (i + 1 < _lstSubprograms->Count() && GlobalFmtOpt->InsertBlankLineInBatchSqls())
                    if (TSourceToken* end = m->EndToken(); end && end->pp_linebreakafter() < 2)
                        end->Setpp_linebreakafter(2);
                m->ppv3(this, true, indent, 0, nullptr, elUnknown);
            }
    }
}

int TLzPlsql_CreateType::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The result of this base step is what the method returns; the codes of the nested calls below
    // are not merged into it.
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The method headings are statements of their own: parsed, they are laid out as those of
    // a package's public part are.
    if (_lstElement_Specs)
        for (int i = 0; i < _lstElement_Specs->Count(); ++i)
            if (auto* e = dynamic_cast<TLzPlsql_ElementSpec*>(_lstElement_Specs->NodeAt(i)))
                if (auto* h = dynamic_cast<TCustomSqlStatement*>(e->Heading()))
                    h->DoParseStatement(this);
    // Entries that are not statements are passed over by the cast; the others are parsed with this
    // type as their parent statement.
    if (_lstSubprograms)
        for (int i = 0; i < _lstSubprograms->Count(); ++i)
            if (auto* m = dynamic_cast<TCustomSqlStatement*>(_lstSubprograms->NodeAt(i)))
                m->DoParseStatement(this);
    return r;
}
