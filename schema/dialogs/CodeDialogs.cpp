/*
 * Builds CREATE OR REPLACE statements for functions, procedures and packages from what the user
 * enters. The function and procedure dialogs are one class with a flag: CreateSQL puts together
 * the name, the parameter grid, the return type and the body text, and Initialize supplies a
 * starting body. The package dialog works the other way round: its two editors hold complete
 * statements, which PackageNameEditExit drafts from the name and CreateSQL merely joins.
 */
#include "schema/dialogs/CodeDialogs.h"
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"
#include "controls/EditorStyle.h"
#include "controls/VXControls.h"
#include "controls/VXToolBar.h"
#include "editor/widget/InkEdit.h"
#include "schema/dialogs/CreateTableDialog.h"
#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"

#include <QAction>
#include <QVBoxLayout>

namespace {

// These pointers turn null by themselves when their dialogs are destroyed.
QPointer<TCreateFunctionDialog> GCreateFunctionDialog;
QPointer<TCreateProcedureDialog> GCreateProcedureDialog;
QPointer<TCreatePackageDialog> GCreatePackageDialog;

}  // namespace

// Names only, without lengths, because PL/SQL allows no size on a parameter or return type:
// VARCHAR2 is accepted there, VARCHAR2(30) is not. The same list feeds the parameter grid and the
// return type box.
QStringList ParameterDataTypes() {
  return {"BFILE", "BINARY_INTEGER", "BLOB",  "CHAR",     "CLOB",      "DATE",   "NCHAR",    "NCLOB",  "NUMBER",
          "NVARCHAR2", "PLS_INTEGER", "RAW", "ROWID", "TIMESTAMP", "UROWID", "VARCHAR2", "XMLTYPE"};
}

