#pragma once
// Where the tokens and nodes of a parse stand in the text it was read from,
// for the public syntax views. A token that is not where the text has it (the
// text was changed on the way) throws std::logic_error, which ends the view.
#include "tidewell/SyntaxView.h"

#include <map>
#include <string>
#include <vector>

class TLz_Node;
class TSourceToken;
class TSourceTokenList;

namespace tidewell {

class SyntaxPlaces {
public:
    explicit SyntaxPlaces(const std::u16string& text) : fText(text) {}

    int Begin(TSourceToken* t);
    int End(TSourceToken* t);
    SyntaxSpan Of(TSourceToken* t) { return {Begin(t), End(t)}; }
    SyntaxSpan Of(TLz_Node* n);
    // From the first token to the last, both included.
    SyntaxSpan Of(TSourceToken* first, TSourceToken* last) { return {Begin(first), End(last)}; }
    // The word in front of a node (FROM before its first row source, WHERE before its condition).
    SyntaxSpan Before(TLz_Node* n);
    // The tokens of t's list other than blanks and comments, in order.
    std::vector<SyntaxSpan> SolidTokens(TSourceToken* t);

private:
    const std::u16string& fText;
    std::map<TSourceTokenList*, std::vector<int>> fStarts;
};

}  // namespace tidewell
