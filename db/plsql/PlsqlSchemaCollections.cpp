// The schema's types in the interpreter (CREATE TYPE's collections and
// objects declared, constructed and passed like the unit's own types), and
// collections in SQL: TABLE(c) reads a collection's elements as rows,
// x MEMBER OF c, CARDINALITY(c), and CAST(MULTISET(query) AS t) makes a
// collection of a query's rows. The engine's SQL is handed the elements as
// bind variables of a query of its own.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"
#include "db/plsql/PlsqlSetForms.h"
#include "db/plsql/SchemaTypes.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/OraExtension.h"

namespace oradb {

using namespace plsql;

namespace {

// A written type naming a schema type, as "OWNER.NAME" so it is found from any schema.
QString qualified(const QString& written, const QString& owner) {
  const QString ref = ReferencedTypeName(written, owner);
  return ref.isEmpty() ? written : ref;
}


QString bindOf(std::vector<OraBind>& binds, const QVariant& v) {
  const QString name = QStringLiteral("PLSQL$%1").arg(binds.size());
  binds.push_back({name, v, ptInput});
  return u':' + name;
}

// SELECTs joined by UNION ALL, nested so that no compound query has more than
// a hundred parts.
QString unionAll(QStringList parts) {
  constexpr int kMost = 100;
  while (parts.size() > kMost) {
    QStringList grouped;
    for (qsizetype k = 0; k < parts.size(); k += kMost)
      grouped << QStringLiteral("SELECT * FROM (%1)").arg(parts.mid(k, kMost).join(QStringLiteral(" UNION ALL ")));
    parts = grouped;
  }
  return parts.join(QStringLiteral(" UNION ALL "));
}

[[noreturn]] void elementsNotCompared() {
  throw EOraError(6550, QStringLiteral("PLS-00999: MEMBER OF a collection of records or objects is not supported by the embedded engine"));
}

}  // namespace

QString OraPlsql::collectionQuery(const Var& c, Binds& binds) {
  // The columns: an object's or record's attributes, else COLUMN_VALUE.
  const Var* model = c.element.get();
  const bool rows = model && model->kind == Var::Record;
  if (model && model->composite() && !rows) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
  QStringList names;
  if (rows)
    for (const QString& n : model->fieldNames) names << u'"' + n + u'"';
  else
    names << QStringLiteral("COLUMN_VALUE");
  // Records whose fields only their rows name (a weak cursor's %ROWTYPE) have no columns to give.
  if (rows && (model->openRecord || names.isEmpty())) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
  QStringList selects;
  if (const Elements* items = c.elements.get(); items && !(c.collection != Var::Assoc && c.isNull))
    for (const auto& [key, e] : items->items) {
      QStringList values;
      if (!rows) values << bindOf(binds, e.value);
      else
        for (size_t k = 0; k < e.fieldVars.size(); ++k) {
          if (e.fieldVars[k].composite()) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
          values << bindOf(binds, e.fieldVars[k].value);
        }
      if (selects.isEmpty())
        for (qsizetype k = 0; k < values.size() && k < names.size(); ++k) values[k] += u' ' + names[k];
      selects << QStringLiteral("SELECT %1 FROM SYS.DUAL").arg(values.join(QStringLiteral(", ")));
    }
  if (selects.isEmpty()) {
    QStringList nulls;
    for (const QString& n : names) nulls << QStringLiteral("NULL ") + n;
    return QStringLiteral("SELECT %1 FROM SYS.DUAL WHERE 1 = 0").arg(nulls.join(QStringLiteral(", ")));
  }
  return unionAll(selects);
}

std::optional<OraPlsql::Piece> OraPlsql::collectionSqlPiece(const SqlTokens& t, size_t i, const Var& c, size_t end, Binds& binds) {
  if (i < 2) return std::nullopt;
  // SQL's multiset operators (SUBMULTISET, MULTISET UNION ...) are not run on a PL/SQL collection.
  if (t[i - 1].isWord("SUBMULTISET") || (t[i - 1].isWord("OF") && t[i - 2].isWord("SUBMULTISET")) || t[end + 1].isWord("SUBMULTISET") ||
      t[end + 1].isWord("MULTISET") || t[i - 1].isWord("MULTISET") || t[i - 2].isWord("MULTISET"))
    throw EOraError(6550, QStringLiteral("PLS-00999: SQL's multiset operators on a PL/SQL collection are not supported by the embedded engine "
                                         "here (work the table out in PL/SQL, or read it with TABLE(...) or CARDINALITY(...))"));
  const bool nullTable = c.collection != Var::Assoc && c.isNull;
  // TABLE(c): its elements as rows (none for a NULL table).
  if (t[i - 1].kind == SqlToken::LParen && t[i - 2].isWord("TABLE") && t[end + 1].kind == SqlToken::RParen)
    return Piece{end + 1, u'(' + collectionQuery(c, binds) + u')', i - 2};
  // CARDINALITY(c): its elements' count, NULL for a NULL table.
  if (t[i - 1].kind == SqlToken::LParen && t[i - 2].isWord("CARDINALITY") && t[end + 1].kind == SqlToken::RParen) {
    const Elements* items = c.elements.get();
    return Piece{end + 1, bindOf(binds, nullTable ? QVariant() : QVariant(qint64(items ? items->items.size() : 0))), i - 2};
  }
  // x [NOT] MEMBER [OF] c: x [NOT] IN its elements; NULL when it has none.
  const bool of = t[i - 1].isWord("OF") && t[i - 2].isWord("MEMBER");
  if (of || t[i - 1].isWord("MEMBER")) {
    if (c.element && c.element->composite()) elementsNotCompared();
    const Elements* items = c.elements.get();
    const bool none = nullTable || !items || items->items.empty();
    const QString in = none ? QStringLiteral("IN (SELECT NULL FROM SYS.DUAL)") : QStringLiteral("IN (%1)").arg(collectionQuery(c, binds));
    return Piece{end, in, of ? i - 2 : i - 1};
  }
  return std::nullopt;
}

// The multiset forms over a PL/SQL collection v at t[i] (its path ending at
// end) inside a SQL statement, worked out in PL/SQL where every operand is a
// PL/SQL collection: v IS [NOT] EMPTY, v IS [NOT] A SET, v [NOT] SUBMULTISET
// [OF] w as bind variables, CARDINALITY(v MULTISET ... w) as its count. v as
// an operand of another form (x MULTISET UNION v, a column's SUBMULTISET OF v)
// is left to collectionSqlPiece, which refuses it.
std::optional<OraPlsql::Piece> OraPlsql::madeCollectionPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                                             size_t end) {
  auto word = [&](size_t k, const char* w) { return k < t.size() && t[k].isWord(w); };
  const bool behindForm = (i >= 1 && (word(i - 1, "MULTISET") || word(i - 1, "UNION") || word(i - 1, "INTERSECT") || word(i - 1, "EXCEPT") ||
                                      word(i - 1, "SUBMULTISET") || word(i - 1, "OF") || word(i - 1, "MEMBER"))) ||
                          (i >= 2 && word(i - 2, "MULTISET")) || (i >= 3 && word(i - 3, "MULTISET"));
  const bool alone = !behindForm && !word(end + 1, "MULTISET");
  auto truth = [&](const QVariant& v, bool negated) {
    return QStringLiteral("(%1 = 1)").arg(bindOf(binds, negated && !v.isNull() ? QVariant(v.toInt() == 1 ? 0 : 1) : v));
  };
  const bool is = word(end + 1, "IS");
  const bool no = word(is ? end + 2 : end + 1, "NOT");
  const size_t k = end + 1 + (is ? 1 : 0) + (no ? 1 : 0);
  const bool empty = is && word(k, "EMPTY"), set = is && word(k, "A") && word(k + 1, "SET");
  if (alone && (empty || set)) {
    const QString call = empty ? QStringLiteral("IS EMPTY") : QStringLiteral("IS A SET");
    return Piece{set ? k + 1 : k, truth(multisetTruth(call, nestedTable(text.mid(t[i].pos, t[end].pos + t[end].len - t[i].pos), f, call), nullptr), no)};
  }
  if (alone && !is && word(k, "SUBMULTISET")) {
    const size_t from = word(k + 1, "OF") ? k + 2 : k + 1;
    const Place q = from < t.size() && (t[from].kind == SqlToken::Ident || t[from].kind == SqlToken::QuotedIdent) ? walk(t, from, text, f, false) : Place();
    if (q.var && q.var->kind == Var::Collection && !word(q.end + 1, "MULTISET")) {
      const QString call = QStringLiteral("SUBMULTISET");
      const std::shared_ptr<Var> a = nestedTable(text.mid(t[i].pos, t[end].pos + t[end].len - t[i].pos), f, call);
      const std::shared_ptr<Var> b = nestedTable(text.mid(t[from].pos, t[q.end].pos + t[q.end].len - t[from].pos), f, call);
      return Piece{q.end, truth(multisetTruth(call, a, b.get()), no)};
    }
  }
  if (i < 2 || t[i - 1].kind != SqlToken::LParen || !t[i - 2].isWord("CARDINALITY")) return std::nullopt;
  const size_t close = ClosingParen(t, i - 1);
  if (close >= t.size() || close == end + 1) return std::nullopt;
  const QString inner = text.mid(t[i].pos, t[close].pos - t[i].pos).trimmed();
  if (!WholeForm(*SetFormsOf(inner), inner)) return std::nullopt;
  const std::shared_ptr<Var> c = nestedTable(inner, f, QStringLiteral("CARDINALITY"));
  const Elements* items = c->elements.get();
  return Piece{close, bindOf(binds, c->isNull ? QVariant() : QVariant(qint64(items ? items->items.size() : 0))), i - 2};
}

