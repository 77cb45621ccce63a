// The action update: enabled and checked states, shortcuts, caption and status panels.
#include "MainWindow.h"

#include "common/LanguageDataModule.h"
#include "common/OptionsContainer.h"
#include "controls/VXPageControl.h"
#include "editor/widget/InkEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace {

// An exception from the language module brings the fallback in, so a missing constant can't break
// the update. A constant that comes back empty is returned as it is.
QString Constant(const char* Name, const char* Fallback) {
  try {
    return LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
  } catch (...) {
    return QString::fromLatin1(Fallback);
  }
}

}  // namespace

// Sets the editor-related states from the active SQL editor page, which may be null. SetFields
// calls this first and then widens or reads some of the results, so a rule here is not always the
// last word: EditCopyAction, for example, is set again there. Nothing changes while FOnProgress is
// set.
void TMainForm::SetSQLEditorFields() {
  if (FOnProgress) return;
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  // D can be true only when E is not null, so every later "D && E->" test is also the null check
  // for E. Keep D on the left of such expressions.
  const bool D = E && E->GetActiveDocumentFound();
  const bool Sel = E && E->GetSelectionFound();
  const bool GridFocus = E && E->GetOutputGridHasFocus();
  const bool Docs = E && E->GetOpenTabSheets();
  // Hands the value back so that a rule can be stored as well as applied, as Output does further
  // down.
  auto Set = [this](const char* Name, bool Value) {
    QAction* A = Action(QString::fromLatin1(Name));
    A->setEnabled(Value);
    return Value;
  };
  // Reads back the state an earlier Set has written in this pass. A rule that uses On must
  // therefore stand after the rule it reads; placed before it, it would see the state of the
  // previous pass.
  auto On = [this](const char* Name) { return Action(QString::fromLatin1(Name))->isEnabled(); };

  Set("DBMSOutputAction", D);
  Set("FileNewAction", E);
  Set("FileOpenAction", E);
  // Needs an open document and at least one entry in the reopen menu.
  Set("FileReopenAction", D && !FReopenMenu->actions().isEmpty());
  Set("FileCloseAction", E && Docs);
  Set("FileCloseAllAction", On("FileCloseAction"));
  Set("FileCloseAllOtherPagesAction", On("FileCloseAction"));
  for (const char* N : {"FileSaveAsAction", "FilePrintAction", "FilePrintPreviewAction"})
    Set(N, On("FileCloseAction") && D);
  Set("FileSaveAction", D && E->GetActiveDocumentModified());
  Set("FileSaveAllAction", D && E->ModifiedDocuments());
  // FileCloseAction is on only when E exists, so testing it first keeps the GetCanUndo call off a
  // null page. The trailing D then demands an active document too.
  Set("EditUndoAction", On("FileCloseAction") && E->GetCanUndo() && D);
  Set("EditRedoAction", On("FileCloseAction") && E->GetCanRedo() && D);
  Set("EditCutAction", Sel && D);
  // Copy follows cut but also serves the output grid, where a focused grid is enough without a
  // text selection.
  Set("EditCopyAction", On("EditCutAction") || GridFocus);
  for (const char* N : {"EditIncreaseIndentAction", "EditDecreaseIndentAction", "EditSortAscAction",
                        "EditSortDescAction", "EditToggleCaseAction"})
    Set(N, Sel);
  for (const char* N : {"EditInsertLineAction", "EditDeleteWordAction", "EditDeleteLineAction", "EditDeleteEOLAction"})
    Set(N, D);
  Set("FormatSQLAction", D && FTidewellDLLFound);
  {
    // The clipboard may offer no mime data at all, so the pointer is tested before hasText. Paste
    // also stays off while the output grid has the focus.
    bool HasText = false;
    if (const QMimeData* Data = QApplication::clipboard()->mimeData()) HasText = Data->hasText();
    Set("EditPasteAction", HasText && D && !GridFocus);
  }
  for (const char* N : {"SearchAction", "SearchGotoLineAction", "SearchReplaceAction", "SearchFindNextAction",
                        "SearchFindPreviousAction"})
    Set(N, D);
  // Blocked both by output still being processed on this page and by a file search started from
  // any page, since FFindInFilesRunning belongs to the window.
  Set("SearchFindInFilesAction", E && !E->OutputProcessingTabSheet() && !FFindInFilesRunning);
  const bool Bookmarks = OptionsContainer()->MarginShowBookmarks && D;
  for (const char* N : {"SearchToggleBookmarkAction", "SearchToggleBookmarksAction", "SearchGotoBookmarksAction",
                        "SearchClearBookmarksAction"})
    Set(N, Bookmarks);
  Set("DatabaseNewConnectionMenuAction", !FConnecting);
  Set("DatabaseCommitAction", D && E->GetInTransaction());
  Set("DatabaseRollbackAction", On("DatabaseCommitAction"));
  // With no page open the count is 0 and the action is off. The last term keeps a page from being
  // closed through this action while its output is being filled; a page that is no SQL editor
  // passes that term.
  Set("DatabaseCloseTabAction",
      !FConnecting && FPageControl->count() >= 1 && !(E && E->OutputProcessingTabSheet()));
  const bool Output = Set("ViewOutputAction", E && E->OutputHasTabs());
  // When the last output tab has gone, the empty panel is hidden by this update and not by
  // whatever closed the tab.
  if (E && !Output) E->SetOutputPanelVisible(false);
  for (const char* N : {"ViewWordWrapAction", "ViewSelectionModeAction", "ViewMiniMapAction"}) Set(N, D);
  Set("ViewLineNumbersAction", E && E->GetOpenTabSheetCount() > 0);
  Set("ViewSpecialCharsAction", On("ViewLineNumbersAction"));
  // The execute and explain commands need a document that is not empty.
  const bool Text = D && !E->ActiveDocumentText().isEmpty();
  for (const char* N : {"ExecuteStatementAction", "ExecuteCurrentStatementAction", "ExecuteScriptAction",
                        "ExplainPlanAction"})
    Set(N, Text);

  // These two marks are read from the page in every pass, so they follow a change of page or
  // document. Word wrap, line numbers and special characters get theirs from their own handlers in
  // ViewCommands.
  Action(QStringLiteral("ViewSelectionModeAction"))->setChecked(D && E->SelectionMode());
  Action(QStringLiteral("ViewMiniMapAction"))->setChecked(D && E->GetMinimapChecked());

  // Null asks for the reset alone, so the marks of a closed document don't linger in the menus.
  if (OptionsContainer()->MarginShowBookmarks) UpdateBookmarkEntries(D ? E : nullptr);

  // Panels 0 and 2 are filled here and panel 1 in SetFields. Panel 3 is left alone because menu
  // hints and search results use it.
  SetStatusPanelText(0, D ? E->GetCaretInfo() : QString());
  SetStatusPanelText(2, D ? E->GetModifiedInfo() : QString());
  AssignShortcuts(D);
}

