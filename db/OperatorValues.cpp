#include "db/OperatorValues.h"

#include "db/SqlFunctionSupport.h"

#include <climits>
#include <cmath>
#include <optional>

namespace oradb {

SqlValue SqlValue::Of(sqlite3_value* v) {
  SqlValue r;
  r.type = sqlite3_value_type(v);
  switch (r.type) {
    case SQLITE_INTEGER: r.i = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: r.d = sqlite3_value_double(v); break;
    case SQLITE_NULL: break;
    default: {
      // A blob reads as the text of its bytes, as every function's argument does.
      const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      r.bytes = QByteArray(text ? text : "", sqlite3_value_bytes(v));
    }
  }
  return r;
}

SqlValue SqlValue::Integer(qint64 i) {
  SqlValue r;
  r.type = SQLITE_INTEGER;
  r.i = i;
  return r;
}

SqlValue SqlValue::Text(const QString& s) {
  SqlValue r;
  if (s.isEmpty()) return r;
  r.type = SQLITE_TEXT;
  r.bytes = s.toUtf8();
  return r;
}

SqlValue SqlValue::Decimal(const OraDecimal& value, bool real) {
  const OraDecimal d = value.Normalized();
  SqlValue r;
  if ((real && d.FitsDouble()) || (!d.FitsInteger() && d.FitsDouble())) {
    r.type = SQLITE_FLOAT;
    r.d = d.ToDouble();
  } else if (d.FitsInteger()) {
    r.type = SQLITE_INTEGER;
    r.i = d.ToInteger();
  } else {
    r.type = SQLITE_TEXT;
    r.bytes = QByteArray::fromStdString(d.ToStorage());
  }
  return r;
}

QString SqlValue::ToText() const {
  switch (type) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(i);
    case SQLITE_FLOAT: return NumberToOraText(d);
    default: return StoredText(bytes.constData(), int(bytes.size()));
  }
}

