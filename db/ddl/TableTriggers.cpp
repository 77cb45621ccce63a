/*
 * Moves, restores, deletes and renames the rows that describe a table's triggers in SYS.TRIGGER$,
 * OBJ$, SOURCE$, ERROR$ and RECYCLEBIN$. SYS.TRIGGER$ ties a trigger to its table through
 * TABLE_OWNER and TABLE_NAME; the other tables are reached by the trigger's own owner and name.
 * BinTriggers and RenameTrigger both leave the renaming to RenameTriggerRecords. BinTriggers then
 * points the rows at the table's bin name, by which RestoreTriggers finds them again. Only
 * RenameTrigger opens a transaction here.
 */
#include "db/ddl/TableTriggers.h"

#include "db/ddl/DdlContext.h"
#include "db/SqlWords.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/RecycleBin.h"

#include <QRegularExpression>

namespace oradb::ddl {

void BinTriggers(DdlContext& ctx, const QString& owner, const QString& table, const QString& bin, const QVariant& dropTime) {
  sqlite3* db = ctx.db();
  // The names are read out in full before the loop, because the loop changes TRIGGER_NAME and
  // TABLE_NAME, the columns this query returns and selects by.
  QStringList names;
  {
    SqliteStmt q(db, QStringLiteral("SELECT TRIGGER_NAME FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"));
    q.Bind(1, owner).Bind(2, table);
    while (q.Step()) names << q.Text(0);
  }
  for (const QString& name : names) {
    QString binned;
    for (int tries = 0; tries < 8; ++tries) {
      binned = RecycleBinName();
      if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.RECYCLEBIN$ WHERE OBJECT_NAME = ?"), {binned})) break;
    }
    // The trigger's owner may be another user than the table's.
    QString triggerOwner = owner;
    {
      // Two owners may have triggers of the same name on this table. The name is then in the list
      // twice, and since the first trigger has been renamed by the second pass, the query finds
      // the other one.
      SqliteStmt q(db, QStringLiteral("SELECT OWNER FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ? AND TRIGGER_NAME = ?"));
      if (q.Bind(1, owner).Bind(2, table).Bind(3, name).Step()) triggerOwner = q.Text(0);
    }
    RenameTriggerRecords(ctx, triggerOwner, name, binned);
    // The row already carries its new name, so it is looked up by `binned`; RenameTriggerRecords
    // leaves TABLE_NAME alone.
    Step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"), {bin, triggerOwner, binned});
    Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, DROPTIME, CAN_UNDROP,"
                            " CAN_PURGE) VALUES (?, ?, ?, 'TRIGGER', 'USERS', ?, 'NO', 'NO')"),
         {triggerOwner, binned, name, dropTime});
  }
}

void RestoreTriggers(DdlContext& ctx, const QString& owner, const QString& bin, const QString& table) {
  // Must come before the UPDATE: the subquery knows the table's triggers by TABLE_NAME still being
  // the bin name. After it no row would match, and the triggers would stay listed in the bin.
  Step(ctx.db(), QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE TYPE = 'TRIGGER' AND EXISTS (SELECT 1 FROM SYS.TRIGGER$ g"
                                " WHERE g.OWNER = RECYCLEBIN$.OWNER AND g.TRIGGER_NAME = RECYCLEBIN$.OBJECT_NAME"
                                " AND g.TABLE_OWNER = ? AND g.TABLE_NAME = ?)"),
       {owner, bin});
  Step(ctx.db(), QStringLiteral("UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"), {table, owner, bin});
}

void DropTriggers(DdlContext& ctx, const QString& owner, const QString& table) {
  sqlite3* db = ctx.db();
  std::vector<std::pair<QString, QString>> triggers;
  {
    SqliteStmt q(db, QStringLiteral("SELECT OWNER, TRIGGER_NAME FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"));
    q.Bind(1, owner).Bind(2, table);
    while (q.Step()) triggers.push_back({q.Text(0), q.Text(1)});
  }
  for (const auto& [triggerOwner, name] : triggers) {
    // Each piece ends in its type column and the statement adds = 'TRIGGER', so another kind of
    // object with the same name keeps its rows.
    for (const char* table : {"OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE", "SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE",
                              "ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE"})
      Step(db, QStringLiteral("DELETE FROM SYS.%1 = 'TRIGGER'").arg(QLatin1String(table)), {triggerOwner, name});
    Step(db, QStringLiteral("DELETE FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {triggerOwner, name});
    Step(db, QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND OBJECT_NAME = ? AND TYPE = 'TRIGGER'"), {triggerOwner, name});
  }
  ctx.Touch();
}

void RenameTrigger(DdlContext& ctx, const QString& owner, const QString& name, const QString& to, int namePos, int toPos) {
  sqlite3* db = ctx.db();
  if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, name}))
    throw EOraError(4080, QStringLiteral("trigger '%1' does not exist").arg(name), namePos);
  // Renaming a trigger to its own name ends here too, since `to` then exists.
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, to}))
    throw EOraError(4081, QStringLiteral("trigger '%1' already exists").arg(to), toPos);
  ctx.inTransaction([&] { RenameTriggerRecords(ctx, owner, name, to); });
  ctx.Touch();
}

void RenameTriggerRecords(DdlContext& ctx, const QString& owner, const QString& name, const QString& to) {
  sqlite3* db = ctx.db();
  // A plain upper-case name such as EMP_TRG goes into the text bare; emp_trg, or a name with a
  // space, goes through QuoteName.
  const QString shown = to.contains(QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"))) ? to : QuoteName(to);
  // The name token after "TRIGGER [owner.]" (source) or at the start (description).
  const auto renamed = [&](const QString& text, bool afterKeyword) {
    const WordText k(text);
    int i = 0;
    if (afterKeyword) {
      while (i < k.Count() && !k.IsWord(i, "TRIGGER")) ++i;
      ++i;
    }
    // With an owner, i moves from HR over the dot to the name, so TRIGGER HR.OLD_TRG becomes
    // TRIGGER HR.NEW_TRG and the owner stays as written.
    if (k.IsSymbol(i + 1, ".") && k.IsName(i + 2)) i += 2;
    if (!k.IsName(i) || k.Name(i) != name) return text;
    return text.left(k.Begin(i)) + shown + text.mid(k.End(i));
  };
  {
    // Only the first stored line is searched for the name. Both text rewrites run while the rows
    // still carry the old name they are looked up by; the renames follow below.
    SqliteStmt q(db, QStringLiteral("SELECT LINE, TEXT FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER' ORDER BY LINE LIMIT 1"));
    if (q.Bind(1, owner).Bind(2, name).Step())
      Step(db, QStringLiteral("UPDATE SYS.SOURCE$ SET TEXT = ? WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER' AND LINE = ?"),
           {renamed(q.Text(1), true), owner, name, q.Value(0)});
  }
  {
    SqliteStmt q(db, QStringLiteral("SELECT DESCRIPTION FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"));
    if (q.Bind(1, owner).Bind(2, name).Step())
      Step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET DESCRIPTION = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"),
           {renamed(q.Text(0), false), owner, name});
  }
  Step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET TRIGGER_NAME = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"), {to, owner, name});
  for (const char* table : {"OBJ$ SET OBJECT_NAME = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE",
                            "SOURCE$ SET NAME = ? WHERE OWNER = ? AND NAME = ? AND TYPE", "ERROR$ SET NAME = ? WHERE OWNER = ? AND NAME = ? AND TYPE"})
    Step(db, QStringLiteral("UPDATE SYS.%1 = 'TRIGGER'").arg(QLatin1String(table)), {to, owner, name});
}

}  // namespace oradb::ddl
