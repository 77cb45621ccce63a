// The detailed public view of one statement (ParseOracleStatement): the
// parts a program needs to plan a MERGE, a multi-table INSERT or a grouped
// query from, taken from the Oracle grammar's tree node by node. A shape the
// view does not know throws std::logic_error inside, and the statement is
// then shown without parts.
#include "tidewell/SyntaxView.h"

#include "facade/SyntaxParse.h"
#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "model/StmtClauses.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SelectStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/Node.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

#include <stdexcept>

namespace tidewell {
namespace {

// Both a null node and a node of another class fail the cast and throw, so a caller may use the
// result without a null test. The throw ends in ParseOracleStatement, which then gives up the
// parts of the whole statement, not just the one node.
template <class T> T* As(TLz_Node* node, const char* what)
{
    auto* t = dynamic_cast<T*>(node);
    if (!t) throw std::logic_error(what);
    return t;
}

// The keyword a clause holder was made with.
TSourceToken* HolderWord(TLz_DummyNode* holder)
{
    // token1 wins when it is set; otherwise the holder's first raw token is taken. Null comes back
    // for a missing holder or one with no token at all, and each caller decides whether that is an
    // error.
    if (!holder) return nullptr;
    if (holder->token1) return holder->token1;
    return holder->RawTokenCount() > 0 ? holder->RawToken(0) : nullptr;
}

// Turns one statement's tree into SyntaxNodes, with Merge, Insert and Query as the ways in. It
// keeps only a reference to the SyntaxPlaces, which must outlive it. Children are appended in a
// fixed order by kind, and optional parts are left out rather than added empty, so readers must go
// by kind and not by index.
class Builder {
public:
    Builder(SyntaxPlaces& at, SyntaxSpan whole) : fAt(at), fWhole(whole) {}

    // An expression: the operators planners take apart with their operands, any other a leaf.
    SyntaxNode Expression(TLz_Node* node)
    {
        // A node that is no expression leaves e null and kind at Other, so it ends as a leaf and e
        // is not touched again.
        auto* e = dynamic_cast<TLzCustomExpression*>(node);
        SyntaxKind kind = SyntaxKind::Other;
        if (e) {
            switch (e->oper) {
                case Expr_Parenthesis: kind = SyntaxKind::Parenthesis; break;
                case Expr_Comma: kind = SyntaxKind::List; break;
                case Expr_Rollup: kind = SyntaxKind::Rollup; break;
                case Expr_Cube: kind = SyntaxKind::Cube; break;
                case Expr_GroupingSets: kind = SyntaxKind::GroupingSets; break;
                default: break;
            }
        }
        SyntaxNode n = SyntaxPart(kind, fAt.Of(node));
        if (kind == SyntaxKind::List) {
            // a, b, c nests as a, (b, c): its items side by side, without recursion
            TLz_Node* rest = node;
            // For a, (b, c) the first round adds a and moves rest to the pair, the second adds b
            // and moves rest to c. The cast of c then gives no comma and the loop stops. Only the
            // right side is flattened: a comma in lexpr becomes a nested List of its own.
            for (auto* comma = e; comma && comma->oper == Expr_Comma; comma = dynamic_cast<TLzCustomExpression*>(rest)) {
                if (comma->lexpr) n.children.push_back(Expression(comma->lexpr));
                rest = comma->rexpr;
                if (!rest) break;
            }
            // What is left is the last operand, c in the example, or null when the last comma had
            // no right side.
            if (rest && !(dynamic_cast<TLzCustomExpression*>(rest) &&
                          static_cast<TLzCustomExpression*>(rest)->oper == Expr_Comma))
                n.children.push_back(Expression(rest));
        } else if (kind != SyntaxKind::Other && e->lexpr) {
            // The grouping operators keep their operand in lexpr. A ROLLUP whose lexpr is the pair
            // a, b becomes a Rollup with one List child, and that List holds a and b.
            n.children.push_back(Expression(e->lexpr));
        }
        return n;
    }

    // The span of a node that need not hold tokens of its own: else the fallback's.
    SyntaxSpan Covered(TLz_Node* node, TLz_Node* fallback)
    {
        // Both end tokens are needed for a span, so a node with only one of them also takes the
        // fallback's.
        return node && node->StartToken() && node->EndToken() ? fAt.Of(node) : fAt.Of(fallback);
    }

