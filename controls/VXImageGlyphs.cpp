/*
 * Draws small 16 by 16 toolbar-style pictures from vector shapes, given a glyph, a colour and an
 * optional short text. DrawGlyphImage prepares a transparent image and a painter, then offers the
 * glyph to four shape functions in turn; each returns false for a glyph it does not know, which
 * passes it on. Shapes start with an antialiased one-pixel outline pen in a darker tone and no
 * brush, and may leave pen, brush and font changed, since one image holds one glyph. Within a
 * shape, later parts cover earlier ones, so the drawing order matters.
 */
#include "controls/VXImageGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A single character gets 10 pixels, longer text 8 so that it has a better chance of fitting. The
// painter keeps the new font and pen afterwards, so callers draw the text last.
void DrawText(QPainter& P, const QRect& R, const QString& Text, QColor Color) {
  if (Text.isEmpty()) return;
  QFont F = P.font();
  F.setPixelSize(Text.size() > 1 ? 8 : 10);
  F.setBold(true);
  P.setFont(F);
  P.setPen(Color);
  P.drawText(R, Qt::AlignCenter, Text);
}

// The shapes of files, editing and searching.
bool DrawShape(QPainter& P, TGlyph Glyph, const QColor& C, const QString& Text) {
  const QColor Dark = C.darker(150);
  switch (Glyph) {
    case TGlyph::Plain:
      P.setBrush(C);
      // Coordinates ending in .5 put a one-pixel pen on pixel centres, so the outline fills whole
      // pixels (here columns 3 and 12) instead of blurring over two.
      P.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 2, 2);
      break;
    case TGlyph::Document: {
      QPainterPath Page;
      // The outline cuts the upper right corner from (10.5, 0.5) to (13.5, 3.5).
      Page.moveTo(2.5, 0.5);
      Page.lineTo(10.5, 0.5);
      Page.lineTo(13.5, 3.5);
      Page.lineTo(13.5, 15.5);
      Page.lineTo(2.5, 15.5);
      Page.closeSubpath();
      P.setBrush(Qt::white);
      P.setPen(QPen(C.darker(120), 1));
      P.drawPath(Page);
      // Text and ruled lines share the same space, so the lines, at 5.5, 8.5 and 11.5, appear only
      // on a page without text.
      if (Text.isEmpty())
        for (int Y = 5; Y <= 12; Y += 3) P.drawLine(QPointF(4.5, Y + 0.5), QPointF(11.5, Y + 0.5));
      DrawText(P, QRect(2, 2, 12, 13), Text, C.darker(130));
      break;
    }
    case TGlyph::Folder:
      P.setBrush(C);
      P.drawRect(QRectF(0.5, 4.5, 15, 10));
      // The tab ends at 4.5, exactly on the top edge of the folder's body.
      P.drawRect(QRectF(0.5, 2.5, 6, 2));
      break;
    case TGlyph::Disk:
      P.setBrush(C);
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
      // The two white areas go over the coloured body and share its top and bottom edges.
      P.setBrush(Qt::white);
      P.drawRect(QRectF(3.5, 0.5, 9, 5));
      P.drawRect(QRectF(3.5, 9.5, 9, 6));
      break;
    case TGlyph::Cross:
      // Round caps add half the pen width at each end, so strokes from 3 to 13 reach about 1.5 to
      // 14.5 and stay inside the image.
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
      // An alpha of 200 lets a little of the background show through the glass.
      P.setBrush(QColor(255, 255, 255, 200));
      P.drawEllipse(QRectF(1.5, 1.5, 9, 9));
      P.setPen(QPen(Dark, 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      DrawText(P, QRect(1, 1, 10, 10), Text, Dark);
      break;
    case TGlyph::Bookmark:
      P.setBrush(C);
      // The fourth point, (8, 11.5), lies above the two lower corners and forms the notch.
      P.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(13.5, 0.5), QPointF(13.5, 15.5), QPointF(8, 11.5),
                               QPointF(2.5, 15.5)}));
      DrawText(P, QRect(2, 0, 12, 12), Text, Qt::white);
      break;
    case TGlyph::Database:
      P.setBrush(C);
      P.drawRect(QRectF(1.5, 3.5, 13, 9));
      P.drawEllipse(QRectF(1.5, 10, 13, 5));
      // This rectangle without an outline paints over the body's lower edge at 12.5 and the upper
      // arc of the bottom ellipse, leaving a smooth cylinder. It starts at x = 2, just inside the
      // side lines, so those stay visible.
      P.setPen(Qt::NoPen);
      P.drawRect(QRectF(2, 4, 12, 9));
      // The outline pen was switched off above and has to return before the lid is drawn over the
      // top edge.
      P.setPen(QPen(Dark, 1));
      P.setBrush(C.lighter(140));
      P.drawEllipse(QRectF(1.5, 0.5, 13, 5));
      DrawText(P, QRect(1, 5, 14, 10), Text, Qt::white);
      break;
    default:
      return false;
  }
  return true;
}

