/*
 * Exercises the SQL history from the file up to the main window. The first tests append records,
 * read them back newest first and look at the raw bytes for encoding, masking and survival of a
 * failed write. Later ones drive the history page and its edit dialog over the same file, then
 * check that registration connects the page to a frame and to the main window's command. Each test
 * gets its own temporary folder, and message boxes are answered by a hook, so no test waits for a
 * user.
 */
#include "frame/FrameServices.h"
#include "MainWindow.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "controls/VXStringGrid.h"
#include "editor/widget/InkEdit.h"
#include "sqleditor/HistoryEdit.h"
#include "sqleditor/SQLHistory.h"
#include "sqleditor/SQLHistoryFile.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingFrame.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Gives each test a fresh folder, a history path inside it that does not exist yet, and an
// automatic answer to message boxes. Tests that expect a question or an error read FMessages
// afterwards and clear it between steps.
class SQLHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFile = FDir.filePath(QStringLiteral("sqlhistory.log"));
    // The hook captures this, so it must not outlive the fixture; TearDown removes it. The text is
    // recorded before a button is looked for, so a box without a matching button is still seen by
    // the test.
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      // Captions may hold a mnemonic mark, so "&Yes" is compared as "Yes".
      for (QAbstractButton* B : Box.buttons())
        if (B->text().remove(QLatin1Char('&')) == FAnswer) return B;
      return nullptr;
    });
  }
  void TearDown() override { SetMessageBoxHook(nullptr); }
  // A missing file reads as empty, just like a file of zero length; tests that care about the
  // difference ask QFile::exists.
  QByteArray Bytes() const {
    QFile F(FFile);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  }
  // Replaces the whole content, which lets a test prepare a file with a given byte order mark or a
  // damaged record.
  void WriteBytes(const QByteArray& B) const {
    QFile F(FFile);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(B);
  }
  QTemporaryDir FDir;
  QString FFile;
  QStringList FMessages;
  // Confirms by default, so clean-up and save questions go through unless a test changes it.
  QString FAnswer = QStringLiteral("Yes");
};

