/*
 * Arguments cross from OraDecimal to a 60-digit float as decimal text, Boost evaluates the
 * function there, and one range-checked step brings the result back as a normalized OraDecimal.
 * Domain tests run before the Boost call, so a bad argument is reported by its own value. Small
 * whole powers, ceiling, floor and remainder skip the float and stay in OraDecimal arithmetic. The
 * functions share no state and can be called in any order.
 */
#include "db/DecimalMath.h"

#include "db/OraError.h"

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <cmath>

namespace oradb {
namespace {

// Twenty digits beyond a NUMBER's forty, so that the series and iterations of
// the functions leave the digits a NUMBER keeps right.
using Wide = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<60>>;

// Going through text keeps the decimal digits; a double in between would cut them to about 15.
Wide wide(const OraDecimal& x) { return Wide(x.ToText()); }

OraDecimal narrow(const Wide& x) {
  // NaN needs its own test because it compares false with the limit.
  if (boost::multiprecision::isinf(x) || boost::multiprecision::isnan(x) || abs(x) >= Wide("1e126"))
    throw EOraError(1426, QStringLiteral("numeric overflow"));
  const std::optional<OraDecimal> d = OraDecimal::FromText(QString::fromStdString(x.str(70, std::ios_base::scientific)));
  return d ? d->Normalized() : OraDecimal();
}

[[noreturn]] void outOfRange(const OraDecimal& x) {
  throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(QString::fromStdString(x.ToText())));
}

}  // namespace

OraDecimal DecimalApply(DecimalFunction f, const OraDecimal& x) {
  const Wide w = wide(x);
  switch (f) {
    case DecimalFunction::Sqrt:
      if (x.IsNegative()) outOfRange(x);
      return narrow(sqrt(w));
    case DecimalFunction::Exp:
      // Beyond e^291 the result is past a NUMBER's range, below e^-300 under it.
      if (w > 291) throw EOraError(1426, QStringLiteral("numeric overflow"));
      if (w < -300) return OraDecimal();
      return narrow(exp(w));
    case DecimalFunction::Ln:
      if (x.IsNegative() || x.IsZero()) outOfRange(x);
      return narrow(log(w));
    case DecimalFunction::Sin: return narrow(sin(w));
    case DecimalFunction::Cos: return narrow(cos(w));
    case DecimalFunction::Tan: return narrow(tan(w));
    case DecimalFunction::Asin:
    case DecimalFunction::Acos:
      if (abs(w) > 1) outOfRange(x);
      // The Wide casts give both branches one type, since Boost's functions return differing
      // expression types.
      return narrow(f == DecimalFunction::Asin ? Wide(asin(w)) : Wide(acos(w)));
    case DecimalFunction::Atan: return narrow(atan(w));
    case DecimalFunction::Sinh:
    case DecimalFunction::Cosh:
      // sinh(291) is about 1.2e126, already past the limit in narrow, so this early test turns
      // away no result that would fit.
      if (abs(w) > 291) throw EOraError(1426, QStringLiteral("numeric overflow"));
      return narrow(f == DecimalFunction::Sinh ? Wide(sinh(w)) : Wide(cosh(w)));
    // Past 100 the gap to 1 is below 1e-86, finer than 60 digits can show, so the sign alone
    // decides the answer.
    case DecimalFunction::Tanh: return narrow(abs(w) > 100 ? Wide(x.IsNegative() ? -1 : 1) : tanh(w));
  }
  return OraDecimal();
}

OraDecimal DecimalLog(const OraDecimal& base, const OraDecimal& x) {
  // A base of 1 has logarithm zero, which would be the divisor below.
  if (base.IsNegative() || base.IsZero() || base == OraDecimal::FromInteger(1)) outOfRange(base);
  if (x.IsNegative() || x.IsZero()) outOfRange(x);
  return narrow(log(wide(x)) / log(wide(base)));
}

OraDecimal DecimalPower(const OraDecimal& x, const OraDecimal& y) {
  if (y.IsInteger() && y.Exponent() <= 4) {  // |y| below 10000: exact, by squaring
    OraDecimal result = OraDecimal::FromInteger(1), square = x;
    for (long long e = std::llabs(y.ToInteger()); e > 0; e >>= 1) {
      if (e & 1) result = (result * square).Normalized();
      // The last squaring is skipped because nothing uses it and it could overflow: for y = 5 the
      // result takes x and x^4, and x^8 is never formed.
      if (e > 1) square = (square * square).Normalized();
    }
    return y.IsNegative() ? (OraDecimal::FromInteger(1) / result).Normalized() : result;
  }
  if (x.IsZero()) {
    if (y.IsNegative()) outOfRange(x);
    return OraDecimal();
  }
  if (x.IsNegative()) {
    if (!y.IsInteger()) outOfRange(x);
    const OraDecimal magnitude = DecimalPower(x.Negated(), y);
    // The last stored digit is the units digit only when there are as many digits as the exponent;
    // 10010 kept as 1001 with exponent 5 ends in a zero, so it is even.
    const bool odd = (y.Digits().size() == size_t(y.Exponent())) && (y.Digits().back() - '0') % 2 == 1;
    return odd ? magnitude.Negated() : magnitude;
  }
  const Wide exponent = wide(y) * log(wide(x));
  if (exponent > 291) throw EOraError(1426, QStringLiteral("numeric overflow"));
  if (exponent < -300) return OraDecimal();
  return narrow(exp(exponent));
}

OraDecimal DecimalAtan2(const OraDecimal& y, const OraDecimal& x) {
  if (x.IsZero() && y.IsZero()) outOfRange(x);
  return narrow(atan2(wide(y), wide(x)));
}

OraDecimal DecimalCeil(const OraDecimal& x) {
  // This cuts toward zero, which is already the ceiling of a negative: -2.5 gives -2, while 2.5
  // gives 2 and needs the added 1.
  const OraDecimal whole = x.Rounded(0, true);
  return whole == x || x.IsNegative() ? whole : whole + OraDecimal::FromInteger(1);
}

OraDecimal DecimalFloor(const OraDecimal& x) {
  const OraDecimal whole = x.Rounded(0, true);
  // Mirror of the ceiling: -2.5 is cut to -2 and needs 1 taken off to reach -3.
  return whole == x || !x.IsNegative() ? whole : whole - OraDecimal::FromInteger(1);
}

OraDecimal DecimalRemainder(const OraDecimal& x, const OraDecimal& y) {
  const OraDecimal q = x / y;  // ORA-01476 for y = 0
  OraDecimal n = q.Rounded(0);
  const OraDecimal half = OraDecimal::FromInteger(1) / OraDecimal::FromInteger(2);
  const OraDecimal apart = q - q.Rounded(0, true);
  // For 5 and 2 the quotient 2.5 lies between 2 and 3, so n is 2 and the remainder 1; for 7 and 2
  // it is 3.5, n is 4 and the remainder -1.
  if (apart == half || apart == half.Negated()) {  // a tie: the even neighbour
    const OraDecimal down = q.Rounded(0, true);
    const std::string& digits = down.Digits();
    // An exponent larger than the digit count means the number ends in zeros, so it is even
    // whatever its last stored digit.
    const bool even = down.IsZero() || size_t(down.Exponent()) > digits.size() || (digits.back() - '0') % 2 == 0;
    n = even ? down : n;
  }
  return (x - y * n).Normalized();
}

}  // namespace oradb
