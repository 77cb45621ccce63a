/*
 * Fills a tree with a schema's database objects, grouped in folders, and answers questions about
 * the selected node. SetSchemaParam stores the schema and calls Refresh, which rereads the folder
 * list and filters from the ini file. Build then runs one union query for the first eleven kinds
 * and separate ones for users, invalid objects and the recycle bin, and AddFolder turns the rows
 * into nodes. Rec.Level tells nodes apart: 0 folder, 1 object, 2 package part, 3 outline member, 4
 * parameter. ExpandPackagePart fills a package part when it is opened. One kind number indexes the
 * query, filter and folder tables alike.
 */
#include "schema/ObjectTree.h"

#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/StringUtils.h"
#include "controls/VXImageList.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/PackageOutline.h"
#include "schema/SchemaFilterDialogs.h"
#include "schema/SchemaLib.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The outer join finds invalid objects by name alone, and NVL lets a row's own status win. A
// package whose body is INVALID thus gets DISABLED from b, while a trigger keeps the status from
// all_triggers. Sorting by id and name leaves each folder's rows in name order.
const QString KObjectsSQL = QStringLiteral(
    "SELECT a.id, a.name, a.type, a.extratype, NVL(a.status, b.status) status\nFROM\n(%1) a,\n"
    "(SELECT DISTINCT object_name, 'DISABLED' status\nFROM all_objects\nWHERE status = 'INVALID'\n"
    "AND owner = :P_SCHEMA) b\nWHERE b.object_name (+) = a.name\nORDER BY 1, 2");

// The kind texts in kind order; each ends with the place of its filter clause.
const char* const KKindSQL[11] = {
    "SELECT   1 Id, table_name NAME, 'TABLE' TYPE, '' extratype, '' status\nFROM all_tables\nWHERE owner = :P_SCHEMA\n"
    "AND table_name NOT IN (SELECT mview_name FROM all_mviews WHERE owner = :P_SCHEMA)\n%1",
    "SELECT 2, view_name, type, extratype, status\nFROM\n(SELECT   view_name, 'VIEW' type, '' extratype, '' status\n"
    "FROM all_views\nWHERE owner = :P_SCHEMA\nUNION ALL\nSELECT   mview_name, 'VIEW', 'M', ''\nFROM all_mviews\n"
    "WHERE owner = :P_SCHEMA)\nWHERE 1 = 1\n%1",
    "SELECT DISTINCT  3, NAME, type, '', '' status\nFROM all_source\nWHERE TYPE = 'FUNCTION'\nAND owner = :P_SCHEMA\n%1",
    "SELECT   DISTINCT 4, NAME, type, '', '' status\nFROM all_source\nWHERE TYPE = 'PROCEDURE'\nAND owner = :P_SCHEMA\n%1",
    "SELECT   DISTINCT 5, NAME, type, '', '' status\nFROM all_source\nWHERE TYPE = 'PACKAGE'\nAND owner = :P_SCHEMA\n%1",
    "SELECT   6, trigger_name, 'TRIGGER', '', status\nFROM all_triggers\nWHERE owner = :P_SCHEMA\n%1",
    "SELECT   7, constraint_name, 'CONSTRAINT', constraint_type, status\nFROM all_constraints\nWHERE owner = :P_SCHEMA\n%1",
    "SELECT   8, index_name, 'INDEX', '', '' status\nFROM all_indexes\nWHERE owner = :P_SCHEMA\n%1",
    "SELECT   9, sequence_name, 'SEQUENCE', '', '' status\nFROM all_sequences\nWHERE sequence_owner = :P_SCHEMA\n%1",
    "SELECT   10, synonym_name, 'SYNONYM', '', '' status\nFROM all_synonyms\nWHERE table_owner = :P_SCHEMA\n%1",
    "SELECT   11, db_link, 'DATABASE LINK', '', '' status\nFROM all_db_links\nWHERE username = :P_SCHEMA\n%1"};

// The placeholder takes a whole WHERE clause, which SetObjectFilter writes for kind 11, or
// nothing.
const QString KUsersSQL =
    QStringLiteral("SELECT   username name, 'USER' type, account_status status\nFROM dba_users\n%1\nORDER BY 1");
