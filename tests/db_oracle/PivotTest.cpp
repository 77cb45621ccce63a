// PIVOT and UNPIVOT with the answers and the column names the server gives,
// on the EMP/DEPT sample (department 10: KING 5000, CLARK 2450; 20: JONES
// 2975, SCOTT 3000, SMITH 800; 30: BLAKE 2850, ALLEN 1600, WARD 1250) and a
// small table of quarters.
#include "OracleFixture.h"

using namespace oradb;

namespace {

class PivotTest : public OracleTest {
protected:
  // Tests that need the table call this first. Row 1 lacks q3 and row 2 lacks q1 and q4, so
  // dropped and kept nulls give different answers.
  void Quarters() {
    Exec({"CREATE TABLE sales (id NUMBER, q1 NUMBER, q2 NUMBER, q3 NUMBER, q4 NUMBER)",
          "INSERT INTO sales VALUES (1, 10, 20, NULL, 40)", "INSERT INTO sales VALUES (2, NULL, 5, 7, NULL)", "COMMIT"});
  }
};

// The columns used neither in an aggregate nor after FOR form the groups. The IN list chooses
// columns and does not filter rows: SALESMAN keeps its row in the second case although departments
// 10 and 20 have none, with NULL for the sum and 0 for the count.
TEST_F(PivotTest, PivotGroupsByTheColumnsItDoesNotName) {
  // In the first case SALESMAN in department 30 is 1600 + 1250 = 2850, the same figure as BLAKE's
  // in the MANAGER row. For department 30 the average is (2850 + 1600 + 1250) / 3 = 1900 and the
  // minimum 1250. The distinct jobs are 2, 3 and 2, since the two salesmen of department 30 count
  // once.
  Check({{"SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10, 20, 30)) ORDER BY job",
          "ANALYST|NULL|3000|NULL;CLERK|NULL|800|NULL;MANAGER|2450|2975|2850;PRESIDENT|5000|NULL|NULL;SALESMAN|NULL|NULL|2850"},
         // several aggregates with aliases; COUNT of no row is 0
         {"SELECT * FROM (SELECT deptno, job, sal FROM emp)"
          " PIVOT (SUM(sal) AS total, COUNT(*) AS n FOR deptno IN (10 AS d10, 20 AS d20)) ORDER BY job",
          "ANALYST|NULL|0|3000|1;CLERK|NULL|0|800|1;MANAGER|2450|1|2975|1;PRESIDENT|5000|1|NULL|0;SALESMAN|NULL|0|NULL|0"},
         {"SELECT * FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('CLERK', 'MANAGER' AS mgr)) ORDER BY deptno",
          "10|0|1;20|1|1;30|0|1"},
         // a table as the source: every other column is grouped by
         {"SELECT * FROM dept PIVOT (COUNT(*) FOR loc IN ('DALLAS' AS dallas, 'BOSTON' AS boston)) ORDER BY deptno",
          "10|ACCOUNTING|0|0;20|RESEARCH|1|0;30|SALES|0|0;40|OPERATIONS|0|1"},
         // nothing left to group by: one row
         {"SELECT * FROM (SELECT job, sal FROM emp) PIVOT (SUM(sal) FOR job IN ('CLERK' c, 'ANALYST' a))", "800|3000"},
         {"SELECT * FROM (SELECT deptno, job, sal FROM emp)"
          " PIVOT (SUM(sal) FOR (deptno, job) IN ((10, 'MANAGER') AS m10, (30, 'MANAGER') AS m30))",
          "2450|2850"},
         {"SELECT * FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(DISTINCT job) FOR deptno IN (10 AS a, 20 AS b, 30 AS c))",
          "2|3|2"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (AVG(sal) a, MIN(sal) m FOR deptno IN (30 AS s))", "1900|1250"},
         // the alias before the operator names the source inside the clause
         {"SELECT * FROM (SELECT deptno, sal FROM emp) e PIVOT (SUM(e.sal) FOR deptno IN (10 AS a))", "7450"}});
}

TEST_F(PivotTest, PivotColumnsAreNamedAsTheServerNamesThem) {
  // The grouping column comes first, then one column per IN value, named by the text of the value
  // when it has no alias.
  EXPECT_EQ(Headings("SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10, 20))"),
            (QStringList{"JOB", "10", "20"}));
  // A string value without an alias keeps its quotes in the name, and a quoted alias keeps its
  // case.
  EXPECT_EQ(Headings("SELECT * FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('CLERK', 'Manager' AS \"Mgr\"))"),
            (QStringList{"DEPTNO", "'CLERK'", "Mgr"}));
  // The value's name comes first and the aggregate's alias follows after an underscore, giving
  // -1_S. An aggregate without an alias adds nothing, so MAX gets the bare -1 and D. The columns
  // run value by value, not aggregate by aggregate.
  EXPECT_EQ(Headings("SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) AS s, MAX(sal) FOR deptno IN (-1, 20 AS d))"),
            (QStringList{"JOB", "-1_S", "-1", "D_S", "D"}));
  // A value list joins its parts with an underscore. All three source columns are used by the
  // clause, so no grouping column precedes it.
  EXPECT_EQ(Headings("SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR (deptno, job) IN ((20, 'CLERK')))"),
            (QStringList{"20_'CLERK'"}));
}

// A pivot stands wherever a table can, and its new columns can be read by the clauses around it.
// WHERE after the clause filters the pivoted rows, not the source.
TEST_F(PivotTest, PivotedRowSourcesJoinFilterAndNest) {
  // The column of 'CLERK' without an alias must be written in double quotes with its single quotes
  // inside. The sums are 5000 + 2450 = 7450 for department 10 and 2975 + 3000 + 800 = 6775 for 20,
  // so a + b is 14225, and unpivoting gives the two sums back as rows.
  Check({{"SELECT deptno FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('MANAGER' AS m, 'SALESMAN' AS s))"
          " WHERE s > 0",
          "30"},
         {"SELECT deptno FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('CLERK', 'ANALYST'))"
          " WHERE \"'CLERK'\" = 1",
          "20"},
         {"SELECT d.dname, p.m FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('MANAGER' AS m)) p"
          " JOIN dept d ON d.deptno = p.deptno ORDER BY d.dname",
          "ACCOUNTING|1;RESEARCH|1;SALES|1"},
         {"WITH p AS (SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10 AS a, 20 AS b)))"
          " SELECT a + b FROM p",
          "14225"},
         {"SELECT dname FROM dept WHERE deptno IN"
          " (SELECT deptno FROM (SELECT deptno, job FROM emp) PIVOT (COUNT(*) FOR job IN ('CLERK' AS c)) WHERE c > 0)",
          "RESEARCH"},
         // over a WITH query
         {"WITH s AS (SELECT deptno, job FROM emp) SELECT * FROM s PIVOT (COUNT(*) FOR deptno IN (10 AS a, 30 AS b)) ORDER BY job",
          "ANALYST|0|0;CLERK|0|0;MANAGER|1|1;PRESIDENT|1|0;SALESMAN|0|2"},
         // a pivot's result unpivoted again
         {"SELECT * FROM (SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10 AS a, 20 AS b)))"
          " UNPIVOT (total FOR dept IN (a AS 10, b AS 20))",
          "10|7450;20|6775"}});
}

TEST_F(PivotTest, PivotErrorsAreTheServers) {
  // ORA-00918 comes from two columns of one name: the value 10 listed twice, or SUM and MAX both
  // without an alias. With two columns after FOR, three values are too many (ORA-00913) and a
  // single 20 too few (ORA-00947). IN takes constants, so a column and a bind variable each have
  // their own error.
  Check({{"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR nosuch IN (1))", "ORA-00904"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(nosuch) FOR deptno IN (10))", "ORA-00904"},
         {"SELECT * FROM nosuch PIVOT (SUM(sal) FOR deptno IN (10))", "ORA-00942"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (deptno))", "ORA-56901"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (:x))", "ORA-56900"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10, 10))", "ORA-00918"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal), MAX(sal) FOR deptno IN (10))", "ORA-00918"},
         {"SELECT * FROM (SELECT deptno, job FROM emp) PIVOT (UPPER(job) FOR deptno IN (10))", "ORA-56902"},
         {"SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR (deptno, job) IN ((10, 'A', 1)))", "ORA-00913"},
         {"SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR (deptno, job) IN ((10, 'A'), 20))", "ORA-00947"},
         {"SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT XML (SUM(sal) FOR deptno IN (10))", "ORA-03001"}});
}

