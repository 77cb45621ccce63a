// Case-blind word tests that answer without making copies of the text: asked for every word the
// statement splitter looks at, where a capitalised or small-letter copy per word cost a malloc.
#pragma once

#include <string_view>

// Whether the text in small letters is the word, compared as LzCompareTextInvariant compares
// (LzCompareTextInvariant(LzLowerCase(text), word) == 0).
bool LzLowerCaseIsText(std::u16string_view text, std::u16string_view word);
