#pragma once
// The content of one SQL editor page: SQL documents in a tab control, the
// output pane below them, a tool bar built from the ini file above them and
// two hidden panels for incremental search and go-to-line. The main window
// drives it through TSQLEditorPage; documents, files and completion live in
// SQLEditorFrame.cpp, execution in SQLEditorExecute.cpp, explain plan,
// compile errors and DBMS output in SQLEditorPlan.cpp, search, replace,
// go-to-line, printing and the tool bar in SQLEditorSearch.cpp, and the
// editing commands and view toggles in SQLEditorEditing.cpp.

#include "frame/PageFrames.h"

#include <QPointer>
#include <QTreeWidget>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class TInkEditPrint;
class TInkEditSearchCustom;
class TInkSQLHighlighter;
class TOutputFrame;
class TSQLEditorTabSheetFrame;
class TVXOraInkEdit;
class TVXPageControl;
struct TBufferCoord;

namespace oradb {
class EOraError;
class TOraQuery;
class TOraScript;
class TOraSession;
}  // namespace oradb

class TSQLEditorFrame : public TSQLEditorPage {
  Q_OBJECT

 public:
  explicit TSQLEditorFrame(QWidget* AOwner = nullptr);
  ~TSQLEditorFrame() override;

  // ---- components
  QWidget* ToolbarPanel = nullptr;
  QWidget* SearchPanel = nullptr;
  QWidget* GotoLinePanel = nullptr;
  QWidget* DocumentPanel = nullptr;
  TVXPageControl* PageControl = nullptr;
  QSplitter* HorizontalSplitter = nullptr;
  QWidget* OutputPanel = nullptr;
  TInkSQLHighlighter* InkSQLHighlighter = nullptr;
  QMenu* EditorPopupMenu = nullptr;
  QLineEdit* SearchForEdit = nullptr;
  QLabel* SearchStatusLabel = nullptr;  // "not found" of the search panel
  QCheckBox* CaseSensitiveCheckBox = nullptr;
  QCheckBox* WholeWordsCheckBox = nullptr;
  QCheckBox* RegularExpressionCheckBox = nullptr;
  QCheckBox* WildCardCheckBox = nullptr;
  QLineEdit* GotoLineNumberEdit = nullptr;
  QAction* SearchCloseAction = nullptr;
  QAction* SearchClearAction = nullptr;
  QAction* SearchFindNextAction = nullptr;
  QAction* SearchFindPreviousAction = nullptr;
  QAction* GotoLineCloseAction = nullptr;
  QAction* GotoLineClearAction = nullptr;
  QAction* GotoLineAction = nullptr;
  TInkEditSearchCustom* InkEditSearch = nullptr;
  TInkEditSearchCustom* InkEditRegexSearch = nullptr;
  TInkEditSearchCustom* InkEditWildcardSearch = nullptr;
  TInkEditPrint* InkEditPrint = nullptr;
  oradb::TOraScript* OraScript = nullptr;
  oradb::TOraQuery* ScriptQuery = nullptr;
  oradb::TOraQuery* ColumnsQuery = nullptr;
  oradb::TOraQuery* ErrorsQuery = nullptr;

  // ---- state of the page (TSQLEditorPage)
  bool Processing() const override { return FProcessing; }
  bool ModifiedDocuments() const override { return FModifiedDocuments; }
  bool GetActiveDocumentFound() const override { return GetActiveInkEdit() != nullptr; }
  bool GetActiveDocumentModified() const override;
  bool GetSelectionFound() const override;
  QString GetSelectedText() const override;
  bool AddOutputTreeView(const QString& Caption) override;
  void AddOutputTreeViewLine(const QString& FileName, int Ln, int Ch, const QString& Text,
                             const QString& SearchString) override;
  bool OutputSearchCancelled() const override;
  int OutputSearchHitCount() const override;
  bool OutputSearchTreeEmpty() const override;
  void SetOutputSearchScrollBars(bool On) override;
  void SetOutputProcessingTabSheet(bool Value) override;
  bool GetCanUndo() const override;
  bool GetCanRedo() const override;
  int GetOpenTabSheetCount() const override;
  QString GetActiveTabSheetCaption() const override;
  QString GetActiveDocumentName() const override;
  QString GetCaretInfo() const override;
  QString GetModifiedInfo() const override;
  bool GetDataQueryOpened() const override;
  bool GetOutputGridHasFocus() const override;
  bool SelectionMode() const override;
  bool GetMinimapChecked() const override;
  bool IsCompareFilesActivePage() const override;
  bool ActiveEditorHasFocus() const override;
  void FocusActiveEditor() override;
  QList<QPair<int, int>> GetActiveBookmarks() const override;
  bool OutputProcessingTabSheet() const override;
  bool OutputHasTabs() const override;
  void SetOutputPanelVisible(bool Visible) override;
  bool OutputPanelVisible() const override;
  // Shows the output pane (after a run).
  void ShowOutputPanel();
  void CloseOutputTabSheet() override;
  QWidget* ActiveOutputGrid() const override;
  QString ActiveDocumentText() const override;
  void SetActiveDocumentText(const QString& Text) override;
  void SetSession(TPageSession* Value) override;
  void SetHighlighterTableNames(const QStringList& Names) override;
  void SetObjectNames(const QStringList& Names) override { FObjectNames = Names; }
  QStringList ObjectNames() const { return FObjectNames; }
  void SetDocumentPopupMenu(QMenu* Menu) override;
  // The access-layer session behind Session().
  oradb::TOraSession* OraSession() const;
  TOutputFrame* OutputFrame() const { return FOutputFrame; }

