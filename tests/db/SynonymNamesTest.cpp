// Statements read names through synonyms as the server does: private, then
// public; chains, loops and targets gone; rights checked on the target.
#include "ThreeUsersTest.h"

#include "db/OraError.h"
#include "db/OraServer.h"

using namespace oradb;

namespace {

// Plays short scripts in the three sessions the base fixture opens and compares each answer with
// the rows or error code written beside it. A step's letter picks the session, so the same name
// can be tried as its owner, as a grantee and as a user with no right to it. Steps of one test
// share the database and build on each other: a synonym, grant or row made early decides what
// later steps return, so order matters. Counts rest on the fixture's rows, three in HR's D and two
// in SCOTT's E. The last test catches the exceptions itself, because scripts compare no error
// position.
class SynonymNamesTest : public ThreeUsersTest {
 protected:
  void SetUp() override {
    // The base opens the sessions and creates D and E, so SCOTT's session is already connected
    // when the grant below is written.
    ThreeUsersTest::SetUp();
    // Creating a public synonym takes a privilege that ordinary users lack, and SCOTT creates
    // several in these tests.
    OraServerCatalog(ServerFolder()).Grant(QStringLiteral("SCOTT"), QStringLiteral("DBA"));
  }
};

// E holds (10, 1) and (20, 2), so joining it to D through the synonym gives 10|one and 20|two,
// while D's third row has no partner. A synonym gives no right of its own: BOB gets ORA-942 from
// PE until E itself is granted to him, then counts 2. HR's empty table PE answers 0 where the
// public synonym would have answered 2, which shows that the own object won.
TEST_F(SynonymNamesTest, QueriesReadThroughPrivateAndPublicSynonyms) {
  runSteps({
      {'h', "GRANT SELECT ON d TO scott", ""},
      {'s', "CREATE SYNONYM hd FOR hr.d", ""},
      {'s', "SELECT name FROM hd WHERE id = 1", "one"},
      {'s', "SELECT hd.name FROM hd WHERE id = 2", "two"},                 // the synonym qualifies its columns
      {'s', "SELECT x.name FROM scott.hd x WHERE x.id = 3", "three"},      // owner.synonym
      {'s', "SELECT e.id, hd.name FROM e JOIN hd ON hd.id = e.d_id ORDER BY 1", "10|one/20|two"},
      {'s', "SELECT COUNT(*) FROM e, hd WHERE hd.id = e.d_id", "2"},
      {'s', "SELECT COUNT(*) FROM e, hd WHERE hd.id(+) = e.d_id", "2"},
      {'s', "WITH hd AS (SELECT 5 n FROM dual) SELECT n FROM hd", "5"},  // a WITH query hides it
      {'s', "WITH w AS (SELECT id FROM hd) SELECT COUNT(*) FROM w WHERE id IN (SELECT \"X\".id FROM scott.hd \"X\")", "3"},
      {'b', "SELECT COUNT(*) FROM hd", "ORA-942"},                       // scott's own synonym
      {'b', "SELECT COUNT(*) FROM scott.hd", "ORA-942"},                 // no grant on the target
      {'s', "CREATE PUBLIC SYNONYM pe FOR scott.e", ""},
      {'b', "SELECT COUNT(*) FROM pe", "ORA-942"},
      {'s', "GRANT SELECT ON e TO bob", ""},
      {'b', "SELECT COUNT(*) FROM pe", "2"},
      {'b', "SELECT (SELECT MAX(id) FROM pe) FROM dual", "20"},
      {'h', "CREATE TABLE pe (x NUMBER)", ""},                             // an own object comes first
      {'h', "SELECT COUNT(*) FROM pe", "0"},
      {'h', "CREATE SYNONYM pe2 FOR pe", ""},                              // HR's PE, its table
      {'h', "SELECT COUNT(*) FROM pe2", "0"},
  });
}

// C1 is made before C2 exists, so a target is not checked at creation; it is followed when the
// name is read. Dropping C2 therefore turns C1 from a count of 2 into ORA-980, while a chain that
// comes back to itself gives ORA-1775.
TEST_F(SynonymNamesTest, ChainsLoopsAndTargetsGone) {
  runSteps({
      {'s', "CREATE SYNONYM c1 FOR c2", ""},
      {'s', "CREATE SYNONYM c2 FOR e", ""},
      {'s', "SELECT COUNT(*) FROM c1", "2"},
      {'s', "CREATE SYNONYM l1 FOR l2", ""},
      {'s', "CREATE SYNONYM l2 FOR l1", ""},
      {'s', "SELECT * FROM l1", "ORA-1775"},
      {'s', "CREATE PUBLIC SYNONYM ploop FOR ploop", ""},
      {'b', "SELECT * FROM ploop", "ORA-1775"},
      {'s', "CREATE SYNONYM gone FOR no_such_table", ""},
      {'s', "SELECT * FROM gone", "ORA-980"},
      {'s', "CREATE SYNONYM far FOR e@nowhere", ""},
      {'s', "SELECT * FROM far", "ORA-2019"},
      {'s', "DROP SYNONYM c2", ""},
      {'s', "SELECT COUNT(*) FROM c1", "ORA-980"},
  });
}

// Row 30 is followed through each kind of write: inserted with d_id 3, updated to 4, merged to 5,
// then joined by three more from INSERT ALL, which makes 4. Deleting them brings E back to the 2
// rows that the view, the copied table and BOB's block count later. SQS and SCOTT.SQS draw on one
// sequence, hence 1 and then 2.
TEST_F(SynonymNamesTest, RowChangesSequencesViewsAndCalls) {
  // A PL/SQL block returns no rows to compare, so those steps check their values inside and raise
  // -20001 when one is wrong; an empty expected code then means the values were right. In BOB's
  // first block n is 2 and PKS.G(2) must be 3.
  runSteps({
      {'h', "GRANT SELECT ON d TO scott", ""},
      {'s', "CREATE SYNONYM hd FOR hr.d", ""},
      {'s', "CREATE PUBLIC SYNONYM phd FOR hr.d", ""},
      {'h', "GRANT SELECT ON d TO bob", ""},
      {'b', "INSERT INTO phd VALUES (9, 'nine')", "ORA-1031"},  // SELECT alone was granted
      {'b', "SELECT COUNT(*) FROM phd", "3"},
      {'s', "CREATE SYNONYM es FOR e", ""},
      {'s', "INSERT INTO es (id, d_id) VALUES (30, 3)", ""},
      {'s', "UPDATE es SET d_id = 4 WHERE es.id = 30", ""},
      {'s', "MERGE INTO es t USING (SELECT 30 id FROM dual) s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.d_id = 5", ""},
      {'s', "SELECT d_id FROM e WHERE id = 30", "5"},
      {'s', "INSERT ALL INTO e VALUES (30, 6) INTO es VALUES (30, 7) INTO es (id, d_id) VALUES (30, 8) SELECT * FROM dual", ""},
      {'s', "SELECT COUNT(*) FROM es WHERE id = 30", "4"},
      {'s', "DELETE FROM es WHERE id = 30", ""},
      {'s', "LOCK TABLE es IN EXCLUSIVE MODE", ""},
      {'s', "COMMIT", ""},
      {'s', "SELECT COUNT(*) FROM e", "2"},
      {'s', "CREATE SEQUENCE sq", ""},
      {'s', "CREATE SYNONYM sqs FOR sq", ""},
      {'s', "SELECT sqs.NEXTVAL FROM dual", "1"},
      {'s', "SELECT scott.sqs.NEXTVAL FROM dual", "2"},
      {'s', "CREATE VIEW ev AS SELECT id FROM es", ""},
      {'s', "SELECT COUNT(*) FROM ev", "2"},
      {'s', "CREATE TABLE ecopy AS SELECT * FROM es", ""},
      {'s', "SELECT COUNT(*) FROM ecopy", "2"},
      {'s', "CREATE FUNCTION twice(n NUMBER) RETURN NUMBER IS BEGIN RETURN n * 2; END;", ""},
      {'s', "CREATE PUBLIC SYNONYM twice_s FOR scott.twice", ""},
      {'s', "GRANT EXECUTE ON twice TO bob", ""},
      {'b', "SELECT twice_s(21) FROM dual", "42"},
      {'s', "CREATE SYNONYM tw FOR twice_s", ""},  // the public one, through SCOTT.TWICE_S
      {'s', "SELECT tw(4) FROM dual", "8"},
      {'s', "BEGIN IF tw(2) <> 4 THEN RAISE_APPLICATION_ERROR(-20001, 'wrong'); END IF; END;", ""},
      {'s', "CREATE PACKAGE pk AS FUNCTION g(n NUMBER) RETURN NUMBER; END;", ""},
      {'s', "CREATE PACKAGE BODY pk AS FUNCTION g(n NUMBER) RETURN NUMBER IS BEGIN RETURN n + 1; END; END;", ""},
      {'s', "CREATE PUBLIC SYNONYM pks FOR scott.pk", ""},
      {'s', "GRANT EXECUTE ON pk TO bob", ""},
      {'b', "SELECT pks.g(1) FROM dual", "2"},
      {'s', "CREATE PUBLIC SYNONYM pe FOR scott.e", ""},
      {'s', "GRANT SELECT ON e TO bob", ""},
      {'b', "DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM pe; IF n <> 2 OR pks.g(n) <> 3 THEN"
            " RAISE_APPLICATION_ERROR(-20001, 'wrong'); END IF; END;", ""},
      {'b', "DECLARE r pe%ROWTYPE; BEGIN SELECT * INTO r FROM pe WHERE id = 10; IF r.d_id <> 1 THEN"
            " RAISE_APPLICATION_ERROR(-20001, 'wrong'); END IF; END;", ""},
  });
}

// A unit that reads through a synonym depends on it: dropped or replaced, the
// unit goes INVALID and compiles again when it next runs.
TEST_F(SynonymNamesTest, UnitsDependOnTheSynonymsTheyReadThrough) {
  // The dependency query expects a single row, the synonym, with none for table E behind it. E2 is
  // empty, so the 0 after the replacement proves that the function was compiled anew against E2
  // and did not keep its old count of 2. Status is read before and after that call because the
  // call itself makes the unit VALID again.
  runSteps({
      {'s', "CREATE SYNONYM es FOR e", ""},
      {'s', "CREATE TABLE e2 (id NUMBER, d_id NUMBER)", ""},
      {'s', "CREATE FUNCTION n_es RETURN NUMBER IS n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM es; RETURN n; END;", ""},
      {'s', "SELECT referenced_owner, referenced_name, referenced_type FROM user_dependencies WHERE name = 'N_ES'",
       "SCOTT|ES|SYNONYM"},
      {'s', "SELECT n_es FROM dual", "2"},
      {'s', "CREATE OR REPLACE SYNONYM es FOR e2", ""},
      {'s', "SELECT status FROM user_objects WHERE object_name = 'N_ES'", "INVALID"},
      {'s', "SELECT n_es FROM dual", "0"},
      {'s', "SELECT status FROM user_objects WHERE object_name = 'N_ES'", "VALID"},
      {'s', "DROP SYNONYM es", ""},
      {'s', "SELECT status FROM user_objects WHERE object_name = 'N_ES'", "INVALID"},
  });
}

// An error is placed at the name as written, not in the text the synonym became.
TEST_F(SynonymNamesTest, ErrorsStandAtTheNameWritten) {
  scott->ExecSQL(QStringLiteral("CREATE SYNONYM es FOR e"));
  const QString sql = QStringLiteral("SELECT es.nope FROM es");
  try {
    scott->ExecSQL(sql);
    // Reached only if the statement wrongly succeeds; FAIL also leaves the test, so the second
    // half is not run then.
    FAIL() << "ran";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 904);
    // The offset counts from zero and points at the qualifier, not the column: here 7, just after
    // "SELECT ".
    EXPECT_EQ(e.ErrorOffset(), sql.indexOf(QLatin1String("es.nope")));
  }
  // This must succeed although the target does not exist; the error belongs to the query that
  // reads the name.
  scott->ExecSQL(QStringLiteral("CREATE SYNONYM lost FOR nothing_here"));
  const QString lost = QStringLiteral("SELECT 1 FROM dual, lost");
  try {
    scott->ExecSQL(lost);
    FAIL() << "ran";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 980);
    // The name stands at offset 20, after the comma, so an error placed at the start of the FROM
    // list would not pass.
    EXPECT_EQ(e.ErrorOffset(), lost.indexOf(QLatin1String("lost")));
  }
}

}  // namespace
