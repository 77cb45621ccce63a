// How an arena holds what a parse makes besides nodes.
//
// The objects a parse registers with its statement (RegisterParseObject) are held by the arena of
// the outermost statement (Hold): a held object has no owner record and no place among a
// statement's children. The arena lists them and destroys the list newest first when that
// statement goes (DestroyHeld, before the statement's own components); the memory stays for the
// arena's release, except under ASan, where each object is freed and poisoned on its own. A held
// object that owns nothing by then is let go without its destructor (TComponent::DropsWithArena:
// the node classes a parse makes most answer through LzPlainNodeDrops). An object freed earlier,
// or given an owner, takes itself off the list (a flag bit says it is held; its address says by
// which arena). The statement model's objects (fields, tables, joins) are held the same way,
// since a statement answers ChildrenArena with its parse's arena.
//
// A list node's items are cut beside it from the same arena, so a parse's lists take nothing
// from the general allocator. An arena counts its live objects: when one outlives the statement
// (a PL/SQL unit's nested statements can hold such), the last free gives the chunks back.
// Released chunks, and the last released arena's lists, are reused warm by the next statement.
#include "core/LzNodeArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <pthread.h>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzComponentPool.h"
#include "core/RunContext.h"
#include "core/LzSpinLock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LZ_ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define LZ_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
constexpr bool kCheckedReuse = true;
#else
#define LZ_ARENA_POISON(p, n) ((void)(p), (void)(n))
#define LZ_ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr bool kCheckedReuse = false;
#endif

namespace {

constexpr std::size_t kChunk = TLzNodeArena::kChunkBytes;
// Address space only: chunks are made readable and writable as they are first handed out.
constexpr std::size_t kRegionBytes = kLzNodeRegionBytes;
// Released chunks kept in memory for the next statements (a script's statements each take one
// or two); those above this many give their pages back.
constexpr std::size_t kWarmChunks = 32;
// Under AddressSanitizer released chunks wait in line this long before they are reused.
constexpr std::size_t kQuarantineChunks = 256;

// The reserved range and the chunks cut from it. Never freed while an arena is alive; the
// releaser below gives it back when the library is unloaded with none alive.
}  // namespace

// Set once, cleared only at unload.
std::atomic<char*> gLzNodeRegionBase{nullptr};

namespace lz_arena_detail {
constinit thread_local char tThreadMark [[gnu::tls_model("initial-exec")]] = 0;
}  // namespace lz_arena_detail

// The places of a held list, in blocks taken as the list grows. A large statement holds hundreds
// of thousands of objects: a list grown by doubling held up to twice the places in use, every one
// written when it was made, and for a moment the old places beside the new. Blocks are never
// copied, and a place is written only when an object takes it. Every held object lies in the
// arenas' range, so a place keeps its distance from just before the range's start (never 0,
// which is an empty place) in four bytes rather than a pointer in eight.
class THeldPlaces {
public:
    static constexpr std::size_t kBlock = 4096;
    static_assert(kLzNodeRegionBytes + 8 < (std::uint64_t{1} << 32), "a place holds a distance within the range");
    std::size_t Capacity() const noexcept { return fBlocks.size() * kBlock; }
    TLzComponent* Get(std::size_t i) const noexcept
    {
        const std::uint32_t place = Place(i);
        return place ? reinterpret_cast<TLzComponent*>(fOrigin + place) : nullptr;
    }
    // `component` lies in the arenas' range, or is null.
    void Set(std::size_t i, const TLzComponent* component) noexcept
    {
        fBlocks[i / kBlock][i % kBlock] = PlaceOf(component);
    }
    // What a place holds for `component` (0 for null), to look for it without decoding places.
    std::uint32_t PlaceOf(const TLzComponent* component) const noexcept
    {
        return component ? static_cast<std::uint32_t>(reinterpret_cast<const char*>(component) - fOrigin) : 0;
    }
    std::uint32_t Place(std::size_t i) const noexcept { return fBlocks[i / kBlock][i % kBlock]; }
    // One more block (throws when there is no memory for it). The range is reserved before
    // any object is cut, so before any is held.
    void Grow()
    {
        fBlocks.push_back(std::unique_ptr<std::uint32_t[]>(new std::uint32_t[kBlock]));
        fOrigin = gLzNodeRegionBase.load(std::memory_order_relaxed) - kOriginBefore;
    }
    // Gives back the blocks after the first `keep`.
    void KeepBlocks(std::size_t keep) noexcept
    {
        if (fBlocks.size() > keep) {
            fBlocks.resize(keep);
            fBlocks.shrink_to_fit();
        }
    }

private:
    static constexpr std::size_t kOriginBefore = 8;
    std::vector<std::unique_ptr<std::uint32_t[]>> fBlocks;
    char* fOrigin = nullptr;
};

