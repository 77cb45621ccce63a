#pragma once
// A tree of summaries over the blocks of a covered window of token positions, for the layout's
// indexes: the leaves are the blocks' summaries, each inner node its two children's summaries
// appended. A block whose tokens changed is marked and summed again on the next read, so a
// change costs one path up the tree and a read of any run of whole blocks about log n nodes.
// S is a summary type with a default (empty) value and `Append(const S&)`, the run followed by
// another.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LayoutLineStarts.h"
#include "core/SourceToken.h"

template <class S, int BlockBits>
class TLzSummaryTree : public TLzCoveredPositions {
public:
    static constexpr int kBlockBits = BlockBits;
    static constexpr int kBlock = 1 << kBlockBits;

    // A layout mark of t changed: its block is summed again on the next read.
    void Touch(const TSourceToken* t)
    {
        if (t->Container != fList || fSize == 0)
            return;
        const int at = t->posinlist - fBase;
        if (at < 0 || at >= fSize)
            return;
        const int block = at >> kBlockBits;
        if (!fDirty[static_cast<std::size_t>(block)]) {
            fDirty[static_cast<std::size_t>(block)] = 1;
            fDirtyBlocks.push_back(block);
        }
    }

protected:
    void ClearTree()
    {
        fLeaves = 0;
        fTree.clear();
        fDirty.clear();
        fDirtyBlocks.clear();
    }
    // Gives large buffers back to the heap (after a long statement), then clears.
    void ReleaseTree()
    {
        if (fTree.capacity() > 8192) {
            std::vector<S>().swap(fTree);
            std::vector<std::uint8_t>().swap(fDirty);
        }
        if (fDirtyBlocks.capacity() > 1024)
            std::vector<int>().swap(fDirtyBlocks);
        ClearTree();
    }
    // Builds the tree over the window's blocks; leafOf(b) is block b's summary.
    template <class F>
    void BuildTree(F&& leafOf)
    {
        const int blocks = fSize >> kBlockBits;
        fLeaves = 1;
        while (fLeaves < blocks)
            fLeaves <<= 1;
        fTree.assign(static_cast<std::size_t>(2 * fLeaves), S());
        for (int b = 0; b < blocks; ++b)
            fTree[static_cast<std::size_t>(fLeaves + b)] = leafOf(b);
        for (int n = fLeaves - 1; n >= 1; --n)
            fTree[static_cast<std::size_t>(n)] = Joined(n);
        fDirty.assign(static_cast<std::size_t>(blocks), 0);
        fDirtyBlocks.clear();
    }
    // Sums the marked blocks again, and the nodes above them.
    template <class F>
    void RefreshTree(F&& leafOf)
    {
        for (const int block : fDirtyBlocks) {
            fDirty[static_cast<std::size_t>(block)] = 0;
            int n = fLeaves + block;
            fTree[static_cast<std::size_t>(n)] = leafOf(block);
            for (n >>= 1; n >= 1; n >>= 1)
                fTree[static_cast<std::size_t>(n)] = Joined(n);
        }
        fDirtyBlocks.clear();
    }
    bool HasDirtyBlocks() const { return !fDirtyBlocks.empty(); }
    const S& Leaf(int block) const { return fTree[static_cast<std::size_t>(fLeaves + block)]; }
    // The summary of the whole blocks lo..hi - 1, appended to s: the nodes of the tree that cover
    // them (the right-hand ones gathered from the right, in reverse).
    void AppendBlocks(S& s, int lo, int hi) const
    {
        if (lo >= hi)
            return;
        S right;
        for (lo += fLeaves, hi += fLeaves; lo < hi; lo >>= 1, hi >>= 1) {
            if (lo & 1)
                s.Append(fTree[static_cast<std::size_t>(lo++)]);
            if (hi & 1) {
                S r = fTree[static_cast<std::size_t>(--hi)];
                r.Append(right);
                right = r;
            }
        }
        s.Append(right);
    }

    // Blocks are the tree's leaves (fLeaves, a power of two, from index fLeaves on).
    int fLeaves = 0;
    std::vector<S> fTree;

private:
    S Joined(int n) const
    {
        S s = fTree[static_cast<std::size_t>(2 * n)];
        s.Append(fTree[static_cast<std::size_t>(2 * n + 1)]);
        return s;
    }

    std::vector<std::uint8_t> fDirty;
    std::vector<int> fDirtyBlocks;
};
