/*
 * Shows the saved connections in two grids, one for client and one for direct entries, and logs
 * the session on with the chosen one. The grids are the working copy: LoadConnections fills them
 * from the ini file, the add, edit and remove actions change them, and SaveConnections writes both
 * back whole. Passwords stay out of the entry text; they are looked up by PasswordKey in
 * FPasswords, then in the password store, and at last by asking. SetConnectDialog must run before
 * the dialog is executed, since it supplies the session and loads the list.
 */
#include "connections/ConnectList.h"

#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "connections/ConnectDialogs.h"
#include "connections/PasswordStore.h"
#include "controls/VXStringGrid.h"
#include "db/OraError.h"
#include "db/OraSession.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace {

// Both grids share one layout: column 0 user, 1 database, 2 the full entry text, 3 home. Row 0
// holds the headings, so a row count of 1 means an empty list and entries start at row 1.
TVXStringGrid* NewGrid(QWidget* Parent, const char* Name) {
  auto* G = new TVXStringGrid(Parent);
  G->setObjectName(QString::fromLatin1(Name));
  G->SetColCount(4);
  G->SetRowCount(1);
  for (int C = 0; C < 4; ++C) G->setColumnWidth(C, 130);
  G->verticalHeader()->setDefaultSectionSize(17);
  return G;
}

}  // namespace

TConnectListDialog::TConnectListDialog(QWidget* Parent) : TDialog(Parent) {
  setObjectName(QStringLiteral("ConnectListDialog"));
  setWindowTitle(QStringLiteral("New Connection"));
  auto* Layout = new QVBoxLayout(this);
  auto* Tools = new QToolBar(this);
  Tools->setObjectName(QStringLiteral("ToolBar"));
  AddConnectionAction = Tools->addAction(QStringLiteral("Add"));
  AddConnectionAction->setObjectName(QStringLiteral("AddConnectionAction"));
  AddConnectionAction->setToolTip(QStringLiteral("Add connection"));
  RemoveConnectionAction = Tools->addAction(QStringLiteral("Remove"));
  RemoveConnectionAction->setObjectName(QStringLiteral("RemoveConnectionAction"));
  RemoveConnectionAction->setToolTip(QStringLiteral("Remove connection"));
  Tools->addSeparator();
  EditConnectionAction = Tools->addAction(QStringLiteral("Edit"));
  EditConnectionAction->setObjectName(QStringLiteral("EditConnectionAction"));
  EditConnectionAction->setToolTip(QStringLiteral("Edit connection"));
  Layout->addWidget(Tools);

  auto* Mode = new QGroupBox(QStringLiteral("Mode"), this);
  Mode->setObjectName(QStringLiteral("ModeGroupBox"));
  auto* ModeLayout = new QHBoxLayout(Mode);
  ClientModeRadioButton = new QRadioButton(QStringLiteral(" Client"), Mode);
  ClientModeRadioButton->setObjectName(QStringLiteral("ClientModeRadioButton"));
  ClientModeRadioButton->setChecked(true);
  DirectModeRadioButton = new QRadioButton(QStringLiteral(" Direct"), Mode);
  DirectModeRadioButton->setObjectName(QStringLiteral("DirectModeRadioButton"));
  ModeLayout->addWidget(ClientModeRadioButton);
  ModeLayout->addWidget(DirectModeRadioButton);
  Layout->addWidget(Mode);

  ClientConnectionsStringGrid = NewGrid(this, "ClientConnectionsStringGrid");
  DirectConnectionsStringGrid = NewGrid(this, "DirectConnectionsStringGrid");
  Layout->addWidget(ClientConnectionsStringGrid, 1);
  Layout->addWidget(DirectConnectionsStringGrid, 1);

  ConnectAction = new QAction(QStringLiteral("&Connect"), this);
  ConnectAction->setObjectName(QStringLiteral("ConnectAction"));
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  auto* Connect = new QPushButton(ConnectAction->text(), this);
  Connect->setObjectName(QStringLiteral("ConnectButton"));
  Connect->setDefault(true);
  auto* Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Cancel->setObjectName(QStringLiteral("CancelButton"));
  Buttons->addWidget(Connect);
  Buttons->addWidget(Cancel);
  Layout->addLayout(Buttons);

  // A plain push button does not follow an action by itself, so the enabled state that SetupGrid
  // gives to ConnectAction is copied to the button on each change.
  connect(ConnectAction, &QAction::changed, Connect, Guarded([this, Connect] { Connect->setEnabled(ConnectAction->isEnabled()); }));
  connect(Connect, &QPushButton::clicked, ConnectAction, &QAction::trigger);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ConnectAction, &QAction::triggered, this, Guarded([this] { ConnectSelected(); }));
  connect(AddConnectionAction, &QAction::triggered, this, Guarded([this] { AddConnection(); }));
  connect(EditConnectionAction, &QAction::triggered, this, Guarded([this] { EditConnection(); }));
  connect(RemoveConnectionAction, &QAction::triggered, this, Guarded([this] { RemoveConnection(); }));
  // Switching the mode toggles both buttons, so SetupGrid runs twice. That is harmless, because it
  // only derives the display from the current state.
  for (QRadioButton* R : {ClientModeRadioButton, DirectModeRadioButton})
    connect(R, &QRadioButton::toggled, this, Guarded([this] { SetupGrid(); }));
  for (TVXStringGrid* G : {ClientConnectionsStringGrid, DirectConnectionsStringGrid})
    connect(G, &QTableWidget::cellDoubleClicked, this, Guarded([this] { ConnectAction->trigger(); }));
  // The client button was checked before its signal was connected, so the first setup has to be
  // called directly.
  SetupGrid();
}

