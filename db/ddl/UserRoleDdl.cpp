/*
 * Creates, alters and drops users and roles by writing the SYS tables, with OraServerCatalog
 * making the account and setting its password. A user is spread over two rows: SYS.USER$ holds the
 * account, and SYS.USEREXT$ the tablespaces, profile and dates. CreateUser and AlterUser share
 * readSetting for the storage clauses. The functions parse first, then call commitFirst(), and
 * test most names against the dictionary after it. Where one returns null, it has written nothing.
 */
#include "db/ddl/UserRoleDdl.h"

#include "db/OraServer.h"
#include "db/ddl/CrossSchemaKeys.h"
#include "db/ddl/DdlContext.h"
#include "db/dictionary/OraDictionary.h"

#include <QFile>

namespace oradb::ddl {

namespace {

// The storage settings CREATE USER and ALTER USER share.
struct AccountSettings {
  // Empty means the clause was not given. When a clause is repeated, the last one stands.
  QString tablespace, temp, profile;
};

// DEFAULT TABLESPACE x, TEMPORARY TABLESPACE x, PROFILE p or QUOTA n ON x at
// t[i]: read into settings, i past it. False for none of them. A quota is
// accepted and not kept: the engine's schemas have no size limit.
bool readSetting(const DdlStatement& s, size_t& i, AccountSettings& settings) {
  const Toks& t = s.t;
  if (s.at(i, "DEFAULT") && s.at(i + 1, "TABLESPACE") && IsName(t, i + 2)) settings.tablespace = t.Name(i + 2), i += 3;
  else if (s.at(i, "TEMPORARY") && s.at(i + 1, "TABLESPACE") && IsName(t, i + 2)) settings.temp = t.Name(i + 2), i += 3;
  else if (s.at(i, "PROFILE") && IsName(t, i + 1)) settings.profile = t.Name(i + 1), i += 2;
  else if (s.at(i, "QUOTA")) {
    // QUOTA UNLIMITED ON USERS puts i on ON at once. In QUOTA 10M ON USERS the tokens are 10 and
    // M, so i lands on M and the next line steps over it; the last step then passes ON and the
    // tablespace.
    i += 2;                                                      // QUOTA UNLIMITED, QUOTA 10
    if (IsName(t, i) && !s.at(i, "ON") && s.at(i + 1, "ON")) ++i;  // the unit of 10M
    if (s.at(i, "ON")) i += 2;
  } else
    return false;
  return true;
}

// ALTER USER u followed only by settings; null when anything else follows.
std::unique_ptr<OraCursor> alterSettings(DdlContext& ctx, const DdlStatement& s, const QString& user, size_t i) {
  AccountSettings settings;
  if (i >= s.t.size()) return nullptr;
  // The whole tail is read before anything is written, so a word that starts no setting gives null
  // with the dictionary untouched. DEFAULT ROLE is such a case: readSetting takes DEFAULT only
  // before TABLESPACE.
  while (i < s.t.size())
    if (!readSetting(s, i, settings)) return nullptr;
  ctx.commitFirst();
  sqlite3* db = ctx.db();
  if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ?"), {user}))
    throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(user), s.t.Begin(2));
  // Makes sure there is a row for the UPDATE below to change; an existing one is left as it is.
  // The check on SYS.USER$ comes first, so an unknown user gets no row.
  Step(db, QStringLiteral("INSERT OR IGNORE INTO SYS.USEREXT$ (USERNAME) VALUES (?)"), {user});
  // A setting that was not given becomes NULL, and COALESCE then keeps the column's value: ALTER
  // USER u PROFILE p changes PROFILE and leaves both tablespaces.
  const auto given = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
  Step(db, QStringLiteral("UPDATE SYS.USEREXT$ SET DEFAULT_TABLESPACE = COALESCE(?, DEFAULT_TABLESPACE),"
                          " TEMPORARY_TABLESPACE = COALESCE(?, TEMPORARY_TABLESPACE), PROFILE = COALESCE(?, PROFILE) WHERE USERNAME = ?"),
       {given(settings.tablespace), given(settings.temp), given(settings.profile), user});
  return ctx.finish();
}

}  // namespace

