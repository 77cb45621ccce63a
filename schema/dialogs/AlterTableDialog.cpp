#include "schema/dialogs/AlterTableDialog.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "schema/SchemaLib.h"
#include "schema/dialogs/CreateTableDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPointer<TAlterTableDialog> GAlterTableDialog;

const QStringList KFields = {"COLUMN_ID",   "COLUMN_NAME", "DATA_TYPE",      "COLUMN_SIZE",    "COLUMN_PRECISION", "SCALE",
                             "PRIMARY_KEY", "NULLABLE",    "COLUMN_DEFAULT", "COLUMN_COMMENT", "UNUSED"};

const char* const KColumnsSQL =
    "SELECT   s.column_id,s.column_name,  s.data_type,\n"
    "               s.data_length column_size,\n"
    "               s.data_precision column_precision, s.data_scale scale,\n"
    "               DECODE(co.pk, '', 'False', 'True') primary_key, DECODE (s.nullable, 'Y', 'False', 'True') nullable, "
    "s.data_default column_default, \n"
    "               c.comments column_comment\n"
    "    FROM all_col_comments c,\n"
    "         all_tab_columns s,\n"
    "         (SELECT b.position pk, b.column_name\n"
    "            FROM all_constraints a, all_cons_columns b\n"
    "           WHERE a.table_name = :p_table_name\n"
    "             AND a.constraint_name = b.constraint_name\n"
    "             AND a.constraint_type = 'P'\n"
    "             AND a.owner = :p_owner\n"
    "             AND b.owner = :p_owner) co\n"
    "   WHERE c.table_name = s.table_name\n"
    "     AND c.column_name = s.column_name\n"
    "     AND s.table_name = :p_table_name\n"
    "     AND co.column_name(+) = c.column_name\n"
    "     AND s.owner = :p_owner\n"
    "     AND c.owner = :p_owner\n"
    "ORDER BY s.column_id";

const char* const KObjectConstraintsSQL =
    "SELECT c.constraint_type, c.constraint_name, c.r_constraint_name, c.table_name\n"
    "  FROM all_constraints c\n"
    "WHERE c.owner = :P_OWNER\n"
    "     AND c.table_name = :P_OBJECT_NAME\n"
    "     AND EXISTS (SELECT 1 FROM all_tables\n"
    "                           WHERE owner = :P_OWNER\n"
    "                                 AND table_name = c.table_name)\n"
    "ORDER BY DECODE(c.constraint_type, 'P', 'A', 'U', 'B', 'R', 'C', c.constraint_type)";

const char* const KObjectConstraintColumnsSQL =
    "SELECT a.position,\n"
    "       a.column_name,\n"
    "       b.table_name r_table_name,\n"
    "       b.column_name r_column_name\n"
    "  FROM all_cons_columns a, all_cons_columns b\n"
    " WHERE a.constraint_name = :p_constraint_name\n"
    "   AND a.owner = :p_owner\n"
    "   AND b.constraint_name (+) = :p_r_constraint_name\n"
    "   AND b.owner (+) = :p_owner\n"
    "   AND b.position (+) = a.position\n"
    "ORDER BY 1";

const char* const KObjectTriggersSQL =
    "SELECT trigger_name, description, trigger_body\n"
    "  FROM all_triggers \n"
    "WHERE table_owner = :P_OWNER \n"
    "   AND table_name = :P_OBJECT_NAME";

// The grants of the table itself: the owner is bound as well, so that a
// table of the same name in another schema does not lend its grants.
const char* const KObjectGrantsSQL =
    "SELECT grantee, privilege, grantable, grantor\n"
    "  FROM all_tab_privs\n"
    "WHERE table_name = :P_OBJECT_NAME\n"
    "   AND table_schema = :P_OWNER";

bool Sized(const QString& Type) {
  for (const char* T : {"NCHAR", "NVARCHAR2", "RAW", "VARCHAR2"})
    if (Type.startsWith(QLatin1String(T))) return true;
  return false;
}

}  // namespace

