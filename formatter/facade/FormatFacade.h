// The one seam between the library entry and the parser facade.
//
// FormatTextWithFacade formats text for vendor (already normalised to 0..10) with the options of
// the current run as they are (core/RunContext.h: a caller on a thread of its own makes a run with
// its own options current first), and answers what the facade's PrettyPrint answers: 0 or negative with the
// formatted text in formattedText, each line ended by CR LF (negative: nothing could be read),
// above 0 when an error was recorded. It may throw; the entry turns any exception into the
// not-valid answer. FormatWithFacade is the same with the text cut into lines, for hosts and
// tests that read lines.
//
// The facade unit (Korvel.cpp) defines it; the reference from the entry pulls the facade into
// every program that links the entry, static or shared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/LzTypes.h"

// The text is read where it lies: the facade's input block is its one copy.
int FormatTextWithFacade(std::u16string_view text, TDbVendor vendor, std::u16string& formattedText);
int FormatWithFacade(const std::u16string& text, TDbVendor vendor, std::vector<std::u16string>& formattedLines);
// True when the text ends inside a string, quoted name or block comment left open: the answer
// then gets no line break after its last line, since that break would become part of the literal.
bool TextEndsInOpenLiteral(std::u16string_view text, TDbVendor vendor);
// Whether the last token of the text is a literal or comment still open (its text may end in a
// line break).
bool LastTokenIsOpenLiteral(std::u16string_view text, TDbVendor vendor);
// Whether a token of this type and text, read as the text's last token, is a literal or comment
// still open (for a scanner that does not answer TLzCustomLexer::TextEndsOpen itself).
bool IsOpenLiteralText(TTokenType type, std::u16string_view text);
