// Records, collections and cursor variables of the PL/SQL interpreter: the
// variables a type makes (TYPE ... IS RECORD / TABLE OF / VARRAY / REF
// CURSOR, %ROWTYPE, SYS_REFCURSOR), the paths that reach into them
// (r.field, c(i), c(i).field, c.COUNT ...), whole-value assignment and
// constructors, and the collection methods a statement calls (EXTEND, DELETE,
// TRIM). Their errors are the server's: ORA-06531 for a table or VARRAY not
// made yet, ORA-06533 past its extent, ORA-06532 outside its bounds, ORA-01403
// for an element that does not exist.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"
#include "db/plsql/SchemaTypes.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/OraExtension.h"

#include <QSet>

#include <cmath>
#include <utility>

namespace oradb {

using namespace plsql;

namespace plsql {

// fieldNames and fieldVars run in parallel, so whoever adds a field has to extend both. The
// pointer leads into fieldVars and goes stale once that list is rebuilt, as fillRecord does for an
// open record.
Var* Var::field(const QString& name) {
  const qsizetype k = fieldNames.indexOf(name);
  return k < 0 ? nullptr : &fieldVars[size_t(k)];
}

}  // namespace plsql

namespace {

// These helpers do not return, which lets the code after a failed check rely on the condition it
// tested.
[[noreturn]] void uninitialized() { throw EOraError(6531, QStringLiteral("Reference to uninitialized collection")); }
[[noreturn]] void beyondCount() { throw EOraError(6533, QStringLiteral("Subscript beyond count")); }
[[noreturn]] void outsideLimit() { throw EOraError(6532, QStringLiteral("Subscript outside of limit")); }
[[noreturn]] void wrongType() { throw EOraError(6550, QStringLiteral("PLS-00382: expression is of wrong type")); }

bool isBoolean(const QString& type) { return type.trimmed().compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0; }


// The text between the tokens from and to (both included).
QString between(const QString& text, const SqlTokens& t, size_t from, size_t to) {
  // Cut by token offsets, so spacing inside the range stays as written. The tokens must have been
  // made from this same text.
  return text.mid(t[from].pos, t[to].pos + t[to].len - t[from].pos);
}

// The arguments between the "(" at open and its ")" at close, split at the top level.
std::vector<Expr> argumentsOf(const QString& text, const SqlTokens& t, size_t open, size_t close) {
  std::vector<Expr> out;
  // Commas inside nested parentheses do not split: (a, f(b, c)) gives the two arguments a and f(b,
  // c).
  int depth = 0;
  int start = t[open].pos + 1;
  for (size_t k = open + 1; k < close; ++k) {
    if (t[k].kind == SqlToken::LParen) ++depth;
    else if (t[k].kind == SqlToken::RParen) --depth;
    else if (t[k].kind == SqlToken::Comma && depth == 0) out.push_back({text.mid(start, t[k].pos - start).trimmed(), {}, {}}), start = t[k].pos + 1;
  }
  const QString last = text.mid(start, t[close].pos - start).trimmed();
  // Empty parentheses give no argument at all, but an empty piece after a comma is kept, so that
  // the argument count still shows it.
  if (!last.isEmpty() || !out.empty()) out.push_back({last, {}, {}});
  for (Expr& a : out) {  // named notation: name => value
    const SqlTokens at = SignificantTokens(a.text);
    if (at.size() > 2 && at[0].kind == SqlToken::Ident && at[1].isOp("=>")) a.name = at[0].name(), a.text = a.text.mid(at[2].pos).trimmed();
  }
  return out;
}

// The reverse of elementKey(): textKeys decides which half of the key carries the value.
QVariant keyValue(const Var& c, const ElementKey& k) { return c.textKeys ? QVariant(k.s) : QVariant(k.n); }

// A variable as declared again: its values gone (a %TYPE of a record or collection).
void clearValues(Var& v) {
  // Works on a copy that keeps its type, limits and field names. The fields are cleared by
  // recursion, so nested records and collections lose their values too.
  v.value = QVariant();
  for (Var& f : v.fieldVars) clearValues(f);
  if (v.kind == Var::Collection) {
    v.elements = Owned<Elements>();
    v.size = 0;
    // An associative array is empty rather than NULL after a declaration, while a nested table or
    // VARRAY has to be constructed first.
    v.isNull = v.collection != Var::Assoc;
  }
  // The copied pointer still leads to the other variable's cursor; a new state keeps the two from
  // opening and closing the same one.
  if (v.kind == Var::CursorRef) v.ref = std::make_shared<CursorState>();
  if (v.object) v.isNull = true;
  // The variable that served as the model may be a constant, but that does not pass on to the one
  // declared from it.
  v.constant = false;
}

}  // namespace

ElementKey OraPlsql::elementKey(const Var& c, const QVariant& key) {
  // Checked ahead of both key kinds, so a NULL subscript fails for text keys as well as for
  // numeric ones.
  if (key.isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: NULL index table key value"));
  ElementKey k;
  if (c.textKeys) {
    k.s = key.toString();
    return k;
  }
  bool ok = true;
  const double d = key.typeId() == QMetaType::QString ? key.toString().trimmed().toDouble(&ok) : key.toDouble(&ok);
  if (!ok) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: character to number conversion error"));
  // The range is tested on the double, before the conversion to an integer. Rounding then goes to
  // the nearest whole number with halves away from zero, so 2.5 finds element 3 and -2.5 finds
  // element -3.
  if (std::fabs(d) > 2147483647.0) throw EOraError(1426, QStringLiteral("numeric overflow"));
  k.n = qint64(std::llround(d));
  return k;
}

Var* OraPlsql::element(Var& c, const QVariant& key, bool write, bool peek) {
  // The order of the checks decides which error is raised. For a VARRAY with limit 3 and size 2,
  // subscripts 0 and 4 give ORA-06532 and 3 gives ORA-06533; a subscript within the size whose
  // element was deleted gets as far as ORA-01403 when read.
  if (c.kind != Var::Collection) wrongType();
  if (c.collection != Var::Assoc && c.isNull) uninitialized();
  const ElementKey k = elementKey(c, key);
  if (c.collection != Var::Assoc) {
    if (k.n < 1 || (c.collection == Var::Varray && k.n > c.limit)) outsideLimit();
    if (k.n > c.size) beyondCount();
  }
  auto& items = (*c.elements).items;
  auto it = items.find(k);
  if (it == items.end()) {
    // A peek hands out the collection's shared element model, so that a path can be resolved
    // without the element existing. It must not be written through, as later elements are copied
    // from it.
    if (peek) return c.element ? const_cast<Var*>(c.element.get()) : nullptr;
    if (!write) throw EOraError(1403, QStringLiteral("no data found"));
    // Writing makes a missing element from the model. That is how an associative array grows and
    // how a deleted slot of a nested table is filled again.
    it = items.emplace(k, c.element ? *c.element : Var()).first;
  }
  return &it->second;
}

// c.COUNT, FIRST, LAST, LIMIT, NEXT(i), PRIOR(i), EXISTS(i): the value, or nullopt for another word.
std::optional<QVariant> OraPlsql::collectionValue(Var& c, const QString& method, const std::vector<Expr>& args, Frame& f) {
  // A collection may have no Elements object yet; that counts as empty here, and asking does not
  // create one.
  const auto* items = c.elements.get() ? &c.elements.get()->items : nullptr;
  const bool empty = !items || items->empty();
  const bool isNullTable = c.collection != Var::Assoc && c.isNull;
  const size_t wanted = method == u"NEXT" || method == u"PRIOR" || method == u"EXISTS" ? 1 : 0;
  // Another word is not an error here: walk() then ends the path before it and leaves the rest to
  // its caller.
  if (method != u"COUNT" && method != u"FIRST" && method != u"LAST" && method != u"LIMIT" && wanted == 0) return std::nullopt;
  if (args.size() != wanted)
    throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(method));
  // EXISTS comes before the NULL test because it answers false for a collection not made yet,
  // where the other methods raise ORA-06531.
  if (method == u"EXISTS") {
    const QVariant key = evaluate(args[0], f);
    if (isNullTable || empty || key.isNull()) return QVariant(0);
    return QVariant(items->count(elementKey(c, key)) ? 1 : 0);
  }
  if (isNullTable) uninitialized();
  // Counts the elements present, not the extent in size: a table of three with one deleted has
  // COUNT 2 and still accepts subscript 3.
  if (method == u"COUNT") return QVariant(qint64(empty ? 0 : items->size()));
  if (method == u"LIMIT") return c.collection == Var::Varray ? QVariant(c.limit) : QVariant();
  if (method == u"FIRST") return empty ? QVariant() : keyValue(c, items->begin()->first);
  if (method == u"LAST") return empty ? QVariant() : keyValue(c, items->rbegin()->first);
  const QVariant key = evaluate(args[0], f);
  if (key.isNull() || empty) return QVariant();
  ElementKey k;
  if (c.textKeys) {
    k.s = key.toString();
  } else {
    // NEXT and PRIOR take any number: the next key above it, the prior below it.
    const double d = key.toDouble();
    // With keys 2 and 3 and the argument 2.5, NEXT rounds down to 2 and takes the first key above
    // it, 3. PRIOR rounds up to 3 and takes the last key below it, 2. Rounding the other way would
    // step over a neighbour.
    k.n = method == u"NEXT" ? qint64(std::floor(d)) : qint64(std::ceil(d));
  }
  if (method == u"NEXT") {
    auto it = items->upper_bound(k);
    return it == items->end() ? QVariant() : keyValue(c, it->first);
  }
  auto it = items->lower_bound(k);
  if (it == items->begin()) return QVariant();
  return keyValue(c, std::prev(it)->first);
}

OraPlsql::Place OraPlsql::walk(const SqlTokens& t, size_t i, const QString& text, Frame& f, bool write, bool peek) {
  // The result has three forms: var for a variable reached, computed with a value for a method or
  // a missing field, or neither when the name is no variable. The end is the last token used, so
  // callers compare p.end + 1 with the token count to learn whether the path was the whole text.
  Place p;
  p.end = i;
  if (i >= t.size() || (t[i].kind != SqlToken::Ident && t[i].kind != SqlToken::QuotedIdent)) return p;
  size_t k = i;
  Var* v = f.find(t[i].name());
  // A variable of the plain name wins, and the qualified reading is tried only without one. The
  // look-ahead here and below has no size check, so SqlTokens must answer an index past its last
  // token with one of no matching kind.
  if (!v && t[i + 1].kind == SqlToken::Dot && (t[i + 2].kind == SqlToken::Ident || t[i + 2].kind == SqlToken::QuotedIdent)) {
    // label.variable, package.variable
    v = f.findQualified(t[i].name(), t[i + 2].name());
    if (!v) v = lookup(f, t[i].name() + u'.' + t[i + 2].name());
    if (v) k = i + 2;
  }
  if (!v) return p;
  for (;;) {
    if (t[k + 1].kind == SqlToken::LParen && v->kind == Var::Collection) {
      const size_t close = ClosingParen(t, k + 1);
      if (close >= t.size()) break;
      const std::vector<Expr> args = argumentsOf(text, t, k + 1, close);
      if (args.size() != 1) throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(t[i].name()));
      // The write flag goes along at each step, so assigning to c(5).name creates element 5 first
      // and then reaches its field.
      v = element(*v, evaluate(args[0], f), write, peek);
      if (!v) return p;
      k = close;
      continue;
    }
    if (t[k + 1].kind != SqlToken::Dot || (t[k + 2].kind != SqlToken::Ident && t[k + 2].kind != SqlToken::QuotedIdent)) break;
    const QString member = t[k + 2].name();
    if (v->kind == Var::Record) {
      if (v->object && v->isNull) {
        // A NULL object's attributes read as NULL and cannot be written.
        if (write) throw EOraError(6530, QStringLiteral("Reference to uninitialized composite"));
        if (!v->field(member)) throw EOraError(6550, QStringLiteral("PLS-00302: component '%1' must be declared").arg(member));
        p.value = QVariant(), p.computed = true, p.end = k + 2;
        return p;
      }
      Var* field = v->field(member);
      // An open record gets its fields from what is put into it, so a write to an unknown one adds
      // it. The name and the variable are appended together to keep the two lists aligned.
      if (!field && v->openRecord && write) {
        v->fieldNames << member;
        v->fieldVars.emplace_back();
        field = &v->fieldVars.back();
      }
      if (!field && v->openRecord) {  // a field the row put in it did not have
        p.value = QVariant(), p.computed = true, p.end = k + 2;
        return p;
      }
      if (!field) throw EOraError(6550, QStringLiteral("PLS-00302: component '%1' must be declared").arg(member));
      v = field;
      k += 2;
      continue;
    }
    // Methods are read here only as values. For a write the path stops at the collection, and the
    // leftover tokens tell the caller that the text was no assignable place.
    if (v->kind == Var::Collection && !write) {
      size_t end = k + 2;
      std::vector<Expr> args;
      if (t[k + 3].kind == SqlToken::LParen) {
        end = ClosingParen(t, k + 3);
        if (end >= t.size()) break;
        args = argumentsOf(text, t, k + 3, end);
      }
      if (std::optional<QVariant> value = collectionValue(*v, member, args, f)) {
        // EXISTS yields 1 or 0 as a number, so the boolean mark is what tells the caller to treat
        // it as a truth value.
        p.value = *value, p.computed = true, p.boolean = member == u"EXISTS", p.end = end;
        return p;
      }
    }
    break;
  }
  p.var = v;
  p.end = k;
  return p;
}

