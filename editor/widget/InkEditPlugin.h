// Add-ons that extend an editor control without deriving from it: they are
// told about painting and about inserted and deleted lines. The control owns
// its plug-ins and frees them with itself.
#pragma once

#include <QRect>

#include <cstdint>

class QPainter;
class TCustomInkEdit;
enum TTransientType : std::uint8_t;

class TInkEditPlugin {
 public:
  // Joins AOwner's plug-ins when AOwner is given.
  explicit TInkEditPlugin(TCustomInkEdit* AOwner);
  virtual ~TInkEditPlugin();
  TInkEditPlugin(const TInkEditPlugin&) = delete;
  TInkEditPlugin& operator=(const TInkEditPlugin&) = delete;

  TCustomInkEdit* Owner() const { return FOwner; }

  // After the text was painted: the clip and the first and last row shown.
  virtual void PaintOverlay(QPainter& ACanvas, const QRect& AClip, int FirstLine, int LastLine);
  // Before (ttBefore) and after (ttAfter) a change that moves transient drawing.
  virtual void PaintTransientOverlay(QPainter* ACanvas, TTransientType TransientType);
  // After the marks followed inserted or deleted lines (1-based first line).
  virtual void LinesInserted(int FirstLine, int Count);
  virtual void LinesDeleted(int FirstLine, int Count);

 private:
  friend class TCustomInkEdit;
  TCustomInkEdit* FOwner = nullptr;
};
