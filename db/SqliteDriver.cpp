#include "db/SqliteDriver.h"
#include "db/PublicDual.h"
#include "db/SchemaSwitch.h"
#include "db/ServerBuiltins.h"
#include "db/DeferredConstraints.h"
#include "db/KeyCascades.h"
#include "db/SessionTemporaryRows.h"
#include "db/CrossSchemaViews.h"

#include "db/CallableFunctions.h"
#include "db/CommitAcrossFiles.h"
#include "db/DatabaseLinks.h"
#include "db/LiteralParameters.h"
#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraNumber.h"
#include "db/OraPrivileges.h"
#include "db/OraServer.h"
#include "db/SqlFunctions.h"
#include "db/SqlWords.h"
#include "db/SqlLimits.h"
#include "db/StackRoom.h"
#include "db/ExpressionTypes.h"
#include "db/SqlTranslator.h"
#include "db/StatementWords.h"
#include "db/SqliteUtil.h"
#include "db/SynonymNames.h"
#include "db/ddl/OraExtension.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/RowIdKey.h"
#include "db/ddl/SequenceOptions.h"
#include "db/dictionary/ConstraintNames.h"
#include "db/ddl/TableRebuild.h"
#include "db/ddl/ViewWrites.h"
#include "db/dictionary/OraDictionary.h"
#include "db/plsql/OraPlsql.h"
#include "db/plsql/OraTriggers.h"
#include "db/tree/OracleTree.h"
#include "db/tree/QueryTargets.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace oradb {
namespace {

constexpr int kMaxAttached = 10;  // the engine's limit, main database not counted
// How long a session waits for another session's uncommitted changes to a
// schema before its statement gives up (a server waits for ever; a tool must not hang).
constexpr int kLockWaitMs = 5000;
// What a commit writes beside the pages themselves (frame and log headers).
constexpr qint64 kLogHeadroom = 64 * 1024;
// The changed pages of a file a transaction keeps in memory before the engine
// may write them out ahead of the commit (16,384 pages of 4 KiB: 64 MiB).
constexpr int kPagesKeptUntilCommit = 16384;
// DDL does not wait for another session's uncommitted changes (the server
// answers ORA-00054 at once); this short wait only rides over another
// session's commit that is being written.
constexpr int kDdlLockWaitMs = 250;
// A query FOR UPDATE without NOWAIT or WAIT n waits as long as the server
// does: until the other session ends its transaction, or Break.
constexpr int kWaitForEverMs = std::numeric_limits<int>::max();
constexpr int oraLockWaitTimeout = 30006;  // resource busy; acquire with WAIT timeout expired

// SELECT ... FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]: whether a
// query locks what it reads, and how it waits for the lock.
struct ForUpdate {
  enum Mode { None, Wait, NoWait, WaitSeconds, SkipLocked } mode = None;
  int seconds = 0;
};

ForUpdate forUpdateOf(const QString& sql) {
  if (!sql.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive)) return {};
  const WordText t(sql);
  int depth = 0;
  for (int i = 0; i + 1 < t.Count(); ++i) {
    if (t.IsSymbol(i, "(")) ++depth;
    else if (t.IsSymbol(i, ")")) --depth;
    else if (depth == 0 && t.IsWord(i, "FOR") && t.IsWord(i + 1, "UPDATE")) {
      ForUpdate f{ForUpdate::Wait, 0};
      for (int k = i + 2; k < t.Count(); ++k) {
        if (t.IsWord(k, "NOWAIT")) f.mode = ForUpdate::NoWait;
        else if (t.IsWord(k, "WAIT") && k + 1 < t.Count() && t.Kind(k + 1) == WordKind::Number)
          f = {ForUpdate::WaitSeconds, qBound(0, t.Str(k + 1).toInt(), 24 * 3600)};
        else if (t.IsWord(k, "SKIP") && t.IsWord(k + 1, "LOCKED")) f.mode = ForUpdate::SkipLocked;
      }
      return f;
    }
  }
  return {};
}

// What a session is told when another session's uncommitted changes keep it
// from writing: the engine locks a whole schema for writing, so the other
// session's changes need not touch the same rows.
EOraError lockWaitError(bool nowait, int waitedMs) {
  const QString why = QStringLiteral("another session has uncommitted changes in this schema (the embedded database lets one session"
                                     " at a time change a schema; it commits or rolls back to let others write)");
  if (nowait) return EOraError(oraResourceBusy, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired: %1").arg(why));
  return EOraError(oraLockWaitTimeout, QStringLiteral("resource busy; acquire with WAIT timeout expired after %1 seconds: %2")
                                           .arg(QString::number(waitedMs / 1000.0, 'g', 3), why));
}

// The engine handle outlives its connection object while cursors still
// hold it, and so does what its registered functions read.
struct DbHandle {
  sqlite3* db = nullptr;
  std::recursive_mutex mutex;
  FunctionContext context;
  KeyOrderWatch keyWatch;  // what ORA_KEY let through in the statement that runs
  // What a statement text became, kept per session so that a repeated text
  // is neither checked, translated nor prepared again: whether it is a plain
  // query or row change, its translation (valid for the schema generation
  // and date format it was made under), and a prepared statement of it
  // waiting for the next execution (valid for the grants it was checked
  // under). One lookup by the text finds all of it.
  struct Prepared {
    bool plain = false;  // a query or row change: the DDL, PL/SQL and dictionary checks are not needed
    bool keepsLiterals = false;  // the text has no literal to take out (LiteralParameters.h): it runs as written
    std::optional<bool> ddlText;  // whether the text's first word is a DDL command's (asked once)
    bool nestingChecked = false;  // the text's nesting is within what every reader takes (SqlLimits.h)
    std::shared_ptr<const Translation> translation;
    quint64 translations = 0;  // how often the text was translated: a statement of an earlier translation is not kept idle
    std::vector<QString> needed;  // other schemas it names
    std::vector<QString> crossViews;  // "OWNER.NAME" of the views over other users' objects it names
    quint64 generation = 0;
    quint64 dateFormats = 0;  // the session's date format changes when it was translated
    std::vector<QString> charBinds;  // the binds given CHAR values when it was translated
    bool plsqlExpression = false;    // translated for the PL/SQL runtime (TranslateOptions::plsqlExpression)
    bool ddl = false;
    bool manyRows = true;  // a write that can change more than one row (all but INSERT ... VALUES)
    sqlite3_stmt* idle = nullptr;
    QString idleStamp;               // the grants the idle statement was checked under
    // As described before any row was read; shared by the cursors of the
    // statement, which copy them only where a first row tells an expression's type.
    std::shared_ptr<const std::vector<OraColumn>> columns;
    // Where each parameter was found among the caller's binds last time, with
    // the caller's name there: a caller that passes the same name strings
    // again (row-by-row work) is recognised by their buffers alone.
    struct CallerSlot {
      size_t at = 0;
      QString name;
    };
    std::vector<CallerSlot> bindSlots;
    QString triggersCheckedUnder;    // the grant stamp under which a write into another schema was found free of triggers
    bool evicted = false;            // no longer in the table: its statement is finalized when given back
    std::optional<bool> treeForm;    // whether the text may be a form planned from the parse tree (asked once)
    ForUpdate forUpdate;             // a query that locks what it reads
    // An INSERT ... VALUES into a table whose key is its row id takes the
    // table's highest key as a parameter (KeyBoundParameter): its index
    // among the translation's parameters (-1: none), and the highest key its
    // last run left, valid while nothing ran on the session since that run
    // (keyBoundRun: the session's run count then; keyBoundChanges: the rows
    // the session had changed by then) in the transaction it ran in.
    int keyBoundSlot = -1;
    qint64 keyBound = 0;
    quint64 keyBoundRun = 0;
    qint64 keyBoundChanges = -1;
    // An INSERT ... VALUES whose parameters the session checks itself
    // (Translation::boundChecks): the index of CheckedValuesParameter()
    // among the translation's parameters (-1: none), and each value's check
    // with the index of its parameter.
    struct BoundCheck {
      size_t slot;
      OraColumnFit fit;
      bool rowIdKey;
    };
    int checkedSlot = -1;
    std::vector<BoundCheck> boundChecks;
    // The same INSERT with those parameters written as they are
    // (TranslateOptions::valuesChecked), run in its place when the session
    // found every value stored as it comes: the engine then neither chooses
    // between value and check nor sets up the checks' constants, row after
    // row. Its own idle statement, grants stamp and bind slots.
    std::shared_ptr<const Translation> unchecked;
    sqlite3_stmt* idleUnchecked = nullptr;
    QString idleUncheckedStamp;
    std::vector<CallerSlot> uncheckedSlots;
    std::vector<int> uncheckedChecks;  // per parameter of unchecked, the checked text's parameter of a check of the same name, or -1
  };
  std::unordered_map<QString, std::shared_ptr<Prepared>> prepared[2];  // without / with the row identity column
  // The session's queries with rows still to read, each with what reads the
  // rest of them into memory: the session's DDL ends their reading first, as
  // the engine could neither change a table a statement reads nor keep the
  // statement reading past the change.
  std::map<const void*, std::function<void()>> openReaders;
  void ReadOpenQueriesToEnd() {
    std::vector<std::function<void()>> readers;
    for (const auto& [key, read] : openReaders) readers.push_back(read);
    for (const auto& read : readers) read();
  }
  // The statements being stepped, innermost last: whether each is a query of
  // SQL, a row change, or a statement of the engine's own (a PL/SQL value the
  // interpreter has the engine work out). A stored function the engine calls
  // is called by the innermost one.
  enum class StepOf : char { Engine, Query, Change };
  std::vector<StepOf> stepping;
  struct Stepping {
    DbHandle& h;
    Stepping(DbHandle& h, StepOf of) : h(h) { h.stepping.push_back(of); }
    ~Stepping() { h.stepping.pop_back(); }
  };
  static constexpr size_t kPreparedLimit = 256;
  ~DbHandle() {
    dropIdle();
    sqlite3_close_v2(db);
  }
  // The text executed last, held so that its buffer cannot change: a caller
  // that repeats the same string (row-by-row work) is recognised by the
  // buffer alone, without hashing the text.
  struct Last {
    QString text;
    bool rowId = false;
    std::shared_ptr<Prepared> entry;
  } last;
  bool isLast(const QString& sql, bool rowId) const {
    return last.entry && !last.entry->evicted && last.rowId == rowId && sql.constData() == last.text.constData() &&
           sql.size() == last.text.size() && sql.data_ptr().isMutable();  // an owned buffer, not raw data someone may rewrite
  }
  // The entry of a text run before, without making one for a new text.
  const Prepared* known(const QString& sql, bool rowId) const {
    if (isLast(sql, rowId)) return last.entry.get();
    const auto& table = prepared[rowId ? 1 : 0];
    const auto it = table.find(sql);
    return it == table.end() ? nullptr : it->second.get();
  }
  Prepared& entry(const QString& sql, bool rowId, std::shared_ptr<Prepared>* holder = nullptr) {
    if (isLast(sql, rowId)) {
      if (holder) *holder = last.entry;
      return *last.entry;
    }
    auto& table = prepared[rowId ? 1 : 0];
    auto it = table.find(sql);
    if (it == table.end()) {
      if (table.size() >= kPreparedLimit) forget(table);
      it = table.emplace(sql, std::make_shared<Prepared>()).first;
    }
    last = {sql, rowId, it->second};
    if (holder) *holder = it->second;
    return *it->second;
  }
  void giveBack(const std::shared_ptr<Prepared>& p, sqlite3_stmt* stmt, const QString& stamp,
                const std::shared_ptr<const std::vector<OraColumn>>& described, bool redescribed, bool unchecked = false,
                bool largeValues = true, quint64 translation = 0) {
    if (!p || p->evicted || (unchecked ? p->idleUnchecked : p->idle) || p->ddl || translation != p->translations) {
      sqlite3_finalize(stmt);
      return;
    }
    sqlite3_reset(stmt);
    // The next run binds every parameter again: only large values are let go of now.
    if (largeValues) sqlite3_clear_bindings(stmt);
    (unchecked ? p->idleUnchecked : p->idle) = stmt;
    (unchecked ? p->idleUncheckedStamp : p->idleStamp) = stamp;
    if (described && (!p->columns || redescribed)) p->columns = described;
  }
  static void release(Prepared& p) {
    sqlite3_finalize(p.idle);
    p.idle = nullptr;
    sqlite3_finalize(p.idleUnchecked);
    p.idleUnchecked = nullptr;
    p.columns.reset();
  }
  void forget(std::unordered_map<QString, std::shared_ptr<Prepared>>& table) {
    for (auto& [text, p] : table) {
      release(*p);
      p->evicted = true;
    }
    table.clear();
  }
  void dropIdle() {
    for (auto& table : prepared)
      for (auto& [text, p] : table) release(*p);
  }
};

// Whether two texts are the same, for the short names and stamps compared at
// every execution: the general comparison orders texts, which costs several
// times a plain comparison of equal lengths.
// Short texts (bind names) are compared in place, which costs less than the call.
bool sameText(const QString& a, const QString& b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const QChar* x = a.constData();
  const QChar* y = b.constData();
  if (x == y) return true;
  if (n > 16) return std::memcmp(x, y, size_t(n) * sizeof(QChar)) == 0;
  for (qsizetype i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

// The first word of a statement's text, past blanks and comments, in capitals.
QString leadingWord(const QString& sql) {
  qsizetype i = 0;
  const qsizetype n = sql.size();
  while (i < n) {
    if (sql[i].isSpace()) ++i;
    else if (sql[i] == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
    } else if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else {
      break;
    }
  }
  qsizetype k = i;
  while (k < n && (sql[k].isLetter() || sql[k] == u'_')) ++k;
  return sql.mid(i, k - i).toUpper();
}

// CREATE [GLOBAL TEMPORARY] TABLE.
bool makesTable(const QString& sql) {
  const WordText w(sql);
  return w.IsWord(0, "CREATE") && (w.IsWord(1, "TABLE") || (w.IsWord(1, "GLOBAL") && w.IsWord(3, "TABLE")));
}

bool isDdl(const QString& w) {
  for (const char* k : {"CREATE", "ALTER", "DROP", "TRUNCATE", "RENAME", "GRANT", "REVOKE", "COMMENT", "ANALYZE",
                        "AUDIT", "PURGE", "FLASHBACK"})
    if (w == QLatin1String(k)) return true;
  return false;
}

// Where the source text names an identifier that the engine did not find.
int findIdentifier(const QString& source, const QString& ident) {
  const QString last = ident.section(u'.', -1).remove(u'"');
  for (const SyntaxWord& w : WordsOf(source))
    if (IsName(w) && NameOf(TextOf(source, w.span)).compare(last, Qt::CaseInsensitive) == 0) return w.span.begin;
  return 0;
}

// Where the text calls the function a "wrong number or types of arguments in
// call to 'NAME'" message names: the start of its (qualified) name, at the
// first call with arguments, else at the first place the name is written; -1
// when the text does not name it (a call made inside another unit).
int calledNameAt(const QString& source, const QString& message) {
  static const QRegularExpression called(QStringLiteral("in call to '([^']+)'$"));
  const QRegularExpressionMatch m = called.match(message);
  if (!m.hasMatch()) return -1;
  const WordText t(source);
  int found = -1;
  for (int k = 0; k < t.Count(); ++k) {
    if (!t.IsName(k) || t.Name(k) != m.captured(1)) continue;
    if (found < 0 || t.IsSymbol(k + 1, "(")) found = k;
    if (t.IsSymbol(k + 1, "(")) break;
  }
  if (found < 0) return -1;
  while (t.IsSymbol(found - 1, ".") && t.IsName(found - 2)) found -= 2;
  return t.Begin(found);
}

// A definition in one file over objects of another, which the engine refuses.
std::optional<EOraError> otherFileError(const QString& msg, const QString& source, int offset) {
  if (!msg.contains(QLatin1String("cannot reference objects in database"))) return std::nullopt;
  // The catalogue is no user's to see.
  const QString file = msg.section(u' ', -1);
  if (file == u"SYS") return EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), qMax(offset, 0));
  // A view is kept in its owner's file, whose definitions read that file's tables alone.
  return EOraError(3001, QStringLiteral("unimplemented feature: a view over another user's objects in the embedded database"),
                   qMax(findIdentifier(source, file), 0));
}

// A column the engine did not find, as the server names it: "no such column: C",
// or "table T has no column named C" for an INSERT's column list.
std::optional<EOraError> unknownColumn(const QString& msg, const QString& source, int offset) {
  static const QRegularExpression unknown(QStringLiteral("^(?:no such column: |table \\S+ has no column named )(\\S+)$"));
  const auto m = unknown.match(msg);
  if (!m.hasMatch()) return std::nullopt;
  QStringList parts = m.captured(1).split(u'.');
  for (QString& p : parts) p = u'"' + p.remove(u'"').toUpper() + u'"';
  if (offset < 0) offset = findIdentifier(source, m.captured(1));
  return EOraError(oraInvalidIdentifier, QStringLiteral("%1: invalid identifier").arg(parts.join(u'.')), offset);
}

// An error raised in the server's words ("ORA-nnnnn: text") by a function the
// engine called, at the place the engine gives; nullopt for any other message.
std::optional<EOraError> raisedError(const QString& msg, const QString& source, int engineOffset, int offset) {
  static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5}): (.*)$"), QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = ora.match(msg);
  if (!m.hasMatch()) return std::nullopt;
  const int code = m.captured(1).toInt();
  // A stored function's own refusal of its arguments comes with no place in the text: it is the call's name.
  if (code == 6553 && engineOffset < 0) offset = calledNameAt(source, m.captured(2));
  return EOraError(code, m.captured(2), qMax(offset, 0));
}

// The engine's syntax error: a first word that starts no statement is one the
// server does not know (ORA-00900); elsewhere the text goes on where it should end.
EOraError syntaxError(const QString& msg, const QString& source, int offset) {
  const WordText w(source);
  if (w.IsName(0) && msg.startsWith(QStringLiteral("near \"%1\":").arg(w.Str(0)), Qt::CaseInsensitive))
    return EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), 0);
  return EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), qMax(offset, 0));
}

// A write into a view the engine cannot write through: the server's refusal
// where the view takes no write at all, else the engine's own.
EOraError viewWriteError(sqlite3* db, const QString& msg, const QString& source, const QString& user, int offset) {
  const EOraError engine(3001, QStringLiteral("unimplemented feature: writing through a view in the embedded database"), qMax(offset, 0));
  const QString view = msg.mid(14, msg.size() - 14 - 21).trimmed();  // "cannot modify V because it is a view"
  return user.isEmpty() ? engine : ddl::ViewWriteRefusal(db, source, view, user, engine);
}

