#pragma once
// The demo server Quillet runs on out of the box: created on first start
// under the servers root as service QUILLET_DEMO, with a sample schema of
// harbour logistics (ports, vessels, cargo types, voyages, manifest lines)
// owned by a user whose name and password come from the environment:
//   QUILLET_DEMO_USER      (default HARBOUR)
//   QUILLET_DEMO_PASSWORD  (required; no password, no demo server)
#include <QString>

namespace oradb {

struct DemoServerSettings {
  QString serviceName = QStringLiteral("QUILLET_DEMO");
  QString user = QStringLiteral("HARBOUR");
  QString password;

  static DemoServerSettings FromEnvironment();
};

// Creates the server, its user and the sample schema unless the server
// exists; answers its folder. EDatabaseError when no password is set.
QString EnsureDemoServer(const DemoServerSettings& settings);

// Fills the schema of a connected session with the sample tables and rows.
class TOraSession;
void CreateSampleSchema(TOraSession& session);

}  // namespace oradb
