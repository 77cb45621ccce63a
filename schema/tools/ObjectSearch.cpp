/*
 * Searches the Oracle dictionary views for a text and shows the hits as a tree.
 * SearchActionExecute() runs two statements: ObjectSearchSQL() finds the objects, and
 * ObjectSearchColumnsSQL() finds matching columns and comments. The first gives the groups and
 * object nodes; rows of the second are attached to an object by its "owner.name" and become child
 * nodes only when Expand() is called. TSearchHitDelegate marks the hit in each node, using the
 * form's FSearchText. Open() has to supply the session before a search can run.
 */
#include "schema/tools/ObjectSearch.h"

#include "common/GeneralLib.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/SchemaLib.h"
#include "schema/tools/SchemaCompare.h"
#include "grid/OutputFrame.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QTreeWidget>

namespace {

// Depth of a node: 0 for a type group, 1 for an object, 2 for a column, 3 for a comment. The
// delegate reads it from the cell it paints, so it has to be set for each tree column; a cell
// without it reads as 0 and is drawn plain.
constexpr int KLevelRole = Qt::UserRole;
constexpr int KResultRole = Qt::UserRole + 1;
// Holds the column and comment rows of an object until Expand() turns them into nodes.
constexpr int KColumnRowsRole = Qt::UserRole + 2;

// Builds the condition for one column. The search text is a bind variable, so quotes in it cannot
// break the statement. The '%' characters are safe from arg(), which replaces only a percent sign
// followed by a digit. Without case sensitivity "text" becomes UPPER(text) LIKE '%' ||
// UPPER(:searchstring) || '%'.
QString Test(const QString& Column, bool CaseSensitive) {
  return CaseSensitive ? QStringLiteral("%1 LIKE '%' || :searchstring || '%'").arg(Column)
                       : QStringLiteral("UPPER(%1) LIKE '%' || UPPER(:searchstring) || '%'").arg(Column);
}

// Two bind variables per kind, returned as columns so that each row brings the icon numbers for
// its group and for itself. For "view" they are :img_idx_view_root and :img_idx_view_child. arg()
// replaces both occurrences of %1.
QString Images(const char* Kind) {
  return QStringLiteral(":img_idx_%1_root level0_index, :img_idx_%1_child level1_index").arg(QString::fromLatin1(Kind));
}

// Gives each branch the same five columns in the same order, which UNION requires. From may carry
// a WHERE clause as well. The arg() call with several strings replaces them in one pass, so
// percent signs inside the inserted parts are not expanded again.
QString Select(const QString& Type, const QString& Name, const QString& Result, const char* Kind, const QString& From) {
  return QStringLiteral("SELECT %1 object_type, %2 object_name, %3 search_result, %4 FROM %5")
      .arg(Type, Name, Result, Images(Kind), From);
}

// Oracle lists the container table of a materialized view in all_tables under the same name. This
// keeps it out of the tables, as the view branches already report it.
const QString KNotMView = QStringLiteral("t.table_name NOT IN (SELECT mview_name FROM all_mviews)");

}  // namespace

