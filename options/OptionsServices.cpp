// Hands the options dialog to the main window.
#include "options/OptionsForm.h"

#include "PageFrames.h"
#include "db/OraSession.h"

void RegisterOptionsServices() {
  TMainFormServices S = MainFormServices();
  S.ExecuteOptions = [](QObject* Session, const QList<QAction*>& Actions) {
    return OptionsForm()->Execute(qobject_cast<oradb::TOraSession*>(Session), Actions);
  };
  RegisterMainFormServices(S);
}
