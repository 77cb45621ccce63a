/*
 * Implements the editor's option objects, which copy themselves from one another and report
 * changes to their owner. Most Assign methods follow one pattern: cast the source, hand a foreign
 * class to the base, copy the fields directly, then call Changed once at the end. Options with a
 * nested indicator forward its changes as their own. The background option also paints itself,
 * tiling its image into a temporary picture.
 */
#include "editor/InkEditOptions.h"

#include <QPainter>

namespace {

// Gives null when Source is of another class; a class derived from T is accepted.
template <typename T>
const T* SameClass(const TInkPersistent& Source) {
  return dynamic_cast<const T*>(&Source);
}

QColor ToQColor(TColor c) {
  const TColor rgb = InkColorToRGB(c);
  // The two markers carry no colour of their own, so they are painted white.
  if (rgb == clNone || rgb == clDefault) return QColor(Qt::white);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// First tile index and the number of tiles that cover [start, start + length)
// with tiles of size step.
std::pair<int, int> TileRange(int start, int length, int step) {
  // Integer division rounds toward zero, so negative positions are handled separately to round
  // down: start -5 with step 10 gives tile -1, not 0. Start 25 with length 30 and step 10 covers
  // tiles 2 to 5, a count of 4. The step must be positive.
  const int first = start >= 0 ? start / step : -((-start + step - 1) / step);
  const int last = (start + length - 1) >= 0 ? (start + length - 1) / step : -((-(start + length - 1) + step - 1) / step);
  return {first, last - first + 1};
}

}  // namespace

void TInkSelectedColor::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkSelectedColor>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fBackground = src->fBackground;
  fForeground = src->fForeground;
  Changed();
}

TInkMinimap::TInkMinimap() : fFont(QStringLiteral("Courier New"), 3) {}

void TInkMinimap::SetFont(const QFont& Value) {
  fFont = Value;
  Changed();
}

// The connected lambda captures this, so it must be cut off when the options die before the image
// list.
TInkBookMarkOpt::~TInkBookMarkOpt() { QObject::disconnect(fImagesGone); }

// When the image list is destroyed the reference clears and the owner hears
// of it like of any other change.
void TInkBookMarkOpt::Watch(QObject* Images) {
  // The old connection goes first, or the destruction of a list no longer in use would still
  // report a change.
  QObject::disconnect(fImagesGone);
  fBookmarkImages = Images;
  if (Images) fImagesGone = QObject::connect(Images, &QObject::destroyed, [this] { Changed(); });
}

void TInkBookMarkOpt::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkBookMarkOpt>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  // Goes through Watch so that this object gets its own connection to the shared image list.
  Watch(src->fBookmarkImages.data());
  fDrawBookmarksFirst = src->fDrawBookmarksFirst;
  EnableKeys = src->EnableKeys;
  fGlyphsVisible = src->fGlyphsVisible;
  fLeftMargin = src->fLeftMargin;
  fXoffset = src->fXoffset;
  Changed();
}

void TInkBookMarkOpt::SetBookmarkImages(QObject* Value) {
  // Setting the same list again is silent.
  if (fBookmarkImages.data() == Value) return;
  Watch(Value);
  Changed();
}

TInkActiveLine::TInkActiveLine() {
  // A change to the nested indicator reaches the owner as a change of the active line.
  fIndicator.OnChange = [this](TInkPersistent*) { Changed(); };
}

void TInkActiveLine::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkActiveLine>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fVisible = src->fVisible;
  fBackground = src->fBackground;
  fForeground = src->fForeground;
  fIndicator.Assign(src->fIndicator);
  Changed();
}

void TInkRightEdge::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkRightEdge>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fVisible = src->fVisible;
  fPosition = src->fPosition;
  fColor = src->fColor;
  fStyle = src->fStyle;
  MouseMove = src->MouseMove;
  Changed();
}

void TInkLineDivider::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkLineDivider>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fVisible = src->fVisible;
  fColor = src->fColor;
  fStyle = src->fStyle;
  Changed();
}

TInkWordWrap::TInkWordWrap() : fIndicator(clLime, QStringLiteral("InkEditWrapped")) {
  fIndicator.OnChange = [this](TInkPersistent*) { Changed(); };
}

void TInkWordWrap::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkWordWrap>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fEnabled = src->fEnabled;
  fPosition = src->fPosition;
  fStyle = src->fStyle;
  fIndicator.Assign(src->fIndicator);
  Changed();
}

int TInkWordWrap::WrapColumn(int CharsInWindow, int RightEdgePosition) const {
  // With a window of 120 characters, a right edge of 100 and fPosition 80, the three styles give
  // 100, 80 and 120 in the order of the cases.
  switch (fStyle) {
    case wwsRightEdge:
      return RightEdgePosition;
    case wwsSpecified:
      return fPosition;
    case wwsClientWidth:
      break;
  }
  return CharsInWindow;
}

