// The multiset forms of a PL/SQL expression for the public view: a walk of the
// expression's nodes finds each form (the grammar keeps MEMBER, SUBMULTISET,
// IS and MULTISET as an operator's word, the rest as calls), and the forms are
// then nested by the operands whose text holds them.
#include "facade/PlsqlSetForms.h"

#include "core/LzText.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBase.h"
#include "model/CustomSqlStatement.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/Node.h"
#include "tree/QueryNodes.h"

#include <algorithm>
#include <stdexcept>

namespace tidewell {
namespace {

// A missing token compares as false, so callers can pass an operator word or a raw token without
// testing it first.
bool Word(TSourceToken* t, std::u16string_view word) { return t && LzCompareText(t->SourceCode, word) == 0; }

TLzCustomExpression* Expression(TLz_Node* n) { return n ? n->AsExpression() : nullptr; }

// What the walk finds: the forms' nodes, brackets, and IS [NOT] NULL tests, in the order of the text.
class Finder : public TLzVisitorAbs {
public:
    std::vector<TLz_Node*> found;

    void PreExecute(TLzVisitedAbs* visited) override
    {
        TLz_Node* node = visited ? visited->AsNode() : nullptr;
        if (!node) return;
        if (dynamic_cast<TCustomSqlStatement*>(node) || dynamic_cast<TLz_SelectStmt*>(node)) {
            SkipChildrenOf = visited;  // a query: SQL, read by its own grammar
            return;
        }
        if (TLzCustomExpression* e = Expression(node)) {
            // These are candidates: Forms::Of later decides which are set forms, and the brackets
            // are sifted once more when they are nested.
            if (e->oper == Expr_OP || e->oper == Expr_Parenthesis || e->oper == Expr_IsNull || e->oper == Expr_IsNotNull) found.push_back(node);
        } else if (node->AsFuncCall()) {
            found.push_back(node);
        }
    }
};

// Turns the nodes Finder collected into parts with their operands. It keeps references to the text
// and to the place function, so both must outlive it; PlsqlSetForms holds all three within one
// call.
class Forms {
public:
    Forms(const std::u16string& text, const PlsqlTokenPlace& place) : fText(text), fPlace(place) {}

    // Runs from the start of the node's first token to the end of its last. A node that cannot be
    // placed throws, which ends the whole PlsqlSetForms call and not just this one form.
    SyntaxSpan Span(TLz_Node* n) const
    {
        if (!n || !n->StartToken() || !n->EndToken()) throw std::logic_error("node without tokens");
        const SyntaxSpan s{fPlace(n->StartToken()).begin, fPlace(n->EndToken()).end};
        if (s.end < s.begin) throw std::logic_error("tokens out of order");
        return s;
    }

    // The kind is left at its default, Text, which is what Nest and Whole look for when they
    // search for operands that may hold further forms. XPosition is the line and YPosition the
    // column.
    PlsqlPart Operand(TLz_Node* n, PlsqlRole role) const
    {
        PlsqlPart p;
        p.role = role;
        p.span = Span(n);
        if (TSourceToken* t = n->StartToken()) p.line = t->XPosition, p.column = t->YPosition;
        return p;
    }

    PlsqlPart Form(PlsqlKind kind, TLz_Node* n) const
    {
        PlsqlPart p = Operand(n, PlsqlRole::None);
        p.kind = kind;
        return p;
    }

