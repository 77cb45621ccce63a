#pragma once
// The result grid's find dialog: a text looked for in one column or in all,
// matching any part of a cell, the whole cell or its beginning, with or
// without case, searching down, up or through all rows from the current
// cell. Find Next keeps the dialog open and moves the grid to the next match.

#include "common/Dialog.h"

class QCheckBox;
class QComboBox;
class QTableView;

class TGridFindDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TGridFindDialog(QTableView* Grid);

  enum TMatching { mtAnyPart = 0, mtWholeField = 1, mtFromBeginning = 2 };
  enum TDirection { sdUp = 0, sdDown = 1, sdAll = 2 };

  QComboBox* TextToFindComboBox = nullptr;
  QComboBox* FindInComboBox = nullptr;  // 0: all columns, then the columns
  QComboBox* MatchingComboBox = nullptr;
  QComboBox* SearchComboBox = nullptr;
  QCheckBox* CaseSensitiveCheckBox = nullptr;

  // Refills the column list from the grid's titles (keeping the choice when
  // the column is still there).
  void UpdateColumns();
  // Moves the grid's current cell to the next match; false (with a message
  // unless Quiet) when there is none.
  bool FindNext(bool Quiet = false);

 private:
  bool Matches(const QString& Cell, const QString& Text) const;
  QTableView* FGrid;
};
