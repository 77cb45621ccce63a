/*
 * Drives SQL and PL/SQL through the DictionaryTest fixture and checks what the dictionary views
 * then report. Exec runs a statement and can hand bind values back through a Binds pointer, while
 * Query returns one string per row, with columns split by | and ~ for a column without a value.
 * Two tests load a shared schema with BuildFixture before they query; the rest make what they need
 * themselves. Expected failures arrive as EOraError, so those tests put ADD_FAILURE right after
 * the call to catch a statement that wrongly succeeds.
 */
#include "DictionaryFixture.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

// One dictionary query with its complete expected result; name only labels the case in failure
// output.
struct ViewCase {
  const char* name;
  const char* sql;
  // An empty list is a real expectation: user_errors and user_recyclebin must return no rows on
  // the fixture.
  QStringList rows;
};

}  // namespace

TEST_F(DictionaryTest, ViewsAnswerTheFixtureAsTheServerWould) {
  BuildFixture();
  // Generated constraint names vary, so the constraint queries leave out SYS names, and the NOT
  // NULL constraint is checked apart by its type and condition alone. A check constraint has no
  // column position, hence the ~ for CK_EMP_SAL, while key columns count from 1. The primary and
  // unique keys also show up as unique indexes, but the foreign key does not. Adding an object to
  // the fixture means extending several cases here, among them the objects list, which sorts by
  // type and then name.
  const ViewCase cases[] = {
      {"tables", "SELECT table_name, tablespace_name, degree FROM all_tables WHERE owner = 'SCOTT' ORDER BY 1",
       {"DEPT|USERS|1", "EMP|USERS|1"}},
      {"columns",
       "SELECT column_name, data_type, data_length, data_precision, data_scale, nullable, data_default, column_id"
       " FROM all_tab_columns WHERE owner = 'SCOTT' AND table_name = 'DEPT' ORDER BY column_id",
       {"DEPTNO|NUMBER|22|2|0|N|~|1", "DNAME|VARCHAR2|14|~|~|N|~|2", "LOC|VARCHAR2|13|~|~|Y|'NY'|3"}},
      {"constraints",
       "SELECT constraint_name, constraint_type, table_name, search_condition, r_constraint_name, delete_rule, status"
       " FROM all_constraints WHERE owner = 'SCOTT' AND constraint_name NOT LIKE 'SYS%' ORDER BY 1",
       {"CK_EMP_SAL|C|EMP|SAL > 0|~|~|ENABLED", "FK_EMP_DEPT|R|EMP|~|PK_DEPT|CASCADE|ENABLED",
        "PK_DEPT|P|DEPT|~|~|~|ENABLED", "PK_EMP|P|EMP|~|~|~|ENABLED", "UK_DEPT_DNAME|U|DEPT|~|~|~|ENABLED"}},
      {"not null constraint",
       "SELECT constraint_type, search_condition FROM all_constraints WHERE owner = 'SCOTT' AND constraint_name LIKE 'SYS_C%'",
       {"C|\"DNAME\" IS NOT NULL"}},
      {"constraint columns",
       "SELECT constraint_name, table_name, column_name, position FROM all_cons_columns WHERE owner = 'SCOTT'"
       " AND constraint_name NOT LIKE 'SYS%' ORDER BY 1, 4",
       {"CK_EMP_SAL|EMP|SAL|~", "FK_EMP_DEPT|EMP|DEPTNO|1", "PK_DEPT|DEPT|DEPTNO|1", "PK_EMP|EMP|EMPNO|1",
        "UK_DEPT_DNAME|DEPT|DNAME|1"}},
      {"indexes", "SELECT index_name, table_name, uniqueness FROM all_indexes WHERE owner = 'SCOTT' ORDER BY 1",
       {"EMP_NAME_IX|EMP|NONUNIQUE", "PK_DEPT|DEPT|UNIQUE", "PK_EMP|EMP|UNIQUE", "UK_DEPT_DNAME|DEPT|UNIQUE"}},
      {"index columns",
       "SELECT index_name, column_name, column_position, descend FROM all_ind_columns WHERE index_owner = 'SCOTT'"
       " AND table_name = 'EMP' ORDER BY 1, 3",
       {"EMP_NAME_IX|ENAME|1|ASC", "EMP_NAME_IX|SAL|2|DESC", "PK_EMP|EMPNO|1|ASC"}},
      {"table comments", "SELECT table_name, table_type, comments FROM all_tab_comments WHERE owner = 'SCOTT' ORDER BY 1",
       {"DEPT|TABLE|~", "EMP|TABLE|Employees", "EMP_V|VIEW|~"}},
      {"column comments",
       "SELECT column_name, comments FROM all_col_comments WHERE owner = 'SCOTT' AND table_name = 'EMP' AND comments IS NOT NULL",
       {"ENAME|Name of the employee"}},
      {"views", "SELECT view_name, text FROM all_views WHERE owner = 'SCOTT'", {"EMP_V|SELECT empno, ename FROM emp"}},
      {"source", "SELECT type, line, text FROM all_source WHERE owner = 'SCOTT' AND name = 'PKG' ORDER BY type, line",
       {"PACKAGE|1|PACKAGE pkg AS\n", "PACKAGE|2|  PROCEDURE p;\n", "PACKAGE|3|END pkg;",
        "PACKAGE BODY|1|PACKAGE BODY pkg AS\n", "PACKAGE BODY|2|  PROCEDURE p IS\n", "PACKAGE BODY|3|  BEGIN\n",
        "PACKAGE BODY|4|    NULL;\n", "PACKAGE BODY|5|  END;\n", "PACKAGE BODY|6|END pkg;"}},
      {"triggers",
       "SELECT trigger_name, trigger_type, triggering_event, table_owner, table_name, status, trigger_body FROM all_triggers",
       {"EMP_BI|BEFORE EACH ROW|INSERT|SCOTT|EMP|ENABLED|BEGIN\n  NULL;\nEND;"}},
      {"sequences", "SELECT sequence_owner, sequence_name, min_value, increment_by, last_number FROM all_sequences",
       {"SCOTT|EMP_SEQ|1|1|10"}},
      {"synonyms", "SELECT owner, synonym_name, table_owner, table_name FROM all_synonyms ORDER BY 1",
       {"PUBLIC|PUB_DEPT|SCOTT|DEPT", "SCOTT|EMPLOYEES|SCOTT|EMP"}},
      {"links", "SELECT owner, db_link, username, host FROM all_db_links", {"SCOTT|REMOTE|BOB|remote_db"}},
      {"users", "SELECT username FROM all_users ORDER BY 1", {"ADAMS", "SCOTT"}},
      {"dba users", "SELECT username, account_status, default_tablespace FROM dba_users ORDER BY 1",
       {"ADAMS|EXPIRED|USERS", "SCOTT|OPEN|USERS"}},
      {"role grants", "SELECT grantee, granted_role, admin_option, default_role FROM dba_role_privs", {"ADAMS|CLERK|YES|YES"}},
      {"object grants", "SELECT grantee, owner, table_name, grantor, privilege, grantable FROM dba_tab_privs ORDER BY 1",
       {"ADAMS|SCOTT|DEPT|SCOTT|UPDATE|YES", "CLERK|SCOTT|EMP|SCOTT|SELECT|NO"}},
      {"all_tab_privs", "SELECT table_schema, table_name, grantee FROM all_tab_privs ORDER BY 2", {"SCOTT|DEPT|ADAMS", "SCOTT|EMP|CLERK"}},
      {"dependencies", "SELECT name, type, referenced_name, referenced_type FROM all_dependencies WHERE owner = 'SCOTT'",
       {"EMP_V|VIEW|EMP|TABLE", "EMP_BI|TRIGGER|EMP|TABLE"}},
      {"objects",
       "SELECT object_name, object_type, status FROM all_objects WHERE owner IN ('SCOTT', 'PUBLIC') ORDER BY 2, 1",
       {"REMOTE|DATABASE LINK|VALID", "EMP_NAME_IX|INDEX|VALID", "PK_DEPT|INDEX|VALID", "PK_EMP|INDEX|VALID",
        "UK_DEPT_DNAME|INDEX|VALID", "PKG|PACKAGE|VALID", "PKG|PACKAGE BODY|VALID", "EMP_SEQ|SEQUENCE|VALID",
        "EMPLOYEES|SYNONYM|VALID", "PUB_DEPT|SYNONYM|VALID", "DEPT|TABLE|VALID", "EMP|TABLE|VALID",
        "EMP_BI|TRIGGER|VALID", "EMP_V|VIEW|VALID"}},
      {"user forms", "SELECT table_name FROM user_tables ORDER BY 1", {"DEPT", "EMP"}},
      {"no errors", "SELECT name FROM user_errors", {}},
      {"empty recycle bin", "SELECT original_name FROM user_recyclebin", {}},
      {"dual", "SELECT dummy FROM dual", {"X"}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The try sits inside the loop, so a query that throws fails its own case and the remaining
    // ones still run.
    try {
      // Compares whole lists, so the number of rows and their order both count.
      EXPECT_EQ(Query(QString::fromUtf8(c.sql)), c.rows);
    } catch (const EOraError& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
}

// A procedure that fails to parse is still stored: Exec throws, yet the object exists as INVALID
// and its error can be read from user_errors.
TEST_F(DictionaryTest, ProcedureThatDoesNotParseIsInvalidWithItsError) {
  try {
    Exec(QStringLiteral("CREATE OR REPLACE PROCEDURE bad_proc IS\nBEGIN\n  NULL\nEND;"));
    ADD_FAILURE() << "no compilation error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 24344);
  }
  // The name was created unquoted in lower case, so the dictionary holds it in upper case.
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"INVALID"});
  const QStringList errors = Query(QStringLiteral("SELECT line, position, text FROM user_errors WHERE name = :p_name ORDER BY sequence"),
                                   {{QStringLiteral("P_NAME"), QStringLiteral("BAD_PROC")}});
  // Fatal on purpose, because the next line indexes errors[0].
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("4|1|PLS-00103: Encountered the symbol \"END\""))) << errors[0].toStdString();
  // Mended source compiles; ALTER ... COMPILE of the stored text checks again.
  Exec(QStringLiteral("CREATE OR REPLACE PROCEDURE bad_proc IS\nBEGIN\n  NULL;\nEND;"));
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"VALID"});
  // Has no WHERE clause, so it also proves that the successful compile cleared the old error.
  EXPECT_TRUE(Query(QStringLiteral("SELECT text FROM user_errors")).isEmpty());
  Exec(QStringLiteral("ALTER PROCEDURE bad_proc COMPILE"));
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"VALID"});
}

