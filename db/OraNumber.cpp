#include "db/OraNumber.h"

#include "db/OraError.h"

#include <QRegularExpression>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oradb {

namespace {

// Ten more digits than a NUMBER holds, so that one rounding to the NUMBER's
// digits gives the exact result's rounding.
using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<50>>;

Decimal toDecimal(const std::string& scientific) { return Decimal(scientific); }

}  // namespace

OraDecimal OraDecimal::FromDouble(double value) {
  OraDecimal d;
  if (value == 0 || value != value) return d;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde±XX: 15 significant digits
  const char* p = buf;
  if (*p == '-') d.FNegative = true, ++p;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.FDigits += *p;
  d.FExponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  d.normalize();
  return d;
}

OraDecimal OraDecimal::FromInteger(long long value) {
  OraDecimal d;
  if (value == 0) return d;
  d.FNegative = value < 0;
  unsigned long long u = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  d.FDigits = std::to_string(u);
  d.FExponent = int(d.FDigits.size());
  d.normalize();
  return d;
}

std::optional<OraDecimal> OraDecimal::FromText(const QString& text) {
  const QByteArray b = text.toUtf8();
  return FromText(b.constData(), int(b.size()));
}

std::optional<OraDecimal> OraDecimal::FromText(const char* text, int bytes) {
  const char* p = text;
  const char* end = text + bytes;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (p < end && blank(*p)) ++p;
  while (end > p && blank(end[-1])) --end;
  OraDecimal d;
  if (p < end && (*p == '-' || *p == '+')) d.FNegative = *p++ == '-';
  int whole = 0;
  bool point = false, any = false;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      d.FDigits += *p;
      any = true;
      if (!point) ++whole;
    } else if (*p == '.' && !point) point = true;
    else break;
  }
  if (!any) return std::nullopt;
  long long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p == end) return std::nullopt;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  if (p != end) return std::nullopt;
  d.FExponent = whole + int(exponent);
  d.normalize();
  return d;
}

std::optional<OraDecimal> OraDecimal::FromStorage(const char* text, int bytes) {
  if (!IsStorage(text, bytes)) return std::nullopt;
  return FromText(text + 1, bytes - 1);
}

void OraDecimal::normalize() {
  size_t lead = 0;
  while (lead < FDigits.size() && FDigits[lead] == '0') ++lead;
  FDigits.erase(0, lead);
  FExponent -= int(lead);
  while (!FDigits.empty() && FDigits.back() == '0') FDigits.pop_back();
  if (FDigits.empty()) FNegative = false, FExponent = 0;
}

std::string OraDecimal::scientific() const {
  if (FDigits.empty()) return "0";
  return std::string(FNegative ? "-0." : "0.") + FDigits + "e" + std::to_string(FExponent);
}

OraDecimal OraDecimal::fromScientific(const std::string& text) {
  // d.ddddde±XX, as Decimal::str writes it in scientific form.
  OraDecimal d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') d.FNegative = true, ++i;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] >= '0' && text[i] <= '9') d.FDigits += text[i];
  d.FExponent = (i < text.size() ? std::atoi(text.c_str() + i + 1) : 0) + 1;
  d.normalize();
  return d;
}

namespace {

std::string scientificText(const Decimal& v) { return v.str(48, std::ios_base::scientific); }

}  // namespace

OraDecimal OraDecimal::operator+(const OraDecimal& other) const {
  if (IsZero()) return other;
  if (other.IsZero()) return *this;
  return fromScientific(scientificText(toDecimal(scientific()) + toDecimal(other.scientific())));
}

OraDecimal OraDecimal::operator-(const OraDecimal& other) const { return *this + other.Negated(); }

OraDecimal OraDecimal::operator*(const OraDecimal& other) const {
  if (IsZero() || other.IsZero()) return OraDecimal();
  return fromScientific(scientificText(toDecimal(scientific()) * toDecimal(other.scientific())));
}

OraDecimal OraDecimal::operator/(const OraDecimal& other) const {
  if (other.IsZero()) throw EOraError(1476, QStringLiteral("divisor is equal to zero"));
  if (IsZero()) return OraDecimal();
  return fromScientific(scientificText(toDecimal(scientific()) / toDecimal(other.scientific())));
}