bool TConnectListDialog::DirectMode() const { return DirectModeRadioButton->isChecked(); }

void TConnectListDialog::SetDirectMode(bool Value) {
  (Value ? DirectModeRadioButton : ClientModeRadioButton)->setChecked(true);
  // setChecked emits nothing when the button is already checked, so the grid is refreshed
  // explicitly.
  SetupGrid();
}

TVXStringGrid* TConnectListDialog::ActiveGrid() const {
  return DirectMode() ? DirectConnectionsStringGrid : ClientConnectionsStringGrid;
}

void TConnectListDialog::SetConnectDialog(oradb::TConnectDialog* Value) {
  FConnectDialog = Value;
  LoadConnections();
  SetupGrid();
}

// Shows the grid of the current mode and enables the actions to match its content. It has to run
// after anything that changes the mode or turns an empty list into a filled one or back.
void TConnectListDialog::SetupGrid() {
  ClientConnectionsStringGrid->setVisible(!DirectMode());
  DirectConnectionsStringGrid->setVisible(DirectMode());
  TVXStringGrid* G = ActiveGrid();
  G->SetCells(0, 0, QStringLiteral("User"));
  G->SetCells(1, 0, QStringLiteral("Database"));
  G->SetCells(3, 0, QStringLiteral("Home"));
  // Column 2 is hidden but must stay filled: RowEntry rebuilds the entry from it, and rows with no
  // text there are neither saved, edited, removed nor connected.
  G->setColumnHidden(2, true);
  G->setColumnHidden(3, DirectMode());
  // Cells takes the column first, then the row, so this looks at the user name of the first entry.
  const bool Any = G->RowCount() > 1 && !G->Cells(0, 1).isEmpty();
  ConnectAction->setEnabled(Any);
  RemoveConnectionAction->setEnabled(Any);
  EditConnectionAction->setEnabled(Any);
  // Moves the selection off the heading row, so that the enabled actions have an entry to work on.
  if (Any && G->currentRow() < 1) G->SetRow(1);
}

void TConnectListDialog::AppendRow(TVXStringGrid* Grid, const TConnectionEntry& E) {
  // The count is the index just past the last row; with only the headings present, the first entry
  // goes to row 1.
  const int Row = Grid->RowCount();
  Grid->SetCells(0, Row, E.User);
  Grid->SetCells(1, Row, E.Database);
  Grid->SetCells(2, Row, E.Text);
  Grid->SetCells(3, Row, E.Home);
}

