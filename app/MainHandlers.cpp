// The main window's command handlers, one table per menu: each row ties an
// action to what it does, either on the active SQL editor page (nothing
// without one) or in the window itself. Every handler runs under the error
// guard and schedules the action update after it.
#include "MainWindow.h"

#include "AboutDialog.h"
#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/UpdateCheck.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <iterator>

namespace {

using A = TFrameAction;
using E = TSQLEditorPage;

// The action that N steps after First in the list (bookmarks 1 to 9 stand in a row).
TFrameAction Nth(TFrameAction First, int N) { return TFrameAction(int(First) + N); }
// Nth is plain arithmetic on the enumerators, so the nine actions must stand in a row: from 1 to 9
// is a distance of 8. These checks catch an entry added or removed inside a range, but not two
// entries that have changed places.
static_assert(int(A::ToggleBookmarks9Action) - int(A::ToggleBookmarks1Action) == 8);
static_assert(int(A::GotoBookmarks9Action) - int(A::GotoBookmarks1Action) == 8);
// Twelve create actions, so the last is 11 steps after the first, matching the indices 0 to 11 of
// Kinds in DatabaseCommands.
static_assert(int(A::DatabaseCreateViewAction) - int(A::DatabaseCreateConstraintAction) == 11);

}  // namespace

// Fills the editor slot and leaves the window slot empty. ConnectCommands tells the two kinds of
// row apart by which slot is set, so a row should fill just one.
TMainForm::TCommand TMainForm::EditorCommand(TFrameAction Action, std::function<void(TSQLEditorPage*)> Run) {
  return {Action, std::move(Run), {}};
}

TMainForm::TCommand TMainForm::WindowCommand(TFrameAction Action, std::function<void()> Run) {
  return {Action, {}, std::move(Run)};
}

// Turns each row into one parameterless function and connects it to its action. The tables are
// temporaries that die after the call, so the connections hold copies of the functions and no
// reference to a row.
void TMainForm::ConnectCommands(const std::vector<TCommand>& Table) {
  for (const TCommand& C : Table) {
    std::function<void()> Run = C.OnWindow;
    if (C.OnEditor)
      Run = [this, OnEditor = C.OnEditor] {
        // The page is looked up when the action fires, not when it is connected, so one connection
        // serves whichever editor page is active at that moment.
        if (TSQLEditorPage* F = ActiveSQLEditorFrame()) OnEditor(F);
      };
    // Listens to triggered, which setChecked does not emit. The action update and the toggle
    // handlers can therefore set check marks without running a command.
    connect(Action(FrameActionName(C.Action)), &QAction::triggered, this, [this, Run] {
      RunGuarded(Run);
      ScheduleSetFields();
    });
  }
}

// Meant to run once, after the actions, the page control and the menu bar exist. A second call
// would connect everything again and run each command twice per click.
void TMainForm::ConnectHandlers() {
  ConnectCommands(FileCommands());
  ConnectCommands(EditCommands());
  ConnectCommands(SearchCommands());
  ConnectCommands(ViewCommands());
  ConnectCommands(DatabaseCommands());
  ConnectCommands(ToolsCommands());
  ConnectCommands(HelpCommands());
  ConnectCommands(SQLEditorCommands());
  ConnectCommands(PageCommands());
  // Follows the checked state and not the click, so the icon is right however the state was
  // changed. The ImageIndex property and the icon are set together and must keep naming the same
  // image.
  connect(Action(QStringLiteral("DBMSOutputAction")), &QAction::toggled, this, [this](bool On) {
    QAction* DBMSOutput = Action(QStringLiteral("DBMSOutputAction"));
    DBMSOutput->setProperty("ImageIndex", On ? 56 : 57);
    DBMSOutput->setIcon(ImageListIcon(On ? 56 : 57));
  });
  ConnectPageControl();
}

