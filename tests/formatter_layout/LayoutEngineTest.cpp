// Token-level layout routines: columns from marks, range shifts, alignment, list commas, keyword
// padding, break points and the comments that belong to a token.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LayoutLineWalk.h"

using namespace layouttest;

namespace {

class LayoutEngineTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }
    TSourceTokenList list{true};
};

TEST_F(LayoutEngineTest, ColumnComesFromTheMarksAlongTheLine)
{
    Scan(u"aa bb cc dd", list);
    for (TSourceToken* t : list)
        if (t->TokenType != ttWhiteSpace)
            t->Setpp_spaceafter(1);
    EXPECT_EQ(LzTokenColumn(Find(list, u"cc"), nullptr), 6);
    // A line that starts at bb, indented 4.
    Find(list, u"bb")->Setpp_linebreakbefore(1);
    Find(list, u"bb")->Setpp_spacebefore(4);
    EXPECT_EQ(LzTokenColumn(Find(list, u"bb"), nullptr), 4);
    EXPECT_EQ(LzTokenColumn(Find(list, u"cc"), nullptr), 7);
    // A break after cc starts dd's line.
    Find(list, u"cc")->Setpp_linebreakafter(1);
    EXPECT_EQ(LzTokenColumn(Find(list, u"dd"), nullptr), 0);
    // Measured within a node that starts at cc.
    Find(list, u"cc")->Setpp_linebreakafter(0);
    EXPECT_EQ(LzTokenColumn(Find(list, u"dd"), Find(list, u"cc")), 3);
    EXPECT_EQ(LzHLen(Find(list, u"bb"), Find(list, u"dd")), 6);
    EXPECT_EQ(LzTokenColumn(nullptr, nullptr), 0);
}

TEST_F(LayoutEngineTest, ShiftMovesEveryLineStartOfTheRangeOnceAndNeverBelowZero)
{
    Scan(u"a b c d e", list);
    TSourceToken* a = Find(list, u"a");
    TSourceToken* b = Find(list, u"b");
    TSourceToken* c = Find(list, u"c");
    TSourceToken* d = Find(list, u"d");
    TSourceToken* e = Find(list, u"e");
    b->Setpp_linebreakbefore(1);
    b->Setpp_spacebefore(2);
    c->Setpp_linebreakafter(1);  // d starts a line through c's break-after
    d->Setpp_spacebefore(1);
    d->Setpp_linebreakbefore(1);  // and through its own break: moved once only
    LzAdjustOffset(a, e, nullptr, nullptr, true, 3, 0, false);
    EXPECT_EQ(b->pp_spacebefore(), 5);
    EXPECT_EQ(d->pp_spacebefore(), 4);
    EXPECT_EQ(a->pp_spacebefore(), 0);

    // Shrinking: 5 - 7 stops at 0. A start on a new line moves by the start position instead.
    LzAdjustOffset(a, e, nullptr, nullptr, false, 0, 7, true);
    EXPECT_EQ(a->pp_linebreakbefore(), 1);
    EXPECT_EQ(b->pp_spacebefore(), 0);
    EXPECT_EQ(d->pp_spacebefore(), 0);
}

