// TLzTokenSlots: the memory of a scan's tokens, taken from the component pool a batch at a time.
//
// A tokenizing pass makes a token for every word, blank and line break of a script; taking each
// token's memory from the pool on its own cost a call and the pool's bookkeeping every time.
// A token made here is an ordinary pool object: `delete` gives it back as any other. What the
// slots still hold when they go is given back to the pool.
#pragma once

#include <cstddef>
#include <new>

#include "core/LzComponentPool.h"
#include "core/SourceToken.h"

class TLzTokenSlots {
public:
    TLzTokenSlots() = default;
    ~TLzTokenSlots()
    {
        if (fNext != kBatch)
            LzPoolFreeMany(fSlots + fNext, static_cast<std::size_t>(kBatch - fNext), sizeof(TSourceToken));
    }
    TLzTokenSlots(const TLzTokenSlots&) = delete;
    TLzTokenSlots& operator=(const TLzTokenSlots&) = delete;

    // A new token without an owner, as `new TSourceToken(nullptr)` makes it.
    TSourceToken* New()
    {
        if (fNext == kBatch) [[unlikely]]
            Refill();
        return ::new (fSlots[fNext++]) TSourceToken(nullptr);
    }

private:
    [[gnu::noinline]] void Refill()
    {
        LzPoolAllocateMany(fSlots, kBatch, sizeof(TSourceToken));
        fNext = 0;
    }

    static constexpr int kBatch = 64;
    // Taken in order, so that tokens made one after another lie one after another in memory.
    void* fSlots[kBatch];
    int fNext = kBatch;
};