    SyntaxNode Leaf(TLz_Node* node) { return SyntaxPart(SyntaxKind::Other, fAt.Of(node)); }

    SyntaxNode Merge(TMergeSqlStatement* statement);
    SyntaxNode Insert(TInsertSqlStatement* statement);
    SyntaxNode Query(TSelectSqlStatement* statement);

private:
    SyntaxNode MatchedArm(TLz_DummyNode* arm);
    SyntaxNode NotMatchedArm(TLz_DummyNode* arm);
    SyntaxNode Into(TLz_Node* node);
    void SelectItems(TLz_SelectStmt* root, SyntaxNode& into);
    void GroupingClauses(TLz_SelectStmt* root, SyntaxNode& into);

    SyntaxPlaces& fAt;
    SyntaxSpan fWhole;  // the statement's text
};

// Builds WhenMatched with an Update child, which holds one Assignment for each SET item and then
// the Delete, if there is one. The arm's token1 gives both the span and the keyword, so the caller
// must have checked it.
SyntaxNode Builder::MatchedArm(TLz_DummyNode* arm)
{
    SyntaxNode n = SyntaxPart(SyntaxKind::WhenMatched, fAt.Of(arm->token1), fAt.Of(arm->token1));
    auto* update = dynamic_cast<TLz_DummyNode*>(arm->node1);
    // Without a SET list the arm is still shown, just with no children.
    if (!update || !update->list1) return n;
    SyntaxNode u = SyntaxPart(SyntaxKind::Update, fAt.Of(update->list1));
    for (int i = 0; i < update->list1->Count(); ++i) {
        auto* assign = As<TLzCustomExpression>(update->list1->NodeAt(i), "SET item");
        // Both sides are read below, so an item that is not a complete assignment costs the
        // statement all its parts instead of giving a half-filled Assignment.
        if (assign->oper != Expr_Assign || !assign->lexpr || !assign->rexpr) throw std::logic_error("SET item");
        SyntaxNode a = SyntaxPart(SyntaxKind::Assignment, fAt.Of(assign));
        // The order carries the meaning: for SET x = y the first child is x and the second is y.
        a.children = {Leaf(assign->lexpr), Leaf(assign->rexpr)};
        u.children.push_back(std::move(a));
    }
    // token3 tells that there is a DELETE, and node1 is its condition. The Delete goes under
    // Update, not beside it, and has no child when node1 is null.
    if (update->token3) {
        SyntaxNode d = SyntaxPart(SyntaxKind::Delete, fAt.Of(update->token3), fAt.Of(update->token3));
        if (update->node1) d.children.push_back(SyntaxPart(SyntaxKind::Condition, fAt.Of(update->node1)));
        u.children.push_back(std::move(d));
    }
    n.children.push_back(std::move(u));
    return n;
}

// Builds WhenNotMatched with an Insert child. Only list2 is required; the column list may be
// missing, and then the Insert takes its span from list2.
SyntaxNode Builder::NotMatchedArm(TLz_DummyNode* arm)
{
    SyntaxNode n = SyntaxPart(SyntaxKind::WhenNotMatched, fAt.Of(arm->token1), fAt.Of(arm->token1));
    auto* insert = dynamic_cast<TLz_DummyNode*>(arm->node1);
    if (!insert || !insert->list2) return n;
    SyntaxNode i = SyntaxPart(SyntaxKind::Insert, fAt.Of(insert->list1 ? insert->list1 : insert->list2));
    // Columns, like Values below, is spanned by a pair of tokens, so it is added only when both of
    // them are there.
    if (insert->token2 && insert->token3) i.children.push_back(SyntaxPart(SyntaxKind::Columns, fAt.Of(insert->token2, insert->token3)));
    if (insert->token5 && insert->token6) i.children.push_back(SyntaxPart(SyntaxKind::Values, fAt.Of(insert->token5, insert->token6)));
    n.children.push_back(std::move(i));
    return n;
}

SyntaxNode Builder::Merge(TMergeSqlStatement* statement)
{
    TLz_MergeStmt* root = statement->MergeRoot();
    // These parts are used below without another test, while WITH, the alias and both arms are
    // optional. _kwMerge is not required either, because INTO can stand in for its place.
    if (!root || !root->_ndTableRef1 || !root->_kwInto || !root->_kwUsing || !root->_kwOn || !root->_NdConditionExpr)
        throw std::logic_error("MERGE without its parts");
    SyntaxNode n = SyntaxPart(SyntaxKind::Merge, fAt.Of(root->_kwMerge ? root->_kwMerge : root->_kwInto));
    if (root->_lstCommon_table_expressions) n.children.push_back(SyntaxPart(SyntaxKind::With, fAt.Of(root->_lstCommon_table_expressions)));
    n.children.push_back(SyntaxPart(SyntaxKind::Target, fAt.Of(root->_ndTableRef1->name), fAt.Of(root->_kwInto)));
    if (TLz_AliasClause* alias = root->_ndTableRef1->_newalias)
        if (TSourceToken* t = alias->AliasToken()) n.children.push_back(SyntaxPart(SyntaxKind::Alias, fAt.Of(t)));
    const SyntaxSpan on = fAt.Of(root->_kwOn);
    // The source is cut out of the text between the two keywords instead of being read from its
    // node. In USING src s ON the span starts where USING ends and stops where ON begins, so the
    // alias s falls inside it.
    n.children.push_back(SyntaxPart(SyntaxKind::Source, {fAt.End(root->_kwUsing), on.begin}, fAt.Of(root->_kwUsing)));
    n.children.push_back(SyntaxPart(SyntaxKind::On, fAt.Of(root->_NdConditionExpr), on));
    // token1 is tested here because the arm functions take their place from it. The matched arm is
    // added first, whatever order the text has them in.
    if (root->_NdWhenMatchedThan && root->_NdWhenMatchedThan->token1) n.children.push_back(MatchedArm(root->_NdWhenMatchedThan));
    if (root->_NdWhenNotMatchedThen && root->_NdWhenNotMatchedThen->token1)
        n.children.push_back(NotMatchedArm(root->_NdWhenNotMatchedThen));
    return n;
}

// Gives an Into with its Target, then Columns and Values where present. A clause with no tokens of
// its own takes the span of the target's name.
SyntaxNode Builder::Into(TLz_Node* node)
{
    auto* c = As<TLz_InsertIntoValue>(node, "INTO clause");
    if (!c->_ndInsertTarget || !c->_ndInsertTarget->name) throw std::logic_error("INTO clause without a target");
    SyntaxNode n = SyntaxPart(SyntaxKind::Into, Covered(c, c->_ndInsertTarget->name));
    n.children.push_back(SyntaxPart(SyntaxKind::Target, fAt.Of(c->_ndInsertTarget->name)));
    if (c->_ndInsertTarget->lstInsertColumns())
        n.children.push_back(SyntaxPart(SyntaxKind::Columns, fAt.Of(c->_ndInsertTarget->lstInsertColumns())));
    // A missing value part is allowed and simply adds no Values, but a value part without its list
    // throws.
    if (c->_ndValue) {
        auto* rest = As<TLzinsert_rest>(c->_ndValue, "INTO values");
        if (!rest->targetList) throw std::logic_error("INTO values");
        n.children.push_back(SyntaxPart(SyntaxKind::Values, fAt.Of(rest->targetList)));
    }
    return n;
}

SyntaxNode Builder::Insert(TInsertSqlStatement* statement)
{
    TLz_InsertStmt* root = statement->InsertRoot();
    // An INSERT with WithInto set, or with no selectStmt, is refused here and so is shown without
    // parts.
    if (!root || root->WithInto || !root->selectStmt) throw std::logic_error("not a multi-table INSERT");
    SyntaxNode n = SyntaxPart(SyntaxKind::Insert, fWhole, root->_stAll_OR_First ? fAt.Of(root->_stAll_OR_First) : SyntaxSpan{});
    // A null list adds nothing, since the loop condition tests it, so callers need not check.
    auto intos = [&](TLz_List* list, SyntaxNode& into) {
        for (int i = 0; list && i < list->Count(); ++i) into.children.push_back(Into(list->NodeAt(i)));
    };
    // The WHEN list decides what the root's own INTO list means: with branches it is the ELSE
    // part, without them it belongs to the INSERT itself. WHEN c THEN INTO t1 ELSE INTO t2 gives a
    // When holding the Condition and t1, an Else holding t2, then the Query.
    if (TLz_List* whens = root->_lstInsert_clause_when_then_list) {
        for (int i = 0; i < whens->Count(); ++i) {
            auto* w = As<TLz_InsertCondition>(whens->NodeAt(i), "WHEN branch");
            // The condition must be tested before the next line, where it is the fallback for the
            // branch's span.
            if (!w->_ndCondition) throw std::logic_error("WHEN without its condition");
            SyntaxNode when = SyntaxPart(SyntaxKind::When, Covered(w, w->_ndCondition), w->_stWhen ? fAt.Of(w->_stWhen) : SyntaxSpan{});
            when.children.push_back(SyntaxPart(SyntaxKind::Condition, fAt.Of(w->_ndCondition)));
            intos(w->_lstInsertIntoValues, when);
            n.children.push_back(std::move(when));
        }
        const SyntaxSpan word = root->_stElse ? fAt.Of(root->_stElse) : SyntaxSpan{};
        SyntaxNode otherwise = SyntaxPart(SyntaxKind::Else, word, word);
        intos(root->_lstInsertIntoValues, otherwise);
        // The Else is built first and kept only if it received an INTO, so a statement without one
        // shows no empty branch.
        if (!otherwise.children.empty()) n.children.push_back(std::move(otherwise));
    } else {
        intos(root->_lstInsertIntoValues, n);
    }
    // The query is always the last child and is given as one span, not taken apart.
    n.children.push_back(SyntaxPart(SyntaxKind::Query, fAt.Of(root->selectStmt)));
    return n;
}

// Each SelectItem has its value as the first child and its Alias, if any, as the second. The
// caller must have checked targetList.
void Builder::SelectItems(TLz_SelectStmt* root, SyntaxNode& into)
{
    for (int i = 0; i < root->targetList->Count(); ++i) {
        auto* target = As<TLz_ResTarget>(root->targetList->NodeAt(i), "select item");
        if (!target->val) throw std::logic_error("select item without its value");
        SyntaxNode item = SyntaxPart(SyntaxKind::SelectItem, fAt.Of(target));
        item.children.push_back(Leaf(target->val));
        if (target->aliascluase) {
            TSourceToken* a = target->aliascluase->AliasToken();
            // Stricter than the MERGE target, where an alias clause without a name token is passed
            // over.
            if (!a) throw std::logic_error("alias without its name");
            item.children.push_back(SyntaxPart(SyntaxKind::Alias, fAt.Of(a)));
        }
        into.children.push_back(std::move(item));
    }
}

void Builder::GroupingClauses(TLz_SelectStmt* root, SyntaxNode& into)
{
    // FROM is required: without its keyword the whole query is shown without parts.
    TSourceToken* fromWord = HolderWord(root->_fromClauseNode);
    if (!fromWord) throw std::logic_error("query without FROM");
    into.children.push_back(
        SyntaxPart(SyntaxKind::From, root->fromClause ? fAt.Of(root->fromClause) : fAt.Of(fromWord), fAt.Of(fromWord)));
    if (root->groupClause) {
        TSourceToken* word = HolderWord(root->_groupClausenode);
        if (!word) throw std::logic_error("GROUP BY without its keyword");
        SyntaxNode group = SyntaxPart(SyntaxKind::GroupBy, fAt.Of(root->groupClause), fAt.Of(word));
        for (int i = 0; i < root->groupClause->Count(); ++i) {
            auto* item = As<TLzGroupByItem>(root->groupClause->NodeAt(i), "GROUP BY item");
            if (!item->_ndExpr) throw std::logic_error("GROUP BY item");
            // Grouping items go through Expression, so ROLLUP, CUBE and lists are opened up, while
            // select and sort items stay leaves.
            group.children.push_back(Expression(item->_ndExpr));
        }
        into.children.push_back(std::move(group));
    }
    if (root->havingClause) {
        TSourceToken* word = HolderWord(root->_havingClauseNode);
        // A missing keyword is tolerated here, unlike in GROUP BY, and leaves the word's span
        // empty.
        into.children.push_back(SyntaxPart(SyntaxKind::Having, fAt.Of(root->havingClause), word ? fAt.Of(word) : SyntaxSpan{}));
    }
    // A holder without a keyword counts as no ORDER BY, but a keyword without a list throws.
    if (TLz_DummyNode* holder = root->_sortclauseNode; holder && HolderWord(holder)) {
        if (!holder->list1) throw std::logic_error("ORDER BY without its items");
        SyntaxNode order = SyntaxPart(SyntaxKind::OrderBy, fAt.Of(holder->list1), fAt.Of(HolderWord(holder)));
        for (int i = 0; i < holder->list1->Count(); ++i) {
            auto* sort = As<TLz_SortGroupBy>(holder->list1->NodeAt(i), "ORDER BY item");
            if (!sort->node) throw std::logic_error("ORDER BY item");
            SyntaxNode item = SyntaxPart(SyntaxKind::SortItem, fAt.Of(sort));
            item.children.push_back(Leaf(sort->node));
            order.children.push_back(std::move(item));
        }
        into.children.push_back(std::move(order));
    }
}

// Takes a single query block; a root whose op is not sltNone is refused. The clauses at the end
// that are not opened up each add an Other child with an empty span, so a reader can tell that
// something is there but not where.
SyntaxNode Builder::Query(TSelectSqlStatement* statement)
{
    TLz_SelectStmt* root = statement->SelectRoot();
    if (!root || root->op != sltNone || !root->SelectToken || !root->targetList) throw std::logic_error("not a query block");
    SyntaxNode n = SyntaxPart(SyntaxKind::Query, fAt.Of(root), fAt.Of(root->SelectToken));
    // An explicit ALL counts as not distinct, the same as no SelectDistinct at all.
    n.distinct = root->SelectDistinct && root->SelectDistinct->DistinctType != dtNone && root->SelectDistinct->DistinctType != dtAll;
    SelectItems(root, n);
    GroupingClauses(root, n);
    // Clauses the view does not take apart.
    for (TLz_Node* other : {static_cast<TLz_Node*>(root->intoclause), root->forUpdate, static_cast<TLz_Node*>(root->_ndFetchFirst)})
        if (other) n.children.push_back(SyntaxPart(SyntaxKind::Other, {}));
    return n;
}

}  // namespace

// There are two grades of failure. The result is empty when the callback does not run or the
// tokens cannot be placed; a statement of an unknown shape still gives a tree with its tokens, but
// without children under the root.
std::optional<SyntaxTree> ParseOracleStatement(const std::u16string& text)
{
    std::optional<SyntaxTree> view;
    WithOracleStatement(text, [&](TCustomSqlStatement* statement) {
        SyntaxPlaces at(text);
        SyntaxTree tree;
        tree.root.kind = SyntaxKind::Statement;
        tree.root.span = {0, int(text.size())};
        try {
            // The statement's root node need not hold a token of its own (an UPDATE's does not).
            TSourceTokenList* list = statement->SourceTokenList();
            // A missing or empty token list gives no first token, and the early return leaves the
            // result empty.
            TSourceToken* first = list && list->Count() > 0 ? (*list)[0] : nullptr;
            if (!first) return;
            tree.tokens = at.SolidTokens(first);
        } catch (const std::logic_error&) {  // tokens not where the text has them: no view
            return;
        }
        try {
            // This has a try of its own so that a failure here does not lose the tokens already
            // gathered. A statement that is no MERGE, INSERT or SELECT matches none of the casts
            // and keeps a bare root without any error.
            Builder build(at, tree.root.span);
            if (auto* merge = dynamic_cast<TMergeSqlStatement*>(statement))
                tree.root.children.push_back(build.Merge(merge));
            else if (auto* insert = dynamic_cast<TInsertSqlStatement*>(statement))
                tree.root.children.push_back(build.Insert(insert));
            else if (auto* select = dynamic_cast<TSelectSqlStatement*>(statement))
                tree.root.children.push_back(build.Query(select));
        } catch (const std::logic_error&) {  // a shape the view does not know: the statement without parts
            tree.root.children.clear();
        }
        // Set as the last step, so every early return above means no view.
        view = std::move(tree);
    });
    return view;
}

}  // namespace tidewell
