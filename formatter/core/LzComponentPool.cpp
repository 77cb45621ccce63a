// Locking: a freed slot, or room in the current block, is handed out under the size class's
// one-byte lock without a system call; mapping a block and giving idle ones back are calls of
// their own. The pool's (and the arenas') locks are skipped while the C library reports that the
// process never started a second thread (core/LzSpinLock.h). A list owning its tokens gives them
// back many at a time (LzPoolFreeMany).
#include "core/LzComponentPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

#include "core/LzSpinLock.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif

// Slots are cut at multiples of 8 bytes: a class whose size is a multiple of 16 then gets
// 16-byte aligned slots, and any other size cannot need more than 8.
constexpr std::size_t kGranule = 8;
constexpr std::size_t kClassCount = kLzPoolLargest / kGranule;
// A class starts with small blocks in small pages (a short script touches only the pages its
// objects need) and moves to huge-page blocks once it holds this much.
constexpr std::size_t kSmallBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kHugeBlockBytes = std::size_t{2} << 20;
constexpr std::size_t kHugeAfterBytes = std::size_t{8} << 20;

struct TBlock {
    char* start;
    std::size_t bytes;
};

// A block of `bytes`; a huge-page block is aligned to its size and advised as such.
char* NewBlock(std::size_t bytes, bool huge) noexcept
{
    if (!huge) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    }
    void* raw = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + bytes - 1) & ~(bytes - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + 2 * bytes;
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, bytes, MADV_HUGEPAGE);
    return static_cast<char*>(block);
}

class TSizeClass {
public:
    // The common case, a freed slot or room left in the current block, is a few instructions
    // under the lock and calls nothing, so that it needs no saved registers (every token, side
    // record and model object passes here); taking a new block is a call of its own.
    void* Allocate(std::size_t slot)
    {
        const bool locked = LzTakeSpinLock(fBusy);
        void* p;
        if (TFreeSlot* s = fFree) [[likely]] {
            fFree = s->next;
            p = s;
        } else if (static_cast<std::size_t>(fEnd - fNext) >= slot) [[likely]] {
            p = fNext;
            fNext += slot;
        } else {
            LzReleaseSpinLock(fBusy, locked);
            return AllocateFromNewBlock(slot);
        }
        ++fLive;
        LzReleaseSpinLock(fBusy, locked);
        return p;
    }

    // Allocate for n slots: as many as the free list and the current block hold under one lock,
    // the rest one at a time from new blocks.
    void AllocateMany(void** out, std::size_t n, std::size_t slot)
    {
        std::size_t got = 0;
        const bool locked = LzTakeSpinLock(fBusy);
        for (; got < n; ++got) {
            if (TFreeSlot* s = fFree) {
                fFree = s->next;
                out[got] = s;
            } else if (static_cast<std::size_t>(fEnd - fNext) >= slot) {
                out[got] = fNext;
                fNext += slot;
            } else {
                break;
            }
        }
        fLive += got;
        LzReleaseSpinLock(fBusy, locked);
        try {
            for (; got < n; ++got)
                out[got] = AllocateFromNewBlock(slot);
        } catch (...) {
            FreeMany(out, got);
            throw;
        }
    }

    std::size_t Held() noexcept
    {
        TLzSpinLock lock(fBusy);
        return fHeld;
    }

    // Gives back every block when no object of the class is alive; false otherwise.
    bool ReleaseAllIfIdle() noexcept
    {
        TLzSpinLock lock(fBusy);
        if (fLive != 0)
            return false;
        ReleaseBlocks();
        return true;
    }

    // Gives back every block, objects alive or not (the pool itself goes).
    void ReleaseAll() noexcept
    {
        TLzSpinLock lock(fBusy);
        ReleaseBlocks();
        fLive = 0;
    }

    void Free(void* p) noexcept
    {
        const bool locked = LzTakeSpinLock(fBusy);
        auto* s = static_cast<TFreeSlot*>(p);
        s->next = fFree;
        fFree = s;
        if (--fLive == 0) [[unlikely]]
            ReleaseIdleBlocks();
        LzReleaseSpinLock(fBusy, locked);
    }

    // Free for many slots under one lock: a script's tokens go together, and the lock's atomic
    // exchange was most of the cost of giving one back.
    void FreeMany(void* const* ps, std::size_t n) noexcept
    {
        const bool locked = LzTakeSpinLock(fBusy);
        for (std::size_t i = 0; i < n; ++i) {
            auto* s = static_cast<TFreeSlot*>(ps[i]);
            s->next = fFree;
            fFree = s;
        }
        fLive -= n;
        if (fLive == 0) [[unlikely]]
            ReleaseIdleBlocks();
        LzReleaseSpinLock(fBusy, locked);
    }

private:
    struct TFreeSlot {
        TFreeSlot* next;
    };

    // Maps the class's next block and cuts the first slot from it (another thread may have
    // freed a slot or mapped a block meanwhile: that is used first).
    [[gnu::noinline]] void* AllocateFromNewBlock(std::size_t slot)
    {
        TLzSpinLock lock(fBusy);
        void* p;
        if (TFreeSlot* s = fFree) {
            fFree = s->next;
            p = s;
        } else if (static_cast<std::size_t>(fEnd - fNext) >= slot) {
            p = fNext;
            fNext += slot;
        } else {
            // Blocks double in size up to a huge page, so that a large script maps and unmaps
            // a few dozen blocks rather than hundreds.
            const bool huge = fHeld >= kHugeAfterBytes;
            const std::size_t bytes = huge ? kHugeBlockBytes
                                           : std::min(kSmallBlockBytes << std::min<std::size_t>(fBlocks.size(), 5),
                                                      kHugeBlockBytes);
            fBlocks.reserve(fBlocks.size() + 1);
            char* block = NewBlock(bytes, huge);
            if (!block)
                throw std::bad_alloc();
            fBlocks.push_back({block, bytes});
            fHeld += bytes;
            p = block;
            fNext = block + slot;
            fEnd = block + bytes;
        }
        ++fLive;
        return p;
    }

