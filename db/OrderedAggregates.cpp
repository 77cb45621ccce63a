// Aggregates and window functions that read their rows in an order the
// engine's own ones do not keep: PERCENTILE_CONT and PERCENTILE_DISC (WITHIN
// GROUP), an aggregate's KEEP (DENSE_RANK FIRST | LAST ORDER BY ...), and
// FIRST_VALUE, LAST_VALUE, NTH_VALUE, LAG and LEAD with IGNORE NULLS. The translator
// writes each form as a call of one of the functions here (Expressions.cpp).
#include "db/DecimalMath.h"
#include "db/SqlFunctionSupport.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace oradb {
namespace {

// One value of a row, as the engine gave it (so that it is answered the same).
class Kept {
public:
  explicit Kept(sqlite3_value* v) : FValue(sqlite3_value_dup(v)) {}
  Kept(Kept&& o) noexcept : FValue(std::exchange(o.FValue, nullptr)) {}
  Kept& operator=(Kept&& o) noexcept {
    std::swap(FValue, o.FValue);
    return *this;
  }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  ~Kept() { sqlite3_value_free(FValue); }
  sqlite3_value* value() const { return FValue; }
  bool null() const { return !FValue || sqlite3_value_type(FValue) == SQLITE_NULL; }

private:
  sqlite3_value* FValue;
};

bool numeric(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT || isExactNumber(v);
}

// The server's order of two values that are not NULL: numbers by value,
// characters (and dates, which the engine keeps as ISO texts) by their codes.
int compareValues(sqlite3_value* x, sqlite3_value* y) {
  if (numeric(x) && numeric(y)) return decimalOf(x).Compare(decimalOf(y));
  const int c = QString::compare(textOf(x), textOf(y));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The rows of one group: a value and its sort keys each; the leading
// arguments that describe the call, read once.
struct Rows {
  struct Row {
    Kept value;
    std::vector<Kept> keys;
  };
  std::deque<Row> rows;
  QString how;   // what to work out (see each function)
  QString order;  // per key: A or D, then F or L for where NULLs go
  OraDecimal fraction;
  bool started = false;
};

Rows* rowsOf(sqlite3_context* c, bool make) { return aggregateState<Rows>(c, make); }

// The final call owns the group's rows; a window's value call only reads them.
std::unique_ptr<Rows> takeRows(sqlite3_context* c) { return takeAggregateState<Rows>(c); }

// The oldest row leaves a window's frame first.
void dropOldest(sqlite3_context* c, int, sqlite3_value**) {
  if (Rows* r = rowsOf(c, false); r && !r->rows.empty()) r->rows.pop_front();
}

// ---- PERCENTILE_CONT / PERCENTILE_DISC --------------------------------------

// ORA_PERCENTILE(value, fraction, how): how is C (continuous) or D
// (discrete), then A or D for the order of the values.
void percentileStep(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    Rows* r = rowsOf(c, true);
    if (!r) return sqlite3_result_error_nomem(c);
    if (!r->started) {
      if (isNull(a[1])) throw EOraError(30493, QStringLiteral("The percentile value should be a number between 0 and 1."));
      const OraDecimal p = decimalOf(a[1]);
      if (p.IsNegative() || p.Compare(OraDecimal::FromInteger(1)) > 0)
        throw EOraError(30493, QStringLiteral("The percentile value should be a number between 0 and 1."));
      r->fraction = p;
      r->how = textOf(a[2]);
      r->started = true;
    }
    if (isNull(a[0])) return;
    if (r->how.startsWith(u'C') && !numeric(a[0]))
      throw EOraError(3001, QStringLiteral("unimplemented feature: PERCENTILE_CONT of other values than numbers in the embedded database"));
    r->rows.push_back({Kept(a[0]), {}});
  });
}

