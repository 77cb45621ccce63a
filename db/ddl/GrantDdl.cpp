/*
 * Carries out GRANT and REVOKE as row changes in the SYS grant tables. The statement's words are
 * first read into one GrantWords, which the later steps share unchanged. The session's right to
 * pass on each privilege is then checked, and after ctx.commitFirst() each grantee is paired with
 * each privilege and recorded. Object, column, role and system privileges go to different tables,
 * chosen per privilege. A REVOKE that covers REFERENCES also deals with dependent foreign keys,
 * inside a DdlTransaction of its own.
 */
#include "db/ddl/GrantDdl.h"

#include "db/OraPrivileges.h"
#include "db/ddl/CrossSchemaKeys.h"
#include "db/ddl/CrossViewDdl.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlTransaction.h"
#include "db/dictionary/OraDictionary.h"

#include <QStringList>

#include <optional>

namespace oradb::ddl {
namespace {

// One parsed statement. Privileges are upper case with their words joined by single spaces; owner
// and object stay empty unless onObject is set, and referencedColumns is filled only by a GRANT.
struct GrantWords {
  bool grant = true;
  QStringList privileges;
  bool onObject = false;
  QString owner, object;
  QStringList grantees;
  bool option = false;  // WITH ADMIN / GRANT OPTION
  bool cascadeConstraints = false;  // REVOKE ... CASCADE CONSTRAINTS
  QStringList referencedColumns;  // GRANT REFERENCES (columns): on those columns alone
};

// REFERENCES (columns) at t[i], its "(": the columns into `columns`; returns
// where its ")" stands. The server takes the privilege back from the whole
// table only.
size_t readColumns(const DdlStatement& s, size_t i, bool grant, QStringList& columns) {
  const Toks& t = s.t;
  if (!grant) throw EOraError(1750, QStringLiteral("UPDATE/REFERENCES may only be REVOKEd from the whole table, not by column"), t.Begin(i));
  for (++i; i < t.size() && !t.IsSymbol(i, ")"); ++i) {
    if (!IsName(t, i)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t.Begin(i));
    columns << t.Name(i);
    // Steps onto the comma so that the loop's own increment lands on the next name: in (ID, NAME),
    // i goes from ID to the comma, then to NAME.
    if (i + 1 < t.size() && t.IsSymbol(i + 1, ",")) ++i;
  }
  // Reached with an empty list, or when the text ran out before the closing parenthesis.
  if (columns.isEmpty() || i >= t.size()) throw EOraError(904, QStringLiteral("invalid identifier"), s.pos(i));
  return i;
}

// GRANT privileges [ON object] TO grantees [WITH ADMIN | GRANT OPTION];
// REVOKE privileges [ON object] FROM grantees [CASCADE CONSTRAINTS].
GrantWords readGrant(const DdlStatement& s, const QString& schema) {
  const Toks& t = s.t;
  GrantWords g;
  g.grant = s.at(0, "GRANT");
  const char* toWord = g.grant ? "TO" : "FROM";
  size_t i = 1;
  QString current;
  // Words pile up in current until a comma ends the privilege, so CREATE ANY TABLE, SELECT gives
  // two entries, "CREATE ANY TABLE" and "SELECT".
  while (i < t.size() && !t.IsWord(i, "ON") && !t.IsWord(i, toWord)) {
    if (t.IsSymbol(i, ",")) g.privileges << current, current.clear();
    else if (t.IsSymbol(i, "(") && current == u"REFERENCES") i = readColumns(s, i, g.grant, g.referencedColumns);
    else current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + t.Str(i).toUpper();
    // After a column list i stands on its closing parenthesis, so this step also moves past that.
    ++i;
  }
  // The last privilege has no comma behind it to store it.
  if (!current.isEmpty()) g.privileges << current;
  g.onObject = s.at(i, "ON");
  if (g.onObject) {
    ++i;
    ObjectName(t, i, schema, g.owner, g.object, s.sql);
  }
  if (!s.at(i, toWord)) s.notEnded(i);
  ++i;
  while (IsName(t, i)) {
    g.grantees << t.Name(i);
    ++i;
    if (i < t.size() && t.IsSymbol(i, ",")) ++i;
    else break;
  }
  // Both spellings set the same flag, whether the privilege is on an object or not. CASCADE
  // CONSTRAINTS is taken only for a REVOKE; after a GRANT it is left for endAt to meet.
  if (g.grant && s.at(i, "WITH") && (s.at(i + 1, "ADMIN") || s.at(i + 1, "GRANT")) && s.at(i + 2, "OPTION")) g.option = true, i += 3;
  if (!g.grant && s.at(i, "CASCADE") && s.at(i + 1, "CONSTRAINTS")) i += 2, g.cascadeConstraints = true;
  s.endAt(i);
  if (g.privileges.isEmpty() || g.grantees.isEmpty()) throw EOraError(990, QStringLiteral("missing or invalid privilege"), t.Begin(0));
  // On an object the long form becomes ALL, the one spelling that the later comparisons look for.
  // Without ON it stays as written and is treated as a system privilege.
  for (QString& priv : g.privileges)
    if (priv == u"ALL PRIVILEGES" && g.onObject) priv = QStringLiteral("ALL");
  return g;
}

// Tells a role from a system privilege, since both are written the same way in a statement without
// ON.
bool isRole(sqlite3* db, const QString& name) { return Exists(db, QStringLiteral("SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {name}); }

// Applies to REVOKE as well as GRANT, and goes through the whole list before anything is recorded,
// so one refused privilege stops the statement. Without a privileges object on the host, nothing
// is checked.
void checkGrantor(DdlContext& ctx, const GrantWords& g, int pos) {
  const OraPrivileges* p = ctx.host().privileges;
  if (!p) return;
  for (const QString& priv : g.privileges) {
    bool ok;
    if (g.onObject) {
      // ALL needs ownership or the system privilege; grant options held on single privileges do
      // not add up to it.
      ok = priv == u"ALL" ? g.owner == p->User() || p->HasSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE"))
                          : p->CanGrantObject(g.owner, g.object, priv);
      // A user who cannot see the object gets "does not exist" instead of "insufficient
      // privileges", which would confirm that it is there.
      if (!ok && !p->SeesObject(g.owner, g.object)) throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), pos);
    } else {
      ok = isRole(ctx.db(), priv) ? p->CanAdminRole(priv) : p->CanAdminSystem(priv);
    }
    if (!ok) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos);
  }
}

// One privilege (object, role or system) given to or taken from one grantee.
void record(DdlContext& ctx, const GrantWords& g, const QString& grantee, const QString& p) {
  sqlite3* db = ctx.db();
  const QString option = g.option ? QStringLiteral("YES") : QStringLiteral("NO");
  // Only a GRANT gets here, because readColumns throws on a column list in a REVOKE; that is why
  // this branch inserts without testing g.grant.
  if (g.onObject && p == u"REFERENCES" && !g.referencedColumns.isEmpty()) {
    // On columns: the table's columns, each its own grant.
    for (const QString& column : g.referencedColumns) {
      if (!Exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$COLUMNS\" WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                  {g.owner, g.object, column}))
        throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(column));
      Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.COLPRIV$ VALUES (?, ?, ?, ?, ?, 'REFERENCES', ?)"),
           {grantee, g.owner, g.object, column, ctx.host().privileges ? ctx.host().privileges->User() : ctx.host().user, option});
    }
  } else if (g.onObject) {
    if (!g.grant)  // the privilege on the table's columns goes with it
      Step(db, QStringLiteral("DELETE FROM SYS.COLPRIV$ WHERE GRANTEE = ? AND OWNER = ? AND TABLE_NAME = ? AND PRIVILEGE = ?"),
           {grantee, g.owner, g.object, p});
    if (g.grant)
      Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.TABPRIV$ VALUES (?, ?, ?, ?, ?, ?)"),
           {grantee, g.owner, g.object, ctx.host().privileges ? ctx.host().privileges->User() : ctx.host().user, p, option});
    else
      Step(db, QStringLiteral("DELETE FROM SYS.TABPRIV$ WHERE GRANTEE = ? AND OWNER = ? AND TABLE_NAME = ? AND PRIVILEGE = ?"),
           {grantee, g.owner, g.object, p});
  } else if (isRole(db, p)) {
    if (g.grant) Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.ROLEGRANT$ VALUES (?, ?, ?, 'YES')"), {grantee, p, option});
    else Step(db, QStringLiteral("DELETE FROM SYS.ROLEGRANT$ WHERE GRANTEE = ? AND GRANTED_ROLE = ?"), {grantee, p});
  } else if (g.grant) {
    Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.SYSAUTH$ (GRANTEE, PRIVILEGE, ADMIN_OPTION) VALUES (?, ?, ?)"), {grantee, p, option});
  } else {
    Step(db, QStringLiteral("DELETE FROM SYS.SYSAUTH$ WHERE GRANTEE = ? AND PRIVILEGE = ?"), {grantee, p});
  }
}

}  // namespace

