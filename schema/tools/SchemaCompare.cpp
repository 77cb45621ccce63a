/*
 * Compares two schemas by running one generated dictionary query against each and showing what is
 * left after equal rows cancel out. The ticked object kinds select branches of a UNION ALL, and
 * each result row carries a type, a name and a result text. FillCompareTree turns the sorted rows
 * into groups with child rows, one tree per schema, and CompareTrees then deletes the rows both
 * trees share. The form drives this: Open fills the two combo boxes, SelectSchema ties a session
 * to one side, and Compare runs once both sides have a choice. The owner is never part of a row,
 * so schemas with different names can still match.
 */
#include "schema/tools/SchemaCompare.h"

#include "common/GeneralLib.h"
#include "common/MessageDialogs.h"
#include "controls/VXImageList.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/SchemaLib.h"
#include "schema/tools/ToolWindowPlace.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

// The list is built on the first call and shared afterwards. Its kind words become parts of bind
// names, so they have to agree with the words SchemaCompareText hands to Images().
const QList<TKindImages>& KindImages() {
  static const QList<TKindImages> Images = {
      {"table", 198, 195},      {"view", 232, 230},     {"function", 94, 92}, {"procedure", 154, 152},
      {"package", 139, 137},    {"trigger", 220, 218},  {"constraint", 36, 34}, {"index", 104, 102},
      {"sequence", 175, 173},   {"synonym", 189, 187},  {"dblink", 122, 120}};
  return Images;
}

// Binds a root and a child image number for each kind in the list, whatever kinds are ticked. The
// kind "table" gives IMG_IDX_TABLE_ROOT and IMG_IDX_TABLE_CHILD; the SQL writes these names in
// lower case, which Oracle treats as the same bind.
void BindKindImages(oradb::TOraQuery& Query) {
  for (const TKindImages& K : KindImages()) {
    BindParam(Query, QStringLiteral("IMG_IDX_%1_ROOT").arg(QString::fromLatin1(K.Kind).toUpper()), K.Root);
    BindParam(Query, QStringLiteral("IMG_IDX_%1_CHILD").arg(QString::fromLatin1(K.Kind).toUpper()), K.Child);
  }
}

namespace {

// Item data on column 0: the level, 0 for a group and 1 for a row, and next to it the image number
// the item's icon was made from.
constexpr int KLevelRole = Qt::UserRole;
constexpr int KImageRole = Qt::UserRole + 1;

// One branch: the result columns in order, then the FROM and WHERE text.
QString Branch(int Id, const QString& Type, const QString& Name, const QString& Sort, const QString& Column,
               const QString& Result, const QString& Images, const QString& From) {
  // The branches are joined by UNION ALL, so each one must yield the same columns in the same
  // order, and the aliases must stay because FillCompareTree looks fields up by them. The
  // arguments go into a single arg() call, so a percent sign inside one of them is not taken for a
  // placeholder.
  return QStringLiteral("SELECT %1 id, %2 object_type, %3 object_name, %4 sort_order, %5 column_name, "
                        "%6 compare_result, %7 FROM %8")
      .arg(QString::number(Id), Type, Name, Sort, Column, Result, Images, From);
}

// One arg() call replaces both places of %1, so "view" yields :img_idx_view_root and
// :img_idx_view_child.
QString Images(const char* Kind) {
  return QStringLiteral(":img_idx_%1_root level0_index, :img_idx_%1_child level1_index").arg(QString::fromLatin1(Kind));
}

QString SourceBranch(int Id, const char* Kind, const char* Type) {
  return Branch(Id, QStringLiteral("INITCAP(type)"), QStringLiteral("name"), QStringLiteral("line"),
                QStringLiteral("''"), QStringLiteral("'Line ' || line || ': ' || TRIM(RPAD(text, 255))"), Images(Kind),
                QStringLiteral("all_source WHERE owner = :p_owner AND type = '%1'").arg(QString::fromLatin1(Type)));
}

// A column as its table holds it: name, type with its length (or precision
// and scale) and NOT NULL, so that a changed type or nullability differs.
QString ColumnDescription() {
  // Yields for example "NAME VARCHAR2(30) NOT NULL", "PRICE NUMBER(10,2)", or "ID NUMBER(10)" when
  // the scale is 0. A CASE without a matching branch gives null, which Oracle concatenates as
  // nothing, so other types show only their name and nullability.
  return QStringLiteral(
      "column_name || ' ' || data_type || "
      "CASE WHEN data_type IN ('VARCHAR2', 'NVARCHAR2', 'CHAR', 'NCHAR', 'RAW') THEN '(' || data_length || ')' "
      "WHEN data_type = 'NUMBER' AND data_precision IS NOT NULL THEN '(' || data_precision || "
      "CASE WHEN data_scale > 0 THEN ',' || data_scale END || ')' END || "
      "CASE WHEN nullable = 'N' THEN ' NOT NULL' END");
}

// The result text is the constant 'Object', so these rows are compared by name alone: a table is
// left over only if the other schema has no table of that name. Changes to its columns come out
// through the column branch.
QString ObjectBranch(int Id, const char* Type, const QString& Name, const char* Kind, const QString& From) {
  return Branch(Id, QStringLiteral("'%1'").arg(QString::fromLatin1(Type)), Name, QStringLiteral("0"), QStringLiteral("''"),
                QStringLiteral("'Object'"), Images(Kind), From);
}

}  // namespace