    // The form a node is, when it is one (kind Text when it is none).
    PlsqlPart Of(TLz_Node* node) const
    {
        // Calls go first because the rest of the method reads the node as an expression. Finder
        // collects nothing but calls and expressions, so e is not null below.
        if (TLz_FuncCall* call = node->AsFuncCall()) return Call(call);
        TLzCustomExpression* e = Expression(node);
        PlsqlPart none;
        if (e->oper == Expr_Parenthesis) {
            if (!e->lexpr) return none;
            PlsqlPart p = Form(PlsqlKind::Brackets, node);
            p.children.push_back(Operand(e->lexpr, PlsqlRole::Value));
            return p;
        }
        if (e->oper == Expr_IsNull || e->oper == Expr_IsNotNull) {
            // A null test counts when its operand builds a collection: SET(a) IS NULL becomes a
            // NullTest, while a plain x IS NULL stays part of the surrounding text.
            if (!e->lexpr || !MakesCollection(e->lexpr)) return none;
            PlsqlPart p = Form(PlsqlKind::NullTest, node);
            p.negated = e->oper == Expr_IsNotNull;
            p.children.push_back(Operand(e->lexpr, PlsqlRole::Collection));
            return p;
        }
        if (!e->lexpr || !e->rexpr) return none;
        if (Word(e->opname, u"member") || Word(e->opname, u"submultiset")) {
            PlsqlPart p = Form(Word(e->opname, u"member") ? PlsqlKind::Member : PlsqlKind::Submultiset, node);
            // NOT is not part of opname, so the operator's raw tokens are searched for it until
            // PlsqlRaw runs out, as in a NOT MEMBER OF b.
            for (int k = 0; TSourceToken* raw = PlsqlRaw(node, k); ++k) p.negated = p.negated || Word(raw, u"not");
            p.children.push_back(Operand(e->lexpr, PlsqlRole::Value));
            p.children.push_back(Operand(e->rexpr, PlsqlRole::Collection));
            return p;
        }
        if (Word(e->opname, u"is")) {
            TLzCustomExpression* word = Expression(e->rexpr);
            const bool negated = word && word->oper == Expr_NOT;
            // The last word on the right side tells the forms apart: IS NOT EMPTY ends in EMPTY
            // and IS A SET in SET. Any other ending is no form, and NOT is read from the right
            // side's own operator.
            TSourceToken* last = e->rexpr->EndToken();
            if (!Word(last, u"empty") && !Word(last, u"set")) return none;
            PlsqlPart p = Form(Word(last, u"empty") ? PlsqlKind::IsEmpty : PlsqlKind::IsASet, node);
            p.negated = negated;
            p.children.push_back(Operand(e->lexpr, PlsqlRole::Collection));
            return p;
        }
        if (Word(e->opname, u"multiset")) {
            // The first raw token names the operation and the second may be DISTINCT. A first word
            // that is neither UNION nor INTERSECT is taken as EXCEPT.
            TSourceToken* op = PlsqlRaw(node, 0);
            PlsqlPart p = Form(PlsqlKind::MultisetOp, node);
            p.form = Word(op, u"union") ? PlsqlForm::Union : Word(op, u"intersect") ? PlsqlForm::Intersect : PlsqlForm::Except;
            p.distinct = Word(PlsqlRaw(node, 1), u"distinct");
            p.children.push_back(Operand(e->lexpr, PlsqlRole::Value));
            p.children.push_back(Operand(e->rexpr, PlsqlRole::Collection));
            return p;
        }
        return none;
    }

private:
    const std::u16string& fText;
    const PlsqlTokenPlace& fPlace;

    static bool Named(TLz_FuncCall* call, std::u16string_view name)
    {
        // A call with a prefix, such as pkg.set(x), is a user's own function and not the built-in
        // form.
        return call->funcname() && call->GetFunctionPrefix().empty() && LzCompareText(call->GetFunctionName(), name) == 0;
    }

    // MULTISET (query) as CAST's operand: its Expr_subquery.
    static TLzCustomExpression* MultisetQuery(TLz_FuncCall* call)
    {
        TLzCustomExpression* m = Expression(call->castExpr());
        if (!m || m->oper != Expr_Other || m->lexpr || !Word(m->opname, u"multiset")) return nullptr;
        TLzCustomExpression* q = Expression(m->rexpr);
        return q && q->oper == Expr_subquery ? q : nullptr;
    }

    // A MULTISET operator, SET (c) or CAST (MULTISET ...), in brackets or not.
    static bool MakesCollection(TLz_Node* n)
    {
        // Brackets are peeled off first, so ((SET(c))) is judged by the call SET(c) inside.
        TLzCustomExpression* e = Expression(n);
        while (e && e->oper == Expr_Parenthesis && e->lexpr) n = e->lexpr, e = Expression(n);
        // A call can come wrapped in an Expr_FuncCall expression; its lexpr is then tested as the
        // call, and e is cleared so that the operator test is passed over.
        if (e && e->oper == Expr_FuncCall) n = e->lexpr, e = nullptr;
        if (e) return e->oper == Expr_OP && Word(e->opname, u"multiset") && e->lexpr && e->rexpr;
        TLz_FuncCall* call = n ? n->AsFuncCall() : nullptr;
        return call && ((Named(call, u"set") && call->args && call->args->Count() == 1 && !call->stArgPrefix()) ||
                        (Named(call, u"cast") && MultisetQuery(call)));
    }

