#pragma once
// The object tree on the left of a schema-browser page: it owns the page's
// session, lists the objects of one schema in folders by kind with their
// counts, narrows the folders by the named object filters of the connection
// and offers the schema selector below the tree.

#include "connections/OraPageSession.h"
#include "controls/VXTreeWidget.h"
#include "db/OraConnectDialog.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QToolButton;
class QFrame;

namespace oradb {
class TOraSession;
class TOraQuery;
}  // namespace oradb

// The data of one tree node.
struct TObjectNodeRec {
  quint8 Level = 0;  // 0 folder, 1 object, 2 package part, 3 member, 4 parameter
  QString NodeText;
  QString NodeType;
  quint8 ImageIndex = 0;
  quint8 StateIndex = 0;  // 1 disabled, 2 invalid, 3 locked, 4 expired and locked, 10/11 package parts
  QString SourceType;
  int CaretX = 0;
  int CaretY = 0;
};

// A tree item carrying its node record.
class TObjectTreeItem : public QTreeWidgetItem {
 public:
  TObjectNodeRec Rec;
  // Shows NodeText (with " [n]" for a folder holding objects), image and state colours.
  void UpdateLook();
};

// The folder kinds of the tree.
struct TTreeFolder {
  const char* Caption;
  const char* NodeType;
  int Kind;  // object filter index, -1 for none
  int FolderImage;
  int ObjectImage;
};
const std::array<TTreeFolder, 14>& TreeFolders();
// "Tables=True", ... : the folder lines of "CustomizeObjectTree", or the 14 defaults.
QStringList LoadTreeObjects();

class TObjectTreeFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TObjectTreeFrame(QWidget* Parent = nullptr);
  ~TObjectTreeFrame() override;

  // Connection.
  bool Connect(const QString& ConnectString);
  void Disconnect();
  QString GetConnectString() const;
  QString GetSchemaName() const;
  oradb::TOraSession* Session() const { return FOraSession; }
  TOraPageSession* PageSession() { return &FPageSession; }
  // Connects again without the login prompt when the session is closed.
  void SilentReconnect();
  QString SchemaParam() const { return FSchemaParam; }
  void SetSchemaParam(const QString& Value);
  void FillSchemaComboBox();

  // Tree.
  TVXTreeWidget* VirtualDrawTree() const { return FTree; }
  void Refresh();
  int GetSelectedLevel() const;
  QString GetSelectedObjectText() const;
  QString GetSelectedObjectType() const;
  QString GetSelectedObjectParentText() const;
  QString GetSelectedObjectName() const;
  int GetSelectedObjectStateIndex() const;
  TObjectTreeItem* SelectedItem() const;
  bool SetObjectTypeAndName();
  QString ObjectType() const { return FObjectType; }
  QString ObjectName() const { return FObjectName; }
  void SetObjectType(const QString& V) { FObjectType = V; }
  void SetObjectName(const QString& V) { FObjectName = V; }
  // The folder item of a caption, nullptr when not shown.
  TObjectTreeItem* FolderItem(const QString& Caption) const;

  // Filters.
  std::array<QString, 12> CurrentFilters;
  void SetObjectFilter(const QString& Name, int ObjectType);
  void SetCurrentFilter(const QString& Name, int ObjectType);
  QString FilterClause(int Kind) const { return FFilterObjects[size_t(Kind)]; }

  // Package outline: fills a part node (level 2) from the dictionary.
  void ExpandPackagePart(TObjectTreeItem* Part);

  QComboBox* SchemaComboBox() const { return FSchemaComboBox; }
  QToolButton* FilterToolButton() const { return FFilterToolButton; }
  QWidget* BottomPanel() const { return FBottomPanel; }

 signals:
  // A click on a node (also run after a reload): the page shows the object.
  void TreeClick();

 private:
  void Build();
  void LoadCurrentFilters();
  void AddFolder(const TTreeFolder& F, oradb::TOraQuery* Rows);
  void BindFilters(oradb::TOraQuery& Q) const;
  void Reselect(const QString& Text, const QString& Parent);

  oradb::TOraSession* FOraSession = nullptr;
  oradb::TConnectDialog FConnectDialog;
  TOraPageSession FPageSession;
  QString FSchemaParam;
  bool FUpdatingSchema = false;
  QString FObjectType, FObjectName;
  QStringList FTreeObjects;
  // Per kind: the clause with binds :F<kind>_<n>, and the names bound to them.
  std::array<QString, 12> FFilterObjects;
  std::array<QStringList, 12> FFilterNames;

  TVXTreeWidget* FTree = nullptr;
  QWidget* FBottomPanel = nullptr;
  QComboBox* FSchemaComboBox = nullptr;
  QToolButton* FFilterToolButton = nullptr;
};
