// The engine's own statements (definitions, and EXPLAIN, CALL, LOCK TABLE,
// RENAME, TRUNCATE) with the answer or error the server gives for each kind,
// the malformed and refused forms included.
#include "OracleFixture.h"

#include "db/OraServer.h"

namespace {

// Each test hands the fixture an ordered script of statements paired with the answer expected, so
// later pairs read what earlier ones left and cannot be moved freely. An empty answer means
// success with nothing to show; rows are joined by ';' and columns by '|', and a refusal is its
// ORA code. Queries on dictionary views between the definitions confirm what was really kept.
// Scripts on users and roles run through AdminDdlTest, which first puts an administrator's session
// in the fixture's s.
TEST_F(OracleTest, SynonymsAndLinksAnswerAsTheServerDoes) {
  // OR REPLACE must repoint STAFF rather than add a second synonym, which the one-row answer DEPT
  // proves. The second CREATE DATABASE LINK remote has different clauses, yet the name alone makes
  // it a duplicate.
  Check({{"CREATE SYNONYM staff FOR emp", ""},
         {"SELECT synonym_name, table_name FROM user_synonyms", "STAFF|EMP"},
         {"CREATE SYNONYM staff FOR dept", "ORA-00955"},
         {"CREATE OR REPLACE SYNONYM staff FOR dept", ""},
         {"SELECT table_name FROM user_synonyms", "DEPT"},
         {"CREATE SYNONYM other emp", "ORA-00933"},
         {"DROP SYNONYM nowhere", "ORA-01434"},
         {"DROP SYNONYM staff", ""},
         {"CREATE DATABASE LINK remote CONNECT TO scott IDENTIFIED BY tiger USING 'orcl'", ""},
         {"CREATE DATABASE LINK remote USING 'orcl'", "ORA-02011"},
         {"CREATE DATABASE LINK remote2 USING 'orcl' EXTRA", "ORA-00933"},
         {"DROP DATABASE LINK nowhere", "ORA-02024"},
         {"DROP DATABASE LINK remote", ""}});
}

// Users and roles need an administrator.
class AdminDdlTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    oradb::OraServerCatalog catalog(ServerFolder());
    // The test for an existing account lets this set-up run again on a server folder that already
    // holds it. The name is in upper case to match the unquoted ddl_admin in the script below.
    if (!catalog.Users().contains(QStringLiteral("DDL_ADMIN"))) catalog.CreateAdministrator(QStringLiteral("DDL_ADMIN"), QStringLiteral("tiger-42"));
    // The account must exist before this connects. Since the session is no longer SCOTT's, the
    // grants name the table as scott.emp, and DROP USER ddl_admin meets a connected user,
    // ORA-01940.
    s = Connect(QStringLiteral("DDL_ADMIN"));
  }
};

TEST_F(AdminDdlTest, UsersRolesAndGrantsAnswerAsTheServerDoes) {
  // Users and roles share one set of names, so the role CLERK blocks a user CLERK. The first
  // CREATE USER u1 lacks IDENTIFIED and must leave no user behind, or the complete one later would
  // fail. DEFAULT ROLE NONE keeps the grant and only turns DEFAULT_ROLE to NO. SCOTT owns tables,
  // so dropping him without CASCADE gives ORA-01922.
  Check({{"CREATE ROLE", "ORA-01937"},
         {"CREATE ROLE clerk", ""},
         {"CREATE ROLE clerk", "ORA-01921"},
         {"CREATE USER u1", "ORA-01935"},
         {"CREATE USER clerk IDENTIFIED BY pw", "ORA-01920"},
         {"CREATE USER u2 IDENTIFIED BY pw BOGUS", "ORA-00933"},
         {"CREATE USER u1 IDENTIFIED BY pw1 ACCOUNT LOCK DEFAULT TABLESPACE users", ""},
         {"SELECT account_status, default_tablespace FROM dba_users WHERE username = 'U1'", "LOCKED|USERS"},
         {"ALTER USER u1 ACCOUNT UNLOCK", ""},
         {"ALTER USER ghost ACCOUNT LOCK", "ORA-01918"},
         {"ALTER USER u1 IDENTIFIED BY pw2 EXTRA", "ORA-00933"},
         {"GRANT TO u1", "ORA-00990"},
         {"GRANT SELECT ON scott.emp TO ghost", "ORA-01917"},
         {"GRANT SELECT ON scott.emp TO u1 EXTRA", "ORA-00933"},
         {"GRANT SELECT, UPDATE ON scott.emp TO u1", ""},
         {"SELECT privilege FROM dba_tab_privs WHERE grantee = 'U1' ORDER BY privilege", "SELECT;UPDATE"},
         {"REVOKE UPDATE ON scott.emp FROM u1", ""},
         {"SELECT privilege FROM dba_tab_privs WHERE grantee = 'U1'", "SELECT"},
         {"GRANT clerk TO u1", ""},
         {"ALTER USER u1 DEFAULT ROLE NONE", ""},
         {"SELECT granted_role, default_role FROM dba_role_privs WHERE grantee = 'U1'", "CLERK|NO"},
         {"DROP USER ghost", "ORA-01918"},
         {"DROP USER ddl_admin", "ORA-01940"},
         {"DROP USER scott", "ORA-01922"},
         {"DROP ROLE ghost", "ORA-01919"},
         {"DROP ROLE clerk", ""},
         {"DROP USER u1", ""},
         {"DROP USER u1", "ORA-01918"}});
}

