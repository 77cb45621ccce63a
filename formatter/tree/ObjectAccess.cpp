/*
 * Writes, walks and resolves expression nodes made of smaller parts, and turns flat lists into
 * comma expressions. For a node, the text method and Iterate go through the same parts in the same
 * order; the two have to change together, since the visitors that find a node's first and last
 * token rely on the order of the walk. A returning clause starts with keyword tokens it makes and
 * owns itself. The list functions at the end share one builder, which makes nodes either for an
 * owner or for a caller's sink and links them to the right.
 */
#include "tree/ObjectAccess.h"

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"

namespace {

std::u16string Tok(TSourceToken* t, bool pretty = false)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

std::unique_ptr<TSourceToken> MakeWord(const char16_t* text)
{
    auto t = std::make_unique<TSourceToken>(nullptr);
    t->SourceCode = text;
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzObjectAccess

TLzObjectAccess::TLzObjectAccess(TLzComponent* AOwner)
    : TLz_Node(AOwner), fFunctionList(std::make_unique<TLz_List>(nullptr))
{
    FNodetype = T_ObjectAccess;
    // functionList is a borrowed pointer to the list that fFunctionList owns. doParse loops over
    // it without a null test, so it has to stay set.
    functionList = fFunctionList.get();
}

TLzObjectAccess::~TLzObjectAccess() = default;

void TLzObjectAccess::doParse(TLzNodeStatement* pSql, TLz_Node*, TLzOwnerLocation pLocation)
{
    if (expr)
        expr->doParse(pSql, pLocation, true, nullptr);
    if (exprList)
        for (int i = 0; i < exprList->Count(); ++i)
            if (auto* e = AsExpr(exprList->NodeAt(i)))
                e->doParse(pSql, elUnknown, true, nullptr);
    for (int i = 0; i < functionList->Count(); ++i)
        if (auto* call = dynamic_cast<TLz_FuncCall*>(functionList->NodeAt(i)))
            call->doParse(pSql, nullptr, pLocation);
    if (attr_name)
        attr_name->doParse(pSql, this, pLocation);
    if (attr_name2)
        attr_name2->doParse(pSql, this, pLocation);
}

std::u16string TLzObjectAccess::GetAsText()
{
    std::u16string s = NodeText(expr);
    auto each = [&](TLz_List* list) {
        if (!list)
            return;
        for (int i = 0; i < list->Count(); ++i) {
            // No separator is added here: a dot or comma comes from the item's tokenBefore, and a
            // null one adds nothing. An expr "a" and a function item "f(x)" with "." before it
            // give "a.f(x)".
            s += Tok(list->Items(i).tokenBefore());
            s += NodeText(list->NodeAt(i));
        }
    };
    each(exprList);
    each(functionList);
    for (TLz_Attr* a : {attr_name, attr_name2})
        if (a)
            s += Tok(a->TokenBefore) + a->AsText();
    return s;
}

void TLzObjectAccess::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(expr, pVisitor);
        for (TLz_List* list : {exprList, functionList})
            if (list)
                for (int i = 0; i < list->Count(); ++i) {
                    // The separator goes before its item, as it was written. Visited the other way
                    // round, the last separator could be taken for the node's end token.
                    LzVisit(list->Items(i).tokenBefore(), pVisitor);
                    LzVisit(list->Items(i).object(), pVisitor);
                }
        for (TLz_Attr* a : {attr_name, attr_name2})
            if (a) {
                LzVisit(a->TokenBefore, pVisitor);
                a->Iterate(pVisitor);
            }
    });
}

// ---------------------------------------------------------------------------------------------
// TLzArrayAccess

std::u16string TLzArrayAccess::GetAsText()
{
    // The two forms exclude each other: with subscripts the brackets are written from their own
    // tokens and the axes are ignored; without them the axes are written as they stand, so any
    // bracket has to come from their own text.
    std::u16string s = NodeText(array_name);
    if (subscripts)
        s += Tok(_stLBracket) + NodeListAsText(subscripts) + Tok(_stRBracket);
    else
        s += NodeText(axis1) + NodeText(axis2);
    if (attr_name)
        s += Tok(_stDot) + attr_name->AsText();
    return s;
}

