/*
 * Computes Oracle-style scalar functions over SQLite values and registers them with a database
 * handle. A body reads its arguments with the helpers of SqlFunctionSupport.h, works on QString,
 * OraDecimal or QDateTime, and answers through resultText, resultDecimal or a raw SQLite result.
 * Dates travel between calls as ISO text and exact numbers as a special text storage form, so a
 * body has to tell both from ordinary text before it treats a value as characters. Bodies wrapped
 * in guarded may throw EOraError, which becomes the SQLite error of that call. The session's date
 * format, user, sequences and visibility checks come from the FunctionContext given at
 * registration, which must outlive the handle.
 */
#include "db/SqlFunctions.h"

#include "db/SqlLimits.h"
#include "db/OperatorValues.h"

#include "db/SqlFunctionSupport.h"
#include "db/ddl/RowIdKey.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>

#include <climits>
#include <cmath>

namespace oradb {
namespace {

// Hands on the chosen value itself, so its storage type survives. When both arguments are NULL the
// answer is NULL.
void nvl(sqlite3_context* c, int, sqlite3_value** a) { sqlite3_result_value(c, isNull(a[0]) ? a[1] : a[0]); }

}  // namespace

namespace {

// The values a[from, n) joined; asWritten(i) tells a value known to be text,
// which joins as it is even when it reads like a date.
template <typename AsWritten>
void joinTexts(sqlite3_context* c, int from, int n, sqlite3_value** a, AsWritten asWritten) {
  guarded(c, [&] {
    QString s;
    for (int i = from; i < n; ++i) {
      // A DATE joins the text in the session's date format, as the server converts it.
      s += JoinText(sqlite3_value_type(a[i]), textOf(a[i]), asWritten(i), ctxOf(c));
    }
    // An empty join, such as one of NULLs alone, becomes NULL in resultText.
    resultText(c, s);
  });
}

// ORA_CONCAT_AS('mask', a, b, ...): as ORA_CONCAT, where the operand whose
// mask letter is T is a character value, joined as written.
void concatAs(sqlite3_context* c, int n, sqlite3_value** a) {
  // Registered for any number of arguments, so a call without even the mask can arrive here.
  if (n < 1) return sqlite3_result_null(c);
  // The text is fetched before its byte count, because fetching it may convert the value and
  // change its length.
  const char* mask = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
  const int letters = mask ? sqlite3_value_bytes(a[0]) : 0;
  // Operands start at a[1], so operand i has mask letter i - 1: with mask 'NT', a[1] reads N and
  // a[2] reads T and joins as written. Operands beyond the mask's end count as unmarked.
  joinTexts(c, 1, n, a, [&](int i) { return i - 1 < letters && mask[i - 1] == 'T'; });
}

}  // namespace

// No operand is marked as character data here, so a text that reads like a date is open to date
// conversion; concatAs is the form that prevents it.
void ConcatTexts(sqlite3_context* c, int n, sqlite3_value** a) {
  joinTexts(c, 0, n, a, [](int) { return false; });
}

namespace {

// Tries the value as a number, then as a date, then as plain text. A NULL format acts like a
// missing one, and a third argument is accepted but not read.
void toChar(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const QString fmt = n > 1 ? textOf(a[1]) : QString();
    const int type = sqlite3_value_type(a[0]);
    // An exact number is stored as TEXT, so it has to be recognised before the text branches
    // below.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || isExactNumber(a[0])) {
      if (fmt.isEmpty()) return resultText(c, textOf(a[0]));
      return resultText(c, FormatOraNumber(decimalOf(a[0]), fmt));
    }
    const QString text = textOf(a[0]);
    QDateTime dt;
    if (IsoToDateTime(text, dt)) return resultText(c, FormatOraDate(dt, fmt.isEmpty() ? ctxOf(c)->DateFormat() : fmt));
    // A text that is no date but comes with a format is converted to a number first, which raises
    // ORA-01722 when it is none.
    if (!fmt.isEmpty() && n > 1 && !isNull(a[1])) {
      return resultText(c, FormatOraNumber(decimalOf(a[0]), fmt));
    }
    resultText(c, text);
  });
}

