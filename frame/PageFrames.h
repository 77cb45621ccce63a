#pragma once
// What the main window needs of the content frames of its pages (the SQL
// editor, the schema browser and the SQL history) and of the tools that other
// parts of the program supply. Those parts derive their frames from these
// classes and register creators with RegisterMainFormServices; the main
// window calls nothing else of them. Every operation has a harmless default,
// so a frame overrides what it supports.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

// The session a page works on, as far as the main window touches it.
class TPageSession {
 public:
  virtual ~TPageSession() = default;
  virtual bool Connected() const = 0;
  virtual bool InTransaction() const = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual QString ServerVersion() const = 0;
  // Connects again with the stored settings, never prompting; raises on failure.
  virtual void Reconnect() = 0;
  // The underlying session object, for the tools that work on it.
  virtual QObject* SessionObject() = 0;
};

// The content frame of an SQL editor page: a set of document tabs and an output pane.
class TSQLEditorPage : public QWidget {
 public:
  using QWidget::QWidget;

  // Frame state.
  virtual bool Processing() const { return false; }          // loading or replacing text
  virtual bool ModifiedDocuments() const { return false; }   // any document changed
  virtual bool GetActiveDocumentFound() const { return false; }
  virtual bool GetActiveDocumentModified() const { return false; }
  virtual bool GetSelectionFound() const { return false; }
  virtual bool GetCanUndo() const { return false; }
  virtual bool GetCanRedo() const { return false; }
  virtual bool GetOpenTabSheets() const { return GetOpenTabSheetCount() > 0; }
  virtual int GetOpenTabSheetCount() const { return 0; }
  virtual QString GetActiveTabSheetCaption() const { return QString(); }
  // The active document's file name, with " - Modified" when it is; empty without a file.
  virtual QString GetActiveDocumentName() const { return QString(); }
  virtual QString GetCaretInfo() const { return QString(); }
  virtual QString GetModifiedInfo() const { return QString(); }
  virtual bool GetInTransaction() const { return Session() && Session()->InTransaction(); }
  virtual bool GetDataQueryOpened() const { return false; }
  virtual bool GetOutputGridHasFocus() const { return false; }
  virtual bool SelectionMode() const { return false; }
  virtual bool GetMinimapChecked() const { return false; }
  virtual bool IsCompareFilesActivePage() const { return false; }
  virtual bool ActiveEditorHasFocus() const { return false; }
  virtual void FocusActiveEditor() {}
  // Bookmarks of the active document: (number, line) pairs.
  virtual QList<QPair<int, int>> GetActiveBookmarks() const { return {}; }
  // The output pane.
  virtual bool OutputProcessingTabSheet() const { return false; }  // a search fills a tab
  virtual bool OutputHasTabs() const { return false; }
  virtual void SetOutputPanelVisible(bool) {}
  virtual bool OutputPanelVisible() const { return false; }
  virtual void CloseOutputTabSheet() {}
  // Find in files fills a search-hit tab of the output pane: AddOutputTreeView
  // makes (or empties) the tab of Caption, false when the page has no output
  // pane; each hit goes in with AddOutputTreeViewLine (a line without a file
  // name is a message). The pane counts the hits and keeps the cancel flag,
  // which closing the tab sets; a closed tab takes no more lines.
  virtual bool AddOutputTreeView(const QString& /*Caption*/) { return false; }
  virtual void AddOutputTreeViewLine(const QString& /*FileName*/, int /*Ln*/, int /*Ch*/, const QString& /*Text*/,
                                     const QString& /*SearchString*/) {}
  virtual bool OutputSearchCancelled() const { return true; }
  virtual int OutputSearchHitCount() const { return 0; }
  virtual bool OutputSearchTreeEmpty() const { return true; }
  // Scroll bars of the search tab off while it fills, so it does not jump with every hit.
  virtual void SetOutputSearchScrollBars(bool /*On*/) {}
  // Marks the output pane as filling its active tab (Close Page and Find in
  // Files wait; closing that tab asks whether to cancel) or as done.
  virtual void SetOutputProcessingTabSheet(bool /*Value*/) {}
  // The selected text of the active document (empty without a selection).
  virtual QString GetSelectedText() const { return QString(); }
  // The active document's whole text.
  virtual QString ActiveDocumentText() const { return QString(); }
  virtual void SetActiveDocumentText(const QString&) {}

  // Session and schema (not owned).
  virtual TPageSession* Session() const { return FSession; }
  virtual void SetSession(TPageSession* Value) { FSession = Value; }
  virtual QString SchemaParam() const { return FSchemaParam; }
  virtual void SetSchemaParam(const QString& Value) { FSchemaParam = Value; }
  virtual void SetHighlighterTableNames(const QStringList&) {}
  virtual void SetObjectNames(const QStringList&) {}
  virtual void SetDocumentPopupMenu(QMenu*) {}

