#include "core/SourceTokenPool.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

#include "core/SourceToken.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif

class TLzTokenPool {
public:
    static constexpr std::size_t kSlotSize = sizeof(TSourceToken);
    // Blocks are one huge page each: a large script's tokens then cost a few dozen page faults
    // and TLB entries instead of tens of thousands.
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
    static constexpr std::size_t kSlotsPerBlock = kBlockBytes / kSlotSize;

    void* Allocate()
    {
        TSpin lock(fBusy);
        ++fLive;
        if (fFree) {
            TFreeSlot* slot = fFree;
            fFree = slot->next;
            return slot;
        }
        if (fNext == fEnd) {
            // Reserve the block's place first so that a failed allocation leaves the pool whole.
            fBlocks.reserve(fBlocks.size() + 1);
            char* block = NewBlock(!fBlocks.empty());
            if (!block) {
                --fLive;
                throw std::bad_alloc();
            }
            fBlocks.push_back(block);
            fNext = block;
            fEnd = block + kSlotSize * kSlotsPerBlock;
        }
        void* p = fNext;
        fNext += kSlotSize;
        return p;
    }

    void Free(void* p) noexcept
    {
        TSpin lock(fBusy);
        auto* slot = static_cast<TFreeSlot*>(p);
        slot->next = fFree;
        fFree = slot;
        if (--fLive == 0)
            ReleaseIdleBlocks();
    }

private:
    struct TFreeSlot {
        TFreeSlot* next;
    };

    class TSpin {
    public:
        explicit TSpin(std::atomic_flag& flag) : fFlag(flag)
        {
            while (fFlag.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~TSpin() { fFlag.clear(std::memory_order_release); }
        TSpin(const TSpin&) = delete;
        TSpin& operator=(const TSpin&) = delete;

    private:
        std::atomic_flag& fFlag;
    };

    // A block aligned to its size, so that it can be backed by one huge page. The first block
    // stays in small pages: a short script then touches only the few pages its tokens need.
    static char* NewBlock(bool hugePage) noexcept
    {
        void* raw = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
        if (aligned > start)
            munmap(raw, aligned - start);
        const std::uintptr_t end = start + 2 * kBlockBytes;
        if (end > aligned + kBlockBytes)
            munmap(reinterpret_cast<void*>(aligned + kBlockBytes), end - (aligned + kBlockBytes));
        void* block = reinterpret_cast<void*>(aligned);
        if (hugePage)
            madvise(block, kBlockBytes, MADV_HUGEPAGE);
        return static_cast<char*>(block);
    }

    static void FreeBlock(char* block) noexcept { munmap(block, kBlockBytes); }

    // No token is alive: every block but the first goes back, and the first is cut anew (a
    // single token made and freed over and over costs no block each time).
    void ReleaseIdleBlocks() noexcept
    {
        for (std::size_t i = 1; i < fBlocks.size(); ++i)
            FreeBlock(fBlocks[i]);
        fBlocks.resize(1);
        fFree = nullptr;
        fNext = fBlocks[0];
        fEnd = fBlocks[0] + kSlotSize * kSlotsPerBlock;
    }

    std::atomic_flag fBusy = ATOMIC_FLAG_INIT;
    std::vector<char*> fBlocks;
    char* fNext = nullptr;
    char* fEnd = nullptr;
    TFreeSlot* fFree = nullptr;
    std::size_t fLive = 0;
};

static_assert(TLzTokenPool::kSlotSize % alignof(TSourceToken) == 0);
static_assert(alignof(TSourceToken) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// Made on first use and never destroyed: tokens may outlive any static object.
TLzTokenPool& Pool()
{
    static TLzTokenPool* pool = new TLzTokenPool();
    return *pool;
}

}  // namespace

void* LzTokenPoolAllocate(std::size_t size)
{
    if (!kUsePool || size != TLzTokenPool::kSlotSize)
        return ::operator new(size);
    return Pool().Allocate();
}

void LzTokenPoolFree(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (!kUsePool || size != TLzTokenPool::kSlotSize) {
        ::operator delete(p);
        return;
    }
    Pool().Free(p);
}
