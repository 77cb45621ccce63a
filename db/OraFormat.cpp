/*
 * Writes dates, intervals and numbers as the server's text and reads such text back. A date
 * picture is first split by tokenizeDateFormat into items, which FormatOraDate writes and
 * ParseOraDate reads from left to right; checkedDate then tests the fields that were read. Number
 * pictures of Roman, hexadecimal or exponent form are tried ahead of the general routine, which
 * fills digit places from the right. The ISO and interval functions use fixed layouts in place of
 * pictures. Bad pictures and bad input raise EOraError, while the ISO and interval readers answer
 * false and leave their output argument alone.
 */
#include "db/OraFormat.h"

#include "db/OraError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace oradb {
namespace {

// Indexed by month number less one. The short MON form is the first three letters of these names,
// in writing and in reading.
const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Starts on Monday because QDate::dayOfWeek() counts Monday as 1; the index is that number less
// one.
const char* const kDays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Datetime format elements, longest first so that "MONTH" wins over "MON"
// and "HH24" over "HH".
const char* const kElements[] = {"SYEAR", "YEAR", "Y,YYY", "SYYYY", "YYYY", "IYYY", "IYY", "IW", "IY", "I", "RRRR", "YYY", "YY", "RR", "Y",   "MONTH", "MON",
                                 "MM",    "DDD",  "DAY",  "DD",   "DY",  "DL",   "DS",   "TS",  "D",  "HH24", "HH12", "HH",   "MI",
                                 "SSSSS", "SS",   "FF1",  "FF2",  "FF3", "FF4", "FF5", "FF6",  "FF7",  "FF8",
                                 "FF9",   "FF",   "A.M.", "P.M.", "AM",  "PM", "J",    "Q",    "WW",   "IW",
                                 "W",     "SCC",  "CC",   "FM",   "FX"};

enum class Case { Upper, Capital, Lower };

// Judges by the first two characters: "Month" is Capital, "mONTH" is Lower, and a lone capital
// letter is Upper.
Case caseOf(const QString& element) {
  if (element.isEmpty() || element.at(0).isLower()) return Case::Lower;
  if (element.size() > 1 && element.at(1).isLower()) return Case::Capital;
  return Case::Upper;
}

QString applyCase(const QString& upper, Case c) {
  switch (c) {
    case Case::Upper: return upper;
    case Case::Lower: return upper.toLower();
    case Case::Capital: return upper.left(1) + upper.mid(1).toLower();
  }
  return upper;
}

// Serves both sides: characters of a picture that stand for themselves without quotes, and
// punctuation of an input that may replace other punctuation.
bool isSeparator(QChar c) {
  return c == u' ' || c == u'-' || c == u'/' || c == u',' || c == u'.' || c == u';' || c == u':' ||
         c == u'\t' || c == u'_';
}

// A literal fills only text. For an element, text is the key that the formatter and the parser
// compare with, while as and th keep the letters as written, because they decide the case of the
// output.
struct Item {
  enum Kind { Element, Literal } kind;
  QString text;   // upper-cased element, or literal text
  QString as;     // element as written (for case)
  QString th;     // an ordinal suffix written after a number element ("TH" or "th"), or empty
  bool spelled = false;  // SP: the number written in words
};

// Splits a format model into elements and literals; ORA-01821 for anything else.
std::vector<Item> tokenizeDateFormat(const QString& format) {
  std::vector<Item> items;
  int i = 0;
  const int n = format.size();
  while (i < n) {
    const QChar c = format.at(i);
    // Quoted text is taken whole, so its letters are not mistaken for elements, and the quotes are
    // dropped. An unclosed quote raises ORA-01821.
    if (c == u'"') {
      const int end = format.indexOf(u'"', i + 1);
      if (end < 0) throw EOraError(oraDateFormat, QStringLiteral("date format not recognized"));
      items.push_back({Item::Literal, format.mid(i + 1, end - i - 1), {}, {}});
      i = end + 1;
      continue;
    }
    if (isSeparator(c)) {
      // "A.M." starts with a letter, so a '.' here is always punctuation.
      items.push_back({Item::Literal, QString(c), {}, {}});
      ++i;
      continue;
    }
    bool found = false;
    // The first entry that matches wins, so a new element has to stand ahead of any shorter one it
    // begins with, as DDD does before DD and D.
    for (const char* e : kElements) {
      const QString el = QString::fromLatin1(e);
      if (format.mid(i, el.size()).compare(el, Qt::CaseInsensitive) == 0) {
        items.push_back({Item::Element, el, format.mid(i, el.size()), {}});
        i += el.size();
        // Names and modes take no number suffix; for them a following TH or SP is not consumed
        // here.
        static const QSet<QString> named{QStringLiteral("MONTH"), QStringLiteral("MON"), QStringLiteral("DAY"), QStringLiteral("DY"),
                                         QStringLiteral("AM"),    QStringLiteral("PM"),  QStringLiteral("A.M."), QStringLiteral("P.M."),
                                         QStringLiteral("FM"),    QStringLiteral("FX"),  QStringLiteral("YEAR"), QStringLiteral("SYEAR"),
                                         QStringLiteral("DL"),    QStringLiteral("DS"),  QStringLiteral("TS")};
        // Suffixes of a number element: TH (ordinal), SP (in words), SPTH and THSP (ordinal words).
        for (int k = 0; k < 2 && !named.contains(el); ++k) {
          // Two rounds let the suffixes come in either order, each at most once: "DDSPTH" and
          // "DDTHSP" both become DD with spelled set and th filled.
          const QString next = format.mid(i, 2);
          if (items.back().th.isEmpty() && next.compare(QStringLiteral("TH"), Qt::CaseInsensitive) == 0)
            items.back().th = next, i += 2;
          else if (!items.back().spelled && next.compare(QStringLiteral("SP"), Qt::CaseInsensitive) == 0)
            items.back().spelled = true, i += 2;
        }
        found = true;
        break;
      }
    }
    if (!found) throw EOraError(oraDateFormat, QStringLiteral("date format not recognized"));
  }
  return items;
}

// A number in English words as the server spells it ("TWENTY-ONE"), or its
// ordinal ("TWENTY-FIRST").
QString spelled(qint64 n, bool ordinal) {
  static const char* const ones[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
                                     "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN",
                                     "NINETEEN"};
  static const char* const tens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
  // Splits off millions, thousands and hundreds by recursion: 2345 is words(2), THOUSAND, then
  // words(345). A remainder of zero adds nothing, so 2000 is TWO THOUSAND with no ZERO behind it.
  std::function<QString(qint64)> words = [&](qint64 v) -> QString {
    if (v < 20) return QString::fromLatin1(ones[v]);
    if (v < 100) return QString::fromLatin1(tens[v / 10]) + (v % 10 ? u'-' + QString::fromLatin1(ones[v % 10]) : QString());
    if (v < 1000) return QString::fromLatin1(ones[v / 100]) + QStringLiteral(" HUNDRED") + (v % 100 ? u' ' + words(v % 100) : QString());
    if (v < 1000000) return words(v / 1000) + QStringLiteral(" THOUSAND") + (v % 1000 ? u' ' + words(v % 1000) : QString());
    return words(v / 1000000) + QStringLiteral(" MILLION") + (v % 1000000 ? u' ' + words(v % 1000000) : QString());
  };
  QString s = words(n < 0 ? -n : n);
  // Only the last word turns into an ordinal. It is found by stepping back over letters to a blank
  // or hyphen, so in TWENTY-ONE just ONE changes, giving TWENTY-FIRST.
  if (ordinal) {
    static const std::pair<const char*, const char*> irregular[] = {{"ONE", "FIRST"},  {"TWO", "SECOND"}, {"THREE", "THIRD"},
                                                                   {"FIVE", "FIFTH"}, {"EIGHT", "EIGHTH"}, {"NINE", "NINTH"},
                                                                   {"TWELVE", "TWELFTH"}};
    int start = int(s.size());
    while (start > 0 && s.at(start - 1).isLetter()) --start;
    const QString last = s.mid(start);
    QString replaced;
    for (const auto& [word, nth] : irregular)
      if (last == QLatin1String(word)) replaced = QString::fromLatin1(nth);
    // Regular words: a final Y becomes IETH (THIRTY, THIRTIETH), the others take TH (FOUR,
    // FOURTH).
    if (replaced.isEmpty()) replaced = last.endsWith(u'Y') ? last.chopped(1) + QStringLiteral("IETH") : last + QStringLiteral("TH");
    s = s.left(start) + replaced;
  }
  return n < 0 ? QStringLiteral("MINUS ") + s : s;
}

// A year in words as the server writes it: "NINETEEN EIGHTY-ONE", "TWO THOUSAND FIVE", "TWENTY TWENTY".
QString spelledYear(int year) {
  year = year < 0 ? -year : year;
  // 2005 leaves 5 here and is spelled as one number, TWO THOUSAND FIVE; the split by centuries
  // below would make it TWENTY FIVE.
  if (year % 1000 < 10 && year >= 1000) return spelled(year, false);
  if (year < 100) return spelled(year, false);
  // Without this case 1900 would end in ZERO instead of reading NINETEEN HUNDRED.
  if (year % 100 == 0) return spelled(year / 100, false) + QStringLiteral(" HUNDRED");
  return spelled(year / 100, false) + u' ' + spelled(year % 100, false);
}

// Case of spelled words: each word capitalized for "Ddsp" and "Year".
QString applyWordsCase(const QString& upper, Case c) {
  // applyCase raises just the first letter of the whole text; here the letter after each blank or
  // hyphen is raised as well, as in "Twenty-First".
  if (c != Case::Capital) return applyCase(upper, c);
  QString s = upper.toLower();
  for (int i = 0; i < s.size(); ++i)
    if (i == 0 || s.at(i - 1) == u' ' || s.at(i - 1) == u'-') s[i] = s.at(i).toUpper();
  return s;
}

// Pads but never cuts: a value wider than width is written in full.
QString pad(qint64 v, int width, bool fill) {
  const QString s = QString::number(v);
  return fill ? s.rightJustified(width, u'0') : s;
}

}  // namespace

