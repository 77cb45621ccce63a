#include "db/ddl/SynonymLinkDdl.h"

#include "db/ddl/DdlContext.h"

namespace oradb::ddl {

std::unique_ptr<OraCursor> CreateSynonym(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = s.kindAt;
  ++i;
  QString owner, name, towner, tname, link;
  ObjectName(t, i, schema, owner, name, sql);
  if (s.isPublic) owner = QStringLiteral("PUBLIC");
  if (!s.at(i, "FOR")) NotProperlyEnded(t, i, sql);
  ++i;
  ObjectName(t, i, schema, towner, tname, sql);
  if (i + 1 < t.size() && t[i].isOp("@")) link = t[i + 1].name(), i += 2;
  s.endAt(i);
  ctx.commitFirst();
  if (!s.orReplace && Exists(db, QStringLiteral("SELECT 1 FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name}))
    throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), t[0].pos);
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.SYN$ VALUES (?, ?, ?, ?, ?, ?)"), {owner, name, towner, tname, link, Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropSynonym(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = s.kindAt;
  ++i;
  QString owner, name;
  ObjectName(t, i, schema, owner, name, sql);
  if (s.isPublic) owner = QStringLiteral("PUBLIC");
  ctx.commitFirst();
  Step(db, QStringLiteral("DELETE FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name});
  if (sqlite3_changes(db) == 0) throw EOraError(1434, QStringLiteral("private synonym to be dropped does not exist"), t[i - 1].pos);
  return ctx.finish();
}

std::unique_ptr<OraCursor> CreateDatabaseLink(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = s.kindAt;
  i += 2;
  QString owner, name;
  owner = s.isPublic ? QStringLiteral("PUBLIC") : schema;
  // A link name may hold dots (domain): read it up to CONNECT/USING.
  QString link;
  while (i < t.size() && !t[i].isWord("CONNECT") && !t[i].isWord("USING")) link += t[i++].text.toUpper();
  QString user, host;
  if (s.at(i, "CONNECT") && s.at(i + 1, "TO")) {
    user = i + 2 < t.size() ? t[i + 2].name() : QString();
    i += 3;
    // The password is not kept: a link of the embedded engine never connects.
    if (s.at(i, "IDENTIFIED") && s.at(i + 1, "BY")) i += 3;
  }
  if (s.at(i, "USING") && i + 1 < t.size() && t[i + 1].kind == SqlToken::String) host = StringValue(t[i + 1]), i += 2;
  s.endAt(i);
  if (link.isEmpty()) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t[0].pos);
  ctx.commitFirst();
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {owner, link}))
    throw EOraError(2011, QStringLiteral("duplicate database link name"), t[0].pos);
  Step(db, QStringLiteral("INSERT INTO SYS.LINK$ VALUES (?, ?, ?, ?, ?)"), {owner, link, user.isEmpty() ? schema : user, host, Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropDatabaseLink(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = s.kindAt;
  i += 2;
  QString link;
  while (i < t.size()) link += t[i++].text.toUpper();
  ctx.commitFirst();
  Step(db, QStringLiteral("DELETE FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {s.isPublic ? QStringLiteral("PUBLIC") : schema, link});
  if (sqlite3_changes(db) == 0) throw EOraError(2024, QStringLiteral("database link not found"), t[0].pos);
  return ctx.finish();
}

}  // namespace oradb::ddl