void TLzArrayAccess::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(array_name, pVisitor);
        if (subscripts) {
            LzVisit(_stLBracket, pVisitor);
            IterateNodeListSeparated(subscripts, pVisitor);
            LzVisit(_stRBracket, pVisitor);
        } else {
            LzVisit(axis1, pVisitor);
            LzVisit(axis2, pVisitor);
        }
        if (attr_name) {
            LzVisit(_stDot, pVisitor);
            attr_name->Iterate(pVisitor);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// TLzReturningClause

TLzReturningClause::TLzReturningClause(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_ReturningClause;
    fWords[0] = MakeWord(u"returning ");
    fWords[1] = MakeWord(u"into ");
    fWords[2] = MakeWord(u"bulk");
    fWords[3] = MakeWord(u"collect");
    _stReturning = fWords[0].get();
    _stInto = fWords[1].get();
    _stBulk = fWords[2].get();
    _stCollect = fWords[3].get();
}

TLzReturningClause::~TLzReturningClause() = default;

std::u16string TLzReturningClause::Text(bool pretty)
{
    auto list = [&](TLz_List* l) { return pretty ? NodeListAsPrettyText(l) : NodeListAsText(l); };
    std::u16string s = Tok(_stReturning, pretty) + u" " + list(RowList);
    // IntoType 2 is the form "returning a bulk collect into b"; any other value gives "returning a
    // into b".
    if (IntoType == 2)
        s += u" " + Tok(_stBulk, pretty) + u" " + Tok(_stCollect, pretty) + u" " + Tok(_stInto, pretty);
    else
        s += u" " + Tok(_stInto, pretty);
    return s + u" " + list(NameList);
}

void TLzReturningClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stReturning, pVisitor);
        IterateNodeListSeparated(RowList, pVisitor);
        // The constructor makes the bulk and collect tokens for either form, so IntoType and not a
        // null test has to decide whether the walk reports them.
        if (IntoType == 2) {
            LzVisit(_stBulk, pVisitor);
            LzVisit(_stCollect, pVisitor);
        }
        LzVisit(_stInto, pVisitor);
        IterateNodeListSeparated(NameList, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Comma lists

namespace {

// Filled by position at the uses below: an owner alone, or null, a sink and its context.
// Reordering the fields would break those.
struct Builder {
    TLzComponent* owner = nullptr;
    TLzNodeSink sink = nullptr;
    void* context = nullptr;

    template <typename T>
    T* Make()
    {
        // With a sink the node has no owner and is handed over at once, so the sink sees it before
        // Expr or Element has filled its fields.
        T* n = new T(sink ? nullptr : owner);
        if (sink)
            sink(context, n);
        return n;
    }

    TLzCustomExpression* Expr(TLzOpType k, TLz_Node* left)
    {
        auto* e = Make<TLzCustomExpression>();
        e->oper = k;
        e->lexpr = left;
        return e;
    }
};

enum class ItemKind { Token, Attr, Expr };

// Element i as a node: a token becomes a name node; tokens and names after the first are
// wrapped in an Expr_Attr expression.
TLz_Node* Element(Builder& b, TLz_List* list, int i, ItemKind kind, bool wrap)
{
    const TLzListItem& it = list->Items(i);
    TLz_Node* node = it.node;
    if (kind == ItemKind::Token) {
        auto* a = b.Make<TLz_Attr>();
        a->relname = it.token;
        node = a;
    }
    if (wrap && kind != ItemKind::Expr)
        return b.Expr(Expr_Attr, node);
    return node;
}

// Links to the right in one loop: a, b, c becomes Comma(a, Comma(b, c)). Each Comma takes as
// opname the separator in front of its right operand, which is kept on the following list item. An
// empty list gives null.
TLzCustomExpression* Build(Builder& b, TLz_List* list, ItemKind kind)
{
    if (!list || list->Count() == 0)
        return nullptr;
    const int n = list->Count();
    // One element needs no comma: an expression is returned itself, a token or name inside an
    // Expr_Attr.
    if (n == 1) {
        if (kind == ItemKind::Expr)
            return AsExpr(list->NodeAt(0));
        return b.Expr(Expr_Attr, Element(b, list, 0, kind, false));
    }
    TLzCustomExpression* root = b.Expr(Expr_Comma, Element(b, list, 0, kind, false));
    root->opname = list->Items(1).tokenBefore();
    TLzCustomExpression* current = root;
    for (int i = 1; i < n; ++i) {
        TLz_Node* el = Element(b, list, i, kind, true);
        if (i < n - 1) {
            TLzCustomExpression* link = b.Expr(Expr_Comma, el);
            link->opname = list->Items(i + 1).tokenBefore();
            current->rexpr = link;
            current = link;
        } else {
            current->rexpr = el;
            current->opname = list->Items(i).tokenBefore();
        }
    }
    return root;
}

}  // namespace

TLzCustomExpression* TokenListToCommaExpr(TLzComponent* owner, TLz_List* list)
{
    Builder b{owner};
    return Build(b, list, ItemKind::Token);
}

TLzCustomExpression* AttrListToCommaExpr(TLzComponent* owner, TLz_List* list)
{
    Builder b{owner};
    return Build(b, list, ItemKind::Attr);
}

TLzCustomExpression* ExprListToCommaExpr(TLzComponent* owner, TLz_List* list)
{
    Builder b{owner};
    return Build(b, list, ItemKind::Expr);
}

TLzCustomExpression* ExprListToCommaExpr(TLz_List* list, TLzNodeSink sink, void* context)
{
    Builder b{nullptr, sink, context};
    return Build(b, list, ItemKind::Expr);
}

TLzCustomExpression* NameListToCommaExpr(TLzComponent* owner, TLz_List* list)
{
    if (!list || list->Count() == 0)
        return nullptr;
    // The first item decides for the whole list, so the items must be of one kind; a first item
    // that is none of the three gives null, as an empty list does.
    const TLzListItem& first = list->Items(0);
    if (first.token)
        return TokenListToCommaExpr(owner, list);
    if (dynamic_cast<TLz_Attr*>(first.node))
        return AttrListToCommaExpr(owner, list);
    if (AsExpr(first.node))
        return ExprListToCommaExpr(owner, list);
    return nullptr;
}

void TLzObjectAccess::ppv3_subnodes()
{
    if (expr)
        expr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}
