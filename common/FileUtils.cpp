/*
 * Answers questions about files and folders: version, count, icon, date, type and display name.
 * Most routines stand alone and keep nothing between calls. GetIconIndex and FileIconList share
 * the list behind Icons(): the index from the first is a position in the second. That list only
 * grows, so an index stays valid for the whole run. It has no lock, so calls from several threads
 * at once are not allowed.
 */
#include "common/FileUtils.h"

#include "common/GeneralLib.h"
#include "common/LanguageDataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// ByKind maps a MIME type name to a position in Icons. Removing or reordering icons would make
// these numbers, and those callers hold, point at the wrong icon.
struct TFileIcons {
  QList<QIcon> Icons;
  QHash<QString, int> ByKind;
};

TFileIcons& Icons() {
  static TFileIcons I;
  return I;
}

}  // namespace

QString GetFormatterLibraryFilename() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/libTidewell.so");
}

QString GetFileVersion(const QString& FileName) {
  const QString Name = FileName.trimmed();
  // Canonical paths are compared so that a link to the executable counts as the executable. A
  // missing file has an empty canonical path and does not match.
  if (Name.isEmpty() || QFileInfo(Name).canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
    return QStringLiteral("%1.%2.%3").arg(QUILLET_VERSION_MAJOR).arg(QUILLET_VERSION_MINOR).arg(QUILLET_VERSION_PATCH);
  const QFileInfo Info(Name);
  if (Info.exists()) {
    static const QRegularExpression Versioned(QStringLiteral("\\.so\\.(\\d+)\\.(\\d+)\\.(\\d+)$"));
    // The link is resolved first: "libX.so" pointing to "libX.so.1.2.3" gives "1.2.3". A name with
    // only two numbers, such as "libX.so.1.2", does not match and ends in the constant text.
    const QRegularExpressionMatch M = Versioned.match(QFileInfo(Info.canonicalFilePath()).fileName());
    if (M.hasMatch()) return QStringLiteral("%1.%2.%3").arg(M.captured(1), M.captured(2), M.captured(3));
  }
  return LanguageDataModule()->GetConstant(QStringLiteral("VersionInfoNotFound"));
}

// Count is the starting value, so passing one call's result to the next adds up several folders.
int CountFilesInFolder(const QString& Folder, int Count) {
  const TWaitCursor Wait;
  QDirIterator It(Folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (It.hasNext()) {
    It.next();
    ++Count;
  }
  return Count;
}

int GetIconIndex(const QString& FileName, int Flags) {
  Q_UNUSED(Flags);
  const QFileInfo Info(FileName);
  // A file that does not exist has no content to examine, so its type comes from the name alone.
  const QMimeType Mime = QMimeDatabase().mimeTypeForFile(Info, Info.exists() ? QMimeDatabase::MatchDefault
                                                                            : QMimeDatabase::MatchExtension);
  TFileIcons& I = Icons();
  const QString Kind = Info.isDir() ? QStringLiteral("inode/directory") : Mime.name();
  // Files of one kind share the icon found first, so a second file of the same type adds nothing
  // to the list.
  if (auto It = I.ByKind.constFind(Kind); It != I.ByKind.cend()) return It.value();
  QIcon Icon = QIcon::fromTheme(Mime.iconName());
  if (Icon.isNull()) Icon = QIcon::fromTheme(Mime.genericIconName());
  if (Icon.isNull() && Info.exists()) Icon = QFileIconProvider().icon(Info);
  // A miss is not remembered, and the next call for this kind searches again.
  if (Icon.isNull()) return -1;
  I.Icons << Icon;
  I.ByKind.insert(Kind, int(I.Icons.size() - 1));
  return int(I.Icons.size() - 1);
}

const QList<QIcon>& FileIconList() { return Icons().Icons; }

bool InitFileIcons(bool Restore) {
  Q_UNUSED(Restore);
  return false;
}

QDateTime GetFileDateTime(const QString& FileName) {
  const QFileInfo Info(FileName);
  if (!Info.fileName().contains(u'*') && !Info.fileName().contains(u'?'))
    return Info.exists() ? Info.lastModified().toLocalTime() : QDateTime();
  // Sorted by name, so "log*.txt" with log1.txt and log2.txt gives the time of log1.txt, even when
  // log2.txt is newer.
  const QStringList Matches = Info.dir().entryList({Info.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                          QDir::NoDotAndDotDot, QDir::Name);
  if (Matches.isEmpty()) return QDateTime();
  return QFileInfo(Info.dir().filePath(Matches.front())).lastModified().toLocalTime();
}

bool IsExtInFileTypes(const QString& Ext, const QString& FileTypes) {
  // Compared as text, not as a wildcard: ".SQL" finds "*.sql", but "*.*" does not cover it.
  const QString Wanted = (QLatin1Char('*') + Ext).toLower();
  for (const QString& Pattern : FileTypes.split(u';'))
    if (Pattern.trimmed().toLower() == Wanted) return true;
  return false;
}

QString FormatFileName(const QString& FileName, bool Modified) {
  QString Name = FileName.trimmed();
  // The trailing "~" is the modified mark, also when the name holds another
  // "~" before it; otherwise marking a marked name again would stack marks.
  if (Name.endsWith(u'~')) Name.chop(1);
  if (Modified) Name += u'~';
  return Name;
}
