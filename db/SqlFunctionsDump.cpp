// DUMP(expr [, format [, start [, length]]]): the server's internal form of a
// value, "Typ=t Len=n: b1,b2,...". The engine holds no such bytes, so they are
// made from the value and its type, which the statement's types tell: the
// translator wraps DUMP's first argument in ORA_DUMP_AS_<type>, which hands the
// value on marked with that type (an engine subtype). A value whose type is not
// known here, or a type whose bytes are not made here, is refused.
#include "db/SqlFunctionSupport.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace oradb {
namespace {

// The engine's subtypes for the types DUMP tells apart (0: the value's own kind).
enum DumpType {
  RuntimeType = 0,
  Varchar2 = 1,
  Number = 2,
  DateColumn = 12,
  DateValue = 13,
  Char = 96,
  TimestampColumn = 180,
  NationalVarchar2 = 201,  // shown as type 1 in AL16UTF16
  NationalChar = 202,      // shown as type 96 in AL16UTF16
  UnknownType = 255,
};

[[noreturn]] void refuse(const QString& what) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: DUMP of %1 in the embedded database").arg(what));
}

// The server's NUMBER bytes: an exponent byte (base 100) and base-100 digits,
// each plus one; a negative number has both complemented and ends in 102.
QByteArray numberBytes(sqlite3_value* v) {
  QString digits;  // significant decimal digits, value = 0.digits x 10^exponent
  int exponent = 0;
  bool negative = false;
  if (sqlite3_value_type(v) == SQLITE_INTEGER) {
    const qint64 i = sqlite3_value_int64(v);
    negative = i < 0;
    digits = QString::number(i).remove(u'-');
    exponent = int(digits.size());
  } else {
    bool ok = true;
    const double d = sqlite3_value_type(v) == SQLITE_FLOAT ? sqlite3_value_double(v) : textOf(v).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw EOraError(oraInvalidNumber, QStringLiteral("invalid number"));
    if (d == 0) return QByteArray(1, char(128));
    negative = d < 0;
    const QString e = QString::number(std::fabs(d), 'e', 14);  // 15 significant digits: d.dddddddddddddde+xx
    digits = e.left(1) + e.mid(2, 14);
    exponent = e.mid(e.indexOf(u'e') + 1).toInt() + 1;
  }
  while (digits.endsWith(u'0')) digits.chop(1);
  while (digits.startsWith(u'0')) digits.remove(0, 1), --exponent;
  if (digits.isEmpty()) return QByteArray(1, char(128));
  if (exponent % 2 != 0) digits.prepend(u'0'), ++exponent;  // whole base-100 digits before the point
  if (digits.size() % 2 != 0) digits.append(u'0');
  std::vector<int> pairs;
  for (int i = 0; i < digits.size(); i += 2) pairs.push_back(digits.mid(i, 2).toInt());
  while (!pairs.empty() && pairs.back() == 0) pairs.pop_back();
  const int e100 = exponent / 2 - 1;
  QByteArray out;
  out.append(char(negative ? 62 - e100 : 193 + e100));
  for (int p : pairs) out.append(char(negative ? 101 - p : p + 1));
  if (negative && pairs.size() < 20) out.append(char(102));
  return out;
}

QByteArray dateBytes(sqlite3_context* c, sqlite3_value* v, int type) {
  const QString text = textOf(v).trimmed();
  const QDateTime dt = dateArgument(c, v);
  const QDate d = dt.date();
  const QTime t = dt.time();
  QByteArray out;
  if (type == DateValue) {  // the form of a computed date: the year little-endian, the time as it is
    const quint16 year = quint16(qint16(d.year()));
    for (int b : {year & 0xff, year >> 8, d.month(), d.day(), t.hour(), t.minute(), t.second(), 0}) out.append(char(b));
    return out;
  }
  if (d.year() < 1) refuse(QStringLiteral("a date before the common era"));
  for (int b : {d.year() / 100 + 100, d.year() % 100 + 100, d.month(), d.day(), t.hour() + 1, t.minute() + 1, t.second() + 1})
    out.append(char(b));
  if (type == TimestampColumn) {
    // Fractional seconds as nanoseconds, big-endian, only when there are any.
    const int dot = int(text.indexOf(u'.'));
    const quint32 nanos = dot < 0 ? 0 : quint32(text.mid(dot + 1).leftJustified(9, u'0').left(9).toUInt());
    if (nanos != 0)
      for (int shift : {24, 16, 8, 0}) out.append(char((nanos >> shift) & 0xff));
  }
  return out;
}