struct TLzNodeArena::TState : TLzNodeArenaCut {
    std::vector<char*> chunks;
    // The objects the arena holds, oldest first, in the first heldCount places (holding one more
    // is a store while there is room); an object freed before its turn leaves a null.
    THeldPlaces held;
    std::size_t heldCount = 0;
    bool closed = false;
};

namespace {

using TState = TLzNodeArena::TState;

struct TRegion {
    char* mapped = nullptr;  // the reservation; base is its first chunk-aligned address
    char* base = nullptr;
    char* end = nullptr;
    char* high = nullptr;  // chunks below were handed out at least once
    // Released chunks whose pages are still there (under AddressSanitizer: all released chunks,
    // in the order they came back).
    std::deque<char*> released;
    // Released chunks whose pages went back to the system. Kept apart so that the next statement
    // takes a warm chunk while there is one: after one very large statement, taking the cold ones
    // first made every later statement fault its pages in and give them back again.
    std::vector<char*> cold;
    // The arena each chunk is with now, by chunk number (null when released).
    std::vector<TState*> owners;
    std::size_t arenas = 0;
    bool failed = false;
    // The state of the last arena given back, kept with its lists' room for the next statement:
    // a script's statements each open an arena, and making the state and its lists anew cost
    // three allocations a statement, one of them (the held list) large enough to make the
    // general allocator tidy up its free lists each time.
    TState* spare = nullptr;
};

std::atomic_flag gBusy = ATOMIC_FLAG_INIT;
TRegion* gRegion = nullptr;

// The arena open for nodes is the current run's (core/RunContext.h). The arena knows the thread
// that opened it, in case threads share the default run.
TLzNodeArena*& OpenArena() noexcept { return LzRun().openArena; }

const void* ThisThread() noexcept { return LzThisThread(); }

std::size_t ChunkNumber(const char* chunk) { return static_cast<std::size_t>(chunk - gRegion->base) / kChunk; }

char* TakeChunk(TState* arena) noexcept
{
    TLzSpinLock lock(gBusy);
    if (!gRegion) {
        gRegion = new (std::nothrow) TRegion();
        if (!gRegion)
            return nullptr;
    }
    TRegion& r = *gRegion;
    if (r.failed)
        return nullptr;
    if (!r.base) {
        // One chunk more than the range, so that chunks start at multiples of their size and the
        // chunk of an address is found by division.
        void* p = mmap(nullptr, kRegionBytes + kChunk, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) {
            r.failed = true;
            return nullptr;
        }
        try {
            r.owners.assign(kRegionBytes / kChunk, nullptr);
        } catch (...) {
            munmap(p, kRegionBytes + kChunk);
            r.failed = true;
            return nullptr;
        }
        r.mapped = static_cast<char*>(p);
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        r.base = r.high = reinterpret_cast<char*>((at + kChunk - 1) & ~(std::uintptr_t{kChunk} - 1));
        r.end = r.base + kRegionBytes;
        gLzNodeRegionBase.store(r.base, std::memory_order_release);
    }
    char* chunk = nullptr;
    const bool reuse = !r.released.empty() && (!kCheckedReuse || r.released.size() > kQuarantineChunks || r.high == r.end);
    if (reuse) {
        if (kCheckedReuse) {
            chunk = r.released.front();
            r.released.pop_front();
        } else {
            chunk = r.released.back();
            r.released.pop_back();
        }
    } else if (!r.cold.empty()) {
        chunk = r.cold.back();
        r.cold.pop_back();
    } else if (r.high < r.end) {
        if (mprotect(r.high, kChunk, PROT_READ | PROT_WRITE) != 0)
            return nullptr;
        chunk = r.high;
        r.high += kChunk;
    }
    if (chunk) {
        LZ_ARENA_POISON(chunk, kChunk);
        r.owners[ChunkNumber(chunk)] = arena;
    }
    return chunk;
}

void GiveBackChunks(const std::vector<char*>& chunks) noexcept
{
    TLzSpinLock lock(gBusy);
    TRegion& r = *gRegion;
    // The pages of the chunks beyond the warm ones go back in runs of neighbouring chunks (an
    // arena takes its chunks one after another): one call a run, since each call costs the
    // kernel a flush of the address translations, which on a busy machine outweighs the pages.
    char* runStart = nullptr;
    char* runEnd = nullptr;
    const auto flush = [&runStart, &runEnd] {
        if (runStart)
            madvise(runStart, static_cast<std::size_t>(runEnd - runStart), MADV_DONTNEED);
        runStart = runEnd = nullptr;
    };
    for (char* chunk : chunks) {
        LZ_ARENA_POISON(chunk, kChunk);
        r.owners[ChunkNumber(chunk)] = nullptr;
        const bool goesCold = !kCheckedReuse && r.released.size() >= kWarmChunks;
        if (goesCold) {
            if (chunk != runEnd) {
                flush();
                runStart = chunk;
            }
            runEnd = chunk + kChunk;
        }
        try {
            if (goesCold)
                r.cold.push_back(chunk);
            else
                r.released.push_back(chunk);
        } catch (...) {
            // Out of memory for the list: the chunk's pages go back and its addresses stay unused.
            madvise(chunk, kChunk, MADV_DONTNEED);
        }
    }
    flush();
}

void CountArena(int delta) noexcept
{
    TLzSpinLock lock(gBusy);
    if (gRegion)
        gRegion->arenas = static_cast<std::size_t>(static_cast<long>(gRegion->arenas) + delta);
}

// The range goes back when the library is unloaded with no arena alive.
struct TRegionReleaser {
    TRegionReleaser() = default;
    TRegionReleaser(const TRegionReleaser&) = delete;
    TRegionReleaser& operator=(const TRegionReleaser&) = delete;
    ~TRegionReleaser()
    {
        TLzSpinLock lock(gBusy);
        if (!gRegion || gRegion->arenas != 0)
            return;
        if (gRegion->base) {
            LZ_ARENA_UNPOISON(gRegion->base, static_cast<std::size_t>(gRegion->high - gRegion->base));
            munmap(gRegion->mapped, kRegionBytes + kChunk);
        }
        gLzNodeRegionBase.store(nullptr, std::memory_order_release);
        delete gRegion->spare;
        delete gRegion;
        gRegion = nullptr;
    }
};
const TRegionReleaser gRegionReleaser;

}  // namespace

