/*
 * Opens the main window, checks its caption, and makes sure that closing it also deletes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "MainWindow.h"

TEST(Startup, MainWindowOpensCaptionedAndCloses) {
  auto* form = new TMainForm;
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet"));
  QPointer<TMainForm> guard(form);
  EXPECT_TRUE(form->close());
  // WA_DeleteOnClose only posts the deletion. No event loop runs here to carry it out, so it is
  // sent by hand; otherwise guard would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}