void SqlValue::Result(sqlite3_context* c) const {
  switch (type) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_INTEGER: return sqlite3_result_int64(c, i);
    case SQLITE_FLOAT: return sqlite3_result_double(c, d);
    case SQLITE_BLOB: return sqlite3_result_blob(c, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    default: return sqlite3_result_text(c, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
  }
}

namespace {

// Operands of the operators: numbers, or dates and intervals held as texts.
// Texts that are none of them fail like the server's implicit conversion does.
struct Operand {
  enum Kind { Int, Real, Date, DayToSecond, YearToMonth } kind = Int;
  qint64 i = 0;  // also nanoseconds of a day-to-second interval, months of a year-to-month one
  OraDecimal d;  // a number that is not a 64-bit whole number
  QDateTime dt;
  bool timestamp = false;
};

Operand operandOf(const SqlValue& v) {
  Operand o;
  switch (v.type) {
    case SQLITE_INTEGER: o.i = v.i; return o;
    case SQLITE_FLOAT: o.kind = Operand::Real, o.d = OraDecimal::FromDouble(v.d); return o;
    default: break;
  }
  const char* p = v.bytes.constData();
  const int n = int(v.bytes.size());
  if (v.type == SQLITE_TEXT && OraDecimal::IsStorage(p, n)) {
    // A number the engine stored exactly; read as decimalOf reads an argument.
    o.kind = Operand::Real;
    if (std::optional<OraDecimal> d = OraDecimal::FromStorage(p, n)) o.d = *d;
    else if (std::optional<OraDecimal> t = OraDecimal::FromText(p, n)) o.d = *t;
    else {
      const QVariant parsed = ParseOraNumber(QString::fromUtf8(p, n));
      o.d = parsed.typeId() == QMetaType::LongLong ? OraDecimal::FromInteger(parsed.toLongLong()) : OraDecimal::FromDouble(parsed.toDouble());
    }
    return o;
  }
  const QString text = v.ToText().trimmed();
  if (IsoToDateTime(text, o.dt)) {
    o.kind = Operand::Date;
    o.timestamp = text.size() > 19;
    return o;
  }
  if (ParseDsInterval(text, o.i)) {
    o.kind = Operand::DayToSecond;
    return o;
  }
  if (ParseYmInterval(text, o.i)) {
    o.kind = Operand::YearToMonth;
    return o;
  }
  bool ok = false;
  o.i = text.toLongLong(&ok);
  if (ok) return o;
  const std::optional<OraDecimal> d = OraDecimal::FromText(text);
  if (!d) throw EOraError(oraInvalidNumber, QStringLiteral("invalid number"));
  o.kind = Operand::Real, o.d = *d;
  return o;
}

double realOf(const Operand& o) { return o.kind == Operand::Int ? double(o.i) : o.d.ToDouble(); }
OraDecimal decimalOf(const Operand& o) { return o.kind == Operand::Int ? OraDecimal::FromInteger(o.i) : o.d; }

SqlValue dateValue(const QDateTime& base, double days) {
  // Date arithmetic keeps whole seconds, as a DATE does.
  const qint64 secs = qint64(std::llround(days * 86400.0));
  const QDateTime r = base.addSecs(secs);
  return SqlValue::Text(DateToIso(QDateTime(r.date(), QTime(r.time().hour(), r.time().minute(), r.time().second()))));
}

bool isInterval(const Operand& o) { return o.kind == Operand::DayToSecond || o.kind == Operand::YearToMonth; }

// A date plus or minus an interval, or two intervals of one kind; none when
// neither operand is an interval.
std::optional<SqlValue> intervalArithmetic(const Operand& x, const Operand& y, bool add) {
  if (!isInterval(x) && !isInterval(y)) return std::nullopt;
  if (isInterval(x) && isInterval(y)) {
    if (x.kind != y.kind) throw EOraError(932, QStringLiteral("inconsistent datatypes: expected INTERVAL got INTERVAL"));
    const qint64 r = add ? x.i + y.i : x.i - y.i;
    return SqlValue::Text(x.kind == Operand::DayToSecond ? DsIntervalText(r) : YmIntervalText(r));
  }
  // An interval minus a date, or an interval with a number, has no meaning.
  if (x.kind != Operand::Date || !isInterval(y)) {
    if (y.kind == Operand::Date && add) return intervalArithmetic(y, x, add);
    throw EOraError(932, QStringLiteral("inconsistent datatypes: expected DATE got INTERVAL"));
  }
  const qint64 amount = add ? y.i : -y.i;
  if (y.kind == Operand::DayToSecond) return dateValue(x.dt, double(amount) / 86400e9);
  // Months move the date within its day: a day the month lacks is an error, not the month's last day.
  const QDate d = x.dt.date();
  const QDate first = QDate(d.year(), d.month(), 1).addMonths(int(amount));
  if (d.day() > first.daysInMonth()) throw EOraError(1839, QStringLiteral("date not valid for month specified"));
  return SqlValue::Text(DateToIso(QDateTime(QDate(first.year(), first.month(), d.day()), x.dt.time())));
}

SqlValue dateArithmetic(const Operand& x, const Operand& y, bool add) {
  if (x.kind == Operand::Date && y.kind == Operand::Date) {
    if (add) throw EOraError(975, QStringLiteral("date + date not allowed"));
    // Whole days and the milliseconds apart, each exact (days since an
    // epoch in one double would lose the last digits of the fraction).
    const qint64 days = x.dt.date().toJulianDay() - y.dt.date().toJulianDay();
    const qint64 ms = qint64(x.dt.time().msecsSinceStartOfDay()) - y.dt.time().msecsSinceStartOfDay();
    // With a TIMESTAMP on either side the server answers an INTERVAL DAY TO SECOND.
    if (x.timestamp || y.timestamp) return SqlValue::Text(DsIntervalText((days * 86400000 + ms) * 1000000));
    return SqlValue::Decimal(OraDecimal::FromInteger(days * 86400000 + ms) / OraDecimal::FromInteger(86400000));
  }
  if (y.kind == Operand::Date && !add) throw EOraError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
  const Operand& date = x.kind == Operand::Date ? x : y;
  const double days = realOf(x.kind == Operand::Date ? y : x);
  return dateValue(date.dt, add ? days : -days);
}

// The operands of * and /: numbers only.
void checkFactors(const Operand& x, const Operand& y) {
  if (isInterval(x) || isInterval(y))
    throw EOraError(3001, QStringLiteral("unimplemented feature: interval multiplication and division in the embedded database"));
  if (x.kind == Operand::Date || y.kind == Operand::Date)
    throw EOraError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
}

}  // namespace

SqlValue AddValues(const SqlValue& a, const SqlValue& b, bool add) {
  if (a.IsNull() || b.IsNull()) return SqlValue();
  const Operand x = operandOf(a), y = operandOf(b);
  if (std::optional<SqlValue> r = intervalArithmetic(x, y, add)) return *r;
  if (x.kind == Operand::Date || y.kind == Operand::Date) return dateArithmetic(x, y, add);
  if (x.kind == Operand::Int && y.kind == Operand::Int) {
    qint64 r;
    if (!(add ? __builtin_add_overflow(x.i, y.i, &r) : __builtin_sub_overflow(x.i, y.i, &r))) return SqlValue::Integer(r);
  }
  // The server adds decimal numbers exactly: 0.1 + 0.2 is 0.3, and equal to 0.3.
  return SqlValue::Decimal(add ? decimalOf(x) + decimalOf(y) : decimalOf(x) - decimalOf(y), true);
}

// A whole product when it fits, else the exact decimal product.
SqlValue MultiplyValues(const SqlValue& a, const SqlValue& b) {
  if (a.IsNull() || b.IsNull()) return SqlValue();
  const Operand x = operandOf(a), y = operandOf(b);
  checkFactors(x, y);
  qint64 r;
  if (x.kind == Operand::Int && y.kind == Operand::Int && !__builtin_mul_overflow(x.i, y.i, &r)) return SqlValue::Integer(r);
  return SqlValue::Decimal(decimalOf(x) * decimalOf(y), true);
}

// The server's division, never an integer one, and no quiet NULL for a zero divisor.
SqlValue DivideValues(const SqlValue& a, const SqlValue& b) {
  if (a.IsNull() || b.IsNull()) return SqlValue();
  const Operand x = operandOf(a), y = operandOf(b);
  checkFactors(x, y);
  if (y.kind == Operand::Int && y.i == 0) throw EOraError(1476, QStringLiteral("divisor is equal to zero"));
  if (x.kind == Operand::Int && y.kind == Operand::Int && !(x.i == LLONG_MIN && y.i == -1) && x.i % y.i == 0)
    return SqlValue::Integer(x.i / y.i);
  return SqlValue::Decimal(decimalOf(x) / decimalOf(y));
}

QString JoinText(int type, const QString& text, bool asWritten, const FunctionContext* context) {
  QDateTime dt;
  if (!asWritten && type == SQLITE_TEXT && text.size() == 19 && text[4] == u'-' && text[13] == u':' && IsoToDateTime(text, dt))
    return FormatOraDate(dt, context->DateFormat());
  return text;
}

namespace {

void oraAdd(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] { AddValues(SqlValue::Of(a[0]), SqlValue::Of(a[1]), true).Result(c); });
}
void oraSub(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] { AddValues(SqlValue::Of(a[0]), SqlValue::Of(a[1]), false).Result(c); });
}
void oraMul(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] { MultiplyValues(SqlValue::Of(a[0]), SqlValue::Of(a[1])).Result(c); });
}
void oraDiv(sqlite3_context* c, int, sqlite3_value** a) {
  guarded(c, [&] { DivideValues(SqlValue::Of(a[0]), SqlValue::Of(a[1])).Result(c); });
}

