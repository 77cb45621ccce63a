// The common single-row built-ins a user's query or a schema browser calls
// beside the first two sets: byte and character lengths, Unicode case
// mapping, ASCIISTR/UNISTR, LNNVL/NANVL, WIDTH_BUCKET, TO_TIMESTAMP, the
// interval constructors, UID, SYS_GUID, RAWTOHEX and ORA_HASH.
#include "db/SqlFunctionSupport.h"

#include <QRandomGenerator>

#include <cmath>

namespace oradb {
namespace {

QByteArray bytesOf(sqlite3_value* v) {
  return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

double numberArg(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(v);
  return ParseOraNumber(textOf(v)).toDouble();
}

// Characters of a UTF-8 text, counting the NUL character the server keeps
// (the engine's own LENGTH stops at it).
qint64 characters(const QByteArray& utf8) {
  qint64 n = 0;
  for (char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

void length(sqlite3_context* c, int, sqlite3_value** a) {
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_BLOB: return sqlite3_result_int64(c, sqlite3_value_bytes(a[0]));
    case SQLITE_TEXT: return sqlite3_result_int64(c, characters(bytesOf(a[0])));
    default: return sqlite3_result_int64(c, characters(textOf(a[0]).toUtf8()));
  }
}

void lengthb(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_TEXT || sqlite3_value_type(a[0]) == SQLITE_BLOB)
    return sqlite3_result_int64(c, sqlite3_value_bytes(a[0]));
  sqlite3_result_int64(c, textOf(a[0]).toUtf8().size());
}

// The bytes the server stores for a NUMBER: one exponent byte, one byte per
// pair of significant digits, and a terminator for a short negative number.
qint64 numberBytes(double d) {
  if (d == 0) return 1;
  QString digits = QString::number(std::fabs(d), 'e', 14);  // d.ddddddddddddddde+xx
  const int e = digits.indexOf(u'e');
  const int exponent = digits.mid(e + 1).toInt();
  QString mantissa = digits.left(e).remove(u'.');
  while (mantissa.endsWith(u'0')) mantissa.chop(1);
  // Base-100 digits start at an even power of ten.
  const int lead = ((exponent % 2) + 2) % 2 == 0 ? 1 : 0;
  const qint64 pairs = (mantissa.size() + lead + 1) / 2;
  return 1 + pairs + (d < 0 && pairs < 20 ? 1 : 0);
}

void vsize(sqlite3_context* c, int, sqlite3_value** a) {
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int64(c, numberBytes(sqlite3_value_double(a[0])));
    case SQLITE_TEXT: {
      // Dates travel as ISO texts: a DATE takes 7 bytes, a TIMESTAMP 11.
      QDateTime dt;
      const QString t = textOf(a[0]);
      if (t.size() >= 19 && t[4] == u'-' && t[13] == u':' && IsoToDateTime(t, dt))
        return sqlite3_result_int64(c, t.size() > 19 ? 11 : 7);
      return sqlite3_result_int64(c, sqlite3_value_bytes(a[0]));
    }
    default: return sqlite3_result_int64(c, sqlite3_value_bytes(a[0]));
  }
}

// UPPER and LOWER map every character (the engine's own only ASCII), one
// character for one as the server does: no "SS" for a sharp s.
void mapCase(sqlite3_context* c, sqlite3_value** a, bool upper) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return resultText(c, textOf(a[0]));
  QList<uint> ucs = textOf(a[0]).toUcs4();
  for (uint& u : ucs) u = upper ? QChar::toUpper(u) : QChar::toLower(u);
  resultText(c, QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), ucs.size()));
}
void upper(sqlite3_context* c, int, sqlite3_value** a) { mapCase(c, a, true); }
void lower(sqlite3_context* c, int, sqlite3_value** a) { mapCase(c, a, false); }

// ASCIISTR: ASCII stays, a backslash and every other character become \xxxx
// (UTF-16 units, upper-case hex).
void asciistr(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  QString out;
  for (QChar ch : textOf(a[0])) {
    if (ch.unicode() < 128 && ch != u'\\') out += ch;
    else out += u'\\' + QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
  }
  resultText(c, out);
}

// UNISTR: \xxxx is the UTF-16 unit, \\ a backslash; any other backslash is refused.
void unistr(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const QString s = textOf(a[0]);
    QString out;
    for (int i = 0; i < s.size(); ++i) {
      if (s[i] != u'\\') {
        out += s[i];
        continue;
      }
      if (i + 1 < s.size() && s[i + 1] == u'\\') {
        out += u'\\';
        ++i;
        continue;
      }
      bool ok = false;
      const uint unit = s.mid(i + 1, 4).toUInt(&ok, 16);
      if (!ok || i + 4 >= s.size()) throw EOraError(30186, QStringLiteral("'\\' must be followed by four hexadecimal characters or another '\\'"));
      out += QChar(char16_t(unit));
      i += 4;
    }
    resultText(c, out);
  });
}