// The solid token after a break-after (a comment counts) starts a line and moves with the shift;
// the break-after of the range's start token, and a token past the range's end, move nothing.
TEST_F(LayoutEngineTest, ShiftMovesTheTokenAfterABreakAfterWithinTheRange)
{
    const struct {
        const char16_t* breakAfter;
        const char16_t* breakBefore;  // nullptr: none
        std::vector<int> blanks;      // s a b /* k */ c d e
    } cases[] = {
        {u"s", nullptr, {0, 0, 0, 0, 0, 0, 0}},
        {u"a", nullptr, {0, 0, 3, 0, 0, 0, 0}},
        {u"b", nullptr, {0, 0, 0, 3, 0, 0, 0}},
        {u"/* k */", nullptr, {0, 0, 0, 0, 3, 0, 0}},
        {u"c", u"d", {0, 0, 0, 0, 0, 3, 0}},
        {u"d", nullptr, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TSourceTokenList l(true);
        Scan(u"s a  b\n /* k */ c d e", l);
        // Set with the comment standing on a line of its own for the while: else the setter would
        // hand b's break on to it.
        TSourceToken* comment = Find(l, u"/* k */");
        comment->Setpp_linebreakbefore(1);
        Find(l, c.breakAfter)->Setpp_linebreakafter(1);
        comment->Setpp_linebreakbefore(0);
        if (c.breakBefore)
            Find(l, c.breakBefore)->Setpp_linebreakbefore(1);
        LzAdjustOffset(Find(l, u"s"), Find(l, u"d"), nullptr, nullptr, true, 3, 0, false);
        std::vector<int> blanks;
        for (TSourceToken* t : l)
            if (t->TokenType != ttWhiteSpace && t->TokenType != ttReturn)
                blanks.push_back(t->pp_spacebefore());
        EXPECT_EQ(blanks, c.blanks) << Show(c.breakAfter);
    }
}

// While notes are kept, a shift notes the first token it moved, an alignment each token it
// moved, and nothing is noted for a shift or alignment that moves nothing.
TEST_F(LayoutEngineTest, ChangedMarksAreNotedFromTheFirstTokenMoved)
{
    Scan(u"a b c d e", list);
    TSourceToken* a = Find(list, u"a");
    TSourceToken* c = Find(list, u"c");
    TSourceToken* e = Find(list, u"e");
    LzStartMarkNotes();
    const std::size_t start = LzMarkNoteCount();
    LzAdjustOffset(a, e, nullptr, nullptr, true, 3, 0, false);  // no line starts inside: nothing moves
    EXPECT_EQ(LzMarkNoteCount(), start);
    c->Setpp_linebreakbefore(1);
    LzAdjustOffset(a, e, nullptr, nullptr, true, 3, 0, false);
    EXPECT_FALSE(LzMarksChangedBelow(&list, c->posinlist, start));
    EXPECT_TRUE(LzMarksChangedBelow(&list, c->posinlist + 1, start));
    const std::size_t afterShift = LzMarkNoteCount();
    TSourceTokenList align;
    align.Add(a);
    align.Add(e);
    LzAlignTokens(align, nullptr);  // e stands further right: a moves
    EXPECT_TRUE(LzMarksChangedBelow(&list, a->posinlist + 1, afterShift));
    EXPECT_FALSE(LzMarksChangedBelow(&list, a->posinlist + 1, LzMarkNoteCount()));
    LzStopMarkNotes();
    // Outside a run nothing is noted.
    LzAdjustOffset(a, e, nullptr, nullptr, true, 3, 0, false);
    EXPECT_EQ(LzMarkNoteCount(), 0u);
}

// One backward pass over a token text: the last line's width, and whether a line feed stands
// anywhere in it (a lone carriage return ends a line for the width but is no line feed).
TEST(LayoutLastLine, WidthAndLineFeed)
{
    const struct {
        const char16_t* text;
        int width;
        bool lineFeed;
    } cases[] = {
        {u"", 0, false},       {u"select", 6, false}, {u"ab\r\ncde", 3, true},
        {u"ab\r", 0, false},   {u"a\nb\rcd", 2, true}, {u"abc\n", 0, true},
        // Other control characters below CR end no line.
        {u"a\tb\x0B\x0C\x01c", 6, false}, {u"\t\n\t", 1, true},
        // Longer texts, read a few characters at a time: the break at each place of a group,
        // control characters and characters with the top bit set around it.
        {u"abcdefgh\nijklmnop", 8, true}, {u"a\r\nbcdefghi", 8, true}, {u"abcdefg\rhijk", 4, false},
        {u"\nabcdefghijk\tlmnop", 17, true}, {u"abcd\x0B" u"efgh\nabcdefg", 7, true},
        {u"\u017C\x800E\xFFFF\x8000\n\x800D\x8001\xFFF2\x0E", 4, true}, {u"\x0E\x0F\x10\x11\x12", 5, false},
    };
    for (const auto& c : cases) {
        const TLzLastLine got = LzLastLine(c.text);
        EXPECT_EQ(got.width, c.width) << static_cast<int>(std::u16string_view(c.text).size());
        EXPECT_EQ(got.lineFeed, c.lineFeed) << static_cast<int>(std::u16string_view(c.text).size());
    }
}

TEST_F(LayoutEngineTest, OffsetTokenAfterTheStartGivesTheStartsOwnBlanks)
{
    Scan(u"xx yy zz", list);
    TSourceToken* yy = Find(list, u"yy");
    Find(list, u"xx")->Setpp_spaceafter(1);
    yy->Setpp_spacebefore(2);
    EXPECT_EQ(LzOffsetFromToken(yy, Find(list, u"zz")), 2);
    EXPECT_EQ(LzOffsetFromToken(yy, Find(list, u"xx")), 5);
}

TEST_F(LayoutEngineTest, AlignmentPutsCollectedTokensOnTheLargestColumnAndEmptiesTheList)
{
    Scan(u"a x\nbbbb y\ncc z", list);
    for (const char16_t* s : {u"a", u"bbbb", u"cc"}) {
        Find(list, s)->Setpp_linebreakbefore(1);
        Find(list, s)->Setpp_spaceafter(1);
    }
    TSourceTokenList align(false);
    for (const char16_t* s : {u"x", u"y", u"z"})
        align.Add(Find(list, s));
    LzAlignTokens(align, nullptr);
    EXPECT_EQ(align.Count(), 0);
    for (const char16_t* s : {u"x", u"y", u"z"})
        EXPECT_EQ(LzTokenColumn(Find(list, s), nullptr), 5) << Show(s);

    align.Add(Find(list, u"x"));
    Find(list, u"x")->Setpp_spacebefore(0);
    LzAlignTokens(align, nullptr);
    EXPECT_EQ(Find(list, u"x")->pp_spacebefore(), 0);
    EXPECT_EQ(align.Count(), 0);
}

struct CommaCase {
    TAlignStyle style;
    TLinefeedsCommaOption option;
    int breakBefore, breakAfter, spaceBefore, spaceAfter, offset;
};

TEST_F(LayoutEngineTest, CommaMarksFollowTheListStyle)
{
    const CommaCase cases[] = {
        {asStacked, lfAfterComma, 0, 1, 9, 0, 0},
        {asStacked, lfBeforeComma, 1, 0, 2, 0, 1},
        {asStacked, lfbeforeCommaWithSpace, 1, 0, 2, 1, 2},
        {asStacked, lfNolinebreakComma, 0, 0, 9, 0, 0},
        {asWrapped, lfBeforeComma, 0, 0, 9, 0, 0},
    };
    for (const CommaCase& c : cases) {
        TSourceTokenList l(true);
        Scan(u"a,b", l);
        TSourceToken* comma = Find(l, u",");
        comma->Setpp_spacebefore(9);
        comma->Setpp_spaceafter(3);
        comma->Setpp_linebreakafter(4);
        LzFormatLfComma({}, comma, c.style, c.option, 2, 0);
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " option " << int(c.option));
        EXPECT_EQ(comma->pp_linebreakbefore(), c.breakBefore);
        EXPECT_EQ(comma->pp_linebreakafter(), c.breakAfter);
        EXPECT_EQ(comma->pp_spacebefore(), c.spaceBefore);
        EXPECT_EQ(comma->pp_spaceafter(), c.spaceAfter);
        EXPECT_EQ(LzOffsetDueToLfComma(c.style, c.option), c.offset);
    }
}