  // ---- documents and files
  void New() override;
  void Open(const QString& FileName) override { Open(FileName, {}, 0, 0); }
  void Open(const QString& FileName, const QStringList& Bookmarks, int Ln, int Ch);
  void Save() override;
  void SaveAs() override;
  QString SaveAsName();
  void SaveAll() override;
  void Close(bool IncludeCancel) override;
  int CloseAll(bool CloseDocuments, bool IncludeCancel) override;
  void CloseAllOtherPages() override;
  void NextPage() override;
  void PreviousPage() override;
  void CheckFileDateTimes();
  void Refresh(int Page);
  void AssignOptions() override;
  void UpdateMarginsAndControls() override;
  void CompareFiles(const QString& FileName, bool FileDragDrop) override;
  void SelectForCompare() override;
  TVXOraInkEdit* GetActiveInkEdit() const;
  TVXOraInkEdit* InkEditOf(int Page) const;
  TSQLEditorTabSheetFrame* TabSheetFrameOf(int Page) const;
  void ShowObjects() override;
  void RepaintToolButtons() override;
  void InkEditOnChange() override;
  void UpdateModifiedDocuments();
  // The active tab's caption without the modified mark.
  QString GetDocumentCaption() const;
  void AddToReopenFiles(const QString& FileName);
  // Column completion after "." (the word before the dot names a table's alias).
  bool ObjectFieldCompletionProposalExecute(TVXOraInkEdit* Editor, QStringList& InsertList, QStringList& ItemList);

  // ---- execution
  void ExecuteStatement(bool Current) override;
  void ExecuteCurrentStatement() override { ExecuteStatement(true); }
  void ExecuteScript(bool Current) override;
  void ExecuteQuery(TVXOraInkEdit* Document, const QString* Text);
  void ExecuteNonQuery(TVXOraInkEdit* Document);
  // A new connected clone of the page session, owned by Owner.
  oradb::TOraSession* CloneSession(QObject* Owner);

  // ---- explain plan, compile errors, DBMS output
  void ExplainPlan() override;
  void ShowCompileErrors();
  void EnableDBMSOutput();
  void StartDBMSOutputTimer();
  void DBMSOutputTimer();
  QTimer* DBMSTimer() const { return FDBMSTimer; }

  // ---- search, replace, go to line, print, tool bar
  void Search() override;
  void FindNext() override;
  void FindPrevious() override;
  void Replace() override;
  void GotoLine() override;
  void Print() override;
  void PrintPreview() override;
  void CreateActionToolBar(bool CreateToolBar) override;

  // ---- editing commands and view toggles
  void Undo() override;
  void Redo() override;
  void Cut() override;
  void CopyToClipboard() override;
  void Paste() override;
  void SelectAll() override;
  void IncreaseIndent() override;
  void DecreaseIndent() override;
  void InsertLine() override;
  void DeleteWord() override;
  void DeleteLine() override;
  void DeleteEOL() override;
  void ToggleBookmark() override;
  void ToggleBookmarks(int Number) override;
  void GotoBookmarks(int Number) override;
  void ClearBookmarks() override;
  void ToggleCase() override;
  void SortAsc() override;
  void SortDesc() override;
  bool WordWrap() const;
  bool SpecialChars() const;
  bool LineNumbers() const;
  bool ToggleWordWrap() override;
  bool ToggleSpecialChars() override;
  bool ToggleSelectionMode() override;
  bool ToggleLineNumbers() override;
  void ToggleMiniMap() override;

 private:
  friend class TSQLEditorFrameTestAccess;
  // Documents.
  TVXOraInkEdit* AddNewDocument(const QString& FileName);
  void SaveDocument(int Page, bool SaveAs);
  void AddModifiedMark();
  void CloseTab(int Page);
  void ApplyDocumentSettings(TVXOraInkEdit* Editor);
  void BracketHighlight(TVXOraInkEdit* Editor, QPainter* Canvas, int TransientType);
  // Execution helpers.
  QString RunText(TVXOraInkEdit* Document) const;
  void OraSessionError(oradb::TOraSession* Sender, const oradb::EOraError& E, bool& Fail);
  void ReportAfterExecute(QObject* Statement, oradb::TOraSession* Session);
  void AddHistory(oradb::TOraSession* Session);
  void ShowError(const QString& Message);
  void MoveCaret(TVXOraInkEdit* Document, int Line, int Column);
  bool DBMSOutputChecked() const;
  // The editor's context menu, of the main window's actions.
  void BuildEditorPopupMenu();
  // Search helpers.
  void DoSearch();
  void SetSearchEngine(TVXOraInkEdit* Editor);
  void PrepareInkEditPrint();
  void BuildSearchPanel();
  void ShowSearchNotFound(const QString& Text);
  void BuildGotoLinePanel();
  void ReplaceIn(TVXOraInkEdit* Editor, const QString& SearchText, const QString& ReplaceText, unsigned Options);
  int AskReplaceAction(TVXOraInkEdit* Editor, const QString& Search, const QString& Replace, int Line, int Column);

  int FCaseCycle = 0;
  QString FSelectedText;
  int FNumberOfNewDocument = 0;
  TOutputFrame* FOutputFrame = nullptr;
  // The search-hit tab find in files fills, and the file node of its last hit.
  QPointer<QTreeWidget> FSearchTree;
  QTreeWidgetItem* FSearchRoot = nullptr;
  QString FSearchRootFile;
  QStringList FObjectNames;
  QTimer* FDBMSTimer = nullptr;
  bool FProcessing = false;
  bool FModifiedDocuments = false;
  int FPlanNumber = 0;
  QPointer<QMenu> FExternalMenu;
};
