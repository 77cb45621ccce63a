/*
 * Replaces a file's content by writing a temporary file and renaming it over the target. The
 * TFileSaver constructor settles the real target, checks it and creates the temporary file; Write
 * then appends to it, and Commit syncs, closes and renames. FHandle and FTemporary hold the state:
 * a handle of -1 means nothing is open, and an empty FTemporary means there is nothing to remove.
 * Errors go through Fail, which cleans up with Cancel before it throws.
 */
#include "common/FileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(QFileDevice::Permissions P) {
  mode_t M = 0;
  const struct {
    QFileDevice::Permission Flag;
    mode_t Bit;
  } KBits[] = {{QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
               {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
               {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
  for (const auto& B : KBits)
    if (P.testFlag(B.Flag)) M |= B.Bit;
  return M;
}

// The caller's constData() pointer lives only as long as this temporary array, that is, to the end
// of the full expression with the system call.
QByteArray Native(const QString& Path) { return QFile::encodeName(Path); }

// The rename is durable only once the folder's entry is on the disk too; a
// file system that cannot sync a folder has nothing more to do.
void SyncFolder(const QString& Folder) {
  const int Fd = ::open(Native(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  (void)::fsync(Fd);
  ::close(Fd);
}

}  // namespace

EFileSaveError::EFileSaveError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

TFileSaver::TFileSaver(const QString& FileName, std::optional<QFileDevice::Permissions> NewFileMode)
    : FFileName(FileName) {
  if (FileName.isEmpty()) Fail(QStringLiteral("no file name was given"));
  const QFileInfo Info(FileName);
  FTarget = Info.absoluteFilePath();
  // A link whose target does not exist has no canonical path, so the path it names is used and the
  // file is created there.
  if (Info.isSymLink()) FTarget = Info.exists() ? Info.canonicalFilePath() : Info.symLinkTarget();
  struct stat Old {};
  const bool Exists = ::stat(Native(FTarget).constData(), &Old) == 0;
  if (Exists && S_ISDIR(Old.st_mode)) Fail(QStringLiteral("it is a folder"));
  // Renaming over a file is allowed by the folder's rights; the file's own
  // rights must still say whether it may be changed.
  if (Exists && ::access(Native(FTarget).constData(), W_OK) != 0) Fail(qt_error_string(errno));
  // The temporary file must lie in the target's own folder, because rename cannot move a file to
  // another file system.
  const QString Folder = QFileInfo(FTarget).absolutePath();
  const QString Base = QFileInfo(FTarget).fileName();
  // O_EXCL refuses an existing name, so a clash draws a new random number. Other errors, or
  // clashes that persist past attempt 100, end the loop.
  for (int Attempt = 0; FHandle < 0; ++Attempt) {
    FTemporary = QStringLiteral("%1/.%2.%3.tmp").arg(Folder, Base).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                          QLatin1Char('0'));
    FHandle = ::open(Native(FTemporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FHandle < 0 && (errno != EEXIST || Attempt > 100)) {
      // The error number is saved first, since later calls may change errno. FTemporary is cleared
      // so that Cancel does not delete a file that this object did not create.
      const int Error = errno;
      FTemporary.clear();
      Fail(qt_error_string(Error));
    }
  }
  if (Exists) {
    // The mode given to open is cut by the umask; fchmod is not, so the old file's rights are set
    // exactly.
    if (::fchmod(FHandle, Old.st_mode & 07777) != 0) Fail(qt_error_string(errno));
    // Another owner's file (edited by root, say) keeps its owner where that is allowed.
    if (Old.st_uid != ::geteuid() || Old.st_gid != ::getegid())
      if (::fchown(FHandle, Old.st_uid, Old.st_gid) != 0) {
      }
  } else if (NewFileMode) {
    if (::fchmod(FHandle, ModeOf(*NewFileMode)) != 0) Fail(qt_error_string(errno));
  }
}

TFileSaver::~TFileSaver() { Cancel(); }

// Resets both fields, so a second call, or the destructor after Fail or Commit, does nothing.
void TFileSaver::Cancel() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!FTemporary.isEmpty()) ::unlink(Native(FTemporary).constData());
  FTemporary.clear();
}

// Cleans up by itself because the destructor does not run when the constructor throws.
void TFileSaver::Fail(const QString& Reason) {
  Cancel();
  throw EFileSaveError(
      QStringLiteral("Cannot save \"%1\": %2. The file was left as it was.").arg(QDir::toNativeSeparators(FFileName), Reason));
}

void TFileSaver::Write(QByteArrayView Bytes) {
  if (FHandle < 0) Fail(QStringLiteral("the file is not open for writing"));
  const char* P = Bytes.data();
  qsizetype Left = Bytes.size();
  while (Left > 0) {
    // write may take fewer bytes than asked: if 6 of 10 are taken, P moves on by 6 and the loop
    // goes round for the other 4. An interrupted call is repeated.
    const ssize_t N = ::write(FHandle, P, size_t(Left));
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) Fail(qt_error_string(errno));
    // Treated as a full disk, as a loop without progress would not end.
    if (N == 0) Fail(qt_error_string(ENOSPC));
    P += N;
    Left -= N;
  }
}

void TFileSaver::Commit() {
  if (FHandle < 0) Fail(QStringLiteral("the file is not open for writing"));
  // The data must be on the disk before the name points at it.
  if (::fsync(FHandle) != 0) Fail(qt_error_string(errno));
  // The handle is given up before close, so that Cancel cannot close the same number twice when
  // close reports an error. FTemporary is still set, so the temporary file is removed then.
  const int Fd = FHandle;
  FHandle = -1;
  if (::close(Fd) != 0) Fail(qt_error_string(errno));
  if (::rename(Native(FTemporary).constData(), Native(FTarget).constData()) != 0) Fail(qt_error_string(errno));
  // After the rename the temporary name is gone, and the destructor must have nothing left to
  // unlink.
  FTemporary.clear();
  SyncFolder(QFileInfo(FTarget).absolutePath());
}

void SaveFileBytes(const QString& FileName, QByteArrayView Bytes, std::optional<QFileDevice::Permissions> NewFileMode) {
  TFileSaver Saver(FileName, NewFileMode);
  Saver.Write(Bytes);
  Saver.Commit();
}
