// Token text emitters: blanks and tabs, line breaks per format, compact flow, letter case and
// re-indented block comments.
#include <gtest/gtest.h>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "core/TokenTextEmitter.h"

using namespace layouttest;

namespace {

// Each test drives one emitter that appends to out and keeps its line width in width, both owned
// by the fixture. The emitter asks a callback for a token's column, and the callback returns the
// fixture's column, so a test can set it right before the call. Formatting options come from the
// global GlobalFmtOpt. Some calls also rewrite the token's own SourceCode, which is why several
// tests check the token as well as out.
class TokenTextEmitterTest : public ::testing::Test {
protected:
    // The options are global, so they are reset before and after each test; otherwise a compact
    // mode set here would reach later tests.
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    std::u16string out;
    int width = 0;
    int column = 0;
    TLzTokenTextEmitter emitter{&out, &width, DbVOracle, [this](TSourceToken*) { return column; }};
};

// useTab and tabSize go into the global options; count, format and indentation are arguments of
// the call.
struct SpaceCase {
    bool useTab;
    int tabSize;
    int count;
    bool indentation;
    TOutputFmt format;
    const char16_t* expected;
};

TEST_F(TokenTextEmitterTest, BlanksBecomeTabsOnlyAsIndentationOfPlainFormats)
{
    // With a tab size of 4, 10 blanks of indentation become two tabs and 2 blanks, and 6 become
    // one tab and 2 blanks. The same 6 stay blanks when they are not indentation.
    const SpaceCase cases[] = {
        {true, 4, 10, true, ofSql, u"\t\t  "},
        {true, 4, 6, true, ofSql, u"\t  "},
        {true, 4, 6, false, ofSql, u"      "},
        {true, 4, 6, true, ofjava, u"\t  "},
        {true, 4, 2, true, ofhtml, u"&nbsp;&nbsp;"},
        {false, 4, 3, true, ofSql, u"   "},
        {true, 0, 3, true, ofSql, u"   "},  // no tab size: plain blanks
        {true, 4, 0, true, ofSql, u""},
    };
    for (const SpaceCase& c : cases) {
        GlobalFmtOpt->SetUseTab(c.useTab);
        GlobalFmtOpt->SetTabSize(c.tabSize);
        // The emitter appends, so without this each row would be compared with the output of all
        // rows so far.
        out.clear();
        emitter.p3_outputspace(c.count, c.format, c.indentation);
        EXPECT_EQ(out, c.expected) << "count " << c.count << " tab size " << c.tabSize;
    }
}

TEST_F(TokenTextEmitterTest, LineBreaksTakeTheFormOfTheFormat)
{
    EXPECT_EQ(LineBreaksForOutputFmt(2, ofSql), u"\r\n\r\n");
    EXPECT_EQ(LineBreaksForOutputFmt(1, ofhtml2), u"\r\n<br/>");
    EXPECT_EQ(LineBreaksForOutputFmt(1, ofrtf), u"\r\n\\line ");
    EXPECT_EQ(LineBreaksForOutputFmt(0, ofSql), u"");
}

TEST_F(TokenTextEmitterTest, CaseOptionsNeverTouchLiteralsQuotedNamesOrComments)
{
    GlobalFmtOpt->Setcase_identifier(coLowercase);
    // Asks for upper case so that a changed quoted name would show; the expected text still has
    // "MyTab" as written.
    GlobalFmtOpt->Setcase_quoted_identifier(coUppercase);
    TSourceTokenList list(true);
    Scan(u"Select MyCol \"MyTab\" 'Abc' -- Note\n/* Mixed */", list);
    // Blanks and breaks are skipped, so the expected text runs together.
    for (TSourceToken* t : list)
        if (!IsWhiteTokenType(t->TokenType))
            emitter.p3_outputtoken(t, ofSql);
    EXPECT_EQ(out, u"SELECTmycol\"MyTab\"'Abc'-- Note/* Mixed */");
}

TEST_F(TokenTextEmitterTest, KeepLayoutFormatsWithoutCaseChangeLeaveKeywordsAlone)
{
    TSourceTokenList list(true);
    Scan(u"Select", list);
    // The call that changes case has to come second, since it rewrites the token itself.
    emitter.p3_outputtoken(list[0], ofhtmlkeeplayout);
    EXPECT_EQ(list[0]->SourceCode, u"Select");
    emitter.p3_outputtoken(list[0], ofhtmlkeeplayoutmodifycase);
    EXPECT_EQ(list[0]->SourceCode, u"SELECT");
}

TEST_F(TokenTextEmitterTest, MultiLineBlockCommentIsReindentedToItsColumn)
{
    TSourceTokenList list(true);
    Scan(u"/* a\nb */", list);
    // Scan was given a bare LF; the text is replaced to hold the CR LF pair that the expected
    // output has.
    list[0]->SourceCode = u"/* a\r\nb */";
    column = 8;
    emitter.p3_outputtoken(list[0], ofSql);
    EXPECT_EQ(out, u"/* a\r\n        b */");
    EXPECT_EQ(list[0]->SourceCode, out);
}

TEST_F(TokenTextEmitterTest, CompactModeFlowsTextAndBreaksBeforeTheTokenThatPassesTheWidth)
{
    GlobalFmtOpt->SetCompactMode(cpmugly);
    // The a and b words with one blank each fill 10 + 10 = 20, so the c word starts a new line.
    // The note comes out as a block comment, because a line comment would swallow whatever follows
    // it on the same line.
    GlobalFmtOpt->SetLineWidth(20);
    TSourceTokenList list(true);
    Scan(u"aaaaaaaaa bbbbbbbbb ccccccccc -- note", list);
    for (TSourceToken* t : list) {
        if (t->TokenType == ttWhiteSpace)
            continue;
        emitter.p3_outputtoken(t, ofSql);
        emitter.p3_outputspace(2, ofSql, false);  // two blanks come out as one
    }
    EXPECT_EQ(out, u"aaaaaaaaa bbbbbbbbb \r\nccccccccc \r\n/* -- note */ ");

    // A break inside a line becomes a blank; a break at the start of a line stands.
    out.clear();
    // Cleared together with out; a width left from the text above would turn the first break into
    // a blank.
    width = 0;
    emitter.p3_outputlinebreak(1, ofSql);
    emitter.p3_outputstr(u"x", 1, true, ofSql, false);
    emitter.p3_outputlinebreak(1, ofSql);
    emitter.p3_outputstr(u"y", 1, true, ofSql, false);
    EXPECT_EQ(out, u"\r\nx y");
}

TEST_F(TokenTextEmitterTest, CompactModeNeverBreaksInsideADottedNameOrAfterAUnaryMinus)
{
    TSourceTokenList list(true);
    // The check gets only the token, so what stands before it must be reached through the token,
    // here one that Scan put in a list. The s may be broken before, as it begins the dotted name.
    Scan(u"s.t x - 1 y", list);
    EXPECT_FALSE(TLzTokenTextEmitter::p3_isbreakabletoken(Find(list, u"t")));
    EXPECT_FALSE(TLzTokenTextEmitter::p3_isbreakabletoken(Find(list, u"1")));
    EXPECT_TRUE(TLzTokenTextEmitter::p3_isbreakabletoken(Find(list, u"x")));
    EXPECT_TRUE(TLzTokenTextEmitter::p3_isbreakabletoken(Find(list, u"s")));
}

}  // namespace
