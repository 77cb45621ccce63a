// Nested tables as multisets in PL/SQL expressions: x [NOT] MEMBER [OF] c,
// c IS [NOT] EMPTY, c IS [NOT] A SET, a [NOT] SUBMULTISET [OF] b,
// CARDINALITY(c), SET(c) and a MULTISET UNION | INTERSECT | EXCEPT [ALL |
// DISTINCT] b. The conditions are worked out here and handed to the engine's
// SQL as bind variables; a multiset operator's result is a new collection of
// the left operand's type. As on the server they take nested tables only (a
// VARRAY or an associative array is PLS-00306), an atomically null table
// gives NULL, and the set operators count NULL elements as equal.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"

#include "db/OraError.h"
#include "db/OraNumber.h"
#include "db/ReservedWords.h"
#include "db/StackRoom.h"

#include <QHash>
#include <QSet>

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

bool isName(const SqlToken& k) { return k.kind == SqlToken::Ident || k.kind == SqlToken::QuotedIdent; }

// The last token of one operand starting at t[i]: a parenthesized
// expression, or a name with its dotted parts and calls (c, r.c, f(x),
// pkg.f(x).c, SET(c)); SIZE_MAX when none starts there.
size_t operandEnd(const SqlTokens& t, size_t i) {
  if (i >= t.size()) return SIZE_MAX;
  if (t[i].kind == SqlToken::LParen) {
    const size_t close = ClosingParen(t, i);
    return close < t.size() ? close : SIZE_MAX;
  }
  if (!isName(t[i])) return SIZE_MAX;
  size_t k = i;
  while (true) {
    if (t[k + 1].kind == SqlToken::Dot && isName(t[k + 2])) {
      k += 2;
    } else if (t[k + 1].kind == SqlToken::LParen) {
      const size_t close = ClosingParen(t, k + 1);
      if (close >= t.size()) return SIZE_MAX;
      k = close;
    } else {
      return k;
    }
  }
}

// Where the operand of a MULTISET operator at t[k] (the MULTISET word) starts; SIZE_MAX when t[k] starts none.
size_t multisetOperand(const SqlTokens& t, size_t k) {
  if (!t[k].isWord("MULTISET") || !(t[k + 1].isWord("UNION") || t[k + 1].isWord("INTERSECT") || t[k + 1].isWord("EXCEPT")))
    return SIZE_MAX;
  return t[k + 2].isWord("ALL") || t[k + 2].isWord("DISTINCT") ? k + 3 : k + 2;
}

// The last token of a collection expression starting at t[i]: an operand and
// the MULTISET operators after it, which bind tighter than the conditions.
size_t collectionEnd(const SqlTokens& t, size_t i) {
  size_t end = operandEnd(t, i);
  while (end != SIZE_MAX) {
    const size_t next = multisetOperand(t, end + 1);
    if (next == SIZE_MAX) break;
    end = operandEnd(t, next);
  }
  return end;
}

// Whether a word of the language stands at t[i], where no operand starts (SET(c) is one).
bool keyword(const SqlToken& k) {
  if (k.isWord("SET")) return false;
  for (const char* w : {"CASE", "WHEN", "THEN", "ELSE", "END", "AND", "OR", "NOT", "IN", "IS", "OF", "MEMBER", "SUBMULTISET",
                        "MULTISET", "EXISTS", "LIKE", "BETWEEN", "ESCAPE", "PRIOR", "ANY", "ALL", "SOME", "DISTINCT"})
    if (k.isWord(w)) return true;
  return k.kind == SqlToken::Ident && IsReservedWord(k.name());
}

// Whether the collection t[from .. to] is made by SET or a MULTISET operator (a variable's IS NULL is the SQL's to answer).
bool madeHere(const SqlTokens& t, size_t from, size_t to) {
  if (t[from].isWord("SET")) return true;
  for (size_t k = from; k <= to; ++k)
    if (t[k].isWord("MULTISET")) return true;
  return false;
}

