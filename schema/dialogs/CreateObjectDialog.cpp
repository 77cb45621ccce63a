/*
 * Builds the frame that DDL dialogs share and moves their text from the fields to the server.
 * Prepare stores the session and schema and then calls Initialize; while the dialog is open, a tab
 * change calls CreateSQL, whose overrides pass their result to SetSourceSQL. Two texts are kept
 * side by side, one to run and one to display, and the Source tab's actions work on what is
 * displayed. OK just checks the fields and closes; the caller then runs ExecuteSQL and, if that
 * fails, can call Reopen to show the same input again.
 */
#include "schema/dialogs/CreateObjectDialog.h"

#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "common/FileDialogs.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraScript.h"
#include "db/OraSession.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "schema/SchemaLib.h"
#include "schema/dialogs/ColumnGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

// The Source tab is created here, before a derived constructor adds its own, and AddTabSheet
// relies on it being there. The top layout stays empty until a derived dialog fills it.
TCreateObjectBaseDialog::TCreateObjectBaseDialog(QWidget* AOwner) : TDialog(AOwner ? AOwner : MainWindowForDialogs()) {
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 0);
  FTopLayout = new QVBoxLayout;
  Layout->addLayout(FTopLayout);
  PageControl = new TVXPageControl(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->SetTabDragDrop(false);
  PageControl->SetShowCloseButton(false);
  Layout->addWidget(PageControl, 1);

  SourceTabSheet = new QWidget;
  SourceTabSheet->setObjectName(QStringLiteral("SourceTabSheet"));
  auto* SourceLayout = new QVBoxLayout(SourceTabSheet);
  SourceLayout->setContentsMargins(2, 2, 2, 2);
  SourceToolBar = new TVXToolBar(SourceTabSheet);
  SourceToolBar->setObjectName(QStringLiteral("SourceToolBar"));
  SQLEditorAction = NewAction("SQLEditorAction", "Load in Editor", 66, [this] { SQLEditorActionExecute(); });
  CopyToClipboardAction = NewAction("CopyToClipboardAction", "Copy to clipboard", 40, [this] { CopyToClipboardActionExecute(); });
  SaveToFileAction = NewAction("SaveToFileAction", "Save to a file", 167, [this] { SaveToFileActionExecute(); });
  for (QAction* A : {SQLEditorAction, CopyToClipboardAction, SaveToFileAction}) SourceToolBar->addAction(A);
  SourceLayout->addWidget(SourceToolBar);
  SourceInkEdit = new TInkEdit(SourceTabSheet);
  SourceInkEdit->setObjectName(QStringLiteral("SourceInkEdit"));
  // Read-only, because the text is regenerated from the fields and typed changes would be lost.
  SourceInkEdit->SetReadOnly(true);
  SourceInkEdit->setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
  SourceInkEdit->Gutter().SetShowLineNumbers(true);
  SourceInkEdit->RightEdge().SetPosition(80);
  InkSQLHighlighter = new TInkSQLHighlighter(this);
  InkSQLHighlighter->setObjectName(QStringLiteral("InkSQLHighlighter"));
  InkSQLHighlighter->SetSQLDialect(TInkSQLHighlighter::sqlOracle);
  SourceInkEdit->SetHighlighter(InkSQLHighlighter);
  SourceLayout->addWidget(SourceInkEdit, 1);
  PageControl->addTab(SourceTabSheet, QStringLiteral("Source"));
  // Connected after addTab: the first tab becomes current when added, and that signal would call
  // PageControlChange while the dialog is still being built.
  connect(PageControl, &QTabWidget::currentChanged, this, Guarded([this] { PageControlChange(); }));

  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  OKAction = new QAction(QStringLiteral("&OK"), this);
  OKAction->setObjectName(QStringLiteral("OKAction"));
  connect(OKAction, &QAction::triggered, this, Guarded([this] { OKActionExecute(); }));
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  // The button goes through the action, so a click and a triggered action take the same path to
  // CheckFields.
  connect(OKButton, &QPushButton::clicked, OKAction, &QAction::trigger);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  Buttons->addWidget(OKButton);
  Buttons->addWidget(CancelButton);
  Layout->addLayout(Buttons);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  Layout->addWidget(StatusBar);
  resize(600, 480);
}

