// A line-width scan steps over an inner range an earlier scan measured whole and found fitting,
// while no layout mark changed since. Formatting with and without that must give the same text at
// every line width and list layout: deep nestings of parentheses around operators, calls, CASE
// arms, a subquery and comments, long enough that the inner levels are stepped over and narrow
// enough that the outer ones break. A span holds while no mark of its own range changed, so the
// stamps that say so are checked against a plain record of every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DmlTestSupport.h"
#include "core/LayoutLineWalk.h"
#include "core/LayoutMarkStamps.h"
#include "core/LayoutMisfitNotes.h"
#include "core/LayoutWrapIndex.h"
#include "core/SourceToken.h"
#include "tree/LayoutNodeEngine.h"

namespace {

std::u16string Nested(int depth, const std::u16string& open, const std::u16string& inner, const std::u16string& close)
{
    std::u16string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

std::u16string WrapSpanScript()
{
    return u"select " + Nested(100, u"(", u"1", u")") + u" x from dual;\n" +
           u"select " + Nested(40, u"c1 + (", u"c2 /* inner\n note */ * 3", u") - 2") + u" y from t;\n" +
           u"select " + Nested(30, u"nvl(a, ", u"case when b = 1 then 'x' else 'y' end", u")") + u" z from t;\n" +
           u"update t set v = " + Nested(30, u"(w * ", u"(select max(q) from u where u.id = t.id)", u")") +
           u" where " + Nested(25, u"(a = 1 or ", u"b -- trailing\n= 2", u")") + u";\n" +
           // Deep enough that the outer levels break at every width while the spans inside them
           // were measured before: a break outside a span leaves it standing.
           u"select " + Nested(140, u"(", u"1", u")") + u" x from dual;\n" +
           u"select " + Nested(30, u"f(a, ", u"g(b, c) * 2", u", d)") + u", " + Nested(30, u"(", u"e", u" + 1)") +
           u" z from t;\n" +
           // Long enough that the outer levels walk long ranges again and again, so that the scans
           // ask the wrap index for the next token that does not fit.
           u"select " + Nested(150, u"(", u"a + 1", u")") + u" w from dual;\n";
}

TEST(WrapSpan, SteppedOverAsTheScanOfEachTokenWouldFindIt)
{
    ExpectSameTextWithShortcutOnAndOff(WrapSpanScript(), &TLzLayoutEngine::SetSteppingOverSpans);
}

// Dropping redundant parentheses empties the texts of the inner pairs while the layout runs, after
// the indexes may have measured them: a long statement before the nesting has the scans ask the
// wrap index, whose window reaches past the range scanned. The texts must be measured again, so
// the layout with the shortcuts is the layout without them.
TEST(WrapSpan, DroppedParenthesesMeasuredAgain)
{
    const std::u16string script =
        u"select " + Nested(150, u"(", u"a + 1", u")") + u" w, " + Nested(300, u"(", u"b * 2", u")") + u" v, " +
        Nested(60, u"f(", u"(((c)))", u")") + u" u from dual;\n" +
        u"select " + Nested(200, u"(", u"1", u")") + u" x from dual;\n";
    const int widths[] = {10, 16, 24, 40, 80, 140, 999};
    for (const int width : widths) {
        SCOPED_TRACE("width " + std::to_string(width));
        const auto formatted = [&](bool on) {
            GlobalFmtOpt->InitDefaultConfig();
            GlobalFmtOpt->Setexpr_remove_redundant_brackets(true);
            GlobalFmtOpt->SetLineWidth(width);
            TLzLayoutEngine::SetSteppingOverSpans(on);
            std::u16string answer = FormatWithCurrentOptions(script);
            TLzLayoutEngine::SetSteppingOverSpans(true);
            return answer;
        };
        const std::u16string taken = formatted(true);
        ASSERT_NE(taken, NotValid(script)) << FormatErrors(script);
        EXPECT_EQ(Utf8(taken), Utf8(formatted(false)));
        // The inner pairs are gone: one pair stands around each nesting.
        EXPECT_EQ(std::count(taken.begin(), taken.end(), u'('), 1 + 1 + 60 + 1 + 1);
    }
    GlobalFmtOpt->InitDefaultConfig();
}

// Ranges across the block edges of the stamps (64 and 4,096 positions), changes inside, at the
// edges and outside of them, and a list that is not the one watched: each range's answer against
// the answers of its positions one by one.
TEST(WrapSpan, StampsAnswerARangeAsItsPositionsOneByOne)
{
    constexpr int kPositions = 10000;
    TSourceTokenList list(false);
    TSourceTokenList other(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    for (int i = 0; i < kPositions; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        tokens.back()->Container = &list;
        tokens.back()->posinlist = i;
    }
    TSourceToken stranger;
    stranger.Container = &other;
    stranger.posinlist = 5;

    TLzMarkStamps stamps;
    int coveredFirst = kPositions;
    int coveredLast = -1;
    std::mt19937 random(7);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 3000; ++step) {
        const int first = step < 1500 ? 3000 + below(3000) : below(kPositions);
        const int last = std::min(kPositions - 1, first + below(step % 5 == 0 ? 5000 : 200));
        if (step % 4 == 0) {
            stamps.Cover(&list, first, last);
            coveredFirst = std::min(coveredFirst, first);
            coveredLast = std::max(coveredLast, last);
        } else if (step % 4 == 1) {
            stamps.Touch(tokens[static_cast<std::size_t>(below(kPositions))].get());
            stamps.Touch(&stranger);
        }
        if (first < coveredFirst || last > coveredLast)
            continue;
        const std::uint32_t since = stamps.Now() - std::min<std::uint32_t>(stamps.Now(), static_cast<std::uint32_t>(below(6)));
        bool changed = false;
        for (int at = first; at <= last && !changed; ++at)
            changed = stamps.ChangedSince(&list, at, at, since);
        SCOPED_TRACE("step " + std::to_string(step) + ", positions " + std::to_string(first) + ".." +
                     std::to_string(last));
        EXPECT_EQ(stamps.ChangedSince(&list, first, last, since), changed);
        EXPECT_TRUE(stamps.ChangedSince(&other, first, last, since));
    }
}

// The line-start index a long shift asks instead of walking its range: after every mark change
// and node given, its answers for ranges across word edges agree with a walk of the positions.
TEST(WrapSpan, LineStartsAnswerAsAWalkOfTheRange)
{
    constexpr int kPositions = 3000;
    TSourceTokenList list(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    const TTokenType kinds[] = {ttWhiteSpace, ttReturn, ttIdentifier, ttNumber, ttSlashStarComment};
    std::mt19937 random(11);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < kPositions; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        TSourceToken* t = tokens.back().get();
        t->TokenType = kinds[below(5)];
        list.Add(t);
        t->Container = &list;
        t->posinlist = i;
        t->Setpp_linebreakbefore(below(9) == 0 ? 1 : 0);
    }
    int nodeHolder = 0;
    auto* const someNode = reinterpret_cast<TLz_Node*>(&nodeHolder);
    const auto solid = [](const TSourceToken* t) { return t->TokenType != ttWhiteSpace && t->TokenType != ttReturn; };
    const auto walkBreak = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            const TSourceToken* t = list[i];
            if (solid(t) && (t->pp_linebreakbefore() > 0 || t->pp_linebreakafter() > 0))
                return i;
        }
        return to + 1;
    };
    const auto walkNodeless = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (!list[i]->ppNode)
                return i;
        return to + 1;
    };
    TLzMarkStamps stamps;
    TLzMarkStamps* const before = LzWatchMarks(&stamps);
    ASSERT_EQ(LzWatchedLineStarts(), &stamps.LineStarts());
    TLzLineStarts& starts = stamps.LineStarts();
    for (int step = 0; step < 2000; ++step) {
        TSourceToken* t = tokens[static_cast<std::size_t>(below(kPositions))].get();
        switch (step % 5) {
        case 0: t->Setpp_linebreakbefore(below(2)); break;
        case 1: t->Setpp_linebreakafter(below(2)); break;
        case 2: t->Setpp_spacebefore(below(4)); break;
        case 3: t->ppNode = someNode; break;
        default: break;
        }
        // Ranges grow from the middle outwards, as a nesting's levels do, and sometimes jump.
        const int middle = step < 1000 ? 1500 : below(kPositions);
        const int first = std::max(0, middle - below(step < 1000 ? step + 2 : 700));
        const int last = std::min(kPositions - 1, middle + below(step < 1000 ? step + 2 : 700));
        starts.Cover(&list, first, last);
        const int from = first + below(last - first + 1);
        SCOPED_TRACE("step " + std::to_string(step) + ", positions " + std::to_string(from) + ".." +
                     std::to_string(last));
        EXPECT_EQ(starts.NextBreak(from, last), walkBreak(from, last));
        EXPECT_EQ(starts.NextNodeless(from, last), walkNodeless(from, last));
    }
    LzWatchMarks(before);
}

