/*
 * Lets the user enter a text and search options and moves the grid's current cell to the next hit.
 * FindNext reads the controls and hands FindGridCell a predicate built on Matches, so comparing
 * texts stays here while the stepping is done there. The grid's current cell is the only search
 * position kept: each hit becomes current, and the next search starts from it. UpdateColumns has
 * to run again when the grid's columns change, because the column list is a snapshot.
 */
#include "grid/GridFindDialog.h"

#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "grid/GridCellSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TGridFindDialog::TGridFindDialog(QTableView* Grid) : TDialog(Grid), FGrid(Grid) {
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
  QPushButton* FindNextButton = Buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
  FindNextButton->setDefault(true);
  Buttons->addButton(QDialogButtonBox::Cancel);
  L->addWidget(Buttons);
  connect(FindNextButton, &QPushButton::clicked, this, Guarded([this] { FindNext(); }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The signal reports later edits only, so Enable is also called once below to set the button's
  // first state: disabled while the text is empty.
  auto Enable = [this, FindNextButton] { FindNextButton->setEnabled(!TextToFindComboBox->currentText().isEmpty()); };
  connect(TextToFindComboBox, &QComboBox::editTextChanged, this, Enable);
  Enable();
  UpdateColumns();
}

void TGridFindDialog::UpdateColumns() {
  // The choice is remembered by title because clear() drops the items and a column's number may
  // differ after a re-run. Index 0, all columns, leaves Chosen empty.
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
    // The logical column travels as item data. FindNext passes it on as OnlyColumn, and the -1 of
    // the first item means no restriction.
    FindInComboBox->addItem(Title.toString(), Column);
  }
  // A title that is gone gives -1, which falls back to all columns. Of two columns with the same
  // title, the first is chosen.
  const int Kept = Chosen.isEmpty() ? -1 : FindInComboBox->findText(Chosen);
  FindInComboBox->setCurrentIndex(Kept > 0 ? Kept : 0);
}

bool TGridFindDialog::Matches(const QString& Cell, const QString& Text) const {
  const Qt::CaseSensitivity Cs = CaseSensitiveCheckBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  switch (MatchingComboBox->currentIndex()) {
    case mtWholeField: return Cell.compare(Text, Cs) == 0;
    case mtFromBeginning: return Cell.startsWith(Text, Cs);
    default: return Cell.contains(Text, Cs);
  }
}

bool TGridFindDialog::FindNext(bool Quiet) {
  const QString Text = TextToFindComboBox->currentText();
  if (!FGrid->model() || Text.isEmpty()) return false;
  // A new text goes to the top of the drop-down list. The lookup respects case, so "abc" and "ABC"
  // are kept as two entries.
  if (TextToFindComboBox->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    TextToFindComboBox->insertItem(0, Text);
  const int Direction = SearchComboBox->currentIndex();
  const QModelIndex Cell =
      FindGridCell(FGrid, [this, &Text](const QString& Cell) { return Matches(Cell, Text); },
                   FindInComboBox->currentData().toInt(),
                   Direction == sdUp     ? TGridSearchDirection::Up
                   : Direction == sdDown ? TGridSearchDirection::Down
                                         : TGridSearchDirection::All);
  if (Cell.isValid()) {
    // Without this move, the next call would start at the same cell and find the same match again.
    FGrid->setCurrentIndex(Cell);
    FGrid->scrollTo(Cell);
    return true;
  }
  if (!Quiet) ShowInfoMessage(QStringLiteral("Text \"%1\" not found.").arg(Text));
  return false;
}
