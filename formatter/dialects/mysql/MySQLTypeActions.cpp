/*
 * Turns the words of a MySQL data type into one type node. MySQLWordsType builds on MySQLDataType,
 * which looks up the kind, files the length or value list by that kind, and then sorts the
 * attribute words into fields. Words that fit no field are kept as raw tokens on the node, in
 * source order. MySQLTypeHead only bundles the leading words in a holder.
 */
#include "dialects/mysql/MySQLTypeActions.h"

#include <string>
#include <utility>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DummyNode.h"
#include "tree/Node.h"

namespace {

// Raises a to z only and leaves other characters as they are, which is enough for comparing with
// ASCII keywords.
std::u16string Upper(const std::u16string& s)
{
    std::u16string u = s;
    for (char16_t& c : u)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return u;
}

// Only the token is raised, so `word` must be given in upper case; a null token matches nothing.
bool Is(const TSourceToken* t, const char16_t* word) { return t && Upper(t->SourceCode) == word; }

// The words that may follow UNSIGNED and ZEROFILL as the type's character-set part (its _stBau):
// BINARY, ASCII or UNICODE, or CHARACTER SET name [COLLATE name], CHARSET and COLLATE included so
// that scripts written with them keep formatting.
bool IsCharsetPart(const std::vector<TSourceToken*>& words)
{
    // Five is the number of token slots MySQLDataType fills from these words, so a longer list
    // would index past its array. CHARACTER SET x COLLATE y uses all five.
    if (words.empty() || words.size() > 5)
        return false;
    // One of these words here was repeated or written out of order, as the leading UNSIGNED and
    // ZEROFILL are already taken off.
    for (TSourceToken* w : words)
        if (Is(w, u"UNSIGNED") || Is(w, u"ZEROFILL") || Is(w, u"SIGNED"))
            return false;
    return true;
}

// A length of "(" n ")" or a value list of ENUM or SET.
void FileLength(TLz_TypeName* t, TLz_DummyNode* length)
{
    if (!length)
        return;
    if (!length->list1) {
        SetLength(t, length);
        return;
    }
    // The kind decides where the values go, so it has to be on the node before this call.
    if (t->ft == lfdEnum || t->ft == lfdMySQLSet) {
        t->_stLparen = length->token1;
        t->_ndList = length->list1;
        t->_stRparen = length->token2;
        return;
    }
    // Values after another word: kept in source order as the type's trailing words.
    AppendRawTokens(t, length);
}

}  // namespace

TLzFieldDataType MySQLTypeKind(const TSourceToken* word)
{
    // Several spellings share a kind (INT8 and INT are both lfdInt), so the kind alone does not
    // tell which word was written.
    static const std::pair<const char16_t*, TLzFieldDataType> kinds[] = {
        {u"FLOAT", lfdFloat},       {u"FLOAT4", lfdFloat},        {u"FLOAT8", lfdFloat},
        {u"DOUBLE", lfdDouble},     {u"DECIMAL", lfddecimal},     {u"NUMERIC", lfdNumeric},
        {u"REAL", lfdReal},         {u"TINYINT", lfdTinyInt},     {u"SMALLINT", lfdSmallint},
        {u"MEDIUMINT", lfdMediumInt}, {u"MIDDLEINT", lfdMediumInt}, {u"INT", lfdInt},
        {u"INT1", lfdInt},          {u"INT2", lfdInt},            {u"INT3", lfdInt},
        {u"INT4", lfdInt},          {u"INT8", lfdInt},            {u"INTEGER", lfdInteger},
        {u"BIGINT", lfdBigInt},     {u"BIT", lfdBit},             {u"CHAR", lfdChar},
        {u"NCHAR", lfdChar},        {u"VARCHAR", lfdVarchar},     {u"TINYTEXT", lfdtinytext},
        {u"MEDIUMTEXT", lfdmediumtext}, {u"LONGTEXT", lfdlongtext}, {u"TEXT", lfdtext},
        {u"TIMESTAMP", lfdTimeStamp}, {u"DATE", lfdDate},         {u"TIME", lfdTime},
        {u"DATETIME", lfdDatetime}, {u"YEAR", lfdYear},           {u"BINARY", lfdbinary},
        {u"VARBINARY", lfdbinary},  {u"BLOB", lfdBlob},           {u"TINYBLOB", lfdtinyblob},
        {u"MEDIUMBLOB", lfdmediumblob}, {u"LONGBLOB", lfdlongblob}, {u"ENUM", lfdEnum},
        {u"SET", lfdMySQLSet},
    };
    if (!word)
        return lfdGeneric;
    const std::u16string w = Upper(word->SourceCode);
    for (const auto& [name, kind] : kinds)
        if (w == name)
            return kind;
    return lfdGeneric;
}

