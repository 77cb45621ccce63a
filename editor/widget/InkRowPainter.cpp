/*
 * Turns highlighted tokens into painted rows. BeginLine settles the line's colours and BeginRow
 * resets the rectangle and the run; AddToken then gathers text and calls PaintToken whenever the
 * look changes. The last run has no successor to push it out, so the caller must call PaintToken
 * itself before FillToEndOfLine. The left edge of TokenRect is the shared position: each painted
 * part moves it right, and the fill starts from it. HighlightLine stands apart from this state and
 * supplies the tokens.
 */
#include "editor/widget/InkRowPainter.h"

#include "editor/highlight/InkHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "editor/widget/InkRect.h"
#include "editor/widget/InkTextDrawer.h"

#include <QPainter>

#include <algorithm>

namespace {
// An empty string counts as blank, and so does NUL, which is drawn as a blank unless special
// characters are shown.
bool IsBlanks(QStringView s) {
  for (QChar c : s)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0)) return false;
  return true;
}
constexpr TColor kMinimapViewDefault = 0xEBE3DC;  // a light blue-grey band when no caret-line colour is set
}  // namespace

TInkRowPainter::TInkRowPainter(TCustomInkEdit& Edit, QPainter& Canvas, TheTextDrawer& Drawer,
                               const TInkRowPaintSetup& Setup)
    : FEdit(Edit), FCanvas(Canvas), FDrawer(Drawer), FSetup(Setup) {
  FState.Token.reserve(128);
}

void TInkRowPainter::BeginLine(int Line, bool CaretLine) {
  FState.Line = Line;
  FState.CaretLine = CaretLine;
  FState.Foreground = FEdit.fFontColor;
  FState.Background = FEdit.DefaultBackground(Line, CaretLine);
  // The editor's colours are set first, as they are the starting values handed to the event. On a
  // special line the selection is shown by swapping the two.
  FState.SpecialLine = FEdit.FireSpecialLineColors(Line, FState.Foreground, FState.Background);
  if (FState.SpecialLine) {
    FState.SelForeground = FState.Background;
    FState.SelBackground = FState.Foreground;
  } else {
    FState.SelForeground = FEdit.fSelectedColor->Foreground();
    FState.SelBackground = FEdit.fSelectedColor->Background();
  }
}

void TInkRowPainter::BeginRow(const QRect& LineRect, const TInkRowSelection& Selection) {
  FState.Selection = Selection;
  FState.LineRect = LineRect;
  FState.TokenRect = LineRect;
  FState.Token.clear();
}

void TInkRowPainter::AddToken(QStringView Token, int Column, TFontStyles Style, TColor Background,
                              TColor Foreground) {
  TInkRowPaintState& S = FState;
  // With an active line colour set, the caret line's background wins over the token's own.
  if (Background == clNone || (FEdit.fActiveLineColor != clNone && S.CaretLine))
    Background = FEdit.DefaultBackground(S.Line, S.CaretLine);
  if (Foreground == clNone) Foreground = FEdit.fFontColor;
  bool CanAppend = false;
  if (!S.Token.isEmpty()) {
    // Blanks take any colour of text, and join a run unless underlining would show.
    const bool Blanks = IsBlanks(Token);
    const bool StyleOk = Style == S.TokenStyle || (!Style.contains(fsUnderline) &&
                                                   !S.TokenStyle.contains(fsUnderline) && Blanks);
    // Colours need not match where the row's own replace them. Otherwise a blank after a blue word
    // joins its run if the background is equal, while a black word after it paints the run first.
    CanAppend = StyleOk && ((S.SpecialLine && !FEdit.fOptions.contains(eoSpecialLineDefaultFg)) ||
                            S.Selection.LineSelected ||
                            (Background == S.TokenBackground && (Foreground == S.TokenForeground || Blanks)));
    if (!CanAppend) PaintToken();
  }
  if (CanAppend) {
    S.Token.append(Token);
  } else {
    S.Token = Token.toString();
    S.TokenCol = Column;
    S.TokenForeground = Foreground;
    S.TokenBackground = Background;
    S.TokenStyle = Style;
  }
}

void TInkRowPainter::SetDrawingColors(bool Selected) {
  FDrawer.SetForeColor(Selected ? FState.SelForeground : FState.Foreground);
  FDrawer.SetBackColor(Selected ? FState.SelBackground : FState.Background);
}

void TInkRowPainter::UseMinimapViewColor() {
  const int Line = FState.Line;
  if (FSetup.Minimap && Line >= FEdit.fTopLine && Line < FEdit.fTopLine + FEdit.fLinesInWindow)
    FState.Background = FEdit.fActiveLineColor != clNone ? FEdit.fActiveLineColor : kMinimapViewDefault;
}