std::unique_ptr<OraCursor> CreateRole(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const size_t i = s.kindAt;
  const QString role = IsName(t, i + 1) ? t.Name(i + 1) : QString();
  if (role.isEmpty()) throw EOraError(1937, QStringLiteral("missing or invalid role name"), t.Begin(0));
  ctx.commitFirst();
  // Users and roles share one set of names, so both tables are searched. CreateUser makes the
  // matching test against SYS.ROLE$.
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ? UNION ALL SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {role, role}))
    throw EOraError(1921, QStringLiteral("role name '%1' conflicts with another user or role name").arg(role), t.Begin(i + 1));
  Step(db, QStringLiteral("INSERT INTO SYS.ROLE$ (ROLE, CREATED) VALUES (?, ?)"), {role, Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> CreateUser(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  size_t i = s.kindAt;
  // Counted from the kind at i, the name is token i + 1 and the password i + 4, which is why i
  // moves on by 5 below.
  if (!IsName(t, i + 1) || !s.at(i + 2, "IDENTIFIED") || !s.at(i + 3, "BY") || i + 4 >= t.size())
    throw EOraError(1935, QStringLiteral("missing user or role name"), t.Begin(0));
  // A quoted name keeps its case and may hold more than letters and digits.
  const QString user = OraServerCatalog::NormalizeName(t.Kind(i + 1) == WordKind::QuotedName ? t.Str(i + 1) : t.Name(i + 1));
  QString password = t.Kind(i + 4) == WordKind::QuotedName ? t.Name(i + 4) : t.Str(i + 4);
  i += 5;
  QString status;
  AccountSettings settings;
  // The clauses may come in any order. NotProperlyEnded must not return here: i has not moved, and
  // the loop would meet the same token for ever.
  while (i < t.size()) {
    if (s.at(i, "PASSWORD") && s.at(i + 1, "EXPIRE")) status = QStringLiteral("EXPIRED"), i += 2;
    else if (s.at(i, "ACCOUNT") && s.at(i + 1, "LOCK")) status = QStringLiteral("LOCKED"), i += 2;
    else if (s.at(i, "ACCOUNT") && s.at(i + 1, "UNLOCK")) i += 2;
    else if (!readSetting(s, i, settings)) NotProperlyEnded(t, i, sql);
  }
  ctx.commitFirst();
  if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {user}))
    throw EOraError(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(user));
  OraServerCatalog(ctx.host().folder).CreateUser(u'"' + user + u'"', password);  // as checked above
  // An expired password is shown, not enforced: the embedded engine has
  // no password-change dialog at logon.
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.USEREXT$ (USERNAME, ACCOUNT_STATUS, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE,"
                          " PROFILE, EXPIRY_DATE) VALUES (?, ?, ?, ?, ?, ?)"),
       {user, status, settings.tablespace, settings.temp, settings.profile, status == u"EXPIRED" ? QVariant(Now()) : QVariant()});
  // A locked account is refused at logon.
  if (status == u"LOCKED") Step(db, QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'LOCKED' WHERE USERNAME = ?"), {user});
  ctx.host().schemasChanged();
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropUser(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (!IsName(t, s.kindAt + 1)) return nullptr;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  const size_t i = s.kindAt;
  const QString user = t.Name(i + 1);
  const bool cascade = s.at(i + 2, "CASCADE");
  // The statement has to end after the name, or after CASCADE when it is there: i + 2 or i + 3
  // tokens. This is settled before commitFirst().
  s.endAt(i + (cascade ? 3 : 2));
  ctx.commitFirst();
  if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ?"), {user}))
    throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(user), t.Begin(i + 1));
  // The logon user and the current schema are tested separately, since they can differ.
  if (user == ctx.host().user || user == schema)
    throw EOraError(1940, QStringLiteral("cannot drop a user that is currently connected"), t.Begin(i + 1));
  // The dictionary is refreshed before temp."ORA$TABLES" is read. Without CASCADE, a single table,
  // object or sequence of the user is enough for ORA-01922.
  ctx.dictionary().Refresh();
  if (!cascade && (Exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$TABLES\" WHERE OWNER = ?"), {user}) ||
                   Exists(db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ?"), {user}) ||
                   Exists(db, QStringLiteral("SELECT 1 FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ?"), {user})))
    throw EOraError(1922, QStringLiteral("CASCADE must be specified to drop '%1'").arg(user), t.Begin(i + 1));
  // Other users' foreign keys to the user's tables go with them.
  DropChildKeys(ctx, KeysFromOtherSchemas(ctx, user));
  Step(db, QStringLiteral("DELETE FROM SYS.USER$ WHERE USERNAME = ?"), {user});
  // Each piece names a table and the column that holds the user, and the statement adds the
  // comparison. Tables that know a user in two roles are listed twice: TABPRIV$ and COLPRIV$ by
  // grantee and owner, XKEY$ by both ends of the key. A new SYS table with rows per user needs its
  // entry here, or its rows would outlive the user and pass to a later one of the same name.
  for (const char* table : {"USEREXT$ WHERE USERNAME", "ROLEGRANT$ WHERE GRANTEE", "TABPRIV$ WHERE GRANTEE", "TABPRIV$ WHERE OWNER",
                            "SYN$ WHERE OWNER", "LINK$ WHERE OWNER", "SEQ$ WHERE SEQUENCE_OWNER", "OBJ$ WHERE OWNER",
                            "SOURCE$ WHERE OWNER", "ERROR$ WHERE OWNER", "TRIGGER$ WHERE OWNER", "COM$ WHERE OWNER",
                            "STATS$ WHERE OWNER", "RECYCLEBIN$ WHERE OWNER", "CONSTATE$ WHERE OWNER", "VIEWTEXT$ WHERE OWNER", "VIEWOPT$ WHERE OWNER", "XVIEW$ WHERE OWNER",
                            "SYSAUTH$ WHERE GRANTEE", "PENDING$ WHERE OWNER", "TABCOMPRESS$ WHERE OWNER",
                            "TABSTORAGE$ WHERE OWNER", "INDSTORAGE$ WHERE OWNER", "TEMPTAB$ WHERE OWNER", "XKEY$ WHERE OWNER", "XKEY$ WHERE R_OWNER",
                            "COLPRIV$ WHERE GRANTEE", "COLPRIV$ WHERE OWNER"})
    Step(db, QStringLiteral("DELETE FROM SYS.%1 = ?").arg(QLatin1String(table)), {user});
  // The schema's file goes too (sessions that have it open keep their handle).
  const QString file = OraServerCatalog::SchemaFile(ctx.host().folder, user);
  // SQLite keeps its write-ahead log and shared memory in the -wal and -shm files beside the
  // database. Left behind, they would lie next to the new file of a user created again under this
  // name. QFile::remove just returns false for a file that is not there.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
  ctx.host().schemasChanged();
  return ctx.finish();
}

