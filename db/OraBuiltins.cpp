// Oracle built-ins beyond the first set in SqlFunctions.cpp: regular
// expressions, character and number functions with the server's NULL and
// rounding rules, date functions, SYS_CONTEXT and the aggregates the engine
// lacks (LISTAGG, MEDIAN, STDDEV, VARIANCE).
#include "db/DecimalMath.h"
#include "db/OraNumber.h"
#include "db/SqlFunctionSupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <tuple>
#include <vector>

namespace oradb {
namespace {

// Looks at the first n arguments alone, so a caller passes the count of operands whose NULL makes
// the whole result NULL.
bool anyNull(int n, sqlite3_value** a) {
  for (int i = 0; i < n; ++i)
    if (isNull(a[i])) return true;
  return false;
}

// Numbers come straight from SQLite's storage; any other value is trimmed and has to parse as a
// number in full, so ' 12 ' reads as 12 and '12x' raises the error. It throws, so callers run it
// inside guarded.
double realOf(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(v);
  bool ok = false;
  const double d = textOf(v).trimmed().toDouble(&ok);
  if (!ok) throw EOraError(oraInvalidNumber, QStringLiteral("invalid number"));
  return d;
}

// roundOrTrunc calls this only after isDateValue has accepted the same text, so there the error
// branch is not reached.
QDateTime dateOf(sqlite3_value* v) {
  QDateTime dt;
  if (!IsoToDateTime(textOf(v).trimmed(), dt)) throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"));
  return dt;
}

// SQLite has no storage class for dates, so the content decides: a text that IsoToDateTime accepts
// counts as a date, while a number does not, whatever its digits.
bool isDateValue(sqlite3_value* v) {
  QDateTime dt;
  return sqlite3_value_type(v) == SQLITE_TEXT && IsoToDateTime(textOf(v).trimmed(), dt);
}

// ---- regular expressions ----------------------------------------------------

// The server's match parameter: i/c case, n dot matches newline, m multi-line, x extended.
QRegularExpression regexOf(const QString& pattern, const QString& flags) {
  QRegularExpression::PatternOptions o = QRegularExpression::NoPatternOption;
  // Flags apply from left to right and the later of i and c wins: 'ic' ends case-sensitive, 'ci'
  // case-insensitive. An empty flag text leaves no option set, which is case-sensitive.
  for (QChar f : flags) {
    switch (f.unicode()) {
      case 'i': o |= QRegularExpression::CaseInsensitiveOption; break;
      case 'c': o &= ~QRegularExpression::CaseInsensitiveOption; break;
      case 'n': o |= QRegularExpression::DotMatchesEverythingOption; break;
      case 'm': o |= QRegularExpression::MultilineOption; break;
      case 'x': o |= QRegularExpression::ExtendedPatternSyntaxOption; break;
      default: throw EOraError(1760, QStringLiteral("illegal argument for function"));
    }
  }
  QRegularExpression re(pattern, o);
  // The constructor does not throw on a bad pattern, it only marks the object invalid. Checking
  // here means the callers never run a match on an invalid expression.
  if (!re.isValid()) throw EOraError(12725, QStringLiteral("unmatched parentheses in regular expression"));
  return re;
}

// A missing flags argument and a NULL one both become the empty text, which regexOf reads as no
// options.
QString flagArg(int n, sqlite3_value** a, int i) { return i < n && !isNull(a[i]) ? textOf(a[i]) : QString(); }

// The fraction is cut off before the range check, so 1.9 counts as 1 while 0.5 becomes 0 and is
// refused.
qint64 positive(sqlite3_value* v, const char* what) {
  const qint64 x = qint64(realOf(v));
  if (x < 1) throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(x));
  Q_UNUSED(what);
  return x;
}

// The occurrence-th match at or after pos (1-based); invalid match when none.
QRegularExpressionMatch nthMatch(const QRegularExpression& re, const QString& s, qint64 pos, qint64 occurrence) {
  // Positions are 1-based in SQL and 0-based in Qt.
  qint64 from = pos - 1;
  QRegularExpressionMatch m;
  for (qint64 k = 0; k < occurrence; ++k) {
    // A start equal to the length is still searched, because a pattern that can match nothing
    // matches at the very end of the text. Only a start beyond that has no match left.
    if (from > s.size()) return QRegularExpressionMatch();
    m = re.match(s, int(from));
    if (!m.hasMatch()) return m;
    // After an empty match the search must move on by one character, or it would find the same
    // spot again for each further occurrence. 'x*' on 'abc' matches emptily at 0, 1, 2 and 3;
    // asked for a fifth occurrence, from is 4 and the answer is no match.
    from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
  }
  return m;
}

void regexpLike(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    // NULL rather than 0 for a NULL operand, so that a negated condition does not turn true for
    // it. Otherwise the pattern may match anywhere in the text, as it is not anchored.
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    sqlite3_result_int(c, regexOf(textOf(a[1]), flagArg(n, a, 2)).match(textOf(a[0])).hasMatch() ? 1 : 0);
  });
}

// REGEXP_SUBSTR(s, pattern [, position [, occurrence [, flags [, group]]]])
void regexpSubstr(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const qint64 pos = n > 2 ? positive(a[2], "position") : 1, occ = n > 3 ? positive(a[3], "occurrence") : 1;
    const int group = n > 5 ? int(realOf(a[5])) : 0;
    const auto m = nthMatch(regexOf(textOf(a[1]), flagArg(n, a, 4)), textOf(a[0]), pos, occ);
    // A group that took no part in the match, or that the pattern does not have, gives the same
    // empty text as no match at all.
    resultText(c, m.hasMatch() ? m.captured(group) : QString());
  });
}

// REGEXP_INSTR(s, pattern [, position [, occurrence [, return_option [, flags [, group]]]]])
void regexpInstr(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const qint64 pos = n > 2 ? positive(a[2], "position") : 1, occ = n > 3 ? positive(a[3], "occurrence") : 1;
    const bool after = n > 4 && realOf(a[4]) != 0;
    const int group = n > 6 ? int(realOf(a[6])) : 0;
    const auto m = nthMatch(regexOf(textOf(a[1]), flagArg(n, a, 5)), textOf(a[0]), pos, occ);
    if (!m.hasMatch()) return sqlite3_result_int64(c, 0);
    // Qt's start is 0-based and its end is already one past the match, so adding 1 suits both.
    // 'b+' in 'abbc' spans 1 to 3: position 2 for the start, 4 for the character after it. A group
    // that captured nothing has -1 in Qt and so answers 0, the same as no match.
    sqlite3_result_int64(c, (after ? m.capturedEnd(group) : m.capturedStart(group)) + 1);
  });
}

