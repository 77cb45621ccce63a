// Shared text routines, option-driven case and indentation, word builder, component base.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzComponent.h"
#include "core/LzText.h"
#include "core/LzTextMatch.h"
#include "core/SourceToken.h"
#include "core/TokenCaseTable.h"
#include "core/TokenTextEmitter.h"
#include "core/WordBuilder.h"

namespace {

// Restores the global options after a test changes them.
struct GlobalOptionsGuard {
    // Defaults are loaded on entry too, so a test starts from them whatever ran before it in the
    // process.
    GlobalOptionsGuard() { GlobalFmtOpt->InitDefaultConfig(); }
    ~GlobalOptionsGuard()
    {
        GlobalFmtOpt->InitDefaultConfig();
        // The prefix list is emptied by a call of its own, so that no word stays exempt from case
        // mapping in a later test, whether or not the defaults cover that list.
        GlobalFmtOpt->Setidentifier_prefix_list(u"");
    }
};

// One row of a table-driven test: the text handed to the routine and the exact text it must give
// back.
struct TextCase {
    std::u16string in;
    std::u16string out;
};

}  // namespace

// A packed value is code * 1000 + type: 10001 gives 10 and 1, 264013 gives 264 and 13. The value
// 10000 itself is still a plain code, returned whole with type -1, so the split begins just above
// it.
TEST(LzText, PackedKeywordValues)
{
    EXPECT_EQ(KeywordTokenCode(10000), 10000);
    EXPECT_EQ(KeywordTokenType(10000), -1);
    EXPECT_EQ(KeywordTokenCode(10001), 10);
    EXPECT_EQ(KeywordTokenType(10001), 1);
    EXPECT_EQ(KeywordTokenCode(264013), 264);
    EXPECT_EQ(KeywordTokenType(264013), ttKeyWord);
}

TEST(LzText, NormalizeLineBreaks)
{
    // CR LF counts as one break, and a lone CR or LF as one each, so "\r\n\r" becomes two breaks
    // and not three. Ordinary text is not simply passed through: "x" comes back as it is, "xy"
    // comes back empty.
    const std::vector<TextCase> cases = {
        {u"\n\n", u"\r\n\r\n"}, {u"\r\n\r", u"\r\n\r\n"}, {u"x", u"x"}, {u"xy", u""}, {u"\r", u"\r\n"}, {u"", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeLineBreaks(c.in), c.out);
}

TEST(LzText, EnsureTrailingLineBreak)
{
    // Blanks behind an existing last break are dropped, but blanks on a last line without one stay
    // and the break follows them. Empty text gets no break.
    const std::vector<TextCase> cases = {{u"x", u"x\r\n"}, {u"x\r\n  ", u"x\r\n"}, {u"", u""}, {u"x\t ", u"x\t \r\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(EnsureTrailingLineBreak(c.in), c.out);
}

TEST(LzText, UnquoteName)
{
    // Quotes and brackets are peeled in matching pairs, with blanks trimmed between the layers:
    // "\" [ z ] \"" loses its quotes, then blanks, then brackets, then blanks again. A sign
    // without its partner stays, so "[\"x]" ends as "\"x", and inner quotes are not touched.
    const std::vector<TextCase> cases = {
        {u" [\"x\"] ", u"x"}, {u"\"", u"\""}, {u"[a b]", u"a b"}, {u"\"x", u"\"x"}, {u"  y ", u"y"},
        {u"\"\"", u""}, {u"\" [ z ] \"", u"z"}, {u"\"a\"b\"", u"a\"b"}, {u"", u""}, {u"[\"x]", u"\"x"}};
    for (const auto& c : cases)
        EXPECT_EQ(UnquoteName(c.in), c.out);
}

TEST(LzText, LineArithmetic)
{
    EXPECT_EQ(LastLineLength(u"ab\r\ncde"), 3);
    EXPECT_EQ(LastLineLength(u"abc"), 3);
    EXPECT_EQ(FirstLineLength(u"ab\r\ncde"), 2);
    EXPECT_EQ(FirstLineLength(u"ab\ncde"), 6);  // a lone LF is no line break here
    // Blanks between and after the breaks do not end the count, which runs back to the "x".
    EXPECT_EQ(TrailingLineBreakCount(u"x\r\n \r\n "), 2);
    EXPECT_EQ(TrailingBlankCount(u"x \t "), 3);
    // The two trims differ in where they stop: this one halts at the line break, the next one
    // removes the break as well.
    EXPECT_EQ(TrimTrailingBlanks(u"x\r\n\t "), u"x\r\n");
    EXPECT_EQ(TrimTrailingWhiteSpace(u"x\r\n\t "), u"x");
    // The number is an upper limit on the blanks removed, so four blanks less two leave two, and a
    // limit of 0 changes nothing.
    EXPECT_EQ(StripLeadingBlanks(u"    x", 2), u"  x");
    EXPECT_EQ(StripLeadingBlanks(u"  x", 0), u"  x");
    // The first line keeps its text, and each later one loses up to three blanks: five become two,
    // three become none. The lone LF also comes out as CR LF.
    EXPECT_EQ(UnindentLines(u"/* a\n     b\r\n   c */", 3), u"/* a\r\n  b\r\nc */");
    EXPECT_EQ(UnindentLines(u"single\r\n", 3), u"single\r\n");
}

TEST(LzText, SplitPadAndTrim)
{
    // The list starts with an old entry to show that SplitText replaces what the list holds, even
    // when the text is empty and yields nothing.
    std::vector<std::u16string> list{u"stale"};
    SplitText(u"", u",", list, true);
    EXPECT_TRUE(list.empty());
    SplitText(u"a,,b,", u",", list, false);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"a", u"b"}));
    // With the last argument true the empty piece between two commas is kept, yet the comma at the
    // end still opens no further piece.
    SplitText(u"a,,b,", u",", list, true);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"a", u"", u"b"}));
    SplitText(u"\u0101x,y", u",", list, false);  // a character cp1252 lacks is replaced
    EXPECT_EQ(list, (std::vector<std::u16string>{u"?x", u"y"}));

    EXPECT_EQ(PadText(5, u"xy", true), u"xy   ");
    EXPECT_EQ(PadText(5, u"xy", false), u"   xy");
    // A width smaller than the text never cuts it.
    EXPECT_EQ(PadText(1, u"xy", true), u"xy");
    EXPECT_EQ(TrimSpacesAndChar(u" ;;x;\t", u';'), u"x");
    // The space goes only between two texts, so an empty left side adds none.
    EXPECT_EQ(AppendWithSpace(u"", u"b"), u"b");
    EXPECT_EQ(AppendWithSpace(u"a", u"b"), u"a b");
}

