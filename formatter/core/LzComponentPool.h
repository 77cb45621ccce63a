// The pool that the library's components (tokens, parse nodes, token lists, ...) are allocated
// from: a script makes millions of small objects, and the general allocator's per-object cost
// in time and memory was most of the formatting time. Objects are grouped by size (8-byte
// classes up to kLzPoolLargest bytes; larger ones go to the general allocator). A class cuts
// fixed-size slots from large blocks, reuses freed slots first, and gives back all its blocks
// but one once none of its objects is alive. Large classes use blocks of one huge page each,
// so a large script's tokens cost a few dozen page faults instead of tens of thousands.
//
// Under AddressSanitizer the library's objects are plain heap objects, so the sanitizer still
// sees each one's lifetime; a pool of one's own still works as a pool there.
#pragma once

#include <cstddef>

constexpr std::size_t kLzPoolLargest = 512;

// One pool: the library uses one for all its components; tests make their own.
class TLzComponentPool {
public:
    TLzComponentPool();
    // Gives back every block; no object of the pool may be used after.
    ~TLzComponentPool();
    TLzComponentPool(const TLzComponentPool&) = delete;
    TLzComponentPool& operator=(const TLzComponentPool&) = delete;

    // An object of `size` bytes (aligned for any object of that size); sizes of 0 or above
    // kLzPoolLargest come from the general allocator.
    void* Allocate(std::size_t size);
    // n objects of `size` bytes at once, into out[0..n).
    void AllocateMany(void** out, std::size_t n, std::size_t size);
    // Gives back what Allocate answered for the same size.
    void Free(void* p, std::size_t size) noexcept;
    // Free for n objects of the same size at once (none null).
    void FreeMany(void* const* ps, std::size_t n, std::size_t size) noexcept;
    // Gives back every block of each size class with no object alive; true when all were idle.
    bool ReleaseIdle() noexcept;
    // The bytes of the blocks the pool holds now.
    std::size_t HeldBytes() const noexcept;

private:
    struct TClasses;
    TClasses* fClasses;
};

// An object of `size` bytes.
void* LzPoolAllocate(std::size_t size);
// LzPoolAllocate for n objects of the same size, into out[0..n): a scanner making a token for
// every word and blank takes them a batch at a time.
void LzPoolAllocateMany(void** out, std::size_t n, std::size_t size);
// Gives back what LzPoolAllocate answered for the same size.
void LzPoolFree(void* p, std::size_t size) noexcept;
// LzPoolFree for n objects of the same size (none null).
void LzPoolFreeMany(void* const* ps, std::size_t n, std::size_t size) noexcept;
