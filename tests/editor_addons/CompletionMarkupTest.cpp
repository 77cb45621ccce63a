/*
 * Checks how completion item text with embedded commands is split into chunks, painted and
 * measured. A table of texts goes through Describe, which parses one text and flattens its chunks
 * into a single string, so one comparison covers their order, kind and data. The other tests cover
 * skipped commands, bolding one entry of a parameter list, and pixel widths, whose expected values
 * come from font metrics because glyph sizes differ between machines.
 */
#include "editor/completion/InkCompletionMarkup.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// "t:text" for text chunks, the command's letter and data for the others.
QString Describe(const QString& Text, TFormatCommands Skip = {}) {
  TFormatChunkList chunks;
  ParseItemMarkup(Text, chunks, Skip);
  QStringList out;
  for (int i = 0; i < chunks.Count(); ++i) {
    const TFormatChunk& c = *chunks.GetChunk(i);
    switch (c.Command) {
      case fcNoCommand: out << QStringLiteral("t:") + c.Str; break;
      // Data is printed in hex, so clRed shows as ff and the decimal colour 16711680 as ff0000.
      case fcColor: out << QStringLiteral("color:%1").arg(c.Data, 0, 16); break;
      case fcStyle:
        // Action prints as 1 for +, -1 for - and 0 for ~, so a lower-case -b comes out as
        // style:-1B.
        out << QStringLiteral("style:%1%2").arg(c.StyleData->Action).arg(c.StyleData->Style);
        break;
      case fcColumn: out << QStringLiteral("column"); break;
      case fcHSpace: out << QStringLiteral("hspace:%1").arg(c.Data); break;
      case fcImage: out << QStringLiteral("image:%1").arg(c.Data); break;
    }
  }
  return out.join(QLatin1Char('|'));
}

struct MarkupCase {
  const char* Text;
  const char* Chunks;
};

class MarkupParse : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupParse, Chunks) {
  EXPECT_EQ(Describe(QString::fromUtf8(GetParam().Text)).toStdString(), GetParam().Chunks);
}

// A malformed or unknown command leaves no chunk, but it still splits the text around it: a bad
// style between a and b gives t:a|t:b. A command cut off by the end of the text is dropped too,
// and an empty text yields no chunks at all.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupParse,
    testing::Values(MarkupCase{"plain", "t:plain"}, MarkupCase{"a\\\\b", "t:a\\b"},
                    MarkupCase{"\\color{clRed}x", "color:ff|t:x"}, MarkupCase{"\\COLOR{$00FF00}x", "color:ff00|t:x"},
                    MarkupCase{"\\color{16711680}x", "color:ff0000|t:x"},
                    MarkupCase{"\\color{nonsense}x", "t:x"},
                    MarkupCase{"a\\style{+B}b\\STYLE{-b}c\\Style{~i}", "t:a|style:1B|t:b|style:-1B|t:c|style:0I"},
                    MarkupCase{"a\\style{+X}b", "t:a|t:b"}, MarkupCase{"a\\style{+}b", "t:a|t:b"},
                    MarkupCase{"a\\column{}b", "t:a|column|t:b"}, MarkupCase{"a\\column{1}b", "t:a|t:b"},
                    MarkupCase{"\\hspace{12}x", "hspace:12|t:x"}, MarkupCase{"a\\hspace{x}b", "t:a|t:b"},
                    MarkupCase{"\\image{3}x", "image:3|t:x"}, MarkupCase{"a\\unknown{1}b", "t:a|t:b"},
                    MarkupCase{"keep\\", "t:keep"}, MarkupCase{"keep\\style", "t:keep"},
                    MarkupCase{"keep\\style{+B", "t:keep"}, MarkupCase{"", ""}));

TEST(Markup, SkipMaskDropsCommandsButKeepsText) {
  EXPECT_EQ(Describe(QStringLiteral("\\color{clRed}a\\style{+B}b"), TFormatCommands{fcColor}).toStdString(),
            "t:a|style:1B|t:b");
  // The column break leaves no gap, so proc and name run together, and the doubled backslash
  // becomes one.
  EXPECT_EQ(PlainItemText(QStringLiteral("\\image{1}\\color{clBlue}proc\\column{}\\style{+B}name\\\\x")),
            QStringLiteral("procname\\x"));
}

TEST(Markup, BoldParameterList) {
  // The index counts from 0. The toggle stands on both sides of the entry, so the second one
  // restores the style in force before it.
  EXPECT_EQ(BoldParameterList(QStringLiteral("a,b"), 1), QStringLiteral("a, \\style{~B}b\\style{~B}"));
  EXPECT_EQ(BoldParameterList(QStringLiteral("a,b"), -1), QStringLiteral("a, b"));
  // A comma inside quotes does not split, so entry 0 is x, y, and the quotes themselves are not
  // kept.
  EXPECT_EQ(BoldParameterList(QStringLiteral("\"x, y\",z"), 0), QStringLiteral("\\style{~B}x, y\\style{~B}, z"));
}

TEST(Markup, SecondColumnStartsAfterBiggestWordOfTheFirst) {
  QImage img(400, 40, QImage::Format_RGB32);
  QPainter p(&img);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(12);
  p.setFont(f);
  TProposalColumns cols;
  cols.Add();
  cols.Add()->DefaultFontStyle = TFontStyles{fsBold};
  TFormatChunkList chunks;
  ParseItemMarkup(QStringLiteral("ab\\column{}cd"), chunks, {});
  const int x = PaintChunks(p, QRect(10, 0, 380, 20), chunks, &cols, nullptr, true);
  QFont bold = f;
  bold.setBold(true);
  const int first = QFontMetrics(f).horizontalAdvance(QStringLiteral("CONSTRUCTOR "));
  // Painting returns the x where it ended: left edge 10, the first column's width, then cd in the
  // second column's bold. The width of ab plays no part.
  EXPECT_EQ(x, 10 + first + QFontMetrics(bold).horizontalAdvance(QStringLiteral("cd")));
  // Measuring ignores colours and matches the painted width.
  EXPECT_EQ(MeasureItemMarkup(p, QStringLiteral("\\color{clRed}ab\\hspace{5}c"), nullptr, nullptr),
            QFontMetrics(f).horizontalAdvance(QStringLiteral("ab")) + 5 +
                QFontMetrics(f).horizontalAdvance(QStringLiteral("c")));
  // An image without an image list takes no room.
  EXPECT_EQ(MeasureItemMarkup(p, QStringLiteral("\\image{0}"), nullptr, nullptr), 0);
  TInkImageList images(16, 16);
  EXPECT_EQ(MeasureItemMarkup(p, QStringLiteral("\\image{0}"), nullptr, &images), 16);
}

}  // namespace
