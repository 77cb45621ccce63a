// Token-list passes: marks seeded from the input, empty lines, comment indentation, blanks at
// line ends and unformatted regions.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "facade/LayoutPasses.h"

using namespace layouttest;

namespace {

// Scans short SQL texts into token lists, runs layout passes over them and reads back the break
// and blank marks from tokens looked up by their text. Several tests run the preparing pass first,
// since it turns typed blanks and breaks into the marks that later passes change; others set the
// marks by hand. The passes read one global options object, so a test sets its option before
// running a pass, and the fixture restores the defaults around each test.
class LayoutPassesTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }
    TSourceTokenList list{true};
};

TEST_F(LayoutPassesTest, PrepareLayoutTurnsInputBlanksIntoSingleBlanksAndKeepsCommentLines)
{
    // The blank typed before the comma goes, and one is added after it though the input has none
    // there. The break after b becomes a plain blank on b, while the comment carries the break as
    // its own mark.
    Scan(u"select a ,b\n  -- own line\nfrom t /* x */\n\n-- c\nwhere", list);
    TLzLayoutPasses::PrepareLayout(list);
    EXPECT_EQ(Find(list, u"a")->pp_spaceafter(), 0);
    EXPECT_EQ(Find(list, u",")->pp_spaceafter(), 1);
    EXPECT_EQ(Find(list, u"b")->pp_spaceafter(), 1);
    EXPECT_EQ(Find(list, u"b")->pp_linebreakafter(), 0);
    EXPECT_EQ(Find(list, u"-- own line")->pp_linebreakbefore(), 1);
    EXPECT_EQ(Find(list, u"-- own line")->pp_linebreakafter(), 1);
    EXPECT_EQ(Find(list, u"/* x */")->pp_linebreakbefore(), 0);
    // Without empty lines kept (the default) a comment's empty lines go here already, so a
    // blank line the layout asks for after it stays; with them kept the count is the input's.
    EXPECT_EQ(Find(list, u"/* x */")->pp_linebreakafter(), 1);
    EXPECT_EQ(Find(list, u"-- c")->pp_linebreakbefore(), 1);
    // Preparing already depends on this option, so it is set first and the text scanned into a
    // fresh list. Two breaks in a row are one empty line, and both stay.
    GlobalFmtOpt->SetEmptyLines(eloPreserve);
    TSourceTokenList kept(true);
    Scan(u"from t /* x */\n\n-- c", kept);
    TLzLayoutPasses::PrepareLayout(kept);
    EXPECT_EQ(Find(kept, u"/* x */")->pp_linebreakafter(), 2);
}

TEST_F(LayoutPassesTest, ConcatenationTakesTheBlankBeforeIt)
{
    Scan(u"a || b", list);
    TLzLayoutPasses::PrepareLayout(list);
    EXPECT_EQ(Find(list, u"a")->pp_spaceafter(), 0);
    EXPECT_EQ(Find(list, u"||")->pp_spaceafter(), 1);

    // As the first token of a text it has no token before it.
    TSourceTokenList first(true);
    Scan(u"|| b", first);
    TLzLayoutPasses::PrepareLayout(first);
    EXPECT_EQ(first[0]->pp_spaceafter(), 1);
}

TEST_F(LayoutPassesTest, EmptyLinesAfterACommentLineFollowTheOption)
{
    // The marks count breaks, not empty lines: the three typed breaks hold two empty lines.
    // Removing leaves 1 break, merging 2, preserving all 3.
    const std::pair<TEmptyLinesOption, int> cases[] = {{eloRemove, 1}, {eloMergeIntoOne, 2}, {eloPreserve, 3}};
    for (const auto& [option, breaks] : cases) {
        GlobalFmtOpt->SetEmptyLines(option);
        TSourceTokenList l(true);
        Scan(u"-- c\n\n\nselect", l);
        TLzLayoutPasses::PrepareLayout(l);
        TLzLayoutPasses::ApplyEmptyLines(l);
        EXPECT_EQ(Find(l, u"-- c")->pp_linebreakafter(), breaks) << "option " << int(option);
    }
}

