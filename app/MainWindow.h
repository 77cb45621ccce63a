#pragma once
// The program's main window: menu bar and tool bar driven by one action list,
// the page control with the schema-browser, SQL editor and SQL history pages,
// and the status bar. The enabled and checked states of the actions are never
// stored: SetFields recomputes them, from a coalesced timer that user input
// starts and from explicit calls.

#include "frame/FrameServices.h"
#include "frame/PageFrames.h"
#include "editor/InkEditStringList.h"

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class TVXPageControl;
class TVXProgressBar;

// True when the first command-line parameter (after the program) is exactly "-noini".
bool IsNoIniSwitch(const QStringList& Arguments);
// The home page: key "Homepage" of section "Quillet" when it holds a web
// address, else empty (Visit Homepage is then disabled).
QString HomePageAddress();

class TMainForm : public QMainWindow, public TFrameServices {
  Q_OBJECT

 public:
  // Page kinds, told by the image index a page carries.
  enum : int { KSchemaBrowserImage = 44, KSQLEditorImage = 67, KSQLHistoryImage = 28 };

  explicit TMainForm(QWidget* Parent = nullptr);
  ~TMainForm() override;

  // Actions by name: Action raises for a name no action carries, FindAction answers nullptr.
  QAction* Action(const QString& Name) const;
  QAction* FindAction(const QString& Name) const;
  QAction* FrameAction(TFrameAction Action) const override;
  const QList<QAction*>& Actions() const { return FActions; }
  TVXPageControl* PageControl() const { return FPageControl; }
  QToolBar* ActionToolBar() const { return FActionToolBar; }
  QMenuBar* ActionMainMenuBar() const { return FActionMainMenuBar; }
  QStatusBar* StatusBarWidget() const { return FStatusBar; }
  QString StatusPanelText(int Panel) const;
  void SetStatusPanelText(int Panel, const QString& Text) override;
  QMenu* ReopenMenu() const { return FReopenMenu; }
  QMenu* StyleMenu() const { return FStyleMenu; }

  // The action update and its SQL-editor part.
  void SetFields();
  void SetSQLEditorFields() override;
  // Starts the coalesced update (no-op when one is pending).
  void ScheduleSetFields();
  bool OnProgress() const { return FOnProgress; }
  void SetOnProgress(bool Value) override { FOnProgress = Value; }
  bool Connecting() const { return FConnecting; }
  bool NoIni() const { return FNoIni; }
  // The "-noini" switch as the command line gave it (read again at the first show).
  void SetNoIni(bool Value) { FNoIni = Value; FNoIniForced = Value; }
  bool TidewellDLLFound() const { return FTidewellDLLFound; }

  // Page accessors.
  TSchemaBrowserPage* ActiveSchemaBrowserFrame() const;
  TSQLEditorPage* ActiveSQLEditorFrame() const;
  TSQLHistoryPage* ActiveSQLHistoryFrame() const;
  QList<TPageSession*> SchemaBrowserSessions() const;
  static TSchemaBrowserPage* SchemaBrowserOf(QWidget* Page);
  static TSQLEditorPage* SQLEditorOf(QWidget* Page);
  static TSQLHistoryPage* SQLHistoryOf(QWidget* Page);

  // Pages.
  void OpenConnection(const QString& ConnectText, const QString& Schema);
  void OpenConnectionEditor(const QString& ConnectText);
  TSQLEditorPage* OpenSQLEditor(const QString& Name, bool NewDocument);
  void LoadSQLIntoEditor(const QString& Schema, const QString& SQLText) override;
  void OpenSQLHistory();
  // Closes the active page by kind; false when the user cancelled.
  bool ClosePage(bool IncludeCancel);
  void EndConnection(bool Ask);
  void NextPage();
  void PreviousPage();
  void PageControlChange();

  void UpdateMarginsAndControls();
  void SetPageControlOptions();
  void SetMainMenuOptions();
  void SetStatusBarOptions();
  void CreateFileReopenList() override;
  void CreateStyleMenu();

  // Lines of the remembered bind variables, filters and sorts ("key=value",
  // kept in the stored-string encoding) for the dialogs that use them.
  QStringList& SQLParameterLines() { return FSQLParameters; }
  QStringList& SQLFilterLines() { return FSQLFilters; }
  QStringList& SQLSortLines() { return FSQLSorts; }
  QStringList* StoredSQLParameters() override { return &FSQLParameters; }
  QStringList* StoredSQLFilters() override { return &FSQLFilters; }
  QStringList* StoredSQLSorts() override { return &FSQLSorts; }

