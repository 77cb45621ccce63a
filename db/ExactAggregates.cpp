// SUM and AVG over exact decimals, as aggregates and as window functions:
// the engine's own sums add binary doubles, so ten rows of 0.1 would not
// make 1. Whole numbers add as 64-bit integers until one would overflow.
#include "db/SqlFunctionSupport.h"

namespace oradb {
namespace {

struct ExactSum {
  long long count = 0;
  long long whole = 0;  // the sum while it is a whole 64-bit number
  bool decimal = false;  // the sum moved to `sum`
  OraDecimal sum;

  void Add(sqlite3_value* v, bool subtract) {
    if (!decimal && sqlite3_value_type(v) == SQLITE_INTEGER) {
      const long long x = sqlite3_value_int64(v);
      if (!(subtract ? __builtin_sub_overflow(whole, x, &whole) : __builtin_add_overflow(whole, x, &whole))) return;
    }
    if (!decimal) sum = OraDecimal::FromInteger(whole), decimal = true;
    const OraDecimal x = decimalOf(v);
    sum = subtract ? sum - x : sum + x;
  }
  OraDecimal Total() const { return decimal ? sum : OraDecimal::FromInteger(whole); }
};

ExactSum* state(sqlite3_context* c, bool create) { return aggregateState<ExactSum>(c, create); }

void step(sqlite3_context* c, sqlite3_value* v, bool subtract) {
  guarded(c, [&] {
    if (isNull(v)) return;
    ExactSum* s = state(c, true);
    if (!s) return sqlite3_result_error_nomem(c);
    s->Add(v, subtract);
    s->count += subtract ? -1 : 1;
  });
}
void sumStep(sqlite3_context* c, int, sqlite3_value** a) { step(c, a[0], false); }
void sumInverse(sqlite3_context* c, int, sqlite3_value** a) { step(c, a[0], true); }

void answer(sqlite3_context* c, bool average) {
  guarded(c, [&] {
    const ExactSum* s = state(c, false);
    if (!s || s->count == 0) return sqlite3_result_null(c);
    if (!average) return resultDecimal(c, s->Total());
    resultDecimal(c, s->Total() / OraDecimal::FromInteger(s->count));
  });
}
void sumValue(sqlite3_context* c) { answer(c, false); }
void avgValue(sqlite3_context* c) { answer(c, true); }

void release(sqlite3_context* c) { takeAggregateState<ExactSum>(c); }
void sumFinal(sqlite3_context* c) {
  sumValue(c);
  release(c);
}
void avgFinal(sqlite3_context* c) {
  avgValue(c);
  release(c);
}

}  // namespace

void RegisterExactAggregates(sqlite3* db, FunctionContext* context) {
  sqlite3_create_window_function(db, "SUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, sumStep, sumFinal, sumValue, sumInverse,
                                 nullptr);
  sqlite3_create_window_function(db, "AVG", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, sumStep, avgFinal, avgValue, sumInverse,
                                 nullptr);
}

}  // namespace oradb