// Unlike in toChar, a NULL format makes the result NULL; a missing one means the session's date
// format. The result is the ISO text that the other date functions recognise.
void toDate(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || (n > 1 && isNull(a[1]))) return sqlite3_result_null(c);
    const QString text = textOf(a[0]);
    const QString fmt = n > 1 ? textOf(a[1]) : ctxOf(c)->DateFormat();
    resultText(c, DateToIso(ParseOraDate(text, fmt)));
  });
}

void toNumber(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(c);
    // A value that is already a number passes through unchanged, and any format given with it is
    // ignored.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || isExactNumber(a[0])) return sqlite3_result_value(c, a[0]);
    // Without a format the text goes through OraDecimal, which keeps digits a double would lose.
    // With a format, ParseOraNumber answers either an integer or a double.
    if (n == 1) return resultDecimal(c, decimalOf(a[0]));
    const QVariant v = ParseOraNumber(textOf(a[0]), n > 1 ? textOf(a[1]) : QString());
    if (v.typeId() == QMetaType::LongLong) sqlite3_result_int64(c, v.toLongLong());
    else sqlite3_result_double(c, v.toDouble());
  });
}

void padding(sqlite3_context* c, int n, sqlite3_value** a, bool left) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1]) || (n > 2 && isNull(a[2]))) return sqlite3_result_null(c);
    const QString s = textOf(a[0]);
    const qint64 width = intOf(a[1]);
    const QString pad = n > 2 ? textOf(a[2]) : QStringLiteral(" ");
    // The empty pad must be turned away here: the fill loop below would never grow its text and
    // never end.
    if (width <= 0 || pad.isEmpty()) return sqlite3_result_null(c);
    // Checked before any filling, so the limit bounds the loop and keeps the casts to int within
    // range.
    if (width > 32767) throw EOraError(1489, QStringLiteral("result of string concatenation is too long"));
    // A text that is too long loses its right end in LPAD as well as in RPAD.
    if (s.size() >= width) return resultText(c, s.left(int(width)));
    // Whole pads are added until the gap is covered, then the surplus is cut. LPAD('7', 4, 'ab')
    // needs 3 characters, builds 'abab', cuts it to 'aba' and answers 'aba7'; RPAD answers '7aba'.
    QString fill;
    while (fill.size() < width - s.size()) fill += pad;
    fill.truncate(int(width - s.size()));
    resultText(c, left ? fill + s : s + fill);
  });
}
void lpad(sqlite3_context* c, int n, sqlite3_value** a) { padding(c, n, a, true); }
void rpad(sqlite3_context* c, int n, sqlite3_value** a) { padding(c, n, a, false); }

// Any character that is neither letter nor digit ends a word. A digit can open one, so '2nd place'
// becomes '2nd Place' with the n left small.
void initcap(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0])) return sqlite3_result_null(c);
  QString s = textOf(a[0]);
  bool start = true;
  for (QChar& ch : s) {
    if (ch.isLetterOrNumber()) {
      ch = start ? ch.toUpper() : ch.toLower();
      start = false;
    } else
      start = true;
  }
  resultText(c, s);
}

// SUBSTR of a plain ASCII text with whole-number positions, byte for
// character without a conversion (what a scan calls row after row); false
// when the value needs the general road.
bool asciiSubstr(sqlite3_context* c, int n, sqlite3_value** a) {
  // An exact number is TEXT too, but its bytes are the storage form and not its digits, so it must
  // take the general road.
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT || sqlite3_value_type(a[1]) != SQLITE_INTEGER ||
      (n > 2 && sqlite3_value_type(a[2]) != SQLITE_INTEGER) || isExactNumber(a[0]))
    return false;
  const char* text = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
  const qint64 size = sqlite3_value_bytes(a[0]);
  // One byte of 0x80 or above means bytes and characters no longer match, and substr has to count
  // in QString instead.
  for (qint64 i = 0; i < size; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  qint64 pos = sqlite3_value_int64(a[1]);
  if (pos == 0) pos = 1;
  // A negative position counts from the end: in 'ABCDEF', -2 gives 6 - 2 + 1 = 5 and the result
  // starts at E.
  if (pos < 0) pos = size + pos + 1;
  const qint64 len = n > 2 ? sqlite3_value_int64(a[2]) : size;
  if (pos < 1 || pos > size || len < 1) {
    sqlite3_result_null(c);
    return true;
  }
  // The length is clamped to what remains after pos, so a huge length neither overruns the buffer
  // nor overflows a sum. SQLite copies the bytes, since the argument's buffer need not outlive the
  // call.
  sqlite3_result_text64(c, text + pos - 1, sqlite3_uint64(qMin(len, size - pos + 1)), SQLITE_TRANSIENT, SQLITE_UTF8);
  return true;
}

