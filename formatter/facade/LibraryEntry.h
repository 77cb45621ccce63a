// The library's exported entry: FormatSQL formats a UTF-16 text for a vendor and answers a new
// buffer that the caller returns through FreeAString.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LzTypes.h"

#define TIDEWELL_EXPORT extern "C" __attribute__((visibility("default")))

TIDEWELL_EXPORT char16_t* FormatSQL(const char16_t* text, int32_t vendor);
TIDEWELL_EXPORT void FreeAString(char16_t* buffer);

// The folder of the library's own module file, with a trailing '/'; empty when unknown.
std::string GetLibraryDir();
// The text of one call, without the buffer handling: reads the options beside the library, then
// formats through the facade. The text is read where it lies (the host's buffer is not copied).
std::u16string FormatSQLText(std::u16string_view text, int32_t vendor);
// The same with a given facade function (nullptr: none) and options file: one that answers
// lines, or one that answers the text (each line ended by CR LF).
using TLzFacadeFn = int (*)(const std::u16string&, TDbVendor, std::vector<std::u16string>&);
using TLzFacadeTextFn = int (*)(std::u16string_view, TDbVendor, std::u16string&);
std::u16string FormatSQLTextWith(const std::u16string& text, int32_t vendor, TLzFacadeFn facade,
                                 const std::string& iniPath);
std::u16string FormatSQLTextWith(std::u16string_view text, int32_t vendor, TLzFacadeTextFn facade,
                                 const std::string& iniPath);
// Vendors outside 0..10 are taken as DbVGeneric.
int32_t NormaliseVendor(int32_t vendor);

inline constexpr char16_t kNotValidSqlPrefix[] = u"-- not a valid SQL clause";
inline constexpr char kOptionsFileName[] = "Quillet.ini";