TEST_F(LayoutPassesTest, EmptyLinesBetweenCodeAreKeptOnlyWhereTheStatementAllowsIt)
{
    const std::pair<bool, int> cases[] = {{false, 1}, {true, 2}};
    for (const auto& [allow, breaks] : cases) {
        GlobalFmtOpt->SetEmptyLines(eloMergeIntoOne);
        TSourceTokenList l(true);
        Scan(u"a;\n\n\nb", l);
        // No preparing pass runs here, so the break wanted before b is set by hand. The permission
        // sits on the semicolon, the token before the gap: without it b keeps 1 break, with it the
        // three typed ones merge to 2.
        Find(l, u"b")->Setpp_linebreakbefore(1);
        Find(l, u";")->Setpp_allowToKeepEmptyLines(allow);
        TLzLayoutPasses::ApplyEmptyLines(l);
        EXPECT_EQ(Find(l, u"b")->pp_linebreakbefore(), breaks) << "allowed " << allow;
    }
}

TEST_F(LayoutPassesTest, CommentLinesTakeTheIndentationOfTheCodeBelow)
{
    Scan(u"select a\n-- one\n/* two */\n  from t", list);
    TLzLayoutPasses::PrepareLayout(list);
    // The mark of 4 differs from the two blanks typed before this word, so it shows where the
    // comments get their value. The first comment gets it too, although another comment stands
    // between it and the code.
    Find(list, u"from")->Setpp_linebreakbefore(1);
    Find(list, u"from")->Setpp_spacebefore(4);
    TLzLayoutPasses::AlignCommentLines(list);
    EXPECT_EQ(Find(list, u"-- one")->pp_spacebefore(), 4);
    EXPECT_EQ(Find(list, u"/* two */")->pp_spacebefore(), 4);
}

// Every line of code starts at column 4 after the layout, comments aside.
void LayOutLines(TSourceTokenList& l)
{
    for (int i = 1; i < l.Count(); ++i) {
        const TSourceToken* before = l[i - 1];
        // A line starts right after a break or after blanks that follow one; i > 1 guards the look
        // two tokens back.
        const bool lineStart = before->TokenType == ttReturn ||
                               (before->TokenType == ttWhiteSpace && i > 1 && l[i - 2]->TokenType == ttReturn);
        if (lineStart && l[i]->IsSolidToken() && !IsCommentTokenType(l[i]->TokenType)) {
            l[i]->Setpp_linebreakbefore(1);
            l[i]->Setpp_spacebefore(4);
        }
    }
}

std::vector<std::array<int, 4>> Marks(const TSourceTokenList& l)
{
    // One entry per token in list order, so results compare position by position only for lists
    // scanned from the same text.
    std::vector<std::array<int, 4>> marks;
    for (const TSourceToken* t : l)
        marks.push_back({t->pp_linebreakbefore(), t->pp_spacebefore(), t->pp_spaceafter(), t->pp_linebreakafter()});
    return marks;
}

// The empty-line and comment passes over the tokens the preparing pass noted, taken a few list
// positions at a time as windows take them, leave the marks their walks over every token leave.
TEST_F(LayoutPassesTest, NotedPassesActAsTheWalksOverEveryToken)
{
    const char16_t* const texts[] = {
        u"select a\n-- one\n/* two */\n  from t\n\n\n-- c\n\n\nwhere b /* x */ = 1",
        u"a;\n\n\nb /* y */ c\n  /* z\n  w */\n\n  -- v\nd;\n\n\n",
    };
    for (const TEmptyLinesOption option : {eloRemove, eloMergeIntoOne, eloPreserve}) {
        GlobalFmtOpt->SetEmptyLines(option);
        for (const char16_t* text : texts) {
            TSourceTokenList walked(true);
            TSourceTokenList noted(true);
            Scan(text, walked);
            Scan(text, noted);
            TLzLayoutPasses::PrepareLayout(walked);
            TPrepareLayoutState prepare;
            TLayoutPassNotes notes;
            // The bound lets the last window reach the end: with 7 tokens the limits are 3, 6 and
            // 9, with 6 they are 3 and 6. State and notes carry the work from call to call.
            for (int to = 3; to < noted.Count() + 3; to += 3)
                TLzLayoutPasses::PrepareLayoutSome(noted, prepare, to, &notes);
            // Both lists get the same code layout before the compared passes, because comment
            // lines take their indentation from the marks of the code.
            LayOutLines(walked);
            LayOutLines(noted);
            TCommentLinesState walkedComments;
            TLzLayoutPasses::ApplyEmptyLines(walked);
            TLzLayoutPasses::IndentCommentLinesSome(walked, walkedComments, walked.Count());
            TLzLayoutPasses::SpaceBeforeBlockCommentsSome(walked, walkedComments, walked.Count());
            TEmptyLinesState empty;
            TCommentLinesState comments;
            // Steps of 2, against 3 in preparing, cut the list at other places. Each pass reaches
            // the end before the next begins, as in the walks above.
            for (int to = 2; to < noted.Count() + 2; to += 2)
                TLzLayoutPasses::ApplyEmptyLinesNoted(noted, notes, empty, to);
            for (int to = 2; to < noted.Count() + 2; to += 2)
                TLzLayoutPasses::IndentCommentLinesNoted(noted, notes, comments, to);
            for (int to = 2; to < noted.Count() + 2; to += 2)
                TLzLayoutPasses::SpaceBeforeBlockCommentsNoted(noted, notes, comments, to);
            EXPECT_EQ(Marks(walked), Marks(noted)) << Show(text) << " option " << int(option);
            EXPECT_EQ(walkedComments.blockComments.size(), comments.blockComments.size()) << Show(text);
        }
    }
}

