// The main window's action list, menus, tool bar and status bar.
#include "MainWindow.h"

#include "controls/VXControls.h"
#include "controls/VXToolBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

struct TActionDef {
  const char* Name;
  const char* Caption;
  const char* Shortcuts;  // "|" separates a secondary shortcut
  int Image;
  const char* Hint;
  int Tag;
};

// In list order: where two actions carry one key, the first enabled one takes it.
const TActionDef KActions[] = {
#define QUILLET_ACTION(Name, Caption, Shortcuts, Image, Hint, Tag) {#Name, Caption, Shortcuts, Image, Hint, Tag},
#include "frame/FrameActions.def"
#undef QUILLET_ACTION
};

}  // namespace

QAction* TMainForm::AddAction(const QString& Name, const QString& Caption, const QString& Shortcuts, int ImageIndex,
                              const QString& Hint, int Tag) {
  auto* A = new QAction(Caption, this);
  A->setObjectName(Name);
  A->setStatusTip(Hint);
  A->setToolTip(Hint.isEmpty() ? QString(Caption).remove(QLatin1Char('&')) : Hint);
  A->setProperty("ImageIndex", ImageIndex);
  A->setProperty("Tag", Tag);
  A->setProperty("Hint", Hint);
  A->setShortcutContext(Qt::WindowShortcut);
  QList<QKeySequence> Keys;
  for (const QString& K : Shortcuts.split(QLatin1Char('|'), Qt::SkipEmptyParts)) Keys << QKeySequence(K);
  FWantedShortcuts.insert(A, Keys);
  if (Tag == 99) A->setCheckable(true);
  AssignActionImage(A);  // menus, tool bar and pop-ups all show the shared image
  addAction(A);  // shortcuts work wherever the focus is in the window
  FActions << A;
  FActionsByName.insert(Name, A);
  return A;
}

void TMainForm::CreateActions() {
  for (const TActionDef& D : KActions)
    AddAction(QString::fromLatin1(D.Name), QString::fromUtf8(D.Caption), QString::fromLatin1(D.Shortcuts), D.Image,
              QString::fromUtf8(D.Hint), D.Tag);
  Action(QStringLiteral("ViewToolbarAction"))->setCheckable(true);
  Action(QStringLiteral("ViewToolbarAction"))->setChecked(true);
  Action(QStringLiteral("StatusBarAction"))->setCheckable(true);
  Action(QStringLiteral("StatusBarAction"))->setChecked(true);
  Action(QStringLiteral("ViewMiniMapAction"))->setCheckable(true);
  Action(QStringLiteral("FormatSQLAction"))->setEnabled(false);
}

void TMainForm::AddMenuActions(QMenu* Menu, const QStringList& Names) {
  for (const QString& N : Names) {
    if (N == QStringLiteral("-")) Menu->addSeparator();
    else Menu->addAction(Action(N));
  }
}

