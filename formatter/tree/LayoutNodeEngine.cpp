// The layout engine's runs and its wrap scan (tree/LayoutNodeEngine.h).
//
// Deep nesting: past about 750 levels of parentheses (default width) the closing lines sit at the
// indentation cap, full, and each outer level's closing token makes every full line hand its last
// token on to the next line (a join per full line): the breaks per level grow with the count of
// such lines. A join notes its two tokens once each, and the search for the next token that does
// not fit is mostly answered from the note of the level inside (core/LayoutMisfitNotes.h) instead
// of the wrap index. Callgrind, the formatting call of the bench's nesting: 250 -> 500 -> 1,000
// levels 2.02M -> 3.61M -> 8.28M instructions (2.3x from 500; 9.04M with a search of the index
// per join, 9.44M before a span's check passed over unchanged blocks whole and the wrap index took
// in the whole list in one growth); from 2,000 levels the parser's depth guard refuses the
// statement (5.8M, 11.1M at 4,000).
#include "tree/LayoutNodeEngine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/LayoutLineWalk.h"
#include "core/LayoutMarkStamps.h"
#include "core/LayoutWrapIndex.h"
#include "core/LzText.h"
#include "core/RunContext.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Expression.h"

namespace {

bool IsBlankOrBreak(const TSourceToken* t) { return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace; }

int LineWidthOption() { return GlobalFmtOpt ? GlobalFmtOpt->LineWidth() : 999; }

// A unary expression or a dotted name is broken before its first token, never inside.
bool BreaksOnlyAtStart(TLz_Node* node)
{
    if (node->Nodetype() == T_Attr)
        return true;
    // Asked at each scan that breaks a line: the class query, not the runtime's hierarchy search.
    const TLzCustomExpression* expr = node->AsExpression();
    return expr && expr->oper == Expr_Unary;
}

bool PassedOverByWrap(const TSourceToken* t) { return LzPassedOverByWrap(t); }

using TWrapMeasure = TLzWrapMeasure;

[[gnu::always_inline]] inline TWrapMeasure Measure(const TSourceToken* t) { return LzWrapMeasure(t); }

// The wrap scan of every node goes over the node's whole range, so a token is looked at once
// for each node around it. What the scan reads of a token besides its marks (whether it is passed
// over or a dot, and its measure) does not change while a layout run lasts: no phase inserts or
// removes tokens or rewrites their texts. The table keeps it per list position for the run, each
// entry worked out the first time a scan reaches it, so each text is measured once and the blanks
// are passed over without reading their tokens. An entry is two bytes (a one-line statement of
// a million tokens is a run of its own): the width of a token whose fit is its width, or what
// else the token is; the rare others (a re-indented comment, a text wider than an entry holds)
// are measured each time.
class TWrapTable {
public:
    using TEntry = int16_t;
    // What a scan that broke nothing found over a range, as a function of the width it is
    // entered with (W): before the first line start in the range every token fits while
    // W + headNeed stays within the line width, and the range adds headLen; after it the widths
    // no longer depend on W, the widest need is tailNeed and the range ends at width tailEnd.
    // The answer holds while no mark of a token of the range changes (the stamp of the last
    // change when it was taken, core/LayoutMarkStamps.h), so an enclosing scan steps over the
    // range at once instead of measuring it again, whatever changed outside it: a nesting of n
    // levels is scanned in time about linear in n instead of n squared, also where an outer
    // level breaks its lines.
    struct TSpan {
        int end = -1;
        int headNeed = kNoNeed;
        int headLen = 0;
        int tailNeed = kNoNeed;
        int tailEnd = 0;
        bool lineStart = false;
        std::uint32_t stamp = 0;
    };
    static constexpr int kNoNeed = TLzWrapSummary::kNoNeed;
    // The span of a range ending at list position `end` from the index's summary of it.
    static TSpan SpanOf(const TLzWrapSummary& s, int end, std::uint32_t stamp)
    {
        TSpan span;
        span.end = end;
        span.headNeed = s.headNeed;
        span.headLen = s.HeadLen();
        span.tailNeed = s.tailNeed;
        span.tailEnd = s.TailEnd();
        span.lineStart = s.lineStart;
        span.stamp = stamp;
        return span;
    }
    // Ranges shorter than this (list positions, blanks included) are measured again: stepping
    // over them saves less than keeping them costs a script of short statements. Measured at 16
    // (callgrind, the bench's query script, three calls): 3,035M instructions against 2,865M,
    // even with the stamps covering only the statement's blocks. Seven in ten of the short spans
    // asked no longer held, an enclosing node's shift having moved a line start inside them, and
    // the one-line spans that held saved a fifth of the walk, less than the lookups, the meter
    // and the stamps cost the scans.
    static constexpr int kShortestSpan = 128;
    static constexpr TEntry kUnknown = -1;
    static constexpr TEntry kPassedOver = -2;
    static constexpr TEntry kDot = -3;
    static constexpr TEntry kMeasured = -4;
    static constexpr int kFirstStep = 256;
    // A walk of this many positions counts as long. A deep nesting whose levels break their
    // lines walks a few hundred positions per level before the index is asked; a long flat list
    // walks its medium links (calls, terms) fewer times than the count below, so it keeps going
    // without the index.
    static constexpr int kLongWalk = 128;
    static constexpr int kLongWalksBeforeIndex = 4;

