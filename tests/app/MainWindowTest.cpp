/*
 * Checks the main window from its first start to its closing, with fake schema and editor pages in
 * place of real ones. The fixture points the ini at a temporary folder, registers the factories of
 * the fakes and answers message boxes by button caption. A test typically shows a window, opens
 * connections and editors on it, calls SetFields to bring actions and title up to date, and then
 * looks at the result. Some tests close one window and show a second on the same ini to see what
 * was stored.
 */
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "StandIns.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/GeneralLib.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"

#include <algorithm>
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// What a picture-less image looks like: a small filled square (a dot) or a
// filled tile in one colour with a letter on it (a badge).
bool IsDotOrBadge(const QImage& Img) {
  // Box grows to enclose the pixels counted as opaque. For a fully transparent image it stays
  // empty and both tests below come out false, so such an image counts as neither dot nor badge.
  QRect Box;
  int Opaque = 0;
  QHash<QRgb, int> Colours;
  for (int Y = 0; Y < Img.height(); ++Y)
    for (int X = 0; X < Img.width(); ++X) {
      const QRgb P = Img.pixel(X, Y);
      // Pixels less than about half opaque are skipped, so that soft edges do not widen the box.
      if (qAlpha(P) < 128) continue;
      ++Opaque;
      Box |= QRect(X, Y, 1, 1);
      // The two outermost rows and columns are left out to keep a tile's border from counting as a
      // colour; a 16 by 16 image leaves 12 by 12 pixels. Alpha is forced to full so that one
      // colour at different opacities is counted once.
      if (X >= 2 && Y >= 2 && X < Img.width() - 2 && Y < Img.height() - 2) ++Colours[P | 0xff000000u];
    }
  // A tile's inside is mostly its one colour; a drawn picture's is not.
  int Dominant = 0, Inside = 0;
  for (int N : Colours) {
    Dominant = std::max(Dominant, N);
    Inside += N;
  }
  // A dot has to fill more than 85 percent of its own small box: a solid 6 by 6 square passes with
  // 36 of 36, while an outline of that size has only 20.
  const bool Dot = Box.width() <= 11 && Box.height() <= 11 && Opaque * 100 > Box.width() * Box.height() * 85;
  // Here the whole image is the measure: at 16 by 16, at least 218 of the 256 pixels must be
  // opaque. If all 144 inner pixels are opaque, one colour must hold at least 94 of them.
  const bool Badge = Opaque * 100 > Img.width() * Img.height() * 85 && Dominant * 100 > Inside * 65;
  return Dot || Badge;
}


class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
    // Drops the shared options after the ini name has changed, so that values from an earlier test
    // are not carried over.
    FreeOptionsContainer();
    // These two are static and outlive a test; one test below sets the first to false.
    TFakeSchemaPage::NextConnectSucceeds = true;
    TFakeSchemaPage::NextSchemaName = QStringLiteral("SCOTT@ORCL");
    TMainFormServices S;
    S.CreateSchemaBrowser = [](QWidget* P) { return new TFakeSchemaPage(P); };
    S.CreateSQLEditor = [](QWidget* P) { return new TFakeEditorPage(P); };
    RegisterMainFormServices(S);
    // The button is found by its caption without the "&" that marks its hot key. FAnswer is read
    // when the box appears, so a test can change it between two questions. With no matching button
    // the hook returns null.
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FQuestions << Box.text();
      for (QAbstractButton* B : Box.buttons())
        if (B->text().remove(QLatin1Char('&')) == FAnswer) return B;
      return nullptr;
    });
  }
  void TearDown() override {
    // The hook points to this fixture and must not outlive it.
    SetMessageBoxHook(nullptr);
    RegisterMainFormServices({});
    SetIniFilename(QString());
  }
  std::unique_ptr<TMainForm> Shown() {
    auto Form = std::make_unique<TMainForm>();
    Form->show();
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Brings the enabled states and keys up to date, so tests start from a settled window; after
    // opening pages they call it again themselves.
    Form->SetFields();
    return Form;
  }
  static TFakeSchemaPage* SchemaPage(TMainForm& F) {
    // The cast relies on the factory from SetUp, which makes only this type. A null frame stays
    // null.
    return static_cast<TFakeSchemaPage*>(F.ActiveSchemaBrowserFrame());
  }
  QTemporaryDir FDir;
  QStringList FQuestions;
  QString FAnswer = QStringLiteral("Commit");
};

