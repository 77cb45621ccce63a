/*
 * Turns the tokens and nodes of a parse into spans of the text. The first call for a token list
 * matches that whole list against the text from its start and stores one span per token. Later
 * calls look the span up by the token's place in the list. Spans of nodes, the word before a node
 * and the solid tokens all go through that store, so a list must not change once one of its tokens
 * has been placed.
 */
#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Node.h"

#include <stdexcept>

namespace tidewell {

int SyntaxPlaces::Matched(const std::u16string& text, size_t at, std::u16string_view code)
{
    auto isBreak = [](char16_t c) { return c == u'\r' || c == u'\n'; };
    // The length of the line break at s[k]: CR LF counts as one break.
    auto breakLength = [](std::u16string_view s, size_t k) {
        return s[k] == u'\r' && k + 1 < s.size() && s[k + 1] == u'\n' ? 2 : 1;
    };
    size_t i = 0, j = at;
    while (i < code.size()) {
        if (j >= text.size()) return -1;
        // A CR LF in the token against a lone LF in the text moves i by 2 and j by 1, so the
        // length returned counts the text's units, not the token's.
        if (isBreak(code[i])) {
            if (!isBreak(text[j])) return -1;
            i += size_t(breakLength(code, i)), j += size_t(breakLength(text, j));
            continue;
        }
        if (text[j] != code[i]) return -1;
        ++i, ++j;
    }
    return int(j - at);
}

SyntaxSpan SyntaxPlaces::Place(TSourceToken* t)
{
    if (!t || !t->Container || t->posinlist < 0 || t->posinlist >= t->Container->Count() ||
        (*t->Container)[t->posinlist] != t)
        throw std::logic_error("token outside its list");
    std::vector<SyntaxSpan>& spans = fSpans[t->Container];
    if (spans.empty()) {
        // The list's tokens read the text from its start, one after the other.
        size_t at = 0;
        for (int i = 0; i < t->Container->Count(); ++i) {
            const TSourceToken* k = (*t->Container)[i];
            // Blanks at the end of a line are kept as an empty token with the text it was read as.
            const std::u16string_view code =
                k->TokenType == ttWhiteSpace && k->SourceCode.empty() ? std::u16string_view(k->PrevSourceCode()) : k->SourceCode;
            const int length = Matched(fText, at, code);
            // A token that does not match still takes a slot, which keeps the index equal to
            // posinlist. The walk then moves on by the token's own length, so the tokens after a
            // change of equal length are still found.
            spans.push_back(length < 0 ? SyntaxSpan{} : SyntaxSpan{int(at), int(at) + length});
            at += length < 0 ? code.size() : size_t(length);
        }
    }
    const SyntaxSpan span = spans[size_t(t->posinlist)];
    if (span.empty()) throw std::logic_error("token not where the text has it");
    return span;
}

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
    // Called for its checks alone: it throws when t is null or not in its list, before
    // t->Container is read below.
    Begin(t);
    std::vector<SyntaxSpan> out;
    for (int i = 0; i < t->Container->Count(); ++i)
        if (TSourceToken* k = (*t->Container)[i]; IsSolidTokenType(k->TokenType)) out.push_back(Of(k));
    return out;
}

}  // namespace tidewell
