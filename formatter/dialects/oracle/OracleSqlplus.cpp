/*
 * Answers the questions the Oracle token pass asks to find where a SQL*Plus command line begins
 * and ends. At a line's start the pass looks the word up, then checks whether the next word makes
 * it a SQL statement after all. At a line break after a trailing "-", it tests the break's own
 * text and then the text ahead for an empty line. Nothing here moves the scanner; the lookahead
 * reads its input text from the current token's offset.
 */
#include "dialects/oracle/OracleSqlplus.h"

#include <algorithm>
#include <iterator>

#include "core/LzText.h"
#include "model/KeywordTable.h"
#include "model/LzCustomLexer.h"

namespace {

// The SQL*Plus command words, looked up like keywords (every word at the start of a line is asked
// about): the commands are ASCII words, compared without regard to case.
constexpr TRWord kSqlplusCommands[] = {
    {"ACC", 0, ttUnknown},      {"ACCEPT", 0, ttUnknown},   {"A", 0, ttUnknown},          {"APPEND", 0, ttUnknown},
    {"ATTRIBUTE", 0, ttUnknown}, {"BRE", 0, ttUnknown},     {"BREAK", 0, ttUnknown},      {"BTI", 0, ttUnknown},
    {"BTITLE", 0, ttUnknown},   {"C", 0, ttUnknown},        {"CHANGE", 0, ttUnknown},     {"CL", 0, ttUnknown},
    {"CLEAR", 0, ttUnknown},    {"COL", 0, ttUnknown},      {"COLUMN", 0, ttUnknown},     {"COMP", 0, ttUnknown},
    {"COMPUTE", 0, ttUnknown},  {"CONN", 0, ttUnknown},     {"CONNECT", 0, ttUnknown},    {"COPY", 0, ttUnknown},
    {"DEF", 0, ttUnknown},      {"DEFINE", 0, ttUnknown},   {"DEL", 0, ttUnknown},        {"DESC", 0, ttUnknown},
    {"DESCRIBE", 0, ttUnknown}, {"DISC", 0, ttUnknown},     {"DISCONNECT", 0, ttUnknown}, {"ED", 0, ttUnknown},
    {"EDIT", 0, ttUnknown},     {"EXEC", 0, ttUnknown},     {"EXECUTE", 0, ttUnknown},  {"EXIT", 0, ttUnknown},       {"QUIT", 0, ttUnknown},
    {"GET", 0, ttUnknown},      {"HELP", 0, ttUnknown},     {"HO", 0, ttUnknown},         {"HOST", 0, ttUnknown},
    {"I", 0, ttUnknown},        {"INPUT", 0, ttUnknown},    {"L", 0, ttUnknown},          {"LIST", 0, ttUnknown},
    {"PASSW", 0, ttUnknown},    {"PASSWORD", 0, ttUnknown}, {"PAU", 0, ttUnknown},        {"PAUSE", 0, ttUnknown},
    {"PRI", 0, ttUnknown},      {"PRINT", 0, ttUnknown},    {"PROMPT", 0, ttUnknown},     {"REM", 0, ttUnknown},
    {"REMARK", 0, ttUnknown},   {"REPF", 0, ttUnknown},     {"REPFOOTER", 0, ttUnknown},  {"REPH", 0, ttUnknown},
    {"REPHEADER", 0, ttUnknown}, {"R", 0, ttUnknown},       {"RUN", 0, ttUnknown},        {"SAV", 0, ttUnknown},
    {"SAVE", 0, ttUnknown},     {"SET", 0, ttUnknown},      {"SHO", 0, ttUnknown},        {"SHOW", 0, ttUnknown},
    {"SPO", 0, ttUnknown},      {"SPOOL", 0, ttUnknown},    {"STA", 0, ttUnknown},        {"START", 0, ttUnknown},
    {"STORE", 0, ttUnknown},    {"TIMI", 0, ttUnknown},     {"TIMING", 0, ttUnknown},     {"TTI", 0, ttUnknown},
    {"TTITLE", 0, ttUnknown},   {"UNDEF", 0, ttUnknown},    {"UNDEFINE", 0, ttUnknown},   {"VAR", 0, ttUnknown},
    {"VARIABLE", 0, ttUnknown}, {"WHENEVER", 0, ttUnknown}, {"@", 0, ttUnknown},          {"@@", 0, ttUnknown},
    {"!", 0, ttUnknown}};  // "!" is HOST on Unix

}  // namespace

// Only presence in the table counts; the code and type stored with each word are not used.
bool IsSqlplusCommandWord(std::u16string_view word)
{
    // Built on the first call and shared by later ones.
    static const TLzKeywordTable table(kSqlplusCommands, static_cast<int>(std::size(kSqlplusCommands)));
    return table.Find(word) != nullptr;
}

// The scanner must still stand on `word`, since its offset plus the word's length is where reading
// starts. For "SET ROLE x" at offset 0, i goes from 3 to 4 and e to 8, giving "ROLE" and true;
// "SET LINESIZE 80" gives false.
bool CommandWordOpensSqlStatement(const TLzCustomLexer& lexer, const std::u16string& word)
{
    const bool set = LzCompareTextInvariant(word, u"set") == 0;
    if (!set && LzCompareTextInvariant(word, u"exec") != 0 && LzCompareTextInvariant(word, u"execute") != 0)
        return false;
    const std::u16string_view in = lexer.InputText();
    // Line breaks are not skipped, so a word on the next line is not seen and the command stays a
    // command.
    std::size_t i = static_cast<std::size_t>(lexer.TokenOffset()) + word.size();
    while (i < in.size() && (in[i] == u' ' || in[i] == u'\t')) ++i;
    // Stops at the first character that is not an ASCII letter, so "role;" yields "role".
    std::size_t e = i;
    while (e < in.size() && ((in[e] >= u'a' && in[e] <= u'z') || (in[e] >= u'A' && in[e] <= u'Z'))) ++e;
    const std::u16string next(in.substr(i, e - i));
    if (!set) return LzCompareTextInvariant(next, u"immediate") == 0;
    for (const char16_t* w : {u"transaction", u"role", u"constraint", u"constraints"})
        if (LzCompareTextInvariant(next, w) == 0) return true;
    return false;
}

// Expects the scanner's offset at the start of the line break. With "\r\n", two blanks and "\n"
// there, p goes 0, 1, 2, 4 and finds the second break: true.
bool BlankLineFollows(const TLzCustomLexer& lexer)
{
    const std::u16string_view in = lexer.InputText();
    std::size_t p = static_cast<std::size_t>(std::max(lexer.TokenOffset(), 0));
    // "\r\n" is one break, so both characters are stepped over before the next line is examined.
    if (p < in.size() && in[p] == u'\r') ++p;
    if (p < in.size() && in[p] == u'\n') ++p;
    while (p < in.size() && (in[p] == u' ' || in[p] == u'\t')) ++p;
    // Blanks that run to the end of the text give false, as no second break closes the line.
    return p < in.size() && (in[p] == u'\r' || in[p] == u'\n');
}

bool HoldsEmptyLine(const std::u16string& lineBreaks)
{
    // Counting "\n" first makes "\r\n" one break and "\r\n\r\n" two. "\r" counts only when there
    // is no "\n", so "\r\r" also holds an empty line.
    const auto lf = std::count(lineBreaks.begin(), lineBreaks.end(), u'\n');
    return lf > 1 || (lf == 0 && std::count(lineBreaks.begin(), lineBreaks.end(), u'\r') > 1);
}
