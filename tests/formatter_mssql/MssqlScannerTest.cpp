// T-SQL scanner, keyword and system-variable tables: codes, kinds and texts of the tricky inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "support/ScannerSequence.h"
#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/mssql/MssqlKeywords.h"
#include "dialects/mssql/MssqlTokenCodes.h"

using namespace mssql;

namespace {

// Holds copies of what the tests compare, because the TSourceToken it is taken from lives for one
// round of the loop in Scan.
struct Tok {
    int code;
    TTokenType type;
    std::u16string text;
};

// Runs the scanner to the end of the text and returns what it found, without blanks and line
// breaks. Comments stay in the result, so a case has to list them. Errors are collected only when
// the caller passes a vector.
std::vector<Tok> Scan(const std::u16string& text, std::vector<std::u16string>* errors = nullptr)
{
    TLzLexerMssql lx;
    // The handler keeps a bare pointer to the caller's vector, which is fine because the scanner
    // dies with this function. Answering aopContinue lets the scan go on, so the faulty token
    // still reaches the result.
    if (errors)
        lx.OnParseErrorHandle = [errors](TSyntaxParseError, const std::u16string&, const std::u16string& e, int32_t,
                                         int32_t) {
            errors->push_back(e);
            return aopContinue;
        };
    lx.SetInput(text);
    std::vector<Tok> out;
    for (;;) {
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        // Code 0 marks the end of the input and is no token of its own.
        if (code == 0) break;
        if (code == TC_WHITESPACE || code == TC_LINEBREAK) continue;
        out.push_back({code, t.TokenType, t.SourceCode});
    }
    return out;
}

class MssqlScannerSequence : public ::testing::TestWithParam<SequenceCase> {};

// Runs once for each SequenceCase of the list below; codes and texts are compared, token types are
// left to KeywordKindsAndNameForms.
TEST_P(MssqlScannerSequence, CodesAndTexts)
{
    ExpectSequence(GetParam(), Scan(GetParam().input));
}

// Single-character tokens have the character itself as their code. Several results hang on the
// neighbouring characters: "<>" is TC_OP directly before a minus but TC_CMPOP when a blank stands
// between; "1..5" gives 1, a dot and .5; "sp_helptext;1" is one name while "sp;1" is three tokens.
// googletest numbers the cases by position, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, MssqlScannerSequence,
    ::testing::Values(
        SequenceCase{"dotted", u"a.b", {{TC_IDENT, u"a"}, {'.', u"."}, {TC_IDENT, u"b"}}},
        SequenceCase{"comparison", u"x>=1", {{TC_IDENT, u"x"}, {TC_CMPOP, u">="}, {TC_ICONST, u"1"}}},
        SequenceCase{"signs split", u"x+-1", {{TC_IDENT, u"x"}, {'+', u"+"}, {'-', u"-"}, {TC_ICONST, u"1"}}},
        SequenceCase{"comment after operator", u"a+/*c*/b",
                     {{TC_IDENT, u"a"}, {'+', u"+"}, {TC_CMT_SLASHSTAR, u"/*c*/"}, {TC_IDENT, u"b"}}},
        SequenceCase{"national string", u"N'xyz'", {{TC_SCONST, u"N'xyz'"}}},
        SequenceCase{"doubled bracket", u"[a]]b]", {{TC_IDENT, u"[a]]b]"}}},
        SequenceCase{"range", u"1..5", {{TC_ICONST, u"1"}, {'.', u"."}, {TC_FCONST, u".5"}}},
        SequenceCase{"label", u"lbl:", {{MS_LABEL, u"lbl:"}}},
        SequenceCase{"system variable", u"@@ROWCOUNT", {{SV_ROWCOUNT, u"@@ROWCOUNT"}}},
        SequenceCase{"nested comments", u"/* a /* b */ c */ d", {{TC_CMT_SLASHSTAR, u"/* a /* b */ c */"}, {TC_IDENT, u"d"}}},
        SequenceCase{"hyphens in comment", u"/* x --*/", {{TC_CMT_SLASHSTAR, u"/* x --*/"}}},
        SequenceCase{"doubled quote", u"'it''s'", {{TC_SCONST, u"'it''s'"}}},
        SequenceCase{"braced name", u"{x}}y}", {{TC_IDENT, u"{x}}y}"}}},
        SequenceCase{"old outer join right", u"x=*y", {{TC_IDENT, u"x"}, {MS_EQ_STAR, u"=*"}, {TC_IDENT, u"y"}}},
        SequenceCase{"old outer join left", u"x*=y", {{TC_IDENT, u"x"}, {MS_STAR_EQ, u"*="}, {TC_IDENT, u"y"}}},
        SequenceCase{"not equal before minus", u"x<>-1", {{TC_IDENT, u"x"}, {TC_OP, u"<>"}, {'-', u"-"}, {TC_ICONST, u"1"}}},
        SequenceCase{"not equal blank minus", u"x<> -1",
                     {{TC_IDENT, u"x"}, {TC_CMPOP, u"<>"}, {'-', u"-"}, {TC_ICONST, u"1"}}},
        SequenceCase{"equals greater", u"=>", {{'=', u"="}, {'>', u">"}}},
        SequenceCase{"concatenation bars", u"||'a'", {{TC_OP, u"||"}, {TC_SCONST, u"'a'"}}},
        SequenceCase{"all columns", u"t.*", {{TC_IDENT, u"t"}, {'.', u"."}, {'*', u"*"}}},
        SequenceCase{"numbered procedure", u"sp_helptext;1", {{TC_IDENT, u"sp_helptext;1"}}},
        SequenceCase{"short name and semicolon", u"sp;1", {{TC_IDENT, u"sp"}, {';', u";"}, {TC_ICONST, u"1"}}},
        SequenceCase{"money", u"$12", {{TC_ICONST, u"$12"}}},
        SequenceCase{"money with cents", u"$12.50", {{TC_FCONST, u"$12.50"}}},
        SequenceCase{"empty hex", u"0x", {{TC_FCONST, u"0x"}}},
        SequenceCase{"hex", u"0x1F", {{TC_FCONST, u"0x1F"}}},
        SequenceCase{"no exponent", u"1e", {{TC_ICONST, u"1"}, {TC_IDENT, u"e"}}},
        SequenceCase{"temporary tables", u"#tmp ##tmp", {{TC_IDENT, u"#tmp"}, {TC_IDENT, u"##tmp"}}},
        SequenceCase{"local variable", u"@x", {{MS_VARIABLE, u"@x"}}},
        SequenceCase{"version", u"@@VERSION", {{1156, u"@@VERSION"}}},
        SequenceCase{"unknown double at", u"@@nosuch", {{MS_VARIABLE, u"@@nosuch"}}},
        SequenceCase{"row count is a name", u"ROWCOUNT", {{TC_IDENT, u"ROWCOUNT"}}},
        SequenceCase{"keyword glued to digit", u"SELECT1", {{TC_IDENT, u"SELECT1"}}},
        SequenceCase{"scripting variable", u"$(db).dbo.t",
                     {{TC_IDENT, u"$(db)"}, {'.', u"."}, {TC_IDENT, u"dbo"}, {'.', u"."}, {TC_IDENT, u"t"}}},
        SequenceCase{"scope", u"geography::Point", {{RW_GEOGRAPHY, u"geography"}, {MS_DOUBLECOLON, u"::"}, {TC_IDENT, u"Point"}}},
        SequenceCase{"question mark", u"?", {{TC_IDENT, u"?"}}},
        // Words: a name runs over every name character, keywords in any case, a word before ":"
        // is a label, a keyword too, and "sp" words may be numbered procedures.
        SequenceCase{"name characters", u"a@b$c#d_1 e", {{TC_IDENT, u"a@b$c#d_1"}, {TC_IDENT, u"e"}}},
        SequenceCase{"keyword in any case", u"sElEcT x", {{RW_SELECT, u"sElEcT"}, {TC_IDENT, u"x"}}},
        SequenceCase{"keyword as label", u"begin:", {{MS_LABEL, u"begin:"}}},
        SequenceCase{"sp words", u"sp_who spx Sp", {{TC_IDENT, u"sp_who"}, {TC_IDENT, u"spx"}, {TC_IDENT, u"Sp"}}},
        SequenceCase{"keyword inside a longer word", u"selectselectselectselectselectselect",
                     {{TC_IDENT, u"selectselectselectselectselectselect"}}},
        SequenceCase{"keyword with a letter beyond ASCII", u"selecté", {{TC_IDENT, u"selecté"}}},
        SequenceCase{"punctuation", u"f(a,b);~x]",
                     {{TC_IDENT, u"f"}, {'(', u"("}, {TC_IDENT, u"a"}, {',', u","}, {TC_IDENT, u"b"}, {')', u")"},
                      {';', u";"}, {'~', u"~"}, {TC_IDENT, u"x"}, {']', u"]"}}},
        SequenceCase{"comment text in names", u"[a--b] \"/*x\" [N'y']",
                     {{TC_IDENT, u"[a--b]"}, {TC_IDENT, u"\"/*x\""}, {TC_IDENT, u"[N'y']"}}},
        SequenceCase{"letters beyond Latin-1", u"SELECT Größe, Имя FROM Таблица",
                     {{RW_SELECT, u"SELECT"}, {TC_IDENT, u"Größe"}, {',', u","}, {TC_IDENT, u"Имя"}, {RW_FROM, u"FROM"},
                      {TC_IDENT, u"Таблица"}}}));

