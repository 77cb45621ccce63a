#pragma once
// What one session's user may do: its roles (granted to it or to PUBLIC, and
// the roles those hold), its system privileges (the DBA role and ALL
// PRIVILEGES give every one) and the object privileges granted to it, to
// PUBLIC or to its roles. Read from the catalogue and read again whenever
// the catalogue's DDL counter has moved.
#include <QString>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace oradb {

class OraPrivileges {
public:
  // db: an engine handle with the catalogue attached as SYS.
  OraPrivileges(sqlite3* db, const QString& user) : FDb(db), FSource(db), FUser(user), FGrants(std::make_shared<const Grants>()) {}
  ~OraPrivileges();
  OraPrivileges(const OraPrivileges&) = delete;
  OraPrivileges& operator=(const OraPrivileges&) = delete;

  // Reads the grants again when the catalogue changed since the last read.
  // fresh: a handle on the catalogue (attached as SYS) outside the session's
  // transaction, for a transaction that holds an older view of it: another
  // session's grants are in force for the next statement all the same.
  void Refresh(sqlite3* fresh = nullptr);
  // Changes whenever the grants are read again (the catalogue's DDL counter)
  // and whenever other rights are in force (see Use).
  const QString& Stamp() const { return FStamp; }
  // The user whose rights are checked now: the session's, or the owner of
  // the stored unit that runs with its owner's rights.
  const QString& User() const { return FUser; }

  // The rights in force: whose, and whether its roles count. A stored unit
  // that runs with its owner's rights has the privileges granted to the
  // owner itself and to PUBLIC, not those of its roles.
  struct Rights {
    QString user;
    bool roles = true;
    bool operator==(const Rights&) const = default;
  };
  Rights Current() const { return {FUser, FRolesOn}; }
  void Use(const Rights& rights);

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
  // What one user holds, read from the catalogue.
  struct Grants {
    bool all = false;  // DBA role or ALL PRIVILEGES
    std::set<QString> roles, roleAdmin, system, systemAdmin;
    std::set<std::tuple<QString, QString, QString>> objects, grantable;  // owner, name, privilege
    std::set<std::pair<QString, QString>> visible;  // owner, name
  };
  std::shared_ptr<const Grants> load(const Rights& rights) const;
  void select();

  sqlite3* FDb;
  sqlite3* FSource;  // where the grants of FCounter are read: FDb, or the fresh handle
  QString FUser;
  bool FRolesOn = true;
  QString FCounter;  // the catalogue's DDL counter when the grants were read
  QString FStamp;
  sqlite3_stmt* FStampStmt = nullptr;  // reads the DDL counter
  sqlite3_stmt* FFreshStampStmt = nullptr;  // reads it through the fresh handle
  // The grants were read ahead of the session's transaction: whatever else was
  // read from the catalogue under the stamp then is older, and the stamp
  // changes when the transaction no longer holds that view.
  bool FAhead = false;
  // The grants of each set of rights used since the counter last moved
  // (a stored function called per row switches rights twice a row).
  std::map<std::pair<QString, bool>, std::shared_ptr<const Grants>> FCache;
  std::shared_ptr<const Grants> FGrants;
};

}  // namespace oradb
