// Formatting throughput over a large generated script of Oracle queries: MB/s of UTF-16 input,
// and how far one call raises the process's peak resident memory, per input byte (measured on
// the first call, when the peak is set by formatting alone).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <string>

#include "dialects/oracle/OracleSqlParser.h"
#include "engine/FormatFacade.h"
#include "engine/Korvel.h"
#include "engine/LibraryEntry.h"

namespace {

// The process's peak resident memory so far, in bytes.
std::size_t PeakResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace

namespace {

// Queries of the forms the formatter lays out: select lists with aliases and expressions,
// several tables, conditions with AND/OR, IN and EXISTS subqueries, set operations, comments.
std::u16string GenerateScript(std::size_t targetUnits)
{
    const std::u16string chunk =
        u"/* monthly report */\r\n"
        u"select e.employee_id, e.last_name || ', ' || e.first_name as full_name, d.department_name dept,\r\n"
        u"  nvl(e.commission_pct, 0) * 1.5 bonus from employees e, departments d -- old style join\r\n"
        u"where e.department_id = d.department_id and e.salary > :min_salary or e.manager_id in\r\n"
        u"(select m.employee_id from employees m where m.job_id = 'MGR');\r\n"
        u"select distinct a, b, c from t1 union all select x, y, z from t2 where exists\r\n"
        u"(select 1 from t3 where t3.id = t2.id and t3.flag = 'Y');\r\n"
        u"select count(*) cnt, max(salary) from (select salary from employees where dept = 10) s;\r\n";
    std::u16string s;
    s.reserve(targetUnits + chunk.size());
    while (s.size() < targetUnits)
        s += chunk;
    return s;
}

const std::u16string& Script()
{
    static const std::u16string s = GenerateScript(1u << 20);  // 1 Mi code units, 2 MB
    return s;
}

void BM_FormatOracleScript(benchmark::State& state)
{
    RegisterOracleSqlGrammar();
    // The entry reaches the facade through a weak seam; naming the facade links it in.
    const TKorvel facade(DbVOracle);
    benchmark::DoNotOptimize(&facade);
    const std::u16string& text = Script();
    const std::string noOptionsFile = "/nonexistent/Quillet.ini";
    std::size_t answerSize = 0;
    const std::size_t before = PeakResident();
    std::size_t growth = 0;
    for (auto _ : state) {
        const std::u16string answer = FormatSQLTextWith(text, 1, FormatWithFacade, noOptionsFile);
        growth = std::max(growth, PeakResident() - before);
        answerSize = answer.size();
        benchmark::DoNotOptimize(answer.data());
    }
    const double inputBytes = static_cast<double>(text.size() * 2);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(inputBytes));
    state.counters["peak_bytes_per_input_byte"] = static_cast<double>(growth) / inputBytes;
    state.counters["answer_units"] = static_cast<double>(answerSize);
}
BENCHMARK(BM_FormatOracleScript)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