// Walks the items once and appends the text of each to out. The suffixes SP and TH work afterwards
// on the text that was just appended.
QString FormatOraDate(const QDateTime& value, const QString& format) {
  const auto items = tokenizeDateFormat(format);
  const QDate d = value.date();
  const QTime t = value.time();
  bool fill = true;  // FM toggles fill mode off and on
  QString out;
  for (const Item& it : items) {
    if (it.kind == Item::Literal) {
      out += it.text;
      continue;
    }
    const QString& e = it.text;
    const Case cs = caseOf(it.as);
    // Remembers where this element's text begins, so that SP can take it out again and put words
    // in its place.
    const int before = int(out.size());
    // Acts from its place onwards, and a second FM turns padding on again: "FMDD FMDD" writes day
    // 5 as "5 05".
    if (e == u"FM") fill = !fill;
    else if (e == u"FX") continue;
    // The long and short date and the time of the AMERICA territory.
    else if (e == u"DL") out += FormatOraDate(value, QStringLiteral("fmDay, Month DD, YYYY"));
    else if (e == u"DS") out += FormatOraDate(value, QStringLiteral("MM/DD/YYYY"));
    else if (e == u"TS") out += FormatOraDate(value, QStringLiteral("HH:MI:SS AM"));
    else if (e == u"YEAR" || e == u"SYEAR") out += applyWordsCase(spelledYear(d.year()), cs);
    else if (e == u"Y,YYY") out += QStringLiteral("%1,%2").arg(d.year() / 1000).arg(d.year() % 1000, 3, 10, QLatin1Char('0'));
    else if (e == u"IYYY" || e == u"IYY" || e == u"IY" || e == u"I") {
      // The year of the ISO week, in its last four, three, two or one digits.
      int isoYear = d.year();
      // weekNumber() also hands back the year the week belongs to, which can differ from the
      // calendar year: 2021-01-01 lies in week 53 of 2020, so IYYY writes 2020.
      d.weekNumber(&isoYear);
      const int digits = int(e.size());
      out += digits == 1 ? QString::number(isoYear % 10) : pad(digits == 4 ? isoYear : isoYear % (digits == 3 ? 1000 : 100), digits, fill);
    } else if (e == u"YYYY" || e == u"SYYYY" || e == u"RRRR") out += pad(d.year(), 4, fill);
    else if (e == u"YYY") out += pad(d.year() % 1000, 3, fill);
    else if (e == u"YY" || e == u"RR") out += pad(d.year() % 100, 2, fill);
    else if (e == u"Y") out += QString::number(d.year() % 10);
    else if (e == u"MM") out += pad(d.month(), 2, fill);
    else if (e == u"MONTH") {
      QString m = QString::fromLatin1(kMonths[d.month() - 1]);
      // Nine places is the length of SEPTEMBER, so all month names come out equally wide; DAY uses
      // the same width for WEDNESDAY.
      if (fill) m = m.leftJustified(9);
      out += applyCase(m, cs);
    } else if (e == u"MON") out += applyCase(QString::fromLatin1(kMonths[d.month() - 1]).left(3), cs);
    else if (e == u"DD") out += pad(d.day(), 2, fill);
    else if (e == u"DDD") out += pad(d.dayOfYear(), 3, fill);
    else if (e == u"D") out += QString::number(d.dayOfWeek() % 7 + 1);  // Sunday is 1
    else if (e == u"DAY") {
      QString s = QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
      if (fill) s = s.leftJustified(9);
      out += applyCase(s, cs);
    } else if (e == u"DY") out += applyCase(QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3), cs);
    else if (e == u"HH24") out += pad(t.hour(), 2, fill);
    else if (e == u"HH" || e == u"HH12") out += pad(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2, fill);
    else if (e == u"MI") out += pad(t.minute(), 2, fill);
    else if (e == u"SS") out += pad(t.second(), 2, fill);
    else if (e == u"SSSSS") out += pad(t.msecsSinceStartOfDay() / 1000, 5, fill);
    else if (e.startsWith(u"FF")) {
      // FF without a digit means six places. The value holds milliseconds only, so the rest is
      // zeros: 7 ms becomes 007 and then 007000, of which FF2 keeps 00.
      const int digits = e.size() == 3 ? e.at(2).digitValue() : 6;
      out += QString::number(t.msec()).rightJustified(3, u'0').append(QStringLiteral("000000")).left(digits);
    } else if (e == u"AM" || e == u"PM") out += applyCase(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), cs);
    else if (e == u"A.M." || e == u"P.M.") out += applyCase(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), cs);
    else if (e == u"J") out += QString::number(d.toJulianDay());
    else if (e == u"Q") out += QString::number((d.month() - 1) / 3 + 1);
    else if (e == u"WW") out += pad((d.dayOfYear() - 1) / 7 + 1, 2, fill);
    else if (e == u"IW") out += pad(d.weekNumber(), 2, fill);
    else if (e == u"W") out += QString::number((d.day() - 1) / 7 + 1);
    else if (e == u"CC" || e == u"SCC") out += pad((d.year() + 99) / 100, 2, fill);
    if (it.spelled) {
      // The number just written, in words (with TH: its ordinal in words).
      const qint64 number = out.mid(before).remove(u',').toLongLong();
      out = out.left(before) + applyWordsCase(spelled(number, !it.th.isEmpty()), cs);
      continue;
    }
    if (!it.th.isEmpty()) {
      // 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th, 21st: the suffix of the number just written.
      int start = int(out.size());
      while (start > 0 && out.at(start - 1).isDigit()) --start;
      const int number = out.mid(start).toInt();
      // The last two digits are tested first, because 11, 12 and 13 take TH although they end in
      // 1, 2 and 3.
      const int last = number % 10, tens = number % 100;
      const char* suffix = (tens >= 11 && tens <= 13) ? "TH" : last == 1 ? "ST" : last == 2 ? "ND" : last == 3 ? "RD" : "TH";
      const QString text = QString::fromLatin1(suffix);
      // The case follows the suffix as written in the picture, not the element: "DDth" gives 21st.
      out += it.th.at(0).isLower() ? text.toLower() : text;
    }
  }
  return out;
}

