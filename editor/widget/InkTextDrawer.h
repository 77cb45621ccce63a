// The text drawer: the editor paints its text on a fixed grid of character
// cells. The drawer keeps the cell size measured from the editor's font (in
// bold, so bold text fits the same grid), switches between the 16 style
// variants of that font while painting and writes runs of text so that every
// character starts on a cell boundary whatever its own width; a glyph wider
// than a cell gets as many whole cells as it needs.
//
// Font variants and their measurements are shared between all drawers with
// an equal base font through the process-wide font manager; variants that
// differ only in italic, underline or strike-out share one entry.
#pragma once

#include "editor/highlight/InkStyleTypes.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QPainter;

// Style sets read as 0..15: bold 1, italic 2, underline 4, strike-out 8.
int FontStylesToIndex(TFontStyles Styles);
TFontStyles IndexToFontStyles(int Index);

class EheFontStockException : public EInkError {
 public:
  using EInkError::EInkError;
};
class EheTextDrawerException : public EInkError {
 public:
  using EInkError::EInkError;
};

// One style variant of a base font; Handle is empty until first used.
struct TheFontData {
  int Style = 0;
  std::unique_ptr<QFont> Handle;
  int CharAdv = 0;
  int CharHeight = 0;
  int Ascent = 0;
};
using TheFontsData = std::array<TheFontData, 16>;

struct TheSharedFontsInfo {
  int RefCount = 0;
  int LockCount = 0;
  QFont BaseFont;
  QString BaseLF;  // the comparison key: the font without italic, underline, strike-out
  bool IsTrueType = true;
  TheFontsData FontsData;
};

class TheFontsInfoManager {
 public:
  ~TheFontsInfoManager();
  TheSharedFontsInfo* GetFontsInfo(const QFont& ABaseFont);
  void ReleaseFontsInfo(TheSharedFontsInfo* pFontsInfo);
  void LockFontsInfo(TheSharedFontsInfo* pFontsInfo);
  void UnLockFontsInfo(TheSharedFontsInfo* pFontsInfo);
  int Count() const { return static_cast<int>(FFontsInfo.size()); }
  static QString LogFontForComparison(const QFont& AFont);

 private:
  std::vector<std::unique_ptr<TheSharedFontsInfo>> FFontsInfo;
};

// The process-wide manager, created on first use.
TheFontsInfoManager& FontsInfoManager();

class TheFontStock {
 public:
  explicit TheFontStock(const QFont& InitialFont);
  virtual ~TheFontStock();
  TheFontStock(const TheFontStock&) = delete;
  TheFontStock& operator=(const TheFontStock&) = delete;

  virtual void SetBaseFont(const QFont* Value);
  virtual void SetStyle(int Value);
  virtual void ReleaseFontHandles();

  const QFont& BaseFont() const { return FpInfo->BaseFont; }
  const QFont& FontHandle() const { return *FCrntFont; }
  int CharAdvance() const { return FpCrntFontData->CharAdv; }
  int CharHeight() const { return FpCrntFontData->CharHeight; }
  int Ascent() const { return FpCrntFontData->Ascent; }
  int Style() const { return FCrntStyle; }
  bool IsTrueType() const { return FpInfo->IsTrueType; }
  TheSharedFontsInfo* SharedInfo() const { return FpInfo; }
  bool UsingFontHandles() const { return FUsingFontHandles; }

 protected:
  virtual std::unique_ptr<QFont> MakeStyledFont(int Style) const;
  virtual void MeasureFontAdvance(const QFont& Font, TheFontData& Data) const;

 private:
  void EnsureFontHandles();
  void DropSharedInfo();

  TheSharedFontsInfo* FpInfo = nullptr;
  bool FUsingFontHandles = false;
  const QFont* FCrntFont = nullptr;
  int FCrntStyle = 0;
  TheFontData* FpCrntFontData = nullptr;
};

enum TTextOutOption : std::uint8_t { tooOpaque = 0, tooClipped = 1 };
using TTextOutOptions = TInkSet<TTextOutOption, std::uint8_t>;

class TheTextDrawer {
 public:
  TheTextDrawer(TFontStyles CalcExtentBaseStyle, const QFont& BaseFont);
  virtual ~TheTextDrawer();
  TheTextDrawer(const TheTextDrawer&) = delete;
  TheTextDrawer& operator=(const TheTextDrawer&) = delete;

  virtual int GetCharWidth() const { return FBaseCharWidth + FCharExtra; }
  virtual int GetCharHeight() const { return FBaseCharHeight; }
  int CharWidth() const { return GetCharWidth(); }
  int CharHeight() const { return GetCharHeight(); }

  virtual void BeginDrawing(QPainter* DC);
  virtual void EndDrawing();
  int DrawingCount() const { return FDrawingCount; }
  QPainter* DC() const { return FDC; }

  virtual void TextOut(int X, int Y, const QString& Text);
  // Writes Text with Y as the top of the cell row; every character starts on
  // a cell boundary. With tooOpaque ARect is filled with the back colour
  // first; with tooClipped the text is clipped to ARect, widened to the right
  // when the last glyph overhangs its cell.
  virtual void ExtTextOut(int X, int Y, TTextOutOptions Options, QRect ARect, const QString& Text);

  virtual void SetBaseFont(const QFont* Value);
  void SetBaseFont(const QFont& Value) { SetBaseFont(&Value); }
  const QFont& BaseFont() const { return FBaseFont; }
  virtual void SetBaseStyle(TFontStyles Value);
  TFontStyles BaseStyle() const { return FCalcExtentBaseStyle; }
  virtual void SetStyle(TFontStyles Value);
  TFontStyles Style() const { return IndexToFontStyles(FFontStock->Style()); }
  virtual void SetForeColor(TColor Value);
  TColor ForeColor() const { return FColor; }
  virtual void SetBackColor(TColor Value);
  TColor BackColor() const { return FBkColor; }
  virtual void SetCharExtra(int Value);
  int CharExtra() const { return FCharExtra; }
  virtual void ReleaseTemporaryResources();

  // Width and extent of a text in the base font with no style.
  int TextWidth(const QString& Text) const;
  QSize TextExtent(const QString& Text) const;
  // Whole cells that one character (or surrogate pair) takes, at least 1.
  int CharColumns(QStringView Ch) const;
  // Real width of a character in the current style (for italic overhang).
  int RealCharWidth(QStringView Ch) const;
  const TheFontStock& FontStock() const { return *FFontStock; }
  // The right edge of the clip rectangle of the last ExtTextOut.
  int LastClipRight() const { return FLastClipRight; }

 private:
  void ApplyColors();
  void MeasureCell();

  QPainter* FDC = nullptr;
  std::unique_ptr<TheFontStock> FFontStock;
  QFont FBaseFont;
  TFontStyles FCalcExtentBaseStyle;
  int FBaseCharWidth = 0;
  int FBaseCharHeight = 0;
  std::vector<int> FETODist;
  TColor FColor = clWindowText;
  TColor FBkColor = clWindow;
  int FCharExtra = 0;
  int FDrawingCount = 0;
  int FLastClipRight = 0;
  mutable QHash<char32_t, int> FColumnsCache;
};

// A colour for painting: system colours from the palette, clNone black.
QColor InkQColor(TColor Color);
