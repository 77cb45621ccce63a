/*
 * Holds two structures: the definitions of foldable regions, copied as whole trees, and the fold
 * ranges found in a text. Every range is owned by the flat list fAllRanges of the container, while
 * the nesting is a tree of plain pointers, with the container's own fRanges as its root and a sub
 * list in each range. TInkEditFoldRanges::Add enters a range in both. Removal works on one side at
 * a time, so a caller that destroys a range must also take it out of the list that points to it.
 */
#include "editor/InkFoldRanges.h"

#include <algorithm>
#include <functional>
#include <utility>

// ---- regions

TSkipRegionItem* TSkipRegions::Add(const QString& aOpen, const QString& aClose, const QString& aEscape,
                                   TSkipRegionItemType aType) {
  // Each item is allocated on its own, so the returned pointer stays valid when the vector grows.
  fItems.push_back(std::make_unique<TSkipRegionItem>(TSkipRegionItem{aOpen, aClose, aEscape, aType}));
  return fItems.back().get();
}

void TSkipRegions::Assign(const TSkipRegions& Source) {
  if (&Source == this) return;
  fItems.clear();
  for (const auto& s : Source.fItems) fItems.push_back(std::make_unique<TSkipRegionItem>(*s));
}

TFoldRegionItem::TFoldRegionItem(TFoldRegionItem* AParent)
    : fParentRegion(AParent), fSubFoldRegions(std::make_unique<TFoldRegions>(this)) {}

TFoldRegionItem::~TFoldRegionItem() = default;

// The parent link is not copied: this item stays where it is in its own tree, and the copied sub
// regions get this item as their parent.
void TFoldRegionItem::Assign(const TFoldRegionItem& Source) {
  if (&Source == this) return;
  FoldRegionType = Source.FoldRegionType;
  AddEnding = Source.AddEnding;
  NoSubFoldRegions = Source.NoSubFoldRegions;
  WholeWords = Source.WholeWords;
  Open = Source.Open;
  Close = Source.Close;
  Name = Source.Name;
  RegExpUseOpen = Source.RegExpUseOpen;
  RegExpOpen = Source.RegExpOpen;
  RegExpUseClose = Source.RegExpUseClose;
  RegExpClose = Source.RegExpClose;
  fSubFoldRegions->Assign(*Source.fSubFoldRegions);
}

TFoldRegionItem* TFoldRegions::Add(TFoldRegionType AType, bool AAddEnding, bool ANoSubFoldRegions, bool AWholeWords,
                                   const QString& AOpen, const QString& AClose, TFoldRegionItem* AParentRegion) {
  // Without an explicit parent the item belongs to the region that owns this list.
  auto item = std::make_unique<TFoldRegionItem>(AParentRegion ? AParentRegion : fOwnerRegion);
  item->FoldRegionType = AType;
  item->AddEnding = AAddEnding;
  item->NoSubFoldRegions = ANoSubFoldRegions;
  item->WholeWords = AWholeWords;
  item->Open = AOpen;
  item->Close = AClose;
  fItems.push_back(std::move(item));
  return fItems.back().get();
}

// Replaces the whole list, so pointers to earlier items become invalid. Item and list Assign call
// each other down the tree until a region has no sub regions.
void TFoldRegions::Assign(const TFoldRegions& Source) {
  if (&Source == this) return;
  fItems.clear();
  for (const auto& s : Source.fItems) {
    auto item = std::make_unique<TFoldRegionItem>(fOwnerRegion);
    item->Assign(*s);
    fItems.push_back(std::move(item));
  }
  fSkipRegions.Assign(Source.fSkipRegions);
}

// ---- ranges

TInkEditFoldRange* TInkEditFoldRanges::Add(TInkEditAllFoldRanges* AAllFold, int AFromLine, int AToLine,
                                           TFoldRegionItem* AFoldRegion, int ARealLevel, int ALevel) {
  // The container owns every range; a list cannot create one without it.
  if (!AAllFold) throw EInkError(QStringLiteral("A fold range needs its container"));
  auto range = std::make_unique<TInkEditFoldRange>(AAllFold, AFromLine, AToLine, AFoldRegion, ARealLevel, ALevel);
  TInkEditFoldRange* raw = range.get();
  // This list keeps only a plain pointer; ownership passes to the container below, which appends
  // the range at the end of its flat list whatever its line.
  fRanges.push_back(raw);
  AAllFold->AddFold(std::move(range));
  return raw;
}

// Unlinks the range from this list only; it lives on in the container.
void TInkEditFoldRanges::Remove(TInkEditFoldRange* ARange) {
  fRanges.erase(std::remove(fRanges.begin(), fRanges.end(), ARange), fRanges.end());
}

