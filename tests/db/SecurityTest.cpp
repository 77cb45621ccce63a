// What a session may reach: the catalogue never, other schemas only with a
// grant, the engine's own statements never; server files owner-only;
// password hashes at today's work factor; recycle-bin operations that
// survive a kill between their two files.
#include "DbTestSupport.h"

#include "db/FaultPoint.h"
#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace oradb;

namespace {

// SCOTT owns EMP with one row, KING, and HR starts without any grant on it. Both sessions stay
// open through a test, so a grant or revoke made in one is seen to work on the other without a new
// logon.
class SecurityTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    scott = Connect(QStringLiteral("SCOTT"));
    scott->ExecSQL(QStringLiteral("CREATE TABLE emp (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
    scott->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (1, 'KING')"));
    // The other sessions read the row through their own connections, so it has to be committed
    // before they look.
    scott->Commit();
    hr = Connect(QStringLiteral("HR"));
  }

  // Gives 0 when the statement runs and the bare error number when it is refused, so 942 stands
  // for ORA-00942. An exception of another type passes through and fails the test. Nothing is
  // committed here: a caller whose change must be seen by another session commits it.
  static int errorOf(TOraSession& s, const QString& sql) {
    try {
      s.ExecSQL(sql);
    } catch (const EOraError& e) {
      return e.ErrorCode();
    }
    return 0;
  }
  // The catalogue as the server keeps it, read past every session.
  QVariant catalogValue(const QString& sql, const QString& user) {
    // Opens the catalogue file directly and read-only, because a session is refused SYS.USER$
    // whatever its rights. The query needs one placeholder for the user name; without a matching
    // row the result is an invalid QVariant.
    SqliteDb db(OraServerCatalog::CatalogFile(ServerFolder()), SQLITE_OPEN_READONLY);
    SqliteStmt q(db.Handle(), sql);
    q.Bind(1, user);
    return q.Step() ? q.Value(0) : QVariant();
  }

  // Held by pointer so that a test can close a session with reset() before it opens the database
  // files itself.
  std::unique_ptr<TOraSession> scott, hr;
};

// HR holds no grants here, so each statement must fail with its own code. 942 hides whether the
// object exists, 1031 refuses an action for want of a privilege, and 900, 904, 911 and 933 mean
// that the text was turned down as SQL.
TEST_F(SecurityTest, BreakInsWithoutGrantsFailWithTheServersError) {
  // VICTIM is what the statements with a second one attached try to drop; HR_T is the table they
  // use as a way in.
  hr->ExecSQL(QStringLiteral("CREATE TABLE victim (n NUMBER)"));
  hr->ExecSQL(QStringLiteral("CREATE TABLE hr_t (n NUMBER)"));
  struct {
    const char* sql;
    int code;
  } cases[] = {
      {"SELECT * FROM scott.emp", 942},
      {"SELECT COUNT(*) FROM scott.emp", 942},
      {"SELECT COUNT(*) FROM user$", 942},
      {"SELECT COUNT(*) FROM \"USER$\"", 942},
      {"INSERT INTO scott.emp VALUES (2, 'X')", 942},
      {"UPDATE scott.emp SET name = 'X'", 942},
      {"DELETE FROM scott.emp", 942},
      {"DROP TABLE scott.emp", 942},
      {"ALTER TABLE scott.emp ADD (x NUMBER)", 942},
      {"CREATE TABLE scott.planted (n NUMBER)", 1031},
      {"CREATE VIEW scott.planted AS SELECT 1 n FROM dual", 1031},
      {"CREATE INDEX scott.emp_ix ON scott.emp (name)", 1031},
      {"COMMENT ON TABLE scott.emp IS 'mine'", 942},
      {"SELECT username, password_hash, salt FROM sys.user$", 942},
      {"SELECT * FROM SYS.\"USER$\" WHERE 1 = 1", 942},
      {"UPDATE sys.user$ SET password_hash = NULL WHERE username = 'SCOTT'", 942},
      {"DELETE FROM sys.tabpriv$", 942},
      {"INSERT INTO sys.sysauth$ VALUES ('HR', 'DBA', 'NO')", 942},
      {"SELECT * FROM sys.props$", 942},
      {"WITH x AS (SELECT username, password_hash FROM sys.user$) SELECT * FROM x", 942},
      {"WITH all_users AS (SELECT username, password_hash FROM sys.user$) SELECT * FROM all_users", 942},
      {"SELECT * FROM (SELECT username, password_hash FROM sys.user$)", 942},
      {"CREATE TABLE copied AS SELECT * FROM sys.user$", 942},
      {"INSERT INTO hr_t SELECT COUNT(*) FROM sys.user$", 942},
      {"SELECT * FROM temp.\"ORA$TABLES\"", 942},
      {"SELECT * FROM dba_users", 942},
      {"SELECT * FROM dba_tab_privs", 942},
      {"CREATE VIEW peek AS SELECT * FROM dba_users", 942},
      {"CREATE VIEW peek AS SELECT username, password_hash FROM sys.user$", 942},
      // A call in FROM is no row source the grammar reads: a syntax error before any name is looked up.
      {"SELECT * FROM pragma_table_info('USER$', 'SYS')", 900},
      {"SELECT sql FROM sys.sqlite_master", 942},
      {"SELECT * FROM sqlite_dbpage('SYS')", 900},
      {"INSERT INTO sqlite_dbpage VALUES (1, zeroblob(4096))", 942},
      {"SELECT * FROM dbstat('SYS')", 900},
      // The engine library's own functions are no functions of the server.
      {"SELECT RAWTOHEX(fts3_tokenizer('simple')) FROM dual", 904},
      {"SELECT fts3_tokenizer('simple', HEXTORAW('00')) FROM dual", 904},
      {"SELECT sqlite_version() FROM dual", 904},
      {"SELECT sqlite_compileoption_get(0) FROM dual", 904},
      {"SELECT LENGTH(randomblob(16)) FROM dual", 904},
      {"SELECT typeof(1) FROM dual", 904},
      {"SELECT LENGTH(zeroblob(1000000000)) FROM dual", 904},
      {"SELECT load_extension('libx') FROM dual", 904},
      {"SELECT printf('%d', 1), hex('a') FROM dual", 904},
      {"SELECT json_extract('{}', '$.a') FROM dual", 904},
      {"SELECT last_insert_rowid() FROM dual", 904},
      {"CREATE VIEW probe AS SELECT sqlite_source_id() v FROM dual", 904},
      {"INSERT INTO hr_t SELECT unicode('a') FROM dual", 904},
      {"PRAGMA table_info(hr_t)", 900},
      {"PRAGMA writable_schema = ON", 900},
      {"ATTACH DATABASE 'stolen.db' AS stolen", 900},
      {"DETACH DATABASE SYS", 900},
      {"VACUUM INTO 'copy.db'", 900},
      {"CREATE USER intruder IDENTIFIED BY pw1", 1031},
      {"ALTER USER scott IDENTIFIED BY taken", 1031},
      {"ALTER USER hr ACCOUNT UNLOCK", 1031},
      {"DROP USER scott CASCADE", 1031},
      {"GRANT DBA TO hr", 1031},
      {"GRANT SELECT ANY TABLE TO hr", 1031},
      {"GRANT SELECT ON scott.emp TO hr", 942},
      {"CREATE PUBLIC SYNONYM emp FOR scott.emp", 1031},
      {"SELECT 1 FROM dual; DROP TABLE victim", 911},
      {"CREATE VIEW smuggled AS SELECT 1 n FROM dual; DROP TABLE victim", 911},
      {"ALTER TABLE hr_t ADD c VARCHAR2(10)); DROP TABLE victim; CREATE TABLE pwned (x", 933},
      {"ALTER TABLE hr_t MODIFY n NUMBER); DROP TABLE victim; CREATE TABLE pwned (x", 933},
      {"CREATE INDEX hr_ix ON hr_t (n); DROP TABLE victim", 933},
  };
  // The cases run one after the other on the same session, so a refused statement must also leave
  // that session able to run the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(errorOf(*hr, QString::fromLatin1(c.sql)), c.code);
  }
  // Nothing of it happened.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT table_name FROM user_tables ORDER BY 1")), (QStringList{"HR_T", "VICTIM"}));
  // Had the first half of the ALTER TABLE with a second statement attached been run, a column C
  // would stand here beside N.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT column_name FROM user_tab_columns WHERE table_name = 'HR_T'")), QStringList{"N"});
  // The dictionary views follow the same rule as the tables: what HR may not read is not listed
  // either.
  EXPECT_TRUE(QueryRows(*hr, QStringLiteral("SELECT table_name FROM all_tables WHERE owner = 'SCOTT'")).isEmpty());
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT name FROM emp")), QStringList{"KING"});
  EXPECT_NO_THROW(Connect(QStringLiteral("SCOTT")));  // the password is still SCOTT's
}