// The rows that act on a document go to the editor page, which does the work itself. Clearing the
// reopen list and leaving the program need no page and are window commands.
std::vector<TMainForm::TCommand> TMainForm::FileCommands() {
  return {
      EditorCommand(A::FileNewAction, [](E* F) { F->New(); }),
      EditorCommand(A::FileOpenAction, [](E* F) { F->Open(QString()); }),
      EditorCommand(A::FileSaveAction, [](E* F) { F->Save(); }),
      EditorCommand(A::FileSaveAllAction, [](E* F) { F->SaveAll(); }),
      EditorCommand(A::FileSaveAsAction, [](E* F) { F->SaveAs(); }),
      EditorCommand(A::FileCloseAction, [](E* F) { F->Close(true); }),
      EditorCommand(A::FileCloseAllAction, [](E* F) { F->CloseAll(true, true); }),
      EditorCommand(A::FileCloseAllOtherPagesAction, [](E* F) { F->CloseAllOtherPages(); }),
      EditorCommand(A::FilePrintAction, [](E* F) { F->Print(); }),
      EditorCommand(A::FilePrintPreviewAction, [](E* F) { F->PrintPreview(); }),
      WindowCommand(A::FileReopenClearAction,
                    [this] {
                      // A failure to erase the section is ignored, and the list is rebuilt either
                      // way. The file object lives only inside the try block, so it is already
                      // destroyed when the list is built again.
                      try {
                        TBigIniFile Ini(GetIniFilename());
                        Ini.EraseSection(QStringLiteral("FileReopenFiles"));
                      } catch (const std::exception&) {
                      }
                      CreateFileReopenList();
                    }),
      WindowCommand(A::FileExitAction, [this] { close(); }),
  };
}

// Copy is a window command because the action update also enables it for a schema browser page. As
// an editor command it would do nothing there.
std::vector<TMainForm::TCommand> TMainForm::EditCommands() {
  return {
      EditorCommand(A::EditUndoAction, [](E* F) { F->Undo(); }),
      EditorCommand(A::EditRedoAction, [](E* F) { F->Redo(); }),
      EditorCommand(A::EditCutAction, [](E* F) { F->Cut(); }),
      WindowCommand(A::EditCopyAction, [this] { EditCopyActionExecute(); }),
      EditorCommand(A::EditPasteAction, [](E* F) { F->Paste(); }),
      WindowCommand(A::EditSelectAllAction, [this] { EditSelectAllActionExecute(); }),
      EditorCommand(A::EditInsertLineAction, [](E* F) { F->InsertLine(); }),
      EditorCommand(A::EditDeleteLineAction, [](E* F) { F->DeleteLine(); }),
      EditorCommand(A::EditDeleteEOLAction, [](E* F) { F->DeleteEOL(); }),
      EditorCommand(A::EditDeleteWordAction, [](E* F) { F->DeleteWord(); }),
      EditorCommand(A::EditIncreaseIndentAction, [](E* F) { F->IncreaseIndent(); }),
      EditorCommand(A::EditDecreaseIndentAction, [](E* F) { F->DecreaseIndent(); }),
      EditorCommand(A::EditSortAscAction, [](E* F) { F->SortAsc(); }),
      EditorCommand(A::EditSortDescAction, [](E* F) { F->SortDesc(); }),
      EditorCommand(A::EditToggleCaseAction, [](E* F) { F->ToggleCase(); }),
  };
}

// The fixed rows come first; the eighteen bookmark rows are generated below.
std::vector<TMainForm::TCommand> TMainForm::SearchCommands() {
  std::vector<TCommand> Table = {
      EditorCommand(A::SearchAction, [](E* F) { F->Search(); }),
      EditorCommand(A::SearchReplaceAction, [](E* F) { F->Replace(); }),
      WindowCommand(A::SearchFindInFilesAction,
                    [this] {
                      // A registered service replaces the built-in search. The built-in one checks
                      // for an active editor page itself, which is why this row can be a window
                      // command.
                      if (MainFormServices().FindInFiles) MainFormServices().FindInFiles();
                      else SearchFindInFilesActionExecute();
                    }),
      EditorCommand(A::SearchFindNextAction, [](E* F) { F->FindNext(); }),
      EditorCommand(A::SearchFindPreviousAction, [](E* F) { F->FindPrevious(); }),
      EditorCommand(A::SearchToggleBookmarkAction, [](E* F) { F->ToggleBookmark(); }),
      EditorCommand(A::SearchClearBookmarksAction, [](E* F) { F->ClearBookmarks(); }),
      EditorCommand(A::SearchGotoLineAction, [](E* F) { F->GotoLine(); }),
  };
  // N runs over the bookmark numbers and N - 1 is the step from the first action: bookmark 1 is
  // step 0, bookmark 9 is step 8. Each handler keeps its own copy of N.
  for (int N = 1; N <= 9; ++N) {
    Table.push_back(EditorCommand(Nth(A::ToggleBookmarks1Action, N - 1), [N](E* F) { F->ToggleBookmarks(N); }));
    Table.push_back(EditorCommand(Nth(A::GotoBookmarks1Action, N - 1), [N](E* F) { F->GotoBookmarks(N); }));
  }
  return Table;
}

