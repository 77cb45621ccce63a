// A session keeps what each statement text became (its translation and a
// prepared statement): what runs again must still answer what the text says
// now, under the session's settings now, with the values bound now.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/OraSession.h"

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

}  // namespace
