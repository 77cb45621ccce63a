// What the engine benchmarks share: a fresh embedded server in a temporary
// folder with one user, BENCH, and a session connected to it.
#pragma once

#include "db/OraServer.h"
#include "db/OraSession.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

struct TBenchServer {
  QTemporaryDir root;
  std::unique_ptr<oradb::TOraSession> session;

  TBenchServer() {
    oradb::OraServerRoot::SetPath(root.path());
    const QString folder = QDir(root.path()).filePath(QStringLiteral("BENCH"));
    oradb::OraServerCatalog catalog(folder);
    catalog.Create();
    catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    session = std::make_unique<oradb::TOraSession>();
    session->SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    session->Connect();
  }
};
