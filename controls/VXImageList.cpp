/*
 * Builds the shared images once, in the constructor, and hands them out as images, icons or direct
 * drawing. A slot first gets a tinted square; those listed in the table below are then overwritten
 * with the desktop theme's icon or, failing that, a drawn glyph. Grey versions are made on first
 * request and kept as strips of one tall bitmap, with a flag per index telling which strips are
 * filled. Icons and disabled drawing both go through that cache. The list lives in a data module
 * parented to the application object, while the application's own icon is painted separately at
 * the end.
 */
#include "controls/VXImageList.h"

#include "controls/VXImageGlyphs.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

namespace {

// The strings are borrowed literals, so copying a definition is cheap. A null Theme means the
// drawing is used whatever icons the desktop theme has.
struct TImageDef {
  int Index;
  TGlyph Glyph;
  QRgb Color;
  const char* Text;   // drawn over the shape
  const char* Theme;  // the desktop theme's icon preferred when it has one
};

// Written as 0xAARRGGBB with alpha ff, so the colours are opaque.
constexpr QRgb KBlue = 0xff2f6db5, KGreen = 0xff2e8b3a, KRed = 0xffc0392b, KGold = 0xffd4a017,
               KGrey = 0xff5d6d7e, KPurple = 0xff7d3c98, KTeal = 0xff148f77, KOrange = 0xffd35400;

// An Index must stay below KCount, because the constructor writes to that slot unchecked, and must
// occur once: with duplicates the constructor would keep the last entry while DrawnImage returns
// the first. Gaps are fine and keep their tinted square.
const TImageDef KImages[] = {
    {0, TGlyph::Plus, KBlue, "", nullptr},  // the Insert and Create menus
    {12, TGlyph::Bookmark, KBlue, "1", nullptr},  {13, TGlyph::Bookmark, KBlue, "2", nullptr},
    {14, TGlyph::Bookmark, KBlue, "3", nullptr},  {15, TGlyph::Bookmark, KBlue, "4", nullptr},
    {16, TGlyph::Bookmark, KBlue, "5", nullptr},  {17, TGlyph::Bookmark, KBlue, "6", nullptr},
    {18, TGlyph::Bookmark, KBlue, "7", nullptr},  {19, TGlyph::Bookmark, KBlue, "8", nullptr},
    {20, TGlyph::Bookmark, KBlue, "9", nullptr},  {21, TGlyph::Bookmark, KGreen, "+", nullptr},
    {22, TGlyph::Bookmark, KRed, "x", nullptr},   {23, TGlyph::Bookmark, KTeal, ">", nullptr},
    {24, TGlyph::Bookmark, KGreen, "+", nullptr}, {25, TGlyph::Symbol, KBlue, "Aa", nullptr},
    {28, TGlyph::Clock, KPurple, "", "document-open-recent"},  {29, TGlyph::SelectBlock, KBlue, "", nullptr},
    {30, TGlyph::Check, KGreen, "", nullptr},     {31, TGlyph::Compare, KTeal, "", nullptr},
    {35, TGlyph::Key, KGold, "", nullptr},    {40, TGlyph::Document, KBlue, "", "edit-copy"},
    {43, TGlyph::Cross, KGrey, "", "edit-cut"},   {44, TGlyph::Database, KBlue, "", nullptr},
    {45, TGlyph::Database, KGreen, "+", nullptr}, {46, TGlyph::Database, KTeal, "<>", nullptr},
    {47, TGlyph::Database, KRed, "x", nullptr},   {48, TGlyph::Play, KGreen, "", nullptr},
    {49, TGlyph::Play, KBlue, "", nullptr},       {50, TGlyph::Play, KOrange, "", nullptr},
    {51, TGlyph::Lens, KBlue, "", "system-search"},       {52, TGlyph::Network, KTeal, "", nullptr},
    {53, TGlyph::Refresh, KGreen, "", "view-refresh"}, {56, TGlyph::Console, KGreen, "", nullptr},  {57, TGlyph::Console, KGrey, "", nullptr},
    {58, TGlyph::Cross, KRed, "", "edit-delete"}, {60, TGlyph::Cross, KRed, "", nullptr},
    {61, TGlyph::Cross, KRed, "", nullptr},       {63, TGlyph::Cross, KRed, "", nullptr},
    {66, TGlyph::Document, KBlue, "", "document-new"}, {67, TGlyph::Document, KTeal, "S", nullptr},
    {69, TGlyph::Document, KPurple, "D", nullptr}, {72, TGlyph::ArrowDown, KGreen, "", "system-software-update"},
    {76, TGlyph::ArrowRight, KRed, "", "application-exit"}, {81, TGlyph::Lens, KBlue, "", "edit-find"},
    {82, TGlyph::Lens, KTeal, "", nullptr},       {83, TGlyph::Lens, KBlue, "<", nullptr},
    {84, TGlyph::Lens, KBlue, ">", nullptr},      {85, TGlyph::Cross, KGrey, "", "window-close"},
    {86, TGlyph::Cross, KGrey, "", nullptr},      {87, TGlyph::Cross, KGrey, "", nullptr},
    {90, TGlyph::Palette, KPurple, "", nullptr}, {91, TGlyph::Lines, KTeal, "", "format-justify-left"},
    {93, TGlyph::Function, KGold, "", nullptr},    {97, TGlyph::GotoLine, KBlue, "", nullptr},
    {98, TGlyph::House, KBlue, "", "go-home"},  {99, TGlyph::ArrowRight, KBlue, "", nullptr},
    {100, TGlyph::ArrowRight, KBlue, "", "format-indent-more"},
    {101, TGlyph::ArrowLeft, KBlue, "", "format-indent-less"}, {103, TGlyph::IndexList, KGold, "", nullptr},
    {107, TGlyph::Info, KBlue, "", "help-about"}, {108, TGlyph::Plus, KGreen, "", "list-add"},
    {109, TGlyph::Plus, KGreen, "", "list-add"},  {119, TGlyph::LineNumbers, KGrey, "", nullptr},
    {121, TGlyph::Link, KGold, "", nullptr},   {135, TGlyph::Folder, KGold, "", "document-open"},
    {136, TGlyph::Gear, KGrey, "", "preferences-system"}, {138, TGlyph::Parcel, KGold, "", nullptr},
    {142, TGlyph::Document, KGold, "", "edit-paste"}, {144, TGlyph::Pilcrow, KGrey, "", nullptr},
    {145, TGlyph::Tree, KOrange, "", nullptr}, {148, TGlyph::Lens, KGrey, "", "document-print-preview"},
    {150, TGlyph::Document, KGrey, "P", "document-print"}, {153, TGlyph::Procedure, KGold, "", nullptr},
    {160, TGlyph::ArrowRight, KTeal, "", "edit-redo"}, {162, TGlyph::Folder, KTeal, "", "document-open-recent"},
    {163, TGlyph::Lens, KOrange, "", "edit-find-replace"}, {166, TGlyph::ArrowLeft, KRed, "", nullptr},
    {167, TGlyph::Disk, KBlue, "", "document-save"}, {168, TGlyph::Disk, KTeal, "", nullptr},
    {169, TGlyph::Disk, KPurple, "", "document-save-as"}, {172, TGlyph::SelectAll, KBlue, "", "edit-select-all"},
    {174, TGlyph::Sequence, KGold, "", nullptr},  {178, TGlyph::SortAscending, KGrey, "", nullptr},
    {180, TGlyph::SortAscending, KBlue, "", "view-sort-ascending"},
    {181, TGlyph::SortDescending, KOrange, "", "view-sort-descending"}, {188, TGlyph::Synonym, KGold, "", nullptr},
    {193, TGlyph::ArrowLeft, KGrey, "", "go-previous"}, {194, TGlyph::ArrowRight, KGrey, "", "go-next"},
    {196, TGlyph::Table, KBlue, "", nullptr},     {201, TGlyph::ArrowRight, KGreen, "", nullptr},
    {202, TGlyph::ArrowLeft, KGreen, "", nullptr}, {219, TGlyph::Bolt, KGold, "", nullptr},
    {223, TGlyph::ArrowLeft, KTeal, "", "edit-undo"}, {225, TGlyph::User, KGold, "", nullptr},
    {231, TGlyph::Eye, KGold, "", nullptr},   {237, TGlyph::Lines, KGrey, "", "format-text-wrap"},
};

QImage DrawImage(const TImageDef& D) { return DrawGlyphImage(D.Glyph, D.Color, QString::fromUtf8(D.Text)); }

// A null result tells the constructor to draw the glyph instead, whether no theme name is given,
// the theme lacks the icon or its pixmap comes out empty.
QImage ThemeImage(const char* Name) {
  if (!Name) return {};
  const QString N = QString::fromLatin1(Name);
  if (!QIcon::hasThemeIcon(N)) return {};
  const QImage Img = QIcon::fromTheme(N).pixmap(TVXImageList::KWidth, TVXImageList::KHeight).toImage();
  if (Img.isNull()) return {};
  // A theme may deliver another size than requested. Forcing exactly 16 x 16 makes the grey
  // version fit its strip in the disabled bitmap.
  return Img.scaled(TVXImageList::KWidth, TVXImageList::KHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

// Images no command of the program uses yet: a square tinted by its number.
TImageDef PlainImage(int Index) {
  // Steps of 37 degrees set neighbouring numbers apart in hue: index 9 gives 333, index 10 gives
  // 370 % 360 = 10. As 37 and 360 share no factor, no two of the 248 indexes get the same hue.
  return {Index, TGlyph::Plain, QColor::fromHsv((Index * 37) % 360, 140, 200).rgba(), "", nullptr};
}

}  // namespace

TVXImageList::TVXImageList() {
  FImages.resize(KCount);
  // Squares go in first so that an index missing from the table still has an image.
  for (int I = 0; I < KCount; ++I) FImages[I] = DrawImage(PlainImage(I));
  for (const TImageDef& D : KImages) {
    const QImage Themed = ThemeImage(D.Theme);
    FImages[D.Index] = Themed.isNull() ? DrawImage(D) : Themed;
  }
  FCached.fill(false, KCount);
}

// Ignores the theme and draws afresh at each call, so the result can differ from what Image
// returns for the same index.
QImage TVXImageList::DrawnImage(int Index) {
  if (Index < 0 || Index >= KCount) return {};
  for (const TImageDef& D : KImages)
    if (D.Index == Index) return DrawImage(D);
  return DrawImage(PlainImage(Index));
}

QImage TVXImageList::Image(int Index) const {
  if (Index < 0 || Index >= FImages.size()) return {};
  return FImages[Index];
}

// Takes the plain mean of the channels and lightens it by 38, stopping at 255. KRed (192, 57, 43)
// has the mean 97 and becomes 135; black becomes 38, and a mean of 217 just reaches 255.
int TVXImageList::GreyValue(int Red, int Green, int Blue) {
  const int C = (Red + Green + Blue) / 3;
  return C > 217 ? 255 : C + 38;
}

QImage TVXImageList::Greyed(const QImage& Source) {
  // Works on a converted copy, leaving Source as it was. This format stores colours not multiplied
  // by alpha, so half-transparent pixels are averaged from their true colour, and each pixel can
  // be read as one QRgb.
  QImage Img = Source.convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < Img.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Img.scanLine(Y));
    for (int X = 0; X < Img.width(); ++X) {
      const QRgb P = Line[X];
      if (qAlpha(P) == 0) continue;  // outside the mask: stays transparent
      const int G = GreyValue(qRed(P), qGreen(P), qBlue(P));
      // Keeping the alpha preserves the soft edges of the picture.
      Line[X] = qRgba(G, G, G, qAlpha(P));
    }
  }
  return Img;
}

