// Code folding in the control: the fold ranges of the text, collapsing (the
// hidden lines move out of the buffer into their range and come back when it
// is expanded, so the rest of the control only sees visible lines), rescans
// after edits that change a fold keyword, the gutter's fold bar and the fold
// visuals of the text rows.
#include "editor/highlight/InkHighlighter.h"
#include "editor/highlight/InkHighlighterAttributes.h"
#include "editor/widget/InkEdit.h"
#include "editor/widget/InkEditCodeFoldingPlugin.h"

#include <QPainter>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Width of the blank run put after a collapsed header. GetCollapseMarkRect puts its
// three-character mark inside this run, and UpdateCollapsedHint looks for a literal of five
// blanks, so the three have to change together.
constexpr int kCollapseMarkBlanks = 5;

// Builds the text that collapsing appends to the header and that expanding chops off again. With
// AddEnding set and a Close of "END" it is five blanks followed by "end". Both sides must compute
// the same string, or the mark would stay in the text.
QString CollapseSuffix(const TInkEditFoldRange* Range) {
  QString s(kCollapseMarkBlanks, QLatin1Char(' '));
  if (Range->FoldRegion() && Range->FoldRegion()->AddEnding) s += Range->FoldRegion()->Close.toLower();
  return s;
}

// A collapsed range still counts as visible, because its header line stays in the buffer; what
// hides a range is a collapsed range around it.
bool Visible(const TInkEditFoldRange* r) { return !r->ParentCollapsed(); }

// Takes a range and its whole subtree out of the container; the caller keeps them.
std::vector<std::unique_ptr<TInkEditFoldRange>> TakeFoldRange(TInkEditAllFoldRanges& All, TInkEditFoldRange* Range) {
  // The vector is both result and work queue: children are appended while it is walked, so parents
  // come before their children. Indexing is needed because push_back can move the elements and
  // would invalidate iterators.
  std::vector<TInkEditFoldRange*> subtree{Range};
  for (size_t k = 0; k < subtree.size(); ++k)
    for (int j = 0; j < subtree[k]->SubFoldRanges().Count(); ++j) subtree.push_back(subtree[k]->SubFoldRanges()[j]);
  // The range is unlinked from the top list and from the parent that holds it before ownership is
  // taken out of the flat list, so no list keeps a pointer to a range the container no longer
  // owns.
  All.Remove(Range);
  for (int i = 0; i < All.AllCount(); ++i) All.GetAllFoldRange(i)->SubFoldRanges().Remove(Range);
  std::vector<std::unique_ptr<TInkEditFoldRange>> taken;
  for (TInkEditFoldRange* r : subtree) taken.push_back(All.Delete(r));
  return taken;
}

// After the ranges Members (indices in the flat list, ascending) of one
// level were collapsed or expanded at once, each changing the line count by
// its Delta: moves every range after a member by the deltas of the members
// before it, and resizes each range that was not collapsed and ends below a
// member, in the order collapsing or expanding them one by one from the last
// to the first would.
void ShiftForLevelPass(TInkEditAllFoldRanges& All, const std::vector<int>& Members, const std::vector<int>& Delta,
                       const std::vector<char>& CollapsedBefore) {
  const int n = All.AllCount();
  for (int i = 0; i < n; ++i) {
    // A range that was already collapsed keeps its ToLine, just as ShiftFoldRanges leaves it
    // alone. The state from before the pass is used because the caller may have changed the flags
    // by now.
    if (CollapsedBefore[static_cast<size_t>(i)]) continue;
    TInkEditFoldRange* y = All.GetAllFoldRange(i);
    // Members that come after this range in the flat list; upper_bound leaves out the range itself
    // when it is a member, so its own delta never resizes it.
    const size_t first = static_cast<size_t>(std::upper_bound(Members.begin(), Members.end(), i) - Members.begin());
    size_t end = first;
    while (end < Members.size() && All.GetAllFoldRange(Members[end])->FromLine() < y->ToLine()) ++end;
    int to = y->ToLine();
    // The test is repeated against the already adjusted end, as it would be when going one by one.
    // A range ending at 20 with members at 5 (delta -3) and 12 (delta -4) goes 20 to 16 to 13.
    for (size_t k = end; k-- > first;)
      if (to > All.GetAllFoldRange(Members[k])->FromLine()) to += Delta[k];
    y->SetToLine(to);
  }
  // This runs after the resizing loop, which compares against the old start lines. A member is
  // moved before its own delta is added, so it shifts just by the members above it: with deltas -3
  // and -4, the ranges between the two move by -3 and those after both by -7.
  int shift = 0;
  size_t next = 0;
  for (int i = 0; i < n; ++i) {
    if (shift != 0) All.GetAllFoldRange(i)->MoveBy(shift);
    if (next < Members.size() && Members[next] == i) shift += Delta[next++];
  }
}

}  // namespace

TInkFoldScanOptions TCustomInkEdit::FoldScanOptions() const {
  TInkFoldScanOptions o;
  o.CaseSensitive = fCodeFolding->CaseSensitive();
  o.TabWidth = fTabWidth;
  if (fHighlighter) {
    // The scanner can ask for the highlighter's attribute name at a position; an empty name means
    // there is no token or attribute there. TBufferCoord takes the column first, hence the swapped
    // arguments. The lambda captures this, so the options must not outlive the control.
    o.AttributeNameAt = [this](int Line, int Char) {
      QString token;
      TInkHighlighterAttributes* attr = nullptr;
      if (!GetHighlighterAttriAtRowCol(TBufferCoord{Char, Line}, token, attr) || !attr) return QString();
      return attr->Name();
    };
  }
  return o;
}

// The highlighter's regions win when the option is on and a highlighter is set; otherwise the
// control's own regions apply. Scanning, keyword tests and the caret test go through here, so they
// agree on what a keyword is.
TFoldRegions& TCustomInkEdit::ActiveFoldRegions() const {
  if (fCodeFolding->HighlighterFoldRegions() && fHighlighter) return fHighlighter->FoldRegions();
  return fCodeFolding->FoldRegions();
}

bool TCustomInkEdit::FindFoldKeyword(const QString& Text, QString& Keyword) const {
  // The leading :: reaches the free function; a plain call would find this member instead.
  return ::FindFoldKeyword(ActiveFoldRegions(), Text, fCodeFolding->CaseSensitive(), Keyword);
}

void TCustomInkEdit::InitCodeFolding() {
  // Hidden lines exist nowhere but in their ranges, so they have to return to the buffer before
  // the ranges are rebuilt. The scan then reads the complete text, and every fold ends up
  // expanded.
  UncollapseAll();
  fHighlightedFoldRange = nullptr;
  ::InitCodeFolding(*fAllFoldRanges, fLines->ToStringList(), ActiveFoldRegions(), FoldScanOptions());
  fNeedToReScan = 0;
  fFoldDirtyFrom = fFoldDirtyTo = 0;
  InvalidateGutter();
}