// FEditors holds plain pointers, so an editor made by NewSQLEditor must live until this point. The
// sheets still exist here, and a deleted editor takes itself off its parent, so it isn't deleted a
// second time with the sheet.
TCreateObjectBaseDialog::~TCreateObjectBaseDialog() {
  for (oradb::TOraQuery* Q : findChildren<oradb::TOraQuery*>()) Q->Close();
  // Editors go before the highlighters they paint with.
  qDeleteAll(FEditors);
  delete SourceInkEdit;
  SourceInkEdit = nullptr;
}

// Tabs keep the order of the calls: with A and then B, A goes in at 0 and B at 1, and Source moves
// to 2.
QWidget* TCreateObjectBaseDialog::AddTabSheet(const QString& Caption, const QString& Name) {
  auto* Sheet = new QWidget;
  Sheet->setObjectName(Name);
  // Inserting and selecting tabs would emit currentChanged and so run CreateSQL, perhaps before
  // the fields it reads exist.
  PageControl->blockSignals(true);
  PageControl->insertTab(PageControl->indexOf(SourceTabSheet), Sheet, Caption);
  PageControl->setCurrentIndex(0);
  PageControl->blockSignals(false);
  return Sheet;
}

void TCreateObjectBaseDialog::Prepare(oradb::TOraSession* OraSession, const QString& SchemaParam,
                                      const QString& ObjectName) {
  // An empty name leaves FObjectName alone, since the Open with a name sets it first and then gets
  // here without passing it on.
  if (!ObjectName.isEmpty()) FObjectName = ObjectName;
  FOraSession = OraSession;
  // This reaches queries that are already children of the dialog; one created later, for example
  // in Initialize, must be given the session itself.
  for (oradb::TOraQuery* Q : findChildren<oradb::TOraQuery*>()) Q->SetSession(OraSession);
  FSchemaParam = SchemaParam;
  // Comes last, so an override can already use the session, schema and object name.
  Initialize();
}

bool TCreateObjectBaseDialog::Open(oradb::TOraSession* OraSession, const QString& SchemaParam) {
  Prepare(OraSession, SchemaParam);
  return exec() == QDialog::Accepted;
}

// The name is assigned directly, so an empty one clears the name of an earlier use, which Prepare
// would keep.
bool TCreateObjectBaseDialog::Open(oradb::TOraSession* OraSession, const QString& SchemaParam,
                                   const QString& ObjectName) {
  FObjectName = ObjectName;
  return Open(OraSession, SchemaParam);
}

// Prepare is skipped, so Initialize doesn't run and the fields keep their input. showEvent still
// returns to the first tab and calls FormShow.
bool TCreateObjectBaseDialog::Reopen() { return exec() == QDialog::Accepted; }

// Empties both stored texts, so nothing from an earlier use is left. The palette is read after the
// style call, so the highlighter colours are chosen for the background the editor then has.
void TCreateObjectBaseDialog::Initialize() {
  SetSourceSQL(QString());
  UpdateInkEditStyle(SourceInkEdit);
  UpdateSQLHighlighterColors(InkSQLHighlighter, SourceInkEdit->palette().color(QPalette::Base));
}

// FShowing makes a show event that arrives while this one is being handled stop after the base
// call, so FormShow isn't entered twice.
void TCreateObjectBaseDialog::showEvent(QShowEvent* Event) {
  TDialog::showEvent(Event);
  if (FShowing) return;
  FShowing = true;
  // If the dialog was closed on another tab, this emits currentChanged and so regenerates the
  // text.
  PageControl->setCurrentIndex(0);
  PageControl->setTabText(PageControl->indexOf(SourceTabSheet), QStringLiteral("Source"));
  FormShow();
  FShowing = false;
}

