#include "db/ddl/SequenceOptions.h"

#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraNumber.h"
#include "db/SqliteUtil.h"

#include <QDateTime>
#include <QRegularExpression>

namespace oradb::ddl {
namespace {

[[noreturn]] void fail(int code, const char* text, int pos = 0) { throw EOraError(code, QString::fromLatin1(text), pos); }

// A signed whole number at t[k]; k moves past it. A bound (MINVALUE,
// MAXVALUE) may have up to 28 digits: one beyond 64 bits stands for the
// engine's own limit, which a sequence cannot pass anyway, and is kept as
// written for the dictionary.
qint64 numberAt(const WordText& t, int& k, bool bound = false, QString* written = nullptr) {
  bool neg = false;
  if (t.IsSymbol(k, "-") || t.IsSymbol(k, "+")) neg = t.IsSymbol(k, "-"), ++k;
  if (k >= t.Count() || t.Kind(k) != WordKind::Number) fail(oraInvalidNumber, "invalid number", t.Begin(k));
  const QString digits = t.Str(k);
  bool ok = false;
  const qint64 v = digits.toLongLong(&ok);
  if (!ok) {
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,28}$"));
    if (!bound || !whole.match(digits).hasMatch()) fail(1426, "numeric overflow", t.Begin(k));
    ++k;
    if (written) *written = QString::fromStdString(OraDecimal::FromText((neg ? u'-' : u'+') + digits)->ToStorage());
    return neg ? SequenceOptions::kLowest : SequenceOptions::kHighest;
  }
  ++k;
  if (written) written->clear();
  return neg ? -v : v;
}

// Marks an option read; a second mention of the same option is the server's "duplicate" error.
void once(bool& seen, int code, const char* text, int pos) {
  if (seen) fail(code, text, pos);
  seen = true;
}

// One option at t[i]; false when t[i] is none.
bool readOne(const WordText& t, int& i, SequenceOptions& o, SequenceStatement kind, bool& order) {
  const int at = t.Begin(i);
  if (t.IsWord(i, "START") && t.IsWord(i + 1, "WITH")) {
    once(o.hasStart, 2285, "duplicate START WITH specifications", at);
    o.startAt = at, i += 2;
    if (kind == SequenceStatement::IdentityAlter && t.IsWord(i, "LIMIT") && t.IsWord(i + 1, "VALUE")) o.limitValue = true, i += 2;
    else o.start = numberAt(t, i);
  } else if (t.IsWord(i, "INCREMENT") && t.IsWord(i + 1, "BY")) {
    once(o.hasInc, 2284, "duplicate INCREMENT BY specifications", at);
    i += 2, o.inc = numberAt(t, i);
  } else if (t.IsWord(i, "MINVALUE") || t.IsWord(i, "NOMINVALUE")) {
    bool seen = o.hasLo || o.noLo;
    once(seen, 2279, "duplicate or conflicting MINVALUE/NOMINVALUE specifications", at);
    if (t.IsWord(i++, "MINVALUE")) o.lo = numberAt(t, i, true, &o.loWritten), o.hasLo = true;
    else o.noLo = true;
  } else if (t.IsWord(i, "MAXVALUE") || t.IsWord(i, "NOMAXVALUE")) {
    bool seen = o.hasHi || o.noHi;
    once(seen, 2278, "duplicate or conflicting MAXVALUE/NOMAXVALUE specifications", at);
    if (t.IsWord(i++, "MAXVALUE")) o.hi = numberAt(t, i, true, &o.hiWritten), o.hasHi = true;
    else o.noHi = true;
  } else if (t.IsWord(i, "CYCLE") || t.IsWord(i, "NOCYCLE")) {
    once(o.hasCycle, 2280, "duplicate or conflicting CYCLE/NOCYCLE specifications", at);
    o.cycle = t.IsWord(i++, "CYCLE");
  } else if (t.IsWord(i, "CACHE") || t.IsWord(i, "NOCACHE")) {
    once(o.hasCache, 2281, "duplicate or conflicting CACHE/NOCACHE specifications", at);
    if (t.IsWord(i++, "CACHE")) o.cache = numberAt(t, i);
    else o.cache = 0;  // the dictionary shows CACHE_SIZE 0 for it
  } else if (t.IsWord(i, "ORDER") || t.IsWord(i, "NOORDER")) {
    once(order, 2282, "duplicate or conflicting ORDER/NOORDER specifications", at);
    ++i;  // one engine hands out every value in order
  } else if (kind == SequenceStatement::Alter && t.IsWord(i, "RESTART")) {
    ++i, o.restart = true;
  } else if (t.IsWord(i, "NOKEEP") || t.IsWord(i, "NOSCALE") || t.IsWord(i, "NOEXTEND") || t.IsWord(i, "GLOBAL") ||
             t.IsWord(i, "NOSHARD")) {
    ++i;  // the defaults, which are the only forms the engine has
  } else {
    return false;
  }
  ++o.count;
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