// The position of a caption is its kind index. It must stay in step with the cases of
// SchemaCompareText and with KindCheckBox, since the form passes the ticks on by position.
QStringList SchemaCompareCaptions() {
  return {QStringLiteral(" Tables"),    QStringLiteral(" Views"),          QStringLiteral(" Functions"),
          QStringLiteral(" Procedures"), QStringLiteral(" Packages"),      QStringLiteral(" Triggers"),
          QStringLiteral(" Constraints"), QStringLiteral(" Indexes"),      QStringLiteral(" Sequences"),
          QStringLiteral(" Synonyms"),   QStringLiteral(" DB Links"),       QStringLiteral(" Table Comments"),
          QStringLiteral(" Column Names"), QStringLiteral(" Column Comments")};
}

// Returns the SELECT for one kind index, or an empty string for an index outside 0 to 13. The
// first argument of a branch is the leading sort key, so it decides where the group stands in the
// tree.
QString SchemaCompareText(int Index) {
  switch (Index) {
    case 0:
      // Names of materialized views are left out here because the view branch lists them.
      return ObjectBranch(1, "Table", QStringLiteral("table_name"), "table",
                          QStringLiteral("all_tables WHERE owner = :p_owner AND table_name NOT IN (SELECT mview_name FROM all_mviews)"));
    case 1:
      // Both halves use the same id and type, so after sorting the plain and the materialized
      // views form a single group.
      return ObjectBranch(2, "View", QStringLiteral("view_name"), "view",
                          QStringLiteral("all_views WHERE owner = :p_owner")) +
             QStringLiteral(" UNION ALL ") +
             ObjectBranch(2, "View", QStringLiteral("mview_name"), "view",
                          QStringLiteral("all_mviews WHERE owner = :p_owner"));
    case 2: return SourceBranch(3, "function", "FUNCTION");
    case 3: return SourceBranch(4, "procedure", "PROCEDURE");
    case 4: return SourceBranch(5, "package", "PACKAGE");
    case 5:
      // Trigger names carry id 6 and trigger source lines id 3, both under the type text
      // "Trigger". When rows with id 4 or 5 sort between them, the tree gets two groups of that
      // title, which is why CompareTrees counts groups of equal title.
      return ObjectBranch(6, "Trigger", QStringLiteral("trigger_name"), "trigger",
                          QStringLiteral("all_triggers WHERE owner = :p_owner")) +
             QStringLiteral(" UNION ALL ") + SourceBranch(3, "trigger", "TRIGGER");
    case 6:
      return ObjectBranch(7, "Constraint", QStringLiteral("constraint_name"), "constraint",
                          QStringLiteral("all_constraints WHERE owner = :p_owner"));
    case 7:
      return ObjectBranch(8, "Index", QStringLiteral("index_name"), "index",
                          QStringLiteral("all_indexes WHERE owner = :p_owner"));
    case 8:
      return ObjectBranch(9, "Sequence", QStringLiteral("sequence_name"), "sequence",
                          QStringLiteral("all_sequences WHERE sequence_owner = :p_owner"));
    case 9:
      return ObjectBranch(10, "Synonym", QStringLiteral("synonym_name"), "synonym",
                          QStringLiteral("all_synonyms WHERE table_owner = :p_owner"));
    case 10:
      return ObjectBranch(11, "DB Link", QStringLiteral("db_link"), "dblink",
                          QStringLiteral("all_db_links WHERE username = :p_owner"));
    case 11:
      return Branch(12, QStringLiteral("'Table comment'"), QStringLiteral("table_name"), QStringLiteral("0"),
                    QStringLiteral("table_name"), QStringLiteral("comments"),
                    QStringLiteral("23 level0_index, 23 level1_index"),
                    QStringLiteral("all_tab_comments WHERE owner = :p_owner AND comments IS NOT NULL"));
    case 12:
      // The table name is the row's name and the column with its type is the result, so a column
      // whose type differs stays behind in both trees, once with each description.
      return Branch(13, QStringLiteral("'Column name'"), QStringLiteral("table_name"), QStringLiteral("0"),
                    QStringLiteral("column_name"), ColumnDescription(),
                    QStringLiteral("22 level0_index, 22 level1_index"), QStringLiteral("all_tab_columns WHERE owner = :p_owner"));
    case 13:
      return Branch(14, QStringLiteral("'Column comment'"), QStringLiteral("table_name"), QStringLiteral("0"),
                    QStringLiteral("column_name"), QStringLiteral("comments"),
                    QStringLiteral("23 level0_index, 23 level1_index"),
                    QStringLiteral("all_col_comments WHERE owner = :p_owner AND comments IS NOT NULL"));
    default: return QString();
  }
}