namespace {

// The date and time a parse read, or the server's error for fields out of range.
QDateTime checkedDate(int year, int month, int day, int dayOfYear, int julian, int hour, int minute, int second, int msec) {
  // For julian and dayOfYear, -1 means the picture had no such element. A Julian day fixes the
  // date alone, ahead of year, month and day; a day of the year goes ahead of month and day.
  QDate date;
  if (julian >= 0) date = QDate::fromJulianDay(julian);
  else {
    // The year is read first (a year 0 is no date whatever the month and day).
    if (year == 0 || year < -4712 || year > 9999)
      throw EOraError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    // Has to come before the day is tested, since the length of the month is only known for a
    // valid month.
    if (month < 1 || month > 12) throw EOraError(oraNotValidMonth, QStringLiteral("not a valid month"));
    if (dayOfYear >= 0) {
      if (dayOfYear < 1 || dayOfYear > QDate(year, 1, 1).daysInYear())
        throw EOraError(1848, QStringLiteral("day of year must be between 1 and 365 (366 for leap year)"));
      // Day 60 is 59 days after 1 January: 29 February in a leap year, 1 March in others.
      date = QDate(year, 1, 1).addDays(dayOfYear - 1);
    } else {
      // Two errors are told apart: a day that no month has, such as 32, and a day that this month
      // lacks, such as 31 in April.
      if (day < 1 || day > 31)
        throw EOraError(oraDayOfMonth, QStringLiteral("day of month must be between 1 and last day of month"));
      if (day > QDate(year, month, 1).daysInMonth())  // 31-02, 29-02 of a common year
        throw EOraError(1839, QStringLiteral("date not valid for month specified"));
      date = QDate(year, month, day);
    }
  }
  // Only a Julian date can still fail here; the other branch has already made this test.
  if (year == 0 || year < -4712 || year > 9999)
    throw EOraError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
  if (hour < 0 || hour > 23) throw EOraError(1850, QStringLiteral("hour must be between 0 and 23"));
  if (minute < 0 || minute > 59) throw EOraError(1851, QStringLiteral("minutes must be between 0 and 59"));
  if (second < 0 || second > 59) throw EOraError(1852, QStringLiteral("seconds must be between 0 and 59"));
  return QDateTime(date, QTime(hour, minute, second, msec));
}

}  // namespace

