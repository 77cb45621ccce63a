/*
 * Checks which highlighted links are turned into URLs, and that a click opens one only while Ctrl
 * is held. The table cases call the static LinkUrl with a text and a token kind. The click test
 * attaches a highlighter and an opener to a shown editor and replaces UrlOpener, so the URL lands
 * in a list and no browser starts.
 */
#include "editor/uri/InkURIOpener.h"
#include "editor/widget/InkEdit.h"
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
  const char* Text;
  int Kind;
  const char* Url;  // empty: refused
};

class URIOpenerLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(URIOpenerLinks, OnlyWebAndMailLinksOpen) {
  const QUrl url = TInkURIOpener::LinkUrl(QString::fromUtf8(GetParam().Text), GetParam().Kind);
  EXPECT_EQ(url.toString().toStdString(), GetParam().Url);
}

// The kind decides what is put in front of a bare text, but a mail text that already has mailto:
// gets no second one. The kind alone doesn't admit a text: file: and javascript: tagged as
// tkHttpLink still give an empty URL, as do a missing host and a blank inside the host.
INSTANTIATE_TEST_SUITE_P(
    Table, URIOpenerLinks,
    testing::Values(LinkCase{"www.example.com/a", TInkURIHighlighter::tkWebLink, "http://www.example.com/a"},
                    LinkCase{"scott@example.com", TInkURIHighlighter::tkMailtoLink, "mailto:scott@example.com"},
                    LinkCase{"mailto:scott@example.com", TInkURIHighlighter::tkMailtoLink, "mailto:scott@example.com"},
                    LinkCase{"https://example.com/?q=1", TInkURIHighlighter::tkHttpsLink, "https://example.com/?q=1"},
                    LinkCase{"ftp://ftp.example.com/f", TInkURIHighlighter::tkFtpLink, "ftp://ftp.example.com/f"},
                    LinkCase{"telnet://host", TInkURIHighlighter::tkTelnetLink, ""},
                    LinkCase{"file:///etc/passwd", TInkURIHighlighter::tkHttpLink, ""},
                    LinkCase{"javascript:alert(1)", TInkURIHighlighter::tkHttpLink, ""},
                    LinkCase{"http://", TInkURIHighlighter::tkHttpLink, ""},
                    LinkCase{"http://exa mple.com", TInkURIHighlighter::tkHttpLink, ""}));

TEST(URIOpener, CtrlClickOpensTheLinkAndMarksItVisited) {
  auto e = MakeEdit<TInkEdit>({QStringLiteral("see http://example.com/x now")});
  TInkURIHighlighter hl;
  e->SetHighlighter(&hl);
  TInkURIOpener opener;
  QList<QUrl> opened;
  opener.UrlOpener = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  opener.SetEditor(e.get());
  opener.SetURIHighlighter(&hl);
  EXPECT_EQ(e->KbdHandler().KeyDownCount(), 1);
  // Column 10 is inside the link, which starts at column 5 behind "see ". The 2 pixels move the
  // point off the corner of the cell.
  const QPoint p = e->RowColumnToPixels(e->BufferToDisplayPos({10, 1})) + QPoint(2, 2);
  // Without Ctrl nothing opens.
  QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_TRUE(opened.isEmpty());
  QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://example.com/x")));
  // Visited links are looked up without regard to case.
  EXPECT_TRUE(opener.VisitedURI(QStringLiteral("HTTP://EXAMPLE.COM/X")));
  // A press and release more than 4 pixels apart is a drag, not a click.
  QTest::mousePress(e->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
  QTest::mouseRelease(e->viewport(), Qt::LeftButton, Qt::ControlModifier, p + QPoint(6, 0));
  EXPECT_EQ(opened.size(), 1);
  // Passing nullptr takes the opener's key-down handler out of the editor again.
  opener.SetEditor(nullptr);
  EXPECT_EQ(e->KbdHandler().KeyDownCount(), 0);
}

}  // namespace
