// Printing of an editor's lines: the text is laid out in character cells of
// one average character width so that columns line up as in the editor; long
// lines wrap at break characters; pages may carry line numbers, a header and
// a footer and the highlighter's styles and colours. The same layout draws a
// page on any canvas for the preview, measured in printer pixels.
#pragma once

#include "editor/InkTypes.h"
#include "editor/print/InkEditPrintHeaderFooter.h"
#include "editor/print/InkEditPrinterInfo.h"
#include "editor/highlight/InkHighlighter.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class TCustomInkEdit;
class TInkCustomHighlighter;

enum TInkPrintStatus : std::uint8_t { psBegin = 0, psNewPage = 1, psEnd = 2 };
using TPrintStatusEvent = std::function<void(QObject* Sender, TInkPrintStatus Status, int PageNumber, bool& Abort)>;
using TPrintLineEvent = std::function<void(QObject* Sender, int LineNumber, int PageNumber)>;

struct TPageLine {
  int FirstLine = 0;  // 0-based index of the page's first document line
};

struct TWrapPos {
  int Index = 0;  // 1-based index of a row's last character
};

// Wrap positions of Line at MaxCol cells over the break characters; false
// when no break character is within reach.
bool FindWrapPositions(const QString& Line, const QString& BreakChars, int MaxCol, std::vector<TWrapPos>& Positions);

class TInkEditPrint : public QObject {
 public:
  explicit TInkEditPrint(QObject* AOwner = nullptr);
  ~TInkEditPrint() override;

  void SetInkEdit(TCustomInkEdit* Value);
  void UpdatePages(QPainter& ACanvas);
  void PrintToCanvas(QPainter& ACanvas, int PageNumber);
  void Print() { PrintRange(1, -1); }
  void PrintRange(int StartPage, int EndPage);
  int PageCount();
  void LoadFromStream(QIODevice& AStream);
  void SaveToStream(QIODevice& AStream) const;

  // The printer of print runs (not owned); none: the default printer.
  void SetPrinter(QPrinter* Value);
  QPrinter* Printer() const { return FPrinter; }