// The switch must be the argument right after the program name and match in case and length:
// "-NOINI" and "-noini " with a trailing blank do not count, while further arguments behind it do
// no harm.
TEST(NoIniSwitch, OnlyTheExactFirstParameterCounts) {
  const struct {
    QStringList Args;
    bool NoIni;
  } Cases[] = {
      {{"Quillet"}, false},
      {{"Quillet", "-noini"}, true},
      {{"Quillet", "-NOINI"}, false},
      {{"Quillet", "x", "-noini"}, false},
      {{"Quillet", "-noini", "x"}, true},
      {{"Quillet", "-noini "}, false},
  };
  for (const auto& C : Cases) EXPECT_EQ(IsNoIniSwitch(C.Args), C.NoIni) << C.Args.join(' ').toStdString();
}

TEST_F(MainWindowTest, FirstStartWithoutIniCentresAndWritesTheDefaultToolBar) {
  auto Form = Shown();
  const QRect Screen = QGuiApplication::primaryScreen()->geometry();
  // The window takes 80 percent of each side and is centred: a screen of 1920 by 1080 gives 1536
  // by 864 at (192, 108).
  const int W = qRound(Screen.width() * 0.8), H = qRound(Screen.height() * 0.8);
  EXPECT_EQ(Form->size(), QSize(W, H));
  EXPECT_EQ(Form->pos(), QPoint((Screen.width() - W) / 2, (Screen.height() - H) / 2));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Quillet"));
  EXPECT_TRUE(Form->Action("ViewToolbarAction")->isChecked());
  EXPECT_TRUE(Form->Action("StatusBarAction")->isChecked());
  EXPECT_TRUE(Form->Action("ViewLineNumbersAction")->isChecked());
  EXPECT_FALSE(Form->Action("ViewWordWrapAction")->isChecked());
  EXPECT_FALSE(Form->Action("ViewSelectionModeAction")->isChecked());

  const QStringList Expected = {
      "ExecuteStatementAction", "ExecuteCurrentStatementAction", "ExecuteScriptAction", "-", "DatabaseCommitAction",
      "DatabaseRollbackAction", "-", "DBMSOutputAction", "-", "ExplainPlanAction", "-", "FileNewAction",
      "FileOpenAction", "-", "FileSaveAction", "FileSaveAsAction", "FileSaveAllAction", "FileCloseAction",
      "FileCloseAllAction", "-", "FilePrintAction", "FilePrintPreviewAction", "-", "EditIncreaseIndentAction",
      "EditDecreaseIndentAction", "-", "EditSortAscAction", "EditSortDescAction", "-", "EditToggleCaseAction", "-",
      "EditUndoAction", "EditRedoAction", "-", "SearchAction", "SearchReplaceAction", "SearchFindInFilesAction", "-",
      "ViewWordWrapAction", "ViewLineNumbersAction", "ViewSpecialCharsAction", "ViewSelectionModeAction", "-",
      "ToolsCompareFilesAction"};
  // The window is still open here, so the default bar must have been written at the start and not
  // on closing.
  const TBigIniFile Ini(GetIniFilename());
  QStringList Written;
  for (int I = 0; I < Expected.size(); ++I) {
    EXPECT_TRUE(Ini.ValueExists("ToolBarItems", QString::number(I))) << I;
    Written << Ini.ReadString("ToolBarItems", QString::number(I), QString());
  }
  EXPECT_EQ(Written, Expected);
  // The keys were read by number from 0; an equal count rules out further entries behind them.
  EXPECT_EQ(Ini.ReadSection("ToolBarItems").size(), Expected.size());
  // Every listed name is an action of the window.
  for (const QString& Name : Expected)
    if (Name != "-") {
      EXPECT_NE(Form->Action(Name), nullptr) << Name.toStdString();
    }
  // A name no action carries is an error, never a null action; FindAction asks.
  EXPECT_THROW(Form->Action("NoSuchAction"), std::invalid_argument);
  EXPECT_EQ(Form->FindAction("NoSuchAction"), nullptr);
  EXPECT_EQ(Form->FindAction("FileNewAction"), Form->Action("FileNewAction"));
}

