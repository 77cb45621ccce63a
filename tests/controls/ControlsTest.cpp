/*
 * Checks the shared widgets and the style helpers, mainly in how they differ between the platform
 * look and a custom style. A scope object loads a style sheet for part of a test and then returns
 * to the platform look, because the active style belongs to the whole program. The same holds for
 * the palette, the editor style hook and the message box hook, which the tests that change them
 * put back at the end. The remaining tests cover progress rounding, number filtering, grid
 * sorting, wheel movement and the checks for blank fields.
 */
#include <gtest/gtest.h>

#include "common/Dialog.h"
#include <QWheelEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QAbstractButton>
#include "common/MessageDialogs.h"
#include "controls/InkEditStyleHook.h"
#include "controls/ProgressBarMarquee.h"
#include "controls/VXInkEdit.h"
#include "editor/highlight/InkStyleTypes.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "controls/VXStringGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a test body under a named custom style (a style sheet file) and
// restores the platform look afterwards.
struct TStyleScope {
  // Destroyed after the destructor's body has run, so the style file still exists while the style
  // is being switched back.
  QTemporaryDir Dir;
  explicit TStyleScope(const QString& Name) {
    // The file's base name becomes the style's name: Dark.qss is reported as Dark.
    const QString File = Dir.filePath(Name + QStringLiteral(".qss"));
    QFile F(File);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("QWidget { color: black; }");
    // Closed before loading, so that the buffered text is on disk when the file is read.
    F.close();
    EXPECT_TRUE(LoadStyleFile(File));
  }
  ~TStyleScope() { SetActiveStyle(QStringLiteral("Windows")); }
};

// Each channel moves by Factor of its distance to 225, so brighter ones go down. With 0.2, 255
// becomes 255 - 30 * 0.2 = 249 and 0 becomes 45. A factor of 0 changes nothing.
TEST(StyleUtils, LightenColorMovesEveryChannelTowards225) {
  const struct {
    QColor In;
    double Factor;
    QColor Out;
  } Cases[] = {
      {QColor(255, 255, 255), 0.2, QColor(249, 249, 249)},
      {QColor(0, 0, 0), 0.2, QColor(45, 45, 45)},
      {QColor(0, 128, 225), 0.5, QColor(112, 176, 225)},  // 112.5 and 176.5 round to even
      {QColor(10, 20, 30), 0.0, QColor(10, 20, 30)},
  };
  for (const auto& C : Cases) EXPECT_EQ(LightenColor(C.In, C.Factor), C.Out) << C.In.name().toStdString();
}

TEST(StyleUtils, StyledDialogIsTenPixelsWiderOnceHoweverOftenItIsHandedOut) {
  TDialog Dialog;
  Dialog.resize(300, 200);
  // The styled width is worked out from OrigWidth and not from the current width. That is why the
  // second call gives 310 again and not 320, and why 300 comes back without the style.
  Dialog.OrigWidth = 300;
  Dialog.OrigHeight = 200;
  {
    TStyleScope Style(QStringLiteral("Dark"));
    SetStyledFormSize(&Dialog);
    SetStyledFormSize(&Dialog);
    EXPECT_EQ(Dialog.size(), QSize(310, 200));
    EXPECT_EQ(ActiveStyleName(), QStringLiteral("Dark"));
  }
  SetStyledFormSize(&Dialog);
  EXPECT_EQ(Dialog.size(), QSize(300, 200));
  EXPECT_EQ(GetStyledRightPadding(), 3);
}

TEST(PageControl, CaptionsAreTrimmedAndPaddedOnceOnlyUnderCustomStyles) {
  // Padding is the number of blanks after the caption. It depends on the style's name and is 0
  // without close buttons or under the platform look.
  const struct {
    const char* Style;
    bool CloseButtons;
    int Padding;
  } Cases[] = {{"Windows", true, 0}, {"Glow", true, 6}, {"Carbon", true, 9}, {"Glow", false, 0}};
  for (const auto& C : Cases) {
    // Declared before Pages, so the control is destroyed while its style is still active.
    std::unique_ptr<TStyleScope> Style;
    if (QString::fromLatin1(C.Style) != QStringLiteral("Windows"))
      Style = std::make_unique<TStyleScope>(QString::fromLatin1(C.Style));
    TVXPageControl Pages;
    Pages.addTab(new QLabel, QStringLiteral("  First "));
    Pages.addTab(new QLabel, QStringLiteral("Second"));
    Pages.SetShowCloseButton(C.CloseButtons);
    // Called twice to show that a repeated call does not add the blanks again.
    Pages.Invalidate();
    Pages.Invalidate();
    Pages.setCurrentIndex(0);
    Pages.SetActivePageCaption(QStringLiteral(" Renamed  "));
    EXPECT_EQ(Pages.ActivePageCaption(), QStringLiteral("Renamed")) << C.Style;
    // The tab's own text carries the padding, while ActivePageCaption returns the caption without
    // it. Code that needs the name should not read tabText.
    EXPECT_EQ(Pages.tabText(0), QStringLiteral("Renamed") + QString(C.Padding, ' ')) << C.Style;
    EXPECT_EQ(Pages.tabText(1), QStringLiteral("Second") + QString(C.Padding, ' ')) << C.Style;
    // Close buttons appear only when they are asked for and a custom style is active, the same
    // cases that have padding.
    EXPECT_EQ(Pages.tabsClosable(), C.Padding > 0) << C.Style;
  }
}

