/*
 * Drives the connection dialogs, the saved connection list and the main window against a test
 * server, from a click to an open page. The fixture replaces the outside parts with test ones: a
 * private ini file, a password store in memory, a prompt that gives no password, and a hook that
 * collects message texts. Entries travel from the ini file into the list, take their password from
 * the store, and end as a page in the main window or as a recorded error. Modal dialogs block the
 * caller, so a test must queue its step before it opens one.
 */
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectDialogs.h"
#include "connections/ConnectList.h"
#include "connections/DateFromDual.h"
#include "connections/OraPageSession.h"
#include "connections/PasswordStore.h"
#include "support/MemoryPasswordStore.h"
#include "support/TestServers.h"
#include "controls/VXPageControl.h"
#include "controls/VXStringGrid.h"
#include "db/OraServer.h"
#include "db/OraSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A password with every character the old text format could not carry.
const QString KPassword = QStringLiteral("p@ss/w:rd^1");

using TMemoryStore = TMemoryPasswordStore;

// A schema-browser page that only opens its session (the object tree is another part's).
class TSessionPage : public TSchemaBrowserPage {
 public:
  // The page's session, dialog and page wrapper point at one another. FSession is declared first,
  // so it exists before the others are built and is destroyed after them.
  explicit TSessionPage(QWidget* Parent) : TSchemaBrowserPage(Parent), FPageSession(&FSession) {
    FDialog.SetDialogClass(QStringLiteral("TConnectListDialog"));
    FDialog.SetSession(&FSession);
    FSession.SetConnectDialog(&FDialog);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(FLabel = new QLabel(this));
  }
  bool Connect(const QString& Text) override {
    // On failure the label stays empty and false goes back to the caller; the failed-connect test
    // below expects no page to remain.
    if (!ConnectSession(FSession, Text)) return false;
    FLabel->setText(QStringLiteral("Connected to %1, server version %2").arg(GetSchemaName(), FSession.ServerVersion()));
    return true;
  }
  // The method is const but hands out a mutable pointer, hence the cast on the member's address.
  // The page keeps ownership.
  TPageSession* Session() const override { return const_cast<TOraPageSession*>(&FPageSession); }
  QString GetSchemaName() const override { return SessionSchemaName(FSession); }
  QString GetConnectString() const override { return SessionConnectString(FSession); }
  QString SchemaParam() const override { return FSchema; }
  void SetSchemaParam(const QString& Value) override { FSchema = Value; }
  void Disconnect() override { FSession.Disconnect(); }

  oradb::TOraSession FSession;
  oradb::TConnectDialog FDialog;
  TOraPageSession FPageSession;
  QLabel* FLabel = nullptr;
  QString FSchema;
};

class ConnectTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. Root is static so that the server's folder outlives this
  // function and stays there for each test.
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    ASSERT_TRUE(CreateTestServer(Root.path(), QStringLiteral("ORCL"), QStringLiteral("SCOTT"), KPassword));
    RegisterConnectListDialog();
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath("Quillet.ini"));
    FreeOptionsContainer();
    auto Store = std::make_unique<TMemoryStore>();
    // The raw pointer is taken before the move, since Store is null afterwards. It may be used
    // only until TearDown replaces the store.
    FStore = Store.get();
    SetPasswordStore(std::move(Store));
    // An empty optional means that no password was entered, so a connect in these tests has to
    // find its password elsewhere.
    SetPasswordPrompt([](const QString&) { return std::optional<QString>(); });
    // Texts are recorded in the order shown, and no button is chosen. The lambda holds this, so
    // TearDown has to remove it before the fixture is destroyed.
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      return nullptr;
    });
    TMainFormServices S;
    S.CreateSchemaBrowser = [](QWidget* P) { return new TSessionPage(P); };
    RegisterMainFormServices(S);
  }
  void TearDown() override {
    RegisterMainFormServices({});
    SetMessageBoxHook(nullptr);
    SetPasswordPrompt(nullptr);
    SetPasswordStore(nullptr);
    SetIniFilename(QString());
  }
  // Writes the entries in their stored form, under the keys 0, 1, 2 and so on. UpdateFile has to
  // come last, because the dialogs read the file and not this object.
  void SaveEntries(const QStringList& Texts) {
    TBigIniFile Ini(GetIniFilename());
    for (int I = 0; I < Texts.size(); ++I) Ini.WriteString("Connections", QString::number(I), EncodeString(Texts[I]));
    Ini.UpdateFile();
  }
  // Runs Step on the connection list once the main window's connect shows it.
  static void WhenListShows(const std::function<void(TConnectListDialog*)>& Step) {
    // A zero timer fires once an event loop runs, which here is the modal dialog's own loop. Step
    // is captured by value because this function has returned by then.
    QTimer::singleShot(0, [Step] {
      auto* List = qobject_cast<TConnectListDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(List, nullptr);
      Step(List);
    });
  }
  QTemporaryDir FDir;
  TMemoryStore* FStore = nullptr;
  QStringList FMessages;
};

