// Name list and dotted-name list nodes: comma marks by the create-table field style, texts with
// their separators, ownership and enumeration.
#include <gtest/gtest.h>

#include <memory>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "tree/LayoutNodeEngine.h"
#include "tree/NameListNodes.h"

using namespace layouttest;

namespace {

// Builds name and dotted-name lists by hand from scanned tokens and checks the nodes over them.
// Names links each identifier to the comma before it; ppv3_linebreak then sets its marks on those
// commas, where the tests read them. The style options are global, so the fixture restores the
// defaults around each test.
class NameListNodesTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    // A name list over the names of `sql` ("a, b, c"), each name's comma as its TokenBefore.
    void Names(const char16_t* sql)
    {
        Scan(sql, list);
        // The first name gets null, since no comma comes before it; each later one gets the latest
        // comma passed.
        TSourceToken* comma = nullptr;
        for (TSourceToken* t : list) {
            if (t->TokenType == ttComma) {
                comma = t;
            } else if (t->TokenType == ttIdentifier) {
                t->SetTokenBefore(comma);
                names.Add(t);
            }
        }
    }

    // Declared first, the engine scope is set up before the token list and the names and taken
    // down after them.
    TLzLayoutEngineScope engine;
    TSourceTokenList list{true};
    TLz_List names{nullptr};
};

TEST_F(NameListNodesTest, OneNameSetsNoCommaMarks)
{
    Names(u"a");
    TLzNameList node(&names);
    node.ppv3_linebreak();
    EXPECT_EQ(node.Count(), 1);
    EXPECT_EQ(node.GetName(0), Find(list, u"a"));
}

TEST_F(NameListNodesTest, StackedNamesWithLeadingCommasStartTheirLinesWithTheComma)
{
    GlobalFmtOpt->SetCreatetable_Fieldlist_Style(asStacked);
    GlobalFmtOpt->SetCreatetable_Fieldlist_Comma_option(lfBeforeComma);
    Names(u"a, b, c");
    TLzNameList node(&names);
    node.ppv3_linebreak();
    for (int i = 1; i <= 2; ++i) {
        TSourceToken* comma = Find(list, u",", i);
        EXPECT_EQ(comma->pp_linebreakbefore(), 1);
        EXPECT_EQ(comma->pp_spaceafter(), 0);
    }
    // The second run on the same node must replace the marks of the first: the break moves from
    // before the comma to after it.
    GlobalFmtOpt->SetCreatetable_Fieldlist_Comma_option(lfAfterComma);
    node.ppv3_linebreak();
    EXPECT_EQ(Find(list, u",", 2)->pp_linebreakbefore(), 0);
    EXPECT_EQ(Find(list, u",", 2)->pp_linebreakafter(), 1);
}

TEST_F(NameListNodesTest, AttrListTextsCarryTheSeparatorsAndObjectKindsGoToTheLastPart)
{
    Scan(u"s.t,u", list);
    TLz_AttrList attrs(true);
    auto* first = new TLz_Attr(nullptr);
    first->relname = Find(list, u"t");
    first->SetAsText(u"s.t");
    auto* second = new TLz_Attr(nullptr);
    second->relname = Find(list, u"u");
    second->SetAsText(u"u");
    // This token supplies the separator in the list's text; no blank is added around it.
    second->TokenBefore = Find(list, u",");
    attrs.Add(first);
    attrs.Add(second);
    EXPECT_EQ(Show(attrs.AsText()), "s.t,u");
    // relname is t in the dotted name, so the kind reaches t and not the qualifier s.
    attrs.setDBObjectType(ttObjField);
    EXPECT_EQ(Find(list, u"t")->DBObjType, ttObjField);
    EXPECT_EQ(Find(list, u"u")->DBObjType, ttObjField);
    EXPECT_EQ(Find(list, u"s")->DBObjType, ttObjUnknown);
    EXPECT_EQ(attrs.IndexOf(second), 1);
    attrs.Remove(0);
    EXPECT_EQ(attrs.GetAttr(0), second);
}

TEST_F(NameListNodesTest, ClearAndFreeFreesItemsOfANotOwningListAndLeavesItNotOwning)
{
    TLz_AttrList attrs(false);
    attrs.Add(new TLz_Attr(nullptr));
    attrs.Add(new TLz_Attr(nullptr));
    // The list does not own its items, so without this call nothing here would free them.
    attrs.ClearAndFree();
    EXPECT_EQ(attrs.Count(), 0);
    EXPECT_FALSE(attrs.IsOwnerObjects());
    // Extract hands the item over without freeing it.
    TLz_AttrList owning(true);
    owning.Add(new TLz_Attr(nullptr));
    // The pointer frees the item when the test ends; a list that still held it would free it a
    // second time.
    std::unique_ptr<TLz_Attr> taken(owning.Extract(0));
    EXPECT_EQ(owning.Count(), 0);
}

TEST_F(NameListNodesTest, EnumeratorVisitsEveryItemOnce)
{
    // An enumerator starts before the first item, so MoveNext comes before each GetCurrent and
    // fails at once on an empty list.
    TLz_AttrList empty(true);
    TLz_AttrEnumerator none = empty.GetEnumerator();
    EXPECT_FALSE(none.MoveNext());

    TLz_AttrList attrs(true);
    attrs.Add(new TLz_Attr(nullptr));
    attrs.Add(new TLz_Attr(nullptr));
    TLz_AttrEnumerator e = attrs.GetEnumerator();
    std::vector<TLz_Attr*> seen;
    while (e.MoveNext())
        seen.push_back(e.GetCurrent());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(seen, (std::vector<TLz_Attr*>{attrs.GetAttr(0), attrs.GetAttr(1)}));
}

}  // namespace
