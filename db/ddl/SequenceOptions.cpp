#include "db/ddl/SequenceOptions.h"

#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraNumber.h"
#include "db/SqliteUtil.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace oradb::ddl {
namespace {

[[noreturn]] void fail(int code, const char* text, int pos = 0) { throw EOraError(code, QString::fromLatin1(text), pos); }

// A signed whole number: its digits as written at `at`. A bound (MINVALUE,
// MAXVALUE) may have up to 28 digits: one beyond 64 bits stands for the
// engine's own limit, which a sequence cannot pass anyway, and is kept as
// written for the dictionary.
qint64 numberOf(bool neg, const QString& digits, int at, bool bound, QString* written) {
  bool ok = false;
  const qint64 v = digits.toLongLong(&ok);
  if (!ok) {
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,28}$"));
    if (!bound || !whole.match(digits).hasMatch()) fail(1426, "numeric overflow", at);
    if (written) *written = QString::fromStdString(OraDecimal::FromText((neg ? u'-' : u'+') + digits)->ToStorage());
    return neg ? SequenceOptions::kLowest : SequenceOptions::kHighest;
  }
  if (written) written->clear();
  return neg ? -v : v;
}

// A signed whole number at t[k]; k moves past it.
qint64 numberAt(const WordText& t, int& k, bool bound = false, QString* written = nullptr) {
  bool neg = false;
  if (t.IsSymbol(k, "-") || t.IsSymbol(k, "+")) neg = t.IsSymbol(k, "-"), ++k;
  if (k >= t.Count() || t.Kind(k) != WordKind::Number) fail(oraInvalidNumber, "invalid number", t.Begin(k));
  const int at = t.Begin(k);
  return numberOf(neg, t.Str(k++), at, bound, written);
}

// Marks an option read; a second mention of the same option is the server's "duplicate" error.
void once(bool& seen, int code, const char* text, int pos) {
  if (seen) fail(code, text, pos);
  seen = true;
}

enum class Option { Start, Increment, MinValue, NoMinValue, MaxValue, NoMaxValue, Cycle, NoCycle, Cache, NoCache, Order, NoOrder, Restart, Default };

// The option a first word names (INCREMENT and START without their BY and
// WITH); nullopt for a word that names none the statement takes.
std::optional<Option> optionNamed(QStringView word, SequenceStatement kind) {
  static const std::pair<const char*, Option> words[] = {
      {"START", Option::Start},       {"INCREMENT", Option::Increment}, {"MINVALUE", Option::MinValue}, {"NOMINVALUE", Option::NoMinValue},
      {"MAXVALUE", Option::MaxValue}, {"NOMAXVALUE", Option::NoMaxValue}, {"CYCLE", Option::Cycle},      {"NOCYCLE", Option::NoCycle},
      {"CACHE", Option::Cache},       {"NOCACHE", Option::NoCache},     {"ORDER", Option::Order},        {"NOORDER", Option::NoOrder},
      {"RESTART", Option::Restart},   {"NOKEEP", Option::Default},      {"NOSCALE", Option::Default},    {"NOEXTEND", Option::Default},
      {"GLOBAL", Option::Default},    {"NOSHARD", Option::Default}};
  for (const auto& [w, option] : words)
    if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
      return option == Option::Restart && kind != SequenceStatement::Alter ? std::nullopt : std::optional<Option>(option);
  return std::nullopt;
}

// Reads an option's number (bound: a MINVALUE or MAXVALUE, kept as written when wide).
using NumberReader = std::function<qint64(bool bound, QString* written)>;

