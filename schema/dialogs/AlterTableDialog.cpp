/*
 * Loads a table's columns, comment, constraints, indexes, triggers and grants from Oracle's ALL_
 * views and turns the user's edits into an alter or recreate script. LoadColumns fills two equal
 * column tables, one to edit and one kept as read, and the red cells and the script both rest on
 * comparing them. LoadDictionary and LoadRecreateExtras collect the rest in FDictionary, which
 * must be emptied before each fill because they append to it. ScriptInput lays the current widget
 * values over that data, and both CheckFields and CreateSQL work from its result.
 */
#include "schema/dialogs/AlterTableDialog.h"
#include "common/HandlerGuard.h"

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

// A QPointer turns null when the dialog is destroyed, so no stale address is left here.
QPointer<TAlterTableDialog> GAlterTableDialog;

// Both column tables use this one list, so a field name taken from the edited table can be looked
// up in the original one. UNUSED has no counterpart in the query; LoadColumns sets it.
const QStringList KFields = {"COLUMN_ID",   "COLUMN_NAME", "DATA_TYPE",      "COLUMN_SIZE",    "COLUMN_PRECISION", "SCALE",
                             "PRIMARY_KEY", "NULLABLE",    "COLUMN_DEFAULT", "COLUMN_COMMENT", "UNUSED"};

// The subquery finds the primary key columns, and the outer join keeps columns outside the key,
// with a null pk. Oracle treats '' as null and DECODE matches null to null, so those columns get
// 'False'. The nullable flag is turned round: 'Y' gives 'False' and 'N' gives 'True', so "True" in
// NULLABLE means NOT NULL all through this dialog.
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

// Beside the names: what a recreate needs to make each constraint again.
const char* const KObjectConstraintsSQL =
    "SELECT c.constraint_type, c.constraint_name, c.r_constraint_name, c.table_name, c.search_condition, c.delete_rule\n"
    "  FROM all_constraints c\n"
    "WHERE c.owner = :P_OWNER\n"
    "     AND c.table_name = :P_OBJECT_NAME\n"
    "     AND EXISTS (SELECT 1 FROM all_tables\n"
    "                           WHERE owner = :P_OWNER\n"
    "                                 AND table_name = c.table_name)\n"
    "ORDER BY DECODE(c.constraint_type, 'P', 'A', 'U', 'B', 'R', 'C', c.constraint_type)";

// Pairs the columns of a constraint with those of the constraint it refers to, by position. When
// no referenced constraint matches, the outer joins still return each own column, with null r_
// fields, so the same text also serves primary and unique keys.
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

// Here :P_OWNER is compared with the owner of the table, which need not be the owner of the
// trigger.
const char* const KObjectTriggersSQL =
    "SELECT trigger_name, description, trigger_body\n"
    "  FROM all_triggers \n"
    "WHERE table_owner = :P_OWNER \n"
    "   AND table_name = :P_OBJECT_NAME";

// The table's indexes that no key or unique constraint of it makes.
const char* const KObjectIndexesSQL =
    "SELECT i.index_name, i.uniqueness, c.column_name, c.descend\n"
    "  FROM all_indexes i, all_ind_columns c\n"
    " WHERE i.owner = :P_OWNER\n"
    "   AND i.table_name = :P_OBJECT_NAME\n"
    "   AND c.index_owner = i.owner\n"
    "   AND c.index_name = i.index_name\n"
    "   AND NOT EXISTS (SELECT 1 FROM all_constraints k\n"
    "                    WHERE k.owner = i.owner\n"
    "                      AND k.table_name = i.table_name\n"
    "                      AND k.constraint_type IN ('P', 'U')\n"
    "                      AND k.index_name = i.index_name)\n"
    " ORDER BY i.index_name, c.column_position";

