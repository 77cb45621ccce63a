// Where the engine underneath would answer on its own terms, the server's
// answer: double quotes always make names, the engine's own statements are
// unknown, the server's limits on names, lists and literals hold, and row
// triggers neither change a statement's row count nor fire for columns the
// statement leaves alone.
#include "OracleFixture.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

class ServerAnswersTest : public OracleTest {
protected:
  // The rows a write reports, or -ORA code when it fails.
  qint64 RowsOf(const QString& sql) {
    std::vector<OraBind> binds;
    try {
      return s->Connection().Execute(sql, binds, {})->RowsProcessed();
    } catch (const EOraError& e) {
      return -e.ErrorCode();
    }
  }
};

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
  EXPECT_EQ(RowsOf(QStringLiteral("INSERT INTO emp (empno, ename, deptno) VALUES (1, 'one', 10)")), 1);
  EXPECT_EQ(RowsOf(QStringLiteral("INSERT INTO emp (empno, ename, deptno) SELECT empno + 1, 'copy', 10 FROM emp WHERE empno IN (7839, 7566)")), 2);
  EXPECT_EQ(RowsOf(QStringLiteral("UPDATE emp SET ename = LOWER(ename) WHERE deptno = 10")), 5);
  EXPECT_EQ(RowsOf(QStringLiteral("UPDATE emp SET ename = ename WHERE deptno = 10")), 5);  // rows the trigger leaves as they are
  EXPECT_EQ(RowsOf(QStringLiteral("BEGIN\n  INSERT INTO emp (empno, ename, deptno) SELECT empno + 2, 'x', 20 FROM emp WHERE deptno = 20;\n"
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

}  // namespace
