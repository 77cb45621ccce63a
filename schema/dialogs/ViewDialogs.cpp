/*
 * Builds the DDL for a view from the user's edits, and fills the alter dialog from the data
 * dictionary. The column grid and the comments grid work on one shared table, ColumnsQuery;
 * Columns turns its rows into a list, which CreateSQL hands to ViewSQL with the name, query and
 * comment. In the alter dialog Load fills ColumnsQuery and an unedited twin. Comparing the two
 * decides how a column name is written and which cells are coloured as changed, so Load must run
 * first, and Initialize sees to that.
 */
#include "schema/dialogs/ViewDialogs.h"
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/VXControls.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "schema/SchemaLib.h"
#include "schema/dialogs/AlterTableDialog.h"
#include "schema/dialogs/CreateTableDialog.h"
#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when its dialog is destroyed, so no dangling pointer stays
// behind here.
QPointer<TCreateViewDialog> GCreateViewDialog;
QPointer<TAlterViewDialog> GAlterViewDialog;

// The owner is bound on both sides of the join, so an object of the same name in another schema
// adds no rows. Ordering by column_id keeps the columns in step with the select list of the query.
const char* const KViewColumnsSQL =
    "SELECT  s.column_id,  s.column_name, c.comments\n"
    "    FROM all_col_comments c,\n"
    "         all_tab_columns s\n"
    "   WHERE c.table_name = s.table_name\n"
    "     AND c.column_name = s.column_name\n"
    "     AND s.table_name = :p_view_name\n"
    "     AND c.owner = :p_owner\n"
    "     AND s.owner = :p_owner\n"
    "ORDER BY s.column_id";

// The second branch tags its row with M, which is how Load tells a materialized view from a plain
// one.
const char* const KViewTextSQL =
    "SELECT text, '' type \n"
    "  FROM all_views\n"
    " WHERE view_name = :p_view_name\n"
    "   AND owner = :p_owner\n"
    " UNION ALL \n"
    "SELECT query, 'M' \n"
    "  FROM all_mviews\n"
    " WHERE mview_name = :p_view_name\n"
    "   AND owner = :p_owner";

}  // namespace

// Works from its arguments alone. The column list and the column comments are collected in one
// pass, because the comments must follow the CREATE statement they refer to. The closing semicolon
// is added here, so Query has to come without one.
QString ViewSQL(const QString& Schema, const QString& View, bool ViewFromDictionary, const QList<TViewColumn>& Columns,
                const QString& Query, const QString& Comment, bool Materialized) {
  const QString Target = QuoteName(Schema) + QLatin1Char('.') + (ViewFromDictionary ? QuoteName(View) : TypedName(View));
  QString List = QStringLiteral("("), ColumnComments;
  int K = 1;
  for (int I = 0; I < Columns.size(); ++I) {
    const TViewColumn& C = Columns[I];
    const QString Name = C.Original ? QuoteName(C.Name.trimmed()) : TypedName(C.Name);
    List += Name;
    // The three-argument arg() replaces all markers in one pass, so a comment holding text such as
    // %1 is left as it is. Chained arg() calls would substitute into it.
    if (!C.Comment.isEmpty())
      ColumnComments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(Target, Name, QuoteLiteral(C.Comment)) + KLB;
    if (I < Columns.size() - 1) List += QStringLiteral(", ");
    // Wraps long lists. K goes back to 1 and is then incremented to 2, so the first line takes
    // five names and later ones four: breaks come after columns 5, 9 and 13.
    if (K % 5 == 0) {
      List += KLB + QLatin1Char(' ');
      K = 1;
    }
    ++K;
  }
  List += QStringLiteral(") AS");
  // The server has no CREATE OR REPLACE for a materialized view: it is dropped
  // and created again from the same query.
  const QString Head = Materialized ? QStringLiteral("DROP MATERIALIZED VIEW %1;").arg(Target) + KLB +
                                          QStringLiteral("CREATE MATERIALIZED VIEW %1").arg(Target)
                                    : QStringLiteral("CREATE OR REPLACE VIEW %1").arg(Target);
  QString S = Head + KLB + List + KLB + Query + QLatin1Char(';') + KLB;
  if (!Comment.isEmpty() || !ColumnComments.isEmpty()) S += KLB;
  // Oracle comments on a plain view through COMMENT ON TABLE; only a materialized view has its own
  // keyword.
  if (!Comment.isEmpty())
    S += QStringLiteral("COMMENT ON %1 %2 IS %3;")
             .arg(Materialized ? QStringLiteral("MATERIALIZED VIEW") : QStringLiteral("TABLE"), Target, QuoteLiteral(Comment)) +
         KLB;
  S += ColumnComments + KLB;
  return S.trimmed();
}

