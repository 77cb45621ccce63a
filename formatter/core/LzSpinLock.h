// A lock held for a few instructions around the allocators' bookkeeping (the component pool and
// the node arenas): cheaper than a mutex there, and the library formats one text at a time, so
// it is almost never contended.
#pragma once

#include <atomic>

class TLzSpinLock {
public:
    explicit TLzSpinLock(std::atomic_flag& flag) : fFlag(flag)
    {
        while (fFlag.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~TLzSpinLock() { fFlag.clear(std::memory_order_release); }
    TLzSpinLock(const TLzSpinLock&) = delete;
    TLzSpinLock& operator=(const TLzSpinLock&) = delete;

private:
    std::atomic_flag& fFlag;
};