// LNNVL(condition): true when the condition is false or unknown.
void lnnvl(sqlite3_context* c, int, sqlite3_value** a) {
  sqlite3_result_int(c, isNull(a[0]) || sqlite3_value_double(a[0]) == 0 ? 1 : 0);
}

void nanvl(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
  const bool nan = sqlite3_value_type(a[0]) == SQLITE_FLOAT && std::isnan(sqlite3_value_double(a[0]));
  sqlite3_result_value(c, nan ? a[1] : a[0]);
}

// WIDTH_BUCKET(x, low, high, n): bucket 1..n of equal widths, 0 below and n+1
// above the range (a reversed range counts downwards).
void widthBucket(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    for (int i = 1; i < 4; ++i)
      if (isNull(a[i])) throw EOraError(30494, QStringLiteral("The argument [%1] of WIDTH_BUCKET function is NULL or invalid.").arg(i + 1));
    const double x = numberArg(a[0]), low = numberArg(a[1]), high = numberArg(a[2]);
    const double n = std::trunc(numberArg(a[3]));
    if (n <= 0 || n > 2147483646) throw EOraError(30494, QStringLiteral("The argument [4] of WIDTH_BUCKET function is NULL or invalid."));
    if (low == high) throw EOraError(30494, QStringLiteral("The argument [3] of WIDTH_BUCKET function is NULL or invalid."));
    const bool up = low < high;
    if (up ? x < low : x > low) return sqlite3_result_int64(c, 0);
    if (up ? x >= high : x <= high) return sqlite3_result_int64(c, qint64(n) + 1);
    sqlite3_result_int64(c, qint64(std::floor((x - low) / (high - low) * n)) + 1);
  });
}

void toTimestamp(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || (n > 1 && isNull(a[1]))) return sqlite3_result_null(c);
    QDateTime dt;
    const QString text = textOf(a[0]).trimmed();
    if (n == 1 && IsoToDateTime(text, dt)) return resultText(c, TimestampToIso(dt));
    const QString fmt = n > 1 ? textOf(a[1]) : ctxOf(c)->DateFormat() + QStringLiteral(" HH.MI.SSXFF AM");
    resultText(c, TimestampToIso(ParseOraDate(text, fmt)));
  });
}

// NUMTODSINTERVAL and NUMTOYMINTERVAL answer the server's text of the
// interval ("+000000001 12:00:00.000000000", "+000000001-02"), which the
// engine's + and - add to a date.
void numToDsInterval(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const QString unit = textOf(a[1]).trimmed().toUpper();
    const double perUnit = unit == u"DAY" ? 86400.0 : unit == u"HOUR" ? 3600.0 : unit == u"MINUTE" ? 60.0
                           : unit == u"SECOND" ? 1.0 : 0.0;
    if (perUnit == 0) throw EOraError(1760, QStringLiteral("illegal argument for function"));
    resultText(c, DsIntervalText(qint64(std::llround(numberArg(a[0]) * perUnit * 1e9))));
  });
}

void numToYmInterval(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const QString unit = textOf(a[1]).trimmed().toUpper();
    const double perUnit = unit == u"YEAR" ? 12.0 : unit == u"MONTH" ? 1.0 : 0.0;
    if (perUnit == 0) throw EOraError(1760, QStringLiteral("illegal argument for function"));
    resultText(c, YmIntervalText(qint64(std::trunc(numberArg(a[0]) * perUnit))));
  });
}

// ORA_INTERVAL_KEY(interval): its length (nanoseconds of a day-to-second
// interval, months of a year-to-month one), by which intervals compare and
// sort; the texts would put a negative interval after a positive one.
void intervalKey(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
      throw EOraError(932, QStringLiteral("inconsistent datatypes: expected INTERVAL got NUMBER"));
    const QString text = textOf(a[0]).trimmed();
    qint64 length = 0;
    if (ParseDsInterval(text, length) || ParseYmInterval(text, length)) return sqlite3_result_int64(c, length);
    QDateTime dt;
    if (IsoToDateTime(text, dt)) throw EOraError(932, QStringLiteral("inconsistent datatypes: expected INTERVAL got DATE"));
    throw EOraError(1867, QStringLiteral("the interval is invalid"));
  });
}
// ORA_DS_INTERVAL(nanoseconds) and ORA_YM_INTERVAL(months): the interval of
// that length again (MIN and MAX are taken over the lengths).
void dsInterval(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  resultText(c, DsIntervalText(sqlite3_value_int64(a[0])));
}
void ymInterval(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  resultText(c, YmIntervalText(sqlite3_value_int64(a[0])));
}