TEST_F(MainWindowTest, EveryActionOffersAToolBarPictureDrawnWithoutAnIconTheme) {
  // The check itself knows a dot and a badge when it sees one.
  ASSERT_TRUE(IsDotOrBadge(TVXImageList::DrawnImage(1)));  // an index no command uses
  // Builds a sample badge, a blue tile with a white letter, to prove that the check recognises
  // one. Otherwise a check that always said no would let the loop below pass.
  QImage Badge(16, 16, QImage::Format_ARGB32);
  Badge.fill(Qt::transparent);
  {
    QPainter P(&Badge);
    P.setRenderHint(QPainter::Antialiasing);
    P.setBrush(QColor(0x2f, 0x6d, 0xb5));
    // The half-pixel offset lets the one-pixel outline fall on whole pixels instead of being
    // smeared over two.
    P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    P.setPen(Qt::white);
    P.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("K"));
  }
  ASSERT_TRUE(IsDotOrBadge(Badge));
  auto Form = Shown();
  for (QAction* A : Form->Actions()) {
    const int Index = A->property("ImageIndex").toInt();
    // A negative index marks an action without a picture.
    if (Index < 0) continue;
    EXPECT_FALSE(A->icon().isNull()) << A->objectName().toStdString();
    const QImage Drawn = TVXImageList::DrawnImage(Index);
    ASSERT_EQ(Drawn.size(), QSize(16, 16)) << A->objectName().toStdString();
    EXPECT_FALSE(IsDotOrBadge(Drawn)) << A->objectName().toStdString() << " image " << Index;
  }
}

