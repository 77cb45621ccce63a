/*
 * Tests the main window's menus through a real TMainForm: the reopen list, the grouped style menu
 * and the state of the editor actions, plus the label formats of the About box. The fixture points
 * the INI file name at a temporary folder before a form is built. The tests prepare state on disk
 * or through registered page factories, drive the form through its actions, and then check the
 * menus and the INI file, which they read anew. The INI name, the active style and the registered
 * services are global, so they are reset once a test is done.
 */
#include <gtest/gtest.h>

#include "AboutDialog.h"
#include "MainWindow.h"
#include "StandIns.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Flattens a menu to strings with "-" for a separator, so that one comparison checks texts, order
// and separators together.
QStringList MenuTexts(const QMenu* Menu) {
  QStringList Texts;
  for (QAction* A : Menu->actions()) Texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
  return Texts;
}

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
    // Drops options left by an earlier test. The file name is already this test's when they are
    // next built.
    FreeOptionsContainer();
  }
  void TearDown() override {
    // FDir deletes its folder when the fixture is destroyed, so the global name must not go on
    // pointing into it.
    SetIniFilename(QString());
    SetActiveStyle(QStringLiteral("Windows"));
  }
  QTemporaryDir FDir;
};

TEST_F(MenusTest, ReopenListsExistingFilesOnlyAndClearEmptiesIt) {
  const QString Kept = FDir.filePath(QStringLiteral("kept.sql"));
  // The unnamed QFile closes at the end of the statement and leaves an empty file, which is enough
  // for it to exist.
  QFile(Kept).open(QIODevice::WriteOnly);
  {
    TBigIniFile Ini(GetIniFilename());
    // Entry 0 names a file that was never created, so only entry 1 may reach the menu. It is
    // renumbered there: the text starts with "0 " and the action is ReopenFile0SelectAction.
    Ini.WriteString("FileReopenFiles", "0", FDir.filePath(QStringLiteral("gone.sql")));
    Ini.WriteString("FileReopenFiles", "1", Kept);
    Ini.UpdateFile();
  }
  TMainForm Form;
  Form.show();
  Form.CreateFileReopenList();  // twice: the list is rebuilt, not extended
  EXPECT_EQ(MenuTexts(Form.ReopenMenu()), (QStringList{"0 " + Kept, "-", "&Clear"}));
  EXPECT_EQ(Form.ReopenMenu()->actions().first()->objectName(), QStringLiteral("ReopenFile0SelectAction"));
  Form.Action("FileReopenClearAction")->trigger();
  EXPECT_TRUE(Form.ReopenMenu()->actions().isEmpty());
  // A new object reads the file from disk, so the check does not rest on what the form holds in
  // memory.
  EXPECT_FALSE(TBigIniFile(GetIniFilename()).SectionExists("FileReopenFiles"));
  Form.SetNoIni(true);
  Form.close();
}

