// Formatting through the library entry with a chosen set of formatter settings.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/Utf8Decode.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/SelectStatement.h"

using TIniSettings = std::vector<std::pair<std::string, std::string>>;

// Formats text for Oracle (vendor 1) with the given settings of section "Tidewell" written to
// a fresh options file; every other setting takes its default.
std::u16string FormatOracle(const std::u16string& text, const TIniSettings& settings = {});

// One golden case: a text, the settings it is formatted under and the text expected.
struct Golden {
    const char* name;
    std::u16string input;
    TIniSettings settings;
    std::u16string expected;
};

inline void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

// Names a parameterized golden case after the case.
inline std::string GoldenName(const ::testing::TestParamInfo<Golden>& info) { return info.param.name; }
// Formats text for Oracle with the options object as it stands (for options that have no key in
// the host's settings); the not-valid form when the facade records an error.
std::u16string FormatWithCurrentOptions(const std::u16string& text);
// The answer for text that is not valid SQL.
std::u16string NotValid(const std::u16string& text);
// Lines joined with CR LF, with a CR LF after the last one (the shape of every answer).
std::u16string Lines(std::initializer_list<const char16_t*> lines);

// One form of a statement: it formats for Oracle to the expected text, a second pass keeps that
// text, and every word of the input is kept.
struct FormCase {
    const char* name;
    const char16_t* input;
    std::u16string expected;
};

inline void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
inline std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; }
void ExpectStableForm(const FormCase& c);

// A golden case formats for Oracle to its expected text.
inline void ExpectGolden(const Golden& g) { EXPECT_EQ(Utf8(FormatOracle(g.input, g.settings)), Utf8(g.expected)); }
// The tokens that carry text, in order: words in capitals, strings and quoted names exactly as
// written, comments as written but for the indentation of their lines after the first.
std::vector<std::u16string> Words(const std::u16string& text);
// Line breaks at the end of a text removed.
std::u16string TrimTrailingLineBreaks(std::u16string s);
// True when code follows a line comment on the comment's line.
bool CodeAfterLineComment(const std::u16string& text);

// The text of a UTF-8 string as UTF-16.
std::u16string FromUtf8(const std::string& s);
// The cases of a data file in `dir`: the texts between lines "@@@@", after the header that ends
// at the first one.
std::vector<std::u16string> ReadCases(const std::string& dir, const char* file);
// The error records of a text that did not format, for a failure message.
std::string FormatErrors(const std::u16string& text);
// The text with each LF made CR LF.
std::u16string WithCrLfBreaks(const std::u16string& text);

// Reads a text with the facade and parses its first statement as a query.
struct ParsedSelect {
    explicit ParsedSelect(const std::u16string& text) : korvel(DbVOracle)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = dynamic_cast<TSelectSqlStatement*>(korvel.SqlStatements()->GetStatement(0));
        if (stmt)
            result = stmt->Parse();
    }
    TKorvel korvel;
    TSelectSqlStatement* stmt = nullptr;
    int result = -1;
};
