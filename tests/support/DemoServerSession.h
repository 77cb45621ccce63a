#pragma once
// What the GUI tests that log in to the embedded demo server share: the server
// behind the QUILLET_DEMO alias, a settings file holding the saved
// HARBOUR/@QUILLET_DEMO login with its password in memory, and message boxes
// answered without a user.
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "db/OraDemoServer.h"
#include "support/MemoryPasswordStore.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

inline const QString KDemoPassword = QStringLiteral("harbour-demo-1");

// The folder where tests leave screenshots.
inline QString Artifacts() {
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(Folder);
  return Folder;
}

// Once per suite: the demo server under Root and the connection-list dialog.
inline void StartDemoServer(const QString& Root) {
  ASSERT_TRUE(UseTestServers(Root, "QUILLET_DEMO"));
  oradb::DemoServerSettings Demo;
  Demo.password = KDemoPassword;
  oradb::EnsureDemoServer(Demo);
  RegisterConnectListDialog();
}

// Per test: IniFile as the settings file with the saved demo login, never a
// password prompt; every message box text lands in Messages and is answered
// with the button captioned *Answer (read when the box shows). Both must
// outlive the hook, which the test clears in its tear-down.
inline void UseSavedDemoLogin(const QString& IniFile, QStringList* Messages, const QString* Answer) {
  SetIniFilename(IniFile);
  FreeOptionsContainer();
  auto Store = std::make_unique<TMemoryPasswordStore>();
  Store->Write("HARBOUR/@QUILLET_DEMO", KDemoPassword);
  SetPasswordStore(std::move(Store));
  SetPasswordPrompt([](const QString&) { return std::optional<QString>(); });
  SetMessageBoxHook([Messages, Answer](QMessageBox& Box) -> QAbstractButton* {
    *Messages << Box.text();
    for (QAbstractButton* B : Box.buttons())
      if (B->text().remove(QLatin1Char('&')) == *Answer) return B;
    return nullptr;
  });
  TBigIniFile Ini(GetIniFilename());
  Ini.WriteString("Connections", "0", EncodeString("HARBOUR/@QUILLET_DEMO"));
  Ini.UpdateFile();
}
