// TLzTokenTextEmitter: writes line breaks, blanks, plain text and tokens for one output format
// into a host's buffer. A node and the parser facade both write formatted text through it; each
// host supplies its buffer, its compact-mode width counter, its vendor and its rule for a token's
// column (within a node, or over the whole token list).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/LzTypes.h"
#include "core/SourceToken.h"

// Output-format groups (inline: the writer asks them for every token).
inline bool IsCodeLanguageFormat(TOutputFmt f) { return f >= ofCsharp && f <= ofprocobol; }
inline bool IsHtmlSpanFormat(TOutputFmt f)
{
    return f == ofhtml || f == ofhtmlkeeplayout || f == ofhtmlkeeplayoutmodifycase;
}
inline bool IsHtmlFontFormat(TOutputFmt f)
{
    return f == ofhtml2 || f == ofhtmlkeeplayout2 || f == ofhtmlkeeplayout2modifycase;
}
inline bool IsHtmlFormat(TOutputFmt f) { return IsHtmlSpanFormat(f) || IsHtmlFontFormat(f); }
inline bool IsRtfFormat(TOutputFmt f) { return f == ofrtf || f == ofrtfkeeplayout || f == ofrtfkeeplayoutmodifycase; }
inline bool IsKeepLayoutFormat(TOutputFmt f)
{
    switch (f) {
    case ofhtmlkeeplayout:
    case ofhtmlkeeplayout2:
    case ofhtmlkeeplayoutmodifycase:
    case ofhtmlkeeplayout2modifycase:
    case oftxtmodifycase:
    case ofrtfkeeplayout:
    case ofrtfkeeplayoutmodifycase:
        return true;
    default:
        return false;
    }
}
inline bool IsKeepLayoutWithoutCaseFormat(TOutputFmt f)
{
    return f == ofhtmlkeeplayout || f == ofhtmlkeeplayout2 || f == ofrtfkeeplayout;
}

// Count line breaks in the form of an output format (CR LF, plus "<br/>" or "\line ").
std::u16string LineBreaksForOutputFmt(int count, TOutputFmt f);
// Count blanks in the form of an output format: "&nbsp;" each in HTML; in ofrtf behind a font
// reset to the size of the line comment element.
std::u16string SpacesForOutputFmt(int count, TOutputFmt f);

// A comment that runs to the end of its line. The statement splitter keeps a surplus semicolon
// (";;") as a comment of that type, but nothing after it on its line belongs to it.
bool IsLineCommentToken(const TSourceToken* token);

// True for tokens whose letters are never re-cased: quoted names, literals and comments. A
// quoted name keeps its exact spelling because changing it would name another object.
// (Inline: the writer and the output check ask it of every token.)
// The token types among them; the rest is told by the token's first character.
inline bool IsCaseProtectedTokenType(TTokenType type)
{
    switch (type) {
    case ttSQString:
    case ttDQString:
    case ttDBString:
    case ttBRString:
    case ttSlashStarComment:
    case ttDoublehyphenComment:
        return true;
    default:
        return false;
    }
}
// A scanner may hand a delimited name over as an identifier: its delimiters give it away.
inline bool IsDelimitedNameStart(char16_t c) { return c == u'"' || c == u'[' || c == u'`' || c == u'\''; }
inline bool IsCaseProtectedToken(const TSourceToken* token)
{
    if (IsCaseProtectedTokenType(token->TokenType))
        return true;
    return !token->SourceCode.empty() && IsDelimitedNameStart(token->SourceCode.front());
}

class TLzTokenTextEmitter {
public:
    using TColumnFunc = std::function<int(TSourceToken*)>;
    // Renders a token of an HTML or RTF format (escaping and highlight markup) through the emitter.
    using TMarkupRenderer = std::function<void(TLzTokenTextEmitter&, TSourceToken*, TOutputFmt)>;

    TLzTokenTextEmitter(std::u16string* buffer, int* widthCounter, TDbVendor vendor, TColumnFunc column);