void substr(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1]) || (n > 2 && isNull(a[2]))) return sqlite3_result_null(c);
    // When the fast path returns true it has already set the result, NULL included, so nothing may
    // follow it.
    if (asciiSubstr(c, n, a)) return;
    const QString s = textOf(a[0]);
    // The same position rules as in asciiSubstr, which must stay in step or results would differ
    // between ASCII and other texts. intOf also accepts fractions and numeric texts here, dropping
    // the fraction.
    qint64 pos = intOf(a[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) return sqlite3_result_null(c);
    qint64 len = n > 2 ? intOf(a[2]) : s.size();
    if (len < 1) return sqlite3_result_null(c);
    // The length is cut to the text's size before the cast, so a large value cannot wrap when
    // narrowed to int.
    resultText(c, s.mid(int(pos - 1), int(qMin<qint64>(len, s.size()))));
  });
}

void instr(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    for (int i = 0; i < n; ++i)
      if (isNull(a[i])) return sqlite3_result_null(c);
    const QString s = textOf(a[0]), sub = textOf(a[1]);
    qint64 pos = n > 2 ? intOf(a[2]) : 1;
    const qint64 occurrence = n > 3 ? intOf(a[3]) : 1;
    // Tested before the position, so a bad occurrence raises the error even when position 0 would
    // have answered 0.
    if (occurrence <= 0)
      throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    if (pos == 0 || sub.isEmpty()) return sqlite3_result_int64(c, 0);
    qint64 found = 0, seen = 0;
    if (pos > 0) {
      qint64 from = pos - 1;
      // The next search starts one character after the last hit, so matches may overlap:
      // INSTR('aaa', 'aa', 1, 2) finds index 0, then index 1, and answers 2.
      while (seen < occurrence) {
        const qint64 at = s.indexOf(sub, from);
        if (at < 0) break;
        ++seen;
        found = at + 1;
        from = at + 1;
      }
    } else {
      // This is the rightmost index at which a match may start. For INSTR('banana', 'an', -4) it
      // is 6 - 4 = 2, the nearest match at or before it starts at index 1, and the answer is 2.
      qint64 from = s.size() + pos;  // search backwards from here
      // The test for from >= 0 is needed because lastIndexOf takes a negative start as counted
      // from the end, which would begin the search again.
      while (seen < occurrence && from >= 0) {
        const qint64 at = s.lastIndexOf(sub, from);
        if (at < 0) break;
        ++seen;
        found = at + 1;
        from = at - 1;
      }
    }
    // With fewer matches than asked for the answer is 0, not the position of the last one found.
    sqlite3_result_int64(c, seen == occurrence ? found : 0);
  });
}

// A zero divisor returns the dividend on both paths instead of failing. Integers use the
// language's remainder, which takes the dividend's sign, so MOD(-7, 3) is -1.
void mod(sqlite3_context* c, int, sqlite3_value** a) {
  if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER) {
    const qint64 m = sqlite3_value_int64(a[1]);
    return sqlite3_result_int64(c, m == 0 ? sqlite3_value_int64(a[0]) : sqlite3_value_int64(a[0]) % m);
  }
  // Everything else is computed on exact decimals; a text that is no number throws in decimalOf,
  // hence the guard.
  guarded(c, [&] {
    const OraDecimal x = decimalOf(a[0]), m = decimalOf(a[1]);
    resultDecimal(c, m.IsZero() ? x : x - m * (x / m).Rounded(0, true));
  });
}

void addMonths(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(c);
    const QDateTime dt = dateArgument(c, a[0]);
    const QDate d = dt.date();
    const bool lastDay = d.day() == d.daysInMonth();  // the last day stays the last day
    // The months are added to the first of the month, which exists everywhere, and the day is
    // chosen afterwards. 30 April plus 1 is 31 May because it was a last day, while 30 January
    // plus 1 is capped at the end of February. The time of day is kept.
    QDate m = QDate(d.year(), d.month(), 1).addMonths(int(intOf(a[1])));
    m = QDate(m.year(), m.month(), lastDay ? m.daysInMonth() : qMin(d.day(), m.daysInMonth()));
    resultText(c, DateToIso(QDateTime(m, dt.time())));
  });
}

