#include "db/ddl/PrivateTemporaryTables.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/TemporaryTables.h"

#include <QHash>

#include <mutex>

namespace oradb::ddl {

namespace {

struct Registry {
  std::mutex mutex;
  QHash<QString, std::vector<PrivateTable>> byServer;  // folder -> tables
};

Registry& registry() {
  static Registry r;
  return r;
}

void note(const QString& folder, const PrivateTable& table) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.byServer[folder].push_back(table);
}

void forget(const QString& folder, qint64 session, const QString& name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::erase_if(r.byServer[folder], [&](const PrivateTable& t) { return t.session == session && (name.isEmpty() || t.name == name); });
}

[[noreturn]] void unsupported(const DdlStatement& s, size_t i) {
  throw EOraError(14451, QStringLiteral("unsupported feature with temporary table"), s.pos(i));
}

// What a column list may not hold here: keys (they need an index), foreign
// keys, defaults and identity columns.
void refuseColumnClauses(const DdlStatement& s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (s.at(i, "REFERENCES") || s.at(i, "FOREIGN"))
      throw EOraError(14455, QStringLiteral("attempt to create referential integrity constraint on temporary table"), s.pos(i));
    if (s.at(i, "PRIMARY") || s.at(i, "UNIQUE") || s.at(i, "DEFAULT") || s.at(i, "GENERATED") || s.at(i, "IDENTITY"))
      unsupported(s, i);
  }
}

// After the name: the column list, ON COMMIT {DROP | PRESERVE} DEFINITION and
// the query that fills the table. The clause is blanked out of the text (the
// engine's table has none); every other table option is refused.
QString takeDuration(const DdlStatement& s, size_t from, QString& duration) {
  const Toks& t = s.t;
  duration = QStringLiteral("TRANSACTION");
  QString text = s.sql;
  bool read = false;
  for (size_t i = from; i < t.size();) {
    if (t.IsSymbol(i, "(")) {
      const size_t close = MatchingClose(t, i, t.size());
      refuseColumnClauses(s, i + 1, close);
      i = close + 1;
    } else if (s.at(i, "AS")) {
      break;
    } else if (s.at(i, "ON") && s.at(i + 1, "COMMIT")) {
      if (read) throw EOraError(922, QStringLiteral("missing or invalid option"), t.Begin(i));
      if (s.at(i + 3, "ROWS")) unsupported(s, i + 2);
      if (!(s.at(i + 2, "DROP") || s.at(i + 2, "PRESERVE")) || !s.at(i + 3, "DEFINITION"))
        throw EOraError(905, QStringLiteral("missing keyword"), s.pos(i + 2));
      read = true;
      if (s.at(i + 2, "PRESERVE")) duration = QStringLiteral("SESSION");
      text = text.left(t.Begin(i)) + QString(t.End(i + 3) - t.Begin(i), u' ') + text.mid(t.End(i + 3));
      i += 4;
    } else if (IsName(t, i)) {
      unsupported(s, i);  // storage, tablespace, compression, parallel, ...
    } else {
      s.notEnded(i);
    }
  }
  return text;
}

bool tempTableExists(sqlite3* db, const QString& name) {
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM temp.sqlite_schema WHERE type = 'table' AND name = ?"));
  q.Bind(1, name);
  return q.Step();
}

}  // namespace

bool IsPrivateTemporaryName(const QString& name) {
  return name.startsWith(QLatin1String("ORA$PTT_"));
}

std::vector<PrivateTable> PrivateTables(const QString& folder) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.byServer.value(folder);
}

std::optional<PrivateTable> FindPrivateTable(const QString& folder, qint64 session, const QString& name) {
  for (const PrivateTable& t : PrivateTables(folder))
    if (t.session == session && t.name == name) return t;
  return std::nullopt;
}

void EndPrivateTransaction(sqlite3* db, const QString& folder, qint64 session) {
  for (const PrivateTable& t : PrivateTables(folder)) {
    if (t.session != session || t.duration != u"TRANSACTION") continue;
    // A table a query still reads stays until the next transaction's end.
    if (RunOneStatement(db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QuoteName(t.name))) == SQLITE_OK)
      forget(folder, session, t.name);
  }
}

