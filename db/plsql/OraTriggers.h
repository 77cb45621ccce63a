#pragma once
// Triggers of a session's schema fire as the server fires them. Row
// triggers become the engine's own temporary triggers, which hand each row
// (its new and old values) to ORA_FIRE_TRIGGER; that runs the PL/SQL body
// with :NEW and :OLD as bind variables, after its WHEN condition. A BEFORE
// row trigger that changes :NEW has the row written with the changed values
// in place of the original. Statement triggers run around the statement.
// The set follows the catalogue: when it changes, the temporary triggers are
// made again.
#include "db/OraDriver.h"

#include <sqlite3.h>

#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace oradb {

class OraTriggers {
public:
  using Runner = std::function<std::unique_ptr<OraCursor>(const QString&, std::vector<OraBind>&)>;
  // run: executes a PL/SQL block or SQL as the layer (the interpreter's path).
  OraTriggers(sqlite3* db, const QString& schema, Runner run);
  ~OraTriggers();

  // Brings the engine's triggers in line with the catalogue; stamp: the
  // catalogue's DDL counter (cheap when it did not move).
  void Sync(const QString& stamp);
  // The statement triggers of a write on table: before (true) or after it
  // runs. sql: the write, whose SET list decides the UPDATE OF triggers.
  void FireStatement(const QString& table, const QString& event, bool before, const QString& sql);
  // The columns an UPDATE's SET list names, upper-cased (quoted names as written).
  static QStringList SetColumns(const QString& sql);
  bool HasStatementTriggers() const { return FStatementTriggers; }
  // A statement starts: no row is half processed.
  void Reset() { FPending.clear(); }
  // A row a BEFORE row trigger changed is written by the trigger in place of
  // the statement's own, which the engine then leaves out of the statement's
  // count of rows: each running statement counts those rows here (statements
  // nest, as a trigger's body writes too). EndCount gives the running one's.
  // oneRowInsert: the statement is INSERT ... VALUES, whose row triggers may
  // read their own table (it is mutating only for a write of many rows).
  void BeginCount(bool oneRowInsert) { FRunning.push_back({0, oneRowInsert}); }
  qint64 EndCount() {
    const qint64 n = FRunning.empty() ? 0 : FRunning.back().replaced;
    if (!FRunning.empty()) FRunning.pop_back();
    return n;
  }
  // Whether a row trigger that fires now was fired by a write of that table
  // (of the session's own schema), which its statements may not read or
  // write (ORA-04091).
  bool IsMutating(const QString& table) const { return FMutating.contains(table, Qt::CaseInsensitive); }
  bool AnyMutating() const { return !FMutating.isEmpty(); }
  // No trigger fires and no write counts its rows: the set may change now
  // without pulling it from under a statement that uses it.
  bool Idle() const { return FFiring == 0 && FRunning.empty(); }
  // Whether a trigger's body (or its WHEN condition) is running now.
  bool Firing() const { return FFiring > 0; }

private:
  struct Trigger {
    QString name, table, timing;  // timing: BEFORE or AFTER
    bool row = false;
    QStringList events;           // INSERT, UPDATE, DELETE
    QStringList updateOf;         // UPDATE OF columns
    QString when;                 // the WHEN condition with :NEW$/:OLD$ binds
    QString body;                 // the PL/SQL block with :NEW$/:OLD$ binds
    QStringList columns;          // the table's columns when the trigger was set up
    bool valid = true;            // compiled without errors
  };
  struct Pending {
    bool changed = false;
    std::vector<QVariant> values;
  };

  void load();
  void install(const Trigger& t);
  void drop();
  bool fire(const Trigger& t, const QString& event, std::vector<QVariant>& newValues, const std::vector<QVariant>& oldValues);
  static void fireFunction(sqlite3_context* c, int n, sqlite3_value** a);
  static void newValueFunction(sqlite3_context* c, int n, sqlite3_value** a);
  static void changedFunction(sqlite3_context* c, int n, sqlite3_value** a);
  static void doneFunction(sqlite3_context* c, int n, sqlite3_value** a);

  sqlite3* FDb;
  QString FSchema;
  Runner FRun;
  std::map<QString, Trigger> FTriggers;  // by name
  QStringList FInstalled;                // the engine's temporary trigger names
  QString FStamp;
  bool FLoaded = false;
  bool FStatementTriggers = false;
  std::vector<Pending> FPending;         // BEFORE row firings whose row is being written
  struct Running {
    qint64 replaced = 0;  // rows written in place of the statement's own
    bool oneRowInsert = false;
  };
  std::vector<Running> FRunning;         // the statements running, innermost last
  QStringList FMutating;                 // the tables whose row triggers are firing
  int FFiring = 0;                       // triggers firing inside one another
};

}  // namespace oradb