// Branches of one object type stand next to each other, because SearchActionExecute() opens a new
// group whenever the type differs from the previous row.
QString ObjectSearchSQL(bool CS) {
  const QString ObjectName = QStringLiteral("'Object name'");
  // RPAD cuts a longer source line at 255 characters and fills up a shorter one; TRIM then removes
  // the filling and the indentation.
  const QString Line = QStringLiteral("'Line ' || line || ': ' || TRIM(RPAD(text, 255))");
  const QString Joined = QStringLiteral("c.owner || '.' || c.table_name");
  // Searches the source lines of one program type. INITCAP turns 'TRIGGER' into 'Trigger', the
  // very text used for hits on trigger names, so both land in one group.
  auto Source = [&](const char* Kind, const char* Type) {
    return Select(QStringLiteral("INITCAP(type)"), QStringLiteral("owner || '.' || name"), Line, Kind,
                  QStringLiteral("all_source WHERE %1 AND type = '%2'").arg(Test(QStringLiteral("text"), CS), QString::fromLatin1(Type)));
  };
  // Finds an object through its columns or comments. c is the dictionary view holding the searched
  // column, t the one that decides the object type, joined on owner and name. The result is the
  // constant 'Object name' rather than the column, which makes repeated hits of one object
  // identical rows.
  auto Detail = [&](const char* Type, const char* Kind, const char* From, const char* Joined2, const char* Column,
                    const QString& Extra) {
    return Select(QStringLiteral("'%1'").arg(QString::fromLatin1(Type)), Joined, ObjectName, Kind,
                  QStringLiteral("%1 WHERE %2 AND c.table_name = t.%3 AND c.owner = t.owner%4")
                      .arg(QString::fromLatin1(From), Test(QString::fromLatin1(Column), CS), QString::fromLatin1(Joined2), Extra));
  };
  const QString NotMView = QStringLiteral(" AND ") + KNotMView;
  // UNION removes identical rows: a table EMP found by its name and by two of its columns yields
  // three equal rows and appears once. KNotMView uses the alias t, so it fits the Detail()
  // branches, while the first branch spells the condition out without it.
  const QString Tables =
      Select(QStringLiteral("'Table'"), QStringLiteral("owner || '.' || table_name"), ObjectName, "table",
             QStringLiteral("all_tables WHERE %1 AND table_name NOT IN (SELECT mview_name FROM all_mviews)")
                 .arg(Test(QStringLiteral("table_name"), CS))) +
      QStringLiteral(" UNION ") + Detail("Table", "table", "all_tab_columns c, all_tables t", "table_name", "c.column_name", NotMView) +
      QStringLiteral(" UNION ") + Detail("Table", "table", "all_col_comments c, all_tables t", "table_name", "c.comments", NotMView) +
      QStringLiteral(" UNION ") + Detail("Table", "table", "all_tab_comments c, all_tables t", "table_name", "c.comments", NotMView);
  const QString Views =
      Select(QStringLiteral("'View'"), QStringLiteral("owner || '.' || view_name"), ObjectName, "view",
             QStringLiteral("all_views WHERE %1").arg(Test(QStringLiteral("view_name"), CS))) +
      QStringLiteral(" UNION ") +
      Select(QStringLiteral("'View'"), QStringLiteral("owner || '.' || mview_name"), ObjectName, "view",
             QStringLiteral("all_mviews WHERE %1").arg(Test(QStringLiteral("mview_name"), CS))) +
      QStringLiteral(" UNION ") + Detail("View", "view", "all_tab_columns c, all_views t", "view_name", "c.column_name", {}) +
      QStringLiteral(" UNION ") + Detail("View", "view", "all_tab_columns c, all_mviews t", "mview_name", "c.column_name", {}) +
      QStringLiteral(" UNION ") + Detail("View", "view", "all_col_comments c, all_views t", "view_name", "c.comments", {}) +
      QStringLiteral(" UNION ") + Detail("View", "view", "all_col_comments c, all_mviews t", "mview_name", "c.comments", {}) +
      QStringLiteral(" UNION ") + Detail("View", "view", "all_tab_comments c, all_views t", "view_name", "c.comments", {});
  // These branches are joined with UNION ALL, so several hits in one program unit stay separate
  // rows, each with its line number.
  QStringList Rest = {
      Detail("View", "view", "all_tab_comments c, all_mviews t", "mview_name", "c.comments", {}),
      Source("function", "FUNCTION"),
      Source("procedure", "PROCEDURE"),
      Source("package", "PACKAGE"),
      Select(QStringLiteral("'Trigger'"), QStringLiteral("owner || '.' || trigger_name"), ObjectName, "trigger",
             QStringLiteral("all_triggers WHERE %1").arg(Test(QStringLiteral("trigger_name"), CS))),
      Source("trigger", "TRIGGER"),
      Select(QStringLiteral("'Constraint'"), QStringLiteral("owner || '.' || constraint_name"), ObjectName, "constraint",
             QStringLiteral("all_constraints WHERE %1").arg(Test(QStringLiteral("constraint_name"), CS))),
      Select(QStringLiteral("'Index'"), QStringLiteral("owner || '.' || index_name"), ObjectName, "index",
             QStringLiteral("all_indexes WHERE %1").arg(Test(QStringLiteral("index_name"), CS))),
      Select(QStringLiteral("'Sequence'"), QStringLiteral("sequence_owner || '.' || sequence_name"), ObjectName, "sequence",
             QStringLiteral("all_sequences WHERE %1").arg(Test(QStringLiteral("sequence_name"), CS))),
      Select(QStringLiteral("'Synonym'"), QStringLiteral("owner || '.' || synonym_name"), ObjectName, "synonym",
             QStringLiteral("all_synonyms WHERE %1").arg(Test(QStringLiteral("synonym_name"), CS))),
      Select(QStringLiteral("'DB Link'"), QStringLiteral("owner || '.' || db_link"), ObjectName, "dblink",
             QStringLiteral("all_db_links WHERE %1").arg(Test(QStringLiteral("db_link"), CS))),
  };
  return Tables + QStringLiteral(" UNION ALL ") + Views + QStringLiteral(" UNION ALL ") + Rest.join(QStringLiteral(" UNION ALL "));
}

