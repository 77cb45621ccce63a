#pragma once
// The program's one shared image list: 248 images of 16 x 16 pixels, used by
// every action, menu, tool bar and page tab. Disabled images are greyed from
// the enabled ones and kept in a cache, so a disabled command shows the same
// picture in grey everywhere.

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QVector>

class QPainter;

class TVXImageList {
 public:
  static constexpr int KWidth = 16;
  static constexpr int KHeight = 16;
  static constexpr int KCount = 248;

  TVXImageList();

  int Width() const { return KWidth; }
  int Height() const { return KHeight; }
  int Count() const { return FImages.size(); }
  // The enabled image of Index; a null image outside 0..Count-1.
  QImage Image(int Index) const;
  // The picture drawn for Index when the desktop theme has none for it.
  static QImage DrawnImage(int Index);
  // The greyed image of Index (built once, then taken from the cache).
  QImage DisabledImage(int Index);
  // An icon with the enabled image in its normal mode and the greyed one in
  // its disabled mode; a null icon for an index outside the list.
  QIcon Icon(int Index);
  // Draws image Index at (X, Y), greyed when not Enabled.
  void Draw(QPainter& Painter, int X, int Y, int Index, bool Enabled);
  bool IsCached(int Index) const { return Index >= 0 && Index < FCached.size() && FCached[Index]; }

  // The grey a pixel of the given colour turns into.
  static int GreyValue(int Red, int Green, int Blue);
  // Greys every opaque pixel of Source.
  static QImage Greyed(const QImage& Source);

 private:
  QVector<QImage> FImages;
  // The greyed images, all in one bitmap one image high per index.
  QImage FDisabledBitmap;
  QVector<bool> FCached;
};

// Owner of the shared image list, created once for the application.
class TImagesDataModule : public QObject {
  Q_OBJECT
 public:
  explicit TImagesDataModule(QObject* Owner = nullptr);
  TVXImageList ImageList;
};

// The one shared data module, created on first use and owned by the application.
TImagesDataModule& ImagesDataModule();
// Shorthand for ImagesDataModule().ImageList.Icon(Index).
QIcon ImageListIcon(int Index);
// The program's own icon for its windows, at several sizes.
QIcon ApplicationIcon();
