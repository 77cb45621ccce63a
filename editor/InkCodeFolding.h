// Options of code folding. Unlike the other option objects its change event
// tells what the change needs (enable, repaint, rescan), and every setter
// fires it, changed or not.
#pragma once

#include "editor/InkColors.h"
#include "editor/InkFoldRanges.h"
#include "editor/InkPersistent.h"

#include <cstdint>
#include <functional>

// One value is sent per event. They are not bit flags: fcEnabled is 0 and would vanish if combined
// with another.
enum TInkCodeFoldingChanges : std::uint8_t { fcEnabled = 0, fcRefresh = 1, fcRescan = 2 };
enum TInkCollapsingMarkStyle : std::uint8_t { msSquare = 0, msEllipse = 1 };

// Holds the folding options and reports through OnChange. Simple setters go through Set, while the
// two bar colour setters resolve clDefault first and then call Fire themselves.
class TInkCodeFolding : public TInkPersistent {
 public:
  using TCodeFoldingChangeEvent = std::function<void(TInkCodeFoldingChanges Event)>;

  TInkCodeFolding();
  const char* ClassName() const override { return "TInkCodeFolding"; }
  void Assign(const TInkPersistent& Source) override;

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool Value) { Set(fEnabled, Value, fcEnabled); }
  bool CollapsedCodeHint() const { return fCollapsedCodeHint; }
  void SetCollapsedCodeHint(bool Value) { Set(fCollapsedCodeHint, Value, fcRefresh); }
  TColor CollapsedLineColor() const { return fCollapsedLineColor; }
  void SetCollapsedLineColor(TColor Value) { Set(fCollapsedLineColor, Value, fcRefresh); }
  TInkCollapsingMarkStyle CollapsingMarkStyle() const { return fCollapsingMarkStyle; }
  void SetCollapsingMarkStyle(TInkCollapsingMarkStyle Value) { Set(fCollapsingMarkStyle, Value, fcRefresh); }
  TColor FolderBarColor() const { return fFolderBarColor; }
  // clDefault becomes the button face made 5 points lighter.
  void SetFolderBarColor(TColor Value);
  TColor FolderBarLinesColor() const { return fFolderBarLinesColor; }
  // clDefault becomes the button face made 20 points darker.
  void SetFolderBarLinesColor(TColor Value);
  bool HighlighterFoldRegions() const { return fHighlighterFoldRegions; }
  // This setter and SetCaseSensitive ask for a rescan, where the purely visual options ask only
  // for a repaint.
  void SetHighlighterFoldRegions(bool Value) { Set(fHighlighterFoldRegions, Value, fcRescan); }
  bool HighlightIndentGuides() const { return fHighlightIndentGuides; }
  void SetHighlightIndentGuides(bool Value) { Set(fHighlightIndentGuides, Value, fcRefresh); }
  bool IndentGuides() const { return fIndentGuides; }
  void SetIndentGuides(bool Value) { Set(fIndentGuides, Value, fcRefresh); }
  bool ShowCollapsedLine() const { return fShowCollapsedLine; }
  void SetShowCollapsedLine(bool Value) { Set(fShowCollapsedLine, Value, fcRefresh); }
  bool CaseSensitive() const { return fCaseSensitive; }
  void SetCaseSensitive(bool Value) { Set(fCaseSensitive, Value, fcRescan); }
  // Gives direct access to the regions. Nothing in this class fires OnChange for edits made
  // through this reference, whereas Assign replaces the regions and fires fcRescan.
  TFoldRegions& FoldRegions() { return fFoldRegions; }
  const TFoldRegions& FoldRegions() const { return fFoldRegions; }

  // May be left empty. It is called synchronously from within the setter.
  TCodeFoldingChangeEvent OnChange;

 private:
  // Stores before firing, so a listener that reads the getter already sees the new value. Both
  // arguments must have the same type T, or deduction fails.
  template <typename T>
  void Set(T& field, T value, TInkCodeFoldingChanges event) {
    field = value;
    Fire(event);
  }
  void Fire(TInkCodeFoldingChanges event) {
    if (OnChange) OnChange(event);
  }

  bool fEnabled = false;
  bool fCollapsedCodeHint = true;
  TColor fCollapsedLineColor = clDefault;
  TInkCollapsingMarkStyle fCollapsingMarkStyle = msSquare;
  // Stays clDefault until SetFolderBarColor or Assign replaces it.
  TColor fFolderBarColor = clDefault;
  // Has no initializer here because the constructor computes it from the button face.
  TColor fFolderBarLinesColor;
  bool fHighlighterFoldRegions = true;
  bool fHighlightIndentGuides = true;
  bool fIndentGuides = true;
  bool fShowCollapsedLine = true;
  bool fCaseSensitive = false;
  TFoldRegions fFoldRegions;
};
