/*
 * Supplies the storage behind LzRun(): the thread's current-run pointer, and the one default run,
 * built on first use, that stands in while it is null.
 */
#include "core/RunContext.h"

#include "core/FmtOpt.h"

namespace lz_run_detail {

constinit thread_local TLzRunContext* tCurrent [[gnu::tls_model("initial-exec")]] = nullptr;

TLzRunContext& DefaultRun() noexcept
{
    static TLzRunContext run;
    return run;
}

}  // namespace lz_run_detail

TLzRunContext::TLzRunContext(TLzFmtOpt* options) noexcept : fOptions(options) {}

TLzRunContext::~TLzRunContext() = default;

TLzFmtOpt* TLzRunContext::SharedOptions() noexcept { return LzSharedFmtOpt(); }
