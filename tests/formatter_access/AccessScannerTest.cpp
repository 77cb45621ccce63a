// MS Access scanner and keyword table: codes, kinds and texts of the tricky inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/access/AccessKeywords.h"
#include "dialects/access/AccessTokenCodes.h"
#include "dialects/access/LzLexerMsaccess.h"
#include "model/ScannedToken.h"
#include "support/ScannerSequence.h"

using namespace msaccess;

namespace {

using Tok = ScannedTok;

// Puts a text through the Access scanner by way of the template shared by the scanner tests. With
// keepBlanks at its default the blanks and line breaks between tokens are left out, so the
// expected sequences below list none of them.
std::vector<Tok> Scan(const std::u16string& text, bool keepBlanks = false)
{
    return ScanTokens<TLzLexerMsaccess>(text, keepBlanks);
}

// Holds no state of its own. One SequenceCase is a row name, the input, and the expected pairs of
// token code and token text in input order.
class AccessScannerSequence : public ::testing::TestWithParam<SequenceCase> {};

// The whole sequence is compared, so a token too many or too few shows up as well as a wrong code
// or text.
TEST_P(AccessScannerSequence, CodesAndTexts) { ExpectSequence(GetParam(), Scan(GetParam().input)); }

// An operator of one character has that character as its code, while longer ones have named codes.
// What follows a hash decides its reading: "#1/1/2000#" is a constant, "#xyz" a name and "##" an
// operator. Operator characters join into runs such as "==" and "=*", but in "d=#1/1/2000#" the
// run must stop before the hash or the date would be lost. A backslash keeps a following quote
// inside the string in 'a\'b', yet '\' alone is complete. "@p1" breaks at the digit into "@p" and
// 1. A literal left open keeps its text up to the end of the input.
INSTANTIATE_TEST_SUITE_P(
    Rules, AccessScannerSequence,
    ::testing::Values(
        SequenceCase{"nested comments", u"/* a /* b */ c */ d", {{TC_CMT_SLASHSTAR, u"/* a /* b */ c */"}, {TC_IDENT, u"d"}}},
        SequenceCase{"hyphen comment", u"-- x */\ny", {{TC_CMT_DOUBLEHYPHEN, u"-- x */"}, {TC_IDENT, u"y"}}},
        SequenceCase{"doubled quote", u"'it''s'", {{TC_SCONST, u"'it''s'"}}},
        SequenceCase{"string of one backslash", u"'\\' x", {{TC_SCONST, u"'\\'"}, {TC_IDENT, u"x"}}},
        SequenceCase{"escaped quote", u"'a\\'b'", {{TC_SCONST, u"'a\\'b'"}}},
        SequenceCase{"national prefix", u"N'xyz' n'x'", {{TC_SCONST, u"N'xyz'"}, {TC_IDENT, u"n"}, {TC_SCONST, u"'x'"}}},
        SequenceCase{"single quote in a quoted name", u"\"a'b\"", {{TC_IDENT, u"\"a'b\""}}},
        SequenceCase{"line break in a quoted name", u"\"a\nb\" c", {{TC_IDENT, u"\"a\nb\""}, {TC_IDENT, u"c"}}},
        SequenceCase{"bracketed name over two lines", u"[Order\nDetails] x", {{TC_IDENT, u"[Order\nDetails]"}, {TC_IDENT, u"x"}}},
        SequenceCase{"bracketed name holds hyphens", u"[--x] y", {{TC_IDENT, u"[--x]"}, {TC_IDENT, u"y"}}},
        SequenceCase{"date after equals", u"d=#1/1/2000#", {{TC_IDENT, u"d"}, {'=', u"="}, {TC_SCONST, u"#1/1/2000#"}}},
        SequenceCase{"date after less than", u"d<#1/1/2000#", {{TC_IDENT, u"d"}, {'<', u"<"}, {TC_SCONST, u"#1/1/2000#"}}},
        SequenceCase{"date after not equal", u"d<>#1/1/2000 10:30:00 AM#",
                     {{TC_IDENT, u"d"}, {TC_CMPOP, u"<>"}, {TC_SCONST, u"#1/1/2000 10:30:00 AM#"}}},
        SequenceCase{"time literal", u"# 12:30#", {{TC_SCONST, u"# 12:30#"}}},
        SequenceCase{"hash word", u"#xyz", {{TC_IDENT, u"#xyz"}}},
        SequenceCase{"two hashes", u"##", {{TC_OP, u"##"}}},
        SequenceCase{"word starting with a digit", u"1xyz 12e 12e5 12",
                     {{TC_IDENT, u"1xyz"}, {TC_IDENT, u"12e"}, {TC_FCONST, u"12e5"}, {TC_ICONST, u"12"}}},
        SequenceCase{"variables", u"@p1 @@x", {{ACC_VARIABLE, u"@p"}, {TC_ICONST, u"1"}, {ACC_VARIABLE, u"@@x"}}},
        SequenceCase{"bind variable", u":x1", {{TC_BINDVAR, u":x1"}}},
        SequenceCase{"shifts", u"a<<b>>c",
                     {{TC_IDENT, u"a"}, {TC_LABEL_BEGIN, u"<<"}, {TC_IDENT, u"b"}, {TC_LABEL_END, u">>"}, {TC_IDENT, u"c"}}},
        SequenceCase{"range", u"1..2", {{TC_ICONST, u"1"}, {TC_DOUBLEDOT, u".."}, {TC_ICONST, u"2"}}},
        SequenceCase{"question mark", u"?", {{TC_IDENT, u"?"}}},
        SequenceCase{"all columns", u"t.*", {{TC_IDENT, u"t"}, {'.', u"."}, {'*', u"*"}}},
        SequenceCase{"sign before a comment", u"a+/* c */b",
                     {{TC_IDENT, u"a"}, {'+', u"+"}, {TC_CMT_SLASHSTAR, u"/* c */"}, {TC_IDENT, u"b"}}},
        SequenceCase{"operator runs", u"a==b a=*b", {{TC_IDENT, u"a"}, {TC_OP, u"=="}, {TC_IDENT, u"b"},
                                                      {TC_IDENT, u"a"}, {TC_OP, u"=*"}, {TC_IDENT, u"b"}}},
        SequenceCase{"back-quote", u"a`b", {{TC_IDENT, u"a"}, {TC_OP, u"`"}, {TC_IDENT, u"b"}}},
        SequenceCase{"assignment", u"x:=1", {{TC_IDENT, u"x"}, {TC_ASSIGN, u":="}, {TC_ICONST, u"1"}}},
        SequenceCase{"literal openers inside literals", u"'a/*b' \"x--y\" [c'd] /* 'e */",
                     {{TC_SCONST, u"'a/*b'"}, {TC_IDENT, u"\"x--y\""}, {TC_IDENT, u"[c'd]"}, {TC_CMT_SLASHSTAR, u"/* 'e */"}}},
        SequenceCase{"numbers", u".5 1.5e-3 1.", {{TC_FCONST, u".5"}, {TC_FCONST, u"1.5e-3"}, {TC_FCONST, u"1."}}},
        SequenceCase{"bang and ampersand", u"Forms!f & 'x'",
                     {{TC_IDENT, u"Forms"}, {TC_OP, u"!"}, {TC_IDENT, u"f"}, {TC_OP, u"&"}, {TC_SCONST, u"'x'"}}},
        SequenceCase{"keywords any case", u"select Count", {{RW_SELECT, u"select"}, {RW_COUNT, u"Count"}}},
        SequenceCase{"letters beyond Latin-1 are name characters", u"Größe Наименование",
                     {{TC_IDENT, u"Größe"}, {TC_IDENT, u"Наименование"}}},
        SequenceCase{"open string keeps its text", u"x 'abc", {{TC_IDENT, u"x"}, {TC_SCONST, u"'abc"}}},
        SequenceCase{"open bracketed name keeps its text", u"x [ab\nc", {{TC_IDENT, u"x"}, {TC_IDENT, u"[ab\nc"}}},
        SequenceCase{"open comment keeps its text", u"x /* a", {{TC_IDENT, u"x"}, {TC_CMT_SLASHSTAR, u"/* a"}}}));

// The kind in the type field is separate from the code the sequences above compare, so tokens that
// share a code can still differ here.
TEST(AccessScanner, TokenKinds)
{
    // Each index below is the position of a word in this text, so a token put in or taken out
    // shifts every check after it.
    const std::vector<Tok> t = Scan(u"select count [a b] \"c\" ? 'd' #1/1/2000# :v @w");
    // Must stop the test on a wrong count, because the checks below index up to 8 without looking
    // at the size.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[0].type, ttKeyWord);
    EXPECT_EQ(t[1].type, ttIdentifier);  // COUNT is a keyword that is not reserved
    // A bracketed and a double-quoted name both have the code TC_IDENT; only the kind tells which
    // quoting was used.
    EXPECT_EQ(t[2].type, ttDBString);
    EXPECT_EQ(t[3].type, ttDQString);
    // The question mark has the code of a name but the kind of an operator.
    EXPECT_EQ(t[4].type, ttMultiCharOperator);
    EXPECT_EQ(t[5].type, ttSQString);
    // A date literal shares the kind of a quoted string, just as it shares the code TC_SCONST.
    EXPECT_EQ(t[6].type, ttSQString);
    EXPECT_EQ(t[7].type, ttBindVar);
    EXPECT_EQ(t[8].type, ttSqlVar);
}

// Guards against a scanner that cuts a long name or splits it in two.
TEST(AccessScanner, LongNamesKeepTheirLength)
{
    // 2000 letters and the two brackets make one name of 2002 characters.
    const std::u16string name = u"[" + std::u16string(2000, u'n') + u"]";
    const std::vector<Tok> t = Scan(name + u" x");
    // The trailing x shows that scanning goes on correctly after the long name.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, name);
}

// Pins the size of the table and a few codes, so adding a row or renumbering one has to be matched
// here.
TEST(AccessScanner, KeywordTable)
{
    EXPECT_EQ(AccessKeywords::RowCount(), 124);
    // IsKeyword answers through its return value and writes the code into this variable on a hit.
    int code = 0;
    ASSERT_TRUE(AccessKeywords::IsKeyword(u"select", code));
    EXPECT_EQ(code, 301013);
    ASSERT_TRUE(AccessKeywords::IsKeyword(u"COUNT", code));
    EXPECT_EQ(code, 538012);
    // Mixed case and a trailing digit are both found, so the lookup ignores case and takes the
    // word whole.
    ASSERT_TRUE(AccessKeywords::IsKeyword(u"Integer4", code));
    EXPECT_EQ(code, 556013);
    // Set to a value no lookup above gave, to show that a miss leaves the caller's variable alone.
    code = 7;
    EXPECT_FALSE(AccessKeywords::IsKeyword(u"DateTime", code));
    EXPECT_EQ(code, 7);
}

// The answer is 1 when the text stops inside a literal or a quoted name and 0 when all of them are
// closed.
TEST(AccessScanner, TextEndsOpen)
{
    TLzLexerMsaccess lx;
    // The backslash keeps the second quote inside the string, so the string runs on over " b" and
    // is still open at the end.
    EXPECT_EQ(lx.TextEndsOpen(u"select 'a\\' b"), 1);
    EXPECT_EQ(lx.TextEndsOpen(u"select [a"), 1);
    // Both the string and the comment are closed here, so neither leaves the text open.
    EXPECT_EQ(lx.TextEndsOpen(u"select 'a' /* b */"), 0);
}

}  // namespace