// ORA_CHAIN('ops', x0, x1, ...): ((x0 op1 x1) op2 x2) ..., each operator as
// its own call computes it, the value between them held as SQLite would pass it.
void oraChain(sqlite3_context* c, int n, sqlite3_value** a) {
  guarded(c, [&] {
    const SqlValue ops = n > 0 ? SqlValue::Of(a[0]) : SqlValue();
    const QByteArray& spelled = ops.bytes;
    const auto malformed = [] { return EOraError(909, QStringLiteral("invalid number of arguments")); };
    if (n < 2 || ops.type != SQLITE_TEXT) throw malformed();
    SqlValue value = SqlValue::Of(a[1]);
    int next = 2;
    for (qsizetype k = 0; k < spelled.size(); ++k, ++next) {
      if (next >= n) throw malformed();
      const char op = spelled[k];
      if (op == '|') {
        if (k + 2 >= spelled.size()) throw malformed();
        const bool leftAsWritten = spelled[k + 1] == 'T', rightAsWritten = spelled[k + 2] == 'T';
        k += 2;
        value = SqlValue::Text(JoinText(value.type, value.ToText(), leftAsWritten, ctxOf(c)) +
                               JoinText(sqlite3_value_type(a[next]), textOf(a[next]), rightAsWritten, ctxOf(c)));
        continue;
      }
      const SqlValue y = SqlValue::Of(a[next]);
      switch (op) {
        case '+': value = AddValues(value, y, true); break;
        case '-': value = AddValues(value, y, false); break;
        case '*': value = MultiplyValues(value, y); break;
        case '/': value = DivideValues(value, y); break;
        default: throw malformed();
      }
    }
    if (next != n) throw malformed();
    value.Result(c);
  });
}

}  // namespace

void RegisterOperatorFunctions(sqlite3* db, FunctionContext* context) {
  static const OraFunctionDef defs[] = {
      {"ORA_ADD", 2, 2, oraAdd, true},
      {"ORA_SUB", 2, 2, oraSub, true},
      {"ORA_MUL", 2, 2, oraMul, true},
      {"ORA_DIV", 2, 2, oraDiv, true},
      {"ORA_CHAIN", -1, -1, oraChain, true},
  };
  RegisterFunctionDefs(db, context, defs);
}

}  // namespace oradb
