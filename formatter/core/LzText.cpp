#include "core/LzText.h"
#include "core/LzTextMatch.h"
#include "core/LzUnquote.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <string_view>

#include "core/FmtOpt.h"
#include "core/SourceTokenList.h"

namespace {

bool IsCrOrLf(char16_t c) { return c == u'\r' || c == u'\n'; }

// The case mapping of the C.UTF-8 locale: full Unicode simple case mapping, independent of the
// host program's global locale (the library never changes that).
// Freed when the library is unloaded.
struct CaseLocaleHolder {
    locale_t loc;
    CaseLocaleHolder() : loc(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)))
    {
        // The plain C locale is the fallback where the system has no C.UTF-8. If that fails too,
        // loc stays null and MapCase leaves letters outside ASCII as they are.
        if (!loc)
            loc = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~CaseLocaleHolder()
    {
        if (loc)
            freelocale(loc);
    }
};

locale_t CaseLocale()
{
    // Made on the first call, which MapCase makes only for a character outside ASCII. The language
    // guarantees a single initialisation even when several threads arrive at once.
    static const CaseLocaleHolder holder;
    return holder.loc;
}

// Maps one UTF-16 unit to one unit, never to more or fewer. LzStringReplace and LzSameText depend
// on that, so a mapping that lengthens text must not be brought in here.
char16_t MapCase(char16_t c, bool upper)
{
    // ASCII is answered without the locale, which keeps the common case to a few comparisons.
    // Capitals and small letters lie 32 apart: 'a' is 97 and 'A' is 65.
    if (c < 0x80) {
        if (upper && c >= u'a' && c <= u'z')
            return static_cast<char16_t>(c - 32);
        if (!upper && c >= u'A' && c <= u'Z')
            return static_cast<char16_t>(c + 32);
        return c;
    }
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;  // surrogate halves keep their value
    locale_t loc = CaseLocale();
    if (!loc)
        return c;
    const wint_t r = upper ? towupper_l(static_cast<wint_t>(c), loc) : towlower_l(static_cast<wint_t>(c), loc);
    // A result that does not fit one UTF-16 unit is dropped and the character stays itself, so
    // that the length cannot change.
    return r <= 0xFFFF ? static_cast<char16_t>(r) : c;
}

// Windows-1252 bytes 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

bool StatementTypeInArray(int16_t value, std::initializer_list<TSqlStatementType> values)
{
    return std::any_of(values.begin(), values.end(), [value](TSqlStatementType t) { return t == value; });
}

bool StatementTypeInArray(int16_t value, const std::vector<TSqlStatementType>& values)
{
    return std::any_of(values.begin(), values.end(), [value](TSqlStatementType t) { return t == value; });
}

bool IsCharInArray(uint16_t value, const std::vector<uint16_t>& values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Ignores case. An empty prefix answers false, although every text formally starts with it. A text
// shorter than the prefix compares unequal, so it needs no test of its own.
bool StartsWithText(const std::u16string& prefix, const std::u16string& text)
{
    if (prefix.empty())
        return false;
    const std::u16string p = LzLowerCase(prefix);
    const std::u16string t = LzLowerCase(text);
    return t.compare(0, p.size(), p) == 0;
}

// The wrap scan asks this of every token it passes, and nearly every token has no line break:
// one backward loop over the text, rather than a search of a two-character set per character.
int LastLineLength(std::u16string_view s)
{
    // n stops just behind the last CR or LF, so "ab\r\ncd" gives 2, a text ending in a break gives
    // 0, and a text without one gives its whole length.
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] != u'\n' && s[n - 1] != u'\r')
        --n;
    return static_cast<int>(s.size() - n);
}

int FirstLineLength(std::u16string_view s)
{
    // Only the pair CR LF ends the first line here; a lone CR or LF counts as part of it.
    const auto pos = s.find(u"\r\n");
    return pos == std::u16string::npos ? static_cast<int>(s.size()) : static_cast<int>(pos);
}

// Counts line feeds from the end backwards, stepping over CR and spaces, so "a\r\n \r\n" gives 2.
// Anything else ends the count, a tab included, and a lone CR adds nothing.
int TrailingLineBreakCount(std::u16string_view s)
{
    int n = 0;
    for (auto i = s.size(); i > 0; --i) {
        const char16_t c = s[i - 1];
        if (c == u'\n')
            ++n;
        else if (c != u'\r' && c != u' ')
            break;
    }
    return n;
}

