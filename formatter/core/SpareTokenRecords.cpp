#include "core/SpareTokenRecords.h"

#include <atomic>
#include <cstddef>

#include "core/LzSpinLock.h"
#include "core/SourceToken.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LZ_SPARE_POISON(p) ASAN_POISON_MEMORY_REGION((p), sizeof(TSourceTokenMore))
#define LZ_SPARE_UNPOISON(p) ASAN_UNPOISON_MEMORY_REGION((p), sizeof(TSourceTokenMore))
#else
#define LZ_SPARE_POISON(p) ((void)(p))
#define LZ_SPARE_UNPOISON(p) ((void)(p))
#endif

namespace {

// A statement's names give back a few dozen records, a very long one thousands; more than this
// many are freed rather than kept.
constexpr std::size_t kMostWaiting = 1024;

struct TSpares {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    std::size_t scopes = 0;
    std::size_t count = 0;
    TSourceTokenMore* records[kMostWaiting];
};

// Not thread-local storage: the host loads and unloads the library for every call (see
// tree/Node.cpp). Empty whenever no scope is open.
TSpares gSpares;

}  // namespace

TLzSpareTokenRecordsScope::TLzSpareTokenRecordsScope() noexcept
{
    TLzSpinLock lock(gSpares.busy);
    ++gSpares.scopes;
}

TLzSpareTokenRecordsScope::~TLzSpareTokenRecordsScope()
{
    TLzSpinLock lock(gSpares.busy);
    if (--gSpares.scopes != 0)
        return;
    while (gSpares.count != 0) {
        TSourceTokenMore* record = gSpares.records[--gSpares.count];
        LZ_SPARE_UNPOISON(record);
        delete record;
    }
}

TSourceTokenMore* LzTakeSpareTokenRecord() noexcept
{
    TSourceTokenMore* record = nullptr;
    {
        TLzSpinLock lock(gSpares.busy);
        if (gSpares.count == 0)
            return nullptr;
        record = gSpares.records[--gSpares.count];
    }
    LZ_SPARE_UNPOISON(record);
    return record;
}

bool LzKeepSpareTokenRecord(TSourceTokenMore* record) noexcept
{
    // What a new record holds: a token taking it finds no link of the one before (the caller
    // cleared the others). Done before another thread can take it.
    record->name.reset();
    record->TokenBefore = nullptr;
    TLzSpinLock lock(gSpares.busy);
    if (gSpares.scopes == 0 || gSpares.count == kMostWaiting)
        return false;
    gSpares.records[gSpares.count++] = record;
    LZ_SPARE_POISON(record);
    return true;
}
