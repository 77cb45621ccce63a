/*
 * Moves a dropped table to a BIN$ name and keeps the catalogue in step with the schema file, which
 * is stored apart from it. DropToRecycleBin records the intent in SYS.PENDING$, renames the table
 * and its indexes, then lets FinishPending update the catalogue and clear the intent. That order
 * lets ReplayPending take up an interrupted operation: it looks in the schema file for the bin
 * name, then finishes the catalogue's half or discards the intent. FinishPending serves FLASHBACK
 * and purging as well, undoing or deleting what the drop recorded.
 */
#include "db/ddl/RecycleBin.h"

#include "db/FaultPoint.h"
#include "db/OraServer.h"
#include "db/ddl/DdlContext.h"
#include "db/SqlWords.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/DdlTransaction.h"
#include "db/ddl/RowIdKey.h"
#include "db/ddl/TableRebuild.h"
#include "db/ddl/TableCompression.h"
#include "db/ddl/TableStorage.h"
#include "db/ddl/TableTriggers.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace oradb::ddl {

// A random 64-bit number has up to 13 digits in base 36, of which at most 12 are kept. Nothing
// here makes it unique; DropToRecycleBin checks the table's name against the bin.
QString RecycleBinName() {
  return QStringLiteral("BIN$%1==$0").arg(QString::number(QRandomGenerator::global()->generate64(), 36).toUpper().left(12));
}

// The catalogue's half of an operation, run after the schema file has changed. Both callers wrap
// it in a transaction, so the catalogue's rows and the removal of the intent belong together. An
// operation other than DROP or FLASHBACK is handled as a purge.
void FinishPending(DdlContext& ctx, const QString& owner, const QString& bin, const QString& name, const QString& operation,
                                 const QVariant& createTime, const QVariant& dropTime) {
  sqlite3* db = ctx.db();
  if (operation == u"DROP") {
    // The tablespace is looked up under the old name, so this must come before RenameStorage
    // below. Without a storage row it is USERS.
    Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, CREATETIME, DROPTIME)"
                            " VALUES (?, ?, ?, 'TABLE', COALESCE((SELECT TABLESPACE_NAME FROM SYS.TABSTORAGE$ WHERE OWNER = ?"
                            " AND TABLE_NAME = ?), 'USERS'), ?, ?)"),
         {owner, bin, name, owner, name, createTime, dropTime.isNull() ? QVariant(Now()) : dropTime});
    Step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
    RenameCompression(db, owner, name, bin), RenameStorage(db, owner, name, bin);
    Step(db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'"), {owner, name});
    BinTriggers(ctx, owner, name, bin, dropTime.isNull() ? QVariant(Now()) : dropTime);
  } else {
    Step(db, QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
    // The reverse of DROP: what was recorded under the bin name goes back to the table's name.
    if (operation == u"FLASHBACK") RestoreTriggers(ctx, owner, bin, name), RenameCompression(db, owner, bin, name), RenameStorage(db, owner, bin, name);
    else DropTriggers(ctx, owner, bin), RecordCompression(db, owner, bin, QString()), ForgetStorage(db, owner, bin);
    if (operation == u"FLASHBACK") {
      const QString ts = Now();
      // If the OBJ$ row is already there, its CREATED stays and only LAST_DDL_TIME changes.
      Step(db, QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, 'TABLE', 'VALID', ?, ?)"
                              " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
           {owner, name, ts, ts});
    }
  }
  Step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
  ctx.Touch();
}

// Recycle-bin operations cut short between their two files (a crash, a
// kill): the schema file tells which half happened.
void ReplayPending(DdlContext& ctx, const QString& folder) {
  struct Pending {
    QString owner, bin, name, operation;
    QVariant created, dropped;
  };
  // The intents are read out first, and the query closed with its block, because the loop below
  // deletes from the same table.
  std::vector<Pending> pending;
  {
    SqliteStmt q(ctx.db(), QStringLiteral("SELECT OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION, CREATETIME, DROPTIME FROM SYS.PENDING$"));
    while (q.Step()) pending.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Value(4), q.Value(5)});
  }
  for (const Pending& p : pending) {
    // Stays false when the schema file is missing: a DROP is then discarded, while a FLASHBACK or
    // a purge counts as done.
    bool binThere = false;
    const QString file = OraServerCatalog::SchemaFile(folder, p.owner);
    if (QFileInfo::exists(file)) {
      // The owner's file is opened directly and read-only, so intents of schemas other than the
      // session's can be judged too.
      SqliteDb schemaDb(file, SQLITE_OPEN_READONLY);
      SqliteStmt q(schemaDb.Handle(), QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"));
      binThere = q.Bind(1, p.bin).Step();
    }
    // DROP is done when the table has its bin name; FLASHBACK and PURGE when it lost it.
    const bool done = p.operation == u"DROP" ? binThere : !binThere;
    // One transaction per intent. A DROP whose bin name is there is finished; one whose bin name
    // is not there loses its intent, and the table stays under its own name.
    ctx.inTransaction([&] {
      if (done) FinishPending(ctx, p.owner, p.bin, p.name, p.operation, p.created, p.dropped);
      else Step(ctx.db(), QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {p.owner, p.bin});
    });
  }
  // Recycle-bin tables of this schema that the catalogue lost (crashes of
  // older versions, which kept no intent) are listed under their own name,
  // so they can be flashed back with RENAME TO or purged.
  QStringList orphans;
  {
    SqliteStmt q(ctx.db(), QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name LIKE 'BIN$%'"
                                          " AND name NOT IN (SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ?)"
                                          " AND name NOT IN (SELECT OBJECT_NAME FROM SYS.PENDING$ WHERE OWNER = ?)"));
    q.Bind(1, ctx.schema()).Bind(2, ctx.schema());
    while (q.Step()) orphans << q.Text(0);
  }
  for (const QString& bin : orphans)
    Step(ctx.db(), QStringLiteral("INSERT OR IGNORE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, DROPTIME)"
                                  " VALUES (?, ?, ?, 'TABLE', 'USERS', ?)"),
         {ctx.schema(), bin, bin, Now()});
}