// Foreign keys of other tables that point at a key of the table.
const char* const KReferencingKeysSQL =
    "SELECT r.owner, r.table_name, r.constraint_name, r.r_constraint_name, r.delete_rule\n"
    "  FROM all_constraints r, all_constraints k\n"
    " WHERE k.owner = :P_OWNER\n"
    "   AND k.table_name = :P_OBJECT_NAME\n"
    "   AND k.constraint_type IN ('P', 'U')\n"
    "   AND r.constraint_type = 'R'\n"
    "   AND r.r_owner = k.owner\n"
    "   AND r.r_constraint_name = k.constraint_name\n"
    "   AND NOT (r.owner = k.owner AND r.table_name = k.table_name)\n"
    " ORDER BY r.owner, r.table_name, r.constraint_name";

// The grants of the table itself: the owner is bound as well, so that a
// table of the same name in another schema does not lend its grants.
const char* const KObjectGrantsSQL =
    "SELECT grantee, privilege, grantable, grantor\n"
    "  FROM all_tab_privs\n"
    "WHERE table_name = :P_OBJECT_NAME\n"
    "   AND table_schema = :P_OWNER";

// Tells by prefix whether LoadColumns keeps the dictionary's data_length as COLUMN_SIZE. The
// dictionary reports a length for types that take none as well, such as 22 for NUMBER and 7 for
// DATE, and those must not show up as a size.
bool Sized(const QString& Type) {
  for (const char* T : {"NCHAR", "NVARCHAR2", "RAW", "VARCHAR2"})
    if (Type.startsWith(QLatin1String(T))) return true;
  return false;
}

}  // namespace

// A missing row and a null comment both come back as an empty string, so callers can't tell them
// apart. The parameters have to be bound before the query opens, and IsEmpty is tested before the
// field is read because without a row there is no value to take. The placeholders are written in
// lower case and bound in upper case, which works because Oracle bind names ignore case.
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

// Builds the widgets only; no table is read until Initialize. The order matters in places, since
// handlers connected here reach members that are created further down.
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
  // Connected after the setChecked calls above on purpose: PageControlChange ends in UpdateStates,
  // which uses ColumnsQuery and the move actions, and these are still null at this point.
  connect(CommentEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  // One connection covers both modes: radio buttons with the same parent exclude each other, so
  // choosing Recreate also toggles this one. Connecting the second button too would run the
  // handler twice for each switch.
  connect(AlterTableRadioButton, &QRadioButton::toggled, this, Guarded([this] { PageControlChange(); }));
  connect(DropUnusedColumnsCheckBox, &QCheckBox::toggled, this, Guarded([this] { PageControlChange(); }));

  ColumnsQuery = new TColumnTable(KFields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  ColumnsQuery->OnNewRecord = [this](int Row) { ColumnsQueryNewRecord(Row); };
  // Whether a row can move up or down depends on which row is current, so a change of row must
  // refresh the actions as well as a change of value.
  connect(ColumnsQuery, &TColumnTable::CurrentChanged, this, Guarded([this] { ColumnsQueryAfterScroll(); }));
  connect(ColumnsQuery, &TColumnTable::CellChanged, this, Guarded([this] { UpdateStates(); }));
  // Holds the columns as read from the server. No grid shows it and no handler is attached; it is
  // there to be compared with.
  OriginalColumnsQuery = new TColumnTable(KFields, this);
  OriginalColumnsQuery->setObjectName(QStringLiteral("OriginalColumnsQuery"));

  const TColumnActions A = NewColumnActions(ColumnsQuery, "Move up", "Move down", [this] { UpdateStates(); });
  MoveUpAction = A.MoveUp;
  MoveDownAction = A.MoveDown;
  AddColumnAction = A.Add;
  DeleteColumnAction = A.Delete;
  ResetColumnsAction = NewAction("ResetColumnsAction", "Reset columns", 53, [this] { ResetColumnsActionExecute(); });

  // Marks an edited cell white on red. A size changed from 20 to 30 is marked, while a cell that
  // was emptied keeps its colours, because blank values are left out. UNUSED is skipped since its
  // original is "False" in every loaded row and ticking it does not edit a dictionary value.
  auto Changed = [this](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    const QString V = ColumnsQuery->Value(Row, Field);
    if (Field != "UNUSED" && !V.isEmpty() && V != OriginalValue(Row, Field)) {
      Bg = Qt::red;
      Fg = Qt::white;
    }
  };
  ColumnsDBGrid = AddGridTab(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"), ColumnsQuery, ColumnsGridColumns(true),
                             QStringLiteral("ColumnsDBGrid"),
                             {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction, ResetColumnsAction});
  // Changed is captured by copy because the local lambda is gone once the constructor returns. The
  // change mark wins: ColumnCellColour gets its turn only while the background is still unset.
  ColumnsDBGrid->GridModel()->OnGetCellParams = [this, Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    Changed(Row, Field, Bg, Fg);
    if (!Bg.isValid()) ColumnCellColour(*ColumnsQuery, Row, Field, Bg);
  };
  ColumnCommentsDBGrid = AddColumnCommentsTab(ColumnsQuery);
  // On this tab the column name is painted in the button colour and does not go through Changed,
  // so a renamed column turns red only on the Columns tab.
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [Changed](int Row, const QString& Field, QColor& Bg, QColor& Fg) {
    if (Field == "COLUMN_NAME")
      Bg = QApplication::palette().color(QPalette::Button);
    else
      Changed(Row, Field, Bg, Fg);
  };
  resize(720, 460);
  StoreDesignedSize();
}

// Finds the original by COLUMN_ID and not by row number, since rows shift when columns are removed
// or moved. If the row with id 1 is gone, id 2 sits in row 0 here but still in row 1 of the
// originals.
QString TAlterTableDialog::OriginalValue(int Row, const QString& Field) const {
  return OriginalColumnsQuery->ValueWhere("COLUMN_ID", ColumnsQuery->Value(Row, "COLUMN_ID"), Field);
}

// The original comment must be read before LoadColumns, which copies it into CommentEdit. It is
// read just once per Initialize, so a reset of the columns goes back to this stored text without
// asking the server again.
void TAlterTableDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  TableNameEdit->setText(FObjectName);
  FOriginalTableComment = ReadTableComment(FOraSession, FSchemaParam, FObjectName);
  LoadColumns();
}

