/*
 * Lays out, scrolls and paints one page of a print component inside a scroll area's viewport.
 * RecalcPageLayout turns the scale mode and the viewport size into a sheet size, a virtual size
 * and an offset, and UpdatePreviewScrollBars copies the result to the bars. Bar signals come back
 * through VerticalScroll, ScrollVertTo or ScrollHorzTo. In the whole-page mode the vertical bar
 * counts pages; in the other modes it holds a pixel offset. PaintTo places the sheet from these
 * stored values, so a layout change has to be computed before the repaint.
 */
#include "editor/print/InkEditPrintPreview.h"

#include "editor/InkColors.h"
#include "editor/InkEditOptions.h"
#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

int RoundDiv(double a) { return static_cast<int>(std::lround(a)); }

}  // namespace

TInkEditPrintPreview::TInkEditPrintPreview(QWidget* AOwner) : QAbstractScrollArea(AOwner) {
  resize(200, 120);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    // Setting a range or value in UpdatePreviewScrollBars also emits valueChanged; without this
    // test the layout code would scroll itself.
    if (FUpdatingBars) return;
    if (FScaleMode == pscWholePage)
      VerticalScroll(SB_THUMBPOSITION, v);
    else
      ScrollVertTo(-v);
  });
  QObject::connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int v) {
    if (FScaleMode == pscWholePage) VerticalScroll(SB_THUMBTRACK, v);
  });
  QObject::connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
                   [this] { VerticalScroll(SB_ENDSCROLL); });
  QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!FUpdatingBars && FScaleMode != pscWholePage) ScrollHorzTo(-v);
  });
}

TInkEditPrintPreview::~TInkEditPrintPreview() = default;

// With a null Value RecalcPageLayout returns early and the old sizes stay, but PaintTo then draws
// its placeholder without using them.
void TInkEditPrintPreview::SetInkEditPrint(TInkEditPrint* Value) {
  FInkEditPrint = Value;  // a freed component drops out by itself
  RecalcPageLayout();
  viewport()->update();
}

int TInkEditPrintPreview::PageCount() const { return FInkEditPrint ? FInkEditPrint->PageCount() : 1; }

void TInkEditPrintPreview::SetPageBGColor(TColor Value) {
  if (Value == FPageBG) return;
  FPageBG = Value;
  viewport()->update();
}

void TInkEditPrintPreview::SetColor(TColor Value) {
  FColor = Value;
  viewport()->update();
}

void TInkEditPrintPreview::SetBorderStyleSingle(bool Value) {
  setFrameShape(Value ? QFrame::StyledPanel : QFrame::NoFrame);
  RecalcPageLayout();
}

// Without a component the sheet is taken as 100 to 141, so a width of 200 gives a height of 282.
// With one, the printer's physical sheet sets the ratio, and the first call may query the printer.
int TInkEditPrintPreview::PageHeightForWidth(int w) const {
  if (!FInkEditPrint) return RoundDiv(w * 141.0 / 100);
  auto& info = FInkEditPrint->PrinterInfo();
  return RoundDiv(static_cast<double>(w) * info.PhysicalHeight() / info.PhysicalWidth());
}

int TInkEditPrintPreview::PageWidthForHeight(int h) const {
  if (!FInkEditPrint) return RoundDiv(h * 100.0 / 141);
  auto& info = FInkEditPrint->PrinterInfo();
  return RoundDiv(static_cast<double>(h) * info.PhysicalWidth() / info.PhysicalHeight());
}

// Converts printer pixels to inches and then to screen pixels: a sheet 2481 wide at 300 per inch
// on a screen of 96 gives 793.92, rounded to 794.
int TInkEditPrintPreview::PageWidthAt100() const {
  if (!FInkEditPrint) return 0;
  auto& info = FInkEditPrint->PrinterInfo();
  return RoundDiv(static_cast<double>(info.PhysicalWidth()) * logicalDpiX() / info.XPixPrInch());
}

int TInkEditPrintPreview::PageHeightAt100() const {
  if (!FInkEditPrint) return 0;
  auto& info = FInkEditPrint->PrinterInfo();
  return RoundDiv(static_cast<double>(info.PhysicalHeight()) * logicalDpiY() / info.YPixPrInch());
}

