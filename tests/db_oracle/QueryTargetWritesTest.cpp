// INSERT, UPDATE and DELETE whose target is a query: written into the one
// base table the query's row stands for, refused as the server refuses a
// query it cannot write through, and otherwise like a plain write (counts,
// RETURNING, triggers).
#include "OracleFixture.h"

#include <gtest/gtest.h>

// Sends INSERT, UPDATE and DELETE through inline queries and stored views, then reads the base
// tables to see what changed. The accepted writes are checked by their rows, counts, returned
// values and trigger log; the refused ones by error code together with the position in the
// statement. After the refusals, totals or searches over the tables confirm that nothing was
// written.
TEST_F(OracleTest, WritesThroughAQueryChangeTheBaseTable) {
  // The alias n keeps KING out, so just CLARK rises to 2451. Through the joins, the writes land in
  // emp, whose rows appear once in the result: DALLAS salaries become 0, CHICAGO commissions NULL,
  // and deleting WHERE dname = 'SALES' removes employees while dept still counts 4. An insert
  // through a query filtered on deptno = 10 does not fill in the 10; without WITH CHECK OPTION the
  // row is stored with deptno NULL.
  Check({
      {"UPDATE (SELECT sal, ename n FROM emp WHERE deptno = 10) v SET v.sal = sal + 1 WHERE n <> 'KING'", ""},
      {"SELECT ename, sal FROM emp WHERE deptno = 10 ORDER BY 1", "CLARK|2451;KING|5000"},
      {"UPDATE (SELECT e.sal, d.loc FROM emp e JOIN dept d ON e.deptno = d.deptno) SET sal = 0 WHERE loc = 'DALLAS'", ""},
      {"UPDATE (SELECT e.comm c, d.dname FROM emp e, dept d WHERE d.deptno = e.deptno AND d.loc = 'CHICAGO') SET c = DEFAULT", ""},
      {"SELECT ename, sal, comm FROM emp WHERE deptno IN (20, 30) ORDER BY 1",
       "ALLEN|1600|NULL;BLAKE|2850|NULL;JONES|0|NULL;SCOTT|0|NULL;SMITH|0|NULL;WARD|1250|NULL"},
      {"DELETE /*+ hint */ FROM (SELECT * FROM emp WHERE job = 'CLERK')", ""},
      {"DELETE (SELECT d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno) WHERE dname = 'SALES'", ""},
      {"SELECT ename FROM emp ORDER BY 1", "CLARK;JONES;KING;SCOTT"},
      {"SELECT COUNT(*) FROM dept", "4"},
      {"INSERT INTO (SELECT empno, ename FROM emp WHERE deptno = 10) VALUES (1, 'ONE')", ""},
      {"INSERT INTO (SELECT empno id, ename FROM emp) v (ename, id) VALUES ('TWO', 2)", ""},
      {"INSERT INTO (SELECT e.empno, e.ename, d.loc FROM emp e JOIN dept d ON d.deptno = e.deptno) (ename, empno) "
       "SELECT 'THREE', 3 FROM dual",
       ""},
      {"INSERT INTO (SELECT * FROM dept) VALUES (50, 'NEW', 'PARIS')", ""},
      {"SELECT empno, ename, deptno FROM emp WHERE empno < 10 ORDER BY 1", "1|ONE|NULL;2|TWO|NULL;3|THREE|NULL"},
      {"SELECT loc FROM dept WHERE deptno = 50", "PARIS"},
  });
}

TEST_F(OracleTest, WritesThroughAQueryCountReturnAndFireTriggers) {
  // The trigger is defined on emp itself, so log rows show that a write through a query reaches
  // the table as an ordinary update would.
  Exec({"CREATE TABLE audit_log (what VARCHAR2(30))",
        "CREATE TRIGGER emp_audit AFTER UPDATE OF sal ON emp FOR EACH ROW "
        "BEGIN INSERT INTO audit_log VALUES (:new.ename || ' ' || :new.sal); END;"});
  // The three employees of department 30 get 5 more, and the count is of base rows.
  EXPECT_EQ(RowCount(QStringLiteral("UPDATE (SELECT sal FROM emp WHERE deptno = 30) SET sal = sal + 5")), 3);
  // An output bind starts empty; RETURNING fills it with the value after the update, 100.
  std::vector<oradb::OraBind> binds{{QStringLiteral("X"), QVariant(), oradb::ptOutput}};
  EXPECT_EQ(Run(QStringLiteral("UPDATE (SELECT ename, sal FROM emp) SET sal = 100 WHERE ename = 'KING' RETURNING sal INTO :x"), binds),
            QString());
  EXPECT_EQ(binds[0].value.toString(), QStringLiteral("100"));
  // Three rows come from the raise, for example ALLEN 1600 + 5 = 1605, and one from the RETURNING
  // update.
  EXPECT_EQ(Run(QStringLiteral("SELECT what FROM audit_log ORDER BY 1")),
            QStringLiteral("ALLEN 1605;BLAKE 2855;KING 100;WARD 1255"));
  // Inside PL/SQL the same kind of write must set SQL%ROWCOUNT, here to the 3 deleted rows.
  EXPECT_EQ(Output(QStringLiteral("BEGIN DELETE (SELECT ename FROM emp WHERE deptno = 30); dbms_output.put_line(SQL%ROWCOUNT); END;")),
            QStringLiteral("3"));
}

