#include "db/ddl/ColumnOutline.h"

namespace oradb::ddl {
namespace {

using Place = StatementOutline::Span;
using Tokens = std::pair<size_t, size_t>;

// The tokens of t[a, b) a span stands on: it begins where one begins and
// ends where one ends; nullopt otherwise.
std::optional<Tokens> tokensOf(const Toks& t, size_t a, size_t b, Place s) {
  if (s.first < 0) return std::nullopt;
  size_t first = a;
  while (first < b && t.Begin(int(first)) < s.first) ++first;
  if (first >= b || t.Begin(int(first)) != s.first) return std::nullopt;
  size_t last = first;
  while (last < b && t.End(int(last)) < s.second) ++last;
  if (last >= b || t.End(int(last)) != s.second) return std::nullopt;
  return Tokens{first, last + 1};
}

// The name one token stands for; nullopt for a span of more or other than one name.
std::optional<QString> nameAt(const Toks& t, size_t a, size_t b, Place s) {
  const std::optional<Tokens> k = tokensOf(t, a, b, s);
  if (!k || k->second != k->first + 1 || !IsName(t, k->first)) return std::nullopt;
  return t.Name(int(k->first));
}

std::optional<QStringList> namesAt(const Toks& t, size_t a, size_t b, const std::vector<Place>& spans) {
  QStringList out;
  for (Place s : spans) {
    const std::optional<QString> n = nameAt(t, a, b, s);
    if (!n) return std::nullopt;
    out << *n;
  }
  return out;
}

// The words of a span, upper case, one blank apart (the rule after ON DELETE).
QString wordsOf(const Toks& t, Tokens k) {
  QStringList words;
  for (size_t i = k.first; i < k.second; ++i) words << t.At(int(i)).toString().toUpper();
  return words.join(u' ');
}

// A key, reference or check as the dictionary keeps it (a column's takes
// that column); nullopt when a part of it does not stand on the tokens.
std::optional<ParsedConstraint> parsed(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline::Constraint& c,
                                       const QString& column) {
  using C = StatementOutline::Constraint;
  ParsedConstraint p;
  if (c.name.first >= 0) {
    const std::optional<QString> name = nameAt(t, a, b, c.name);
    if (!name) return std::nullopt;
    p.name = *name;
  }
  p.type = c.kind == C::PrimaryKey ? 'P' : c.kind == C::Unique ? 'U' : c.kind == C::References ? 'R' : 'C';
  if (c.kind == C::Check) {
    const std::optional<Tokens> condition = tokensOf(t, a, b, c.condition);
    if (!condition) return std::nullopt;
    // The text between the CHECK's parentheses, comments at either end kept.
    const bool bracketed = condition->first > a && t.IsSymbol(int(condition->first) - 1, "(") && t.IsSymbol(int(condition->second), ")");
    p.condition = bracketed ? sql.mid(t.End(int(condition->first) - 1), t.Begin(int(condition->second)) - t.End(int(condition->first) - 1)).trimmed()
                            : Span(sql, t, condition->first, condition->second);
    if (!column.isEmpty()) p.columns << column;
    return p;
  }
  const std::optional<QStringList> columns = namesAt(t, a, b, c.columns);
  if (!columns) return std::nullopt;
  p.columns = column.isEmpty() ? *columns : QStringList{column};
  if (c.kind != C::References) return p;
  // The referenced table by its own name, as the rebuilt table's text names it.
  const std::optional<Tokens> table = tokensOf(t, a, b, c.referenced);
  const std::optional<QStringList> referenced = namesAt(t, a, b, c.referencedColumns);
  if (!table || !IsName(t, table->second - 1) || !referenced) return std::nullopt;
  p.refTable = t.Name(int(table->second - 1)), p.refColumns = *referenced;
  if (table->second - table->first >= 3 && t.IsSymbol(int(table->second - 2), ".")) p.refOwner = t.Name(int(table->second - 3));
  if (c.deleteRule.first >= 0) {
    const std::optional<Tokens> rule = tokensOf(t, a, b, c.deleteRule);
    if (!rule) return std::nullopt;
    p.deleteRule = wordsOf(t, *rule);
  }
  return p;
}

// Marks the tokens a part stands on; false when it stands on none of t[a, b).
bool cover(const Toks& t, size_t a, size_t b, Place s, std::vector<bool>& covered) {
  const std::optional<Tokens> k = tokensOf(t, a, b, s);
  if (!k) return false;
  for (size_t i = k->first; i < k->second; ++i) covered[i - a] = true;
  return true;
}

}  // namespace

std::optional<ColumnClause> ColumnFromOutline(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline& o) {
  if (a >= b) return std::nullopt;
  const auto& defs = o.columnDefinitions;
  const auto found = std::find_if(defs.begin(), defs.end(), [&](const StatementOutline::ColumnDefinition& d) {
    return d.name.first == t.Begin(int(a)) && d.span.first == t.Begin(int(a)) && d.span.second == t.End(int(b) - 1);
  });
  if (found == defs.end()) return std::nullopt;
  const StatementOutline::ColumnDefinition& d = *found;
  ColumnClause c;
  c.name = t.Name(int(a));
  std::vector<bool> covered(b - a, false);
  covered[0] = true;
  if (d.type.first >= 0) {
    const std::optional<Tokens> type = tokensOf(t, a, b, d.type);
    if (!type) return std::nullopt;
    c.type = Span(sql, t, type->first, type->second);
    cover(t, a, b, d.type, covered);
  }
  if (d.defaultWord >= 0) {
    const std::optional<Tokens> value = tokensOf(t, a, b, d.defaultValue);
    if (!value || !cover(t, a, b, {d.defaultWord, d.defaultValue.second}, covered)) return std::nullopt;
    c.defaultText = Span(sql, t, value->first, value->second), c.onNull = d.defaultOnNull;
  }
  const int index = int(found - defs.begin());
  for (const StatementOutline::Constraint& k : o.constraints) {
    if (k.column != index) continue;
    if (!cover(t, a, b, k.span, covered)) return std::nullopt;
    if (k.kind == StatementOutline::Constraint::Null) {
      c.nullability = -1;
      continue;
    }
    if (k.kind == StatementOutline::Constraint::NotNull) {
      const std::optional<QString> name = k.name.first >= 0 ? nameAt(t, a, b, k.name) : QString();
      if (!name) return std::nullopt;
      c.nullability = 1, c.notNullName = *name;
      continue;
    }
    std::optional<ParsedConstraint> p = parsed(sql, t, a, b, k, c.name);
    if (!p) return std::nullopt;
    c.constraints.push_back(std::move(*p));
  }
  // A word no part holds (VISIBLE, a virtual column's expression, ...) is left to the words.
  if (std::find(covered.begin(), covered.end(), false) != covered.end()) return std::nullopt;
  return c;
}

std::optional<ParsedConstraint> ConstraintFromOutline(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline& o) {
  if (a >= b) return std::nullopt;
  for (const StatementOutline::Constraint& k : o.constraints)
    if (k.column < 0 && k.kind != StatementOutline::Constraint::NotNull && k.kind != StatementOutline::Constraint::Null &&
        k.span.first == t.Begin(int(a)) && k.span.second == t.End(int(b) - 1))
      return parsed(sql, t, a, b, k, QString());
  return std::nullopt;
}

}  // namespace oradb::ddl