// The forms are tried from the most specific to the most general: BOOLEAN, SYS_REFCURSOR, the two
// % attributes, a declared or schema type, and last the scalar types that ApplyType reads. The
// order matters, since a text ending in %TYPE must not reach typeNamed().
Var OraPlsql::makeVar(const QString& written, Frame& f, const Where& at) {
  Var v;
  QString type = written.trimmed();
  if (type.startsWith(QLatin1String("CONSTANT"), Qt::CaseInsensitive)) type = type.mid(8).trimmed();
  const QString upper = type.toUpper();
  if (isBoolean(type)) {
    v.kind = Var::Boolean;
    return v;
  }
  if (upper == u"SYS_REFCURSOR") {
    v.kind = Var::CursorRef;
    v.ref = std::make_shared<CursorState>();
    return v;
  }
  if (upper.endsWith(QLatin1String("%ROWTYPE"))) return rowType(type.left(type.size() - 8).trimmed(), f, at);
  if (upper.endsWith(QLatin1String("%TYPE"))) {
    // The type of another variable or field (a column's type takes any value).
    const QString of = type.left(type.size() - 5).trimmed();
    const SqlTokens t = SignificantTokens(of);
    Var* other = nullptr;
    if (!t.empty() && (t[0].kind == SqlToken::Ident || t[0].kind == SqlToken::QuotedIdent)) {
      const Place p = walk(t, 0, of, f, false);
      if (p.var && p.end + 1 == t.size()) other = p.var;
    }
    if (other) {
      if (other->composite()) {
        // Copying the whole variable brings the type name, element model and limits along, which
        // copyComposite() needs later to accept an assignment between the two.
        v = *other;
        clearValues(v);
        return v;
      }
      v.kind = other->kind == Var::Boolean ? Var::Boolean : Var::Value;
      // A scalar passes on its length, precision and range but not its value, its NOT NULL or its
      // being a constant.
      v.maxLength = other->maxLength, v.fixedChar = other->fixedChar, v.numeric = other->numeric, v.precision = other->precision,
      v.scale = other->scale, v.int32 = other->int32, v.lowest = other->lowest, v.highest = other->highest;
    } else if (std::optional<OraColumn> column = columnNamed(of)) {
      ApplyColumnType(v, *column);
    }
    return v;
  }
  if (std::shared_ptr<const TypeDef> def = typeNamed(type, f)) return typedVar(*def, f, at);
  ApplyType(v, type);
  return v;
}

