// Painting of the gutter: line numbers (or the dashes of the "Intens" style),
// the bookmark panel, borders, marks, the caret-line indicator, the word-wrap
// continuation glyph and the line-state marks.
#include "editor/widget/InkEdit.h"

#include "editor/InkGlyph.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
// Exclusive edge, one past the last pixel. QRect::right() would give x + width - 1, and the
// adjacent fills below would then miss a pixel column.
int RightOf(const QRect& r) { return r.x() + r.width(); }
int BottomOf(const QRect& r) { return r.y() + r.height(); }
// Takes exclusive right and bottom edges. Reversed edges give an empty rectangle instead of a
// negative size, so callers may pass spans that lie wholly outside the clip.
QRect Edges(int l, int t, int r, int b) { return QRect(l, t, std::max(0, r - l), std::max(0, b - t)); }
}  // namespace

// Rows are display rows and fTopLine sits at y 0, so row fTopLine + 2 starts at 2 * lh. LastRow is
// inclusive, hence the + 1. repaint() paints at once instead of queueing; the third argument is
// ignored.
void TCustomInkEdit::InvalidateGutterRows(int FirstRow, int LastRow, int) {
  const int lh = LineHeight();
  viewport()->repaint(Edges(0, (FirstRow - fTopLine) * lh, GutterWidth(), (LastRow - fTopLine + 1) * lh));
}

