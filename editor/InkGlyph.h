// Small pictures of the editor: the glyph drawn in the gutter or at wrapped
// lines, and the strip of internal images (the bookmark marks 0 to 9) shared
// by every editor. The two built-in pictures are drawn in code and found by
// their resource names, "InkEditInternalImages" and "InkEditWrapped".
#pragma once

#include "editor/InkColors.h"
#include "editor/InkPersistent.h"

#include <QImage>
#include <QString>

#include <optional>

class QPainter;

// The built-in picture of that name; an unknown name raises EInkError.
QImage LoadInkBitmapResource(const QString& Name);

class TInkGlyph : public TInkPersistent {
 public:
  // No resource name: no internal picture, internal mask colour clNone.
  explicit TInkGlyph(TColor AMaskColor = clNone, const QString& AResourceName = QString());
  const char* ClassName() const override { return "TInkGlyph"; }
  void Assign(const TInkPersistent& Source) override;

  const QImage& Glyph() const { return fGlyph; }
  void SetGlyph(const QImage& Value);  // copies the picture and notifies
  TColor MaskColor() const { return fMaskColor; }
  void SetMaskColor(TColor Value) { SetProp(fMaskColor, Value); }
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  bool HasInternalGlyph() const { return fInternalGlyph.has_value(); }
  int Width() const;
  int Height() const;
  // Draws at X in the line whose top is Y: centred in a taller line, the
  // middle slice in a lower one. The mask colour is transparent.
  void Draw(QPainter& Canvas, int X, int Y, int LineHeight) const;

 private:
  std::optional<QImage> fInternalGlyph;
  TColor fInternalMaskColor;
  QImage fGlyph;
  TColor fMaskColor = clNone;
  bool fVisible = true;
};

// A horizontal strip of equally wide images from one resource; strips of the
// same name share one picture.
class TInkInternalImage {
 public:
  TInkInternalImage(const QString& Name, int Count);
  ~TInkInternalImage();
  TInkInternalImage(const TInkInternalImage&) = delete;
  TInkInternalImage& operator=(const TInkInternalImage&) = delete;

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  int Count() const { return fCount; }
  // Number is 0-based; outside 0..Count-1 nothing is drawn.
  void Draw(QPainter& Canvas, int Number, int X, int Y, int LineHeight) const;
  void DrawTransparent(QPainter& Canvas, int Number, int X, int Y, int LineHeight, TColor TransparentColor) const;
  // Pictures currently shared (for diagnostics and tests).
  static int SharedResourceCount();
  static int UsageCount(const QString& Name);

 private:
  const QImage& Bitmap() const;
  QString fName;  // upper case
  int fWidth = 0;
  int fHeight = 0;
  int fCount = 0;
};

// Copies Source (or a middle slice of it) for a line of LineHeight at (X, Y),
// with TransparentColor (when not clNone) left out.
void DrawInkPicture(QPainter& Canvas, const QImage& Source, const QRect& SourceRect, int X, int Y, int LineHeight,
                    TColor TransparentColor);
