/*
 * Runs SQL and PL/SQL against the embedded engine and checks the effects mainly through the data
 * dictionary views. A test typically changes the schema with Exec, reads it back with Query and
 * compares the rows as texts with cells joined by "|". Statements that must fail are caught as
 * EOraError and checked by code, with ADD_FAILURE after the call to report a missing error. The
 * fixture gives each test a fresh database, so tests do not depend on each other, but the
 * statements inside one test build on those before them.
 */
#include "DictionaryFixture.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

// One dictionary query with the rows it must return; the name labels a failure in the trace. Rows
// are compared as an ordered list, so a query that returns several rows without ORDER BY also
// fixes the order in which the engine delivers them, as the dependencies case does.
struct ViewCase {
  const char* name;
  const char* sql;
  QStringList rows;
};

}  // namespace

TEST_F(DictionaryTest, ViewsAnswerTheFixtureAsTheServerWould) {
  // Built once for all the cases. The queries below only read, so the cases may be added to or
  // reordered freely, but a new object in the fixture can change the rows that several of them
  // expect.
  BuildFixture();
  // The expected rows follow from the fixture's DDL. DEPTNO NUMBER(2) gives length 22, precision
  // 2, scale 0, and nullable N because it is the primary key, although NOT NULL is not written.
  // LOC shows its default as source text, quotes included. A check constraint has no column
  // position, hence "~" for CK_EMP_SAL. The NOT NULL on DNAME has a generated name, so the SYS
  // patterns split it from the named constraints. EMP_SEQ starts with 10 and nothing draws from
  // it, so last_number is 10.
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
       {"CK_EMP_SAL|C|EMP|sal > 0|~|~|ENABLED", "FK_EMP_DEPT|R|EMP|~|PK_DEPT|CASCADE|ENABLED",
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
    // Caught per case, so a view that the engine rejects is reported under its name and the
    // remaining cases still run.
    try {
      EXPECT_EQ(Query(QString::fromUtf8(c.sql)), c.rows);
    } catch (const EOraError& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
}

// Follows one procedure from a failed compilation to a good one. The source is stored even when it
// does not compile, so status and error rows can be read afterwards and must change once the
// source is replaced.
TEST_F(DictionaryTest, ProcedureThatDoesNotParseIsInvalidWithItsError) {
  try {
    // The semicolon after NULL is left out on purpose. The parser notices it at the next token,
    // END, which is the first character of the fourth source line; that is where the "4|1" in the
    // expected error row comes from.
    Exec(QStringLiteral("CREATE OR REPLACE PROCEDURE bad_proc IS\nBEGIN\n  NULL\nEND;"));
    ADD_FAILURE() << "no compilation error";
  } catch (const EOraError& e) {
    // ORA-24344 reports success with a compilation error: the call throws, yet the procedure now
    // exists, as the INVALID status below shows.
    EXPECT_EQ(e.ErrorCode(), 24344);
  }
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"INVALID"});
  // The bind is written :p_name in the SQL and P_NAME in the map, so the lookup has to ignore
  // case.
  const QStringList errors = Query(QStringLiteral("SELECT line, position, text FROM user_errors WHERE name = :p_name ORDER BY sequence"),
                                   {{QStringLiteral("P_NAME"), QStringLiteral("BAD_PROC")}});
  // ASSERT rather than EXPECT, because the next line indexes errors[0] and must not be reached
  // with an empty list.
  ASSERT_EQ(errors.size(), 1);
  // Compares just the start of the message, which leaves the list of expected symbols that may
  // follow it open.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("4|1|PLS-00103: Encountered the symbol \"END\""))) << errors[0].toStdString();
  // Mended source compiles; ALTER ... COMPILE of the stored text checks again.
  Exec(QStringLiteral("CREATE OR REPLACE PROCEDURE bad_proc IS\nBEGIN\n  NULL;\nEND;"));
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"VALID"});
  // A successful compilation also has to remove the error rows of the failed one, not merely set
  // the status.
  EXPECT_TRUE(Query(QStringLiteral("SELECT text FROM user_errors")).isEmpty());
  Exec(QStringLiteral("ALTER PROCEDURE bad_proc COMPILE"));
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'BAD_PROC'")), QStringList{"VALID"});
}

// Output is buffered in the session, so enabling, writing and polling must all go through the same
// connection; Exec uses FScott for each of them.
TEST_F(DictionaryTest, DbmsOutputLinesComeBackThroughGetLinePolling) {
  Exec(QStringLiteral("BEGIN dbms_output.enable(1000000); END;"));
  // put adds to the current line and new_line ends it, so the two put calls give one line: "n="
  // followed by 2 * 21, that is "n=42".
  Exec(QStringLiteral("DECLARE\n  n NUMBER := 2;\nBEGIN\n  dbms_output.put_line('first');\n  dbms_output.put('n=');\n"
                      "  dbms_output.put(n * 21);\n  dbms_output.new_line;\nEND;"));
  QStringList lines;
  // Polls until the buffer is empty. Status 0 means a line was delivered and 1 means none was
  // left, so with two lines the third call ends the loop.
  for (;;) {
    // Made anew in each round because Exec writes the returned values back into the map; the
    // status of one call must not be taken for that of the next.
    Binds b{{QStringLiteral("BUFFER"), QString()}, {QStringLiteral("STATUS"), 0}};
    Exec(QStringLiteral("BEGIN dbms_output.get_line(:buffer,:status); END;"), &b);
    // Tested before the buffer is read, so the call that finds nothing does not add an empty line
    // to the list.
    if (b[QStringLiteral("STATUS")].toInt() != 0) break;
    lines << b[QStringLiteral("BUFFER")].toString();
  }
  EXPECT_EQ(lines, (QStringList{"first", "n=42"}));
  // After disable, put_line is accepted but its text is dropped. The status of 1 from the
  // following get_line proves that nothing was kept.
  Exec(QStringLiteral("BEGIN dbms_output.disable; END;"));
  Exec(QStringLiteral("BEGIN dbms_output.put_line('lost'); END;"));
  Binds b{{QStringLiteral("BUFFER"), QString()}, {QStringLiteral("STATUS"), 0}};
  Exec(QStringLiteral("BEGIN dbms_output.get_line(:buffer,:status); END;"), &b);
  EXPECT_EQ(b[QStringLiteral("STATUS")].toInt(), 1);
}

