// Printer geometry and page margins of printing: TInkEditPrinterInfo reads the
// printer's sheet, printable area and resolution once (an A4 sheet at 300
// dots per inch when there is no printer) and turns millimetres into pixels;
// TInkEditPrintMargins keeps the margins in millimetres, shows them in a
// chosen unit and lays one page out in printer pixels relative to the
// printable area's top-left corner.
#pragma once

#include <QIODevice>

class QPainter;
class QPrinter;

class TInkEditPrinterInfo {
 public:
  TInkEditPrinterInfo() = default;
  // Reads the metrics of Printer when given, else of the default printer,
  // else takes the A4 defaults.
  void UpdatePrinter();
  void SetPrinter(QPrinter* Printer) {
    FPrinter = Printer;
    FIsUpdated = false;
  }
  // An A4 sheet at 300 dots per inch, the metrics without a printer.
  void SetDefaults();
  int PixFromLeft(double mmValue);
  int PixFromRight(double mmValue);
  int PixFromTop(double mmValue);
  int PixFromBottom(double mmValue);

  int PhysicalWidth() { return Updated().FPhysicalWidth; }
  int PhysicalHeight() { return Updated().FPhysicalHeight; }
  int PrintableWidth() { return Updated().FPrintableWidth; }
  int PrintableHeight() { return Updated().FPrintableHeight; }
  int LeftGutter() { return Updated().FLeftGutter; }
  int RightGutter() { return Updated().FRightGutter; }
  int TopGutter() { return Updated().FTopGutter; }
  int BottomGutter() { return Updated().FBottomGutter; }
  int XPixPrInch() { return Updated().FXPixPrInch; }
  int YPixPrInch() { return Updated().FYPixPrInch; }
  float XPixPrmm() { return Updated().FXPixPrmm; }
  float YPixPrmm() { return Updated().FYPixPrmm; }
  bool IsUpdated() const { return FIsUpdated; }

 private:
  TInkEditPrinterInfo& Updated() {
    if (!FIsUpdated) UpdatePrinter();
    return *this;
  }
  int FPhysicalWidth = 0, FPhysicalHeight = 0;
  int FPrintableWidth = 0, FPrintableHeight = 0;
  int FLeftGutter = 0, FRightGutter = 0, FTopGutter = 0, FBottomGutter = 0;
  int FXPixPrInch = 0, FYPixPrInch = 0;
  float FXPixPrmm = 0, FYPixPrmm = 0;
  bool FIsUpdated = false;
  QPrinter* FPrinter = nullptr;
};

enum TUnitSystem : std::uint8_t { usMM = 0, usCM = 1, usInch = 2, muThousandthsOfInches = 3 };

// Rounds to the nearest integer, halves to even.
int InkRound(double Value);

class TInkEditPrintMargins {
 public:
  TInkEditPrintMargins();
  void InitPage(QPainter& ACanvas, int PageNum, TInkEditPrinterInfo& PrinterInfo, bool LineNumbers,
                bool LineNumbersInMargin, int MaxLineNum);
  void Assign(const TInkEditPrintMargins& Source);
  void LoadFromStream(QIODevice& AStream);
  void SaveToStream(QIODevice& AStream) const;

  double Left() const { return FromMM(FLeft); }
  void SetLeft(double V) { FLeft = ToMM(V); }
  double Right() const { return FromMM(FRight); }
  void SetRight(double V) { FRight = ToMM(V); }
  double Top() const { return FromMM(FTop); }
  void SetTop(double V) { FTop = ToMM(V); }
  double Bottom() const { return FromMM(FBottom); }
  void SetBottom(double V) { FBottom = ToMM(V); }
  double Header() const { return FromMM(FHeader); }
  void SetHeader(double V) { FHeader = ToMM(V); }
  double Footer() const { return FromMM(FFooter); }
  void SetFooter(double V) { FFooter = ToMM(V); }
  double LeftHFTextIndent() const { return FromMM(FLeftHFTextIndent); }
  void SetLeftHFTextIndent(double V) { FLeftHFTextIndent = ToMM(V); }
  double RightHFTextIndent() const { return FromMM(FRightHFTextIndent); }
  void SetRightHFTextIndent(double V) { FRightHFTextIndent = ToMM(V); }
  double HFInternalMargin() const { return FromMM(FHFInternalMargin); }
  void SetHFInternalMargin(double V) { FHFInternalMargin = ToMM(V); }
  double Gutter() const { return FromMM(FGutter); }
  void SetGutter(double V) { FGutter = ToMM(V); }
  bool MirrorMargins() const { return FMirrorMargins; }
  void SetMirrorMargins(bool V) { FMirrorMargins = V; }
  TUnitSystem UnitSystem() const { return FUnitSystem; }
  void SetUnitSystem(TUnitSystem V) { FUnitSystem = V; }

  int PLeft = 0, PRight = 0, PTop = 0, PBottom = 0, PHeader = 0, PFooter = 0;
  int PLeftHFTextIndent = 0, PRightHFTextIndent = 0, PHFInternalMargin = 0, PGutter = 0;

 private:
  double FromMM(double v) const;
  double ToMM(double v) const;
  double FLeft, FRight, FTop, FBottom, FHeader, FFooter;
  double FLeftHFTextIndent, FRightHFTextIndent, FHFInternalMargin, FGutter;
  bool FMirrorMargins = false;
  TUnitSystem FUnitSystem = usMM;
};
