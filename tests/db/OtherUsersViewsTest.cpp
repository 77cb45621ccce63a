// Views over another user's tables: the owner makes one with a grant of its
// own on each table, readers need a grant on the view alone, and the view
// answers, lists and breaks as one over the owner's own tables does.
#include "ThreeUsersTest.h"

#include "db/OraServer.h"

using namespace oradb;

namespace {

using OtherUsersViewsTest = ThreeUsersTest;

// The owner and a grantee read the view, a view over it, joins, ROWNUM,
// conditions, counts, a hierarchy and another user's view through it; the
// grantee reads neither the table nor a view not granted.
TEST_F(OtherUsersViewsTest, OwnerAndGranteesReadIt) {
  runSteps({
      {'h', "GRANT SELECT ON d TO scott WITH GRANT OPTION", ""},
      {'h', "CREATE VIEW hv AS SELECT id FROM d WHERE id < 3", ""},
      {'h', "GRANT SELECT ON hv TO scott WITH GRANT OPTION", ""},
      {'s', "CREATE VIEW over_hv AS SELECT id FROM hr.hv", ""},
      {'s', "CREATE VIEW tree AS SELECT id, LEVEL lvl FROM hr.d START WITH id = 1 CONNECT BY PRIOR id = id - 1", ""},
      {'s', "GRANT SELECT ON over_hv TO bob", ""},
      {'s', "GRANT SELECT ON tree TO bob", ""},
      {'b', "SELECT * FROM scott.over_hv ORDER BY id", "1/2"},
      {'b', "SELECT * FROM scott.tree ORDER BY id", "1|1/2|2/3|3"},
      {'b', "SELECT * FROM hr.hv", "ORA-942"},
      {'s', "CREATE VIEW v AS SELECT id, name FROM hr.d", ""},
      {'s', "CREATE VIEW w (a, b) AS SELECT id, name FROM v WHERE id > 1", ""},
      {'s', "CREATE VIEW hidden AS SELECT name FROM hr.d", ""},
      {'s', "GRANT SELECT ON v TO bob", ""},
      {'s', "GRANT SELECT ON w TO bob", ""},
      {'s', "SELECT * FROM v ORDER BY id", "1|one/2|two/3|three"},
      {'s', "SELECT v.name FROM scott.v WHERE id = 2", "two"},
      {'s', "SELECT COUNT(*) FROM v", "3"},
      {'s', "SELECT e.id, v.name FROM e JOIN v ON v.id = e.d_id ORDER BY 1", "10|one/20|two"},
      {'s', "SELECT COUNT(*) FROM v WHERE ROWNUM <= 2", "2"},
      {'s', "SELECT * FROM w ORDER BY a", "2|two/3|three"},
      {'b', "SELECT * FROM scott.v ORDER BY id", "1|one/2|two/3|three"},
      {'b', "SELECT x.name FROM scott.v x WHERE x.id = 3", "three"},
      {'b', "SELECT COUNT(*) FROM scott.w", "2"},
      {'b', "SELECT w.b, v.name FROM scott.w JOIN scott.v ON v.id = w.a - 1 ORDER BY 1", "three|two/two|one"},
      {'b', "SELECT name FROM (SELECT name FROM scott.v ORDER BY id DESC) WHERE ROWNUM = 1", "three"},
      {'b', "SELECT id FROM scott.v WHERE ROWNUM <= 2 ORDER BY id", "1/2"},
      {'b', "SELECT name FROM scott.v START WITH id = 1 CONNECT BY PRIOR id = id - 1", "one/two/three"},
      {'b', "SELECT v.name, w.a FROM scott.v, scott.w WHERE v.id = w.a(+) ORDER BY 1", "one|~/three|3/two|2"},
      {'b', "SELECT scott.v.name FROM scott.v WHERE scott.v.id = 1", "one"},
      {'b', "SELECT * FROM hr.d", "ORA-942"},
      {'b', "SELECT d.name FROM hr.d d, scott.v WHERE d.id = v.id", "ORA-942"},
      {'b', "WITH q AS (SELECT name FROM hr.d) SELECT q.name FROM q, scott.v WHERE q.name = v.name", "ORA-942"},
      {'b', "SELECT COUNT(*) FROM hr.d", "ORA-942"},
      {'b', "SELECT * FROM scott.hidden", "ORA-942"},
      {'h', "SELECT * FROM scott.v", "ORA-942"},
  });
}

// A view made while a reader's transaction is open reads there, and still
// after that transaction is rolled back, to a savepoint or whole; one
// dropped meanwhile does not come back with the rollback.
TEST_F(OtherUsersViewsTest, MadeWhileAReaderIsInATransaction) {
  runSteps({
      {'h', "GRANT SELECT ON d TO scott WITH GRANT OPTION", ""},
      {'s', "CREATE VIEW early AS SELECT id FROM hr.d WHERE id < 3", ""},
      {'s', "GRANT SELECT ON early TO bob", ""},
      {'b', "CREATE TABLE t (x NUMBER)", ""},
      {'b', "SELECT COUNT(*) FROM scott.early", "2"},
      {'b', "INSERT INTO t VALUES (1)", ""},
      {'b', "SAVEPOINT before_late", ""},
      {'s', "CREATE VIEW late AS SELECT id FROM hr.d", ""},
      {'s', "GRANT SELECT ON late TO bob", ""},
      {'s', "DROP VIEW early", ""},
      {'b', "SELECT COUNT(*) FROM scott.late", "3"},
      {'b', "INSERT INTO t VALUES (2)", ""},
      {'b', "ROLLBACK TO SAVEPOINT before_late", ""},
      {'b', "SELECT COUNT(*) FROM scott.late", "3"},
      {'b', "SELECT * FROM scott.early", "ORA-942"},
      {'b', "SELECT x FROM t", "1"},
      {'b', "ROLLBACK", ""},
      {'b', "SELECT COUNT(*) FROM scott.late", "3"},
      {'b', "SELECT * FROM scott.early", "ORA-942"},
      {'b', "SELECT COUNT(*) FROM t", "0"},
  });
}

// The owner needs SELECT granted to itself (or PUBLIC), not through a role,
// and the grant option to grant the view on, through views over views too;
// the view has errors while the owner's grant is taken back.
TEST_F(OtherUsersViewsTest, RightsAsTheServerAsksThem) {
  auto admin = Connect(QStringLiteral("ADMIN"));
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("ADMIN"), QStringLiteral("DBA"));
  admin->ExecSQL(QStringLiteral("CREATE ROLE reader"));
  admin->ExecSQL(QStringLiteral("GRANT reader TO scott"));
  for (const char* table : {"viarole", "nogrant", "topublic", "granted", "optioned"})
    hr->ExecSQL(QStringLiteral("CREATE TABLE %1 (x NUMBER)").arg(QLatin1String(table)));
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON viarole TO reader"));
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON topublic TO PUBLIC"));
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON granted TO scott"));
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON optioned TO scott WITH GRANT OPTION"));
  runSteps({
      {'s', "SELECT COUNT(*) FROM hr.viarole", "0"},
      {'s', "CREATE VIEW v1 AS SELECT x FROM hr.viarole", "ORA-1031"},
      {'s', "CREATE VIEW v2 AS SELECT x FROM hr.nogrant", "ORA-942"},
      {'s', "CREATE VIEW v3 AS SELECT x FROM hr.topublic", ""},
      {'s', "CREATE VIEW v4 AS SELECT x FROM hr.granted", ""},
      {'s', "CREATE VIEW v5 AS SELECT x FROM hr.optioned", ""},
      {'s', "CREATE VIEW v6 AS SELECT x FROM v5 UNION ALL SELECT x FROM v4", ""},
      {'s', "GRANT SELECT ON v4 TO bob", "ORA-1720"},
      {'s', "GRANT SELECT ON v6 TO bob", "ORA-1720"},
      {'s', "GRANT SELECT ON v5 TO bob", ""},
      {'b', "SELECT COUNT(*) FROM scott.v5", "0"},
      {'s', "SELECT object_name FROM user_objects WHERE object_type = 'VIEW' ORDER BY 1", "V3/V4/V5/V6"},
      {'h', "REVOKE SELECT ON optioned FROM scott", ""},
      {'b', "SELECT COUNT(*) FROM scott.v5", "ORA-4063"},
      {'s', "SELECT * FROM v5", "ORA-4063"},
      {'s', "SELECT status FROM user_objects WHERE object_name = 'V5'", "INVALID"},
      {'h', "GRANT SELECT ON optioned TO scott", ""},
      {'s', "SELECT COUNT(*) FROM v5", "0"},
  });
  const QString statement = QStringLiteral("CREATE VIEW v1 AS SELECT x FROM e, hr.viarole");
  try {
    scott->ExecSQL(statement);
    ADD_FAILURE() << "made";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorOffset(), statement.indexOf(QLatin1String("hr.viarole")));
  }
}

