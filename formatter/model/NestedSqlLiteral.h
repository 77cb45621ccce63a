// SQL held in a single string literal ('...' or N'...', as EXEC ( '...' ) and EXECUTE IMMEDIATE
// '...' carry it), formatted in place by a nested run.
#pragma once

#include <string>

#include "core/LzTypes.h"

// The literal's text with its contents formatted: the quotes doubled inside are undoubled for
// the nested run and doubled again after it; further lines of the contents get one blank (two
// after an N prefix), so they stand right of the opening quote once the writer indents them by
// the token's column. False, with `result` untouched, when the literal is no whole quoted text,
// when its contents do not format, or when the new contents do not scan back to the same tokens
// (letter case of words and blanks aside): the literal then stays as written.
bool ReformatSqlLiteral(TDbVendor vendor, const std::u16string& literal, std::u16string& result);

// The contents of a quoted literal ('...' or N'...') with its doubled quotes undoubled; false
// when the text is no whole quoted literal.
bool SqlLiteralContents(const std::u16string& literal, std::u16string& contents);
