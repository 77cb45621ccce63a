#include "common/MessageDialogs.h"
#include "common/RadioGroup.h"
#include "controls/VXControls.h"
#include "sqleditor/ConfirmReplaceDialog.h"
#include "sqleditor/ReplaceDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Shows the dialog modally and runs Action on it once it is up.
int ExecWith(QDialog* D, const std::function<void()>& Action) {
  QTimer::singleShot(0, D, Action);
  return D->exec();
}

TEST(ReplaceDialog, FindNeedsASearchTextAndOnlyFindKeepsRecentEntries) {
  delete ReplaceDialog();  // a fresh dialog, whatever earlier tests left in the shared one
  std::unique_ptr<TReplaceDialog> D(ReplaceDialog());
  EXPECT_EQ(ReplaceDialog(), D.get());  // one instance
  EXPECT_EQ(D->windowTitle(), QStringLiteral("Replace"));
  EXPECT_FALSE(D->FindButton->isEnabled());
  EXPECT_FALSE(D->ReplaceAllButton->isEnabled());
  EXPECT_TRUE(D->ReplaceInWholeFile());

  // Cancel: nothing remembered.
  EXPECT_EQ(ExecWith(D.get(), [&] {
              EXPECT_FALSE(D->FindButton->isEnabled());
              QTest::keyClicks(D->SearchForComboBox->lineEdit(), QStringLiteral("emp"));
              EXPECT_TRUE(D->FindButton->isEnabled());
              EXPECT_TRUE(D->ReplaceAllButton->isEnabled());
              D->CancelButton->click();
            }),
            mrCancel);
  EXPECT_EQ(D->SearchForComboBox->count(), 0);

  // Find: both texts go to the front of their lists.
  EXPECT_EQ(ExecWith(D.get(), [&] {
              D->SearchForComboBox->setEditText(QStringLiteral("emp"));
              D->ReplaceWithComboBox->setEditText(QStringLiteral("dept"));
              D->CaseSensitiveCheckBox->setChecked(true);
              D->ReplaceInRadioGroup->SetItemIndex(1);
              D->FindButton->click();
            }),
            mrOk);
  EXPECT_EQ(D->SearchText(), QStringLiteral("emp"));
  EXPECT_EQ(D->ReplaceText(), QStringLiteral("dept"));
  EXPECT_TRUE(D->SearchCaseSensitive());
  EXPECT_FALSE(D->SearchWholeWords());
  EXPECT_FALSE(D->ReplaceInWholeFile());
  EXPECT_EQ(D->SearchForComboBox->itemText(0), QStringLiteral("emp"));
  EXPECT_EQ(D->ReplaceWithComboBox->itemText(0), QStringLiteral("dept"));

  // Replace All: the scope chosen before is kept over the show; nothing added.
  EXPECT_EQ(ExecWith(D.get(), [&] {
              EXPECT_FALSE(D->ReplaceInWholeFile());
              D->SearchForComboBox->setEditText(QStringLiteral("sal"));
              D->ReplaceAllButton->click();
            }),
            mrYes);
  EXPECT_EQ(D->SearchForComboBox->count(), 1);
  EXPECT_GE(D->FindButton->width(), 83);
}

TEST(ConfirmReplaceDialog, PlacesItselfNextToTheOccurrence) {
  const QRect Editor(100, 100, 600, 300);  // two thirds down: y = 300
  const QSize Size(200, 80);
  struct {
    int X, Y1, Y2;
    QPoint Expected;
  } Cases[] = {
      {150, 120, 137, {150, 141}},   // upper part: below the line
      {150, 320, 337, {150, 236}},   // lower third: above the line
      {650, 120, 137, {500, 141}},   // the right edge stays inside the editor
  };
  for (const auto& C : Cases)
    EXPECT_EQ(TConfirmReplaceDialog::Placement(Size, Editor, C.X, C.Y1, C.Y2), C.Expected) << C.X << "," << C.Y1;
  // A dialog wider than the editor is centred on it (halving truncated toward zero).
  EXPECT_EQ(TConfirmReplaceDialog::Placement(QSize(605, 80), Editor, 150, 120, 137), QPoint(98, 141));

  std::unique_ptr<TConfirmReplaceDialog> D(ConfirmReplaceDialog());
  // The occurrence's text keeps its Unicode characters.
  D->PrepareShow(Editor, 150, 120, 137, QString::fromUtf16(u"d\u0436\u20ac"));
  EXPECT_EQ(D->ConfirmationLabel->text(), QString::fromUtf16(u"Replace this occurence of 'd\u0436\u20ac'?"));
  EXPECT_EQ(ExecWith(D.get(), [&] { D->YesToAllButton->click(); }), mrYesToAll);
  EXPECT_EQ(ExecWith(D.get(), [&] { D->NoButton->click(); }), mrNo);
}

}  // namespace