// The fixed DISABLED status makes AddFolder give these rows state 2, which is drawn red. NAME is a
// combined text such as VIEW HR.V1, not a bare object name.
const QString KInvalidObjectsSQL = QStringLiteral(
    "SELECT   object_type || ' ' || owner || '.' || object_name NAME, 'INVALID OBJECT' TYPE, 'DISABLED' status\n"
    "FROM all_objects\nWHERE status = 'INVALID'\nAND owner = :P_SCHEMA\nORDER BY 1");
// The fixed ENABLED status leaves the rows in state 0. The view user_recyclebin covers the
// connected user alone, so there is no owner to bind and Build asks for it only when the session's
// own schema is shown.
const QString KRecycleBinSQL = QStringLiteral(
    "SELECT   original_name NAME, 'RECYCLE BIN' TYPE, 'ENABLED' status\nFROM user_recyclebin\nORDER BY 1");

// The column each kind's filter names; USER starts its own WHERE.
const char* const KFilterColumn[12] = {"table_name",      "view_name",  "name",          "name",
                                       "name",            "trigger_name", "constraint_name", "index_name",
                                       "sequence_name",   "synonym_name", "db_link",     "username"};

// Swaps an object's normal image for its invalid one, for instance 34 for 38. An image that is not
// in the map becomes 41, which is already the image of the Invalid Objects rows, so those keep
// theirs.
int StateImage(int Image) {
  static const std::pair<int, int> Map[] = {{34, 38},   {92, 96},   {102, 106}, {120, 124}, {137, 141}, {152, 156},
                                            {173, 177}, {187, 191}, {195, 203}, {218, 222}, {230, 235}};
  for (auto [From, To] : Map)
    if (From == Image) return To;
  return 41;
}

// The cast is unchecked. It holds because AddFolder and ExpandPackagePart put nothing but
// TObjectTreeItem nodes into the tree.
TObjectTreeItem* Item(QTreeWidgetItem* I) { return static_cast<TObjectTreeItem*>(I); }

}  // namespace

// A row holds caption, node type, kind, folder image and object image. The first eleven rows must
// stay in kind order, since Build pairs row K with query K by position; kind -1 marks a folder
// without a filter. Images end up in a quint8, so they may not exceed 255.
const std::array<TTreeFolder, 14>& TreeFolders() {
  static const std::array<TTreeFolder, 14> F = {{{"Tables", "TABLE", 0, 198, 195},
                                                 {"Views", "VIEW", 1, 232, 230},
                                                 {"Functions", "FUNCTION", 2, 94, 92},
                                                 {"Procedures", "PROCEDURE", 3, 154, 152},
                                                 {"Packages", "PACKAGE", 4, 139, 137},
                                                 {"Triggers", "TRIGGER", 5, 220, 218},
                                                 {"Constraints", "CONSTRAINT", 6, 36, 34},
                                                 {"Indexes", "INDEX", 7, 104, 102},
                                                 {"Sequences", "SEQUENCE", 8, 175, 173},
                                                 {"Synonyms", "SYNONYM", 9, 189, 187},
                                                 {"DB Links", "DATABASE LINK", 10, 122, 120},
                                                 {"Users", "USER", 11, 229, 228},
                                                 {"Invalid Objects", "INVALID OBJECT", -1, 42, 41},
                                                 {"Recycle Bin", "RECYCLE BIN", -1, 8, 7}}};
  return F;
}

// Lines read like Tables=True, and their order becomes the order of the folders. A failed read or
// an empty section switches every folder on. A section whose lines all say False is not empty and
// gives a tree without folders.
QStringList LoadTreeObjects() {
  QStringList Lines;
  try {
    const TBigIniFile Ini(GetIniFilename());
    Lines = Ini.ReadSectionValues(QStringLiteral("CustomizeObjectTree"));
  } catch (const std::exception&) {
  }
  if (Lines.isEmpty())
    for (const TTreeFolder& F : TreeFolders()) Lines << QString::fromLatin1(F.Caption) + QStringLiteral("=True");
  return Lines;
}

