#pragma once
// Where the tokens and nodes of a parse stand in the text it was read from,
// for the public syntax views. A token that is not where the text has it (the
// text was changed on the way) throws std::logic_error, which ends the view.
#include "tidewell/SyntaxView.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TLz_Node;
class TSourceToken;
class TSourceTokenList;

namespace tidewell {

class SyntaxPlaces {
public:
    explicit SyntaxPlaces(const std::u16string& text) : fText(text) {}

    int Begin(TSourceToken* t) { return Place(t).begin; }
    int End(TSourceToken* t) { return Place(t).end; }
    SyntaxSpan Of(TSourceToken* t) { return Place(t); }
    SyntaxSpan Of(TLz_Node* n);
    // From the first token to the last, both included.
    SyntaxSpan Of(TSourceToken* first, TSourceToken* last) { return {Begin(first), End(last)}; }
    // The word in front of a node (FROM before its first row source, WHERE before its condition).
    SyntaxSpan Before(TLz_Node* n);
    // The tokens of t's list other than blanks and comments, in order.
    std::vector<SyntaxSpan> SolidTokens(TSourceToken* t);

    // How many code units of `text` from `at` read as a token's `code`, -1
    // when they do not. The scanner keeps a line break as CR LF whatever the
    // text has, so a line break matches any other.
    static int Matched(const std::u16string& text, size_t at, std::u16string_view code);

private:
    SyntaxSpan Place(TSourceToken* t);

    const std::u16string& fText;
    std::map<TSourceTokenList*, std::vector<SyntaxSpan>> fSpans;  // empty: not where the text has it
};

// A part of a kind over a span, with its keyword when it has one.
inline SyntaxNode SyntaxPart(SyntaxKind kind, SyntaxSpan span, SyntaxSpan keyword = {})
{
    SyntaxNode n;
    n.kind = kind, n.span = span, n.keyword = keyword;
    return n;
}

}  // namespace tidewell