// Serves both the first load and the reset. It queries the server again, so a reset drops the
// user's edits and also picks up columns that changed in the database meanwhile.
void TAlterTableDialog::LoadColumns() {
  // Without the block, setText would run PageControlChange while the column tables still hold the
  // rows of the previous load.
  CommentEdit->blockSignals(true);
  CommentEdit->setText(FOriginalTableComment);
  CommentEdit->blockSignals(false);
  ColumnsQuery->Clear();
  OriginalColumnsQuery->Clear();
  QueryRows(QString::fromLatin1(KColumnsSQL), {{"P_OWNER", FSchemaParam}, {"P_TABLE_NAME", FObjectName}},
            [this](oradb::TOraQuery& Q) {
              auto F = [&Q](const char* Name) { return Q.FieldByName(QString::fromLatin1(Name))->AsString(); };
              QString Type = F("DATA_TYPE");
              // Cuts the type at its first bracket, so that the grid holds the bare name:
              // "TIMESTAMP(6)" becomes "TIMESTAMP".
              if (Type.contains(QLatin1Char('('))) Type = Type.left(Type.indexOf(QLatin1Char('(')));
              const QString Scale = F("SCALE");
              // Both tables get the same values, cleaned up in the same way. If a step were
              // applied to one table only, such as trimming the default, untouched columns would
              // show up as changed.
              for (TColumnTable* T : {ColumnsQuery, OriginalColumnsQuery}) {
                const int R = T->Append();
                T->SetValue(R, "COLUMN_ID", F("COLUMN_ID"));
                T->SetValue(R, "COLUMN_NAME", F("COLUMN_NAME"));
                T->SetValue(R, "DATA_TYPE", Type);
                if (Sized(Type)) T->SetValue(R, "COLUMN_SIZE", F("COLUMN_SIZE"));
                T->SetValue(R, "COLUMN_PRECISION", F("COLUMN_PRECISION"));
                // A scale of 0 is left blank, so NUMBER(10,0) appears as NUMBER(10), while
                // NUMBER(10,2) keeps its 2. For a TIMESTAMP the dictionary reports the digits of
                // the fractional seconds as the scale, which would be no valid scale in the
                // column's definition.
                if (!Scale.isEmpty() && Scale != "0" && !Type.contains("TIMESTAMP")) T->SetValue(R, "SCALE", Scale);
                T->SetValue(R, "PRIMARY_KEY", F("PRIMARY_KEY"));
                T->SetValue(R, "NULLABLE", F("NULLABLE"));
                // The server keeps the default with the blanks and line breaks it was written with.
                T->SetValue(R, "COLUMN_DEFAULT", F("COLUMN_DEFAULT").trimmed());
                T->SetValue(R, "COLUMN_COMMENT", F("COLUMN_COMMENT"));
                T->SetValue(R, "UNUSED", "False");
              }
            });
  FRecordCount = ColumnsQuery->RecordCount();
  // An empty result, as for a table that can't be seen under this owner, has no row to make
  // current.
  if (FRecordCount > 0) ColumnsQuery->SetRecNo(0);
  // Read again along with the columns, so that constraints, triggers and grants belong to the same
  // state of the table as the rows just loaded.
  LoadDictionary();
  UpdateStates();
}