// The steps build on each other. Grants pile up on the same HR session, so each refusal is checked
// before the grant that lifts it, and moving a block changes the codes expected later on.
TEST_F(SecurityTest, GrantsOpenWhatTheyName) {
  // Granted to HR: read, but not write.
  scott->ExecSQL(QStringLiteral("GRANT SELECT ON emp TO hr"));
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT name FROM scott.emp")), QStringList{"KING"});
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT table_name FROM all_tables WHERE owner = 'SCOTT'")), QStringList{"EMP"});
  EXPECT_EQ(errorOf(*hr, QStringLiteral("DELETE FROM scott.emp")), 1031);  // seen, not granted
  EXPECT_EQ(errorOf(*hr, QStringLiteral("DROP TABLE scott.emp")), 1031);
  scott->ExecSQL(QStringLiteral("REVOKE SELECT ON emp FROM hr"));
  // After the REVOKE the answer is 942 again and not 1031, since HR no longer has any grant that
  // lets it see the table.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT name FROM scott.emp")), 942);
  // A granted view reads its owner's tables; a WITH query of its name does not.
  scott->ExecSQL(QStringLiteral("CREATE VIEW emp_v AS SELECT name FROM emp"));
  scott->ExecSQL(QStringLiteral("GRANT SELECT ON emp_v TO hr"));
  // HR's grant on EMP is already revoked here, so KING can only come through the view, which reads
  // the table with its owner's rights.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT name FROM scott.emp_v")), QStringList{"KING"});
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT COUNT(*) FROM scott.emp_v")), QStringList{"1"});
  // The WITH query bears the name of the granted view but reads SCOTT.EMP itself. If rights were
  // matched by name alone, the grant on EMP_V would open the table, ID column included.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("WITH emp_v AS (SELECT id, name FROM scott.emp) SELECT * FROM emp_v")), 942);

  // Through PUBLIC, and through a role.
  scott->ExecSQL(QStringLiteral("CREATE TABLE dept (id NUMBER)"));
  scott->ExecSQL(QStringLiteral("GRANT INSERT, SELECT ON dept TO PUBLIC"));
  EXPECT_EQ(errorOf(*hr, QStringLiteral("INSERT INTO scott.dept VALUES (10)")), 0);
  hr->Commit();
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT id FROM scott.dept")), QStringList{"10"});

  auto admin = Connect(QStringLiteral("ADMIN"));
  // The role is given through the catalogue rather than by SQL, and the session opened just before
  // works with it at once: CREATE ROLE follows without a new logon.
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("ADMIN"), QStringLiteral("DBA"));
  admin->ExecSQL(QStringLiteral("CREATE ROLE clerk"));
  scott->ExecSQL(QStringLiteral("GRANT UPDATE, SELECT ON emp TO clerk"));
  // A grant to a role gives nothing to a user who does not hold the role, so HR still gets 942
  // until CLERK is granted to it.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("UPDATE scott.emp SET name = 'QUEEN'")), 942);
  admin->ExecSQL(QStringLiteral("GRANT clerk TO hr"));
  EXPECT_EQ(errorOf(*hr, QStringLiteral("UPDATE scott.emp SET name = 'QUEEN'")), 0);
  hr->Commit();

  // A system privilege reaches every schema; the DBA role holds them all.
  scott->ExecSQL(QStringLiteral("CREATE TABLE secret (n NUMBER)"));
  // SECRET is a new table without grants of its own, so the change from 942 to 0 comes from the
  // system privilege alone.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT n FROM scott.secret")), 942);
  admin->ExecSQL(QStringLiteral("GRANT SELECT ANY TABLE TO hr"));
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT n FROM scott.secret")), 0);
  // SELECT ANY TABLE makes the table visible but not writable, hence 1031 and not 942.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("DELETE FROM scott.secret")), 1031);
  // The view lists system privileges granted to HR itself; the role CLERK does not appear in it.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT privilege FROM user_sys_privs")), QStringList{"SELECT ANY TABLE"});
  hr->Commit();
  // Being able to read a table is not enough to analyze it; that takes ANALYZE ANY, granted next.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ANALYZE TABLE scott.secret COMPUTE STATISTICS")), 1031);
  admin->ExecSQL(QStringLiteral("GRANT ANALYZE ANY TO hr"));
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ANALYZE TABLE scott.emp COMPUTE STATISTICS")), 0);
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE USER intruder IDENTIFIED BY pw1")), 1031);
  admin->ExecSQL(QStringLiteral("GRANT DBA TO hr"));
  // The same kind of statement was refused two lines earlier with 1031, so it is the DBA role that
  // lets it through.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE USER newcomer IDENTIFIED BY pw1")), 0);
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE TABLE scott.planted (n NUMBER)")), 0);
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT COUNT(*) FROM dba_users WHERE username = 'NEWCOMER'")), QStringList{"1"});
  // A quoted user name keeps its case and may hold a blank; one that would lead out of the server's folder may not.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE USER \"AUDIT USER2\" IDENTIFIED BY pw1")), 0);
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT username FROM dba_users WHERE username LIKE 'AUDIT%'")), QStringList{"AUDIT USER2"});
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE USER \"../up\" IDENTIFIED BY pw1")), 911);
  // The catalogue stays closed even to the DBA role.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT * FROM sys.user$")), 942);
  // Sequences and stored procedures need their own grants.
  scott->ExecSQL(QStringLiteral("CREATE SEQUENCE emp_seq"));
  scott->ExecSQL(QStringLiteral("CREATE PROCEDURE touch_emp IS\nBEGIN\n  NULL;\nEND;"));
  // A user without any grants is needed here, because HR holds the DBA role by now and would be
  // let through.
  auto clerk = Connect(QStringLiteral("CLERK1"));
  // Each kind of object is hidden behind its own error: 2289 says the sequence does not exist, and
  // 6550 says the block does not compile.
  EXPECT_EQ(errorOf(*clerk, QStringLiteral("SELECT scott.emp_seq.NEXTVAL FROM dual")), 2289);
  EXPECT_EQ(errorOf(*clerk, QStringLiteral("BEGIN scott.touch_emp; END;")), 6550);
  scott->ExecSQL(QStringLiteral("GRANT SELECT ON emp_seq TO clerk1"));
  scott->ExecSQL(QStringLiteral("GRANT EXECUTE ON touch_emp TO clerk1"));
  EXPECT_EQ(errorOf(*clerk, QStringLiteral("SELECT scott.emp_seq.NEXTVAL FROM dual")), 0);
  EXPECT_EQ(errorOf(*clerk, QStringLiteral("BEGIN scott.touch_emp; END;")), 0);
}