QDateTime ParseOraDate(const QString& text, const QString& format) {
  const auto items = tokenizeDateFormat(format);
  const QDate today = QDate::currentDate();
  // Fields the picture does not mention keep these values, so a picture of just HH24:MI gives that
  // time on the first day of the current month.
  int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0, msec = 0;
  bool pm = false, hasMeridian = false;
  bool exact = false;  // FX: every number at its full width, every literal as written
  int julian = -1, dayOfYear = -1;
  int pos = 0;
  const int n = text.size();
  auto skipBlanks = [&] {
    while (pos < n && text.at(pos).isSpace()) ++pos;
  };
  // Takes blanks, an optional sign and up to maxDigits digits. Fewer digits will do unless FX is
  // on, so DD accepts "5", and the limit of two is what parts "0503" into day and month.
  auto readNumber = [&](int maxDigits) -> int {
    skipBlanks();
    int start = pos;
    bool neg = false;
    if (pos < n && (text.at(pos) == u'-' || text.at(pos) == u'+')) {
      neg = text.at(pos) == u'-';
      ++pos;
      // Moves the start past the sign, so that the sign counts neither towards the limit nor
      // towards the width FX demands.
      start = pos;
    }
    while (pos < n && pos - start < maxDigits && text.at(pos).isDigit()) ++pos;
    if (pos == start)
      throw EOraError(1858, QStringLiteral("a non-numeric character was found where a numeric was expected"));
    if (exact && pos - start != maxDigits)
      throw EOraError(1862, QStringLiteral("the numeric value does not match the length of the format item"));
    const int v = text.mid(start, pos - start).toInt();
    return neg ? -v : v;
  };
  // Returns the index of the name, or -1. The whole name is tried ahead of its first three
  // letters; the other way round "JANUARY" would be taken as "JAN" and leave "UARY" unread.
  auto readName = [&](const char* const* names, int count, int prefix) -> int {
    skipBlanks();
    for (int k = 0; k < count; ++k) {
      const QString full = QString::fromLatin1(names[k]);
      if (prefix == 0 && text.mid(pos, full.size()).compare(full, Qt::CaseInsensitive) == 0) {
        pos += full.size();
        return k;
      }
      const QString part = full.left(prefix ? prefix : 3);
      if (text.mid(pos, part.size()).compare(part, Qt::CaseInsensitive) == 0) {
        pos += part.size();
        return k;
      }
    }
    return -1;
  };
  bool afterElement = false;  // the item before is an element, no separator between
  for (size_t index = 0; index < items.size(); ++index) {
    const Item& it = items[index];
    if (it.kind == Item::Literal) {
      afterElement = false;
      skipBlanks();
      // skipBlanks() has already taken the blanks there are, even none, so "05  MAR" and "05MAR"
      // both pass "DD MON".
      if (it.text.trimmed().isEmpty()) {
        // A blank before a number takes blanks only: a letter there ("2020-03-05T10:00") is no match.
        const bool numberNext = index + 1 < items.size() && items[index + 1].kind != Item::Literal &&
                                !items[index + 1].text.startsWith(u"MON") && !items[index + 1].text.startsWith(u"DAY") &&
                                items[index + 1].text != u"DY" && !items[index + 1].text.startsWith(u'A') &&
                                !items[index + 1].text.startsWith(u'P') && !items[index + 1].text.startsWith(u'F');
        if (numberNext && pos < n && text.at(pos).isLetter())
          throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"));
        continue;
      }
      // Tries the literal as written first. Without FX, a literal of one character also accepts
      // any separator, so "05/03/2020" passes "DD-MM-YYYY", and a text that has already ended
      // raises nothing here; the next element decides about it.
      if (text.mid(pos, it.text.size()).compare(it.text, Qt::CaseInsensitive) == 0) pos += it.text.size();
      else if (exact) throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"));
      else if (it.text.size() == 1 && pos < n && isSeparator(text.at(pos))) ++pos;  // any punctuation matches
      else if (pos < n)
        throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"));
      continue;
    }
    const QString& e = it.text;
    if (e == u"FM") continue;
    if (e == u"FX") {
      // A switch like FM: it affects the numbers and literals that follow it, up to the next FX.
      exact = !exact;
      continue;
    }
    if (pos >= n) {
      skipBlanks();
      // A shorter input leaves the rest at its defaults where it stops at a
      // separator of the picture ("01-JAN-2020" read by a picture with the
      // time); one that stops between two elements written together
      // ("0101" by DDMMYYYY) is too short.
      if (pos >= n && afterElement)
        throw EOraError(1840, QStringLiteral("input value not long enough for date format"));
      if (pos >= n) break;
    }
    afterElement = true;
    // The shorter year elements below borrow their missing front digits from today's year: read in
    // 2024, "985" by YYY is 2985, "85" by YY is 2085 and "7" by Y is 2027.
    if (e == u"YYYY" || e == u"SYYYY" || e == u"RRRR") year = readNumber(4);
    else if (e == u"YYY") year = today.year() / 1000 * 1000 + readNumber(3);
    else if (e == u"YY") year = today.year() / 100 * 100 + readNumber(2);
    else if (e == u"RR") {
      const int from = pos;
      // Up to four digits are taken so that RR also accepts a year written in full; under FX it is
      // exactly two.
      const int yy = readNumber(exact ? 2 : 4);
      if (pos - from > 2) {  // a year written in full stays as written
        year = yy;
        continue;
      }
      // Picks the century around today. Read in 2024, 49 is 2049 and 50 is 1950; read in 2051, 49
      // is 2149 and 50 is 2050.
      const int cur = today.year() % 100, century = today.year() / 100 * 100;
      year = yy < 50 ? (cur < 50 ? century + yy : century + 100 + yy) : (cur < 50 ? century - 100 + yy : century + yy);
    } else if (e == u"Y") year = today.year() / 10 * 10 + readNumber(1);
    else if (e == u"MM") month = readNumber(2);
    else if (e == u"MONTH" || e == u"MON") {
      // MON and MONTH are read alike: each accepts the full name or its first three letters, in
      // either case.
      int k = readName(kMonths, 12, 0);
      if (k < 0) throw EOraError(oraNotValidMonth, QStringLiteral("not a valid month"));
      month = k + 1;
    } else if (e == u"DD") day = readNumber(2);
    else if (e == u"DDD") dayOfYear = readNumber(3);
    else if (e == u"DAY" || e == u"DY") {
      // The weekday has to be a known name but is then only passed over; the date comes from the
      // other fields.
      if (readName(kDays, 7, 0) < 0) throw EOraError(1846, QStringLiteral("not a valid day of the week"));
    } else if (e == u"D") readNumber(1);
    else if (e == u"HH24") hour = readNumber(2);
    else if (e == u"HH" || e == u"HH12") {
      hour = readNumber(2);
      if (hour < 1 || hour > 12) throw EOraError(1849, QStringLiteral("hour must be between 1 and 12"));
      // Turns 12 into 0. PM adds its 12 after the whole text is read, because it may stand before
      // the hour: 12 AM ends as 0, 12 PM as 12.
      hour %= 12;
    } else if (e == u"MI") minute = readNumber(2);
    else if (e == u"SS") second = readNumber(2);
    else if (e == u"SSSSS") {
      const int s = readNumber(5);
      if (s > 86399) throw EOraError(1853, QStringLiteral("seconds in day must be between 0 and 86399"));
      // Sets all three time fields at once: 45296 is 12:34:56.
      hour = s / 3600, minute = s / 60 % 60, second = s % 60;
    } else if (e.startsWith(u"FF")) {
      skipBlanks();
      const int start = pos;
      while (pos < n && pos - start < 9 && text.at(pos).isDigit()) ++pos;
      // The digits are a fraction, so they are filled up on the right: "5" is 500 ms. Of "123456"
      // only 123 is kept, though up to nine digits are read past.
      msec = text.mid(start, pos - start).append(QStringLiteral("000")).left(3).toInt();
    } else if (e == u"AM" || e == u"PM" || e == u"A.M." || e == u"P.M.") {
      skipBlanks();
      hasMeridian = true;
      pm = pos < n && text.at(pos).toUpper() == u'P';
      // A point after the first letter tells the dotted form, four characters long, from the
      // two-letter one, whichever of them the picture has.
      pos += text.mid(pos, 2).endsWith(u'.') || text.mid(pos + 1, 1) == u"." ? 4 : 2;
    } else if (e == u"J") julian = readNumber(7);
    else
      throw EOraError(1820, QStringLiteral("format code cannot appear in date input format"));
    if (!it.th.isEmpty() && pos + 1 < n && text.at(pos).isLetter() && text.at(pos + 1).isLetter()) pos += 2;  // "5th"
  }
  // Blanks at the end are forgiven; any other text left over raises ORA-01830 instead of being
  // ignored.
  skipBlanks();
  if (pos < n)
    throw EOraError(1830, QStringLiteral("date format picture ends before converting entire input string"));
  if (hasMeridian && pm) hour += 12;
  return checkedDate(year, month, day, dayOfYear, julian, hour, minute, second, msec);
}

