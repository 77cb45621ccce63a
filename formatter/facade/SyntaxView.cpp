// The public syntax view (include/tidewell/SyntaxView.h) over the Oracle
// grammar's parse: the parts the view names are collected from the tree with
// their places in the text, then nested by the text they cover (a clause in
// its query, a condition's terms in its WHERE, an operand in its set operation).
#include "tidewell/SyntaxView.h"

#include "facade/SyntaxParse.h"
#include "facade/SyntaxPlaces.h"

#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "statements/SimpleStatements.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/Node.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tidewell {
namespace {

// A word that may name something: a name, quoted or not, or a keyword.
bool IsName(TSourceToken* t)
{
    switch (t->TokenType) {
    case ttIdentifier:
    case ttDQString:
    case ttKeyWord:
    case ttKeyWord_NotUsed:
    case ttReservedWord:
    case ttPlsqlKeyword: return true;
    default: return false;
    }
}

// Every query block and row change of a parse tree.
class Collector : public TLzVisitorAbs {
public:
    std::vector<TLz_SelectStmt*> selects;
    std::vector<TLz_Node*> writes;

    void PreExecute(TLzVisitedAbs* visited) override
    {
        TLz_Node* node = visited ? visited->AsNode() : nullptr;
        if (!node) return;
        if (auto* s = dynamic_cast<TLz_SelectStmt*>(node))
            selects.push_back(s);
        else if (dynamic_cast<TLz_UpdateStmt*>(node) || dynamic_cast<TLz_DeleteStmt*>(node))
            writes.push_back(node);
    }
};

// The parts found, before they are nested.
class Parts {
public:
    Parts(SyntaxPlaces& at, SyntaxSpan whole) : fAt(at), fWhole(whole) {}

    void Add(SyntaxKind kind, SyntaxSpan span, SyntaxSpan keyword = {}, bool distinct = false)
    {
        SyntaxNode n;
        n.kind = kind, n.span = span, n.keyword = keyword, n.distinct = distinct;
        fNodes.push_back(std::move(n));
    }

    // A condition: the terms of AND chains, each one comparison, BETWEEN or something else.
    void Condition(TLz_Node* node)
    {
        auto* e = dynamic_cast<TLzCustomExpression*>(node);
        if (e && e->oper == Expr_AND && e->lexpr && e->rexpr) {
            Add(SyntaxKind::And, fAt.Of(node));
            Condition(e->lexpr);
            Condition(e->rexpr);
            return;
        }
        const bool comparison = e && e->oper == Expr_Comparison;
        const bool between = e && e->oper == Expr_Between;
        Add(comparison ? SyntaxKind::Comparison : between ? SyntaxKind::Between : SyntaxKind::Other, fAt.Of(node));
    }

    void Query(TLz_SelectStmt* s)
    {
        if (s->op != sltNone) {
            Add(SyntaxKind::SetOperation, fAt.Of(s));
            if (s->sortClause) Add(SyntaxKind::OrderBy, fAt.Of(s->sortClause));
            return;
        }
        const bool distinct =
            s->SelectDistinct && s->SelectDistinct->DistinctType != dtNone && s->SelectDistinct->DistinctType != dtAll;
        Add(SyntaxKind::Query, fAt.Of(s), s->SelectToken ? fAt.Of(s->SelectToken) : SyntaxSpan{}, distinct);
        if (s->fromClause) Add(SyntaxKind::From, fAt.Of(s->fromClause), fAt.Before(s->fromClause));
        if (s->whereClause) {
            Add(SyntaxKind::Where, fAt.Of(s->whereClause), fAt.Before(s->whereClause));
            Condition(s->whereClause);
        }
        if (s->hierarchial_query_clause) Add(SyntaxKind::Hierarchy, fAt.Of(s->hierarchial_query_clause));
        if (s->groupClause) Add(SyntaxKind::GroupBy, fAt.Of(s->groupClause));
        if (s->havingClause) Add(SyntaxKind::Having, fAt.Of(s->havingClause));
        if (s->sortClause) Add(SyntaxKind::OrderBy, fAt.Of(s->sortClause));
    }

