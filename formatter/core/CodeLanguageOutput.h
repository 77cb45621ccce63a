// The output stage's code-language and line-number rewrites of formatted text.
//
// Code languages: each statement's lines become a string (or string builder) of a programming
// language, framed by the options object's templates, or an EXEC SQL block for Pro*C and
// Pro*COBOL. Each line is escaped completely for the literal its template opens (the quote
// character that ends the template's each-line prefix), so that the host program's string holds
// exactly the SQL line: nothing in the SQL can end the literal or be read as an escape or an
// interpolation.
//
// Line numbers: a number in front of every line of the whole text, in the markup of the format.
#pragma once

#include <string>
#include <string_view>

#include "core/LzTypes.h"

class TSourceToken;

// The texts that frame a statement's lines.
struct TLzCodeFrame {
    std::u16string firstLine;   // in front of the first line
    std::u16string eachPrefix;  // in front of every line
    std::u16string eachSuffix;  // behind every line but the last
    std::u16string lastSuffix;  // behind the last line
};

// The variable of statement pnum (from 0): OutputVarname, with pnum appended when above 0.
std::u16string CodeVariableName(int pnum);
// The frame of a code-language format for a variable and a statement type.
TLzCodeFrame CodeFrame(TOutputFmt format, const std::u16string& varname, TSqlStatementType type);
// One line escaped for the literal that `eachPrefix` opens in the format's language.
std::u16string EscapeCodeLine(std::u16string_view line, TOutputFmt format, std::u16string_view eachPrefix);
// A statement's text (lines ended by CR LF, CR or LF) framed line by line; other formats as is.
std::u16string WrapCodeLanguageLines(const std::u16string& text, TOutputFmt format, TSqlStatementType type,
                                     int pnum);
// Before a statement is written in VB: a "--" comment that does not follow a line break starts
// a line of its own.
void EscapeStringLiterals(TSourceToken* first, TSourceToken* last, TOutputFmt format);

// The whole formatted text with a number in front of each line (when linenumber_enabled is set
// in the global options; code-language formats and an empty text never get numbers).
std::u16string AddLineNumbers(const std::u16string& text, TOutputFmt format);
