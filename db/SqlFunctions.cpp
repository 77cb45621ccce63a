#include "db/SqlFunctions.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>

namespace oradb {
namespace {

FunctionContext* ctxOf(sqlite3_context* c) { return static_cast<FunctionContext*>(sqlite3_user_data(c)); }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString textOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return NumberToOraText(sqlite3_value_double(v));
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  }
}

qint64 intOf(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_TEXT) return qint64(ParseOraNumber(textOf(v)).toDouble());
  return qint64(sqlite3_value_double(v));
}

// The server has no empty strings: an empty result is NULL.
void resultText(sqlite3_context* c, const QString& s) {
  if (s.isEmpty()) {
    sqlite3_result_null(c);
    return;
  }
  const QByteArray b = s.toUtf8();
  sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* c, const EOraError& e) {
  const QByteArray b = e.Message().toUtf8();
  sqlite3_result_error(c, b.constData(), int(b.size()));
}

template <typename F>
void guarded(sqlite3_context* c, F&& f) {
  try {
    f();
  } catch (const EOraError& e) {
    resultError(c, e);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  }
}

void nvl(sqlite3_context* c, int, sqlite3_value** a) { sqlite3_result_value(c, isNull(a[0]) ? a[1] : a[0]); }

void concat(sqlite3_context* c, int n, sqlite3_value** a) {
  QString s;
  for (int i = 0; i < n; ++i) s += textOf(a[i]);
  resultText(c, s);
}

void toChar(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0])) return sqlite3_result_null(c);
    const QString fmt = n > 1 ? textOf(a[1]) : QString();
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      if (fmt.isEmpty()) return resultText(c, textOf(a[0]));
      return resultText(c, FormatOraNumber(sqlite3_value_double(a[0]), fmt));
    }
    const QString text = textOf(a[0]);
    QDateTime dt;
    if (IsoToDateTime(text, dt)) return resultText(c, FormatOraDate(dt, fmt.isEmpty() ? ctxOf(c)->DateFormat() : fmt));
    if (!fmt.isEmpty() && n > 1 && !isNull(a[1])) {
      const QVariant num = ParseOraNumber(text);
      return resultText(c, FormatOraNumber(num.toDouble(), fmt));
    }
    resultText(c, text);
  });
}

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
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(c, a[0]);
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
    if (width <= 0 || pad.isEmpty()) return sqlite3_result_null(c);
    if (width > 32767) throw EOraError(1489, QStringLiteral("result of string concatenation is too long"));
    if (s.size() >= width) return resultText(c, s.left(int(width)));
    QString fill;
    while (fill.size() < width - s.size()) fill += pad;
    fill.truncate(int(width - s.size()));
    resultText(c, left ? fill + s : s + fill);
  });
}
void lpad(sqlite3_context* c, int n, sqlite3_value** a) { padding(c, n, a, true); }
void rpad(sqlite3_context* c, int n, sqlite3_value** a) { padding(c, n, a, false); }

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

void substr(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    if (isNull(a[0]) || isNull(a[1]) || (n > 2 && isNull(a[2]))) return sqlite3_result_null(c);
    const QString s = textOf(a[0]);
    qint64 pos = intOf(a[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) return sqlite3_result_null(c);
    qint64 len = n > 2 ? intOf(a[2]) : s.size();
    if (len < 1) return sqlite3_result_null(c);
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
    if (occurrence <= 0)
      throw EOraError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    if (pos == 0 || sub.isEmpty()) return sqlite3_result_int64(c, 0);
    qint64 found = 0, seen = 0;
    if (pos > 0) {
      qint64 from = pos - 1;
      while (seen < occurrence) {
        const qint64 at = s.indexOf(sub, from);
        if (at < 0) break;
        ++seen;
        found = at + 1;
        from = at + 1;
      }
    } else {
      qint64 from = s.size() + pos;  // search backwards from here
      while (seen < occurrence && from >= 0) {
        const qint64 at = s.lastIndexOf(sub, from);
        if (at < 0) break;
        ++seen;
        found = at + 1;
        from = at - 1;
      }
    }
    sqlite3_result_int64(c, seen == occurrence ? found : 0);
  });
}

void sysdate(sqlite3_context* c, int, sqlite3_value**) { resultText(c, DateToIso(QDateTime::currentDateTime())); }
void systimestamp(sqlite3_context* c, int, sqlite3_value**) {
  resultText(c, TimestampToIso(QDateTime::currentDateTime()));
}
void user(sqlite3_context* c, int, sqlite3_value**) { resultText(c, ctxOf(c)->user); }

void sequence(sqlite3_context* c, sqlite3_value** a, bool next) {
  guarded(c, [&] {
    FunctionContext* ctx = ctxOf(c);
    if (!ctx->sequence) throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"));
    sqlite3_result_int64(c, ctx->sequence(textOf(a[0]), textOf(a[1]), next));
  });
}
void nextval(sqlite3_context* c, int, sqlite3_value** a) { sequence(c, a, true); }
void currval(sqlite3_context* c, int, sqlite3_value** a) { sequence(c, a, false); }

}  // namespace

void RegisterOraFunctions(sqlite3* db, FunctionContext* context) {
  using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
  struct Def {
    const char* name;
    int minArgs, maxArgs;
    Fn fn;
    bool deterministic;
  };
  static const Def defs[] = {
      {"NVL", 2, 2, nvl, true},           {"ORA_CONCAT", -1, -1, concat, true}, {"TO_CHAR", 1, 3, toChar, true},
      {"TO_DATE", 1, 3, toDate, true},    {"TO_NUMBER", 1, 3, toNumber, true}, {"LPAD", 2, 3, lpad, true},
      {"RPAD", 2, 3, rpad, true},         {"INITCAP", 1, 1, initcap, true},    {"SUBSTR", 2, 3, substr, true},
      {"INSTR", 2, 4, instr, true},       {"ORA_SYSDATE", 0, 0, sysdate, false},
      {"ORA_SYSTIMESTAMP", 0, 0, systimestamp, false}, {"ORA_USER", 0, 0, user, false},
      {"ORA_NEXTVAL", 2, 2, nextval, false}, {"ORA_CURRVAL", 2, 2, currval, false},
  };
  for (const Def& d : defs)
    for (int n = d.minArgs; n <= d.maxArgs; ++n)
      sqlite3_create_function_v2(db, d.name, n, SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0), context,
                                 d.fn, nullptr, nullptr, nullptr);
}

}  // namespace oradb