std::shared_ptr<const TypeDef> OraPlsql::typeNamed(const QString& written, Frame& f) {
  const SqlTokens t = SignificantTokens(written);
  // A type the unit declares, then one of the schema.
  if (t.size() == 1 && (t[0].kind == SqlToken::Ident || t[0].kind == SqlToken::QuotedIdent)) {
    // A type declared in the unit hides one of the schema with the same name.
    if (std::shared_ptr<const TypeDef> declared = f.findType(t[0].name())) return declared;
    // The language's own types need no look in the catalogue.
    if (ReferencedTypeName(written, f.owner).isEmpty()) return nullptr;
    return schemaTypeDef(f.owner, t[0].name());
  }
  // package.type, owner.type
  if (t.size() != 3 || t[1].kind != SqlToken::Dot || (t[0].kind != SqlToken::Ident && t[0].kind != SqlToken::QuotedIdent)) return nullptr;
  // Once the first part resolves to a package, a type missing there ends the search; the name is
  // not tried again as owner.type.
  if (const std::optional<Located> where = locate(f.owner, {t[0].name(), t[2].name()}, false); where && where->type == u"PACKAGE") {
    PackageState& p = package(where->owner, where->name, 0);
    if (auto it = p.scope.types.find(t[2].name()); it != p.scope.types.end()) return it->second;
    return nullptr;
  }
  return schemaTypeDef(t[0].name(), t[2].name());
}

