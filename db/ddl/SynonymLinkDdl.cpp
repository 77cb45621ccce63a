/*
 * Carries out CREATE and DROP of synonyms and database links as changes to rows of SYS.SYN$ and
 * SYS.LINK$. Each handler takes owner and name from the statement's words, calls commitFirst, and
 * only then looks up and writes the row and returns through finish. With PUBLIC the row's owner is
 * the literal PUBLIC. A synonym's target is recorded without a check that it exists.
 */
#include "db/ddl/SynonymLinkDdl.h"

#include "db/ddl/DdlContext.h"

namespace oradb::ddl {

std::unique_ptr<OraCursor> CreateSynonym(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  const NamedObject synonym = s.nameAt(s.next, schema);
  const QString owner = s.isPublic ? QStringLiteral("PUBLIC") : synonym.owner, name = synonym.name;
  size_t i = synonym.end;
  QString towner, tname, link;
  if (!s.at(i, "FOR")) NotProperlyEnded(t, i, sql);
  ++i;
  ObjectName(t, i, schema, towner, tname, sql);
  // An @ with no word after it is not consumed, so endAt still finds it.
  if (i + 1 < t.size() && t.IsSymbol(i, "@")) link = t.Name(i + 1), i += 2;
  s.endAt(i);
  ctx.commitFirst();
  if (!s.orReplace && Exists(db, QStringLiteral("SELECT 1 FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name}))
    throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), t.Begin(0));
  // Units that read through the synonym it replaces are compiled again on their next use.
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name}))
    ctx.InvalidateDependents(owner, name);
  // An existing row gets here only with OR REPLACE, as the check above refuses it otherwise. The
  // values are positional and must keep the order of SYN$'s columns.
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.SYN$ VALUES (?, ?, ?, ?, ?, ?)"), {owner, name, towner, tname, link, Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropSynonym(DdlContext& ctx, DdlStatement& s) {
  sqlite3* db = ctx.db();
  const NamedObject synonym = s.nameAt(s.next, ctx.schema());
  const QString owner = s.isPublic ? QStringLiteral("PUBLIC") : synonym.owner;
  ctx.commitFirst();
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, synonym.name}))
    ctx.InvalidateDependents(owner, synonym.name);  // units that read through it
  Step(db, QStringLiteral("DELETE FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, synonym.name});
  // sqlite3_changes counts the rows of the latest write, so no other statement may come between
  // the DELETE and this test.
  if (sqlite3_changes(db) == 0)
    throw EOraError(1434, QStringLiteral("private synonym to be dropped does not exist"), s.t.Begin(synonym.end - 1));
  return ctx.finish();
}

namespace {

// A link's name from t[i] up to CONNECT or USING (or the end): it may hold
// dots (a domain). i moves past it.
QString linkName(const DdlStatement& s, size_t& i) {
  // The words are joined without blanks and in upper case: sales . world becomes SALES.WORLD.
  QString link;
  while (i < s.t.size() && !s.t.IsWord(i, "CONNECT") && !s.t.IsWord(i, "USING")) link += s.t.Str(i++).toUpper();
  return link;
}

}  // namespace

std::unique_ptr<OraCursor> CreateDatabaseLink(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  // The owner is not read from the text, since dots belong to the link's own name.
  const QString owner = s.isPublic ? QStringLiteral("PUBLIC") : schema;
  size_t i = s.next;
  const QString link = linkName(s, i);
  QString user, host;
  if (s.at(i, "CONNECT") && s.at(i + 1, "TO")) {
    user = i + 2 < t.size() ? t.Name(i + 2) : QString();
    i += 3;
    // The password is not kept: a link of the embedded engine never connects.
    if (s.at(i, "IDENTIFIED") && s.at(i + 1, "BY")) i += 3;
  }
  // USING without a string literal after it stays unread, and endAt meets it.
  if (s.at(i, "USING") && i + 1 < t.size() && t.Kind(i + 1) == WordKind::String) host = StringValue(t, i + 1), i += 2;
  s.endAt(i);
  if (link.isEmpty()) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t.Begin(0));
  ctx.commitFirst();
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {owner, link}))
    throw EOraError(2011, QStringLiteral("duplicate database link name"), t.Begin(0));
  // Without CONNECT TO the row names the session's schema as user, for a PUBLIC link too.
  Step(db, QStringLiteral("INSERT INTO SYS.LINK$ VALUES (?, ?, ?, ?, ?)"), {owner, link, user.isEmpty() ? schema : user, host, Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropDatabaseLink(DdlContext& ctx, DdlStatement& s) {
  sqlite3* db = ctx.db();
  size_t i = s.next;
  QString link;
  while (i < s.t.size()) link += s.t.Str(i++).toUpper();  // every word: DROP has nothing after the name
  ctx.commitFirst();
  // The name must be built just as linkName builds it, or the row CREATE stored is not matched.
  Step(db, QStringLiteral("DELETE FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {s.isPublic ? QStringLiteral("PUBLIC") : ctx.schema(), link});
  if (sqlite3_changes(db) == 0) throw EOraError(2024, QStringLiteral("database link not found"), s.t.Begin(0));
  return ctx.finish();
}

}  // namespace oradb::ddl