// The id tells the kind of hit: 1 table comment, 2 column name, 3 column comment. The sort by
// object, column and id puts a column's name hit directly before its comment hit, and Expand()
// relies on that order. For id 1 the table name stands in as column name.
QString ObjectSearchColumnsSQL(bool CS) {
  return QStringLiteral("SELECT 1 id, owner || '.' || table_name object_name, table_name column_name, comments search_result "
                        "FROM all_tab_comments WHERE %1 UNION ALL "
                        "SELECT 2, owner || '.' || table_name, column_name, 'Column name' FROM all_tab_columns WHERE %2 UNION ALL "
                        "SELECT 3, owner || '.' || table_name, column_name, comments FROM all_col_comments WHERE %1 "
                        "ORDER BY 2, 3, 1")
      .arg(Test(QStringLiteral("comments"), CS), Test(QStringLiteral("column_name"), CS));
}

namespace {

// The one open search form, or null.
QPointer<TObjectSearhForm> GObjectSearhForm;

// Draws a node's text with the first occurrence of the search text red and bold.
class TSearchHitDelegate : public QStyledItemDelegate {
 public:
  // Keeps a pointer to the form's string, not a copy, so a new search text takes effect at the
  // next painting.
  TSearchHitDelegate(QObject* Parent, const QString* Search) : QStyledItemDelegate(Parent), FSearch(Search) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const QString Text = Index.data(Qt::DisplayRole).toString();
    // Compares in upper case whatever the "Case sensitive" box says. For "emp" in "SCOTT.EMP" the
    // position is 6.
    const qsizetype At = FSearch->isEmpty() ? -1 : UpperCaseASCII(Text).indexOf(UpperCaseASCII(*FSearch));
    // Groups and cells without the text, such as an object found through a column, get the
    // standard painting.
    if (Index.data(KLevelRole).toInt() == 0 || At < 0) return QStyledItemDelegate::paint(P, Option, Index);
    QStyleOptionViewItem O = Option;
    initStyleOption(&O, Index);
    // With the text removed, the style draws just background, selection and icon; the text follows
    // in pieces below.
    O.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &O, P, O.widget);
    const QRect TextRect = QApplication::style()->subElementRect(QStyle::SE_ItemViewItemText, &O, O.widget);
    const bool Selected = Option.state & QStyle::State_Selected;
    const QColor Normal = Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text);
    // The painter is shared with other cells, so clipping and colours are restored afterwards. The
    // clip keeps long text from running into the neighbouring cell.
    P->save();
    P->setClipRect(TextRect);
    // Three pieces: before the hit, the hit, after it. "SCOTT.EMP" with "emp" splits into
    // "SCOTT.", "EMP" and an empty rest, so the original letters are shown.
    DrawHitText(P, TextRect.adjusted(2, 0, 0, 0), Option.font, Normal, Text.left(At), Text.mid(At, FSearch->size()),
                Text.mid(At + FSearch->size()));
    P->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize S = QStyledItemDelegate::sizeHint(Option, Index);
    const QString Text = Index.data(Qt::DisplayRole).toString().trimmed();
    if (!FSearch->isEmpty() && UpperCaseASCII(Text).contains(UpperCaseASCII(*FSearch))) {
      QFont Bold = Option.font;
      Bold.setBold(true);
      // Bold letters are usually wider. If the search text takes 40 pixels in the normal font and
      // 46 in bold, the cell asks for 6 more.
      S.rwidth() += QFontMetrics(Bold).horizontalAdvance(*FSearch) - Option.fontMetrics.horizontalAdvance(*FSearch);
    }
    return S;
  }

 private:
  const QString* FSearch;
};

}  // namespace

