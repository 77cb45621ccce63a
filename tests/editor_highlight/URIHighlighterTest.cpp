/*
 * Runs the URI highlighter over single lines of text and compares what it reports, first as whole
 * token lists through ScanLine, then token by token through SetLine, Next and GetTokenAttribute.
 * The table of the first test pins down where a link starts and where it stops. The second test
 * covers the attributes and the callback that decides whether a link counts as visited. A line has
 * to be set before a token's attribute is read, and the callback takes effect when the attribute
 * is asked for, without a new scan.
 */
#include "TokenScan.h"

#include "editor/highlight/InkURIHighlighter.h"

#include <gtest/gtest.h>

namespace {

using U = TInkURIHighlighter;

TEST(URIHighlighterTest, LinksInPlainText)
{
    const struct
    {
        const char* Line;
        std::vector<TScannedToken> Tokens;
    } Cases[] = {
        {"http://a.b/c.", Toks({{"http://a.b/c", U::tkHttpLink}, {".", U::tkUnknown}})},
        {"HTTP://Example.COM", Toks({{"HTTP://Example.COM", U::tkHttpLink}})},
        {"http://", Toks({{"http://", U::tkUnknown}})},
        {"httpx", Toks({{"httpx", U::tkUnknown}})},
        {"https://x.y/p?q=1&r=2#f", Toks({{"https://x.y/p?q=1&r=2#f", U::tkHttpsLink}})},
        {"www.foo", Toks({{"www", U::tkUnknown}, {".", U::tkUnknown}, {"foo", U::tkUnknown}})},
        {"www.foo.com", Toks({{"www.foo.com", U::tkWebLink}})},
        {"ab@cd", Toks({{"ab", U::tkUnknown}, {"@", U::tkUnknown}, {"cd", U::tkUnknown}})},
        {"ab@cd.ef.", Toks({{"ab@cd.ef", U::tkMailtoLink}, {".", U::tkUnknown}})},
        {"a..b@c.d", Toks({{"a", U::tkUnknown}, {".", U::tkUnknown}, {".", U::tkUnknown}, {"b@c.d", U::tkMailtoLink}})},
        {"http://a..b", Toks({{"http://a", U::tkHttpLink}, {".", U::tkUnknown}, {".", U::tkUnknown},
                             {"b", U::tkUnknown}})},
        {"http://a/../b", Toks({{"http://a/../b", U::tkHttpLink}})},
        {"(http://a.b)", Toks({{"(", U::tkUnknown}, {"http://a.b", U::tkHttpLink}, {")", U::tkUnknown}})},
        {"see ftp://f.x, mailto:me@x.y", Toks({{"see", U::tkUnknown}, {" ", U::tkSpace}, {"ftp://f.x", U::tkFtpLink},
                                              {",", U::tkUnknown}, {" ", U::tkSpace},
                                              {"mailto:me@x.y", U::tkMailtoLink}})},
        {"news:comp.lang news://h/g", Toks({{"news:comp.lang", U::tkNewsLink}, {" ", U::tkSpace},
                                           {"news://h/g", U::tkNewsLink}})},
        {"gopher://g nntp://n telnet://t wais://w prospero://p",
         Toks({{"gopher://g", U::tkGopherLink}, {" ", U::tkSpace}, {"nntp://n", U::tkNntpLink}, {" ", U::tkSpace},
               {"telnet://t", U::tkTelnetLink}, {" ", U::tkSpace}, {"wais://w", U::tkWaisLink}, {" ", U::tkSpace},
               {"prospero://p", U::tkProsperoLink}})},
        {"", {}},
    };
    // One highlighter scans all cases in turn, so nothing of one line may leak into the next. The
    // empty line at the end must give no tokens.
    U H;
    for (const auto& Case : Cases)
        EXPECT_EQ(ScanLine(H, QString::fromUtf8(Case.Line)), Case.Tokens) << Case.Line;
}

TEST(URIHighlighterTest, AttributesAndVisitedLinks)
{
    U H;
    EXPECT_EQ(H.GetAttrCount(), 2);
    EXPECT_EQ(H.URIAttri()->Foreground(), clBlue);
    EXPECT_EQ(H.URIAttri()->Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(H.VisitedURIAttri()->Foreground(), clPurple);
    EXPECT_EQ(H.GetDefaultAttribute(6), H.URIAttri());
    EXPECT_EQ(H.GetDefaultAttribute(7), H.VisitedURIAttri());
    // Index 0 has no default attribute and gives a null pointer, so a caller has to test the
    // result.
    EXPECT_EQ(H.GetDefaultAttribute(0), nullptr);
    EXPECT_EQ(H.GetRange(), 0);

    // The line splits into link, blank, link, blank and x; the calls of Next below walk through
    // these five tokens.
    H.SetLine(QStringLiteral("http://Seen.org http://new.org x"), 0);
    EXPECT_EQ(H.GetTokenAttribute(), H.URIAttri());
    QStringList Asked;
    H.SetAlreadyVisitedURIFunc([&](const QString& Uri) {
        Asked << Uri;
        return Uri == QStringLiteral("http://Seen.org");
    });
    // The current token changes its attribute at once, though neither SetLine nor Next was called
    // since the callback was set.
    EXPECT_EQ(H.GetTokenAttribute(), H.VisitedURIAttri());
    EXPECT_EQ(Asked, QStringList{QStringLiteral("http://Seen.org")});  // asked in the original case
    H.Next();
    EXPECT_EQ(H.GetTokenAttribute(), H.GetDefaultAttribute(4));
    H.Next();
    EXPECT_EQ(H.GetTokenAttribute(), H.URIAttri());
    // Two steps, over the second blank and onto the x, which has the attribute of plain text.
    H.Next();
    H.Next();
    EXPECT_EQ(H.GetTokenAttribute(), H.GetDefaultAttribute(1));
    // An empty function switches the visited check off, so the link seen before is an ordinary one
    // again.
    H.SetAlreadyVisitedURIFunc({});
    H.SetLine(QStringLiteral("http://Seen.org"), 0);
    EXPECT_EQ(H.GetTokenAttribute(), H.URIAttri());
}

} // namespace
