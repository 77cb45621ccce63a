#pragma once
// Token codes shared by all dialects (see TokenCodes.def). Codes below 256 are single
// characters; keyword codes (301 and up) are in each dialect's keyword table. A scanner
// answers a keyword as code * 1000 + kind (KeywordTokenCode / KeywordTokenType in core).
enum TLzSharedTokenCode : int {
#define LZ_TOKEN(name, code) name = code,
#include "model/TokenCodes.def"
#undef LZ_TOKEN
  TC_FIRST_KEYWORD = 301,
};
