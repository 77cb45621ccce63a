// Cursor variables (OPEN ... FOR a query or a dynamic text), FETCH of a
// cursor or cursor variable (one row, or BULK COLLECT with LIMIT) and FORALL.
// A cursor's rows are read when it is opened: they are the rows as they were
// then, as the server's read consistency gives them.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/ddl/OraExtension.h"

#include <cmath>

namespace oradb {

using namespace plsql;

namespace {

// The cursor a declared cursor or a cursor variable holds.
CursorState& stateOf(Var& v) {
  if (v.kind == Var::Cursor) return v.state;
  if (!v.ref) v.ref = std::make_shared<CursorState>();
  return *v.ref;
}

}  // namespace

void OraPlsql::openFor(const Stmt& s, Frame& f) {
  const SqlTokens t = SignificantTokens(s.name);
  const Place p = walk(t, 0, s.name, f, true);
  if (!p.var) undeclared(s.name, s.at);
  if (p.var->kind != Var::CursorRef || p.end + 1 != t.size())
    plsError(s.at, QStringLiteral("PLS-00382: expression is of wrong type"));
  Var& v = *p.var;
  std::unique_ptr<OraCursor> c;
  // A cursor variable of a type with RETURN takes only its own queries, of that row's shape.
  const Var* shape = v.element && v.element->kind == Var::Record && !v.element->openRecord ? v.element.get() : nullptr;
  if (!s.sql.isEmpty()) {
    c = runSql(s.sql, f);
    if (shape && c->Columns().size() != shape->fieldVars.size())
      plsError(s.at, QStringLiteral("PLS-00382: expression is of wrong type"));
  } else {
    if (v.element) plsError(s.at, QStringLiteral("PLS-00455: cursor '%1' cannot be used in dynamic SQL OPEN statement").arg(s.name));
    // OPEN c FOR text USING values: the values bind the text's placeholders in order.
    const QVariant text = evaluate(s.expr, f);
    if (text.isNull()) throw EOraError(6535, QStringLiteral("statement string in OPEN is NULL or 0 length"));
    QString sql = text.toString().trimmed();
    while (sql.endsWith(u';')) sql.chop(1);
    const WordText w(sql);
    if (!w.IsWord(0, "SELECT") && !w.IsWord(0, "WITH") && !w.IsSymbol(0, "("))
      throw EOraError(6550, QStringLiteral("PLS-00455: cursor '%1' cannot be used in dynamic SQL OPEN statement").arg(s.name));
    Binds binds;
    const std::vector<QString> names = BindNames(sql);
    if (names.size() != s.args.size()) throw EOraError(1008, QStringLiteral("not all variables bound"));
    for (size_t k = 0; k < names.size(); ++k) binds.push_back({names[k], evaluate(s.args[k], f), ptInput});
    c = FOwner.RunNested(sql, binds);
  }
  CursorState st;
  st.open = true;
  st.columns = c->Columns();
  while (c->Fetch(500, st.rows)) {
  }
  // A cursor variable opened again needs no CLOSE; the variables it was assigned to see the new rows.
  stateOf(v) = std::move(st);
}

void OraPlsql::fetch(const Stmt& s, Frame& f) {
  Var* v = lookup(f, s.name);
  if (!v) {
    const SqlTokens t = SignificantTokens(s.name);
    const Place p = walk(t, 0, s.name, f, true);
    if (p.end + 1 == t.size()) v = p.var;
  }
  if (!v || (v->kind != Var::Cursor && v->kind != Var::CursorRef)) undeclared(s.name, s.at);
  CursorState& st = stateOf(*v);
  if (!st.open) throw EOraError(1001, QStringLiteral("invalid cursor"));
  st.fetched = true;
  if (!s.bulk) {
    st.found = st.next < st.rows.size();
    if (!st.found) return;
    const std::vector<QVariant>& row = st.rows[st.next++];
    ++st.count;
    assignRow(s.targets, st.columns, row, f, 0);
    return;
  }
  // BULK COLLECT [LIMIT n]: at most n rows; %NOTFOUND once fewer than n came
  // (without a LIMIT every row comes, and the cursor is at its end).
  const size_t left = st.rows.size() - st.next;
  size_t wanted = left;
  bool full = false;
  if (!s.expr.empty()) {
    const QVariant limit = evaluate(s.expr, f);
    if (limit.isNull() || limit.toDouble() < 0) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
    const size_t n = size_t(std::llround(limit.toDouble()));
    wanted = std::min(left, n);
    full = n > 0 && wanted == n;
  }
  const auto first = st.rows.begin() + qsizetype(st.next);
  const std::vector<std::vector<QVariant>> rows(first, first + qsizetype(wanted));
  st.next += wanted;
  st.count += qint64(wanted);
  st.found = full;
  bulkInto(s.targets, st.columns, rows, f);
}

void OraPlsql::forall(const Stmt& s, Frame& f) {
  // The indexes the statement runs for, in order.
  std::vector<qint64> indexes;
  if (s.bounds == Stmt::Range) {
    const QVariant lo = evaluate(s.expr, f), hi = evaluate(s.expr2, f);
    if (lo.isNull() || hi.isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
    for (qint64 i = qRound64(lo.toDouble()), last = qRound64(hi.toDouble()); i <= last; ++i) indexes.push_back(i);
  } else {
    const SqlTokens t = SignificantTokens(s.what);
    const Place p = walk(t, 0, s.what, f, false);
    if (!p.var || p.var->kind != Var::Collection || p.end + 1 != t.size()) undeclared(s.what, s.at);
    Var& c = *p.var;
    if (c.collection != Var::Assoc && c.isNull) throw EOraError(6531, QStringLiteral("Reference to uninitialized collection"));
    std::optional<qint64> lo, hi;
    if (!s.expr.empty()) lo = qRound64(evaluate(s.expr, f).toDouble()), hi = qRound64(evaluate(s.expr2, f).toDouble());
    if (const Elements* items = c.elements.get())
      for (const auto& [key, value] : items->items) {
        if (s.bounds == Stmt::Indices) {
          if (c.textKeys) plsError(s.at, QStringLiteral("PLS-00657: Implementation restriction: bulk SQL with associative arrays with VARCHAR2 key is not supported."));
          if ((!lo || key.n >= *lo) && (!hi || key.n <= *hi)) indexes.push_back(key.n);
        } else {
          if (value.value.isNull()) throw EOraError(22160, QStringLiteral("element at index [%1] does not exist").arg(key.n));
          indexes.push_back(qRound64(value.value.toDouble()));
        }
      }
  }
  const Stmt& statement = s.body->front();
  OpenScope open(f);
  Var index;
  index.constant = true;
  FBulkRows.clear();
  FBulkErrors.clear();
  qint64 total = 0, pass = 0;
  // The rows of the passes that ran stay, and SQL%ROWCOUNT counts them, however the statement ends.
  struct Count {
    OraPlsql& p;
    const qint64& total;
    ~Count() { p.FSqlRan = true, p.FSqlRows = total; }
  } count{*this, total};
  for (qint64 i : indexes) {
    index.value = i;
    f.scopes.back().vars[s.name] = index;
    ++pass;
    try {
      if (statement.kind == Stmt::ExecImmediate) execImmediate(statement, f);
      else runSqlStmt(statement, f);
    } catch (const EOraError& e) {
      // SAVE EXCEPTIONS: a failed pass is noted and the next one runs; a cancel ends the statement.
      if (!s.save || e.ErrorCode() == oraUserCancel || e.ErrorCode() <= 0) throw;
      FBulkErrors.push_back({pass, e.ErrorCode()});
      FBulkRows[i] = 0;
      continue;
    }
    FBulkRows[i] = FSqlRows;
    total += FSqlRows;
  }
  if (!FBulkErrors.empty()) throw EOraError(24381, QStringLiteral("error(s) in array DML"));
}

// SQL%BULK_EXCEPTIONS.COUNT, SQL%BULK_EXCEPTIONS(j).ERROR_INDEX and .ERROR_CODE.
std::optional<OraPlsql::Piece> OraPlsql::bulkExceptionsPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds) {
  auto bind = [&](const QVariant& v) {
    const QString name = QStringLiteral("PLSQL$%1").arg(binds.size());
    binds.push_back({name, v, ptInput});
    return u':' + name;
  };
  size_t k = i + 3;
  if (t[k].kind == SqlToken::Dot && t[k + 1].isWord("COUNT")) return Piece{k + 1, bind(qint64(FBulkErrors.size()))};
  if (t[k].kind != SqlToken::LParen) return std::nullopt;
  int depth = 0;
  size_t close = k;
  for (; close < t.size(); ++close) {
    if (t[close].kind == SqlToken::LParen) ++depth;
    else if (t[close].kind == SqlToken::RParen && --depth == 0) break;
  }
  if (close + 2 >= t.size() || t[close + 1].kind != SqlToken::Dot) return std::nullopt;
  const bool index = t[close + 2].isWord("ERROR_INDEX");
  if (!index && !t[close + 2].isWord("ERROR_CODE"))
    throw EOraError(6550, QStringLiteral("PLS-00302: component '%1' must be declared").arg(t[close + 2].name()));
  const QVariant j = evaluate(Expr{text.mid(t[k].pos + 1, t[close].pos - t[k].pos - 1), {}, {}}, f);
  const qint64 n = j.isNull() ? 0 : qRound64(j.toDouble());
  if (n < 1 || n > qint64(FBulkErrors.size())) throw EOraError(1403, QStringLiteral("no data found"));
  const BulkError& e = FBulkErrors[size_t(n - 1)];
  return Piece{close + 2, bind(index ? e.index : qint64(e.code))};
}

}  // namespace oradb
