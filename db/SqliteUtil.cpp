/*
 * Wraps SQLite's C interface in owning statement and database objects, and turns its result codes
 * and messages into the server's errors. A QVariant goes in through BindVariant and rows come back
 * through Step and the column readers. Failures mostly run through ThrowEngineError, which asks
 * StorageResult and StorageError first, so a disk fault is told apart from a lock, a cancel or an
 * internal error. The error details live on the connection, so they have to be read before another
 * call on it replaces them. The last part creates owner-only files and folders and picks how a
 * read-only file is opened.
 */
#include "db/SqliteUtil.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrl>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace oradb {

// The doubling keeps a quote from ending the identifier early: a"b becomes "a""b".
QString QuoteName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }
namespace {

// Reads the code from the connection, so it must run straight after the failing call. Being
// noreturn, it lets a function such as Step end without a return value.
[[noreturn]] void fail(sqlite3* db) { ThrowEngineError(db, sqlite3_errcode(db)); }

}  // namespace

std::optional<EOraError> ImpureExpressionError(const QString& engineMessage) {
  // The engine offers only its message text to tell this refusal apart, so the match depends on
  // its exact wording.
  static const QLatin1String prefix("non-deterministic functions prohibited in ");
  if (!engineMessage.startsWith(prefix)) return std::nullopt;
  // What follows the prefix names the place: index expressions give 1743, anything else after the
  // prefix is reported as a virtual column, 54002.
  if (engineMessage.mid(prefix.size()).startsWith(QLatin1String("index expressions")))
    return EOraError(1743, QStringLiteral("only pure functions can be indexed"));
  return EOraError(54002, QStringLiteral("only pure functions can be specified in a virtual column expression"));
}

std::optional<EOraError> RaisedError(const QString& engineMessage) {
  // The dot also matches line breaks, so a message of several lines is kept whole. "ORA-01722:
  // invalid number" gives code 1722 and the text "invalid number", without the prefix.
  static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5}): (.*)$"), QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = ora.match(engineMessage);
  if (!m.hasMatch()) return std::nullopt;
  return EOraError(m.captured(1).toInt(), m.captured(2));
}

std::optional<EOraError> StorageError(int rc, const QString& table) {
  // The low byte of an extended code is its primary code, so this switch takes either form; only
  // the read errors below need the full value.
  switch (rc & 0xff) {
    case SQLITE_FULL:
      // With a table known the error names it (1653); without one only the general write error
      // (1114) can be given.
      if (!table.isEmpty())
        return EOraError(1653, QStringLiteral("unable to extend table %1 in tablespace USERS: the disk is full").arg(table));
      return EOraError(1114, QStringLiteral("IO error writing block to file: the disk is full"));
    case SQLITE_READONLY:
      return EOraError(16000, QStringLiteral("database or pluggable database open for read-only access"));
    case SQLITE_CANTOPEN:
      return EOraError(1157, QStringLiteral("cannot identify/lock data file - see DBWR trace file"));
    case SQLITE_IOERR:
      // A read fault is recognised by its extended code. A bare SQLITE_IOERR, or any other kind of
      // it, is reported as a write error.
      if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ)
        return EOraError(1115, QStringLiteral("IO error reading block from file"));
      return EOraError(1114, QStringLiteral("IO error writing block to file"));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return EOraError(1578, QStringLiteral("ORACLE data block corrupted"));
    default:
      return std::nullopt;
  }
}

int StorageResult(sqlite3* db, int rc) {
  // Only I/O errors are looked at again; other codes, and any code without a connection to ask,
  // pass through unchanged.
  if ((rc & 0xff) != SQLITE_IOERR || !db) return rc;
  // The operating system's error is kept by the connection for its last failure, so a later call
  // on db could replace it.
  const int err = sqlite3_system_errno(db);
  return err == ENOSPC || err == EFBIG || err == EDQUOT ? SQLITE_FULL : rc;
}

bool RoomToGrow(const QString& path, qint64 bytes) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  // A file that cannot be read by stat, such as one not made yet, counts as size 0.
  const qint64 size = ::stat(p.constData(), &st) == 0 ? qint64(st.st_size) : 0;
  struct rlimit limit {};
  // The limit applies to the whole file, so the present size is added: with a limit of 1000000, a
  // file of 900000 cannot take 200000 more.
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size + bytes > qint64(limit.rlim_cur)) return false;
  struct statvfs fs {};
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // Only the added bytes need free blocks, and f_bavail counts those open to unprivileged
  // processes. If the file system cannot be asked, the answer is yes, and the write itself will
  // show whether there was room.
  return ::statvfs(folder.constData(), &fs) != 0 || qint64(fs.f_bavail) * qint64(fs.f_frsize) >= bytes;
}