QString ReadTableComment(oradb::TOraSession* Session, const QString& Owner, const QString& Table) {
  oradb::TOraQuery Q;
  Q.SetSession(Session);
  Q.SetSQLText(QStringLiteral("SELECT comments FROM all_tab_comments WHERE owner = :p_owner AND table_name = :p_table_name"));
  BindParam(Q, QStringLiteral("P_OWNER"), Owner);
  BindParam(Q, QStringLiteral("P_TABLE_NAME"), Table);
  OpenAndWait(Q);
  const QString C = Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("COMMENTS"))->AsString();
  Q.Close();
  return C;
}

TAlterTableDialog::TAlterTableDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("AlterTableDialog"));
  setWindowTitle(QStringLiteral("Alter or Recreate Table"));
  TableNameEdit = new TVXEdit(this);
  TableNameEdit->setObjectName(QStringLiteral("TableNameEdit"));
  TableNameEdit->setReadOnly(true);
  CommentEdit = new TVXEdit(this);
  CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
  CommentEdit->setToolTip(QStringLiteral("Comment"));
  AddLabelledRow(TopLayout(), QStringLiteral("Table Name"), TableNameEdit);
  AddLabelledRow(TopLayout(), QStringLiteral("Comment"), CommentEdit);
  auto* Modes = new QHBoxLayout;
  AlterTableRadioButton = new QRadioButton(QStringLiteral(" Alter Table"), this);
  AlterTableRadioButton->setObjectName(QStringLiteral("AlterTableRadioButton"));
  AlterTableRadioButton->setChecked(true);
  RecreateTableRadioButton = new QRadioButton(QStringLiteral(" Recreate Table"), this);
  RecreateTableRadioButton->setObjectName(QStringLiteral("RecreateTableRadioButton"));
  DropUnusedColumnsCheckBox = new QCheckBox(QStringLiteral("Drop Unused Columns"), this);
  DropUnusedColumnsCheckBox->setObjectName(QStringLiteral("DropUnusedColumnsCheckBox"));
  DropUnusedColumnsCheckBox->setChecked(true);
  Modes->addWidget(AlterTableRadioButton);
  Modes->addWidget(RecreateTableRadioButton);
  Modes->addStretch(1);
  Modes->addWidget(DropUnusedColumnsCheckBox);
  TopLayout()->addLayout(Modes);
  connect(CommentEdit, &QLineEdit::textChanged, this, [this] { PageControlChange(); });
  connect(AlterTableRadioButton, &QRadioButton::toggled, this, [this] { PageControlChange(); });
  connect(DropUnusedColumnsCheckBox, &QCheckBox::toggled, this, [this] { PageControlChange(); });

  ColumnsQuery = new TColumnTable(KFields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  ColumnsQuery->OnNewRecord = [this](int Row) { ColumnsQueryNewRecord(Row); };
  connect(ColumnsQuery, &TColumnTable::CurrentChanged, this, [this] { ColumnsQueryAfterScroll(); });
  connect(ColumnsQuery, &TColumnTable::CellChanged, this, [this] { UpdateStates(); });
  OriginalColumnsQuery = new TColumnTable(KFields, this);
  OriginalColumnsQuery->setObjectName(QStringLiteral("OriginalColumnsQuery"));

  auto Action = [this](const char* Name, const char* Hint, int Image, void (TAlterTableDialog::*Run)()) {
    auto* A = new QAction(QString::fromLatin1(Hint), this);
    A->setObjectName(QString::fromLatin1(Name));
    A->setToolTip(QString::fromLatin1(Hint));
    A->setProperty("ImageIndex", Image);
    connect(A, &QAction::triggered, this, Run);
    return A;
  };
  MoveUpAction = Action("MoveUpAction", "Move up", 43, &TAlterTableDialog::MoveUpActionExecute);
  MoveDownAction = Action("MoveDownAction", "Move down", 44, &TAlterTableDialog::MoveDownActionExecute);
  AddColumnAction = Action("AddColumnAction", "Add column", 6, &TAlterTableDialog::AddColumnActionExecute);
  DeleteColumnAction = Action("DeleteColumnAction", "Delete column", 7, &TAlterTableDialog::DeleteColumnActionExecute);
  ResetColumnsAction = Action("ResetColumnsAction", "Reset columns", 14, &TAlterTableDialog::ResetColumnsActionExecute);

  auto Changed = [this](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    const QString V = ColumnsQuery->Value(Row, Field);
    if (Field != "UNUSED" && !V.isEmpty() && V != OriginalValue(Row, Field)) {
      Bg = Qt::red;
      Fg = Qt::white;
    }
  };
  QWidget* Columns = AddTabSheet(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"));
  auto* L = new QVBoxLayout(Columns);
  L->setContentsMargins(2, 2, 2, 2);
  ColumnsDBGrid = new TColumnGrid(ColumnsQuery, ColumnsGridColumns(true), Columns);
  ColumnsDBGrid->setObjectName(QStringLiteral("ColumnsDBGrid"));
  ColumnsDBGrid->GridModel()->OnGetCellParams = [this, Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    Changed(Row, Field, Bg, Fg);
    if (!Bg.isValid()) ColumnCellColour(*ColumnsQuery, Row, Field, Bg);
  };
  L->addWidget(ColumnsDBGrid, 1);
  L->addWidget(NewColumnToolBar(Columns, {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction, ResetColumnsAction}));
  QWidget* Comments = AddTabSheet(QStringLiteral("Column Comments"), QStringLiteral("ColumnCommentsTabSheet"));
  auto* CL = new QVBoxLayout(Comments);
  CL->setContentsMargins(2, 2, 2, 2);
  ColumnCommentsDBGrid = new TColumnGrid(ColumnsQuery, ColumnCommentsGridColumns(), Comments);
  ColumnCommentsDBGrid->setObjectName(QStringLiteral("ColumnCommentsDBGrid"));
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    if (Field == "COLUMN_NAME")
      Bg = QApplication::palette().color(QPalette::Button);
    else
      Changed(Row, Field, Bg, Fg);
  };
  CL->addWidget(ColumnCommentsDBGrid, 1);
  resize(720, 460);
  StoreDesignedSize();
}

