// Private temporary tables: definition and rows known to one session alone,
// gone at the end of its transaction or of the session.
#include "OracleFixture.h"

#include "db/OraServer.h"

#include <utility>

namespace {

// Runs scripts of SQL statements against two sessions and compares the answers, to pin down who
// can see a private temporary table and for how long. A script is a list of cases; CheckSessions
// walks it in order, sends each case to one of the two sessions and compares the resulting text.
// Cases share the state of their sessions: one can rely on tables, rows and commits left by those
// before it, so reordering a list changes what must be expected. The refusals, which need one
// session alone, go through the base class's Check instead.
struct PrivateSessionCase {
  // CheckSessions tests for 'B' alone, so another letter would run on the fixture's session.
  char session;  // 'A': the fixture's session, 'B': a second session of the same user
  const char* sql;
  // The text Run gives back: empty for success without rows, the bare ORA code for an error,
  // otherwise the rows joined by ';'.
  const char* expected;
};

class PrivateTemporaryTablesTest : public OracleTest {
protected:
  // Run works on the fixture's session s, so a case for 'B' is carried out by exchanging the two
  // pointers around the call.
  void CheckSessions(const std::vector<PrivateSessionCase>& cases) {
    // Opened on the first call and then kept, so B's tables and open transaction last from one
    // call to the next within a test. A test can put a session of its own here beforehand and it
    // is left in place.
    if (!other) other = Connect();
    for (const PrivateSessionCase& c : cases) {
      if (c.session == 'B') std::swap(s, other);
      const QString got = Run(QString::fromUtf8(c.sql));
      // Swapped back before the comparison, so that s is the fixture's session again for the next
      // case and for code after the loop.
      if (c.session == 'B') std::swap(s, other);
      // A mismatch does not stop the script. One wrong early case can therefore make later ones
      // fail too, and the first failure reported is the one to look at.
      EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.session << ": " << c.sql;
    }
  }
  // Owns session B; null until CheckSessions first runs. Resetting or replacing it ends that
  // session, and its private tables with it.
  std::unique_ptr<oradb::TOraSession> other;
};

TEST_F(PrivateTemporaryTablesTest, OnlyTheSessionSeesTheTable) {
  // Three inserts and an update are refused, so A's table holds just (1, 'one') and reads "1one";
  // 'eleven char' is 11 characters for a VARCHAR2(10). B then makes a table of the same name with
  // another column and the row 7. A's UPDATE, TRUNCATE and DROP must leave that row alone, which
  // is why B is asked again after them. PRESERVE DEFINITION matters here: TRUNCATE commits, and a
  // table with the default would be gone before the next SELECT.
  CheckSessions({{'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_a (id NUMBER NOT NULL, v VARCHAR2(10) CHECK (v <> 'bad'))"
                       " ON COMMIT PRESERVE DEFINITION", ""},
                 {'A', "INSERT INTO ora$ptt_a VALUES (1, 'one')", ""},
                 {'A', "INSERT INTO ora$ptt_a VALUES (2, 'bad')", "ORA-02290"},
                 {'A', "INSERT INTO ora$ptt_a (v) VALUES ('x')", "ORA-01400"},
                 {'A', "INSERT INTO ora$ptt_a VALUES (3, 'eleven char')", "ORA-12899"},
                 {'A', "UPDATE ora$ptt_a SET v = 'eleven char'", "ORA-12899"},
                 {'A', "SELECT id || v FROM ora$ptt_a", "1one"},
                 {'B', "SELECT COUNT(*) FROM ora$ptt_a", "ORA-00942"},
                 {'B', "INSERT INTO ora$ptt_a VALUES (1, 'b')", "ORA-00942"},
                 {'B', "DROP TABLE ora$ptt_a", "ORA-00942"},
                 // the other session's table of the same name is its own
                 {'B', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_a (n NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
                 {'B', "INSERT INTO ora$ptt_a VALUES (7)", ""},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_a (n NUMBER)", "ORA-00955"},
                 {'A', "UPDATE ora$ptt_a SET v = 'uno'", ""},
                 {'A', "SELECT v FROM ora$ptt_a", "uno"},
                 {'B', "SELECT n FROM ora$ptt_a", "7"},
                 {'A', "TRUNCATE TABLE ora$ptt_a", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_a", "0"},
                 {'B', "SELECT COUNT(*) FROM ora$ptt_a", "1"},
                 {'A', "DROP TABLE ora$ptt_a", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_a", "ORA-00942"},
                 {'B', "SELECT n FROM ora$ptt_a", "7"},
                 // the schema's catalogue never holds them
                 {'B', "SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'ORA$PTT%'", "0"},
                 {'B', "SELECT COUNT(*) FROM all_objects WHERE object_name LIKE 'ORA$PTT%'", "0"}});
}

// DROP DEFINITION (the default) ends with the transaction: COMMIT, ROLLBACK or
// the commit of a definition; PRESERVE DEFINITION with the session. Rows follow
// the transaction either way.
TEST_F(PrivateTemporaryTablesTest, HowLongTheDefinitionLasts) {
  // (each CREATE commits first, as any definition: the session's table comes before the transaction's)
  CheckSessions({{'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_s (x NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_t (x NUMBER)", ""},
                 {'A', "INSERT INTO ora$ptt_t VALUES (1)", ""},
                 {'A', "INSERT INTO ora$ptt_s VALUES (1)", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_t", "1"},
                 {'A', "COMMIT", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_t", "ORA-00942"},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_s", "1"},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_t (x NUMBER) ON COMMIT DROP DEFINITION", ""},
                 {'A', "INSERT INTO ora$ptt_s VALUES (2)", ""},
                 {'A', "ROLLBACK", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_t", "ORA-00942"},
                 {'A', "SELECT SUM(x) FROM ora$ptt_s", "1"},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_t (x NUMBER)", ""},
                 {'A', "INSERT INTO ora$ptt_t VALUES (3)", ""},
                 {'A', "CREATE TABLE t_after_ptt (y NUMBER)", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_t", "ORA-00942"},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_s", "1"}});
  // the session's end takes the rest
  s.reset();
  // CheckSessions opened this session although no case above ran on 'B'. Closing it too leaves
  // neither of the test's sessions open when the new one connects.
  other.reset();
  // Run needs a live s, so the fixture's pointer is filled again, with a new session that has made
  // no private table.
  s = Connect();
  // ora$ptt_s outlived the commits and the rollback above with its one row, so its absence here
  // comes from the end of the session.
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM ora$ptt_s")), QStringLiteral("ORA-00942"));
}

TEST_F(PrivateTemporaryTablesTest, MadeFromAQuery) {
  // The difference of the two counts shows that the number of rows is right, and the join on both
  // columns that their contents are: 2 rows match. ora$ptt_d has the default DROP DEFINITION, so
  // it holds the 4 departments until the COMMIT and is unknown after it.
  CheckSessions({{'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_q ON COMMIT PRESERVE DEFINITION"
                       " AS SELECT empno, ename FROM emp WHERE deptno = 10", ""},
                 {'A', "SELECT (SELECT COUNT(*) FROM ora$ptt_q) - (SELECT COUNT(*) FROM emp WHERE deptno = 10) FROM dual", "0"},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_q q JOIN emp e ON e.empno = q.empno AND e.ename = q.ename", "2"},
                 {'B', "SELECT COUNT(*) FROM ora$ptt_q", "ORA-00942"},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_d AS SELECT * FROM dept", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_d", "4"},
                 {'A', "COMMIT", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_d", "ORA-00942"},
                 {'A', "SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'ORA$PTT%'", "0"}});
}

TEST_F(PrivateTemporaryTablesTest, WhatTheServerRefuses) {
  // The list has two halves. Up to the first SELECT, statements are refused and must leave no
  // table behind, hence ORA-00942 for ora$ptt_x. Then the table is really made, with PRESERVE
  // DEFINITION so that the definitions tried after it do not end it. The quoted lower-case name
  // fails because unquoted names are folded to upper case and the prefix is ORA$PTT_. ORA-24344
  // still stores the procedure, so its status and error text can be read.
  Check({{"CREATE PRIVATE TEMPORARY TABLE scratch (x NUMBER)", "ORA-00903"},
         {"CREATE PRIVATE TEMPORARY TABLE \"ora$ptt_lower\" (x NUMBER)", "ORA-00903"},
         {"CREATE PRIVATE TABLE ora$ptt_x (x NUMBER)", "ORA-00901"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER) ON COMMIT PRESERVE ROWS", "ORA-14451"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER) ON COMMIT KEEP DEFINITION", "ORA-00905"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER) ON COMMIT DROP DEFINITION ON COMMIT PRESERVE DEFINITION",
          "ORA-00922"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER) TABLESPACE users", "ORA-14451"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER))", "ORA-00933"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER PRIMARY KEY)", "ORA-14451"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER DEFAULT 1)", "ORA-14451"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (d NUMBER REFERENCES dept)", "ORA-14455"},
         // a permanent table may not take the prefix
         {"CREATE TABLE ora$ptt_perm (x NUMBER)", "ORA-32463"},
         {"CREATE GLOBAL TEMPORARY TABLE ora$ptt_perm (x NUMBER)", "ORA-32463"},
         {"SELECT COUNT(*) FROM ora$ptt_x", "ORA-00942"},
         {"CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (x NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
         {"CREATE INDEX ora$ptt_x_i ON ora$ptt_x (x)", "ORA-14451"},
         {"DROP TABLE ora$ptt_none", "ORA-00942"},
         {"TRUNCATE TABLE ora$ptt_none", "ORA-00942"},
         // a permanent object cannot read it
         {"CREATE VIEW v_ptt AS SELECT x FROM ora$ptt_x", "ORA-00942"},
         // SQL written in a unit cannot name it; SQL the unit runs dynamically can
         {"CREATE PROCEDURE ptt_static AS BEGIN INSERT INTO ora$ptt_x VALUES (1); END;", "ORA-24344"},
         {"SELECT status FROM user_objects WHERE object_name = 'PTT_STATIC'", "INVALID"},
         {"SELECT text FROM user_errors WHERE name = 'PTT_STATIC'", "PL/SQL: ORA-00942: table or view does not exist"},
         {"BEGIN DELETE FROM ora$ptt_x; END;", "ORA-06550"},
         {"BEGIN EXECUTE IMMEDIATE 'INSERT INTO ora$ptt_x VALUES (5)'; END;", ""},
         {"SELECT x FROM ora$ptt_x", "5"}});
}

TEST_F(PrivateTemporaryTablesTest, DictionaryShowsEachSessionsTables) {
  // USER_PRIVATE_TEMP_TABLES covers the sessions of the same user, so A filters by its own SID to
  // see its two tables. Without the filter there are 3 rows from 2 sessions, "2 3". A's COMMIT
  // removes ora$ptt_t, and B's DROP leaves ora$ptt_p.
  CheckSessions({{'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_p (x NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
                 {'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_t (x NUMBER)", ""},
                 {'B', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_b (x NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
                 {'A', "SELECT table_name || ' ' || duration || ' ' || tablespace_name || ' ' || NVL(TO_CHAR(num_rows), '-')"
                       " FROM user_private_temp_tables WHERE sid = SYS_CONTEXT('USERENV', 'SID') ORDER BY table_name",
                  "ORA$PTT_P SESSION TEMP -;ORA$PTT_T TRANSACTION TEMP -"},
                 {'A', "SELECT COUNT(DISTINCT sid) || ' ' || COUNT(*) FROM user_private_temp_tables", "2 3"},
                 {'A', "SELECT COUNT(*) FROM dba_private_temp_tables", "ORA-00942"},  // for those who may read the DBA_ views
                 {'A', "COMMIT", ""},
                 {'B', "SELECT table_name FROM user_private_temp_tables ORDER BY table_name", "ORA$PTT_B;ORA$PTT_P"},
                 {'B', "DROP TABLE ora$ptt_b", ""},
                 {'B', "SELECT table_name FROM user_private_temp_tables", "ORA$PTT_P"}});
  // The DBA_ view answered ORA-00942 to the ordinary user, so a user with the right to read it is
  // needed.
  oradb::OraServerCatalog(ServerFolder()).CreateAdministrator(QStringLiteral("PTT_ADMIN"), QStringLiteral("tiger-42"));
  // Replacing the pointer closes the former session B. From here 'B' means the administrator,
  // because CheckSessions keeps a session that is already set.
  other = Connect(QStringLiteral("PTT_ADMIN"));
  // The administrator sees both owners' tables, while A's USER_ view still counts 1: the
  // administrator's table belongs to another user.
  CheckSessions({{'B', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_adm (x NUMBER)", ""},
                 {'B', "SELECT owner || ' ' || table_name FROM dba_private_temp_tables ORDER BY 1",
                  "PTT_ADMIN ORA$PTT_ADM;SCOTT ORA$PTT_P"},
                 {'A', "SELECT COUNT(*) FROM user_private_temp_tables", "1"}});
}

// A connection of the engine works in one schema: the session's tables are
// reachable while it works in the schema it made them in, and again when it
// switches back.
TEST_F(PrivateTemporaryTablesTest, TablesWaitForASwitchBack) {
  // The schema must exist before ALTER SESSION can switch to it.
  EnsureUser(QStringLiteral("HR"));
  // PRESERVE DEFINITION carries the table over the COMMIT, which saves its row before the switch.
  // Under hr the name is unknown; back under scott the same row 1 is read, so the table was kept
  // and not made anew.
  CheckSessions({{'A', "CREATE PRIVATE TEMPORARY TABLE ora$ptt_w (x NUMBER) ON COMMIT PRESERVE DEFINITION", ""},
                 {'A', "INSERT INTO ora$ptt_w VALUES (1)", ""},
                 {'A', "COMMIT", ""},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = hr", ""},
                 {'A', "SELECT COUNT(*) FROM ora$ptt_w", "ORA-00942"},
                 {'A', "ALTER SESSION SET CURRENT_SCHEMA = scott", ""},
                 {'A', "SELECT x FROM ora$ptt_w", "1"}});
}

}  // namespace
