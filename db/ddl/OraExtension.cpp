#include "db/ddl/OraExtension.h"

#include <cstring>

#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/FaultPoint.h"
#include "db/OraFormat.h"
#include "db/OraPrivileges.h"
#include "db/OraServer.h"
#include "db/SqlLexer.h"
#include "db/SqlTranslator.h"
#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"
#include "db/dictionary/ConstraintNames.h"
#include "db/dictionary/OraDictionary.h"
#include "db/plsql/OraPlsql.h"
#include "db/plsql/UnitArguments.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace oradb {
namespace {

using Toks = SqlTokens;

QString now() { return DateToIso(QDateTime::currentDateTime()); }

[[noreturn]] void notProperlyEnded(const Toks& t, size_t i, const QString& sql) {
  throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), i < t.size() ? t[i].pos : int(sql.size()));
}

bool isName(const Toks& t, size_t i) {
  return i < t.size() && (t[i].kind == SqlToken::Ident || t[i].kind == SqlToken::QuotedIdent);
}

// [owner.]name at t[i]; advances i.
void objectName(const Toks& t, size_t& i, const QString& defOwner, QString& owner, QString& name, const QString& sql) {
  if (!isName(t, i)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), i < t.size() ? t[i].pos : int(sql.size()));
  owner = defOwner;
  name = t[i].name();
  if (i + 2 < t.size() && t[i + 1].kind == SqlToken::Dot && isName(t, i + 2)) owner = name, name = t[i + 2].name(), i += 2;
  ++i;
}

QString stringValue(const SqlToken& t) {
  return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

void step(sqlite3* db, const QString& sql, const QVariantList& args) {
  SqliteStmt st(db, sql);
  for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
  st.Step();
}

// One statement built from the user's words (quoted names, column lists);
// anything after it is refused.
void exec(sqlite3* db, const QString& sql) {
  QString msg;
  const int rc = RunOneStatement(db, sql, &msg);
  if (rc != SQLITE_OK) {
    ThrowIfEngineFault(db, rc);  // DDL does not wait for another session's lock
    if (msg.contains(QLatin1String("no such column"))) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"));
    if (msg.contains(QLatin1String("already exists")) || msg.contains(QLatin1String("duplicate column")))
      throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"));
    if (msg.startsWith(QLatin1String("UNIQUE constraint failed")))
      throw EOraError(1452, QStringLiteral("cannot CREATE UNIQUE INDEX; duplicate keys found"));
    throw EOraError(oraInternal, QStringLiteral("internal error code, arguments: [%1]").arg(msg));
  }
}

// A view's query with "owner." taken off the names of the view's own schema:
// the engine reads a view's unqualified names in the view's own file, which
// each session knows under another name (its own schema's file is "main").
// Left as written when the owner's name is also an alias in the query.
QString ownNamesBare(const QString& query, const QString& owner) {
  const Toks k = SignificantTokens(query);
  std::vector<size_t> cut;
  for (size_t i = 0; i < k.size(); ++i) {
    if (!isName(k, i) || k[i].name() != owner) continue;
    if (i + 2 < k.size() && k[i + 1].kind == SqlToken::Dot && isName(k, i + 2) && (i == 0 || k[i - 1].kind != SqlToken::Dot)) cut.push_back(i);
    else return query;
  }
  QString out = query;
  for (auto it = cut.rbegin(); it != cut.rend(); ++it) out.remove(k[*it].pos, k[*it + 2].pos - k[*it].pos);
  return out;
}

bool exists(sqlite3* db, const QString& sql, const QVariantList& args) {
  SqliteStmt st(db, sql);
  for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
  return st.Step();
}

// CREATE INDEX over the very columns, in the same order, of an index the
// table has (its key's included) is ORA-01408 on the server; the engine would
// keep two. An index over expressions or with DESC is left to the engine.
void refuseIndexedAlready(sqlite3* db, const QString& alias, const QString& table, const Toks& t, size_t open, size_t close) {
  QStringList wanted;
  int depth = 0;
  for (size_t k = open + 1; k < close; ++k) {
    if (t[k].kind == SqlToken::Comma && depth == 0) continue;
    if (t[k].kind == SqlToken::LParen) ++depth;
    if (t[k].kind == SqlToken::RParen) --depth;
    if (depth > 0 || !isName(t, k) || t[k].isWord("DESC") || t[k].isWord("ASC")) return;
    if (k + 1 < close && t[k + 1].kind != SqlToken::Comma) return;
    wanted << t[k].name();
  }
  if (wanted.isEmpty()) return;
  QStringList indexes;
  {
    SqliteStmt q(db, QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ?").arg(QuoteName(alias)));
    q.Bind(1, table);
    while (q.Step()) indexes << q.Text(0);
  }
  std::vector<QStringList> lists;
  for (const QString& index : indexes) {
    QStringList cols;
    SqliteStmt q(db, QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"));
    q.Bind(1, index).Bind(2, alias);
    while (q.Step()) cols << q.Text(0);
    lists.push_back(cols);
  }
  // A key of one whole-number column is the engine's row id: no index of its own.
  {
    SqliteStmt q(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk = 1 AND upper(type) = 'INTEGER'"
                                    " AND (SELECT COUNT(*) FROM pragma_table_info(?, ?) WHERE pk > 0) = 1"));
    q.Bind(1, table).Bind(2, alias).Bind(3, table).Bind(4, alias);
    if (q.Step()) lists.push_back({q.Text(0)});
  }
  for (const QStringList& cols : lists)
    if (cols == wanted) throw EOraError(1408, QStringLiteral("such column list already indexed"), t[open].pos);
}

// Renames a table as the server does: a view keeps the table name it was
// written with (it has errors while no table has that name). SQLite would
// rewrite the views, and refuses any rename while a view of the schema names
// a missing table.
template <typename Rename>
void renameKeepingViews(sqlite3* db, Rename rename) {
  exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
  try {
    rename();
  } catch (...) {
    RunOneStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    throw;
  }
  exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

}  // namespace

OraExtension::OraExtension(Host host) : FHost(std::move(host)) {
  FDictionary = std::make_unique<OraDictionary>(FHost.db, FHost.folder);
  FDictionary->Install();
  FPlsql = std::make_unique<OraPlsql>(*this);
  replayPending();
}

void OraExtension::inTransaction(const std::function<void()>& work) {
  exec(FHost.db, QStringLiteral("BEGIN IMMEDIATE"));
  try {
    work();
    exec(FHost.db, QStringLiteral("COMMIT"));
  } catch (...) {
    RunOneStatement(FHost.db, QStringLiteral("ROLLBACK"));
    throw;
  }
}

QString OraExtension::binName() {
  return QStringLiteral("BIN$%1==$0").arg(QString::number(QRandomGenerator::global()->generate64(), 36).toUpper().left(12));
}

// The catalogue's half of a recycle-bin operation whose schema-file half is
// done; it removes the intent record in the same transaction.
void OraExtension::finishPending(const QString& owner, const QString& bin, const QString& name, const QString& operation,
                                 const QVariant& createTime, const QVariant& dropTime) {
  sqlite3* db = FHost.db;
  if (operation == u"DROP") {
    step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, CREATETIME, DROPTIME)"
                            " VALUES (?, ?, ?, 'TABLE', 'USERS', ?, ?)"),
         {owner, bin, name, createTime, dropTime.isNull() ? QVariant(now()) : dropTime});
    step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
    step(db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'"), {owner, name});
    binTriggers(owner, name, bin, dropTime.isNull() ? QVariant(now()) : dropTime);
  } else {
    step(db, QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
    if (operation == u"FLASHBACK") restoreTriggers(owner, bin, name);
    else dropTriggers(owner, bin);
    if (operation == u"FLASHBACK") {
      const QString ts = now();
      step(db, QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, 'TABLE', 'VALID', ?, ?)"
                              " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
           {owner, name, ts, ts});
    }
  }
  step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
  Touch();
}

// Recycle-bin operations cut short between their two files (a crash, a
// kill): the schema file tells which half happened.
void OraExtension::replayPending() {
  struct Pending {
    QString owner, bin, name, operation;
    QVariant created, dropped;
  };
  std::vector<Pending> pending;
  {
    SqliteStmt q(FHost.db, QStringLiteral("SELECT OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION, CREATETIME, DROPTIME FROM SYS.PENDING$"));
    while (q.Step()) pending.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Value(4), q.Value(5)});
  }
  for (const Pending& p : pending) {
    bool binThere = false;
    const QString file = OraServerCatalog::SchemaFile(FHost.folder, p.owner);
    if (QFileInfo::exists(file)) {
      SqliteDb schemaDb(file, SQLITE_OPEN_READONLY);
      SqliteStmt q(schemaDb.Handle(), QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"));
      binThere = q.Bind(1, p.bin).Step();
    }
    // DROP is done when the table has its bin name; FLASHBACK and PURGE when it lost it.
    const bool done = p.operation == u"DROP" ? binThere : !binThere;
    inTransaction([&] {
      if (done) finishPending(p.owner, p.bin, p.name, p.operation, p.created, p.dropped);
      else step(FHost.db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {p.owner, p.bin});
    });
  }
  // Recycle-bin tables of this schema that the catalogue lost (crashes of
  // older versions, which kept no intent) are listed under their own name,
  // so they can be flashed back with RENAME TO or purged.
  QStringList orphans;
  {
    SqliteStmt q(FHost.db, QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name LIKE 'BIN$%'"
                                          " AND name NOT IN (SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ?)"
                                          " AND name NOT IN (SELECT OBJECT_NAME FROM SYS.PENDING$ WHERE OWNER = ?)"));
    q.Bind(1, FHost.schema).Bind(2, FHost.schema);
    while (q.Step()) orphans << q.Text(0);
  }
  for (const QString& bin : orphans)
    step(FHost.db, QStringLiteral("INSERT OR IGNORE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, DROPTIME)"
                                  " VALUES (?, ?, ?, 'TABLE', 'USERS', ?)"),
         {FHost.schema, bin, bin, now()});
}

OraExtension::~OraExtension() = default;

void OraExtension::Touch() {
  SqliteStmt(FHost.db, QStringLiteral("UPDATE SYS.PROPS$ SET VALUE = CAST(VALUE AS INTEGER) + 1 WHERE NAME = 'DDL_SEQ'")).Step();
  FDictionary->Invalidate();
}

std::unique_ptr<OraCursor> OraExtension::RunNested(const QString& sql, std::vector<OraBind>& binds) {
  struct Restore {
    int& d;
    int saved;
    ~Restore() { d = saved; }
  } restore{FDepth, FDepth};
  FDepth = 0;  // the nested statement is the extension's again
  if (auto c = Execute(sql, binds, {})) return c;
  FDepth = 1;  // plain SQL: the host must not come back here
  return FHost.run(sql, binds, {});
}

