/*
 * Lays text out on pages and paints them to a printer or a given painter, with optional wrapping,
 * line numbers and highlighting. Changing the text, font, highlighter or printer marks the page
 * count as stale; PrepareLayout then measures the font and margins, and CountPages records the
 * first line of each page. PrintOnePage walks those lines, and PrintOneLine and PrintLineText draw
 * them while moving the shared position FYPos down. Counting and drawing must use the same text
 * and wrap test, or the page breaks would not match the output.
 */
#include "editor/print/InkEditPrint.h"

#include "editor/InkCanvasText.h"
#include "editor/highlight/InkHighlighter.h"
#include "editor/highlight/InkHighlighterAttributes.h"
#include "editor/print/InkPrintStream.h"
#include "editor/widget/InkEdit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

// Tried first; the second set serves lines where this one gives no break. The break character
// stays at the end of its row.
const QString BreakChars1 = QStringLiteral("\t ,-");
const QString BreakChars2 = QStringLiteral(").;");
constexpr QChar Filler(0xE000);

TInkPrintFont DefaultTextFont() {
  TInkPrintFont f;
  f.Font = QFont(QStringLiteral("Courier New"));
  if (!QFontInfo(f.Font).fixedPitch()) f.Font = QFont(QStringLiteral("DejaVu Sans Mono"));
  f.Font.setPointSize(10);
  return f;
}

// Cuts without regard to words: 25 characters at MaxCol 10 give breaks at 10 and 20. MaxCol must
// be above 0 for the loop to advance, which CountPages ensures for FMaxCol.
void SplitAtColumns(const QString& Line, int MaxCol, std::vector<TWrapPos>& Positions) {
  Positions.clear();
  for (int p = MaxCol; p < Line.size(); p += MaxCol) Positions.push_back({p});
}

}  // namespace

// A position is the 1-based index of a row's last character. With "aaa bbb ccc" and MaxCol 5, the
// row overflows at i = 6 and is cut after the blank at 4; the next overflows at i = 10 and is cut
// at 8. Returns true if the line fits or a break was found.
bool FindWrapPositions(const QString& Line, const QString& BreakChars, int MaxCol, std::vector<TWrapPos>& Positions) {
  Positions.clear();
  const int len = static_cast<int>(Line.size());
  if (len <= MaxCol || MaxCol <= 0) return len <= MaxCol;
  int last = 0;
  int candidate = 0;
  for (int i = 1; i <= len; ++i) {
    const bool isBreak = BreakChars.contains(Line.at(i - 1));
    if (i - last <= MaxCol) {
      if (isBreak) candidate = i;
      continue;
    }
    if (candidate > last) {
      Positions.push_back({candidate});
      last = candidate;
      candidate = 0;
      if (len - last <= MaxCol) break;
      // the character at i is not a candidate of the new row
    } else if (isBreak) {
      candidate = i;  // a row without a break character grows to the next one
    }
  }
  return !Positions.empty();
}

TInkEditPrint::TInkEditPrint(QObject* AOwner)
    : QObject(AOwner),
      FFooter(std::make_unique<TFooter>()),
      FHeader(std::make_unique<THeader>()),
      FMargins(std::make_unique<TInkEditPrintMargins>()),
      FFont(DefaultTextFont()),
      FPrinterInfo(std::make_unique<TInkEditPrinterInfo>()) {}

TInkEditPrint::~TInkEditPrint() = default;

void TInkEditPrint::SetPrinter(QPrinter* Value) {
  FPrinter = Value;
  FPrinterInfo->SetPrinter(Value);
  FPagesCounted = false;
}

// Copies text, font and selection, so later edits do not show until the next call; the highlighter
// is shared, not copied. Null is ignored.
void TInkEditPrint::SetInkEdit(TCustomInkEdit* Value) {
  if (!Value) return;
  SetHighlighter(Value->Highlighter());
  TInkPrintFont f;
  f.Font = Value->Font();
  // A Qt font set in pixels has no positive point size, so it is converted at 96 dots per inch: 16
  // pixels become 12 points.
  if (f.Font.pointSizeF() <= 0) f.Font.setPointSizeF(Value->Font().pixelSize() * 72.0 / 96.0);
  f.Color = InkColorToRGB(Value->FontColor());
  SetFont(f);
  SetTabWidth(Value->TabWidth());
  // Must follow the tab width, because SetLines expands tabs as it copies.
  SetLines(Value->Lines().ToStringList());
  fSelAvail = Value->SelAvail();
  fBlockBegin = Value->BlockBegin();
  fBlockEnd = Value->BlockEnd();
  fSelMode = Value->ActiveSelectionMode();
}

