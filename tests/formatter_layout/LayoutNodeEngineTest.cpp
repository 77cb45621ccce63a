// The node-level layout engine: a node's range shifted by the offset its parent asks for,
// alignment tokens handed up and aligned, and long lines wrapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "tree/LayoutNodeEngine.h"

using namespace layouttest;

namespace {

// A node over a token range whose layout phases the test supplies.
class TestNode : public TLz_Node {
public:
    TestNode(TSourceToken* start, TSourceToken* end) : TLz_Node(nullptr)
    {
        SetStartToken(start);
        SetEndToken(end);
    }
    struct Child {
        TestNode* node;
        bool newline;
        int startPos;
        int offset;
        TSourceToken* offsetToken;
    };
    void ppv3_linebreak() override
    {
        for (TSourceToken* t : breakAfter)
            t->Setpp_linebreakafter(1);
        for (TSourceToken* t : breakBefore)
            t->Setpp_linebreakbefore(1);
    }
    void ppv3_subnodes() override
    {
        for (const Child& c : children)
            c.node->ppv3(this, c.newline, c.startPos, c.offset, c.offsetToken, elUnknown);
    }
    void ppv3_addaligntokens() override
    {
        if (alignToken && upLevelNode)
            upLevelNode->p3_aligntokens()->Add(alignToken);
    }
    std::vector<Child> children;
    std::vector<TSourceToken*> breakAfter, breakBefore;
    TSourceToken* alignToken = nullptr;
};

class LayoutNodeEngineTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    TestNode* Node(const char16_t* first, const char16_t* last)
    {
        nodes.push_back(std::make_unique<TestNode>(Find(list, first), Find(list, last)));
        return nodes.back().get();
    }
    void Scanned(const char16_t* sql)
    {
        Scan(sql, list);
        for (TSourceToken* t : list)
            if (t->TokenType == ttWhiteSpace && t->posinlist > 0)
                list[t->posinlist - 1]->Setpp_spaceafter(1);
    }

    TLzLayoutEngineScope engine;
    TSourceTokenList list{true};
    std::vector<std::unique_ptr<TestNode>> nodes;
};

TEST_F(LayoutNodeEngineTest, ChildContinuationLinesFollowTheOffsetToken)
{
    Scanned(u"select a, bb from t");
    TestNode* root = Node(u"select", u"t");
    TestNode* items = Node(u"a", u"bb");
    root->breakBefore = {Find(list, u"from")};
    items->breakAfter = {Find(list, u",")};
    root->children = {{items, false, 0, 0, Find(list, u"select")}};
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);

    EXPECT_EQ(Find(list, u"select")->pp_linebreakbefore(), 1);
    EXPECT_EQ(LzTokenColumn(Find(list, u"bb"), nullptr), 7);
    EXPECT_EQ(LzTokenColumn(Find(list, u"from"), nullptr), 0);
    EXPECT_EQ(items->upLevelNode, root);
    EXPECT_EQ(items->nodeLevel, 2);
}

TEST_F(LayoutNodeEngineTest, AlignmentTokensOfChildrenLandInOneColumn)
{
    Scanned(u"x = 1 longer = 2");
    TestNode* root = Node(u"x", u"2");
    TestNode* first = Node(u"x", u"1");
    TestNode* second = Node(u"longer", u"2");
    first->alignToken = Find(list, u"=");
    second->alignToken = Find(list, u"=", 2);
    root->breakBefore = {Find(list, u"longer")};
    root->children = {{first, false, 0, 0, nullptr}, {second, false, 0, 0, nullptr}};
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);

    EXPECT_EQ(LzTokenColumn(Find(list, u"="), nullptr), 7);
    EXPECT_EQ(LzTokenColumn(Find(list, u"=", 2), nullptr), 7);
    EXPECT_EQ(root->p3_aligntokens()->Count(), 0);
}

TEST_F(LayoutNodeEngineTest, LongLinesWrapBeforeADottedNameNeverAtItsDot)
{
    GlobalFmtOpt->SetLineWidth(20);
    Scanned(u"select xxxxxxxx aaaa.bbbb from t");
    TestNode* root = Node(u"select", u"t");
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);

    EXPECT_EQ(Find(list, u"aaaa")->pp_linebreakbefore(), 1);
    EXPECT_EQ(LzTokenColumn(Find(list, u"aaaa"), nullptr), 0);
    EXPECT_EQ(Find(list, u"bbbb")->pp_linebreakbefore(), 0);
    EXPECT_EQ(Find(list, u"from")->pp_linebreakbefore(), 0);
}