std::unique_ptr<OraCursor> OraExtension::Execute(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
  if (FDepth > 0) return nullptr;
  ++FDepth;
  struct Guard {
    int& d;
    ~Guard() { --d; }
  } guard{FDepth};
  if (OraPlsql::IsBlock(sql)) {
    if (options.describeOnly) return std::make_unique<OraDoneCursor>();
    FPlsql->RunBlock(sql, binds);
    return std::make_unique<OraDoneCursor>();
  }
  if (OraDictionary::ReadsDictionary(sql)) {
    FDictionary->Refresh();
    if (sql.contains(QLatin1String("ARGUMENTS"), Qt::CaseInsensitive)) plsql::FillArguments(FHost.db);
  }
  // Queries and row changes are plain SQL: no need to tokenize them here.
  {
    int i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView head = QStringView(sql).mid(i, 7);
    for (const char* w : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
      if (head.startsWith(QLatin1String(w), Qt::CaseInsensitive) && (head.size() == int(strlen(w)) || !head[int(strlen(w))].isLetterOrNumber()))
        return nullptr;
  }
  const Toks t = SignificantTokens(sql);
  if (t.empty()) return nullptr;
  if (t[0].isWord("EXPLAIN")) return options.describeOnly ? std::make_unique<OraDoneCursor>() : explainPlan(sql, binds);
  // TRUNCATE commits, fires no DELETE trigger and refuses a parent table, which
  // a DELETE would not do: refused rather than answered differently.
  if (t[0].isWord("TRUNCATE"))
    throw EOraError(3001, QStringLiteral("unimplemented feature: TRUNCATE in the embedded database"), t[0].pos);
  // CALL runs a procedure (or a function, whose value it drops) as a block would.
  if (t[0].isWord("CALL")) {
    size_t k = 1;
    while (k + 1 < t.size() && (t[k].kind == SqlToken::Ident || t[k].kind == SqlToken::QuotedIdent) && t[k + 1].kind == SqlToken::Dot) k += 2;
    if (k >= t.size() || (t[k].kind != SqlToken::Ident && t[k].kind != SqlToken::QuotedIdent) || k + 1 >= t.size() ||
        t[k + 1].kind != SqlToken::LParen || t.back().kind != SqlToken::RParen)
      throw EOraError(6576, QStringLiteral("not a valid function or procedure name"), t[0].pos);
    if (options.describeOnly) return std::make_unique<OraDoneCursor>();
    FPlsql->RunBlock(QStringLiteral("BEGIN\n") + sql.mid(t[1].pos, t.back().pos + 1 - t[1].pos) + QStringLiteral(";\nEND;"), binds);
    return std::make_unique<OraDoneCursor>();
  }
  // LOCK TABLE [schema.]t IN <mode> MODE [NOWAIT | WAIT n]: the engine locks
  // a schema's file, as SELECT ... FOR UPDATE does, until the transaction ends.
  if (t[0].isWord("LOCK") && t.size() > 1 && t[1].isWord("TABLE")) {
    size_t k = 2;
    QString table;
    while (k < t.size() && (t[k].kind == SqlToken::Ident || t[k].kind == SqlToken::QuotedIdent)) {
      table += t[k++].text;
      if (k < t.size() && t[k].kind == SqlToken::Dot) table += u'.', ++k;
      else break;
    }
    if (table.isEmpty() || k >= t.size() || !t[k].isWord("IN"))
      throw EOraError(969, QStringLiteral("missing ON keyword"), k < t.size() ? t[k].pos : sql.size());
    size_t m = k + 1;
    while (m < t.size() && !t[m].isWord("MODE")) ++m;
    if (m == k + 1 || m >= t.size()) throw EOraError(1737, QStringLiteral("valid modes: [ROW] SHARE, [[SHARE] ROW] EXCLUSIVE, SHARE UPDATE"), t[k].pos);
    QString wait;
    if (m + 1 < t.size() && t[m + 1].isWord("NOWAIT") && m + 2 == t.size()) wait = QStringLiteral(" NOWAIT");
    else if (m + 2 < t.size() && t[m + 1].isWord("WAIT") && t[m + 2].kind == SqlToken::Number && m + 3 == t.size())
      wait = QStringLiteral(" WAIT ") + t[m + 2].text;
    else if (m + 1 != t.size()) notProperlyEnded(t, m + 1, sql);
    if (options.describeOnly) return std::make_unique<OraDoneCursor>();
    std::vector<OraBind> none;
    auto cursor = FHost.run(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1 = 0 FOR UPDATE") + wait, none, {});
    std::vector<std::vector<QVariant>> rows;
    if (cursor) cursor->Fetch(1, rows);
    return std::make_unique<OraDoneCursor>();
  }
  // RENAME old TO new: a table of the session's own schema, as ALTER TABLE ... RENAME TO.
  if (t[0].isWord("RENAME")) {
    if (t.size() != 4 || !t[2].isWord("TO") || (t[1].kind != SqlToken::Ident && t[1].kind != SqlToken::QuotedIdent) ||
        (t[3].kind != SqlToken::Ident && t[3].kind != SqlToken::QuotedIdent))
      throw EOraError(933, QStringLiteral("SQL command not properly ended"), t[0].pos);
    if (options.describeOnly) return std::make_unique<OraDoneCursor>();
    return ddl(QStringLiteral("ALTER TABLE ") + t[1].text + QStringLiteral(" RENAME TO ") + t[3].text, binds);
  }
  // A definition has no result columns to describe; it is checked when it runs
  // (describing it must neither run it nor depend on which layer carries it out).
  for (const char* w : {"CREATE", "DROP", "ALTER", "GRANT", "REVOKE", "FLASHBACK", "PURGE", "ANALYZE", "COMMENT"})
    if (t[0].isWord(w)) return options.describeOnly ? std::make_unique<OraDoneCursor>() : ddl(sql, binds);
  return nullptr;
}

void OraExtension::recordObject(const QString& owner, const QString& name, const QString& type, const QString& status) {
  const QString ts = now();
  step(FHost.db,
       QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, ?, ?, ?, ?)"
                      " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET STATUS = excluded.STATUS,"
                      " LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
       {owner, name, type, status, ts, ts});
  Touch();
}

void OraExtension::dropObject(const QString& owner, const QString& name, const QString& type) {
  step(FHost.db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = ?"), {owner, name, type});
  Touch();
}

// A view is VALID while its query reads (its tables and columns are there),
// INVALID after one of them went; it is valid again once they are back.
void OraExtension::checkViews(const QString& owner) {
  const QString alias = owner == FHost.schema ? QStringLiteral("main") : owner;
  std::vector<std::pair<QString, QString>> views;  // name, status
  {
    SqliteStmt q(FHost.db, QStringLiteral("SELECT OBJECT_NAME, STATUS FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_TYPE = 'VIEW'"));
    q.Bind(1, owner);
    while (q.Step()) views.push_back({q.Text(0), q.Text(1)});
  }
  for (const auto& [view, status] : views) {
    const QString now = ViewReads(FHost.db, alias, view) ? QStringLiteral("VALID") : QStringLiteral("INVALID");
    if (now != status)
      step(FHost.db, QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'VIEW'"),
           {now, owner, view});
  }
  Touch();
}

void OraExtension::InvalidateDependents(const QString& owner, const QString& name) {
  FDictionary->Refresh();
  step(FHost.db, QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = 'INVALID' WHERE EXISTS (SELECT 1 FROM temp.\"ORA$DEPS\" d"
                                " WHERE d.OWNER = OBJ$.OWNER AND d.NAME = OBJ$.OBJECT_NAME AND d.TYPE = OBJ$.OBJECT_TYPE"
                                " AND d.REFERENCED_OWNER = ? AND d.REFERENCED_NAME = ?)"
                                " AND OBJECT_TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE', 'PACKAGE BODY', 'TRIGGER', 'TYPE', 'TYPE BODY')"),
       {owner, name});
  Touch();
}

std::unique_ptr<OraCursor> OraExtension::explainPlan(const QString& sql, std::vector<OraBind>& binds) {
  const Toks t = SignificantTokens(sql);
  size_t i = 1;
  if (!(i < t.size() && t[i].isWord("PLAN"))) notProperlyEnded(t, i, sql);
  ++i;
  QString statementId;
  if (i + 3 < t.size() && t[i].isWord("SET") && t[i + 1].isWord("STATEMENT_ID") && t[i + 2].isOp("=") &&
      t[i + 3].kind == SqlToken::String)
    statementId = stringValue(t[i + 3]), i += 4;
  if (i + 1 < t.size() && t[i].isWord("INTO")) i += 2;
  if (!(i < t.size() && t[i].isWord("FOR"))) notProperlyEnded(t, i, sql);
  const QString query = sql.mid(t[i].pos + t[i].len);
  // Compile the statement the ordinary way (so errors are the server's), then
  // read the engine's plan of its translation.
  std::vector<OraBind> copy = binds;
  for (const QString& b : BindNames(query))
    if (std::none_of(copy.begin(), copy.end(), [&](const OraBind& x) { return x.name == b; })) copy.push_back({b, QVariant(), ptInput});
  OraExecOptions describe;
  describe.describeOnly = true;
  FHost.run(query, copy, describe);
  const Translation tr = TranslateSql(query);
  SqliteStmt plan(FHost.db, QStringLiteral("EXPLAIN QUERY PLAN ") + tr.sql);
  // The engine names a table by its alias when it has one.
  std::map<QString, QString> aliases;
  {
    const Toks q = SignificantTokens(tr.sql);
    for (size_t k = 0; k + 1 < q.size(); ++k) {
      if (!isName(q, k) || IsReservedWord(q[k].name())) continue;
      size_t a = k + 1;
      if (q[a].isWord("AS") && a + 1 < q.size()) ++a;
      if (isName(q, a) && !IsReservedWord(q[a].name()) && (k == 0 || !q[k - 1].isOp(".")) &&
          !(a + 1 < q.size() && q[a + 1].kind == SqlToken::Dot))
        aliases.emplace(q[a].text, q[k].name());
    }
  }
  FDictionary->Refresh();
  auto indexName = [&](const QString& engineName) {
    SqliteStmt ix(FHost.db, QStringLiteral("SELECT INDEX_NAME FROM temp.\"ORA$INDEXES\" WHERE ENGINE_NAME = ? AND OWNER = ?"));
    return ix.Bind(1, engineName).Bind(2, FHost.schema).Step() ? ix.Text(0) : engineName;
  };
  const QString ts = now();
  SqliteStmt ins(FHost.db, QStringLiteral("INSERT INTO temp.PLAN_TABLE (STATEMENT_ID, TIMESTAMP, OPERATION, OPTIONS, OBJECT_OWNER,"
                                          " OBJECT_NAME, ID, PARENT_ID, DEPTH, POSITION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  auto add = [&](int id, const QVariant& parent, int depth, const QString& op, const QString& options, const QString& object) {
    ins.Bind(1, statementId).Bind(2, ts).Bind(3, op).Bind(4, options).Bind(5, object.isEmpty() ? QString() : FHost.schema);
    ins.Bind(6, object).Bind(7, id).Bind(8, parent).Bind(9, depth).Bind(10, id == 0 ? 0 : 1).Step();
    sqlite3_reset(ins.Handle());
  };
  add(0, QVariant(), 0, tr.firstWord.isEmpty() ? QStringLiteral("SELECT") : tr.firstWord + QStringLiteral(" STATEMENT"), QString(), QString());
  std::map<qint64, int> ids{{0, 0}};
  std::map<int, int> depth{{0, 0}};
  int next = 1;
  static const QRegularExpression scan(QStringLiteral("^(SCAN|SEARCH) (\\S+)(?: AS \\S+)?(?: USING (?:COVERING )?(INDEX \\S+|INTEGER PRIMARY KEY|PRIMARY KEY))?"));
  auto rowIdKeyIndex = [&](const QString& table) {
    SqliteStmt ix(FHost.db, QStringLiteral("SELECT INDEX_NAME FROM temp.\"ORA$INDEXES\" WHERE OWNER = ? AND TABLE_NAME = ? AND COALESCE(ENGINE_NAME, '') = ''"));
    return ix.Bind(1, FHost.schema).Bind(2, table).Step() ? ix.Text(0) : QString();
  };
  while (plan.Step()) {
    const qint64 engineId = plan.Int(0), engineParent = plan.Int(1);
    const QString detail = plan.Text(3);
    const int parent = ids.count(engineParent) ? ids[engineParent] : 0;
    QString op = detail, options, object;
    std::pair<QString, bool> keyIndex;  // the index a row-id key stands for, and whether one key is sought
    if (const auto m = scan.match(detail); m.hasMatch()) {
      object = m.captured(2);
      if (auto a = aliases.find(object); a != aliases.end()) object = a->second;
      if (m.captured(3).startsWith(u"INDEX")) {
        op = QStringLiteral("INDEX");
        options = m.captured(1) == u"SEARCH" ? QStringLiteral("RANGE SCAN") : QStringLiteral("FULL SCAN");
        object = indexName(m.captured(3).mid(6));
      } else if (!m.captured(3).isEmpty()) {
        op = QStringLiteral("TABLE ACCESS");
        options = QStringLiteral("BY INDEX ROWID");
        // A key kept as the row id (RowIdKey.h): the server reads its key's index first.
        if (m.captured(3) == u"INTEGER PRIMARY KEY") keyIndex = {rowIdKeyIndex(object), detail.contains(QLatin1String("(rowid=?)"))};
      } else {
        op = QStringLiteral("TABLE ACCESS");
        options = m.captured(1) == u"SEARCH" ? QStringLiteral("BY INDEX ROWID") : QStringLiteral("FULL");
      }
    }
    const int id = next++;
    ids[engineId] = id;
    depth[id] = depth[parent] + 1;
    add(id, parent, depth[id], op, options, object);
    if (!keyIndex.first.isEmpty()) {
      const int scanId = next++;
      depth[scanId] = depth[id] + 1;
      add(scanId, id, depth[scanId], QStringLiteral("INDEX"), keyIndex.second ? QStringLiteral("UNIQUE SCAN") : QStringLiteral("RANGE SCAN"),
          keyIndex.first);
    }
  }
  return std::make_unique<OraDoneCursor>();
}

// What a DDL statement needs of the user, checked before any part of it
// runs: objects of other schemas need the ANY privilege (or, for ALTER
// TABLE, the ALTER grant), and users, roles, public synonyms and links their
// own system privileges. An object the user cannot see at all does not
// exist for it (ORA-00942 and the like).
void OraExtension::checkPrivileges(const Toks& t, const QString& sql) {
  const OraPrivileges* p = FHost.privileges;
  if (!p) return;
  const QString user = p->User();  // a stored unit running with its owner's rights checks the owner's
  auto at = [&](size_t i, const char* w) { return i < t.size() && t[i].isWord(w); };
  auto pos = [&](size_t i) { return i < t.size() ? t[i].pos : int(sql.size()); };
  auto need = [&](const QString& privilege, size_t i) {
    if (!p->HasSystem(privilege)) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(i));
  };
  // [owner.]name at t[i] without moving on.
  auto target = [&](size_t i, QString& owner, QString& name) {
    size_t k = i;
    if (!isName(t, k)) return false;
    objectName(t, k, FHost.schema, owner, name, sql);
    return true;
  };
  auto needAny = [&](const char* verb, const QString& kind, size_t i, int missing, const QString& missingText) {
    QString owner, name;
    if (!target(i, owner, name) || owner == user) return;
    const QString privilege = QStringLiteral("%1 ANY %2").arg(QLatin1String(verb), kind).trimmed();
    if (p->HasSystem(privilege)) return;
    if (QLatin1String(verb) != QLatin1String("CREATE") && !p->SeesObject(owner, name)) throw EOraError(missing, missingText, pos(i));
    throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(i));
  };
  const QString noTable = QStringLiteral("table or view does not exist");
  const QString noObject = QStringLiteral("object does not exist");
  auto unitKind = [&](size_t i) -> QString {
    if (at(i, "FUNCTION") || at(i, "PROCEDURE") || at(i, "PACKAGE")) return QStringLiteral("PROCEDURE");
    if (at(i, "TRIGGER")) return QStringLiteral("TRIGGER");
    if (at(i, "TYPE")) return QStringLiteral("TYPE");
    return QString();
  };
  auto afterKind = [&](size_t i) { return at(i + 1, "BODY") ? i + 2 : i + 1; };

  if (at(0, "CREATE")) {
    size_t i = 1;
    if (at(i, "OR") && at(i + 1, "REPLACE")) i += 2;
    if (at(i, "FORCE")) ++i;
    else if (at(i, "NO") && at(i + 1, "FORCE")) i += 2;
    if (at(i, "EDITIONABLE") || at(i, "NONEDITIONABLE")) ++i;
    const bool isPublic = at(i, "PUBLIC");
    if (isPublic) ++i;
    if (at(i, "USER")) return need(QStringLiteral("CREATE USER"), 0);
    if (at(i, "ROLE")) return need(QStringLiteral("CREATE ROLE"), 0);
    if (at(i, "SYNONYM")) return isPublic ? need(QStringLiteral("CREATE PUBLIC SYNONYM"), 0)
                                          : needAny("CREATE", QStringLiteral("SYNONYM"), i + 1, 0, QString());
    if (at(i, "DATABASE") && at(i + 1, "LINK")) {
      if (isPublic) need(QStringLiteral("CREATE PUBLIC DATABASE LINK"), 0);
      return;
    }
    if (at(i, "VIEW")) return needAny("CREATE", QStringLiteral("VIEW"), i + 1, 0, QString());
    if (at(i, "GLOBAL") && at(i + 1, "TEMPORARY") && at(i + 2, "TABLE")) return needAny("CREATE", QStringLiteral("TABLE"), i + 3, 0, QString());
    if (at(i, "TABLE")) return needAny("CREATE", QStringLiteral("TABLE"), i + 1, 0, QString());
    if (at(i, "UNIQUE") || at(i, "BITMAP")) ++i;
    if (at(i, "INDEX")) return needAny("CREATE", QStringLiteral("INDEX"), i + 1, 0, QString());
    if (const QString kind = unitKind(i); !kind.isEmpty()) return needAny("CREATE", kind, afterKind(i), 0, QString());
    return;
  }
  if (at(0, "DROP")) {
    size_t i = 1;
    const bool isPublic = at(i, "PUBLIC");
    if (isPublic) ++i;
    if (at(i, "USER")) return need(QStringLiteral("DROP USER"), 0);
    if (at(i, "ROLE")) {
      if (isName(t, i + 1) && p->CanAdminRole(t[i + 1].name())) return;
      return need(QStringLiteral("DROP ANY ROLE"), 0);
    }
    if (at(i, "SYNONYM")) return isPublic ? need(QStringLiteral("DROP PUBLIC SYNONYM"), 0)
                                          : needAny("DROP", QStringLiteral("SYNONYM"), i + 1, 1434,
                                                    QStringLiteral("private synonym to be dropped does not exist"));
    if (at(i, "DATABASE") && at(i + 1, "LINK")) {
      if (isPublic) need(QStringLiteral("DROP PUBLIC DATABASE LINK"), 0);
      return;
    }
    if (at(i, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), i + 1, oraTableNotFound, noTable);
    if (at(i, "VIEW")) return needAny("DROP", QStringLiteral("VIEW"), i + 1, oraTableNotFound, noTable);
    if (at(i, "INDEX")) return needAny("DROP", QStringLiteral("INDEX"), i + 1, 1418, QStringLiteral("specified index does not exist"));
    if (const QString kind = unitKind(i); !kind.isEmpty()) return needAny("DROP", kind, afterKind(i), 4043, noObject);
    return;
  }
  if (at(0, "ALTER")) {
    if (at(1, "TABLE")) {
      QString owner, name;
      if (!target(2, owner, name) || owner == user) return;
      if (p->HasObject(owner, name, QStringLiteral("ALTER"), QStringLiteral("ALTER ANY TABLE"))) return;
      if (!p->SeesObject(owner, name)) throw EOraError(oraTableNotFound, noTable, pos(2));
      throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos(2));
    }
    if (at(1, "USER") && isName(t, 2)) {
      // A user may change its own password, and nothing else of its account.
      if (t[2].name() == user && at(3, "IDENTIFIED") && t.size() <= 6) return;
      return need(QStringLiteral("ALTER USER"), 0);
    }
    if (at(1, "ROLE")) return need(QStringLiteral("ALTER ANY ROLE"), 0);
    if (const QString kind = unitKind(1); !kind.isEmpty()) return needAny("ALTER", kind, afterKind(1), 4043, noObject);
    return;
  }
  if (at(0, "FLASHBACK") && at(1, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), 2, 38305, QStringLiteral("object not in RECYCLE BIN"));
  if (at(0, "PURGE")) {
    if (at(1, "DBA_RECYCLEBIN")) return need(QStringLiteral("PURGE DBA_RECYCLEBIN"), 1);
    if (at(1, "TABLE")) return needAny("DROP", QStringLiteral("TABLE"), 2, 38307, QStringLiteral("object not in RECYCLE BIN"));
    return;
  }
  if (at(0, "ANALYZE") && at(1, "TABLE")) return needAny("ANALYZE", QString(), 2, oraTableNotFound, noTable);
}