// The count goes into the displayed text only, as in Tables [12]; Rec.NodeText stays bare so that
// FolderItem and Reselect can match it. Call this again after Rec or the number of a folder's
// children changes.
void TObjectTreeItem::UpdateLook() {
  QString Text = Rec.NodeText;
  if (Rec.Level == 0 && childCount() > 0) Text += QStringLiteral(" [%1]").arg(childCount());
  setText(0, Text);
  int Image = Rec.ImageIndex;
  // State 1 is disabled (grey italics), 2 invalid (red, other image), 3 a locked user and 4 an
  // expired and locked one. States 10 and 11 mark package parts and change nothing here.
  if (Rec.StateIndex == 2) Image = StateImage(Image);
  if (Rec.StateIndex == 3) Image = 125;
  if (Rec.StateIndex == 4) Image = 126;
  setIcon(0, ImageListIcon(Image));
  QFont F = font(0);
  F.setItalic(Rec.StateIndex == 1);
  setFont(0, F);
  if (Rec.StateIndex == 1)
    setForeground(0, QBrush(Qt::gray));
  else if (Rec.StateIndex == 2)
    setForeground(0, QBrush(Qt::red));
  else
    setForeground(0, QBrush());
}

TObjectTreeFrame::TObjectTreeFrame(QWidget* Parent)
    : QWidget(Parent), FOraSession(new oradb::TOraSession(this)), FPageSession(FOraSession) {
  FConnectDialog.SetDialogClass(QStringLiteral("TConnectListDialog"));
  FConnectDialog.SetSession(FOraSession);
  FConnectDialog.SetCaption(QStringLiteral("Connect"));
  FOraSession->SetConnectDialog(&FConnectDialog);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  FTree = new TVXTreeWidget(this);
  FTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  FTree->setHeaderHidden(true);
  FTree->setColumnCount(1);
  FTree->setIndentation(16);
  FTree->setRootIsDecorated(true);
  FTree->setExpandsOnDoubleClick(true);
  FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTree->setUniformRowHeights(true);
  FBottomPanel = new QWidget(this);
  auto* Bottom = new QHBoxLayout(FBottomPanel);
  Bottom->setContentsMargins(0, 2, 0, 1);
  FSchemaComboBox = new QComboBox(FBottomPanel);
  FSchemaComboBox->setObjectName(QStringLiteral("SchemaComboBox"));
  FSchemaComboBox->setToolTip(QStringLiteral("Schema name"));
  FSchemaComboBox->setEditable(true);
  FFilterToolButton = new QToolButton(FBottomPanel);
  FFilterToolButton->setObjectName(QStringLiteral("FilterToolButton"));
  FFilterToolButton->setToolTip(QStringLiteral("Filter schemas"));
  FFilterToolButton->setIcon(ImageListIcon(79));
  Bottom->addWidget(FSchemaComboBox, 1);
  Bottom->addWidget(FFilterToolButton);
  Layout->addWidget(FTree, 1);
  Layout->addWidget(FBottomPanel);

  // textActivated fires for a choice made by the user, not when code changes the index or text, so
  // filling the box does not reload the tree.
  connect(FSchemaComboBox, &QComboBox::textActivated, this, Guarded([this](const QString& Text) {
    if (Text != FSchemaParam && !Text.isEmpty()) SetSchemaParam(Text);
  }));
  connect(FFilterToolButton, &QToolButton::clicked, this, Guarded([this] {
    if (TSchemaFilterDialog::Open(*FOraSession, GetSchemaName())) FillSchemaComboBox();
  }));
  connect(FTree, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* I) {
    TObjectTreeItem* Part = Item(I);
    // A part starts without children, so the count limits the reading of its source to the first
    // opening. Refresh builds new parts, which are read afresh.
    if (Part->Rec.Level == 2 && Part->childCount() == 0) {
      FTree->setCurrentItem(Part->parent());
      ExpandPackagePart(Part);
    }
  }));
}

TObjectTreeFrame::~TObjectTreeFrame() { Disconnect(); }

bool TObjectTreeFrame::Connect(const QString& ConnectString) {
  try {
    // Override cursors form a stack, so each way out must pop the one pushed here.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool Ok = ConnectSession(*FOraSession, ConnectString);
    if (Ok) FillSchemaComboBox();
    QApplication::restoreOverrideCursor();
    return Ok;
  } catch (const std::exception&) {
    QApplication::restoreOverrideCursor();
    return false;
  }
}

void TObjectTreeFrame::Disconnect() {
  if (!FOraSession || !FOraSession->Connected()) return;
  // The destructor calls this method, and an exception leaving a destructor would end the program,
  // so errors of the disconnect are dropped.
  try {
    FTreeObjects.clear();
    FOraSession->Disconnect();
  } catch (...) {
  }
}

