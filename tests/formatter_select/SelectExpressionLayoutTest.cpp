// CASE expressions laid out under each of the case options (simple and searched, nested, in the
// select list and in WHERE), and call arguments at their columns: DECODE pairs and stacked
// arguments. The options have no key in the host's settings: they are set on the options object,
// and every case formats to itself again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SelectTestSupport.h"
#include "core/FmtOpt.h"

namespace {

void CaseDefaults(TLzFmtOpt& o)
{
    o.SetCaseWhenThenInSameLine(true);
    o.SetCaseWhenInSamelineAsCase(false);
    o.SetCaseThenExprInNewline(false);
    o.SetCaseElseExprInNewline(false);
    o.SetIndent_CaseFromSwitch(2);
    o.SetIndent_Case_Then(0);
}

struct CaseGolden {
    const char* name;
    std::function<void(TLzFmtOpt&)> set;
    const char16_t* input;
    std::u16string expected;
};

const char16_t* const kSearched = u"select case when a=1 then 'x'||b when a=2 then 'y' else 'z' end c from t";
const char16_t* const kSimpleInWhere =
    u"select a from t where case x when 1 then 2 else case when y=1 then 3 end end = 2";

TEST(SelectCaseLayout, EachOption)
{
    const CaseGolden cases[] = {
        {"defaults, searched, in the select list", [](TLzFmtOpt&) {}, kSearched,
         Lines({u"SELECT CASE", u"         WHEN a = 1 THEN 'x'", u"                         || b",
                u"         WHEN a = 2 THEN 'y'", u"         ELSE 'z'", u"       END c", u"FROM   t"})},
        {"defaults, simple with a nested CASE after ELSE, in WHERE", [](TLzFmtOpt&) {}, kSimpleInWhere,
         Lines({u"SELECT a", u"FROM   t", u"WHERE  CASE x", u"         WHEN 1 THEN 2", u"         ELSE",
                u"           CASE", u"             WHEN y = 1 THEN 3", u"           END", u"       END = 2"})},
        {"first WHEN on the CASE line", [](TLzFmtOpt& o) { o.SetCaseWhenInSamelineAsCase(true); },
         u"select case when a=1 then 'x' else 'z' end from t",
         Lines({u"SELECT CASE WHEN a = 1 THEN 'x'", u"       ELSE 'z'", u"       END", u"FROM   t"})},
        {"THEN on its own line, indented further", [](TLzFmtOpt& o) {
             o.SetCaseWhenThenInSameLine(false);
             o.SetIndent_Case_Then(2);
         },
         u"select case when a=1 then 'x' end from t",
         Lines({u"SELECT CASE", u"         WHEN a = 1", u"           THEN 'x'", u"       END", u"FROM   t"})},
        {"THEN result on a new line", [](TLzFmtOpt& o) { o.SetCaseThenExprInNewline(true); },
         u"select case when a=1 then 'x' end from t",
         Lines({u"SELECT CASE", u"         WHEN a = 1 THEN", u"           'x'", u"       END", u"FROM   t"})},
        {"ELSE result on a new line", [](TLzFmtOpt& o) { o.SetCaseElseExprInNewline(true); },
         u"select case when a=1 then 'x' else 'z' end from t",
         Lines({u"SELECT CASE", u"         WHEN a = 1 THEN 'x'", u"         ELSE", u"           'z'", u"       END",
                u"FROM   t"})},
        {"arms indented by four", [](TLzFmtOpt& o) { o.SetIndent_CaseFromSwitch(4); },
         u"select case when a=1 then 'x' else 'z' end from t",
         Lines({u"SELECT CASE", u"           WHEN a = 1 THEN 'x'", u"           ELSE 'z'", u"       END", u"FROM   t"})},
    };
    for (const CaseGolden& c : cases) {
        SCOPED_TRACE(c.name);
        CaseDefaults(*GlobalFmtOpt);
        c.set(*GlobalFmtOpt);
        const std::u16string answer = FormatWithCurrentOptions(c.input);
        EXPECT_EQ(Utf8(answer), Utf8(c.expected));
        EXPECT_EQ(Utf8(FormatWithCurrentOptions(answer)), Utf8(answer));
    }
    CaseDefaults(*GlobalFmtOpt);
}

// DECODE's second and later search values start lines under the first one, and stacked
// arguments under the first argument, wherever the call stands on its line.
TEST(SelectCallLayout, ArgumentColumns)
{
    const char16_t* const decode = u"select decode(a, 1, 'one', 2, 'two', 'other') x, b from t "
                                   u"where decode(a, 1, 'one', 2, 'two', 'other') = 'x'";
    const std::u16string decoded =
        Lines({u"SELECT Decode(a, 1, 'one',", u"                 2, 'two',", u"                 'other') x,", u"       b",
               u"FROM   t", u"WHERE  Decode(a, 1, 'one',", u"                 2, 'two',", u"                 'other') = 'x'"});
    EXPECT_EQ(Utf8(FormatWithCurrentOptions(decode)), Utf8(decoded));
    EXPECT_EQ(Utf8(FormatWithCurrentOptions(decoded)), Utf8(decoded));

    GlobalFmtOpt->SetFunctionCall_Parameters_Style(asStacked);
    const std::u16string stacked = FormatWithCurrentOptions(u"select nvl(a, b), c from t where nvl(a, b) = 1");
    EXPECT_EQ(Utf8(stacked), Utf8(Lines({u"SELECT Nvl(a,", u"           b),", u"       c", u"FROM   t",
                                          u"WHERE  Nvl(a,", u"           b) = 1"})));
    EXPECT_EQ(Utf8(FormatWithCurrentOptions(stacked)), Utf8(stacked));
    GlobalFmtOpt->SetFunctionCall_Parameters_Style(asWrapped);
}

// DECODE is told by the call name's whole text, in any case; a prefixed name, a name with a
// database link or another name that merely contains it is an ordinary call.
TEST(SelectCallLayout, DecodeIsToldByTheWholeName)
{
    const struct {
        const char16_t* call;
        bool decodeLayout;
    } cases[] = {
        {u"decode", true},      {u"DECODE", true},      {u"DeCoDe", true},      {u"pkg.decode", false},
        {u"s.pkg.decode", false}, {u"decode@lnk", false}, {u"decoder", false},     {u"to_date", false},
    };
    for (const auto& c : cases) {
        const std::u16string text = u"select " + std::u16string(c.call) + u"(a, 1, 'one', 2, 'two', 'other') x from t";
        const std::u16string out = FormatWithCurrentOptions(text);
        const auto lines = std::count(out.begin(), out.end(), u'\n');
        EXPECT_EQ(lines >= 3, c.decodeLayout) << Utf8(out);
    }
}

// Arithmetic chains whose links mix operators: a + or || chain is still laid out as a whole
// beside and below chains that are not, whichever link of a long chain is asked first.
TEST(SelectArithmeticChainLayout, MixedAndPlainChains)
{
    const struct {
        const char16_t* input;
        std::u16string expected;
    } cases[] = {
        {u"select (x * y) + c1 + c2 + c3 + c4 + c5 + c6 + c7 + c8 z from t",
         Lines({u"SELECT (x * y) + c1 + c2 + c3 + c4 + c5 + c6 + c7 + c8 z", u"FROM   t"})},
        {u"select a * b - c + d + e, p + q + r || s || t1 + u, (a + b) * (c + d) - (e + f) + g from t "
         u"where (h * i) + j + k > 0",
         Lines({u"SELECT a * b - c + d + e,", u"       p + q + r || s || t1 + u,",
                u"       (a + b) * (c + d) - (e + f) + g", u"FROM   t", u"WHERE  (h * i) + j + k > 0"})},
        {u"select c0 * (c1 + 1) - (c2 + 2) + (c3 + 3) / (c4 + 4) * (c5 + 5) - (c6 + 6) x from t",
         Lines({u"SELECT c0 * (c1 + 1) - (c2 + 2) + (c3 + 3) / (c4 + 4) * (c5 + 5) - (c6 + 6) x", u"FROM   t"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.input));
        const std::u16string answer = FormatWithCurrentOptions(c.input);
        EXPECT_EQ(Utf8(answer), Utf8(c.expected));
        EXPECT_EQ(Utf8(FormatWithCurrentOptions(answer)), Utf8(answer));
    }
}

// A chain of mixed operators longer than the line width: each link's wrap takes up the scan of
// the link below it, also after that scan broke a line, and the lines come out as when every
// link measured the chain from its start.
TEST(SelectArithmeticChainLayout, MixedChainWrappedAtANarrowWidth)
{
    GlobalFmtOpt->SetLineWidth(40);
    const std::u16string input =
        u"select (c0 + 0) - (c1 + 1) + (c2 + 2) / (c3 + 3) * (c4 + 4) - (c5 + 5) + (c6 + 6) / (c7 + 0) * "
        u"(c8 + 1) - (c9 + 2) + (c10 + 3) / (c11 + 4) * (c12 + 5) - (c13 + 6) + (c14 + 0) / (c15 + 1) x from t";
    const std::u16string expected = Lines({u"SELECT (c0 + 0) - (c1 + 1) +",
                                           u"              (c2 + 2) / (c3 + 3) * (c4",
                                           u"              + 4)",
                                           u"              - (c5 + 5) +",
                                           u"       (c6 + 6) / (c7 + 0)",
                                           u"       * (c8 + 1) - (c9 + 2",
                                           u"              ) + (c10 + 3) / (c11 + 4)",
                                           u"                  * (c12",
                                           u"                  + 5) - (c13 + 6) +",
                                           u"              (c14 + 0) / (c15 + 1) x",
                                           u"FROM   t"});
    // The width has no key in the settings; the rest of the options are the settings' defaults.
    const std::u16string answer = FormatOracle(input);
    GlobalFmtOpt->SetLineWidth(999);
    EXPECT_EQ(Utf8(answer), Utf8(expected));
}

// Parentheses nested deeper than the line width holds: each level indents its lines one column
// further until half the width, and a level whose line does not fit joins the line the level
// inside it began rather than leaving one parenthesis alone on a line of its own. The output
// stays within a small multiple of the input at any depth the parser accepts.
TEST(SelectArithmeticChainLayout, DeepNestingWritesLinearBlanks)
{
    const auto nested = [](std::size_t depth) {
        return u"select " + std::u16string(depth, u'(') + u"1" + std::u16string(depth, u')') + u" x from dual";
    };
    const auto run = [](std::size_t blanks, char16_t c, std::size_t n) {
        return std::u16string(blanks, u' ') + std::u16string(n, c);
    };
    const std::u16string expected = u"SELECT " + std::u16string(992, u'(') + u"\r\n" + run(989, u'(', 7) + u"\r\n" +
                                    run(508, u'(', 1) + u"1" + std::u16string(489, u')') + u"\r\n" +
                                    run(499, u')', 500) + u"\r\n" + run(23, u')', 11) + u" x\r\nFROM   dual\r\n";
    EXPECT_EQ(Utf8(FormatOracle(nested(1000))), Utf8(expected));
    for (const std::size_t depth : {500u, 700u, 850u, 1000u}) {
        SCOPED_TRACE(depth);
        const std::u16string input = nested(depth);
        const std::u16string answer = FormatOracle(input);
        EXPECT_NE(answer, NotValid(input));
        EXPECT_LE(answer.size(), 3 * input.size());
    }
}

}  // namespace
