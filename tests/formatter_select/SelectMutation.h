// Mutations of SQL texts for the property checks of FormatSQL: layout-only changes (blanks, line
// breaks, comments, letter case, statements joined) that leave the tokens as they are, and token
// changes (a token dropped, doubled or moved) that may make the text invalid.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SelectTestSupport.h"

// One token of a text as the Oracle scanner reads it, with its kind for the mutations.
struct MutationToken {
    std::u16string text;
    bool blank = false;    // white space or a line break
    bool comment = false;  // a comment of either kind
    bool word = false;     // a keyword or a plain name
};

// The tokens of a text, in order.
std::vector<MutationToken> MutationTokens(const std::u16string& text);

// The text of one mutation of `text`; `layoutOnly` keeps every token as it is.
std::u16string Mutate(const std::u16string& text, std::mt19937& random, bool layoutOnly);

// What a checked text gave under the settings: empty when the answer keeps the tokens, formats to
// itself and has no code after a line comment; otherwise what was wrong.
std::string CheckFormatting(const std::u16string& input, const TIniSettings& settings = {});

// The settings texts are checked under: the defaults and a few layouts far from them.
const std::vector<TIniSettings>& CheckedLayouts();

// Every case of the test data of the formatter areas that holds Oracle text.
std::vector<std::u16string> MutationSeeds();