QString TAlterTableDialog::OriginalValue(int Row, const QString& Field) const {
  const QString Id = ColumnsQuery->Value(Row, "COLUMN_ID");
  if (Id.isEmpty()) return QString();
  for (int I = 0; I < OriginalColumnsQuery->RecordCount(); ++I)
    if (OriginalColumnsQuery->Value(I, "COLUMN_ID") == Id) return OriginalColumnsQuery->Value(I, Field);
  return QString();
}

void TAlterTableDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  TableNameEdit->setText(FObjectName);
  FOriginalTableComment = ReadTableComment(FOraSession, FSchemaParam, FObjectName);
  LoadColumns();
}

void TAlterTableDialog::LoadColumns() {
  CommentEdit->blockSignals(true);
  CommentEdit->setText(FOriginalTableComment);
  CommentEdit->blockSignals(false);
  ColumnsQuery->Clear();
  OriginalColumnsQuery->Clear();
  oradb::TOraQuery Q;
  Q.SetSession(FOraSession);
  Q.SetSQLText(QString::fromLatin1(KColumnsSQL));
  BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
  BindParam(Q, QStringLiteral("P_TABLE_NAME"), FObjectName);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    OpenAndWait(Q);
    for (Q.First(); !Q.Eof(); Q.Next()) {
      auto F = [&Q](const char* Name) { return Q.FieldByName(QString::fromLatin1(Name))->AsString(); };
      QString Type = F("DATA_TYPE");
      if (Type.contains(QLatin1Char('('))) Type = Type.left(Type.indexOf(QLatin1Char('(')));
      const QString Scale = F("SCALE");
      for (TColumnTable* T : {ColumnsQuery, OriginalColumnsQuery}) {
        const int R = T->Append();
        T->SetValue(R, "COLUMN_ID", F("COLUMN_ID"));
        T->SetValue(R, "COLUMN_NAME", F("COLUMN_NAME"));
        T->SetValue(R, "DATA_TYPE", Type);
        if (Sized(Type)) T->SetValue(R, "COLUMN_SIZE", F("COLUMN_SIZE"));
        T->SetValue(R, "COLUMN_PRECISION", F("COLUMN_PRECISION"));
        if (!Scale.isEmpty() && Scale != "0" && !Type.contains("TIMESTAMP")) T->SetValue(R, "SCALE", Scale);
        T->SetValue(R, "PRIMARY_KEY", F("PRIMARY_KEY"));
        T->SetValue(R, "NULLABLE", F("NULLABLE"));
        // The server keeps the default with the blanks and line breaks it was written with.
        T->SetValue(R, "COLUMN_DEFAULT", F("COLUMN_DEFAULT").trimmed());
        T->SetValue(R, "COLUMN_COMMENT", F("COLUMN_COMMENT"));
        T->SetValue(R, "UNUSED", "False");
      }
    }
    Q.Close();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  FRecordCount = ColumnsQuery->RecordCount();
  if (FRecordCount > 0) ColumnsQuery->SetRecNo(0);
  LoadDictionary();
  UpdateStates();
}

