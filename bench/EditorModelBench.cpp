// Loading a 1,000,000-line SQL text into the editor's line buffer.
// Goals: below 1 s, and below 5 bytes of memory per input byte beyond the
// UTF-16 text of the lines themselves. Both are printed as counters
// ("extra_bytes_per_input_byte" is measured with the allocator's statistics).
#include "editor/InkEditStringList.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

QString MakeSql(int lines) {
  static const char* const kShapes[] = {
      "SELECT e.employee_id, e.last_name, d.department_name",
      "  FROM employees e JOIN departments d ON d.department_id = e.department_id",
      " WHERE e.salary > :min_salary AND e.hire_date < SYSDATE - 30",
      "   AND NVL(e.commission_pct, 0) = 0 -- no commission",
      " ORDER BY 2;",
      "",
      "\tUPDATE employees SET salary = salary * 1.05 WHERE employee_id = 101;",
  };
  QString text;
  text.reserve(static_cast<qsizetype>(lines) * 56);
  for (int i = 0; i < lines; ++i) {
    text += QLatin1String(kShapes[i % 7]);
    if (i + 1 < lines) text += QLatin1String("\r\n");
  }
  return text;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_LoadMillionLines(benchmark::State& state) {
  const QString text = MakeSql(1000000);
  double extraPerByte = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    TInkEditStringList list;
    list.SetTextStr(text);
    state.PauseTiming();
    const size_t after = HeapInUse();
    qsizetype chars = 0;
    for (int i = 0; i < list.Count(); ++i) chars += list.Get(i).size();
    const double extra = static_cast<double>(after - before) - 2.0 * static_cast<double>(chars);
    extraPerByte = extra / static_cast<double>(text.size());
    benchmark::DoNotOptimize(list.Count());
    state.ResumeTiming();
  }
  state.counters["extra_bytes_per_input_byte"] = extraPerByte;
  state.counters["input_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LongestLineAfterLoad(benchmark::State& state) {
  const QString text = MakeSql(1000000);
  TInkEditStringList list;
  list.SetTextStr(text);
  for (auto _ : state) {
    list.SetTabWidth(list.TabWidth() == 8 ? 4 : 8);  // invalidates every cached width
    benchmark::DoNotOptimize(list.LengthOfLongestLine());
  }
}
BENCHMARK(BM_LongestLineAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