TEST_F(LayoutNodeEngineTest, NothingWrapsAtTheDefaultWidthAndALongCommentGetsItsOwnLine)
{
    Scanned(u"select a -- a comment that runs past the width");
    TestNode* root = Node(u"select", u"-- a comment that runs past the width");
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    EXPECT_EQ(Find(list, u"-- a comment that runs past the width")->pp_linebreakbefore(), 0);

    GlobalFmtOpt->SetLineWidth(20);
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    EXPECT_EQ(Find(list, u"-- a comment that runs past the width")->pp_linebreakbefore(), 1);
}

// What a scan learns of the token texts lasts one run: a text rewritten between two runs over the
// same list is measured again, and blanks and dots between runs stay passed over and one column.
TEST_F(LayoutNodeEngineTest, TextsRewrittenBetweenRunsAreMeasuredAgain)
{
    GlobalFmtOpt->SetLineWidth(20);
    Scanned(u"select a.b, c from t");
    TestNode* root = Node(u"select", u"t");
    TestNode* items = Node(u"a", u"c");
    root->children = {{items, false, 0, 0, nullptr}};
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    EXPECT_EQ(Find(list, u"c")->pp_linebreakbefore(), 0);
    EXPECT_EQ(Find(list, u"from")->pp_linebreakbefore(), 0);

    Find(list, u"c")->SourceCode = u"cccccccccccc";
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    EXPECT_EQ(Find(list, u"cccccccccccc")->pp_linebreakbefore(), 1);
    EXPECT_EQ(Find(list, u"b")->pp_linebreakbefore(), 0);
}

// A text far wider than any line (a literal of 40000 characters) counts its whole width: the
// line breaks before it, and the token after it starts a line of its own.
TEST_F(LayoutNodeEngineTest, ATextWiderThanAnyLineCountsItsWholeWidth)
{
    GlobalFmtOpt->SetLineWidth(80);
    const std::u16string literal = u"'" + std::u16string(40000, u'x') + u"'";
    Scanned((u"select a, " + literal + u" from t").c_str());
    TestNode* root = Node(u"select", u"t");
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
    EXPECT_EQ(Find(list, literal.c_str())->pp_linebreakbefore(), 1);
    EXPECT_EQ(Find(list, u"from")->pp_linebreakbefore(), 1);
}

// One long line broken many times by one scan: every token ends within the width, and a line
// start already in the range (before "from") keeps its own line.
TEST_F(LayoutNodeEngineTest, ALongLineBreaksAgainAndAgainWithinTheWidth)
{
    GlobalFmtOpt->SetLineWidth(20);
    std::u16string sql = u"select";
    for (int i = 0; i < 40; ++i)
        sql += (i > 0 ? u", c" : u" c") + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"xxx";
    sql += u" from t";
    Scanned(sql.c_str());
    TestNode* root = Node(u"select", u"t");
    root->breakBefore = {Find(list, u"from")};
    root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);

    int lines = 0;
    for (TSourceToken* t : list) {
        if (t->TokenType == ttWhiteSpace || t->TokenType == ttReturn)
            continue;
        EXPECT_LE(LzTokenColumn(t, nullptr) + t->TokenLen(), 20) << Show(std::u16string(t->SourceCode.view()));
        lines += t->pp_linebreakbefore() > 0 ? 1 : 0;
    }
    EXPECT_GE(lines, 40 * 7 / 20);
    EXPECT_EQ(Find(list, u"from")->pp_linebreakbefore(), 1);
    EXPECT_EQ(LzTokenColumn(Find(list, u"from"), nullptr), 0);
}

// A node of one token (the leaves most nodes are) wraps as any other: its own scan breaks the
// line before it exactly when it does not fit from where the scan starts. Here no other node's
// range covers the token, so only its own scan can break it.
TEST_F(LayoutNodeEngineTest, AOneTokenNodeBreaksExactlyWhenItDoesNotFit)
{
    struct Case {
        int width;
        bool breaks;
    };
    const Case cases[] = {{10, true}, {11, true}, {12, false}, {999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GlobalFmtOpt->SetLineWidth(c.width);
        nodes.clear();
        list.Clear();
        Scanned(u"select a, b, cccccccccccc");
        TestNode* root = Node(u"select", u"b");
        root->children = {{Node(u"cccccccccccc", u"cccccccccccc"), false, 0, 0, nullptr}};
        root->ppv3(nullptr, true, 0, 0, nullptr, elUnknown);
        EXPECT_EQ(Find(list, u"cccccccccccc")->pp_linebreakbefore() > 0, c.breaks);
    }
}

}  // namespace