std::optional<OraPlsql::Piece> OraPlsql::tableOfValuePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds) {
  const size_t close = ClosingParen(t, i + 1);
  if (close >= t.size() || close == i + 2) return std::nullopt;
  const size_t first = i + 2;
  const Expr inner{text.mid(t[first].pos, t[close].pos - t[first].pos).trimmed(), {}, {}};
  if (t[first].kind == SqlToken::Ident || t[first].kind == SqlToken::QuotedIdent) {
    const Place p = walk(t, first, text, f, false);
    if (p.var && p.end + 1 == close) {
      if (p.var->kind != Var::Collection) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
      return Piece{close, u'(' + collectionQuery(*p.var, binds) + u')', i};
    }
    // A variable's part that starts no multiset form (v MULTISET UNION w) has no rows.
    if ((p.var || p.computed) && !WholeForm(*SetFormsOf(inner.text), inner.text))
      throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
  }
  FTableCall = true;
  const std::shared_ptr<Var> value = compositeValue(inner, f);
  if (!value) return std::nullopt;
  if (value->kind != Var::Collection) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
  return Piece{close, u'(' + collectionQuery(*value, binds) + u')', i};
}

std::shared_ptr<Var> OraPlsql::castMultiset(const Expr& e, Frame& f) {
  const SetForm* cast = WholeForm(*SetFormsOf(e.text), e.text);
  if (!cast || cast->kind != SetForm::Cast) return nullptr;
  const QString typeText = cast->collection.of(e.text).trimmed();
  const std::shared_ptr<const TypeDef> def = typeNamed(typeText, f);
  if (!def) throw EOraError(902, QStringLiteral("invalid datatype"));
  if (def->kind != TypeDef::NestedTable && def->kind != TypeDef::Varray)
    throw EOraError(932, QStringLiteral("inconsistent datatypes: expected a collection type got %1").arg(def->name.section(u'.', -1)));
  auto out = std::make_shared<Var>(typedVar(*def, f, e.at));
  const QString query = cast->value.of(e.text);
  auto c = runSql(query, f);
  std::vector<std::vector<QVariant>> rows;
  while (c->Fetch(500, rows)) {
  }
  const Var model = out->element ? *out->element : Var();
  const size_t columns = c->Columns().size();
  const size_t wanted = model.kind == Var::Record ? model.fieldVars.size() : 1;
  if (columns != wanted)
    throw EOraError(columns > wanted ? 913 : 947, columns > wanted ? QStringLiteral("too many values") : QStringLiteral("not enough values"));
  if (out->collection == Var::Varray && qint64(rows.size()) > out->limit) throw EOraError(6532, QStringLiteral("Subscript outside of limit"));
  out->isNull = false;
  out->size = qint64(rows.size());
  auto& items = (*out->elements).items;
  for (size_t r = 0; r < rows.size(); ++r) {
    Var e = model;
    if (model.kind == Var::Record) {
      for (size_t k = 0; k < wanted; ++k)
        e.fieldVars[k].value = e.fieldVars[k].kind == Var::Boolean ? rows[r][k] : FitValue(e.fieldVars[k], rows[r][k]);
      e.isNull = false;
    } else if (model.composite()) {
      throw EOraError(932, QStringLiteral("inconsistent datatypes"));
    } else {
      e.value = e.kind == Var::Boolean ? rows[r][0] : FitValue(e, rows[r][0]);
    }
    items.emplace(ElementKey{qint64(r + 1), {}}, std::move(e));
  }
  return out;
}

