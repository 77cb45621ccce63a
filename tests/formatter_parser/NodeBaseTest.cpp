// The node base: defaults, the list node, the visit protocol and name nodes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/EnteredNodes.h"
#include "support/WalkedBounds.h"
#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "tree/FuncCall.h"
#include "core/SourceTokenList.h"
#include "tree/Node.h"
#include "tree/NodeCast.h"
#include "tree/NodeTextVisitor.h"
#include "tree/Printer.h"
#include "core/SourceToken.h"
#include "tree/CaseExpression.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"

namespace {

class CountingVisitor : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* v) override
    {
        ++hooks;
        if (v == throwOn)
            throw std::runtime_error("visitor fault");
    }
    void Execute(TLzVisitedAbs* v) override
    {
        TLzVisitorAbs::Execute(v);
        ++hooks;
        if (auto* t = dynamic_cast<TSourceToken*>(v)) {
            tokens += t->SourceCode + u"|";
            if (t->SourceCode == stopAt)
                ContinueVisiting = false;
        }
    }
    void PostExecute(TLzVisitedAbs*) override { ++hooks; }

    int hooks = 0;
    TLzVisitedAbs* throwOn = nullptr;
    std::u16string stopAt;
    std::u16string tokens;
};

TEST(NodeBase, NewNodeDefaults)
{
    TLz_Node n;
    EXPECT_EQ(n.Nodetype(), T_Invalid);
    EXPECT_EQ(n.StartToken(), nullptr);
    EXPECT_EQ(n.AsText(), u"");
    n.SetAsText(u"stored");
    EXPECT_EQ(n.AsPrettyText(), n.AsText());
    TLz_DummyNode d;
    EXPECT_EQ(d.int1, -9999);
    EXPECT_EQ(d.int4, -9999);
}

// A text set in place of a node's own is kept aside, so a node without one owns nothing and an
// arena may let it go; clearing a text that was never set keeps it so, and a set one is answered
// until it is cleared.
TEST(NodeBase, StoredTextStandsAsideUntilSet)
{
    TLz_Node n;
    n.SetAsText(u"");
    EXPECT_TRUE(n.NodeOwnsNothing());
    n.SetAsText(std::u16string(40, u'x'));
    EXPECT_FALSE(n.NodeOwnsNothing());
    EXPECT_EQ(n.StoredText(), std::u16string(40, u'x'));
    EXPECT_EQ(n.AsText(), std::u16string(40, u'x'));
    n.SetAsText(u"");
    EXPECT_EQ(n.StoredText(), u"");
}

TEST(NodeBase, ListTextDropsBlankItemsAndUsesSeparators)
{
    TSourceToken comma;
    comma.SourceCode = u";";
    TLz_DummyNode a, blank, b, c;
    a.SetAsText(u"a");
    b.SetAsText(u"b");
    c.SetAsText(u"c");
    b.TokenBefore = &comma;
    TLz_List list;
    list.Add(&a);
    list.Add(&blank);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.AsText(), u" a; b, c");
    EXPECT_EQ(list.Count(), 3);
    list.SetAsText(u"whole");
    EXPECT_EQ(list.AsText(), u"whole");
    EXPECT_EQ(list.Count(), 3);
}

