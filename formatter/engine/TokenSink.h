// TLzTokenSink: a borrowed callback that a scan hands each token to. It is called once per token
// of a whole script, so it is one plain function pointer over the caller's callable (which must
// outlive the scan), not a std::function.
#pragma once

#include <type_traits>
#include <utility>

class TSourceToken;

class TLzTokenSink {
public:
    // Any callable taking a token and answering whether the scan goes on.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, TLzTokenSink>>>
    TLzTokenSink(F&& f) noexcept
        : fObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          fCall([](void* o, const TSourceToken& t) -> bool { return (*static_cast<std::remove_reference_t<F>*>(o))(t); })
    {
    }

    bool operator()(const TSourceToken& t) const { return fCall(fObject, t); }

private:
    void* fObject;
    bool (*fCall)(void*, const TSourceToken&);
};
