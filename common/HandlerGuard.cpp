/*
 * Keeps exceptions thrown in event handlers from leaving the event loop, and reports them in an
 * error box unless the quiet test claims them.
 */
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"

#include <QtGlobal>

namespace {

std::function<bool(const std::exception&)>& QuietTest() {
  static std::function<bool(const std::exception&)> Test;
  return Test;
}

}  // namespace

void SetQuietErrorTest(std::function<bool(const std::exception&)> Test) { QuietTest() = std::move(Test); }

// Error must not be null, as rethrow_exception requires. Rethrowing is the way to get at its type
// and text.
void ShowHandlerError(std::exception_ptr Error) {
  QString Text;
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    if (QuietTest() && QuietTest()(E)) return;
    Text = QString::fromUtf8(E.what());
  } catch (...) {
  }
  if (Text.trimmed().isEmpty()) Text = QStringLiteral("The command failed with an unknown error.");
  // The box itself must not bring the program down either.
  try {
    ShowErrorMessage(Text);
  } catch (...) {
    qWarning("%s", qPrintable(Text));
  }
}

bool TGuardedApplication::notify(QObject* Receiver, QEvent* Event) {
  // Stays false when the handler throws before notify returns.
  bool Result = false;
  RunGuarded([&] { Result = QApplication::notify(Receiver, Event); });
  return Result;
}