// The rule sets a comma's break after once; the setter hands it on to comments that trail the
// comma on its line. The marks must be those of clearing the break first and then setting it.
TEST_F(LayoutEngineTest, CommaBreakReachesTrailingCommentsAsAfterClearingIt)
{
    const char16_t* const texts[] = {u"a,b", u"a, /* c */ b", u"a, -- c\nb", u"a, /* c */ -- d\nb",
                                     u"a, /* c */ /* d */ b"};
    const std::pair<TAlignStyle, TLinefeedsCommaOption> rules[] = {
        {asStacked, lfAfterComma}, {asStacked, lfBeforeComma}, {asStacked, lfNolinebreakComma},
        {asWrapped, lfAfterComma}};
    TLzOwnerLocations inInsert;
    inInsert.Include(elinsertcolumns);
    for (const int perLine : {0, 1, 2})
        for (const char16_t* text : texts)
            for (const auto& [style, option] : rules) {
                GlobalFmtOpt->SetInsert_Columns_Per_line(perLine);
                const TLzOwnerLocations where = perLine > 0 ? inInsert : TLzOwnerLocations{};
                TSourceTokenList once(true);
                TSourceTokenList cleared(true);
                Scan(text, once);
                Scan(text, cleared);
                for (TSourceTokenList* l : {&once, &cleared})
                    for (TSourceToken* t : *l)
                        t->Setpp_linebreakafter(3);
                LzFormatLfComma(where, Find(once, u","), style, option, 2, 0);
                Find(cleared, u",")->Setpp_linebreakafter(0);
                LzFormatLfComma(where, Find(cleared, u","), style, option, 2, 0);
                SCOPED_TRACE(testing::Message() << Show(text) << " style " << int(style) << " option "
                                                << int(option) << " per line " << perLine);
                ASSERT_EQ(once.Count(), cleared.Count());
                for (int i = 0; i < once.Count(); ++i) {
                    EXPECT_EQ(once[i]->pp_linebreakafter(), cleared[i]->pp_linebreakafter()) << i;
                    EXPECT_EQ(once[i]->pp_linebreakbefore(), cleared[i]->pp_linebreakbefore()) << i;
                    EXPECT_EQ(once[i]->pp_spacebefore(), cleared[i]->pp_spacebefore()) << i;
                    EXPECT_EQ(once[i]->pp_spaceafter(), cleared[i]->pp_spaceafter()) << i;
                }
            }
}