// Works in two passes: all nine pairs go back to their plain caption with the goto action
// disabled, then the bookmarks that are set get their line number. Without the first pass a
// removed bookmark would keep its old line.
void TMainForm::UpdateBookmarkEntries(TSQLEditorPage* E) {
  const QString Bookmark = Constant("Bookmark", "Bookmark");
  const QString Line = Constant("Line", "Line");
  for (int N = 1; N <= 9; ++N) {
    QAction* Goto = Action(QStringLiteral("GotoBookmarks%1Action").arg(N));
    QAction* Toggle = Action(QStringLiteral("ToggleBookmarks%1Action").arg(N));
    Goto->setEnabled(false);
    // The ampersand makes the digit the menu mnemonic, so bookmark 3 reads "Bookmark &3" with the
    // fallback text.
    const QString Caption = QStringLiteral("%1 &%2").arg(Bookmark).arg(N);
    Goto->setText(Caption);
    Toggle->setText(Caption);
  }
  if (!E) return;
  for (const auto& [Number, LineNo] : E->GetActiveBookmarks()) {
    if (Number < 1 || Number > 9) continue;  // bookmark 0 has no entry
    QAction* Goto = Action(QStringLiteral("GotoBookmarks%1Action").arg(Number));
    QAction* Toggle = Action(QStringLiteral("ToggleBookmarks%1Action").arg(Number));
    Goto->setEnabled(true);
    const QString Caption = QStringLiteral("%1 &%2: %3 %4").arg(Bookmark).arg(Number).arg(Line).arg(LineNo);
    Goto->setText(Caption);
    Toggle->setText(Caption);
  }
}

