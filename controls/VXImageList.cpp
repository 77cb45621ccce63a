#include "controls/VXImageList.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

// The shapes the program's images are drawn from.
enum class TGlyph { Plain, Document, Folder, Disk, Cross, Check, Play, Lens, Bookmark, Database, Table, ArrowRight,
                    ArrowLeft, Letter, Clock, Gear, Console, House, ArrowDown, Lines, Tree };

struct TImageDef {
  int Index;
  TGlyph Glyph;
  QRgb Color;
  const char* Text;   // drawn over the shape
  const char* Theme;  // the desktop theme's icon preferred when it has one
};

constexpr QRgb KBlue = 0xff2f6db5, KGreen = 0xff2e8b3a, KRed = 0xffc0392b, KGold = 0xffd4a017,
               KGrey = 0xff5d6d7e, KPurple = 0xff7d3c98, KTeal = 0xff148f77, KOrange = 0xffd35400;

const TImageDef KImages[] = {
    {12, TGlyph::Bookmark, KBlue, "1", nullptr},  {13, TGlyph::Bookmark, KBlue, "2", nullptr},
    {14, TGlyph::Bookmark, KBlue, "3", nullptr},  {15, TGlyph::Bookmark, KBlue, "4", nullptr},
    {16, TGlyph::Bookmark, KBlue, "5", nullptr},  {17, TGlyph::Bookmark, KBlue, "6", nullptr},
    {18, TGlyph::Bookmark, KBlue, "7", nullptr},  {19, TGlyph::Bookmark, KBlue, "8", nullptr},
    {20, TGlyph::Bookmark, KBlue, "9", nullptr},  {21, TGlyph::Bookmark, KGreen, "+", nullptr},
    {22, TGlyph::Bookmark, KRed, "x", nullptr},   {23, TGlyph::Bookmark, KTeal, ">", nullptr},
    {24, TGlyph::Bookmark, KGreen, "+", nullptr}, {25, TGlyph::Letter, KGrey, "Aa", nullptr},
    {28, TGlyph::Clock, KPurple, "", "document-open-recent"},  {29, TGlyph::Letter, KGrey, "[]", nullptr},
    {30, TGlyph::Check, KGreen, "", nullptr},     {31, TGlyph::Letter, KTeal, "<>", nullptr},
    {35, TGlyph::Letter, KGold, "K", nullptr},    {40, TGlyph::Document, KBlue, "", "edit-copy"},
    {43, TGlyph::Cross, KGrey, "", "edit-cut"},   {44, TGlyph::Database, KBlue, "", nullptr},
    {45, TGlyph::Database, KGreen, "+", nullptr}, {46, TGlyph::Database, KTeal, "<>", nullptr},
    {47, TGlyph::Database, KRed, "x", nullptr},   {48, TGlyph::Play, KGreen, "", nullptr},
    {49, TGlyph::Play, KBlue, "", nullptr},       {50, TGlyph::Play, KOrange, "", nullptr},
    {51, TGlyph::Lens, KBlue, "", nullptr},       {52, TGlyph::Letter, KTeal, "T", nullptr},
    {53, TGlyph::Letter, KGreen, "R", "view-refresh"}, {56, TGlyph::Console, KGreen, "", nullptr},  {57, TGlyph::Console, KGrey, "", nullptr},
    {58, TGlyph::Cross, KRed, "", "edit-delete"}, {60, TGlyph::Cross, KRed, "", nullptr},
    {61, TGlyph::Cross, KRed, "", nullptr},       {63, TGlyph::Cross, KRed, "", nullptr},
    {66, TGlyph::Document, KBlue, "", "document-new"}, {67, TGlyph::Document, KTeal, "S", nullptr},
    {69, TGlyph::Document, KPurple, "D", nullptr}, {72, TGlyph::ArrowDown, KGreen, "", "system-software-update"},
    {76, TGlyph::ArrowRight, KRed, "", "application-exit"}, {81, TGlyph::Lens, KBlue, "", "edit-find"},
    {82, TGlyph::Lens, KTeal, "", nullptr},       {83, TGlyph::Lens, KBlue, "<", nullptr},
    {84, TGlyph::Lens, KBlue, ">", nullptr},      {85, TGlyph::Cross, KGrey, "", "window-close"},
    {86, TGlyph::Cross, KGrey, "", nullptr},      {87, TGlyph::Cross, KGrey, "", nullptr},
    {90, TGlyph::Letter, KPurple, "St", nullptr}, {91, TGlyph::Lines, KTeal, "", "format-justify-left"},
    {93, TGlyph::Letter, KGold, "f", nullptr},    {97, TGlyph::Letter, KBlue, "G", nullptr},
    {98, TGlyph::House, KBlue, "", "go-home"},  {99, TGlyph::ArrowRight, KBlue, "", nullptr},
    {100, TGlyph::ArrowRight, KBlue, "", "format-indent-more"},
    {101, TGlyph::ArrowLeft, KBlue, "", "format-indent-less"}, {103, TGlyph::Letter, KGold, "I", nullptr},
    {107, TGlyph::Letter, KBlue, "i", "help-about"}, {108, TGlyph::Letter, KGreen, "+", nullptr},
    {109, TGlyph::Letter, KGreen, "+", nullptr},  {119, TGlyph::Letter, KGrey, "#", nullptr},
    {121, TGlyph::Letter, KGold, "L", nullptr},   {135, TGlyph::Folder, KGold, "", "document-open"},
    {136, TGlyph::Gear, KGrey, "", "preferences-system"}, {138, TGlyph::Letter, KGold, "P", nullptr},
    {142, TGlyph::Document, KGold, "", "edit-paste"}, {144, TGlyph::Letter, KGrey, "\xc2\xb6", nullptr},
    {145, TGlyph::Tree, KOrange, "", nullptr}, {148, TGlyph::Lens, KGrey, "", "document-print-preview"},
    {150, TGlyph::Document, KGrey, "P", "document-print"}, {153, TGlyph::Letter, KGold, "p", nullptr},
    {160, TGlyph::ArrowRight, KTeal, "", "edit-redo"}, {162, TGlyph::Folder, KTeal, "", "document-open-recent"},
    {163, TGlyph::Lens, KOrange, "", "edit-find-replace"}, {166, TGlyph::ArrowLeft, KRed, "", nullptr},
    {167, TGlyph::Disk, KBlue, "", "document-save"}, {168, TGlyph::Disk, KTeal, "", nullptr},
    {169, TGlyph::Disk, KPurple, "", "document-save-as"}, {172, TGlyph::Letter, KBlue, "A", "edit-select-all"},
    {174, TGlyph::Letter, KGold, "Sq", nullptr},  {178, TGlyph::Letter, KGrey, "AZ", nullptr},
    {180, TGlyph::Letter, KBlue, "AZ", "view-sort-ascending"},
    {181, TGlyph::Letter, KOrange, "ZA", "view-sort-descending"}, {188, TGlyph::Letter, KGold, "Sy", nullptr},
    {193, TGlyph::ArrowLeft, KGrey, "", "go-previous"}, {194, TGlyph::ArrowRight, KGrey, "", "go-next"},
    {196, TGlyph::Table, KBlue, "", nullptr},     {201, TGlyph::ArrowRight, KGreen, "", nullptr},
    {202, TGlyph::ArrowLeft, KGreen, "", nullptr}, {219, TGlyph::Letter, KGold, "Tg", nullptr},
    {223, TGlyph::ArrowLeft, KTeal, "", "edit-undo"}, {225, TGlyph::Letter, KGold, "U", nullptr},
    {231, TGlyph::Letter, KGold, "V", nullptr},   {237, TGlyph::Lines, KGrey, "", "format-text-wrap"},
};

