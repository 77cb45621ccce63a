// The HTML and RTF output: each token's element and escaped text, the documents the facade
// answers, and, over the query corpus, that the markup taken away leaves the plain text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/MarkupRenderers.h"
#include "core/TokenTextEmitter.h"
#include "facade/Korvel.h"
#include "dialects/oracle/OracleSqlParser.h"

using namespace layouttest;

// Tests markup output at two levels: Render writes one token through the HTML or RTF token writer,
// and Pipeline sends a whole text through the facade. The central rule is that a marked-up
// document, read back with MarkupToPlainText, equals the plain formatting of the same SQL.
// Comparable first brings both sides to one form, and OnlyWriterMarkup looks for SQL characters
// that reached the HTML unescaped. Output depends on the global options, so tests set them before
// rendering and the fixture restores the defaults around each test.
class MarkupOutput : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }

    // One token rendered alone in a format.
    std::u16string Render(const std::u16string& text, TTokenType type, TOutputFmt f, TDbVendor vendor = DbVOracle,
                          TDBObjType objType = ttObjUnknown)
    {
        TSourceTokenList list(true);
        TSourceToken* t = Append(list, text, type);
        t->DBObjType = objType;
        std::u16string out;
        int width = 0;
        // The emitter gets pointers to these two locals, so they must outlive it. The callback
        // answers 0 for every token.
        TLzTokenTextEmitter emitter(&out, &width, vendor, [](TSourceToken*) { return 0; });
        if (IsHtmlFormat(f))
            p3_outputtokenhtml(emitter, t, f);
        else
            p3_outputtokenrtf(emitter, t, f);
        return out;
    }
};

