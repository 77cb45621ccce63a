// Statement forms an everyday user writes, with the server's answers.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, DefaultsAndQuotedStrings) {
  // The insert names only id, so both other columns must come from their DEFAULTs.
  Exec({"CREATE TABLE t_def (id NUMBER, created DATE DEFAULT SYSDATE, status VARCHAR2(10) DEFAULT 'NEW')",
        "INSERT INTO t_def (id) VALUES (1)"});
  // SYSDATE carries a time of day, so both sides are cut to the day with TRUNC before they are
  // compared. In the q-quoted literals the delimiter pair ends the text, so a lone apostrophe
  // inside needs no doubling.
  Check({{"SELECT COUNT(*) FROM t_def WHERE created IS NOT NULL AND TRUNC(created) = TRUNC(SYSDATE)", "1"},
         {"SELECT status FROM t_def", "NEW"},
         {"SELECT q'[it's]', q'{a'b}', Q'!x!', q'<(y)>' FROM dual", "it's|a'b|x|(y)"},
         {"SELECT 'it''s' FROM dual", "it's"}});
}

TEST_F(OracleTest, AliasesAndCorrelationInUpdateAndDelete) {
  // The statements build on each other, so their order matters. Department 40 fails the WHERE and
  // keeps BOSTON. The deletes leave 6 of the 8 rows: first 7369 goes, then the one employee of
  // department 10 who has a manager, while KING stays because his mgr is NULL.
  Check({{"UPDATE emp e SET e.sal = e.sal + 1 WHERE e.empno = 7369", ""},
         {"SELECT sal FROM emp WHERE empno = 7369", "801"},
         {"UPDATE dept d SET d.loc = (SELECT MAX(e.ename) FROM emp e WHERE e.deptno = d.deptno) WHERE d.deptno < 40", ""},
         {"SELECT loc FROM dept ORDER BY deptno", "KING;SMITH;WARD;BOSTON"},
         {"UPDATE emp e SET (e.sal, e.comm) = (SELECT 1, 2 FROM dual) WHERE e.empno = 7369", ""},
         {"SELECT sal, comm FROM emp WHERE empno = 7369", "1|2"},
         {"DELETE FROM emp e WHERE e.empno = 7369", ""},
         {"DELETE emp x WHERE x.deptno = 10 AND x.mgr IS NOT NULL", ""},
         {"SELECT COUNT(*) FROM emp", "6"}});
}

TEST_F(OracleTest, QuantifiedComparisons) {
  // Department 99 has no employees, which fixes both edge cases: ALL over no rows is true for all
  // 8 employees, ANY over no rows is true for none. With rows, > ALL means above the highest
  // salary of department 30 and > ANY above its lowest.
  Check({{"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal FROM emp WHERE deptno = 30)", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ANY (SELECT sal FROM emp WHERE deptno = 30)", "6"},
         {"SELECT COUNT(*) FROM emp WHERE sal = SOME (SELECT sal FROM emp WHERE deptno = 30)", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal < ALL (SELECT sal FROM emp WHERE deptno = 99)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ANY (SELECT sal FROM emp WHERE deptno = 99)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE deptno <> ALL (10, 20)", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal >= ANY (1000, 5000)", "7"}});
}

TEST_F(OracleTest, RowLimiting) {
  // Eight rows make 25 PERCENT come to 2. An OFFSET of 7 leaves one row, so asking for 5 more
  // gives just SMITH and no error. WITH TIES adds nothing here, as no third employee shares
  // SCOTT's salary.
  Check({{"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 2 ROWS ONLY", "KING;SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", "SCOTT;JONES"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET 6 ROWS", "WARD;SMITH"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 1 ROW ONLY", "KING"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET 7 ROWS FETCH NEXT 5 ROWS ONLY", "SMITH"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY sal FETCH FIRST 3 ROWS ONLY)", "3"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT ROWS ONLY", "KING;SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 2 ROWS WITH TIES", "KING;SCOTT"}});
}

TEST_F(OracleTest, GroupingExtensions) {
  // A NULL in a grouping column marks a subtotal over it, and NULLs sort last in ascending order,
  // so totals follow the detail rows. CUBE gives 7 pairs, 3 departments, 5 jobs and 1 grand total,
  // 16 rows; GROUPING SETS gives just the 3 and the 5.
  Check({{"SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) ORDER BY deptno", "10|7450;20|6775;30|5700;NULL|19925"},
         {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY CUBE(deptno, job) ORDER BY 1, 2",
          "10|MANAGER|1;10|PRESIDENT|1;10|NULL|2;20|ANALYST|1;20|CLERK|1;20|MANAGER|1;20|NULL|3;30|MANAGER|1;30|SALESMAN|2;"
          "30|NULL|3;NULL|ANALYST|1;NULL|CLERK|1;NULL|MANAGER|3;NULL|PRESIDENT|1;NULL|SALESMAN|2;NULL|NULL|8"},
         {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY GROUPING SETS((deptno), (job)) ORDER BY 1, 2",
          "10|NULL|2;20|NULL|3;30|NULL|3;NULL|ANALYST|1;NULL|CLERK|1;NULL|MANAGER|3;NULL|PRESIDENT|1;NULL|SALESMAN|2"}});
}

TEST_F(OracleTest, HierarchiesWithAggregates) {
  // The aggregates work on the rows the hierarchy yields, so LEVEL can be grouped: 1 + 3 + 3 + 1 =
  // 8. Starting at 7566 sums that employee together with everyone below.
  Check({{"SELECT COUNT(*) FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr", "8"},
         {"SELECT MAX(LEVEL) FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr", "4"},
         {"SELECT LEVEL, COUNT(*) FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr GROUP BY LEVEL ORDER BY 1",
          "1|1;2|3;3|3;4|1"},
         {"SELECT SUM(sal) FROM emp START WITH empno = 7566 CONNECT BY PRIOR empno = mgr", "6775"}});
}

TEST_F(OracleTest, MergeAndMultiTableInsert) {
  Exec({"CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))", "INSERT INTO bonus VALUES (7839, 100)"});
  // MERGE raises 7839 to 100 + 500 = 600 and adds 7782 with 2450 * 0.05 = 122.5. INSERT ALL then
  // writes two rows for each of 2 employees (amounts totalling 6), and INSERT FIRST adds the 7
  // salaries above 1000 (19125). That makes 2 + 4 + 7 = 13 rows and 722.5 + 6 + 19125 = 19853.5.
  Check({{"MERGE INTO bonus b USING (SELECT empno, sal FROM emp WHERE deptno = 10) e ON (b.empno = e.empno)"
          " WHEN MATCHED THEN UPDATE SET b.amount = b.amount + e.sal * 0.1"
          " WHEN NOT MATCHED THEN INSERT (empno, amount) VALUES (e.empno, e.sal * 0.05)", ""},
         {"SELECT empno, amount FROM bonus ORDER BY empno", "7782|122.5;7839|600"},
         {"INSERT ALL INTO bonus VALUES (empno, 1) INTO bonus VALUES (empno, 2) SELECT empno FROM emp WHERE deptno = 10", ""},
         {"INSERT FIRST WHEN sal > 1000 THEN INTO bonus VALUES (empno, sal) SELECT empno, sal FROM emp", ""},
         {"SELECT COUNT(*), SUM(amount) FROM bonus", "13|19853.5"}});
}

}  // namespace
