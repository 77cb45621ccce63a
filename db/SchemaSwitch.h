#pragma once
// ALTER SESSION SET CURRENT_SCHEMA: unqualified names of later statements
// resolve in the schema named, while the session's user (and so its
// privileges) stays the one that logged on. A connection of the embedded
// engine is built around the schema it works in, so the switch opens the
// session again on the new schema, for the same user, keeping its date
// format; cursors already open go on reading through the old one. The
// connection left stays with the session until it ends, holding the rows of
// its schema's temporary tables, and answers again when the session switches
// back. A transaction cannot span two connections: the switch waits for its end.
#include "db/OraDriver.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace oradb {

// The cursor of a statement that answers no rows (session settings, and the
// statements the engine answers from its catalogue).
class NoRowsCursor : public OraCursor {
public:
  const std::vector<OraColumn>& Columns() const override { return FColumns; }
  bool Fetch(int, std::vector<std::vector<QVariant>>&) override { return false; }
  qint64 RowsProcessed() const override { return 0; }
  bool IsQuery() const override { return false; }

private:
  std::vector<OraColumn> FColumns;
};

class SchemaSwitchingConnection : public OraConnection {
public:
  // Opens the session on a schema (raises ORA-01435 for one that does not exist).
  using Opener = std::function<std::unique_ptr<OraConnection>(const QString& schema, const QString& dateFormat)>;

  SchemaSwitchingConnection(std::unique_ptr<OraConnection> first, Opener open, const QString& dateFormat);

  std::unique_ptr<OraCursor> Execute(const QString& sql, std::vector<OraBind>& binds,
                                     const OraExecOptions& options = {}) override;
  void StartTransaction() override { current().StartTransaction(); }
  void Commit() override { current().Commit(); }
  void Rollback() override { current().Rollback(); }
  bool InTransaction() const override { return current().InTransaction(); }
  void Break() override;
  QString ServerVersion() const override { return current().ServerVersion(); }
  QString ServerVersionFull() const override { return current().ServerVersionFull(); }
  QString Username() const override { return current().Username(); }
  QString Schema() const override { return current().Schema(); }
  void SetDateFormat(const QString& format) override;

  // The schema an ALTER SESSION SET CURRENT_SCHEMA statement names; empty for any other statement.
  static QString SchemaNamed(const QString& sql);

private:
  OraConnection& current() const { return *FCurrent; }
  void switchTo(const QString& schema);

  std::unique_ptr<OraConnection> FCurrent;
  Opener FOpen;
  std::map<QString, std::unique_ptr<OraConnection>> FLeft;  // by schema: the connections switched away from
  QString FDateFormat;     // the session's date format as last set, carried over a switch
  std::mutex FSwapMutex;   // Break comes from another thread; the switch replaces what it reaches
};

}  // namespace oradb