// Entries past the fourteenth are ignored and a shorter list is accepted. With nothing ticked the
// result is empty, which Compare takes as nothing to do.
QString SchemaCompareSQL(const QList<bool>& Ticked) {
  QStringList Parts;
  for (int I = 0; I < Ticked.size() && I < 14; ++I)
    if (Ticked[I]) Parts << SchemaCompareText(I);
  if (Parts.isEmpty()) return QString();
  // The sort goes by position: id, type, name, then line. FillCompareTree depends on it, since it
  // opens a new group whenever the type changes from one row to the next.
  return Parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
}

// Replaces the tree's content with the rows of an open query. Group titles are the bare type text
// here; CompareTrees needs them that way for pairing and adds the counts later.
void FillCompareTree(QTreeWidget* Tree, oradb::TOraQuery& Query) {
  Tree->clear();
  QTreeWidgetItem* Group = nullptr;
  QString Type;
  oradb::TOraField* TypeField = Query.FieldByName(QStringLiteral("OBJECT_TYPE"));
  oradb::TOraField* NameField = Query.FieldByName(QStringLiteral("OBJECT_NAME"));
  oradb::TOraField* ResultField = Query.FieldByName(QStringLiteral("COMPARE_RESULT"));
  oradb::TOraField* Level0 = Query.FieldByName(QStringLiteral("LEVEL0_INDEX"));
  oradb::TOraField* Level1 = Query.FieldByName(QStringLiteral("LEVEL1_INDEX"));
  for (Query.First(); !Query.Eof(); Query.Next()) {
    // Only neighbouring rows are compared, so a type that returns after another one starts a
    // second group with the same title.
    if (!Group || TypeField->AsString() != Type) {
      Type = TypeField->AsString();
      Group = new QTreeWidgetItem(Tree, {Type});
      Group->setData(0, KLevelRole, 0);
      Group->setData(0, KImageRole, int(Level0->AsInteger()));
      Group->setIcon(0, ImageListIcon(int(Level0->AsInteger())));
    }
    auto* Row = new QTreeWidgetItem(Group, {NameField->AsString(), ResultField->AsString()});
    Row->setData(0, KLevelRole, 1);
    Row->setData(0, KImageRole, int(Level1->AsInteger()));
    Row->setIcon(0, ImageListIcon(int(Level1->AsInteger())));
  }
}

