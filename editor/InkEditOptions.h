// The editor's appearance settings, one small value object per concern:
// selection colours, minimap, bookmark options, active line, right edge, line
// divider, word wrap, scroll bars and background picture (the gutter has its
// own file). Setters clamp instead of rejecting and notify only on a change.
#pragma once

#include "editor/InkColors.h"
#include "editor/InkGlyph.h"
#include "editor/InkPersistent.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cstdint>
#include <functional>

// Draw takes the painter by reference only, so this declaration is enough here; the source that
// implements Draw needs the full QPainter header.
class QPainter;

// The colours in which selected text is drawn. They start as the system highlight pair, so a
// selection is readable before anything is configured.
class TInkSelectedColor : public TInkPersistent {
 public:
  const char* ClassName() const override { return "TInkSelectedColor"; }
  // The parameter is the common base type, so an override has to find out the real class of Source
  // before it can read the fields of its own class.
  void Assign(const TInkPersistent& Source) override;
  TColor Background() const { return fBackground; }
  void SetBackground(TColor Value) { SetProp(fBackground, Value); }
  TColor Foreground() const { return fForeground; }
  void SetForeground(TColor Value) { SetProp(fForeground, Value); }

 private:
  TColor fBackground = clHighlight;
  TColor fForeground = clHighlightText;
};

// The scaled-down text view at the right. It has no Assign of its own.
class TInkMinimap : public TInkPersistent {
 public:
  TInkMinimap();
  const char* ClassName() const override { return "TInkMinimap"; }
  const QFont& Font() const { return fFont; }
  void SetFont(const QFont& Value);  // always notifies
  // A hidden minimap takes no room, so layout code can subtract this without testing Visible. The
  // configured width survives: with fWidth 100 this gives 0 while hidden and 100 again once shown.
  int Width() const { return fVisible ? fWidth : 0; }
  // Negative widths are raised to zero before the comparison with the stored value, so
  // SetWidth(-5) on a minimap that already has width 0 is no change.
  void SetWidth(int Value) { SetProp(fWidth, std::max(0, Value)); }
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  // Kept by painting.
  int CharWidth = 0;
  int CharHeight = 0;
  int LinesInWindow = 0;
  int TopLine = 1;

 private:
  QFont fFont;
  int fWidth = 100;
  bool fVisible = false;
};

// The image list of bookmark pictures is any object; the reference clears
// itself when that object is destroyed.
class TInkBookMarkOpt : public TInkPersistent {
 public:
  // AOwner may stay null. It is kept as a plain pointer that, unlike the image list reference,
  // does not clear itself, so the owner has to outlive this object or Owner() dangles.
  explicit TInkBookMarkOpt(QObject* AOwner = nullptr) : fOwner(AOwner) {}
  ~TInkBookMarkOpt() override;
  const char* ClassName() const override { return "TInkBookMarkOpt"; }
  void Assign(const TInkPersistent& Source) override;
  QObject* Owner() const { return fOwner; }
  QObject* BookmarkImages() const { return fBookmarkImages.data(); }
  void SetBookmarkImages(QObject* Value);
  bool DrawBookmarksFirst() const { return fDrawBookmarksFirst; }
  void SetDrawBookmarksFirst(bool Value) { SetProp(fDrawBookmarksFirst, Value); }
  // A plain public field: writing it bypasses SetProp, so no notification goes out and nothing is
  // repainted for it.
  bool EnableKeys = true;  // read by the bookmark key commands
  bool GlyphsVisible() const { return fGlyphsVisible; }
  void SetGlyphsVisible(bool Value) { SetProp(fGlyphsVisible, Value); }
  int LeftMargin() const { return fLeftMargin; }
  void SetLeftMargin(int Value) { SetProp(fLeftMargin, Value); }
  int Xoffset() const { return fXoffset; }
  void SetXoffset(int Value) { SetProp(fXoffset, Value); }

 private:
  void Watch(QObject* Images);
  QObject* fOwner;
  QPointer<QObject> fBookmarkImages;
  // A QPointer turns null without telling anybody, so reacting to the loss of the images takes a
  // signal connection; this handle is what allows that connection to be undone.
  QMetaObject::Connection fImagesGone;
  bool fDrawBookmarksFirst = true;
  bool fGlyphsVisible = true;
  int fLeftMargin = 2;
  int fXoffset = 12;
};

