#pragma once
// The embedded engine's driver: sessions are SQLite connections on the
// schema files of a server folder (see OraServer.h), with the catalogue
// attached as SYS and other schemas attached on demand.
#include "db/OraDriver.h"

namespace oradb {

class SqliteDriver : public OraDriver {
public:
  std::unique_ptr<OraConnection> Connect(const OraConnectParams& params) override;
  QStringList ServerList(const QString& homeName) override;
  QString TnsNamesFile(const QString& homeName) override;
};

// Column type of a declared column type ("NUMBER(10,2)", "VARCHAR2(30)").
OraColumn ColumnFromDeclaredType(const QString& declared);

}  // namespace oradb
