// Stored views that read DUAL: DUAL is the session's own one-row view, which
// a view kept in a schema's file cannot read, so the view reads a one-row
// source of its own. They answer as the same query does, stay VALID, and
// USER_VIEWS keeps their text as written. A schema's own table named DUAL
// hides the public one, in the schema's views as in its queries.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraServer.h"
#include "db/translate/StoredDual.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <QStringList>

#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace {

class ViewsOverDualTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  // Every row as its fields joined by "|", rows joined by "/"; or the error's code.
  QString result(const QString& sql) { return RowsOrCode(*s, sql); }

  // Runs a statement; its error's code, or empty.
  QString run(const QString& sql) { return ErrorCodeOf(*s, sql); }

  std::unique_ptr<TOraSession> s;
};

TEST_F(ViewsOverDualTest, AViewOverDualAnswersAsItsQuery) {
  struct Case {
    const char* query;
    const char* rows;
  };
  const std::vector<Case> cases = {
      {"SELECT 1 x FROM dual", "1"},
      {"SELECT 1 x FROM DUAL d", "1"},
      {"SELECT dummy x FROM dual", "X"},
      {"SELECT dual.dummy x FROM dual", "X"},
      {"SELECT d.dummy x FROM dual d", "X"},
      {"SELECT \"DUAL\".dummy x FROM \"DUAL\"", "X"},
      {"SELECT sys.dual.dummy x FROM sys.dual", "X"},
      {"SELECT d.dummy x FROM SYS.DUAL d", "X"},
      {"SELECT t.n || d.dummy x FROM t, dual d ORDER BY 1", "1X/2X"},
      {"SELECT t.n || dual.dummy x FROM t JOIN dual ON dual.dummy = 'X' ORDER BY 1", "1X/2X"},
      {"SELECT n x FROM t WHERE EXISTS (SELECT 1 FROM dual WHERE dummy = 'X') ORDER BY 1", "1/2"},
      {"SELECT (SELECT COUNT(*) FROM dual) x FROM dual", "1"},
      {"SELECT 1 x FROM dual UNION ALL SELECT 2 FROM Dual", "1/2"},
      {"WITH w AS (SELECT 3 n FROM dual) SELECT n x FROM w", "3"},
  };
  ASSERT_EQ(run("CREATE TABLE t (n NUMBER)"), QString());
  ASSERT_EQ(run("INSERT INTO t VALUES (1)"), QString());
  ASSERT_EQ(run("INSERT INTO t VALUES (2)"), QString());
  for (const Case& c : cases) {
    const QString query = QString::fromLatin1(c.query);
    EXPECT_EQ(result(query), QString::fromLatin1(c.rows)) << c.query;
    EXPECT_EQ(run("CREATE OR REPLACE VIEW v AS " + query), QString()) << c.query;
    EXPECT_EQ(result("SELECT x FROM v"), QString::fromLatin1(c.rows)) << c.query;
    EXPECT_EQ(result("SELECT status FROM user_objects WHERE object_name = 'V'"), "VALID") << c.query;
    EXPECT_EQ(result("SELECT text FROM user_views WHERE view_name = 'V'"), query) << c.query;
  }
  // A view over the view reads it, and the dictionary lists no object of DUAL's.
  EXPECT_EQ(run("CREATE VIEW w AS SELECT x || 'y' y FROM v"), QString());
  EXPECT_EQ(result("SELECT y FROM w"), "3y");
  EXPECT_EQ(result("SELECT object_name || ':' || status FROM user_objects ORDER BY 1"), "T:VALID/V:VALID/W:VALID");
}

// A view of another schema over DUAL is made in that schema's file and reads
// the same; that schema's own DUAL is the one its view reads.
TEST_F(ViewsOverDualTest, AViewOfAnotherSchemaOverDual) {
  EnsureUser(QStringLiteral("ADAMS"));
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("SCOTT"), QStringLiteral("DBA"));
  s = Connect();
  EXPECT_EQ(run("CREATE VIEW adams.v AS SELECT dummy || '!' x FROM dual"), QString());
  EXPECT_EQ(result("SELECT x FROM adams.v"), "X!");
  EXPECT_EQ(run("CREATE TABLE adams.dual (dummy VARCHAR2(1))"), QString());
  EXPECT_EQ(run("CREATE VIEW adams.w AS SELECT dummy || '!' x FROM dual"), QString());
  EXPECT_EQ(result("SELECT COUNT(*) FROM adams.w"), "0");
  EXPECT_EQ(result("SELECT status FROM all_objects WHERE owner = 'ADAMS' AND object_name = 'W'"), "VALID");
}

// The schema's own DUAL is the one its views read (here an empty table);
// SYS.DUAL stays the public one.
TEST_F(ViewsOverDualTest, TheSchemasOwnDualHidesThePublicOne) {
  ASSERT_EQ(run("CREATE TABLE dual (dummy VARCHAR2(1))"), QString());
  EXPECT_EQ(run("CREATE VIEW v AS SELECT dummy FROM dual"), QString());
  EXPECT_EQ(result("SELECT COUNT(*) FROM v"), "0");
  EXPECT_EQ(run("CREATE VIEW o AS SELECT dummy FROM scott.dual"), QString());
  EXPECT_EQ(result("SELECT COUNT(*) FROM o"), "0");
  EXPECT_EQ(run("CREATE VIEW p AS SELECT dummy FROM sys.dual"), QString());
  EXPECT_EQ(result("SELECT dummy FROM p"), "X");
  EXPECT_EQ(result("SELECT object_name || ':' || status FROM user_objects ORDER BY 1"), "DUAL:VALID/O:VALID/P:VALID/V:VALID");
}

