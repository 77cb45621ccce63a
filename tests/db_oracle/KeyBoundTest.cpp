// A repeated INSERT ... VALUES into a table whose key is its row id passes
// the table's highest key from one run to the next instead of reading it per
// row. Whatever ran between two runs, the rows must keep the order they were
// written in, and the table its layout exactly when the keys kept ascending:
// each case runs the same bound text before and after a change.
#include "OracleFixture.h"

#include "db/OraError.h"

#include <climits>

using namespace oradb;

namespace {

constexpr int kNullKey = INT_MIN;

// A key written through the repeated text (0: none), or a statement; with the answer expected.
struct KeyStep {
  int key;
  const char* sql;
  const char* expected = "";
};

struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
  const char* rows;  // the keys afterwards, in the order the rows come
  bool rowIdAfter;   // the key is still the row id
};

class KeyBoundTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE TABLE k (id NUMBER(10) CONSTRAINT pk_k PRIMARY KEY, name VARCHAR2(20))"});
  }
  QString Insert(int key) {
    binds[0].value = key == kNullKey ? QVariant() : QVariant(key);
    binds[1].value = QStringLiteral("row %1").arg(key);
    return Run(insertSql, binds);
  }
  // The keys in the order the rows come without ORDER BY (the name keeps
  // the engine from reading the key's index alone, which is in key order).
  QString Ids() {
    QStringList ids;
    for (const QString& row : Run(QStringLiteral("SELECT id, name FROM k")).split(u';', Qt::SkipEmptyParts)) ids << row.section(u'|', 0, 0);
    return ids.join(u';');
  }
  bool KeyIsRowId() {
    return Run(QStringLiteral("SELECT COUNT(*) FROM k WHERE ROWID = id")) == Run(QStringLiteral("SELECT COUNT(*) FROM k"));
  }
  void RunSteps(const std::vector<KeyStep>& steps, const char* name) {
    for (const KeyStep& step : steps) {
      const QString got = step.key ? Insert(step.key) : Run(QString::fromUtf8(step.sql));
      EXPECT_EQ(got, QString::fromUtf8(step.expected)) << name << ": " << (step.key ? std::to_string(step.key) : std::string(step.sql));
    }
  }

  // One text object for every run, as row-by-row callers hold it.
  const QString insertSql = QStringLiteral("INSERT INTO k (id, name) VALUES (:id, :name)");
  std::vector<OraBind> binds{{QStringLiteral("ID"), {}, ptInput}, {QStringLiteral("NAME"), {}, ptInput}};
};

