// MySQL scanner and keyword table: codes, kinds and texts of the tricky inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/mysql/LzLexerMySQL.h"
#include "dialects/mysql/MySQLKeywords.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "model/ScannedToken.h"
#include "support/ScannerSequence.h"

using namespace mysql;

namespace {

using Tok = ScannedTok;

// Checks how TLzLexerMySQL cuts text into tokens and what code, kind and text each token gets.
// Scan runs the lexer over a whole text and returns the tokens in order, dropping blanks unless
// keepBlanks is set. The sequence rows and the table of kinds use it without blanks; the two tests
// over a longer text keep them, because there every character has to be accounted for. One of
// those also drives a lexer directly through yylexscan and requires the same answers. The keyword
// lookup is tested by itself, with no text scanned.
std::vector<Tok> Scan(const std::u16string& text, bool keepBlanks = false)
{
    return ScanTokens<TLzLexerMySQL>(text, keepBlanks);
}

// Empty fixture that gives the suite its parameter type; the scanning is done in the test body.
class MySQLScannerSequence : public ::testing::TestWithParam<SequenceCase> {};

// Passes the whole row along with the scanned tokens. Kinds are left to KindsOfWordsAndOperators
// below.
TEST_P(MySQLScannerSequence, CodesAndTexts) { ExpectSequence(GetParam(), Scan(GetParam().input)); }

INSTANTIATE_TEST_SUITE_P(
    Rules, MySQLScannerSequence,
    ::testing::Values(
        SequenceCase{"nested comments", u"SELECT /* a /* b */ c */ x",
                     {{RW_SELECT, u"SELECT"}, {TC_CMT_SLASHSTAR, u"/* a /* b */ c */"}, {TC_IDENT, u"x"}}},
        SequenceCase{"comment closed after sign", u"/* a +*/ b", {{TC_CMT_SLASHSTAR, u"/* a +*/"}, {TC_IDENT, u"b"}}},
        SequenceCase{"hyphen comment", u"-- x */", {{TC_CMT_DOUBLEHYPHEN, u"-- x */"}}},
        SequenceCase{"hash comment", u"# x", {{TC_CMT_DOUBLEHYPHEN, u"# x"}}},
        SequenceCase{"hash name", u"#tmp", {{TC_IDENT, u"#tmp"}}},
        SequenceCase{"hash alone", u"#\n", {{TC_OP, u"#"}}},
        SequenceCase{"doubled quote", u"'it''s'", {{TC_SCONST, u"'it''s'"}}},
        SequenceCase{"escaped quote", u"'a\\'b'", {{TC_SCONST, u"'a\\'b'"}}},
        SequenceCase{"escaped backslash before quote", u"'ab\\\\' x", {{TC_SCONST, u"'ab\\\\'"}, {TC_IDENT, u"x"}}},
        SequenceCase{"only an escaped backslash", u"'\\\\' x 'y'",
                     {{TC_SCONST, u"'\\\\'"}, {TC_IDENT, u"x"}, {TC_SCONST, u"'y'"}}},
        SequenceCase{"string over two lines", u"'a\nb'", {{TC_SCONST, u"'a\nb'"}}},
        SequenceCase{"prefixed strings", u"b'01' x'0F' n'ab'",
                     {{TC_SCONST, u"b'01'"}, {TC_SCONST, u"x'0F'"}, {TC_SCONST, u"n'ab'"}}},
        SequenceCase{"comparison with blanks", u"x>  =y", {{TC_IDENT, u"x"}, {TC_CMPOP, u">  ="}, {TC_IDENT, u"y"}}},
        SequenceCase{"not equal", u"a!=b", {{TC_IDENT, u"a"}, {TC_CMPOP, u"!="}, {TC_IDENT, u"b"}}},
        SequenceCase{"range", u"1..5", {{TC_ICONST, u"1"}, {TC_DOUBLEDOT, u".."}, {TC_ICONST, u"5"}}},
        SequenceCase{"reals", u"1. and .5 and 12e5",
                     {{TC_FCONST, u"1."}, {RW_AND, u"and"}, {TC_FCONST, u".5"}, {RW_AND, u"and"}, {TC_FCONST, u"12e5"}}},
        SequenceCase{"label", u"lbl: BEGIN", {{MY_LABEL, u"lbl:"}, {RW_BEGIN, u"BEGIN"}}},
        SequenceCase{"assignment", u":=", {{TC_ASSIGN, u":="}}},
        SequenceCase{"word before colon is a label", u"x:=1", {{MY_LABEL, u"x:"}, {'=', u"="}, {TC_ICONST, u"1"}}},
        SequenceCase{"variable assignment", u"@x:=1", {{MY_VARIABLE, u"@x"}, {TC_ASSIGN, u":="}, {TC_ICONST, u"1"}}},
        SequenceCase{"question mark", u"?", {{TC_IDENT, u"?"}}},
        SequenceCase{"variables", u"@x @@x ?x", {{MY_VARIABLE, u"@x"}, {MY_VARIABLE, u"@@x"}, {MY_VARIABLE, u"?x"}}},
        SequenceCase{"bind variable", u":x", {{TC_BINDVAR, u":x"}}},
        SequenceCase{"layout-only keyword", u"DELAYED", {{TC_IDENT, u"DELAYED"}}},
        SequenceCase{"keyword any case", u"select", {{RW_SELECT, u"select"}}},
        SequenceCase{"back-quoted name", u"`a``b`", {{TC_IDENT, u"`a``b`"}}},
        SequenceCase{"bracket name ends at the first bracket", u"[a]]", {{TC_IDENT, u"[a]"}, {']', u"]"}}},
        SequenceCase{"bracket name holds hyphens", u"[--x] y", {{TC_IDENT, u"[--x]"}, {TC_IDENT, u"y"}}},
        SequenceCase{"bind after equals", u"a=:b", {{TC_IDENT, u"a"}, {'=', u"="}, {TC_BINDVAR, u":b"}}},
        SequenceCase{"variable after equals", u"a=@b", {{TC_IDENT, u"a"}, {'=', u"="}, {MY_VARIABLE, u"@b"}}},
        SequenceCase{"all columns", u"t.*", {{TC_IDENT, u"t"}, {'.', u"."}, {'*', u"*"}}},
        SequenceCase{"signs split", u"x*-1", {{TC_IDENT, u"x"}, {'*', u"*"}, {'-', u"-"}, {TC_ICONST, u"1"}}},
        SequenceCase{"comment after operator", u"a+/* c */b",
                     {{TC_IDENT, u"a"}, {'+', u"+"}, {TC_CMT_SLASHSTAR, u"/* c */"}, {TC_IDENT, u"b"}}},
        SequenceCase{"comment after bang", u"a!--c", {{TC_IDENT, u"a"}, {TC_OP, u"!"}, {TC_CMT_DOUBLEHYPHEN, u"--c"}}},
        SequenceCase{"spaceship", u"a<=>b", {{TC_IDENT, u"a"}, {TC_OP, u"<=>"}, {TC_IDENT, u"b"}}},
        SequenceCase{"and operator", u"a&&b", {{TC_IDENT, u"a"}, {TC_OP, u"&&"}, {TC_IDENT, u"b"}}},
        SequenceCase{"bars", u"a||b", {{TC_IDENT, u"a"}, {TC_OP, u"||"}, {TC_IDENT, u"b"}}},
        SequenceCase{"arrow", u"a->b", {{TC_IDENT, u"a"}, {TC_OP, u"->"}, {TC_IDENT, u"b"}}},
        SequenceCase{"three bars", u"a|||b", {{TC_IDENT, u"a"}, {TC_OP, u"||"}, {TC_OP, u"|"}, {TC_IDENT, u"b"}}},
        SequenceCase{"dollar alone", u"$ a", {{'$', u"$"}, {TC_IDENT, u"a"}}},
        SequenceCase{"dollar name", u"$a END$$", {{TC_IDENT, u"$a"}, {TC_IDENT, u"END$$"}}},
        SequenceCase{"two dollars", u"$$", {{TC_OP, u"$$"}}},
        SequenceCase{"two at signs", u"@@", {{'@', u"@"}, {'@', u"@"}}},
        SequenceCase{"name then colon", u"a :", {{TC_IDENT, u"a"}, {':', u":"}}},
        SequenceCase{"hexadecimal number", u"0x1F 0xff", {{TC_ICONST, u"0x1F"}, {TC_ICONST, u"0xff"}}},
        SequenceCase{"letters beyond Latin-1", u"x\u0436y \u0444\u0430", {{TC_IDENT, u"x\u0436y"}, {TC_IDENT, u"\u0444\u0430"}}},
        SequenceCase{"openers inside literals", u"'`' \"'\" \"/*\" `[`",
                     {{TC_SCONST, u"'`'"}, {TC_IDENT, u"\"'\""}, {TC_IDENT, u"\"/*\""}, {TC_IDENT, u"`[`"}}},
        SequenceCase{"line break inside quoted names", u"\"\na\" `\nb\n`", {{TC_IDENT, u"\"\na\""}, {TC_IDENT, u"`\nb\n`"}}},
        SequenceCase{"open string at the end", u"x 'abc\ndef", {{TC_IDENT, u"x"}, {TC_SCONST, u"'abc\ndef"}}},
        SequenceCase{"open comment at the end", u"x /* a /* b */", {{TC_IDENT, u"x"}, {TC_CMT_SLASHSTAR, u"/* a /* b */"}}},
        SequenceCase{"open back-quoted name at the end", u"`a b", {{TC_IDENT, u"`a b"}}},
        SequenceCase{"other character", u"\\{", {{TC_SINGLECHAR, u"\\"}, {TC_SINGLECHAR, u"{"}}}));

// Kind and code are separate answers and need not agree. DELAYED has the code TC_IDENT in the rows
// above but the kind ttKeyWord here; BEGIN has the code RW_BEGIN but the kind ttIdentifier; "?" is
// TC_IDENT by code and an operator by kind.
TEST(MySQLScanner, KindsOfWordsAndOperators)
{
    // Each text must scan to exactly one token, because the loop below looks at the first token
    // only.
    struct Row {
        const char16_t* text;
        TTokenType type;
    } rows[] = {{u"select", ttKeyWord}, {u"BEGIN", ttIdentifier}, {u"DELAYED", ttKeyWord}, {u"?", ttMultiCharOperator},
                {u"@x", ttSqlVar},      {u":x", ttBindVar},       {u"\"a\"", ttDQString}, {u"[a]", ttDBString},
                {u"`a`", ttIdentifier}, {u"'a'", ttSQString},     {u"<=>", ttMultiCharOperator},
                // A label is a name, cased as the name after END that closes its block.
                {u"outer_loop:", ttIdentifier},
                // Comments, numbers and the characters that are tokens of their own.
                {u"/* c */", ttSlashStarComment}, {u"-- c", ttDoublehyphenComment}, {u"# c", ttDoublehyphenComment},
                {u"12", ttNumber}, {u"1.5e3", ttNumber}, {u"0x1F", ttNumber}, {u"$", ttDolorSign},
                {u"(", ttOpenBracket}, {u")", ttCloseBracket}, {u",", ttComma}, {u";", ttSemicolon}, {u":", ttColon},
                {u"]", ttCloseSquareBracket}, {u"^", ttHat}, {u"*", ttMulti}, {u"=", ttEquals}, {u"!=", ttMultiCharOperator},
                {u"a", ttIdentifier}, {u"x'0F'", ttSQString}};
    for (const Row& r : rows) {
        const std::vector<Tok> got = Scan(r.text);
        // ASSERT, since got[0] on an empty result would be undefined behaviour; it ends the test
        // at the first bad row. The message narrows char16_t to char one unit at a time, which is
        // readable because the row texts are plain ASCII.
        ASSERT_EQ(got.size(), 1u) << std::string(r.text, r.text + std::char_traits<char16_t>::length(r.text));
        // EXPECT here, so one wrong kind does not hide the rows after it.
        EXPECT_EQ(got[0].type, r.type) << std::string(r.text, r.text + std::char_traits<char16_t>::length(r.text));
    }
}

// Every token the scanner gives, blanks and breaks included, joins back into the text.
TEST(MySQLScanner, TokensJoinIntoTheText)
{
    // Puts cases where characters could get lost next to each other: a nested comment, a hash
    // comment ended by a line break, doubled quotes in three quoting styles, "*-" that must split,
    // and a last comment that ends with the text instead of a break.
    const std::u16string text =
        u"DELIMITER $\nCREATE PROCEDURE p(IN a INT)\nBEGIN\n  lbl: LOOP SET @x:=a*-1; /* n /* m */ */ # c\n"
        u"  END LOOP lbl;\nEND$\nSELECT `a``b`, 'it''s', \"q\"\"r\", [s], 0x1F, 1.5e3 FROM t -- end";
    std::u16string joined;
    // keepBlanks must be true, or the joined text would lack its blanks and line breaks.
    for (const Tok& t : Scan(text, true)) joined += t.text;
    // Shows that no character is dropped, repeated, moved or altered. It cannot show a wrong cut,
    // since "ab" and "a" followed by "b" join alike; the sequence rows above cover the cuts.
    EXPECT_EQ(joined, text);
}

// The record scan of the output check answers what the token scan answers.
TEST(MySQLScanner, RecordScanAgreesWithTokenScan)
{
    const std::u16string text = u"SELECT a, @v:=b FROM `t` WHERE c <=> 'x\\'y' AND d = 0xAB; # done";
    // A lexer of its own, given its input before the first yylexscan call, so this pass does not
    // depend on the one inside Scan.
    TLzLexerMySQL lx;
    lx.SetInput(text);
    // Blanks are kept so that the index pairs the same tokens on both sides; without them the
    // lists would part at the first blank, right after SELECT.
    const std::vector<Tok> tokens = Scan(text, true);
    // Declared outside the loop because its final value is the number of tokens yylexscan gave,
    // checked at the end.
    std::size_t i = 0;
    for (;; ++i) {
        TLzScannedToken r;
        const int code = lx.yylexscan(r);
        // Code 0 marks the end of the input, so the record is not compared on that call.
        if (code == 0) break;
        // Stops the test before tokens[i] would read past the end, should yylexscan give more
        // tokens than Scan.
        ASSERT_LT(i, tokens.size());
        EXPECT_EQ(code, tokens[i].code);
        EXPECT_EQ(r.TokenType, tokens[i].type);
        EXPECT_EQ(std::u16string(r.SourceCode), tokens[i].text);
    }
    // Catches the opposite case: if yylexscan stopped early, each comparison in the loop would
    // still have passed.
    EXPECT_EQ(i, tokens.size());
}

// The lookup answers with a single int, and the rows pin it exactly. Their words are written in
// lower, upper and mixed case to show that case does not matter to the lookup.
TEST(MySQLKeywordTable, LookupAnswersCodeAndKind)
{
    struct Row {
        const char16_t* word;
        int value;
    } rows[] = {{u"select", 301013}, {u"Begin", 351012}, {u"DELAYED", 924014}, {u"date_sub", 970012},
                {u"UTC_TIMESTAMP", 1019014}, {u"ZEROFILL", 910013}, {u"truncate", 424012}};
    for (const Row& r : rows) {
        // Reset to -1 for each row. No row expects -1, so a lookup that returned true without
        // writing its answer would fail, and so would one that left the previous row's value in
        // place.
        int got = -1;
        EXPECT_TRUE(TLzLexerMySQL::IsKeyword(r.word, got));
        EXPECT_EQ(got, r.value);
    }
    // The 7 is just a recognizable value: a word that is not in the table must return false and
    // leave the caller's variable as it was.
    int untouched = 7;
    EXPECT_FALSE(TLzLexerMySQL::IsKeyword(u"SQL_LOG_BIN", untouched));
    EXPECT_EQ(untouched, 7);
    // The words of the grammar and TRUNCATE, which starts a statement of its own, with those of
    // ON DUPLICATE KEY UPDATE and of window functions (OVER, PARTITION, ROWS, RANGE, the frame
    // bounds and WINDOW), and the select options SQL_BUFFER_RESULT, SQL_CACHE and SQL_NO_CACHE.
    EXPECT_EQ(MySQLKeywords::RowCount(), 355);
}

}  // namespace
