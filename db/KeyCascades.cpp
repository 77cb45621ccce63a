/*
 * Carries out ON DELETE CASCADE and SET NULL for foreign keys the session holds itself. Sync turns
 * constraint entries into rules and installs one temporary trigger per rule; the trigger passes
 * the rule's index and the deleted row's key to cascadeFunction, which hands them to cascade.
 * Writes to child rows can fire further triggers of this kind, so cascade runs nested, with FDepth
 * counting the levels. An index is a place in FRules, so the triggers and that list must be
 * replaced together. Errors leave as SQLite function errors, and runWithKey turns them back into
 * exceptions one level up.
 */
#include "db/KeyCascades.h"

#include "db/OraError.h"
#include "db/SqliteUtil.h"
#include "db/StackRoom.h"
#include "db/dictionary/ConstraintNames.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

namespace oradb {
namespace {

constexpr char kTriggerMark[] = "ORA$KEY$";
constexpr char kFunction[] = "ORA_KEY_CASCADE";

// "a" = ?1 AND "b" = ?2: the rows of one key, bound in the key's order.
QString keyMatch(const QStringList& columns) {
  // Parameters are numbered from 1, columns from 0. The comparison is =, so a key with a NULL in
  // it matches no row, neither parent nor child, and its cascade changes nothing.
  QStringList parts;
  for (qsizetype k = 0; k < columns.size(); ++k) parts << QStringLiteral("%1 = ?%2").arg(QuoteName(columns[k])).arg(k + 1);
  return parts.join(QStringLiteral(" AND "));
}

// A failure of the library's own that the statement's error reports as it reports its own.
struct LibraryFailure {
  int rc;
  QByteArray message;
};

// The child table of a cascade, as the errors of its rows name it.
struct Child {
  QString owner, alias, table;
};

// One statement of a cascade with the key bound, run to its end: whether it gave a row.
bool runWithKey(sqlite3* db, const QString& sql, sqlite3_value** key, int n, const Child& child) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
    throw LibraryFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
  for (int k = 0; k < n; ++k) sqlite3_bind_value(stmt, k + 1, key[k]);
  int rc = sqlite3_step(stmt);
  const bool row = rc == SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    sqlite3_finalize(stmt);
    return row;
  }
  // Read before the finalize, with the message copied, because later calls on the connection may
  // replace the error text.
  const LibraryFailure failure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
  sqlite3_finalize(stmt);
  // An error text that already has a server code, as from a nested cascade, becomes an EOraError
  // again: "ORA-00909: invalid number of arguments" gives code 909 and the words after the colon.
  static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5}): (.*)$"), QRegularExpression::DotMatchesEverythingOption);
  if (const auto m = ora.match(QString::fromUtf8(failure.message)); m.hasMatch()) throw EOraError(m.captured(1).toInt(), m.captured(2));
  if (failure.rc == SQLITE_CONSTRAINT_FOREIGNKEY) {
    // A key the engine holds on the rows deleted: the server names it.
    const QString source = QStringLiteral("DELETE FROM %1.%2").arg(QuoteName(child.owner), QuoteName(child.table));
    const ForeignKeyFailure f = FailedForeignKey(db, child.alias == u"main" ? child.owner : QString(), source);
    const QString name = f.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(f.name);
    throw EOraError(oraChildFound, QStringLiteral("integrity constraint%1 violated - child record found").arg(name));
  }
  throw failure;
}

}  // namespace

KeyCascades::KeyCascades(sqlite3* db, std::function<void(const std::function<void()>&)> asLayer)
    : FDb(db), FAsLayer(std::move(asLayer)),
      // A double quote no name of a user's holds: no view of theirs is named as a trigger of these.
      FPrefix(QLatin1String(kTriggerMark) + QString::number(QRandomGenerator::system()->generate64(), 16).toUpper() + u'"') {
  // The -1 takes any number of arguments, as keys differ in length. The function holds this
  // object's address and belongs to the connection, so a second KeyCascades on the same connection
  // would replace it.
  sqlite3_create_function_v2(db, kFunction, -1, SQLITE_UTF8, this, cascadeFunction, nullptr, nullptr, nullptr);
}

