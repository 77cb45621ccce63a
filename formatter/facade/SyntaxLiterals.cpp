// The INTERVAL and character literals of the public syntax view. The grammar
// keeps an interval's words as the constant's tokens (INTERVAL, the value,
// the leading field with its parenthesised precision, then TO and the
// trailing field with its own), and a character literal as one token, its
// N, Q or NQ prefix included.
#include "facade/SyntaxLiterals.h"

#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "tree/Node.h"
#include "tree/QueryNodes.h"

#include <stdexcept>
#include <string_view>

namespace tidewell {
namespace {

bool Is(const TSourceToken* t, std::u16string_view text) { return t && t->SourceCode.view() == text; }

// A field's word with the numbers in the parentheses after it, from raw token k on; k moves past them.
SyntaxNode Field(SyntaxPlaces& at, TLz_Const* c, int& k)
{
    const int n = c->RawTokenCount();
    SyntaxNode f = SyntaxPart(SyntaxKind::IntervalField, {}, at.Of(c->RawToken(k)));
    f.span = f.keyword;
    if (++k < n && Is(c->RawToken(k), u"(")) {
        for (++k; k < n && !Is(c->RawToken(k), u")"); ++k)
            if (!Is(c->RawToken(k), u",")) f.operands.push_back(at.Of(c->RawToken(k)));
        if (k >= n) throw std::logic_error("a precision without its parenthesis");
        f.span.end = at.End(c->RawToken(k++));
    }
    return f;
}

SyntaxNode Interval(SyntaxPlaces& at, TLz_Const* c)
{
    const int n = c->RawTokenCount();
    if (n < 3) throw std::logic_error("an interval without its field");
    SyntaxNode lit = SyntaxPart(SyntaxKind::IntervalLiteral, at.Of(c), at.Of(c->RawToken(0)));
    lit.operands.push_back(at.Of(c->RawToken(1)));
    int k = 2;
    lit.children.push_back(Field(at, c, k));
    if (k < n) {
        if (k + 1 >= n) throw std::logic_error("an interval's TO without its field");
        const SyntaxSpan to = at.Of(c->RawToken(k++));
        SyntaxNode trailing = Field(at, c, k);
        trailing.op = to;
        trailing.span.begin = to.begin;
        lit.children.push_back(std::move(trailing));
    }
    if (k != n) throw std::logic_error("an interval's stray words");
    return lit;
}

// A character literal: its prefix, and the text between its quotes or its q-quote's delimiters. One left
// open runs to the end of the text (its closing quote, or delimiter and quote, missing).
SyntaxNode String(SyntaxPlaces& at, TLz_Const* c)
{
    const std::u16string_view s = c->valtoken->SourceCode.view();
    const size_t quote = s.find(u'\'');
    if (quote == std::u16string_view::npos || quote > 2) throw std::logic_error("a constant that is no character literal");
    const bool q = quote > 0 && (s[quote - 1] == u'q' || s[quote - 1] == u'Q');
    const SyntaxSpan span = at.Of(c->valtoken);
    const size_t inner = q ? 2 : 1;  // the characters that open and close it beside the prefix
    if (s.size() < quote + 2 * inner || s.back() != u'\'') throw std::logic_error("a character literal left open");
    if (q && s[s.size() - 2] != TLzLexerOracle::QQuoteClose(s[quote + 1])) throw std::logic_error("a q-quote left open");
    if (!q) {
        // Quotes inside come in pairs: a run of them at the end after the opening one is odd when it closes.
        size_t run = 0;
        while (run < s.size() - quote - 1 && s[s.size() - 1 - run] == u'\'') ++run;
        if (run % 2 == 0) throw std::logic_error("a character literal left open");
    }
    SyntaxNode lit = SyntaxPart(SyntaxKind::StringLiteral, span);
    if (quote > 0) lit.keyword = {span.begin, span.begin + int(quote)};
    lit.operands.push_back({span.begin + int(quote + inner), span.end - int(inner)});
    return lit;
}

}  // namespace

bool IsShownLiteral(const TLz_Const* c)
{
    switch (c->valtype) {
    case T_String: return c->valtoken != nullptr;
    case T_OracleIntervalYear:
    case T_OracleIntervalMonth:
    case T_OracleIntervalDay:
    case T_OracleIntervalHour:
    case T_OracleIntervalMinute:
    case T_OracleIntervalSecond: return true;
    default: return false;
    }
}

SyntaxNode LiteralPart(SyntaxPlaces& at, TLz_Const* c)
{
    return c->valtype == T_String ? String(at, c) : Interval(at, c);
}

}  // namespace tidewell
