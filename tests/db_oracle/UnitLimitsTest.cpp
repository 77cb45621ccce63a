// Program units as the server compiles and runs them: a unit whose body lacks
// its closing ";" is stored with its error, and triggers and functions that
// SQL calls may not end the transaction they run in.
#include "OracleFixture.h"

namespace {

struct UnclosedCase {
  const char* create;  // run as one statement
  const char* name;
  const char* type;
  const char* where;  // USER_ERRORS line|position of the end of the text
};

TEST_F(OracleTest, UnitsWithoutTheirClosingSemicolonAreStoredInvalid) {
  Exec({"CREATE TYPE shape AS OBJECT (n NUMBER, MEMBER FUNCTION twice RETURN NUMBER)"});
  const std::vector<UnclosedCase> cases = {
      {"CREATE PROCEDURE p_open IS BEGIN NULL; END", "P_OPEN", "PROCEDURE", "1|36"},
      {"CREATE OR REPLACE FUNCTION f_open RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEND f_open", "F_OPEN", "FUNCTION",
       "4|11"},
      {"CREATE PACKAGE pk_open IS\n  FUNCTION get RETURN NUMBER;\nEND\n-- the heading\n", "PK_OPEN", "PACKAGE", "3|4"},
      {"CREATE PACKAGE BODY pk_open IS\nEND pk_open\n/", "PK_OPEN", "PACKAGE BODY", "2|12"},
      {"CREATE TRIGGER dept_open BEFORE INSERT ON dept FOR EACH ROW\nBEGIN\n  :NEW.loc := 'X';\nEND", "DEPT_OPEN",
       "TRIGGER", "4|4"},
      {"CREATE TYPE BODY shape IS\n  MEMBER FUNCTION twice RETURN NUMBER IS BEGIN RETURN 2 * n; END;\nEND", "SHAPE",
       "TYPE BODY", "3|4"},
      {"BEGIN EXECUTE IMMEDIATE 'CREATE PROCEDURE p_dyn IS BEGIN NULL; END'; END;", "P_DYN", "PROCEDURE", "1|35"},
  };
  for (const UnclosedCase& c : cases) {
    SCOPED_TRACE(c.create);
    EXPECT_EQ(Run(QString::fromUtf8(c.create)), QStringLiteral("ORA-24344"));
    const QString unit = QStringLiteral(" WHERE object_name = '%1' AND object_type = '%2'")
                             .arg(QLatin1String(c.name), QLatin1String(c.type));
    EXPECT_EQ(Run(QStringLiteral("SELECT status FROM user_objects") + unit), QStringLiteral("INVALID"));
    EXPECT_EQ(Run(QStringLiteral("SELECT line, position, text FROM user_errors WHERE name = '%1' AND type = '%2'")
                      .arg(QLatin1String(c.name), QLatin1String(c.type))),
              QStringLiteral(
                  "%1|PLS-00103: Encountered the symbol \"end-of-file\" when expecting one of the following:\n\n   ;")
                  .arg(QLatin1String(c.where)));
  }
  // Calling them gives what any unit that does not compile gives; the trigger stops its statement.
  Check({{"SELECT f_open FROM dual", "ORA-06575"},
         {"SELECT pk_open.get FROM dual", "ORA-06575"},
         {"BEGIN p_open; END;", "ORA-06550"},
         {"INSERT INTO dept VALUES (50, 'NEW', 'HERE')", "ORA-04098"},
         {"SELECT COUNT(*) FROM dept WHERE deptno = 50", "0"}});
  EXPECT_TRUE(ErrorText(QStringLiteral("SELECT f_open FROM dual"))
                  .contains(QLatin1String("function F_OPEN is in an invalid state")));
}

// A block the client runs fails where its ";" is missing; an earlier error comes first.
TEST_F(OracleTest, BlocksWithoutTheirClosingSemicolonFailAtTheirEnd) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"BEGIN NULL; END", "line 1, column 16:\nPLS-00103: Encountered the symbol \"end-of-file\""},
      {"DECLARE\n  x NUMBER;\nBEGIN\n  x := 1;\nEND lbl",
       "line 5, column 8:\nPLS-00103: Encountered the symbol \"end-of-file\""},
      {"BEGIN x := ; END", "line 1, column 12:\nPLS-00103: Encountered the symbol \";\""},
  };
  for (const auto& [block, error] : cases)
    EXPECT_TRUE(
        ErrorText(QString::fromUtf8(block)).startsWith(QStringLiteral("ORA-06550: ") + QString::fromUtf8(error)))
        << block << "\n"
        << qPrintable(ErrorText(QString::fromUtf8(block)));
}

// Units closed as the server wants them, or whose text needs no ";", stay valid.
TEST_F(OracleTest, ClosedUnitsStayValid) {
  Check({{"CREATE FUNCTION f_done RETURN NUMBER IS BEGIN RETURN 1; END f_done; -- closed", ""},
         {"CREATE TYPE pair AS OBJECT (a NUMBER, b NUMBER)", ""},
         {"CREATE PROCEDURE p_done IS BEGIN NULL; END;\n/", ""},
         {"SELECT object_name || ' ' || status FROM user_objects WHERE object_name IN ('F_DONE', 'PAIR', 'P_DONE') "
          "ORDER BY 1",
          "F_DONE VALID;PAIR VALID;P_DONE VALID"},
         {"SELECT f_done FROM dual", "1"}});
}

struct ForbiddenCase {
  const char* unit;       // the trigger or function that tries
  const char* statement;  // what makes it run
  const char* error;      // how its message starts
};