Var OraPlsql::typedVar(const TypeDef& def, Frame& f, const Where& at) {
  Var v;
  v.typeName = def.name;
  switch (def.kind) {
    case TypeDef::Object:
    case TypeDef::Record:
      v.kind = Var::Record;
      // An object starts out NULL as a whole, whereas a record exists at once and just its fields
      // are NULL.
      v.object = v.isNull = def.kind == TypeDef::Object;
      for (const TypeDef::Field& field : def.fields) {
        Var fv = makeVar(field.type, f, at);
        fv.notNull = field.notNull;
        // The check runs whenever a variable is made from the type, and the default is evaluated
        // then too, in the frame that makes the variable.
        if (field.notNull && field.value.empty())
          plsError(at, QStringLiteral("PLS-00218: a variable declared NOT NULL must have an initialization assignment"));
        if (!field.value.empty()) initialize(fv, field.value, f);
        v.fieldNames << field.name;
        v.fieldVars.push_back(std::move(fv));
      }
      return v;
    case TypeDef::RefCursor:
      v.kind = Var::CursorRef;
      v.ref = std::make_shared<CursorState>();
      // A strong cursor type: the shape of its rows.
      if (!def.returnType.isEmpty()) v.element = std::make_shared<Var>(makeVar(def.returnType, f, at));
      return v;
    case TypeDef::AssocArray:
    case TypeDef::NestedTable:
    case TypeDef::Varray: {
      v.kind = Var::Collection;
      v.collection = def.kind == TypeDef::AssocArray ? Var::Assoc : def.kind == TypeDef::Varray ? Var::Varray : Var::Nested;
      const QString index = def.index.trimmed().toUpper();
      // Only the start of the index type is compared, so VARCHAR2(30) selects text keys; other
      // index types fall to numeric keys.
      v.textKeys = index.startsWith(QLatin1String("VARCHAR")) || index.startsWith(QLatin1String("STRING"));
      v.isNull = v.collection != Var::Assoc;
      v.limit = def.limit;
      // The element variable is a model, built once and copied for each new element. Its NOT NULL
      // mark is set here because makeVar() knows just the type's text.
      auto element = std::make_shared<Var>(makeVar(def.element, f, at));
      element->notNull = def.notNull;
      v.element = element;
      return v;
    }
  }
  return v;
}

// A record of a table's or view's row, or of a cursor's: its fields are the columns.
Var OraPlsql::rowType(const QString& of, Frame& f, const Where& at) {
  Var v;
  v.kind = Var::Record;
  std::vector<OraColumn> columns;
  // A cursor or cursor variable in scope wins over a table of the same name. A variable of another
  // kind does not count, and the name is then looked up as a table.
  if (Var* c = lookup(f, of.trimmed().toUpper()); c && (c->kind == Var::Cursor || c->kind == Var::CursorRef)) {
    if (c->kind == Var::CursorRef) {  // a cursor variable's rows are known when it is opened
      v.openRecord = true;
      return v;
    }
    const Decl& d = *c->cursor;
    Scope params;  // the cursor's parameters, NULL while the query is only described
    for (const Param& p : d.params) params.vars[p.name] = Var();
    // The parameters have to be in scope while substitute() replaces the names in the query,
    // otherwise they could not be found. The binds are a copy, so describing the query leaves
    // those of the frame as they were.
    OpenScope open(f, std::move(params));
    Binds binds = *f.binds;
    const QString text = substitute(d.query, f, binds, false);
    OraExecOptions describe;
    describe.describeOnly = true;
    columns = FOwner.RunNested(text, binds, describe)->Columns();
  } else {
    // table, schema.table: names only, so the text cannot be more than a table's name.
    const WordText w(of);
    // Names must stand at even positions and dots at odd ones: hr.emp passes, while emp e fails at
    // its second word. This matters because the text is placed into the query below as it stands.
    for (int k = 0; k < w.Count(); ++k)
      if (!(k % 2 == 0 ? w.IsName(k) : w.IsSymbol(k, "."))) undeclared(of.toUpper(), at);
    Binds none;
    OraExecOptions describe;
    describe.describeOnly = true;
    try {
      columns = FOwner.RunNested(QStringLiteral("SELECT * FROM %1").arg(of), none, describe)->Columns();
    } catch (const EOraError& e) {
      // A missing table means that the declaration names something unknown, so it is reported at
      // the declaration; other errors pass on unchanged.
      if (e.ErrorCode() == 942) undeclared(of.toUpper(), at);
      throw;
    }
  }
  for (const OraColumn& c : columns) {
    v.fieldNames << c.name.toUpper();
    v.fieldVars.emplace_back();
    ApplyColumnType(v.fieldVars.back(), c);
  }
  return v;
}