TLz_TypeName* MySQLDataType(TLzCustomParser* p, TSourceToken* word, TLz_DummyNode* length, TLz_DummyNode* attrs)
{
    TLz_TypeName* t = MakeTypeName(p, MySQLTypeKind(word), word);
    FileLength(t, length);
    std::vector<TSourceToken*> words;
    for (int i = 0; attrs && i < attrs->RawTokenCount(); ++i)
        words.push_back(attrs->RawToken(i));
    std::size_t at = 0;
    // `at` moves only on a match, and UNSIGNED is tried first. UNSIGNED ZEROFILL BINARY leaves
    // BINARY in `rest`; ZEROFILL UNSIGNED takes ZEROFILL and leaves UNSIGNED, which IsCharsetPart
    // rejects.
    TSourceToken* unsignedWord = at < words.size() && Is(words[at], u"UNSIGNED") ? words[at++] : nullptr;
    TSourceToken* zerofill = at < words.size() && Is(words[at], u"ZEROFILL") ? words[at++] : nullptr;
    const std::vector<TSourceToken*> rest(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
    // All of `words` is kept raw, not just `rest`, and the return comes before the fields are set,
    // so no word is held twice.
    if (!rest.empty() && !IsCharsetPart(rest)) {
        // An order the fields cannot hold (ZEROFILL UNSIGNED, SIGNED, several character sets):
        // the words stay the type's trailing words, as written.
        for (TSourceToken* w : words)
            AddRawToken(t, w);
        return t;
    }
    t->_stUnsigned = unsignedWord;
    t->_stZerofill = zerofill;
    if (!rest.empty()) {
        TLz_DummyNode* bau = MakeHolder(p);
        TSourceToken** slots[] = {&bau->token1, &bau->token2, &bau->token3, &bau->token4, &bau->token5};
        for (std::size_t i = 0; i < rest.size(); ++i)
            *slots[i] = rest[i];
        t->_stBau = bau;
    }
    return t;
}

TLz_TypeName* MySQLWordsType(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                             TSourceToken* second, TLz_DummyNode* length, TLz_DummyNode* attrs)
{
    TLz_TypeName* t = MySQLDataType(p, word, length, attrs);
    t->_stNational = national;
    t->_stVarying = varying;
    // This must follow MySQLDataType, which sets the kind from the first word alone; LONG is not
    // in the table and gives lfdGeneric until it is replaced here.
    if (second) {
        // LONG VARCHAR, LONG VARBINARY: the second word is the type's too.
        t->ft = Is(second, u"VARBINARY") ? lfdlongvarbinary : lfdlongvarchar;
        t->Set_stTypename2(second);
    }
    return t;
}

// The slots follow the order of MySQLWordsType's word parameters, and a word not written leaves
// its slot null instead of moving the others up.
TLz_DummyNode* MySQLTypeHead(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                             TSourceToken* second)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->token1 = national;
    h->token2 = word;
    h->token3 = varying;
    h->token4 = second;
    return h;
}