TEST(NodeBase, ListBoundsAndVisits)
{
    TLz_List empty;
    EXPECT_EQ(empty.StartToken(), nullptr);
    EXPECT_EQ(empty.EndToken(), nullptr);

    auto p = ParseOracle(u"SELECT a, b FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    EXPECT_EQ(targets->StartToken()->SourceCode, u"a");
    EXPECT_EQ(targets->EndToken()->SourceCode, u"b");
    CountingVisitor v;
    targets->Iterate(&v);
    EXPECT_EQ(v.hooks, 0);
}

TEST(NodeBase, SolidTokens)
{
    auto tokens = OracleTokens(u"a , -- c\n/* x */");
    EXPECT_FALSE(TokenIsSolid(nullptr));
    EXPECT_TRUE(TokenIsSolid(tokens->GetItem(0)));
    EXPECT_FALSE(TokenIsSolid(tokens->GetItem(1)));
    EXPECT_TRUE(TokenIsSolid(tokens->GetItem(2)));
    TSourceToken cpp;
    cpp.TokenType = ttCPPComment;
    EXPECT_TRUE(TokenIsSolid(&cpp));
}

TEST(NodeBase, VisitProtocol)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a + b = c");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* cmp = WhereOf(*p);
    TLzCustomExpression* sum = AsExpr(cmp->lexpr);

    CountingVisitor all;
    cmp->Iterate(&all);
    EXPECT_EQ(all.Depth(), 0);
    EXPECT_EQ(all.tokens, u"a|+|b|=|c|");

    // A fault in one node's hook ends that node's visit only.
    CountingVisitor faulty;
    faulty.throwOn = sum->lexpr;
    cmp->Iterate(&faulty);
    EXPECT_EQ(faulty.Depth(), 0);
    EXPECT_EQ(faulty.tokens, u"+|b|=|c|");

    CountingVisitor stopping;
    stopping.stopAt = u"b";
    cmp->Iterate(&stopping);
    EXPECT_EQ(stopping.tokens, u"a|+|b|");
    EXPECT_EQ(stopping.Depth(), 0);

    CountingVisitor stopped;
    stopped.ContinueVisiting = false;
    cmp->Iterate(&stopped);
    EXPECT_EQ(stopped.hooks, 0);
    EXPECT_EQ(stopped.Depth(), 0);
}

TEST(NodeBase, TokenBoundsAndTextOfAParsedNode)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a   +\n b -- note\n = c");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* cmp = WhereOf(*p);
    EXPECT_EQ(cmp->StartToken()->SourceCode, u"a");
    EXPECT_EQ(cmp->EndToken()->SourceCode, u"c");
    // The node base's text keeps the input's white space and turns comments into blanks.
    EXPECT_EQ(Utf8(cmp->TLz_Node::GetAsText()), "a   +\n b  \n = c");
}

TEST(Printer, BaseTextsAndOptionCopies)
{
    TCustomPP pp;
    EXPECT_EQ(pp.AsPrettyText(), u"Abstract class of Pretty printer can not return pretty text");
    TFmtOptPP opt;
    const TLinefeedsCommaOption original = opt.lf_comma;
    opt.BackupFmtOpt();
    opt.lf_comma = original == lfAfterComma ? lfBeforeComma : lfAfterComma;
    opt.RestoreFmtOpt();
    EXPECT_EQ(opt.lf_comma, original);
    TCustomConverter orphan;
    EXPECT_EQ(orphan.convert(), -1);
}

TEST(DottedName, NewNodeAndPrefixes)
{
    TLz_Attr fresh;
    EXPECT_EQ(fresh.AttrFormType, -1);
    EXPECT_EQ(fresh.AttrStatusType, -2);
    EXPECT_EQ(fresh.AttrDBObjectType, -1);
    EXPECT_EQ(fresh.LastToken(), nullptr);

    auto p = ParseOracle(u"SELECT x.y.z, xyz, q FROM t");
    ASSERT_EQ(p->result, 0);
    const char16_t* expected[] = {u"x.y", u"", u""};
    for (int i = 0; i < 3; ++i) {
        auto* target = dynamic_cast<TLz_ResTarget*>(p->Query()->targetList->NodeAt(i));
        auto* name = dynamic_cast<TLz_Attr*>(AsExpr(target->val)->lexpr);
        EXPECT_EQ(name->GetPrefix(), expected[i]) << i;
    }
}

struct ResolveCase {
    const char16_t* name;
    std::vector<std::u16string> tables;
    int status;
    const char16_t* column;
    const char16_t* resolvedText;
};

class NameResolutionTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(NameResolutionTest, AssignsRoles)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam().name) + u" = 1");
    ASSERT_EQ(p->result, 0);
    p->stmt.tables = GetParam().tables;
    auto* name = dynamic_cast<TLz_Attr*>(AsExpr(WhereOf(*p)->lexpr)->lexpr);
    ASSERT_NE(name, nullptr);
    name->doParse(&p->stmt, nullptr, elWhere);
    EXPECT_EQ(name->AttrStatusType, GetParam().status);
    ASSERT_NE(name->ColumnNameToken(), nullptr);
    EXPECT_EQ(name->ColumnNameToken()->SourceCode, GetParam().column);
    EXPECT_EQ(name->AsText(), GetParam().resolvedText);
}