QImage TVXImageList::DisabledImage(int Index) {
  if (Index < 0 || Index >= FImages.size()) return {};
  // Strips are stacked by index: image 5 occupies rows 80 to 95.
  const QRect Slot(0, Index * KHeight, KWidth, KHeight);
  if (FCached[Index]) return FDisabledBitmap.copy(Slot);
  const QImage Grey = Greyed(FImages[Index]);
  // The bitmap, 16 x 3968 pixels, is allocated at the first request for any grey image. It must be
  // filled because a new QImage holds undefined pixels.
  if (FDisabledBitmap.isNull()) {
    FDisabledBitmap = QImage(KWidth, KHeight * KCount, QImage::Format_ARGB32);
    FDisabledBitmap.fill(Qt::transparent);
  }
  QPainter P(&FDisabledBitmap);
  // Source mode copies colour and alpha as they are instead of blending them with what the strip
  // holds.
  P.setCompositionMode(QPainter::CompositionMode_Source);
  P.drawImage(Slot.topLeft(), Grey);
  FCached[Index] = true;
  return Grey;
}

// Supplying a Disabled pixmap makes Qt show this list's grey instead of deriving its own from the
// normal picture. The call may fill the grey cache, so it is not const.
QIcon TVXImageList::Icon(int Index) {
  if (Index < 0 || Index >= FImages.size()) return {};
  QIcon Result;
  Result.addPixmap(QPixmap::fromImage(FImages[Index]), QIcon::Normal);
  Result.addPixmap(QPixmap::fromImage(DisabledImage(Index)), QIcon::Disabled);
  return Result;
}