TEST_F(DictionaryTest, DbmsOutputLinesComeBackThroughGetLinePolling) {
  // Output must be enabled before put_line; the end of this test shows that lines written while it
  // is disabled are lost.
  Exec(QStringLiteral("BEGIN dbms_output.enable(1000000); END;"));
  // put adds to the open line and new_line closes it, so 'n=' and 2 * 21 come back as the single
  // line n=42.
  Exec(QStringLiteral("DECLARE\n  n NUMBER := 2;\nBEGIN\n  dbms_output.put_line('first');\n  dbms_output.put('n=');\n"
                      "  dbms_output.put(n * 21);\n  dbms_output.new_line;\nEND;"));
  QStringList lines;
  for (;;) {
    // Exec writes the results back into b, so the binds are set up afresh for each poll.
    Binds b{{QStringLiteral("BUFFER"), QString()}, {QStringLiteral("STATUS"), 0}};
    Exec(QStringLiteral("BEGIN dbms_output.get_line(:buffer,:status); END;"), &b);
    // A nonzero status means there was no line to fetch, so it is tested before the buffer is
    // used.
    if (b[QStringLiteral("STATUS")].toInt() != 0) break;
    lines << b[QStringLiteral("BUFFER")].toString();
  }
  EXPECT_EQ(lines, (QStringList{"first", "n=42"}));
  Exec(QStringLiteral("BEGIN dbms_output.disable; END;"));
  Exec(QStringLiteral("BEGIN dbms_output.put_line('lost'); END;"));
  Binds b{{QStringLiteral("BUFFER"), QString()}, {QStringLiteral("STATUS"), 0}};
  Exec(QStringLiteral("BEGIN dbms_output.get_line(:buffer,:status); END;"), &b);
  // Status 1 on the first poll shows that 'lost' was never buffered.
  EXPECT_EQ(b[QStringLiteral("STATUS")].toInt(), 1);
}