INSTANTIATE_TEST_SUITE_P(
    Oracle, NameResolutionTest,
    ::testing::Values(ResolveCase{u"a.b", {u"a"}, 0, u"b", u"a.b"},
                      ResolveCase{u"a.b", {}, 0, u"a", u"a.b"},
                      ResolveCase{u"s.t.c", {}, 1, u"c", u"s.t.c"},
                      ResolveCase{u"a.b@lnk", {u"a"}, 0, u"b", u"a.b@lnk"}));

TEST(DottedName, SequenceValueAndProperty)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE seq.nextval = a.b");
    ASSERT_EQ(p->result, 0);
    auto* seq = dynamic_cast<TLz_Attr*>(AsExpr(WhereOf(*p)->lexpr)->lexpr);
    seq->doParse(&p->stmt, nullptr, elWhere);
    EXPECT_EQ(seq->relname->DBObjType, ttobjSequence);
    EXPECT_EQ(seq->Part(0)->DBObjType, ttobjSequenceVal);
    auto* prop = dynamic_cast<TLz_Attr*>(AsExpr(WhereOf(*p)->rexpr)->lexpr);
    prop->doParse(&p->stmt, nullptr, elWhere);
    EXPECT_EQ(prop->ObjectPropertyNameToken()->SourceCode, u"b");
}

TEST(DottedName, OmittedPartsFormNeedsATableOfTheStatement)
{
    auto tokens = OracleTokens(u". . t . c");
    auto solid = [&](int n) {
        int seen = 0;
        for (int i = 0; i < tokens->Count(); ++i)
            if (tokens->GetItem(i)->IsSolidToken() && seen++ == n)
                return tokens->GetItem(i);
        return static_cast<TSourceToken*>(nullptr);
    };
    for (bool known : {true, false}) {
        TestStatement stmt;
        if (known)
            stmt.tables = {u"t"};
        TLz_Attr name;
        name.AttrFormType = 4;
        name.SetstDot1(solid(0));
        name.SetstDot2(solid(1));
        name.AppendPart(nullptr, solid(2));
        name.AppendPart(solid(3), solid(4));
        name.doParse(&stmt, nullptr, elWhere);
        EXPECT_EQ(name.AttrStatusType, known ? 1 : -1);
        if (known) {
            EXPECT_EQ(name.ObjectNameToken()->SourceCode, u"t");
            EXPECT_EQ(name.ColumnNameToken()->SourceCode, u"c");
        }
        solid(2)->DBObjType = ttObjUnknown;
        solid(4)->DBObjType = ttObjUnknown;
    }
}

TEST(DottedName, FunctionNameIsMarkedWhenWalked)
{
    auto p = ParseOracle(u"SELECT f(x) FROM t");
    ASSERT_EQ(p->result, 0);
    auto* target = dynamic_cast<TLz_ResTarget*>(p->Query()->targetList->NodeAt(0));
    auto* call = dynamic_cast<TLz_FuncCall*>(AsExpr(target->val)->lexpr);
    call->funcname()->relname->DBObjType = ttObjUnknown;
    CountingVisitor v;
    call->Iterate(&v);
    EXPECT_EQ(call->funcname()->relname->DBObjType, ttObjFunction);
    EXPECT_EQ(v.tokens, u"f|(|x|)|");
    EXPECT_EQ(call->GetName(), u"f");
    EXPECT_EQ(call->ArgAsTextByIndex(-1), u"");
    EXPECT_EQ(call->ArgAsTextByIndex(1), u"");
}

