/*
 * Turns the words and tokens of a DB2 data type into parse-tree nodes, and settles what depends on
 * how a type word is spelled. Db2Type does not work out the kind itself: it takes it from
 * TDb2TypeWords, where the results of Db2CharKind and Db2DecimalKind fit in.
 */
#include "dialects/db2/Db2TypeActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/ValueNodes.h"

TLz_TypeName* Db2Type(TLzCustomParser* p, const TDb2TypeWords& words, TSourceToken* varying, TLz_DummyNode* size,
                      TLz_DummyNode* charset)
{
    TLz_TypeName* t = MakeTypeName(p, words.kind, words.first);
    t->_stVarying = varying;
    t->Set_stTypename2(words.second);
    t->Set_stTypename3(words.third);
    if (size) {
        SetLength(t, size);
        // A large object's K, M or G unit written after its length.
        t->_stPrecDanwei = size->token2;
    }
    // At most three raw tokens are kept, in written order: FOR BIT DATA fills all three fields,
    // while CCSID and one value fill two and leave the third null.
    if (charset) {
        const int n = charset->RawTokenCount();
        t->_stCharacterSet1 = n > 0 ? charset->RawToken(0) : nullptr;
        t->_stCharacterSet2 = n > 1 ? charset->RawToken(1) : nullptr;
        t->_stCharacterSet3 = n > 2 ? charset->RawToken(2) : nullptr;
    }
    return t;
}

TLzFieldDataType Db2CharKind(TSourceToken* word)
{
    // The length alone decides: CHAR has 4 characters and gives lfdChar, CHARACTER has 9 and gives
    // lfdCharacter. A null word gives lfdChar.
    return word && word->SourceCode.size() > 4 ? lfdCharacter : lfdChar;
}

TLzFieldDataType Db2DecimalKind(TSourceToken* word)
{
    // The first letter, in either case, tells NUMERIC and NUM from DECIMAL and DEC. A null word
    // gives lfddecimal.
    return word && (word->SourceCode[0] == u'N' || word->SourceCode[0] == u'n') ? lfdNumeric : lfddecimal;
}

bool Db2IsBuiltInTypeWord(const TSourceToken* word)
{
    static const char16_t* const kWords[] = {u"SMALLINT", u"INTEGER", u"INT",      u"BIGINT",    u"FLOAT",   u"REAL",
                                             u"DECIMAL",  u"DEC",     u"NUMERIC",  u"NUM",       u"CHAR",    u"CHARACTER",
                                             u"VARCHAR",  u"LONG",    u"BLOB",     u"CLOB",      u"DBCLOB",  u"GRAPHIC",
                                             u"VARGRAPHIC", u"DATALINK", u"DATE",  u"TIME",      u"TIMESTAMP", u"BINARY"};
    if (!word)
        return false;
    // A built-in word missing from this list would count as a possible user type name.
    for (const char16_t* w : kWords)
        if (LzSameText(word->SourceCode, w))
            return true;
    return false;
}

TLz_Node* Db2ArrayBound(TLzCustomParser* p, TSourceToken* number)
{
    // The value node has no owner of its own; the parse frees it with the tree.
    TLz_Node* v = MakeIntegerValue(number);
    p->RegisterNode(v);
    return v;
}

TLz_Node* Db2IsOfTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_TypeName* type)
{
    auto* item = p->yaccmakenode<TLz_DummyNode>();
    item->token1 = only;
    item->node1 = type;
    return item;
}
