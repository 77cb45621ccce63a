// DB2 scanner and keyword table: codes, kinds and texts of the tricky inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/db2/Db2Keywords.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/db2/LzLexerDb2.h"
#include "model/ScannedToken.h"
#include "support/ScannerSequence.h"
#include "support/Utf8Decode.h"

using namespace db2;

namespace {

// Runs the DB2 lexer over short texts and compares the code, the kind and the exact text of each
// token with what is expected. A helper collects the tokens into a plain list, which the
// parameterised sequences and the single tests share. Two tests go further: one joins the tokens
// back into the source, and one runs the lexer's second entry point beside the first. The last
// test asks the keyword table directly, without scanning.
struct Tok {
    int code;
    TTokenType type;
    std::u16string text;
};

// The statement delimiter is @ unless a caller passes another, so a semicolon is not the delimiter
// in most of these texts. Comments stay in the list even when blanks are dropped.
std::vector<Tok> Scan(const std::u16string& text, bool keepBlanks = false, char16_t delimiter = u'@')
{
    TLzLexerDb2 lx;
    lx.DelimiterChar = delimiter;
    lx.SetInput(text);
    std::vector<Tok> out;
    for (;;) {
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        // Code 0 marks the end of the input and is not stored as a token.
        if (code == 0) break;
        // Blanks and line breaks are dropped by code, so the sequences below need not list them;
        // the joining tests ask to keep them.
        if (!keepBlanks && (code == TC_WHITESPACE || code == TC_LINEBREAK)) continue;
        out.push_back({code, t.TokenType, t.SourceCode});
    }
    return out;
}

class Db2ScannerSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Db2ScannerSequence, CodesAndTexts) { ExpectSequence(GetParam(), Scan(GetParam().input)); }

