// A throw-away embedded server for GUI tests: a tnsnames.ora under TNS_ADMIN
// naming Alias, the server root below Root, and one user.
#pragma once

#include "db/OraServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline bool CreateTestServer(const QString& Root, const QString& Alias, const QString& User, const QString& Password) {
  const QString Admin = QDir(Root).filePath(QStringLiteral("admin"));
  QDir().mkpath(Admin);
  QFile Tns(QDir(Admin).filePath(QStringLiteral("tnsnames.ora")));
  if (!Tns.open(QIODevice::WriteOnly)) return false;
  const QByteArray A = Alias.toLatin1();
  Tns.write(A + " = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))\n"
                "  (CONNECT_DATA = (SERVICE_NAME = " + A + ")))\n");
  Tns.close();
  qputenv("TNS_ADMIN", Admin.toUtf8());
  oradb::OraServerRoot::SetPath(QDir(Root).filePath(QStringLiteral("servers")));
  const oradb::OraServerCatalog Catalog(QDir(oradb::OraServerRoot::Path()).filePath(Alias));
  Catalog.Create();
  Catalog.CreateUser(User, Password);
  return true;
}