QString TObjectTreeFrame::GetConnectString() const { return SessionConnectString(*FOraSession); }

QString TObjectTreeFrame::GetSchemaName() const { return SessionSchemaName(*FOraSession); }

void TObjectTreeFrame::SilentReconnect() {
  if (FOraSession->Connected()) return;
  // With the prompt off, a failed login throws instead of asking the user. It is switched on again
  // on both paths, so later connects can ask.
  FOraSession->SetLoginPrompt(false);
  try {
    FOraSession->Connect();
  } catch (...) {
    FOraSession->SetLoginPrompt(true);
    throw;
  }
  FOraSession->SetLoginPrompt(true);
}

void TObjectTreeFrame::FillSchemaComboBox() {
  const QStringList Filter = ParseNameList(TSchemaFilterDialog::StoredFilter(GetSchemaName()));
  FFilterToolButton->setIcon(ImageListIcon(Filter.isEmpty() ? 79 : 80));
  // The filter's names are bound, never pasted into the text.
  QStringList Binds;
  for (int I = 0; I < Filter.size(); ++I) Binds << QStringLiteral(":S%1").arg(I);
  oradb::TOraQuery Q;
  Q.SetSession(FOraSession);
  // Two filter names give IN (:S0, :S1), and P_COUNT is 2, so the second condition is false.
  // Without a filter P_COUNT is 0 and that condition lets every user through.
  Q.SetSQLText(QStringLiteral("SELECT username FROM all_users WHERE username IN (%1) OR (:P_COUNT = 0) ORDER BY 1")
                   .arg(Binds.isEmpty() ? QStringLiteral("''") : Binds.join(QStringLiteral(", "))));
  for (int I = 0; I < Filter.size(); ++I) BindParam(Q, QStringLiteral("S%1").arg(I), Filter[I]);
  BindParam(Q, QStringLiteral("P_COUNT"), qlonglong(Filter.size()));
  QStringList Users;
  try {
    OpenAndWait(Q);
    for (Q.First(); !Q.Eof(); Q.Next()) Users << Q.FieldByName(QStringLiteral("USERNAME"))->AsString();
  } catch (...) {
    Q.Close();
    throw;
  }
  Q.Close();
  // The text must be saved before clear() wipes it. If the name is no longer listed, indexOf gives
  // -1 and the box ends up empty, while FSchemaParam and the tree stay as they were.
  const QString Remembered = FSchemaComboBox->currentText();
  const QSignalBlocker Block(FSchemaComboBox);
  FSchemaComboBox->clear();
  FSchemaComboBox->addItems(Users);
  FSchemaComboBox->setCurrentIndex(int(Users.indexOf(Remembered)));
  if (FSchemaComboBox->currentIndex() < 0) FSchemaComboBox->setEditText(QString());
}

// FUpdatingSchema stops nested calls and tells Refresh not to carry the selection over, as it
// belongs to the previous schema. It has to be reset on the error path too, or later schema
// changes would be ignored.
void TObjectTreeFrame::SetSchemaParam(const QString& Value) {
  if (FUpdatingSchema) return;
  FUpdatingSchema = true;
  FSchemaParam = Value;
  {
    const QSignalBlocker Block(FSchemaComboBox);
    FSchemaComboBox->setCurrentIndex(FSchemaComboBox->findText(Value, Qt::MatchExactly));
    // A schema that the filter keeps out of the list is still shown as edit text.
    if (FSchemaComboBox->currentIndex() < 0) FSchemaComboBox->setEditText(Value);
  }
  try {
    Refresh();
  } catch (...) {
    FUpdatingSchema = false;
    throw;
  }
  FUpdatingSchema = false;
}

void TObjectTreeFrame::LoadCurrentFilters() {
  QStringList Lines;
  try {
    const TBigIniFile Ini(GetIniFilename());
    Lines = Ini.ReadSectionValues(QStringLiteral("DefaultSchemaObjectFilters_") + DecodeString(GetSchemaName()));
  } catch (const std::exception&) {
  }
  // Line N belongs to kind N by its position; the key before the equals sign is not looked at.
  // This fits SetCurrentFilter, which writes the keys 0 to 11 in order.
  for (int N = 0; N < Lines.size() && N < 12; ++N) {
    const QString Line = Lines[N];
    const int Eq = int(Line.indexOf(QLatin1Char('=')));
    // In memory a filter name is kept in its EncodeString form and in the ini file in its
    // DecodeString form, so the reader and the writer must both convert.
    CurrentFilters[size_t(N)] = EncodeString(Eq < 0 ? QString() : Line.mid(Eq + 1));
    SetObjectFilter(CurrentFilters[size_t(N)], N);
  }
}

