// The values within expressions for the public syntax view: each noted on the
// walk of the parse, then placed in the text. A part the view cannot place
// (a node without its tokens) is left out rather than ending the view.
#include "facade/SyntaxValues.h"

#include "facade/SyntaxLiterals.h"
#include "facade/SyntaxPlaces.h"

#include "tree/Expression.h"
#include "tree/Node.h"
#include "tree/QueryNodes.h"

#include <stdexcept>

namespace tidewell {
namespace {

// A null node or one that is no expression answers false, so callers may pass an operand that is
// not there.
bool IsExpr(TLz_Node* n, TLzOpType oper)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(n);
    return e && e->oper == oper;
}

// A comparison of a parenthesised row ((a, b) = (query)): its query gives a row, not a value.
bool RowComparison(TLzCustomExpression* e)
{
    return e->oper == Expr_Comparison && IsExpr(e->lexpr, Expr_Parenthesis);
}

// The values of a parenthesised list: its items side by side (a row of it as one value).
std::vector<TLz_Node*> ListItems(TLz_Node* node)
{
    // An empty result means that the node is no parenthesised list.
    auto* e = dynamic_cast<TLzCustomExpression*>(node);
    if (!e || e->oper != Expr_Parenthesis || !e->lexpr) return {};
    if (auto* list = dynamic_cast<TLz_List*>(e->lexpr)) {
        std::vector<TLz_Node*> items;
        for (int i = 0; i < list->Count(); ++i)
            if (TLz_Node* item = list->NodeAt(i)) items.push_back(item);
        return items;
    }
    std::vector<TLz_Node*> items;
    TLz_Node* rest = e->lexpr;
    // The chain a, b, c stands as a, (b, c): the loop takes a and then b, and c is left as the
    // rest. In ((1, 2), 3) the row (1, 2) is a parenthesis, not a comma, so it stays one item.
    for (auto* comma = dynamic_cast<TLzCustomExpression*>(rest); comma && comma->oper == Expr_Comma;
         comma = dynamic_cast<TLzCustomExpression*>(rest)) {
        items.push_back(comma->lexpr);
        rest = comma->rexpr;
    }
    items.push_back(rest);
    return items;
}

}  // namespace

// Sorts expressions by operator into the lists that Parts reads, placing nothing yet. A query may
// be noted before or after the node that shows it stands for rows, since fNotValues is read only
// in Parts.
void SyntaxValues::Note(TLzCustomExpression* e)
{
    switch (e->oper) {
    case Expr_subquery: fQueries.push_back(e); break;
    case Expr_Comparison:
        // In a > ANY (query) the right side gives many values, so it is no scalar query. The break
        // keeps the comparison out of fCompared, or it would be shown twice.
        if (e->groupcompareType != gctNone && e->sub_type()) {
            fNotValues.insert(e->rexpr);
            if (e->lexpr && e->rexpr && e->opname) fQuantified.push_back(e);
            break;
        }
        if (RowComparison(e)) fNotValues.insert(e->rexpr);
        if (e->lexpr && e->rexpr && e->opname) fCompared.push_back(e);
        break;
    case Expr_In:
    case Expr_NotIn:
        fNotValues.insert(e->rexpr);
        if (e->lexpr && e->rexpr) fCompared.push_back(e);
        break;
    case Expr_Between:
    case Expr_NotBetween:
        // Compared casts the right side to an expression without a check of its own and relies on
        // this test.
        if (e->lexpr && IsExpr(e->rexpr, Expr_BetweenTo)) fCompared.push_back(e);
        break;
    case Expr_Like:
    case Expr_NotLike:
        // A LIKE without ESCAPE is not noted. Escape relies on this test when it casts the right
        // side.
        if (e->lexpr && IsExpr(e->rexpr, Expr_Escape)) fEscapes.push_back(e);
        break;
    default: break;
    }
}

void SyntaxValues::NoteLiteral(TLz_Const* c)
{
    // A date or timestamp met again fails the insert and falls to the next branch, where
    // IsShownLiteral turns its type down, so it is not added twice.
    if ((c->valtype == T_OracleDate || c->valtype == T_OracleTimeStamp) && fLiteralsSeen.insert(c).second) fDatetimes.push_back(c);
    else if (IsShownLiteral(c) && fLiteralsSeen.insert(c).second) fLiterals.push_back(c);
}