void TInkEditPrint::SetLines(const QStringList& Value) {
  const TTabExpanderProc expand = ChooseTabExpander(FTabWidth);
  FLines.clear();
  FLines.reserve(Value.size());
  for (const QString& l : Value) {
    QString s = expand(l, FTabWidth);
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    FLines << s;
  }
  FRangesOK = false;
  FPagesCounted = false;
}

void TInkEditPrint::SetFont(const TInkPrintFont& Value) {
  FFont = Value;
  FPagesCounted = false;
}

void TInkEditPrint::SetHighlighter(TInkCustomHighlighter* Value) {
  FHighlighter = Value;
  FRangesOK = false;
  FPagesCounted = false;
}

// Abort is reset first, so only the handler can set it. The printer job itself is cancelled only
// during PrintRange, when FPrinting is true.
void TInkEditPrint::RaisePrintStatus(TInkPrintStatus Status, int PageNumber, bool& Abort) {
  Abort = false;
  if (OnPrintStatus) OnPrintStatus(this, Status, PageNumber, Abort);
  if (Abort && FPrinting && FPrinter) FPrinter->abort();
}

void TInkEditPrint::RaisePrintLine(int LineNumber, int PageNumber) {
  if (OnPrintLine) OnPrintLine(this, LineNumber, PageNumber);
}

// Entry i is the highlighter state at the start of line i, found by scanning line i - 1 to its
// end. A page can then start inside a multi-line construct without rescanning what precedes it.
// The result is kept until lines or highlighter change.
void TInkEditPrint::ComputeLineRanges() {
  if (FRangesOK) return;
  FLineRanges.assign(static_cast<size_t>(FLines.size()), 0);
  if (FHighlighter && !FLines.isEmpty()) {
    FHighlighter->ResetRange();
    FLineRanges[0] = FHighlighter->GetRange();
    for (int i = 1; i < FLines.size(); ++i) {
      FHighlighter->SetLine(FLines.at(i - 1), i - 1);
      FHighlighter->NextToEol();
      FLineRanges[static_cast<size_t>(i)] = FHighlighter->GetRange();
    }
  }
  FRangesOK = true;
}

int TInkEditPrint::PrintResolution() { return FPrinterInfo->YPixPrInch(); }

int TInkEditPrint::TextWidth(QPainter& ACanvas, const QString& Text) const {
  // Every character takes whole cells, as it is drawn.
  if (FCharWidth <= 0) return CanvasTextWidth(ACanvas, Text);
  const QFontMetrics fm = ACanvas.fontMetrics();
  int w = 0;
  // Rounds up to whole cells, at least one: with FCharWidth 10, an advance of 12 gives (12 + 9) /
  // 10 = 2 cells, or 20.
  for (QChar c : Text) w += FCharWidth * std::max(1, (fm.horizontalAdvance(c) + FCharWidth - 1) / FCharWidth);
  return w;
}

// The order matters: CountPages needs the margins and line height set before it, and the header
// and footer need the finished page count.
void TInkEditPrint::PrepareLayout(QPainter& ACanvas) {
  fFontColor = FFont.Color;
  const int ppi = PrintResolution();
  FHeader->SetPixPrInch(ppi);
  FFooter->SetPixPrInch(ppi);
  FTextFont = FFont.ForResolution(ppi);
  // Cells are measured with all styles on, to leave room for styled tokens in the same grid.
  QFont all = FTextFont;
  all.setBold(true);
  all.setItalic(true);
  all.setUnderline(true);
  all.setStrikeOut(true);
  const QFontMetrics fmAll(all);
  FCharWidth = std::max(1, fmAll.averageCharWidth());
  FLineHeight = std::max(1, fmAll.height() + fmAll.leading());
  ACanvas.setFont(FTextFont);
  FMargins->InitPage(ACanvas, 1, *FPrinterInfo, FLineNumbers, FLineNumbersInMargin,
                     static_cast<int>(FLines.size()) + FLineOffset);
  CountPages(ACanvas);
  FHeader->InitPrint(ACanvas, FPageCount, FTitle, FMargins.get());
  FFooter->InitPrint(ACanvas, FPageCount, FTitle, FMargins.get());
  FInkOK = FHighlight && FHighlighter && !FLines.isEmpty();
}

void TInkEditPrint::UpdatePages(QPainter& ACanvas) {
  FPrinterInfo->UpdatePrinter();
  PrepareLayout(ACanvas);
}