// Every key goes to the first action (in list order) that may take it now, so
// that no key is ever carried by two actions at once.
void TMainForm::AssignShortcuts(bool DocumentActive) {
  // The first pass over FActions settles who owns each key, the second writes the result. If two
  // actions want the same key and the first is disabled, the second gets it until a later call
  // finds the first eligible again.
  QHash<QKeySequence, QAction*> Owner;
  for (QAction* A : FActions) {
    // Reads the enabled states as they stand, so the rules must have run before this method is
    // called.
    bool Eligible = A->isEnabled();
    // Save and Search keep their keys exactly while an SQL document is active,
    // and give them up otherwise (the schema browser's filter and sort use them).
    if (A->objectName() == QStringLiteral("FileSaveAction") || A->objectName() == QStringLiteral("SearchAction"))
      Eligible = DocumentActive;
    if (!Eligible) continue;
    for (const QKeySequence& K : FWantedShortcuts.value(A))
      if (!Owner.contains(K)) Owner.insert(K, A);
  }
  // Visits the ineligible actions too: they own nothing, end up with an empty list and so release
  // their keys.
  for (QAction* A : FActions) {
    QList<QKeySequence> Keys;
    for (const QKeySequence& K : FWantedShortcuts.value(A))
      if (Owner.value(K) == A) Keys << K;
    // Writing only a changed list spares the actions a needless change on every update.
    if (A->shortcuts() != Keys) A->setShortcuts(Keys);
  }
}

// With page caption "ORCL", schema "HR" and object "EMPLOYEES" selected at level 1, the title is
// "Quillet - [ORCL - HR.EMPLOYEES]", followed by the server version if the session is connected.
// Without pages it is the bare program name.
void TMainForm::UpdateCaption() {
  QString Caption = QStringLiteral("Quillet");
  if (FPageControl->count() > 0) {
    TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
    TSQLEditorPage* E = ActiveSQLEditorFrame();
    Caption = QStringLiteral("Quillet - [%1").arg(FPageControl->ActivePageCaption());
    if (S && S->GetSelectedLevel() == 1)
      Caption += QStringLiteral(" - ") + S->SchemaParam() + QStringLiteral(".") + S->GetSelectedObjectText();
    if (E) Caption += QStringLiteral(" - ") + E->GetActiveTabSheetCaption();
    Caption += QStringLiteral("]");
    if (S && S->Session() && S->Session()->Connected())
      Caption += QStringLiteral(" - Oracle Version ") + S->Session()->ServerVersion();
  }
  if (windowTitle() != Caption) setWindowTitle(Caption);
}

