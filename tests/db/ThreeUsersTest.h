#pragma once
// Three users with a table each side (HR's D, SCOTT's E), their sessions, and
// a script of steps each run by one of them with the answer it must give.
#include "DbTestSupport.h"

#include <initializer_list>
#include <memory>

class ThreeUsersTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    EnsureUser(QStringLiteral("BOB"));
    hr = Connect(QStringLiteral("HR"));
    scott = Connect(QStringLiteral("SCOTT"));
    bob = Connect(QStringLiteral("BOB"));
    hr->ExecSQL(QStringLiteral("CREATE TABLE d (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
    for (const char* row : {"1, 'one'", "2, 'two'", "3, 'three'"})
      hr->ExecSQL(QStringLiteral("INSERT INTO d VALUES (%1)").arg(QLatin1String(row)));
    hr->Commit();
    scott->ExecSQL(QStringLiteral("CREATE TABLE e (id NUMBER, d_id NUMBER)"));
    scott->ExecSQL(QStringLiteral("INSERT INTO e VALUES (10, 1)"));
    scott->ExecSQL(QStringLiteral("INSERT INTO e VALUES (20, 2)"));
    scott->Commit();
  }

  struct Step {
    char who;  // h(r), s(cott), b(ob)
    const char* sql;
    const char* expected;  // a query's rows, else the error's code ("ORA-942"; "" when it runs)
  };
  void runSteps(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.sql);
      oradb::TOraSession& s = step.who == 'h' ? *hr : step.who == 'b' ? *bob : *scott;
      const QString sql = QString::fromLatin1(step.sql);
      const bool query = sql.startsWith(QLatin1String("SELECT")) || sql.startsWith(QLatin1String("WITH"));
      const QString got = query ? RowsOrCode(s, sql) : ErrorCodeOf(s, sql);
      EXPECT_EQ(got, QString::fromLatin1(step.expected)) << (got.startsWith(u'O') ? ErrorOf(s, sql) : QString()).toStdString();
    }
  }

  std::unique_ptr<oradb::TOraSession> hr, scott, bob;
};