TEST(LzText, CaseAndComparison)
{
    // The mapping works character for character: "ß" has no single capital and stays, so the
    // length of the text does not change.
    EXPECT_EQ(LzUpperCase(u"straße éa"), u"STRAßE ÉA");
    EXPECT_EQ(LzLowerCase(u"ÄBC"), u"äbc");
    EXPECT_TRUE(LzSameText(u"Émile", u"éMILE"));
    EXPECT_FALSE(LzSameText(u"abc", u"abd"));
    EXPECT_LT(LzCompareText(u"abc", u"ABD"), 0);
    // The order is that of the texts in capitals, shorter first on a common start.
    struct Pair {
        std::u16string a, b;
    };
    for (const Pair& p : std::vector<Pair>{{u"abc", u"ABC"}, {u"ab", u"abc"}, {u"abc", u"ab"}, {u"", u""},
                                           {u"", u"a"}, {u"émile", u"ÉMILF"}, {u"z", u"é"}, {u"_", u"a"},
                                           {u"[", u"a"}, {u"straße", u"STRASSE"}, {u"Ω", u"ω"}}) {
        // Comparing in capitals matters for the signs between the two alphabets: "_" (0x5F) sorts
        // after "A" (0x41) but would sort before "a" (0x61). The rows with "_" and "[" fail if the
        // routine folds to small letters instead.
        const int expected = LzUpperCase(p.a).compare(LzUpperCase(p.b));
        // compare() may return any positive or negative number, while LzCompareText is held to
        // exactly -1, 0 or 1.
        const int sign = expected < 0 ? -1 : (expected > 0 ? 1 : 0);
        EXPECT_EQ(LzCompareText(p.a, p.b), sign);
        EXPECT_EQ(LzSameText(p.a, p.b), sign == 0);
    }
    // The splitter's word test answers as comparing the small-letter copy would.
    for (const Pair& p : std::vector<Pair>{{u"TABLE", u"table"}, {u"Table", u"TABLE"}, {u"tabl", u"table"},
                                           {u"tables", u"table"}, {u"", u""}, {u"", u"a"}, {u"İNDEX", u"index"},
                                           {u"\u212Aey", u"key"}, {u"STRASSE", u"straße"}, {u"ΩMEGA", u"ωmega"},
                                           {u"materialized", u"materialised"}}) {
        // Only the first text is put in small letters; the second is passed on as given. The
        // expected answer is computed rather than written out, so rows such as the Kelvin sign
        // against "k" follow whatever LzLowerCase makes of them.
        EXPECT_EQ(LzLowerCaseIsText(p.a, p.b), LzCompareTextInvariant(LzLowerCase(p.a), p.b) == 0)
            << std::string(p.a.begin(), p.a.end());
    }
    EXPECT_TRUE(SameTextIgnoringWhitespace(u"a b\tC\r\n", u"AbC", true));
    EXPECT_TRUE(StartsWithText(u"V_", u"v_name"));
    // The first argument is the prefix, and an empty prefix matches nothing, unlike the usual
    // starts-with test.
    EXPECT_FALSE(StartsWithText(u"", u"v_name"));
    EXPECT_EQ(LzStringReplace(u"aXbxc", u"x", u"-", true, true), u"a-b-c");
    // With both flags off only the first exact match is replaced: the "X" at index 1 is passed
    // over and the "x" at index 3 becomes "-".
    EXPECT_EQ(LzStringReplace(u"aXbxc", u"x", u"-", false, false), u"aXb-c");
}

