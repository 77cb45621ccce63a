// A schema's own table or view named DUAL hides the public one from that
// schema's statements, as on the server: they read it, write it and drop it
// like any of its tables, and once it goes the public DUAL answers again.
// Other schemas, and the sessions working in them, keep the public one; the
// engine's own one-row queries never read a schema's DUAL.
#include "DbTestSupport.h"

#include "db/OraServer.h"

#include <vector>

using namespace oradb;

namespace {

class SchemaOwnDualTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    EnsureUser(QStringLiteral("ADAMS"));
    OraServerCatalog(ServerFolder()).Grant(QStringLiteral("SCOTT"), QStringLiteral("DBA"));
    s = Connect();
  }

  // Each statement's result on the session, in order (see ConnectionResult).
  struct Step {
    const char* sql;
    const char* result;
  };
  void run(TOraSession& session, const std::vector<Step>& steps) {
    for (const Step& step : steps)
      EXPECT_EQ(ConnectionResult(session, QString::fromLatin1(step.sql)), QString::fromLatin1(step.result)) << step.sql;
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(SchemaOwnDualTest, TheSchemasTableIsReadWrittenAndDropped) {
  run(*s, {
              {"SELECT dummy FROM dual", "X"},
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"SELECT COUNT(*) FROM dual", "0"},
              {"INSERT INTO dual VALUES ('A')", ""},
              {"INSERT INTO dual (dummy) SELECT 'B' FROM sys.dual", ""},
              {"SELECT dummy FROM dual ORDER BY 1", "A;B"},
              {"SELECT d.dummy FROM scott.dual d ORDER BY 1", "A;B"},
              {"SELECT 1 FROM dual", "1;1"},
              {"UPDATE dual SET dummy = 'C' WHERE dummy = 'B'", ""},
              {"DELETE FROM dual WHERE dummy = 'A'", ""},
              {"COMMIT", ""},
              {"SELECT dummy FROM dual", "C"},
              // SYS.DUAL stays the public one.
              {"SELECT dummy FROM sys.dual", "X"},
              {"DROP TABLE dual", ""},
              {"SELECT dummy FROM dual", "X"},
              {"SELECT COUNT(*) FROM user_tables WHERE table_name = 'DUAL'", "0"},
              // Made again, under the recycle bin's copy of the first.
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"SELECT COUNT(*) FROM dual", "0"},
              {"DROP TABLE dual PURGE", ""},
              {"SELECT dummy FROM dual", "X"},
          });
}

// The public DUAL is the server's: a user may read it, not change it, and
// the clauses its one row cannot answer are refused alike written with SYS.
// or without; the schema's own DUAL is written like any table.
TEST_F(SchemaOwnDualTest, ThePublicDualIsReadOnly) {
  const std::vector<Step> publicDual = {
      {"INSERT INTO dual VALUES ('Y')", "ORA-01031"},
      {"INSERT INTO sys.dual (dummy) VALUES ('Y')", "ORA-01031"},
      {"UPDATE dual SET dummy = 'Y'", "ORA-01031"},
      {"UPDATE \"SYS\".\"DUAL\" SET dummy = 'Y'", "ORA-01031"},
      {"DELETE FROM dual", "ORA-01031"},
      {"DELETE sys.dual", "ORA-01031"},
      {"SELECT * FROM dual SAMPLE (10)", "ORA-03001"},
      {"SELECT * FROM sys.dual SAMPLE (10)", "ORA-03001"},
      {"SELECT * FROM dual AS OF TIMESTAMP SYSDATE", "ORA-03001"},
      {"SELECT * FROM sys.dual AS OF TIMESTAMP SYSDATE", "ORA-03001"},
      {"SELECT * FROM dual VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE", "ORA-03001"},
      {"SELECT COUNT(*) FROM emp_x, dual PARTITION (p)", "ORA-03001"},
      {"SELECT dummy FROM dual", "X"},
  };
  ASSERT_EQ(ConnectionResult(*s, QStringLiteral("CREATE TABLE emp_x (n NUMBER)")), "");
  run(*s, publicDual);
  auto adams = Connect(QStringLiteral("ADAMS"));
  ASSERT_EQ(ConnectionResult(*adams, QStringLiteral("CREATE TABLE emp_x (n NUMBER)")), "");
  run(*adams, publicDual);
  run(*s, {
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"INSERT INTO dual VALUES ('Y')", ""},
              {"UPDATE dual SET dummy = 'Z'", ""},
              {"SELECT dummy FROM dual", "Z"},
              {"INSERT INTO sys.dual VALUES ('Y')", "ORA-01031"},
              {"SELECT * FROM sys.dual SAMPLE (10)", "ORA-03001"},
              {"DELETE FROM dual", ""},
              {"DROP TABLE dual PURGE", ""},
          });
}