    void Clear()
    {
        fList = nullptr;
        fCount = -1;
        fBase = 0;
        fEntries.clear();
        fSpanBlocks.clear();
        fSpanSlots.clear();
        fSpans.clear();
        fStamps.Clear();
        fLongWalks = 0;
    }
    // A long statement's room goes back at the end of its run; a short one's is kept for the next.
    void Release()
    {
        if (fEntries.capacity() > 8192)
            std::vector<TEntry>().swap(fEntries);
        if (fSpanBlocks.capacity() > 1024)
            std::vector<int32_t>().swap(fSpanBlocks);
        if (fSpanSlots.capacity() > 8192)
            std::vector<int32_t>().swap(fSpanSlots);
        if (fSpans.capacity() > 1024)
            std::vector<TSpan>().swap(fSpans);
        fStamps.Release();
        Clear();
    }
    // Room for list positions first..last (inside the list); answers the index of position
    // first in Entries(). New entries are unknown.
    int Cover(const TSourceTokenList* list, int first, int last)
    {
        // Asked by every node's scan: mostly the range of a node inside the ranges already held.
        if (list == fList && first >= fBase && last < fBase + static_cast<int>(fEntries.size()) &&
            list->Count() == fCount)
            return first - fBase;
        return Grow(list, first, last);
    }
    TEntry* Entries() { return fEntries.data(); }
    // Spans begin at few positions of a long statement (one per node of a long range), while the
    // scan asks at every position it walks. Positions go in blocks of kSpanBlock by list
    // position: a block where a span begins has a slot per position (the span's index in
    // Spans(), -1 for none), cut from one array; the others have none (-1).
    static constexpr int kSpanBlockBits = 6;
    static constexpr int kSpanBlock = 1 << kSpanBlockBits;
    struct TSpanLookup {
        const int32_t* blocks = nullptr;
        const int32_t* slots = nullptr;
        // The index in Spans() of the span beginning at list position pos, else -1.
        int32_t At(int pos) const
        {
            const int32_t block = blocks[pos >> kSpanBlockBits];
            return block < 0 ? -1 : slots[block + (pos & (kSpanBlock - 1))];
        }
    };
    // Nil while no span is recorded; valid up to the next Record.
    TSpanLookup SpanLookup() const
    {
        return fSpanBlocks.empty() ? TSpanLookup{} : TSpanLookup{fSpanBlocks.data(), fSpanSlots.data()};
    }
    bool HasSpans() const { return !fSpanBlocks.empty(); }
    const TSpan* Spans() const { return fSpans.data(); }
    // Records the span of a range beginning at entry index `index`, in place of an earlier one;
    // changes of marks in the range are stamped from then on.
    void Record(int index, const TSpan& span)
    {
        const int pos = fBase + index;
        fStamps.Cover(fList, pos, span.end);
        if (fSpanBlocks.empty())
            fSpanBlocks.assign((static_cast<std::size_t>(fCount) >> kSpanBlockBits) + 1, -1);
        int32_t& block = fSpanBlocks[static_cast<std::size_t>(pos >> kSpanBlockBits)];
        if (block < 0) {
            block = static_cast<int32_t>(fSpanSlots.size());
            fSpanSlots.resize(fSpanSlots.size() + kSpanBlock, -1);
        }
        int32_t& at = fSpanSlots[static_cast<std::size_t>(block + (pos & (kSpanBlock - 1)))];
        if (at >= 0) {
            fSpans[static_cast<std::size_t>(at)] = span;
        } else {
            at = static_cast<int32_t>(fSpans.size());
            fSpans.push_back(span);
        }
    }
    // The items of the list covered last, read in place: within a run no token is inserted or
    // removed, and the count checked by Cover tells a list that changed between runs.
    TSourceTokenList::const_iterator Items() const { return fItems; }
    // A scan of the run walked this many positions one by one; a run that keeps walking long
    // ranges is helped by the wrap index (core/LayoutWrapIndex.h).
    void NoteWalk(int positions)
    {
        if (positions >= kLongWalk)
            ++fLongWalks;
    }
    bool WalksLong() const { return fLongWalks >= kLongWalksBeforeIndex; }
    // The stamps of the mark changes since the first span was recorded.
    TLzMarkStamps& Stamps() { return fStamps; }
    // Whether the span recorded at list position `first` still holds.
    bool Holds(int first, const TSpan& span) const { return !fStamps.ChangedSince(fList, first, span.end, span.stamp); }

    // The text of t changed: its entry is worked out again when next read.
    void Forget(const TSourceToken* t)
    {
        const int at = t->posinlist - fBase;
        if (t->Container == fList && at >= 0 && at < static_cast<int>(fEntries.size()))
            fEntries[static_cast<std::size_t>(at)] = kUnknown;
    }
    // The entry of a token, worked out when it is still unknown.
    static TEntry Get(TEntry& entry, const TSourceToken* t)
    {
        if (entry == kUnknown) {
            if (PassedOverByWrap(t)) {
                entry = kPassedOver;
            } else if (t->TokenType == ttDot) {
                entry = kDot;
            } else {
                const TWrapMeasure m = Measure(t);
                entry = m.len == m.fit && m.len <= std::numeric_limits<TEntry>::max() ? static_cast<TEntry>(m.len)
                                                                                       : kMeasured;
            }
        }
        return entry;
    }
    // The measure of a token whose entry is neither passed over nor a dot.
    static TWrapMeasure MeasureOf(TEntry entry, const TSourceToken* t)
    {
        return entry >= 0 ? TWrapMeasure{entry, entry} : Measure(t);
    }
    // Where a token measured `m` ends on a line that holds `width` before it: it fits when this
    // is within the line width.
    static int WidthNeeded(const TWrapMeasure& m, const TSourceToken* t, int width)
    {
        return m.fit + width + t->pp_spacebefore();
    }
    // The width the line holds after a token that fits (none once the token breaks the line).
    static int WidthPast(const TWrapMeasure& m, const TSourceToken* t, int width)
    {
        return t->pp_linebreakafter() > 0 ? 0 : width + t->pp_spacebefore() + m.len + t->pp_spaceafter();
    }

private:
    // Every run of a script's statements grows the table from empty: new entries are set unknown
    // by one memset (kUnknown is all one bits), not an element at a time.
    void SetUnknown(std::size_t from, std::size_t count)
    {
        static_assert(kUnknown == -1);
        std::memset(fEntries.data() + from, 0xFF, count * sizeof(TEntry));
    }
    // The table's size doubles at most at each growth: room for the new size alone, not the
    // vector's own doubling on top, which left up to half of a long statement's table unused.
    void Resize(std::size_t size)
    {
        if (size > fEntries.capacity())
            fEntries.reserve(size);
        fEntries.resize(size);
    }
    // Out of line: a run grows the table a few times, and a scan's registers stay its own.
    [[gnu::noinline]] int Grow(const TSourceTokenList* list, int first, int last)
    {
        if (list != fList || list->Count() != fCount) {
            Clear();
            fList = list;
            fCount = list->Count();
            fItems = list->begin();
            fBase = first;
        }
        if (first < fBase) {
            // Grown downwards by at least its size, so that a run moves its entries a few times.
            const int newBase = std::max(0, std::min(first, fBase - static_cast<int>(fEntries.size())));
            const std::size_t had = fEntries.size();
            const std::size_t added = static_cast<std::size_t>(fBase - newBase);
            Resize(had + added);
            std::memmove(fEntries.data() + added, fEntries.data(), had * sizeof(TEntry));
            SetUnknown(0, added);
            // Spans are kept by list position: they stay as they are.
            fBase = newBase;
        }
        const int end = fBase + static_cast<int>(fEntries.size());
        if (last >= end) {
            // Scans go from the inner nodes out, each reaching a little past the last: grown
            // upwards by at least its size (and a statement's worth at first) within the list, so
            // that a run grows it a few times rather than at every new node. Entries are worked
            // out when first read.
            const int step = std::max(static_cast<int>(fEntries.size()), kFirstStep);
            const int newEnd = std::max(last + 1, std::min(fCount, end + step));
            const std::size_t had = fEntries.size();
            Resize(static_cast<std::size_t>(newEnd - fBase));
            SetUnknown(had, fEntries.size() - had);
        }
        return first - fBase;
    }