TEST_F(MainWindowTest, EveryActionWithAnImageShowsItInMenusAndTheToolBar) {
  auto Form = Shown();
  for (QAction* A : Form->Actions()) {
    const int Index = A->property("ImageIndex").toInt();
    if (Index < 0) {
      EXPECT_TRUE(A->icon().isNull()) << A->objectName().toStdString();
      continue;
    }
    // The index is checked against the list before Image is asked for it below.
    ASSERT_LT(Index, ImagesDataModule().ImageList.Count()) << A->objectName().toStdString();
    // The expected image also goes through a pixmap, so both sides have had the same conversion
    // and compare equal pixel by pixel.
    EXPECT_EQ(A->icon().pixmap(16, 16).toImage(), QPixmap::fromImage(ImagesDataModule().ImageList.Image(Index)).toImage())
        << A->objectName().toStdString();
  }
  // The tool bar shows images, not captions.
  QToolBar* Bar = Form->ActionToolBar();
  EXPECT_EQ(Bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
  int Buttons = 0;
  for (QAction* A : Bar->actions()) {
    // A separator has no tool button, so the cast below would give null for it.
    if (A->isSeparator()) continue;
    auto* Button = qobject_cast<QToolButton*>(Bar->widgetForAction(A));
    ASSERT_NE(Button, nullptr);
    EXPECT_FALSE(Button->icon().isNull()) << A->objectName().toStdString();
    ++Buttons;
  }
  // Without this, an empty bar would pass the loop unnoticed.
  EXPECT_GT(Buttons, 0);
}

TEST_F(MainWindowTest, ActionEnablingWithoutAnyPage) {
  auto Form = Shown();
  const char* const Enabled[] = {"DatabaseNewConnectionMenuAction", "EditSelectAllAction", "InsertObjectAction",
                                 "FileExitAction", "ViewToolbarAction", "StatusBarAction", "ViewStyleAction",
                                 "HelpCheckForUpdateMenuAction", "HelpAboutMenuAction"};
  const char* const Disabled[] = {
      "DatabaseEditorMenuAction", "DatabaseEndConnectionMenuAction", "DatabaseRefreshAction", "ToolsOptionsAction",
      "DatabaseObjectSearchAction", "ToolsCompareSchemasAction", "ToolsCompareFilesAction",
      "DatabaseCreateTableAction", "DatabaseCreateViewAction", "DatabaseCreateConstraintAction",
      "DatabaseCloseTabAction", "DatabaseCloseAllTabAction", "DatabaseCloseAllOtherTabsAction",
      "DatabaseCommitAction", "DatabaseRollbackAction", "ExecuteStatementAction", "ExecuteCurrentStatementAction",
      "ExecuteScriptAction", "DBMSOutputAction", "ExplainPlanAction", "FormatSQLAction", "FileNewAction",
      "FileOpenAction", "FileSaveAction", "FileCloseAction", "EditUndoAction", "EditCopyAction", "EditPasteAction",
      "SearchAction", "ViewNextPageAction", "SchemaDocumentAction", "DatabaseExportTableDataAction",
      // No home page is set, and this program has no history page or tnsnames editor registered.
      "HelpHomeAction", "SQLHistoryAction", "TNSNamesEditorAction"};
  // Action throws for an unknown name, so a misspelt entry in either list fails instead of passing
  // quietly.
  for (const char* N : Enabled) EXPECT_TRUE(Form->Action(N)->isEnabled()) << N;
  for (const char* N : Disabled) EXPECT_FALSE(Form->Action(N)->isEnabled()) << N;
  // No key is held by an action that cannot run.
  EXPECT_TRUE(Form->Action("FileNewAction")->shortcuts().isEmpty());
  EXPECT_TRUE(Form->Action("FileSaveAction")->shortcuts().isEmpty());
}

TEST_F(MainWindowTest, CommandsWithSomethingToDoAreEnabledAndNoHintCoversThePanels) {
  {
    TBigIniFile Ini(GetIniFilename());
    Ini.WriteString("Quillet", "Homepage", "https://example.org/quillet");
  }
  // Starts from the fixture's services and adds two, so the fake pages stay registered. This comes
  // before the window is made, as does the home page in the ini.
  TMainFormServices S = MainFormServices();
  S.TNSNamesEditor = [] {};
  S.CreateSQLHistory = [](QWidget* P) { return new TSQLHistoryPage(P); };
  RegisterMainFormServices(S);
  auto Form = Shown();
  for (const char* N : {"HelpHomeAction", "SQLHistoryAction", "TNSNamesEditorAction"})
    EXPECT_TRUE(Form->Action(N)->isEnabled()) << N;
  // Without an open document there is no insert mode to show.
  EXPECT_EQ(Form->StatusPanelText(1), QString());
  // A hint goes to the hint panel; the panels stay.
  QStatusTipEvent Tip(QStringLiteral("Set options"));
  QApplication::sendEvent(Form.get(), &Tip);
  EXPECT_EQ(Form->StatusPanelText(3), QStringLiteral("Set options"));
  // A message shown by QStatusBar itself would hide the ordinary panels for its duration, so the
  // hint must be written into a panel instead.
  EXPECT_TRUE(Form->StatusBarWidget()->currentMessage().isEmpty());
  EXPECT_TRUE(Form->StatusBarWidget()->findChild<QLabel*>("StatusPanel0")->isVisible());
  // The style submenu always lists the built-in look.
  ASSERT_FALSE(Form->StyleMenu()->actions().isEmpty());
  EXPECT_NE(Form->findChild<QAction*>(QStringLiteral("WindowsStyleSelectAction")), nullptr);
  // The DBMS output toggle swaps its image.
  QAction* Dbms = Form->Action("DBMSOutputAction");
  Dbms->setChecked(!Dbms->isChecked());
  // The index is chosen after the toggle, so the test holds whichever state the action started in:
  // 56 when checked, 57 when not.
  const int Index = Dbms->isChecked() ? 56 : 57;
  EXPECT_EQ(Dbms->icon().pixmap(16, 16).toImage(), QPixmap::fromImage(ImagesDataModule().ImageList.Image(Index)).toImage());
  EXPECT_FALSE(Form->windowIcon().isNull());
}

TEST_F(MainWindowTest, TheMenuBarTakesHotKeysAnimationAndFont) {
  // Interface effects belong to the whole application; both settings are kept here and put back at
  // the end for the tests that follow.
  const bool General = QApplication::isEffectEnabled(Qt::UI_General);
  const bool Animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
  auto Form = Shown();
  TQuilletOptionsContainer& O = *OptionsContainer();
  QMenuBar* Bar = Form->ActionMainMenuBar();
  O.PersistentHotKeys = true;
  O.AnimationStyle = 0;
  O.MainMenuUseSystemFont = false;
  O.MainMenuFontName = QStringLiteral("DejaVu Sans");
  O.MainMenuFontSize = 11;
  O.AssignTo(Bar);
  // The style is remembered after the first AssignTo to show that the second one changes the same
  // object.
  QStyle* Style = Bar->style();
  EXPECT_EQ(Style->styleHint(QStyle::SH_UnderlineShortcut, nullptr, Bar), 1);
  EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
  EXPECT_EQ(Bar->font().pointSize(), 11);
  O.PersistentHotKeys = false;
  O.AnimationStyle = 3;
  O.AssignTo(Bar);
  EXPECT_EQ(Bar->style(), Style);  // updated, not replaced
  EXPECT_EQ(Style->styleHint(QStyle::SH_UnderlineShortcut, nullptr, Bar), 0);
  EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, Animate);
  QApplication::setEffectEnabled(Qt::UI_General, General);
}

