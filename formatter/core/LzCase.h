// Option-driven text routines: indentation of continuation lines (with tabs when asked) and the
// letter case the case options choose for a word or a token. They read GlobalFmtOpt.
#pragma once

#include <string>
#include <string_view>

#include "core/FmtOpt.h"
#include "core/LzTypes.h"

class TSourceToken;

// Puts count blanks after every CR LF, trims trailing blanks, then converts leading blanks to
// tabs when UseTab is set.
std::u16string IndentLines(const std::u16string& s, int count);
// Leading blanks of each line become tabs of TabSize (tabs first, leftover spaces after them).
// A TabSize below 1 converts nothing.
std::u16string SpacesToTabs(const std::u16string& s);
// The word in the given case; quotes of quoted names and the first character of a variable keep
// theirs.
std::u16string ConvertCase(const std::u16string& s, TCaseOption option, TTokenType tokenType);
// The same, appended to `out` (no string of its own per word).
void AppendConvertedCase(std::u16string& out, std::u16string_view s, TCaseOption option, TTokenType tokenType);
// Rewrites the token's text in the case its kind and object kind call for.
void ApplyTokenCase(TSourceToken* token);
// Appends the token's text in that case, leaving the token as it is: the writer puts the case
// straight into the output instead of into a new text per token.
void AppendTokenInCase(std::u16string& out, const TSourceToken* token);
// Appends `word` in capitals or small letters (upper false), every character mapped.
void AppendMappedCase(std::u16string& out, std::u16string_view word, bool upper);
// Whether the case of a token of this type maps its whole text: a variable's first character and
// a quoted name's quotes keep theirs.
inline bool CaseMapsWholeText(TTokenType type) { return type != ttSqlVar && type != ttDQString && type != ttDBString; }

// What the case options say of a token from its type and object kind alone: no option (its
// letters stay as typed), one option for every such token (in `opt`), or an option that depends
// on the token's own text or flags (function names, and names while an identifier prefix list is
// set), which AppendTokenInCase finds.
enum class TKindCase : uint8_t { None, Fixed, ByToken };
TKindCase KindCaseOption(const TLzFmtOpt& o, TTokenType type, TDBObjType kind, TCaseOption& opt);
// Whether the case options speak of a token of this type and object kind at all: keywords,
// plain names, variables, function names and data types. Any other token (punctuation,
// operators, numbers, literals) keeps its letters, and AppendTokenInCase writes it as typed, so
// the writer, which asks this first, need not ask the options. It covers every kind the case
// options name (OptionCase.TokensOfOtherKindsKeepTheirLetters holds the two in step).
inline bool HasCaseOptionKind(TTokenType type, TDBObjType kind)
{
    return type == ttKeyWord || type == ttIdentifier || type == ttKeyWord_NotUsed || type == ttSqlVar ||
           kind == ttObjFunction || kind == ttObjDataType;
}
