/*
 * Matches the leading words of a tokenised definition to the system or object privilege it
 * demands, and throws at the first one the user lacks. Run picks the branch by verb; create, drop
 * and alter find the object's kind and hand the token index of its name to needAny, or a fixed
 * privilege to need. Token indexes serve twice: to read names and to place the error in the
 * statement's text. Nothing is changed on the way, so RunDefinition can call it ahead of every
 * step that does work.
 */
#include "db/ddl/DdlPrivilegeCheck.h"

#include "db/OraPrivileges.h"

namespace oradb::ddl {
namespace {

const QString& noTable() {
  static const QString text = QStringLiteral("table or view does not exist");
  return text;
}

const QString& noObject() {
  static const QString text = QStringLiteral("object does not exist");
  return text;
}

}  // namespace

// Privileges, tokens and SQL are held by reference, so they must outlive this object. The schema
// fills in a missing owner while the user decides ownership, and the two may differ: with schema
// HR and user SCOTT, DROP TABLE T means HR.T and needs DROP ANY TABLE.
DdlPrivilegeCheck::DdlPrivilegeCheck(const OraPrivileges& privileges, const QString& schema, const Toks& t, const QString& sql)
    : FPrivileges(privileges), FSchema(schema), FUser(privileges.User()), FT(t), FSql(sql) {}

void DdlPrivilegeCheck::need(const QString& privilege, size_t i) const {
  if (!FPrivileges.HasSystem(privilege)) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(i));
}

// ObjectName moves the index it is given, so a copy goes in and the caller's i stays on the name.
// On false, owner and name are left untouched.
bool DdlPrivilegeCheck::target(size_t i, QString& owner, QString& name) const {
  size_t k = i;
  if (!IsName(FT, k)) return false;
  ObjectName(FT, k, FSchema, owner, name, FSql);
  return true;
}

void DdlPrivilegeCheck::needAny(const char* verb, const QString& kind, size_t i, int missing, const QString& missingText) const {
  QString owner, name;
  // Without a readable name there is nothing to check, and the user's own objects need no ANY
  // privilege.
  if (!target(i, owner, name) || owner == FUser) return;
  // ANALYZE passes an empty kind, which would leave "ANALYZE ANY " with a trailing space that
  // matches no privilege name; trimmed() removes it.
  const QString privilege = QStringLiteral("%1 ANY %2").arg(QLatin1String(verb), kind).trimmed();
  if (FPrivileges.HasSystem(privilege)) return;
  // Visibility is asked only once the privilege is known to be lacking. CREATE skips this, since
  // its object need not exist yet, which is why its callers pass 0 and an empty text.
  if (QLatin1String(verb) != QLatin1String("CREATE") && !FPrivileges.SeesObject(owner, name)) throw EOraError(missing, missingText, pos(i));
  throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(i));
}

QString DdlPrivilegeCheck::unitKind(size_t i) const {
  // Functions and packages share the procedure privileges: DROP PACKAGE HR.P asks for DROP ANY
  // PROCEDURE.
  if (at(i, "FUNCTION") || at(i, "PROCEDURE") || at(i, "PACKAGE")) return QStringLiteral("PROCEDURE");
  if (at(i, "TRIGGER")) return QStringLiteral("TRIGGER");
  if (at(i, "TYPE")) return QStringLiteral("TYPE");
  return QString();
}

void DdlPrivilegeCheck::Run() const {
  if (at(0, "CREATE")) return create();
  if (at(0, "DROP")) return drop();
  if (at(0, "ALTER")) return alter();
  if (at(0, "FLASHBACK") && at(1, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), 2, 38305, QStringLiteral("object not in RECYCLE BIN"));
  if (at(0, "PURGE")) {
    if (at(1, "DBA_RECYCLEBIN")) return need(QStringLiteral("PURGE DBA_RECYCLEBIN"), 1);
    if (at(1, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), 2, 38307, QStringLiteral("object not in RECYCLE BIN"));
    return;
  }
  if (at(0, "ANALYZE") && at(1, "TABLE")) return needAny("ANALYZE", QString(), 2, oraTableNotFound, noTable());
  if (at(0, "TRUNCATE") && at(1, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), 2, oraTableNotFound, noTable());
}

