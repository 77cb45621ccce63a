// The conversions the types of ORDER BY and GROUP BY keys, of the operands
// of set operations and of the columns of row sources ask for, found with
// the clauses the grammar's reading places (the outline road) and with those
// the tokens alone give (the token road): the same conversions, or the same
// error at the same offset, by either road; and what only the grammar's
// reading places right.
#include "db/ExpressionTypes.h"
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;

namespace type_clause_roads {

// EMP (ENAME VARCHAR2, CODE CHAR, EMPNO NUMBER, HIRED DATE), DEPT (DEPTNO
// NUMBER, DNAME CHAR, TAG VARCHAR2), and views whose columns take their
// types from their queries: U over a union, S over a subquery in FROM.
TranslateOptions Shapes() {
  TranslateOptions o;
  o.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    TableShape s;
    s.table = table.toUpper();
    if (s.table == u"EMP")
      s.columns = {{"ENAME", "VARCHAR2(20)"}, {"CODE", "CHAR(4)"}, {"EMPNO", "NUMBER(4)"}, {"HIRED", "DATE"}};
    else if (s.table == u"DEPT")
      s.columns = {{"DEPTNO", "NUMBER(2)"}, {"DNAME", "CHAR(10)"}, {"TAG", "VARCHAR2(10)"}};
    else if (s.table == u"U")
      s.columns = {{"K", ""}, {"N", ""}}, s.query = "SELECT empno k, ename n FROM emp UNION SELECT deptno, tag FROM dept";
    else if (s.table == u"S")
      s.columns = {{"D", ""}, {"C", ""}}, s.query = "SELECT x.h d, x.c FROM (SELECT hired h, code c FROM emp) x";
    else
      return std::nullopt;
    return s;
  };
  return o;
}

// What the pass found over this file's tables, or the error.
std::string Found(const QString& sql, bool byOutline) { return roads_test::ConversionsFound(sql, byOutline, Shapes()); }

TEST(TypeClauseRoads, BothRoadsFindTheSameConversionsOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in what both roads find
  };
  const std::vector<Case> cases = {
      // ORDER BY keys: a computed number by its key, a text compared with a number inside a key
      {"SELECT ename FROM emp ORDER BY TO_CHAR(hired, 'YYYY') DESC, empno + 1 NULLS FIRST", "ORA_NUMBER_KEY(empno + 1)"},
      {"SELECT ename FROM emp ORDER BY CASE WHEN empno = '7' THEN 1 ELSE 2 END", "ORA_NUMBER_KEY(CASE WHEN empno = '7' THEN 1 ELSE 2 END) TO_NUMBER('7')"},
      {"SELECT ename, empno FROM emp ORDER BY 3", "ORA-1785 at 38"},
      {"SELECT DISTINCT ename FROM emp ORDER BY empno", "ORA-1791 at 40"},
      {"SELECT ename FROM emp UNION SELECT tag FROM dept ORDER BY empno", "ORA-904 at 58"},
      {"SELECT ename x FROM emp UNION SELECT tag FROM dept ORDER BY x DESC", "items:T"},
      {"SELECT ename, RANK() OVER (ORDER BY hired RANGE UNBOUNDED PRECEDING) FROM emp", "ORA_DAY_NUMBER(hired)"},
      // GROUP BY keys: a number is a constant, an expression is typed as written
      {"SELECT COUNT(*) FROM emp GROUP BY 1, TO_CHAR(hired, 'YYYY')", "TO_NUMBER(1)"},
      {"SELECT SUBSTR(ename, 1, 1) FROM emp GROUP BY SUBSTR(ename, 1, 1), empno HAVING empno > '3'", "TO_NUMBER('3')"},
      {"SELECT COUNT(*) FROM emp GROUP BY ROLLUP (empno, ename), 2", "TO_NUMBER(2)"},
      // set operations: one type family per column, the first branch's types
      {"SELECT empno FROM emp UNION SELECT ename FROM emp", "ORA-1790 at 35"},
      {"SELECT empno, hired FROM emp INTERSECT SELECT deptno, dname FROM dept", "ORA-1790 at 54"},
      {"SELECT ename FROM emp UNION ALL SELECT tag FROM dept MINUS SELECT hired FROM emp", "ORA-1790 at 66"},
      {"SELECT code FROM emp UNION SELECT dname FROM dept", "items:T"},
      {"SELECT 1 FROM dual WHERE 'x' IN (SELECT code FROM emp UNION SELECT dname FROM dept)", "items:-"},
      // row sources: subqueries in FROM and views, their columns' types
      {"SELECT x.e FROM (SELECT empno e, code c FROM emp) x, dept d WHERE x.e = '1' AND x.c = d.dname", "TO_NUMBER('1') padded@"},
      {"SELECT k FROM u WHERE k = '1' AND n = 1", "TO_NUMBER('1') TO_NUMBER(n)"},
      {"SELECT d FROM s WHERE d > '01-JAN-20' AND c = 'A'", "TO_DATE('01-JAN-20') padded@"},
      {"SELECT k FROM u UNION SELECT hired FROM emp", "ORA-1790 at 29"},
      {"SELECT e.ename FROM emp e JOIN (SELECT deptno FROM dept) d ON d.deptno = e.ename", "TO_NUMBER(e.ename)"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Found(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Found(sql, false)) << c.sql;
  }
}

// Where the words alone cannot tell a clause's parts, the grammar's reading
// can; a text the grammar refuses keeps the tokens' reading.
TEST(TypeClauseRoads, TheOutlineRoadPlacesWhatTheTokensMisread) {
  struct Case {
    const char* sql;
    const char* byOutline;
    const char* byTokens;
  };
  const std::vector<Case> cases = {
      // a left branch in parentheses has its types too
      {"(SELECT empno FROM emp) UNION SELECT ename FROM emp", "ORA-1790 at 37", "items:-"},
      // a key whose last name is a word of the ordering clause is still a key
      {"SELECT x.n FROM (SELECT empno n, empno last FROM emp) x ORDER BY x.n + x.last", "ORA_NUMBER_KEY(x.n + x.last) items:-",
       "items:-"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(Found(sql, true), c.byOutline) << c.sql;
    EXPECT_EQ(Found(sql, false), c.byTokens) << c.sql;
  }
}

}  // namespace type_clause_roads