TEST_F(LayoutEngineTest, InsertListsBreakEveryNthItemWhateverTheStyle)
{
    GlobalFmtOpt->SetInsert_Columns_Per_line(3);
    Scan(u"a,b,c,d,e,f,g", list);
    TLzOwnerLocations inInsert;
    inInsert.Include(elinsertcolumns);
    std::vector<int> breaks;
    for (int item = 0; item < 6; ++item) {
        TSourceToken* comma = Find(list, u",", item + 1);
        LzFormatLfComma(inInsert, comma, asWrapped, lfBeforeComma, 0, item);
        if (comma->pp_linebreakafter() > 0)
            breaks.push_back(item);
        EXPECT_EQ(comma->pp_linebreakbefore(), 0);
    }
    EXPECT_EQ(breaks, (std::vector<int>{2, 5}));
    // Outside an insert list the style rules.
    TSourceToken* first = Find(list, u",");
    LzFormatLfComma({}, first, asStacked, lfAfterComma, 0, 0);
    EXPECT_EQ(first->pp_linebreakafter(), 1);
}

TEST_F(LayoutEngineTest, CommaRuleOnText)
{
    EXPECT_EQ(LzFormatLfCommaText(u"a", u",", asWrapped, lfAfterComma), u"a,");
    EXPECT_EQ(LzFormatLfCommaText(u"a", u",", asStacked, lfAfterComma), u"a,\r\n");
    EXPECT_EQ(LzFormatLfCommaText(u"a", u",", asStacked, lfBeforeComma), u"a\r\n,");
    EXPECT_EQ(LzFormatLfCommaText(u"a", u",", asStacked, lfbeforeCommaWithSpace), u"a\r\n, ");
}