void DrawText(QPainter& P, const QRect& R, const QString& Text, QColor Color) {
  if (Text.isEmpty()) return;
  QFont F = P.font();
  F.setPixelSize(Text.size() > 1 ? 8 : 10);
  F.setBold(true);
  P.setFont(F);
  P.setPen(Color);
  P.drawText(R, Qt::AlignCenter, Text);
}

QImage DrawImage(const TImageDef& D) {
  QImage Img(TVXImageList::KWidth, TVXImageList::KHeight, QImage::Format_ARGB32);
  Img.fill(Qt::transparent);
  QPainter P(&Img);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor C = QColor::fromRgba(D.Color);
  const QColor Dark = C.darker(150);
  const QString Text = QString::fromUtf8(D.Text);
  const QRect All(0, 0, 16, 16);
  P.setPen(QPen(Dark, 1));
  switch (D.Glyph) {
    case TGlyph::Plain:
      P.setBrush(C);
      P.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 2, 2);
      break;
    case TGlyph::Document: {
      QPainterPath Page;
      Page.moveTo(2.5, 0.5);
      Page.lineTo(10.5, 0.5);
      Page.lineTo(13.5, 3.5);
      Page.lineTo(13.5, 15.5);
      Page.lineTo(2.5, 15.5);
      Page.closeSubpath();
      P.setBrush(Qt::white);
      P.setPen(QPen(C.darker(120), 1));
      P.drawPath(Page);
      if (Text.isEmpty())
        for (int Y = 5; Y <= 12; Y += 3) P.drawLine(QPointF(4.5, Y + 0.5), QPointF(11.5, Y + 0.5));
      DrawText(P, QRect(2, 2, 12, 13), Text, C.darker(130));
      break;
    }
    case TGlyph::Folder:
      P.setBrush(C);
      P.drawRect(QRectF(0.5, 4.5, 15, 10));
      P.drawRect(QRectF(0.5, 2.5, 6, 2));
      break;
    case TGlyph::Disk:
      P.setBrush(C);
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
      P.setBrush(Qt::white);
      P.drawRect(QRectF(3.5, 0.5, 9, 5));
      P.drawRect(QRectF(3.5, 9.5, 9, 6));
      break;
    case TGlyph::Cross:
      P.setPen(QPen(C, 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(3, 3), QPointF(13, 13));
      P.drawLine(QPointF(13, 3), QPointF(3, 13));
      break;
    case TGlyph::Check:
      P.setPen(QPen(C, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 13), QPointF(14, 3)}));
      break;
    case TGlyph::Play:
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(14.5, 8), QPointF(3.5, 14.5)}));
      break;
    case TGlyph::Lens:
      P.setPen(QPen(C, 2));
      P.setBrush(QColor(255, 255, 255, 200));
      P.drawEllipse(QRectF(1.5, 1.5, 9, 9));
      P.setPen(QPen(Dark, 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      DrawText(P, QRect(1, 1, 10, 10), Text, Dark);
      break;
    case TGlyph::Bookmark:
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(13.5, 0.5), QPointF(13.5, 15.5), QPointF(8, 11.5),
                               QPointF(2.5, 15.5)}));
      DrawText(P, QRect(2, 0, 12, 12), Text, Qt::white);
      break;
    case TGlyph::Database:
      P.setBrush(C);
      P.drawRect(QRectF(1.5, 3.5, 13, 9));
      P.drawEllipse(QRectF(1.5, 10, 13, 5));
      P.setPen(Qt::NoPen);
      P.drawRect(QRectF(2, 4, 12, 9));
      P.setPen(QPen(Dark, 1));
      P.setBrush(C.lighter(140));
      P.drawEllipse(QRectF(1.5, 0.5, 13, 5));
      DrawText(P, QRect(1, 5, 14, 10), Text, Qt::white);
      break;
    case TGlyph::Table:
      P.setBrush(Qt::white);
      P.drawRect(QRectF(0.5, 1.5, 15, 13));
      P.fillRect(QRectF(1, 2, 14.5, 3.5), C);
      for (int Y = 8; Y <= 11; Y += 3) P.drawLine(QPointF(0.5, Y + 0.5), QPointF(15.5, Y + 0.5));
      P.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
      break;
    case TGlyph::ArrowRight:
    case TGlyph::ArrowLeft: {
      const bool Right = D.Glyph == TGlyph::ArrowRight;
      auto X = [Right](double V) { return Right ? V : 16 - V; };
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(X(1.5), 5.5), QPointF(X(8.5), 5.5), QPointF(X(8.5), 1.5), QPointF(X(14.5), 8),
                               QPointF(X(8.5), 14.5), QPointF(X(8.5), 10.5), QPointF(X(1.5), 10.5)}));
      break;
    }
    case TGlyph::Letter:
      P.setBrush(C);
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
      DrawText(P, All, Text, Qt::white);
      break;
    case TGlyph::Clock:
      P.setBrush(Qt::white);
      P.setPen(QPen(C, 1.5));
      P.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      P.setPen(QPen(Dark, 1.5, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(8, 8), QPointF(8, 4));
      P.drawLine(QPointF(8, 8), QPointF(11, 10));
      break;
    case TGlyph::Gear: {
      P.setBrush(C);
      for (int I = 0; I < 8; ++I) {
        P.save();
        P.translate(8, 8);
        P.rotate(I * 45);
        P.drawRect(QRectF(-1.5, -7.5, 3, 4));
        P.restore();
      }
      P.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(5.5, 5.5, 5, 5));
      break;
    }
    case TGlyph::Console:
      P.setBrush(QColor(0x22, 0x22, 0x22));
      P.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 1.5, 1.5);
      P.setPen(QPen(C.lighter(130), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(3, 5), QPointF(6, 8), QPointF(3, 11)}));
      P.drawLine(QPointF(8, 11), QPointF(12.5, 11));
      break;
    case TGlyph::House:
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(13, 8), QPointF(13, 15), QPointF(3, 15),
                               QPointF(3, 8), QPointF(1, 8)}));
      P.setBrush(Qt::white);
      P.drawRect(QRectF(6.5, 10.5, 3, 4.5));
      break;
    case TGlyph::ArrowDown:
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(10.5, 0.5), QPointF(10.5, 7.5), QPointF(14.5, 7.5),
                               QPointF(8, 14.5), QPointF(1.5, 7.5), QPointF(5.5, 7.5)}));
      break;
    case TGlyph::Lines:
      P.setPen(QPen(C, 2, Qt::SolidLine, Qt::FlatCap));
      for (int I = 0; I < 4; ++I) {
        const double Indent = (I % 2) * 4;
        P.drawLine(QPointF(1 + Indent, 2.5 + I * 3.7), QPointF(15, 2.5 + I * 3.7));
      }
      break;
    case TGlyph::Tree:
      P.setPen(QPen(Dark, 1));
      P.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
      P.drawLine(QPointF(3.5, 8.5), QPointF(8, 8.5));
      P.drawLine(QPointF(3.5, 12.5), QPointF(8, 12.5));
      P.setBrush(C);
      P.drawRect(QRectF(0.5, 0.5, 6, 4));
      P.drawRect(QRectF(8.5, 6.5, 6, 4));
      P.drawRect(QRectF(8.5, 10.5, 6, 4));
      break;
  }
  return Img;
}