TObjectSearhForm::TObjectSearhForm(QWidget* Parent)
    : QMainWindow(Parent, Qt::Window),
      ObjectSearchQuery(std::make_unique<oradb::TOraQuery>()),
      ColumnsQuery(std::make_unique<oradb::TOraQuery>()) {
  setObjectName(QStringLiteral("ObjectSearhForm"));
  // Closing destroys the form, so ObjectSearhForm() creates a fresh, empty one next time.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Object Search"));
  ObjectSearchQuery->FetchAll = true;
  ColumnsQuery->FetchRows = 500;
  auto* Central = new QWidget(this);
  auto* Main = new QVBoxLayout(Central);
  auto* Row = new QHBoxLayout;
  Row->addWidget(new QLabel(QStringLiteral("Search for"), Central));
  SearchEdit = new QLineEdit(Central);
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  SearchEdit->installEventFilter(this);
  Row->addWidget(SearchEdit, 1);
  CaseSensitiveCheckBox = new QCheckBox(QStringLiteral(" Case sensitive"), Central);
  Row->addWidget(CaseSensitiveCheckBox);
  auto* SearchAction = new QAction(QStringLiteral("&Search"), this);
  SearchAction->setObjectName(QStringLiteral("SearchAction"));
  SearchAction->setToolTip(QStringLiteral("Execute Search"));
  // Button, action and Enter key all arrive here, so a database error from the search is reported
  // in one place.
  connect(SearchAction, &QAction::triggered, this, Guarded([this] {
    try {
      SearchActionExecute();
    } catch (const std::exception& E) {
      ShowErrorMessage(QString::fromUtf8(E.what()));
    }
  }));
  auto* SearchButton = new QPushButton(QStringLiteral("&Search"), Central);
  SearchButton->setToolTip(SearchAction->toolTip());
  connect(SearchButton, &QPushButton::clicked, SearchAction, &QAction::trigger);
  addAction(SearchAction);
  Row->addWidget(SearchButton);
  Main->addLayout(Row);
  VirtualDrawTree = new QTreeWidget(Central);
  VirtualDrawTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  VirtualDrawTree->setColumnCount(2);
  VirtualDrawTree->setHeaderLabels({QStringLiteral("Object"), QStringLiteral("Search Result")});
  VirtualDrawTree->setIndentation(16);
  VirtualDrawTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  VirtualDrawTree->setTextElideMode(Qt::ElideRight);
  VirtualDrawTree->setItemDelegate(new TSearchHitDelegate(VirtualDrawTree, &FSearchText));
  VirtualDrawTree->header()->resizeSection(0, 300);
  // Child nodes are created on first expansion, which spares building them for objects nobody
  // opens.
  connect(VirtualDrawTree, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* Item) { Expand(Item); }));
  Main->addWidget(VirtualDrawTree, 1);
  setCentralWidget(Central);
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  resize(700, 480);
}

TObjectSearhForm::~TObjectSearhForm() {
  // The QPointer would clear itself only in the base class destructor. Clearing it here keeps
  // ObjectSearhForm() from returning a form that is already being destroyed. A newer form is left
  // alone.
  if (GObjectSearhForm == this) GObjectSearhForm = nullptr;
}