// The index the wrap scan asks for the next token that does not fit: after every mark change,
// for ranges across block edges and entry widths on both sides of the line width, it answers as
// the scan's walk of the tokens one by one, and a range's summary fits and ends where that walk
// does.
TEST(WrapSpan, WrapIndexAnswersAsAWalkOfTheRange)
{
    constexpr int kPositions = 1500;
    TSourceTokenList list(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    std::mt19937 random(23);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < kPositions; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        TSourceToken* t = tokens.back().get();
        switch (below(8)) {
        case 0: t->TokenType = ttWhiteSpace; t->SetAsText(u" "); break;
        case 1: t->TokenType = ttReturn; t->SetAsText(u"\n"); break;
        case 2: t->TokenType = ttDot; t->SetAsText(u"."); break;
        case 3: t->TokenType = ttSlashStarComment; t->SetAsText(u"/* note */"); break;
        case 4: t->TokenType = ttIdentifier; t->SetAsText(u"run"); t->insqlpluscmd = true; break;
        default: t->TokenType = ttIdentifier; t->SetAsText(std::u16string(static_cast<std::size_t>(1 + below(12)), u'x'));
        }
        list.Add(t);
        t->Container = &list;
        t->posinlist = i;
        t->Setpp_linebreakbefore(below(10) == 0 ? 1 : 0);
        t->Setpp_spacebefore(below(3));
    }
    // The scan's steps, token by token; `plain`: no line start and no token needing more than
    // its width before the answer.
    const auto walk = [&](int from, int to, int lineWidth, int& width, bool& plain) {
        plain = true;
        for (int i = from; i <= to; ++i) {
            const TSourceToken* t = list[i];
            if (LzPassedOverByWrap(t))
                continue;
            if (t->TokenType == ttDot) {
                width += 1;
                continue;
            }
            const TLzWrapMeasure m = LzWrapMeasure(t);
            const int w = t->pp_linebreakbefore() > 0 ? 0 : width;
            if (m.fit + w + t->pp_spacebefore() > lineWidth)
                return i;
            plain = plain && t->pp_linebreakbefore() <= 0 && t->pp_linebreakafter() <= 0 && m.fit <= m.len;
            width = t->pp_linebreakafter() > 0 ? 0 : w + t->pp_spacebefore() + m.len + t->pp_spaceafter();
        }
        return to + 1;
    };
    TLzMarkStamps stamps;
    TLzMarkStamps* const before = LzWatchMarks(&stamps);
    TLzWrapIndex& index = stamps.WrapIndex();
    for (int step = 0; step < 3000; ++step) {
        for (int k = below(4); k > 0; --k) {
            TSourceToken* t = tokens[static_cast<std::size_t>(below(kPositions))].get();
            switch (below(4)) {
            case 0: t->Setpp_linebreakbefore(below(2)); break;
            case 1: t->Setpp_linebreakafter(below(4) == 0 ? 1 : 0); break;
            case 2: t->Setpp_spacebefore(below(5)); break;
            default: t->Setpp_spaceafter(below(3)); break;
            }
        }
        // Ranges grow from the middle outwards, as a nesting's levels do, and sometimes jump.
        const int middle = step < 1500 ? 750 : below(kPositions);
        const int first = std::max(0, middle - below(step < 1500 ? step / 2 + 2 : 500));
        const int last = std::min(kPositions - 1, middle + below(step < 1500 ? step / 2 + 2 : 500));
        index.Cover(&list, first, last);
        const int from = first + below(last - first + 1);
        const int lineWidth = 20 + below(60);
        const int entered = below(lineWidth + 10);
        SCOPED_TRACE("step " + std::to_string(step) + ", positions " + std::to_string(from) + ".." +
                     std::to_string(last) + ", width " + std::to_string(entered) + " of " + std::to_string(lineWidth));
        int walked = entered;
        bool walkedPlain = false;
        const int expected = walk(from, last, lineWidth, walked, walkedPlain);
        int width = entered;
        bool plain = false;
        EXPECT_EQ(index.FirstMisfit(from, last, lineWidth, width, plain), expected);
        EXPECT_EQ(width, walked);
        EXPECT_EQ(plain, walkedPlain);
        const TLzWrapSummary summary = index.Summary(from, last);
        EXPECT_EQ(summary.FitsFrom(entered, lineWidth), expected > last);
        if (expected > last) {
            EXPECT_EQ(summary.WidthAfter(entered), walked);
        }
    }
    LzWatchMarks(before);
}