  int Copies() const { return FCopies; }
  void SetCopies(int V) { FCopies = std::max(1, V); }
  THeader& Header() { return *FHeader; }
  TFooter& Footer() { return *FFooter; }
  void SetHeader(const THeaderFooter& V) { FHeader->Assign(V); }
  void SetFooter(const THeaderFooter& V) { FFooter->Assign(V); }
  TInkEditPrintMargins& Margins() { return *FMargins; }
  void SetMargins(const TInkEditPrintMargins& V) { FMargins->Assign(V); }
  const QStringList& Lines() const { return FLines; }
  void SetLines(const QStringList& Value);
  const TInkPrintFont& Font() const { return FFont; }
  void SetFont(const TInkPrintFont& Value);
  QString Title() const { return FTitle; }
  void SetTitle(const QString& V) { FTitle = V; }
  QString DocTitle() const { return FDocTitle; }
  void SetDocTitle(const QString& V) { FDocTitle = V; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool V) { FWrap = V; FPagesCounted = false; }
  bool Highlight() const { return FHighlight; }
  void SetHighlight(bool V) { FHighlight = V; }
  bool SelectedOnly() const { return fSelectedOnly; }
  void SetSelectedOnly(bool V) { fSelectedOnly = V; FPagesCounted = false; }
  bool Colors() const { return FColors; }
  void SetColors(bool V) { FColors = V; }
  bool LineNumbers() const { return FLineNumbers; }
  void SetLineNumbers(bool V) { FLineNumbers = V; FPagesCounted = false; }
  int LineOffset() const { return FLineOffset; }
  void SetLineOffset(int V) { FLineOffset = V; FPagesCounted = false; }
  int PageOffset() const { return FPageOffset; }
  void SetPageOffset(int V) { FPageOffset = V; }
  TInkCustomHighlighter* Highlighter() const { return FHighlighter.data(); }
  void SetHighlighter(TInkCustomHighlighter* Value);
  bool LineNumbersInMargin() const { return FLineNumbersInMargin; }
  void SetLineNumbersInMargin(bool V) { FLineNumbersInMargin = V; FPagesCounted = false; }
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int V) { FTabWidth = std::max(1, V); }
  TColor Color() const { return FDefaultBG; }
  void SetColor(TColor V) { FDefaultBG = V; }
  TInkEditPrinterInfo& PrinterInfo() { return *FPrinterInfo; }
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAbort; }
  // Layout results.
  int CharWidth() const { return FCharWidth; }
  int LineHeight() const { return FLineHeight; }
  int MaxCol() const { return FMaxCol; }
  int MaxWidth() const { return FMaxWidth; }
  int PageFirstLine(int PageNumber) const { return FPages.at(static_cast<size_t>(PageNumber - 1)).FirstLine; }

  TPrintLineEvent OnPrintLine;
  TPrintStatusEvent OnPrintStatus;

 protected:
  virtual void RaisePrintStatus(TInkPrintStatus Status, int PageNumber, bool& Abort);
  virtual void RaisePrintLine(int LineNumber, int PageNumber);

 private:
  void ComputeLineRanges();
  void PrepareLayout(QPainter& ACanvas);
  void CountPages(QPainter& ACanvas);
  void PrintOnePage(QPainter& ACanvas, int PageNumber);
  void PrintOneLine(QPainter& ACanvas, const QString& Text, int LineIndex);
  void PrintLineNumber(QPainter& ACanvas);
  void PrintLineText(QPainter& ACanvas, const QString& Text, int LineIndex, const std::vector<TWrapPos>& Wraps);
  void DrawTextRun(QPainter& ACanvas, int X, int Y, QString Text);
  void DrawTokenAcrossRows(QPainter& ACanvas, const QString& Token, int TokenPos, int& RowStart, size_t& WrapIndex,
                           const std::vector<TWrapPos>& Wraps, int ExpandedCol);
  // The text of line Index that is printed (the selected part with SelectedOnly).
  QString PrintedText(int Index) const;
  bool LineInSelection(int Index) const;
  std::vector<TWrapPos> WrapsFor(const QString& Text) const;
  int TextWidth(QPainter& ACanvas, const QString& Text) const;
  int PrintResolution();

  int FCopies = 1;
  std::unique_ptr<TFooter> FFooter;
  std::unique_ptr<THeader> FHeader;
  QStringList FLines;
  std::vector<std::intptr_t> FLineRanges;
  std::unique_ptr<TInkEditPrintMargins> FMargins;
  int FPageCount = 0;
  TInkPrintFont FFont;
  QString FTitle, FDocTitle;
  std::unique_ptr<TInkEditPrinterInfo> FPrinterInfo;
  std::vector<TPageLine> FPages;
  int FCharWidth = 0;
  int FMaxLeftChar = 1024;
  bool FWrap = true;
  int FYPos = 0;
  int FLineHeight = 0;
  bool FHighlight = true;
  bool FColors = false;
  QPointer<TInkCustomHighlighter> FHighlighter;
  bool FInkOK = false;
  bool FLineNumbers = false;
  int FLineNumber = 0;
  int FLineOffset = 0;
  bool FAbort = false;
  bool FPrinting = false;
  TColor FDefaultBG = clWhite;
  int FPageOffset = 0;
  bool FRangesOK = false;
  int FMaxWidth = 0;
  int FMaxCol = 0;
  bool FPagesCounted = false;
  bool FLineNumbersInMargin = false;
  int FTabWidth = 8;
  TColor fFontColor = clBlack;
  bool fSelectedOnly = false;
  bool fSelAvail = false;
  TInkSelectionMode fSelMode = smNormal;
  TBufferCoord fBlockBegin, fBlockEnd;
  QFont FTextFont;  // Font sized for the printer's resolution
  QPrinter* FPrinter = nullptr;
};