void TObjectTreeFrame::SetObjectFilter(const QString& Name, int ObjectType) {
  if (ObjectType < 0 || ObjectType >= 12) return;
  const QStringList Names =
      ParseNameList(GetSchemaObjectFilter(FormatSchemaObjectFilterKey(ObjectTypeToName(ObjectType), Name, GetSchemaName())));
  const size_t K = size_t(ObjectType);
  // The names and the clause must change together: the clause has one placeholder for each name,
  // and BindFilters supplies the values from this list.
  FFilterNames[K] = Names;
  if (Names.isEmpty()) {
    FFilterObjects[K].clear();
    return;
  }
  QStringList Binds;
  for (int I = 0; I < Names.size(); ++I) Binds << QStringLiteral(":F%1_%2").arg(ObjectType).arg(I);
  // Two names for kind 0 give AND table_name IN (:F0_0, :F0_1). Kind 11 gives WHERE username IN
  // (...), because the users query has no condition of its own to extend.
  FFilterObjects[K] = QStringLiteral("%1 %2 IN (%3)")
                          .arg(ObjectType == 11 ? QStringLiteral("WHERE") : QStringLiteral("AND"),
                               QString::fromLatin1(KFilterColumn[K]), Binds.join(QStringLiteral(", ")));
}

void TObjectTreeFrame::SetCurrentFilter(const QString& Name, int ObjectType) {
  if (ObjectType < 0 || ObjectType >= 12) return;
  CurrentFilters[size_t(ObjectType)] = Name;
  TBigIniFile Ini(GetIniFilename());
  const QString Section = QStringLiteral("DefaultSchemaObjectFilters_") + DecodeString(GetSchemaName());
  // The section is rewritten as a whole so that the line positions keep matching the kinds. The
  // clauses and the tree are not touched here; the new filter takes effect at the next Refresh.
  Ini.EraseSection(Section);
  for (int I = 0; I < 12; ++I) Ini.WriteString(Section, QString::number(I), DecodeString(CurrentFilters[size_t(I)]));
  Ini.UpdateFile();
}

// The parameter names must match those SetObjectFilter writes: the kind, then the position in the
// list.
void TObjectTreeFrame::BindFilters(oradb::TOraQuery& Q) const {
  for (int K = 0; K < 12; ++K)
    for (int I = 0; I < FFilterNames[size_t(K)].size(); ++I)
      BindParam(Q, QStringLiteral("F%1_%2").arg(K).arg(I), FFilterNames[size_t(K)][I]);
}

void TObjectTreeFrame::Refresh() {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  QString Text, Parent;
  // Clearing the tree deletes its nodes, so the selection is remembered as text. During a schema
  // change both texts stay empty, and neither Reselect nor TreeClick follows.
  if (!FUpdatingSchema) {
    Text = GetSelectedObjectText();
    Parent = GetSelectedObjectParentText();
  }
  FTree->clear();
  FTreeObjects = LoadTreeObjects();
  LoadCurrentFilters();
  try {
    Build();
  } catch (...) {
    // A failing query ends the build; the folders added so far stay.
  }
  if (!Text.isEmpty()) {
    Reselect(Text, Parent);
    emit TreeClick();
  }
  QApplication::restoreOverrideCursor();
}

