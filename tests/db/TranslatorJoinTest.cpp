// What the rewritten Oracle forms compute on a live session: date
// arithmetic, (+) outer joins and hierarchical queries, checked by the rows
// they return.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"

using namespace oradb;

namespace {

class OracleFormsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  void exec(const char* sql) { s->ExecSQL(QString::fromUtf8(sql)); }

  // Every row as its fields joined by "|"; NULL shows as "~".
  QStringList rows(const QString& sql) { return QueryRows(*s, sql, QStringLiteral("~")); }

  // The rows, or the error's message as the only row.
  QStringList result(const char* sql) {
    try {
      return rows(QString::fromUtf8(sql));
    } catch (const EOraError& e) {
      return {e.Message()};
    }
  }

  int errorOf(const QString& sql) {
    try {
      rows(sql);
    } catch (const EOraError& e) {
      return e.ErrorCode();
    }
    return 0;
  }

  std::unique_ptr<TOraSession> s;
};

struct Case {
  const char* sql;
  const char* expected;  // rows joined by "/"
};

QStringList split(const char* expected) {
  return QString::fromUtf8(expected).split(u'/', Qt::SkipEmptyParts);
}

TEST_F(OracleFormsTest, DateArithmeticCountsInDays) {
  exec("CREATE TABLE ev (id NUMBER, at DATE, n NUMBER)");
  exec("INSERT INTO ev VALUES (1, DATE '2024-02-28', 2)");
  exec("INSERT INTO ev VALUES (2, TO_DATE('2024-03-01 18:00', 'YYYY-MM-DD HH24:MI'), 0.25)");
  exec("INSERT INTO ev VALUES (3, NULL, 1)");
  const Case cases[] = {
      {"SELECT TO_CHAR(at + 1, 'YYYY-MM-DD') FROM ev WHERE id = 1", "2024-02-29"},
      {"SELECT TO_CHAR(at + n, 'YYYY-MM-DD') FROM ev WHERE id = 1", "2024-03-01"},
      {"SELECT TO_CHAR(n + at, 'YYYY-MM-DD') FROM ev WHERE id = 1", "2024-03-01"},
      {"SELECT TO_CHAR(at - 0.5, 'YYYY-MM-DD HH24:MI') FROM ev WHERE id = 1", "2024-02-27 12:00"},
      {"SELECT TO_CHAR(at + n, 'DD HH24:MI') FROM ev WHERE id = 2", "02 00:00"},
      {"SELECT TO_CHAR(at - 1/24, 'HH24:MI') FROM ev WHERE id = 2", "17:00"},
      {"SELECT b.at - a.at FROM ev a, ev b WHERE a.id = 1 AND b.id = 2", "2.75"},
      {"SELECT a.at - a.at FROM ev a WHERE a.id = 1", "0"},
      {"SELECT NVL(TO_CHAR(at + 1), 'none') FROM ev WHERE id = 3", "none"},
      {"SELECT COUNT(*) FROM ev WHERE at > DATE '2024-03-02' - 2", "1"},
      {"SELECT DATE '2025-01-01' - DATE '2024-01-01' FROM dual", "366"},
      {"SELECT 7 - 2 - 1, 2 + 3 * 4, -2 + 5, 10 - -1 FROM dual", "4|14|3|11"},
      {"SELECT 1.5 + 1, '4' + 1 FROM dual", "2.5|5"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), split(c.expected)) << c.sql;
  EXPECT_EQ(errorOf(QStringLiteral("SELECT at + at FROM ev")), 975);
  EXPECT_EQ(errorOf(QStringLiteral("SELECT 1 - at FROM ev")), 932);
  EXPECT_EQ(errorOf(QStringLiteral("SELECT 'x' + 1 FROM dual")), 1722);
}

