#pragma once
// What the embedded engine answers beyond plain SQL: the data dictionary,
// the DDL the engine keeps in its catalogue (views with their text, the
// recycle bin, synonyms, links, users, roles, grants, stored program units,
// statistics, constraint states), PL/SQL blocks and EXPLAIN PLAN. A
// connection asks it first; null means "not mine, run it as SQL".
#include "db/OraDriver.h"
#include "db/SqlTranslator.h"
#include "db/plsql/TransactionLimits.h"

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>

namespace oradb {

class OraDictionary;
class OraPlsql;
class OraPrivileges;
namespace ddl {
class DdlContext;
}

class OraExtension {
public:
  struct Host {
    sqlite3* db = nullptr;
    QString folder, user, schema;
    // Runs SQL the ordinary way (translation, binds), without this extension.
    std::function<std::unique_ptr<OraCursor>(const QString&, std::vector<OraBind>&, const OraExecOptions&)> run;
    std::function<void()> commit;
    std::function<void()> schemasChanged;
    // Runs one step of an operation whose privileges this extension checked
    // (the catalogue stays out of reach all the same).
    std::function<std::unique_ptr<OraCursor>(const QString&, std::vector<OraBind>&, const OraExecOptions&)> runChecked;
    OraPrivileges* privileges = nullptr;
    // The columns of [schema.]table as written (schema empty for the session's own); nullopt for no table.
    std::function<std::optional<TableShape>(const QString&, const QString&)> tableShape = {};
    // Set while a cancel (Break) of the session is pending: long PL/SQL work stops.
    const std::atomic<bool>* cancelled = nullptr;
    // Counts the PL/SQL values the interpreter has the engine work out while
    // they run: a function such a statement calls is called by PL/SQL, not by a query.
    int* plsqlValues = nullptr;
    // The session's number (SYS_CONTEXT('USERENV', 'SID')): its private temporary tables are kept by it.
    qint64 session = 0;
    // While set, the statements `run` is given are the steps of one definition
    // inside the transaction the extension opened for it (ddl/DdlTransaction.h):
    // the ordinary road commits nothing before them.
    std::function<void(bool)> holdCommits = {};
    // Ends the session's transaction, its work undone (as ROLLBACK does).
    std::function<void()> rollback = {};
    // A PL/SQL unit ran DDL of its own: the session's triggers follow the
    // catalogue before the unit's next statement (nothing when it did not move).
    std::function<void()> followCatalogue = {};
    // Where the PL/SQL running now stands: inside a trigger or a function SQL
    // calls, it may not end the transaction.
    std::function<plsql::TransactionPlace()> transactionPlace = {};
  };

  explicit OraExtension(Host host);
  ~OraExtension();

  std::unique_ptr<OraCursor> Execute(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options);

  const Host& host() const { return FHost; }
  OraDictionary& dictionary() { return *FDictionary; }
  // Runs SQL through the whole engine, this extension included (PL/SQL's
  // EXECUTE IMMEDIATE and embedded statements).
  std::unique_ptr<OraCursor> RunNested(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options = {});
  // The catalogue changed: the dictionary is rebuilt on next use.
  void Touch();
  // Stored functions of the session's schema, for SQL that calls them.
  bool HasFunction(const QString& name) const;
  QVariant CallFunction(const QString& name, const std::vector<QVariant>& args, const std::vector<QString>& names = {});
  // Stored units that read the object go INVALID until compiled again.
  void InvalidateDependents(const QString& owner, const QString& name);

private:
  std::unique_ptr<OraCursor> collectionQuery(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options);

  Host FHost;
  std::unique_ptr<OraDictionary> FDictionary;
  std::unique_ptr<OraPlsql> FPlsql;
  std::unique_ptr<ddl::DdlContext> FDdl;  // what the DDL handlers (DdlRegistry.h) work with
  int FDepth = 0;
};

// A cursor for statements without rows.
class OraDoneCursor : public OraCursor {
public:
  explicit OraDoneCursor(qint64 rows = 0) : FRows(rows) {}
  const std::vector<OraColumn>& Columns() const override { return FColumns; }
  bool Fetch(int, std::vector<std::vector<QVariant>>&) override { return false; }
  qint64 RowsProcessed() const override { return FRows; }
  bool IsQuery() const override { return false; }

private:
  std::vector<OraColumn> FColumns;
  qint64 FRows;
};

}  // namespace oradb
