// Calls answer their bounds from their name and their closing parts, and a call's name is told by
// its text read in place: the answers must be the ones the token walk over the call gives, and
// the call's name must be marked a function just as that walk marks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/EnteredNodes.h"
#include "support/WalkedBounds.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

// The calls' shapes: prefixes, database links, analytic and aggregate clauses, nested calls,
// calls without arguments, and DECODE written in several ways.
const char16_t* const kCallTexts[] = {
    u"SELECT s.pkg.f(a, b), pkg.g(), h@remote(x), s.pkg.k@link.world(1), seq.NEXTVAL FROM t",
    u"SELECT COUNT(*), COUNT(DISTINCT a), SUM(b) OVER (PARTITION BY c ORDER BY d), ROW_NUMBER() OVER (ORDER BY e) "
    u"FROM t",
    u"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b), LISTAGG(c, ',') WITHIN GROUP (ORDER BY c) FROM t",
    u"SELECT nvl(upper(trim(a)), lower(b)), to_date('2020-01-01', 'YYYY-MM-DD'), f(g(h(1))) FROM t",
    u"SELECT DECODE(a, 1, 'x', 2, 'y', 'z'), decode(b, NULL, 0), Decode(c, 1, 2), pkg.decode(d, 1, 2) FROM t",
    u"SELECT SYSDATE, f(x) + g(y), -f(z), (f(w)) FROM dual WHERE h(z) = 1 AND k(1) IN (m(2), n())",
    u"SELECT first_value(a IGNORE NULLS) OVER (ORDER BY b), CAST(c AS NUMBER), f(/* note */ x) FROM t",
};

void ClearKinds(TSourceTokenList& list)
{
    for (int i = 0; i < list.Count(); ++i)
        list.GetItem(i)->DBObjType = ttObjUnknown;
}

std::string Kinds(const TSourceTokenList& list)
{
    std::string s;
    for (int i = 0; i < list.Count(); ++i)
        s += std::to_string(int(list.GetItem(i)->DBObjType)) + " ";
    return s;
}

// Every node's bounds asked in the given order (children first as layout asks them, or parents
// first), and the token kinds the asking left.
std::string AskedBounds(const std::vector<TLz_Node*>& nodes, bool childrenFirst, std::vector<std::string>& byNode)
{
    byNode.assign(nodes.size(), std::string());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const std::size_t i = childrenFirst ? nodes.size() - 1 - k : k;
        byNode[i] = BoundText(nodes[i]->StartToken()) + " " + BoundText(nodes[i]->EndToken()) + " ";
    }
    std::string all;
    for (const std::string& s : byNode)
        all += s;
    return all;
}

}  // namespace

TEST(FuncCallBounds, MatchTheWalkAndMarkTheNameAsItDoes)
{
    for (const char16_t* text : kCallTexts) {
        auto walked = ParseOracle(text);
        ASSERT_EQ(walked->result, 0) << Utf8(text);
        const std::vector<TLz_Node*> walkedNodes = NodesOf(walked->Root());
        ClearKinds(*walked->tokens);
        std::string expected;
        for (TLz_Node* n : walkedNodes)
            expected += BoundText(WalkedBound(n, 1)) + " " + BoundText(WalkedBound(n, 2)) + " ";
        const std::string expectedKinds = Kinds(*walked->tokens);

        for (const bool childrenFirst : {true, false}) {
            auto asked = ParseOracle(text);
            ASSERT_EQ(asked->result, 0);
            const std::vector<TLz_Node*> askedNodes = NodesOf(asked->Root());
            ASSERT_EQ(askedNodes.size(), walkedNodes.size());
            ClearKinds(*asked->tokens);
            std::vector<std::string> byNode;
            EXPECT_EQ(AskedBounds(askedNodes, childrenFirst, byNode), expected)
                << Utf8(text) << (childrenFirst ? " (children first)" : " (parents first)");
            EXPECT_EQ(Kinds(*asked->tokens), expectedKinds)
                << Utf8(text) << (childrenFirst ? " (children first)" : " (parents first)");
        }
    }
}

// A call asked alone, before anything else: its name's start is then asked by the call, and a
// walk of its parent afterwards stops at the call with the same answer.
TEST(FuncCallBounds, CallAskedBeforeItsParentAnswersForIt)
{
    for (const char16_t* text : kCallTexts) {
        auto walked = ParseOracle(text);
        auto asked = ParseOracle(text);
        ASSERT_EQ(walked->result, 0);
        ASSERT_EQ(asked->result, 0);
        const std::vector<TLz_Node*> walkedNodes = NodesOf(walked->Root());
        const std::vector<TLz_Node*> askedNodes = NodesOf(asked->Root());
        ASSERT_EQ(askedNodes.size(), walkedNodes.size());
        std::string expected, bounds;
        for (std::size_t i = 0; i < askedNodes.size(); ++i)
            if (askedNodes[i]->AsFuncCall()) {
                askedNodes[i]->StartToken();
                askedNodes[i]->EndToken();
            }
        for (std::size_t i = 0; i < askedNodes.size(); ++i) {
            expected += BoundText(WalkedBound(walkedNodes[i], 1)) + " " + BoundText(WalkedBound(walkedNodes[i], 2)) + " ";
            bounds += BoundText(askedNodes[i]->StartToken()) + " " + BoundText(askedNodes[i]->EndToken()) + " ";
        }
        EXPECT_EQ(bounds, expected) << Utf8(text);
    }
}

// The one token a name answers as its whole text is that text; names of several parts, with a
// database link and the like answer none, and neither does a name whose form is not settled.
TEST(FuncCallBounds, SoleTextTokenIsTheNamesText)
{
    int sole = 0, built = 0;
    for (const char16_t* text : kCallTexts) {
        auto p = ParseOracle(text);
        ASSERT_EQ(p->result, 0);
        for (TLz_Node* n : NodesOf(p->Root())) {
            TLz_Attr* name = n->AsAttr();
            if (!name)
                continue;
            // Read before and after the form is settled (as resolution settles it first).
            for (const bool settled : {false, true}) {
                if (settled)
                    name->SetAttrTypeDirectly();
                if (TSourceToken* t = name->SoleTextToken()) {
                    ++sole;
                    EXPECT_EQ(Utf8(t->SourceCode), Utf8(name->AsText())) << Utf8(text);
                } else {
                    ++built;
                }
            }
        }
    }
    EXPECT_GT(sole, 10);
    EXPECT_GT(built, 3);
}