// Each statement fails whole: its rows, the DDL it tried and the commit are
// not done, and the transaction's earlier work is still there to roll back.
TEST_F(OracleTest, TriggersAndFunctionsInSqlMayNotEndTheTransaction) {
  Exec({"CREATE TABLE t_log (n NUMBER)", "CREATE PROCEDURE do_commit IS BEGIN COMMIT; END;"});
  const char* const kInQuery = "ORA-14552: cannot perform a DDL, commit or rollback inside a query or DML";
  const std::vector<ForbiddenCase> cases = {
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log BEGIN COMMIT; END;", "INSERT INTO t_log VALUES (1)",
       "ORA-04092: cannot COMMIT in a trigger"},
      // A handler that swallows the error keeps the block going; the statement is undone all the same.
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log BEGIN COMMIT; END;",
       "BEGIN INSERT INTO t_log VALUES (1); EXCEPTION WHEN OTHERS THEN NULL; END;", ""},
      {"CREATE OR REPLACE TRIGGER t_log_ai BEFORE INSERT ON t_log FOR EACH ROW BEGIN ROLLBACK; END;",
       "INSERT INTO t_log VALUES (1)", "ORA-04092: cannot ROLLBACK in a trigger"},
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log FOR EACH ROW BEGIN EXECUTE IMMEDIATE 'CREATE TABLE zz "
       "(a NUMBER)'; END;",
       "INSERT INTO t_log VALUES (1)", "ORA-04092: cannot COMMIT in a trigger"},
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log FOR EACH ROW BEGIN do_commit; END;",
       "INSERT INTO t_log SELECT empno FROM emp", "ORA-04092: cannot COMMIT in a trigger"},
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log BEGIN SAVEPOINT s1; END;",
       "INSERT INTO t_log VALUES (1)", "ORA-04092: cannot SET SAVEPOINT in a trigger"},
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log BEGIN ROLLBACK TO SAVEPOINT s1; END;",
       "INSERT INTO t_log VALUES (1)", "ORA-04092: cannot ROLLBACK in a trigger"},
      {"CREATE OR REPLACE TRIGGER t_log_ai BEFORE INSERT ON t_log FOR EACH ROW BEGIN SET TRANSACTION READ WRITE; END;",
       "INSERT INTO t_log VALUES (1)", "ORA-04092: cannot SET TRANSACTION in a trigger"},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN SAVEPOINT s1; RETURN 1; END;", "SELECT f_end FROM dual",
       kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN ROLLBACK TO s1; RETURN 1; END;",
       "UPDATE emp SET comm = f_end WHERE empno = 7839", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN EXECUTE IMMEDIATE 'SAVEPOINT s2'; RETURN 1; END;",
       "SELECT ename FROM emp WHERE f_end = 1", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN SET TRANSACTION READ WRITE; RETURN 1; END;",
       "SELECT f_end FROM dual", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN COMMIT; RETURN 1; END;", "SELECT f_end FROM dual",
       kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN ROLLBACK; RETURN 1; END;",
       "SELECT ename FROM emp WHERE f_end = 1", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN EXECUTE IMMEDIATE 'CREATE TABLE zz (a NUMBER)'; RETURN "
       "1; END;",
       "SELECT f_end FROM dual", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN do_commit; RETURN 1; END;",
       "UPDATE emp SET comm = f_end WHERE empno = 7839", kInQuery},
      {"CREATE OR REPLACE FUNCTION f_end RETURN NUMBER IS BEGIN INSERT INTO t_log VALUES (1); RETURN 1; END;",
       "SELECT f_end FROM dual", "ORA-14551: cannot perform a DML operation inside a query"},
      // The engine runs no autonomous transaction: such a unit is refused when it runs.
      {"CREATE OR REPLACE TRIGGER t_log_ai AFTER INSERT ON t_log DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN COMMIT; "
       "END;",
       "INSERT INTO t_log VALUES (1)", "ORA-06550"},
  };
  for (const ForbiddenCase& c : cases) {
    SCOPED_TRACE(c.unit);
    Exec({c.unit, "INSERT INTO dept VALUES (60, 'EARLIER', 'WORK')"});
    const QString error = ErrorText(QString::fromUtf8(c.statement));
    EXPECT_TRUE(*c.error ? error.startsWith(QString::fromUtf8(c.error)) : error.isEmpty()) << c.statement << "\n"
                                                                                           << qPrintable(error);
    Check({{"SELECT COUNT(*) FROM t_log", "0"},
           {"SELECT COUNT(*) FROM user_tables WHERE table_name = 'ZZ'", "0"},
           {"SELECT comm FROM emp WHERE empno = 7839", "NULL"},
           {"SELECT dname FROM dept WHERE deptno = 60", "EARLIER"},
           {"ROLLBACK", ""},
           {"SELECT COUNT(*) FROM dept WHERE deptno = 60", "0"}});
    Run(QStringLiteral("DROP TRIGGER t_log_ai"));
  }
  // Elsewhere the same units end the transaction: a block may call them. A
  // row change may call a function that changes other rows.
  Exec({"INSERT INTO dept VALUES (60, 'EARLIER', 'WORK')", "BEGIN do_commit; END;", "ROLLBACK",
        "CREATE OR REPLACE FUNCTION f_log RETURN NUMBER IS BEGIN INSERT INTO t_log VALUES (7); RETURN 5; END;",
        "UPDATE emp SET comm = f_log WHERE empno = 7839"});
  Check({{"SELECT dname FROM dept WHERE deptno = 60", "EARLIER"},
         {"SELECT n FROM t_log", "7"},
         {"SELECT comm FROM emp WHERE empno = 7839", "5"}});
}

}  // namespace
