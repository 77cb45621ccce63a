// The binary operators || + - * / answer as the server's do wherever they
// stand: chains read from the left with * and / binding tighter, || as
// tight as + and -, in CASE, in a call's arguments, in subqueries and row
// changes, with binds, dates, numbers, texts and NULLs, and chains thousands
// of || long (a chain of arithmetic nests a call per operator, which the
// engine's parser takes to a depth of a few dozen).
#include "OracleFixture.h"

#include "db/OraSQL.h"

using namespace oradb;

namespace {

using OperatorCallsTest = OracleTest;

TEST_F(OperatorCallsTest, PrecedenceAndOrderAreTheServers) {
  Check({
      {"SELECT 1 + 2 * 3, 10 - (4 - 3), 10 - 4 - 3, 7 / 2 * 2, 2 * 3 + 4, -2 * -3 FROM dual", "7|9|3|7|10|6"},
      {"SELECT 24 / 4 / 2, 24 / (4 / 2), 2 - 3 * 4 - 5, (1 + 2) * (3 + 4) FROM dual", "3|12|-15|21"},
      // || binds like + and -: read from the left.
      {"SELECT 1 + 2 || 3, 2 * 3 || 4 - 1, 'n' || 2 * 3 FROM dual", "33|63|n6"},
      {"SELECT 'a' || 1 + 2 FROM dual", "ORA-01722"},
      {"SELECT 1 / 0 FROM dual", "ORA-01476"},
  });
}

TEST_F(OperatorCallsTest, OperandsOfEveryKind) {
  Check({
      // Text with numbers, dates and NULLs.
      {"SELECT 'n=' || 1.5, 'x' || 0.5, 10 || 20, 'a' || NULL || 'b' FROM dual", "n=1.5|x.5|1020|ab"},
      {"SELECT NULL + 1, 1 - NULL, NULL * 2, 2 / NULL, NULL || NULL FROM dual", "NULL|NULL|NULL|NULL|NULL"},
      {"SELECT TO_CHAR(DATE '2024-03-01' - 1, 'YYYY-MM-DD'), DATE '2024-03-01' - DATE '2024-02-01' FROM dual",
       "2024-02-29|29"},
      {"SELECT TO_CHAR(hiredate + 1, 'YYYY-MM-DD'), TO_CHAR(hiredate - 0.5 + 0.5, 'YYYY-MM-DD') FROM emp WHERE empno = 7369",
       "1980-12-18|1980-12-17"},
      {"SELECT ename || ' earns ' || sal * 12 || ' a year' FROM emp WHERE empno = 7839", "KING earns 60000 a year"},
      {"SELECT 1.1 * 3, 0.1 + 0.2, 7 / 4 FROM dual", "3.3|.3|1.75"},
  });
}

TEST_F(OperatorCallsTest, InsideOtherForms) {
  Check({
      // CASE, calls and aggregates.
      {"SELECT CASE WHEN sal + NVL(comm, 0) > 1800 THEN ename || '!' ELSE ename || '?' END FROM emp "
       "WHERE empno IN (7369, 7499) ORDER BY empno",
       "SMITH?;ALLEN!"},
      {"SELECT UPPER('a' || 'b'), ROUND(10 / 3, 2), NVL(comm + 1, -1), SUBSTR(ename || job, 2 + 1, 2 * 2) FROM emp "
       "WHERE empno = 7369",
       "AB|3.33|-1|ITHC"},
      {"SELECT SUM(sal * 2) - SUM(sal) - SUM(sal) FROM emp", "0"},
      {"SELECT deptno, MAX(sal) - MIN(sal) FROM emp GROUP BY deptno HAVING MAX(sal) - MIN(sal) > 2000 ORDER BY deptno * -1",
       "20|2200;10|2550"},
      // Subqueries: in the select list, in WHERE, in FROM.
      {"SELECT (SELECT MAX(sal) * 2 FROM emp) - 1 FROM dual", "9999"},
      {"SELECT ename FROM emp WHERE sal * 12 > (SELECT AVG(sal) * 12 + 20000 FROM emp)", "KING"},
      {"SELECT x || '/' || y FROM (SELECT empno - 7000 x, deptno / 10 y FROM emp WHERE empno = 7788)", "788/2"},
      // Row changes.
      {"UPDATE emp SET sal = sal * 2 + 1, job = job || '-' || deptno WHERE empno = 7369", ""},
      {"SELECT sal, job FROM emp WHERE empno = 7369", "1601|CLERK-20"},
      {"INSERT INTO emp (empno, ename, sal) VALUES (8000 + 1, 'N' || 'EW', 100 * 3 - 1)", ""},
      {"SELECT empno, ename, sal FROM emp WHERE empno = 8001", "8001|NEW|299"},
  });
}

TEST_F(OperatorCallsTest, BindsAsOperands) {
  std::vector<OraBind> binds{{QStringLiteral("A"), 7, ptInput}, {QStringLiteral("B"), QStringLiteral("x"), ptInput}};
  EXPECT_EQ(Run(QStringLiteral("SELECT :a * 2 + 1, :b || :a || :b, :a - :a / 2 FROM dual"), binds), QStringLiteral("15|x7x|3.5"));
  binds[0].value = QVariant();
  EXPECT_EQ(Run(QStringLiteral("SELECT :a + 1, :b || :a FROM dual"), binds), QStringLiteral("NULL|x"));
}

TEST_F(OperatorCallsTest, LongChainsStayFlat) {
  QString concat = QStringLiteral("SELECT LENGTH('ab'");
  for (int i = 0; i < 3000; ++i) concat += QStringLiteral(" || 'ab'");
  EXPECT_EQ(Run(concat + QStringLiteral(") FROM dual")), QStringLiteral("6002"));
  QString sum = QStringLiteral("SELECT 1");
  for (int i = 0; i < 20; ++i) sum += i % 2 ? QStringLiteral(" + 2") : QStringLiteral(" - 1");
  EXPECT_EQ(Run(sum + QStringLiteral(" FROM dual")), QStringLiteral("11")) << ErrorText(sum + QStringLiteral(" FROM dual")).toStdString();
}

}  // namespace