// Writes whole seconds only, so reading the text back with IsoToDateTime loses the milliseconds.
QString DateToIso(const QDateTime& value) {
  return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// QDateTime holds no more than milliseconds; the three zeros bring the fraction to six places, 250
// ms being ".250000".
QString TimestampToIso(const QDateTime& value) {
  return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// Accepts a date alone or followed by a blank or T and a time, whose seconds and fraction may be
// absent. value is assigned only once everything has passed.
bool IsoToDateTime(const QString& text, QDateTime& value) {
  const int n = text.size();
  // Ten characters are the bare date; 29 are the 20 up to and including the point, plus nine
  // decimals. The lower bound also makes the fixed positions of the date readable without further
  // tests.
  if (n < 10 || n > 29) return false;
  // Tests the bounds itself, so a text cut off inside a field, such as one ending in "10:30:4",
  // fails instead of being read past its end.
  auto digits = [&](int from, int count) {
    for (int i = from; i < from + count; ++i)
      if (i >= n || !text.at(i).isDigit()) return false;
    return true;
  };
  if (!digits(0, 4) || text.at(4) != u'-' || !digits(5, 2) || text.at(7) != u'-' || !digits(8, 2)) return false;
  const QDate d(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
  if (!d.isValid()) return false;
  QTime t(0, 0);
  if (n > 10) {
    // The length has to be tested before position 13 is read. A time needs at least hours and
    // minutes.
    if ((text.at(10) != u' ' && text.at(10) != u'T') || n < 16 || !digits(11, 2) || text.at(13) != u':' ||
        !digits(14, 2))
      return false;
    int sec = 0, ms = 0;
    if (n > 16) {
      if (text.at(16) != u':' || !digits(17, 2)) return false;
      sec = text.mid(17, 2).toInt();
      if (n > 19) {
        if (text.at(19) != u'.' || !digits(20, n - 20)) return false;
        ms = text.mid(20).append(QStringLiteral("000")).left(3).toInt();
      }
    }
    t = QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), sec, ms);
    if (!t.isValid()) return false;
  }
  value = QDateTime(d, t);
  return true;
}

QString DsIntervalText(qint64 nanoseconds) {
  const bool negative = nanoseconds < 0;
  // The smallest qint64 has no positive counterpart. Adding 1 before the negation and 1 again in
  // unsigned arithmetic avoids the overflow: -5 gives 4, then 5.
  quint64 ns = negative ? quint64(-(nanoseconds + 1)) + 1 : quint64(nanoseconds);
  const quint64 perDay = 86400ull * 1000000000ull;
  const quint64 days = ns / perDay;
  ns %= perDay;
  const quint64 secs = ns / 1000000000ull, frac = ns % 1000000000ull;
  // Each field is padded to the width ParseDsInterval expects. 90061 seconds come out as
  // "+000000001 01:01:01.000000000".
  return QStringLiteral("%1%2 %3:%4:%5.%6")
      .arg(QChar(negative ? u'-' : u'+'))
      .arg(days, 9, 10, QLatin1Char('0'))
      .arg(secs / 3600, 2, 10, QLatin1Char('0'))
      .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(secs % 60, 2, 10, QLatin1Char('0'))
      .arg(frac, 9, 10, QLatin1Char('0'));
}

QString YmIntervalText(qint64 months) {
  // The sign covers the whole interval, so years and months are taken from the magnitude: -14
  // months is "-000000001-02".
  const quint64 m = months < 0 ? quint64(-months) : quint64(months);
  return QStringLiteral("%1%2-%3").arg(QChar(months < 0 ? u'-' : u'+')).arg(m / 12, 9, 10, QLatin1Char('0')).arg(m % 12, 2, 10, QLatin1Char('0'));
}

bool ParseDsInterval(const QString& text, qint64& nanoseconds) {
  // Takes only the layout DsIntervalText writes. The expression is static, so it is built once and
  // not on each call.
  static const QRegularExpression shape(QStringLiteral("^([+-])(\\d{9}) (\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{9})$"));
  const auto m = shape.match(text);
  if (!m.hasMatch()) return false;
  // "+000000001 00:00:01.500000000" makes 86401 seconds here and 86401500000000 nanoseconds below.
  const qint64 secs = m.captured(2).toLongLong() * 86400 + m.captured(3).toLongLong() * 3600 + m.captured(4).toLongLong() * 60 +
                      m.captured(5).toLongLong();
  nanoseconds = secs * 1000000000LL + m.captured(6).toLongLong();
  if (m.captured(1) == u"-") nanoseconds = -nanoseconds;
  return true;
}

bool ParseYmInterval(const QString& text, qint64& months) {
  static const QRegularExpression shape(QStringLiteral("^([+-])(\\d{9})-(\\d{2})$"));
  const auto m = shape.match(text);
  if (!m.hasMatch()) return false;
  // The reverse of YmIntervalText: "-000000001-02" is 1 * 12 + 2 = 14, which the sign then turns
  // into -14.
  months = m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong();
  if (m.captured(1) == u"-") months = -months;
  return true;
}

QString NumberToOraText(const QVariant& number) {
  // A text OraDecimal does not read falls through to the conversion by double below.
  if (number.typeId() == QMetaType::QString)  // an exact number beyond what a double holds
    if (const std::optional<OraDecimal> d = OraDecimal::FromText(number.toString())) return QString::fromStdString(d->ToText());
  if (number.typeId() == QMetaType::LongLong || number.typeId() == QMetaType::Int)
    return QString::number(number.toLongLong());
  const double v = number.toDouble();
  // Going through an integer avoids an exponent and also writes negative zero as 0.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  // Fifteen significant digits leave out binary noise: the double sum of 0.1 and 0.2 is written as
  // .3.
  QString s = QString::number(v, 'g', 15);
  if (const int e = int(s.indexOf(u'e')); e > 0) {
    // The server writes every digit up to 64 characters (1e-6 is .000001, 1e20
    // is 100000000000000000000), scientific notation only beyond.
    const bool negative = s.startsWith(u'-');
    // Keeps the mantissa as bare digits and places the point anew from the exponent: 1.5e-06 has
    // digits 15 and exponent -6, hence five zeros after the point, .0000015.
    QString digits = s.left(e).remove(u'-').remove(u'.');
    const int exponent = s.mid(e + 1).toInt();  // of the first digit
    if (std::abs(exponent) < 60) {
      QString plain;
      if (exponent < 0) plain = u'.' + QString(-exponent - 1, u'0') + digits;
      else {
        // Exponent 20 means 21 digits before the point, so "1" gets twenty zeros.
        if (digits.size() < exponent + 1) digits += QString(exponent + 1 - digits.size(), u'0');
        plain = digits.left(exponent + 1);
        if (digits.size() > exponent + 1) plain += u'.' + digits.mid(exponent + 1);
      }
      return negative ? u'-' + plain : plain;
    }
    return s.toUpper();
  }
  // The zero before the point is not written: 0.5 is .5 and -0.5 is -.5.
  if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
  else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
  return s;
}

namespace {

// Takes the largest value that still fits, again and again. The table must stay in falling order
// with pairs such as CM in place, so that 1994 runs M, CM, XC, IV.
QString roman(qint64 v) {
  static const std::pair<int, const char*> parts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
                                                      {50, "L"},   {40, "XL"},  {10, "X"},  {9, "IX"},  {5, "V"},   {4, "IV"}, {1, "I"}};
  QString s;
  for (const auto& [n, letters] : parts)
    for (; v >= n; v -= n) s += QLatin1String(letters);
  return s;
}

// The picture elements the main routine does not place: RN (Roman numerals),
// X (hexadecimal) and EEEE (scientific notation). False when the picture is
// none of them.
bool formatSpecialNumber(double value, const QString& format, bool fm, QString& out) {
  QString f = format;
  const QString upper = f.toUpper();
  if (upper == u"RN") {
    // Rounds before the range is tested, so 0.4 counts as 0 and prints #s, while 3999.4 is still
    // written as 3999.
    const qint64 v = qint64(std::llround(value));
    if (v < 1 || v > 3999) out = QString(15, u'#');
    else {
      const QString r = format.at(0).isLower() ? roman(v).toLower() : roman(v);
      // Fifteen places hold the longest numeral in range, MMMDCCCLXXXVIII for 3888.
      out = fm ? r : r.rightJustified(15);
    }
    return true;
  }
  if (upper.contains(u'X') && std::all_of(upper.begin(), upper.end(), [](QChar c) { return c == u'X' || c == u'0'; })) {
    const double rounded = std::round(value);
    QString hex = QString::number(qulonglong(std::fabs(rounded)), 16);
    // A leading 0 asks for zeros up to the picture's width: 26 is 001A under "0XXX" but 1A after
    // blanks under "XXXX".
    if (upper.startsWith(u'0')) hex = hex.rightJustified(f.size(), u'0');
    if (rounded < 0 || hex.size() > f.size() || rounded >= 18446744073709551616.0) {
      out = QString(f.size() + 1, u'#');
      return true;
    }
    hex = f.contains(u'x') ? hex.toLower() : hex.toUpper();
    out = fm ? hex : hex.rightJustified(f.size() + 1);
    return true;
  }
  if (upper.endsWith(QStringLiteral("EEEE"))) {
    const QString mantissa = upper.chopped(4);
    const int dot = int(mantissa.indexOf(u'.'));
    const int fraction = dot < 0 ? 0 : int(mantissa.size()) - dot - 1;
    for (QChar c : mantissa)
      if (c != u'9' && c != u'0' && c != u'.') throw EOraError(1481, QStringLiteral("invalid number format model"));
    // Zero is set apart because it has no finite logarithm. 12345 has exponent 4 and mantissa
    // 1.2345, which "9.99EEEE" rounds to 1.23 and writes as 1.23E+04.
    int exponent = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value))));
    double m = value == 0 ? 0 : std::fabs(value) / std::pow(10.0, exponent);
    m = std::round(m * std::pow(10.0, fraction)) / std::pow(10.0, fraction);
    if (m >= 10) m /= 10, ++exponent;  // 9.99 rounded up to 10.0
    const QString expText = QString::number(std::abs(exponent)).rightJustified(2, u'0');
    out = QString::number(m, 'f', fraction) + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + expText;
    // Without FM a positive value gets a blank where the minus would stand.
    out.prepend(value < 0 ? QStringLiteral("-") : fm ? QString() : QStringLiteral(" "));
    return true;
  }
  return false;
}

}  // namespace