TEST_F(MenusTest, StylesAreGroupedByFirstCharacterAndTheChoiceIsRemembered) {
  QDir Styles(StylesFolder());
  ASSERT_TRUE(QDir().mkpath(Styles.path()));
  // Removes the folder even when an ASSERT leaves the test early. Form is declared later and so
  // destroyed first, while its style files still exist.
  struct TCleanup {
    QDir D;
    ~TCleanup() { D.removeRecursively(); }
  } Cleanup{Styles};
  for (const char* Name : {"Amber.qss", "Aqua.qss", "Wave.qss", "wood.qss", "Empty.qss"}) {
    QFile F(Styles.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // Empty.qss stays at zero bytes, and no E group is expected below: a style file without
    // content is not offered.
    if (QString::fromLatin1(Name) != QStringLiteral("Empty.qss")) F.write("QWidget { color: #202020; }");
  }
  TMainForm Form;
  Form.show();
  QStringList Groups;
  for (QAction* A : Form.StyleMenu()->actions())
    Groups << A->text() + ":" + MenuTexts(A->menu()).join(',');
  // Grouping is case-sensitive: Wave shares W with Windows, which has no file here, while wood
  // gets a group of its own.
  EXPECT_EQ(Groups, (QStringList{"A:Amber,Aqua", "W:Wave,Windows", "w:wood"}));

  QAction* Aqua = Form.findChild<QAction*>(QStringLiteral("AquaStyleSelectAction"));
  ASSERT_NE(Aqua, nullptr);
  Aqua->trigger();
  EXPECT_EQ(ActiveStyleName(), QStringLiteral("Aqua"));
  EXPECT_TRUE(Aqua->isChecked());
  EXPECT_EQ(TBigIniFile(GetIniFilename()).ReadString("Options", "StyleFilename", QString()), QStringLiteral("Aqua.qss"));
  Form.findChild<QAction*>(QStringLiteral("WindowsStyleSelectAction"))->trigger();
  EXPECT_FALSE(Aqua->isChecked());
  // A style from a file is stored with its extension, as Aqua.qss above, but Windows is stored as
  // the bare name.
  EXPECT_EQ(TBigIniFile(GetIniFilename()).ReadString("Options", "StyleFilename", QString()), QStringLiteral("Windows"));
  Form.SetNoIni(true);
  Form.close();
}

TEST_F(MenusTest, EnablingFollowsTheActiveDocumentAndItsBookmarks) {
  TMainFormServices S;
  S.CreateSchemaBrowser = [](QWidget* P) { return new TFakeSchemaPage(P); };
  S.CreateSQLEditor = [](QWidget* P) {
    struct TMarked : TFakeEditorPage {
      using TFakeEditorPage::TFakeEditorPage;
      QList<QPair<int, int>> GetActiveBookmarks() const override { return {{0, 5}, {3, 120}}; }
    };
    return new TMarked(P);
  };
  RegisterMainFormServices(S);
  TMainForm Form;
  Form.show();
  Form.OpenConnection(QString(), QString());
  // The cast holds because the factory above makes each editor page a TMarked, which derives from
  // TFakeEditorPage.
  auto* E = static_cast<TFakeEditorPage*>(Form.OpenSQLEditor(QStringLiteral("SCOTT@ORCL"), true));
  ASSERT_NE(E, nullptr);
  // An empty text disables the four execute actions, but three blanks already count as text and
  // enable them.
  const struct {
    const char* Text;
    bool Execute;
  } Cases[] = {{"", false}, {"   ", true}, {"select 1 from dual", true}};
  for (const auto& C : Cases) {
    E->FEdit->setPlainText(QString::fromLatin1(C.Text));
    Form.SetFields();
    for (const char* N : {"ExecuteStatementAction", "ExecuteCurrentStatementAction", "ExecuteScriptAction",
                          "ExplainPlanAction"})
      EXPECT_EQ(Form.Action(N)->isEnabled(), C.Execute) << N << " '" << C.Text << "'";
  }
  EXPECT_TRUE(Form.Action("FileNewAction")->isEnabled());
  EXPECT_TRUE(Form.Action("DatabaseEditorMenuAction")->isEnabled() == false);  // the active page is the editor's
  EXPECT_EQ(Form.Action("GotoBookmarks3Action")->text(), QStringLiteral("Bookmark &3: Line 120"));
  EXPECT_TRUE(Form.Action("GotoBookmarks3Action")->isEnabled());
  EXPECT_EQ(Form.Action("ToggleBookmarks3Action")->text(), QStringLiteral("Bookmark &3: Line 120"));
  EXPECT_EQ(Form.Action("GotoBookmarks1Action")->text(), QStringLiteral("Bookmark &1"));
  EXPECT_FALSE(Form.Action("GotoBookmarks1Action")->isEnabled());
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("Quillet - [SCOTT@ORCL - ")));
  Form.SetNoIni(true);
  Form.close();
  // The factories are global, so an empty set replaces them and later tests do not get these
  // pages.
  RegisterMainFormServices({});
}

TEST(AboutBox, VersionAndMemoryLines) {
  TAboutDialog* About = AboutDialog();
  About->FillLabels();
  // "Version 1.2.3 (64-bit)" would match. The anchors reject any text before or after it.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+ \\((32|64)-bit\\)$"))
                  .match(About->VersionLabel->text())
                  .hasMatch())
      << About->VersionLabel->text().toStdString();
  const QLocale Previous;
  // The grouping commas come from the default locale, so it is fixed for this check and then put
  // back. 2147483648 bytes divided by 1024 are 2097152 KB.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(TAboutDialog::FormatMemory(2147483648ull), QStringLiteral("2,097,152 KB"));
  QLocale::setDefault(Previous);
  About->close();
  delete About;
}

}  // namespace