  // Operations.
  virtual void New() {}
  virtual void Open(const QString& /*FileName*/) {}
  virtual void Save() {}
  virtual void SaveAs() {}
  virtual void SaveAll() {}
  virtual void Close(bool /*IncludeCancel*/) {}
  // Asks "Save changes?" once for changed documents; answers 2 (Cancel) or 6.
  virtual int CloseAll(bool /*CloseDocuments*/, bool /*IncludeCancel*/) { return 6; }
  virtual void CloseAllOtherPages() {}
  virtual void Print() {}
  virtual void PrintPreview() {}
  virtual void Undo() {}
  virtual void Redo() {}
  virtual void Cut() {}
  virtual void Paste() {}
  virtual void CopyToClipboard() {}
  virtual void SelectAll() {}
  virtual void IncreaseIndent() {}
  virtual void DecreaseIndent() {}
  virtual void InsertLine() {}
  virtual void DeleteLine() {}
  virtual void DeleteEOL() {}
  virtual void DeleteWord() {}
  virtual void SortAsc() {}
  virtual void SortDesc() {}
  virtual void ToggleCase() {}
  virtual void Search() {}
  virtual void FindNext() {}
  virtual void FindPrevious() {}
  virtual void Replace() {}
  virtual void GotoLine() {}
  virtual bool ToggleWordWrap() { return false; }
  virtual bool ToggleLineNumbers() { return false; }
  virtual bool ToggleSpecialChars() { return false; }
  virtual bool ToggleSelectionMode() { return false; }
  virtual void ToggleMiniMap() {}
  virtual void ToggleBookmark() {}
  virtual void ToggleBookmarks(int /*Number*/) {}
  virtual void GotoBookmarks(int /*Number*/) {}
  virtual void ClearBookmarks() {}
  virtual void NextPage() {}
  virtual void PreviousPage() {}
  virtual void ShowObjects() {}
  virtual void ExecuteStatement(bool /*Current*/) {}
  virtual void ExecuteCurrentStatement() {}
  virtual void ExecuteScript(bool /*Current*/) {}
  virtual void ExplainPlan() {}
  virtual void CompareFiles(const QString& /*FileName*/, bool /*FileDragDrop*/) {}
  virtual void SelectForCompare() {}
  virtual void UpdateMarginsAndControls() {}
  virtual void AssignOptions() {}
  virtual void CreateActionToolBar(bool /*CreateToolBar*/) {}
  virtual void RepaintToolButtons() {}
  virtual void InkEditOnChange() {}
  // The active data grid of the output pane, nullptr when none.
  virtual QWidget* ActiveOutputGrid() const { return nullptr; }

 private:
  TPageSession* FSession = nullptr;
  QString FSchemaParam;
};

// The content frame of a schema-browser page: the object tree owns the session.
class TSchemaBrowserPage : public QWidget {
 public:
  using QWidget::QWidget;

  // Opens the page's session from a connection text (empty: the connect
  // dialog asks). False for any failure, without a message.
  virtual bool Connect(const QString& ConnectString) = 0;
  virtual TPageSession* Session() const = 0;
  // "SCHEMA@DATABASE" of the session.
  virtual QString GetSchemaName() const = 0;
  // The connection text to store for reopening (no password in it).
  virtual QString GetConnectString() const = 0;
  virtual QString SchemaParam() const = 0;
  virtual void SetSchemaParam(const QString& Value) = 0;
  virtual void Disconnect() = 0;

  virtual void CreateFrames() {}
  virtual void AssignOptions() {}
  virtual void UpdateMarginsAndControls(bool /*DoubleBuffered*/) {}
  virtual void SetShortCuts(bool /*Clear*/) {}
  virtual void SetFrames(bool /*Refresh*/) {}
  virtual bool SelectionFound() const { return false; }
  virtual bool GetDataQueryOpened() const { return false; }
  virtual void Refresh() {}
  virtual int GetSelectedLevel() const { return 0; }
  virtual QString GetSelectedObjectText() const { return QString(); }
  virtual void CopyToClipboard() {}
  virtual void SelectAll() {}
  // Object names of the schema for the SQL editor; WithType: "TYPE: name".
  virtual QStringList GetHighlighterObjects(bool /*WithType*/) const { return {}; }
  // Opens the create dialog of an object kind ("Constraint", "DBLink", ...).
  virtual void ExecuteCreate(const QString& /*Kind*/) {}
  virtual void ExportTableData() {}
  virtual void ImportTableData() {}
};

// The content frame of the SQL history page.
class TSQLHistoryPage : public QWidget {
 public:
  using QWidget::QWidget;
  virtual void DoInit() {}
  virtual void AssignOptions() {}
  virtual void SelectAll() {}
};

// Creators and tools other parts of the program supply. Unset members mean
// the program has no such page or tool yet; the command then does nothing.
struct TMainFormServices {
  std::function<TSchemaBrowserPage*(QWidget* Parent)> CreateSchemaBrowser;
  std::function<TSQLEditorPage*(QWidget* Parent)> CreateSQLEditor;
  std::function<TSQLHistoryPage*(QWidget* Parent)> CreateSQLHistory;
  // While no schema-browser page exists: an SQL editor page that opens and
  // owns its own connection (empty text: the connect dialog asks). Name gets
  // "SCHEMA@DATABASE"; nullptr for a failed or cancelled connect.
  std::function<TSQLEditorPage*(QWidget* Parent, const QString& ConnectText, QString& Name)> ConnectSQLEditor;
  // The table-data export dialog on a result grid.
  std::function<void(QWidget* Grid)> ExportGrid;
  // The table-data import dialog on a schema browser page's session.
  std::function<void(QObject* Session)> ImportTableData;
  // The options dialog on a session with the tool-bar action list; true for OK.
  std::function<bool(QObject* Session, const QList<QAction*>& Actions)> ExecuteOptions;
  std::function<void(QObject* Session)> ObjectSearch;
  std::function<void(const QList<QObject*>& Sessions)> CompareSchemas;
  std::function<void(QObject* Session, const QString& Schema)> SchemaDocument;
  std::function<void()> TNSNamesEditor;
  std::function<void()> FindInFiles;
  std::function<void()> CheckForUpdates;
};

void RegisterMainFormServices(const TMainFormServices& Services);
const TMainFormServices& MainFormServices();

// Asks whether a session's pending transaction is to be committed (true) or
// rolled back (false).
bool AskCommitOrRollback(const QString& Name);
