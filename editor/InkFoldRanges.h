// The fold model: regions that may open and close a foldable range (a
// keyword pair such as BEGIN ... END or a bracket character), skip regions the
// scan passes over (strings and comments), and the ranges found in a text,
// kept both as a tree and as one flat list in line order.
#pragma once

#include "editor/InkTypes.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TSkipRegionItemType : std::uint8_t { itString = 0, itMultiLineComment = 1, itSingleLineComment = 2 };

struct TSkipRegionItem {
  QString Open;
  QString Close;
  QString Escape;  // a single character in front of the close text that cancels it (strings)
  TSkipRegionItemType Type = itString;
};

class TSkipRegions {
 public:
  TSkipRegionItem* Add(const QString& aOpen, const QString& aClose, const QString& aEscape, TSkipRegionItemType aType);
  int Count() const { return static_cast<int>(fItems.size()); }
  TSkipRegionItem* Items(int Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  void Assign(const TSkipRegions& Source);

 private:
  std::vector<std::unique_ptr<TSkipRegionItem>> fItems;
};

enum TFoldRegionType : std::uint8_t { rtChar = 0, rtKeyWord = 1 };

class TFoldRegions;

class TFoldRegionItem {
 public:
  explicit TFoldRegionItem(TFoldRegionItem* AParent = nullptr);
  ~TFoldRegionItem();
  void Assign(const TFoldRegionItem& Source);

  TFoldRegionType FoldRegionType = rtKeyWord;
  bool AddEnding = false;         // a collapsed header shows the closing text in lower case
  bool NoSubFoldRegions = false;  // closed by scanning straight to its closing text
  bool WholeWords = false;
  QString Open;
  QString Close;
  QString Name;
  // Stored with the region; the scan does not use them.
  bool RegExpUseOpen = false;
  QString RegExpOpen;
  bool RegExpUseClose = false;
  QString RegExpClose;

  TFoldRegionItem* ParentRegion() const { return fParentRegion; }
  // Regions searched only inside this one.
  TFoldRegions& SubFoldRegions() { return *fSubFoldRegions; }
  const TFoldRegions& SubFoldRegions() const { return *fSubFoldRegions; }

 private:
  TFoldRegionItem* fParentRegion;
  std::unique_ptr<TFoldRegions> fSubFoldRegions;
};

class TFoldRegions {
 public:
  explicit TFoldRegions(TFoldRegionItem* AOwnerRegion = nullptr) : fOwnerRegion(AOwnerRegion) {}
  TFoldRegionItem* Add(TFoldRegionType AType, bool AAddEnding, bool ANoSubFoldRegions, bool AWholeWords,
                       const QString& AOpen, const QString& AClose, TFoldRegionItem* AParentRegion = nullptr);
  int Count() const { return static_cast<int>(fItems.size()); }
  TFoldRegionItem* Items(int Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  void Clear() { fItems.clear(); }
  TSkipRegions& SkipRegions() { return fSkipRegions; }
  const TSkipRegions& SkipRegions() const { return fSkipRegions; }
  // A deep copy of the regions, their sub-regions and skip regions.
  void Assign(const TFoldRegions& Source);

 private:
  TFoldRegionItem* fOwnerRegion;
  std::vector<std::unique_ptr<TFoldRegionItem>> fItems;
  TSkipRegions fSkipRegions;
};

class TInkEditAllFoldRanges;
class TInkEditFoldRange;

// A list of ranges that does not own them (the container does).
class TInkEditFoldRanges {
 public:
  virtual ~TInkEditFoldRanges() = default;
  TInkEditFoldRange* Add(TInkEditAllFoldRanges* AAllFold, int AFromLine, int AToLine, TFoldRegionItem* AFoldRegion,
                         int ARealLevel, int ALevel);
  void AddF(TInkEditFoldRange* ARange) { fRanges.push_back(ARange); }
  void Insert(int Index, TInkEditFoldRange* ARange) { fRanges.insert(fRanges.begin() + Index, ARange); }
  void Remove(TInkEditFoldRange* ARange);
  // Removes, in one pass, every range of this list for which Drop is true.
  void RemoveIf(const std::function<bool(const TInkEditFoldRange*)>& Drop);
  // The place of the first range starting below Line (the list is in line order).
  int UpperBound(int Line) const;
  void Clear() { fRanges.clear(); }
  int Count() const { return static_cast<int>(fRanges.size()); }
  TInkEditFoldRange* GetInkEditFoldRange(int Index) const { return fRanges.at(static_cast<size_t>(Index)); }
  TInkEditFoldRange* operator[](int Index) const { return GetInkEditFoldRange(Index); }

 protected:
  std::vector<TInkEditFoldRange*> fRanges;
};

class TInkEditFoldRange {
 public:
  TInkEditFoldRange(TInkEditAllFoldRanges* AAllFold, int AFromLine, int AToLine, TFoldRegionItem* AFoldRegion,
                    int ARealLevel, int ALevel);

