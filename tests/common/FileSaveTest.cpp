/*
 * Tests that saving is all or nothing: a failed write leaves the old content and the folder
 * listing as they were, a successful one puts the whole new content in place. The failure is a
 * real one, caused by a file size limit of 4096 bytes. The limit object sits in a scope of its
 * own, so it is gone before the results are checked. The INI class must behave the same way and
 * keep its changes for a later attempt.
 */
#include "common/FileSave.h"
#include "common/IniFile.h"
#include "support/FileSizeLimit.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(FileSave, FailedWriteKeepsTheOriginalAndLeavesNothing) {
  QTemporaryDir Dir;
  // 64 * 1024 are 65536 bytes, 16 times the limit set below, so the write cannot run to its end.
  const QByteArray Big(64 * 1024, 'x');
  const struct {
    const char* Name;
    bool Existing;
  } Cases[] = {{"kept.sql", true}, {"new.sql", false}};
  for (const auto& C : Cases) {
    const QString Name = Dir.filePath(C.Name);
    if (C.Existing) PutFileBytes(Name, "original text\n");
    // Comparing whole listings also reveals a leftover temporary file, whatever its name.
    const QStringList Before = FolderEntries(Dir.path());
    {
      TFileSizeLimit Limit(4096);
      ASSERT_TRUE(Limit.Set());
      try {
        SaveFileBytes(Name, Big);
        ADD_FAILURE() << C.Name << ": a write past the size limit was reported as saved";
      } catch (const EFileSaveError& E) {
        EXPECT_TRUE(E.Message().contains(C.Name)) << E.what();
        EXPECT_TRUE(E.Message().contains("left as it was")) << E.what();
      }
    }
    EXPECT_EQ(FolderEntries(Dir.path()), Before) << C.Name;
    EXPECT_EQ(QFileInfo::exists(Name), C.Existing) << C.Name;
    if (C.Existing) {
      EXPECT_EQ(FileBytes(Name), "original text\n");
    }
  }
}

TEST(FileSave, RefusesWhatCannotBeWritten) {
  QTemporaryDir Dir;
  ASSERT_TRUE(QDir(Dir.path()).mkdir("folder"));
  // The target is a folder, its parent folder is missing, or the name is empty. The folder must
  // also survive the attempt.
  for (const QString& Name : {Dir.filePath("folder"), Dir.filePath("missing/x.sql"), QString()})
    EXPECT_THROW(SaveFileBytes(Name, "text"), EFileSaveError) << Name.toStdString();
  EXPECT_TRUE(QFileInfo(Dir.filePath("folder")).isDir());
}

TEST(FileSave, ReplacesContentKeepingModeAndLinks) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("doc.sql");
  PutFileBytes(Name, "old");
  // The mode is set explicitly, so the check after saving does not depend on the umask.
  ASSERT_EQ(::chmod(QFile::encodeName(Name).constData(), 0640), 0);
  const QString Link = Dir.filePath("link.sql");
  ASSERT_TRUE(QFile::link(Name, Link));
  // Saving through the link must change its target. Renaming a new file over the link's own path
  // would turn the link into a plain file.
  SaveFileBytes(Link, "new text");
  EXPECT_TRUE(QFileInfo(Link).isSymLink());
  EXPECT_EQ(FileBytes(Name), "new text");
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(Name).constData(), &St), 0);
  // The mask drops the file type bits of st_mode and leaves the permission bits.
  EXPECT_EQ(St.st_mode & 07777, 0640u);

  const QString Secret = Dir.filePath("secret.ini");
  // The permissions are given for a file that does not exist yet: owner read 0400 plus owner write
  // 0200 make 0600.
  SaveFileBytes(Secret, "k=v", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_EQ(::stat(QFile::encodeName(Secret).constData(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0600u);
  EXPECT_EQ(FolderEntries(Dir.path()), QStringList({"doc.sql", "link.sql", "secret.ini"}));

  // Written in pieces, dropped before it is committed: nothing changes.
  {
    TFileSaver Saver(Name);
    Saver.Write("part");
  }
  EXPECT_EQ(FileBytes(Name), "new text");
  // The pieces are joined in the order written, and Commit puts them in place of the old content.
  TFileSaver Saver(Name);
  Saver.Write("one ");
  Saver.Write("two");
  Saver.Commit();
  EXPECT_EQ(FileBytes(Name), "one two");
}

TEST(FileSave, IniFileThatCannotBeWrittenStaysAsItWas) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("Quillet.ini");
  PutFileBytes(Name, "[Options]\nShowToolBar=True\n");
  TBigIniFile Ini(Name);
  // 20000 characters do not fit under the 4096-byte limit, so the first UpdateFile must fail.
  Ini.WriteString("Options", "Big", QString(20000, QLatin1Char('x')));
  {
    TFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Set());
    EXPECT_THROW(Ini.UpdateFile(), EIniFileError);
  }
  EXPECT_EQ(FileBytes(Name), "[Options]\nShowToolBar=True\n");
  Ini.UpdateFile();  // still pending, written once it can be
  EXPECT_TRUE(FileBytes(Name).contains(QByteArray(20000, 'x')));
}

}  // namespace