QImage ThemeImage(const char* Name) {
  if (!Name) return {};
  const QString N = QString::fromLatin1(Name);
  if (!QIcon::hasThemeIcon(N)) return {};
  const QImage Img = QIcon::fromTheme(N).pixmap(TVXImageList::KWidth, TVXImageList::KHeight).toImage();
  if (Img.isNull()) return {};
  return Img.scaled(TVXImageList::KWidth, TVXImageList::KHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

// Images no command of the program uses yet: a square tinted by its number.
TImageDef PlainImage(int Index) {
  return {Index, TGlyph::Plain, QColor::fromHsv((Index * 37) % 360, 140, 200).rgba(), "", nullptr};
}

}  // namespace

TVXImageList::TVXImageList() {
  FImages.resize(KCount);
  for (int I = 0; I < KCount; ++I) FImages[I] = DrawImage(PlainImage(I));
  for (const TImageDef& D : KImages) {
    const QImage Themed = ThemeImage(D.Theme);
    FImages[D.Index] = Themed.isNull() ? DrawImage(D) : Themed;
  }
  FCached.fill(false, KCount);
}

QImage TVXImageList::Image(int Index) const {
  if (Index < 0 || Index >= FImages.size()) return {};
  return FImages[Index];
}

int TVXImageList::GreyValue(int Red, int Green, int Blue) {
  const int C = (Red + Green + Blue) / 3;
  return C > 217 ? 255 : C + 38;
}

QImage TVXImageList::Greyed(const QImage& Source) {
  QImage Img = Source.convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < Img.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Img.scanLine(Y));
    for (int X = 0; X < Img.width(); ++X) {
      const QRgb P = Line[X];
      if (qAlpha(P) == 0) continue;  // outside the mask: stays transparent
      const int G = GreyValue(qRed(P), qGreen(P), qBlue(P));
      Line[X] = qRgba(G, G, G, qAlpha(P));
    }
  }
  return Img;
}