// The shapes of tables, arrows, tools and trees.
bool DrawNavigationShape(QPainter& P, TGlyph Glyph, const QColor& C) {
  const QColor Dark = C.darker(150);
  switch (Glyph) {
    case TGlyph::Table:
      P.setBrush(Qt::white);
      P.drawRect(QRectF(0.5, 1.5, 15, 13));
      // The header is filled before the column line is drawn, so that the line runs through it.
      P.fillRect(QRectF(1, 2, 14.5, 3.5), C);
      for (int Y = 8; Y <= 11; Y += 3) P.drawLine(QPointF(0.5, Y + 0.5), QPointF(15.5, Y + 0.5));
      P.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
      break;
    case TGlyph::ArrowRight:
    case TGlyph::ArrowLeft: {
      const bool Right = Glyph == TGlyph::ArrowRight;
      // The left arrow is the right one mirrored about x = 8: the tip at 14.5 moves to 1.5.
      auto X = [Right](double V) { return Right ? V : 16 - V; };
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(X(1.5), 5.5), QPointF(X(8.5), 5.5), QPointF(X(8.5), 1.5), QPointF(X(14.5), 8),
                               QPointF(X(8.5), 14.5), QPointF(X(8.5), 10.5), QPointF(X(1.5), 10.5)}));
      break;
    }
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
      // Eight teeth stand 45 degrees apart. Saving and restoring the painter makes each rotation
      // start from the plain coordinates; otherwise the angles and offsets would add up.
      for (int I = 0; I < 8; ++I) {
        P.save();
        P.translate(8, 8);
        P.rotate(I * 45);
        P.drawRect(QRectF(-1.5, -7.5, 3, 4));
        P.restore();
      }
      // The teeth reach from 7.5 to 3.5 pixels from the centre. The disc of radius 5.5 is drawn
      // after them to hide their inner ends.
      P.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(5.5, 5.5, 5, 5));
      break;
    }
    case TGlyph::Console:
      P.setBrush(QColor(0x22, 0x22, 0x22));
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
      P.fillRect(QRectF(1, 1, 14, 4), QColor(0xb8, 0xb8, 0xb8));  // the window's title bar
      // The prompt uses a lighter tone of the colour to stand out from the dark window.
      P.setPen(QPen(C.lighter(130), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(6, 10), QPointF(3, 13)}));
      P.drawLine(QPointF(8, 13), QPointF(12.5, 13));
      break;
    case TGlyph::House:
      P.setBrush(C);
      // Roof and walls are one outline, so no line separates them; the steps from x = 15 to 13 and
      // from 3 to 1 at y = 8 are the eaves.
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
        // Odd lines are indented by 4, so the starts alternate between 1 and 5 while the right
        // ends stay at 15.
        const double Indent = (I % 2) * 4;
        P.drawLine(QPointF(1 + Indent, 2.5 + I * 3.7), QPointF(15, 2.5 + I * 3.7));
      }
      break;
    case TGlyph::Tree:
      P.setPen(QPen(Dark, 1));
      // The connecting lines come first so that the boxes cover their ends. The branches at 8.5
      // and 12.5 meet the middle of the two lower boxes, which start at 6.5 and 10.5 and are 4
      // high.
      P.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
      P.drawLine(QPointF(3.5, 8.5), QPointF(8, 8.5));
      P.drawLine(QPointF(3.5, 12.5), QPointF(8, 12.5));
      P.setBrush(C);
      P.drawRect(QRectF(0.5, 0.5, 6, 4));
      P.drawRect(QRectF(8.5, 6.5, 6, 4));
      P.drawRect(QRectF(8.5, 10.5, 6, 4));
      break;
    default:
      return false;
  }
  return true;
}
// Horizontal text lines of a page, Count of them from Top, Step apart.
void DrawTextLines(QPainter& P, const QColor& C, double Left, double Top, int Count, double Step, double Right = 14) {
  // The pen stays set after the call, so a caller that outlines something next has to set its own
  // pen.
  P.setPen(QPen(C, 1.5, Qt::SolidLine, Qt::FlatCap));
  for (int I = 0; I < Count; ++I) P.drawLine(QPointF(Left, Top + I * Step), QPointF(Right, Top + I * Step));
}

