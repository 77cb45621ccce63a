/*
 * Tests the three search engines through their common interface: plain text, regular expressions,
 * and wildcards that are translated into expressions. The order is the same for each: set options
 * and pattern, let FindAll collect the matches of a text, then read positions and lengths by
 * index. Positions count from 1, which leaves 0 free to mean no match in the plain engine. The
 * plain engine is also compared with a simple reference search on random texts.
 */
#include "editor/search/InkEditRegexSearch.h"
#include "editor/search/InkEditSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Copies the results out, because the engine keeps only those of its latest search. On the way it
// checks that the count FindAll returns agrees with the stored one.
std::vector<int> Positions(TInkEditSearchCustom& Engine, const QString& Text)
{
    std::vector<int> Result;
    const int Count = Engine.FindAll(Text);
    EXPECT_EQ(Count, Engine.GetResultCount());
    for (int i = 0; i < Count; ++i)
        Result.push_back(Engine.GetResult(i));
    return Result;
}

struct TPlainCase
{
    const char* Pattern;
    const char* Text;
    TInkSearchOptions Options;
    std::vector<int> Expected;
};

TEST(PlainSearchTest, FindsEveryNonOverlappingMatch)
{
    // A search goes on behind the previous match, so "aa" in "aaaa" is found at 1 and 3 but not at
    // 2. For whole words an underscore belongs to the word, which rejects "id" in "id_x", while a
    // dot or comma ends it. Searching backwards and prompting do not alter what FindAll collects.
    const TPlainCase Cases[] = {
        {"ab", "xabyab", {}, {2, 5}},
        {"aa", "aaaa", {}, {1, 3}},
        {"a", "banana", {}, {2, 4, 6}},
        {"ana", "bananas", {}, {2}},
        {"id", "rowid", {ssoWholeWord}, {}},
        {"id", "rowid = id", {ssoWholeWord}, {9}},
        {"id", "id_x", {ssoWholeWord}, {}},
        {"id", "id.x", {ssoWholeWord}, {1}},
        {"id", "rowid = id", {}, {4, 9}},
        {"SELECT", "select Select SELECT", {}, {1, 8, 15}},
        {"SELECT", "select Select SELECT", {ssoMatchCase}, {15}},
        {"Sel", "select Select", {ssoMatchCase, ssoBackwards, ssoPrompt}, {8}},
        {"abc", "ab", {}, {}},
        {"x", "", {}, {}},
        {"\u00C4b", "\u00E4B \u00C4b", {}, {1, 4}},
        {"ab", "abab", {ssoWholeWord}, {}},
        {"ab", "ab,ab", {ssoWholeWord}, {1, 4}},
    };
    auto Engine = std::make_unique<TInkEditSearch>();
    for (const TPlainCase& Case : Cases) {
        Engine->SetOptions(Case.Options);
        Engine->SetPattern(QString::fromUtf8(Case.Pattern));
        EXPECT_EQ(Positions(*Engine, QString::fromUtf8(Case.Text)), Case.Expected)
            << Case.Pattern << " in " << Case.Text;
        // The length is that of the pattern, even for the cases that found nothing.
        EXPECT_EQ(Engine->GetLength(0), int(QString::fromUtf8(Case.Pattern).size()));
    }
}

// Reference: leftmost matches from the start, each search going on behind the
// previous match; with whole words a candidate counts only between delimiters.
std::vector<int> NaiveFind(const QString& Pattern, const QString& Text, bool Whole)
{
    // Both ends of the text count as delimiters. So does an underscore here, though not in the
    // engine, so the random alphabet below has to stay without one.
    auto Delimiter = [&](int i) { return i < 0 || i >= Text.size() || !Text[i].isLetterOrNumber(); };
    std::vector<int> Result;
    for (int i = 0; i + Pattern.size() <= Text.size();) {
        if (Text.mid(i, Pattern.size()) == Pattern &&
            (!Whole || (Delimiter(i - 1) && Delimiter(i + int(Pattern.size()))))) {
            Result.push_back(i + 1);
            i += int(Pattern.size());
        } else {
            // A rejected whole-word candidate moves the search by one character only, since an
            // overlapping one may still count. For "a a" in "ba a a" the candidate at index 1
            // fails because of the "b", but the one at index 3 fits and gives position 4; a jump
            // by the pattern's length would miss it.
            ++i;
        }
    }
    return Result;
}

