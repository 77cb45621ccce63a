/*
 * Connects the schema browser's actions to the dialogs that create, alter and grant. Bind looks up
 * an action by name, enables it and attaches a handler; BindCreate and BindCreateFor wrap it for
 * the common cases. When triggered, those handlers fetch a dialog and pass it to RunDialog, which
 * opens it, runs its text, updates the tree and confirms. The password change has its own path,
 * because it runs a single statement and leaves the tree alone.
 */
#include "schema/dialogs/DialogActions.h"

#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "db/OraSession.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaBrowserFrame.h"
#include "schema/dialogs/AccountDialogs.h"
#include "schema/dialogs/AlterTableDialog.h"
#include "schema/dialogs/CodeDialogs.h"
#include "schema/dialogs/CreateTableDialog.h"
#include "schema/dialogs/SchemaObjectDialogs.h"
#include "schema/dialogs/TableObjectDialogs.h"
#include "schema/dialogs/ViewDialogs.h"

#include <QAction>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

// How RunDialog updates the browser after a run: aReload refreshes the tree, where a new object
// may have appeared, and aTreeClick shows the selected object again.
enum TAfter { aReload, aTreeClick };

// The selected object when its kind is one of Kinds (empty Kinds: any kind).
QString SelectedObject(TSchemaBrowserFrame* F, const QStringList& Kinds) {
  TObjectTreeFrame* T = F->ObjectTreeFrame();
  if (T->ObjectName().isEmpty()) return QString();
  // With Kinds holding only TABLE, a selected view yields an empty string, the same result as no
  // selection.
  if (!Kinds.isEmpty() && !Kinds.contains(T->ObjectType())) return QString();
  return T->ObjectName();
}

// Opens a DDL dialog, runs its text after OK and confirms; the dialog is
// freed after use. Message is read before the dialog goes.
void RunDialog(TSchemaBrowserFrame* F, TCreateObjectBaseDialog* Dialog, bool WithObject, const QString& Object,
               TAfter After, const std::function<QString()>& Message) {
  // Takes ownership, so early returns and exceptions free the dialog too; callers must not use the
  // pointer after RunDialog.
  std::unique_ptr<TCreateObjectBaseDialog> Owner(Dialog);
  oradb::TOraSession* S = F->ObjectTreeFrame()->Session();
  bool Ok = WithObject ? Dialog->Open(S, F->SchemaParam(), Object) : Dialog->Open(S, F->SchemaParam());
  // A text that failed (its error shown) leaves the input for a correction, Load in Editor or Cancel.
  bool Failed = false;
  // Each failed run reopens the same dialog with its input. Failing once and then cancelling ends
  // with Ok false and Failed true, so the tree is still updated but no confirmation appears.
  while (Ok && !Dialog->ExecuteSQL()) {
    Failed = true;
    Ok = Dialog->Reopen();
  }
  // Cancelled before anything ran, so there is nothing new to show.
  if (!Ok && !Failed) return;
  const QString Text = Ok ? Message() : QString();
  Owner.reset();
  // The statements before a failure stay done: the tree shows what is there now.
  if (After == aReload)
    F->ObjectTreeFrame()->Refresh();
  else
    F->TreeClick();
  if (Ok) ShowInfoMessage(Text);
}

// An unknown action name is skipped silently. F is the connection's context object, so the handler
// is dropped when the frame is destroyed.
void Bind(TSchemaBrowserFrame* F, const char* Name, std::function<void()> Run) {
  QAction* A = F->FindAction(QString::fromLatin1(Name));
  if (!A) return;
  A->setEnabled(true);
  QObject::connect(A, &QAction::triggered, F, Guarded(std::move(Run)));
}

// Accessor is called on each trigger, not while binding, because RunDialog frees the dialog every
// time. Message is captured as a bare pointer, so it must outlive the connection, as a string
// literal does.
template <class T>
void BindCreate(TSchemaBrowserFrame* F, const char* Name, T* (*Accessor)(), const char* Message) {
  Bind(F, Name, [F, Accessor, Message] {
    RunDialog(F, Accessor(), false, QString(), aReload, [Message] { return QString::fromLatin1(Message); });
  });
}