TEST_F(OracleFormsTest, OuterJoinMarkerKeepsRowsWithoutPartner) {
  exec("CREATE TABLE dept (id NUMBER, name VARCHAR2(10), loc VARCHAR2(10))");
  exec("CREATE TABLE emp (id NUMBER, name VARCHAR2(10), dept NUMBER, kind VARCHAR2(1))");
  exec("CREATE TABLE loc (code VARCHAR2(10), city VARCHAR2(10))");
  exec("CREATE TABLE pay (emp NUMBER, dept NUMBER, amount NUMBER)");
  exec("INSERT INTO dept VALUES (1, 'Sales', 'L1')");
  exec("INSERT INTO dept VALUES (2, 'Ops', 'L9')");
  exec("INSERT INTO dept VALUES (3, 'Lab', NULL)");
  exec("INSERT INTO emp VALUES (10, 'Ann', 1, 'A')");
  exec("INSERT INTO emp VALUES (11, 'Bob', 1, 'B')");
  exec("INSERT INTO emp VALUES (12, 'Cy', 2, 'B')");
  exec("INSERT INTO loc VALUES ('L1', 'Oslo')");
  exec("INSERT INTO pay VALUES (10, 1, 100)");
  exec("INSERT INTO pay VALUES (11, 2, 50)");
  const Case cases[] = {
      // the optional side on the right, then on the left of "="
      {"SELECT d.name, e.name FROM dept d, emp e WHERE d.id = e.dept(+) ORDER BY d.id, e.name",
       "Sales|Ann/Sales|Bob/Ops|Cy/Lab|~"},
      {"SELECT d.name, e.name FROM emp e, dept d WHERE e.dept(+) = d.id ORDER BY 1, 2", "Lab|~/Ops|Cy/Sales|Ann/Sales|Bob"},
      // a condition on a constant goes into the join, not the filter
      {"SELECT d.name, e.name FROM dept d, emp e WHERE d.id = e.dept(+) AND e.kind(+) = 'B' ORDER BY d.id",
       "Sales|Bob/Ops|Cy/Lab|~"},
      // the same condition without (+) filters the joined rows
      {"SELECT d.name FROM dept d, emp e WHERE d.id = e.dept(+) AND e.kind IS NULL", "Lab"},
      // two columns in one join; three tables in a chain
      {"SELECT e.name, p.amount FROM emp e, pay p WHERE p.emp(+) = e.id AND p.dept(+) = e.dept ORDER BY e.id",
       "Ann|100/Bob|~/Cy|~"},
      {"SELECT e.name, d.name, l.city FROM emp e, dept d, loc l "
       "WHERE e.dept = d.id(+) AND d.loc = l.code(+) ORDER BY e.id",
       "Ann|Sales|Oslo/Bob|Sales|Oslo/Cy|Ops|~"},
      // an ordinary join beside an outer one; schema-qualified table
      {"SELECT e.name, l.city FROM scott.emp e, dept, loc l WHERE e.dept = dept.id AND l.code(+) = dept.loc "
       "AND e.kind = 'B' ORDER BY e.id",
       "Bob|Oslo/Cy|~"},
      // inside a subquery and under a set operator
      {"SELECT COUNT(*) FROM (SELECT d.id FROM dept d, emp e WHERE d.id = e.dept(+))", "4"},
      {"SELECT d.name FROM dept d, emp e WHERE d.id = e.dept(+) AND e.id IS NULL "
       "UNION SELECT name FROM emp WHERE id = 12",
       "Cy/Lab"},
      // in a WITH entry, in a condition's subquery, in a correlated query of the select list, in parentheses
      {"WITH x AS (SELECT d.name dn, e.name en FROM dept d, emp e WHERE d.id = e.dept(+)) SELECT COUNT(*) FROM x", "4"},
      {"SELECT name FROM dept WHERE id IN (SELECT d.id FROM dept d, emp e WHERE d.id = e.dept(+) AND e.id IS NULL)", "Lab"},
      {"SELECT d.name, (SELECT COUNT(*) FROM emp e, pay p WHERE e.dept = d.id AND p.emp(+) = e.id AND p.amount IS NULL) "
       "FROM dept d ORDER BY d.id",
       "Sales|0/Ops|1/Lab|0"},
      {"SELECT d.name, e.name FROM dept d, emp e WHERE (d.id = e.dept(+)) AND d.id > 1 ORDER BY d.id", "Ops|Cy/Lab|~"},
      // a function of the optional column
      {"SELECT d.name, NVL(e.name, '-') FROM dept d, emp e WHERE UPPER(e.name(+)) = 'CY' AND e.dept(+) = d.id "
       "ORDER BY d.id",
       "Sales|-/Ops|Cy/Lab|-"},
      // one table: nothing to join to
      {"SELECT name FROM dept WHERE id(+) = 2", "Ops"},
      // an OR or IN that holds no marker, in a term that has one
      {"SELECT d.name, e.name FROM dept d, emp e WHERE d.id = e.dept(+) "
       "AND e.kind(+) = CASE WHEN d.id IN (1, 2) OR d.id IS NULL THEN 'B' END ORDER BY d.id",
       "Sales|Bob/Ops|Cy/Lab|~"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), split(c.expected)) << c.sql;
  const struct {
    const char* sql;
    int code;
  } errors[] = {
      {"SELECT 1 FROM dept d, emp e, pay p WHERE d.id = e.dept(+) AND p.dept(+) = e.dept(+)", 1468},
      {"SELECT 1 FROM dept d, emp e WHERE d.id = e.dept(+) OR e.kind(+) = 'A'", 1719},
      {"SELECT 1 FROM dept d, emp e WHERE e.dept(+) IN (1, 2) AND d.id = e.dept(+)", 1719},
      {"SELECT 1 FROM dept d, emp e WHERE d.id(+) = e.dept AND e.dept(+) = d.id", 1416},
      {"SELECT 1 FROM dept d JOIN emp e ON d.id = e.dept, pay p WHERE p.dept(+) = d.id", 25156},
      {"SELECT e.name(+) FROM emp e, dept d WHERE e.dept = d.id", 30563},
      // a marker in the ON of an ANSI join; on a column of an enclosing block's table
      {"SELECT 1 FROM dept d JOIN emp e ON d.id = e.dept(+)", 25156},
      {"SELECT name FROM dept d WHERE EXISTS (SELECT 1 FROM emp e WHERE e.dept = d.id(+))", 1705},
      {"SELECT name FROM dept d WHERE EXISTS (SELECT 1 FROM emp e, pay p WHERE p.emp = e.id AND e.dept = d.id(+))", 1705},
      {"SELECT 1 FROM dept d, emp e WHERE (d.id = e.dept(+) OR d.id = 0)", 1719},
  };
  for (const auto& e : errors) EXPECT_EQ(errorOf(QString::fromUtf8(e.sql)), e.code) << e.sql;
}

