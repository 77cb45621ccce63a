// A name as names compare, read in place: trimmed of blanks and without enclosing quotes or
// brackets. UnquoteName (LzText.h) answers the same as a new string; name resolution compares
// a qualifier with each table of a statement and reads it here without a copy. Apart from
// LzText.h, which nearly every unit includes, so that its few users alone depend on it.
#pragma once

#include <string_view>

std::u16string_view LzUnquotedView(std::u16string_view name);
