// Painting of the editor control: paint order, the caret, line colours, the
// minimap and the widening of wide glyphs (text rows: InkEditRows.cpp).
#include "editor/widget/InkEdit.h"
#include "editor/widget/InkRect.h"

#include "editor/highlight/InkHighlighter.h"

#include <QPainter>
#include <QPaintEvent>

#include <climits>
#include <cmath>

// Paints the control in layers, each covering the one before: gutter, text rows, minimap, plugin
// overlays, dragged margin, caret and finally the paint hooks. PaintTo converts the clip rectangle
// into the rows and columns to draw, and DrawTextRows serves both the text area and the minimap,
// told apart by its last argument. DefaultBackground and DefaultForeground choose the base colours
// of a line.
QColor TCustomInkEdit::ColorOf(TColor c) const { return InkQColor(c); }

void TCustomInkEdit::SetFontColor(TColor Value) {
  if (Value == fFontColor) return;
  fFontColor = Value;
  InvalidateAll();
}

// Puts filler characters before each glyph that takes more than one cell, one for each extra cell.
// If the middle character of a three-character line is two cells wide, the result has four: first
// character, filler, wide glyph, last character.
QString TCustomInkEdit::ExpandAtWideGlyphs(const QString& S) const {
  // Fast path: nothing in the line is wider than a cell.
  int i = 0;
  for (; i < S.size(); ++i) {
    const char16_t c = S.at(i).unicode();
    // Characters below 0x0500 count as one cell without asking the drawer, which keeps ordinary
    // lines quick. A surrogate pair is measured as one glyph.
    if (c >= 0x0500 && fTextDrawer->CharColumns(QStringView(S).mid(i, QChar::isHighSurrogate(c) ? 2 : 1)) > 1)
      break;
    if (QChar::isHighSurrogate(c)) ++i;
  }
  // Most of the cost is avoided here: the string is handed back without being rebuilt.
  if (i >= S.size()) return S;
  QString r;
  r.reserve(S.size() + 128);
  r.append(QStringView(S).left(i));
  for (; i < S.size(); ++i) {
    const char16_t c = S.at(i).unicode();
    // A high surrogate at the very end has no partner and is taken as a single unit.
    const int units = (QChar::isHighSurrogate(c) && i + 1 < S.size()) ? 2 : 1;
    const int cols = c < 0x0500 ? 1 : fTextDrawer->CharColumns(QStringView(S).mid(i, units));
    for (int k = 1; k < cols; ++k) r.append(QChar(kInkWideGlyphFiller));
    r.append(QStringView(S).mid(i, units));
    i += units - 1;
  }
  return r;
}

// ---------------------------------------------------------------- paint order

