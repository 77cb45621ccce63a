// Values bound to an INSERT reach the column as the server stores them, or
// get its error: each everyday type a caller binds, nulls of every kind,
// texts in and beyond ASCII measured in bytes, and numbers at the edges of a
// column's precision and scale.
#include "OracleFixture.h"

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
    Exec({"CREATE TABLE bv (n NUMBER(10), d NUMBER(7,2), v VARCHAR2(5))"});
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

}  // namespace