// UID: the user's number, as USER_USERS shows it.
void uid(sqlite3_context* c, int, sqlite3_value**) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(sqlite3_context_db_handle(c), "SELECT USER_ID FROM USER_USERS", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    sqlite3_result_value(c, sqlite3_column_value(st, 0));
  else
    sqlite3_result_null(c);
  sqlite3_finalize(st);
}

// SYS_GUID: 16 random bytes, shown as the server shows a RAW (32 hex digits).
void sysGuid(sqlite3_context* c, int, sqlite3_value**) {
  quint32 words[4];
  QRandomGenerator::global()->fillRange(words);
  resultText(c, QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex().toUpper());
}

// The hex digits of a character value read as RAW (ORA-01465 for others); odd counts get a leading 0.
QString hexDigits(sqlite3_value* v) {
  QString s = textOf(v).toUpper();
  for (QChar ch : s)
    if (!ch.isDigit() && !(ch >= u'A' && ch <= u'F')) throw EOraError(1465, QStringLiteral("invalid hex number"));
  if (s.size() % 2) s.prepend(u'0');
  return s;
}

void rawToHex(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    if (sqlite3_value_type(a[0]) == SQLITE_BLOB) return resultText(c, QString::fromLatin1(bytesOf(a[0]).toHex().toUpper()));
    // A character argument is read as hex digits, as the server converts it to RAW.
    resultText(c, hexDigits(a[0]));
  });
}

// HEXTORAW: the RAW value (the engine's BLOB) that hex digits spell.
void hexToRaw(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    if (sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_value(c, a[0]);
    const QByteArray raw = QByteArray::fromHex(hexDigits(a[0]).toLatin1());
    if (raw.isEmpty()) return sqlite3_result_null(c);
    sqlite3_result_blob(c, raw.constData(), int(raw.size()), SQLITE_TRANSIENT);
  });
}

// ORA_HASH(expr [, max_bucket [, seed]]): a bucket 0..max_bucket from a hash
// of the value's text (FNV-1a); the same value always gives the same bucket.
void oraHash(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const double maxBucket = n > 1 ? numberArg(a[1]) : 4294967295.0;
    const double seed = n > 2 ? numberArg(a[2]) : 0;
    if (maxBucket < 0 || maxBucket > 4294967295.0) throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(maxBucket));
    if (seed < 0 || seed > 4294967295.0) throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(seed));
    quint64 h = 14695981039346656037ull ^ quint64(seed);
    for (char ch : textOf(a[0]).toUtf8()) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    sqlite3_result_int64(c, qint64((h ^ (h >> 32)) % (quint64(maxBucket) + 1)));
  });
}

// ORA_DAY_NUMBER(date): the date as a number of days (Julian, with the time
// as a fraction), so that a window's RANGE over dates counts days.
void dayNumber(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const QDateTime dt = dateArgument(c, a[0]);
    sqlite3_result_double(c, double(dt.date().toJulianDay()) - 0.5 + double(dt.time().msecsSinceStartOfDay()) / 86400000.0);
  });
}

}  // namespace

void RegisterEverydayOraFunctions(sqlite3* db, FunctionContext* context) {
  static const OraFunctionDef defs[] = {
      {"LENGTH", 1, 1, length, true},          {"LENGTHC", 1, 1, length, true},
      {"LENGTH2", 1, 1, length, true},         {"LENGTH4", 1, 1, length, true},
      {"LENGTHB", 1, 1, lengthb, true},        {"VSIZE", 1, 1, vsize, true},
      {"UPPER", 1, 1, upper, true},            {"LOWER", 1, 1, lower, true},
      {"ASCIISTR", 1, 1, asciistr, true},      {"UNISTR", 1, 1, unistr, true},
      {"LNNVL", 1, 1, lnnvl, true},            {"NANVL", 2, 2, nanvl, true},
      {"WIDTH_BUCKET", 4, 4, widthBucket, true}, {"TO_TIMESTAMP", 1, 3, toTimestamp, true},
      {"NUMTODSINTERVAL", 2, 2, numToDsInterval, true}, {"NUMTOYMINTERVAL", 2, 2, numToYmInterval, true},
      {"ORA_UID", 0, 0, uid, false},           {"SYS_GUID", 0, 0, sysGuid, false},
      {"RAWTOHEX", 1, 1, rawToHex, true},      {"HEXTORAW", 1, 1, hexToRaw, true},      {"ORA_HASH", 1, 3, oraHash, true},
      {"ORA_INTERVAL_KEY", 1, 1, intervalKey, true}, {"ORA_DS_INTERVAL", 1, 1, dsInterval, true},
      {"ORA_YM_INTERVAL", 1, 1, ymInterval, true}, {"ORA_DAY_NUMBER", 1, 1, dayNumber, true},
  };
  RegisterFunctionDefs(db, context, defs);
  RegisterDumpFunction(db, context);
}

}  // namespace oradb
