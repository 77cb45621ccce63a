// Oracle scanner and keyword table: token code, kind, text and position for the tricky inputs.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "support/ScannerSequence.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/OracleKeywords.h"
#include "dialects/oracle/OracleTokenCodes.h"

namespace {

// Runs short Oracle texts through TLzLexerOracle and checks code, kind, text and position of what
// comes back. The Scan helpers set the input, pull tokens until code 0 and collect them as Tok
// values. A table of named inputs goes through them to ExpectSequence, while tests that need
// offsets, raw values, records, errors or several scanners in step drive the lexer themselves.
// Settings such as customised word lists and the command-line mode live on the lexer and survive a
// new SetInput, so a test can set them before it calls Scan.
struct Tok {
    int code;
    TTokenType type;
    std::u16string text;
    int line;
    int col;
};

// Takes the caller's scanner so that word lists or the command-line mode set on it apply to the
// text. Blank and line-break tokens are read but left out of the result unless keepBlanks is set,
// so the position tests have to ask for them.
std::vector<Tok> Scan(TLzLexerOracle& lx, const std::u16string& text, bool keepBlanks = false)
{
    lx.SetInput(text);
    std::vector<Tok> out;
    for (;;) {
        // A new token for each call keeps the fields filled for one match from showing up in the
        // next.
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        if (code == 0) break;
        if (!keepBlanks && (code == TC_WHITESPACE || code == TC_LINEBREAK)) continue;
        // XPosition holds the line and YPosition the column, both counted from 1: in "a\nb" the b
        // comes back with XPosition 2 and YPosition 1. Swapping them here would break every
        // position check built on Tok.
        out.push_back({code, t.TokenType, t.SourceCode, t.XPosition, t.YPosition});
    }
    return out;
}

std::vector<Tok> Scan(const std::u16string& text, bool keepBlanks = false)
{
    // Each call gets its own scanner, so no setting or reading state from an earlier text can
    // change the result.
    TLzLexerOracle lx;
    return Scan(lx, text, keepBlanks);
}

class OracleScannerSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(OracleScannerSequence, CodesAndTexts)
{
    // Scan runs with keepBlanks off, so the expected lists name no blanks or line breaks. A case
    // about blanks shows them only where they are part of a token, as in ": name" or "( + )".
    ExpectSequence(GetParam(), Scan(GetParam().input));
}

// The name is 2002 characters long with its quotes. The same constant is both the input and the
// expected text, so a scanner that cut or split a long name would fail the comparison.
const std::u16string kLongName = u"\"" + std::u16string(2000, u'x') + u"\"";

// Each case gives a name, the input and the tokens expected in order. Many of them pin where a
// match stops: "1..10" gives 1, ".." and 10, because a point followed by another point does not
// join the number, while "1.5.3" gives 1.5 and .3, because a number takes one point and the second
// starts a new number. Add a case by stating every token except blanks and line breaks, since a
// leftover token counts as a difference too.
INSTANTIATE_TEST_SUITE_P(
    Rules, OracleScannerSequence,
    ::testing::Values(
        SequenceCase{"comment between operator and number",
                     u"a=/*c*/1",
                     {{TC_IDENT, u"a"}, {'=', u"="}, {TC_CMT_SLASHSTAR, u"/*c*/"}, {TC_ICONST, u"1"}}},
        SequenceCase{"assignment", u"x:=1", {{TC_IDENT, u"x"}, {TC_ASSIGN, u":="}, {TC_ICONST, u"1"}}},
        SequenceCase{"assignment of a bind variable", u"x:=:new.a",
                     {{TC_IDENT, u"x"}, {TC_ASSIGN, u":="}, {TC_BINDVAR, u":new"}, {'.', u"."}, {TC_IDENT, u"a"}}},
        SequenceCase{"comparison against a bind variable", u"a<=:n",
                     {{TC_IDENT, u"a"}, {TC_CMPOP, u"<="}, {TC_BINDVAR, u":n"}}},
        SequenceCase{"comparison cut short by a comment", u"a!=-- c",
                     {{TC_IDENT, u"a"}, {TC_CMPOP, u"!="}, {TC_CMT_DOUBLEHYPHEN, u"-- c"}}},
        SequenceCase{"range", u"1..10", {{TC_ICONST, u"1"}, {TC_DOUBLEDOT, u".."}, {TC_ICONST, u"10"}}},
        SequenceCase{"fraction and exponent", u"1.5 .5 1e5 1.5E-3",
                     {{TC_FCONST, u"1.5"}, {TC_FCONST, u".5"}, {TC_FCONST, u"1e5"}, {TC_FCONST, u"1.5E-3"}}},
        // A binary float or double suffix belongs to every decimal form: read apart it is an alias.
        // The longest match takes it whatever follows, as the server does (2dm is 2d alias m).
        SequenceCase{"float and double suffixes", u"2f 25D 1e3d 1.5F 2fx 2dm 99.5fx",
                     {{TC_FCONST, u"2f"}, {TC_FCONST, u"25D"}, {TC_FCONST, u"1e3d"}, {TC_FCONST, u"1.5F"},
                      {TC_FCONST, u"2f"}, {TC_IDENT, u"x"}, {TC_FCONST, u"2d"}, {TC_IDENT, u"m"},
                      {TC_FCONST, u"99.5f"}, {TC_IDENT, u"x"}}},
        SequenceCase{"variables with letters beyond ASCII", u":ab\u00e9c &v$x &t\u00f4bs",
                     {{TC_BINDVAR, u":ab\u00e9c"}, {TC_IDENT, u"&v$x"}, {TC_IDENT, u"&t\u00f4bs"}}},
        SequenceCase{"numbers the letter or point after them does not go on", u"7a 12.25 1.5.3 1.e5 0 10)",
                     {{TC_ICONST, u"7"}, {TC_IDENT, u"a"}, {TC_FCONST, u"12.25"}, {TC_FCONST, u"1.5"},
                      {TC_FCONST, u".3"}, {TC_FCONST, u"1.e5"}, {TC_ICONST, u"0"}, {TC_ICONST, u"10"}, {')', u")"}}},
        SequenceCase{"operators whose rule is plain at their first characters", u"a||'b' c>d e^f :1 :_a :#b /*c*/||-",
                     {{TC_IDENT, u"a"}, {TC_CONCAT, u"||"}, {TC_SCONST, u"'b'"}, {TC_IDENT, u"c"}, {'>', u">"},
                      {TC_IDENT, u"d"}, {TC_IDENT, u"e"}, {'^', u"^"}, {TC_IDENT, u"f"}, {TC_BINDVAR, u":1"},
                      {TC_BINDVAR, u":_a"}, {TC_BINDVAR, u":#b"}, {TC_CMT_SLASHSTAR, u"/*c*/"}, {TC_CONCAT, u"||"},
                      {'-', u"-"}}},
        SequenceCase{"hex takes lower-case digits only", u"0x1F", {{TC_FCONST, u"0x1"}, {TC_IDENT, u"F"}}},
        SequenceCase{"number suffix never takes a bar", u"1.5||'x'",
                     {{TC_FCONST, u"1.5"}, {TC_CONCAT, u"||"}, {TC_SCONST, u"'x'"}}},
        SequenceCase{"sign after an operator", u"=-", {{'=', u"="}, {'-', u"-"}}},
        SequenceCase{"sign after an operator-only character", u"?-", {{TC_OP, u"?-"}}},
        SequenceCase{"hint comment", u"/*+ hint */", {{TC_CMT_SLASHSTAR, u"/*+ hint */"}}},
        SequenceCase{"hint opener nests", u"/*+ a /*+ b */ c */ d",
                     {{TC_CMT_SLASHSTAR, u"/*+ a /*+ b */ c */"}, {TC_IDENT, u"d"}}},
        SequenceCase{"plain opener does not nest", u"/* a /* b */ c */",
                     {{TC_CMT_SLASHSTAR, u"/* a /* b */"}, {TC_IDENT, u"c"}, {TC_OP, u"*/"}}},
        SequenceCase{"outer join marker with blanks", u"a( + )", {{TC_IDENT, u"a"}, {TC_OUTERJOIN, u"( + )"}}},
        SequenceCase{"bind variable with blanks", u": name", {{TC_BINDVAR, u": name"}}},
        SequenceCase{"comparison with blanks", u"! = <> ^=",
                     {{TC_CMPOP, u"! ="}, {TC_CMPOP, u"<>"}, {TC_CMPOP, u"^="}}},
        SequenceCase{"national and q-quoted strings", u"N'xyz' q'!a'b!' nq'!y!' NQ'[a'b]'",
                     {{TC_SCONST, u"N'xyz'"}, {TC_SCONST, u"q'!a'b!'"}, {TC_SCONST, u"nq'!y!'"},
                      {TC_SCONST, u"NQ'[a'b]'"}}},
        SequenceCase{"only a lone N or Q starts a string", u"n'x' an'y' qq'z' Q",
                     {{TC_SCONST, u"n'x'"}, {TC_IDENT, u"an"}, {TC_SCONST, u"'y'"}, {TC_IDENT, u"qq"},
                      {TC_SCONST, u"'z'"}, {TC_IDENT, u"Q"}}},
        SequenceCase{"q-quote closes on the partner bracket", u"q'[a'b]' q'{x}' Q'<y>' q'(z)'",
                     {{TC_SCONST, u"q'[a'b]'"}, {TC_SCONST, u"q'{x}'"}, {TC_SCONST, u"Q'<y>'"},
                      {TC_SCONST, u"q'(z)'"}}},
        SequenceCase{"doubled quotes stay in the literal", u"'it''s' \"a\"\"b\"",
                     {{TC_SCONST, u"'it''s'"}, {TC_IDENT, u"\"a\"\"b\""}}},
        SequenceCase{"string keeps substitution-like text", u"SELECT '&1.' FROM dual",
                     {{RW_SELECT, u"SELECT"}, {TC_SCONST, u"'&1.'"}, {RW_FROM, u"FROM"}, {TC_IDENT, u"dual"}}},
        SequenceCase{"string keeps comment openers", u"'a--b /*c' x",
                     {{TC_SCONST, u"'a--b /*c'"}, {TC_IDENT, u"x"}}},
        SequenceCase{"string runs across lines", u"'a\r\nb'", {{TC_SCONST, u"'a\r\nb'"}}},
        SequenceCase{"open string at end of input", u"x 'abc", {{TC_IDENT, u"x"}, {TC_SCONST, u"'abc"}}},
        SequenceCase{"open comment at end of input", u"x /* abc", {{TC_IDENT, u"x"}, {TC_CMT_SLASHSTAR, u"/* abc"}}},
        SequenceCase{"open quoted name at end of input", u"\"abc", {{TC_IDENT, u"\"abc"}}},
        SequenceCase{"open q-quote at end of input", u"q'[abc", {{TC_SCONST, u"q'[abc"}}},
        SequenceCase{"long quoted name kept whole", kLongName, {{TC_IDENT, kLongName}}},
        SequenceCase{"line comments whatever operators follow their opener", u"a--+->\r\n---\n--",
                     {{TC_IDENT, u"a"}, {TC_CMT_DOUBLEHYPHEN, u"--+->"}, {TC_CMT_DOUBLEHYPHEN, u"---"},
                      {TC_CMT_DOUBLEHYPHEN, u"--"}}},
        SequenceCase{"line comment", u"a -- note\r\nb",
                     {{TC_IDENT, u"a"}, {TC_CMT_DOUBLEHYPHEN, u"-- note"}, {TC_IDENT, u"b"}}},
        SequenceCase{"substitution variables", u"&&x.y z &1 &vscri#t &var. &v.\r\n",
                     {{TC_IDENT, u"&&x.y"}, {TC_IDENT, u"z"}, {TC_IDENT, u"&1"}, {TC_IDENT, u"&vscri#t"},
                      {TC_IDENT, u"&var."}, {TC_IDENT, u"&v."}}},
        // The text glued after the point is a name's letters and points: a terminator or a list's
        // punctuation after it is a token of its own.
        SequenceCase{"substitution variables with glued text", u"&&o..v; &p._data,(&q.)",
                     {{TC_IDENT, u"&&o..v"}, {';', u";"}, {TC_IDENT, u"&p._data"}, {',', u","}, {'(', u"("},
                      {TC_IDENT, u"&q."}, {')', u")"}}},
        SequenceCase{"quoted bind variable names", u":\"x y\" :\"a\"", {{TC_BINDVAR, u":\"x y\""}, {TC_BINDVAR, u":\"a\""}}},
        SequenceCase{"labels", u"<<lbl>>", {{TC_LABEL_BEGIN, u"<<"}, {TC_IDENT, u"lbl"}, {TC_LABEL_END, u">>"}}},
        SequenceCase{"dot star", u"t.*", {{TC_IDENT, u"t"}, {'.', u"."}, {'*', u"*"}}},
        SequenceCase{"characters no rule takes", u"{a}", {{TC_SINGLECHAR, u"{"}, {TC_IDENT, u"a"}, {TC_SINGLECHAR, u"}"}}},
        SequenceCase{"latin-1 letters belong to names", u"caf\u00e9 x", {{TC_IDENT, u"caf\u00e9"}, {TC_IDENT, u"x"}}},
        SequenceCase{"letters of any script belong to names", u"\u4e2d\u6587 \u0438\u043c\u044f",
                     {{TC_IDENT, u"\u4e2d\u6587"}, {TC_IDENT, u"\u0438\u043c\u044f"}}},
        SequenceCase{"keyword of layout-only kind reaches the parser as a name", u"ABORT", {{TC_IDENT, u"ABORT"}}},
        SequenceCase{"dollar and hash", u"$ a$b #x", {{'$', u"$"}, {TC_IDENT, u"a$b"}, {TC_IDENT, u"#x"}}},
        SequenceCase{"one-character operators between names",
                     u"a.b*c/d%e+f-g=h(i)",
                     {{TC_IDENT, u"a"}, {'.', u"."}, {TC_IDENT, u"b"}, {'*', u"*"}, {TC_IDENT, u"c"}, {'/', u"/"},
                      {TC_IDENT, u"d"}, {'%', u"%"}, {TC_IDENT, u"e"}, {'+', u"+"}, {TC_IDENT, u"f"}, {'-', u"-"},
                      {TC_IDENT, u"g"}, {'=', u"="}, {TC_IDENT, u"h"}, {'(', u"("}, {TC_IDENT, u"i"}, {')', u")"}}},
        SequenceCase{"point before a digit starts a number", u"t.5", {{TC_IDENT, u"t"}, {TC_FCONST, u".5"}}},
        SequenceCase{"parenthesis before a sign", u"(+1", {{'(', u"("}, {'+', u"+"}, {TC_ICONST, u"1"}}},
        SequenceCase{"outer join marker across lines", u"a(\r\n+\r\n)",
                     {{TC_IDENT, u"a"}, {TC_OUTERJOIN, u"(\r\n+\r\n)"}}},
        SequenceCase{"point before a sign", u"a.-b", {{TC_IDENT, u"a"}, {'.', u"."}, {'-', u"-"}, {TC_IDENT, u"b"}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore: "dot star" turns into "dot_star". Names must still differ after
        // this, as googletest refuses duplicates. The cast matters because isalnum is undefined
        // for a negative char.
        std::string n;
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// The value answered for a keyword packs two numbers, token times 1000 plus kind: 301013 is token
// 301 with kind 13, and 1065014 is token 1065 with kind 14. The same word in any mix of cases has
// to give the same value.
TEST(OracleScanner, KeywordCaseAndKinds)
{
    struct Case {
        const char* word;
        int value;
    };
    for (const Case& c : {Case{"select", 301013}, Case{"Select", 301013}, Case{"SELECT", 301013},
                          Case{"OVERFLOW", 950012}, Case{"OVERLAPS", 881012}, Case{"OVERRIDING", 987012},
                          Case{"CHAR_BASE", 1071014}, Case{"CHARACTER", 381013}, Case{"CHAR", 379013},
                          Case{"ABORT", 1065014}, Case{"access", 612013}, Case{"ZONE", 398012}}) {
        const std::string w = c.word;
        // The start value is negative, which no packed value is, so a lookup that answers true
        // without setting the token is caught as well.
        int token = -7;
        EXPECT_TRUE(TLzLexerOracle::IsKeyword(std::u16string(w.begin(), w.end()), token)) << w;
        EXPECT_EQ(token, c.value) << w;
    }
    // Near misses have to be refused: a keyword with one letter more (SELECTX) or one less
    // (SELEC), one with a letter beyond ASCII in it, lone signs and the empty word.
    for (const char16_t* w : {u"EMP", u"$", u"#", u"SELECTX", u"SELEC", u"s\u00e9lect", u""}) {
        int token = -7;
        EXPECT_FALSE(TLzLexerOracle::IsKeyword(w, token));
        // A failed lookup leaves the caller's variable as it was; it does not reset it to 0.
        EXPECT_EQ(token, -7);
    }
    // Every row of the table is found again.
    for (int i = 0; i < OracleKeywords::RowCount(); ++i) {
        // Rows are looked up by their own spelling, so a row that the lookup cannot reach,
        // whatever the reason, stops the test with its word in the message.
        const std::string w = OracleKeywords::Rows()[i].words;
        int token = 0;
        ASSERT_TRUE(TLzLexerOracle::IsKeyword(std::u16string(w.begin(), w.end()), token)) << w;
        // Dividing by 1000 drops the kind and leaves the token, 301013 / 1000 being 301. This
        // holds as long as kinds stay below 1000. Were a word listed in two rows, both would need
        // the same token, since the lookup gives one answer per word.
        EXPECT_EQ(token / 1000, OracleKeywords::Rows()[i].token) << w;
    }
}

// The scanner looks a word up where it stands in the input, starting from its length and its
// first, second and last letters: whatever the case, the length, the characters around it or a
// middle letter that differs from a keyword's, a word reads as a plain scan of the rows answers.
TEST(OracleScanner, WordsReadAsTheRowsAnswer)
{
    // The slow but plain answer to compare with: it walks the rows in table order and the first
    // row with the same letters wins. It shares nothing with the scanner's own lookup except the
    // table, so an error in that lookup cannot hide in both.
    auto reference = [](const std::u16string& w) {
        for (int i = 0; i < OracleKeywords::RowCount(); ++i) {
            const TRWord& row = OracleKeywords::Rows()[i];
            const std::string k = row.words;
            bool same = k.size() == w.size();
            // Only equal lengths reach the letter loop, which keeps k[j] in range. The test
            // against 0x80 comes before toupper because toupper is defined only for unsigned char
            // values, and it makes a word with a letter beyond ASCII match no row. Only the word
            // is raised to upper case, so the rows must be spelled in upper case.
            for (std::size_t j = 0; same && j < w.size(); ++j)
                same = w[j] < 0x80 && std::toupper(static_cast<int>(w[j])) == static_cast<unsigned char>(k[j]);
            if (same) return row.token * 1000 + static_cast<int>(row.tokentype);
        }
        // A name comes back as the plain code, not multiplied by 1000, which is how yylex reports
        // it too.
        return static_cast<int>(TC_IDENT);
    };
    // The words need not be non-keywords: whatever a change of letters happens to spell, the
    // reference decides what it should read as. They must each be a single token, though, because
    // the loop below expects the input to end after one.
    std::vector<std::u16string> words;
    for (int i = 0; i < OracleKeywords::RowCount(); ++i) {
        const std::string k = OracleKeywords::Rows()[i].words;
        std::u16string upper(k.begin(), k.end());
        std::u16string lower;
        std::u16string mixed;
        for (std::size_t j = 0; j < k.size(); ++j) {
            const char16_t l = static_cast<char16_t>(std::tolower(static_cast<unsigned char>(k[j])));
            lower += l;
            // Even places stay upper case and odd ones go lower, so SELECT becomes SeLeCt.
            mixed += j % 2 ? l : upper[j];
        }
        // The last four put a character directly beside the keyword, giving SELECTX, SELECT_1, and
        // select with an accented letter after or before it. A lookup that stopped at the
        // keyword's own length would answer the keyword for these.
        words.insert(words.end(), {upper, lower, mixed, upper + u"X", upper + u"_1", lower + u"\u00e9", u"\u00e9" + lower});
        // One-letter rows are skipped because the shortened word would be empty, and an empty
        // input reads as end of text (0) where the reference would answer a name.
        if (upper.size() > 1) words.push_back(upper.substr(0, upper.size() - 1));
        // The same length and outer letters, one inner letter changed.
        for (std::size_t j = 2; j + 1 < upper.size(); ++j) {
            // Starting again from the whole word keeps each variant to one changed letter. For
            // select the places 2, 3 and 4 give seqect, selqct and seleqt; the first two letters
            // and the last stay, and words under four letters give no variant. A q is replaced by
            // z so that the letter really changes.
            std::u16string inner = lower;
            inner[j] = inner[j] == u'q' ? u'z' : u'q';
            words.push_back(inner);
        }
    }
    // Lengths just below, at and just above 8, 16 and 32, and one well past them, so a word that
    // ends near such a boundary is read to its end and no further.
    for (const std::size_t n : {7, 8, 9, 15, 16, 17, 31, 32, 33, 40})
        words.push_back(std::u16string(n, u'a'));
    words.push_back(u"transaction_isolation_level_of_the_session_x");
    for (const char16_t* w : {u"a", u"X", u"_", u"ab", u"Z9", u"a\u00e9", u"\u00e9"})
        words.push_back(w);
    TLzLexerOracle lx;
    for (const std::u16string& w : words) {
        lx.SetInput(w);
        // yylex answers the raw packed value, before it is split into code and kind, which is why
        // it can be compared with the reference directly. The text check and the 0 on the next
        // call show that the word was one token and used up the input.
        EXPECT_EQ(lx.yylex(), reference(w)) << std::string(w.begin(), w.end());
        EXPECT_EQ(std::u16string(lx.yylvalStr), w);
        EXPECT_EQ(lx.yylex(), 0);
    }
}

TEST(OracleScanner, TokenKinds)
{
    struct Case {
        std::u16string input;
        int code;
        TTokenType type;
    };
    // Code and kind are separate answers and need not agree. OVERFLOW has a keyword's code but the
    // kind of a name, ABORT has a name's code but the kind of a keyword, and a lone "?" carries
    // TC_IDENT with an operator's kind. Code that tests only one of the two can therefore take a
    // token for something else.
    const std::vector<Case> cases = {
        {u"select", RW_SELECT, ttKeyWord},     {u"OVERFLOW", RW_OVERFLOW, ttIdentifier},
        {u"ABORT", TC_IDENT, ttKeyWord},       {u"emp", TC_IDENT, ttIdentifier},
        {u"\"Emp\"", TC_IDENT, ttDQString},    {u"?", TC_IDENT, ttMultiCharOperator},
        {u"'x'", TC_SCONST, ttSQString},       {u"12", TC_ICONST, ttNumber},
        {u"(", '(', ttOpenBracket},            {u"/", '/', ttDiv},
        {u";", ';', ttSemicolon},              {u"%", '%', ttSingleCharOperator},
        {u"||", TC_CONCAT, ttConcatenationOP}, {u":=", TC_ASSIGN, ttKeyWord},
        {u"(+)", TC_OUTERJOIN, ttKeyWord},     {u":b", TC_BINDVAR, ttBindVar},
        {u"/*x*/", TC_CMT_SLASHSTAR, ttSlashStarComment},
        {u"--x", TC_CMT_DOUBLEHYPHEN, ttDoublehyphenComment},
    };
    for (const Case& c : cases) {
        const std::vector<Tok> got = Scan(c.input);
        // Stops the case before got[0] is read if the input gave no token or more than one.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, c.code);
        EXPECT_EQ(got[0].type, c.type);
    }
}

// Blanks and line breaks (half of all tokens) are filled on a path of their own: the same code,
// kind, word class, text and position as any token, the text shared with the input.
TEST(OracleScanner, BlanksAndLineBreaksAreTokensOfTheirKind)
{
    struct Case {
        int code;
        TTokenType type;
        std::u16string text;
        int line;
        int col;
    };
    const std::vector<Case> expected = {{TC_IDENT, ttIdentifier, u"a", 1, 1},
                                        {TC_WHITESPACE, ttWhiteSpace, u" \t\f", 1, 2},
                                        {TC_LINEBREAK, ttReturn, u"\r\n\n\r", 1, 5},
                                        {TC_WHITESPACE, ttWhiteSpace, u"  ", 4, 1},
                                        {TC_IDENT, ttIdentifier, u"b", 4, 3},
                                        {TC_LINEBREAK, ttReturn, u"\n", 4, 4}};
    TLzLexerOracle lx;
    lx.SetInput(u"a \t\f\r\n\n\r  b\n");
    for (const Case& c : expected) {
        TSourceToken t;
        ASSERT_EQ(lx.yylexwrap(&t), c.code);
        EXPECT_EQ(t.TokenCode, c.code);
        EXPECT_EQ(t.TokenType, c.type);
        // Blanks and line breaks carry the reserved word class, not that of a name.
        EXPECT_EQ(t.WordType, c.type == ttIdentifier ? wtIdentifier : wtReservedWordDirective);
        EXPECT_EQ(t.SourceCode, c.text);
        EXPECT_EQ(t.XPosition, c.line);
        EXPECT_EQ(t.YPosition, c.col);
    }
    // The text ends in a line break, so this also shows that no empty token follows the last one.
    TSourceToken end;
    EXPECT_EQ(lx.yylexwrap(&end), 0);
}

// Runs of spaces are read four at a time: a run of any length, with a tab or form feed at any
// place in it, is one blank token, and the token after it starts in the column after it.
TEST(OracleScanner, BlankRunsOfAnyLengthAreOneToken)
{
    TLzLexerOracle lx;
    // The first round puts a space in place of a space and so tests runs of plain spaces; the
    // others move one tab or form feed through every place. Lengths up to 11 cover no, one and two
    // full groups of four with every possible remainder.
    for (const char16_t other : {u' ', u'\t', u'\f'}) {
        for (std::size_t length = 1; length <= 11; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::u16string blanks(length, u' ');
                blanks[at] = other;
                lx.SetInput(u"a" + blanks + u"b");
                TSourceToken a;
                TSourceToken run;
                TSourceToken b;
                ASSERT_EQ(lx.yylexwrap(&a), TC_IDENT);
                ASSERT_EQ(lx.yylexwrap(&run), TC_WHITESPACE) << length << " " << at;
                EXPECT_EQ(run.SourceCode, blanks) << length << " " << at;
                ASSERT_EQ(lx.yylexwrap(&b), TC_IDENT) << length << " " << at;
                // The a takes column 1 and the run columns 2 to length + 1, so b starts in length
                // + 2: a run of 5 puts it in column 7. A tab counts as one column here, not as a
                // jump.
                EXPECT_EQ(b.YPosition, static_cast<int>(length) + 2) << length << " " << at;
            }
        }
    }
}

// Names, keywords, blanks, line breaks and one-character tokens are filled by the match that
// read them, in both scans: the same code, kinds, text and position as the shared filling gives
// the raw value of the same match, with and without customised word lists.
TEST(OracleScanner, QuickTokensFillAsTheSharedFillingDoes)
{
    const std::vector<std::u16string> inputs = {
        u"select emp FROM dual",
        u"SeLeCt OVERFLOW abort Emp_1 x b",
        u"a b  c\t\td\fe ",
        u"a\r\n\r\n b\n\r",
        u"),;[]",
        u"( a %b *c +d -e .f /g =h",
        u"t.5 a.b 1 'x' 12.25 7a 0 n'y'",
        u"caf\u00e9 \u4e2d\u6587 nx'y' n'x' Q'[q]' qq",
        u"abcdefghijklmnopqrstuvwxyzabcdefghijklm ABCDEFGH ABCDEFGHI _x $ #y",
    };
    for (const bool lists : {false, true}) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Three scanners read the same text in step: one fills TSourceToken, one fills records
            // by the Oracle scanner's own path, and one gives the reference. They cannot share a
            // scanner, since each call moves the reading place on.
            TLzLexerOracle tokens;
            TLzLexerOracle records;
            TLzLexerOracle shared;
            for (TLzLexerOracle* lx : {&tokens, &records, &shared}) {
                if (lists) {
                    // The lists cut across the built-in kinds on purpose: emp and b are plain
                    // names turned into keywords, select is a keyword turned into a name, and FROM
                    // is listed in the kind it has already.
                    lx->customizeKeyword(u"emp,b,FROM", true);
                    lx->customizeKeyword(u"select,overflow", false);
                }
                lx->SetInput(inputs[i]);
            }
            // The bound ends the loop if a scanner stops moving on; every input here has far fewer
            // than 100 tokens.
            for (int guard = 0; guard < 100; ++guard) {
                SCOPED_TRACE(::testing::Message() << "lists " << lists << ", input " << i << ", token " << guard);
                TLzScannedToken want;
                // The qualified name calls the base class's version even if TLzLexerOracle
                // overrides it, which makes this the shared filling. A plain call would compare
                // the quick path with itself.
                const int code = shared.TLzCustomLexer::yylexscan(want);
                TSourceToken t;
                TLzScannedToken r;
                ASSERT_EQ(tokens.yylexwrap(&t), code);
                // Both codes are compared before the check for 0, so the three scanners must also
                // reach the end on the same call.
                ASSERT_EQ(records.yylexscan(r), code);
                if (code == 0) break;
                const std::u16string text(want.SourceCode);
                EXPECT_EQ(t.TokenCode, want.TokenCode);
                EXPECT_EQ(t.TokenType, want.TokenType);
                EXPECT_EQ(t.WordType, want.WordType);
                EXPECT_EQ(t.SourceCode, text);
                EXPECT_EQ(t.XPosition, want.XPosition);
                EXPECT_EQ(t.YPosition, want.YPosition);
                EXPECT_EQ(r.TokenCode, want.TokenCode);
                EXPECT_EQ(r.TokenType, want.TokenType);
                EXPECT_EQ(r.WordType, want.WordType);
                EXPECT_EQ(r.CommentStyle, want.CommentStyle);
                EXPECT_EQ(std::u16string(r.SourceCode), text);
                EXPECT_EQ(r.XPosition, want.XPosition);
                EXPECT_EQ(r.YPosition, want.YPosition);
            }
        }
    }
}

// A record scan told to pass over blanks answers every record a full scan answers, with the same
// fields, the same token offset and the same end-of-input answer after it, except the blank runs
// the text goes on after; a run to the end of the text still comes back (a reader of a text in
// pieces starts its next piece there), and so does every line break. Told to leave words
// unclassified, it answers each word (keyword or name, customised lists or not) as a name with
// the same text and place; nothing else changes.
TEST(OracleScanner, RecordScanPassingOverBlanksLeavesOutOnlyInnerBlankRuns)
{
    // Besides the token's fields it keeps the scanner's offset and end-of-input answer as they
    // stood after that token. The defaulted comparison covers every member, so a field added here
    // is compared without further work.
    struct Rec {
        int code;
        TTokenType type;
        TWordType wordType;
        std::u16string text;
        int line;
        int col;
        int offset;
        bool eof;
        bool operator==(const Rec&) const = default;
    };
    const auto scan = [](const std::u16string& text, bool commandLine, bool passOver, bool unclassified,
                         bool lists) {
        TLzLexerOracle lx;
        if (lists) {
            lx.customizeKeyword(u"emp,b", true);
            lx.customizeKeyword(u"select,from", false);
        }
        lx.SetInput(text);
        lx.Setinsqlpluscmd(commandLine);
        lx.SetBlanksPassedOver(passOver);
        lx.SetWordsUnclassified(unclassified);
        std::vector<Rec> out;
        try {
            // The loop ends at code 0. TokenOffset and IsEof describe the scanner's present state,
            // so they are taken before the next call changes them.
            for (TLzScannedToken r; const int code = lx.yylexscan(r);)
                out.push_back({code, r.TokenType, r.WordType, std::u16string(r.SourceCode), r.XPosition,
                               r.YPosition, lx.TokenOffset(), lx.IsEof()});
        } catch (const ELzLexerError&) {
            // A stop by error becomes one last record with code -1 and fixed fields. Two scans
            // then compare equal only if both fail, and after the same records; the message itself
            // is not compared.
            out.push_back({-1, ttUnknown, wtIdentifier, u"error", 0, 0, 0, false});
        }
        return out;
    };
    // The inputs put blank runs at the start, between tokens, around line breaks, at the end of
    // the text and before a NUL. The NUL is added as a character because a string built from a
    // literal pointer would end at it.
    const std::u16string inputs[] = {
        u"select a ,  b\tfrom\f dual ;",
        u"a\r\n    b\n\t\tc\r\n \r\n  d",
        u"  lead\n",
        u"trail   ",
        u"x\n   ",
        u"x\r\n",
        u"a \x0b b",
        u"'s  t' \"q  n\" /* c */ -- d\n  e",
        u"rem  a 'b  \n  select 1",
        u"a \n",
        u"a  ",
        std::u16string(u"a  ") + u'\0' + u" b",
        std::u16string(u"a\n  ") + u'\0',
        u" ",
        u"\t\n\t",
        u"SELECT emp, Emp_1 b FROM dual x; begin null; end; abort overflow n'x' Q'[y]' :b1 \"Q\" _a caf\u00e9",
    };
    // A word: what a name or keyword rule reads (not a quoted string's N or Q, not a command line).
    const auto word = [](const Rec& r, bool commandLine) {
        // Code and first letter are both needed: a quoted name has the code TC_IDENT as well but
        // starts with a quote, and leaving words unclassified must not change it.
        const char16_t c = r.text.empty() ? u'\0' : r.text[0];
        return !commandLine && (r.code == TC_IDENT || r.code >= 301) &&
               ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_');
    };
    for (const std::u16string& text : inputs) {
        for (const int mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
            // The three low bits of mode are separate switches, so 0 to 7 covers every
            // combination: mode 5 is 4 + 1, a command line with customised lists.
            const bool commandLine = mode & 1, unclassified = mode & 2, lists = mode & 4;
            SCOPED_TRACE(::testing::Message() << "input " << std::string(text.begin(), text.end()) << ", mode " << mode);
            std::vector<Rec> all;
            // The expected records always come from a scan with both options off and are then
            // edited by hand, so the options under test never help to build their own expectation.
            for (Rec r : scan(text, commandLine, false, false, lists)) {
                if (unclassified && word(r, commandLine)) {
                    r.code = TC_IDENT;
                    r.type = ttIdentifier;
                    r.wordType = wtIdentifier;
                }
                all.push_back(r);
            }
            std::vector<Rec> passedOver;
            // A blank run stays only if the scanner was at the end after it: "trail   " keeps its
            // run, "a ,  b" loses both. Line breaks have another code and are kept wherever they
            // stand.
            for (const Rec& r : all)
                if (r.code != TC_WHITESPACE || r.eof) passedOver.push_back(r);
            EXPECT_EQ(scan(text, commandLine, false, unclassified, lists), all);
            EXPECT_EQ(scan(text, commandLine, true, unclassified, lists), passedOver);
        }
    }
}

TEST(OracleScanner, PositionsCountLinesAndColumns)
{
    // (line, column) of every token, blanks and line breaks included.
    struct Case {
        std::u16string input;
        std::vector<std::pair<int, int>> pos;
    };
    const std::vector<Case> cases = {
        {u"ab cd", {{1, 1}, {1, 3}, {1, 4}}},
        {u"ab\r\n  ef", {{1, 1}, {1, 3}, {2, 1}, {2, 3}}},
        {u"a\rb", {{1, 1}, {1, 2}, {2, 1}}},
        {u"a\r\rb", {{1, 1}, {1, 2}, {3, 1}}},
        {u"a\nb", {{1, 1}, {1, 2}, {2, 1}}},
        {u"'x\r\ny' z", {{1, 1}, {2, 3}, {2, 4}}},
        // Strings and quoted names on one line or over lines.
        {u"'ab' c\r\n\"x\" d", {{1, 1}, {1, 5}, {1, 6}, {1, 7}, {2, 1}, {2, 4}, {2, 5}}},
        {u"\"a\nb\" c", {{1, 1}, {2, 3}, {2, 4}}},
        {u"n'a\rb' 'c' d", {{1, 1}, {2, 3}, {2, 4}, {2, 7}, {2, 8}}},
        {u"\uFEFFab", {{1, 1}}},
        // A CR that ends one token and the LF that starts the next make one line end.
        {u"'a\r'\nb", {{1, 1}, {2, 2}, {3, 1}}},
        {u"'a\r'\r\nb", {{1, 1}, {2, 2}, {3, 1}}},
        {u"'a\r\n'\n\rb", {{1, 1}, {2, 2}, {4, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Tok> got = Scan(c.input, true);
        // Equal sizes are required first because the loop indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.pos.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.pos[i].first) << i;
            EXPECT_EQ(got[i].col, c.pos[i].second) << i;
        }
    }
}

// In a SQL*Plus command line the rest of the line is one token written as typed: a quote, "/*"
// or "/" there opens nothing; trailing blanks stay apart.
TEST(OracleScanner, SqlplusModeReadsTheRestOfTheLineAsOneToken)
{
    TLzLexerOracle lx;
    lx.Setinsqlpluscmd(true);
    std::vector<Tok> got = Scan(lx, u"prompt it's /* a  b \r\nx", true);
    // The four tokens are the command text, the trailing blank, the line break and x. The two
    // blanks between a and b belong to the command text; only the run before the line end is split
    // off.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].text, u"prompt it's /* a  b");
    EXPECT_EQ(got[1].text, u" ");
    EXPECT_EQ(got[3].text, u"x");

    // With the mode off again on the same scanner the quote opens a string. It is never closed, so
    // it runs over the line break to the end of the text: prompt, it and 's CR LF x are the three
    // tokens left after blanks are dropped.
    lx.Setinsqlpluscmd(false);
    got = Scan(lx, u"prompt it's\r\nx");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].text, u"'s\r\nx");
}

TEST(OracleScanner, BindVariableDropsLineBreaksFromItsText)
{
    TLzLexerOracle lx;
    lx.SetInput(u":\"a\r\nb\"");
    TSourceToken t;
    ASSERT_EQ(lx.yylexwrap(&t), TC_BINDVAR);
    // SourceCode is the cleaned text and PrevSourceCode the text as it stood in the input.
    // Anything that has to rebuild the input must use the second for bind variables.
    EXPECT_EQ(t.SourceCode, u":\"ab\"");
    EXPECT_EQ(t.PrevSourceCode(), u":\"a\r\nb\"");
}

TEST(OracleScanner, CustomizedWordsTurnKinds)
{
    TLzLexerOracle lx;
    // The empty entry between the commas must not be stored as a word, or the empty text would
    // count as a keyword. The words are matched without regard to case, so b in the list answers
    // for B.
    lx.customizeKeyword(u"a,,b", true);
    EXPECT_TRUE(lx.IsCustomizedKeyword(u"B"));
    EXPECT_FALSE(lx.IsCustomizedKeyword(u""));
    lx.customizeKeyword(u"Select", false);
    const std::vector<Tok> got = Scan(lx, u"b select c");
    ASSERT_EQ(got.size(), 3u);
    // Customising changes the kind and not the code: b becomes a keyword yet still has a name's
    // code, and select becomes a name yet keeps RW_SELECT. The c is in neither list and shows the
    // untouched case.
    EXPECT_EQ(got[0].code, TC_IDENT);
    EXPECT_EQ(got[0].type, ttKeyWord);
    EXPECT_EQ(got[1].code, RW_SELECT);
    EXPECT_EQ(got[1].type, ttIdentifier);
    EXPECT_EQ(got[2].type, ttIdentifier);
}

TEST(OracleScanner, TokensCoverTheWholeText)
{
    // Random texts over the characters the rules care about: the tokens' texts, joined, give the
    // text back in both modes (nothing dropped, nothing doubled), and positions only grow.
    const std::u16string alphabet = u"ab_#$09.eExX+-*/=<>!^|:&@?%(),;[]{}'\"qQnN \t\r\n\u00e9\u4e2d\\~`";
    // A fixed seed and unsigned arithmetic, which wraps without being undefined, give the same
    // texts on every run, so a failing round number can be run again.
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        // Lengths run from 0 to 59, so the empty text is tried too.
        const int len = static_cast<int>(next() % 60);
        for (int i = 0; i < len; ++i) text += alphabet[next() % alphabet.size()];
        for (bool sqlplus : {false, true}) {
            TLzLexerOracle lx;
            lx.Setinsqlpluscmd(sqlplus);
            lx.SetInput(text);
            std::u16string joined;
            // Starting at -1 lets the first token begin at offset 0. The offset must then grow
            // strictly, so a token that took no characters would fail here even though the joined
            // text stayed right.
            int lastOffset = -1;
            for (;;) {
                TSourceToken t;
                const int code = lx.yylexwrap(&t);
                if (code == 0) break;
                // A bind variable's SourceCode has lost its line breaks, so the text as read is
                // joined for it instead.
                joined += code == TC_BINDVAR ? t.PrevSourceCode() : t.SourceCode;
                EXPECT_GT(lx.TokenOffset(), lastOffset);
                lastOffset = lx.TokenOffset();
            }
            EXPECT_EQ(joined, text) << "round " << round;
        }
    }
}

TEST(OracleScanner, NulCharacterErrorNamesItsLineAndColumn)
{
    struct Case {
        std::u16string text;
        const char* where;
    };
    const std::vector<Case> cases = {
        {std::u16string(u"ab\r\n  \0", 7), "at line 2, column 3"},
        {std::u16string(u"a\r\r\0", 4), "at line 3, column 1"},
        {std::u16string(u"a\n\r\n\0", 5), "at line 3, column 1"},
        {std::u16string(u"'a\r\n\0'", 6), "at line 2, column 1"},
    };
    for (const Case& c : cases) {
        TLzLexerOracle lx;
        lx.SetInput(c.text);
        TSourceToken t;
        try {
            while (lx.yylexwrap(&t) != 0) {
            }
            // Reached only if the whole text was read without an error, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.where;
        } catch (const ELzLexerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST(OracleScanner, NulCharacterStopsWithAnError)
{
    // The three texts hold the NUL between tokens, inside a string and inside a comment, since
    // each is read by a different rule and every one of them has to stop there.
    for (const std::u16string& text : {std::u16string(u"a \0 b", 5), std::u16string(u"'a\0'", 4),
                                       std::u16string(u"/* \0 */", 7)}) {
        TLzLexerOracle lx;
        lx.SetInput(text);
        TSourceToken t;
        // The whole loop is the tested statement because tokens ahead of the NUL, such as the a
        // and the blank in the first text, may come back normally before the call that throws.
        EXPECT_THROW(
            while (lx.yylexwrap(&t) != 0) {}, ELzLexerError);
    }
}

}  // namespace
