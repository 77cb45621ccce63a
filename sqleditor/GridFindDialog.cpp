/*
 * Searches the cells of a table view for a text, starting from the current cell and moving in the
 * order in which the user sees the columns. UpdateColumns fills the column list from the header,
 * storing the logical column with each title, and FindNext uses that number to choose the columns
 * it walks through. Matches decides on each cell, and a hit becomes the grid's current cell, so
 * the next call goes on from there. UpdateColumns has to be called again after the grid's columns
 * change, because FindNext relies on the stored numbers.
 */
#include "sqleditor/GridFindDialog.h"

#include "common/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TGridFindDialog::TGridFindDialog(QTableView* Grid) : QDialog(Grid), FGrid(Grid) {
  setObjectName(QStringLiteral("GridFindDialog"));
  setWindowTitle(QStringLiteral("Find"));
  auto* L = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  TextToFindComboBox = new QComboBox(this);
  TextToFindComboBox->setEditable(true);
  TextToFindComboBox->setInsertPolicy(QComboBox::NoInsert);
  TextToFindComboBox->setMinimumWidth(260);
  Form->addRow(QStringLiteral("Text to find:"), TextToFindComboBox);
  FindInComboBox = new QComboBox(this);
  Form->addRow(QStringLiteral("Find in:"), FindInComboBox);
  MatchingComboBox = new QComboBox(this);
  // FindNext and Matches compare the current index of this list and of the Search list with enum
  // values, so the order of the entries must stay in step with the enums.
  MatchingComboBox->addItems({QStringLiteral("Any part of field"), QStringLiteral("Whole field"),
                              QStringLiteral("From beginning of field")});
  Form->addRow(QStringLiteral("Matching:"), MatchingComboBox);
  SearchComboBox = new QComboBox(this);
  SearchComboBox->addItems({QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("All")});
  SearchComboBox->setCurrentIndex(sdDown);
  Form->addRow(QStringLiteral("Search:"), SearchComboBox);
  L->addLayout(Form);
  CaseSensitiveCheckBox = new QCheckBox(QStringLiteral(" Case sensitive"), this);
  L->addWidget(CaseSensitiveCheckBox);
  auto* Buttons = new QDialogButtonBox(this);
  // The action role neither accepts nor rejects the dialog, so it stays open and the user can step
  // from hit to hit.
  QPushButton* FindNextButton = Buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
  FindNextButton->setDefault(true);
  Buttons->addButton(QDialogButtonBox::Cancel);
  L->addWidget(Buttons);
  connect(FindNextButton, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto Enable = [this, FindNextButton] { FindNextButton->setEnabled(!TextToFindComboBox->currentText().isEmpty()); };
  connect(TextToFindComboBox, &QComboBox::editTextChanged, this, Enable);
  // Called once by hand, because no edit signal has fired yet and the empty field must start with
  // the button disabled.
  Enable();
  UpdateColumns();
}

// The chosen column is remembered by its title, not its index, so it survives columns being moved
// or hidden. When the title is gone, or "All columns" was chosen, the list falls back to entry 0.
// In the constructor's call the list is still empty and its index is -1, which also leads to entry
// 0.
void TGridFindDialog::UpdateColumns() {
  const QString Chosen = FindInComboBox->currentIndex() > 0 ? FindInComboBox->currentText() : QString();
  FindInComboBox->clear();
  FindInComboBox->addItem(QStringLiteral("All columns"), -1);
  const QAbstractItemModel* Model = FGrid->model();
  if (!Model) return;
  // In the order the user sees them (columns can be moved).
  const QHeaderView* Header = FGrid->horizontalHeader();
  for (int Visual = 0; Visual < Header->count(); ++Visual) {
    const int Column = Header->logicalIndex(Visual);
    if (Header->isSectionHidden(Column)) continue;
    // The bare title where the model has one (the shown title may carry a sort marker).
    QVariant Title = Model->headerData(Column, Qt::Horizontal, Qt::UserRole + 1);
    if (!Title.isValid()) Title = Model->headerData(Column, Qt::Horizontal);
    FindInComboBox->addItem(Title.toString(), Column);
  }
  const int Kept = Chosen.isEmpty() ? -1 : FindInComboBox->findText(Chosen);
  FindInComboBox->setCurrentIndex(Kept > 0 ? Kept : 0);
}