void TInkEditPrintPreview::RecalcPageLayout() {
  if (!FInkEditPrint) return;
  int w = 0, h = 0;
  switch (FScaleMode) {
    case pscWholePage:
      // The 26 pixels are 12 before the sheet and 14 after it. The tighter side decides: a client
      // of 626 by 526 leaves 600 by 500, a sheet of 2481 by 3507 needs only 354 for a height of
      // 500, and so the size becomes 354 by 500.
      w = ClientW() - 26;
      h = ClientH() - 26;
      if (PageWidthForHeight(h) < w)
        w = PageWidthForHeight(h);
      else
        h = PageHeightForWidth(w);
      break;
    case pscPageWidth:
      w = ClientW() - 26;
      h = PageHeightForWidth(w);
      break;
    case pscUserScaled:
      w = PageWidthAt100() * FScalePercent / 100;
      h = PageHeightAt100() * FScalePercent / 100;
      break;
  }
  FPageSize = QPoint(w, h);
  FVirtualSize = QPoint(w + 26, h + 26);
  FVirtualOffset = QPoint(12, 12);
  // Spare room is split evenly on both sides. For the 354 wide sheet above the virtual width is
  // 380, so a client of 626 adds 123 and the sheet starts at 135.
  if (FVirtualSize.x() < ClientW()) FVirtualOffset.rx() += (ClientW() - FVirtualSize.x()) / 2;
  if (FVirtualSize.y() < ClientH()) FVirtualOffset.ry() += (ClientH() - FVirtualSize.y()) / 2;
  FScrollPosition = QPoint(0, 0);
  UpdatePreviewScrollBars();
}

void TInkEditPrintPreview::UpdatePreviewScrollBars() {
  FUpdatingBars = true;
  QScrollBar* v = verticalScrollBar();
  QScrollBar* hb = horizontalScrollBar();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (FScaleMode == pscWholePage) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setRange(1, std::max(1, FInkEditPrint ? PageCount() : 1));
    v->setPageStep(1);
    v->setValue(FPageNumber);
  } else {
    setHorizontalScrollBarPolicy(FScaleMode == pscUserScaled ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The bar runs from 0 up to the hidden part of the virtual size, while FScrollPosition runs
    // from 0 down to its negative; hence the sign change.
    v->setRange(0, std::max(0, FVirtualSize.y() - ClientH()));
    v->setPageStep(std::max(1, ClientH()));
    v->setValue(-FScrollPosition.y());
    hb->setRange(0, std::max(0, FVirtualSize.x() - ClientW()));
    hb->setPageStep(std::max(1, ClientW()));
    hb->setValue(-FScrollPosition.x());
  }
  v->setEnabled(v->maximum() > v->minimum());
  hb->setEnabled(hb->maximum() > hb->minimum());
  FUpdatingBars = false;
}

void TInkEditPrintPreview::ScrollHorzTo(int Value) {
  // Positions are zero or negative. With a client of 500 and a virtual width of 820 the range is
  // -320 to 0; when everything fits, the lower bound turns positive and the outer min still gives
  // 0.
  Value = std::min(0, std::max(Value, ClientW() - FVirtualSize.x()));
  if (Value == FScrollPosition.x()) return;
  FScrollPosition.setX(Value);
  UpdatePreviewScrollBars();
  viewport()->update();
}

void TInkEditPrintPreview::ScrollVertTo(int Value) {
  Value = std::min(0, std::max(Value, ClientH() - FVirtualSize.y()));
  if (Value == FScrollPosition.y()) return;
  FScrollPosition.setY(Value);
  UpdatePreviewScrollBars();
  viewport()->update();
}

