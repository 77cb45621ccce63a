// Global temporary tables: one definition every session sees, rows that each
// session keeps to itself, for a transaction or for the session.
#include "OracleFixture.h"

#include <utility>

namespace {

struct SessionCase {
  char session;  // 'A': the fixture's session, 'B': a second session of the same user
  const char* sql;
  const char* expected;
};

class TemporaryTablesTest : public OracleTest {
protected:
  void CheckSessions(const std::vector<SessionCase>& cases) {
    if (!other) other = Connect();
    for (const SessionCase& c : cases) {
      if (c.session == 'B') std::swap(s, other);
      const QString got = Run(QString::fromUtf8(c.sql));
      if (c.session == 'B') std::swap(s, other);
      EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.session << ": " << c.sql;
    }
  }
  std::unique_ptr<oradb::TOraSession> other;
};

TEST_F(TemporaryTablesTest, EachSessionSeesOnlyItsOwnRows) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_p (id NUMBER PRIMARY KEY, v VARCHAR2(10)) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "INSERT INTO t_p VALUES (1, 'a')", ""},
                 {'B', "INSERT INTO t_p VALUES (1, 'b')", ""},  // the key is the session's own
                 {'B', "INSERT INTO t_p VALUES (2, 'c')", ""},
                 {'A', "COMMIT", ""},
                 {'B', "COMMIT", ""},
                 {'A', "SELECT v FROM t_p ORDER BY id", "a"},
                 {'B', "SELECT v FROM scott.t_p ORDER BY id", "b;c"},
                 {'A', "INSERT INTO t_p VALUES (1, 'x')", "ORA-00001"},
                 {'A', "UPDATE t_p SET v = 'z'", ""},
                 {'B', "DELETE FROM t_p WHERE id = 2", ""},
                 {'A', "SELECT id || v FROM t_p", "1z"},
                 {'B', "SELECT id || v FROM t_p", "1b"},
                 // TRUNCATE empties the session's own rows
                 {'A', "TRUNCATE TABLE t_p", ""},
                 {'A', "SELECT COUNT(*) FROM t_p", "0"},
                 {'B', "SELECT COUNT(*) FROM t_p", "1"}});
}

// ON COMMIT DELETE ROWS (the default) keeps rows for the transaction: a
// COMMIT, and the commit any DDL makes, empties them; ROLLBACK discards them.
TEST_F(TemporaryTablesTest, TransactionRowsGoAtCommit) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_d (x NUMBER)", ""},
                 {'A', "INSERT INTO t_d VALUES (1)", ""},
                 {'A', "SAVEPOINT s1", ""},
                 {'A', "INSERT INTO t_d VALUES (2)", ""},
                 {'A', "ROLLBACK TO s1", ""},
                 {'A', "SELECT x FROM t_d", "1"},
                 {'B', "SELECT COUNT(*) FROM t_d", "0"},
                 {'A', "COMMIT", ""},
                 {'A', "SELECT COUNT(*) FROM t_d", "0"},
                 {'A', "INSERT INTO t_d VALUES (3)", ""},
                 {'A', "ROLLBACK", ""},
                 {'A', "SELECT COUNT(*) FROM t_d", "0"},
                 {'A', "INSERT INTO t_d VALUES (4)", ""},
                 {'A', "CREATE TABLE t_after (y NUMBER)", ""},
                 {'A', "SELECT COUNT(*) FROM t_d", "0"},
                 {'A', "BEGIN INSERT INTO t_d VALUES (5); INSERT INTO t_d SELECT x + 1 FROM t_d; END;", ""},
                 {'A', "SELECT SUM(x) FROM t_d", "11"}});
}

