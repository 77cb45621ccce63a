// Statements read through the library's Oracle grammar: MERGE, INSERT ALL /
// FIRST and GROUP BY ROLLUP / CUBE / GROUPING SETS, with the answers the
// server gives on the EMP/DEPT sample (departments' salaries: 10 7450,
// 20 6775, 30 5700, all 19925).
#include "OracleFixture.h"

#include "db/OraError.h"
#include "db/tree/OracleTree.h"

#include <atomic>
#include <thread>

using namespace oradb;

namespace {

using TreeStatementsTest = OracleTest;

// Each pair given to Check is a statement and its expected answer: rows joined by a semicolon,
// columns by a bar, or the ORA code of a refusal. Queries with several rows carry an ORDER BY,
// since the answer is compared as one text and grouping promises no order of its own.
TEST_F(TreeStatementsTest, RollupCubeAndGroupingSets) {
  // Ascending order puts NULL last, so a subtotal follows its details: for department 10, 2450 and
  // 5000 come before 10|NULL|7450. GROUPING_ID reads its arguments as bits, the first one highest:
  // a row with only job rolled up gives 1, only deptno 2, both 3. That tells apart rows whose
  // NULLs come from the grouping. In the HAVING case department 30 falls out with 5700, yet the
  // total stays 19925, because it is summed from the employees and not from the groups that are
  // left.
  Check({{"SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) ORDER BY deptno", "10|7450;20|6775;30|5700;NULL|19925"},
         {"SELECT deptno, job, SUM(sal) FROM emp GROUP BY ROLLUP(deptno, job) ORDER BY deptno, job",
          "10|MANAGER|2450;10|PRESIDENT|5000;10|NULL|7450;20|ANALYST|3000;20|CLERK|800;20|MANAGER|2975;20|NULL|6775;"
          "30|MANAGER|2850;30|SALESMAN|2850;30|NULL|5700;NULL|NULL|19925"},
         // a plain column beside ROLLUP is in every grouping set
         {"SELECT deptno, job, SUM(sal) FROM emp WHERE deptno < 30 GROUP BY deptno, ROLLUP(job) ORDER BY 1, 2",
          "10|MANAGER|2450;10|PRESIDENT|5000;10|NULL|7450;20|ANALYST|3000;20|CLERK|800;20|MANAGER|2975;20|NULL|6775"},
         // a composite column rolls up as one
         {"SELECT deptno, job, COUNT(*) FROM emp WHERE deptno = 10 GROUP BY ROLLUP((deptno, job)) ORDER BY 1, 2",
          "10|MANAGER|1;10|PRESIDENT|1;NULL|NULL|2"},
         {"SELECT job, COUNT(*), GROUPING(job) FROM emp GROUP BY CUBE(job) ORDER BY job",
          "ANALYST|1|0;CLERK|1|0;MANAGER|3|0;PRESIDENT|1|0;SALESMAN|2|0;NULL|8|1"},
         {"SELECT deptno, job, COUNT(*), GROUPING_ID(deptno, job) gid FROM emp WHERE deptno = 10 GROUP BY CUBE(deptno, job)"
          " ORDER BY gid, deptno, job",
          "10|MANAGER|1|0;10|PRESIDENT|1|0;10|NULL|2|1;NULL|MANAGER|1|2;NULL|PRESIDENT|1|2;NULL|NULL|2|3"},
         {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY GROUPING SETS((deptno), (job)) ORDER BY deptno, job",
          "10|NULL|2;20|NULL|3;30|NULL|3;NULL|ANALYST|1;NULL|CLERK|1;NULL|MANAGER|3;NULL|PRESIDENT|1;NULL|SALESMAN|2"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY GROUPING SETS(deptno, ()) ORDER BY deptno DESC NULLS LAST",
          "30|3;20|3;10|2;NULL|8"},
         // HAVING is applied to every grouping set, the grand total included
         {"SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) HAVING SUM(sal) > 6000 ORDER BY 1", "10|7450;20|6775;NULL|19925"},
         // a grouped column inside an expression is NULL in the rows that roll it up
         {"SELECT NVL(TO_CHAR(deptno), 'ALL') d, COUNT(*) FROM emp GROUP BY ROLLUP(deptno) ORDER BY d", "10|2;20|3;30|3;ALL|8"},
         {"SELECT e.deptno, d.dname, SUM(e.sal) FROM emp e JOIN dept d ON d.deptno = e.deptno GROUP BY ROLLUP(e.deptno, d.dname)"
          " ORDER BY 1, 2",
          "10|ACCOUNTING|7450;10|NULL|7450;20|RESEARCH|6775;20|NULL|6775;30|SALES|5700;30|NULL|5700;NULL|NULL|19925"},
         {"WITH r AS (SELECT deptno, sal FROM emp WHERE sal > 2000) SELECT deptno, SUM(sal) FROM r GROUP BY ROLLUP(deptno) ORDER BY 1",
          "10|7450;20|5975;30|2850;NULL|16275"},
         {"SELECT DISTINCT COUNT(*) FROM emp GROUP BY ROLLUP(deptno) ORDER BY 1", "2;3;8"},
         // what the server refuses
         {"SELECT deptno, job, SUM(sal) FROM emp GROUP BY ROLLUP(deptno)", "ORA-00979"},
         {"SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) ORDER BY 3", "ORA-01785"}});
}

TEST_F(TreeStatementsTest, GroupingSetQueriesKeepTheServersHeadings) {
  // A heading comes from the text of the select item: e.job loses its qualifier, SUM(sal) is put
  // in capitals and an alias replaces the expression. Rewriting the query for its grouping sets
  // must not let its own column names through.
  EXPECT_EQ(Headings("SELECT deptno, e.job, SUM(sal), COUNT(*) total FROM emp e GROUP BY ROLLUP(deptno, e.job)"),
            (QStringList{"DEPTNO", "JOB", "SUM(SAL)", "TOTAL"}));
}

TEST_F(TreeStatementsTest, MergeUpdatesMatchedRowsAndInsertsTheOthers) {
  Exec({"CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))", "INSERT INTO bonus VALUES (7839, 100)"});
  // The count covers both arms. Department 10 has two employees: KING (7839) is matched and goes
  // from 100 to 100 + 5000 * 0.1 = 600, CLARK (7782) is not and is inserted with 2450 * 0.05 =
  // 122.5.
  EXPECT_EQ(RowCount("MERGE INTO bonus b USING (SELECT empno, sal FROM emp WHERE deptno = 10) e ON (b.empno = e.empno)"
                     " WHEN MATCHED THEN UPDATE SET b.amount = b.amount + e.sal * 0.1"
                     " WHEN NOT MATCHED THEN INSERT (empno, amount) VALUES (e.empno, e.sal * 0.05)"),
            2);
  // These statements build on each other, so their order matters. No employee number equals a
  // department number, so the first MERGE here inserts four rows of 0: six rows, still 722.5 in
  // all. The next one finds those four and sets each to 1, which sums to 4. In the last, only KING
  // earns over 4000, so CLARK's row is matched but keeps 122.5.
  Check({{"SELECT empno, amount FROM bonus ORDER BY empno", "7782|122.5;7839|600"},
         // the arms in the other order, a table as the source, no target alias
         {"MERGE INTO bonus USING dept d ON (bonus.empno = d.deptno)"
          " WHEN NOT MATCHED THEN INSERT (empno, amount) VALUES (d.deptno, 0)"
          " WHEN MATCHED THEN UPDATE SET amount = 1", ""},
         {"SELECT COUNT(*), SUM(amount) FROM bonus", "6|722.5"},
         {"MERGE INTO bonus USING dept d ON (bonus.empno = d.deptno) WHEN MATCHED THEN UPDATE SET amount = 1", ""},
         {"SELECT SUM(amount) FROM bonus WHERE empno < 100", "4"},
         // the update arm's own condition
         {"MERGE INTO bonus b USING emp e ON (b.empno = e.empno) WHEN MATCHED THEN UPDATE SET b.amount = e.sal WHERE e.sal > 4000", ""},
         {"SELECT empno, amount FROM bonus WHERE empno > 100 ORDER BY empno", "7782|122.5;7839|5000"}});
}

TEST_F(TreeStatementsTest, MergeDeletesOnlyRowsItUpdated) {
  Exec({"CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))", "INSERT INTO bonus VALUES (7839, 100)"});
  // DELETE WHERE looks at the amount after the update: KING's 100 becomes 5000, which is over
  // 4000, so the row goes. JONES (2975 * 2 = 5950) and SCOTT (3000 * 2 = 6000) are over 4000 as
  // well but stay, because this MERGE inserted them. The insert's own condition keeps out the
  // employees earning 2900 or less.
  Check({{"MERGE INTO bonus b USING (SELECT empno, sal FROM emp) e ON (b.empno = e.empno)"
          " WHEN MATCHED THEN UPDATE SET b.amount = e.sal DELETE WHERE (b.amount > 4000)"
          " WHEN NOT MATCHED THEN INSERT (empno, amount) VALUES (e.empno, e.sal * 2) WHERE (e.sal > 2900)", ""},
         {"SELECT empno, amount FROM bonus ORDER BY empno", "7566|5950;7788|6000"}});
}

TEST_F(TreeStatementsTest, MergeAsAnUpsertWithBinds) {
  Exec({"CREATE TABLE settings (name VARCHAR2(10) PRIMARY KEY, val VARCHAR2(10))"});
  // The single row of dual makes exactly one arm run. Each bind name stands in two places, so a
  // value given once by name has to reach both of them, even if the statement is carried out in
  // several steps.
  const char* upsert = "MERGE INTO settings t USING dual ON (t.name = :name)"
                       " WHEN MATCHED THEN UPDATE SET t.val = :val"
                       " WHEN NOT MATCHED THEN INSERT (name, val) VALUES (:name, :val)";
  // The first round finds no row and inserts "one"; the second matches on the name and updates it
  // to "two". A second insert would break the primary key, and Run would then return an error code
  // instead of an empty string.
  for (const char* v : {"one", "two"}) {
    std::vector<OraBind> binds{{QStringLiteral("NAME"), QStringLiteral("color"), ptInput}, {QStringLiteral("VAL"), QString::fromLatin1(v), ptInput}};
    EXPECT_EQ(Run(QString::fromLatin1(upsert), binds), QString());
  }
  Check({{"SELECT name, val FROM settings", "color|two"}});
}

TEST_F(TreeStatementsTest, MergeErrorsLeaveTheTableAsItWas) {
  Exec({"CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))", "INSERT INTO bonus VALUES (7839, 100)"});
  // All cases share one bonus row, so the two SELECTs also show that no refused MERGE before them
  // left anything behind. ORA-38104 refuses to update a column the ON condition uses; ORA-00918 is
  // for the bare empno, which both tables have. In the ORA-01438 case KING's row is updated and
  // CLARK's insert fails, as NUMBER(7,2) holds at most 99999.99.
  Check({// KING manages three employees: one target row, three source rows
         {"MERGE INTO bonus b USING emp e ON (b.empno = e.mgr) WHEN MATCHED THEN UPDATE SET b.amount = e.sal", "ORA-30926"},
         {"MERGE INTO bonus b USING emp e ON (b.empno = e.empno) WHEN MATCHED THEN UPDATE SET b.empno = e.empno", "ORA-38104"},
         {"MERGE INTO bonus b USING emp e ON (empno = e.empno) WHEN NOT MATCHED THEN INSERT (empno) VALUES (e.empno)", "ORA-00918"},
         // the insert fails after the update ran: both are undone
         {"MERGE INTO bonus b USING (SELECT empno FROM emp WHERE deptno = 10) e ON (b.empno = e.empno)"
          " WHEN MATCHED THEN UPDATE SET b.amount = 1"
          " WHEN NOT MATCHED THEN INSERT (empno, amount) VALUES (e.empno, 123456789)", "ORA-01438"},
         {"SELECT empno, amount FROM bonus", "7839|100"},
         // the engine cannot tell the rows the update condition left alone once they were updated
         {"MERGE INTO bonus b USING emp e ON (b.empno = e.empno) WHEN MATCHED THEN UPDATE SET b.amount = 1 WHERE e.sal > 1"
          " DELETE WHERE b.amount = 1", "ORA-03001"},
         {"SELECT empno, amount FROM bonus", "7839|100"}});
}

TEST_F(TreeStatementsTest, FetchSharesAndTies) {
  // A share is rounded up to whole rows: 30 percent of 8 is 2.4, so 3 rows, and half of department
  // 30's three is 1.5, so 2. WITH TIES then adds the rows equal to the last one in the ORDER BY:
  // three rows end on the first MANAGER and the other two follow. OFFSET counts before that, so
  // skipping ANALYST leaves CLERK, one MANAGER and his two ties.
  Check({{"SELECT ename FROM emp ORDER BY sal FETCH FIRST 30 PERCENT ROWS ONLY", "SMITH;WARD;ALLEN"},
         {"SELECT job FROM emp ORDER BY job FETCH FIRST 3 ROWS WITH TIES", "ANALYST;CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT job FROM emp ORDER BY job OFFSET 1 ROWS FETCH NEXT 2 ROWS WITH TIES", "CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT deptno FROM emp ORDER BY deptno FETCH FIRST 30 PERCENT ROWS WITH TIES", "10;10;20;20;20"},
         {"SELECT job, COUNT(*) FROM emp GROUP BY job ORDER BY COUNT(*) DESC FETCH FIRST 1 ROW WITH TIES", "MANAGER|3"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp WHERE deptno = 30 ORDER BY ename FETCH FIRST 50 PERCENT ROWS ONLY)", "2"},
         // a share of all the rows, taken after those OFFSET skips
         {"SELECT ename FROM emp ORDER BY sal OFFSET 1 ROWS FETCH NEXT 10 PERCENT ROWS ONLY", "WARD"}});
}

// ROWNUM numbers the rows of the join before they are grouped or ordered.
TEST_F(TreeStatementsTest, RownumOverGroupedOrOrderedJoins) {
  // Only counts and sums are compared, because which joined rows come first is not defined. If
  // ROWNUM were applied after grouping, the first query would count all 8 joined rows instead of
  // 3. The sum over departments is 6 however those six rows are spread.
  Check({{"SELECT COUNT(*) FROM emp e, dept d WHERE e.deptno = d.deptno AND ROWNUM <= 3", "3"},
         {"SELECT COUNT(*) FROM emp, dept WHERE ROWNUM <= 5", "5"},
         {"SELECT COUNT(*) FROM emp e JOIN dept d ON d.deptno = e.deptno WHERE d.loc <> 'BOSTON' AND ROWNUM < 5", "4"},
         {"SELECT COUNT(*) FROM (SELECT d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno WHERE ROWNUM <= 4 ORDER BY d.dname)", "4"},
         {"SELECT COUNT(DISTINCT e.empno) FROM emp e, emp m WHERE m.empno = e.mgr AND ROWNUM <= 2", "2"},
         {"SELECT SUM(c) FROM (SELECT d.deptno, COUNT(*) c FROM emp e, dept d WHERE e.deptno = d.deptno AND ROWNUM <= 6 GROUP BY d.deptno)", "6"},
         // a row the outer join makes up is numbered too
         {"SELECT COUNT(*) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno WHERE ROWNUM <= 2", "2"}});
}

TEST_F(TreeStatementsTest, MultiTableInserts) {
  Exec({"CREATE TABLE sal_hi (empno NUMBER(4), sal NUMBER(7,2))", "CREATE TABLE sal_lo (empno NUMBER(4), sal NUMBER(7,2))",
        "CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))"});
  // The count is of rows inserted, not rows read: two employees times two INTO clauses. The second
  // INTO names its columns in reverse, so its values must follow that list and not the table's
  // order.
  EXPECT_EQ(RowCount("INSERT ALL INTO bonus VALUES (empno, 1) INTO bonus (amount, empno) VALUES (2, empno)"
                     " SELECT empno FROM emp WHERE deptno = 10"),
            4);
  // FIRST stops at the first true condition: 3 employees earn over 2900, 4 more over 1000, and
  // SMITH with 800 takes ELSE. ALL tests each condition for every row, so the same 3 go to both
  // tables: 3 + 3 = 6 and 4 + 7 = 11. In the comm case ALLEN's 300 and WARD's 500 join SMITH's 800
  // to make 1600, while six rows arrive without an amount, hence 9 rows but 3 amounts.
  Check({{"SELECT empno, amount FROM bonus ORDER BY 1, 2", "7782|1;7782|2;7839|1;7839|2"},
         {"DELETE FROM bonus", ""},
         {"INSERT FIRST WHEN sal > 2900 THEN INTO sal_hi VALUES (empno, sal) WHEN sal > 1000 THEN INTO sal_lo VALUES (empno, sal)"
          " ELSE INTO bonus VALUES (empno, sal) SELECT empno, sal FROM emp", ""},
         {"SELECT (SELECT COUNT(*) FROM sal_hi), (SELECT COUNT(*) FROM sal_lo), (SELECT COUNT(*) FROM bonus) FROM dual", "3|4|1"},
         {"INSERT ALL WHEN sal > 2900 THEN INTO sal_hi VALUES (empno, sal) WHEN sal > 1000 THEN INTO sal_lo VALUES (empno, sal)"
          " SELECT empno, sal FROM emp", ""},
         {"SELECT (SELECT COUNT(*) FROM sal_hi), (SELECT COUNT(*) FROM sal_lo) FROM dual", "6|11"},
         // a NULL condition is not true: those rows take ELSE
         {"INSERT ALL WHEN comm > 0 THEN INTO bonus VALUES (empno, comm) ELSE INTO bonus (empno) VALUES (empno)"
          " SELECT empno, comm FROM emp", ""},
         {"SELECT COUNT(*), COUNT(amount), SUM(amount) FROM bonus", "9|3|1600"},
         // a failing INTO undoes the others
         {"INSERT ALL INTO sal_hi VALUES (empno, sal) INTO sal_lo VALUES (empno, sal * 100000) SELECT empno, sal FROM emp", "ORA-01438"},
         {"SELECT COUNT(*) FROM sal_hi", "6"},
         // several rows in one statement
         {"INSERT ALL INTO bonus VALUES (1, 10) INTO bonus VALUES (2, 20) INTO sal_lo (empno) VALUES (3) SELECT * FROM dual", ""},
         {"SELECT empno, amount FROM bonus WHERE empno < 10 ORDER BY 1", "1|10;2|20"},
         // the query would be read again after each INTO
         {"INSERT ALL INTO emp (empno) VALUES (empno + 1) INTO bonus VALUES (empno, 0) SELECT empno FROM emp", "ORA-03001"}});
}

// Sessions on several threads read their statements through the grammar at once.
TEST(TreePlanThreads, PlansAreMadeSafelyFromSeveralThreads) {
  std::atomic<int> planned{0};
  std::vector<std::thread> threads;
  // The thread number is captured by value because the loop goes on changing it; the counter is
  // shared by reference and outlives the threads, which are joined below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &planned] {
      for (int i = 0; i < 20; ++i) {
        // The ranges do not overlap (0 to 19, 100 to 119 and so on), so the number marks whose
        // statement a plan came from: round 5 of thread 2 looks for 205, which no other statement
        // here holds.
        const QString n = QString::number(t * 100 + i);
        const auto merge = PlanFromTree(QStringLiteral("MERGE INTO a x USING b y ON (x.id = y.id) WHEN MATCHED THEN UPDATE SET x.v = ") +
                                        n);
        const auto rollup = PlanFromTree(QStringLiteral("SELECT k, SUM(v) FROM a WHERE v > %1 GROUP BY ROLLUP(k)").arg(n));
        // A round counts only if both plans exist and carry its own number, the MERGE in the
        // second of its two steps. The null tests and the size test come first because the later
        // terms read through them. A bad plan just leaves the total short.
        if (merge && merge->steps.size() == 2 && merge->steps[1].sql.contains(n) && rollup && rollup->query.contains(n)) ++planned;
      }
    });
  // Joining comes before the total is read, and destroying a thread that is still joinable would
  // end the program.
  for (std::thread& th : threads) th.join();
  // Four threads of 20 rounds each, with no round lost.
  EXPECT_EQ(planned.load(), 80);
}

}  // namespace
