/*
 * Drives the options dialog without its modal loop and checks what reaches the option containers,
 * the ini file, an open editor and the formatter library. The fixture points the ini file name
 * into a temporary folder and rebuilds both containers, so a test starts from its own settings. A
 * test usually prepares a dialog, selects an entry so that its page is created, edits the page's
 * controls and calls Finish, where true stores and false discards. Entries are addressed by their
 * position in the tree, so inserting or moving one shifts the numbers used throughout. Later parts
 * work against a private copy of the formatter library, an embedded server for the date example,
 * and the main window for a screenshot.
 */
#include <gtest/gtest.h>

#include "FormatterLibrary.h"
#include "MainWindow.h"
#include "common/TidewellOptions.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/OptionsContainer.h"
#include "controls/EditorOptionsTarget.h"
#include "controls/VXControls.h"
#include "controls/VXInkEdit.h"
#include "db/OraServer.h"
#include "editor/InkKeyCmds.h"
#include "editor/completion/InkCompletionProposal.h"
#include "db/OraSession.h"
#include "options/OptionsForm.h"
#include "options/OptionsPages.h"
#include "support/TestServers.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QTimer>
#include <QDate>
#include <QDir>
#include <QFontDialog>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Creating the server account and logging in to it both use this constant, so the two cannot drift
// apart.
const QString KPassword = QStringLiteral("opt-pass-1");

// Returns the folder for screenshots, taken from the environment variable or, when that is unset
// or empty, a fixed folder under the system's temporary path. The folder is created on the way,
// because saving an image into a missing folder fails.
QString ArtifactsFolder() {
  QString Dir = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS");
  if (Dir.isEmpty()) Dir = QDir::tempPath() + QStringLiteral("/quillet-artifacts");
  QDir().mkpath(Dir);
  return Dir;
}

// Candidate commands as the main window offers them to the tool-bar page: one
// action per distinct name (dividers left out), owned here.
struct TCandidates {
  QList<QAction*> List;
  // Skips a name already in the list by comparing object names, so the names A, -, B, A give two
  // actions, A and B. The scan is linear over the actions made so far, which is fine for a tool
  // bar's worth of names.
  explicit TCandidates(const QStringList& Names) {
    for (const QString& Name : Names) {
      if (Name == QStringLiteral("-") ||
          std::any_of(List.begin(), List.end(), [&](QAction* A) { return A->objectName() == Name; }))
        continue;
      // The action has no parent, so nothing but the destructor below deletes it. Declare the
      // TCandidates before the dialog that receives its list, so that the actions outlive the
      // dialog.
      auto* A = new QAction(Name, nullptr);
      A->setObjectName(Name);
      A->setProperty("ImageIndex", 1);
      List << A;
    }
  }
  ~TCandidates() { qDeleteAll(List); }
  // A copy would hold the same pointers and delete every action a second time.
  TCandidates(const TCandidates&) = delete;
  TCandidates& operator=(const TCandidates&) = delete;
};

// Gives each test fresh option containers backed by an ini file in its own temporary folder. Both
// containers are reached through global accessors, so without the resets here one test's settings
// would leak into the next.
class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // The file name has to be set before the containers are read. In the other order they would
    // load from whatever path was current before the test.
    SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
    FreeOptionsContainer();
    FreeTidewellOptions();
    OptionsContainer()->ReadIniFile();
    TidewellOptions()->ReadIniFile();
    RegisterEditorOptionsTarget();
  }
  // Drops the containers first and then clears the ini file name, so no later code finds options
  // belonging to a folder about to vanish. The folder itself goes when the fixture object is
  // destroyed, after this method.
  void TearDown() override {
    FreeOptionsContainer();
    FreeTidewellOptions();
    SetIniFilename(QString());
  }
  // A dialog prepared as Execute prepares it, without the modal loop.
  std::unique_ptr<TOptionsForm> Prepared(oradb::TOraSession* Session = nullptr, const QList<QAction*>& Actions = {}) {
    // The caller ends the dialog with Finish(true) or Finish(false), which stands in for OK or
    // Cancel. Session may be null, and most tests leave it so.
    auto Form = std::make_unique<TOptionsForm>();
    Form->Prepare(Session, Actions);
    return Form;
  }
  // Selects the entry before asking for its page, because a page does not exist until it has been
  // shown. The result is null for a group entry or when the page is not a T; passing the base
  // class TOptionsFrame is enough when only findChild is needed on the page.
  template <typename T>
  static T* PageAt(TOptionsForm& Form, int Index) {
    Form.SelectEntry(Index);
    return qobject_cast<T*>(Form.Page(Index));
  }
  QTemporaryDir FDir;
};

