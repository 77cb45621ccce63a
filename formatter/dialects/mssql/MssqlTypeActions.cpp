/*
 * Builds the tree nodes for T-SQL types that need more than one word, and for the items of a type
 * list. The first two functions test the word before making a node and return nullptr when it does
 * not fit, so the caller has to handle that result; the last two always build.
 */
#include "dialects/mssql/MssqlTypeActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

TLz_TypeName* MssqlUnsignedType(TLzCustomParser* p, TSourceToken* unsignedTok, TSourceToken* word)
{
    struct Kind {
        const char16_t* word;
        TLzFieldDataType kind;
    };
    static constexpr Kind kKinds[] = {{u"int", lfdInt}, {u"smallint", lfdSmallint}, {u"tinyint", lfdTinyInt}, {u"bigint", lfdBigInt}};
    if (!word)
        return nullptr;
    // The node is made only after a match, so an unknown word leaves nothing behind.
    for (const Kind& k : kKinds)
        if (LzCompareTextInvariant(word->SourceCode, k.word) == 0) {
            TLz_TypeName* t = MakeTypeName(p, k.kind, Keyword(word));
            t->_stUnsigned_sybase = Keyword(unsignedTok);
            return t;
        }
    return nullptr;
}

TLz_TypeName* MssqlTimeZoneType(TLzCustomParser* p, TSourceToken* word, TLz_DummyNode* precision, TMssqlTimeZoneWords zone)
{
    // The null test must stay first, because the comparison reads word->SourceCode.
    if (!word || LzCompareTextInvariant(word->SourceCode, u"timestamp") != 0)
        return nullptr;
    TLz_TypeName* t = MakeTypeName(p, lfdTimeStamp, Keyword(word));
    if (precision)
        SetLength(t, precision);
    TLz_DummyNode* words = MakeHolder(p);
    words->token1 = Keyword(zone.with);
    // LOCAL has a slot of its own: when it is not written, TIME and ZONE still go to token3 and
    // token4.
    words->token2 = Keyword(zone.local);
    words->token3 = Keyword(zone.time);
    words->token4 = Keyword(zone.zone);
    SetTimeZone(t, words);
    return t;
}

TLz_TypeName* MssqlDateFormatType(TLzCustomParser* p, TSourceToken* word, TSourceToken* format, TSourceToken* pattern)
{
    TLz_TypeName* t = MakeTypeName(p, lfdDateWithFmt, Keyword(word));
    t->Set_stTypename2(Keyword(format));
    // The pattern is stored as it came, not passed through Keyword() as the two words before it
    // are.
    t->_stPrecision = pattern;
    return t;
}

TLz_Node* MssqlOfTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_TypeName* type)
{
    auto* item = p->yaccmakenode<TLz_DummyNode>();
    item->token1 = only;
    item->node1 = type;
    return item;
}