TViewDialogBase::TViewDialogBase(QWidget* AOwner, bool Alter) : TCreateObjectBaseDialog(AOwner), FAlter(Alter) {
  ViewNameEdit = NewUpperCaseEdit(this, QStringLiteral("ViewNameEdit"), QStringLiteral("View name"));
  CommentEdit = new TVXEdit(this);
  CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
  CommentEdit->setToolTip(QStringLiteral("Comment"));
  AddLabelledRow(TopLayout(), QStringLiteral("View Name"), ViewNameEdit);
  AddLabelledRow(TopLayout(), QStringLiteral("Comment"), CommentEdit);
  // PageControlChange is virtual, so typing in either field also reaches the alter dialog's
  // override, which recolours the comment.
  for (TVXEdit* E : {ViewNameEdit, CommentEdit}) connect(E, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  const QStringList Fields = {"COLUMN_ID", "COLUMN_NAME", "COLUMN_COMMENT"};
  ColumnsQuery = new TColumnTable(Fields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  const TColumnActions A = NewColumnActions(ColumnsQuery, "Move up", "Move down", [] {});
  MoveUpAction = A.MoveUp;
  MoveDownAction = A.MoveDown;
  AddColumnAction = A.Add;
  DeleteColumnAction = A.Delete;
  ColumnsDBGrid = AddGridTab(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"), ColumnsQuery,
                             {{"COLUMN_NAME", "Column Name", TGridColumn::gcText, {}, false, Alter}}, QStringLiteral("ColumnsDBGrid"),
                             {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction});
  ColumnCommentsDBGrid = AddColumnCommentsTab(ColumnsQuery);
  QWidget* QuerySheet = AddTabSheet(QStringLiteral("Select Statement"), QStringLiteral("SelectStatementTabSheet"));
  auto* QL = new QVBoxLayout(QuerySheet);
  QL->setContentsMargins(2, 2, 2, 2);
  SQLInkEdit = NewSQLEditor(QuerySheet, QStringLiteral("SQLInkEdit"));
  QL->addWidget(SQLInkEdit, 1);
  resize(640, 440);
  StoreDesignedSize();
}

// A name counts as original only while it equals the one loaded for that row. A column loaded as
// Total is quoted as it stands; once edited to Totals it follows the rules for typed names. The
// empty test matters because OriginalName gives an empty string in the create dialog, which a
// blank name would match.
QList<TViewColumn> TViewDialogBase::Columns() const {
  QList<TViewColumn> C;
  for (int I = 0; I < ColumnsQuery->RecordCount(); ++I) {
    const QString Name = ColumnsQuery->Value(I, "COLUMN_NAME");
    C << TViewColumn{Name, ColumnsQuery->Value(I, "COLUMN_COMMENT"), !Name.isEmpty() && Name == OriginalName(I)};
  }
  return C;
}

bool TViewDialogBase::CheckFields() {
  if (ColumnsQuery->RecordCount() == 0)
    return FieldError(QStringLiteral("Set columns."));
  return true;
}

void TViewDialogBase::CreateSQL() {
  // FAlter doubles as the flag for a dictionary name: the alter dialog's name field is read-only
  // and filled from FObjectName.
  SetSourceSQL(ViewSQL(FSchemaParam, ViewNameEdit->text(), FAlter, Columns(), EditorText(SQLInkEdit), CommentEdit->text(), FMaterializedView));
}

TCreateViewDialog::TCreateViewDialog(QWidget* AOwner) : TViewDialogBase(AOwner, false) {
  setObjectName(QStringLiteral("CreateViewDialog"));
  setWindowTitle(QStringLiteral("Create View"));
}

void TCreateViewDialog::FormShow() { ViewNameEdit->setFocus(); }

bool TCreateViewDialog::CheckFields() {
  if (ViewNameEdit->text().trimmed().isEmpty())
    return FieldError(QStringLiteral("Set table name."), ViewNameEdit);
  return TViewDialogBase::CheckFields();
}

// Starts without columns, so CheckFields refuses until at least one has been added.
void TCreateViewDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  ColumnsQuery->Clear();
}

TAlterViewDialog::TAlterViewDialog(QWidget* AOwner) : TViewDialogBase(AOwner, true) {
  setObjectName(QStringLiteral("AlterViewDialog"));
  setWindowTitle(QStringLiteral("Alter View"));
  ViewNameEdit->setReadOnly(true);
  QPalette P = ViewNameEdit->palette();
  P.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
  ViewNameEdit->setPalette(P);
  // Built from the same field list as ColumnsQuery, so one field name can be looked up in both
  // tables.
  OriginalColumnsQuery = new TColumnTable(ColumnsQuery->Fields(), this);
  OriginalColumnsQuery->setObjectName(QStringLiteral("OriginalColumnsQuery"));
  ResetColumnsAction = NewAction("ResetColumnsAction", "Reset columns and select statement", 53,
                                 [this] { ResetColumnsActionExecute(); });
  if (auto* Bar = ColumnsDBGrid->parentWidget()->findChild<TVXToolBar*>()) Bar->addAction(ResetColumnsAction);
  // Paints a cell white on red when its value differs from the loaded one. Empty cells keep their
  // normal colours.
  auto Changed = [this](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    const QString V = ColumnsQuery->Value(Row, Field);
    if (!V.isEmpty() && V != OriginalValue(Row, Field)) {
      Bg = Qt::red;
      Fg = Qt::white;
    }
  };
  ColumnsDBGrid->GridModel()->OnGetCellParams = Changed;
  // Changed is captured by value because the handler outlives this constructor. The name column is
  // always grey here, even after a rename; the Columns tab shows that change.
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    if (Field == "COLUMN_NAME")
      Bg = QApplication::palette().color(QPalette::Button);
    else
      Changed(Row, Field, Bg, Fg);
  };
}

