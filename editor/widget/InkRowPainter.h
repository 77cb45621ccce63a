// The painting of text rows, one step a method: the editor control (or its
// minimap) hands every display row to a row painter, which gathers the row's
// highlighted tokens into runs of one look, paints each run (split where the
// selection starts or ends), fills the row behind the text, draws the arrows
// of tabs and the right margin. Everything a step reads or leaves for the next
// is in the painter's state, not in locals shared between steps.
#pragma once

#include "editor/InkTypes.h"
#include "editor/highlight/InkStyleTypes.h"
#include "editor/widget/InkCaretSelection.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class QPainter;
class TCustomInkEdit;
class TheTextDrawer;
class TInkCustomHighlighter;
class TInkHighlighterAttributes;

// What stays the same for every row of one paint.
struct TInkRowPaintSetup {
  bool Minimap = false;
  int FirstCol = 1;          // the first and last display columns painted
  int LastCol = 1;
  int CharWidth = 1;         // a cell of the drawer's grid
  int OriginX = 0;           // the x of column 1
  bool RightEdge = false;    // the margin line is inside the clip
  int RightEdgeX = 0;
};

// One token of a highlighted line: its 0-based position, its text and how it looks.
struct TInkLineToken {
  int Pos = 0;
  QString Text;
  TInkHighlighterAttributes* Attr = nullptr;
};

// The tokens of one line, read from the highlighter once for all its rows.
struct TInkLineTokens {
  std::vector<TInkLineToken> Tokens;
  bool ReachedEol = false;  // false when the scan stopped at the last painted column
};

// The state the steps share.
struct TInkRowPaintState {
  // The line being painted (1-based) and its colours.
  int Line = 0;
  bool CaretLine = false;
  bool SpecialLine = false;
  TColor Foreground = clNone, Background = clNone;
  TColor SelForeground = clNone, SelBackground = clNone;
  // The row: its selected columns, its rectangle and the part not yet painted.
  TInkRowSelection Selection;
  QRect LineRect, TokenRect;
  // The run being gathered: tokens of one look that are painted together.
  QString Token;
  int TokenCol = 0;  // 0-based column of the run's first character
  TColor TokenForeground = clNone, TokenBackground = clNone;
  TFontStyles TokenStyle;
};

class TInkRowPainter {
 public:
  TInkRowPainter(TCustomInkEdit& Edit, QPainter& Canvas, TheTextDrawer& Drawer, const TInkRowPaintSetup& Setup);

  const TInkRowPaintState& State() const { return FState; }
  int ColumnToPixelX(int Column) const { return FSetup.OriginX + (Column - 1) * FSetup.CharWidth; }

  // The line's colours: the special-line event's, else the editor's.
  void BeginLine(int Line, bool CaretLine);
  // A new row: its rectangle and selected columns; the run is empty.
  void BeginRow(const QRect& LineRect, const TInkRowSelection& Selection);
  // Adds a token at a 0-based column; a token of another look paints the run first.
  void AddToken(QStringView Token, int Column, TFontStyles Style, TColor Background, TColor Foreground);
  // Paints the gathered run, in up to three parts where the selection cuts it.
  void PaintToken();
  // Fills the row from the end of the painted text to the clip's right.
  void FillToEndOfLine();
  // One arrow per tab of the line (tabs kept in Text), centred over its blanks.
  void PaintTabArrows(const QString& Text, int FirstChar, int LastChar, int TabWidth);
  // The right margin from Top to Bottom.
  void PaintRightEdge(int Top, int Bottom);

  // Reads Text's tokens from the highlighter, from the range the previous line
  // left, up to the first token past LastChar (1-based).
  static void HighlightLine(TInkCustomHighlighter& Highlighter, const QString& Text, int Line,
                            std::intptr_t PreviousRange, bool FirstLine, int LastChar, TInkLineTokens& Out);

 private:
  void SetDrawingColors(bool Selected);
  void DrawTokenRun(int First, int Last);
  void UseMinimapViewColor();

  TCustomInkEdit& FEdit;
  QPainter& FCanvas;
  TheTextDrawer& FDrawer;
  TInkRowPaintSetup FSetup;
  TInkRowPaintState FState;
};
