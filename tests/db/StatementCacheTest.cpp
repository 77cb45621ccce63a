// A session keeps what each statement text became (its translation and a
// prepared statement): what runs again must still answer what the text says
// now, under the session's settings now, with the values bound now.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/OraSession.h"

#include <atomic>
#include <map>
#include <thread>

using namespace oradb;

namespace {

class StatementCacheTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    exec(QStringLiteral("CREATE TABLE cache_t (id NUMBER(10) PRIMARY KEY, name VARCHAR2(40), hired DATE)"));
  }

  // The first column of the rows, joined by ";".
  QString rows(const QString& sql, std::vector<OraBind>& binds) {
    auto cursor = s->Connection().Execute(sql, binds, {});
    std::vector<std::vector<QVariant>> out;
    while (cursor->Fetch(0, out)) {
    }
    QStringList text;
    for (const auto& row : out) text << (row.at(0).isNull() ? QStringLiteral("NULL") : row.at(0).toString());
    return text.join(u';');
  }
  QString rows(const QString& sql) {
    std::vector<OraBind> none;
    return rows(sql, none);
  }
  void exec(const QString& sql) {
    std::vector<OraBind> none;
    s->Connection().Execute(sql, none, {});
  }

  std::unique_ptr<TOraSession> s;
};

// The same string object, changed in place between executions, runs its new text.
TEST_F(StatementCacheTest, AStringChangedInPlaceRunsItsNewText) {
  exec(QStringLiteral("INSERT INTO cache_t (id, name) VALUES (1, 'one')"));
  exec(QStringLiteral("INSERT INTO cache_t (id, name) VALUES (2, 'two')"));
  QString sql = QStringLiteral("SELECT name FROM cache_t WHERE id = 1");
  sql.detach();
  EXPECT_EQ(rows(sql), QStringLiteral("one"));
  sql[sql.size() - 1] = u'2';
  EXPECT_EQ(rows(sql), QStringLiteral("two"));
  sql.replace(QStringLiteral("name"), QStringLiteral("id  "));
  EXPECT_EQ(rows(sql), QStringLiteral("2"));
}