TEST_F(DictionaryTest, BlocksRunStatementsAndRefuseWhatTheyCannotRun) {
  Exec(QStringLiteral("CREATE TABLE t (n NUMBER)"));
  Binds b{{QStringLiteral("X"), QVariant()}};
  // Covers a static INSERT using a variable, dynamic SQL and an assignment to a bind in one block:
  // v is 5, so the table gets 5 and 7 and :x comes back as 6.
  Exec(QStringLiteral("DECLARE v NUMBER := 5; BEGIN INSERT INTO t VALUES (v); EXECUTE IMMEDIATE 'INSERT INTO t VALUES (7)';"
                      " :x := v + 1; END;"),
       &b);
  EXPECT_EQ(b[QStringLiteral("X")].toInt(), 6);
  EXPECT_EQ(Query(QStringLiteral("SELECT n FROM t ORDER BY n")), (QStringList{"5", "7"}));
  struct Case {
    const char* sql;
    // Positive even for raise_application_error: the block raises -20001 and ErrorCode gives
    // 20001.
    int code;
    // A fragment of the message, needed because the last three cases share code 6550 and only the
    // text tells an unsupported construct from an undeclared name.
    const char* text;
  };
  const Case cases[] = {
      {"BEGIN raise_application_error(-20001, 'Custom failure'); END;", 20001, "Custom failure"},
      {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", 6550, "not supported by the embedded engine"},
      {"BEGIN some_procedure(1); END;", 6550, "not supported by the embedded engine"},
      {"BEGIN undeclared := 1; END;", 6550, "must be declared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      Exec(QString::fromLatin1(c.sql));
      ADD_FAILURE() << "no error";
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.text))) << e.Message().toStdString();
    }
  }
}