// Paints in layers, each over the one before: background and numbers, panel colours, wrap glyphs,
// border, marks, caret indicator, line states. Reordering the blocks changes what covers what.
// Rows are display rows; RowToLine turns them into text lines, which differ once lines wrap.
void TCustomInkEdit::DrawGutter(QPainter& Canvas, const QRect& AClip, int FirstRow, int LastRow, int LastTextRow) {
  const int gw = GutterWidth();
  const int lh = LineHeight();
  const int ch = ClientHeight();
  const QColor gutterColor = ColorOf(fGutter->Color());
  const int vFirstLine = RowToLine(FirstRow);
  const int vLastLine = RowToLine(LastRow);
  const int vLastTextLine = RowToLine(LastTextRow);
  const bool gradient = fGutter->Gradient();
  Canvas.save();
  // The gradient covers the full gutter height whatever the clip, so its steps stay in place on
  // partial repaints. Each later background fill is skipped while it is on, since it would erase
  // the gradient.
  if (gradient)
    DrawGradient(Canvas, ColorOf(fGutter->GradientStartColor()), ColorOf(fGutter->GradientEndColor()),
                 fGutter->GradientSteps(), QRect(0, 0, gw, ch), true);

  if (fGutter->ShowLineNumbers()) {
    QFont numberFont = fGutter->UseFontStyle() ? fGutter->Font() : fFont;
    if (!fGutter->UseFontStyle()) {
      numberFont.setBold(false);
      numberFont.setItalic(false);
      numberFont.setUnderline(false);
      numberFont.setStrikeOut(false);
    }
    Canvas.setFont(numberFont);
    const QFontMetricsF fm(numberFont);
    const QColor numberColor = ColorOf(fGutter->UseFontStyle() ? fGutter->FontColor() : fFontColor);
    const int lineRectRight = std::min(gw, RightOf(AClip));
    const int lastNumbered = fGutter->ShowLineNumbersAfterLastLine() ? vLastLine : vLastTextLine;
    const bool folding = fCodeFolding->Enabled();
    // RealLine is indexed from vFirstLine. The max() keeps the requested range from reversing when
    // the numbered lines end above the first painted one.
    const TFoldLinesInfo foldInfo = folding ? FoldLinesInfo(vFirstLine, std::max(vFirstLine, lastNumbered)) : TFoldLinesInfo{};
    int prevBottom = (FirstRow - fTopLine) * lh;
    int lastBottom = prevBottom;
    for (int L = vFirstLine; L <= lastNumbered; ++L) {
      const int row = L <= fLines->Count() ? LineToRow(L) : DisplayLineCount() + (L - fLines->Count());
      const int top = (row - fTopLine) * lh;
      // A wrapped line leaves continuation rows without a number between its own row and that of
      // the next line. This fills that gap, which the per-line fill further down doesn't reach.
      if (WordWrapActive() && !gradient && top > prevBottom)
        Canvas.fillRect(Edges(AClip.left(), prevBottom, lineRectRight, top), gutterColor);
      const int bottom = top + lh;
      prevBottom = lastBottom = bottom;
      // Skipped only after prevBottom has advanced, so the gap fill of the next line still starts
      // at the right place.
      if (bottom <= AClip.top() || top > BottomOf(AClip)) continue;
      const QRect rcLine = Edges(AClip.left(), top, lineRectRight, bottom);
      QString s = fGutter->FormatLineNumber(folding ? foldInfo.RealLine[static_cast<size_t>(L - vFirstLine)] : L);
      // The handler gets the plain line number L even when folding shows another one. It runs
      // before the dash test, so the text it leaves decides whether the line ends in 0.
      if (OnGutterGetText) OnGutterGetText(this, L, s);
      // Numbers remain on the caret line, on texts ending in 0 and on the starting line number;
      // the others become dashes.
      const bool dash = fGutter->Intens() && L != fSel.CaretY && !s.endsWith(QLatin1Char('0')) &&
                        L != fGutter->LineNumberStart();
      if (!gradient) Canvas.fillRect(rcLine, gutterColor);
      if (dash) {
        const int R = gw - fGutter->RightOffset() - 1;
        const int W = fGutterCharWidth;
        const int y = top + 1 + (lh - 1) / 2;
        const int x2 = R - (W - 1) / 2;
        // Every fifth line gets a longer dash. With a character width of 8 it starts at R - 8, the
        // others at R - 5, and both end at R - 3.
        const int x1 = (L % 5 == 0) ? R - W + (W - 9) / 2 : R - W + (W - 2) / 2;
        Canvas.setPen(QPen(numberColor, 1));
        Canvas.drawLine(x1, y, x2, y);
      } else {
        // The small subtraction absorbs floating-point noise before rounding up: 21.0004 gives 21,
        // while 21.3 gives 22.
        const int tw = int(std::ceil(fm.horizontalAdvance(s) - 0.001));
        const int th = int(std::ceil(fm.height() - 0.001));
        const int x = gw - fGutter->RightOffset() - tw - 2;
        const int y = top + (lh - th) / 2;
        Canvas.save();
        Canvas.setClipRect(rcLine);
        Canvas.setPen(numberColor);
        // drawText expects the baseline, so the ascent is added to the top of the centred text.
        Canvas.drawText(x, y + int(std::ceil(fm.ascent() - 0.001)), s);
        Canvas.restore();
      }
    }
    // Covers the area below the last numbered line, which the loop never touched.
    if (!gradient && lastBottom < BottomOf(AClip))
      Canvas.fillRect(Edges(AClip.left(), std::max(lastBottom, AClip.top()), lineRectRight, BottomOf(AClip)),
                      gutterColor);
  } else if (!gradient) {
    Canvas.fillRect(AClip, gutterColor);
  }

  if (fGutter->ShowBookmarkPanel() && fGutter->BookmarkPanelColor() != clNone)
    Canvas.fillRect(QRect(0, 0, fGutter->BookmarkPanelWidth(), ch), ColorOf(fGutter->BookmarkPanelColor()));
  if (fGutter->RightOffsetColor() != clNone)
    Canvas.fillRect(Edges(gw - fGutter->RightOffset(), 0, gw, ch), ColorOf(fGutter->RightOffsetColor()));

  // Continuation rows of wrapped lines.
  if (WordWrapActive() && fWordWrap->Indicator().Visible()) {
    const TInkGlyph& glyph = fWordWrap->Indicator();
    for (int row = FirstRow; row <= std::min(LastRow, DisplayLineCount()); ++row) {
      // Only the first row of a line maps back to itself; the others are continuations and get the
      // glyph.
      if (LineToRow(RowToLine(row)) == row) continue;
      glyph.Draw(Canvas, gw - fGutter->RightOffset() - glyph.Width() - 2, (row - fTopLine) * lh, lh);
    }
  }

  if (fGutter->BorderStyle() != gbsNone && RightOf(AClip) >= gw - 2) {
    Canvas.setPen(QPen(ColorOf(fGutter->BorderColor()), 1));
    // The middle style moves the border line one pixel inwards and paints the outermost column in
    // the gutter colour.
    if (fGutter->BorderStyle() == gbsMiddle) {
      Canvas.drawLine(gw - 2, AClip.top(), gw - 2, BottomOf(AClip));
      Canvas.setPen(QPen(gutterColor, 1));
    }
    Canvas.drawLine(gw - 1, AClip.top(), gw - 1, BottomOf(AClip));
  }

  // Marks, then the gutter paint event.
  const int lastMarkLine = std::min(vLastLine, fLines->Count());
  // One running x offset for each painted row, shared by the marks on that row and handed to
  // OnGutterPaint afterwards.
  std::vector<int> rowOffsets(static_cast<size_t>(std::max(0, LastRow - FirstRow + 1)), 0);
  auto offsetOf = [&](int row) -> int& { return rowOffsets[static_cast<size_t>(row - FirstRow)]; };
  if (fGutter->ShowBookmarks() && fBookMarkOpt->GlyphsVisible() && fMarkList->Count() > 0 &&
      lastMarkLine >= vFirstLine) {
    bool otherKind = false;
    // One pass for each kind of mark, the kind chosen by DrawBookmarksFirst going first. The
    // second pass is skipped when the first met no visible mark of the other kind.
    for (int pass = 0; pass < 2; ++pass) {
      const bool drawBookmarks = (pass == 0) == fBookMarkOpt->DrawBookmarksFirst();
      for (int i = 0; i < fMarkList->Count(); ++i) {
        TInkEditMark* m = fMarkList->Items(i);
        if (!m->Visible() || m->Line() < vFirstLine || m->Line() > lastMarkLine) continue;
        if (m->IsBookmark() != drawBookmarks) {
          otherKind = true;
          continue;
        }
        const int row = LineToRow(m->Line());
        // A wrapped line can begin above FirstRow although its later rows are painted. The test
        // keeps offsetOf inside rowOffsets.
        if (row >= FirstRow && row <= LastRow) DrawGutterMark(Canvas, m, offsetOf(row), row);
      }
      if (!otherKind) break;
    }
    if (OnGutterPaint)
      for (int L = vFirstLine; L <= lastMarkLine; ++L) {
        const int row = LineToRow(L);
        OnGutterPaint(this, L, (row >= FirstRow && row <= LastRow) ? offsetOf(row) : 0, (row - fTopLine) * lh);
      }
  } else if (OnGutterPaint) {
    for (int L = vFirstLine; L <= lastMarkLine; ++L) OnGutterPaint(this, L, 0, (LineToRow(L) - fTopLine) * lh);
  }

  // Caret-line indicator.
  if (fActiveLine->Visible() && fActiveLine->Indicator().Visible() && fActiveLine->Indicator().Width() > 0) {
    const int panel =
        (fGutter->ShowBookmarks() || fGutter->ShowBookmarkPanel()) ? fGutter->BookmarkPanelWidth() : 0;
    fActiveLine->Indicator().Draw(Canvas, panel + 2, (DisplayY() - fTopLine) * lh, lh);
  }

  // Line states.
  if (fGutter->ShowLineModified()) {
    for (int row = FirstRow; row <= std::min(LastRow, DisplayLineCount()); ++row) {
      const int line = RowToLine(row);
      // Attributes are indexed from 0, text lines from 1. Each row of a wrapped line is looked up,
      // so the stripe runs down its continuation rows too.
      const PInkEditLineAttribute a = fLines->GetAttributes(line - 1);
      if (!a || a->aLineState == lsNone) continue;
      const TColor c = a->aLineState == lsNormal ? fGutter->LineNormalColor() : fGutter->LineModifiedColor();
      Canvas.fillRect(QRect(gw - fGutter->RightOffset(), (row - fTopLine) * lh, 4, lh), ColorOf(c));
    }
  }
  Canvas.restore();
}