// Steps up or left are positive since they move the position back towards 0. SB_BOTTOM passes the
// full virtual width and relies on ScrollHorzTo to cut it to the last valid position.
void TInkEditPrintPreview::HorizontalScroll(int Code, int ThumbPos) {
  if (FScaleMode == pscWholePage) return;
  const int c = ClientW();
  switch (Code) {
    case SB_LINEUP: ScrollHorzBy(c / 10); break;
    case SB_LINEDOWN: ScrollHorzBy(-c / 10); break;
    case SB_PAGEUP: ScrollHorzBy(c / 2); break;
    case SB_PAGEDOWN: ScrollHorzBy(-c / 2); break;
    case SB_TOP: ScrollHorzTo(0); break;
    case SB_BOTTOM: ScrollHorzTo(-FVirtualSize.x()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollHorzTo(-ThumbPos); break;
    default: break;
  }
}

void TInkEditPrintPreview::ShowPageHint() {
  if (!FHintWindow) {
    // The label belongs to this widget, which deletes it; the ToolTip flag makes it a window of
    // its own, so it is placed in global coordinates below.
    FHintWindow = new QLabel(this, Qt::ToolTip);
    FHintWindow->setAutoFillBackground(true);
    QPalette pal = FHintWindow->palette();
    pal.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    FHintWindow->setPalette(pal);
  }
  FHintWindow->setText(QStringLiteral("Page: %1").arg(FPageNumber));
  FHintWindow->adjustSize();
  const int w = std::min(200, FHintWindow->width());
  FHintWindow->resize(w, FHintWindow->height());
  const QPoint topRight = mapToGlobal(QPoint(width() - 4, 10));
  FHintWindow->move(topRight.x() - w, topRight.y());
  FHintWindow->show();
}

// In the scaled modes this moves the sheet by pixels and leaves the page alone. In the whole-page
// mode the same codes turn pages, and OnPreviewPage runs after every code, even when the number
// did not change.
void TInkEditPrintPreview::VerticalScroll(int Code, int ThumbPos) {
  if (FScaleMode != pscWholePage) {
    const int c = ClientH();
    switch (Code) {
      case SB_LINEUP: ScrollVertBy(c / 10); break;
      case SB_LINEDOWN: ScrollVertBy(-c / 10); break;
      case SB_PAGEUP: ScrollVertBy(c / 2); break;
      case SB_PAGEDOWN: ScrollVertBy(-c / 2); break;
      case SB_TOP: ScrollVertTo(0); break;
      case SB_BOTTOM: ScrollVertTo(-FVirtualSize.y()); break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: ScrollVertTo(-ThumbPos); break;
      default: break;
    }
    return;
  }
  if (FInkEditPrint) {
    const int count = PageCount();
    switch (Code) {
      case SB_LINEUP:
      case SB_PAGEUP: FPageNumber = std::max(1, FPageNumber - 1); break;
      case SB_LINEDOWN:
      case SB_PAGEDOWN: FPageNumber = std::min(count, FPageNumber + 1); break;
      case SB_TOP: FPageNumber = 1; break;
      case SB_BOTTOM: FPageNumber = count; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK:
        FPageNumber = std::clamp(ThumbPos, 1, std::max(1, count));
        if (FShowScrollHint) ShowPageHint();
        break;
      case SB_ENDSCROLL:
        if (FHintWindow) FHintWindow->hide();
        break;
      default: break;
    }
  }
  // Holds the page here, not pixels: page 3 gives -2. SheetRect therefore leaves this value out in
  // the whole-page mode.
  FScrollPosition.setY(1 - FPageNumber);
  UpdatePreviewScrollBars();
  if (OnPreviewPage) OnPreviewPage(this, FPageNumber);
  viewport()->update();
}

void TInkEditPrintPreview::WheelDelta(int Delta, bool Ctrl) {
  // A wheel may send less than a full step of 120, so the remainder is kept: two deltas of 80 give
  // one step and leave 40, and a single 250 gives two steps and leaves 10.
  FWheelAccumulator += Delta;
  while (std::abs(FWheelAccumulator) >= 120) {
    const bool up = FWheelAccumulator > 0;
    FWheelAccumulator += up ? -120 : 120;
    if (up) {
      if (Ctrl && FPageNumber > 1)
        PreviousPage();
      else
        ScrollVertBy(120);
    } else {
      if (Ctrl && FPageNumber < PageCount())
        NextPage();
      else
        ScrollVertBy(-120);
    }
  }
}

void TInkEditPrintPreview::wheelEvent(QWheelEvent* e) {
  WheelDelta(e->angleDelta().y(), (e->modifiers() & Qt::ControlModifier) != 0);
  e->accept();
}

// The bar shows the page only in the whole-page mode, so only there it needs updating.
// OnPreviewPage runs even if Page is already the current one.
void TInkEditPrintPreview::PagedTo(int Page) {
  FPageNumber = Page;
  if (FScaleMode == pscWholePage) UpdatePreviewScrollBars();
  if (OnPreviewPage) OnPreviewPage(this, FPageNumber);
  viewport()->update();
}

void TInkEditPrintPreview::FirstPage() { PagedTo(1); }

void TInkEditPrintPreview::LastPage() { PagedTo(FInkEditPrint ? PageCount() : FPageNumber); }

void TInkEditPrintPreview::NextPage() {
  PagedTo(FInkEditPrint ? std::min(PageCount(), FPageNumber + 1) : FPageNumber + 1);
}

void TInkEditPrintPreview::PreviousPage() {
  PagedTo(FInkEditPrint ? std::max(1, FPageNumber - 1) : FPageNumber - 1);
}

void TInkEditPrintPreview::SetScaleMode(TInkPreviewScale Value) {
  if (Value == FScaleMode) return;
  FScaleMode = Value;
  FScrollPosition = QPoint(0, 0);
  RecalcPageLayout();
  if (OnScaleChange) OnScaleChange(this);
  viewport()->update();
}

void TInkEditPrintPreview::SetScalePercent(int Value) {
  if (Value == FScalePercent) {
    // The percentage may be equal while another mode is active, so the mode still has to be set.
    SetScaleMode(pscUserScaled);
  } else {
    FScaleMode = pscUserScaled;
    FScrollPosition = QPoint(0, 0);
    FScalePercent = Value;
    RecalcPageLayout();
    viewport()->update();
  }
  if (OnScaleChange) OnScaleChange(this);
}

void TInkEditPrintPreview::UpdatePreview() {
  const TInkPreviewScale mode = FScaleMode;
  const int percent = FScalePercent;
  // Pages are computed at a scale of 100 percent and the earlier mode is put back afterwards;
  // SetScalePercent raises OnScaleChange on the way.
  SetScalePercent(100);
  if (FInkEditPrint) {
    QPainter p(viewport());
    // A widget can normally be painted only during its paint event, so p may be inactive; the
    // small image then supplies an active painter for UpdatePages.
    if (p.isActive()) {
      FInkEditPrint->UpdatePages(p);
    } else {
      QImage img(16, 16, QImage::Format_RGB32);
      QPainter q(&img);
      FInkEditPrint->UpdatePages(q);
    }
  }
  RecalcPageLayout();
  viewport()->update();
  SetScaleMode(mode);
  if (mode == pscUserScaled) SetScalePercent(percent);
  if (OnPreviewPage) OnPreviewPage(this, FPageNumber);
}

void TInkEditPrintPreview::Print() {
  if (!FInkEditPrint) return;
  FInkEditPrint->Print();
  UpdatePreview();
}

QRect TInkEditPrintPreview::SheetRect() const {
  const int left = FVirtualOffset.x() + FScrollPosition.x();
  int top = FVirtualOffset.y();
  if (FScaleMode != pscWholePage) top += FScrollPosition.y();
  return QRect(left, top, FPageSize.x(), FPageSize.y());
}

void TInkEditPrintPreview::PaintTo(QPainter& Canvas, const QRect& Clip) {
  if (Clip.isEmpty()) return;
  const QColor back = TColorToQColor(InkColorToRGB(FColor));
  const QColor sheet = TColorToQColor(InkColorToRGB(FPageBG));
  if (!FInkEditPrint) {
    Canvas.fillRect(Clip, back);
    Canvas.setPen(Qt::black);
    Canvas.setBrush(sheet);
    Canvas.drawRect(QRect(QPoint(12, 12), QPoint(42, 55)));
    return;
  }
  const QRect r = SheetRect();
  // right and bottom lie one past the last sheet pixel, and a QRect built from two points includes
  // both, so the region is one pixel larger each way and takes in the outline.
  const int left = r.left(), top = r.top(), right = left + r.width(), bottom = top + r.height();
  QRegion outside(Clip);
  outside -= QRegion(QRect(QPoint(left, top), QPoint(right, bottom)));
  for (const QRect& part : outside) Canvas.fillRect(part, back);
  Canvas.setPen(QPen(Qt::black, 1));
  // The shadow is two lines shifted by 1 and 2 pixels to the right and below. It lies outside the
  // sheet, so it must be drawn after the background and before the clip is set.
  for (int i = 1; i <= 2; ++i) {
    Canvas.drawLine(left + i, bottom + i, right + i, bottom + i);
    Canvas.drawLine(right + i, bottom + i, right + i, top + i);
  }
  Canvas.save();
  Canvas.setClipRect(QRect(QPoint(left, top), QPoint(right, bottom)));
  Canvas.setBrush(sheet);
  Canvas.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(0, 0, -1, -1));
  auto& info = FInkEditPrint->PrinterInfo();
  const double sx = static_cast<double>(FPageSize.x()) / info.PhysicalWidth();
  const double sy = static_cast<double>(FPageSize.y()) / info.PhysicalHeight();
  // From here on the canvas counts in printer pixels from the corner of the printable area. A
  // sheet shown 794 wide for 2481 printer pixels has a scale of 0.32, so a left gutter of 65
  // shifts the origin by about 21.
  Canvas.translate(left + info.LeftGutter() * sx, top + info.TopGutter() * sy);
  Canvas.scale(sx, sy);
  Canvas.setClipRect(QRect(0, 0, info.PrintableWidth(), info.PrintableHeight()), Qt::IntersectClip);
  FInkEditPrint->PrintToCanvas(Canvas, FPageNumber);
  Canvas.restore();
}

void TInkEditPrintPreview::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  PaintTo(p, e->rect());
}

void TInkEditPrintPreview::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  RecalcPageLayout();
}
