#pragma once
// The schema-browser page of one connection: the object tree on the left and,
// on the right, the panel for the selected object; the schema actions of the
// connection and the tree's context menu, rebuilt at every mouse press.

#include "frame/PageFrames.h"
#include "common/ActionLookup.h"

#include <QHash>
#include <QPointer>

class QAction;
class TFrameServices;
class QLabel;
class QMenu;
class QSplitter;
class TObjectTreeFrame;
class TObjectBrowserFrame;
class TTableBrowserFrame;
class TViewBrowserFrame;
class TFuncProcBrowserFrame;
class TPackageBrowserFrame;
class TTriggerBrowserFrame;
class TConstraintBrowserFrame;
class TIndexBrowserFrame;
class TSequenceBrowserFrame;
class TSynonymBrowserFrame;
class TDBLinkBrowserFrame;
class TRecycleBinBrowserFrame;
class TUserBrowserFrame;
#include "schema/EditLink.h"

class TSchemaBrowserFrame : public TSchemaBrowserPage {
  Q_OBJECT
 public:
  explicit TSchemaBrowserFrame(QWidget* Parent = nullptr);
  ~TSchemaBrowserFrame() override;

  bool Connect(const QString& ConnectString) override;
  TPageSession* Session() const override;
  QString GetSchemaName() const override;
  QString GetConnectString() const override;
  QString SchemaParam() const override;
  void SetSchemaParam(const QString& Value) override;
  void Disconnect() override;
  void CreateFrames() override;
  void AssignOptions() override;
  void UpdateMarginsAndControls(bool DoubleBuffered) override;
  void SetFrames(bool Refresh) override;
  void Refresh() override;
  int GetSelectedLevel() const override;
  QString GetSelectedObjectText() const override;
  QStringList GetHighlighterObjects(bool WithType) const override;
  // Runs the create action of a kind ("Table", "DBLink", ...).
  void ExecuteCreate(const QString& Kind) override;
  void SetShortCuts(bool Clear) override;
  bool SelectionFound() const override;
  bool GetDataQueryOpened() const override { return DataQueryOpened(); }
  bool DataQueryOpened() const;
  void CopyToClipboard() override;
  void SelectAll() override;
  // The table data export on the visible table or view page's data grid.
  void ExportTableData() override;

  // The object pages, created by CreateFrames (nullptr before).
  TTableBrowserFrame* TableBrowserFrame() const { return FTableBrowserFrame; }
  TViewBrowserFrame* ViewBrowserFrame() const { return FViewBrowserFrame; }
  TFuncProcBrowserFrame* FuncProcBrowserFrame() const { return FFuncProcBrowserFrame; }
  TPackageBrowserFrame* PackageBrowserFrame() const { return FPackageBrowserFrame; }
  TTriggerBrowserFrame* TriggerBrowserFrame() const { return FTriggerBrowserFrame; }
  TConstraintBrowserFrame* ConstraintBrowserFrame() const { return FConstraintBrowserFrame; }
  TIndexBrowserFrame* IndexBrowserFrame() const { return FIndexBrowserFrame; }
  TSequenceBrowserFrame* SequenceBrowserFrame() const { return FSequenceBrowserFrame; }
  TSynonymBrowserFrame* SynonymBrowserFrame() const { return FSynonymBrowserFrame; }
  TDBLinkBrowserFrame* DBLinkBrowserFrame() const { return FDBLinkBrowserFrame; }
  TRecycleBinBrowserFrame* RecycleBinBrowserFrame() const { return FRecycleBinBrowserFrame; }
  TUserBrowserFrame* UserBrowserFrame() const { return FUserBrowserFrame; }
  // The visible object page, nullptr when none.
  TObjectBrowserFrame* VisibleFrame() const;

  TObjectTreeFrame* ObjectTreeFrame() const { return FObjectTreeFrame; }
  QLabel* RightPanel() const { return FRightPanel; }
  QMenu* PopupMenu() const { return FPopupMenu; }
  // Actions by name: Action raises for a name no action carries, FindAction answers nullptr.
  QAction* Action(const QString& Name) const { return ActionByName(FActions, Name, this); }
  QAction* FindAction(const QString& Name) const { return FindActionByName(FActions, Name); }
  // Rebuilds the context menu for the current selection.
  void BuildPopupMenu();
  void TreeClick();
  // Starts editing the selected node in place; nullptr when it may not be renamed.
  TEditLink* StartRename();
  TEditLink* ActiveEditLink() const { return FEditLink; }
  // Whether a node may be renamed in place.
  bool CanEdit() const;

  // Text and kind of the right panel's object view (the object kind and name shown).
  QString ShownObject() const { return FShownObject; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QAction* MakeAction(const QString& Name, const QString& Caption, const QString& Hint, int Image,
                      std::function<void()> Run);
  void CreateActions();
  void Drop();
  void CompileInvalidObject();
  void CompileAllInvalidObjects();
  void Generate(const QString& Kind);
  void AnalyzeTable();
  void PurgeObject(bool Flashback);
  void CustomizeObjectFilters();
  void ChooseFilter(QAction* Item);
  bool Run(const QString& SQL);
  QString CompileStatement(const QString& Kind, const QString& Text) const;

  // The frames in dispatch order with the tree type each serves.
  QList<QPair<QString, TObjectBrowserFrame*>> Frames() const;
  void SelectPackageMember();

  Qt::Alignment FObjectFrameAlign = Qt::AlignBottom;
  TTableBrowserFrame* FTableBrowserFrame = nullptr;
  TViewBrowserFrame* FViewBrowserFrame = nullptr;
  TFuncProcBrowserFrame* FFuncProcBrowserFrame = nullptr;
  TPackageBrowserFrame* FPackageBrowserFrame = nullptr;
  TTriggerBrowserFrame* FTriggerBrowserFrame = nullptr;
  TConstraintBrowserFrame* FConstraintBrowserFrame = nullptr;
  TIndexBrowserFrame* FIndexBrowserFrame = nullptr;
  TSequenceBrowserFrame* FSequenceBrowserFrame = nullptr;
  TSynonymBrowserFrame* FSynonymBrowserFrame = nullptr;
  TDBLinkBrowserFrame* FDBLinkBrowserFrame = nullptr;
  TRecycleBinBrowserFrame* FRecycleBinBrowserFrame = nullptr;
  TUserBrowserFrame* FUserBrowserFrame = nullptr;
  TObjectTreeFrame* FObjectTreeFrame = nullptr;
  QSplitter* FSplitter = nullptr;
  QLabel* FRightPanel = nullptr;
  QMenu* FPopupMenu = nullptr;
  QHash<QString, QAction*> FActions;
  QPointer<TEditLink> FEditLink;
  QString FShownObject;
  int FMenuKind = -1;
};

// Plugs the schema-browser page into the main window.
void RegisterSchemaBrowserServices(TFrameServices& Frame);