TEST(FuncCallLayout, PaddingInsideTheParentheses)
{
    auto p = ParseOracle(u"SELECT f(a, b) FROM t");
    ASSERT_EQ(p->result, 0);
    auto* target = dynamic_cast<TLz_ResTarget*>(p->Query()->targetList->NodeAt(0));
    auto* call = dynamic_cast<TLz_FuncCall*>(AsExpr(target->val)->lexpr);
    const bool saved = GlobalFmtOpt->WSPadding_ParenthesesInFunctionCall();
    for (bool pad : {true, false}) {
        GlobalFmtOpt->SetWSPadding_ParenthesesInFunctionCall(pad);
        call->ppv3_space();
        EXPECT_EQ(call->_stLparen->pp_spaceafter(), pad ? 1 : 0);
        EXPECT_EQ(p->tokens->NextSolidToken(call->_stRparen, -1, false)->pp_spaceafter(), pad ? 1 : 0);
        EXPECT_EQ(call->_stRparen->pp_spacebefore(), 0);
    }
    GlobalFmtOpt->SetWSPadding_ParenthesesInFunctionCall(saved);
}

}  // namespace

namespace {

std::string StartsOf(const std::vector<TLz_Node*>& nodes)
{
    std::string s;
    for (TLz_Node* n : nodes) {
        TSourceToken* t = n->StartToken();
        s += t ? Utf8(t->SourceCode) + "@" + std::to_string(t->posinlist) : std::string("-");
        s += ' ';
    }
    return s;
}

std::string BoundsOf(const std::vector<TLz_Node*>& nodes)
{
    std::string s;
    for (TLz_Node* n : nodes) {
        TSourceToken* first = n->StartToken();
        TSourceToken* last = n->EndToken();
        s += (first ? std::to_string(first->posinlist) : std::string("-")) + ":" +
             (last ? std::to_string(last->posinlist) : std::string("-")) + " ";
    }
    return s;
}

// Parses the text twice and asks every node of one tree parents first, of the other children
// first (layout's order, where a child's known answer ends its parent's walk): the answers agree.
void ExpectSameInEitherOrder(const std::u16string& text, std::string (*ask)(const std::vector<TLz_Node*>&))
{
    auto topDown = ParseOracle(text);
    auto bottomUp = ParseOracle(text);
    ASSERT_EQ(topDown->result, 0) << Utf8(text);
    ASSERT_EQ(bottomUp->result, 0) << Utf8(text);
    std::vector<TLz_Node*> first = NodesOf(topDown->Root());
    std::vector<TLz_Node*> second = NodesOf(bottomUp->Root());
    ASSERT_EQ(first.size(), second.size());
    const std::string parentsFirst = ask(first);
    ask(std::vector<TLz_Node*>(second.rbegin(), second.rend()));
    EXPECT_EQ(ask(second), parentsFirst) << Utf8(text);
}

}  // namespace

// A node's first token is the same whether its children were asked before it (layout's order,
// where a child's known start ends the parent's walk) or after it.
TEST(NodeBase, StartTokensDoNotDependOnTheOrderTheyAreAskedIn)
{
    const std::u16string texts[] = {
        u"SELECT a.b + f(x, (y)) AS s, -c FROM t1, (SELECT 1 FROM d) q WHERE (a + b) * c = d AND e IN (1, 2)",
        u"SELECT CASE WHEN a > 1 THEN 'x' END, NOT (p OR q) FROM t WHERE x BETWEEN 1 AND 2",
        u"SELECT (SELECT MAX(z) FROM u) FROM t ORDER BY 1 DESC",
    };
    for (const std::u16string& text : texts)
        ExpectSameInEitherOrder(text, StartsOf);
}

// An operand, a call, EXISTS, NOT and the like walk their left operand first: asked after that
// operand (layout's order), they answer from its known bounds and the parts after it. Every node's
// first and last tokens are the same as when each is asked before its children, with a walk.
TEST(NodeBase, BoundsDoNotDependOnTheOrderTheyAreAskedIn)
{
    const std::u16string texts[] = {
        u"SELECT a, 'x', 1.5, f(x), pkg.g(y, 2) z, s.nextval FROM t WHERE EXISTS (SELECT 1 FROM u) AND NOT b",
        u"SELECT c FROM t WHERE d IS NULL OR e IS NOT NULL AND f = ANY (SELECT g FROM v) AND h LIKE 'k%'",
        u"SELECT CASE a WHEN 1 THEN b END, (c), -d, COUNT(*) FROM t GROUP BY a HAVING SUM(b) > 2",
        u"INSERT INTO t (a, b) VALUES (1, to_date('2024-01-01', 'YYYY-MM-DD'))",
        u"SELECT :x, :v :i, DATE '2024-01-01', NULL, -1, INTERVAL '1' DAY, 'a' || 'b', s.nextval FROM dual",
    };
    for (const std::u16string& text : texts)
        ExpectSameInEitherOrder(text, BoundsOf);
}