void lastDay(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const QDateTime dt = dateArgument(c, a[0]);
    const QDate d = dt.date();
    // Only the day changes; the time of day is carried over.
    resultText(c, DateToIso(QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time())));
  });
}

// GREATEST and LEAST: NULL when any argument is NULL, as on the server.
void extreme(sqlite3_context* c, int n, sqlite3_value** a, bool greatest) {
  guarded(c, [&] {
    // The first argument's type rules: after a DATE, texts are dates in the session's format.
    QDateTime first;
    if (n > 0 && sqlite3_value_type(a[0]) == SQLITE_TEXT && IsoToDateTime(textOf(a[0]).trimmed(), first)) {
      QString best;
      for (int i = 0; i < n; ++i) {
        if (isNull(a[i])) return sqlite3_result_null(c);
        // Each argument is brought to the same ISO form, because the comparison below is one of
        // texts.
        const QString iso = DateToIso(dateArgument(c, a[i]));
        if (i == 0 || (greatest ? iso > best : iso < best)) best = iso;
      }
      return resultText(c, best);
    }
    // Intervals compare by their lengths, not as the texts that hold them.
    qint64 firstLength = 0;
    if (n > 0 && sqlite3_value_type(a[0]) == SQLITE_TEXT &&
        (ParseDsInterval(textOf(a[0]).trimmed(), firstLength) || ParseYmInterval(textOf(a[0]).trimmed(), firstLength))) {
      // The first argument settles the kind of interval, and every later one must parse as that
      // kind or ORA-00932 is raised.
      const bool ds = ParseDsInterval(textOf(a[0]).trimmed(), firstLength);
      int bestAt = 0;
      qint64 best = firstLength;
      for (int i = 0; i < n; ++i) {
        if (isNull(a[i])) return sqlite3_result_null(c);
        qint64 length = 0;
        const QString t = textOf(a[i]).trimmed();
        if (!(ds ? ParseDsInterval(t, length) : ParseYmInterval(t, length)))
          throw EOraError(932, QStringLiteral("inconsistent datatypes: expected INTERVAL got %1").arg(sqlite3_value_type(a[i]) == SQLITE_TEXT ? QStringLiteral("CHAR") : QStringLiteral("NUMBER")));
        // The index is kept beside the length so that the winning argument is returned as it was
        // written. On a tie the earlier one stays.
        if (greatest ? length > best : length < best) best = length, bestAt = i;
      }
      return sqlite3_result_value(c, a[bestAt]);
    }
    // After a number every argument is read as a number (ORA-01722 when it is none).
    if (n > 0 && (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT || isExactNumber(a[0]))) {
      OraDecimal best;
      for (int i = 0; i < n; ++i) {
        if (isNull(a[i])) return sqlite3_result_null(c);
        const OraDecimal d = decimalOf(a[i]);
        if (i == 0 || (greatest ? d.Compare(best) > 0 : d.Compare(best) < 0)) best = d;
      }
      return resultDecimal(c, best);
    }
    int best = 0;
    for (int i = 0; i < n; ++i) {
      if (isNull(a[i])) return sqlite3_result_null(c);
      if (i == 0) continue;
      const int t1 = sqlite3_value_type(a[i]), t0 = sqlite3_value_type(a[best]);
      // Two numbers can still meet after a leading text. In LEAST('x', 10, 9), 10 wins over 'x' as
      // text, then 9 wins over 10 as a number; compared as texts, 10 would have stayed.
      const bool numeric = (t1 == SQLITE_INTEGER || t1 == SQLITE_FLOAT) && (t0 == SQLITE_INTEGER || t0 == SQLITE_FLOAT);
      const int cmp = numeric ? (sqlite3_value_double(a[i]) > sqlite3_value_double(a[best]) ? 1
                                 : sqlite3_value_double(a[i]) < sqlite3_value_double(a[best]) ? -1 : 0)
                              : QString::compare(textOf(a[i]), textOf(a[best]));
      if (greatest ? cmp > 0 : cmp < 0) best = i;
    }
    sqlite3_result_value(c, a[best]);
  });
}
void greatest(sqlite3_context* c, int n, sqlite3_value** a) { extreme(c, n, a, true); }
void least(sqlite3_context* c, int n, sqlite3_value** a) { extreme(c, n, a, false); }