// A new column starts outside the primary key and, as "False" in NULLABLE stands for a column that
// accepts nulls, without NOT NULL.
void TAlterTableDialog::ColumnsQueryNewRecord(int Row) {
  ColumnsQuery->SetValue(Row, "PRIMARY_KEY", "False");
  ColumnsQuery->SetValue(Row, "NULLABLE", "False");
  ColumnsQuery->SetValue(Row, "UNUSED", "False");
}

void TAlterTableDialog::ColumnsQueryAfterScroll() { UpdateStates(); }

// Brings the actions and the colour of the comment in line with the current mode, row and text. It
// changes no data, so it can be called at any time once the constructor has finished.
void TAlterTableDialog::UpdateStates() {
  FRecordCount = ColumnsQuery->RecordCount();
  const bool Recreate = RecreateTableRadioButton->isChecked();
  const int N = ColumnsQuery->RecordCount(), R = ColumnsQuery->RecNo();
  // Rows can be moved in Recreate mode only, because ALTER TABLE has no way to reorder columns.
  // With three rows, row 0 can only go down, row 2 can only go up and row 1 can do both; the test
  // for R >= 0 covers the case of no current row.
  MoveUpAction->setEnabled(Recreate && N > 1 && R > 0);
  MoveDownAction->setEnabled(Recreate && N > 1 && R >= 0 && R < N - 1);
  DeleteColumnAction->setEnabled(FRecordCount != 0);
  QPalette P = CommentEdit->palette();
  // Unlike the grid cells, a comment that was emptied is marked too, as long as the original had
  // text.
  P.setColor(QPalette::Text, CommentEdit->text() != FOriginalTableComment ? QColor(Qt::red)
                                                                         : QApplication::palette().color(QPalette::WindowText));
  CommentEdit->setPalette(P);
}

// Runs for edits of the comment, the mode and the check box as well as for a change of page.
// UpdateStates is needed here because switching the mode turns the move actions on or off.
void TAlterTableDialog::PageControlChange() {
  TCreateObjectBaseDialog::PageControlChange();
  UpdateStates();
}

// The cheap test comes first; blockers are worked out only for a recreate, since altering in place
// leaves the table's other objects where they are. The message lists the same blockers that
// CreateSQL writes into the source text.
bool TAlterTableDialog::CheckFields() {
  if (ColumnsQuery->RecordCount() == 0)
    return FieldError(QStringLiteral("Set columns."));
  if (RecreateTableRadioButton->isChecked())
    if (const QStringList Blockers = RecreateBlockers(ScriptInput()); !Blockers.isEmpty())
      return FieldError(QStringLiteral("Recreate Table cannot carry over:\n") + Blockers.join(QLatin1Char('\n')));
  return true;
}