std::unique_ptr<OraCursor> OraExtension::ddl(const QString& sql, std::vector<OraBind>& binds) {
  Toks t = SignificantTokens(sql);
  while (!t.empty() && (t.back().kind == SqlToken::Semicolon || t.back().isOp("/"))) t.pop_back();
  CheckReservedWords(t);  // the names ALTER TABLE defines, which no translation reads
  sqlite3* db = FHost.db;
  const QString schema = FHost.schema;
  auto finish = [&](std::unique_ptr<OraCursor> c = nullptr) {
    Touch();
    return c ? std::move(c) : std::make_unique<OraDoneCursor>();
  };
  auto commitFirst = [&] { FHost.commit(); };
  auto at = [&](size_t i, const char* w) { return i < t.size() && t[i].isWord(w); };
  auto endAt = [&](size_t i) {
    if (i < t.size()) notProperlyEnded(t, i, sql);
  };

  checkPrivileges(t, sql);
  if (FPlsql->CreateUnit(sql)) return finish();

  if (at(0, "CREATE")) {
    size_t i = 1;
    bool orReplace = false, force = false, isPublic = false;
    if (at(i, "OR") && at(i + 1, "REPLACE")) orReplace = true, i += 2;
    if (at(i, "FORCE") || (at(i, "NO") && at(i + 1, "FORCE"))) force = at(i, "FORCE"), i += at(i, "NO") ? 2 : 1;
    if (at(i, "PUBLIC")) isPublic = true, ++i;
    if (at(i, "VIEW")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      size_t as = i;
      int depth = 0;
      for (; as < t.size(); ++as) {
        if (t[as].kind == SqlToken::LParen) ++depth;
        else if (t[as].kind == SqlToken::RParen) --depth;
        else if (depth == 0 && t[as].isWord("AS")) break;
      }
      if (as + 1 >= t.size()) notProperlyEnded(t, as, sql);
      const QString columns = sql.mid(t[i - 1].pos + t[i - 1].len, t[as].pos - t[i - 1].pos - t[i - 1].len).trimmed();
      // WITH READ ONLY and WITH CHECK OPTION [CONSTRAINT name] are no part of the
      // query; the engine writes through no view, so both hold as they are.
      size_t last = t.size() - 1;
      if (last > as + 3 && t[last - 1].isWord("CONSTRAINT") && t[last - 2].isWord("OPTION")) last -= 2;
      if (last > as + 3 && t[last - 2].isWord("WITH") &&
          ((t[last - 1].isWord("READ") && t[last].isWord("ONLY")) || (t[last - 1].isWord("CHECK") && t[last].isWord("OPTION"))))
        last -= 3;
      const QString query = sql.mid(t[as + 1].pos, t[last].pos + t[last].len - t[as + 1].pos);
      commitFirst();
      const QString target = owner == schema ? QString() : QuoteName(owner) + u'.';
      // A query that does not compile leaves everything as it was (the view
      // it would replace included), as on the server: the engine itself would
      // store a view over a missing column.
      if (!force && owner == schema) {
        std::vector<OraBind> copy = binds;
        OraExecOptions describe;
        describe.describeOnly = true;
        try {
          FHost.run(query, copy, describe);
        } catch (EOraError& e) {
          e.SetErrorOffset(e.ErrorOffset() + t[as + 1].pos);  // where it is in the whole statement
          throw;
        }
      }
      if (orReplace) {
        std::vector<OraBind> none;
        try {
          FHost.run(QStringLiteral("DROP VIEW %1%2").arg(target, QuoteName(name)), none, {});
        } catch (const EOraError& e) {
          if (e.ErrorCode() != oraTableNotFound && e.ErrorCode() != oraInternal) throw;
        }
      }
      std::vector<OraBind> copy = binds;
      QString text = QStringLiteral("CREATE VIEW %1%2 %3 AS %4").arg(target, QuoteName(name), columns, ownNamesBare(query, owner));
      try {
        FHost.run(text, copy, {});
      } catch (const EOraError&) {
        if (!force) throw;
        // FORCE: stored even though it does not compile; it cannot be read.
        throw EOraError(4063, QStringLiteral("view \"%1\".\"%2\" has errors").arg(owner, name));
      }
      step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.VIEWTEXT$ VALUES (?, ?, ?)"), {owner, name, query});
      recordObject(owner, name, QStringLiteral("VIEW"));
      FHost.schemasChanged();
      return finish();
    }
    if (at(i, "SYNONYM")) {
      ++i;
      QString owner, name, towner, tname, link;
      objectName(t, i, schema, owner, name, sql);
      if (isPublic) owner = QStringLiteral("PUBLIC");
      if (!at(i, "FOR")) notProperlyEnded(t, i, sql);
      ++i;
      objectName(t, i, schema, towner, tname, sql);
      if (i + 1 < t.size() && t[i].isOp("@")) link = t[i + 1].name(), i += 2;
      endAt(i);
      commitFirst();
      if (!orReplace && exists(db, QStringLiteral("SELECT 1 FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name}))
        throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), t[0].pos);
      step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.SYN$ VALUES (?, ?, ?, ?, ?, ?)"), {owner, name, towner, tname, link, now()});
      return finish();
    }
    if (at(i, "DATABASE") && at(i + 1, "LINK")) {
      i += 2;
      QString owner, name;
      owner = isPublic ? QStringLiteral("PUBLIC") : schema;
      // A link name may hold dots (domain): read it up to CONNECT/USING.
      QString link;
      while (i < t.size() && !t[i].isWord("CONNECT") && !t[i].isWord("USING")) link += t[i++].text.toUpper();
      QString user, host;
      if (at(i, "CONNECT") && at(i + 1, "TO")) {
        user = i + 2 < t.size() ? t[i + 2].name() : QString();
        i += 3;
        // The password is not kept: a link of the embedded engine never connects.
        if (at(i, "IDENTIFIED") && at(i + 1, "BY")) i += 3;
      }
      if (at(i, "USING") && i + 1 < t.size() && t[i + 1].kind == SqlToken::String) host = stringValue(t[i + 1]), i += 2;
      endAt(i);
      if (link.isEmpty()) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t[0].pos);
      commitFirst();
      if (exists(db, QStringLiteral("SELECT 1 FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {owner, link}))
        throw EOraError(2011, QStringLiteral("duplicate database link name"), t[0].pos);
      step(db, QStringLiteral("INSERT INTO SYS.LINK$ VALUES (?, ?, ?, ?, ?)"), {owner, link, user.isEmpty() ? schema : user, host, now()});
      return finish();
    }
    if (at(i, "ROLE")) {
      const QString role = isName(t, i + 1) ? t[i + 1].name() : QString();
      if (role.isEmpty()) throw EOraError(1937, QStringLiteral("missing or invalid role name"), t[0].pos);
      commitFirst();
      if (exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ? UNION ALL SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {role, role}))
        throw EOraError(1921, QStringLiteral("role name '%1' conflicts with another user or role name").arg(role), t[i + 1].pos);
      step(db, QStringLiteral("INSERT INTO SYS.ROLE$ (ROLE, CREATED) VALUES (?, ?)"), {role, now()});
      return finish();
    }
    if (at(i, "USER")) {
      if (!isName(t, i + 1) || !at(i + 2, "IDENTIFIED") || !at(i + 3, "BY") || i + 4 >= t.size())
        throw EOraError(1935, QStringLiteral("missing user or role name"), t[0].pos);
      // A quoted name keeps its case and may hold more than letters and digits.
      const QString user = OraServerCatalog::NormalizeName(t[i + 1].kind == SqlToken::QuotedIdent ? t[i + 1].text : t[i + 1].name());
      QString password = t[i + 4].kind == SqlToken::QuotedIdent ? t[i + 4].name() : t[i + 4].text;
      i += 5;
      QString status, tablespace, temp, profile;
      while (i < t.size()) {
        if (at(i, "PASSWORD") && at(i + 1, "EXPIRE")) status = QStringLiteral("EXPIRED"), i += 2;
        else if (at(i, "ACCOUNT") && at(i + 1, "LOCK")) status = QStringLiteral("LOCKED"), i += 2;
        else if (at(i, "ACCOUNT") && at(i + 1, "UNLOCK")) i += 2;
        else if (at(i, "DEFAULT") && at(i + 1, "TABLESPACE") && isName(t, i + 2)) tablespace = t[i + 2].name(), i += 3;
        else if (at(i, "TEMPORARY") && at(i + 1, "TABLESPACE") && isName(t, i + 2)) temp = t[i + 2].name(), i += 3;
        else if (at(i, "PROFILE") && isName(t, i + 1)) profile = t[i + 1].name(), i += 2;
        else if (at(i, "QUOTA")) {
          i += 2;
          if (at(i, "ON")) i += 2;
        } else
          notProperlyEnded(t, i, sql);
      }
      commitFirst();
      if (exists(db, QStringLiteral("SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {user}))
        throw EOraError(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(user));
      OraServerCatalog(FHost.folder).CreateUser(u'"' + user + u'"', password);  // as checked above
      // An expired password is shown, not enforced: the embedded engine has
      // no password-change dialog at logon.
      step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.USEREXT$ (USERNAME, ACCOUNT_STATUS, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE,"
                              " PROFILE, EXPIRY_DATE) VALUES (?, ?, ?, ?, ?, ?)"),
           {user, status, tablespace, temp, profile, status == u"EXPIRED" ? QVariant(now()) : QVariant()});
      // A locked account is refused at logon.
      if (status == u"LOCKED") step(db, QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'LOCKED' WHERE USERNAME = ?"), {user});
      FHost.schemasChanged();
      return finish();
    }
    // Tables and indexes are the engine's own; the catalogue notes when.
    const bool unique = at(i, "UNIQUE") || at(i, "BITMAP");
    if (at(i, "TABLE") || at(i + (unique ? 1 : 0), "INDEX") || at(i, "GLOBAL")) {
      const bool table = !at(i + (unique ? 1 : 0), "INDEX");
      size_t k = i + (unique ? 2 : 1);
      if (table && at(i, "GLOBAL")) k = i + 3;
      QString owner, name;
      objectName(t, k, schema, owner, name, sql);
      commitFirst();
      if (table) {
        auto c = FHost.run(sql, binds, {});
        recordObject(owner, name, QStringLiteral("TABLE"));
        checkViews(owner);
        return finish(std::move(c));
      }
      // The engine names the index's database on the index, never on its table.
      if (!at(k, "ON")) notProperlyEnded(t, k, sql);
      ++k;
      QString towner, tname;
      objectName(t, k, owner, towner, tname, sql);
      if (towner != owner) throw EOraError(1408, QStringLiteral("index must be in the schema of its table"), t[k - 1].pos);
      if (!(k < t.size() && t[k].kind == SqlToken::LParen)) notProperlyEnded(t, k, sql);
      int depth = 0;
      size_t close = k;
      for (; close < t.size(); ++close) {
        if (t[close].kind == SqlToken::LParen) ++depth;
        else if (t[close].kind == SqlToken::RParen && --depth == 0) break;
      }
      if (close >= t.size()) throw EOraError(907, QStringLiteral("missing right parenthesis"), int(sql.size()));
      for (size_t x = close + 1; x < t.size(); ++x)  // storage words: TABLESPACE x, LOGGING, COMPUTE STATISTICS ...
        if (!(t[x].kind == SqlToken::Ident || t[x].kind == SqlToken::Number)) notProperlyEnded(t, x, sql);
      {
        std::vector<OraBind> none;  // attaches another schema when the index goes there
        FHost.runChecked(QStringLiteral("SELECT 1 FROM %1%2 WHERE 1 = 0").arg(owner == schema ? QString() : QuoteName(owner) + u'.', QuoteName(tname)), none, {});
      }
      const QString columns = sql.mid(t[k].pos, t[close].pos + 1 - t[k].pos);
      refuseIndexedAlready(db, owner == schema ? QStringLiteral("main") : owner, tname, t, k, close);
      exec(db, QStringLiteral("CREATE %1INDEX %2.%3 ON %4 %5")
                   .arg(unique && at(i, "UNIQUE") ? QStringLiteral("UNIQUE ") : QString(),
                        QuoteName(owner == schema ? QStringLiteral("main") : owner), QuoteName(name), QuoteName(tname), columns));
      recordObject(owner, name, QStringLiteral("INDEX"));
      return finish();
    }
    return nullptr;
  }

  if (at(0, "DROP")) {
    size_t i = 1;
    bool isPublic = false;
    if (at(i, "PUBLIC")) isPublic = true, ++i;
    if (at(i, "TABLE")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      bool purge = false, cascade = false;
      while (i < t.size()) {
        if (at(i, "CASCADE") && at(i + 1, "CONSTRAINTS")) i += 2, cascade = true;
        else if (at(i, "PURGE")) purge = true, ++i;
        else notProperlyEnded(t, i, sql);
      }
      commitFirst();
      const QString target = owner == schema ? QString() : QuoteName(owner) + u'.';
      const QString alias = owner == schema ? QStringLiteral("main") : owner;
      std::vector<OraBind> none;
      FHost.runChecked(QStringLiteral("SELECT 1 FROM %1%2 WHERE 1 = 0").arg(target, QuoteName(name)), none, {});  // attaches, or ORA-00942
      InvalidateDependents(owner, name);
      // Foreign keys of other tables that reference this one: refused, or dropped with CASCADE CONSTRAINTS.
      std::vector<std::pair<QString, QString>> children;  // table, constraint
      {
        SqliteStmt refs(db, QStringLiteral("SELECT c.TABLE_NAME, c.CONSTRAINT_NAME FROM temp.\"ORA$CONS\" c JOIN temp.\"ORA$CONS\" p"
                                           " ON p.OWNER = c.R_OWNER AND p.CONSTRAINT_NAME = c.R_CONSTRAINT_NAME"
                                           " WHERE c.CONSTRAINT_TYPE = 'R' AND p.OWNER = ? AND p.TABLE_NAME = ? AND c.TABLE_NAME <> p.TABLE_NAME"));
        refs.Bind(1, owner).Bind(2, name);
        while (refs.Step()) children.push_back({refs.Text(0), refs.Text(1)});
      }
      if (!children.empty() && !cascade)
        throw EOraError(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"), t[2].pos);
      for (const auto& [child, constraint] : children)
        RebuildTable(db, alias, owner, child, [&](TableModel& m) {
          m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                             [&](const ParsedConstraint& c) { return c.name == constraint; }),
                              m.constraints.end());
        });
      if (purge) {
        auto c = FHost.runChecked(QStringLiteral("DROP TABLE %1%2").arg(target, QuoteName(name)), none, {});
      } else {
        // Into the recycle bin: the table keeps its rows under a new name.
        // The schema file and the catalogue are two files: an intent record
        // in the catalogue comes first, so that a crash between the two
        // halves is finished (or forgotten) when the server is next opened.
        QString bin;
        for (int tries = 0; tries < 8; ++tries) {
          bin = binName();
          if (!exists(db, QStringLiteral("SELECT 1 FROM SYS.RECYCLEBIN$ WHERE OBJECT_NAME = ?"), {bin})) break;
        }
        QVariant createTime;
        {
          SqliteStmt created(db, QStringLiteral("SELECT CREATED FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'"));
          if (created.Bind(1, owner).Bind(2, name).Step()) createTime = created.Value(0);
        }
        step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION, CREATETIME, DROPTIME)"
                                " VALUES (?, ?, ?, 'DROP', ?, ?)"),
             {owner, bin, name, createTime, now()});
        FaultPoint("drop-table:intent");
        try {
          inTransaction([&] {
            renameKeepingViews(db, [&] {
              exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(QuoteName(alias), QuoteName(name), QuoteName(bin)));
            });
            // Its indexes get recycle-bin names too, so the original names are free again.
            QStringList indexes;
            {
              SqliteStmt q(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL")
                                   .arg(QuoteName(alias)));
              q.Bind(1, bin);
              while (q.Step()) indexes << q.Text(0) << q.Text(1);
            }
            for (int n = 0; n + 1 < indexes.size(); n += 2) {
              const Toks it = SignificantTokens(indexes[n + 1]);
              size_t k = 1;
              while (k < it.size() && (it[k].isWord("UNIQUE") || it[k].isWord("INDEX"))) ++k;
              if (k >= it.size()) continue;
              exec(db, QStringLiteral("DROP INDEX %1.%2").arg(QuoteName(alias), QuoteName(indexes[n])));
              exec(db, indexes[n + 1].left(it[k].pos) + QuoteName(alias) + u'.' + QuoteName(binName()) + indexes[n + 1].mid(it[k].pos + it[k].len));
            }
          });
        } catch (...) {
          step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
          throw;
        }
        FaultPoint("drop-table:renamed");
        inTransaction([&] { finishPending(owner, bin, name, QStringLiteral("DROP"), createTime, now()); });
        checkViews(owner);
        return finish();
      }
      step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
      dropTriggers(owner, name);
      dropObject(owner, name, QStringLiteral("TABLE"));
      checkViews(owner);
      return finish();
    }
    if (at(i, "VIEW")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      commitFirst();
      InvalidateDependents(owner, name);
      auto c = FHost.run(sql, binds, {});
      step(db, QStringLiteral("DELETE FROM SYS.VIEWTEXT$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name});
      dropObject(owner, name, QStringLiteral("VIEW"));
      return finish();
    }
    if (at(i, "INDEX")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      commitFirst();
      FHost.run(sql, binds, {});
      dropObject(owner, name, QStringLiteral("INDEX"));
      return finish();
    }
    if (at(i, "SYNONYM")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      if (isPublic) owner = QStringLiteral("PUBLIC");
      commitFirst();
      step(db, QStringLiteral("DELETE FROM SYS.SYN$ WHERE OWNER = ? AND SYNONYM_NAME = ?"), {owner, name});
      if (sqlite3_changes(db) == 0) throw EOraError(1434, QStringLiteral("private synonym to be dropped does not exist"), t[i - 1].pos);
      return finish();
    }
    if (at(i, "DATABASE") && at(i + 1, "LINK")) {
      i += 2;
      QString link;
      while (i < t.size()) link += t[i++].text.toUpper();
      commitFirst();
      step(db, QStringLiteral("DELETE FROM SYS.LINK$ WHERE OWNER = ? AND DB_LINK = ?"), {isPublic ? QStringLiteral("PUBLIC") : schema, link});
      if (sqlite3_changes(db) == 0) throw EOraError(2024, QStringLiteral("database link not found"), t[0].pos);
      return finish();
    }
    if (at(i, "USER") && isName(t, i + 1)) {
      const QString user = t[i + 1].name();
      const bool cascade = at(i + 2, "CASCADE");
      endAt(i + (cascade ? 3 : 2));
      commitFirst();
      if (!exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ?"), {user}))
        throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(user), t[i + 1].pos);
      if (user == FHost.user || user == schema)
        throw EOraError(1940, QStringLiteral("cannot drop a user that is currently connected"), t[i + 1].pos);
      FDictionary->Refresh();
      if (!cascade && (exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$TABLES\" WHERE OWNER = ?"), {user}) ||
                       exists(db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ?"), {user}) ||
                       exists(db, QStringLiteral("SELECT 1 FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ?"), {user})))
        throw EOraError(1922, QStringLiteral("CASCADE must be specified to drop '%1'").arg(user), t[i + 1].pos);
      step(db, QStringLiteral("DELETE FROM SYS.USER$ WHERE USERNAME = ?"), {user});
      for (const char* table : {"USEREXT$ WHERE USERNAME", "ROLEGRANT$ WHERE GRANTEE", "TABPRIV$ WHERE GRANTEE", "TABPRIV$ WHERE OWNER",
                                "SYN$ WHERE OWNER", "LINK$ WHERE OWNER", "SEQ$ WHERE SEQUENCE_OWNER", "OBJ$ WHERE OWNER",
                                "SOURCE$ WHERE OWNER", "ERROR$ WHERE OWNER", "TRIGGER$ WHERE OWNER", "COM$ WHERE OWNER",
                                "STATS$ WHERE OWNER", "RECYCLEBIN$ WHERE OWNER", "CONSTATE$ WHERE OWNER", "VIEWTEXT$ WHERE OWNER",
                                "SYSAUTH$ WHERE GRANTEE", "PENDING$ WHERE OWNER"})
        step(db, QStringLiteral("DELETE FROM SYS.%1 = ?").arg(QLatin1String(table)), {user});
      // The schema's file goes too (sessions that have it open keep their handle).
      const QString file = OraServerCatalog::SchemaFile(FHost.folder, user);
      for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
      FHost.schemasChanged();
      return finish();
    }
    if (at(i, "ROLE") && isName(t, i + 1)) {
      const QString role = t[i + 1].name();
      commitFirst();
      step(db, QStringLiteral("DELETE FROM SYS.ROLE$ WHERE ROLE = ?"), {role});
      if (sqlite3_changes(db) == 0) throw EOraError(1919, QStringLiteral("role '%1' does not exist").arg(role), t[i + 1].pos);
      step(db, QStringLiteral("DELETE FROM SYS.ROLEGRANT$ WHERE GRANTED_ROLE = ? OR GRANTEE = ?"), {role, role});
      step(db, QStringLiteral("DELETE FROM SYS.TABPRIV$ WHERE GRANTEE = ?"), {role});
      step(db, QStringLiteral("DELETE FROM SYS.SYSAUTH$ WHERE GRANTEE = ?"), {role});
      return finish();
    }
    for (const char* kind : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"}) {
      if (!at(i, kind)) continue;
      QString type = QString::fromLatin1(kind);
      ++i;
      if (at(i, "BODY")) type += QStringLiteral(" BODY"), ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      commitFirst();
      QStringList types{type};
      if (type == u"PACKAGE" || type == u"TYPE") types << type + QStringLiteral(" BODY");
      int removed = 0;
      for (const QString& ty : types) {
        step(db, QStringLiteral("DELETE FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = ?"), {owner, name, ty});
        removed += sqlite3_changes(db);
        step(db, QStringLiteral("DELETE FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, ty});
        step(db, QStringLiteral("DELETE FROM SYS.ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, ty});
      }
      if (type == u"TRIGGER") step(db, QStringLiteral("DELETE FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, name});
      if (removed == 0) throw EOraError(4043, QStringLiteral("object %1 does not exist").arg(name), t[1].pos);
      return finish();
    }
    return nullptr;
  }

  if (at(0, "FLASHBACK") && at(1, "TABLE")) {
    size_t i = 2;
    QString owner, name;
    objectName(t, i, schema, owner, name, sql);
    if (!(at(i, "TO") && at(i + 1, "BEFORE") && at(i + 2, "DROP"))) notProperlyEnded(t, i, sql);
    i += 3;
    QString newName = name;
    if (at(i, "RENAME") && at(i + 1, "TO") && isName(t, i + 2)) newName = t[i + 2].name(), i += 3;
    endAt(i);
    commitFirst();
    SqliteStmt q(db, QStringLiteral("SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND (ORIGINAL_NAME = ? OR OBJECT_NAME = ?)"
                                    " AND TYPE = 'TABLE' ORDER BY DROPTIME DESC LIMIT 1"));
    if (!q.Bind(1, owner).Bind(2, name).Bind(3, name).Step())
      throw EOraError(38305, QStringLiteral("object not in RECYCLE BIN"), t[2].pos);
    const QString bin = q.Text(0);
    const QString target = owner == schema ? QString() : QuoteName(owner) + u'.';
    std::vector<OraBind> none;
    step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION) VALUES (?, ?, ?, 'FLASHBACK')"),
         {owner, bin, newName});
    try {
      renameKeepingViews(db, [&] {
        FHost.runChecked(QStringLiteral("ALTER TABLE %1%2 RENAME TO %3").arg(target, QuoteName(bin), QuoteName(newName)), none, {});
      });
    } catch (const EOraError& e) {
      step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
      if (e.ErrorCode() == oraNameInUse) throw EOraError(38312, QStringLiteral("original name is used by an existing object"), t[2].pos);
      throw;
    }
    FaultPoint("flashback-table:renamed");
    inTransaction([&] { finishPending(owner, bin, newName, QStringLiteral("FLASHBACK"), QVariant(), QVariant()); });
    checkViews(owner);
    return finish();
  }

  if (at(0, "PURGE")) {
    std::vector<std::pair<QString, QString>> victims;  // owner, bin name
    if (at(1, "RECYCLEBIN") || (at(1, "DBA_RECYCLEBIN"))) {
      SqliteStmt q(db, at(1, "RECYCLEBIN") ? QStringLiteral("SELECT OWNER, OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND TYPE = 'TABLE'")
                                           : QStringLiteral("SELECT OWNER, OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE ? IS NOT NULL AND TYPE = 'TABLE'"));
      q.Bind(1, FHost.user);
      while (q.Step()) victims.push_back({q.Text(0), q.Text(1)});
      endAt(2);
    } else if (at(1, "TABLE")) {
      size_t i = 2;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      endAt(i);
      SqliteStmt q(db, QStringLiteral("SELECT OBJECT_NAME FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND (ORIGINAL_NAME = ? OR OBJECT_NAME = ?)"
                                      " AND TYPE = 'TABLE' ORDER BY DROPTIME LIMIT 1"));
      if (!q.Bind(1, owner).Bind(2, name).Bind(3, name).Step())
        throw EOraError(38307, QStringLiteral("object not in RECYCLE BIN"), t[2].pos);
      victims.push_back({owner, q.Text(0)});
    } else
      notProperlyEnded(t, 1, sql);
    commitFirst();
    for (const auto& [owner, bin] : victims) {
      std::vector<OraBind> none;
      step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.PENDING$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION) VALUES (?, ?, ?, 'PURGE')"),
           {owner, bin, bin});
      try {
        FHost.runChecked(QStringLiteral("DROP TABLE %1%2").arg(owner == schema ? QString() : QuoteName(owner) + u'.', QuoteName(bin)), none, {});
      } catch (const EOraError& e) {
        // A recycle-bin row whose table a crash already took goes too.
        if (e.ErrorCode() != oraTableNotFound) {
          step(db, QStringLiteral("DELETE FROM SYS.PENDING$ WHERE OWNER = ? AND OBJECT_NAME = ?"), {owner, bin});
          throw;
        }
      }
      FaultPoint("purge-table:dropped");
      inTransaction([&] { finishPending(owner, bin, bin, QStringLiteral("PURGE"), QVariant(), QVariant()); });
    }
    return finish();
  }

  if (at(0, "GRANT") || at(0, "REVOKE")) {
    const bool grant = at(0, "GRANT");
    size_t i = 1;
    QStringList privileges;
    QString current;
    while (i < t.size() && !t[i].isWord("ON") && !t[i].isWord(grant ? "TO" : "FROM")) {
      if (t[i].kind == SqlToken::Comma) privileges << current, current.clear();
      else current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + t[i].text.toUpper();
      ++i;
    }
    if (!current.isEmpty()) privileges << current;
    QString owner, object;
    const bool onObject = at(i, "ON");
    if (onObject) {
      ++i;
      objectName(t, i, schema, owner, object, sql);
    }
    if (!at(i, grant ? "TO" : "FROM")) notProperlyEnded(t, i, sql);
    ++i;
    QStringList grantees;
    while (isName(t, i)) {
      grantees << t[i].name();
      ++i;
      if (i < t.size() && t[i].kind == SqlToken::Comma) ++i;
      else break;
    }
    bool option = false;
    if (grant && at(i, "WITH") && (at(i + 1, "ADMIN") || at(i + 1, "GRANT")) && at(i + 2, "OPTION")) option = true, i += 3;
    if (!grant && at(i, "CASCADE") && at(i + 1, "CONSTRAINTS")) i += 2;
    endAt(i);
    if (privileges.isEmpty() || grantees.isEmpty()) throw EOraError(990, QStringLiteral("missing or invalid privilege"), t[0].pos);
    for (QString& priv : privileges)
      if (priv == u"ALL PRIVILEGES" && onObject) priv = QStringLiteral("ALL");
    const auto isRole = [&](const QString& name) { return exists(db, QStringLiteral("SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"), {name}); };
    // Only the owner, a holder WITH GRANT / ADMIN OPTION or the GRANT ANY
    // privileges pass a privilege on.
    if (const OraPrivileges* p = FHost.privileges) {
      for (const QString& priv : privileges) {
        bool ok;
        if (onObject) {
          ok = priv == u"ALL" ? owner == p->User() || p->HasSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE"))
                              : p->CanGrantObject(owner, object, priv);
          if (!ok && !p->SeesObject(owner, object))
            throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), t[0].pos);
        } else {
          ok = isRole(priv) ? p->CanAdminRole(priv) : p->CanAdminSystem(priv);
        }
        if (!ok) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), t[0].pos);
      }
    }
    commitFirst();
    for (const QString& grantee : grantees) {
      if (grantee != u"PUBLIC" &&
          !exists(db, QStringLiteral("SELECT 1 FROM SYS.USER$ WHERE USERNAME = ? UNION ALL SELECT 1 FROM SYS.ROLE$ WHERE ROLE = ?"),
                  {grantee, grantee}))
        throw EOraError(1917, QStringLiteral("user or role '%1' does not exist").arg(grantee), t[0].pos);
      for (QString priv : privileges) {
        const QStringList expanded = onObject && priv == u"ALL"
                                         ? QStringList{QStringLiteral("ALTER"), QStringLiteral("DELETE"), QStringLiteral("INDEX"),
                                                       QStringLiteral("INSERT"), QStringLiteral("REFERENCES"), QStringLiteral("SELECT"),
                                                       QStringLiteral("UPDATE")}
                                         : QStringList{priv};
        for (const QString& p : expanded) {
          if (onObject) {
            if (grant)
              step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.TABPRIV$ VALUES (?, ?, ?, ?, ?, ?)"),
                   {grantee, owner, object, FHost.privileges ? FHost.privileges->User() : FHost.user, p,
                    option ? QStringLiteral("YES") : QStringLiteral("NO")});
            else
              step(db, QStringLiteral("DELETE FROM SYS.TABPRIV$ WHERE GRANTEE = ? AND OWNER = ? AND TABLE_NAME = ? AND PRIVILEGE = ?"),
                   {grantee, owner, object, p});
          } else if (isRole(p)) {
            if (grant)
              step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.ROLEGRANT$ VALUES (?, ?, ?, 'YES')"),
                   {grantee, p, option ? QStringLiteral("YES") : QStringLiteral("NO")});
            else
              step(db, QStringLiteral("DELETE FROM SYS.ROLEGRANT$ WHERE GRANTEE = ? AND GRANTED_ROLE = ?"), {grantee, p});
          } else if (grant) {
            step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.SYSAUTH$ (GRANTEE, PRIVILEGE, ADMIN_OPTION) VALUES (?, ?, ?)"),
                 {grantee, p, option ? QStringLiteral("YES") : QStringLiteral("NO")});
          } else {
            step(db, QStringLiteral("DELETE FROM SYS.SYSAUTH$ WHERE GRANTEE = ? AND PRIVILEGE = ?"), {grantee, p});
          }
        }
      }
    }
    return finish();
  }

  if (at(0, "ALTER")) {
    size_t i = 1;
    if (at(i, "TABLE")) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      if ((at(i, "ENABLE") || at(i, "DISABLE")) && at(i + 1, "CONSTRAINT") && isName(t, i + 2)) {
        const bool enable = at(i, "ENABLE");
        const QString constraint = t[i + 2].name();
        i += 3;
        if (at(i, "CASCADE")) ++i;
        if (at(i, "KEEP") || at(i, "DROP")) i += 2;
        endAt(i);
        commitFirst();
        FDictionary->Refresh();
        if (!exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$CONS\" WHERE OWNER = ? AND TABLE_NAME = ? AND CONSTRAINT_NAME = ?"),
                    {owner, name, constraint}))
          throw EOraError(2431, QStringLiteral("cannot disable constraint (%1) - no such constraint").arg(constraint), t[i - 1].pos);
        // The status is recorded; the engine keeps checking the constraint.
        if (enable) step(db, QStringLiteral("DELETE FROM SYS.CONSTATE$ WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {owner, constraint});
        else step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.CONSTATE$ VALUES (?, ?, 'DISABLED')"), {owner, constraint});
        return finish();
      }
      commitFirst();
      alterTable(sql, t, i, owner, name);
      // A renamed table is noted under its new name (the old one is free again).
      if (at(i, "RENAME") && at(i + 1, "TO") && isName(t, i + 2)) name = t[i + 2].name();
      recordObject(owner, name, QStringLiteral("TABLE"));
      InvalidateDependents(owner, name);
      checkViews(owner);
      return finish();
    }
    if (at(i, "TRIGGER") && ((at(i + 2, "RENAME") && at(i + 3, "TO")) || (at(i + 4, "RENAME") && at(i + 5, "TO")))) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      i += 2;
      if (!isName(t, i)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), i < t.size() ? t[i].pos : int(sql.size()));
      const QString to = t[i].name();
      endAt(i + 1);
      commitFirst();
      renameTrigger(owner, name, to, t[2].pos, t[i].pos);
      return finish();
    }
    if (at(i, "TRIGGER") && (at(i + 2, "ENABLE") || at(i + 2, "DISABLE") || at(i + 4, "ENABLE") || at(i + 4, "DISABLE"))) {
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      const bool enable = at(i, "ENABLE");
      endAt(i + 1);
      commitFirst();
      step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET STATUS = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"),
           {enable ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"), owner, name});
      if (sqlite3_changes(db) == 0) throw EOraError(4080, QStringLiteral("trigger '%1' does not exist").arg(name), t[2].pos);
      return finish();
    }
    for (const char* kind : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE", "VIEW"}) {
      if (!at(i, kind)) continue;
      ++i;
      QString owner, name;
      objectName(t, i, schema, owner, name, sql);
      if (!at(i, "COMPILE")) return nullptr;
      QString type = QString::fromLatin1(kind);
      if (at(i + 1, "BODY")) type += QStringLiteral(" BODY");
      commitFirst();
      if (type != u"VIEW") FPlsql->Compile(owner, name, type);
      return finish();
    }
    if (at(i, "USER") && isName(t, i + 1)) {
      const QString user = t[i + 1].name();
      i += 2;
      const bool password = at(i, "IDENTIFIED") && at(i + 1, "BY") && i + 2 < t.size();
      const size_t account = password ? i + 3 : i;
      const bool lockClause = at(account, "ACCOUNT") && (at(account + 1, "LOCK") || at(account + 1, "UNLOCK"));
      if (password && account != t.size() && !lockClause) notProperlyEnded(t, account, sql);
      if (lockClause && account + 2 != t.size()) notProperlyEnded(t, account + 2, sql);
      if (password || lockClause) {
        commitFirst();
        if (password)
          OraServerCatalog(FHost.folder).SetPassword(user, t[i + 2].kind == SqlToken::QuotedIdent ? t[i + 2].name() : t[i + 2].text);
        if (!lockClause) return finish();
        // An unlock also forgets the failed logons that locked the account.
        const bool lock = at(account + 1, "LOCK");
        step(db, lock ? QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'LOCKED', LOCKED_AT = NULL WHERE USERNAME = ?")
                      : QStringLiteral("UPDATE SYS.USER$ SET ACCOUNT_STATUS = 'OPEN', FAILED_LOGINS = 0, LOCKED_AT = NULL WHERE USERNAME = ?"),
             {user});
        if (sqlite3_changes(db) == 0) throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(user), t[2].pos);
        step(db, QStringLiteral("UPDATE SYS.USEREXT$ SET ACCOUNT_STATUS = NULL, LOCK_DATE = ? WHERE USERNAME = ?"),
             {lock ? QVariant(now()) : QVariant(), user});
        return finish();
      }
      if (at(i, "DEFAULT") && at(i + 1, "ROLE")) {
        commitFirst();
        i += 2;
        if (at(i, "ALL")) {
          step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'YES' WHERE GRANTEE = ?"), {user});
        } else if (at(i, "NONE")) {
          step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'NO' WHERE GRANTEE = ?"), {user});
        } else {
          step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'NO' WHERE GRANTEE = ?"), {user});
          for (; i < t.size(); ++i)
            if (isName(t, i))
              step(db, QStringLiteral("UPDATE SYS.ROLEGRANT$ SET DEFAULT_ROLE = 'YES' WHERE GRANTEE = ? AND GRANTED_ROLE = ?"),
                   {user, t[i].name()});
        }
        return finish();
      }
    }
    return nullptr;
  }

  if (at(0, "ANALYZE") && at(1, "TABLE")) {
    size_t i = 2;
    QString owner, name;
    objectName(t, i, schema, owner, name, sql);
    commitFirst();
    std::vector<OraBind> none;
    auto c = FHost.runChecked(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(owner == schema ? QString() : QuoteName(owner) + u'.', QuoteName(name)),
                              none, {});
    std::vector<std::vector<QVariant>> rows;
    c->Fetch(1, rows);
    step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.STATS$ VALUES (?, ?, ?, ?)"), {owner, name, rows.at(0).at(0), now()});
    return finish();
  }

  if (at(0, "COMMENT") && at(1, "ON") && at(2, "MATERIALIZED"))
    throw EOraError(12003, QStringLiteral("materialized view does not exist"), t[2].pos);
  return nullptr;
}