// Drop may read the range, so this has to run before the container destroys it.
void TInkEditFoldRanges::RemoveIf(const std::function<bool(const TInkEditFoldRange*)>& Drop) {
  std::erase_if(fRanges, Drop);
}

int TInkEditFoldRanges::UpperBound(int Line) const {
  const auto it = std::upper_bound(fRanges.begin(), fRanges.end(), Line,
                                   [](int L, const TInkEditFoldRange* R) { return L < R->FromLine(); });
  return static_cast<int>(it - fRanges.begin());
}

TInkEditFoldRange::TInkEditFoldRange(TInkEditAllFoldRanges* AAllFold, int AFromLine, int AToLine,
                                     TFoldRegionItem* AFoldRegion, int ARealLevel, int ALevel)
    : fFromLine(AFromLine),
      fToLine(AToLine),
      fLevel(ALevel),
      fRealLevel(ARealLevel),
      fAllFoldRanges(AAllFold),
      fFoldRegion(AFoldRegion) {}

// Adds to this range's own count, for each collapsed range at any depth below, its count plus one.
// With 5 here, a collapsed child of 3 and an open child holding a collapsed range of 2, the result
// is 5 + 4 + 3 = 12.
int TInkEditFoldRange::RealLinesCollapsed() const {
  int n = fLinesCollapsed;
  std::function<void(const TInkEditFoldRanges&)> walk = [&](const TInkEditFoldRanges& list) {
    for (int i = 0; i < list.Count(); ++i) {
      const TInkEditFoldRange* r = list[i];
      if (r->fCollapsed) n += r->fLinesCollapsed + 1;
      walk(r->fSubFoldRanges);
    }
  };
  walk(fSubFoldRanges);
  return n;
}

// Sub ranges stay put; MoveTreeBy takes them along.
void TInkEditFoldRange::MoveBy(int LineCount) {
  fFromLine += LineCount;
  fToLine += LineCount;
}

void TInkEditFoldRange::Widen(int LineCount) { fToLine += LineCount; }

void TInkEditFoldRange::MoveTreeBy(int LineCount) {
  MoveBy(LineCount);
  for (int i = 0; i < fSubFoldRanges.Count(); ++i) fSubFoldRanges[i]->MoveTreeBy(LineCount);
}

void TInkEditFoldRange::SetPCOfSubFoldRanges(bool AParentCollapsed, int ACollapsedBy) {
  for (int i = 0; i < fSubFoldRanges.Count(); ++i) {
    TInkEditFoldRange* r = fSubFoldRanges[i];
    r->SetPCOfSubFoldRanges(AParentCollapsed, ACollapsedBy);
    // Only the level that hid a range may release it. If level 1 hides a grandchild and level 0
    // then hides the child, expanding level 0 frees the child but leaves the grandchild hidden by
    // level 1.
    if (r->fCollapsedBy == -1 || r->fCollapsedBy == ACollapsedBy) {
      r->fParentCollapsed = AParentCollapsed;
      r->fCollapsedBy = AParentCollapsed ? ACollapsedBy : -1;
    }
  }
}

void TInkEditFoldRange::SetRealLevel(int Value) {
  fRealLevel = Value;
  // Keeps the mark in step with the new numbering, as SetPCOfSubFoldRanges compares it: a hidden
  // range set to level 2 counts as hidden by level 1, and its children get level 3.
  if (fParentCollapsed) fCollapsedBy = Value - 1;
  for (int i = 0; i < fSubFoldRanges.Count(); ++i) fSubFoldRanges[i]->SetRealLevel(Value + 1);
}

// Shifts the hidden sub ranges by By positions in the container's flat list; By counts entries,
// not lines. The tree itself is unchanged.
void TInkEditFoldRange::MoveChildren(int By) {
  if (!fAllFoldRanges || By == 0) return;
  for (int i = 0; i < fSubFoldRanges.Count(); ++i) {
    TInkEditFoldRange* r = fSubFoldRanges[i];
    if (r->fParentCollapsed) {
      const int at = fAllFoldRanges->IndexOfAll(r);
      if (at >= 0) {
        auto owned = fAllFoldRanges->Delete(r);
        // The range is already out, so the count is one lower. With five ranges, moving index 3 by
        // 4 gives 7, clamped to 4, the new last place.
        const int to = std::clamp(at + By, 0, fAllFoldRanges->AllCount());
        fAllFoldRanges->InsertFold(to, std::move(owned));
      }
    }
    r->MoveChildren(By);
  }
}

// ---- container

