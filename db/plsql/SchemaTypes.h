#pragma once
// Types of a schema made by CREATE TYPE: nested tables (AS TABLE OF),
// VARRAYs (AS VARRAY(n) OF) and object types of attributes (AS OBJECT (...)).
// Their text is read here, into what the interpreter declares variables of
// and what the dictionary shows (USER_TYPES, USER_COLL_TYPES,
// USER_TYPE_ATTRS, kept in SYS.TYPE$ and SYS.TYPEATTR$). A type that other
// types depend on is neither dropped nor replaced (ORA-02303).
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

namespace oradb::plsql {

struct SchemaType {
  enum Kind { Table, Varray, Object };
  Kind kind = Table;
  QString owner, name;  // as stored (upper case unless quoted)
  bool force = false;   // CREATE OR REPLACE TYPE t FORCE: replaced whatever depends on it
  // A collection's element type as written, NOT NULL elements, a VARRAY's bound.
  QString element;
  bool notNull = false;
  qint64 limit = 0;
  struct Attribute {
    QString name, type;  // name upper case, type as written
  };
  std::vector<Attribute> attributes;  // an object type's
  // The types of the schema the type names (its element or attributes): "OWNER.NAME".
  QStringList references;
};

// What of a text the reader does not take ("an object type with methods").
struct SchemaTypeRefusal {
  QString text;
};

// Reads a type's stored text ("TYPE [owner.]name [FORCE] {AS|IS} ...").
// owner: the schema a name without one is in. A form the engine does not run
// (methods, subtypes, a forward declaration) comes back as a refusal.
std::optional<SchemaType> ReadSchemaType(const QString& source, const QString& owner, SchemaTypeRefusal& refused);

// The type names a written type (element or attribute) refers to, as
// "OWNER.NAME", when it is not a type of the language; empty otherwise.
QString ReferencedTypeName(const QString& written, const QString& owner);

// BOOLEAN, PLS_INTEGER, %TYPE ...: types only PL/SQL has, which no type of the schema holds.
bool IsPlsqlOnlyType(const QString& written);

// The dictionary's rows of a type, written again; and removed.
void StoreSchemaTypeRows(sqlite3* db, const SchemaType& type);
void RemoveSchemaTypeRows(sqlite3* db, const QString& owner, const QString& name);

// Whether another type of any schema names this one (an element or an attribute).
bool HasTypeDependents(sqlite3* db, const QString& owner, const QString& name);

// ORA-02303, raised for DROP TYPE and CREATE OR REPLACE TYPE of a type with dependents.
[[noreturn]] void TypeHasDependents();

}  // namespace oradb::plsql