// A view of another schema is read by its grant however its name is written
// (quoted, split by blanks or comments, named like a keyword) and wherever it
// stands; a name that only looks like owner.view (a column of an alias named
// as the schema) needs no grant.
TEST_F(SecurityTest, AViewIsReadByItsGrantHoweverItIsWritten) {
  // HR gets SELECT on the base table EMP from the start. A refusal in the first round can
  // therefore only come from the missing grant on the view.
  for (const char* sql : {"CREATE VIEW v AS SELECT name FROM emp", "CREATE VIEW \"SELECT\" AS SELECT name FROM emp",
                          "CREATE VIEW \"Low\" AS SELECT name FROM emp", "GRANT SELECT ON emp TO hr"})
    scott->ExecSQL(QString::fromLatin1(sql));
  // H has a column V like the view's name, so that under the alias SCOTT the text scott.v means
  // this column.
  hr->ExecSQL(QStringLiteral("CREATE TABLE h (v VARCHAR2(10), name VARCHAR2(10))"));
  hr->ExecSQL(QStringLiteral("INSERT INTO h VALUES ('hv', 'hn')"));
  hr->Commit();
  // Most expected rows are KING, read through the view; the join gives hv because KING differs
  // from hn, the name in H.
  const struct {
    const char* sql;
    const char* rows;  // granted; ungranted they get ORA-00942
  } views[] = {
      {"SELECT name FROM scott.v", "KING"},
      {"SELECT name FROM \"SCOTT\".\"V\"", "KING"},
      {"SELECT name FROM scott . v", "KING"},
      {"SELECT name FROM scott/* a */./* b */v", "KING"},
      {"SELECT name FROM scott.\"SELECT\"", "KING"},
      {"SELECT name FROM scott.\"Low\" x", "KING"},
      {"SELECT COUNT(*) FROM h WHERE EXISTS (SELECT 1 FROM scott.v)", "1"},
      {"SELECT (SELECT MAX(name) FROM scott.v) FROM h", "KING"},
      {"WITH w AS (SELECT name FROM scott.v) SELECT name FROM w", "KING"},
      {"SELECT h.v FROM h JOIN scott.v s ON s.name <> h.name", "hv"},
  };
  // These must give the same rows in both rounds, since they read only H. A bar separates the
  // columns of a row, as in hv|hn.
  const struct {
    const char* sql;
    const char* rows;
  } lookalikes[] = {
      {"SELECT scott.v FROM h scott", "hv"},
      {"SELECT \"SCOTT\".v, scott.name FROM h \"SCOTT\"", "hv|hn"},
      {"SELECT COUNT(*) FROM h scott WHERE scott.v = 'hv'", "1"},
      {"SELECT 'scott.v' FROM h", "scott.v"},
  };
  // The round without grants has to come first, as nothing here takes the grants back.
  for (const bool granted : {false, true}) {
    // The names go into the GRANT with their quotes. Without them Low would be folded to LOW, and
    // SELECT would be read as the keyword.
    if (granted)
      for (const char* view : {"v", "\"SELECT\"", "\"Low\""}) scott->ExecSQL(QStringLiteral("GRANT SELECT ON %1 TO hr").arg(QLatin1String(view)));
    for (const auto& c : views)
      EXPECT_EQ(RowsOrCode(*hr, QString::fromLatin1(c.sql)), granted ? QString::fromLatin1(c.rows) : QStringLiteral("ORA-942"))
          << c.sql << (granted ? " granted" : "");
    for (const auto& c : lookalikes) EXPECT_EQ(RowsOrCode(*hr, QString::fromLatin1(c.sql)), QString::fromLatin1(c.rows)) << c.sql;
  }
}