void TObjectTreeFrame::AddFolder(const TTreeFolder& F, oradb::TOraQuery* Rows) {
  auto* Folder = new TObjectTreeItem;
  Folder->Rec.Level = 0;
  Folder->Rec.NodeText = QString::fromLatin1(F.Caption);
  Folder->Rec.NodeType = QString::fromLatin1(F.NodeType);
  Folder->Rec.ImageIndex = quint8(F.FolderImage);
  FTree->addTopLevelItem(Folder);
  if (Rows) {
    // The union's result serves several folders, so each call rewinds it and takes only the rows
    // of its own type.
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
      if (Rows->FieldByName(QStringLiteral("TYPE"))->AsString() != Folder->Rec.NodeType) continue;
      auto* Node = new TObjectTreeItem;
      TObjectNodeRec& R = Node->Rec;
      R.Level = 1;
      R.NodeText = Rows->FieldByName(QStringLiteral("NAME"))->AsString();
      R.NodeType = Folder->Rec.NodeType;
      R.ImageIndex = quint8(F.ObjectImage);
      const QString Status = Rows->FieldByName(QStringLiteral("STATUS"))->AsString();
      // For constraints and triggers DISABLED is their own setting and gives state 1. In the last
      // branch it comes from the join with invalid objects or from a fixed status, and gives state
      // 2.
      if (R.NodeType == QStringLiteral("CONSTRAINT")) {
        const QString Extra = Rows->FieldByName(QStringLiteral("EXTRATYPE"))->AsString();
        if (Extra == QStringLiteral("P")) R.ImageIndex = 114;
        if (Extra == QStringLiteral("R")) R.ImageIndex = 113;
        if (Extra == QStringLiteral("U")) R.ImageIndex = 115;
        if (Extra == QStringLiteral("C")) R.ImageIndex = 209;
        if (Status == QStringLiteral("DISABLED")) R.StateIndex = 1;
      } else if (R.NodeType == QStringLiteral("TRIGGER")) {
        if (Status == QStringLiteral("DISABLED")) R.StateIndex = 1;
      } else if (R.NodeType == QStringLiteral("USER")) {
        // The double test must come first, as the second would match too: EXPIRED & LOCKED gives
        // 4, LOCKED(TIMED) gives 3, and EXPIRED alone stays 0.
        if (Status.contains(QStringLiteral("EXPIRED")) && Status.contains(QStringLiteral("LOCKED")))
          R.StateIndex = 4;
        else if (Status.contains(QStringLiteral("LOCKED")))
          R.StateIndex = 3;
      } else if (Status == QStringLiteral("DISABLED")) {
        R.StateIndex = 2;
      }
      Folder->addChild(Node);
      if (R.NodeType == QStringLiteral("PACKAGE")) {
        // Both parts are added without reading any source. Their state, 10 for the specification
        // and 11 for the body, later tells ExpandPackagePart which source to fetch, and the forced
        // indicator makes a childless part look expandable.
        for (int P = 0; P < 2; ++P) {
          auto* Part = new TObjectTreeItem;
          Part->Rec.Level = 2;
          Part->Rec.NodeType = QStringLiteral("PACKAGE");
          Part->Rec.NodeText = P == 0 ? QStringLiteral("Specification") : QStringLiteral("Body");
          Part->Rec.ImageIndex = 67;
          Part->Rec.StateIndex = quint8(P == 0 ? 10 : 11);
          Part->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
          Node->addChild(Part);
          Part->UpdateLook();
        }
      }
      Node->UpdateLook();
    }
  }
  // This comes after the rows because the caption shows the number of children.
  Folder->UpdateLook();
}

