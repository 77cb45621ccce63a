#pragma once
// A throw-away server with a schema that uses every kind of object the
// dictionary describes, and helpers that run SQL on the engine directly.
#include "db/OraDriver.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

class DictionaryTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  using Binds = std::map<QString, QVariant>;
  // Rows as "a|b|c" texts; NULL shows as "~".
  QStringList Query(const QString& sql, const Binds& binds = {});
  QStringList QueryOn(oradb::OraConnection& c, const QString& sql, const Binds& binds = {});
  // Runs a statement; out binds come back in the map.
  void Exec(const QString& sql, Binds* binds = nullptr);
  void ExecOn(oradb::OraConnection& c, const QString& sql, Binds* binds = nullptr);
  std::unique_ptr<oradb::OraConnection> Connect(const QString& user, const QString& password);
  void BuildFixture();

  QTemporaryDir FRoot;
  std::unique_ptr<oradb::OraConnection> FScott;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" ; ")).toStdString() << ']'; }
