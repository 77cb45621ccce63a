// Formatting throughput over large generated scripts of Oracle queries and of Oracle DML (a data
// load of INSERT rows with a few UPDATE, DELETE and MERGE statements): MB/s of UTF-16 input,
// and how far one call raises the process's resident memory above what it held just before the
// call, per input byte (the largest over the calls; the first call sets it). Two single-statement
// shapes at growing sizes show whether a pass costs more than linear time in a statement's length.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "dialects/oracle/OracleSqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "facade/LibraryEntry.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"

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

// A data-load script: INSERT ... VALUES rows with numbers, dates, quoted strings and non-ASCII
// text, each row different, with a comment, an UPDATE, a DELETE and a MERGE every so often.
std::u16string GenerateDmlScript(std::size_t targetUnits)
{
    const char16_t* names[] = {u"O''Brien", u"Müller", u"Łukasz", u"Ægir", u"Zoë", u"Ñandú"};
    std::u16string s;
    s.reserve(targetUnits + 512);
    for (int row = 1; s.size() < targetUnits; ++row) {
        const std::string n = std::to_string(row);
        const std::u16string id(n.begin(), n.end());
        if (row % 50 == 1)
            s += u"-- batch " + id + u"\r\n";
        s += u"insert into customers (customer_id, name, city, created_on, balance) values (" + id + u", '" +
             names[row % 6] + u"', 'Kraków', to_date('2024-01-" + (row % 28 < 9 ? u"0" : u"") +
             std::u16string(1, static_cast<char16_t>(u'1' + row % 9)) + u"', 'YYYY-MM-DD'), " + id + u".25);\r\n";
        if (row % 200 == 0)
            s += u"update customers c set balance = (select sum(amount) from payments p where p.customer_id = "
                 u"c.customer_id) where c.customer_id <= " + id + u";\r\n"
                 u"delete from payments p where exists (select 1 from customers c where c.customer_id = "
                 u"p.customer_id and c.balance < 0);\r\n"
                 u"merge into totals t using (select customer_id, balance from customers) s on (t.id = "
                 u"s.customer_id) when matched then update set t.total = s.balance when not matched then "
                 u"insert (id, total) values (s.customer_id, s.balance);\r\n";
    }
    return s;
}

const std::u16string& DmlScript()
{
    static const std::u16string s = GenerateDmlScript(1u << 20);  // 1 Mi code units, 2 MB
    return s;
}

