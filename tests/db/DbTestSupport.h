#pragma once
// A throw-away server root with one server (service TESTDB, alias TESTDB in
// a tnsnames.ora under TNS_ADMIN) and users made on demand.
#include "db/OraSession.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DbTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Every test starts on an empty server.
  void SetUp() override;

  // A connected session of the user on the test server (created on first use).
  std::unique_ptr<oradb::TOraSession> Connect(const QString& user = QStringLiteral("SCOTT"),
                                              const QString& password = QStringLiteral("tiger-42"));
  static void EnsureUser(const QString& user, const QString& password = QStringLiteral("tiger-42"));
  static QString ServerFolder();
  // Every row of a query on the session, its cells' text joined by '|'; a
  // NULL cell shows as nullText.
  static QStringList QueryRows(oradb::TOraSession& s, const QString& sql, const QString& nullText = {});
  // What a statement gives on the session's own connection: its rows ("a|b;c|d", NULL as
  // "NULL"), empty for a statement that is not a query, or "ORA-nnnnn" when it fails.
  static QString ConnectionResult(oradb::TOraSession& s, const QString& sql);
  // The whole message of the error a statement ends with ("ORA-nnnnn: ..."), empty when it runs.
  static QString ErrorOf(oradb::TOraSession& s, const QString& sql);
  // Just the error's code ("ORA-nnnnn"), empty when the statement runs.
  static QString ErrorCodeOf(oradb::TOraSession& s, const QString& sql);
  // A query's rows, fields joined by '|' (NULL as "~") and rows by '/'; or its error's code.
  static QString RowsOrCode(oradb::TOraSession& s, const QString& sql);
  // Whether the session can read the table.
  static bool Reads(oradb::TOraSession& s, const QString& table);

  static QTemporaryDir* FRoot;
};

// Readable values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }
