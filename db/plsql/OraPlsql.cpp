#include "db/plsql/OraPlsql.h"


#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraPrivileges.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/SynonymNames.h"
#include "db/ddl/OraExtension.h"
#include "db/ddl/RowIdKey.h"
#include "db/plsql/PlsqlCheck.h"
#include "db/plsql/PlsqlRuntime.h"
#include "db/plsql/SchemaTypes.h"

#include <QDateTime>

#include <algorithm>

namespace oradb {

using namespace plsql;

namespace {

// ORA-06550 with the place and text of a unit's first error, as the server reports a block that does not compile.
[[noreturn]] void compileFailure(const CompileError& e) {
  throw EOraError(6550, QStringLiteral("line %1, column %2:\n%3").arg(e.line).arg(e.column).arg(e.text));
}

// A stored unit runs with its owner's rights unless it says AUTHID
// CURRENT_USER: what it does is checked against what the owner holds, so a
// unit granted to others cannot use the rights of whoever calls it. The
// rights in force before come back when the unit ends, however it ends.
class UnitRights {
public:
  UnitRights(OraPrivileges* p, const QString& owner, bool invokerRights) {
    if (!p || invokerRights || p->User() == owner) return;
    FPrivileges = p;
    FSaved = p->Current();
    p->Use({owner, false});
  }
  ~UnitRights() {
    if (FPrivileges) FPrivileges->Use(FSaved);
  }
  UnitRights(const UnitRights&) = delete;
  UnitRights& operator=(const UnitRights&) = delete;

private:
  OraPrivileges* FPrivileges = nullptr;
  OraPrivileges::Rights FSaved;
};

// DBMS_OUTPUT.PUT_LINE and SYS.DBMS_OUTPUT.PUT_LINE are one.
QString builtinName(const QString& name) {
  return name.startsWith(QLatin1String("SYS.DBMS_")) ? name.mid(4) : name;
}

bool isBuiltin(const QStringList& parts) {
  const QString name = builtinName(parts.join(u'.'));
  return name == u"RAISE_APPLICATION_ERROR" || name.startsWith(QLatin1String("DBMS_OUTPUT.")) ||
         name.startsWith(QLatin1String("DBMS_STATS.")) || name.startsWith(QLatin1String("DBMS_")) || name.startsWith(QLatin1String("UTL_"));
}

// The word that names the kind of unit a CREATE [OR REPLACE] [[NON]EDITIONABLE]
// FUNCTION/PROCEDURE/PACKAGE/TRIGGER/TYPE text makes; -1 for another text.
int unitKindAt(const WordText& t) {
  int i = 0;
  if (!(i < t.Count() && t.IsWord(i, "CREATE"))) return -1;
  ++i;
  if (i + 1 < t.Count() && t.IsWord(i, "OR") && t.IsWord(i + 1, "REPLACE")) i += 2;
  if (i < t.Count() && (t.IsWord(i, "EDITIONABLE") || t.IsWord(i, "NONEDITIONABLE"))) ++i;
  if (i >= t.Count()) return -1;
  for (const char* kind : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"})
    if (t.IsWord(i, kind)) return i;
  return -1;
}

}  // namespace

OraPlsql::OraPlsql(OraExtension& owner) : FOwner(owner) {}
OraPlsql::~OraPlsql() = default;

bool OraPlsql::IsBlock(const QString& sql) {
  if (!sql.contains(QLatin1String("BEGIN"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("DECLARE"), Qt::CaseInsensitive))
    return false;
  const WordText t(sql);
  return t.IsWord(0, "BEGIN") || t.IsWord(0, "DECLARE") || (t.IsSymbol(0, "<") && t.IsSymbol(1, "<")) || t.IsSymbol(0, "<<");
}

bool OraPlsql::IsUnitText(const QString& sql) {
  if (!sql.contains(QLatin1String("CREATE"), Qt::CaseInsensitive)) return false;
  return unitKindAt(WordText(sql)) >= 0;
}

std::vector<CompileError> OraPlsql::check(const QString& owner, const QString& type, const QString& source) {
  if (type == u"TYPE")
    if (std::optional<std::vector<CompileError>> errors = typeErrors(owner, source)) return *errors;
  const std::shared_ptr<const Compiled> compiled = CompileUnit(source, true);
  if (!compiled->errors.empty() || !compiled->unit) return compiled->errors;
  CheckContext context = checkContext(owner);
  if (type == u"PACKAGE BODY") {
    const QString heading = storedSource(owner, compiled->unit->name, QStringLiteral("PACKAGE"));
    if (!heading.isEmpty())
      if (auto s = CompileUnit(heading, true); s->unit) {
        QSet<QString> functions;
        for (const Decl& d : s->unit->decls) {
          context.outerNames.insert(d.name);
          if (d.kind == Decl::Subprogram && d.subprogram)
            (d.subprogram->function ? functions : context.outerProcedures).insert(d.name);
        }
        context.outerProcedures.subtract(functions);
      }
  }
  if (std::optional<CompileError> named = PrivateTableNamed(source)) return {*named};
  return CheckNames(*compiled->unit, context);
}

// A type of the schema compiles when the types it names exist and are types SQL has.
// nullopt for a type the engine does not run: the grammar checks it.
std::optional<std::vector<CompileError>> OraPlsql::typeErrors(const QString& owner, const QString& source) const {
  SchemaTypeRefusal refused;
  const std::optional<SchemaType> type = ReadSchemaType(source, owner, refused);
  if (!type) return std::nullopt;
  std::vector<CompileError> errors;
  QStringList written;
  if (type->kind == SchemaType::Object)
    for (const SchemaType::Attribute& a : type->attributes) written << a.type;
  else
    written << type->element;
  for (const QString& w : written) {
    const QString ref = ReferencedTypeName(w, type->owner);
    if (ref.isEmpty()) {
      if (IsPlsqlOnlyType(w))
        errors.push_back({1, 1, QStringLiteral("PLS-00530: Illegal type used for object type attribute: '%1'.").arg(w.trimmed().toUpper()), 530});
      continue;
    }
    SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TYPE'"));
    if (!st.Bind(1, ref.section(u'.', 0, 0)).Bind(2, ref.section(u'.', 1)).Step() ||
        (ref.section(u'.', 0, 0) != owner && !mayExecute(ref.section(u'.', 0, 0), ref.section(u'.', 1))))
      errors.push_back({1, 1, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(w.trimmed().toUpper()), 201});
  }
  return errors;
}

CheckContext OraPlsql::checkContext(const QString& owner) const {
  CheckContext context;
  context.callable = [this, owner](const QStringList& parts) { return isBuiltin(parts) || locate(owner, parts, false).has_value(); };
  context.storedKind = [this, owner](const QString& name) {
    const std::optional<Located> where = locate(owner, {name}, false);
    return where && mayExecute(where->owner, where->name) ? where->type : QString();
  };
  return context;
}

bool OraPlsql::storeUnit(const QString& owner, const QString& name, const QString& type, const QString& source) {
  sqlite3* db = FOwner.host().db;
  auto run = [&](const QString& sql, const QVariantList& args) {
    SqliteStmt st(db, sql);
    for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
    st.Step();
  };
  run(QStringLiteral("DELETE FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, type});
  run(QStringLiteral("DELETE FROM SYS.ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, type});
  const QStringList lines = source.split(u'\n');
  for (int k = 0; k < lines.size(); ++k) {
    if (k == lines.size() - 1 && lines[k].isEmpty()) break;
    QString text = lines[k];
    if (text.endsWith(u'\r')) text.chop(1);
    run(QStringLiteral("INSERT INTO SYS.SOURCE$ VALUES (?, ?, ?, ?, ?)"),
        {owner, name, type, k + 1, k == lines.size() - 1 ? text : text + u'\n'});
  }
  // The unit's own source is already stored when it is checked: a package body finds its heading.
  const std::vector<CompileError> errors = check(owner, type, source);
  int seq = 0;
  for (const CompileError& e : errors)
    run(QStringLiteral("INSERT INTO SYS.ERROR$ VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {owner, name, type, ++seq, e.line, e.column, e.text, e.number});
  const QString ts = DateToIso(QDateTime::currentDateTime());
  run(QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, ?, ?, ?, ?)"
                     " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET STATUS = excluded.STATUS,"
                     " LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
      {owner, name, type, errors.empty() ? QStringLiteral("VALID") : QStringLiteral("INVALID"), ts, ts});
  // This session's state of a package goes with its old text.
  if (type.startsWith(QLatin1String("PACKAGE"))) FPackages.erase(owner + u'.' + name);
  return errors.empty();
}

// The heading (kind, owner, name; a trigger's timing, events and table) is read
// from the tokens: a unit is stored, INVALID, even when its text does not parse.
bool OraPlsql::CreateUnit(const QString& sql) {
  const WordText t(sql);
  int i = unitKindAt(t);
  if (i < 0) return false;
  QString type = t.Name(i);
  const int start = t.Begin(i);
  ++i;
  if ((type == u"PACKAGE" || type == u"TYPE") && i < t.Count() && t.IsWord(i, "BODY")) type += QStringLiteral(" BODY"), ++i;
  if (i >= t.Count() || !t.IsName(i)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), start);
  QString owner = FOwner.host().schema, name = t.Name(i);
  if (i + 2 < t.Count() && t.IsSymbol(i + 1, ".")) owner = name, name = t.Name(i + 2), i += 2;
  ++i;
  // The stored text starts at the kind and loses a closing "/" line.
  QString source = sql.mid(start);
  {
    const WordText rest(source);
    if (rest.IsSymbol(rest.Count() - 1, "/")) source = source.left(rest.Begin(rest.Count() - 1));
    while (!source.isEmpty() && source.back().isSpace()) source.chop(1);
  }
  if (type == u"TRIGGER") {
    // The engine fires a schema's triggers for that schema's own sessions
    // with the body read in that schema: a trigger of one user on another
    // user's table would be stored and never fire, so it is refused.
    for (int k = i; k < t.Count() && !t.IsWord(k, "BEGIN") && !t.IsWord(k, "DECLARE"); ++k)
      if (t.IsWord(k, "ON") && k + 3 < t.Count() && t.IsName(k + 1) && t.IsSymbol(k + 2, ".") && t.Name(k + 1) != owner)
        throw EOraError(3001, QStringLiteral("unimplemented feature: a trigger owned by another user than its table's owner in the embedded"
                                             " database"),
                        t.Begin(k + 1));
  }
  if (type == u"TRIGGER") checkTriggerHeading(t, i);
  std::optional<SchemaType> schemaType;
  if (type.startsWith(QLatin1String("TYPE"))) schemaType = readTypeToCreate(owner, name, type, source);
  FOwner.host().commit();
  const bool valid = storeUnit(owner, name, type, source);
  if (schemaType) StoreSchemaTypeRows(FOwner.host().db, *schemaType);
  else if (type == u"TYPE") RemoveSchemaTypeRows(FOwner.host().db, owner, name);
  if (type == u"TRIGGER") {
    // "name BEFORE INSERT OR UPDATE ON table FOR EACH ROW" up to the body.
    QString timing, events, table, tableOwner = owner;
    bool row = false;
    int k = i;
    int bodyPos = -1;
    for (; k < t.Count(); ++k) {
      if (t.IsWord(k, "BEGIN") || t.IsWord(k, "DECLARE")) {
        bodyPos = t.Begin(k);
        break;
      }
      if (t.IsWord(k, "BEFORE") || t.IsWord(k, "AFTER")) timing = t.Name(k);
      else if (t.IsWord(k, "INSTEAD")) timing = QStringLiteral("INSTEAD OF"), ++k;
      else if (t.IsWord(k, "INSERT") || t.IsWord(k, "UPDATE") || t.IsWord(k, "DELETE"))
        events += (events.isEmpty() ? QString() : QStringLiteral(" OR ")) + t.Name(k);
      else if (t.IsWord(k, "ON") && k + 1 < t.Count()) {
        table = t.Name(k + 1);
        if (k + 3 < t.Count() && t.IsSymbol(k + 2, ".")) tableOwner = table, table = t.Name(k + 3), k += 2;
        ++k;
      } else if (t.IsWord(k, "ROW"))
        row = true;
    }
    const QString description = bodyPos >= 0 ? sql.mid(t.Begin(i - 1), bodyPos - t.Begin(i - 1)) : QString();
    const QString body = bodyPos >= 0 ? sql.mid(bodyPos, start + source.size() - bodyPos) : QString();
    SqliteStmt st(FOwner.host().db, QStringLiteral("INSERT OR REPLACE INTO SYS.TRIGGER$ VALUES (?, ?, ?, ?, ?, 'TABLE', ?, "
                                                   "COALESCE((SELECT STATUS FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?), 'ENABLED'), ?, ?)"));
    st.Bind(1, owner).Bind(2, name).Bind(3, timing + (row ? QStringLiteral(" EACH ROW") : QStringLiteral(" STATEMENT")));
    st.Bind(4, events).Bind(5, tableOwner).Bind(6, table).Bind(7, owner).Bind(8, name);
    st.Bind(9, description.trimmed() + u'\n').Bind(10, body).Step();
    // A table with triggers keeps its key an ordinary column (db/ddl/RowIdKey.h).
    if (timing == u"BEFORE" || timing == u"AFTER")
      UseOrdinaryKeyLayout(FOwner.host().db, tableOwner == FOwner.host().schema ? QStringLiteral("main") : tableOwner, tableOwner, table);
  }
  FOwner.Touch();
  if (!valid) throw EOraError(24344, QStringLiteral("success with compilation error"));
  return true;
}

// What the server refuses before it stores a trigger: a table or view that
// does not exist, a statement trigger's :NEW or :OLD (ORA-04082), and a row
// trigger's body that sets :OLD values (ORA-04085) or, after its row is
// written, :NEW values (ORA-04084).
void OraPlsql::checkTriggerHeading(const WordText& t, int from) {
  bool after = false, row = false, renamed = false;
  int k = from;
  for (; k < t.Count() && !t.IsWord(k, "BEGIN") && !t.IsWord(k, "DECLARE"); ++k) {
    if (t.IsWord(k, "AFTER")) after = true;
    else if (t.IsWord(k, "ROW") || t.IsWord(k, "INSTEAD")) row = true;  // INSTEAD OF fires for each row, written or not
    else if (t.IsWord(k, "REFERENCING")) renamed = true;
    else if (t.IsWord(k, "ON") && t.IsName(k + 1) && !t.IsWord(k + 1, "DATABASE") && !t.IsWord(k + 1, "SCHEMA")) {
      const int last = t.IsSymbol(k + 2, ".") && t.IsName(k + 3) ? k + 3 : k + 1;
      Binds none;
      OraExecOptions describe;
      describe.describeOnly = true;
      try {
        FOwner.RunNested(QStringLiteral("SELECT * FROM %1").arg(t.Text().mid(t.Begin(k + 1), t.End(last) - t.Begin(k + 1))), none, describe);
      } catch (const EOraError& e) {
        if (e.ErrorCode() == oraTableNotFound) throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), t.Begin(last));
      }
    } else if (t.IsWord(k, "COMPOUND")) {
      return;  // each timing point of its own
    }
  }
  if (renamed) return;
  for (; k + 2 < t.Count(); ++k) {
    if (t.Kind(k) != WordKind::Bind || !t.IsSymbol(k + 1, ".") || !t.IsName(k + 2)) continue;
    const bool oldValue = t.At(k).compare(QLatin1String(":OLD"), Qt::CaseInsensitive) == 0;
    if (!oldValue && t.At(k).compare(QLatin1String(":NEW"), Qt::CaseInsensitive) != 0) continue;
    if (!row) throw EOraError(4082, QStringLiteral("NEW or OLD references not allowed in table level triggers"), t.Begin(k));
    if (!t.IsSymbol(k + 3, ":=")) continue;
    if (oldValue) throw EOraError(4085, QStringLiteral("cannot change the value of an OLD reference variable"), t.Begin(k));
    if (after) throw EOraError(4084, QStringLiteral("cannot change NEW values for this trigger type"), t.Begin(k));
  }
}

// CREATE TYPE: not over a type that others depend on. A type the engine does
// not run (methods, subtypes) and a type body are stored as units only: a
// unit that declares a variable of such a type is refused when it runs.
std::optional<SchemaType> OraPlsql::readTypeToCreate(const QString& owner, const QString& name, const QString& type, const QString& source) {
  SchemaTypeRefusal refused;
  std::optional<SchemaType> read = type == u"TYPE" ? ReadSchemaType(source, owner, refused) : std::nullopt;
  if (read) read->owner = owner, read->name = name;
  SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TYPE'"));
  if (type == u"TYPE" && st.Bind(1, owner).Bind(2, name).Step() && !(read && read->force) && HasTypeDependents(FOwner.host().db, owner, name))
    TypeHasDependents();
  return read;
}

void OraPlsql::Compile(const QString& owner, const QString& name, const QString& type) {
  const QString source = storedSource(owner, name, type);
  if (source.isEmpty()) throw EOraError(4043, QStringLiteral("object %1 does not exist").arg(name));
  const bool valid = storeUnit(owner, name, type, source);
  FOwner.Touch();
  if (!valid) throw EOraError(24344, QStringLiteral("success with compilation error"));
}

QString OraPlsql::storedSource(const QString& owner, const QString& name, const QString& type) const {
  SqliteStmt q(FOwner.host().db, QStringLiteral("SELECT TEXT FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY LINE"));
  q.Bind(1, owner).Bind(2, name).Bind(3, type);
  QString source;
  while (q.Step()) source += q.Text(0);
  return source;
}

// ---------------------------------------------------------------- finding units

std::optional<std::pair<QString, QString>> OraPlsql::unitSynonym(const QString& owner, const QString& name) const {
  SynonymCatalogue catalogue;
  catalogue.db = FOwner.host().db;
  // The chain ends at a stored object, or at a name no synonym (the owner's
  // or a public one) has; what that is, the caller asks.
  catalogue.isObject = [&](const QString& o, const QString& n) {
    SqliteStmt st(catalogue.db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ?1 AND OBJECT_NAME = ?2)"
                                               " OR NOT EXISTS (SELECT 1 FROM SYS.SYN$ WHERE OWNER IN (?1, 'PUBLIC') AND SYNONYM_NAME = ?2)"));
    return st.Bind(1, o).Bind(2, n).Step() && st.Int(0) != 0;
  };
  try {
    return SynonymTargetOf(catalogue, owner, name, true);
  } catch (const EOraError&) {
    return std::nullopt;  // over a link, or a loop: no unit
  }
}

std::optional<OraPlsql::Located> OraPlsql::locate(const QString& owner, const QStringList& parts, bool function) const {
  auto kindOf = [&](const QString& o, const QString& n) -> QString {
    SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT OBJECT_TYPE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ?"
                                                   " AND OBJECT_TYPE IN ('PROCEDURE', 'FUNCTION', 'PACKAGE')"));
    return st.Bind(1, o).Bind(2, n).Step() ? st.Text(0) : QString();
  };
  auto schemaExists = [&](const QString& o) {
    SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? LIMIT 1"));
    return st.Bind(1, o).Step();
  };
  std::optional<Located> found;
  if (parts.size() == 1) {
    const QString kind = kindOf(owner, parts[0]);
    if (!kind.isEmpty() && kind != u"PACKAGE") found = Located{owner, parts[0], kind, QString()};
  } else if (parts.size() == 2) {
    if (kindOf(owner, parts[0]) == u"PACKAGE") found = Located{owner, parts[0], QStringLiteral("PACKAGE"), parts[1]};
    else if (schemaExists(parts[0]))
      if (const QString kind = kindOf(parts[0], parts[1]); !kind.isEmpty() && kind != u"PACKAGE")
        found = Located{parts[0], parts[1], kind, QString()};
  } else if (parts.size() == 3) {
    if (kindOf(parts[0], parts[1]) == u"PACKAGE") found = Located{parts[0], parts[1], QStringLiteral("PACKAGE"), parts[2]};
  }
  // A name of no unit may be a synonym of one: the owner's own synonym, else a public one.
  if (!found && parts.size() <= 2) {
    if (const auto target = unitSynonym(owner, parts[0])) {
      const QString o = target->first, n = target->second, kind = kindOf(o, n);
      if (parts.size() == 1 && !kind.isEmpty() && kind != u"PACKAGE") found = Located{o, n, kind, QString()};
      if (parts.size() == 2 && kind == u"PACKAGE") found = Located{o, n, kind, parts[1]};
    }
  }
  if (found && function) {
    if (found->type == u"PROCEDURE") return std::nullopt;
    if (found->type == u"PACKAGE") {
      // A package function is one its heading declares. A heading that does
      // not compile declares nothing to go by: the call says the package is invalid.
      if (!headingDeclares(*found, true).value_or(true)) return std::nullopt;
    }
  }
  return found;
}

bool OraPlsql::mayExecute(const QString& owner, const QString& name) const {
  const OraPrivileges* p = FOwner.host().privileges;
  // The session's own units, unless a unit of another owner runs now with that owner's rights.
  if (owner == FOwner.host().schema && (!p || p->User() == FOwner.host().user)) return true;
  return !p || p->HasObject(owner, name, QStringLiteral("EXECUTE"), QStringLiteral("EXECUTE ANY PROCEDURE"));
}

std::shared_ptr<const Unit> OraPlsql::loadUnit(const QString& owner, const QString& name, const QString& type, int pos) {
  SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT STATUS FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = ?"));
  if (!st.Bind(1, owner).Bind(2, name).Bind(3, type).Step()) return nullptr;
  if (st.Text(0) != u"VALID") {
    // As the server does: an invalid unit is compiled again before it runs.
    try {
      Compile(owner, name, type);
    } catch (const EOraError&) {
      throw EOraError(6550, QStringLiteral("PLS-00905: object %1.%2 is invalid").arg(owner, name), pos);
    }
  }
  const std::shared_ptr<const Compiled> compiled = CompileUnit(storedSource(owner, name, type), true);
  if (!compiled->unit) throw EOraError(6550, QStringLiteral("PLS-00905: object %1.%2 is invalid").arg(owner, name), pos);
  return compiled->unit;
}

PackageState& OraPlsql::package(const QString& owner, const QString& name, int pos) {
  const QString key = owner + u'.' + name;
  if (auto found = FPackages.find(key); found != FPackages.end() && found->second && found->second->ready) return *found->second;
  // Loaded before the state is made: compiling an invalid unit again drops the package's state.
  std::shared_ptr<const Unit> heading = loadUnit(owner, name, QStringLiteral("PACKAGE"), pos), body;
  if (!heading) {
    // A synonym of a package the unit's owner may run stands for it.
    if (const auto target = unitSynonym(owner, name); target && mayExecute(target->first, target->second))
      return package(target->first, target->second, pos);
    throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1.%2' must be declared").arg(owner, name), pos);
  }
  try {
    body = loadUnit(owner, name, QStringLiteral("PACKAGE BODY"), pos);
  } catch (const EOraError& e) {
    // The heading compiles (callers were compiled against it): the body is what fails when it runs.
    if (e.ErrorCode() != 6550 || !e.Message().contains(QLatin1String("PLS-00905"))) throw;
    throw EOraError(4063, QStringLiteral("package body \"%1.%2\" has errors").arg(owner, name), pos);
  }
  auto& slot = FPackages[key];
  slot = std::make_unique<PackageState>();
  PackageState& state = *slot;
  state.owner = owner;
  state.name = name;
  state.heading = std::move(heading);
  state.body = std::move(body);
  state.ready = true;
  std::vector<OraBind> none;
  Frame init;
  init.owner = owner;
  init.package = &state;
  init.binds = &none;
  init.scopes.emplace_back();
  try {
    const UnitRights rights(FOwner.host().privileges, owner, state.heading->invokerRights);
    for (const Decl& d : state.heading->decls) declare(d, init);
    if (state.body)
      for (const Decl& d : state.body->decls) declare(d, init);
    state.scope = std::move(init.scopes.back());
    init.scopes.clear();
    if (state.body && state.body->init) runBlock(*state.body->init, init);
  } catch (...) {
    FPackages.erase(owner + u'.' + name);
    throw;
  }
  return state;
}

// ---------------------------------------------------------------- calls

bool OraPlsql::builtin(const Stmt& s, Frame& f) {
  const QString name = builtinName(s.name);
  const auto& args = s.args;
  auto wrongArgs = [&] {
    plsError(s.at, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name.section(u'.', -1)));
  };
  if (name == u"DBMS_OUTPUT.ENABLE") {
    FEnabled = true;
  } else if (name == u"DBMS_OUTPUT.DISABLE") {
    FEnabled = false;
    FLines.clear();
    FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.PUT_LINE" || name == u"DBMS_OUTPUT.PUT") {
    if (args.size() != 1) wrongArgs();
    QVariant v = evaluate(args[0], f);
    // Numbers and dates are written as TO_CHAR writes them.
    if (v.typeId() == QMetaType::QDateTime) v = evaluate(Expr{QStringLiteral("TO_CHAR(%1)").arg(args[0].text), args[0].at, {}}, f);
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) v = NumberToOraText(v);
    if (!FEnabled) return true;
    FPartial += v.isNull() ? QString() : v.toString();
    if (name == u"DBMS_OUTPUT.PUT_LINE") FLines.push_back(FPartial), FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.NEW_LINE") {
    if (!args.empty()) wrongArgs();
    if (FEnabled) FLines.push_back(FPartial), FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.GET_LINE") {
    if (args.size() != 2) wrongArgs();
    if (FLines.empty()) {
      assign(args[0].text, QVariant(), f, 0);
      assign(args[1].text, 1, f, 0);
    } else {
      assign(args[0].text, FLines.front(), f, 0);
      assign(args[1].text, 0, f, 0);
      FLines.pop_front();
    }
  } else if (name == u"DBMS_OUTPUT.GET_LINES") {
    // The lines come back as one text, a line break between them (a host
    // variable holds no array); numlines says how many.
    if (args.size() != 2) wrongArgs();
    const qint64 wanted = evaluate(args[1], f).toLongLong();
    QStringList lines;
    while (!FLines.empty() && lines.size() < wanted) lines << FLines.front(), FLines.pop_front();
    assign(args[0].text, lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n')), f, 0);
    assign(args[1].text, qint64(lines.size()), f, 0);
  } else if (name == u"DBMS_STATS.GATHER_TABLE_STATS") {
    if (args.size() < 2) wrongArgs();
    const QString owner = evaluate(args[0], f).toString(), table = evaluate(args[1], f).toString();
    const auto valid = [](const QString& n) { return !n.isEmpty() && !n.contains(u'"'); };
    if (!valid(owner) || !valid(table))
      throw EOraError(20000, QStringLiteral("Unable to analyze TABLE \"%1\".\"%2\", insufficient privileges or does not exist").arg(owner, table));
    std::vector<OraBind> none;
    FOwner.RunNested(QStringLiteral("ANALYZE TABLE \"%1\".\"%2\" COMPUTE STATISTICS").arg(owner.toUpper(), table.toUpper()), none);
  } else if (name == u"RAISE_APPLICATION_ERROR") {
    if (args.size() < 2 || args.size() > 3) wrongArgs();
    const int code = evaluate(args[0], f).toInt();
    if (code > -20000 || code < -20999)
      throw EOraError(21000, QStringLiteral("error number argument to raise_application_error of %1 is out of range").arg(code));
    throw EOraError(-code, evaluate(args[1], f).toString());
  } else if (name.startsWith(QLatin1String("DBMS_")) || name.startsWith(QLatin1String("UTL_"))) {
    if (locate(f.owner, s.name.split(u'.'), false)) return false;  // a package of the user's own of that name
    unsupported(QStringLiteral("Calling %1").arg(name), s.at);
  } else {
    return false;
  }
  return true;
}

void OraPlsql::call(const Stmt& s, Frame& f) {
  if (collectionMethod(s, f) || builtin(s, f)) return;
  const QStringList parts = s.name.split(u'.');
  if (parts.size() == 1)
    if (auto sub = f.findSubprogram(parts[0])) {
      if (const SubprogramList* list = f.overloadsOf(parts[0])) sub = overload(sub, *list, s.args, nullptr, f, 0);
      Frame callee = calleeFrame(f, parts[0], sub);
      invoke(*sub, s.args, f, callee, 0);
      return;
    }
  const std::optional<Located> where = locate(f.owner, parts, false);
  if (!where || !mayExecute(where->owner, where->name)) undeclared(s.name, s.at);
  Frame callee;
  callee.owner = where->owner;
  callee.binds = f.binds;
  if (where->type == u"PACKAGE") {
    PackageState& p = package(where->owner, where->name, 0);
    auto it = p.scope.subprograms.find(where->member);
    if (it == p.scope.subprograms.end()) undeclared(s.name, s.at);
    callee.package = &p;
    // The arguments are the caller's, evaluated with its rights: the owner's rights start inside.
    invoke(*overload(it->second, p.scope.overloads[where->member], s.args, nullptr, f, 0), s.args, f, callee, 0, nullptr,
           p.heading->invokerRights);
    return;
  }
  const std::shared_ptr<const Unit> unit = loadUnit(where->owner, where->name, where->type, 0);
  if (!unit || !unit->subprogram) undeclared(s.name, s.at);
  callee.keep.push_back(unit);
  if (unit->subprogram->function)
    plsError(s.at, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(where->name));
  invoke(*unit->subprogram, s.args, f, callee, 0, nullptr, unit->invokerRights);
}

// The overload of `sub`'s name a call means when its scope has several (list):
// by the arguments' expressions (args) or SQL's values; `function`: 1 for a
// function's call, 0 for a procedure's.
std::shared_ptr<const Subprogram> OraPlsql::overload(const std::shared_ptr<const Subprogram>& sub, const SubprogramList& list,
                                                     const std::vector<Expr>& args, const std::vector<QVariant>* values, Frame& f,
                                                     int function, const std::vector<QString>* valueNames) {
  if (list.size() < 2) return sub;
  SubprogramList kind;
  for (const auto& x : list)
    if (int(x->function) == function) kind.push_back(x);
  CallShape shape;
  if (values) {
    for (size_t k = 0; k < values->size(); ++k) {
      shape.names.push_back(valueNames && k < valueNames->size() ? (*valueNames)[k] : QString());
      // A number or a date may come as its text: a text value tells nothing.
      const char family = ValueFamily((*values)[k]);
      shape.families.push_back(family == 'C' ? 0 : family);
    }
  } else {
    for (const Expr& a : args) shape.names.push_back(a.name), shape.families.push_back(familyOf(a, f));
  }
  return PickOverload(kind, shape, 0, values != nullptr);
}

// An argument's type family where its text shows it: a literal, a declared variable, a concatenation.
char OraPlsql::familyOf(const Expr& e, Frame& f) {
  const SqlTokens t = SignificantTokens(e.text);
  size_t a = 0;
  if (t.size() == 2 && (t[0].isOp("-") || t[0].isOp("+"))) a = 1;
  if (t.size() == a + 1) {
    const SqlToken& k = t[a];
    if (k.kind == SqlToken::Number) return 'N';
    if (a == 0 && k.kind == SqlToken::String && k.text.startsWith(u'\'')) return k.text.size() > 2 ? 'C' : 0;  // '' is NULL
    if (a == 0 && k.kind == SqlToken::Ident) {
      if (Var* v = f.find(k.name())) {
        if (v->kind == Var::Boolean) return 'B';
        if (v->kind != Var::Value) return 0;
        return v->numeric ? 'N' : v->maxLength > 0 ? 'C' : 0;
      }
      if (k.isWord("TRUE") || k.isWord("FALSE")) return 'B';
      if (k.isWord("NULL")) return kNull;
      if (k.isWord("SYSDATE") || k.isWord("SYSTIMESTAMP")) return 'D';
    }
    return 0;
  }
  if (t.size() == 2 && (t[0].isWord("DATE") || t[0].isWord("TIMESTAMP")) && t[1].kind == SqlToken::String) return 'D';
  return AnyAtTopLevel(t, 0, t.size(), [&](size_t k) { return t[k].isOp("||"); }) ? 'C' : 0;
}

plsql::Frame OraPlsql::calleeFrame(Frame& f, const QString& name, const std::shared_ptr<const Subprogram>& sub) {
  Frame callee;
  callee.owner = f.owner;
  callee.binds = f.binds;
  callee.package = f.package;
  // A package's subprogram sees the package; one a block declared sees that block too.
  const auto& members = f.package ? f.package->scope.overloads : std::map<QString, SubprogramList>();
  const auto list = members.find(name);
  const bool packageMember = list != members.end() && std::find(list->second.begin(), list->second.end(), sub) != list->second.end();
  if (!packageMember) callee.outer = &f, callee.outerDepth = f.scopes.size();
  return callee;
}

QVariant OraPlsql::invoke(const Subprogram& sub, const std::vector<Expr>& args, Frame& caller, Frame& callee, int pos,
                          const std::vector<QVariant>* values, std::optional<bool> invokerRights,
                          const std::vector<QString>* valueNames) {
  auto wrong = [&] {
    // SQL's call of a function reports the fault as SQL reports a unit's.
    if (values) throw EOraError(6553, QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(sub.name), pos);
    throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(sub.name), pos);
  };
  // SQL hands a function values only: it cannot take back what an OUT parameter would give.
  if (values && std::any_of(sub.params.begin(), sub.params.end(), [](const Param& p) { return p.out; }))
    throw EOraError(6572, QStringLiteral("Function %1 has out arguments").arg(sub.name), pos);
  if (!sub.block && callee.package && !callee.package->body)
    throw EOraError(4067, QStringLiteral("not executed, package body \"%1.%2\" does not exist").arg(callee.package->owner, callee.package->name), pos);
  if (!sub.block) throw EOraError(6550, QStringLiteral("PLS-00323: subprogram or cursor '%1' is declared in the package's heading and must be defined in the package body").arg(sub.name), pos);
  const size_t given = values ? values->size() : args.size();
  if (given > sub.params.size()) wrong();
  // Each parameter's argument: by position, then by name (a parameter given twice is a wrong call).
  std::vector<int> argOf(sub.params.size(), -1);
  for (size_t k = 0; k < given; ++k) {
    const QString named = !values ? args[k].name : valueNames && k < valueNames->size() ? (*valueNames)[k] : QString();
    size_t at = k;
    if (!named.isEmpty()) {
      auto it = std::find_if(sub.params.begin(), sub.params.end(), [&](const Param& p) { return p.name == named; });
      if (it == sub.params.end()) wrong();
      at = size_t(it - sub.params.begin());
    }
    if (argOf[at] >= 0) wrong();
    argOf[at] = int(k);
  }
  Scope params;
  params.label = sub.name;
  for (size_t n = 0; n < sub.params.size(); ++n) {
    const Param& p = sub.params[n];
    Var v;
    if (p.type.trimmed().compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0) v.kind = Var::Boolean;
    else if (!p.type.trimmed().endsWith(QLatin1String("%TYPE"), Qt::CaseInsensitive)) v = makeVar(p.type, callee, sub.at);
    v.constant = !p.out;
    v.maxLength = 0, v.precision = 0, v.scale = Var::kNoScale;  // a parameter's type has no bounds
    if (v.composite()) {
      // A record, collection or cursor variable goes in whole (an OUT one starts empty, a cursor variable is shared).
      if (values) wrong();
      if (argOf[n] >= 0 && (p.in || v.kind == Var::CursorRef)) {
        const Expr& arg = args[size_t(argOf[n])];
        const bool constant = v.constant;
        assignComposite(v, arg, caller);
        v.constant = constant;
      } else if (argOf[n] < 0 && !p.defaultValue.empty()) {
        assignComposite(v, p.defaultValue, caller);
      } else if (argOf[n] < 0) {
        wrong();
      }
    } else if (argOf[n] >= 0) {
      if (p.out && values) wrong();  // SQL passes values only
      if (p.in) v.value = FitValue(v, values ? (*values)[size_t(argOf[n])] : evaluate(args[size_t(argOf[n])], caller));
    } else if (!p.defaultValue.empty()) {
      v.value = FitValue(v, evaluate(p.defaultValue, caller));
    } else {
      wrong();
    }
    params.vars[p.name] = v;
  }
  if (FCallDepth >= 50) throw EOraError(6550, QStringLiteral("PLS-00999: calls nested too deeply"), pos);
  ++FCallDepth;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{FCallDepth};
  callee.scopes.push_back(std::move(params));
  if (sub.pipelined) startPipe(sub, callee);
  QVariant result;
  bool returned = false, valued = false;
  try {
    std::optional<UnitRights> rights;
    if (invokerRights) rights.emplace(FOwner.host().privileges, callee.owner, *invokerRights);
    runBlock(*sub.block, callee, sub.name);
  } catch (const ReturnSignal& r) {
    result = r.value;
    FReturned = r.composite;
    returned = true;
    valued = r.composite || !r.value.isNull();
  } catch (const ExitSignal&) {
    throw EOraError(6550, QStringLiteral("PLS-00376: illegal EXIT statement; it must appear inside a loop"), pos);
  }
  if (sub.pipelined) {
    // Its rows are what it piped; a RETURN of its own gives no value.
    if (valued)
      throw EOraError(6550, QStringLiteral("PLS-00633: RETURN statement in a pipelined function cannot contain an expression"), pos);
    FReturned = callee.piped;
  } else if (sub.function && !returned) {
    throw EOraError(6503, QStringLiteral("PL/SQL: Function returned without value"), pos);
  }
  // OUT parameters go back to the caller's variables and bind variables.
  for (size_t n = 0; n < sub.params.size(); ++n)
    if (sub.params[n].out && argOf[n] >= 0) {
      const Var& out = callee.scopes.front().vars[sub.params[n].name];
      const QString& target = args[size_t(argOf[n])].text;
      if (!out.composite()) {
        assign(target, out.value, caller, pos);
        continue;
      }
      const SqlTokens t = SignificantTokens(target);
      const Place at = walk(t, 0, target, caller, true);
      if (!at.var || at.end + 1 != t.size())
        throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(target), pos);
      copyComposite(*at.var, out);
    }
  return result;
}

bool OraPlsql::HasFunction(const QString& name) const {
  const QStringList parts = name.split(u'.');
  const std::optional<Located> where = locate(FOwner.host().schema, parts, true);
  return where && mayExecute(where->owner, where->name);
}

bool OraPlsql::HasProcedure(const QString& name) const {
  const std::optional<Located> where = locate(FOwner.host().schema, name.split(u'.'), false);
  if (!where || !mayExecute(where->owner, where->name)) return false;
  if (where->type == u"PROCEDURE") return true;
  if (where->type != u"PACKAGE") return false;
  // A package procedure is one its heading declares.
  return headingDeclares(*where, false).value_or(false);
}

std::optional<bool> OraPlsql::headingDeclares(const Located& at, bool function) const {
  const auto heading = CompileUnit(storedSource(at.owner, at.name, QStringLiteral("PACKAGE")), true);
  if (!heading->unit) return std::nullopt;
  for (const Decl& d : heading->unit->decls)
    if (d.kind == Decl::Subprogram && d.name == at.member && d.subprogram->function == function) return true;
  return false;
}

QVariant OraPlsql::CallFunction(const QString& name, const std::vector<QVariant>& args, const std::vector<QString>& names) {
  const QStringList parts = name.split(u'.');
  const std::optional<Located> where = locate(FOwner.host().schema, parts, true);
  // The server names a function the session may not run as it names one that does not exist.
  if (!where || !mayExecute(where->owner, where->name))
    throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(parts.join(QStringLiteral("\".\""))));
  std::vector<OraBind> none;
  Frame caller;
  caller.owner = FOwner.host().schema;
  caller.binds = &none;
  Frame callee;
  callee.owner = where->owner;
  callee.binds = &none;
  const SavedState saved(*this);  // SQL runs the function inside a block's statement
  // A unit that does not compile: SQL's own error (a PL/SQL value keeps PL/SQL's).
  const auto load = [&](const auto& get) {
    try {
      return get();
    } catch (const EOraError& e) {
      const int* values = FOwner.host().plsqlValues;
      if (e.ErrorCode() != 6550 || !e.Message().contains(QLatin1String("PLS-00905")) || (values && *values > 0)) throw;
      throw EOraError(6575, QStringLiteral("Package or function %1 is in an invalid state").arg(where->name));
    }
  };
  if (where->type == u"PACKAGE") {
    PackageState& p = *load([&] { return &package(where->owner, where->name, 0); });
    auto it = p.scope.subprograms.find(where->member);
    if (it == p.scope.subprograms.end() || !it->second->function)
      throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(parts.join(QStringLiteral("\".\""))));
    callee.package = &p;
    const std::shared_ptr<const Subprogram> chosen = overload(it->second, p.scope.overloads[where->member], {}, &args, caller, 1, &names);
    return invoke(*chosen, {}, caller, callee, 0, &args, p.heading->invokerRights, &names);
  }
  const std::shared_ptr<const Unit> unit = load([&] { return loadUnit(where->owner, where->name, where->type, 0); });
  if (!unit || !unit->subprogram || !unit->subprogram->function)
    throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(parts.join(QStringLiteral("\".\""))));
  callee.keep.push_back(unit);
  return invoke(*unit->subprogram, {}, caller, callee, 0, &args, unit->invokerRights, &names);
}