// The inverse of AppendRow. User and database come from parsing the hidden text, not from columns
// 0 and 1, so whoever changes a row must keep those cells and the text in step.
TConnectionEntry TConnectListDialog::RowEntry(const TVXStringGrid* Grid, int Row, bool Direct) {
  TConnectionEntry E = ParseConnectionEntry(Grid->Cells(2, Row));
  E.Home = Grid->Cells(3, Row);
  E.Direct = Direct;
  return E;
}

// Restores the window's size and place, then refills both grids from the ini file. The two parts
// fail separately: a problem with the geometry is ignored, while one with the list is shown.
void TConnectListDialog::LoadConnections() {
  try {
    const TBigIniFile Ini(GetIniFilename());
    const QRect Screen = QGuiApplication::primaryScreen()->geometry();
    const int W = Ini.ReadInteger(QStringLiteral("ConnectListSize"), QStringLiteral("Width"), 444);
    const int H = Ini.ReadInteger(QStringLiteral("ConnectListSize"), QStringLiteral("Height"), 456);
    // Without a stored position the window is centred: on a screen 1920 wide with the default
    // width 444, Left becomes (1920 - 444) / 2 = 738.
    const int L = Ini.ReadInteger(QStringLiteral("ConnectListPosition"), QStringLiteral("Left"), (Screen.width() - W) / 2);
    const int T = Ini.ReadInteger(QStringLiteral("ConnectListPosition"), QStringLiteral("Top"), (Screen.height() - H) / 2);
    resize(W, H);
    move(LeftInsideWorkArea(L, W), T);
  } catch (const std::exception&) {
  }
  // Cutting both grids back to the heading row keeps a second load from listing entries twice.
  ClientConnectionsStringGrid->SetRowCount(1);
  DirectConnectionsStringGrid->SetRowCount(1);
  TConnectionList List;
  try {
    List = LoadConnectionList(GetIniFilename());
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  // Passwords of entries written by older versions move to the secret store.
  for (const auto* Entries : {&List.Client, &List.Direct})
    for (const TConnectionEntry& E : *Entries) {
      // The password is also put into FPasswords, so the entry can connect in this dialog whatever
      // becomes of the write to the store.
      if (E.LegacyPassword) {
        FPasswords.insert(PasswordKey(E), *E.LegacyPassword);
        PasswordStore().Write(PasswordKey(E), *E.LegacyPassword);
      }
      AppendRow(E.Direct ? DirectConnectionsStringGrid : ClientConnectionsStringGrid, E);
    }
}

// Rebuilds the list from both grids, whichever mode is showing, because the file is written as one
// list; leaving a grid out would drop its entries.
void TConnectListDialog::SaveConnections() {
  TConnectionList List;
  for (int R = 1; R < ClientConnectionsStringGrid->RowCount(); ++R)
    if (!ClientConnectionsStringGrid->Cells(2, R).isEmpty())
      List.Client.push_back(RowEntry(ClientConnectionsStringGrid, R, false));
  for (int R = 1; R < DirectConnectionsStringGrid->RowCount(); ++R)
    if (!DirectConnectionsStringGrid->Cells(2, R).isEmpty())
      List.Direct.push_back(RowEntry(DirectConnectionsStringGrid, R, true));
  try {
    SaveConnectionList(GetIniFilename(), List);
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
}

// Keeps the password in memory in either case. When Save is false, a copy stored earlier is
// removed, so clearing the check box also withdraws a password saved before.
void TConnectListDialog::RememberPassword(const TConnectionEntry& Entry, const QString& Password, bool Save) {
  const QString Key = PasswordKey(Entry);
  FPasswords.insert(Key, Password);
  if (Save) PasswordStore().Write(Key, Password);
  else PasswordStore().Remove(Key);
}

void TConnectListDialog::AddConnection() {
  TVXStringGrid* G = ActiveGrid();
  TConnectionEntry E;
  QString Password;
  bool Save = false;
  if (!DirectMode()) {
    TConnectClientDialog* D = ConnectClientDialog(this);
    // Cancelling returns before anything has changed in the grid, the passwords or the file.
    if (!D->Open(true)) return;
    E = ParseConnectionEntry(ClientConnectionText(D->Username(), D->Database(), D->HomeName()));
    Password = D->Password();
    Save = D->SavePassword();
  } else {
    TConnectDirectDialog* D = ConnectDirectDialog(this);
    if (!D->Open(true)) return;
    E = ParseConnectionEntry(DirectConnectionText(D->Username(), D->Host(), D->Port(), D->SID(), D->ServiceName()));
    Password = D->Password();
    Save = D->SavePassword();
  }
  AppendRow(G, E);
  // A count above 2 means at least two entries besides the headings; a single one needs no
  // sorting.
  if (G->RowCount() > 2) G->SortByColumn(0);
  RememberPassword(E, Password, Save);
  // The row has to be in the grid by now, because SaveConnections reads the grids and not E.
  SaveConnections();
  SetupGrid();
}

void TConnectListDialog::EditConnection() {
  TVXStringGrid* G = ActiveGrid();
  const int Row = G->Row();
  if (Row < 1 || G->Cells(2, Row).isEmpty()) return;
  const TConnectionEntry Old = RowEntry(G, Row, DirectMode());
  // A password used or entered in this dialog wins over the stored one. The store is read in both
  // cases, since the default argument of value is evaluated before the call.
  const QString OldPassword = FPasswords.value(PasswordKey(Old), PasswordStore().Read(PasswordKey(Old)).value_or(QString()));
  TConnectionEntry E;
  QString Password;
  bool Save = false;
  if (!DirectMode()) {
    TConnectClientDialog* D = ConnectClientDialog(this);
    D->SetUsername(Old.User);
    D->SetDatabase(Old.Database);
    D->SetPassword(OldPassword);
    D->SetHomeName(Old.Home);
    if (!D->Open(false)) return;
    E = ParseConnectionEntry(ClientConnectionText(D->Username(), D->Database(), D->HomeName()));
    Password = D->Password();
    Save = D->SavePassword();
  } else {
    TConnectDirectDialog* D = ConnectDirectDialog(this);
    const TDirectParts P = ParseDirectText(Old.Text);
    D->SetUsername(Old.User);
    D->SetPassword(OldPassword);
    D->SetHost(P.Host);
    D->SetPort(P.Port);
    if (!P.SID.isEmpty()) D->SetSID(P.SID);
    if (!P.ServiceName.isEmpty()) D->SetServiceName(P.ServiceName);
    if (!D->Open(false)) return;
    E = ParseConnectionEntry(DirectConnectionText(D->Username(), D->Host(), D->Port(), D->SID(), D->ServiceName()));
    // The parts typed in the direct dialog include no home, so the old one is carried over. E then
    // has the same Home that RowEntry later reads from the row, whose home cell is left alone in
    // direct mode.
    E.Home = Old.Home;
    Password = D->Password();
    Save = D->SavePassword();
  }
  G->SetCells(0, Row, E.User);
  G->SetCells(1, Row, E.Database);
  G->SetCells(2, Row, E.Text);
  if (!DirectMode()) G->SetCells(3, Row, E.Home);
  // An edit can change the key the password is filed under. The old key is then removed, or its
  // password would stay in the store with no entry pointing to it.
  if (PasswordKey(Old) != PasswordKey(E)) PasswordStore().Remove(PasswordKey(Old));
  RememberPassword(E, Password, Save);
  SaveConnections();
}

void TConnectListDialog::RemoveConnection() {
  TVXStringGrid* G = ActiveGrid();
  const int Row = G->Row();
  if (Row < 1 || G->Cells(2, Row).isEmpty()) return;
  // The two-argument form of arg replaces both places in one pass, so a user name that happens to
  // contain "%2" is shown as it is.
  if (!AskYesOrNo(QStringLiteral("Remove selected connection %1@%2, are you sure?").arg(G->Cells(0, Row), G->Cells(1, Row))))
    return;
  // The key is built from the row's cells, so this must come before RemoveRow.
  PasswordStore().Remove(PasswordKey(RowEntry(G, Row, DirectMode())));
  G->RemoveRow(Row);
  SetupGrid();
  SaveConnections();
}

// Finds a password for the selected entry, sets up the session and connects. The dialog closes
// only on success; after an error it stays open so that another entry or password can be tried.
void TConnectListDialog::ConnectSelected() {
  TVXStringGrid* G = ActiveGrid();
  const int Row = G->Row();
  const QString T = G->Cells(2, Row).trimmed();
  if (Row < 1 || T.isEmpty() || !FConnectDialog || !FConnectDialog->Session()) return;
  const TConnectionEntry E = RowEntry(G, Row, DirectMode());
  // The password never travels inside the text, so any character in it is safe.
  std::optional<QString> Password;
  // contains is asked first so that a remembered empty password counts as found, and not as a
  // reason to ask.
  if (FPasswords.contains(PasswordKey(E))) Password = FPasswords.value(PasswordKey(E));
  if (!Password) Password = PasswordStore().Read(PasswordKey(E));
  if (!Password) Password = AskPassword(E.User + QLatin1Char('@') + E.Database);
  if (!Password) return;
  oradb::TOraSession* Session = FConnectDialog->Session();
  // The session gets only the part before the first '^', so "A^B" is passed on as "A"; a text
  // without '^' is passed whole.
  const int Caret = T.indexOf(QLatin1Char('^'));
  try {
    Session->SetConnectString(Caret >= 0 ? T.left(Caret) : T);
    Session->SetPassword(*Password);
    // The schema is the user name that the session reports once it has its connect string, so
    // SetConnectString has to come first.
    Session->SetSchema(Session->Username());
    Session->SetDirect(DirectMode());
    Session->SetHomeName(E.Home);
    Session->PerformConnect();
  } catch (const std::exception& Error) {
    ShowErrorMessage(QString::fromUtf8(Error.what()));
    return;
  }
  // Reached only after a successful connect, so a mistyped password is not remembered here. A
  // password that was asked for goes into memory only and not into the store.
  FPasswords.insert(PasswordKey(E), *Password);
  accept();
}

// accept and reject both end here, so size and position are kept however the dialog is closed.
// They are written only in the normal window state, as a maximized window would otherwise replace
// the user's own size, and a failed write does not stop the closing.
void TConnectListDialog::done(int Result) {
  if (windowState() == Qt::WindowNoState) {
    try {
      TBigIniFile Ini(GetIniFilename());
      Ini.WriteInteger(QStringLiteral("ConnectListPosition"), QStringLiteral("Left"), x());
      Ini.WriteInteger(QStringLiteral("ConnectListPosition"), QStringLiteral("Top"), y());
      Ini.WriteInteger(QStringLiteral("ConnectListSize"), QStringLiteral("Width"), width());
      Ini.WriteInteger(QStringLiteral("ConnectListSize"), QStringLiteral("Height"), height());
      Ini.UpdateFile();
    } catch (const std::exception&) {
    }
  }
  QDialog::done(Result);
}

void RegisterConnectListDialog() {
  const QString Name = QStringLiteral("TConnectListDialog");
  // Makes repeated calls harmless: the class is registered once under this name.
  if (oradb::TConnectDialog::IsRegistered(Name)) return;
  oradb::TConnectDialog::RegisterDialogClass(Name, [](oradb::TConnectDialog* Dialog) {
    // The list dialog is a local object, so each logon starts with a freshly loaded list, and the
    // add and edit dialogs it owns are deleted with it on return.
    TConnectListDialog List(MainWindowForDialogs());
    List.SetConnectDialog(Dialog);
    return List.exec() == QDialog::Accepted;
  });
}