    const TSourceTokenList* fList = nullptr;
    int fCount = -1;
    int fBase = 0;
    std::vector<TEntry> fEntries;
    std::vector<int32_t> fSpanBlocks;
    std::vector<int32_t> fSpanSlots;
    std::vector<TSpan> fSpans;
    TLzMarkStamps fStamps;
    int fLongWalks = 0;
    TSourceTokenList::const_iterator fItems{};
};

// The span (TWrapTable::TSpan) of the range a wrap scan goes over, as the scan finds it: the widest
// need since the range's first line start (before it, until there is one).
class TSpanMeter {
public:
    void StartLine()
    {
        if (!fLineStarted) {
            fLineStarted = true;
            fHeadNeed = fWidest;
            fWidest = TWrapTable::kNoNeed;
        }
    }
    void Fits(int need) { fWidest = std::max(fWidest, need); }
    // Steps over the span recorded at list position `first`, entered at `width`, when it still
    // holds and its first line fits.
    bool StepOver(const TWrapTable& table, int first, const TWrapTable::TSpan& span, int last, int lineWidth,
                  int& width)
    {
        if (span.end > last || width + span.headNeed > lineWidth || !table.Holds(first, span))
            return false;
        Fits(width + span.headNeed);
        if (span.lineStart) {
            StartLine();
            Fits(span.tailNeed);
            width = span.tailEnd;
        } else {
            width += span.headLen;
        }
        return true;
    }
    // The span of a range that ends at list position last, at width `width`.
    TWrapTable::TSpan Span(int last, int width, std::uint32_t stamp) const
    {
        TWrapTable::TSpan span;
        span.end = last;
        span.lineStart = fLineStarted;
        span.headNeed = fLineStarted ? fHeadNeed : fWidest;
        if (fLineStarted) {
            span.tailNeed = fWidest;
            span.tailEnd = width;
        } else {
            span.headLen = width;
        }
        span.stamp = stamp;
        return span;
    }

private:
    bool fLineStarted = false;
    int fHeadNeed = TWrapTable::kNoNeed;
    int fWidest = TWrapTable::kNoNeed;
};

// The last whole scan of a node's range (taken up from no lead) made by RunLayout, while no
// other node's phases may have run since: cleared when a run is entered, so that it never
// outlives marks set by phases, which are not noted.
struct TLastScan {
    TLz_Node* node = nullptr;
    TSourceToken* end = nullptr;
    std::size_t notes = 0;
    TLzLayoutEngine::TWrapScan scan;
};

// What the engine keeps per formatting run (core/RunContext.h): the nesting of layout calls and
// the number of the outermost one, the switches the tests turn, the wrap table and the last scan.
struct TLayoutRun : TLzRunPart {
    static constexpr TLzRunSlot kSlot = TLzRunSlot::LayoutRun;
    int depth = 0;
    unsigned id = 0;
    bool placeWithoutRuns = true;
    bool takeHandedScans = true;
    bool stepOverSpans = true;
    bool leanScans = true;
    TWrapTable wrapTable;
    TLastScan lastScan;
    // The tokens the wrap made start a line in this run (not breaks a layout rule asked for),
    // each with the blank it had before, which it gets back should the break be taken back.
    std::unordered_map<const TSourceToken*, int> wrapLineStarts;
    // Where a line may break before the tokens of the run of unspaced tokens asked last.
    TLzBreakRun breakRun;
    // Whether the scan being made may be taken up by an enclosing one (a link of a chain).
    bool resumeWanted = true;
    // The mark stamps watched before the run began (a run of another text on this thread).
    TLzMarkStamps* watchedBefore = nullptr;
};

// The switches the tests turn, for every run that starts after: a formatting call makes a run of
// its own (core/RunContext.h), so a switch kept in the caller's run would not reach it. Each run
// copies them when it starts.
std::atomic<bool> gPlaceWithoutRuns{true};
std::atomic<bool> gTakeHandedScans{true};
std::atomic<bool> gStepOverSpans{true};
std::atomic<bool> gLeanScans{true};

// Asked several times by every node's layout: inlined.
[[gnu::always_inline]] inline TLayoutRun& LayoutRun() { return LzRun().Part<TLayoutRun>(); }

[[gnu::always_inline]] inline TWrapTable& WrapTable() { return LayoutRun().wrapTable; }

// Run numbers are unique in the process, so that what a phase tagged with one never matches a
// run of another text.
std::atomic<unsigned> gLastRunId{0};

unsigned NextRunId()
{
    unsigned id = gLastRunId.fetch_add(1, std::memory_order_relaxed) + 1;
    while (id == 0)
        id = gLastRunId.fetch_add(1, std::memory_order_relaxed) + 1;
    return id;
}

// Names a new run on entry to the outermost layout call and ends it on the way out.
class TRunScope {
public:
    explicit TRunScope(TLayoutRun& run) : fRun(run)
    {
        if (fRun.depth++ == 0) {
            fRun.id = NextRunId();
            fRun.placeWithoutRuns = gPlaceWithoutRuns.load(std::memory_order_relaxed);
            fRun.takeHandedScans = gTakeHandedScans.load(std::memory_order_relaxed);
            fRun.stepOverSpans = gStepOverSpans.load(std::memory_order_relaxed);
            fRun.leanScans = gLeanScans.load(std::memory_order_relaxed);
            LzStartMarkNotes();
            fRun.wrapTable.Clear();
            fRun.wrapLineStarts.clear();
            fRun.breakRun.Clear();
            // Without the spans no index is asked either: the tests compare that layout, which
            // walks every range and line, with the one the indexes shorten.
            fRun.watchedBefore = LzWatchMarks(fRun.stepOverSpans ? &fRun.wrapTable.Stamps() : nullptr);
            fRun.resumeWanted = true;
        }
    }
    ~TRunScope()
    {
        if (--fRun.depth == 0) {
            fRun.id = 0;
            LzStopMarkNotes();
            LzWatchMarks(fRun.watchedBefore);
            fRun.watchedBefore = nullptr;
            fRun.wrapTable.Release();
            fRun.breakRun.Clear();
            std::unordered_map<const TSourceToken*, int>().swap(fRun.wrapLineStarts);
        }
    }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TLayoutRun& fRun;
};

// Whether the wrap scan of a node of the one token t (taken up from no lead) would break
// nothing: t is passed over, a dot, or fits the line from where the scan starts. Most leaves
// are such nodes, and a run need not set up a scan for them. Asked only while a run lasts, by
// the caller that holds the run's table (one look-up of the run for each leaf); the list's item
// is read in place once its position is known to lie inside the list.
bool FitsAlone(TWrapTable& table, const TSourceToken* t)
{
    const TSourceTokenList* list = t->Container;
    const int pos = t->posinlist;
    if (!list || pos < 0 || pos >= list->Count() || list->begin()[pos] != t)
        return false;
    const int at = table.Cover(list, pos, pos);
    const TWrapTable::TEntry e = TWrapTable::Get(table.Entries()[at], t);
    if (e == TWrapTable::kPassedOver || e == TWrapTable::kDot)
        return true;
    return TWrapTable::WidthNeeded(TWrapTable::MeasureOf(e, t), t, 0) <= LineWidthOption();
}

}  // namespace