void ThrowEngineError(sqlite3* db, int rc, const QString& prefix) {
  rc = StorageResult(db, rc);
  // The extended code on the connection is used only when its primary part agrees with rc, since
  // it may belong to another call. For rc 10 (SQLITE_IOERR) and an extended code of 266
  // (SQLITE_IOERR_READ), 266 & 0xff is 10, so 266 is used and the error becomes a read error.
  const int ext = db ? StorageResult(db, sqlite3_extended_errcode(db)) : rc;
  if (auto storage = StorageError((ext & 0xff) == (rc & 0xff) ? ext : rc)) throw *storage;
  switch (rc & 0xff) {
    case SQLITE_INTERRUPT: throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw EOraError(oraResourceBusy, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"));
    default: throw EOraError(oraInternal, prefix + QString::fromUtf8(sqlite3_errmsg(db)));
  }
}

void ThrowIfEngineFault(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  // A plain failure such as a syntax error or a constraint returns normally, with the connection's
  // message still there for the caller.
  if (primary == SQLITE_INTERRUPT || primary == SQLITE_BUSY || primary == SQLITE_LOCKED || StorageError(rc)) ThrowEngineError(db, rc);
}

namespace {

// A text is converted straight into memory the engine takes over, so a bound
// value is neither copied into a QByteArray nor copied again by the engine.
// The memory is the C library's: the engine's own allocator counts every
// block under a lock of its own, which costs more than the conversion.
// Plain ASCII (names, codes, numbers as text) is copied a character at a
// time; anything else goes through the UTF-8 encoder.
int bindText(sqlite3_stmt* stmt, int index, QStringView s) {
  if (s.isEmpty()) return sqlite3_bind_null(stmt, index);  // the server's empty string is NULL
  const qsizetype n = s.size();
  // One UTF-16 unit needs at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two units),
  // so the encoder cannot run past the buffer.
  char* bytes = static_cast<char*>(std::malloc(size_t(n) * 3 + 1));
  if (!bytes) return SQLITE_NOMEM;
  const char16_t* in = s.utf16();
  qsizetype i = 0;
  for (; i < n && in[i] < 0x80; ++i) bytes[i] = char(in[i]);
  const char* end = bytes + i;
  // The encoder starts at the first character that is not ASCII. For "né" the loop copies one
  // byte, the encoder adds two, and the length bound is 3.
  if (i < n) {
    QStringEncoder utf8(QStringEncoder::Utf8);
    end = utf8.appendToBuffer(bytes + i, s.mid(i));
  }
  // The length is passed explicitly, so no terminating zero is written. The engine calls std::free
  // on the memory even when the bind fails, so it must not be freed here.
  return sqlite3_bind_text64(stmt, index, bytes, sqlite3_uint64(end - bytes), std::free, SQLITE_UTF8);
}

}  // namespace

int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value) {
  // The types callers bind row after row are read in place, without a
  // conversion, and their null flag without a call into the library.
  const QVariant::Private& d = value.data_ptr();
  // PlainOfBind below switches on the same types and must be kept in step with this list.
  switch (d.typeId()) {
    case QMetaType::UnknownType: return sqlite3_bind_null(stmt, index);
    case QMetaType::Int: return d.is_null ? sqlite3_bind_null(stmt, index) : sqlite3_bind_int64(stmt, index, d.get<int>());
    case QMetaType::LongLong: return d.is_null ? sqlite3_bind_null(stmt, index) : sqlite3_bind_int64(stmt, index, d.get<qlonglong>());
    case QMetaType::Double: return d.is_null ? sqlite3_bind_null(stmt, index) : sqlite3_bind_double(stmt, index, d.get<double>());
    case QMetaType::QString: return d.is_null ? sqlite3_bind_null(stmt, index) : bindText(stmt, index, d.get<QString>());
    default: break;
  }
  // From here on come the types that need a conversion; a null of any of them is bound as NULL
  // before its type matters.
  if (value.isNull()) return sqlite3_bind_null(stmt, index);
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
      return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Float:
      return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDateTime:
      // Goes round again as a QString, so dates take the same text path as other strings; a QDate
      // is first taken at the start of its day.
      return BindVariant(stmt, index, DateToIso(value.toDateTime()));
    case QMetaType::QDate:
      return BindVariant(stmt, index, DateToIso(value.toDate().startOfDay()));
    case QMetaType::QByteArray: {
      const QByteArray b = value.toByteArray();
      // b ends with this block, so the engine has to make its own copy.
      return sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default:
      return bindText(stmt, index, value.toString());
  }
}

