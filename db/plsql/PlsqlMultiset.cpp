// Nested tables as multisets in PL/SQL expressions: x [NOT] MEMBER [OF] c,
// c IS [NOT] EMPTY, c IS [NOT] A SET, a [NOT] SUBMULTISET [OF] b,
// CARDINALITY(c), SET(c) and a MULTISET UNION | INTERSECT | EXCEPT [ALL |
// DISTINCT] b, and CAST(MULTISET(query) AS t). Their forms are the library's
// PL/SQL grammar's (PlsqlSetForms). The conditions are worked out here and
// handed to the engine's SQL as bind variables; a multiset operator's result is
// a new collection of the left operand's type. Objects are equal attribute by
// attribute (the engine's object types have no MAP or ORDER methods). As on
// the server they take nested tables only (a VARRAY or an associative array is
// PLS-00306), an atomically null table gives NULL, and the set operators count
// NULL elements as equal.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"
#include "db/plsql/PlsqlSetForms.h"

#include "db/OraError.h"
#include "db/OraNumber.h"
#include "db/StackRoom.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace oradb {

using namespace plsql;

namespace {

[[noreturn]] void wrongArguments(const QString& call) {
  throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(call));
}

QString bindOf(std::vector<OraBind>& binds, const QVariant& v) {
  const QString name = QStringLiteral("PLSQL$%1").arg(binds.size());
  binds.push_back({name, v, ptInput});
  return u':' + name;
}

// A value as the set operators compare it: numbers by their value, NULL equal to NULL.
QString valueKey(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("\x01");
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return u'n' + QString::fromStdString(OraDecimal::FromInteger(v.toLongLong()).ToText());
    case QMetaType::Double: return u'n' + QString::fromStdString(OraDecimal::FromDouble(v.toDouble()).ToText());
    default: break;
  }
  const QString s = v.toString();
  if (s.startsWith(QChar(OraDecimal::StorageMark)))
    if (const std::optional<OraDecimal> d = OraDecimal::FromText(s.mid(1))) return u'n' + QString::fromStdString(d->ToText());
  return u's' + s;
}

QString setKey(const Var& e) {
  if (e.kind == Var::Record) {
    if (e.isNull) return QStringLiteral("\x02");
    QString key = QStringLiteral("r");
    for (const Var& field : e.fieldVars) key += setKey(field) + QChar(0x1f);
    return key;
  }
  if (e.composite()) wrongArguments(QStringLiteral("MULTISET"));
  return valueKey(e.value);
}

std::vector<QString> keysOf(const Var& c) {
  std::vector<QString> keys;
  if (const Elements* items = c.elements.get())
    for (const auto& [key, e] : items->items) keys.push_back(setKey(e));
  return keys;
}

qint64 countOf(const Var& c) {
  const Elements* items = c.elements.get();
  return items ? qint64(items->items.size()) : 0;
}

// The form that is the whole of an operand, nil when none is.
const SetForm* wholeOf(const SetForm::Span& s) {
  for (const SetForm& g : s.forms)
    if (g.begin == s.begin && g.end == s.end) return &g;
  return nullptr;
}

bool makesCollection(const SetForm& g) {
  switch (g.kind) {
    case SetForm::Brackets:
    case SetForm::Set:
    case SetForm::Union:
    case SetForm::Intersect:
    case SetForm::Except:
    case SetForm::Cast: return true;
    default: return false;
  }
}

// a = b for two objects of one type, attribute by attribute: FALSE when two
// attributes differ, else NULL when one of them is NULL. The server compares
// no VARRAY attributes (ORA-22901); nested objects are compared the same way.
QVariant objectsEqual(const Var& a, const Var& b) {
  if (a.isNull || b.isNull) return QVariant();
  if (a.fieldVars.size() != b.fieldVars.size()) return 0;
  bool unknown = false;
  for (size_t k = 0; k < a.fieldVars.size(); ++k) {
    const Var& x = a.fieldVars[k];
    const Var& y = b.fieldVars[k];
    QVariant same;
    if (x.kind == Var::Record && y.kind == Var::Record) {
      same = objectsEqual(x, y);
    } else if (x.composite() || y.composite()) {
      throw EOraError(22901, QStringLiteral("cannot compare VARRAY or LOB attributes of an object type"));
    } else if (!x.value.isNull() && !y.value.isNull()) {
      same = valueKey(x.value) == valueKey(y.value) ? 1 : 0;
    }
    if (same.isNull()) unknown = true;
    else if (same.toInt() == 0) return 0;
  }
  return unknown ? QVariant() : QVariant(1);
}