void TAlterTableDialog::ColumnsQueryNewRecord(int Row) {
  ColumnsQuery->SetValue(Row, "PRIMARY_KEY", "False");
  ColumnsQuery->SetValue(Row, "NULLABLE", "False");
  ColumnsQuery->SetValue(Row, "UNUSED", "False");
}

void TAlterTableDialog::ColumnsQueryAfterScroll() { UpdateStates(); }

void TAlterTableDialog::UpdateStates() {
  const bool Recreate = RecreateTableRadioButton->isChecked();
  const int N = ColumnsQuery->RecordCount(), R = ColumnsQuery->RecNo();
  MoveUpAction->setEnabled(Recreate && N > 1 && R > 0);
  MoveDownAction->setEnabled(Recreate && N > 1 && R >= 0 && R < N - 1);
  DeleteColumnAction->setEnabled(FRecordCount != 0);
  QPalette P = CommentEdit->palette();
  P.setColor(QPalette::Text, CommentEdit->text() != FOriginalTableComment ? QColor(Qt::red)
                                                                         : QApplication::palette().color(QPalette::WindowText));
  CommentEdit->setPalette(P);
}

void TAlterTableDialog::PageControlChange() {
  TCreateObjectBaseDialog::PageControlChange();
  UpdateStates();
}

bool TAlterTableDialog::CheckFields() {
  if (ColumnsQuery->RecordCount() == 0) {
    ShowErrorMessage(QStringLiteral("Set columns."));
    return false;
  }
  return true;
}

TAlterTableInput TAlterTableDialog::ScriptInput() {
  TAlterTableInput In = FDictionary;
  In.Schema = FSchemaParam;
  In.Table = FObjectName;
  In.Comment = CommentEdit->text();
  In.OriginalComment = FOriginalTableComment;
  In.Rows = ColumnRows(*ColumnsQuery);
  In.Originals = ColumnRows(*OriginalColumnsQuery);
  In.Recreate = RecreateTableRadioButton->isChecked();
  In.DropUnusedColumns = DropUnusedColumnsCheckBox->isChecked();
  return In;
}

