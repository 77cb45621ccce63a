/*
 * Checks how SQL text is cut into typed tokens. Most cases sit in one table: each text is walked
 * from the first token to the end, and the collected pairs of type and value must equal the
 * expected list, blanks included. Separate tests cover what the table cannot show: empty text, the
 * flag for unfinished tokens, moving past the end and comparing the current token with a word.
 */
#include "texttools/SQLTokenizer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TTokens = std::vector<std::pair<TSQLTokenType, QString>>;

// The tokenizer stands on the first token as soon as it has its text, so the loop reads before it
// moves. Empty text is at its end at once and gives an empty list.
TTokens TokensOf(const QString& SQL) {
  TTokens Result;
  TSQLTokenizer T(SQL);
  for (; !T.Eof(); T.Next()) Result.emplace_back(T.TokenType(), T.TokenStr());
  return Result;
}

// The text is UTF-16 so that a case can hold letters outside Latin-1, such as Cyrillic ones or the
// euro sign.
struct TTokenCase {
  const char16_t* SQL;
  TTokens Expected;
};

class TokenizerTable : public ::testing::TestWithParam<TTokenCase> {};

// Whole lists are compared, so a missing, extra or merged token fails the case as much as a wrong
// type.
TEST_P(TokenizerTable, Tokens) {
  const TTokenCase& C = GetParam();
  EXPECT_EQ(TokensOf(QString::fromUtf16(C.SQL)), C.Expected) << QString::fromUtf16(C.SQL).toStdString();
}

const QString S(const char16_t* T) { return QString::fromUtf16(T); }

// Values are not always the source text. Comments lose their delimiters but a line comment keeps
// its line break, names in brackets lose the brackets, and strings keep their outer quotes while a
// doubled quote inside becomes one: 'it''s' gives 'it's'. Some cuts are easy to get wrong: 1e-5 is
// one number, but 1e+5 is 1e, + and 5; a second period starts a new number, so 1.2.3 is 1.2 and
// .3; <> is one operator, but || is two. A $ starts a pseudo name before a letter and a monetary
// value before a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerTable,
    ::testing::Values(
        TTokenCase{u"a.b", {{ttOtherNode, S(u"a")}, {ttPeriod, S(u".")}, {ttOtherNode, S(u"b")}}},
        TTokenCase{u".5", {{ttNumber, S(u".5")}}},
        TTokenCase{u"1.2.3", {{ttNumber, S(u"1.2")}, {ttNumber, S(u".3")}}},
        TTokenCase{u"0x1F 0X0a", {{ttBinaryValue, S(u"0x1F")}, {ttWhiteSpace, S(u" ")}, {ttBinaryValue, S(u"0X0a")}}},
        TTokenCase{u"007", {{ttNumber, S(u"007")}}},
        TTokenCase{u"x=0", {{ttOtherNode, S(u"x")}, {ttOtherOperator, S(u"=")}, {ttNumber, S(u"0")}}},
        TTokenCase{u"1e-5", {{ttNumber, S(u"1e-5")}}},
        TTokenCase{u"1e+5", {{ttNumber, S(u"1e")}, {ttOtherOperator, S(u"+")}, {ttNumber, S(u"5")}}},
        TTokenCase{u"a$b", {{ttOtherNode, S(u"a$b")}}},
        TTokenCase{u"$abc1 $1.5.2", {{ttPseudoName, S(u"$abc1")}, {ttWhiteSpace, S(u" ")},
                                {ttMonetaryValue, S(u"$1.5")}, {ttNumber, S(u".2")}}},
        TTokenCase{u"$ x", {{ttMonetaryValue, S(u"$ ")}, {ttOtherNode, S(u"x")}}},
        TTokenCase{u"--abc\r\nx", {{ttSingleLineComment, S(u"abc\r\n")}, {ttOtherNode, S(u"x")}}},
        TTokenCase{u"--last", {{ttSingleLineComment, S(u"last")}}},
        TTokenCase{u"/* a /* b */ c */x", {{ttMultiLineComment, S(u" a /* b */ c ")}, {ttOtherNode, S(u"x")}}},
        TTokenCase{u"'it''s'", {{ttString, S(u"'it's'")}}},
        TTokenCase{u"\"a\"\"b\"", {{ttQuotedString, S(u"\"a\"b\"")}}},
        TTokenCase{u"[a]]b]", {{ttBracketQuotedName, S(u"a]b")}}},
        TTokenCase{u"a<>b!=c>=d", {{ttOtherNode, S(u"a")}, {ttOtherOperator, S(u"<>")}, {ttOtherNode, S(u"b")},
                              {ttOtherOperator, S(u"!=")}, {ttOtherNode, S(u"c")}, {ttOtherOperator, S(u">=")},
                              {ttOtherNode, S(u"d")}}},
        TTokenCase{u"a<", {{ttOtherNode, S(u"a")}, {ttOtherOperator, S(u"<")}}},
        TTokenCase{u"a||b", {{ttOtherNode, S(u"a")}, {ttOtherOperator, S(u"|")}, {ttOtherOperator, S(u"|")},
                        {ttOtherNode, S(u"b")}}},
        TTokenCase{u"==~", {{ttOtherOperator, S(u"=")}, {ttOtherOperator, S(u"=")}, {ttOtherOperator, S(u"~")}}},
        TTokenCase{u"*=", {{ttAsterisk, S(u"*")}, {ttOtherOperator, S(u"=")}}},
        TTokenCase{u"-= /= - /", {{ttOtherOperator, S(u"-=")}, {ttWhiteSpace, S(u" ")}, {ttOtherOperator, S(u"/=")},
                             {ttWhiteSpace, S(u" ")}, {ttOtherOperator, S(u"-")}, {ttWhiteSpace, S(u" ")},
                             {ttOtherOperator, S(u"/")}}},
        TTokenCase{u"!x", {{ttOtherNode, S(u"!")}, {ttOtherNode, S(u"x")}}},
        TTokenCase{u"f(a,b);:p", {{ttOtherNode, S(u"f")}, {ttOpenParens, S(u"(")}, {ttOtherNode, S(u"a")},
                             {ttComma, S(u",")}, {ttOtherNode, S(u"b")}, {ttCloseParens, S(u")")},
                             {ttSemicolon, S(u";")}, {ttColon, S(u":")}, {ttOtherNode, S(u"p")}}},
        TTokenCase{u"\u0416ar a\u0416 \u20AC", {{ttOtherNode, S(u"\u0416ar")}, {ttWhiteSpace, S(u" ")},
                                           {ttOtherNode, S(u"a\u0416")}, {ttWhiteSpace, S(u" ")},
                                           {ttOtherNode, S(u"\u20AC")}}},
        TTokenCase{u" \t\r\n", {{ttWhiteSpace, S(u" \t\r\n")}}},
        TTokenCase{u"a#_{}?\\`]@", {{ttOtherNode, S(u"a#_{}?\\`]@")}}},
        TTokenCase{u"x.", {{ttOtherNode, S(u"x")}, {ttPeriod, S(u".")}}},
        TTokenCase{u"$", {{ttMonetaryValue, S(u"$")}}},
        TTokenCase{u"!", {{ttOtherNode, S(u"!")}}},
        TTokenCase{u"0", {{ttNumber, S(u"0")}}},
        TTokenCase{u"1+", {{ttNumber, S(u"1")}, {ttOtherOperator, S(u"+")}}}));

