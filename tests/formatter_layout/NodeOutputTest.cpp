// A node's own text output writes its tokens with their layout marks (blanks and line breaks of
// the input are not written); the input-layout copy gives the tokens the breaks and blanks they
// had in the input, wrapping a token that would pass MaxLengthPerLine; the pretty-print hooks
// and converter slots are stored and cleared.
#include <gtest/gtest.h>

#include <utility>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "tree/Node.h"
#include "tree/Printer.h"

using namespace layouttest;

namespace {

class NodeOutput : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    // A list node over the tokens from `first` to `last` of list.
    static void Span(TLz_List& node, TSourceTokenList& list, int first, int last)
    {
        node.Add(list.GetItem(first));
        node.Add(list.GetItem(last));
    }
};

TEST_F(NodeOutput, WritesTheTokensOfTheNodeByTheirMarks)
{
    TSourceTokenList list(true);
    Scan(u"x  a ,\n   b from t", list);
    // x a , b from: the node spans a to from.
    TSourceToken* a = Find(list, u"a");
    TSourceToken* comma = Find(list, u",");
    TSourceToken* b = Find(list, u"b");
    TSourceToken* from = Find(list, u"from");
    comma->Setpp_linebreakafter(1);
    b->Setpp_spacebefore(4);
    b->Setpp_spaceafter(1);
    from->Setpp_linebreakbefore(1);
    from->Setpp_spacebefore(2);
    TLz_List node;
    Span(node, list, a->posinlist, from->posinlist);
    node.p3_outputsql(ofSql, true, true, 0);
    EXPECT_EQ(Show(node.p3_gettext()), Show(u"a,\r\n    b \r\n  FROM"));
    // A second run starts afresh.
    node.p3_outputsql(ofSql, true, true, 0);
    EXPECT_EQ(Show(node.p3_gettext()), Show(u"a,\r\n    b \r\n  FROM"));
    TLz_List empty;
    empty.p3_outputsql(ofSql, true, true, 0);
    EXPECT_TRUE(empty.p3_gettext().empty());
}

TEST_F(NodeOutput, InputLayoutCopyKeepsBreaksAndBlanksAndWrapsLongLines)
{
    struct Case {
        int maxLength;
        const char16_t* broken;  // the token that starts a new line, or nullptr
    };
    for (const Case& c : {Case{0, nullptr}, Case{5, u"bb"}, Case{100, nullptr}}) {
        SCOPED_TRACE(c.maxLength);
        GlobalFmtOpt->SetMaxLengthPerLine(c.maxLength);
        TSourceTokenList list(true);
        Scan(u"aa bb cc\n  dd", list);
        TLz_List node;
        Span(node, list, 0, list.Count() - 1);
        node.ppTokenInNode(nullptr, 1);
        EXPECT_EQ(Find(list, u"aa")->pp_spaceafter(), 1);
        EXPECT_EQ(Find(list, u"cc")->pp_linebreakafter(), 1);
        EXPECT_EQ(Find(list, u"dd")->pp_linebreakbefore(), 0);
        for (const char16_t* w : {u"bb", u"cc"})
            EXPECT_EQ(Find(list, w)->pp_linebreakbefore(), c.broken && std::u16string(c.broken) == w ? 1 : 0) << Show(w);
    }
}

TEST_F(NodeOutput, CommentsAfterATokenKeepTheirLines)
{
    TSourceTokenList list(true);
    Scan(u"a -- one\n/* two */ b", list);
    TLz_List node;
    Span(node, list, 0, list.Count() - 1);
    node.ppTokenInNode(nullptr, 1);
    TSourceToken* one = Find(list, u"-- one");
    TSourceToken* two = Find(list, u"/* two */");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->pp_linebreakbefore(), 0);
    EXPECT_EQ(two->pp_linebreakbefore(), 1);
    EXPECT_EQ(two->pp_spaceafter(), 1);
}

TEST_F(NodeOutput, VisitTextJoinsTheReceiverShiftedToItsLastLine)
{
    struct Case {
        const char16_t* receiver;  // nullptr: the receiver has no visit text yet
        const char16_t* sender;    // nullptr: the sender has none
        const char16_t* joined;
    };
    for (const Case& c : {Case{nullptr, nullptr, u""}, Case{u"select", nullptr, u"select"},
                          Case{nullptr, u"a\nb", u"a\nb"}, Case{u"x\n  ab", u"c\nd\n", u"x\n  abc\n    d\n    "}}) {
        SCOPED_TRACE(Show(c.joined));
        TLz_List receiver;
        TLz_List sender;
        if (c.receiver)
            receiver.ppText() = c.receiver;
        if (c.sender)
            sender.ppText() = c.sender;
        sender.ExecuteAfterVisit(&receiver);
        EXPECT_EQ(Show(std::as_const(receiver).ppText()), Show(c.joined));
        EXPECT_EQ(Show(std::as_const(sender).ppText()), Show(c.sender ? c.sender : u""));
    }
}

TEST_F(NodeOutput, HooksAndConverterSlotsAreStoredAndCleared)
{
    TLz_List node;
    EXPECT_FALSE(node.BeforeNodePrettyPrint());
    EXPECT_FALSE(node.AfterNodePrettyPrint());
    int calls = 0;
    node.SetBeforeNodePrettyPrint([&](TLz_Node* sender) { calls += sender == &node ? 1 : 100; });
    node.SetAfterNodePrettyPrint([&](TLz_Node*) { calls += 10; });
    node.BeforeNodePrettyPrint()(&node);
    node.AfterNodePrettyPrint()(&node);
    EXPECT_EQ(calls, 11);
    node.SetBeforeNodePrettyPrint(nullptr);
    EXPECT_FALSE(node.BeforeNodePrettyPrint());
    EXPECT_TRUE(node.AfterNodePrettyPrint());

    TCustomConverter converter;
    for (int slot = 0; slot < TLz_Node::csConverterCount; ++slot)
        EXPECT_EQ(node.Converter(static_cast<TLz_Node::TLzConverterSlot>(slot)), nullptr);
    node.SetConverter(TLz_Node::csDb2Converter, &converter);
    EXPECT_EQ(node.Converter(TLz_Node::csDb2Converter), &converter);
    EXPECT_EQ(node.Converter(TLz_Node::csOracleConverter), nullptr);
    node.SetConverter(TLz_Node::csDb2Converter, nullptr);
    EXPECT_EQ(node.Converter(TLz_Node::csDb2Converter), nullptr);
    EXPECT_EQ(node.convertToOracle(), 0);
}

}  // namespace