TEST_F(DictionaryTest, ExplainPlanOfAJoinFillsPlanTable) {
  BuildFixture();
  // Empties the plan table first, since the later query reads it without filtering on the
  // statement id.
  Exec(QStringLiteral("DELETE plan_table"));
  Exec(QStringLiteral("EXPLAIN PLAN SET STATEMENT_ID = 'J1' FOR SELECT e.ename, d.dname FROM emp e, dept d WHERE e.deptno = d.deptno"));
  const QStringList plan = Query(QStringLiteral("SELECT id, parent_id, operation, options, object_name, statement_id FROM plan_table ORDER BY id"));
  // Expects the root and at least two steps below it, and guards plan[0].
  ASSERT_GE(plan.size(), 3);
  EXPECT_EQ(plan[0], QStringLiteral("0|~|SELECT STATEMENT|~|~|J1"));
  // Joined into one text so that the checks do not depend on where a step stands in the plan. The
  // | on both sides keeps EMP from matching EMP_NAME_IX.
  const QString all = plan.join(u'\n');
  EXPECT_TRUE(all.contains(QLatin1String("|EMP|"))) << all.toStdString();
  // The optimizer may reach DEPT through the table or through its primary key index, so either
  // name will do.
  EXPECT_TRUE(all.contains(QLatin1String("|DEPT|")) || all.contains(QLatin1String("|PK_DEPT|"))) << all.toStdString();
  try {
    // Explaining a query still resolves its tables, so an unknown one is an error.
    Exec(QStringLiteral("EXPLAIN PLAN FOR SELECT * FROM no_such_table"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), oraTableNotFound);
  }
}

TEST_F(DictionaryTest, DroppedTablesWaitInTheRecycleBinUntilFlashbackOrPurge) {
  Exec(QStringLiteral("CREATE TABLE keepme (id NUMBER PRIMARY KEY, txt VARCHAR2(10))"));
  Exec(QStringLiteral("INSERT INTO keepme VALUES (1, 'one')"));
  Exec(QStringLiteral("COMMIT"));
  Exec(QStringLiteral("DROP TABLE keepme"));
  // Relies on the schema having no other tables, which is why this test does not call
  // BuildFixture.
  EXPECT_TRUE(Query(QStringLiteral("SELECT table_name FROM user_tables")).isEmpty());
  EXPECT_EQ(Query(QStringLiteral("SELECT original_name, operation, type, can_undrop FROM user_recyclebin")),
            QStringList{"KEEPME|DROP|TABLE|YES"});
  Exec(QStringLiteral("FLASHBACK TABLE keepme TO BEFORE DROP"));
  // Flashback has to bring back the row as well as the table, and the next check sees the bin
  // entry gone.
  EXPECT_EQ(Query(QStringLiteral("SELECT id, txt FROM keepme")), QStringList{"1|one"});
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  // Dropped again so that PURGE RECYCLEBIN has an entry to remove.
  Exec(QStringLiteral("DROP TABLE keepme"));
  Exec(QStringLiteral("PURGE RECYCLEBIN"));
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  Exec(QStringLiteral("CREATE TABLE gone (id NUMBER)"));
  Exec(QStringLiteral("DROP TABLE gone PURGE"));
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  try {
    // DROP ... PURGE bypassed the bin, so there is nothing to restore.
    Exec(QStringLiteral("FLASHBACK TABLE gone TO BEFORE DROP"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 38305);
  }
}
