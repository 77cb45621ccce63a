// Text measuring and output on a painter, for the few places outside the
// text drawer that write text directly (gutter numbers, print headers). The
// reference point is the top-left corner of the text, as in the editor's
// coordinate system, not the base line.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

class QFont;
class QPainter;

// Extent of the first Count characters of Str in the font.
QSize DCTextExtent(const QFont& Font, QStringView Str, int Count);
QSize CanvasTextExtent(const QPainter& Canvas, const QString& Text);
int CanvasTextWidth(const QPainter& Canvas, const QString& Text);
int CanvasTextHeight(const QPainter& Canvas, const QString& Text);
// Draws Text with its top-left corner at (X, Y), unclipped; on a right-to-left
// painter X first moves right by the text width plus 1. Returns X plus the
// width, where the next text would start.
int CanvasTextOut(QPainter& Canvas, int X, int Y, const QString& Text);
// Draws clipped to Rect; unless the brush is empty, Rect is filled with the
// brush first. The right-to-left shift applies only when RightToLeft is set.
void CanvasTextRect(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text, bool RightToLeft = false);