bool TCustomInkEdit::RescanChangedFoldPart(int MaxLines) {
  // fFoldDirtyFrom is a 1-based line when positive, 0 when nothing is pending and -1 when the
  // changed lines can't be followed; the last two rule out a partial rescan. A false result leaves
  // the pending state as it was, so the caller can fall back or try again later.
  if (fFoldDirtyFrom <= 0 ||
      !::ReScanFoldRangesAround(*fAllFoldRanges, fFoldDirtyFrom, fFoldDirtyTo, fLines->Count(),
                                [this](int Line) { return fLines->Get(Line - 1); }, ActiveFoldRegions(),
                                FoldScanOptions(), MaxLines))
    return false;
  fNeedToReScan = 0;
  // The rescan may replace range objects, so the highlight pointer is dropped instead of being
  // left to dangle.
  fHighlightedFoldRange = nullptr;
  fFoldDirtyFrom = fFoldDirtyTo = 0;
  fFoldRescanTimer.stop();
  InvalidateGutter();
  return true;
}

void TCustomInkEdit::ReScanForFoldRanges() {
  // Only the part of the text the changed lines can affect, when there is one.
  if (RescanChangedFoldPart(0)) return;
  // Unlike InitCodeFolding this expands nothing first: the scan gets the visible lines along with
  // the existing ranges. Resetting the dirty lines to 0 also ends the untrackable state of -1.
  fFoldRescanTimer.stop();
  fNeedToReScan = 0;
  fHighlightedFoldRange = nullptr;
  ::ReScanForFoldRanges(*fAllFoldRanges, fLines->ToStringList(), ActiveFoldRegions(), FoldScanOptions());
  fFoldDirtyFrom = fFoldDirtyTo = 0;
  InvalidateGutter();
}

void TCustomInkEdit::RescanFoldRangesAfterEdit() {
  if (RescanChangedFoldPart(kFoldPartRescanMaxLines)) return;
  // A short text is rescanned at once. ReScanForFoldRanges tries the changed part again, this time
  // passing 0 in place of the line cap, before it reads the whole text.
  if (fLines->Count() <= kFoldWholeRescanDeferLines) {
    ReScanForFoldRanges();
    return;
  }
  // An edit that leaves a range open (BEGIN typed before its END) re-pairs
  // every range after it: the whole rescan of a long text waits until typing
  // pauses, and the next edit end tries its part again meanwhile.
  fFoldRescanTimer.start();
}

void TCustomInkEdit::NoteFoldLinesChanged(int From, int To) {
  // The untrackable state sticks until a rescan resets it. Otherwise the pending lines grow to one
  // span that covers old and new: 10 to 12 followed by 40 to 40 becomes 10 to 40, with the
  // untouched lines between included.
  if (fFoldDirtyFrom < 0) return;
  if (fFoldDirtyFrom == 0) {
    fFoldDirtyFrom = From;
    fFoldDirtyTo = To;
  } else {
    fFoldDirtyFrom = std::min(fFoldDirtyFrom, From);
    fFoldDirtyTo = std::max(fFoldDirtyTo, To);
  }
}

void TCustomInkEdit::ShiftFoldDirtyLines(int Index, int Count) {
  // Keeps the pending span on the same text when lines are inserted (Count above 0) or deleted
  // (below 0). Index is 0-based while the span is 1-based, so lines up to Index lie above the
  // change.
  if (fFoldDirtyFrom <= 0 || Count == 0) return;
  if (fFoldingLock > 0) {
    // Collapsing or expanding moves lines in ways the pending lines do not follow.
    fFoldDirtyFrom = -1;
    return;
  }
  auto shift = [Index, Count](int Line) {
    if (Line <= Index) return Line;
    if (Count > 0) return Line + Count;
    return std::max(Index + 1, Line + Count);  // lines deleted under it: it joins the deletion point
  };
  fFoldDirtyFrom = std::max(1, shift(fFoldDirtyFrom));
  fFoldDirtyTo = std::max(fFoldDirtyFrom, shift(fFoldDirtyTo));
}

bool TCustomInkEdit::HoldsFoldSkipText(const QString& Text) const {
  return HoldsSkipDelimiter(Text, ActiveFoldRegions().SkipRegions(), fCodeFolding->CaseSensitive(), true);
}

// Tells whether a block holds a fold keyword or a skip delimiter, the two things whose loss can
// change how ranges pair up. The bound on Count() stops a block that runs past the last line.
bool TCustomInkEdit::LinesMatterToFolding(int Index, int Count) const {
  if (Count > 1000) return true;  // reading them all costs more than the rescan it may save
  QString keyword;
  for (int i = Index; i < Index + Count && i < fLines->Count(); ++i) {
    const QString text = fLines->Get(i);
    if (FindFoldKeyword(text, keyword) || HoldsFoldSkipText(text)) return true;
  }
  return false;
}

void TCustomInkEdit::HandleListBeforeDelete(int Index, int Count) {
  // The answer has to be taken before the deletion, while the text can still be read. Under
  // fFoldingLock it is false, because lines that move out through collapsing are not an edit.
  fFoldDeletingKeyword =
      fCodeFolding->Enabled() && fFoldingLock == 0 && LinesMatterToFolding(Index, Count);
}

void TCustomInkEdit::UpdateFoldRanges(int CurrentLine, int LineCount) {
  // CurrentLine is 0 when lines are inserted or deleted at the very top, since the plug-in passes
  // the line before the change; the update then gets an empty text instead of an invalid index.
  const QString text = CurrentLine >= 1 && CurrentLine <= fLines->Count() ? fLines->Get(CurrentLine - 1) : QString();
  ::UpdateFoldRanges(*fAllFoldRanges, CurrentLine, LineCount, text, fSel.CaretX, fCodeFolding->CaseSensitive());
}

void TCustomInkEdit::HandleListBeforePut(int Index, int) {
  if (!fCodeFolding->Enabled() || Index < 0 || Index >= fLines->Count()) return;
  // The old text is gone once the Put has happened, so its keyword and delimiter state are kept
  // here for the comparison afterwards. Clearing first prevents a keyword from an earlier line
  // being taken for this one's.
  fFoldKeywordBeforePut.clear();
  const QString text = fLines->Get(Index);
  FindFoldKeyword(text, fFoldKeywordBeforePut);
  // A string or comment delimiter changes what the keywords after it mean.
  fFoldSkipTextBeforePut = HoldsFoldSkipText(text);
}

void TCustomInkEdit::CodeFoldingChanged(TInkCodeFoldingChanges Kind) {
  if (Kind == fcEnabled) {
    if (fCodeFolding->Enabled()) {
      // Raises the offset to make room for the fold bar, but leaves a wider one as it is.
      if (fGutter->RightOffset() < 18) fGutter->SetRightOffset(18);
      InitCodeFolding();
    } else {
      // Expanding must come before ClearAll, as the ranges own the hidden lines and clearing them
      // would lose that text.
      UncollapseAll();
      fAllFoldRanges->ClearAll();
      fHighlightedFoldRange = nullptr;
      fFoldDirtyFrom = fFoldDirtyTo = 0;
    }
  } else if (Kind == fcRescan && fCodeFolding->Enabled()) {
    // A changed folding option rebuilds everything, so folds that were collapsed come back
    // expanded.
    InitCodeFolding();
  }
  InvalidateAll();
}

// ---------------------------------------------------------------- collapsing

