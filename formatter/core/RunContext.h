// TLzRunContext: the mutable state of one formatting run (one text through the facade, or one
// statement parsed by a host), so that runs on different threads share nothing but immutable
// tables and the allocator. The facade owns one per run; a host that parses statements itself
// makes its own. A run is made current on its thread by a TLzRunScope for as long as its code
// runs; the layers reach it through LzRun(). Code running outside any run (tests that lay out a
// node directly, the options dialog) uses the thread's default run, which is the process's: that
// use stays on one thread at a time.
//
// Core keeps its own state here (options, the open node arena, spare token records, layout mark
// notes); the layers above keep theirs in parts (TLzRunPart), made on first use and freed with
// the run.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class TLzFmtOpt;
class TLzNodeArena;
class TSourceTokenList;
struct TSourceTokenMore;

// The state an upper layer keeps for a run, one object per slot.
class TLzRunPart {
public:
    virtual ~TLzRunPart() = default;
};

enum class TLzRunSlot : unsigned char { NodeLayout, LayoutRun, ExpressionLayout, Count };

class TLzRunContext {
public:
    // A run with its own options object (not owned; it outlives the run), or with the process's
    // shared options when null.
    explicit TLzRunContext(TLzFmtOpt* options = nullptr) noexcept;
    ~TLzRunContext();
    TLzRunContext(const TLzRunContext&) = delete;
    TLzRunContext& operator=(const TLzRunContext&) = delete;

    TLzFmtOpt* Options() const noexcept { return fOptions ? fOptions : SharedOptions(); }
    // Null: the process's shared options.
    void SetOptions(TLzFmtOpt* options) noexcept { fOptions = options; }

    // The part of type T (which names its slot as T::kSlot), made on first use.
    template <class T>
    T& Part()
    {
        std::unique_ptr<TLzRunPart>& slot = fParts[static_cast<std::size_t>(T::kSlot)];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // The node arena open for the nodes this run makes (core/LzNodeArena.h).
    TLzNodeArena* openArena = nullptr;

    // Token records given back by names while a spare-records scope is open, for the next
    // tokens that need one (core/SpareTokenRecords.h). Empty whenever no scope is open.
    struct TSpares {
        static constexpr std::size_t kMostWaiting = 1024;
        std::size_t scopes = 0;
        std::size_t count = 0;
        std::array<TSourceTokenMore*, kMostWaiting> records{};
    };
    TSpares spares;

    // Where layout marks changed while a layout run lasts (core/LayoutEngine.h).
    struct TMarkNote {
        const TSourceTokenList* list;
        int pos;
    };
    struct TMarkNotes {
        bool on = false;
        std::vector<TMarkNote> notes;
    };
    TMarkNotes markNotes;

private:
    // LzSharedFmtOpt (core/FmtOpt.h), asked at each use: null until the library's static objects
    // are made.
    static TLzFmtOpt* SharedOptions() noexcept;

    TLzFmtOpt* fOptions;
    std::array<std::unique_ptr<TLzRunPart>, static_cast<std::size_t>(TLzRunSlot::Count)> fParts;
};

namespace lz_run_detail {
// The run current on this thread (null: the default run). A pointer with constant initial value
// and no destructor, in the initial-exec model: the host loads and unloads the library for every
// call, and a dynamically allocated TLS block of an unloaded module is never given back.
extern constinit thread_local TLzRunContext* tCurrent [[gnu::tls_model("initial-exec")]];
TLzRunContext& DefaultRun() noexcept;
}  // namespace lz_run_detail

// The run current on this thread.
inline TLzRunContext& LzRun() noexcept
{
    TLzRunContext* run = lz_run_detail::tCurrent;
    return run ? *run : lz_run_detail::DefaultRun();
}

// Makes a run current on this thread until the scope ends (scopes nest; the one before comes
// back).
class TLzRunScope {
public:
    explicit TLzRunScope(TLzRunContext& run) noexcept : fPrevious(lz_run_detail::tCurrent)
    {
        lz_run_detail::tCurrent = &run;
    }
    ~TLzRunScope() { lz_run_detail::tCurrent = fPrevious; }
    TLzRunScope(const TLzRunScope&) = delete;
    TLzRunScope& operator=(const TLzRunScope&) = delete;

private:
    TLzRunContext* fPrevious;
};
