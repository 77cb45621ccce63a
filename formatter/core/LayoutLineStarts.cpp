#include "core/LayoutLineStarts.h"

#include <algorithm>
#include <bit>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

bool Solid(const TSourceToken* t) { return t->TokenType != ttReturn && t->TokenType != ttWhiteSpace; }

bool BreaksLine(const TSourceToken* t)
{
    return Solid(t) && (t->pp_linebreakbefore() > 0 || t->pp_linebreakafter() > 0);
}

void SetBit(std::vector<std::uint64_t>& bits, int at, bool on)
{
    const std::uint64_t bit = std::uint64_t{1} << (at & 63);
    std::uint64_t& word = bits[static_cast<std::size_t>(at >> 6)];
    word = on ? (word | bit) : (word & ~bit);
}

}  // namespace

void TLzLineStarts::Clear()
{
    ForgetWindow();
    fBreaks.clear();
    fNodeless.clear();
}

bool TLzCoveredPositions::Covers(const TSourceTokenList* list, int first, int last) const
{
    return SameList(list) && first >= fBase && last < fBase + fSize;
}

bool TLzCoveredPositions::SameList(const TSourceTokenList* list) const
{
    return list == fList && list->Count() == fCount;
}

void TLzCoveredPositions::Adopt(const TSourceTokenList* list)
{
    fList = list;
    fCount = list->Count();
}

void TLzCoveredPositions::ForgetWindow()
{
    fList = nullptr;
    fCount = -1;
    fBase = 0;
    fSize = 0;
}

TLzCoveredWindow LzGrowCoveredWindow(int base, int size, int first, int last, int granule)
{
    const int wantFirst = size == 0 ? first : std::min(first, base);
    const int wantLast = size == 0 ? last : std::max(last, base + size - 1);
    int newBase = wantFirst & ~(granule - 1);
    int newEnd = (wantLast | (granule - 1)) + 1;
    if (size > 0 && newEnd - newBase < 2 * size) {
        if (newBase < base)
            newBase = std::max(0, (base - size) & ~(granule - 1));
        else
            newEnd = newBase + 2 * size;
    }
    return {newBase, newEnd};
}

void TLzLineStarts::Release()
{
    if (fBreaks.capacity() > 1024) {
        std::vector<std::uint64_t>().swap(fBreaks);
        std::vector<std::uint64_t>().swap(fNodeless);
    }
    Clear();
}

void TLzLineStarts::Cover(const TSourceTokenList* list, int first, int last)
{
    if (Covers(list, first, last))
        return;
    if (!SameList(list)) {
        Clear();
        Adopt(list);
    }
    // Grown to whole words of 64 positions; only the new positions are read.
    const auto [newBase, newEnd] = LzGrowCoveredWindow(fBase, fSize, first, last, 64);
    const int words = (newEnd - newBase) >> 6;
    std::vector<std::uint64_t> breaks(static_cast<std::size_t>(words), 0);
    std::vector<std::uint64_t> nodeless(static_cast<std::size_t>(words), 0);
    const int shift = (fBase - newBase) >> 6;
    for (std::size_t i = 0; i < fBreaks.size(); ++i) {
        breaks[i + static_cast<std::size_t>(shift)] = fBreaks[i];
        nodeless[i + static_cast<std::size_t>(shift)] = fNodeless[i];
    }
    const int oldBase = fBase;
    const int oldEnd = fBase + fSize;
    const bool had = fSize > 0;
    fBreaks.swap(breaks);
    fNodeless.swap(nodeless);
    fBase = newBase;
    fSize = newEnd - newBase;
    if (!had) {
        Scan(newBase, newEnd - 1);
    } else {
        Scan(newBase, oldBase - 1);
        Scan(oldEnd, newEnd - 1);
    }
}

// Positions past the list's end stay unmarked.
void TLzLineStarts::Scan(int first, int last)
{
    last = std::min(last, fCount - 1);
    const auto items = fList->begin();
    for (int i = first; i <= last; ++i) {
        const TSourceToken* t = items[i];
        if (BreaksLine(t))
            SetBit(fBreaks, i - fBase, true);
        if (!t->ppNode)
            SetBit(fNodeless, i - fBase, true);
    }
}

int TLzLineStarts::Next(const std::vector<std::uint64_t>& bits, int from, int to) const
{
    if (from > to)
        return to + 1;
    const int relTo = to - fBase;
    auto w = static_cast<std::size_t>((from - fBase) >> 6);
    std::uint64_t word = bits[w] & (~std::uint64_t{0} << ((from - fBase) & 63));
    for (;;) {
        if (word != 0) {
            const int at = static_cast<int>(w << 6) + std::countr_zero(word);
            return at <= relTo ? at + fBase : to + 1;
        }
        if (static_cast<int>(++w << 6) > relTo)
            return to + 1;
        word = bits[w];
    }
}

int TLzLineStarts::NextNodeless(int from, int to)
{
    const auto items = fList->begin();
    for (int at = Next(fNodeless, from, to); at <= to; at = Next(fNodeless, at + 1, to)) {
        if (!items[at]->ppNode)
            return at;
        // Given a node by another way since: it keeps it.
        SetBit(fNodeless, at - fBase, false);
    }
    return to + 1;
}

void TLzLineStarts::Touch(const TSourceToken* t)
{
    if (t->Container != fList || fSize == 0)
        return;
    const int at = t->posinlist - fBase;
    if (at < 0 || at >= fSize)
        return;
    SetBit(fBreaks, at, BreaksLine(t));
}