TEST(MssqlScanner, KeywordKindsAndNameForms)
{
    const std::vector<Tok> t = Scan(u"select GO Apply ROWCOUNT [x] \"y\" {z} @v @@error");
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[0].type, ttKeyWord);
    EXPECT_EQ(t[1].code, RW_GO);
    EXPECT_EQ(t[2].type, ttIdentifier);  // non-reserved
    EXPECT_EQ(t[3].type, ttKeyWord);     // shown as a keyword, read as a name
    EXPECT_EQ(t[3].code, TC_IDENT);
    // Bracketed, double-quoted and braced names all have the code TC_IDENT, as the sequence cases
    // show, so the token type is what tells the three forms apart.
    EXPECT_EQ(t[4].type, ttDBString);
    EXPECT_EQ(t[5].type, ttDQString);
    EXPECT_EQ(t[6].type, ttBRString);
    EXPECT_EQ(t[7].type, ttSqlVar);
    EXPECT_EQ(t[8].code, RW_ERROR);  // @@ERROR and ERROR are one terminal
    EXPECT_EQ(t[8].type, ttKeyWord);
}

TEST(MssqlScanner, LongNamesKeepTheirText)
{
    // With its brackets the name is 3002 characters long. Comparing the whole text catches a cut
    // at the end, and the count of four tokens catches a split.
    const std::u16string name = u"[" + std::u16string(3000, u'n') + u"]";
    const std::vector<Tok> t = Scan(u"SELECT " + name + u" FROM t");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].text, name);
}

