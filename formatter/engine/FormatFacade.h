// The one seam between the library entry and the parser facade.
//
// FormatWithFacade formats text for vendor (already normalised to 0..10) with the global options
// as they are, and answers what the facade's PrettyPrint answers: 0 or negative with the
// formatted lines in formattedLines (negative: nothing could be read), above 0 when an error was
// recorded. It may throw; the entry turns any exception into the not-valid answer.
//
// The facade unit defines it. Until one is linked, the declaration is weak and the entry answers
// every non-empty text with the not-valid form.
#pragma once

#include <string>
#include <vector>

#include "core/LzTypes.h"

int FormatWithFacade(const std::u16string& text, TDbVendor vendor, std::vector<std::u16string>& formattedLines)
    __attribute__((weak));