unsigned TLzLayoutEngine::ActiveRun() { return LayoutRun().id; }

bool TLzLayoutEngine::MayPlaceWithoutRun(int levels)
{
    const TLayoutRun& run = LayoutRun();
    return run.depth > 0 && run.placeWithoutRuns && LzLayoutEngineAllows(&LzLayoutEngine(), levels);
}

void TLzLayoutEngine::SetPlacingWithoutRuns(bool on)
{
    gPlaceWithoutRuns.store(on, std::memory_order_relaxed);
    LayoutRun().placeWithoutRuns = on;
}

bool TLzLayoutEngine::OneTokenFits(const TSourceToken* t)
{
    return t->pp_linebreakbefore() <= 0 && FitsAlone(WrapTable(), t);
}

void TLzLayoutEngine::HandScanToParent(TLz_Node* child, TLz_Node* parent)
{
    TLayoutRun& run = LayoutRun();
    if (run.lastScan.node == child && run.takeHandedScans)
        run.lastScan.node = parent;
}

void TLzLayoutEngine::SetTakingHandedScans(bool on)
{
    gTakeHandedScans.store(on, std::memory_order_relaxed);
    LayoutRun().takeHandedScans = on;
}

void TLzLayoutEngine::SetSteppingOverSpans(bool on)
{
    gStepOverSpans.store(on, std::memory_order_relaxed);
    LayoutRun().stepOverSpans = on;
}

void TLzLayoutEngine::SetTakingLeanScans(bool on)
{
    gLeanScans.store(on, std::memory_order_relaxed);
    LayoutRun().leanScans = on;
}

void TLzLayoutEngine::NoteTextChanged(const TSourceToken* t)
{
    TLayoutRun& run = LayoutRun();
    if (!t || run.depth == 0)
        return;
    run.wrapTable.Forget(t);
    run.breakRun.Clear();
    LzNoteTextChanged(t);
    LzNoteMarksChanged(t);
}

namespace {

// The wrap scan of a range from its start (no lead) that finds every token fitting, made without
// what a scan that breaks a line or keeps spans sets up: most scans of a script of short
// statements break nothing, and each costs about as much in that setting up as in its walk. The
// answer is the one WrapRange gives such a range (its width at the end, where an enclosing scan
// may take it up). False, with nothing changed but the table's entries (each worked out as any
// scan would), when a token does not fit or the range is one WrapRange keeps a span of: the
// caller then scans it the full way.
bool ScanFitting(TLayoutRun& run, TLzLayoutEngine::TWrapScan& scan, TSourceToken* start, TSourceToken* end)
{
    if (!start || !end || run.depth == 0 || !run.leanScans)
        return false;
    const TSourceTokenList* list = start->Container;
    if (!list || list != end->Container || start->posinlist < 0)
        return false;
    TWrapTable& table = run.wrapTable;
    if (run.stepOverSpans &&
        (table.HasSpans() || end->posinlist - start->posinlist + 1 >= TWrapTable::kShortestSpan))
        return false;
    const int first = start->posinlist;
    const int last = std::min(end->posinlist, list->Count() - 1);
    if (first > last)
        return false;
    const int lineWidth = LineWidthOption();
    const int at = table.Cover(list, first, last) - first;
    TWrapTable::TEntry* const entries = table.Entries();
    const auto items = table.Items();
    int width = 0;
    for (int i = first; i <= last; ++i) {
        const TSourceToken* t = items[i];
        // Most entries are a solid token's width, asked first.
        TWrapTable::TEntry e = entries[at + i];
        if (e < 0) {
            e = TWrapTable::Get(entries[at + i], t);
            if (e == TWrapTable::kPassedOver)
                continue;
            if (e == TWrapTable::kDot) {
                width += 1;
                continue;
            }
        }
        const TWrapMeasure m = TWrapTable::MeasureOf(e, t);
        if (t->pp_linebreakbefore() > 0)
            width = 0;
        if (TWrapTable::WidthNeeded(m, t, width) > lineWidth)
            return false;
        width = TWrapTable::WidthPast(m, t, width);
    }
    scan = TLzLayoutEngine::TWrapScan{start, items[last], width, false};
    scan.resumeAt = last + 1;
    scan.resumeWidth = width;
    return true;
}

}  // namespace

namespace {

// LzMarkNoteCount read in place: every node's scan asks it once or twice.
[[gnu::always_inline]] inline std::size_t MarkNoteCount() { return LzRun().markNotes.notes.size(); }

}  // namespace

