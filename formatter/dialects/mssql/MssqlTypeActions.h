// Grammar actions for the T-SQL data types with words of their own (UNSIGNED INT, TIMESTAMP WITH
// [LOCAL] TIME ZONE) and the types of IS [NOT] OF.
#pragma once

class TLzCustomParser;
class TLz_DummyNode;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// UNSIGNED INT | SMALLINT | TINYINT | BIGINT; nullptr for any other word (not a type then).
TLz_TypeName* MssqlUnsignedType(TLzCustomParser* p, TSourceToken* unsignedTok, TSourceToken* word);
// The words of WITH [LOCAL] TIME ZONE, local nullptr when not written.
struct TMssqlTimeZoneWords {
    TSourceToken* with = nullptr;
    TSourceToken* local = nullptr;
    TSourceToken* time = nullptr;
    TSourceToken* zone = nullptr;
};
// TIMESTAMP [( precision )] WITH [LOCAL] TIME ZONE; nullptr when the word is not TIMESTAMP.
TLz_TypeName* MssqlTimeZoneType(TLzCustomParser* p, TSourceToken* word, TLz_DummyNode* precision, TMssqlTimeZoneWords zone);
// DATE FORMAT 'string': a date with its format.
TLz_TypeName* MssqlDateFormatType(TLzCustomParser* p, TSourceToken* word, TSourceToken* format, TSourceToken* pattern);
// One type of IS OF: [ONLY] type.
TLz_Node* MssqlOfTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_TypeName* type);
