#pragma once
// MS Access token codes: RW_<word> for every keyword of the MS Access keyword table and the codes
// of the MS Access scanner. Shared codes are in model/TokenCodes.h. The grammar and these
// constants come from the same data files; they live in their own namespace so that they can
// stand beside the other dialects' constants.
#include "model/TokenCodes.h"

namespace msaccess {

enum TLzAccessTokenCode : int {
#define LZ_KEYWORD(word, code, kind, classes) RW_##word = code,
#include "dialects/access/access_keywords.def"
#undef LZ_KEYWORD
#define LZ_TOKEN(name, code) name = code,
#include "dialects/access/access_tokens.def"
#undef LZ_TOKEN
};

}  // namespace msaccess