TEST_F(ConnectTest, DialogsRefuseAMissingUserOrPasswordAndStayOpen) {
  const struct {
    const char* User;
    const char* Password;
    const char* Message;
  } Cases[] = {{"", "x", "Set Username before login."}, {"SCOTT", "", "Set Password before login."}};
  QWidget Owner;
  for (const auto& C : Cases) {
    for (bool Direct : {false, true}) {
      FMessages.clear();
      // The two functions return different dialog types; the cast gives both branches of the
      // conditional the common type TDialog*.
      TDialog* D = Direct ? static_cast<TDialog*>(ConnectDirectDialog(&Owner)) : ConnectClientDialog(&Owner);
      auto* User = D->findChild<QLineEdit*>("UsernameEdit");
      auto* Password = D->findChild<QLineEdit*>("PasswordEdit");
      User->setText(QString::fromLatin1(C.User));
      Password->setText(QString::fromLatin1(C.Password));
      // open() returns at once, unlike exec(), so the test can click the button itself.
      D->open();
      D->findChild<QPushButton*>("OKButton")->click();
      EXPECT_EQ(FMessages, QStringList{QString::fromLatin1(C.Message)}) << C.User << Direct;
      EXPECT_TRUE(D->isVisible());
      EXPECT_NE(D->result(), QDialog::Accepted);
      // Closes the dialog that stayed open, so the next round starts without a modal window.
      D->reject();
    }
  }
}

TEST_F(ConnectTest, ListShowsSavedEntriesInTheirGrids) {
  // The host:port form belongs in the direct grid and the plain alias in the client grid, so each
  // grid receives one entry.
  SaveEntries({"HR/@DBHOST:1521:sn=ORCLPDB", "SCOTT/@ORCL^OraHome1"});
  oradb::TConnectDialog Component;
  TConnectListDialog List;
  List.SetConnectDialog(&Component);
  const TVXStringGrid* Client = List.ClientConnectionsStringGrid;
  // Row 0 holds the titles, so the first entry is in row 1 and a grid with one entry counts two
  // rows. Cells takes the column first.
  EXPECT_EQ((QStringList{Client->Cells(0, 1), Client->Cells(1, 1), Client->Cells(3, 1)}),
            (QStringList{"SCOTT", "ORCL", "OraHome1"}));
  EXPECT_EQ(Client->RowCount(), 2);
  EXPECT_EQ(List.DirectConnectionsStringGrid->Cells(1, 1), QStringLiteral("ORCLPDB"));
  EXPECT_TRUE(List.ConnectAction->isEnabled());
  List.SetDirectMode(true);
  EXPECT_TRUE(List.ClientConnectionsStringGrid->isHidden());
  EXPECT_TRUE(List.DirectConnectionsStringGrid->isColumnHidden(3));
}