// Passes the session to both queries and shows the form without starting a search.
void TObjectSearhForm::Open(oradb::TOraSession* Session) {
  ObjectSearchQuery->SetSession(Session);
  ColumnsQuery->SetSession(Session);
  // A form that is already visible stays where the user put it.
  if (!isVisible()) {
    // Centred on the main window (or the screen), as the program's other windows open.
    const QWidget* Owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect Area = Owner && Owner->isVisible() ? Owner->frameGeometry()
                       : screen()                   ? screen()->availableGeometry()
                                                    : QRect();
    if (Area.isValid()) move(Area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

QString TObjectSearhForm::StatusText() const { return statusBar()->currentMessage(); }

bool TObjectSearhForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == SearchEdit && Event->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      // Looks the action up by its object name, so that name must not change. Returning true
      // consumes the key.
      if (QAction* A = findChild<QAction*>(QStringLiteral("SearchAction"))) A->trigger();
      return true;
    }
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TObjectSearhForm::SearchActionExecute() {
  QElapsedTimer Clock;
  Clock.start();
  const bool CS = CaseSensitiveCheckBox->isChecked();
  const QString Text = SearchEdit->text();
  TWaitCursor Wait;
  // The case option changes the SQL text, so the old statement is closed and unprepared first.
  // Variables are bound after the new text is set, and by name: one binding serves each place
  // where :searchstring occurs.
  ObjectSearchQuery->Close();
  ObjectSearchQuery->UnPrepare();
  ObjectSearchQuery->SetSQLText(ObjectSearchSQL(CS));
  BindKindImages(*ObjectSearchQuery);
  BindParam(*ObjectSearchQuery, QStringLiteral("SEARCHSTRING"), Text);
  ObjectSearchQuery->Prepare();
  OpenAndWait(*ObjectSearchQuery);
  ColumnsQuery->Close();
  ColumnsQuery->UnPrepare();
  ColumnsQuery->SetSQLText(ObjectSearchColumnsSQL(CS));
  BindParam(*ColumnsQuery, QStringLiteral("SEARCHSTRING"), Text);
  ColumnsQuery->Prepare();
  OpenAndWait(*ColumnsQuery);
  ObjectSearchQuery->FetchAllRows();
  if (ObjectSearchQuery->IsEmpty()) {
    // Leaves before the tree is cleared, so the previous result and its highlighting remain next
    // to this message.
    statusBar()->showMessage(Format(QStringLiteral("Cannot find the string '%s'"), {Text}));
    return;
  }
  // The column and comment rows of each object, for its children.
  ColumnsQuery->FetchAllRows();
  // The key is the "owner.name" text, which both statements build in the same way.
  QHash<QString, QVariantList> ColumnRows;
  for (ColumnsQuery->First(); !ColumnsQuery->Eof(); ColumnsQuery->Next())
    ColumnRows[ColumnsQuery->FieldByName(QStringLiteral("OBJECT_NAME"))->AsString()]
        << QVariant(QStringList{ColumnsQuery->FieldByName(QStringLiteral("ID"))->AsString(),
                                ColumnsQuery->FieldByName(QStringLiteral("COLUMN_NAME"))->AsString(),
                                ColumnsQuery->FieldByName(QStringLiteral("SEARCH_RESULT"))->AsString()});
  // Changed together with the tree, not while typing, so the highlighting fits the nodes shown.
  FSearchText = Text;
  VirtualDrawTree->clear();
  QTreeWidgetItem* Group = nullptr;
  QString Type;
  // The number of objects is known only when a group is complete, so the title, for example "Table
  // [12]", is written at the next type change and once more after the loop. On the first row there
  // is no group yet and nothing happens.
  auto CloseGroup = [&Group, &Type] {
    if (Group) Group->setText(0, QStringLiteral("%1 [%2]").arg(Type).arg(Group->childCount()));
  };
  oradb::TOraDataSet& Q = *ObjectSearchQuery;
  for (Q.First(); !Q.Eof(); Q.Next()) {
    const QString RowType = Q.FieldByName(QStringLiteral("OBJECT_TYPE"))->AsString();
    if (!Group || RowType != Type) {
      CloseGroup();
      Type = RowType;
      Group = new QTreeWidgetItem(VirtualDrawTree, {Type});
      Group->setData(0, KLevelRole, 0);
      Group->setIcon(0, ImageListIcon(int(Q.FieldByName(QStringLiteral("LEVEL0_INDEX"))->AsInteger())));
    }
    const QString Name = Q.FieldByName(QStringLiteral("OBJECT_NAME"))->AsString();
    const QString Result = Q.FieldByName(QStringLiteral("SEARCH_RESULT"))->AsString();
    auto* Item = new QTreeWidgetItem(Group);
    Item->setText(0, Name);
    // "Object name" shows only when the name itself holds the text; else the hit is in a column or comment.
    const bool NameHit = UpperCaseASCII(Name).contains(UpperCaseASCII(Text));
    Item->setText(1, Result == QStringLiteral("Object name") && !NameHit ? QString() : Result);
    Item->setData(0, KLevelRole, 1);
    // Keeps the result as the query returned it, even where the visible cell was left blank.
    Item->setData(0, KResultRole, Result);
    Item->setData(1, KLevelRole, 1);
    Item->setIcon(0, ImageListIcon(int(Q.FieldByName(QStringLiteral("LEVEL1_INDEX"))->AsInteger())));
    const auto Columns = ColumnRows.constFind(Name);
    if (Columns != ColumnRows.constEnd()) {
      Item->setData(0, KColumnRowsRole, *Columns);
      // The node has no children yet; this policy shows the arrow anyway, so that the user can
      // expand it and trigger Expand().
      Item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
  }
  CloseGroup();
  // Counts result rows, not distinct objects: three matching lines in one procedure count as 3.
  statusBar()->showMessage(Format(QStringLiteral("%d occurence(s) have been found in %s"),
                                  {QString::number(Q.RecordCount()), SearchElapsedText(Clock.elapsed())}));
}

void TObjectSearhForm::Expand(QTreeWidgetItem* Item) {
  // Children present means a group or a node filled earlier, so expanding again adds no
  // duplicates.
  if (!Item || Item->childCount() > 0) return;
  const QVariantList Rows = Item->data(0, KColumnRowsRole).toList();
  auto Add = [](QTreeWidgetItem* Parent, int Level, const QString& Text, const QString& Result, int Image) {
    auto* N = new QTreeWidgetItem(Parent, {Text, Result});
    N->setData(0, KLevelRole, Level);
    N->setData(1, KLevelRole, Level);
    N->setIcon(0, ImageListIcon(Image));
    return N;
  };
  for (int I = 0; I < Rows.size(); ++I) {
    const QStringList R = Rows[I].toStringList();
    // A table comment belongs to the object itself and becomes a direct child without a column
    // node.
    if (R.value(0) == QStringLiteral("1")) {
      Add(Item, 3, QStringLiteral("Table comment"), R.value(2), 246);
      continue;
    }
    // A row with id 3 and no preceding name hit also lands here: the column node then shows the
    // comment as its own result.
    QTreeWidgetItem* Column = Add(Item, 2, R.value(1), R.value(2), 197);
    // A comment hit of the same column goes under the column.
    if (I + 1 < Rows.size() && Rows[I + 1].toStringList().value(1) == R.value(1) &&
        Rows[I + 1].toStringList().value(0) != QStringLiteral("1")) {
      Add(Column, 3, QStringLiteral("Column comment"), Rows[I + 1].toStringList().value(2), 246);
      ++I;
    }
  }
  // Nothing was added, so the arrow is taken away.
  if (Item->childCount() == 0) Item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TObjectSearhForm::closeEvent(QCloseEvent* Event) {
  // Closes both result sets before the base class handles the event and the form is deleted.
  ObjectSearchQuery->Close();
  ColumnsQuery->Close();
  QMainWindow::closeEvent(Event);
}

TObjectSearhForm* ObjectSearhForm() {
  // Null at the first call and after the form was closed; otherwise the open form is returned with
  // its results.
  if (!GObjectSearhForm) GObjectSearhForm = new TObjectSearhForm(MainWindowForDialogs());
  return GObjectSearhForm;
}
