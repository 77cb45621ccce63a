#pragma once
// The object pages of the schema browser share one way of working: a page
// control whose tabs each show one aspect of the object (a grid on a
// dictionary query or a read-only SQL editor) above a button bar; the page is
// re-targeted by writing ObjectName and SchemaParam and reads a tab's query
// the first time the tab is shown for an object (again on Refresh or for
// another object). TObjectBrowserFrame holds that common part; each kind's
// page adds its tabs, queries and actions.

#include "common/ActionLookup.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QSplitter;
class QVBoxLayout;
class TInkSQLHighlighter;
class TVXDBGrid;
class TVXInkEdit;
class TVXPageControl;
class TVXToolBar;
class TVXPopupMenu;

namespace oradb {
class TOraSession;
class TOraQuery;
class TOraDataSet;
}  // namespace oradb

class TObjectBrowserFrame : public QWidget {
  Q_OBJECT
 public:
  TObjectBrowserFrame(const QString& FrameName, const QString& PageControlName, oradb::TOraSession* Session,
                      const QString& SchemaParam, QWidget* ParentPanel);
  ~TObjectBrowserFrame() override;

  QString ObjectName() const { return FObjectName; }
  void SetObjectName(const QString& Value) { FObjectName = Value; }
  QString SchemaParam() const { return FSchemaParam; }
  void SetSchemaParam(const QString& Value) { FSchemaParam = Value; }
  // The schema browser's actions, run by name.
  void SetSchemaActionList(const QList<QAction*>& Value) { FSchemaActionList = Value; }
  // Top or bottom: where the button bars of the tabs sit.
  void SetObjectFrameAlign(Qt::Alignment Value);
  // The page's editors and their highlighter take the colours of the active style.
  void UpdateEditorStyles();
  // Table names coloured by the page's SQL highlighter.
  void SetHighlighterTableNames(const QStringList& Names);
  oradb::TOraSession* Session() const { return FSession; }
  TVXPageControl* PageControl() const { return FPageControl; }
  // Actions by name: Action raises for a name no action carries, FindAction answers nullptr.
  QAction* Action(const QString& Name) const { return ActionByName(FActions, Name, this); }
  QAction* FindAction(const QString& Name) const { return FindActionByName(FActions, Name); }
  QLabel* CreationAndModificationTimestampLabel() const { return FTimestampLabel; }
  QAction* NewAction(const QString& Name, const QString& Caption, const QString& Hint, int Image,
                     std::function<void()> Run, bool Enabled = true);

  // Opens the active tab's query (Refresh: even when it shows this object already).
  virtual void OpenQuery(bool RefreshQuery);
  // The main window's Copy: the active tab's editor selection, or nothing.
  virtual void CopyToClipboard();
  // Whether the source editor of the page has a selection.
  virtual bool SelectionFound() const;
  // The editor that the Source actions work on (nullptr when none).
  virtual TVXInkEdit* SourceEditor() const;
  // The active tab's caption.
  QString ActiveCaption() const;
  // The grid or the editor of a tab by its sheet name.
  TVXDBGrid* Grid(const QString& Name) const;
  TVXInkEdit* Editor(const QString& Name) const;
  // The page's query by component name.
  oradb::TOraQuery* Query(const QString& Name) const;

 protected:
  struct TTab {
    QWidget* Sheet = nullptr;
    QVBoxLayout* Layout = nullptr;
    QWidget* ButtonPanel = nullptr;
    QLabel* PanelCaption = nullptr;
    TVXToolBar* Bar = nullptr;
    oradb::TOraQuery* Query = nullptr;
    TVXDBGrid* Grid = nullptr;
    TVXInkEdit* Editor = nullptr;
    bool Main = false;
  };

