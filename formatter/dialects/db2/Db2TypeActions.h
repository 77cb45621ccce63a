// The node-building helper of DB2's data types: one TLz_TypeName per written type, with its kind,
// its words, and the tokens of its length, precision and scale, large-object unit and the
// FOR ... DATA or CCSID clause in their own fields.
#pragma once

#include "tree/TypeName.h"

class TLzCustomParser;
class TLz_DummyNode;
class TSourceToken;

// The written words of a type (the second and third may be nil) and its kind.
struct TDb2TypeWords {
    TLzFieldDataType kind;
    TSourceToken* first;
    TSourceToken* second = nullptr;
    TSourceToken* third = nullptr;
};

// size: a length or precision holder (token1..: "(", n [, ",", s] ")", the large-object unit in
// token2) or nil; charset: the FOR x DATA or CCSID holder (its raw tokens in order) or nil.
TLz_TypeName* Db2Type(TLzCustomParser* p, const TDb2TypeWords& words, TSourceToken* varying, TLz_DummyNode* size,
                      TLz_DummyNode* charset);
// CHAR and CHARACTER name two kinds.
TLzFieldDataType Db2CharKind(TSourceToken* word);
// DECIMAL and DEC are one kind, NUMERIC and NUM another.
TLzFieldDataType Db2DecimalKind(TSourceToken* word);
// A built-in type's first word: never a user type's name (so a built-in type written outside its
// forms is refused rather than read as a user type).
bool Db2IsBuiltInTypeWord(const TSourceToken* word);
// One array bound, [ n ] or [ ] (no token): an integer value node that lives as long as the parse.
TLz_Node* Db2ArrayBound(TLzCustomParser* p, TSourceToken* number);
// One type of an IS [NOT] OF list: node1 the type, token1 the ONLY before it or nil.
TLz_Node* Db2IsOfTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_TypeName* type);