void TCustomInkEdit::ShiftFoldRanges(TInkEditFoldRange* Range, int LineCount) {
  // The flat list is in line order, so what follows Range moves whole and what precedes it at most
  // grows. Hidden subranges follow Range too: they move up on collapsing and down by the same
  // amount on expanding, which puts them right again. Range itself keeps its ToLine from the
  // expanded state.
  const int index = fAllFoldRanges->IndexOfAll(Range);
  for (int i = index + 1; i < fAllFoldRanges->AllCount(); ++i) fAllFoldRanges->GetAllFoldRange(i)->MoveBy(LineCount);
  for (int i = 0; i < index; ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    // An earlier range that ends at or above the header is unaffected; one that reaches below it
    // encloses or overlaps the moved lines and takes on the change in length.
    if (!r->Collapsed() && r->ToLine() > Range->FromLine()) r->Widen(LineCount);
  }
}

void TCustomInkEdit::CollapseFoldRange(TInkEditFoldRange* Range) {
  if (!Range || Range->Collapsed() || !Range->Collapsable()) return;
  // The lock makes the plug-in and HandleListBeforeDelete ignore the line moves below. Without it
  // the deletion would be treated as an edit and the ranges would be shifted a second time.
  ++fFoldingLock;
  fLines->BeginUpdate();
  int count = Range->ToLine() - Range->FromLine() - 1;
  int dummy = 0;
  if (CollapsableFoldRangeAt(Range->ToLine(), dummy)) --count;
  Range->SetLinesCollapsed(count);
  Range->CollapsedLines().clear();
  Range->CollapsedLineStates().clear();
  Range->CollapsedLineRanges().clear();
  const int header = Range->FromLine();  // 1-based
  // Text, line state and highlighter range are stored side by side under the same index, before
  // the deletion, so that expanding can restore the lines without losing their change marks or
  // highlighting state.
  for (int line = header + 1; line <= header + count + 1; ++line) {
    const PInkEditLineAttribute a = fLines->GetAttributes(line - 1);
    Range->CollapsedLines() << fLines->Get(line - 1);
    Range->CollapsedLineStates().push_back(a ? a->aLineState : lsNone);
    Range->CollapsedLineRanges().push_back(fLines->GetRange(line - 1));
  }
  fLines->DeleteBlocks({{header, count + 1}});  // one move of the lines below, not one per line
  // The header's line state is saved around the Put, so adding the mark doesn't alter it. The
  // attributes are fetched again afterwards instead of trusting the earlier pointer.
  const PInkEditLineAttribute ha = fLines->GetAttributes(header - 1);
  const TInkLineState state = ha ? ha->aLineState : lsNone;
  fLines->Put(header - 1, fLines->Get(header - 1) + CollapseSuffix(Range));
  if (PInkEditLineAttribute a = fLines->GetAttributes(header - 1)) a->aLineState = state;
  Range->SetCollapsed(true);
  // Marks the subranges as hidden and passes this range's level along, so that expanding can tell
  // them from ranges hidden by another fold.
  Range->SetPCOfSubFoldRanges(true, Range->RealLevel());
  ShiftFoldRanges(Range, -(count + 1));
  fLines->EndUpdate();
  --fFoldingLock;
  // A caret on a hidden line goes to the header; below the range it moves up with the text.
  if (fSel.CaretY > header && fSel.CaretY <= header + count + 1)
    SetCaretXY({fSel.CaretX, header});
  else if (fSel.CaretY > header + count + 1)
    SetCaretXY({fSel.CaretX, fSel.CaretY - count - 1});
  UpdateHighlightedFoldRange();
  InvalidateAll();
}

void TCustomInkEdit::UncollapseFoldRange(TInkEditFoldRange* Range) {
  if (!Range || !Range->Collapsed()) return;
  ++fFoldingLock;
  fLines->BeginUpdate();
  const int header = Range->FromLine();
  // This is a reference into the range, so the stored lines must not be cleared until the
  // insertion and the shift by stored.size() are done.
  const QStringList& stored = Range->CollapsedLines();
  fLines->InsertBlocks({{header, stored, Range->CollapsedLineRanges()}});
  // header is 1-based, so as a 0-based index it already points at the first restored line. The
  // double bound covers a state list shorter than the line list.
  for (int k = 0; k < stored.size() && static_cast<size_t>(k) < Range->CollapsedLineStates().size(); ++k)
    if (PInkEditLineAttribute a = fLines->GetAttributes(header + k))
      a->aLineState = static_cast<TInkLineState>(Range->CollapsedLineStates().at(static_cast<size_t>(k)));
  const PInkEditLineAttribute ha = fLines->GetAttributes(header - 1);
  const TInkLineState state = ha ? ha->aLineState : lsNone;
  QString h = fLines->Get(header - 1);
  const QString suffix = CollapseSuffix(Range);
  // The mark is chopped just when it is still there, so a header whose end was edited while
  // collapsed loses no real text.
  if (h.endsWith(suffix)) h.chop(suffix.size());
  fLines->Put(header - 1, h);
  if (PInkEditLineAttribute a = fLines->GetAttributes(header - 1)) a->aLineState = state;
  Range->SetCollapsed(false);
  ShiftFoldRanges(Range, static_cast<int>(stored.size()));
  Range->SetPCOfSubFoldRanges(false, Range->RealLevel());
  Range->CollapsedLines().clear();
  Range->CollapsedLineStates().clear();
  Range->CollapsedLineRanges().clear();
  Range->SetLinesCollapsed(0);
  fLines->EndUpdate();
  --fFoldingLock;
  UpdateHighlightedFoldRange();
  InvalidateAll();
}

