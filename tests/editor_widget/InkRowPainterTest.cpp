// The steps of painting a text row, each on its own, and the highlighter read
// once per line for a whole repaint.
#include "InkEditTestSupport.h"

#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkRowPainter.h"

#include <gtest/gtest.h>

namespace {
constexpr TColor kRowSelBg = 0x800000;  // navy
constexpr TColor kRowRed = 0x0000FF;

// An editor in plain colours, an image to paint on and a row painter for
// columns 1 to 40 of the first row.
struct RowFixture {
  std::unique_ptr<TInkEdit> Edit = MakeTestEdit();
  QImage Image;
  QPainter Canvas;
  TInkRowPaintSetup Setup;
  std::unique_ptr<TInkRowPainter> Painter;

  RowFixture() {
    Edit->SetColor(clWhite);
    Edit->SetFontColor(clBlack);
    Edit->SelectedColor().SetBackground(kRowSelBg);
    Edit->SelectedColor().SetForeground(clWhite);
    Edit->SetLines({QStringLiteral("abcdef")});
    Image = QImage(640, 40, QImage::Format_RGB32);
    Image.fill(Qt::magenta);
    Canvas.begin(&Image);
    Setup.FirstCol = 1;
    Setup.LastCol = 40;
    Setup.CharWidth = Edit->TextDrawer().CharWidth();
    Setup.OriginX = 10;
    Painter = std::make_unique<TInkRowPainter>(*Edit, Canvas, Edit->TextDrawer(), Setup);
    Edit->TextDrawer().BeginDrawing(&Canvas);
  }
  ~RowFixture() {
    Edit->TextDrawer().EndDrawing();
    Canvas.end();
  }
  QRect Row() const { return QRect(0, 0, Image.width(), Edit->LineHeight()); }
  void Begin(const TInkRowSelection& Sel = {}) {
    Painter->BeginLine(1, false);
    Painter->BeginRow(Row(), Sel);
  }
  // The colour of the top pixel row of a column's cell: above any glyph.
  QRgb CellTop(int Column) { return Image.pixel(Painter->ColumnToPixelX(Column) + 1, 0); }
  bool Inked(int FromCol, int ToCol, QRgb Background) {
    for (int x = Painter->ColumnToPixelX(FromCol); x < Painter->ColumnToPixelX(ToCol + 1); ++x)
      for (int y = 0; y < Edit->LineHeight(); ++y)
        if (Image.pixel(x, y) != Background) return true;
    return false;
  }
};

const QRgb kRowWhite = QColor(Qt::white).rgb();
const QRgb kRowMagenta = QColor(Qt::magenta).rgb();
}  // namespace

TEST(InkRowPainter, TokensOfOneLookGatherIntoOneRun) {
  RowFixture F;
  F.Begin();
  F.Painter->AddToken(u"ab", 0, TFontStyles{}, clWhite, clBlack);
  // Blanks join whatever their colour of text; nothing is painted yet.
  F.Painter->AddToken(u"  ", 2, TFontStyles{}, clWhite, kRowRed);
  EXPECT_EQ(F.Painter->State().Token, QStringLiteral("ab  "));
  EXPECT_EQ(F.CellTop(1), kRowMagenta);
  // Another colour of text ends the run: the gathered one is painted.
  F.Painter->AddToken(u"cd", 4, TFontStyles{}, clWhite, kRowRed);
  EXPECT_EQ(F.Painter->State().Token, QStringLiteral("cd"));
  EXPECT_EQ(F.Painter->State().TokenCol, 4);
  EXPECT_EQ(F.Painter->State().TokenForeground, kRowRed);
  EXPECT_TRUE(F.Inked(1, 2, kRowWhite));
  EXPECT_EQ(F.CellTop(3), kRowWhite);
  EXPECT_EQ(F.CellTop(5), kRowMagenta);
  // Another style ends it too, even for blanks when underlined.
  F.Painter->AddToken(u" ", 6, TFontStyles{fsUnderline}, clWhite, kRowRed);
  EXPECT_EQ(F.Painter->State().Token, QStringLiteral(" "));
  EXPECT_EQ(F.CellTop(5), kRowWhite);
}

TEST(InkRowPainter, ARunIsCutWhereTheSelectionStartsAndEnds) {
  const QRgb Sel = Bgr(kRowSelBg).rgb();
  {
    RowFixture F;
    F.Begin({3, 5, true, false});
    F.Painter->AddToken(u"abcdef", 0, TFontStyles{}, clWhite, clBlack);
    F.Painter->PaintToken();
    EXPECT_EQ(F.CellTop(1), kRowWhite);
    EXPECT_EQ(F.CellTop(2), kRowWhite);
    EXPECT_EQ(F.CellTop(3), Sel);
    EXPECT_EQ(F.CellTop(4), Sel);
    EXPECT_EQ(F.CellTop(5), kRowWhite);
    EXPECT_EQ(F.CellTop(6), kRowWhite);
    EXPECT_EQ(F.CellTop(8), kRowMagenta) << "the rest of the row is the fill's";
  }
  // One fixture at a time (showing an editor paints the others, which must
  // not be drawn into while a fixture draws). A wholly selected row paints
  // the run in the selection's colours.
  RowFixture G;
  G.Begin({1, 41, false, true});
  G.Painter->AddToken(u"abc", 0, TFontStyles{}, clWhite, clBlack);
  G.Painter->PaintToken();
  EXPECT_EQ(G.CellTop(1), Sel);
  EXPECT_EQ(G.CellTop(3), Sel);
}