const TLzLayoutEngine::TWrapScan& TLzLayoutEngine::Scan(TLz_Node* node, TSourceToken* start, TSourceToken* end,
                                                        const TWrapScan* lead)
{
    TLayoutRun& run = LayoutRun();
    TLastScan& last = run.lastScan;
    if (!lead && last.node == node && start && last.scan.start == start && last.end == end &&
        last.notes == MarkNoteCount())
        return last.scan;
    if (lead || !ScanFitting(run, last.scan, start, end))
        WrapRange(last.scan, node, start, end, lead);
    // A scan taken up from a lead did not measure the lead's tokens itself, and one that broke a
    // line is not what a scan after it finds.
    if (lead || last.scan.broke || !last.scan.start) {
        last.node = nullptr;
    } else {
        last.node = node;
        last.end = end;
        last.notes = MarkNoteCount();
    }
    return last.scan;
}

// A node whose sub-node phase starts with a plain lead child (a link of an operator chain) is
// kept on a list while the engine goes down the chain; the links are then finished bottom up, in
// the order nested calls would have finished them.
void TLzLayoutEngine::RunLayout(TLz_Node* node, TLz_Node* /*pNode*/, bool pStartNewline, int pStartPos, int pOffset,
                                TSourceToken* pOffsetToken, TLzOwnerLocation /*plocation*/)
{
    TLayoutRun& layoutRun = LayoutRun();
    const TRunScope run(layoutRun);
    layoutRun.lastScan.node = nullptr;
    struct Pending {
        TLz_Node* node;
        bool startNewline;
        int startPos;
        int offset;
        TSourceToken* offsetToken;
    };
    std::vector<Pending> links;
    Pending cur{node, pStartNewline, pStartPos, pOffset, pOffsetToken};
    // Only the links of a chain hand their scan on.
    std::optional<TWrapScan> leadScan;
    for (;;) {
        cur.node->ppv3_stmt();
        cur.node->ppv3_linebreak();
        cur.node->ppv3_space();
        cur.node->ppv3_keywordalign();
        TLz_Node* lead = cur.node->ppv3_leadchild();
        if (!lead) {
            cur.node->ppv3_subnodes();
            break;
        }
        links.push_back(cur);
        lead->ppv3_enter(cur.node, elUnknown);
        cur = Pending{lead, false, 0, 0, nullptr};
    }
    for (;;) {
        cur.node->ppv3_align();
        TSourceToken* start = cur.node->StartToken();
        TSourceToken* end = cur.node->EndToken();
        // The shift reads the offset only for a range of more than one token that starts no
        // line (a line start moves by the start position instead): the column walk back to the
        // offset token is left out for the others. Measured from the node's own start token, the
        // offset is that token's indentation.
        const bool offsetRead = start != end && !cur.startNewline && (!start || start->pp_linebreakbefore() <= 0);
        const int offset = !cur.offsetToken           ? cur.offset
                           : cur.offsetToken == start ? start->pp_spacebefore()
                           : !offsetRead              ? 0
                                                      : LzOffsetFromToken(start, cur.offsetToken);
        // Most nodes move by nothing: their start token only learns its node.
        if (start && end && offset == 0 && !cur.startNewline && start->pp_linebreakbefore() <= 0) {
            if (!start->ppNode)
                start->ppNode = cur.node;
        } else {
            LzAdjustOffset(start, end, cur.node, nullptr, true, offset, cur.startPos, cur.startNewline);
        }
        cur.node->ppv3_addaligntokens();
        const TWrapScan* lead = leadScan && leadScan->end ? &*leadScan : nullptr;
        if (links.empty()) {
            // Nobody reads the answer here: only a scan that would break a line matters.
            if (lead || !start || start != end || !FitsAlone(layoutRun.wrapTable, start)) {
                layoutRun.resumeWanted = false;
                Scan(cur.node, start, end, lead);
                layoutRun.resumeWanted = true;
            }
            break;
        }
        leadScan = Scan(cur.node, start, end, lead);
        cur = links.back();
        links.pop_back();
        cur.node->ppv3_subnodes_afterlead();
    }
}

// A node that gathered no alignment tokens has nothing to align or clear: asking first keeps
// most nodes without a list of their own.
void TLzLayoutEngine::AlignTokens(TLz_Node* node)
{
    if (node->AlignTokenCount() > 0)
        LzAlignTokens(*node->p3_aligntokens(), node->StartToken());
}

TSourceToken* TLzLayoutEngine::StartTokenOfNode(TSourceToken* ptoken)
{
    if (!ptoken)
        return nullptr;
    TSourceToken* remembered = nullptr;
    // The climb asks how far left of the token each enclosing node starts: the token's column
    // minus the start's. The starts of a deep nesting follow each other closely, far from the
    // token, so each start's distance is taken from the start before it, by the walk between the
    // two alone, instead of by a walk back from the token at every level. Where that walk finds
    // a line start between them, the start's own column is measured (the token's then once).
    const TSourceToken* known = nullptr;
    int knownDistance = 0;
    int column = -1;
    for (TLz_Node* node = ptoken->ppNode; node; node = node->upLevelNode) {
        TSourceToken* start = node->StartToken();
        if (!start || start == ptoken)
            continue;
        remembered = start;
        if (start->posinlist == ptoken->posinlist)
            continue;
        int distance = 0;
        int between = 0;
        if (known == start) {
            distance = knownDistance;
        } else if (known && LzColumnDistance(start, known, between)) {
            distance = knownDistance + between;
        } else if (known && start->posinlist < known->posinlist) {
            // A line starts between this start and the one before it, so between it and the token.
            if (column < 0)
                column = LzTokenColumn(ptoken, nullptr);
            distance = column - LzTokenColumn(start, nullptr);
        } else if (!LzColumnDistance(start, ptoken, distance)) {
            if (column < 0)
                column = LzTokenColumn(ptoken, nullptr);
            distance = column - LzTokenColumn(start, nullptr);
        }
        known = start;
        knownDistance = distance;
        if (distance >= 10)
            break;
    }
    return remembered;
}