// REGEXP_REPLACE(s, pattern [, replacement [, position [, occurrence [, flags]]]]); occurrence 0 = all.
void regexpReplace(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    // With nothing to search for, the text comes back unchanged; the other regular expression
    // functions answer NULL for a NULL pattern.
    if (isNull(a[1])) return resultText(c, textOf(a[0]));
    const QString s = textOf(a[0]), rep = n > 2 ? textOf(a[2]) : QString();
    const qint64 pos = n > 3 ? positive(a[3], "position") : 1;
    // Zero is a valid occurrence here, meaning all of them, so the value can't go through
    // positive, which refuses anything below 1.
    const qint64 occ = n > 4 ? qint64(realOf(a[4])) : 0;
    if (occ < 0) throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(occ));
    const QRegularExpression re = regexOf(textOf(a[1]), flagArg(n, a, 5));
    // What lies before the position is copied untouched. When the position is beyond the end, left
    // returns the whole text, the loop does not run and nothing more is added, so the input comes
    // back as it was.
    QString out = s.left(int(pos - 1));
    qint64 from = pos - 1, seen = 0;
    while (from <= s.size()) {
      const auto m = re.match(s, int(from));
      if (!m.hasMatch()) break;
      ++seen;
      // Copies the stretch between the end of the previous match and the start of this one.
      out += s.mid(int(from), int(m.capturedStart() - from));
      // Matches other than the wanted one are written back as they stood, so an occurrence higher
      // than the number of matches leaves the text unchanged.
      if (occ == 0 || seen == occ) {
        for (int i = 0; i < rep.size(); ++i) {  // \1 .. \9 name the groups
          // The digit is consumed together with its backslash: with group 1 holding 'ab', '<\1>'
          // gives '<ab>'. A backslash at the end or before anything but a digit is copied like an
          // ordinary character.
          if (rep[i] == u'\\' && i + 1 < rep.size() && rep[i + 1].isDigit()) {
            out += m.captured(rep[i + 1].digitValue());
            ++i;
          } else
            out += rep[i];
        }
      } else
        out += m.captured();
      // An empty match consumes nothing, so the next character is copied by hand before stepping
      // over it; otherwise it would be lost. Replacing 'x*' by '-' in 'ab' gives '-a-b-': one
      // empty match before each letter and one at the end, where there is no character left to
      // copy.
      if (m.capturedEnd() == m.capturedStart()) {
        if (m.capturedEnd() < s.size()) out += s[m.capturedEnd()];
        from = m.capturedEnd() + 1;
      } else
        from = m.capturedEnd();
      // This comes after from has been moved past the match, so the copy below the loop starts
      // with the text that follows the replaced occurrence.
      if (occ != 0 && seen == occ) break;
    }
    if (from < s.size()) out += s.mid(int(from));
    resultText(c, out);
  });
}

void regexpCount(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const QString s = textOf(a[0]);
    const QRegularExpression re = regexOf(textOf(a[1]), flagArg(n, a, 3));
    // The position is checked like in the other functions and turned 0-based at once. One beyond
    // the end of the text skips the loop and counts 0.
    qint64 from = n > 2 ? positive(a[2], "position") - 1 : 0, count = 0;
    while (from <= s.size()) {
      const auto m = re.match(s, int(from));
      if (!m.hasMatch()) break;
      ++count;
      // Matches do not overlap, as each search starts where the last match ended: 'aa' in 'aaaa'
      // counts 2. An empty match moves one character further so that the loop ends.
      from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
    }
    sqlite3_result_int64(c, count);
  });
}

// ---- characters -------------------------------------------------------------

void chr(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const qint64 code = qint64(realOf(a[0]));
    // The upper limit is the last Unicode code point; a fraction was already cut off, so 65.9 is
    // read as 65.
    if (code < 0 || code > 0x10FFFF) throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(code));
    resultText(c, code == 0 ? QString(QChar(0)) : QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
  });
}

void ascii(sqlite3_context* c, int, sqlite3_value** a) {
  const QString s = textOf(a[0]);
  if (s.isEmpty()) return sqlite3_result_null(c);
  // Going through UCS-4 makes a character stored as a surrogate pair answer its one code point
  // instead of the first half of the pair.
  sqlite3_result_int64(c, s.toUcs4().value(0));
}

// REPLACE(s, search [, replacement]): a NULL or missing replacement removes.
void replace(sqlite3_context* c, int n, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  const QString s = textOf(a[0]), search = textOf(a[1]);
  // QString::replace takes an empty search text as matching between all characters and would
  // insert the replacement there, so this case has to leave first.
  if (search.isEmpty()) return resultText(c, s);
  resultText(c, QString(s).replace(search, n > 2 ? textOf(a[2]) : QString()));
}

void translate(sqlite3_context* c, int, sqlite3_value** a) {
  if (anyNull(3, a)) return sqlite3_result_null(c);
  const QString s = textOf(a[0]), from = textOf(a[1]), to = textOf(a[2]);
  QString out;
  for (QChar ch : s) {
    // indexOf finds the first place of the character, so when one is repeated in from, its first
    // mapping counts. A character found at a place that to does not reach is dropped:
    // TRANSLATE('a-b', 'b-', 'x') keeps a, drops the hyphen at index 1 and turns b into x, giving
    // 'ax'.
    const int i = from.indexOf(ch);
    if (i < 0) out += ch;
    else if (i < to.size()) out += to[i];
  }
  resultText(c, out);
}


// LTRIM/RTRIM/TRIM with the server's answer for what trims to nothing: NULL.
void trimming(sqlite3_context* c, int n, sqlite3_value** a, bool left, bool right) {
  if (isNull(a[0]) || (n > 1 && isNull(a[1]))) return sqlite3_result_null(c);
  const QString s = textOf(a[0]), set = n > 1 ? textOf(a[1]) : QStringLiteral(" ");
  // b and e bound the part that stays, e excluded. Both loops stop when they meet, so a text made
  // up only of trimmed characters ends as an empty range. The second argument is a set and not a
  // prefix: LTRIM('xyxa', 'xy') leaves 'a'.
  int b = 0, e = int(s.size());
  if (left)
    while (b < e && set.contains(s[b])) ++b;
  if (right)
    while (e > b && set.contains(s[e - 1])) --e;
  resultText(c, s.mid(b, e - b));
}
void ltrim(sqlite3_context* c, int n, sqlite3_value** a) { trimming(c, n, a, true, false); }
void rtrim(sqlite3_context* c, int n, sqlite3_value** a) { trimming(c, n, a, false, true); }
void trim(sqlite3_context* c, int n, sqlite3_value** a) {
  // Only TRIM limits its set to one character; LTRIM and RTRIM take several. This runs outside
  // guarded, so the error is handed to SQLite directly instead of thrown. A NULL set passes this
  // test and gets its NULL from trimming.
  if (n > 1 && textOf(a[1]).size() > 1) {
    EOraError e(30001, QStringLiteral("trim set should have only one character"));
    return resultError(c, e);
  }
  trimming(c, n, a, true, true);
}

