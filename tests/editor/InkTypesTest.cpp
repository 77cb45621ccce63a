/*
 * Checks the text, encoding, clipboard and drawing helpers that the editor builds on. Most tests
 * run small tables of inputs through one routine, and related routines are compared with each
 * other, such as the specialised and general tab expanders. Position results come in two
 * conventions, some counted from 1 with 0 for no match, others from 0 with -1 or the length, so
 * callers must not mix them. The drawing tests paint into a QImage and inspect single pixels.
 */
#include "editor/InkCanvasText.h"
#include "editor/InkTypes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

QString Tabs(const char* s) { return QString::fromUtf8(s); }

TEST(InkTypes, ClampValue) {
  EXPECT_EQ(ClampValue(5, 1, 3), 3);
  EXPECT_EQ(ClampValue(0, 1, 3), 1);
  EXPECT_EQ(ClampValue(2, 4, 3), 4);  // the minimum wins
}

// The expected text keeps tab characters as fillers, one per column: at width 4, "a" takes column
// 1, three tabs fill columns 2 to 4, and "b" lands in column 5. At width 1 a tab becomes one
// blank.
struct ExpandCase {
  const char* line;
  int tabWidth;
  const char* expected;
  bool hasTabs;
};

TEST(InkTypes, TabExpansionEndsRunsOnTabStops) {
  const ExpandCase cases[] = {
      {"a\tb", 4, "a\t\t\tb", true},
      {"a\tb", 1, "a b", true},
      {"ab", 4, "ab", false},
      {"\t", 6, "\t\t\t\t\t\t", true},
      {"abcdefg\tx", 6, "abcdefg\t\t\t\t\tx", true},  // 7 chars, stop at 12
      {"abc\t\tx", 8, "abc\t\t\t\t\t\t\t\t\t\t\t\t\tx", true},
      {"", 4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Preset to the wrong answer, so the test fails if the expander does not write the flag.
    bool has = !c.hasTabs;
    const QString out = ChooseTabExpanderEx(c.tabWidth)(Tabs(c.line), c.tabWidth, has);
    EXPECT_EQ(out, Tabs(c.expected));
    EXPECT_EQ(has, c.hasTabs);
    // The general routine agrees with the specialised one, and the display
    // width is the expanded length.
    EXPECT_EQ(ExpandTabsGeneral(Tabs(c.line), c.tabWidth), out);
    EXPECT_EQ(ExpandedLineLength(Tabs(c.line), c.tabWidth), out.size());
  }
  EXPECT_EQ(ChooseTabExpander(4)(Tabs("a\tb"), 4).size(), 5);
}

TEST(InkTypes, PowerOfTwo) {
  for (int w : {2, 4, 8, 1024, 65536}) EXPECT_TRUE(IsPowerOfTwo(w)) << w;
  // 1 and 131072 are powers of two as well, but lie outside the accepted range, which runs from 2
  // to 65536 in these cases.
  for (int w : {-4, 0, 1, 3, 6, 131072}) EXPECT_FALSE(IsPowerOfTwo(w)) << w;
}

TEST(InkTypes, CharIndexToCaretPos) {
  // Index 3 in "a\tb" is "b", in column 5 after the tab. That line ends in column 5, so index 6,
  // three characters past the end, gives 5 + 3 = 8. Indexes below 1 give column 1.
  struct Case {
    int index, tabWidth;
    const char* line;
    int expected;
  } const cases[] = {
      {3, 4, "a\tb", 5}, {2, 4, "a\tb", 2}, {10, 4, "ab", 10}, {1, 4, "\t", 1},
      {0, 4, "a\tb", 1}, {-3, 4, "", 1},    {3, 1, "a\tb", 3},  {3, 4, "\t\tb", 9},
      {6, 4, "a\tb", 8},  // past the end: each missing character adds one column
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharIndexToCaretPos(c.index, c.tabWidth, Tabs(c.line)), c.expected) << c.line << " @" << c.index;
}

TEST(InkTypes, CategoryScans) {
  const TCharCategoryTest digit = [](QChar c) { return c.isDigit(); };
  // Positions count from 1, so the digits stand at 3 and 5. A start outside 1 to 5 gives 0, the
  // same result as no match.
  const QString s = QStringLiteral("ab1c2");
  EXPECT_EQ(ScanForCharOfCategory(s, 1, digit), 3);
  EXPECT_EQ(ScanForCharOfCategory(s, 4, digit), 5);
  EXPECT_EQ(ScanForCharOfCategory(s, 0, digit), 0);
  EXPECT_EQ(ScanForCharOfCategory(s, 6, digit), 0);
  EXPECT_EQ(ScanBackForCharOfCategory(s, 4, digit), 3);
  EXPECT_EQ(ScanBackForCharOfCategory(s, 2, digit), 0);
  EXPECT_EQ(ScanBackForCharOfCategory(s, 6, digit), 0);
}

TEST(InkTypes, SlashEncodingRoundTrips) {
  // The text "\\." already looks like an encoded slash; it survives because its backslash is
  // doubled on encoding.
  for (const char* t : {"", "a/b\\c", "//\\\\", "\\.", "plain", "end\\"}) {
    const QString s = QString::fromUtf8(t);
    EXPECT_EQ(DecodeSlashes(EncodeSlashes(s)), s) << t;
  }
  // A slash turns into backslash and dot, a backslash into two, so the encoded text holds no
  // slash.
  EXPECT_EQ(EncodeSlashes(QStringLiteral("a/b\\")), QStringLiteral("a\\.b\\\\"));
}

TEST(InkTypes, StripClassNameAffixes) {
  EXPECT_EQ(StripClassNameAffixes(QStringLiteral("TInkSQLHighlighter")), QStringLiteral("SQL"));
  EXPECT_EQ(StripClassNameAffixes(QStringLiteral("tinkURIHIGHLIGHTER")), QStringLiteral("URI"));
  EXPECT_EQ(StripClassNameAffixes(QStringLiteral("TFooHighlighter")), QStringLiteral("Foo"));
  EXPECT_EQ(StripClassNameAffixes(QStringLiteral("MyHighlighter")), QStringLiteral("My"));
}

TEST(InkTypes, CaseMappingKeepsLength) {
  // German sharp s has no one-unit capital; it stays, so offsets hold.
  const QString s = QString::fromUtf8("straße ÉCOLE 𐐨");
  const QString up = UnicodeUpperCase(s);
  EXPECT_EQ(up.size(), s.size());
  // The last letter is a surrogate pair in both cases, so mapping it as one code point keeps the
  // length; mapping unit by unit would leave it unchanged.
  EXPECT_EQ(up, QString::fromUtf8("STRAßE ÉCOLE 𐐀"));
  EXPECT_EQ(UnicodeLowerCase(up), QString::fromUtf8("straße école 𐐨"));
  EXPECT_EQ(UnicodeUpperCase(QString()), QString());
  EXPECT_EQ(WideCharUpper(QChar(u'q')), QChar(u'Q'));
}

TEST(InkTypes, ReplaceTextW) {
  const QString s = QStringLiteral("Abc abc ABC");
  // Without flags the match is case-sensitive and stops after one replacement, so "Abc" is passed
  // over and "abc" is replaced.
  EXPECT_EQ(ReplaceTextW(s, "abc", "x", 0), QStringLiteral("Abc x ABC"));
  EXPECT_EQ(ReplaceTextW(s, "abc", "x", rfReplaceAll), QStringLiteral("Abc x ABC"));
  EXPECT_EQ(ReplaceTextW(s, "abc", "x", rfIgnoreCase), QStringLiteral("x abc ABC"));
  EXPECT_EQ(ReplaceTextW(s, "abc", "x", rfReplaceAll | rfIgnoreCase), QStringLiteral("x x x"));
  // An empty search text leaves the input as it is, even with rfReplaceAll.
  EXPECT_EQ(ReplaceTextW(s, "", "x", rfReplaceAll), s);
}

TEST(InkTypes, SmallStringRoutines) {
  EXPECT_EQ(TrimW(QString::fromUtf8(" \t\r\n\x01 ")), QString());
  EXPECT_EQ(TrimW(QStringLiteral("\t a b \n")), QStringLiteral("a b"));
  // Counts from 1: the last slash is the sixth character. FindLineEnd and ScanWideChar below count
  // from 0.
  EXPECT_EQ(LastDelimiterW(u"./", u"a/b.c/d"), 6);
  EXPECT_EQ(LastDelimiterW(u"./", u"abc"), 0);
  EXPECT_EQ(FindLineEnd(u"ab\r\ncd"), 2);
  EXPECT_EQ(FindLineEnd(u"abc"), 3);
  EXPECT_EQ(ScanWideChar(u"abc", QChar(u'c')), 2);
  EXPECT_EQ(ScanWideChar(u"abc", QChar(u'z')), -1);
  EXPECT_EQ(RepeatCharW(QChar(u'-'), 3), QStringLiteral("---"));
  EXPECT_EQ(RepeatCharW(QChar(u'-'), -1), QString());
}

TEST(InkTypes, CodePointOrderPutsSurrogatesLast) {
  const QString surrogate = QString::fromUtf8("𐐀");  // D801 DC00
  const QString privateUse(QChar(0xE000));
  // By plain unit value D801 sorts below E000, but as a code point the pair is U+10400 and sorts
  // above it.
  EXPECT_GT(CompareWideCodePointOrder(surrogate, privateUse, 1), 0);
  EXPECT_LT(CompareWideCodePointOrder(u"abc", u"abd", 3), 0);
  // The third argument limits how many units are compared, so the differing third letter is not
  // reached.
  EXPECT_EQ(CompareWideCodePointOrder(u"abc", u"abd", 2), 0);
  EXPECT_EQ(CompareWideCodePointOrder(u"abc", u"abc", 10), 0);
  EXPECT_EQ(CompareWideCodePointOrder(u"x", u"y", 0), 0);
}

TEST(InkTypes, AnsiCodePage) {
  // In code page 1252 byte 80 is the euro sign, while Latin-1 has a control character there.
  EXPECT_EQ(AnsiToUnicodeCP(QByteArray("\x80\xe9", 2), 1252), QString::fromUtf8("€é"));
  EXPECT_TRUE(WideCharFitsAnsi(QChar(0x20AC)));
  EXPECT_FALSE(WideCharFitsAnsi(QChar(0x0416)));
  EXPECT_EQ(KeyToUnicode('\x9f'), QChar(0x0178));
}

TEST(InkTypes, IsUTF8StreamLeavesPositionAlone) {
  // Among the refused inputs are overlong forms (E0 80 80, C1 81), an encoded surrogate (ED A0
  // 80), a value above U+10FFFF (F4 90 80 80) and sequences cut short. Pure ASCII and empty input
  // also give false, as they hold no multi-byte sequence to show that the text is UTF-8.
  struct Case {
    QByteArray bytes;
    bool utf8, bom;
  } const cases[] = {
      {QByteArray("\xEF\xBB", 2), false, false},    {QByteArray("\xEF\xBB\xBF" "x"), true, true},
      {QByteArray("ab\xC3\xA9"), true, false},      {QByteArray("\xC3\xA9\xA9"), false, false},
      {QByteArray("\xE0\x80\x80"), false, false},   {QByteArray("\xE0\xA0\x80"), true, false},
      {QByteArray("\xED\xA0\x80"), false, false},   {QByteArray("\xF0\x90\x80\x80"), true, false},
      {QByteArray("\xF4\x90\x80\x80"), false, false}, {QByteArray("\xC1\x81"), false, false},
      {QByteArray("\xC3"), false, false},           {QByteArray("plain ascii"), false, false},
      {QByteArray(), false, false},
      // The whole rest is judged, not its first 16 KB.
      {QByteArray(20000, 'a') + "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC", true, false},
      {QByteArray("\xC3\xA9") + QByteArray(20000, 'a') + "\xE9", false, false},
      {QByteArray("\xC3\xA9 ok \xE6\x9D"), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    // The four bytes in front make the test start away from position 0: a mark must be found at
    // the current position, and the stream must return there, not to its beginning.
    QByteArray data = "lead" + c.bytes;
    QBuffer buf(&data);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    buf.seek(4);
    bool bom = !c.bom;
    EXPECT_EQ(IsUTF8Stream(buf, bom), c.utf8);
    EXPECT_EQ(bom, c.bom);
    EXPECT_EQ(buf.pos(), 4);
  }
}

TEST(InkTypes, GradientRunsFromStartToEndColour) {
  QImage img(100, 4, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The painter lives in its own block, so painting has ended before the pixels are read.
    QPainter p(&img);
    DrawGradient(p, QColor(0, 0, 0), QColor(200, 100, 0), 5, img.rect(), true);
  }
  EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(img.pixel(99, 3)), QColor(200, 100, 0));
  // Halfway along, each channel is the mean of both ends: 100, 50, 0.
  EXPECT_EQ(QColor(img.pixel(50, 1)), QColor(100, 50, 0));
}

TEST(InkCanvasText, ClippedOpaqueOutputStaysInItsRectangle) {
  QImage img(60, 30, QImage::Format_RGB32);
  img.fill(Qt::white);
  QFont font(QStringLiteral("DejaVu Sans Mono"), 12);
  {
    QPainter p(&img);
    p.setFont(font);
    p.setBrush(QColor(0, 0, 255));
    p.setPen(Qt::black);
    // The count of 2 restricts the measurement to "MM", so both widths must agree.
    EXPECT_EQ(CanvasTextExtent(p, "MM").width(), DCTextExtent(font, u"MMxyz", 2).width());
    // The rectangle covers x 10 to 29 and y 5 to 24. The text starts left of it and is wider than
    // it, so both sides need clipping.
    CanvasTextRect(p, QRect(10, 5, 20, 20), 0, 5, QStringLiteral("WWWWWWWW"));
  }
  EXPECT_EQ(img.pixel(2, 10), qRgb(255, 255, 255));  // left of the rectangle: untouched
  EXPECT_EQ(img.pixel(45, 10), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(29, 24), qRgb(0, 0, 255));  // inside: the brush
  bool inked = false;
  // White has both channels high and the brush has full blue, so a pixel low in red and blue must
  // come from the black text.
  for (int x = 10; x < 30; ++x)
    for (int y = 5; y < 25; ++y) inked |= qRed(img.pixel(x, y)) < 100 && qBlue(img.pixel(x, y)) < 100;
  EXPECT_TRUE(inked);
}

TEST(InkTypes, ClipboardText) {
  WriteClipboardText(QStringLiteral("first"));
  WriteClipboardText(QString());  // leaves the clipboard as it was
  EXPECT_TRUE(ClipboardHasText());
  EXPECT_EQ(ReadClipboardText(), QStringLiteral("first"));
}

}  // namespace