void percentileAnswer(sqlite3_context* c, const Rows* r) {
  if (!r || r->rows.empty()) return sqlite3_result_null(c);
  std::vector<sqlite3_value*> v;
  for (const Rows::Row& row : r->rows) v.push_back(row.value.value());
  const bool descending = r->how.size() > 1 && r->how[1] == u'D';
  std::stable_sort(v.begin(), v.end(), [&](sqlite3_value* x, sqlite3_value* y) {
    const int cmp = compareValues(x, y);
    return descending ? cmp > 0 : cmp < 0;
  });
  const OraDecimal n = OraDecimal::FromInteger(qint64(v.size()));
  if (r->how.startsWith(u'D')) {
    // The first value whose share of the rows up to it reaches the fraction.
    const OraDecimal at = r->fraction * n;
    qint64 k = at.Rounded(0, true).ToInteger();
    if (OraDecimal::FromInteger(k).Compare(at) < 0) ++k;
    return sqlite3_result_value(c, v[size_t(std::clamp<qint64>(k, 1, qint64(v.size())) - 1)]);
  }
  // Between the two rows around 1 + fraction * (n - 1), in proportion.
  const OraDecimal one = OraDecimal::FromInteger(1);
  const OraDecimal rn = one + r->fraction * (n - one);
  const OraDecimal low = rn.Rounded(0, true);
  const qint64 lo = low.ToInteger();
  const OraDecimal x = decimalOf(v[size_t(lo - 1)]);
  if (low.Compare(rn) == 0) return resultDecimal(c, x);
  const OraDecimal y = decimalOf(v[size_t(lo)]);
  resultDecimal(c, x + (rn - low) * (y - x));
}

void percentileFinal(sqlite3_context* c) {
  guarded(c, [&] { percentileAnswer(c, takeRows(c).get()); });
}

void percentileValue(sqlite3_context* c) {
  guarded(c, [&] { percentileAnswer(c, rowsOf(c, false)); });
}

// ---- KEEP (DENSE_RANK FIRST | LAST ORDER BY ...) ----------------------------

// ORA_KEEP(how, order, value, key...): how is the aggregate's name, a colon
// and F or L; order holds two letters per key (A or D, then F or L for NULLs).
void keepStep(sqlite3_context* c, int n, sqlite3_value** a) {
  Rows* r = rowsOf(c, true);
  if (!r) return sqlite3_result_error_nomem(c);
  if (!r->started) {
    r->how = textOf(a[0]);
    r->order = textOf(a[1]);
    r->started = true;
  }
  Rows::Row row{Kept(a[2]), {}};
  for (int i = 3; i < n; ++i) row.keys.emplace_back(a[i]);
  r->rows.push_back(std::move(row));
}

// The order of two rows by their keys, NULLs where the order says.
int compareKeys(const Rows::Row& x, const Rows::Row& y, const QString& order) {
  for (size_t k = 0; k < x.keys.size(); ++k) {
    const bool descending = order.size() > int(2 * k) && order[int(2 * k)] == u'D';
    const bool nullsFirst = order.size() > int(2 * k + 1) && order[int(2 * k + 1)] == u'F';
    const bool xn = x.keys[k].null(), yn = y.keys[k].null();
    if (xn || yn) {
      if (xn && yn) continue;
      return xn == nullsFirst ? -1 : 1;
    }
    const int cmp = compareValues(x.keys[k].value(), y.keys[k].value());
    if (cmp) return descending ? -cmp : cmp;
  }
  return 0;
}

