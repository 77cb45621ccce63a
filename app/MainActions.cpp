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
    // File
    {"FileNewAction", "&New", "Ctrl+N", 66, "Create a new document", 0},
    {"FileOpenAction", "&Open...", "Ctrl+O", 135, "Open an existing SQL file", 0},
    {"FileReopenAction", "&Reopen", "", 162, "", 0},
    {"FileReopenClearAction", "&Clear", "", 58, "", 0},
    {"FileSaveAction", "&Save", "Ctrl+S", 167, "Save the active SQL document", 0},
    {"FileSaveAsAction", "S&ave As...", "Ctrl+Alt+S", 169, "Save the active SQL document with a new name", 0},
    {"FileSaveAllAction", "Sa&ve All", "", 168, "Save all active SQL documents", 0},
    {"FileCloseAction", "&Close", "Ctrl+F4", 85, "Close the active SQL document", 0},
    {"FileCloseAllAction", "C&lose All", "", 86, "Close all open SQL documents", 0},
    {"FileCloseAllOtherPagesAction", "Close All O&ther Pages", "Ctrl+Shift+F4", 87, "Close All Other SQL Documents", 0},
    {"FilePrintAction", "&Print...", "Ctrl+P", 150, "Print the active SQL document", 0},
    {"FilePrintPreviewAction", "Pr&int Preview...", "", 148, "Preview the active SQL document", 0},
    {"FileExitAction", "&Exit", "Alt+F4", 76, "Quit the application", 0},
    // Edit
    {"EditUndoAction", "&Undo", "Ctrl+Z", 223, "Undo the last action", 0},
    {"EditRedoAction", "&Redo", "Ctrl+Shift+Z", 160, "Redo the previously undone action", 0},
    {"EditCutAction", "&Cut", "Ctrl+X", 43, "Cut the selection and put it on the Clipboard", 0},
    {"EditCopyAction", "Cop&y", "Ctrl+C", 40, "Copy the selection and put it on the Clipboard", 0},
    {"EditPasteAction", "&Paste", "Ctrl+V", 142, "Insert Clipboard contents", 0},
    {"EditSelectAllAction", "&Select All", "Ctrl+A", 172, "Select all", 0},
    {"EditInsertAction", "&Insert", "", 0, "", 0},
    {"EditInsertLineAction", "&Line", "Ctrl+N", 109, "Insert line", 0},
    {"EditDeleteAction", "&Delete", "", 58, "", 0},
    {"EditDeleteLineAction", "&Line", "Ctrl+Y", 61, "Delete line", 0},
    {"EditDeleteEOLAction", "&End of Line", "Ctrl+Shift+Y", 60, "Delete end of line", 0},
    {"EditDeleteWordAction", "&Word", "Ctrl+T", 63, "Delete word", 0},
    {"EditIndentAction", "I&ndent", "", 99, "", 0},
    {"EditIncreaseIndentAction", "&Increase", "Ctrl+Shift+I|Tab", 100, "Increase indent", 0},
    {"EditDecreaseIndentAction", "&Decrease", "Ctrl+Shift+U|Shift+Tab", 101, "Decrease indent", 0},
    {"EditSortAction", "S&ort", "", 178, "", 0},
    {"EditSortAscAction", "&Ascending", "Ctrl+Shift+A", 180, "Sort ascending", 0},
    {"EditSortDescAction", "&Descending", "Ctrl+Shift+D", 181, "Sort descending", 0},
    {"EditToggleCaseAction", "&Toggle Case", "Ctrl+Shift+C", 25, "Toggle case", 0},
    // Search
    {"SearchAction", "&Search...", "Ctrl+F", 81, "Search the specified text", 0},
    {"SearchReplaceAction", "&Replace...", "Ctrl+R", 163, "Replace the specified text with different text", 0},
    {"SearchFindInFilesAction", "&Find in Files...", "Ctrl+Shift+F", 82, "Search for a string in multiple files", 0},
    {"SearchFindNextAction", "Find &Next", "F3", 84, "Find the next matching text", 0},
    {"SearchFindPreviousAction", "Find &Previous", "Shift+F3", 83, "Find the previous matching text", 0},
    {"SearchToggleBookmarkAction", "&Toggle Bookmark", "Ctrl+F2", 21,
     "Set or clear bookmark at current line. Bookmarks can be also set by using Ctrl+Shift+0..9. Go to bookmark by "
     "using Ctrl+0..9.",
     0},
    {"SearchToggleBookmarksAction", "T&oggle Bookmarks", "", 24, "", 0},
    {"ToggleBookmarks1Action", "Bookmark &1", "Ctrl+Shift+1", 12, "", 0},
    {"ToggleBookmarks2Action", "Bookmark &2", "Ctrl+Shift+2", 13, "", 0},
    {"ToggleBookmarks3Action", "Bookmark &3", "Ctrl+Shift+3", 14, "", 0},
    {"ToggleBookmarks4Action", "Bookmark &4", "Ctrl+Shift+4", 15, "", 0},
    {"ToggleBookmarks5Action", "Bookmark &5", "Ctrl+Shift+5", 16, "", 0},
    {"ToggleBookmarks6Action", "Bookmark &6", "Ctrl+Shift+6", 17, "", 0},
    {"ToggleBookmarks7Action", "Bookmark &7", "Ctrl+Shift+7", 18, "", 0},
    {"ToggleBookmarks8Action", "Bookmark &8", "Ctrl+Shift+8", 19, "", 0},
    {"ToggleBookmarks9Action", "Bookmark &9", "Ctrl+Shift+9", 20, "", 0},
    {"SearchGotoBookmarksAction", "&Go to Bookmarks", "", 23, "", 0},
    {"GotoBookmarks1Action", "Bookmark &1", "Ctrl+1", 12, "", 0},
    {"GotoBookmarks2Action", "Bookmark &2", "Ctrl+2", 13, "", 0},
    {"GotoBookmarks3Action", "Bookmark &3", "Ctrl+3", 14, "", 0},
    {"GotoBookmarks4Action", "Bookmark &4", "Ctrl+4", 15, "", 0},
    {"GotoBookmarks5Action", "Bookmark &5", "Ctrl+5", 16, "", 0},
    {"GotoBookmarks6Action", "Bookmark &6", "Ctrl+6", 17, "", 0},
    {"GotoBookmarks7Action", "Bookmark &7", "Ctrl+7", 18, "", 0},
    {"GotoBookmarks8Action", "Bookmark &8", "Ctrl+8", 19, "", 0},
    {"GotoBookmarks9Action", "Bookmark &9", "Ctrl+9", 20, "", 0},
    {"SearchClearBookmarksAction", "Clear &Bookmarks", "", 22, "Clear all bookmarks", 0},
    {"SearchGotoLineAction", "Go to &Line", "Ctrl+G", 97, "", 0},
    // View
    {"ViewToolbarAction", "&Toolbar", "", -1, "Show or hide the toolbar", 0},
    {"StatusBarAction", "&Status Bar", "", -1, "Show or hide the status bar", 0},
    {"ViewMiniMapAction", "&Minimap", "", -1, "Show or hide the minimap", 0},
    {"ViewOutputAction", "&Output", "", -1, "Show or hide the output", 0},
    {"SQLHistoryAction", "S&QL History", "F11", 28, "Show executed SQL statements", 0},
    {"ViewWordWrapAction", "&Word Wrap", "", 237, "Toggle word wrap", 99},
    {"ViewLineNumbersAction", "&Line Numbers", "", 119, "Toggle line numbers", 99},
    {"ViewSpecialCharsAction", "S&pecial Chars", "", 144, "Toggle special characters", 99},
    {"ViewSelectionModeAction", "S&election Mode", "", 29,
     "Toggle selection mode. Also pressing Alt on editor will toggle selection mode.", 99},
    {"ViewStyleAction", "St&yle", "", 90, "", 0},
    {"ViewNextPageAction", "&Next Page", "Ctrl+Tab", 194, "Go next page", 0},
    {"ViewPreviousPageAction", "P&revious Page", "Ctrl+Shift+Tab", 193, "", 0},
    // Database
    {"DatabaseNewConnectionMenuAction", "&New Connection...", "", 45, "Add a new connection", 0},
    {"DatabaseEndConnectionMenuAction", "&End Connection...", "", 47, "End the active connection", 0},
    {"DatabaseEditorMenuAction", "E&ditor...", "", 67, "Open SQL Editor", 0},
    {"DatabaseObjectSearchAction", "&Object Search...", "", 51, "Object search", 0},
    {"DatabaseCreateAction", "&Create", "", 0, "", 0},
    {"DatabaseCreateConstraintAction", "&Constraint...", "", 35, "", 0},
    {"DatabaseCreateDBLinkAction", "&DB Link...", "", 121, "", 0},
    {"DatabaseCreateFunctionAction", "&Function...", "", 93, "", 0},
    {"DatabaseCreateIndexAction", "&Index...", "", 103, "", 0},
    {"DatabaseCreatePackageAction", "&Package...", "", 138, "", 0},
    {"DatabaseCreateProcedureAction", "P&rocedure...", "", 153, "", 0},
    {"DatabaseCreateSequenceAction", "&Sequence...", "", 174, "", 0},
    {"DatabaseCreateSynonymAction", "S&ynonym...", "", 188, "", 0},
    {"DatabaseCreateTableAction", "&Table...", "", 196, "", 0},
    {"DatabaseCreateTriggerAction", "Tri&gger...", "", 219, "", 0},
    {"DatabaseCreateUserAction", "&User...", "", 225, "", 0},
    {"DatabaseCreateViewAction", "&View...", "", 231, "", 0},
    {"DatabaseExportAction", "Ex&port", "", 201, "", 0},
    {"DatabaseExportTableDataAction", "&Table Data...", "", 201, "Export table data", 0},
    {"DatabaseImportAction", "&Import", "", 202, "", 0},
    {"DatabaseImportTableDataAction", "&Table Data...", "", 202, "Import table data", 0},
    {"DatabaseRefreshAction", "&Refresh", "F5", 53, "Refresh active schema browser", 0},
    // Tools
    {"ToolsOptionsAction", "&Options...", "", 136, "Set options", 0},
    {"ToolsCompareFilesAction", "&Compare Files...", "", 31, "Compare files", 0},
    {"ToolsCompareSchemasAction", "Compare &Schemas...", "", 46, "Compare schemas", 0},
    {"SchemaDocumentAction", "Sc&hema Document...", "", 69, "Schema document", 0},
    {"TNSNamesEditorAction", "&TNSNames Editor...", "", 52, "Configuration file (tnsnames.ora) editor", 0},
    // Help
    {"HelpCheckForUpdateMenuAction", "&Check for Updates", "", 72, "", 0},
    {"HelpHomeAction", "&Visit Homepage", "", 98, "Visit the Quillet home page (https://quillet.example.org)", 0},
    {"HelpAboutMenuAction", "&About Quillet", "", 107, "Display Quillet information", 0},
    // The SQL editor's category
    {"DatabaseCloseTabAction", "&Close", "Ctrl+F4", 85, "Close the active page", 0},
    {"DatabaseCloseAllTabAction", "Close &All", "", 86, "Close all pages", 0},
    {"DatabaseCloseAllOtherTabsAction", "Close All Other Pages", "Ctrl+Shift+F4", 87,
     "Close all other pages than active page", 0},
    {"DatabaseCommitAction", "Commit", "", 30, "Commit", 0},
    {"DatabaseRollbackAction", "Rollback", "", 166, "Rollback", 0},
    {"ExecuteStatementAction", "Execute Statement", "F9", 48,
     "Execute statement. Execute current statement by using Ctrl+Enter.", 0},
    {"ExecuteCurrentStatementAction", "Execute Current Statement", "Ctrl+Return|Ctrl+Enter", 49,
     "Execute current statement", 0},
    {"ExecuteScriptAction", "Execute Script", "F5", 50, "Execute as script", 0},
    {"InsertObjectAction", "Insert Object", "Ctrl+O", 108, "Insert object", 0},
    {"DBMSOutputAction", "DBMS Output", "", 57, "Toggle DBMS output", 99},
    {"ExplainPlanAction", "Explain Plan", "", 145, "Run explain plan for current statement", 0},
    {"FormatSQLAction", "Format SQL", "", 91, "Format SQL", 0},
    {"ToolsSelectForCompareAction", "Select for Compare...", "", 31, "Select for compare", 0},
    // Handlers of the entries made at run time.
    {"SelectStyleAction", "", "", -1, "", 0},
    {"SelectReopenFileAction", "", "", -1, "", 0},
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