// The selection is read when the action fires, so the dialog gets the object selected at that
// moment.
template <class T>
void BindCreateFor(TSchemaBrowserFrame* F, const char* Name, T* (*Accessor)(), const char* Message, const QStringList& Kinds) {
  Bind(F, Name, [F, Accessor, Message, Kinds] {
    RunDialog(F, Accessor(), true, SelectedObject(F, Kinds), aReload, [Message] { return QString::fromLatin1(Message); });
  });
}

}  // namespace

// Call it once per frame, after the actions exist: a second call would connect the handlers again
// and open a dialog twice per click.
void ConnectDialogActions(TSchemaBrowserFrame* F) {
  BindCreate(F, "CreateTableAction", &CreateTableDialog, "Table created.");
  BindCreate(F, "CreateViewAction", &CreateViewDialog, "View created.");
  BindCreate(F, "CreateFunctionAction", &CreateFunctionDialog, "Function created.");
  BindCreate(F, "CreateProcedureAction", &CreateProcedureDialog, "Procedure created.");
  BindCreate(F, "CreatePackageAction", &CreatePackageDialog, "Package created.");
  BindCreate(F, "CreateSequenceAction", &CreateSequenceDialog, "Sequence created.");
  BindCreate(F, "CreateDBLinkAction", &CreateDBLinkDialog, "Database link created.");
  BindCreate(F, "CreateUserAction", &CreateUserDialog, "User created.");
  // A table-bound dialog takes the selected object only when it is of a kind it can be bound to.
  const QStringList Tables = {QStringLiteral("TABLE")};
  const QStringList TablesAndViews = {QStringLiteral("TABLE"), QStringLiteral("VIEW")};
  BindCreateFor(F, "CreateConstraintAction", &CreateConstraintDialog, "Constraint created.", Tables);
  BindCreateFor(F, "CreateIndexAction", &CreateIndexDialog, "Index created.", Tables);
  BindCreateFor(F, "CreateTriggerAction", &CreateTriggerDialog, "Trigger created.", TablesAndViews);
  BindCreateFor(F, "CreateSynonymAction", &CreateSynonymDialog, "Synonym created.", {});
  // The first action of each pair only triggers the second, so both share one handler and one kind
  // filter.
  const char* const ForObject[4][2] = {{"CreateConstraintForObjectAction", "CreateConstraintAction"},
                                       {"CreateIndexForObjectAction", "CreateIndexAction"},
                                       {"CreateSynonymForObjectAction", "CreateSynonymAction"},
                                       {"CreateTriggerForObjectAction", "CreateTriggerAction"}};
  for (const auto& Pair : ForObject) {
    QAction* Target = F->FindAction(QString::fromLatin1(Pair[1]));
    Bind(F, Pair[0], [Target] {
      if (Target) Target->trigger();
    });
  }
  Bind(F, "AlterTableAction", [F] {
    TAlterTableDialog* D = AlterTableDialog();
    // D stays valid inside this lambda because RunDialog calls it before freeing the dialog.
    RunDialog(F, D, true, F->ObjectTreeFrame()->ObjectName(), aTreeClick, [D] {
      return D->AlterTableRadioButton->isChecked() ? QStringLiteral("Table altered.") : QStringLiteral("Table recreated.");
    });
  });
  Bind(F, "AlterViewAction", [F] {
    RunDialog(F, AlterViewDialog(), true, F->ObjectTreeFrame()->ObjectName(), aTreeClick,
              [] { return QStringLiteral("View altered."); });
  });
  Bind(F, "GrantPrivilegesForObjectAction", [F] {
    RunDialog(F, GrantPrivilegesDialog(), true, F->ObjectTreeFrame()->ObjectName(), aTreeClick,
              [] { return QStringLiteral("Privileges granted."); });
  });
  Bind(F, "ChangeUserPasswordAction", [F] {
    TChangeUserPasswordDialog* D = ChangeUserPasswordDialog();
    if (!D->Open(F->ObjectTreeFrame()->ObjectName())) return;
    // The statement has to be fetched before ClearPassword, since it is built from the password
    // held by the dialog.
    const QString SQL = D->GetSQL();
    D->ClearPassword();
    try {
      F->ObjectTreeFrame()->Session()->ExecSQL(SQL);
    } catch (const std::exception& E) {
      ShowErrorMessage(QString::fromUtf8(E.what()));
      return;
    }
    ShowInfoMessage(QStringLiteral("Password changed."));
  });
}