TEST_F(KeyBoundTest, WhatRunsBetweenTwoRunsIsSeen) {
  const std::vector<KeyCase> cases{
      {"nothing between, a higher key", {{10, nullptr}, {20, nullptr}, {30, nullptr}}, "10;20;30", true},
      {"nothing between, a lower key", {{10, nullptr}, {20, nullptr}, {15, nullptr}}, "10;20;15", false},
      {"another text writes a higher key", {{10, nullptr}, {0, "INSERT INTO k VALUES (30, 'other')"}, {20, nullptr}}, "10;30;20", false},
      {"a query's rows bring a higher key", {{10, nullptr}, {0, "INSERT INTO k SELECT 30, 'query' FROM dual"}, {20, nullptr}}, "10;30;20", false},
      {"MERGE brings a higher key",
       {{10, nullptr},
        {0, "MERGE INTO k USING (SELECT 30 id FROM dual) s ON (k.id = s.id) WHEN NOT MATCHED THEN INSERT (id, name) VALUES (s.id, 'merge')"},
        {20, nullptr}},
       "10;30;20",
       false},
      {"a block writes a higher key", {{10, nullptr}, {0, "BEGIN INSERT INTO k VALUES (30, 'block'); END;"}, {20, nullptr}}, "10;30;20", false},
      {"a trigger of another table writes a higher key",
       {{0, "CREATE TABLE feed (id NUMBER(10))"},
        {0, "CREATE TRIGGER feed_ai AFTER INSERT ON feed FOR EACH ROW BEGIN INSERT INTO k VALUES (:NEW.id, 'trigger'); END;"},
        {10, nullptr},
        {0, "INSERT INTO feed VALUES (30)"},
        {20, nullptr}},
       "10;30;20",
       false},
      {"the highest key deleted", {{10, nullptr}, {30, nullptr}, {0, "DELETE FROM k WHERE id = 30"}, {20, nullptr}}, "10;20", true},
      {"every row deleted", {{10, nullptr}, {30, nullptr}, {0, "DELETE FROM k"}, {20, nullptr}}, "20", true},
      {"another column updated", {{10, nullptr}, {30, nullptr}, {0, "UPDATE k SET name = 'changed' WHERE id = 30"}, {40, nullptr}}, "10;30;40", true},
      {"the highest key updated", {{10, nullptr}, {30, nullptr}, {0, "UPDATE k SET id = 25 WHERE id = 30"}, {20, nullptr}}, "10;25;20", false},
      {"rolled back to a savepoint",
       {{10, nullptr}, {0, "SAVEPOINT s1"}, {30, nullptr}, {0, "ROLLBACK TO s1"}, {20, nullptr}},
       "10;20",
       true},
      {"rolled back", {{10, nullptr}, {0, "COMMIT"}, {30, nullptr}, {0, "ROLLBACK"}, {20, nullptr}}, "10;20", true},
      {"committed", {{10, nullptr}, {20, nullptr}, {0, "COMMIT"}, {15, nullptr}}, "10;20;15", false},
      {"the same text failed on a duplicate", {{10, nullptr}, {30, nullptr}, {30, nullptr, "ORA-00001"}, {20, nullptr}}, "10;30;20", false},
      {"the same text failed on a NULL key", {{10, nullptr}, {30, nullptr}, {kNullKey, nullptr, "ORA-01400"}, {20, nullptr}}, "10;30;20", false},
      {"the same text failed, then a higher key", {{10, nullptr}, {kNullKey, nullptr, "ORA-01400"}, {20, nullptr}}, "10;20", true},
      {"a column added", {{10, nullptr}, {30, nullptr}, {0, "ALTER TABLE k ADD (qty NUMBER(5))"}, {20, nullptr}}, "10;30;20", false},
      {"a column added, then a higher key", {{10, nullptr}, {0, "ALTER TABLE k ADD (qty NUMBER(5))"}, {20, nullptr}}, "10;20", true},
  };
  for (const KeyCase& c : cases) {
    Exec({"DROP TABLE k", "CREATE TABLE k (id NUMBER(10) CONSTRAINT pk_k PRIMARY KEY, name VARCHAR2(20))"});
    Run(QStringLiteral("DROP TABLE feed"));
    RunSteps(c.steps, c.name);
    EXPECT_EQ(Ids(), QString::fromUtf8(c.rows)) << c.name;
    EXPECT_EQ(KeyIsRowId(), c.rowIdAfter) << c.name;
    Run(QStringLiteral("ROLLBACK"));
  }
}

TEST_F(KeyBoundTest, AnotherSessionsRowsAreSeen) {
  EXPECT_EQ(Insert(10), QString());
  EXPECT_EQ(Run(QStringLiteral("COMMIT")), QString());
  auto other = Connect();
  std::vector<OraBind> none;
  other->Connection().Execute(QStringLiteral("INSERT INTO k VALUES (30, 'other session')"), none, {});
  other->Connection().Commit();
  EXPECT_EQ(Insert(20), QString());
  EXPECT_EQ(Ids(), QStringLiteral("10;30;20"));
  EXPECT_FALSE(KeyIsRowId());
}

TEST_F(KeyBoundTest, ARunThatCouldNotKeepTheOrderLeavesNoBound) {
  EXPECT_EQ(Insert(10), QString());
  EXPECT_EQ(Insert(30), QString());
  {
    // While a cursor reads the table it keeps its layout: the row takes the key's place.
    std::vector<OraBind> none;
    auto open = s->Connection().Execute(QStringLiteral("SELECT id FROM k"), none, {});
    EXPECT_EQ(Insert(20), QString());
  }
  EXPECT_EQ(Ids(), QStringLiteral("10;20;30"));
  // 25 is below the highest key (30), not only above the last one written (20).
  EXPECT_EQ(Insert(25), QString());
  EXPECT_EQ(Ids(), QStringLiteral("10;20;30;25"));
  EXPECT_FALSE(KeyIsRowId());
}

}  // namespace
