// Oracle and T-SQL scanner throughput over large generated scripts: MB/s of UTF-16 input, and
// matches per second (the per-token cost is the time over the "tokens" rate).
#include <benchmark/benchmark.h>

#include <string>

#include "core/SourceToken.h"
#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "facade/Korvel.h"

namespace {

// A script of mixed statements: queries with comments, strings and numbers, DML, a PL/SQL block.
const std::u16string kOracleChunk =
    u"/* monthly report */\r\n"
    u"SELECT e.employee_id, e.last_name || ', ' || e.first_name AS full_name, d.department_name,\r\n"
    u"       NVL(e.commission_pct, 0) * 1.5e2 AS bonus, q'[it's]' AS note\r\n"
    u"  FROM employees e, departments d -- join the old way\r\n"
    u" WHERE e.department_id = d.department_id (+)\r\n"
    u"   AND e.hire_date >= TO_DATE('2001-01-01', 'YYYY-MM-DD') AND e.salary <> :min_salary\r\n"
    u" ORDER BY 2, 3 DESC;\r\n"
    u"UPDATE \"Employees\" SET salary = salary * 1.05 WHERE employee_id IN (100, 101, 102);\r\n"
    u"BEGIN\r\n  FOR r IN (SELECT * FROM dual) LOOP\r\n    x := x + 1;\r\n  END LOOP;\r\nEND;\r\n/\r\n";

// The same for T-SQL: bracketed names, variables, N strings, a batch with its separator.
const std::u16string kMssqlChunk =
    u"/* monthly report */\r\n"
    u"SELECT e.[employee_id], e.last_name + N', ' + e.first_name AS full_name, d.department_name,\r\n"
    u"       ISNULL(e.commission_pct, 0) * 1.5e2 AS bonus, @rate AS rate\r\n"
    u"  FROM dbo.employees AS e INNER JOIN [dbo].[departments] d -- join the new way\r\n"
    u"    ON e.department_id = d.department_id\r\n"
    u" WHERE e.hire_date >= CONVERT(date, '2001-01-01') AND e.salary <> @min_salary\r\n"
    u" ORDER BY 2, 3 DESC;\r\n"
    u"UPDATE \"Employees\" SET salary = salary * 1.05 WHERE employee_id IN (100, 101, 102);\r\n"
    u"IF @@ROWCOUNT > 0\r\nBEGIN\r\n  SET @x = @x + 1;\r\n  EXEC sp_log N'done';\r\nEND\r\nGO\r\n";

std::u16string GenerateScript(std::size_t targetUnits, const std::u16string& chunk = kOracleChunk)
{
    std::u16string s;
    s.reserve(targetUnits + chunk.size());
    while (s.size() < targetUnits) s += chunk;
    return s;
}

const std::u16string& Script()
{
    static const std::u16string s = GenerateScript(8u << 20);  // 8 Mi code units, 16 MB
    return s;
}

const std::u16string& MssqlScript()
{
    static const std::u16string s = GenerateScript(8u << 20, kMssqlChunk);
    return s;
}

// The bare scan: every match of the text, no token filled.
template <class Lexer>
void ScanRaw(benchmark::State& state, const std::u16string& text)
{
    Lexer lexer;
    for (auto _ : state) {
        lexer.SetInput(text);
        int tokens = 0;
        while (lexer.yylex() != 0) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}

void BM_OracleScanRaw(benchmark::State& state) { ScanRaw<TLzLexerOracle>(state, Script()); }
BENCHMARK(BM_OracleScanRaw)->Unit(benchmark::kMillisecond);

// Every match of the script into one reused Match, read by next(lexer, match).
template <class Match, class Lexer = TLzLexerOracle, class Next>
void ScanMatches(benchmark::State& state, Next next, const std::u16string& text = Script())
{
    Lexer lexer;
    for (auto _ : state) {
        lexer.SetInput(text);
        int tokens = 0;
        Match match;
        while (next(lexer, match) != 0) ++tokens;
        benchmark::DoNotOptimize(tokens);
        state.counters["tokens"] = benchmark::Counter(tokens, benchmark::Counter::kIsIterationInvariantRate);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}

void BM_OracleScanTokens(benchmark::State& state)
{
    ScanMatches<TSourceToken>(state, [](TLzLexerOracle& lexer, TSourceToken& t) { return lexer.yylexwrap(&t); });
}
BENCHMARK(BM_OracleScanTokens)->Unit(benchmark::kMillisecond);

// The same matches as records, no token object (the output check's scan).
void BM_OracleScanRecords(benchmark::State& state)
{
    ScanMatches<TLzScannedToken>(state, [](TLzLexerOracle& lexer, TLzScannedToken& t) { return lexer.yylexscan(t); });
}
BENCHMARK(BM_OracleScanRecords)->Unit(benchmark::kMillisecond);

// T-SQL: the same over a script of its own.
void BM_MssqlScanRaw(benchmark::State& state) { ScanRaw<TLzLexerMssql>(state, MssqlScript()); }
BENCHMARK(BM_MssqlScanRaw)->Unit(benchmark::kMillisecond);

void BM_MssqlScanRecords(benchmark::State& state)
{
    ScanMatches<TLzScannedToken, TLzLexerMssql>(
        state, [](TLzLexerMssql& lexer, TLzScannedToken& t) { return lexer.yylexscan(t); }, MssqlScript());
}
BENCHMARK(BM_MssqlScanRecords)->Unit(benchmark::kMillisecond);

// The facade's tokenizing pass and statement splitting over the same kind of script.
void BM_OracleTokenizeAndSplit(benchmark::State& state)
{
    const std::u16string text = GenerateScript(1u << 20);
    for (auto _ : state) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(text);
        benchmark::DoNotOptimize(k.GetRawSqlStatements());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_OracleTokenizeAndSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