QString FormatOraNumber(double value, const QString& format) { return FormatOraNumber(OraDecimal::FromDouble(value), format); }

QString FormatOraNumber(const OraDecimal& number, const QString& format) {
  const double value = number.ToDouble();
  QString f = format.toUpper();
  bool fm = false, sign = false, trailingSign = false, trailingMinus = false, angle = false, dollar = false;
  if (f.startsWith(QStringLiteral("FM"))) fm = true, f.remove(0, 2);
  // Passes the picture as written, not upper-cased, because its letters decide the case of
  // numerals and hexadecimal digits.
  if (QString special; formatSpecialNumber(value, format.mid(fm ? 2 : 0), fm, special)) return special;
  // At most one sign element is taken, and it has to go before the currency sign is looked for, so
  // that "S$999" is understood.
  if (f.startsWith(u'S')) sign = true, f.remove(0, 1);
  else if (f.endsWith(u'S')) trailingSign = true, f.chop(1);
  else if (f.endsWith(QStringLiteral("MI"))) trailingMinus = true, f.chop(2);
  else if (f.endsWith(QStringLiteral("PR"))) angle = true, f.chop(2);
  // L is the local currency symbol, which is the dollar of the AMERICA territory.
  if (f.startsWith(u'$') || f.startsWith(u'L')) dollar = true, f.remove(0, 1);
  int dot = -1;
  for (int i = 0; i < f.size(); ++i) {
    const QChar c = f.at(i);
    if (c == u'.' || c == u'D') {
      if (dot >= 0) throw EOraError(1481, QStringLiteral("invalid number format model"));
      dot = i;
    } else if (c != u'9' && c != u'0' && c != u',' && c != u'G')
      throw EOraError(1481, QStringLiteral("invalid number format model"));
  }
  const QString intPart = dot >= 0 ? f.left(dot) : f;
  const QString fracPart = dot >= 0 ? f.mid(dot + 1) : QString();
  const int fracDigits = fracPart.size();
  // The magnitude is rounded and the sign added at the end. A value that rounds to zero loses its
  // minus, as -0.004 does under "9.99".
  const OraDecimal rounded = (number.IsNegative() ? number.Negated() : number).Rounded(fracDigits);
  const bool negative = number.IsNegative() && !rounded.IsZero();
  // The rounded value times 10^fracDigits, as a whole number's digits.
  QString digits = rounded.IsZero() ? QStringLiteral("0") : QString::fromStdString(rounded.Digits());
  // Adds the zeros missing up to the last decimal place: 1234.5 with two decimals has to become
  // 123450.
  if (!rounded.IsZero()) digits += QString(qMax(0, rounded.Exponent() + fracDigits - int(digits.size())), u'0');
  while (digits.size() <= fracDigits) digits.prepend(u'0');
  // The padding above leaves at least one digit before the fraction: 0.05 with two decimals is
  // 005, split into 0 and 05.
  QString intDigits = digits.left(digits.size() - fracDigits);
  const QString fracText = digits.right(fracDigits);
  // intSlots counts the digit places and zeroFrom is the place of the first 0, from which empty
  // places print as 0. In "9099" it is 1, so 7 becomes a blank and 007.
  int intSlots = 0, zeroFrom = -1;
  for (int i = 0; i < intPart.size(); ++i)
    if (intPart.at(i) == u'9' || intPart.at(i) == u'0') {
      if (intPart.at(i) == u'0' && zeroFrom < 0) zeroFrom = intSlots;
      ++intSlots;
    }
  // An integer part of zero takes no place, so 0.5 fits a picture such as ".99" that has none
  // before the point.
  if (intDigits == u"0") intDigits.clear();
  // Too large for the picture: as many #s as the picture has places, and one for the sign.
  if (intDigits.size() > intSlots) return QString(format.size() - (fm ? 2 : 0) + 1, u'#');
  // Fill the integer slots from the right.
  QString result;
  // di walks the digits and slot the places, both from the right; separators use up neither.
  int di = intDigits.size() - 1, slot = intSlots - 1;
  for (int i = intPart.size() - 1; i >= 0; --i) {
    const QChar c = intPart.at(i);
    // A separator shows only with digits or forced zeros to its left: 234 under "9,999" gets a
    // blank there.
    if (c == u',' || c == u'G') {
      if (di >= 0) result.prepend(u',');
      else if (zeroFrom >= 0 && slot >= zeroFrom) result.prepend(u',');
      else result.prepend(u' ');
      continue;
    }
    // Goes by rank: a digit of the value, a forced zero, then the last place of a picture without
    // decimals, which shows 0 so that zero under "999" is not all blank.
    if (di >= 0) result.prepend(intDigits.at(di--));
    else if (zeroFrom >= 0 && slot >= zeroFrom) result.prepend(u'0');
    else if (slot == intSlots - 1 && fracDigits == 0) result.prepend(u'0');
    else result.prepend(u' ');
    --slot;
  }
  if (dot >= 0) {
    // 1.5 under "FM9.99" starts as 50 and drops its 0. The point stays even when all decimals go,
    // so 1 is written as "1.".
    QString frac = fracText;
    // FM drops the zeros that 9s would print at the end of the fraction (0s keep theirs).
    if (fm)
      while (!frac.isEmpty() && frac.endsWith(u'0') && fracPart.at(frac.size() - 1) == u'9') frac.chop(1);
    result += u'.' + frac;
  }
  if (dollar) {
    // Blanks stand only on the left at this point, so the difference in length is the position of
    // the first printed character.
    const int firstDigit = int(result.size() - result.trimmed().size());
    result.insert(firstDigit, u'$');
  }
  QString signText = negative ? QStringLiteral("-") : (sign ? QStringLiteral("+") : QString());
  if (trailingMinus) result += negative ? QStringLiteral("-") : QStringLiteral(" ");
  else if (trailingSign) result += negative ? QStringLiteral("-") : QStringLiteral("+");
  else if (angle) {
    int lead = 0;
    while (lead < result.size() && result.at(lead) == u' ') ++lead;
    // The brackets take one place each, and a positive value gets two blanks instead: under "9PR",
    // -5 is "<5>" and 5 is " 5 ".
    if (negative) result.insert(lead, u'<'), result += u'>';
    else result.prepend(u' '), result += u' ';
  } else {
    int lead = 0;
    while (lead < result.size() && result.at(lead) == u' ') ++lead;
    // The sign goes after the padding, next to the number. The blank added below keeps the widths
    // equal: under "999", -5 and 5 both take four characters.
    result.insert(lead, signText);
    if (!sign) result.prepend(negative ? QString() : QStringLiteral(" "));
  }
  return fm ? result.trimmed() : result;
}

