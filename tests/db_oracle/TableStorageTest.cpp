// Physical attributes of CREATE and ALTER TABLE (tablespace, PCTFREE and
// the rest, STORAGE, LOGGING, CACHE, PARALLEL, SEGMENT CREATION, ROW
// MOVEMENT): checked as the server checks them, and shown by the dictionary
// as declared, through renames and the recycle bin; unknown options refused.
#include "OracleFixture.h"

#include "db/OraServer.h"

namespace {

// Runs CREATE, ALTER and DROP statements against the test server and compares what the dictionary
// views then report with the declared options, or compares the error code when a statement is
// refused. One test loops over clauses on a throwaway table; the others pass Check an ordered
// script of statement and expected result, where an empty expectation means no rows and no error.
// Statements within a script share one schema, so their order matters: later queries depend on
// earlier changes and also show that refused statements left nothing behind. The administrator
// fixture swaps the session for one that may read the DBA_ views.
const char* const kShown =
    "SELECT tablespace_name || ',' || pct_free || ',' || NVL(TO_CHAR(pct_used), '-') || ',' || ini_trans || ',' || max_trans"
    " || ',' || initial_extent || ',' || next_extent || ',' || min_extents || ',' || max_extents || ',' ||"
    " NVL(TO_CHAR(pct_increase), '-') || ',' || buffer_pool || ',' || logging || ',' || cache || ',' || TRIM(degree) || ',' ||"
    " row_movement || ',' || segment_created FROM user_tables WHERE table_name = 'T_PHY'";

// Each clause is appended to the same CREATE TABLE, so a case differs from the first, empty one
// only by what its clause declares. Sizes come back in bytes: NEXT 2 M reads as 2 * 1024 * 1024 =
// 2097152 and INITIAL 64K as 65536, while MAXEXTENTS UNLIMITED reads as 2147483645, the same as
// the default. Limits also apply to pairs: PCTFREE 60 and PCTUSED 50 are each in range, but their
// sum of 110 exceeds 100, hence ORA-04000.
TEST_F(OracleTest, PhysicalAttributesAreShownByTheDictionary) {
  const struct {
    const char* clause;
    const char* shown;  // the row of kShown, or the error
  } cases[] = {
      {"", "USERS,10,-,1,255,65536,1048576,1,2147483645,-,DEFAULT,YES,N,1,DISABLED,YES"},
      {"TABLESPACE users PCTFREE 20 PCTUSED 40 INITRANS 4 MAXTRANS 100",
       "USERS,20,40,4,100,65536,1048576,1,2147483645,-,DEFAULT,YES,N,1,DISABLED,YES"},
      {"TABLESPACE sysaux STORAGE (INITIAL 64K NEXT 2 M MINEXTENTS 2 MAXEXTENTS UNLIMITED PCTINCREASE 0 BUFFER_POOL KEEP)",
       "SYSAUX,10,-,1,255,65536,2097152,2,2147483645,0,KEEP,YES,N,1,DISABLED,YES"},
      {"NOLOGGING CACHE PARALLEL 4 ENABLE ROW MOVEMENT SEGMENT CREATION DEFERRED",
       "USERS,10,-,1,255,65536,1048576,1,2147483645,-,DEFAULT,NO,Y,4,ENABLED,NO"},
      {"LOGGING NOCACHE PARALLEL NOMONITORING SEGMENT CREATION IMMEDIATE DISABLE ROW MOVEMENT",
       "USERS,10,-,1,255,65536,1048576,1,2147483645,-,DEFAULT,YES,N,DEFAULT,DISABLED,YES"},
      {"COMPRESS PCTFREE 0 NOPARALLEL STORAGE (FREELISTS 2 FREELIST GROUPS 1 OPTIMAL NULL MAXEXTENTS 5)",
       "USERS,0,-,1,255,65536,1048576,1,5,-,DEFAULT,YES,N,1,DISABLED,YES"},
      {"pctfree 5 tablespace \"USERS\"", "USERS,5,-,1,255,65536,1048576,1,2147483645,-,DEFAULT,YES,N,1,DISABLED,YES"},
      // what the server refuses
      {"FOOBAR", "ORA-00922"},
      {"TABLESPACE users FOOBAR", "ORA-00922"},
      {"TABLESPACE no_such", "ORA-00959"},
      {"TABLESPACE temp", "ORA-02195"},
      {"TABLESPACE undotbs1", "ORA-30022"},
      {"TABLESPACE", "ORA-02216"},
      {"TABLESPACE users TABLESPACE users", "ORA-02215"},
      {"PCTFREE 100", "ORA-02211"},
      {"PCTUSED -1", "ORA-02211"},
      {"PCTFREE x", "ORA-02211"},
      {"PCTFREE 60 PCTUSED 50", "ORA-04000"},
      {"PCTFREE 10 PCTFREE 20", "ORA-02212"},
      {"INITRANS 0", "ORA-02207"},
      {"MAXTRANS 256", "ORA-02209"},
      {"STORAGE (INITIAL x)", "ORA-02218"},
      {"STORAGE (NEXT -1)", "ORA-02219"},
      {"STORAGE (MINEXTENTS 0)", "ORA-02220"},
      {"STORAGE (MAXEXTENTS 0)", "ORA-02221"},
      {"STORAGE (PCTINCREASE -5)", "ORA-02222"},
      {"STORAGE (INITIAL 1M INITIAL 2M)", "ORA-02217"},
      {"STORAGE (BUFFER_POOL SOMETIMES)", "ORA-02143"},
      {"STORAGE (COLOUR 1)", "ORA-02143"},
      {"STORAGE ()", "ORA-02143"},
      {"STORAGE INITIAL 1M", "ORA-00906"},
      {"PARALLEL 0", "ORA-12813"},
      {"SEGMENT CREATION LATER", "ORA-00905"},
  };
  // The cases reuse one table name, so each pass must end with T_PHY gone, whether it was refused
  // or dropped; a leftover table would make the next CREATE fail for the wrong reason.
  for (const auto& c : cases) {
    const QString made = Run(QStringLiteral("CREATE TABLE t_phy (a NUMBER, b VARCHAR2(10)) %1").arg(QLatin1String(c.clause)));
    // Run gives an empty string for a successful CREATE and the error code otherwise, so the
    // outcome picks the branch and the expectation is not consulted first. A mismatch still fails
    // either way: a wrongly refused clause compares its error with a row, and a wrongly accepted
    // one compares its row with an ORA- code.
    if (!made.isEmpty()) {
      EXPECT_EQ(made, QLatin1String(c.shown)) << c.clause;
      // A refusal must be complete: an option rejected at the end of the statement may not leave
      // the table half made.
      EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_PHY'")), QStringLiteral("0")) << c.clause;
      continue;
    }
    // The table has to work as well as be described, so a row goes in and comes back before the
    // attributes are read.
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_phy VALUES (1, 'x')")), QString()) << c.clause;
    EXPECT_EQ(Run(QStringLiteral("SELECT a || b FROM t_phy")), QStringLiteral("1x")) << c.clause;
    // The query joins sixteen columns into one string, in the order the expectations list them.
    // NVL turns an unset PCTUSED or PCTINCREASE into '-', since a null would vanish in the
    // concatenation and look like an empty field; TRIM keeps padding around the degree out of the
    // comparison.
    EXPECT_EQ(Run(QLatin1String(kShown)), QLatin1String(c.shown)) << c.clause;
    EXPECT_EQ(Run(QStringLiteral("DROP TABLE t_phy PURGE")), QString()) << c.clause;
  }
}

// The ALTER limits are checked against the values the table already has, not only those in the
// statement. With PCTUSED 60 in force, PCTFREE 41 makes 101 and is refused; with PCTFREE 5 in
// force, PCTUSED 96 makes 101 too. The later pct_free query still gives 5, so no refused ALTER
// left its value behind.
TEST_F(OracleTest, PhysicalAttributesFollowTheTable) {
  // In the recycle bin steps the first T_PHZ is dropped without PURGE so that it can return, and
  // its replacement with PURGE. That frees the name and leaves the older table as the one
  // FLASHBACK finds, which is why SYSAUX|5 comes back instead of USERS|10. The final PURGE and
  // CREATE show that the restored attributes do not cling to the name.
  Check({// before a query's rows, and among the other table clauses
         {"CREATE TABLE t_phy TABLESPACE sysaux PCTFREE 30 NOLOGGING AS SELECT empno, ename FROM emp", ""},
         {"SELECT COUNT(*) FROM t_phy", "8"},
         {"SELECT tablespace_name, pct_free, logging FROM user_tables WHERE table_name = 'T_PHY'", "SYSAUX|30|NO"},
         {"CREATE GLOBAL TEMPORARY TABLE t_gtt (a NUMBER) ON COMMIT PRESERVE ROWS FOOBAR", "ORA-00922"},
         {"CREATE GLOBAL TEMPORARY TABLE t_gtt (a NUMBER) ON COMMIT PRESERVE ROWS TABLESPACE users", "ORA-02195"},
         {"CREATE GLOBAL TEMPORARY TABLE t_gtt (a NUMBER) ON COMMIT PRESERVE ROWS TABLESPACE temp", ""},
         // ALTER TABLE changes what it may; the rest stays as declared
         {"ALTER TABLE t_phy PCTFREE 5 PCTUSED 60 LOGGING PARALLEL 2 STORAGE (NEXT 4M BUFFER_POOL RECYCLE)", ""},
         {"ALTER TABLE t_phy ENABLE ROW MOVEMENT", ""},
         {"ALTER TABLE t_phy CACHE COMPRESS", ""},
         {"SELECT tablespace_name, pct_free, pct_used, logging, degree, next_extent, buffer_pool, row_movement, cache, compression"
          " FROM user_tables WHERE table_name = 'T_PHY'",
          "SYSAUX|5|60|YES|2|4194304|RECYCLE|ENABLED|Y|ENABLED"},
         {"ALTER TABLE t_phy NOCOMPRESS PCTFREE 5", ""},
         {"SELECT tablespace_name, pct_free, compression FROM user_tables WHERE table_name = 'T_PHY'", "SYSAUX|5|DISABLED"},
         {"ALTER TABLE t_phy TABLESPACE sysaux", "ORA-01735"},
         {"ALTER TABLE t_phy STORAGE (INITIAL 1M)", "ORA-02203"},
         {"ALTER TABLE t_phy PCTFREE 100", "ORA-02211"},
         {"ALTER TABLE t_phy PCTFREE 41", "ORA-04000"},  // with the PCTUSED 60 it has
         {"ALTER TABLE t_phy PCTUSED 96", "ORA-04000"},
         {"ALTER TABLE t_phy PCTFREE 5 FOOBAR", "ORA-01735"},
         {"ALTER TABLE t_phy FOOBAR", "ORA-01735"},
         {"ALTER TABLE t_phy MOVE TABLESPACE users", "ORA-03001"},
         {"ALTER TABLE t_phy SEGMENT CREATION IMMEDIATE", "ORA-01735"},
         {"ALTER TABLE no_such PCTFREE 5", "ORA-00942"},
         {"SELECT pct_free FROM user_tables WHERE table_name = 'T_PHY'", "5"},
         // a rename, the recycle bin and back keep them; a table made again under the name starts afresh
         {"ALTER TABLE t_phy RENAME TO t_phz", ""},
         {"SELECT tablespace_name, pct_free FROM user_tables WHERE table_name = 'T_PHZ'", "SYSAUX|5"},
         {"DROP TABLE t_phz", ""},
         {"SELECT ts_name FROM user_recyclebin WHERE original_name = 'T_PHZ'", "SYSAUX"},
         {"CREATE TABLE t_phz (a NUMBER)", ""},
         {"SELECT tablespace_name, pct_free FROM user_tables WHERE table_name = 'T_PHZ'", "USERS|10"},
         {"DROP TABLE t_phz PURGE", ""},
         {"FLASHBACK TABLE t_phz TO BEFORE DROP", ""},
         {"SELECT tablespace_name, pct_free FROM user_tables WHERE table_name = 'T_PHZ'", "SYSAUX|5"},
         {"DROP TABLE t_phz PURGE", ""},
         {"CREATE TABLE t_phz (a NUMBER)", ""},
         {"SELECT tablespace_name, pct_free FROM user_tables WHERE table_name = 'T_PHZ'", "USERS|10"}});
}

// Other users' tablespaces and the DBA_ views need an administrator.
class StorageAdminTest : public OracleTest {
protected:
  // The base SetUp must run first, because the catalog is opened on the fixture's server folder
  // and the session it leaves in s is replaced here.
  void SetUp() override {
    OracleTest::SetUp();
    oradb::OraServerCatalog catalog(ServerFolder());
    // The account is created only when the catalog does not already list it, so the setup also
    // works on a folder that has it.
    if (!catalog.Users().contains(QStringLiteral("TS_ADMIN"))) catalog.CreateAdministrator(QStringLiteral("TS_ADMIN"), QStringLiteral("tiger-42"));
    // Check and Run work through s, so from here on every statement of these tests runs as the
    // administrator.
    s = Connect(QStringLiteral("TS_ADMIN"));
  }
};

// The administrator creates the tables in another user's schema, so T_DEF landing in SYSAUX shows
// that the default comes from the table's owner, not from the session. T_NAMED shows that an
// explicit TABLESPACE overrides that default.
TEST_F(StorageAdminTest, TablesGoToTheirOwnersDefaultTablespace) {
  Check({{"SELECT tablespace_name, contents, allocation_type FROM dba_tablespaces ORDER BY 1",
          "SYSAUX|PERMANENT|SYSTEM;SYSTEM|PERMANENT|SYSTEM;TEMP|TEMPORARY|UNIFORM;UNDOTBS1|UNDO|SYSTEM;USERS|PERMANENT|SYSTEM"},
         {"CREATE USER ts_owner IDENTIFIED BY pw42 DEFAULT TABLESPACE sysaux", ""},
         {"CREATE TABLE ts_owner.t_def (a NUMBER)", ""},
         {"CREATE TABLE ts_owner.t_named (a NUMBER) TABLESPACE system", ""},
         // a table stays where it was made when its owner's default changes
         {"ALTER USER ts_owner DEFAULT TABLESPACE users", ""},
         {"CREATE TABLE ts_owner.t_later (a NUMBER)", ""},
         {"SELECT table_name, tablespace_name FROM dba_tables WHERE owner = 'TS_OWNER' ORDER BY 1",
          "T_DEF|SYSAUX;T_LATER|USERS;T_NAMED|SYSTEM"}});
}

// This runs as the fixture's ordinary user, for whom a DBA_ view answers ORA-00942, just as a
// table that does not exist would. The count of 5 matches the five names listed before it, so all
// of them are online with 8192-byte blocks.
TEST_F(OracleTest, TablespacesAreListed) {
  Check({{"SELECT tablespace_name, contents FROM user_tablespaces ORDER BY 1",
          "SYSAUX|PERMANENT;SYSTEM|PERMANENT;TEMP|TEMPORARY;UNDOTBS1|UNDO;USERS|PERMANENT"},
         {"SELECT COUNT(*) FROM user_tablespaces WHERE status = 'ONLINE' AND block_size = 8192", "5"},
         {"SELECT COUNT(*) FROM dba_tablespaces", "ORA-00942"},  // for those who may read the DBA_ views
         {"SELECT default_tablespace FROM user_users", "USERS"}});
}

// Indexes share the table checks for tablespace, PCTFREE and STORAGE but differ elsewhere: an
// unknown word gives ORA-02158, CACHE is refused although tables take it, and INITRANS defaults to
// 2, as T_IX_PK shows, where a table has 1.
TEST_F(OracleTest, IndexAndKeyAttributesAreChecked) {
  // Five refused attempts at T_IX_C precede the one that succeeds, and the count of 3 is that
  // index, T_IX_B and the key's own. Later, dropping T_IX takes T_IX_B along while it sits in
  // SYSAUX; a primary key constraint then reuses the name and must show USERS, so attributes may
  // not survive by name even when the table drop removed the index. In T_IY the second row repeats
  // only a, so ORA-00001 proves that a key declared with USING INDEX options is still enforced.
  Check({{"CREATE TABLE t_ix (a NUMBER, b NUMBER, CONSTRAINT t_ix_pk PRIMARY KEY (a) USING INDEX TABLESPACE users PCTFREE 10"
          " STORAGE (INITIAL 64K))",
          ""},
         {"CREATE INDEX t_ix_b ON t_ix (b) TABLESPACE users PCTFREE 10 INITRANS 2 MAXTRANS 255"
          " STORAGE (INITIAL 65536 NEXT 1048576 MINEXTENTS 1 MAXEXTENTS 2147483645 PCTINCREASE 0 BUFFER_POOL DEFAULT) NOPARALLEL"
          " COMPUTE STATISTICS",
          ""},
         {"SELECT index_name, tablespace_name, pct_free, ini_trans FROM user_indexes WHERE table_name = 'T_IX' ORDER BY 1",
          "T_IX_B|USERS|10|2;T_IX_PK|USERS|10|2"},
         {"DROP INDEX t_ix_b", ""},
         {"CREATE INDEX t_ix_b ON t_ix (b) TABLESPACE sysaux PCTFREE 20 INITRANS 4 STORAGE (NEXT 2M BUFFER_POOL KEEP) NOLOGGING"
          " PARALLEL 3",
          ""},
         {"SELECT tablespace_name, pct_free, ini_trans, next_extent, buffer_pool, logging, degree FROM user_indexes"
          " WHERE index_name = 'T_IX_B'",
          "SYSAUX|20|4|2097152|KEEP|NO|3"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) TABLESPACE no_such", "ORA-00959"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) PCTFREE 100", "ORA-02211"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) STORAGE (COLOUR 1)", "ORA-02143"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) FOOBAR", "ORA-02158"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) CACHE", "ORA-02158"},
         {"CREATE INDEX t_ix_c ON t_ix (a, b) ONLINE COMPRESS 1 NOLOGGING PARALLEL 2 INVISIBLE", ""},
         {"SELECT COUNT(*) FROM user_indexes WHERE table_name = 'T_IX'", "3"},
         // a dropped index's attributes go with it: one made again under its name starts afresh
         {"DROP INDEX t_ix_b", ""},
         {"CREATE INDEX t_ix_b ON t_ix (b)", ""},
         {"SELECT tablespace_name, pct_free, degree FROM user_indexes WHERE index_name = 'T_IX_B'", "USERS|10|1"},
         {"DROP INDEX t_ix_b", ""},
         {"CREATE INDEX t_ix_b ON t_ix (b) TABLESPACE sysaux", ""},
         {"DROP TABLE t_ix PURGE", ""},
         {"CREATE TABLE t_ix (b NUMBER CONSTRAINT t_ix_b PRIMARY KEY)", ""},
         {"SELECT tablespace_name FROM user_indexes WHERE index_name = 'T_IX_B'", "USERS"},
         {"CREATE TABLE t_iy (a NUMBER PRIMARY KEY USING INDEX TABLESPACE no_such)", "ORA-00959"},
         {"CREATE TABLE t_iy (a NUMBER PRIMARY KEY USING INDEX PCTFREE 5, b NUMBER UNIQUE USING INDEX)", ""},
         {"INSERT INTO t_iy VALUES (1, 1)", ""},
         {"INSERT INTO t_iy VALUES (1, 2)", "ORA-00001"},
         {"ALTER TABLE t_iy DROP PRIMARY KEY", ""},
         {"ALTER TABLE t_iy ADD (CONSTRAINT t_iy_pk PRIMARY KEY (a) USING INDEX TABLESPACE users PCTFREE 10 INITRANS 2"
          " MAXTRANS 255 STORAGE (INITIAL 65536 NEXT 1048576 MINEXTENTS 1 MAXEXTENTS 2147483645 PCTINCREASE 0))",
          ""},
         {"SELECT constraint_type FROM user_constraints WHERE constraint_name = 'T_IY_PK'", "P"}});
}

}  // namespace