// Counts the whole tree with an iterator and the roots separately: 30 entries, of which 10 are top
// level. The visited groups then serve the last check, since 22 is the final one selected before
// Cancel.
TEST_F(OptionsDialogTest, TheTreeHoldsThirtyEntriesAndGroupsShowNoPage) {
  auto Form = Prepared();
  int Count = 0, Top = Form->Tree()->topLevelItemCount();
  for (QTreeWidgetItemIterator It(Form->Tree()); *It; ++It) ++Count;
  EXPECT_EQ(Count, 30);
  EXPECT_EQ(Top, 10);
  EXPECT_EQ(Form->SelectedIndex(), 0);
  for (int Group : {10, 19, 22}) {
    Form->SelectEntry(Group);
    EXPECT_EQ(Form->Page(Group), nullptr) << Group;
  }
  // Only pages that were shown exist.
  EXPECT_NE(Form->Page(0), nullptr);
  EXPECT_EQ(Form->Page(16), nullptr);
  Form->Finish(false);
  // The dialog reopens on the entry shown last, also after Cancel.
  auto Again = Prepared();
  EXPECT_EQ(Again->SelectedIndex(), 22);
}

// Runs Cancel first and OK second on the same container. The order matters: the cancelled pass
// must leave AutoIndent at its old value, so the second pass starts from the same state and its
// flip is a real change.
TEST_F(OptionsDialogTest, EditsSurviveSwitchingPagesAndAreStoredOnlyOnOk) {
  TQuilletOptionsContainer& O = *OptionsContainer();
  const bool Before = O.AutoIndent;
  for (bool Ok : {false, true}) {
    auto Form = Prepared();
    auto* Editor = PageAt<TOptionsEditorOptionsFrame>(*Form, 0);
    ASSERT_NE(Editor, nullptr);
    auto* Box = Editor->findChild<TVXCheckBox*>("Auto Indent");
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->text(), QStringLiteral(" Auto Indent"));
    Box->setChecked(!Before);
    // Goes to another page and back while keeping the pointer to the check box. The check after it
    // holds only if the page is kept alive and not reloaded from the options when it is shown
    // again.
    Form->SelectEntry(18);
    Form->SelectEntry(0);
    EXPECT_EQ(Box->isChecked(), !Before);
    // A page never shown stores nothing: its option keeps a value set meanwhile.
    O.PrintDocumentName = 7;
    Form->Finish(Ok);
    EXPECT_EQ(O.AutoIndent, Ok ? !Before : Before) << Ok;
    EXPECT_EQ(O.PrintDocumentName, 7);
  }
}

// Clears number edits on several pages and expects a fixed fallback for each after OK. The
// fallbacks differ by option, for instance 8 for the tab width but 0 for the line spacing, so an
// empty edit does not simply mean zero.
TEST_F(OptionsDialogTest, EmptyNumberEditsStoreTheirFallbacks) {
  auto Form = Prepared();
  auto* Editor = PageAt<TOptionsFrame>(*Form, 0);
  Editor->findChild<TVXEdit*>("Tab Width")->clear();
  Editor->findChild<TVXEdit*>("Line Spacing")->clear();
  auto* Font = PageAt<TOptionsEditorFontFrame>(*Form, 1);
  Font->MinimapWidthEdit()->clear();
  // The preview falls back to the same 100 at once, before anything is stored.
  EXPECT_EQ(Font->Preview()->Minimap().Width(), 100);
  auto* Indent = PageAt<TOptionsFrame>(*Form, 25);
  Indent->findChild<TVXEdit*>("Tab Size")->clear();
  auto* Insert = PageAt<TOptionsFrame>(*Form, 26);
  Insert->findChild<TVXEdit*>("Insert Columns Per Line")->clear();
  auto* Menu = PageAt<TOptionsFrame>(*Form, 17);
  Menu->findChild<TVXEdit*>("Animation Duration")->clear();
  Form->Finish(true);
  const TQuilletOptionsContainer& O = *OptionsContainer();
  EXPECT_EQ(O.TabWidth, 8);
  EXPECT_EQ(O.LineSpacing, 0);
  EXPECT_EQ(O.MinimapWidth, 100);
  EXPECT_EQ(O.AnimationDuration, 150);
  EXPECT_EQ(TidewellOptions()->IndentationTabSize, 2);
  EXPECT_EQ(TidewellOptions()->InsertColumnsPerLine, 0);
}