  // The formatting command on the active SQL document.
  void FormatSQLActionExecute();
  // Search > Find in Files on the active SQL editor page.
  void SearchFindInFilesActionExecute();
  bool FindInFilesRunning() const { return FFindInFilesRunning; }
  // The encoding of the file find in files read last.
  TInkTextEncoding Encoding() const { return FEncoding; }

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Hints of menu entries and tool buttons go to the hint panel, never over the panels.
  bool event(QEvent* Event) override;

 private:
  // Creation.
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void ConnectHandlers();
  // A command table row: what an action does on the active SQL editor page
  // (nothing without one) or, for the window's own commands, in the window.
  struct TCommand {
    TFrameAction Action;
    std::function<void(TSQLEditorPage*)> OnEditor;
    std::function<void()> OnWindow;
  };
  static TCommand EditorCommand(TFrameAction Action, std::function<void(TSQLEditorPage*)> Run);
  static TCommand WindowCommand(TFrameAction Action, std::function<void()> Run);
  void ConnectCommands(const std::vector<TCommand>& Table);
  // One table per menu, then the SQL editor's tool bar and the page control's pop-up.
  std::vector<TCommand> FileCommands();
  std::vector<TCommand> EditCommands();
  std::vector<TCommand> SearchCommands();
  std::vector<TCommand> ViewCommands();
  std::vector<TCommand> DatabaseCommands();
  std::vector<TCommand> ToolsCommands();
  std::vector<TCommand> HelpCommands();
  std::vector<TCommand> SQLEditorCommands();
  std::vector<TCommand> PageCommands();
  void ConnectPageControl();
  QAction* AddAction(const QString& Name, const QString& Caption, const QString& Shortcuts, int ImageIndex,
                     const QString& Hint, int Tag = 0);
  void AddMenuActions(QMenu* Menu, const QStringList& Names);

  // Start-up and shutdown.
  void ReadWindowState();
  void ReadIniFile();
  void WriteIniFile();
  void PositionProgressBar();

  // The enabling pass helpers.
  void AssignShortcuts(bool DocumentActive);
  void UpdateCaption();
  void UpdateBookmarkEntries(TSQLEditorPage* E);

  // Pages.
  QWidget* AddPage(QWidget* Content, int ImageIndex, const QString& Caption);
  void RemoveActivePage();
  void ReleasePage(QWidget* Page);
  QString UniqueSchemaCaption(const QString& Name) const;
  QList<QWidget*> Pages() const;

  // Commands.
  void ToolsOptionsActionExecute();
  void EditCopyActionExecute();
  void EditSelectAllActionExecute();
  void SelectReopenFile(const QString& Path);
  void SelectStyle(QAction* Sender);

  QList<QAction*> FActions;
  QHash<QString, QAction*> FActionsByName;
  // The shortcuts each action may carry; the enabling pass hands each key to
  // the first action (in list order) that may take it at that moment.
  QHash<QAction*, QList<QKeySequence>> FWantedShortcuts;

  QWidget* FMainMenuPanel = nullptr;
  QMenuBar* FActionMainMenuBar = nullptr;
  QWidget* FToolBarPanel = nullptr;
  QToolBar* FActionToolBar = nullptr;
  TVXPageControl* FPageControl = nullptr;
  QStatusBar* FStatusBar = nullptr;
  QList<QLabel*> FPanels;
  QMenu* FReopenMenu = nullptr;
  QMenu* FStyleMenu = nullptr;
  QMenu* FPageControlPopupMenu = nullptr;
  QMenu* FDocumentPopupMenu = nullptr;
  QTimer* FUpdateTimer = nullptr;
  QList<QAction*> FReopenActions;
  QList<QAction*> FStyleActions;

  bool FNoIni = false;
  bool FNoIniForced = false;
  bool FOnStartUp = true;
  bool FConnecting = true;
  bool FOnProgress = false;
  bool FProcessingEventHandler = false;
  bool FTidewellDLLFound = false;
  bool FOverwrite = false;
  bool FEventsReleased = false;
  bool FFindInFilesRunning = false;
  TInkTextEncoding FEncoding = TInkTextEncoding::Ansi;
  TVXProgressBar* FProgressBar = nullptr;

  QStringList FSQLParameters;
  QStringList FSQLFilters;
  QStringList FSQLSorts;
};

// The one main window, while it exists (for the program's own frame code;
// features talk to it through TFrameServices).
TMainForm* MainForm();
