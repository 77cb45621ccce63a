// The shared pool that token objects are allocated from: fixed-size slots cut from large blocks,
// a freed slot reused by the next token, and all blocks but one given back once no token is
// left alive. A script holds hundreds of thousands of tokens, so this saves the general
// allocator's per-object cost in time and memory.
//
// Under AddressSanitizer every token is a plain heap object, so the sanitizer still sees each
// one's lifetime.
#pragma once

#include <cstddef>

// A slot of `size` bytes (sizes other than the pool's slot size go to the general allocator).
void* LzTokenPoolAllocate(std::size_t size);
// Gives back what LzTokenPoolAllocate answered for the same size.
void LzTokenPoolFree(void* p, std::size_t size) noexcept;
