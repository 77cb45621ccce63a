/*
 * Builds the node of a T-SQL CREATE or ALTER SEQUENCE statement and the nodes of its options. The
 * option words come in as plain tokens and are recognised here by their text, with one function
 * for each shape: a word with or without a value, a pair of words, NO and a word, and AS with a
 * type. A word that does not fit its shape gives nullptr, and Keyword is called on a word only
 * once it has been accepted. The option nodes themselves are made by MakeSequenceOption, shared
 * with the Oracle side.
 */
#include "dialects/mssql/MssqlSequenceNodes.h"

#include <initializer_list>
#include <string_view>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/oracle/OracleDdlObjectActions.h"
#include "tree/DottedName.h"
#include "tree/Node.h"

namespace {

// A missing token matches nothing, so callers need no null test of their own.
bool Is(const TSourceToken* word, std::u16string_view text)
{
    return word && LzCompareTextInvariant(word->SourceCode, text) == 0;
}

// The option a word names, by the shape it stands in; false when the word is none of them.
struct TSequenceWord {
    std::u16string_view word;
    TSequenceOptionType kind;
};

// Writes kind only on a match; on false it keeps the caller's value, which must not be used.
bool FindWord(const TSourceToken* word, std::initializer_list<TSequenceWord> words, TSequenceOptionType& kind)
{
    for (const TSequenceWord& w : words)
        if (Is(word, w.word)) {
            kind = w.kind;
            return true;
        }
    return false;
}

}  // namespace

_TMssqlSequence::_TMssqlSequence(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlSequence; }

// Starts from the name, or from SEQUENCE when there is no name, and moves on to the end of the
// last option if that has one. The terminator is considered last, since it follows them all.
TSourceToken* _TMssqlSequence::GetEndToken()
{
    TSourceToken* last = _ndSequenceName ? _ndSequenceName->EndToken() : _stSequence;
    if (_lstOptions && _lstOptions->Count() > 0)
        if (TSourceToken* end = _lstOptions->NodeAt(_lstOptions->Count() - 1)->EndToken())
            last = end;
    return MssqlLastOf({last, stTA()});
}

TLz_Node* MssqlSequence(TLzParserMssqlSql* parser, TSourceToken* createOrAlter, TSourceToken* sequence, TLz_Attr* name,
                        TLz_List* options)
{
    auto* n = parser->yaccmakenode<_TMssqlSequence>();
    n->_stCreate = createOrAlter;
    n->_stSequence = sequence;
    n->_ndSequenceName = name;
    n->_lstOptions = options;
    return n;
}

bool MssqlIsSequenceWord(TSourceToken* word)
{
    if (!Is(word, u"sequence"))
        return false;
    // Done only after the match, so that a word that turns out to be something else is left as it
    // was.
    Keyword(word);
    return true;
}

// Handles a single word with an optional value: CACHE 50 becomes sot_cache with 50 as its value,
// while CYCLE 50 is refused.
TLz_Node* MssqlSequenceWordOption(TLzParserMssqlSql* parser, TSourceToken* word, TLz_Node* value)
{
    TSequenceOptionType kind{};
    if (!FindWord(word, {{u"cycle", sot_cycle}, {u"cache", sot_cache}, {u"minvalue", sot_minvalue},
                         {u"maxvalue", sot_maxvalue}, {u"restart", sot_restart}},
                  kind))
        return nullptr;
    // CYCLE takes no value; RESTART takes its value only after WITH.
    if (value && (kind == sot_cycle || kind == sot_restart))
        return nullptr;
    return MakeSequenceOption(parser, kind, Keyword(word), nullptr, value);
}

TLz_Node* MssqlSequencePairOption(TLzParserMssqlSql* parser, TSourceToken* word, TSourceToken* second, TLz_Node* value)
{
    TSequenceOptionType kind{};
    // The second word picks the table to search: START WITH and RESTART WITH, or INCREMENT BY.
    // START BY matches neither and gives nullptr. At most one of the two tests can succeed, so
    // kind is set once.
    const bool withWord = Is(second, u"with") && FindWord(word, {{u"start", sot_start_with}, {u"restart", sot_restart}}, kind);
    const bool byWord = Is(second, u"by") && FindWord(word, {{u"increment", sot_increment_by}}, kind);
    if (!withWord && !byWord)
        return nullptr;
    return MakeSequenceOption(parser, kind, Keyword(word), second, value);
}

// NO stands first and the option word second, and there is no value: NO CACHE becomes sot_nocache.
TLz_Node* MssqlSequenceNoOption(TLzParserMssqlSql* parser, TSourceToken* no, TSourceToken* word)
{
    TSequenceOptionType kind{};
    if (!FindWord(word, {{u"minvalue", sot_nominvalue}, {u"maxvalue", sot_nomaxvalue}, {u"cycle", sot_nocycle},
                         {u"cache", sot_nocache}},
                  kind))
        return nullptr;
    return MakeSequenceOption(parser, kind, no, Keyword(word), nullptr);
}

// Nothing is looked up here, as AS has only one meaning in this place; the data type is passed as
// the option's value.
TLz_Node* MssqlSequenceType(TLzParserMssqlSql* parser, TSourceToken* as, TLz_Node* type)
{
    return MakeSequenceOption(parser, sot_as_type, as, nullptr, type);
}