// The flag picks the names and labels and decides whether there is a return type at all. For
// procedures ReturnTypeComboBox stays null, so code that uses it must test FFunction first, as
// CheckFields and CreateSQL do.
TCreateRoutineDialog::TCreateRoutineDialog(QWidget* AOwner, bool Function) : TCreateObjectBaseDialog(AOwner), FFunction(Function) {
  setObjectName(Function ? QStringLiteral("CreateFunctionDialog") : QStringLiteral("CreateProcedureDialog"));
  setWindowTitle(Function ? QStringLiteral("Create Functioin") : QStringLiteral("Create Procedure"));
  NameEdit = NewUpperCaseEdit(this, Function ? QStringLiteral("FunctionNameEdit") : QStringLiteral("ProcedureNameEdit"),
                              Function ? QStringLiteral("Function name") : QStringLiteral("Proecedure name"));
  AddLabelledRow(TopLayout(), Function ? QStringLiteral("Function Name") : QStringLiteral("Procedure Name"), NameEdit);
  connect(NameEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  if (Function) {
    ReturnTypeComboBox = new TVXComboBox(this);
    ReturnTypeComboBox->setObjectName(QStringLiteral("ReturnTypeComboBox"));
    ReturnTypeComboBox->setToolTip(QStringLiteral("Return type"));
    // Editable, so that types outside the list can be typed in, such as a %TYPE reference or a
    // type declared in a package.
    ReturnTypeComboBox->setEditable(true);
    ReturnTypeComboBox->addItems(ParameterDataTypes());
    // Adding items to an empty combo box selects the first one. Clearing the selection makes the
    // user choose, and CheckFields reports a box left empty. The signal is connected afterwards,
    // so this causes no refresh.
    ReturnTypeComboBox->setCurrentIndex(-1);
    AddLabelledRow(TopLayout(), QStringLiteral("Return Type"), ReturnTypeComboBox);
    connect(ReturnTypeComboBox, &QComboBox::currentTextChanged, this, Guarded([this] { PageControlChange(); }));
  }
  ColumnsQuery = new TColumnTable({"COLUMN_NAME", "INOUT", "DATA_TYPE"}, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  // The callback is empty because nothing in this dialog is enabled or coloured according to the
  // rows.
  const TColumnActions A = NewColumnActions(ColumnsQuery, "Move selected row up", "Move selected row down", [] {});
  MoveUpAction = A.MoveUp;
  MoveDownAction = A.MoveDown;
  AddColumnAction = A.Add;
  DeleteColumnAction = A.Delete;
  ColumnsDBGrid = AddGridTab(QStringLiteral("Parameters"), QStringLiteral("ParametersTabSheet"), ColumnsQuery,
                             {{"COLUMN_NAME", "Column Name", TGridColumn::gcText},
                              {"INOUT", "In/Out", TGridColumn::gcPick, {"IN", "OUT", "IN OUT"}},
                              {"DATA_TYPE", "Data Type", TGridColumn::gcPick, ParameterDataTypes()}},
                             QStringLiteral("ColumnsDBGrid"), {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction});
  QWidget* Body = AddTabSheet(QStringLiteral("Body"), QStringLiteral("BodyTabSheet"));
  auto* BL = new QVBoxLayout(Body);
  BL->setContentsMargins(2, 2, 2, 2);
  BodyInkEdit = NewSQLEditor(Body, QStringLiteral("BodyInkEdit"));
  BL->addWidget(BodyInkEdit, 1);
  resize(560, 420);
  StoreDesignedSize();
}

void TCreateRoutineDialog::FormShow() { NameEdit->setFocus(); }

// Clears the parameters and puts a fresh skeleton into the body. PL/SQL wants at least one
// statement between BEGIN and END, and a function's RETURN needs an expression, so neither
// skeleton compiles until the user fills it in.
void TCreateRoutineDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  UpdateInkEditStyle(BodyInkEdit);
  ColumnsQuery->Clear();
  BodyInkEdit->SetText(FFunction ? QStringLiteral("BEGIN") + KLB + KLB + QStringLiteral("  RETURN ;") + KLB + QStringLiteral("END;")
                                 : QStringLiteral("BEGIN") + KLB + KLB + QStringLiteral("END;"));
}

// A name or return type made up of blanks counts as missing. The return type is looked at for
// functions only, since procedures have no box for it.
bool TCreateRoutineDialog::CheckFields() {
  if (NameEdit->text().trimmed().isEmpty())
    return FieldError(FFunction ? QStringLiteral("Set function name.") : QStringLiteral("Set procedure name."), NameEdit);
  if (FFunction && ReturnTypeComboBox->currentText().trimmed().isEmpty())
    return FieldError(QStringLiteral("Set return type."), ReturnTypeComboBox);
  return true;
}

// Puts the statement together from top to bottom. Quoting aside, a function F in schema S with A
// IN NUMBER and B VARCHAR2 that returns DATE gives "CREATE OR REPLACE FUNCTION S.F (", then "A IN
// NUMBER," and "B VARCHAR2)" on lines of their own, then "RETURN DATE", "AS" and the body.
void TCreateRoutineDialog::CreateSQL() {
  QString S = QStringLiteral("CREATE OR REPLACE %1 %2.%3")
                  .arg(FFunction ? QStringLiteral("FUNCTION") : QStringLiteral("PROCEDURE"), QuoteName(FSchemaParam),
                       TypedName(NameEdit->text()));
  const int N = ColumnsQuery->RecordCount();
  // Without parameters the brackets are left out altogether, as PL/SQL does not accept an empty
  // pair.
  if (N > 0) {
    S += QStringLiteral(" (") + KLB;
    for (int I = 0; I < N; ++I) {
      S += QStringLiteral("  ") + TypedName(ColumnsQuery->Value(I, "COLUMN_NAME"));
      const QString InOut = ColumnsQuery->Value(I, "INOUT").trimmed();
      // A blank mode is simply omitted, and Oracle then takes the parameter as IN.
      if (!InOut.isEmpty()) S += QLatin1Char(' ') + InOut;
      S += QLatin1Char(' ') + ColumnsQuery->Value(I, "DATA_TYPE").trimmed();
      // The last row closes the bracket where the others get a comma: with N = 2, row 0 ends in
      // "," and row 1 in ")".
      S += I < N - 1 ? QLatin1Char(',') + KLB : QStringLiteral(")") + KLB;
    }
  } else {
    S += KLB;
  }
  if (FFunction) S += QStringLiteral("  RETURN ") + ReturnTypeComboBox->currentText().trimmed() + KLB;
  // The editor's text follows AS directly, so local declarations belong in the editor, above
  // BEGIN.
  S += QStringLiteral("AS") + KLB + EditorText(BodyInkEdit);
  SetSourceSQL(S);
}

TCreatePackageDialog::TCreatePackageDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreatePackageDialog"));
  setWindowTitle(QStringLiteral("Create Package"));
  PackageNameEdit = NewUpperCaseEdit(this, QStringLiteral("PackageNameEdit"), QStringLiteral("Package name"));
  AddLabelledRow(TopLayout(), QStringLiteral("Package Name"), PackageNameEdit);
  // Waits for the finished name instead of following each keystroke. With textChanged, the first
  // letter would already fill the empty editors, and PackageNameEditExit would then leave that
  // skeleton alone for the rest of the name.
  connect(PackageNameEdit, &QLineEdit::editingFinished, this, Guarded([this] { PackageNameEditExit(); }));
  // Creates the two tabs alike, specification first. The conditional at the end of the loop
  // chooses which member receives the editor.
  for (bool Head : {true, false}) {
    QWidget* Sheet = AddTabSheet(Head ? QStringLiteral("Specification") : QStringLiteral("Body"),
                                 Head ? QStringLiteral("SpecificationTabSheet") : QStringLiteral("BodyTabSheet"));
    auto* L = new QVBoxLayout(Sheet);
    L->setContentsMargins(2, 2, 2, 2);
    TInkEdit* E = NewSQLEditor(Sheet, Head ? QStringLiteral("SpecificationInkEdit") : QStringLiteral("BodyInkEdit"));
    L->addWidget(E, 1);
    (Head ? SpecificationInkEdit : BodyInkEdit) = E;
  }
  resize(560, 420);
  StoreDesignedSize();
}

