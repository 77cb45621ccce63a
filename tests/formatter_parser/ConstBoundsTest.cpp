// Expressions around constants answer their bounds from the constant's one token while layout
// runs, the end together with the start: every node must still answer what the token walk over
// it gives, whichever bound and whichever node is asked first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/EnteredNodes.h"
#include "support/WalkedBounds.h"
#include "core/FmtOpt.h"
#include "tree/LayoutNodeEngine.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

// Constants alone and with what may follow them in one expression: operators, IS NULL, LIKE,
// IN lists, parentheses, signs, a CASE selector, call arguments, typed literals, host variables with
// indicators, comments, CASE arms and the rows of an INSERT.
const char16_t* const kConstTexts[] = {
    u"SELECT 1, 'a', 2.5e3, NULL, -1, +2, (3), ((4)), 'x' || 'y', 1 + 2 * 3 FROM dual",
    u"SELECT a FROM t WHERE 1 = 1 AND 'a' LIKE 'b%' AND 2 IS NULL AND 3 IS NOT NULL AND 4 IN (5, 6) "
    u"AND 7 BETWEEN 8 AND 9",
    u"SELECT to_date('2020-01-01', 'YYYY-MM-DD'), nvl(NULL, 0), DATE '2020-01-01', "
    u"TIMESTAMP '2020-01-01 10:00:00', INTERVAL '1' DAY FROM dual",
    u"SELECT :a, :b:c, :d INDICATOR :e, q'[it's]', N'nat' FROM dual",
    u"SELECT 1 /* one */, /* two */ 2, 3 -- three\n, CASE WHEN 1 = 2 THEN 'x' ELSE 'y' END, "
    u"CASE 1 WHEN 2 THEN 'z' END FROM dual",
    u"INSERT INTO t (a, b, c, d) VALUES (1, 'two', to_date('2020-01-01', 'YYYY-MM-DD'), NULL)",
    u"UPDATE t SET a = 1, b = 'x' || 'y', c = -2 WHERE d = 3",
};

// A node over the statement's tokens whose sub-node phase does the asking: what it asks, it
// asks while a layout run lasts, as the layout of the statement would.
class AskingNode : public TLz_Node {
public:
    AskingNode(TSourceToken* start, TSourceToken* end, std::function<void()> ask)
        : TLz_Node(nullptr), FAsk(std::move(ask))
    {
        SetStartToken(start);
        SetEndToken(end);
    }
    void ppv3_subnodes() override { FAsk(); }

private:
    std::function<void()> FAsk;
};

std::string Bounds(const std::vector<TLz_Node*>& nodes)
{
    std::string s;
    for (TLz_Node* n : nodes)
        s += BoundText(n->StartToken()) + " " + BoundText(n->EndToken()) + " ";
    return s;
}

class ConstBounds : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    TLzLayoutEngineScope engine;
};

}  // namespace

TEST_F(ConstBounds, AnswerTheWalkWhicheverIsAskedFirst)
{
    struct Order {
        const char* name;
        bool childrenFirst;
        bool startsFirst;  // every start before any end, else each node's start then its end
    };
    const Order orders[] = {
        {"children first, starts first", true, true},
        {"parents first, starts first", false, true},
        {"children first, node by node", true, false},
        {"parents first, node by node", false, false},
    };
    for (const char16_t* text : kConstTexts) {
        auto walked = ParseOracle(text);
        ASSERT_EQ(walked->result, 0) << Utf8(text);
        const std::vector<TLz_Node*> walkedNodes = NodesOf(walked->Root());
        std::string expected;
        for (TLz_Node* n : walkedNodes)
            expected += BoundText(WalkedBound(n, 1)) + " " + BoundText(WalkedBound(n, 2)) + " ";

        for (const Order& order : orders) {
            auto asked = ParseOracle(text);
            ASSERT_EQ(asked->result, 0);
            std::vector<TLz_Node*> nodes = NodesOf(asked->Root());
            ASSERT_EQ(nodes.size(), walkedNodes.size());
            std::vector<TLz_Node*> askOrder = nodes;
            if (order.childrenFirst)
                askOrder.assign(nodes.rbegin(), nodes.rend());
            bool ran = false;
            TSourceTokenList& tokens = *asked->tokens;
            AskingNode run(tokens.GetItem(0), tokens.GetItem(tokens.Count() - 1), [&] {
                ran = TLzLayoutEngine::ActiveRun() != 0;
                for (TLz_Node* n : askOrder) {
                    n->StartToken();
                    if (!order.startsFirst)
                        n->EndToken();
                }
                for (TLz_Node* n : askOrder)
                    n->EndToken();
            });
            run.ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
            ASSERT_TRUE(ran);
            EXPECT_EQ(Bounds(nodes), expected) << Utf8(text) << " (" << order.name << ")";
        }
    }
}