// Highlighting of the line that holds the caret, together with the glyph that marks it. The glyph
// is a member by value and lives exactly as long as this object.
class TInkActiveLine : public TInkPersistent {
 public:
  TInkActiveLine();
  const char* ClassName() const override { return "TInkActiveLine"; }
  void Assign(const TInkPersistent& Source) override;
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  TColor Background() const { return fBackground; }
  void SetBackground(TColor Value) { SetProp(fBackground, Value); }
  TColor Foreground() const { return fForeground; }
  void SetForeground(TColor Value) { SetProp(fForeground, Value); }
  // Hands out the glyph itself, so changes made through this reference go through the setters of
  // the glyph and not through SetProp of this class.
  TInkGlyph& Indicator() { return fIndicator; }
  const TInkGlyph& Indicator() const { return fIndicator; }
  // Copies into the existing glyph instead of replacing it, so references obtained from
  // Indicator() stay valid.
  void SetIndicator(const TInkGlyph& Value) { fIndicator.Assign(Value); }

 private:
  bool fVisible = true;
  TColor fBackground = clYellow;
  TColor fForeground = clNavy;
  TInkGlyph fIndicator;
};

// The vertical line at a text column. Its position also matters to wrapping, because WrapColumn
// takes it as an argument for the wwsRightEdge style.
class TInkRightEdge : public TInkPersistent {
 public:
  const char* ClassName() const override { return "TInkRightEdge"; }
  void Assign(const TInkPersistent& Source) override;
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  int Position() const { return fPosition; }
  void SetPosition(int Value) { SetProp(fPosition, Value); }
  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { SetProp(fColor, Value); }
  Qt::PenStyle Style() const { return fStyle; }
  void SetStyle(Qt::PenStyle Value) { SetProp(fStyle, Value); }
  // Lets the user drag the edge; stored without notification.
  bool MouseMove = false;

 private:
  bool fVisible = true;
  int fPosition = 80;
  TColor fColor = clSilver;
  Qt::PenStyle fStyle = Qt::SolidLine;
};

// The line drawn between text rows. It is off by default, unlike the right edge, which starts
// visible.
class TInkLineDivider : public TInkPersistent {
 public:
  const char* ClassName() const override { return "TInkLineDivider"; }
  void Assign(const TInkPersistent& Source) override;
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { SetProp(fColor, Value); }
  Qt::PenStyle Style() const { return fStyle; }
  void SetStyle(Qt::PenStyle Value) { SetProp(fStyle, Value); }

 private:
  bool fVisible = false;
  TColor fColor = clRed;
  Qt::PenStyle fStyle = Qt::SolidLine;
};

// Chooses what decides the wrap column: the width of the text area, the position of the right
// edge, or the Position stored in TInkWordWrap.
enum TInkWordWrapStyle : std::uint8_t { wwsClientWidth = 0, wwsRightEdge = 1, wwsSpecified = 2 };

// Word wrap settings. The object knows neither the window nor the right edge, so WrapColumn gets
// both from its caller, and the result has to be asked for again when either of them changes.
class TInkWordWrap : public TInkPersistent {
 public:
  TInkWordWrap();
  const char* ClassName() const override { return "TInkWordWrap"; }
  void Assign(const TInkPersistent& Source) override;
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool Value) { SetProp(fEnabled, Value); }
  int Position() const { return fPosition; }
  void SetPosition(int Value) { SetProp(fPosition, Value); }
  TInkWordWrapStyle Style() const { return fStyle; }
  void SetStyle(TInkWordWrapStyle Value) { SetProp(fStyle, Value); }
  TInkGlyph& Indicator() { return fIndicator; }
  const TInkGlyph& Indicator() const { return fIndicator; }
  void SetIndicator(const TInkGlyph& Value) { fIndicator.Assign(Value); }
  // The wrap column for this style, given the characters that fit in the
  // text area and the right edge's position.
  int WrapColumn(int CharsInWindow, int RightEdgePosition) const;

 private:
  bool fEnabled = false;
  // Starts at the same 80 as the right edge, yet the two values are independent: moving the edge
  // to 100 leaves this one at 80.
  int fPosition = 80;
  TInkWordWrapStyle fStyle = wwsClientWidth;
  TInkGlyph fIndicator;
};

// The values combine as bits: ssHorizontal (1) together with ssVertical (2) gives ssBoth (3), so a
// single bar can be tested with a mask. Keep the numbers if entries are added.
enum TScrollStyle : std::uint8_t { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };
enum TScrollBarsStyle : std::uint8_t { sbsRegular = 0, sbsEncarta = 1, sbsFlat = 2, sbsCustom = 3 };
enum TScrollHintFormat : std::uint8_t { shfTopLineOnly = 0, shfTopToBottom = 1 };