// Scripts set a user's storage after creating it; the engine keeps what the
// dictionary shows and accepts a quota, which it has no use for.
TEST_F(AdminDdlTest, AlterUserSetsTablespacesProfileAndQuota) {
  // DATA, TEMP2 and APP_USERS are not created by this script; their names are expected in the
  // dictionary as given, in upper case. SCOTT's row shows that a clause left out keeps its old
  // value: only the default tablespace changes and TEMP stays. A quota has no effect, but an
  // unknown user is still refused.
  Check({{"CREATE USER u3 IDENTIFIED BY pw3", ""},
         {"ALTER USER u3 QUOTA UNLIMITED ON users", ""},
         {"ALTER USER u3 DEFAULT TABLESPACE data TEMPORARY TABLESPACE temp2 QUOTA 10M ON data", ""},
         {"ALTER USER u3 PROFILE app_users", ""},
         {"SELECT default_tablespace, temporary_tablespace, profile FROM dba_users WHERE username = 'U3'", "DATA|TEMP2|APP_USERS"},
         {"ALTER USER scott DEFAULT TABLESPACE data", ""},
         {"SELECT default_tablespace, temporary_tablespace FROM dba_users WHERE username = 'SCOTT'", "DATA|TEMP"},
         {"ALTER USER ghost QUOTA UNLIMITED ON users", "ORA-01918"},
         {"DROP USER u3", ""}});
}

TEST_F(OracleTest, TableAndIndexDefinitionsAnswerAsTheServerDoes) {
  // An index on the same column list is refused, while (ename, job) is a different list and
  // passes. ENAME starts nullable, so MODIFY NULL fails first, NOT NULL then works once, and
  // repeating it gives ORA-01442; the order of these three matters. SAL_FLOOR is checked against
  // the rows present: SMITH earns 800, which is not above 1000, hence ORA-02293. The last table
  // goes from ONE to SINGLE to SOLO, and the refused RENAME must leave it SOLO.
  Check({{"CREATE INDEX emp_ename ON emp (ename)", ""},
         {"CREATE INDEX emp_ename2 ON emp (ename)", "ORA-01408"},
         {"CREATE INDEX emp_job ON emp job", "ORA-00933"},
         {"CREATE INDEX emp_job ON emp (job", "ORA-00907"},
         {"CREATE UNIQUE INDEX emp_names ON emp (ename, job)", ""},
         {"SELECT index_name, uniqueness FROM user_indexes WHERE index_name LIKE 'EMP_%' ORDER BY 1",
          "EMP_ENAME|NONUNIQUE;EMP_NAMES|UNIQUE"},
         {"DROP INDEX emp_ename", ""},
         {"DROP TABLE dept", "ORA-02449"},
         {"DROP TABLE emp EXTRA", "ORA-00933"},
         {"ALTER TABLE emp DISABLE CONSTRAINT nosuch", "ORA-02431"},
         {"ALTER TABLE emp DROP CONSTRAINT nosuch", "ORA-02443"},
         {"ALTER TABLE emp RENAME CONSTRAINT nosuch TO other", "ORA-23292"},
         {"ALTER TABLE emp ADD (ename VARCHAR2(5))", "ORA-01430"},
         {"ALTER TABLE emp ADD (extra)", "ORA-00902"},
         {"ALTER TABLE emp ADD CONSTRAINT emp_pk2 PRIMARY KEY (ename)", "ORA-02260"},
         {"ALTER TABLE emp MODIFY (ename NULL)", "ORA-01451"},
         {"ALTER TABLE emp MODIFY (ename NOT NULL)", ""},
         {"ALTER TABLE emp MODIFY (ename NOT NULL)", "ORA-01442"},
         {"ALTER TABLE emp ADD CONSTRAINT sal_floor CHECK (sal > 1000)", "ORA-02293"},
         {"ALTER TABLE emp MOVE", "ORA-03001"},
         {"CREATE TABLE one (a NUMBER)", ""},
         {"ALTER TABLE one DROP COLUMN a", "ORA-12983"},
         {"ALTER TABLE one RENAME TO single", ""},
         {"RENAME single TO solo", ""},
         {"RENAME solo TO lone EXTRA", "ORA-00933"},
         {"SELECT table_name FROM user_tables WHERE table_name IN ('ONE', 'SINGLE', 'SOLO')", "SOLO"},
         {"ANALYZE TABLE emp COMPUTE STATISTICS", ""}});
}