// Matches on COLUMN_ID instead of the row number, so a row finds its original wherever it stands,
// as long as it keeps its id.
QString TAlterViewDialog::OriginalValue(int Row, const QString& Field) const {
  return OriginalColumnsQuery->ValueWhere("COLUMN_ID", ColumnsQuery->Value(Row, "COLUMN_ID"), Field);
}

QString TAlterViewDialog::OriginalName(int Row) const { return OriginalValue(Row, "COLUMN_NAME"); }

void TAlterViewDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  UpdateInkEditStyle(SQLInkEdit);
  Load();
}

// Discards all edits and reads the view again. FObjectName, FSchemaParam and the session must be
// set beforehand.
void TAlterViewDialog::Load() {
  ColumnsQuery->Clear();
  OriginalColumnsQuery->Clear();
  // Signals are blocked while the fields are filled, since textChanged would run PageControlChange
  // on a half-loaded dialog.
  ViewNameEdit->blockSignals(true);
  ViewNameEdit->setText(FObjectName);
  ViewNameEdit->blockSignals(false);
  FOriginalViewComment = ReadTableComment(FOraSession, FSchemaParam, FObjectName);
  CommentEdit->blockSignals(true);
  CommentEdit->setText(FOriginalViewComment);
  CommentEdit->blockSignals(false);
  const TParams View = {{"P_VIEW_NAME", FObjectName}, {"P_OWNER", FSchemaParam}};
  QueryRows(QString::fromLatin1(KViewColumnsSQL), View, [this](oradb::TOraQuery& Q) {
    // Each dictionary row goes into both tables, so right after loading no cell differs from its
    // original.
    for (TColumnTable* T : {ColumnsQuery, OriginalColumnsQuery}) {
      const int R = T->Append();
      T->SetValue(R, "COLUMN_ID", Q.FieldByName("COLUMN_ID")->AsString());
      T->SetValue(R, "COLUMN_NAME", Q.FieldByName("COLUMN_NAME")->AsString());
      T->SetValue(R, "COLUMN_COMMENT", Q.FieldByName("COMMENTS")->AsString());
    }
  });
  bool First = true;
  QueryRows(QString::fromLatin1(KViewTextSQL), View, [&](oradb::TOraQuery& Q) {
    if (!First) return;
    First = false;
    SQLInkEdit->SetText(Q.FieldByName("TEXT")->AsString());
    FMaterialized = Q.FieldByName("TYPE")->AsString() == QStringLiteral("M");
  });
  // CreateSQL reads the base class field, so the result has to be copied there to select the
  // materialized form of the DDL.
  FMaterializedView = FMaterialized;
  if (ColumnsQuery->RecordCount() > 0) ColumnsQuery->SetRecNo(0);
}

bool TAlterViewDialog::CheckFields() { return TViewDialogBase::CheckFields(); }

// Shows the comment in red while it differs from the loaded text; typing the old text back
// restores the normal colour.
void TAlterViewDialog::PageControlChange() {
  TViewDialogBase::PageControlChange();
  QPalette P = CommentEdit->palette();
  P.setColor(QPalette::Text, CommentEdit->text() != FOriginalViewComment ? QColor(Qt::red)
                                                                        : QApplication::palette().color(QPalette::WindowText));
  CommentEdit->setPalette(P);
}

void TAlterViewDialog::ResetColumnsActionExecute() {
  Load();
  // Load sets the comment with signals blocked, so the colour has to be refreshed by hand.
  PageControlChange();
}

TCreateViewDialog* CreateViewDialog() { return DialogInstance(GCreateViewDialog); }
TAlterViewDialog* AlterViewDialog() { return DialogInstance(GAlterViewDialog); }