namespace {

// The width a wrap scan reaches before list position `to` when it starts at `from` with
// `width` and every token on the way fits.
int WidthAfter(const TSourceTokenList* list, int from, int to, int width)
{
    if (from >= to)
        return width;
    const int at = WrapTable().Cover(list, from, to - 1);
    TWrapTable::TEntry* const entries = WrapTable().Entries();
    const auto items = list->begin();
    for (int i = from; i < to; ++i) {
        const TSourceToken* t = items[i];
        const TWrapTable::TEntry e = TWrapTable::Get(entries[at + i - from], t);
        if (e == TWrapTable::kPassedOver)
            continue;
        if (e == TWrapTable::kDot) {
            width += 1;
            continue;
        }
        const TWrapMeasure m = TWrapTable::MeasureOf(e, t);
        if (t->pp_linebreakbefore() > 0)
            width = 0;
        width = TWrapTable::WidthPast(m, t, width);
    }
    return width;
}

// The index that finds the next token that does not fit without a walk of the ones before it,
// covering first..last, or nil. It follows the changes of marks only while its stamps are the ones
// watched (inside a run). It is built once the run keeps walking long ranges token by token (the
// outer levels of a deep nesting that break their lines): a long flat statement is walked whole a
// few times only, and keeps the room.
TLzWrapIndex* WrapIndexFor(TWrapTable& table, const TSourceTokenList* list, int first, int last)
{
    if (!table.WalksLong() || LzWatchedLineStarts() != &table.Stamps().LineStarts())
        return nullptr;
    TLzWrapIndex& index = table.Stamps().WrapIndex();
    index.Cover(list, first, last);
    return &index;
}

// A token t that does not fit, right before a line the wrap began (of a scan of a node inside
// this one): that line's start, else nil. Nodes are scanned from the inside out, and each
// enclosing scan finds its first line too long by the token before the inner node's break; a
// break of its own there would leave that token alone on a line, at about the same column, and
// so on once per level of nesting. t joins that line instead, which the scan then measures.
TSourceToken* WrapLineAfter(TSourceTokenList::const_iterator items, int i, int last, TSourceToken* t)
{
    if (t->pp_linebreakbefore() > 0 || t->pp_linebreakafter() > 0)
        return nullptr;
    const auto& starts = LayoutRun().wrapLineStarts;
    if (starts.empty())
        return nullptr;
    for (int j = i + 1; j <= last; ++j) {
        TSourceToken* u = items[j];
        if (IsBlankOrBreak(u))
            continue;
        if (u->pp_linebreakbefore() > 0 && starts.count(u) > 0 && !PassedOverByWrap(u))
            return u;
        return nullptr;
    }
    return nullptr;
}

}  // namespace

TLzLayoutEngine::TWrapScan TLzLayoutEngine::WrapLongLines(TLz_Node* node, const TWrapScan* lead)
{
    TWrapScan scan;
    WrapRange(scan, node, node->StartToken(), node->EndToken(), lead);
    return scan;
}

// The run has just asked the node for its start and end tokens: they are handed over. The spans
// are kept and stepped over only where they can matter (a long range, or a run that has some):
// a script of short statements keeps the plain scan.
void TLzLayoutEngine::WrapRange(TWrapScan& scan, TLz_Node* node, TSourceToken* start, TSourceToken* end,
                                const TWrapScan* lead)
{
    const bool spans = LayoutRun().stepOverSpans &&
                       (WrapTable().HasSpans() ||
                        (start && end && end->posinlist - start->posinlist + 1 >= TWrapTable::kShortestSpan));
    if (spans)
        WrapRangeWith<true>(scan, node, start, end, lead);
    else
        WrapRangeWith<false>(scan, node, start, end, lead);
}

namespace {

// The breaks of one wrap scan, made where a token does not fit: what they share with the scan
// (its node and range) and what they learn on the way (the lowest position changed, and from where
// no solid token begins or ends a line). Made at the scan's first break: most scans break nothing.
class TWrapBreaks {
public:
    TWrapBreaks(TLz_Node* node, TSourceToken* start, TSourceToken* end, TSourceTokenList::const_iterator items,
                int last, int lineWidth)
        : fNode(node), fStart(start), fEnd(end), fItems(items), fLast(last), fLineWidth(lineWidth),
          fLowestChanged(last + 1)
    {
    }
    // Breaks the line at t, the token at list position i, which does not fit the line reached at
    // `width` (len: the width t's last line adds). Answers the scan's width after t.
    int Break(TSourceToken* t, int i, int len, int width);
    // The lowest list position a break changed, else one past the range's end.
    int LowestChanged() const { return fLowestChanged; }

private:
    void Changed(const TSourceToken* from)
    {
        fLowestChanged = std::min(fLowestChanged, from->posinlist);
        LzNoteMarksChanged(from);
    }
    int BreakBeforeComment(TSourceToken* t, int i, int len);
    int JoinLineAfter(TSourceToken* t, TSourceToken* u, int i, int len);
    int BreakBefore(TSourceToken* brk, TSourceToken* t, int i, int width);
    TSourceToken* LineStartFor(TSourceToken* brk, TSourceToken* t, int width, int& shift) const;
    TSourceToken* MovedBlockEnd(TSourceToken* lineStart, int column, bool& flatBlock);