TEST(PageControl, CloseButtonActivatesItsTabAndKeepsDragOff) {
  TStyleScope Style(QStringLiteral("Glow"));
  TVXPageControl Pages;
  Pages.addTab(new QLabel, QStringLiteral("A"));
  Pages.addTab(new QLabel, QStringLiteral("B"));
  Pages.SetShowCloseButton(true);
  int Closed = -1;
  // The handler runs inside the emit below. It therefore sees the state at the moment of the
  // click, with the new tab already current.
  QObject::connect(&Pages, &TVXPageControl::CloseButtonClick, [&] {
    Closed = Pages.currentIndex();
    EXPECT_FALSE(Pages.tabBar()->isMovable());
  });
  // Tab 0 is current after the tabs are added, so a result of 1 proves that the click switched
  // tabs first. The initial -1 would show that the signal did not come at all.
  emit Pages.tabCloseRequested(1);
  EXPECT_EQ(Closed, 1);
  EXPECT_FALSE(Pages.TabDragDrop());
}

TEST(PageControl, ShiftIsNeededToDragWhenAsked) {
  TVXPageControl Pages;
  Pages.addTab(new QLabel, QStringLiteral("A"));
  Pages.addTab(new QLabel, QStringLiteral("B"));
  Pages.SetTabDragDrop(true);
  Pages.SetHoldShiftToDragDrop(true);
  Pages.show();
  const QPoint At = Pages.tabBar()->tabRect(0).center();
  QTest::mousePress(Pages.tabBar(), Qt::LeftButton, Qt::NoModifier, At);
  EXPECT_FALSE(Pages.tabBar()->isMovable());
  // Released before the second press, so that each press is judged by its own modifier.
  QTest::mouseRelease(Pages.tabBar(), Qt::LeftButton, Qt::NoModifier, At);
  QTest::mousePress(Pages.tabBar(), Qt::LeftButton, Qt::ShiftModifier, At);
  EXPECT_TRUE(Pages.tabBar()->isMovable());
  QTest::mouseRelease(Pages.tabBar(), Qt::LeftButton, Qt::ShiftModifier, At);
}

TEST(Controls, EditorsTakeTheStylesEditColoursForTheirEnabledState) {
  RegisterInkEditStyleHook();
  // The palette belongs to the whole application; without this copy the later tests would run with
  // the colours set here.
  const QPalette Saved = QApplication::palette();
  QPalette P = Saved;
  P.setColor(QPalette::Active, QPalette::Base, QColor(10, 20, 30));
  // Active and Inactive get the same colours, so the result does not depend on whether the
  // editor's window has the focus.
  P.setColor(QPalette::Inactive, QPalette::Base, QColor(10, 20, 30));
  P.setColor(QPalette::Active, QPalette::Text, QColor(200, 210, 220));
  P.setColor(QPalette::Inactive, QPalette::Text, QColor(200, 210, 220));
  P.setColor(QPalette::Disabled, QPalette::Base, QColor(60, 60, 60));
  P.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  QApplication::setPalette(P);
  TVXInkEdit Edit;
  {
    TStyleScope Style(QStringLiteral("Dark"));
    Edit.setEnabled(false);
    // Disabled uses the palette's Disabled group; enabling must bring the other colours back and
    // not keep the grey.
    EXPECT_EQ(Edit.Color(), QColorToTColor(QColor(60, 60, 60)));
    EXPECT_EQ(Edit.FontColor(), QColorToTColor(QColor(120, 120, 120)));
    Edit.setEnabled(true);
    EXPECT_EQ(Edit.Color(), QColorToTColor(QColor(10, 20, 30)));
    EXPECT_EQ(Edit.FontColor(), QColorToTColor(QColor(200, 210, 220)));
  }
  // The platform look leaves the editor's own colours alone.
  Edit.SetColor(QColorToTColor(QColor(1, 2, 3)));
  // The same change of state as above, now without a custom style, so the colour set by hand has
  // to survive it.
  Edit.setEnabled(false);
  EXPECT_EQ(Edit.Color(), QColorToTColor(QColor(1, 2, 3)));
  QApplication::setPalette(Saved);
  UnregisterInkEditStyleHook();
}