void TCustomInkEdit::CollapseLevel(int ALevel) {
  // All ranges of the level at once, with the result of collapsing them one
  // by one from the last to the first, but with one pass over the lines and
  // one over the ranges instead of one per range.
  const int n = fAllFoldRanges->AllCount();
  std::vector<int> members;
  std::vector<char> collapsedBefore(static_cast<size_t>(n));
  // Start lines that keep a range from hiding its last line. Gathered once, this set replaces the
  // CollapsableFoldRangeAt search that CollapseFoldRange does for its single range.
  std::unordered_set<int> collapsableStarts;
  for (int i = 0; i < n; ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    collapsedBefore[static_cast<size_t>(i)] = r->Collapsed();
    if (Visible(r) && r->Collapsable()) collapsableStarts.insert(r->FromLine());
    // Indices are collected in flat list order, so they are ascending, as ShiftForLevelPass and
    // the block list rely on. Ranges inside a collapsed one are left out because their lines
    // aren't in the buffer.
    if (r->RealLevel() == ALevel && !r->Collapsed() && !r->ParentCollapsed() && r->Collapsable()) members.push_back(i);
  }
  if (members.empty()) {
    InvalidateGutter();
    return;
  }
  ++fFoldingLock;
  fLines->BeginUpdate();
  std::vector<int> delta;
  std::vector<std::pair<int, int>> blocks;
  delta.reserve(members.size());
  blocks.reserve(members.size());
  // No line is removed in this loop, so the line numbers read here, and those put into blocks, all
  // refer to the text before the pass. The Put on a header changes its text but not the line
  // count.
  for (int index : members) {
    TInkEditFoldRange* m = fAllFoldRanges->GetAllFoldRange(index);
    // The last line stays when another range starts on it.
    int count = m->ToLine() - m->FromLine() - 1;
    if (collapsableStarts.count(m->ToLine())) --count;
    const int header = m->FromLine();
    m->SetLinesCollapsed(count);
    QStringList& lines = m->CollapsedLines();
    std::vector<int>& states = m->CollapsedLineStates();
    std::vector<std::intptr_t>& ranges = m->CollapsedLineRanges();
    lines.clear();
    states.clear();
    ranges.clear();
    for (int line = header + 1; line <= header + count + 1; ++line) {
      lines << fLines->Get(line - 1);
      const PInkEditLineAttribute a = fLines->GetAttributes(line - 1);
      states.push_back(a ? a->aLineState : lsNone);
      ranges.push_back(fLines->GetRange(line - 1));
    }
    const PInkEditLineAttribute ha = fLines->GetAttributes(header - 1);
    const TInkLineState state = ha ? ha->aLineState : lsNone;
    fLines->Put(header - 1, fLines->Get(header - 1) + CollapseSuffix(m));
    if (PInkEditLineAttribute a = fLines->GetAttributes(header - 1)) a->aLineState = state;
    blocks.emplace_back(header, count + 1);
    delta.push_back(-(count + 1));
  }
  fLines->DeleteBlocks(blocks);
  for (int index : members) {
    TInkEditFoldRange* m = fAllFoldRanges->GetAllFoldRange(index);
    m->SetCollapsed(true);
    m->SetPCOfSubFoldRanges(true, m->RealLevel());
  }
  // The ranges still have their old line numbers up to here. Passing collapsedBefore matters, as
  // the members are flagged collapsed by now and would otherwise not be resized for members after
  // them.
  ShiftForLevelPass(*fAllFoldRanges, members, delta, collapsedBefore);
  // A caret on a hidden line goes to its header; below a range it moves up with the text.
  int caret = fSel.CaretY;
  // Going from the last block to the first keeps the old header numbers valid for the adjusted
  // caret. With blocks of 3 lines under 5 and 4 lines under 12, a caret on 20 goes to 16 and then
  // 13, and one on 14 goes to 12 and then 9.
  for (size_t k = blocks.size(); k-- > 0;) {
    const int header = blocks[k].first, hidden = blocks[k].second;
    if (caret > header && caret <= header + hidden)
      caret = header;
    else if (caret > header + hidden)
      caret -= hidden;
  }
  fLines->EndUpdate();
  --fFoldingLock;
  if (caret != fSel.CaretY) SetCaretXY({fSel.CaretX, caret});
  UpdateHighlightedFoldRange();
  InvalidateAll();
  InvalidateGutter();
}

void TCustomInkEdit::CollapseAll() {
  fLines->BeginUpdate();
  // Deepest level first: collapsing an outer range marks the inner ones as hidden, and
  // CollapseLevel would then skip them. This way the inner headers are stored already collapsed
  // inside the outer range.
  for (int level = 9; level >= 0; --level) CollapseLevel(level);
  fLines->EndUpdate();
}

void TCustomInkEdit::UncollapseLevel(int ALevel, bool NeedInvalidate) {
  // All collapsed ranges of the level at once, as expanding them one by one
  // from the last to the first does (see CollapseLevel).
  const int n = fAllFoldRanges->AllCount();
  std::vector<int> members;
  std::vector<char> collapsedBefore(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    collapsedBefore[static_cast<size_t>(i)] = r->Collapsed();
    if (r->RealLevel() == ALevel && r->Collapsed() && !r->ParentCollapsed()) members.push_back(i);
  }
  if (members.empty()) {
    if (NeedInvalidate) InvalidateGutter();
    return;
  }
  ++fFoldingLock;
  fLines->BeginUpdate();
  std::vector<int> delta;
  std::vector<TInkEditStringList::TLineBlock> blocks;
  delta.reserve(members.size());
  blocks.reserve(members.size());
  for (int index : members) {
    TInkEditFoldRange* m = fAllFoldRanges->GetAllFoldRange(index);
    const int header = m->FromLine();
    const PInkEditLineAttribute ha = fLines->GetAttributes(header - 1);
    const TInkLineState state = ha ? ha->aLineState : lsNone;
    QString h = fLines->Get(header - 1);
    const QString suffix = CollapseSuffix(m);
    if (h.endsWith(suffix)) h.chop(suffix.size());
    fLines->Put(header - 1, h);
    if (PInkEditLineAttribute a = fLines->GetAttributes(header - 1)) a->aLineState = state;
    // The block position is the header's line number before the insertion, which as a 0-based
    // index is the place right below the header.
    blocks.push_back({header, m->CollapsedLines(), m->CollapsedLineRanges()});
    delta.push_back(static_cast<int>(m->CollapsedLines().size()));
  }
  fLines->InsertBlocks(blocks);
  int added = 0;
  for (size_t k = 0; k < members.size(); ++k) {
    TInkEditFoldRange* m = fAllFoldRanges->GetAllFoldRange(members[k]);
    const std::vector<int>& states = m->CollapsedLineStates();
    // Block positions are in the old numbering, so the lines added by earlier blocks are counted
    // in. With 3 lines under header 5 and 2 under header 9, the first block starts at index 5 and
    // the second at 9 + 3 = 12.
    const int first = blocks[k].Index + added;
    for (size_t j = 0; j < states.size() && j < static_cast<size_t>(delta[k]); ++j)
      if (PInkEditLineAttribute a = fLines->GetAttributes(first + static_cast<int>(j)))
        a->aLineState = static_cast<TInkLineState>(states[j]);
    added += delta[k];
  }
  // The members count as collapsed in collapsedBefore, so they are moved but not resized; their
  // ToLine already describes the expanded range. Expanded ranges around them grow.
  ShiftForLevelPass(*fAllFoldRanges, members, delta, collapsedBefore);
  for (int index : members) {
    TInkEditFoldRange* m = fAllFoldRanges->GetAllFoldRange(index);
    m->SetCollapsed(false);
    m->SetPCOfSubFoldRanges(false, m->RealLevel());
    m->CollapsedLines().clear();
    m->CollapsedLineStates().clear();
    m->CollapsedLineRanges().clear();
    m->SetLinesCollapsed(0);
  }
  fLines->EndUpdate();
  --fFoldingLock;
  UpdateHighlightedFoldRange();
  InvalidateAll();
  if (NeedInvalidate) InvalidateGutter();
}

void TCustomInkEdit::UncollapseAll() {
  if (fAllFoldRanges->AllCount() == 0) return;
  TBufferCoord bb = BlockBegin(), be = BlockEnd();
  const TBufferCoord caret = CaretXY();
  // Caret and selection are translated to their lines in the expanded text while the ranges are
  // still collapsed; after expanding, GetRealLineNumber would have nothing left to add.
  const int caretLine = GetRealLineNumber(caret.Line);
  bb.Line = GetRealLineNumber(bb.Line);
  be.Line = GetRealLineNumber(be.Line);
  fLines->BeginUpdate();
  // Outermost level first, the reverse of CollapseAll: an inner header must be back in the buffer
  // before its own lines can be inserted below it.
  for (int level = 0; level <= 9; ++level) UncollapseLevel(level, false);
  fLines->EndUpdate();
  SetCaretXY({caret.Char, caretLine});
  SetBlockBegin(bb);
  SetBlockEnd(be);
  InvalidateAll();
}