  TTab* AddTab(const QString& SheetName, const QString& Caption);
  oradb::TOraQuery* NewQuery(const QString& Name, const QStringList& Lines);
  // A grid on Query in the tab (or in Container when given).
  TVXDBGrid* AddGrid(TTab* Tab, const QString& Name, oradb::TOraQuery* Query, bool MultiSelect,
                     QWidget* Container = nullptr);
  TVXInkEdit* AddEditor(TTab* Tab, const QString& Name, QWidget* Container = nullptr);
  // A vertical splitter in the tab's content area.
  QSplitter* AddSplitter(TTab* Tab);
  void AddButtons(TTab* Tab, const QList<QAction*>& Actions);
  // The timestamp label at the end of a tab's button bar; the tab is the main tab.
  void AddTimestampLabel(TTab* Tab);
  TTab* ActiveTab() const;
  TTab* TabOf(oradb::TOraDataSet* Query) const;

  // The query of a tab; the default is the tab's own.
  virtual oradb::TOraQuery* TabQuery(TTab* Tab) { return Tab ? Tab->Query : nullptr; }
  // Binds a query's parameters for the current object.
  virtual void BindParams(oradb::TOraQuery* Query);
  // Work after a query opened: texts, action states.
  virtual void AfterOpen(oradb::TOraQuery* Query);
  // Opens a query for the current object unless it already shows it;
  // true when it was (re)opened. Sizes the grid that shows it.
  bool OpenDataSet(oradb::TOraQuery* Query, bool RefreshQuery);
  // The refresh of the active tab.
  virtual void RefreshActive();
  void SetTimestamp();

  // Common actions.
  void CreateSourceActions();   // SQLEditorAction, CopyToClipboardAction, SaveToFileAction
  void CreateGrantActions(const QString& GridName);    // grant / revoke with the enabling rule
  void CreateSynonymActions(const QString& GridName);  // create / drop synonym with the enabling rule
  // Enable, Disable and Drop of the selected constraints or triggers ("Constraint",
  // "Trigger"): by the current row's status and the number of selected rows.
  void UpdateStatusActions(const QString& Kind);
  // The Triggers tab of a table or view: the triggers above, the selected one's
  // text below, create (by the schema browser), drop, enable and disable.
  void AddTriggersTab(const QStringList& SQL);
  // The Grants, Synonyms and Dependencies tabs of an object (Param: the
  // object parameter; Package: the dependencies leave out the package's body).
  void AddGrantsAndSynonymsTabs(const QString& Param);
  void AddDependenciesTab(const QString& Param, bool Package);
  // Reads the columns of the constraints grid's current constraint into
  // "ConstraintColumnsQuery": position unless a check, referenced column only for a foreign key.
  void OpenConstraintColumns();
  // Whether the dictionary knows the order of index columns (a server without
  // it answers the probe with an error, which is taken as no).
  bool IndexColumnsHaveOrder() const;
  // One GRANT statement per grantee of a grants query (ordered by grantee), on Target.
  static QString GrantsScript(oradb::TOraDataSet& Grants, const QString& Target);
  // The trigger text of the Triggers tab's current row.
  void TriggerScrolled();
  // The actions are enabled exactly while the grid has a selected row.
  void EnableOnSelection(TVXDBGrid* Grid, const QStringList& ActionNames);
  // Runs an action of the schema browser by name, then refreshes.
  void RunSchemaAction(const QString& Name);
  // Editor text as a trigger statement: "CREATE OR REPLACE TRIGGER " + description + body.
  static QString TriggerText(const QString& Description, const QString& Body);

  QString ObjectParam = QStringLiteral("p_object_name");
  bool OwnerParam = true;
  oradb::TOraSession* FSession = nullptr;
  QString FObjectName;
  QString FSchemaParam;
  QList<QAction*> FSchemaActionList;
  TVXPageControl* FPageControl = nullptr;
  TInkSQLHighlighter* FHighlighter = nullptr;
  QLabel* FTimestampLabel = nullptr;
  QList<TTab*> FTabs;
  QHash<QString, QAction*> FActions;
  QHash<QString, oradb::TOraQuery*> FQueries;
  Qt::Alignment FObjectFrameAlign = Qt::AlignBottom;
  bool FOpening = false;
};