QImage TVXImageList::DisabledImage(int Index) {
  if (Index < 0 || Index >= FImages.size()) return {};
  const QRect Slot(0, Index * KHeight, KWidth, KHeight);
  if (FCached[Index]) return FDisabledBitmap.copy(Slot);
  const QImage Grey = Greyed(FImages[Index]);
  if (FDisabledBitmap.isNull()) {
    FDisabledBitmap = QImage(KWidth, KHeight * KCount, QImage::Format_ARGB32);
    FDisabledBitmap.fill(Qt::transparent);
  }
  QPainter P(&FDisabledBitmap);
  P.setCompositionMode(QPainter::CompositionMode_Source);
  P.drawImage(Slot.topLeft(), Grey);
  FCached[Index] = true;
  return Grey;
}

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
    P.scale(Size / 64.0, Size / 64.0);
    const QColor Body(0x2f, 0x6d, 0xb5), Top(0x6f, 0xa3, 0xde), Edge(0x1d, 0x45, 0x73);
    P.setPen(QPen(Edge, 2));
    P.setBrush(Body);
    P.drawRect(QRectF(8, 14, 40, 36));
    P.drawEllipse(QRectF(8, 42, 40, 14));
    P.setPen(Qt::NoPen);
    P.drawRect(QRectF(9, 15, 38, 36));
    P.setPen(QPen(Edge, 2));
    P.setBrush(Top);
    P.drawEllipse(QRectF(8, 7, 40, 14));
    P.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 6, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(34, 54), QPointF(58, 26));
    P.setPen(QPen(QColor(0x5d, 0x6d, 0x7e), 6, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(31, 58), QPointF(34, 54));
    P.end();
    Icon.addPixmap(QPixmap::fromImage(Img));
  }
  return Icon;
}
