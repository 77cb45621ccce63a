#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Node.h"

#include <algorithm>
#include <stdexcept>

namespace tidewell {

int SyntaxPlaces::Begin(TSourceToken* t)
{
    if (!t || !t->Container || t->posinlist < 0 || t->posinlist >= t->Container->Count() ||
        (*t->Container)[t->posinlist] != t)
        throw std::logic_error("token outside its list");
    std::vector<int>& starts = fStarts[t->Container];
    if (starts.empty()) {
        int at = 0;
        for (int i = 0; i < t->Container->Count(); ++i) {
            starts.push_back(at);
            at += int((*t->Container)[i]->SourceCode.size());
        }
    }
    const int at = starts[size_t(t->posinlist)];
    if (fText.compare(size_t(std::min<int>(at, int(fText.size()))), t->SourceCode.size(), t->SourceCode) != 0)
        throw std::logic_error("token not where the text has it");
    return at;
}

int SyntaxPlaces::End(TSourceToken* t) { return Begin(t) + int(t->SourceCode.size()); }

SyntaxSpan SyntaxPlaces::Of(TLz_Node* n)
{
    if (!n || !n->StartToken() || !n->EndToken()) throw std::logic_error("node without tokens");
    return {Begin(n->StartToken()), End(n->EndToken())};
}

SyntaxSpan SyntaxPlaces::Before(TLz_Node* n)
{
    TSourceToken* t = n ? n->StartToken() : nullptr;
    if (!t || !t->Container) throw std::logic_error("node without tokens");
    for (int i = t->posinlist - 1; i >= 0; --i)
        if (TSourceToken* p = (*t->Container)[i]; IsSolidTokenType(p->TokenType)) return Of(p);
    throw std::logic_error("no word before the node");
}

std::vector<SyntaxSpan> SyntaxPlaces::SolidTokens(TSourceToken* t)
{
    Begin(t);
    std::vector<SyntaxSpan> out;
    for (int i = 0; i < t->Container->Count(); ++i)
        if (TSourceToken* k = (*t->Container)[i]; IsSolidTokenType(k->TokenType)) out.push_back(Of(k));
    return out;
}

}  // namespace tidewell