TEST_F(ConnectTest, ConnectingThroughTheListOpensAPageWithAStoredPassword) {
  SaveEntries({"SCOTT/@ORCL"});
  // The store's key is the connection text without a password, exactly as the list entry is saved.
  FStore->Write("SCOTT/@ORCL", KPassword);
  TMainForm Form;
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  // Must be queued before OpenConnection, which does not return while the list is open.
  WhenListShows([](TConnectListDialog* List) { List->ConnectAction->trigger(); });
  Form.OpenConnection(QString(), QString());
  ASSERT_EQ(Form.PageControl()->count(), 1) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Form.PageControl()->PageCaption(0), QStringLiteral("SCOTT@ORCL"));
  Form.SetFields();
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("Quillet - [SCOTT@ORCL] - Oracle Version ")))
      << Form.windowTitle().toStdString();

  // The picture goes to the folder named by the environment variable, or to the temporary folder
  // when it is not set.
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(Folder);
  ASSERT_TRUE(Form.grab().save(Folder + QStringLiteral("/main-window-with-connection.png")));

  // The connection is kept for the next start without its password.
  Form.close();
  // Read only after close(), which is what writes the open connections.
  const TBigIniFile Ini(GetIniFilename());
  const QStringList Open = Ini.ReadSectionValues("OpenConnections");
  ASSERT_EQ(Open.size(), 1);
  // Each line is key=encoded text. The cut is made at the first '=' because the encoded part may
  // hold more of them: '<' is stored as '='.
  const QString Text = DecodeString(Open[0].mid(Open[0].indexOf('=') + 1));
  EXPECT_FALSE(Text.contains(KPassword)) << Text.toStdString();
  // An encoded password would not match here, which is why the decoded entry is checked separately
  // above.
  EXPECT_FALSE(Ini.Text().contains(KPassword));
  EXPECT_TRUE(Text.endsWith(QStringLiteral("||SCOTT"))) << Text.toStdString();

  // Reopening finds the password in the store.
  oradb::TOraSession Again;
  // The part before "||" is the connection text. It carries no password, so this succeeds only if
  // the store supplies one.
  EXPECT_TRUE(ConnectSession(Again, Text.left(Text.indexOf("||"))));
}

TEST_F(ConnectTest, AFailedConnectShowsTheErrorKeepsTheListOpenAndLeavesNoPage) {
  SaveEntries({"SCOTT/@ORCL"});
  FStore->Write("SCOTT/@ORCL", QStringLiteral("wrong"));
  TMainForm Form;
  Form.show();
  bool StayedOpen = false;
  // The references stay valid because OpenConnection blocks until this step has run. Visibility is
  // read before reject(), which closes the list and lets OpenConnection return.
  WhenListShows([&](TConnectListDialog* List) {
    List->ConnectAction->trigger();
    StayedOpen = List->isVisible();
    List->reject();
  });
  Form.OpenConnection(QString(), QString());
  EXPECT_TRUE(StayedOpen);
  // Exactly one box: the failure must not be reported a second time after the list closes.
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].contains(QStringLiteral("ORA-01017"))) << FMessages[0].toStdString();
  EXPECT_EQ(Form.PageControl()->count(), 0);
  Form.SetNoIni(true);
  Form.close();
}

}  // namespace

namespace {

TEST_F(ConnectTest, TheDateExampleBindsTheFormat) {
  oradb::TOraSession Session;
  // Session is set up by hand, with the password given directly, so neither the store nor the list
  // takes part.
  Session.SetConnectString(QStringLiteral("SCOTT/@ORCL"));
  Session.SetPassword(KPassword);
  Session.Connect();
  const QString Year = GetDateFromDual(Session, QStringLiteral("YYYY"));
  EXPECT_EQ(Year, QString::number(QDate::currentDate().year()));
  // A format that would end the literal in a pasted text stays one value.
  QString Injected;
  // The server may refuse the format with an error. Injected then stays empty and the check below
  // still holds; what must not happen is that the second SELECT supplies the value.
  try {
    Injected = GetDateFromDual(Session, QStringLiteral("YYYY') text FROM DUAL UNION SELECT 'owned"));
  } catch (const std::exception&) {
  }
  EXPECT_NE(Injected, QStringLiteral("owned"));
}

}  // namespace
