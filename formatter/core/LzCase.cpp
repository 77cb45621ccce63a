#include "core/LzCase.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/WordBuilder.h"

namespace {

std::u16string InitCap(const std::u16string& s)
{
    std::u16string r = LzLowerCase(s);
    if (!r.empty())
        r = LzUpperCase(r.substr(0, 1)) + r.substr(1);
    return r;
}

bool IsAliasKind(TDBObjType k) { return k == ttObjTableAlias || k == ttObjFieldAlias || k == ttObjAlias; }

// The ASCII characters in capitals and in small letters.
constexpr std::array<char16_t, 128> AsciiCaseTable(bool upper)
{
    std::array<char16_t, 128> t{};
    const char16_t first = upper ? u'a' : u'A';
    for (char16_t c = 0; c < 128; ++c)
        t[c] = static_cast<char16_t>(c - first) < 26 ? static_cast<char16_t>(c ^ 0x20) : c;
    return t;
}
constexpr std::array<char16_t, 128> kAsciiUpper = AsciiCaseTable(true);
constexpr std::array<char16_t, 128> kAsciiLower = AsciiCaseTable(false);

// Four characters in the 16-bit lanes of `x` mapped as the tables above map them, all at once:
// the letters from 'a' (upper) or 'A' (lower) to 26 past it flip their case bit. False, with `x`
// as it was, when one of them is not ASCII.
bool MapFourAscii(std::uint64_t& x, bool upper)
{
    constexpr std::uint64_t kLanes = 0x0001000100010001ULL;
    if ((x & (0xFF80 * kLanes)) != 0)
        return false;
    // Every lane is below 0x80, so adding less than 0x80 to each carries into no other lane: the
    // lane's bit 7 then tells whether it reached the first letter, and whether it passed the last.
    const std::uint64_t first = upper ? u'a' : u'A';
    const std::uint64_t reached = x + (0x80 - first) * kLanes;
    const std::uint64_t passed = x + (0x80 - (first + 26)) * kLanes;
    const std::uint64_t letters = reached & ~passed & (0x80 * kLanes);
    x ^= letters >> 2;  // bit 7 of a letter's lane down to its case bit, 0x20
    return true;
}

// The option for a plain name of object kind k (no identifier prefix).
TCaseOption NameCaseOption(const TLzFmtOpt& o, TDBObjType k)
{
    if (k == ttObjTable)
        return o.case_table_name();
    if (k == ttObjField)
        return o.case_column_name();
    if (IsAliasKind(k))
        return o.case_alias_name();
    return o.case_identifier();
}

}  // namespace

TKindCase KindCaseOption(const TLzFmtOpt& o, TTokenType tt, TDBObjType k, TCaseOption& opt)
{
    // A quoted name is case-sensitive: another case would name another object.
    if (tt == ttDQString || tt == ttDBString)
        return TKindCase::None;
    if (tt == ttKeyWord) {
        opt = o.case_keywords();
        return TKindCase::Fixed;
    }
    // Function names: the token's flags, its vendor's built-ins and the prefix list decide.
    if (k == ttObjFunction)
        return TKindCase::ByToken;
    if (k == ttObjDataType) {
        opt = o.case_datatype();
        return TKindCase::Fixed;
    }
    if (tt == ttIdentifier || tt == ttKeyWord_NotUsed) {
        if (o.HasIdentifierPrefixes())
            return TKindCase::ByToken;
        opt = NameCaseOption(o, k);
        return TKindCase::Fixed;
    }
    if (tt == ttSqlVar) {
        opt = o.case_variable_name();
        return TKindCase::Fixed;
    }
    return TKindCase::None;
}

std::u16string IndentLines(const std::u16string& s, int count)
{
    if (count < 0)
        count = 0;
    const std::u16string brk = std::u16string(kLzCrLf) + std::u16string(static_cast<std::size_t>(count), u' ');
    std::u16string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
            r += brk;
            ++i;
        } else {
            r += s[i];
        }
    }
    r = TrimTrailingBlanks(r);
    if (GlobalFmtOpt && GlobalFmtOpt->UseTab())
        r = SpacesToTabs(r);
    return r;
}