std::u16string EnsureTrailingLineBreak(const std::u16string& s)
{
    // A text without a line feed at its end gets one break. One that has it only loses the blanks
    // behind its last break, so "a\n  " becomes "a\n", and an empty text stays empty.
    if (!s.empty() && TrailingLineBreakCount(s) == 0)
        return s + kLzCrLf;
    return TrimTrailingBlanks(s);
}

int LineFeedCount(std::u16string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), u'\n')); }

std::u16string NormalizeLineBreaks(const std::u16string& s)
{
    if (s.empty())
        return s;
    if (s.size() == 1)
        return IsCrOrLf(s[0]) ? std::u16string(kLzCrLf) : s;
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r') {
            r += kLzCrLf;
            // The LF of a CR LF pair is skipped, so that the pair counts as one break: "\r\n\n" is
            // two breaks, not three.
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (s[i] == u'\n') {
            r += kLzCrLf;
        }
    }
    return r;
}

std::u16string TrimTrailingBlanks(const std::u16string& s)
{
    auto n = s.size();
    // Below 10 takes in the tab (9) but not LF (10), and CR (13) is not matched either, so the
    // trimming stops at a line break. EnsureTrailingLineBreak relies on this to keep the break it
    // found.
    while (n > 0 && (s[n - 1] == u' ' || s[n - 1] < 10))
        --n;
    return s.substr(0, n);
}

std::u16string TrimTrailingWhiteSpace(const std::u16string& s)
{
    auto n = s.size();
    // Unlike TrimTrailingBlanks this also removes line breaks: below 11 includes LF, and CR is
    // named by itself.
    while (n > 0 && (s[n - 1] == u' ' || s[n - 1] == u'\r' || s[n - 1] < 11))
        --n;
    return s.substr(0, n);
}

int TrailingBlankCount(std::u16string_view s)
{
    int n = 0;
    for (auto i = s.size(); i > 0 && (s[i - 1] == u' ' || s[i - 1] == u'\t'); --i)
        ++n;
    return n;
}

std::u16string StripLeadingBlanks(const std::u16string& s, int count)
{
    std::size_t i = 0;
    // Takes off at most count characters, and fewer when the blanks end sooner. A tab counts as
    // one character here, not as its width, and a count of zero or less removes nothing.
    while (static_cast<int>(i) < count && i < s.size() && s[i] <= 32)
        ++i;
    return s.substr(i);
}

// Takes up to count blanks off every line but the first and joins the lines with kLzCrLf. With a
// count of 2, "a\n    b" becomes "a", a break and "  b".
std::u16string UnindentLines(const std::u16string& s, int count)
{
    if (s.empty())
        return s;
    std::vector<std::u16string> lines;
    std::u16string cur;
    bool pending = false;  // a line has started and not yet been stored
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            lines.push_back(cur);
            cur.clear();
            pending = false;
        } else {
            cur += c;
            pending = true;
        }
    }
    // Without the flag a text ending in a line break would gain an empty last line. As it is, the
    // closing break of a text of several lines is not written again.
    if (pending)
        lines.push_back(cur);
    // A text of one line comes back untouched, with the closing break it may have.
    if (lines.size() <= 1)
        return s;
    std::u16string r = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        r += kLzCrLf;
        r += StripLeadingBlanks(lines[i], count);
    }
    return r;
}

int CommentTabWidth()
{
    // A tab counts as one column when there are no options yet, when the output is not indented
    // with tabs, or when the tab size is below 1.
    return GlobalFmtOpt && GlobalFmtOpt->UseTab() && GlobalFmtOpt->TabSize() >= 1 ? GlobalFmtOpt->TabSize() : 1;
}

// A tab always adds the full tabWidth, wherever it stands; it is not rounded to a tab stop.
// TokenTextUnindented measures both the column and the indentation in this way, so the two agree.
int TextWidth(std::u16string_view text, int tabWidth)
{
    int w = 0;
    for (char16_t c : text)
        w += c == u'\t' ? tabWidth : 1;
    return w;
}

int LastLineWidth(std::u16string_view s, int tabWidth)
{
    const auto pos = s.find_last_of(u"\r\n");
    return TextWidth(pos == std::u16string::npos ? s : s.substr(pos + 1), tabWidth);
}

