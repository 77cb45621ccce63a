#include "core/LayoutWrapIndex.h"

#include "core/LayoutLineStarts.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"

inline TLzWrapSummary TLzWrapIndex::TokenSummary(int pos) const
{
    const TEntry e = fEntries[static_cast<std::size_t>(pos - fBase)];
    if (e == kPassedOver)
        return TLzWrapSummary();
    if (e == kDot)
        return TLzWrapSummary::OfDot();
    const TSourceToken* t = fList->begin()[pos];
    return TLzWrapSummary::OfToken(t, e >= 0 ? TLzWrapMeasure{e, e} : LzWrapMeasure(t));
}

TLzWrapMeasure LzMeasureWrapComment(const TSourceToken* t)
{
    if (LzIsReindentedComment(t)) {
        const int len = LzReindentedLastLineWidth(t);
        return {len, std::max(len, FirstLineLength(t->SourceCode))};
    }
    return LzMeasureWrapText(t);
}

void TLzWrapIndex::Clear()
{
    ForgetWindow();
    fEntries.clear();
    ClearTree();
}

void TLzWrapIndex::Release()
{
    if (fEntries.capacity() > 8192)
        std::vector<TEntry>().swap(fEntries);
    ForgetWindow();
    fEntries.clear();
    ReleaseTree();
}

void TLzWrapIndex::Cover(const TSourceTokenList* list, int first, int last)
{
    if (Covers(list, first, last))
        return;
    if (!SameList(list)) {
        Clear();
        Adopt(list);
    }
    // The entries and the block summaries already worked out are kept (windows grow by whole
    // blocks), the new blocks summed.
    if (HasDirtyBlocks())
        Refresh();
    auto [newBase, newEnd] = LzGrowCoveredWindow(fBase, fSize, first, last, kBlock);
    // A window that would hold half of the list or more holds all of it at once: the ranges of a
    // deep nesting grow at both ends, and each growth copies the window and sums its tree again.
    if (2 * (newEnd - newBase) >= fCount) {
        newBase = 0;
        newEnd = std::max(newEnd, ((fCount - 1) | (kBlock - 1)) + 1);
    }
    const int keptFrom = (fBase - newBase) >> kBlockBits;
    const int keptBlocks = fSize >> kBlockBits;
    std::vector<TLzWrapSummary> kept(fTree.begin() + fLeaves, fTree.begin() + fLeaves + keptBlocks);
    std::vector<TEntry> entries(static_cast<std::size_t>(newEnd - newBase), kPassedOver);
    const auto items = list->begin();
    for (int i = newBase; i < newEnd && i < fCount; ++i) {
        TEntry& e = entries[static_cast<std::size_t>(i - newBase)];
        if (fSize > 0 && i >= fBase && i < fBase + fSize) {
            e = fEntries[static_cast<std::size_t>(i - fBase)];
            continue;
        }
        e = EntryOf(items[i]);
    }
    fEntries.swap(entries);
    fBase = newBase;
    fSize = newEnd - newBase;
    BuildTree([&](int b) {
        return b >= keptFrom && b < keptFrom + keptBlocks ? kept[static_cast<std::size_t>(b - keptFrom)]
                                                         : BlockSummary(b);
    });
}

TLzWrapIndex::TEntry TLzWrapIndex::EntryOf(const TSourceToken* t)
{
    if (LzPassedOverByWrap(t))
        return kPassedOver;
    if (t->TokenType == ttDot)
        return kDot;
    const TLzWrapMeasure m = LzWrapMeasure(t);
    return m.len == m.fit && m.len <= std::numeric_limits<TEntry>::max() ? static_cast<TEntry>(m.len) : kMeasured;
}

void TLzWrapIndex::Remeasure(const TSourceToken* t)
{
    if (t->Container != fList || fSize == 0)
        return;
    const int at = t->posinlist - fBase;
    if (at < 0 || at >= fSize || t->posinlist >= fCount)
        return;
    fEntries[static_cast<std::size_t>(at)] = EntryOf(t);
    Touch(t);
}