// A start set by hand is that node's own answer, not what a walk over its tokens finds: the
// walk of its parent does not take it.
TEST(NodeBase, HandSetStartDoesNotStandForAChildInItsParentsWalk)
{
    auto p = ParseOracle(u"SELECT x + 1 AS y FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_Node* target = p->Query()->targetList->NodeAt(0);
    ASSERT_NE(target, nullptr);
    TLz_Node* firstChild = NodesOf(target).at(1);
    ASSERT_EQ(firstChild->StartToken()->SourceCode, u"x");
    TSourceToken* one = firstChild->EndToken();
    ASSERT_EQ(one->SourceCode, u"1");
    firstChild->SetStartToken(one);
    EXPECT_EQ(firstChild->StartToken(), one);
    EXPECT_EQ(target->StartToken()->SourceCode, u"x");
}

// The shortcut for an object of exactly the asked class gives dynamic_cast's answer for every
// object: of the class, of a class derived from it, of an unrelated class, or none.
TEST(NodeBase, NodeCastAnswersAsDynamicCast)
{
    TLzCustomExpression expr;
    TLzCaseExpression caseExpr;
    TLz_Attr attr;
    TLz_Node* nodes[] = {&expr, &caseExpr, &attr, nullptr};
    for (TLz_Node* n : nodes) {
        EXPECT_EQ(LzNodeCast<TLzCustomExpression>(n), dynamic_cast<TLzCustomExpression*>(n));
        EXPECT_EQ(LzNodeCast<TLz_Attr>(n), dynamic_cast<TLz_Attr*>(n));
        EXPECT_EQ(LzIsExactly<TLzCustomExpression>(n), n == &expr);
    }
}

// An operator chain's link answers its last token from its right operand's own, and an operand
// expression its first token from its name's: the tokens the walk over the whole expression
// finds, for the forms that end with the right operand and for those that do not.
TEST(NodeBase, ExpressionBoundsMatchTheWalk)
{
    const std::u16string texts[] = {
        u"SELECT 1 FROM t WHERE a = b AND c IN (1, 2) OR d BETWEEN 1 AND 2 AND e LIKE 'x%' ESCAPE '!'",
        u"SELECT a || b || c, x + y * z, -(p) FROM t WHERE f IS NULL AND g IS NOT NULL AND h = ANY (SELECT k FROM u)",
        u"SELECT 1 FROM t WHERE NOT a = b AND EXISTS (SELECT 1 FROM u) AND (c, d) IN (SELECT e, f FROM v)",
        u"SELECT CASE WHEN a > 1 THEN b ELSE c END + 1, f(x) - g(y, 2) FROM t WHERE x = (SELECT MAX(y) FROM u)",
        u"SELECT s.t.c, d.e AS f, g FROM t WHERE s.t.c = d.e AND g.h IS NULL",
    };
    for (const std::u16string& text : texts) {
        auto walked = ParseOracle(text);
        auto asked = ParseOracle(text);
        ASSERT_EQ(walked->result, 0) << Utf8(text);
        ASSERT_EQ(asked->result, 0) << Utf8(text);
        const std::vector<TLz_Node*> walkedNodes = NodesOf(walked->Root());
        const std::vector<TLz_Node*> askedNodes = NodesOf(asked->Root());
        ASSERT_EQ(askedNodes.size(), walkedNodes.size());
        std::string expected, bounds;
        for (std::size_t i = 0; i < walkedNodes.size(); ++i) {
            expected += BoundText(WalkedBound(walkedNodes[i], 1)) + " " + BoundText(WalkedBound(walkedNodes[i], 2)) + " ";
            bounds += BoundText(askedNodes[i]->StartToken()) + " " + BoundText(askedNodes[i]->EndToken()) + " ";
        }
        EXPECT_EQ(bounds, expected) << Utf8(text);
    }
}

// A name answers its bounds from its parts: the same tokens the walk over them finds, for every
// form of name, and a function name's last part is marked a function just as that walk marks it,
// whether the name is asked itself or walked through by its parent.
TEST(NodeBase, NameBoundsAndFunctionMarkMatchTheWalk)
{
    struct Case {
        std::u16string text;
        bool marksFunction;  // whether walking the tree's names marks a function name at all
    };
    const Case cases[] = {
        {u"SELECT a, t.b, s.t.c, pkg.f(x), g(y), s.pkg.h(1), seq.NEXTVAL FROM s.t, u@remote r WHERE t.b = :p", true},
        {u"SELECT COUNT(*), SYSDATE, x.y.z FROM dual d ORDER BY d.dummy DESC", true},
        {u"UPDATE s.t SET c = pkg.f(c) WHERE d IN (SELECT e FROM v@link.world)", false},
    };
    for (const auto& [text, marksFunction] : cases) {
        auto walked = ParseOracle(text);
        auto direct = ParseOracle(text);
        ASSERT_EQ(walked->result, 0) << Utf8(text);
        ASSERT_EQ(direct->result, 0) << Utf8(text);
        std::vector<TLz_Node*> walkedNodes = NodesOf(walked->Root());
        std::vector<TLz_Node*> directNodes = NodesOf(direct->Root());
        ASSERT_EQ(walkedNodes.size(), directNodes.size());
        // The tree walk above marked the function names; clear the marks so that only what the
        // bounds do shows.
        for (auto* list : {walked->tokens.get(), direct->tokens.get()})
            for (int i = 0; i < list->Count(); ++i)
                list->GetItem(i)->DBObjType = ttObjUnknown;
        std::string walkedBounds, directBounds;
        for (std::size_t i = 0; i < walkedNodes.size(); ++i) {
            if (!walkedNodes[i]->AsAttr())
                continue;
            TLz_Node* w = walkedNodes[i];
            TLz_Node* d = directNodes[i];
            walkedBounds += BoundText(WalkedBound(w, 1)) + " " + BoundText(WalkedBound(w, 2)) + " ";
            directBounds += BoundText(d->StartToken()) + " " + BoundText(d->EndToken()) + " ";
        }
        EXPECT_EQ(directBounds, walkedBounds) << Utf8(text);
        std::string walkedKinds, directKinds;
        bool marked = false;
        for (int i = 0; i < walked->tokens->Count(); ++i) {
            walkedKinds += std::to_string(int(walked->tokens->GetItem(i)->DBObjType)) + " ";
            directKinds += std::to_string(int(direct->tokens->GetItem(i)->DBObjType)) + " ";
            marked = marked || walked->tokens->GetItem(i)->DBObjType == ttObjFunction;
        }
        EXPECT_EQ(directKinds, walkedKinds) << Utf8(text);
        EXPECT_EQ(marked, marksFunction) << Utf8(text);

        // A parent walked before its names are asked passes through them with the same answers.
        auto parents = ParseOracle(text);
        ASSERT_EQ(parents->result, 0);
        std::vector<TLz_Node*> parentNodes = NodesOf(parents->Root());
        for (int i = 0; i < parents->tokens->Count(); ++i)
            parents->tokens->GetItem(i)->DBObjType = ttObjUnknown;
        // Expected: children asked before their parents, so each parent's walk stops at them.
        std::vector<std::string> childrenFirst(walkedNodes.size());
        for (std::size_t i = walkedNodes.size(); i-- > 0;)
            childrenFirst[i] =
                BoundText(walkedNodes[i]->StartToken()) + " " + BoundText(walkedNodes[i]->EndToken()) + " ";
        std::string parentBounds, expected;
        for (std::size_t i = 0; i < parentNodes.size(); ++i) {
            if (parentNodes[i]->AsAttr())
                continue;
            TLz_Node* n = parentNodes[i];
            parentBounds += BoundText(n->StartToken()) + " " + BoundText(n->EndToken()) + " ";
            expected += childrenFirst[i];
        }
        EXPECT_EQ(parentBounds, expected) << Utf8(text);
    }
}
