#include "controls/VXTreeWidget.h"

#include <QPainter>

void TVXTreeWidget::SetShowTreeLines(bool Value) {
  if (FShowTreeLines == Value) return;
  FShowTreeLines = Value;
  viewport()->update();
}

void TVXTreeWidget::drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const {
  if (FShowTreeLines) {
    Painter->save();
    QPen Pen(palette().color(QPalette::Mid));
    Pen.setStyle(Qt::DotLine);
    Painter->setPen(Pen);
    const int Indent = indentation();
    const int MidY = Rect.center().y();
    // The node's own column: a line up to its parent, on down to a next sibling, and across to the node.
    int X = Rect.right() - Indent / 2;
    const bool HasNext = Index.sibling(Index.row() + 1, 0).isValid();
    Painter->drawLine(X, Rect.top(), X, HasNext ? Rect.bottom() : MidY);
    Painter->drawLine(X, MidY, Rect.right(), MidY);
    // The columns of its ancestors: a through line where an ancestor has a next sibling.
    for (QModelIndex A = Index.parent(); A.isValid(); A = A.parent()) {
      X -= Indent;
      if (A.sibling(A.row() + 1, 0).isValid()) Painter->drawLine(X, Rect.top(), X, Rect.bottom());
    }
    Painter->restore();
  }
  QTreeWidget::drawBranches(Painter, Rect, Index);
}