TEST_F(SQLHistoryTest, RecordIsWrittenOnOneLineAndReadBack) {
  const QDateTime When(QDate(2026, 3, 4), QTime(5, 6, 7));
  // The fixed time has no milliseconds, so it can come back equal from the stored text.
  AddSQLHistoryRecord(FFile, QStringLiteral("scott@dbhost:1521:sid=orcl"), QStringLiteral("SELECT 1\r\nFROM dual"), When);
  // One encoded line: the text's own line breaks are shifted out of the way.
  const QByteArray B = Bytes();
  EXPECT_EQ(B.count('\n'), 1);
  EXPECT_TRUE(B.endsWith("\r\n"));
  const QList<TSQLHistoryRecord> R = LoadSQLHistory(FFile);
  ASSERT_EQ(R.size(), 1);
  EXPECT_EQ(R[0].Date, SQLHistoryDateTimeToStr(When));
  EXPECT_EQ(SQLHistoryStrToDateTime(R[0].Date), When);
  // The connect text is reduced to user and SID: host and port are dropped, "orcl" is upper-cased
  // and the user's case is kept.
  EXPECT_EQ(R[0].Schema, QStringLiteral("scott@ORCL"));
  EXPECT_EQ(R[0].SQL, QStringLiteral("SELECT 1\r\nFROM dual"));
  // The user's statements are the user's alone.
  const QFileDevice::Permissions P = QFile::permissions(FFile);
  EXPECT_TRUE(P.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(P & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST_F(SQLHistoryTest, NewestFirstTabsComeBackAsBlanksAndUnicodeIsKept) {
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("a\tb"));
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QString::fromUtf16(u"SELECT '\u0416\u20AC' FROM dual"));
  const QList<TSQLHistoryRecord> R = LoadSQLHistory(FFile);
  ASSERT_EQ(R.size(), 2);
  // The record added last comes first, so index 1 below is the one with the tab.
  EXPECT_EQ(R[0].SQL, QString::fromUtf16(u"SELECT '\u0416\u20AC' FROM dual"));
  EXPECT_EQ(R[1].SQL, QStringLiteral("a b"));
  EXPECT_FALSE(Bytes().startsWith("\xEF\xBB\xBF"));  // a new file is UTF-8 without a mark
}

TEST_F(SQLHistoryTest, FileKeepsItsEncoding) {
  const struct {
    QByteArray Mark;
    TInkTextEncoding Encoding;
  } Cases[] = {{"\xEF\xBB\xBF", TInkTextEncoding::UTF8BOM},
               {"\xFF\xFE", TInkTextEncoding::UTF16LE},
               {"\xFE\xFF", TInkTextEncoding::UTF16BE}};
  for (const auto& C : Cases) {
    // The file holds nothing but the mark, so the append has only that to tell the encoding from.
    WriteBytes(C.Mark);
    AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 1 FROM dual"));
    EXPECT_TRUE(Bytes().startsWith(C.Mark));
    TInkTextEncoding E;
    // One line, not two: the mark must not count as a line of its own.
    EXPECT_EQ(ReadHistoryLines(FFile, E).size(), 1);
    EXPECT_EQ(E, C.Encoding);
    // The page's rewriter keeps it too.
    const QList<TSQLHistoryRecord> Loaded = LoadSQLHistory(FFile);
    // Passing the loaded list twice saves it unchanged, so a difference in the mark could only
    // come from the rewriting.
    SaveSQLHistory(FFile, Loaded, Loaded);
    EXPECT_TRUE(Bytes().startsWith(C.Mark));
    EXPECT_EQ(LoadSQLHistory(FFile).value(0).SQL, QStringLiteral("SELECT 1 FROM dual"));
    // Removed so that the next encoding, and the case after the loop, start without this one's
    // content.
    QFile::remove(FFile);
  }
  // A code page 1252 file stays in it while its characters fit.
  WriteBytes(EncodeString(QString::fromUtf16(u"d;HR@DEMO;SELECT '\u00e9' FROM dual#!SQLEND!#")).toLatin1() + "\r\n");
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QString::fromUtf16(u"SELECT '\u00fc'"));
  TInkTextEncoding E;
  ReadHistoryLines(FFile, E);
  EXPECT_EQ(E, TInkTextEncoding::Ansi);
  // The older record sits at index 1; its accented letter must survive the append of another one.
  EXPECT_EQ(LoadSQLHistory(FFile).value(1).SQL, QString::fromUtf16(u"SELECT '\u00e9' FROM dual"));
}

TEST_F(SQLHistoryTest, CharactersBeyondTheBasicPlaneComeBack) {
  // Pairs whose low half is U+DFFF or whose high half is U+DBFF sit at the
  // edges of the encoding's rings.
  const QString SQL = QString::fromUtf16(u"SELECT '\U000103FF \U0010FC00 \U0010FFFF \U0001F600 \uD7FF \uFFFF' FROM dual");
  for (const char* Mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
    QFile::remove(FFile);
    // With an empty mark the file stays absent and the append has to create it; otherwise it adds
    // to a file that already has a mark.
    if (*Mark) WriteBytes(Mark);
    AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), SQL);
    EXPECT_EQ(LoadSQLHistory(FFile).value(0).SQL, SQL) << Mark;
  }
}

TEST_F(SQLHistoryTest, FailedWriteKeepsTheFile) {
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 1 FROM dual"));
  const QByteArray Before = Bytes();
  {
    // Leaves room for 100 bytes more than the present size, while the new statement alone has 4000
    // characters, so the write cannot complete.
    TFileSizeLimit Limit(Before.size() + 100);
    ASSERT_TRUE(Limit.Set());
    EXPECT_THROW(AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QString(4000, QLatin1Char('x'))),
                 std::runtime_error);
  }
  EXPECT_EQ(Bytes(), Before);
  // The history must be the only entry left, so a failed write may leave no temporary file behind.
  EXPECT_EQ(FolderEntries(FDir.path()), QStringList{QStringLiteral("sqlhistory.log")});
}