// The definition changes only while no session holds rows of the table.
TEST_F(TemporaryTablesTest, DefinitionChangesWaitForTheRowsToGo) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_u (x NUMBER) ON COMMIT PRESERVE ROWS", ""},
                 {'B', "INSERT INTO t_u VALUES (1)", ""},
                 {'B', "COMMIT", ""},
                 {'A', "DROP TABLE t_u", "ORA-14452"},
                 {'A', "ALTER TABLE t_u ADD (y NUMBER)", "ORA-14450"},
                 {'A', "CREATE INDEX t_u_x ON t_u (x)", "ORA-14452"},
                 {'B', "TRUNCATE TABLE t_u", ""},
                 {'A', "CREATE INDEX t_u_x ON t_u (x)", ""},
                 {'A', "ALTER TABLE t_u ADD (y NUMBER)", ""},
                 {'B', "INSERT INTO t_u VALUES (2, 3)", ""},
                 {'B', "SELECT x || '/' || y FROM t_u WHERE x = 2", "2/3"},
                 {'A', "SELECT COUNT(*) FROM t_u", "0"},
                 {'A', "DROP TABLE t_u", "ORA-14452"},
                 {'B', "DELETE FROM t_u", ""},
                 {'B', "COMMIT", ""},
                 {'A', "DROP TABLE t_u", ""},
                 {'B', "SELECT COUNT(*) FROM t_u", "ORA-00942"},
                 {'A', "SELECT COUNT(*) FROM user_recyclebin WHERE original_name = 'T_U'", "0"},
                 // a transaction's rows hold the table until that transaction ends
                 {'A', "CREATE GLOBAL TEMPORARY TABLE t_v (x NUMBER) ON COMMIT DELETE ROWS", ""},
                 {'B', "INSERT INTO t_v VALUES (1)", ""},
                 {'A', "DROP TABLE t_v", "ORA-14452"},
                 {'B', "COMMIT", ""},
                 {'A', "DROP TABLE t_v", ""}});
}

TEST_F(TemporaryTablesTest, DictionaryShowsTemporaryTables) {
  Exec({"CREATE GLOBAL TEMPORARY TABLE t_gd (x NUMBER)", "CREATE GLOBAL TEMPORARY TABLE t_gp (x NUMBER) ON COMMIT PRESERVE ROWS",
        "CREATE TABLE t_pl (x NUMBER)", "COMMENT ON TABLE t_gd IS 'scratch'", "CREATE INDEX t_gp_x ON t_gp (x)"});
  CheckSessions({{'A', "SELECT table_name || ' ' || temporary || ' ' || NVL(duration, '-') || ' ' || tablespace_name FROM user_tables"
                       " WHERE table_name IN ('T_GD', 'T_GP', 'T_PL') ORDER BY table_name",
                  "T_GD Y SYS$TRANSACTION TEMP;T_GP Y SYS$SESSION TEMP;T_PL N - USERS"},
                 {'B', "SELECT object_name || ' ' || object_type || ' ' || temporary FROM user_objects"
                       " WHERE object_name IN ('T_GD', 'T_GP', 'T_PL', 'T_GP_X') ORDER BY object_name",
                  "T_GD TABLE Y;T_GP TABLE Y;T_GP_X INDEX N;T_PL TABLE N"},
                 {'B', "SELECT comments FROM user_tab_comments WHERE table_name = 'T_GD'", "scratch"},
                 {'B', "SELECT COUNT(*) FROM all_tables WHERE owner = 'SCOTT' AND temporary = 'Y' AND duration IS NOT NULL", "2"},
                 // a renamed temporary table stays one
                 {'A', "RENAME t_gp TO t_gr", ""},
                 {'B', "INSERT INTO t_gr VALUES (1)", ""},
                 {'B', "SELECT COUNT(*) FROM t_gr", "1"},
                 {'A', "SELECT COUNT(*) FROM t_gr", "0"},
                 {'A', "SELECT temporary || ' ' || duration FROM user_tables WHERE table_name = 'T_GR'", "Y SYS$SESSION"}});
}

// CREATE TABLE ... AS SELECT fills the session's rows: a transaction's go with the DDL's own commit.
TEST_F(TemporaryTablesTest, MadeFromAQuery) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_cp ON COMMIT PRESERVE ROWS AS SELECT empno, ename FROM emp WHERE deptno = 10", ""},
                 {'A', "SELECT (SELECT COUNT(*) FROM t_cp) - (SELECT COUNT(*) FROM emp WHERE deptno = 10) FROM dual", "0"},
                 {'A', "SELECT COUNT(*) FROM t_cp", "2"},
                 {'B', "SELECT COUNT(*) FROM t_cp", "0"},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE t_cd AS SELECT * FROM dept", ""},
                 {'A', "SELECT COUNT(*) FROM t_cd", "0"},
                 {'A', "INSERT INTO t_cd SELECT * FROM dept", ""},
                 {'A', "SELECT COUNT(*) FROM t_cd", "4"}});
}

