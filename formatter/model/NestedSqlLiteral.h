// SQL held in a single string literal ('...' or N'...', as EXEC ( '...' ) carries it), read by a
// nested run for the statement's model.
#pragma once

#include <string>

// The contents of a quoted literal ('...' or N'...') with its doubled quotes undoubled; false
// when the text is no whole quoted literal.
bool SqlLiteralContents(const std::u16string& literal, std::u16string& contents);