std::u16string TokenTextUnindented(const TSourceToken* token)
{
    if (!token)
        return {};
    // The lines after the first were written relative to the column the comment started in: the
    // width of the text before it on its line, a tab as wide as the output's tabs.
    const int tabWidth = CommentTabWidth();
    auto width = [tabWidth](const std::u16string& text) { return TextWidth(text, tabWidth); };
    int column = 0;
    const TSourceTokenList* list = token->Container;
    // The position must be a valid index of the list that holds the token. The first token, or one
    // without a list, keeps column 0, and then nothing is taken off its lines.
    if (list && token->posinlist > 0 && token->posinlist <= list->Count()) {
        // Walks back over the tokens before this one and adds their widths until one contains a
        // line break. Of that token only the part behind its last break stands on the same line.
        for (int i = token->posinlist - 1; i >= 0; --i) {
            const std::u16string& text = list->GetItem(i)->SourceCode;
            const std::size_t brk = text.find_last_of(u"\r\n");
            if (brk != std::u16string::npos) {
                column += width(text.substr(brk + 1));
                break;
            }
            column += width(text);
        }
    }
    std::u16string r;
    r.reserve(token->SourceCode.size());
    const std::u16string s = token->SourceCode;
    for (std::size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        if (s[i] != u'\n')
            continue;
        // After each line feed, drops leading blanks until column columns are gone or other text
        // begins. A line indented less than the comment's start thus loses only the blanks it has.
        // The tests look one character ahead, because i still stands on the last character dealt
        // with.
        for (int w = 0; i + 1 < s.size() && (s[i + 1] == u' ' || s[i + 1] == u'\t') && w < column; ++i) {
            const int cw = s[i + 1] == u'\t' ? tabWidth : 1;
            // With column 6 and tabs of 4, the first tab brings w to 4 and the second would reach
            // 8, so it is replaced by the 2 blanks that lie beyond the column.
            if (w + cw > column) {
                // A tab across the comment's column: its part beyond the column stays, as blanks.
                r.append(static_cast<std::size_t>(w + cw - column), u' ');
                // The break below skips the loop's own increment, so the tab has to be stepped
                // over here; otherwise it would be copied as well as replaced.
                ++i;
                break;
            }
            w += cw;
        }
    }
    return r;
}

std::u16string AppendWithSpace(const std::u16string& first, const std::u16string& second)
{
    return first.empty() ? second : first + u" " + second;
}

std::u16string PadText(int width, const std::u16string& s, bool padRight)
{
    // A text already as wide as asked is never cut. The width is counted in UTF-16 units.
    if (width <= 0 || static_cast<int>(s.size()) >= width)
        return s;
    const std::u16string pad(static_cast<std::size_t>(width) - s.size(), u' ');
    return padRight ? s + pad : pad + s;
}

void SplitText(const std::u16string& s, const std::u16string& separator, std::vector<std::u16string>& list,
               bool keepEmpty)
{
    // The list is emptied before s is read, so s and separator must not be elements of it.
    list.clear();
    if (separator.empty()) {
        if (!s.empty())
            list.push_back(s);
        return;
    }
    std::size_t start = 0;
    for (auto pos = s.find(separator); pos != std::u16string::npos; pos = s.find(separator, start)) {
        const std::u16string piece = FromAnsi(ToAnsi(s.substr(start, pos - start)));
        if (keepEmpty || !piece.empty())
            list.push_back(piece);
        start = pos + separator.size();
    }
    // A separator at the very end adds no empty last piece, even with keepEmpty: "a,,b," gives
    // "a", "" and "b", or just "a" and "b" without keepEmpty.
    if (start < s.size())
        list.push_back(s.substr(start));
}

std::string ToAnsi(const std::u16string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char16_t c : s) {
        // In these two ranges the byte equals the code point. Only 0x80 to 0x9F differ and need
        // the table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r += static_cast<char>(c);
            continue;
        }
        char out = '?';
        // 0xFFFD marks the bytes that have no character in the table. It is excluded from the
        // match, or a replacement character in the text would turn into the first of those bytes.
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == c && c != 0xFFFD) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        r += out;
    }
    return r;
}