std::u16string SpacesToTabs(const std::u16string& s)
{
    if (s.empty())
        return s;
    const int tabSize = GlobalFmtOpt ? GlobalFmtOpt->TabSize() : 0;
    std::vector<std::u16string> lines;
    std::u16string cur;
    bool pending = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            lines.push_back(cur);
            cur.clear();
            pending = false;
        } else {
            cur += s[i];
            pending = true;
        }
    }
    if (pending)
        lines.push_back(cur);
    std::u16string r;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::u16string& line = lines[n];
        int tabs = 0, spaces = 0;
        std::size_t i = 0;
        for (; i < line.size() && (line[i] == u' ' || line[i] == u'\t'); ++i) {
            if (line[i] == u'\t') {
                ++tabs;
            } else if (++spaces == tabSize && tabSize > 0) {
                spaces = 0;
                ++tabs;
            }
        }
        if (n > 0)
            r += kLzCrLf;
        r += std::u16string(static_cast<std::size_t>(tabs), u'\t');
        r += std::u16string(static_cast<std::size_t>(spaces), u' ');
        r += line.substr(i);
    }
    return r;
}

namespace {

// Rewrites out[from..] in capitals or small letters, in place: ASCII letters directly, anything
// else through the locale-aware routine (one character at a time, which stays in the string's
// own room).
void MapCaseInPlace(std::u16string& out, std::size_t from, bool upper)
{
    // Every word the writer puts out passes here: one compare per ASCII character, the letters
    // of the other case told by their distance from its first letter.
    const char16_t first = upper ? u'a' : u'A';
    char16_t* const text = out.data();
    const std::size_t n = out.size();
    for (std::size_t i = from; i < n; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            if (static_cast<char16_t>(c - first) < 26)
                text[i] = static_cast<char16_t>(c ^ 0x20);
        } else {
            const std::u16string one(1, c);
            text[i] = (upper ? LzUpperCase(one) : LzLowerCase(one)).front();
        }
    }
}

// Appends the word in the given case.
void AppendWordInCase(std::u16string& out, std::u16string_view word, TCaseOption option)
{
    const std::size_t from = out.size();
    switch (option) {
    case coUppercase:
        out.append(word);
        MapCaseInPlace(out, from, true);
        return;
    case coLowercase:
        out.append(word);
        MapCaseInPlace(out, from, false);
        return;
    case coInitCap:
        // A word that starts in ASCII (nearly every name) is mapped as it is copied.
        if (!word.empty() && word.front() < 0x80) {
            out.push_back(kAsciiUpper[word.front()]);
            AppendMappedCase(out, word.substr(1), false);
            return;
        }
        out.append(word);
        MapCaseInPlace(out, from, false);
        if (out.size() > from) {
            // The first letter alone in capitals.
            const std::u16string first(1, out[from]);
            out[from] = LzUpperCase(first).front();
        }
        return;
    case coInitCapEachWord: {
        std::u16string lower = LzLowerCase(word);
        TLzWordBuilder* wb = GlobalFmtOpt ? GlobalFmtOpt->wb : nullptr;
        if (wb) {
            std::vector<std::u16string> pieces;
            if (wb->DoSplitWords(lower, pieces) > 0) {
                for (const auto& piece : pieces)
                    out += piece.size() >= 2 ? InitCap(piece) : piece;
                return;
            }
        }
        out += lower;
        return;
    }
    default:
        out.append(word);
        return;
    }
}

// Which case option a token's text is written in; false when its letters stay as typed.
// In line in its callers: the writer asks it for every word it writes.
[[gnu::always_inline]] inline bool TokenCaseOption(const TSourceToken* token, TCaseOption& opt)
{
    if (!token || !GlobalFmtOpt)
        return false;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    const TTokenType tt = token->TokenType;
    const TDBObjType k = token->DBObjType;
    switch (KindCaseOption(o, tt, k, opt)) {
    case TKindCase::None:
        return false;
    case TKindCase::Fixed:
        return true;
    case TKindCase::ByToken:
        break;
    }
    // The prefix list is empty unless a user sets it: no copy of the token's text to ask it.
    auto hasPrefix = [&o, token] {
        return o.HasIdentifierPrefixes() && o.startWithIdentifierPrefix(token->SourceCode.str());
    };
    if (k == ttObjFunction) {
        if (token->MyTag & 4)
            return false;
        if (hasPrefix())
            opt = o.case_prefix_identitfer();
        else if (token->MyTag & 1)
            opt = coLowercase;
        else if (token->DbVendor == DbVMssql && IsBuiltinFunction(token->SourceCode.str()))
            opt = o.case_builtinfunc();
        else
            opt = o.case_funcname();
    } else {
        // A plain name while an identifier prefix list is set.
        opt = hasPrefix() ? o.case_prefix_identitfer() : NameCaseOption(o, k);
    }
    return true;
}

}  // namespace