// The list is built in runs: 26 Ctrl+letter texts at 0 to 25, 26 Ctrl+Alt+letter texts from 26,
// and the function keys from 52. Putting the texts in a set and still getting 110 shows that none
// is repeated.
TEST_F(OptionsDialogTest, CompletionShortcutsAndAStoredOneTheListLacks) {
  const QStringList Texts = CompletionProposalShortcutTexts();
  ASSERT_EQ(Texts.size(), 110);
  EXPECT_EQ(Texts.first(), QStringLiteral("Ctrl+A"));
  EXPECT_EQ(Texts[26], QStringLiteral("Ctrl+Alt+A"));
  EXPECT_EQ(Texts[52], QStringLiteral("F1"));
  EXPECT_TRUE(Texts.contains(QStringLiteral("Ctrl+Space")));
  EXPECT_EQ(QSet<QString>(Texts.begin(), Texts.end()).size(), 110);

  // This text is not in the list, so the combo box shows no selection (-1). OK must then keep the
  // stored shortcut and not overwrite it with an empty text.
  OptionsContainer()->CompletionProposalShortcut = QStringLiteral("Ctrl+Shift+Space");
  {
    auto Form = Prepared();
    auto* Page = PageAt<TOptionsEditorCompletionProposalFrame>(*Form, 6);
    EXPECT_EQ(Page->ShortcutList()->currentIndex(), -1);
    Form->Finish(true);
  }
  EXPECT_EQ(OptionsContainer()->CompletionProposalShortcut, QStringLiteral("Ctrl+Shift+Space"));
  auto Form = Prepared();
  auto* Page = PageAt<TOptionsEditorCompletionProposalFrame>(*Form, 6);
  Page->ShortcutList()->setCurrentIndex(Page->ShortcutList()->findText(QStringLiteral("F12")));
  Form->Finish(true);
  EXPECT_EQ(OptionsContainer()->CompletionProposalShortcut, QStringLiteral("F12"));
}

