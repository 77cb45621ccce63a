/*
 * Checks free-standing helpers for files, window placement, grids, web addresses, version checks
 * and message formatting. Most tests run a table of inputs through one function, with the failing
 * row printed. Where a helper would reach outside the program, the tests put something in between:
 * URL handlers collect addresses, and a message box hook answers dialogs. Both refer to local
 * objects, so they are removed before the test ends.
 */
#include "TempIni.h"

#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/IniFile.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "common/UpdateCheck.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QTableWidget>

namespace {

TEST(FileRoutines, NamesAndTypes) {
  // A trailing tilde marks a modified file. It is added once, not doubled, and only the last one
  // is removed: "my~file~" becomes "my~file".
  const struct { const char* Name; bool Modified; const char* Expected; } Names[] = {
      {"  query.sql ", false, "query.sql"}, {"query.sql", true, "query.sql~"}, {"query.sql~", true, "query.sql~"},
      {"query.sql~", false, "query.sql"}, {"my~file~", true, "my~file~"}, {"my~file~", false, "my~file"}
  };
  for (const auto& C : Names) EXPECT_EQ(FormatFileName(C.Name, C.Modified), C.Expected) << C.Name;
  // Case is ignored but the whole extension must match, so ".sq" is not found in "*.sql", and an
  // empty list matches nothing.
  const struct { const char* Ext; const char* Types; bool Expected; } Types[] = {
      {".SQL", "*.sql;*.txt", true}, {".txt", "*.sql;*.TXT", true}, {".pas", "*.sql;*.txt", false},
      {".sql", "", false}, {".sq", "*.sql", false}};
  for (const auto& C : Types) EXPECT_EQ(IsExtInFileTypes(C.Ext, C.Types), C.Expected) << C.Ext << " " << C.Types;
  EXPECT_TRUE(GetFormatterLibraryFilename().endsWith("/libTidewell.so"));
  // An empty name stands for the running program.
  EXPECT_EQ(GetFileVersion(""), GetFileVersion(QCoreApplication::applicationFilePath()));
  EXPECT_TRUE(GetFileVersion(" ").contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")));
  EXPECT_EQ(GetFileVersion("/no/such/file"), "Version info not found.");
  EXPECT_FALSE(InitFileIcons(true));
}

TEST(FileRoutines, FolderCountAndDates) {
  QTemporaryDir Dir;
  ASSERT_TRUE(QDir(Dir.path()).mkpath("a/b"));
  for (const char* Name : {"one.sql", ".hidden", "a/two.txt", "a/b/three.sql"}) {
    QFile F(Dir.filePath(Name));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  // The second argument is the starting count: 10 plus four files gives 14. Hidden files and those
  // in subfolders count, folders do not. A missing folder returns the start value unchanged.
  EXPECT_EQ(CountFilesInFolder(Dir.path(), 10), 14);
  EXPECT_EQ(CountFilesInFolder(Dir.filePath("missing"), 3), 3);
  EXPECT_TRUE(GetFileDateTime(Dir.filePath("one.sql")).isValid());
  // A wildcard resolves to a matching file; one.sql is the only .sql file directly in this folder.
  EXPECT_EQ(GetFileDateTime(Dir.filePath("*.sql")), GetFileDateTime(Dir.filePath("one.sql")));
  EXPECT_FALSE(GetFileDateTime(Dir.filePath("*.pas")).isValid());
}

TEST(WindowRoutines, LeftInsideWorkArea) {
  // Two monitors side by side, covering 0 to 1919 and 1920 to 3199.
  const QList<QRect> Areas{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
  // A window that overlaps a monitor keeps its position: -300 with width 400 reaches 100. One
  // wholly outside is centred on the primary width, (1920 - 400) / 2 = 760.
  const struct { int Left, Width, Expected; } Cases[] = {
      {100, 400, 100}, {3000, 400, 3000}, {-300, 400, -300},  // overlapping some monitor
      {-500, 400, 760},                                        // wholly left
      {3300, 400, 760},                                        // wholly right
  };
  for (const auto& C : Cases)
    EXPECT_EQ(LeftInsideWorkArea(C.Left, C.Width, Areas, 1920), C.Expected) << C.Left;
}

TEST(WindowRoutines, ComboKeepsMostRecentFirst) {
  QComboBox Combo;
  Combo.setEditable(true);
  // The steps build on one another. Empty text adds nothing, and repeating "select" moves it to
  // the front instead of listing it twice.
  const struct { const char* Typed; QStringList Expected; } Steps[] = {
      {"", {}}, {"select", {"select"}}, {"update", {"update", "select"}}, {"select", {"select", "update"}}};
  for (const auto& S : Steps) {
    Combo.setEditText(S.Typed);
    InsertTextToCombo(&Combo);
    QStringList Items;
    for (int I = 0; I < Combo.count(); ++I) Items << Combo.itemText(I);
    EXPECT_EQ(Items, S.Expected) << S.Typed;
  }
  EXPECT_EQ(Combo.currentText(), "select");
}

TEST(WindowRoutines, GridColumnsFitTheirText) {
  QTableWidget Grid(2, 2);
  Grid.setItem(0, 0, new QTableWidgetItem("Key"));
  Grid.setItem(1, 1, new QTableWidgetItem("a rather long value"));
  AutoSizeStringGridColumns(&Grid, 0);
  const QFontMetrics M(Grid.font());
  // A column is as wide as its longest text plus 7 pixels, and the cell without an item doesn't
  // count. The grid is then the sum of its columns plus 2.
  EXPECT_EQ(Grid.columnWidth(0), M.horizontalAdvance("Key") + 7);
  EXPECT_EQ(Grid.columnWidth(1), M.horizontalAdvance("a rather long value") + 7);
  EXPECT_EQ(Grid.width(), Grid.columnWidth(0) + Grid.columnWidth(1) + 2);
}

// Records addresses instead of opening them. QDesktopServices calls the slot by its name, so Open
// must remain a slot taking a QUrl, and Q_OBJECT in a .cpp file needs the moc include at the end.
class UrlCatcher : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& Url) { Opened << Url; }

 public:
  QList<QUrl> Opened;
};

TEST(ShellRoutines, BrowseUrlOpensOnlyWebAndMailAddresses) {
  UrlCatcher Catcher;
  // The file scheme is caught as well, so an address wrongly passed on would show up in the list
  // instead of starting anything.
  for (const char* Scheme : {"https", "http", "mailto", "file"})
    QDesktopServices::setUrlHandler(Scheme, &Catcher, "Open");
  EXPECT_TRUE(BrowseURL("https://example.org/help"));
  EXPECT_TRUE(BrowseURL("mailto:dev@example.org"));
  EXPECT_FALSE(BrowseURL("file:///bin/sh"));
  EXPECT_FALSE(BrowseURL("javascript:alert(1)"));
  EXPECT_FALSE(BrowseURL(""));
  // The handlers point at the local Catcher and must go before it is destroyed.
  for (const char* Scheme : {"https", "http", "mailto", "file"}) QDesktopServices::unsetUrlHandler(Scheme);
  EXPECT_EQ(Catcher.Opened, QList<QUrl>({QUrl("https://example.org/help"), QUrl("mailto:dev@example.org")}));
  EXPECT_THROW(RunCommand("/no/such/program", "arg"), EOSError);
  EXPECT_FALSE(GetOSInfo().isEmpty());
}

TEST(VersionCheck, RepliesAndFormat) {
  // Plain text is returned as it is, and HTML gives the content of its paragraph. A paragraph that
  // is never closed gives an empty text.
  const struct { const char* Reply; const char* Text; } Replies[] = {
      {"1.2.3", "1.2.3"}, {"<html><p>1.2.3</p></html>", "1.2.3"}, {"<p>1.2.3", ""}, {"", ""}};
  for (const auto& C : Replies) EXPECT_EQ(ReplyText(C.Reply), C.Text) << C.Reply;
  // A blank reply doesn't count as new. Otherwise the reply is compared untrimmed, so a trailing
  // line break already makes it differ.
  const struct { const char* Reply; const char* Version; bool New; } Versions[] = {
      {"1.0", "1.0", false}, {"  ", "1.0", false}, {"1.1", "1.0", true}, {"1.0\n", "1.0", true}};
  for (const auto& C : Versions) EXPECT_EQ(IsNewVersionReply(C.Reply, C.Version), C.New) << C.Reply;
  // Both %s and %d take the next argument as text, and %% gives one percent sign.
  EXPECT_EQ(Format("A new version %s of %s is available.%s100%% %d", {"2.0", "Quillet", "\n", "7"}),
            "A new version 2.0 of Quillet is available.\n100% 7");
  // A placeholder left without an argument stays in the text.
  EXPECT_EQ(Format("%s and %s", {"one"}), "one and %s");
}

using VersionCheckOffline = TempIniTest;

TEST_F(VersionCheckOffline, ReportsAndChangesNothing) {
  QStringList Shown;
  bool Asked = false;
  // Answers each box with its first button, so nothing waits for a user. The lambda captures
  // locals by reference, which is why the hook is cleared at the end.
  SetMessageBoxHook([&](QMessageBox& Box) -> QAbstractButton* {
    Shown << Box.text();
    Asked = Asked || Box.icon() == QMessageBox::Question;
    return Box.buttons().value(0);
  });
  // The three servers fail at successive stages: none set, wrong scheme, then a connection attempt
  // on the local machine.
  const struct { const char* Server; const char* Message; } Cases[] = {
      {"", "No update server is set"},
      {"http://127.0.0.1:1", "must be an https:// address"},
      {"https://127.0.0.1:1", "Cannot check for a new version"},
  };
  for (const auto& C : Cases) {
    {
      TBigIniFile Ini(IniName);
      Ini.WriteString("Quillet", "UpdateServer", C.Server);
    }
    // Taken after the server is stored, so a difference can only come from the check itself.
    const QByteArray Before = ReadFile();
    Shown.clear();
    CheckForUpdates("Quillet", "1.0.0");
    // ASSERT is needed because Shown[0] is read next.
    ASSERT_EQ(Shown.size(), 1) << C.Server;
    EXPECT_TRUE(Shown[0].contains(C.Message)) << Shown[0].toStdString();
    EXPECT_EQ(ReadFile(), Before);
  }
  EXPECT_FALSE(Asked);
  QString Text, Error;
  EXPECT_FALSE(GetURLText("http://127.0.0.1:1/x", Text, Error));
  EXPECT_TRUE(Error.contains("https"));
  // This overload has no error output and reports failure as an empty text.
  EXPECT_EQ(GetURLText("https://127.0.0.1:1/x"), "");
  SetMessageBoxHook(nullptr);
}

}  // namespace

#include "RoutinesTest.moc"