std::unique_ptr<OraCursor> GrantOrRevoke(DdlContext& ctx, DdlStatement& s) {
  const GrantWords g = readGrant(s, ctx.schema());
  const int pos = s.t.Begin(0);
  checkGrantor(ctx, g, pos);
  // Runs before commitFirst, like the checks above it, so a refusal here comes before that call.
  if (g.grant && g.onObject)
    for (const QString& grantee : g.grantees) CheckCrossViewGrant(ctx, g.owner, g.object, grantee, pos);
  ctx.commitFirst();
  sqlite3* db = ctx.db();
  // Revoking REFERENCES may take other users' foreign keys with it: the keys and the grants go together.
  const bool references = !g.grant && g.onObject && (g.privileges.contains(u"REFERENCES") || g.privileges.contains(u"ALL"));
  // Stays empty for statements that cannot touch REFERENCES; those run without this extra
  // transaction.
  std::optional<DdlTransaction> steps;
  if (references) steps.emplace(ctx);
  // record looks the listed columns up in temp.ORA$COLUMNS, so the dictionary has to be current
  // before the loop.
  if (!g.referencedColumns.isEmpty()) ctx.dictionary().Refresh();  // the table's columns
  for (const QString& grantee : g.grantees) {
    // PUBLIC is accepted without a lookup; another grantee must be a known user or role.
    if (grantee != u"PUBLIC" &&
        !Exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ? UNION ALL SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"),
                {grantee, grantee}))
      throw EOraError(1917, QStringLiteral("user or role '%1' does not exist").arg(grantee), pos);
    for (const QString& priv : g.privileges) {
      // ALL on an object is recorded as seven separate privileges, so REVOKE ALL also reaches the
      // REFERENCES step below.
      const QStringList expanded = g.onObject && priv == u"ALL"
                                       ? QStringList{QStringLiteral("ALTER"), QStringLiteral("DELETE"), QStringLiteral("INDEX"),
                                                     QStringLiteral("INSERT"), QStringLiteral("REFERENCES"), QStringLiteral("SELECT"),
                                                     QStringLiteral("UPDATE")}
                                       : QStringList{priv};
      for (const QString& p : expanded) {
        // The foreign keys are handled while the grant's row is still there; record deletes it
        // afterwards.
        if (references && p == u"REFERENCES") RevokeReferences(ctx, g.owner, g.object, grantee, g.cascadeConstraints, pos);
        record(ctx, g, grantee, p);
      }
    }
  }
  // The views over other users' objects hold while their owners' grants do.
  if (g.onObject) CheckCrossViews(ctx);
  // The result is made before the commit and returned after it, so an exception from finish or
  // from the view check leaves steps uncommitted.
  auto done = ctx.finish();
  if (steps) steps->commit();
  return done;
}

}  // namespace oradb::ddl
