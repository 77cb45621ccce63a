// What the server answers for the types in a MERGE: values converted as they
// are written and compared, and a type error refused at its place in the
// MERGE's text whether or not any row is matched, before a form the engine
// does not run is refused.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/OraSession.h"

using namespace oradb;

namespace {

class MergeTypesAnswers : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    for (const char* sql : {"ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'",
                            "CREATE TABLE tgt (id NUMBER(4), d DATE, n NUMBER, name VARCHAR2(10))",
                            "INSERT INTO tgt VALUES (1, DATE '2021-03-01', 5, 'one')",
                            "CREATE TABLE src (id NUMBER(4), n NUMBER, txt VARCHAR2(10), d DATE)",
                            "INSERT INTO src VALUES (1, 7, '02-FEB-22', DATE '2020-01-01')",
                            "INSERT INTO src VALUES (2, 8, '03-MAR-23', DATE '2022-06-30')"})
      s->ExecSQL(QString::fromLatin1(sql));
    s->Commit();
  }

  // "ORA-n at offset", or "done" when the statement ran.
  std::string outcome(const char* sql) {
    try {
      s->ExecSQL(QString::fromUtf8(sql));
    } catch (const EOraError& e) {
      s->Rollback();
      return "ORA-" + std::to_string(e.ErrorCode()) + " at " + std::to_string(e.ErrorOffset());
    }
    return "done";
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(MergeTypesAnswers, ValuesConvertToTheColumnsTheyAreWrittenInto) {
  struct Case {
    const char* merge;
    const char* rows;  // of tgt after it, by id
  };
  const Case cases[] = {
      // a text into a DATE and a NUMBER, a number into a VARCHAR2
      {"MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.d = s.txt, t.name = s.n * 2",
       "1|2022-02-02|5|14"},
      // the insert's values and its WHERE comparing a date with a text
      {"MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id, n, name, d) VALUES (s.id, TO_CHAR(s.n), s.txt, s.txt) "
       "WHERE s.d > '01-JAN-21'",
       "1|2021-03-01|5|one;2|2023-03-03|8|03-MAR-23"},
      {"MERGE INTO tgt t USING (SELECT id + 1 id, txt FROM src WHERE id = 1) s ON (t.id = s.id) WHEN NOT MATCHED THEN "
       "INSERT (id, n) VALUES (s.id, 3) WHERE s.txt < SYSDATE",
       "1|2021-03-01|5|one;2||3|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge);
    EXPECT_EQ(outcome(c.merge), "done");
    EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT id, TO_CHAR(d, 'YYYY-MM-DD'), n, name FROM tgt ORDER BY id")).join(u';'),
              QString::fromLatin1(c.rows));
    s->Rollback();
  }
}

TEST_F(MergeTypesAnswers, ATypeErrorIsRefusedWhereItStands) {
  struct Case {
    const char* merge;
    const char* outcome;
  };
  const Case cases[] = {
      // a number into a DATE, a DATE into a NUMBER: refused with no row matched
      {"MERGE INTO tgt t USING src s ON (t.id = s.id + 100) WHEN MATCHED THEN UPDATE SET t.d = s.n + 'x'", "ORA-932 at 87"},
      {"MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id, n) VALUES (s.id, s.d)", "ORA-932 at 97"},
      {"MERGE INTO tgt t USING src s ON (t.d = s.n) WHEN MATCHED THEN UPDATE SET t.name = 'x'", "ORA-932 at 39"},
      // before a form the engine does not run: an update condition beside DELETE WHERE, an INSERT without its columns
      {"MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.d = s.id WHERE s.n > 0 DELETE WHERE t.n > 9",
       "ORA-932 at 81"},
      {"MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.n = 1 WHERE s.n > 0 DELETE WHERE t.n > 9",
       "ORA-3001 at 0"},
      {"MERGE INTO tgt t USING src s ON (t.d = s.id) WHEN NOT MATCHED THEN INSERT VALUES (s.id, s.d, s.n, s.txt)", "ORA-932 at 39"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.merge), c.outcome) << c.merge;
  EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT COUNT(*) FROM tgt")).join(u';'), QStringLiteral("1"));
}

}  // namespace
