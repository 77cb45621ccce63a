// The print preview control: one page of a print component's layout shown
// as a white sheet with a shadow on a dark background, scaled to the whole
// page, to the page width or to a percentage; pages with the vertical scroll
// bar, the wheel or the paging methods, and prints through the component.
#pragma once

#include "editor/highlight/InkStyleTypes.h"
#include "editor/print/InkEditPrint.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>

class QLabel;

enum TInkPreviewScale : std::uint8_t { pscWholePage = 0, pscPageWidth = 1, pscUserScaled = 2 };
using TPreviewPageEvent = std::function<void(QObject* Sender, int PageNumber)>;

class TInkEditPrintPreview : public QAbstractScrollArea {
 public:
  explicit TInkEditPrintPreview(QWidget* AOwner = nullptr);
  ~TInkEditPrintPreview() override;

  TInkEditPrint* InkEditPrint() const { return FInkEditPrint.data(); }
  void SetInkEditPrint(TInkEditPrint* Value);
  TInkPreviewScale ScaleMode() const { return FScaleMode; }
  void SetScaleMode(TInkPreviewScale Value);
  int ScalePercent() const { return FScalePercent; }
  void SetScalePercent(int Value);
  TColor PageBGColor() const { return FPageBG; }
  void SetPageBGColor(TColor Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool BorderStyleSingle() const { return frameShape() != QFrame::NoFrame; }
  void SetBorderStyleSingle(bool Value);
  bool ShowScrollHint() const { return FShowScrollHint; }
  void SetShowScrollHint(bool Value) { FShowScrollHint = Value; }
  int PageNumber() const { return FPageNumber; }
  int PageCount() const;

  void UpdatePreview();
  void FirstPage();
  void LastPage();
  void NextPage();
  void PreviousPage();
  void Print();

  // Geometry of the current layout.
  QPoint PageSize() const { return FPageSize; }
  QPoint VirtualSize() const { return FVirtualSize; }
  QPoint VirtualOffset() const { return FVirtualOffset; }
  QPoint ScrollPosition() const { return FScrollPosition; }
  // The sheet's rectangle in client coordinates.
  QRect SheetRect() const;
  int PageHeightForWidth(int w) const;
  int PageWidthForHeight(int h) const;
  int PageWidthAt100() const;
  int PageHeightAt100() const;
  // The hint shown while the thumb is dragged in the whole-page view.
  QLabel* ScrollHintWindow() const { return FHintWindow; }
  // A vertical scroll message (SB_* code) and a wheel delta, as the bars and wheel send them.
  void VerticalScroll(int Code, int ThumbPos = 0);
  void HorizontalScroll(int Code, int ThumbPos = 0);
  void WheelDelta(int Delta, bool Ctrl);
  void PaintTo(QPainter& Canvas, const QRect& Clip);

  TPreviewPageEvent OnPreviewPage;
  std::function<void(QObject* Sender)> OnScaleChange;

 protected:
  virtual void ScrollHorzTo(int Value);
  virtual void ScrollVertTo(int Value);
  virtual void UpdatePreviewScrollBars();
  virtual void RecalcPageLayout();
  void ScrollHorzBy(int Value) { ScrollHorzTo(FScrollPosition.x() + Value); }
  void ScrollVertBy(int Value) { ScrollVertTo(FScrollPosition.y() + Value); }

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void scrollContentsBy(int, int) override {}

 private:
  void PagedTo(int Page);
  void ShowPageHint();
  int ClientW() const { return viewport()->width(); }
  int ClientH() const { return viewport()->height(); }

  QPointer<TInkEditPrint> FInkEditPrint;
  TInkPreviewScale FScaleMode = pscUserScaled;
  int FScalePercent = 100;
  QPoint FVirtualSize, FVirtualOffset, FPageSize, FScrollPosition;
  TColor FPageBG = clWhite;
  TColor FColor = clSystemColor | 12;  // the application work space
  int FPageNumber = 1;
  bool FShowScrollHint = true;
  int FWheelAccumulator = 0;
  bool FUpdatingBars = false;
  QLabel* FHintWindow = nullptr;
};
