// Values bound to an INSERT reach the column as the server stores them, or
// get its error: each everyday type a caller binds, nulls of every kind,
// texts in and beyond ASCII measured in bytes, and numbers at the edges of a
// column's precision and scale. A text the program binds as CHAR compares
// blank-padded with CHAR values, one bound as VARCHAR2 as it is.
#include "OracleFixture.h"

#include "db/OraSQL.h"

#include <limits>

using namespace oradb;

namespace {

struct BoundValueCase {
  const char* column;
  QVariant value;
  const char* expected;  // the value read back, or "ORA-nnnnn"
};

class BoundValuesTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE TABLE bv (n NUMBER(10), d NUMBER(7,2), v VARCHAR2(5), c CHAR(3), p NUMBER, w VARCHAR2(2 CHAR), s VARCHAR2(7))"});
  }
};

TEST_F(BoundValuesTest, EachValueIsStoredAsTheColumnTakesIt) {
  const std::vector<BoundValueCase> cases{
      {"n", 42, "42"},
      {"n", qlonglong(9999999999), "9999999999"},
      {"n", qlonglong(-9999999999), "-9999999999"},
      {"n", qlonglong(10000000000), "ORA-01438"},
      {"n", qlonglong(-10000000000), "ORA-01438"},
      {"n", std::numeric_limits<qlonglong>::min(), "ORA-01438"},
      {"n", std::numeric_limits<qlonglong>::max(), "ORA-01438"},
      {"n", 7.6, "8"},
      {"n", -7.5, "-8"},
      {"n", QStringLiteral("12"), "12"},
      {"n", QStringLiteral("twelve"), "ORA-01722"},
      {"n", QVariant(), "NULL"},
      {"n", QVariant(QMetaType::fromType<int>()), "NULL"},
      {"n", QVariant(QMetaType::fromType<qlonglong>()), "NULL"},
      {"d", 0.5, ".5"},
      {"d", 12345.678, "12345.68"},
      {"d", 99999.99, "99999.99"},
      {"d", 99999.995, "ORA-01438"},
      {"d", 100000.0, "ORA-01438"},
      {"d", 3, "3"},
      {"d", QVariant(QMetaType::fromType<double>()), "NULL"},
      {"v", QStringLiteral("abc"), "abc"},
      {"v", QStringLiteral("abcde"), "abcde"},
      {"v", QStringLiteral("abcdef"), "ORA-12899"},
      {"v", QString::fromUtf8("\xC3\xA9\xC3\xA9"), "\xC3\xA9\xC3\xA9"},            // two characters, four bytes
      {"v", QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"), "ORA-12899"},         // three characters, six bytes
      {"v", QString::fromUtf8("abc\xC3\xA9"), "abc\xC3\xA9"},                    // ASCII, then two bytes
      {"v", QString::fromUtf8("abcd\xC3\xA9"), "ORA-12899"},
      {"v", QString::fromUtf8("a\xF0\x9F\x98\x80"), "a\xF0\x9F\x98\x80"},        // a character outside the BMP: four bytes
      {"v", QString::fromUtf8("ab\xE2\x82\xAC"), "ab\xE2\x82\xAC"},              // a three-byte character
      {"v", QString(), "NULL"},
      {"v", QStringLiteral(""), "NULL"},  // the server's empty string is NULL
      {"v", QVariant(QMetaType::fromType<QString>()), "NULL"},
      {"v", 42, "42"},
      {"v", 123456, "ORA-12899"},
      {"c", QStringLiteral("ab"), "ab "},
      {"c", QStringLiteral("abcd"), "ORA-12899"},
      {"p", 0.1, ".1"},
      {"p", qlonglong(1) << 62, "4611686018427387904"},
      {"w", QString::fromUtf8("\xC3\xA9\xC3\xA9"), "\xC3\xA9\xC3\xA9"},  // two characters
      {"w", QStringLiteral("abc"), "ORA-12899"},
      // Seven bytes: up to two characters always fit, more than seven never, between them the bytes tell.
      {"s", QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC"), "\xE2\x82\xAC\xE2\x82\xAC"},  // two three-byte characters
      {"s", QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"), "ORA-12899"},
      {"s", QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"), "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"s", QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), "ORA-12899"},
      {"s", QStringLiteral("abcdefg"), "abcdefg"},
      {"s", QStringLiteral("abcdefgh"), "ORA-12899"},
  };
  std::vector<OraBind> binds{{QStringLiteral("X"), {}, ptInput}};
  for (const BoundValueCase& c : cases) {
    const QString column = QString::fromLatin1(c.column);
    binds[0].value = c.value;
    const QString what = column + QStringLiteral(" <- ") + c.value.toString() + QStringLiteral(" (") + QString::fromLatin1(c.value.typeName()) + u')';
    const QString inserted = Run(QStringLiteral("INSERT INTO bv (%1) VALUES (:x)").arg(column), binds);
    const QString expected = QString::fromUtf8(c.expected);
    if (expected.startsWith(QLatin1String("ORA-"))) {
      EXPECT_EQ(inserted, expected) << what.toStdString();
      continue;
    }
    EXPECT_EQ(inserted, QString()) << what.toStdString();
    EXPECT_EQ(Run(QStringLiteral("SELECT %1 FROM bv").arg(column)), expected) << what.toStdString();
    Exec({"DELETE FROM bv"});
  }
}

// A row is written only when every value fits, whichever one does not; the
// same text runs again and again, as row-by-row callers run it.
TEST_F(BoundValuesTest, OneValueThatDoesNotFitStopsTheRow) {
  const struct {
    QVariant n, v, c;
    const char* expected;
  } rows[] = {
      {1, QStringLiteral("a"), QStringLiteral("x"), ""},
      {qlonglong(10000000000), QStringLiteral("b"), QStringLiteral("x"), "ORA-01438"},
      {2, QStringLiteral("abcdef"), QStringLiteral("x"), "ORA-12899"},
      {3, QStringLiteral("c"), QStringLiteral("wxyz"), "ORA-12899"},
      {4.5, QStringLiteral("d"), QStringLiteral("y"), ""},
      {5, QString(), QStringLiteral("z"), ""},
  };
  std::vector<OraBind> binds{{QStringLiteral("N"), {}, ptInput}, {QStringLiteral("V"), {}, ptInput}, {QStringLiteral("C"), {}, ptInput}};
  for (const auto& row : rows) {
    binds[0].value = row.n, binds[1].value = row.v, binds[2].value = row.c;
    EXPECT_EQ(Run(QStringLiteral("INSERT INTO bv (n, v, c) VALUES (:n, :v, :c)"), binds), QString::fromUtf8(row.expected)) << row.n.toString().toStdString();
  }
  EXPECT_EQ(Run(QStringLiteral("SELECT n, v, c FROM bv ORDER BY n, c")), QStringLiteral("1|a|x  ;5|d|y  ;5|NULL|z  "));
}

// The same text, row after row, with values that fit and values that do not
// in turns: one that fits after one that did not is stored, and one that
// does not after one that did is refused, the row left out.
TEST_F(BoundValuesTest, ValuesThatFitAndValuesThatDoNotTakeTurns) {
  const struct {
    QVariant n, v;
    const char* expected;
  } rows[] = {
      {1, QStringLiteral("a"), ""},
      {2, QStringLiteral("b"), ""},
      {qlonglong(10000000000), QStringLiteral("c"), "ORA-01438"},
      {3, QStringLiteral("d"), ""},
      {4, QStringLiteral("abcdef"), "ORA-12899"},
      {5, QStringLiteral("e"), ""},
      {6.25, QStringLiteral("f"), ""},
      {7, QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"), "ORA-12899"},
      {8, QVariant(), ""},
      {QVariant(), QStringLiteral("g"), ""},
      {9, 123456, "ORA-12899"},
      {10, 12345, ""},
  };
  std::vector<OraBind> binds{{QStringLiteral("N"), {}, ptInput}, {QStringLiteral("V"), {}, ptInput}};
  const QString insert = QStringLiteral("INSERT INTO bv (n, v) VALUES (:n, :v)");
  for (const auto& row : rows) {
    binds[0].value = row.n, binds[1].value = row.v;
    EXPECT_EQ(Run(insert, binds), QString::fromUtf8(row.expected)) << row.n.toString().toStdString() << " " << row.v.toString().toStdString();
  }
  EXPECT_EQ(Run(QStringLiteral("SELECT n, v FROM bv ORDER BY n NULLS LAST")),
            QStringLiteral("1|a;2|b;3|d;5|e;6|f;8|NULL;10|12345;NULL|g"));
}

// The cursor of a write that ran to its end may outlive the next runs of
// the same text: each keeps its own count, and a fetch from it finds no row.
TEST_F(BoundValuesTest, AFinishedWriteKeptOpenLeavesItsTextFreeToRunAgain) {
  OraConnection& c = s->Connection();
  const QString insert = QStringLiteral("INSERT INTO bv (n) VALUES (:n)");
  std::vector<OraBind> binds{{QStringLiteral("N"), {}, ptInput}};
  std::vector<std::unique_ptr<OraCursor>> kept;
  for (int i = 1; i <= 3; ++i) {
    binds[0].value = i;
    kept.push_back(c.Execute(insert, binds, {}));
  }
  std::vector<std::vector<QVariant>> rows;
  for (const auto& cursor : kept) {
    EXPECT_EQ(cursor->RowsProcessed(), 1);
    EXPECT_FALSE(cursor->Fetch(1, rows));
  }
  EXPECT_TRUE(rows.empty());
  kept.clear();
  binds[0].value = 4;
  EXPECT_EQ(Run(insert, binds), QString());
  EXPECT_EQ(Run(QStringLiteral("SELECT SUM(n), COUNT(*) FROM bv")), QStringLiteral("10|4"));
}

struct CharBindCase {
  const char* sql;
  TFieldType type;
  const char* value;
  const char* expected;  // the first column of the first row
};

// Through the session's query and statement classes, as the program binds:
// the same text alternates between CHAR and VARCHAR2 values.
TEST_F(OracleTest, BindsCompareAsTheTypeTheProgramGivesThem) {
  Exec({"CREATE TABLE t_cb (c CHAR(5), v VARCHAR2(5))", "INSERT INTO t_cb VALUES ('ab', 'ab')", "COMMIT"});
  const char* byC = "SELECT COUNT(*) FROM t_cb WHERE c = :b";
  const char* byV = "SELECT COUNT(*) FROM t_cb WHERE v = :b";
  const std::vector<CharBindCase> cases{
      {byC, ftFixedChar, "ab", "1"},
      {byC, ftString, "ab", "0"},
      {byC, ftFixedChar, "ab", "1"},
      {byC, ftUnknown, "ab", "0"},
      {byC, ftFixedChar, "ab   ", "1"},
      {byC, ftString, "ab   ", "1"},
      {byC, ftFixedChar, "ab  x", "0"},
      {byV, ftFixedChar, "ab", "1"},  // beside a VARCHAR2 value a CHAR one is not padded
      {byV, ftFixedChar, "ab ", "0"},
      {"SELECT COUNT(*) FROM t_cb WHERE :b = c", ftFixedChar, "ab", "1"},
      {"SELECT COUNT(*) FROM t_cb WHERE c IN ('x', :b)", ftFixedChar, "ab", "1"},
      {"SELECT COUNT(*) FROM t_cb WHERE c IN ('x', :b)", ftString, "ab", "0"},
      {"SELECT COUNT(*) FROM dual WHERE :b = 'ab  '", ftFixedChar, "ab", "1"},
      {"SELECT COUNT(*) FROM dual WHERE :b = 'ab  '", ftString, "ab", "0"},
      {"SELECT COUNT(*) FROM t_cb a WHERE EXISTS (SELECT 1 FROM t_cb b WHERE b.c = :b)", ftFixedChar, "ab", "1"},
  };
  for (const CharBindCase& c : cases) {
    SCOPED_TRACE(std::string(c.sql) + " <- '" + c.value + "' as " + (c.type == ftFixedChar ? "CHAR" : "VARCHAR2"));
    TOraQuery q;
    q.SetSession(s.get());
    q.SetSQLText(QString::fromLatin1(c.sql));
    q.ParamByName(QStringLiteral("b"))->SetValue(QString::fromLatin1(c.value));
    q.ParamByName(QStringLiteral("b"))->SetDataType(c.type);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QString::fromLatin1(c.expected));
  }
  // A write and a PL/SQL block find the row by a CHAR value too.
  TOraSQL update;
  update.SetSession(s.get());
  update.SetSQLText(QStringLiteral("UPDATE t_cb SET v = 'x' WHERE c = :b"));
  update.ParamByName(QStringLiteral("b"))->SetDataType(ftFixedChar);
  update.ParamByName(QStringLiteral("b"))->SetValue(QStringLiteral("ab"));
  update.Execute();
  EXPECT_EQ(update.RowsProcessed(), 1);
  TOraSQL block;
  block.SetSession(s.get());
  block.SetSQLText(QStringLiteral("BEGIN\n  SELECT COUNT(*) INTO :n FROM t_cb WHERE c = :b AND v = 'x';\nEND;"));
  block.ParamByName(QStringLiteral("n"))->SetParamType(ptOutput);
  block.ParamByName(QStringLiteral("b"))->SetDataType(ftFixedChar);
  block.ParamByName(QStringLiteral("b"))->SetValue(QStringLiteral("ab"));
  block.Execute();
  EXPECT_EQ(block.ParamByName(QStringLiteral("n"))->AsString(), QStringLiteral("1"));
}

}  // namespace
