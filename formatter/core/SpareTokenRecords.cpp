#include "core/SpareTokenRecords.h"

#include <cstddef>

#include "core/RunContext.h"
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
// many are freed rather than kept. The records wait in the current run, which one thread uses.
using TSpares = TLzRunContext::TSpares;
constexpr std::size_t kMostWaiting = TSpares::kMostWaiting;

}  // namespace

TLzSpareTokenRecordsScope::TLzSpareTokenRecordsScope() noexcept
{
    ++LzRun().spares.scopes;
}

TLzSpareTokenRecordsScope::~TLzSpareTokenRecordsScope()
{
    TSpares& spares = LzRun().spares;
    if (--spares.scopes != 0)
        return;
    while (spares.count != 0) {
        TSourceTokenMore* record = spares.records[--spares.count];
        LZ_SPARE_UNPOISON(record);
        delete record;
    }
}

TSourceTokenMore* LzTakeSpareTokenRecord() noexcept
{
    TSpares& spares = LzRun().spares;
    if (spares.count == 0)
        return nullptr;
    TSourceTokenMore* record = spares.records[--spares.count];
    LZ_SPARE_UNPOISON(record);
    return record;
}

bool LzKeepSpareTokenRecord(TSourceTokenMore* record) noexcept
{
    // What a new record holds: a token taking it finds no link of the one before (the caller
    // cleared the others).
    record->tree.reset();
    record->TokenBefore = nullptr;
    TSpares& spares = LzRun().spares;
    if (spares.scopes == 0 || spares.count == kMostWaiting)
        return false;
    spares.records[spares.count++] = record;
    LZ_SPARE_POISON(record);
    return true;
}
