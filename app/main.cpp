#include <QApplication>

#include <csignal>

#include "MainWindow.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "connections/ConnectList.h"
#include "controls/InkEditStyleHook.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "db/OraDemoServer.h"
#include "db/OraError.h"
#include "frame/FrameServices.h"
#include "schema/SchemaBrowserFrame.h"
#include "schema/tools/SchemaToolServices.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/SQLHistory.h"
#ifdef QUILLET_HAS_OPTIONS
#include "options/OptionsForm.h"
#endif

int main(int argc, char* argv[]) {
  // Events reach the program's handlers through the error guard, so an error
  // shows in the error box and never ends the program.
  TGuardedApplication app(argc, argv);
  // A silent abort (a cancelled login, an error a handler chose to swallow) is no error to show.
  SetQuietErrorTest([](const std::exception& E) { return dynamic_cast<const oradb::EAbort*>(&E) != nullptr; });
  // Past the file-size limit a write fails with an error the save reports,
  // instead of the signal ending the program with its documents unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication::setApplicationName(QStringLiteral("Quillet"));
  // Editors follow the custom style's edit colours when they are enabled or disabled.
  RegisterInkEditStyleHook();
  // The style chosen last time; a missing or unreadable style file falls back
  // to the platform look.
  QString StyleFilename = QStringLiteral("Windows");
  try {
    const TBigIniFile Ini(GetIniFilename());
    StyleFilename = Ini.ReadString(QStringLiteral("Options"), QStringLiteral("StyleFilename"), StyleFilename);
  } catch (const std::exception&) {
  }
  if (StyleFilename != QStringLiteral("Windows") && IsBareFileName(StyleFilename))
    if (!LoadStyleFile(StylesFolder() + StyleFilename)) SetActiveStyle(QStringLiteral("Windows"));
  // The embedded demo server is made on the first start that knows its password;
  // without one the program runs on whatever servers exist.
  try {
    const auto demo = oradb::DemoServerSettings::FromEnvironment();
    if (!demo.password.isEmpty()) oradb::EnsureDemoServer(demo);
  } catch (const std::exception& e) {
    qWarning("Demo server not created: %s", e.what());
  }
  // The access layer shows the program's connection list when a session asks for its login.
  RegisterConnectListDialog();
  // The features talk to the main window through the frame link, which
  // forwards to the window while it exists.
  // The SQL editor pages (and, until the schema browser exists, the pages of New Connection).
  RegisterSQLEditorServices(FrameLink());
  RegisterSchemaBrowserServices(FrameLink());
  // Export and import of table data, object search, schema compare, schema document.
  RegisterSchemaToolServices(FrameLink());
  // The SQL history page behind the SQL History command.
  RegisterSQLHistoryPage(FrameLink());
  // The shared image list exists before any action, menu or tool bar takes from it.
  ImagesDataModule();
  QApplication::setWindowIcon(ApplicationIcon());
#ifdef QUILLET_HAS_OPTIONS
  // The options dialog and the tools that come with it.
  RegisterOptionsServices();
#endif
  TMainForm form;
  form.show();
  return app.exec();
}