void TVXImageList::Draw(QPainter& Painter, int X, int Y, int Index, bool Enabled) {
  if (Index < 0 || Index >= FImages.size()) return;
  Painter.drawImage(X, Y, Enabled ? FImages[Index] : DisabledImage(Index));
}

TImagesDataModule::TImagesDataModule(QObject* Owner) : QObject(Owner) { setObjectName(QStringLiteral("ImagesDataModule")); }

TImagesDataModule& ImagesDataModule() {
  // Owned by the application; made again should a later application need it.
  static QPointer<TImagesDataModule> Module;
  // The QPointer turns null when the application deletes the module, which is what triggers a new
  // one here. References obtained earlier are then dangling, so callers should fetch the module
  // again instead of storing it.
  if (!Module) Module = new TImagesDataModule(QCoreApplication::instance());
  return *Module;
}

QIcon ImageListIcon(int Index) { return ImagesDataModule().ImageList.Icon(Index); }

QIcon ApplicationIcon() {
  // A database drum with a pen stroke, drawn at the sizes window managers ask for.
  QIcon Icon;
  for (int Size : {16, 24, 32, 48, 64, 128}) {
    QImage Img(Size, Size, QImage::Format_ARGB32);
    Img.fill(Qt::transparent);
    QPainter P(&Img);
    P.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a 64 x 64 grid, and pen widths scale along: at size 16 the factor is
    // 0.25 and the 2-unit edge is half a pixel wide.
    P.scale(Size / 64.0, Size / 64.0);
    const QColor Body(0x2f, 0x6d, 0xb5), Top(0x6f, 0xa3, 0xde), Edge(0x1d, 0x45, 0x73);
    P.setPen(QPen(Edge, 2));
    P.setBrush(Body);
    P.drawRect(QRectF(8, 14, 40, 36));
    P.drawEllipse(QRectF(8, 42, 40, 14));
    // This borderless rectangle hides the body's bottom line and the upper half of the lower
    // ellipse's outline, leaving only the curved bottom edge. The lid follows last to cover the
    // straight top line.
    P.setPen(Qt::NoPen);
    P.drawRect(QRectF(9, 15, 38, 36));
    P.setPen(QPen(Edge, 2));
    P.setBrush(Top);
    P.drawEllipse(QRectF(8, 7, 40, 14));
    P.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 6, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(34, 54), QPointF(58, 26));
    P.setPen(QPen(QColor(0x5d, 0x6d, 0x7e), 6, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(31, 58), QPointF(34, 54));
    // Painting must be finished before the image is turned into a pixmap.
    P.end();
    Icon.addPixmap(QPixmap::fromImage(Img));
  }
  return Icon;
}
