#pragma once
// The one road by which the program writes a file. The bytes go to a new
// temporary file beside the target; every write is checked, the data is
// flushed to the disk (fsync) and only then renamed over the target, so a full
// disk, a file-size limit or a crash leaves either the old file or the new one,
// never a truncated mix. A failure removes the temporary file, leaves the
// target as it was and raises EFileSaveError with a message for the user.
//
// Small library of its own (Qt Core only) so that the editor control, which
// sits below the rest of common/, writes its files the same way.

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <optional>
#include <stdexcept>

class EFileSaveError : public std::runtime_error {
 public:
  explicit EFileSaveError(const QString& Message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// A file being written. The target keeps its permissions when it exists; a
// new one gets NewFileMode when given (e.g. owner-only for files with
// secrets), else the usual mode left by the umask. A symbolic link is
// followed: the file it names is replaced, the link stays.
class TFileSaver {
 public:
  explicit TFileSaver(const QString& FileName, std::optional<QFileDevice::Permissions> NewFileMode = std::nullopt);
  ~TFileSaver();  // an uncommitted temporary file is removed
  TFileSaver(const TFileSaver&) = delete;
  TFileSaver& operator=(const TFileSaver&) = delete;

  // Appends the bytes; raises EFileSaveError (the target stays untouched).
  void Write(QByteArrayView Bytes);
  // Flushes to the disk and puts the file in place of the target.
  void Commit();
  // Drops what was written; the target stays untouched.
  void Cancel();

  const QString& FileName() const { return FFileName; }

 private:
  [[noreturn]] void Fail(const QString& Reason);
  QString FFileName;    // as given, for messages
  QString FTarget;      // the file replaced (a link's target)
  QString FTemporary;
  int FHandle = -1;
};

// Writes Bytes as the whole new content of FileName through a TFileSaver.
void SaveFileBytes(const QString& FileName, QByteArrayView Bytes,
                   std::optional<QFileDevice::Permissions> NewFileMode = std::nullopt);
