// Views over another user's tables: kept by the engine beside the owner's
// schema and read through the grants the server asks for.
#include "DbTestSupport.h"

#include "db/OraError.h"

using namespace oradb;

namespace {


class OtherUsersViewsTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    EnsureUser(QStringLiteral("BOB"));
    hr = Connect(QStringLiteral("HR"));
    scott = Connect(QStringLiteral("SCOTT"));
    bob = Connect(QStringLiteral("BOB"));
    hr->ExecSQL(QStringLiteral("CREATE TABLE d (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
    hr->ExecSQL(QStringLiteral("INSERT INTO d VALUES (1, 'one')"));
    hr->ExecSQL(QStringLiteral("INSERT INTO d VALUES (2, 'two')"));
    hr->ExecSQL(QStringLiteral("INSERT INTO d VALUES (3, 'three')"));
    hr->Commit();
    hr->ExecSQL(QStringLiteral("GRANT SELECT ON d TO scott"));
    scott->ExecSQL(QStringLiteral("CREATE TABLE e (id NUMBER, d_id NUMBER)"));
    scott->ExecSQL(QStringLiteral("INSERT INTO e VALUES (10, 1)"));
    scott->ExecSQL(QStringLiteral("INSERT INTO e VALUES (20, 2)"));
    scott->Commit();
  }
  // A query's rows, or what any other statement ends with (empty when it runs).
  static QString run(TOraSession& s, const char* sql) {
    const QString q = QString::fromLatin1(sql);
    if (q.startsWith(QLatin1String("SELECT"))) return RowsOrCode(s, q);
    return ErrorOf(s, q);
  }
  std::unique_ptr<TOraSession> hr, scott, bob;
};

TEST_F(OtherUsersViewsTest, Explore) {
  for (const char* sql : {"CREATE VIEW v AS SELECT id, name FROM hr.d",
                          "SELECT * FROM v ORDER BY id",
                          "SELECT * FROM scott.v ORDER BY id",
                          "SELECT v.name FROM scott.v WHERE id = 2",
                          "SELECT COUNT(*) FROM v",
                          "SELECT e.id, v.name FROM e JOIN v ON v.id = e.d_id ORDER BY 1",
                          "SELECT name FROM v WHERE ROWNUM <= 1",
                          "CREATE VIEW w (a, b) AS SELECT id, name FROM v WHERE id > 1",
                          "SELECT * FROM w ORDER BY a",
                          "SELECT column_name, data_type FROM user_tab_columns WHERE table_name = 'W' ORDER BY column_id",
                          "SELECT text FROM user_views WHERE view_name = 'V'",
                          "SELECT name, referenced_owner, referenced_name FROM user_dependencies WHERE name IN ('V','W') ORDER BY 1, 3",
                          "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW' ORDER BY 1",
                          "GRANT SELECT ON v TO bob",
                          "INSERT INTO v VALUES (5, 'five')",
                         }) {
    std::cerr << sql << "\n  -> " << run(*scott, sql).toStdString() << "\n";
  }
  for (const char* sql : {"SELECT * FROM scott.v ORDER BY id", "SELECT * FROM scott.w", "SELECT COUNT(*) FROM scott.v",
                          "SELECT x.name FROM scott.v x WHERE x.id = 3"}) {
    std::cerr << "bob: " << sql << "\n  -> " << run(*bob, sql).toStdString() << "\n";
  }
  hr->ExecSQL(QStringLiteral("DROP TABLE d"));
  for (const char* sql : {"SELECT * FROM v", "SELECT object_name, status FROM user_objects WHERE object_type = 'VIEW' ORDER BY 1"})
    std::cerr << "after drop: " << sql << "\n  -> " << run(*scott, sql).toStdString() << "\n";
}

}  // namespace