TEST(InkRowPainter, FillToTheLineEndFollowsTheSelection) {
  RowFixture F;
  F.Begin({10, 20, true, false});
  F.Painter->AddToken(u"abc", 0, TFontStyles{}, clWhite, clBlack);
  F.Painter->PaintToken();
  F.Painter->FillToEndOfLine();
  const QRgb Sel = Bgr(kRowSelBg).rgb();
  EXPECT_EQ(F.CellTop(5), kRowWhite);
  EXPECT_EQ(F.CellTop(9), kRowWhite);
  EXPECT_EQ(F.CellTop(10), Sel);
  EXPECT_EQ(F.CellTop(19), Sel);
  EXPECT_EQ(F.CellTop(20), kRowWhite);
  EXPECT_EQ(F.Image.pixel(F.Image.width() - 1, 0), kRowWhite) << "up to the row's right end";
  EXPECT_EQ(F.Painter->State().TokenRect.left(), F.Image.width()) << "nothing left to paint";
}

TEST(InkRowPainter, OneArrowPerTabAndTheRightEdge) {
  RowFixture F;
  F.Edit->RightEdge().SetColor(kRowRed);
  F.Begin();
  F.Painter->FillToEndOfLine();
  // Four columns of one tab, then a letter: the arrow stands over the tab's
  // blanks, nothing is drawn over the letter's cell.
  F.Painter->PaintTabArrows(QStringLiteral("\t\t\t\tx"), 1, 40, 4);
  EXPECT_TRUE(F.Inked(1, 4, kRowWhite));
  EXPECT_FALSE(F.Inked(5, 8, kRowWhite));
  // The right edge is drawn only where the setup puts it inside the clip.
  F.Painter->PaintRightEdge(0, 10);
  EXPECT_EQ(F.Image.pixel(200, 5), kRowWhite);
  F.Setup.RightEdge = true;
  F.Setup.RightEdgeX = 200;
  TInkRowPainter Edged(*F.Edit, F.Canvas, F.Edit->TextDrawer(), F.Setup);
  Edged.PaintRightEdge(0, 10);
  EXPECT_EQ(F.Image.pixel(200, 5), Bgr(kRowRed).rgb());
}

TEST(InkRowPainter, ALineIsReadUpToTheLastPaintedColumn) {
  TInkSQLHighlighter H;
  TInkLineTokens Tokens;
  TInkRowPainter::HighlightLine(H, QStringLiteral("select a from t"), 1, 0, true, 1000, Tokens);
  EXPECT_TRUE(Tokens.ReachedEol);
  QString Joined;
  for (const TInkLineToken& T : Tokens.Tokens) {
    EXPECT_EQ(T.Pos, Joined.size()) << "tokens follow each other";
    Joined += T.Text;
  }
  EXPECT_EQ(Joined, QStringLiteral("select a from t"));
  EXPECT_EQ(Tokens.Tokens.front().Attr, H.KeyAttri());
  TInkRowPainter::HighlightLine(H, QStringLiteral("select a from t"), 1, 0, true, 8, Tokens);
  EXPECT_FALSE(Tokens.ReachedEol);
  EXPECT_LE(Tokens.Tokens.back().Pos, 8);
}

namespace {
// Counts the lines the editor hands to the highlighter.
class TCountingHighlighter : public TInkSQLHighlighter {
 public:
  int Lines = 0;
  void SetLine(const QString& Value, int LineNumber) override {
    ++Lines;
    TInkSQLHighlighter::SetLine(Value, LineNumber);
  }
};
}  // namespace

TEST(InkRowPainter, AWrappedLineIsHighlightedOnceForAllItsRows) {
  auto E = MakeTestEdit();
  TCountingHighlighter H;
  E->SetHighlighter(&H);
  QString Long;
  while (Long.size() < 6 * E->CharsInWindow()) Long += QStringLiteral("select a from t where b = 'x'; ");
  E->SetLines({Long, QStringLiteral("-- two")});
  E->WordWrap().SetEnabled(true);
  ASSERT_GE(E->DisplayLineCount(), 6);
  H.Lines = 0;
  const QImage Image = RenderEdit(*E);
  EXPECT_EQ(H.Lines, 2);
  // The rows still show the line's text: the first row has keyword ink.
  bool Ink = false;
  for (int X = E->TextOffset(); X < E->TextOffset() + 6 * E->CharWidth() && !Ink; ++X)
    for (int Y = 0; Y < E->LineHeight() && !Ink; ++Y) Ink = Image.pixel(X, Y) != Image.pixel(E->ClientWidth() - 5, 0);
  EXPECT_TRUE(Ink);
  E->SetHighlighter(nullptr);
}