OraColumnFit::Plain PlainOfBind(const QVariant& value) {
  using P = OraColumnFit::Plain;
  P p;
  const QVariant::Private& d = value.data_ptr();
  switch (d.typeId()) {
    case QMetaType::UnknownType: p.type = P::Null; break;
    case QMetaType::Int:
      if (d.is_null) p.type = P::Null;
      else p.type = P::Integer, p.integer = d.get<int>();
      break;
    case QMetaType::LongLong:
      if (d.is_null) p.type = P::Null;
      else p.type = P::Integer, p.integer = d.get<qlonglong>();
      break;
    case QMetaType::Double:
      if (d.is_null) p.type = P::Null;
      else p.type = P::Real, p.real = d.get<double>();
      break;
    case QMetaType::QString: {
      const QString& s = d.get<QString>();
      // An empty string counts as Null here because bindText binds it as NULL.
      if (d.is_null || s.isEmpty()) {
        p.type = P::Null;
        break;
      }
      // Its length in UTF-8 as bindText writes it, or more (a surrogate
      // counts 3 bytes: a pair takes 4, a lone one its replacement 3).
      qsizetype bytes = 0;
      // "é€" counts 2 + 3 = 5 bytes. The estimate may be too high but never too low, so a text
      // that fits by this count fits when stored.
      for (const QChar c : s) bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
      p.type = P::Text;
      // textBytes is an int, so a longer count is capped at its largest value instead of wrapping
      // negative.
      p.textBytes = bytes > 0x7fffffff ? 0x7fffffff : int(bytes);
      break;
    }
    // The type keeps its initial value, because BindVariant converts these values before it binds
    // them.
    default: break;
  }
  return p;
}

SqliteStmt::SqliteStmt(sqlite3* db, const QString& sql) : FDb(db) {
  const QByteArray b = sql.toUtf8();
  // No tail is asked for, so only the first statement in sql is compiled. On failure the engine
  // leaves FStmt null, so throwing from the constructor leaks nothing.
  if (sqlite3_prepare_v2(db, b.constData(), int(b.size()), &FStmt, nullptr) != SQLITE_OK) fail(db);
}

SqliteStmt::~SqliteStmt() { sqlite3_finalize(FStmt); }

SqliteStmt& SqliteStmt::Bind(int index, const QVariant& value) {
  // Parameters must be bound before the first Step: the engine refuses a bind on a statement that
  // has been stepped and not reset.
  if (BindVariant(FStmt, index, value) != SQLITE_OK) fail(FDb);
  return *this;
}

bool SqliteStmt::Step() {
  const int rc = sqlite3_step(FStmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
    throw EOraError(oraResourceBusy, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"));
  if (rc == SQLITE_CONSTRAINT)
    throw EOraError(oraUniqueViolated, QStringLiteral("unique constraint violated"));
  fail(FDb);
}

QVariant SqliteStmt::Value(int column) const {
  // The type is asked before the value is read, because a read that converts the column can change
  // what the type call reports.
  switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(FStmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(FStmt, column);
    case SQLITE_BLOB: return Blob(column);
    default: return Text(column);
  }
}

QString SqliteStmt::Text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
  // The byte count is taken after the text call, since that call may convert the value and so
  // change its length. Passing the length also keeps text with embedded zeros whole.
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(FStmt, column)) : QString();
}

qint64 SqliteStmt::Int(int column) const { return sqlite3_column_int64(FStmt, column); }

QByteArray SqliteStmt::Blob(int column) const {
  const void* p = sqlite3_column_blob(FStmt, column);
  return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(FStmt, column)) : QByteArray();
}

SqliteDb::SqliteDb(const QString& path, int flags) { Open(path, flags); }

// Closing with the v2 call is allowed while statements are still open: the engine frees the
// connection once the last one is finalized.
SqliteDb::~SqliteDb() { sqlite3_close_v2(FDb); }

void SqliteDb::Open(const QString& path, int flags) {
  // Opening again drops the earlier connection first; on a null handle this does nothing.
  sqlite3_close_v2(FDb);
  FDb = nullptr;
  // May rewrite flags, here a local copy, so it has to run before the open call reads them.
  const QByteArray name = StorageOpenName(path, flags);
  if (sqlite3_open_v2(name.constData(), &FDb, flags, nullptr) != SQLITE_OK) {
    // The engine usually hands out a connection even when opening fails. Its message must be read
    // before it is closed, and FDb is reset so that the destructor does not close it twice.
    const QString msg = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QStringLiteral("out of memory");
    sqlite3_close_v2(FDb);
    FDb = nullptr;
    throw EOraError(oraInternal, QStringLiteral("internal error: cannot open %1: %2").arg(path, msg));
  }
  // A lock held by another connection is waited for up to 5 seconds before SQLITE_BUSY comes back.
  sqlite3_busy_timeout(FDb, 5000);
}