// SELECT CAST(MULTISET(query) AS t) INTO c FROM dual: the collection made here
// (the engine's SQL has no collection values). false for another statement.
bool OraPlsql::selectCastInto(const QString& sql, const std::vector<Expr>& targets, Frame& f) {
  const SqlTokens t = SignificantTokens(sql);
  if (t.size() < 4 || !t[0].isWord("SELECT") || !t[1].isWord("CAST") || t[2].kind != SqlToken::LParen || !t[3].isWord("MULTISET")) return false;
  const size_t close = ClosingParen(t, 2);
  const bool fromDual = close + 3 == t.size() && t[close + 1].isWord("FROM") && t[close + 2].isWord("DUAL");
  if (!fromDual) unsupported(QStringLiteral("CAST(MULTISET(...)) in a query other than one row of DUAL"), targets.empty() ? Where() : targets[0].at);
  const SqlTokens target = targets.size() == 1 ? SignificantTokens(targets[0].text) : SqlTokens();
  const Place p = target.empty() ? Place() : walk(target, 0, targets[0].text, f, true);
  if (!p.var || p.end + 1 != target.size() || p.var->kind != Var::Collection)
    throw EOraError(6550, QStringLiteral("PLS-00382: expression is of wrong type"));
  const std::shared_ptr<Var> value = castMultiset(Expr{sql.mid(t[1].pos, t[close].pos + 1 - t[1].pos), {}, {}}, f);
  if (!value) return false;
  copyComposite(*p.var, *value);
  FSqlRan = true;
  FSqlRows = 1;
  return true;
}

