#include "db/CommitRecord.h"

#include "db/OraError.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace oradb {
namespace {

const QByteArray kMagic = QByteArrayLiteral("QUILLET-COMMIT-3");
// A record of the second form: no rows of tables without a key.
const QByteArray kSecondMagic = QByteArrayLiteral("QUILLET-COMMIT-2");
// A record of the first form: the schema file that decides, and the catalogue's changes.
const QByteArray kFirstMagic = QByteArrayLiteral("QUILLET-COMMIT-1");
const QString kCatalogueName = QStringLiteral("SYS.db");
constexpr int kHashSize = 32;  // SHA-256
const QString kSuffix = QStringLiteral(".commit");

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// Writes all of bytes to fd, going on after a short write or a signal.
bool writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// The folder's entry of a new file reaches the disk only with the folder's own flush.
bool flushFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

// Takes the lock of an open record file. The lock belongs to the open file
// (not to the process), so it keeps out another connection of the same
// process too, and goes with the process when it dies.
bool holdOpen(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

QString CommitRecord::PathFor(const QString& folder, quint32 id) {
  return QDir(folder).filePath(QStringLiteral("COMMIT-%1").arg(id, 8, 16, QLatin1Char('0')) + kSuffix);
}

QStringList CommitRecord::Pending(const QString& folder) {
  QStringList paths;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("COMMIT-*") + kSuffix}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
  return paths;
}

void CommitRecord::DropAbandonedDrafts(const QString& folder) {
  const QDir dir(folder);
  // A draft is locked only once its file is open: one younger than a minute
  // may be between the two, and waits for the next open.
  const QDateTime settledBefore = QDateTime::currentDateTimeUtc().addSecs(-60);
  for (const QFileInfo& draft : dir.entryInfoList({QStringLiteral("COMMIT-*") + kSuffix + QStringLiteral(".new")}, QDir::Files)) {
    if (draft.lastModified().toUTC() > settledBefore) continue;
    const QByteArray path = QFile::encodeName(draft.filePath());
    const int fd = Hold(draft.filePath());
    if (fd < 0) continue;
    ::unlink(path.constData());
    ::close(fd);
  }
}

QByteArray CommitRecord::Encode() const {
  QByteArray body;
  {
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic.constData(), int(kMagic.size()));
    out << id << quint32(files.size());
    for (const File& f : files) out << f.name << f.kept << f.forward << f.backward << f.changes << f.rows;
  }
  return body + hashOf(body);
}

std::optional<CommitRecord> CommitRecord::Decode(const QByteArray& bytes) {
  const bool first = bytes.startsWith(kFirstMagic), second = bytes.startsWith(kSecondMagic);
  if (bytes.size() < kMagic.size() + kHashSize || !(first || second || bytes.startsWith(kMagic))) return std::nullopt;
  const QByteArray body = bytes.left(bytes.size() - kHashSize);
  if (hashOf(body) != bytes.right(kHashSize)) return std::nullopt;
  CommitRecord r;
  QDataStream in(body.mid(kMagic.size()));
  in.setVersion(QDataStream::Qt_6_0);
  in >> r.id;
  if (first) {
    QStringList schemaFiles;
    File catalogue;
    catalogue.name = kCatalogueName;
    in >> schemaFiles >> catalogue.changes;
    for (const QString& name : schemaFiles) {
      File schema;
      schema.name = name, schema.kept = false;
      r.files.append(schema);
    }
    r.files.append(catalogue);
  } else {
    quint32 n = 0;
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
      File f;
      in >> f.name >> f.kept >> f.forward >> f.backward >> f.changes;
      if (!second) in >> f.rows;
      r.files.append(f);
    }
  }
  if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
  return r;
}

int CommitRecord::Write(const QString& path) const {
  // Written under another name and renamed: a record is never seen, held
  // or not, before it is whole.
  const QByteArray name = QFile::encodeName(path), draft = name + ".new";
  const int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0 && holdOpen(fd) && writeAll(fd, Encode()) && ::fsync(fd) == 0 && ::rename(draft.constData(), name.constData()) == 0;
  written = written && flushFolder(QFileInfo(path).absolutePath());
  if (!written) {
    const int error = errno;
    ::unlink(draft.constData());
    ::unlink(name.constData());
    if (fd >= 0) ::close(fd);
    throw EOraError(1114, QStringLiteral("IO error writing block to file %1: %2").arg(QFileInfo(path).fileName(),
                                                                                     QString::fromLocal8Bit(std::strerror(error))));
  }
  return fd;
}

int CommitRecord::Hold(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd >= 0 && !holdOpen(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<CommitRecord> CommitRecord::Read(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return Decode(f.readAll());
}

}  // namespace oradb