TEST_F(SQLHistoryTest, PageKeepsRecordsWrittenSinceItLoaded) {
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 1 FROM dual"));
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 2 FROM dual"));
  TSQLHistoryFrame Page(nullptr, FFile);
  // The page now knows statements 1 and 2; what is added after this reaches the file but not its
  // grid.
  Page.DoInit();
  // Another page runs statements while this one shows the older file.
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 3 FROM dual"));
  // Reads from the disk rather than from the grid, because the point is what the page's rewriting
  // does to records it has not loaded.
  auto SQLs = [this] {
    QStringList R;
    for (const TSQLHistoryRecord& Rec : LoadSQLHistory(FFile)) R << Rec.SQL;
    return R;
  };
  // Column 0 holds the tick and row 0 the headings, so row 1 is the newest record the page knows:
  // SELECT 2.
  Page.SQLHistoryStringGrid->SetCells(0, 1, QStringLiteral("True"));
  Page.CleanUpAction->trigger();
  // Only the ticked record is gone. SELECT 3, unknown to the page when it was ticked, must survive
  // the rewrite.
  EXPECT_EQ(SQLs(), (QStringList{"SELECT 3 FROM dual", "SELECT 1 FROM dual"}));
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 4 FROM dual"));
  Page.SelectAll();
  Page.CleanUpAction->trigger();
  // Even with all rows ticked the file stays, as SELECT 4 came later. SELECT 3 is gone this time,
  // which shows that the first clean-up brought it into the grid.
  EXPECT_EQ(SQLs(), (QStringList{"SELECT 4 FROM dual"}));
}

TEST_F(SQLHistoryTest, PasswordsAreMasked) {
  const struct {
    const char* In;
    const char* Out;
  } Cases[] = {
      {"CREATE USER bob IDENTIFIED BY secret1;", "CREATE USER bob IDENTIFIED BY ********;"},
      {"alter user bob identified   by \"p w\"\"x\" account unlock", "alter user bob identified   by ******** account unlock"},
      {"ALTER USER bob IDENTIFIED BY new1 REPLACE old1", "ALTER USER bob IDENTIFIED BY ******** REPLACE ********"},
      {"ALTER USER bob IDENTIFIED BY VALUES 'S:ABC'", "ALTER USER bob IDENTIFIED BY VALUES ********"},
      {"CREATE USER a IDENTIFIED EXTERNALLY", "CREATE USER a IDENTIFIED EXTERNALLY"},
      {"SELECT identified_by FROM t", "SELECT identified_by FROM t"},
  };
  // The mask has eight stars whatever the length of the password, and swallows the quotes around
  // it. A doubled quote inside "p w""x" does not end the password, and REPLACE brings a second one
  // to mask. EXTERNALLY has no password, and identified_by is an ordinary name, so both texts stay
  // as they are.
  for (const auto& C : Cases)
    EXPECT_EQ(MaskSQLPasswords(QString::fromUtf8(C.In)), QString::fromUtf8(C.Out)) << C.In;
  AddSQLHistoryRecord(FFile, QStringLiteral("SYS@DEMO"), QStringLiteral("CREATE USER bob IDENTIFIED BY topsecret"));
  EXPECT_EQ(LoadSQLHistory(FFile).value(0).SQL, QStringLiteral("CREATE USER bob IDENTIFIED BY ********"));
  // The bytes are decoded before the search, since the encoded text could hide a password that had
  // been written after all.
  EXPECT_FALSE(DecodeString(QString::fromUtf8(Bytes())).contains(QStringLiteral("topsecret")));
}

