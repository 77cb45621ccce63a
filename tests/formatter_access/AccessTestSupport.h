// Formatting MS Access SQL (vendor 3) through the library entry with a chosen set of formatter
// settings, the statements an Access text splits into, and the first statement parsed.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LzTypes.h"
#include "facade/Korvel.h"
#include "support/Utf8Decode.h"

class TCustomSqlStatement;
class TLz_Node;
class TLzParserMsaccessSql;

using TAccessSettings = std::vector<std::pair<std::string, std::string>>;

// Makes the MS Access grammar the library's (the static library registers nothing by itself).
void RegisterAccessForTests();
// The settings of section "Tidewell" written to a fresh options file; every other one its default.
std::u16string FormatAccess(const std::u16string& text, const TAccessSettings& settings = {});
// Lines joined with CR LF, each followed by one.
std::u16string AccessLines(std::initializer_list<const char16_t*> lines);
// The tokens that carry text, in order: words in capitals, literals and quoted names as written.
std::vector<std::u16string> AccessWords(const std::u16string& text);

// A description text without the blanks and line breaks that end it, as UTF-8.
std::string AccessTrimmed(const std::u16string& text);

// A text split by the MS Access splitter.
struct TAccessSplit {
    explicit TAccessSplit(const std::u16string& text);
    int Count() const;
    std::vector<TSqlStatementType> Types() const;
    // The statement's tokens joined.
    std::u16string Text(int i) const;
    TCustomSqlStatement* Statement(int i) const;
    TKorvel k;
    int result;
};

// The first statement of a text parsed by the MS Access grammar alone (no statement model).
struct TAccessParsed {
    explicit TAccessParsed(const std::u16string& text);
    ~TAccessParsed();
    TAccessSplit split;
    std::unique_ptr<TLzParserMsaccessSql> parser;
    int result = -1;
    std::u16string errors;
    TLz_Node* root = nullptr;
};
