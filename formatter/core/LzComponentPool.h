// The pool that the library's components (tokens, parse nodes, token lists, ...) are allocated
// from: a script makes millions of small objects, and the general allocator's per-object cost
// in time and memory was most of the formatting time. Objects are grouped by size (8-byte
// classes up to kLzPoolLargest bytes; larger ones go to the general allocator). A class cuts
// fixed-size slots from large blocks, reuses freed slots first, and gives back all its blocks
// but one once none of its objects is alive. Large classes use blocks of one huge page each,
// so a large script's tokens cost a few dozen page faults instead of tens of thousands.
//
// Under AddressSanitizer every object is a plain heap object, so the sanitizer still sees each
// one's lifetime.
#pragma once

#include <cstddef>

constexpr std::size_t kLzPoolLargest = 512;

// An object of `size` bytes.
void* LzPoolAllocate(std::size_t size);
// Gives back what LzPoolAllocate answered for the same size.
void LzPoolFree(void* p, std::size_t size) noexcept;