void TMainForm::SetFields() {
  // The flag stops the update from entering itself when something it calls triggers it again.
  if (FOnProgress || FProcessingEventHandler) return;
  FProcessingEventHandler = true;
  try {
    // Must come first: the rules below read EditCopyAction and DatabaseCloseTabAction as this call
    // leaves them.
    SetSQLEditorFields();
    TSQLEditorPage* E = ActiveSQLEditorFrame();
    TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
    const bool D = E && E->GetActiveDocumentFound();
    const int P = FPageControl->count();
    auto Set = [this](const char* Name, bool Value) { Action(QString::fromLatin1(Name))->setEnabled(Value); };
    auto On = [this](const char* Name) { return Action(QString::fromLatin1(Name))->isEnabled(); };

    // Only ever adds to the editor's rule. The value doesn't stick, because the call above works
    // it out afresh in each pass.
    Set("EditCopyAction", On("EditCopyAction") || (S && S->SelectionFound()));
    // Goes by the icon of the current tab, not by S.
    const bool SchemaActive =
        P > 0 && TVXPageControl::PageImageIndex(FPageControl->currentWidget()) == KSchemaBrowserImage;
    for (const char* N : {"DatabaseEndConnectionMenuAction", "DatabaseEditorMenuAction", "DatabaseRefreshAction",
                          "DatabaseImportTableDataAction"})
      Set(N, SchemaActive);
    Set("DatabaseCloseAllTabAction", On("DatabaseCloseTabAction"));
    Set("DatabaseCloseAllOtherTabsAction", On("DatabaseCloseTabAction"));
    for (const char* N : {"DatabaseCreateConstraintAction", "DatabaseCreateDBLinkAction",
                          "DatabaseCreateFunctionAction", "DatabaseCreateIndexAction", "DatabaseCreatePackageAction",
                          "DatabaseCreateProcedureAction", "DatabaseCreateSequenceAction",
                          "DatabaseCreateSynonymAction", "DatabaseCreateTableAction", "DatabaseCreateTriggerAction",
                          "DatabaseCreateUserAction", "DatabaseCreateViewAction"})
      Set(N, S);
    Set("ViewNextPageAction", P > 1);
    Set("ViewPreviousPageAction", P > 1);
    // The output grid's export needs the export dialog behind it.
    Set("DatabaseExportTableDataAction", (D && E->GetDataQueryOpened() && MainFormServices().ExportGrid) ||
                                             (S && S->GetDataQueryOpened()));
    // Must follow the export rule, since an exportable data grid in the schema browser also makes
    // copy available.
    if (S) Set("EditCopyAction", On("EditCopyAction") || On("DatabaseExportTableDataAction"));
    Set("ToolsCompareFilesAction", E);
    Set("ToolsCompareSchemasAction", !FConnecting && P > 0);
    Set("ToolsOptionsAction", !FConnecting && P > 0 && (S || E));
    // A document with unsaved changes can't be selected for comparison.
    Set("ToolsSelectForCompareAction", D && !E->GetActiveDocumentModified());
    Set("DatabaseObjectSearchAction", On("ToolsOptionsAction"));
    Set("SchemaDocumentAction", !FConnecting && S);
    // A command whose tool this build lacks, or that has nothing to open, is
    // disabled rather than doing nothing.
    Set("HelpHomeAction", !HomePageAddress().isEmpty());
    Set("TNSNamesEditorAction", bool(MainFormServices().TNSNamesEditor));
    Set("SQLHistoryAction", bool(MainFormServices().CreateSQLHistory));
    // isHidden tells whether the panel itself was hidden, so the mark is right even while the main
    // window is not on screen, when isVisible would be false.
    Action(QStringLiteral("ViewToolbarAction"))->setChecked(!FToolBarPanel->isHidden());
    Action(QStringLiteral("StatusBarAction"))->setChecked(!FStatusBar->isHidden());

    UpdateCaption();
    // The mode is the focused editor's; without an open document there is none to show.
    if (auto* Ed = dynamic_cast<TCustomInkEdit*>(QApplication::focusWidget())) FOverwrite = !Ed->InsertMode();
    // When the focus is outside an editor, FOverwrite keeps the mode of the last editor seen, so
    // the panel doesn't flicker back to insert.
    const QString Mode = FOverwrite ? Constant("Overwrite", "Overwrite") : Constant("Insert", "Insert");
    SetStatusPanelText(1, D ? Mode : QString());
    // The copy rule of this pass may have changed what the key map can hold.
    AssignShortcuts(D);
  } catch (...) {
    // Every failure of the update is swallowed; the next pass tries again.
  }
  // Reached after a failure as well, because the handler above swallows everything. If the flag
  // stayed set, no later update would run.
  FProcessingEventHandler = false;
}