// Triggers, stored units and views over a temporary table work on the session's rows.
TEST_F(TemporaryTablesTest, TriggersAndUnitsSeeTheSessionsRows) {
  Exec({"CREATE GLOBAL TEMPORARY TABLE t_tr (x NUMBER) ON COMMIT PRESERVE ROWS", "CREATE TABLE t_log (x NUMBER)",
        "CREATE TRIGGER t_tr_bi BEFORE INSERT ON t_tr FOR EACH ROW BEGIN :NEW.x := :NEW.x * 10; END;",
        "CREATE TRIGGER t_tr_ai AFTER INSERT ON t_tr FOR EACH ROW BEGIN INSERT INTO t_log VALUES (:NEW.x); END;",
        "CREATE FUNCTION t_tr_sum RETURN NUMBER IS n NUMBER; BEGIN SELECT NVL(SUM(x), 0) INTO n FROM t_tr; RETURN n; END;",
        "CREATE VIEW v_tr AS SELECT x FROM t_tr", "CREATE VIEW v_tr_n AS SELECT COUNT(*) n FROM v_tr"});
  // (the trigger's log row holds the schema's one writer until COMMIT)
  CheckSessions({{'A', "INSERT INTO t_tr VALUES (5)", ""},
                 {'A', "COMMIT", ""},
                 {'B', "INSERT INTO t_tr VALUES (7)", ""},
                 {'A', "SELECT x FROM t_tr", "50"},
                 {'A', "SELECT t_tr_sum FROM dual", "50"},
                 {'B', "SELECT t_tr_sum FROM dual", "70"},
                 {'A', "SELECT x FROM v_tr", "50"},
                 {'B', "SELECT x FROM scott.v_tr", "70"},
                 {'B', "SELECT n FROM v_tr_n", "1"},
                 {'B', "COMMIT", ""},
                 {'A', "SELECT x FROM t_log ORDER BY x", "50;70"},
                 // a view made or changed later reads the session's rows too
                 {'B', "CREATE OR REPLACE VIEW v_tr AS SELECT x + 1 x FROM t_tr", ""},
                 {'A', "SELECT x FROM v_tr", "51"},
                 {'B', "SELECT n FROM v_tr_n", "1"},
                 {'A', "DROP VIEW v_tr_n", ""},
                 {'B', "SELECT n FROM v_tr_n", "ORA-00942"},
                 {'A', "SELECT COUNT(*) FROM user_views WHERE view_name LIKE 'V!_TR%' ESCAPE '!'", "1"}});
}

// The session's rows outlast a switch of its current schema, away and back;
// a transaction has to end first.
TEST_F(TemporaryTablesTest, RowsOutlastASchemaSwitch) {
  EnsureUser(QStringLiteral("HR"));
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_s (x NUMBER) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE t_t (x NUMBER)", ""},
                 {'A', "INSERT INTO t_s VALUES (1)", ""},
                 {'A', "COMMIT", ""},
                 {'A', "INSERT INTO t_t VALUES (2)", ""},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = hr", "ORA-03001"},
                 {'A', "SELECT SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA') || COUNT(*) FROM t_t", "SCOTT1"},
                 {'A', "ROLLBACK", ""},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = hr", ""},
                 {'A', "SELECT SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA') FROM dual", "HR"},
                 {'A', "SELECT COUNT(*) FROM scott.t_s", "ORA-03001"},  // out of reach from here, never empty
                 {'A', "ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY'", ""},
                 {'B', "DROP TABLE t_s", "ORA-14452"},  // the session holds its rows still
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = scott", ""},
                 {'A', "SELECT x || ' ' || TO_CHAR(DATE '2020-02-03') FROM t_s", "1 2020"},
                 {'A', "INSERT INTO t_s VALUES (3)", ""},
                 {'A', "COMMIT", ""},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = hr", ""},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = scott", ""},
                 {'A', "SELECT SUM(x) FROM t_s", "4"},
                 {'B', "SELECT COUNT(*) FROM t_s", "0"},
                 {'A', "TRUNCATE TABLE t_s", ""},
                 {'B', "DROP TABLE t_s", ""}});
}