void soundex(sqlite3_context* c, int, sqlite3_value** a) {
  const QString s = textOf(a[0]).toUpper();
  // Sorts characters into four groups: digits 1 to 6 for the coded consonants, '0' for the other
  // letters (the vowels and Y), 'h' for H and W, and 0 for whatever is not a letter from A to Z,
  // which the loop skips.
  auto code = [](QChar ch) -> char {
    switch (ch.unicode()) {
      case 'B': case 'F': case 'P': case 'V': return '1';
      case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
      case 'D': case 'T': return '3';
      case 'L': return '4';
      case 'M': case 'N': return '5';
      case 'R': return '6';
      case 'H': case 'W': return 'h';
      default: return ch >= u'A' && ch <= u'Z' ? '0' : 0;
    }
  };
  QString out;
  char last = 0;
  for (QChar ch : s) {
    const char k = code(ch);
    if (!k) continue;
    // The first letter is written as itself, but its code is remembered, so that a second letter
    // of the same code adds nothing: in 'Pfister' the f shares P's code 1 and is passed over, and
    // the result is P236.
    if (out.isEmpty()) {
      out += ch;
      last = k;
      continue;
    }
    if (k == 'h') continue;  // H and W do not separate equal codes
    if (k != '0' && k != last) out += QLatin1Char(k);
    // Vowels are remembered too, though not written, and so separate equal codes: in 'Tymczak' z
    // repeats c's 2 and is dropped, while k, after the a, writes another 2, giving T522.
    last = k;
    if (out.size() == 4) break;
  }
  // Without a single letter there is no code. Otherwise short results are filled up with zeros, as
  // L000 for 'Lee'.
  if (out.isEmpty()) return sqlite3_result_null(c);
  resultText(c, out.leftJustified(4, u'0'));
}

// ---- numbers ----------------------------------------------------------------

void roundOrTrunc(sqlite3_context* c, int n, sqlite3_value** a, bool truncate);

void power(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    // Both operands stay decimals all the way to the result and are not passed through a double
    // first.
    resultDecimal(c, DecimalPower(decimalOf(a[0]), decimalOf(a[1])));
  });
}

void remainder(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    resultDecimal(c, DecimalRemainder(decimalOf(a[0]), decimalOf(a[1])));
  });
}

// The trailing underscore is needed, as bitand is C++'s own alternative spelling of the &
// operator. Fractions are dropped before the bits are combined: BITAND(6.9, 3) is 6 & 3 = 2.
void bitand_(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    sqlite3_result_int64(c, qint64(realOf(a[0])) & qint64(realOf(a[1])));
  });
}

// SQRT, EXP, LN and the trigonometric functions of one number.
template <DecimalFunction F>
void unaryMath(sqlite3_context* c, int, sqlite3_value** a) {
  // The function is a template parameter so that each instance is a plain callback of its own,
  // which is what the registration table needs; nothing has to be looked up at run time.
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    resultDecimal(c, DecimalApply(F, decimalOf(a[0])));
  });
}

void log_(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    resultDecimal(c, DecimalLog(decimalOf(a[0]), decimalOf(a[1])));
  });
}

void atan2_(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    resultDecimal(c, DecimalAtan2(decimalOf(a[0]), decimalOf(a[1])));
  });
}

// Shared by CEIL and FLOOR, which differ just in the direction up; the value is rounded as a
// decimal and not as a double.
void ceilFloor(sqlite3_context* c, sqlite3_value** a, bool up) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const OraDecimal x = decimalOf(a[0]);
    resultDecimal(c, up ? DecimalCeil(x) : DecimalFloor(x));
  });
}
void ceil_(sqlite3_context* c, int, sqlite3_value** a) { ceilFloor(c, a, true); }
void floor_(sqlite3_context* c, int, sqlite3_value** a) { ceilFloor(c, a, false); }

// ---- dates ------------------------------------------------------------------

void monthsBetween(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    const QDateTime x = dateArgument(c, a[0]), y = dateArgument(c, a[1]);
    const QDate dx = x.date(), dy = y.date();
    // Counts calendar months without looking at the days, and is negative when x is in an earlier
    // month than y.
    const int months = (dx.year() - dy.year()) * 12 + dx.month() - dy.month();
    const bool lastX = dx.day() == dx.daysInMonth(), lastY = dy.day() == dy.daysInMonth();
    // Equal days of the month, or two month ends, give a whole number and the time of day is
    // ignored: from February 28th to March 31st of 2023 is exactly 1.
    if (dx.day() == dy.day() || (lastX && lastY)) return sqlite3_result_int64(c, months);
    // The days and time apart over a 31-day month, as one exact division.
    const qint64 ms = qint64(dx.day() - dy.day()) * 86400000 + x.time().msecsSinceStartOfDay() - y.time().msecsSinceStartOfDay();
    // The remainder may be negative and then reduces the month count. March 15th against February
    // 10th is 1 + 5/31; March 10th against February 15th is 1 - 5/31. The LL suffix matters: 31 *
    // 86400000 is 2678400000, too large for a 32-bit int.
    resultDecimal(c, OraDecimal::FromInteger(months) + OraDecimal::FromInteger(ms) / OraDecimal::FromInteger(31LL * 86400000));
  });
}

int weekdayOf(const QString& name) {
  static const char* const days[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
  const QString n = name.trimmed().toUpper();
  for (int i = 0; i < 7; ++i) {
    const QString full = QString::fromLatin1(days[i]);
    // Three letters are enough to tell the days apart, and longer beginnings of a name work too:
    // 'TUES' is 2, 'TU' is refused. The result counts from Monday as 1, the same way as
    // QDate::dayOfWeek, which nextDay relies on.
    if (n.size() >= 3 && full.startsWith(n)) return i + 1;
  }
  throw EOraError(1846, QStringLiteral("not a valid day of the week"));
}

void nextDay(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (anyNull(2, a)) return sqlite3_result_null(c);
    const QDateTime d = dateArgument(c, a[0]);
    const int want = weekdayOf(textOf(a[1]));
    // Adding 7 keeps the remainder from going negative, which C++ would allow: from Friday (5) to
    // Monday (1) is (1 - 5 + 7) % 7 = 3 days.
    int ahead = (want - d.date().dayOfWeek() + 7) % 7;
    // The answer has to lie after the given date, so the same weekday means a full week ahead. The
    // time of day is carried over unchanged.
    if (ahead == 0) ahead = 7;
    resultText(c, DateToIso(QDateTime(d.date().addDays(ahead), d.time())));
  });
}