TEST_F(OracleFormsTest, HierarchicalQueriesWalkDepthFirst) {
  exec("CREATE TABLE node (id NUMBER, parent NUMBER, name VARCHAR2(10), pos NUMBER)");
  exec("INSERT INTO node VALUES (1, NULL, 'root', 1)");
  exec("INSERT INTO node VALUES (2, 1, 'b', 2)");
  exec("INSERT INTO node VALUES (3, 1, 'a', 1)");
  exec("INSERT INTO node VALUES (4, 2, 'b1', 1)");
  exec("INSERT INTO node VALUES (5, 3, 'a1', 1)");
  exec("INSERT INTO node VALUES (6, NULL, 'other', 2)");
  const Case cases[] = {
      {"SELECT name, LEVEL FROM node START WITH id = 1 CONNECT BY PRIOR id = parent ORDER SIBLINGS BY pos",
       "root|1/a|2/a1|3/b|2/b1|3"},
      {"SELECT n.name FROM node n START WITH n.parent IS NULL CONNECT BY n.parent = PRIOR n.id "
       "ORDER SIBLINGS BY n.name DESC",
       "root/b/b1/a/a1/other"},
      // the walk goes upwards when PRIOR names the parent column
      {"SELECT name FROM node CONNECT BY id = PRIOR parent START WITH name = 'b1'", "b1/b/root"},
      // WHERE filters the walked rows; LEVEL in expressions and conditions
      {"SELECT LPAD(' ', 2 * (LEVEL - 1)) || name FROM node WHERE LEVEL > 1 START WITH id = 1 "
       "CONNECT BY PRIOR id = parent AND LEVEL <= 2 ORDER BY name",
       "  a/  b"},
      // no START WITH: every row is a root
      {"SELECT COUNT(*), MAX(LEVEL) FROM node CONNECT BY PRIOR id = parent", "12|3"},
      {"SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3", "1/2/3"},
      {"SELECT id FROM node WHERE id IN (SELECT id FROM node START WITH id = 2 CONNECT BY PRIOR id = parent) "
       "ORDER BY id",
       "2/4"},
      // a walk in FROM, a grouped walk, a walk as an operand of UNION ALL, PRIOR of a parenthesis
      {"SELECT COUNT(*) FROM (SELECT name FROM node START WITH id = 1 CONNECT BY PRIOR id = parent) w WHERE w.name LIKE 'a%'",
       "2"},
      {"SELECT LEVEL, COUNT(*) FROM node START WITH id = 1 CONNECT BY PRIOR id = parent GROUP BY LEVEL HAVING COUNT(*) > 0 "
       "ORDER BY LEVEL",
       "1|1/2|2/3|2"},
      {"SELECT name FROM node START WITH id = 4 CONNECT BY id = PRIOR parent UNION ALL SELECT name FROM node WHERE id = 6",
       "b1/b/root/other"},
      {"SELECT name, LEVEL FROM node CONNECT BY PRIOR (id) = parent AND PRIOR pos * 0 = 0 START WITH id = 3", "a|1/a1|2"},
      // words that are no columns in the clauses read from the walked rows
      {"SELECT COUNT(*) FROM node START WITH EXTRACT(YEAR FROM DATE '2024-05-01') = 2024 AND id = 1 "
       "CONNECT BY PRIOR id = parent AND TRIM(LEADING 'x' FROM name) IS NOT NULL",
       "5"},
      // sibling keys with NULLS ordering, and LEVEL (the same for all siblings) among them
      {"SELECT name FROM node START WITH id = 1 CONNECT BY PRIOR id = parent ORDER SIBLINGS BY name DESC NULLS LAST",
       "root/b/b1/a/a1"},
      {"SELECT name FROM node START WITH id = 1 CONNECT BY PRIOR id = parent ORDER SIBLINGS BY LEVEL, pos", "root/a/a1/b/b1"},
      // conditions the CONNECT BY condition is made of
      {"SELECT name FROM node START WITH id = 1 CONNECT BY NOT (PRIOR id <> parent OR parent IS NULL) ORDER BY name",
       "a/a1/b/b1/root"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), split(c.expected)) << c.sql;
  exec("UPDATE node SET parent = 5 WHERE id = 1");
  EXPECT_EQ(errorOf(QStringLiteral("SELECT name FROM node START WITH id = 1 CONNECT BY PRIOR id = parent")), 1436);
  EXPECT_EQ(result("SELECT name FROM node START WITH id = 1 CONNECT BY NOCYCLE PRIOR id = parent ORDER BY name"),
            split("a/a1/b/b1/root"));
  EXPECT_EQ(errorOf(QStringLiteral("SELECT 1 FROM node a, node b START WITH a.id = 1 CONNECT BY PRIOR a.id = a.parent")),
            3001);
  // Each term of the CONNECT BY condition is a condition; a value is not one.
  for (const char* sql : {"SELECT name FROM node CONNECT BY LEVEL", "SELECT name FROM node CONNECT BY PRIOR id = parent AND LEVEL",
                          "SELECT name FROM node CONNECT BY CASE WHEN PRIOR id = parent THEN 1 END",
                          "SELECT name FROM node CONNECT BY UPPER(name)"})
    EXPECT_EQ(errorOf(QString::fromUtf8(sql)), 920) << sql;
  EXPECT_EQ(errorOf(QStringLiteral("SELECT name FROM node CONNECT BY PRIOR id = parent ORDER SIBLINGS BY LOWER(name)")), 3001);
}

}  // namespace