std::vector<TMainForm::TCommand> TMainForm::ViewCommands() {
  // A toggle's check mark shows the state the page answers with.
  auto Toggle = [this](TFrameAction Action, bool (TSQLEditorPage::*Flip)()) {
    // Flip is a pointer to the page method that switches the state and returns the new one. Taking
    // the mark from that answer corrects any change the click itself made to it.
    return EditorCommand(Action, [this, Action, Flip](E* F) { FrameAction(Action)->setChecked((F->*Flip)()); });
  };
  // Steps on one of two levels. With the focus in the active editor it moves between the documents
  // inside that page; otherwise it moves between the pages of the window.
  auto PageStep = [this](bool Forward) {
    TSQLEditorPage* F = ActiveSQLEditorFrame();
    if (F && F->ActiveEditorHasFocus()) {
      if (Forward) F->NextPage();
      else F->PreviousPage();
      // Puts the focus into the editor now shown. Without it the focus test above could fail on
      // the next step, which would then leave the page and switch the window's pages instead.
      F->FocusActiveEditor();
    } else if (Forward) {
      NextPage();
    } else {
      PreviousPage();
    }
  };
  // The toolbar, status bar and minimap rows set no check mark themselves. The action update
  // scheduled after every command reads the state back and sets it.
  return {
      WindowCommand(A::ViewToolbarAction, [this] { FToolBarPanel->setVisible(FToolBarPanel->isHidden()); }),
      WindowCommand(A::StatusBarAction, [this] { FStatusBar->setVisible(FStatusBar->isHidden()); }),
      EditorCommand(A::ViewMiniMapAction, [](E* F) { F->ToggleMiniMap(); }),
      EditorCommand(A::ViewOutputAction, [](E* F) { F->SetOutputPanelVisible(!F->OutputPanelVisible()); }),
      WindowCommand(A::SQLHistoryAction, [this] { OpenSQLHistory(); }),
      Toggle(A::ViewWordWrapAction, &TSQLEditorPage::ToggleWordWrap),
      Toggle(A::ViewLineNumbersAction, &TSQLEditorPage::ToggleLineNumbers),
      Toggle(A::ViewSpecialCharsAction, &TSQLEditorPage::ToggleSpecialChars),
      Toggle(A::ViewSelectionModeAction, &TSQLEditorPage::ToggleSelectionMode),
      WindowCommand(A::ViewNextPageAction, [PageStep] { PageStep(true); }),
      WindowCommand(A::ViewPreviousPageAction, [PageStep] { PageStep(false); }),
  };
}

// These are mostly window commands, since they work from a schema browser page or from either kind
// of page. Where both kinds are possible, the schema browser is asked first.
std::vector<TMainForm::TCommand> TMainForm::DatabaseCommands() {
  std::vector<TCommand> Table = {
      WindowCommand(A::DatabaseNewConnectionMenuAction,
                    [this] {
                      // Only a higher page count shows that a connection page was really added. If
                      // it is unchanged, no editor page is opened.
                      const int Before = FPageControl->count();
                      OpenConnection(QString(), QString());
                      // A new schema-browser page gets its SQL editor page beside it.
                      if (FPageControl->count() > Before && ActiveSchemaBrowserFrame() &&
                          MainFormServices().CreateSQLEditor) {
                        // The caption is read before the new page exists, so the editor receives
                        // that of the schema browser page just opened.
                        OpenSQLEditor(FPageControl->ActivePageCaption(), true);
                        PageControlChange();
                      }
                      // Runs whether or not a page was added.
                      UpdateMarginsAndControls();
                    }),
      WindowCommand(A::DatabaseEndConnectionMenuAction, [this] { EndConnection(true); }),
      WindowCommand(A::DatabaseEditorMenuAction,
                    [this] {
                      OpenSQLEditor(FPageControl->ActivePageCaption(), true);
                      PageControlChange();
                    }),
      WindowCommand(A::DatabaseObjectSearchAction,
                    [this] {
                      // Stays null when neither kind of page is active or the page has no session,
                      // and the search is then not started.
                      TPageSession* Session = nullptr;
                      if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) Session = S->Session();
                      else if (TSQLEditorPage* F = ActiveSQLEditorFrame()) Session = F->Session();
                      if (Session && MainFormServices().ObjectSearch)
                        MainFormServices().ObjectSearch(Session->SessionObject());
                    }),
      WindowCommand(A::DatabaseExportTableDataAction,
                    [this] {
                      // The schema browser exports its own data. An editor page only supplies the
                      // grid, and the export service does the rest, which is why the action update
                      // asks for that service in the editor case alone.
                      if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->ExportTableData();
                      else if (TSQLEditorPage* F = ActiveSQLEditorFrame())
                        if (QWidget* Grid = F->ActiveOutputGrid(); Grid && MainFormServices().ExportGrid)
                          MainFormServices().ExportGrid(Grid);
                    }),
      WindowCommand(A::DatabaseImportTableDataAction,
                    [this] {
                      // The import service is preferred but needs a session. Without the service
                      // or without a session, the page's own import runs.
                      TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
                      if (S && S->Session() && MainFormServices().ImportTableData)
                        MainFormServices().ImportTableData(S->Session()->SessionObject());
                      else if (S)
                        S->ImportTableData();
                    }),
      WindowCommand(A::DatabaseRefreshAction,
                    [this] {
                      if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->Refresh();
                    }),
  };
  // Database > Create: one entry per kind, in list order from the constraint on.
  const char* const Kinds[] = {"Constraint", "DBLink", "Function", "Index",   "Package", "Procedure",
                               "Sequence",   "Synonym", "Table",   "Trigger", "User",    "View"};
  for (int I = 0; I < int(std::size(Kinds)); ++I) {
    const QString Kind = QString::fromLatin1(Kinds[I]);
    // Kind is captured by value, so each handler keeps its own name after the loop has ended.
    Table.push_back(WindowCommand(Nth(A::DatabaseCreateConstraintAction, I), [this, Kind] {
      if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->ExecuteCreate(Kind);
    }));
  }
  return Table;
}

