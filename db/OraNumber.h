#pragma once
// The server's NUMBER: an exact decimal of up to 40 significant digits (20
// base-100 digits, so 38 whatever the point's place) from 1E-130 to below
// 1E126. Arithmetic runs on Boost.Multiprecision's decimal floats; a value is
// kept as its digits and exponent so that it can be stored, compared and
// written as text without binary noise.
//
// How the engine stores one: a whole number within 64 bits as an INTEGER, a
// value of at most 15 significant digits as a REAL (a double gives those 15
// digits back exactly, so the databases written before stay as they were),
// and any other value as a TEXT that starts with StorageMark, which keeps the
// column's numeric affinity from turning it into a REAL.
#include <QString>

#include <optional>
#include <string>

namespace oradb {

class OraDecimal {
public:
  static constexpr char StorageMark = '\x1e';

  static OraDecimal FromDouble(double value);
  static OraDecimal FromInteger(long long value);
  // A number as written in SQL or by TO_CHAR: [+-]digits[.digits][E[+-]n],
  // blanks around it allowed; empty when the text is not one.
  static std::optional<OraDecimal> FromText(const QString& text);
  static std::optional<OraDecimal> FromText(const char* text, int bytes);
  // A TEXT value the engine stored for a number (StorageMark and the text).
  static std::optional<OraDecimal> FromStorage(const char* text, int bytes);
  static bool IsStorage(const char* text, int bytes) { return text && bytes > 1 && text[0] == StorageMark; }

  OraDecimal operator+(const OraDecimal& other) const;
  OraDecimal operator-(const OraDecimal& other) const;
  OraDecimal operator*(const OraDecimal& other) const;
  // ORA-01476 for a zero divisor.
  OraDecimal operator/(const OraDecimal& other) const;
  OraDecimal Negated() const;
  int Compare(const OraDecimal& other) const;
  bool operator==(const OraDecimal& other) const = default;

  // The value as the server keeps a computed result: rounded to the digits a
  // NUMBER holds, 0 below 1E-130, ORA-01426 from 1E126 up.
  OraDecimal Normalized() const;
  // Rounded (half away from zero) or truncated to places after the point;
  // negative places round to tens, hundreds, ...
  OraDecimal Rounded(int places, bool truncate = false) const;
  // Rounded (half away from zero) to that many significant digits.
  OraDecimal RoundedToDigits(int digits) const;
  // Digits before the decimal point (0 for |x| < 1).
  int IntegerDigits() const { return FDigits.empty() ? 0 : (FExponent > 0 ? FExponent : 0); }
  bool IsZero() const { return FDigits.empty(); }
  bool IsNegative() const { return FNegative; }
  // The power of ten just above the value's first digit (123.4: 3, 0.05: -1).
  int Exponent() const { return FExponent; }
  int SignificantDigits() const { return int(FDigits.size()); }
  // The significant digits, no leading or trailing zeros ("" for zero).
  const std::string& Digits() const { return FDigits; }
  bool IsInteger() const { return FDigits.empty() || int(FDigits.size()) <= FExponent; }
  // A whole number within 64 bits.
  bool FitsInteger() const;
  // At most 15 significant digits: a double holds the value and gives it back.
  bool FitsDouble() const { return FDigits.size() <= 15; }
  double ToDouble() const;
  // The value as a whole number; only for FitsInteger() values.
  long long ToInteger() const;
  // The server's text of the value: no leading zero before the point, every
  // digit up to 64 characters (.000001, 100000000000000000000), scientific
  // notation (1.5E+125) beyond.
  std::string ToText() const;
  // StorageMark and the value's text.
  std::string ToStorage() const { return StorageMark + ToText(); }

private:
  bool FNegative = false;
  std::string FDigits;  // significant digits, no leading or trailing zeros; empty for zero
  int FExponent = 0;    // value = 0.FDigits x 10^FExponent
  void normalize();
  std::string scientific() const;
  static OraDecimal fromScientific(const std::string& text);
};

// A TEXT value of the engine as the server shows it: an exact number (see
// OraDecimal) as its text, any other text as it is.
QString StoredText(const char* text, int bytes);

// Checks and converts a value for a column of the declared type: lengths of
// character columns (ORA-12899), precision and scale of NUMBER(p,s)
// (rounding, ORA-01438). Used by the engine's ORA_FIT function.
struct OraColumnFit {
  enum Kind { None, Number, Varchar, Char, Date, Timestamp } kind = None;
  int size = 0;        // characters or bytes for character columns, precision for numbers (0 = none), a TIMESTAMP's written fraction digits
  int scale = 0;       // for a TIMESTAMP: 1 when its fraction digits are written
  bool charSemantics = false;
  // The kind a declared type asks for ("VARCHAR2(14)", "NUMBER(7,2)", "CHAR(3 CHAR)").
  static OraColumnFit FromDeclared(const QString& declared);
  // The letter code the engine function takes ("N", "V", "C", "D", "T" + flags).
  QString Code() const;
  static OraColumnFit FromCode(const char* code, int size, int scale);

  // A value as the engine holds it: its storage class (NULL, whole number,
  // double, text) with the number, or the text's length in UTF-8 bytes.
  struct Plain {
    enum Type { Null, Integer, Real, Text, Other } type = Other;
    qint64 integer = 0;
    double real = 0;
    int textBytes = 0;
  };
  // Whether the column stores the value exactly as it comes, with no
  // rounding, padding, conversion or error: NULL, a whole number or a double
  // already within the precision and scale, a VARCHAR2 text of 1 to `size`
  // bytes. Other values go through the full check.
  bool TakesAsItIs(const Plain& value) const;
};

}  // namespace oradb
