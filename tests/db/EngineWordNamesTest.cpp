// Names the server takes but the engine's own parser reserves (LIMIT, ESCAPE,
// DEFERRABLE, FULL, COMMIT ...): tables are made with such columns, and
// queries, writes and the dictionary read them, written bare or quoted.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraSQL.h"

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

  // What a row change returns into its binds, each bind's value joined by "|"; or the error's code.
  QString returned(const char* sql) {
    try {
      TOraSQL q;
      q.SetSession(s.get());
      q.SetSQLText(QString::fromUtf8(sql));
      for (int i = 0; i < q.Params().Count(); ++i) q.Params().Items(i)->SetParamType(ptOutput);
      q.Execute();
      QStringList values;
      for (int i = 0; i < q.Params().Count(); ++i) values << q.Params().Items(i)->AsString();
      return values.join(u'|');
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

// Such a name where a join's USING lists it, where RETURNING reads it, and as
// a stored function's name, called alone, within another call and from a
// package.
TEST_F(EngineWordNamesTest, NamesInUsingReturningAndCallsAnswer) {
  struct Case {
    const char* sql;
    const char* expected;
    bool returns = false;  // a row change whose binds receive what it returns
  };
  const Case cases[] = {
      {"CREATE TABLE a (id NUMBER, limit NUMBER, escape VARCHAR2(3))", "done"},
      {"CREATE TABLE b (limit NUMBER, note VARCHAR2(10))", "done"},
      {"INSERT INTO a VALUES (1, 10, 'x')", "done"},
      {"INSERT INTO b VALUES (10, 'ten')", "done"},
      {"INSERT INTO b VALUES (20, 'twenty')", "done"},
      {"SELECT limit, id, note FROM a JOIN b USING (limit)", "LIMIT:10|1|ten"},
      {"SELECT limit, note FROM b LEFT JOIN a USING (limit) ORDER BY limit", "LIMIT:10|ten/20|twenty"},
      {"SELECT COUNT(*) FROM a FULL JOIN b USING (limit)", "COUNT(*):2"},
      {"INSERT INTO a (id, limit, escape) VALUES (2, 20, 'y') RETURNING limit INTO :l", "20", true},
      {"UPDATE a SET limit = limit + 1 WHERE id = 1 RETURNING limit, id INTO :l, :i", "11|1", true},
      {"UPDATE a x SET escape = 'z' WHERE x.id = 2 RETURNING x.limit * 2, escape INTO :l, :e", "40|z", true},
      {"DELETE FROM a WHERE id = 2 RETURNING limit INTO :l", "20", true},
      {"CREATE FUNCTION limit(n NUMBER) RETURN NUMBER IS BEGIN RETURN n * 2; END;", "done"},
      {"SELECT limit(3) twice FROM dual", "TWICE:6"},
      {"SELECT id FROM a WHERE limit(limit) = 22", "ID:1"},
      {"SELECT NVL(limit(id), 0) + 1 r FROM a", "R:3"},
      {"CREATE PACKAGE words AS FUNCTION glob(n NUMBER) RETURN NUMBER; END;", "done"},
      {"CREATE PACKAGE BODY words AS FUNCTION glob(n NUMBER) RETURN NUMBER IS BEGIN RETURN n + 100; END; END;", "done"},
      {"SELECT words.glob(limit) r FROM a", "R:111"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.returns ? returned(c.sql) : result(c.sql), QString::fromUtf8(c.expected)) << c.sql;
}

}  // namespace