OraDecimal OraDecimal::Negated() const {
  OraDecimal r = *this;
  if (!r.FDigits.empty()) r.FNegative = !r.FNegative;
  return r;
}

int OraDecimal::Compare(const OraDecimal& other) const {
  const int sign = IsZero() ? 0 : FNegative ? -1 : 1;
  const int otherSign = other.IsZero() ? 0 : other.FNegative ? -1 : 1;
  if (sign != otherSign) return sign < otherSign ? -1 : 1;
  if (sign == 0) return 0;
  int magnitude = FExponent != other.FExponent ? (FExponent < other.FExponent ? -1 : 1) : 0;
  if (magnitude == 0) {
    const int c = FDigits.compare(other.FDigits);
    magnitude = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return sign * magnitude;
}

OraDecimal OraDecimal::RoundedToDigits(int digits) const {
  if (FDigits.empty() || int(FDigits.size()) <= digits) return *this;
  return Rounded(digits - FExponent);
}

OraDecimal OraDecimal::Normalized() const {
  // 20 base-100 digits: an odd exponent leaves the first of them half empty.
  OraDecimal r = RoundedToDigits(FExponent % 2 ? 39 : 40);
  if (r.IsZero()) return r;
  if (r.FExponent > 126) throw EOraError(1426, QStringLiteral("numeric overflow"));
  if (r.FExponent < -129) return OraDecimal();
  return r;
}

OraDecimal OraDecimal::Rounded(int places, bool truncate) const {
  OraDecimal r = *this;
  if (FDigits.empty()) return r;
  const int keep = FExponent + places;  // significant digits that stay
  if (keep >= int(FDigits.size())) return r;
  if (keep < 0) return OraDecimal();
  const bool up = !truncate && FDigits[size_t(keep)] >= '5';
  r.FDigits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (r.FDigits[size_t(i)] == '9') r.FDigits[size_t(i)] = '0';
      else {
        ++r.FDigits[size_t(i)];
        break;
      }
    }
    if (i < 0) r.FDigits.insert(r.FDigits.begin(), '1'), ++r.FExponent;
  }
  r.normalize();
  return r;
}

bool OraDecimal::FitsInteger() const {
  if (FDigits.empty()) return true;
  if (!IsInteger() || FExponent > 19) return false;
  if (FExponent < 19) return true;
  std::string whole = FDigits + std::string(size_t(FExponent) - FDigits.size(), '0');
  return whole <= (FNegative ? "9223372036854775808" : "9223372036854775807");
}

double OraDecimal::ToDouble() const {
  if (FDigits.empty()) return 0;
  return std::strtod(scientific().c_str(), nullptr);
}

long long OraDecimal::ToInteger() const {
  unsigned long long v = 0;
  for (int i = 0; i < FExponent; ++i) v = v * 10 + unsigned(i < int(FDigits.size()) ? FDigits[size_t(i)] - '0' : 0);
  return FNegative ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
}

std::string OraDecimal::ToText() const {
  if (FDigits.empty()) return "0";
  std::string out = FNegative ? "-" : "";
  const int first = FExponent - 1;  // power of ten of the first digit
  if (first >= 60 || first <= -60) {
    out += FDigits[0];
    if (FDigits.size() > 1) out += '.' + FDigits.substr(1);
    const std::string e = std::to_string(first < 0 ? -first : first);
    return out + (first < 0 ? "E-" : "E+") + (e.size() < 2 ? "0" + e : e);
  }
  if (FExponent <= 0) return out + '.' + std::string(size_t(-FExponent), '0') + FDigits;
  if (int(FDigits.size()) <= FExponent) return out + FDigits + std::string(size_t(FExponent) - FDigits.size(), '0');
  return out + FDigits.substr(0, size_t(FExponent)) + '.' + FDigits.substr(size_t(FExponent));
}

QString StoredText(const char* text, int bytes) {
  if (std::optional<OraDecimal> d = OraDecimal::FromStorage(text, bytes)) return QString::fromStdString(d->ToText());
  return QString::fromUtf8(text, bytes);
}

