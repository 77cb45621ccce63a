/*
 * Takes the print preview dialog through its life on a 300-line text: opening, paging, zooming,
 * switching print options and closing. The dialog works on a TInkEditPrint that belongs to the
 * test, so option changes are read back from Print.
 */
#include "editor/print/InkEditPrint.h"
#include "editor/print/InkEditPrintPreview.h"
#include "editor/widget/InkEdit.h"
#include "controls/PrintPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>

namespace {

TEST(PrintPreviewDialog, PagesZoomsTogglesAndFreesItself) {
  TInkEdit Editor;
  QStringList Lines;
  for (int I = 1; I <= 300; ++I) Lines << QStringLiteral("SELECT %1 FROM dual;").arg(I);
  Editor.SetText(Lines.join(QLatin1Char('\n')));
  TInkEditPrint Print;
  Print.SetInkEdit(&Editor);
  Print.SetTitle(QStringLiteral("Sql1"));

  QPointer<TPrintPreviewDialog> D = PrintPreviewDialog();
  EXPECT_EQ(PrintPreviewDialog(), D.data());
  D->InkEditPrintPreview->SetInkEditPrint(&Print);
  D->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(D.data()));
  EXPECT_EQ(D->windowTitle(), QStringLiteral("Print Preview - [Sql1]"));
  EXPECT_EQ(D->PagePanel->text(), QStringLiteral("Page: 1"));
  EXPECT_EQ(D->InkEditPrintPreview->ScalePercent(), 100);
  if (QPrinterInfo::defaultPrinterName().isEmpty())
    EXPECT_EQ(D->PrintAction->toolTip(), QStringLiteral("Print"));
  else
    EXPECT_TRUE(D->PrintAction->toolTip().contains(QPrinterInfo::defaultPrinterName()));

  ASSERT_GT(D->InkEditPrintPreview->PageCount(), 1);
  D->NextAction->trigger();
  EXPECT_EQ(D->PagePanel->text(), QStringLiteral("Page: 2"));
  D->FirstAction->trigger();
  EXPECT_EQ(D->PagePanel->text(), QStringLiteral("Page: 1"));

  // A left click doubles the scale from 100 up to 400, and a right click halves it down to 25; the
  // repeated last values check that it stops there.
  for (int Expected : {200, 400, 400}) {
    D->PageClicked(Qt::LeftButton);
    EXPECT_EQ(D->InkEditPrintPreview->ScalePercent(), Expected);
  }
  for (int Expected : {200, 100, 50, 25, 25}) {
    D->PageClicked(Qt::RightButton);
    EXPECT_EQ(D->InkEditPrintPreview->ScalePercent(), Expected);
  }
  D->ZoomAction->trigger();
  EXPECT_EQ(D->InkEditPrintPreview->ScaleMode(), pscWholePage);
  // Leaving the whole-page mode by a click goes to 100 percent instead of doubling a scale.
  D->PageClicked(Qt::LeftButton);
  EXPECT_EQ(D->InkEditPrintPreview->ScaleMode(), pscUserScaled);
  EXPECT_EQ(D->InkEditPrintPreview->ScalePercent(), 100);

  const bool Numbers = Print.LineNumbers(), InMargin = Print.LineNumbersInMargin(), Wrap = Print.Wrap();
  // One action flips both line number options together.
  D->LineNumbersAction->trigger();
  EXPECT_EQ(Print.LineNumbers(), !Numbers);
  EXPECT_EQ(Print.LineNumbersInMargin(), !InMargin);
  D->WordWrapAction->trigger();
  EXPECT_EQ(Print.Wrap(), !Wrap);

  D->close();
  QTest::qWait(0);
  // A deferred deletion waits for its event, which is delivered by hand here because no main event
  // loop runs; only then does the QPointer turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(D.isNull());
}

}  // namespace