namespace {

// Formats a text in the given output format. The static makes the grammar registration run once,
// on the first call, before this function builds a TKorvel.
std::u16string Pipeline(const std::u16string& text, TOutputFmt f, TDbVendor vendor = DbVOracle)
{
    // The shared library registers the Oracle grammar when it is loaded; a test program does it.
    static const bool grammar = (RegisterOracleSqlGrammar(), true);
    (void)grammar;
    TKorvel korvel(vendor);
    korvel.SetSqlTextFromString(text);
    // Plain text comes back as lines and is joined with CRLF, the last line included; Comparable
    // drops that final break again.
    if (f == ofSql) {
        korvel.PrettyPrint();
        std::u16string r;
        for (const std::u16string& l : korvel.FormattedSqlText())
            r += l + u"\r\n";
        return r;
    }
    return IsHtmlFormat(f) ? korvel.ToHtml(f) : korvel.ToRTF(f);
}

// Line breaks as LF, none at the end, and a tab as wide as the input tab size: the form in which
// markup text and plain text compare.
std::u16string Comparable(const std::u16string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A tab becomes the full tab size, not the distance to the next tab stop: with size 4, a
        // tab always counts as four blanks.
        if (s[i] == u'\t') {
            r.append(static_cast<std::size_t>(GlobalFmtOpt->InputTabSize()), u' ');
        } else if (s[i] == u'\r') {
            r += u'\n';
            // CRLF counts as one break, and so does a CR alone; an LF is copied as it is.
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else {
            r += s[i];
        }
    }
    // Only breaks come off the end. A blank after the last break stops the loop and stays in the
    // comparison.
    while (!r.empty() && r.back() == u'\n')
        r.pop_back();
    return r;
}

// Every "<" of an HTML text opens one of the tags the writer makes, every "&" a reference: no
// character of the SQL reads as markup.
::testing::AssertionResult OnlyWriterMarkup(const std::u16string& html)
{
    static const char16_t* const kTags[] = {u"<span style=\"", u"</span>", u"<font ", u"</font>", u"<b>", u"</b>",
                                            u"<i>", u"</i>", u"<u>", u"</u>", u"<strike>", u"</strike>",
                                            u"<br/>", u"<div>", u"</div>"};
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == u'<') {
            bool known = false;
            for (const char16_t* tag : kTags)
                known = known || html.compare(i, std::char_traits<char16_t>::length(tag), tag) == 0;
            if (!known)
                return ::testing::AssertionFailure() << "stray '<' at " << i << ": " << Show(html.substr(i, 40));
            // Jumping to the end of the tag skips its attributes and its own closing bracket, so a
            // '>' met by the loop is a stray one. The npos check must come before the loop's
            // increment, which would wrap npos round to 0.
            i = html.find(u'>', i);
            if (i == std::u16string::npos)
                return ::testing::AssertionFailure() << "unclosed tag";
        } else if (html[i] == u'>') {
            return ::testing::AssertionFailure() << "stray '>' at " << i << ": " << Show(html.substr(i, 40));
        } else if (html[i] == u'&') {
            const std::size_t semi = html.find(u';', i);
            // The length is tested, not the name: the semicolon may stand at most 6 places after
            // the ampersand. For an nbsp reference the distance is 5.
            if (semi == std::u16string::npos || semi - i > 6)
                return ::testing::AssertionFailure() << "stray '&' at " << i << ": " << Show(html.substr(i, 40));
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::u16string> CorpusQueries()
{
    // Lines holding only @@@@ separate the queries, and what stands before the first is a header.
    // If the file cannot be opened no line is read, header stays true and the result is empty.
    std::ifstream in(std::string(TIDEWELL_QUERY_DATA) + "/oracle_queries.sql");
    std::vector<std::u16string> cases;
    std::string line;
    std::string current;
    bool header = true;
    auto push = [&] {
        if (!header)
            cases.push_back(Utf8ToU16(current));
    };
    while (std::getline(in, line)) {
        if (line == "@@@@") {
            push();
            header = false;
            current.clear();
        } else if (!header) {
            // The line feed goes in front of each further line. Empty lines at the start of a
            // query vanish, because current is still empty when the next line comes.
            current += current.empty() ? line : "\n" + line;
        }
    }
    // The last query has no separator after it to trigger the push.
    push();
    return cases;
}

const std::u16string kKeywordSpan = u"<span style=\"color: blue; \">";
const std::u16string kSymbolSpan = u"<span style=\"color: silver; \">";

}  // namespace

TEST_F(MarkupOutput, HtmlTokensTakeTheirElementAndAreEscaped)
{
    struct Case {
        const char16_t* text;
        TTokenType type;
        TOutputFmt format;
        TDbVendor vendor;
        TDBObjType objType;
        std::u16string expected;
    };
    // Escaping depends on the token type: '<' and '&' become numeric references in a single-quoted
    // string and named ones in the other cases. The >= and || tokens get no element, only their
    // text. Vendor and object kind matter too: @@version is an ordinary keyword for Oracle but has
    // its own style for MSSQL, and emp is styled as a table.
    const Case cases[] = {
        {u"SELECT", ttKeyWord, ofhtml, DbVOracle, ttObjUnknown, kKeywordSpan + u"SELECT</span>"},
        {u"SELECT", ttKeyWord, ofhtml2, DbVOracle, ttObjUnknown, u"<font color = \"blue\">SELECT</font>"},
        {u"'a<b & \"c\"'", ttSQString, ofhtml, DbVOracle, ttObjUnknown,
         u"<span style=\"color: red; \">'a&#60;b&nbsp;&#38;&nbsp;&quot;c&quot;'</span>"},
        {u"<>", ttMultiCharOperator, ofhtml, DbVOracle, ttObjUnknown, kSymbolSpan + u"&lt;&gt;</span>"},
        {u"<", ttLessThan, ofhtml, DbVOracle, ttObjUnknown, kSymbolSpan + u"&lt;</span>"},
        {u">=", ttGreaterThanOrEqual, ofhtml, DbVOracle, ttObjUnknown, u"&gt;="},
        {u"||", ttConcatenationOP, ofhtml, DbVOracle, ttObjUnknown, u"||"},
        {u"\"A&B <c>\"", ttDQString, ofhtml, DbVOracle, ttObjUnknown,
         u"<span style=\"color: maroon; \">&quot;A&amp;B&nbsp;&lt;c&gt;&quot;</span>"},
        {u"-- a < b", ttDoublehyphenComment, ofhtml, DbVOracle, ttObjUnknown,
         u"<span style=\"color: green; font-style: italic; \">&#45;&#45;&nbsp;a&nbsp;&lt;&nbsp;b</span>"},
        {u"/* x>y */", ttSlashStarComment, ofhtml2, DbVOracle, ttObjUnknown,
         u"<font color = \"green\"><i>/*&nbsp;x&gt;y&nbsp;*/</i></font>"},
        {u"@@version", ttKeyWord, ofhtml, DbVMssql, ttObjUnknown,
         u"<span style=\"color: fuchsia; font-style: italic; \">@@version</span>"},
        {u"@@version", ttKeyWord, ofhtml, DbVOracle, ttObjUnknown, kKeywordSpan + u"@@version</span>"},
        {u"sp_who", ttIdentifier, ofhtml, DbVMssql, ttObjUnknown, u"<span style=\"color: #8000FF; \">sp_who</span>"},
        {u"emp", ttIdentifier, ofhtml, DbVOracle, ttObjTable, u"<span style=\"color: maroon; \">emp</span>"},
        {u"f", ttIdentifier, ofhtml, DbVOracle, ttObjFunction,
         u"<span style=\"color: #FF0080; font-weight: bold; \">f</span>"},
        {u"NUMBER", ttKeyWord, ofhtml, DbVOracle, ttObjDataType,
         u"<span style=\"color: black; font-style: italic; \">NUMBER</span>"},
        {u"no_data_found", ttIdentifier, ofhtml, DbVOracle, ttObjOracleExceptionName,
         u"<span style=\"color: maroon; font-style: italic; \">no_data_found</span>"},
        {u":x", ttBindVar, ofhtml, DbVOracle, ttObjUnknown, u"<span style=\"color: maroon; \">:x</span>"},
        {u"42", ttNumber, ofhtml, DbVOracle, ttObjUnknown, u"<span style=\"color: black; \">42</span>"},
        {u"(", ttOpenBracket, ofhtml, DbVOracle, ttObjUnknown, u"<span style=\"color: maroon; \">(</span>"},
        {u"x<y&z", ttUnknown, ofhtml, DbVOracle, ttObjUnknown, u"x&lt;y&amp;z"},
        {u"[a b]", ttBRString, ofhtml, DbVMssql, ttObjUnknown, u"<span style=\"color: maroon; \">[a&nbsp;b]</span>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(Render(c.text, c.type, c.format, c.vendor, c.objType)), Show(c.expected)) << Show(c.text);
}

TEST_F(MarkupOutput, HtmlLineBreaksAndTabsKeepTheirPlace)
{
    // With a tab size of 3, one blank and one tab make 1 + 3 = 4 nbsp references. The typed break
    // stays in the output, and the br tag follows it.
    GlobalFmtOpt->SetInputTabSize(3);
    EXPECT_EQ(Render(u"\r\n \t", ttReturn, ofhtml), u"\r\n<br/>&nbsp;&nbsp;&nbsp;&nbsp;");
    EXPECT_EQ(Render(u"\t ", ttWhiteSpace, ofhtml2), u"&nbsp;&nbsp;&nbsp;&nbsp;");
    // A block comment keeps its breaks as typed, LF alone included, each made visible.
    EXPECT_EQ(Render(u"/*a\nb\r\nc*/", ttSlashStarComment, ofhtml2),
              u"<font color = \"green\"><i>/*a\n<br/>b\r\n<br/>c*/</i></font>");
}

TEST_F(MarkupOutput, RtfTokensArePiecesOfTheirElement)
{
    struct Case {
        const char16_t* text;
        TTokenType type;
        std::u16string expected;
    };
    // One blank after a control word is its delimiter, not text. So the blank-and-tab case ends in
    // 4 blanks: the delimiter, the typed blank and 2 for the tab. Characters outside ASCII appear
    // as a hex byte (e9) or as a decimal code with a question mark as fallback (937). Each further
    // line of a block comment repeats the whole element after its break.
    const Case cases[] = {
        {u"SELECT", ttKeyWord, u"\\plain \\f0\\fs20\\cf9 SELECT"},
        {u"||", ttConcatenationOP, u"\\plain \\f0\\fs20\\cf3 ||"},
        {u"\\", ttBackSlash, u"\\\\"},
        {u"{x}", ttUnknown, u"\\{x\\}"},
        {u"'caf\u00e9 \u03a9'", ttSQString, u"\\plain \\f0\\fs20\\cf10 'caf\\'e9 \\u937?'"},
        {u"-- n\tb", ttDoublehyphenComment, u"\\plain \\f0\\i\\fs20\\cf12 -- n  b"},
        {u"/* a\r\n b\r\n c */", ttSlashStarComment,
         u"\\plain \\f0\\i\\fs20\\cf13 /* a\r\n\\line \\plain \\f0\\i\\fs20\\cf13  b\r\n\\line \\plain \\f0\\i\\fs20\\cf13  c */"},
        {u"\r\n\t", ttReturn, u"\r\n\\line   "},
        {u" \t", ttWhiteSpace, u"\\plain\\f0\\fs20    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(Render(c.text, c.type, ofrtf)), Show(c.expected)) << Show(c.text);
}

TEST_F(MarkupOutput, FacadeAnswersHtmlDocuments)
{
    const std::u16string sql = u"select a, 'x<y' from t where b <> 1 and c > 2";
    const std::u16string span = Pipeline(sql, ofhtml);
    // With start position 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(span.rfind(u"<div><span style=\"font-family: Courier New; font-size: 10pt;\">\r\n", 0), 0u) << Show(span);
    EXPECT_NE(span.find(kKeywordSpan + u"SELECT</span>"), std::u16string::npos) << Show(span);
    EXPECT_NE(span.find(u"'x&#60;y'"), std::u16string::npos);
    EXPECT_NE(span.find(u"&lt;&gt;"), std::u16string::npos);
    EXPECT_NE(span.find(u"\r\n<br/>"), std::u16string::npos);
    EXPECT_TRUE(OnlyWriterMarkup(span));
    EXPECT_EQ(Show(Comparable(MarkupToPlainText(span, ofhtml))), Show(Comparable(Pipeline(sql, ofSql))));

    const std::u16string font = Pipeline(sql, ofhtml2);
    EXPECT_EQ(font.rfind(u"<font face=\"Courier New\" size=\"2\">\r\n", 0), 0u) << Show(font);
    EXPECT_NE(font.find(u"<font color = \"blue\">SELECT</font>"), std::u16string::npos) << Show(font);
    EXPECT_TRUE(OnlyWriterMarkup(font));

    // A format of the other kind falls back to the kind's first format.
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(sql);
    EXPECT_EQ(korvel.ToHtml(ofrtf), span);
}

TEST_F(MarkupOutput, FacadeAnswersRtfDocuments)
{
    // Two statements show whether the document is started anew for each one. The braces in the
    // comment would open and close an RTF group if they were not escaped.
    const std::u16string sql = u"select a /* x { y } */ from t;\nselect b from u;";
    const std::u16string rtf = Pipeline(sql, ofrtf);
    EXPECT_EQ(rtf.rfind(u"{\\rtf1\\ansi\\ansicpg0\\deff0\\deflang0\\deflangfe0{\\fonttbl{\\f0\\fnil\\fcharset1 Courier "
                        u"New;}{\\f1\\fnil\\fcharset1 Times New Roman;}}{\\colortbl;\\red128\\green0\\blue0;\\red0\\green0\\blue0;"
                        u"\\red192\\green192\\blue192;\\red255\\green0\\blue128;",
                        0),
              0u)
        << Show(rtf);
    // Counts the colour entries up to the brace that closes the table. When none is left, find
    // gives npos, which is not below the brace position, and the loop ends. The cf numbers in the
    // token cases index this table, where 0 is the empty entry before the first semicolon.
    std::size_t colours = 0;
    const std::size_t table = rtf.find(u"{\\colortbl;");
    for (std::size_t i = rtf.find(u"\\red", table); i < rtf.find(u'}', table); i = rtf.find(u"\\red", i + 1))
        ++colours;
    EXPECT_EQ(colours, 34u);
    // One document for the whole text: the header once, the closing brace at the very end.
    EXPECT_EQ(rtf.find(u"{\\rtf1", 1), std::u16string::npos);
    EXPECT_EQ(Comparable(rtf).back(), u'}');
    EXPECT_NE(rtf.find(u"\\{ y \\}"), std::u16string::npos) << Show(rtf);
    EXPECT_EQ(Show(Comparable(MarkupToPlainText(rtf, ofrtf))), Show(Comparable(Pipeline(sql, ofSql))));

    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(sql);
    EXPECT_EQ(korvel.ToRTF(ofhtml), rtf);
}

TEST_F(MarkupOutput, KeptLayoutFormatsShowTheInputAsTyped)
{
    // The comparison is with the typed text, not a formatted one: the double blank, the tab and
    // the mixed keyword case must all come through.
    const std::u16string sql = u"Select  a,\n\tB -- c & d\nFROM t where x<1";
    GlobalFmtOpt->SetInputTabSize(4);
    for (TOutputFmt f : {ofhtmlkeeplayout, ofhtmlkeeplayout2, ofrtfkeeplayout}) {
        const std::u16string out = Pipeline(sql, f);
        EXPECT_EQ(Show(Comparable(MarkupToPlainText(out, f))), Show(Comparable(sql))) << static_cast<int>(f);
    }
    // The case-changing variant applies the keyword case only.
    const std::u16string cased = MarkupToPlainText(Pipeline(sql, ofhtmlkeeplayoutmodifycase), ofhtml);
    EXPECT_NE(cased.find(u"SELECT  a,"), std::u16string::npos) << Show(cased);
}

TEST(MarkupText, ReadsWhatAReaderSeesAndSurvivesBrokenMarkup)
{
    struct Case {
        const char16_t* text;
        TOutputFmt format;
        const char16_t* expected;
    };
    // The CRLF before a br tag is not visible text, so the two give one break. An unknown
    // reference and a lone ampersand stay as typed, while an unclosed tag swallows the rest. In
    // RTF the font table gives no text, and a valid code takes its question mark with it. A bad
    // hex byte leaves zz, an over-large code leaves its question mark, and a lone backslash at the
    // end stays.
    const Case cases[] = {
        {u"<b>a</b>&nbsp;&lt;&amp;&gt;&quot;&#60;&#45;\r\n<br/>b", ofhtml2, u"a <&>\"<-\nb"},
        {u"a &b; &", ofhtml, u"a &b; &"},
        {u"a <span", ofhtml, u"a "},
        {u"{\\rtf1{\\fonttbl{\\f0 X;}}\\plain \\f0\\b\\fs20\\cf1 a\\{\\}\\\\\\'e9\\u937?\r\n\\line b}", ofrtf,
         u"a{}\\\u00e9\u03a9\nb"},
        {u"x\\'zz\\u99999999999?\\", ofrtfkeeplayout, u"xzz?\\"},
        {u"<b>kept</b>", ofSql, u"<b>kept</b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(MarkupToPlainText(c.text, c.format)), Show(c.expected)) << Show(c.text);
}

TEST_F(MarkupOutput, CaseOnlyTextKeepsTheLayout)
{
    // The uneven breaks and runs of blanks must survive, and so must the quoted string; only the
    // keywords change case.
    const std::u16string sql = u"select a,\n      b   from t\n  where  x = 'Mixed'";
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(sql);
    EXPECT_EQ(Show(Comparable(korvel.ToTextModifyCaseOnly())),
              Show(u"SELECT a,\n      b   FROM t\n  WHERE  x = 'Mixed'"));
}

// Over every query of the corpus, in an HTML and an RTF format: the markup taken away leaves
// exactly the plain text of the same formatting, and the HTML holds no markup of its own.
TEST_F(MarkupOutput, MarkupRemovedLeavesThePlainTextOfTheCorpus)
{
    const std::vector<std::u16string> queries = CorpusQueries();
    // A corpus that fails to load gives an empty vector, and the loop below would then pass
    // without comparing anything. The assertion ends the test instead.
    ASSERT_GT(queries.size(), 10u);
    for (const std::u16string& query : queries) {
        SCOPED_TRACE(Show(query.substr(0, 200)));
        // One plain result serves both comparisons, so HTML and RTF are held to the same text.
        const std::u16string plain = Comparable(Pipeline(query, ofSql));
        const std::u16string html = Pipeline(query, ofhtml);
        EXPECT_TRUE(OnlyWriterMarkup(html));
        EXPECT_EQ(Show(Comparable(MarkupToPlainText(html, ofhtml))), Show(plain));
        const std::u16string rtf = Pipeline(query, ofrtf);
        EXPECT_EQ(Show(Comparable(MarkupToPlainText(rtf, ofrtf))), Show(plain));
    }
}

TEST_F(MarkupOutput, CompactOutputKeepsTheInvariantToo)
{
    // These options stay in force for every Pipeline call below, so plain and marked-up output are
    // formatted alike. The line comment in the middle needs a break after it: joined to it, the
    // rest of the statement would become comment.
    GlobalFmtOpt->SetCompactMode(cpmugly);
    GlobalFmtOpt->SetLineWidth(30);
    const std::u16string sql = u"select a, b -- note\n, c from t where x = 'q' and y < 2";
    const std::u16string plain = Comparable(Pipeline(sql, ofSql));
    for (TOutputFmt f : {ofhtml, ofrtf})
        EXPECT_EQ(Show(Comparable(MarkupToPlainText(Pipeline(sql, f), f))), Show(plain)) << Show(Pipeline(sql, f));
}