namespace {

[[noreturn]] void invalidNumber() { throw EOraError(oraInvalidNumber, QStringLiteral("invalid number")); }

QVariant plainNumber(const QString& s) {
  bool ok = false;
  // An integer is tried first because a double cannot hold every 64-bit value exactly.
  const qlonglong i = s.toLongLong(&ok);
  if (ok) return i;
  const double d = s.toDouble(&ok);
  if (!ok || s.isEmpty() || !std::isfinite(d)) invalidNumber();
  return d;
}

// A text read through a number picture of digits (9, 0), group separators
// (",", G), a decimal point (".", D), a currency sign ($, L) and the sign
// elements (S, MI, PR): it must fit the picture, as on the server: no more
// digits than it has on either side of the point, a point or separators
// only where it has them. Empty when the picture has other elements.
std::optional<QVariant> pictureNumber(QString s, QString picture) {
  bool negative = false, signed_ = false;
  // A sign element leaves the picture together with its mark in the text, so the checks below see
  // neither.
  if (picture.endsWith(QLatin1String("PR"))) {
    picture.chop(2);
    if (s.startsWith(u'<') && s.endsWith(u'>')) negative = true, s = s.mid(1, s.size() - 2);
    // Stops a plain leading sign from being accepted as well: "-5" under "9PR" then fails the test
    // for digits.
    signed_ = true;
  } else if (picture.endsWith(QLatin1String("MI"))) {
    picture.chop(2);
    if (s.endsWith(u'-')) negative = true, s.chop(1);
    else if (s.endsWith(u'+')) s.chop(1);
    signed_ = true;
  } else if (picture.startsWith(u'S') || picture.endsWith(u'S')) {
    const bool lead = picture.startsWith(u'S');
    picture = lead ? picture.mid(1) : picture.chopped(1);
    const QChar sign = s.isEmpty() ? QChar() : lead ? s.front() : s.back();
    // S makes the sign compulsory: under "S9", "+5" and "-5" pass while "5" raises.
    if (sign != u'+' && sign != u'-') invalidNumber();
    negative = sign == u'-';
    s = lead ? s.mid(1) : s.chopped(1);
    signed_ = true;
  }
  for (QChar c : picture)
    if (!QStringLiteral("90,G.D$LB").contains(c)) return std::nullopt;
  if (!signed_ && (s.startsWith(u'-') || s.startsWith(u'+'))) negative = s.front() == u'-', s = s.mid(1);
  if ((picture.contains(u'$') || picture.contains(u'L')) && s.startsWith(u'$')) s = s.mid(1);
  // An absent point gives -1, so the larger result is the one that is there, or -1 for a picture
  // without decimals.
  const int point = std::max(int(picture.indexOf(u'.')), int(picture.indexOf(u'D')));
  const QString intPicture = point < 0 ? picture : picture.left(point), fracPicture = point < 0 ? QString() : picture.mid(point + 1);
  auto digits = [](const QString& p) { return int(std::count_if(p.begin(), p.end(), [](QChar c) { return c == u'9' || c == u'0'; })); };
  const int at = int(s.indexOf(u'.'));
  if (at >= 0 && (point < 0 || s.indexOf(u'.', at + 1) >= 0)) invalidNumber();
  QString whole = at < 0 ? s : s.left(at);
  const QString fraction = at < 0 ? QString() : s.mid(at + 1);
  if (whole.contains(u',')) {
    if (!intPicture.contains(u',') && !intPicture.contains(u'G')) invalidNumber();
    whole.remove(u',');
  }
  // Compares with 0 to 9 directly, because QChar::isDigit() also accepts the digits of other
  // scripts.
  auto allDigits = [](const QString& t) { return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }); };
  // Digits are counted as written, so "007" is too long for "99" and "1.234" too long for "9.99".
  if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction) || whole.size() > digits(intPicture) ||
      fraction.size() > digits(fracPicture))
    invalidNumber();
  // Puts the parts together in a form plainNumber reads: "-.5" goes in as "-0.5".
  const QVariant v = plainNumber((negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole) +
                                 (fraction.isEmpty() ? QString() : u'.' + fraction));
  return v;
}

}  // namespace

