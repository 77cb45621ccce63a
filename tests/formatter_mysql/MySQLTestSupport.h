// Formatting MySQL (vendor 2) through the library entry with a chosen set of formatter settings,
// and the statements a MySQL text splits into.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/LzTypes.h"
#include "facade/Korvel.h"
#include "support/FormatterCases.h"
#include "support/Utf8Decode.h"

using TMySQLSettings = std::vector<std::pair<std::string, std::string>>;

// Makes the MySQL grammar the library's (the static library registers nothing by itself).
void RegisterMySQLForTests();
// The settings of section "Tidewell" written to a fresh options file; every other one its default.
std::u16string FormatMySQL(const std::u16string& text, const TMySQLSettings& settings = {});
// The answer for a text that is not valid MySQL: the marker line, then the text unchanged.
std::u16string MySQLNotValid(const std::u16string& text);
// The tokens of a MySQL text that carry text, in order: words and @ variables (whose names MySQL
// compares without case) in capitals, as a case option may re-case them; literals, quoted names
// and comments exactly as written, but for a block comment's line ends and the indentation of
// its continuation lines, which the layout sets when it moves the comment.
std::vector<std::u16string> MySQLWords(const std::u16string& text);
// Lines joined with CR LF, each followed by one.
std::u16string MySQLLines(std::initializer_list<const char16_t*> lines);
// Lines joined with CR LF, the last one without.
std::u16string Joined(std::initializer_list<const char16_t*> lines);

// A text split by the MySQL splitter.
struct TMySQLSplit {
    explicit TMySQLSplit(const std::u16string& text);
    int Count() const;
    std::vector<TSqlStatementType> Types() const;
    // The statement's tokens joined.
    std::u16string Text(int i) const;
    // The n-th token (from 0) with the text.
    TSourceToken* Find(const std::u16string& text, int skip = 0) const;
    TKorvel k;
    int result;
};

// Golden cases through FormatSQL: each comes out as expected, keeps every token and formats to
// itself a second time. The test is MySQLDmlFormsTest.cpp's; any test file adds its cases.
class MySQLGoldenForms : public ::testing::TestWithParam<GoldenCase> {};
