// The token renderers of the markup output: p3_outputtokenhtml for the HTML span and font
// formats, p3_outputtokenrtf for the RTF formats. Each escapes a token's text for its markup,
// wraps it in the start and end markup of the token's highlight element (the options object's
// HighlightingElements) and writes it through the emitter. Every token emitter uses them for the
// HTML and RTF formats.
//
// Removing the markup from the answer gives the plain text of the same layout: every character
// that would read as markup is escaped (in HTML "&", "<" and ">" everywhere, not only where a
// token is an operator; in RTF "\", "{" and "}"), and characters outside ASCII come out as RTF
// escapes that keep them, never as the "?" of a code page that lacks them.
#pragma once

#include <string>

#include "core/HighlighterAttributes.h"
#include "core/LzTypes.h"

class TSourceToken;
class TLzTokenTextEmitter;

void p3_outputtokenhtml(TLzTokenTextEmitter& emitter, TSourceToken* token, TOutputFmt f);
void p3_outputtokenrtf(TLzTokenTextEmitter& emitter, TSourceToken* token, TOutputFmt f);

// The highlight element of a name or quoted name (by its object type), or of a keyword;
// kNoHighlightElement for a token drawn without markup.
inline constexpr int kNoHighlightElement = -1;
int NameHighlightElement(const TSourceToken* token, TDbVendor vendor);
int KeywordHighlightElement(const TSourceToken* token, TDbVendor vendor);

// "&", "<" and ">" as character references.
std::u16string HtmlEscapeText(const std::u16string& text);
// A backslash before "\", "{" and "}"; characters outside printable ASCII (tab, CR and LF
// aside) as "\'hh" where the ANSI code page holds them, else as "\uN?".
std::u16string RtfEscapeText(const std::u16string& text);

// The text a reader of the markup sees: HTML tags and RTF control words, groups of the RTF header
// and raw line breaks (which neither markup shows) dropped; "<br/>" and "\line " as LF; character
// references and escapes decoded. For any other format the text as it is.
std::u16string MarkupToPlainText(const std::u16string& text, TOutputFmt f);