void TObjectTreeFrame::Build() {
  const auto& Folders = TreeFolders();
  QStringList Parts;
  // Only a line that equals the caption plus =True counts, so any other value leaves the folder
  // out of both the query and the tree.
  for (const QString& Line : FTreeObjects)
    for (int K = 0; K < 11; ++K)
      if (Line == QString::fromLatin1(Folders[size_t(K)].Caption) + QStringLiteral("=True"))
        Parts << QString::fromLatin1(KKindSQL[K]).arg(FFilterObjects[size_t(K)]);
  oradb::TOraQuery Objects;
  Objects.SetSession(FOraSession);
  Objects.FetchAll = true;
  FTree->setUpdatesEnabled(false);
  // The destructor also runs when a query throws; otherwise the tree would stay with its updates
  // switched off. End is declared after Objects and so destroyed before it, while the query can
  // still be closed.
  struct TEnd {
    QTreeWidget* T;
    oradb::TOraQuery& Q;
    ~TEnd() {
      if (Q.Active()) Q.Close();
      T->setUpdatesEnabled(true);
    }
  } End{FTree, Objects};
  if (!Parts.isEmpty()) {
    // A union takes its column names from its first branch, and only the
    // tables' text names its columns: an empty first branch names them for
    // every folder order and every choice of folders.
    Parts.prepend(QStringLiteral("SELECT 0 id, '' name, '' type, '' extratype, '' status FROM dual WHERE 1 = 0\n"));
    Objects.SetSQLText(KObjectsSQL.arg(Parts.join(QStringLiteral(" UNION ALL "))));
    BindParam(Objects, QStringLiteral("P_SCHEMA"), FSchemaParam);
    BindFilters(Objects);
    OpenAndWait(Objects);
  }
  // Folders appear in the order of these lines, whatever the order of the rows in the union.
  for (const QString& Line : FTreeObjects) {
    for (const TTreeFolder& F : Folders) {
      if (Line != QString::fromLatin1(F.Caption) + QStringLiteral("=True")) continue;
      if (F.Kind >= 0 && F.Kind < 11) {
        AddFolder(F, Objects.Active() ? &Objects : nullptr);
      } else if (F.Kind == 11) {
        try {  // without access to dba_users the folder is left out
          oradb::TOraQuery Users;
          Users.SetSession(FOraSession);
          Users.SetSQLText(KUsersSQL.arg(FFilterObjects[11]));
          BindFilters(Users);
          OpenAndWait(Users);
          AddFolder(F, &Users);
          Users.Close();
        } catch (...) {
        }
      } else if (QString::fromLatin1(F.NodeType) == QStringLiteral("INVALID OBJECT")) {
        oradb::TOraQuery Invalid;
        Invalid.SetSession(FOraSession);
        Invalid.SetSQLText(KInvalidObjectsSQL);
        BindParam(Invalid, QStringLiteral("P_SCHEMA"), FSchemaParam);
        OpenAndWait(Invalid);
        AddFolder(F, &Invalid);
        Invalid.Close();
      } else if (FSchemaParam == FOraSession->Schema()) {
        try {
          oradb::TOraQuery Bin;
          Bin.SetSession(FOraSession);
          Bin.SetSQLText(KRecycleBinSQL);
          OpenAndWait(Bin);
          AddFolder(F, &Bin);
          Bin.Close();
        } catch (...) {
        }
      }
    }
  }
}

// Finds an object by its folder's caption and then by its name, ignoring case: EMP with parent
// Tables is looked up among the children of Tables. A folder has no parent text, so Search equals
// Text and the method returns without selecting anything.
void TObjectTreeFrame::Reselect(const QString& Text, const QString& Parent) {
  const QString Search = Parent.isEmpty() ? Text : Parent;
  TObjectTreeItem* Root = nullptr;
  for (int I = 0; I < FTree->topLevelItemCount() && !Root; ++I)
    if (Item(FTree->topLevelItem(I))->Rec.NodeText.compare(Search, Qt::CaseInsensitive) == 0)
      Root = Item(FTree->topLevelItem(I));
  if (Search == Text || !Root) return;
  FTree->setCurrentItem(Root);
  Root->setExpanded(true);
  for (int I = 0; I < Root->childCount(); ++I)
    if (Item(Root->child(I))->Rec.NodeText.compare(Text, Qt::CaseInsensitive) == 0) {
      FTree->setCurrentItem(Root->child(I));
      Root->child(I)->setExpanded(true);
      break;
    }
}

TObjectTreeItem* TObjectTreeFrame::SelectedItem() const {
  const auto Sel = FTree->selectedItems();
  if (!Sel.isEmpty()) return Item(Sel.first());
  return nullptr;
}

// Level 0 is returned for a folder and also when nothing is selected, so a caller that must tell
// them apart needs another getter, such as the object text.
int TObjectTreeFrame::GetSelectedLevel() const { return SelectedItem() ? SelectedItem()->Rec.Level : 0; }
QString TObjectTreeFrame::GetSelectedObjectText() const {
  return SelectedItem() ? SelectedItem()->Rec.NodeText : QString();
}
QString TObjectTreeFrame::GetSelectedObjectType() const {
  return SelectedItem() ? SelectedItem()->Rec.NodeType : QString();
}
QString TObjectTreeFrame::GetSelectedObjectParentText() const {
  TObjectTreeItem* S = SelectedItem();
  return S && S->parent() ? Item(S->parent())->Rec.NodeText : QString();
}
// The text comes from two levels up, which is the package name for an outline member at level 3.
// For a package part at level 2 it is the folder's caption instead.
QString TObjectTreeFrame::GetSelectedObjectName() const {
  TObjectTreeItem* S = SelectedItem();
  return S && S->parent() && S->parent()->parent() ? Item(S->parent()->parent())->Rec.NodeText : QString();
}
int TObjectTreeFrame::GetSelectedObjectStateIndex() const { return SelectedItem() ? SelectedItem()->Rec.StateIndex : 0; }

