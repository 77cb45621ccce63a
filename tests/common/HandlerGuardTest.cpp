// The error guard of user-triggered handlers and the application's last net:
// an exception becomes the error box's message and the program goes on.
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

namespace {

TEST(HandlerGuard, ErrorsBecomeMessagesAndTheProgramGoesOn) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int Argc = 1;
  char Name[] = "guard_tests";
  char* Argv[] = {Name, nullptr};
  TGuardedApplication App(Argc, Argv);
  QStringList Shown;
  SetMessageBoxHook([&Shown](QMessageBox& Box) -> QAbstractButton* {
    Shown << Box.text();
    return nullptr;
  });
  SetQuietErrorTest([](const std::exception& E) { return dynamic_cast<const std::logic_error*>(&E) != nullptr; });

  const struct {
    std::function<void()> Handler;
    bool Finished;
    const char* Message;  // nullptr: no box
  } Cases[] = {
      {[] {}, true, nullptr},
      {[] { throw std::runtime_error("ORA-01756: quoted string not properly terminated"); }, false,
       "ORA-01756: quoted string not properly terminated"},
      {[] { throw 42; }, false, "The command failed with an unknown error."},
      {[] { throw std::logic_error("cancelled"); }, false, nullptr},
  };
  for (const auto& C : Cases) {
    Shown.clear();
    EXPECT_EQ(RunGuarded(C.Handler), C.Finished);
    EXPECT_EQ(Shown, C.Message ? QStringList{QString::fromUtf8(C.Message)} : QStringList()) << C.Message;
  }
  SetQuietErrorTest(nullptr);

  // A guarded slot receives the signal's arguments.
  Shown.clear();
  QLineEdit Edit;
  QObject::connect(&Edit, &QLineEdit::textChanged, &Edit,
                   Guarded([](const QString& Text) { throw std::runtime_error(Text.toStdString()); }));
  Edit.setText(QStringLiteral("typed"));
  EXPECT_EQ(Shown, QStringList{QStringLiteral("typed")});

  // The last net: a handler without a guard raising inside an event.
  Shown.clear();
  QTimer Timer;
  Timer.setSingleShot(true);
  QObject::connect(&Timer, &QTimer::timeout, [] { throw std::runtime_error("from an event"); });
  Timer.start(0);
  for (int I = 0; I < 100 && Shown.isEmpty(); ++I) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(Shown, QStringList{QStringLiteral("from an event")});
  // The loop still runs.
  bool Later = false;
  QTimer::singleShot(0, [&Later] { Later = true; });
  for (int I = 0; I < 100 && !Later; ++I) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(Later);
  SetMessageBoxHook(nullptr);
}

}  // namespace