TEST(MssqlScanner, LineBreakAtTheStartOfANameStaysInside)
{
    const std::vector<Tok> t = Scan(u"SELECT [\r\nx], \"\r\ny\" FROM t");
    ASSERT_EQ(t.size(), 6u);
    // Scan drops line breaks that come as tokens, so a break split off from the name would leave
    // no trace in the token count. Only the comparison of the text shows that it stayed inside.
    EXPECT_EQ(t[1].text, u"[\r\nx]");
    EXPECT_EQ(t[3].text, u"\"\r\ny\"");
}

TEST(MssqlScanner, OpenLiteralIsReportedAndKeepsAllItsText)
{
    // Each text opens a different form: bracketed name, string, comment and quoted name. The
    // literal runs to the end of the input and takes the final line break with it, which leaves
    // two tokens: SELECT and the open one.
    for (const std::u16string open : {u"[xyz\r\n", u"'abc\r\n", u"/* never closed\r\n", u"\"q\r\n"}) {
        std::vector<std::u16string> errors;
        const std::vector<Tok> t = Scan(u"SELECT " + open, &errors);
        ASSERT_EQ(t.size(), 2u);
        // The code is TC_SCONST for all four forms, even where the closed form would be a name or
        // a comment.
        EXPECT_EQ(t[1].code, TC_SCONST);
        EXPECT_EQ(t[1].text, open);
        ASSERT_EQ(errors.size(), 1u);
        // The message is compared letter for letter, so a change of its wording in the scanner has
        // to be made here too.
        EXPECT_EQ(errors[0], u"token not termincated correctly");
    }
}

