#pragma once
// The text a span of the syntax view covers, for the view's tests (their
// statements are ASCII); "-" for an empty span.
#include "tidewell/SyntaxView.h"

#include <string>

namespace syntaxtest {

inline std::string Text(const std::u16string& sql, tidewell::SyntaxSpan s)
{
    if (s.empty()) return "-";
    const std::u16string part = sql.substr(size_t(s.begin), size_t(s.end - s.begin));
    return std::string(part.begin(), part.end());
}

}  // namespace syntaxtest