void sysdate(sqlite3_context* c, int, sqlite3_value**) { resultText(c, DateToIso(QDateTime::currentDateTime())); }
void systimestamp(sqlite3_context* c, int, sqlite3_value**) {
  resultText(c, TimestampToIso(QDateTime::currentDateTime()));
}
void user(sqlite3_context* c, int, sqlite3_value**) { resultText(c, ctxOf(c)->user); }
// The session's time zone is the machine's, as an offset (as the server shows
// one set by offset); the database's is UTC.
void sessionTimeZone(sqlite3_context* c, int, sqlite3_value**) {
  // The sign is written separately and the parts come from the absolute value: -210 minutes gives
  // '-', 3 and 30, so '-03:30'.
  const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
  resultText(c, QStringLiteral("%1%2:%3")
                    .arg(minutes < 0 ? u'-' : u'+')
                    .arg(qAbs(minutes) / 60, 2, 10, QLatin1Char('0'))
                    .arg(qAbs(minutes) % 60, 2, 10, QLatin1Char('0')));
}
void dbTimeZone(sqlite3_context* c, int, sqlite3_value**) { resultText(c, QStringLiteral("+00:00")); }

// Shared by ORA_NEXTVAL and ORA_CURRVAL, with the schema in a[0] and the name in a[1]. The work is
// done by the context's callback, whose EOraError reaches the statement through guarded.
void sequence(sqlite3_context* c, sqlite3_value** a, bool next) {
  guarded(c, [&] {
    FunctionContext* ctx = ctxOf(c);
    if (!ctx->sequence) throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"));
    sqlite3_result_int64(c, ctx->sequence(textOf(a[0]), textOf(a[1]), next));
  });
}
void nextval(sqlite3_context* c, int, sqlite3_value** a) { sequence(c, a, true); }
void sees(sqlite3_context* c, int, sqlite3_value** a) {
  FunctionContext* ctx = ctxOf(c);
  // Without a callback in the context the object counts as not visible.
  sqlite3_result_int(c, ctx->sees && ctx->sees(textOf(a[0]), textOf(a[1])) ? 1 : 0);
}
void currval(sqlite3_context* c, int, sqlite3_value** a) { sequence(c, a, false); }

// A hierarchical walk reaching a row already on its path loops.
void connectCheck(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    // This is a plain substring test, so the caller has to delimit the keys in the path: a bare 1
    // would also be found in 12. A NULL on either side passes.
    if (!isNull(a[0]) && !isNull(a[1]) && textOf(a[0]).contains(textOf(a[1])))
      throw EOraError(1436, QStringLiteral("CONNECT BY loop in user data"));
    sqlite3_result_int(c, 1);
  });
}

// ORA_SQLERRM(code): PL/SQL's SQLERRM(code). A code the engine has no
// wording of is refused rather than answered with another text.
void sqlerrm(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const qint64 code = intOf(a[0]);
    if (code == 0) return resultText(c, QStringLiteral("ORA-0000: normal, successful completion"));
    if (code == 1) return resultText(c, QStringLiteral("User-Defined Exception"));
    // The code is negated and clamped before it is narrowed to int: -1403 and 100 both look up
    // 1403, and other positive codes end up at 0.
    const QString text = ServerMessageText(code == 100 ? 1403 : int(qBound<qint64>(qint64(0), -code, qint64(99999))));
    // Positive codes other than 1 and 100 are refused below whatever the lookup returned.
    if ((code < 0 || code == 100) && !text.isEmpty())
      return resultText(c, EOraError::CodeText(code == 100 ? 1403 : int(-code)) + QStringLiteral(": ") + text);
    throw EOraError(3001, QStringLiteral("unimplemented feature: the message of error %1 in the embedded database").arg(code));
  });
}

// ORA_PATH_PART(value, separator): a value on its way into SYS_CONNECT_BY_PATH,
// which may not hold the separator.
void pathPart(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    const QString sep = textOf(a[1]);
    // The separator is tested for emptiness because every text contains the empty one, which would
    // make each value fail.
    if (!isNull(a[0]) && !sep.isEmpty() && textOf(a[0]).contains(sep))
      throw EOraError(30004, QStringLiteral("when using SYS_CONNECT_BY_PATH function, cannot have separator as part of column value"));
    sqlite3_result_value(c, a[0]);
  });
}