TEST_F(LayoutEngineTest, KeywordPaddingFillsAWidthOnTheChosenSide)
{
    Scan(u"SELECT LONGKEYWORD", list);
    TSourceToken* select = Find(list, u"SELECT");
    LzPadKeyword(select, 8, true);
    EXPECT_EQ(select->pp_spaceafter(), 2);
    LzPadKeyword(select, 8, false);
    EXPECT_EQ(select->pp_spacebefore(), 2);
    TSourceToken* longer = Find(list, u"LONGKEYWORD");
    LzPadKeyword(longer, 8, true);
    EXPECT_EQ(longer->pp_spaceafter(), 0);
    EXPECT_EQ(longer->pp_spacebefore(), 0);
}

struct BreakCase {
    const char16_t* sql;
    const char16_t* at;
    bool answer;
    const char16_t* breakToken;  // nullptr: none
};

TEST_F(LayoutEngineTest, NoBreakInsideADottedNameOrAfterAUnaryMinus)
{
    const BreakCase cases[] = {
        {u"x + aaaa.bbbb", u"bbbb", false, u"aaaa"},
        {u"x = - 5", u"5", false, u"-"},
        {u"x y", u"y", true, u"y"},
        {u".b", u"b", false, nullptr},
    };
    for (const BreakCase& c : cases) {
        TSourceTokenList l(true);
        Scan(c.sql, l);
        TSourceToken* brk = nullptr;
        SCOPED_TRACE(Show(c.sql));
        EXPECT_EQ(LzCanBreakBeforeToken(Find(l, c.at), brk), c.answer);
        if (c.breakToken)
            EXPECT_EQ(brk, Find(l, c.breakToken));
        else
            EXPECT_EQ(brk, nullptr);
    }
}

// The break answer kept for a run of unspaced tokens is the answer of the walk from each token,
// asked in any order: runs of parentheses, dotted names, a unary minus, blanks and line breaks.
TEST_F(LayoutEngineTest, BreakAnswerKeptForARunIsEachTokensOwn)
{
    const char16_t* const texts[] = {u"select ((((a.b))))+(c) x", u"x = - (5) and aa.bb.cc(1,2)", u"a.b .c d"};
    for (const char16_t* text : texts) {
        TSourceTokenList l(true);
        Scan(text, l);
        SCOPED_TRACE(Show(text));
        // Up the list, down it, and from the middle out: each order fills and crosses runs
        // differently.
        std::vector<int> orders[3];
        for (int i = 0; i < l.Count(); ++i) {
            orders[0].push_back(i);
            orders[1].push_back(l.Count() - 1 - i);
            orders[2].push_back(i % 2 == 0 ? l.Count() / 2 + i / 2 : l.Count() / 2 - 1 - i / 2);
        }
        for (const std::vector<int>& order : orders) {
            TLzBreakRun run;
            for (int i : order) {
                if (i < 0 || i >= l.Count())
                    continue;
                TSourceToken* own = nullptr;
                TSourceToken* kept = nullptr;
                const bool ownAnswer = LzCanBreakBeforeToken(l[i], own);
                EXPECT_EQ(LzCanBreakBeforeToken(l[i], kept, run), ownAnswer) << i;
                EXPECT_EQ(kept, own) << i;
            }
        }
    }
}

// The distance between two tokens, where it is answered, is the difference of their columns;
// it is answered on one line, and not across a line start, whatever marks the tokens carry.
TEST_F(LayoutEngineTest, ColumnDistanceIsTheDifferenceOfTheColumns)
{
    Scan(u"select ((a + bb)) , /* c\r\n  d */ x.y\r\n  from t -- e\r\nwhere 1", list);
    const int n = list.Count();
    // Marks in a few patterns: blanks on either side, breaks before and after some tokens.
    for (int pattern = 0; pattern < 4; ++pattern) {
        for (int i = 0; i < n; ++i) {
            TSourceToken* t = list[i];
            t->Setpp_spacebefore((i + pattern) % 3 == 0 ? 1 : 0);
            t->Setpp_spaceafter((i * pattern) % 4 == 1 ? 2 : 0);
            t->Setpp_linebreakbefore(pattern > 0 && i % (5 + pattern) == 3 ? 1 : 0);
            t->Setpp_linebreakafter(pattern > 1 && i % (7 + pattern) == 4 ? 1 : 0);
        }
        int answered = 0;
        for (int from = 0; from < n; ++from)
            for (int to = from + 1; to < n; ++to) {
                int distance = -12345;
                if (!LzColumnDistance(list[from], list[to], distance))
                    continue;
                ++answered;
                EXPECT_EQ(distance, LzTokenColumn(list[to], nullptr) - LzTokenColumn(list[from], nullptr))
                    << "pattern " << pattern << " from " << from << " to " << to;
            }
        EXPECT_GT(answered, 0) << pattern;
    }
    int distance = 0;
    EXPECT_FALSE(LzColumnDistance(list[3], list[3], distance));
    EXPECT_FALSE(LzColumnDistance(list[4], list[3], distance));
    EXPECT_FALSE(LzColumnDistance(nullptr, list[3], distance));
}

