// Formatting throughput over a large generated script of Oracle queries: MB/s of UTF-16 input,
// and how far one call raises the process's resident memory above what it held just before the
// call, per input byte (the largest over the calls; the first call sets it).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "dialects/oracle/OracleSqlParser.h"
#include "engine/FormatFacade.h"
#include "engine/Korvel.h"
#include "engine/LibraryEntry.h"

namespace {

// A "Vm...:" line of /proc/self/status, in bytes (0 when absent).
std::size_t StatusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return static_cast<std::size_t>(std::stoull(line.substr(key.size()))) * 1024;
    return 0;
}

// The resident memory now, and the high-water mark since the last reset.
std::size_t Resident() { return StatusBytes("VmRSS:"); }
std::size_t PeakResident()
{
    const std::size_t hwm = StatusBytes("VmHWM:");
    if (hwm > 0)
        return hwm;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// Starts a new high-water mark at the current resident size, so that the peak of a call is not
// hidden under an earlier, higher one. False where the kernel does not offer it.
bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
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
    std::size_t growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The mark is reset where the kernel allows; otherwise the measure is taken from the
        // process's earlier peak, which can only under-count.
        const std::size_t before = ResetPeakResident() ? Resident() : PeakResident();
        state.ResumeTiming();
        const std::u16string answer = FormatSQLTextWith(text, 1, FormatWithFacade, noOptionsFile);
        const std::size_t peak = PeakResident();
        growth = std::max(growth, peak > before ? peak - before : 0);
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