// Listed in the dictionary, INVALID once its table goes (ORA-04063 when
// read), valid again when compiled over a table that is back; replaced,
// dropped, kept with errors by FORCE; no row is written through it.
TEST_F(OtherUsersViewsTest, DefinedListedAndBrokenAsAnyView) {
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON d TO scott"));
  runSteps({
      {'s', "CREATE VIEW v AS SELECT id, name FROM hr.d", ""},
      {'s', "CREATE VIEW v AS SELECT id FROM hr.d", "ORA-955"},
      {'s', "SELECT column_name, data_type FROM user_tab_columns WHERE table_name = 'V' ORDER BY column_id",
       "ID|NUMBER/NAME|VARCHAR2"},
      {'s', "SELECT text FROM user_views WHERE view_name = 'V'", "SELECT id, name FROM hr.d"},
      {'s', "SELECT referenced_owner, referenced_name FROM user_dependencies WHERE name = 'V'", "HR|D"},
      {'s', "INSERT INTO v VALUES (4, 'four')", "ORA-3001"},
      {'s', "DELETE FROM scott.v", "ORA-3001"},
      {'h', "DROP TABLE d PURGE", ""},
      {'s', "SELECT * FROM v", "ORA-4063"},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW'", "V|INVALID"},
      {'h', "CREATE TABLE d AS SELECT 7 id, 'seven' name FROM dual", ""},
      {'h', "GRANT SELECT ON d TO scott", ""},
      {'s', "ALTER VIEW v COMPILE", ""},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW'", "V|VALID"},
      {'s', "SELECT * FROM v", "7|seven"},
      {'s', "CREATE OR REPLACE VIEW v AS SELECT name FROM hr.d", ""},
      {'s', "SELECT * FROM scott.v", "seven"},
      {'s', "CREATE OR REPLACE VIEW v AS SELECT id FROM e", ""},
      {'s', "SELECT COUNT(*) FROM v", "2"},
      {'s', "CREATE OR REPLACE VIEW v AS SELECT id * 2 twice FROM hr.d", ""},
      {'s', "SELECT * FROM v", "14"},
      {'s', "DROP VIEW v", ""},
      {'s', "SELECT * FROM v", "ORA-942"},
      {'s', "CREATE FORCE VIEW f AS SELECT x FROM hr.later", ""},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW'", "F|INVALID"},
      {'h', "CREATE TABLE later AS SELECT 5 x FROM dual", ""},
      {'h', "GRANT SELECT ON later TO scott", ""},
      {'s', "ALTER VIEW f COMPILE", ""},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW'", "F|VALID"},
      {'s', "SELECT * FROM f", "5"},
      {'s', "SELECT column_name FROM user_tab_columns WHERE table_name = 'F'", "X"},
  });
}