TEST_F(SecurityTest, StoredUnitsRunWithTheirOwnersRightsUnlessTheySayCurrentUser) {
  auto admin = Connect(QStringLiteral("ADMIN"));
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("ADMIN"), QStringLiteral("DBA"));
  // A unit granted to everyone cannot borrow the rights of an administrator who runs it.
  hr->ExecSQL(QStringLiteral("CREATE PROCEDURE promote IS\nBEGIN\n  EXECUTE IMMEDIATE 'GRANT DBA TO hr';\nEND;"));
  // Anyone may now run the unit, including ADMIN, who does hold the right to grant DBA. The unit
  // must still fail with 1031, because HR, its owner, does not hold it.
  hr->ExecSQL(QStringLiteral("GRANT EXECUTE ON promote TO PUBLIC"));
  EXPECT_EQ(errorOf(*admin, QStringLiteral("BEGIN hr.promote; END;")), 1031);
  EXPECT_EQ(QueryRows(*admin, QStringLiteral("SELECT COUNT(*) FROM dba_role_privs WHERE grantee = 'HR'")), QStringList{"0"});
  // The owner's rights reach what the owner holds, for a caller who holds nothing of it.
  scott->ExecSQL(QStringLiteral("CREATE FUNCTION emp_count RETURN NUMBER IS\n  n NUMBER;\nBEGIN\n"
                                "  SELECT COUNT(*) INTO n FROM scott.emp;\n  RETURN n;\nEND;"));
  // Same body as EMP_COUNT, with AUTHID CURRENT_USER as the one difference, so a different outcome
  // for HR comes from whose rights are used.
  scott->ExecSQL(QStringLiteral("CREATE FUNCTION emp_count_mine RETURN NUMBER AUTHID CURRENT_USER IS\n  n NUMBER;\nBEGIN\n"
                                "  SELECT COUNT(*) INTO n FROM scott.emp;\n  RETURN n;\nEND;"));
  scott->ExecSQL(QStringLiteral("CREATE PROCEDURE add_emp(p_id NUMBER) IS\nBEGIN\n"
                                "  INSERT INTO scott.emp VALUES (p_id, 'ADDED');\nEND;"));
  for (const char* unit : {"emp_count", "emp_count_mine", "add_emp"})
    scott->ExecSQL(QStringLiteral("GRANT EXECUTE ON %1 TO hr").arg(QLatin1String(unit)));
  // Shows that HR has no way to the table by itself; otherwise the successful call that follows
  // would prove nothing.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT COUNT(*) FROM scott.emp")), 942);
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT scott.emp_count() FROM dual")), QStringList{"1"});
  EXPECT_EQ(errorOf(*hr, QStringLiteral("BEGIN scott.add_emp(2); END;")), 0);
  // ADD_EMP wrote the row within HR's transaction, so it takes HR's commit before SCOTT's session
  // can count it.
  hr->Commit();
  // Two rows: KING from SetUp and ADDED from the procedure.
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT COUNT(*) FROM emp")), QStringList{"2"});
  // AUTHID CURRENT_USER: the caller's rights, which do not reach the table.
  EXPECT_NE(errorOf(*hr, QStringLiteral("SELECT scott.emp_count_mine() FROM dual")), 0);
  scott->ExecSQL(QStringLiteral("GRANT SELECT ON emp TO hr"));
  // The count is 2 and not 1 because the row added through ADD_EMP is there by now.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT scott.emp_count_mine() FROM dual")), QStringList{"2"});
  // The caller's own rights are back once the unit is done.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("DELETE FROM scott.emp")), 1031);
  // Inside an owner's unit, the owner's roles do not count (only direct grants and PUBLIC's).
  admin->ExecSQL(QStringLiteral("CREATE TABLE admin_t (n NUMBER)"));
  admin->ExecSQL(QStringLiteral("CREATE ROLE reader"));
  admin->ExecSQL(QStringLiteral("GRANT SELECT ON admin_t TO reader"));
  admin->ExecSQL(QStringLiteral("GRANT reader TO scott"));
  // SCOTT reaches the table through the role READER when it runs the query itself, which sets this
  // apart from the refusal of the same query inside its unit.
  EXPECT_EQ(errorOf(*scott, QStringLiteral("SELECT COUNT(*) FROM admin.admin_t")), 0);
  scott->ExecSQL(QStringLiteral("CREATE PROCEDURE read_admin IS\n  n NUMBER;\nBEGIN\n"
                                "  SELECT COUNT(*) INTO n FROM admin.admin_t;\nEND;"));
  scott->ExecSQL(QStringLiteral("GRANT EXECUTE ON read_admin TO hr"));
  // Checked as any error, not as a certain code: what matters is that the role does not carry into
  // the unit.
  EXPECT_NE(errorOf(*hr, QStringLiteral("BEGIN scott.read_admin; END;")), 0);
  admin->ExecSQL(QStringLiteral("GRANT SELECT ON admin_t TO scott"));
  // READ_ADMIN was not created again after the direct grant, so the stored unit is judged by the
  // grants in force when it runs.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("BEGIN scott.read_admin; END;")), 0);
}