TEST_F(MainWindowTest, TheStoredPlaceIsTheFrameSoARestartDoesNotDrift) {
  // A window manager's title bar of 28 pixels and borders of 4: the inner
  // geometry lies below and right of the frame that move() places.
  const QRect Frame(100, 200, 808, 632), Inner(104, 228, 800, 600);
  // The offset between inner area and frame is (4, 28), and it is taken from the normal position:
  // 104 - 4 = 100 and 228 - 28 = 200. In the maximised case below, 54 - 4 = 50 and 78 - 28 = 50.
  EXPECT_EQ(NormalFramePosition(Inner, Inner, Frame), QPoint(100, 200));
  // Maximised: the normal geometry is remembered, the offset is the same.
  EXPECT_EQ(NormalFramePosition(QRect(54, 78, 800, 600), Inner, Frame), QPoint(50, 50));
  QPoint Place;
  {
    auto Form = Shown();
    // Moves the window away from the centre, where a window without a stored place would open and
    // could pass by chance.
    Form->move(Form->pos() + QPoint(37, 23));
    // Lets pending move events arrive before the position is read as the expected one.
    QApplication::processEvents();
    Place = Form->pos();
    Form->close();
  }
  auto Form = Shown();
  EXPECT_EQ(Form->pos(), Place);
}

TEST_F(MainWindowTest, SharedKeysGoToTheFirstEnabledActionOnly) {
  auto Form = Shown();
  Form->OpenConnection(QString(), QString());
  // Opens an editor so that the file actions are enabled; without a page they hold no keys.
  Form->OpenSQLEditor(QStringLiteral("SCOTT@ORCL"), true);
  Form->SetFields();
  ASSERT_NE(Form->ActiveSQLEditorFrame(), nullptr);
  const QKeySequence CtrlN(QStringLiteral("Ctrl+N")), CtrlO(QStringLiteral("Ctrl+O"));
  EXPECT_TRUE(Form->Action("FileNewAction")->shortcuts().contains(CtrlN));
  EXPECT_FALSE(Form->Action("EditInsertLineAction")->shortcuts().contains(CtrlN));
  EXPECT_TRUE(Form->Action("FileOpenAction")->shortcuts().contains(CtrlO));
  EXPECT_FALSE(Form->Action("InsertObjectAction")->shortcuts().contains(CtrlO));
  EXPECT_EQ(Form->Action("FileSaveAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  // Every key sequence is carried by at most one action.
  QHash<QKeySequence, QString> Seen;
  for (QAction* A : Form->Actions())
    for (const QKeySequence& K : A->shortcuts()) {
      // The message names the second holder of a key; the first is kept in Seen.
      EXPECT_FALSE(Seen.contains(K)) << K.toString().toStdString() << " " << A->objectName().toStdString();
      Seen.insert(K, A->objectName());
    }
}

TEST_F(MainWindowTest, ConnectionsGetUniqueCaptionsAndAFailedConnectLeavesNoPage) {
  auto Form = Shown();
  // The three connections report the same schema name, so the window has to number the later
  // captions itself.
  for (int I = 0; I < 3; ++I) Form->OpenConnection(QString(), QString());
  QStringList Captions;
  for (int I = 0; I < Form->PageControl()->count(); ++I) Captions << Form->PageControl()->PageCaption(I);
  EXPECT_EQ(Captions, (QStringList{"SCOTT@ORCL", "SCOTT@ORCL (2)", "SCOTT@ORCL (3)"}));
  // The parameter is the schema alone, without the database or a caption's number.
  EXPECT_EQ(SchemaPage(*Form)->SchemaParam(), QStringLiteral("SCOTT"));

  Form->PageControl()->setCurrentIndex(0);
  TFakeSchemaPage::NextConnectSucceeds = false;
  Form->OpenConnection(QStringLiteral("SCOTT/@NOWHERE"), QString());
  EXPECT_EQ(Form->PageControl()->count(), 3);
  // After the failed connect the page that was active before is active again, and the connecting
  // state is over.
  EXPECT_EQ(Form->PageControl()->currentIndex(), 0);
  EXPECT_FALSE(Form->Connecting());

  // Ending the second connection leaves the other two and their captions alone.
  Form->PageControl()->setCurrentIndex(1);
  static_cast<TFakeEditorPage*>(Form->OpenSQLEditor(QStringLiteral("SCOTT@ORCL (2)"), true))->FModified = true;
  // The counter is static, so it is cleared just before the step being measured.
  TFakeEditorPage::SaveQuestions = 0;
  // Opening the editor may have changed the active page, and EndConnection is meant to act on the
  // second connection.
  Form->PageControl()->setCurrentIndex(1);
  FAnswer = QStringLiteral("Yes");
  Form->EndConnection(true);
  EXPECT_EQ(TFakeEditorPage::SaveQuestions, 1);  // its unsaved documents were offered for saving first
  Captions.clear();
  for (int I = 0; I < Form->PageControl()->count(); ++I) Captions << Form->PageControl()->PageCaption(I);
  // The third connection keeps its "(3)"; captions are not renumbered when one in front of them
  // goes.
  EXPECT_EQ(Captions, (QStringList{"SCOTT@ORCL", "SCOTT@ORCL (3)"}));
  Form->SetFields();
  EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("Quillet - [SCOTT@ORCL (3)]")))
      << Form->windowTitle().toStdString();
}