// user: the owner of the session's own schema, which names the constraints of its tables.
// `written`: the text as the user wrote it, where the engine ran its
// literal-free form (the readers of a broken constraint's name read values
// from it); null when the two are one.
EOraError mapError(sqlite3* db, int rc, const QString& source, const Translation* tr, const QString& user = QString(),
                   const QString* written = nullptr) {
  const QString& values = written ? *written : source;
  const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
  rc = StorageResult(db, rc);
  const int ext = StorageResult(db, sqlite3_extended_errcode(db));
  const int engineOffset = sqlite3_error_offset(db);
  int offset = tr ? tr->SourceOffset(engineOffset) : -1;
  if (std::optional<EOraError> e = raisedError(msg, source, engineOffset, offset)) return *e;
  auto after = [&](const char* prefix) { return msg.mid(msg.indexOf(QLatin1String(prefix)) + int(strlen(prefix))).trimmed(); };
  auto quoteParts = [](const QString& name) {
    QStringList parts = name.split(u'.');
    for (QString& p : parts) p = u'"' + p.remove(u'"').toUpper() + u'"';
    return parts.join(u'.');
  };
  switch (rc & 0xff) {
    case SQLITE_INTERRUPT: return EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // The session's transaction read the schema before another session changed it.
      if (ext == SQLITE_BUSY_SNAPSHOT) return EOraError(8177, QStringLiteral("can't serialize access for this transaction"));
      // Row changes wait as on the server (up to the engine's limit); DDL does not wait there.
      if (tr && (tr->firstWord == u"INSERT" || tr->firstWord == u"UPDATE" || tr->firstWord == u"DELETE" || tr->firstWord == u"REPLACE"))
        return lockWaitError(false, kLockWaitMs);
      return lockWaitError(true, 0);
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: {
      QString owner, table;
      if ((rc & 0xff) == SQLITE_FULL) WrittenTable(source, user, owner, table);
      const QString written = table.isEmpty() ? QString() : (owner.isEmpty() ? QString() : owner.toUpper() + u'.') + table.toUpper();
      return *StorageError((ext & 0xff) == (rc & 0xff) ? ext : rc, written);
    }
    case SQLITE_CONSTRAINT:
      switch (ext) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: {
          const QString name = ViolatedConstraintName(db, user, values, {'U', false, after("failed:")});
          return EOraError(oraUniqueViolated, QStringLiteral("unique constraint (%1) violated").arg(name.isEmpty() ? after("failed:") : name));
        }
        case SQLITE_CONSTRAINT_NOTNULL: {
          // The server names the column with its owner; an UPDATE has a message of its own.
          QString owner, table;
          WrittenTable(source, user, owner, table);
          const QString column = quoteParts((owner.isEmpty() ? QString() : owner + u'.') + after("failed:"));
          if (tr && tr->firstWord == u"UPDATE")
            return EOraError(1407, QStringLiteral("cannot update (%1) to NULL").arg(column));
          return EOraError(oraCannotInsertNull, QStringLiteral("cannot insert NULL into (%1)").arg(column));
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY: {
          const ForeignKeyFailure failed = FailedForeignKey(db, user, values);
          const QString name = failed.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failed.name);
          if (failed.childFound) return EOraError(oraChildFound, QStringLiteral("integrity constraint%1 violated - child record found").arg(name));
          return EOraError(oraParentMissing, QStringLiteral("integrity constraint%1 violated - parent key not found").arg(name));
        }
        case SQLITE_CONSTRAINT_CHECK: {
          const QString name = ViolatedConstraintName(db, user, values, {'C', false, after("failed:")});
          return EOraError(oraCheckViolated, QStringLiteral("check constraint (%1) violated").arg(name.isEmpty() ? after("failed:") : name));
        }
        default: break;
      }
      break;
    default: break;
  }
  if (std::optional<EOraError> e = unknownColumn(msg, source, offset)) return *e;
  if (msg.startsWith(QLatin1String("ambiguous column name:"))) {
    if (offset < 0) offset = findIdentifier(source, after("ambiguous column name:"));
    return EOraError(918, QStringLiteral("column ambiguously defined"), offset);
  }
  if (msg.startsWith(QLatin1String("no such function:"))) {
    const QString name = after("no such function:");
    if (offset < 0) offset = findIdentifier(source, name);
    if (IsUnbuiltServerFunction(name.toUpper()))
      return EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(name.toUpper()), qMax(offset, 0));
    return EOraError(oraInvalidIdentifier, QStringLiteral("%1: invalid identifier").arg(quoteParts(name)), offset);
  }
  if (std::optional<EOraError> e = ImpureExpressionError(msg)) {
    e->SetErrorOffset(qMax(offset, 0));
    return *e;
  }
  if (msg.startsWith(QLatin1String("no such savepoint:")))
    return EOraError(1086, QStringLiteral("savepoint '%1' never established in this session or is invalid").arg(after(":")),
                     qMax(offset, 0));
  if (msg.startsWith(QLatin1String("no such table:")) || msg.startsWith(QLatin1String("no such view:"))) {
    // A table a view reads went: the server says the view has errors.
    if (const QString view = BrokenViewNamed(db, user, source); !view.isEmpty())
      return EOraError(4063, QStringLiteral("view \"%1\" has errors").arg(view), qMax(findIdentifier(source, view), 0));
    if (offset < 0) offset = findIdentifier(source, after(":"));
    return EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), offset);
  }
  if (std::optional<EOraError> e = otherFileError(msg, source, offset)) return *e;
  if (msg.contains(QLatin1String("not authorized")))
    return EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), qMax(offset, 0));
  if (msg.contains(QLatin1String("already exists")))
    return EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), qMax(offset, 0));
  if (msg.contains(QLatin1String("incomplete input"))) {
    // Where the text stops tells what the server misses: a table after FROM, an expression after WHERE or an operator.
    const WordText t(source);
    const int last = t.Count() - 1;  // none (-1) reads no word
    auto lastIs = [&](std::initializer_list<const char*> words) {
      return std::any_of(words.begin(), words.end(), [&](const char* w) { return t.IsWord(last, w); });
    };
    if (lastIs({"FROM", "JOIN", "INTO", "TABLE", "UPDATE"}))
      return EOraError(903, QStringLiteral("invalid table name"), source.size());
    // An operator, a comma or an open bracket (the outer-join mark "(+)" is an operand's end).
    if (lastIs({"WHERE", "AND", "OR", "ON", "BY", "SELECT", "HAVING", "NOT"}) ||
        (t.IsOperator(last) && !t.At(last).startsWith(u'(')) || t.IsSymbol(last, ",") || t.IsSymbol(last, "("))
      return EOraError(oraMissingExpression, QStringLiteral("missing expression"), source.size());
    return EOraError(921, QStringLiteral("unexpected end of SQL command"), source.size());
  }
  // The engine's own text for a deeply nested statement is deeper still (conversions wrap calls).
  if (msg.contains(QLatin1String("parser stack overflow")) || msg.startsWith(QLatin1String("Expression tree is too large")))
    return EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: nesting this deep in the embedded database"), qMax(offset, 0));
  if (msg.startsWith(QLatin1String("duplicate column name")))
    return EOraError(957, QStringLiteral("duplicate column name"), qMax(offset, 0));
  if (msg.startsWith(QLatin1String("no such index")))
    return EOraError(1418, QStringLiteral("specified index does not exist"), qMax(offset, 0));
  if (msg.startsWith(QLatin1String("UNIQUE constraint failed")) && source.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
    return EOraError(1452, QStringLiteral("cannot CREATE UNIQUE INDEX; duplicate keys found"), qMax(offset, 0));
  if (msg.contains(QLatin1String("syntax error"))) return syntaxError(msg, source, offset);
  if (msg.startsWith(QLatin1String("wrong number of arguments")))
    return EOraError(909, QStringLiteral("invalid number of arguments"), qMax(offset, 0));
  if (msg.contains(QLatin1String("datatype mismatch")))
    return EOraError(932, QStringLiteral("inconsistent datatypes"), qMax(offset, 0));
  static const QRegularExpression valueCount(QStringLiteral("has (\\d+) values for (\\d+) columns|has (\\d+) columns but (\\d+) values were supplied"));
  if (auto m = valueCount.match(msg); m.hasMatch()) {
    const int values = m.captured(1).isEmpty() ? m.captured(4).toInt() : m.captured(1).toInt();
    const int columns = m.captured(1).isEmpty() ? m.captured(3).toInt() : m.captured(2).toInt();
    return values > columns ? EOraError(913, QStringLiteral("too many values"), qMax(offset, 0))
                            : EOraError(947, QStringLiteral("not enough values"), qMax(offset, 0));
  }
  if (msg.contains(QLatin1String("do not have the same number of result columns")))
    return EOraError(1789, QStringLiteral("query block has incorrect number of result columns"), qMax(offset, 0));
  // ROWNUM is numbered by a window function: where the engine cannot place it
  // (inside an aggregate, under OR) the form is refused, not misreported.
  if (msg.startsWith(QLatin1String("misuse of window function")))
    return source.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive)
               ? EOraError(3001, QStringLiteral("unimplemented feature: ROWNUM in this place in the embedded database"), qMax(offset, 0))
               : EOraError(30483, QStringLiteral("window functions are not allowed here"), qMax(offset, 0));
  if (msg.startsWith(QLatin1String("misuse of aggregate")))
    return EOraError(934, QStringLiteral("group function is not allowed here"), qMax(offset, 0));
  if (msg.startsWith(QLatin1String("cannot modify ")) && msg.endsWith(QLatin1String("because it is a view")))
    return viewWriteError(db, msg, source, user, offset);
  if (msg.contains(QLatin1String("readonly")))
    return EOraError(1031, QStringLiteral("insufficient privileges"), qMax(offset, 0));
  return EOraError(oraInternal, QStringLiteral("internal error code, arguments: [%1]").arg(msg), qMax(offset, 0));
}

// A column's value of the current row. The value is read through one call
// for the column and plain reads of the value: each column call of the
// engine checks the statement and its row again. (The handle has no engine
// lock, so the value needs no protection of its own; see SqliteConnection.)
QVariant readValue(sqlite3_stmt* stmt, int i, TFieldType type) {
  sqlite3_value* v = sqlite3_column_value(stmt, i);
  const int t = sqlite3_value_type(v);
  if (t == SQLITE_NULL) return {};
  auto text = [&] {
    // An exact number beyond a double travels as the server's text of it.
    return StoredText(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  };
  auto blob = [&] {
    const void* p = sqlite3_value_blob(v);
    return QByteArray(static_cast<const char*>(p), sqlite3_value_bytes(v));
  };
  switch (type) {
    case ftDateTime:
    case ftOraTimeStamp: {
      const QString s = text();
      QDateTime dt;
      return IsoToDateTime(s, dt) ? QVariant(dt) : QVariant(s);
    }
    case ftOraBlob:
    case ftBytes:
      return blob();
    case ftInteger:
    case ftLargeint:
    case ftFloat:
      if (t == SQLITE_INTEGER) return qlonglong(sqlite3_value_int64(v));
      if (t == SQLITE_FLOAT) return sqlite3_value_double(v);
      return text();
    default:
      if (t == SQLITE_INTEGER) return type == ftString || type == ftOraClob ? QVariant(QString::number(sqlite3_value_int64(v)))
                                                                            : QVariant(qlonglong(sqlite3_value_int64(v)));
      if (t == SQLITE_FLOAT) return type == ftString || type == ftOraClob ? QVariant(NumberToOraText(sqlite3_value_double(v)))
                                                                          : QVariant(sqlite3_value_double(v));
      if (t == SQLITE_BLOB) return blob();
      return text();
  }
}

class SqliteCursor : public OraCursor {
public:
#ifndef __SANITIZE_ADDRESS__
  // Row-by-row work makes and drops a cursor per statement: the last one a
  // thread let go of is kept for its next (the sanitizer build allocates
  // each one anew, so that a use after the end is still caught).
  static void* operator new(std::size_t size) {
    if (size == sizeof(SqliteCursor) && Spare().block) return std::exchange(Spare().block, nullptr);
    return ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) {
    if (size == sizeof(SqliteCursor) && !Spare().block) Spare().block = p;
    else ::operator delete(p);
  }
#endif
  SqliteCursor(std::shared_ptr<DbHandle> h, sqlite3_stmt* stmt, bool query, const QString& schema,
               std::shared_ptr<DbHandle::Prepared> entry = nullptr, const QString& stamp = QString())
      : FH(std::move(h)), FStmt(stmt), FQuery(query), FEntry(std::move(entry)), FStamp(stamp) {
    const int n = sqlite3_column_count(stmt);
    if (n == 0) return;
    if (FEntry && FEntry->columns && int(FEntry->columns->size()) == n) {  // described when first prepared
      FShared = FEntry->columns;
      return;
    }
    FDescribed = describe(stmt, schema);
    FShared = FDescribed;
  }
  // The statement's columns as the engine describes them, before any row.
  static std::shared_ptr<const std::vector<OraColumn>> describe(sqlite3_stmt* stmt, const QString& schema) {
    const int n = sqlite3_column_count(stmt);
    std::vector<OraColumn> described;
    for (int i = 0; i < n; ++i) {
      const char* decl = sqlite3_column_decltype(stmt, i);
      const char* db = sqlite3_column_database_name(stmt, i);
      const char* table = sqlite3_column_table_name(stmt, i);
      const char* origin = sqlite3_column_origin_name(stmt, i);
      OraColumn c = ColumnFromDeclaredType(UserColumnType(sqlite3_db_handle(stmt), db, table, origin, decl ? QString::fromUtf8(decl) : QString()));
      c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
      if (db && table && origin) {
        const QString d = QString::fromUtf8(db);
        c.schema = d == u"main" ? schema : d == u"temp" ? QString() : d;
        c.table = QString::fromUtf8(table);
        c.column = QString::fromUtf8(origin);
      }
      c.hidden = c.name == u"ROWID$" && i == n - 1;
      described.push_back(c);
    }
    return std::make_shared<const std::vector<OraColumn>>(std::move(described));
  }
  ~SqliteCursor() override {
    if (!FStmt) return;  // given back when it ran to its end (GiveBackFinished)
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    if (FReading) FH->openReaders.erase(this);
    FH->giveBack(FEntry, FStmt, FStamp, FDescribed, FRedescribed, FUnchecked, FLargeValues, FTranslation);
  }

  // A query of SQL, whose stored functions may not change data (ORA-14551),
  // or a row change: the functions of either may not end the transaction (ORA-14552).
  void SetStepOf(DbHandle::StepOf of) { FStepOf = of; }
  // The statement is the entry's text without its checks (Prepared::unchecked).
  void SetUnchecked(bool unchecked) { FUnchecked = unchecked; }
  // The entry's translation the statement was prepared from (Prepared::translations).
  void SetTranslation(quint64 translation) { FTranslation = translation; }
  // Whether a value bound to the statement is large enough to let go of when it goes idle.
  void SetLargeValues(bool large) { FLargeValues = large; }
  // A statement that is no query and ran to its end goes back to its entry
  // now, under the lock its execution holds: the cursor then ends without
  // taking the lock again (row-by-row writes would take it twice a row).
  void GiveBackFinished() {
    if (!FDone || FQuery || FReading || !FStmt) return;
    FH->giveBack(FEntry, FStmt, FStamp, FDescribed, FRedescribed, FUnchecked, FLargeValues, FTranslation);
    FStmt = nullptr;
  }

  // Runs the statement up to its first row (queries) or to its end.
  void Start(const QString& source, const Translation& tr, std::vector<OraBind>& binds, const QString* written = nullptr) {
    const DbHandle::Stepping stepping(*FH, FStepOf);
    const int prepared = FQuery ? sqlite3_stmt_status(FStmt, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
    // The engine's change count is that of the last INSERT, UPDATE or DELETE
    // of the connection: a statement that changed no row (DDL, a block) must
    // not report the count of an earlier one.
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(FH->db);
    const int rc = sqlite3_step(FStmt);
    // Another session changed the schema since the statement was prepared
    // (this session's engine learns of it only here): the engine prepared it
    // again, and its columns are described again (a column added, a table
    // made anew).
    if (FQuery && sqlite3_stmt_status(FStmt, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared) {
      FDescribed = describe(FStmt, FH->context.schema);
      FShared = FDescribed;
      FTyped = false;
      FColumns.clear();
      FRedescribed = true;
    }
    if (rc == SQLITE_ROW) {
      if (FQuery) {
        FPending = true;
        FH->openReaders[this] = [this] { readToEnd(); };
        FReading = true;
        // A character value stays a text even when it reads like a date (TO_CHAR in the engine's date form).
        const std::vector<OraColumn>& columns = Columns();
        for (size_t i = 0; i < columns.size(); ++i)
          if (columns[i].type == ftUnknown) deduce(int(i), i < tr.textColumns.size() && tr.textColumns[i]);
        return;
      }
      // RETURNING ... INTO: the first row fills the out binds.
      for (size_t k = 0; k < tr.intoParams.size() && int(k) < sqlite3_column_count(FStmt); ++k)
        for (OraBind& b : binds)
          if (b.name == tr.intoParams[k]) b.value = readValue(FStmt, int(k), ftUnknown);
      int more;
      int rows = 1;
      while ((more = sqlite3_step(FStmt)) == SQLITE_ROW) ++rows;
      if (more != SQLITE_DONE) throw mapError(FH->db, more, source, &tr, FH->context.user, written);
      if (rows > 1 && !tr.intoParams.empty())
        throw EOraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"));
    } else if (rc != SQLITE_DONE)
      throw mapError(FH->db, rc, source, &tr, FH->context.user, written);
    FDone = true;
    FRows = FQuery || sqlite3_total_changes64(FH->db) == changesBefore ? 0 : sqlite3_changes64(FH->db);
  }

  const std::vector<OraColumn>& Columns() const override {
    static const std::vector<OraColumn> none;
    return FTyped ? FColumns : FShared ? *FShared : none;
  }
  qint64 RowsProcessed() const override { return FRows; }
  bool IsQuery() const override { return FQuery; }
  // Rows written for the statement that the engine does not count (see OraTriggers::BeginCount).
  void AddRows(qint64 n) { FRows += n; }

  bool Fetch(int count, std::vector<std::vector<QVariant>>& rows) override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    if (FReadAhead) return fetchRead(count, rows);
    const DbHandle::Stepping stepping(*FH, FStepOf);
    int got = 0;
    while (!FDone && (count <= 0 || got < count)) {
      if (!FPending) {
        const int rc = sqlite3_step(FStmt);
        if (rc == SQLITE_DONE) {
          FDone = true;
          break;
        }
        if (rc != SQLITE_ROW) {
          FDone = true;
          throw mapError(FH->db, rc, QString(), nullptr);
        }
      }
      FPending = false;
      const std::vector<OraColumn>& columns = Columns();
      std::vector<QVariant> row;
      row.reserve(columns.size());
      for (size_t i = 0; i < columns.size(); ++i) row.push_back(readValue(FStmt, int(i), columns[i].type));
      rows.push_back(std::move(row));
      ++got;
      ++FRows;
    }
    if (FDone) {
      sqlite3_reset(FStmt);  // ends the statement's read transaction
      FH->openReaders.erase(this);
    }
    FH->context.cancelled = false;     // a cancel that came while rows were read ended with them
    return !FDone;
  }

private:
  struct SpareBlock {
    void* block = nullptr;
    ~SpareBlock() { ::operator delete(std::exchange(block, nullptr)); }
  };
  static SpareBlock& Spare() {
    thread_local SpareBlock spare;
    return spare;
  }
  // Reads the rows not yet fetched into memory and ends the statement; an
  // error on the way comes when the fetches reach it.
  void readToEnd() {
    if (FDone || FReadAhead) return;
    const bool cancelled = FH->context.cancelled;  // the cancel is the coming statement's
    std::vector<std::vector<QVariant>> rows;
    try {
      Fetch(0, rows);
    } catch (...) {
      FReadError = std::current_exception();
    }
    FH->context.cancelled = cancelled;
    FRows -= qint64(rows.size());  // counted as the caller takes them
    FReadAhead = true;
    FDone = false;
    FAhead = std::move(rows);
    FAheadAt = 0;
  }
  bool fetchRead(int count, std::vector<std::vector<QVariant>>& rows) {
    int got = 0;
    while (FAheadAt < FAhead.size() && (count <= 0 || got < count)) {
      rows.push_back(std::move(FAhead[FAheadAt++]));
      ++got;
      ++FRows;
    }
    if (FAheadAt == FAhead.size() && !(FReadError && got > 0)) {
      FDone = true;
      if (FReadError) std::rethrow_exception(std::exchange(FReadError, nullptr));
    }
    return !FDone;
  }

  // Expressions have no declared type: the first value tells.
  void deduce(int i, bool text) {
    if (!FTyped) {  // the statement's shared description stays as described
      FColumns = *FShared;
      FTyped = true;
    }
    OraColumn& c = FColumns[size_t(i)];
    if (c.type != ftUnknown) return;
    if (text) {
      c.type = ftString;
      return;
    }
    switch (sqlite3_column_type(FStmt, i)) {
      case SQLITE_INTEGER: c.type = ftLargeint; break;
      case SQLITE_FLOAT: c.type = ftFloat; break;
      case SQLITE_BLOB: c.type = ftOraBlob; break;
      case SQLITE_TEXT: {
        const char* raw = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, i));
        if (OraDecimal::IsStorage(raw, sqlite3_column_bytes(FStmt, i))) {  // an exact number beyond a double
          c.type = ftFloat;
          break;
        }
        const QString s = QString::fromUtf8(raw);
        QDateTime dt;
        // The engine writes dates with a blank before the time; "2020-03-05T00:00:00"
        // is a text (TO_CHAR with an ISO picture), not a date.
        if (s.size() >= 19 && s.at(10) != u' ') c.type = ftString;
        else if (s.size() == 19 && IsoToDateTime(s, dt)) c.type = ftDateTime;
        // The engine writes timestamps with six fraction digits; other lengths are texts (TO_CHAR with FF3).
        else if (s.size() == 26 && s.at(19) == u'.' && IsoToDateTime(s, dt)) c.type = ftOraTimeStamp;
        else c.type = ftString;
        break;
      }
      default: c.type = ftString; break;
    }
  }

  std::shared_ptr<DbHandle> FH;
  sqlite3_stmt* FStmt;
  bool FQuery;
  std::shared_ptr<DbHandle::Prepared> FEntry;  // where the statement goes back to when the cursor ends
  QString FStamp;                              // the grants it was checked under
  std::shared_ptr<const std::vector<OraColumn>> FShared;  // the statement's columns as described
  std::vector<OraColumn> FColumns;                        // a copy typed by the first row, when it had to be
  bool FTyped = false;
  std::shared_ptr<const std::vector<OraColumn>> FDescribed;  // described here (before the first row told the types of expressions)
  bool FRedescribed = false;  // described again after the engine prepared the statement again
  bool FPending = false;
  bool FDone = false;
  DbHandle::StepOf FStepOf = DbHandle::StepOf::Engine;
  bool FUnchecked = false;
  bool FLargeValues = true;
  bool FReading = false;
  quint64 FTranslation = 0;  // listed among the handle's open readers (until its last row or its end)
  qint64 FRows = 0;
  bool FReadAhead = false;                     // the rest was read into memory before the session's DDL
  // Rows read ahead, fetched from FAheadAt on (a vector: a cursor that never
  // reads ahead, as most do not, allocates nothing for it).
  std::vector<std::vector<QVariant>> FAhead;
  size_t FAheadAt = 0;
  std::exception_ptr FReadError;               // what ended the read ahead, raised after its rows
};

// A value bound to a statement that an idle statement should not keep
// holding: a long text or binary value, or a type bound through a conversion.
inline bool LargeValue(const QVariant& value) {
  const QVariant::Private& d = value.data_ptr();
  switch (d.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
      return false;
    case QMetaType::QString: return d.get<QString>().size() > 256;
    default: return true;
  }
}

// A cursor for statements the layer answers itself (sequences, comments, session settings).
using DoneCursor = NoRowsCursor;

// The schemas a session has connections on (its first and each CURRENT_SCHEMA
// it switched to), shared by those connections.
class SessionSchemas {
public:
  void Add(const QString& schema) {
    std::lock_guard<std::mutex> lock(FMutex);
    FSchemas.insert(schema);
  }
  bool Has(const QString& schema) const {
    std::lock_guard<std::mutex> lock(FMutex);
    return FSchemas.contains(schema);
  }

private:
  mutable std::mutex FMutex;
  QSet<QString> FSchemas;
};