// One option read at `at`, its number from `number`; `limitValue`: START WITH LIMIT VALUE.
void apply(SequenceOptions& o, bool& order, Option option, int at, bool limitValue, const NumberReader& number) {
  switch (option) {
    case Option::Start:
      once(o.hasStart, 2285, "duplicate START WITH specifications", at);
      o.startAt = at;
      if (limitValue) o.limitValue = true;
      else o.start = number(false, nullptr);
      break;
    case Option::Increment:
      once(o.hasInc, 2284, "duplicate INCREMENT BY specifications", at);
      o.inc = number(false, nullptr);
      break;
    case Option::MinValue:
    case Option::NoMinValue: {
      bool seen = o.hasLo || o.noLo;
      once(seen, 2279, "duplicate or conflicting MINVALUE/NOMINVALUE specifications", at);
      if (option == Option::MinValue) o.lo = number(true, &o.loWritten), o.hasLo = true;
      else o.noLo = true;
      break;
    }
    case Option::MaxValue:
    case Option::NoMaxValue: {
      bool seen = o.hasHi || o.noHi;
      once(seen, 2278, "duplicate or conflicting MAXVALUE/NOMAXVALUE specifications", at);
      if (option == Option::MaxValue) o.hi = number(true, &o.hiWritten), o.hasHi = true;
      else o.noHi = true;
      break;
    }
    case Option::Cycle:
    case Option::NoCycle:
      once(o.hasCycle, 2280, "duplicate or conflicting CYCLE/NOCYCLE specifications", at);
      o.cycle = option == Option::Cycle;
      break;
    case Option::Cache:
    case Option::NoCache:
      once(o.hasCache, 2281, "duplicate or conflicting CACHE/NOCACHE specifications", at);
      o.cache = option == Option::Cache ? number(false, nullptr) : 0;  // the dictionary shows CACHE_SIZE 0 for NOCACHE
      break;
    case Option::Order:
    case Option::NoOrder: once(order, 2282, "duplicate or conflicting ORDER/NOORDER specifications", at); break;  // one engine hands out every value in order
    case Option::Restart: o.restart = true; break;
    case Option::Default: break;  // the defaults, which are the only forms the engine has
  }
  ++o.count;
}

// One option at t[i]; false when t[i] is none.
bool readOne(const WordText& t, int& i, SequenceOptions& o, SequenceStatement kind, bool& order) {
  const int at = t.Begin(i);
  const std::optional<Option> option = t.Kind(i) == WordKind::Name ? optionNamed(t.Str(i), kind) : std::nullopt;
  if (!option) return false;
  if (*option == Option::Start || *option == Option::Increment) {
    if (!t.IsWord(i + 1, *option == Option::Start ? "WITH" : "BY")) return false;
    ++i;
  }
  ++i;
  const bool limitValue = *option == Option::Start && kind == SequenceStatement::IdentityAlter && t.IsWord(i, "LIMIT") && t.IsWord(i + 1, "VALUE");
  if (limitValue) i += 2;
  apply(o, order, *option, at, limitValue, [&](bool bound, QString* written) { return numberAt(t, i, bound, written); });
  return true;
}

// A bound read from SEQ$: a value beyond 64 bits is kept as its text and stands for the engine's limit.
qint64 storedBound(const SqliteStmt& q, int column, qint64 wide, QString& written) {
  written = q.Text(column).startsWith(QChar(OraDecimal::StorageMark)) ? q.Text(column) : QString();
  return written.isEmpty() ? q.Int(column) : wide;
}

// The bounds the server gives a sequence that names none: 28 nines up, 27 down.
QString widestBound(bool high) {
  const QString nines = high ? QStringLiteral("+9999999999999999999999999999") : QStringLiteral("-999999999999999999999999999");
  return QString::fromStdString(OraDecimal::FromText(nines)->ToStorage());
}

void checkBounds(const SequenceOptions& o) {
  if (o.inc == 0) fail(4002, "INCREMENT must be a non-zero integer");
  if (o.lo >= o.hi) fail(4004, "MINVALUE must be less than MAXVALUE");
  // A cycling sequence cannot cache more values than one cycle holds.
  const qint64 step = o.inc < 0 ? -o.inc : o.inc;
  if (qint64 span = 0; o.cycle && o.cache > 1 && !__builtin_sub_overflow(o.hi, o.lo, &span) && o.cache >= span / step + (span % step ? 1 : 0))
    fail(4013, "number to CACHE must be less than one cycle");
  if (o.cache == 1) fail(4010, "the number of values to CACHE must be greater than 1");
}

