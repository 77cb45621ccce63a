// Small readers the T-SQL statement and node classes share for their texts and walks: a
// token's text, the last of some tokens, and the words a carrier holds as its raw tokens.
#pragma once

#include <initializer_list>
#include <string>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Node.h"

// A token's text, empty for none.
inline std::u16string MssqlText(const TSourceToken* t) { return t ? std::u16string(t->AsText()) : std::u16string(); }

// The last of the tokens that is set.
inline TSourceToken* MssqlLastOf(std::initializer_list<TSourceToken*> tokens)
{
    TSourceToken* found = nullptr;
    for (TSourceToken* t : tokens)
        if (t)
            found = t;
    return found;
}

// The raw tokens of a carrier joined by single blanks.
inline std::u16string MssqlWords(TLz_Node* n)
{
    std::u16string s;
    if (n && n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens())
            s += (s.empty() ? u"" : u" ") + std::u16string(t->AsText());
    return s;
}

inline void MssqlVisitWords(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (n && n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens())
            LzVisit(t, pVisitor);
}

// The token begins a line, after `spaces` blanks.
inline void MssqlBreakBefore(TSourceToken* t, int spaces)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(spaces);
}

// The text so far ends its line, and the next one starts after `spaces` blanks.
inline std::u16string MssqlNewLine(const std::u16string& s, int spaces)
{
    return EnsureTrailingLineBreak(s) + std::u16string(spaces, u' ');
}