namespace {

// The top-level comma-separated items of t[a, b), or of the parenthesised
// list when t[a] opens one.
std::vector<std::pair<size_t, size_t>> items(const Toks& t, size_t a, size_t b) {
  std::vector<std::pair<size_t, size_t>> out;
  if (a < b && t[a].kind == SqlToken::LParen) {
    int depth = 0;
    size_t close = a;
    for (size_t k = a; k < b; ++k) {
      if (t[k].kind == SqlToken::LParen) ++depth;
      else if (t[k].kind == SqlToken::RParen && --depth == 0) {
        close = k;
        break;
      }
    }
    if (close + 1 != b) notProperlyEnded(t, close + 1, QString());
    ++a, b = close;
  }
  int depth = 0;
  size_t start = a;
  for (size_t k = a; k < b; ++k) {
    if (t[k].kind == SqlToken::LParen) ++depth;
    else if (t[k].kind == SqlToken::RParen) --depth;
    else if (t[k].kind == SqlToken::Comma && depth == 0) out.push_back({start, k}), start = k + 1;
  }
  if (start < b) out.push_back({start, b});
  return out;
}

bool constraintWord(const SqlToken& k) {
  for (const char* w : {"CONSTRAINT", "NOT", "NULL", "PRIMARY", "UNIQUE", "REFERENCES", "CHECK", "DEFAULT", "FOREIGN"})
    if (k.isWord(w)) return true;
  return false;
}

QString span(const QString& sql, const Toks& t, size_t a, size_t b) {
  if (a >= b) return QString();
  return sql.mid(t[a].pos, t[b - 1].pos + t[b - 1].len - t[a].pos);
}

// A column definition or change: name [type] [DEFAULT expr] [[CONSTRAINT n] [NOT] NULL] [other constraints].
struct ColumnSpec {
  QString name, type, defaultText, notNullName;
  int nullability = 0;  // 1 NOT NULL, -1 NULL, 0 unchanged
  std::vector<ParsedConstraint> constraints;
};

ColumnSpec columnSpec(const QString& sql, const Toks& t, size_t a, size_t b) {
  ColumnSpec c;
  if (!isName(t, a)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), a < t.size() ? t[a].pos : 0);
  c.name = t[a].name();
  size_t k = a + 1;
  while (k < b && !constraintWord(t[k])) ++k;
  c.type = span(sql, t, a + 1, k);
  QString pendingName;
  while (k < b) {
    if (t[k].isWord("DEFAULT")) {
      size_t e = k + 1;
      int depth = 0;
      // NULL is the default itself right after DEFAULT (or after an operator); after a value it makes the column nullable.
      const auto valueNull = [&](size_t x) { return t[x].isWord("NULL") && (x == k + 1 || t[x - 1].kind == SqlToken::Op); };
      while (e < b && !(depth == 0 && constraintWord(t[e]) && !valueNull(e))) {
        if (t[e].kind == SqlToken::LParen) ++depth;
        else if (t[e].kind == SqlToken::RParen) --depth;
        ++e;
      }
      c.defaultText = span(sql, t, k + 1, e);
      k = e;
    } else if (t[k].isWord("CONSTRAINT") && k + 1 < b) {
      pendingName = t[k + 1].name();
      k += 2;
    } else if (t[k].isWord("NOT") && k + 1 < b && t[k + 1].isWord("NULL")) {
      c.nullability = 1, c.notNullName = pendingName, pendingName.clear();
      k += 2;
    } else if (t[k].isWord("NULL")) {
      c.nullability = -1;
      ++k;
    } else {
      // The rest is inline key, reference or check constraints.
      const QString text = QuoteName(c.name) + u' ' + (c.type.isEmpty() ? QStringLiteral("NUMBER") : c.type) + u' ' +
                           (pendingName.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + QuoteName(pendingName) + u' ') +
                           span(sql, t, k, b);
      for (const ParsedConstraint& p : ParseCreateTable(QStringLiteral("CREATE TABLE X (") + text + u')').constraints)
        if (!p.notNull) c.constraints.push_back(p);
      break;
    }
  }
  return c;
}