void bindBound(SqliteStmt& q, int index, qint64 value, const QString& written) {
  if (written.isEmpty()) q.Bind(index, value);
  else q.Bind(index, written);
}

}  // namespace

SequenceOptions ReadSequenceOptions(const WordText& t, int& i, int end, SequenceStatement kind) {
  SequenceOptions o;
  bool order = false;
  while (i < end) {
    if (readOne(t, i, o, kind, order)) continue;
    if (kind == SequenceStatement::Identity || kind == SequenceStatement::IdentityAlter) break;
    fail(933, "SQL command not properly ended", t.Begin(i));
  }
  return o;
}

std::optional<SequenceOptions> SequenceOptionsFromParts(const QString& sql, const std::vector<IdentityOptionPart>& parts, SequenceStatement kind) {
  SequenceOptions o;
  bool order = false;
  for (const IdentityOptionPart& p : parts) {
    const std::optional<Option> option = optionNamed(QStringView(sql).mid(p.word.first, p.word.second - p.word.first), kind);
    if (!option) return std::nullopt;
    const bool limitValue = p.limitValue.first >= 0;
    // The grammar's number is a whole one, its sign written before it.
    const NumberReader number = [&](bool bound, QString* written) {
      if (p.value.first < 0) fail(oraInvalidNumber, "invalid number", limitValue ? p.limitValue.first : p.span.second);
      const QStringView text = QStringView(sql).mid(p.value.first, p.value.second - p.value.first);
      qsizetype digits = text.size();
      while (digits > 0 && text.at(digits - 1).isDigit()) --digits;
      return numberOf(text.startsWith(u'-'), text.mid(digits).toString(), p.value.first + int(digits), bound, written);
    };
    apply(o, order, *option, p.word.first, limitValue && kind == SequenceStatement::IdentityAlter, number);
  }
  return o;
}

void SettleNewSequence(SequenceOptions& o) {
  if (o.inc < 0) {
    if (!o.hasHi) o.hi = -1, o.hiWritten.clear();
    if (!o.hasLo) o.lo = SequenceOptions::kLowest, o.loWritten = widestBound(false);
  } else if (!o.hasHi) {
    o.hiWritten = widestBound(true);
  }
  if (!o.hasStart) o.start = o.inc > 0 ? o.lo : o.hi;
  if (o.inc == 0) fail(4002, "INCREMENT must be a non-zero integer");
  if (o.lo >= o.hi) fail(4004, "MINVALUE must be less than MAXVALUE");
  if (o.start < o.lo) fail(4006, "START WITH cannot be less than MINVALUE");
  if (o.start > o.hi) fail(4008, "START WITH cannot be more than MAXVALUE");
  checkBounds(o);
}

