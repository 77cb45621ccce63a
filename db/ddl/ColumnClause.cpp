#include "db/ddl/ColumnClause.h"

#include "db/ddl/ColumnOutline.h"

#include "db/SqlTranslator.h"
#include "db/SqliteUtil.h"
#include "db/tree/StatementOutline.h"

#include <QRegularExpression>

namespace oradb::ddl {
namespace {

bool isConstraintWord(const Toks& t, size_t k) {
  for (const char* w : {"CONSTRAINT", "NOT", "NULL", "PRIMARY", "UNIQUE", "REFERENCES", "CHECK", "DEFAULT", "FOREIGN"})
    if (t.IsWord(k, w)) return true;
  return false;
}

// Where the value of the DEFAULT at t[k], beginning at t[from], ends as the
// grammar reads the statement (NULL or NOT within the value included); 0
// when the grammar does not read it or places no such value there.
size_t outlineDefaultEnd(const StatementOutline* o, const Toks& t, size_t k, size_t from, size_t b) {
  if (!o) return 0;
  for (const StatementOutline::ColumnDefinition& c : o->columnDefinitions) {
    if (c.defaultWord != t.Begin(int(k)) || c.defaultValue.first != t.Begin(int(from))) continue;
    size_t e = from;
    while (e < b && t.End(int(e)) <= c.defaultValue.second) ++e;
    return e > from && t.End(int(e) - 1) == c.defaultValue.second ? e : 0;
  }
  return 0;
}

// The column by its words: the type up to the first constraint word, the
// DEFAULT value up to the next (or where the outline ends it), then NOT NULL,
// NULL and the other constraints in turn.
ColumnClause columnFromWords(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* outline) {
  ColumnClause c;
  c.name = t.Name(a);
  size_t k = a + 1;
  // A virtual column's expression after its type may hold such words.
  for (int depth = 0; k < b && !(depth == 0 && isConstraintWord(t, k)); ++k)
    depth += t.IsSymbol(k, "(") ? 1 : t.IsSymbol(k, ")") ? -1 : 0;
  c.type = Span(sql, t, a + 1, k);
  QString pendingName;
  while (k < b) {
    if (t.IsWord(k, "DEFAULT")) {
      if (t.IsWord(int(k) + 1, "ON") && t.IsWord(int(k) + 2, "NULL")) c.onNull = true, k += 2;
      size_t e = k + 1;
      int depth = 0;
      // NULL is the default itself right after DEFAULT (or after an operator); after a value it makes the column nullable.
      const auto valueNull = [&](size_t x) { return t.IsWord(x, "NULL") && (x == k + 1 || t.IsOperator(x - 1)); };
      while (e < b && !(depth == 0 && isConstraintWord(t, e) && !valueNull(e))) {
        if (t.IsSymbol(e, "(")) ++depth;
        else if (t.IsSymbol(e, ")")) --depth;
        ++e;
      }
      if (const size_t whole = outlineDefaultEnd(outline, t, k - (c.onNull ? 2 : 0), k + 1, b)) e = whole;
      c.defaultText = Span(sql, t, k + 1, e);
      k = e;
    } else if (t.IsWord(k, "CONSTRAINT") && k + 1 < b) {
      pendingName = t.Name(k + 1);
      k += 2;
    } else if (t.IsWord(k, "NOT") && k + 1 < b && t.IsWord(k + 1, "NULL")) {
      c.nullability = 1, c.notNullName = pendingName, pendingName.clear();
      k += 2;
    } else if (t.IsWord(k, "NULL")) {
      c.nullability = -1;
      ++k;
    } else {
      // The rest is inline key, reference or check constraints.
      const QString text = QuoteName(c.name) + u' ' + (c.type.isEmpty() ? QStringLiteral("NUMBER") : c.type) + u' ' +
                           (pendingName.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + QuoteName(pendingName) + u' ') +
                           Span(sql, t, k, b);
      for (const ParsedConstraint& p : ParseCreateTable(QStringLiteral("CREATE TABLE X (") + text + u')').constraints)
        if (!p.notNull) c.constraints.push_back(p);
      break;
    }
  }
  return c;
}

}  // namespace

ColumnClause ReadColumnClause(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* outline) {
  if (!IsName(t, a)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), a < t.size() ? t.Begin(a) : 0);
  // The identity clauses ALTER TABLE reads are taken before; any other form is not run.
  for (size_t k = a + 1; k < b; ++k)
    if (t.IsWord(int(k), "IDENTITY"))
      throw EOraError(3001, QStringLiteral("unimplemented feature: this identity clause in ALTER TABLE in the embedded database"), t.Begin(k));
  if (outline)
    if (std::optional<ColumnClause> placed = ColumnFromOutline(sql, t, a, b, *outline)) return std::move(*placed);
  return columnFromWords(sql, t, a, b, outline);
}