QString byteText(unsigned char b, int base) {
  switch (base) {
    case 8: return QString::number(b, 8);
    case 16: return QString::number(b, 16);
    case 17:
      if (b >= 0x20 && b < 0x7f) return QString(QChar(b));
      if (b < 0x20) return QStringLiteral("^") + QChar(b + 0x40);
      return QString::number(b, 16);
    default: return QString::number(b);
  }
}

void dump(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return resultText(c, QStringLiteral("NULL"));
    const int format = n > 1 && !isNull(a[1]) ? int(intOf(a[1])) : 10;
    const int base = format % 1000;
    if (format < 0 || format >= 2000 || (base != 8 && base != 10 && base != 16 && base != 17))
      refuse(QStringLiteral("the return format %1").arg(format));
    int type = int(sqlite3_value_subtype(a[0]));
    if (type == RuntimeType) {
      const int kind = sqlite3_value_type(a[0]);
      if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) type = Number;
      else if (kind == SQLITE_TEXT) type = Varchar2;
      else refuse(QStringLiteral("a value of this type"));
    }
    QByteArray bytes;
    QString charset;
    int shown = type;
    switch (type) {
      case Varchar2:
      case Char:
        bytes = textOf(a[0]).toUtf8();
        charset = QStringLiteral("AL32UTF8");
        break;
      case NationalVarchar2:
      case NationalChar: {
        const QString s = textOf(a[0]);
        for (QChar ch : s) bytes.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xff));
        charset = QStringLiteral("AL16UTF16");
        shown = type == NationalChar ? Char : Varchar2;
        break;
      }
      case Number: bytes = numberBytes(a[0]); break;
      case DateColumn:
      case DateValue:
      case TimestampColumn: bytes = dateBytes(c, a[0], type); break;
      default: refuse(QStringLiteral("a value whose type is not known"));
    }
    // The bytes from start (counted from the end when negative) for length bytes.
    const int len = int(bytes.size());
    int from = 0, count = len;
    if (n > 2 && !isNull(a[2])) {
      const int start = int(intOf(a[2]));
      from = start > 0 ? start - 1 : start < 0 ? len + start : 0;
      if (from < 0) from = 0;
    }
    if (n > 3 && !isNull(a[3])) count = int(intOf(a[3]));
    if (count < 0) count = 0;
    QStringList parts;
    for (int i = from; i < len && i < from + count; ++i) parts << byteText(static_cast<unsigned char>(bytes[i]), base);
    QString head = QStringLiteral("Typ=%1 Len=%2").arg(shown).arg(len);
    if (format >= 1000 && !charset.isEmpty()) head += QStringLiteral(" CharacterSet=") + charset;
    resultText(c, head + QStringLiteral(": ") + parts.join(u','));
  });
}

// ORA_DUMP_AS_<type>(x): x, marked with the type DUMP shows for it.
template <int Type>
void dumpAs(sqlite3_context* c, int, sqlite3_value** a) {
  sqlite3_result_value(c, a[0]);
  if (!isNull(a[0])) sqlite3_result_subtype(c, unsigned(Type));
}

}  // namespace

void RegisterDumpFunction(sqlite3* db, FunctionContext* context) {
#ifdef SQLITE_RESULT_SUBTYPE
  const int marks = SQLITE_RESULT_SUBTYPE;
#else
  const int marks = 0;
#endif
  static const std::pair<const char*, void (*)(sqlite3_context*, int, sqlite3_value**)> types[] = {
      {"ORA_DUMP_AS_0", dumpAs<RuntimeType>},          {"ORA_DUMP_AS_1", dumpAs<Varchar2>},
      {"ORA_DUMP_AS_2", dumpAs<Number>},               {"ORA_DUMP_AS_12", dumpAs<DateColumn>},
      {"ORA_DUMP_AS_13", dumpAs<DateValue>},           {"ORA_DUMP_AS_96", dumpAs<Char>},
      {"ORA_DUMP_AS_180", dumpAs<TimestampColumn>},    {"ORA_DUMP_AS_201", dumpAs<NationalVarchar2>},
      {"ORA_DUMP_AS_202", dumpAs<NationalChar>},       {"ORA_DUMP_AS_255", dumpAs<UnknownType>},
  };
  for (const auto& [name, fn] : types)
    sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | marks, context, fn, nullptr, nullptr, nullptr);
  for (int args = 1; args <= 4; ++args)
    sqlite3_create_function_v2(db, "DUMP", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_SUBTYPE, context, dump, nullptr, nullptr,
                               nullptr);
}

}  // namespace oradb