TLzWrapSummary TLzWrapIndex::BlockSummary(int block) const
{
    TLzWrapSummary s;
    const int from = fBase + (block << kBlockBits);
    const int to = std::min(from + kBlock, fCount);
    for (int pos = from; pos < to; ++pos)
        if (fEntries[static_cast<std::size_t>(pos - fBase)] != kPassedOver)
            s.Append(TokenSummary(pos));
    return s;
}

void TLzWrapIndex::Refresh()
{
    RefreshTree([this](int b) { return BlockSummary(b); });
}

// The first block in b0..b1 - 1 where the scan meets a token that does not fit, else b1. The
// blocks are taken in the largest whole nodes of the tree from b0 on, so that a block near b0
// is found near the leaves; a node that does not fit is then halved down to its block. Only the
// nodes read are summed again (FreshNode): the outer levels of a deep nesting change a few tokens
// each, right where the next level's search reads, and the climb from there to the root is left
// for a read that reaches it.
int TLzWrapIndex::Search(int b0, int b1, int lineWidth, int& width, bool& plain)
{
    const auto leafOf = [this](int b) { return BlockSummary(b); };
    int at = b0;
    while (at < b1) {
        int size = at == 0 ? fLeaves : (at & -at);
        while (at + size > b1)
            size >>= 1;
        int node = (fLeaves + at) / size;
        const TLzWrapSummary& whole = FreshNode(node, leafOf);
        if (whole.FitsFrom(width, lineWidth)) {
            width = whole.WidthAfter(width);
            plain = plain && whole.plain;
            at += size;
            continue;
        }
        // The node was summed again whole: the nodes below it are fresh.
        const TLzWrapSummary* const tree = fTree.data();
        while (node < fLeaves) {
            node *= 2;
            if (tree[node].FitsFrom(width, lineWidth)) {
                width = tree[node].WidthAfter(width);
                plain = plain && tree[node].plain;
                ++node;
            }
        }
        return node - fLeaves;
    }
    return b1;
}

int TLzWrapIndex::FirstMisfit(int from, int to, int lineWidth, int& width, bool& plain)
{
    plain = true;
    // Whole blocks are asked of the tree from this position on (each node read summed again
    // when marked); the block found holding a token that does not fit is walked.
    int searchFrom = from;
    for (int pos = from; pos <= to;) {
        const int at = pos - fBase;
        if (pos >= searchFrom && (at & (kBlock - 1)) == 0 && pos + kBlock - 1 <= to) {
            const int b1 = (to + 1 - fBase) >> kBlockBits;
            const int b = Search(at >> kBlockBits, b1, lineWidth, width, plain);
            pos = fBase + (b << kBlockBits);
            searchFrom = pos + kBlock;
            continue;
        }
        if (fEntries[static_cast<std::size_t>(at)] != kPassedOver) {
            const TLzWrapSummary s = TokenSummary(pos);
            if (!s.FitsFrom(width, lineWidth))
                return pos;
            width = s.WidthAfter(width);
            plain = plain && s.plain;
        }
        ++pos;
    }
    return to + 1;
}

TLzWrapSummary TLzWrapIndex::Summary(int from, int to)
{
    if (HasDirtyBlocks())
        Refresh();
    TLzWrapSummary s;
    int pos = from;
    for (; pos <= to && ((pos - fBase) & (kBlock - 1)) != 0; ++pos)
        if (fEntries[static_cast<std::size_t>(pos - fBase)] != kPassedOver)
            s.Append(TokenSummary(pos));
    const int lo = (pos - fBase) >> kBlockBits;
    const int hi = (to + 1 - fBase) >> kBlockBits;
    if (lo < hi) {
        AppendBlocks(s, lo, hi);
        pos = fBase + (hi << kBlockBits);
    }
    for (; pos <= to; ++pos)
        if (fEntries[static_cast<std::size_t>(pos - fBase)] != kPassedOver)
            s.Append(TokenSummary(pos));
    return s;
}
