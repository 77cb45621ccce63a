// Formatting runs on several threads at once, each with its own options, give each text the
// answer it has when formatted alone; the library entry keeps its answers beside them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OutputTestSupport.h"
#include "core/FmtOpt.h"
#include "core/RunContext.h"
#include "facade/FormatFacade.h"
#include "facade/LibraryEntry.h"

namespace {

const std::u16string kOracleScript =
    u"select e.empno, e.ename, d.dname, sum(s.amount) total from emp e join dept d on d.deptno = e.deptno "
    u"left join sales s on s.empno = e.empno where e.hiredate > sysdate - 365 and (d.loc = 'DALLAS' or "
    u"d.loc = 'BOSTON') group by e.empno, e.ename, d.dname having sum(s.amount) > 1000 order by total desc;\n"
    u"update emp set sal = sal * 1.1, comm = nvl(comm, 0) + 100 where deptno in (select deptno from dept "
    u"where loc = 'NEW YORK');\n"
    u"insert into audit_log (id, who, what, at) values (audit_seq.nextval, user, 'raise', systimestamp);\n"
    u"merge into bonus b using (select empno, sal from emp where job = 'SALESMAN') x on (b.empno = x.empno) "
    u"when matched then update set b.amount = x.sal * 0.1 when not matched then insert (empno, amount) "
    u"values (x.empno, x.sal * 0.1);\n"
    u"select case when a.x > 1 then 'big' when a.x < 0 then 'negative' else 'small' end kind, "
    u"decode(a.y, 1, 'one', 2, 'two', 'many') || '-' || a.z label from t a where a.id in (1, 2, 3);\n";

const std::u16string kMssqlScript =
    u"select top 10 o.OrderID, c.CompanyName, sum(od.Quantity * od.UnitPrice) as Total from Orders o "
    u"inner join Customers c on c.CustomerID = o.CustomerID inner join [Order Details] od on od.OrderID = "
    u"o.OrderID where o.OrderDate >= '19970101' group by o.OrderID, c.CompanyName order by Total desc\n"
    u"go\n"
    u"declare @n int = 0\n"
    u"while @n < 10 begin set @n = @n + 1 if @n % 2 = 0 print 'even' else print 'odd' end\n"
    u"go\n"
    u"update Products set UnitPrice = UnitPrice * 1.05 where CategoryID in (select CategoryID from "
    u"Categories where CategoryName like 'Bev%')\n";

const std::u16string kPlsqlScript =
    u"create or replace package body payroll as\n"
    u"  procedure raise_salary(p_empno in number, p_pct in number) is\n"
    u"    v_sal emp.sal%type;\n"
    u"  begin\n"
    u"    select sal into v_sal from emp where empno = p_empno for update;\n"
    u"    if v_sal is null then raise no_data_found; elsif p_pct > 50 then "
    u"raise_application_error(-20001, 'too much'); end if;\n"
    u"    update emp set sal = v_sal * (1 + p_pct / 100) where empno = p_empno;\n"
    u"    for r in (select empno, ename from emp where mgr = p_empno) loop "
    u"dbms_output.put_line(r.ename || ' reports to ' || p_empno); end loop;\n"
    u"  exception when no_data_found then null; when others then rollback; raise;\n"
    u"  end raise_salary;\n"
    u"  function total(p_deptno number) return number is v number; begin select sum(sal) into v from "
    u"emp where deptno = p_deptno; return nvl(v, 0); end;\n"
    u"end payroll;\n"
    u"/\n";

// One options set of a run: how it differs from the defaults.
struct TOptionSet {
    const char* name;
    std::function<void(TLzFmtOpt&)> apply;
};

const std::vector<TOptionSet>& OptionSets()
{
    static const std::vector<TOptionSet> sets = {
        {"defaults", [](TLzFmtOpt&) {}},
        {"lower, indent 6, width 60",
         [](TLzFmtOpt& o) {
             o.Setcase_keywords(coLowercase);
             o.SetIndentLen(6);
             o.SetLineWidth(60);
         }},
        {"init caps, indent 1, width 40, comma before",
         [](TLzFmtOpt& o) {
             o.Setcase_keywords(coInitCap);
             o.SetIndentLen(1);
             o.SetLineWidth(40);
             o.SetSelect_Columnlist_Comma(lfBeforeComma);
         }},
    };
    return sets;
}

struct TJob {
    const char* script;
    const std::u16string* text;
    TDbVendor vendor;
    std::size_t options;
};

// The answer of a run with its own options object, on the calling thread.
std::u16string FormatInOwnRun(const TJob& job)
{
    TLzFmtOpt options(nullptr);
    OptionSets()[job.options].apply(options);
    TLzRunContext run(&options);
    const TLzRunScope scope(run);
    std::u16string answer;
    const int result = FormatTextWithFacade(*job.text, job.vendor, answer);
    EXPECT_LE(result, 0) << job.script << " with " << OptionSets()[job.options].name;
    return answer;
}

// Runs each job on a thread of its own, `rounds` times over, and counts the answers that differ
// from the expected ones.
int CountMismatches(const std::vector<TJob>& jobs, const std::vector<std::u16string>& expected, int rounds,
                    std::string& first)
{
    std::atomic<int> mismatches{0};
    std::mutex firstLock;
    std::vector<std::thread> threads;
    for (std::size_t j = 0; j < jobs.size(); ++j)
        threads.emplace_back([&, j] {
            for (int round = 0; round < rounds; ++round) {
                if (FormatInOwnRun(jobs[j]) == expected[j])
                    continue;
                if (mismatches.fetch_add(1) == 0) {
                    const std::lock_guard<std::mutex> lock(firstLock);
                    first = std::string(jobs[j].script) + " with " + OptionSets()[jobs[j].options].name;
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    return mismatches.load();
}

TEST(ConcurrentRunsTest, ThreadsWithTheirOwnOptionsGetTheirSingleThreadAnswers)
{
    // Every script under two option sets, so that a run reading another's options or layout
    // state shows in its answer.
    const std::vector<TJob> jobs = {
        {"Oracle SQL", &kOracleScript, DbVOracle, 1}, {"T-SQL", &kMssqlScript, DbVMssql, 2},
        {"PL/SQL", &kPlsqlScript, DbVOracle, 0},      {"Oracle SQL", &kOracleScript, DbVOracle, 2},
        {"T-SQL", &kMssqlScript, DbVMssql, 0},        {"PL/SQL", &kPlsqlScript, DbVOracle, 1},
    };
    std::vector<std::u16string> expected;
    for (const TJob& job : jobs)
        expected.push_back(FormatInOwnRun(job));
    // The option sets lay each script out differently, and none is answered as not valid.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NE(expected[j], expected[j + 3]) << jobs[j].script;
        EXPECT_EQ(expected[j].find(kNotValidSqlPrefix), std::u16string::npos) << jobs[j].script;
    }
    std::string first;
    EXPECT_EQ(CountMismatches(jobs, expected, 12, first), 0) << "first differing: " << first;
}

TEST(ConcurrentRunsTest, EntryCallsBesideOwnRunsKeepTheirAnswers)
{
    // The entry reads the options file into the shared options and formats with a copy: its
    // answer beside runs with their own options is its answer alone.
    const std::string noFile = ::testing::TempDir() + "tidewell_no_such_dir/Quillet.ini";
    const std::u16string alone = FormatSQLTextWith(std::u16string_view(kOracleScript), DbVOracle, FormatTextWithFacade, noFile);
    ASSERT_EQ(alone.find(kNotValidSqlPrefix), std::u16string::npos);
    std::atomic<int> mismatches{0};
    std::thread entry([&] {
        for (int round = 0; round < 12; ++round)
            if (FormatSQLTextWith(std::u16string_view(kOracleScript), DbVOracle, FormatTextWithFacade, noFile) != alone)
                ++mismatches;
    });
    const TJob own{"T-SQL", &kMssqlScript, DbVMssql, 1};
    const std::u16string ownAlone = FormatInOwnRun(own);
    for (int round = 0; round < 12; ++round)
        if (FormatInOwnRun(own) != ownAlone)
            ++mismatches;
    entry.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