class SqliteConnection : public OraConnection {
public:
  SqliteConnection(const QString& folder, const QString& user, const QString& schema, const QString& dateFormat)
      : FH(std::make_shared<DbHandle>()), FFolder(folder), FUser(user), FSchema(schema) {
    const QString file = OraServerCatalog::SchemaFile(folder, schema);
    if (!QFileInfo::exists(file))
      throw EOraError(1435, QStringLiteral("user does not exist"));
    // A server kept read-only is opened read-only: it can be read, and each
    // write answers the server's ORA-16000.
    const bool readOnly = StorageIsReadOnly(file) || StorageIsReadOnly(OraServerCatalog::CatalogFile(folder));
    FReadOnly = readOnly;
    if (!readOnly) {
      // Servers made before their files were kept private are tightened here.
      MakePrivateFolder(folder);
      MakePrivateFile(OraServerCatalog::CatalogFile(folder));
      MakePrivateFile(file);
      // A commit a crash cut between the catalogue and a schema file is made whole first.
      CommitAcrossFiles::Settle(folder);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;  // URI: a read-only file is attached by one
    const QByteArray openName = StorageOpenName(file, flags);
    // Every use of the handle and of its statements holds FH->mutex (the
    // connection's calls, the cursors' fetches and ends; what the engine calls
    // back runs inside those), so the engine's own lock around each of its
    // calls would only be taken a second time: the handle runs without it.
    // Break's interrupt is the one call from another thread, which the engine
    // allows on any handle.
    if (sqlite3_open_v2(openName.constData(), &FH->db, flags, nullptr) != SQLITE_OK)
      throw EOraError(oraInternal, QStringLiteral("internal error: cannot open schema %1").arg(schema));
    // A double-quoted text is always a name, as on the server: the engine
    // would otherwise take an unknown quoted name for a string.
    sqlite3_db_config(FH->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(FH->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_handler(FH->db, &SqliteConnection::waitForLock, this);
    sqlite3_extended_result_codes(FH->db, 1);
    if (!readOnly) exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    keepPagesUntilCommit(QStringLiteral("main"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON; PRAGMA case_sensitive_like=ON;"));
    attach(QStringLiteral("SYS"), OraServerCatalog::CatalogFile(folder));
    FCommits = std::make_unique<CommitAcrossFiles>(FH->db, folder);
    FDual = std::make_unique<PublicDual>(FH->db);
    {
      SqliteStmt mode(FH->db, QStringLiteral("PRAGMA SYS.journal_mode"));
      FCatalogueWal = mode.Step() && mode.Text(0).compare(u"wal", Qt::CaseInsensitive) == 0;
    }
    const bool beforePrivileges =
        !SqliteStmt(FH->db, QStringLiteral("SELECT 1 FROM SYS.sqlite_schema WHERE name = 'SYSAUTH$'")).Step();
    if (!readOnly) exec(PrivilegeTablesSql(QStringLiteral("SYS.")));
    // A server made before privileges were kept: the account it was set up
    // with (the first user) keeps administering it.
    if (beforePrivileges && !readOnly)
      exec(QStringLiteral("INSERT OR IGNORE INTO SYS.ROLEGRANT$ (GRANTEE, GRANTED_ROLE) SELECT USERNAME, 'DBA' FROM SYS.USER$"
                          " ORDER BY USER_ID LIMIT 1"));
    FPriv = std::make_unique<OraPrivileges>(FH->db, user);
    sqlite3_set_authorizer(FH->db, &SqliteConnection::authorize, this);
    sqlite3_commit_hook(FH->db, &SqliteConnection::transactionEnded, this);
    sqlite3_progress_handler(FH->db, 10000, &SqliteConnection::progress, this);
    sqlite3_rollback_hook(FH->db, [](void* self) {
      static_cast<SqliteConnection*>(self)->FDual->RolledBack();  // it may have brought back what DDL had changed
      transactionEnded(self);
    }, this);
    // A row written into a temporary table's copy: the session holds rows of
    // it. Every row written is the watch of the transaction's as well.
    sqlite3_update_hook(FH->db, [](void* self, int, const char* db, const char* table, sqlite3_int64 rowid) {
      auto* c = static_cast<SqliteConnection*>(self);
      if (c->FTempRows && c->FTempRows->HasCopies() && std::strcmp(db, "temp") == 0) c->FTempRows->Wrote(table);
      if (c->FCommits) c->FCommits->RowWritten(db, table, rowid);
    }, this);
    FH->context.sees = [this](const QString& owner, const QString& name) { return FPriv->SeesObject(owner, name); };
    FH->context.user = user;
    FH->context.schema = schema;
    FH->context.serverName = QFileInfo(folder).fileName().toUpper();
    static std::atomic<qint64> sessions{0};
    FH->context.sessionId = ++sessions;
    if (!dateFormat.isEmpty()) FH->context.dateFormat = dateFormat;
    FH->context.sequence = [this](const QString& s, const QString& n, bool next) { return sequence(s, n, next); };
    FCallable.NoteBefore(FH->db);
    RegisterOraFunctions(FH->db, &FH->context);
    RegisterRowIdKeyFunctions(FH->db, &FH->keyWatch);
    refreshSchemas();
    // Dictionary, catalogue DDL, PL/SQL and EXPLAIN PLAN are answered first.
    FExt = std::make_unique<OraExtension>(OraExtension::Host{
        FH->db, folder, user, schema,
        [this](const QString& s, std::vector<OraBind>& b, const OraExecOptions& o) { return Execute(s, b, o); },
        [this] { Commit(); }, [this] { refreshSchemas(); },
        [this](const QString& s, std::vector<OraBind>& b, const OraExecOptions& o) {
          ScopedFlag trusted(FTrusted);  // the extension checked the user's right to the whole operation
          return Execute(s, b, o);
        },
        FPriv.get(), [this](const QString& schema, const QString& table) { return tableShape(schema, table); },
        &FH->context.cancelled, &FPlsqlValues, FH->context.sessionId,
        [this](bool hold) {
          // A definition's steps are over: the tables they changed are read
          // again (the constraints its commit checks among them), not taken
          // from before it.
          if (FHoldCommits && !hold) ++FGeneration;
          FHoldCommits = hold;
        },
        [this] { Rollback(); }, [this] { followCatalogue(); },
        [this] {
          if (FTriggers && FTriggers->Firing()) return plsql::TransactionPlace::Trigger;
          return FStatementCalls > 0 ? plsql::TransactionPlace::SqlCall : plsql::TransactionPlace::Free;
        }});
    FTempRows = std::make_unique<SessionTemporaryRows>(FH->db, folder, schema, FH->context.sessionId);
    FTempRows->Sync();
    FCross = std::make_unique<CrossSchemaViews>(FH->db);
    syncCrossViews();
    FTempStamp = FPriv->Stamp();
    FCallable.NoteAfter(FH->db);
    // Registered after the note: no user's SQL calls the functions the
    // triggers' and the cascades' stand-ins call.
    FTriggers = std::make_unique<OraTriggers>(FH->db, schema, [this](const QString& s, std::vector<OraBind>& b) {
      ScopedClear notChecking(FChecking);  // the trigger's body is checked statement by statement
      return FExt->RunNested(s, b);
    });
    FCascades = std::make_unique<KeyCascades>(FH->db, [this](const std::function<void()>& step) {
      ScopedClear notChecking(FChecking);
      step();
    });
  }

  ~SqliteConnection() override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    FCommits.reset();
    FTriggers.reset();
    FCascades.reset();
    FTempRows.reset();
    ddl::EndPrivateSession(FFolder, FH->context.sessionId);
    sqlite3_set_authorizer(FH->db, nullptr, nullptr);  // cursors may outlive this connection
    sqlite3_commit_hook(FH->db, nullptr, nullptr);
    sqlite3_rollback_hook(FH->db, nullptr, nullptr);
    sqlite3_update_hook(FH->db, nullptr, nullptr);
    sqlite3_progress_handler(FH->db, 0, nullptr, nullptr);
    sqlite3_busy_timeout(FH->db, kLockWaitMs);  // the wait for cursors that outlive it, without this connection
    FH->context.sequence = nullptr;  // sequences need this connection
    // Stored functions need it too. A cursor still running keeps the engine
    // from unregistering one: a call from it then gets ORA-03114.
    for (auto it = FStoredFunctions.cbegin(); it != FStoredFunctions.cend(); ++it) {
      it.value()->connection = nullptr;
      sqlite3_create_function_v2(FH->db, it.key().toUtf8().constData(), -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    FH->context.sees = nullptr;
    // What holds statements on the handle goes while the handle's lock is
    // held: a cursor that outlives this connection may be fetching on
    // another thread, and the handle has no engine lock of its own.
    FExt.reset();
    FPriv.reset();
  }

  std::unique_ptr<OraCursor> Execute(const QString& sql, std::vector<OraBind>& binds,
                                     const OraExecOptions& options) override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    // A look at the catalogue serves only the statement it was made for: not
    // one run inside it, nor the statement around it once this one has run.
    FCatalogueJustRead = false;
    struct LookForThisOnly {
      bool& flag;
      ~LookForThisOnly() { flag = false; }
    } lookForThisOnly{FCatalogueJustRead};
    const std::optional<SynonymRewrite> through = readThroughSynonyms(sql);
    if (!through) return executeWritten(sql, binds, options);
    try {
      return executeWritten(through->sql, binds, options);
    } catch (EOraError& e) {
      e.SetErrorOffset(through->SourceOffset(e.ErrorOffset()));  // at the name as the statement wrote it
      throw;
    }
  }

  // The statement with the names it reads through synonyms replaced by their
  // targets (SynonymNames.h); nullopt when it reads through none. Only
  // queries, row changes and the DDL that holds a query read names so.
  std::optional<SynonymRewrite> readThroughSynonyms(const QString& sql) {
    const QString first = leadingWord(sql);
    if (first != u"SELECT" && first != u"WITH" && first != u"INSERT" && first != u"UPDATE" && first != u"DELETE" &&
        first != u"MERGE" && first != u"LOCK" && first != u"CREATE" && !first.isEmpty())
      return std::nullopt;
    if (first == u"CREATE" && !QRegularExpression(QStringLiteral("^\\s*CREATE\\s+(OR\\s+REPLACE\\s+)?((NO\\s+)?FORCE\\s+)?"
                                                                 "(VIEW|TABLE|GLOBAL)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption).match(sql).hasMatch())
      return std::nullopt;
    if (!FExt) return std::nullopt;
    ScopedClear notChecking(FChecking);  // the catalogue is read as the layer
    refreshPrivileges();
    FCatalogueJustRead = true;  // for the statement's own first look (beforeStatement)
    if (FSynonymNamesGeneration != FGeneration || !FSynonymNamesRead) {
      FSynonymNames = SynonymNamesIn(FH->db);
      FSynonymNamesGeneration = FGeneration;
      FSynonymNamesRead = true;
    }
    if (FSynonymNames.isEmpty()) return std::nullopt;
    // What a text reads holds while the schemas stay as they are (any DDL moves the generation).
    if (FSynonymReadsGeneration != FGeneration || FSynonymReads.size() > 256) {
      FSynonymReads.clear();
      FSynonymReadsGeneration = FGeneration;
    }
    const QString key = FSchema + u'\n' + sql;
    if (const auto known = FSynonymReads.constFind(key); known != FSynonymReads.constEnd()) return *known;
    SynonymCatalogue catalogue;
    catalogue.db = FH->db;
    catalogue.isSchema = [this](const QString& name) { return name == FSchema || FSchemas.contains(name); };
    catalogue.isObject = [this](const QString& owner, const QString& name) { return schemaObject(owner, name); };
    std::optional<SynonymRewrite> through = ReadThroughSynonyms(sql, FSchema, FSynonymNames, catalogue);
    FSynonymReads.insert(key, through);
    return through;
  }

  // Whether owner.name is a table, view, sequence or stored unit: an object a synonym does not hide.
  bool schemaObject(const QString& owner, const QString& name) {
    if (ddl::IsPrivateTemporaryName(name)) return true;
    if (FCross && !FCross->TempName(owner, name).isEmpty()) return true;
    if (owner == FSchema || (owner != u"SYS" && FSchemas.contains(owner))) {
      if (owner != FSchema) ensureAttached({owner});
      SqliteStmt q(FH->db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table', 'view') AND name = ?")
                               .arg(owner == FSchema ? QStringLiteral("main") : QuoteName(owner)));
      if (q.Bind(1, name).Step()) return true;
    }
    SqliteStmt seq(FH->db, QStringLiteral("SELECT 1 FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
    if (seq.Bind(1, owner).Bind(2, name).Step()) return true;
    SqliteStmt unit(FH->db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE IN"
                                           " ('FUNCTION', 'PROCEDURE', 'PACKAGE', 'TYPE')"));
    return unit.Bind(1, owner).Bind(2, name).Step();
  }

  std::unique_ptr<OraCursor> executeWritten(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    ++FRuns;
    ++FExecDepth;
    // A cancel ends the statement it reached (or that was about to start), never the next one.
    struct Depth {
      int& d;
      std::atomic<bool>& cancelled;
      ~Depth() {
        if (--d == 0) cancelled = false;
      }
    } depth{FExecDepth, FH->context.cancelled};
    // Statements inside statements (functions, triggers) recurse through
    // SQLite and the interpreter: the server's limit on recursive SQL ends
    // them while the stack still has room to report it.
    if (FExecDepth > 1 && StackRoomLeft() < kStackReserve) throw RecursiveSqlLevels();
    // A table's layout changed in the open transaction, which a rollback would
    // undo: nothing translated meanwhile is kept past it (db/ddl/RowIdKey.h).
    if (FLayoutPending) {
      FLayoutPending = inTxn();
      refreshSchemas();
    }
    // The sequence values this statement draws: run again, it takes them again.
    const size_t drawn = FSeqDrawn.size();
    struct Drawn {
      std::vector<std::pair<QString, qint64>>& v;
      std::vector<std::pair<QString, qint64>>& replay;
      size_t n;
      ~Drawn() {
        if (v.size() > n) v.resize(n);
        replay.clear();
      }
    } keepDrawn{FSeqDrawn, FSeqReplay, drawn};
    const ScopedValue<const QString*> ownText(FWrittenText, nullptr);  // a statement inside another has its own text
    try {
      return executeText(sql, binds, options);
    } catch (const EOraError& e) {
      // A row-id key that would leave the rows' written order: the table turns ordinary and the statement runs again.
      QString owner, table;
      if (!KeyOrderChanged(e.Message(), owner, table)) {
        if (e.ErrorCode() == oraUniqueViolated && leadingWord(sql) == u"UPDATE")
          if (auto done = updateInKeyOrder(sql, binds, options, drawn)) return done;
        throw;
      }
      FSeqReplay.assign(FSeqDrawn.begin() + qsizetype(drawn), FSeqDrawn.end());
      FSeqDrawn.resize(drawn);
      try {
        ConvertToOrdinaryLayout(FH->db, owner == FSchema ? QStringLiteral("main") : owner, owner, table);
      } catch (const EOraError&) {
        // A cursor of the session still reads the table: the rows take the key's order instead.
        FInTxn = inTxn();
        KeyOrderUnchecked unchecked;
        ++FRuns;  // the key written need not be the highest: no bound is kept from this run
        return execute(sql, binds, options);
      }
      refreshSchemas();
      FInTxn = inTxn();
      FLayoutPending = FInTxn;
      return execute(sql, binds, options);
    }
  }

  // The server checks a unique key when the whole statement has run; the
  // engine checks it row by row, so an UPDATE that moves keys onto values
  // other rows still hold until they move too (SET id = id + 1) fails there.
  // Such an UPDATE runs again a row at a time: the rows it chose are taken in
  // the order of the first column it sets, descending, and a row whose new
  // key is still held waits for the next pass, which goes the other way. A
  // pass that moves no row means a real duplicate: everything is undone and
  // the first error stands (keys that trade places fail too).
  std::unique_ptr<OraCursor> updateInKeyOrder(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options,
                                              size_t drawn) {
    if (options.describeOnly || FTriggers->HasStatementTriggers()) return nullptr;
    const UpdateParts parts = updateParts(sql);
    if (parts.column.isEmpty() || sql.contains(QLatin1String(":ORA$ROW"), Qt::CaseInsensitive)) return nullptr;
    FSeqReplay.clear();
    FSeqDrawn.resize(drawn);
    const bool began = !inTxn();
    if (began) begin();
    FInTxn = true;
    RunOneStatement(FH->db, QStringLiteral("SAVEPOINT \"ORA$KEYORDER\""));
    const auto undo = [&] {
      RunOneStatement(FH->db, QStringLiteral("ROLLBACK TO \"ORA$KEYORDER\""));
      RunOneStatement(FH->db, QStringLiteral("RELEASE \"ORA$KEYORDER\""));
      if (began) RunOneStatement(FH->db, QStringLiteral("ROLLBACK"));
      FInTxn = inTxn();
    };
    try {
      std::vector<QVariant> pending;
      {
        auto rows = execute(QStringLiteral("SELECT ROWID FROM %1 WHERE %2 ORDER BY %3 DESC").arg(parts.table, parts.where, parts.column),
                            binds, {});
        std::vector<std::vector<QVariant>> fetched;
        while (rows->Fetch(0, fetched)) {
        }
        for (auto& row : fetched) pending.push_back(row.at(0));
      }
      const QString oneRow = parts.head + QStringLiteral(" WHERE ROWID = :ORA$ROW");
      std::vector<OraBind> rowBinds = binds;
      rowBinds.push_back({QStringLiteral("ORA$ROW"), QVariant()});
      qint64 changed = 0;
      std::unique_ptr<OraCursor> last;
      while (!pending.empty()) {
        std::vector<QVariant> held;
        for (const QVariant& rowId : pending) {
          rowBinds.back().value = rowId;
          try {
            last = execute(oneRow, rowBinds, options);
            changed += last->RowsProcessed();
          } catch (const EOraError& e) {
            if (e.ErrorCode() != oraUniqueViolated) throw;
            held.push_back(rowId);
          }
        }
        if (held.size() == pending.size()) {
          undo();
          return nullptr;
        }
        pending.assign(held.rbegin(), held.rend());
      }
      RunOneStatement(FH->db, QStringLiteral("RELEASE \"ORA$KEYORDER\""));
      for (size_t k = 0; k < binds.size(); ++k) binds[k].value = rowBinds[k].value;  // OUT values, as a single run gives them
      auto* cursor = dynamic_cast<SqliteCursor*>(last.get());
      if (cursor) cursor->AddRows(changed - cursor->RowsProcessed());
      return last;
    } catch (const EOraError& e) {
      undo();
      if (e.ErrorCode() == oraUserCancel) throw;
      return nullptr;  // the first error stands
    } catch (...) {
      undo();
      throw;
    }
  }
  // An UPDATE's text cut at its SET and WHERE clauses: the statement up to its
  // WHERE, its table (with its alias), its condition ("1 = 1" without one) and
  // the first column its SET clause assigns by name (empty for a form that
  // cannot run a row at a time: SET (a, b) = (query), RETURNING).
  struct UpdateParts {
    QString head, table, where, column;
  };
  static UpdateParts updateParts(const QString& sql) {
    const WordText t(sql);
    UpdateParts parts;
    if (t.Count() < 4 || !t.IsWord(0, "UPDATE")) return parts;
    int depth = 0;
    int set = 0, where = 0;
    for (int i = 1; i < t.Count(); ++i) {
      if (t.IsSymbol(i, "(")) ++depth;
      else if (t.IsSymbol(i, ")")) --depth;
      else if (depth == 0 && set == 0 && t.IsWord(i, "SET")) set = i;
      else if (depth == 0 && set != 0 && t.IsWord(i, "WHERE")) where = i;
      else if (depth == 0 && (t.IsWord(i, "RETURNING") || t.IsWord(i, "RETURN") || t.IsWord(i, "LOG"))) return parts;
    }
    if (set < 2 || !t.IsName(set + 1)) return parts;
    int k = set + 1;
    while (k + 2 < t.Count() && t.IsSymbol(k + 1, ".")) k += 2;
    if (!t.IsSymbol(k + 1, "=")) return parts;
    const qsizetype end = t.End(t.Count() - 1);
    parts.table = sql.mid(t.Begin(1), t.Begin(set) - t.Begin(1)).trimmed();
    parts.head = sql.left(where ? t.Begin(where) : end).trimmed();
    if (where && where + 1 >= t.Count()) return {};
    parts.where = where ? sql.mid(t.Begin(where + 1), end - t.Begin(where + 1)).trimmed() : QStringLiteral("1 = 1");
    parts.column = sql.mid(t.Begin(set + 1), t.End(k) - t.Begin(set + 1));
    return parts;
  }

  // The table a write names in the session's own schema and its event, or empty.
  std::pair<QString, QString> writeTarget(const QString& sql) const {
    QString owner;
    auto target = writeTarget(sql, owner);
    return owner == FSchema ? target : std::pair<QString, QString>();
  }
  // The table a write names, its owner and its event, or an empty table.
  std::pair<QString, QString> writeTarget(const QString& sql, QString& owner, int* pos = nullptr) const {
    const WordText t(sql);
    if (t.Count() < 3) return {};
    int k = 1;
    QString event;
    if (t.IsWord(0, "INSERT") && t.IsWord(1, "INTO")) event = QStringLiteral("INSERT"), k = 2;
    else if (t.IsWord(0, "UPDATE")) event = QStringLiteral("UPDATE");
    else if (t.IsWord(0, "DELETE")) event = QStringLiteral("DELETE"), k = t.IsWord(1, "FROM") ? 2 : 1;
    else return {};
    if (!t.IsName(k)) return {};
    if (pos) *pos = t.Begin(k);
    owner = FSchema;
    QString table = t.Name(k);
    if (k + 2 < t.Count() && t.IsSymbol(k + 1, ".")) owner = table, table = t.Name(k + 2);
    return {table, event};
  }

  // A schema's triggers fire in that schema's own sessions (their bodies are
  // read in it): a write from another schema into a table with triggers is
  // refused rather than run without them.
  // Before a write begins its transaction: the triggers it may fire, and the
  // deferrable constraints as the databases hold them, read outside the
  // transaction (read inside, they would hold it to a snapshot its first
  // write could not take the schema's lock from once another session's
  // commit moved past it).
  void beforeWrite(const QString& sql, DbHandle::Prepared& entry) {
    refuseForeignTriggers(sql, entry);
    // A write inside another statement finds them read already, unless DDL
    // of the block around it (or a block the client did not run itself) came first.
    if (FExecDepth == 1) statementBegins();
    else syncDeferred();
  }
  // A statement the client runs begins: the session's constraints read, nothing cascaded nor left to undo yet.
  void statementBegins() {
    syncDeferred();
    FCascades->Forget();
    FUndoneLater.reset();
  }

  void refuseForeignTriggers(const QString& sql, DbHandle::Prepared& entry) {
    if (entry.needed.empty() || entry.triggersCheckedUnder == FPriv->Stamp()) return;
    QString owner;
    int pos = 0;
    const QString table = writeTarget(sql, owner, &pos).first;
    if (!table.isEmpty() && owner != FSchema) {
      SqliteStmt q(FH->db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ? AND STATUS = 'ENABLED'"));
      if (q.Bind(1, owner).Bind(2, table).Step())
        throw EOraError(3001, QStringLiteral("unimplemented feature: a write into another schema's table that has triggers in the embedded"
                                             " database"),
                        pos);
    }
    entry.triggersCheckedUnder = FPriv->Stamp();
  }

  // A text that differs from others only in its literals runs as their
  // common literal-free text (LiteralParameters.h), with its literals bound,
  // once the two translations were found to be one: the translation and the
  // prepared statement serve every such text. Errors point into the text as written.
  // A text with CHAR binds keeps its literals: its translation depends on those binds.
  std::unique_ptr<OraCursor> executeText(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    if (options.describeOnly) return execute(sql, binds, options);
    // A text repeated with its values bound is read for literals only once.
    if (const DbHandle::Prepared* seen = FH->known(sql, options.wantRowId); seen && seen->keepsLiterals)
      return execute(sql, binds, options);
    std::optional<LiteralForm> form = TakeOutLiterals(sql);
    if (!form) {
      FH->entry(sql, options.wantRowId).keepsLiterals = true;
      return execute(sql, binds, options);
    }
    if (std::any_of(binds.begin(), binds.end(),
                    [](const OraBind& b) { return IsLiteralParameter(b.name) || b.type == ftFixedChar; }) ||
        !literalsReadAlike(sql, *form, options.wantRowId))
      return execute(sql, binds, options);
    std::vector<OraBind> all;
    all.reserve(binds.size() + form->values.size());
    all.insert(all.end(), binds.begin(), binds.end());
    all.insert(all.end(), std::make_move_iterator(form->values.begin()), std::make_move_iterator(form->values.end()));
    const ScopedValue<const QString*> written(FWrittenText, &sql);
    try {
      auto cursor = execute(form->text, all, options);
      for (size_t k = 0; k < binds.size(); ++k) binds[k].value = std::move(all[k].value);
      return cursor;
    } catch (EOraError& e) {
      e.SetErrorOffset(form->SourceOffset(e.ErrorOffset()));
      throw;
    }
  }

  // Whether a literal-free text reads as the text it came from (asked once
  // per literal-free text, schema generation and date format): both plain
  // queries or row changes, neither planned from the parse tree, and one
  // translation. A text either reader refuses keeps its literals (its error
  // comes from the text as written).
  bool literalsReadAlike(const QString& sql, const LiteralForm& form, bool rowId) {
    auto& verdicts = FLiteralVerdicts[rowId ? 1 : 0];
    const quint64 formats = FDateFormats;
    const auto it = verdicts.find(form.text);
    if (it != verdicts.end() && it->second.generation == FGeneration && it->second.dateFormats == formats) return it->second.alike;
    bool alike = false;
    try {
      if (plainText(sql) && !MayNeedTreePlan(sql) && !MayNeedTreePlan(form.text)) {
        CheckNesting(WordText(sql));  // before any reader recurses into the text
        DbHandle::Prepared asWritten, literalFree;
        // Texts with CHAR binds keep their literals (executeText), so none is CHAR here.
        translate(sql, asWritten, rowId, {});
        translate(form.text, literalFree, rowId, {});
        alike = !asWritten.ddl && asWritten.needed == literalFree.needed &&
                SameTranslation(sql, *asWritten.translation, form, *literalFree.translation);
      }
    } catch (const EOraError&) {
      alike = false;
    }
    if (verdicts.size() >= DbHandle::kPreparedLimit) verdicts.clear();
    verdicts[form.text] = {alike, FGeneration, formats};
    return alike;
  }

  // Binds the statement's parameters from the caller's values; the key a
  // statement bound last time goes in where the last run makes it certain.
  // For an INSERT whose values the session checked itself
  // (storedAsTheyCome), the row-id key it let through.
  std::optional<qint64> bindParameters(sqlite3_stmt* stmt, DbHandle::Prepared& entry, const Translation& tr,
                                       const std::vector<OraBind>& binds, quint64 run) {
    FBoundLarge = false;
    std::optional<qint64> keyBound;
    CallerNames byName;
    for (size_t i = 0; i < tr.binds.size(); ++i) {
      if (int(i) == entry.checkedSlot) continue;  // bound below, once the values are known
      if (int(i) == entry.keyBoundSlot) {
        keyBound = keyBoundKnown(entry, run);
        if (keyBound) sqlite3_bind_int64(stmt, int(i) + 1, *keyBound);
        else sqlite3_bind_null(stmt, int(i) + 1);
        entry.keyBoundRun = 0;
        continue;
      }
      const OraBind* b = callerBind(entry.bindSlots, tr, i, binds, byName);
      if (!b) throw EOraError(1008, QStringLiteral("not all variables bound"));
      BindVariant(stmt, int(i) + 1, b->value);
      FBoundLarge = FBoundLarge || LargeValue(b->value);
    }
    if (entry.checkedSlot < 0) return std::nullopt;
    std::optional<qint64> checkedKey;
    const bool unchecked = storedAsTheyCome(entry, binds, keyBound, checkedKey);
    if (unchecked) sqlite3_bind_int(stmt, entry.checkedSlot + 1, 1);
    else sqlite3_bind_null(stmt, entry.checkedSlot + 1);
    return unchecked ? checkedKey : std::nullopt;
  }

  // The caller's bind for parameter i of tr, looked for where the caller had
  // it last time (where), then by name; null when the caller has none.
  // (A name buffer the slot holds a copy of cannot change under it: an owned
  // buffer detaches on a write while shared, and a string over raw data must
  // not be changed while a copy exists. The same buffer with the same length
  // is the same name.)
  using CallerSlot = DbHandle::Prepared::CallerSlot;
  // The caller's binds by name (the first of a name), made on the first
  // look-up of a long list: a generated text may bind thousands.
  using CallerNames = std::optional<std::unordered_map<QString, size_t>>;
  static const OraBind* callerBind(std::vector<CallerSlot>& where, const Translation& tr, size_t i, const std::vector<OraBind>& binds,
                                   CallerNames& byName) {
    if (where.size() == tr.binds.size() && where[i].at < binds.size()) {
      const OraBind& b = binds[where[i].at];
      const QString& seen = where[i].name;
      if (b.name.size() == seen.size() && b.name.constData() == seen.constData() && !seen.isEmpty()) return &b;
      if (sameText(b.name, tr.binds[i])) {
        where[i].name = b.name;
        return &b;
      }
    }
    return findCallerBind(where, tr, i, binds, byName);
  }
  [[gnu::noinline]] static const OraBind* findCallerBind(std::vector<CallerSlot>& where, const Translation& tr, size_t i,
                                                         const std::vector<OraBind>& binds, CallerNames& byName) {
    if (where.size() != tr.binds.size()) where.resize(tr.binds.size());
    size_t at = binds.size();
    if (binds.size() > 16) {
      if (!byName) {
        byName.emplace();
        for (size_t k = 0; k < binds.size(); ++k) byName->emplace(binds[k].name, k);
      }
      const auto found = byName->find(tr.binds[i]);
      if (found != byName->end()) at = found->second;
    } else {
      at = size_t(std::find_if(binds.begin(), binds.end(), [&](const OraBind& b) { return b.name == tr.binds[i]; }) - binds.begin());
    }
    if (at == binds.size()) return nullptr;
    where[i] = {at, binds[at].name};
    return &binds[at];
  }

  // The highest key the last run of this statement left, when nothing ran
  // on the session since, in the same open transaction: no other session
  // writes the schema while this one holds its write lock, and this one did
  // nothing else (a commit or rollback, even the engine's own, counts as a
  // run too). Otherwise none: the statement reads it.
  std::optional<qint64> keyBoundKnown(const DbHandle::Prepared& entry, quint64 run) const {
    if (entry.keyBoundRun != 0 && entry.keyBoundRun + 1 == run && inTxn() && entry.keyBoundChanges == sqlite3_total_changes64(FH->db))
      return entry.keyBound;
    return std::nullopt;
  }

  // An INSERT ... VALUES whose values are all stored as they come runs as
  // its text without the checks (Prepared::unchecked): that statement,
  // idle or prepared now, its parameters bound, with the row-id key let
  // through in checkedKey. Null when the checked text runs instead: a value
  // that needs a check, a key bound not known, a row trigger firing, or a
  // text the engine would not prepare (the checked one then tells why).
  sqlite3_stmt* uncheckedStatement(const QString& sql, DbHandle::Prepared& entry, const std::vector<OraBind>& binds, quint64 run,
                                   std::optional<qint64>& checkedKey) {
    FBoundLarge = false;
    if (!entry.unchecked || FTriggers->AnyMutating()) return nullptr;
    CallerNames byName;
    for (const DbHandle::Prepared::BoundCheck& c : entry.boundChecks)
      if (!callerBind(entry.bindSlots, *entry.translation, c.slot, binds, byName)) return nullptr;
    if (!storedAsTheyCome(entry, binds, entry.keyBoundSlot < 0 ? std::nullopt : keyBoundKnown(entry, run), checkedKey)) return nullptr;
    const Translation& tr = *entry.unchecked;
    sqlite3_stmt* stmt = std::exchange(entry.idleUnchecked, nullptr);
    if (stmt && !sameText(entry.idleUncheckedStamp, FPriv->Stamp())) sqlite3_finalize(std::exchange(stmt, nullptr));
    if (!stmt) stmt = prepare(sql, tr);
    if (!stmt) {
      entry.unchecked.reset();
      return nullptr;
    }
    for (size_t i = 0; i < tr.binds.size(); ++i) {
      // A value a check has just read is where the check found it.
      const int checked = i < entry.uncheckedChecks.size() ? entry.uncheckedChecks[i] : -1;
      const OraBind* b = checked >= 0 ? &binds[entry.bindSlots[size_t(checked)].at] : callerBind(entry.uncheckedSlots, tr, i, binds, byName);
      if (!b) {  // the checked text says so
        sqlite3_finalize(stmt);
        return nullptr;
      }
      BindVariant(stmt, int(i) + 1, b->value);
      FBoundLarge = FBoundLarge || LargeValue(b->value);
    }
    entry.keyBoundRun = 0;  // as the checked text's binding does: the run that follows keeps it again
    return stmt;
  }

  // Whether every value an INSERT ... VALUES binds straight into a column
  // is one the column stores as it comes, as the engine's checks (ORA_FIT,
  // ORA_KEY) would find it: then the text reads them without those checks.
  // A row-id key must be a whole number above the table's highest key
  // (keyBound, known when the session binds it); the key goes to
  // checkedKey, for the watch ORA_KEY would have fed.
  bool storedAsTheyCome(const DbHandle::Prepared& entry, const std::vector<OraBind>& binds, std::optional<qint64> keyBound,
                        std::optional<qint64>& checkedKey) {
    for (const DbHandle::Prepared::BoundCheck& c : entry.boundChecks) {
      if (c.fit.kind == OraColumnFit::None) return false;
      const QVariant& bound = binds[entry.bindSlots[c.slot].at].value;
      // A text into a VARCHAR2 column is settled by its length in characters
      // when that length alone tells: n characters make n to 3n bytes in UTF-8.
      if (c.fit.kind == OraColumnFit::Varchar && !c.rowIdKey && bound.data_ptr().typeId() == QMetaType::QString &&
          !bound.data_ptr().is_null) {
        const qsizetype n = bound.data_ptr().get<QString>().size();
        if (n > 0 && n <= c.fit.size / 3) continue;
        if (n > c.fit.size) return false;
      }
      const OraColumnFit::Plain value = PlainOfBind(bound);
      if (!c.fit.TakesAsItIs(value)) return false;
      if (!c.rowIdKey) continue;
      if (value.type != OraColumnFit::Plain::Integer || !keyBound || value.integer <= *keyBound) return false;
      checkedKey = value.integer;
    }
    return true;
  }

  // The binds the program gives as CHAR values (input ones): they compare blank-padded.
  static std::vector<QString> charBindsOf(const std::vector<OraBind>& binds) {
    std::vector<QString> names;
    for (const OraBind& b : binds)
      if (b.type == ftFixedChar && b.direction != ptOutput) names.push_back(b.name);
    return names;
  }

  // Statements of the engine that the server does not have (END would commit).
  static void refuseEngineOnly(sqlite3_stmt* stmt, const Translation& tr) {
    if (tr.firstWord != u"VACUUM" && tr.firstWord != u"END") return;
    sqlite3_finalize(stmt);
    throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"));
  }

  // A text that is no plain query or row change: a statement the engine does not carry out is refused
  // before anything reads it (the layer's own statements run as they are), and its reads of the dictionary checked.
  void checkStatementText(const QString& sql, const OraExecOptions& options) {
    if (!FTrusted && !options.layerOwn) RefuseUnknownStatement(sql);
    checkDictionaryAccess(sql);
  }

  std::unique_ptr<OraCursor> execute(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    beforeStatement();
    std::shared_ptr<DbHandle::Prepared> entry;
    FH->entry(sql, options.wantRowId, &entry);
    if (!entry->ddlText) entry->ddlText = isDdl(leadingWord(sql));
    const TemporaryRowsAside aside(*this, *entry->ddlText && !options.describeOnly && FTempRows->Names(sql) && !makesTable(sql));
    // The session's own DDL and the statements the engine runs for it do not wait for another session's changes.
    const bool sessionDdl = FExecDepth == 1 && *entry->ddlText;
    const ScopedValue<int> lockWait(FLockWaitMs, sessionDdl ? kDdlLockWaitMs : FLockWaitMs);
    // The session's DDL commits and changes tables its open queries may read:
    // they finish reading first, so the DDL neither fails on them nor stops
    // half done, and they go on to their last row. Session settings change no table.
    if (sessionDdl && !options.describeOnly &&
        !sql.simplified().startsWith(QLatin1String("ALTER SESSION"), Qt::CaseInsensitive))
      FH->ReadOpenQueriesToEnd();
    // Before any reader recurses into the text.
    if (!entry->nestingChecked) {
      CheckNesting(WordText(sql));
      entry->nestingChecked = true;
    }
    // Texts known to be plain queries or row changes skip the checks that only other statements need.
    if (!entry->plain) {
      checkStatementText(sql, options);
      if (FExt)
        if (auto done = runExtension(sql, binds, options)) return done;
      if (auto done = serverCommand(sql)) return done;
      if (auto done = transactionCommand(sql)) return done;
      entry->plain = plainText(sql);
    }
    if (FExecDepth == 1) syncTriggers();
    if (!entry->treeForm) entry->treeForm = MayNeedTreePlan(sql);
    if (auto done = *entry->treeForm ? treeStatement(sql, binds, options) : nullptr) return done;
    if (auto done = writeThroughQuery(sql, binds, options)) return done;
    // A text bound as CHAR compares blank-padded, which the translation settles.
    const std::vector<QString> charBinds = charBindsOf(binds);
    translate(sql, *entry, options.wantRowId, charBinds, options.plsqlExpression);
    std::shared_ptr<const Translation> translation = entry->translation;
    if (const std::vector<QString> files = withLinkedSchemas(entry->needed); !files.empty()) ensureAttached(files);
    allowFor(*entry);
    const bool ddl = entry->ddl;
    if (ddl && !options.describeOnly && inTxn() && !FHoldCommits) Commit();
    if (ddl && !options.describeOnly) FTransactionSetIn = ~quint64(0);  // DDL ends the transaction SET TRANSACTION began
    // A statement prepared for the same text under the same grants, schema generation and date format is used again.
    quint64 run = FRuns;
    std::optional<qint64> checkedKey;
    sqlite3_stmt* stmt = options.describeOnly ? nullptr : uncheckedStatement(sql, *entry, binds, run, checkedKey);
    const bool unchecked = stmt;
    if (unchecked) translation = entry->unchecked;
    // While a row trigger fires, what a statement reads is checked again (its own table is mutating).
    else if (entry->idle && sameText(entry->idleStamp, FPriv->Stamp()) && !FTriggers->AnyMutating()) std::swap(stmt, entry->idle);
    const bool reused = stmt;  // a statement that passed the checks below when it was prepared
    if (!stmt) {
      DbHandle::release(*entry);
      stmt = prepare(sql, *translation);
    }
    if (!stmt && translation->rowIdAdded) {  // views and tables without a row identity
      FH->entry(sql, false, &entry);
      translate(sql, *entry, false, charBinds, options.plsqlExpression);
      translation = entry->translation;
      allowFor(*entry);
      stmt = prepare(sql, *translation);
    }
    const Translation& tr = *translation;
    if (!stmt) throw FPrepareError;
    if (!reused) refuseEngineOnly(stmt, tr);
    const bool query = sqlite3_column_count(stmt) > 0 && tr.intoParams.empty() &&
                       (tr.isQuery || tr.firstWord == u"PRAGMA" || tr.firstWord == u"VALUES");
    auto cursor = std::make_unique<SqliteCursor>(FH, stmt, query, FSchema, entry, FPriv->Stamp());
    if (query && FPlsqlValues == 0) cursor->SetStepOf(DbHandle::StepOf::Query);
    cursor->SetUnchecked(unchecked);
    cursor->SetTranslation(entry->translations);
    if (!unchecked) checkedKey = bindParameters(stmt, *entry, tr, binds, run = FRuns);
    cursor->SetLargeValues(FBoundLarge);
    if (options.describeOnly) return cursor;
    const bool lockBegan = query && entry->forUpdate.mode != ForUpdate::None && lockForUpdate(entry->forUpdate);
    const bool writes = !sqlite3_stmt_readonly(stmt) && !ddl;
    if (writes) cursor->SetStepOf(DbHandle::StepOf::Change);
    // A function a query calls reads; it does not change data (nor anything else).
    if (FQueryCalls > 0 && (writes || ddl)) {
      if (ddl) throw EOraError(14552, QStringLiteral("cannot perform a DDL, commit or rollback inside a query or DML"));
      throw EOraError(14551, QStringLiteral("cannot perform a DML operation inside a query"));
    }
    if (writes) beforeWrite(sql, *entry);
    const bool earlierWork = inTxn();  // what a cancel of this statement must keep
    if (writes && !earlierWork) {
      begin();
      FInTxn = true;
    }
    const auto [table, event] = ddl || query || !FTriggers->HasStatementTriggers() ? std::pair<QString, QString>() : writeTarget(sql);
    StatementGuard guard(*this, FExecDepth == 1 && writes && earlierWork, entry->manyRows, writes ? &sql : nullptr, FExecDepth > 1,
                         !table.isEmpty());
    // A write (or a query FOR UPDATE) that began the transaction and failed leaves nothing to keep:
    // the transaction ends with it, so the session neither shows one open nor
    // holds on to what it had read.
    const auto endOwnTransaction = [&] {
      if (((writes && !earlierWork) || lockBegan) && inTxn()) {
        sqlite3_reset(stmt);
        RunOneStatement(FH->db, QStringLiteral("ROLLBACK"));
      }
      FInTxn = inTxn();
    };
    try {
      if (!table.isEmpty()) FTriggers->FireStatement(table, event, true, sql);
      FH->keyWatch.accepted = 0;
      if (checkedKey) FH->keyWatch.key = *checkedKey, FH->keyWatch.accepted = 1;  // the key ORA_KEY was spared
      {
        ScopedFlag checking(FChecking);  // the engine prepares again when a schema changed meanwhile
        FTriggers->BeginCount(!entry->manyRows);  // (only an INSERT writes one row)
        try {
          cursor->Start(sql, tr, binds, FWrittenText);
        } catch (...) {
          FTriggers->EndCount();
          throw;
        }
        const qint64 replaced = FTriggers->EndCount();
        if (writes) cursor->AddRows(replaced);
      }
      if (!table.isEmpty()) FTriggers->FireStatement(table, event, false, sql);
      guard.Finish();
      keepKeyBound(*entry, run);
    } catch (const EOraError& e) {
      const bool cancelledWait = (e.ErrorCode() == oraLockWaitTimeout || e.ErrorCode() == oraResourceBusy) && FH->context.cancelled;
      guard.Undo();
      endOwnTransaction();
      if (cancelledWait) throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
      // A write that ran on long after its cancel was interrupted all the same: say what that cost.
      if (e.ErrorCode() == oraUserCancel && earlierWork && !FInTxn)
        throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation; the embedded database rolled back"
                                                      " the whole transaction, not only the statement"));
      // A transaction too big to wait in memory for its commit met the full disk inside a statement.
      if ((e.ErrorCode() == 1653 || e.ErrorCode() == 1114) && earlierWork && !FInTxn)
        throw EOraError(e.ErrorCode(), e.Message() + QStringLiteral("; the embedded database rolled back the whole transaction, not"
                                                                    " only the statement"));
      throw;
    } catch (...) {
      guard.Undo();
      endOwnTransaction();
      throw;
    }
    FInTxn = !sqlite3_get_autocommit(FH->db);
    cursor->GiveBackFinished();
    if (tr.firstWord == u"ROLLBACK") crossViewsRolledBack();  // ROLLBACK TO a savepoint takes back views made since
    if (ddl) {
      refreshSchemas();
      // Other sessions keep translations and statements made from the
      // schema as it was; the catalogue's DDL counter tells them it changed.
      if (FExt) FExt->Touch();
    }
    return cursor;
  }

  // A cancel (Break) ends the statement that runs, never the earlier work of
  // its transaction. The engine's interrupt rolls a write's whole transaction
  // back, so a write that has earlier work before it in its transaction is
  // not interrupted: the per-row value checks it calls stop it with ORA-01013
  // (which undoes that statement only), and a write that can change many rows
  // runs inside a savepoint, rolled back to when the cancel came while it ran.
  // What one statement did, undone alone when it fails: a savepoint in front
  // of it keeps the earlier work of its transaction.
  class StatementSavepoint {
  public:
    StatementSavepoint(sqlite3* db, bool take)
        : FDb(db), FTaken(take && RunOneStatement(db, QStringLiteral("SAVEPOINT \"ORA$STATEMENT\"")) == SQLITE_OK) {}
    bool taken() const { return FTaken; }
    void release(bool rollBack) {
      if (!FTaken) return;
      FTaken = false;
      if (rollBack) RunOneStatement(FDb, QStringLiteral("ROLLBACK TO \"ORA$STATEMENT\""));
      RunOneStatement(FDb, QStringLiteral("RELEASE \"ORA$STATEMENT\""));
    }

  private:
    sqlite3* FDb;
    bool FTaken;
  };

  class StatementGuard {
  public:
    // `written`: the text of a write whose deferrable constraints not deferred
    // now are checked as it finishes (it is undone alone when one is broken).
    // `inner`: it runs inside another statement. There a savepoint is taken
    // when the engine can take one (not while a write of its runs, as inside
    // a row trigger). `triggersAfter`: statement triggers fire after the
    // write, which one failing has to undo (a PL/SQL handler may go on).
    StatementGuard(SqliteConnection& c, bool keepsEarlierWork, bool manyRows, const QString* written, bool inner, bool triggersAfter)
        : FC(c), FActive(keepsEarlierWork), FInner(inner), FWritten(written && c.FDeferred.AnyImmediate() ? written : nullptr),
          FSavepoint(c.FH->db, (keepsEarlierWork && (manyRows || FWritten || triggersAfter)) || (inner && (FWritten || triggersAfter))) {
      if (!FActive) return;
      FC.FGuardedWrite = true;
      if (FC.FH->context.cancelled) throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
    }
    ~StatementGuard() {
      if (FActive) FC.FGuardedWrite = false;
    }
    // The statement ran to its end: kept, unless a cancel came meanwhile.
    void Finish() {
      if (FWritten) {
        try {
          FC.checkDeferrable(*FWritten, FInner);
        } catch (const EOraError& e) {
          if (FInner && !FSavepoint.taken()) FC.FUndoneLater = e;
          throw;
        }
      }
      // An error caught inside it whose write could not be undone alone: this statement can.
      if (FC.FUndoneLater && (FSavepoint.taken() || !FInner)) throw EOraError(*FC.FUndoneLater);
      if (!FActive) {
        FSavepoint.release(false);
        return;
      }
      FC.FGuardedWrite = false;
      if (FC.FH->context.cancelled.exchange(false)) {
        if (FSavepoint.taken()) {
          FSavepoint.release(true);
          throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
        }
        return;  // a single row was written before the cancel reached it
      }
      FSavepoint.release(false);
    }
    void Undo() {
      if (FSavepoint.taken() || !FInner) FC.FUndoneLater.reset();  // what it left is undone now
      if (!FActive) {
        FSavepoint.release(true);
        return;
      }
      FC.FGuardedWrite = false;
      FC.FH->context.cancelled = false;
      FSavepoint.release(true);
    }

  private:
    SqliteConnection& FC;
    bool FActive;
    bool FInner;
    const QString* FWritten;
    StatementSavepoint FSavepoint;
  };

  // The session's triggers as the catalogue has them, before a statement of the session's own.
  void syncTriggers() {
    FTriggers->Reset();
    FTriggers->Sync(FPriv->Stamp());
  }

  // A PL/SQL unit's own DDL made, dropped, enabled or disabled triggers, or
  // changed the tables they are on: the block's later statements see the
  // set as it is now. Not while a trigger fires or a write runs, whose
  // statements keep the set they started with.
  void followCatalogue() {
    refreshPrivileges();
    if (FTriggers && FTriggers->Idle()) FTriggers->Sync(FPriv->Stamp());
  }

  // A PL/SQL block the client runs is one statement: an error it does not
  // handle undoes all the block did, while the transaction's earlier work
  // stays. A COMMIT or ROLLBACK inside the block ends what a failure can take
  // back: the work committed stays, and a failure after it undoes the
  // transaction the block opened since.
  std::unique_ptr<OraCursor> runExtension(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    if (FExecDepth != 1 || options.describeOnly || !OraPlsql::IsBlock(sql)) return FExt->Execute(sql, binds, options);
    statementBegins();
    // The block's writes run nested, past the statement's own refresh: a
    // trigger made just before it must fire for them.
    syncTriggers();
    const quint64 ends = FTxnEnds;
    StatementSavepoint savepoint(FH->db, inTxn());
    try {
      std::unique_ptr<OraCursor> done = FExt->Execute(sql, binds, options);
      if (FUndoneLater) throw EOraError(*FUndoneLater);
      if (FTxnEnds == ends) savepoint.release(false);
      FInTxn = inTxn();
      return done;
    } catch (...) {
      FUndoneLater.reset();
      if (FTxnEnds == ends && savepoint.taken()) savepoint.release(true);
      else if (inTxn()) RunOneStatement(FH->db, QStringLiteral("ROLLBACK"));  // all the open transaction holds is the block's
      FInTxn = inTxn();
      throw;
    }
  }

  // A query FOR UPDATE locks what it reads until its transaction ends, which
  // it begins when none is open, as on the server. The engine's lock is the
  // schema's write lock: the session takes it (waiting as the clause says),
  // so other sessions' changes to the schema wait until it commits or rolls
  // back. SKIP LOCKED reads without the lock when another session holds it.
  // True when it began the transaction.
  bool lockForUpdate(const ForUpdate& f) {
    if (sqlite3_txn_state(FH->db, "main") == SQLITE_TXN_WRITE) return false;
    ScopedClear notChecking(FChecking);  // the layer's own statements
    const int waitMs = f.mode == ForUpdate::NoWait || f.mode == ForUpdate::SkipLocked ? 0
                       : f.mode == ForUpdate::WaitSeconds                             ? f.seconds * 1000
                                                                                      : kWaitForEverMs;
    const bool began = !inTxn();
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    int rc = SQLITE_OK, ext = SQLITE_OK;
    // The engine does not wait for a write lock while the transaction holds
    // what it read (that could wait for ever on each other): a transaction
    // this query begins is begun again until the lock is free, the wait runs
    // out or Break comes, each time seeing what the other session committed.
    for (;;) {
      if (began) begin();
      rc = takeSchemaWriteLock(waitMs);
      ext = sqlite3_extended_errcode(FH->db);
      if (rc == SQLITE_OK) {
        FInTxn = true;
        return began;
      }
      const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
      const qint64 waited = QDateTime::currentMSecsSinceEpoch() - start;
      if (!began || !busy || FH->context.cancelled || waited >= waitMs) break;
      RunOneStatement(FH->db, QStringLiteral("ROLLBACK"));
      sqlite3_sleep(int(std::clamp<qint64>(qint64(waitMs) - waited, 1, 20)));
    }
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    const int waited = int(qMin<qint64>(QDateTime::currentMSecsSinceEpoch() - start, waitMs));
    const EOraError error = !busy                         ? mapError(FH->db, rc, QString(), nullptr)
                            : FH->context.cancelled       ? EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"))
                            : ext == SQLITE_BUSY_SNAPSHOT ? EOraError(8177, QStringLiteral("can't serialize access for this transaction"))
                                                          : lockWaitError(f.mode == ForUpdate::NoWait, waited);
    if (began) RunOneStatement(FH->db, QStringLiteral("ROLLBACK"));
    FInTxn = inTxn();
    if (busy && f.mode == ForUpdate::SkipLocked && !FH->context.cancelled) return false;
    throw error;
  }
  // Writing the schema's user version back unchanged takes the write lock of that file alone.
  int takeSchemaWriteLock(int waitMs) {
    const ScopedValue<int> lockWait(FLockWaitMs, waitMs);
    SqliteStmt version(FH->db, QStringLiteral("PRAGMA main.user_version"));
    const qint64 v = version.Step() ? version.Int(0) : 0;
    return RunOneStatement(FH->db, QStringLiteral("PRAGMA main.user_version = %1").arg(v));
  }

  void StartTransaction() override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    ++FRuns;
    FStampHeld = false;
    if (sqlite3_get_autocommit(FH->db)) begin();
    FInTxn = true;
  }
  void Commit() override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    ++FRuns;
    FStampHeld = false;
    if (!sqlite3_get_autocommit(FH->db)) {
      checkDeferredKeys();
      checkLogRoom();
      try {
        FCommits->Commit([this] { exec(QStringLiteral("COMMIT")); });
      } catch (const EOraError& e) {
        // A deferred key the session's checks did not name: the engine keeps the transaction, the server would not.
        if (sqlite3_extended_errcode(FH->db) != SQLITE_CONSTRAINT_FOREIGNKEY) throw;
        Rollback();
        throw EOraError(2091, QStringLiteral("transaction rolled back\n") + e.Message());
      }
    }
    FInTxn = false;
    ++FTxnEnds;
    FDeferred.TransactionEnded();
    if (FTempRows) FTempRows->TransactionEnded(true);
    ddl::EndPrivateTransaction(FH->db, FFolder, FH->context.sessionId);
  }
  // The session's deferrable constraints as its databases hold them now.
  void syncDeferred() {
    QString key = FSchema + u'|' + FPriv->Stamp() + u'|' + QString::number(FGeneration);
    for (const QString& a : FAttached) key += u'|' + a;
    // The constraints of temporary tables are checked on the session's copies, while they are not aside.
    if (FTempRows && FTempRows->Aside()) key += QStringLiteral("|aside");
    FDeferred.Sync(FH->db, FSchema, key);
    FCascades->Sync(FDeferred.Entries(), key);
  }
  // A deferrable constraint not deferred now is checked after each write,
  // which a failed check undoes alone (a savepoint is taken for it).
  // `inner`: the write runs inside another statement. The tables its delete
  // rules reached are checked as written too.
  void checkDeferrable(const QString& sql, bool inner) {
    QString owner, written;
    WrittenTable(sql, FSchema, owner, written);
    const bool updated = sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive);
    FDeferred.CheckStatement(FH->db, written.isEmpty() ? QString() : owner + u'.' + written, updated, inner);
    for (const KeyCascades::Written& w : FCascades->WrittenTables()) FDeferred.CheckStatement(FH->db, w.table, w.updated, inner);
  }
  // A deferred constraint broken at COMMIT: the whole transaction goes, and
  // the error says so before the constraint's own.
  void checkDeferredKeys() {
    syncDeferred();
    try {
      FDeferred.CheckCommit(FH->db);
    } catch (const EOraError& e) {
      Rollback();
      throw EOraError(2091, QStringLiteral("transaction rolled back\n") + e.Message());
    }
  }
  // A commit that finds no room for its log fails in the engine, which then
  // rolls the whole transaction back. So the room is looked for first: with
  // too little, the commit answers the server's full-disk error and the
  // transaction stays as it was, to be committed once there is room. The
  // pages the session holds in memory bound what the commit writes.
  void checkLogRoom() {
    int used = 0, highest = 0;
    sqlite3_db_status(FH->db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    SqliteStmt files(FH->db, QStringLiteral("PRAGMA database_list"));
    while (files.Step()) {
      const QString file = files.Text(2);
      if (file.isEmpty() || sqlite3_txn_state(FH->db, files.Text(1).toUtf8().constData()) != SQLITE_TXN_WRITE) continue;
      if (!RoomToGrow(file + QStringLiteral("-wal"), qint64(used) + kLogHeadroom))
        throw EOraError(1114, QStringLiteral("IO error writing block to file %1: the disk is full").arg(QFileInfo(file).fileName()));
    }
  }
  void Rollback() override {
    std::lock_guard<std::recursive_mutex> lock(FH->mutex);
    ++FRuns;
    FStampHeld = false;
    if (!sqlite3_get_autocommit(FH->db)) exec(QStringLiteral("ROLLBACK"));
    FCommits->End();
    FInTxn = false;
    ++FTxnEnds;
    FDeferred.TransactionEnded();
    if (FTempRows) FTempRows->TransactionEnded(false);
    crossViewsRolledBack();  // the views made inside the transaction went with it, those dropped came back
    syncCrossViews();
    ddl::EndPrivateTransaction(FH->db, FFolder, FH->context.sessionId);
  }

  // What the statement about to be prepared may reach: the schemas and the
  // views over other users' objects it names.
  void allowFor(const DbHandle::Prepared& entry) {
    if (FAllowed != entry.needed) FAllowed = entry.needed;
    FNamedCross = entry.crossViews;
  }
  // The catalogue changed: the session's temporary tables follow it.
  void syncTemporaryRows() {
    if (!FTempRows || FPriv->Stamp() == FTempStamp) return;
    ScopedClear notChecking(FChecking);
    syncCrossViews();
    if (FTempRows->Sync()) FTempStamp = FPriv->Stamp();
  }
  // The views over other users' objects follow the catalogue: each made as a
  // temporary view from its query, translated for this session's schema.
  void syncCrossViews() {
    if (!FCross) return;
    ScopedClear notChecking(FChecking);
    FCross->Sync(FSchema, crossTranslate());
  }
  void crossViewsRolledBack() {
    if (!FCross) return;
    ScopedClear notChecking(FChecking);
    FCross->RolledBack(FSchema, crossTranslate());
  }
  // How a view's query becomes its temporary view's text for this session's schema.
  CrossSchemaViews::Translate crossTranslate() {
    return [this](const QString& text) {
      std::vector<QString> needed;
      TranslateOptions topt = typeOptions({});
      topt.dateFormat = FH->context.DateFormat();
      topt.schemaName = [&](const QString& name) -> QString {
        if (name == FSchema) return QStringLiteral("main");
        if (name == u"SYS" || !FSchemas.contains(name)) return QString();
        if (std::find(needed.begin(), needed.end(), name) == needed.end()) needed.push_back(name);
        return name;
      };
      topt.crossView = [this](const QString& db, const QString& name) {
        return FCross->TempName(db == u"main" ? FSchema : db, name);
      };
      const Translation tr = TranslateSql(text, topt);
      ensureAttached(needed);
      return tr.sql;
    };
  }
  // The catalogue's stamp as it is now, and what follows from it.
  void refreshCatalogue() {
    refreshPrivileges();
    syncTemporaryRows();
  }
  // The catalogue, and the connection's DUAL, as they are before a statement.
  void beforeStatement() {
    // The statement's names were just read through synonyms after a look at
    // the catalogue, under the session's lock: that look still holds.
    if (std::exchange(FCatalogueJustRead, false)) syncTemporaryRows();
    else refreshCatalogue();
    // Not between a definition's steps, which may leave the schema without its DUAL for a moment.
    if (!FHoldCommits && !FTrusted) FDual->Follow(FGeneration);
  }
  // The session's rows of temporary tables step aside while its DDL reaches
  // the tables' definitions (a table made from a query reads the rows, though).
  struct TemporaryRowsAside {
    SqliteConnection& c;
    const bool aside;
    TemporaryRowsAside(SqliteConnection& conn, bool stepAside) : c(conn), aside(stepAside) {
      if (!aside) return;
      ScopedClear notChecking(c.FChecking);
      c.FTempRows->StepAside();
    }
    ~TemporaryRowsAside() {
      if (!aside) return;
      ScopedClear notChecking(c.FChecking);
      try {
        c.FTempRows->StepBack();
        c.refreshCatalogue();
        c.FTempRows->NoteRows();
      } catch (const EOraError&) {
        // A copy that cannot come back now does at the next statement's look at the catalogue.
        c.FTempStamp.clear();
      }
    }
  };
  bool InTransaction() const override { return FInTxn; }

  // After an INSERT ... VALUES into a row-id key table ran alone (nothing
  // else ran on the session meanwhile, not even inside it) and wrote one row
  // whose key ORA_KEY found above the table's highest: that key is now the
  // highest, the bound of the next run of the same statement (see execute).
  void keepKeyBound(DbHandle::Prepared& entry, quint64 run) {
    if (entry.keyBoundSlot < 0 || FRuns != run || FH->keyWatch.accepted != 1 || sqlite3_changes64(FH->db) != 1 ||
        sqlite3_last_insert_rowid(FH->db) != FH->keyWatch.key || !inTxn())
      return;
    entry.keyBound = FH->keyWatch.key;
    entry.keyBoundRun = run;
    entry.keyBoundChanges = sqlite3_total_changes64(FH->db);
  }
  void Break() override {
    FCancelAt = QDateTime::currentMSecsSinceEpoch();
    FH->context.cancelled = true;
    // A write with earlier work in its transaction stops through its own
    // checks (see StatementGuard); anything else is interrupted.
    if (!FGuardedWrite) sqlite3_interrupt(FH->db);
  }
  QString ServerVersion() const override { return QStringLiteral("19.0.0.0.0"); }
  QString ServerVersionFull() const override {
    return QStringLiteral("Quillet embedded database 19.0.0.0.0 - Oracle-compatible layer on SQLite %1")
        .arg(QString::fromLatin1(sqlite3_libversion()));
  }
  QString Username() const override { return FUser; }
  QString Schema() const override { return FSchema; }
  void SetDateFormat(const QString& format) override {
    FormatOraDate(QDateTime::currentDateTime(), format);  // ORA-01821 for a bad one
    std::lock_guard<std::mutex> lock(FH->context.mutex);
    FH->context.dateFormat = format;
    ++FDateFormats;  // after the format: a translation stamped with the new count was made with it
  }
  // The schemas of the session's connections, this one's among them (SchemaSwitch.h).
  void ShareSessionSchemas(std::shared_ptr<SessionSchemas> schemas) {
    schemas->Add(FSchema);
    FSessionSchemas = std::move(schemas);
  }

private:
  bool inTxn() const { return !sqlite3_get_autocommit(FH->db); }

  // What the type pass reads of the session: its tables' shapes and the binds given as CHAR.
  TranslateOptions typeOptions(const std::vector<QString>& charBinds) {
    TranslateOptions o;
    o.charBinds = charBinds;
    o.tableShape = [this](const QString& schema, const QString& table) { return tableShape(schema, table); };
    return o;
  }

  // Whether a name is a stored function the session may call. A translation
  // asks it of every name read as a value that no column may have; the answer
  // holds while the schemas and grants stay as they are.
  bool storedFunction(const QString& name) {
    if (FFunctionNamesGeneration != FGeneration) FFunctionNames.clear(), FFunctionNamesGeneration = FGeneration;
    // Units run with their definers' rights: the user whose rights apply now is part of the question.
    const QString key = (FPriv ? FPriv->User() : QString()) + u'|' + name;
    if (const auto known = FFunctionNames.constFind(key); known != FFunctionNames.constEnd()) return *known;
    bool is = false;
    if (FExt) {
      ScopedClear notChecking(FChecking);  // the catalogue is read as the layer
      is = FExt->HasFunction(name);
    }
    FFunctionNames.insert(key, is);
    return is;
  }

  // Translations are kept per text: scripts and row-by-row work repeat them.
  void translate(const QString& sql, DbHandle::Prepared& entry, bool rowId, const std::vector<QString>& charBinds,
                 bool plsqlExpression = false) {
    const quint64 formats = FDateFormats;
    if (entry.translation && entry.generation == FGeneration && entry.dateFormats == formats &&
        entry.charBinds == charBinds && entry.plsqlExpression == plsqlExpression)
      return;
    const QString dateFormat = FH->context.DateFormat();
    DbHandle::release(entry);  // prepared from another translation
    std::vector<QString> needed;
    TranslateOptions topt = typeOptions(charBinds);
    topt.addRowId = rowId;
    topt.dateFormat = dateFormat;
    topt.plsqlExpression = plsqlExpression;
    topt.sessionRows = [this](const QString& name) { return FTempRows && FTempRows->Copied(name); };
    topt.storedFunction = [this](const QString& name) { return storedFunction(name); };
    std::vector<QString> crossNamed;
    topt.crossView = [&](const QString& db, const QString& name) -> QString {
      const QString owner = db == u"main" ? FSchema : db;
      const QString temp = FCross ? FCross->TempName(owner, name) : QString();
      if (temp.isEmpty()) return temp;
      crossNamed.push_back(owner + u'.' + name);
      for (const QString& schema : FCross->Schemas(owner, name))
        if (schema != FSchema && std::find(needed.begin(), needed.end(), schema) == needed.end()) needed.push_back(schema);
      return temp;
    };
    topt.schemaName = [&](const QString& name) -> QString {
      if (name == FSchema) return QStringLiteral("main");
      if (name == u"SYS") return name;
      if (!FSchemas.contains(name) && QFileInfo::exists(OraServerCatalog::SchemaFile(FFolder, name)))
        refreshSchemas();  // a user made since this session connected
      if (!FSchemas.contains(name)) return QString();
      if (std::find(needed.begin(), needed.end(), name) == needed.end()) needed.push_back(name);
      return name;
    };
    RefuseDatabaseLinks(FH->db, sql, FSchema);
    entry.translation = std::make_shared<const Translation>(TranslateSql(sql, topt));
    ++entry.translations;
    // The session's own views over other users' objects, named without the schema, read those users' files too.
    if (FCross && FCross->Any())
      for (const QString& word : NamesIn(sql))
        if (!FCross->TempName(FSchema, word.toUpper()).isEmpty())
          for (const QString& schema : FCross->Schemas(FSchema, word.toUpper()))
            if (schema != FSchema && std::find(needed.begin(), needed.end(), schema) == needed.end()) needed.push_back(schema);
    entry.needed = std::move(needed);
    entry.crossViews = std::move(crossNamed);
    entry.generation = FGeneration;
    entry.dateFormats = formats;
    entry.charBinds = charBinds;
    entry.plsqlExpression = plsqlExpression;
    entry.ddl = isDdl(entry.translation->firstWord);
    entry.manyRows = entry.translation->firstWord != u"INSERT" || !entry.translation->intoParams.empty() ||
                     !sql.contains(QLatin1String("VALUES"), Qt::CaseInsensitive);
    entry.bindSlots.clear();
    {
      const auto& names = entry.translation->binds;
      const auto it = std::find(names.begin(), names.end(), KeyBoundParameter());
      entry.keyBoundSlot = it == names.end() ? -1 : int(it - names.begin());
      entry.keyBoundRun = 0;
      const auto checked = std::find(names.begin(), names.end(), CheckedValuesParameter());
      entry.checkedSlot = checked == names.end() ? -1 : int(checked - names.begin());
      entry.boundChecks.clear();
      for (const Translation::BoundCheck& c : entry.translation->boundChecks) {
        const auto at = std::find(names.begin(), names.end(), c.bind);
        if (at == names.end()) {  // not known: the engine checks every value
          entry.boundChecks.clear();
          entry.boundChecks.push_back({0, OraColumnFit{}, false});
          break;
        }
        entry.boundChecks.push_back(
            {size_t(at - names.begin()), OraColumnFit::FromCode(c.fitCode.toLatin1().constData(), c.size, c.scale), c.rowIdKey});
      }
    }
    translateUnchecked(sql, entry, topt);
    entry.forUpdate = entry.translation->isQuery ? forUpdateOf(sql) : ForUpdate{};
  }

  // The text without its bound checks (Prepared::unchecked), for an INSERT
  // whose every check is one the session can make itself; it names the
  // caller's parameters only.
  static void translateUnchecked(const QString& sql, DbHandle::Prepared& entry, TranslateOptions options) {
    entry.unchecked.reset();
    entry.uncheckedSlots.clear();
    entry.uncheckedChecks.clear();
    if (entry.checkedSlot < 0 || entry.boundChecks.empty() ||
        std::any_of(entry.boundChecks.begin(), entry.boundChecks.end(),
                    [](const DbHandle::Prepared::BoundCheck& c) { return c.fit.kind == OraColumnFit::None; }))
      return;
    options.valuesChecked = true;
    try {
      Translation plain = TranslateSql(sql, options);
      const bool callersOnly = std::none_of(plain.binds.begin(), plain.binds.end(), [](const QString& name) {
        return name == CheckedValuesParameter() || name == KeyBoundParameter();
      });
      if (!callersOnly || plain.boundChecks.size() != entry.translation->boundChecks.size()) return;
      const std::vector<QString>& checkedNames = entry.translation->binds;
      for (const QString& name : plain.binds) {
        int slot = -1;
        for (const DbHandle::Prepared::BoundCheck& c : entry.boundChecks)
          if (checkedNames[c.slot] == name) slot = int(c.slot);
        entry.uncheckedChecks.push_back(slot);
      }
      entry.unchecked = std::make_shared<const Translation>(std::move(plain));
    } catch (const EOraError&) {
      // The checked text runs every time.
    }
  }

  // The grants as the catalogue has them. Inside a transaction that has read
  // the catalogue, the engine reads it as it was at that first read until the
  // transaction ends, so the stamp read then still holds and is not read again.
  // Outside one, the catalogue's WAL-index header tells: the engine rewrites
  // it at every commit to the catalogue, by any session of any process.
  void refreshPrivileges() {
    // Outside a transaction, with none of the session's statements running, the catalogue is not being written.
    const bool autocommit = sqlite3_get_autocommit(FH->db);
    const int state = autocommit && FExecDepth == 1 ? SQLITE_TXN_NONE : sqlite3_txn_state(FH->db, "SYS");
    CatalogueMark mark;
    const bool marked = state != SQLITE_TXN_WRITE && catalogueMark(mark);
    if (marked && FMarkValid && mark == FMark) return;
    const QString before = FPriv->Stamp();
    // A transaction that read the catalogue keeps that view of it; the grants
    // another session made or took back since are read past it.
    sqlite3* fresh = state == SQLITE_TXN_READ ? catalogueReader() : nullptr;
    if (state == SQLITE_TXN_READ && !fresh && FStampHeld) return;
    FPriv->Refresh(fresh);
    // The catalogue's DDL counter moved: any session may have changed a table
    // a kept translation was made from (its columns' types and sizes).
    if (FPriv->Stamp() != before) ++FGeneration;
    FMark = mark;
    FMarkValid = marked;
    FStampHeld = !sqlite3_get_autocommit(FH->db) && sqlite3_txn_state(FH->db, "SYS") == SQLITE_TXN_READ;
  }
  // A handle that reads the catalogue as it is now, outside the session's
  // transaction: opened on first need, and only where other sessions can
  // change the catalogue (a WAL catalogue the session may write).
  sqlite3* catalogueReader() {
    if (FCatalogueReader || FCatalogueReaderTried || !FCatalogueWal || FReadOnly) return FCatalogueReader.get();
    FCatalogueReaderTried = true;
    sqlite3* db = nullptr;
    std::unique_ptr<sqlite3, CloseDb> reader(
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK ? db : nullptr);
    if (!reader) {
      sqlite3_close_v2(db);
      return nullptr;  // the transaction's view serves
    }
    int flags = SQLITE_OPEN_READWRITE;
    const QByteArray file = StorageOpenName(OraServerCatalog::CatalogFile(FFolder), flags);
    sqlite3_stmt* attach = nullptr;
    bool attached = sqlite3_prepare_v2(reader.get(), "ATTACH DATABASE ? AS SYS", -1, &attach, nullptr) == SQLITE_OK &&
                    sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                    sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    if (!attached) return nullptr;
    sqlite3_busy_timeout(reader.get(), kLockWaitMs);
    FCatalogueReader = std::move(reader);
    return FCatalogueReader.get();
  }
  // The first copy of the catalogue's WAL-index header (change counter, last
  // frame, checksums, salts), read from the shared memory the engine maps,
  // a word at a time (the region is page-aligned).
  using CatalogueMark = std::array<quint64, 6>;
  bool catalogueMark(CatalogueMark& mark) {
    if (!FCatalogueHeader && !mapCatalogueHeader()) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    const volatile quint64* header = FCatalogueHeader;
    for (size_t i = 0; i < mark.size(); ++i) mark[i] = header[i];
    return true;
  }
  // Finds the region once: the engine maps it when the catalogue's log is
  // opened and unmaps it only when the log is closed, which happens when the
  // catalogue is detached or leaves WAL mode. The session never detaches it,
  // and a user's PRAGMA is refused (allow), so the mapping lasts as long as
  // the session; asking the engine for it each time costs a lock per statement.
  bool mapCatalogueHeader() {
    if (!FCatalogueWal) return false;  // only a WAL catalogue has the header (and mapping one would make its file)
    // The catalogue's file object lives as long as the catalogue is attached, which is as long as the session.
    if (!FCatalogueFile && sqlite3_file_control(FH->db, "SYS", SQLITE_FCNTL_FILE_POINTER, &FCatalogueFile) != SQLITE_OK)
      FCatalogueFile = nullptr;
    sqlite3_file* file = FCatalogueFile;
    if (!file || !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap) return false;
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &region) != SQLITE_OK || !region) return false;
    FCatalogueHeader = static_cast<const volatile quint64*>(region);
    return true;
  }
  static int transactionEnded(void* self) {
    auto* c = static_cast<SqliteConnection*>(self);
    c->FStampHeld = false;
    ++c->FRuns;  // a kept key bound belongs to the transaction it was read in
    if (c->FCommits) c->FCommits->TransactionEnded();
    return 0;
  }

  // Statements planned from the library's parse tree: one statement run in
  // place of the text, or steps run as one statement (see db/tree/OracleTree.h).
  std::unique_ptr<OraCursor> treeStatement(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    // A MERGE runs as steps, each translated on its own: its types are
    // checked on its own text first, so that their errors come at their
    // places in it and before a form the steps cannot run is refused.
    if (leadingWord(sql) == u"MERGE") CheckTypes(sql, typeOptions(charBindsOf(binds)));
    const std::optional<TreePlan> plan = PlanFromTree(sql);
    if (!plan) return nullptr;
    if (!plan->query.isEmpty()) return execute(plan->query, binds, options);
    if (options.describeOnly) return std::make_unique<DoneCursor>();
    TreeHost host;
    host.run = [&](const QString& step) { return Execute(step, binds, OraExecOptions{}); };
    host.exec = [this](const QString& text) { exec(text); };
    host.inTransaction = [this] { return inTxn(); };
    host.begin = [this] {
      begin();
      FInTxn = true;
    };
    auto done = RunTreeSteps(*plan, host);
    FInTxn = inTxn();
    return done;
  }

  // An INSERT, UPDATE or DELETE whose target is a query runs as the same
  // write of the query's base table (db/tree/QueryTargets.h); its errors are
  // placed back on the statement's text.
  std::unique_ptr<OraCursor> writeThroughQuery(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
    if (!MayWriteThroughQuery(sql)) return nullptr;
    const std::optional<LoweredWrite> lowered =
        LowerQueryTargetWrite(sql, [this](const QString& schema, const QString& table) { return uniqueKeys(schema, table); });
    if (!lowered) return nullptr;
    auto run = [&](const MappedText& text) {
      try {
        return execute(text.sql, binds, options);
      } catch (EOraError& e) {
        e.SetErrorOffset(text.SourceOffset(e.ErrorOffset()));
        throw;
      }
    };
    if (lowered->check) run(*lowered->check);
    return run(lowered->write);
  }

  // The primary key and unique keys of a table the session sees, each as its columns.
  std::vector<QStringList> uniqueKeys(const QString& schema, const QString& table) {
    std::vector<OraBind> b(2);
    b[0].name = QStringLiteral("O");
    b[0].value = schema.isEmpty() ? QVariant(QString()) : QVariant(schema);
    b[1].name = QStringLiteral("T");
    b[1].value = table;
    auto c = Execute(QStringLiteral("SELECT c.constraint_name, k.column_name FROM all_constraints c JOIN all_cons_columns k "
                                    "ON k.owner = c.owner AND k.constraint_name = c.constraint_name "
                                    "WHERE c.constraint_type IN ('P', 'U') AND c.table_name = :t "
                                    "AND c.owner = NVL(:o, SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA')) ORDER BY 1, k.position"),
                     b, OraExecOptions{});
    std::vector<std::vector<QVariant>> rows;
    while (c->Fetch(100, rows)) {
    }
    std::vector<QStringList> out;
    QString last;
    for (const auto& r : rows) {
      if (out.empty() || r[0].toString() != last) out.emplace_back(), last = r[0].toString();
      out.back() << r[1].toString();
    }
    return out;
  }

  // A query or row change naming no dictionary view and no DBA_ view, which is no PL/SQL block.
  static bool plainText(const QString& sql) {
    int i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView head = QStringView(sql).mid(i, 7);
    bool plain = false;
    for (const char* w : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
      plain = plain || (head.startsWith(QLatin1String(w), Qt::CaseInsensitive) && head.size() > int(strlen(w)) && head[int(strlen(w))].isSpace());
    return plain && !sql.contains(QLatin1String("DBA_"), Qt::CaseInsensitive) && !OraPlsql::IsBlock(sql) &&
           !OraDictionary::ReadsDictionary(sql);
  }

  // COMMIT [WORK] and ROLLBACK [WORK] end the transaction there is, or succeed without one.
  // SET TRANSACTION of the server's default kind (READ WRITE, ISOLATION
  // LEVEL READ COMMITTED, a NAME, a rollback segment) changes nothing here;
  // it must start its transaction (ORA-01453). READ ONLY and SERIALIZABLE
  // would need reads of one moment, which the engine does not keep: refused.
  std::unique_ptr<OraCursor> setTransaction(const QString& sql) {
    WordText t(sql);
    while (t.IsSymbol(t.Count() - 1, ";")) t.DropLast();
    if (!(t.IsWord(0, "SET") && t.IsWord(1, "TRANSACTION"))) return nullptr;
    int k = 2;
    const auto refuse = [&](int at) {
      throw EOraError(3001, QStringLiteral("unimplemented feature: SET TRANSACTION %1 in the embedded database").arg(t.Str(at)),
                      t.Begin(at));
    };
    if (t.IsWord(k, "READ") && t.IsWord(k + 1, "WRITE")) k += 2;
    else if (t.IsWord(k, "READ") && t.IsWord(k + 1, "ONLY")) refuse(k);
    else if (t.IsWord(k, "ISOLATION") && t.IsWord(k + 1, "LEVEL")) {
      if (t.IsWord(k + 2, "SERIALIZABLE")) refuse(k + 2);
      if (!(t.IsWord(k + 2, "READ") && t.IsWord(k + 3, "COMMITTED"))) throw EOraError(905, QStringLiteral("missing keyword"), t.Begin(k + 2));
      k += 4;
    } else if (t.IsWord(k, "USE") && t.IsWord(k + 1, "ROLLBACK") && t.IsWord(k + 2, "SEGMENT") && t.IsName(k + 3))
      k += 4;
    if (t.IsWord(k, "NAME")) {
      if (t.Kind(k + 1) != WordKind::String) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), t.Begin(k + 1));
      k += 2;
    }
    if (k == 2) throw EOraError(905, QStringLiteral("missing keyword"), t.Begin(k));
    if (k < t.Count()) throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), t.Begin(k));
    // The statement starts a transaction of its own: a second one before its end is refused too.
    if (inTxn() || FTransactionSetIn == FTxnEnds)
      throw EOraError(1453, QStringLiteral("SET TRANSACTION must be first statement of transaction"));
    FTransactionSetIn = FTxnEnds;
    return std::make_unique<DoneCursor>();
  }

  // SET CONSTRAINT[S] {ALL | [schema.]name[, ...]} {IMMEDIATE | DEFERRED}: for the transaction.
  std::unique_ptr<OraCursor> setConstraints(const QString& sql) {
    WordText t(sql);
    while (t.IsSymbol(t.Count() - 1, ";")) t.DropLast();
    if (!(t.IsWord(0, "SET") && (t.IsWord(1, "CONSTRAINT") || t.IsWord(1, "CONSTRAINTS")))) return nullptr;
    int k = 2;
    QStringList names;
    const bool all = t.IsWord(k, "ALL");
    if (all) ++k;
    while (!all && k < t.Count()) {
      if (!t.IsName(k)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t.Begin(k));
      QString name = t.Name(k++);
      if (t.IsSymbol(k, ".") && t.IsName(k + 1)) name += u'.' + t.Name(k + 1), k += 2;
      names << name;
      if (!t.IsSymbol(k, ",")) break;
      ++k;
    }
    if (!t.IsWord(k, "IMMEDIATE") && !t.IsWord(k, "DEFERRED")) throw EOraError(905, QStringLiteral("missing keyword"), t.Begin(k));
    if (k + 1 < t.Count()) throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), t.Begin(k + 1));
    syncDeferred();
    FDeferred.Set(FH->db, FSchema, names, all, t.IsWord(k, "DEFERRED"));
    return std::make_unique<DoneCursor>();
  }

  std::unique_ptr<OraCursor> transactionCommand(const QString& sql) {
    const QString head = sql.trimmed().left(8).toUpper();
    if (head.startsWith(u"SET")) {
      if (auto done = setConstraints(sql)) return done;
      return setTransaction(sql);
    }
    if (!head.startsWith(u"COMMIT") && !head.startsWith(u"ROLLBACK")) return nullptr;
    WordText t(sql);
    while (t.IsSymbol(t.Count() - 1, ";")) t.DropLast();
    if (t.Empty() || t.Count() > 2 || (t.Count() == 2 && !t.IsWord(1, "WORK"))) return nullptr;
    if (t.IsWord(0, "COMMIT")) Commit();
    else if (t.IsWord(0, "ROLLBACK")) Rollback();
    else return nullptr;
    return std::make_unique<DoneCursor>();
  }

  // The columns of a table the session may write into, for the checks of
  // the values written (own schema and the attached ones).
  std::optional<TableShape> tableShape(const QString& schemaName, const QString& table) {
    const QString owner = schemaName.isEmpty() ? FSchema : schemaName;
    QString db;
    // The session's private temporary tables are in its connection's temporary database.
    if (owner == FSchema) db = ddl::IsPrivateTemporaryName(table) ? QStringLiteral("temp") : QStringLiteral("main");
    else if (owner != u"SYS" && FSchemas.contains(owner)) {
      ensureAttached({owner});
      db = owner;
    } else
      return std::nullopt;
    TableShape shape{owner, table, {}};
    if (const QString temp = FCross ? FCross->TempName(owner, table) : QString(); !temp.isEmpty()) {
      const CrossView* x = FCross->ByTempName(temp);
      for (const auto& [column, type] : x->Shape()) shape.columns.push_back({column, type});
      shape.query = x->query;
      if (shape.columns.empty()) return std::nullopt;
      return shape;
    }
    // The server finds a table by its exact name ("emp" is not EMP); the engine
    // underneath finds it whatever the case. A name in capitals still finds one
    // in small letters, as tables made by earlier versions have.
    SqliteStmt named(FH->db, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type IN ('table', 'view') AND"
                                            " upper(name) = upper(?1) ORDER BY name = ?1 DESC").arg(db));
    if (table != table.toUpper() && named.Bind(1, table).Step() && named.Text(0) != table)
      throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"));
    DeclaredColumns declared;
    try {
      declared = ReadDeclaredColumns(FH->db, db, table);
    } catch (const EOraError&) {
      // A view whose table or column went cannot be read: the server says it has errors.
      if (!ViewReads(FH->db, db, table)) throw EOraError(4063, QStringLiteral("view \"%1.%2\" has errors").arg(owner, table));
      throw;
    }
    shape.columns = std::move(declared.columns);
    shape.rowIdKey = declared.rowIdKey;
    shape.generated = std::move(declared.generated);
    for (const auto& [column, text] : declared.defaults)
      shape.defaults.push_back({column, text, text.contains(QLatin1String("/*ORA$ON NULL*/")),
                                ddl::IdentityGeneration(FH->db, owner, text) == u"ALWAYS"});
    if (shape.columns.empty()) return std::nullopt;
    SqliteStmt view(FH->db, QStringLiteral("SELECT TEXT FROM SYS.VIEWTEXT$ WHERE OWNER = ? AND VIEW_NAME = ?"));
    view.Bind(1, owner).Bind(2, table);
    if (view.Step()) shape.query = view.Text(0);  // types its computed columns
    return shape;
  }

  // The layer's own fixed texts only: a user's words never come here.
  // Begins the session's transaction. It is watched from here when other
  // schemas' files are attached (it may write two files), else from the
  // moment one is.
  void begin() {
    exec(QStringLiteral("BEGIN"));
    if (FCommits) FCommits->UserBegan(!FAttached.empty());
  }

  void exec(const QString& sql) {
    try {
      RunStatements(FH->db, sql);
    } catch (const EOraError&) {
      throw mapError(FH->db, sqlite3_extended_errcode(FH->db), sql, nullptr);
    }
  }

  // The DBA_ views are for users with SELECT ANY DICTIONARY (the DBA role).
  void checkDictionaryAccess(const QString& sql) const {
    if (!sql.contains(QLatin1String("DBA_"), Qt::CaseInsensitive) || FPriv->HasSystem(QStringLiteral("SELECT ANY DICTIONARY")) ||
        sql.trimmed().startsWith(QLatin1String("PURGE"), Qt::CaseInsensitive))
      return;
    static const QSet<QString> guarded = [] {
      QSet<QString> s;
      for (const QString& n : OraDictionary::ViewNames())
        if (n.startsWith(u"DBA_")) s.insert(n);
      return s;
    }();
    for (const SyntaxWord& w : WordsOf(sql))
      if (IsName(w) && guarded.contains(NameOf(TextOf(sql, w.span))))
        throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), w.span.begin);
  }

  // Every statement a user's words make is prepared under this check, so no
  // translation can reach around it: the catalogue and the session's
  // dictionary snapshot are read only through the dictionary views; the
  // engine's own statements (PRAGMA, ATTACH, DETACH, virtual tables,
  // temporary objects) are refused; other schemas are touched only with an
  // object or system privilege, and only when the statement names them.
  static int authorize(void* self, int action, const char* a3, const char* a4, const char* db, const char* inner) {
    auto* c = static_cast<SqliteConnection*>(self);
    if (!c->FChecking) return SQLITE_OK;  // the layer's own statements
    const auto text = [](const char* p) { return p ? QString::fromUtf8(p) : QString(); };
    return c->allow(action, text(a3), text(a4), text(db), text(inner)) ? SQLITE_OK : SQLITE_DENY;
  }

  bool allow(int action, const QString& a3, const QString& a4, const QString& db, const QString& inner) {
    const auto deny = [&](int code, const QString& name) {
      if (FDenied.first == 0) FDenied = {code, name};
      return false;
    };
    const auto sees = [&](const QString& owner, const QString& name) { return FPriv->SeesObject(owner, name); };
    if (!inner.isEmpty()) FReaders.insert(inner.toUpper());
    switch (action) {
      case SQLITE_PRAGMA:
      case SQLITE_ATTACH:
      case SQLITE_DETACH:
      case SQLITE_ANALYZE:
      case SQLITE_REINDEX:
      case SQLITE_CREATE_VTABLE:
      case SQLITE_DROP_VTABLE:
        return deny(oraInvalidSql, QString());
      case SQLITE_DROP_TEMP_TRIGGER:
        // The engine's own trigger stand-ins go with the table a DROP TABLE drops (no user makes temporary triggers).
        if (a3.startsWith(QLatin1String("ORA$TRG$")) || KeyCascades::IsCascadeTriggerName(a3)) return true;
        return deny(oraInsufficientPrivileges, a3);
      case SQLITE_CREATE_TEMP_INDEX:
      case SQLITE_CREATE_TEMP_TABLE:
      case SQLITE_CREATE_TEMP_TRIGGER:
      case SQLITE_CREATE_TEMP_VIEW:
      case SQLITE_DROP_TEMP_INDEX:
      case SQLITE_DROP_TEMP_TABLE:
      case SQLITE_DROP_TEMP_VIEW:
        return deny(oraInsufficientPrivileges, a3);
      case SQLITE_READ:
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE: {
        const QString& table = a3;
        // A cascade's trigger reads the deleted row's key, whatever the user may read.
        if (action == SQLITE_READ && FCascades && FCascades->IsOwnTrigger(inner)) return true;
        if (db.isEmpty()) {  // a table read without columns (COUNT(*)): checked after the prepare
          if (action == SQLITE_READ && FTriggers && FTriggers->IsMutating(table) && !isWithQuery(table))
            return deny(4091, QStringLiteral("%1.%2").arg(FSchema, table.toUpper()));
          if (action == SQLITE_READ && !table.isEmpty()) FUnplaced.push_back(table);
          return true;
        }
        // Only the dictionary views (temporary views, which no user can
        // make) read the catalogue and the snapshot, and only read them. The
        // engine names a WITH query as the reader too: one named like a view is no view.
        if (db.compare(u"SYS", Qt::CaseInsensitive) == 0 || (db == u"temp" && table.startsWith(u"ORA$", Qt::CaseInsensitive) &&
                                                  !ddl::IsPrivateTemporaryName(table)))
          return action == SQLITE_READ && isDictionaryView(inner) ? true : deny(oraTableNotFound, table);
        // The engine's own record of the schema, which it reads and writes
        // for DDL that passed the checks below. Its other tables (raw pages,
        // page statistics, PRAGMA functions) reach every attached file.
        if (table.startsWith(u"sqlite_", Qt::CaseInsensitive) || table.startsWith(u"pragma_", Qt::CaseInsensitive) ||
            table.compare(u"dbstat", Qt::CaseInsensitive) == 0) {
          static const QStringList records{QStringLiteral("sqlite_master"), QStringLiteral("sqlite_schema"),
                                           QStringLiteral("sqlite_temp_master"), QStringLiteral("sqlite_temp_schema"),
                                           QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                           QStringLiteral("sqlite_stat4")};
          if (!records.contains(table, Qt::CaseInsensitive)) return deny(oraTableNotFound, table);
          return db == u"main" || db == u"temp" || FPreparingDdl || action != SQLITE_READ;
        }
        // Inside a view over other users' objects, its owner's rights count (checked when it was made).
        if (const CrossView* x = crossReader(inner); x && action == SQLITE_READ && !x->rightsHeld)
          return deny(4063, x->owner + u'.' + x->name);
        if (const CrossView* x = crossReader(inner); x && action == SQLITE_READ)
          return crossViewReadable(*x) ? true : deny(sees(x->owner, x->name) ? oraInsufficientPrivileges : oraTableNotFound, x->name);
        // Inside another user's view, or a WITH query, that such a view reads (the translation of
        // a hierarchy is one): what it reads counts with the view's grant. The statement's own WITH
        // queries are no part of any view.
        if (action == SQLITE_READ && !inner.isEmpty() && db != u"temp" && FCross && FCross->Any() && !isWithQuery(inner)) {
          const QString owner = db == u"main" ? FSchema : db;
          if (crossViewsRead(owner, inner.toUpper()) || crossViewsRead(owner, table)) return true;
        }
        // Counting such a view's rows reads its one table without a column and outside it.
        if (action == SQLITE_READ && inner.isEmpty() && a4.isEmpty() && db != u"temp" && crossViewsRead(db == u"main" ? FSchema : db, table))
          return true;
        if (db == u"temp") return true;
        if (db != u"main" && std::find(FAllowed.begin(), FAllowed.end(), db) == FAllowed.end()) return deny(oraTableNotFound, table);
        // A session opened on another user's schema has that user's rights only where granted.
        const QString owner = db == u"main" ? FSchema : db;
        // A temporary table's definition holds no rows: only the session's own copy does. A
        // connection keeps copies of its own schema's only, so another schema's table read through
        // its owner's name shows the session's rows of it, none, unless the session has a
        // connection on that schema (which may hold some); a write there has no copy to reach.
        if (FTempRows && !FTempRows->Aside() && FTempRows->IsTemporary(owner, table) &&
            (owner == FSchema || action != SQLITE_READ || (FSessionSchemas && FSessionSchemas->Has(owner))))
          return deny(3001, QStringLiteral("%1.%2").arg(owner, table));
        if (db == u"main" && FTriggers && FTriggers->IsMutating(table))
          return deny(4091, QStringLiteral("%1.%2").arg(FSchema, table.toUpper()));
        if (owner == FPriv->User() || FTrusted) return true;
        const QString privilege = action == SQLITE_READ     ? QStringLiteral("SELECT")
                                  : action == SQLITE_INSERT ? QStringLiteral("INSERT")
                                  : action == SQLITE_UPDATE ? QStringLiteral("UPDATE")
                                                            : QStringLiteral("DELETE");
        if (FPriv->HasObject(owner, table, privilege, privilege + QStringLiteral(" ANY TABLE"))) return true;
        // Inside a view of that schema the grant on the view counts (a WITH
        // query of the same name is no view).
        if (!inner.isEmpty() && FPriv->HasObject(owner, inner, privilege) && !isWithQuery(inner)) return true;
        // Inside a WITH query of a view (a hierarchy's walk): settled after the prepare.
        if (!inner.isEmpty() && action == SQLITE_READ && !isWithQuery(inner)) {
          FViewQueryReads.push_back({owner, inner, table, sees(owner, table) ? oraInsufficientPrivileges : oraTableNotFound});
          return true;
        }
        return deny(sees(owner, table) ? oraInsufficientPrivileges : oraTableNotFound, table);
      }
      case SQLITE_CREATE_TABLE:
      case SQLITE_CREATE_VIEW:
      case SQLITE_CREATE_INDEX:
      case SQLITE_CREATE_TRIGGER:
      case SQLITE_DROP_TABLE:
      case SQLITE_DROP_VIEW:
      case SQLITE_DROP_INDEX:
      case SQLITE_DROP_TRIGGER: {
        if (db == u"SYS" || db == u"temp") return deny(oraInsufficientPrivileges, a3);
        const QString owner = db == u"main" ? FSchema : db;
        if (owner == FPriv->User() || FTrusted) return true;
        const bool create = action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_VIEW || action == SQLITE_CREATE_INDEX ||
                            action == SQLITE_CREATE_TRIGGER;
        const char* kind = action == SQLITE_CREATE_TABLE || action == SQLITE_DROP_TABLE  ? "TABLE"
                           : action == SQLITE_CREATE_VIEW || action == SQLITE_DROP_VIEW  ? "VIEW"
                           : action == SQLITE_CREATE_INDEX || action == SQLITE_DROP_INDEX ? "INDEX"
                                                                                          : "TRIGGER";
        if (FPriv->HasSystem(QStringLiteral("%1 ANY %2").arg(create ? u"CREATE" : u"DROP", QLatin1String(kind)))) return true;
        return deny(create || sees(owner, a3) ? oraInsufficientPrivileges : oraTableNotFound, a3);
      }
      case SQLITE_FUNCTION:  // a4: the function's name
        // The dictionary's views and the engine's trigger stand-ins are the layer's own texts.
        if (FCallable.Allows(a4) || FStoredFunctions.contains(a4.toUpper()) ||
            (!inner.isEmpty() && (inner.startsWith(QLatin1String("ORA$TRG$")) || isDictionaryView(inner) || (FCascades && FCascades->IsOwnTrigger(inner)))))
          return true;
        return deny(oraInvalidIdentifier, a4);
      case SQLITE_ALTER_TABLE: {  // a3: database, a4: table
        if (a3 == u"SYS" || a3 == u"temp") return deny(oraInsufficientPrivileges, a4);
        const QString owner = a3 == u"main" ? FSchema : a3;
        if (FTrusted || FPriv->HasObject(owner, a4, QStringLiteral("ALTER"), QStringLiteral("ALTER ANY TABLE"))) return true;
        return deny(sees(owner, a4) ? oraInsufficientPrivileges : oraTableNotFound, a4);
      }
      default:
        return true;
    }
  }

  // The view over other users' objects whose temporary view is the reader; null for none.
  const CrossView* crossReader(const QString& inner) const {
    return FCross && !inner.isEmpty() && FCross->Any() && !FTrusted ? FCross->ByTempName(inner) : nullptr;
  }
  bool mayReadCross(const CrossView& x) const {
    return x.owner == FPriv->User() || FPriv->HasObject(x.owner, x.name, QStringLiteral("SELECT"), QStringLiteral("SELECT ANY TABLE"));
  }
  // A view over other users' objects is read where the user may read it, or
  // inside one such view that the statement names and the user may read.
  bool crossViewReadable(const CrossView& x) const {
    const QString key = x.owner + u'.' + x.name;
    const bool named = x.owner == FSchema || std::find(FNamedCross.begin(), FNamedCross.end(), key) != FNamedCross.end();
    if (named && mayReadCross(x)) return true;
    // The session's own schema's are read by their bare names, which the translation leaves as they are.
    for (const auto& [rootKey, root] : FCross->Views())
      if ((root.owner == FSchema || std::find(FNamedCross.begin(), FNamedCross.end(), rootKey) != FNamedCross.end()) &&
          mayReadCross(root) && FCross->Reaches(root, x))
        return true;
    return false;
  }

  // Whether a view over other users' objects the statement may read reads owner.table (any owner's for none).
  bool crossViewsRead(const QString& owner, const QString& table) const {
    if (!FCross || FTrusted) return false;
    for (const auto& [key, x] : FCross->Views())
      if (x.rightsHeld && crossViewReadable(x) && FCross->ReadsNamed(x, owner, table)) return true;
    return false;
  }

  bool isDictionaryView(const QString& name) {
    static const QSet<QString> views = [] {
      QSet<QString> s;
      for (const QString& n : OraDictionary::ViewNames()) s.insert(n);
      return s;
    }();
    return views.contains(name.toUpper()) && !isWithQuery(name);
  }
  bool isWithQuery(const QString& name) {
    if (!FPreparingCtes) FPreparingCtes = commonTableExpressions(FPreparingSql);
    return FPreparingCtes->contains(name.toUpper());
  }

  // "name [(columns)] AS (" declares a named subquery of a WITH clause.
  // The names (upper case) so declared in a text.
  static QSet<QString> commonTableExpressions(const QString& source) {
    QSet<QString> names;
    const WordText t(source);
    for (int i = 0; i + 2 < t.Count(); ++i) {
      if (!t.IsName(i)) continue;
      int k = i + 1;
      if (t.IsSymbol(k, "(")) {
        while (k < t.Count() && !t.IsSymbol(k, ")")) ++k;
        ++k;
      }
      if (t.IsWord(k, "AS") && t.IsSymbol(k + 1, "(")) names.insert(t.Name(i).toUpper());
    }
    return names;
  }
  static bool isCommonTableExpression(const QString& source, const QString& name) {
    return commonTableExpressions(source).contains(name.toUpper());
  }

  // A view of another user's schema the statement names, which the user may
  // not read; empty when there is none. The reads inside a view are checked
  // as the view's own, so one made over a view the user may read would
  // otherwise answer without a grant of its own. The names are the parse's
  // (a column of an alias named like a schema is none); where the grammar
  // does not read the text, every owner.name of the engine's text counts.
  QString ungrantedView(const Translation& tr) {
    std::vector<std::pair<QString, QString>> named;
    if (tr.schemaTables) {
      named = *tr.schemaTables;
    } else {
      const WordText t(FPreparingSql);
      for (int k = 0; k + 2 < t.Count(); ++k)
        if (t.IsName(k) && t.IsSymbol(k + 1, ".") && t.IsName(k + 2) && !(k > 0 && t.IsSymbol(k - 1, ".")))
          named.push_back({t.Name(k), t.Name(k + 2)});
    }
    for (const auto& [owner, view] : named) {
      if (owner == FPriv->User() || std::find(FAllowed.begin(), FAllowed.end(), owner) == FAllowed.end()) continue;
      SqliteStmt q(FH->db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'view' AND name = ?").arg(QuoteName(owner)));
      if (q.Bind(1, view).Step() && !FPriv->HasObject(owner, view, QStringLiteral("SELECT"), QStringLiteral("SELECT ANY TABLE")))
        return view;
    }
    return QString();
  }

  // Whether the WITH query `name`, which reads owner's tables, is one of a
  // view of owner's that the user may read: every view the statement reads,
  // at any depth, that declares a WITH query of that name is such a view (a
  // view of anyone else's declaring one of the same name would borrow the
  // grant, and is refused).
  bool grantedViewsQuery(const QString& owner, const QString& name) {
    struct Text {
      QString db, view, sql;
    };
    const QString upper = name.toUpper();
    std::vector<Text> texts{{QStringLiteral("main"), QString(), FPreparingSql}};
    QSet<QString> seen;
    bool found = false;
    for (size_t i = 0; i < texts.size(); ++i) {
      const Text here = texts[i];
      if (i > 0 && commonTableExpressions(here.sql).contains(upper)) {
        const QString viewOwner = here.db == u"main" ? FSchema : here.db;
        if (viewOwner != owner || !FPriv->HasObject(owner, here.view, QStringLiteral("SELECT"))) return false;
        found = true;
      }
      const WordText t(here.sql);
      for (int k = 0; k < t.Count(); ++k) {
        if (!t.IsName(k)) continue;
        QString db = here.db, view = t.Name(k);
        if (t.IsSymbol(k + 1, ".") && t.IsName(k + 2)) db = t.Name(k) == FSchema ? QStringLiteral("main") : t.Name(k), view = t.Name(k += 2);
        if (db != u"main" && std::find(FAllowed.begin(), FAllowed.end(), db) == FAllowed.end()) continue;
        if (seen.contains(db + u'.' + view)) continue;
        seen.insert(db + u'.' + view);
        SqliteStmt q(FH->db, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE").arg(QuoteName(db)));
        if (q.Bind(1, view).Step()) texts.push_back({db, view, q.Text(0)});
      }
    }
    return found;
  }

  // Where the engine found a table the statement reads without a database
  // name (COUNT(*)): the session's own files, or a schema the statement
  // names, where the user needs SELECT on it or on a view of it the
  // statement reads. The catalogue never.
  bool placedInOwnSchema(const QString& table) {
    const auto holds = [&](const QString& db) {
      SqliteStmt q(FH->db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = ? COLLATE NOCASE").arg(QuoteName(db)));
      return q.Bind(1, table).Step();
    };
    if (holds(QStringLiteral("temp"))) return true;
    if (holds(QStringLiteral("main"))) return FSchema == FPriv->User() || FPriv->HasObject(FSchema, table.toUpper(), QStringLiteral("SELECT"),
                                                                                    QStringLiteral("SELECT ANY TABLE"));
    if (holds(QStringLiteral("SYS"))) return false;
    // A table a view over other users' objects reads (COUNT(*) of the view names no column of it).
    if (crossViewsRead(QString(), table)) return true;
    for (const QString& schema : FAllowed) {
      if (!holds(schema)) continue;
      if (FTrusted || FPriv->HasObject(schema, table.toUpper(), QStringLiteral("SELECT"), QStringLiteral("SELECT ANY TABLE"))) return true;
      for (const QString& view : FReaders)
        if (FPriv->HasObject(schema, view, QStringLiteral("SELECT")) && !isWithQuery(view)) return true;
      return false;
    }
    return false;
  }

  sqlite3_stmt* prepare(const QString& source, const Translation& tr) {
    const QByteArray text = tr.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    FUnplaced.clear();
    FViewQueryReads.clear();
    FReaders.clear();
    FDenied = {0, QString()};
    FPreparingDdl = isDdl(tr.firstWord);
    FPreparingSql = tr.sql;
    FPreparingCtes.reset();
    int rc;
    bool second = false;
    {
      ScopedFlag checking(FChecking);
      rc = sqlite3_prepare_v3(FH->db, text.constData(), int(text.size()), 0, &stmt, &tail);
      if (rc != SQLITE_OK) {
        QString message = QString::fromUtf8(sqlite3_errmsg(FH->db));
        // Each stored function the statement names is made known in turn.
        while (rc != SQLITE_OK && registerStoredFunction(message)) {
          FDenied = {0, QString()};
          rc = sqlite3_prepare_v3(FH->db, text.constData(), int(text.size()), 0, &stmt, &tail);
          if (rc != SQLITE_OK) message = QString::fromUtf8(sqlite3_errmsg(FH->db));
        }
        if (rc != SQLITE_OK && message.startsWith(QLatin1String("no such function"))) {
          // Looking the name up in the catalogue replaced the engine's message: prepare
          // again so the error reported is the unknown function's (ORA-00904).
          rc = sqlite3_prepare_v3(FH->db, text.constData(), int(text.size()), 0, &stmt, &tail);
        }
      }
      // One statement at a time: a second one after it is refused, never run.
      if (rc == SQLITE_OK && stmt && tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int more = sqlite3_prepare_v3(FH->db, tail, int(text.constData() + text.size() - tail), 0, &next, nullptr);
        sqlite3_finalize(next);
        second = more != SQLITE_OK || next;
      }
    }
    if (second) {
      sqlite3_finalize(stmt);
      const int at = int(QString::fromUtf8(text.constData(), int(tail - text.constData())).size()) - 1;
      FPrepareError = EOraError(911, QStringLiteral("invalid character"), qMax(tr.SourceOffset(qMax(at, 0)), 0));
      return nullptr;
    }
    if (rc == SQLITE_AUTH || (rc != SQLITE_OK && FDenied.first != 0)) {
      const int code = FDenied.first ? FDenied.first : int(oraTableNotFound);
      const QString what = code == oraInvalidSql              ? QStringLiteral("invalid SQL statement")
                           : code == oraInsufficientPrivileges ? QStringLiteral("insufficient privileges")
                           : code == oraInvalidIdentifier      ? QStringLiteral("\"%1\": invalid identifier").arg(FDenied.second.toUpper())
                           : code == 4091 ? QStringLiteral("table %1 is mutating, trigger/function may not see it").arg(FDenied.second)
                           : code == 4063 ? QStringLiteral("view \"%1\" has errors").arg(FDenied.second)
                           : code == 3001 ? QStringLiteral("unimplemented feature: rows of the temporary table %1 read through a stored"
                                                           " view or written through another schema in the embedded database").arg(FDenied.second)
                                                               : QStringLiteral("table or view does not exist");
      FPrepareError = EOraError(code, what, FDenied.second.isEmpty() ? 0 : findIdentifier(source, FDenied.second));
      return nullptr;
    }
    if (rc == SQLITE_OK)
      for (const QString& table : FUnplaced)
        if (!isCommonTableExpression(source, table) && !isWithQuery(table) && !placedInOwnSchema(table)) {
          sqlite3_finalize(stmt);
          FPrepareError = EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), findIdentifier(source, table));
          return nullptr;
        }
    if (rc == SQLITE_OK && !FTrusted && !FAllowed.empty()) {
      const QString view = ungrantedView(tr);
      if (!view.isEmpty()) {
        sqlite3_finalize(stmt);
        FPrepareError = EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), findIdentifier(source, view));
        return nullptr;
      }
    }
    if (rc == SQLITE_OK)
      for (const ViewQueryRead& r : FViewQueryReads)
        if (!grantedViewsQuery(r.owner, r.query)) {
          sqlite3_finalize(stmt);
          const QString what = r.code == oraTableNotFound ? QStringLiteral("table or view does not exist") : QStringLiteral("insufficient privileges");
          FPrepareError = EOraError(r.code, what, findIdentifier(source, r.table));
          return nullptr;
        }
    if (rc != SQLITE_OK) {
      const QString message = QString::fromUtf8(sqlite3_errmsg(FH->db));
      FPrepareError = mapError(FH->db, rc, source, &tr, FH->context.user);
      if (FPrepareError.ErrorCode() == oraTableNotFound && madeSinceTransactionRead(message))
        FPrepareError = EOraError(8177, QStringLiteral("can't serialize access for this transaction"), FPrepareError.ErrorOffset());
      return nullptr;
    }
    if (!stmt) {
      FPrepareError = EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"));
      return nullptr;
    }
    return stmt;
  }

  // Whether the engine's "no such table: SCHEMA.NAME" is of a table another
  // session made after the open transaction first read that schema's file: the
  // transaction keeps its view of the file, which lacks the table the
  // catalogue has. The engine cannot show it before the transaction ends.
  bool madeSinceTransactionRead(const QString& message) {
    static const QString prefix = QStringLiteral("no such table: ");
    if (!message.startsWith(prefix) || sqlite3_get_autocommit(FH->db)) return false;
    const QString name = message.mid(prefix.size()).remove(u'"');
    const QString schema = name.contains(u'.') ? name.section(u'.', 0, 0).toUpper() : FSchema;
    const QString alias = schema == FSchema ? QStringLiteral("main") : schema;
    if (sqlite3_txn_state(FH->db, alias.toUtf8().constData()) != SQLITE_TXN_READ) return false;
    sqlite3* catalogue = catalogueReader();
    if (!catalogue) return false;
    SqliteStmt q(catalogue, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ?"));
    return q.Bind(1, schema).Bind(2, name.section(u'.', -1).toUpper()).Step();
  }

  // Stored functions are made callable from SQL when a statement first
  // names one: the engine then calls the PL/SQL interpreter for each value.
  struct StoredFunction {
    SqliteConnection* connection;
    QString name;
  };
  bool registerStoredFunction(const QString& message) {
    static const QString prefix = QStringLiteral("no such function: ");
    if (!message.startsWith(prefix) || !FExt) return false;
    const QString name = message.mid(prefix.size()).trimmed().toUpper();
    ScopedClear notChecking(FChecking);  // the catalogue is read as the layer, not as the user's statement
    if (FStoredFunctions.contains(name) || !FExt->HasFunction(name)) return false;
    auto* f = new StoredFunction{this, name};
    sqlite3_create_function_v2(FH->db, name.toUtf8().constData(), -1, SQLITE_UTF8, f, &SqliteConnection::callStoredFunction,
                               nullptr, nullptr, [](void* p) { delete static_cast<StoredFunction*>(p); });
    FStoredFunctions.insert(name, f);
    return true;
  }
  static void callStoredFunction(sqlite3_context* c, int n, sqlite3_value** a) {
    auto* f = static_cast<StoredFunction*>(sqlite3_user_data(c));
    std::vector<QVariant> args;
    std::vector<QString> names;  // the parameter each value is for, by name; empty by position
    QString named;
    for (int i = 0; i < n; ++i) {
      if (const auto* marker = static_cast<const QString*>(sqlite3_value_pointer(a[i], kArgumentNameType))) {
        named = *marker;
        continue;
      }
      names.push_back(std::exchange(named, QString()));
      switch (sqlite3_value_type(a[i])) {
        case SQLITE_NULL: args.emplace_back(); break;
        case SQLITE_INTEGER: args.emplace_back(qlonglong(sqlite3_value_int64(a[i]))); break;
        case SQLITE_FLOAT: args.emplace_back(sqlite3_value_double(a[i])); break;
        default: args.emplace_back(StoredText(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), sqlite3_value_bytes(a[i])));
      }
    }
    try {
      if (!f->connection) throw EOraError(3114, QStringLiteral("not connected to ORACLE"));
      SqliteConnection& self = *f->connection;
      ScopedClear notChecking(self.FChecking);  // the interpreter's own reads are the layer's
      const DbHandle::StepOf from = self.FH->stepping.empty() ? DbHandle::StepOf::Engine : self.FH->stepping.back();
      struct Counted {
        int& calls;
        bool counted;
        explicit Counted(int& calls, bool counted) : calls(calls), counted(counted) { calls += counted; }
        ~Counted() { calls -= counted; }
      } const queryCall(self.FQueryCalls, from == DbHandle::StepOf::Query),
          statementCall(self.FStatementCalls, from != DbHandle::StepOf::Engine);
      const QVariant v = self.FExt->CallFunction(f->name, args, names);
      switch (v.typeId()) {
        case QMetaType::UnknownType: sqlite3_result_null(c); break;
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_result_int64(c, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_result_double(c, v.toDouble()); break;
        case QMetaType::QDateTime: {
          const QByteArray b = DateToIso(v.toDateTime()).toUtf8();
          sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          if (v.isNull() || v.toString().isEmpty()) {
            sqlite3_result_null(c);
            break;
          }
          const QByteArray b = v.toString().toUtf8();
          sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
      }
    } catch (const EOraError& e) {
      // NO_DATA_FOUND out of a function a SQL statement calls is no error
      // there: the function's value is NULL (PL/SQL's own values keep it).
      if (e.ErrorCode() == 1403 && f->connection && f->connection->FPlsqlValues == 0) return sqlite3_result_null(c);
      const QByteArray b = e.Message().toUtf8();
      sqlite3_result_error(c, b.constData(), int(b.size()));
    }
  }

  // A transaction's changed pages stay in memory up to kPagesKeptUntilCommit
  // pages per file: the engine writes them to the log only at the commit,
  // whose room is looked for first (checkLogRoom). A page written out before
  // would meet a full disk inside a statement, where the engine rolls the whole
  // transaction back.
  void keepPagesUntilCommit(const QString& alias) {
    exec(QStringLiteral("PRAGMA %1.cache_spill = %2").arg(QuoteName(alias)).arg(kPagesKeptUntilCommit));
  }

  void attach(const QString& alias, const QString& file) {
    SqliteStmt st(FH->db, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(alias));
    int flags = SQLITE_OPEN_READWRITE;
    st.Bind(1, QString::fromUtf8(StorageOpenName(file, flags))).Step();
    keepPagesUntilCommit(alias);
    if (FCommits) FCommits->Attached(alias, file);
  }

  void refreshSchemas() {
    ++FGeneration;
    FH->dropIdle();  // what they were prepared against may have changed
    FSchemas.clear();
    SqliteStmt q(FH->db, QStringLiteral("SELECT USERNAME FROM SYS.USER$"));
    while (q.Step()) FSchemas << q.Text(0);
  }

  // Other schemas are attached while a statement needs them; the least
  // recently used ones make room when the engine's limit is reached.
  void ensureAttached(const std::vector<QString>& needed) {
    for (const QString& name : needed) {
      auto it = std::find(FAttached.begin(), FAttached.end(), name);
      if (it != FAttached.end()) {
        FAttached.splice(FAttached.begin(), FAttached, it);
        continue;
      }
      while (int(FAttached.size()) + 1 >= kMaxAttached) {  // SYS takes one slot
        bool evicted = false;
        for (auto victim = FAttached.rbegin(); victim != FAttached.rend(); ++victim) {
          if (std::find(needed.begin(), needed.end(), *victim) != needed.end()) continue;
          if (RunOneStatement(FH->db, QStringLiteral("DETACH DATABASE %1").arg(QuoteName(*victim))) == SQLITE_OK) {
            FAttached.erase(std::next(victim).base());
            evicted = true;
            break;
          }
        }
        if (!evicted) throw EOraError(oraTooManyLinks, QStringLiteral("too many database links in use"));
      }
      attach(name, OraServerCatalog::SchemaFile(FFolder, name));
      FAttached.push_front(name);
    }
  }

  // The schemas a statement needs, and those linked to them or to the
  // session's own by foreign keys across schemas (SYS.XKEY$), one link after
  // another: the checks of those keys read the other schema's rows, so its
  // file is attached before the statement runs (its objects stay out of the
  // user's reach: the statement is allowed what it names).
  std::vector<QString> withLinkedSchemas(const std::vector<QString>& needed) {
    if (FLinksStamp != FPriv->Stamp()) {
      ScopedClear notChecking(FChecking);  // the layer's own read of the catalogue
      FLinks.clear();
      // (A server left read-only before the table was known has no such keys.)
      if (SqliteStmt(FH->db, QStringLiteral("SELECT 1 FROM SYS.sqlite_schema WHERE type = 'table' AND name = 'XKEY$'")).Step()) {
        SqliteStmt q(FH->db, QStringLiteral("SELECT OWNER, R_OWNER FROM SYS.XKEY$"));
        while (q.Step()) FLinks.push_back({q.Text(0), q.Text(1)});
      }
      FLinksStamp = FPriv->Stamp();
    }
    if (FLinks.empty()) return needed;
    std::vector<QString> out = needed;
    std::vector<QString> reached = needed;
    reached.push_back(FSchema);
    for (size_t k = 0; k < reached.size(); ++k)
      for (const auto& [child, parent] : FLinks) {
        const QString other = child == reached[k] ? parent : parent == reached[k] ? child : QString();
        if (other.isEmpty() || !FSchemas.contains(other) || std::find(reached.begin(), reached.end(), other) != reached.end()) continue;
        reached.push_back(other);
        out.push_back(other);
      }
    return out;
  }

  // Sequences live in the catalogue and, as on the server, do not take part
  // in the session's transaction: a separate handle updates them at once.
  qint64 sequence(const QString& schemaArg, const QString& name, bool next) {
    const QString owner = schemaArg.isEmpty() ? FSchema : schemaArg;
    const QString key = owner + u'.' + name;
    // Another schema's sequence needs SELECT on it; without, it does not exist.
    if (!FPriv->HasObject(owner, name, QStringLiteral("SELECT"), QStringLiteral("SELECT ANY SEQUENCE")))
      throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"));
    if (!next) {
      auto it = FCurrval.find(key);
      if (it == FCurrval.end())
        throw EOraError(oraCurrvalUndefined, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name));
      return it->second;
    }
    for (auto it = FSeqReplay.begin(); it != FSeqReplay.end(); ++it)
      if (it->first == key) {  // drawn when the statement ran before (Execute)
        const qint64 value = it->second;
        FSeqReplay.erase(it);
        FSeqDrawn.push_back({key, value});
        return FCurrval[key] = value;
      }
    // A definition's transaction holds the catalogue until it commits (a table
    // made from a query drawing values): the value is drawn inside it, undone
    // with the definition when a later step fails.
    if (!FSeqDb) FSeqDb = std::make_unique<SqliteDb>(OraServerCatalog::CatalogFile(FFolder), SQLITE_OPEN_READWRITE);
    sqlite3* seqDb = FHoldCommits ? FH->db : FSeqDb->Handle();
    const QString seq = FHoldCommits ? QStringLiteral("SYS.SEQ$") : QStringLiteral("SEQ$");
    ScopedClear notChecking(FChecking);  // the layer's own read of the catalogue
    if (!FHoldCommits) FSeqDb->Exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
      SqliteStmt q(seqDb, QStringLiteral("SELECT LAST_NUMBER, INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG FROM %1"
                                         " WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?").arg(seq));
      if (!q.Bind(1, owner).Bind(2, name).Step()) throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"));
      qint64 value = q.Int(0);
      // A bound beyond 64 bits is kept as written (an exact number's text) and stands for the engine's own limit.
      const auto bound = [&](int column, qint64 wide) { return q.Text(column).startsWith(QChar(OraDecimal::StorageMark)) ? wide : q.Int(column); };
      const qint64 inc = q.Int(1), lo = bound(2, std::numeric_limits<qint64>::min() + 1), hi = bound(3, std::numeric_limits<qint64>::max());
      const bool cycle = q.Text(4) == u"Y";
      if (value > hi || value < lo) {
        if (!cycle)
          throw EOraError(oraSequenceLimit, QStringLiteral("sequence %1.NEXTVAL %2 and cannot be instantiated")
                                                .arg(name, inc > 0 ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE")));
        value = inc > 0 ? lo : hi;
      }
      SqliteStmt u(seqDb, QStringLiteral("UPDATE %1 SET LAST_NUMBER = ?, DRAWN = 1 WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?").arg(seq));
      u.Bind(1, value + inc).Bind(2, owner).Bind(3, name).Step();
      if (!FHoldCommits) FSeqDb->Exec(QStringLiteral("COMMIT"));
      FCurrval[key] = value;
      FSeqDrawn.push_back({key, value});
      return value;
    } catch (...) {
      if (!FHoldCommits) RunOneStatement(seqDb, QStringLiteral("ROLLBACK"));
      throw;
    }
  }

  // Statements the catalogue answers: CREATE, ALTER and DROP SEQUENCE, COMMENT ON,
  // ALTER SESSION SET NLS_DATE_FORMAT, one handler each, picked by the
  // statement's first two words. Null when the text is none of them.
  using CatalogCommand = std::unique_ptr<OraCursor> (SqliteConnection::*)(const WordText&);
  struct CatalogEntry {
    const char* verb;
    const char* object;
    CatalogCommand run;
  };
  std::unique_ptr<OraCursor> serverCommand(const QString& sql) {
    static constexpr CatalogEntry kCommands[] = {
        {"CREATE", "SEQUENCE", &SqliteConnection::createSequence},
        {"DROP", "SEQUENCE", &SqliteConnection::dropSequence},
        {"ALTER", "SEQUENCE", &SqliteConnection::alterSequence},
        {"COMMENT", "ON", &SqliteConnection::commentOn},
        {"ALTER", "SESSION", &SqliteConnection::sessionDateFormat},
    };
    const QString head = sql.trimmed().left(8).toUpper();
    if (!head.startsWith(u"CREATE") && !head.startsWith(u"DROP") && !head.startsWith(u"COMMENT") && !head.startsWith(u"ALTER") &&
        !head.startsWith(u'-') && !head.startsWith(u'/'))
      return nullptr;
    WordText t(sql);
    while (t.IsSymbol(t.Count() - 1, ";")) t.DropLast();
    if (t.Count() < 3) return nullptr;
    for (const CatalogEntry& e : kCommands)
      if (t.IsWord(0, e.verb) && t.IsWord(1, e.object)) return (this->*e.run)(t);
    return nullptr;
  }

  std::unique_ptr<OraCursor> sessionDateFormat(const WordText& t) {
    if (t.IsWord(2, "SET") && t.IsWord(3, "CONSTRAINTS")) return sessionConstraints(t);
    if (!t.IsWord(2, "SET") || t.Count() != 6 || !t.IsWord(3, "NLS_DATE_FORMAT") || !t.IsSymbol(4, "=") ||
        t.Kind(5) != WordKind::String || !t.At(5).startsWith(u'\''))
      return nullptr;
    SetDateFormat(t.At(5).mid(1, t.Length(5) - 2).toString());
    return std::make_unique<DoneCursor>();
  }

  // ALTER SESSION SET CONSTRAINTS = IMMEDIATE | DEFERRED | DEFAULT: each transaction's start.
  std::unique_ptr<OraCursor> sessionConstraints(const WordText& t) {
    if (!t.IsSymbol(4, "=")) throw EOraError(922, QStringLiteral("missing or invalid option"), t.Begin(4));
    if (!(t.IsWord(5, "IMMEDIATE") || t.IsWord(5, "DEFERRED") || t.IsWord(5, "DEFAULT")))
      throw EOraError(2248, QStringLiteral("invalid option for ALTER SESSION"), t.Begin(5));
    if (t.Count() > 6) throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), t.Begin(6));
    syncDeferred();
    FDeferred.SetSessionMode(FH->db, FSchema, t.IsWord(5, "DEFAULT") ? std::nullopt : std::optional<bool>(t.IsWord(5, "DEFERRED")));
    return std::make_unique<DoneCursor>();
  }

  // [owner.]name at word i; i moves past it.
  void objectName(const WordText& t, int& i, QString& owner, QString& name) {
    owner = FSchema;
    name = t.Name(i);
    if (i + 2 < t.Count() && t.IsSymbol(i + 1, ".")) owner = name, name = t.Name(i + 2), i += 2;
    ++i;
  }

  // A catalogue change commits the open transaction first, as DDL does.
  std::unique_ptr<OraCursor> catalogDone() {
    if (inTxn() && !FHoldCommits) Commit();
    return std::make_unique<DoneCursor>();
  }

  std::unique_ptr<OraCursor> createSequence(const WordText& t) {
    int i = 2;
    QString owner, name;
    objectName(t, i, owner, name);
    ddl::SequenceOptions o = ddl::ReadSequenceOptions(t, i, t.Count(), ddl::SequenceStatement::Create);
    ddl::SettleNewSequence(o);
    if (owner != FPriv->User() && !FPriv->HasSystem(QStringLiteral("CREATE ANY SEQUENCE")))
      throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), t.Begin(2));
    auto done = catalogDone();
    SqliteStmt exists(FH->db, QStringLiteral("SELECT 1 FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
    if (exists.Bind(1, owner).Bind(2, name).Step())
      throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), t.Begin(2));
    ddl::InsertSequence(FH->db, owner, name, o);
    return done;
  }

  // Another user's sequence without the right to change it: a sequence the user cannot see
  // is not named as existing.
  [[noreturn]] void refuseSequence(const QString& owner, const QString& name, int at) {
    if (FPriv->SeesObject(owner, name)) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), at);
    throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"), at);
  }

  // ALTER SEQUENCE: the later values change; a system sequence of an identity column is its table's.
  std::unique_ptr<OraCursor> alterSequence(const WordText& t) {
    int i = 2;
    QString owner, name;
    objectName(t, i, owner, name);
    const ddl::SequenceOptions o = ddl::ReadSequenceOptions(t, i, t.Count(), ddl::SequenceStatement::Alter);
    if (owner != FPriv->User() && !FPriv->HasObject(owner, name, QStringLiteral("ALTER"), QStringLiteral("ALTER ANY SEQUENCE")))
      refuseSequence(owner, name, t.Begin(2));
    if (ddl::IsIdentitySequence(FH->db, owner, name))
      throw EOraError(32793, QStringLiteral("cannot alter a system-generated sequence"), t.Begin(2));
    auto done = catalogDone();
    if (!ddl::AlterSequenceRow(FH->db, owner, name, o, t.Begin(2)))
      throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"), t.Begin(2));
    return done;
  }

  std::unique_ptr<OraCursor> dropSequence(const WordText& t) {
    int i = 2;
    QString owner, name;
    objectName(t, i, owner, name);
    if (owner != FPriv->User() && !FPriv->HasSystem(QStringLiteral("DROP ANY SEQUENCE")))
      refuseSequence(owner, name, t.Begin(2));
    if (ddl::IsIdentitySequence(FH->db, owner, name))
      throw EOraError(32794, QStringLiteral("cannot drop a system-generated sequence"), t.Begin(2));
    auto done = catalogDone();
    SqliteStmt del(FH->db, QStringLiteral("DELETE FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
    del.Bind(1, owner).Bind(2, name).Step();
    if (sqlite3_changes(FH->db) == 0)
      throw EOraError(oraSequenceMissing, QStringLiteral("sequence does not exist"), t.Begin(2));
    FCurrval.erase(owner + u'.' + name);
    return done;
  }

  // COMMENT ON TABLE / COLUMN ... IS '...'
  std::unique_ptr<OraCursor> commentOn(const WordText& t) {
    if (!t.IsWord(2, "TABLE") && !t.IsWord(2, "COLUMN")) return nullptr;
    const bool column = t.IsWord(2, "COLUMN");
    int i = 3;
    QStringList parts;
    while (t.IsName(i) && !t.IsWord(i, "IS")) {
      parts << t.Name(i);
      ++i;
      if (t.IsSymbol(i, ".")) ++i;
    }
    if (!t.IsWord(i, "IS") || t.Kind(i + 1) != WordKind::String || i + 2 != t.Count())
      throw EOraError(933, QStringLiteral("SQL command not properly ended"), i < t.Count() ? t.Begin(i) : int(t.Text().size()));
    QString owner = FSchema, table, col;
    if (column) {
      if (parts.size() == 3) owner = parts[0], table = parts[1], col = parts[2];
      else if (parts.size() == 2) table = parts[0], col = parts[1];
      else throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t.Begin(3));
    } else {
      if (parts.size() == 2) owner = parts[0], table = parts[1];
      else if (parts.size() == 1) table = parts[0];
      else throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), t.Begin(3));
    }
    QString lit = t.Str(i + 1);
    if (lit.startsWith(u'n') || lit.startsWith(u'N')) lit.remove(0, 1);  // N'...'
    // q'[...]' keeps its text as written between the delimiters.
    const bool q = lit.startsWith(u'q') || lit.startsWith(u'Q');
    const QString text = q ? lit.mid(3, lit.size() - 5) : lit.mid(1, lit.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    ensureAttached(owner == FSchema || owner == u"SYS" ? std::vector<QString>{} : std::vector<QString>{owner});
    const QString db = owner == FSchema ? QStringLiteral("main") : owner;
    if ((!FSchemas.contains(owner) && owner != FSchema) || owner == u"SYS")
      throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), t.Begin(3));
    if (owner != FPriv->User() && !FPriv->HasSystem(QStringLiteral("COMMENT ANY TABLE")))
      throw EOraError(FPriv->SeesObject(owner, table) ? oraInsufficientPrivileges : oraTableNotFound,
                      FPriv->SeesObject(owner, table) ? QStringLiteral("insufficient privileges")
                                                      : QStringLiteral("table or view does not exist"),
                      t.Begin(3));
    SqliteStmt chk(FH->db, QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE type IN ('table','view') AND (name = ?1 OR upper(name) = ?1)").arg(db));
    if (!chk.Bind(1, table).Step())
      throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), t.Begin(3));
    if (column) {
      // A quoted name keeps its letter case; an unquoted one is upper case, which also finds older lower-case columns.
      SqliteStmt cc(FH->db, QStringLiteral("SELECT 1 FROM pragma_table_info(?1, ?2) WHERE name = ?3 OR upper(name) = ?3"));
      if (!cc.Bind(1, table).Bind(2, db).Bind(3, col).Step())
        throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(col), t.Begin(3));
    }
    auto done = catalogDone();
    SqliteStmt up(FH->db, QStringLiteral("INSERT OR REPLACE INTO SYS.COM$ (OWNER, TABLE_NAME, COLUMN_NAME, COMMENTS) VALUES (?, ?, ?, ?)"));
    up.Bind(1, owner).Bind(2, table).Bind(3, col.isEmpty() ? QVariant(QString()) : QVariant(col)).Bind(4, text);
    if (col.isEmpty()) {
      // The table's own comment has an empty column name; BindVariant turns "" into NULL.
      SqliteStmt up2(FH->db, QStringLiteral("INSERT OR REPLACE INTO SYS.COM$ (OWNER, TABLE_NAME, COLUMN_NAME, COMMENTS) VALUES (?, ?, '', ?)"));
      up2.Bind(1, owner).Bind(2, table).Bind(3, text).Step();
    } else
      up.Step();
    return done;
  }

  std::shared_ptr<DbHandle> FH;
  QString FFolder, FUser, FSchema;
  QStringList FSchemas;
  std::list<QString> FAttached;
  std::vector<std::pair<QString, QString>> FLinks;  // SYS.XKEY$: (schema, schema its keys reference)
  QString FLinksStamp;                              // the catalogue's stamp FLinks was read under
  std::vector<QString> FAllowed;  // schemas the statement being prepared names
  std::vector<QString> FUnplaced;  // tables read without a database name
  // Another schema's tables read inside a WITH query no grant covers by its name.
  struct ViewQueryRead {
    QString owner, query, table;
    int code;  // the refusal when no view of the owner's the user may read holds the query
  };
  std::vector<ViewQueryRead> FViewQueryReads;
  QSet<QString> FReaders;          // views (and WITH queries) the statement being prepared reads through
  std::map<QString, qint64> FCurrval;
  std::unique_ptr<SqliteDb> FSeqDb;
  std::atomic<bool> FInTxn{false};
  bool FStampHeld = false;  // the grant stamp was read in the transaction that runs
  CatalogueMark FMark{};  // the catalogue's WAL-index header when the stamp was last read
  bool FMarkValid = false;
  bool FCatalogueJustRead = false;  // readThroughSynonyms refreshed the grants for the statement about to run
  bool FCatalogueWal = false;  // the catalogue is in WAL mode (servers made here always are)
  sqlite3_file* FCatalogueFile = nullptr;  // the catalogue's file, found once
  const volatile quint64* FCatalogueHeader = nullptr;  // its WAL-index header, mapped once (mapCatalogueHeader)
  quint64 FGeneration = 0;
  QStringList FSynonymNames;  // every synonym's name, as of FSynonymNamesGeneration
  quint64 FSynonymNamesGeneration = 0;
  bool FSynonymNamesRead = false;
  QHash<QString, std::optional<SynonymRewrite>> FSynonymReads;  // by schema and text: what ReadThroughSynonyms made of it
  quint64 FSynonymReadsGeneration = 0;
  QHash<QString, bool> FFunctionNames;  // storedFunction's answers, for FFunctionNamesGeneration
  quint64 FFunctionNamesGeneration = 0;
  // Whether each literal-free text reads as the texts it came from, and under which schema generation and date format.
  struct LiteralVerdict {
    bool alike = false;
    quint64 generation = 0, dateFormats = 0;
  };
  std::unordered_map<QString, LiteralVerdict> FLiteralVerdicts[2];  // without / with the row identity column
  const QString* FWrittenText = nullptr;  // the text as written while its literal-free form runs
  bool FLayoutPending = false;  // a key's layout changed in the open transaction
  std::vector<std::pair<QString, qint64>> FSeqDrawn, FSeqReplay;  // sequence values of the running statements / for a run again
  std::atomic<quint64> FDateFormats{0};  // changes of the date format (set from any thread)
  EOraError FPrepareError{oraInternal, QString()};
  struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, CloseDb> FCatalogueReader;  // catalogueReader(); outlives FPriv, which reads through it
  bool FCatalogueReaderTried = false;
  bool FReadOnly = false;  // the server's files are kept read-only
  std::unique_ptr<OraPrivileges> FPriv;
  std::unique_ptr<CommitAcrossFiles> FCommits;  // the watch of transactions that write the catalogue and a schema file
  // Set while a user's statement is prepared or first stepped.
  bool FChecking = false;
  bool FBoundLarge = false;  // a large value was bound to the statement being set up (SqliteCursor::SetLargeValues)
  struct ScopedFlag {
    bool& flag;
    bool saved;
    explicit ScopedFlag(bool& f) : flag(f), saved(f) { flag = true; }
    ~ScopedFlag() { flag = saved; }
  };
  // A member holds another value for a scope and gets its own back however the scope ends.
  template <class T>
  struct ScopedValue {
    T& ref;
    T saved;
    ScopedValue(T& r, T value) : ref(r), saved(r) { ref = value; }
    ~ScopedValue() { ref = saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
  };
  // The layer's own reads while a user's statement is prepared or runs (functions, triggers).
  struct ScopedClear {
    bool& flag;
    bool saved;
    explicit ScopedClear(bool& f) : flag(f), saved(f) { flag = false; }
    ~ScopedClear() { flag = saved; }
  };
  bool FPreparingDdl = false;
  QString FPreparingSql;  // the engine's text of the statement being checked
  std::optional<QSet<QString>> FPreparingCtes;  // its WITH query names, read on first need          // DDL reads the schema records of the schema it changes
  bool FTrusted = false;               // the extension runs a step of an operation it has checked
  bool FHoldCommits = false;           // a definition's steps run inside the transaction it opened
  std::pair<int, QString> FDenied;     // why the check refused the statement being prepared
  std::unique_ptr<OraExtension> FExt;
  std::unique_ptr<PublicDual> FDual;  // the connection's DUAL, while the schema has none of its own
  QHash<QString, StoredFunction*> FStoredFunctions;  // registered with the engine handle (which deletes them)
  CallableFunctions FCallable;                       // what else a user's SQL may call
  std::unique_ptr<OraTriggers> FTriggers;
  std::unique_ptr<SessionTemporaryRows> FTempRows;
  std::unique_ptr<CrossSchemaViews> FCross;  // the views over other users' objects, as temporary views
  std::vector<QString> FNamedCross;          // "OWNER.NAME" of those the statement being prepared names
  std::shared_ptr<SessionSchemas> FSessionSchemas;  // ShareSessionSchemas
  QString FTempStamp;  // the catalogue's stamp the copies were brought in line with
  int FExecDepth = 0;  // statements running inside statements (functions, triggers)
  int FPlsqlValues = 0;  // PL/SQL values being worked out by the engine (their functions are no query's)
  int FQueryCalls = 0;   // stored functions running for a query of SQL
  int FStatementCalls = 0;  // stored functions running for a query or a row change of SQL
  // Statements run, transactions begun and ended on the session so far
  // (nested ones too): a key bound kept by a statement's run holds only for
  // the run that comes right after it.
  quint64 FRuns = 0;
  quint64 FTxnEnds = 0;  // COMMITs and ROLLBACKs so far: whether a running block ended its transaction
  DeferredConstraints FDeferred;  // the session's deferrable constraints and their modes
  std::unique_ptr<KeyCascades> FCascades;  // the delete rules of foreign keys to deferrable keys
  // A check's error inside a trigger, where the write that broke the
  // constraint could not be undone alone: a handler there may have caught
  // it, so the statement around it that can be undone fails with it.
  std::optional<EOraError> FUndoneLater;
  quint64 FTransactionSetIn = ~quint64(0);  // FTxnEnds when SET TRANSACTION began the transaction
  std::atomic<bool> FGuardedWrite{false};  // a write that keeps earlier work of its transaction runs
  std::atomic<qint64> FCancelAt{0};         // when the last cancel came (ms since the epoch)
  // How long a cancelled write that keeps earlier work may run on before it is
  // interrupted all the same (which ends its transaction, and says so).
  static constexpr qint64 kCancelGraceMs = 10000;
  // Waits for another session's write lock while the lock wait lasts, in
  // short steps so that a cancel (Break) ends the wait at once.
  int FLockWaitMs = kLockWaitMs;
  qint64 FWaitStart = 0;
  static int waitForLock(void* self, int count) {
    auto* c = static_cast<SqliteConnection*>(self);
    if (c->FH->context.cancelled.load(std::memory_order_relaxed)) return 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (count == 0) c->FWaitStart = now;
    if (now - c->FWaitStart >= c->FLockWaitMs) return 0;
    sqlite3_sleep(qBound(1, int(c->FLockWaitMs - (now - c->FWaitStart)), 20));
    return 1;
  }
  static int progress(void* self) {
    auto* c = static_cast<SqliteConnection*>(self);
    if (!c->FH->context.cancelled.load(std::memory_order_relaxed)) return 0;
    // Anything but a guarded write stops at once (also when the cancel came just before it started,
    // when the engine's interrupt found nothing to stop).
    if (!c->FGuardedWrite) return 1;
    return QDateTime::currentMSecsSinceEpoch() - c->FCancelAt > kCancelGraceMs ? 1 : 0;
  }
};

}  // namespace

