/*
 * Reads the text of a CREATE TYPE word by word into a SchemaType, writes that to the dictionary
 * tables and looks there for types that refer to it. ReadSchemaType collects the references
 * through ReferencedTypeName, and describe uses the same function for the owner and name columns
 * that HasTypeDependents searches, so both sides must keep spelling a reference alike. Storing a
 * type first removes its old rows. Nothing here checks for dependents on its own: a caller asks
 * HasTypeDependents and then raises the error with TypeHasDependents.
 */
#include "db/plsql/SchemaTypes.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/dictionary/TableDdlParser.h"

#include <QSet>

namespace oradb::plsql {

// The word list applies only to a type written as a single word, while a percent sign anywhere
// marks an anchored type such as emp.sal%TYPE.
bool IsPlsqlOnlyType(const QString& written) {
  static const QSet<QString> words = {QStringLiteral("BOOLEAN"),  QStringLiteral("PLS_INTEGER"), QStringLiteral("BINARY_INTEGER"),
                                      QStringLiteral("NATURAL"),  QStringLiteral("NATURALN"),    QStringLiteral("POSITIVE"),
                                      QStringLiteral("POSITIVEN"), QStringLiteral("SIGNTYPE"),   QStringLiteral("SIMPLE_INTEGER"),
                                      QStringLiteral("STRING"),   QStringLiteral("SYS_REFCURSOR")};
  const WordText t(written);
  return (t.Count() == 1 && words.contains(t.Name(0))) || written.contains(u'%');
}

namespace {

// "(a t, b u(n), ...)": the attributes of an object type; false when a method or another member is among them.
bool readAttributes(const WordText& t, int open, int close, std::vector<SchemaType::Attribute>& out) {
  // open and close are the word positions of the outer brackets. The loop includes close, so the
  // closing bracket ends the last attribute as a comma ends the others. In "(a NUMBER(10,2), b
  // DATE)" the comma after 10 is at depth 1 and does not split.
  int start = open + 1, depth = 0;
  for (int k = open + 1; k <= close; ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")") && k < close) --depth;
    if (!(k == close || (depth == 0 && t.IsSymbol(k, ",")))) continue;
    // An attribute needs a name and at least one word of type, which also turns down an empty
    // list.
    if (k - start < 2 || !t.IsName(start)) return false;
    for (const char* member : {"MEMBER", "STATIC", "CONSTRUCTOR", "MAP", "ORDER", "FINAL", "NOT", "INSTANTIABLE", "OVERRIDING"})
      if (t.IsWord(start, member)) return false;
    // The type is cut from the source text rather than joined from words, so its spelling and
    // inner spacing stay as written.
    out.push_back({t.Name(start), t.Text().mid(t.Begin(start + 1), t.End(k - 1) - t.Begin(start + 1)).trimmed()});
    start = k + 1;
  }
  return !out.empty();
}

void run(sqlite3* db, const QString& sql, const QVariantList& args) {
  SqliteStmt st(db, sql);
  for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
  st.Step();
}

// The dictionary's description of an element or attribute type: type owner and
// name, length, precision, scale, and whether lengths count characters.
QVariantList describe(const QString& written, const QString& owner) {
  // Both returns must give six values in the same order, because the INSERTs below place them by
  // position. A reference to a schema type fills just the owner and name; a language type leaves
  // the owner NULL, and its length too unless it has character semantics to report.
  const QString ref = ReferencedTypeName(written, owner);
  if (!ref.isEmpty()) return {ref.section(u'.', 0, 0), ref.section(u'.', 1), QVariant(), QVariant(), QVariant(), QVariant()};
  const OraTypeInfo info = DescribeDeclaredType(written);
  const bool text = !info.charUsed.isEmpty();
  return {QVariant(), info.dataType, text ? QVariant(info.charLength) : QVariant(),
          info.precision < 0 ? QVariant() : QVariant(info.precision),
          info.scale == OraTypeInfo::kNoScale ? QVariant() : QVariant(info.scale), text ? QVariant(info.charUsed) : QVariant()};
}

}  // namespace