namespace {

// The blocks of a held list kept for the next arena (a very large statement's list would stay in
// memory for the rest of the script).
constexpr std::size_t kSpareHeldBlocks = 2;

// Keeps a given-back state for the next arena when none is kept, else deletes it.
void KeepOrDelete(TState* state) noexcept
{
    state->chunks.clear();
    state->heldCount = 0;
    state->next = state->end = nullptr;
    state->live = 0;
    state->closed = false;
    state->held.KeepBlocks(kSpareHeldBlocks);
    {
        TLzSpinLock lock(gBusy);
        if (gRegion && !gRegion->spare) {
            gRegion->spare = state;
            return;
        }
    }
    delete state;
}

// A state for a new arena: the one kept, else a new one (null without memory).
TState* TakeState() noexcept
{
    {
        TLzSpinLock lock(gBusy);
        if (gRegion && gRegion->spare) {
            TState* state = gRegion->spare;
            gRegion->spare = nullptr;
            return state;
        }
    }
    return new (std::nothrow) TState();
}

// Gives a closed arena's chunks back once nothing cut from it is alive.
void ReleaseIfDone(TState* state) noexcept
{
    if (!state->closed || state->live != 0)
        return;
    if (!state->chunks.empty()) {
        GiveBackChunks(state->chunks);
        CountArena(-1);
    }
    KeepOrDelete(state);
}

// Starts the arena's next chunk; false when there is none.
[[gnu::noinline]] bool NextChunk(TState& st) noexcept
{
    char* chunk = TakeChunk(&st);
    if (!chunk)
        return false;
    try {
        st.chunks.push_back(chunk);
    } catch (...) {
        GiveBackChunks({chunk});
        return false;
    }
    if (st.chunks.size() == 1)
        CountArena(1);
    st.next = chunk;
    st.end = chunk + kChunk;
    return true;
}

// `counted`: an object of its own, which keeps the arena's chunks while it lives; memory cut
// with another object lives no longer than that object and is not counted. Small enough to be
// inlined where a parse makes its nodes: taking a chunk is a call of its own.
inline void* AllocateFrom(TState& st, std::size_t size, bool counted = true) noexcept
{
    if (size == 0 || size > TLzNodeArena::kLargest)
        return nullptr;
    // 8-byte steps: what is cut here (nodes, their records and lists) holds pointers and
    // integers, never a member aligned to more than 8 bytes, and a long statement's hundreds of
    // thousands of nodes would lose up to 8 bytes each to a coarser step.
    const std::size_t step = (size + 7) & ~std::size_t{7};
    if (static_cast<std::size_t>(st.end - st.next) < step) [[unlikely]]
        if (!NextChunk(st))
            return nullptr;
    void* p = st.next;
    st.next += step;
    if (counted)
        ++st.live;
    LZ_ARENA_UNPOISON(p, size);
    return p;
}

TState* StateOf(const void* p) noexcept
{
    // The chunk of a live object stays with its arena while the object lives: no lock needed.
    return gRegion->owners[ChunkNumber(static_cast<const char*>(p))];
}

}  // namespace