// First runs a block with static SQL, dynamic SQL and an out bind, then a list of blocks that must
// fail. The failing blocks read table t, so they depend on the rows the first block leaves there.
TEST_F(DictionaryTest, BlocksRunStatementsAndRefuseWhatTheyCannotRun) {
  Exec(QStringLiteral("CREATE TABLE t (n NUMBER)"));
  Binds b{{QStringLiteral("X"), QVariant()}};
  // v is 5, so the static insert stores 5, the dynamic one stores 7 and :x comes back as 5 + 1 =
  // 6.
  Exec(QStringLiteral("DECLARE v NUMBER := 5; BEGIN INSERT INTO t VALUES (v); EXECUTE IMMEDIATE 'INSERT INTO t VALUES (7)';"
                      " :x := v + 1; END;"),
       &b);
  EXPECT_EQ(b[QStringLiteral("X")].toInt(), 6);
  EXPECT_EQ(Query(QStringLiteral("SELECT n FROM t ORDER BY n")), (QStringList{"5", "7"}));
  // A block that must fail, the error code and a fragment its message must contain. Codes are
  // given without sign: raise_application_error(-20001, ...) is expected as 20001.
  struct Case {
    const char* sql;
    int code;
    const char* text;
  };
  // Code 6550 stands for blocks refused at compilation, be it for an undeclared name or for a
  // construct the engine does not support. The two SELECT INTO cases fail while running and depend
  // on t holding 5 and 7: no row has n > 100, which gives 1403, and without a condition both rows
  // match, which gives 1422.
  const Case cases[] = {
      {"BEGIN raise_application_error(-20001, 'Custom failure'); END;", 20001, "Custom failure"},
      {"DECLARE TYPE t_tab IS TABLE OF NUMBER; l t_tab := t_tab(1); k NUMBER; BEGIN SELECT COUNT(*) INTO k FROM t WHERE n MEMBER OF l MULTISET UNION l; END;",
       6550, "not supported by the embedded engine"},
      {"BEGIN GOTO done; <<done>> NULL; END;", 6550, "not supported by the embedded engine"},
      {"BEGIN OPEN c; END;", 6550, "PLS-00201: identifier 'C' must be declared"},
      {"DECLARE v NUMBER; BEGIN SELECT n INTO v FROM t WHERE n > 100; END;", 1403, "no data found"},
      {"DECLARE v NUMBER; BEGIN SELECT n INTO v FROM t; END;", 1422, "exact fetch returns more"},
      {"BEGIN some_procedure(1); END;", 6550, "PLS-00201: identifier 'SOME_PROCEDURE' must be declared"},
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

// Checks the rows of plan_table twice, first as stored and then through the hierarchical query
// that the editor uses. Both readings must have the same number of rows.
TEST_F(DictionaryTest, ExplainPlanOfAJoinFillsPlanTable) {
  BuildFixture();
  // The queries below do not filter on statement_id, so rows of another plan would mix with this
  // one. The statement also shows that plan_table exists without being created first.
  Exec(QStringLiteral("DELETE plan_table"));
  Exec(QStringLiteral("EXPLAIN PLAN SET STATEMENT_ID = 'J1' FOR SELECT e.ename, d.dname FROM emp e, dept d WHERE e.deptno = d.deptno"));
  const QStringList plan = Query(QStringLiteral("SELECT id, parent_id, operation, options, object_name, statement_id FROM plan_table ORDER BY id"));
  // A join needs at least the statement row and two rows below it. ASSERT stops the test here,
  // before plan[0] is read from a list that is too short.
  ASSERT_GE(plan.size(), 3);
  // The root has id 0 and no parent, which is what START WITH and PRIOR in the query below rely
  // on. The J1 at the end is the STATEMENT_ID given to EXPLAIN PLAN.
  EXPECT_EQ(plan[0], QStringLiteral("0|~|SELECT STATEMENT|~|~|J1"));
  const QString all = plan.join(u'\n');
  EXPECT_TRUE(all.contains(QLatin1String("|EMP|"))) << all.toStdString();
  // The optimizer may reach dept through the table or through its primary key index, so either
  // name is accepted and the join method is left open.
  EXPECT_TRUE(all.contains(QLatin1String("|DEPT|")) || all.contains(QLatin1String("|PK_DEPT|"))) << all.toStdString();
  // The plan as the editor shows it: indented by depth below the statement.
  const QStringList shown = Query(QStringList{"SELECT     SUBSTR (   LPAD ('  ', LEVEL - 1)",
                                              "                   || operation",
                                              "                   || DECODE (options, '', '', ' (' || options || ')'),",
                                              "                   1,", "                   30",
                                              "                  ) \"Operation\",",
                                              "           object_name \"Object\"", "      FROM plan_table",
                                              "START WITH ID = 0", "CONNECT BY PRIOR ID = parent_id"}
                                      .join(u'\n'));
  // Equal sizes mean that CONNECT BY reached each stored row exactly as often as it is stored: a
  // wrong parent_id would lose rows or repeat them.
  ASSERT_EQ(shown.size(), plan.size());
  // The root has LEVEL 1, so LPAD pads to length 0 and the text starts at the margin. At LEVEL 2
  // the length is 1, which gives the leading blank that the loop below looks for in the other
  // rows.
  EXPECT_EQ(shown[0], QStringLiteral("SELECT STATEMENT|~"));
  for (int i = 1; i < shown.size(); ++i) EXPECT_TRUE(shown[i].startsWith(u' ')) << shown[i].toStdString();
  // Explaining a statement has to resolve its tables, so an unknown table fails here just as it
  // would when the query runs.
  try {
    Exec(QStringLiteral("EXPLAIN PLAN FOR SELECT * FROM no_such_table"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), oraTableNotFound);
  }
}

// Walks through the ways a dropped table can go: restored by FLASHBACK, removed by PURGE
// RECYCLEBIN, or dropped with PURGE so that it never enters the bin. The checks on an empty bin
// count on each part cleaning up after itself.
TEST_F(DictionaryTest, DroppedTablesWaitInTheRecycleBinUntilFlashbackOrPurge) {
  Exec(QStringLiteral("CREATE TABLE keepme (id NUMBER PRIMARY KEY, txt VARCHAR2(10))"));
  Exec(QStringLiteral("INSERT INTO keepme VALUES (1, 'one')"));
  Exec(QStringLiteral("COMMIT"));
  Exec(QStringLiteral("DROP TABLE keepme"));
  // The table must be gone from user_tables while it waits in the bin; the next query then finds
  // it there under its original name.
  EXPECT_TRUE(Query(QStringLiteral("SELECT table_name FROM user_tables")).isEmpty());
  EXPECT_EQ(Query(QStringLiteral("SELECT original_name, operation, type, can_undrop FROM user_recyclebin")),
            QStringList{"KEEPME|DROP|TABLE|YES"});
  // Brings back the rows as well as the definition, and takes the entry out of the bin, as the
  // next two checks show.
  Exec(QStringLiteral("FLASHBACK TABLE keepme TO BEFORE DROP"));
  EXPECT_EQ(Query(QStringLiteral("SELECT id, txt FROM keepme")), QStringList{"1|one"});
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  // Dropped a second time because FLASHBACK emptied the bin, and PURGE needs something to remove.
  Exec(QStringLiteral("DROP TABLE keepme"));
  Exec(QStringLiteral("PURGE RECYCLEBIN"));
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  // The index names of a dropped table are free again.
  Exec(QStringLiteral("CREATE TABLE idx_t (n NUMBER)"));
  Exec(QStringLiteral("CREATE INDEX idx_t_n ON idx_t (n)"));
  Exec(QStringLiteral("DROP TABLE idx_t"));
  Exec(QStringLiteral("CREATE TABLE idx_t (n NUMBER)"));
  // Succeeds only if the first idx_t, still in the bin, no longer holds the index name. The query
  // after it must list one index, so the index of the dropped table may not show up beside the new
  // one.
  Exec(QStringLiteral("CREATE INDEX idx_t_n ON idx_t (n)"));
  EXPECT_EQ(Query(QStringLiteral("SELECT index_name FROM user_indexes")), QStringList{"IDX_T_N"});
  // Removes the first idx_t from the bin; otherwise the check for an empty bin near the end would
  // still find it.
  Exec(QStringLiteral("PURGE RECYCLEBIN"));
  // A parent table goes only with CASCADE CONSTRAINTS, which drops the children's foreign keys.
  Exec(QStringLiteral("CREATE TABLE parent (id NUMBER PRIMARY KEY)"));
  Exec(QStringLiteral("CREATE TABLE child (pid NUMBER CONSTRAINT child_fk REFERENCES parent (id))"));
  try {
    // Refused with ORA-02449, because child_fk still refers to the primary key of parent.
    Exec(QStringLiteral("DROP TABLE parent"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 2449);
  }
  // CASCADE CONSTRAINTS removes child_fk and PURGE keeps the table out of the bin. The foreign key
  // was the one constraint on child, so the query below must return nothing.
  Exec(QStringLiteral("DROP TABLE parent CASCADE CONSTRAINTS PURGE"));
  EXPECT_TRUE(Query(QStringLiteral("SELECT constraint_name FROM user_constraints WHERE table_name = 'CHILD'")).isEmpty());
  // There is no parent row 5, nor a parent table any more, so this insert works only when the
  // foreign key is really gone and not just missing from the view.
  Exec(QStringLiteral("INSERT INTO child VALUES (5)"));
  Exec(QStringLiteral("CREATE TABLE gone (id NUMBER)"));
  Exec(QStringLiteral("DROP TABLE gone PURGE"));
  EXPECT_TRUE(Query(QStringLiteral("SELECT original_name FROM user_recyclebin")).isEmpty());
  try {
    // A table dropped with PURGE has nothing to restore, which is answered with ORA-38305.
    Exec(QStringLiteral("FLASHBACK TABLE gone TO BEFORE DROP"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 38305);
  }
}

namespace {

// Runs each statement of a script that ends its statements with ";" at a line
// end, as the program's script runner hands them over (without the ";").
void RunScript(OraConnection& c, const QString& script) {
  // Collects lines until a statement is complete. Ordinary SQL ends at a line that ends with ";".
  // Once the collected text contains BEGIN, such lines belong to the block, and only a line that
  // reads END; finishes it. Text after the last terminator is not executed.
  QString current;
  for (const QString& line : script.split(u'\n')) {
    // A line with just a slash is a separator of the script and not SQL, so it must not become
    // part of the next statement.
    if (line.trimmed() == u"/") continue;
    current += line + u'\n';
    if (line.trimmed().endsWith(u';') && !current.contains(QLatin1String("BEGIN"))) {
      std::vector<OraBind> none;
      // trimmed removes the line break added above and any blank lines in front, so the last
      // character is the ";" that chopped(1) takes off.
      c.Execute(current.trimmed().chopped(1), none, {});
      current.clear();
    } else if (line.trimmed() == u"END;") {
      std::vector<OraBind> none;
      // The block keeps its last ";", because in PL/SQL it belongs to the END and is not a
      // separator of the script.
      c.Execute(current.trimmed(), none, {});
      current.clear();
    }
  }
}

}  // namespace

// Runs a table script as the owner of the schema and checks that the dictionary then describes the
// same tables, keys, comments, grants and synonyms. SCOTT prepares the users; the script and the
// queries go through the SALES session.
TEST_F(DictionaryTest, GeneratedTableScriptsRecreateWhatTheDictionaryThenShows) {
  Exec(QStringLiteral("CREATE USER sales IDENTIFIED BY s1"));
  Exec(QStringLiteral("CREATE USER analyst IDENTIFIED BY a1"));
  Exec(QStringLiteral("GRANT CREATE PUBLIC SYNONYM, CREATE ANY SYNONYM TO sales"));  // the script makes both kinds
  // Nothing but the two synonym privileges was granted, so the test also counts on a new user
  // being able to log on and create tables in its own schema.
  auto sales = Connect(QStringLiteral("SALES"), QStringLiteral("s1"));
  // The order inside the script matters. The unique index REGION_PK is created before the primary
  // key of the same name, which must adopt it and not fail on the name. The key of REGION must
  // exist before the foreign key of STORE refers to it. REFERENCES REGION has no schema prefix and
  // resolves to SALES.REGION because SALES runs the script.
  RunScript(*sales, QStringLiteral(
                        "CREATE TABLE SALES.REGION\n(\n  ID   NUMBER(4)    NOT NULL,\n  NAME VARCHAR2(40),\n"
                        "  CODE VARCHAR2(3)  DEFAULT 'XX'\n);\n\n"
                        "COMMENT ON TABLE SALES.REGION IS 'Sales regions';\nCOMMENT ON COLUMN SALES.REGION.ID IS '';\n"
                        "COMMENT ON COLUMN SALES.REGION.NAME IS 'Region name';\nCOMMENT ON COLUMN SALES.REGION.CODE IS '';\n\n"
                        "CREATE UNIQUE INDEX SALES.REGION_PK ON SALES.REGION\n(ID);\n\n"
                        "ALTER TABLE SALES.REGION ADD (\n  CONSTRAINT REGION_PK\n  PRIMARY KEY (ID));\n"
                        "CREATE TABLE SALES.STORE (ID NUMBER PRIMARY KEY, REGION_ID NUMBER(4));\n"
                        "ALTER TABLE SALES.STORE ADD (\n  CONSTRAINT FK_REGION\n  FOREIGN KEY (REGION_ID)\n  REFERENCES REGION (ID));\n"
                        "GRANT INSERT, SELECT ON SALES.REGION TO ANALYST;\n"
                        "CREATE OR REPLACE PUBLIC SYNONYM REGION FOR SALES.REGION;\n"
                        "CREATE OR REPLACE SYNONYM ANALYST.REGION FOR SALES.REGION;\n"));
  const Binds owner{{QStringLiteral("P_OWNER"), QStringLiteral("SALES")}};
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT column_name, data_type, data_precision, nullable, data_default FROM all_tab_columns"
                                           " WHERE owner = :p_owner AND table_name = 'REGION' ORDER BY column_id"), owner),
            (QStringList{"ID|NUMBER|4|N|~", "NAME|VARCHAR2|~|Y|~", "CODE|VARCHAR2|~|Y|'XX'"}));
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT table_name, comments FROM all_tab_comments WHERE owner = :p_owner ORDER BY 1"), owner),
            (QStringList{"REGION|Sales regions", "STORE|~"}));
  // The primary key of STORE was given no name and gets a generated one, so the SYS filter leaves
  // it out. The type filter drops the check constraint that stands for NOT NULL on ID.
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT constraint_name, constraint_type, table_name, r_constraint_name FROM all_constraints"
                                           " WHERE owner = :p_owner AND constraint_type IN ('P', 'R') AND constraint_name NOT LIKE 'SYS%'"
                                           " ORDER BY 1"), owner),
            (QStringList{"FK_REGION|R|STORE|REGION_PK", "REGION_PK|P|REGION|~"}));
  // A single row shows that the primary key took over the existing index and did not create a
  // second one.
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT index_name, uniqueness FROM all_indexes WHERE owner = :p_owner AND table_name = 'REGION'"), owner),
            QStringList{"REGION_PK|UNIQUE"});
  // One GRANT statement with two privileges becomes two rows, one for each privilege.
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT grantee, privilege FROM all_tab_privs WHERE table_name = 'REGION' ORDER BY 2")),
            (QStringList{"ANALYST|INSERT", "ANALYST|SELECT"}));
  // Filtered by table_owner because the synonyms belong to PUBLIC and ANALYST; SALES owns just the
  // table they point to.
  EXPECT_EQ(QueryOn(*sales, QStringLiteral("SELECT owner, synonym_name FROM all_synonyms WHERE table_owner = :p_owner ORDER BY 1"), owner),
            (QStringList{"ANALYST|REGION", "PUBLIC|REGION"}));
  // The keys hold: a store of an unknown region is refused.
  std::vector<OraBind> none;
  // No row was inserted into REGION, so region 99 cannot exist and the foreign key must refuse the
  // store.
  EXPECT_THROW(sales->Execute(QStringLiteral("INSERT INTO store VALUES (1, 99)"), none, {}), EOraError);
}

