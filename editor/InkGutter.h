// The gutter options: the left margin with line numbers, the bookmark panel
// and the line-state marks; it also formats line numbers and works out its
// width for a given digit width.
#pragma once

#include "editor/InkColors.h"
#include "editor/InkPersistent.h"

#include <QFont>

#include <algorithm>
#include <QtCore/qnamespace.h>

// Each value is written out, so a style keeps its number when others are added around it.
enum TInkGutterBorderStyle : std::uint8_t { gbsNone = 0, gbsMiddle = 1, gbsRight = 2 };

// Two digit counts live side by side: fDigitCount is the one asked for, fAutoSizeDigitCount the
// one that numbers and width really use. Sizes are clamped in their setters, so the methods that
// calculate with them need no checks of their own.
class TInkGutter : public TInkPersistent {
 public:
  // Sets only the font; the other options start from the initialisers at their declarations.
  TInkGutter();
  const char* ClassName() const override { return "TInkGutter"; }
  // Copies from another TInkGutter, except for a few options that keep their own values here; a
  // source of another class goes to the base class.
  void Assign(const TInkPersistent& Source) override;

  const QFont& Font() const { return fFont; }
  void SetFont(const QFont& Value) { SetProp(fFont, Value); }
  // The colour of the gutter font: line numbers take it under UseFontStyle.
  TColor FontColor() const { return fFontColor; }
  void SetFontColor(TColor Value) { SetProp(fFontColor, Value); }
  bool UseFontStyle() const { return fUseFontStyle; }
  void SetUseFontStyle(bool Value) { SetProp(fUseFontStyle, Value); }
  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { SetProp(fColor, Value); }
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { SetProp(fVisible, Value); }
  // 0 while the gutter is hidden.
  int Width() const { return fVisible ? fWidth : 0; }
  // Negative widths are stored as 0. The value decides the real width only while line numbers are
  // off; with them on, RealGutterWidth adds up the parts instead.
  void SetWidth(int Value) { SetProp(fWidth, std::max(0, Value)); }
  bool AutoSize() const { return fAutoSize; }
  // Switches the flag only. The effective digit count follows at the next call of
  // AutoSizeDigitCount.
  void SetAutoSize(bool Value) { SetProp(fAutoSize, Value); }
  int DigitCount() const { return fDigitCount; }
  void SetDigitCount(int Value);  // clamped to 2..12; resets the effective count
  bool LeadingZeros() const { return fLeadingZeros; }
  void SetLeadingZeros(bool Value) { SetProp(fLeadingZeros, Value); }
  bool ZeroStart() const { return fZeroStart; }
  void SetZeroStart(bool Value) { SetProp(fZeroStart, Value); }
  int LineNumberStart() const { return fLineNumberStart; }
  void SetLineNumberStart(int Value);  // at least 0; 0 turns ZeroStart on
  bool ShowLineNumbers() const { return fShowLineNumbers; }
  void SetShowLineNumbers(bool Value) { SetProp(fShowLineNumbers, Value); }
  bool ShowLineNumbersAfterLastLine() const { return fShowLineNumbersAfterLastLine; }
  void SetShowLineNumbersAfterLastLine(bool Value) { SetProp(fShowLineNumbersAfterLastLine, Value); }
  bool ShowBookmarks() const { return fShowBookmarks; }
  // Either this or ShowBookmarkPanel is enough to reserve the panel's width in RealGutterWidth.
  void SetShowBookmarks(bool Value) { SetProp(fShowBookmarks, Value); }
  bool ShowBookmarkPanel() const { return fShowBookmarkPanel; }
  void SetShowBookmarkPanel(bool Value) { SetProp(fShowBookmarkPanel, Value); }
  int BookmarkPanelWidth() const { return fBookmarkPanelWidth; }
  void SetBookmarkPanelWidth(int Value) { SetProp(fBookmarkPanelWidth, std::max(0, Value)); }
  TColor BookmarkPanelColor() const { return fBookmarkPanelColor; }
  void SetBookmarkPanelColor(TColor Value) { SetProp(fBookmarkPanelColor, Value); }
  int RightOffset() const { return fRightOffset; }
  void SetRightOffset(int Value) { SetProp(fRightOffset, std::max(0, Value)); }
  TColor RightOffsetColor() const { return fRightOffsetColor; }
  void SetRightOffsetColor(TColor Value) { SetProp(fRightOffsetColor, Value); }
  TInkGutterBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TInkGutterBorderStyle Value);  // always notifies
  TColor BorderColor() const { return fBorderColor; }
  void SetBorderColor(TColor Value) { SetProp(fBorderColor, Value); }
  bool Gradient() const { return fGradient; }
  void SetGradient(bool Value) { SetProp(fGradient, Value); }
  TColor GradientStartColor() const { return fGradientStartColor; }
  void SetGradientStartColor(TColor Value) { SetProp(fGradientStartColor, Value); }
  TColor GradientEndColor() const { return fGradientEndColor; }
  void SetGradientEndColor(TColor Value) { SetProp(fGradientEndColor, Value); }
  int GradientSteps() const { return fGradientSteps; }
  void SetGradientSteps(int Value);  // at least 2
  bool Intens() const { return fIntens; }
  void SetIntens(bool Value) { SetProp(fIntens, Value); }
  bool ShowLineModified() const { return fShowLineModified; }
  void SetShowLineModified(bool Value) { SetProp(fShowLineModified, Value); }
  TColor LineModifiedColor() const { return fLineModifiedColor; }
  void SetLineModifiedColor(TColor Value) { SetProp(fLineModifiedColor, Value); }
  TColor LineNormalColor() const { return fLineNormalColor; }
  void SetLineNormalColor(TColor Value) { SetProp(fLineNormalColor, Value); }
  Qt::CursorShape Cursor() const { return fCursor; }
  // Stored without a notification, unlike SetBorderStyle, so a caller that must react to a new
  // cursor has to do so itself.
  void SetCursor(Qt::CursorShape Value) { fCursor = Value; }

  // The digit count that numbers and width use (DigitCount, or more with AutoSize).
  int EffectiveDigitCount() const { return fAutoSizeDigitCount; }
  // Takes the number of lines in the text. Widens the effective count when the last number needs
  // it and notifies if it changed; DigitCount stays the lower limit, so a shorter text shrinks the
  // count back no further than that.
  void AutoSizeDigitCount(int LinesCount);
  // Line is 1-based. The text is padded on the left to EffectiveDigitCount; a number with more
  // digits is not cut.
  QString FormatLineNumber(int Line) const;
  // CharWidth is the width of one digit in pixels. A hidden gutter gives 0.
  int RealGutterWidth(int CharWidth) const;

 private:
  // Maps a 1-based buffer line to the number printed for it.
  int DisplayedNumber(int Line) const;

  QFont fFont;
  TColor fFontColor = clWindowText;
  bool fUseFontStyle = true;
  TColor fColor = clBtnFace;
  bool fVisible = true;
  int fWidth = 30;
  bool fAutoSize = false;
  int fDigitCount = 4;
  // Stays at or above fDigitCount: SetDigitCount makes them equal and AutoSizeDigitCount takes the
  // larger of the two.
  int fAutoSizeDigitCount = 4;
  bool fLeadingZeros = false;
  bool fZeroStart = false;
  // Setting this also rewrites fZeroStart. A start of 0 with ZeroStart switched off afterwards
  // counts like 1, since DisplayedNumber adds an offset only above 1.
  int fLineNumberStart = 1;
  bool fShowLineNumbers = false;
  bool fShowLineNumbersAfterLastLine = false;
  bool fShowBookmarks = false;
  bool fShowBookmarkPanel = true;
  int fBookmarkPanelWidth = 20;
  TColor fBookmarkPanelColor = clNone;
  int fRightOffset = 2;
  TColor fRightOffsetColor = clNone;
  TInkGutterBorderStyle fBorderStyle = gbsNone;
  TColor fBorderColor = clWindow;
  bool fGradient = false;
  TColor fGradientStartColor = clWindow;
  TColor fGradientEndColor = clBtnFace;
  int fGradientSteps = 48;
  bool fIntens = false;
  bool fShowLineModified = false;
  TColor fLineModifiedColor = clYellow;
  TColor fLineNormalColor = clLime;
  Qt::CursorShape fCursor = Qt::ArrowCursor;
};