TEST_F(SchemaOwnDualTest, TheSchemasViewNamedDual) {
  run(*s, {
              {"CREATE VIEW dual AS SELECT 'V' dummy FROM sys.dual UNION ALL SELECT 'W' FROM sys.dual", ""},
              {"SELECT dummy FROM dual ORDER BY 1", "V;W"},
              {"SELECT status FROM user_objects WHERE object_name = 'DUAL'", "VALID"},
              {"CREATE OR REPLACE VIEW dual AS SELECT 'Z' dummy FROM sys.dual", ""},
              {"SELECT dummy FROM dual", "Z"},
              {"DROP VIEW dual", ""},
              {"SELECT dummy FROM dual", "X"},
          });
}

// A CREATE that fails is undone whole: the public DUAL still answers, and
// one that succeeds afterwards is the schema's.
TEST_F(SchemaOwnDualTest, ACreateRolledBackLeavesThePublicDual) {
  run(*s, {
              {"CREATE TABLE dual AS SELECT 1 / 0 dummy FROM sys.dual", "ORA-01476"},
              {"SELECT dummy FROM dual", "X"},
              {"SELECT COUNT(*) FROM user_tables WHERE table_name = 'DUAL'", "0"},
              {"CREATE TABLE dual AS SELECT 'Q' dummy FROM dual", ""},
              {"SELECT dummy FROM dual", "Q"},
          });
}

// The engine's own one-row queries (a PL/SQL expression's value, a
// trigger's WHEN) read the public DUAL, whatever rows the schema's holds.
TEST_F(SchemaOwnDualTest, TheEnginesOwnQueriesKeepThePublicDual) {
  run(*s, {
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"CREATE TABLE t (s VARCHAR2(9))", ""},
              {"CREATE TABLE u (s VARCHAR2(9))", ""},
              {"CREATE TRIGGER t_mark BEFORE INSERT ON t FOR EACH ROW WHEN (new.s LIKE 'a%')\n"
               "BEGIN\n  :new.s := :new.s || '!';\nEND;",
               ""},
              {"INSERT INTO t VALUES ('ab')", ""},
              {"DECLARE\n  v VARCHAR2(9);\nBEGIN\n  v := UPPER('a') || 'b';\n  INSERT INTO u VALUES (v);\nEND;", ""},
              {"SELECT s FROM u", "Ab"},
              {"SELECT s FROM t", "ab!"},
          });
}

// Each schema reads its own DUAL, or the public one: a session that switches
// schema, and other sessions, whichever schema they work in.
TEST_F(SchemaOwnDualTest, EachSchemaAndSessionReadsItsOwn) {
  auto adams = Connect(QStringLiteral("ADAMS"));
  auto other = Connect();
  run(*s, {
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"INSERT INTO dual VALUES ('S')", ""},
              {"COMMIT", ""},
          });
  run(*adams, {{"SELECT dummy FROM dual", "X"}});
  run(*other, {{"SELECT dummy FROM dual", "S"}});
  run(*s, {
              {"ALTER SESSION SET CURRENT_SCHEMA = adams", ""},
              {"SELECT dummy FROM dual", "X"},
              {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
              {"INSERT INTO dual VALUES ('A')", ""},
              {"COMMIT", ""},
              {"SELECT dummy FROM dual", "A"},
              {"ALTER SESSION SET CURRENT_SCHEMA = scott", ""},
              {"SELECT dummy FROM dual", "S"},
          });
  run(*adams, {{"SELECT dummy FROM dual", "A"}});
  run(*other, {
                  {"DROP TABLE dual PURGE", ""},
                  {"SELECT dummy FROM dual", "X"},
              });
  run(*s, {{"SELECT dummy FROM dual", "X"}});
}

// A session whose transaction is rolled back after another session made the
// schema's DUAL still reads the schema's.
TEST_F(SchemaOwnDualTest, ARollbackKeepsTheSchemasDual) {
  auto other = Connect();
  run(*s, {
              {"CREATE GLOBAL TEMPORARY TABLE g (n NUMBER)", ""},
              {"INSERT INTO g VALUES (1)", ""},
          });
  run(*other, {
                  {"CREATE TABLE dual (dummy VARCHAR2(1))", ""},
                  {"INSERT INTO dual VALUES ('O')", ""},
                  {"COMMIT", ""},
              });
  run(*s, {
              {"SELECT dummy FROM dual", "O"},
              {"ROLLBACK", ""},
              {"SELECT dummy FROM dual", "O"},
          });
}

}  // namespace