void TCreatePackageDialog::FormShow() { PackageNameEdit->setFocus(); }

// Drafts each statement only while its editor is blank, so text the user has written is kept. It
// follows that a later change of the name does not reach an editor already filled: after PKG1 and
// then PKG2, both still say PKG1 and have to be edited by hand.
void TCreatePackageDialog::PackageNameEditExit() {
  const QString Name = TypedName(PackageNameEdit->text());
  if (Name.isEmpty()) return;
  // The schema goes into the heading only. The label after END takes the bare name, because PL/SQL
  // allows no schema there.
  const QString Target = QuoteName(FSchemaParam) + QLatin1Char('.') + Name;
  if (SpecificationInkEdit->Text().trimmed().isEmpty())
    SpecificationInkEdit->SetText(QStringLiteral("CREATE OR REPLACE PACKAGE %1 AS").arg(Target) + KLB + KLB +
                                  QStringLiteral("END %1;").arg(Name));
  if (BodyInkEdit->Text().trimmed().isEmpty())
    BodyInkEdit->SetText(QStringLiteral("CREATE OR REPLACE PACKAGE BODY %1 AS").arg(Target) + KLB + KLB +
                         QStringLiteral("END %1;").arg(Name));
}

// The slash on a line of its own ends the specification, as in SQL*Plus; semicolons can't do that,
// since they also occur inside the unit. The name field isn't used here, so the statements are
// exactly what the editors hold.
void TCreatePackageDialog::CreateSQL() {
  SetSourceSQL(EditorText(SpecificationInkEdit) + KLB + QLatin1Char('/') + KLB + EditorText(BodyInkEdit));
}

// These three pass their own QPointer to DialogInstance, so each kind of dialog is tracked
// separately.
TCreateFunctionDialog* CreateFunctionDialog() { return DialogInstance(GCreateFunctionDialog); }
TCreateProcedureDialog* CreateProcedureDialog() { return DialogInstance(GCreateProcedureDialog); }
TCreatePackageDialog* CreatePackageDialog() { return DialogInstance(GCreatePackageDialog); }