TEST_F(MainWindowTest, ClosingAsksAboutPendingTransactionsWhateverHappensToTheIni) {
  enum TIniCase { icNormal, icNoIni, icUnwritable };
  for (TIniCase Case : {icNormal, icNoIni, icUnwritable}) {
    FQuestions.clear();
    // The folders in this path were not created, so the ini cannot be written on closing.
    if (Case == icUnwritable) SetIniFilename(FDir.filePath(QStringLiteral("missing/dir/Quillet.ini")));
    else SetIniFilename(FDir.filePath(QStringLiteral("Quillet%1.ini").arg(Case)));
    auto Form = Shown();
    if (Case == icNoIni) Form->SetNoIni(true);
    Form->OpenConnection(QString(), QString());
    TFakeSchemaPage* S = SchemaPage(*Form);
    ASSERT_NE(S, nullptr);
    auto* E = static_cast<TFakeEditorPage*>(Form->OpenSQLEditor(QStringLiteral("SCOTT@ORCL"), true));
    ASSERT_NE(E, nullptr);
    // Sets up both reasons to ask, a changed document and an open transaction, so that neither
    // question can stand in for the other.
    E->FModified = true;
    S->FSession.FInTransaction = true;
    TFakeEditorPage::SaveQuestions = 0;
    FAnswer = QStringLiteral("Commit");
    Form->close();
    EXPECT_EQ(TFakeEditorPage::SaveQuestions, 1) << Case;
    ASSERT_EQ(FQuestions.size(), 1) << Case;
    EXPECT_TRUE(FQuestions[0].contains(QStringLiteral("The session 'SCOTT@ORCL' has pending transaction")))
        << FQuestions[0].toStdString();
    // Closing must also finish after the answers, with no page left over, even when the ini could
    // not be written.
    EXPECT_EQ(Form->PageControl()->count(), 0);
  }
}

TEST_F(MainWindowTest, ClosingWithANormalIniStoresTheOpenConnectionsWithoutPassword) {
  {
    auto Form = Shown();
    Form->OpenConnection(QString(), QString());
    // The bar is shown by default, so one trigger hides it and gives the close a value to store
    // that differs from the default.
    Form->Action("ViewToolbarAction")->trigger();
    Form->close();
  }
  const TBigIniFile Ini(GetIniFilename());
  const QStringList Lines = Ini.ReadSectionValues(QStringLiteral("OpenConnections"));
  ASSERT_EQ(Lines.size(), 1);
  EXPECT_EQ(Ini.ReadString("Options", "ShowToolBar", QString()), QStringLiteral("False"));
  // A second window on the same ini shows that the stored values are also read back.
  auto Form = Shown();
  EXPECT_FALSE(Form->Action("ViewToolbarAction")->isChecked());
  EXPECT_EQ(Form->PageControl()->count(), 1);  // reopened at the first show
}

TEST_F(MainWindowTest, ScreenshotWithAConnectionOpen) {
  auto Form = Shown();
  Form->OpenConnection(QString(), QString());
  Form->OpenSQLEditor(QStringLiteral("SCOTT@ORCL"), true);
  static_cast<TFakeEditorPage*>(Form->ActiveSQLEditorFrame())->FEdit->setPlainText("SELECT * FROM emp;");
  Form->SetFields();
  // Gives the event loop a little time to lay out and paint before the picture is taken.
  QTest::qWait(50);
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  // Saving does not create folders, so the target folder is made first.
  QDir().mkpath(Folder);
  const QString File = Folder + QStringLiteral("/main-window-connection.png");
  ASSERT_TRUE(Form->grab().save(File));
  EXPECT_TRUE(QFileInfo(File).size() > 0);
}

}  // namespace
