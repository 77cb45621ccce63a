#pragma once
// The embedded servers the schema-tool tests run on: SRV.A and SRV.B, each
// with a user HR (password KToolPassword), reached through one tnsnames.ora.

#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/OraSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

inline const QString KToolPassword = QStringLiteral("tools-pass-1");

inline void CreateToolServers(const QString& Root) {
  const QString Admin = QDir(Root).filePath("admin");
  QDir().mkpath(Admin);
  QFile Tns(QDir(Admin).filePath("tnsnames.ora"));
  ASSERT_TRUE(Tns.open(QIODevice::WriteOnly));
  for (const char* Alias : {"SRV.A", "SRV.B"})
    Tns.write(QByteArray(Alias) + " = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))\n"
                                  "  (CONNECT_DATA = (SERVICE_NAME = " + Alias + ")))\n");
  Tns.close();
  qputenv("TNS_ADMIN", Admin.toUtf8());
  oradb::OraServerRoot::SetPath(QDir(Root).filePath("servers"));
  for (const char* Alias : {"SRV.A", "SRV.B"}) {
    const oradb::OraServerCatalog Catalog(QDir(oradb::OraServerRoot::Path()).filePath(QString::fromLatin1(Alias)));
    Catalog.Create();
    Catalog.CreateUser(QStringLiteral("HR"), KToolPassword);
  }
}

inline std::unique_ptr<oradb::TOraSession> ToolSession(const QString& Alias) {
  auto S = std::make_unique<oradb::TOraSession>();
  S->SetConnectString(QStringLiteral("HR/@") + Alias);
  S->SetPassword(KToolPassword);
  S->Connect();
  return S;
}

// Every row of a query as texts ("<null>" for NULL), columns joined by "|".
inline QStringList QueryRows(oradb::TOraSession& Session, const QString& SQL) {
  oradb::TOraQuery Q;
  Q.SetSession(&Session);
  Q.SetSQLText(SQL);
  Q.Open();
  Q.FetchAllRows();
  QStringList Rows;
  for (Q.First(); !Q.Eof(); Q.Next()) {
    QStringList Cells;
    for (int I = 0; I < Q.FieldCount(); ++I)
      Cells << (Q.Fields(I)->IsNull() ? QStringLiteral("<null>") : Q.Fields(I)->AsString());
    Rows << Cells.join(QLatin1Char('|'));
  }
  return Rows;
}

// Runs the statements of a script made of ";"-ended statements and "COMMIT;" lines.
inline void RunScript(oradb::TOraSession& Session, const QString& Script) {
  QString Statement;
  for (const QString& Line : Script.split(QStringLiteral("\r\n"))) {
    Statement += Line + QLatin1Char('\n');
    if (Line.trimmed().endsWith(QLatin1Char(';'))) {
      QString S = Statement.trimmed();
      S.chop(1);
      if (S.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0) Session.Commit();
      else Session.ExecSQL(S);
      Statement.clear();
    }
  }
  Session.Commit();
}
