// Oracle datetime and number format models.
#include "db/OraError.h"
#include "db/OraFormat.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

// Formatting and parsing are checked against fixed Oracle-style results. The datetime writer runs
// table rows over one shared moment, while the reader's rows each carry their own expected value.
// Failures are checked by catching EOraError and comparing its code, so a call that returns
// normally has to be reported by hand. Number formatting, plain number text and a rejected number
// follow at the end.
const QDateTime kLeapDay(QDate(2024, 2, 29), QTime(7, 5, 9, 120));

struct DateCase {
  const char* format;
  const char* expected;
};

// The instantiated suite is registered as Elements/FormatDate, so the plain TEST under FormatDate
// does not clash with this fixture.
class FormatDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDate, WritesTheElements) {
  EXPECT_EQ(FormatOraDate(kLeapDay, QString::fromLatin1(GetParam().format)), QString::fromLatin1(GetParam().expected));
}

// Month and DAY are padded to nine characters, so the eight letters of February get one blank
// before the model's own space. FM drops that padding and leading zeros, turning 02 into 2. DDD is
// 31 + 29 = 60, written as 060.
INSTANTIATE_TEST_SUITE_P(
    Elements, FormatDate,
    ::testing::Values(DateCase{"DD.MM.YYYY HH24:MI", "29.02.2024 07:05"}, DateCase{"DD-MON-RR", "29-FEB-24"},
                      DateCase{"Month DD, YYYY", "February  29, 2024"}, DateCase{"FMMonth DD, YYYY", "February 29, 2024"},
                      DateCase{"Dy DAY dy", "Thu THURSDAY  thu"}, DateCase{"HH:MI:SS AM", "07:05:09 AM"},
                      DateCase{"DDD J Q", "060 2460370 1"}, DateCase{"YYYY-MM-DD\"T\"HH24:MI:SS.FF3", "2024-02-29T07:05:09.120"},
                      DateCase{"FMDD.MM.YYYY", "29.2.2024"}));

// YYYYX starts with a valid element, so the leftover X must be refused too.
TEST(FormatDate, UnknownElementIsOra01821) {
  for (const char* bad : {"DD.MM.YYYY HH24:MX", "ZZ", "YYYYX"}) {
    try {
      FormatOraDate(kLeapDay, QString::fromLatin1(bad));
      ADD_FAILURE() << bad;
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), oraDateFormat) << bad;
      EXPECT_EQ(e.Message(), QStringLiteral("ORA-01821: date format not recognized"));
    }
  }
}

struct ParseCase {
  const char* text;
  const char* format;
  QDateTime expected;
};

class ParseDate : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDate, ReadsTheElements) {
  EXPECT_EQ(ParseOraDate(QString::fromLatin1(GetParam().text), QString::fromLatin1(GetParam().format)), GetParam().expected);
}

// One-digit fields are accepted, and the AM element also reads PM, making 1:02:03 PM 13:02:03.
// Without separators, YYYY must stop after four digits.
INSTANTIATE_TEST_SUITE_P(
    Elements, ParseDate,
    ::testing::Values(ParseCase{"29.02.2024 13:45", "DD.MM.YYYY HH24:MI", QDateTime(QDate(2024, 2, 29), QTime(13, 45))},
                      ParseCase{"29-feb-2024", "DD-MON-YYYY", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
                      ParseCase{"2024/2/9 1:02:03 PM", "YYYY/MM/DD HH:MI:SS AM", QDateTime(QDate(2024, 2, 9), QTime(13, 2, 3))},
                      ParseCase{"20240301", "YYYYMMDD", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}));

TEST(ParseDate, RejectsImpossibleDates) {
  // 30.02 has a day and a month that are each in range, and fails only as a combination.
  struct {
    const char* text;
    int code;
  } cases[] = {{"30.02.2024", 1839}, {"32.01.2024", oraDayOfMonth}, {"01.13.2024", oraNotValidMonth}, {"01.01.2024 extra", 1830}, {"xx.01.2024", 1858}};
  for (const auto& c : cases) {
    try {
      ParseOraDate(QString::fromLatin1(c.text), QStringLiteral("DD.MM.YYYY"));
      ADD_FAILURE() << c.text;
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << c.text;
    }
  }
}

TEST(FormatNumber, ModelsAndPlainText) {
  // The model's eight characters plus a sign place give nine, hence the leading blank.
  EXPECT_EQ(FormatOraNumber(1234.5, QStringLiteral("9,999.99")), QStringLiteral(" 1,234.50"));
  EXPECT_EQ(FormatOraNumber(-5, QStringLiteral("999")), QStringLiteral("  -5"));
  EXPECT_EQ(FormatOraNumber(7, QStringLiteral("FM0000")), QStringLiteral("0007"));
  // Too large: the picture's width, its sign place included, in #s.
  EXPECT_EQ(FormatOraNumber(123456, QStringLiteral("999")), QStringLiteral("####"));
  EXPECT_EQ(FormatOraNumber(1.5, QStringLiteral("FM999.99")), QStringLiteral("1.5"));
  EXPECT_EQ(NumberToOraText(0.5), QStringLiteral(".5"));
  EXPECT_EQ(NumberToOraText(-0.25), QStringLiteral("-.25"));
  EXPECT_EQ(NumberToOraText(qlonglong(42)), QStringLiteral("42"));
  EXPECT_THROW(ParseOraNumber(QStringLiteral("12a")), EOraError);
}

}  // namespace
