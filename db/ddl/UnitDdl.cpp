/*
 * Turns parsed DROP and ALTER statements for stored units into changes of the SYS tables. The
 * functions read the tokens from s.kindAt on, settle the syntax, call commitFirst(), and only then
 * write and return ctx.finish(). AlterTrigger passes anything but a rename or a status change on
 * to CompileUnit, and leaves the rename itself to RenameTrigger.
 */
#include "db/ddl/UnitDdl.h"

#include "db/ddl/CrossViewDdl.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/TableTriggers.h"
#include "db/plsql/OraPlsql.h"
#include "db/plsql/SchemaTypes.h"

namespace oradb::ddl {

std::unique_ptr<OraCursor> DropUnit(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  size_t i = s.kindAt;
  QString type = t.Str(i).toUpper();
  ++i;
  if (s.at(i, "BODY")) type += QStringLiteral(" BODY"), ++i;
  QString owner, name;
  ObjectName(t, i, ctx.schema(), owner, name, s.sql);
  // DROP TYPE t FORCE drops a type others depend on; without it they keep it (ORA-02303).
  const bool force = type == u"TYPE" && s.at(i, "FORCE");
  if (type == u"TYPE" && (force || s.at(i, "VALIDATE"))) ++i;
  // Dependents are looked for only when the type exists, so a missing type gets ORA-04043 below
  // instead. The test stands ahead of the first delete.
  if (type == u"TYPE" && !force && Exists(db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TYPE'"), {owner, name}) &&
      plsql::HasTypeDependents(db, owner, name))
    plsql::TypeHasDependents();
  ctx.commitFirst();
  if (type == u"TYPE") plsql::RemoveSchemaTypeRows(db, owner, name);
  // DROP PACKAGE p removes the package and its body; DROP PACKAGE BODY p arrives here as "PACKAGE
  // BODY" and leaves the package itself.
  QStringList types{type};
  if (type == u"PACKAGE" || type == u"TYPE") types << type + QStringLiteral(" BODY");
  int removed = 0;
  for (const QString& ty : types) {
    Step(db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = ?"), {owner, name, ty});
    // sqlite3_changes() tells of the latest statement only, so it is read before the next two
    // deletes. The OBJ$ rows alone decide whether the unit existed.
    removed += sqlite3_changes(db);
    Step(db, QStringLiteral("DELETE FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, ty});
    Step(db, QStringLiteral("DELETE FROM SYS.ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, ty});
  }
  if (type == u"TRIGGER") Step(db, QStringLiteral("DELETE FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, name});
  if (removed == 0) throw EOraError(4043, QStringLiteral("object %1 does not exist").arg(name), t.Begin(1));
  return ctx.finish();
}

std::unique_ptr<OraCursor> CompileUnit(DdlContext& ctx, DdlStatement& s) {
  size_t i = s.kindAt;
  QString type = s.t.Str(i).toUpper();
  ++i;
  QString owner, name;
  ObjectName(s.t, i, ctx.schema(), owner, name, s.sql);
  if (!s.at(i, "COMPILE")) return nullptr;
  // Here BODY follows COMPILE, while in DROP it follows the kind.
  if (s.at(i + 1, "BODY")) type += QStringLiteral(" BODY");
  ctx.commitFirst();
  if (type != u"VIEW") ctx.plsql().Compile(owner, name, type);
  // A view over other users' objects is valid again once what it reads is there.
  else if (const QString status = CrossViewStatus(ctx, owner, name); !status.isEmpty())
    Step(ctx.db(), QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'VIEW'"),
         {status, owner, name});
  return ctx.finish();
}

std::unique_ptr<OraCursor> AlterTrigger(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const size_t i = s.kindAt;
  // The clause stands two tokens after the kind for a bare name and four for owner.name, where the
  // owner and the dot take two more.
  const bool rename = (s.at(i + 2, "RENAME") && s.at(i + 3, "TO")) || (s.at(i + 4, "RENAME") && s.at(i + 5, "TO"));
  const bool status = s.at(i + 2, "ENABLE") || s.at(i + 2, "DISABLE") || s.at(i + 4, "ENABLE") || s.at(i + 4, "DISABLE");
  if (!rename && !status) return CompileUnit(ctx, s);
  size_t k = i + 1;
  QString owner, name;
  ObjectName(t, k, ctx.schema(), owner, name, s.sql);
  if (rename) {
    k += 2;
    if (!IsName(t, k)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), s.pos(k));
    const QString to = t.Name(k);
    s.endAt(k + 1);
    ctx.commitFirst();
    RenameTrigger(ctx, owner, name, to, t.Begin(2), t.Begin(k));
    return ctx.finish();
  }
  const bool enable = s.at(k, "ENABLE");
  s.endAt(k + 1);
  ctx.commitFirst();
  Step(ctx.db(), QStringLiteral("UPDATE SYS.TRIGGER$ SET STATUS = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"),
       {enable ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"), owner, name});
  // SQLite counts a matched row even when its value stays the same, so enabling an enabled trigger
  // is no error; 0 means no such trigger.
  if (sqlite3_changes(ctx.db()) == 0) throw EOraError(4080, QStringLiteral("trigger '%1' does not exist").arg(name), t.Begin(2));
  return ctx.finish();
}

}  // namespace oradb::ddl