void InsertSequence(sqlite3* db, const QString& owner, const QString& name, const SequenceOptions& o) {
  SqliteStmt ins(db, QStringLiteral("INSERT INTO SYS.SEQ$ (SEQUENCE_OWNER, SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY,"
                                    " CYCLE_FLAG, CACHE_SIZE, LAST_NUMBER, CREATED, START_WITH, DRAWN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
  ins.Bind(1, owner).Bind(2, name);
  bindBound(ins, 3, o.lo, o.loWritten);
  bindBound(ins, 4, o.hi, o.hiWritten);
  ins.Bind(5, o.inc).Bind(6, o.cycle ? QStringLiteral("Y") : QStringLiteral("N"));
  ins.Bind(7, o.cache).Bind(8, o.start).Bind(9, DateToIso(QDateTime::currentDateTime())).Bind(10, o.start).Step();
}

bool AlterSequenceRow(sqlite3* db, const QString& owner, const QString& name, const SequenceOptions& o, int pos) {
  if (o.count == 0) fail(2286, "no options specified for ALTER SEQUENCE", pos);
  if (o.hasStart && !o.restart) fail(2283, "cannot alter starting sequence number", o.startAt);
  SqliteStmt q(db, QStringLiteral("SELECT MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, CACHE_SIZE, LAST_NUMBER, START_WITH,"
                                  " COALESCE(DRAWN, 1) FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
  if (!q.Bind(1, owner).Bind(2, name).Step()) return false;
  SequenceOptions now;
  now.lo = storedBound(q, 0, SequenceOptions::kLowest, now.loWritten);
  now.hi = storedBound(q, 1, SequenceOptions::kHighest, now.hiWritten);
  const qint64 oldInc = q.Int(2), last = q.Int(5);
  const bool drawn = q.Int(7) != 0;
  now.inc = o.hasInc ? o.inc : oldInc;
  now.cycle = o.hasCycle ? o.cycle : q.Text(3) == u"Y";
  now.cache = o.hasCache ? o.cache : q.Int(4);
  now.start = q.Value(6).isNull() ? last : q.Int(6);
  if (o.hasLo) now.lo = o.lo, now.loWritten = o.loWritten;
  else if (o.noLo) now.lo = now.inc > 0 ? 1 : SequenceOptions::kLowest, now.loWritten = now.inc > 0 ? QString() : widestBound(false);
  if (o.hasHi) now.hi = o.hi, now.hiWritten = o.hiWritten;
  else if (o.noHi) now.hi = now.inc > 0 ? SequenceOptions::kHighest : -1, now.hiWritten = now.inc > 0 ? widestBound(true) : QString();
  checkBounds(now);
  qint64 next = last;
  if (o.restart) {
    next = o.hasStart ? o.start : now.inc > 0 ? now.lo : now.hi;
    if (next < now.lo) fail(4006, "START WITH cannot be less than MINVALUE", o.startAt);
    if (next > now.hi) fail(4008, "START WITH cannot be more than MAXVALUE", o.startAt);
    if (o.hasStart) now.start = o.start;
  } else {
    // The current value: the last one handed out, or for a fresh sequence the one it starts with.
    qint64 current = last;
    if (drawn && __builtin_sub_overflow(last, oldInc, &current)) current = oldInc > 0 ? SequenceOptions::kHighest : SequenceOptions::kLowest;
    if (now.hi < current) fail(4009, "MAXVALUE cannot be made to be less than the current value", pos);
    if (now.lo > current) fail(4007, "MINVALUE cannot be made to exceed the current value", pos);
    if (drawn && __builtin_add_overflow(current, now.inc, &next)) next = now.inc > 0 ? SequenceOptions::kHighest : SequenceOptions::kLowest;
  }
  SqliteStmt u(db, QStringLiteral("UPDATE SYS.SEQ$ SET MIN_VALUE = ?, MAX_VALUE = ?, INCREMENT_BY = ?, CYCLE_FLAG = ?, CACHE_SIZE = ?,"
                                  " LAST_NUMBER = ?, START_WITH = ?, DRAWN = ? WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
  bindBound(u, 1, now.lo, now.loWritten);
  bindBound(u, 2, now.hi, now.hiWritten);
  u.Bind(3, now.inc).Bind(4, now.cycle ? QStringLiteral("Y") : QStringLiteral("N")).Bind(5, now.cache).Bind(6, next);
  u.Bind(7, now.start).Bind(8, o.restart ? 0 : drawn ? 1 : 0).Bind(9, owner).Bind(10, name).Step();
  return true;
}

void UpgradeSequenceTable(sqlite3* db) {
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM pragma_table_info('SEQ$', 'SYS') WHERE name = 'DRAWN'"));
  if (q.Step()) return;
  // Another session may add them at the same moment: a column already there is no fault.
  RunOneStatement(db, QStringLiteral("ALTER TABLE SYS.SEQ$ ADD COLUMN START_WITH INTEGER"));
  RunOneStatement(db, QStringLiteral("ALTER TABLE SYS.SEQ$ ADD COLUMN DRAWN INTEGER NOT NULL DEFAULT 1"));
}

}  // namespace oradb::ddl
