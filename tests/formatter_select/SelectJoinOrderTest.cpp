// The join-arm ordering: which earlier table each arm's ON condition hangs from.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "printers/JoinPrinters.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"

namespace {

struct JoinOrderCase {
    const char16_t* from;
    std::vector<int> parents;  // ParentId of each arm of the first FROM entry
};

class JoinOrderTest : public ::testing::TestWithParam<JoinOrderCase> {};

TEST_P(JoinOrderTest, ArmsPointAtTheTableTheirConditionNames)
{
    ParsedSelect p(u"select 1 from " + std::u16string(GetParam().from));
    ASSERT_EQ(p.result, 0);
    TLzJoin* join = p.stmt->JoinTables().Items(0);
    for (TLzJoinItem* item : join->JoinItems())
        EXPECT_EQ(item->ParentId, -1);
    EXPECT_EQ(join->RefreshOrderOfJoinItem(), 0);
    std::vector<int> got;
    for (TLzJoinItem* item : join->JoinItems())
        got.push_back(item->ParentId);
    EXPECT_EQ(got, GetParam().parents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinOrderTest,
    ::testing::Values(
        // The chain a-b-c: b hangs from a (0), c from b (arm 1).
        JoinOrderCase{u"a join b on a.x = b.x join c on b.y = c.y", {0, 1}},
        // Aliases count, in any case.
        JoinOrderCase{u"t1 x join t2 y on X.k = y.k join t3 z on x.k = Z.k", {0, 0}},
        // The first table named by its own name.
        JoinOrderCase{u"emp e join dept d on EMP.d = d.d", {0}},
        // A condition naming no earlier table, and a cross join, keep -1.
        JoinOrderCase{u"a join b on 1 = 1 cross join c", {-1, -1}},
        // c names only b: its parent is the arm of b; USING has no dotted names.
        JoinOrderCase{u"a join b using (k) join c on c.k = b.k", {-1, 1}}));

TEST(JoinOrder, ExprRefersToTableChecksNameAliasAndTheSecondTable)
{
    ParsedSelect p(u"select 1 from a x join b on x.k = b.k");
    ASSERT_EQ(p.result, 0);
    TLzJoin* join = p.stmt->JoinTables().Items(0);
    TLzTable* a = join->LeftMostTable();
    TLzJoinItem* arm = join->JoinItems().GetItem(0);
    TLzTable* b = arm->LeftMostTable();
    EXPECT_TRUE(ExprRefersToTable(a, nullptr, arm->JoinQual));
    EXPECT_TRUE(ExprRefersToTable(b, nullptr, arm->JoinQual));
    EXPECT_TRUE(ExprRefersToTable(a, b, arm->JoinQual));
    // T is U itself: not a reference to another table.
    EXPECT_FALSE(ExprRefersToTable(b, b, arm->JoinQual));
    EXPECT_FALSE(ExprRefersToTable(nullptr, nullptr, arm->JoinQual));
    EXPECT_FALSE(ExprRefersToTable(a, nullptr, nullptr));
}

// The printers of a FROM entry and its arms, made on request: each arm on a line of its own, its
// ON or USING condition on the next line two blanks in, continuation lines under the condition.
TEST(JoinPrinters, WriteArmsAndConditionsOnTheirOwnLines)
{
    struct Case {
        const char16_t* from;
        std::vector<const char16_t*> lines;
    };
    const Case cases[] = {
        {u"a x join b on x.k = b.k and x.l = b.l left outer join c using (k)",
         {u"a x", u"JOIN b", u"  ON x.k = b.k", u"     AND x.l = b.l", u"LEFT OUTER JOIN c", u"  USING(k)"}},
        {u"a cross join b", {u"a", u"CROSS JOIN b"}},
        {u"(a join b on a.k = b.k) j, c", {u"(a", u" JOIN b", u"   ON a.k = b.k) j"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.from));
        ParsedSelect p(u"select 1 from " + std::u16string(c.from) + u" where 1 = 1");
        ASSERT_EQ(p.result, 0);
        TLzJoin* join = p.stmt->JoinTables().Items(0);
        std::function<void(TLzJoin*)> print = [&](TLzJoin* j) {
            if (!j)
                return;
            j->CreatePP();
            j->CreatePP();  // a second request keeps the printer it has
            print(j->JoinJoin);
            for (TLzJoinItem* item : j->JoinItems()) {
                item->CreatePP();
                if (item->JoinQual)
                    item->JoinQual->CreatePP();
                print(item->JoinItemJoin);
            }
        };
        print(join);
        std::u16string expected;
        for (const char16_t* l : c.lines)
            expected += (expected.empty() ? u"" : u"\r\n") + std::u16string(l);
        EXPECT_EQ(Utf8(join->AsPrettyText()), Utf8(expected));
    }
}

TEST(JoinPrinters, OwnerOfAnotherClassGetsTheOwnerMessage)
{
    ParsedSelect p(u"select 1 from a join b on a.k = b.k");
    ASSERT_EQ(p.result, 0);
    TLzJoin* join = p.stmt->JoinTables().Items(0);
    // A printer takes only its own node class as owner; one handed to another owner afterwards
    // says which class it expected.
    TlzJoinPP wrongItem(nullptr);
    join->JoinItems().GetItem(0)->InsertComponent(&wrongItem);
    EXPECT_EQ(Utf8(wrongItem.AsPrettyText()), "Owner class should be TLzJoin, error classtype:TLzJoinItem");
    EXPECT_EQ(wrongItem.LastOutcome(), TPrintOutcome::WrongOwner);
    TLzJoinItemPP wrongJoin(nullptr);
    join->InsertComponent(&wrongJoin);
    EXPECT_EQ(Utf8(wrongJoin.AsPrettyText()), "Owner class should be TLzJoinItem, error classtype:TLzJoin");
}

// A join or an arm without tokens of its own for its parentheses and keywords makes them when
// first asked for, once: the layout marks the token it is given and reads the marks back later.
TEST(JoinTokens, OwnedParenthesesAndKeywordsAreMadeOnceWithTheirText)
{
    TLzJoin join;
    TLzJoinItem onArm;
    onArm.JoinQualType = sjqOn;
    TLzJoinItem usingArm;
    usingArm.JoinQualType = sjqUsing;
    struct Case {
        std::function<TSourceToken*()> ask;
        const char* text;  // nullptr: no token
    };
    const Case cases[] = {
        {[&] { return join.LparenToken(); }, "("},
        {[&] { return join.RparenToken(); }, ")"},
        {[&] { return onArm.QualToken(0); }, "on"},
        {[&] { return onArm.QualToken(1); }, nullptr},
        {[&] { return usingArm.QualToken(0); }, "using"},
        {[&] { return usingArm.QualToken(1); }, "("},
        {[&] { return usingArm.QualToken(2); }, ")"},
        {[&] { return usingArm.QualToken(3); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none");
        TSourceToken* t = c.ask();
        if (!c.text) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Utf8(std::u16string(t->SourceCode.view())), c.text);
        EXPECT_EQ(c.ask(), t);
    }
}

}  // namespace