void OraPlsql::RunBlock(const QString& sql, std::vector<OraBind>& binds) {
  const std::shared_ptr<const Compiled> compiled = CompileUnit(sql, false);
  if (!compiled->errors.empty()) compileFailure(compiled->errors.front());
  const std::shared_ptr<const Unit> unit = compiled->unit;
  if (!unit || unit->kind != Unit::AnonymousBlock || !unit->block)
    throw EOraError(6550, QStringLiteral("PLS-00999: this unit is not supported by the embedded engine as a block"));
  // A block that names what is not declared does not run at all, as on the server.
  const QString schema = FOwner.host().schema;
  const std::vector<CompileError> errors = CheckNames(*unit, checkContext(schema));
  if (!errors.empty()) compileFailure(errors.front());
  if (std::optional<CompileError> named = PrivateTableNamed(sql)) compileFailure(*named);
  // A block may run inside another's statement (a trigger): the outer block's state comes back after.
  const SavedState saved(*this);
  FSqlRan = false;
  FSqlRows = 0;
  FRaised.clear();
  Frame f;
  f.owner = schema;
  f.binds = &binds;
  try {
    runBlock(*unit->block, f);
  } catch (const ExitSignal&) {
    throw EOraError(6550, QStringLiteral("PLS-00376: illegal EXIT statement; it must appear inside a loop"), 0);
  } catch (const ContinueSignal&) {
    throw EOraError(6550, QStringLiteral("PLS-00376: illegal CONTINUE statement; it must appear inside a loop"), 0);
  } catch (const ReturnSignal&) {
  }
}

}  // namespace oradb