std::u16string FromAnsi(const std::string& s)
{
    std::u16string r;
    r.reserve(s.size());
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        // A byte without a character in the table keeps its value as the code point, 0x81 becoming
        // U+0081, so each byte gives one unit.
        if (b >= 0x80 && b < 0xA0)
            r += kCp1252High[b - 0x80] == 0xFFFD ? static_cast<char16_t>(b) : kCp1252High[b - 0x80];
        else
            r += static_cast<char16_t>(b);
    }
    return r;
}

std::string LeftAsAnsi(const std::u16string& s, int count)
{
    if (count <= 0)
        return {};
    // The count is of UTF-16 units, which ToAnsi turns into as many bytes; substr stops at the end
    // of a shorter text.
    return ToAnsi(s.substr(0, static_cast<std::size_t>(count)));
}

std::u16string TrimSpacesAndChar(const std::u16string& s, char16_t ch)
{
    std::size_t b = 0, e = s.size();
    // Blanks and ch are taken off in any mixture: with ';' as ch, "; a ;;" leaves "a". The bound b
    // < e lets a text made only of such characters end as an empty one.
    while (b < e && (s[b] < 33 || s[b] == ch))
        ++b;
    while (e > b && (s[e - 1] < 33 || s[e - 1] == ch))
        --e;
    return s.substr(b, e - b);
}

std::u16string LzTrim(const std::u16string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] <= 32)
        ++b;
    while (e > b && s[e - 1] <= 32)
        --e;
    return s.substr(b, e - b);
}

// Takes off every layer of enclosing quotes or brackets along with the blanks around and inside
// it, so a quoted [ a ] gives a. The answer points into the caller's text and must not outlive it.
std::u16string_view LzUnquotedView(std::u16string_view t)
{
    auto trim = [&t] {
        while (!t.empty() && t.front() <= 32)
            t.remove_prefix(1);
        while (!t.empty() && t.back() <= 32)
            t.remove_suffix(1);
    };
    trim();
    // At least two characters are needed, so that a single quote mark is not taken as both its
    // opening and its closing. Ends that do not match, such as [a", stay.
    while (t.size() >= 2 && ((t.front() == u'"' && t.back() == u'"') || (t.front() == u'[' && t.back() == u']'))) {
        t = t.substr(1, t.size() - 2);
        trim();
    }
    return t;
}

std::u16string UnquoteName(const std::u16string& s)
{
    // Trimmed and unquoted in place on a view; one copy at the end.
    return std::u16string(LzUnquotedView(s));
}

std::u16string LzLowerCase(std::u16string_view s)
{
    std::u16string r(s);
    for (auto& c : r)
        c = MapCase(c, false);
    return r;
}

std::u16string LzUpperCase(std::u16string_view s)
{
    std::u16string r(s);
    for (auto& c : r)
        c = MapCase(c, true);
    return r;
}

int LzCompareText(std::u16string_view a, std::u16string_view b)
{
    // The order of the two texts in capitals, found letter by letter: names are compared while
    // a statement's model is built, once per table for every name, so no capitalised copies.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Equal units need no mapping, which spares the case lookup for most letters of equal
        // names.
        if (a[i] == b[i])
            continue;
        const char16_t x = MapCase(a[i], true);
        const char16_t y = MapCase(b[i], true);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter one comes first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int LzCompareTextInvariant(std::u16string_view a, std::u16string_view b) { return LzCompareText(a, b); }

// Answers what LzSameText would for the lower case of text, without making the copy. Lowering
// first matters for letters whose capital is another one: the Kelvin sign lowers to k and so
// matches "k" here, while LzSameText compares it with the capital K and answers false.
bool LzLowerCaseIsText(std::u16string_view text, std::u16string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t lower = MapCase(text[i], false);
        if (lower != word[i] && MapCase(lower, true) != MapCase(word[i], true))
            return false;
    }
    return true;
}

bool LzSameText(std::u16string_view a, std::u16string_view b)
{
    // Mapping keeps the length, so texts of different length cannot be equal and are told apart
    // before any letter is compared.
    return a.size() == b.size() && LzCompareText(a, b) == 0;
}

// Blanks are removed everywhere, not only at the ends, so "a b" equals "AB". Both comparisons give
// the same answer, since neither depends on the host's locale.
bool SameTextIgnoringWhitespace(std::u16string_view a, std::u16string_view b, bool invariant)
{
    auto strip = [](std::u16string_view s) {
        std::u16string r;
        for (char16_t c : s)
            if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ')
                r += c;
        return r;
    };
    const auto x = strip(a), y = strip(b);
    return (invariant ? LzCompareTextInvariant(x, y) : LzCompareText(x, y)) == 0;
}

