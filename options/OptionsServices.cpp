// Hands the options dialog and the tnsnames editor to the main window.
#include "options/OptionsForm.h"

#include "frame/PageFrames.h"
#include "connections/TNSNamesEditor.h"
#include "db/OraSession.h"

void RegisterOptionsServices() {
  TMainFormServices S = MainFormServices();
  S.ExecuteOptions = [](QObject* Session, const QList<QAction*>& Actions) {
    return OptionsForm()->Execute(qobject_cast<oradb::TOraSession*>(Session), Actions);
  };
  S.TNSNamesEditor = [] {
    TTNSNamesEditorForm* Form = TNSNamesEditorForm();
    // An open editor is brought forward with its edits, not reloaded.
    if (Form->isVisible()) {
      Form->raise();
      Form->activateWindow();
    } else {
      Form->Open();
    }
  };
  RegisterMainFormServices(S);
}
