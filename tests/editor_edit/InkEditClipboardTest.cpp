/*
 * Passes text through the application clipboard with copy, cut and paste, and checks the text and
 * the formats that travel with it. A format beside the plain text tells paste whether to insert a
 * column block or a stream. The clipboard is shared by the tests, so each one fills it before
 * reading from it.
 */
#include "InkEditEditSupport.h"

#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(InkEditClipboard, ColumnBlockRoundTripsAsAColumnBlock) {
  auto src = MakeEdit({QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("abcdef")});
  src->SetOptions(With(src->Options(), {eoTrimTrailingSpaces}));
  src->SetSelectionMode(smColumn);
  // Selects columns 2 to 4 of three rows. The middle row has only "b" there.
  src->SetCaretAndSelection({5, 3}, {2, 1}, {5, 3});
  Key(*src, Qt::Key_C, Qt::ControlModifier);
  // Rows travel padded even with trimming on, and the option stays on.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bcd\r\nb  \r\nbcd"));
  EXPECT_TRUE(src->Options().contains(eoTrimTrailingSpaces));
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(md->hasFormat(InkEditClipboardFormat));
  // The first byte of the editor's own format is the selection mode. It lets dst, which is in
  // stream mode, paste a column block.
  EXPECT_EQ(md->data(InkEditClipboardFormat).at(0), char(smColumn));

  auto dst = MakeEdit({QStringLiteral("xxxx"), QStringLiteral("yyyy"), QStringLiteral("zzzz")});
  ASSERT_EQ(dst->SelectionMode(), smNormal);
  dst->SetCaretXY({2, 1});
  Key(*dst, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(LinesOf(*dst), (QStringList{"xbcdxxx", "yb  yyy", "zbcdzzz"}));
  dst->Undo();  // the whole paste is one step
  EXPECT_EQ(LinesOf(*dst), (QStringList{"xxxx", "yyyy", "zzzz"}));
}

TEST(InkEditClipboard, FormatsOfOtherEditorsAndPlainText) {
  struct Case {
    const char* format;
    char byte;
    QStringList expected;
  };
  // In the block type format the byte decides: 2 pastes a column, 0 a stream. A column puts "2" at
  // column 2 of the next line, while a stream splits "xy" and carries the "y" behind "2".
  const Case cases[] = {
      {"MSDEVColumnSelect", 2, {"x1y", "x2"}},
      {"Borland IDE Block Type", 2, {"x1y", "x2"}},
      {"Borland IDE Block Type", 0, {"x1", "2y", "x"}},
      {nullptr, 0, {"x1", "2y", "x"}},
  };
  for (const Case& c : cases) {
    auto* md = new QMimeData;
    md->setText(QStringLiteral("1\r\n2"));
    if (c.format) md->setData(QString::fromLatin1(c.format), QByteArray(1, c.byte));
    // The clipboard takes ownership of md, so each case needs a new object and none is deleted
    // here.
    QApplication::clipboard()->setMimeData(md);
    auto e = MakeEdit({QStringLiteral("xy"), QStringLiteral("x")});
    e->SetCaretXY({2, 1});
    e->PasteFromClipboard();
    EXPECT_EQ(LinesOf(*e), c.expected) << (c.format ? c.format : "plain") << int(c.byte);
  }
}

TEST(InkEditClipboard, CutAndPasteKeepTheirTextAndRespectReadOnly) {
  auto e = MakeEdit({QStringLiteral("ab  "), QStringLiteral("cd")});
  e->SetCaretAndSelection({2, 2}, {2, 1}, {2, 2});
  e->CutToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b  \r\nc"));
  EXPECT_EQ(LinesOf(*e), (QStringList{"ad"}));
  e->SetReadOnly(true);
  // A refused paste leaves text and caret alone. Once the flag is cleared, the same paste goes in
  // at column 2, where the cut left the caret, and restores both lines.
  e->PasteFromClipboard();
  EXPECT_EQ(LinesOf(*e), (QStringList{"ad"}));
  e->SetReadOnly(false);
  e->PasteFromClipboard();
  EXPECT_EQ(LinesOf(*e), (QStringList{"ab  ", "cd"}));
  // Copy without a selection leaves the clipboard alone.
  QApplication::clipboard()->setText(QStringLiteral("keep"));
  e->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));
}