OraColumn ColumnFromDeclaredType(const QString& declared) {
  OraColumn c;
  const QString d = declared.trimmed().toUpper();
  c.declaredType = d;
  if (d.isEmpty()) return c;
  static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?"));
  const auto m = args.match(d);
  const int a = m.hasMatch() ? m.captured(1).toInt() : 0;
  const int b = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
  if (d.startsWith(u"TIMESTAMP")) c.type = ftOraTimeStamp;
  else if (d.startsWith(u"DATE")) c.type = ftDateTime;
  else if (d.contains(u"CLOB") || d == u"LONG") c.type = ftOraClob;
  else if (d.contains(u"BLOB") || d == u"LONG RAW") c.type = ftOraBlob;
  else if (d.startsWith(u"RAW")) c.type = ftBytes, c.size = a;
  else if (d.contains(u"CHAR") || d.contains(u"TEXT")) c.type = ftString, c.size = a;
  else if (d.contains(u"INT")) c.type = ftLargeint, c.precision = 38;
  else if (d.startsWith(u"NUMBER") || d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL")) {
    c.precision = a, c.scale = b;
    c.type = m.hasMatch() && b == 0 && a <= 18 ? (a <= 9 ? ftInteger : ftLargeint) : ftFloat;
  } else if (d.contains(u"FLOAT") || d.contains(u"REAL") || d.contains(u"DOUBLE"))
    c.type = ftFloat;
  else
    c.type = ftString;
  return c;
}

