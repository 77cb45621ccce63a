#include "core/SourceTokenPool.h"

#include <atomic>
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
    static constexpr std::size_t kSlotsPerBlock = 2048;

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
            char* block = nullptr;
            try {
                block = static_cast<char*>(::operator new(kSlotSize * kSlotsPerBlock));
            } catch (...) {
                --fLive;
                throw;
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

    // No token is alive: every block but the first goes back, and the first is cut anew (a
    // single token made and freed over and over costs no block each time).
    void ReleaseIdleBlocks() noexcept
    {
        for (std::size_t i = 1; i < fBlocks.size(); ++i)
            ::operator delete(fBlocks[i]);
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