    void Write(TLz_Node* write)
    {
        TLz_Node* name = nullptr;
        TLz_Node* where = nullptr;
        TLz_AliasClause* aliasClause = nullptr;
        TLz_Attr* alias = nullptr;
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(write)) {
            name = u->_tableref ? u->_tableref->name : u->UpdateStmt_expr;
            aliasClause = u->_tableref ? u->_tableref->_newalias : nullptr;
            alias = u->alias;
            where = u->whereClause;
        } else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(write)) {
            name = d->_tableref ? d->_tableref->name : d->DeleteStmt_expr;
            aliasClause = d->_tableref ? d->_tableref->_newalias : nullptr;
            alias = d->alias;
            where = d->whereClause;
        }
        if (!name) throw std::logic_error("write without its table");
        // The row change is the statement (its node's tokens need not span it).
        Add(dynamic_cast<TLz_UpdateStmt*>(write) ? SyntaxKind::Update : SyntaxKind::Delete, fWhole);
        Add(SyntaxKind::Target, fAt.Of(name));
        Names(name);
        if (TSourceToken* a = aliasClause ? aliasClause->AliasToken() : alias ? alias->StartToken() : nullptr)
            Add(SyntaxKind::Alias, fAt.Of(a));
        if (where) {
            Add(SyntaxKind::Where, fAt.Of(where), fAt.Before(where));
            Condition(where);
        }
    }

    // The names of a plain [schema.]table, each a Name; none for any other target.
    void Names(TLz_Node* name)
    {
        TSourceToken* first = name->StartToken();
        TSourceToken* last = name->EndToken();
        if (!first || !last || first->Container != last->Container || !first->Container) return;
        std::vector<TSourceToken*> words;
        bool dot = true;  // a name is due
        for (int i = first->posinlist; i <= last->posinlist; ++i) {
            TSourceToken* t = (*first->Container)[i];
            if (!IsSolidTokenType(t->TokenType)) continue;
            const bool isDot = t->SourceCode == u".";
            const bool isName = IsName(t);
            if (dot ? !isName : !isDot) return;
            if (isName) words.push_back(t);
            dot = isDot;
        }
        if (dot || words.size() > 2) return;
        for (TSourceToken* w : words) Add(SyntaxKind::Name, fAt.Of(w));
    }

    // The parts nested by the text they cover under a statement part over all
    // of them. A part covering the same text as one found before it (a WHERE
    // and its one comparison) goes inside that one.
    SyntaxNode Nested(SyntaxSpan whole)
    {
        std::vector<size_t> order(fNodes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const SyntaxSpan &x = fNodes[a].span, &y = fNodes[b].span;
            return x.begin != y.begin ? x.begin < y.begin : x.end > y.end;
        });
        SyntaxNode root;
        root.kind = SyntaxKind::Statement;
        root.span = whole;
        std::vector<std::vector<size_t>> children(fNodes.size() + 1);  // the last: the statement's
        std::vector<size_t> open;
        for (size_t i : order) {
            const SyntaxSpan s = fNodes[i].span;
            while (!open.empty() &&
                   !(fNodes[open.back()].span.begin <= s.begin && s.end <= fNodes[open.back()].span.end))
                open.pop_back();
            children[open.empty() ? fNodes.size() : open.back()].push_back(i);
            open.push_back(i);
        }
        Build(root, children, fNodes.size());
        return root;
    }

private:
    void Build(SyntaxNode& into, const std::vector<std::vector<size_t>>& children, size_t at)
    {
        for (size_t c : children[at]) {
            into.children.push_back(fNodes[c]);
            Build(into.children.back(), children, c);
        }
    }

    SyntaxPlaces& fAt;
    SyntaxSpan fWhole;
    std::vector<SyntaxNode> fNodes;
};

// ALTER SESSION: its SET name = value settings, each value one word, and the
// text after the last one that reads as a setting.
SyntaxNode AlterSession(SyntaxPlaces& at, TSourceTokenList* list, SyntaxSpan whole)
{
    std::vector<TSourceToken*> t;
    for (int i = 0; list && i < list->Count(); ++i)
        if (TSourceToken* k = (*list)[i]; IsSolidTokenType(k->TokenType)) t.push_back(k);
    while (!t.empty() && t.back()->SourceCode == u";") t.pop_back();
    if (t.size() < 2) throw std::logic_error("ALTER SESSION without its words");
    SyntaxNode root;
    root.kind = SyntaxKind::Statement, root.span = whole;
    SyntaxNode alter;
    alter.kind = SyntaxKind::AlterSession, alter.span = {at.Begin(t.front()), at.End(t.back())};
    alter.keyword = at.Of(t.front());
    size_t i = 2;
    if (i < t.size() && IsName(t[i]) && LzCompareText(t[i]->SourceCode, u"SET") == 0) {
        for (++i; i + 2 < t.size() && IsName(t[i]) && t[i + 1]->SourceCode == u"="; i += 3) {
            SyntaxNode setting, name, value;
            setting.kind = SyntaxKind::Setting, setting.span = {at.Begin(t[i]), at.End(t[i + 2])};
            name.kind = SyntaxKind::Name, name.span = at.Of(t[i]);
            value.kind = SyntaxKind::Other, value.span = at.Of(t[i + 2]);
            setting.children = {name, value};
            alter.children.push_back(std::move(setting));
        }
    }
    if (i < t.size()) {
        SyntaxNode rest;
        rest.kind = SyntaxKind::Other, rest.span = {at.Begin(t[i]), at.End(t.back())};
        alter.children.push_back(std::move(rest));
    }
    root.children.push_back(std::move(alter));
    return root;
}

}  // namespace

std::optional<SyntaxNode> ParseOracleSyntax(const std::u16string& text)
{
    std::optional<SyntaxNode> view;
    WithOracleStatement(text, [&](TCustomSqlStatement* statement) {
        if (dynamic_cast<TAlterSessionStatement*>(statement)) {
            try {
                SyntaxPlaces at(text);
                view = AlterSession(at, statement->SourceTokenList(), {0, int(text.size())});
            } catch (const std::logic_error&) {
            }
            return;
        }
        if (!statement->Root()) return;
        try {
            Collector found;
            statement->Root()->Iterate(&found);
            SyntaxPlaces at(text);
            const SyntaxSpan whole{0, int(text.size())};
            Parts parts(at, whole);
            for (TLz_SelectStmt* s : found.selects) parts.Query(s);
            if (!found.writes.empty()) parts.Write(found.writes.front());
            view = parts.Nested(whole);
        } catch (const std::logic_error&) {  // a tree shape the view does not know
        }
    });
    return view;
}

}  // namespace tidewell
