// Shared text and token routines of the formatting library: packed keyword values, line and
// indentation arithmetic, locale-aware case and comparison, splitting, padding, RTF escaping.
// Positions in texts are 0-based here (std::u16string indexes).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/LzTypes.h"

class TSourceToken;

// Packed keyword values: up to 10000 a plain token code, else code * 1000 + token type.
// Inline: the scanners unpack every token's value.
inline int KeywordTokenCode(int value) { return value <= 10000 ? value : value / 1000; }
inline int KeywordTokenType(int value) { return value <= 10000 ? -1 : value % 1000; }
bool StatementTypeInArray(int16_t value, std::initializer_list<TSqlStatementType> values);
bool StatementTypeInArray(int16_t value, const std::vector<TSqlStatementType>& values);
bool IsCharInArray(uint16_t value, const std::vector<uint16_t>& values);
bool StartsWithText(const std::u16string& prefix, const std::u16string& text);

// Lines, indentation and trailing characters.
int LastLineLength(std::u16string_view s);
int FirstLineLength(std::u16string_view s);
std::u16string EnsureTrailingLineBreak(const std::u16string& s);
int TrailingLineBreakCount(std::u16string_view s);
int LineFeedCount(std::u16string_view s);
std::u16string NormalizeLineBreaks(const std::u16string& s);
std::u16string TrimTrailingBlanks(const std::u16string& s);
std::u16string TrimTrailingWhiteSpace(const std::u16string& s);
inline std::u16string TrimTrailingWhitespace(const std::u16string& s) { return TrimTrailingWhiteSpace(s); }
int TrailingBlankCount(std::u16string_view s);
std::u16string StripLeadingBlanks(const std::u16string& s, int count);
std::u16string UnindentLines(const std::u16string& s, int count);
// The width of a tab within comment text: the output's tab width where the output indents with
// tabs (it writes a comment's indentation so), else one column.
int CommentTabWidth();
// Columns a text takes, a tab `tabWidth` wide; and the same for its last line.
int TextWidth(std::u16string_view text, int tabWidth);
int LastLineWidth(std::u16string_view s, int tabWidth);
std::u16string TokenTextUnindented(const TSourceToken* token);

// Joining, filling, splitting and trimming.
std::u16string AppendWithSpace(const std::u16string& first, const std::u16string& second);
std::u16string PadText(int width, const std::u16string& s, bool padRight);
void SplitText(const std::u16string& s, const std::u16string& separator, std::vector<std::u16string>& list,
               bool keepEmpty);
std::string LeftAsAnsi(const std::u16string& s, int count);
std::u16string TrimSpacesAndChar(const std::u16string& s, char16_t ch);
std::u16string UnquoteName(const std::u16string& s);
std::u16string LzTrim(const std::u16string& s);

// Comparison and letter case.
int LzCompareText(std::u16string_view a, std::u16string_view b);
int LzCompareTextInvariant(std::u16string_view a, std::u16string_view b);
bool LzSameText(std::u16string_view a, std::u16string_view b);
bool SameTextIgnoringWhitespace(std::u16string_view a, std::u16string_view b, bool invariant);
std::u16string LzLowerCase(std::u16string_view s);
std::u16string LzUpperCase(std::u16string_view s);
std::u16string LzStringReplace(const std::u16string& s, const std::u16string& oldPattern,
                               const std::u16string& newPattern, bool replaceAll, bool ignoreCase);

// ANSI (Windows-1252) conversion; characters the code page lacks become '?'.
std::string ToAnsi(const std::u16string& s);
std::u16string FromAnsi(const std::string& s);

// RTF, colours and names.
std::string RtfEscape(const std::string& s, bool keepBraces, bool symbolic);
void InsertBeforeChars(std::string& s, char ch, const std::string& chars);
void RtfEscapeChars(std::string& s, bool symbolic);
void RtfHexDigits(unsigned char b, std::string& tmpl);
int ColorToRGBValue(int32_t colour);
inline int DefaultLzCodePage() { return 0; }
std::u16string HighlightElementName(int element);

// UTF-8 helpers for the library's boundaries (file names, ini files).
// XML text: "&", "<", ">" and the double quote as character references.
std::u16string XmlEscape(std::u16string_view s);
// A CDATA section holding s; a "]]>" inside is split across two sections so that it cannot end
// the section early.
std::u16string XmlCdata(std::u16string_view s);
std::u16string Utf8ToU16(const std::string& s);
std::string U16ToUtf8(const std::u16string& s);

// Comments that switch formatting off and on: the first word of the comment after its leading
// hyphens and blanks.
std::u16string FirstCommentWord(const std::u16string& comment);
bool IsNoFormatMarker(const std::u16string& comment, bool enabled, bool begin);
inline bool IsNoFormatMarker(const std::u16string& comment, bool begin) { return IsNoFormatMarker(comment, true, begin); }