QString between(const QString& text, const SqlTokens& t, size_t from, size_t to) {
  return text.mid(t[from].pos, t[to].pos + t[to].len - t[from].pos);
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
  const SqlTokens t = SignificantTokens(e.text);
  if (t.empty()) return nullptr;
  if (StackRoomLeft() < kStackReserve) throw EOraError(6550, QStringLiteral("PLS-00999: expression nested too deeply"));
  // (c): the collection inside, when it is a variable or made here (a call in brackets runs where it stands).
  if (t[0].kind == SqlToken::LParen && ClosingParen(t, 0) + 1 == t.size()) {
    if (t.size() <= 2) return nullptr;
    if (madeHere(t, 1, t.size() - 2) || t[1].kind == SqlToken::LParen)
      return compositeValue(Expr{between(e.text, t, 1, t.size() - 2), e.at, {}}, f);
    const Place p = walk(t, 1, e.text, f, false);
    return p.var && p.var->composite() && p.end + 2 == t.size() ? std::make_shared<Var>(*p.var) : nullptr;
  }
  // SET(c): its elements without duplicates.
  if (t[0].isWord("SET") && t[1].kind == SqlToken::LParen && ClosingParen(t, 1) + 1 == t.size() && t.size() > 3) {
    const std::shared_ptr<Var> c = nestedTable(between(e.text, t, 2, t.size() - 2), f, QStringLiteral("SET"));
    return std::make_shared<Var>(combined(*c, nullptr, QStringLiteral("UNION"), true));
  }
  size_t end = operandEnd(t, 0);
  if (end == SIZE_MAX || multisetOperand(t, end + 1) == SIZE_MAX) return nullptr;
  std::shared_ptr<Var> value;
  while (end + 1 < t.size()) {
    const size_t next = multisetOperand(t, end + 1);
    if (next == SIZE_MAX) return nullptr;
    const QString op = t[end + 2].name();
    const bool distinct = t[next - 1].isWord("DISTINCT");
    const QString call = QStringLiteral("MULTISET_%1_%2").arg(op, distinct ? QStringLiteral("DISTINCT") : QStringLiteral("ALL"));
    if (!value) value = nestedTable(between(e.text, t, 0, end), f, call);
    const size_t last = operandEnd(t, next);
    if (last == SIZE_MAX) return nullptr;
    const std::shared_ptr<Var> right = nestedTable(between(e.text, t, next, last), f, call);
    if (right->typeName != value->typeName) wrongArguments(call);
    value = std::make_shared<Var>(combined(*value, right.get(), op, distinct));
    end = last;
  }
  return value;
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
// variables; MEMBER OF as IN over the table's elements, whose NULLs answer as IN's do.
QString OraPlsql::multisetConditions(const QString& text, Frame& f, Binds& binds) {
  // Most expressions have none of these words: they are not read again.
  bool any = false;
  for (const char* w : {"MEMBER", "MULTISET", "EMPTY", "SET", "CARDINALITY"}) any = any || text.contains(QLatin1String(w), Qt::CaseInsensitive);
  if (!any) return text;
  const SqlTokens t = SignificantTokens(text);
  QString out;
  int last = 0;
  auto replace = [&](size_t from, size_t to, const QString& with) {
    out += text.mid(last, t[from].pos - last) + with;
    last = t[to].pos + t[to].len;
  };
  auto truth = [&](const QVariant& v) { return QStringLiteral("(%1 = 1)").arg(bindOf(binds, v)); };
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0 && t[i - 1].kind == SqlToken::Dot) continue;
    // CARDINALITY(c): the number of its elements, NULL for a NULL table.
    if (t[i].isWord("CARDINALITY") && t[i + 1].kind == SqlToken::LParen) {
      const size_t close = ClosingParen(t, i + 1);
      if (close >= t.size() || close == i + 2) continue;
      const std::shared_ptr<Var> c = nestedTable(between(text, t, i + 2, close - 1), f, QStringLiteral("CARDINALITY"));
      replace(i, close, bindOf(binds, c->isNull ? QVariant() : QVariant(countOf(*c))));
      i = close;
      continue;
    }
    // x [NOT] MEMBER [OF] c: x [NOT] IN its elements; NULL when it has none.
    if (t[i].isWord("MEMBER")) {
      const size_t from = t[i + 1].isWord("OF") ? i + 2 : i + 1;
      const size_t end = collectionEnd(t, from);
      if (end == SIZE_MAX) continue;
      const std::shared_ptr<Var> c = nestedTable(between(text, t, from, end), f, QStringLiteral("MEMBER OF"));
      if (c->element && c->element->composite())
        throw EOraError(6550, QStringLiteral("PLS-00999: MEMBER OF a collection of records or objects is not supported by the embedded engine"));
      const bool none = c->isNull || countOf(*c) == 0;
      replace(i, end, none ? QStringLiteral("IN (SELECT NULL FROM DUAL)") : QStringLiteral("IN (%1)").arg(collectionQuery(*c, binds)));
      i = end;
      continue;
    }
    // c IS [NOT] EMPTY, c IS [NOT] A SET, a [NOT] SUBMULTISET [OF] b
    if (!(isName(t[i]) || t[i].kind == SqlToken::LParen) || keyword(t[i])) continue;
    const size_t end = collectionEnd(t, i);
    if (end == SIZE_MAX) continue;
    size_t k = end + 1;
    const bool is = t[k].isWord("IS");
    const bool no = t[is ? k + 1 : k].isWord("NOT");
    if (is) k += no ? 2 : 1;
    else if (no) ++k;
    QString call;
    if (is && t[k].isWord("EMPTY")) call = QStringLiteral("IS EMPTY");
    else if (is && t[k].isWord("A") && t[k + 1].isWord("SET")) call = QStringLiteral("IS A SET"), ++k;
    else if (!is && t[k].isWord("SUBMULTISET")) call = QStringLiteral("SUBMULTISET");
    else if (is && t[k].isWord("NULL") && madeHere(t, i, end)) call = QStringLiteral("IS NULL");
    else continue;
    const std::shared_ptr<Var> c = nestedTable(between(text, t, i, end), f, call);
    QVariant v;
    if (call == u"SUBMULTISET") {
      const size_t from = t[k + 1].isWord("OF") ? k + 2 : k + 1;
      const size_t rightEnd = collectionEnd(t, from);
      if (rightEnd == SIZE_MAX) continue;
      const std::shared_ptr<Var> b = nestedTable(between(text, t, from, rightEnd), f, call);
      if (b->typeName != c->typeName) wrongArguments(call);
      v = submultiset(*c, *b);
      k = rightEnd;
    } else if (call == u"IS NULL") {
      v = c->isNull ? 1 : 0;
    } else if (!c->isNull) {
      v = call == u"IS EMPTY" ? countOf(*c) == 0 : combined(*c, nullptr, QStringLiteral("UNION"), true).size == countOf(*c);
      v = v.toBool() ? 1 : 0;
    }
    if (no && !v.isNull()) v = v.toInt() == 1 ? 0 : 1;
    replace(i, k, truth(v));
    i = k;
  }
  return out + text.mid(last);
}

}  // namespace oradb
