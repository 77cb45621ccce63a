/*
 * Brings a dropped table back from the bin, or removes binned tables for good. Both statements
 * find the table in SYS.RECYCLEBIN$ and write an intent row to SYS.PENDING$ before the ALTER or
 * DROP runs; FinishPending then settles the catalogue in a transaction. A stop between those steps
 * leaves the intent row for ReplayPending. If the engine refuses the change, the row is taken back
 * and the error goes on, except when a purge finds its table already gone.
 */
#include "db/ddl/RecycleBinDdl.h"

#include "db/FaultPoint.h"
#include "db/ddl/CrossSchemaKeys.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/RecycleBin.h"

namespace oradb::ddl {

std::unique_ptr<OraCursor> FlashbackTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  const auto [owner, name, end] = s.nameAt(s.next, schema);
  if (!(s.at(end, "TO") && s.at(end + 1, "BEFORE") && s.at(end + 2, "DROP"))) s.notEnded(end);
  size_t i = end + 3;
  QString newName = name;
  // The index moves past the clause only when a name follows; otherwise it stays on RENAME for
  // endAt to judge.
  if (s.at(i, "RENAME") && s.at(i + 1, "TO") && IsName(t, i + 2)) newName = t.Name(i + 2), i += 3;
  s.endAt(i);
  ctx.commitFirst();
  QString bin;
  {  // (done with before the table is made again below)
    // Either the original or the bin name matches. With T dropped at 10:00 and again at 11:00,
    // this takes the 11:00 drop, while PURGE TABLE takes the 10:00 one.
    SqliteStmt q(db, QStringLiteral("SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND (ORIGINAL_NAME = ? OR OBJECT_NAME = ?)"
                                    " AND TYPE = 'TABLE' ORDER BY DROPTIME DESC LIMIT 1"));
    if (!q.Bind(1, owner).Bind(2, name).Bind(3, name).Step())
      throw EOraError(38305, QStringLiteral("object not in RECYCLE BIN"), t.Begin(2));
    bin = q.Text(0);
  }
  const QString target = owner == schema ? QString() : QuoteName(owner) + u'.';
  std::vector<OraBind> none;
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION) VALUES (?, ?, ?, 'FLASHBACK')"),
       {owner, bin, newName});
  try {
    RenameKeepingViews(db, [&] {
      ctx.host().runChecked(QStringLiteral("ALTER TABLE %1%2 RENAME TO %3").arg(target, QuoteName(bin), QuoteName(newName)), none, {});
    });
  } catch (const EOraError& e) {
    // The rename did not happen, so an intent left here would have ReplayPending look into an
    // operation that is already over.
    Step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
    // The engine says a name is taken in words of its own.
    const bool nameTaken = e.ErrorCode() == oraNameInUse || e.Message().contains(QLatin1String("already another table"));
    if (nameTaken) throw EOraError(38312, QStringLiteral("original name is used by an existing object"), t.Begin(2));
    throw;
  }
  FaultPoint("flashback-table:renamed");
  ctx.inTransaction([&] {
    // The rename is done by now, so the table goes by newName, not its bin name.
    DropKeysToOtherSchemas(ctx, owner, newName);
    FinishPending(ctx, owner, bin, newName, QStringLiteral("FLASHBACK"), QVariant(), QVariant());
  });
  ctx.checkViews(owner);
  return ctx.finish();
}

std::unique_ptr<OraCursor> Purge(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  std::vector<std::pair<QString, QString>> victims;  // owner, bin name
  if (s.at(1, "RECYCLEBIN") || (s.at(1, "DBA_RECYCLEBIN"))) {
    // Both queries take one parameter, so a single Bind serves either; the second only tests it
    // for null and so lists every owner's tables.
    SqliteStmt q(db, s.at(1, "RECYCLEBIN") ? QStringLiteral("SELECT OWNER, OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND TYPE = 'TABLE'")
                                         : QStringLiteral("SELECT OWNER, OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE ? IS NOT NULL AND TYPE = 'TABLE'"));
    q.Bind(1, ctx.host().user);
    while (q.Step()) victims.push_back({q.Text(0), q.Text(1)});
    s.endAt(2);
  } else if (s.at(1, "TABLE")) {
    size_t i = 2;
    QString owner, name;
    ObjectName(t, i, schema, owner, name, sql);
    s.endAt(i);
    SqliteStmt q(db, QStringLiteral("SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND (ORIGINAL_NAME = ? OR OBJECT_NAME = ?)"
                                    " AND TYPE = 'TABLE' ORDER BY DROPTIME LIMIT 1"));
    if (!q.Bind(1, owner).Bind(2, name).Bind(3, name).Step())
      throw EOraError(38307, QStringLiteral("object not in RECYCLE BIN"), t.Begin(2));
    victims.push_back({owner, q.Text(0)});
  } else
    NotProperlyEnded(t, 1, sql);
  // Reached only once the victims are known: a name missing from the bin raises 38307 before this
  // call.
  ctx.commitFirst();
  for (const auto& [owner, bin] : victims) {
    std::vector<OraBind> none;
    // A purge gives no name back, so the bin name also fills ORIGINAL_NAME, matching the
    // FinishPending call below.
    Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION) VALUES (?, ?, ?, 'PURGE')"),
         {owner, bin, bin});
    DropIdentitySequences(db, SchemaAlias(owner, schema), owner, bin);
    try {
      ctx.host().runChecked(QStringLiteral("DROP TABLE %1%2").arg(owner == schema ? QString() : QuoteName(owner) + u'.', QuoteName(bin)), none, {});
    } catch (const EOraError& e) {
      // A recycle-bin row whose table a crash already took goes too.
      if (e.ErrorCode() != oraTableNotFound) {
        // The error ends the loop, but victims handled earlier have already been through
        // FinishPending and stay purged.
        Step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
        throw;
      }
    }
    FaultPoint("purge-table:dropped");
    ctx.inTransaction([&] { FinishPending(ctx, owner, bin, bin, QStringLiteral("PURGE"), QVariant(), QVariant()); });
  }
  return ctx.finish();
}

}  // namespace oradb::ddl
