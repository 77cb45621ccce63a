/*
 * Answers what the current user may do from sets of grants held in memory, so a check costs no
 * query. Refresh compares the catalogue's DDL counter with the one the sets were read under and
 * drops them when it has moved; Use switches to another user's rights. Both end in select, which
 * takes the sets from the cache or has load read them, and then builds the stamp. Until the first
 * Refresh or a change of rights the sets are empty, and only ownership and PUBLIC objects pass.
 */
#include "db/OraPrivileges.h"

#include "db/SqliteUtil.h"

#include <QStringList>

namespace oradb {

namespace {

// The catalogue's DDL counter, read with a statement kept for it (a statement per call costs more than the read).
QString ddlCounter(sqlite3* db, sqlite3_stmt*& stmt) {
  if (!stmt &&
      sqlite3_prepare_v3(db, "SELECT VALUE FROM SYS.PROPS$ WHERE NAME = 'DDL_SEQ'", -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
          SQLITE_OK) {
    // Leaves the pointer null after a failed prepare, so the next call tries again.
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  QString counter = QStringLiteral("-");
  if (stmt) {
    if (sqlite3_step(stmt) == SQLITE_ROW) counter = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // Ends the read at once; a statement left on its row would keep a read transaction open and go
    // on seeing the old counter.
    sqlite3_reset(stmt);
  }
  return counter;
}

}  // namespace

void OraPrivileges::Refresh(sqlite3* fresh) {
  const QString counter = fresh ? ddlCounter(fresh, FFreshStampStmt) : ddlCounter(FDb, FStampStmt);
  if (counter == FCounter) {
    // The grants are the same; what was read with them ahead of the transaction is read again once it is over.
    if (fresh || !FAhead) return;
    // The session's own view has reached the counter read ahead. The cached sets still hold, so
    // select only drops "/ahead" from the stamp.
    FAhead = false;
    select();
    return;
  }
  FCache.clear();
  FCounter = counter;
  FAhead = fresh != nullptr;
  // Must be set before select, because load reads through FSource.
  FSource = fresh ? fresh : FDb;
  select();
}

void OraPrivileges::Use(const Rights& rights) {
  if (rights == Current()) return;
  FUser = rights.user;
  FRolesOn = rights.roles;
  select();
}

void OraPrivileges::select() {
  // A reference into the map: filling an empty slot also fills the cache, so switching back to
  // these rights later runs no query.
  std::shared_ptr<const Grants>& slot = FCache[{FUser, FRolesOn}];
  if (!slot) slot = load(Current());
  FGrants = slot;
  // With counter 7 and user APP without roles, read ahead, the stamp is "7/APP/no roles/ahead".
  FStamp = FCounter + u'/' + FUser + (FRolesOn ? QString() : QStringLiteral("/no roles")) + (FAhead ? QStringLiteral("/ahead") : QString());
}

OraPrivileges::~OraPrivileges() {
  sqlite3_finalize(FStampStmt);
  sqlite3_finalize(FFreshStampStmt);
}

std::shared_ptr<const OraPrivileges::Grants> OraPrivileges::load(const Rights& rights) const {
  auto g = std::make_shared<Grants>();
  const QString& user = rights.user;
  // Roles: what the user and PUBLIC hold, and the roles those roles hold.
  QStringList grantees{user, QStringLiteral("PUBLIC")};
  if (rights.roles) {
    // UNION drops repeated rows, so roles granted to each other in a circle still end the
    // recursion. Roles reached through another role carry 'NO', and MAX picks 'YES' over 'NO' when
    // a role is held both ways.
    SqliteStmt q(FSource, QStringLiteral("WITH RECURSIVE r(ROLE, ADMIN) AS ("
                                     " SELECT GRANTED_ROLE, ADMIN_OPTION FROM SYS.ROLEGRANT$ WHERE GRANTEE IN (?, 'PUBLIC')"
                                     " UNION SELECT g.GRANTED_ROLE, 'NO' FROM SYS.ROLEGRANT$ g JOIN r ON g.GRANTEE = r.ROLE)"
                                     " SELECT ROLE, MAX(ADMIN) FROM r GROUP BY ROLE"));
    q.Bind(1, user);
    while (q.Step()) {
      g->roles.insert(q.Text(0));
      if (q.Text(1) == u"YES") g->roleAdmin.insert(q.Text(0));
      grantees << q.Text(0);
    }
  }
  // One placeholder for each grantee, such as "(?,?,?)" for a user with one role; the user and
  // PUBLIC are always there, so the list is never empty.
  const QString in = QStringLiteral("(") + QStringList(QList<QString>(grantees.size(), QStringLiteral("?"))).join(u',') + u')';
  {
    SqliteStmt q(FSource, QStringLiteral("SELECT PRIVILEGE, ADMIN_OPTION FROM SYS.SYSAUTH$ WHERE GRANTEE IN %1").arg(in));
    for (int k = 0; k < grantees.size(); ++k) q.Bind(k + 1, grantees[k]);
    while (q.Step()) {
      g->system.insert(q.Text(0));
      if (q.Text(1) == u"YES") g->systemAdmin.insert(q.Text(0));
    }
  }
  // With roles switched off the role set is empty, so DBA does not count here.
  g->all = g->roles.count(QStringLiteral("DBA")) || g->system.count(QStringLiteral("ALL PRIVILEGES"));
  {
    SqliteStmt q(FSource, QStringLiteral("SELECT OWNER, TABLE_NAME, PRIVILEGE, GRANTABLE, GRANTEE FROM SYS.TABPRIV$ WHERE GRANTEE IN %1").arg(in));
    for (int k = 0; k < grantees.size(); ++k) q.Bind(k + 1, grantees[k]);
    while (q.Step()) {
      const auto key = std::make_tuple(q.Text(0), q.Text(1), q.Text(2));
      g->objects.insert(key);
      g->visible.insert({q.Text(0), q.Text(1)});
      // Only what was granted to the user itself can be passed on.
      if (q.Text(3) == u"YES" && q.Text(4) == user) g->grantable.insert(key);
    }
  }
  return g;
}

bool OraPrivileges::HasRole(const QString& role) const { return FGrants->roles.count(role) > 0; }

bool OraPrivileges::HasSystem(const QString& privilege) const { return FGrants->all || FGrants->system.count(privilege) > 0; }

bool OraPrivileges::CanAdminRole(const QString& role) const {
  return FGrants->all || FGrants->roleAdmin.count(role) > 0 || FGrants->system.count(QStringLiteral("GRANT ANY ROLE")) > 0;
}

bool OraPrivileges::CanAdminSystem(const QString& privilege) const {
  return FGrants->all || FGrants->systemAdmin.count(privilege) > 0 || FGrants->system.count(QStringLiteral("GRANT ANY PRIVILEGE")) > 0;
}

// The names are compared exactly, so they must come in the catalogue's case. With an empty
// anyPrivilege only ownership or a grant on the object counts, even for a DBA.
bool OraPrivileges::HasObject(const QString& owner, const QString& name, const QString& privilege, const QString& anyPrivilege) const {
  if (owner == FUser) return true;
  if (FGrants->objects.count(std::make_tuple(owner, name, privilege))) return true;
  return !anyPrivilege.isEmpty() && HasSystem(anyPrivilege);
}

bool OraPrivileges::CanGrantObject(const QString& owner, const QString& name, const QString& privilege) const {
  return owner == FUser || FGrants->grantable.count(std::make_tuple(owner, name, privilege)) > 0 ||
         HasSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE"));
}

bool OraPrivileges::SeesObject(const QString& owner, const QString& name) const {
  if (owner == FUser || owner == u"PUBLIC" || FGrants->all) return true;
  if (FGrants->visible.count({owner, name})) return true;
  // Looks in the system set directly, since the case of holding everything was answered above.
  for (const char* p : {"SELECT ANY TABLE", "INSERT ANY TABLE", "UPDATE ANY TABLE", "DELETE ANY TABLE", "ALTER ANY TABLE",
                        "DROP ANY TABLE", "SELECT ANY DICTIONARY"})
    if (FGrants->system.count(QString::fromLatin1(p))) return true;
  return false;
}

}  // namespace oradb
