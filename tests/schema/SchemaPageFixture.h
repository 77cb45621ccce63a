/*
 * Starts the demo server once for a suite and gives each test a fresh main window, logged in
 * through the connection list, with known tables and a package. In SetUp the services are
 * registered before the form is built, and the timer that answers the connection list runs before
 * the action that opens it. FPage, FTree and FSession are borrowed from the form and end with it
 * in TearDown. Tests move through the tree with Select, which also makes the page follow.
 */
#pragma once
// The schema-browser page on the real main window, logged in to the embedded
// demo server, with a few objects made for the tests: what the page tests share.
#include <gtest/gtest.h>

#include "frame/FrameServices.h"
#include "MainWindow.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "controls/VXPageControl.h"
#include "db/OraSession.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaBrowserFrame.h"
#include "sqleditor/SQLEditorServices.h"
#include "support/DemoServerSession.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument lookup, so it stands in the global namespace beside QString
// and makes failed comparisons readable.
inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

// A null folder gives an empty list, so a missing folder fails a comparison instead of crashing.
inline QStringList Children(TObjectTreeItem* Folder) {
  QStringList Names;
  if (Folder)
    for (int I = 0; I < Folder->childCount(); ++I) Names << static_cast<TObjectTreeItem*>(Folder->child(I))->Rec.NodeText;
  return Names;
}

class SchemaBrowserPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Being static, the directory lasts until the process ends and so outlives the tests that use
    // the server.
    static QTemporaryDir Root;
    StartDemoServer(Root.path());
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    UseSavedDemoLogin(FDir.filePath("Quillet.ini"), &FMessages, &FAnswer);
    RegisterMainFormServices({});
    RegisterSQLEditorServices(FrameLink());
    RegisterSchemaBrowserServices(FrameLink());
    FForm = std::make_unique<TMainForm>();
    FForm->SetNoIni(true);
    FForm->resize(1000, 700);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    // The connection list asks; the saved demo login connects.
    auto* Poll = new QTimer(FForm.get());
    QObject::connect(Poll, &QTimer::timeout, Poll, [Poll] {
      if (auto* List = qobject_cast<TConnectListDialog*>(QApplication::activeModalWidget())) {
        Poll->stop();
        List->ConnectAction->trigger();
      }
    });
    Poll->start(10);
    FForm->SetFields();
    FForm->Action("DatabaseNewConnectionMenuAction")->trigger();
    // The schema-browser page and its SQL editor page.
    ASSERT_EQ(FForm->PageControl()->count(), 2) << FMessages.join('\n').toStdString();
    for (int I = 0; I < FForm->PageControl()->count(); ++I)
      if (auto* P = FForm->PageControl()->widget(I)->findChild<TSchemaBrowserFrame*>()) FPage = P;
    ASSERT_NE(FPage, nullptr);
    FTree = FPage->ObjectTreeFrame();
    FSession = FTree->Session();
    for (const char* Drop : {"DROP TABLE T CASCADE CONSTRAINTS PURGE", "DROP TABLE EMP CASCADE CONSTRAINTS PURGE",
                             "DROP TABLE \"O'Brien\" PURGE", "DROP TABLE \"My Table\" PURGE",
                             "DROP TABLE \"OB RENAMED\" PURGE", "DROP TABLE STAFF PURGE", "DROP PACKAGE PKG"}) {
      // The server keeps its objects between tests, so leftovers are dropped first; an error for
      // an object that does not exist is expected here.
      try {
        FSession->ExecSQL(Drop);
      } catch (const std::exception&) {
      }
    }
    FSession->ExecSQL("CREATE TABLE EMP (EMPNO NUMBER(4) CONSTRAINT PK_EMP PRIMARY KEY, ENAME VARCHAR2(10))");
    FSession->ExecSQL("CREATE TABLE T (X NUMBER)");
    FSession->ExecSQL("CREATE TABLE \"O'Brien\" (ID NUMBER)");
    FSession->ExecSQL("CREATE TABLE \"My Table\" (ID NUMBER)");
    FSession->ExecSQL("CREATE PACKAGE PKG AS\n  g_count NUMBER;\n  PROCEDURE p (a IN NUMBER, b VARCHAR2);\n"
                      "  FUNCTION f RETURN NUMBER;\nEND PKG;");
    // The window logged in before these objects were made, so the tree has to be read again.
    FTree->Refresh();
  }
  void TearDown() override {
    // TearDown also runs when an assertion stops SetUp early, and then the form may not exist.
    if (FForm) {
      FForm->close();
      FForm.reset();
    }
    RegisterMainFormServices({});
    // The hooks are global while FMessages and FAnswer belong to this fixture, so they are cleared
    // before the fixture is destroyed.
    SetMessageBoxHook(nullptr);
    SetPasswordPrompt(nullptr);
    SetPasswordStore(nullptr);
    SetIniFilename(QString());
  }
  // Selects a node below a folder and lets the page follow it.
  TObjectTreeItem* Select(const QString& Folder, const QString& Name) {
    TObjectTreeItem* F = FTree->FolderItem(Folder);
    if (!F) return nullptr;
    // An empty name selects the folder itself; an unknown folder or node returns null and leaves
    // the selection as it was.
    if (Name.isEmpty()) {
      FTree->VirtualDrawTree()->setCurrentItem(F);
      FPage->TreeClick();
      return F;
    }
    for (int I = 0; I < F->childCount(); ++I)
      if (static_cast<TObjectTreeItem*>(F->child(I))->Rec.NodeText == Name) {
        FTree->VirtualDrawTree()->setCurrentItem(F->child(I));
        FPage->TreeClick();
        return static_cast<TObjectTreeItem*>(F->child(I));
      }
    return nullptr;
  }
  QStringList MenuTexts() {
    // The menu is built for the current selection, so call Select first.
    FPage->BuildPopupMenu();
    QStringList T;
    for (QAction* A : FPage->PopupMenu()->actions()) T << A->text();
    return T;
  }
  QTemporaryDir FDir;
  QStringList FMessages;
  QString FAnswer = QStringLiteral("Yes");
  std::unique_ptr<TMainForm> FForm;
  TSchemaBrowserFrame* FPage = nullptr;
  TObjectTreeFrame* FTree = nullptr;
  oradb::TOraSession* FSession = nullptr;
};