std::u16string LzStringReplace(const std::u16string& s, const std::u16string& oldPattern,
                               const std::u16string& newPattern, bool replaceAll, bool ignoreCase)
{
    if (oldPattern.empty())
        return s;
    // The search runs over the capitals while the output is copied from s, which keeps the case of
    // the parts not replaced. Positions in hay are valid in s only because the mapping is one unit
    // to one unit.
    const std::u16string hay = ignoreCase ? LzUpperCase(s) : s;
    const std::u16string needle = ignoreCase ? LzUpperCase(oldPattern) : oldPattern;
    std::u16string r;
    std::size_t start = 0;
    for (auto pos = hay.find(needle); pos != std::u16string::npos; pos = hay.find(needle, start)) {
        r.append(s, start, pos - start);
        r += newPattern;
        // The search goes on behind the match in the original, so inserted text is not searched
        // again: replacing "aa" by "a" in "aaa" gives "aa".
        start = pos + needle.size();
        if (!replaceAll)
            break;
    }
    r.append(s, start, std::u16string::npos);
    return r;
}

void InsertBeforeChars(std::string& s, char ch, const std::string& chars)
{
    std::string r;
    r.reserve(s.size());
    // The result is built apart from s, so an inserted ch is not itself examined even when chars
    // contains it, as it does in RtfEscape.
    for (char c : s) {
        if (chars.find(c) != std::string::npos)
            r += ch;
        r += c;
    }
    s = r;
}

void RtfHexDigits(unsigned char b, std::string& tmpl)
{
    static const char digits[] = "0123456789abcdef";
    // The digits go to positions 1 and 2 and position 0 is left to the caller: "'00" with byte
    // 0xE9 becomes "'e9".
    if (tmpl.size() < 3)
        tmpl.resize(3, ' ');
    tmpl[1] = digits[b >> 4];
    tmpl[2] = digits[b & 15];
}

void RtfEscapeChars(std::string& s, bool symbolic)
{
    // Runs from the end, because a replacement is longer than the byte it replaces and would shift
    // the positions still to be visited.
    for (auto i = s.size(); i > 0; --i) {
        const auto b = static_cast<unsigned char>(s[i - 1]);
        if (b == 13 || b == 10 || (b >= 32 && b <= 127))
            continue;
        std::string rep;
        // The numbers are Windows-1252 bytes: 149 is the bullet and 160 the no-break space. The
        // text must therefore have been through ToAnsi, not be UTF-8.
        if (symbolic && b == 149) {
            rep = "\\bullet ";
        } else if (symbolic && b == 160) {
            rep = "\\~";
        } else {
            std::string hex = "'00";
            RtfHexDigits(b, hex);
            rep = "\\" + hex;
        }
        s.replace(i - 1, 1, rep);
    }
}

std::string RtfEscape(const std::string& s, bool keepBraces, bool symbolic)
{
    std::string r(s);
    // Must come before RtfEscapeChars, whose own backslashes would otherwise be doubled. With
    // keepBraces, backslashes stay unescaped too, so the text may carry RTF control words.
    if (!keepBraces)
        InsertBeforeChars(r, '\\', "\\{}");
    RtfEscapeChars(r, symbolic);
    return r;
}

int ColorToRGBValue(int32_t colour)
{
    // System colours (high bit set, low byte the system colour index) resolve to the classic
    // desktop defaults: this library runs without a windowing system.
    static const int32_t kSystemDefaults[] = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xC8D0D4};
    if (colour < 0) {
        // The value 0x80000005 is negative and has index 5, which gives 0xFFFFFF. An index beyond
        // the table gives 0.
        const int idx = colour & 0xFF;
        if (idx < static_cast<int>(sizeof kSystemDefaults / sizeof kSystemDefaults[0]))
            return kSystemDefaults[idx];
        return 0;
    }
    return colour;
}