TEST(Controls, MarqueeBlockWalksTheBarUnderACustomStyleOnly) {
  TVXProgressBar Bar;
  // A width of 102 leaves 100 pixels inside a border of one pixel, which makes ten blocks of 10.
  // Block 9 starts at 1 + 9 * 10 = 91, and the height of 20 leaves 18.
  Bar.resize(102, 20);
  Bar.SetMarquee(true);
  Bar.show();
  TProgressBarStyleHookMarquee* Hook = Bar.MarqueeHook();
  EXPECT_FALSE(Hook->Active()) << "the platform look animates busy bars itself";
  {
    TStyleScope Style(QStringLiteral("Dark"));
    // Lets pending events run, so the bar has handled the change of style before the hook is
    // asked.
    QApplication::processEvents();
    EXPECT_TRUE(Hook->Active());
    EXPECT_EQ(Hook->BlockRect(0), QRect(1, 1, 10, 18));
    EXPECT_EQ(Hook->BlockRect(9), QRect(91, 1, 10, 18));
    QList<int> Steps;
    for (int I = 0; I < 11; ++I) {
      // Read before the tick, so the list starts at 0. Eleven readings are enough to show the step
      // after 9 wrapping to 0.
      Steps << Hook->Step();
      Hook->Tick();
    }
    EXPECT_EQ(Steps, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    // The last tick painted step 0's block; step 1's place is free.
    const QImage Shot = Bar.grab().toImage();
    const QColor Block = Bar.palette().color(QPalette::Highlight);
    // Block 0 covers x from 1 to 10 and block 1 from 11 to 20, so the points at 5 and 15 lie
    // inside one block each.
    EXPECT_EQ(Shot.pixelColor(5, 10), Block);
    EXPECT_NE(Shot.pixelColor(15, 10), Block);
    Bar.SetMarquee(false);
    EXPECT_FALSE(Hook->Active());
    Bar.SetMarquee(true);
    EXPECT_TRUE(Hook->Active());
    Bar.hide();
    // The tick is called by hand in place of the timer; it is the tick that notices the hidden bar
    // and stops.
    Hook->Tick();
    EXPECT_FALSE(Hook->Active()) << "a hidden bar stops its timer";
  }
}

TEST(Controls, ProgressBarStepsAndNumbersOnlyEdit) {
  TVXProgressBar Bar;
  // Positions are whole percents rounded to nearest, ties to even.
  const struct {
    // The first step shows 0 and the last one stays below 100. With a count of 8 a step is 12.5
    // percent: 12.5 becomes 12 and 37.5 becomes 38, both the even neighbour.
    int Count;
    QList<int> Shown;
  } Steps[] = {{4, {0, 25, 50, 75}}, {3, {0, 33, 67}}, {8, {0, 12, 25, 38, 50, 62, 75, 88}}};
  for (const auto& S : Steps) {
    // Also starts over from zero, since each round begins at 0 again on the same bar.
    Bar.SetCount(S.Count);
    QList<int> Shown;
    for (int I = 0; I < S.Count; ++I) {
      Bar.StepIt();
      Shown << Bar.value();
    }
    EXPECT_EQ(Shown, S.Shown) << S.Count;
  }

  TVXEdit Edit;
  Edit.SetOnlyNumbers(true);
  // A sign or separator is kept once, at its first place, and later ones are dropped: 1-2-3
  // becomes 1-23. A plus passes without a flag, while dot, minus and comma each need their own.
  const struct {
    bool Dots, Negative, Spots;
    const char* In;
    const char* Out;
  } Cases[] = {{false, false, false, "a1b2.3-", "123"}, {true, false, false, "1.5x", "1.5"},
               {false, true, false, "1-2-3", "1-23"},   {false, false, false, "+1+2", "+12"},
               {false, false, true, "1,5,0", "1,50"},   {false, false, false, "1,5", "15"}};
  for (const auto& C : Cases) {
    // All three flags are set in each round because Edit is reused and would keep those of the
    // case before.
    Edit.NumbersWithDots = C.Dots;
    Edit.NumbersAllowNegative = C.Negative;
    Edit.NumbersWithSpots = C.Spots;
    EXPECT_EQ(Edit.FilterNumbers(QString::fromLatin1(C.In)), QString::fromLatin1(C.Out)) << C.In;
  }
}

TEST(Controls, StringGridSortsDataRowsAndKeepsTheTitleRow) {
  TVXStringGrid Grid;
  Grid.SetColCount(2);
  const char* Rows[][2] = {{"User", "Database"}, {"SCOTT", "ORCL"}, {"ADAM", "XE"}, {"MIKE", "ORCL"}};
  // Row 0 is filled like the others but holds the titles. SetCells may go past the current last
  // row, and the grid grows to take it.
  for (int R = 0; R < 4; ++R)
    for (int C = 0; C < 2; ++C) Grid.SetCells(C, R, QString::fromLatin1(Rows[R][C]));
  Grid.SortByColumn(0);
  QStringList Users;
  for (int R = 0; R < Grid.RowCount(); ++R) Users << Grid.Cells(0, R);
  EXPECT_EQ(Users, (QStringList{"User", "ADAM", "MIKE", "SCOTT"}));
  // XE belongs to ADAM, who is now in row 1: whole rows move, not just the cells of the sorted
  // column.
  EXPECT_EQ(Grid.Cells(1, 1), QStringLiteral("XE"));
}

TEST(Controls, AnEmptyEditOrComboSaysSoAndTakesTheFocus) {
  QStringList Messages;
  // The hook refers to the local Messages, so it has to be removed before the test returns.
  SetMessageBoxHook([&](QMessageBox& Box) -> QAbstractButton* {
    Messages << Box.text();
    return nullptr;
  });
  QWidget Form;
  auto* Edit = new TVXEdit(&Form);
  Edit->setToolTip(QStringLiteral("User Name"));
  auto* Combo = new TVXComboBox(&Form);
  Combo->setEditable(true);
  Combo->setToolTip(QStringLiteral("Server"));
  Form.show();
  // Focus can only be given in a window that is shown, so the test waits for it before the checks.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  Form.activateWindow();
  Edit->setText(QStringLiteral("  "));
  // The return value runs against the name: a blank field shows its message and gives false, a
  // filled one gives true. Callers can go on when it is true. Blanks alone count as no value.
  EXPECT_FALSE(Edit->IsEmpty());
  EXPECT_FALSE(Combo->IsEmpty());
  // The field's name in the message is its tool tip in lower case, so a changed tip changes the
  // message.
  EXPECT_EQ(Messages, (QStringList{"Set value user name.", "Set value server."}));
  EXPECT_TRUE(Combo->hasFocus() || QApplication::focusWidget() == Combo);
  Edit->setText(QStringLiteral("scott"));
  EXPECT_TRUE(Edit->IsEmpty());
  EXPECT_EQ(Messages.size(), 2);
  SetMessageBoxHook(nullptr);
}

TEST(Controls, StringGridDefaultsAndTheWheelMovesTheRow) {
  TVXStringGrid Grid;
  // A new grid has the title row and one data row.
  EXPECT_EQ(Grid.RowCount(), 2);
  EXPECT_EQ(Grid.verticalHeader()->defaultSectionSize(), 18);
  Grid.SetColCount(1);
  for (int R = 0; R < 4; ++R) Grid.SetCells(0, R, QString::number(R));
  Grid.SetRow(1);
  // An angle of 120 is one notch of a usual wheel, and a negative value turns towards the user,
  // which moves down. The event goes to the viewport, where a scroll area receives its wheel
  // events.
  auto Wheel = [&](int Delta) {
    QWheelEvent E(QPointF(5, 5), Grid.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid.viewport(), &E);
  };
  Wheel(-120);
  EXPECT_EQ(Grid.currentRow(), 2);
  Wheel(-120);
  Wheel(-120);
  EXPECT_EQ(Grid.currentRow(), 3);  // the last row stays
  Wheel(120);
  Wheel(120);
  Wheel(120);
  // Three notches up from row 3 would reach row 0; the selection stops at row 1.
  EXPECT_EQ(Grid.currentRow(), 1);  // never onto the title row
}

}  // namespace
