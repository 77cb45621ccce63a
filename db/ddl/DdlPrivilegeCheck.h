#pragma once
// What a DDL statement needs of the user, checked before any part of it
// runs: objects of other schemas need the ANY privilege (or, for ALTER
// TABLE, the ALTER grant), and users, roles, public synonyms and links their
// own system privileges. An object the user cannot see at all does not exist
// for it (ORA-00942 and the like).
#include "db/ddl/DdlSupport.h"

namespace oradb {
class OraPrivileges;
}

namespace oradb::ddl {

class DdlPrivilegeCheck {
public:
  DdlPrivilegeCheck(const OraPrivileges& privileges, const QString& schema, const Toks& t, const QString& sql);
  // Throws the server's error when the statement needs more than the user has.
  void Run() const;

private:
  void create() const;
  void drop() const;
  void alter() const;
  bool at(size_t i, const char* w) const { return i < FT.size() && FT.IsWord(i, w); }
  int pos(size_t i) const { return i < FT.size() ? FT.Begin(i) : int(FSql.size()); }
  void need(const QString& privilege, size_t i) const;
  // [owner.]name at t[i] without moving on; false when no name is there.
  bool target(size_t i, QString& owner, QString& name) const;
  // An object of another schema needs "<verb> ANY <kind>"; missing is the
  // error for an object the user cannot see (none for CREATE).
  void needAny(const char* verb, const QString& kind, size_t i, int missing, const QString& missingText) const;
  // The privilege kind a stored unit's words name, empty for none.
  QString unitKind(size_t i) const;
  size_t afterKind(size_t i) const { return at(i + 1, "BODY") ? i + 2 : i + 1; }

  const OraPrivileges& FPrivileges;
  const QString FSchema;
  const QString FUser;  // a stored unit running with its owner's rights checks the owner's
  const Toks& FT;
  const QString& FSql;
};

}  // namespace oradb::ddl