// Runs for a change to any tab, not just to Source, so the stored text is also renewed when the
// user moves between field tabs.
void TCreateObjectBaseDialog::PageControlChange() { CreateSQL(); }

// Nothing is executed here. When the check fails, the dialog stays open with its input.
void TCreateObjectBaseDialog::OKActionExecute() {
  if (CheckFields()) accept();
}

// Both texts are stored whichever is displayed, so the check box can switch between them without
// generating the SQL again. In a dialog that never called EnableShowPasswords the box is null and
// the shown text is used.
void TCreateObjectBaseDialog::SetSourceSQL(const QString& Text, const QString& Shown) {
  FExecuteText = Text;
  FShownText = Shown.isEmpty() ? Text : Shown;
  const bool Show = ShowPasswordsCheckBox && ShowPasswordsCheckBox->isChecked();
  SourceInkEdit->SetText(Show ? FExecuteText : FShownText);
  // The text is read from its start.
  SourceInkEdit->SetCaretXY({1, 1});
  SourceInkEdit->SetLeftChar(1);
  SourceInkEdit->SetTopLine(1);
}

QString TCreateObjectBaseDialog::SourceText() const { return SourceInkEdit->Text(); }

void TCreateObjectBaseDialog::EnableShowPasswords() {
  ShowPasswordsCheckBox = new QCheckBox(QStringLiteral("Show passwords"), SourceToolBar);
  ShowPasswordsCheckBox->setObjectName(QStringLiteral("ShowPasswordsCheckBox"));
  SourceToolBar->addWidget(ShowPasswordsCheckBox);
  // The arguments are the stored texts themselves, so storing them again changes nothing and just
  // the displayed one is swapped.
  connect(ShowPasswordsCheckBox, &QCheckBox::toggled, this, Guarded([this] { SetSourceSQL(FExecuteText, FShownText); }));
}

// The displayed text is handed over, so a masked password stays masked. The dialog closes with
// reject so that Open returns false and the caller doesn't run the text as well. The target reads
// schema@server, or is empty without a session.
void TCreateObjectBaseDialog::SQLEditorActionExecute() {
  const QString Target = FOraSession ? QStringLiteral("%1@%2").arg(FOraSession->Schema(), FOraSession->Server()) : QString();
  SchemaHost().LoadSQLIntoEditor(Target, SourceInkEdit->Text());
  reject();
}

void TCreateObjectBaseDialog::CopyToClipboardActionExecute() { QApplication::clipboard()->setText(SourceInkEdit->Text()); }

void TCreateObjectBaseDialog::SaveToFileActionExecute() {
  int FilterIndex = 1;
  if (!SaveFile(this, QString(), QStringLiteral("SQL Files (*.sql)|*.sql|All Files (*.*)|*.*"), QStringLiteral("Save As"),
                FilterIndex, QString(), QStringLiteral("sql")) ||
      Files.isEmpty())
    return;
  // Writes what the tab displays, encoded as UTF-8, and not the text ExecuteSQL runs.
  SaveFileOrTell(Files.first(), SourceInkEdit->Text().toUtf8());
}

void TCreateObjectBaseDialog::OraScriptError(const oradb::EOraError& E, oradb::TErrorAction& Action) {
  ShowErrorMessage(E.Message());
  Action = oradb::eaFail;
}

