/*
 * Checks the shared list of 16 by 16 images and the controls that take their pictures from it.
 * Fixed numbers pin down the greying, and the drawn, cached and shown images are then compared
 * with what the list itself returns. Tests that call List() share one object, so an image greyed
 * in one can still be cached in the next. The widget tests need a running QApplication.
 */
#include <gtest/gtest.h>

#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"
#include "controls/VXToolBar.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QToolButton>

namespace {

TVXImageList& List() { return ImagesDataModule().ImageList; }

// The highest colour saturation among the opaque pixels of Img.
int MaxSaturation(const QImage& Img) {
  int Max = 0;
  for (int Y = 0; Y < Img.height(); ++Y)
    for (int X = 0; X < Img.width(); ++X) {
      const QColor C = Img.pixelColor(X, Y);
      // Partly transparent pixels count too. Greys have saturation 0, and an image with no visible
      // pixel also gives 0.
      if (C.alpha() > 0) Max = std::max(Max, C.hsvSaturation());
    }
  return Max;
}

// Each expected grey is the whole-number average of the channels plus 38, held at 255. So 255,0,0
// gives 85 + 38 = 123, 1,1,0 averages to 0 and gives 38, and 217 is the first even grey to reach
// 255.
TEST(ImageList, DisabledPixelsTurnGreyByTheirChannelAverage) {
  const struct {
    int R, G, B, Grey;
  } Cases[] = {{0, 0, 0, 38},         {100, 100, 100, 138}, {216, 216, 216, 254}, {217, 217, 217, 255},
               {218, 218, 218, 255},  {255, 255, 255, 255}, {255, 0, 0, 123},     {1, 1, 0, 38}};
  for (const auto& C : Cases) {
    EXPECT_EQ(TVXImageList::GreyValue(C.R, C.G, C.B), C.Grey) << C.R << "," << C.G << "," << C.B;
    QImage Img(2, 1, QImage::Format_ARGB32);
    Img.setPixel(0, 0, qRgba(C.R, C.G, C.B, 255));
    Img.setPixel(1, 0, qRgba(C.R, C.G, C.B, 0));
    const QImage Grey = TVXImageList::Greyed(Img);
    EXPECT_EQ(Grey.pixel(0, 0), qRgba(C.Grey, C.Grey, C.Grey, 255));
    EXPECT_EQ(qAlpha(Grey.pixel(1, 0)), 0) << "pixels outside the mask stay transparent";
  }
}

TEST(ImageList, HoldsADrawnImageForEveryIndexAndNothingOutside) {
  ASSERT_EQ(List().Count(), 248);
  for (int I = 0; I < List().Count(); ++I) {
    const QImage Img = List().Image(I);
    ASSERT_EQ(Img.size(), QSize(16, 16)) << I;
    // A black or grey drawing has saturation 0, so the alpha of the middle pixel is added to let
    // it pass as drawn.
    EXPECT_GT(MaxSaturation(Img) + Img.pixelColor(8, 8).alpha(), 0) << "image " << I << " is blank";
  }
  for (int Bad : {-1, 248}) {
    EXPECT_TRUE(List().Image(Bad).isNull());
    EXPECT_TRUE(List().Icon(Bad).isNull());
    EXPECT_TRUE(List().DisabledImage(Bad).isNull());
  }
}

TEST(ImageList, GreyedImagesAreCachedPerIndex) {
  const int Index = 167;
  const int Other = 166;
  // Another test may have greyed this image already, so its state is compared with what it was,
  // not with false.
  const bool OtherCached = List().IsCached(Other);
  const QImage First = List().DisabledImage(Index);
  EXPECT_TRUE(List().IsCached(Index));
  EXPECT_EQ(List().IsCached(Other), OtherCached) << "greying one image caches no other";
  EXPECT_EQ(First, TVXImageList::Greyed(List().Image(Index)));
  EXPECT_EQ(List().DisabledImage(Index), First);
  EXPECT_LT(MaxSaturation(First), 1);
}

TEST(ImageList, DrawPutsTheEnabledOrGreyedImageAtTheGivenPlace) {
  for (bool Enabled : {true, false}) {
    QImage Canvas(40, 40, QImage::Format_ARGB32);
    Canvas.fill(Qt::transparent);
    {
      // The inner block destroys the painter, which ends the painting before the canvas is read.
      QPainter P(&Canvas);
      List().Draw(P, 10, 20, 48, Enabled);
      List().Draw(P, 0, 0, 999, Enabled);  // outside the list: nothing
    }
    const QImage Want = Enabled ? List().Image(48) : List().DisabledImage(48);
    EXPECT_EQ(Canvas.copy(10, 20, 16, 16), Want);
    // This pixel lies in the square where image 999 would have gone.
    EXPECT_EQ(qAlpha(Canvas.pixel(2, 2)), 0);
  }
}

// An action of the program: its image is named by the "ImageIndex" property.
QAction* ImageAction(QObject* Owner, int Index) {
  auto* A = new QAction(QStringLiteral("Command"), Owner);
  A->setProperty("ImageIndex", Index);
  return A;
}

TEST(VXToolBar, ShowsTheActionsImageGreyedWhileDisabled) {
  TVXToolBar Bar;
  QAction* A = ImageAction(&Bar, 45);
  Bar.addAction(A);
  Bar.resize(100, 30);
  Bar.show();
  QApplication::processEvents();
  auto* Button = qobject_cast<QToolButton*>(Bar.widgetForAction(A));
  ASSERT_NE(Button, nullptr);
  EXPECT_FALSE(Button->icon().isNull());
  EXPECT_EQ(Button->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(Bar.iconSize(), QSize(16, 16));
  // The grab holds the button's background as well as the image, so both saturation limits leave
  // some room instead of asking for exact pixels.
  EXPECT_GT(MaxSaturation(Button->grab().toImage()), 100) << "the enabled image is in colour";
  A->setEnabled(false);
  QApplication::processEvents();
  EXPECT_LT(MaxSaturation(Button->grab().toImage()), 40) << "the disabled image is grey";
  Bar.SetFlat(false);
  EXPECT_EQ(Bar.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(VXPopupMenu, AddedActionsTakeTheirImageUnlessTheyHaveNoneOrOwnOne) {
  TVXPopupMenu Menu;
  QAction* WithImage = ImageAction(&Menu, 85);
  QAction* NoImage = ImageAction(&Menu, -1);
  QAction* OutOfRange = ImageAction(&Menu, 248);
  // Has a valid index and an icon of its own; the icon must win.
  QAction* Own = ImageAction(&Menu, 85);
  QPixmap Red(16, 16);
  Red.fill(Qt::red);
  Own->setIcon(QIcon(Red));
  auto* Plain = new QAction(QStringLiteral("Plain"), &Menu);
  Menu.addActions({WithImage, NoImage, OutOfRange, Own, Plain});
  // Passing through a pixmap can change the pixel format, and images of different formats compare
  // unequal, so the expected image takes the same way.
  auto Shown = [](const QImage& Img) { return QPixmap::fromImage(Img).toImage(); };
  EXPECT_EQ(WithImage->icon().pixmap(16, 16).toImage(), Shown(List().Image(85)));
  EXPECT_EQ(WithImage->icon().pixmap(16, 16, QIcon::Disabled).toImage(), Shown(List().DisabledImage(85)));
  EXPECT_TRUE(NoImage->icon().isNull());
  EXPECT_TRUE(OutOfRange->icon().isNull());
  EXPECT_TRUE(Plain->icon().isNull());
  EXPECT_EQ(Own->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST(VXPageControl, TabsShowTheImageOfTheirPageKind) {
  TVXPageControl Pages;
  auto* Kind = new QWidget;
  TVXPageControl::SetPageImageIndex(Kind, 67);
  Pages.addTab(Kind, QStringLiteral("Doc"));
  Pages.addTab(new QWidget, QStringLiteral("None"));
  EXPECT_FALSE(Pages.tabIcon(0).isNull());
  EXPECT_TRUE(Pages.tabIcon(1).isNull());
}

}  // namespace