void keepAnswer(sqlite3_context* c, const Rows* r) {
  if (!r || r->rows.empty()) return sqlite3_result_null(c);
  const QString function = r->how.section(u':', 0, 0);
  const bool last = r->how.section(u':', 1, 1) == u"L";
  const Rows::Row* best = &r->rows.front();
  for (const Rows::Row& row : r->rows) {
    const int cmp = compareKeys(row, *best, r->order);
    if (last ? cmp > 0 : cmp < 0) best = &row;
  }
  std::vector<sqlite3_value*> values;
  for (const Rows::Row& row : r->rows)
    if (!row.value.null() && compareKeys(row, *best, r->order) == 0) values.push_back(row.value.value());
  if (function == u"COUNT") return sqlite3_result_int64(c, qint64(values.size()));
  if (values.empty()) return sqlite3_result_null(c);
  if (function == u"MIN" || function == u"MAX") {
    const bool max = function == u"MAX";
    sqlite3_value* pick = values.front();
    for (sqlite3_value* v : values)
      if (compareValues(v, pick) * (max ? 1 : -1) > 0) pick = v;
    return sqlite3_result_value(c, pick);
  }
  OraDecimal sum, squares;
  for (sqlite3_value* v : values) {
    const OraDecimal d = decimalOf(v);
    sum = sum + d;
    squares = squares + d * d;
  }
  const OraDecimal n = OraDecimal::FromInteger(qint64(values.size()));
  if (function == u"SUM") return resultDecimal(c, sum);
  if (function == u"AVG") return resultDecimal(c, sum / n);
  // The sample variance; the server answers 0 for one row.
  const OraDecimal variance = values.size() < 2 ? OraDecimal()
                                                : (n * squares - sum * sum) / (n * (n - OraDecimal::FromInteger(1)));
  if (function == u"VARIANCE") return resultDecimal(c, variance);
  resultDecimal(c, DecimalApply(DecimalFunction::Sqrt, variance));  // STDDEV
}

void keepFinal(sqlite3_context* c) {
  guarded(c, [&] { keepAnswer(c, takeRows(c).get()); });
}

void keepValue(sqlite3_context* c) {
  guarded(c, [&] { keepAnswer(c, rowsOf(c, false)); });
}

// ---- IGNORE NULLS -----------------------------------------------------------

// ORA_NONNULL(value, how, nth) over a window: how is F (the frame's nth
// value that is not NULL from its start) or L (from its end); NULL when the
// frame has fewer. LAG and LEAD read the frame of the rows before or after
// the current one, and their default stands in for NULL.
void nonNullStep(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    Rows* r = rowsOf(c, true);
    if (!r) return sqlite3_result_error_nomem(c);
    if (!r->started) {
      r->how = textOf(a[1]);
      const OraDecimal nth = isNull(a[2]) ? OraDecimal() : decimalOf(a[2]);
      if (nth.IsNegative() || nth.IsZero() || !nth.FitsInteger())
        throw EOraError(3001, QStringLiteral("unimplemented feature: an offset below 1 with IGNORE NULLS in the embedded database"));
      r->fraction = nth;
      r->started = true;
    }
    r->rows.push_back({Kept(a[0]), {}});
  });
}

void nonNullAnswer(sqlite3_context* c, const Rows* r) {
  if (!r || r->rows.empty()) return sqlite3_result_null(c);
  qint64 wanted = r->fraction.ToInteger();
  if (r->how == u"L") {
    for (auto it = r->rows.rbegin(); it != r->rows.rend(); ++it)
      if (!it->value.null() && --wanted == 0) return sqlite3_result_value(c, it->value.value());
  } else {
    for (const Rows::Row& row : r->rows)
      if (!row.value.null() && --wanted == 0) return sqlite3_result_value(c, row.value.value());
  }
  sqlite3_result_null(c);
}

void nonNullFinal(sqlite3_context* c) {
  guarded(c, [&] { nonNullAnswer(c, takeRows(c).get()); });
}

void nonNullValue(sqlite3_context* c) {
  guarded(c, [&] { nonNullAnswer(c, rowsOf(c, false)); });
}

}  // namespace

void RegisterOrderedAggregates(sqlite3* db, FunctionContext* context) {
  sqlite3_create_window_function(db, "ORA_PERCENTILE", 3, SQLITE_UTF8, context, percentileStep, percentileFinal, percentileValue,
                                 dropOldest, nullptr);
  sqlite3_create_window_function(db, "ORA_KEEP", -1, SQLITE_UTF8, context, keepStep, keepFinal, keepValue, dropOldest, nullptr);
  sqlite3_create_window_function(db, "ORA_NONNULL", 3, SQLITE_UTF8, context, nonNullStep, nonNullFinal, nonNullValue, dropOldest,
                                 nullptr);
}

}  // namespace oradb