void TCustomInkEdit::CollapseCurrent() {
  TInkEditFoldRange* best = nullptr;
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    if (r->Collapsed() || r->ParentCollapsed()) continue;
    if (r->FromLine() <= fSel.CaretY && fSel.CaretY < r->ToLine() && (!best || r->FromLine() >= best->FromLine())) best = r;
  }
  if (!best) return;
  CollapseFoldRange(best);
  SetCaretXY({1, best->FromLine()});
  InvalidateAll();
}

int TCustomInkEdit::GetRealLineNumber(int aLine) const {
  int result = aLine;
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    const TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    if (r->FromLine() >= aLine) break;
    if (r->Collapsed() && Visible(r)) result += r->RealLinesCollapsed() + 1;
  }
  return result;
}

QStringList TCustomInkEdit::GetUncollapsedStrings() {
  // Expands a copy of the ranges over a plain copy of the lines, in the same
  // order and with the same line shifts as UncollapseAll; the control's own
  // lines, ranges, caret and selection stay as they are.
  struct TCopy {
    int From, To, Level, By;
    bool Collapsed, Hidden;
    QStringList Lines;
    QString Suffix;
    // Indices of the range's descendants at any depth. They point into the vector of copies, so
    // expanding never touches the real ranges.
    std::vector<size_t> Subtree;
  };
  const int n = fAllFoldRanges->AllCount();
  std::vector<TCopy> ranges;
  ranges.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    ranges.push_back({r->FromLine(), r->ToLine(), r->RealLevel(), r->CollapsedBy(), r->Collapsed(),
                      r->ParentCollapsed(), fAllFoldRanges->GetAllFoldRange(i)->CollapsedLines(), CollapseSuffix(r), {}});
  }
  for (int i = 0; i < n; ++i) {
    std::vector<TInkEditFoldRange*> stack;
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    for (int k = 0; k < r->SubFoldRanges().Count(); ++k) stack.push_back(r->SubFoldRanges()[k]);
    while (!stack.empty()) {
      TInkEditFoldRange* d = stack.back();
      stack.pop_back();
      ranges[static_cast<size_t>(i)].Subtree.push_back(static_cast<size_t>(fAllFoldRanges->IndexOfAll(d)));
      for (int k = 0; k < d->SubFoldRanges().Count(); ++k) stack.push_back(d->SubFoldRanges()[k]);
    }
  }
  QStringList lines = fLines->ToStringList();
  for (int level = 0; level <= 9; ++level) {
    // Within a level the last range goes first, so inserting its lines leaves the From of the
    // ranges still to come in this level unchanged.
    for (int i = n - 1; i >= 0; --i) {
      TCopy& r = ranges[static_cast<size_t>(i)];
      if (r.Level != level || !r.Collapsed || r.Hidden) continue;
      for (int k = 0; k < r.Lines.size(); ++k) lines.insert(r.From + k, r.Lines.at(k));
      if (lines[r.From - 1].endsWith(r.Suffix)) lines[r.From - 1].chop(r.Suffix.size());
      const int added = static_cast<int>(r.Lines.size());
      // Same rule as ShiftFoldRanges: later ranges move whole, and earlier expanded ones that
      // reach below the header grow.
      for (int j = i + 1; j < n; ++j) {
        ranges[static_cast<size_t>(j)].From += added;
        ranges[static_cast<size_t>(j)].To += added;
      }
      for (int j = 0; j < i; ++j) {
        TCopy& o = ranges[static_cast<size_t>(j)];
        if (!o.Collapsed && o.To > r.From) o.To += added;
      }
      r.Collapsed = false;
      // A descendant becomes visible if it was hidden by this level or by none in particular (-1).
      // One hidden by a deeper collapsed range stays hidden until that range's level is expanded.
      for (size_t d : r.Subtree) {
        TCopy& c = ranges[d];
        if (c.By == -1 || c.By == r.Level) {
          c.Hidden = false;
          c.By = -1;
        }
      }
    }
  }
  return lines;
}

TInkEditFoldRange* TCustomInkEdit::FoldRangeStartingAt(int Line) const {
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    if (Visible(r) && r->FromLine() == Line) return r;
    // The list is sorted by start line, so the search can stop here. FoldRangeEndingAt has no such
    // exit, because end lines are not in order.
    if (r->FromLine() > Line) break;
  }
  return nullptr;
}

TInkEditFoldRange* TCustomInkEdit::FoldRangeEndingAt(int Line) const {
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    if (Visible(r) && r->ToLine() == Line) return r;
  }
  return nullptr;
}

TInkEditFoldRange* TCustomInkEdit::CollapsableFoldRangeAt(int Line, int& Count) const {
  Count = 1;
  int previousFrom = -1;
  int run = 0;
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    run = r->FromLine() == previousFrom ? run + 1 : 1;
    previousFrom = r->FromLine();
    if (Visible(r) && r->Collapsable() && r->FromLine() == Line) {
      Count = run;
      return r;
    }
    if (r->FromLine() > Line) break;
  }
  return nullptr;
}

bool TCustomInkEdit::FoldEndsAtLine(int Line) const {
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    const TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    // A collapsed range is left out because its ToLine belongs to the expanded text and no longer
    // names a line on screen.
    if (Visible(r) && !r->Collapsed() && r->Collapsable() && r->ToLine() == Line) return true;
  }
  return false;
}

bool TCustomInkEdit::LineInsideFold(int Line) const {
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    const TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    if (r->FromLine() >= Line) break;
    // The header and end line don't count as inside; the gutter draws those two differently.
    if (Visible(r) && !r->Collapsed() && r->Collapsable() && Line < r->ToLine()) return true;
  }
  return false;
}

QRect TCustomInkEdit::GetCollapseMarkRect(TInkEditFoldRange* Range, int Row) const {
  // HintMarkLeft is set by DrawFoldVisuals, so the rectangle is meaningful once the header has
  // been painted. QRect takes inclusive corners, hence the -1: with HintMarkLeft 100 and a
  // character width of 8 the mark covers x 108 to 131, three characters after one blank.
  const int lh = LineHeight();
  const int top = lh * (Row - fTopLine);
  return QRect(QPoint(Range->HintMarkLeft + fCharWidth, top),
               QPoint(Range->HintMarkLeft + 4 * fCharWidth - 1, top + lh - 2 - 1));
}