TEST_F(TemporaryTablesTest, WhatTheServerRefuses) {
  Check({{"CREATE GLOBAL TEMPORARY TABLE t_fk (d NUMBER REFERENCES dept)", "ORA-14455"},
         {"CREATE GLOBAL TEMPORARY TABLE t_bad (x NUMBER) ON COMMIT KEEP ROWS", "ORA-00905"},
         {"CREATE GLOBAL TEMPORARY TABLE t_bad (x NUMBER) ON COMMIT DELETE ROWS ON COMMIT PRESERVE ROWS", "ORA-00922"},
         {"CREATE GLOBAL TEMPORARY TABLE t_bad (x NUMBER) PCTFREE 20", "ORA-14451"},
         {"CREATE GLOBAL TEMPORARY TABLE t_bad (x NUMBER) ON COMMIT PRESERVE ROWS STORAGE (INITIAL 1M)", "ORA-14451"},
         {"CREATE GLOBAL TEMPORARY TABLE t_bad (x NUMBER) NOLOGGING", "ORA-14451"},
         {"CREATE GLOBAL TABLE t_bad (x NUMBER)", "ORA-00901"},
         {"CREATE PRIVATE TEMPORARY TABLE t_bad (x NUMBER)", "ORA-00903"},  // a private one takes the ORA$PTT_ prefix
         // no foreign key either way between a temporary table and a permanent one
         {"CREATE GLOBAL TEMPORARY TABLE t_parent (k NUMBER PRIMARY KEY)", ""},
         {"CREATE TABLE t_fk (d NUMBER REFERENCES scott.t_parent)", "ORA-14455"},
         {"CREATE TABLE t_child (d NUMBER)", ""},
         {"ALTER TABLE t_child ADD CONSTRAINT t_child_d FOREIGN KEY (d) REFERENCES t_parent", "ORA-14455"},
         {"ALTER TABLE t_parent ADD CONSTRAINT t_parent_k FOREIGN KEY (k) REFERENCES dept", "ORA-14455"},
         {"ALTER TABLE t_child ADD CONSTRAINT t_child_d FOREIGN KEY (d) REFERENCES dept", ""},
         {"SELECT COUNT(*) FROM user_constraints WHERE constraint_type = 'R' AND table_name IN ('T_CHILD', 'T_PARENT')", "1"},
         {"SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'T!_BAD%' ESCAPE '!' OR table_name = 'T_FK'", "0"}});
}

// Another user reading the table through its owner's name (with SELECT
// granted) sees that session's own rows of it: none, whatever the owner's
// sessions hold.
TEST_F(TemporaryTablesTest, AnotherUserReadsItsOwnRows) {
  other = Connect(QStringLiteral("GTT_READER"));
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE t_g (x NUMBER) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE t_h (x NUMBER)", ""},
                 {'A', "INSERT INTO t_g VALUES (1)", ""},
                 {'A', "COMMIT", ""},
                 {'B', "SELECT COUNT(*) FROM scott.t_g", "ORA-00942"},
                 {'A', "GRANT SELECT ON t_g TO gtt_reader", ""},
                 {'B', "SELECT COUNT(*) FROM scott.t_g", "0"},
                 {'B', "SELECT COUNT(*) FROM scott.t_h", "ORA-00942"},
                 {'A', "INSERT INTO t_g VALUES (2)", ""},
                 {'B', "SELECT x FROM scott.t_g", ""},
                 {'A', "SELECT SUM(x) FROM t_g", "3"}});
}

// A foreign key between two temporary tables: each session's rows refer to
// its own rows of the parent, and the delete rules act on them alone.
TEST_F(TemporaryTablesTest, KeysBetweenTemporaryTablesHoldEachSessionsRows) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE g_p (id NUMBER PRIMARY KEY) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_c (id NUMBER, p NUMBER REFERENCES g_p ON DELETE CASCADE) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_n (id NUMBER, p NUMBER, CONSTRAINT g_n_p FOREIGN KEY (p) REFERENCES g_p"
                       " ON DELETE SET NULL) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "INSERT INTO g_p VALUES (1)", ""},
                 {'A', "INSERT INTO g_p VALUES (2)", ""},
                 {'A', "INSERT INTO g_c VALUES (10, 1)", ""},
                 {'A', "INSERT INTO g_c VALUES (20, 2)", ""},
                 {'A', "INSERT INTO g_n VALUES (10, 1)", ""},
                 {'A', "INSERT INTO g_c VALUES (30, 3)", "ORA-02291"},
                 // the other session's parent rows are none of this one's
                 {'B', "INSERT INTO g_p VALUES (1)", ""},
                 {'B', "INSERT INTO g_c VALUES (11, 1)", ""},
                 {'B', "INSERT INTO g_c VALUES (20, 2)", "ORA-02291"},
                 {'A', "DELETE FROM g_p WHERE id = 1", ""},
                 {'A', "SELECT id FROM g_c", "20"},
                 {'A', "SELECT id || '/' || p FROM g_n", "10/"},
                 {'B', "SELECT id FROM g_c", "11"},
                 {'A', "COMMIT", ""},
                 {'A', "TRUNCATE TABLE g_p", "ORA-02266"},
                 {'A', "SELECT COUNT(*) FROM g_c", "1"},
                 {'B', "DELETE FROM g_p", ""},
                 {'B', "SELECT COUNT(*) FROM g_c", "0"},
                 {'A', "SELECT COUNT(*) FROM g_c", "1"},
                 {'A', "SELECT constraint_type || ' ' || delete_rule FROM user_constraints WHERE constraint_name = 'G_N_P'", "R SET NULL"},
                 // a deferred key and a deferrable CHECK are checked on the session's rows
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_d (id NUMBER CONSTRAINT g_d_c CHECK (id > 0) DEFERRABLE,"
                       " p NUMBER REFERENCES g_p DEFERRABLE INITIALLY DEFERRED) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "INSERT INTO g_d VALUES (-1, 2)", "ORA-02290"},
                 {'A', "INSERT INTO g_d VALUES (1, 7)", ""},
                 {'A', "COMMIT", "ORA-02091"},
                 {'A', "SELECT COUNT(*) FROM g_d", "0"},
                 // rows that go at COMMIT refer to rows of either duration
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_t (id NUMBER PRIMARY KEY)", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_tc (p NUMBER REFERENCES g_t ON DELETE CASCADE, q NUMBER REFERENCES g_p)", ""},
                 {'A', "INSERT INTO g_t VALUES (5)", ""},
                 {'A', "INSERT INTO g_tc VALUES (5, 2)", ""},
                 {'A', "DELETE FROM g_t", ""},
                 {'A', "SELECT COUNT(*) FROM g_tc", "0"},
                 {'A', "COMMIT", ""}});
}

