// NUMBER is an exact decimal of 38 significant digits: values keep their
// digits when stored, sums and quotients carry no binary error, and the
// server's rounding and overflow errors hold.
#include "OracleFixture.h"

namespace {

using ExactNumbersTest = OracleTest;

// The steps share one table and run in order, so later queries rely on the first two rows. Storing
// 1.005 in NUMBER(5,2) must give 1.01, since the half rounds away from zero; a binary double lies
// just under 1.005 and would give 1. Rounding covers excess decimals only: 1000 needs four integer
// digits where the column has room for three, and is refused.
TEST_F(ExactNumbersTest, ValuesKeepTheirDigits) {
  Check({{"CREATE TABLE nums (id NUMBER, n NUMBER, w NUMBER(38), m NUMBER(5,2))", ""},
         {"INSERT INTO nums VALUES (1, 1234567890.123456789, 12345678901234567890123456789012345678, 1.005)", ""},
         {"INSERT INTO nums VALUES (2, -1234567890.123456789, -99999999999999999999999999999999999999, -2.5)", ""},
         {"SELECT n, w, m FROM nums ORDER BY id",
          "1234567890.123456789|12345678901234567890123456789012345678|1.01;"
          "-1234567890.123456789|-99999999999999999999999999999999999999|-2.5"},
         {"SELECT TO_CHAR(n), TO_CHAR(w) FROM nums WHERE id = 1", "1234567890.123456789|12345678901234567890123456789012345678"},
         {"SELECT COUNT(*) FROM nums WHERE n = 1234567890.123456789", "1"},
         {"SELECT n * 2, n + 1, w - 8, n / 10 FROM nums WHERE id = 1",
          "2469135780.246913578|1234567891.123456789|12345678901234567890123456789012345670|123456789.0123456789"},
         {"INSERT INTO nums (id, w) VALUES (3, 123456789012345678901234567890123456789)", "ORA-01438"},
         {"UPDATE nums SET m = 1000 WHERE id = 1", "ORA-01438"},
         {"SELECT 12345678901234567890 * 10, 99999999999999999999 + 1 FROM dual", "123456789012345678900|100000000000000000000"}});
}

// Ten rows of 0.1 must add up to exactly 1, where adding binary doubles stops just short and the
// CASE would answer N. MOD keeps the .5 of a 20-digit operand, which a double would already have
// lost. Endless quotients are rounded in their last place, so 2/3 ends in 7 and 10/3 in 3.
TEST_F(ExactNumbersTest, ArithmeticCarriesNoBinaryError) {
  Check({{"CREATE TABLE tenths (v NUMBER)", ""},
         {"INSERT INTO tenths SELECT 0.1 FROM dual CONNECT BY LEVEL <= 10", ""},
         {"SELECT SUM(v), CASE WHEN SUM(v) = 1 THEN 'Y' ELSE 'N' END, AVG(v) FROM tenths", "1|Y|.1"},
         {"SELECT TO_CHAR(2/3, 'FM9.99999999999999999999') FROM dual", ".66666666666666666667"},
         {"SELECT 2/3, 10/3 FROM dual", ".6666666666666666666666666666666666666667|3.33333333333333333333333333333333333333"},
         {"SELECT 0.1 + 0.2, CASE WHEN 0.1 + 0.2 = 0.3 THEN 'Y' ELSE 'N' END FROM dual", ".3|Y"},
         {"SELECT POWER(2, 100), ROUND(2/3, 30), MOD(12345678901234567890.5, 10) FROM dual",
          "1267650600228229401496703205376|.666666666666666666666666666667|.5"},
         {"SELECT GREATEST(1, 12345678901234567890.5) FROM dual", "12345678901234567890.5"},
         // A binary floating-point literal (1.5d, 2f) is its number, not a number with an alias.
         {"SELECT 1.5d + 1, 2f FROM dual", "2.5|2"}});
}

// 1E+125 is the highest power of ten that fits. The product would be 1E+127, so multiplication and
// POWER are both held to the limit. Division by zero has its own error code.
TEST_F(ExactNumbersTest, OverflowIsTheServersError) {
  Check({{"SELECT POWER(10, 125) * 100 FROM dual", "ORA-01426"},
         {"SELECT POWER(10, 126) FROM dual", "ORA-01426"},
         {"SELECT POWER(10, 125) FROM dual", "1E+125"},
         {"SELECT 1 / 0.5 FROM dual", "2"},
         {"SELECT 1 / 0 FROM dual", "ORA-01476"}});
}

// The bound is far above a 64-bit integer, so it must be kept as a decimal to read back digit for
// digit.
TEST_F(ExactNumbersTest, SequencesTakeTheServersBounds) {
  Check({{"CREATE SEQUENCE big_seq MAXVALUE 9999999999999999999999999999", ""},
         {"SELECT big_seq.NEXTVAL FROM dual", "1"},
         {"SELECT max_value FROM user_sequences WHERE sequence_name = 'BIG_SEQ'", "9999999999999999999999999999"}});
}

}  // namespace