// Whether a may be a submultiset of b: TRUE, FALSE, or NULL (an invalid QVariant)
// when it is one only for some values of their NULL elements.
QVariant submultiset(const Var& a, const Var& b) {
  if (a.isNull) return QVariant();
  if (countOf(a) == 0) return 1;
  if (b.isNull) return QVariant();
  QHash<QString, qint64> inB;
  qint64 nullsA = 0, nullsB = 0, matched = 0, unmatched = 0;
  const QString null = valueKey(QVariant());
  for (const QString& k : keysOf(b)) k == null ? void(++nullsB) : void(++inB[k]);
  for (const QString& k : keysOf(a)) {
    if (k == null) {
      ++nullsA;
    } else if (auto it = inB.find(k); it != inB.end() && *it > 0) {
      --*it, ++matched;
    } else {
      ++unmatched;
    }
  }
  if (nullsA == 0 && unmatched == 0) return 1;
  // A NULL of b may stand for an element of a no other matched, and a NULL of a for any element of b left.
  const bool possible = unmatched <= nullsB && unmatched + nullsA <= countOf(b) - matched;
  return possible ? QVariant() : QVariant(0);
}

}  // namespace

std::shared_ptr<Var> OraPlsql::nestedTable(const QString& text, Frame& f, const QString& call) {
  const std::shared_ptr<Var> c = compositeValue(Expr{text, {}, {}}, f);
  if (!c || c->kind != Var::Collection || c->collection != Var::Nested) wrongArguments(call);
  return c;
}

std::shared_ptr<Var> OraPlsql::multisetValue(const Expr& e, Frame& f) {
  const std::shared_ptr<const SetForms> forms = SetFormsOf(e.text);
  const SetForm* w = WholeForm(*forms, e.text);
  if (!w) return nullptr;
  if (StackRoomLeft() < kStackReserve) throw EOraError(6550, QStringLiteral("PLS-00999: expression nested too deeply"));
  switch (w->kind) {
    case SetForm::Brackets: {
      // (c): the collection inside, when it is a variable or made here (a call in brackets runs where it stands).
      const Expr inner{w->value.of(e.text), e.at, {}};
      if (const SetForm* made = wholeOf(w->value); made && makesCollection(*made)) return compositeValue(inner, f);
      // A variable's path inside is read by the interpreter's walk of names, as every reference to one.
      const SqlTokens t = SignificantTokens(inner.text);
      if (t.empty() || (t[0].kind != SqlToken::Ident && t[0].kind != SqlToken::QuotedIdent)) return nullptr;
      const Place p = walk(t, 0, inner.text, f, false);
      return p.var && p.var->composite() && p.end + 1 == t.size() ? std::make_shared<Var>(*p.var) : nullptr;
    }
    case SetForm::Set: {  // SET(c): its elements without duplicates
      const std::shared_ptr<Var> c = nestedTable(w->collection.of(e.text), f, QStringLiteral("SET"));
      return std::make_shared<Var>(combined(*c, nullptr, QStringLiteral("UNION"), true));
    }
    case SetForm::Union:
    case SetForm::Intersect:
    case SetForm::Except: {  // read from the left: a's operators first
      const QString op = w->kind == SetForm::Union ? QStringLiteral("UNION") : w->kind == SetForm::Intersect ? QStringLiteral("INTERSECT") : QStringLiteral("EXCEPT");
      const QString call = QStringLiteral("MULTISET_%1_%2").arg(op, w->distinct ? QStringLiteral("DISTINCT") : QStringLiteral("ALL"));
      const std::shared_ptr<Var> left = nestedTable(w->value.of(e.text), f, call);
      const std::shared_ptr<Var> right = nestedTable(w->collection.of(e.text), f, call);
      if (right->typeName != left->typeName) wrongArguments(call);
      return std::make_shared<Var>(combined(*left, right.get(), op, w->distinct));
    }
    case SetForm::Cast: return castMultiset(e, f);
    default: return nullptr;
  }
}

// a MULTISET op b (b nil: SET(a)): a new table of a's type; NULL when either is.
Var OraPlsql::combined(const Var& a, const Var* b, const QString& op, bool distinct) {
  Var out = a;
  out.elements = Owned<Elements>();
  out.size = 0;
  out.constant = false;
  if (a.isNull || (b && b->isNull)) {
    out.isNull = true;
    return out;
  }
  out.isNull = false;
  QHash<QString, qint64> inB;  // how many times each element of b is there still to match
  if (b)
    for (const QString& k : keysOf(*b)) ++inB[k];
  QSet<QString> taken;
  auto& items = (*out.elements).items;
  auto add = [&](const Var& e, const QString& key) {
    if (distinct && taken.contains(key)) return;
    taken.insert(key);
    items.emplace(ElementKey{qint64(items.size() + 1), {}}, e);
  };
  if (const Elements* from = a.elements.get())
    for (const auto& [k, e] : from->items) {
      const QString key = setKey(e);
      if (op == u"UNION") {
        add(e, key);
      } else if (op == u"INTERSECT") {
        if (inB.value(key) > 0) --inB[key], add(e, key);
      } else if (inB.value(key) > 0) {  // EXCEPT: ALL takes away one for each, DISTINCT every one
        if (!distinct) --inB[key];
      } else {
        add(e, key);
      }
    }
  if (b && op == u"UNION")
    if (const Elements* from = b->elements.get())
      for (const auto& [k, e] : from->items) add(e, setKey(e));
  out.size = qint64(items.size());
  return out;
}

