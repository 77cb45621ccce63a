#include "core/LayoutMarkStamps.h"

#include <algorithm>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {
// Per thread, as the tokens of one formatting run are used by one thread at a time. Asked at
// every change of a mark: a pointer with constant initial value and no destructor, in the
// initial-exec model, read without a call (as the current run, core/RunContext.h).
constinit thread_local TLzMarkStamps* tWatched [[gnu::tls_model("initial-exec")]] = nullptr;
}  // namespace

TLzMarkStamps* LzWatchMarks(TLzMarkStamps* stamps)
{
    TLzMarkStamps* was = tWatched;
    tWatched = stamps;
    return was;
}

void LzNoteMarkStamp(const TSourceToken* t)
{
    if (tWatched)
        tWatched->Touch(t);
}

void LzNoteTextChanged(const TSourceToken* t)
{
    if (tWatched)
        tWatched->TextChanged(t);
}

TLzLineStarts* LzWatchedLineStarts() { return tWatched ? &tWatched->LineStarts() : nullptr; }

TLzColumnIndex* LzWatchedColumns() { return tWatched ? &tWatched->Columns() : nullptr; }

void TLzMarkStamps::Clear()
{
    fLineStarts.Clear();
    fWrapIndex.Clear();
    fColumns.Clear();
    fMisfits.Clear();
    fList = nullptr;
    fBase = 0;
    fNow = 0;
    fWrapped = false;
    fStamp.clear();
    fBlockMax.clear();
    fSuperMax.clear();
}

void TLzMarkStamps::Release()
{
    fLineStarts.Release();
    fWrapIndex.Release();
    fColumns.Release();
    if (fStamp.capacity() > 8192) {
        std::vector<std::uint32_t>().swap(fStamp);
        std::vector<std::uint32_t>().swap(fBlockMax);
        std::vector<std::uint32_t>().swap(fSuperMax);
    }
    Clear();
}

void TLzMarkStamps::Cover(const TSourceTokenList* list, int first, int last)
{
    if (first < 0 || last < first)
        return;
    if (list != fList) {
        // Another list: what was numbered before says nothing of its tokens.
        Clear();
        fList = list;
    }
    const int end = fBase + static_cast<int>(fStamp.size());
    if (!fStamp.empty() && first >= fBase && last < end)
        return;
    // Grown to whole super blocks, at least doubled, so that a run grows it a few times. The
    // new positions start at 0: no measure taken before covers them.
    const int wantFirst = fStamp.empty() ? first : std::min(first, fBase);
    const int wantLast = fStamp.empty() ? last : std::max(last, end - 1);
    const int had = static_cast<int>(fStamp.size());
    int newBase = (wantFirst >> kSuperBits) << kSuperBits;
    int newEnd = ((wantLast >> kSuperBits) + 1) << kSuperBits;
    if (had > 0 && newEnd - newBase < 2 * had) {
        if (newBase < fBase)
            newBase = std::max(0, ((fBase - had) >> kSuperBits) << kSuperBits);
        else
            newEnd = newBase + ((2 * had + kSuper - 1) >> kSuperBits << kSuperBits);
    }
    std::vector<std::uint32_t> stamp(static_cast<std::size_t>(newEnd - newBase), 0);
    if (had > 0)
        std::copy(fStamp.begin(), fStamp.end(), stamp.begin() + (fBase - newBase));
    fStamp.swap(stamp);
    fBase = newBase;
    fBlockMax.assign(fStamp.size() >> kBlockBits, 0);
    fSuperMax.assign(fStamp.size() >> kSuperBits, 0);
    for (std::size_t i = 0; i < fStamp.size(); ++i) {
        std::uint32_t& b = fBlockMax[i >> kBlockBits];
        b = std::max(b, fStamp[i]);
    }
    for (std::size_t i = 0; i < fBlockMax.size(); ++i) {
        std::uint32_t& s = fSuperMax[i >> kBlockBits];
        s = std::max(s, fBlockMax[i]);
    }
}

void TLzMarkStamps::TouchCovered(const TSourceToken* t)
{
    fLineStarts.Touch(t);
    fWrapIndex.Touch(t);
    fColumns.Touch(t);
    fMisfits.Touch(t);
    if (fStamp.empty() || t->Container != fList)
        return;
    const int at = t->posinlist - fBase;
    if (at < 0 || at >= static_cast<int>(fStamp.size()))
        return;
    if (++fNow == 0)
        fWrapped = true;
    const auto i = static_cast<std::size_t>(at);
    fStamp[i] = fNow;
    fBlockMax[i >> kBlockBits] = fNow;
    fSuperMax[i >> kSuperBits] = fNow;
}

bool TLzMarkStamps::ChangedSince(const TSourceTokenList* list, int first, int last, std::uint32_t since) const
{
    if (fWrapped || list != fList || first < fBase || last >= fBase + static_cast<int>(fStamp.size()))
        return true;
    auto i = static_cast<std::size_t>(first - fBase);
    const auto to = static_cast<std::size_t>(last - fBase) + 1;
    // A super block or block whose maximum is not newer is passed over whole, one that is newer
    // and lies whole in the range answers at once; only a newer block cut by an end of the range
    // is read position by position. A span is asked at each level of a deep nesting, mostly
    // over blocks that did not change: the ends of its range are not walked token by token.
    while (i < to) {
        const std::size_t superEnd = (i | (kSuper - 1)) + 1;
        if (fSuperMax[i >> kSuperBits] <= since) {
            i = superEnd;
            continue;
        }
        if ((i & (kSuper - 1)) == 0 && superEnd <= to)
            return true;
        const std::size_t blockEnd = (i | (kBlock - 1)) + 1;
        if (fBlockMax[i >> kBlockBits] <= since) {
            i = blockEnd;
            continue;
        }
        if ((i & (kBlock - 1)) == 0 && blockEnd <= to)
            return true;
        if (fStamp[i] > since)
            return true;
        ++i;
    }
    return false;
}