// Applies the options to an editor, changes them on four pages, and applies them again after OK.
// The editor is not updated by the dialog itself; the second AssignTo carries the new values over.
TEST_F(OptionsDialogTest, EditorSettingsChangedOnTheirPagesReachAnOpenEditor) {
  TVXInkEdit Open;
  OptionsContainer()->AssignTo(&Open);
  auto Form = Prepared();
  auto* Font = PageAt<TOptionsEditorFontFrame>(*Form, 1);
  Font->EditorFontLabel()->SetLabelFont(QStringLiteral("DejaVu Sans Mono"), 15);
  EXPECT_EQ(Font->EditorFontLabel()->Label()->text(), QStringLiteral("DejaVu Sans Mono 15pt"));
  auto* Left = PageAt<TOptionsFrame>(*Form, 2);
  Left->findChild<TVXCheckBox*>("Visible")->setChecked(false);
  auto* Right = PageAt<TOptionsFrame>(*Form, 3);
  Right->findChild<TVXEdit*>("Position")->setText(QStringLiteral("101"));
  auto* Editor = PageAt<TOptionsFrame>(*Form, 0);
  Editor->findChild<TVXEdit*>("Tab Width")->setText(QStringLiteral("5"));
  Editor->findChild<TVXComboBox*>("Insert Caret")->setCurrentIndex(3);
  // A screenshot of the editor's font page with its preview.
  Form->SelectEntry(1);
  Form->show();
  // Waits until the window is really on screen, so the screenshot shows a laid out page. The form
  // is shown non-modally here, which keeps the test in control.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_TRUE(Form->grab().save(ArtifactsFolder() + QStringLiteral("/options_editor_font.png")));
  Form->Finish(true);
  // The main window re-applies the options to every open editor after OK.
  OptionsContainer()->AssignTo(&Open);
  EXPECT_EQ(Open.Font().pointSize(), 15);
  EXPECT_EQ(Open.Font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_FALSE(Open.Gutter().Visible());
  EXPECT_EQ(Open.RightEdge().Position(), 101);
  EXPECT_EQ(Open.TabWidth(), 5);
  EXPECT_EQ(Open.InsertCaret(), ctBlock);
}

// Applies the options to the same proposal twice with both switches flipped, so the second call
// must also undo what the first one set.
TEST_F(OptionsDialogTest, TheCompletionProposalTakesItsShortcutAndCase) {
  TInkCompletionProposal Proposal;
  TQuilletOptionsContainer& O = *OptionsContainer();
  O.CompletionProposalEnabled = true;
  O.CompletionProposalShortcut = QStringLiteral("Ctrl+Space");
  O.CompletionProposalCaseSensitive = false;
  O.AssignTo(&Proposal);
  EXPECT_EQ(ShortCutToText(Proposal.ShortCut()), QStringLiteral("Ctrl+Space"));
  EXPECT_FALSE(Proposal.Options().contains(scoCaseSensitive));
  O.CompletionProposalEnabled = false;
  O.CompletionProposalCaseSensitive = true;
  O.AssignTo(&Proposal);
  EXPECT_EQ(Proposal.ShortCut(), 0);  // disabled: no shortcut whatever the text
  EXPECT_TRUE(Proposal.Options().contains(scoCaseSensitive));
}

// Moving the bar repaints the preview straight away: at 10 the active line is the grey 225, 225,
// 225. The container still holds 2 after Cancel, so the preview works from the bar and not from
// the stored value.
TEST_F(OptionsDialogTest, TheBrightnessBarRecoloursThePreviewAndCancelKeepsTheValue) {
  OptionsContainer()->ColorBrightness = 2;
  auto Form = Prepared();
  auto* Font = PageAt<TOptionsEditorFontFrame>(*Form, 1);
  Font->BrightnessBar()->setValue(10);
  const QColor Line = TColorToQColor(Font->Preview()->ActiveLineColor());
  EXPECT_EQ(Line, QColor(225, 225, 225)) << Line.name().toStdString();
  Form->Finish(false);
  EXPECT_EQ(OptionsContainer()->ColorBrightness, 2);
}

TEST_F(OptionsDialogTest, PollingLabelFollowsTheBarAndBrowserTextsAreStoredAsTyped) {
  auto Form = Prepared();
  auto* Dbms = PageAt<TOptionsDBMSOutputFrame>(*Form, 13);
  Dbms->PollingBar()->setValue(5);
  EXPECT_EQ(Dbms->PollingLabel()->text(), QStringLiteral("Polling interval: 5 second "));
  auto* Browser = PageAt<TOptionsFrame>(*Form, 8);
  Browser->findChild<TVXComboBox*>("Button Panel Align")->setCurrentText(QStringLiteral("Left"));
  Browser->findChild<TVXEdit*>("Indent")->clear();
  // Set before the page is first selected, because the page takes its values from the container
  // when it is created. The box has 5 items, at 0 to 4, so 9 matches none and the index becomes
  // -1.
  OptionsContainer()->PrintPageNumber = 9;
  auto* Print = PageAt<TOptionsFrame>(*Form, 16);
  EXPECT_EQ(Print->findChild<TVXComboBox*>("Page Number")->currentIndex(), -1);
  EXPECT_EQ(Print->findChild<TVXComboBox*>("Page Number")->count(), 5);
  Form->Finish(true);
  EXPECT_EQ(OptionsContainer()->PollingInterval, 5);
  EXPECT_EQ(OptionsContainer()->SchemaBrowserAlign, QStringLiteral("Left"));
  // The indent edit was cleared above, and 16 is what an empty one stores.
  EXPECT_EQ(OptionsContainer()->SchemaBrowserIndent, 16);
}

// The library that the program loads, copied beside an ini file of the test's own.
class TPrivateLibrary {
 public:
  TPrivateLibrary() {
    Path = FDir.filePath(QStringLiteral("libTidewell.so"));
    QFile::copy(QStringLiteral(TIDEWELL_PATH), Path);
  }
  // Hands the current options to the private library by copying the ini file next to it, then
  // formats the text. A failure comes back as a marker text that contains neither spelling of the
  // keyword, so checks for an expected keyword fail visibly.
  QString Format(const QString& Text) {
    // QFile::copy refuses to overwrite an existing file, so without this removal a second call
    // would format with the settings of the first.
    QFile::remove(FDir.filePath(QStringLiteral("Quillet.ini")));
    QFile::copy(GetIniFilename(), FDir.filePath(QStringLiteral("Quillet.ini")));
    return FormatSQLTextWith(Path, Text).value_or(QStringLiteral("<failed>"));
  }
  QTemporaryDir FDir;
  QString Path;
};

// Formats the same statement before and after one change, so the difference can be put down to the
// keyword setting. Changes reach the library through the ini file, which is why each Format call
// comes after a Finish(true).
TEST_F(OptionsDialogTest, TheFormatterPagesWriteEveryKeyAndTheLibraryFormatsByThem) {
  TPrivateLibrary Library;
  const QString Sql = QStringLiteral("select ename, sal from emp where deptno = 10");
  {
    auto Form = Prepared();
    // Every formatter page has to be shown once, since a page that was never shown stores nothing
    // and its keys would be missing from the count of 56 below.
    for (int Index = 23; Index <= 29; ++Index) ASSERT_NE(PageAt<TOptionsFrame>(*Form, Index), nullptr) << Index;
    Form->Finish(true);
  }
  const QString Before = Library.Format(Sql);
  EXPECT_TRUE(Before.contains(QStringLiteral("SELECT"))) << Before.toStdString();
  {
    const TBigIniFile Ini(GetIniFilename());
    EXPECT_EQ(Ini.ReadSection(QStringLiteral("Tidewell")).size(), 56);
  }
  auto Form = Prepared();
  auto* Select = PageAt<TOptionsSQLSelectFrame>(*Form, 27);
  EXPECT_EQ(Select->Tabs()->currentIndex(), 0);
  EXPECT_EQ(Select->Tabs()->count(), 8);
  auto* Caps = PageAt<TOptionsFrame>(*Form, 24);
  auto* Keywords = Caps->findChild<TVXComboBox*>("Keywords");
  ASSERT_NE(Keywords, nullptr);
  EXPECT_EQ(Keywords->count(), 4);
  Keywords->setCurrentIndex(1);  // Lowercase
  Form->SelectEntry(24);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_TRUE(Form->grab().save(ArtifactsFolder() + QStringLiteral("/options_formatter_capitalization.png")));
  Form->SelectEntry(27);
  EXPECT_TRUE(Form->grab().save(ArtifactsFolder() + QStringLiteral("/options_formatter_select.png")));
  Form->Finish(true);
  // The combo box index is stored as a number, so Lowercase at index 1 is written as 1.
  EXPECT_EQ(TBigIniFile(GetIniFilename()).ReadString("Tidewell", "CapitalizationKeywords", "?"), QStringLiteral("1"));
  const QString After = Library.Format(Sql);
  EXPECT_TRUE(After.contains(QStringLiteral("select"))) << After.toStdString();
  EXPECT_FALSE(After.contains(QStringLiteral("SELECT"))) << After.toStdString();
}

// The first dialog shows the page and presses OK without an edit, which must leave no trace in the
// ini file. The second one resets, adds and deletes, and then both the change mark and the items
// are expected there.
TEST_F(OptionsDialogTest, TheToolBarPageResetsAddsAndStoresOnlyWhenChanged) {
  const TCandidates Owned(DefaultToolBarItems() + QStringList{QStringLiteral("FormatSQLAction")});
  const QList<QAction*>& Candidates = Owned.List;
  {
    auto Form = Prepared(nullptr, Candidates);
    ASSERT_NE(PageAt<TOptionsToolBarFrame>(*Form, 7), nullptr);
    Form->Finish(true);
    EXPECT_FALSE(TBigIniFile(GetIniFilename()).SectionExists("ToolBarItemsChanged"));
  }
  auto Form = Prepared(nullptr, Candidates);
  auto* Page = PageAt<TOptionsToolBarFrame>(*Form, 7);
  Page->Reset();
  EXPECT_EQ(Page->ItemNames(), DefaultToolBarItems());
  // New items go in after the current one and become current themselves. With item 0 current, the
  // action lands at 1 and the divider after it at 2.
  Page->List()->setCurrentItem(Page->List()->topLevelItem(0));
  Page->AddItems({Page->FindActionByName(QStringLiteral("FormatSQLAction"))});
  Page->AddDivider();
  EXPECT_EQ(Page->ItemNames().mid(0, 3),
            (QStringList{"ExecuteStatementAction", "FormatSQLAction", "-"}));
  // Deleting item 1 removes the added action and moves the divider up from 2 to 1. Two added and
  // one removed leaves the default count plus one.
  Page->List()->setCurrentItem(Page->List()->topLevelItem(1));
  Page->DeleteItem();
  Form->Finish(true);
  const TBigIniFile Ini(GetIniFilename());
  EXPECT_TRUE(Ini.ReadBool("ToolBarItemsChanged", "Changed", false));
  EXPECT_EQ(Ini.ReadString("ToolBarItems", "1", "?"), QStringLiteral("-"));
  EXPECT_EQ(Ini.ReadSection("ToolBarItems").size(), DefaultToolBarItems().size() + 1);
}

// Moves an item directly in the tree widget, bypassing the page's own add and delete methods. The
// page therefore has to notice the new order by itself for OK to store it.
TEST_F(OptionsDialogTest, AToolBarListReorderedByDragAndDropIsStored) {
  const TCandidates Owned(DefaultToolBarItems());
  const QList<QAction*>& Candidates = Owned.List;
  {
    TBigIniFile Ini(GetIniFilename());
    for (int I = 0; I < 3; ++I) Ini.WriteString("ToolBarItems", QString::number(I), DefaultToolBarItems()[I]);
    // Writes the three items to disk before the dialog is prepared, as the page reads its list
    // through an ini object of its own.
    Ini.UpdateFile();
  }
  auto Form = Prepared(nullptr, Candidates);
  auto* Page = PageAt<TOptionsToolBarFrame>(*Form, 7);
  ASSERT_NE(Page, nullptr);
  ASSERT_EQ(Page->ItemNames(), DefaultToolBarItems().mid(0, 3));
  // The tree's own move of a dragged item: taken out, inserted again further down.
  QTreeWidget* List = Page->List();
  // With items A, B, C, taking out the first leaves B, C, and inserting it at 2 gives B, C, A.
  // That is why key 0 holds the second default and key 2 the first.
  List->insertTopLevelItem(2, List->takeTopLevelItem(0));
  Form->Finish(true);
  const TBigIniFile Ini(GetIniFilename());
  EXPECT_EQ(Ini.ReadString("ToolBarItems", "0", "?"), DefaultToolBarItems()[1]);
  EXPECT_EQ(Ini.ReadString("ToolBarItems", "2", "?"), DefaultToolBarItems()[0]);
}

TEST_F(OptionsDialogTest, AColourBoxOffersACustomColour) {
  auto Form = Prepared();
  QComboBox* Box = nullptr;
  // Pages are created on selection, so the loop walks the entries until the box turns up and does
  // not depend on which page holds it. The limit matches the 30 entries of the tree.
  for (int I = 0; I < 30 && !Box; ++I) {
    Form->SelectEntry(I);
    Box = Form->findChild<QComboBox*>(QStringLiteral("Line Modified Color"));
  }
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->itemText(0), QStringLiteral("Custom..."));
  // Must be queued before the index changes: the colour dialog is modal and blocks that call, and
  // its own event loop is what runs this callback.
  QTimer::singleShot(0, [] {
    auto* D = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    D->setCurrentColor(QColor(0x12, 0x34, 0x56));
    D->accept();
  });
  Box->setCurrentIndex(0);
  // The text puts the bytes in the order blue, green, red: red 12, green 34 and blue 56 become
  // 563412 after the leading 00.
  EXPECT_EQ(Box->currentText(), QStringLiteral("$00563412"));
  Form->Finish(true);
  EXPECT_EQ(OptionsContainer()->MarginModifiedColor, QStringLiteral("$00563412"));
}

