// The third text step of lz_reduce_in_place: a push reads its token's value where the caller
// holds it, instead of copying it into the parser's own look-ahead value first.
//
// Bison's push copies the pushed value into a local (zeroed first on every call) and copies
// that local onto the value stack when the token is shifted. The caller's value outlives the
// call and a push never keeps its token past the call, so the step makes the parser keep a
// pointer to the value it reads (an empty value until a token is read, as bison's local is),
// shift from it and hand it to the discard hook. That hook only reads (no grammar declares a
// %destructor; a parser whose hook does more is refused), so the values on the stack are
// bison's. The text must be the one this step knows (each use of the look-ahead value as this
// step expects it); anything else is refused with the reason. A parser already adjusted is
// given back as it is.
#pragma once

#include <string>

struct TLzPushedValueResult {
    bool ok = false;
    std::string text;   // the adjusted parser (when ok)
    std::string error;  // why the text is not one the step knows (when not ok)
};

TLzPushedValueResult LzReadPushedValue(const std::string& parserText);