// A stored unit that reads the view depends on it as on a view of the owner's
// own tables: listed among its dependencies, kept VALID when the view is
// replaced, INVALID once it is dropped.
TEST_F(OtherUsersViewsTest, UnitsReadingItDependOnIt) {
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON d TO scott"));
  runSteps({
      {'s', "CREATE VIEW v AS SELECT id, name FROM hr.d", ""},
      {'s', "CREATE VIEW ov AS SELECT id FROM e", ""},
      {'s', "CREATE FUNCTION names RETURN NUMBER IS n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM v; RETURN n; END;", ""},
      {'s', "CREATE FUNCTION ids RETURN NUMBER IS n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM ov; RETURN n; END;", ""},
      {'s', "SELECT name, referenced_owner, referenced_name, referenced_type FROM user_dependencies"
            " WHERE name IN ('NAMES', 'IDS') ORDER BY 1", "IDS|SCOTT|OV|VIEW/NAMES|SCOTT|V|VIEW"},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'FUNCTION' ORDER BY 1", "IDS|VALID/NAMES|VALID"},
      {'s', "CREATE OR REPLACE VIEW v AS SELECT id, name FROM hr.d WHERE id > 1", ""},
      {'s', "CREATE OR REPLACE VIEW ov AS SELECT id FROM e WHERE id > 10", ""},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'FUNCTION' ORDER BY 1", "IDS|VALID/NAMES|VALID"},
      {'s', "SELECT names, ids FROM dual", "2|1"},
      {'s', "DROP VIEW v", ""},
      {'s', "DROP VIEW ov", ""},
      {'s', "SELECT object_name, status FROM user_objects WHERE object_type = 'FUNCTION' ORDER BY 1", "IDS|INVALID/NAMES|INVALID"},
  });
}

}  // namespace