TEST_F(PivotTest, AViewOverAPivotShowsItsColumns) {
  Exec({"CREATE VIEW dept_jobs AS SELECT * FROM (SELECT deptno, job FROM emp)"
        " PIVOT (COUNT(*) FOR job IN ('CLERK' AS clerks, 'MANAGER' AS managers))"});
  // The dictionary lists the aliases in upper case, in the order of the pivot. Departments 10, 20
  // and 30 each have one manager, so the last sum is 0 + 1 + 0 = 1.
  Check({{"SELECT * FROM dept_jobs ORDER BY deptno", "10|0|1;20|1|1;30|0|1"},
         {"SELECT column_name FROM user_tab_columns WHERE table_name = 'DEPT_JOBS' ORDER BY column_id", "DEPTNO;CLERKS;MANAGERS"},
         {"SELECT SUM(clerks) FROM dept_jobs WHERE managers = 1", "1"}});
}

// Each source row gives one row per IN item, in the order of the list, with the carried columns
// first, then the label, then the value.
TEST_F(PivotTest, UnpivotGivesEachRowsItemsInOrder) {
  Quarters();
  // Nulls are left out by default, so row 1 gives three rows and row 2 two, while INCLUDE NULLS
  // gives all 2 x 3 = 6. With value pairs a row stays when just one of its values is null, as in
  // 1|SECOND|NULL|40. The Q2 total is 20 + 5 = 25, and the last count is 3 because q1 of row 2 is
  // null.
  Check({{"SELECT * FROM sales UNPIVOT (amount FOR quarter IN (q1 AS 'Q1', q2 AS 'Q2', q3 AS 'Q3', q4 AS 'Q4'))",
          "1|Q1|10;1|Q2|20;1|Q4|40;2|Q2|5;2|Q3|7"},
         {"SELECT * FROM sales UNPIVOT INCLUDE NULLS (amount FOR quarter IN (q1 AS 'Q1', q2 AS 'Q2', q3 AS 'Q3'))",
          "1|40|Q1|10;1|40|Q2|20;1|40|Q3|NULL;2|NULL|Q1|NULL;2|NULL|Q2|5;2|NULL|Q3|7"},
         // without labels the columns' names; the columns not named are carried through
         {"SELECT * FROM sales UNPIVOT EXCLUDE NULLS (amount FOR quarter IN (q1, q2))", "1|NULL|40|Q1|10;1|NULL|40|Q2|20;2|7|NULL|Q2|5"},
         {"SELECT id, n, amount FROM sales UNPIVOT (amount FOR n IN (q1 AS 1, q4 AS 4)) ORDER BY n, id", "1|1|10;1|4|40"},
         {"SELECT * FROM sales UNPIVOT ((h1, h2) FOR half IN ((q1, q2) AS 'FIRST', (q3, q4) AS 'SECOND'))",
          "1|FIRST|10|20;1|SECOND|NULL|40;2|FIRST|NULL|5;2|SECOND|7|NULL"},
         {"SELECT * FROM sales UNPIVOT ((a, b) FOR (x, y) IN ((q1, q2) AS ('A', 1), (q3, q4) AS ('B', 2))) WHERE id = 2",
          "2|A|1|NULL|5;2|B|2|7|NULL"},
         {"SELECT quarter, SUM(amount) FROM sales UNPIVOT (amount FOR quarter IN (q1, q2, q3, q4)) GROUP BY quarter ORDER BY quarter",
          "Q1|10;Q2|25;Q3|7;Q4|40"},
         {"SELECT u.id, u.amount FROM sales UNPIVOT (amount FOR quarter IN (q1, q2)) u WHERE u.quarter = 'Q2' ORDER BY u.id",
          "1|20;2|5"},
         {"SELECT COUNT(*) FROM (SELECT id, q1, q2 FROM sales) UNPIVOT (v FOR k IN (q1, q2))", "3"}});
  // The label column precedes the value column although the clause names amount first.
  EXPECT_EQ(Headings("SELECT * FROM sales UNPIVOT (amount FOR quarter IN (q1, q2, q3, q4))"),
            (QStringList{"ID", "QUARTER", "AMOUNT"}));
}

TEST_F(PivotTest, UnpivotErrorsAreTheServers) {
  Quarters();
  // Two value names for one column are too few values, and one name for a pair too many. Naming
  // the value column id clashes with the carried id. The last case mixes a NUMBER and a VARCHAR2
  // column, which cannot share one value column.
  Check({{"SELECT * FROM sales UNPIVOT ((a, b) FOR k IN (q1))", "ORA-00947"},
         {"SELECT * FROM sales UNPIVOT (a FOR k IN ((q1, q2)))", "ORA-00913"},
         {"SELECT * FROM sales UNPIVOT (id FOR k IN (q1))", "ORA-00918"},
         {"SELECT * FROM sales UNPIVOT (v FOR k IN (nosuch))", "ORA-00904"},
         {"SELECT * FROM dept UNPIVOT (v FOR k IN (deptno, dname))", "ORA-01790"}});
}

}  // namespace
