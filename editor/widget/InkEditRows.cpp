// The text rows of the editor control (shared by the text area and the
// minimap): which lines and columns a paint covers, each line read from the
// highlighter once, and each of its display rows handed to the row painter.
#include "editor/widget/InkEdit.h"
#include "editor/widget/InkRect.h"

#include "editor/highlight/InkHighlighter.h"
#include "editor/widget/InkRowPainter.h"
#include "editor/widget/InkTextDrawer.h"

#include <QPainter>

#include <algorithm>

// Returns the 1-based Line as it is painted, with tabs already expanded, so that positions in the
// result are columns to paint and not indexes into the stored line.
QString TCustomInkEdit::PaintedLineText(int Line, bool TabArrows) const {
  if (!TabArrows) return ExpandAtWideGlyphs(fLines->GetExpandedString(Line - 1));
  // With special characters shown, tab expansions keep the tab character so
  // that they are painted blank with an arrow instead of dots.
  QString t;
  for (QChar ch : fLines->Get(Line - 1)) {
    // The fill runs to the next tab stop, counted from the text built so far: with fTabWidth 4,
    // "ab" and a tab give two tab characters, and the next character lands in column 5.
    if (ch == QLatin1Char('\t'))
      t.append(QString(fTabWidth - static_cast<int>(t.size()) % fTabWidth, QLatin1Char('\t')));
    else
      t.append(ch);
  }
  return ExpandAtWideGlyphs(t);
}

// Maps the visible columns of a display row to the first and last 1-based character of the line's
// expanded text. Without word wrap the two are the same.
std::pair<int, int> TCustomInkEdit::RowCharRange(int Row, bool RowEndsLine, int FirstCol, int LastCol) const {
  if (!WordWrapActive()) return {FirstCol, LastCol};
  // A wrapped row ends at its own last column, the line's last row runs on
  // into the space behind the text.
  const int First = fWordWrapPlugin->DisplayToBufferPos({FirstCol, Row}).Char;
  // With First 161 and columns 1 to 80 this gives 161 to 240 even where the text ends earlier. The
  // end-of-line mark relies on that surplus, as it needs a column behind the text.
  if (RowEndsLine) return {First, First + (LastCol - FirstCol)};
  // LastCol is held to the row's length, so that the range stays within this row and does not run
  // into the text of the next one.
  const int RowLen = fWordWrapPlugin->GetRowLength(Row);
  return {First, fWordWrapPlugin->DisplayToBufferPos({std::min(LastCol, RowLen), Row}).Char};
}

// Hands the painter the tokens that touch FirstChar to LastChar, moved to the columns of this row.
// T.Pos counts from 0 and the two limits from 1, so T.Pos + Len is the 1-based number of a token's
// last character.
void TCustomInkEdit::AddRowTokens(TInkRowPainter& Painter, const TInkLineTokens& Line, int LineLen,
                                  int FirstChar, int LastChar, bool RowEndsLine, int FirstCol,
                                  TFontStyles FontStyle) {
  auto Add = [&](QStringView Text, int Col, TInkHighlighterAttributes* Attr) {
    if (Attr)
      Painter.AddToken(Text, Col, Attr->Style(), Attr->Background(), Attr->Foreground());
    else
      Painter.AddToken(Text, Col, FontStyle, Painter.State().Background, Painter.State().Foreground);
  };
  TInkHighlighterAttributes* LastAttr = nullptr;
  bool ReachedEol = Line.ReachedEol;
  for (const TInkLineToken& T : Line.Tokens) {
    int Len = static_cast<int>(T.Text.size());
    if (T.Pos + Len < FirstChar) continue;
    if (T.Pos + Len > LastChar) {
      if (T.Pos > LastChar) {
        ReachedEol = false;
        break;
      }
      // With FirstChar 11, LastChar 20 and FirstCol 1, a token at Pos 18 of length 5 is cut to 2
      // characters and added at 0-based column 8.
      Len = LastChar - T.Pos;
    }
    // Drops empty tokens, among them one whose Pos equals LastChar, which the cut above has
    // reduced to nothing.
    if (Len <= 0) continue;
    LastAttr = T.Attr;
    Add(QStringView(T.Text).left(Len), T.Pos + FirstCol - FirstChar, T.Attr);
  }
  if (fShowSpecChar && ReachedEol && RowEndsLine && LineLen < LastChar) {
    // The end-of-line mark takes the comment's look inside a comment.
    TInkHighlighterAttributes* Mark = (LastAttr && LastAttr == fHighlighter->CommentAttribute())
                                          ? fHighlighter->CommentAttribute()
                                          : fHighlighter->WhitespaceAttribute();
    Add(QStringView(u"\u00B6"), LineLen + FirstCol - FirstChar, Mark);
  }
}

