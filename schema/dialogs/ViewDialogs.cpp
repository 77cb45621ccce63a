#include "schema/dialogs/ViewDialogs.h"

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

QPointer<TCreateViewDialog> GCreateViewDialog;
QPointer<TAlterViewDialog> GAlterViewDialog;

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

QString ViewSQL(const QString& Schema, const QString& View, bool ViewFromDictionary, const QList<TViewColumn>& Columns,
                const QString& Query, const QString& Comment, bool Materialized) {
  const QString Target = QuoteIdent(Schema) + QLatin1Char('.') + (ViewFromDictionary ? QuoteIdent(View) : TypedName(View));
  QString List = QStringLiteral("("), ColumnComments;
  int K = 1;
  for (int I = 0; I < Columns.size(); ++I) {
    const TViewColumn& C = Columns[I];
    const QString Name = C.Original ? QuoteIdent(C.Name.trimmed()) : TypedName(C.Name);
    List += Name;
    if (!C.Comment.isEmpty())
      ColumnComments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(Target, Name, QuoteLiteral(C.Comment)) + KLB;
    if (I < Columns.size() - 1) List += QStringLiteral(", ");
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
  for (TVXEdit* E : {ViewNameEdit, CommentEdit}) connect(E, &QLineEdit::textChanged, this, [this] { PageControlChange(); });
  const QStringList Fields = {"COLUMN_ID", "COLUMN_NAME", "COLUMN_COMMENT"};
  ColumnsQuery = new TColumnTable(Fields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  auto Action = [this](const char* Name, const char* Hint, int Image, void (TViewDialogBase::*Run)()) {
    auto* A = new QAction(QString::fromLatin1(Hint), this);
    A->setObjectName(QString::fromLatin1(Name));
    A->setToolTip(QString::fromLatin1(Hint));
    A->setProperty("ImageIndex", Image);
    connect(A, &QAction::triggered, this, Run);
    return A;
  };
  MoveUpAction = Action("MoveUpAction", "Move up", 43, &TViewDialogBase::MoveUpActionExecute);
  MoveDownAction = Action("MoveDownAction", "Move down", 44, &TViewDialogBase::MoveDownActionExecute);
  AddColumnAction = Action("AddColumnAction", "Add column", 6, &TViewDialogBase::AddColumnActionExecute);
  DeleteColumnAction = Action("DeleteColumnAction", "Delete column", 7, &TViewDialogBase::DeleteColumnActionExecute);

  QWidget* ColumnsSheet = AddTabSheet(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"));
  auto* L = new QVBoxLayout(ColumnsSheet);
  L->setContentsMargins(2, 2, 2, 2);
  ColumnsDBGrid = new TColumnGrid(ColumnsQuery, {{"COLUMN_NAME", "Column Name", TGridColumn::gcText, {}, false, Alter}}, ColumnsSheet);
  ColumnsDBGrid->setObjectName(QStringLiteral("ColumnsDBGrid"));
  L->addWidget(ColumnsDBGrid, 1);
  L->addWidget(NewColumnToolBar(ColumnsSheet, {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction}));
  QWidget* CommentsSheet = AddTabSheet(QStringLiteral("Column Comments"), QStringLiteral("ColumnCommentsTabSheet"));
  auto* CL = new QVBoxLayout(CommentsSheet);
  CL->setContentsMargins(2, 2, 2, 2);
  ColumnCommentsDBGrid = new TColumnGrid(ColumnsQuery, ColumnCommentsGridColumns(), CommentsSheet);
  ColumnCommentsDBGrid->setObjectName(QStringLiteral("ColumnCommentsDBGrid"));
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [](int, const QString& Field, QColor& Bg, QColor&) {
    if (Field == "COLUMN_NAME") Bg = QApplication::palette().color(QPalette::Button);
  };
  CL->addWidget(ColumnCommentsDBGrid, 1);
  QWidget* QuerySheet = AddTabSheet(QStringLiteral("Select Statement"), QStringLiteral("SelectStatementTabSheet"));
  auto* QL = new QVBoxLayout(QuerySheet);
  QL->setContentsMargins(2, 2, 2, 2);
  SQLInkEdit = NewSQLEditor(QuerySheet, QStringLiteral("SQLInkEdit"));
  QL->addWidget(SQLInkEdit, 1);
  resize(640, 440);
  StoreDesignedSize();
}

QList<TViewColumn> TViewDialogBase::Columns() const {
  QList<TViewColumn> C;
  for (int I = 0; I < ColumnsQuery->RecordCount(); ++I) {
    const QString Name = ColumnsQuery->Value(I, "COLUMN_NAME");
    C << TViewColumn{Name, ColumnsQuery->Value(I, "COLUMN_COMMENT"), !Name.isEmpty() && Name == OriginalName(I)};
  }
  return C;
}

bool TViewDialogBase::CheckFields() {
  if (ColumnsQuery->RecordCount() == 0) {
    ShowErrorMessage(QStringLiteral("Set columns."));
    return false;
  }
  return true;
}

void TViewDialogBase::CreateSQL() {
  SetSourceSQL(ViewSQL(FSchemaParam, ViewNameEdit->text(), FAlter, Columns(), EditorText(SQLInkEdit), CommentEdit->text(), FMaterializedView));
}

void TViewDialogBase::AddColumnActionExecute() { ColumnsQuery->Append(); }
void TViewDialogBase::DeleteColumnActionExecute() { ColumnsQuery->Delete(); }
void TViewDialogBase::MoveUpActionExecute() { ColumnsQuery->MoveUp(); }
void TViewDialogBase::MoveDownActionExecute() { ColumnsQuery->MoveDown(); }

TCreateViewDialog::TCreateViewDialog(QWidget* AOwner) : TViewDialogBase(AOwner, false) {
  setObjectName(QStringLiteral("CreateViewDialog"));
  setWindowTitle(QStringLiteral("Create View"));
}

void TCreateViewDialog::FormShow() { ViewNameEdit->setFocus(); }

bool TCreateViewDialog::CheckFields() {
  if (ViewNameEdit->text().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Set table name."));
    ViewNameEdit->setFocus();
    return false;
  }
  return TViewDialogBase::CheckFields();
}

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
  OriginalColumnsQuery = new TColumnTable(ColumnsQuery->Fields(), this);
  OriginalColumnsQuery->setObjectName(QStringLiteral("OriginalColumnsQuery"));
  ResetColumnsAction = new QAction(QStringLiteral("Reset columns and select statement"), this);
  ResetColumnsAction->setObjectName(QStringLiteral("ResetColumnsAction"));
  ResetColumnsAction->setToolTip(ResetColumnsAction->text());
  ResetColumnsAction->setProperty("ImageIndex", 14);
  connect(ResetColumnsAction, &QAction::triggered, this, &TAlterViewDialog::ResetColumnsActionExecute);
  if (auto* Bar = ColumnsDBGrid->parentWidget()->findChild<TVXToolBar*>()) Bar->addAction(ResetColumnsAction);
  auto Changed = [this](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    const QString V = ColumnsQuery->Value(Row, Field);
    if (!V.isEmpty() && V != OriginalValue(Row, Field)) {
      Bg = Qt::red;
      Fg = Qt::white;
    }
  };
  ColumnsDBGrid->GridModel()->OnGetCellParams = Changed;
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    if (Field == "COLUMN_NAME")
      Bg = QApplication::palette().color(QPalette::Button);
    else
      Changed(Row, Field, Bg, Fg);
  };
}

QString TAlterViewDialog::OriginalValue(int Row, const QString& Field) const {
  const QString Id = ColumnsQuery->Value(Row, "COLUMN_ID");
  if (Id.isEmpty()) return QString();
  for (int I = 0; I < OriginalColumnsQuery->RecordCount(); ++I)
    if (OriginalColumnsQuery->Value(I, "COLUMN_ID") == Id) return OriginalColumnsQuery->Value(I, Field);
  return QString();
}

QString TAlterViewDialog::OriginalName(int Row) const { return OriginalValue(Row, "COLUMN_NAME"); }

void TAlterViewDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  UpdateInkEditStyle(SQLInkEdit);
  Load();
}

