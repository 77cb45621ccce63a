// Formatting throughput of one large package body (a few hundred procedures and functions with
// declarations, cursors, embedded SQL, dynamic SQL, bulk collect and exception handlers): MB/s
// of UTF-16 input through the library entry. Compare with BM_FormatOracleScript of format_bench,
// the query script the rest of the formatter is measured by.
#include <benchmark/benchmark.h>

#include <string>

#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "facade/LibraryEntry.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/UpdateStatement.h"

namespace {

std::u16string Number(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// One package body of about targetUnits UTF-16 code units.
std::u16string GeneratePackageBody(std::size_t targetUnits)
{
    std::u16string s = u"create or replace package body big_pkg as\r\n"
                       u"  g_calls pls_integer := 0;\r\n"
                       u"  cursor c_orders(p_customer number) is select order_id, total from orders "
                       u"where customer_id = p_customer order by created_at;\r\n";
    for (int i = 1; s.size() < targetUnits; ++i) {
        const std::u16string n = Number(i);
        s += u"\r\n  -- keeps the totals of customer group " + n + u"\r\n"
             u"  procedure refresh_" + n + u"(p_customer in number, p_factor in number default 1.0, p_count out number) is\r\n"
             u"    type id_tab is table of number index by pls_integer;\r\n"
             u"    v_ids   id_tab;\r\n"
             u"    v_total number := 0;\r\n"
             u"    v_sql   varchar2(400) := 'update totals set amount = amount * :f where customer_id = :c';\r\n"
             u"  begin\r\n"
             u"    select order_id bulk collect into v_ids from orders where customer_id = p_customer and status <> 'X';\r\n"
             u"    select nvl(sum(total), 0) into v_total from orders where customer_id = p_customer;\r\n"
             u"    execute immediate v_sql using p_factor, p_customer;\r\n"
             u"    insert into audit_log (id, text) values (audit_seq.nextval, 'refresh " + n + u" ' || v_total);\r\n"
             u"    p_count := v_ids.count;\r\n"
             u"    g_calls := g_calls + 1;\r\n"
             u"  exception\r\n"
             u"    when no_data_found then\r\n"
             u"      p_count := 0;\r\n"
             u"    when others then\r\n"
             u"      rollback;\r\n"
             u"      raise;\r\n"
             u"  end refresh_" + n + u";\r\n"
             u"\r\n"
             u"  function total_" + n + u"(p_customer number) return number deterministic is\r\n"
             u"    v_total number;\r\n"
             u"  begin\r\n"
             u"    select sum(o.total * nvl(r.rate, 1)) into v_total from orders o left join rates r on r.currency = "
             u"o.currency where o.customer_id = p_customer;\r\n"
             u"    return round(v_total, 2);\r\n"
             u"  end total_" + n + u";\r\n";
    }
    s += u"end big_pkg;\r\n/\r\n";
    return s;
}

const std::u16string& PackageBody()
{
    static const std::u16string s = GeneratePackageBody(1u << 19);  // 512 Ki code units, 1 MB
    return s;
}

void BM_FormatPackageBody(benchmark::State& state)
{
    RegisterOracleSqlGrammar();
    RegisterPlsqlGrammar();
    // The entry reaches the statement classes through the library's seams; naming them links
    // them in.
    const TKorvel facade(DbVOracle);
    const TInsertSqlStatement insert(DbVOracle);
    const TUpdateSqlStatement update(DbVOracle);
    const TDeleteSqlStatement del(DbVOracle);
    benchmark::DoNotOptimize(&facade);
    benchmark::DoNotOptimize(&insert);
    benchmark::DoNotOptimize(&update);
    benchmark::DoNotOptimize(&del);
    const std::u16string& text = PackageBody();
    std::size_t answerSize = 0;
    bool laidOut = false;
    for (auto _ : state) {
        const std::u16string answer = FormatSQLTextWith(text, 1, FormatWithFacade, "/nonexistent/Quillet.ini");
        answerSize = answer.size();
        // A package the grammar read is written in capitals; one written as typed is not.
        laidOut = answer.find(u"CREATE OR REPLACE PACKAGE BODY") != std::u16string::npos;
        benchmark::DoNotOptimize(answer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
    state.counters["answer_units"] = static_cast<double>(answerSize);
    state.counters["laid_out"] = laidOut ? 1 : 0;
}
BENCHMARK(BM_FormatPackageBody)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