// The multiset conditions and CARDINALITY of a PL/SQL expression as bind
// variables; MEMBER OF as IN over the table's elements, whose NULLs answer as
// IN's do. A collection made by an operator stays where it stands: it is the
// value of a call around it, worked out with that call.
QString OraPlsql::multisetConditions(const QString& text, Frame& f, Binds& binds) {
  const std::shared_ptr<const SetForms> forms = SetFormsOf(text);
  if (forms->empty()) return text;
  auto truth = [&](QVariant v, bool negated) {
    if (negated && !v.isNull()) v = v.toInt() == 1 ? 0 : 1;
    return QStringLiteral("(%1 = 1)").arg(bindOf(binds, v));
  };
  std::function<QString(const SetForm::Span&)> rewrite = [&](const SetForm::Span& within) {
    if (StackRoomLeft() < kStackReserve) throw EOraError(6550, QStringLiteral("PLS-00999: expression nested too deeply"));
    QString out;
    int last = within.begin;
    for (const SetForm& g : within.forms) {
      if (g.begin < last || g.end > within.end) continue;
      const QString collection = g.collection.of(text);
      QString with;
      switch (g.kind) {
        case SetForm::Cardinality: {  // the number of its elements, NULL for a NULL table
          const std::shared_ptr<Var> c = nestedTable(collection, f, QStringLiteral("CARDINALITY"));
          with = bindOf(binds, c->isNull ? QVariant() : QVariant(countOf(*c)));
          break;
        }
        case SetForm::Member: {
          const std::shared_ptr<Var> c = nestedTable(collection, f, QStringLiteral("MEMBER OF"));
          if (c->element && c->element->composite()) {
            with = truth(memberOfObjects(g.value.of(text), *c, f), g.negated);
          } else {
            const bool none = c->isNull || countOf(*c) == 0;
            with = QStringLiteral("(%1) %2 %3").arg(rewrite(g.value), g.negated ? QStringLiteral("NOT IN") : QStringLiteral("IN"),
                                                   none ? QStringLiteral("(SELECT NULL FROM SYS.DUAL)") : u'(' + collectionQuery(*c, binds) + u')');
          }
          break;
        }
        case SetForm::Submultiset: {
          const QString call = QStringLiteral("SUBMULTISET");
          const std::shared_ptr<Var> a = nestedTable(g.value.of(text), f, call);
          with = truth(multisetTruth(call, a, nestedTable(collection, f, call).get()), g.negated);
          break;
        }
        case SetForm::IsEmpty:
        case SetForm::IsASet: {
          const QString call = g.kind == SetForm::IsEmpty ? QStringLiteral("IS EMPTY") : QStringLiteral("IS A SET");
          with = truth(multisetTruth(call, nestedTable(collection, f, call), nullptr), g.negated);
          break;
        }
        case SetForm::NullTest: {  // a table made here: whether the operator made a NULL table
          const std::shared_ptr<Var> c = nestedTable(collection, f, QStringLiteral("IS NULL"));
          with = truth(c->isNull ? 1 : 0, g.negated);
          break;
        }
        case SetForm::Brackets:
          with = text.mid(g.begin, g.value.begin - g.begin) + rewrite(g.value) + text.mid(g.value.end, g.end - g.value.end);
          break;
        default: continue;
      }
      out += text.mid(last, g.begin - last) + with;
      last = g.end;
    }
    return out + text.mid(last, within.end - last);
  };
  SetForm::Span whole;
  whole.end = int(text.size());
  whole.forms = *forms;
  return rewrite(whole);
}

QVariant OraPlsql::multisetTruth(const QString& call, const std::shared_ptr<Var>& a, const Var* b) {
  if (b) {
    if (b->typeName != a->typeName) wrongArguments(call);
    return submultiset(*a, *b);
  }
  if (a->isNull) return QVariant();
  if (call == u"IS EMPTY") return countOf(*a) == 0 ? 1 : 0;
  return combined(*a, nullptr, QStringLiteral("UNION"), true).size == countOf(*a) ? 1 : 0;
}

// x MEMBER OF c over objects: each element compared with x attribute by
// attribute, as the server compares objects of a type without a MAP method;
// TRUE when one is equal, else NULL when a NULL attribute leaves one undecided.
QVariant OraPlsql::memberOfObjects(const QString& element, const Var& c, Frame& f) {
  const Var& model = *c.element;
  if (!model.object)
    throw EOraError(6550, QStringLiteral("PLS-00999: MEMBER OF a collection of records or collections is not supported by the embedded engine"));
  const std::shared_ptr<Var> x = compositeValue(Expr{element, {}, {}}, f);
  if (!x || x->kind != Var::Record || !x->object || x->typeName != model.typeName) wrongArguments(QStringLiteral("MEMBER OF"));
  if (x->isNull || c.isNull || countOf(c) == 0) return QVariant();
  bool unknown = false;
  for (const auto& [key, e] : c.elements.get()->items) {
    const QVariant same = objectsEqual(*x, e);
    if (same.isNull()) unknown = true;
    else if (same.toInt() == 1) return 1;
  }
  return unknown ? QVariant() : QVariant(0);
}

}  // namespace oradb