    void ReleaseBlocks() noexcept
    {
        for (const TBlock& b : fBlocks)
            munmap(b.start, b.bytes);
        fBlocks.clear();
        fBlocks.shrink_to_fit();
        fHeld = 0;
        fFree = nullptr;
        fNext = fEnd = nullptr;
    }

    // No object of the class is alive: every block but the first goes back, and the first is
    // cut anew (an object made and freed over and over costs no block each time).
    [[gnu::noinline]] void ReleaseIdleBlocks() noexcept
    {
        for (std::size_t i = 1; i < fBlocks.size(); ++i)
            munmap(fBlocks[i].start, fBlocks[i].bytes);
        fBlocks.resize(1);
        fHeld = fBlocks[0].bytes;
        fFree = nullptr;
        fNext = fBlocks[0].start;
        fEnd = fBlocks[0].start + fBlocks[0].bytes;
    }

    std::atomic_flag fBusy = ATOMIC_FLAG_INIT;
    std::vector<TBlock> fBlocks;
    std::size_t fHeld = 0;
    char* fNext = nullptr;
    char* fEnd = nullptr;
    TFreeSlot* fFree = nullptr;
    std::size_t fLive = 0;
};

// n objects from the general allocator; none when one cannot be had.
void NewEach(void** out, std::size_t n, std::size_t size)
{
    std::size_t i = 0;
    try {
        for (; i < n; ++i)
            out[i] = ::operator new(size);
    } catch (...) {
        while (i != 0)
            ::operator delete(out[--i]);
        throw;
    }
}

}  // namespace

struct TLzComponentPool::TClasses {
    std::array<TSizeClass, kClassCount> c;
};

TLzComponentPool::TLzComponentPool() : fClasses(new TClasses()) {}

TLzComponentPool::~TLzComponentPool()
{
    for (TSizeClass& c : fClasses->c)
        c.ReleaseAll();
    delete fClasses;
}

void* TLzComponentPool::Allocate(std::size_t size)
{
    if (size == 0 || size > kLzPoolLargest)
        return ::operator new(size);
    const std::size_t index = (size - 1) / kGranule;
    return fClasses->c[index].Allocate((index + 1) * kGranule);
}

void TLzComponentPool::AllocateMany(void** out, std::size_t n, std::size_t size)
{
    if (size == 0 || size > kLzPoolLargest) {
        NewEach(out, n, size);
        return;
    }
    const std::size_t index = (size - 1) / kGranule;
    fClasses->c[index].AllocateMany(out, n, (index + 1) * kGranule);
}

void TLzComponentPool::Free(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (size == 0 || size > kLzPoolLargest) {
        ::operator delete(p);
        return;
    }
    fClasses->c[(size - 1) / kGranule].Free(p);
}

void TLzComponentPool::FreeMany(void* const* ps, std::size_t n, std::size_t size) noexcept
{
    if (size == 0 || size > kLzPoolLargest) {
        for (std::size_t i = 0; i < n; ++i)
            ::operator delete(ps[i]);
        return;
    }
    fClasses->c[(size - 1) / kGranule].FreeMany(ps, n);
}

bool TLzComponentPool::ReleaseIdle() noexcept
{
    bool allIdle = true;
    for (TSizeClass& c : fClasses->c)
        allIdle = c.ReleaseAllIfIdle() && allIdle;
    return allIdle;
}

std::size_t TLzComponentPool::HeldBytes() const noexcept
{
    std::size_t held = 0;
    for (TSizeClass& c : fClasses->c)
        held += c.Held();
    return held;
}

namespace {

// Made on first use. Components may outlive any static object, so the pool is not a static
// object itself; the releaser below frees what is idle when the library is unloaded.
TLzComponentPool* gPool = nullptr;

[[gnu::noinline]] TLzComponentPool& MakePool()
{
    gPool = new TLzComponentPool();
    return *gPool;
}

TLzComponentPool& Pool()
{
    if (!gPool) [[unlikely]]
        return MakePool();
    return *gPool;
}

// The host loads the library for each call and unloads it after: without this, the block each
// class keeps for its next objects would be lost at every unload. Classes with objects still
// alive (freed by static objects destroyed later) keep their blocks.
struct TPoolReleaser {
    TPoolReleaser() = default;
    TPoolReleaser(const TPoolReleaser&) = delete;
    TPoolReleaser& operator=(const TPoolReleaser&) = delete;
    ~TPoolReleaser()
    {
        if (gPool && gPool->ReleaseIdle()) {
            delete gPool;
            gPool = nullptr;
        }
    }
};
const TPoolReleaser gPoolReleaser;

}  // namespace

void* LzPoolAllocate(std::size_t size)
{
    if (!kUsePool)
        return ::operator new(size);
    return Pool().Allocate(size);
}

void LzPoolAllocateMany(void** out, std::size_t n, std::size_t size)
{
    if (!kUsePool) {
        NewEach(out, n, size);
        return;
    }
    Pool().AllocateMany(out, n, size);
}

void LzPoolFree(void* p, std::size_t size) noexcept
{
    if (!kUsePool) {
        ::operator delete(p);
        return;
    }
    Pool().Free(p, size);
}

void LzPoolFreeMany(void* const* ps, std::size_t n, std::size_t size) noexcept
{
    if (!kUsePool) {
        for (std::size_t i = 0; i < n; ++i)
            ::operator delete(ps[i]);
        return;
    }
    Pool().FreeMany(ps, n, size);
}