TEST(Tokenizer, EmptyTextIsEofAtOnce) {
  TSQLTokenizer T(QString{});
  EXPECT_TRUE(T.Eof());
  EXPECT_EQ(T.TokenStr(), QString());
  EXPECT_EQ(T.TokenType(), ttNone);
  EXPECT_EQ(T.SQLTokenList()->Count(), 0);
  // There is no current token, so even an empty word does not match, although TokenStr is empty
  // too.
  EXPECT_FALSE(T.TokenStrIs(QString(), true));
}

TEST(Tokenizer, UnfinishedTokensAreClosedAndFlagged) {
  struct {
    const char16_t* SQL;
    TSQLTokenType Type;
    const char16_t* Value;
  } Cases[] = {{u"'abc", ttString, u"'abc'"},
               {u"\"ab", ttQuotedString, u"\"ab\""},
               {u"[ab", ttBracketQuotedName, u"ab"},
               {u"/* a /* b */", ttMultiLineComment, u" a /* b */"}};
  for (const auto& C : Cases) {
    TSQLTokenizer T(QString::fromUtf16(C.SQL));
    // The open token takes all the remaining text, so it is the only one.
    ASSERT_EQ(T.SQLTokenList()->Count(), 1);
    EXPECT_EQ(T.TokenType(), C.Type);
    // Strings and quoted names get the missing quote added; bracket names and comments have no
    // delimiters in their value, so nothing is added there.
    EXPECT_EQ(T.TokenStr(), QString::fromUtf16(C.Value));
    EXPECT_TRUE(T.SQLTokenList()->HasUnfinishedToken);
  }
  // The counterpart: properly closed tokens must leave the flag unset.
  TSQLTokenizer Closed(QStringLiteral("'abc' /* x */"));
  EXPECT_FALSE(Closed.SQLTokenList()->HasUnfinishedToken);
}

TEST(Tokenizer, CursorAndComparisons) {
  TSQLTokenizer T;
  T.SetText(QStringLiteral("Select x"));
  EXPECT_TRUE(T.TokenStrIs(QStringLiteral("SELECT"), false));
  EXPECT_TRUE(T.TokenStrIs(QStringLiteral("select"), false));
  EXPECT_FALSE(T.TokenStrIs(QStringLiteral("SELECT"), true));
  EXPECT_TRUE(T.TokenStrIs(QStringLiteral("Select"), true));
  EXPECT_EQ(T.ShortTokenStr(), "Select");
  // Two steps, because the blank between the words is a token of its own.
  T.Next();
  T.Next();
  EXPECT_EQ(T.TokenStr(), QStringLiteral("x"));
  T.Next();
  // One step more than there are tokens: the cursor stays at the end, where the type is ttNone.
  T.Next();
  EXPECT_TRUE(T.Eof());
  EXPECT_EQ(T.TokenType(), ttNone);
  // Only a..z change case: a non-ASCII letter must match exactly.
  T.SetText(QString::fromUtf16(u"\u00e9t\u00e9"));
  EXPECT_FALSE(T.TokenStrIs(QString::fromUtf16(u"\u00c9T\u00c9"), false));
  // The short form holds one byte per character here, \xe9 for the accented letter, and not UTF-8.
  EXPECT_EQ(T.ShortTokenStr(), "\xe9t\xe9");
  T.SetText(QString(300, QLatin1Char('a')));
  // The short form is cut at 255 characters, so longer tokens that differ only after that look
  // equal in it.
  EXPECT_EQ(T.ShortTokenStr().size(), 255u);
}

}  // namespace