void nameConstraint(ParsedConstraint& c, const TableModel& m) {
  if (!c.name.isEmpty()) return;
  int n = int(m.constraints.size()) + 1000;
  do c.name = GeneratedConstraintName(m.owner, m.name, n++);
  while (std::any_of(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.name == c.name; }));
}

}  // namespace

void OraExtension::alterTable(const QString& sql, const Toks& t, size_t i, const QString& owner, const QString& table) {
  sqlite3* db = FHost.db;
  auto at = [&](size_t k, const char* w) { return k < t.size() && t[k].isWord(w); };
  const size_t end = t.size();
  if (i >= end) notProperlyEnded(t, i, sql);
  // Other schemas are reached through the ordinary path first, which attaches them.
  const QString alias = owner == FHost.schema ? QStringLiteral("main") : owner;
  {
    std::vector<OraBind> none;
    FHost.runChecked(QStringLiteral("SELECT 1 FROM %1%2 WHERE 1 = 0").arg(owner == FHost.schema ? QString() : QuoteName(owner) + u'.', QuoteName(table)),
                     none, {});
  }
  auto comments = [&](const QString& update, const QVariantList& args) { step(db, update, args); };

  if (at(i, "RENAME") && at(i + 1, "TO") && isName(t, i + 2)) {
    const QString to = t[i + 2].name();
    if (i + 3 < end) notProperlyEnded(t, i + 3, sql);
    renameKeepingViews(db, [&] { exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(QuoteName(alias), QuoteName(table), QuoteName(to))); });
    for (const char* update : {"UPDATE SYS.COM$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                               "UPDATE SYS.OBJ$ SET OBJECT_NAME = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'",
                               "UPDATE SYS.TABPRIV$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                               "UPDATE SYS.STATS$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                               "UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"})
      comments(QString::fromLatin1(update), {to, owner, table});
    return;
  }
  if (at(i, "RENAME") && at(i + 1, "COLUMN") && isName(t, i + 2) && at(i + 3, "TO") && isName(t, i + 4)) {
    if (i + 5 < end) notProperlyEnded(t, i + 5, sql);
    const QString from = t[i + 2].name(), to = t[i + 4].name();
    exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME COLUMN %3 TO %4").arg(QuoteName(alias), QuoteName(table), QuoteName(from), QuoteName(to)));
    comments(QStringLiteral("UPDATE SYS.COM$ SET COLUMN_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {to, owner, table, from});
    return;
  }
  if (at(i, "DROP") && at(i + 1, "UNUSED") && at(i + 2, "COLUMNS")) return;  // unused columns are gone already

  std::function<void(TableModel&)> change;
  QStringList droppedColumns;
  std::vector<ParsedConstraint> added;  // the constraints ADD puts on the table's rows
  if (at(i, "ADD")) {
    change = [&, from = i + 1](TableModel& m) {
      for (auto [a, b] : items(t, from, end)) {
        for (size_t k = a; k + 1 < b; ++k)  // checked at COMMIT on the server, at each statement here
          if (t[k].isWord("INITIALLY") && t[k + 1].isWord("DEFERRED"))
            throw EOraError(3001, QStringLiteral("unimplemented feature: deferred constraints in the embedded database"), t[k].pos);
        if (t[a].isWord("CONSTRAINT") || t[a].isWord("PRIMARY") || t[a].isWord("UNIQUE") || t[a].isWord("FOREIGN") || t[a].isWord("CHECK")) {
          for (ParsedConstraint p : ParseCreateTable(QStringLiteral("CREATE TABLE X (") + span(sql, t, a, b) + u')').constraints) {
            if (!p.name.isEmpty() && m.constraint(p.name))
              throw EOraError(2264, QStringLiteral("name already used by an existing constraint"), t[a].pos);
            if (p.type == 'P' && std::any_of(m.constraints.begin(), m.constraints.end(), [](const ParsedConstraint& x) { return x.type == 'P'; }))
              throw EOraError(2260, QStringLiteral("table can have only one primary key"), t[a].pos);
            for (const QString& col : p.columns)
              if (!m.column(col)) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(col), t[a].pos);
            nameConstraint(p, m);
            m.constraints.push_back(p);
            added.push_back(p);
          }
          continue;
        }
        for (size_t k = a; k + 1 < b; ++k)
          if (t[k].isWord("AS") && t[k + 1].isWord("IDENTITY"))
            throw EOraError(3001, QStringLiteral("unimplemented feature: identity columns in the embedded database"), t[k + 1].pos);
        ColumnSpec c = columnSpec(sql, t, a, b);
        if (m.column(c.name)) throw EOraError(1430, QStringLiteral("column being added already exists in table"), t[a].pos);
        if (c.type.isEmpty()) throw EOraError(902, QStringLiteral("invalid datatype"), t[a].pos);
        m.columns.push_back({c.name, c.type, c.defaultText, c.nullability == 1, c.notNullName, QString()});
        for (ParsedConstraint p : c.constraints) nameConstraint(p, m), m.constraints.push_back(p);
      }
    };
  } else if (at(i, "MODIFY")) {
    change = [&, from = i + 1](TableModel& m) {
      for (auto [a, b] : items(t, from, end)) {
        ColumnSpec c = columnSpec(sql, t, a, b);
        TableColumnDef* col = m.column(c.name);
        if (!col) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(c.name), t[a].pos);
        if (!c.type.isEmpty()) col->type = c.type;
        if (!c.defaultText.isEmpty()) col->defaultText = c.defaultText.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QString() : c.defaultText;
        if (c.nullability == 1) {
          if (col->notNull) throw EOraError(1442, QStringLiteral("column to be modified to NOT NULL is already NOT NULL"), t[a].pos);
          col->notNull = true, col->notNullName = c.notNullName;
        } else if (c.nullability == -1) {
          if (!col->notNull) throw EOraError(1451, QStringLiteral("column to be modified to NULL cannot be modified to NULL"), t[a].pos);
          col->notNull = false, col->notNullName.clear();
        }
        for (ParsedConstraint p : c.constraints) nameConstraint(p, m), m.constraints.push_back(p);
      }
    };
  } else if (at(i, "DROP") && (at(i + 1, "CONSTRAINT") || at(i + 1, "PRIMARY") || at(i + 1, "UNIQUE"))) {
    change = [&](TableModel& m) {
      size_t k = i + 1;
      auto found = m.constraints.end();
      if (at(k, "CONSTRAINT") && isName(t, k + 1)) {
        const QString n = t[k + 1].name();
        found = std::find_if(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.name == n; });
        if (found == m.constraints.end()) {
          // A named NOT NULL lives with its column.
          for (TableColumnDef& col : m.columns)
            if (col.notNull && col.notNullName == n) {
              col.notNull = false, col.notNullName.clear();
              return;
            }
        }
        k += 2;
      } else if (at(k, "PRIMARY") && at(k + 1, "KEY")) {
        found = std::find_if(m.constraints.begin(), m.constraints.end(), [](const ParsedConstraint& x) { return x.type == 'P'; });
        k += 2;
      } else if (at(k, "UNIQUE")) {
        ++k;
        QStringList cols;
        if (k < end && t[k].kind == SqlToken::LParen)
          for (++k; k < end && t[k].kind != SqlToken::RParen; ++k)
            if (isName(t, k)) cols << t[k].name();
        ++k;
        found = std::find_if(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.type == 'U' && x.columns == cols; });
      }
      if (found == m.constraints.end()) throw EOraError(2443, QStringLiteral("Cannot drop constraint  - nonexistent constraint"), t[i].pos);
      m.constraints.erase(found);
      while (k < end && (at(k, "CASCADE") || at(k, "KEEP") || at(k, "DROP") || at(k, "INDEX"))) ++k;
      if (k < end) notProperlyEnded(t, k, sql);
    };
  } else if (at(i, "RENAME") && at(i + 1, "CONSTRAINT") && isName(t, i + 2) && at(i + 3, "TO") && isName(t, i + 4)) {
    const QString from = t[i + 2].name(), to = t[i + 4].name();
    change = [&, from, to](TableModel& m) {
      if (m.constraint(to)) throw EOraError(2264, QStringLiteral("name already used by an existing constraint"), t[i + 4].pos);
      if (ParsedConstraint* c = m.constraint(from)) {
        c->name = to;
        return;
      }
      for (TableColumnDef& col : m.columns)
        if (col.notNullName == from) {
          col.notNullName = to;
          return;
        }
      throw EOraError(23292, QStringLiteral("The constraint does not exist"), t[i + 2].pos);
    };
    step(db, QStringLiteral("UPDATE SYS.CONSTATE$ SET CONSTRAINT_NAME = ? WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {to, owner, from});
  } else if ((at(i, "DROP") && (at(i + 1, "COLUMN") || (i + 1 < end && t[i + 1].kind == SqlToken::LParen))) ||
             (at(i, "SET") && at(i + 1, "UNUSED"))) {
    // An unused column can never be used again: it goes at once.
    size_t k = at(i, "SET") ? i + 2 : i + 1;
    if (at(k, "COLUMN")) {
      ++k;
      if (isName(t, k)) droppedColumns << t[k++].name();
    } else if (k < end && t[k].kind == SqlToken::LParen) {
      for (++k; k < end && t[k].kind != SqlToken::RParen; ++k)
        if (isName(t, k)) droppedColumns << t[k].name();
      ++k;
    }
    while (k < end && (at(k, "CASCADE") || at(k, "CONSTRAINTS") || at(k, "CHECKPOINT") || t[k].kind == SqlToken::Number)) ++k;
    if (k < end || droppedColumns.isEmpty()) notProperlyEnded(t, k, sql);
    change = [&](TableModel& m) {
      for (const QString& c : droppedColumns) {
        auto it = std::find_if(m.columns.begin(), m.columns.end(), [&](const TableColumnDef& x) { return x.name == c; });
        if (it == m.columns.end()) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(c), t[i].pos);
        m.columns.erase(it);
        // Constraints on the column go with it.
        m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                           [&](const ParsedConstraint& x) { return x.columns.contains(c); }),
                            m.constraints.end());
      }
      if (m.columns.empty()) throw EOraError(12983, QStringLiteral("cannot drop all columns in a table"), t[i].pos);
    };
  } else {
    throw EOraError(3001, QStringLiteral("unimplemented feature: this ALTER TABLE action in the embedded database"),
                    t[i].pos);
  }
  try {
    RebuildTable(db, alias, owner, table, change);
  } catch (const EOraError& e) {
    // The rows break a constraint being added: the server names it, and says which rule failed.
    const auto addedOf = [&](auto accept) {
      return std::find_if(added.begin(), added.end(), [&](const ParsedConstraint& p) { return accept(p.type); });
    };
    const QString code = e.ErrorCode() == 2293 ? QStringLiteral("C") : e.ErrorCode() == 2437 ? QStringLiteral("PU")
                         : e.ErrorCode() == 2298 ? QStringLiteral("R") : QString();
    const auto it = code.isEmpty() ? added.end() : addedOf([&](char type) { return code.contains(QLatin1Char(type)); });
    if (it == added.end()) throw;
    const QString name = owner + u'.' + it->name;
    switch (it->type) {
      case 'C': throw EOraError(2293, QStringLiteral("cannot validate (%1) - check constraint violated").arg(name), e.ErrorOffset());
      case 'P': throw EOraError(2437, QStringLiteral("cannot validate (%1) - primary key violated").arg(name), e.ErrorOffset());
      case 'U': throw EOraError(2299, QStringLiteral("cannot validate (%1) - duplicate keys found").arg(name), e.ErrorOffset());
      default: throw EOraError(2298, QStringLiteral("cannot validate (%1) - parent keys not found").arg(name), e.ErrorOffset());
    }
  }
  for (const QString& c : droppedColumns)
    step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {owner, table, c});
}

