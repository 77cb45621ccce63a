// A small scanner for the layout tests: cuts SQL into tokens of the kinds the layout engine and
// the text writer look at, with lines and columns, into an owning token list. It also serves as
// the output check's scanner of the generator tests.
#pragma once

#include <cctype>
#include <string>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace layouttest {

// Scan walks the text once from left to right, picks a branch by the character at the current
// place and hands each piece to Append, which builds the token and puts it at the end of the list.
// IsWordChar and IsKeyword decide what counts as a word and whether it is a keyword. Tests then
// fetch tokens by text with Find and compare printable forms made by Show. Character tests are
// guarded by c < 128, because the cctype functions are undefined for values beyond unsigned char.
inline bool IsWordChar(char16_t c) { return c < 128 && (std::isalnum(c) || c == u'_' || c == u'$' || c == u'#'); }

// Folds ASCII letters to lower case and compares the whole word, so "Select" matches but
// "selected" does not. A word missing from this list, such as "null", is scanned as an identifier.
inline bool IsKeyword(const std::u16string& w)
{
    static const char16_t* const words[] = {u"select", u"from", u"where", u"order", u"by", u"and", u"or",
                                            u"group", u"having", u"insert", u"into", u"values", u"update",
                                            u"set", u"delete", u"as", u"union", u"all", u"join", u"on"};
    std::u16string lower;
    for (char16_t c : w)
        lower += c < 128 ? static_cast<char16_t>(std::tolower(c)) : c;
    for (const char16_t* k : words)
        if (lower == k)
            return true;
    return false;
}

// Allocates the token and leaves it to the list, so the list passed in has to own its tokens.
inline TSourceToken* Append(TSourceTokenList& list, const std::u16string& text, TTokenType type, int line = 1,
                            int column = 1)
{
    auto* t = new TSourceToken(nullptr);
    SetTokenFields(t, text, type, column, line, eNotAComment, wtNotAWord);
    t->TokenCode = type == ttIdentifier ? 264 : 1;
    t->Container = &list;
    // Taken before Add, so the position equals the token's index: the first token gets 0.
    t->posinlist = list.Count();
    list.Add(t);
    return t;
}

// Scans `sql` into `list`. Line breaks keep the blanks that follow them, as the library's
// scanners do.
inline void Scan(const std::u16string& sql, TSourceTokenList& list)
{
    std::size_t i = 0;
    int line = 1;
    std::size_t lineStart = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const std::size_t b = i;
        // Columns count from 1. In "ab\n  c" the last line starts at offset 3 and c stands at
        // offset 5, which gives column 3.
        const int col = static_cast<int>(b - lineStart) + 1;
        // Kept apart because a line break or block comment moves line on while it is read; the
        // token records the line it begins on.
        const int startLine = line;
        const char16_t c = sql[i];
        TTokenType type = ttSingleCharOperator;
        if (c == u'\r' || c == u'\n') {
            // One token takes a whole run of breaks and the blanks between and after them, so
            // "\n\n  " is a single ttReturn. Blanks before the first break have already become a
            // ttWhiteSpace token.
            while (i < n && (sql[i] == u'\r' || sql[i] == u'\n' || sql[i] == u' ' || sql[i] == u'\t')) {
                if (sql[i] == u'\n') {
                    ++line;
                    lineStart = i + 1;
                }
                ++i;
            }
            type = ttReturn;
        } else if (c == u' ' || c == u'\t') {
            while (i < n && (sql[i] == u' ' || sql[i] == u'\t'))
                ++i;
            type = ttWhiteSpace;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // Stops in front of the line break, which then becomes a token of its own. This branch
            // has to come before the switch below, which would read two minus signs.
            while (i < n && sql[i] != u'\r' && sql[i] != u'\n')
                ++i;
            type = ttDoublehyphenComment;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const std::size_t e = sql.find(u"*/", i + 2);
            const std::size_t end = e == std::u16string::npos ? n : e + 2;
            for (; i < end; ++i)
                if (sql[i] == u'\n') {
                    ++line;
                    lineStart = i + 1;
                }
            type = ttSlashStarComment;
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n && sql[i] != c)
                ++i;
            // Takes the closing quote if there is one; an unclosed literal ends with the text.
            if (i < n)
                ++i;
            type = c == u'\'' ? ttSQString : ttDQString;
        } else if (c < 128 && std::isdigit(c)) {
            // Digits are tested before IsWordChar, which accepts them too and would turn 1 into an
            // identifier. Dots are taken along, so 1.5 is one token.
            while (i < n && sql[i] < 128 && (std::isdigit(sql[i]) || sql[i] == u'.'))
                ++i;
            type = ttNumber;
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            type = IsKeyword(sql.substr(b, i - b)) ? ttKeyWord : ttIdentifier;
        } else if (c == u'|' && i + 1 < n && sql[i + 1] == u'|') {
            i += 2;
            type = ttConcatenationOP;
        } else {
            ++i;
            switch (c) {
            case u',': type = ttComma; break;
            case u';': type = ttSemicolon; break;
            case u'.': type = ttDot; break;
            case u'(': type = ttOpenBracket; break;
            case u')': type = ttCloseBracket; break;
            case u'-': type = ttMinus; break;
            case u'+': type = ttPlus; break;
            case u'=': type = ttEquals; break;
            case u'*': type = ttMulti; break;
            default: type = ttSingleCharOperator; break;
            }
        }
        // Every branch has moved i past b, so the loop always advances, and the token texts joined
        // in order give back the input.
        Append(list, sql.substr(b, i - b), type, startLine, col);
    }
}

// The first token of the list with the given text, or nil.
inline TSourceToken* Find(const TSourceTokenList& list, const std::u16string& text, int occurrence = 1)
{
    // The count drops only on a match, so occurrence 2 returns the second token with that text.
    // The comparison is case-sensitive.
    for (TSourceToken* t : list)
        if (t->SourceCode == text && --occurrence == 0)
            return t;
    return nullptr;
}

// Readable form of a text for failure messages: CR LF as "|", tabs as "\t".
inline std::string Show(const std::u16string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
            r += '|';
            // Skips the LF of the pair; a CR or LF standing alone is copied unchanged.
            ++i;
        } else if (s[i] == u'\t') {
            r += "\\t";
        } else {
            r += static_cast<char>(s[i] < 128 ? s[i] : '?');
        }
    }
    return r;
}

}  // namespace layouttest