std::unique_ptr<OraCursor> DropRole(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (!IsName(t, s.kindAt + 1)) return nullptr;
  sqlite3* db = ctx.db();
  const size_t i = s.kindAt;
  const QString role = t.Name(i + 1);
  ctx.commitFirst();
  Step(db, QStringLiteral("DELETE FROM SYS.ROLE$ WHERE ROLE = ?"), {role});
  // The count belongs to the DELETE just above, so it has to be read before another statement
  // runs.
  if (sqlite3_changes(db) == 0) throw EOraError(1919, QStringLiteral("role '%1' does not exist").arg(role), t.Begin(i + 1));
  // A role can stand on either side of a grant: given to users and other roles, or itself holding
  // roles. Both kinds of row go.
  Step(db, QStringLiteral("DELETE FROM SYS.ROLEGRANT$ WHERE GRANTED_ROLE = ? OR GRANTEE = ?"), {role, role});
  Step(db, QStringLiteral("DELETE FROM SYS.TABPRIV$ WHERE GRANTEE = ?"), {role});
  Step(db, QStringLiteral("DELETE FROM SYS.COLPRIV$ WHERE GRANTEE = ?"), {role});
  Step(db, QStringLiteral("DELETE FROM SYS.SYSAUTH$ WHERE GRANTEE = ?"), {role});
  return ctx.finish();
}