// Starts from a copy of FDictionary and then sets the edited parts. The copy has to come first, as
// it would overwrite them otherwise. FDictionary itself stays as loaded, so this can be called
// again after each edit.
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
  // The queries below append, so without this reset a second load would list each constraint,
  // trigger, grant and index twice.
  In = TAlterTableInput();
  const TParams Table = {{"P_OWNER", FSchemaParam}, {"P_OBJECT_NAME", FObjectName}};
  QStringList RNames;  // the referenced constraint of each foreign key
  QueryRows(QString::fromLatin1(KObjectConstraintsSQL), Table, [&](oradb::TOraQuery& C) {
    TTableConstraint K;
    K.Type = C.FieldByName("CONSTRAINT_TYPE")->AsString();
    K.Name = C.FieldByName("CONSTRAINT_NAME")->AsString();
    K.Condition = C.FieldByName("SEARCH_CONDITION")->AsString();
    K.DeleteRule = C.FieldByName("DELETE_RULE")->AsString();
    In.Constraints << K;
    RNames << C.FieldByName("R_CONSTRAINT_NAME")->AsString();
  });
  // The column queries run in a second loop, after the constraint query has delivered its rows, so
  // that no query is opened inside the row handler of another.
  for (int I = 0; I < In.Constraints.size(); ++I) {
    TTableConstraint& K = In.Constraints[I];
    // Other types, such as check constraints, are described by their condition, so their column
    // list stays empty.
    if (K.Type != "P" && K.Type != "U" && K.Type != "R") continue;
    const QString RName = RNames[I];
    const QString Columns = QString::fromLatin1(KObjectConstraintColumnsSQL);
    // This first pass names no referenced constraint and collects the constraint's own columns in
    // key order.
    QueryRows(Columns, {{"P_OWNER", FSchemaParam}, {"P_CONSTRAINT_NAME", K.Name}, {"P_R_CONSTRAINT_NAME", QString()}},
              [&](oradb::TOraQuery& Q) { K.Columns << Q.FieldByName("COLUMN_NAME")->AsString(); });
    // A foreign key runs the query again, this time for the referenced side only, so Columns is
    // not filled twice. Both lists follow the position: a key on (A, B) that refers to (X, Y)
    // gives Columns A, B and RefColumns X, Y, to be paired by index.
    if (K.Type == "R")
      QueryRows(Columns, {{"P_OWNER", FSchemaParam}, {"P_CONSTRAINT_NAME", K.Name}, {"P_R_CONSTRAINT_NAME", RName}},
                [&](oradb::TOraQuery& Q) {
                  K.RefColumns << Q.FieldByName("R_COLUMN_NAME")->AsString();
                  // The table name repeats on each row, so the first one found is enough.
                  if (K.RefTable.isEmpty()) K.RefTable = Q.FieldByName("R_TABLE_NAME")->AsString();
                });
  }
  QueryRows(QString::fromLatin1(KObjectTriggersSQL), Table, [&](oradb::TOraQuery& T) {
    In.Triggers << TTableTrigger{T.FieldByName("TRIGGER_NAME")->AsString(), T.FieldByName("DESCRIPTION")->AsString(),
                                 T.FieldByName("TRIGGER_BODY")->AsString()};
  });
  QueryRows(QString::fromLatin1(KObjectGrantsSQL), Table, [&](oradb::TOraQuery& G) {
    In.Grants << TTableGrant{G.FieldByName("GRANTEE")->AsString(), G.FieldByName("PRIVILEGE")->AsString()};
  });
  // Must come after the reset above, because it appends to the same FDictionary.
  LoadRecreateExtras();
}

