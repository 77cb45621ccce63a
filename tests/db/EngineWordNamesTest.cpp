// Names the server takes but the engine's own parser reserves (LIMIT, ESCAPE,
// DEFERRABLE, FULL, COMMIT ...): tables are made with such columns, and
// queries, writes and the dictionary read them, written bare or quoted.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"

using namespace oradb;

namespace {

class EngineWordNamesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  // The first column's heading and every row's fields joined by "|", rows by "/"; or the error's code.
  QString result(const char* sql) {
    try {
      TOraQuery q;
      q.SetSession(s.get());
      q.SetSQLText(QString::fromUtf8(sql));
      if (!QString::fromUtf8(sql).startsWith(u"SELECT")) {
        q.ExecSQL();
        return QStringLiteral("done");
      }
      q.Open();
      QStringList rows;
      for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i) fields << q.Fields(i)->AsString();
        rows << fields.join(u'|');
      }
      return q.Fields(0)->FieldName() + u':' + rows.join(u'/');
    } catch (const EOraError& e) {
      return QStringLiteral("ORA-%1").arg(e.ErrorCode());
    }
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(EngineWordNamesTest, ColumnsNamedLikeTheEnginesWordsAreMadeReadAndWritten) {
  struct Case {
    const char* sql;
    const char* expected;
  };
  const Case cases[] = {
      {"CREATE TABLE w (id NUMBER, limit NUMBER, escape VARCHAR2(3), deferrable NUMBER, full NUMBER, raise NUMBER, commit NUMBER)",
       "done"},
      {"CREATE TABLE w2 (transaction NUMBER, natural NUMBER, glob NUMBER, notnull NUMBER, references NUMBER)", "done"},
      {"INSERT INTO w (id, limit, escape, deferrable, full, raise, commit) VALUES (1, 2, 'e', 3, 4, 5, 6)", "done"},
      {"INSERT INTO w VALUES (2, 20, 'f', 30, 40, 50, 60)", "done"},
      {"SELECT limit, escape, deferrable, full, raise, commit FROM w WHERE limit = 2 ORDER BY limit", "LIMIT:2|e|3|4|5|6"},
      {"SELECT k.limit + 1 FROM w k ORDER BY k.id", "K.LIMIT+1:3/21"},
      {"UPDATE w SET limit = limit + 1 WHERE escape = 'e'", "done"},
      {"SELECT \"LIMIT\" FROM w WHERE id = 1", "LIMIT:3"},
      {"SELECT MAX(limit) FROM w GROUP BY escape ORDER BY 1", "MAX(LIMIT):3/20"},
      {"SELECT limit FROM w ORDER BY id FETCH FIRST 1 ROWS ONLY", "LIMIT:3"},
      {"SELECT 1 limit, 2 escape FROM dual", "LIMIT:1|2"},
      {"SELECT a.id FROM w a LEFT JOIN w b ON a.limit = b.limit ORDER BY a.id", "ID:1/2"},
      {"SELECT column_name FROM user_tab_columns WHERE table_name = 'W2' ORDER BY column_id",
       "COLUMN_NAME:TRANSACTION/NATURAL/GLOB/NOTNULL/REFERENCES"},
      {"SELECT deferrable, deferred FROM user_constraints WHERE table_name = 'W'", "DEFERRABLE:"},
      // the words keep their own meaning where they are not names
      {"SELECT id FROM w a FULL OUTER JOIN w b USING (id) ORDER BY id", "ID:1/2"},
      {"SELECT id FROM w WHERE escape LIKE 'e!%' ESCAPE '!'", "ID:"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), QString::fromUtf8(c.expected)) << c.sql;
}

}  // namespace