KeyCascades::~KeyCascades() {
  // The triggers go first: one left behind would make deletes on its parent table fail once the
  // function is gone.
  drop();
  sqlite3_create_function_v2(FDb, kFunction, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool KeyCascades::IsCascadeTriggerName(const QString& name) { return name.startsWith(QLatin1String(kTriggerMark)); }

bool KeyCascades::IsOwnTrigger(const QString& name) const { return FInstalled.contains(name); }

void KeyCascades::drop() {
  for (const QString& name : FInstalled) RunOneStatement(FDb, QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QuoteName(name)));
  FInstalled.clear();
}

// A rollback to before they were made takes the triggers away with it.
bool KeyCascades::installedStill() const {
  if (FInstalled.isEmpty()) return true;
  SqliteStmt q(FDb, QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_schema WHERE type = 'trigger' AND substr(name, 1, ?1) = ?2"));
  q.Bind(1, qlonglong(FPrefix.size())).Bind(2, FPrefix).Step();
  return q.Int(0) == FInstalled.size();
}

void KeyCascades::Sync(const std::vector<DeferredConstraints::Entry>& entries, const QString& key) {
  if (key == FKey && installedStill()) return;
  // Stays empty until the end, so that when install throws, the next Sync with a non-empty key
  // does not take the half-made set for current.
  FKey.clear();
  drop();
  FRules.clear();
  for (const DeferredConstraints::Entry& e : entries) {
    const bool setNull = e.c.deleteRule == u"SET NULL";
    if (e.c.type != 'R' || !e.sessionHeld || e.parentAlias.isEmpty() || (!setNull && e.c.deleteRule != u"CASCADE")) continue;
    Rule r{e.alias, e.owner, e.table, e.c.refTable, e.parentAlias, e.c.columns, e.parentColumns, setNull, QString()};
    if (setNull) {
      // A primary key column counts as holding no NULL even without a NOT NULL of its own. The
      // first such column in the key's order is kept, to be named by ORA-01407 in cascade.
      SqliteStmt q(FDb, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) WHERE \"notnull\" OR pk > 0"));
      q.Bind(1, r.child).Bind(2, r.alias);
      QStringList held;
      while (q.Step()) held << q.Text(0);
      for (const QString& c : r.columns)
        if (r.notNullColumn.isEmpty() && held.contains(c)) r.notNullColumn = c;
    }
    FRules.push_back(r);
  }
  for (size_t i = 0; i < FRules.size(); ++i) install(i);
  FKey = key;
}

// AFTER DELETE on the parent, each row's key to the function.
void KeyCascades::install(size_t index) {
  const Rule& r = FRules[index];
  const QString name = FPrefix + QString::number(index);
  QStringList old;
  for (const QString& c : r.parentColumns) old << QStringLiteral("OLD.") + QuoteName(c);
  // For rule 0 with parent columns A and B the trigger's body is SELECT ORA_KEY_CASCADE(0,
  // OLD."A", OLD."B").
  const QString sql = QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON %2.%3 FOR EACH ROW BEGIN SELECT %4(%5, %6); END")
                          .arg(QuoteName(name), QuoteName(r.parentAlias), QuoteName(r.parent), QLatin1String(kFunction))
                          .arg(index)
                          .arg(old.join(QStringLiteral(", ")));
  QString message;
  if (RunOneStatement(FDb, sql, &message) != SQLITE_OK)
    throw EOraError(3001, QStringLiteral("unimplemented feature: ON DELETE %1 of %2.%3 in the embedded database (%4)")
                              .arg(r.setNull ? QStringLiteral("SET NULL") : QStringLiteral("CASCADE"), r.owner, r.parent, message));
  FInstalled << name;
}