// The notes of the wrap index's searches answer a search from one position further left as the
// search would: over runs of plain tokens that nest deeper and deeper (each level searching from
// one position before the last and one past it), with marks changed in and out of the noted runs
// between the searches, and now and then a token that breaks the run.
TEST(WrapSpan, MisfitNotesAnswerAsTheSearch)
{
    constexpr int kPositions = 1200;
    TSourceTokenList list(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    std::mt19937 random(41);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < kPositions; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        TSourceToken* t = tokens.back().get();
        switch (below(40)) {
        case 0: t->TokenType = ttWhiteSpace; t->SetAsText(u" "); break;
        case 1: t->TokenType = ttDot; t->SetAsText(u"."); break;
        case 2: t->TokenType = ttSlashStarComment; t->SetAsText(u"/* a\n longer note */"); break;
        default: t->TokenType = ttIdentifier; t->SetAsText(std::u16string(static_cast<std::size_t>(1 + below(3)), u')'));
        }
        list.Add(t);
        t->Container = &list;
        t->posinlist = i;
        t->Setpp_spacebefore(below(6) == 0 ? 1 : 0);
    }
    TLzMarkStamps stamps;
    TLzMarkStamps* const before = LzWatchMarks(&stamps);
    TLzWrapIndex& index = stamps.WrapIndex();
    index.Cover(&list, 0, kPositions - 1);
    for (int round = 0; round < 40; ++round) {
        const int lineWidth = 30 + below(120);
        int from = 500 + below(200);
        int last = from + 200 + below(300);
        for (int level = 0; level < 60 && from > 0 && last < kPositions; ++level, --from, ++last) {
            // A search further on, as a scan after a break takes up its line, then the level's own.
            for (const int start : {from + 1 + below(last - from), from}) {
                const int entered = below(lineWidth / 2);
                SCOPED_TRACE("round " + std::to_string(round) + ", level " + std::to_string(level) + ", positions " +
                             std::to_string(start) + ".." + std::to_string(last));
                // The scan's steps, token by token.
                int expectedWidth = entered;
                int expected = last + 1;
                for (int i = start; i <= last; ++i) {
                    const TSourceToken* t = list[i];
                    if (LzPassedOverByWrap(t))
                        continue;
                    if (t->TokenType == ttDot) {
                        expectedWidth += 1;
                        continue;
                    }
                    const TLzWrapMeasure m = LzWrapMeasure(t);
                    const int w = t->pp_linebreakbefore() > 0 ? 0 : expectedWidth;
                    if (m.fit + w + t->pp_spacebefore() > lineWidth) {
                        expected = i;
                        break;
                    }
                    expectedWidth = t->pp_linebreakafter() > 0 ? 0 : w + t->pp_spacebefore() + m.len + t->pp_spaceafter();
                }
                int width = entered;
                EXPECT_EQ(stamps.Misfits().FirstMisfit(index, &list, start, last, lineWidth, width), expected);
                EXPECT_EQ(width, expectedWidth);
            }
            for (int k = below(3); k > 0; --k) {
                TSourceToken* t = tokens[static_cast<std::size_t>(from + below(last - from + 1))].get();
                switch (below(4)) {
                case 0: t->Setpp_linebreakbefore(below(8) == 0 ? 1 : 0); break;
                case 1: t->Setpp_spaceafter(below(2)); break;
                default: t->Setpp_spacebefore(below(3) == 0 ? 1 : 0); break;
                }
            }
        }
    }
    LzWatchMarks(before);
}