// With "order" typed and case ignored, the cell "ORDER_ID" matches from the beginning and as any
// part, but not as a whole field. FindNext turns an empty text away first; otherwise the last two
// modes would match every cell.
bool TGridFindDialog::Matches(const QString& Cell, const QString& Text) const {
  const Qt::CaseSensitivity Cs = CaseSensitiveCheckBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  switch (MatchingComboBox->currentIndex()) {
    case mtWholeField: return Cell.compare(Text, Cs) == 0;
    case mtFromBeginning: return Cell.startsWith(Text, Cs);
    default: return Cell.contains(Text, Cs);
  }
}

// Returns true after making the hit the current cell. An absent model, an empty text or no visible
// column to search returns false without a message; a search that runs out also reports it, unless
// Quiet is set.
bool TGridFindDialog::FindNext(bool Quiet) {
  QAbstractItemModel* Model = FGrid->model();
  const QString Text = TextToFindComboBox->currentText();
  if (!Model || Text.isEmpty()) return false;
  // The combo box has NoInsert, so searched texts enter its list only here, the newest first and
  // each spelling once.
  if (TextToFindComboBox->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    TextToFindComboBox->insertItem(0, Text);
  const QHeaderView* Header = FGrid->horizontalHeader();
  QList<int> Columns;  // visual order
  // -1 stands for all columns; any other value is a logical column, which moving columns does not
  // change.
  const int Only = FindInComboBox->currentData().toInt();
  for (int Visual = 0; Visual < Header->count(); ++Visual) {
    const int Column = Header->logicalIndex(Visual);
    if (!Header->isSectionHidden(Column) && (Only < 0 || Column == Only)) Columns << Column;
  }
  if (Columns.isEmpty()) return false;
  const int Direction = SearchComboBox->currentIndex();
  const QModelIndex Current = FGrid->currentIndex();
  // The search starts after (or before) the current cell; without one, at the first (or last) cell.
  int Row = Current.isValid() ? Current.row() : (Direction == sdUp ? Model->rowCount() - 1 : 0);
  // Pos is an index into Columns, not a column number. The loop steps before it tests, so Pos
  // starts one cell short of the first cell to look at.
  int Pos = Current.isValid() ? int(Columns.indexOf(Current.column())) : -1;
  if (Current.isValid() && Pos < 0) {
    // The current cell lies outside the searched column: start beside it in the row.
    const int At = Header->visualIndex(Current.column());
    const int Before = int(std::count_if(Columns.begin(), Columns.end(),
                                         [Header, At](int C) { return Header->visualIndex(C) < At; }));
    // Say the only searched column is at visual place 3 and the current cell at 5, so Before is 1.
    // Going up, Pos 1 steps to 0 and tests that column in the same row; going down, Pos 0 steps
    // past the end and moves on to the next row.
    Pos = Direction == sdUp ? Before : Before - 1;
  } else if (Pos < 0) {
    Pos = Direction == sdUp ? int(Columns.size()) : -1;
  }
  const int StartRow = Row, StartPos = Pos;
  bool Wrapped = false;
  for (;;) {
    // Step one cell in the search direction, fetching further rows at the end.
    if (Direction == sdUp) {
      if (--Pos < 0) {
        Pos = int(Columns.size()) - 1;
        --Row;
      }
      if (Row < 0) break;
    } else {
      if (++Pos >= Columns.size()) {
        Pos = 0;
        ++Row;
      }
      // A model may load its rows in portions, so more are fetched before the end is believed, and
      // the row count is read again afterwards.
      if (Row >= Model->rowCount() && Model->canFetchMore({})) Model->fetchMore({});
      if (Row >= Model->rowCount()) {
        // Only the "All" direction starts again from the top, and only once, which keeps the loop
        // finite.
        if (Direction != sdAll || Wrapped) break;
        Wrapped = true;
        Row = 0;
        Pos = 0;
        // With no rows at all there is no first cell to go back to.
        if (Model->rowCount() == 0) break;
      }
    }
    // After wrapping, the search ends behind its starting point. With three columns and a start at
    // row 2, place 1, it tests the rest of the grid, then rows 0 and 1, then places 0 and 1 of row
    // 2. The starting cell is thus tested last and can be found again. Without a current cell
    // StartPos is -1, so the loop stops right after the wrap, having seen everything.
    if (Wrapped && (Row > StartRow || (Row == StartRow && Pos > StartPos))) break;
    const QModelIndex Cell = Model->index(Row, Columns[Pos]);
    if (Matches(Cell.data(Qt::DisplayRole).toString(), Text)) {
      FGrid->setCurrentIndex(Cell);
      FGrid->scrollTo(Cell);
      return true;
    }
    if (Wrapped && Row == StartRow && Pos == StartPos) break;
  }
  if (!Quiet) ShowInfoMessage(QStringLiteral("Text \"%1\" not found.").arg(Text));
  return false;
}