TEST_F(LayoutPassesTest, MultiLineBlockCommentLosesItsInputIndentation)
{
    // The comment stands 4 blanks in, so its second line loses 4 of its 7 and keeps 3. The break
    // and blanks before the comment form one token, which puts the comment at index 2.
    Scan(u"x\n    /* a\r\n       b */", list);
    TLzLayoutPasses::AlignCommentLines(list);
    EXPECT_EQ(list[2]->SourceCode, u"/* a\r\n   b */");
}

TEST_F(LayoutPassesTest, NoLineEndsInABlank)
{
    Scan(u"a b c", list);
    for (TSourceToken* t : list)
        t->Setpp_spaceafter(1);
    // A break may be marked on either side of a gap: a loses its blank through its own break, b
    // through the one before c. No break follows c, so its blank stays.
    Find(list, u"a")->Setpp_linebreakafter(1);
    Find(list, u"c")->Setpp_linebreakbefore(1);
    TLzLayoutPasses::TrimSpacesAtBreaks(list);
    EXPECT_EQ(Find(list, u"a")->pp_spaceafter(), 0);
    EXPECT_EQ(Find(list, u"b")->pp_spaceafter(), 0);
    EXPECT_EQ(Find(list, u"c")->pp_spaceafter(), 1);
}

struct MarkerCase {
    const char16_t* text;
    bool begin;
    bool expected;
};

TEST_F(LayoutPassesTest, NoFormatMarkersAreTheFirstWordOfTheComment)
{
    // Letter case and text after the word do not matter, but the word must match whole, come first
    // and be the kind asked for.
    const MarkerCase cases[] = {
        {u"-- begin_no_format", true, true},     {u"--   BEGIN_NO_FORMAT here", true, true},
        {u"-- end_no_format", false, true},      {u"-- end_no_format", true, false},
        {u"--begin_no_formatx", true, false},    {u"-- please begin_no_format", true, false},
    };
    for (const MarkerCase& c : cases)
        EXPECT_EQ(TLzLayoutPasses::IsNoFormatMarker(c.text, c.begin), c.expected) << Show(c.text);
}

TEST_F(LayoutPassesTest, UnformattedRegionKeepsItsTokensAndOnlyLineCommentsOpenIt)
{
    Scan(u"a\n/* begin_no_format */ b\n-- begin_no_format\nc  d\n-- end_no_format\ne", list);
    TLzLayoutPasses::PrepareLayout(list);
    // A mark of 3 on every token shows which ones the pass clears: c inside the region drops to 0,
    // e after it keeps 3.
    for (TSourceToken* t : list)
        t->Setpp_spacebefore(3);
    TLzLayoutPasses::KeepNoFormatLayout(list);
    EXPECT_FALSE(Find(list, u"b")->isKeepLayout);
    EXPECT_TRUE(Find(list, u"-- begin_no_format")->isBegin_no_format);
    EXPECT_TRUE(Find(list, u"c")->isKeepLayout);
    EXPECT_EQ(Find(list, u"c")->pp_spacebefore(), 0);
    EXPECT_EQ(Find(list, u"c")->pp_spaceafter(), 0);
    EXPECT_TRUE(Find(list, u"-- end_no_format")->isEnd_no_format);
    EXPECT_EQ(Find(list, u"-- end_no_format")->pp_linebreakafter(), 2);
    EXPECT_FALSE(Find(list, u"e")->isKeepLayout);
    EXPECT_EQ(Find(list, u"e")->pp_spacebefore(), 3);
}

}  // namespace