void EndPrivateSession(const QString& folder, qint64 session) {
  forget(folder, session, QString());
}

void RefusePrivatePrefix(const DdlStatement& s, const QString& name, size_t at) {
  if (IsPrivateTemporaryName(name))
    throw EOraError(32463, QStringLiteral("cannot create an object with a name matching private temporary table prefix"), s.pos(at));
}

// The engine makes the table from the statement's own text as an ordinary
// table of the schema, inside no transaction of the user's, then moves it to
// the connection's temporary database (definition and rows) and drops it there.
std::unique_ptr<OraCursor> CreatePrivateTemporaryTable(DdlContext& ctx, DdlStatement& s) {
  if (!s.at(s.kindAt + 1, "TEMPORARY") || !s.at(s.kindAt + 2, "TABLE"))
    throw EOraError(901, QStringLiteral("invalid CREATE command"), s.pos(s.kindAt + 1));
  const size_t nameAt = s.kindAt + 3;
  const NamedObject named = s.nameAt(nameAt, ctx.schema());
  if (!IsPrivateTemporaryName(named.name)) throw EOraError(903, QStringLiteral("invalid table name"), s.pos(nameAt));
  // The table is the session's: it lives in no other schema.
  if (named.owner != ctx.schema()) unsupported(s, nameAt);
  QString duration;
  const QString text = takeDuration(s, named.end, duration);
  ctx.commitFirst();
  sqlite3* db = ctx.db();
  if (tempTableExists(db, named.name))
    throw EOraError(955, QStringLiteral("name is already used by an existing object"), s.pos(nameAt));
  // CREATE TABLE name ...: the same words without PRIVATE TEMPORARY and the schema.
  const QString made = QStringLiteral("CREATE TABLE %1 %2").arg(QuoteName(named.name), text.mid(s.t.End(int(named.end) - 1)));
  ctx.host().run(made, s.binds, {});
  const QString quoted = QuoteName(named.name);
  try {
    ctx.inTransaction([&] {
      MakeSessionCopy(db, named.name, named.name);
      Exec(db, QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(quoted));
      Exec(db, QStringLiteral("DROP TABLE main.%1").arg(quoted));
    });
  } catch (...) {
    RunOneStatement(db, QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(quoted));
    RunOneStatement(db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoted));
    throw;
  }
  note(ctx.host().folder, PrivateTable{ctx.host().session, ctx.host().user, named.name, duration});
  return std::make_unique<OraDoneCursor>();
}

bool SessionHoldsPrivateTable(const DdlContext& ctx, const QString& owner, const QString& name) {
  return owner == ctx.schema() && IsPrivateTemporaryName(name) && FindPrivateTable(ctx.host().folder, ctx.host().session, name);
}

std::unique_ptr<OraCursor> DropPrivateTemporaryTable(DdlContext& ctx, const DdlStatement& s, const QString& name, size_t end) {
  for (size_t i = end; i < s.t.size(); ++i)
    if (!s.at(i, "PURGE")) s.notEnded(i);
  // A definition commits first; a transaction-long table goes with that commit.
  ctx.commitFirst();
  const QString& folder = ctx.host().folder;
  if (!FindPrivateTable(folder, ctx.host().session, name)) return std::make_unique<OraDoneCursor>();
  Exec(ctx.db(), QStringLiteral("DROP TABLE temp.%1").arg(QuoteName(name)));
  forget(folder, ctx.host().session, name);
  return std::make_unique<OraDoneCursor>();
}

std::unique_ptr<OraCursor> TruncatePrivateTemporaryTable(DdlContext& ctx, const QString& name) {
  ctx.commitFirst();
  if (FindPrivateTable(ctx.host().folder, ctx.host().session, name))
    Exec(ctx.db(), QStringLiteral("DELETE FROM temp.%1").arg(QuoteName(name)));
  return std::make_unique<OraDoneCursor>();
}

}  // namespace oradb::ddl