void FormatScript(benchmark::State& state, const std::u16string& text)
{
    RegisterOracleSqlGrammar();
    // The entry reaches the facade and the statement classes through the library's seams;
    // naming them links them in.
    const TKorvel facade(DbVOracle);
    benchmark::DoNotOptimize(&facade);
    const TInsertSqlStatement insert(DbVOracle);
    const TUpdateSqlStatement update(DbVOracle);
    const TDeleteSqlStatement del(DbVOracle);
    const TMergeSqlStatement merge(DbVOracle);
    benchmark::DoNotOptimize(&insert);
    benchmark::DoNotOptimize(&update);
    benchmark::DoNotOptimize(&del);
    benchmark::DoNotOptimize(&merge);
    const std::string noOptionsFile = "/nonexistent/Quillet.ini";
    std::size_t answerSize = 0;
    std::size_t growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The mark is reset where the kernel allows; otherwise the measure is taken from the
        // process's earlier peak, which can only under-count.
        const std::size_t before = ResetPeakResident() ? Resident() : PeakResident();
        state.ResumeTiming();
        const std::u16string answer = FormatSQLTextWith(text, 1, FormatTextWithFacade, noOptionsFile);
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

std::u16string Num(int i)
{
    const std::string n = std::to_string(i);
    return std::u16string(n.begin(), n.end());
}

// One statement on one line of about `targetUnits` code units: `head`, then item(0), item(1), ...
// until the size is reached, then `tail`. A pass that costs more than linear time in a line's or
// a list's length shows as a time per MB that grows with the size.
void FormatOneLine(benchmark::State& state, const char16_t* head, const char16_t* tail,
                   std::u16string (*item)(int))
{
    // Sizes in KiB of UTF-16 input (two bytes a code unit).
    const std::size_t targetUnits = static_cast<std::size_t>(state.range(0)) * 512;
    std::u16string text = head;
    text.reserve(targetUnits + 128);
    for (int i = 0; text.size() < targetUnits; ++i)
        text += item(i);
    text += tail;
    FormatScript(state, text);
}

// A select list of names, calls, operators and aliases.
std::u16string SelectListItem(int i)
{
    const std::u16string k = Num(i);
    const std::u16string sep = i > 0 ? u", " : u"";
    switch (i % 4) {
    case 0: return sep + u"t.c" + k;
    case 1: return sep + u"nvl(t.c" + k + u", 0) * 2 as a" + k;
    case 2: return sep + u"'s" + k + u"' || t.c" + k + u" b" + k;
    default: return sep + u"c" + k + u" + 1";
    }
}
BENCHMARK_CAPTURE(FormatOneLine, SelectList, u"select ", u" from t where t.id = 1;\r\n", SelectListItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1024)->Arg(2048)->Arg(4096);

// One table joined after another: each join condition names its table, so finding a name among
// the tables already read shows whether that lookup grows with the number of tables.
std::u16string JoinItem(int i)
{
    const std::u16string k = Num(i + 2);
    return u" join t" + k + u" on t" + k + u".id = t1.id";
}
BENCHMARK_CAPTURE(FormatOneLine, JoinChain, u"select a from t1", u";\r\n", JoinItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(128)->Arg(256)->Arg(512);

// One long IN list, one CASE of many arms, and one arithmetic chain whose links mix operators
// around parenthesized terms, each at two sizes: a pass that walks a list, the arms or the
// chain again for each of its items shows as a time or a peak per input byte that grows.
std::u16string InListItem(int i) { return (i > 0 ? u", " : u"") + Num(i * 7); }
BENCHMARK_CAPTURE(FormatOneLine, InList, u"select a from t where b in (", u");\r\n", InListItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(512)->Arg(2048);

std::u16string CaseArmItem(int i) { return u" when c = " + Num(i) + u" then 'v" + Num(i) + u"'"; }
BENCHMARK_CAPTURE(FormatOneLine, CaseArms, u"select case", u" else null end x from t;\r\n", CaseArmItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(512)->Arg(2048);

std::u16string MixedChainItem(int i)
{
    const char16_t* const ops[] = {u" * ", u" - ", u" + ", u" / "};
    return (i > 0 ? std::u16string(ops[i % 4]) : std::u16string()) + u"(c" + Num(i) + u" + " + Num(i % 7) + u")";
}
BENCHMARK_CAPTURE(FormatOneLine, MixedChain, u"select ", u" x from t;\r\n", MixedChainItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(128)->Arg(512)->Arg(2048);

// Chains of one statement at two counts of links each (four times apart), built link by link:
// UNION ALL arms inside an INSERT, the INTO arms of an INSERT ALL, the queries of a WITH, the
// arms of a CASE, an AND chain of conditions and nested parentheses. A pass that walks the chain
// again for each link, or looks a name up by walking what came before, shows as a time or a peak
// per input byte that grows with the count.
void FormatChain(benchmark::State& state, const char16_t* head, const char16_t* tail, std::u16string (*link)(int))
{
    std::u16string text = head;
    for (int i = 0; i < state.range(0); ++i)
        text += link(i);
    text += tail;
    FormatScript(state, text);
}

std::u16string UnionArm(int i)
{
    return (i > 0 ? u" union all " : u"") + std::u16string(u"select ") + Num(i) + u", 'a" + Num(i) + u"' from dual";
}
BENCHMARK_CAPTURE(FormatChain, InsertUnionArms, u"insert into t (a, b) ", u";\r\n", UnionArm)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2000)->Arg(8000);

std::u16string InsertAllArm(int i)
{
    return u" into t" + Num(i % 97) + u" (a, b) values (" + Num(i) + u", 'v" + Num(i) + u"')";
}
BENCHMARK_CAPTURE(FormatChain, InsertAllArms, u"insert all", u" select * from dual;\r\n", InsertAllArm)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2000)->Arg(8000);

std::u16string WithQuery(int i)
{
    const std::u16string k = Num(i);
    return (i > 0 ? u", q" : u"q") + k + u" as (select " + k + u" a from " + (i > 0 ? u"q" + Num(i - 1) : u"dual") + u")";
}
BENCHMARK_CAPTURE(FormatChain, WithQueries, u"with ", u" select a from q0;\r\n", WithQuery)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2000)->Arg(8000);

BENCHMARK_CAPTURE(FormatChain, CaseArmChain, u"select case", u" else null end x from t;\r\n", CaseArmItem)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2000)->Arg(8000);

std::u16string AndLink(int i) { return (i > 0 ? u" and c" : u"c") + Num(i) + u" = " + Num(i * 3); }
BENCHMARK_CAPTURE(FormatChain, AndChain, u"select a from t where ", u";\r\n", AndLink)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2000)->Arg(8000);

// The depth is the count of links: as many closing parentheses follow the innermost term. Up to
// 500 levels the text fits one line, and the wrap scan of each level steps over the level inside
// it: the time per level stays flat. At 1,000 levels the text no longer fits one line, so the
// indentation of the wrapped levels shows. 2,000 and 4,000 levels pass the parser's depth guard:
// the statement is refused, and the figure is the cost of finding that out.
void FormatNested(benchmark::State& state)
{
    const auto depth = static_cast<std::size_t>(state.range(0));
    std::u16string text = u"select " + std::u16string(depth, u'(') + u"1" + std::u16string(depth, u')');
    text += u" x from dual;\r\n";
    FormatScript(state, text);
}
BENCHMARK(FormatNested)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000);

void BM_FormatOracleScript(benchmark::State& state) { FormatScript(state, Script()); }
BENCHMARK(BM_FormatOracleScript)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FormatOracleDmlScript(benchmark::State& state) { FormatScript(state, DmlScript()); }
BENCHMARK(BM_FormatOracleDmlScript)->Unit(benchmark::kMillisecond)->Iterations(3);

// The DML script again, in a process that has just formatted one very large statement (the
// program keeps the library loaded between calls): the memory that statement took and gave back
// must not make the short statements after it slower than in a fresh process.
void BM_FormatOracleDmlScriptAfterLongStatement(benchmark::State& state)
{
    RegisterOracleSqlGrammar();
    std::u16string large = u"insert into t (a, b) ";
    for (int i = 0; i < 8000; ++i)
        large += UnionArm(i);
    large += u";\r\n";
    benchmark::DoNotOptimize(FormatSQLTextWith(large, 1, FormatTextWithFacade, "/nonexistent/Quillet.ini").size());
    FormatScript(state, DmlScript());
}
BENCHMARK(BM_FormatOracleDmlScriptAfterLongStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