// A view that groups by the empty set (one row even of no rows) finds its
// DUAL row sources as any other view does, and is as valid as any; a DUAL the
// one-row subquery cannot stand for (sampled, a partition, AS OF a time) is
// refused.
TEST_F(ViewsOverDualTest, ViewsOfOneGroup) {
  struct Case {
    const char* query;
    const char* rows;  // or the error
  };
  const std::vector<Case> cases = {
      {"SELECT COUNT(*) x FROM dual GROUP BY ()", "1"},
      {"SELECT COUNT(*) x FROM dual d, sys.dual GROUP BY ()", "1"},
      {"SELECT SUM(n) x FROM (SELECT 2 n FROM dual d) GROUP BY ()", "2"},
      {"SELECT COUNT(*) x FROM t JOIN dual ON dual.dummy = 'X' GROUP BY ()", "2"},
      {"SELECT COUNT(*) x FROM sys.dual PARTITION (p) GROUP BY ()", "ORA-3001"},
      {"SELECT 1 x FROM sys.dual SAMPLE (50)", "ORA-3001"},
      {"SELECT 1 x FROM sys.dual PARTITION (p)", "ORA-3001"},
      {"SELECT 1 x FROM sys.dual AS OF TIMESTAMP SYSTIMESTAMP", "ORA-3001"},
      // The public DUAL written without SYS. is refused alike.
      {"SELECT COUNT(*) x FROM dual SAMPLE (50) GROUP BY ()", "ORA-3001"},
      {"SELECT 1 x FROM dual SAMPLE (50)", "ORA-3001"},
      {"SELECT 1 x FROM dual AS OF TIMESTAMP SYSTIMESTAMP", "ORA-3001"},
  };
  ASSERT_EQ(run("CREATE TABLE t (n NUMBER)"), QString());
  ASSERT_EQ(run("INSERT INTO t VALUES (1)"), QString());
  ASSERT_EQ(run("INSERT INTO t VALUES (2)"), QString());
  for (const Case& c : cases) {
    const QString query = QString::fromLatin1(c.query);
    const QString made = run("CREATE OR REPLACE VIEW v AS " + query);
    if (made.startsWith(u"ORA-")) {
      EXPECT_EQ(made, QString::fromLatin1(c.rows)) << c.query;
      continue;
    }
    EXPECT_EQ(result("SELECT x FROM v"), QString::fromLatin1(c.rows)) << c.query;
    EXPECT_EQ(result("SELECT status FROM user_objects WHERE object_name = 'V'"), "VALID") << c.query;
  }
}

// The DUAL row sources of a view's query are the outline's, each becoming
// the one-row subquery; what is no row source stays as written.
TEST(ViewsOverDualRoads, TheOutlinesRowSourcesBecomeSubqueries) {
  struct Case {
    const char* sql;
    int subqueries;  // the row sources made one-row subqueries
  };
  const std::vector<Case> cases = {
      {"CREATE VIEW v AS SELECT dual.dummy FROM dual", 1},
      {"CREATE VIEW v AS SELECT d.dummy FROM sys.dual d WHERE d.dummy = 'Y'", 1},
      {"CREATE VIEW v AS SELECT t.n FROM t, dual, \"DUAL\" q ORDER BY t.n", 2},
      {"CREATE VIEW v AS SELECT t.n FROM t JOIN dual ON dual.dummy = t.s AND t.n > 0, dual d2", 2},
      {"CREATE VIEW v AS SELECT t.n FROM t LEFT JOIN sys.dual ON 1 = 1 CROSS JOIN dual", 2},
      {"CREATE VIEW v AS SELECT EXTRACT(YEAR FROM d) y, (SELECT COUNT(*) FROM dual) c FROM t", 1},
      {"CREATE VIEW v AS SELECT 1 x FROM dual WHERE EXISTS (SELECT 1 FROM t, dual WHERE t.n = 1)", 2},
      {"CREATE VIEW v AS SELECT 1 x FROM dual UNION ALL SELECT 2 FROM t GROUP BY n, s", 1},
      {"CREATE VIEW v AS WITH w AS (SELECT 3 n FROM dual) SELECT n FROM w, dual", 2},
      {"CREATE VIEW v AS SELECT n FROM (SELECT 1 n FROM dual) dual", 1},
      {"SELECT sys.dual.dummy, t.n FROM sys.dual, t", 1},
      {"SELECT dummy FROM dual", 0},
  };
  for (const Case& k : cases) {
    const char* c = k.sql;
    const QString sql = QString::fromLatin1(c);
    std::string byOutline;
    try {
      TranslateState outlineState(sql, TranslateOptions{});
      ASSERT_TRUE(outlineState.Outline(true)) << c;
      const Toks v = Normalize(outlineState, SignificantTokens(sql));
      byOutline = roads_test::TokensAndBinds(StoredDual(outlineState, v), {});
    } catch (const EOraError& e) {
      ADD_FAILURE() << c << ": " << roads_test::ErrorText(e);
    }
    EXPECT_EQ(QString::fromStdString(byOutline).count(QStringLiteral("'X'")), k.subqueries) << c << "\n" << byOutline;
  }
}

}  // namespace