INSTANTIATE_TEST_SUITE_P(
    Rules, Db2ScannerSequence,
    ::testing::Values(
        SequenceCase{"nested comments", u"/* a /* b */ c */ x", {{TC_CMT_SLASHSTAR, u"/* a /* b */ c */"}, {TC_IDENT, u"x"}}},
        SequenceCase{"nested comment closed after a sign", u"/* a /* b -*/ c */ x",
                     {{TC_CMT_SLASHSTAR, u"/* a /* b -*/ c */"}, {TC_IDENT, u"x"}}},
        SequenceCase{"comment after equals", u"x=/*c*/1",
                     {{TC_IDENT, u"x"}, {'=', u"="}, {TC_CMT_SLASHSTAR, u"/*c*/"}, {TC_ICONST, u"1"}}},
        SequenceCase{"line comment after an operator", u"a!=--c", {{TC_IDENT, u"a"}, {TC_OP, u"!="}, {TC_CMT_DOUBLEHYPHEN, u"--c"}}},
        SequenceCase{"doubled quote", u"'it''s'", {{TC_SCONST, u"'it''s'"}}},
        SequenceCase{"escaped quote", u"'a\\'b'", {{TC_SCONST, u"'a\\'b'"}}},
        SequenceCase{"backslash string", u"'\\' x", {{TC_SCONST, u"'\\'"}, {TC_IDENT, u"x"}}},
        SequenceCase{"prefix with blanks", u"x  'ab'", {{TC_SCONST, u"x  'ab'"}}},
        SequenceCase{"prefixed strings", u"G'ab' n'cd' X'0F'", {{TC_SCONST, u"G'ab'"}, {TC_SCONST, u"n'cd'"}, {TC_SCONST, u"X'0F'"}}},
        SequenceCase{"string over two lines", u"'a\nb'", {{TC_SCONST, u"'a\nb'"}}},
        SequenceCase{"quoted name with doubled quote", u"\"a\"\"b\"", {{TC_IDENT, u"\"a\"\"b\""}}},
        SequenceCase{"hyphen inside names", u"a-b a--b x-1y", {{TC_IDENT, u"a-b"}, {TC_IDENT, u"a--b"}, {TC_IDENT, u"x-1y"}}},
        SequenceCase{"hyphen before a number", u"a-1", {{TC_IDENT, u"a"}, {'-', u"-"}, {TC_ICONST, u"1"}}},
        SequenceCase{"comment after a name", u"a -- b", {{TC_IDENT, u"a"}, {TC_CMT_DOUBLEHYPHEN, u"-- b"}}},
        SequenceCase{"hexadecimal is lower case", u"0x1F", {{TC_FCONST, u"0x1"}, {TC_IDENT, u"F"}}},
        SequenceCase{"range", u"1..5", {{TC_ICONST, u"1"}, {TC_DOUBLEDOT, u".."}, {TC_ICONST, u"5"}}},
        SequenceCase{"reals", u"12. .5 1.5e3 2E-4",
                     {{TC_FCONST, u"12."}, {TC_FCONST, u".5"}, {TC_FCONST, u"1.5e3"}, {TC_FCONST, u"2E-4"}}},
        SequenceCase{"outer join mark", u"a( + )", {{TC_IDENT, u"a"}, {TC_OUTERJOIN, u"( + )"}}},
        SequenceCase{"comparison with a blank", u"a< =b", {{TC_IDENT, u"a"}, {TC_CMPOP, u"< ="}, {TC_IDENT, u"b"}}},
        SequenceCase{"host variable after equals", u"=:x", {{'=', u"="}, {TC_BINDVAR, u":x"}}},
        SequenceCase{"concatenation before a sign", u"||-", {{TC_OP, u"||"}, {'-', u"-"}}},
        SequenceCase{"label", u"lbl: BEGIN", {{DB2_LABEL, u"lbl:"}, {RW_BEGIN, u"BEGIN"}}},
        SequenceCase{"question mark", u"?", {{TC_IDENT, u"?"}}},
        SequenceCase{"substitution names", u"&x &&y", {{TC_IDENT, u"&x"}, {TC_IDENT, u"&&y"}}},
        SequenceCase{"K and M are names", u"K M", {{TC_IDENT, u"K"}, {TC_IDENT, u"M"}}},
        SequenceCase{"hash and dollar", u"# $ #a $a", {{TC_OP, u"#"}, {'$', u"$"}, {TC_IDENT, u"#a"}, {TC_IDENT, u"$a"}}},
        SequenceCase{"delimiter", u"END@", {{RW_END, u"END"}, {';', u"@"}}},
        SequenceCase{"arrow and assignment", u"a->b :=", {{TC_IDENT, u"a"}, {DB2_ARROW, u"->"}, {TC_IDENT, u"b"}, {TC_ASSIGN, u":="}}},
        SequenceCase{"all columns", u"t.*", {{TC_IDENT, u"t"}, {'.', u"."}, {'*', u"*"}}},
        SequenceCase{"layout-only keyword", u"database", {{TC_IDENT, u"database"}}},
        SequenceCase{"letters beyond Latin-1", u"x\u0436y", {{TC_IDENT, u"x\u0436y"}}},
        SequenceCase{"open string at the end", u"y 'abc\ndef", {{TC_IDENT, u"y"}, {TC_SCONST, u"'abc\ndef"}}},
        SequenceCase{"open comment at the end", u"x /* a /* b */", {{TC_IDENT, u"x"}, {TC_CMT_SLASHSTAR, u"/* a /* b */"}}},
        SequenceCase{"open quoted name at the end", u"\"a b", {{TC_IDENT, u"\"a b"}}},
        SequenceCase{"backslash kept", u"a \\", {{TC_IDENT, u"a"}, {'\\', u"\\"}}}));

TEST(Db2Scanner, KindsOfWords)
{
    // The kind is separate from the code. The sequences above give database and ? the same
    // identifier code, while here their kinds are keyword and question sign.
    struct Row {
        const char16_t* text;
        TTokenType type;
    } rows[] = {{u"select", ttKeyWord},      {u"asc", ttIdentifier}, {u"database", ttKeyWord},
                {u"lbl:", ttKeyWord},        {u"(+)", ttKeyWord},    {u"?", ttQuestionSign},
                {u"\"a\"", ttDQString},      {u":x", ttBindVar},     {u"@", ttSemicolon},
                {u"->", ttRefArrow},         {u"'a'", ttSQString},   {u"\\", ttBackSlash}};
    for (const Row& r : rows) {
        const std::vector<Tok> got = Scan(r.text);
        // The size has to be asserted before the first element is read, and it also shows that
        // "lbl:" and "(+)" are one token each.
        ASSERT_EQ(got.size(), 1u) << Utf8(r.text);
        EXPECT_EQ(got[0].type, r.type) << Utf8(r.text);
    }
}