TEST_F(SQLHistoryTest, RecordWithoutEndMarkerTakesTheRest) {
  // Two encoded lines with no end marker: the second has no date or schema and must be taken as
  // more of the first statement.
  WriteBytes((EncodeString(QStringLiteral("d1;HR@DEMO;first")) + QStringLiteral("\r\n") +
              EncodeString(QStringLiteral("more")) + QStringLiteral("\r\n")).toLatin1());
  const QList<TSQLHistoryRecord> R = LoadSQLHistory(FFile);
  ASSERT_EQ(R.size(), 1);
  // Each line end becomes a blank, including the last, hence the blank after "more".
  EXPECT_EQ(R[0].SQL, QStringLiteral("first more "));
}

TEST_F(SQLHistoryTest, PageListsTicksEditsAndCleans) {
  const QString Long(250, QLatin1Char('x'));
  AddSQLHistoryRecord(FFile, QStringLiteral("HR@DEMO"), Long);
  AddSQLHistoryRecord(FFile, QStringLiteral("SCOTT@DEMO"), QStringLiteral("SELECT 2 FROM dual"));
  TSQLHistoryFrame Page(nullptr, FFile);
  QStringList Loaded;
  // Stands in for the editor and keeps schema and statement as two entries in a row.
  Page.OnLoadSQLIntoEditor = [&](const QString& Schema, const QString& SQL) { Loaded << Schema << SQL; };
  Page.resize(600, 300);
  Page.show();
  Page.DoInit();
  TVXStringGrid* G = Page.SQLHistoryStringGrid;
  // Two records and the heading row. Cells takes the column first, then the row.
  ASSERT_EQ(G->RowCount(), 3);
  EXPECT_EQ(G->Cells(1, 0), QStringLiteral("Date"));
  EXPECT_EQ(G->Cells(2, 1), QStringLiteral("SCOTT@DEMO"));
  // Column 3 shows the first 200 of the 250 characters and three dots; hidden column 4 keeps the
  // full text.
  EXPECT_EQ(G->Cells(3, 2), QString(200, QLatin1Char('x')) + QStringLiteral("..."));
  EXPECT_EQ(G->Cells(4, 2), Long);
  EXPECT_TRUE(G->isColumnHidden(4));
  EXPECT_TRUE(Page.SQLEditorAction->isEnabled());

  G->SetRow(1);
  Page.SQLEditorAction->trigger();
  EXPECT_EQ(Loaded, (QStringList{QStringLiteral("SCOTT@DEMO"), QStringLiteral("SELECT 2 FROM dual")}));

  // Edit the first record through the dialog.
  QTimer::singleShot(0, [] {
    // Runs inside the dialog's own event loop. It has to be queued before the action is triggered,
    // because the trigger does not return until the dialog closes.
    auto* D = dynamic_cast<THistoryEditDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    D->SchemaEdit->setText(QStringLiteral("SYS@DEMO"));
    D->SQLInkEdit->SetText(QStringLiteral("SELECT 3 FROM dual"));
    D->accept();
  });
  Page.EditHistoryAction->trigger();
  // The fixture answers "Yes" here, and only then are the new values expected in the file.
  EXPECT_TRUE(FMessages.contains(QStringLiteral("Save changes?")));
  QList<TSQLHistoryRecord> R = LoadSQLHistory(FFile);
  ASSERT_EQ(R.size(), 2);
  EXPECT_EQ(R[0].Schema, QStringLiteral("SYS@DEMO"));
  EXPECT_EQ(R[0].SQL, QStringLiteral("SELECT 3 FROM dual"));

  // Nothing ticked: a hint. One ticked: that row goes.
  FMessages.clear();
  Page.CleanUpAction->trigger();
  EXPECT_EQ(FMessages, QStringList{QStringLiteral("Select rows to clean. Select all with Ctrl + A.")});
  // Row 2 is the older, long record; the edited one in row 1 must remain.
  G->SetCells(0, 2, QStringLiteral("True"));
  Page.CleanUpAction->trigger();
  R = LoadSQLHistory(FFile);
  ASSERT_EQ(R.size(), 1);
  EXPECT_EQ(R[0].SQL, QStringLiteral("SELECT 3 FROM dual"));
  // All ticked: the file goes.
  Page.SelectAll();
  FMessages.clear();
  Page.CleanUpAction->trigger();
  EXPECT_EQ(FMessages, QStringList{QStringLiteral("Clean SQL history, are you sure?")});
  EXPECT_FALSE(QFile::exists(FFile));
  EXPECT_FALSE(Page.SQLEditorAction->isEnabled());
  EXPECT_FALSE(Page.CleanUpAction->isEnabled());
  // An empty history still has two rows: the headings and a blank one.
  EXPECT_EQ(G->RowCount(), 2);
}

