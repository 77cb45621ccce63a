// Where the engine underneath would answer on its own terms, the server's
// answer: double quotes always make names, the engine's own statements are
// unknown, the server's limits on names, lists and literals hold, views and
// scales are checked and shown as the server does, row triggers neither change
// a statement's row count, nor fire for columns the statement leaves alone,
// nor see their own table, a function a query calls does not write, and a
// cancel ends a PL/SQL loop.
#include "OracleFixture.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace oradb;

namespace {

using ServerAnswersTest = OracleTest;

TEST_F(ServerAnswersTest, DoubleQuotedTextIsAlwaysAName) {
  Check({{"SELECT ename FROM emp WHERE ename = \"SMITH\"", "ORA-00904"},
         {"SELECT \"NOSUCH\" FROM emp", "ORA-00904"},
         {"UPDATE emp SET job = \"CLERK\" WHERE empno = 7839", "ORA-00904"},
         {"SELECT \"\" FROM dual", "ORA-01741"},
         {"SELECT ename FROM emp WHERE \"\" = 1", "ORA-01741"},
         {"SELECT \"ENAME\" FROM emp WHERE empno = 7839", "KING"},
         {"SELECT e.\"JOB\" FROM emp \"E\" WHERE empno = 7839", "PRESIDENT"},
         // A double quote is no part of a name, so "A b""c" is not the name A b.
         {"CREATE TABLE \"A b\"\"c\" (n NUMBER)", "ORA-00904"},
         {"SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'A b%'", "0"},
         {"SELECT job FROM emp WHERE empno = 7839", "PRESIDENT"}});
  EXPECT_NE(Run(QStringLiteral("INSERT INTO dept VALUES (77, \"abc\", 'X')")).left(4), QString());
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM dept WHERE deptno = 77")), QStringLiteral("0"));
}

// A unique key is checked when the whole statement has run: keys moved onto
// values other rows leave in the same statement are no violation.
TEST_F(ServerAnswersTest, UniqueKeysAreCheckedAtTheStatementsEnd) {
  Exec({"CREATE TABLE tx (id NUMBER PRIMARY KEY, code VARCHAR2(5) UNIQUE, v NUMBER)",
        "INSERT INTO tx VALUES (1, 'a', 10)", "INSERT INTO tx VALUES (2, 'b', 20)", "INSERT INTO tx VALUES (3, 'c', 30)",
        "CREATE TABLE tx_log (n NUMBER)",
        "CREATE TRIGGER tx_au AFTER UPDATE ON tx FOR EACH ROW BEGIN INSERT INTO tx_log VALUES (:NEW.id); END;", "COMMIT"});
  Check({{"UPDATE tx SET id = id + 1", ""},
         {"SELECT id || code FROM tx ORDER BY id", "2a;3b;4c"},
         {"SELECT COUNT(*) FROM tx_log", "3"},  // each row's trigger fired once, not once per try
         {"UPDATE tx t SET v = v + 1, t.id = t.id - 1 WHERE id >= 2", ""},
         {"SELECT id || code || v FROM tx ORDER BY id", "1a11;2b21;3c31"},
         {"UPDATE tx SET code = CHR(ASCII(code) + 1)", ""},
         {"SELECT LISTAGG(code, ',') WITHIN GROUP (ORDER BY id) FROM tx", "b,c,d"},
         {"UPDATE tx SET code = 'c' WHERE id = 1", "ORA-00001"},
         {"ROLLBACK", ""},
         // A real duplicate stays one: the statement changes nothing, and the transaction's earlier work stays.
         {"INSERT INTO tx VALUES (9, 'z', 90)", ""},
         {"UPDATE tx SET id = 5 WHERE id > 1", "ORA-00001"},
         {"UPDATE tx SET id = id + 1 WHERE id < 3", "ORA-00001"},
         {"UPDATE tx SET id = 3 - id WHERE id < 3", "ORA-00001"},  // keys that trade places: still refused here
         {"SELECT LISTAGG(id, ',') WITHIN GROUP (ORDER BY id) FROM tx", "1,2,3,9"},
         {"SELECT COUNT(*) FROM tx_log", "0"},
         {"ROLLBACK", ""}});
  EXPECT_EQ(RowCount(QStringLiteral("UPDATE tx SET id = id + 1")), 3);  // run again a row at a time, counted once
}

TEST_F(ServerAnswersTest, TheEnginesOwnStatementsAreUnknown) {
  Check({{"INSERT INTO dept VALUES (50, 'X', 'Y')", ""},
         {"END", "ORA-00900"},
         {"END TRANSACTION", "ORA-00900"},
         {"ROLLBACK", ""},
         {"SELECT COUNT(*) FROM dept", "4"}});
}

TEST_F(ServerAnswersTest, NamesListsAndLiteralsStayWithinTheServersLimits) {
  const auto repeated = [](const char* piece, int n, const char* separator = "") {
    QStringList parts;
    for (int i = 0; i < n; ++i) parts << QString::fromUtf8(piece);
    return parts.join(QLatin1String(separator));
  };
  struct {
    QString sql;
    const char* expected;
  } cases[] = {
      {QStringLiteral("SELECT 1 AS %1 FROM dual").arg(repeated("a", 128)), "1"},
      {QStringLiteral("SELECT 1 AS %1 FROM dual").arg(repeated("a", 129)), "ORA-00972"},
      {QStringLiteral("SELECT 1 AS \"%1\" FROM dual").arg(repeated("b", 129)), "ORA-00972"},
      {QStringLiteral("CREATE TABLE %1 (n NUMBER)").arg(repeated("t", 129)), "ORA-00972"},
      {QStringLiteral("SELECT COUNT(*) FROM emp WHERE empno IN (%1)").arg(repeated("7839", 1000, ",")), "1"},
      {QStringLiteral("SELECT COUNT(*) FROM emp WHERE empno IN (%1)").arg(repeated("7839", 1001, ",")), "ORA-01795"},
      {QStringLiteral("SELECT COUNT(*) FROM emp WHERE (empno, 1) IN (%1)").arg(repeated("(7839, 1)", 1001, ",")), "ORA-01795"},
      {QStringLiteral("SELECT LENGTH('%1') FROM dual").arg(repeated("x", 4000)), "4000"},
      {QStringLiteral("SELECT LENGTH('%1') FROM dual").arg(repeated("x", 4001)), "ORA-01704"},
      // Bytes, not characters: 2,001 two-byte letters.
      {QStringLiteral("SELECT LENGTH('%1') FROM dual").arg(repeated("\xc3\xa9", 2001)), "ORA-01704"},
      {QStringLiteral("SELECT LENGTH('%1') FROM dual").arg(repeated("''", 4000)), "4000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.left(60).toStdString());
    EXPECT_EQ(Run(c.sql), QString::fromUtf8(c.expected));
  }
}

TEST_F(ServerAnswersTest, DefinitionsAreCheckedAndShownAsTheServerDoes) {
  Check({{"CREATE TABLE t_num (a NUMBER(3,-1), b NUMBER(5,2), c NUMBER(4), d NUMBER)", ""},
         {"SELECT column_name, NVL(TO_CHAR(data_precision), '-'), NVL(TO_CHAR(data_scale), '-') FROM user_tab_columns"
          " WHERE table_name = 'T_NUM' ORDER BY column_id",
          "A|3|-1;B|5|2;C|4|0;D|-|-"},
         // A view whose query does not compile is not made, and one it would replace stays.
         {"CREATE VIEW v_bad AS SELECT nocol FROM dept", "ORA-00904"},
         {"SELECT COUNT(*) FROM user_objects WHERE object_name = 'V_BAD'", "0"},
         {"CREATE VIEW v_good AS SELECT dname FROM dept", ""},
         {"CREATE OR REPLACE VIEW v_good AS SELECT nocol FROM dept", "ORA-00904"},
         {"SELECT COUNT(*) FROM v_good", "4"},
         {"SELECT status FROM user_objects WHERE object_name = 'V_GOOD'", "VALID"}});
}

TEST_F(ServerAnswersTest, BeforeRowTriggersKeepTheRowCount) {
  Exec({"CREATE TABLE t_seen (n NUMBER)",
        "CREATE TRIGGER emp_upper BEFORE INSERT OR UPDATE ON emp FOR EACH ROW\n"
        "BEGIN\n  :NEW.ename := UPPER(:NEW.ename);\nEND;"});
  EXPECT_EQ(RowCount(QStringLiteral("INSERT INTO emp (empno, ename, deptno) VALUES (1, 'one', 10)")), 1);
  EXPECT_EQ(RowCount(QStringLiteral("INSERT INTO emp (empno, ename, deptno) SELECT empno + 1, 'copy', 10 FROM emp WHERE empno IN (7839, 7566)")), 2);
  EXPECT_EQ(RowCount(QStringLiteral("UPDATE emp SET ename = LOWER(ename) WHERE deptno = 10")), 5);
  EXPECT_EQ(RowCount(QStringLiteral("UPDATE emp SET ename = ename WHERE deptno = 10")), 5);  // rows the trigger leaves as they are
  EXPECT_EQ(RowCount(QStringLiteral("BEGIN\n  INSERT INTO emp (empno, ename, deptno) SELECT empno + 2, 'x', 20 FROM emp WHERE deptno = 20;\n"
                                  "  INSERT INTO t_seen VALUES (SQL%ROWCOUNT);\nEND;")),
            0);
  Check({{"SELECT n FROM t_seen", "3"},
         {"SELECT COUNT(*) FROM emp WHERE ename IN ('ONE', 'COPY', 'X')", "6"}});
}

TEST_F(ServerAnswersTest, UpdateOfTriggersFireOnlyWhenTheSetListNamesTheirColumns) {
  Exec({"CREATE TABLE t_log (what VARCHAR2(20))",
        "CREATE TRIGGER emp_sal_row AFTER UPDATE OF sal ON emp FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('row');\nEND;",
        "CREATE TRIGGER emp_sal_stmt AFTER UPDATE OF sal, comm ON emp\nBEGIN\n  INSERT INTO t_log VALUES ('statement');\nEND;"});
  Check({{"UPDATE emp SET job = 'Z' WHERE empno = 7839", ""},
         {"UPDATE emp e SET e.job = 'Y', mgr = NULL WHERE empno = 7839", ""},
         {"SELECT COUNT(*) FROM t_log", "0"},
         {"UPDATE emp SET sal = sal WHERE empno = 7839", ""},
         {"SELECT what FROM t_log ORDER BY what", "row;statement"},
         {"UPDATE emp e SET (e.job, e.comm) = (SELECT 'W', 1 FROM dual) WHERE empno = 7839", ""},
         {"SELECT what FROM t_log ORDER BY what", "row;statement;statement"}});
}

TEST_F(ServerAnswersTest, ARowTriggerMayNotSeeTheTableThatFiresIt) {
  Exec({"CREATE TABLE t_log (n NUMBER)",
        "CREATE TRIGGER emp_count AFTER INSERT OR UPDATE ON emp FOR EACH ROW\nDECLARE\n  n NUMBER;\nBEGIN\n"
        "  SELECT COUNT(*) INTO n FROM emp;\n  INSERT INTO t_log VALUES (n);\nEND;",
        "CREATE TRIGGER dept_touch BEFORE UPDATE ON dept FOR EACH ROW\nBEGIN\n  UPDATE dept SET loc = 'X' WHERE deptno = 40;\nEND;",
        "CREATE TRIGGER emp_total AFTER DELETE ON emp\nDECLARE\n  n NUMBER;\nBEGIN\n"
        "  SELECT COUNT(*) INTO n FROM emp;\n  INSERT INTO t_log VALUES (n);\nEND;"});
  Check({{"UPDATE emp SET sal = sal WHERE empno = 7839", "ORA-04091"},
         {"INSERT INTO emp (empno, ename) SELECT 1, 'A' FROM dual", "ORA-04091"},
         {"UPDATE dept SET dname = dname WHERE deptno = 10", "ORA-04091"},
         {"SELECT COUNT(*) FROM t_log", "0"},
         // One row inserted by VALUES does not make its table mutating; a statement trigger sees the table.
         {"INSERT INTO emp (empno, ename) VALUES (2, 'B')", ""},
         {"DELETE FROM emp WHERE empno = 2", ""},
         {"SELECT n FROM t_log ORDER BY n", "8;9"},
         {"SELECT loc FROM dept WHERE deptno = 40", "BOSTON"}});
}

TEST_F(ServerAnswersTest, AFunctionAQueryCallsChangesNothing) {
  Exec({"CREATE TABLE t_calls (n NUMBER)",
        "CREATE FUNCTION logged (x NUMBER) RETURN NUMBER IS\nBEGIN\n  INSERT INTO t_calls VALUES (x);\n  RETURN x;\nEND;",
        "CREATE FUNCTION pure (x NUMBER) RETURN NUMBER IS\n  n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM t_calls;\n  RETURN x + n;\nEND;"});
  Check({{"SELECT logged(1) FROM dual", "ORA-14551"},
         {"SELECT COUNT(*) FROM emp WHERE logged(empno) > 0", "ORA-14551"},
         {"DECLARE\n  v NUMBER;\nBEGIN\n  SELECT logged(3) INTO v FROM dual;\nEND;", "ORA-14551"},
         {"SELECT COUNT(*) FROM t_calls", "0"},
         // Called by a write, or by PL/SQL itself, it may write.
         {"UPDATE dept SET loc = loc WHERE deptno = 10 AND logged(7) = 7", ""},
         {"DECLARE\n  v NUMBER;\nBEGIN\n  v := logged(2);\n  IF logged(4) = 4 THEN\n    NULL;\n  END IF;\nEND;", ""},
         {"SELECT DISTINCT n FROM t_calls ORDER BY n", "2;4;7"},
         // One that only reads is fine in a query.
         {"SELECT pure(1) - COUNT(*) FROM t_calls", "1"}});
}

TEST_F(ServerAnswersTest, PlsqlValueErrorsAreTheLanguagesOwn) {
  Exec({"CREATE TABLE t_out (s VARCHAR2(40))"});
  Check({// A conversion in a PL/SQL expression is VALUE_ERROR; in a SQL statement it stays ORA-01722.
         {"DECLARE\n  n NUMBER;\nBEGIN\n  n := TO_NUMBER('z');\nEXCEPTION\n  WHEN VALUE_ERROR THEN INSERT INTO t_out VALUES ('value');\nEND;", ""},
         {"DECLARE\n  n NUMBER;\nBEGIN\n  SELECT TO_NUMBER('z') INTO n FROM dual;\nEXCEPTION\n"
          "  WHEN INVALID_NUMBER THEN INSERT INTO t_out VALUES ('invalid');\nEND;", ""},
         {"DECLARE\n  n NUMBER;\nBEGIN\n  n := TO_NUMBER('z');\nEND;", "ORA-06502"},
         // PLS_INTEGER holds 32 bits.
         {"DECLARE\n  i PLS_INTEGER := 2147483647;\nBEGIN\n  i := i + 1;\nEND;", "ORA-01426"},
         {"DECLARE\n  i BINARY_INTEGER := -2147483647;\nBEGIN\n  i := i - 1;\n  INSERT INTO t_out VALUES (TO_CHAR(i));\nEND;", ""},
         {"DECLARE\n  i INTEGER := 2147483647;\nBEGIN\n  i := i + 1;\n  INSERT INTO t_out VALUES (TO_CHAR(i));\nEND;", ""},
         {"SELECT s FROM t_out ORDER BY s", "-2147483648;2147483648;invalid;value"}});
}

TEST_F(ServerAnswersTest, BreakEndsAPlsqlLoopThatRunsOnItsOwn) {
  // Neither loop reaches the engine while it runs: only the session's cancel stops them.
  for (const char* block : {"BEGIN\n  LOOP\n    NULL;\n  END LOOP;\nEND;",
                            "DECLARE\n  n NUMBER := 0;\nBEGIN\n  WHILE 1 = 1 LOOP\n    n := 1;\n  END LOOP;\nEND;"}) {
    SCOPED_TRACE(block);
    std::atomic<bool> done{false};
    QString answer;
    std::thread runner([&] {
      answer = Run(QString::fromLatin1(block));
      done = true;
    });
    // The cancel may come before the block starts: it is kept for the statement it reaches.
    QDeadlineTimer patience(60000);
    while (!done && !patience.hasExpired()) {
      s->Connection().Break();
      QThread::msleep(50);
    }
    runner.join();
    EXPECT_EQ(answer, QStringLiteral("ORA-01013"));
  }
}

}  // namespace

namespace {

TEST_F(ServerAnswersTest, TheServersFormsAndErrors) {
  Exec({"CREATE FUNCTION first_name (n NUMBER) RETURN VARCHAR2 IS\n  v VARCHAR2(10);\nBEGIN\n"
        "  SELECT ename INTO v FROM emp WHERE empno = n;\n  RETURN v;\nEND;",
        "CREATE TABLE t_calls2 (a NUMBER, b NUMBER)",
        "CREATE PROCEDURE note2 (a NUMBER, b NUMBER) IS\nBEGIN\n  INSERT INTO t_calls2 VALUES (a, b);\nEND;"});
  Check({// A function whose query finds no row answers NULL in a query.
         {"SELECT NVL(first_name(1), 'none'), first_name(7839) FROM dual", "none|KING"},
         {"CALL note2(1, 0)", ""},
         {"SELECT a, b FROM t_calls2", "1|0"},
         {"CALL note2", "ORA-06576"},
         {"SELECT RAWTOHEX(HEXTORAW('0aFf')), HEXTORAW(NULL) FROM dual", "0AFF|NULL"},
         {"SELECT HEXTORAW('0G') FROM dual", "ORA-01465"},
         // A descending sequence starts at -1 unless told otherwise.
         {"CREATE SEQUENCE down_seq INCREMENT BY -1", ""},
         {"SELECT down_seq.NEXTVAL, down_seq.NEXTVAL FROM dual", "-1|-1"},
         {"SELECT down_seq.NEXTVAL FROM dual", "-2"},
         {"CREATE SEQUENCE down_bad INCREMENT BY -1 START WITH 10", "ORA-04008"},
         {"CREATE SEQUENCE up_bad MINVALUE 5 START WITH 1", "ORA-04006"},
         {"CREATE TABLE t_ren (n NUMBER)", ""},
         {"RENAME t_ren TO t_renamed", ""},
         {"SELECT COUNT(*) FROM t_renamed", "0"},
         {"SELECT COUNT(*) FROM t_ren", "ORA-00942"},
         {"CREATE TABLE \"Mixed Case\" (\"Col One\" NUMBER)", ""},
         {"COMMENT ON TABLE \"Mixed Case\" IS 'the table'", ""},
         {"COMMENT ON COLUMN \"Mixed Case\".\"Col One\" IS 'the column'", ""},
         {"SELECT comments FROM user_tab_comments WHERE table_name = 'Mixed Case'", "the table"},
         {"SELECT comments FROM user_col_comments WHERE table_name = 'Mixed Case' AND column_name = 'Col One'", "the column"},
         // A comment's text in any string form: quotes doubled, national, q-quoted.
         {"COMMENT ON TABLE \"Mixed Case\" IS 'it''s'", ""},
         {"SELECT comments FROM user_tab_comments WHERE table_name = 'Mixed Case'", "it's"},
         {"COMMENT ON TABLE \"Mixed Case\" IS N'national'", ""},
         {"SELECT comments FROM user_tab_comments WHERE table_name = 'Mixed Case'", "national"},
         {"COMMENT ON TABLE \"Mixed Case\" IS q'[it's ''q'']'", ""},
         {"SELECT comments FROM user_tab_comments WHERE table_name = 'Mixed Case'", "it's ''q''"},
         {"COMMENT ON TABLE \"Mixed Case\" IS 'x' 'y'", "ORA-00933"},
         {"CREATE TABLE t_mod (c VARCHAR2(10) NOT NULL)", ""},
         {"ALTER TABLE t_mod MODIFY c VARCHAR2(20) DEFAULT 'd' NULL", ""},
         {"INSERT INTO t_mod (c) VALUES (NULL)", ""},
         {"SELECT data_length, nullable FROM user_tab_columns WHERE table_name = 'T_MOD'", "20|Y"},
         {"LOCK TABLE emp IN EXCLUSIVE MODE", ""},
         {"LOCK TABLE emp IN ROW SHARE MODE NOWAIT", ""},
         {"LOCK TABLE nosuch IN SHARE MODE", "ORA-00942"},
         {"LOCK TABLE emp IN SHARE", "ORA-01737"},
         {"ROLLBACK", ""},
         // CUBE over two columns makes one grand total, GROUPING_ID 3.
         {"SELECT GROUPING_ID(deptno, job), COUNT(*) FROM emp GROUP BY CUBE(deptno, job) HAVING GROUPING_ID(deptno, job) > 0"
          " ORDER BY 1, 2",
          "1|2;1|3;1|3;2|1;2|1;2|1;2|2;2|3;3|8"}});
}

}  // namespace

namespace {

// What the engine cannot answer as the server does is refused as an
// unimplemented feature (ORA-03001), the README's list; nothing of it runs.
TEST_F(ServerAnswersTest, FormsTheEngineDoesNotRunAreUnimplementedFeatures) {
  Exec({"CREATE TABLE bonus (empno NUMBER(4), amount NUMBER(7,2))", "CREATE SEQUENCE bonus_seq"});
  Check({{"SELECT * FROM (SELECT deptno, COUNT(*) FROM emp GROUP BY ROLLUP (deptno))", "ORA-03001"},
         {"SELECT deptno FROM emp GROUP BY CUBE (deptno) UNION SELECT 1 FROM dual", "ORA-03001"},
         {"SELECT deptno, RANK() OVER (ORDER BY deptno) FROM emp GROUP BY ROLLUP (deptno)", "ORA-03001"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY ROLLUP (deptno) ORDER BY deptno + 1", "ORA-03001"},
         {"INSERT ALL INTO bonus VALUES (bonus_seq.NEXTVAL, sal) SELECT sal FROM emp", "ORA-03001"},
         {"SELECT e.ename FROM emp e, dept d WHERE e.deptno = d.deptno START WITH e.mgr IS NULL CONNECT BY PRIOR e.empno = e.mgr",
          "ORA-03001"},
         {"SELECT ename FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER SIBLINGS BY LOWER(ename)", "ORA-03001"},
         {"SELECT ename FROM emp UNION SELECT dname FROM dept ORDER BY 1 FETCH FIRST 10 PERCENT ROWS ONLY", "ORA-03001"},
         {"SELECT NUMTODSINTERVAL(1, 'DAY') * 2 FROM dual", "ORA-03001"},
         {"ALTER TABLE bonus MOVE", "ORA-03001"},
         {"SELECT COUNT(*) FROM bonus", "0"}});
}

}  // namespace