// The scroll information exchanged with a scroll bar hook.
struct TScrollInfo {
  // The fields carry the names of the Win32 SCROLLINFO structure, where the mask says which of the
  // other fields a call reads or fills.
  unsigned fMask = 0;
  int nMin = 0;
  int nMax = 0;
  unsigned nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Declared ahead because the scroll bar below points back to its options object, while that class
// in turn holds pointers to bars.
class TInkScrollBars;

// Lets the owner take over one scroll bar.
class TInkEditScrollBar {
 public:
  TInkEditScrollBar() = default;
  ~TInkEditScrollBar();
  // Copying is ruled out because a copy would carry the back pointer of an options object that
  // does not know it; Assign is the way to transfer settings.
  TInkEditScrollBar(const TInkEditScrollBar&) = delete;
  TInkEditScrollBar& operator=(const TInkEditScrollBar&) = delete;
  void Assign(const TInkEditScrollBar& Source);

  std::function<bool(TScrollInfo& ScrollInfo)> OnGetScrollInfo;
  std::function<int(const TScrollInfo& ScrollInfo, bool Redraw)> OnSetScrollInfo;
  std::function<bool(bool sbShow)> OnShowScrollBar;
  std::function<bool(int sbArrows)> OnEnabledScrollBar;

  // Without a handler the answer is false and ScrollInfo stays as it was passed in. A caller
  // cannot tell this from a handler that returned false itself.
  bool DoGetScrollInfo(TScrollInfo& ScrollInfo) const { return OnGetScrollInfo ? OnGetScrollInfo(ScrollInfo) : false; }
  int DoSetScrollInfo(const TScrollInfo& ScrollInfo, bool Redraw) const {
    return OnSetScrollInfo ? OnSetScrollInfo(ScrollInfo, Redraw) : 0;
  }
  bool DoShowScrollBar(bool sbShow) const { return OnShowScrollBar ? OnShowScrollBar(sbShow) : false; }
  bool DoEnabledScrollBar(int sbArrows) const { return OnEnabledScrollBar ? OnEnabledScrollBar(sbArrows) : false; }

 private:
  friend class TInkScrollBars;
  // The link runs both ways through plain pointers, so whichever side is destroyed first has to be
  // removed from the other, or a dangling pointer remains.
  TInkScrollBars* fScrollBars = nullptr;
};

class TInkScrollBars : public TInkPersistent {
 public:
  ~TInkScrollBars() override;
  const char* ClassName() const override { return "TInkScrollBars"; }
  // Another class of source is ignored.
  void Assign(const TInkPersistent& Source) override;
  TScrollStyle ScrollBars() const { return fScrollBars; }
  void SetScrollBars(TScrollStyle Value) { SetProp(fScrollBars, Value); }
  TScrollBarsStyle Style() const { return fStyle; }
  void SetStyle(TScrollBarsStyle Value) { SetProp(fStyle, Value); }
  TInkEditScrollBar* Horizontal() const { return fHorizontal; }
  void SetHorizontal(TInkEditScrollBar* Value);
  TInkEditScrollBar* Vertical() const { return fVertical; }
  void SetVertical(TInkEditScrollBar* Value);
  // HintColor and HintFormat are plain fields, so unlike ScrollBars and Style they change without
  // a notification.
  TColor HintColor = clInfoBk;
  TScrollHintFormat HintFormat = shfTopLineOnly;

 private:
  friend class TInkEditScrollBar;
  // Private, but within reach of TInkEditScrollBar through the friend declaration, so that a bar
  // can have itself dropped from fHorizontal or fVertical.
  void Forget(TInkEditScrollBar* Bar);
  TScrollStyle fScrollBars = ssBoth;
  TScrollBarsStyle fStyle = sbsRegular;
  TInkEditScrollBar* fHorizontal = nullptr;
  TInkEditScrollBar* fVertical = nullptr;
};

// Bit values again: brmVert (1) and brmHori (2) together make brmAll (3), so each direction of
// tiling can be tested on its own.
enum TInkBackgroundRepeatMode : std::uint8_t { brmNone = 0, brmVert = 1, brmHori = 2, brmAll = 3 };

// A picture behind the text.
class TInkEditBackground : public TInkPersistent {
 public:
  const char* ClassName() const override { return "TInkEditBackground"; }
  void Assign(const TInkPersistent& Source) override;
  const QImage& Background() const { return fBackground; }
  void SetBackground(const QImage& Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  TInkBackgroundRepeatMode RepeatMode() const { return fRepeatMode; }
  void SetRepeatMode(TInkBackgroundRepeatMode Value) { SetProp(fRepeatMode, Value); }
  // Paints the picture for DestRect of the canvas; AbsRect is the same area
  // in scroll-independent text coordinates; Back fills what the picture leaves.
  void Draw(QPainter& Canvas, const QRect& AbsRect, const QRect& DestRect, TColor Back) const;

 private:
  // Null until a picture is set. QImage shares its pixels between copies until one of them is
  // modified, so holding it by value costs little.
  QImage fBackground;
  bool fVisible = false;
  TInkBackgroundRepeatMode fRepeatMode = brmNone;
};
