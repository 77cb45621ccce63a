// The node-building helper of the MySQL grammar's data types: the type word's kind, its length or
// ENUM/SET value list, and UNSIGNED, ZEROFILL and a character set in the type's own fields.
#pragma once

#include "model/Parser.h"
#include "tree/TypeName.h"

class TLz_DummyNode;
class TLz_List;
class TSourceToken;

// The kind of a MySQL type word (any case); lfdGeneric for a word that is no MySQL type keyword.
TLzFieldDataType MySQLTypeKind(const TSourceToken* word);
// A data type: `length` holds "(" n [, m] ")" as raw tokens, or the parenthesised values of ENUM
// or SET in list1 with token1 "(" and token2 ")" (and all of them as raw tokens); `attrs` holds the attribute words
// after the type as raw tokens, in source order.
TLz_TypeName* MySQLDataType(TLzCustomParser* p, TSourceToken* word, TLz_DummyNode* length, TLz_DummyNode* attrs);
// The types of two words: NATIONAL CHAR | VARCHAR, CHAR | NCHAR | NATIONAL CHAR VARYING (n) and
// LONG VARCHAR | VARBINARY. `national`, `varying` and `second` are the words written (or null).
TLz_TypeName* MySQLWordsType(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                             TSourceToken* second, TLz_DummyNode* length, TLz_DummyNode* attrs);
// The holder of a type's words before its length: NATIONAL, the type word, VARYING, the second word.
TLz_DummyNode* MySQLTypeHead(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                             TSourceToken* second);