bool OraExtension::HasFunction(const QString& name) const { return FPlsql->HasFunction(name); }

QVariant OraExtension::CallFunction(const QString& name, const std::vector<QVariant>& args, const std::vector<QString>& names) {
  return FPlsql->CallFunction(name, args, names);
}

// ---- a table's triggers ---------------------------------------------------

// The triggers of a dropped table take recycle-bin names (so their own names
// are free again) and are listed in the bin beside it, as the server does.
void OraExtension::binTriggers(const QString& owner, const QString& table, const QString& bin, const QVariant& dropTime) {
  sqlite3* db = FHost.db;
  QStringList names;
  {
    SqliteStmt q(db, QStringLiteral("SELECT TRIGGER_NAME FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"));
    q.Bind(1, owner).Bind(2, table);
    while (q.Step()) names << q.Text(0);
  }
  for (const QString& name : names) {
    QString binned;
    for (int tries = 0; tries < 8; ++tries) {
      binned = binName();
      if (!exists(db, QStringLiteral("SELECT 1 FROM SYS.RECYCLEBIN$ WHERE OBJECT_NAME = ?"), {binned})) break;
    }
    // The trigger's owner may be another user than the table's.
    QString triggerOwner = owner;
    {
      SqliteStmt q(db, QStringLiteral("SELECT OWNER FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ? AND TRIGGER_NAME = ?"));
      if (q.Bind(1, owner).Bind(2, table).Bind(3, name).Step()) triggerOwner = q.Text(0);
    }
    renameUnit(triggerOwner, name, binned);
    step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"), {bin, triggerOwner, binned});
    step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.RECYCLEBIN$ (OWNER, OBJECT_NAME, ORIGINAL_NAME, TYPE, TS_NAME, DROPTIME, CAN_UNDROP,"
                            " CAN_PURGE) VALUES (?, ?, ?, 'TRIGGER', 'USERS', ?, 'NO', 'NO')"),
         {triggerOwner, binned, name, dropTime});
  }
}