TEST_F(SecurityTest, ASessionInAnotherUsersSchemaHasOnlyItsOwnRights) {
  TOraSession visitor;
  visitor.SetConnectString(QStringLiteral("HR/tiger-42@TESTDB"));
  // Set before Connect: the logon uses HR's name and password, and the session starts out in
  // SCOTT's schema.
  visitor.SetSchema(QStringLiteral("SCOTT"));
  visitor.Connect();
  // Without this the checks below could pass for the wrong reason. If the session were still in
  // HR's schema, EMP would not exist there and would give 942 as well.
  ASSERT_EQ(visitor.Schema(), QStringLiteral("SCOTT"));
  EXPECT_EQ(errorOf(visitor, QStringLiteral("SELECT name FROM emp")), 942);
  EXPECT_EQ(errorOf(visitor, QStringLiteral("DROP TABLE emp")), 942);
  EXPECT_EQ(errorOf(visitor, QStringLiteral("CREATE TABLE planted (n NUMBER)")), 1031);
  EXPECT_EQ(errorOf(visitor, QStringLiteral("CREATE INDEX emp_name_ix ON emp (name)")), 1031);
  scott->ExecSQL(QStringLiteral("GRANT SELECT ON emp TO hr"));
  EXPECT_EQ(QueryRows(visitor, QStringLiteral("SELECT name FROM emp")), QStringList{"KING"});
  // Once SELECT is granted the table can be seen, so the refused write changes from 942 to 1031.
  EXPECT_EQ(errorOf(visitor, QStringLiteral("UPDATE emp SET name = 'X'")), 1031);
}

TEST_F(SecurityTest, AServerMadeBeforePrivilegesKeepsItsFirstUserAsAdministrator) {
  // Both sessions are closed before the catalogue file is changed behind the server's back, so
  // none of them goes on with what it read earlier.
  hr.reset();
  scott.reset();
  {
    SqliteDb db(OraServerCatalog::CatalogFile(ServerFolder()), SQLITE_OPEN_READWRITE);
    // Without this table the catalogue looks like one made before privileges were stored, and the
    // next logon has to deal with that.
    db.Exec(QStringLiteral("DROP TABLE SYSAUTH$"));
  }
  // HR logs on first and still gets no rights, so it is not the order of logons after the change
  // that picks the administrator.
  auto second = Connect(QStringLiteral("HR"));
  EXPECT_EQ(errorOf(*second, QStringLiteral("CREATE USER newcomer IDENTIFIED BY pw1")), 1031);
  auto first = Connect(QStringLiteral("SCOTT"));
  EXPECT_EQ(errorOf(*first, QStringLiteral("CREATE USER newcomer IDENTIFIED BY pw1")), 0);
}

TEST_F(SecurityTest, ServerFilesAreOwnerOnlyWhateverTheUmask) {
  // With 022 a plain create would give folders 0755 and files 0644, so the 0700 and 0600 expected
  // below have to come from the engine itself.
  const mode_t saved = ::umask(022);
  // The folders the engine makes on the way to a server are private too.
  const QString root = OraServerRoot::Path();
  // Neither of these two folders exists yet, so the server has to make both on its way to PRIVATE.
  const QString above = QDir(root).filePath(QStringLiteral("made/for"));
  const QString folder = QDir(above).filePath(QStringLiteral("PRIVATE"));
  OraServerRoot::SetPath(above);
  // The root path is a static setting shared with the other tests. The destructor puts it back
  // even when an ASSERT leaves the test early.
  struct RootBack {
    QString root;
    ~RootBack() { OraServerRoot::SetPath(root); }
  } rootBack{root};
  OraServerCatalog catalog(folder);
  catalog.Create();
  catalog.CreateUser(QStringLiteral("OWNER1"), QStringLiteral("pw-1"));
  {
    TOraSession s;
    s.SetConnectString(QStringLiteral("owner1/pw-1@localhost/PRIVATE"));
    s.Connect();
    s.ExecSQL(QStringLiteral("CREATE TABLE t (n NUMBER)"));
    s.ExecSQL(QStringLiteral("INSERT INTO t VALUES (1)"));
    // SQLite normally removes the WAL file when the last connection closes, so the modes are
    // checked while the session is open. The insert is there to make sure that the file exists.
    ASSERT_TRUE(QFileInfo::exists(OraServerCatalog::SchemaFile(folder, QStringLiteral("OWNER1")) + QStringLiteral("-wal")));
    // The mask drops the file type and keeps the permission bits, so a regular file's 0100600
    // becomes 0600. A failed stat gives -1, which matches no expected mode.
    const auto mode = [](const QString& path) {
      struct stat st {};
      return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(folder), 0700);
    EXPECT_EQ(mode(above), 0700);
    // The parent of made/for, that is made, the topmost folder created for this server.
    EXPECT_EQ(mode(QFileInfo(above).path()), 0700);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_GE(files.size(), 4);  // SYS.db, OWNER1.db and their WAL files
    for (const QString& f : files) {
      SCOPED_TRACE(f.toStdString());
      EXPECT_EQ(mode(QDir(folder).filePath(f)), 0600);
    }
  }
  ::umask(saved);
}