    TLz_Node* const fNode;
    TSourceToken* const fStart;
    TSourceToken* const fEnd;
    const TSourceTokenList::const_iterator fItems;
    const int fLast;
    const int fLineWidth;
    int fLowestChanged;
    // After a search for the end of a moved block went to the node's end: no solid token after
    // this position (up to the range's last) begins or ends a line. Breaks set such marks only at
    // or before the token that did not fit, so later breaks of this scan need not search again.
    int fFlatFrom = std::numeric_limits<int>::max();
    // Whether the node breaks only before its start token, asked at its first break.
    int fBreakAtStart = -1;
};

int TWrapBreaks::Break(TSourceToken* t, int i, int len, int width)
{
    if (IsCommentTokenType(t->TokenType))
        return BreakBeforeComment(t, i, len);
    if (fBreakAtStart < 0)
        fBreakAtStart = BreaksOnlyAtStart(fNode) ? 1 : 0;
    TSourceToken* brk = fBreakAtStart ? fStart : t;
    TSourceToken* alternative = nullptr;
    const bool breakable = LayoutRun().depth > 0 ? LzCanBreakBeforeToken(brk, alternative, LayoutRun().breakRun)
                                                 : LzCanBreakBeforeToken(brk, alternative);
    if (!breakable && alternative)
        brk = alternative;
    if (TSourceToken* u = breakable && brk == t ? WrapLineAfter(fItems, i, fLast, t) : nullptr)
        return JoinLineAfter(t, u, i, len);
    return BreakBefore(brk, t, i, width);
}

// A comment starts a line of its own, under the node it lines up with when it fits there. The
// climb to that node reads columns (a walk back along a line for each enclosing node that starts
// on another line): asked only where a line is begun.
int TWrapBreaks::BreakBeforeComment(TSourceToken* t, int i, int len)
{
    TSourceToken* anchor = TLzLayoutEngine::StartTokenOfNode(t);
    if (t->pp_linebreakbefore() <= 0)
        t->Setpp_linebreakbefore(1);
    if (anchor) {
        const int anchorColumn = LzTokenColumn(anchor, nullptr);
        if (anchorColumn + len < fLineWidth)
            t->Setpp_spacebefore(anchorColumn);
    }
    Changed(t);
    fFlatFrom = std::max(fFlatFrom, i);
    return 0;
}

// The line u, a line the wrap began right after t, now begins at t, at u's indentation; u gets
// back the blank it had.
int TWrapBreaks::JoinLineAfter(TSourceToken* t, TSourceToken* u, int i, int len)
{
    // u's entry moves to t (its blank kept for t instead): no room is given back and taken again.
    auto& starts = LayoutRun().wrapLineStarts;
    auto entry = starts.extract(u);
    const int uBlank = entry.mapped();
    entry.key() = t;
    entry.mapped() = t->pp_spacebefore();
    if (const auto placed = starts.insert(std::move(entry)); !placed.inserted)
        placed.position->second = t->pp_spacebefore();
    Changed(t);
    t->Setpp_linestart(1, u->pp_spacebefore());
    u->Setpp_linestart(0, uBlank);
    fFlatFrom = std::max(fFlatFrom, i);
    return t->pp_spacebefore() + len + t->pp_spaceafter();
}

// The token that begins the new line when the line breaks before brk (t did not fit), and the
// shift of the block that moves with it: the start of the node around t when that node lies
// further from its own enclosing node than brk from it, else brk; brk itself at the line's start
// when the line would still be too long.
TSourceToken* TWrapBreaks::LineStartFor(TSourceToken* brk, TSourceToken* t, int width, int& shift) const
{
    TSourceToken* anchor = TLzLayoutEngine::StartTokenOfNode(t);
    TSourceToken* anchor2 = anchor ? TLzLayoutEngine::StartTokenOfNode(anchor) : nullptr;
    if (!anchor || !anchor2) {
        shift = LzTokenColumn(brk, nullptr);
        brk->Setpp_spacebefore(0);
        return brk;
    }
    TSourceToken* lineStart = brk;
    const int d1 = LzTokenColumn(anchor, nullptr) - LzTokenColumn(anchor2, nullptr);
    const int d2 = LzTokenColumn(brk, nullptr) - LzTokenColumn(anchor, nullptr);
    if (d1 > d2) {
        lineStart = anchor;
        shift = d1;
    } else {
        shift = d2;
    }
    if (LastLineLength(brk->SourceCode) + width + brk->pp_spacebefore() - shift > fLineWidth) {
        lineStart = brk;
        shift = LzTokenColumn(brk, nullptr);
        brk->Setpp_spacebefore(0);
    }
    return lineStart;
}

// The block that moves with the new line runs up to the first line after it that starts left
// of it (`column`). Where the tokens after the line start are flat (see fFlatFrom) only the token
// right after it can begin a line, and the block's shift moves no line start: the shift of the
// line start alone does the same (flatBlock).
TSourceToken* TWrapBreaks::MovedBlockEnd(TSourceToken* lineStart, int column, bool& flatBlock)
{
    if (lineStart->posinlist >= fFlatFrom) {
        flatBlock = true;
        if (lineStart->pp_linebreakafter() > 0)
            for (int j = lineStart->posinlist + 1; j <= fLast; ++j) {
                TSourceToken* u = fItems[j];
                if (IsBlankOrBreak(u))
                    continue;
                if (LzTokenColumn(u, fStart) < column)
                    return lineStart;
                break;
            }
        return fEnd;
    }
    bool prevBreakAfter = lineStart->pp_linebreakafter() > 0;
    TSourceToken* prevSolid = lineStart;
    int lastMarked = lineStart->posinlist;
    for (int j = lineStart->posinlist + 1; j <= fLast; ++j) {
        TSourceToken* u = fItems[j];
        if (IsBlankOrBreak(u))
            continue;
        const bool beginsLine = prevBreakAfter || u->pp_linebreakbefore() > 0;
        if (beginsLine && LzTokenColumn(u, fStart) < column)
            return prevSolid;
        if (u->pp_linebreakbefore() > 0 || u->pp_linebreakafter() > 0)
            lastMarked = j;
        prevBreakAfter = u->pp_linebreakafter() > 0;
        prevSolid = u;
    }
    fFlatFrom = lastMarked;
    flatBlock = lastMarked == lineStart->posinlist;
    return fEnd;
}

// A new line begins before brk, or before the start of an enclosing node (LineStartFor), and the
// block after it moves with it.
int TWrapBreaks::BreakBefore(TSourceToken* brk, TSourceToken* t, int i, int width)
{
    const int brkBlank = brk->pp_spacebefore();
    int shift = 0;
    TSourceToken* lineStart = LineStartFor(brk, t, width, shift);
    const int column = LzTokenColumn(lineStart, nullptr);
    bool flatBlock = false;
    TSourceToken* blockEnd = MovedBlockEnd(lineStart, column, flatBlock);
    Changed(brk->posinlist < lineStart->posinlist ? brk : lineStart);
    if (lineStart->pp_linebreakbefore() <= 0)
        LayoutRun().wrapLineStarts.insert_or_assign(lineStart, lineStart == brk ? brkBlank : lineStart->pp_spacebefore());
    lineStart->Setpp_linebreakbefore(1);
    if (lineStart->pp_spacebefore() < column)
        lineStart->Setpp_spacebefore(column);
    LzAdjustOffset(lineStart, flatBlock ? lineStart : blockEnd, nullptr, nullptr, false, 0, shift, true);
    // The break set line marks at or before this token only.
    fFlatFrom = std::max(fFlatFrom, i);
    return LzTokenColumn(brk, nullptr) + LastLineLength(brk->SourceCode) + brk->pp_spaceafter();
}

// Whether a scan of the range from `start` up to list position `last` may take up the lead's
// scan: the lead started there and ended inside the range, and what it measured still stands.
bool TakesUpLead(const TLzLayoutEngine::TWrapScan* lead, const TSourceTokenList* list, const TSourceToken* start,
                 int last)
{
    const int first = start->posinlist;
    return lead && lead->start == start && lead->end && lead->end->Container == list &&
           lead->end->posinlist >= first && lead->end->posinlist <= last && lead->resumeAt > first &&
           (!lead->broke || !LzMarksChangedBelow(list, lead->resumeAt, lead->notes));
}

// Where an enclosing scan with the same start may take up the scan that went over first..last
// from `initialWidth` and ended at `width` (TWrapScan).
void SetResume(TLzLayoutEngine::TWrapScan& scan, const TSourceTokenList* list, const TSourceToken* start, int first,
               int last, int lowestChanged, int initialWidth, int width)
{
    if (lowestChanged > last) {
        scan.resumeAt = last + 1;
        scan.resumeWidth = width;
    } else if (lowestChanged >= first && LayoutRun().resumeWanted) {
        // Every token before the first change fitted as it stands: measured again, they give the
        // width the scan had there. Only a link of a chain hands its scan on: for the others
        // that measure would cost a walk of the range at each level of a deep nesting.
        scan.notes = LzMarkNoteCount();
        scan.resumeAt = lowestChanged;
        scan.resumeWidth = WidthAfter(list, first, lowestChanged, initialWidth);
    } else {
        // A break moved tokens this scan took up from its lead unmeasured (or nobody takes the
        // scan up): an enclosing scan measures again from the start.
        scan.resumeAt = start->posinlist;
        scan.resumeWidth = 0;
    }
}

}  // namespace

