/*
 * Turns the text typed in a search box into three effects on a grid: highlighted cells, hidden
 * rows and a current cell moved to a match. Each change of the text passes through TextChanged,
 * which sets the highlight, refilters the rows and then searches. The filter is row visibility in
 * the view and not a change to the query, so it has to be applied again whenever rows arrive, the
 * model is reset or the grid gets another model. The panel keeps a plain pointer to the grid,
 * which must stay alive while the panel is in use.
 */
#include "schema/pages/DBGridSearchPanel.h"

#include "schema/pages/DBGrid.h"
#include "grid/GridCellSearch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TDBGridSearchPanel::TDBGridSearchPanel(TVXDBGrid* Grid, QWidget* Parent) : QWidget(Parent), FGrid(Grid) {
  setObjectName(QStringLiteral("SearchPanel"));
  auto* L = new QHBoxLayout(this);
  L->setContentsMargins(2, 2, 2, 2);
  L->setSpacing(4);
  L->addWidget(new QLabel(QStringLiteral("Search:"), this));
  FEdit = new QLineEdit(this);
  FEdit->setObjectName(QStringLiteral("SearchEdit"));
  FEdit->setClearButtonEnabled(true);
  FEdit->setPlaceholderText(QStringLiteral("Search"));
  FEdit->setMinimumWidth(200);
  FEdit->installEventFilter(this);
  L->addWidget(FEdit);
  auto Button = [this, L](const char* Name, const QString& Text, const QString& Hint) {
    auto* B = new QToolButton(this);
    B->setObjectName(QString::fromLatin1(Name));
    B->setText(Text);
    B->setToolTip(Hint);
    B->setAutoRaise(true);
    L->addWidget(B);
    return B;
  };
  FNext = Button("FindNextButton", QStringLiteral("\u25BC"), QStringLiteral("Find next (Enter)"));
  FPrevious = Button("FindPreviousButton", QStringLiteral("\u25B2"), QStringLiteral("Find previous (Shift+Enter)"));
  FFilter = Button("FilterButton", QStringLiteral("Filter"), QStringLiteral("Show only the rows holding the text"));
  FFilter->setCheckable(true);
  FFilter->setChecked(true);  // the grid filters while the text is typed
  FStatus = new QLabel(this);
  FStatus->setObjectName(QStringLiteral("SearchStatusLabel"));
  L->addWidget(FStatus);
  L->addStretch(1);
  // Connected only now because the slots use FFilter and FStatus, and because checking the filter
  // button above should not start a filter run.
  connect(FEdit, &QLineEdit::textChanged, this, &TDBGridSearchPanel::TextChanged);
  connect(FNext, &QToolButton::clicked, this, &TDBGridSearchPanel::FindNext);
  connect(FPrevious, &QToolButton::clicked, this, &TDBGridSearchPanel::FindPrevious);
  connect(FFilter, &QToolButton::toggled, this, &TDBGridSearchPanel::SetFilter);
  // The grid gets a new model with each query: follow it.
  auto Follow = [this] {
    if (!FGrid->model()) return;
    // Rows fetched later arrive visible, so each new batch is filtered by its own range. These
    // connections end with the model they belong to, hence a new set after each ModelChanged.
    connect(FGrid->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int First, int Last) { ApplyFilter(First, Last); });
    connect(FGrid->model(), &QAbstractItemModel::modelReset, this,
            [this] { ApplyFilter(0, FGrid->model()->rowCount() - 1); });
    ApplyFilter(0, FGrid->model()->rowCount() - 1);
  };
  connect(FGrid, &TVXDBGrid::ModelChanged, this, Follow);
  Follow();
}

QString TDBGridSearchPanel::SearchText() const { return FEdit->text(); }

// Hidden columns do not count, so a row is not kept for a match the user cannot see. With an empty
// text each row matches.
bool TDBGridSearchPanel::RowMatches(int Row) const {
  const QAbstractItemModel* M = FGrid->model();
  const QString Text = SearchText();
  if (!M || Text.isEmpty()) return true;
  for (int C = 0; C < M->columnCount(); ++C)
    if (!FGrid->isColumnHidden(C) &&
        M->index(Row, C).data(Qt::DisplayRole).toString().contains(Text, Qt::CaseInsensitive))
      return true;
  return false;
}

// An empty text is not a failed search: the status is cleared, but the result is false because no
// cell was found.
bool TDBGridSearchPanel::Find(int Direction, bool FromCurrent) {
  const QString Text = SearchText();
  if (Text.isEmpty()) {
    ShowFound(true);
    return false;
  }
  const QModelIndex Cell = FindGridCell(
      FGrid, [&Text](const QString& Cell) { return Cell.contains(Text, Qt::CaseInsensitive); }, -1,
      Direction < 0 ? TGridSearchDirection::Up : TGridSearchDirection::Down, FromCurrent);
  ShowFound(Cell.isValid());
  if (!Cell.isValid()) return false;
  FGrid->setCurrentIndex(Cell);
  FGrid->scrollTo(Cell);
  return true;
}

// Search accepts the current cell, so typing one more letter stays there while the cell still
// matches. The other two start beyond it, or repeated presses would not advance.
bool TDBGridSearchPanel::Search() { return Find(1, true); }
bool TDBGridSearchPanel::FindNext() { return Find(1, false); }
bool TDBGridSearchPanel::FindPrevious() { return Find(-1, false); }

void TDBGridSearchPanel::TextChanged() {
  FGrid->SetHighlightText(SearchText());
  // Without a model the range is 0 to -1 and the loop in ApplyFilter does not run. An emptied box
  // also comes this way and shows the hidden rows again.
  if (FFilter->isChecked()) ApplyFilter(0, FGrid->model() ? FGrid->model()->rowCount() - 1 : -1);
  if (SearchText().isEmpty())
    ShowFound(true);
  else
    Search();
}

void TDBGridSearchPanel::SetFilter(bool On) {
  // A differing state is only set on the button here; its toggled signal calls this method again
  // with equal states, and that second call does the filtering.
  if (FFilter->isChecked() != On) FFilter->setChecked(On);  // comes back here through toggled
  else if (FGrid->model()) ApplyFilter(0, FGrid->model()->rowCount() - 1);
}

void TDBGridSearchPanel::ApplyFilter(int First, int Last) {
  const bool On = FFilter->isChecked() && !SearchText().isEmpty();
  // Each row in the range is set either way, so the same loop also brings rows back when the
  // filter is off.
  for (int R = First; R <= Last; ++R) FGrid->setRowHidden(R, On && !RowMatches(R));
}

void TDBGridSearchPanel::ShowFound(bool Found) {
  FStatus->setText(Found ? QString() : QStringLiteral("Not found"));
}

QString TDBGridSearchPanel::StatusText() const { return FStatus->text(); }

// Returning true swallows the key, so Enter does not go on to a default button of the surrounding
// window. Escape works in two steps: the first press empties the box, which also lifts highlight
// and filter, and the next one moves the focus to the grid.
bool TDBGridSearchPanel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FEdit && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    switch (K->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (K->modifiers() & Qt::ShiftModifier)
          FindPrevious();
        else
          FindNext();
        return true;
      case Qt::Key_Escape:
        if (!FEdit->text().isEmpty()) {
          FEdit->clear();
          return true;
        }
        FGrid->setFocus();
        return true;
      case Qt::Key_Down:
        FGrid->setFocus();
        return true;
      default: break;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}