std::vector<TMainForm::TCommand> TMainForm::ToolsCommands() {
  return {
      WindowCommand(A::ToolsOptionsAction, [this] { ToolsOptionsActionExecute(); }),
      EditorCommand(A::ToolsCompareFilesAction, [](E* F) { F->CompareFiles(QString(), false); }),
      WindowCommand(A::ToolsCompareSchemasAction,
                    [this] {
                      // Tested before the sessions are collected, as there is nobody to hand them
                      // to without the service.
                      if (!MainFormServices().CompareSchemas) return;
                      QList<QObject*> Sessions;
                      // Collects the sessions of the schema browser pages, not just that of the
                      // active page, and passes on their underlying session objects.
                      for (TPageSession* S : SchemaBrowserSessions()) Sessions << S->SessionObject();
                      MainFormServices().CompareSchemas(Sessions);
                    }),
      WindowCommand(A::SchemaDocumentAction,
                    [this] {
                      TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
                      if (S && S->Session() && MainFormServices().SchemaDocument)
                        MainFormServices().SchemaDocument(S->Session()->SessionObject(), S->SchemaParam());
                    }),
      WindowCommand(A::TNSNamesEditorAction,
                    [] {
                      if (MainFormServices().TNSNamesEditor) MainFormServices().TNSNamesEditor();
                    }),
  };
}

// None of these handlers needs a page or the window's state, so the lambdas capture nothing.
std::vector<TMainForm::TCommand> TMainForm::HelpCommands() {
  return {
      WindowCommand(A::HelpCheckForUpdateMenuAction,
                    [] {
                      // A registered service takes the place of the built-in check, which compares
                      // on the program name and file version passed here.
                      if (MainFormServices().CheckForUpdates) MainFormServices().CheckForUpdates();
                      else CheckForUpdates(QStringLiteral("Quillet"), GetFileVersion(QString()));
                    }),
      WindowCommand(A::HelpHomeAction,
                    [] {
                      const QString Address = HomePageAddress();
                      // An empty address ends the command silently. The message appears only when
                      // there was an address and opening it failed.
                      if (!Address.isEmpty() && !BrowseURL(Address))
                        ShowErrorMessage(QStringLiteral("Cannot open the home page %1.").arg(Address));
                    }),
      WindowCommand(A::HelpAboutMenuAction, [] { AboutDialog()->Open(); }),
  };
}

// The statement commands act on the active editor page alone and have no counterpart in the schema
// browser.
std::vector<TMainForm::TCommand> TMainForm::SQLEditorCommands() {
  return {
      EditorCommand(A::ExecuteStatementAction, [](E* F) { F->ExecuteStatement(false); }),
      EditorCommand(A::ExecuteCurrentStatementAction, [](E* F) { F->ExecuteCurrentStatement(); }),
      EditorCommand(A::ExecuteScriptAction, [](E* F) { F->ExecuteScript(false); }),
      EditorCommand(A::ExplainPlanAction, [](E* F) { F->ExplainPlan(); }),
      EditorCommand(A::InsertObjectAction, [](E* F) { F->ShowObjects(); }),
      EditorCommand(A::ToolsSelectForCompareAction, [](E* F) { F->SelectForCompare(); }),
      EditorCommand(A::DatabaseCommitAction,
                    [](E* F) {
                      // The transaction is tested again when the command runs, because the enabled
                      // state dates from the last action update and the transaction may have ended
                      // since.
                      if (F->GetInTransaction()) F->Session()->Commit();
                    }),
      EditorCommand(A::DatabaseRollbackAction,
                    [](E* F) {
                      if (F->GetInTransaction()) F->Session()->Rollback();
                    }),
      WindowCommand(A::FormatSQLAction, [this] { FormatSQLActionExecute(); }),
  };
}