// Runs the statements that the dialogs produce as one long sequence on a single schema, then
// checks the state they leave behind. The fixture schema is not built here, as the first step
// creates its own EMP table.
TEST_F(DictionaryTest, DialogStatementsRun) {
  // One statement and its expected outcome. Most steps leave error at 0, which means the statement
  // has to succeed.
  struct Step {
    const char* name;
    const char* sql;
    int error = 0;  // the server's answer when not success
  };
  // Steps depend on earlier ones and cannot be reordered freely. The index and the unique
  // constraint are made on NOTE before it is renamed to REMARK, which tests that both follow the
  // rename. HIRED is added, set unused and dropped again, so it must not appear in the end. UPDATE
  // is granted to JONES and then revoked, which leaves SELECT.
  const Step steps[] = {
      {"create table", "CREATE TABLE SCOTT.EMP\n(\n  ID   NUMBER(10)    NOT NULL,\n  NAME VARCHAR2(50)  DEFAULT 'x' NOT NULL,\n"
                       "  NOTE VARCHAR2(200)\n)"},
      {"table comment", "COMMENT ON TABLE SCOTT.EMP IS 'Employees'"},
      {"column comment", "COMMENT ON COLUMN SCOTT.EMP.NAME IS 'Full name'"},
      {"primary key", "ALTER TABLE SCOTT.EMP ADD (\nPRIMARY KEY (ID))"},
      {"index", "CREATE UNIQUE INDEX SCOTT.EMP_NAME_UX ON SCOTT.EMP\n  (NAME DESC, NOTE)"},
      {"unique constraint", "ALTER TABLE EMP\n  ADD CONSTRAINT EMP_NOTE_UK\n  UNIQUE (NOTE)"},
      {"check constraint", "ALTER TABLE EMP\n  ADD CONSTRAINT EMP_ID_CK\n  CHECK (ID > 0)"},
      // The dialog's empty trigger body does not compile: it is stored INVALID, as on the server.
      {"trigger", "CREATE OR REPLACE TRIGGER EMP_TRG\nBEFORE INSERT OR UPDATE ON EMP\nFOR EACH ROW \nBEGIN\n\nEND;", 24344},
      {"function", "CREATE OR REPLACE FUNCTION SCOTT.F (\n  A IN NUMBER,\n  B VARCHAR2)\n  RETURN NUMBER\nAS\nBEGIN\n\n  RETURN ;\nEND;"},
      {"add column", "ALTER TABLE SCOTT.EMP ADD (\n  HIRED DATE)"},
      {"modify", "ALTER TABLE SCOTT.EMP MODIFY \n  NOTE VARCHAR2(400) DEFAULT 'n/a'"},
      {"rename column", "ALTER TABLE EMP RENAME COLUMN NOTE TO REMARK"},
      {"set unused", "ALTER TABLE EMP SET UNUSED COLUMN HIRED"},
      {"drop unused", "ALTER TABLE SCOTT.EMP DROP UNUSED COLUMNS"},
      {"rename constraint", "ALTER TABLE SCOTT.EMP RENAME CONSTRAINT EMP_ID_CK TO EMP_ID_POSITIVE"},
      {"disable constraint", "ALTER TABLE SCOTT.EMP DISABLE CONSTRAINT EMP_NOTE_UK CASCADE"},
      {"disable trigger", "ALTER TRIGGER SCOTT.EMP_TRG DISABLE"},
      {"sequence", "CREATE SEQUENCE SCOTT.EMP_SEQ INCREMENT BY 1 START WITH 1 MAXVALUE 1000 NOCYCLE"},
      {"role", "CREATE ROLE MANAGER"},
      {"user", "CREATE USER JONES IDENTIFIED BY pw42 DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE TEMP PASSWORD EXPIRE"},
      {"grant role", "GRANT MANAGER TO JONES WITH ADMIN OPTION"},
      {"default role", "ALTER USER JONES DEFAULT ROLE ALL"},
      {"grant object", "GRANT SELECT, UPDATE ON SCOTT.EMP TO JONES WITH GRANT OPTION"},
      {"revoke", "REVOKE UPDATE ON SCOTT.EMP FROM JONES"},
      {"link", "CREATE DATABASE LINK FAR CONNECT TO JONES IDENTIFIED BY pw42 USING 'far_away'"},
      {"view", "CREATE OR REPLACE VIEW SCOTT.V\n(A, B) AS\nSELECT id, name FROM emp"},
      {"view again", "CREATE OR REPLACE VIEW SCOTT.V\n(A, B) AS\nSELECT id, remark FROM emp"},
      {"compile", "ALTER FUNCTION SCOTT.F COMPILE"},
      {"analyze", "BEGIN SYS.DBMS_STATS.GATHER_TABLE_STATS(:schema, :table, CASCADE => TRUE); END;"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Each step gets the same two binds although just the last one names them, so the engine has
    // to accept binds that a statement does not use. The map is rebuilt per step because Exec
    // writes into it.
    Binds b{{QStringLiteral("SCHEMA"), QStringLiteral("SCOTT")}, {QStringLiteral("TABLE"), QStringLiteral("EMP")}};
    try {
      Exec(QString::fromLatin1(s.sql), &b);
      // Reached when the statement succeeded, so this fails for a step that should have reported
      // an error.
      EXPECT_EQ(s.error, 0);
    } catch (const EOraError& e) {
      // An expected error passes silently; with any other the message is reported and the loop
      // goes on with the next step.
      if (e.ErrorCode() != s.error) ADD_FAILURE() << e.Message().toStdString();
    }
  }
  // The rows show the combined effect of several steps. REMARK began as NOTE VARCHAR2(200), was
  // modified to 400 with a default of 'n/a' and then renamed, hence "REMARK|VARCHAR2|400|Y|'n/a'".
  // The view text is that of the second CREATE OR REPLACE. num_rows is 0 and not null because the
  // statistics were gathered on a table without rows.
  const ViewCase checks[] = {
      {"columns", "SELECT column_name, data_type, data_length, nullable, data_default FROM user_tab_columns WHERE table_name = 'EMP'"
                  " ORDER BY column_id",
       {"ID|NUMBER|22|N|~", "NAME|VARCHAR2|50|N|'x'", "REMARK|VARCHAR2|400|Y|'n/a'"}},
      {"comments kept", "SELECT column_name, comments FROM user_col_comments WHERE table_name = 'EMP' AND comments IS NOT NULL",
       {"NAME|Full name"}},
      {"constraints", "SELECT constraint_type, status, search_condition FROM user_constraints WHERE table_name = 'EMP'"
                      " AND constraint_name IN ('EMP_NOTE_UK', 'EMP_ID_POSITIVE') ORDER BY 1",
       {"C|ENABLED|ID > 0", "U|DISABLED|~"}},
      {"primary key", "SELECT c.constraint_type, cc.column_name FROM user_constraints c, user_cons_columns cc"
                      " WHERE cc.constraint_name = c.constraint_name AND c.table_name = 'EMP' AND c.constraint_type = 'P'",
       {"P|ID"}},
      {"index", "SELECT column_name, descend FROM user_ind_columns WHERE index_name = 'EMP_NAME_UX' ORDER BY column_position",
       {"NAME|DESC", "REMARK|ASC"}},
      {"trigger", "SELECT trigger_name, status, triggering_event FROM user_triggers", {"EMP_TRG|DISABLED|INSERT OR UPDATE"}},
      {"function", "SELECT object_type, status FROM user_objects WHERE object_name = 'F'", {"FUNCTION|VALID"}},
      {"sequence", "SELECT max_value, increment_by FROM user_sequences", {"1000|1"}},
      {"user", "SELECT account_status, default_tablespace FROM dba_users WHERE username = 'JONES'", {"EXPIRED|USERS"}},
      {"roles", "SELECT granted_role, admin_option, default_role FROM dba_role_privs WHERE grantee = 'JONES'", {"MANAGER|YES|YES"}},
      {"grants", "SELECT privilege, grantable FROM dba_tab_privs WHERE grantee = 'JONES'", {"SELECT|YES"}},
      {"link", "SELECT db_link, username, host FROM user_db_links", {"FAR|JONES|far_away"}},
      {"view", "SELECT text FROM user_views WHERE view_name = 'V'", {"SELECT id, remark FROM emp"}},
      {"view columns", "SELECT column_name FROM user_tab_columns WHERE table_name = 'V' ORDER BY column_id", {"A", "B"}},
      {"statistics", "SELECT num_rows FROM user_tables WHERE table_name = 'EMP' AND last_analyzed IS NOT NULL", {"0"}},
  };
  for (const ViewCase& c : checks) {
    SCOPED_TRACE(c.name);
    try {
      EXPECT_EQ(Query(QString::fromUtf8(c.sql)), c.rows);
    } catch (const EOraError& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
  // The rebuilt table still refuses what its constraints forbid.
  EXPECT_THROW(Exec(QStringLiteral("INSERT INTO emp (id, name) VALUES (-1, 'a')")), EOraError);
}

// Covers loops, branches, out parameters and exception handlers by calling a stored procedure from
// an anonymous block. Results come back by two routes, the out binds and the rows in log_t, and
// both are checked.
TEST_F(DictionaryTest, StoredProceduresRunWithControlFlowOutParametersAndHandlers) {
  Exec(QStringLiteral("CREATE TABLE log_t (n NUMBER, txt VARCHAR2(40))"));
  // For p_count = 4 the WHILE loop adds 1 + 2 + 3 + 4 = 10. The reverse loop then runs with k = 3
  // and k = 2, adding 100 each time, and leaves at k = 1 before the addition, so the total is 210.
  Exec(QStringLiteral(
      "CREATE OR REPLACE PROCEDURE fill (p_count IN NUMBER, p_total OUT NUMBER) IS\n"
      "  i NUMBER := 0;\n"
      "BEGIN\n"
      "  p_total := 0;\n"
      "  WHILE i < p_count LOOP\n"
      "    i := i + 1;\n"
      "    IF MOD(i, 2) = 0 THEN\n"
      "      INSERT INTO log_t VALUES (i, 'even');\n"
      "    ELSIF i = 1 THEN\n"
      "      INSERT INTO log_t VALUES (i, 'first');\n"
      "    ELSE\n"
      "      INSERT INTO log_t VALUES (i, 'odd');\n"
      "    END IF;\n"
      "    p_total := p_total + i;\n"
      "  END LOOP;\n"
      "  FOR k IN REVERSE 1..3 LOOP\n"
      "    EXIT WHEN k = 1;\n"
      "    p_total := p_total + 100;\n"
      "  END LOOP;\n"
      "END;"));
  EXPECT_EQ(Query(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'FILL'")), QStringList{"VALID"});
  Binds b{{QStringLiteral("TOTAL"), QVariant()}, {QStringLiteral("MSG"), QVariant()}};
  // Each failing statement sits in an inner block with its own handler, so the outer block carries
  // on and :msg grows step by step. It starts as "first", gets ", none" from the missing row 99,
  // ", big" because 210 > 10, and finally the code and text of the raised error. SQLCODE is
  // negative there, unlike the value of ErrorCode().
  Exec(QStringLiteral(
           "DECLARE\n  t NUMBER;\n  v_txt VARCHAR2(40);\n  too_big EXCEPTION;\nBEGIN\n  fill(4, t);\n  :total := t;\n"
           "  SELECT txt INTO v_txt FROM log_t WHERE n = 1;\n  :msg := v_txt;\n"
           "  BEGIN\n    SELECT txt INTO v_txt FROM log_t WHERE n = 99;\n  EXCEPTION\n    WHEN NO_DATA_FOUND THEN :msg := :msg || ', none';\n  END;\n"
           "  BEGIN\n    IF t > 10 THEN RAISE too_big; END IF;\n  EXCEPTION\n    WHEN too_big THEN :msg := :msg || ', big';\n  END;\n"
           "  BEGIN\n    raise_application_error(-20002, 'boom');\n  EXCEPTION\n    WHEN OTHERS THEN :msg := :msg || ' ' || SQLCODE || ' ' || SQLERRM;\n  END;\n"
           "END;"),
       &b);
  EXPECT_EQ(b[QStringLiteral("TOTAL")].toInt(), 210);
  EXPECT_EQ(b[QStringLiteral("MSG")].toString(), QStringLiteral("first, none, big -20002 ORA-20002: boom"));
  // Row 1 is odd but reads "first", because the ELSIF for i = 1 is tested before the ELSE that
  // handles odd numbers.
  EXPECT_EQ(Query(QStringLiteral("SELECT n, txt FROM log_t ORDER BY n")), (QStringList{"1|first", "2|even", "3|odd", "4|even"}));
  // An unhandled error leaves the block with the server's error.
  try {
    // fill takes two parameters and gets one, so the block is refused at compilation with 6550 and
    // the procedure body does not run.
    Exec(QStringLiteral("BEGIN fill(NULL); END;"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 6550);
  }
}

// Follows the status of one procedure while the table it inserts into is altered, dropped and
// restored. The dependency recorded at compilation is what links a change of SRC to ADD_ONE.
TEST_F(DictionaryTest, UnitsGoInvalidWhenWhatTheyReadChangesAndRecompile) {
  Exec(QStringLiteral("CREATE TABLE src (n NUMBER)"));
  Exec(QStringLiteral("CREATE PROCEDURE add_one IS\nBEGIN\n  INSERT INTO src (n) VALUES (1);\nEND;"));
  // Kept as a variable because the same question is asked after each change.
  const QString status = QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'ADD_ONE'");
  EXPECT_EQ(Query(status), QStringList{"VALID"});
  // The new column does no harm to the insert in add_one, but any change to a table it depends on
  // marks the procedure INVALID until it is compiled again.
  Exec(QStringLiteral("ALTER TABLE src ADD (note VARCHAR2(10))"));
  EXPECT_EQ(Query(status), QStringList{"INVALID"});
  EXPECT_EQ(Query(QStringLiteral("SELECT name, referenced_name FROM user_dependencies WHERE type = 'PROCEDURE'")),
            QStringList{"ADD_ONE|SRC"});
  // A call compiles it again, as does ALTER ... COMPILE.
  Exec(QStringLiteral("BEGIN add_one; END;"));
  EXPECT_EQ(Query(status), QStringList{"VALID"});
  // The row proves that the call ran and did not merely recompile. The insert names column n
  // alone, so the added note stays null.
  EXPECT_EQ(Query(QStringLiteral("SELECT n, note FROM src")), QStringList{"1|~"});
  Exec(QStringLiteral("DROP TABLE src"));
  EXPECT_EQ(Query(status), QStringList{"INVALID"});
  // The table has to be back before the compilation, since add_one cannot compile while src is
  // missing.
  Exec(QStringLiteral("FLASHBACK TABLE src TO BEFORE DROP"));
  Exec(QStringLiteral("ALTER PROCEDURE add_one COMPILE"));
  EXPECT_EQ(Query(status), QStringList{"VALID"});
}

// Runs the texts of the user, grant, synonym and link dialogs, then takes user HR through logon,
// locking, unlocking and dropping. The closing checks expect that DROP USER with CASCADE leaves no
// trace of HR in the views queried.
TEST_F(DictionaryTest, UserGrantSynonymAndLinkDialogTextsRun) {
  Exec(QStringLiteral("CREATE TABLE emp (id NUMBER)"));
  Exec(QStringLiteral("CREATE PROCEDURE pkg_proc IS\nBEGIN\n  NULL;\nEND;"));
  Exec(QStringLiteral("CREATE ROLE app_role"));
  // HR must exist before the role is granted to it and before a synonym is created in its schema.
  // The database link text keeps its final ";", so the engine has to accept a statement that ends
  // with one.
  for (const char* sql : {"CREATE USER HR IDENTIFIED BY \"Secret 1\" PASSWORD EXPIRE", "GRANT APP_ROLE TO HR WITH ADMIN OPTION",
                          "ALTER USER HR DEFAULT ROLE ALL", "GRANT EXECUTE ON SCOTT.PKG_PROC TO APP_ROLE",
                          "GRANT SELECT, INSERT ON SCOTT.EMP TO PUBLIC",
                          "CREATE DATABASE LINK REMOTE\n  CONNECT TO HR\n  IDENTIFIED BY \"Secret 1\"\n  USING 'far';",
                          "CREATE OR REPLACE SYNONYM HR.EMP FOR SCOTT.EMP@REMOTE", "ALTER USER HR IDENTIFIED BY \"Other 2\""}) {
    SCOPED_TRACE(sql);
    Exec(QString::fromLatin1(sql));
  }
  // The grants on objects give three rows, as SELECT and INSERT to PUBLIC count separately. The
  // grant of APP_ROLE to HR is a role grant and belongs to dba_role_privs.
  EXPECT_EQ(Query(QStringLiteral("SELECT grantee, privilege FROM dba_tab_privs ORDER BY 1, 2")),
            (QStringList{"APP_ROLE|EXECUTE", "PUBLIC|INSERT", "PUBLIC|SELECT"}));
  EXPECT_EQ(Query(QStringLiteral("SELECT owner, synonym_name, table_owner, table_name, db_link FROM all_synonyms")),
            QStringList{"HR|EMP|SCOTT|EMP|REMOTE"});
  // The link's password is not kept anywhere in the catalogue.
  EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM all_db_links WHERE host = 'far' AND username = 'HR'")), QStringList{"1"});
  // Logs on with the password set by the last ALTER USER, which shows that it replaced the one
  // from CREATE USER.
  auto hr = Connect(QStringLiteral("HR"), QStringLiteral("Other 2"));
  // HR can read SCOTT.EMP through PUBLIC, but user_tables lists owned tables only, so the result
  // is empty.
  EXPECT_TRUE(QueryOn(*hr, QStringLiteral("SELECT table_name FROM user_tables")).isEmpty());
  // Ends the session of HR before its account is locked and later dropped.
  hr.reset();
  // A locked account cannot log on until it is unlocked.
  Exec(QStringLiteral("ALTER USER hr ACCOUNT LOCK"));
  // HR was created with PASSWORD EXPIRE; the plain LOCKED shows that the later password change
  // ended the expired state.
  EXPECT_EQ(Query(QStringLiteral("SELECT account_status FROM dba_users WHERE username = 'HR'")), QStringList{"LOCKED"});
  EXPECT_THROW(Connect(QStringLiteral("HR"), QStringLiteral("Other 2")), EOraError);
  Exec(QStringLiteral("ALTER USER hr ACCOUNT UNLOCK"));
  // The returned connection is not kept, so it is closed at the end of this statement and HR has
  // no open session when it is dropped.
  EXPECT_NO_THROW(Connect(QStringLiteral("HR"), QStringLiteral("Other 2")));
  Exec(QStringLiteral("CREATE TABLE hr.t (n NUMBER)"));
  try {
    // The schema of HR still holds objects, the table just created among them, so a drop without
    // CASCADE must be refused with ORA-01922 and leave the user in place.
    Exec(QStringLiteral("DROP USER hr"));
    ADD_FAILURE() << "no error";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 1922);
  }
  // Must take along the table, the synonym HR.EMP and the role grant. The last two were the only
  // rows in their views, so all_synonyms and dba_role_privs are expected to be empty.
  Exec(QStringLiteral("DROP USER hr CASCADE"));
  EXPECT_EQ(Query(QStringLiteral("SELECT username FROM all_users")), QStringList{"SCOTT"});
  EXPECT_TRUE(Query(QStringLiteral("SELECT owner FROM all_synonyms")).isEmpty());
  EXPECT_TRUE(Query(QStringLiteral("SELECT grantee FROM dba_role_privs")).isEmpty());
}