// One name takes the given owner, so ADDR in HR becomes HR.ADDR; three words with a dot between
// carry their own. VARCHAR2(10) is neither shape and gives an empty string.
QString ReferencedTypeName(const QString& written, const QString& owner) {
  const WordText t(written);
  if (t.Count() == 1 && t.IsName(0) && !IsBuiltinTypeWord(t.Name(0)) && !IsPlsqlOnlyType(written)) return owner + u'.' + t.Name(0);
  if (t.Count() == 3 && t.IsName(0) && t.IsSymbol(1, ".") && t.IsName(2)) return t.Name(0) + u'.' + t.Name(2);
  return QString();
}

std::optional<SchemaType> ReadSchemaType(const QString& source, const QString& owner, SchemaTypeRefusal& refused) {
  const WordText t(source);
  auto refuse = [&](const QString& what) {
    refused = {what};
    return std::nullopt;
  };
  SchemaType out;
  out.owner = owner;
  int k = 0;
  // From here k is the word being read, and each clause that is recognised moves it on.
  if (!t.IsWord(k, "TYPE") || !t.IsName(k + 1)) return refuse(QStringLiteral("this type definition"));
  out.name = t.Name(++k);
  // With "TYPE hr.t" the name read first was really the owner, so it is moved over and replaces
  // the default one.
  if (t.IsSymbol(k + 1, ".") && t.IsName(k + 2)) out.owner = out.name, out.name = t.Name(k + 2), k += 2;
  ++k;
  if (t.IsWord(k, "FORCE")) out.force = true, ++k;
  // OID and AUTHID are each skipped with the one word after them and are not recorded. The
  // optional clauses are taken only in this order.
  if (t.IsWord(k, "OID")) k += 2;
  if (t.IsWord(k, "AUTHID")) k += 2;
  if (k >= t.Count() || t.IsSymbol(k, ";")) return refuse(QStringLiteral("an incomplete type (CREATE TYPE without its definition)"));
  if (t.IsWord(k, "UNDER")) return refuse(QStringLiteral("a subtype (CREATE TYPE ... UNDER)"));
  if (!t.IsWord(k, "AS") && !t.IsWord(k, "IS")) return refuse(QStringLiteral("this type definition"));
  ++k;
  int elementAt = -1;
  if (t.IsWord(k, "TABLE") && t.IsWord(k + 1, "OF")) {
    out.kind = SchemaType::Table, elementAt = k + 2;
  } else if ((t.IsWord(k, "VARRAY") || (t.IsWord(k, "VARYING") && t.IsWord(k + 1, "ARRAY")))) {
    k += t.IsWord(k, "VARRAY") ? 1 : 2;
    bool ok = false;
    // ok stays false when the brackets are missing and when the bound is not a number or does not
    // fit, so the next line refuses all these cases along with a bound below 1.
    out.limit = t.IsSymbol(k, "(") && t.IsSymbol(k + 2, ")") ? t.Str(k + 1).toLongLong(&ok) : 0;
    if (!ok || out.limit < 1 || !t.IsWord(k + 3, "OF")) return refuse(QStringLiteral("this VARRAY definition"));
    out.kind = SchemaType::Varray, elementAt = k + 4;
  } else if (t.IsWord(k, "OBJECT") && t.IsSymbol(k + 1, "(")) {
    out.kind = SchemaType::Object;
    int depth = 0, close = k + 1;
    // Finds the bracket that matches the opening one; an unbalanced text runs to the end and is
    // refused.
    for (; close < t.Count(); ++close) {
      if (t.IsSymbol(close, "(")) ++depth;
      else if (t.IsSymbol(close, ")") && --depth == 0) break;
    }
    if (close >= t.Count() || !readAttributes(t, k + 1, close, out.attributes))
      return refuse(QStringLiteral("an object type with methods"));
    // The closing clauses are accepted but leave no trace in the result.
    for (int r = close + 1; r < t.Count(); ++r)
      if (!t.IsSymbol(r, ";") && !t.IsWord(r, "FINAL") && !t.IsWord(r, "NOT") && !t.IsWord(r, "INSTANTIABLE"))
        return refuse(QStringLiteral("this object type's clauses"));
    // out.owner may have come from the text, so unqualified attribute types belong to the type's
    // own schema. Two attributes of one type add the same reference twice.
    for (const SchemaType::Attribute& a : out.attributes)
      if (QString ref = ReferencedTypeName(a.type, out.owner); !ref.isEmpty()) out.references << ref;
    return out;
  } else {
    return refuse(QStringLiteral("this type definition"));
  }
  // The element: the words up to NOT NULL or the end.
  int end = t.Count();
  while (end > elementAt && t.IsSymbol(end - 1, ";")) --end;
  // The comparison leaves at least one word for the element: "NUMBER NOT NULL" becomes NUMBER with
  // notNull set.
  if (end - 2 > elementAt && t.IsWord(end - 2, "NOT") && t.IsWord(end - 1, "NULL")) out.notNull = true, end -= 2;
  if (end <= elementAt) return refuse(QStringLiteral("this collection type's element"));
  out.element = source.mid(t.Begin(elementAt), t.End(end - 1) - t.Begin(elementAt)).trimmed();
  if (QString ref = ReferencedTypeName(out.element, out.owner); !ref.isEmpty()) out.references << ref;
  return out;
}

