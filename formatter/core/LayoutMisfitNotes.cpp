#include "core/LayoutMisfitNotes.h"

#include "core/LayoutWrapIndex.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

// How many tokens a prediction reads back from the end of a noted run before it leaves the
// answer to a search.
constexpr int kMisfitReadBack = 8;

// A search from `from` taken up from the note of the search from from + 1 (entered at
// noteEntry, finding noteMisfit reached at noteWidth): where the search is to go on with `width`
// (one past `to` when `misfit` is found), `from` when the note says nothing.
int TakeUp(int noteEntry, int noteMisfit, int noteWidth, const TLzWrapIndex& index, const TSourceTokenList* list,
           int from, int to, int lineWidth, int& width, int& misfit)
{
    if (noteMisfit > to + 1)
        return from;
    // The token in front: plain, and fitting.
    const auto items = list->begin();
    const TSourceToken* first = items[from];
    if (index.PassedOverAt(from) || index.DotAt(from) || first->pp_linebreakbefore() > 0 ||
        first->pp_linebreakafter() > 0)
        return from;
    const TLzWrapMeasure fm = index.MeasureAt(from, first);
    if (fm.fit > fm.len || width + first->pp_spacebefore() + fm.fit > lineWidth)
        return from;
    const int shift = width + first->pp_spacebefore() + fm.len + first->pp_spaceafter() - noteEntry;
    if (shift < 0)
        return from;
    // Back from the end of the run, with the widths the noted search had (`after`: the width
    // right after position k then), while the moved need still does not fit.
    int after = noteWidth;
    int found = -1;
    int foundWidth = 0;
    int read = 0;
    for (int k = noteMisfit - 1; k > from; --k) {
        if (index.PassedOverAt(k))
            continue;
        if (index.DotAt(k)) {
            after -= 1;
            continue;
        }
        if (++read > kMisfitReadBack)
            return from;
        const TSourceToken* t = items[k];
        const TLzWrapMeasure m = index.MeasureAt(k, t);
        const int before = after - t->pp_spaceafter() - m.len - t->pp_spacebefore();
        if (before + t->pp_spacebefore() + m.fit + shift <= lineWidth)
            break;
        found = k;
        foundWidth = before + shift;
        after = before;
    }
    if (found >= 0) {
        misfit = found;
        width = foundWidth;
        return to + 1;
    }
    // The whole run fits as it did: the search goes on after it.
    width = noteWidth + shift;
    return noteMisfit;
}

}  // namespace

void TLzMisfitNotes::TouchNoted(const TSourceToken* t)
{
    if (t->Container != fList)
        return;
    // Asked at every change of a mark while a note lives: mostly none holds the position.
    const int pos = t->posinlist;
    const auto holds = [pos](const TNote& note) { return pos >= note.from && pos < note.misfit; };
    int n = 0;
    while (n < fCount && !holds(fNotes[n]))
        ++n;
    if (n == fCount)
        return;
    int kept = n;
    for (++n; n < fCount; ++n)
        if (!holds(fNotes[n]))
            fNotes[kept++] = fNotes[n];
    fCount = kept;
}

void TLzMisfitNotes::Add(const TNote& note)
{
    if (fCount < kNotes) {
        fNotes[fCount++] = note;
        return;
    }
    // Full: a note that has waited long gives way, in turn.
    fNotes[fVictim] = note;
    fVictim = (fVictim + 1) % kNotes;
}

int TLzMisfitNotes::FirstMisfit(TLzWrapIndex& index, const TSourceTokenList* list, int from, int to, int lineWidth,
                                int& width)
{
    if (list != fList) {
        fCount = 0;
        fList = list;
    }
    const int entryWidth = width;
    // Without a note that holds, the search goes from `from`; with one, from where the note
    // leaves off (or not at all).
    int searchFrom = from;
    int misfit = to + 1;
    for (int n = 0; n < fCount; ++n)
        if (fNotes[n].from == from + 1) {
            const TNote note = fNotes[n];
            fNotes[n] = fNotes[--fCount];
            searchFrom = TakeUp(note.entryWidth, note.misfit, note.widthBefore, index, list, from, to, lineWidth, width,
                                misfit);
            break;
        }
    bool plain = true;
    if (searchFrom <= to) {
        bool restPlain = false;
        misfit = index.FirstMisfit(searchFrom, to, lineWidth, width, restPlain);
        plain = restPlain;
    }
    if (plain && misfit > from + 1)
        Add(TNote{from, entryWidth, misfit, width});
    return misfit;
}