void DrawSortGlyph(QPainter& P, const QColor& C, bool Ascending) {
  // Bars growing (or shrinking) downwards beside an arrow.
  P.setPen(QPen(C, 2, Qt::SolidLine, Qt::FlatCap));
  for (int I = 0; I < 4; ++I) {
    // The lengths are 2, 4, 6, 8 when ascending and 8, 6, 4, 2 when descending; the arrow points
    // down in both cases.
    const double Length = Ascending ? 2 + I * 2 : 8 - I * 2;
    P.drawLine(QPointF(1, 2.5 + I * 3.5), QPointF(1 + Length, 2.5 + I * 3.5));
  }
  P.setPen(QPen(C.darker(140), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 14.5));
  P.drawPolyline(QPolygonF({QPointF(10, 12), QPointF(12.5, 14.5), QPointF(15, 12)}));
}

// Leaves the outline pen and the white brush set, so a filled shape drawn afterwards needs its own
// brush.
void DrawPage(QPainter& P, const QColor& C, const QRectF& R) {
  P.setPen(QPen(C.darker(130), 1));
  P.setBrush(Qt::white);
  P.drawRect(R);
}

// The shapes of text tools.
bool DrawToolShape(QPainter& P, TGlyph Glyph, const QColor& C, const QString& Text) {
  const QColor Dark = C.darker(150);
  switch (Glyph) {
    case TGlyph::Symbol: {
      QFont F = P.font();
      // With the whole square for the text, the sizes are larger than in DrawText: 14 for one
      // character, 11 for more.
      F.setPixelSize(Text.size() > 1 ? 11 : 14);
      F.setBold(true);
      P.setFont(F);
      P.setPen(C);
      P.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Text);
      break;
    }
    case TGlyph::Pilcrow: {
      // The paragraph mark: a filled bowl on two stems.
      P.setBrush(C);
      // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
      // and sweeping 180 gives the left half of the circle, whose flat side at x = 6.5 lies on the
      // first stem.
      P.drawPie(QRectF(2.5, 1.5, 8, 8), 90 * 16, 180 * 16);
      P.drawRect(QRectF(6.5, 1.5, 2, 14));
      P.drawRect(QRectF(10.5, 1.5, 2, 14));
      P.drawRect(QRectF(6.5, 1.5, 7, 1.5));
      break;
    }
    case TGlyph::SelectBlock:
      DrawTextLines(P, QColor(0x80, 0x80, 0x80), 1, 3.5, 4, 3, 15);
      P.setPen(QPen(C, 1, Qt::DashLine));
      // The translucent block is painted after the text lines, so they show through it.
      P.setBrush(QColor(C.red(), C.green(), C.blue(), 70));
      P.drawRect(QRectF(4.5, 1.5, 7, 12));
      break;
    case TGlyph::SelectAll:
      P.setPen(QPen(C, 1, Qt::DashLine));
      // Here the tint is painted first and the text lines go on top at full strength.
      P.setBrush(QColor(C.red(), C.green(), C.blue(), 50));
      P.drawRect(QRectF(0.5, 0.5, 15, 15));
      DrawTextLines(P, Dark, 3, 4.5, 4, 2.5, 13);
      break;
    case TGlyph::Compare:
      DrawPage(P, C, QRectF(0.5, 1.5, 6, 13));
      DrawPage(P, C, QRectF(9.5, 1.5, 6, 13));
      DrawTextLines(P, C, 2, 4.5, 3, 3, 5);
      // The right page's lines have a fixed red and do not follow the glyph's colour. Both sets
      // start 1.5 pixels inside their page.
      DrawTextLines(P, QColor(0xc0, 0x39, 0x2b), 11, 4.5, 3, 3, 14);
      break;
    case TGlyph::GotoLine:
      DrawTextLines(P, QColor(0x90, 0x90, 0x90), 7, 2.5, 4, 3.5, 15);
      // DrawTextLines left a thicker grey pen, which would otherwise outline the arrow.
      P.setPen(QPen(C, 1));
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(0.5, 6), QPointF(3.5, 6), QPointF(3.5, 3.5), QPointF(7.5, 7.75),
                               QPointF(3.5, 12), QPointF(3.5, 9.5), QPointF(0.5, 9.5)}));
      break;
    case TGlyph::LineNumbers:
      P.fillRect(QRectF(0, 0, 5, 16), QColor(0xd8, 0xd8, 0xd8));
      P.setPen(QPen(C, 1));
      // The marks cover 1.5 to 3.5, 5.5 to 7.5 and so on, so each is centred on its text line at
      // 2.5, 6.5, 10.5 or 14.5.
      for (int I = 0; I < 4; ++I) P.drawLine(QPointF(2.5, 1.5 + I * 4), QPointF(2.5, 3.5 + I * 4));
      DrawTextLines(P, Dark, 7, 2.5, 4, 4, 15);
      break;
    case TGlyph::SortAscending:
    case TGlyph::SortDescending:
      DrawSortGlyph(P, C, Glyph == TGlyph::SortAscending);
      break;
    case TGlyph::Plus:
      P.setBrush(C);
      // One outline of twelve points avoids the inner edges that two crossed bars would show.
      P.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(10.5, 0.5), QPointF(10.5, 5.5), QPointF(15.5, 5.5),
                               QPointF(15.5, 10.5), QPointF(10.5, 10.5), QPointF(10.5, 15.5), QPointF(5.5, 15.5),
                               QPointF(5.5, 10.5), QPointF(0.5, 10.5), QPointF(0.5, 5.5), QPointF(5.5, 5.5)}));
      break;
    case TGlyph::Info:
      P.setBrush(C);
      P.drawEllipse(QRectF(0.5, 0.5, 15, 15));
      // Without a pen the dot and the stem keep their exact size and get no dark edge.
      P.setPen(Qt::NoPen);
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(6.75, 2.75, 2.5, 2.5));
      P.drawRect(QRectF(6.9, 6.5, 2.2, 6.5));
      break;
    case TGlyph::Refresh: {
      QPainterPath Arc;
      // Moving to the start of the arc first matters, because arcTo would otherwise draw a line
      // from the path's origin.
      Arc.arcMoveTo(QRectF(2, 2, 12, 12), 90);
      // Path arcs take whole degrees, unlike drawPie. From 90 the sweep of 280 ends at 370, that
      // is 10 degrees, which leaves a gap of 80 degrees at the upper right for the arrowhead.
      Arc.arcTo(QRectF(2, 2, 12, 12), 90, 280);
      P.setPen(QPen(C, 2.2, Qt::SolidLine, Qt::FlatCap));
      P.setBrush(Qt::NoBrush);
      P.drawPath(Arc);
      P.setPen(Qt::NoPen);
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(7, 0), QPointF(12, 2), QPointF(7, 5.5)}));
      break;
    }
    case TGlyph::Palette:
      // The board and the paints have fixed colours; the glyph's colour shows only in the outline,
      // through the darker pen set by DrawGlyphImage.
      P.setBrush(QColor(0xf2, 0xe2, 0xc4));
      P.drawEllipse(QRectF(0.5, 1.5, 15, 13));
      P.setPen(Qt::NoPen);
      {
        // X and Y are the upper left corner of each dab, not its centre.
        const struct {
          double X, Y;
          QRgb Rgb;
        } Paints[] = {{3, 5, 0xffc0392b}, {7, 3.5, 0xff2e8b3a}, {11, 5, 0xff2f6db5}, {10.5, 9.5, 0xffd4a017}};
        for (const auto& Paint : Paints) {
          P.setBrush(QColor::fromRgba(Paint.Rgb));
          P.drawEllipse(QRectF(Paint.X, Paint.Y, 2.6, 2.6));
        }
      }
      // The thumb hole is painted white, so it does not let the background through.
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(3.5, 9, 3, 3));
      break;
    case TGlyph::Network:
      // The links are drawn before the nodes, whose filled circles then hide the line ends.
      P.setPen(QPen(Dark, 1.2));
      P.drawLine(QPointF(8, 4), QPointF(3, 12));
      P.drawLine(QPointF(8, 4), QPointF(13, 12));
      P.drawLine(QPointF(3, 12), QPointF(13, 12));
      P.setBrush(C);
      for (const QPointF& At : {QPointF(8, 4), QPointF(3, 12), QPointF(13, 12)})
        P.drawEllipse(At, 2.8, 2.8);
      break;
    default:
      return false;
  }
  return true;
}

