/*
 * Keeps the gutter's options and turns buffer lines into number texts and a pixel width.
 * AutoSizeDigitCount takes the line count and stores the digit count that FormatLineNumber and
 * RealGutterWidth then read, so it has to run first when the number of lines changes. Sizing and
 * formatting both go through DisplayedNumber, which keeps the width in step with the numbers
 * printed.
 */
#include "editor/InkGutter.h"

#include <cstdlib>

TInkGutter::TInkGutter() : fFont(QStringLiteral("Courier New"), 8) {}

void TInkGutter::Assign(const TInkPersistent& Source) {
  const auto* src = dynamic_cast<const TInkGutter*>(&Source);
  if (!src) {
    TInkPersistent::Assign(Source);
    return;
  }
  // Cursor, the after-last-line numbers, the bookmark switches and the panel
  // and offset colours are not copied.
  fFont = src->fFont;
  fFontColor = src->fFontColor;
  fUseFontStyle = src->fUseFontStyle;
  fColor = src->fColor;
  fVisible = src->fVisible;
  fWidth = src->fWidth;
  fAutoSize = src->fAutoSize;
  fDigitCount = src->fDigitCount;
  fAutoSizeDigitCount = src->fAutoSizeDigitCount;
  fLeadingZeros = src->fLeadingZeros;
  fZeroStart = src->fZeroStart;
  fLineNumberStart = src->fLineNumberStart;
  fShowLineNumbers = src->fShowLineNumbers;
  fBookmarkPanelWidth = src->fBookmarkPanelWidth;
  fRightOffset = src->fRightOffset;
  fBorderStyle = src->fBorderStyle;
  fBorderColor = src->fBorderColor;
  fGradient = src->fGradient;
  fGradientStartColor = src->fGradientStartColor;
  fGradientEndColor = src->fGradientEndColor;
  fGradientSteps = src->fGradientSteps;
  fIntens = src->fIntens;
  fShowLineModified = src->fShowLineModified;
  fLineModifiedColor = src->fLineModifiedColor;
  fLineNormalColor = src->fLineNormalColor;
  Changed();
}

// Clamping comes before the comparison, so asking for 1 when the count is already 2 changes
// nothing.
void TInkGutter::SetDigitCount(int Value) {
  Value = ClampValue(Value, 2, 12);
  if (Value == fDigitCount) return;
  fDigitCount = Value;
  fAutoSizeDigitCount = Value;
  Changed();
}

void TInkGutter::SetLineNumberStart(int Value) {
  if (Value == fLineNumberStart) return;
  fLineNumberStart = std::max(0, Value);
  fZeroStart = fLineNumberStart == 0;
  Changed();
}

void TInkGutter::SetBorderStyle(TInkGutterBorderStyle Value) {
  fBorderStyle = Value;
  Changed();
}

void TInkGutter::SetGradientSteps(int Value) {
  if (Value == fGradientSteps) return;
  fGradientSteps = std::max(2, Value);
  Changed();
}

int TInkGutter::DisplayedNumber(int Line) const {
  if (fZeroStart) return Line - 1;
  if (fLineNumberStart > 1) return Line + fLineNumberStart - 1;
  return Line;
}

void TInkGutter::AutoSizeDigitCount(int LinesCount) {
  if (fVisible && fAutoSize && fShowLineNumbers) {
    const int n = DisplayedNumber(LinesCount);
    // Only the last line is measured, as it has the longest number: 12345 lines with a DigitCount
    // of 4 give 5.
    const int digits = std::max(fDigitCount, static_cast<int>(QString::number(std::abs(n)).size()));
    if (digits != fAutoSizeDigitCount) {
      fAutoSizeDigitCount = digits;
      Changed();
    }
  } else {
    fAutoSizeDigitCount = fDigitCount;
  }
}

QString TInkGutter::FormatLineNumber(int Line) const {
  QString s = QString::number(DisplayedNumber(Line)).rightJustified(fAutoSizeDigitCount, QLatin1Char(' '));
  if (fLeadingZeros) {
    for (int i = 0; i < s.size() && i < fAutoSizeDigitCount - 1 && s[i] == u' '; ++i) s[i] = QLatin1Char('0');
  }
  return s;
}

int TInkGutter::RealGutterWidth(int CharWidth) const {
  if (!fVisible) return 0;
  if (!fShowLineNumbers) return fWidth;
  const int panel = (fShowBookmarkPanel || fShowBookmarks) ? fBookmarkPanelWidth : 0;
  // With the defaults and digits 8 pixels wide this is 20 + 2 + 8 * 4 + 4 = 58.
  return panel + fRightOffset + CharWidth * fAutoSizeDigitCount + 4;
}
