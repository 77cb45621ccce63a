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
    case TLzLineStep::StopBefore:
        break;
    }
    return {true, 0};
}

void TLzColumnIndex::Clear()
{
    ForgetWindow();
    fLeaves = 0;
    fTree.clear();
    fDirty.clear();
    fDirtyBlocks.clear();
}

void TLzColumnIndex::Release()
{
    if (fTree.capacity() > 8192) {
        std::vector<TLzColumnRun>().swap(fTree);
        std::vector<std::uint8_t>().swap(fDirty);
    }
    if (fDirtyBlocks.capacity() > 1024)
        std::vector<int>().swap(fDirtyBlocks);
    Clear();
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
    if (!fDirtyBlocks.empty())
        Refresh();
    const auto [newBase, newEnd] = LzGrowCoveredWindow(fBase, fSize, first, last, kBlock);
    const int keptFrom = (fBase - newBase) >> kBlockBits;
    const int keptBlocks = fSize >> kBlockBits;
    std::vector<TLzColumnRun> kept(fTree.begin() + fLeaves, fTree.begin() + fLeaves + keptBlocks);
    fBase = newBase;
    fSize = newEnd - newBase;
    const int blocks = fSize >> kBlockBits;
    fLeaves = 1;
    while (fLeaves < blocks)
        fLeaves <<= 1;
    fTree.assign(static_cast<std::size_t>(2 * fLeaves), TLzColumnRun());
    for (int b = 0; b < blocks; ++b)
        fTree[static_cast<std::size_t>(fLeaves + b)] =
            b >= keptFrom && b < keptFrom + keptBlocks ? kept[static_cast<std::size_t>(b - keptFrom)] : BlockRun(b);
    for (int n = fLeaves - 1; n >= 1; --n) {
        TLzColumnRun s = fTree[static_cast<std::size_t>(2 * n)];
        s.Append(fTree[static_cast<std::size_t>(2 * n + 1)]);
        fTree[static_cast<std::size_t>(n)] = s;
    }
    fDirty.assign(static_cast<std::size_t>(blocks), 0);
    fDirtyBlocks.clear();
}

TLzColumnRun TLzColumnIndex::BlockRun(int block) const
{
    TLzColumnRun s;
    const int from = fBase + (block << kBlockBits);
    const int to = std::min(from + kBlock, fCount);
    const auto items = fList->begin();
    for (int pos = from; pos < to; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    return s;
}

void TLzColumnIndex::Refresh()
{
    for (const int block : fDirtyBlocks) {
        fDirty[static_cast<std::size_t>(block)] = 0;
        int n = fLeaves + block;
        fTree[static_cast<std::size_t>(n)] = BlockRun(block);
        for (n >>= 1; n >= 1; n >>= 1) {
            TLzColumnRun s = fTree[static_cast<std::size_t>(2 * n)];
            s.Append(fTree[static_cast<std::size_t>(2 * n + 1)]);
            fTree[static_cast<std::size_t>(n)] = s;
        }
    }
    fDirtyBlocks.clear();
}

TLzColumnRun TLzColumnIndex::Run(int from, int to)
{
    if (!fDirtyBlocks.empty())
        Refresh();
    const auto items = fList->begin();
    TLzColumnRun s;
    int pos = from;
    for (; pos <= to && ((pos - fBase) & (kBlock - 1)) != 0; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    // The whole blocks, by the nodes of the tree that cover them (the right-hand ones gathered
    // from the right, in reverse).
    int lo = (pos - fBase) >> kBlockBits;
    int hi = (to + 1 - fBase) >> kBlockBits;
    if (lo < hi) {
        TLzColumnRun right;
        for (lo += fLeaves, hi += fLeaves; lo < hi; lo >>= 1, hi >>= 1) {
            if (lo & 1)
                s.Append(fTree[static_cast<std::size_t>(lo++)]);
            if (hi & 1) {
                TLzColumnRun r = fTree[static_cast<std::size_t>(--hi)];
                r.Append(right);
                right = r;
            }
        }
        s.Append(right);
        pos = fBase + (((to + 1 - fBase) >> kBlockBits) << kBlockBits);
    }
    for (; pos <= to; ++pos)
        s.Append(LzColumnRunOf(items[pos]));
    return s;
}