// FLASHBACK TABLE: the triggers are on the table again; like the server,
// they keep their recycle-bin names.
void OraExtension::restoreTriggers(const QString& owner, const QString& bin, const QString& table) {
  step(FHost.db, QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE TYPE = 'TRIGGER' AND EXISTS (SELECT 1 FROM SYS.TRIGGER$ g"
                                " WHERE g.OWNER = RECYCLEBIN$.OWNER AND g.TRIGGER_NAME = RECYCLEBIN$.OBJECT_NAME"
                                " AND g.TABLE_OWNER = ? AND g.TABLE_NAME = ?)"),
       {owner, bin});
  step(FHost.db, QStringLiteral("UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"), {table, owner, bin});
}

// DROP TABLE ... PURGE and PURGE: the table's triggers are gone with it.
void OraExtension::dropTriggers(const QString& owner, const QString& table) {
  sqlite3* db = FHost.db;
  std::vector<std::pair<QString, QString>> triggers;
  {
    SqliteStmt q(db, QStringLiteral("SELECT OWNER, TRIGGER_NAME FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"));
    q.Bind(1, owner).Bind(2, table);
    while (q.Step()) triggers.push_back({q.Text(0), q.Text(1)});
  }
  for (const auto& [triggerOwner, name] : triggers) {
    for (const char* table : {"OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE", "SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE",
                              "ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE"})
      step(db, QStringLiteral("DELETE FROM SYS.%1 = 'TRIGGER'").arg(QLatin1String(table)), {triggerOwner, name});
    step(db, QStringLiteral("DELETE FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {triggerOwner, name});
    step(db, QStringLiteral("DELETE FROM SYS.RECYCLEBIN$ WHERE OWNER = ? AND OBJECT_NAME = ? AND TYPE = 'TRIGGER'"), {triggerOwner, name});
  }
  Touch();
}

// ALTER TRIGGER ... RENAME TO: ORA-04080 for a trigger that is not there,
// ORA-04081 when the new name is taken.
void OraExtension::renameTrigger(const QString& owner, const QString& name, const QString& to, int namePos, int toPos) {
  sqlite3* db = FHost.db;
  if (!exists(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, name}))
    throw EOraError(4080, QStringLiteral("trigger '%1' does not exist").arg(name), namePos);
  if (exists(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, to}))
    throw EOraError(4081, QStringLiteral("trigger '%1' already exists").arg(to), toPos);
  inTransaction([&] { renameUnit(owner, name, to); });
  Touch();
}