// The shapes of database objects.
bool DrawObjectShape(QPainter& P, TGlyph Glyph, const QColor& C) {
  const QColor Dark = C.darker(150);
  switch (Glyph) {
    case TGlyph::Key:
      P.setBrush(C);
      P.drawEllipse(QRectF(0.5, 4.5, 7, 7));
      // The shaft and its two teeth, at 9.5 to 11.5 and 13.5 to 15.5, form one outline that starts
      // slightly inside the round head, which ends at 7.5.
      P.drawPolygon(QPolygonF({QPointF(7, 6.5), QPointF(15.5, 6.5), QPointF(15.5, 11.5), QPointF(13.5, 11.5),
                               QPointF(13.5, 9.5), QPointF(11.5, 9.5), QPointF(11.5, 11.5), QPointF(9.5, 11.5),
                               QPointF(9.5, 9.5), QPointF(7, 9.5)}));
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(2.5, 6.5, 3, 3));
      break;
    case TGlyph::Link:
      P.setPen(QPen(C, 2.2));
      P.setBrush(Qt::NoBrush);
      // With the origin in the centre and a turn of -45 degrees, the chain runs from lower left to
      // upper right. The two links overlap from -1 to 1 along it.
      P.translate(8, 8);
      P.rotate(-45);
      P.drawRoundedRect(QRectF(-8, -2.5, 9, 5), 2.5, 2.5);
      P.setPen(QPen(Dark, 2.2));
      P.drawRoundedRect(QRectF(-1, -2.5, 9, 5), 2.5, 2.5);
      // Puts the painter back to plain image coordinates.
      P.resetTransform();
      break;
    case TGlyph::Parcel:
      // The three faces meet at (8, 7.5); the top keeps the plain colour and the left and right
      // sides get darker in turn, which gives the box its depth.
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 4), QPointF(8, 7.5), QPointF(0.5, 4)}));
      P.setBrush(C.darker(115));
      P.drawPolygon(QPolygonF({QPointF(0.5, 4), QPointF(8, 7.5), QPointF(8, 15.5), QPointF(0.5, 12)}));
      P.setBrush(C.darker(130));
      P.drawPolygon(QPolygonF({QPointF(15.5, 4), QPointF(8, 7.5), QPointF(8, 15.5), QPointF(15.5, 12)}));
      break;
    case TGlyph::Function: {
      // An integral-like f with a pair of brackets.
      QPainterPath F;
      F.moveTo(9, 2);
      F.cubicTo(6, 0, 5.5, 3, 5.5, 6);
      F.lineTo(5, 12);
      F.cubicTo(4.8, 15, 3, 15, 1.5, 14);
      P.setPen(QPen(C, 1.8, Qt::SolidLine, Qt::RoundCap));
      P.setBrush(Qt::NoBrush);
      P.drawPath(F);
      P.drawLine(QPointF(3, 6.5), QPointF(8.5, 6.5));
      P.setPen(QPen(Dark, 1.3, Qt::SolidLine, Qt::RoundCap));
      // Angles are again sixteenths of a degree. The first arc runs from 100 to 260 degrees and
      // bulges left, the second from -80 to 80 and bulges right, forming the two brackets.
      P.drawArc(QRectF(9, 5, 4, 9), 100 * 16, 160 * 16);
      P.drawArc(QRectF(11.5, 5, 4, 9), -80 * 16, 160 * 16);
      break;
    }
    case TGlyph::Procedure:
      P.setBrush(Qt::white);
      P.setPen(QPen(C, 1.2));
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
      P.setPen(QPen(C, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(3, 4), QPointF(6, 7), QPointF(3, 10)}));
      // With a count of 1 the step has no effect, so 0 is passed.
      DrawTextLines(P, Dark, 7.5, 7, 1, 0, 12.5);
      DrawTextLines(P, Dark, 3, 12.5, 1, 0, 12.5);
      break;
    case TGlyph::Sequence:
      P.setBrush(C);
      // The bars are 5, 9.5 and 14 high with tops at 10.5, 6 and 1.5, so they share the base line
      // at 15.5.
      for (int I = 0; I < 3; ++I) P.drawRect(QRectF(0.5 + I * 5, 10.5 - I * 4.5, 4, 5 + I * 4.5));
      break;
    case TGlyph::Synonym:
      DrawPage(P, C, QRectF(0.5, 0.5, 9, 11));
      // The second page overlaps the first one's lower right part; the arrow drawn afterwards
      // leads from the first page into the second.
      DrawPage(P, C, QRectF(6.5, 4.5, 9, 11));
      P.setPen(QPen(C, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawLine(QPointF(3, 9), QPointF(12, 9));
      P.drawPolyline(QPolygonF({QPointF(10, 7), QPointF(12, 9), QPointF(10, 11)}));
      break;
    case TGlyph::Bolt:
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(2.5, 9), QPointF(7.5, 9), QPointF(5.5, 15.5),
                               QPointF(13.5, 6), QPointF(8.5, 6), QPointF(11.5, 0.5)}));
      break;
    case TGlyph::User:
      P.setBrush(C);
      P.drawEllipse(QRectF(4.5, 0.5, 7, 7));
      // The box reaches below the image, but the chord from 0 to 180 degrees uses only its upper
      // half, so the shoulders end flat at y = 15.
      P.drawChord(QRectF(1.5, 8.5, 13, 13), 0, 180 * 16);
      break;
    case TGlyph::Eye: {
      QPainterPath Lid;
      Lid.moveTo(0.5, 8);
      // A quadratic curve goes only halfway towards its control point: with ends at 8 and control
      // at -1.5 the lid peaks at 3.25, and the lower one mirrors it at 12.75.
      Lid.quadTo(8, -1.5, 15.5, 8);
      Lid.quadTo(8, 17.5, 0.5, 8);
      P.setBrush(Qt::white);
      P.drawPath(Lid);
      P.setBrush(C);
      P.drawEllipse(QRectF(5, 5, 6, 6));
      P.setBrush(Qt::black);
      P.setPen(Qt::NoPen);
      P.drawEllipse(QRectF(6.75, 6.75, 2.5, 2.5));
      break;
    }
    case TGlyph::IndexList:
      DrawPage(P, C, QRectF(0.5, 0.5, 11, 15));
      DrawTextLines(P, Dark, 2.5, 3.5, 4, 3, 9.5);
      // Replaces the pen and the white brush left by the helpers, so that the arrow pointing at
      // the page is filled with the glyph's colour.
      P.setPen(QPen(C, 1));
      P.setBrush(C);
      P.drawPolygon(QPolygonF({QPointF(15.5, 5), QPointF(10.5, 8), QPointF(15.5, 11)}));
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

QImage DrawGlyphImage(TGlyph Glyph, QRgb Color, const QString& Text) {
  QImage Img(16, 16, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it must be cleared before painting.
  Img.fill(Qt::transparent);
  QPainter P(&Img);
  P.setRenderHint(QPainter::Antialiasing);
  // The alpha byte is used too: a Color without it, such as 0x00ff0000, gives a fully transparent
  // colour, so solid glyphs need 0xff there.
  const QColor C = QColor::fromRgba(Color);
  P.setPen(QPen(C.darker(150), 1));
  // The chain stops at the first function that returns true. The glyph sets do not overlap, so the
  // order does not change the picture, and a glyph unknown to all four leaves the image
  // transparent.
  if (!DrawShape(P, Glyph, C, Text) && !DrawNavigationShape(P, Glyph, C) && !DrawToolShape(P, Glyph, C, Text))
    DrawObjectShape(P, Glyph, C);
  return Img;
}
