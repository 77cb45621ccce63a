#pragma once
// The program's tree: a QTreeWidget that draws dotted lines from each node to
// its parent (and on to its next sibling) when ShowTreeLines is set, as the
// tree-line options of the schema browser and the output pane ask.
#include <QTreeWidget>

class TVXTreeWidget : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;
  bool ShowTreeLines() const { return FShowTreeLines; }
  void SetShowTreeLines(bool Value);

 protected:
  void drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const override;

 private:
  bool FShowTreeLines = false;
};