// Each attempt runs only if the one before found no break, and each clears the list itself. The
// last one cuts at fixed columns.
std::vector<TWrapPos> TInkEditPrint::WrapsFor(const QString& Text) const {
  std::vector<TWrapPos> w;
  if (!FindWrapPositions(Text, BreakChars1, FMaxCol, w) && !FindWrapPositions(Text, BreakChars2, FMaxCol, w))
    SplitAtColumns(Text, FMaxCol, w);
  return w;
}

bool TInkEditPrint::LineInSelection(int Index) const {
  const int line = Index + 1;
  const int first = std::min(fBlockBegin.Line, fBlockEnd.Line);
  const int last = std::max(fBlockBegin.Line, fBlockEnd.Line);
  return line >= first && line <= last;
}

// Columns count from 1 and the end is excluded: a normal block from Char 3 to 6 on one line gives
// mid(2, 3). Lines inside such a block are taken whole, while a column block cuts each line at the
// same two columns.
QString TInkEditPrint::PrintedText(int Index) const {
  const QString& s = FLines.at(Index);
  if (!fSelectedOnly || fSelMode == smLine) return s;
  const TBufferCoord bb = std::min(fBlockBegin, fBlockEnd);
  const TBufferCoord be = std::max(fBlockBegin, fBlockEnd);
  const int line = Index + 1;
  const bool column = fSelMode == smColumn;
  // In a column block the left edge may belong to the lower end, so columns are sorted separately
  // from lines.
  const int from = (column || line == bb.Line) ? (column ? std::min(fBlockBegin.Char, fBlockEnd.Char) : bb.Char) : 1;
  const int to = (column || line == be.Line) ? (column ? std::max(fBlockBegin.Char, fBlockEnd.Char) : be.Char)
                                             : static_cast<int>(s.size()) + 1;
  return s.mid(from - 1, std::max(0, to - from));
}

void TInkEditPrint::CountPages(QPainter& ACanvas) {
  const int width = FMargins->PRight - FMargins->PLeft;
  const QFontMetrics fm(FTextFont);
  const int w = std::max(1, fm.horizontalAdvance(QLatin1Char('W')));
  // A full row must stay narrower than the print area. With width 600 and a W of 10, the division
  // gives 60, which fills it exactly, so FMaxCol drops to 59 and FMaxWidth is 590.
  FMaxCol = std::max(0, width / w);
  while (FMaxCol > 0 && fm.horizontalAdvance(QString(FMaxCol, QLatin1Char('W'))) >= width) --FMaxCol;
  FMaxWidth = fm.horizontalAdvance(QString(FMaxCol, QLatin1Char('W')));
  FMaxCol = std::max(1, FMaxCol);

  ComputeLineRanges();
  FPages.clear();
  // One page exists even for empty text, so its header and footer are still printed.
  FPages.push_back({0});
  int y = FMargins->PTop;
  int first = 0, last = static_cast<int>(FLines.size()) - 1;
  if (fSelectedOnly && fSelAvail) {
    first = std::min(fBlockBegin.Line, fBlockEnd.Line) - 1;
    last = std::min(last, std::max(fBlockBegin.Line, fBlockEnd.Line) - 1);
    FPages[0].FirstLine = std::max(0, first);
  }
  ACanvas.setFont(FTextFont);
  for (int i = std::max(0, first); i <= last; ++i) {
    const QString text = PrintedText(i);
    // The second test keeps a page from staying empty. With PTop 100, PBottom 1000 and rows of
    // 300, lines start at 100, 400 and 700; a fourth would end at 1300, so it opens a new page.
    if (y + FLineHeight > FMargins->PBottom && i > FPages.back().FirstLine) {
      FPages.push_back({i});
      y = FMargins->PTop;
    }
    if (FWrap && TextWidth(ACanvas, text) > FMaxWidth) y += FLineHeight * static_cast<int>(WrapsFor(text).size());
    y += FLineHeight;
  }
  FPageCount = static_cast<int>(FPages.size());
  FPagesCounted = true;
}

// Without a valid count, a tiny off-screen image provides a painter to measure with; no text is
// drawn on it.
int TInkEditPrint::PageCount() {
  if (FPagesCounted) return FPageCount;
  QImage screen(16, 16, QImage::Format_RGB32);
  QPainter p(&screen);
  if (!p.isActive()) return 0;
  UpdatePages(p);
  return FPageCount;
}

