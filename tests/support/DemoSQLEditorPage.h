#pragma once
// A fixture for tests that need the real main window with one SQL editor page
// connected to the embedded demo server: New Connection goes through the
// connection list and connects the saved demo login. Message boxes are
// answered with the button captioned FAnswer ("No" unless a test changes it)
// and their texts collected in FMessages.

#include <gtest/gtest.h>

#include "frame/FrameServices.h"
#include "MainWindow.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "controls/VXPageControl.h"
#include "db/OraDemoServer.h"
#include "sqleditor/SQLEditorFrame.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/SQLHistoryFile.h"
#include "support/DemoServerSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class DemoSQLEditorPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    StartDemoServer(Root.path());
  }
  // The main window's services the test needs besides the SQL editor page's.
  virtual void RegisterMoreServices() {}
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    UseSavedDemoLogin(FDir.filePath("Quillet.ini"), &FMessages, &FAnswer);
    QFile::remove(GetSQLHistoryFilename());
    RegisterMainFormServices({});
    RegisterSQLEditorServices(FrameLink());
    RegisterMoreServices();
    FForm = std::make_unique<TMainForm>();
    FForm->SetNoIni(true);
    FForm->resize(1000, 700);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    // New Connection: the connection list asks, the saved demo login connects.
    QTimer::singleShot(0, [] {
      auto* List = qobject_cast<TConnectListDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(List, nullptr);
      List->ConnectAction->trigger();
    });
    FForm->SetFields();
    FForm->Action("DatabaseNewConnectionMenuAction")->trigger();
    ASSERT_EQ(FForm->PageControl()->count(), 1) << FMessages.join('\n').toStdString();
    FPage = dynamic_cast<TSQLEditorFrame*>(FForm->ActiveSQLEditorFrame());
    ASSERT_NE(FPage, nullptr);
  }
  void TearDown() override {
    if (FForm) {
      if (auto* T = FPage ? FPage->DBMSTimer() : nullptr) T->stop();
      FForm->close();
      FForm.reset();
    }
    QFile::remove(GetSQLHistoryFilename());
    RegisterMainFormServices({});
    SetMessageBoxHook(nullptr);
    SetPasswordPrompt(nullptr);
    SetPasswordStore(nullptr);
    FreeOptionsContainer();
    SetIniFilename(QString());
  }

  QTemporaryDir FDir;
  QStringList FMessages;
  QString FAnswer = QStringLiteral("No");
  std::unique_ptr<TMainForm> FForm;
  TSQLEditorFrame* FPage = nullptr;
};