// The start of the unit of a date format element: the first day of the
// year, quarter, month, ISO week or week (WW: same weekday as January 1st,
// W: as the 1st of the month; D/DY/DAY: Sunday), the day, hour or minute.
QDateTime startOf(const QDateTime& dt, const QString& unit) {
  const QString f = unit.toUpper();
  const QDate d = dt.date();
  const QTime t = dt.time();
  if (f == u"SYYYY" || f == u"YYYY" || f == u"YEAR" || f == u"SYEAR" || f == u"YYY" || f == u"YY" || f == u"Y")
    return QDateTime(QDate(d.year(), 1, 1), QTime(0, 0));
  if (f == u"IYYY" || f == u"IYY" || f == u"IY" || f == u"I") {
    int isoYear = 0;
    d.weekNumber(&isoYear);
    // January 4th is in the first ISO week of its year by definition, so the Monday of its week
    // starts the ISO year. The ISO year can differ from the calendar year: 2021-01-01 belongs to
    // 2020, whose January 4th was a Saturday, so the start is 2019-12-30.
    QDate jan4(isoYear, 1, 4);
    return QDateTime(jan4.addDays(1 - jan4.dayOfWeek()), QTime(0, 0));
  }
  // One is taken off the year before dividing, so that 2000 still falls in the century that began
  // in 1901.
  if (f == u"CC" || f == u"SCC") return QDateTime(QDate((d.year() - 1) / 100 * 100 + 1, 1, 1), QTime(0, 0));  // 2001 starts the 21st
  // Integer division groups the months by three: May gives (5 - 1) / 3 * 3 + 1 = 4, the quarter
  // starting in April.
  if (f == u"Q") return QDateTime(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0));
  if (f == u"MONTH" || f == u"MON" || f == u"MM" || f == u"RM") return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
  // Goes back to the last day that is a whole number of weeks after January 1st: January 10th is 9
  // days on, 9 % 7 = 2, so the week starts on the 8th. The W unit does the same with the day of
  // the month.
  if (f == u"WW") return QDateTime(d.addDays(-((d.dayOfYear() - 1) % 7)), QTime(0, 0));
  if (f == u"IW") return QDateTime(d.addDays(1 - d.dayOfWeek()), QTime(0, 0));
  if (f == u"W") return QDateTime(d.addDays(-((d.day() - 1) % 7)), QTime(0, 0));
  if (f == u"DDD" || f == u"DD" || f == u"J") return QDateTime(d, QTime(0, 0));
  // Qt numbers Sunday 7, and the remainder turns it into 0, so a Sunday stays where it is and a
  // Wednesday goes back 3 days.
  if (f == u"DAY" || f == u"DY" || f == u"D") return QDateTime(d.addDays(-(d.dayOfWeek() % 7)), QTime(0, 0));
  if (f == u"HH" || f == u"HH12" || f == u"HH24") return QDateTime(d, QTime(t.hour(), 0));
  if (f == u"MI") return QDateTime(d, QTime(t.hour(), t.minute()));
  // Reached for any unit not listed above. roundDate depends on this check, as nextStart makes
  // none.
  throw EOraError(1898, QStringLiteral("too many precision specifiers"));
}

// The start of the next unit after the one that begins at start.
QDateTime nextStart(const QDateTime& start, const QString& unit) {
  const QString f = unit.toUpper();
  const QDate d = start.date();
  if (f == u"CC" || f == u"SCC") return QDateTime(d.addYears(100), QTime(0, 0));
  // For ISO years a year alone is not enough, since one may begin in December. From 2019-12-30,
  // one year on is 2020-12-30, still in ISO year 2020, and startOf would return the same start
  // again; the extra 7 days reach 2021-01-06 and with it the start 2021-01-04.
  if (f.contains(u'Y') || f == u"I") return startOf(QDateTime(d.addYears(1).addDays(7), QTime(0, 0)), f);
  if (f == u"Q") return QDateTime(d.addMonths(3), QTime(0, 0));
  if (f == u"MONTH" || f == u"MON" || f == u"MM" || f == u"RM") return QDateTime(d.addMonths(1), QTime(0, 0));
  if (f == u"WW" || f == u"IW" || f == u"W" || f == u"DAY" || f == u"DY" || f == u"D") return QDateTime(d.addDays(7), QTime(0, 0));
  if (f == u"HH" || f == u"HH12" || f == u"HH24") return start.addSecs(3600);
  if (f == u"MI") return start.addSecs(60);
  // Left for the day units DDD, DD and J. An unknown unit does not get this far, because roundDate
  // calls startOf first and that throws.
  return QDateTime(d.addDays(1), QTime(0, 0));
}

void roundDate(sqlite3_context* c, const QDateTime& dt, const QString& unit) {
  const QString f = unit.toUpper();
  // The order matters: startOf refuses an unknown unit, and its result is the only start from
  // which nextStart can find the end of the unit.
  const QDateTime s = startOf(dt, f), e = nextStart(s, f);
  // A unit without a rule of its own goes by the seconds elapsed, doubled so that no half has to
  // be computed. For DD at noon, 43200 * 2 >= 86400 holds, so noon itself already goes to the next
  // day.
  QDateTime pick;
  if (f == u"CC" || f == u"SCC") pick = dt.date().year() - s.date().year() >= 50 ? e : s;  // 2051 rounds up
  else if (f.contains(u'Y') && !f.startsWith(u'I')) pick = dt.date().month() >= 7 ? e : s;  // July 1st rounds up
  else if (f == u"Q") pick = dt.date() >= s.date().addMonths(1).addDays(15) ? e : s;  // the 16th of the second month
  else if (f == u"MONTH" || f == u"MON" || f == u"MM" || f == u"RM") pick = dt.date().day() >= 16 ? e : s;
  else pick = s.secsTo(dt) * 2 >= s.secsTo(e) ? e : s;
  resultText(c, DateToIso(pick));
}

void truncDate(sqlite3_context* c, const QDateTime& dt, const QString& unit) { resultText(c, DateToIso(startOf(dt, unit))); }

// ROUND and TRUNC of numbers (decimal places, negative ones too) and of dates (format units).
void roundOrTrunc(sqlite3_context* c, int n, sqlite3_value** a, bool truncate) {
  guarded(c, [&] {
    if (isNull(a[0]) || (n > 1 && isNull(a[1]))) return sqlite3_result_null(c);
    // The first argument decides what the second one means, a format unit or a number of places,
    // so the date test has to come before the second argument is read as a number.
    if (isDateValue(a[0])) {
      const QDateTime dt = dateOf(a[0]);
      // Without a unit a date is handled by the day: TRUNC gives its midnight, ROUND the nearer
      // midnight.
      const QString unit = n > 1 ? textOf(a[1]) : QStringLiteral("DD");
      return truncate ? truncDate(c, dt, unit) : roundDate(c, dt, unit);
    }
    const int places = n > 1 ? int(realOf(a[1])) : 0;
    const int type = sqlite3_value_type(a[0]);
    // An integer has no decimals to cut, so it is returned as it came. Negative places still go
    // through the decimal path, as with TRUNC(1234, -2), which is 1200.
    if (type == SQLITE_INTEGER && places >= 0) return sqlite3_result_value(c, a[0]);
    resultDecimal(c, decimalOf(a[0]).Rounded(places, truncate));
  });
}
void round_(sqlite3_context* c, int n, sqlite3_value** a) { roundOrTrunc(c, n, a, false); }
void trunc_(sqlite3_context* c, int n, sqlite3_value** a) { roundOrTrunc(c, n, a, true); }