namespace {

// Hold for an object outside the chunk in use or a list without room: lists the object when it
// is the arena's (false when it is not, or there is no memory for the list).
[[gnu::noinline]] bool HoldOutsideChunkOrGrow(TState& st, TLzComponent* component, bool inCurrentChunk) noexcept
{
    if (!inCurrentChunk && (!LzNodeArenaMemory(component) || StateOf(component) != &st))
        return false;
    if (st.heldCount == st.held.Capacity()) {
        try {
            st.held.Grow();
        } catch (...) {
            return false;  // out of memory for the list: the caller gives it an owner as before
        }
    }
    st.held.Set(st.heldCount++, component);
    return true;
}

}  // namespace

TLzNodeArena::~TLzNodeArena()
{
    if (!fState)
        return;
    DestroyHeld();
    fState->closed = true;
    ReleaseIfDone(fState);
}

std::size_t TLzNodeArena::HeldBytes() const noexcept { return fState ? fState->chunks.size() * kChunkBytes : 0; }

bool TLzNodeArena::Hold(TLzComponent* component) noexcept
{
    if (!component || !fState || component->FHeldByArena || component->Owner())
        return false;
    // An object is mostly held right after it was cut, from the chunk in use: that is this
    // arena's without a look at the chunk table, and while the list has room holding it is a
    // store (a parse holds every node it makes, so this path stays free of calls).
    TState& st = *fState;
    const auto at = reinterpret_cast<std::uintptr_t>(component);
    const auto next = reinterpret_cast<std::uintptr_t>(st.next);
    const bool inCurrentChunk = next && at < next && at >= reinterpret_cast<std::uintptr_t>(st.end) - kChunk;
    if (inCurrentChunk && st.heldCount < st.held.Capacity()) [[likely]] {
        st.held.Set(st.heldCount++, component);
        component->FHeldByArena = true;
        return true;
    }
    if (!HoldOutsideChunkOrGrow(st, component, inCurrentChunk))
        return false;
    component->FHeldByArena = true;
    return true;
}

void TLzNodeArena::DestroyHeld() noexcept
{
    if (!fState)
        return;
    TState& st = *fState;
    // Objects let go without their destructor, taken off the live count at the end (the count
    // only tells when the chunks may go, which is not before the arena closes).
    std::size_t dropped = 0;
    // Each object leaves the list before it is destroyed: its destructor may free another held
    // object, which then takes itself off the list.
    while (st.heldCount != 0) {
        TLzComponent* c = st.held.Get(--st.heldCount);
        if (!c)
            continue;
        if (c->DropsWithArena()) {
            // Nothing to give back but its memory, which goes with the chunks: the most common
            // nodes of a parse are let go this way, untouched. The sanitizer still sees the
            // object go (and a wrong answer leaves memory it reports as leaked).
            LZ_ARENA_POISON(c, sizeof(TLzComponent));
            ++dropped;
            continue;
        }
        c->FHeldByArena = false;
        if constexpr (kCheckedReuse) {
            delete c;  // one by one, so that the sanitizer sees each object go
        } else {
            // Every held object is a node cut from this arena, whose memory goes back with the
            // arena as a whole: its destructor is all that is left to run.
            c->~TLzComponent();
            --fState->live;
        }
    }
    st.live -= dropped;
    // The list keeps its room: the state is kept for the next arena (see KeepOrDelete).
}