    void SetBuffer(std::u16string* buffer) { FBuffer = buffer; }
    std::u16string& Buffer() { return *FBuffer; }
    int& WidthCounter() { return *FWidth; }
    TDbVendor Vendor() const { return FVendor; }

    void p3_outputlinebreak(int count, TOutputFmt f);
    void p3_outputspace(int count, TOutputFmt f, bool indentation);
    void p3_outputstr(const std::u16string& text, int width, bool breakable, TOutputFmt f, bool linebreak);
    // Writes a token; without `applyCase` its letters stay as typed (text kept as in the input).
    void p3_outputtoken(TSourceToken* token, TOutputFmt f, bool applyCase = true);
    // Whether compact output may start a new line before the token: never inside a dotted name
    // or right after a unary minus.
    static bool p3_isbreakabletoken(const TSourceToken* token);

    // Markup renderers of the HTML and RTF formats (p3_outputtokenhtml and p3_outputtokenrtf
    // unless a host sets others); without one the token's text is written as is.
    TMarkupRenderer HtmlRenderer;
    TMarkupRenderer RtfRenderer;
    // The last character of text (not markup) written by a token, a blank or a line break: what
    // decides whether the next token must be set apart, whatever markup follows it.
    char16_t LastTextChar = 0;

private:
    // Re-indents a multi-line block comment, or a literal holding re-formatted SQL, to the
    // token's column; the new text is stored in the token.
    void ReindentToken(TSourceToken* token);
    bool EndsWithBlank(TOutputFmt f) const;

    std::u16string* FBuffer;
    int* FWidth;
    TDbVendor FVendor;
    TColumnFunc FColumn;
};

namespace LzRunTogether {

// Asked for every pair of neighbouring tokens written (inline, with tables of the ASCII word and
// operator characters, rather than a call and a search of their lists).
inline constexpr std::array<bool, 128> kWordChars = [] {
    std::array<bool, 128> t{};
    for (char16_t ch = 0; ch < 128; ++ch)
        t[ch] = (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_' ||
                ch == u'#' || ch == u'$';
    return t;
}();
inline constexpr std::array<bool, 128> kOperatorChars = [] {
    std::array<bool, 128> t{};
    for (char16_t ch : std::u16string_view(u"!#$%&*+-./:<=>?@\\^`|~"))
        t[ch] = true;
    return t;
}();
inline bool IsWordChar(char16_t c) { return c >= 0x80 || kWordChars[c]; }
inline bool IsOperatorChar(char16_t c) { return c < kOperatorChars.size() && kOperatorChars[c]; }

}  // namespace LzRunTogether

// Whether a token written right after text ending in `before` would be read back as part of
// another token: two words or numbers that run together, a "--" or "/*" that starts a comment,
// N or Q before a quote, or operator characters that form a longer operator. A sign after an
// operator, ".*", anything after "@" and a ".", ":" or "&" after one of * + - / < = > are read
// apart again, so they may touch.
inline bool LzTokensRunTogether(char16_t before, char16_t next)
{
    using LzRunTogether::IsOperatorChar;
    using LzRunTogether::IsWordChar;
    if (IsWordChar(before))
        return IsWordChar(next) || (next == u'\'' && std::u16string_view(u"nNqQ").find(before) != std::u16string_view::npos);
    if ((before == u'-' && next == u'-') || (before == u'/' && next == u'*'))
        return true;
    if (!IsOperatorChar(before) || !IsOperatorChar(next) || before == u'@' || (before == u'.' && next == u'*'))
        return false;
    // The scanner gives back a ".", ":" or "&" that ends an operator run after one of these.
    if (std::u16string_view(u"*+-/<=>").find(before) != std::u16string_view::npos &&
        std::u16string_view(u".:&").find(next) != std::u16string_view::npos)
        return false;
    return !(next == u'+' || next == u'-') || std::u16string_view(u"~!@#^&|`?$%").find(before) != std::u16string_view::npos;
}
