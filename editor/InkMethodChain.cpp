/*
 * Runs listeners between BeginFire and EndFire, and strips equal entries one by one.
 */
#include "editor/InkMethodChain.h"

void TInkMethodChain::Fire() {
  BeginFire();
  // The destructor calls EndFire even when an exception leaves Fire.
  struct End {
    TInkMethodChain* c;
    ~End() { c->EndFire(); }
  } end{this};
  for (int i = 0; i < EntryCount(); ++i) {
    try {
      Invoke(i);
    } catch (const std::exception& e) {
      if (!DoHandleException(e)) return;
    }
  }
}

bool TInkMethodChain::DoHandleException(const std::exception& E) {
  // Valid only inside a catch block: a bare throw without an active exception terminates.
  if (!ExceptionHandler) throw;  // the exception being handled goes on to the caller
  bool doContinue = true;
  try {
    ExceptionHandler(this, E, doContinue);
  } catch (...) {
    throw EInkMethodChain(QStringLiteral("%1.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler")
                              .arg(QLatin1String(ClassName())));
  }
  return doContinue;
}

void TInkNotifyEventChain::Remove(const TNotifyEvent& AEvent) {
  // With A, B, A, removing A gives counts 2, 1, 1; the unchanged count ends the loop.
  for (int n = fList.Count(); n > 0; --n) {
    const int before = fList.Count();
    fList.Remove(AEvent);
    if (fList.Count() == before) break;
  }
}
