#include "model/DynamicSql.h"

#include <vector>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/NestedRun.h"

namespace {

// The tokens of a text other than blanks and line breaks, scanned by the vendor's scanner.
class TScannedText {
public:
    TScannedText(TLzNestedRun& run, const std::u16string& text) : fList(true)
    {
        run.ScanInto(nullptr, text, &fList);
        for (int i = 0; i < fList.Count(); ++i)
            if (TSourceToken* t = fList.GetItem(i); t && !IsWhiteTokenType(t->TokenType))
                Tokens.push_back(t);
    }
    std::vector<TSourceToken*> Tokens;

private:
    TSourceTokenList fList;
};

bool IsAsciiBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? a[i] + 32 : a[i];
        const char16_t y = b[i] >= u'A' && b[i] <= u'Z' ? b[i] + 32 : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// A comment's words without the blanks and line breaks between them: a comment may be
// re-indented, never reworded.
std::u16string Words(std::u16string_view s)
{
    std::u16string r;
    for (char16_t c : s)
        if (!IsAsciiBlank(c))
            r += c;
    return r;
}

// Whether a token read from the new text stands for the old one: the same kind; the same text,
// or for a keyword or plain name the same text in other letter case; for a comment the same
// words.
bool SameToken(const TSourceToken* before, const TSourceToken* after)
{
    if (before->TokenType != after->TokenType)
        return false;
    const std::u16string_view a = before->SourceCode;
    const std::u16string_view b = after->SourceCode;
    if (a == b)
        return true;
    switch (before->TokenType) {
    case ttSlashStarComment:
    case ttDoublehyphenComment:
        return Words(a) == Words(b);
    case ttSQString:
    case ttDQString:
    case ttDBString:
        return false;
    default:
        return SameIgnoringCase(a, b);
    }
}

bool RunsOverLines(const TSourceToken* t)
{
    return t->SourceCode.view().find_first_of(u"\r\n") != std::u16string_view::npos;
}

std::optional<std::u16string> LiteralValue(TLzNestedRun& run, const std::u16string& text)
{
    if (text.size() < 2 || text.front() != u'\'' || text.back() != u'\'')
        return std::nullopt;
    TScannedText scanned(run, text);
    if (scanned.Tokens.size() != 1 || scanned.Tokens[0]->TokenType != ttSQString ||
        scanned.Tokens[0]->SourceCode.view() != std::u16string_view(text))
        return std::nullopt;
    std::u16string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        value += text[i];
        // A doubled quote inside stands for one.
        if (text[i] == u'\'')
            ++i;
    }
    return value;
}

}  // namespace

std::optional<std::u16string> LzLiteralValue(TDbVendor vendor, const std::u16string& text)
{
    return LiteralValue(*NewNestedRun(vendor), text);
}

std::u16string LzUnicodeLiteralPrefix(std::u16string_view literal)
{
    if (literal.size() > 1 && (literal[0] == u'N' || literal[0] == u'n') && literal[1] == u'\'')
        return std::u16string(literal.substr(0, 1));
    return {};
}

std::u16string LzDoubledQuotes(std::u16string_view value)
{
    std::u16string s;
    s.reserve(value.size());
    for (char16_t c : value) {
        s += c;
        if (c == u'\'')
            s += c;
    }
    return s;
}

std::optional<std::u16string> LzFormatLiteralSql(TDbVendor vendor, const std::u16string& literal)
{
    const std::unique_ptr<TLzNestedRun> run = NewNestedRun(vendor);
    const std::optional<std::u16string> sql = LiteralValue(*run, literal);
    if (!sql || sql->find_first_not_of(u" \t\r\n") == std::u16string::npos)
        return std::nullopt;
    std::u16string formatted;
    // The shared nested road: bounded depth, line numbers off, every option given back.
    if (!FormatNestedSql(vendor, *sql, formatted) || formatted.empty())
        return std::nullopt;
    std::u16string body = LzDoubledQuotes(formatted);
    // The new literal must read back as one literal holding the same tokens.
    const std::optional<std::u16string> back = LiteralValue(*run, u"'" + body + u"'");
    if (!back)
        return std::nullopt;
    TScannedText before(*run, *sql);
    TScannedText after(*run, *back);
    if (before.Tokens.size() != after.Tokens.size())
        return std::nullopt;
    for (std::size_t i = 0; i < before.Tokens.size(); ++i)
        if (!SameToken(before.Tokens[i], after.Tokens[i]) || RunsOverLines(after.Tokens[i]))
            return std::nullopt;
    return body;
}
