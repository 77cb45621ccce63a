#include "db/OraNumber.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace oradb {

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

void OraDecimal::normalize() {
  size_t lead = 0;
  while (lead < FDigits.size() && FDigits[lead] == '0') ++lead;
  FDigits.erase(0, lead);
  FExponent -= int(lead);
  while (!FDigits.empty() && FDigits.back() == '0') FDigits.pop_back();
  if (FDigits.empty()) FNegative = false, FExponent = 0;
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

double OraDecimal::ToDouble() const {
  if (FDigits.empty()) return 0;
  const std::string text = (FNegative ? "-0." : "0.") + FDigits + "e" + std::to_string(FExponent);
  return std::strtod(text.c_str(), nullptr);
}

long long OraDecimal::ToInteger() const {
  long long v = 0;
  for (int i = 0; i < FExponent; ++i) v = v * 10 + (i < int(FDigits.size()) ? FDigits[size_t(i)] - '0' : 0);
  return FNegative ? -v : v;
}

OraColumnFit OraColumnFit::FromDeclared(const QString& declared) {
  static const QRegularExpression shape(QStringLiteral("^\\s*(N?VARCHAR2|VARCHAR|N?CHAR|CHARACTER|NUMBER|NUMERIC|DECIMAL|DATE|TIMESTAMP)\\s*"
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
    f.kind = Timestamp;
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