void KeyCascades::cascade(const Rule& r, sqlite3_value** key) {
  // The stack is checked besides the depth, as each nested cascade adds frames of SQLite as well
  // as of this class.
  if (FDepth >= kMaxRecursiveLevels || StackRoomLeft() < kStackReserve) throw RecursiveSqlLevels();
  // The destructor lowers the depth on an exception too; otherwise each failed cascade would use
  // up a level for good.
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    ~Deeper() { --depth; }
  } deeper(FDepth);
  const int n = int(r.columns.size());
  const QString parent = QuoteName(r.parentAlias) + u'.' + QuoteName(r.parent);
  const QString child = QuoteName(r.alias) + u'.' + QuoteName(r.child);
  const Child ownerChild{r.owner, r.alias, r.child};
  bool wrote = false;
  FAsLayer([&] {
    // A deferred key may have had the value twice: the rows left keep their children.
    if (runWithKey(FDb, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(parent, keyMatch(r.parentColumns)), key, n, ownerChild))
      return;
    const QString match = keyMatch(r.columns);
    // Another schema's triggers fire in its own sessions only: a cascade into a
    // table of theirs that has some is refused rather than left without them.
    if (r.alias != u"main" && r.alias != u"temp" &&
        SqliteStmt(FDb, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ? AND STATUS = 'ENABLED'"))
            .Bind(1, r.owner)
            .Bind(2, r.child)
            .Step() &&
        runWithKey(FDb, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(child, match), key, n, ownerChild))
      throw EOraError(3001, QStringLiteral("unimplemented feature: ON DELETE %1 into %2.%3, which has triggers, from another schema in the"
                                           " embedded database")
                                .arg(r.setNull ? QStringLiteral("SET NULL") : QStringLiteral("CASCADE"), r.owner, r.child));
    // Looked for before the update, and only a child row with this key raises the error: a parent
    // row without children can still be deleted.
    if (r.setNull && !r.notNullColumn.isEmpty() &&
        runWithKey(FDb, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(child, match), key, n, ownerChild))
      throw EOraError(1407, QStringLiteral("cannot update (\"%1\".\"%2\".\"%3\") to NULL").arg(r.owner, r.child, r.notNullColumn));
    QStringList nulls;
    for (const QString& c : r.columns) nulls << QuoteName(c) + QStringLiteral(" = NULL");
    runWithKey(FDb,
               r.setNull ? QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(child, nulls.join(QStringLiteral(", ")), match)
                         : QStringLiteral("DELETE FROM %1 WHERE %2").arg(child, match),
               key, n, ownerChild);
    wrote = sqlite3_changes(FDb) > 0;
  });
  const QString table = r.owner + u'.' + r.child;
  // One entry per table and kind of write, so a table both updated and deleted from appears twice.
  if (wrote && std::none_of(FWritten.begin(), FWritten.end(), [&](const Written& w) { return w.table == table && w.updated == r.setNull; }))
    FWritten.push_back({table, r.setNull});
}

// ORA_KEY_CASCADE(rule, key values...).
void KeyCascades::cascadeFunction(sqlite3_context* c, int n, sqlite3_value** a) {
  auto* self = static_cast<KeyCascades*>(sqlite3_user_data(c));
  const qint64 index = n > 0 ? sqlite3_value_int64(a[0]) : -1;
  // A rule with two key columns needs n = 3: its index and two values. The check also keeps
  // runWithKey from reading past the arguments.
  if (index < 0 || size_t(index) >= self->FRules.size() || qsizetype(n) - 1 != self->FRules[size_t(index)].columns.size())
    return sqlite3_result_error(c, "ORA-00909: invalid number of arguments", -1);
  // No exception may pass through SQLite's C frames, so both kinds become function errors here.
  try {
    self->cascade(self->FRules[size_t(index)], a + 1);
    sqlite3_result_null(c);
  } catch (const EOraError& e) {
    const QByteArray b = e.Message().toUtf8();
    sqlite3_result_error(c, b.constData(), int(b.size()));
  } catch (const LibraryFailure& f) {
    sqlite3_result_error(c, f.message.constData(), int(f.message.size()));
    // Set after the message, because sqlite3_result_error resets the code to SQLITE_ERROR; this
    // order lets the outer statement report the library's own code.
    sqlite3_result_error_code(c, f.rc);
  }
}

}  // namespace oradb