TEST(LzText, RtfAndNames)
{
    EXPECT_EQ(RtfEscape("a{b}\\", false, true), "a\\{b\\}\\\\");
    EXPECT_EQ(RtfEscape("\x95", false, true), "\\bullet ");
    // The last argument decides the form of byte 0x95: the named bullet word when true, the plain
    // hexadecimal escape when false.
    EXPECT_EQ(RtfEscape("\x95", false, false), "\\'95");
    EXPECT_EQ(RtfEscape("\xe9\t", false, true), "\\'e9\\'09");
    EXPECT_EQ(RtfEscape("\xa0", false, true), "\\~");
    // With the second argument true the text is passed through, so even a brace stays unescaped.
    EXPECT_EQ(RtfEscape("{", true, true), "{");
    EXPECT_EQ(HighlightElementName(0), u"Identifer");
    // Index 33 is the last one with a name; the next one gives "unknown" instead of reading past
    // the names.
    EXPECT_EQ(HighlightElementName(33), u"UserCustomized");
    EXPECT_EQ(HighlightElementName(34), u"unknown");
}

TEST(LzText, NoFormatMarkers)
{
    struct Case {
        std::u16string comment;
        bool begin;
        bool expected;
    };
    // The marker must be a whole word of a "--" comment: text after a blank is allowed, a trailing
    // "_x" makes it another word, and a block comment does not count. Letter case is ignored, and
    // a begin marker never answers for an end marker or the reverse.
    const std::vector<Case> cases = {
        {u"-- begin_no_format", true, true},       {u"--BEGIN_NO_FORMAT and more", true, true},
        {u"-- begin_no_format_x", true, false},    {u"/* begin_no_format */", true, false},
        {u"-- end_no_format", false, true},        {u"-- end_no_format", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNoFormatMarker(c.comment, true, c.begin), c.expected) << std::string(c.comment.begin(), c.comment.end());
    // The same comment that passes above is refused once the second argument is false.
    EXPECT_FALSE(IsNoFormatMarker(u"-- begin_no_format", false, true));
    EXPECT_EQ(FirstCommentWord(u"---"), u"");
}

TEST(OptionCase, IndentLinesAndTabs)
{
    GlobalOptionsGuard guard;
    // The first line is never indented, as the text is taken to continue a line already begun.
    // Indentation goes only behind CR LF with text after it, so a lone LF or a break at the very
    // end gets none, and a negative amount does nothing.
    EXPECT_EQ(IndentLines(u"x\r\ny", 2), u"x\r\n  y");
    EXPECT_EQ(IndentLines(u"x\ny", 2), u"x\ny");
    EXPECT_EQ(IndentLines(u"x\r\n", 4), u"x\r\n");
    EXPECT_EQ(IndentLines(u"x\r\ny", -3), u"x\r\ny");

    GlobalFmtOpt->SetTabSize(4);
    // Leading blanks are measured in columns and written as tabs first, the rest as spaces: five
    // columns at tab size 4 give one tab and one space. In the next line a space and a tab also
    // make 1 + 4 = 5 columns, hence the same result.
    EXPECT_EQ(SpacesToTabs(u"     x"), u"\t x");
    EXPECT_EQ(SpacesToTabs(u" \tx"), u"\t x");
    EXPECT_EQ(SpacesToTabs(u"        "), u"\t\t");
    EXPECT_EQ(SpacesToTabs(u"a\r\n    b\n"), u"a\r\n\tb");
    GlobalFmtOpt->SetTabSize(0);  // no conversion, and no division by zero
    EXPECT_EQ(SpacesToTabs(u"    x"), u"    x");

    GlobalFmtOpt->SetUseTab(true);
    GlobalFmtOpt->SetTabSize(2);
    // Four columns at tab size 2 become two tabs.
    EXPECT_EQ(IndentLines(u"x\r\ny", 4), u"x\r\n\t\ty");
}

TEST(OptionCase, ConvertCase)
{
    GlobalOptionsGuard guard;
    struct Case {
        std::u16string in;
        TCaseOption opt;
        TTokenType type;
        std::u16string out;
    };
    // ConvertCase maps letters inside quotes and brackets too; keeping a quoted name as typed is
    // up to ApplyTokenCase, whose table below expects that. The row without a dictionary relies on
    // the shared word builder being empty, which InitCapEachWordUsesDictionary sees to when it
    // ends.
    const std::vector<Case> cases = {
        {u"\"MyTab\"", coUppercase, ttDQString, u"\"MYTAB\""},
        {u"[MyTab]", coLowercase, ttDBString, u"[mytab]"},
        {u"&Var", coLowercase, ttSqlVar, u"&var"},
        {u"hELLO", coInitCap, ttIdentifier, u"Hello"},
        {u"hELLO", coNoChange, ttIdentifier, u"hELLO"},
        {u"abc", coUppercase, ttIdentifier, u"ABC"},
        {u"", coUppercase, ttIdentifier, u""},
        {u"CustomerOrderId", coInitCapEachWord, ttIdentifier, u"customerorderid"},  // no dictionary loaded
        {u"straße_éa", coUppercase, ttIdentifier, u"STRAßE_ÉA"},
        {u"ÉCOLE", coInitCap, ttIdentifier, u"École"},
        {u" \"Ab\"", coLowercase, ttDQString, u" \"Ab\""},  // a padded quoted name keeps its text
        {u":Ab", coNoChange, ttSqlVar, u":Ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertCase(c.in, c.opt, c.type), c.out);
        // The writer's form appends the same text after what the output already holds.
        std::u16string out = u"x ";
        // The output already holds "x ", so a version that overwrites the output instead of
        // appending fails.
        AppendConvertedCase(out, c.in, c.opt, c.type);
        EXPECT_EQ(out, u"x " + c.out);
    }
}

// The writer maps short ASCII words four characters at a time: every character next to the
// letters' edges ('@' 'A' 'Z' '[', '`' 'a' 'z' '{'), the case bit alone, non-ASCII text at each
// place of a group of four and words on both sides of the short length come out as one character
// at a time maps them.
TEST(OptionCase, AppendMappedCaseMapsEveryCharacterAlone)
{
    // The non-ASCII letter moves through the groups: first in "é", second in "aéZ", first of the
    // second group in "abcdÉ", last of it in "abcdefgÿ". The runs of 32 and 33 letters lie on
    // either side of the short length, and the 31 "m" with "ñ" put it in the very last place.
    const std::vector<std::u16string> words = {
        u"", u"a", u"@AZ[", u"`az{", u"\x20\x7F\x01", u"select_employee_id", u"MiXeD_CaSe_1234567890",
        u"é", u"aéZ", u"abcdÉ", u"abcdefgÿ", u"ÀBCDEFGH", u"ĳk", std::u16string(32, u'q'), std::u16string(33, u'Q'),
        std::u16string(31, u'm') + u"ñ", u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    };
    for (const std::u16string& w : words) {
        for (const bool upper : {true, false}) {
            std::u16string expected = u"> ";
            // The expected text is built from one-character strings, so no grouping can take part
            // in it.
            for (const char16_t c : w)
                expected += upper ? LzUpperCase(std::u16string(1, c)) : LzLowerCase(std::u16string(1, c));
            std::u16string out = u"> ";
            AppendMappedCase(out, w, upper);
            EXPECT_EQ(out, expected) << (upper ? "upper " : "lower ") << std::string(w.begin(), w.end());
        }
    }
}

TEST(OptionCase, ApplyTokenCaseChoosesOptionByKind)
{
    GlobalOptionsGuard guard;
    // Neighbouring kinds get different options, so that a token taking the option of the wrong
    // kind shows in its letters.
    GlobalFmtOpt->Setcase_keywords(coUppercase);
    GlobalFmtOpt->Setcase_identifier(coLowercase);
    GlobalFmtOpt->Setcase_table_name(coUppercase);
    GlobalFmtOpt->Setcase_column_name(coInitCap);
    GlobalFmtOpt->Setcase_alias_name(coLowercase);
    GlobalFmtOpt->Setcase_funcname(coInitCap);
    GlobalFmtOpt->Setcase_builtinfunc(coUppercase);
    GlobalFmtOpt->Setcase_datatype(coLowercase);
    GlobalFmtOpt->Setcase_variable_name(coUppercase);
    GlobalFmtOpt->Setcase_prefix_identitfer(coNoChange);
    GlobalFmtOpt->Setidentifier_prefix_list(u"p_,V_");
    struct Case {
        TTokenType type;
        TDBObjType kind;
        int myTag;
        TDbVendor vendor;
        std::u16string in;
        std::u16string out;
    };
    // The token type is looked at before the object kind: "select" marked as a function still
    // follows the keyword option. For functions the tag and the vendor matter: tag 4 keeps the
    // text, and "getdate" counts as built in for SQL Server but as an ordinary function name for
    // Oracle. Prefixes match without regard to case, so "P_Param" is covered by "p_" and keeps its
    // letters.
    const std::vector<Case> cases = {
        {ttKeyWord, ttObjFunction, 0, DbVOracle, u"select", u"SELECT"},
        {ttIdentifier, ttObjFunction, 4, DbVOracle, u"mYfUNC", u"mYfUNC"},
        {ttIdentifier, ttObjFunction, 0, DbVOracle, u"v_Func", u"v_Func"},
        {ttIdentifier, ttObjFunction, 1, DbVOracle, u"NVL", u"nvl"},
        {ttIdentifier, ttObjFunction, 0, DbVMssql, u"getdate", u"GETDATE"},
        {ttIdentifier, ttObjFunction, 0, DbVOracle, u"getdate", u"Getdate"},
        {ttIdentifier, ttObjDataType, 0, DbVOracle, u"VARCHAR2", u"varchar2"},
        {ttIdentifier, ttObjTable, 0, DbVOracle, u"emp", u"EMP"},
        {ttIdentifier, ttObjField, 0, DbVOracle, u"ENAME", u"Ename"},
        {ttIdentifier, ttObjTableAlias, 0, DbVOracle, u"E", u"e"},
        {ttIdentifier, ttObjUnknown, 0, DbVOracle, u"Other", u"other"},
        {ttIdentifier, ttObjUnknown, 0, DbVOracle, u"P_Param", u"P_Param"},
        {ttDQString, ttObjTable, 0, DbVOracle, u"\"MixedCase\"", u"\"MixedCase\""},
        {ttSqlVar, ttObjUnknown, 0, DbVOracle, u":abc", u":ABC"},
        {ttNumber, ttObjUnknown, 0, DbVOracle, u"1e5", u"1e5"},
        // Words mapped as they are copied: letters beyond ASCII, digits and signs among them.
        {ttIdentifier, ttObjTable, 0, DbVOracle, u"straße_9$#", u"STRAßE_9$#"},
        {ttIdentifier, ttObjTable, 0, DbVOracle, u"éTAt@{z}", u"ÉTAT@{Z}"},
        {ttIdentifier, ttObjTableAlias, 0, DbVOracle, u"ÜBER_Az[`]", u"über_az[`]"},
        {ttKeyWord, ttObjUnknown, 0, DbVOracle, u"Ž", u"Ž"},
    };
    for (const auto& c : cases) {
        TSourceToken t(nullptr);
        t.TokenType = c.type;
        t.DBObjType = c.kind;
        t.MyTag = c.myTag;
        t.DbVendor = c.vendor;
        t.SourceCode = c.in;
        // Written straight into an output, the case leaves the token's own text as it was.
        std::u16string written = u"(";
        AppendTokenInCase(written, &t);
        EXPECT_EQ(written, u"(" + c.out) << std::string(c.in.begin(), c.in.end());
        EXPECT_EQ(t.SourceCode, c.in);
        // This call rewrites the token's own text, so it has to come after the check that
        // AppendTokenInCase left that text alone.
        ApplyTokenCase(&t);
        EXPECT_EQ(t.SourceCode, c.out) << std::string(c.in.begin(), c.in.end());
    }
}

// The writer passes the case options by for tokens of any kind HasCaseOptionKind does not name:
// whatever the options say, such a token comes out as typed, for every type and object kind.
TEST(OptionCase, TokensOfOtherKindsKeepTheirLetters)
{
    GlobalOptionsGuard guard;
    // The test word "aBc" begins with this prefix, so the prefix rule is exercised as well.
    GlobalFmtOpt->Setidentifier_prefix_list(u"a");
    // Each of these options changes "aBc" (to "ABC", "abc" and "Abc"), so a token that was wrongly
    // mapped cannot go unnoticed. No-change would prove nothing here.
    for (const TCaseOption o : {coUppercase, coLowercase, coInitCap}) {
        // Every case option of the option table, the ones added later too.
        for (const TLzOptionDescriptor& d : TLzFmtOpt::Descriptors())
            if (std::string_view(d.name).starts_with("case_"))
                d.setInt(*GlobalFmtOpt, o);
        int recased = 0;
        for (int type = 0; type < kTokenTypeCount; ++type) {
            for (int kind = 0; kind < kDBObjTypeCount; ++kind) {
                for (const TDbVendor vendor : {DbVOracle, DbVMssql}) {
                    TSourceToken t(nullptr);
                    t.TokenType = static_cast<TTokenType>(type);
                    t.DBObjType = static_cast<TDBObjType>(kind);
                    t.DbVendor = vendor;
                    t.SourceCode = u"aBc";
                    std::u16string written;
                    AppendTokenInCase(written, &t);
                    // A kind that has a case option need not change every token, so changes are
                    // only counted here; the strict demand is on the other kinds.
                    if (HasCaseOptionKind(t.TokenType, t.DBObjType))
                        recased += written != u"aBc";
                    else
                        EXPECT_EQ(written, u"aBc") << "type " << type << ", kind " << kind << ", option " << o;
                }
            }
        }
        // Without this the test would also pass if no token were ever mapped.
        EXPECT_GT(recased, 0) << "option " << o;
    }
}

// The writer looks a token's case up by its type and object kind once per run. What it writes
// must be what the token's own case gives (a case-protected token as typed) for every type and
// kind, under options that give each case option another value, with and without a prefix list;
// the flags, vendor and text of function names too. Reset must take up changed options.
TEST(OptionCase, CaseTableWritesEveryTokenAsItsOwnCase)
{
    GlobalOptionsGuard guard;
    // The options are picked by the start of their names, so one added to the table later joins
    // the test by itself.
    std::vector<const TLzOptionDescriptor*> caseOptions;
    for (const TLzOptionDescriptor& d : TLzFmtOpt::Descriptors())
        if (std::string_view(d.name).starts_with("case_"))
            caseOptions.push_back(&d);
    const std::vector<std::u16string> texts = {u"aBc", u"getDate", u"\"Qu\"", u"[x]", u":vB", u"\u00c9t\u00e9", u""};
    // One table serves all rounds, so an entry that outlives Reset shows up as a wrong answer in
    // the next round.
    TLzTokenCaseTable table;
    int failures = 0;
    for (int round = 0; round <= coInitCapEachWord; ++round) {
        // The values shift by one each round: in round 3 the first three options get 3, 4 and 0.
        // Options next to each other therefore never share a value, and a mix-up between them is
        // seen.
        for (std::size_t i = 0; i < caseOptions.size(); ++i)
            caseOptions[i]->setInt(*GlobalFmtOpt, static_cast<int>((i + static_cast<std::size_t>(round)) % 5));
        // The second list covers "aBc" and "getDate" among the texts and leaves the others outside
        // it.
        for (const char16_t* prefixes : {u"", u"a,g"}) {
            GlobalFmtOpt->Setidentifier_prefix_list(prefixes);
            // Reset must follow both the option changes and the new prefix list, as the table
            // keeps what it has looked up.
            table.Reset();
            for (int type = 0; type < kTokenTypeCount; ++type) {
                for (int kind = 0; kind < kDBObjTypeCount; ++kind) {
                    const bool function = kind == ttObjFunction;
                    for (const TDbVendor vendor : {DbVOracle, DbVMssql}) {
                        for (const uint8_t tag : {0, 1, 4}) {
                            // Vendor and tag are varied for functions alone; every other kind runs
                            // once, with Oracle and tag 0, which keeps the number of combinations
                            // down.
                            if (!function && (vendor != DbVOracle || tag != 0))
                                continue;
                            for (const std::u16string& text : texts) {
                                TSourceToken t(nullptr);
                                t.TokenType = static_cast<TTokenType>(type);
                                t.DBObjType = static_cast<TDBObjType>(kind);
                                t.DbVendor = vendor;
                                t.MyTag = tag;
                                t.SourceCode = text;
                                std::u16string expected = u"(", written = u"(";
                                // AppendTokenInCase is not asked about protected tokens, so their
                                // expected text is put in as typed, and the table has to honour
                                // the protection itself.
                                if (IsCaseProtectedToken(&t))
                                    expected += text;
                                else
                                    AppendTokenInCase(expected, &t);
                                // Empty text is not handed to the table; for it the check below
                                // only shows that the token's own case adds nothing.
                                if (!text.empty())
                                    table.Append(written, &t, text);
                                // The counter moves only on a mismatch. The first five are
                                // described, the rest just counted, so a broad failure does not
                                // flood the log.
                                if (written != expected && ++failures <= 5)
                                    ADD_FAILURE() << "type " << type << ", kind " << kind << ", round " << round
                                                  << ", tag " << int(tag) << ", text "
                                                  << std::string(text.begin(), text.end());
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(TokenEmitter, TokensRunTogether)
{
    struct Case {
        char16_t before;
        char16_t next;
        bool together;
    };
    const std::vector<Case> cases = {
        {u'a', u'b', true},   {u'1', u'_', true},   {u'$', u'x', true},  {u'é', u'a', true},
        {u'N', u'\'', true},  {u'q', u'\'', true},  {u'x', u'\'', false}, {u'-', u'-', true},
        {u'/', u'*', true},   {u'<', u'=', true},   {u'|', u'|', true},  {u'=', u'-', false},
        {u'*', u'.', false},  {u'<', u':', false},  {u'.', u'*', false}, {u'@', u'@', false},
        {u'!', u'-', true},   {u'a', u'(', false},  {u')', u'a', false}, {u',', u',', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LzTokensRunTogether(c.before, c.next), c.together)
            << static_cast<int>(c.before) << " " << static_cast<int>(c.next);
    // The writer sets nothing apart after a blank or a control character without asking.
    for (char16_t before = 0; before <= u' '; ++before)
        for (char16_t next = 0; next < 0x100; ++next)
            ASSERT_FALSE(LzTokensRunTogether(before, next)) << static_cast<int>(before) << " " << static_cast<int>(next);
}

// Load writes a dictionary file and reads it into the word builder. It keeps the words in the
// order given, and the tests pass them in alphabetical order.
class WordBuilderTest : public ::testing::Test {
protected:
    void Load(const std::vector<std::string>& words)
    {
        // The fixture's own address is part of the name, so two fixtures alive at once in one
        // process do not write the same file.
        path_ = std::filesystem::temp_directory_path() /
                ("tidewell_dict_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dic");
        std::ofstream out(path_);
        // The comment and the blank line must not become entries: the indexes expected in
        // RangesAndPrefixes count from the first real word.
        out << "-- a comment line\n\n";
        for (const auto& w : words)
            out << w << "\r\n";
        // The file has to be closed before LoadDictionary opens it, or buffered words might not be
        // on disk yet.
        out.close();
        wb_.dictionaryfile = Utf8ToU16(path_.string());
        wb_.LoadDictionary();
    }
    ~WordBuilderTest() override
    {
        // A test that never called Load has no file to remove.
        if (!path_.empty())
            std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
    TLzWordBuilder wb_{nullptr};
};

TEST_F(WordBuilderTest, SplitsIntoDictionaryWords)
{
    Load({"customer", "id", "order"});
    struct Case {
        std::u16string text;
        int found;
        std::vector<std::u16string> pieces;
    };
    // The return value counts dictionary words only, while the pieces also hold each unmatched
    // letter by itself: "xorder" gives one word but two pieces. Matching is case-sensitive, so
    // "Order" finds nothing and falls into five letters.
    const std::vector<Case> cases = {
        {u"customerorderid", 3, {u"customer", u"order", u"id"}},
        {u"xorder", 1, {u"x", u"order"}},
        {u"Order", 0, {u"O", u"r", u"d", u"e", u"r"}},
        {u"", 0, {}},
    };
    for (const auto& c : cases) {
        wb_.splitWords.clear();
        EXPECT_EQ(wb_.DoSplitWords(c.text), c.found);
        EXPECT_EQ(wb_.splitWords, c.pieces);
    }
}

TEST_F(WordBuilderTest, RangesAndPrefixes)
{
    Load({"a", "ab", "abc", "b", "ba", "zz", "zzz"});
    int s = 0, e = 0;
    // Both bounds are inclusive indexes into the loaded words: a=0, ab=1, abc=2, b=3, ba=4, zz=5,
    // zzz=6. The range for 'a','b' is 1 to 3 and so takes in the one-letter word "b", which does
    // not start with the pair.
    ASSERT_TRUE(wb_.GetRange(u'a', u'b', s, e));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);  // ends before "ba"
    ASSERT_TRUE(wb_.GetRange(u'z', u'z', s, e));
    EXPECT_EQ(s, 5);
    EXPECT_EQ(e, 6);  // the last word of the dictionary
    // A capital does not find the small-letter words, and a pair that no word starts with gives
    // false as well.
    EXPECT_FALSE(wb_.GetRange(u'A', u'b', s, e));
    EXPECT_FALSE(wb_.GetRange(u'q', u'q', s, e));
    // The longest prefix wins: "abc" over "ab".
    wb_.splitWords.clear();
    // Taking "ab" first would leave "cba" and a stray "c"; with "abc" the rest is exactly "ba".
    EXPECT_EQ(wb_.DoSplitWords(u"abcba"), 2);
    EXPECT_EQ(wb_.splitWords, (std::vector<std::u16string>{u"abc", u"ba"}));
}

TEST(OptionCase, InitCapEachWordUsesDictionary)
{
    GlobalOptionsGuard guard;
    const auto path = std::filesystem::temp_directory_path() / "tidewell_initcap.dic";
    {
        // The inner block ends the stream's life, so the file is complete before RefreshDict reads
        // it.
        std::ofstream out(path);
        out << "customer\nid\norder\n";
    }
    GlobalFmtOpt->SetDictionaryFile(Utf8ToU16(path.string()));
    GlobalFmtOpt->RefreshDict();
    EXPECT_EQ(ConvertCase(u"CUSTOMERORDERID", coInitCapEachWord, ttIdentifier), u"CustomerOrderId");
    // A letter that belongs to no dictionary word is left small; only the word found after it gets
    // its capital.
    EXPECT_EQ(ConvertCase(u"xorder", coInitCapEachWord, ttIdentifier), u"xOrder");
    // The options' word builder is shared by every formatting call, on whatever thread: the
    // case mapping splits into a list of its own and leaves the builder's list alone.
    GlobalFmtOpt->wb->splitWords = {u"kept"};
    EXPECT_EQ(ConvertCase(u"orderid", coInitCapEachWord, ttIdentifier), u"OrderId");
    EXPECT_EQ(GlobalFmtOpt->wb->splitWords, std::vector<std::u16string>{u"kept"});
    GlobalFmtOpt->wb->splitWords.clear();
    // The word builder outlives this test, so its words are dropped by hand; otherwise
    // ConvertCase, run later, would split "CustomerOrderId" instead of giving it in small letters.
    GlobalFmtOpt->wb->Dictionary.clear();
    GlobalFmtOpt->SetDictionaryFile(u"");
    std::filesystem::remove(path);
}

TEST(BuiltinNames, Tests)
{
    EXPECT_TRUE(IsBuiltinFunction(u"getdate"));
    EXPECT_TRUE(IsBuiltinFunction(u"COL_LENGTH"));
    EXPECT_TRUE(IsBuiltinFunction(u"@@rowcount"));
    EXPECT_TRUE(IsBuiltinFunction(u"FN_HELPCOLLATIONS"));
    // "nvl" is an Oracle function and is not in this list, whereas the SQL Server names are found
    // in either case, "@@" variables included.
    EXPECT_FALSE(IsBuiltinFunction(u"nvl"));
    EXPECT_TRUE(IsVendorBuiltinFunction(u"GETDATE", DbVMssql));
    EXPECT_FALSE(IsVendorBuiltinFunction(u"GETDATE", DbVOracle));
    EXPECT_TRUE(IsMssqlSystemProcName(u"SP_HELP"));
    EXPECT_TRUE(IsMssqlSystemProcName(u"spt_values"));
    // The prefix alone is no procedure name, something must follow it, and it has to stand at the
    // very start, which rules out "usp_x".
    EXPECT_FALSE(IsMssqlSystemProcName(u"sp_"));
    EXPECT_FALSE(IsMssqlSystemProcName(u"usp_x"));
    EXPECT_TRUE(IsMssqlGlobalVariable(u"@@ERROR"));
    // Two signs and a name are needed: "@@" lacks the name, and "@x" is a local variable.
    EXPECT_FALSE(IsMssqlGlobalVariable(u"@@"));
    EXPECT_FALSE(IsMssqlGlobalVariable(u"@x"));
}

namespace {
// Records the order in which components are destroyed.
struct Probe : TLzComponent {
    Probe(TLzComponent* owner, std::vector<std::string>& log, std::string name)
        : TLzComponent(owner), log_(log), name_(std::move(name))
    {
    }
    ~Probe() override
    {
        // Left to the base destructor, the children would go only after this body had logged its
        // own name, and the owner would stand before them in the log.
        DestroyComponents();  // children first, while this object is still whole
        log_.push_back(name_);
    }
    // Held by reference, so the test's log must outlive every probe; both are declared in that
    // order there.
    std::vector<std::string>& log_;
    std::string name_;
};
}  // namespace

TEST(LzComponentTest, OwnerDestroysChildrenLastFirst)
{
    std::vector<std::string> log;
    auto* owner = new Probe(nullptr, log, "owner");
    // The pointer is not kept, because the owner deletes the object.
    new Probe(owner, log, "first");
    auto* second = new Probe(owner, log, "second");
    new Probe(second, log, "second.child");
    new Probe(owner, log, "third");
    // Only direct children count; "second.child" belongs to "second".
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner;
    // Deletion runs from the last child back: "third" goes first, then "second", which clears its
    // own child before logging itself, then "first", and the owner last.
    EXPECT_EQ(log, (std::vector<std::string>{"third", "second.child", "second", "first", "owner"}));
}

TEST(LzComponentTest, ChildDestroyedAloneLeavesOwner)
{
    TLzComponent owner(nullptr);
    auto* a = new TLzComponent(&owner);
    auto* b = new TLzComponent(&owner);
    // Deleting a child must also take it off the owner's list, or the owner would delete it a
    // second time at the end of the test. The remaining child moves down to index 0.
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    delete b;
    EXPECT_EQ(owner.ComponentCount(), 0);
}