// A parent key deferrable: the session carries out the delete rule on its own rows.
TEST_F(TemporaryTablesTest, CascadesFromADeferrableTemporaryKey) {
  CheckSessions({{'A', "CREATE GLOBAL TEMPORARY TABLE g_p (id NUMBER CONSTRAINT g_p_k PRIMARY KEY DEFERRABLE) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "CREATE GLOBAL TEMPORARY TABLE g_c (p NUMBER REFERENCES g_p ON DELETE CASCADE) ON COMMIT PRESERVE ROWS", ""},
                 {'A', "INSERT INTO g_p VALUES (1)", ""},
                 {'A', "INSERT INTO g_p VALUES (2)", ""},
                 {'A', "INSERT INTO g_c VALUES (1)", ""},
                 {'A', "INSERT INTO g_c VALUES (2)", ""},
                 {'B', "INSERT INTO g_p VALUES (1)", ""},
                 {'B', "INSERT INTO g_c VALUES (1)", ""},
                 {'A', "DELETE FROM g_p WHERE id = 1", ""},
                 {'A', "SELECT p FROM g_c", "2"},
                 {'B', "SELECT p FROM g_c", "1"},
                 {'A', "INSERT INTO g_c VALUES (3)", "ORA-02291"}});
}

// What the engine does not keep between temporary tables is refused, and a
// temporary table and a permanent one never refer to each other.
TEST_F(TemporaryTablesTest, KeysTheEngineDoesNotKeepAreRefused) {
  Check({{"CREATE GLOBAL TEMPORARY TABLE g_t (id NUMBER PRIMARY KEY)", ""},
         {"CREATE GLOBAL TEMPORARY TABLE g_s (p NUMBER REFERENCES g_t) ON COMMIT PRESERVE ROWS", "ORA-03001"},
         {"CREATE GLOBAL TEMPORARY TABLE g_s (p NUMBER) ON COMMIT PRESERVE ROWS", ""},
         {"ALTER TABLE g_s ADD CONSTRAINT g_s_p FOREIGN KEY (p) REFERENCES g_t", "ORA-03001"},
         {"ALTER TABLE g_s ADD CONSTRAINT g_s_p FOREIGN KEY (p) REFERENCES dept", "ORA-14455"},
         {"CREATE TABLE g_x (p NUMBER REFERENCES g_s)", "ORA-14455"},
         // a table's key to itself
         {"CREATE GLOBAL TEMPORARY TABLE g_tree (id NUMBER PRIMARY KEY, up NUMBER REFERENCES g_tree ON DELETE CASCADE)", ""},
         {"INSERT INTO g_tree VALUES (1, NULL)", ""},
         {"INSERT INTO g_tree VALUES (2, 1)", ""},
         {"DELETE FROM g_tree WHERE id = 1", ""},
         {"SELECT COUNT(*) FROM g_tree", "0"},
         {"SELECT COUNT(*) FROM user_constraints WHERE constraint_type = 'R' AND table_name IN ('G_S', 'G_X')", "0"}});
}

}  // namespace