void TAlterViewDialog::Load() {
  ColumnsQuery->Clear();
  OriginalColumnsQuery->Clear();
  ViewNameEdit->blockSignals(true);
  ViewNameEdit->setText(FObjectName);
  ViewNameEdit->blockSignals(false);
  FOriginalViewComment = ReadTableComment(FOraSession, FSchemaParam, FObjectName);
  CommentEdit->blockSignals(true);
  CommentEdit->setText(FOriginalViewComment);
  CommentEdit->blockSignals(false);
  oradb::TOraQuery Q;
  Q.SetSession(FOraSession);
  Q.SetSQLText(QString::fromLatin1(KViewColumnsSQL));
  BindParam(Q, QStringLiteral("P_VIEW_NAME"), FObjectName);
  BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
  OpenAndWait(Q);
  for (Q.First(); !Q.Eof(); Q.Next())
    for (TColumnTable* T : {ColumnsQuery, OriginalColumnsQuery}) {
      const int R = T->Append();
      T->SetValue(R, "COLUMN_ID", Q.FieldByName("COLUMN_ID")->AsString());
      T->SetValue(R, "COLUMN_NAME", Q.FieldByName("COLUMN_NAME")->AsString());
      T->SetValue(R, "COLUMN_COMMENT", Q.FieldByName("COMMENTS")->AsString());
    }
  Q.Close();
  Q.SetSQLText(QString::fromLatin1(KViewTextSQL));
  BindParam(Q, QStringLiteral("P_VIEW_NAME"), FObjectName);
  BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
  OpenAndWait(Q);
  if (!Q.IsEmpty()) {
    Q.First();
    SQLInkEdit->SetText(Q.FieldByName("TEXT")->AsString());
    FMaterialized = Q.FieldByName("TYPE")->AsString() == QStringLiteral("M");
  }
  FMaterializedView = FMaterialized;
  Q.Close();
  if (ColumnsQuery->RecordCount() > 0) ColumnsQuery->SetRecNo(0);
}

bool TAlterViewDialog::CheckFields() { return TViewDialogBase::CheckFields(); }

void TAlterViewDialog::PageControlChange() {
  TViewDialogBase::PageControlChange();
  QPalette P = CommentEdit->palette();
  P.setColor(QPalette::Text, CommentEdit->text() != FOriginalViewComment ? QColor(Qt::red)
                                                                        : QApplication::palette().color(QPalette::WindowText));
  CommentEdit->setPalette(P);
}

void TAlterViewDialog::ResetColumnsActionExecute() {
  Load();
  PageControlChange();
}

TCreateViewDialog* CreateViewDialog() { return DialogInstance(GCreateViewDialog); }
TAlterViewDialog* AlterViewDialog() { return DialogInstance(GAlterViewDialog); }
