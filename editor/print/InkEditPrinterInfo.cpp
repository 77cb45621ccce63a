/*
 * Keeps the printer's sheet metrics in device pixels and turns margins stored in millimetres into
 * page positions. The getters fill the metrics at first use, and InitPage builds the P fields from
 * them, so it has to run for each page before those fields are read. Unit conversion happens only
 * in the public getters and setters; storage, streaming and layout stay in millimetres.
 */
#include "editor/print/InkEditPrinterInfo.h"

#include "editor/InkCanvasText.h"
#include "editor/print/InkPrintStream.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

int InkRound(double Value) { return static_cast<int>(std::nearbyint(Value)); }

// The parts add up to the sheet: 65 + 2358 + 58 is 2481, and 50 + 3407 + 50 is 3507.
void TInkEditPrinterInfo::SetDefaults() {
  FIsUpdated = true;
  FPhysicalWidth = 2481;
  FPhysicalHeight = 3507;
  FPrintableWidth = 2358;
  FPrintableHeight = 3407;
  FLeftGutter = 65;
  FRightGutter = 58;
  FTopGutter = 50;
  FBottomGutter = 50;
  FXPixPrInch = FYPixPrInch = 300;
  FXPixPrmm = FYPixPrmm = static_cast<float>(300 / 25.4);
}

void TInkEditPrinterInfo::UpdatePrinter() {
  // The metrics then stay as read until SetPrinter clears the flag or UpdatePrinter is called
  // directly.
  FIsUpdated = true;
  std::unique_ptr<QPrinter> own;
  QPrinter* printer = FPrinter;
  if (!printer) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
      SetDefaults();
      return;
    }
    own = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer = own.get();
  }
  const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
  const QRectF page = printer->pageRect(QPrinter::DevicePixel);
  FPhysicalWidth = InkRound(paper.width());
  FPhysicalHeight = InkRound(paper.height());
  FPrintableWidth = InkRound(page.width());
  FPrintableHeight = InkRound(page.height());
  FLeftGutter = InkRound(page.left() - paper.left());
  FTopGutter = InkRound(page.top() - paper.top());
  // Taken as the remainder, so that gutters and printable size add up to the physical size despite
  // rounding.
  FRightGutter = FPhysicalWidth - FPrintableWidth - FLeftGutter;
  FBottomGutter = FPhysicalHeight - FPrintableHeight - FTopGutter;
  FXPixPrInch = printer->logicalDpiX();
  FYPixPrInch = printer->logicalDpiY();
  FXPixPrmm = static_cast<float>(FXPixPrInch / 25.4);
  FYPixPrmm = static_cast<float>(FYPixPrInch / 25.4);
}

// Margins count from the paper's edge, results from the printable area's edge. With the defaults
// 25 mm is 295.28 - 65, so 230; a margin smaller than the gutter, such as 5 mm, gives a negative
// result, -6.
int TInkEditPrinterInfo::PixFromLeft(double mmValue) { return InkRound(mmValue * XPixPrmm() - LeftGutter()); }
int TInkEditPrinterInfo::PixFromRight(double mmValue) { return InkRound(mmValue * XPixPrmm() - RightGutter()); }
int TInkEditPrinterInfo::PixFromTop(double mmValue) { return InkRound(mmValue * YPixPrmm() - TopGutter()); }
int TInkEditPrinterInfo::PixFromBottom(double mmValue) { return InkRound(mmValue * YPixPrmm() - BottomGutter()); }

// ---------------------------------------------------------------- margins

TInkEditPrintMargins::TInkEditPrintMargins()
    : FLeft(25),
      FRight(15),
      FTop(25),
      FBottom(25),
      FHeader(15),
      FFooter(15),
      FLeftHFTextIndent(2),
      FRightHFTextIndent(2),
      FHFInternalMargin(0.5),
      FGutter(0) {}

// A stored 25.4 mm reads as 2.54, 1 or 1000, depending on the unit. ToMM must stay the inverse, or
// a value set and read back would change.
double TInkEditPrintMargins::FromMM(double v) const {
  switch (FUnitSystem) {
    case usCM: return v / 10;
    case usInch: return v / 25.4;
    case muThousandthsOfInches: return v * 1000 / 25.4;
    default: return v;
  }
}

