/*
 * Sums up what each token adds to the walk back along its line, keeps those sums per block of list
 * positions, and answers for a range from them. Cover must have taken in a range before Run is
 * asked for it.
 */
#include "core/LayoutColumnIndex.h"

#include <algorithm>

#include "core/LayoutLineWalk.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

TLzColumnRun LzColumnRunOf(const TSourceToken* t)
{
    int width = 0;
    switch (LzLineStep(t, width)) {
    case TLzLineStep::Go:
        return {false, width};
    case TLzLineStep::StopAfter:
        return {true, width};
    // The line starts after this token, so the width is dropped and the run counts as a line start
    // of width 0.
    case TLzLineStep::StopBefore:
        break;
    }
    return {true, 0};
}

void TLzColumnIndex::Clear()
{
    ForgetWindow();
    ClearTree();
}

void TLzColumnIndex::Release()
{
    ForgetWindow();
    ReleaseTree();
}

void TLzColumnIndex::Cover(const TSourceTokenList* list, int first, int last)
{
    if (Covers(list, first, last))
        return;
    if (!SameList(list)) {
        Clear();
        Adopt(list);
    }
    // The blocks already summed are kept (windows grow by whole blocks), the rest summed anew.
    if (HasDirtyBlocks())
        Refresh();
    const auto [newBase, newEnd] = LzGrowCoveredWindow(fBase, fSize, first, last, kBlock);
    const int keptFrom = (fBase - newBase) >> kBlockBits;
    const int keptBlocks = fSize >> kBlockBits;
    // Copied out before BuildTree refills the tree. If the window grows down by two blocks,
    // keptFrom is 2 and old block 0 becomes block 2.
    std::vector<TLzColumnRun> kept(fTree.begin() + fLeaves, fTree.begin() + fLeaves + keptBlocks);
    // Set before BuildTree, since BlockRun counts positions from fBase.
    fBase = newBase;
    fSize = newEnd - newBase;
    BuildTree([&](int b) {
        return b >= keptFrom && b < keptFrom + keptBlocks ? kept[static_cast<std::size_t>(b - keptFrom)] : BlockRun(b);
    });
}

TLzColumnRun TLzColumnIndex::BlockRun(int block) const
{
    TLzColumnRun s;
    const int from = fBase + (block << kBlockBits);
    // The last block may reach past the end of the list.
    const int to = std::min(from + kBlock, fCount);
    const auto items = fList->begin();
    for (int pos = from; pos < to; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    return s;
}

void TLzColumnIndex::Refresh()
{
    RefreshTree([this](int b) { return BlockRun(b); });
}

TLzColumnRun TLzColumnIndex::Run(int from, int to)
{
    if (HasDirtyBlocks())
        Refresh();
    const auto items = fList->begin();
    TLzColumnRun s;
    int pos = from;
    for (; pos <= to && ((pos - fBase) & (kBlock - 1)) != 0; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    const int lo = (pos - fBase) >> kBlockBits;
    // Exclusive: with blocks of 8 and fBase 0, positions 5..20 give tokens 5..7, block 1, then
    // tokens 16..20. Append depends on this left-to-right order.
    const int hi = (to + 1 - fBase) >> kBlockBits;
    if (lo < hi) {
        AppendBlocks(s, lo, hi);
        pos = fBase + (hi << kBlockBits);
    }
    for (; pos <= to; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    return s;
}