// Works in place and leaves only the differences in both trees. It also rewrites the group titles,
// so both trees must be filled again before another run. A group without a partner keeps all its
// rows.
void CompareTrees(QTreeWidget* Tree1, QTreeWidget* Tree2, const std::function<void(int)>& Step) {
  // The k-th group of a type in tree 1 pairs with the k-th group of that type in tree 2.
  QHash<QString, QList<QTreeWidgetItem*>> Groups2;
  for (int I = 0; I < Tree2->topLevelItemCount(); ++I) Groups2[Tree2->topLevelItem(I)->text(0)] << Tree2->topLevelItem(I);
  QHash<QString, int> Seen;
  int Position = 0;
  for (int I = 0; I < Tree1->topLevelItemCount(); ++I) {
    QTreeWidgetItem* G1 = Tree1->topLevelItem(I);
    // Taken before any row is deleted, so the progress counts the rows the group started with.
    const int Rows = G1->childCount();
    // The post-increment yields 0 for the first group of this title, 1 for the second, and so on.
    const int K = Seen[G1->text(0)]++;
    const QList<QTreeWidgetItem*>& Candidates = Groups2[G1->text(0)];
    if (K < Candidates.size()) {
      QTreeWidgetItem* G2 = Candidates[K];
      // The rows of the partner by text and result, in order; equal rows cancel one for one.
      QHash<QPair<QString, QString>, QList<QTreeWidgetItem*>> Index;
      for (int C = 0; C < G2->childCount(); ++C)
        Index[{G2->child(C)->text(0), G2->child(C)->text(1)}] << G2->child(C);
      QList<QTreeWidgetItem*> Delete1;
      for (int C = 0; C < G1->childCount(); ++C) {
        QTreeWidgetItem* Row = G1->child(C);
        auto It = Index.find({Row->text(0), Row->text(1)});
        // The list is empty once its equal rows are used up. With three equal rows on the left and
        // two on the right, the third one on the left finds nothing and stays as a difference.
        if (It == Index.end() || It->isEmpty()) continue;
        // Deleting an item also takes it out of its parent, so the partner row leaves tree 2 at
        // once. The loop counts over G1 and is not disturbed by that.
        delete It->takeFirst();
        // Rows of G1 are only collected here, because deleting one now would shift the following
        // children and the loop would skip a row.
        Delete1 << Row;
      }
      qDeleteAll(Delete1);
    }
    // The extra one stands for the group line itself. Groups of 3 and 5 rows report 4 and then 10.
    Position += Rows + 1;
    if (Step) Step(Position);
  }
  for (QTreeWidget* T : {Tree1, Tree2})
    for (int I = T->topLevelItemCount() - 1; I >= 0; --I) {
      // The loop runs from the end so that deleting a group does not move those still to be
      // visited. Groups left empty disappear; the others get their remaining count, as in "Table
      // [3]".
      QTreeWidgetItem* G = T->topLevelItem(I);
      if (G->childCount() == 0) delete G;
      else G->setText(0, QStringLiteral("%1 [%2]").arg(G->text(0)).arg(G->childCount()));
    }
}

// ---------------------------------------------------------------- the form

namespace {
// The one open form. The pointer falls back to null when the form is destroyed, so the next
// request builds a new one.
QPointer<TSchemaCompareForm> GSchemaCompareForm;

// Column 0 holds the type or object name and column 1 the result text; CompareTrees matches rows
// on exactly these two.
QTreeWidget* MakeTree(QWidget* Parent, const char* Name) {
  auto* T = new QTreeWidget(Parent);
  T->setObjectName(QString::fromLatin1(Name));
  T->setColumnCount(2);
  T->setHeaderLabels({QStringLiteral("Object"), QStringLiteral("Difference")});
  T->setIndentation(16);
  T->setSelectionBehavior(QAbstractItemView::SelectRows);
  T->setTextElideMode(Qt::ElideRight);
  T->header()->setStretchLastSection(true);
  return T;
}
}  // namespace