// Adds the indexes and the foreign keys of other tables to FDictionary. It does not clear them
// first and relies on LoadDictionary for that, so it should not be called on its own.
void TAlterTableDialog::LoadRecreateExtras() {
  TAlterTableInput& In = FDictionary;
  const TParams Table = {{"P_OWNER", FSchemaParam}, {"P_OBJECT_NAME", FObjectName}};
  QueryRows(QString::fromLatin1(KObjectIndexesSQL), Table, [&](oradb::TOraQuery& Q) {
    const QString Name = Q.FieldByName("INDEX_NAME")->AsString();
    // There is one row per index column, and a new index starts when the name changes. The rows
    // IX1/A, IX1/B, IX2/C give IX1 with A, B and IX2 with C. This depends on the query's ORDER BY:
    // with mixed rows, one index would be split into several entries.
    if (In.Indexes.isEmpty() || In.Indexes.last().Name != Name)
      In.Indexes << TTableIndex{Name, Q.FieldByName("UNIQUENESS")->AsString() == QStringLiteral("UNIQUE"), {}, {}};
    In.Indexes.last().Columns << Q.FieldByName("COLUMN_NAME")->AsString();
    // Columns and Descending grow together, so the same position in both describes one index
    // column.
    In.Indexes.last().Descending << (Q.FieldByName("DESCEND")->AsString() == QStringLiteral("DESC"));
  });
  QStringList RNames;
  QueryRows(QString::fromLatin1(KReferencingKeysSQL), Table, [&](oradb::TOraQuery& Q) {
    // Owner and Table are filled in here, unlike for the table's own constraints, because these
    // keys belong to other tables. RefTable is left empty, as the key refers to the table being
    // edited.
    TTableConstraint K;
    K.Type = QStringLiteral("R");
    K.Owner = Q.FieldByName("OWNER")->AsString();
    K.Table = Q.FieldByName("TABLE_NAME")->AsString();
    K.Name = Q.FieldByName("CONSTRAINT_NAME")->AsString();
    K.DeleteRule = Q.FieldByName("DELETE_RULE")->AsString();
    In.ReferencingKeys << K;
    // Parallel to In.ReferencingKeys, in the same way as the list in LoadDictionary.
    RNames << Q.FieldByName("R_CONSTRAINT_NAME")->AsString();
  });
  for (int I = 0; I < In.ReferencingKeys.size(); ++I) {
    TTableConstraint& K = In.ReferencingKeys[I];
    // One pass is enough here: the referenced constraint is known for every key, so each row
    // supplies both the own and the referenced column.
    QueryRows(QString::fromLatin1(KObjectConstraintColumnsSQL),
              {{"P_OWNER", K.Owner}, {"P_CONSTRAINT_NAME", K.Name}, {"P_R_CONSTRAINT_NAME", RNames[I]}},
              [&](oradb::TOraQuery& Q) {
                K.Columns << Q.FieldByName("COLUMN_NAME")->AsString();
                K.RefColumns << Q.FieldByName("R_COLUMN_NAME")->AsString();
              });
  }
}

// Writes the script into the source text, or the reasons why there is none. Blockers count for a
// recreate only; in Alter mode the list is empty and the script is always built.
void TAlterTableDialog::CreateSQL() {
  const TAlterTableInput In = ScriptInput();
  const QStringList Blockers = In.Recreate ? RecreateBlockers(In) : QStringList();
  if (Blockers.isEmpty()) {
    SetSourceSQL(AlterTableSQL(In));
    return;
  }
  // Nothing runs: the text says what the new table would lose.
  QString Text = QStringLiteral("-- Recreate Table cannot carry over:");
  // Each blocker gets a comment line of its own under the heading.
  for (const QString& B : Blockers) Text += KLB + QStringLiteral("--   ") + B;
  SetSourceSQL(Text);
}

// The explicit PageControlChange is needed because LoadColumns blocks the signal of CommentEdit,
// which would otherwise have called it.
void TAlterTableDialog::ResetColumnsActionExecute() {
  LoadColumns();
  PageControlChange();
}

// Callers go through this function and don't keep a pointer of their own, since the dialog behind
// GAlterTableDialog may have been destroyed in between.
TAlterTableDialog* AlterTableDialog() { return DialogInstance(GAlterTableDialog); }