void TMainForm::CreateMenus() {
  auto Sub = [this](QMenu* Parent, const QString& ParentAction, const QStringList& Names) {
    QAction* P = Action(ParentAction);
    auto* M = new QMenu(P->text(), Parent);
    M->setObjectName(QString(ParentAction).replace(QStringLiteral("Action"), QStringLiteral("Menu")));
    AddMenuActions(M, Names);
    P->setMenu(M);
    Parent->addAction(P);
    return M;
  };
  auto* File = FActionMainMenuBar->addMenu(QStringLiteral("&File"));
  File->setObjectName(QStringLiteral("FileMenu"));
  AddMenuActions(File, {QStringLiteral("FileNewAction"), QStringLiteral("FileOpenAction")});
  FReopenMenu = Sub(File, QStringLiteral("FileReopenAction"), {});
  AddMenuActions(File, {"-", "FileSaveAction", "FileSaveAsAction", "FileSaveAllAction", "FileCloseAction",
                        "FileCloseAllAction", "FileCloseAllOtherPagesAction", "-", "FilePrintAction",
                        "FilePrintPreviewAction", "-", "FileExitAction"});

  auto* Edit = FActionMainMenuBar->addMenu(QStringLiteral("&Edit"));
  Edit->setObjectName(QStringLiteral("EditMenu"));
  AddMenuActions(Edit, {"EditUndoAction", "EditRedoAction", "-", "EditCutAction", "EditCopyAction",
                        "EditPasteAction", "EditSelectAllAction", "-"});
  Sub(Edit, QStringLiteral("EditInsertAction"), {QStringLiteral("EditInsertLineAction")});
  Sub(Edit, QStringLiteral("EditDeleteAction"),
      {"EditDeleteLineAction", "EditDeleteEOLAction", "EditDeleteWordAction"});
  Edit->addSeparator();
  Sub(Edit, QStringLiteral("EditIndentAction"), {"EditIncreaseIndentAction", "EditDecreaseIndentAction"});
  Sub(Edit, QStringLiteral("EditSortAction"), {"EditSortAscAction", "EditSortDescAction"});
  AddMenuActions(Edit, {"-", "EditToggleCaseAction"});

  auto* Search = FActionMainMenuBar->addMenu(QStringLiteral("&Search"));
  Search->setObjectName(QStringLiteral("SearchMenu"));
  AddMenuActions(Search, {"SearchAction", "SearchReplaceAction", "SearchFindInFilesAction", "-",
                          "SearchFindNextAction", "SearchFindPreviousAction", "-", "SearchToggleBookmarkAction"});
  QStringList Toggles, Gotos;
  for (int N = 1; N <= 9; ++N) {
    Toggles << QStringLiteral("ToggleBookmarks%1Action").arg(N);
    Gotos << QStringLiteral("GotoBookmarks%1Action").arg(N);
  }
  Sub(Search, QStringLiteral("SearchToggleBookmarksAction"), Toggles);
  Sub(Search, QStringLiteral("SearchGotoBookmarksAction"), Gotos);
  AddMenuActions(Search, {"SearchClearBookmarksAction", "-", "SearchGotoLineAction"});

  auto* View = FActionMainMenuBar->addMenu(QStringLiteral("&View"));
  View->setObjectName(QStringLiteral("ViewMenu"));
  AddMenuActions(View, {"ViewToolbarAction", "StatusBarAction", "ViewMiniMapAction", "ViewOutputAction", "-",
                        "SQLHistoryAction", "-", "ViewWordWrapAction", "ViewLineNumbersAction",
                        "ViewSpecialCharsAction", "ViewSelectionModeAction", "-"});
  FStyleMenu = Sub(View, QStringLiteral("ViewStyleAction"), {});
  AddMenuActions(View, {"-", "ViewNextPageAction", "ViewPreviousPageAction"});

  auto* Database = FActionMainMenuBar->addMenu(QStringLiteral("&Database"));
  Database->setObjectName(QStringLiteral("DatabaseMenu"));
  AddMenuActions(Database, {"DatabaseNewConnectionMenuAction", "DatabaseEndConnectionMenuAction", "-",
                            "DatabaseEditorMenuAction", "-", "DatabaseObjectSearchAction", "-"});
  Sub(Database, QStringLiteral("DatabaseCreateAction"),
      {"DatabaseCreateConstraintAction", "DatabaseCreateDBLinkAction", "DatabaseCreateFunctionAction",
       "DatabaseCreateIndexAction", "DatabaseCreatePackageAction", "DatabaseCreateProcedureAction",
       "DatabaseCreateSequenceAction", "DatabaseCreateSynonymAction", "DatabaseCreateTableAction",
       "DatabaseCreateTriggerAction", "DatabaseCreateUserAction", "DatabaseCreateViewAction"});
  Database->addSeparator();
  Sub(Database, QStringLiteral("DatabaseExportAction"), {QStringLiteral("DatabaseExportTableDataAction")});
  Sub(Database, QStringLiteral("DatabaseImportAction"), {QStringLiteral("DatabaseImportTableDataAction")});
  AddMenuActions(Database, {"-", "DatabaseRefreshAction"});

  auto* Tools = FActionMainMenuBar->addMenu(QStringLiteral("&Tools"));
  Tools->setObjectName(QStringLiteral("ToolsMenu"));
  AddMenuActions(Tools, {"ToolsOptionsAction", "-", "ToolsCompareFilesAction", "ToolsCompareSchemasAction",
                         "SchemaDocumentAction", "-", "TNSNamesEditorAction"});

  auto* Help = FActionMainMenuBar->addMenu(QStringLiteral("&Help"));
  Help->setObjectName(QStringLiteral("HelpMenu"));
  AddMenuActions(Help, {"HelpCheckForUpdateMenuAction", "-", "HelpHomeAction", "-", "HelpAboutMenuAction"});

  FPageControlPopupMenu = new TVXPopupMenu(this);
  FPageControlPopupMenu->setObjectName(QStringLiteral("PageControlPopupMenu"));
  AddMenuActions(FPageControlPopupMenu,
                 {"DatabaseCloseTabAction", "DatabaseCloseAllTabAction", "-", "DatabaseCloseAllOtherTabsAction"});
  FDocumentPopupMenu = new TVXPopupMenu(this);
  FDocumentPopupMenu->setObjectName(QStringLiteral("DocumentPopupMenu"));
  AddMenuActions(FDocumentPopupMenu,
                 {"FileCloseAction", "FileCloseAllAction", "-", "FileCloseAllOtherPagesAction", "-",
                  "FileSaveAction", "FileSaveAsAction", "-", "FilePrintAction", "FilePrintPreviewAction", "-",
                  "ToolsSelectForCompareAction"});
}

void TMainForm::CreateToolBar() {
  const QStringList Names = {"DatabaseNewConnectionMenuAction", "DatabaseEndConnectionMenuAction", "-",
                             "DatabaseEditorMenuAction", "-", "DatabaseObjectSearchAction", "-",
                             "DatabaseExportTableDataAction", "DatabaseImportTableDataAction", "-",
                             "DatabaseRefreshAction", "-", "SQLHistoryAction", "-", "ToolsCompareSchemasAction",
                             "SchemaDocumentAction", "-", "ToolsOptionsAction", "TNSNamesEditorAction"};
  for (const QString& N : Names) {
    if (N == QStringLiteral("-")) FActionToolBar->addSeparator();
    else FActionToolBar->addAction(Action(N));
  }
}

void TMainForm::CreateStatusBar() {
  const int Widths[] = {99, 99, 99, 50};
  for (int I = 0; I < 4; ++I) {
    auto* Panel = new QLabel(FStatusBar);
    Panel->setObjectName(QStringLiteral("StatusPanel%1").arg(I));
    if (I < 3) Panel->setFixedWidth(Widths[I]);
    else Panel->setMinimumWidth(Widths[I]);
    if (I == 0) Panel->setAlignment(Qt::AlignCenter);
    FStatusBar->addWidget(Panel, I == 3 ? 1 : 0);
    FPanels << Panel;
  }
  // The progress bar lies over panel 3 during long operations.
  FProgressBar = new TVXProgressBar(FStatusBar);
  FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  FProgressBar->hide();
}

void TMainForm::PositionProgressBar() {
  if (FProgressBar && FPanels.size() > 3) FProgressBar->setGeometry(FPanels[3]->geometry());
}