TEST_F(OracleTest, WritesThroughAQueryAreRefusedAsTheServerRefusesThem) {
  // The number after "at" counts characters from 0: in "UPDATE (" the query starts at 7, in
  // "INSERT INTO (" at 12. ORA-01732 points at the query, while an UPDATE of an expression column
  // points at the name in SET, 46 for dbl. The ROWNUM case also has a wrong alias and a text
  // value, yet gives ORA-01732, so whether the query can be written through is decided before its
  // columns are looked up.
  const std::pair<const char*, const char*> cases[] = {
      {"UPDATE (SELECT DISTINCT sal FROM emp) SET sal = 1", "ORA-01732 at 7"},
      {"UPDATE (SELECT deptno, COUNT(*) c FROM emp GROUP BY deptno) SET deptno = 5", "ORA-01732 at 7"},
      {"UPDATE (SELECT sal FROM emp UNION SELECT sal FROM emp) SET sal = 5", "ORA-01732 at 7"},
      {"UPDATE (SELECT sal, hiredate FROM emp WHERE ROWNUM <= 2) x SET y.sal = 'abc'", "ORA-01732 at 7"},
      {"UPDATE (SELECT sal, LEVEL l FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr) SET sal = 1", "ORA-01732 at 7"},
      {"DELETE (SELECT sal FROM emp ORDER BY sal FETCH FIRST 2 ROWS ONLY) x WHERE x.sal > 1500", "ORA-01732 at 7"},
      {"UPDATE (SELECT sal, sal * 2 dbl FROM emp) SET dbl = 1", "ORA-01733 at 46"},
      {"INSERT INTO (SELECT empno, sal + 1 s FROM emp) VALUES (7, 1)", "ORA-01733 at 12"},
      {"UPDATE (SELECT e.sal, d.loc FROM emp e JOIN dept d ON e.deptno = d.deptno) SET loc = 'X'", "ORA-01779 at 79"},
      {"INSERT INTO (SELECT e.empno, d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno) VALUES (6, 'X')", "ORA-01776 at 12"},
      {"DELETE (SELECT d.loc FROM emp e, dept d) WHERE loc = 'X'", "ORA-01752 at 7"},
      {"UPDATE (SELECT e.deptno, d.deptno FROM emp e JOIN dept d ON d.deptno = e.deptno) SET deptno = 1", "ORA-00918 at 85"},
      {"UPDATE (SELECT sal s FROM emp) x SET y.s = 1", "ORA-00904 at 37"},
      {"UPDATE (SELECT sal FROM emp) SET sal = 1 WHERE ename = 'KING'", "ORA-00904 at 47"},
      {"UPDATE (SELECT sal FROM emp) SET sal = ename", "ORA-00904 at 39"},
      {"DELETE (SELECT sal FROM nope) WHERE sal = 1", "ORA-00942 at 24"},
      {"UPDATE (SELECT sal FROM emp WITH CHECK OPTION) SET sal = 1", "ORA-03001 at 7"},
      {"UPDATE (SELECT * FROM emp) SET (sal, comm) = (SELECT 1, 2 FROM dual)", "ORA-03001 at 31"},
      {"DELETE FROM (SELECT e.sal FROM emp e, dept d WHERE e.deptno = d.deptno(+))", "ORA-03001 at 12"},
  };
  for (const auto& [sql, error] : cases) EXPECT_EQ(ErrorAt(sql).toStdString(), error) << sql;
  // Had one of the refused statements written something, the row count or one of the sums would
  // differ.
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*), SUM(sal), SUM(comm) FROM emp")), QStringLiteral("8|19925|800"));
}