bool TCustomInkEdit::UpdateCollapsedHint(int X, int Y) {
  TInkEditFoldRange* hit = nullptr;
  int row = 0;
  if (fCodeFolding->Enabled() && fCodeFolding->CollapsedCodeHint() && !fMouseCaptured && X >= GutterWidth() &&
      Y >= 0) {
    row = PixelsToRowColumn(X, Y).Row;
    // The row has to be the first one of its line, so the continuation rows of a wrapped header
    // never show the hint.
    const int line = RowToLine(row);
    // Only a collapsed header carries the trailing blanks of the mark; checking
    // them first keeps the range look-up off ordinary lines.
    if (line >= 1 && line <= fLines->Count() && LineToRow(line) == row &&
        fLines->Get(line - 1).endsWith(QStringLiteral("     "))) {
      TInkEditFoldRange* r = FoldRangeStartingAt(line);
      if (r && r->Collapsed() && GetCollapseMarkRect(r, row).contains(X, Y)) hit = r;
    }
  }
  if (!hit) {
    HideCollapsedHint();
    return false;
  }
  viewport()->setCursor(Qt::WhatsThisCursor);
  // While the mouse stays on the same mark the open hint is kept, not filled and placed again.
  if (fHint && fHint->isVisible() && fHint->Owner() == hit) return true;
  if (!fHint) fHint = std::make_unique<TInkCollapsedHint>();
  fHint->SetOwner(hit);
  const QRect mark = GetCollapseMarkRect(hit, row);
  fHint->ShowLines(hit->CollapsedLines(), fFont, fTabWidth, viewport()->mapToGlobal(mark.bottomLeft() + QPoint(0, 2)));
  return true;
}

void TCustomInkEdit::HideCollapsedHint() {
  if (fHint && fHint->isVisible()) fHint->hide();
  // The owner is a plain pointer to a range, so it is dropped on hiding, before that range can go
  // away.
  if (fHint) fHint->SetOwner(nullptr);
}

bool TCustomInkEdit::IsCaretOnFoldKeyword(bool& IsOpen) const {
  const TFoldRegions& regions = ActiveFoldRegions();
  if (fSel.CaretY < 1 || fSel.CaretY > fLines->Count() || regions.Count() == 0) return false;
  QString line = fLines->Get(fSel.CaretY - 1);
  if (!fCodeFolding->CaseSensitive()) line = line.toUpper();
  const auto touched = [&](const QString& text) {
    if (text.isEmpty()) return false;
    // The caret touches a keyword at both edges as well: a five-letter word at column 3 matches
    // caret columns 3 to 8. The search resumes one character further, so overlapping occurrences
    // are found too.
    for (qsizetype p = line.indexOf(text); p >= 0; p = line.indexOf(text, p + 1)) {
      const int col = static_cast<int>(p) + 1;
      if (col <= fSel.CaretX && fSel.CaretX <= col + text.size()) return true;
    }
    return false;
  };
  // A std::function is used because the lambda calls itself. Nested regions are searched before
  // their parent, so their keywords take precedence. IsOpen is written just when a keyword is
  // found.
  std::function<bool(const TFoldRegions&)> search = [&](const TFoldRegions& list) {
    for (int i = 0; i < list.Count(); ++i) {
      const TFoldRegionItem* item = list.Items(i);
      if (search(item->SubFoldRegions())) return true;
      const QString open = fCodeFolding->CaseSensitive() ? item->Open : item->Open.toUpper();
      const QString close = fCodeFolding->CaseSensitive() ? item->Close : item->Close.toUpper();
      if (touched(open)) {
        IsOpen = true;
        return true;
      }
      if (touched(close)) {
        IsOpen = false;
        return true;
      }
    }
    return false;
  };
  return search(regions);
}

void TCustomInkEdit::UpdateHighlightedFoldRange() {
  if (!fCodeFolding->Enabled()) return;
  bool isOpen = false;
  TInkEditFoldRange* next = nullptr;
  // The opening keyword leads to the range starting on the caret's line, the closing one to the
  // range ending there. With no keyword under the caret next stays null and the highlight goes
  // away.
  if (IsCaretOnFoldKeyword(isOpen)) next = isOpen ? FoldRangeStartingAt(fSel.CaretY) : FoldRangeEndingAt(fSel.CaretY);
  if (next == fHighlightedFoldRange) return;
  // The old range is read for its lines here, so code that frees or rebuilds ranges has to clear
  // this pointer first.
  if (fHighlightedFoldRange) InvalidateLines(fHighlightedFoldRange->FromLine(), fHighlightedFoldRange->ToLine());
  fHighlightedFoldRange = next;
  if (next) InvalidateLines(next->FromLine(), next->ToLine());
}

void TCustomInkEdit::CheckFoldKeyPress(int Key) {
  if (!fCodeFolding->Enabled()) return;
  if (SelAvail()) {
    if ((Key >= 16 && Key <= 18) || Key == 27 || (Key >= 33 && Key <= 45) || (Key >= 112 && Key <= 123)) return;
    TBufferCoord b = fSel.RawBegin, e = fSel.RawEnd;
    if (b.Line != e.Line) return;
    // The raw ends are in the order the selection was made, so a backward selection has to be
    // swapped first.
    if (e < b) std::swap(b, e);
    const QString text = fLines->Get(b.Line - 1);
    int trimmedLen = static_cast<int>(text.size());
    while (trimmedLen > 0 && text.at(trimmedLen - 1).isSpace()) --trimmedLen;
    int count = 0;
    TInkEditFoldRange* r = CollapsableFoldRangeAt(b.Line, count);
    // The whole header must be selected, though the blanks of the mark need not be: with 12
    // characters of text and 5 blanks, an end column of 13 is enough.
    if (b.Char == 1 && e.Char > trimmedLen && r && r->Collapsed()) {
      for (int i = fAllFoldRanges->AllCount() - 1; i >= 0; --i) {
        TInkEditFoldRange* x = fAllFoldRanges->GetAllFoldRange(i);
        if (x->FromLine() != b.Line || x->ParentCollapsed()) continue;
        DeleteCollapsedFold(i, x, static_cast<int>(text.size()));
        // DeleteCollapsedFold removes the range with its subtree, so the list can shrink by more
        // than one; the clamp keeps the next index in bounds.
        i = std::min(i, fAllFoldRanges->AllCount());
      }
    }
    return;
  }
  TInkEditFoldRange* current = FoldRangeStartingAt(fSel.CaretY);
  TInkEditFoldRange* previous = fSel.CaretY > 1 ? FoldRangeStartingAt(fSel.CaretY - 1) : nullptr;
  const QString text = LineText();
  int trimmedLen = static_cast<int>(text.size());
  while (trimmedLen > 0 && text.at(trimmedLen - 1).isSpace()) --trimmedLen;
  if (Key == 13) {
    if (fSel.CaretX == 1) {
      if (current && current->Collapsed()) UncollapseFoldRange(current);
    } else if (fSel.CaretX > trimmedLen) {
      if (current && current->Collapsed()) {
        const int n = static_cast<int>(current->CollapsedLines().size());
        UncollapseFoldRange(current);
        const int line = current->FromLine() + n;
        SetCaretXY({static_cast<int>(fLines->Get(line - 1).size()) + 1, line});
      } else {
        SetCaretXY({trimmedLen + 1, fSel.CaretY});
      }
    }
  } else if (Key == 8 && fSel.CaretX == 1) {
    // Nothing is expanded when the line above starts an expanded range. Otherwise the caret's own
    // fold opens first; it lies below the previous header, so that header's line number still
    // holds.
    if (!(previous && !previous->Collapsed())) {
      if (current && current->Collapsed()) UncollapseFoldRange(current);
      if (previous && previous->Collapsed()) {
        // Taken before expanding, which resets LinesCollapsed to 0. The caret then moves down by
        // the restored lines and stays on the text it was on.
        const int down = previous->LinesCollapsed() + 1;
        UncollapseFoldRange(previous);
        SetCaretXY({fSel.CaretX, fSel.CaretY + down});
      }
    }
  } else if (Key == 46 && fSel.CaretX > trimmedLen) {
    // The fold on the next line is expanded before the current one, while CaretY + 1 still names
    // it.
    if (TInkEditFoldRange* below = FoldRangeStartingAt(fSel.CaretY + 1); below && below->Collapsed())
      UncollapseFoldRange(below);
    if (current && current->Collapsed()) {
      const int n = static_cast<int>(current->CollapsedLines().size());
      UncollapseFoldRange(current);
      SetCaretXY({fSel.CaretX, fSel.CaretY + n});
    }
  }
}