std::unique_ptr<OraConnection> SqliteDriver::Connect(const OraConnectParams& p) {
  const QString folder = ResolveServerFolder(p.server, p.direct, p.homeName);
  const QString user = OraServerCatalog(folder).Authenticate(p.username, p.password);
  QString schema = user;
  if (!p.schema.trimmed().isEmpty()) {
    schema = OraServerCatalog::NormalizeName(p.schema);
    if (!QFileInfo::exists(OraServerCatalog::SchemaFile(folder, schema)))
      throw EOraError(1435, QStringLiteral("user does not exist"));
  }
  const auto schemas = std::make_shared<SessionSchemas>();
  auto first = std::make_unique<SqliteConnection>(folder, user, schema, p.dateFormat);
  first->ShareSessionSchemas(schemas);
  return std::make_unique<SchemaSwitchingConnection>(
      std::move(first),
      [folder, user, schemas](const QString& other, const QString& dateFormat) {
        // Only a schema of the server's users: the name never reaches a path otherwise.
        if (!OraServerCatalog(folder).Users().contains(other)) throw EOraError(1435, QStringLiteral("user does not exist"));
        auto next = std::make_unique<SqliteConnection>(folder, user, other, dateFormat);
        next->ShareSessionSchemas(schemas);
        return next;
      },
      p.dateFormat);
}

QStringList SqliteDriver::ServerList(const QString& homeName) {
  QStringList out;
  for (const auto& [alias, address] : TnsNames::Load(homeName)) out << alias;
  out.sort(Qt::CaseInsensitive);
  return out;
}

QString SqliteDriver::TnsNamesFile(const QString& homeName) { return TnsNames::FileName(homeName); }

namespace {
std::mutex gDriverMutex;
std::shared_ptr<OraDriver>& defaultDriver() {
  static std::shared_ptr<OraDriver> d = std::make_shared<SqliteDriver>();
  return d;
}
}  // namespace

OraDriver& OraDriver::Default() {
  std::lock_guard<std::mutex> lock(gDriverMutex);
  return *defaultDriver();
}

void OraDriver::SetDefault(std::shared_ptr<OraDriver> driver) {
  std::lock_guard<std::mutex> lock(gDriverMutex);
  defaultDriver() = driver ? std::move(driver) : std::make_shared<SqliteDriver>();
}

}  // namespace oradb