TEST(PlainSearchTest, AgreesWithAStraightScan)
{
    // The fixed seed repeats the same rounds on each run, so a failure can be reproduced.
    std::mt19937 Random(20261213);
    // The doubled "a" makes matches and overlaps frequent, and the dot and space supply word ends.
    const QString Alphabet = QStringLiteral("aab. ");
    auto RandomText = [&](int MaxLen) {
        QString t;
        const int Len = int(Random() % unsigned(MaxLen + 1));
        for (int i = 0; i < Len; ++i)
            t += Alphabet[int(Random() % unsigned(Alphabet.size()))];
        return t;
    };
    auto Engine = std::make_unique<TInkEditSearch>();
    for (int Round = 0; Round < 3000; ++Round) {
        QString Pattern = RandomText(4);
        // With an empty pattern NaiveFind would match without advancing and loop forever.
        if (Pattern.isEmpty())
            Pattern = QStringLiteral("a");
        const QString Text = RandomText(24);
        const bool Whole = Round % 2 == 1;
        Engine->SetOptions(Whole ? TInkSearchOptions{ssoWholeWord} : TInkSearchOptions{});
        Engine->SetPattern(Pattern);
        ASSERT_EQ(Positions(*Engine, Text), NaiveFind(Pattern, Text, Whole))
            << '"' << Pattern.toStdString() << "\" in \"" << Text.toStdString() << '"' << (Whole ? " whole" : "");
    }
}

TEST(PlainSearchTest, PatternStateAndResults)
{
    auto Engine = std::make_unique<TInkEditSearch>();
    EXPECT_THROW(Engine->FindAll(QStringLiteral("text")), EInkError);

    Engine->SetPattern(QStringLiteral("Ab"));
    EXPECT_EQ(Engine->Pattern(), QStringLiteral("Ab"));
    Engine->FindAll(QStringLiteral("ab ab"));
    Engine->FindAll(QStringLiteral("ab"));
    // Matches add up over searches: 2 from the first and 1 from the second. Setting a pattern
    // starts again at 0, even if it is the same one.
    EXPECT_EQ(Engine->Count(), 3);  // since the pattern was set
    // The plain engine answers a bad index with 0; the regex engine throws instead.
    EXPECT_EQ(Engine->GetResult(5), 0);
    EXPECT_EQ(Engine->GetResult(-1), 0);
    Engine->SetPattern(QStringLiteral("Ab"));
    EXPECT_EQ(Engine->Count(), 0);
    // The plain engine inserts the replacement literally, so "$1" is no group reference here.
    EXPECT_EQ(Engine->Replace(QStringLiteral("ab"), QStringLiteral("$1x")), QStringLiteral("$1x"));

    // Switching case sensitivity refits the table to the pattern as given.
    Engine->SetCaseSensitive(true);
    EXPECT_EQ(Positions(*Engine, QStringLiteral("ab Ab")), std::vector<int>{4});
    Engine->SetCaseSensitive(false);
    EXPECT_EQ(Positions(*Engine, QStringLiteral("ab Ab")), (std::vector<int>{1, 4}));

    Engine->SetPattern(QStringLiteral("x"));
    EXPECT_EQ(Positions(*Engine, QStringLiteral("x1x2x3x")), (std::vector<int>{1, 3, 5, 7}));
    // Positions behind a replacement at 3 move by its change of length.
    const struct
    {
        // Delta is how much shorter the text became, and it is subtracted: with 2, the matches at
        // 5 and 7 move to 3 and 5; with -2 they move to 7 and 9. The match at 3 itself stays.
        int Delta;
        std::vector<int> Expected;
    } Fixes[] = {{2, {1, 3, 3, 5}}, {-2, {1, 3, 7, 9}}, {0, {1, 3, 5, 7}}};
    for (const auto& Fix : Fixes) {
        // FixResults alters the stored positions, so each case needs a fresh search.
        Engine->FindAll(QStringLiteral("x1x2x3x"));
        Engine->FixResults(3, Fix.Delta);
        std::vector<int> Fixed;
        for (int i = 0; i < Engine->GetResultCount(); ++i)
            Fixed.push_back(Engine->GetResult(i));
        EXPECT_EQ(Fixed, Fix.Expected) << Fix.Delta;
    }

    EXPECT_EQ(Engine->FindFirst(QStringLiteral("axa")), 2);
    // Handing out the only match does not finish the search; that takes a Next that returns 0.
    EXPECT_FALSE(Engine->Finished());
    EXPECT_EQ(Engine->Next(), 0);
    EXPECT_TRUE(Engine->Finished());
}