void AppendConvertedCase(std::u16string& out, std::u16string_view s, TCaseOption option, TTokenType tokenType)
{
    if (s.empty() || option == coNoChange) {
        out.append(s);
        return;
    }
    if (tokenType == ttDQString || tokenType == ttDBString) {
        const std::u16string whole(s);
        const std::u16string word = UnquoteName(whole);
        const std::size_t q = (s.size() - word.size()) / 2;
        // An unbalanced or padded quote leaves a word that is not the middle of the text: keep it.
        if (s.substr(q, word.size()) != std::u16string_view(word)) {
            out.append(s);
            return;
        }
        out.append(s.substr(0, q));
        AppendWordInCase(out, word, option);
        out.append(s.substr(s.size() - q));
        return;
    }
    if (tokenType == ttSqlVar) {
        // The variable's first character (":" or "@") keeps its form.
        out += s.front();
        AppendWordInCase(out, s.substr(1), option);
        return;
    }
    AppendWordInCase(out, s, option);
}

std::u16string ConvertCase(const std::u16string& s, TCaseOption option, TTokenType tokenType)
{
    if (s.empty() || option == coNoChange)
        return s;
    std::u16string r;
    r.reserve(s.size());
    AppendConvertedCase(r, s, option, tokenType);
    return r;
}

void ApplyTokenCase(TSourceToken* token)
{
    TCaseOption opt;
    if (!TokenCaseOption(token, opt) || opt == coNoChange || token->SourceCode.empty())
        return;
    std::u16string text;
    text.reserve(token->SourceCode.size());
    AppendConvertedCase(text, token->SourceCode, opt, token->TokenType);
    // A text already in its case keeps its handle (and the input it shares).
    if (text != token->SourceCode.view())
        token->SourceCode = text;
}

// Maps the ASCII characters through a table as they are copied (one pass over the word instead of
// a copy and a second pass); anything else through the locale-aware routine, as MapCaseInPlace
// does.
void AppendMappedCase(std::u16string& out, std::u16string_view word, bool upper)
{
    const char16_t* const ascii = upper ? kAsciiUpper.data() : kAsciiLower.data();
    // A word of a few ASCII letters (nearly every keyword and name the writer puts out) is mapped
    // into a buffer here and appended in one copy: growing the output first would fill the new
    // room with zeros only to write it again.
    constexpr std::size_t kShort = 32;
    if (word.size() <= kShort) {
        char16_t mapped[kShort];
        std::size_t i = 0;
        for (std::uint64_t four; i + 4 <= word.size(); i += 4) {
            std::memcpy(&four, word.data() + i, sizeof four);
            if (!MapFourAscii(four, upper))
                break;
            std::memcpy(mapped + i, &four, sizeof four);
        }
        for (; i < word.size() && word[i] < 0x80; ++i)
            mapped[i] = ascii[word[i]];
        if (i == word.size()) {
            out.append(mapped, i);
            return;
        }
    }
    const std::size_t from = out.size();
    out.resize(from + word.size());
    char16_t* const to = out.data() + from;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (c < 0x80) {
            to[i] = ascii[c];
        } else {
            const std::u16string one(1, c);
            to[i] = (upper ? LzUpperCase(one) : LzLowerCase(one)).front();
        }
    }
}

void AppendTokenInCase(std::u16string& out, const TSourceToken* token)
{
    TCaseOption opt;
    if (!TokenCaseOption(token, opt))
        opt = coNoChange;
    const std::u16string_view text = token->SourceCode.view();
    // Every word the writer puts out comes here: the two plain cases of a plain word go straight
    // into the output; variables, quoted names and the capitalising cases take the general road.
    if (text.empty() || opt == coNoChange) {
        out.append(text);
        return;
    }
    if ((opt == coUppercase || opt == coLowercase) && CaseMapsWholeText(token->TokenType)) {
        AppendMappedCase(out, text, opt == coUppercase);
        return;
    }
    AppendConvertedCase(out, text, opt, token->TokenType);
}
