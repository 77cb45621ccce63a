/*
 * Paints the cells of the text compare from the frame's TDiff, which both painters read through
 * FFrame and do not change. The text painter takes the kind of a row from the difference engine
 * and turns it into a background for its own side, then draws the line number or the line text
 * over it. The overview painter squeezes the same rows into a bar 22 pixels wide, where the rows
 * now visible in the left grid get stronger colours and a frame. Both fetch their colours through
 * TCompareColors::Current on each paint, so a style or palette change shows at the next repaint.
 */
#include "sqleditor/CompareGridPainters.h"

#include "controls/StyleUtils.h"

#include <QPainter>
#include <QTableWidget>

namespace {

const QColor KBlue(102, 102, 255);
const QColor KRed(255, 102, 102);

}  // namespace

// Button face and highlight colours come from the palette in either case; the other colours depend
// on whether a style is active. OverviewAddInView is a palette colour both ways, Window with a
// style and Dark without.
TCompareColors TCompareColors::Current(const QPalette& P) {
  TCompareColors C;
  const bool Styled = StyleEnabled();
  C.Edit = Styled ? P.color(QPalette::Base) : QColor(Qt::white);
  C.ButtonFace = P.color(QPalette::Button);
  C.Panel = Styled ? P.color(QPalette::Window) : QColor(Qt::white);
  C.OverviewNone = Styled ? P.color(QPalette::Base) : QColor(192, 192, 192);
  C.OverviewAddLeft = Styled ? P.color(QPalette::Base) : QColor(208, 208, 208);
  C.OverviewAddInView = Styled ? P.color(QPalette::Window) : P.color(QPalette::Dark);
  C.Border = Styled ? P.color(QPalette::Shadow) : QColor(Qt::black);
  C.Highlight = P.color(QPalette::Highlight);
  C.HighlightText = P.color(QPalette::HighlightedText);
  return C;
}

// Each tab or space is replaced by exactly one character, so the columns of the text keep their
// count, and the paragraph mark comes last. "a b" is shown as "a", a bullet, "b" and the mark, and
// an empty line as the mark alone. The result is for display only; the line passed in stays as it
// is.
QString TCompareTextPainter::DisplayText(const QString& Line, bool SpecialChars) {
  if (!SpecialChars) return Line;
  QString S = Line;
  S.replace(QLatin1Char('\t'), QChar(0x2192));
  S.replace(QLatin1Char(' '), QChar(0x2219));
  return S + QChar(0x00B6);
}

void TCompareTextPainter::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const TCompareColors C = TCompareColors::Current(Option.palette);
  const TDiff& Diff = FFrame->Diff();
  const int Row = Index.row(), Col = Index.column();
  QColor Back = C.Edit;
  if (Diff.Count() > 0) {
    // The row is tested against Count() before Compares(Row) is called, so a grid with more rows
    // than the comparison is painted without reading past its end.
    if (Col == 0 || Row >= Diff.Count()) {
      Back = C.ButtonFace;
    } else {
      // An added row is blue on the right and button face on the left, a deleted row the reverse,
      // so the side without the line looks like a gap. A modified row is red on both sides.
      const bool Left = FSide == TCompareFrame::sdLeft;
      switch (Diff.Compares(Row).Kind) {
        case ckNone: Back = C.Edit; break;
        case ckAdd: Back = Left ? C.ButtonFace : KBlue; break;
        case ckDelete: Back = Left ? KBlue : C.ButtonFace; break;
        case ckModify: Back = KRed; break;
      }
    }
  }
  const bool Selected = Option.state & QStyle::State_Selected;
  Painter->save();
  Painter->fillRect(Option.rect, Selected ? C.Highlight : Back);
  QString Text = Index.data().toString();
  // Line numbers are hidden here by dropping the text; the column and its data remain.
  if (Col == 0 && !FFrame->LineNumbers()) Text.clear();
  if (Col == 1) Text = DisplayText(Text, FFrame->SpecialChars());
  Painter->setPen(Selected ? C.HighlightText : Option.palette.color(QPalette::Text));
  Painter->setFont(Option.font);
  Painter->drawText(Option.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
  // A thin separator between the columns.
  Painter->setPen(C.ButtonFace.darker(115));
  Painter->drawLine(Option.rect.topRight(), Option.rect.bottomRight());
  Painter->restore();
}

void TCompareOverviewPainter::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const TCompareColors C = TCompareColors::Current(Option.palette);
  const TDiff& Diff = FFrame->Diff();
  const QRect R = Option.rect;
  Painter->save();
  if (Diff.Count() == 0) {
    Painter->fillRect(R, C.Panel);
    Painter->restore();
    return;
  }
  const int Row = Index.row();
  const QTableWidget* Left = FFrame->LeftStringGrid;
  // rowAt gives -1 where no row lies. At the top that becomes row 0; at the bottom it means the
  // rows end above the viewport's lower edge, so the last row counts as visible. Only the left
  // grid is asked, so the frame in the bar is right as long as both panes are scrolled to the same
  // row.
  const int Top = std::max(Left->rowAt(0), 0);
  int Last = Left->rowAt(Left->viewport()->height() - 1);
  if (Last < 0) Last = Left->rowCount() - 1;
  const bool InView = Row >= Top && Row <= Last;
  // Both ends are included, hence the + 1: Pixels(1, 10) fills ten pixels and Pixels(0, 0) fills
  // one.
  const auto Pixels = [&](int From, int To, const QColor& Color) {
    Painter->fillRect(QRect(R.left() + From, R.top(), To - From + 1, R.height()), Color);
  };
  Painter->fillRect(R, C.Panel);
  // The rows just outside the view draw the top and bottom edge of the frame instead of their own
  // difference. With rows 10 to 40 visible these are rows 9 and 41; with row 0 at the top, Top - 1
  // is -1 and no upper edge is drawn.
  if (Row == Top - 1 || Row == Last + 1) {
    Pixels(0, 21, C.Border);
    Painter->restore();
    return;
  }
  QColor LeftColor, RightColor;
  switch (Row < Diff.Count() ? Diff.Compares(Row).Kind : ckNone) {
    case ckNone: LeftColor = RightColor = InView ? C.OverviewNone : C.Panel; break;
    case ckAdd:
      LeftColor = InView ? C.OverviewAddInView : C.OverviewAddLeft;
      RightColor = InView ? QColor(0, 0, 255) : QColor(153, 153, 255);
      break;
    case ckDelete:
      LeftColor = InView ? QColor(0, 0, 255) : QColor(153, 153, 255);
      RightColor = InView ? C.OverviewAddInView : C.OverviewAddLeft;
      break;
    case ckModify: LeftColor = RightColor = InView ? QColor(255, 0, 0) : QColor(255, 153, 153); break;
  }
  // The current row covers both halves with the highlight, so its difference kind does not show in
  // the bar.
  if (Row == FFrame->CurrentRow()) {
    Pixels(1, 20, C.Highlight);
  } else {
    Pixels(1, 10, LeftColor);
    Pixels(11, 20, RightColor);
  }
  if (InView) {
    Pixels(0, 0, C.Border);
    Pixels(21, 21, C.Border);
  }
  Painter->restore();
}
