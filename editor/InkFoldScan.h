// The fold scan: finds the foldable ranges of a text from its fold regions,
// passing over skip regions, and keeps them in step with edits. Lines are the
// buffer's lines (0-based in the list, 1-based in ranges). Collapsing and
// expanding are the control's; these routines keep collapsed ranges intact.
#pragma once

#include "editor/InkFoldRanges.h"

#include <QStringList>

#include <functional>

struct TInkFoldScanOptions {
  bool CaseSensitive = false;
  int TabWidth = 8;
  // The highlighter attribute's name at the 1-based (Char, Line); empty when
  // there is none. Bracket characters inside strings and comments open nothing.
  std::function<QString(int Line, int Char)> AttributeNameAt;
};

// Indent level of line Index: each tab counts 1, each complete group of
// TabWidth blanks counts 1; 0 beyond the list.
int GetLineIndentLevel(const QStringList& Strings, int Index, int TabWidth);
// The same white space in columns (a tab counts TabWidth, a blank 1).
int GetLeadingWhiteSpaceWidth(const QStringList& Strings, int Index, int TabWidth);
// Upper-cases the open and close texts in place (ASCII letters only),
// sub-regions included.
void UpperCaseFoldRegions(TFoldRegions& Regions);
// The first open or close text (sub-regions before their region) that Text contains.
bool FindFoldKeyword(const TFoldRegions& Regions, const QString& Text, bool CaseSensitive, QString& Keyword);

// Whether Text holds an open or close delimiter of a skip region (a string or
// comment), single-line comments only WithSingleLineComments.
bool HoldsSkipDelimiter(const QString& Text, const TSkipRegions& Skips, bool CaseSensitive,
                        bool WithSingleLineComments);
// Scans the whole text into the container (which should be empty).
void ScanForFoldRanges(TInkEditAllFoldRanges& Container, const QStringList& Strings, const TFoldRegions& Regions,
                       const TInkFoldScanOptions& Options);
// Empties the container, upper-cases the regions unless case-sensitive and
// scans. Collapsed ranges must have been expanded by the caller first.
void InitCodeFolding(TInkEditAllFoldRanges& Container, const QStringList& Strings, TFoldRegions& Regions,
                     const TInkFoldScanOptions& Options);
// Scans again while keeping collapsed ranges (and what they hide).
void ReScanForFoldRanges(TInkEditAllFoldRanges& Container, const QStringList& Strings, const TFoldRegions& Regions,
                         const TInkFoldScanOptions& Options);
// Scans again only the part of the text that the lines DirtyFrom..DirtyTo
// (1-based, the lines whose fold keywords changed) can affect: the inside of
// the innermost range around them, else of a range further out, or, outside
// every range, the stretch between the top-level ranges before and after
// them. A part qualifies when its borders hold no string or multi-line
// comment delimiter and its fresh ranges neither reach out of it nor close
// anything outside it, so the answer is the whole-text scan's. Answers false,
// changing nothing, when no part qualifies. LineText gives a 1-based line.
// MaxLines, when above 0, bounds the lines a part may have.
bool ReScanFoldRangesAround(TInkEditAllFoldRanges& Container, int DirtyFrom, int DirtyTo, int LineCount,
                            const std::function<QString(int Line)>& LineText, const TFoldRegions& Regions,
                            const TInkFoldScanOptions& Options, int MaxLines = 0);
// Keeps ranges in step with LineCount lines inserted (> 0) or deleted (< 0)
// at the 1-based CurrentLine without a scan; LineText and CaretChar are the
// changed line and the caret's 1-based character there.
void UpdateFoldRanges(TInkEditAllFoldRanges& Container, int CurrentLine, int LineCount, const QString& LineText,
                      int CaretChar, bool CaseSensitive);
