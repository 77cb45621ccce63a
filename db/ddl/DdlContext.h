#pragma once
// What a DDL handler works with: the session's engine (its connection,
// schema and ordinary road for SQL), the data dictionary, the PL/SQL units,
// and the catalogue's object records that many kinds of statement keep.
#include "db/ddl/OraExtension.h"

#include <functional>
#include <memory>

namespace oradb {
class OraDictionary;
class OraPlsql;
}  // namespace oradb

namespace oradb::ddl {

class DdlContext {
public:
  DdlContext(const OraExtension::Host& host, OraDictionary& dictionary, OraPlsql& plsql)
      : FHost(host), FDictionary(dictionary), FPlsql(plsql) {}

  const OraExtension::Host& host() const { return FHost; }
  sqlite3* db() const { return FHost.db; }
  const QString& schema() const { return FHost.schema; }
  OraDictionary& dictionary() { return FDictionary; }
  OraPlsql& plsql() { return FPlsql; }

  // A definition commits the session's open transaction before it acts.
  void commitFirst() { FHost.commit(); }
  // The catalogue changed: the cursor of a finished definition.
  std::unique_ptr<OraCursor> finish(std::unique_ptr<OraCursor> cursor = nullptr);
  void Touch();

  void recordObject(const QString& owner, const QString& name, const QString& type, const QString& status = QStringLiteral("VALID"));
  void dropObject(const QString& owner, const QString& name, const QString& type);
  // The status of the owner's views after its tables changed.
  void checkViews(const QString& owner);
  // Stored units that read the object go INVALID until compiled again.
  void InvalidateDependents(const QString& owner, const QString& name);
  // Reads [owner.]table the ordinary way (with the session's rights): attaches
  // another schema's file, or raises ORA-00942.
  void reachTable(const QString& owner, const QString& table);
  // The work in one transaction of the connection's own (a savepoint inside a
  // definition's transaction); rolled back when it throws.
  void inTransaction(const std::function<void()>& work);

private:
  const OraExtension::Host& FHost;
  OraDictionary& FDictionary;
  OraPlsql& FPlsql;
};

}  // namespace oradb::ddl