// Places characters one by one on the cell grid, so columns line up whatever the glyph widths.
// Text is a copy because its end is cut to fit FMaxWidth.
void TInkEditPrint::DrawTextRun(QPainter& ACanvas, int X, int Y, QString Text) {
  while (!Text.isEmpty() && TextWidth(ACanvas, Text) > FMaxWidth) Text.chop(1);
  const QFontMetrics fm = ACanvas.fontMetrics();
  int x = X;
  const int baseline = Y + fm.ascent();
  for (int i = 0; i < Text.size(); ++i) {
    QString ch = Text.mid(i, 1);
    // A surrogate pair must be drawn as one string; i++ steps over its second half.
    if (Text.at(i).isHighSurrogate() && i + 1 < Text.size()) ch = Text.mid(i++, 2);
    ACanvas.drawText(QPoint(x, baseline), ch);
    x += FCharWidth * std::max(1, (fm.horizontalAdvance(ch) + FCharWidth - 1) / FCharWidth);
  }
}

void TInkEditPrint::PrintLineNumber(QPainter& ACanvas) {
  ACanvas.save();
  QFont f = FTextFont;
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  ACanvas.setFont(f);
  const QString s = QString::number(FLineNumber + FLineOffset) + QStringLiteral(": ");
  const int w = CanvasTextWidth(ACanvas, s);
  ACanvas.fillRect(QRect(FMargins->PLeft - w, FYPos, w, FLineHeight), TColorToQColor(FDefaultBG));
  ACanvas.setPen(Qt::black);
  CanvasTextOut(ACanvas, FMargins->PLeft - w, FYPos, s);
  ACanvas.restore();
}

// Splits a token at the row breaks and keeps the caller's row state current. With TokenPos 8, six
// characters and a break at 10, take is min(6, 10 - 8) = 2; the other four go to the next row, and
// RowStart becomes 10. After the last break INT_MAX lets the rest through at once.
void TInkEditPrint::DrawTokenAcrossRows(QPainter& ACanvas, const QString& Token, int TokenPos, int& RowStart,
                                        size_t& WrapIndex, const std::vector<TWrapPos>& Wraps, int ExpandedCol) {
  int pos = TokenPos;  // 0-based position of the piece's first character
  int rest = 0;
  int x = FMargins->PLeft + FCharWidth * ExpandedCol;
  while (rest < Token.size()) {
    const int rowEnd = WrapIndex < Wraps.size() ? Wraps[WrapIndex].Index : INT_MAX;  // 1-based last character
    const int take = std::min(static_cast<int>(Token.size()) - rest, rowEnd - pos);
    DrawTextRun(ACanvas, x, FYPos, Token.mid(rest, take));
    rest += take;
    pos += take;
    if (rest < Token.size()) {
      FYPos += FLineHeight;
      ++WrapIndex;
      RowStart = pos;
      x = FMargins->PLeft;
    }
  }
}