// The column index a walk back along a long line asks while marks are watched: after every mark
// change, a token's column (with and without a token to stop at) and the distance between two
// tokens of a line are what the walk of the tokens one by one finds.
TEST(WrapSpan, ColumnsByTheIndexAsByTheWalk)
{
    constexpr int kPositions = 3000;
    TSourceTokenList list(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    std::mt19937 random(31);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < kPositions; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        TSourceToken* t = tokens.back().get();
        switch (below(12)) {
        case 0: t->TokenType = ttWhiteSpace; t->SetAsText(u" "); break;
        case 1: t->TokenType = ttReturn; t->SetAsText(u"\n"); break;
        case 2: t->TokenType = ttDot; t->SetAsText(u"."); break;
        case 3: t->TokenType = ttSlashStarComment; t->SetAsText(below(8) == 0 ? u"/* two\n   lines */" : u"/* c */"); break;
        case 4: t->TokenType = ttSQString; t->SetAsText(below(20) == 0 ? u"'a\nb'" : u"'ab'"); break;
        default: t->TokenType = ttIdentifier; t->SetAsText(std::u16string(static_cast<std::size_t>(1 + below(6)), u'x'));
        }
        list.Add(t);
        t->Container = &list;
        t->posinlist = i;
        t->Setpp_linebreakbefore(below(400) == 0 ? 1 : 0);
        t->Setpp_spacebefore(below(2));
    }
    TLzMarkStamps stamps;
    TLzMarkStamps* const before = LzWatchMarks(&stamps);
    for (int step = 0; step < 2000; ++step) {
        for (int k = below(4); k > 0; --k) {
            TSourceToken* t = tokens[static_cast<std::size_t>(below(kPositions))].get();
            switch (below(4)) {
            case 0: t->Setpp_linebreakbefore(below(6) == 0 ? 1 : 0); break;
            case 1: t->Setpp_linebreakafter(below(8) == 0 ? 1 : 0); break;
            case 2: t->Setpp_spacebefore(below(5)); break;
            default: t->Setpp_spaceafter(below(3)); break;
            }
        }
        const int pos = below(kPositions);
        const TSourceToken* t = tokens[static_cast<std::size_t>(pos)].get();
        const TSourceToken* stopAt = below(3) == 0 ? tokens[static_cast<std::size_t>(below(pos + 1))].get() : nullptr;
        const TSourceToken* from = tokens[static_cast<std::size_t>(std::max(0, pos - 1 - below(1500)))].get();
        SCOPED_TRACE("step " + std::to_string(step) + ", position " + std::to_string(pos));
        LzWatchMarks(nullptr);
        const int walked = LzTokenColumn(t, stopAt);
        int walkedDistance = -1;
        const bool walkedOnLine = LzColumnDistance(from, t, walkedDistance);
        LzWatchMarks(&stamps);
        EXPECT_EQ(LzTokenColumn(t, stopAt), walked);
        int distance = -1;
        EXPECT_EQ(LzColumnDistance(from, t, distance), walkedOnLine);
        if (walkedOnLine) {
            EXPECT_EQ(distance, walkedDistance);
        }
    }
    LzWatchMarks(before);
}