OraColumnFit OraColumnFit::FromDeclared(const QString& declared) {
  static const QRegularExpression shape(QStringLiteral("^\\s*(N?VARCHAR2|VARCHAR|N?CHAR|CHARACTER|NUMBER|NUMERIC|DECIMAL|DATE|TIMESTAMP|INTEGER|INT|SMALLINT)\\s*"
                                                       "(?:\\(\\s*(\\d+|\\*)\\s*(?:,\\s*(-?\\s*\\d+)\\s*)?(BYTE|CHAR)?\\s*\\))?\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
  OraColumnFit f;
  const auto m = shape.match(declared);
  if (!m.hasMatch()) return f;
  const QString base = m.captured(1).toUpper();
  const bool hasSize = !m.captured(2).isEmpty() && m.captured(2) != u"*";
  if (base == u"DATE") {
    f.kind = Date;
    return f;
  }
  if (base == u"TIMESTAMP") {
    // The fraction's digits when written (a CAST reads back as written); scale 1 says they were.
    f.kind = Timestamp;
    if (hasSize) f.size = m.captured(2).toInt(), f.scale = 1;
    return f;
  }
  // INTEGER, INT and SMALLINT are the server's NUMBER(38): whole numbers, a fraction rounded away.
  if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT") {
    if (!m.captured(2).isEmpty()) return f;  // no size: not the server's type
    f.kind = Number;
    f.size = 38;
    return f;
  }
  if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
    f.kind = Number;
    f.size = hasSize ? m.captured(2).toInt() : 0;
    f.scale = m.captured(3).remove(u' ').toInt();
    if (!m.captured(2).isEmpty() && m.captured(2) == u"*") f.size = 38;
    return f;
  }
  if (!hasSize && base != u"CHAR" && base != u"NCHAR" && base != u"CHARACTER") return f;  // VARCHAR2 without length: not Oracle
  f.kind = base.endsWith(u"VARCHAR2") || base == u"VARCHAR" ? Varchar : Char;
  f.size = hasSize ? m.captured(2).toInt() : 1;
  f.charSemantics = base.startsWith(u'N') || m.captured(4).compare(u"CHAR", Qt::CaseInsensitive) == 0;
  return f;
}

QString OraColumnFit::Code() const {
  switch (kind) {
    case Number: return QStringLiteral("N");
    case Varchar: return charSemantics ? QStringLiteral("VC") : QStringLiteral("V");
    case Char: return charSemantics ? QStringLiteral("CC") : QStringLiteral("C");
    case Date: return QStringLiteral("D");
    case Timestamp: return QStringLiteral("T");
    default: return QString();
  }
}

bool OraColumnFit::TakesAsItIs(const Plain& value) const {
  // Powers of ten up to 10^18, exact in a double: asked for every value written.
  static const std::array<double, 19> pow10 = [] {
    std::array<double, 19> p{};
    double v = 1;
    for (double& x : p) x = v, v *= 10;
    return p;
  }();
  switch (value.type) {
    case Plain::Null: return true;
    case Plain::Real: {
      if (kind != Number || size <= 0 || scale < 0 || scale > 15 || size < scale || size - scale >= 16) return false;
      const double scaled = value.real * pow10[size_t(scale)];
      // Below 9e15 the scaled value converts to a whole number exactly when it is one.
      return std::fabs(scaled) < 9e15 && scaled == double(qint64(scaled)) && std::fabs(value.real) < pow10[size_t(size - scale)];
    }
    case Plain::Integer: {
      if (kind != Number || scale < 0) return false;
      // (Compared on both sides: the lowest 64-bit value has no positive counterpart.)
      const qint64 limit = size >= scale && size - scale < 19 ? qint64(pow10[size_t(size - scale)]) : 0;
      return size == 0 || (value.integer < limit && value.integer > -limit);
    }
    // (A text of n bytes has at most n characters.)
    case Plain::Text: return kind == Varchar && value.textBytes > 0 && value.textBytes <= size;
    default: return false;
  }
}

OraColumnFit OraColumnFit::FromCode(const char* code, int size, int scale) {
  OraColumnFit f;
  f.size = size;
  f.scale = scale;
  if (!code || !*code) return f;
  f.charSemantics = code[1] == 'C';
  switch (code[0]) {
    case 'N': f.kind = Number; break;
    case 'V': f.kind = Varchar; break;
    case 'C': f.kind = Char; break;
    case 'D': f.kind = Date; break;
    case 'T': f.kind = Timestamp; break;
    default: break;
  }
  return f;
}

}  // namespace oradb
