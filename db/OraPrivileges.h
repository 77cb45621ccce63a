#pragma once
// What one session's user may do: its roles (granted to it or to PUBLIC, and
// the roles those hold), its system privileges (the DBA role and ALL
// PRIVILEGES give every one) and the object privileges granted to it, to
// PUBLIC or to its roles. Read from the catalogue and read again whenever
// the catalogue's DDL counter has moved.
#include <QString>

#include <sqlite3.h>

#include <set>
#include <tuple>

namespace oradb {

class OraPrivileges {
public:
  // db: an engine handle with the catalogue attached as SYS.
  OraPrivileges(sqlite3* db, const QString& user) : FDb(db), FUser(user) {}
  ~OraPrivileges();
  OraPrivileges(const OraPrivileges&) = delete;
  OraPrivileges& operator=(const OraPrivileges&) = delete;

  // Reads the grants again when the catalogue changed since the last read.
  void Refresh();
  // Changes whenever the grants are read again (the catalogue's DDL counter).
  const QString& Stamp() const { return FStamp; }
  const QString& User() const { return FUser; }

  bool HasRole(const QString& role) const;
  bool HasSystem(const QString& privilege) const;
  // May grant the role or system privilege to others (WITH ADMIN OPTION, or
  // GRANT ANY ROLE / GRANT ANY PRIVILEGE).
  bool CanAdminRole(const QString& role) const;
  bool CanAdminSystem(const QString& privilege) const;
  // The user owns the object, holds the privilege on it (directly, through
  // PUBLIC or a role) or holds the system privilege anyPrivilege.
  bool HasObject(const QString& owner, const QString& name, const QString& privilege,
                 const QString& anyPrivilege = QString()) const;
  // Holds the object privilege WITH GRANT OPTION (or GRANT ANY OBJECT PRIVILEGE).
  bool CanGrantObject(const QString& owner, const QString& name, const QString& privilege) const;
  // The object shows in the ALL_ views: owned, PUBLIC, any privilege on it,
  // or a system privilege that reaches every table.
  bool SeesObject(const QString& owner, const QString& name) const;

private:
  void load();

  sqlite3* FDb;
  QString FUser;
  QString FStamp;
  sqlite3_stmt* FStampStmt = nullptr;  // reads the DDL counter
  bool FAll = false;  // DBA role or ALL PRIVILEGES
  std::set<QString> FRoles, FRoleAdmin, FSystem, FSystemAdmin;
  std::set<std::tuple<QString, QString, QString>> FObjects, FGrantable;  // owner, name, privilege
  std::set<std::pair<QString, QString>> FVisible;  // owner, name
};

}  // namespace oradb