// Paints the rows line by line, so that a wrapped line is expanded and highlighted once however
// many of its rows show, and then fills what is left of the clip below them.
void TCustomInkEdit::DrawTextRows(QPainter& Canvas, QRect AClip, int FirstRow, int LastRow, int FirstCol,
                                  int LastCol, bool Minimap) {
  TheTextDrawer& Drawer = Minimap ? *fMinimapDrawer : *fTextDrawer;
  const int RowH = Minimap ? std::max(1, FMinimap->CharHeight) : LineHeight();
  const int TopBase = Minimap ? std::max(1, FMinimap->TopLine) : fTopLine;
  const int Gw = GutterWidth();
  // The x of column 1, which moves left as the view scrolls: a gutter of 40, a character width of
  // 8 and LeftChar 3 give 26, so column 3 starts at 42, two pixels right of the gutter.
  fTextOffset = Gw - (fLeftChar - 1) * fCharWidth + 2;
  TInkRowPaintSetup Setup;
  Setup.Minimap = Minimap;
  Setup.FirstCol = FirstCol;
  Setup.LastCol = LastCol;
  Setup.CharWidth = std::max(1, Drawer.CharWidth());
  Setup.OriginX = Minimap ? ClientWidth() - FMinimap->Width() : fTextOffset;
  if (!Minimap && fRightEdge->Visible() && fRightEdge->Position() > 0) {
    Setup.RightEdgeX = fTextDrawer->CharWidth() * fRightEdge->Position() + fTextOffset;
    Setup.RightEdge = Setup.RightEdgeX >= Gw && Setup.RightEdgeX >= AClip.left() && Setup.RightEdgeX <= InkRightOf(AClip);
  }
  const int RowCount = DisplayLineCount();
  const int LastPaintRow = std::min(LastRow, RowCount);
  const int FirstLine = RowToLine(FirstRow);
  // With no row to paint, LastLine falls below FirstLine, which skips the line loop and leaves
  // just the area below the text to fill.
  const int LastLine = LastPaintRow >= FirstRow ? RowToLine(LastPaintRow) : FirstLine - 1;

  // The selection in display coordinates, when it reaches the painted lines.
  bool AnySelection = false;
  TDisplayCoord SelStart, SelEnd;
  if (!(fHideSelection && !(hasFocus() || viewport()->hasFocus())) && SelAvail()) {
    const TBufferCoord B = BlockBegin();
    const TBufferCoord E = BlockEnd();
    SelStart = BufferToDisplayPos(B);
    SelEnd = BufferToDisplayPos(E);
    AnySelection = !(E.Line < FirstLine || B.Line > LastLine);
    // A column selection made from right to left ends in a smaller column than it starts in;
    // RowColumns is given the two in ascending order.
    if (fSel.ActiveMode == smColumn && SelEnd.Column < SelStart.Column) std::swap(SelStart.Column, SelEnd.Column);
  }

  TInkRowPainter Painter(*this, Canvas, Drawer, Setup);
  // Holds the top edge of the row about to be painted and, after the loop, the bottom of the last
  // one, where the empty area begins.
  int RowBottom = (FirstRow - TopBase) * RowH;
  if (LastLine >= FirstLine) {
    Drawer.BeginDrawing(&Canvas);
    const bool Highlight = fHighlighter && fHighlighter->Enabled();
    TFontStyles FontStyle;
    FontStyle.set(fsBold, fFont.bold());
    FontStyle.set(fsItalic, fFont.italic());
    TInkLineTokens Tokens;
    for (int Line = FirstLine; Line <= LastLine && Line <= fLines->Count(); ++Line) {
      const bool TabArrows = fShowSpecChar && !Minimap && fLines->Get(Line - 1).contains(QLatin1Char('\t'));
      const QString Text = PaintedLineText(Line, TabArrows);
      const int LineLen = static_cast<int>(Text.size());
      Painter.BeginLine(Line, Line == fSel.CaretY);
      // The row after this line's last one. For a line on rows 5 to 7 it is 8, and a paint that
      // starts at row 6 then covers rows 6 and 7.
      const int NextLineRow = Line < fLines->Count() ? LineToRow(Line + 1) : RowCount + 1;
      const int RowFrom = std::max(LineToRow(Line), FirstRow);
      const int RowTo = std::min(NextLineRow - 1, LastPaintRow);
      if (Highlight) {
        // Once for every row of the line: up to the last column the last painted row shows.
        const int ScanTo = RowCharRange(RowTo, RowTo == NextLineRow - 1, FirstCol, LastCol).second;
        TInkRowPainter::HighlightLine(*fHighlighter, Text, Line, Line > 1 ? fLines->GetRange(Line - 2) : 0,
                                      Line == 1, ScanTo, Tokens);
      }
      for (int Row = RowFrom; Row <= RowTo; ++Row) {
        const bool RowEndsLine = Row == NextLineRow - 1;
        const auto [FirstChar, LastChar] = RowCharRange(Row, RowEndsLine, FirstCol, LastCol);
        const QRect LineRect =
            InkEdges(Minimap ? AClip.left() : std::max(Gw, AClip.left()), RowBottom, InkRightOf(AClip), RowBottom + RowH);
        RowBottom += RowH;
        Painter.BeginRow(LineRect, AnySelection ? TInkCaretSelection::RowColumns(fSel.ActiveMode, SelStart, SelEnd,
                                                                                Row, FirstCol, LastCol)
                                                : TInkRowSelection{});
        if (Highlight) {
          AddRowTokens(Painter, Tokens, LineLen, FirstChar, LastChar, RowEndsLine, FirstCol, FontStyle);
        } else {
          // No highlighter: the row is one token in the line's colours.
          const int From = std::max(0, FirstChar - 1);
          QString RowText = From < LineLen ? Text.mid(From, std::max(0, LastChar - FirstChar + 1)) : QString();
          if (fShowSpecChar && RowEndsLine && LineLen < LastChar) RowText += QChar(0x00B6);
          if (!RowText.isEmpty())
            Painter.AddToken(RowText, From + FirstCol - FirstChar, FontStyle, Painter.State().Background,
                             Painter.State().Foreground);
        }
        // The order matters: the arrows go on top of tabs that were painted blank, and the right
        // edge comes last so that neither text nor fill covers it.
        Painter.PaintToken();
        Painter.FillToEndOfLine();
        if (TabArrows) Painter.PaintTabArrows(Text, FirstChar, LastChar, fTabWidth);
        Painter.PaintRightEdge(LineRect.top(), InkBottomOf(LineRect) + 1);
      }
    }
    Drawer.EndDrawing();
  }

  // The area below the text.
  const QRect Below = InkEdges(AClip.left(), std::max(RowBottom, AClip.top()), InkRightOf(AClip), InkBottomOf(AClip));
  if (!Below.isEmpty()) {
    if (fHighlighter) fHighlighter->ResetRange();
    // The whitespace attribute's background wins over the control's colour, unless it is clNone,
    // so that the empty area matches the highlighted text.
    TColor Bg = fColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute() &&
        fHighlighter->WhitespaceAttribute()->Background() != clNone)
      Bg = fHighlighter->WhitespaceAttribute()->Background();
    Canvas.fillRect(Below, ColorOf(Bg));
    Painter.PaintRightEdge(Below.top(), InkBottomOf(AClip) + 1);
  }
}