// First and Last are display columns; taking off the 0-based TokenCol makes them 1-based places in
// the run. Last may point one past the text: abc at TokenCol 4 is called with 5 and 8, giving 1
// and 4, and Count is cut to 3. The caller sets the rectangle's right edge beforehand.
void TInkRowPainter::DrawTokenRun(int First, int Last) {
  QRect& Rect = FState.TokenRect;
  if (Last < First || Rect.isEmpty()) return;
  const QString& Token = FState.Token;
  int X = ColumnToPixelX(First);
  First -= FState.TokenCol;
  Last -= FState.TokenCol;
  const int TokenLen = static_cast<int>(Token.size());
  if (First > TokenLen) {
    FCanvas.fillRect(Rect, FEdit.ColorOf(FDrawer.BackColor()));
  } else {
    // A run that starts inside a wide glyph starts at the glyph's own cell.
    int F = First;
    int Skipped = 0;
    while (F <= TokenLen && Token.at(F - 1) == QChar(kInkWideGlyphFiller)) {
      ++F;
      ++Skipped;
    }
    if (Skipped > 0 && F <= TokenLen) {
      const int Units = Token.at(F - 1).isHighSurrogate() && F < TokenLen ? 2 : 1;
      const int GlyphCols = FDrawer.CharColumns(QStringView(Token).mid(F - 1, Units));
      const int Hidden = GlyphCols - Skipped - 1;
      X -= std::max(0, GlyphCols - 1 - Hidden) * FSetup.CharWidth;
    }
    const int Count = std::min(Last - First + 1, TokenLen - First + 1) - Skipped;
    QString Run = Count > 0 ? Token.mid(F - 1, Count) : QString();
    Run.remove(QChar(kInkWideGlyphFiller));
    // Each replacement is one character for one, so the columns hold. A tab becomes a blank here
    // and gets its arrow from PaintTabArrows.
    for (QChar& C : Run) {
      if (FEdit.fShowSpecChar && C == QLatin1Char(' '))
        C = QChar(0x2219);
      else if (C == QLatin1Char('\t'))
        C = QLatin1Char(' ');
      else if (C == QChar(0))
        C = FEdit.fShowSpecChar ? QChar(0x2400) : QLatin1Char(' ');  // a visible NUL sign
    }
    FDrawer.ExtTextOut(X, Rect.top(), TTextOutOptions{tooOpaque, tooClipped}, Rect, Run);
  }
  Rect.setLeft(InkRightOf(Rect));
}

void TInkRowPainter::PaintToken() {
  TInkRowPaintState& S = FState;
  const int C = S.TokenCol;
  const int L = static_cast<int>(S.Token.size());
  if (L == 0) return;
  const int C1 = std::max(FSetup.FirstCol, C + 1);
  const int C2 = std::min(FSetup.LastCol, C + L + 1);
  const TInkRowSelection& Sel = S.Selection;
  bool Before = false, Selected = Sel.LineSelected, After = false;
  if (Sel.Complex) {
    Before = C1 < Sel.SelStart;
    Selected = C1 < Sel.SelEnd && C2 >= Sel.SelStart;
    After = C2 >= Sel.SelEnd;
  }
  // A special line keeps the event's colours; with eoSpecialLineDefaultFg just the text colour
  // comes from the token.
  if (S.SpecialLine) {
    if (FEdit.fOptions.contains(eoSpecialLineDefaultFg)) S.Foreground = S.TokenForeground;
  } else {
    S.Background = S.TokenBackground;
    S.Foreground = S.TokenForeground;
  }
  UseMinimapViewColor();
  FDrawer.SetStyle(S.TokenStyle);
  // Example: abcdef from column 1 with SelStart 3 and SelEnd 5 has C1 = 1 and C2 = 7, and is
  // painted as 1 to 3, 3 to 5 and 5 to 7. The parts must go from left to right, as each starts
  // where the last one ended.
  if (Sel.Complex && Selected && (Before || After)) {
    if (Before) {
      SetDrawingColors(false);
      S.TokenRect.setRight(ColumnToPixelX(Sel.SelStart));
      DrawTokenRun(C1, Sel.SelStart);
    }
    SetDrawingColors(true);
    S.TokenRect.setRight(ColumnToPixelX(std::min(Sel.SelEnd, C2)));
    DrawTokenRun(std::max(C1, Sel.SelStart), std::min(Sel.SelEnd, C2));
    if (After) {
      SetDrawingColors(false);
      S.TokenRect.setRight(ColumnToPixelX(C2));
      DrawTokenRun(Sel.SelEnd, C2);
    }
  } else {
    SetDrawingColors(Selected);
    S.TokenRect.setRight(ColumnToPixelX(C2));
    DrawTokenRun(C1, C2);
  }
}

