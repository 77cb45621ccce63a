#pragma once
// A session's deferrable constraints and the mode each is in: SET
// CONSTRAINT[S] and ALTER SESSION SET CONSTRAINTS change it, a transaction's
// end takes it back to the session's (or the constraint's initial state).
//
// The engine's table text makes a deferrable foreign key one the engine
// checks at COMMIT only, and keeps a deferrable key, CHECK or NOT NULL, and
// a foreign key to a deferrable key, as none of its own
// (TableModel::CreateSql). So while such a constraint is not deferred, each
// write is checked here after it runs (a foreign key the engine holds only
// when the engine counts rows that break a deferred key, the others when the
// write names their table or the parent's), and before COMMIT every one is,
// to name the one broken as the server does. A foreign key to a deferrable
// key that is not deferrable itself is never deferred.
//
// A foreign key to another user's table is the session's too: the two
// tables are in different files, which the engine's keys cannot span. The
// session writing either table has both files attached; its checks first
// take the other file's write lock, as its own write took the one it wrote,
// so no other session changes the parent's or the child's rows until this
// transaction ends, and a transaction that read either file before another
// committed there cannot write on that stale view (ORA-08177).
#include "db/dictionary/TableDdlParser.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

namespace oradb {

class DeferredConstraints {
public:
  // The constraints as the session's databases hold them, read again when
  // `key` (the catalogue's stamp and the databases attached) changed.
  void Sync(sqlite3* db, const QString& schema, const QString& key);
  // Whether a deferrable constraint is not deferred now: the session's writes are then checked.
  bool AnyImmediate() const;
  // SET CONSTRAINT[S] {names | ALL} {IMMEDIATE | DEFERRED} for this
  // transaction; names may be qualified. A name no constraint has is
  // ORA-02448, a constraint not deferrable set DEFERRED ORA-02447. Setting
  // constraints IMMEDIATE checks them at once (their error, the transaction kept).
  void Set(sqlite3* db, const QString& schema, const QStringList& names, bool all, bool deferred);
  // ALTER SESSION SET CONSTRAINTS = IMMEDIATE | DEFERRED | DEFAULT (nullopt).
  void SetSessionMode(sqlite3* db, const QString& schema, std::optional<bool> deferred);
  // After a write: the deferrable constraints not deferred now; throws the broken one's error.
  // `written`: the table the statement wrote (owner.name), which tells a
  // parent row's removal (child record found) from a child row's parent
  // missing; `updated`: the write was an UPDATE (a NOT NULL's error says so).
  // `inner`: the write ran inside another statement (a trigger's, a PL/SQL
  // block's), whose own end checks the rest: only the constraints of the
  // table written, and of its children, are checked then.
  void CheckStatement(sqlite3* db, const QString& written, bool updated, bool inner = false);
  // Before COMMIT: every deferrable constraint; throws the broken one's error.
  void CheckCommit(sqlite3* db);
  // COMMIT or ROLLBACK: the transaction's settings go.
  void TransactionEnded();

  struct Entry {
    QString owner, alias, table;
    ParsedConstraint c;
    QStringList parentColumns;  // R: the parent key's columns
    bool sessionHeld = false;   // R: the parent key is deferrable or another schema's, so the engine holds no key of it
    QString parentOwner, parentAlias;  // R: where the parent table is (owner and alias for a key within a schema)
    bool crossSchema() const { return parentOwner != owner; }
  };
  // The constraints as Sync read them.
  const std::vector<Entry>& Entries() const { return FEntries; }

private:
  bool deferredNow(const Entry& e) const;
  void check(sqlite3* db, const Entry& e, const QString& written, bool updated = false) const;
  void checkRows(sqlite3* db, const Entry& e, bool updated) const;
  bool mayBeBroken(sqlite3* db, const Entry& e) const;

  std::vector<Entry> FEntries;
  QString FKey;  // what they were read for
  QHash<QString, bool> FSet;   // OWNER.NAME -> deferred, this transaction
  std::optional<bool> FAll;    // SET CONSTRAINTS ALL, this transaction
  std::optional<bool> FSession;  // ALTER SESSION SET CONSTRAINTS
};

}  // namespace oradb
