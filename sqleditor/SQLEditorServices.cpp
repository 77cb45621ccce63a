/*
 * Gives the main window two ways to make an SQL editor page: a plain one, and one that logs on
 * with a session of its own. Registration keeps the frame for SQLEditorHost, then takes the
 * current set of services, fills in two entries and registers the set again, so the other entries
 * pass through unchanged. A connected page is handed out only after its login has succeeded.
 */
#include "sqleditor/SQLEditorServices.h"

#include "frame/FrameServices.h"
#include "frame/PageFrames.h"
#include "connections/OraPageSession.h"
#include "db/OraConnectDialog.h"
#include "db/OraSession.h"
#include "sqleditor/SQLEditorFrame.h"

namespace {

// An SQL editor page that owns its connection: the session, the connect
// dialog that asks for its login and the main window's view of it.
class TConnectedSQLEditorFrame : public TSQLEditorFrame {
 public:
  // FPageSession is built from FOraSession, so the session must stay declared before it.
  explicit TConnectedSQLEditorFrame(QWidget* Parent)
      : TSQLEditorFrame(Parent), FOraSession(new oradb::TOraSession(this)), FPageSession(FOraSession) {
    FDialog.SetDialogClass(QStringLiteral("TConnectListDialog"));
    FDialog.SetSession(FOraSession);
    FOraSession->SetConnectDialog(&FDialog);
  }
  // No exception may leave a destructor, so a failing disconnect is ignored.
  ~TConnectedSQLEditorFrame() override {
    if (FOraSession->Connected()) {
      try {
        FOraSession->Disconnect();
      } catch (...) {
      }
    }
  }
  // The page gets its session and schema only after the login; on false neither has been set.
  bool Connect(const QString& ConnectText) {
    if (!ConnectSession(*FOraSession, ConnectText)) return false;
    SetSession(&FPageSession);
    SetSchemaParam(FOraSession->Schema());
    return true;
  }
  QString Name() const { return SessionSchemaName(*FOraSession); }

 private:
  oradb::TOraSession* FOraSession;
  oradb::TConnectDialog FDialog;
  TOraPageSession FPageSession;
};

constinit TFrameSlot GHost;  // constant-initialised: usable before any registration

}  // namespace

TFrameServices& SQLEditorHost() { return *GHost; }
void SetSQLEditorHost(TFrameServices& Frame) { GHost.Set(Frame); }

void RegisterSQLEditorServices(TFrameServices& Frame) {
  SetSQLEditorHost(Frame);
  TMainFormServices S = MainFormServices();
  S.CreateSQLEditor = [](QWidget* Parent) { return new TSQLEditorFrame(Parent); };
  S.ConnectSQLEditor = [](QWidget* Parent, const QString& ConnectText, QString& Name) -> TSQLEditorPage* {
    auto* Frame = new TConnectedSQLEditorFrame(Parent);
    // On failure the page is deleted, the caller gets null and Name keeps its old value.
    if (!Frame->Connect(ConnectText)) {
      delete Frame;
      return nullptr;
    }
    Name = Frame->Name();
    return Frame;
  };
  RegisterMainFormServices(S);
}