    PlsqlPart Call(TLz_FuncCall* call) const
    {
        PlsqlPart none;
        if (Named(call, u"cast")) {
            TLzCustomExpression* q = MultisetQuery(call);
            if (!q || !call->funcTypename()) return none;
            PlsqlPart p = Form(PlsqlKind::CastMultiset, call);
            PlsqlPart query = Operand(q, PlsqlRole::Query);
            // The query without the brackets MULTISET puts around it.
            const size_t b = size_t(query.span.begin), e = size_t(query.span.end);
            // The text "(select 1 from t)" at 0 to 17 becomes 1 to 16. Asking for at least two
            // characters keeps the begin from passing the end.
            if (e > b + 1 && e <= fText.size() && fText[b] == u'(' && fText[e - 1] == u')') ++query.span.begin, --query.span.end;
            p.children.push_back(std::move(query));
            p.children.push_back(Operand(call->funcTypename(), PlsqlRole::Type));
            return p;
        }
        const bool cardinality = Named(call, u"cardinality");
        // CARDINALITY and SET need exactly one argument and no word in front of it; any other
        // shape stays plain text.
        if ((!cardinality && !Named(call, u"set")) || !call->args || call->args->Count() != 1 || call->stArgPrefix()) return none;
        TLz_Node* arg = call->args->NodeAt(0);
        if (!arg) return none;
        PlsqlPart p = Form(cardinality ? PlsqlKind::Cardinality : PlsqlKind::SetOf, call);
        p.children.push_back(Operand(arg, PlsqlRole::Collection));
        return p;
    }
};

// Equal spans count as within, so a form that fills a whole operand is nested in that operand.
bool Within(SyntaxSpan inner, SyntaxSpan outer) { return inner.begin >= outer.begin && inner.end <= outer.end; }
bool Same(SyntaxSpan a, SyntaxSpan b) { return a.begin == b.begin && a.end == b.end; }

// Puts a form inside the innermost operand that holds it, or among the top's.
void Nest(std::vector<PlsqlPart>& level, PlsqlPart form)
{
    // Relies on outer forms arriving before inner ones: a form can go down only into operands
    // already placed. The first operand that holds it is searched in turn, and with no such
    // operand it joins the current level.
    for (PlsqlPart& p : level)
        for (PlsqlPart& operand : p.children)
            if (operand.kind == PlsqlKind::Text && Within(form.span, operand.span)) return Nest(operand.children, std::move(form));
    level.push_back(std::move(form));
}

// Whether brackets stand as the whole of the expression or of an operand of a form already nested.
bool Whole(const std::vector<PlsqlPart>& level, SyntaxSpan span)
{
    // Follows the operands that hold the span downwards and answers true as soon as one has
    // exactly that span.
    for (const PlsqlPart& p : level)
        for (const PlsqlPart& operand : p.children)
            if (operand.kind == PlsqlKind::Text && Within(span, operand.span))
                return Same(span, operand.span) || Whole(operand.children, span);
    return false;
}

}  // namespace

std::vector<PlsqlPart> PlsqlSetForms(TLz_Node* expr, SyntaxSpan whole, const std::u16string& text, const PlsqlTokenPlace& place)
{
    std::vector<PlsqlPart> out;
    // A query given as the expression itself has no forms to report, just as a query met inside
    // the walk is skipped.
    if (!expr || whole.empty() || dynamic_cast<TCustomSqlStatement*>(expr) || dynamic_cast<TLz_SelectStmt*>(expr)) return out;
    Finder finder;
    expr->Iterate(&finder);
    const Forms forms(text, place);
    std::vector<PlsqlPart> found;
    for (TLz_Node* n : finder.found)
        if (PlsqlPart p = forms.Of(n); p.kind != PlsqlKind::Text) found.push_back(std::move(p));
    // Outer forms first: by where they start, the longer first.
    std::stable_sort(found.begin(), found.end(), [](const PlsqlPart& a, const PlsqlPart& b) {
        // Spans 12-20, 0-8 and 0-20 come out as 0-20, 0-8, 12-20, so each holder is in place
        // before what it holds. Equal spans keep the order of the walk.
        return a.span.begin != b.span.begin ? a.span.begin < b.span.begin : a.span.end > b.span.end;
    });
    for (PlsqlPart& p : found) {
        // In x MEMBER OF (b) the brackets are the whole right operand and stay; in (a) + (b)
        // neither pair is a whole operand and both are dropped. The test reads `out`, so the outer
        // forms must already be nested.
        if (p.kind == PlsqlKind::Brackets && !Same(p.span, whole) && !Whole(out, p.span)) continue;
        Nest(out, std::move(p));
    }
    return out;
}

}  // namespace tidewell