TEST(RegexSearchTest, MatchesWithPositionsAndLengths)
{
    TInkEditRegexSearch Engine;
    // Without ssoMatchCase the search ignores case, so "AB" at 6 matches as well as "aab" at 2.
    // Setting the option further down takes effect without setting the pattern again.
    Engine.SetOptions({});
    Engine.SetPattern(QStringLiteral("a+b"));
    ASSERT_EQ(Engine.FindAll(QStringLiteral("xaab AB")), 2);
    EXPECT_EQ(Engine.GetResult(0), 2);
    EXPECT_EQ(Engine.GetLength(0), 3);
    EXPECT_EQ(Engine.GetResult(1), 6);
    EXPECT_EQ(Engine.GetLength(1), 2);
    EXPECT_THROW(Engine.GetResult(2), EInkError);

    Engine.SetOptions({ssoMatchCase, ssoWholeWord});  // whole word changes nothing here
    EXPECT_EQ(Positions(Engine, QStringLiteral("xaab AB")), std::vector<int>{2});
    EXPECT_EQ(Positions(Engine, QStringLiteral("zzz")), std::vector<int>{});

    Engine.SetPattern(QStringLiteral("x*"));  // empty matches still end
    // An empty match is found before each character and once at the end of the text, hence three
    // positions for two characters.
    EXPECT_EQ(Positions(Engine, QStringLiteral("ab")), (std::vector<int>{1, 2, 3}));

    Engine.SetPattern(QStringLiteral("("));
    // A malformed expression is accepted by SetPattern and raises only when it is used.
    EXPECT_THROW(Engine.FindAll(QStringLiteral("(")), EInkError);
}

TEST(RegexSearchTest, ReplaceFillsGroupReferences)
{
    // Replace runs the pattern over the occurrence and fills the template for each match, so
    // "banana" changes in three places. Groups can be written as $1, \1, ${2} or ${user}, and $0
    // is the whole match. A doubled "$" or backslash yields a single one, and an unclosed "${" is
    // copied as it stands.
    const struct
    {
        const char* Pattern;
        const char* Occurrence;
        const char* Template;
        const char* Expected;
    } Cases[] = {
        {"(\\w+)@(\\w+)", "me@host", "$2 at $1", "host at me"},
        {"(\\w+)@(\\w+)", "me@host", "\\2/\\1", "host/me"},
        {"(?<user>\\w+)@(\\w+)", "me@host", "${user}-${2}", "me-host"},
        {"a", "banana", "[$0]", "b[a]n[a]n[a]"},
        {"a", "a", "$$1 \\\\ \\$", "$1 \\ $"},
        {"a", "a", "${unclosed", "${unclosed"},
    };
    TInkEditRegexSearch Engine;
    for (const auto& Case : Cases) {
        Engine.SetPattern(QString::fromUtf8(Case.Pattern));
        EXPECT_EQ(Engine.Replace(QString::fromUtf8(Case.Occurrence), QString::fromUtf8(Case.Template)),
                  QString::fromUtf8(Case.Expected))
            << Case.Template;
    }
}

TEST(WildcardSearchTest, WildcardsBecomeExpressions)
{
    // "*" becomes ".*" and "?" becomes ".?", so a question mark may also match nothing: "a?c"
    // finds "ac". The dot is passed on unescaped and matches any character, as "a.c" in "axc"
    // shows.
    EXPECT_EQ(TInkEditWildcardSearch::WildcardToRegex(QStringLiteral("a*b?c.")), QStringLiteral("a.*b.?c."));
    const struct
    {
        const char* Pattern;
        const char* Text;
        std::vector<int> Expected;
    } Cases[] = {
        {"a?c", "ac", {1}},
        {"a?c", "aqc", {1}},
        {"a.c", "axc", {1}},
        {"a*b", "xaxxb", {2}},
        {"A*", "ab", {1}},
        {"q", "ab", {}},
    };
    TInkEditWildcardSearch Engine;
    Engine.SetOptions({});
    for (const auto& Case : Cases) {
        Engine.SetPattern(QString::fromUtf8(Case.Pattern));
        // The engine reports the wildcard text it was given, not the expression made from it.
        EXPECT_EQ(Engine.Pattern(), QString::fromUtf8(Case.Pattern));
        EXPECT_EQ(Positions(Engine, QString::fromUtf8(Case.Text)), Case.Expected) << Case.Pattern;
    }
}

} // namespace