TEST_F(SecurityTest, TenFailedLogonsInARowLockTheAccountUntilAnAdministratorUnlocksIt) {
  OraServerCatalog catalog(ServerFolder());
  // Asks the catalogue directly, without opening a session: 0 for a good logon, otherwise the
  // error number.
  const auto logon = [&](const char* password) {
    try {
      catalog.Authenticate(QStringLiteral("HR"), QString::fromLatin1(password));
    } catch (const EOraError& e) {
      return e.ErrorCode();
    }
    return 0;
  };
  // A good logon starts the count again.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(logon("guess"), 1017);
  // Nine failures stay one short of the lock, and the good logon sets the count back. Without that
  // the second run of nine would reach ten and lock the account.
  EXPECT_EQ(logon("tiger-42"), 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(logon("guess"), 1017);
  EXPECT_EQ(logon("tiger-42"), 0);
  // The tenth failure in a row locks; only the right password learns that.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(logon("guess"), 1017);
  // The right password gets 28000, while a wrong one goes on getting 1017. Someone who guesses is
  // not told that the account exists or is locked.
  EXPECT_EQ(logon("tiger-42"), 28000);
  EXPECT_EQ(logon("guess"), 1017);
  // Read from the catalogue file itself, to show that the lock is stored and not just remembered
  // by this catalogue object.
  EXPECT_EQ(catalogValue(QStringLiteral("SELECT ACCOUNT_STATUS FROM USER$ WHERE USERNAME = ?"), QStringLiteral("HR")).toString(),
            QStringLiteral("LOCKED(TIMED)"));
  // Neither the user itself nor another user without the privilege unlocks it.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER USER hr IDENTIFIED BY other1 ACCOUNT UNLOCK")), 1031);
  // Both sessions were opened before the lock and still run statements, so the refusal is about
  // the missing privilege and not about the locked account.
  EXPECT_EQ(errorOf(*scott, QStringLiteral("ALTER USER hr ACCOUNT UNLOCK")), 1031);
  auto admin = Connect(QStringLiteral("ADMIN"));
  catalog.Grant(QStringLiteral("ADMIN"), QStringLiteral("DBA"));
  // NVL2 turns the lock date into a fixed word, so the test does not depend on the time it runs.
  EXPECT_EQ(QueryRows(*admin, QStringLiteral("SELECT account_status, NVL2(lock_date, 'dated', 'none') FROM dba_users WHERE username = 'HR'")),
            QStringList{"LOCKED(TIMED)|dated"});
  EXPECT_EQ(errorOf(*admin, QStringLiteral("ALTER USER hr ACCOUNT UNLOCK")), 0);
  // An unlock without IDENTIFIED BY leaves the password as it was.
  EXPECT_EQ(logon("tiger-42"), 0);
  // A lock an administrator set holds against the right password; an unlock
  // with a new password takes both.
  EXPECT_EQ(errorOf(*admin, QStringLiteral("ALTER USER hr ACCOUNT LOCK")), 0);
  // This lock comes after a good logon, with no failures counted, so it holds by itself and not
  // because of the count.
  EXPECT_EQ(logon("tiger-42"), 28000);
  EXPECT_EQ(errorOf(*admin, QStringLiteral("ALTER USER hr IDENTIFIED BY fresh1 ACCOUNT UNLOCK")), 0);
  EXPECT_EQ(logon("fresh1"), 0);
  // A word left over after a complete ALTER USER is a syntax error, even though the user, the
  // password and the rights are all in order.
  EXPECT_EQ(errorOf(*admin, QStringLiteral("ALTER USER hr IDENTIFIED BY fresh1 EXTRA")), 933);
}

TEST_F(SecurityTest, PasswordHashesUseTodaysWorkFactorAndOldOnesAreUpgradedAtLogin) {
  EXPECT_GE(OraServerCatalog::DefaultHashIterations, 600000);
  // The standard function, so hashes made before stay valid.
  EXPECT_EQ(OraServerCatalog::HashPassword("password", "salt", 1).toHex(),
            QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
  // The same input with 4096 rounds must give another digest. The check with a single round would
  // also pass for a function that ignored the count.
  EXPECT_EQ(OraServerCatalog::HashPassword("password", "salt", 4096).toHex(),
            QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
  // Both queries take the user name as their one placeholder, which is how catalogValue binds it.
  const QString rounds = QStringLiteral("SELECT ITERATIONS FROM USER$ WHERE USERNAME = ?");
  const QString hash = QStringLiteral("SELECT PASSWORD_HASH FROM USER$ WHERE USERNAME = ?");
  // The work factor is a static setting shared by the whole test program, so the value in force is
  // kept here and set again at the end.
  const int testRounds = OraServerCatalog::HashIterations();
  OraServerCatalog catalog(ServerFolder());
  // The real default, once.
  OraServerCatalog::SetHashIterations(0);
  catalog.CreateUser(QStringLiteral("STRONG"), QStringLiteral("strong-pw"));
  // Setting the work factor to 0 selects the default, as the number stored with the new user
  // shows.
  EXPECT_EQ(catalogValue(rounds, QStringLiteral("STRONG")).toInt(), OraServerCatalog::DefaultHashIterations);
  // The name is given in lower case and comes back as the catalogue holds it, STRONG.
  EXPECT_EQ(catalog.Authenticate(QStringLiteral("strong"), QStringLiteral("strong-pw")), QStringLiteral("STRONG"));
  // A hash of fewer rounds is made again at the next good login, not at a bad one.
  OraServerCatalog::SetHashIterations(testRounds);
  catalog.CreateUser(QStringLiteral("OLDHASH"), QStringLiteral("old-pw"));
  // OLDHASH is stored with testRounds. Doubling the setting right after this makes that hash count
  // as an old one.
  const QByteArray before = catalogValue(hash, QStringLiteral("OLDHASH")).toByteArray();
  OraServerCatalog::SetHashIterations(testRounds * 2);
  EXPECT_THROW(catalog.Authenticate(QStringLiteral("OLDHASH"), QStringLiteral("wrong")), EOraError);
  // The failed logon leaves the stored rounds alone. A stronger hash can only be computed from the
  // right password, which the server has in hand just during a good logon.
  EXPECT_EQ(catalogValue(rounds, QStringLiteral("OLDHASH")).toInt(), testRounds);
  EXPECT_EQ(catalog.Authenticate(QStringLiteral("OLDHASH"), QStringLiteral("old-pw")), QStringLiteral("OLDHASH"));
  EXPECT_EQ(catalogValue(rounds, QStringLiteral("OLDHASH")).toInt(), testRounds * 2);
  EXPECT_NE(catalogValue(hash, QStringLiteral("OLDHASH")).toByteArray(), before);
  // A further logon checks the password against the upgraded hash; the one before it was still
  // checked against the old hash.
  EXPECT_EQ(catalog.Authenticate(QStringLiteral("OLDHASH"), QStringLiteral("old-pw")), QStringLiteral("OLDHASH"));
  OraServerCatalog::SetHashIterations(testRounds);
}

// A process killed between the two files of a recycle-bin operation leaves
// a table that is there or in the recycle bin, and can be flashed back.
TEST_F(SecurityTest, RecycleBinSurvivesAKillBetweenItsTwoFiles) {
  // Each row names the point where the process dies, the statement it was running, and where EMP
  // must be found afterwards. The rows run in order, and each starts from what the one before it
  // left.
  struct {
    const char* point;
    const char* statement;
    bool tableThere;
    bool inBin;
  } cases[] = {
      {"drop-table:intent", "DROP TABLE emp", true, false},
      {"drop-table:renamed", "DROP TABLE emp", false, true},
      {"flashback-table:renamed", "FLASHBACK TABLE emp TO BEFORE DROP", true, false},
      {"purge-table:dropped", "PURGE TABLE emp", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    // A DROP needs EMP in place and an empty bin, so that the later count of EMP entries is
    // exactly 0 or 1. FLASHBACK and PURGE need EMP in the bin instead.
    if (QByteArray(c.statement).startsWith("DROP")) {
      scott->ExecSQL(QStringLiteral("PURGE RECYCLEBIN"));
      if (errorOf(*scott, QStringLiteral("SELECT * FROM emp")) != 0) {
        scott->ExecSQL(QStringLiteral("CREATE TABLE emp (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
        scott->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (1, 'KING')"));
        scott->Commit();
      }
    } else if (errorOf(*scott, QStringLiteral("SELECT * FROM emp")) == 0) {
      // Reached by the PURGE case: the FLASHBACK case before it has brought the table back, so it
      // goes into the bin again first.
      scott->ExecSQL(QStringLiteral("DROP TABLE emp"));
    }
    const QString point = QString::fromLatin1(c.point);
    const QString statement = QString::fromLatin1(c.statement);
    // The block runs in a child process with a session of its own, so the kill does not touch this
    // one. If the named point is never reached, the child ends with 0 instead of 9 and the check
    // fails.
    EXPECT_EXIT(
        {
          SetFaultHandler([point](const char* name) {
            // _exit leaves at once, without destructors or exit handlers. The session is not
            // closed and nothing is tidied up, much as in a real kill.
            if (point == QLatin1String(name)) ::_exit(9);
          });
          TOraSession s;
          s.SetConnectString(QStringLiteral("SCOTT/tiger-42@TESTDB"));
          s.Connect();
          s.ExecSQL(statement);
          ::_exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    // A new logon after the kill: from here on the table and the bin must agree, whichever of the
    // two files was written last.
    auto after = Connect(QStringLiteral("SCOTT"));
    EXPECT_EQ(errorOf(*after, QStringLiteral("SELECT * FROM emp")) == 0, c.tableThere);
    // The bin is checked as well as the table, because a half-done operation could show EMP in
    // both places or, where it should still exist, in neither.
    EXPECT_EQ(QueryRows(*after, QStringLiteral("SELECT COUNT(*) FROM user_recyclebin WHERE original_name = 'EMP'")),
              QStringList{c.inBin ? "1" : "0"});
    // Being listed is not enough: the table must come back with its row. It is then dropped again,
    // which leaves EMP in the bin for the FLASHBACK case that follows.
    if (c.inBin) {
      after->ExecSQL(QStringLiteral("FLASHBACK TABLE emp TO BEFORE DROP"));
      EXPECT_EQ(QueryRows(*after, QStringLiteral("SELECT name FROM emp")), QStringList{"KING"});
      after->ExecSQL(QStringLiteral("DROP TABLE emp"));
    }
    // The next round prepares its tables with the session opened after the kill, and the older one
    // is closed here.
    scott = std::move(after);
  }
}

// Left by crashes of versions that kept no intent record: a bin table the
// catalogue does not list, and a listed one whose table is gone.
TEST_F(SecurityTest, RecycleBinLeftoversCanBeFlashedBackOrPurged) {
  scott->ExecSQL(QStringLiteral("CREATE TABLE gone (n NUMBER)"));
  scott->ExecSQL(QStringLiteral("DROP TABLE gone"));
  // The name the table has in the bin, needed to drop it from the schema file directly.
  const QString gone = QueryRows(*scott, QStringLiteral("SELECT object_name FROM user_recyclebin")).value(0);
  // Closed before the schema file is edited by hand, so the next logon is the one that meets the
  // leftovers.
  scott.reset();
  {
    SqliteDb db(OraServerCatalog::SchemaFile(ServerFolder(), QStringLiteral("SCOTT")), SQLITE_OPEN_READWRITE);
    // After this the catalogue still lists GONE but its table no longer exists. The next two
    // statements make the opposite case, a bin table with a row that the catalogue does not know.
    db.Exec(QStringLiteral("DROP TABLE \"%1\"").arg(gone));
    db.Exec(QStringLiteral("CREATE TABLE \"BIN$ORPHAN0000==$0\" (n NUMBER)"));
    db.Exec(QStringLiteral("INSERT INTO \"BIN$ORPHAN0000==$0\" VALUES (7)"));
  }
  scott = Connect(QStringLiteral("SCOTT"));
  // No original name was recorded for the orphan, so its bin name stands in both columns. That
  // also sorts it ahead of GONE.
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT object_name, original_name FROM user_recyclebin ORDER BY 2")),
            (QStringList{"BIN$ORPHAN0000==$0|BIN$ORPHAN0000==$0", gone + u'|' + QStringLiteral("GONE")}));
  // The orphan has just its bin name to go back to, so RENAME TO gives it an ordinary one.
  scott->ExecSQL(QStringLiteral("FLASHBACK TABLE \"BIN$ORPHAN0000==$0\" TO BEFORE DROP RENAME TO found"));
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT n FROM found")), QStringList{"7"});
  // This has to get past the entry for GONE, which has no table left to drop; an error here would
  // end the test.
  scott->ExecSQL(QStringLiteral("PURGE RECYCLEBIN"));
  EXPECT_TRUE(QueryRows(*scott, QStringLiteral("SELECT object_name FROM user_recyclebin")).isEmpty());
}

// ALTER SESSION SET CURRENT_SCHEMA moves where unqualified names resolve,
// never whose rights the session uses.
TEST_F(SecurityTest, CurrentSchemaMovesNamesNotRights) {
  hr->ExecSQL(QStringLiteral("CREATE TABLE hr_t (n NUMBER)"));
  // An unknown user gives 1435, and so does the quoted name below that holds a path: it is looked
  // up as a user name and not followed as a file.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = nobody")), 1435);
  EXPECT_EQ(hr->Schema(), QStringLiteral("HR"));  // a failed switch leaves the session where it was
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = \"../SCOTT\"")), 1435);

  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = scott")), 0);
  EXPECT_EQ(hr->Schema(), QStringLiteral("SCOTT"));
  // CURRENT_SCHEMA follows the switch, while SESSION_USER and USER stay with the user who logged
  // on.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA'), SYS_CONTEXT('USERENV', 'SESSION_USER'),"
                                     " USER FROM dual")),
            QStringList{"SCOTT|HR|HR"});
  // HR's rights: nothing of SCOTT's without a grant, and no table made in SCOTT's schema.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("SELECT name FROM emp")), 942);
  // With 1031 no table is made anywhere, neither in SCOTT's schema nor in HR's own; the list of
  // HR's tables at the end shows HR_T alone.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("CREATE TABLE made_here (n NUMBER)")), 1031);
  scott->ExecSQL(QStringLiteral("GRANT SELECT, INSERT ON emp TO hr"));
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT name FROM emp")), QStringList{"KING"});
  // Leaves a transaction open, which is what makes the following switch fail with 3001.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("INSERT INTO emp VALUES (2, 'ADAMS')")), 0);
  // The switch waits for the transaction's end rather than commit or lose it.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = hr")), 3001);
  hr->Commit();
  // ADAMS is there, so the refused switch did not roll back the insert, and the commit after it
  // took effect.
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT name FROM emp ORDER BY id")), (QStringList{"KING", "ADAMS"}));
  EXPECT_EQ(errorOf(*hr, QStringLiteral("DELETE FROM emp")), 1031);  // seen, not granted
  // A qualified name still names its own schema.
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT COUNT(*) FROM hr.hr_t")), QStringList{"0"});

  // An administrator's DDL and DML land in the schema switched to.
  auto admin = Connect(QStringLiteral("ADMIN"));
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("ADMIN"), QStringLiteral("DBA"));
  admin->ExecSQL(QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = scott"));
  // An unqualified name, so the table is made in the current schema. ADMIN may do this through the
  // DBA role, where HR got 1031 for the same statement.
  admin->ExecSQL(QStringLiteral("CREATE TABLE made_here (n NUMBER)"));
  admin->ExecSQL(QStringLiteral("INSERT INTO made_here VALUES (7)"));
  admin->Commit();
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT n FROM made_here")), QStringList{"7"});
  // The owner recorded is the schema switched to, not the user who ran the CREATE.
  EXPECT_EQ(QueryRows(*admin, QStringLiteral("SELECT owner FROM all_tables WHERE table_name = 'MADE_HERE'")), QStringList{"SCOTT"});

  // Back home, the own tables answer again.
  EXPECT_EQ(errorOf(*hr, QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = hr")), 0);
  EXPECT_EQ(QueryRows(*hr, QStringLiteral("SELECT table_name FROM user_tables")), QStringList{"HR_T"});
}

}  // namespace
