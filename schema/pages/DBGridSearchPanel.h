#pragma once
// The search panel above a data grid: a text looked for in every visible
// cell while it is typed (any part of the cell, without case), the cells that
// hold it highlighted, Find Next and Find Previous, and a filter (on unless
// the user turns it off) that shows only the rows holding it. Rows the grid has not fetched yet are fetched as
// the search goes down.

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class TVXDBGrid;

class TDBGridSearchPanel : public QWidget {
  Q_OBJECT
 public:
  TDBGridSearchPanel(TVXDBGrid* Grid, QWidget* Parent);

  QLineEdit* SearchEdit() const { return FEdit; }
  QToolButton* FilterButton() const { return FFilter; }
  // The text as typed ("" when the box is empty).
  QString SearchText() const;
  // Whether a visible cell of a model row holds the text.
  bool RowMatches(int Row) const;
  // The current cell when it holds the text, else the next one; false when none.
  bool Search();
  bool FindNext();
  bool FindPrevious();
  // Only the rows holding the text are shown (all rows with an empty text).
  void SetFilter(bool On);
  // "Not found" after a search without a match, else empty.
  QString StatusText() const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool Find(int Direction, bool FromCurrent);
  void TextChanged();
  void ApplyFilter(int First, int Last);
  void ShowFound(bool Found);

  TVXDBGrid* FGrid;
  QLineEdit* FEdit = nullptr;
  QToolButton* FNext = nullptr;
  QToolButton* FPrevious = nullptr;
  QToolButton* FFilter = nullptr;
  QLabel* FStatus = nullptr;
};