// ORA_EXTRACT('YEAR', value): EXTRACT(YEAR FROM value).
void extract(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[1])) return sqlite3_result_null(c);
    const QString part = textOf(a[0]);
    const QString text = textOf(a[1]).trimmed();
    const auto badField = [] { return EOraError(30076, QStringLiteral("invalid extract field for extract source")); };
    // An interval gives its own fields (a difference of timestamps is one).
    qint64 amount = 0;
    // Intervals are tried before dates, as dateArgument is meant for a date and an interval's text
    // has fields of its own. The part is compared exactly, so it must arrive in upper case.
    if (ParseDsInterval(text, amount)) {
      // The amount is in nanoseconds. 1 day 02:03:04.5 is 93784.5 seconds: hours are 26 % 24 = 2,
      // minutes 1563 % 60 = 3, and seconds keep their fraction as 4.5. Division and remainder cut
      // towards zero, so the fields of a negative amount are negative or zero.
      const qint64 perSecond = 1000000000;
      if (part == u"DAY") return sqlite3_result_int64(c, amount / (86400 * perSecond));
      if (part == u"HOUR") return sqlite3_result_int64(c, amount / (3600 * perSecond) % 24);
      if (part == u"MINUTE") return sqlite3_result_int64(c, amount / (60 * perSecond) % 60);
      if (part == u"SECOND") return resultNumber(c, double(amount % (60 * perSecond)) / double(perSecond));
      throw badField();
    }
    // Here the amount is in months: 14 gives 1 year and 2 months.
    if (ParseYmInterval(text, amount)) {
      if (part == u"YEAR") return sqlite3_result_int64(c, amount / 12);
      if (part == u"MONTH") return sqlite3_result_int64(c, amount % 12);
      throw badField();
    }
    const QDateTime dt = dateArgument(c, a[1]);
    if (part == u"YEAR") return sqlite3_result_int64(c, dt.date().year());
    if (part == u"MONTH") return sqlite3_result_int64(c, dt.date().month());
    if (part == u"DAY") return sqlite3_result_int64(c, dt.date().day());
    // Ten characters hold just YYYY-MM-DD. Year, month and day were answered above, and a value
    // without a time has nothing to give for the rest.
    if (text.size() <= 10) throw EOraError(1858, QStringLiteral("a non-numeric character was found where a numeric was expected"));
    if (part == u"HOUR") return sqlite3_result_int64(c, dt.time().hour());
    if (part == u"MINUTE") return sqlite3_result_int64(c, dt.time().minute());
    if (part == u"SECOND") return resultNumber(c, dt.time().second() + dt.time().msec() / 1000.0);
    throw badField();
  });
}

// ---- column values ------------------------------------------------------

// ORA_FIT(value, kind, size, scale, '"OWNER"."TABLE"."COLUMN"' or '' for a CAST): the value a
// column of that type stores, or the server's error for one it refuses.
void fit(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    // Running once for each value makes this a point where a long statement notices a cancel.
    // Relaxed order is enough, because the flag is read by itself and no other data depends on it.
    if (ctxOf(c)->cancelled.load(std::memory_order_relaxed))
      throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(c);
    const OraColumnFit f = OraColumnFit::FromCode(reinterpret_cast<const char*>(sqlite3_value_text(a[1])), sqlite3_value_int(a[2]),
                                                  sqlite3_value_int(a[3]));
    // The common cases need no conversion: each is answered as the value it came as.
    OraColumnFit::Plain plain;
    // For a text only its byte count is passed on, so the check that follows needs no conversion
    // to QString.
    if (type == SQLITE_INTEGER) plain.type = OraColumnFit::Plain::Integer, plain.integer = sqlite3_value_int64(a[0]);
    else if (type == SQLITE_FLOAT) plain.type = OraColumnFit::Plain::Real, plain.real = sqlite3_value_double(a[0]);
    else if (type == SQLITE_TEXT) plain.type = OraColumnFit::Plain::Text, plain.textBytes = sqlite3_value_bytes(a[0]);
    if (f.TakesAsItIs(plain)) return sqlite3_result_value(c, a[0]);
    switch (f.kind) {
      case OraColumnFit::Number: {
        OraDecimal d = decimalOf(a[0]);
        // A size of 0 stands for a NUMBER without precision, which is stored without rounding or a
        // range check.
        if (f.size > 0) {
          // Rounding has to come before the size check because it can add a digit: for
          // NUMBER(3,1), 99.96 becomes 100.0 and no longer fits, while 99.94 becomes 99.9 and
          // does. Zero is exempt, as it has no leading digit to measure.
          d = d.Rounded(f.scale);
          if (!d.IsZero() && d.Exponent() + f.scale > f.size)
            throw EOraError(1438, QStringLiteral("value larger than specified precision allowed for this column"));
        }
        return resultDecimal(c, d);
      }
      case OraColumnFit::Varchar:
      case OraColumnFit::Char: {
        QString s = textOf(a[0]);
        // Sizes count either characters or UTF-8 bytes, as the column was declared: 'é' is 1 in
        // the first case and 2 in the second. UCS-4 is used so that a surrogate pair counts as one
        // character.
        const auto length = [&](const QString& t) { return f.charSemantics ? int(t.toUcs4().size()) : int(t.toUtf8().size()); };
        const int actual = length(s);
        if (actual > f.size && sqlite3_value_bytes(a[4]) == 0)  // a CAST, not a column
          throw EOraError(25137, QStringLiteral("Data value out of range"));
        if (actual > f.size)
          throw EOraError(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)")
                                     .arg(textOf(a[4])).arg(actual).arg(f.size));
        // A space is one character and also one byte, so the same difference is right for both
        // ways of counting. It can't be negative, since longer texts were refused above.
        if (f.kind == OraColumnFit::Char) s += QString(f.size - actual, u' ');
        return resultText(c, s);
      }
      case OraColumnFit::Date:
      case OraColumnFit::Timestamp: {
        const bool date = f.kind == OraColumnFit::Date;
        // Refused before any parsing, so that a number whose digits happen to fit the session's
        // date format is not taken for a date.
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
          throw EOraError(932, date ? QStringLiteral("inconsistent datatypes: expected DATE got NUMBER")
                                    : QStringLiteral("inconsistent datatypes: expected TIMESTAMP got NUMBER"));
        const QString text = textOf(a[0]).trimmed();
        QDateTime dt;
        const bool iso = IsoToDateTime(text, dt);
        // A TIMESTAMP column keeps a date's text as it came, so that it still
        // equals the DATE it was made from; a CAST gives the timestamp's form.
        if (!date && iso && sqlite3_value_bytes(a[4]) > 0) return sqlite3_result_value(c, a[0]);
        // The session's format is tried only when the text is not in the engine's own form, so
        // values that come from other columns or functions do not depend on that format.
        if (!iso) dt = ParseOraDate(text, ctxOf(c)->DateFormat());
        return resultText(c, date ? DateToIso(dt) : TimestampToIso(dt));
      }
      default: return sqlite3_result_value(c, a[0]);
    }
  });
}

// ORA_DATE_TEXT(column, 'text'): the text read with the session's date
// format when the column's value is a date, else the text as it is.
void dateText(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[1])) return sqlite3_result_null(c);
    // The column's value decides anew for each row. When it is NULL or not a date, the literal is
    // compared as the text it is.
    if (!isDateValue(a[0])) return sqlite3_result_value(c, a[1]);
    const QString text = textOf(a[1]);
    // DateToIso's text has no fraction. A column value of more than 19 characters does have one,
    // so six zeros are added below to let the two compare equal as texts.
    const QString iso = DateToIso(ParseOraDate(text, ctxOf(c)->DateFormat()));
    // A DATE or TIMESTAMP column: compare in its own form.
    resultText(c, textOf(a[0]).trimmed().size() > 19 ? iso + QStringLiteral(".000000") : iso);
  });
}

