// Formatting DB2 (vendor 5) through the library entry with a chosen set of formatter settings,
// and the statements a DB2 text splits into.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LzTypes.h"
#include "facade/Korvel.h"
#include "support/Utf8Decode.h"

class TLz_Node;
class TLz_SelectStmt;
class TLzParserDb2Sql;

using TDb2Settings = std::vector<std::pair<std::string, std::string>>;

// Makes the DB2 grammar the library's (the static library registers nothing by itself).
void RegisterDb2ForTests();
// The settings of section "Tidewell" written to a fresh options file; every other one its default.
std::u16string FormatDb2(const std::u16string& text, const TDb2Settings& settings = {});
// The answer for a text that is not valid DB2: the marker line, then the text unchanged.
std::u16string Db2NotValid(const std::u16string& text);
// The tokens of a DB2 text ("@" delimited) that carry text, in order: words in capitals (a case
// option may re-case them), literals and quoted names exactly as written.
std::vector<std::u16string> Db2Words(const std::u16string& text);
// Lines joined with CR LF, each followed by one.
std::u16string Db2Lines(std::initializer_list<const char16_t*> lines);

// A text split by the DB2 splitter.
struct TDb2Split {
    explicit TDb2Split(const std::u16string& text);
    int Count() const;
    std::vector<TSqlStatementType> Types() const;
    // The statement's tokens joined.
    std::u16string Text(int i) const;
    TKorvel k;
    int result;
};

// The first statement of a text parsed by the DB2 grammar alone (no statement model).
struct Db2Parsed {
    explicit Db2Parsed(const std::u16string& text);
    ~Db2Parsed();

    TDb2Split split;
    std::unique_ptr<TLzParserDb2Sql> parser;
    int result = -1;
    std::u16string errors;
    TLz_Node* root = nullptr;
    TLz_SelectStmt* query = nullptr;
};
