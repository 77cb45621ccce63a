// Answers of everyday statements from the areas real applications lean on:
// date conversions, hierarchies, grouping sets, LISTAGG and PL/SQL's error
// messages, each with the server's answer.
#include "OracleFixture.h"

namespace {

// An input that stops between two elements written together is too short; one
// that stops at a separator of the picture leaves the rest at its defaults.
// CURRENT_DATE and CURRENT_TIMESTAMP read the session's clock, time included.
TEST_F(OracleTest, AnswersDateInputs) {
  Check({{"SELECT TO_DATE('0101', 'DDMMYYYY') FROM dual", "ORA-01840"},
         {"SELECT TO_DATE('2011', 'YYYYMMDD') FROM dual", "ORA-01840"},
         {"SELECT TO_CHAR(TO_DATE('01-JAN-2020', 'DD-MON-YYYY HH24:MI:SS'), 'YYYY-MM-DD HH24:MI') FROM dual", "2020-01-01 00:00"},
         {"SELECT TO_CHAR(TO_DATE('2020-03', 'YYYY-MM-DD'), 'YYYY-MM-DD') FROM dual", "2020-03-01"},
         {"SELECT TO_CHAR(TO_DATE('05032024', 'DDMMYYYY'), 'YYYY-MM-DD') FROM dual", "2024-03-05"},
         {"SELECT CASE WHEN ABS(CURRENT_DATE - SYSDATE) < 1 / 1440 THEN 'now' END,"
          " CASE WHEN ABS(CAST(CURRENT_TIMESTAMP AS DATE) - SYSDATE) < 1 / 1440 THEN 'now' END FROM dual", "now|now"}});
  EXPECT_EQ(Headings(QStringLiteral("SELECT CURRENT_DATE, LOCALTIMESTAMP FROM dual")), QStringList({"CURRENT_DATE", "LOCALTIMESTAMP"}));
}

// A value holding the separator of SYS_CONNECT_BY_PATH would make the path
// ambiguous: the server refuses it.
TEST_F(OracleTest, AnswersConnectByPathSeparator) {
  Check({{"SELECT SYS_CONNECT_BY_PATH(ename, 'A') FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr", "ORA-30004"},
         {"SELECT SYS_CONNECT_BY_PATH(ename, 'KING') FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr", "ORA-30004"},
         {"SELECT SYS_CONNECT_BY_PATH(ename, '/') FROM emp WHERE ename = 'SMITH' START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
          "/KING/JONES/SCOTT/SMITH"},
         {"SELECT SYS_CONNECT_BY_PATH(empno, '1') FROM emp WHERE mgr IS NULL START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
          "ORA-30004"}});
}

// The grand total of ROLLUP, CUBE and GROUPING SETS is one row, whether or
// not the select list holds an aggregate.
TEST_F(OracleTest, AnswersGrandTotalRow) {
  Check({{"SELECT deptno FROM emp GROUP BY ROLLUP(deptno) ORDER BY 1", "10;20;30;NULL"},
         {"SELECT GROUPING_ID(deptno, job) FROM emp GROUP BY CUBE(deptno, job) ORDER BY 1",
          "0;0;0;0;0;0;0;1;1;1;2;2;2;2;2;3"},
         {"SELECT deptno, job FROM emp GROUP BY GROUPING SETS ((deptno, job), ()) HAVING deptno = 10 OR deptno IS NULL ORDER BY 1, 2",
          "10|MANAGER;10|PRESIDENT;NULL|NULL"},
         {"SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) ORDER BY 1", "10|7450;20|6775;30|5700;NULL|19925"}});
}

// LISTAGG(DISTINCT ...) lists each value once, in the order asked.
TEST_F(OracleTest, AnswersListaggDistinct) {
  Check({{"SELECT LISTAGG(DISTINCT job, ',') WITHIN GROUP (ORDER BY job) FROM emp", "ANALYST,CLERK,MANAGER,PRESIDENT,SALESMAN"},
         {"SELECT LISTAGG(DISTINCT deptno, '-') WITHIN GROUP (ORDER BY deptno DESC) FROM emp", "30-20-10"},
         {"SELECT deptno, LISTAGG(DISTINCT job, ',') WITHIN GROUP (ORDER BY job) FROM emp GROUP BY deptno ORDER BY 1",
          "10|MANAGER,PRESIDENT;20|ANALYST,CLERK,MANAGER;30|MANAGER,SALESMAN"},
         {"SELECT LISTAGG(job, ',') WITHIN GROUP (ORDER BY job) FROM emp WHERE deptno = 30", "MANAGER,SALESMAN,SALESMAN"}});
}

// SQLERRM(code) gives the message of a code; SQLERRM alone the current error's.
TEST_F(OracleTest, AnswersSqlerrmOfCode) {
  CheckBlocks({{"BEGIN dbms_output.put_line(SQLERRM(-1)); dbms_output.put_line(SQLERRM(0)); dbms_output.put_line(SQLERRM(100));"
                " dbms_output.put_line(SQLERRM(1)); dbms_output.put_line(SQLERRM(-1476)); END;",
                "ORA-00001: unique constraint (.) violated|ORA-0000: normal, successful completion|ORA-01403: no data found|"
                "User-Defined Exception|ORA-01476: divisor is equal to zero"},
               {"DECLARE n NUMBER; BEGIN SELECT empno INTO n FROM emp WHERE 1 = 0; EXCEPTION WHEN OTHERS THEN"
                " dbms_output.put_line(SQLERRM(SQLCODE)); dbms_output.put_line(SQLERRM); END;",
                "ORA-01403: no data found|ORA-01403: no data found"},
               {"DECLARE s VARCHAR2(100); BEGIN s := SQLERRM(-99999); END;", "ORA-03001"}});
}

// A condition is no value in SQL: as a function's argument or an operand of
// || or arithmetic the server's parser stops at its operator. LNNVL takes a
// condition; CASE and DECODE hold values; PL/SQL's BOOLEAN calls keep theirs.
TEST_F(OracleTest, AnswersConditionsAreNoOperands) {
  Check({{"SELECT UPPER(1 = 1) FROM dual", "ORA-00907"},
         {"SELECT 'a' || (1 = 1) FROM dual", "ORA-00907"},
         {"SELECT 1 + (2 > 1) FROM dual", "ORA-00907"},
         {"SELECT NVL(sal > 1, 0) FROM emp", "ORA-00907"},
         {"SELECT TO_CHAR(sal BETWEEN 1 AND 2) FROM emp", "ORA-00907"},
         {"SELECT GREATEST(sal, 1 IN (1)) FROM emp", "ORA-00907"},
         {"SELECT COUNT(*) FROM emp WHERE LNNVL(comm > 300)", "7"},
         {"SELECT COUNT(CASE WHEN sal > 1000 THEN 1 END), SUM(DECODE(deptno, 10, 1, 0)), MAX(ename || (sal)) FROM emp", "7|2|WARD1250"}});
  EXPECT_EQ(ErrorAt("SELECT UPPER(1 = 1) FROM dual"), "ORA-00907 at 15");
  CheckBlocks({{"DECLARE n NUMBER := 3; f BOOLEAN; BEGIN IF NVL(n > 2, FALSE) AND NOT NVL(f, FALSE) THEN dbms_output.put_line('y'); END IF; END;",
                "y"}});
}

// MERGE's INSERT without a column list fills the target's columns in order,
// as INSERT does, with INSERT's errors for too few or too many values.
TEST_F(OracleTest, AnswersMergeInsertWithoutColumns) {
  Check({{"MERGE INTO dept d USING (SELECT 60 deptno, 'NEW' dname FROM dual) s ON (d.deptno = s.deptno)"
          " WHEN NOT MATCHED THEN INSERT VALUES (s.deptno, s.dname, 'Z')", ""},
         {"MERGE INTO dept d USING (SELECT deptno, dname FROM dept WHERE deptno IN (10, 60)) s ON (d.deptno = s.deptno)"
          " WHEN NOT MATCHED THEN INSERT VALUES (s.deptno, s.dname, 'Z')", ""},
         {"SELECT deptno, dname, loc FROM dept WHERE deptno >= 40 ORDER BY 1", "40|OPERATIONS|BOSTON;60|NEW|Z"},
         {"MERGE INTO dept d USING (SELECT 70 deptno FROM dual) s ON (d.deptno = s.deptno) WHEN NOT MATCHED THEN INSERT VALUES (s.deptno, 'A')",
          "ORA-00947"},
         {"MERGE INTO dept d USING (SELECT 80 deptno FROM dual) s ON (d.deptno = s.deptno)"
          " WHEN NOT MATCHED THEN INSERT VALUES (s.deptno, 'A', 'B', 'C')", "ORA-00913"},
         {"SELECT COUNT(*) FROM dept", "5"}});
}

// The engine keeps no time zone with a time, nor the server's statistics,
// XML, JSON and national character functions: each is refused as
// unimplemented, never answered as an unknown name or with the zone dropped.
TEST_F(OracleTest, AnswersUnbuiltFormsAreRefused) {
  Check({{"SELECT TIMESTAMP '2024-03-05 10:00:00 +05:30' FROM dual", "ORA-03001"},
         {"SELECT TIMESTAMP '2024-03-05 10:00:00 US/Pacific PDT' FROM dual", "ORA-03001"},
         {"SELECT TIMESTAMP '2024-03-05 1x:00:00' FROM dual", "ORA-01861"},
         {"SELECT CAST(SYSDATE AS TIMESTAMP WITH TIME ZONE) FROM dual", "ORA-03001"},
         {"SELECT CAST(SYSDATE AS TIMESTAMP WITH LOCAL TIME ZONE) FROM dual", "ORA-03001"},
         {"SELECT SYSTIMESTAMP AT TIME ZONE 'UTC' FROM dual", "ORA-03001"},
         {"SELECT EXTRACT(TIMEZONE_HOUR FROM SYSTIMESTAMP) FROM dual", "ORA-03001"},
         {"SELECT FROM_TZ(CAST(SYSDATE AS TIMESTAMP), '+02:00') FROM dual", "ORA-03001"},
         {"SELECT STDDEV_POP(sal), CORR(sal, comm) FROM emp", "ORA-03001"},
         {"SELECT JSON_VALUE('{}', '$.a') FROM dual", "ORA-03001"},
         {"SELECT LISTAGG(ename, ',' ON OVERFLOW TRUNCATE) WITHIN GROUP (ORDER BY ename) FROM emp", "ORA-03001"},
         {"SELECT no_such_function(1) FROM dual", "ORA-00904"},
         {"SELECT CAST(DATE '2024-03-05' AS TIMESTAMP) FROM dual", "2024-03-05 00:00:00"},
         {"CREATE TABLE zoned (t TIMESTAMP WITH TIME ZONE)", ""}});
}

}  // namespace