bool TCreateObjectBaseDialog::ExecuteSQL() {
  // Fields that do not check (the box has said why) run nothing.
  if (!CheckFields()) return false;
  oradb::TOraScript Script;
  Script.SetSession(FOraSession);
  // Fields may have changed since the last tab change, so the text is rebuilt before it is handed
  // to the script.
  CreateSQL();
  // The stored text is used and not the editor's, which may hold the mask in place of a password.
  Script.SetSQLText(FExecuteText);
  Script.OnError = [this](QObject*, const oradb::EOraError& E, const QString&, oradb::TErrorAction& Action) {
    OraScriptError(E, Action);
  };
  // Override cursors stack, so this one needs exactly one restore on each way out: success, a
  // database error and any other exception.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    Script.Execute();
  } catch (const oradb::EOraError&) {
    QApplication::restoreOverrideCursor();
    return false;
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

// The font is copied from the Source editor, which the constructor has already made.
TInkEdit* TCreateObjectBaseDialog::NewSQLEditor(QWidget* Parent, const QString& Name) {
  auto* E = new TInkEdit(Parent);
  E->setObjectName(Name);
  E->setFont(SourceInkEdit->font());
  E->Gutter().SetShowLineNumbers(true);
  // Owned by the dialog and not by the editor. The destructor depends on this: it deletes the
  // editors in FEditors first, while their highlighters still exist.
  auto* H = new TInkSQLHighlighter(this);
  H->SetSQLDialect(TInkSQLHighlighter::sqlOracle);
  E->SetHighlighter(H);
  UpdateInkEditStyle(E);
  UpdateSQLHighlighterColors(H, E->palette().color(QPalette::Base));
  FEditors << E;
  return E;
}

// The whole text of an editor without the line break that ends its last line.
QString EditorText(const TInkEdit* Editor) {
  QString T = Editor->Text();
  // The two-character break is tested first, because it ends in a line feed too and the other
  // branch would leave its carriage return behind. One break is removed at most: "A\n\n" becomes
  // "A\n".
  if (T.endsWith(QStringLiteral("\r\n")))
    T.chop(2);
  else if (T.endsWith(QLatin1Char('\n')))
    T.chop(1);
  return T;
}

// The action belongs to the dialog, and Run is wrapped in Guarded like the other handlers here.
// Image is merely stored as a property; callers without an image number pass -1.
QAction* TCreateObjectBaseDialog::NewAction(const char* Name, const char* Hint, int Image, std::function<void()> Run) {
  auto* A = new QAction(QString::fromLatin1(Hint), this);
  A->setObjectName(QString::fromLatin1(Name));
  A->setToolTip(QString::fromLatin1(Hint));
  A->setProperty("ImageIndex", Image);
  connect(A, &QAction::triggered, this, Guarded(std::move(Run)));
  return A;
}

// The actions keep the bare Table pointer, so the table must live as long as they can be
// triggered. After must not be empty, since calling an empty std::function throws. It also runs
// when the table did nothing, such as Move up on the first row.
TCreateObjectBaseDialog::TColumnActions TCreateObjectBaseDialog::NewColumnActions(TColumnTable* Table, const char* UpHint,
                                                                                 const char* DownHint, std::function<void()> After) {
  const TColumnActions A = {NewAction("MoveUpAction", UpHint, -1, [Table, After] { Table->MoveUp(); After(); }),
                            NewAction("MoveDownAction", DownHint, -1, [Table, After] { Table->MoveDown(); After(); }),
                            NewAction("AddColumnAction", "Add column", 109, [Table, After] { Table->Append(); After(); }),
                            NewAction("DeleteColumnAction", "Delete column", 61, [Table, After] { Table->Delete(); After(); })};
  SetMoveIcons(A.MoveUp, A.MoveDown);
  return A;
}

void SetMoveIcons(QAction* Up, QAction* Down) {
  Up->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowUp));
  Down->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
}

// The sheet owns the grid and the bar. The actions stay with their own parent, because adding one
// to a tool bar doesn't transfer ownership. An empty list leaves out the bar.
TColumnGrid* TCreateObjectBaseDialog::AddGridTab(const QString& Caption, const QString& Name, TColumnTable* Table,
                                                 const QList<TGridColumn>& Columns, const QString& GridName,
                                                 const QList<QAction*>& Actions) {
  QWidget* Sheet = AddTabSheet(Caption, Name);
  auto* L = new QVBoxLayout(Sheet);
  L->setContentsMargins(2, 2, 2, 2);
  auto* Grid = new TColumnGrid(Table, Columns, Sheet);
  Grid->setObjectName(GridName);
  L->addWidget(Grid, 1);
  if (!Actions.isEmpty()) {
    auto* Bar = new TVXToolBar(Sheet);
    Bar->setObjectName(QStringLiteral("ColumnsToolBar"));
    for (QAction* A : Actions) Bar->addAction(A);
    L->addWidget(Bar);
  }
  return Grid;
}