  int FromLine() const { return fFromLine; }
  int ToLine() const { return fToLine; }
  void SetFromLine(int Value) { fFromLine = Value; }
  void SetToLine(int Value) { fToLine = Value; }
  int Level() const { return fLevel; }
  int RealLevel() const { return fRealLevel; }
  int LinesCollapsed() const { return fLinesCollapsed; }
  void SetLinesCollapsed(int Value) { fLinesCollapsed = Value; }
  int CollapsedBy() const { return fCollapsedBy; }
  void SetCollapsedBy(int Value) { fCollapsedBy = Value; }
  bool Collapsed() const { return fCollapsed; }
  void SetCollapsed(bool Value) { fCollapsed = Value; }
  bool ParentCollapsed() const { return fParentCollapsed; }
  void SetParentCollapsed(bool Value) { fParentCollapsed = Value; }
  // The lines moved out of the buffer while collapsed, each with its line
  // state (as an integer).
  QStringList& CollapsedLines() { return fCollapsedLines; }
  std::vector<int>& CollapsedLineStates() { return fCollapsedLineStates; }
  // The highlighter's state at the end of each hidden line when a whole
  // level was collapsed at once (empty otherwise): expanding puts it back
  // instead of highlighting the lines again.
  std::vector<std::intptr_t>& CollapsedLineRanges() { return fCollapsedLineRanges; }
  TInkEditFoldRanges& SubFoldRanges() { return fSubFoldRanges; }
  const TInkEditFoldRanges& SubFoldRanges() const { return fSubFoldRanges; }
  TFoldRegionItem* FoldRegion() const { return fFoldRegion; }
  TInkEditAllFoldRanges* AllFoldRanges() const { return fAllFoldRanges; }
  int HintMarkLeft = 0;  // set by painting

  bool Collapsable() const { return fFromLine != fToLine; }
  // The buffer lines a collapse really hides.
  int RealLinesCollapsed() const;
  void MoveBy(int LineCount);
  void Widen(int LineCount);
  // Moves this range and its whole subtree.
  void MoveTreeBy(int LineCount);
  void SetPCOfSubFoldRanges(bool AParentCollapsed, int ACollapsedBy);
  void SetRealLevel(int Value);
  // Moves every hidden range of the subtree by By places in the flat list.
  void MoveChildren(int By);

 private:
  friend class TInkEditAllFoldRanges;
  int fFromLine;
  int fToLine;
  int fLevel;
  int fLinesCollapsed = 0;
  int fCollapsedBy = -1;
  int fRealLevel;
  TInkEditFoldRanges fSubFoldRanges;
  bool fCollapsed = false;
  bool fParentCollapsed = false;
  QStringList fCollapsedLines;
  std::vector<int> fCollapsedLineStates;
  std::vector<std::intptr_t> fCollapsedLineRanges;
  TInkEditAllFoldRanges* fAllFoldRanges;
  TFoldRegionItem* fFoldRegion;
};

// The container of an editor: its own list holds the top-level ranges; the
// flat list holds (and owns) every range in line order.
class TInkEditAllFoldRanges : public TInkEditFoldRanges {
 public:
  TInkEditAllFoldRanges() = default;
  TInkEditAllFoldRanges(const TInkEditAllFoldRanges&) = delete;
  TInkEditAllFoldRanges& operator=(const TInkEditAllFoldRanges&) = delete;

  void AddFold(std::unique_ptr<TInkEditFoldRange> ARange);
  void InsertFold(int Index, std::unique_ptr<TInkEditFoldRange> ARange);
  // Takes the range out of the flat list and hands it back.
  std::unique_ptr<TInkEditFoldRange> Delete(TInkEditFoldRange* ARange);
  void ClearAll();
  // Drops, in one pass, every range of the flat list for which Drop is true.
  void DeleteIf(const std::function<bool(const TInkEditFoldRange&)>& Drop);
  // Hands over the whole flat list (line order) and empties the container.
  std::vector<std::unique_ptr<TInkEditFoldRange>> TakeAll();
  // Merges ranges given in line order into the flat list: each goes after
  // every range already there that starts on or before its first line.
  void MergeFolds(std::vector<std::unique_ptr<TInkEditFoldRange>> Ranges);
  int AllCount() const { return static_cast<int>(fAllRanges.size()); }
  TInkEditFoldRange* GetAllFoldRange(int Index) const { return fAllRanges.at(static_cast<size_t>(Index)).get(); }
  int IndexOfAll(const TInkEditFoldRange* ARange) const;
  // A deep copy of another container's tree.
  void Assign(const TInkEditAllFoldRanges& Source);

 private:
  friend class TInkEditFoldRange;
  std::vector<std::unique_ptr<TInkEditFoldRange>> fAllRanges;
};