// ORA_CONNECT_LEVEL(level): 1 while a hierarchy may go one level deeper than level.
void connectLevel(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] {
    // There is no 0 answer: going too deep is reported by an exception, which guarded turns into
    // the statement's error.
    CheckHierarchyLevel(sqlite3_value_int64(a[0]));
    sqlite3_result_int(c, 1);
  });
}

// The key a computed number is compared and ordered by: an exact number
// beyond the engine's REAL as its nearest REAL, any other value as it is.
void numberKey(sqlite3_context* c, int, sqlite3_value** a) {
  // SQLite sorts TEXT after all numbers, so an exact number in its storage form would otherwise
  // land behind every INTEGER and REAL.
  if (isExactNumber(a[0])) return sqlite3_result_double(c, oradb::decimalOf(a[0]).ToDouble());
  sqlite3_result_value(c, a[0]);
}

void argumentName(sqlite3_context* c, int, sqlite3_value** a) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
  // The name lives on the heap and belongs to SQLite once it is handed over, which frees it
  // through the deleter below. A NULL argument gives an empty name.
  auto* name = new QString(QString::fromUtf8(text ? text : "", sqlite3_value_bytes(a[0])));
  sqlite3_result_pointer(c, name, kArgumentNameType, [](void* p) { delete static_cast<QString*>(p); });
}


}  // namespace

void RegisterOraFunctions(sqlite3* db, FunctionContext* context) {
  // Each row gives name, least and greatest argument count, function and whether it is
  // deterministic. A range is registered once per count, and -1, -1 once for any number. The last
  // flag lets SQLite evaluate a call with constant arguments once and reuse the result, so it must
  // stay false for the clock and for ORA_NEXTVAL, which has to advance on each call.
  static const OraFunctionDef defs[] = {
      {"NVL", 2, 2, nvl, true},           {"ORA_CONCAT", -1, -1, ConcatTexts, true}, {"ORA_CONCAT_AS", -1, -1, concatAs, true}, {"TO_CHAR", 1, 3, toChar, true},
      {"TO_DATE", 1, 3, toDate, true},    {"TO_NUMBER", 1, 3, toNumber, true}, {"LPAD", 2, 3, lpad, true},
      {"RPAD", 2, 3, rpad, true},         {"INITCAP", 1, 1, initcap, true},    {"SUBSTR", 2, 3, substr, true},
      {"INSTR", 2, 4, instr, true},       {"ORA_SYSDATE", 0, 0, sysdate, false},
      {"ORA_SYSTIMESTAMP", 0, 0, systimestamp, false}, {"ORA_USER", 0, 0, user, false},
      {"ORA_SESSIONTIMEZONE", 0, 0, sessionTimeZone, false}, {"ORA_DBTIMEZONE", 0, 0, dbTimeZone, false},
      {"MOD", 2, 2, mod, true},        {"ADD_MONTHS", 2, 2, addMonths, true},
      {"LAST_DAY", 1, 1, lastDay, true},  {"GREATEST", -1, -1, greatest, true}, {"LEAST", -1, -1, least, true},
      {"ORA_NEXTVAL", 2, 2, nextval, false},
      {"ORA_NUMBER_KEY", 1, 1, numberKey, true},
      {"ORA_CONNECT_CHECK", 2, 2, connectCheck, true}, {"ORA_CONNECT_LEVEL", 1, 1, connectLevel, true},
      {"ORA_PATH_PART", 2, 2, pathPart, true}, {"ORA_SQLERRM", 1, 1, sqlerrm, true}, {"ORA_CURRVAL", 2, 2, currval, false},
      {"ORA_SEES", 2, 2, sees, false}, {"ORA_ARG_NAME", 1, 1, argumentName, false},
  };
  RegisterFunctionDefs(db, context, defs);
  // In SQLite a later registration with the same name and argument count replaces the earlier one,
  // so the order of these calls decides which version stands.
  RegisterOperatorFunctions(db, context);
  RegisterMoreOraFunctions(db, context);
  RegisterExactAggregates(db, context);
  RegisterRowIdKeyFunctions(db);
}

}  // namespace oradb
