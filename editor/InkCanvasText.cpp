/*
 * Measures and draws single strings with Qt font metrics. The drawing functions take the top of
 * the text and add the font's ascent, since QPainter::drawText expects the base line.
 */
#include "editor/InkCanvasText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QSize DCTextExtent(const QFont& Font, QStringView Str, int Count) {
  const QFontMetrics fm(Font);
  // Count is clamped to the string: 10 on a 4-character string measures 4 characters, and a
  // negative Count gives width 0 with the full font height.
  const QString part = Str.left(std::clamp<qsizetype>(Count, 0, Str.size())).toString();
  return QSize(fm.horizontalAdvance(part), fm.height());
}

QSize CanvasTextExtent(const QPainter& Canvas, const QString& Text) {
  const QFontMetrics fm = Canvas.fontMetrics();
  return QSize(fm.horizontalAdvance(Text), fm.height());
}

int CanvasTextWidth(const QPainter& Canvas, const QString& Text) { return CanvasTextExtent(Canvas, Text).width(); }

int CanvasTextHeight(const QPainter& Canvas, const QString& Text) { return CanvasTextExtent(Canvas, Text).height(); }

int CanvasTextOut(QPainter& Canvas, int X, int Y, const QString& Text) {
  const QFontMetrics fm = Canvas.fontMetrics();
  const int width = fm.horizontalAdvance(Text);
  int x = X;
  if (Canvas.layoutDirection() == Qt::RightToLeft) x += width + 1;
  Canvas.drawText(QPoint(x, Y + fm.ascent()), Text);
  return X + width;
}

void CanvasTextRect(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text, bool RightToLeft) {
  const QFontMetrics fm = Canvas.fontMetrics();
  // The save and restore pair keeps the clip from leaking to the caller, and IntersectClip can
  // only narrow a clip already set.
  Canvas.save();
  Canvas.setClipRect(Rect, Qt::IntersectClip);
  if (Canvas.brush().style() != Qt::NoBrush) Canvas.fillRect(Rect, Canvas.brush());
  int x = X;
  if (RightToLeft) x += fm.horizontalAdvance(Text) + 1;
  Canvas.drawText(QPoint(x, Y + fm.ascent()), Text);
  Canvas.restore();
}
