// Texts compared with dates, LIKE's ESCAPE and the headings of unnamed
// select items, with the answers the server gives on the EMP/DEPT sample
// (hired: SMITH 17-DEC-80, ALLEN 20-FEB-81, WARD 22-FEB-81, JONES 02-APR-81,
// BLAKE 01-MAY-81, CLARK 09-JUN-81, KING 17-NOV-81, SCOTT 19-APR-87). The
// statements with numbers run as their literal-free text with the numbers
// bound; a second value of the same text runs the translation the first made.
#include "OracleFixture.h"

using namespace oradb;

namespace {

using LiteralAnswersTest = OracleTest;

// A text beside a date has to be read as a date wherever the pair stands: in a plain comparison,
// BETWEEN, IN, ANY, ALL, CASE or a subquery, and also where the date side is an expression such as
// hiredate + 60.
TEST_F(LiteralAnswersTest, TextsComparedWithDatesAreReadAsDates) {
  // The rows run in order and lean on each other. The two BETWEEN counts differ only in the
  // salary, so the second reuses the first's translation: of ALLEN, WARD and JONES, a bound of
  // 1500 drops WARD at 1250, giving 2 instead of 3. The UPDATE must come before the last SELECT,
  // which finds its row by the comm it set.
  Check({{"SELECT ename FROM emp WHERE hiredate > '01-JAN-87'", "SCOTT"},
         {"SELECT ename FROM emp WHERE deptno = 20 AND hiredate < '01-JAN-81'", "SMITH"},
         {"SELECT ename FROM emp WHERE deptno = 30 AND hiredate < '01-JAN-81'", ""},
         {"SELECT COUNT(*) FROM emp WHERE sal > 1000 AND hiredate BETWEEN '01-FEB-81' AND '30-APR-81'", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal > 1500 AND hiredate BETWEEN '01-FEB-81' AND '30-APR-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN hiredate - 1 AND '30-APR-81' AND sal > 500", "4"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN TRUNC(hiredate - 1) AND '30-APR-81' AND sal > 500", "4"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate NOT BETWEEN '01-FEB-81' AND '30-APR-81' AND empno > 7000", "5"},
         {"SELECT ename FROM emp WHERE empno > 7000 AND hiredate IN ('17-NOV-81', '19-APR-87') ORDER BY ename", "KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE empno > 7000 AND hiredate NOT IN ('17-NOV-81', '19-APR-87')", "6"},
         {"SELECT COUNT(*) FROM emp WHERE '01-JUN-81' <= TRUNC(hiredate) AND empno > 7000", "3"},
         {"SELECT ename FROM emp WHERE hiredate = ANY ('17-NOV-81', '19-APR-87') ORDER BY ename", "KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE sal > 0 AND hiredate > ALL ('01-JAN-81', '01-JUN-81')", "3"},
         {"SELECT ename FROM emp WHERE hiredate + 60 > '01-JUN-87'", "SCOTT"},
         {"SELECT ename FROM emp WHERE NVL(hiredate, SYSDATE) = '02-APR-81'", "JONES"},
         {"SELECT dname FROM dept d WHERE EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno AND e.hiredate > '01-JAN-87')",
          "RESEARCH"},
         {"SELECT SUM(CASE WHEN hiredate < '01-JAN-81' THEN 1 ELSE 0 END) FROM emp WHERE sal > 500", "1"},
         // a text compared with a text stays a text
         {"SELECT COUNT(*) FROM emp WHERE ename > '01-JAN-81' AND empno > 7000", "8"},
         {"UPDATE emp SET comm = 1 WHERE hiredate < '01-JAN-81' AND sal < 1000", ""},
         {"SELECT ename FROM emp WHERE comm = 1", "SMITH"}});
}

// An escape has to be one character, else ORA-01425, and may stand only before a wildcard or
// itself, else ORA-01424, as in K\ING.
TEST_F(LiteralAnswersTest, LikesEscapeIsCheckedAsTheServerChecksIt) {
  // C++ halves the backslashes, so the engine sees one. Escaped, the % of SALES\% is a plain
  // character that no job holds, hence 0 where SALES% finds 2. The CASE rows have a pattern known
  // only row by row, and the escape is held to the same rule there.
  Check({{"SELECT COUNT(*) FROM emp WHERE job LIKE 'SALES%' ESCAPE '\\' AND sal > 1000", "2"},
         {"SELECT COUNT(*) FROM emp WHERE job LIKE 'SALES\\%' ESCAPE '\\' AND sal > 1000", "0"},
         {"SELECT COUNT(*) FROM emp WHERE job NOT LIKE '%!_%' ESCAPE '!' AND sal > 2000", "5"},
         {"SELECT COUNT(*) FROM emp WHERE ename LIKE 'K%' ESCAPE 'ab'", "ORA-01425"},
         {"SELECT COUNT(*) FROM emp WHERE job LIKE CASE WHEN sal > 1000 THEN 'SALES%' END ESCAPE 'ab'", "ORA-01425"},
         {"SELECT COUNT(*) FROM emp WHERE job LIKE CASE WHEN sal > 1000 THEN 'SALES#_' END ESCAPE '#'", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ename LIKE 'K\\ING' ESCAPE '\\'", "ORA-01424"},
         {"SELECT CASE WHEN 'a_b' LIKE 'a#_b' ESCAPE '#' THEN 'yes' END FROM dual", "yes"}});
}

// An alias wins, a bare column drops its qualifier, and another expression is headed by its own
// text, upper-cased without spaces.
TEST_F(LiteralAnswersTest, UnnamedItemsAreHeadedAsTheServerHeadsThem) {
  // Thirteen written items and the eight columns of e.* make 21 headings. Even the literal 'x' is
  // upper-cased; only the quoted alias Pay keeps its case.
  EXPECT_EQ(Headings("SELECT 1  +  2, nvl(comm, 0), ename, e.job, sal * 2 AS double_sal, sal \"Pay\", 'x', Upper( ename ),"
                     " \"ENAME\", COUNT(*) OVER (), deptno d, SYSDATE, (SELECT MAX(sal) FROM emp), e.* FROM emp e WHERE empno = 7839"),
            (QStringList{"1+2", "NVL(COMM,0)", "ENAME", "JOB", "DOUBLE_SAL", "Pay", "'X'", "UPPER(ENAME)", "ENAME", "COUNT(*)OVER()",
                         "D", "SYSDATE", "(SELECTMAX(SAL)FROMEMP)", "EMPNO", "ENAME", "JOB", "MGR", "HIREDATE", "SAL", "COMM",
                         "DEPTNO"}));
  // A quoted name inside an expression loses its quotes but keeps its case.
  EXPECT_EQ(Headings("SELECT LOWER(\"Mixed\"), \"Mixed\" FROM (SELECT 'a' \"Mixed\" FROM dual)"), (QStringList{"LOWER(Mixed)", "Mixed"}));
  // The first branch of a UNION gives the headings, UNIQUE is no part of them, and 1000 must show
  // although it runs as a bind.
  EXPECT_EQ(Headings("SELECT UNIQUE job, CASE WHEN sal > 1000 THEN 'high' END FROM emp WHERE deptno = 10 UNION SELECT 'x', ename FROM emp"),
            (QStringList{"JOB", "CASEWHENSAL>1000THEN'HIGH'END"}));
}

}  // namespace
