/*
 * Supplies the object pages with helpers for dictionary texts, selected grid rows, record order
 * and editor text. Actions on a grid selection go through ForSelected, which collects the needed
 * fields, calls the matching SchemaLib routine once per row and then reopens the grid's query.
 * Moving a record swaps field values between neighbours, so the records themselves keep their
 * places. Lookups of a single dictionary row share FirstRow, and queries are opened with
 * OpenAndWait, so window events can run during these calls.
 */
#include "schema/SchemaObjectLib.h"

#include "common/FileDialogs.h"
#include "common/MessageDialogs.h"
#include "db/OraConnectDialog.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "editor/widget/InkEdit.h"
#include "schema/SchemaLib.h"
#include "schema/pages/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTableWidget>

using oradb::TOraDataSet;
using oradb::TOraQuery;
using oradb::TOraSession;

// Fitting text is filled to Width plus one separating blank: "ID" with width 5 gets four blanks
// and is 6 characters long. Longer text is neither cut nor padded.
QString PadRight(const QString& Text, int Width) {
  const QString T = Text.trimmed();
  return T.size() <= Width ? T + QString(Width - T.size() + 1, QLatin1Char(' ')) : T;
}

bool ExecuteActionByName(const QList<QAction*>& Actions, const QString& Name) {
  for (QAction* A : Actions)
    if (A && A->objectName() == Name) {
      // True means that an action of that name was found, not that it did anything: Qt ignores
      // trigger() on a disabled action. Only the first match is triggered.
      A->trigger();
      return true;
    }
  return false;
}

namespace {

// The first row of a dictionary text with its parameters bound; the values
// of the named columns as display texts (empty when there is no row).
QStringList FirstRow(TOraSession& Session, const QStringList& SQL, const QList<QPair<QString, QString>>& Params,
                     const QStringList& Columns) {
  TOraQuery Q;
  Q.SetSession(&Session);
  Q.SetSQLText(SQL.join(QLatin1Char('\n')));
  for (const auto& P : Params) BindParam(Q, P.first, P.second);
  OpenAndWait(Q);
  QStringList R;
  // The result has one entry per requested column even without a row, so callers can index it by
  // column position.
  for (const QString& C : Columns) R << (Q.IsEmpty() ? QString() : Q.FieldByName(C)->DisplayText());
  Q.Close();
  return R;
}

}  // namespace

QString GetTableComments(TOraSession& Session, const QString& Owner, const QString& Table) {
  return FirstRow(Session,
                  {"SELECT comments", "  FROM all_tab_comments", " WHERE table_name = :p_table_name",
                   "   AND owner = :p_owner"},
                  {{"p_owner", Owner}, {"p_table_name", Table}}, {"COMMENTS"})
      .value(0);
}

QString GetCreationAndModificationTimestamp(TOraSession& Session, const QString& Owner, const QString& Object) {
  const QStringList R = FirstRow(Session,
                                 {"SELECT created, last_ddl_time", "  FROM all_objects", " WHERE owner = :owner",
                                  "   AND object_name = :object"},
                                 {{"owner", Owner}, {"object", Object}}, {"CREATED", "LAST_DDL_TIME"});
  // When the object is not found both places stay empty and the labels still appear.
  return QStringLiteral("Created: %1 - Modified: %2").arg(R.value(0), R.value(1));
}

QStringList GetServerList() {
  QStringList L;
  oradb::TOraServerEnumerator().GetServerList(L);
  L.sort();
  return L;
}