TEST(MssqlScanner, QuestionMarkFollowsTheSetting)
{
    TLzLexerMssql lx;
    // With the setting left alone, a question mark is scanned as a name, as the "question mark"
    // case above shows; switched off, it becomes an operator.
    lx.isqmarktoident = false;
    lx.SetInput(u"?");
    TSourceToken t;
    EXPECT_EQ(lx.yylexwrap(&t), TC_OP);
}

TEST(MssqlKeywordTable, Lookups)
{
    // An exact count, so adding or removing a keyword means changing this number as well.
    EXPECT_EQ(MssqlKeywords::RowCount(), 408);
    struct Case {
        std::u16string word;
        int value;
    };
    // Upper, lower and mixed case find the same row: "select" and "Select" both give 301013.
    for (const Case& c : {Case{u"select", 301013}, Case{u"Select", 301013}, Case{u"GO", 463012},
                          Case{u"IDENTITY_INSERT", 1074014}, Case{u"IDENTITYCOL", 1076014}, Case{u"identity", 528013},
                          Case{u"READ_ONLY", 1002012}, Case{u"READONLY", 1066012}, Case{u"deny", 436013}}) {
        int v = 0;
        // The message narrows the word unit by unit, which is enough for the plain ASCII words of
        // this list.
        EXPECT_TRUE(MssqlKeywords::IsKeyword(c.word, v)) << std::string(c.word.begin(), c.word.end());
        EXPECT_EQ(v, c.value);
    }
    // A marker value that shows whether a failed lookup writes to its output. One check after the
    // loop covers all four misses, since nothing in between sets v back. The misses are a keyword
    // with a letter too many, the empty word, a word with a letter beyond ASCII and one of 200
    // letters.
    int v = -7;
    for (const std::u16string& w : std::vector<std::u16string>{u"SELECTX", u"", u"sélect", std::u16string(200, u'A')}) EXPECT_FALSE(MssqlKeywords::IsKeyword(w, v));
    EXPECT_EQ(v, -7);
    // System variables are looked up with both at signs included and in any case. A bare "@@", a
    // single at sign before a known name and an unknown name are all misses; in the scanner an
    // unknown one such as @@nosuch then comes out as MS_VARIABLE.
    EXPECT_TRUE(MssqlKeywords::Issystemvariables(u"@@rowcount", v));
    EXPECT_EQ(v, 1146);
    EXPECT_TRUE(MssqlKeywords::Issystemvariables(u"@@IDENTITY", v));
    EXPECT_EQ(v, 1157);
    EXPECT_FALSE(MssqlKeywords::Issystemvariables(u"@@", v));
    EXPECT_FALSE(MssqlKeywords::Issystemvariables(u"@rowcount", v));
    EXPECT_FALSE(MssqlKeywords::Issystemvariables(u"@@x", v));
}

}  // namespace