// A stored view the server writes through nothing of: WITH READ ONLY, or a
// query whose rows stand for no one table row. A plain view stays the
// engine's clear refusal; the READ ONLY mark goes with the view.
TEST_F(OracleTest, WritesIntoStoredViewsAreRefusedAsTheServerRefusesThem) {
  // v_sum, v_dist, v_union and v_top have rows that stand for no single table row. v_sub does
  // contain MAX, but inside a scalar subquery, so its own rows still match rows of emp and it
  // belongs with the plain views, as do v_with and v_inline.
  Exec({"CREATE VIEW v_ro AS SELECT * FROM dept WITH READ ONLY", "CREATE VIEW v_plain AS SELECT deptno, dname FROM dept",
        "CREATE VIEW v_sum AS SELECT deptno, SUM(sal) s FROM emp GROUP BY deptno",
        "CREATE VIEW v_dist AS SELECT DISTINCT job FROM emp", "CREATE VIEW v_union AS SELECT deptno FROM emp UNION SELECT deptno FROM dept",
        "CREATE VIEW v_top AS SELECT ename FROM emp WHERE ROWNUM < 3",
        "CREATE VIEW v_with AS WITH x AS (SELECT deptno, dname FROM dept) SELECT deptno, dname FROM x",
        "CREATE VIEW v_sub AS SELECT ename, (SELECT MAX(sal) FROM emp) top FROM emp WHERE deptno IN (SELECT deptno FROM dept)",
        "CREATE VIEW v_inline AS SELECT deptno FROM (SELECT deptno FROM dept)"});
  // The position is that of the view's name, including an owner prefix: 7 for scott.v_ro. The
  // plain views' refusal carries position 0 instead.
  const std::pair<const char*, const char*> cases[] = {
      {"DELETE FROM v_ro WHERE deptno = 10", "ORA-42399 at 12"},
      {"UPDATE scott.v_ro SET loc = 'X'", "ORA-42399 at 7"},
      {"INSERT INTO v_ro VALUES (60, 'a', 'b')", "ORA-42399 at 12"},
      {"UPDATE v_sum SET deptno = 1", "ORA-01732 at 7"},
      {"DELETE v_dist", "ORA-01732 at 7"},
      {"INSERT INTO v_union VALUES (1)", "ORA-01732 at 12"},
      {"DELETE FROM v_top", "ORA-01732 at 12"},
      {"UPDATE v_plain SET dname = 'X'", "ORA-03001 at 0"},
      {"UPDATE v_with SET dname = 'X'", "ORA-03001 at 0"},
      {"UPDATE v_sub SET ename = 'X'", "ORA-03001 at 0"},
      {"DELETE FROM v_inline", "ORA-03001 at 0"},
  };
  for (const auto& [sql, error] : cases) EXPECT_EQ(ErrorAt(sql).toStdString(), error) << sql;
  // A read-only view shows up as a constraint of type O, with a generated name or the one given
  // after CONSTRAINT. The backslash escape makes the underscore in LIKE literal. Replacing v_ro
  // without READ ONLY removes the constraint and changes the refusal from ORA-42399 to ORA-03001.
  // v_plain is made read-only, dropped and created again to show that the mark does not cling to
  // the name.
  Check({{"SELECT COUNT(*) FROM dept WHERE loc = 'X' OR dname = 'X'", "0"},
         {"SELECT view_name, read_only FROM user_views WHERE view_name IN ('V_RO', 'V_PLAIN') ORDER BY 1", "V_PLAIN|N;V_RO|Y"},
         {"SELECT constraint_type, table_name, generated, status FROM user_constraints WHERE table_name LIKE 'V\\_%' ESCAPE '\\'",
          "O|V_RO|GENERATED NAME|ENABLED"},
         {"CREATE VIEW v_ro2 AS SELECT dname FROM dept WITH READ ONLY CONSTRAINT v_ro2_ro", ""},
         {"SELECT constraint_name, constraint_type FROM user_constraints WHERE table_name = 'V_RO2'", "V_RO2_RO|O"},
         {"UPDATE v_ro2 SET dname = 'X'", "ORA-42399"},
         {"CREATE OR REPLACE VIEW v_ro AS SELECT * FROM dept", ""},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'V_RO'", "0"},
         {"SELECT read_only FROM user_views WHERE view_name = 'V_RO'", "N"},
         {"DELETE FROM v_ro", "ORA-03001"},
         {"CREATE OR REPLACE VIEW v_plain AS SELECT deptno, dname FROM dept WITH READ ONLY", ""},
         {"DROP VIEW v_plain", ""},
         {"CREATE VIEW v_plain AS SELECT deptno FROM dept", ""},
         {"SELECT read_only FROM user_views WHERE view_name = 'V_PLAIN'", "N"}});
}