namespace {

// One call per selected row, with the grid's query refreshed afterwards.
void ForSelected(TVXDBGrid& Grid, const QStringList& Fields, const std::function<void(const QStringList&)>& Run) {
  // Run receives the values in the order of Fields, which must name columns of the grid's query.
  // Nothing happens without a dataset or a selection.
  TOraDataSet* D = Grid.DataSet();
  const QList<int> Rows = Grid.SelectedRecNos();
  if (!D || Rows.isEmpty()) return;
  // Read every row first: a statement may change what the query shows.
  QList<QStringList> Values;
  for (int RecNo : Rows) {
    QStringList V;
    for (const QString& F : Fields) V << Grid.FieldText(RecNo, F);
    Values << V;
  }
  // Controls stay disabled while the statements run and are enabled again on both paths, since an
  // exception from Run is passed on to the caller.
  D->DisableControls();
  try {
    for (const QStringList& V : Values) Run(V);
  } catch (...) {
    D->EnableControls();
    throw;
  }
  D->EnableControls();
  try {
    // The query is reopened once after all rows, even if the user declined each question or a
    // statement failed. A failure to reopen is shown here and goes no further.
    D->Close();
    OpenAndWait(*D);
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
}

}  // namespace

void SetSelectedConstraintsStatus(TOraSession& Session, const QString& Owner, const QString& Table, bool Enable,
                                  TVXDBGrid& Grid) {
  ForSelected(Grid, {"Constraint Name"},
              [&](const QStringList& V) { SetConstraintStatus(Session, Owner, Table, Enable, V[0]); });
}

void DropSelectedConstraints(TOraSession& Session, const QString& Owner, const QString& Table, TVXDBGrid& Grid) {
  // DropConstraint asks for each row separately, so answering No skips that constraint and goes on
  // with the next.
  ForSelected(Grid, {"Constraint Name"}, [&](const QStringList& V) { DropConstraint(Session, Owner, Table, V[0]); });
}

void SetSelectedTriggersStatus(TOraSession& Session, const QString& Owner, TVXDBGrid& Grid, bool Enable) {
  ForSelected(Grid, {"Trigger Name"}, [&](const QStringList& V) { SetTriggerStatus(Session, Owner, V[0], Enable); });
}

void DropSelectedTriggers(TOraSession& Session, const QString& Owner, TVXDBGrid& Grid) {
  ForSelected(Grid, {"Trigger Name"}, [&](const QStringList& V) { DropTrigger(Session, Owner, V[0]); });
}

void RevokeSelectedPrivileges(TOraSession& Session, const QString& Owner, const QString& ObjectName,
                              TVXDBGrid& Grid) {
  // V[0] is the grantee and V[1] the privilege, following the field list, while RevokePrivilege
  // takes them in the opposite order.
  ForSelected(Grid, {"Granted To", "Privilege"},
              [&](const QStringList& V) { RevokePrivilege(Session, Owner, V[1], ObjectName, V[0]); });
}

void DropSelectedSynonyms(TOraSession& Session, TVXDBGrid& Grid) {
  // The owner is read from each row, because synonyms for one object can belong to different
  // schemas; PUBLIC leads to the DROP PUBLIC SYNONYM form.
  ForSelected(Grid, {"Synonym Name", "Synonym Owner"},
              [&](const QStringList& V) { DropSynonym(Session, V[1], V[0]); });
}

namespace {

QVariantList RecordValues(TOraDataSet& Q) {
  QVariantList L;
  for (int I = 0; I < Q.FieldCount(); ++I) L << Q.Fields(I)->Value();
  return L;
}

// Writes by field position into the current record, so Values must come from RecordValues on a
// dataset with the same field layout. Surplus fields or values are left alone.
void AssignValues(TOraDataSet& Q, const QVariantList& Values) {
  Q.Edit();
  for (int I = 0; I < Q.FieldCount() && I < Values.size(); ++I) Q.Fields(I)->SetValue(Values[I]);
  Q.Post();
}

}  // namespace

void MoveRecordDown(TOraDataSet& Q) {
  // Record numbers start at 1, so the last record has a RecNo equal to RecordCount and cannot move
  // down.
  if (!Q.Active() || Q.RecNo() >= Q.RecordCount()) return;
  Q.DisableControls();
  try {
    // On record 2 of 3, A holds record 2 and B record 3; A is written to 3, then B to 2, and the
    // cursor ends on 3, following the moved values. Both must be read before the first write.
    const int RecNo = Q.RecNo();
    const QVariantList A = RecordValues(Q);
    Q.SetRecNo(RecNo + 1);
    const QVariantList B = RecordValues(Q);
    AssignValues(Q, A);
    Q.SetRecNo(RecNo);
    AssignValues(Q, B);
    Q.SetRecNo(RecNo + 1);
  } catch (...) {
    Q.EnableControls();
    throw;
  }
  Q.EnableControls();
}

void MoveRecordUp(TOraDataSet& Q) {
  if (!Q.Active() || Q.RecNo() <= 1) return;
  auto Saved = Q.AfterScroll;
  // The handler is detached so that it cannot run while the cursor steps between half-swapped
  // records. It is put back on the normal and the exception path.
  Q.AfterScroll = nullptr;
  Q.DisableControls();
  try {
    const int RecNo = Q.RecNo();
    const QVariantList A = RecordValues(Q);
    Q.SetRecNo(RecNo - 1);
    const QVariantList B = RecordValues(Q);
    AssignValues(Q, A);
    Q.SetRecNo(RecNo);
    AssignValues(Q, B);
    Q.SetRecNo(RecNo - 1);
  } catch (...) {
    Q.AfterScroll = Saved;
    Q.EnableControls();
    throw;
  }
  Q.AfterScroll = Saved;
  Q.EnableControls();
}

void RecreateFields(TOraDataSet& Q) {
  const bool Active = Q.Active();
  // The fields are rebuilt while the dataset is closed. It is reopened only if it was open before,
  // which runs the query again and does not restore the cursor position.
  if (Active) Q.Close();
  Q.CreateFieldsFromDefs();
  if (Active) OpenAndWait(Q);
}

void SaveSQL(QWidget* Owner, TInkEdit& Editor) {
  int FilterIndex = 1;
  if (!SaveFile(Owner, QString(), QStringLiteral("SQL Files (*.sql)|*.sql"), QStringLiteral("Save As"), FilterIndex,
                QString(), QStringLiteral("sql")))
    return;
  // Lets pending events run, such as repainting what the dialog covered, before the text is
  // written.
  QApplication::processEvents();
  SaveFileOrTell(Files.value(0), Editor.Text().toUtf8());
}

void CopyAllToClipboard(TInkEdit& Editor) {
  // The whole text is copied whatever is selected; afterwards the selection is gone and the caret
  // stands at the start.
  QApplication::clipboard()->setText(Editor.Text());
  Editor.ClearSelection();
  Editor.SetCaretXY({1, 1});
}

void MoveStringGridRow(QTableWidget& Grid, int Step) {
  const int R = Grid.currentRow(), To = R + Step;
  // Covers no current row (-1) and moves past either end. The two rows are swapped, not shifted,
  // so a Step of 2 leaves the row between them in place.
  if (R < 0 || To < 0 || To >= Grid.rowCount()) return;
  for (int C = 0; C < Grid.columnCount(); ++C) {
    // Items are taken out of the table first because QTableWidget refuses to insert an item it
    // already owns. An empty cell gives null, and setting null leaves the target cell empty.
    QTableWidgetItem* A = Grid.takeItem(R, C);
    QTableWidgetItem* B = Grid.takeItem(To, C);
    Grid.setItem(R, C, B);
    Grid.setItem(To, C, A);
  }
  Grid.setCurrentCell(To, Grid.currentColumn() < 0 ? 0 : Grid.currentColumn());
}

void SetQuerySessions(QObject* Owner, TOraSession* Session) {
  // Only queries that are direct children of Owner get the session; those nested under a child
  // object keep theirs.
  for (TOraQuery* Q : Owner->findChildren<TOraQuery*>(QString(), Qt::FindDirectChildrenOnly)) Q->SetSession(Session);
}
