#pragma once
// Points the access layer at servers of a test: a tnsnames.ora with one alias
// for Service (TNS_ADMIN) and a servers root, both under Root. Answers false
// when the file cannot be written.

#include "db/OraServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline bool UseTestServers(const QString& Root, const QByteArray& Service) {
  const QString Admin = QDir(Root).filePath("admin");
  QDir().mkpath(Admin);
  QFile Tns(QDir(Admin).filePath("tnsnames.ora"));
  if (!Tns.open(QIODevice::WriteOnly)) return false;
  Tns.write(Service + " = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))\n"
                      "  (CONNECT_DATA = (SERVICE_NAME = " + Service + ")))\n");
  Tns.close();
  qputenv("TNS_ADMIN", Admin.toUtf8());
  oradb::OraServerRoot::SetPath(QDir(Root).filePath("servers"));
  return true;
}

// The same, with the server behind the alias created and holding one user.
inline bool CreateTestServer(const QString& Root, const QString& Alias, const QString& User, const QString& Password) {
  if (!UseTestServers(Root, Alias.toLatin1())) return false;
  const oradb::OraServerCatalog Catalog(QDir(oradb::OraServerRoot::Path()).filePath(Alias));
  Catalog.Create();
  Catalog.CreateUser(User, Password);
  return true;
}
