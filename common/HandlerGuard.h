#pragma once
// Every handler a user starts (a slot, a lambda connected to a signal, an
// action, a menu entry, a dialog's OK button) runs through one guard: an
// exception it raises is shown in the program's error box and the program
// goes on. Nothing may reach Qt's event loop: Qt's widget code cannot pass an
// exception on without losing its own state, and one that gets through ends
// the program with every unsaved document and grid edit. The application
// object catches at notify as the last net behind the handlers' guards.

#include <QApplication>

#include <exception>
#include <functional>
#include <utility>

// Shows the error an exception carries (its text, or a general message for an
// exception without one) unless it is a quiet abort (below). Never raises.
void ShowHandlerError(std::exception_ptr Error);

// Exceptions that mean "the user cancelled, nothing was done" pass the guard
// without a box. The access layer registers its silent abort here.
void SetQuietErrorTest(std::function<bool(const std::exception&)> Test);

// Runs Handler; true when it finished, false when it raised (the error shown).
template <class F>
bool RunGuarded(F&& Handler) {
  try {
    std::forward<F>(Handler)();
    return true;
  } catch (...) {
    ShowHandlerError(std::current_exception());
    return false;
  }
}

namespace HandlerGuardDetail {
template <class F, class... A>
auto Wrap(F Handler) {
  return [H = std::move(Handler)](A... Args) mutable { RunGuarded([&] { H(std::forward<A>(Args)...); }); };
}
template <class F, class R, class C, class... A>
auto Deduce(F Handler, R (C::*)(A...) const) {
  return Wrap<F, A...>(std::move(Handler));
}
template <class F, class R, class C, class... A>
auto Deduce(F Handler, R (C::*)(A...)) {
  return Wrap<F, A...>(std::move(Handler));
}
}  // namespace HandlerGuardDetail

// The handler to connect: the same callable with the same parameters, run
// through RunGuarded.   connect(Button, &QPushButton::clicked, this, Guarded([this] { Run(); }));
template <class F>
auto Guarded(F Handler) {
  return HandlerGuardDetail::Deduce(std::move(Handler), &F::operator());
}

// The program's application object: events are delivered through the guard.
class TGuardedApplication : public QApplication {
 public:
  TGuardedApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}
  bool notify(QObject* Receiver, QEvent* Event) override;
};