void TCustomInkEdit::DeleteCollapsedFoldsIn(int FirstLine, int Count) {
  for (int i = fAllFoldRanges->AllCount() - 1; i >= 0; --i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    // A hidden range needs no entry of its own: it leaves the list with the collapsed range around
    // it, as part of the subtree.
    if (!r->Collapsed() || r->ParentCollapsed()) continue;
    const bool hit = Count == 1 ? r->FromLine() == FirstLine
                                : r->FromLine() >= FirstLine && r->FromLine() < FirstLine + Count;
    if (!hit) continue;
    DeleteCollapsedFold(i, r, 0);
    i = std::min(i, fAllFoldRanges->AllCount());
  }
}

void TCustomInkEdit::DeleteCollapsedFold(int Index, TInkEditFoldRange* Range, int HeaderLength) {
  // The undo entry holds a plain pointer and the flat index. The pointer stays valid because the
  // range and its subtree move to fDeletedFoldRanges below instead of being destroyed.
  fUndoList->AddChange(crDeleteCollapsedFold, {1, Range->FromLine()}, {HeaderLength + 1, Range->FromLine()}, QString(),
                       smNormal, Range, Index);
  if (fHighlightedFoldRange == Range) fHighlightedFoldRange = nullptr;
  for (auto& r : TakeFoldRange(*fAllFoldRanges, Range))
    if (r) fDeletedFoldRanges.push_back(std::move(r));
}

void TCustomInkEdit::RestoreDeletedFold(TInkEditFoldRange* Range, int Index) {
  // The range comes back (collapsed, with the lines it hides) at its place in
  // the flat list, its hidden subtree right after it, and on the top level.
  auto it = std::find_if(fDeletedFoldRanges.begin(), fDeletedFoldRanges.end(),
                         [&](const auto& r) { return r.get() == Range; });
  if (it == fDeletedFoldRanges.end()) return;
  std::vector<TInkEditFoldRange*> subtree{Range};
  for (size_t k = 0; k < subtree.size(); ++k)
    for (int j = 0; j < subtree[k]->SubFoldRanges().Count(); ++j) subtree.push_back(subtree[k]->SubFoldRanges()[j]);
  // The list may have become shorter since the deletion, so the remembered index is clamped to a
  // valid insertion place.
  int at = std::clamp(Index, 0, fAllFoldRanges->AllCount());
  for (TInkEditFoldRange* r : subtree) {
    // Looked up anew for every range, since each erase invalidates the iterators into the vector.
    auto owned = std::find_if(fDeletedFoldRanges.begin(), fDeletedFoldRanges.end(),
                              [&](const auto& x) { return x.get() == r; });
    if (owned == fDeletedFoldRanges.end()) continue;
    fAllFoldRanges->InsertFold(at++, std::move(*owned));
    fDeletedFoldRanges.erase(owned);
  }
  // The top list is kept in line order as well: the range goes in front of the first one that
  // starts on its line or below.
  int top = 0;
  while (top < fAllFoldRanges->Count() && (*fAllFoldRanges)[top]->FromLine() < Range->FromLine()) ++top;
  fAllFoldRanges->Insert(top, Range);
  InvalidateAll();
}

// ---------------------------------------------------------------- painting

TCustomInkEdit::TFoldLinesInfo TCustomInkEdit::FoldLinesInfo(int FirstLine, int LastLine) const {
  TFoldLinesInfo info;
  info.FirstLine = FirstLine;
  // A reversed span gives empty arrays instead of a negative size.
  const int n = std::max(0, LastLine - FirstLine + 1);
  info.StartsAt.assign(static_cast<size_t>(n), nullptr);
  info.Inside.assign(static_cast<size_t>(n), 0);
  info.EndsAt.assign(static_cast<size_t>(n), 0);
  info.RealLine.assign(static_cast<size_t>(n), 0);
  // Lines hidden under a header within the span. They are kept apart from offset because they
  // shift the real number of the lines after that header, not of the header itself.
  std::vector<int> hiddenAfter(static_cast<size_t>(n), 0);
  int offset = 0;
  const auto at = [&](int line) { return static_cast<size_t>(line - FirstLine); };
  for (int i = 0; i < fAllFoldRanges->AllCount(); ++i) {
    TInkEditFoldRange* r = fAllFoldRanges->GetAllFoldRange(i);
    // The flat list is in line order: nothing further down reaches the rows.
    if (r->FromLine() > LastLine) break;
    if (!Visible(r)) continue;
    const int from = r->FromLine(), to = r->ToLine();
    if (r->Collapsed()) {
      if (from < FirstLine)
        offset += r->RealLinesCollapsed() + 1;
      else if (from <= LastLine)
        hiddenAfter[at(from)] += r->RealLinesCollapsed() + 1;
    }
    if (!r->Collapsable()) continue;
    // The first collapsable range on a line wins, the same choice CollapsableFoldRangeAt makes, so
    // the box drawn matches that look-up.
    if (from >= FirstLine && from <= LastLine && !info.StartsAt[at(from)]) info.StartsAt[at(from)] = r;
    if (r->Collapsed()) continue;
    if (to >= FirstLine && to <= LastLine) info.EndsAt[at(to)] = 1;
    for (int line = std::max(from + 1, FirstLine); line < std::min(to, LastLine + 1); ++line) info.Inside[at(line)] = 1;
  }
  int real = FirstLine + offset;
  for (int k = 0; k < n; ++k) {
    info.RealLine[static_cast<size_t>(k)] = real;
    real += 1 + hiddenAfter[static_cast<size_t>(k)];
  }
  return info;
}