// An object gives its own type and name, an outline member those of its package. A folder clears
// both fields, while package parts and parameters leave them as they were; all three return false.
// Otherwise the result tells whether the name differs from the one held before.
bool TObjectTreeFrame::SetObjectTypeAndName() {
  TObjectTreeItem* S = SelectedItem();
  if (!S) return false;
  const QString Previous = FObjectName;
  switch (S->Rec.Level) {
    case 0:
      FObjectType.clear();
      FObjectName.clear();
      return false;
    case 1:
      FObjectType = S->Rec.NodeType;
      FObjectName = S->Rec.NodeText;
      break;
    case 3:
      FObjectType = S->Rec.NodeType;
      FObjectName = GetSelectedObjectName();
      break;
    default:
      return false;
  }
  return FObjectName != Previous;
}

TObjectTreeItem* TObjectTreeFrame::FolderItem(const QString& Caption) const {
  for (int I = 0; I < FTree->topLevelItemCount(); ++I)
    if (Item(FTree->topLevelItem(I))->Rec.NodeText == Caption) return Item(FTree->topLevelItem(I));
  return nullptr;
}

// Reads the part's source from all_source, has ScanPackageSource outline it and adds members at
// level 3 with their parameters at level 4. The type in the query is one of two fixed texts; the
// name and owner are bound.
void TObjectTreeFrame::ExpandPackagePart(TObjectTreeItem* Part) {
  if (!Part || Part->Rec.Level != 2 || !Part->parent()) return;
  const bool Body = Part->Rec.StateIndex == 11;
  oradb::TOraQuery Q;
  Q.SetSession(FOraSession);
  // The body is ordered by line too, so its outline follows the source.
  Q.SetSQLText(QStringLiteral("SELECT text\nFROM all_source\nWHERE name = :p_object_name\nAND type = '%1'\n"
                              "AND owner = :p_owner\nORDER BY line")
                   .arg(Body ? QStringLiteral("PACKAGE BODY") : QStringLiteral("PACKAGE")));
  BindParam(Q, QStringLiteral("P_OBJECT_NAME"), Item(Part->parent())->Rec.NodeText);
  BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
  QString Source;
  OpenAndWait(Q);
  // The rows keep their own line breaks, so they are joined without a separator.
  for (Q.First(); !Q.Eof(); Q.Next()) Source += Q.FieldByName(QStringLiteral("TEXT"))->AsString();
  Q.Close();
  const TPackageOutline Outline = ScanPackageSource(Source, Body);
  // The node comes back without its look applied, so the caller can finish Rec and must then call
  // UpdateLook.
  auto AddNode = [](QTreeWidgetItem* Parent, quint8 Level, const QString& Text, int Image, int State) {
    auto* N = new TObjectTreeItem;
    N->Rec.Level = Level;
    N->Rec.NodeText = Text;
    N->Rec.NodeType = QStringLiteral("PACKAGE");
    N->Rec.ImageIndex = quint8(Image);
    N->Rec.StateIndex = quint8(State);
    Parent->addChild(N);
    return N;
  };
  if (Outline.Wrapped) {
    AddNode(Part, 3, QStringLiteral("Wrapped"), 137, 0)->UpdateLook();
  } else {
    for (const TOutlineMember& M : Outline.Members) {
      // A member inherits state 10 or 11 from its part, so the selected member alone tells whether
      // it lies in the specification or the body.
      TObjectTreeItem* N = AddNode(Part, 3, M.NodeText, M.ImageIndex, Part->Rec.StateIndex);
      N->Rec.SourceType = M.SourceType;
      N->Rec.CaretX = M.CaretX;
      N->Rec.CaretY = M.CaretY;
      N->UpdateLook();
      for (const QString& P : M.Parameters) AddNode(N, 4, P, 245, 0)->UpdateLook();
    }
  }
  // With nothing to outline, the forced indicator is withdrawn and the part no longer looks
  // expandable.
  if (Part->childCount() == 0) Part->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