double TInkEditPrintMargins::ToMM(double v) const {
  switch (FUnitSystem) {
    case usCM: return v * 10;
    case usInch: return v * 25.4;
    case muThousandthsOfInches: return v * 25.4 / 1000;
    default: return v;
  }
}

void TInkEditPrintMargins::InitPage(QPainter& ACanvas, int PageNum, TInkEditPrinterInfo& PrinterInfo,
                                    bool LineNumbers, bool LineNumbersInMargin, int MaxLineNum) {
  // When mirrored, even pages swap the side margins and the gutter moves to the right. With the
  // defaults an odd page runs from 230 to 2239 and a mirrored even one from 112 to 2121.
  if (!FMirrorMargins || PageNum % 2 == 1) {
    PLeft = PrinterInfo.PixFromLeft(FLeft + FGutter);
    PRight = PrinterInfo.PrintableWidth() - PrinterInfo.PixFromRight(FRight);
  } else {
    PLeft = PrinterInfo.PixFromLeft(FRight);
    PRight = PrinterInfo.PrintableWidth() - PrinterInfo.PixFromRight(FLeft + FGutter);
  }
  // Room for the largest number is taken from the text area; this must come before the header
  // indents below, which start from PLeft.
  if (LineNumbers && !LineNumbersInMargin)
    PLeft += CanvasTextWidth(ACanvas, QString::number(MaxLineNum) + QStringLiteral(": "));
  PTop = PrinterInfo.PixFromTop(FTop);
  PBottom = PrinterInfo.PrintableHeight() - PrinterInfo.PixFromBottom(FBottom);
  PHeader = PrinterInfo.PixFromTop(FHeader);
  PFooter = PrinterInfo.PrintableHeight() - PrinterInfo.PixFromBottom(FFooter);
  PHFInternalMargin = InkRound(PrinterInfo.YPixPrmm() * FHFInternalMargin);
  PGutter = InkRound(PrinterInfo.XPixPrmm() * FGutter);
  PRightHFTextIndent = PRight - InkRound(PrinterInfo.XPixPrmm() * FRightHFTextIndent);
  PLeftHFTextIndent = PLeft + InkRound(PrinterInfo.XPixPrmm() * FLeftHFTextIndent);
}

// Copies the stored settings only; the P fields keep their values until InitPage runs.
void TInkEditPrintMargins::Assign(const TInkEditPrintMargins& Source) {
  if (&Source == this) return;
  FLeft = Source.FLeft;
  FRight = Source.FRight;
  FTop = Source.FTop;
  FBottom = Source.FBottom;
  FHeader = Source.FHeader;
  FFooter = Source.FFooter;
  FLeftHFTextIndent = Source.FLeftHFTextIndent;
  FRightHFTextIndent = Source.FRightHFTextIndent;
  FHFInternalMargin = Source.FHFInternalMargin;
  FGutter = Source.FGutter;
  FMirrorMargins = Source.FMirrorMargins;
  FUnitSystem = Source.FUnitSystem;
}

// The record is 82 bytes: the unit, ten doubles in millimetres and the mirror flag. LoadFromStream
// assigns the values by position, so both must change together.
void TInkEditPrintMargins::SaveToStream(QIODevice& S) const {
  using namespace InkPrintStream;
  WriteU8(S, FUnitSystem);
  for (double v : {FLeft, FRight, FTop, FBottom, FHeader, FFooter, FLeftHFTextIndent, FRightHFTextIndent,
                   FHFInternalMargin, FGutter})
    WriteF64(S, v);
  WriteU8(S, FMirrorMargins ? 1 : 0);
}

void TInkEditPrintMargins::LoadFromStream(QIODevice& S) {
  using namespace InkPrintStream;
  const std::uint8_t unit = ReadU8(S);
  if (unit > muThousandthsOfInches) throw EInkError(QStringLiteral("The print margins name an unknown unit %1.").arg(unit));
  double v[10];
  for (double& d : v) d = ReadF64(S);
  const bool mirror = ReadU8(S) != 0;
  // Nothing is changed until the whole record was read.
  FUnitSystem = static_cast<TUnitSystem>(unit);
  FLeft = v[0];
  FRight = v[1];
  FTop = v[2];
  FBottom = v[3];
  FHeader = v[4];
  FFooter = v[5];
  FLeftHFTextIndent = v[6];
  FRightHFTextIndent = v[7];
  FHFInternalMargin = v[8];
  FGutter = v[9];
  FMirrorMargins = mirror;
}