TSchemaCompareForm::TSchemaCompareForm(QWidget* Parent) : QMainWindow(Parent, Qt::Window) {
  setObjectName(QStringLiteral("SchemaCompareForm"));
  // Closing destroys the form, so its choices and results do not outlive the window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Compare Schemas"));
  auto* Central = new QWidget(this);
  auto* Main = new QVBoxLayout(Central);
  auto* Schemas = new QGroupBox(QStringLiteral(" Schemas "), Central);
  auto* SchemasRow = new QHBoxLayout(Schemas);
  for (int Side = 0; Side < 2; ++Side) {
    SchemaComboBox[Side] = new QComboBox(Schemas);
    SchemaComboBox[Side]->setObjectName(QStringLiteral("Schema%1ComboBox").arg(Side + 1));
    SchemaComboBox[Side]->setEditable(false);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
    // Open and SelectSchema do not trigger another comparison. Errors are caught here because an
    // exception must not escape into the Qt event loop.
    connect(SchemaComboBox[Side], &QComboBox::activated, this, [this, Side](int Index) {
      try {
        SelectSchema(Side, Index);
      } catch (const std::exception& E) {
        ShowErrorMessage(QString::fromUtf8(E.what()));
      }
    });
    // Each combo takes half the group (the layout shares the width as the window is sized).
    SchemaComboBox[Side]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SchemaComboBox[Side]->setMinimumContentsLength(12);
    SchemasRow->addWidget(SchemaComboBox[Side], 1);
    if (Side == 0) SchemasRow->addWidget(new QLabel(QStringLiteral("vs"), Schemas));
  }
  Main->addWidget(Schemas);
  auto* Kinds = new QGroupBox(QStringLiteral(" Compared Objects "), Central);
  auto* KindsGrid = new QGridLayout(Kinds);
  const QStringList Captions = SchemaCompareCaptions();
  for (int I = 0; I < 14; ++I) {
    KindCheckBox[I] = new QCheckBox(Captions[I], Kinds);
    KindCheckBox[I]->setChecked(true);
    // Two rows of seven: index 9 lands in row 1, column 2.
    KindsGrid->addWidget(KindCheckBox[I], I / 7, I % 7);
  }
  Main->addWidget(Kinds);
  PageControl = new QTabWidget(Central);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  for (int Side = 0; Side < 2; ++Side) {
    Tree[Side] = MakeTree(PageControl, Side == 0 ? "VirtualDrawTree1" : "VirtualDrawTree2");
    // The tabs are added in side order, so a side number is also the tab index that SelectSchema
    // uses.
    PageControl->addTab(Tree[Side], QStringLiteral("<select schema>"));
  }
  Main->addWidget(PageControl, 1);
  setCentralWidget(Central);
  ProgressBar = new QProgressBar(statusBar());
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->hide();
  statusBar()->addWidget(ProgressBar, 1);
  RestoreToolWindowPlace(this, QStringLiteral("SchemaCompare"));
}

TSchemaCompareForm::~TSchemaCompareForm() {
  if (GSchemaCompareForm == this) GSchemaCompareForm = nullptr;
}

// Items are added to both combo boxes in the order of FSessions, so a combo index is also a
// session index.
void TSchemaCompareForm::Open(const QList<oradb::TOraSession*>& Sessions) {
  FSessions.clear();
  for (int Side = 0; Side < 2; ++Side) SchemaComboBox[Side]->clear();
  for (oradb::TOraSession* S : Sessions) {
    FSessions << S;
    for (int Side = 0; Side < 2; ++Side)
      SchemaComboBox[Side]->addItem(QStringLiteral("%1@%2").arg(S->Username(), S->Server()));
  }
  // A combo box selects its first item by itself when it is filled. Going back to -1 leaves the
  // text empty, which SelectSchema reads as no choice made yet.
  for (int Side = 0; Side < 2; ++Side) SchemaComboBox[Side]->setCurrentIndex(-1);
  show();
  raise();
}