TEST_F(OptionsDialogTest, TheFontDialogOpensOnAnUprightStyle) {
  auto Form = Prepared();
  TFontLabel* Label = nullptr;
  for (int I = 0; I < 30 && !Label; ++I) {
    Form->SelectEntry(I);
    Label = Form->findChild<TFontLabel*>();
  }
  ASSERT_NE(Label, nullptr);
  QFont Shown;
  bool Seen = false;
  // The click below does not return until the font dialog closes, so the callback is queued first.
  // It copies the font before rejecting, and Seen proves that the dialog appeared, since an
  // untouched Shown would pass the style check as well.
  QTimer::singleShot(0, [&] {
    if (auto* D = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
      Shown = D->currentFont();
      Seen = true;
      D->reject();
    }
  });
  Label->findChild<QToolButton*>()->click();
  ASSERT_TRUE(Seen);
  EXPECT_EQ(Shown.style(), QFont::StyleNormal) << Shown.styleName().toStdString();
  EXPECT_FALSE(Shown.styleName().contains(QStringLiteral("Oblique"), Qt::CaseInsensitive));
}

// The date example against the embedded server.
class DateFormatTest : public OptionsDialogTest {
 protected:
  // Creates the server once for the whole suite. The folder is a static local so that the server's
  // files stay in place after this function returns, for as long as the tests need them.
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    ASSERT_TRUE(CreateTestServer(Root.path(), QStringLiteral("OPTS"), QStringLiteral("SCOTT"), KPassword));
  }
};