// Steps i over the modifiers until it rests on the kind. In CREATE OR REPLACE NO FORCE EDITIONABLE
// VIEW HR.V it goes 1, 3, 5, 6, so VIEW is at 6 and the name at 7.
void DdlPrivilegeCheck::create() const {
  size_t i = 1;
  if (at(i, "OR") && at(i + 1, "REPLACE")) i += 2;
  if (at(i, "FORCE")) ++i;
  else if (at(i, "NO") && at(i + 1, "FORCE")) i += 2;
  if (at(i, "EDITIONABLE") || at(i, "NONEDITIONABLE")) ++i;
  const bool isPublic = at(i, "PUBLIC");
  if (isPublic) ++i;
  if (at(i, "USER")) return need(QStringLiteral("CREATE USER"), 0);
  if (at(i, "ROLE")) return need(QStringLiteral("CREATE ROLE"), 0);
  if (at(i, "SYNONYM")) return isPublic ? need(QStringLiteral("CREATE PUBLIC SYNONYM"), 0)
                                        : needAny("CREATE", QStringLiteral("SYNONYM"), i + 1, 0, QString());
  if (at(i, "DATABASE") && at(i + 1, "LINK")) {
    if (isPublic) need(QStringLiteral("CREATE PUBLIC DATABASE LINK"), 0);
    return;
  }
  if (at(i, "VIEW")) return needAny("CREATE", QStringLiteral("VIEW"), i + 1, 0, QString());
  if ((at(i, "GLOBAL") || at(i, "PRIVATE")) && at(i + 1, "TEMPORARY") && at(i + 2, "TABLE"))
    return needAny("CREATE", QStringLiteral("TABLE"), i + 3, 0, QString());
  if (at(i, "TABLE")) return needAny("CREATE", QStringLiteral("TABLE"), i + 1, 0, QString());
  if (at(i, "UNIQUE") || at(i, "BITMAP")) ++i;
  if (at(i, "INDEX")) return needAny("CREATE", QStringLiteral("INDEX"), i + 1, 0, QString());
  // afterKind also steps over BODY, so CREATE PACKAGE BODY HR.P is checked against HR.P.
  if (const QString kind = unitKind(i); !kind.isEmpty()) return needAny("CREATE", kind, afterKind(i), 0, QString());
}

void DdlPrivilegeCheck::drop() const {
  size_t i = 1;
  const bool isPublic = at(i, "PUBLIC");
  if (isPublic) ++i;
  if (at(i, "USER")) return need(QStringLiteral("DROP USER"), 0);
  if (at(i, "ROLE")) {
    // The right to administer this one role is enough to drop it, without DROP ANY ROLE.
    if (IsName(FT, i + 1) && FPrivileges.CanAdminRole(FT.Name(i + 1))) return;
    return need(QStringLiteral("DROP ANY ROLE"), 0);
  }
  if (at(i, "SYNONYM")) return isPublic ? need(QStringLiteral("DROP PUBLIC SYNONYM"), 0)
                                        : needAny("DROP", QStringLiteral("SYNONYM"), i + 1, 1434,
                                                  QStringLiteral("private synonym to be dropped does not exist"));
  if (at(i, "DATABASE") && at(i + 1, "LINK")) {
    if (isPublic) need(QStringLiteral("DROP PUBLIC DATABASE LINK"), 0);
    return;
  }
  if (at(i, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), i + 1, oraTableNotFound, noTable());
  if (at(i, "VIEW")) return needAny("DROP", QStringLiteral("VIEW"), i + 1, oraTableNotFound, noTable());
  if (at(i, "INDEX")) return needAny("DROP", QStringLiteral("INDEX"), i + 1, 1418, QStringLiteral("specified index does not exist"));
  if (const QString kind = unitKind(i); !kind.isEmpty()) return needAny("DROP", kind, afterKind(i), 4043, noObject());
}

void DdlPrivilegeCheck::alter() const {
  if (at(1, "TABLE")) {
    QString owner, name;
    if (!target(2, owner, name) || owner == FUser) return;
    // Either the ALTER grant on this table or ALTER ANY TABLE will do, which is why needAny,
    // knowing only the ANY privilege, is not used here.
    if (FPrivileges.HasObject(owner, name, QStringLiteral("ALTER"), QStringLiteral("ALTER ANY TABLE"))) return;
    if (!FPrivileges.SeesObject(owner, name)) throw EOraError(oraTableNotFound, noTable(), pos(2));
    throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(2));
  }
  // ALTER USER name IDENTIFIED BY password is exactly six tokens, the closing ";" having been
  // dropped by RunDefinition. A longer statement asks for more than a new password and needs ALTER
  // USER even on one's own account.
  if (at(1, "USER") && IsName(FT, 2)) {
    // A user may change its own password, and nothing else of its account.
    if (FT.Name(2) == FUser && at(3, "IDENTIFIED") && FT.size() <= 6) return;
    return need(QStringLiteral("ALTER USER"), 0);
  }
  if (at(1, "ROLE")) return need(QStringLiteral("ALTER ANY ROLE"), 0);
  if (const QString kind = unitKind(1); !kind.isEmpty()) return needAny("ALTER", kind, afterKind(1), 4043, noObject());
}

}  // namespace oradb::ddl
