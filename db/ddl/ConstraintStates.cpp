#include "db/ddl/ConstraintStates.h"

#include "db/ddl/ColumnClause.h"

#include <set>

namespace oradb::ddl {
namespace {

// The word that starts a constraint, and the kind it makes (N: NOT NULL, L: NULL).
char constraintKind(const Toks& t, size_t k) {
  if (t.IsWord(k, "PRIMARY")) return 'P';
  if (t.IsWord(k, "UNIQUE")) return 'U';
  if (t.IsWord(k, "FOREIGN") || t.IsWord(k, "REFERENCES")) return 'R';
  if (t.IsWord(k, "CHECK")) return 'C';
  if (t.IsWord(k, "NOT") && t.IsWord(k + 1, "NULL")) return 'N';
  if (t.IsWord(k, "NULL") && !(k > 0 && t.IsWord(k - 1, "SET"))) return 'L';  // ON DELETE SET NULL is the key's rule
  return 0;
}

// The state words' places in t[a, b), with the state each constraint ends with.
struct StateWords {
  std::vector<std::pair<size_t, size_t>> spans;  // [first, last] word of each
  ConstraintState last;
  bool anyDeferrable = false;
};

StateWords readStates(const Toks& t, size_t a, size_t b, bool notNullMayDefer) {
  StateWords out;
  char kind = 0;
  bool notDeferrable = false;
  ConstraintState state;
  int besideKey = -1, firstWord = -1;
  const auto settle = [&](size_t at) {
    if (!state.written) return;
    if (besideKey < 0 && kind != 0 && kind != 'N' && kind != 'L') besideKey = firstWord;
    if (notDeferrable && state.initiallyDeferred)
      throw EOraError(2447, QStringLiteral("cannot defer a constraint that is not deferrable"), t.Begin(at));
    if (state.deferrable && ((kind == 'N' && !notNullMayDefer) || kind == 'L' || kind == 0))
      throw EOraError(3001, QStringLiteral("unimplemented feature: a deferrable NOT NULL constraint in the embedded database"), t.Begin(at));
    out.last = state;
    out.last.besideKey = besideKey;
    out.anyDeferrable = out.anyDeferrable || state.deferrable;
  };
  size_t stateAt = a;
  for (size_t k = a; k < b; ++k) {
    if (const char c = constraintKind(t, k); c || t.IsSymbol(k, ",") || t.IsWord(k, "CONSTRAINT")) {
      settle(stateAt);
      state = {}, notDeferrable = false;
      if (c) kind = c;
      else if (t.IsSymbol(k, ",")) kind = 0;
      if (c == 'N') ++k;  // NOT NULL's NULL is no constraint of its own
      // A key's columns and a CHECK's condition hold no state words.
      if (c && c != 'N' && c != 'L') {
        size_t open = k + 1;
        if (t.IsWord(open, "KEY")) ++open;
        if (c == 'R' && t.IsWord(k, "REFERENCES"))
          while (open < b && !t.IsSymbol(open, "(") && (IsName(t, open) || t.IsSymbol(open, "."))) ++open;
        if (t.IsSymbol(open, "(")) k = std::min(MatchingClose(t, open, b), b);
      }
      continue;
    }
    // An element's first word is a column's name, whatever it reads as.
    if (k == a || t.IsSymbol(k - 1, ",")) continue;
    size_t words = 0;
    if (t.IsWord(k, "DEFERRABLE")) {
      state.deferrable = true, words = 1;
    } else if (t.IsWord(k, "NOT") && t.IsWord(k + 1, "DEFERRABLE")) {
      notDeferrable = true, state.deferrable = false, words = 2;
    } else if (t.IsWord(k, "INITIALLY")) {
      if (!t.IsWord(k + 1, "DEFERRED") && !t.IsWord(k + 1, "IMMEDIATE"))
        throw EOraError(905, QStringLiteral("missing keyword"), t.Begin(k + 1));
      state.initiallyDeferred = t.IsWord(k + 1, "DEFERRED");
      state.deferrable = state.deferrable || (state.initiallyDeferred && !notDeferrable);
      words = 2;
    }
    if (words == 0) continue;
    if (!state.written) firstWord = t.Begin(k);
    state.written = true;
    stateAt = k;
    out.spans.push_back({k, k + words - 1});
    k += words - 1;
  }
  settle(stateAt);
  return out;
}

}  // namespace

ConstraintState ReadConstraintStates(const Toks& t, size_t a, size_t b, bool notNullMayDefer) {
  return readStates(t, a, b, notNullMayDefer).last;
}

QString TakeConstraintStates(const QString& sql, const Toks& t, size_t a, size_t b, bool& deferrable) {
  const StateWords words = readStates(t, a, b, true);
  deferrable = words.anyDeferrable;
  QString text = sql;
  for (const auto& [first, last] : words.spans)
    for (int c = t.Begin(first); c < t.End(last); ++c) text[c] = u' ';
  return text;
}

QString TakeCreateTableStates(const QString& sql, bool& deferrable) {
  deferrable = false;
  const Toks t(sql);
  size_t open = 0;
  while (open < t.size() && !t.IsSymbol(open, "(") && !t.IsWord(open, "AS")) ++open;
  if (open >= t.size() || !t.IsSymbol(open, "(")) return sql;
  return TakeConstraintStates(sql, t, open + 1, MatchingClose(t, open, t.size()), deferrable);
}

// A deferrable NOT NULL is none of the engine's: the column loses its own
// and the model holds the constraint, which the session checks.
static void deferNotNull(TableModel& m, const ParsedConstraint& w) {
  TableColumnDef* col = m.column(w.columns.value(0));
  if (!col || !col->notNull) return;
  ParsedConstraint c = w;
  if (c.name.isEmpty()) c.name = col->notNullName;
  if (c.name.isEmpty()) return;  // a key's own NOT NULL, which the key holds at once
  col->notNull = false, col->notNullName.clear();
  m.constraints.push_back(c);
}

void ApplyConstraintStates(TableModel& m, const std::vector<ParsedConstraint>& written) {
  std::set<size_t> taken;
  for (const ParsedConstraint& w : written) {
    if (!w.deferrable && !w.initiallyDeferred) continue;
    if (w.notNull) {
      if (w.deferrable) deferNotNull(m, w);
      continue;
    }
    for (size_t k = 0; k < m.constraints.size(); ++k) {
      ParsedConstraint& c = m.constraints[k];
      if (taken.count(k) || c.type != w.type || (w.name.isEmpty() ? c.columns != w.columns : c.name != w.name)) continue;
      c.deferrable = w.deferrable, c.initiallyDeferred = w.initiallyDeferred;
      taken.insert(k);
      break;
    }
  }
}

const ParsedConstraint* DeferWrittenNotNull(TableModel& m, TableColumnDef& col, const QString& columnText) {
  // The column read as CREATE TABLE's would be, for its NOT NULL's state.
  for (ParsedConstraint w : ParseCreateTable(QStringLiteral("CREATE TABLE t (") + columnText + u')').constraints) {
    if (!w.notNull || !w.deferrable) continue;
    w.columns = QStringList{col.name};
    w.condition = QStringLiteral("\"%1\" IS NOT NULL").arg(col.name);
    if (w.name.isEmpty()) w.name = col.notNullName;
    NameConstraint(w, m);
    col.notNull = false, col.notNullName.clear();
    m.constraints.push_back(w);
    return &m.constraints.back();
  }
  return nullptr;
}

bool DeferAddedNotNull(TableModel& m, const QString& columnText) {
  return !m.columns.empty() && DeferWrittenNotNull(m, m.columns.back(), columnText);
}

}  // namespace oradb::ddl
