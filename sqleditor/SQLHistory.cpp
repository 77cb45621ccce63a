/*
 * Shows the records of the history file in a grid and writes edits and deletions back to it. The
 * constructor builds the widgets but reads no file, so DoInit has to run before the page has
 * records. From then on the grid is the working copy: editing and cleaning up change its rows, and
 * SaveHistory gathers the rows into records for SaveSQLHistory. FLoadedRecords goes along as what
 * the page knows of the file, which lets that routine tell a record deleted here from one written
 * meanwhile elsewhere.
 */
#include "sqleditor/SQLHistory.h"

#include "frame/FrameServices.h"
#include "sqleditor/SQLEditorServices.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/VXStringGrid.h"
#include "sqleditor/HistoryEdit.h"
#include "sqleditor/SQLHistoryFile.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QStyle>
#include <QToolBar>

namespace {

enum : int { KColTick, KColDate, KColSchema, KColSQLShown, KColSQL, KColCount };

// QFontInfo reports the family the system really picked for the request, so a missing Tahoma is
// noticed here and DejaVu Sans is asked for instead. Other properties of Base, such as its size,
// are kept.
QFont TahomaFont(const QFont& Base) {
  QFont F = Base;
  F.setFamily(QStringLiteral("Tahoma"));
  if (QFontInfo(F).family() != QStringLiteral("Tahoma")) F.setFamily(QStringLiteral("DejaVu Sans"));
  return F;
}

QAction* MakeAction(QWidget* Owner, const char* Name, QStyle::StandardPixmap Icon, const QString& Hint) {
  auto* A = new QAction(Owner->style()->standardIcon(Icon), Hint, Owner);
  A->setObjectName(QString::fromLatin1(Name));
  A->setToolTip(Hint);
  A->setStatusTip(Hint);
  return A;
}

// Owner deletes the bar, but the actions remain children of the page; addAction only shows them,
// so their enabled state is set in one place.
QToolBar* MakeToolBar(QWidget* Owner, const char* Name, std::initializer_list<QAction*> Actions) {
  auto* T = new QToolBar(Owner);
  T->setObjectName(QString::fromLatin1(Name));
  T->setIconSize(QSize(16, 16));
  for (QAction* A : Actions) T->addAction(A);
  return T;
}

}  // namespace

// An empty FileName selects the shared history file; another name lets the page work on a
// different file.
TSQLHistoryFrame::TSQLHistoryFrame(QWidget* Parent, const QString& FileName)
    : TSQLHistoryPage(Parent), FFileName(FileName.isEmpty() ? GetSQLHistoryFilename() : FileName) {
  setObjectName(QStringLiteral("SQLHistoryFrame"));
  OnLoadSQLIntoEditor = [](const QString& Schema, const QString& SQLText) {
    SQLEditorHost().LoadSQLIntoEditor(Schema, SQLText);
  };

  SQLHistoryStringGrid = new TVXStringGrid(this);
  SQLHistoryStringGrid->setObjectName(QStringLiteral("SQLHistoryStringGrid"));
  SQLHistoryStringGrid->SetColCount(KColCount);
  SQLHistoryStringGrid->SetBooleanCols({QString::number(KColTick)});
  SQLHistoryStringGrid->verticalHeader()->setDefaultSectionSize(17);
  SQLHistoryStringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SQLHistoryStringGrid->setColumnWidth(KColTick, 22);
  SQLHistoryStringGrid->setWordWrap(false);
  // The title row is an ordinary grid row here, so a double click on row 0 has to be filtered out.
  connect(SQLHistoryStringGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this](int Row, int) {
    if (Row > 0 && SQLEditorAction->isEnabled()) SQLEditorActionExecute();
  }));

  SQLEditorAction = MakeAction(this, "SQLEditorAction", QStyle::SP_ArrowRight, QStringLiteral("Load in Editor"));
  EditHistoryAction = MakeAction(this, "EditHistoryAction", QStyle::SP_FileDialogDetailedView,
                                 QStringLiteral("Edit SQL history"));
  CleanUpAction = MakeAction(this, "CleanUpAction", QStyle::SP_TrashIcon, QStringLiteral("Delete selected rows"));
  RefreshAction = MakeAction(this, "RefreshAction", QStyle::SP_BrowserReload, QStringLiteral("Refresh SQL history"));
  connect(SQLEditorAction, &QAction::triggered, this, Guarded([this] { SQLEditorActionExecute(); }));
  connect(EditHistoryAction, &QAction::triggered, this, Guarded([this] { EditHistoryActionExecute(); }));
  connect(CleanUpAction, &QAction::triggered, this, Guarded([this] { CleanUpActionExecute(); }));
  connect(RefreshAction, &QAction::triggered, this, Guarded([this] { RefreshActionExecute(); }));

  ButtonPanel = new QWidget(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  auto* Buttons = new QHBoxLayout(ButtonPanel);
  Buttons->setContentsMargins(0, 0, 0, 0);
  ToolBar = MakeToolBar(ButtonPanel, "ToolBar", {SQLEditorAction});
  ToolBar2 = MakeToolBar(ButtonPanel, "ToolBar2", {EditHistoryAction, CleanUpAction});
  ToolBar3 = MakeToolBar(ButtonPanel, "ToolBar3", {RefreshAction});
  Buttons->addWidget(ToolBar);
  Buttons->addWidget(ToolBar2);
  Buttons->addWidget(ToolBar3);
  Buttons->addStretch(1);

  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(0);
  FLayout->addWidget(SQLHistoryStringGrid, 1);
  FLayout->addWidget(ButtonPanel);
  // Comes last because it needs ButtonPanel's layout with ToolBar already in it.
  AssignOptions();
}