void TInkEditAllFoldRanges::AddFold(std::unique_ptr<TInkEditFoldRange> ARange) {
  if (!ARange) return;
  ARange->fAllFoldRanges = this;
  fAllRanges.push_back(std::move(ARange));
}

void TInkEditAllFoldRanges::InsertFold(int Index, std::unique_ptr<TInkEditFoldRange> ARange) {
  if (!ARange) return;
  ARange->fAllFoldRanges = this;
  Index = std::clamp(Index, 0, AllCount());
  fAllRanges.insert(fAllRanges.begin() + Index, std::move(ARange));
}

int TInkEditAllFoldRanges::IndexOfAll(const TInkEditFoldRange* ARange) const {
  for (size_t i = 0; i < fAllRanges.size(); ++i)
    if (fAllRanges[i].get() == ARange) return static_cast<int>(i);
  return -1;
}

// Hands ownership to the caller, so dropping the result destroys the range. Tree pointers to it
// remain, and an unknown range gives null.
std::unique_ptr<TInkEditFoldRange> TInkEditAllFoldRanges::Delete(TInkEditFoldRange* ARange) {
  const int at = IndexOfAll(ARange);
  if (at < 0) return nullptr;
  auto owned = std::move(fAllRanges[static_cast<size_t>(at)]);
  fAllRanges.erase(fAllRanges.begin() + at);
  return owned;
}

// Destroys the matching ranges at once; their pointers must already be out of the tree lists.
void TInkEditAllFoldRanges::DeleteIf(const std::function<bool(const TInkEditFoldRange&)>& Drop) {
  std::erase_if(fAllRanges, [&Drop](const std::unique_ptr<TInkEditFoldRange>& r) { return Drop(*r); });
}

// The sub lists inside the taken ranges still point at one another, so they hold only while the
// returned vector keeps those ranges alive.
std::vector<std::unique_ptr<TInkEditFoldRange>> TInkEditAllFoldRanges::TakeAll() {
  fRanges.clear();
  return std::exchange(fAllRanges, {});
}

// Merges in one pass and needs both lists ascending by FromLine, with no null entries. Own ranges
// win ties: own 2, 5, 9 and new 5, 7 give 2, own 5, new 5, 7, 9. The tree is not touched, so
// linking the new ranges is up to the caller.
void TInkEditAllFoldRanges::MergeFolds(std::vector<std::unique_ptr<TInkEditFoldRange>> Ranges) {
  std::vector<std::unique_ptr<TInkEditFoldRange>> merged;
  merged.reserve(fAllRanges.size() + Ranges.size());
  size_t own = 0;
  for (auto& r : Ranges) {
    while (own < fAllRanges.size() && fAllRanges[own]->FromLine() <= r->FromLine())
      merged.push_back(std::move(fAllRanges[own++]));
    r->fAllFoldRanges = this;
    merged.push_back(std::move(r));
  }
  while (own < fAllRanges.size()) merged.push_back(std::move(fAllRanges[own++]));
  fAllRanges = std::move(merged);
}

void TInkEditAllFoldRanges::ClearAll() {
  fRanges.clear();
  fAllRanges.clear();
}

void TInkEditAllFoldRanges::Assign(const TInkEditAllFoldRanges& Source) {
  if (&Source == this) return;
  ClearAll();
  std::function<void(const TInkEditFoldRange&, TInkEditFoldRanges&)> copy = [&](const TInkEditFoldRange& src,
                                                                                  TInkEditFoldRanges& parent) {
    // Links the copy under its new parent and registers it here. The fold region is shared with
    // the source, so it must outlive both containers.
    TInkEditFoldRange* r = parent.Add(this, src.fFromLine, src.fToLine, src.fFoldRegion, src.fRealLevel, src.fLevel);
    r->fLinesCollapsed = src.fLinesCollapsed;
    r->fCollapsedBy = src.fCollapsedBy;
    r->fCollapsed = src.fCollapsed;
    r->fParentCollapsed = src.fParentCollapsed;
    r->fCollapsedLines = src.fCollapsedLines;
    r->fCollapsedLineStates = src.fCollapsedLineStates;
    r->HintMarkLeft = src.HintMarkLeft;
    for (int i = 0; i < src.fSubFoldRanges.Count(); ++i) copy(*src.fSubFoldRanges[i], r->fSubFoldRanges);
  };
  // Each parent is added before its children, so the stable sort keeps it ahead of a child that
  // starts on the same line.
  for (int i = 0; i < Source.Count(); ++i) copy(*Source[i], *this);
  // Keep the flat list in line order, as the scan builds it.
  std::stable_sort(fAllRanges.begin(), fAllRanges.end(),
                   [](const auto& a, const auto& b) { return a->fFromLine < b->fFromLine; });
}