// The table must have fields named COLUMN_NAME and COLUMN_COMMENT; a missing one would show as
// blank cells. Given the table of another grid, this tab shares its rows and its cursor.
TColumnGrid* TCreateObjectBaseDialog::AddColumnCommentsTab(TColumnTable* Table) {
  TColumnGrid* Grid = AddGridTab(QStringLiteral("Column Comments"), QStringLiteral("ColumnCommentsTabSheet"), Table,
                                 {{"COLUMN_NAME", "Column Name", TGridColumn::gcText, {}, true},
                                  {"COLUMN_COMMENT", "Column Comment", TGridColumn::gcText}},
                                 QStringLiteral("ColumnCommentsDBGrid"), {});
  Grid->GridModel()->OnGetCellParams = [](int, const QString& Field, QColor& Bg, QColor&) {
    // The palette is read at each request, so a changed application palette is followed. The text
    // colour is left invalid and stays the grid's own.
    if (Field == QStringLiteral("COLUMN_NAME")) Bg = QApplication::palette().color(QPalette::Button);
  };
  return Grid;
}

// The constant false lets a check report and fail in one statement, as in return FieldError(...).
// The focus is set once the message call has returned.
bool TCreateObjectBaseDialog::FieldError(const QString& Message, QWidget* Focus) {
  ShowErrorMessage(Message);
  if (Focus) Focus->setFocus();
  return false;
}

// Row is called with the query already on the record. It must not move the query, since the loop
// does that, nor keep the reference, since the query ends with this call. Exceptions from the
// query or from Row reach the caller after the cursor is restored.
void TCreateObjectBaseDialog::QueryRows(const QString& SQL, const TParams& Params,
                                        const std::function<void(oradb::TOraQuery&)>& Row) {
  oradb::TOraQuery Q;
  Q.SetSession(FOraSession);
  Q.SetSQLText(SQL);
  for (const auto& P : Params) BindParam(Q, P.first, P.second);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    OpenAndWait(Q);
    for (Q.First(); !Q.Eof(); Q.Next()) Row(Q);
    Q.Close();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

// Values keep the order of the query, duplicates included; a query without rows gives an empty
// list.
QStringList TCreateObjectBaseDialog::QueryList(const QString& SQL, const QString& Column, const TParams& Params) {
  QStringList Out;
  QueryRows(SQL, Params, [&](oradb::TOraQuery& Q) { Out << Q.FieldByName(Column)->AsString(); });
  return Out;
}

TVXEdit* NewUpperCaseEdit(QWidget* Parent, const QString& Name, const QString& Hint) {
  auto* E = new TVXEdit(Parent);
  E->setObjectName(Name);
  E->setToolTip(Hint);
  E->setPlaceholderText(Hint);
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    // Text already in upper case is left alone, because setText would clear the undo history on
    // each key.
    if (T == T.toUpper()) return;
    const int Pos = E->cursorPosition();
    E->setText(T.toUpper());
    // setText puts the cursor at the end, which would disturb typing in the middle of a name. Text
    // set by code doesn't emit textEdited and so keeps its case.
    E->setCursorPosition(Pos);
  });
  return E;
}

void AddLabelledRow(QVBoxLayout* Layout, const QString& Label, QWidget* Field) {
  auto* Row = new QHBoxLayout;
  auto* L = new QLabel(Label, Field->parentWidget());
  // The common minimum width lines up the fields of successive rows, as long as no label is wider.
  L->setMinimumWidth(90);
  // With a buddy set, a shortcut letter marked by & in the label moves the focus to the field.
  L->setBuddy(Field);
  Row->addWidget(L);
  Row->addWidget(Field, 1);
  Layout->addLayout(Row);
}
