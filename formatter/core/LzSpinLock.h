// A lock held for a few instructions around the allocators' bookkeeping (the component pool and
// the node arenas): cheaper than a mutex there, and held so briefly that runs on other threads
// almost never contend for it.
//
// While the process has never started a second thread nothing can contend, and the lock's atomic
// exchange (most of what a pool allocation or free cost) is skipped. The C library keeps that
// answer (`__libc_single_threaded`, which it sets false before a second thread can run, so the
// new thread sees everything done before without the lock). A lock reads it once and releases
// exactly what it took, whatever the answer is by then.
#pragma once

#include <sys/single_threaded.h>

#include <atomic>

// Whether another thread may be running now.
inline bool LzThreadsMayContend() noexcept { return !__libc_single_threaded; }

// Takes flag when another thread may contend; answers whether it took it.
inline bool LzTakeSpinLock(std::atomic_flag& flag) noexcept
{
    if (!LzThreadsMayContend())
        return false;
    while (flag.test_and_set(std::memory_order_acquire)) {
    }
    return true;
}

inline void LzReleaseSpinLock(std::atomic_flag& flag, bool taken) noexcept
{
    if (taken)
        flag.clear(std::memory_order_release);
}

class TLzSpinLock {
public:
    explicit TLzSpinLock(std::atomic_flag& flag) : fFlag(flag), fTaken(LzTakeSpinLock(flag)) {}
    ~TLzSpinLock() { LzReleaseSpinLock(fFlag, fTaken); }
    TLzSpinLock(const TLzSpinLock&) = delete;
    TLzSpinLock& operator=(const TLzSpinLock&) = delete;

private:
    std::atomic_flag& fFlag;
    const bool fTaken;
};