void TAlterTableDialog::LoadDictionary() {
  // Constraints, triggers and grants of the table, read with the columns:
  // the key statements need the constraints in both modes, triggers are
  // switched off around default changes, grants are given again by a recreate.
  TAlterTableInput& In = FDictionary;
  In = TAlterTableInput();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    oradb::TOraQuery C;
    C.SetSession(FOraSession);
    C.SetSQLText(QString::fromLatin1(KObjectConstraintsSQL));
    BindParam(C, QStringLiteral("P_OWNER"), FSchemaParam);
    BindParam(C, QStringLiteral("P_OBJECT_NAME"), FObjectName);
    OpenAndWait(C);
    for (C.First(); !C.Eof(); C.Next()) {
      TTableConstraint K;
      K.Type = C.FieldByName("CONSTRAINT_TYPE")->AsString();
      K.Name = C.FieldByName("CONSTRAINT_NAME")->AsString();
      const QString RName = C.FieldByName("R_CONSTRAINT_NAME")->AsString();
      auto Columns = [&](const QString& RefName, QStringList& Own, QStringList* Ref, QString* RefTable) {
        oradb::TOraQuery Q;
        Q.SetSession(FOraSession);
        Q.SetSQLText(QString::fromLatin1(KObjectConstraintColumnsSQL));
        BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
        BindParam(Q, QStringLiteral("P_CONSTRAINT_NAME"), K.Name);
        BindParam(Q, QStringLiteral("P_R_CONSTRAINT_NAME"), RefName);
        OpenAndWait(Q);
        for (Q.First(); !Q.Eof(); Q.Next()) {
          Own << Q.FieldByName("COLUMN_NAME")->AsString();
          if (Ref) *Ref << Q.FieldByName("R_COLUMN_NAME")->AsString();
          if (RefTable && RefTable->isEmpty()) *RefTable = Q.FieldByName("R_TABLE_NAME")->AsString();
        }
        Q.Close();
      };
      if (K.Type == "P" || K.Type == "R") Columns(QString(), K.Columns, nullptr, nullptr);
      if (K.Type == "R") {
        QStringList Ignored;
        Columns(RName, Ignored, &K.RefColumns, &K.RefTable);
      }
      In.Constraints << K;
    }
    C.Close();
    oradb::TOraQuery T;
    T.SetSession(FOraSession);
    T.SetSQLText(QString::fromLatin1(KObjectTriggersSQL));
    BindParam(T, QStringLiteral("P_OWNER"), FSchemaParam);
    BindParam(T, QStringLiteral("P_OBJECT_NAME"), FObjectName);
    OpenAndWait(T);
    for (T.First(); !T.Eof(); T.Next())
      In.Triggers << TTableTrigger{T.FieldByName("TRIGGER_NAME")->AsString(), T.FieldByName("DESCRIPTION")->AsString(),
                                   T.FieldByName("TRIGGER_BODY")->AsString()};
    T.Close();
    {
      oradb::TOraQuery G;
      G.SetSession(FOraSession);
      G.SetSQLText(QString::fromLatin1(KObjectGrantsSQL));
      BindParam(G, QStringLiteral("P_OBJECT_NAME"), FObjectName);
      BindParam(G, QStringLiteral("P_OWNER"), FSchemaParam);
      OpenAndWait(G);
      for (G.First(); !G.Eof(); G.Next())
        In.Grants << TTableGrant{G.FieldByName("GRANTEE")->AsString(), G.FieldByName("PRIVILEGE")->AsString()};
      G.Close();
    }
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}


void TAlterTableDialog::CreateSQL() { SetSourceSQL(AlterTableSQL(ScriptInput())); }

void TAlterTableDialog::AddColumnActionExecute() {
  ColumnsQuery->Append();
  ++FRecordCount;
  UpdateStates();
}

void TAlterTableDialog::DeleteColumnActionExecute() {
  if (ColumnsQuery->RecNo() < 0) return;
  ColumnsQuery->Delete();
  --FRecordCount;
  UpdateStates();
}

void TAlterTableDialog::MoveUpActionExecute() {
  ColumnsQuery->MoveUp();
  UpdateStates();
}

void TAlterTableDialog::MoveDownActionExecute() {
  ColumnsQuery->MoveDown();
  UpdateStates();
}

void TAlterTableDialog::ResetColumnsActionExecute() {
  LoadColumns();
  PageControlChange();
}

TAlterTableDialog* AlterTableDialog() { return DialogInstance(GAlterTableDialog); }