// Leaves FYPos on the last row drawn; PrintOneLine adds the final step. Text without highlighting
// is cut at the breaks, otherwise tokens are placed one by one.
void TInkEditPrint::PrintLineText(QPainter& ACanvas, const QString& Text, int LineIndex,
                                  const std::vector<TWrapPos>& Wraps) {
  if (!FInkOK) {
    int start = 0;
    for (size_t k = 0; k <= Wraps.size(); ++k) {
      const int end = k < Wraps.size() ? Wraps[k].Index : static_cast<int>(Text.size());
      ACanvas.setPen(TColorToQColor(fFontColor));
      DrawTextRun(ACanvas, FMargins->PLeft, FYPos, Text.mid(start, end - start));
      start = end;
      if (k < Wraps.size()) FYPos += FLineHeight;
    }
    return;
  }
  const QFont saved = ACanvas.font();
  const QFontMetrics fm(FTextFont);
  QString expanded;
  // Builds a text with one character per cell: a two-cell glyph gets one filler before it.
  // PosToExpandedPos can then turn a token position into a column.
  for (QChar c : Text) {
    const int cells = std::max(1, (fm.horizontalAdvance(c) + FCharWidth - 1) / FCharWidth);
    for (int k = 1; k < cells; ++k) expanded += Filler;
    expanded += c;
  }
  // Restores the state saved by ComputeLineRanges, so constructs opened on earlier lines keep
  // their colours.
  FHighlighter->SetRange(FLineRanges.at(static_cast<size_t>(LineIndex)));
  FHighlighter->SetLineExpandedAtWideGlyphs(Text, expanded, LineIndex);
  int rowStart = 0;
  size_t wrapIndex = 0;
  while (!FHighlighter->GetEol()) {
    const QString token = FHighlighter->GetToken();
    const int pos = FHighlighter->GetTokenPos();
    TInkHighlighterAttributes* attr = FHighlighter->GetTokenAttribute();
    QFont f = FTextFont;
    TColor fg = fFontColor, bg = FDefaultBG;
    if (attr) {
      const TFontStyles st = attr->Style();
      f.setBold(st.contains(fsBold));
      f.setItalic(st.contains(fsItalic));
      f.setUnderline(st.contains(fsUnderline));
      f.setStrikeOut(st.contains(fsStrikeOut));
      // Without FColors the font styles still apply. A colour of clNone keeps the default.
      if (FColors) {
        if (attr->Foreground() != clNone) fg = attr->Foreground();
        if (attr->Background() != clNone) bg = attr->Background();
      }
    }
    ACanvas.setFont(f);
    ACanvas.setPen(TColorToQColor(InkColorToRGB(fg)));
    bool drawn = false;
    if (wrapIndex < Wraps.size()) {
      const int rowLast = Wraps[wrapIndex].Index;  // 1-based
      // pos counts from 0 and rowLast from 1: with a break at 10, a token at pos 10 is the 11th
      // character and opens the next row.
      if (pos + 1 > rowLast) {
        FYPos += FLineHeight;
        rowStart = pos;
        ++wrapIndex;
      } else if (pos + token.size() > rowLast) {
        const int col = FHighlighter->PosToExpandedPos(pos) - FHighlighter->PosToExpandedPos(rowStart);
        const QRect cell(FMargins->PLeft + FCharWidth * col, FYPos, FCharWidth * static_cast<int>(token.size()),
                         FLineHeight);
        if (bg != FDefaultBG) ACanvas.fillRect(cell, TColorToQColor(InkColorToRGB(bg)));
        DrawTokenAcrossRows(ACanvas, token, pos, rowStart, wrapIndex, Wraps, col);
        drawn = true;
      }
    }
    if (!drawn) {
      const int col = FHighlighter->PosToExpandedPos(pos) - FHighlighter->PosToExpandedPos(rowStart);
      const int x = FMargins->PLeft + FCharWidth * col;
      if (bg != FDefaultBG)
        ACanvas.fillRect(QRect(x, FYPos, TextWidth(ACanvas, token), FLineHeight), TColorToQColor(InkColorToRGB(bg)));
      DrawTextRun(ACanvas, x, FYPos, token);
    }
    FHighlighter->Next();
  }
  ACanvas.setFont(saved);
}

void TInkEditPrint::PrintOneLine(QPainter& ACanvas, const QString& Text, int LineIndex) {
  // Drawn first, while FYPos is still at the line's first row.
  if (FLineNumbers) PrintLineNumber(ACanvas);
  ACanvas.setFont(FTextFont);
  std::vector<TWrapPos> wraps;
  // Must stay the same test as in CountPages.
  if (FWrap && TextWidth(ACanvas, Text) > FMaxWidth) wraps = WrapsFor(Text);
  PrintLineText(ACanvas, Text, LineIndex, wraps);
  FYPos += FLineHeight;
}

void TInkEditPrint::PrintOnePage(QPainter& ACanvas, int PageNumber) {
  RaisePrintStatus(psNewPage, PageNumber, FAbort);
  if (FAbort) return;
  ACanvas.save();
  FMargins->InitPage(ACanvas, PageNumber, *FPrinterInfo, FLineNumbers, FLineNumbersInMargin,
                     static_cast<int>(FLines.size()) + FLineOffset);
  ACanvas.fillRect(QRect(QPoint(FMargins->PLeft, FMargins->PTop), QPoint(FMargins->PRight, FMargins->PBottom)),
                   TColorToQColor(InkColorToRGB(FDefaultBG)));
  FHeader->Print(ACanvas, PageNumber + FPageOffset);
  FYPos = FMargins->PTop;
  if (PageNumber >= 1 && PageNumber <= static_cast<int>(FPages.size())) {
    const int first = FPages[static_cast<size_t>(PageNumber - 1)].FirstLine;
    // The last page runs to the end of the text, so when only a selection is printed, the lines
    // below it are dropped inside the loop.
    const int end = PageNumber < static_cast<int>(FPages.size()) ? FPages[static_cast<size_t>(PageNumber)].FirstLine
                                                                  : static_cast<int>(FLines.size());
    for (int i = first; i < end; ++i) {
      FLineNumber = i + 1;
      if (fSelectedOnly && !LineInSelection(i)) continue;
      PrintOneLine(ACanvas, PrintedText(i), i);
      RaisePrintLine(FLineNumber, PageNumber);
    }
  }
  FFooter->Print(ACanvas, PageNumber + FPageOffset);
  ACanvas.restore();
}