bool TCustomInkEdit::viewportEvent(QEvent* e) {
  // Paint events of the viewport go straight to paintEvent, which opens its painter on the
  // viewport, and are reported as handled.
  if (e->type() == QEvent::Paint) {
    paintEvent(static_cast<QPaintEvent*>(e));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TCustomInkEdit::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  PaintTo(p, e->rect());
}

void TCustomInkEdit::PaintTo(QPainter& Canvas, const QRect& Clip) {
  const int gw = GutterWidth();
  const int cw = std::max(1, fCharWidth);
  const int lh = LineHeight();
  int nL1 = fLeftChar;
  // The left side rounds down and the right side rounds up, so partly covered cells are drawn too.
  // With gutter 40, cell width 8, fLeftChar 1 and a clip from 100 to 200, the columns run from 1 +
  // 58 / 8 = 8 to 1 + 165 / 8 = 21.
  if (Clip.left() > gw + 2) nL1 += (Clip.left() - gw - 2) / cw;
  const int nL2 = fLeftChar + (InkRightOf(Clip) - gw - 2 + cw - 1) / cw;
  const int nFirstRow = fTopLine;
  const int nLastWindowRow = fTopLine + fLinesInWindow;
  const int nLastTextRow =
      std::clamp(fTopLine + (InkBottomOf(Clip) + lh - 1) / lh, 1, std::max(1, DisplayLineCount()));

  if (Clip.left() <= gw && fGutter->Visible() && gw > 0) {
    QRect rcGutter = Clip;
    rcGutter.setRight(std::min(Clip.right(), gw - 1));
    DrawGutter(Canvas, rcGutter, nFirstRow, nLastWindowRow, nLastTextRow);
    DrawFoldMarks(Canvas, nFirstRow, nLastWindowRow);
  }
  if (InkRightOf(Clip) >= gw) {
    QRect rcDraw = Clip;
    // QRect's right side is inclusive, so the extra 1 ends the text on the pixel just before the
    // minimap.
    if (FMinimap->Visible()) rcDraw.setRight(std::min(rcDraw.right(), ClientWidth() - FMinimap->Width() - 1));
    if (rcDraw.left() < gw) rcDraw.setLeft(gw);
    if (!rcDraw.isEmpty()) {
      DrawTextRows(Canvas, rcDraw, nFirstRow, nLastWindowRow, nL1, nL2, false);
      DrawFoldVisuals(Canvas, nFirstRow, nLastWindowRow);
    }
  }
  if (FMinimap->Visible() && FMinimap->Width() > 0 && InkRightOf(Clip) >= ClientWidth() - FMinimap->Width())
    DrawMinimap(Canvas, Clip);
  // Loops over a copy, so a plugin that changes the list while painting does not break the
  // iteration.
  for (TInkEditPlugin* p : std::vector<TInkEditPlugin*>(fPlugins))
    p->PaintOverlay(Canvas, Clip, fTopLine, fTopLine + fLinesInWindow);
  if (fRightEdgeMoving && fMoveRightEdgePosition >= 0) {
    // The margin being dragged: a dotted line one pixel wide.
    Canvas.save();
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Canvas.drawLine(fMoveRightEdgePosition, 1, fMoveRightEdgePosition, ClientHeight() + 1);
    Canvas.restore();
  }
  PaintCaret(Canvas);
  FirePaint(Canvas);
  FirePaintTransient(ttAfter);
}

void TCustomInkEdit::PaintCaret(QPainter& Canvas) {
  if (fCaretRect.isEmpty() || fOptions.contains(eoNoCaret) || !IsFocusedOrShown()) return;
  const bool nonBlinking = fOptions.contains(eoNonBlinkingCaret);
  if (!nonBlinking && !fCaretBlinkOn) return;
  // A caret that does not blink is left out while text is selected; a blinking one is drawn in its
  // on phase regardless.
  if (nonBlinking && SelAvail()) return;
  const TColor caretColor = nonBlinking ? FNonBlinkingCaretColor : fFontColor;
  Canvas.fillRect(fCaretRect, ColorOf(caretColor));
  // A block caret shows the character under it in the background colour.
  const TInkEditCaretType type = fInserting ? fInsertCaret : fOverwriteCaret;
  if (type == ctBlock && fSel.CaretY <= fLines->Count()) {
    const QString s = fLines->Get(fSel.CaretY - 1);
    if (fSel.CaretX >= 1 && fSel.CaretX <= s.size()) {
      const QChar ch = s.at(fSel.CaretX - 1);
      // Whitespace has nothing to show through the block, so the filled rectangle is enough.
      if (!ch.isSpace()) {
        fTextDrawer->BeginDrawing(&Canvas);
        fTextDrawer->SetStyle(TFontStyles{});
        fTextDrawer->SetForeColor(fColor);
        // The caret offset is taken off again so the character lands on its own cell, while the
        // clip keeps it inside the caret.
        fTextDrawer->ExtTextOut(fCaretRect.x() - fCaretOffset.x(), fCaretRect.y() - fCaretOffset.y(),
                                TTextOutOptions{tooClipped}, fCaretRect, QString(ch));
        fTextDrawer->EndDrawing();
      }
    }
  }
}

// ---------------------------------------------------------------- line colours

TColor TCustomInkEdit::DefaultBackground(int Line, bool CaretLine) const {
  TColor c;
  if (fActiveLine->Visible() && fActiveLineColor != clNone && CaretLine) {
    c = fActiveLineColor;
  } else {
    c = fColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute() &&
        fHighlighter->WhitespaceAttribute()->Background() != clNone)
      c = fHighlighter->WhitespaceAttribute()->Background();
  }
  // A line's own attribute is applied last and so beats the active line and the highlighter. Rows
  // past the end of the text have no attributes and keep the colour chosen above.
  if (Line >= 1 && Line <= fLines->Count()) {
    const PInkEditLineAttribute a = const_cast<TInkEditStringList*>(fLines)->GetAttributes(Line - 1);
    if (a && a->aMask.contains(amBackground) && a->aBackground != clNone) c = a->aBackground;
  }
  return c;
}

TColor TCustomInkEdit::DefaultForeground(int Line, bool CaretLine) const {
  TColor c;
  if (fActiveLine->Visible() && fActiveLine->Foreground() != clNone && CaretLine) {
    c = fActiveLine->Foreground();
  } else {
    c = fFontColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute()) {
      const TColor f = fHighlighter->WhitespaceAttribute()->Foreground();
      // A whitespace foreground of clNone or clWindow is passed over in favour of the control's
      // font colour.
      if (f != clNone && f != clWindow) c = f;
    }
  }
  if (Line >= 1 && Line <= fLines->Count()) {
    const PInkEditLineAttribute a = const_cast<TInkEditStringList*>(fLines)->GetAttributes(Line - 1);
    if (a && a->aMask.contains(amForeground) && a->aForeground != clNone) c = a->aForeground;
  }
  return c;
}

// ---------------------------------------------------------------- minimap

void TCustomInkEdit::DrawMinimap(QPainter& Canvas, const QRect& AClip) {
  QRect rc = AClip;
  rc.setLeft(ClientWidth() - FMinimap->Width());
  rc.setRight(ClientWidth() - 1);
  if (fMinimapDrawer->BaseFont() != FMinimap->Font()) fMinimapDrawer->SetBaseFont(FMinimap->Font());
  // At least 1, because both sizes are used as divisors below.
  FMinimap->CharWidth = std::max(1, fMinimapDrawer->CharWidth());
  FMinimap->CharHeight = std::max(1, fMinimapDrawer->CharHeight());
  FMinimap->LinesInWindow = ClientHeight() / FMinimap->CharHeight;
  // Only the minimap rows that the clip touches are painted.
  const int top = std::max(1, FMinimap->TopLine);
  const int firstRow = top + std::max(0, rc.top()) / FMinimap->CharHeight;
  const int lastRow = top + std::max(0, rc.bottom()) / FMinimap->CharHeight;
  // Moves the top back to the start of the first row, in that example from 10 to 8, so that the
  // row is drawn at its proper height.
  rc.setTop((firstRow - top) * FMinimap->CharHeight);
  // Columns start at 1 whatever fLeftChar is, so the minimap does not follow horizontal scrolling.
  DrawTextRows(Canvas, rc, firstRow, lastRow, 1, FMinimap->Width() / FMinimap->CharWidth, true);
}
