/*
 * Keeps the object records, statuses and transactions that definitions share. Changes to SYS.OBJ$
 * made through these methods end in Touch, which raises a counter in the database and makes this
 * session's dictionary stale, so a later Refresh sees them.
 */
#include "db/ddl/DdlContext.h"

#include "db/CommitAcrossFiles.h"
#include "db/ddl/CrossViewDdl.h"
#include "db/ddl/DdlSupport.h"
#include "db/dictionary/ConstraintNames.h"
#include "db/dictionary/OraDictionary.h"

namespace oradb::ddl {

std::unique_ptr<OraCursor> DdlContext::finish(std::unique_ptr<OraCursor> cursor) {
  Touch();
  return cursor ? std::move(cursor) : std::make_unique<OraDoneCursor>();
}

void DdlContext::Touch() {
  SqliteStmt(FHost.db, QStringLiteral("UPDATE SYS.PROPS$ SET VALUE = CAST(VALUE AS INTEGER) + 1 WHERE NAME = 'DDL_SEQ'")).Step();
  FDictionary.Invalidate();
}

void DdlContext::reachTable(const QString& owner, const QString& table) {
  std::vector<OraBind> none;
  // WHERE 1 = 0 returns no row: the query is run only to have the name resolved.
  FHost.runChecked(QStringLiteral("SELECT 1 FROM %1%2 WHERE 1 = 0").arg(SchemaPrefix(owner, FHost.schema), QuoteName(table)), none, {});
}

void DdlContext::inTransaction(const std::function<void()>& work) {
  // Inside a definition's transaction (DdlTransaction.h) the work is one of its steps.
  const bool nested = !sqlite3_get_autocommit(FHost.db);
  // IMMEDIATE takes the write lock at the start, so a locked database fails before any work is
  // done.
  Exec(FHost.db, nested ? QStringLiteral("SAVEPOINT \"ORA$STEP\"") : QStringLiteral("BEGIN IMMEDIATE"));
  if (!nested) CommitAcrossFiles::Began(FHost.db);
  try {
    work();
    if (nested) Exec(FHost.db, QStringLiteral("RELEASE \"ORA$STEP\""));
    else CommitAcrossFiles::CommitOn(FHost.db, [this] { Exec(FHost.db, QStringLiteral("COMMIT")); });
  } catch (...) {
    if (nested) {
      // ROLLBACK TO undoes the work but leaves the savepoint open, so it must be released as well;
      // the outer transaction goes on.
      RunOneStatement(FHost.db, QStringLiteral("ROLLBACK TO \"ORA$STEP\""));
      RunOneStatement(FHost.db, QStringLiteral("RELEASE \"ORA$STEP\""));
    } else {
      RunOneStatement(FHost.db, QStringLiteral("ROLLBACK"));
      CommitAcrossFiles::Ended(FHost.db);
    }
    throw;
  }
}

// On a name already recorded only the status and the last DDL time change; CREATED keeps its first
// value.
void DdlContext::recordObject(const QString& owner, const QString& name, const QString& type, const QString& status) {
  const QString ts = Now();
  Step(FHost.db,
       QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, ?, ?, ?, ?)"
                      " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET STATUS = excluded.STATUS,"
                      " LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
       {owner, name, type, status, ts, ts});
  Touch();
}

void DdlContext::dropObject(const QString& owner, const QString& name, const QString& type) {
  Step(FHost.db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = ?"), {owner, name, type});
  Touch();
}

// A view is VALID while its query reads (its tables and columns are there),
// INVALID after one of them went; it is valid again once they are back.
void DdlContext::checkViews(const QString& owner) {
  const QString alias = owner == FHost.schema ? QStringLiteral("main") : owner;
  std::vector<std::pair<QString, QString>> views;  // name, status
  {
    // The rows are gathered before any is updated, so no read of SYS.OBJ$ is open while the loop
    // writes to it.
    SqliteStmt q(FHost.db, QStringLiteral("SELECT OBJECT_NAME, STATUS FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_TYPE = 'VIEW'"));
    q.Bind(1, owner);
    while (q.Step()) views.push_back({q.Text(0), q.Text(1)});
  }
  for (const auto& [view, status] : views) {
    const QString now = ViewReads(FHost.db, alias, view) ? QStringLiteral("VALID") : QStringLiteral("INVALID");
    if (now != status)
      Step(FHost.db, QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'VIEW'"),
           {now, owner, view});
  }
  // Comes after the loop, which goes through all the owner's VIEW records, so that for views kept
  // in SYS.XVIEW$ this answer stands.
  CheckCrossViews(*this);
  Touch();
}

void DdlContext::InvalidateDependents(const QString& owner, const QString& name) {
  // The dependencies are a snapshot in a temp table, so it is brought up to date first. The update
  // makes one pass: dependents of the units it marks are not followed, and views are left to
  // checkViews.
  FDictionary.Refresh();
  Step(FHost.db, QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = 'INVALID' WHERE EXISTS (SELECT 1 FROM temp.\"ORA$DEPS\" d"
                                " WHERE d.OWNER = OBJ$.OWNER AND d.NAME = OBJ$.OBJECT_NAME AND d.TYPE = OBJ$.OBJECT_TYPE"
                                " AND d.REFERENCED_OWNER = ? AND d.REFERENCED_NAME = ?)"
                                " AND OBJECT_TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE', 'PACKAGE BODY', 'TRIGGER', 'TYPE', 'TYPE BODY')"),
       {owner, name});
  Touch();
}

}  // namespace oradb::ddl