std::size_t TLzNodeArena::HeldCount() const noexcept
{
    std::size_t n = 0;
    if (fState)
        for (std::size_t i = 0; i < fState->heldCount; ++i)
            n += fState->held.Get(i) ? 1 : 0;
    return n;
}

void LzNodeArenaForget(TLzComponent* component) noexcept
{
    if (!component || !component->FHeldByArena)
        return;
    component->FHeldByArena = false;
    TState* state = StateOf(component);
    if (!state)
        return;
    THeldPlaces& held = state->held;
    std::size_t& count = state->heldCount;
    const std::uint32_t place = held.PlaceOf(component);
    // Objects are mostly freed newest first, so the search starts at the back; the list keeps its
    // places (a null) unless the object was the last one.
    for (std::size_t i = count; i-- > 0;)
        if (held.Place(i) == place) {
            held.Set(i, nullptr);
            break;
        }
    while (count != 0 && held.Place(count - 1) == 0)
        --count;
}

void* TLzNodeArena::Allocate(std::size_t size) noexcept
{
    if (!fState) {
        fState = TakeState();
        if (!fState)
            return nullptr;
        fState->thread = pthread_equal(fThread, pthread_self()) ? ThisThread() : nullptr;
        fCut = fState;
    }
    return AllocateFrom(*fState, size);
}

TLzNodeArenaScope::TLzNodeArenaScope(TLzNodeArena* arena) noexcept
{
    if (!arena)
        return;
    TLzNodeArena*& open = OpenArena();
    if (open && !pthread_equal(open->fThread, pthread_self()))
        return;  // another thread has one open: this thread's nodes come from the pool
    fPrevious = open;
    arena->fThread = pthread_self();
    if (arena->fState)
        arena->fState->thread = ThisThread();
    open = arena;
    fOpened = true;
}

TLzNodeArenaScope::~TLzNodeArenaScope()
{
    if (fOpened)
        OpenArena() = fPrevious;
}

bool LzNodeArenaOpen() noexcept
{
    TLzNodeArena* open = OpenArena();
    return open && pthread_equal(open->fThread, pthread_self());
}

TLzNodeArena* LzOpenNodeArena() noexcept
{
    TLzNodeArena* open = OpenArena();
    return open && pthread_equal(open->fThread, pthread_self()) ? open : nullptr;
}

void* LzNodeAllocateBeside(const void* object, std::size_t size) noexcept
{
    if (!LzNodeArenaMemory(object))
        return nullptr;
    TState* state = StateOf(object);
    return state ? AllocateFrom(*state, size) : nullptr;
}

void* LzNodeAllocateWith(const void* object, std::size_t size)
{
    if (LzNodeArenaMemory(object))
        if (TState* state = StateOf(object))
            if (void* p = AllocateFrom(*state, size, false))
                return p;
    return LzPoolAllocate(size);
}

namespace {

// Gives back what the arena or the pool gave; `counted`: an object of its own (see AllocateFrom).
void FreeArenaOrPool(void* p, std::size_t size, bool counted) noexcept
{
    if (!p)
        return;
    if (LzNodeArenaMemory(p)) {
        LZ_ARENA_POISON(p, size);
        if (counted)
            if (TState* state = StateOf(p)) {
                --state->live;
                ReleaseIfDone(state);
            }
        return;
    }
    LzPoolFree(p, size);
}

}  // namespace

void LzNodeFreeWith(void* p, std::size_t size) noexcept { FreeArenaOrPool(p, size, false); }

void* LzNodeAllocateElsewhere(std::size_t size)
{
    if (LzNodeArenaOpen())
        if (void* p = OpenArena()->Allocate(size))
            return p;
    return LzPoolAllocate(size);
}

void LzNodeFree(void* p, std::size_t size) noexcept { FreeArenaOrPool(p, size, true); }
