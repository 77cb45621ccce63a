#pragma once
// Decimal rounding as the server's NUMBER does it: values are taken at the
// 15 significant digits a user sees, so 1.005 rounds to 1.01, and a column's
// precision and scale are checked on those digits.
#include <QString>

#include <string>

namespace oradb {

class OraDecimal {
public:
  static OraDecimal FromDouble(double value);
  static OraDecimal FromInteger(long long value);

  // Rounded (half away from zero) or truncated to places after the point;
  // negative places round to tens, hundreds, ...
  OraDecimal Rounded(int places, bool truncate = false) const;
  // Digits before the decimal point (0 for |x| < 1).
  int IntegerDigits() const { return FDigits.empty() ? 0 : (FExponent > 0 ? FExponent : 0); }
  bool IsZero() const { return FDigits.empty(); }
  // The power of ten just above the value's first digit (123.4: 3, 0.05: -1).
  int Exponent() const { return FExponent; }
  bool IsInteger() const { return FDigits.empty() || int(FDigits.size()) <= FExponent; }
  double ToDouble() const;
  // The value as a whole number; only for IsInteger() values within 18 digits.
  long long ToInteger() const;

private:
  bool FNegative = false;
  std::string FDigits;  // significant digits, no leading or trailing zeros; empty for zero
  int FExponent = 0;    // value = 0.FDigits x 10^FExponent
  void normalize();
};

// Checks and converts a value for a column of the declared type: lengths of
// character columns (ORA-12899), precision and scale of NUMBER(p,s)
// (rounding, ORA-01438). Used by the engine's ORA_FIT function.
struct OraColumnFit {
  enum Kind { None, Number, Varchar, Char, Date, Timestamp } kind = None;
  int size = 0;        // characters or bytes for character columns, precision for numbers (0 = none)
  int scale = 0;
  bool charSemantics = false;
  // The kind a declared type asks for ("VARCHAR2(14)", "NUMBER(7,2)", "CHAR(3 CHAR)").
  static OraColumnFit FromDeclared(const QString& declared);
  // The letter code the engine function takes ("N", "V", "C", "D", "T" + flags).
  QString Code() const;
  static OraColumnFit FromCode(const char* code, int size, int scale);
};

}  // namespace oradb