// Draws a mark, or only reserves its place, and advances RowOffset for the next one. An image
// index that can't be used returns early and takes up no space.
void TCustomInkEdit::DrawGutterMark(QPainter& Canvas, TInkEditMark* Mark, int& RowOffset, int Row) {
  const int lh = LineHeight();
  const int y = (Row - fTopLine) * lh;
  if (Mark->InternalImage() || !fBookMarkOpt->BookmarkImages()) {
    if (Mark->ImageIndex() < 0 || Mark->ImageIndex() > 9) return;
    if (!FInternalImage)
      FInternalImage = std::make_unique<TInkInternalImage>(QStringLiteral("InkEditInternalImages"), 10);
    // Only the first mark on a row is drawn from the built-in images; later ones just advance the
    // offset.
    if (RowOffset == 0) FInternalImage->Draw(Canvas, Mark->ImageIndex(), fBookMarkOpt->LeftMargin(), y, lh);
  } else {
    // An image list other than the built-in images is not known to the
    // control; the mark keeps its place so marks after it line up.
    if (Mark->ImageIndex() < 0) return;
    // The kind painted first starts at the left edge, while the other kind leaves that first
    // column free. With an Xoffset of 12, a lone mark of the second kind goes from 0 to 12 and
    // leaves the offset at 24.
    if (Mark->IsBookmark() == fBookMarkOpt->DrawBookmarksFirst())
      RowOffset = 0;
    else if (RowOffset == 0)
      RowOffset = fBookMarkOpt->Xoffset();
  }
  RowOffset += fBookMarkOpt->Xoffset();
}
