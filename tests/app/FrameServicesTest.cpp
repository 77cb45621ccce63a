// The seam the features use to reach the main window: the action enumeration
// against the window's actions, and the frame link's forwarding.
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "common/IniFile.h"
#include "common/OptionsContainer.h"
#include "frame/FrameServices.h"
#include "support/RecordingFrame.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

TEST(FrameAction, NamesRoundTripAndUnknownNamesFindNothing) {
  ASSERT_GT(FrameActionCount(), 0);
  // Walks the enumeration by number, so its values must run from 0 without gaps.
  for (int I = 0; I < FrameActionCount(); ++I) {
    const auto A = TFrameAction(I);
    const QString Name = FrameActionName(A);
    ASSERT_TRUE(Name.endsWith(QStringLiteral("Action"))) << Name.toStdString();
    ASSERT_EQ(FrameActionByName(Name), A) << Name.toStdString();
  }
  EXPECT_EQ(FrameActionName(TFrameAction::FileNewAction), QStringLiteral("FileNewAction"));
  EXPECT_FALSE(FrameActionByName(QStringLiteral("NoSuchAction")).has_value());
  EXPECT_FALSE(FrameActionByName(QString()).has_value());
  // The number just past the last action gives an empty name and must not read beyond the list.
  EXPECT_TRUE(FrameActionName(TFrameAction(FrameActionCount())).isEmpty());
}

TEST(FrameAction, DefaultToolBarNamesOnlyListedActions) {
  // A "-" stands for a separator and has no action.
  for (const QString& Item : DefaultToolBarItems())
    if (Item != QStringLiteral("-")) EXPECT_TRUE(FrameActionByName(Item).has_value()) << Item.toStdString();
}

TEST(FrameLink, ForwardsToTheAttachedFrameOnlyWhileItIsAttached) {
  // Other is never attached; it is there only to be detached below.
  TRecordingFrame Frame, Other;
  QAction Copy(QStringLiteral("Copy"));
  Frame.Known = &Copy;
  // Detached: harmless defaults.
  FrameLink().LoadSQLIntoEditor(QStringLiteral("A@B"), QStringLiteral("select 1"));
  EXPECT_EQ(FrameLink().FrameAction(TFrameAction::EditCopyAction), nullptr);
  EXPECT_EQ(FrameLink().StoredSQLFilters(), nullptr);

  AttachFrame(&Frame);
  FrameLink().LoadSQLIntoEditor(QStringLiteral("A@B"), QStringLiteral("select 1"));
  FrameLink().SetStatusPanelText(3, QStringLiteral("comment"));
  FrameLink().SetOnProgress(true);
  EXPECT_EQ(FrameLink().FrameAction(TFrameAction::EditCopyAction), &Copy);
  // Null can also come from an attached frame, so callers have to check for it in either state.
  EXPECT_EQ(FrameLink().FrameAction(TFrameAction::EditCutAction), nullptr);
  EXPECT_EQ(FrameLink().StoredSQLFilters(), &Frame.Filters);
  EXPECT_EQ(FrameLink().StoredSQLSorts(), nullptr);
  // Another frame going away leaves the attached one in place.
  DetachFrame(&Other);
  FrameLink().SetOnProgress(false);
  DetachFrame(&Frame);
  FrameLink().SetOnProgress(true);
  // The load before attaching and the last progress call after detaching leave no entry. "progress
  // 0" proves that detaching Other did not cut off Frame.
  EXPECT_EQ(Frame.Calls, (QStringList{QStringLiteral("load A@B select 1"), QStringLiteral("status 3 comment"),
                                      QStringLiteral("progress 1"), QStringLiteral("progress 0")}));
}

TEST(FrameLink, SlotTalksToTheLinkUntilItIsSet) {
  TFrameSlot Slot;
  EXPECT_EQ(&*Slot, &FrameLink());
  TRecordingFrame Frame;
  Slot.Set(Frame);
  // Nothing is attached to the link here, so the call can reach Frame only through the slot
  // itself.
  Slot->SetStatusPanelText(1, QStringLiteral("x"));
  EXPECT_EQ(Frame.Calls, QStringList{QStringLiteral("status 1 x")});
}

TEST(FrameLink, MainWindowServesEveryActionOfTheListWhileItLives) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  SetIniFilename(Dir.filePath(QStringLiteral("Quillet.ini")));
  FreeOptionsContainer();
  {
    // The inner block destroys the window before the link is asked again at the end.
    TMainForm Form;
    // The sizes are compared first because at(I) below must stay within the list.
    ASSERT_EQ(Form.Actions().size(), FrameActionCount());
    for (int I = 0; I < FrameActionCount(); ++I) {
      QAction* A = FrameLink().FrameAction(TFrameAction(I));
      ASSERT_NE(A, nullptr) << I;
      // The window's list has to keep the order of the enumeration, since the number serves as
      // index into both.
      EXPECT_EQ(A, Form.Actions().at(I));
      EXPECT_EQ(A->objectName(), FrameActionName(TFrameAction(I)));
    }
    QStringList* Filters = FrameLink().StoredSQLFilters();
    ASSERT_NE(Filters, nullptr);
    // The link hands out the window's own list and not a copy, so a change made through it reaches
    // the window.
    EXPECT_EQ(Filters, &Form.SQLFilterLines());
    FrameLink().SetStatusPanelText(3, QStringLiteral("Table comment"));
    EXPECT_EQ(Form.StatusPanelText(3), QStringLiteral("Table comment"));
  }
  // With the window gone the link must answer null again and not keep a pointer to a destroyed
  // action.
  EXPECT_EQ(FrameLink().FrameAction(TFrameAction::FileNewAction), nullptr);
  FreeOptionsContainer();
  SetIniFilename(QString());
}

}  // namespace