// ORA_TEXT(x): x as the server converts it for a character function or LIKE:
// a date in the session's date format, a number in its shortest form.
void asText(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    switch (sqlite3_value_type(a[0])) {
      case SQLITE_FLOAT: return resultText(c, textOf(a[0]));
      case SQLITE_TEXT: {
        // Only a stored DATE (YYYY-MM-DD HH:MI:SS, 19 ASCII bytes) changes:
        // any other text passes as it is, without a conversion per row.
        const char* raw = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        // Tests the raw bytes first: in YYYY-MM-DD HH:MI:SS, index 4 is a hyphen and index 13 a
        // colon. The text is fetched before its byte count, as SQLite advises, since fetching may
        // convert the value.
        if (sqlite3_value_bytes(a[0]) != 19 || !raw || raw[4] != '-' || raw[13] != ':') return sqlite3_result_value(c, a[0]);
        QDateTime dt;
        const QString t = textOf(a[0]);
        // The shape is tested again on the decoded text, because 19 bytes can be fewer than 19
        // characters when some take several bytes.
        if (t.size() == 19 && t[4] == u'-' && t[13] == u':' && IsoToDateTime(t, dt))
          return resultText(c, FormatOraDate(dt, ctxOf(c)->DateFormat()));
        return sqlite3_result_value(c, a[0]);
      }
      default: return sqlite3_result_value(c, a[0]);
    }
  });
}

// ORA_SCALAR(rows, value): a single-row subquery's value, ORA-01427 when it had more rows.
void scalar(sqlite3_context* c, int, sqlite3_value** a) {
  // Zero rows pass as well as one. The error is handed over directly, as this function does not
  // run inside guarded.
  if (sqlite3_value_int64(a[0]) > 1) {
    EOraError e(1427, QStringLiteral("single-row subquery returns more than one row"));
    return resultError(c, e);
  }
  sqlite3_result_value(c, a[1]);
}

// ORA_AS_TIMESTAMP(value): a DATE or TIMESTAMP in the one text form of a
// TIMESTAMP ("YYYY-MM-DD HH24:MI:SS.FF6"), so that equal instants compare equal.
void asTimestamp(sqlite3_context* c, int, sqlite3_value** a) {
  QDateTime dt;
  const QString t = textOf(a[0]).trimmed();
  // Numbers, NULL and texts too short to hold a time go back untouched instead of raising an
  // error.
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT || t.size() < 19 || !IsoToDateTime(t.left(19), dt))
    return sqlite3_result_value(c, a[0]);
  QString fraction = t.size() > 20 && t[19] == u'.' ? t.mid(20) : QString();
  // Padding first and cutting afterwards gives exactly six digits in all cases: '.5' becomes
  // 500000 and '.123456789' becomes 123456, cut and not rounded.
  fraction = (fraction + QStringLiteral("000000")).left(6);
  resultText(c, t.left(19) + u'.' + fraction);
}

// ORA_LIKE_ESCAPE(escape, pattern): the escape of a LIKE, once it is known
// to be one character that the pattern follows only with %, _ or itself.
void likeEscape(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  const QString esc = textOf(a[0]);
  if (esc.size() != 1) {
    EOraError e(1425, QStringLiteral("escape character must be character string of length 1"));
    return resultError(c, e);
  }
  // A NULL pattern is treated as empty, so the escape is still accepted.
  const QString pattern = isNull(a[1]) ? QString() : textOf(a[1]);
  for (int k = 0; k < pattern.size(); ++k) {
    if (pattern[k] != esc[0]) continue;
    // An escape as the last character of the pattern has nothing to follow it and is refused too.
    if (k + 1 >= pattern.size() || !(pattern[k + 1] == u'%' || pattern[k + 1] == u'_' || pattern[k + 1] == esc[0])) {
      EOraError e(1424, QStringLiteral("missing or illegal character following the escape character"));
      return resultError(c, e);
    }
    // Skips the escaped character, so that the second half of a doubled escape is not taken for a
    // new one: with '!' as the escape, 'a!!b' is valid, but without this step the second '!' would
    // be tested against b and refused.
    ++k;
  }
  sqlite3_result_value(c, a[0]);
}

// ---- session ----------------------------------------------------------------

// A parameter of the USERENV namespace; ORA-02003 for one it does not have.
void userenvAnswer(sqlite3_context* c, const QString& p) {
  // Names are compared exactly, so callers pass p in upper case, as sysContext and userenv both
  // do.
  FunctionContext* ctx = ctxOf(c);
  if (p == u"SESSION_USER" || p == u"CURRENT_USER" || p == u"AUTHENTICATED_IDENTITY")
    return resultText(c, ctx->user);
  // Until a schema is set, the current schema is the user's own.
  if (p == u"CURRENT_SCHEMA") return resultText(c, ctx->schema.isEmpty() ? ctx->user : ctx->schema);
  if (p == u"DB_NAME" || p == u"INSTANCE_NAME" || p == u"SERVICE_NAME" || p == u"CON_NAME" || p == u"DB_UNIQUE_NAME")
    return resultText(c, ctx->serverName);
  if (p == u"NLS_DATE_FORMAT") return resultText(c, ctx->DateFormat());
  if (p == u"NLS_DATE_LANGUAGE") return resultText(c, QStringLiteral("AMERICAN"));
  if (p == u"NLS_TERRITORY") return resultText(c, QStringLiteral("AMERICA"));
  if (p == u"LANGUAGE") return resultText(c, QStringLiteral("AMERICAN_AMERICA.AL32UTF8"));
  if (p == u"NLS_CALENDAR") return resultText(c, QStringLiteral("GREGORIAN"));
  if (p == u"NLS_SORT") return resultText(c, QStringLiteral("BINARY"));
  if (p == u"HOST" || p == u"SERVER_HOST" || p == u"TERMINAL") return resultText(c, QSysInfo::machineHostName());
  if (p == u"OS_USER") return resultText(c, qEnvironmentVariable("USER"));
  if (p == u"IP_ADDRESS") return resultText(c, QStringLiteral("127.0.0.1"));
  if (p == u"ISDBA") return resultText(c, QStringLiteral("FALSE"));
  if (p == u"AUTHENTICATION_METHOD") return resultText(c, QStringLiteral("PASSWORD"));
  if (p == u"SESSIONID" || p == u"SID") return resultText(c, QString::number(ctx->sessionId));
  // These parameters exist but have no value here, so they answer NULL; a name that is not known
  // at all raises the error below.
  if (p == u"DB_DOMAIN" || p == u"MODULE" || p == u"ACTION" || p == u"CLIENT_INFO" || p == u"CLIENT_IDENTIFIER" ||
      p == u"PROXY_USER")
    return sqlite3_result_null(c);
  throw EOraError(2003, QStringLiteral("invalid USERENV parameter"));
}

void sysContext(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const QString space = textOf(a[0]).toUpper(), p = textOf(a[1]).toUpper();
    Q_UNUSED(n);
    if (space != u"USERENV") return sqlite3_result_null(c);  // application contexts hold nothing here
    userenvAnswer(c, p);
  });
}

