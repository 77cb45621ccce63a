// Formatting DML through the library entry: the query test support, and the DML statement
// classes named so that a test program linking the static library has them registered.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"

// Reads a text with the facade and parses its first statement. The texts a model writes read
// the global options, which the last formatting of the test program left: they start from the
// defaults here, whatever test ran before.
struct ParsedStatement {
    explicit ParsedStatement(const std::u16string& text) : korvel(DbVOracle)
    {
        GlobalFmtOpt->InitDefaultConfig();
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        if (stmt)
            result = stmt->Parse();
    }
    template <typename T>
    T* As() const
    {
        return dynamic_cast<T*>(stmt);
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};

// A script formats whole (not the not-valid answer), keeps every token, puts no code after a
// line comment, and formats to itself a second time.
inline void ExpectFormatsWhole(const std::u16string& input, const TIniSettings& settings)
{
    const std::u16string answer = FormatOracle(input, settings);
    if (answer == NotValid(input)) {
        ADD_FAILURE() << "not valid: " << FormatErrors(input);
        return;
    }
    EXPECT_EQ(Words(answer), Words(input));
    EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
    EXPECT_EQ(Utf8(TrimTrailingLineBreaks(FormatOracle(answer, settings))), Utf8(TrimTrailingLineBreaks(answer)));
}

// Every script formats whole under each of the settings, with its line breaks as read and as
// CR LF.
inline void ExpectScriptsFormatWhole(const std::vector<std::u16string>& scripts, std::span<const TIniSettings> settingsList)
{
    for (const TIniSettings& settings : settingsList)
        for (const std::u16string& script : scripts)
            for (const std::u16string& input : {script, WithCrLfBreaks(script)}) {
                SCOPED_TRACE(Utf8(input));
                ExpectFormatsWhole(input, settings);
            }
}

// A script formatted with a layout shortcut on and off gives the same text under each list
// layout (the defaults, wrapped lists, commas first, two insert items a line with the
// parentheses on their own lines, stacked call arguments) at line widths from 10 to 999.
// setShortcut(true) is left in force at the end.
inline void ExpectSameTextWithShortcutOnAndOff(const std::u16string& script, void (*setShortcut)(bool))
{
    struct Layout {
        const char* name;
        void (*set)(TLzFmtOpt&);
    };
    const Layout layouts[] = {
        {"defaults", [](TLzFmtOpt&) {}},
        {"lists wrapped",
         [](TLzFmtOpt& o) {
             o.SetInsert_Columnlist_Style(asWrapped);
             o.SetInsert_Valuelist_Style(asWrapped);
             o.SetSelect_Columnlist_Style(asWrapped);
             o.SetUpdate_Columnlist_Style(asWrapped);
         }},
        {"commas first",
         [](TLzFmtOpt& o) {
             o.SetSelect_Columnlist_Comma(lfbeforeCommaWithSpace);
             o.SetDefaultCommaOption(lfBeforeComma);
         }},
        {"two items a line, parentheses on their own lines",
         [](TLzFmtOpt& o) {
             o.SetInsert_Columns_Per_line(2);
             o.SetInsert_Parenthesis_in_separate_line(true);
         }},
        {"call arguments stacked", [](TLzFmtOpt& o) { o.SetFunctionCall_Parameters_Style(asStacked); }},
    };
    const auto formatted = [&](bool on) {
        setShortcut(on);
        std::u16string answer = FormatWithCurrentOptions(script);
        setShortcut(true);
        return answer;
    };
    const int widths[] = {10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 50, 60, 80, 100, 140, 999};
    for (const Layout& layout : layouts)
        for (const int width : widths) {
            SCOPED_TRACE(std::string(layout.name) + ", width " + std::to_string(width));
            GlobalFmtOpt->InitDefaultConfig();
            layout.set(*GlobalFmtOpt);
            GlobalFmtOpt->SetLineWidth(width);
            const std::u16string taken = formatted(true);
            ASSERT_NE(taken, NotValid(script)) << FormatErrors(script);
            EXPECT_EQ(Utf8(taken), Utf8(formatted(false)));
        }
    GlobalFmtOpt->InitDefaultConfig();
}