TEST_F(LayoutEngineTest, SameLineFollowsTheMarks)
{
    Scan(u"a b c", list);
    TSourceToken* a = Find(list, u"a");
    TSourceToken* c = Find(list, u"c");
    EXPECT_TRUE(LzTokenInSameLine(a, c));
    EXPECT_FALSE(LzTokenInSameLine(c, a));
    Find(list, u"b")->Setpp_linebreakafter(1);
    EXPECT_FALSE(LzTokenInSameLine(a, c));
}

struct CommentCase {
    const char16_t* sql;
    const char16_t* token;
    const char16_t* before;  // first comment that belongs before the token, or nullptr
};

TEST_F(LayoutEngineTest, CommentLinesBelongToTheCodeBelowThem)
{
    const CommentCase cases[] = {
        {u"x\n-- upper\n\n-- lower\ny", u"y", u"-- upper"},
        {u"x -- upper\n-- lower\ny", u"y", u"-- lower"},
        {u"x -- trailing\ny", u"y", nullptr},
        {u"-- first\ny", u"y", u"-- first"},
    };
    for (const CommentCase& c : cases) {
        TSourceTokenList l(true);
        Scan(c.sql, l);
        SCOPED_TRACE(Show(c.sql));
        const int pos = LzAcceptableCommentBeforeThisToken(l, Find(l, c.token));
        EXPECT_EQ(pos, c.before ? Find(l, c.before)->posinlist : -1);
    }
}

TEST_F(LayoutEngineTest, CommentTextBeforeATokenIsLaidOutAgain)
{
    Scan(u"x\n    -- one\n\n  -- two\ny", list);
    const int pos = LzAcceptableCommentBeforeThisToken(list, Find(list, u"y"));
    EXPECT_EQ(LzGetAcceptableCommentBeforeThisToken(list, Find(list, u"y"), pos, 2), u"  -- one\r\n  -- two");
    GlobalFmtOpt->SetEmptyLines(eloMergeIntoOne);
    EXPECT_EQ(LzGetAcceptableCommentBeforeThisToken(list, Find(list, u"y"), pos, 2), u"  -- one\r\n\r\n  -- two");
}

TEST_F(LayoutEngineTest, CommentsAfterATokenStopAtItsLineUnlessItIsTheLastCode)
{
    Scan(u"a /* b */ -- c\nd -- e\n-- f\n", list);
    EXPECT_EQ(LzAcceptableCommentAfterThisToken(list, Find(list, u"a")), Find(list, u"-- c")->posinlist);
    EXPECT_EQ(LzAcceptableCommentAfterThisToken(list, Find(list, u"d")), Find(list, u"-- f")->posinlist);
}

TEST_F(LayoutEngineTest, InputLineBreaksAndBlanksAroundAToken)
{
    Scan(u"a  \n\n  b", list);
    const int b = Find(list, u"b")->posinlist;
    EXPECT_EQ(LzLinebreakAfterThisToken(list, 0), 2);
    EXPECT_EQ(LzLinebreakBeforeThisToken(list, b), 2);
    EXPECT_EQ(LzSpaceBeforeThisToken(list, 2), 2);
    EXPECT_EQ(LzLinebreakAfterThisToken(list, b), 0);
}

}  // namespace