// USERENV(parameter): the older form of SYS_CONTEXT('USERENV', ...) with a
// few answers of its own.
void userenv(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    // Unlike SYS_CONTEXT, which answers NULL for a NULL parameter, this form treats it as an
    // invalid one.
    if (isNull(a[0])) throw EOraError(2003, QStringLiteral("invalid USERENV parameter"));
    const QString p = textOf(a[0]).trimmed().toUpper();
    if (p == u"LANG") return resultText(c, QStringLiteral("US"));
    if (p == u"INSTANCE") return sqlite3_result_int64(c, 1);
    if (p == u"ENTRYID") return sqlite3_result_int64(c, 0);
    // Answered as an integer here, whereas userenvAnswer gives the same session number as text.
    if (p == u"SESSIONID" || p == u"SID") return sqlite3_result_int64(c, ctxOf(c)->sessionId);
    // Just these four are shared with SYS_CONTEXT. Its other parameters, such as DB_NAME, are
    // invalid in this form and fall through to the error.
    for (const char* same : {"LANGUAGE", "ISDBA", "TERMINAL", "CLIENT_INFO"})
      if (p == QLatin1String(same)) return userenvAnswer(c, p);
    throw EOraError(2003, QStringLiteral("invalid USERENV parameter"));
  });
}

// ---- aggregates -------------------------------------------------------------

// Values of one group with their sort keys, kept until the group ends.
struct Collected {
  struct Item {
    QVariant value;
    // One value for each sort key, in order of priority; empty for MEDIAN, VARIANCE and STDDEV,
    // whose order does not come from keys.
    std::vector<QVariant> keys;
  };
  // Steps append at the back and the inverse calls erase at the front; listaggAnswer sorts the
  // list in place.
  std::vector<Item> items;
  QString separator;
  // One letter per key at the key's own index, with a possible U after the last of them. Like the
  // separator, it is overwritten on each step, so the last row's value counts.
  QString directions;
};

// An SQL NULL becomes an invalid QVariant, whose isNull is true; compareValues depends on that.
// Whatever is neither NULL nor a number is held as text.
QVariant variantOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: return textOf(v);
  }
}

// The aggregate context holds a pointer to the group's state only.
Collected* collected(sqlite3_context* c) { return aggregateState<Collected>(c, true); }

// The group's state, handed over to the final call (null for an empty group).
std::unique_ptr<Collected> takeCollected(sqlite3_context* c) { return takeAggregateState<Collected>(c); }

// ORA_LISTAGG(value, separator, directions, key...): directions has "A" or "D"
// per key, then "U" when each value is listed once (LISTAGG(DISTINCT ...)).
void listaggStep(sqlite3_context* c, int n, sqlite3_value** a) {
  Collected* s = collected(c);
  if (!s) return sqlite3_result_error_nomem(c);
  // Stored before the NULL test, and the state exists by then as well. A group of nothing but
  // NULLs therefore reaches the final call with an empty list, which answers NULL.
  s->separator = textOf(a[1]);
  s->directions = textOf(a[2]);
  if (isNull(a[0])) return;
  Collected::Item item{variantOf(a[0]), {}};
  // The sort keys begin at the fourth argument, so keys[0] goes with directions[0].
  for (int i = 3; i < n; ++i) item.keys.push_back(variantOf(a[i]));
  s->items.push_back(std::move(item));
}

int compareValues(const QVariant& x, const QVariant& y) {
  if (x.isNull() || y.isNull()) return x.isNull() == y.isNull() ? 0 : x.isNull() ? 1 : -1;  // NULLs sort high
  const bool nx = x.typeId() != QMetaType::QString, ny = y.typeId() != QMetaType::QString;
  // Only two numbers are compared as numbers; a number against a text is compared as two texts.
  if (nx && ny) return x.toDouble() < y.toDouble() ? -1 : x.toDouble() > y.toDouble() ? 1 : 0;
  return QString::compare(x.toString(), y.toString());
}

// The group's text: its values in their keys' order, joined by the separator.
void listaggAnswer(sqlite3_context* c, Collected* s) {
  if (!s || s->items.empty()) return sqlite3_result_null(c);
  // The sort is stable, so items with equal keys, or with no keys at all, stay in the order they
  // had.
  std::stable_sort(s->items.begin(), s->items.end(), [&](const Collected::Item& x, const Collected::Item& y) {
    for (size_t k = 0; k < x.keys.size(); ++k) {
      int cmp = compareValues(x.keys[k], y.keys[k]);
      // Turning the sign round also turns the place of NULLs: they are last in ascending order and
      // first in descending.
      if (int(k) < s->directions.size() && s->directions[int(k)] == u'D') cmp = -cmp;
      if (cmp) return cmp < 0;
    }
    return false;
  });
  const bool distinct = s->directions.endsWith(u'U');
  QSet<QString> listed;
  QString out;
  int written = 0;
  for (size_t i = 0; i < s->items.size(); ++i) {
    const QVariant& v = s->items[i].value;
    const QString text = v.typeId() == QMetaType::Double ? NumberToOraText(v) : v.toString();
    // Runs after the sort, so a value that occurs with different keys is listed at the place of
    // its first one. The set remembers all texts written so far, so repeats need not be
    // neighbours.
    if (distinct && listed.contains(text)) continue;
    if (distinct) listed.insert(text);
    // Counts the values written and not the loop index, so that a skipped duplicate leaves no
    // separator behind.
    if (written++) out += s->separator;
    out += text;
  }
  // Measured on the finished text, separators included.
  if (out.size() > 4000) {
    EOraError e(1489, QStringLiteral("result of string concatenation is too long"));
    return resultError(c, e);
  }
  resultText(c, out);
}

// The temporary owner returned by takeCollected lives until the end of this statement, so the
// state is freed only after the answer has been given.
void listaggFinal(sqlite3_context* c) { listaggAnswer(c, takeCollected(c).get()); }

// As a window function over a whole partition (the only window LISTAGG takes).
void listaggValue(sqlite3_context* c) { listaggAnswer(c, aggregateState<Collected>(c, false)); }

void listaggInverse(sqlite3_context* c, int, sqlite3_value**) {
  Collected* s = aggregateState<Collected>(c, false);
  // Checks for an empty list because NULL values are never added, so a row may leave the window
  // without having an item.
  if (s && !s->items.empty()) s->items.erase(s->items.begin());
}

// MEDIAN, STDDEV and VARIANCE over the non-NULL numbers of a group, as exact
// decimals (kept as their texts).
void numbersStep(sqlite3_context* c, int, sqlite3_value** a) {
  Collected* s = collected(c);
  if (!s) return sqlite3_result_error_nomem(c);
  if (isNull(a[0])) return;
  // decimalOf throws for a text that is not a number. The exception has to be caught here, as it
  // must not travel through SQLite's C code that called this function.
  try {
    s->items.push_back({QString::fromStdString(decimalOf(a[0]).ToText()), {}});
  } catch (const EOraError& e) {
    resultError(c, e);
  }
}

// As window functions: the oldest value leaves the frame first.
void numbersInverse(sqlite3_context* c, int, sqlite3_value** a) {
  Collected* s = aggregateState<Collected>(c, false);
  // NULLs were not stored by numbersStep, so they must not remove anything either; otherwise the
  // list would lose the value of another row.
  if (!isNull(a[0]) && s && !s->items.empty()) s->items.erase(s->items.begin());
}

// The group's numbers; `take` ends the group (its final call).
std::vector<OraDecimal> numbersOf(sqlite3_context* c, bool take) {
  // For the final call, owned holds the state until the numbers are copied and frees it on return.
  // For a window value the state is only looked at, since later rows of the frame still need it.
  std::unique_ptr<Collected> owned = take ? takeCollected(c) : nullptr;
  const Collected* s = take ? owned.get() : aggregateState<Collected>(c, false);
  std::vector<OraDecimal> v;
  if (s)
    for (const auto& item : s->items)
      if (const std::optional<OraDecimal> d = OraDecimal::FromText(item.value.toString())) v.push_back(*d);
  return v;
}