std::unique_ptr<OraCursor> AlterUser(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (!IsName(t, s.kindAt + 1)) return nullptr;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  size_t i = s.kindAt;
  const QString user = t.Name(i + 1);
  i += 2;
  const bool password = s.at(i, "IDENTIFIED") && s.at(i + 1, "BY") && i + 2 < t.size();
  // The place where ACCOUNT may stand. In ALTER USER u IDENTIFIED BY p ACCOUNT LOCK, i is 3 and
  // the password token 5, so account is 6; without a password it is i itself.
  const size_t account = password ? i + 3 : i;
  const bool lockClause = s.at(account, "ACCOUNT") && (s.at(account + 1, "LOCK") || s.at(account + 1, "UNLOCK"));
  // After a password only the end or a lock clause may follow, and after a lock clause only the
  // end. Both are checked before the password is set, so a malformed tail changes nothing.
  if (password && account != t.size() && !lockClause) NotProperlyEnded(t, account, sql);
  if (lockClause && account + 2 != t.size()) NotProperlyEnded(t, account + 2, sql);
  if (password || lockClause) {
    ctx.commitFirst();
    if (password)
      OraServerCatalog(ctx.host().folder).SetPassword(user, t.Kind(i + 2) == WordKind::QuotedName ? t.Name(i + 2) : t.Str(i + 2));
    if (!lockClause) return ctx.finish();
    // An unlock also forgets the failed logons that locked the account.
    const bool lock = s.at(account + 1, "LOCK");
    // Locking leaves FAILED_LOGINS as it is; LOCKED_AT is cleared either way.
    Step(db, lock ? QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'LOCKED', LOCKED_AT = NULL WHERE USERNAME = ?")
                  : QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'OPEN', FAILED_LOGINS = 0, LOCKED_AT = NULL WHERE USERNAME = ?"),
         {user});
    if (sqlite3_changes(db) == 0) throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(user), t.Begin(2));
    // CREATE USER may have put LOCKED or EXPIRED into this row. It is cleared so that it cannot
    // contradict the status just written to SYS.USER$. Runs after the check above, which needs the
    // count of the first UPDATE.
    Step(db, QStringLiteral("UPDATE SYS.USEREXT$ SET ACCOUNT_STATUS = NULL, LOCK_DATE = ? WHERE USERNAME = ?"),
         {lock ? QVariant(Now()) : QVariant(), user});
    return ctx.finish();
  }
  if (s.at(i, "DEFAULT") && s.at(i + 1, "ROLE")) {
    ctx.commitFirst();
    i += 2;
    if (s.at(i, "ALL")) {
      Step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'YES' WHERE GRANTEE = ?"), {user});
    } else if (s.at(i, "NONE")) {
      Step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'NO' WHERE GRANTEE = ?"), {user});
    } else {
      // A list replaces the earlier defaults: every granted role is switched off first, then the
      // named ones on again. With roles A, B and C granted, DEFAULT ROLE A, B leaves C at NO.
      // Commas are passed over as no names, and a role the user was not granted matches no row.
      Step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'NO' WHERE GRANTEE = ?"), {user});
      for (; i < t.size(); ++i)
        if (IsName(t, i))
          Step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'YES' WHERE GRANTEE = ? AND GRANTED_ROLE = ?"),
               {user, t.Name(i)});
    }
    return ctx.finish();
  }
  // Nothing has been committed or written on the way here, so alterSettings can still turn the
  // statement down with null.
  return alterSettings(ctx, s, user, i);
}

}  // namespace oradb::ddl