QVariant ParseOraNumber(const QString& text, const QString& format) {
  QString s = text.trimmed();
  const QString upper = format.toUpper().remove(QStringLiteral("FM"));
  if (upper.contains(u'X') && std::all_of(upper.begin(), upper.end(), [](QChar c) { return c == u'X' || c == u'0'; })) {
    bool ok = false;
    const qulonglong v = s.toULongLong(&ok, 16);
    // The picture's length limits the digits: "1A" under "XX" is 26, while "1AB" raises.
    if (!ok || s.size() > upper.size()) invalidNumber();
    return qlonglong(v);
  }
  if (!upper.isEmpty())
    if (std::optional<QVariant> v = pictureNumber(s, upper)) return *v;
  // Without a picture (or with one of exponents or roman numerals) the text is a number as written.
  if (upper.endsWith(QStringLiteral("PR")) && s.startsWith(u'<') && s.endsWith(u'>')) s = u'-' + s.mid(1, s.size() - 2);
  if (upper.contains(u'L')) s.remove(u'$');
  if (!format.isEmpty()) s.remove(u',').remove(u'$');
  // plainNumber reads a sign only in front, so a trailing minus is moved there: "5-" becomes "-5".
  if (!format.isEmpty() && s.endsWith(u'-')) s = u'-' + s.chopped(1);
  return plainNumber(s);
}

}  // namespace oradb
