/*
 * Resolves the two folding bar colours and copies a whole set of folding options. A clDefault
 * passed to a colour setter is turned into a shade of the button face during the call, so the
 * getter then returns that shade.
 */
#include "editor/InkCodeFolding.h"

TInkCodeFolding::TInkCodeFolding() : fFolderBarLinesColor(DarkerColor(clBtnFace, 20)) {}

void TInkCodeFolding::SetFolderBarColor(TColor Value) {
  fFolderBarColor = Value == clDefault ? LighterColor(clBtnFace, 5) : Value;
  Fire(fcRefresh);
}

void TInkCodeFolding::SetFolderBarLinesColor(TColor Value) {
  fFolderBarLinesColor = Value == clDefault ? DarkerColor(clBtnFace, 20) : Value;
  Fire(fcRefresh);
}

void TInkCodeFolding::Assign(const TInkPersistent& Source) {
  const auto* src = dynamic_cast<const TInkCodeFolding*>(&Source);
  if (!src) return TInkPersistent::Assign(Source);
  // The fields are written directly, not through their setters, so a listener gets one fcRescan
  // after the last field is in place.
  fEnabled = src->fEnabled;
  fCollapsedCodeHint = src->fCollapsedCodeHint;
  fCollapsedLineColor = src->fCollapsedLineColor;
  fCollapsingMarkStyle = src->fCollapsingMarkStyle;
  fFolderBarColor = src->fFolderBarColor;
  fFolderBarLinesColor = src->fFolderBarLinesColor;
  fHighlighterFoldRegions = src->fHighlighterFoldRegions;
  fHighlightIndentGuides = src->fHighlightIndentGuides;
  fIndentGuides = src->fIndentGuides;
  fShowCollapsedLine = src->fShowCollapsedLine;
  fCaseSensitive = src->fCaseSensitive;
  fFoldRegions.Assign(src->fFoldRegions);
  Fire(fcRescan);
}