// Needs at least one value, which numbersAnswer makes sure of. An even count takes the mean of the
// middle two: for 1, 3, 4, 10, m is 2 and the result is (3 + 4) / 2 = 3.5. Sorting changes the
// caller's vector, which is a copy and not the group's state.
OraDecimal median(std::vector<OraDecimal>& v) {
  std::sort(v.begin(), v.end(), [](const OraDecimal& x, const OraDecimal& y) { return x.Compare(y) < 0; });
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / OraDecimal::FromInteger(2);
}

// The sample variance (n sum x^2 - (sum x)^2) / (n (n - 1)), one division of
// exact sums; the server answers 0 for one row.
OraDecimal variance(std::vector<OraDecimal>& v) {
  // Leaves early for a single value, as n - 1 would make the divisor zero.
  if (v.size() < 2) return OraDecimal();
  OraDecimal sum, squares;
  for (const OraDecimal& x : v) sum = sum + x, squares = squares + x * x;
  const OraDecimal n = OraDecimal::FromInteger(qint64(v.size()));
  // For 2, 4, 6 the sum is 12 and the sum of squares 56: (3 * 56 - 144) / (3 * 2) = 4. Dividing
  // once at the end avoids rounding a mean first and carrying its error into each term.
  return (n * squares - sum * sum) / (n * OraDecimal::FromInteger(qint64(v.size()) - 1));
}

OraDecimal stddev(std::vector<OraDecimal>& v) { return DecimalApply(DecimalFunction::Sqrt, variance(v)); }

// F does the calculation, and Take tells a group's final call, which frees the state, from a
// window's value call, which keeps it.
template <OraDecimal (*F)(std::vector<OraDecimal>&), bool Take>
void numbersAnswer(sqlite3_context* c) {
  guarded(c, [&] {
    std::vector<OraDecimal> v = numbersOf(c, Take);
    // A group with no numbers answers NULL; this also keeps median from reading an empty vector.
    if (v.empty()) return sqlite3_result_null(c);
    resultDecimal(c, F(v));
  });
}

}  // namespace

// The context pointer is stored with the functions and read on later calls, so it must stay valid
// as long as the connection can run them.
void RegisterMoreOraFunctions(sqlite3* db, FunctionContext* context) {
  // Each row names the function, its least and greatest argument count and its callback. The
  // callbacks read their required arguments without checking n and test n only for the optional
  // ones, so a changed count needs a matching change in the callback.
  static const OraFunctionDef defs[] = {
      {"REGEXP_LIKE", 2, 3, regexpLike, true},     {"REGEXP_SUBSTR", 2, 6, regexpSubstr, true},
      {"REGEXP_INSTR", 2, 7, regexpInstr, true},   {"REGEXP_REPLACE", 2, 6, regexpReplace, true},
      {"REGEXP_COUNT", 2, 4, regexpCount, true},   {"CHR", 1, 1, chr, true},
      {"ASCII", 1, 1, ascii, true},                {"REPLACE", 2, 3, replace, true},
      {"TRANSLATE", 3, 3, translate, true},        {"CONCAT", 2, 2, ConcatTexts, true},
      {"ORA_LIKE_ESCAPE", 2, 2, likeEscape, true}, {"ORA_AS_TIMESTAMP", 1, 1, asTimestamp, true},
      {"LTRIM", 1, 2, ltrim, true},                {"RTRIM", 1, 2, rtrim, true},
      {"TRIM", 1, 2, trim, true},                  {"SOUNDEX", 1, 1, soundex, true},
      {"POWER", 2, 2, power, true},                {"SQRT", 1, 1, unaryMath<DecimalFunction::Sqrt>, true},
      {"REMAINDER", 2, 2, remainder, true},        {"BITAND", 2, 2, bitand_, true},
      {"EXP", 1, 1, unaryMath<DecimalFunction::Exp>, true}, {"LN", 1, 1, unaryMath<DecimalFunction::Ln>, true},
      {"SIN", 1, 1, unaryMath<DecimalFunction::Sin>, true}, {"COS", 1, 1, unaryMath<DecimalFunction::Cos>, true},
      {"TAN", 1, 1, unaryMath<DecimalFunction::Tan>, true}, {"ASIN", 1, 1, unaryMath<DecimalFunction::Asin>, true},
      {"ACOS", 1, 1, unaryMath<DecimalFunction::Acos>, true}, {"ATAN", 1, 1, unaryMath<DecimalFunction::Atan>, true},
      {"SINH", 1, 1, unaryMath<DecimalFunction::Sinh>, true}, {"COSH", 1, 1, unaryMath<DecimalFunction::Cosh>, true},
      {"TANH", 1, 1, unaryMath<DecimalFunction::Tanh>, true}, {"ATAN2", 2, 2, atan2_, true},
      {"LOG", 2, 2, log_, true},                   {"CEIL", 1, 1, ceil_, true},
      {"FLOOR", 1, 1, floor_, true},               {"MONTHS_BETWEEN", 2, 2, monthsBetween, true},
      {"NEXT_DAY", 2, 2, nextDay, true},           {"ROUND", 1, 2, round_, true},
      {"TRUNC", 1, 2, trunc_, true},               {"ORA_EXTRACT", 2, 2, extract, true},
      {"SYS_CONTEXT", 2, 3, sysContext, false},    {"USERENV", 1, 1, userenv, false},    {"ORA_FIT", 5, 5, fit, true},
      {"ORA_DATE_TEXT", 2, 2, dateText, true},    {"ORA_TEXT", 1, 1, asText, true},    {"ORA_SCALAR", 2, 2, scalar, true},
  };
  RegisterFunctionDefs(db, context, defs);
  // The count of -1 allows any number of arguments, as there is one for each sort key. listaggStep
  // reads the first three without a check, so a call has to supply at least value, separator and
  // directions.
  sqlite3_create_window_function(db, "ORA_LISTAGG", -1, SQLITE_UTF8, context, listaggStep, listaggFinal, listaggValue, listaggInverse,
                                 nullptr);
  using Answer = void (*)(sqlite3_context*);
  // Each aggregate needs two instances: the final one takes the state and frees it, the value one
  // leaves it in place for the next row of a window.
  const std::tuple<const char*, Answer, Answer> numberAggregates[] = {
      {"MEDIAN", numbersAnswer<median, true>, numbersAnswer<median, false>},
      {"VARIANCE", numbersAnswer<variance, true>, numbersAnswer<variance, false>},
      {"STDDEV", numbersAnswer<stddev, true>, numbersAnswer<stddev, false>}};
  for (const auto& [name, final, value] : numberAggregates)
    sqlite3_create_window_function(db, name, 1, SQLITE_UTF8, context, numbersStep, final, value, numbersInverse, nullptr);
  // SQLite replaces a function when the same name and argument count are registered again, so the
  // order of these calls decides which definition would stay if two of them shared one.
  RegisterEverydayOraFunctions(db, context);
  RegisterOrderedAggregates(db, context);
}

}  // namespace oradb