void StoreSchemaTypeRows(sqlite3* db, const SchemaType& type) {
  RemoveSchemaTypeRows(db, type.owner, type.name);
  const bool object = type.kind == SchemaType::Object;
  QVariantList row{type.owner, type.name, object ? QStringLiteral("OBJECT") : QStringLiteral("COLLECTION"),
                   qint64(type.attributes.size())};
  if (object) {
    // Eight NULLs stand for the collection kind, the bound and the six values of describe, making
    // twelve columns in either case.
    row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
  } else {
    row << (type.kind == SchemaType::Varray ? QStringLiteral("VARYING ARRAY") : QStringLiteral("TABLE"))
        << (type.kind == SchemaType::Varray ? QVariant(type.limit) : QVariant()) << describe(type.element, type.owner);
  }
  run(db, QStringLiteral("INSERT INTO SYS.TYPE$ VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), row);
  // Attributes are numbered from 1 in the order they were declared.
  qint64 n = 0;
  for (const SchemaType::Attribute& a : type.attributes)
    run(db, QStringLiteral("INSERT INTO SYS.TYPEATTR$ VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{type.owner, type.name, a.name} + describe(a.type, type.owner) + QVariantList{++n});
}

void RemoveSchemaTypeRows(sqlite3* db, const QString& owner, const QString& name) {
  run(db, QStringLiteral("DELETE FROM SYS.TYPE$ WHERE OWNER = ? AND TYPE_NAME = ?"), {owner, name});
  run(db, QStringLiteral("DELETE FROM SYS.TYPEATTR$ WHERE OWNER = ? AND TYPE_NAME = ?"), {owner, name});
}

// The numbered parameters are bound once and serve both halves of the UNION. A type that refers to
// itself is not its own dependent, and one row found is enough.
bool HasTypeDependents(sqlite3* db, const QString& owner, const QString& name) {
  SqliteStmt st(db, QStringLiteral("SELECT 1 FROM SYS.TYPE$ WHERE ELEM_TYPE_OWNER = ?1 AND ELEM_TYPE_NAME = ?2"
                                   " AND NOT (OWNER = ?1 AND TYPE_NAME = ?2)"
                                   " UNION ALL SELECT 1 FROM SYS.TYPEATTR$ WHERE ATTR_TYPE_OWNER = ?1 AND ATTR_TYPE_NAME = ?2"
                                   " AND NOT (OWNER = ?1 AND TYPE_NAME = ?2)"));
  return st.Bind(1, owner).Bind(2, name).Step();
}

void TypeHasDependents() {
  throw EOraError(2303, QStringLiteral("cannot drop or replace a type with type or table dependents"));
}

}  // namespace oradb::plsql
