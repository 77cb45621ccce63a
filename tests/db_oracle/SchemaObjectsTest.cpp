// Triggers renamed, dropped with their table or binned with it, sequence
// caching in the dictionary and views over other schemas, with the answers
// the server gives.
#include "OracleFixture.h"

#include "db/OraServer.h"

namespace {

// Tests put objects in place, then hand Check an ordered list of statements, each paired with its
// expected answer: rows are split by semicolons, columns by bars, and a refusal is given as its
// ORA code. Each list is a story in which later cases rely on what earlier ones changed, so their
// order matters. Check runs on the session held in s. OtherSchemaTest keeps two more sessions and
// swaps one into s to run the same kind of list as another user.
TEST_F(OracleTest, ATriggerIsRenamedAndKeepsFiring) {
  // dept_au gives the later rename a taken name to collide with. No statement here updates dept,
  // so it adds no rows to t_log.
  Exec({"CREATE TABLE t_log (what VARCHAR2(40))",
        "CREATE TRIGGER dept_ai AFTER INSERT ON dept FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('new ' || :NEW.deptno);\nEND;",
        "CREATE TRIGGER dept_au AFTER UPDATE ON dept FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('changed');\nEND;"});
  // The stored source must carry the new name too, which the LIKE case checks. ORA-04080 answers a
  // name that no longer exists, ORA-04081 one already in use. The last count stays 1 because the
  // trigger is disabled before department 60 goes in.
  Check({{"ALTER TRIGGER dept_ai RENAME TO dept_after_insert", ""},
         {"SELECT trigger_name, table_name, status FROM user_triggers ORDER BY trigger_name",
          "DEPT_AFTER_INSERT|DEPT|ENABLED;DEPT_AU|DEPT|ENABLED"},
         {"SELECT object_name FROM user_objects WHERE object_type = 'TRIGGER' ORDER BY object_name", "DEPT_AFTER_INSERT;DEPT_AU"},
         {"SELECT COUNT(*) FROM user_source WHERE name = 'DEPT_AI'", "0"},
         {"SELECT COUNT(*) FROM user_source WHERE name = 'DEPT_AFTER_INSERT' AND text LIKE '%DEPT_AFTER_INSERT%'", "1"},
         {"INSERT INTO dept VALUES (50, 'X', 'Y')", ""},
         {"SELECT what FROM t_log", "new 50"},
         {"ALTER TRIGGER dept_ai RENAME TO dept_again", "ORA-04080"},
         {"ALTER TRIGGER dept_after_insert RENAME TO dept_au", "ORA-04081"},
         {"ALTER TRIGGER scott.dept_after_insert RENAME TO dept_ai", ""},
         {"ALTER TRIGGER dept_ai DISABLE", ""},
         {"INSERT INTO dept VALUES (60, 'X', 'Y')", ""},
         {"SELECT COUNT(*) FROM t_log", "1"}});
}

TEST_F(OracleTest, DropTablePurgeTakesItsTriggers) {
  Exec({"CREATE TABLE t_log (what VARCHAR2(40))", "CREATE TABLE gone (n NUMBER)",
        "CREATE TRIGGER gone_bi BEFORE INSERT ON gone FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('old');\nEND;"});
  // After the purge, the insert of 1 into the new table must log nothing: a surviving trigger
  // would add a second 'old'. Creating gone_bi again proves its name is free.
  Check({{"INSERT INTO gone VALUES (0)", ""},  // the trigger is in place when its table goes
         {"DROP TABLE gone PURGE", ""},
         {"SELECT COUNT(*) FROM user_triggers", "0"},
         {"SELECT COUNT(*) FROM user_objects WHERE object_type = 'TRIGGER'", "0"},
         {"SELECT COUNT(*) FROM user_source WHERE name = 'GONE_BI'", "0"},
         {"CREATE TABLE gone (n NUMBER)", ""},
         {"INSERT INTO gone VALUES (1)", ""},
         {"SELECT what FROM t_log", "old"},
         {"CREATE TRIGGER gone_bi BEFORE INSERT ON gone FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('new');\nEND;", ""},
         {"INSERT INTO gone VALUES (2)", ""},
         {"SELECT what FROM t_log ORDER BY what", "new;old"}});
}

TEST_F(OracleTest, ADroppedTablesTriggersGoToTheRecycleBinWithIt) {
  // The logged text carries :NEW.n, so t_log tells which insert fired the trigger.
  Exec({"CREATE TABLE t_log (what VARCHAR2(40))", "CREATE TABLE binned (n NUMBER)",
        "CREATE TRIGGER binned_bi BEFORE INSERT ON binned FOR EACH ROW\nBEGIN\n  INSERT INTO t_log VALUES ('fired ' || :NEW.n);\nEND;"});
  // The flashback needs a new name because a fresh table already holds the old one. The trigger
  // returns attached to BINNED_OLD and fires again, but keeps its BIN$ name.
  Check({{"DROP TABLE binned", ""},
         {"SELECT original_name, type FROM user_recyclebin ORDER BY type", "BINNED|TABLE;BINNED_BI|TRIGGER"},
         {"SELECT COUNT(*) FROM user_triggers WHERE trigger_name = 'BINNED_BI'", "0"},
         {"SELECT COUNT(*) FROM user_triggers WHERE trigger_name LIKE 'BIN$%'", "1"},
         // The name is free again, and the binned trigger does not fire on a new table of the old name.
         {"CREATE TABLE binned (n NUMBER)", ""},
         {"INSERT INTO binned VALUES (1)", ""},
         {"SELECT COUNT(*) FROM t_log", "0"},
         {"FLASHBACK TABLE binned TO BEFORE DROP RENAME TO binned_old", ""},
         {"SELECT COUNT(*) FROM user_recyclebin", "0"},
         {"SELECT table_name FROM user_triggers WHERE trigger_name LIKE 'BIN$%'", "BINNED_OLD"},
         {"INSERT INTO binned_old VALUES (2)", ""},
         {"SELECT what FROM t_log", "fired 2"},
         {"DROP TABLE binned_old", ""},
         {"PURGE RECYCLEBIN", ""},
         {"SELECT COUNT(*) FROM user_triggers", "0"},
         {"SELECT COUNT(*) FROM user_recyclebin", "0"}});
}

TEST_F(OracleTest, SequenceCachingShowsInTheDictionary) {
  // NOCACHE shows as 0 and a missing clause as the default of 20. Caching must not shift the first
  // value: s_cache5 still begins at 10.
  Check({{"CREATE SEQUENCE s_nocache NOCACHE", ""},
         {"CREATE SEQUENCE s_default", ""},
         {"CREATE SEQUENCE s_cache5 START WITH 10 CACHE 5", ""},
         {"SELECT sequence_name, cache_size FROM user_sequences ORDER BY sequence_name", "S_CACHE5|5;S_DEFAULT|20;S_NOCACHE|0"},
         {"SELECT s_nocache.NEXTVAL, s_cache5.NEXTVAL FROM dual", "1|10"}});
}

// Statements of other sessions run through the same table runner.
class OtherSchemaTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    oradb::OraServerCatalog catalog(ServerFolder());
    if (!catalog.Users().contains(QStringLiteral("OWL_ADMIN"))) catalog.CreateAdministrator(QStringLiteral("OWL_ADMIN"), QStringLiteral("tiger-42"));
    admin = Connect(QStringLiteral("OWL_ADMIN"));
    hr = Connect(QStringLiteral("HR_VIEWS"));
    // The commit is needed because the administrator's session reads these rows too, and it cannot
    // see another session's uncommitted work.
    As(hr, {{"CREATE TABLE items (id NUMBER(4), label VARCHAR2(10))", ""},
            {"INSERT INTO items VALUES (1, 'one')", ""},
            {"INSERT INTO items VALUES (2, 'two')", ""},
            {"COMMIT", ""}});
  }
  // Lends the given session to s for one list. The second swap hands it back and restores the
  // fixture's own session for the next plain Check.
  void As(std::unique_ptr<oradb::TOraSession>& other, const std::vector<OraCase>& cases) {
    std::swap(s, other);
    Check(cases);
    std::swap(s, other);
  }
  std::unique_ptr<oradb::TOraSession> admin, hr;
};