// A cached statement comparing a DATE with a text reads the text with the
// date format the session has when it runs.
TEST_F(StatementCacheTest, ACachedStatementFollowsTheSessionsDateFormat) {
  exec(QStringLiteral("INSERT INTO cache_t (id, hired) VALUES (1, DATE '2020-03-05')"));
  const QString sql = QStringLiteral("SELECT id FROM cache_t WHERE hired = '05.03.2020'");
  exec(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD.MM.YYYY'"));
  EXPECT_EQ(rows(sql), QStringLiteral("1"));
  exec(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'MM.DD.YYYY'"));
  EXPECT_EQ(rows(sql), QString());  // now May 3rd
  s->SetDateFormat(QStringLiteral("DD.MM.YYYY"));  // the program's setting, not a statement
  EXPECT_EQ(rows(sql), QStringLiteral("1"));
}

// Values bound to a repeated statement arrive as they are, each execution its own.
TEST_F(StatementCacheTest, BoundValuesArriveAsTheyAre) {
  struct Case {
    QVariant value;
    const char* expected;
  };
  const Case cases[] = {
      {QStringLiteral("plain"), "plain"},
      {QString::fromUtf8("Grüße, 東京"), "Grüße, 東京"},
      {QString::fromUtf8("emoji \xF0\x9F\x98\x80 pair"), "emoji \xF0\x9F\x98\x80 pair"},
      {QString(), "NULL"},
      {QStringLiteral(""), "NULL"},  // the server's empty string is NULL
      {QVariant(), "NULL"},
      {42, "42"},
      {qlonglong(1) << 40, "1099511627776"},
      {2.5, "2.5"},
      {QStringLiteral("x").repeated(40), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  const QString insert = QStringLiteral("INSERT INTO cache_t (id, name) VALUES (:id, :name)");
  std::vector<OraBind> binds{{QStringLiteral("ID"), {}, ptInput}, {QStringLiteral("NAME"), {}, ptInput}};
  int id = 0;
  for (const Case& c : cases) {
    binds[0].value = ++id;
    binds[1].value = c.value;
    s->Connection().Execute(insert, binds, {});
  }
  std::vector<OraBind> key{{QStringLiteral("ID"), {}, ptInput}};
  id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    key[0].value = ++id;
    EXPECT_EQ(rows(QStringLiteral("SELECT NVL(name, 'NULL') FROM cache_t WHERE id = :id"), key), QString::fromUtf8(c.expected));
  }
  // A text longer than the column is refused, the statement used again after it.
  binds[0].value = 100;
  binds[1].value = QStringLiteral("y").repeated(41);
  EXPECT_THROW(s->Connection().Execute(insert, binds, {}), EOraError);
  binds[1].value = QStringLiteral("fits");
  s->Connection().Execute(insert, binds, {});
  key[0].value = 100;
  EXPECT_EQ(rows(QStringLiteral("SELECT name FROM cache_t WHERE id = :id"), key), QStringLiteral("fits"));
}

// One session used from two threads at once (a background fetch while the
// owner thread runs statements): the session's lock serializes every use of
// the engine handle, which has no lock of its own.
TEST_F(StatementCacheTest, ASessionUsedFromTwoThreadsAtOnceAnswersBoth) {
  for (int i = 1; i <= 50; ++i) exec(QStringLiteral("INSERT INTO cache_t (id, name) VALUES (%1, 'n%1')").arg(i));
  s->Connection().Commit();
  OraConnection& c = s->Connection();
  std::atomic<int> fetched{0};
  std::thread reader([&] {
    const QString sql = QStringLiteral("SELECT name FROM cache_t WHERE id <= :id ORDER BY id");
    std::vector<OraBind> binds{{QStringLiteral("ID"), 50, ptInput}};
    for (int round = 0; round < 40; ++round) {
      auto cursor = c.Execute(sql, binds, {});
      std::vector<std::vector<QVariant>> rows;
      while (cursor->Fetch(7, rows)) {
      }
      fetched += int(rows.size());
    }
  });
  const QString insert = QStringLiteral("INSERT INTO cache_t (id, name) VALUES (:id, :name)");
  std::vector<OraBind> binds{{QStringLiteral("ID"), {}, ptInput}, {QStringLiteral("NAME"), {}, ptInput}};
  for (int i = 100; i < 300; ++i) {
    binds[0].value = i;
    binds[1].value = QStringLiteral("row %1").arg(i);
    c.Execute(insert, binds, {});
  }
  reader.join();
  c.Commit();
  EXPECT_EQ(fetched.load(), 40 * 50);
  EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cache_t")), QStringLiteral("250"));
}

// What a session keeps for a text (its translation, the prepared statement,
// the described columns, the grants it was checked under) never outlives
// what it was made from: each text runs once, something changes (in the same
// session, another session of the same user or the owner's session), and the
// very same string runs again and answers as the changed server does.
class StatementCacheFreshnessTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    sessions['S'] = Connect(QStringLiteral("SCOTT"));  // owns the tables
    sessions['T'] = Connect(QStringLiteral("SCOTT"));  // another session of the owner
    sessions['H'] = Connect(QStringLiteral("HR"));     // reads them through grants
  }

  struct Step {
    char who;
    const char* sql;
  };
  void run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.sql);
      std::vector<OraBind> none;
      ASSERT_NO_THROW(sessions.at(step.who)->Connection().Execute(QString::fromUtf8(step.sql), none, {}));
    }
  }
  // The rows of a query (columns joined by "|", rows by ";") or the error as "ORA-nnnnn".
  static QString answer(OraConnection& c, const QString& sql, std::vector<OraBind>& binds) {
    try {
      auto cursor = c.Execute(sql, binds, {});
      std::vector<std::vector<QVariant>> out;
      while (cursor->Fetch(0, out)) {
      }
      QStringList rows;
      for (const auto& row : out) {
        QStringList cells;
        for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        rows << cells.join(u'|');
      }
      return rows.join(u';');
    } catch (const EOraError& e) {
      return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QChar(u'0'));
    }
  }

  std::map<char, std::unique_ptr<TOraSession>> sessions;
};