TEST_F(DateFormatTest, TheExampleIsGreenForAFormatAndRedForNonsense) {
  // Declared before the form, so the session is destroyed after the dialog that holds a pointer to
  // it.
  oradb::TOraSession Session;
  Session.SetConnectString(QStringLiteral("SCOTT/@OPTS"));
  Session.SetPassword(KPassword);
  Session.Connect();
  auto Form = Prepared(&Session);
  auto* Page = PageAt<TOptionsDateFormatFrame>(*Form, 20);
  ASSERT_NE(Page, nullptr);
  EXPECT_EQ(Page->ExampleEdit()->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  EXPECT_EQ(Page->ExampleEdit()->palette().color(QPalette::Text), QColor(Qt::darkGreen));
  // The stray quote makes the format invalid for the server. Calling UpdateExample directly avoids
  // waiting for the typing delay.
  Page->FormatEdit()->setText(QStringLiteral("DD.MM.YYYY QQQ'"));
  Page->UpdateExample();
  EXPECT_EQ(Page->ExampleEdit()->text(), QStringLiteral("Invalid date format!"));
  EXPECT_EQ(Page->ExampleEdit()->palette().color(QPalette::Text), QColor(Qt::red));
  // Erasing the format leaves the last example; OK stores the text as typed.
  Page->FormatEdit()->setText(QString());
  Page->UpdateExample();
  EXPECT_EQ(Page->ExampleEdit()->text(), QStringLiteral("Invalid date format!"));
  Page->FormatEdit()->setText(QStringLiteral("YYYY"));
  Page->UpdateExample();
  EXPECT_EQ(Page->ExampleEdit()->text(), QString::number(QDate::currentDate().year()));
  // Typing asks the server only after a pause.
  QTest::keyClick(Page->FormatEdit(), Qt::Key_Backspace);
  // The key press turned YYYY into YYY, but the example still shows four digits because the delay
  // has not run out.
  EXPECT_EQ(Page->ExampleEdit()->text(), QString::number(QDate::currentDate().year()));
  QTest::qWait(TOptionsDateFormatFrame::KExampleDelay + 200);
  // YYY gives the last three digits of the year with leading zeros: 2031 % 1000 is 31, padded to
  // 031.
  EXPECT_EQ(Page->ExampleEdit()->text(), QString::number(QDate::currentDate().year() % 1000).rightJustified(3, '0'));
  Form->Finish(true);
  EXPECT_EQ(OptionsContainer()->DateFormat, QStringLiteral("YYY"));
}

// Checks only that the window appears and that its picture can be saved; the picture is not
// compared with anything.
TEST_F(OptionsDialogTest, ScreenshotOfTheMainWindowAtStart) {
  TMainForm Form;
  Form.SetNoIni(true);
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  Form.SetFields();
  EXPECT_TRUE(Form.grab().save(ArtifactsFolder() + QStringLiteral("/main_window_start.png")));
  Form.close();
}

}  // namespace
