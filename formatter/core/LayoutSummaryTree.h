#pragma once
// A tree of summaries over the blocks of a covered window of token positions, for the layout's
// indexes: the leaves are the blocks' summaries, each inner node its two children's summaries
// appended. A block whose tokens changed is marked, and so is each node above it up to the first
// one already marked (a change costs that short climb, and nothing when its block is marked);
// the next read sums again only the marked nodes, each once however many changed blocks lie below
// it. A read of any run of whole blocks then costs about log n nodes.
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
        for (int n = fLeaves + (at >> kBlockBits); n >= 1 && !fDirty[static_cast<std::size_t>(n)]; n >>= 1)
            fDirty[static_cast<std::size_t>(n)] = 1;
    }

protected:
    void ClearTree()
    {
        fLeaves = 0;
        fTree.clear();
        fDirty.clear();
    }
    // Gives large buffers back to the heap (after a long statement), then clears.
    void ReleaseTree()
    {
        if (fTree.capacity() > 8192) {
            std::vector<S>().swap(fTree);
            std::vector<std::uint8_t>().swap(fDirty);
        }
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
        fDirty.assign(static_cast<std::size_t>(2 * fLeaves), 0);
    }
    // Sums the marked nodes again, children before parents, each once.
    template <class F>
    void RefreshTree(F&& leafOf)
    {
        if (HasDirtyBlocks())
            RefreshNode(1, leafOf);
    }
    bool HasDirtyBlocks() const { return fLeaves > 0 && fDirty[1] != 0; }
    // Node n of the tree with the marked nodes below it summed again, for a read of n or of any
    // node below it: the nodes above stay marked (a search that reads a few nodes near a change
    // leaves the climb to the root to the next read that needs it).
    template <class F>
    const S& FreshNode(int n, F&& leafOf)
    {
        if (fDirty[static_cast<std::size_t>(n)])
            RefreshNode(n, leafOf);
        return fTree[static_cast<std::size_t>(n)];
    }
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
    // The marked nodes below n, then n (a marked node).
    template <class F>
    void RefreshNode(int n, F& leafOf)
    {
        fDirty[static_cast<std::size_t>(n)] = 0;
        if (n >= fLeaves) {
            fTree[static_cast<std::size_t>(n)] = leafOf(n - fLeaves);
            return;
        }
        if (fDirty[static_cast<std::size_t>(2 * n)])
            RefreshNode(2 * n, leafOf);
        if (fDirty[static_cast<std::size_t>(2 * n + 1)])
            RefreshNode(2 * n + 1, leafOf);
        fTree[static_cast<std::size_t>(n)] = Joined(n);
    }
    S Joined(int n) const
    {
        S s = fTree[static_cast<std::size_t>(2 * n)];
        s.Append(fTree[static_cast<std::size_t>(2 * n + 1)]);
        return s;
    }

    // Per node of the tree: summed again on the next read (a node is marked whenever a node
    // below it is).
    std::vector<std::uint8_t> fDirty;
};