// A trigger's records under a new name; its stored text and description
// name it anew, so that compiling it again keeps the new name.
void OraExtension::renameUnit(const QString& owner, const QString& name, const QString& to) {
  sqlite3* db = FHost.db;
  const QString shown = to.contains(QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"))) ? to : QuoteName(to);
  // The name token after "TRIGGER [owner.]" (source) or at the start (description).
  const auto renamed = [&](const QString& text, bool afterKeyword) {
    const Toks k = SignificantTokens(text);
    size_t i = 0;
    if (afterKeyword) {
      while (i < k.size() && !k[i].isWord("TRIGGER")) ++i;
      ++i;
    }
    if (i + 2 < k.size() && k[i + 1].kind == SqlToken::Dot && isName(k, i + 2)) i += 2;
    if (!isName(k, i) || k[i].name() != name) return text;
    return text.left(k[i].pos) + shown + text.mid(k[i].pos + k[i].len);
  };
  {
    SqliteStmt q(db, QStringLiteral("SELECT LINE, TEXT FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER' ORDER BY LINE LIMIT 1"));
    if (q.Bind(1, owner).Bind(2, name).Step())
      step(db, QStringLiteral("UPDATE SYS.SOURCE$ SET TEXT = ? WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER' AND LINE = ?"),
           {renamed(q.Text(1), true), owner, name, q.Value(0)});
  }
  {
    SqliteStmt q(db, QStringLiteral("SELECT DESCRIPTION FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?"));
    if (q.Bind(1, owner).Bind(2, name).Step())
      step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET DESCRIPTION = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"),
           {renamed(q.Text(0), false), owner, name});
  }
  step(db, QStringLiteral("UPDATE SYS.TRIGGER$ SET TRIGGER_NAME = ? WHERE OWNER = ? AND TRIGGER_NAME = ?"), {to, owner, name});
  for (const char* table : {"OBJ$ SET OBJECT_NAME = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE",
                            "SOURCE$ SET NAME = ? WHERE OWNER = ? AND NAME = ? AND TYPE", "ERROR$ SET NAME = ? WHERE OWNER = ? AND NAME = ? AND TYPE"})
    step(db, QStringLiteral("UPDATE SYS.%1 = 'TRIGGER'").arg(QLatin1String(table)), {to, owner, name});
}

}  // namespace oradb