void TInkEditPrint::PrintToCanvas(QPainter& ACanvas, int PageNumber) {
  FAbort = false;
  // The page table must exist before PrintOnePage reads it.
  if (!FPagesCounted) PageCount();
  ACanvas.save();
  PrintOnePage(ACanvas, PageNumber);
  ACanvas.restore();
}

// Pages count from 1, and a negative EndPage means the last page. A request for the selection
// alone does nothing if there is none.
void TInkEditPrint::PrintRange(int StartPage, int EndPage) {
  if (fSelectedOnly && !fSelAvail) return;
  std::unique_ptr<QPrinter> own;
  QPrinter* printer = FPrinter;
  if (!printer) {
    own = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer = own.get();
    FPrinter = printer;
    FPrinterInfo->SetPrinter(printer);
  }
  // Resets the job's state on every way out, also when begin fails. Being declared after own, it
  // is destroyed before it, so FPrinter is cleared while the temporary printer still exists.
  struct TRestore {
    TInkEditPrint* p;
    bool own;
    ~TRestore() {
      p->FPrinting = false;
      if (own) {
        p->FPrinter = nullptr;
        p->FPrinterInfo->SetPrinter(nullptr);
        p->FPagesCounted = false;
      }
    }
  } restore{this, own != nullptr};
  FPrinting = true;
  FAbort = false;
  printer->setDocName(FDocTitle.isEmpty() ? FTitle : FDocTitle);
  QPainter canvas;
  if (!canvas.begin(printer)) throw EInkError(QStringLiteral("The printer could not start the print job."));
  RaisePrintStatus(psBegin, StartPage, FAbort);
  if (!FAbort) {
    UpdatePages(canvas);
    const int last = EndPage < 0 ? FPageCount : std::min(EndPage, FPageCount);
    for (int copy = 1; copy <= FCopies && !FAbort; ++copy) {
      for (int p = StartPage; p <= last && !FAbort; ++p) {
        PrintOnePage(canvas, p);
        // No break follows the very last page: three pages in two copies need 2 * 3 - 1 = 5
        // breaks.
        if (!FAbort && (p < last || copy < FCopies)) printer->newPage();
      }
    }
    if (!FAbort) {
      RaisePrintStatus(psEnd, last, FAbort);
    }
  }
  canvas.end();
}

// The order of the fields is the format, and LoadFromStream must follow it. Text, font and
// selection are not stored.
void TInkEditPrint::SaveToStream(QIODevice& S) const {
  using namespace InkPrintStream;
  FHeader->SaveToStream(S);
  FFooter->SaveToStream(S);
  FMargins->SaveToStream(S);
  WriteWide(S, FTitle);
  WriteWide(S, FDocTitle);
  WriteU8(S, FWrap);
  WriteU8(S, FHighlight);
  WriteU8(S, FColors);
  WriteU8(S, FLineNumbers);
  WriteI32(S, FLineOffset);
  WriteI32(S, FPageOffset);
}

void TInkEditPrint::LoadFromStream(QIODevice& S) {
  using namespace InkPrintStream;
  // Read into copies so that a damaged record changes nothing.
  THeader header;
  TFooter footer;
  TInkEditPrintMargins margins;
  header.LoadFromStream(S);
  footer.LoadFromStream(S);
  margins.LoadFromStream(S);
  const QString title = ReadWide(S);
  const QString docTitle = ReadWide(S);
  // Declarators in one declaration are evaluated from left to right, so the bytes are consumed in
  // the order they were written.
  const bool wrap = ReadU8(S), highlight = ReadU8(S), colors = ReadU8(S), numbers = ReadU8(S);
  const int lineOffset = ReadI32(S), pageOffset = ReadI32(S);
  FHeader->Assign(header);
  FFooter->Assign(footer);
  FMargins->Assign(margins);
  FTitle = title;
  FDocTitle = docTitle;
  FWrap = wrap;
  FHighlight = highlight;
  FColors = colors;
  FLineNumbers = numbers;
  FLineOffset = lineOffset;
  FPageOffset = pageOffset;
  // Margins and wrapping change the layout, so the pages must be counted anew.
  FPagesCounted = false;
}