TEST_F(OtherSchemaTest, AViewMayNameTablesOfItsOwnSchemaWithThatSchema) {
  // Columns named by schema and table are mixed with a plain id. The condition id > 1 leaves only
  // row 2.
  As(admin, {{"CREATE VIEW hr_views.big_items AS SELECT hr_views.items.label, id FROM hr_views.items WHERE hr_views.items.id > 1", ""},
             {"SELECT label, id FROM hr_views.big_items", "two|2"}});
  As(hr, {{"SELECT label FROM big_items", "two"}, {"DROP VIEW big_items", ""}});
  // The dictionary must return the query as written, schema prefixes included.
  Check({{"CREATE OR REPLACE VIEW emp_names AS SELECT scott.emp.ename FROM scott.emp WHERE scott.emp.deptno = 10", ""},
         {"SELECT ename FROM emp_names ORDER BY ename", "CLARK;KING"},
         {"SELECT text FROM user_views WHERE view_name = 'EMP_NAMES'", "SELECT scott.emp.ename FROM scott.emp WHERE scott.emp.deptno = 10"},
         {"GRANT SELECT ON emp_names TO hr_views", ""}});
  As(hr, {{"SELECT ename FROM scott.emp_names ORDER BY ename", "CLARK;KING"}});
}

// A trigger fires only in the sessions of its own schema here: what would
// leave one stored but silent is refused.
TEST_F(OtherSchemaTest, TriggersThatCouldNotFireAreRefused) {
  // The trigger would belong to hr_views but sit on scott's table, so it is refused and leaves no
  // dictionary entry.
  As(admin, {{"CREATE TRIGGER hr_views.dept_bi BEFORE INSERT ON scott.dept FOR EACH ROW\nBEGIN\n  NULL;\nEND;", "ORA-03001"},
             {"SELECT COUNT(*) FROM all_triggers WHERE trigger_name = 'DEPT_BI'", "0"}});
  As(hr, {{"CREATE TABLE item_log (id NUMBER(4))", ""},
          {"CREATE TRIGGER items_ai AFTER INSERT ON items FOR EACH ROW\nBEGIN\n  INSERT INTO item_log VALUES (:NEW.id);\nEND;", ""},
          {"INSERT INTO items VALUES (3, 'three')", ""},
          {"COMMIT", ""}});
  // The UPDATE is refused as well, although items_ai is an insert trigger.
  As(admin, {{"INSERT INTO hr_views.items VALUES (4, 'four')", "ORA-03001"}, {"UPDATE hr_views.items SET label = 'x'", "ORA-03001"}});
  As(hr, {{"ALTER TRIGGER items_ai DISABLE", ""}});
  // With the trigger disabled, the same insert goes through.
  As(admin, {{"INSERT INTO hr_views.items VALUES (4, 'four')", ""}, {"COMMIT", ""}});
  // Four rows are the two from SetUp plus 3 and 4. Only 3 was logged, since the trigger was
  // disabled when 4 arrived.
  As(hr, {{"SELECT COUNT(*) FROM items", "4"}, {"SELECT id FROM item_log", "3"}, {"DROP TABLE item_log PURGE", ""},
          {"DROP TRIGGER items_ai", ""}});
}

}  // namespace

// The block's writes run nested inside it: a trigger made just before the
// block must already be in the session's list when they fire it.
TEST_F(OracleTest, ATriggerMadeJustBeforeABlockFiresInIt) {
  Exec({"CREATE TABLE tw (s VARCHAR2(9))",
        "CREATE TRIGGER tw_bi BEFORE INSERT ON tw FOR EACH ROW WHEN (NEW.s = 'ab')\nBEGIN\n  :NEW.s := :NEW.s || '!';\nEND;"});
  // The first value reaches the trigger through a variable, meets the WHEN condition and is stored
  // as 'ab!'. The second fails the condition and stays 'cd'.
  Check({{"DECLARE v VARCHAR2(9); BEGIN v := 'ab'; INSERT INTO tw VALUES (v); INSERT INTO tw VALUES ('cd'); END;", ""},
         {"SELECT s FROM tw ORDER BY 1", "ab!;cd"}});
}
