// Dynamic SQL held in one string literal, laid out anew by a nested run of its dialect. Shared
// by the printers of the statements that run such a text (EXECUTE IMMEDIATE, EXEC).
//
// The text the program runs is the literal's value, so the SQL is read undoubled ('' becomes ')
// and doubled again after the run, and the new text is kept only when it still says the same:
// one plain literal whose value scans into the same tokens as before (the layout and the letter
// case of keywords and plain names may change; strings, quoted names and comments may not).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LzTypes.h"

// The value of a text that is exactly one plain string literal ('...', quotes included), its
// doubled quotes undoubled; nothing for any other text (several tokens, a prefixed or q-quoted
// literal, an open literal).
std::optional<std::u16string> LzLiteralValue(TDbVendor vendor, const std::u16string& text);

// The N (or n) in front of a Unicode string literal (N'...'), or nothing for any other text; the
// literal after it is a plain one.
std::u16string LzUnicodeLiteralPrefix(std::u16string_view literal);

// A value written as the body of a plain string literal: every quote doubled.
std::u16string LzDoubledQuotes(std::u16string_view value);

// The SQL of the literal `literal` laid out by a nested run of the vendor's dialect, as the body
// of a literal again (quotes doubled, every line ended by CR LF), or nothing when the literal is
// to stay as typed: it is not one plain literal, its SQL does not format without error, or the
// result would hold other tokens. No token of the result runs over lines, so blanks put after
// its line breaks (to indent it) change its layout only.
std::optional<std::u16string> LzFormatLiteralSql(TDbVendor vendor, const std::u16string& literal);