namespace {

// With the engine's foreign keys off, a rename leaves a key of the table on
// itself naming the old name: the table is made again with those keys naming
// the bin name, so they hold there and follow a FLASHBACK.
void keepOwnKeys(sqlite3* db, const QString& alias, const QString& owner, const QString& name, const QString& bin) {
  // Asked after the rename, so the table is found by its bin name while the key still shows the
  // old one. Without such a key no rebuild is needed.
  if (!Exists(db, QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(?, ?) WHERE \"table\" = ? COLLATE NOCASE"), {bin, alias, name}))
    return;
  // (The triggers are still listed under the old name: the row layout stays as they need it.)
  const bool triggers = HasTriggers(db, owner, name);
  RebuildTable(db, alias, owner, bin, [&](TableModel& m) {
    // Triggers can only withdraw the permission, not grant it.
    m.rowIdAllowed = m.rowIdAllowed && !triggers;
    // Only foreign keys written without an owner and naming the old table are turned; keys to
    // other tables stay as they are.
    for (ParsedConstraint& c : m.constraints)
      if (c.type == 'R' && c.refOwner.isEmpty() && c.refTable.compare(name, Qt::CaseInsensitive) == 0) c.refTable = bin;
  });
}

}  // namespace

// Without dropKeys the rename runs in an ordinary transaction. With it, dropping the keys, the
// rename and the repair of the table's own keys are steps of one DdlTransaction, committed once.
void DropToRecycleBin(DdlContext& ctx, const QString& owner, const QString& name, const QString& alias,
                      const std::function<void()>& dropKeys) {
  sqlite3* db = ctx.db();
  QString bin;
  // A name the bin already lists is drawn again, in at most eight draws.
  for (int tries = 0; tries < 8; ++tries) {
    bin = RecycleBinName();
    if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.RECYCLEBIN$ WHERE OBJECT_NAME = ?"), {bin})) break;
  }
  // Read now because FinishPending deletes the OBJ$ row. It stays null when there is none.
  QVariant createTime;
  {
    SqliteStmt created(db, QStringLiteral("SELECT CREATED FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'"));
    if (created.Bind(1, owner).Bind(2, name).Step()) createTime = created.Value(0);
  }
  // Written before the rename and outside its transaction, so a crash during or after the rename
  // leaves a row for ReplayPending to judge.
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION, CREATETIME, DROPTIME)"
                          " VALUES (?, ?, ?, 'DROP', ?, ?)"),
       {owner, bin, name, createTime, Now()});
  FaultPoint("drop-table:intent");
  try {
    const auto rename = [&] {
      if (dropKeys) {
        dropKeys();
        FaultPoint("drop-table:keys-dropped");
      }
      RenameKeepingViews(db, [&] {
        Exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(QuoteName(alias), QuoteName(name), QuoteName(bin)));
      });
      if (dropKeys) keepOwnKeys(db, alias, owner, name, bin);
      // Its indexes get recycle-bin names too, so the original names are free again.
      QStringList indexes;
      {
        // Indexes without SQL are those SQLite makes itself for PRIMARY KEY and UNIQUE; they
        // cannot be dropped on their own.
        SqliteStmt q(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL")
                             .arg(QuoteName(alias)));
        // The table has been renamed by now, so its indexes are listed under the bin name.
        q.Bind(1, bin);
        while (q.Step()) indexes << q.Text(0) << q.Text(1);
      }
      // The list holds pairs, name then SQL, collected beforehand because the loop changes the
      // schema being read.
      for (int n = 0; n + 1 < indexes.size(); n += 2) {
        const WordText it(indexes[n + 1]);
        // Starts after CREATE and stops at the index's name: in CREATE UNIQUE INDEX IX_A ON ..., k
        // goes from 1 to 3.
        int k = 1;
        while (it.IsWord(k, "UNIQUE") || it.IsWord(k, "INDEX")) ++k;
        if (k >= it.Count()) continue;
        Exec(db, QStringLiteral("DROP INDEX %1.%2").arg(QuoteName(alias), QuoteName(indexes[n])));
        // SQLite cannot rename an index, so it is made again from its own text with just the name
        // replaced. The alias goes before the new name to keep it in the table's schema.
        Exec(db, indexes[n + 1].left(it.Begin(k)) + QuoteName(alias) + u'.' + QuoteName(RecycleBinName()) + indexes[n + 1].mid(it.End(k)));
      }
    };
    if (dropKeys) {
      DdlTransaction steps(ctx);
      rename();
      steps.commit();
    } else {
      ctx.inTransaction(rename);
    }
  } catch (...) {
    // The rename failed, so there is nothing to resume and the intent goes before the error is
    // passed on. Failures after this block keep the intent for ReplayPending.
    Step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
    throw;
  }
  FaultPoint("drop-table:renamed");
  // A crash before this commits leaves the table under its bin name with the intent still present,
  // which ReplayPending takes as a DROP to finish.
  ctx.inTransaction([&] { FinishPending(ctx, owner, bin, name, QStringLiteral("DROP"), createTime, Now()); });
}

}  // namespace oradb::ddl