template <bool Spans>
void TLzLayoutEngine::WrapRangeWith(TWrapScan& scan, TLz_Node* node, TSourceToken* start, TSourceToken* end,
                                    const TWrapScan* lead)
{
    if (!start || !end || !start->Container || start->Container != end->Container || start->posinlist < 0) {
        scan = {};
        return;
    }
    TSourceTokenList* list = start->Container;
    const int lineWidth = LineWidthOption();
    int width = 0;
    const int last = std::min(end->posinlist, list->Count() - 1);
    int first = start->posinlist;
    if (TakesUpLead(lead, list, start, last)) {
        first = lead->resumeAt;
        width = lead->resumeWidth;
    }
    const int initialWidth = width;
    // Outside a run nothing says the tokens are as they were at the last call: measured afresh.
    TWrapTable& table = WrapTable();
    if (LayoutRun().depth == 0)
        table.Clear();
    // The breaks below change marks only: the table stays as it is until the loop ends.
    const int at = first <= last ? table.Cover(list, first, last) - first : 0;
    TWrapTable::TEntry* const entries = table.Entries();
    // The scan inserts and removes no token, so the list's items stay where they are: read in
    // place, without the checked access per token (positions first..last are in the list).
    const auto items = first <= last ? table.Items() : list->begin();
    // The span of this range (TWrapTable::TSpan) as the scan finds it, kept when the scan measured
    // the whole range and broke nothing.
    const TWrapTable::TSpanLookup spanAt = Spans && first <= last ? table.SpanLookup() : TWrapTable::TSpanLookup{};
    const TWrapTable::TSpan* const spans = table.Spans();
    TSpanMeter meter;
    TLzWrapIndex* const index = Spans && first <= last ? WrapIndexFor(table, list, first, last) : nullptr;
    constexpr int kWalkBeforeIndex = 1;
    constexpr int kShortestSearch = 16;
    int walked = 0;
    int tokensWalked = 0;
    std::optional<TWrapBreaks> breaks;
    for (int i = first; i <= last; ++i) {
        if constexpr (Spans) {
            ++tokensWalked;
            if (spanAt.blocks) {
                const int32_t s = spanAt.At(i);
                if (s >= 0 && meter.StepOver(table, i, spans[s], last, lineWidth, width)) {
                    i = spans[s].end;
                    walked = 0;
                    continue;
                }
            }
            // A token is walked before the index is asked, and the last few tokens of the range
            // are: a span often begins right after a node's first token, and stepping over it,
            // or over a few tokens, costs less than a search.
            if (index && ++walked > kWalkBeforeIndex && last - i >= kShortestSearch) {
                walked = 0;
                const int misfit = table.Stamps().Misfits().FirstMisfit(*index, list, i, last, lineWidth, width);
                if (misfit > last)
                    break;
                i = misfit;
            }
        }
        TSourceToken* t = items[i];
        const TWrapTable::TEntry e = TWrapTable::Get(entries[at + i], t);
        if (e == TWrapTable::kPassedOver)
            continue;
        if (e == TWrapTable::kDot) {
            width += 1;
            continue;
        }
        const TWrapMeasure m = TWrapTable::MeasureOf(e, t);
        if (t->pp_linebreakbefore() > 0) {
            width = 0;
            if constexpr (Spans)
                meter.StartLine();
        }
        if (const int needed = TWrapTable::WidthNeeded(m, t, width); needed <= lineWidth) {
            if constexpr (Spans) {
                meter.Fits(needed);
                if (t->pp_linebreakafter() > 0)
                    meter.StartLine();
            }
            width = TWrapTable::WidthPast(m, t, width);
            continue;
        }
        if (!breaks)
            breaks.emplace(node, start, end, items, last, lineWidth);
        width = breaks->Break(t, i, m.len, width);
    }
    const bool broke = breaks.has_value();
    if constexpr (Spans) {
        table.NoteWalk(tokensWalked);
        if (!broke && first == start->posinlist && last - first + 1 >= TWrapTable::kShortestSpan)
            table.Record(at + first, index ? TWrapTable::SpanOf(index->Summary(first, last), last, table.Stamps().Now())
                                           : meter.Span(last, width, table.Stamps().Now()));
    }
    scan = TWrapScan{start, list->GetItem(last), width, broke};
    SetResume(scan, list, start, first, last, broke ? breaks->LowestChanged() : last + 1, initialWidth, width);
}

TLzLayoutEngine& LzLayoutEngine()
{
    // Holds no state (what a run keeps is in the run): every run shares it.
    static TLzLayoutEngine engine;
    return engine;
}

TLzLayoutEngineScope::TLzLayoutEngineScope() : FPrevious(LzNodeLayoutEngine())
{
    SetLzNodeLayoutEngine(&LzLayoutEngine());
}

TLzLayoutEngineScope::~TLzLayoutEngineScope() { SetLzNodeLayoutEngine(FPrevious); }