TEST_F(OracleTest, RecycleBinViewsAndUnitsAnswerAsTheServerDoes) {
  // KEPT is made again after its drop, so restoring it under its own name collides, ORA-38312, and
  // only RENAME TO succeeds, leaving the bin empty. A plain CREATE VIEW with an unknown column
  // stores nothing, which frees V for the FORCE form. That invalid view still holds the name, so a
  // plain CREATE is then refused and OR REPLACE makes it VALID.
  Check({{"FLASHBACK TABLE nothing TO BEFORE DROP", "ORA-38305"},
         {"PURGE TABLE nothing", "ORA-38307"},
         {"PURGE everything", "ORA-00933"},
         {"CREATE TABLE kept (n NUMBER)", ""},
         {"DROP TABLE kept", ""},
         {"CREATE TABLE kept (n NUMBER)", ""},
         {"FLASHBACK TABLE kept TO BEFORE DROP", "ORA-38312"},
         {"FLASHBACK TABLE kept TO BEFORE DROP RENAME TO kept_old", ""},
         {"SELECT COUNT(*) FROM user_recyclebin", "0"},
         {"CREATE VIEW v", "ORA-00933"},
         {"CREATE VIEW v AS SELECT nosuch FROM emp", "ORA-00904"},
         {"CREATE FORCE VIEW v AS SELECT * FROM nosuch", ""},  // stored with errors
         {"SELECT status FROM user_objects WHERE object_name = 'V'", "INVALID"},
         {"CREATE VIEW v AS SELECT ename FROM emp", "ORA-00955"},
         {"CREATE OR REPLACE VIEW v AS SELECT ename FROM emp WITH READ ONLY", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'V'", "VALID"},
         {"ALTER VIEW v COMPILE", ""},
         {"DROP VIEW v", ""},
         {"COMMENT ON MATERIALIZED VIEW mv IS 'x'", "ORA-12003"},
         {"DROP FUNCTION nothing", "ORA-04043"},
         {"ALTER TRIGGER nothing ENABLE", "ORA-04080"}});
}

TEST_F(OracleTest, SessionStatementsAnswerAsTheServerDoes) {
  // The procedure changes DEPT so that the CALL leaves a result the next query can read. ROLLBACK
  // later ends the transaction that holds both this update and the lock on EMP.
  Exec({"CREATE PROCEDURE bump(n IN NUMBER) IS\nBEGIN\n  UPDATE dept SET loc = 'X' WHERE deptno = n;\nEND;"});
  Check({{"CALL 42", "ORA-06576"},
         {"CALL bump(10)", ""},
         {"SELECT loc FROM dept WHERE deptno = 10", "X"},
         {"LOCK TABLE emp", "ORA-00969"},
         {"LOCK TABLE emp IN MODE", "ORA-01737"},
         {"LOCK TABLE emp IN EXCLUSIVE MODE NOWAIT EXTRA", "ORA-00933"},
         {"LOCK TABLE emp IN EXCLUSIVE MODE", ""},
         {"ROLLBACK", ""},
         {"EXPLAIN PLAN emp", "ORA-00933"},
         {"EXPLAIN PLAN SET STATEMENT_ID = 'q1' FOR SELECT ename FROM emp", ""},
         {"SELECT operation, object_name FROM plan_table WHERE statement_id = 'q1' ORDER BY id",
          "SELECT STATEMENT|NULL;TABLE ACCESS|EMP"}});
}

// Install scripts switch a table's triggers off around a load, and state a
// constraint's validation with its status.
TEST_F(OracleTest, AlterTableSwitchesAllItsTriggersAndConstraintStates) {
  // T_LOG comes first because both trigger bodies insert into it; its rows are the evidence that a
  // trigger fired.
  Exec({"CREATE TABLE t_log (what VARCHAR2(40))",
        "CREATE TRIGGER dept_ai AFTER INSERT ON dept FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('insert');\nEND;",
        "CREATE TRIGGER dept_au AFTER UPDATE ON dept FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('update');\nEND;"});
  // The insert and update of department 50 run with the triggers off and log nothing. After
  // ENABLE, department 60 logs one 'insert', and a single row there also shows that the skipped
  // events are not made up for later.
  Check({{"ALTER TABLE dept DISABLE ALL TRIGGERS", ""},
         {"SELECT trigger_name, status FROM user_triggers ORDER BY 1", "DEPT_AI|DISABLED;DEPT_AU|DISABLED"},
         {"INSERT INTO dept VALUES (50, 'X', 'Y')", ""},
         {"UPDATE dept SET loc = 'Z' WHERE deptno = 50", ""},
         {"SELECT COUNT(*) FROM t_log", "0"},
         {"ALTER TABLE dept ENABLE ALL TRIGGERS", ""},
         {"INSERT INTO dept VALUES (60, 'X', 'Y')", ""},
         {"SELECT what FROM t_log", "insert"},
         {"ALTER TABLE nowhere DISABLE ALL TRIGGERS", "ORA-00942"},
         {"ALTER TABLE dept DISABLE ALL TRIGGERS NOW", "ORA-00933"},
         {"ALTER TABLE emp ADD CONSTRAINT sal_cap CHECK (sal < 100000)", ""},
         {"ALTER TABLE emp DISABLE NOVALIDATE CONSTRAINT sal_cap", ""},
         {"SELECT status FROM user_constraints WHERE constraint_name = 'SAL_CAP'", "DISABLED"},
         {"ALTER TABLE emp ENABLE VALIDATE CONSTRAINT sal_cap", ""},
         {"SELECT status FROM user_constraints WHERE constraint_name = 'SAL_CAP'", "ENABLED"}});
}

// TRUNCATE commits, keeps the table with its indexes and triggers, fires no
// DELETE trigger, and refuses a table other tables' foreign keys reference.
TEST_F(OracleTest, TruncateEmptiesATableWithoutItsDeleteTriggers) {
  // The COMMIT makes both bonus rows permanent, so the ROLLBACK in the script could not be what
  // empties the table. The triggers are created after these inserts, which keeps 'inserted' out of
  // the log until the script adds a row.
  Exec({"CREATE TABLE t_log (what VARCHAR2(40))",
        "CREATE TABLE bonus (ename VARCHAR2(10) NOT NULL, amount NUMBER(7,2) CHECK (amount > 0))",
        "CREATE UNIQUE INDEX bonus_ename ON bonus (ename)",
        "INSERT INTO bonus VALUES ('KING', 100)", "INSERT INTO bonus VALUES ('SCOTT', 50)", "COMMIT",
        "CREATE TRIGGER bonus_ad AFTER DELETE ON bonus FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('deleted');\nEND;",
        "CREATE TRIGGER bonus_ai AFTER INSERT ON bonus FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('inserted');\nEND;"});
  // The log holds just 'open' after the ROLLBACK, so the pending insert was committed and no
  // 'deleted' was written. KING can then go in again because the unique index was emptied with the
  // table, while KING with 20 and FORD with -1 show that the index and the CHECK still work. Those
  // two refused inserts leave no log row, so 'inserted' appears once.
  Check({{"INSERT INTO t_log VALUES ('open')", ""},
         {"TRUNCATE TABLE bonus DROP STORAGE", ""},
         {"ROLLBACK", ""},  // the TRUNCATE committed the open insert first
         {"SELECT COUNT(*) FROM bonus", "0"},
         {"SELECT what FROM t_log", "open"},
         {"INSERT INTO bonus VALUES ('KING', 10)", ""},
         {"INSERT INTO bonus VALUES ('KING', 20)", "ORA-00001"},
         {"INSERT INTO bonus VALUES ('FORD', -1)", "ORA-02290"},
         {"SELECT what FROM t_log ORDER BY what", "inserted;open"},
         {"SELECT status FROM user_triggers WHERE trigger_name = 'BONUS_AD'", "ENABLED"},
         {"TRUNCATE TABLE dept", "ORA-02266"},
         {"SELECT COUNT(*) FROM dept", "4"},
         {"TRUNCATE TABLE nowhere", "ORA-00942"},
         {"TRUNCATE TABLE bonus REUSE STORAGE NOW", "ORA-00933"},
         {"TRUNCATE TABLE bonus CASCADE", "ORA-03001"},
         {"TRUNCATE bonus", "ORA-03290"},
         {"TRUNCATE TABLE emp", ""},
         {"TRUNCATE TABLE dept", "ORA-02266"}});  // an empty child table holds its parent all the same
}

}  // namespace