void TCustomInkEdit::DrawFoldMarks(QPainter& Canvas, int FirstRow, int LastRow) {
  if (!fCodeFolding->Enabled() || !fGutter->Visible()) return;
  const int lh = LineHeight();
  const int boxRight = GutterWidth() - 1;
  const int boxLeft = boxRight - 10;
  const int mid = boxLeft + 5;
  Canvas.save();
  Canvas.setPen(QPen(ColorOf(fCodeFolding->FolderBarLinesColor()), 1));
  const int lastRow = std::min(LastRow, DisplayLineCount());
  // The ranges are walked once for the painted rows instead of once per row. The max keeps the
  // span at one line or more when FirstRow lies past the last row.
  const TFoldLinesInfo info = FoldLinesInfo(RowToLine(FirstRow), RowToLine(std::max(FirstRow, lastRow)));
  for (int row = FirstRow; row <= lastRow; ++row) {
    const int line = RowToLine(row);
    const size_t k = static_cast<size_t>(line - info.FirstLine);
    const int top = (row - fTopLine) * lh;
    if (info.Inside[k]) Canvas.drawLine(mid, top, mid, top + lh);
    // An end line gets a half-height bar and a tick to the right. If an outer range also covers
    // the line, Inside has already drawn the bar at full height.
    if (info.EndsAt[k]) {
      Canvas.drawLine(mid, top, mid, top + lh / 2);
      Canvas.drawLine(mid, top + lh / 2, boxRight - 2, top + lh / 2);
    }
    TInkEditFoldRange* r = info.StartsAt[k];
    if (!r || LineToRow(line) != row) continue;
    const int cy = top + lh / 2;
    const QRect box(boxLeft, cy - 5, 10, 10);
    // Drawn before the box, so that the filled box covers the upper part of the line.
    if (!r->Collapsed()) Canvas.drawLine(mid, cy, mid, top + lh);
    Canvas.setBrush(ColorOf(clWindow));
    if (fCodeFolding->CollapsingMarkStyle() == msEllipse)
      Canvas.drawEllipse(box.adjusted(0, 0, -1, -1));
    else
      Canvas.drawRect(box.adjusted(0, 0, -1, -1));
    // The horizontal stroke alone is a minus for an expanded range; the vertical one added for a
    // collapsed range makes it a plus.
    Canvas.drawLine(box.left() + 2, cy, box.right() - 2, cy);
    if (r->Collapsed()) Canvas.drawLine(mid, box.top() + 2, mid, box.bottom() - 2);
  }
  Canvas.restore();
}

void TCustomInkEdit::DrawFoldVisuals(QPainter& Canvas, int FirstRow, int LastRow) {
  if (!fCodeFolding->Enabled()) return;
  const int lh = LineHeight();
  const int cw = std::max(1, fCharWidth);
  Canvas.save();
  // Keeps guides and marks off the gutter and the minimap when the text is scrolled sideways.
  Canvas.setClipRect(QRect(GutterWidth(), 0, ClientWidth() - GutterWidth() - FMinimap->Width(), ClientHeight()));
  const QColor guide = ColorOf(fCodeFolding->FolderBarLinesColor());
  const int lastRow = std::min(LastRow, DisplayLineCount());
  const TFoldLinesInfo info = FoldLinesInfo(RowToLine(FirstRow), RowToLine(std::max(FirstRow, lastRow)));
  for (int row = FirstRow; row <= lastRow; ++row) {
    const int line = RowToLine(row);
    const int top = (row - fTopLine) * lh;
    // Indent guides: one dotted line per tab stop inside the leading white space.
    if (fCodeFolding->IndentGuides()) {
      QString s = fLines->Get(line - 1);
      // A blank line takes the indent of the next line that has text.
      int probe = line - 1;
      while (TrimW(s).isEmpty() && probe + 1 < fLines->Count()) s = fLines->Get(++probe);
      int width = 0;
      for (QChar c : s) {
        if (c == QLatin1Char(' '))
          ++width;
        else if (c == QLatin1Char('\t'))
          width += fTabWidth;
        else
          break;
      }
      const TInkEditFoldRange* hl = fHighlightedFoldRange;
      // Guides start at the first tab stop and end before the text: an indent of 8 with a tab
      // width of 4 gives one guide, at column 4.
      for (int col = fTabWidth; col < width; col += fTabWidth) {
        const int x = fTextOffset + col * cw;
        // Of the guides between the highlighted range's first and last line, the one a tab stop
        // beyond its level is picked: level 1 with a tab width of 2 means column 4.
        const bool highlighted = fCodeFolding->HighlightIndentGuides() && hl && line > hl->FromLine() &&
                                 line < hl->ToLine() && col == hl->Level() * fTabWidth + fTabWidth;
        Canvas.setPen(QPen(highlighted ? Qt::black : guide, 1, highlighted ? Qt::SolidLine : Qt::DotLine));
        Canvas.drawLine(x, top, x, top + lh - 1);
      }
    }
    TInkEditFoldRange* r = info.StartsAt[static_cast<size_t>(line - info.FirstLine)];
    if (!r || !r->Collapsed() || LineToRow(line) != row) continue;
    const QString text = fLines->Get(line - 1);
    // The mark is part of the line's text, so it is cut off here to find where the real text ends.
    // Tabs are expanded for the pixel position, which is stored in the range for this painting and
    // for later mouse tests.
    const int trimmed = static_cast<int>(text.size()) - static_cast<int>(CollapseSuffix(r).size());
    r->HintMarkLeft = fTextOffset + ExpandedLineLength(QStringView(text).left(std::max(0, trimmed)), fTabWidth) * cw;
    if (fCodeFolding->CollapsedCodeHint()) {
      const QRect mark = GetCollapseMarkRect(r, row);
      Canvas.setPen(guide);
      Canvas.setBrush(Qt::NoBrush);
      Canvas.drawRect(mark.adjusted(0, 1, 0, 0));
      // Three dots at a quarter, half and three quarters of the mark's width, each moved one pixel
      // left to centre its two pixels.
      for (int k = 0; k < 3; ++k)
        Canvas.fillRect(QRect(mark.left() + (k + 1) * mark.width() / 4 - 1, mark.bottom() - 3, 2, 2), guide);
    }
    if (fCodeFolding->ShowCollapsedLine()) {
      const TColor c = fCodeFolding->CollapsedLineColor() == clDefault ? fCodeFolding->FolderBarLinesColor()
                                                                       : fCodeFolding->CollapsedLineColor();
      Canvas.setPen(ColorOf(c));
      Canvas.drawLine(GutterWidth(), top + lh - 1, ClientWidth() - FMinimap->Width(), top + lh - 1);
    }
  }
  Canvas.restore();
}

// ---------------------------------------------------------------- plug-in

void TInkEditCodeFoldingPlugin::LinesInserted(int FirstLine, int Count) {
  TCustomInkEdit* e = Owner();
  // Collapsing and expanding shift the ranges themselves, so their line moves are ignored here
  // while the lock is held.
  if (!e || e->fFoldingLock > 0 || !e->fCodeFolding->Enabled()) return;
  // The changed line is the one the new lines follow (the line split by a break).
  e->UpdateFoldRanges(FirstLine - 1, Count);
}

void TInkEditCodeFoldingPlugin::LinesDeleted(int FirstLine, int Count) {
  TCustomInkEdit* e = Owner();
  if (!e || e->fFoldingLock > 0 || !e->fCodeFolding->Enabled() || Count <= 0) return;
  // Folds are taken out while the ranges still have the line numbers from before the deletion;
  // UpdateFoldRanges then shifts what is left. The negative count marks a deletion.
  e->DeleteCollapsedFoldsIn(FirstLine, Count);
  e->UpdateFoldRanges(FirstLine - 1, -Count);
}
