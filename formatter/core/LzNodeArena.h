// The arena a statement's parse tree is cut from. Parsing one statement makes hundreds of nodes
// (and a large query hundreds of thousands) that all live exactly as long as the statement; cut
// one by one from the component pool, each cost an allocation and a free, and the statement's
// teardown was dominated by giving them back. While a statement parses, the nodes it makes come
// from its arena by bumping a pointer; freeing one of them runs its destructor only, and the
// statement gives the whole arena back in one step when it goes.
//
// The arenas' memory is one reserved address range, so that telling an arena node from any
// other object when it is freed is one comparison. A node that does not fit (a very large object,
// the range used up, or a thread other than the one that opened the arena) comes from the pool as
// before and is freed there; every answer stays the same either way.
//
// Under AddressSanitizer a freed node and a released arena are poisoned, and released memory
// waits a while before it is handed out again, so that a node used after its statement went is
// still reported.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/RunContext.h"

class TLzComponent;

// The part of an arena's state a node is cut from in line (LzNodeAllocate): the chunk in use,
// the count of objects cut and alive, and the thread the arena is open on while it has one
// (LzThisThread), else null.
struct TLzNodeArenaCut {
    char* next = nullptr;
    char* end = nullptr;
    std::size_t live = 0;
    const void* thread = nullptr;
};

// The calling thread, told by the address of a thread-local of its own (no two live threads
// share one): a load, where pthread_self is a call.
namespace lz_arena_detail {
extern constinit thread_local char tThreadMark [[gnu::tls_model("initial-exec")]];
}  // namespace lz_arena_detail
inline const void* LzThisThread() noexcept { return &lz_arena_detail::tThreadMark; }

class TLzNodeArena {
public:
    TLzNodeArena() = default;
    // Closes the arena: destroys the objects it holds, and its chunks go back once every object
    // cut from it has been freed (at once when none is left), so an object that outlives its
    // arena's owner stays sound.
    ~TLzNodeArena();
    TLzNodeArena(const TLzNodeArena&) = delete;
    TLzNodeArena& operator=(const TLzNodeArena&) = delete;

    // `size` bytes aligned to 8 (what any node or record cut here needs), or null when the arena cannot give them (the caller
    // then takes them from the pool).
    void* Allocate(std::size_t size) noexcept;
    // The bytes of the chunks the arena holds.
    std::size_t HeldBytes() const noexcept;

    // The arena as the owner of a parse's objects. A statement's parse makes hundreds of
    // thousands of nodes that all live as long as the statement; registered one by one with the
    // statement as their owner, each needed an owner record and a place in the statement's
    // children, and the statement's teardown walked both. A held object has neither: the arena
    // lists it, destroys it in DestroyHeld (the newest first, as an owner destroys its children),
    // and forgets it when it is freed before (LzNodeArenaForget) or given an owner
    // (TLzComponent::InsertComponent). Only an object cut from this arena and without an owner
    // is taken (answers whether it was). An object that owns nothing at that time
    // (TLzComponent::DropsWithArena) is let go without its destructor.
    bool Hold(TLzComponent* component) noexcept;
    void DestroyHeld() noexcept;
    std::size_t HeldCount() const noexcept;

    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
    // Larger objects come from the pool: a chunk holds many nodes, never a few huge ones.
    static constexpr std::size_t kLargest = 4096;

    // The chunks, the objects alive in them and whether the arena was closed; it outlives the
    // arena while objects cut from it are alive.
    struct TState;

private:
    friend class TLzNodeArenaScope;
    friend void* LzNodeAllocate(std::size_t size);
    friend bool LzNodeArenaOpen() noexcept;
    friend TLzNodeArena* LzOpenNodeArena() noexcept;
    TState* fState = nullptr;
    // The same state as the part a node is cut from (null while fState is).
    TLzNodeArenaCut* fCut = nullptr;
    // The thread that opened the arena: only its nodes come from here.
    pthread_t fThread{};
};

// Opens an arena for the nodes this thread makes until the scope ends (null: leaves what is open
// as it is). Scopes nest; the innermost open arena is used.
class TLzNodeArenaScope {
public:
    explicit TLzNodeArenaScope(TLzNodeArena* arena) noexcept;
    ~TLzNodeArenaScope();
    TLzNodeArenaScope(const TLzNodeArenaScope&) = delete;
    TLzNodeArenaScope& operator=(const TLzNodeArenaScope&) = delete;

private:
    TLzNodeArena* fPrevious = nullptr;
    bool fOpened = false;
};

// Whether an arena is open for this thread.
bool LzNodeArenaOpen() noexcept;
// The arena open for this thread, else null.
TLzNodeArena* LzOpenNodeArena() noexcept;
// Takes a held component off its arena's list (it is being freed or given an owner).
void LzNodeArenaForget(TLzComponent* component) noexcept;
// LzNodeAllocate where the open arena cannot cut the node in line: its first node, a full
// chunk, a large node, another thread, no arena open.
void* LzNodeAllocateElsewhere(std::size_t size);
// A node of `size` bytes: from the open arena when there is one for this thread, else the pool.
// In line: a parse makes every node here, and the common node, cut from the chunk in use of the
// arena this thread has open, is a few loads and stores. (Under AddressSanitizer every node
// goes the long way, which marks its memory usable.)
inline void* LzNodeAllocate(std::size_t size)
{
#if !defined(__SANITIZE_ADDRESS__)
    if (TLzNodeArena* open = LzRun().openArena) {
        TLzNodeArenaCut* cut = open->fCut;
        const std::size_t step = (size + 7) & ~std::size_t{7};
        if (cut && cut->thread == LzThisThread() && size - 1 < TLzNodeArena::kLargest &&
            static_cast<std::size_t>(cut->end - cut->next) >= step) [[likely]] {
            void* p = cut->next;
            cut->next += step;
            ++cut->live;
            return p;
        }
    }
#endif
    return LzNodeAllocateElsewhere(size);
}
// Gives back what LzNodeAllocate answered for the same size (nothing for an arena's node: its
// memory goes with the arena).
void LzNodeFree(void* p, std::size_t size) noexcept;
// `size` bytes that live no longer than `object` (a node's item buffer): from the arena the
// object lives in, not counted as an object of its own, so that they go with the arena when the
// object is dropped with it; else from the pool. Given back by LzNodeFreeWith.
void* LzNodeAllocateWith(const void* object, std::size_t size);
void LzNodeFreeWith(void* p, std::size_t size) noexcept;
// The first chunk of the arenas' reserved range (null until the first arena takes a chunk and
// after unload) and the range's size; read without a lock by LzNodeArenaMemory.
extern std::atomic<char*> gLzNodeRegionBase;
inline constexpr std::size_t kLzNodeRegionBytes = std::size_t{1} << 30;

// Whether p lies in memory of the arenas (alive or released). In line: a statement's teardown
// asks it for most of the objects its arena holds.
inline bool LzNodeArenaMemory(const void* p) noexcept
{
    const char* base = gLzNodeRegionBase.load(std::memory_order_acquire);
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto from = reinterpret_cast<std::uintptr_t>(base);
    return base && at >= from && at - from < kLzNodeRegionBytes;
}
// `size` bytes from the arena an object still alive lives in (its chunks go back only after both
// are freed); null when the object is not an arena's or the arena cannot give them.
void* LzNodeAllocateBeside(const void* object, std::size_t size) noexcept;