std::vector<ParsedConstraint> ReadTableConstraints(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* outline) {
  if (outline)
    if (std::optional<ParsedConstraint> placed = ConstraintFromOutline(sql, t, a, b, *outline)) return {std::move(*placed)};
  return ParseCreateTable(QStringLiteral("CREATE TABLE X (") + Span(sql, t, a, b) + u')').constraints;
}

QString EngineDefault(const QString& written, bool onNull, const QString& type) {
  // Only a character column's type changes the default's text (made text as a value written there is).
  static const QRegularExpression character(QStringLiteral("^\\s*N?(VARCHAR2|VARCHAR|CHAR|CHARACTER)\\b[\\s(0-9A-Z)]*$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const Translation tr = TranslateSql(QStringLiteral("CREATE TABLE \"ORA$DEFAULT\" (\"C\" %1 DEFAULT %2%3)")
                                          .arg(character.match(type).hasMatch() ? type : QStringLiteral("NUMBER"),
                                               onNull ? QStringLiteral("ON NULL ") : QString(), written));
  const Toks t(tr.sql);
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (!t.IsWord(k, "DEFAULT")) continue;
    const size_t close = t.IsSymbol(k + 1, "(") ? MatchingClose(t, k + 1, t.size()) : k + 1;
    if (close < t.size()) return Span(tr.sql, t, k + 1, close + 1);
  }
  return written;
}

QString EngineGenerated(const QString& name, const QString& written) {
  const Toks w(written);
  if (w.TopLevelWord(0, "AS") == w.Count()) return QString();  // no virtual column
  const Translation tr = TranslateSql(QStringLiteral("CREATE TABLE \"ORA$GENERATED\" (%1 %2)").arg(QuoteName(name), written));
  return GeneratedDefinition(tr.sql, name);
}

QString EngineCheck(const TableModel& m, const QString& written) {
  QStringList parts;
  // Only the columns' types bear on the condition's text (a virtual one's expression does not).
  for (const TableColumnDef& c : m.columns) parts << QuoteName(c.name) + u' ' + (c.type.isEmpty() ? QStringLiteral("NUMBER") : c.type);
  parts << QStringLiteral("CHECK (%1\n)").arg(written);  // a line comment may end the condition
  const Translation tr = TranslateSql(QStringLiteral("CREATE TABLE \"ORA$CHECK\" (%1)").arg(parts.join(QStringLiteral(", "))));
  const Toks t(tr.sql);
  size_t k = t.size();
  while (k > 1 && !(t.IsWord(k - 2, "CHECK") && t.IsSymbol(k - 1, "("))) --k;
  const size_t close = k > 1 ? MatchingClose(t, k - 1, t.size()) : t.size();
  // Up to the closing bracket: a note after the condition's last word is the condition's (ConditionAsWritten).
  return close < t.size() && k < close ? tr.sql.mid(t.Begin(k), t.Begin(close) - t.Begin(k)).trimmed() : written;
}

void NameConstraint(ParsedConstraint& c, const TableModel& m) {
  if (!c.name.isEmpty()) return;
  int n = int(m.constraints.size()) + 1000;
  do c.name = GeneratedConstraintName(m.owner, m.name, n++);
  while (std::any_of(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.name == c.name; }));
}


}  // namespace oradb::ddl
