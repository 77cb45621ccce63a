#pragma once
// The painters of the text compare: the two text grids coloured by the kind
// of each compare row, and the overview bar with one pixel row per compare row.

#include "sqleditor/CompareFrame.h"

#include <QStyledItemDelegate>

// Colours of the comparison; without a custom style the fixed ones of the
// platform look.
struct TCompareColors {
  QColor Edit, ButtonFace, Panel, OverviewNone, OverviewAddLeft, OverviewAddInView, Border, Highlight, HighlightText;
  static TCompareColors Current(const QPalette& Palette);
};

class TCompareTextPainter : public QStyledItemDelegate {
 public:
  TCompareTextPainter(TCompareFrame* Frame, TCompareFrame::TSide Side, QObject* Parent)
      : QStyledItemDelegate(Parent), FFrame(Frame), FSide(Side) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  // The text a line cell shows (special characters made visible when asked).
  static QString DisplayText(const QString& Line, bool SpecialChars);

 private:
  TCompareFrame* FFrame;
  TCompareFrame::TSide FSide;
};

class TCompareOverviewPainter : public QStyledItemDelegate {
 public:
  TCompareOverviewPainter(TCompareFrame* Frame, QObject* Parent) : QStyledItemDelegate(Parent), FFrame(Frame) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {22, 1}; }

 private:
  TCompareFrame* FFrame;
};