// ClosePage takes no page and works on the current one, so the loops here make each page current
// before closing it.
std::vector<TMainForm::TCommand> TMainForm::PageCommands() {
  return {
      WindowCommand(A::DatabaseCloseTabAction, [this] { ClosePage(true); }),
      WindowCommand(A::DatabaseCloseAllTabAction,
                    [this] {
                      // Goes from the last page to the first, because closing a page shifts only
                      // those after it. The indices still to come stay valid, and a page that
                      // remains open doesn't hold up the rest.
                      for (int I = FPageControl->count() - 1; I >= 0; --I) {
                        // The count is read anew because one close may remove several pages. With
                        // four pages, if closing index 3 leaves only two, index 2 no longer exists
                        // and is skipped, and index 1 is next.
                        if (I >= FPageControl->count()) continue;
                        FPageControl->setCurrentIndex(I);
                        ClosePage(true);
                      }
                    }),
      WindowCommand(A::DatabaseCloseAllOtherTabsAction,
                    [this] {
                      // Remembered as a widget and not as an index, since indices change while
                      // pages are being closed.
                      QWidget* Keep = FPageControl->currentWidget();
                      for (int I = FPageControl->count() - 1; I >= 0; --I) {
                        if (I >= FPageControl->count() || FPageControl->widget(I) == Keep) continue;
                        FPageControl->setCurrentIndex(I);
                        ClosePage(true);
                      }
                      // The loop has made other pages current, so the kept one is selected again.
                      // It may have gone together with another page, hence the lookup first.
                      if (Keep && FPageControl->indexOf(Keep) >= 0) FPageControl->setCurrentWidget(Keep);
                    }),
  };
}

// Connects what the user does on the tabs themselves. These handlers run under the error guard,
// but unlike the command rows they don't schedule the action update here.
void TMainForm::ConnectPageControl() {
  connect(FPageControl, &QTabWidget::currentChanged, this, Guarded([this] { PageControlChange(); }));
  connect(FPageControl, &TVXPageControl::CloseButtonClick, this, Guarded([this] { ClosePage(true); }));
  connect(FPageControl, &TVXPageControl::DblClick, this, Guarded([this] {
    if (OptionsContainer()->ConnectionCloseTabByDblClick) ClosePage(true);
  }));
  connect(FPageControl, &TVXPageControl::TabMouseDown, this, Guarded([this](Qt::MouseButton Button, int Index) {
    // A press beside the tabs has no page index and is ignored.
    if (Index < 0) return;
    if (Button == Qt::MiddleButton && OptionsContainer()->ConnectionCloseTabByMiddleClick) {
      // The tab under the mouse need not be the current one, so it is selected first; otherwise
      // ClosePage would close the wrong page.
      FPageControl->setCurrentIndex(Index);
      ClosePage(true);
    } else if (Button == Qt::RightButton && OptionsContainer()->ConnectionRightClickSelect) {
      // Selecting the tab on a right click lets the popup menu's commands act on the page that was
      // clicked.
      FPageControl->setCurrentIndex(Index);
    }
  }));
  // The signal gives the position relative to the page control, while popup expects screen
  // coordinates.
  connect(FPageControl, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { FPageControlPopupMenu->popup(FPageControl->mapToGlobal(At)); });
  // The widget emits customContextMenuRequested only under this policy; with the default one the
  // popup menu would never open.
  FPageControl->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu bar also reports actions highlighted inside its menus, so this one connection covers
  // the hints of them all. They share panel 3 with the result of the file search and overwrite it.
  connect(FActionMainMenuBar, &QMenuBar::hovered, this, [this](QAction* A) { SetStatusPanelText(3, A->statusTip()); });
  // A menu's last hint goes when the menu closes.
  for (QAction* A : FActionMainMenuBar->actions())
    if (QMenu* M = A->menu()) connect(M, &QMenu::aboutToHide, this, [this] { SetStatusPanelText(3, QString()); });
}