// Ties a session to one side and starts the comparison if the other side already has one. An index
// out of range or a null session is ignored.
void TSchemaCompareForm::SelectSchema(int Side, int Index) {
  if (Index < 0 || Index >= FSessions.size() || !FSessions[Index]) return;
  SchemaComboBox[Side]->setCurrentIndex(Index);
  PageControl->setTabText(Side, SchemaComboBox[Side]->currentText());
  if (!FQuery[Side]) FQuery[Side] = std::make_unique<oradb::TOraQuery>();
  // The query may still be open on the session chosen before, so it is closed before it moves to
  // another one.
  FQuery[Side]->Close();
  FQuery[Side]->SetSession(FSessions[Index]);
  FUserName[Side] = FSessions[Index]->Username();
  // Lets the new tab title be painted before the queries keep the thread busy.
  QApplication::processEvents();
  if (!SchemaComboBox[1 - Side]->currentText().isEmpty()) Compare();
}

// Runs the same text on both sides, where only the session and P_OWNER differ, then fills and
// reduces the trees. Database errors pass through to the caller.
void TSchemaCompareForm::Compare() {
  QList<bool> Ticked;
  for (QCheckBox* B : KindCheckBox) Ticked << B->isChecked();
  const QString SQL = SchemaCompareSQL(Ticked);
  if (SQL.isEmpty() || !FQuery[0] || !FQuery[1]) return;
  // Its destructor undoes the display changes when Compare is left, also by an exception from
  // CompareTrees. It is created only after the cursor is set, so each restoreOverrideCursor has
  // its matching set call.
  struct TRestore {
    TSchemaCompareForm* F;
    ~TRestore() {
      for (QTreeWidget* T : F->Tree) T->setUpdatesEnabled(true);
      F->ProgressBar->hide();
      F->statusBar()->showMessage(QStringLiteral("Done"));
      QApplication::restoreOverrideCursor();
    }
  };
  for (int Side = 0; Side < 2; ++Side) {
    oradb::TOraQuery& Q = *FQuery[Side];
    oradb::TOraSession* S = Q.Session();
    if (S && !S->Connected()) {
      const bool Prompt = S->LoginPrompt();
      // The prompt setting is changed only for this one Connect. Both the failing and the
      // successful path put the session's own value back.
      S->SetLoginPrompt(false);
      try {
        S->Connect();
      } catch (...) {
        S->SetLoginPrompt(Prompt);
        throw;
      }
      S->SetLoginPrompt(Prompt);
    }
    Q.Close();
    Q.UnPrepare();
    Q.FetchAll = true;
    Q.SetSQLText(SQL);
    BindKindImages(Q);
    BindParam(Q, QStringLiteral("P_OWNER"), FUserName[Side]);
    Q.Prepare();
    OpenAndWait(Q);
    Q.FetchAllRows();
    // CompareTrees reports positions in tree 1, so the first side's row count sets the scale. At
    // least 1 is used because a range of 0 to 0 turns the bar into a busy indicator.
    if (Side == 0) ProgressBar->setMaximum(std::max(1, Q.RecordCount()));
    FillCompareTree(Tree[Side], Q);
  }
  for (QTreeWidget* T : Tree) T->setUpdatesEnabled(false);
  ProgressBar->setValue(0);
  ProgressBar->show();
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TRestore Restore{this};
  // Positions include the group lines and can pass the row count, so they are capped: 8 rows in
  // two groups end at position 10 and show as 8.
  CompareTrees(Tree[0], Tree[1], [this](int Position) { ProgressBar->setValue(std::min(Position, ProgressBar->maximum())); });
}

void TSchemaCompareForm::closeEvent(QCloseEvent* Event) {
  try {
    // A failure to store the window place is swallowed so that it cannot keep the window from
    // closing. The key is the one the constructor restores from.
    WriteToolWindowPlace(this, QStringLiteral("SchemaCompare"));
  } catch (const std::exception&) {
  }
  for (auto& Q : FQuery)
    if (Q) Q->Close();
  QMainWindow::closeEvent(Event);
}

// Creates the form on first use and again after it was closed. The caller still has to call Open,
// which fills the combo boxes and shows the window.
TSchemaCompareForm* SchemaCompareForm() {
  if (!GSchemaCompareForm) GSchemaCompareForm = new TSchemaCompareForm(MainWindowForDialogs());
  return GSchemaCompareForm;
}
