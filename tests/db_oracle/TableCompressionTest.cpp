// Compression declared by CREATE TABLE and ALTER TABLE: the rows are kept as
// ever, and the dictionary shows what was declared (ALL_TABLES.COMPRESSION and
// COMPRESS_FOR) as the server does, through renames and the recycle bin.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, CompressionClausesAreShownByTheDictionary) {
  const struct {
    const char* clause;
    const char* shown;  // compression|compress_for, or the error
  } cases[] = {
      {"", "DISABLED|NULL"},
      {"NOCOMPRESS", "DISABLED|NULL"},
      {"COMPRESS", "ENABLED|BASIC"},
      {"COMPRESS BASIC", "ENABLED|BASIC"},
      {"ROW STORE COMPRESS", "ENABLED|BASIC"},
      {"ROW STORE COMPRESS BASIC", "ENABLED|BASIC"},
      {"ROW STORE COMPRESS ADVANCED", "ENABLED|ADVANCED"},
      {"COMPRESS FOR OLTP", "ENABLED|ADVANCED"},
      {"COMPRESS FOR QUERY", "ENABLED|QUERY HIGH"},
      {"COMPRESS FOR QUERY LOW", "ENABLED|QUERY LOW"},
      {"COMPRESS FOR ARCHIVE", "ENABLED|ARCHIVE LOW"},
      {"COMPRESS FOR ARCHIVE HIGH", "ENABLED|ARCHIVE HIGH"},
      {"COLUMN STORE COMPRESS FOR QUERY", "ENABLED|QUERY HIGH"},
      {"COLUMN STORE COMPRESS FOR ARCHIVE HIGH NO ROW LEVEL LOCKING", "ENABLED|ARCHIVE HIGH"},
      {"COLUMN STORE COMPRESS FOR QUERY LOW ROW LEVEL LOCKING", "ENABLED|QUERY LOW"},
      {"compress for query high", "ENABLED|QUERY HIGH"},
      {"COLUMN STORE COMPRESS", "ORA-00905"},
      {"COMPRESS FOR SPEED", "ORA-00922"},
  };
  for (const auto& c : cases) {
    const QString create = QStringLiteral("CREATE TABLE t_cmp (a NUMBER, b VARCHAR2(10)) %1").arg(QLatin1String(c.clause));
    const QString made = Run(create);
    if (!made.isEmpty()) {
      EXPECT_EQ(made, QLatin1String(c.shown)) << c.clause;
      EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_CMP'")), QStringLiteral("0")) << c.clause;
      continue;
    }
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO t_cmp VALUES (1, 'x')")), QString()) << c.clause;
    EXPECT_EQ(Run(QStringLiteral("SELECT a || b FROM t_cmp")), QStringLiteral("1x")) << c.clause;
    EXPECT_EQ(Run(QStringLiteral("SELECT compression, compress_for FROM user_tables WHERE table_name = 'T_CMP'")),
              QLatin1String(c.shown))
        << c.clause;
    EXPECT_EQ(Run(QStringLiteral("DROP TABLE t_cmp PURGE")), QString()) << c.clause;
  }
}

TEST_F(OracleTest, CompressionFollowsTheTable) {
  Check({// among other table properties, and before a query's rows
         {"CREATE TABLE t_cq COMPRESS FOR OLTP AS SELECT empno, ename FROM emp", ""},
         {"SELECT COUNT(*) FROM t_cq", "8"},
         {"CREATE TABLE t_cb (a NUMBER PRIMARY KEY) ROW STORE COMPRESS ADVANCED", ""},
         {"SELECT table_name, compression, compress_for FROM user_tables WHERE table_name LIKE 'T_C_' ORDER BY 1",
          "T_CB|ENABLED|ADVANCED;T_CQ|ENABLED|ADVANCED"},
         // ALTER TABLE declares it for the rows to come; the rows there stay
         {"ALTER TABLE t_cq NOCOMPRESS", ""},
         {"ALTER TABLE t_cb COMPRESS FOR ARCHIVE", ""},
         {"SELECT table_name, compression, NVL(compress_for, '-') FROM user_tables WHERE table_name LIKE 'T_C_' ORDER BY 1",
          "T_CB|ENABLED|ARCHIVE LOW;T_CQ|DISABLED|-"},
         {"ALTER TABLE t_cq COMPRESS", ""},
         {"SELECT COUNT(*) FROM t_cq", "8"},
         {"ALTER TABLE t_cq COMPRESS FOR", "ORA-00922"},
         {"ALTER TABLE no_such COMPRESS", "ORA-00942"},
         {"SELECT compress_for FROM user_tables WHERE table_name = 'T_CQ'", "BASIC"},
         // a rename, the recycle bin and back keep it; a table made again under the name starts afresh
         {"ALTER TABLE t_cq RENAME TO t_cr", ""},
         {"SELECT compress_for FROM user_tables WHERE table_name = 'T_CR'", "BASIC"},
         {"DROP TABLE t_cr", ""},
         {"CREATE TABLE t_cr (a NUMBER)", ""},
         {"SELECT compression FROM user_tables WHERE table_name = 'T_CR'", "DISABLED"},
         {"DROP TABLE t_cr PURGE", ""},
         {"FLASHBACK TABLE t_cr TO BEFORE DROP", ""},
         {"SELECT compress_for FROM user_tables WHERE table_name = 'T_CR'", "BASIC"},
         {"DROP TABLE t_cr PURGE", ""},
         {"CREATE TABLE t_cr (a NUMBER)", ""},
         {"SELECT compression FROM user_tables WHERE table_name = 'T_CR'", "DISABLED"}});
}

}  // namespace