std::optional<QString> OraPlsql::SqlCollections(const QString& sql, std::vector<OraBind>& binds) {
  const SqlTokens t = SignificantTokens(sql);
  Frame f;
  f.owner = FOwner.host().schema;
  f.binds = &binds;
  f.scopes.emplace_back();
  const SavedState saved(*this);
  QString out;
  int last = 0;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!t[i].isWord("TABLE") || t[i + 1].kind != SqlToken::LParen) continue;
    const std::optional<Piece> piece = tableOfValuePiece(t, i, sql, f, binds);
    if (!piece) {
      // f(...) of no collection: a function that gives none, or no function at all.
      if (i + 3 < t.size() && t[i + 2].kind == SqlToken::Ident && t[i + 3].kind == SqlToken::LParen) {
        if (HasFunction(t[i + 2].name())) throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
        throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(t[i + 2].name()), t[i + 2].pos);
      }
      continue;
    }
    out += sql.mid(last, t[i].pos - last) + piece->with;
    last = t[piece->end].pos + t[piece->end].len;
    i = piece->end;
  }
  if (last == 0) return std::nullopt;
  return out + sql.mid(last);
}

std::shared_ptr<const TypeDef> OraPlsql::schemaTypeDef(const QString& owner, const QString& name) {
  sqlite3* db = FOwner.host().db;
  SqliteStmt st(db, QStringLiteral("SELECT STATUS FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TYPE'"));
  if (!st.Bind(1, owner).Bind(2, name).Step()) return nullptr;
  if (owner != FOwner.host().schema && !mayExecute(owner, name)) return nullptr;
  const QString invalid = QStringLiteral("PLS-00905: object %1.%2 is invalid").arg(owner, name);
  if (st.Text(0) != u"VALID") {
    try {
      Compile(owner, name, QStringLiteral("TYPE"));
    } catch (const EOraError&) {
      throw EOraError(6550, invalid);
    }
  }
  const QString source = storedSource(owner, name, QStringLiteral("TYPE"));
  const QString key = owner + u'.' + name;
  if (auto it = FSchemaTypes.find(key); it != FSchemaTypes.end() && it->second.first == source) return it->second.second;
  SchemaTypeRefusal refused;
  const std::optional<SchemaType> type = ReadSchemaType(source, owner, refused);
  if (!type) throw EOraError(6550, QStringLiteral("PLS-00999: %1 (type %2.%3) is not supported by the embedded engine").arg(refused.text, owner, name));
  auto def = std::make_shared<TypeDef>();
  def->name = key;
  switch (type->kind) {
    case SchemaType::Table: def->kind = TypeDef::NestedTable; break;
    case SchemaType::Varray: def->kind = TypeDef::Varray, def->limit = type->limit; break;
    case SchemaType::Object:
      def->kind = TypeDef::Object;
      for (const SchemaType::Attribute& a : type->attributes) def->fields.push_back({a.name, qualified(a.type, owner), {}, false});
      break;
  }
  def->element = qualified(type->element, owner);
  def->notNull = type->notNull;
  FSchemaTypes[key] = {source, def};
  return def;
}

}  // namespace oradb
