// The header and footer of printed pages: lines of texts, each with its own
// font, colour and alignment, with macros for page number, page count, title,
// date and time ($PAGENUM$, $PAGECOUNT$, $TITLE$, $DATE$, $TIME$, $DATETIME$,
// $TIMEDATE$), an optional rule, box or shaded background, and left and right
// texts that may swap sides on even pages.
#pragma once

#include "editor/highlight/InkStyleTypes.h"
#include "editor/print/InkEditPrinterInfo.h"

#include <QFont>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

enum TFrameType : std::uint8_t { ftLine = 0, ftBox = 1, ftShaded = 2 };
using TFrameTypes = TInkSet<TFrameType, std::uint8_t>;
enum THeaderFooterType : std::uint8_t { hftHeader = 0, hftFooter = 1 };
enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Roman numerals of a positive number; 0 and below give an empty string.
QString IntToRoman(int Value);

// A font of the print settings: family, point size, styles and colour.
struct TInkPrintFont {
  QFont Font;
  TColor Color = clBlack;
  // The font sized for a device of Ppi pixels per inch, point size kept.
  QFont ForResolution(int Ppi) const;
  bool operator==(const TInkPrintFont& o) const { return Font == o.Font && Color == o.Color; }
};

class THeaderFooterItem {
 public:
  QString Text() const { return FText; }
  void SetText(const QString& V) { FText = V; }
  const TInkPrintFont& Font() const { return FFont; }
  void SetFont(const TInkPrintFont& V) { FFont = V; }
  int LineNumber() const { return FLineNumber; }
  void SetLineNumber(int V) { FLineNumber = V; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V) { FAlignment = V; }
  int Index() const { return FIndex; }

  QString GetText(int NumPages, int PageNum, bool Roman, const QString& Title, const QString& ATime,
                  const QString& ADate) const;
  void LoadFromStream(QIODevice& AStream);
  void SaveToStream(QIODevice& AStream) const;
  QString AsString() const;
  void SetAsString(const QString& Value);

 private:
  friend class THeaderFooter;
  QString FText;
  TInkPrintFont FFont;
  int FLineNumber = 1;
  TAlignment FAlignment = taLeftJustify;
  int FIndex = 0;
};

struct TLineInfo {
  int LineHeight = 0;
  int MaxBaseDist = 0;
};

class THeaderFooter {
 public:
  explicit THeaderFooter(THeaderFooterType AType);
  virtual ~THeaderFooter();

  int Add(const QString& Text, const TInkPrintFont* Font, TAlignment Alignment, int LineNumber);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  THeaderFooterItem* Get(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  void SetPixPrInch(int Value) { FPixPrInch = Value; }
  int PixPrInch() const { return FPixPrInch; }
  void InitPrint(QPainter& ACanvas, int NumPages, const QString& Title, TInkEditPrintMargins* Margins);
  void Print(QPainter& ACanvas, int PageNum);
  void FixLines();
  void Assign(const THeaderFooter& Source);
  void LoadFromStream(QIODevice& AStream);
  void SaveToStream(QIODevice& AStream) const;
  QString AsString();
  void SetAsString(const QString& Value);

  THeaderFooterType Type() const { return FType; }
  TFrameTypes FrameTypes() const { return FFrameTypes; }
  void SetFrameTypes(TFrameTypes V) { FFrameTypes = V; }
  TColor ShadedColor() const { return FShadedColor; }
  void SetShadedColor(TColor V) { FShadedColor = V; }
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor V) { FLineColor = V; }
  const TInkPrintFont& DefaultFont() const { return FDefaultFont; }
  void SetDefaultFont(const TInkPrintFont& V) { FDefaultFont = V; }
  bool RomanNumbers() const { return FRomanNumbers; }
  void SetRomanNumbers(bool V) { FRomanNumbers = V; }
  bool MirrorPosition() const { return FMirrorPosition; }
  void SetMirrorPosition(bool V) { FMirrorPosition = V; }
  int FrameHeight() const { return FFrameHeight; }
  int LineCount() const { return FLineCount; }

 private:
  void CalcHeight(QPainter& ACanvas);
  void DrawFrame(QPainter& ACanvas);

  THeaderFooterType FType;
  TFrameTypes FFrameTypes{ftLine};
  TColor FShadedColor = clSilver;
  TColor FLineColor = clBlack;
  std::vector<std::unique_ptr<THeaderFooterItem>> FItems;
  TInkPrintFont FDefaultFont;
  QString FDate, FTime;
  int FNumPages = 0;
  QString FTitle;
  TInkEditPrintMargins* FMargins = nullptr;
  int FFrameHeight = -1;
  bool FRomanNumbers = false;
  std::vector<TLineInfo> FLineInfo;
  int FLineCount = 0;
  bool FMirrorPosition = false;
  int FPixPrInch = 96;
};

class THeader : public THeaderFooter {
 public:
  THeader() : THeaderFooter(hftHeader) {}
};

class TFooter : public THeaderFooter {
 public:
  TFooter() : THeaderFooter(hftFooter) {}
};
