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

// The keywords the classifier steps every dialect shares (model/SqlClassifier.cpp) read by
// code. Every dialect's keyword table numbers these words alike; each dialect's token code
// header checks at compile time that its codes are these.
enum TLzSharedKeywordCode : int {
    KW_SELECT = 301,
    KW_VALUES = 326,
    KW_GO = 463,
    KW_EXEC = 439,
    KW_EXECUTE = 440,
    KW_AS = 341,
    KW_DELETE = 303,
    KW_MERGE = 418,
    KW_INSERT = 302,
    KW_UPDATE = 304,
    KW_WITH = 311,
    KW_UNION = 342,
    KW_INTERSECT = 354,
    KW_MINUS = 353,
    KW_EXCEPT = 352,
    KW_RETURN = 427,
    KW_ALL = 339,
    KW_ON = 323,
    KW_FOR = 306,
    KW_INTO = 332,
};