std::u16string HighlightElementName(int element)
{
    static const char16_t* const kNames[] = {
        u"Identifer",       u"Number",          u"Symbol",           u"Function",           u"BuiltInFunction",
        u"Datatype",        u"Parameter",       u"sqlvar",           u"Standardkeyword",    u"SQString",
        u"DQString",        u"Comment_dh",      u"Comment_ss",       u"openbracket",        u"closebracket",
        u"Mssqlsystemvar",  u"Oraclerem",       u"Oraclesqlplus",    u"Oracleexception",    u"Oraclepackage",
        u"Oraclecommand",   u"bindvar",         u"Vendordbkeyword",  u"Oracleplsqlkeyword", u"Oracleplsqlmethod",
        u"DelimitedIdentifier", u"Comment_sign", u"Mssqlst1",        u"Mssqlst2",           u"Mssqlst3",
        u"Sybasesystemobj", u"Sybasest",        u"Sybaseglobalvar",  u"UserCustomized"};
    // The bound is written by hand for the 34 names, which are found by position. A new name has
    // to go at the end and raise the bound with it.
    if (element < 0 || element > 33)
        return u"unknown";
    return kNames[element];
}

std::u16string XmlEscape(std::u16string_view s)
{
    std::u16string r;
    r.reserve(s.size());
    for (char16_t c : s) {
        // Looks at each character of the input once, so the ampersands it writes are not escaped
        // again, while an entity already in the text is. The apostrophe stays, so an attribute
        // holding the result has to be in double quotes.
        switch (c) {
        case u'&': r += u"&amp;"; break;
        case u'<': r += u"&lt;"; break;
        case u'>': r += u"&gt;"; break;
        case u'"': r += u"&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::u16string XmlCdata(std::u16string_view s)
{
    std::u16string r = u"<![CDATA[";
    // The end mark of a section cannot stand inside it, so each one is split between two sections:
    // the brackets close the first and the greater-than sign opens the next. Going on at + 2 keeps
    // that sign in s, and without its brackets it cannot match again.
    for (std::size_t at; (at = s.find(u"]]>")) != std::u16string_view::npos; s = s.substr(at + 2)) {
        r.append(s.substr(0, at + 2));
        r += u"]]><![CDATA[";
    }
    r.append(s);
    return r + u"]]>";
}

std::u16string Utf8ToU16(const std::string& s)
{
    std::u16string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        // The defaults serve a byte that starts no sequence and a sequence cut off by the end of
        // the text: one replacement character, and reading goes on with the very next byte.
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 6 && i + 1 < s.size()) {
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b >> 4) == 14 && i + 2 < s.size()) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((b >> 3) == 30 && i + 3 < s.size()) {
            cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        i += len;
        // Characters above the basic plane take two units: F0 9F 98 80 is U+1F600, less 0x10000 is
        // 0xF600, giving D83D and DE00. Values above 0x10FFFF become U+FFFD.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            r += static_cast<char16_t>(0xD800 + (cp >> 10));
            r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            r += static_cast<char16_t>(cp <= 0xFFFF ? cp : 0xFFFD);
        }
    }
    return r;
}

std::string U16ToUtf8(const std::u16string& s)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        // A high surrogate followed by a low one is joined into one code point, and the low one is
        // skipped: D83D DE00 becomes U+1F600 and is written in four bytes.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        }
        if (cp < 0x80) {
            r += static_cast<char>(cp);
        } else if (cp < 0x800) {
            r += static_cast<char>(0xC0 | (cp >> 6));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            r += static_cast<char>(0xE0 | (cp >> 12));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (cp >> 18));
            r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return r;
}

std::u16string FirstCommentWord(const std::u16string& comment)
{
    const std::u16string t = LzTrim(comment);
    std::size_t i = 0;
    // Skips the dashes that open a line comment and the spaces after them, so "-- begin_no_format
    // x" gives "begin_no_format". The word runs to the next space or line break; a tab does not
    // end it.
    while (i < t.size() && (t[i] == u'-' || t[i] == u' '))
        ++i;
    std::size_t e = i;
    while (e < t.size() && t[e] != u' ' && t[e] != u'\n' && t[e] != u'\r')
        ++e;
    return t.substr(i, e - i);
}

bool IsNoFormatMarker(const std::u16string& comment, bool enabled, bool begin)
{
    if (!enabled)
        return false;
    // The whole first word has to match, in any case of letters; further text behind it is
    // allowed.
    return LzSameText(LzLowerCase(FirstCommentWord(comment)), begin ? u"begin_no_format" : u"end_no_format");
}
