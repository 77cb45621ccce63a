/*
 * Keeps two bit sets over a window of one token list, one for tokens that break a line and one for
 * tokens without a node, so that searches skip unmarked stretches. Cover has to come before a
 * search: it adopts the list, widens the window and scans just the positions that are new. Touch
 * then keeps the line-break bits current, while node bits are corrected lazily during
 * NextNodeless. Bits are numbered from fBase, whereas callers pass and receive list positions.
 */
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

}  // namespace

// Keeps the rule Next relies on: a bit in held is set exactly when its word is nonzero. Position
// 200, for instance, is bit 8 of word 3, and word 3 is bit 3 of held[0].
void TLzLineStarts::TBits::Set(int at, bool on)
{
    const auto w = static_cast<std::size_t>(at >> 6);
    const std::uint64_t bit = std::uint64_t{1} << (at & 63);
    std::uint64_t& word = words[w];
    word = on ? (word | bit) : (word & ~bit);
    const std::uint64_t heldBit = std::uint64_t{1} << (w & 63);
    std::uint64_t& h = held[w >> 6];
    h = word != 0 ? (h | heldBit) : (h & ~heldBit);
}

void TLzLineStarts::TBits::Rebuild(std::size_t count, const TBits& from, int shift)
{
    std::vector<std::uint64_t> grown(count, 0);
    // For a first window shift can be negative, but from is empty then and no copy is made.
    if (!from.words.empty())
        std::copy(from.words.begin(), from.words.end(), grown.begin() + shift);
    words.swap(grown);
    held.assign((count + 63) >> 6, 0);
    for (std::size_t w = 0; w < count; ++w)
        if (words[w] != 0)
            held[w >> 6] |= std::uint64_t{1} << (w & 63);
}

void TLzLineStarts::TBits::Release()
{
    // Clearing a vector keeps its capacity, so swapping with an empty one is what gives back the
    // memory of a large run; smaller buffers stay for reuse.
    if (words.capacity() > 1024) {
        std::vector<std::uint64_t>().swap(words);
        std::vector<std::uint64_t>().swap(held);
    }
    words.clear();
    held.clear();
}

void TLzLineStarts::Clear()
{
    // Window and bits go together: a window left standing would let Covers vouch for words that
    // are gone.
    ForgetWindow();
    fBreaks.words.clear();
    fBreaks.held.clear();
    fNodeless.words.clear();
    fNodeless.held.clear();
}

bool TLzCoveredPositions::Covers(const TSourceTokenList* list, int first, int last) const
{
    return SameList(list) && first >= fBase && last < fBase + fSize;
}

bool TLzCoveredPositions::SameList(const TSourceTokenList* list) const
{
    return list == fList && list->Count() == fCount;
}

// Leaves the window as it is, so Clear must run first, as in Cover; afterwards it would drop the
// list again.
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
    // Growth goes to the side that was asked for. With base 640, size 128 and position 600 wanted,
    // rounding gives 576..768, less than double, so the base drops to 512. Near the list's start
    // the base stops at 0 and the window may grow by less.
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
    fBreaks.Release();
    fNodeless.Release();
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
    const auto words = static_cast<std::size_t>((newEnd - newBase) >> 6);
    const int shift = (fBase - newBase) >> 6;
    const TBits breaks = std::move(fBreaks);
    const TBits nodeless = std::move(fNodeless);
    fBreaks.Rebuild(words, breaks, shift);
    fNodeless.Rebuild(words, nodeless, shift);
    const int oldBase = fBase;
    const int oldEnd = fBase + fSize;
    const bool had = fSize > 0;
    fBase = newBase;
    fSize = newEnd - newBase;
    if (!had) {
        Scan(newBase, newEnd - 1);
    } else {
        // On a side that did not grow, first exceeds last and Scan does nothing.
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
            fBreaks.Set(i - fBase, true);
        if (!t->ppNode)
            fNodeless.Set(i - fBase, true);
    }
}

int TLzLineStarts::Next(const TBits& bits, int from, int to) const
{
    if (from > to)
        return to + 1;
    const int relTo = to - fBase;
    auto w = static_cast<std::size_t>((from - fBase) >> 6);
    // Masks off marks below from in its own word.
    std::uint64_t word = bits.words[w] & (~std::uint64_t{0} << ((from - fBase) & 63));
    if (word == 0) {
        // The next word holding a mark, from the second level: its bits after w's, then whole
        // words of it.
        const std::size_t lastWord = static_cast<std::size_t>(relTo >> 6);
        const std::size_t next = w + 1;
        std::size_t h = next >> 6;
        if (h >= bits.held.size())
            return to + 1;
        // When next is a multiple of 64, h has already moved on and the mask keeps every bit.
        std::uint64_t held = bits.held[h] & (~std::uint64_t{0} << (next & 63));
        while (held == 0) {
            if (++h >= bits.held.size() || (h << 6) > lastWord)
                return to + 1;
            held = bits.held[h];
        }
        w = (h << 6) + static_cast<std::size_t>(std::countr_zero(held));
        if (w > lastWord)
            return to + 1;
        word = bits.words[w];
    }
    const int at = static_cast<int>(w << 6) + std::countr_zero(word);
    // The last word may hold marks beyond to, hence the final test.
    return at <= relTo ? at + fBase : to + 1;
}

int TLzLineStarts::NextNodeless(int from, int to)
{
    const auto items = fList->begin();
    for (int at = Next(fNodeless, from, to); at <= to; at = Next(fNodeless, at + 1, to)) {
        if (!items[at]->ppNode)
            return at;
        // Given a node by another way since: it keeps it.
        fNodeless.Set(at - fBase, false);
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
    // Evaluated afresh from the token, so a mark that went back to zero clears the bit too.
    fBreaks.Set(at, BreaksLine(t));
}