// The cast relies on the constructor giving ButtonPanel a QHBoxLayout; a panel with a layout that
// is no box layout would break it.
void TSQLHistoryFrame::AssignOptions() {
  const bool Bottom = OptionsContainer()->ObjectFrameAlign == QStringLiteral("Bottom");
  auto* Buttons = static_cast<QBoxLayout*>(ButtonPanel->layout());
  Buttons->setAlignment(ToolBar, Bottom ? Qt::AlignBottom : Qt::AlignTop);
}

// Writes the whole and the shortened statement together, so the hidden and the visible column
// cannot drift apart. The tick is left as it is.
void TSQLHistoryFrame::SetRecordRow(int Row, const QString& Date, const QString& Schema, const QString& SQL) {
  TVXStringGrid* G = SQLHistoryStringGrid;
  G->SetCells(KColDate, Row, Date);
  G->SetCells(KColSchema, Row, Schema);
  G->SetCells(KColSQL, Row, SQL);
  G->SetCells(KColSQLShown, Row, SQLHistoryDisplayText(SQL));
}

// The grid and FLoadedRecords are emptied before the file is read, so a failed read leaves an
// empty page instead of stale rows. clearContents also wipes the titles in row 0, which DoInit
// writes again afterwards.
void TSQLHistoryFrame::LoadHistory() {
  TVXStringGrid* G = SQLHistoryStringGrid;
  G->clearContents();
  G->SetRowCount(2);
  QList<TSQLHistoryRecord> Records;
  FLoadedRecords.clear();
  try {
    Records = LoadSQLHistory(FFileName);
    FLoadedRecords = Records;
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  // At least the title row and one blank row remain: no records give 2 rows, 3 records give 4.
  G->SetRowCount(std::max(2, static_cast<int>(Records.size()) + 1));
  for (int I = 0; I < Records.size(); ++I) {
    G->SetCells(KColTick, I + 1, QStringLiteral("False"));
    SetRecordRow(I + 1, Records[I].Date, Records[I].Schema, Records[I].SQL);
  }
}

void TSQLHistoryFrame::DoInit() {
  const TWaitCursor Wait;
  LoadHistory();
  TVXStringGrid* G = SQLHistoryStringGrid;
  G->setColumnHidden(KColSQL, true);
  G->SetCells(KColDate, 0, QStringLiteral("Date"));
  G->SetCells(KColSchema, 0, QStringLiteral("Schema"));
  G->SetCells(KColSQLShown, 0, QStringLiteral("SQL Statement"));
  for (int Col = 0; Col < KColCount; ++Col)
    if (QTableWidgetItem* Title = G->item(0, Col)) Title->setFont(TahomaFont(G->font()));
  // Row 1 is blank when nothing was loaded, so its statement cell tells whether there is a record
  // to act on. The three actions that need a record are switched off otherwise; Refresh stays
  // available.
  const bool HasRecords = !G->Cells(KColSQL, 1).isEmpty();
  SQLEditorAction->setEnabled(HasRecords);
  CleanUpAction->setEnabled(HasRecords);
  EditHistoryAction->setEnabled(HasRecords);
  AutoSizeStringGridColumns(G, KColDate);
  // The grid fills the page; the sizing routine's fixed width does not hold here.
  G->setMinimumWidth(0);
  G->setMaximumWidth(QWIDGETSIZE_MAX);
  G->setColumnWidth(KColTick, 22);
  if (G->RowCount() > 1) G->SetRow(1);
}

// Starts at row 1 to leave the title row alone. Only the grid changes; CleanUpActionExecute reads
// the ticks later.
void TSQLHistoryFrame::SelectAll() {
  for (int Row = 1; Row < SQLHistoryStringGrid->RowCount(); ++Row)
    SQLHistoryStringGrid->SetCells(KColTick, Row, QStringLiteral("True"));
}

// Rebuilds the record list from the grid, so callers must change the rows first. An exception from
// the file routines passes to the caller, and FLoadedRecords then keeps its old value.
void TSQLHistoryFrame::SaveHistory() {
  QList<TSQLHistoryRecord> Records;
  for (int Row = 1; Row < SQLHistoryStringGrid->RowCount(); ++Row) {
    const QString SQL = SQLHistoryStringGrid->Cells(KColSQL, Row);
    const QString Date = SQLHistoryStringGrid->Cells(KColDate, Row);
    // The one empty row of an empty page is no record.
    if (SQL.isEmpty() && Date.isEmpty()) continue;
    Records << TSQLHistoryRecord{Date, SQLHistoryStringGrid->Cells(KColSchema, Row), SQL};
  }
  SaveSQLHistory(FFileName, Records, FLoadedRecords);
  // Without this, a second save would compare the file with outdated records, take the ones edited
  // by the first save for foreign ones and write them twice.
  FLoadedRecords = Records;  // what the page now knows the file holds
}

// Checks the action's state itself because it can also be called directly, not only through the
// action.
void TSQLHistoryFrame::SQLEditorActionExecute() {
  if (!SQLEditorAction->isEnabled()) return;
  const int Row = SQLHistoryStringGrid->Row();
  if (Row < 1 || !OnLoadSQLIntoEditor) return;
  OnLoadSQLIntoEditor(SQLHistoryStringGrid->Cells(KColSchema, Row), SQLHistoryStringGrid->Cells(KColSQL, Row));
}

// The dialog is filled from the row before it opens, and the row changes only after both the
// dialog and the question are confirmed. A std::exception is caught inside, so the dialog is
// deleted on that path too.
void TSQLHistoryFrame::EditHistoryActionExecute() {
  const int Row = SQLHistoryStringGrid->Row();
  if (Row < 1) return;
  THistoryEditDialog* Dialog = HistoryEditDialog(this);
  try {
    Dialog->SetHistoryDate(SQLHistoryStringGrid->Cells(KColDate, Row));
    Dialog->SetSchema(SQLHistoryStringGrid->Cells(KColSchema, Row));
    Dialog->SetSQLStatement(SQLHistoryStringGrid->Cells(KColSQL, Row));
    if (Dialog->Open() && AskYesOrNo(QStringLiteral("Save changes?"))) {
      // The row is updated before the save because SaveHistory takes its records from the grid.
      SetRecordRow(Row, Dialog->HistoryDate(), Dialog->Schema(), Dialog->SQLStatement());
      SaveHistory();
    }
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  delete Dialog;
}

// The ticks decide between three cases: every row ticked, none ticked, or a mixture. Declining a
// question or having no ticks returns early, without the reload, so the ticks made so far survive.
void TSQLHistoryFrame::CleanUpActionExecute() {
  if (!CleanUpAction->isEnabled()) return;
  TVXStringGrid* G = SQLHistoryStringGrid;
  bool AnyTicked = false, AnyUnticked = false;
  for (int Row = 1; Row < G->RowCount(); ++Row) {
    const bool Ticked = G->Cells(KColTick, Row) == QStringLiteral("True");
    AnyTicked |= Ticked;
    AnyUnticked |= !Ticked;
  }
  try {
    if (!AnyUnticked) {
      if (!AskYesOrNo(QStringLiteral("Clean SQL history, are you sure?"))) return;
      // An empty list drops the records this page loaded. Records added to the file since then are
      // still kept, so the file is deleted only when there are none.
      SaveSQLHistory(FFileName, {}, FLoadedRecords);
    } else if (!AnyTicked) {
      ShowInfoMessage(QStringLiteral("Select rows to clean. Select all with Ctrl + A."));
      return;
    } else {
      if (!AskYesOrNo(QStringLiteral("Clean selected row(s) from SQL history, are you sure?"))) return;
      // Goes from the bottom up because removing a row moves the later ones up. With rows 2 and 3
      // ticked, removing 2 first would turn 3 into the new 2, and the loop would step over it.
      for (int Row = G->RowCount() - 1; Row >= 1; --Row)
        if (G->Cells(KColTick, Row) == QStringLiteral("True")) G->RemoveRow(Row);
      SaveHistory();
    }
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  // Also runs after a failed save: rows already removed from the grid come back if the file still
  // holds them.
  DoInit();
}

// Takes the current set of services, replaces only CreateSQLHistory and registers the set again,
// so the other entries stay as they were. The host is set because the page's default
// OnLoadSQLIntoEditor goes through SQLEditorHost.
void RegisterSQLHistoryPage(TFrameServices& Frame) {
  SetSQLEditorHost(Frame);
  TMainFormServices S = MainFormServices();
  S.CreateSQLHistory = [](QWidget* Parent) -> TSQLHistoryPage* { return new TSQLHistoryFrame(Parent); };
  RegisterMainFormServices(S);
}