// The same character has the code of a semicolon when it is the delimiter, so the delimiter
// setting alone decides between the two readings.
TEST(Db2Scanner, AtSignIsACharacterWhileAnotherDelimiterHolds)
{
    const std::vector<Tok> got = Scan(u"@", false, u';');
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, '@');
    EXPECT_EQ(got[0].type, ttAtSign);
}

// Every token the scanner gives, blanks and breaks included, joins back into the text; a quoted
// name keeps its whole length.
TEST(Db2Scanner, TokensJoinIntoTheText)
{
    // The quoted name is 2002 characters long, quotes included, to show that no shorter limit cuts
    // it.
    const std::u16string longName = u"\"" + std::u16string(2000, u'n') + u"\"";
    // The text mixes inputs that are easy to lose characters in: a hyphenated name before an
    // operator, a nested comment, a doubled quote, and 0x1F, which splits into 0x1 and F.
    const std::u16string text = u"CREATE PROCEDURE p()\nBEGIN\n  lbl: LOOP SET x = a-b*-1; /* n /* m */ */ -- c\n"
                                u"  END LOOP lbl;\nEND@\nSELECT " +
                                longName + u", 'it''s', x'0F', 0x1F, 1.5e3 FROM t WITH UR -- end";
    std::u16string joined;
    for (const Tok& t : Scan(text, true)) joined += t.text;
    EXPECT_EQ(joined, text);
    // Joining alone would also succeed if the long name were cut into several tokens, so a single
    // token must equal all of it.
    bool found = false;
    for (const Tok& t : Scan(text)) found = found || t.text == longName;
    EXPECT_TRUE(found);
}

// The record scan of the output check answers what the token scan answers.
TEST(Db2Scanner, RecordScanAgreesWithTokenScan)
{
    const std::u16string text = u"SELECT a, b FROM t WHERE c < = 'x\\'y' AND d = :hv FETCH FIRST 5 ROWS ONLY@ -- done";
    TLzLexerDb2 lx;
    lx.DelimiterChar = u'@';
    lx.SetInput(text);
    // The token scan uses a lexer of its own, so the two scans share no position or state. Blanks
    // are kept because the record scan returns them as well.
    const std::vector<Tok> tokens = Scan(text, true);
    std::size_t i = 0;
    for (;; ++i) {
        TLzScannedToken r;
        const int code = lx.yylexscan(r);
        if (code == 0) break;
        // Stops before reading past the list if the record scan gives more tokens; the check after
        // the loop catches it giving fewer.
        ASSERT_LT(i, tokens.size());
        EXPECT_EQ(code, tokens[i].code);
        EXPECT_EQ(r.TokenType, tokens[i].type);
        EXPECT_EQ(std::u16string(r.SourceCode), tokens[i].text);
    }
    EXPECT_EQ(i, tokens.size());
}

// Letter case does not matter to the lookup: select, Select and SELECT give the same value.
// Spellings with and without an underscore are rows of their own, as DENSE_RANK and DENSERANK have
// different values.
TEST(Db2KeywordTable, LookupAnswersCodeAndKind)
{
    struct Row {
        const char16_t* word;
        int value;
    } rows[] = {{u"select", 301013},    {u"Select", 301013},    {u"SELECT", 301013},   {u"ACCTNG", 909012},
                {u"ZONE", 398012},      {u"DENSE_RANK", 1046014}, {u"DENSERANK", 1047014}, {u"ROW_NUMBER", 1116014},
                {u"ROWNUMBER", 1117014}, {u"asc", 584012},     {u"STATMENT", 1131014}, {u"STATEMENT", 1130013},
                {u"within", 353012},     {u"Temporary", 356014}};
    for (const Row& r : rows) {
        int got = -1;
        EXPECT_TRUE(TLzLexerDb2::IsKeyword(r.word, got)) << Utf8(r.word);
        EXPECT_EQ(got, r.value) << Utf8(r.word);
    }
    for (const char16_t* word : {u"USERID", u"K", u"M", u"a-b", u"#SELECT"}) {
        // The starting 7 shows whether a failed lookup writes to its output argument; it must
        // leave it alone.
        int untouched = 7;
        EXPECT_FALSE(TLzLexerDb2::IsKeyword(word, untouched)) << Utf8(word);
        EXPECT_EQ(untouched, 7);
    }
    // Adding or removing a keyword row changes this count, so the number has to be updated with
    // the table.
    EXPECT_EQ(Db2Keywords::RowCount(), 556);
}

}  // namespace