// table.column or schema.table.column: that column as a query of it describes it; nothing for another text.
std::optional<OraColumn> OraPlsql::columnNamed(const QString& of) {
  const WordText w(of);
  // Three words are table.column and five are schema.table.column. For hr.emp.sal the last index
  // is 4, so the table text runs from word 0 to word 2, hr.emp, and the column is sal.
  if (w.Count() != 3 && w.Count() != 5) return std::nullopt;
  for (int k = 0; k < w.Count(); ++k)
    if (!(k % 2 == 0 ? w.IsName(k) : w.IsSymbol(k, "."))) return std::nullopt;
  const int last = w.Count() - 1;
  Binds none;
  OraExecOptions describe;
  describe.describeOnly = true;
  try {
    const QString table = of.mid(w.Begin(0), w.End(last - 2) - w.Begin(0));
    const QString column = of.mid(w.Begin(last), w.End(last) - w.Begin(last));
    const std::vector<OraColumn> columns = FOwner.RunNested(QStringLiteral("SELECT %1 FROM %2").arg(column, table), none, describe)->Columns();
    if (columns.size() == 1) return columns[0];
  } catch (const EOraError&) {
    // Not a column the session reads: the variable takes any value, as before.
  }
  return std::nullopt;
}

void OraPlsql::initialize(Var& v, const Expr& value, Frame& f) {
  if (v.composite()) {
    assignComposite(v, value, f);
  } else if (v.kind == Var::Boolean) {
    // BOOLEANs bypass FitValue(), which is applied to the scalars, and an empty expression gives
    // NULL without being evaluated.
    v.value = SignificantTokens(value.text).empty() ? QVariant() : evaluate(value, f);  // TRUE, FALSE or NULL, worked out once
  } else {
    v.value = FitValue(v, evaluate(value, f));
  }
}