TEST_F(StatementCacheFreshnessTest, ACachedTextAnswersWhatTheServerSaysNow) {
  struct Case {
    const char* what;
    std::vector<Step> setup;
    char reader;
    const char* text;   // run before and after the change, the same string object
    const char* value;  // bound to :V, or none
    const char* probe;  // what the answer is read from when the text is no query
    const char* before;
    std::vector<Step> change;
    const char* after;
  };
  const Case cases[] = {
      {"a grant revoked",
       {{'S', "CREATE TABLE c1 (n NUMBER)"}, {'S', "INSERT INTO c1 VALUES (1)"}, {'S', "COMMIT"}, {'S', "GRANT SELECT ON c1 TO hr"}},
       'H', "SELECT n FROM scott.c1", nullptr, nullptr, "1",
       {{'S', "REVOKE SELECT ON c1 FROM hr"}}, "ORA-00942"},
      {"a grant revoked while the reader's transaction is open",
       {{'S', "CREATE TABLE c2 (n NUMBER)"}, {'S', "INSERT INTO c2 VALUES (1)"}, {'S', "COMMIT"}, {'S', "GRANT SELECT ON c2 TO hr"},
        {'H', "CREATE TABLE h2 (n NUMBER)"}},
       'H', "SELECT n FROM scott.c2", nullptr, nullptr, "1",
       {{'H', "INSERT INTO h2 VALUES (1)"}, {'S', "REVOKE SELECT ON c2 FROM hr"}}, "ORA-00942"},
      {"a grant given",
       {{'S', "CREATE TABLE c3 (n NUMBER)"}, {'S', "INSERT INTO c3 VALUES (3)"}, {'S', "COMMIT"}},
       'H', "SELECT n FROM scott.c3", nullptr, nullptr, "ORA-00942",
       {{'S', "GRANT SELECT ON c3 TO hr"}}, "3"},
      {"a table dropped by another session",
       {{'S', "CREATE TABLE c4 (n NUMBER)"}, {'S', "INSERT INTO c4 VALUES (4)"}, {'S', "COMMIT"}},
       'S', "SELECT n FROM c4", nullptr, nullptr, "4",
       {{'T', "DROP TABLE c4"}}, "ORA-00942"},
      {"a table made again with other columns by another session",
       {{'S', "CREATE TABLE c5 (n NUMBER)"}, {'S', "INSERT INTO c5 VALUES (5)"}, {'S', "COMMIT"}},
       'S', "SELECT * FROM c5", nullptr, nullptr, "5",
       {{'T', "DROP TABLE c5 PURGE"}, {'T', "CREATE TABLE c5 (a VARCHAR2(5), b NUMBER)"}, {'T', "INSERT INTO c5 VALUES ('x', 2)"},
        {'T', "COMMIT"}},
       "x|2"},
      {"a column added by another session",
       {{'S', "CREATE TABLE c6 (n NUMBER)"}, {'S', "INSERT INTO c6 VALUES (6)"}, {'S', "COMMIT"}},
       'S', "SELECT * FROM c6", nullptr, nullptr, "6",
       {{'T', "ALTER TABLE c6 ADD (m NUMBER DEFAULT 7)"}}, "6|7"},
      {"a column widened by another session",
       {{'S', "CREATE TABLE c7 (s VARCHAR2(5))"}},
       'S', "INSERT INTO c7 VALUES (:v)", "abcdefgh", "SELECT COUNT(*) FROM c7", "ORA-12899",
       {{'T', "ALTER TABLE c7 MODIFY (s VARCHAR2(10))"}}, "1"},
      {"a column's scale changed by the same session",
       {{'S', "CREATE TABLE c8 (x NUMBER(6,2))"}},
       'S', "INSERT INTO c8 VALUES (:v)", "1.26", "SELECT SUM(x) FROM c8", "1.26",
       {{'S', "COMMIT"}, {'S', "DELETE FROM c8"}, {'S', "ALTER TABLE c8 MODIFY (x NUMBER(6,1))"}}, "1.3"},
      {"a trigger made by another session",
       {{'S', "CREATE TABLE c9 (n NUMBER)"}},
       'S', "INSERT INTO c9 VALUES (:v)", "2", "SELECT SUM(n) FROM c9", "2",
       {{'S', "COMMIT"},
        {'T', "CREATE TRIGGER c9_times_ten BEFORE INSERT ON c9 FOR EACH ROW BEGIN :NEW.n := :NEW.n * 10; END;"}},
       "22"},
      {"a view replaced by another session",
       {{'S', "CREATE TABLE c10t (n NUMBER)"}, {'S', "INSERT INTO c10t VALUES (10)"}, {'S', "COMMIT"},
        {'S', "CREATE VIEW c10 AS SELECT n AS x FROM c10t"}},
       'S', "SELECT x FROM c10", nullptr, nullptr, "10",
       {{'T', "CREATE OR REPLACE VIEW c10 AS SELECT n * 2 AS x FROM c10t"}}, "20"},
      {"a column narrowed by another session",
       {{'S', "CREATE TABLE c12 (s VARCHAR2(10))"}},
       'S', "INSERT INTO c12 VALUES (:v)", "abcdefgh", "SELECT COUNT(*) FROM c12", "1",
       {{'S', "ROLLBACK"}, {'T', "ALTER TABLE c12 MODIFY (s VARCHAR2(5))"}}, "ORA-12899"},
      {"an INSERT grant revoked",
       {{'S', "CREATE TABLE c13 (s VARCHAR2(10))"}, {'S', "GRANT SELECT, INSERT ON c13 TO hr"}},
       'H', "INSERT INTO scott.c13 VALUES (:v)", "abc", "SELECT COUNT(*) FROM scott.c13", "1",
       {{'H', "ROLLBACK"}, {'S', "REVOKE INSERT ON c13 FROM hr"}}, "ORA-01031"},
      {"an INSERT grant revoked while the inserter's transaction is open",
       {{'S', "CREATE TABLE c14 (s VARCHAR2(10))"}, {'S', "GRANT SELECT, INSERT ON c14 TO hr"}, {'H', "CREATE TABLE h14 (n NUMBER)"}},
       'H', "INSERT INTO scott.c14 VALUES (:v)", "abc", "SELECT COUNT(*) FROM scott.c14", "1",
       {{'H', "ROLLBACK"}, {'H', "INSERT INTO h14 VALUES (1)"}, {'S', "REVOKE INSERT ON c14 FROM hr"}}, "ORA-01031"},
      {"an INSERT of literals, its grant revoked while the inserter's transaction is open",
       {{'S', "CREATE TABLE c15 (n NUMBER, s VARCHAR2(10))"}, {'S', "GRANT SELECT, INSERT ON c15 TO hr"},
        {'H', "CREATE TABLE h15 (n NUMBER)"}},
       'H', "INSERT INTO scott.c15 VALUES (1, 'abc')", nullptr, "SELECT COUNT(*) FROM scott.c15", "1",
       {{'H', "ROLLBACK"}, {'H', "INSERT INTO h15 VALUES (1)"}, {'S', "REVOKE INSERT ON c15 FROM hr"}}, "ORA-01031"},
      {"the session's date format changed",
       {{'S', "CREATE TABLE c11 (d DATE)"}, {'S', "INSERT INTO c11 VALUES (DATE '2020-03-05')"}, {'S', "COMMIT"},
        {'S', "ALTER SESSION SET NLS_DATE_FORMAT = 'DD.MM.YYYY'"}},
       'S', "SELECT COUNT(*) FROM c11 WHERE d = '05.03.2020'", nullptr, nullptr, "1",
       {{'S', "ALTER SESSION SET NLS_DATE_FORMAT = 'MM.DD.YYYY'"}}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.setup);
    OraConnection& reader = sessions.at(c.reader)->Connection();
    QString text = QString::fromUtf8(c.text);
    text.detach();  // one buffer for both runs, as a caller repeating its string has
    std::vector<OraBind> binds;
    if (c.value) binds.push_back({QStringLiteral("V"), QString::fromUtf8(c.value), ptInput});
    const auto answerNow = [&] {
      QString got = answer(reader, text, binds);
      if (c.probe && !got.startsWith(u"ORA-")) {
        std::vector<OraBind> none;
        got = answer(reader, QString::fromUtf8(c.probe), none);
      }
      return got;
    };
    EXPECT_EQ(answerNow(), QString::fromUtf8(c.before));
    run(c.change);
    EXPECT_EQ(answerNow(), QString::fromUtf8(c.after));
    EXPECT_EQ(answer(reader, QString::fromUtf8(c.text), binds).startsWith(u"ORA-"), QString::fromUtf8(c.after).startsWith(u"ORA-"))
        << "a copy of the text, found by its value";
    for (auto& [who, session] : sessions) session->Rollback();
  }
}

// The schema a session works in decides what an unqualified name is: the
// same text after a reconnect to another schema reads that schema.
TEST_F(StatementCacheFreshnessTest, TheSameTextInAnotherSchemaReadsThatSchema) {
  run({{'S', "CREATE TABLE s1 (n NUMBER)"}, {'S', "INSERT INTO s1 VALUES (1)"}, {'S', "COMMIT"},
       {'H', "CREATE TABLE s1 (n NUMBER)"}, {'H', "INSERT INTO s1 VALUES (2)"}, {'H', "COMMIT"},
       {'H', "GRANT SELECT ON s1 TO scott"}});
  TOraSession& s = *sessions.at('S');
  QString text = QStringLiteral("SELECT n FROM s1");
  text.detach();
  std::vector<OraBind> none;
  EXPECT_EQ(answer(s.Connection(), text, none), QStringLiteral("1"));
  s.Disconnect();
  s.SetSchema(QStringLiteral("HR"));
  s.Connect();
  EXPECT_EQ(answer(s.Connection(), text, none), QStringLiteral("2"));
}

}  // namespace
