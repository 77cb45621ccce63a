// Rectangle edges as the painting code reads them: right and bottom are
// exclusive (QRect's right() and bottom() are the last pixel inside).
#pragma once

#include <QRect>

#include <algorithm>

inline int InkRightOf(const QRect& R) { return R.x() + R.width(); }
inline int InkBottomOf(const QRect& R) { return R.y() + R.height(); }
// A rectangle from its four edges, right and bottom exclusive; empty when they cross.
inline QRect InkEdges(int Left, int Top, int Right, int Bottom) {
  return QRect(Left, Top, std::max(0, Right - Left), std::max(0, Bottom - Top));
}
