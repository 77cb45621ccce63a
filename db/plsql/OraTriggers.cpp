/*
 * Runs PL/SQL triggers for writes that SQLite carries out. Sync reads the enabled triggers of one
 * schema and turns row triggers into temporary SQLite triggers, whose SQL calls back into this
 * object through four registered functions. ORA_FIRE_TRIGGER runs the PL/SQL through FRun; for a
 * BEFORE INSERT or UPDATE it pushes the resulting row on FPending, which ORA_TRIGGER_CHANGED and
 * ORA_TRIGGER_NEW read and ORA_TRIGGER_DONE pops, in that order. Statement triggers get no SQLite
 * trigger: FireStatement runs them through the same fire. Errors thrown while a row trigger fires
 * go back to SQLite as the function's error.
 */
#include "db/plsql/OraTriggers.h"

#include "db/OraNumber.h"

#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/StackRoom.h"

#include <QDateTime>

#include <algorithm>

namespace oradb {
namespace {

// An SQL string literal with its quotes doubled, so O'N becomes 'O''N' and a trigger name holding
// a quote cannot end the literal early in install's SQL.
QString literal(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

// :NEW.col / :OLD.col (and NEW.col / OLD.col in WHEN) → :NEW$COL / :OLD$COL;
// INSERTING, UPDATING and DELETING → conditions that hold for the event.
QString bindRows(const QString& text, bool colonForm, const QString& event) {
  // Works on words rather than raw text, and copies the stretches between replacements unchanged.
  // In a body, ":new.sal" becomes ":NEW$SAL"; in a WHEN condition, "new.sal" without the colon
  // becomes the same. These are the bind names fire builds, so the two spellings must stay in
  // step.
  const WordText w(text);
  QString out;
  int copied = 0;  // the text up to here is in out
  auto replace = [&](int from, int to, const QString& with) {  // words [from, to] become `with`
    out += text.mid(copied, w.Begin(from) - copied) + with;
    copied = w.End(to);
  };
  for (int i = 0; i < w.Count(); ++i) {
    const QStringView t = w.At(i);
    const bool bind = colonForm ? (w.Kind(i) == WordKind::Bind && (t.mid(1).compare(u"NEW", Qt::CaseInsensitive) == 0 ||
                                                                   t.mid(1).compare(u"OLD", Qt::CaseInsensitive) == 0))
                                : (w.IsWord(i, "NEW") || w.IsWord(i, "OLD"));
    if (bind && w.IsSymbol(i + 1, ".") && w.IsName(i + 2)) {
      replace(i, i + 2, u':' + (colonForm ? t.mid(1) : t).toString().toUpper() + u'$' + w.Name(i + 2).toUpper());
      // Skips the dot and the column name just replaced, so a column called INSERTING is not taken
      // for the predicate below.
      i += 2;
      continue;
    }
    // Event + "ING" matches only INSERTING: for the other two events it would give UPDATEING and
    // DELETEING, hence their own tests. With event UPDATE, "IF UPDATING OR DELETING" becomes "IF
    // (1 = 1) OR (1 = 0)".
    if (w.IsWord(i, "INSERTING") || w.IsWord(i, "UPDATING") || w.IsWord(i, "DELETING"))
      replace(i, i,
              t.compare(QString(event + QStringLiteral("ING")), Qt::CaseInsensitive) == 0 ||
                      (event == u"UPDATE" && w.IsWord(i, "UPDATING")) || (event == u"DELETE" && w.IsWord(i, "DELETING"))
                  ? QStringLiteral("(1 = 1)")
                  : QStringLiteral("(1 = 0)"));
  }
  return out + text.mid(copied);
}

// An SQLite value by its storage class. NULL becomes an invalid QVariant, which result turns back
// into NULL.
QVariant valueOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_BLOB: return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return StoredText(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  }
}

// The way back from a QVariant to SQLite. Dates are written as ISO text, and an empty string
// becomes NULL, since Oracle does not tell the two apart. SQLITE_TRANSIENT makes SQLite take its
// own copy, because the byte array is gone when this returns.
void result(sqlite3_context* c, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType: return sqlite3_result_null(c);
    case QMetaType::Int:
    case QMetaType::LongLong: return sqlite3_result_int64(c, v.toLongLong());
    case QMetaType::Double: return sqlite3_result_double(c, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_result_blob(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
      const QByteArray b = DateToIso(v.toDateTime()).toUtf8();
      return sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
      if (v.isNull() || v.toString().isEmpty()) return sqlite3_result_null(c);
      const QByteArray b = v.toString().toUtf8();
      sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
  }
}

void error(sqlite3_context* c, const EOraError& e) {
  const QByteArray b = e.Message().toUtf8();
  sqlite3_result_error(c, b.constData(), int(b.size()));
}

}  // namespace

// The functions get this object as their user data, so it must stay at the same address and
// outlive the registrations; the destructor takes them back.
OraTriggers::OraTriggers(sqlite3* db, const QString& schema, Runner run) : FDb(db), FSchema(schema), FRun(std::move(run)) {
  sqlite3_create_function_v2(db, "ORA_FIRE_TRIGGER", -1, SQLITE_UTF8, this, fireFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "ORA_TRIGGER_NEW", 1, SQLITE_UTF8, this, newValueFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "ORA_TRIGGER_CHANGED", 0, SQLITE_UTF8, this, changedFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "ORA_TRIGGER_DONE", 0, SQLITE_UTF8, this, doneFunction, nullptr, nullptr, nullptr);
}

OraTriggers::~OraTriggers() {
  // The temporary triggers call the functions, so they go first.
  drop();
  for (const char* name : {"ORA_FIRE_TRIGGER", "ORA_TRIGGER_NEW", "ORA_TRIGGER_CHANGED", "ORA_TRIGGER_DONE"})
    sqlite3_create_function_v2(FDb, name, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  // SQLite keeps functions by name and argument count. Removing with -1 reaches only
  // ORA_FIRE_TRIGGER, which was registered that way; the others need the count they were
  // registered with.
  sqlite3_create_function_v2(FDb, "ORA_TRIGGER_NEW", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(FDb, "ORA_TRIGGER_CHANGED", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(FDb, "ORA_TRIGGER_DONE", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void OraTriggers::Sync(const QString& stamp) {
  // The stamp kept is usually the very text the session passes again (one buffer): no comparison of the texts then.
  if (FLoaded && (stamp.constData() == FStamp.constData() ? stamp.size() == FStamp.size() : stamp == FStamp)) return;
  FLoaded = false;  // a trigger that cannot be set up fails every write until it can
  load();
  FStamp = stamp;
  FLoaded = true;
}

// Removes the temporary triggers recorded in FInstalled. install adds a name there only after its
// CREATE succeeded, so a load that broke off halfway is cleared by the next one.
void OraTriggers::drop() {
  for (const QString& name : FInstalled) RunOneStatement(FDb, QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QuoteName(name)));
  FInstalled.clear();
}

// Rebuilds everything from the catalogue: the old triggers are dropped first, since install
// creates the new ones under names that may be the same. A trigger with compile errors is still
// set up, marked not valid, so that a write firing it fails instead of passing without it.
void OraTriggers::load() {
  drop();
  FTriggers.clear();
  FStatementTriggers = false;
  // Triggers whose text has compile errors (one only invalidated by a change of
  // what it reads compiles again when it fires, as on the server).
  QSet<QString> invalid;
  {
    SqliteStmt st(FDb, QStringLiteral("SELECT DISTINCT NAME FROM SYS.ERROR$ WHERE OWNER = ? AND TYPE = 'TRIGGER'"));
    st.Bind(1, FSchema);
    while (st.Step()) invalid.insert(st.Text(0));
  }
  SqliteStmt q(FDb, QStringLiteral("SELECT TRIGGER_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, TABLE_NAME, DESCRIPTION, TRIGGER_BODY"
                                   " FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND STATUS = 'ENABLED' AND OWNER = TABLE_OWNER"
                                   " AND BASE_OBJECT_TYPE = 'TABLE' AND TABLE_NAME NOT LIKE 'BIN$%'"));  // a binned table is not written
  q.Bind(1, FSchema);
  while (q.Step()) {
    Trigger t;
    t.name = q.Text(0);
    const QString type = q.Text(1);
    // The type's first word is the timing: "BEFORE EACH ROW" gives BEFORE, and an INSTEAD OF
    // trigger gives INSTEAD, completed below. Timings other than these and AFTER are passed over.
    t.timing = type.section(u' ', 0, 0);
    t.row = type.contains(QLatin1String("EACH ROW"));
    t.events = q.Text(2).split(QStringLiteral(" OR "), Qt::SkipEmptyParts);
    t.table = q.Text(3);
    if (t.timing == u"INSTEAD") t.timing = QStringLiteral("INSTEAD OF"), t.row = true;  // a view's write, row by row
    else if (t.timing != u"BEFORE" && t.timing != u"AFTER") continue;
    const WordText d(q.Text(4));
    for (int i = 0; i + 1 < d.Count(); ++i) {
      // Collects the names between OF and the next ON or OR: "UPDATE OF sal, job ON emp" gives sal
      // and job. The commas fall out because they are not names.
      if (d.IsWord(i, "UPDATE") && d.IsWord(i + 1, "OF"))
        for (int k = i + 2; k < d.Count() && !d.IsWord(k, "ON") && !d.IsWord(k, "OR"); ++k)
          if (d.IsName(k)) t.updateOf << d.Name(k);
      if (d.IsWord(i, "WHEN") && d.IsSymbol(i + 1, "(")) {
        int depth = 0;
        // Counts parentheses to find the one closing the condition, so "WHEN (NEW.a > (1 + 2))"
        // keeps "NEW.a > (1 + 2)" whole, without the outer pair.
        for (int k = i + 1; k < d.Count(); ++k) {
          if (d.IsSymbol(k, "(")) ++depth;
          else if (d.IsSymbol(k, ")") && --depth == 0) {
            t.when = d.Text().mid(d.End(i + 1), d.Begin(k) - d.End(i + 1));
            break;
          }
        }
      }
    }
    t.body = q.Text(5);
    t.valid = !invalid.contains(t.name);
    // The column order read here is the order of the values throughout: install passes them so,
    // fire names its binds by it and ORA_TRIGGER_NEW takes an index into it.
    SqliteStmt cols(FDb, QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"));
    cols.Bind(1, t.table);
    while (cols.Step()) t.columns << cols.Text(0);
    if (t.columns.isEmpty()) continue;
    FTriggers[t.name] = t;
    if (t.row) install(t);
    else FStatementTriggers = true;
  }
}

// One temporary trigger per event of a row trigger.
void OraTriggers::install(const Trigger& t) {
  // A temporary table's rows are the session's copy of it (db/SessionTemporaryRows.h).
  SqliteStmt inTemp(FDb, QStringLiteral("SELECT 1 FROM temp.sqlite_schema WHERE type = 'table' AND name = ?"));
  inTemp.Bind(1, t.table);
  const QString database = inTemp.Step() ? QStringLiteral("temp") : QStringLiteral("main");
  // A trigger T on INSERT OR UPDATE becomes ORA$TRG$T$INSERT and ORA$TRG$T$UPDATE, which lets the
  // body know its event from a constant argument.
  for (const QString& event : t.events) {
    const QString name = QStringLiteral("ORA$TRG$%1$%2").arg(t.name, event);
    QStringList newCols, oldCols, assign;
    for (const QString& c : t.columns) {
      // A DELETE has no NEW row and an INSERT no OLD row, and SQLite rejects a reference to
      // either. NULLs stand in, so both halves of the argument list keep the same length.
      newCols << (event == u"DELETE" ? QStringLiteral("NULL") : QStringLiteral("NEW.") + QuoteName(c));
      oldCols << (event == u"INSERT" ? QStringLiteral("NULL") : QStringLiteral("OLD.") + QuoteName(c));
    }
    QString sql = QStringLiteral("CREATE TEMP TRIGGER %1 %2 %3").arg(QuoteName(name), t.timing, event);
    if (event == u"UPDATE" && !t.updateOf.isEmpty()) {
      QStringList of;
      for (const QString& c : t.updateOf) of << QuoteName(c);
      sql += QStringLiteral(" OF ") + of.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" ON %1.%2 FOR EACH ROW BEGIN SELECT ORA_FIRE_TRIGGER(%3, %4, %5, %6);")
               .arg(database, QuoteName(t.table), literal(t.name), literal(event), newCols.join(QStringLiteral(", ")), oldCols.join(QStringLiteral(", ")));
    // SQLite cannot assign to NEW, so a changed row is written by a nested statement.
    // ORA_TRIGGER_DONE must come last: it pops the row the nested statement reads, and when it
    // returns 1, RAISE(IGNORE) abandons the original write while keeping the nested one. An
    // unchanged row makes both conditions false and the original write goes on.
    if (t.timing == u"BEFORE" && event != u"DELETE") {
      // The row as the trigger left it is written instead of the original one.
      QStringList values, sets, cols;
      for (int i = 0; i < t.columns.size(); ++i) {
        cols << QuoteName(t.columns[i]);
        values << QStringLiteral("ORA_TRIGGER_NEW(%1)").arg(i);
        sets << QStringLiteral("%1 = ORA_TRIGGER_NEW(%2)").arg(QuoteName(t.columns[i])).arg(i);
      }
      if (event == u"INSERT")
        sql += QStringLiteral(" INSERT INTO %1 (%2) SELECT %3 WHERE ORA_TRIGGER_CHANGED();")
                   .arg(QuoteName(t.table), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
      else
        sql += QStringLiteral(" UPDATE %1 SET %2 WHERE rowid = OLD.rowid AND ORA_TRIGGER_CHANGED();")
                   .arg(QuoteName(t.table), sets.join(QStringLiteral(", ")));
      sql += QStringLiteral(" SELECT RAISE(IGNORE) WHERE ORA_TRIGGER_DONE();");
    }
    sql += QStringLiteral(" END");
    // The exception also leaves Sync before FLoaded is set, so the next Sync tries the load again.
    if (RunOneStatement(FDb, sql) != SQLITE_OK)
      throw EOraError(4098, QStringLiteral("trigger '%1.%2' is invalid and failed re-validation").arg(FSchema, t.name));
    FInstalled << name;
  }
}

// The columns an UPDATE assigns. "UPDATE emp e SET e.sal = sal * 2, (job, dept) = (SELECT ...)
// WHERE ..." gives sal, job and dept: the second sal comes after "=", where expectName is false
// until the next top-level comma. Commas and WHERE inside parentheses are ignored through depth. A
// text without a top-level SET gives an empty list.
QStringList OraTriggers::SetColumns(const QString& sql) {
  const WordText t(sql);
  QStringList out;
  int depth = 0;
  int i = 0;
  for (; i < t.Count() && !(depth == 0 && t.IsWord(i, "SET")); ++i) {
    if (t.IsSymbol(i, "(")) ++depth;
    else if (t.IsSymbol(i, ")")) --depth;
  }
  bool expectName = true;  // right after SET or a comma at the top level
  for (++i; i < t.Count(); ++i) {
    if (depth == 0 && (t.IsWord(i, "WHERE") || t.IsWord(i, "RETURNING") || t.IsWord(i, "RETURN") || t.IsWord(i, "LOG"))) break;
    if (t.IsSymbol(i, "(")) {
      // (a, b) = (subquery): the names before the first closing parenthesis.
      if (depth == 0 && expectName)
        for (int j = i + 1; j < t.Count() && !t.IsSymbol(j, ")"); ++j)
          if (t.IsName(j) && !t.IsSymbol(j + 1, ".")) out << t.Name(j);
      ++depth;
    } else if (t.IsSymbol(i, ")")) {
      --depth;
    } else if (depth == 0 && t.IsSymbol(i, ",")) {
      expectName = true;
      continue;
    } else if (depth == 0 && expectName && t.IsName(i) && !t.IsSymbol(i + 1, ".")) {
      out << t.Name(i);  // alias.col: the last part
    }
    if (depth == 0 && t.IsSymbol(i, "=")) expectName = false;
  }
  return out;
}

void OraTriggers::FireStatement(const QString& table, const QString& event, bool before, const QString& sql) {
  QStringList set;
  bool setRead = false;
  for (auto& [name, t] : FTriggers) {
    if (t.row || t.table != table || t.timing != (before ? u"BEFORE" : u"AFTER") || !t.events.contains(event)) continue;
    // UPDATE OF: only an UPDATE whose SET list names one of its columns fires it.
    if (event == u"UPDATE" && !t.updateOf.isEmpty()) {
      // The statement is parsed at most once, and only when a trigger with an UPDATE OF list asks
      // for it.
      if (!setRead) set = SetColumns(sql), setRead = true;
      if (std::none_of(t.updateOf.begin(), t.updateOf.end(), [&](const QString& c) { return set.contains(c); })) continue;
    }
    // With no row values, fire builds no NEW$ or OLD$ binds and its result has no use here.
    std::vector<QVariant> none;
    fire(t, event, none, none);
  }
}

// Runs one trigger for one row, or for the statement when the vectors are empty. oldValues must be
// as long as newValues. On return newValues holds the row as the body left it; the result tells
// whether that differs from the row passed in.
bool OraTriggers::fire(const Trigger& t, const QString& event, std::vector<QVariant>& newValues, const std::vector<QVariant>& oldValues) {
  // A trigger that does not compile stops the statement, as on the server.
  if (!t.valid) throw EOraError(4098, QStringLiteral("trigger '%1.%2' is invalid and failed re-validation").arg(FSchema, t.name));
  // A trigger whose statements fire triggers (its own, say) nests one level deeper each time.
  if (FFiring >= kMaxRecursiveLevels) throw RecursiveSqlLevels();
  // Counts down in its destructor, so the depth is right again after an exception too.
  struct Level {
    int& n;
    explicit Level(int& n) : n(n) { ++n; }
    ~Level() { --n; }
  } level(FFiring);
  std::vector<OraBind> binds;
  for (int i = 0; i < t.columns.size() && size_t(i) < newValues.size(); ++i) {
    // NEW and OLD alternate, so column i has its NEW value at 2 * i and its OLD value at 2 * i +
    // 1; the loop after the body reads NEW back from there. NEW is in/out so the body can assign
    // it.
    binds.push_back({QStringLiteral("NEW$") + t.columns[i].toUpper(), newValues[size_t(i)], ptInputOutput});
    binds.push_back({QStringLiteral("OLD$") + t.columns[i].toUpper(), oldValues[size_t(i)], ptInput});
  }
  // A row trigger's statements may not see the table whose write fires it.
  const bool mutating = t.row && !(event == u"INSERT" && !FRunning.empty() && FRunning.back().oneRowInsert);
  if (mutating) FMutating << t.table;
  struct Settled {
    QStringList& tables;
    bool pushed;
    ~Settled() {
      if (pushed) tables.removeLast();
    }
  } settled{FMutating, mutating};
  if (t.row && !t.when.trimmed().isEmpty()) {
    // A condition that is NULL falls to ELSE 0, so the trigger does not fire, just as for FALSE.
    // The row then counts as unchanged.
    auto c = FRun(QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM SYS.DUAL").arg(bindRows(t.when, false, event)), binds);
    std::vector<std::vector<QVariant>> rows;
    c->Fetch(1, rows);
    if (rows.empty() || rows[0].empty() || rows[0][0].toInt() != 1) return false;
  }
  FRun(bindRows(t.body, true, event), binds);
  bool changed = false;
  for (int i = 0; i < t.columns.size() && size_t(i) < newValues.size(); ++i) {
    const QVariant& v = binds[size_t(2 * i)].value;
    // The null states are compared as well, so that a change between NULL and a value that
    // compares equal to it is not missed.
    if (v != newValues[size_t(i)] || v.isNull() != newValues[size_t(i)].isNull()) changed = true;
    newValues[size_t(i)] = v;
  }
  return changed;
}

// The arguments are the trigger's name, the event, then all NEW values and all OLD values. For
// three columns n is 8 and count is 3: NEW is a[2] to a[4], OLD is a[5] to a[7]. Exceptions are
// caught here because they must not pass through SQLite's C code.
void OraTriggers::fireFunction(sqlite3_context* c, int n, sqlite3_value** a) {
  auto* self = static_cast<OraTriggers*>(sqlite3_user_data(c));
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[0])));
  const QString event = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[1])));
  auto it = self->FTriggers.find(name);
  if (it == self->FTriggers.end()) return sqlite3_result_null(c);
  const int count = (n - 2) / 2;
  std::vector<QVariant> newValues, oldValues;
  for (int i = 0; i < count; ++i) newValues.push_back(valueOf(a[2 + i])), oldValues.push_back(valueOf(a[2 + count + i]));
  try {
    const bool changed = self->fire(it->second, event, newValues, oldValues);
    // This condition must match the one in install that adds the ORA_TRIGGER_DONE step: a row
    // pushed without that step would stay on the stack and be read as another trigger's row.
    if (it->second.timing == u"BEFORE" && event != u"DELETE") self->FPending.push_back({changed, newValues});
    // The engine counts no row of a view its trigger wrote in the statement's place; the server counts each.
    if (it->second.timing == u"INSTEAD OF" && !self->FRunning.empty()) ++self->FRunning.back().replaced;
    sqlite3_result_int(c, 1);
  } catch (const EOraError& e) {
    error(c, e);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  }
}

// Reads the top row without popping it, since the nested statement calls this for each column. An
// index outside the row gives NULL.
void OraTriggers::newValueFunction(sqlite3_context* c, int, sqlite3_value** a) {
  auto* self = static_cast<OraTriggers*>(sqlite3_user_data(c));
  const int i = sqlite3_value_int(a[0]);
  if (self->FPending.empty() || i < 0 || size_t(i) >= self->FPending.back().values.size()) return sqlite3_result_null(c);
  result(c, self->FPending.back().values[size_t(i)]);
}

void OraTriggers::changedFunction(sqlite3_context* c, int, sqlite3_value**) {
  auto* self = static_cast<OraTriggers*>(sqlite3_user_data(c));
  sqlite3_result_int(c, !self->FPending.empty() && self->FPending.back().changed ? 1 : 0);
}

void OraTriggers::doneFunction(sqlite3_context* c, int, sqlite3_value**) {
  auto* self = static_cast<OraTriggers*>(sqlite3_user_data(c));
  if (self->FPending.empty()) return sqlite3_result_int(c, 0);
  // Read before the pop, which destroys the entry.
  const bool changed = self->FPending.back().changed;
  self->FPending.pop_back();
  // SQLite's change count leaves out rows written inside a trigger, so a replaced row is counted
  // here for the running statement.
  if (changed && !self->FRunning.empty()) ++self->FRunning.back().replaced;
  sqlite3_result_int(c, changed ? 1 : 0);
}

}  // namespace oradb