void SqliteDb::Exec(const QString& sql) { RunStatements(FDb, sql); }

int RunOneStatement(sqlite3* db, const QString& sql, QString* message) {
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail);
  if (rc == SQLITE_OK && tail && *tail) {
    // Only blanks, comments and semicolons may follow.
    sqlite3_stmt* next = nullptr;
    // Compiling the rest is the test: blanks and comments give no statement and no error. This
    // comes before the first step, so refused text has had no effect.
    const int more = sqlite3_prepare_v2(db, tail, int(text.constData() + text.size() - tail), &next, nullptr);
    sqlite3_finalize(next);
    if (more != SQLITE_OK || next) {
      sqlite3_finalize(stmt);
      // The position is counted in characters, not in UTF-8 bytes: in "DELETE FROM t; DROP TABLE
      // t" it is 14, just past the semicolon.
      throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"),
                      int(QString::fromUtf8(text.constData(), int(tail - text.constData())).size()));
    }
  }
  // Text holding only blanks or comments compiles to no statement and returns SQLITE_OK.
  if (rc == SQLITE_OK && stmt) {
    // Rows are stepped over and dropped; a statement takes full effect only when it is run to its
    // end.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // Copied before the statement is finalized, while the connection still holds this failure's
  // message.
  if (rc != SQLITE_OK && message) *message = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  return rc;
}

void RunStatements(sqlite3* db, const QString& sql) {
  const QByteArray text = sql.toUtf8();
  const char* at = text.constData();
  const char* end = at + text.size();
  while (at < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, at, int(end - at), &stmt, &tail);
    if (rc == SQLITE_OK && stmt) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Statements that ran before the failing one stay in effect unless the caller has put them in
    // a transaction.
    if (rc != SQLITE_OK) ThrowEngineError(db, rc);
    // Stops when the engine made no progress, which would otherwise loop forever on the same text.
    if (!tail || tail <= at) break;
    at = tail;
  }
}

void MakePrivateFile(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  // There is no O_TRUNC, so an existing file keeps its contents. The mode given here counts only
  // for a new file and is cut by the umask, hence the fchmod after it.
  const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw EOraError(oraInternal, QStringLiteral("internal error: cannot create %1").arg(path));
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
  // Journal and WAL files left from before are tightened too.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) ::chmod((p + suffix).constData(), S_IRUSR | S_IWUSR);
}

bool MakePrivateFolder(const QString& path) {
  // Each missing folder on the way is made owner-only as it is created (a
  // folder made by mkpath would take the umask's 0755); folders that were
  // there before are left as their owner set them, the last one aside.
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
  QString at;
  for (const QString& part : parts) {
    at += u'/' + part;
    const QByteArray p = QFile::encodeName(at);
    // For /srv/a/b this tries /srv, /srv/a and /srv/a/b in turn; one that exists is passed over
    // without touching its mode.
    if (::mkdir(p.constData(), S_IRWXU) == 0) {
      ::chmod(p.constData(), S_IRWXU);  // a umask that takes the owner's own bits away does not stick
    } else if (errno != EEXIST) {
      return false;
    }
  }
  struct stat st {};
  const QByteArray leaf = QFile::encodeName(clean);
  // EEXIST is also what a plain file of that name gives, so the last part is checked to be a
  // folder before it is tightened.
  return ::stat(leaf.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::chmod(leaf.constData(), S_IRWXU) == 0;
}

namespace {

bool writable(const QByteArray& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) return true;  // a file yet to be made is judged by its folder
  // Both tests are needed: access succeeds for root whatever the mode says, so the owner's write
  // bit is what marks a file read-only there.
  return (st.st_mode & S_IWUSR) && ::access(path.constData(), W_OK) == 0;
}

}  // namespace

bool StorageIsReadOnly(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // The folder counts too, because the engine has to create its journal files beside the database.
  return !writable(folder) || !writable(file);
}

QByteArray StorageOpenName(const QString& path, int& flags) {
  if (!StorageIsReadOnly(path)) return path.toUtf8();
  // The read-write and create flags must go, as the engine accepts only one of the access modes at
  // a time.
  flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const QFileInfo log(path + QStringLiteral("-wal"));
  // Encoding keeps a "?", "#" or "%" in the path from being read as part of the URI, while slashes
  // stay: "/srv/a b?.db" becomes "file:/srv/a%20b%3F.db".
  const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
  // Rows still in a write-ahead log must be read through it; otherwise the
  // file is read as it stands, with no lock or index file made beside it.
  return log.exists() && log.size() > 0 ? uri + "?mode=ro" : uri + "?immutable=1";
}

}  // namespace oradb
