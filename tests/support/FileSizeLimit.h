#pragma once
// Test helpers for writes that fail half-way: a file-size limit for the
// process (RLIMIT_FSIZE, which also binds root) with SIGXFSZ ignored, so a
// write past it fails with EFBIG instead of ending the process; and a look at
// a folder's entries, to see that a failed save left nothing behind.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit Lower = FOld;
    Lower.rlim_cur = Bytes;
    FSet = setrlimit(RLIMIT_FSIZE, &Lower) == 0;
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  bool Set() const { return FSet; }

 private:
  rlimit FOld{};
  void (*FOldHandler)(int) = SIG_DFL;
  bool FSet = false;
};

inline QByteArray FileBytes(const QString& Name) {
  QFile F(Name);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

inline void PutFileBytes(const QString& Name, const QByteArray& Bytes) {
  QFile F(Name);
  if (F.open(QIODevice::WriteOnly | QIODevice::Truncate)) F.write(Bytes);
}

// Every entry of a folder, hidden ones included.
inline QStringList FolderEntries(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