void TInkRowPainter::FillToEndOfLine() {
  TInkRowPaintState& S = FState;
  const QRect& Line = S.LineRect;
  if (S.TokenRect.left() >= InkRightOf(Line)) return;
  // PaintToken left the last run's colours in the state, so the line's own are fetched again.
  if (!S.SpecialLine) {
    S.Background = FEdit.DefaultBackground(S.Line, S.CaretLine);
    S.Foreground = FEdit.DefaultForeground(S.Line, S.CaretLine);
  }
  UseMinimapViewColor();
  int Left = S.TokenRect.left();
  const int L = static_cast<int>(S.Token.size());
  // The run is still in Token after painting, as only BeginRow clears it. With a real width of 11
  // in a cell of 8, the fill starts 3 pixels later.
  if (L > 0 && S.TokenStyle.contains(fsItalic)) {
    // An overhanging last glyph (italic) is not covered by the fill.
    const int Units = S.Token.back().isLowSurrogate() && L > 1 ? 2 : 1;
    const int Real = FDrawer.RealCharWidth(QStringView(S.Token).right(Units));
    if (Real > FSetup.CharWidth) Left += Real - FSetup.CharWidth;
  }
  auto Fill = [&](int From, int To, bool Selected) {
    if (To <= From) return;
    FCanvas.fillRect(InkEdges(From, Line.top(), To, InkBottomOf(Line)),
                     FEdit.ColorOf(Selected ? S.SelBackground : S.Background));
  };
  const TInkRowSelection& Sel = S.Selection;
  if (!Sel.Complex) {
    Fill(Left, InkRightOf(Line), Sel.LineSelected);
  } else {
    // Both edges are held at or right of the text's end, so a strip already covered by text gets
    // no width and Fill skips it. With Left 100, selection edges 60 and 140 give 100 and 140: no
    // plain strip first, then 40 selected pixels, then plain to the end.
    const int X1 = std::max(Left, ColumnToPixelX(Sel.SelStart));
    const int X2 = std::max(Left, ColumnToPixelX(Sel.SelEnd));
    Fill(Left, std::min(X1, InkRightOf(Line)), false);
    Fill(X1, std::min(X2, InkRightOf(Line)), true);
    Fill(X2, InkRightOf(Line), false);
  }
  // Marks the row as filled, so a second call returns at once.
  S.TokenRect.setLeft(InkRightOf(Line));
}

void TInkRowPainter::PaintTabArrows(const QString& Text, int FirstChar, int LastChar, int TabWidth) {
  const TInkRowPaintState& S = FState;
  FDrawer.SetStyle(TFontStyles{});
  FDrawer.SetForeColor(S.SpecialLine ? S.Foreground : FEdit.DefaultForeground(S.Line, S.CaretLine));
  const int Len = static_cast<int>(Text.size());
  for (int P = std::max(0, FirstChar - 1); P < std::min(Len, LastChar);) {
    if (Text.at(P) != QLatin1Char('\t')) {
      ++P;
      continue;
    }
    // An expanded tab is a run of tab characters, one per column, and the tab stop ends it: with
    // TabWidth 4 and a tab from index 2, Run is 2 and a tab at index 4 gets its own arrow.
    // TabWidth must not be 0.
    int Run = 1;
    while (P + Run < Len && Text.at(P + Run) == QLatin1Char('\t') && (P + Run) % TabWidth != 0) ++Run;
    const int Col = P + FSetup.FirstCol - FirstChar + 1;
    const int X = ColumnToPixelX(Col) + ((Run - 1) * FSetup.CharWidth) / 2;
    // Drawn without tooOpaque, so the fill or selection behind the arrow stays visible; it has to
    // come after them.
    FDrawer.ExtTextOut(X, S.LineRect.top(), TTextOutOptions{tooClipped}, S.LineRect, QStringLiteral("\u2192"));
    P += Run;
  }
}

void TInkRowPainter::PaintRightEdge(int Top, int Bottom) {
  if (!FSetup.RightEdge) return;
  // The drawer keeps the text colour in the painter's pen: give it back.
  const QPen TextPen = FCanvas.pen();
  FCanvas.setPen(QPen(FEdit.ColorOf(FEdit.fRightEdge->Color()), 1, FEdit.fRightEdge->Style()));
  FCanvas.drawLine(FSetup.RightEdgeX, Top, FSetup.RightEdgeX, Bottom);
  FCanvas.setPen(TextPen);
}

void TInkRowPainter::HighlightLine(TInkCustomHighlighter& Highlighter, const QString& Text, int Line,
                                   std::intptr_t PreviousRange, bool FirstLine, int LastChar,
                                   TInkLineTokens& Out) {
  Out.Tokens.clear();
  Out.ReachedEol = false;
  if (FirstLine)
    Highlighter.ResetRange();
  else
    Highlighter.SetRange(PreviousRange);
  Highlighter.SetLine(Text, Line - 1);
  while (!Highlighter.GetEol()) {
    const int Pos = Highlighter.GetTokenPos();
    // Pos counts from 0 and LastChar from 1, so with LastChar 80 a token at 80 is still taken and
    // one at 81 ends the scan. ReachedEol then stays false, as the highlighter has not gone
    // through the rest of the line.
    if (Pos > LastChar) return;
    Out.Tokens.push_back({Pos, Highlighter.GetToken(), Highlighter.GetTokenAttribute()});
    Highlighter.Next();
  }
  Out.ReachedEol = true;
}
