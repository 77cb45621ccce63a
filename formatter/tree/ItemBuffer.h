// TLzItemBuffer: the item buffer of a node list, in sixteen bytes.
//
// A long statement's parse makes a list node for nearly every name, argument list and clause (a
// select list of a hundred thousand columns makes two or three hundred thousand of them), so the
// list keeps only the buffer, the count and the room, and is told its node at each growth rather
// than holding an allocator that knows it. The buffer is cut beside that node
// (core/LzNodeArena.h), so that a parse's lists take nothing from the general allocator and a list
// let go with its arena takes its buffer along; a node outside an arena takes it from the pool.
// It grows by doubling, as a vector does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "core/LzNodeArena.h"

template <class T>
class TLzItemBuffer {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8, "items are moved as bytes, cut at 8-byte steps");

public:
    TLzItemBuffer() = default;
    ~TLzItemBuffer() { Free(); }
    TLzItemBuffer(const TLzItemBuffer&) = delete;
    TLzItemBuffer& operator=(const TLzItemBuffer&) = delete;

    std::size_t size() const noexcept { return fCount; }
    std::size_t capacity() const noexcept { return fCapacity; }
    bool empty() const noexcept { return fCount == 0; }
    const T* data() const noexcept { return fItems; }
    const T* begin() const noexcept { return fItems; }
    const T* end() const noexcept { return fItems + fCount; }
    T* begin() noexcept { return fItems; }
    T* end() noexcept { return fItems + fCount; }
    const T& operator[](std::size_t i) const noexcept { return fItems[i]; }
    T& operator[](std::size_t i) noexcept { return fItems[i]; }
    const T& front() const noexcept { return fItems[0]; }
    const T& back() const noexcept { return fItems[fCount - 1]; }
    const T& at(std::size_t i) const
    {
        if (i >= fCount)
            throw std::out_of_range("node list index out of bounds");
        return fItems[i];
    }

    // Appends, cutting a larger buffer beside `beside` (the node holding the items) when full.
    void push_back(const void* beside, const T& item)
    {
        if (fCount == fCapacity)
            Grow(beside);
        fItems[fCount++] = item;
    }
    // Puts `item` before position `pos` (0 <= pos <= size()).
    void insert(const void* beside, std::size_t pos, const T& item)
    {
        if (fCount == fCapacity)
            Grow(beside);
        std::memmove(fItems + pos + 1, fItems + pos, (fCount - pos) * sizeof(T));
        fItems[pos] = item;
        ++fCount;
    }
    void erase(std::size_t pos) noexcept
    {
        std::memmove(fItems + pos, fItems + pos + 1, (fCount - pos - 1) * sizeof(T));
        --fCount;
    }
    // Keeps the buffer, as a vector's clear does.
    void clear() noexcept { fCount = 0; }

private:
    void Grow(const void* beside)
    {
        if (fCapacity > UINT32_MAX / 2)
            throw std::length_error("node list too long");
        const std::uint32_t capacity = fCapacity == 0 ? 1 : 2 * fCapacity;
        auto* items = static_cast<T*>(LzNodeAllocateWith(beside, capacity * sizeof(T)));
        if (fCount != 0)
            std::memcpy(items, fItems, fCount * sizeof(T));
        Free();
        fItems = items;
        fCapacity = capacity;
    }
    void Free() noexcept
    {
        if (fItems)
            LzNodeFreeWith(fItems, fCapacity * sizeof(T));
    }

    T* fItems = nullptr;
    std::uint32_t fCount = 0;
    std::uint32_t fCapacity = 0;
};
