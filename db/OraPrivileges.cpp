#include "db/OraPrivileges.h"

#include "db/SqliteUtil.h"

#include <QStringList>

namespace oradb {

void OraPrivileges::Refresh() {
  // The catalogue's DDL counter, read with a statement kept for it (a statement per call costs more than the read).
  if (!FStampStmt &&
      sqlite3_prepare_v3(FDb, "SELECT VALUE FROM SYS.PROPS$ WHERE NAME = 'DDL_SEQ'", -1, SQLITE_PREPARE_PERSISTENT, &FStampStmt, nullptr) !=
          SQLITE_OK) {
    sqlite3_finalize(FStampStmt);
    FStampStmt = nullptr;
  }
  QString stamp = QStringLiteral("-");
  if (FStampStmt) {
    if (sqlite3_step(FStampStmt) == SQLITE_ROW)
      stamp = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(FStampStmt, 0)));
    sqlite3_reset(FStampStmt);
  }
  if (stamp == FStamp && !FStamp.isEmpty()) return;
  load();
  FStamp = stamp;
}

OraPrivileges::~OraPrivileges() { sqlite3_finalize(FStampStmt); }

void OraPrivileges::load() {
  FRoles.clear(), FRoleAdmin.clear(), FSystem.clear(), FSystemAdmin.clear();
  FObjects.clear(), FGrantable.clear(), FVisible.clear();
  // Roles: what the user and PUBLIC hold, and the roles those roles hold.
  QStringList grantees{FUser, QStringLiteral("PUBLIC")};
  {
    SqliteStmt q(FDb, QStringLiteral("WITH RECURSIVE r(ROLE, ADMIN) AS ("
                                     " SELECT GRANTED_ROLE, ADMIN_OPTION FROM SYS.ROLEGRANT$ WHERE GRANTEE IN (?, 'PUBLIC')"
                                     " UNION SELECT g.GRANTED_ROLE, 'NO' FROM SYS.ROLEGRANT$ g JOIN r ON g.GRANTEE = r.ROLE)"
                                     " SELECT ROLE, MAX(ADMIN) FROM r GROUP BY ROLE"));
    q.Bind(1, FUser);
    while (q.Step()) {
      FRoles.insert(q.Text(0));
      if (q.Text(1) == u"YES") FRoleAdmin.insert(q.Text(0));
      grantees << q.Text(0);
    }
  }
  const QString in = QStringLiteral("(") + QStringList(QList<QString>(grantees.size(), QStringLiteral("?"))).join(u',') + u')';
  {
    SqliteStmt q(FDb, QStringLiteral("SELECT PRIVILEGE, ADMIN_OPTION FROM SYS.SYSAUTH$ WHERE GRANTEE IN %1").arg(in));
    for (int k = 0; k < grantees.size(); ++k) q.Bind(k + 1, grantees[k]);
    while (q.Step()) {
      FSystem.insert(q.Text(0));
      if (q.Text(1) == u"YES") FSystemAdmin.insert(q.Text(0));
    }
  }
  FAll = FRoles.count(QStringLiteral("DBA")) || FSystem.count(QStringLiteral("ALL PRIVILEGES"));
  {
    SqliteStmt q(FDb, QStringLiteral("SELECT OWNER, TABLE_NAME, PRIVILEGE, GRANTABLE, GRANTEE FROM SYS.TABPRIV$ WHERE GRANTEE IN %1").arg(in));
    for (int k = 0; k < grantees.size(); ++k) q.Bind(k + 1, grantees[k]);
    while (q.Step()) {
      const auto key = std::make_tuple(q.Text(0), q.Text(1), q.Text(2));
      FObjects.insert(key);
      FVisible.insert({q.Text(0), q.Text(1)});
      // Only what was granted to the user itself can be passed on.
      if (q.Text(3) == u"YES" && q.Text(4) == FUser) FGrantable.insert(key);
    }
  }
}

bool OraPrivileges::HasRole(const QString& role) const { return FRoles.count(role) > 0; }

bool OraPrivileges::HasSystem(const QString& privilege) const { return FAll || FSystem.count(privilege) > 0; }

bool OraPrivileges::CanAdminRole(const QString& role) const {
  return FAll || FRoleAdmin.count(role) > 0 || FSystem.count(QStringLiteral("GRANT ANY ROLE")) > 0;
}

bool OraPrivileges::CanAdminSystem(const QString& privilege) const {
  return FAll || FSystemAdmin.count(privilege) > 0 || FSystem.count(QStringLiteral("GRANT ANY PRIVILEGE")) > 0;
}

bool OraPrivileges::HasObject(const QString& owner, const QString& name, const QString& privilege, const QString& anyPrivilege) const {
  if (owner == FUser) return true;
  if (FObjects.count(std::make_tuple(owner, name, privilege))) return true;
  return !anyPrivilege.isEmpty() && HasSystem(anyPrivilege);
}

bool OraPrivileges::CanGrantObject(const QString& owner, const QString& name, const QString& privilege) const {
  return owner == FUser || FGrantable.count(std::make_tuple(owner, name, privilege)) > 0 ||
         HasSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE"));
}

bool OraPrivileges::SeesObject(const QString& owner, const QString& name) const {
  if (owner == FUser || owner == u"PUBLIC" || FAll) return true;
  if (FVisible.count({owner, name})) return true;
  for (const char* p : {"SELECT ANY TABLE", "INSERT ANY TABLE", "UPDATE ANY TABLE", "DELETE ANY TABLE", "ALTER ANY TABLE",
                        "DROP ANY TABLE", "SELECT ANY DICTIONARY"})
    if (FSystem.count(QString::fromLatin1(p))) return true;
  return false;
}

}  // namespace oradb