// A change after a measure shows in every range that holds its position, and in no other.
TEST(WrapSpan, StampsSeeAChangeOnlyInTheRangesHoldingIt)
{
    TSourceTokenList list(false);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    for (int i = 0; i < 9000; ++i) {
        tokens.push_back(std::make_unique<TSourceToken>());
        tokens.back()->Container = &list;
        tokens.back()->posinlist = i;
    }
    TLzMarkStamps stamps;
    stamps.Cover(&list, 0, 8999);
    const std::uint32_t measured = stamps.Now();
    struct Case {
        int changed;
        int first;
        int last;
        bool answer;
    };
    const Case cases[] = {
        {100, 0, 8999, true},   {100, 100, 100, true},  {100, 101, 8999, false}, {100, 0, 99, false},
        {4095, 64, 4095, true}, {4096, 0, 4095, false}, {4096, 4096, 8191, true}, {8191, 4097, 8190, false},
        {63, 63, 64, true},     {64, 0, 63, false},      {5000, 128, 8900, true}, {5000, 5001, 8900, false},
    };
    for (const Case& c : cases) {
        TLzMarkStamps fresh;
        fresh.Cover(&list, 0, 8999);
        const std::uint32_t since = fresh.Now();
        fresh.Touch(tokens[static_cast<std::size_t>(c.changed)].get());
        SCOPED_TRACE("change at " + std::to_string(c.changed) + ", range " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        EXPECT_EQ(fresh.ChangedSince(&list, c.first, c.last, since), c.answer);
        EXPECT_FALSE(fresh.ChangedSince(&list, c.first, c.last, fresh.Now()));
    }
    EXPECT_FALSE(stamps.ChangedSince(&list, 0, 8999, measured));
}

}  // namespace