TInkEditScrollBar::~TInkEditScrollBar() {
  // Bar and container point at each other without owning. Whichever is destroyed first clears the
  // other's pointer.
  if (fScrollBars) fScrollBars->Forget(this);
}

// Copies only the four handlers. The link to a container stays as it was.
void TInkEditScrollBar::Assign(const TInkEditScrollBar& Source) {
  OnGetScrollInfo = Source.OnGetScrollInfo;
  OnSetScrollInfo = Source.OnSetScrollInfo;
  OnShowScrollBar = Source.OnShowScrollBar;
  OnEnabledScrollBar = Source.OnEnabledScrollBar;
}

TInkScrollBars::~TInkScrollBars() {
  if (fHorizontal) fHorizontal->fScrollBars = nullptr;
  if (fVertical) fVertical->fScrollBars = nullptr;
}

void TInkScrollBars::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkScrollBars>(Source);
  if (!src) return;  // other sources are ignored
  // The attached horizontal and vertical bars are not copied; each container keeps its own.
  fScrollBars = src->fScrollBars;
  fStyle = src->fStyle;
  HintColor = src->HintColor;
  HintFormat = src->HintFormat;
  Changed();
}

void TInkScrollBars::SetHorizontal(TInkEditScrollBar* Value) {
  // The replaced bar loses its link back, unless it is the same bar set again or it still serves
  // as the vertical one.
  if (fHorizontal && fHorizontal != Value && fHorizontal != fVertical) fHorizontal->fScrollBars = nullptr;
  fHorizontal = Value;
  if (Value) Value->fScrollBars = this;
}

void TInkScrollBars::SetVertical(TInkEditScrollBar* Value) {
  if (fVertical && fVertical != Value && fVertical != fHorizontal) fVertical->fScrollBars = nullptr;
  fVertical = Value;
  if (Value) Value->fScrollBars = this;
}

void TInkScrollBars::Forget(TInkEditScrollBar* Bar) {
  // Both are tested because one bar may fill both places.
  if (fHorizontal == Bar) fHorizontal = nullptr;
  if (fVertical == Bar) fVertical = nullptr;
}

void TInkEditBackground::Assign(const TInkPersistent& Source) {
  const auto* src = SameClass<TInkEditBackground>(Source);
  if (!src) return TInkPersistent::Assign(Source);
  fVisible = src->fVisible;
  fRepeatMode = src->fRepeatMode;
  fBackground = src->fBackground;
  Changed();
}

void TInkEditBackground::SetBackground(const QImage& Value) {
  // Skips copying the image onto itself, but the change is reported either way.
  if (&Value != &fBackground) fBackground = Value;
  Changed();
}

// AbsRect gives the position within the tiled plane, and only its left and top are used. DestRect
// gives the size and the place on the canvas.
void TInkEditBackground::Draw(QPainter& Canvas, const QRect& AbsRect, const QRect& DestRect, TColor Back) const {
  if (DestRect.isEmpty()) return;
  // Tiles are drawn into a picture of exactly the target size, which cuts off whatever sticks out
  // at the edges.
  QImage temp(DestRect.size(), QImage::Format_ARGB32_Premultiplied);
  // Without a background image, this plain fill is all that is shown.
  temp.fill(ToQColor(Back));
  const int W = fBackground.width();
  const int H = fBackground.height();
  if (W > 0 && H > 0) {
    // This painter ends with the block, before temp is drawn on the canvas.
    QPainter p(&temp);
    auto tile = [&](int tx, int ty) {
      p.drawImage(QPoint(tx * W - AbsRect.left(), ty * H - AbsRect.top()), fBackground);
    };
    // With an image 100 wide, AbsRect.left() 250 and a target 200 wide, tiles 2 to 4 are drawn at
    // -50, 50 and 150.
    const auto [firstX, countX] = TileRange(AbsRect.left(), DestRect.width(), W);
    const auto [firstY, countY] = TileRange(AbsRect.top(), DestRect.height(), H);
    switch (fRepeatMode) {
      // The single copy sits at the origin of the plane and falls outside temp once scrolled away.
      case brmNone:
        tile(0, 0);
        break;
      case brmVert:  // one row of copies side by side, at the top
        // Once the view is a full image height down, the row is out of sight. Starting at 0 or
        // later keeps copies from appearing left of the origin.
        if (AbsRect.top() < H)
          for (int x = std::max(0, firstX); x < firstX + countX; ++x) tile(x, 0);
        break;
      case brmHori:  // one column of copies one below the other, at the left
        if (AbsRect.left() < W)
          for (int y = std::max(0, firstY); y < firstY + countY; ++y) tile(0, y);
        break;
      case brmAll:
        // Negative tiles are skipped in both directions, and the end bound still counts from the
        // unclamped first tile.
        for (int y = std::max(0, firstY); y < firstY + countY; ++y)
          for (int x = std::max(0, firstX); x < firstX + countX; ++x) tile(x, y);
        break;
    }
  }
  Canvas.drawImage(DestRect.topLeft(), temp);
}
