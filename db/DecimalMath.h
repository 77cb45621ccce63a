#pragma once
// The server's numeric functions whose results are not exact decimals of
// their arguments (roots, powers, logarithms, trigonometry) and the ones the
// engine's doubles would round (CEIL, FLOOR, REMAINDER): computed on decimal
// floats with more digits than a NUMBER holds and rounded to a NUMBER's
// digits, so that SQRT(2) has the server's 39 digits, not a double's 15.
// Arguments out of a function's domain raise ORA-01428; results too large
// for a NUMBER raise ORA-01426.
#include "db/OraNumber.h"

namespace oradb {

enum class DecimalFunction { Sqrt, Exp, Ln, Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh };

OraDecimal DecimalApply(DecimalFunction f, const OraDecimal& x);
// LOG(base, x).
OraDecimal DecimalLog(const OraDecimal& base, const OraDecimal& x);
// POWER(x, y): a whole y by repeated multiplication (exact), any other y
// through logarithms (a negative x then is out of range).
OraDecimal DecimalPower(const OraDecimal& x, const OraDecimal& y);
OraDecimal DecimalAtan2(const OraDecimal& y, const OraDecimal& x);
OraDecimal DecimalCeil(const OraDecimal& x);
OraDecimal DecimalFloor(const OraDecimal& x);
// x - y * n, n the whole number nearest x / y (the even one at a tie);
// ORA-01476 for y = 0.
OraDecimal DecimalRemainder(const OraDecimal& x, const OraDecimal& y);

}  // namespace oradb