void OraPlsql::fillRecord(Var& rec, const std::vector<OraColumn>& columns, const std::vector<QVariant>& row) {
  if (rec.openRecord) {
    // The old shape is dropped with the old values, since the next row may come from a query with
    // other columns.
    rec.fieldNames.clear();
    rec.fieldVars.clear();
    for (size_t k = 0; k < columns.size() && k < row.size(); ++k) {
      rec.fieldNames << columns[k].name.toUpper();
      rec.fieldVars.emplace_back();
      rec.fieldVars.back().value = row[k];
    }
    return;
  }
  // An object takes an object's value (its constructor), never a row's columns.
  if (rec.object)
    throw EOraError(932, QStringLiteral("inconsistent datatypes: expected %1 got %2").arg(rec.typeName.section(u'.', -1), QStringLiteral("NUMBER")));
  // By position, as the server puts a row into a record.
  if (row.size() != rec.fieldVars.size())
    throw EOraError(6550, row.size() > rec.fieldVars.size() ? QStringLiteral("ORA-00913: too many values") : QStringLiteral("ORA-00947: not enough values"));
  for (size_t k = 0; k < row.size(); ++k) {
    Var& field = rec.fieldVars[k];
    if (field.composite()) wrongType();
    // Fields are set from left to right, so when one fails the ones before it already hold the new
    // row.
    if (field.notNull && row[k].isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
    field.value = field.kind == Var::Boolean ? row[k] : FitValue(field, row[k]);
  }
}

void OraPlsql::copyComposite(Var& target, const Var& source) {
  if (&target == &source) return;
  if (target.kind != source.kind) wrongType();
  if (target.kind == Var::CursorRef) {
    // Cursor variables share one state after assignment: opening, fetching or closing through one
    // shows in the other.
    target.ref = source.ref;
    return;
  }
  // Being constant or NOT NULL belongs to the variable rather than its value, so both are saved
  // here and put back after the whole-value copy overwrites them.
  const bool constant = target.constant, notNull = target.notNull;
  if (target.kind == Var::Collection) {
    // Collections match by type name alone; two types with the same element type still cannot be
    // assigned to each other.
    if (target.typeName != source.typeName) wrongType();
    target = source;
  } else if (target.openRecord || (!target.typeName.isEmpty() && target.typeName == source.typeName)) {
    target = source;
  } else {
    // A %ROWTYPE record and another record: field by field, when they have as
    // many (two RECORD types are never assigned to each other).
    if (target.fieldVars.size() != source.fieldVars.size() || (!target.typeName.isEmpty() && !source.typeName.isEmpty())) wrongType();
    for (size_t k = 0; k < target.fieldVars.size(); ++k) {
      Var& to = target.fieldVars[k];
      const Var& from = source.fieldVars[k];
      // If just one side is composite the kinds differ, and the recursive call raises the
      // wrong-type error. Scalars go through FitValue(), so the target field's own limits apply to
      // the copied value.
      if (to.composite() || from.composite()) copyComposite(to, from);
      else to.value = to.kind == Var::Boolean ? from.value : FitValue(to, from.value);
    }
  }
  target.constant = constant, target.notNull = notNull;
}

// A record, collection or cursor variable an expression gives: another
// variable, an element, a constructor, a function's result; nil when the
// expression is none of these.
std::shared_ptr<Var> OraPlsql::compositeValue(const Expr& e, Frame& f) {
  // The flag is taken and cleared at once, so it covers this call alone and not function calls
  // nested in its arguments.
  const bool tableCall = std::exchange(FTableCall, false);
  if (std::shared_ptr<Var> v = multisetValue(e, f)) return v;
  const SqlTokens t = SignificantTokens(e.text);
  if (t.empty() || (t[0].kind != SqlToken::Ident && t[0].kind != SqlToken::QuotedIdent)) return nullptr;
  if (t[0].isWord("CAST")) return castMultiset(e, f);
  const Place p = walk(t, 0, e.text, f, false);
  // A variable that takes up the whole text settles the matter: a copy if composite, nothing if
  // scalar. The copy keeps the caller independent of later changes to the variable.
  if (p.var && p.end + 1 == t.size()) return p.var->composite() ? std::make_shared<Var>(*p.var) : nullptr;
  // type(...) and package.type(...): a collection's constructor; f[(...)] and
  // package.f[(...)]: a function's result.
  const size_t nameEnd = t[1].kind == SqlToken::Dot ? 2 : 0;
  const size_t open = nameEnd + 1;
  const bool hasArgs = t[open].kind == SqlToken::LParen;
  // The call must be the entire expression. Text after the closing parenthesis, as in f(1).x, or
  // an operator after a bare name makes this no composite value.
  if (hasArgs ? ClosingParen(t, open) + 1 != t.size() : open != t.size()) return nullptr;
  const std::vector<Expr> args = hasArgs ? argumentsOf(e.text, t, open, t.size() - 1) : std::vector<Expr>();
  // A constructor needs parentheses, and a type of that name is tried before a function.
  if (std::shared_ptr<const TypeDef> def = hasArgs ? typeNamed(between(e.text, t, 0, nameEnd), f) : nullptr;
      def && def->kind != TypeDef::RefCursor) {
    auto v = std::make_shared<Var>(typedVar(*def, f, e.at));
    construct(*v, args, f);
    return v;
  }
  std::shared_ptr<const Subprogram> sub;
  Frame callee;
  std::optional<bool> invokerRights;
  // A subprogram visible in the frame comes before the catalogue, so a local function hides a
  // stored one.
  if (nameEnd == 0) sub = f.findSubprogram(t[0].name());
  if (sub)
    if (const SubprogramList* list = f.overloadsOf(t[0].name())) sub = overload(sub, *list, args, nullptr, f, 1);
  if (sub) {
    callee = calleeFrame(f, t[0].name(), sub);
  } else if (const std::optional<Located> where = locate(f.owner, nameEnd == 0 ? QStringList{t[0].name()} : QStringList{t[0].name(), t[2].name()}, true)) {
    if (where->type == u"PACKAGE") {
      PackageState& p = package(where->owner, where->name, 0);
      if (auto it = p.scope.subprograms.find(where->member); it != p.scope.subprograms.end())
        sub = overload(it->second, p.scope.overloads[where->member], args, nullptr, f, 1);
      callee.package = &p;
      invokerRights = p.heading->invokerRights;
    } else if (mayExecute(where->owner, where->name)) {
      // A stored function of the schema, or owner.function.
      const std::shared_ptr<const Unit> unit = loadUnit(where->owner, where->name, where->type, 0);
      // Only one whose result is a collection or object: a scalar one is SQL's to call.
      const QString returned = unit && unit->subprogram ? ReferencedTypeName(unit->subprogram->returnType, where->owner) : QString();
      if (returned.isEmpty() || !schemaTypeDef(returned.section(u'.', 0, 0), returned.section(u'.', 1))) return nullptr;
      // The frame keeps a shared pointer to the unit, so it stays loaded while its function runs.
      sub = unit->subprogram, invokerRights = unit->invokerRights, callee.keep.push_back(unit);
    }
    callee.owner = where->owner, callee.binds = f.binds;
  }
  if (!sub || !sub->function) return nullptr;
  if (sub->pipelined && !tableCall) throw EOraError(6550, QStringLiteral("PLS-00653: aggregate/table functions are not allowed in PL/SQL scope"));
  // invoke() leaves a composite result in FReturned. Clearing it first keeps an earlier call's
  // result from being taken for this one; if it is still empty afterwards, the function gave no
  // composite value and the expression has the wrong type.
  FReturned.reset();
  invoke(*sub, args, f, callee, 0, nullptr, invokerRights);
  std::shared_ptr<Var> out = std::move(FReturned);
  if (!out) wrongType();
  return out;
}

// t(a, b, ...): a table or VARRAY of those elements; a record type's values by position.
void OraPlsql::construct(Var& v, const std::vector<Expr>& args, Frame& f) {
  if (v.kind == Var::Record) {
    if (args.size() != v.fieldVars.size())
      throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(v.typeName.section(u'.', -1)));
    for (size_t k = 0; k < args.size(); ++k) initialize(v.fieldVars[k], args[k], f);
    // Set after the values are in, so an object whose constructor fails on an argument stays NULL.
    v.isNull = false;
    return;
  }
  if (v.collection == Var::Assoc)
    throw EOraError(6550, QStringLiteral("PLS-00222: no function with name '%1' exists in this scope").arg(v.typeName.section(u'.', -1)));
  // The limit is tested before the old elements are cleared. After that t(10, 20) sets size 2 and
  // fills keys 1 and 2, each from a copy of the element model.
  if (v.collection == Var::Varray && qint64(args.size()) > v.limit) outsideLimit();
  v.isNull = false;
  v.size = qint64(args.size());
  auto& items = (*v.elements).items;
  items.clear();
  for (size_t k = 0; k < args.size(); ++k) {
    Var e = v.element ? *v.element : Var();
    initialize(e, args[k], f);
    if (e.notNull && !e.composite() && e.value.isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
    items.emplace(ElementKey{qint64(k + 1), {}}, std::move(e));
  }
}

void OraPlsql::assignComposite(Var& target, const Expr& e, Frame& f) {
  const SqlTokens t = SignificantTokens(e.text);
  if (t.size() == 1 && t[0].isWord("NULL")) {
    // A table or VARRAY becomes NULL again; a record's fields all do.
    if (target.kind == Var::Collection && target.collection != Var::Assoc) {
      target.elements = Owned<Elements>();
      target.isNull = true;
      target.size = 0;
      return;
    }
    // NULL cannot be assigned to an associative array or a cursor variable. A plain record never
    // becomes NULL itself, so its fields are cleared, while an object is marked NULL as well.
    if (target.kind != Var::Record) wrongType();
    for (Var& field : target.fieldVars) clearValues(field);
    target.isNull = target.object;
    return;
  }
  // The value is built in full as a separate variable before the target changes, so the expression
  // may read the target itself, as in t := t_list(t(2)).
  std::shared_ptr<Var> value = compositeValue(e, f);
  if (!value) wrongType();
  copyComposite(target, *value);
}

// c.EXTEND[(n[, i])], c.DELETE[(i[, j])], c.TRIM[(n)]; false when the call is none of these.
bool OraPlsql::collectionMethod(const Stmt& s, Frame& f) {
  const int dot = int(s.name.lastIndexOf(u'.'));
  if (dot < 0) return false;
  const QString method = s.name.mid(dot + 1);
  // A false result leaves the statement to the caller, since a package may have a procedure with
  // one of these names. The same holds below when the path is no collection.
  if (method != u"EXTEND" && method != u"DELETE" && method != u"TRIM") return false;
  const QString path = s.name.left(dot);
  const SqlTokens t = SignificantTokens(path);
  const Place p = walk(t, 0, path, f, true);
  if (!p.var || p.end + 1 != t.size() || p.var->kind != Var::Collection) return false;
  Var& c = *p.var;
  auto wrongArgs = [&] {
    plsError(s.at, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(method));
  };
  std::vector<QVariant> args;
  for (const Expr& a : s.args) args.push_back(evaluate(a, f));
  for (const QVariant& a : args)
    if (a.isNull() && method != u"DELETE") return true;  // a NULL count does nothing
  // Comes after the NULL argument test, so EXTEND or TRIM with a NULL count does nothing even on a
  // collection not made yet.
  if (c.collection != Var::Assoc && c.isNull) uninitialized();
  auto& items = (*c.elements).items;
  if (method == u"DELETE") {
    if (args.empty()) {
      items.clear();
      // Deleting everything also takes back the extent, so a nested table needs EXTEND before it
      // can be filled again.
      if (c.collection != Var::Assoc) c.size = 0;
      return true;
    }
    if (args.size() > 2 || c.collection == Var::Varray) wrongArgs();
    if (args[0].isNull() || args.back().isNull()) return true;
    // With one argument, back() is that same argument, so a single element is deleted as a range
    // from i to i. A range that runs backwards deletes nothing.
    const ElementKey from = elementKey(c, args[0]), to = elementKey(c, args.back());
    if (to < from) return true;
    // The size stays as it is: after DELETE(2) on three elements COUNT is 2, yet subscript 2 can
    // be assigned again.
    items.erase(items.lower_bound(from), items.upper_bound(to));
    return true;
  }
  if (c.collection == Var::Assoc || args.size() > (method == u"EXTEND" ? 2u : 1u)) wrongArgs();
  const qint64 n = args.empty() ? 1 : qint64(std::llround(args[0].toDouble()));
  if (n < 0) throw EOraError(6532, QStringLiteral("Subscript outside of limit"));
  if (method == u"TRIM") {
    if (n > c.size) beyondCount();
    // Removes by extent, not by elements present. With size 5, TRIM(2) erases the keys above 3 and
    // leaves size 3, even if element 5 had been deleted before.
    items.erase(items.upper_bound(ElementKey{c.size - n, {}}), items.end());
    c.size -= n;
    return true;
  }
  if (c.collection == Var::Varray && c.size + n > c.limit) outsideLimit();
  // The model is a copy, taken before new keys are added. For EXTEND(n, i) it comes from
  // element(), which raises the subscript errors if i is missing.
  Var model = c.element ? *c.element : Var();
  if (args.size() == 2) model = *element(c, args[1], false);  // EXTEND(n, i): copies of element i
  else if (model.notNull) wrongArgs();  // elements NOT NULL are extended only with copies
  // New keys follow the extent rather than the last element present: a table of size 3 whose third
  // element was deleted gets key 4.
  for (qint64 k = 0; k < n; ++k) items[ElementKey{++c.size, {}}] = model;
  return true;
}

// BULK COLLECT INTO: the rows become the collections' elements from 1 (one
// collection of records takes whole rows; else one collection per column).
void OraPlsql::bulkInto(const std::vector<Expr>& targets, const std::vector<OraColumn>& columns,
                        const std::vector<std::vector<QVariant>>& rows, Frame& f) {
  // Resolves and checks each target before the first collection is emptied, so a bad target or a
  // wrong column count leaves them as they were.
  std::vector<Var*> into;
  for (const Expr& target : targets) {
    const SqlTokens t = SignificantTokens(target.text);
    const Place p = walk(t, 0, target.text, f, true);
    if (!p.var || p.end + 1 != t.size() || p.var->kind != Var::Collection)
      plsError(target.at, QStringLiteral("PLS-00403: expression '%1' cannot be used as an INTO-target of a SELECT/FETCH statement")
                              .arg(target.text.trimmed().toUpper()));
    if (p.var->textKeys) plsError(target.at, QStringLiteral("PLS-00657: Implementation restriction: bulk SQL with associative arrays with VARCHAR2 key is not supported."));
    into.push_back(p.var);
  }
  // A single collection of records takes each row whole through fillRecord(). In the other case
  // the collections pair up with the columns by position.
  const bool records = into.size() == 1 && into[0]->element && into[0]->element->kind == Var::Record;
  if (!records && into.size() != columns.size())
    throw EOraError(6550, into.size() > columns.size() ? QStringLiteral("ORA-00947: not enough values") : QStringLiteral("ORA-00913: too many values"));
  for (Var* c : into) {
    if (c->collection == Var::Varray && qint64(rows.size()) > c->limit) outsideLimit();
    (*c->elements).items.clear();
    // The old contents are replaced even when no row came, which leaves an empty collection and
    // not a NULL one.
    c->isNull = false;
    // An associative array has no extent, so its size stays 0; element() compares the size for the
    // other two kinds alone.
    c->size = c->collection == Var::Assoc ? 0 : qint64(rows.size());
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    const ElementKey key{qint64(r + 1), {}};
    for (size_t k = 0; k < into.size(); ++k) {
      Var e = into[k]->element ? *into[k]->element : Var();
      if (records) fillRecord(e, columns, rows[r]);
      else if (e.composite()) wrongType();
      else e.value = e.kind == Var::Boolean ? rows[r][k] : FitValue(e, rows[r][k]);
      (*into[k]->elements).items[key] = std::move(e);
    }
  }
}

// INSERT ... VALUES rec and UPDATE ... SET ROW = rec: the record's fields written out.
QString OraPlsql::recordRows(const QString& sql, Frame& f) {
  const SqlTokens t = SignificantTokens(sql);
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    // VALUES followed directly by a name, with no parenthesis, is the form that may hold a record.
    const bool values = t[k].isWord("VALUES") && t[k + 1].kind == SqlToken::Ident;
    const bool setRow = t[k].isWord("SET") && t[k + 1].isWord("ROW") && t[k + 2].isOp("=");
    if (!values && !setRow) continue;
    // The record starts right after VALUES, or after the three tokens SET ROW =. A name that
    // proves to be no record leaves the search running.
    const size_t from = values ? k + 1 : k + 3;
    const Place p = walk(t, from, sql, f, false);
    if (!p.var || p.var->kind != Var::Record) continue;
    const QString path = between(sql, t, from, p.end);
    QStringList parts;
    for (const QString& name : p.var->fieldNames) {
      // With fields ID and NAME, VALUES r becomes VALUES (r."ID", r."NAME"), and SET ROW = r
      // becomes SET "ID" = r."ID", "NAME" = r."NAME". The quotes keep each name exactly as the
      // record holds it.
      const QString field = path + QStringLiteral(".\"%1\"").arg(name);
      parts << (values ? field : QStringLiteral("\"%1\" = %2").arg(name, field));
    }
    const QString written = values ? u'(' + parts.join(QStringLiteral(", ")) + u')' : parts.join(QStringLiteral(", "));
    // For an update the replacement starts at ROW, so the word SET stays. The text after the
    // record is kept, and the function returns after this first replacement.
    const size_t start = values ? from : k + 1;
    return sql.left(t[start].pos) + written + sql.mid(t[p.end].pos + t[p.end].len);
  }
  return sql;
}

}  // namespace oradb