TEST_F(SQLHistoryTest, EditDialogRejectsAnUnparsableDate) {
  std::unique_ptr<THistoryEditDialog> D(HistoryEditDialog());
  const QDateTime When(QDate(2025, 1, 2), QTime(3, 4, 5));
  D->SetHistoryDate(SQLHistoryDateTimeToStr(When));
  EXPECT_EQ(D->HistoryDate(), SQLHistoryDateTimeToStr(When));
  D->SetHistoryDate(QStringLiteral("not a date"));
  // The bad text raises one message, and the picker keeps the date set before it.
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_EQ(D->DateTimePicker->date(), When.date());
}

TEST_F(SQLHistoryTest, LoadInEditorGoesToTheFrameOfTheRegistration) {
  // Declared before the page so that it outlives it; the page's callback leads here.
  TRecordingFrame Frame;
  RegisterMainFormServices({});
  RegisterSQLHistoryPage(Frame);
  // Created through the registered service, as the main window would, so the callback must have
  // been set by the registration and not by the test.
  std::unique_ptr<TSQLHistoryPage> Page(MainFormServices().CreateSQLHistory(nullptr));
  auto* History = dynamic_cast<TSQLHistoryFrame*>(Page.get());
  ASSERT_NE(History, nullptr);
  ASSERT_TRUE(History->OnLoadSQLIntoEditor);
  History->OnLoadSQLIntoEditor(QStringLiteral("HR@DEMO"), QStringLiteral("SELECT 1 FROM dual"));
  EXPECT_EQ(Frame.Calls, QStringList{QStringLiteral("load HR@DEMO SELECT 1 FROM dual")});
  Page.reset();
  // The registration still refers to the local Frame, so it is replaced before Frame goes out of
  // scope.
  RegisterSQLHistoryPage(FrameLink());
  RegisterMainFormServices({});
}

TEST_F(SQLHistoryTest, MainWindowShowsThePageFromItsCommand) {
  // Keeps the settings in the test's folder instead of the user's own.
  SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
  FreeOptionsContainer();
  RegisterMainFormServices({});
  RegisterSQLHistoryPage(FrameLink());
  ASSERT_TRUE(MainFormServices().CreateSQLHistory);
  {
    // The inner scope destroys the window before the services it was built with are cleared.
    TMainForm Form;
    Form.show();
    Form.Action(QStringLiteral("SQLHistoryAction"))->trigger();
    ASSERT_NE(Form.ActiveSQLHistoryFrame(), nullptr);
    EXPECT_EQ(Form.PageControl()->ActivePageCaption(), QStringLiteral("SQL History"));
    // Opened by the command, the page must use the application's own history file; no path is
    // passed to it here.
    EXPECT_EQ(static_cast<TSQLHistoryFrame*>(Form.ActiveSQLHistoryFrame())->FileName(), GetSQLHistoryFilename());
  }
  RegisterMainFormServices({});
  SetIniFilename(QString());
}

}  // namespace
