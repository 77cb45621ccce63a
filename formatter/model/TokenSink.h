// TLzTokenSink: a borrowed callback that a scan hands each token to. It is called once per token
// of a whole script, so it is one plain function pointer over the caller's callable (which must
// outlive the scan), not a std::function. TLzScannedSink is the same for scans that fill no
// token object (TLzScannedToken, model/LzCustomLexer.h).
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

class TSourceToken;
struct TLzScannedToken;

template <class Token>
class TLzSinkOf {
public:
    // Any callable taking a token and answering whether the scan goes on.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, TLzSinkOf>>>
    TLzSinkOf(F&& f) noexcept
        : fObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          fCall([](void* o, const Token& t) -> bool { return (*static_cast<std::remove_reference_t<F>*>(o))(t); })
    {
    }

    bool operator()(const Token& t) const { return fCall(fObject, t); }

private:
    void* fObject;
    bool (*fCall)(void*, const Token&);
};

using TLzTokenSink = TLzSinkOf<TSourceToken>;
using TLzScannedSink = TLzSinkOf<TLzScannedToken>;