// For a > ANY (1, 2) the operands are a, 1 and 2, with ANY as keyword and > as op. Over a query
// there are two: the left side and the whole query.
SyntaxNode SyntaxValues::Quantified(SyntaxPlaces& at, TLzCustomExpression* e) const
{
    SyntaxNode n;
    n.kind = SyntaxKind::Quantified, n.span = at.Of(e), n.keyword = at.Of(e->sub_type()), n.op = at.Of(e->opname);
    n.operands.push_back(at.Of(e->lexpr));
    n.overQuery = IsExpr(e->rexpr, Expr_subquery);
    if (n.overQuery) {
        n.operands.push_back(at.Of(e->rexpr));
        return n;
    }
    const std::vector<TLz_Node*> items = ListItems(e->rexpr);
    if (items.empty()) throw std::logic_error("ANY without its list");
    for (TLz_Node* item : items) n.operands.push_back(at.Of(item));
    return n;
}

// The right side of a LIKE b ESCAPE c is a node holding b and c, so the operands come out as a, b,
// c.
SyntaxNode SyntaxValues::Escape(SyntaxPlaces& at, TLzCustomExpression* e) const
{
    auto* escape = dynamic_cast<TLzCustomExpression*>(e->rexpr);
    if (!escape->opname || !escape->lexpr || !escape->rexpr || !e->opname) throw std::logic_error("ESCAPE without its parts");
    SyntaxNode n;
    n.kind = SyntaxKind::Escape, n.span = at.Of(e), n.keyword = at.Of(escape->opname), n.op = at.Of(e->opname);
    n.operands = {at.Of(e->lexpr), at.Of(escape->lexpr), at.Of(escape->rexpr)};
    return n;
}

// The left side comes first: x BETWEEN 1 AND 9 gives x, 1, 9 and x IN (1, 2) gives x, 1, 2.
SyntaxNode SyntaxValues::Compared(SyntaxPlaces& at, TLzCustomExpression* e) const
{
    SyntaxNode n;
    n.kind = SyntaxKind::Compared, n.span = at.Of(e);
    if (e->opname) n.keyword = at.Of(e->opname);
    n.operands.push_back(at.Of(e->lexpr));
    if (e->oper == Expr_Comparison) {
        n.operands.push_back(at.Of(e->rexpr));
    } else if (e->oper == Expr_Between || e->oper == Expr_NotBetween) {
        auto* bounds = dynamic_cast<TLzCustomExpression*>(e->rexpr);
        if (!bounds->lexpr || !bounds->rexpr) throw std::logic_error("BETWEEN without its bounds");
        n.operands.push_back(at.Of(bounds->lexpr));
        n.operands.push_back(at.Of(bounds->rexpr));
    } else {
        // With no parenthesised list on the right there are no items to add, and the left side
        // stays the only operand.
        for (TLz_Node* item : ListItems(e->rexpr)) n.operands.push_back(at.Of(item));
    }
    return n;
}

// To be called once the walk is over, as a later note could still mark a query as rows. The parts
// come grouped by kind, not in text order.
std::vector<SyntaxNode> SyntaxValues::Parts(SyntaxPlaces& at) const
{
    std::vector<SyntaxNode> parts;
    auto place = [&](auto&& make) {
        try {
            // The part is made in full before it is added, so a throw halfway leaves nothing
            // behind and the next part is still tried.
            parts.push_back(make());
        } catch (const std::logic_error&) {  // a part the view cannot place
        }
    };
    for (TLzCustomExpression* e : fQueries) {
        if (fNotValues.count(e)) continue;
        place([&] {
            SyntaxNode n;
            n.kind = SyntaxKind::ScalarQuery, n.span = at.Of(e);
            return n;
        });
    }
    for (TLzCustomExpression* e : fQuantified) place([&] { return Quantified(at, e); });
    for (TLzCustomExpression* e : fEscapes) place([&] { return Escape(at, e); });
    for (TLzCustomExpression* e : fCompared) place([&] { return Compared(at, e); });
    for (TLz_Const* c : fDatetimes)
        place([&] {
            // The grammar keeps the word before the quoted text as the constant's first token.
            if (!c->valtoken || c->RawTokenCount() != 2 || c->RawToken(1) != c->valtoken) throw std::logic_error("a literal without its word");
            SyntaxNode n = SyntaxPart(SyntaxKind::DatetimeLiteral, at.Of(c), at.Of(c->RawToken(0)));
            // The operand is the whole quoted token, quotes included, unlike a character
            // literal's, which is the text between them.
            n.operands.push_back(at.Of(c->valtoken));
            return n;
        });
    for (TLz_Const* c : fLiterals) place([&] { return LiteralPart(at, c); });
    return parts;
}

}  // namespace tidewell
