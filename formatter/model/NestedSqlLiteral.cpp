#include "model/NestedSqlLiteral.h"

#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/DynamicSql.h"
#include "model/NestedRun.h"

namespace {

// The tokens of a text as a check compares them: words in capitals (letter case is layout),
// comments without their blanks, everything else as written; blanks and line breaks left out.
std::vector<std::u16string> CheckedTokens(TDbVendor vendor, const std::u16string& text)
{
    TSourceTokenList tokens(true);
    NewNestedRun(vendor)->ScanInto(nullptr, text, &tokens);
    std::vector<std::u16string> out;
    for (int i = 0; i < tokens.Count(); ++i) {
        const TSourceToken* t = tokens.GetItem(i);
        if (t->TokenCode == 0 || IsWhiteTokenType(t->TokenType))
            continue;
        const std::u16string text = t->SourceCode;
        if (IsCommentTokenType(t->TokenType)) {
            std::u16string folded;
            for (char16_t c : text)
                if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                    folded += c;
            out.push_back(folded);
        } else if (t->TokenType == ttSQString || t->TokenType == ttDQString || t->TokenType == ttDBString ||
                   t->TokenType == ttBRString) {
            out.push_back(text);
        } else {
            out.push_back(LzUpperCase(text));
        }
    }
    return out;
}

}  // namespace

bool SqlLiteralContents(const std::u16string& literal, std::u16string& contents)
{
    std::size_t first = 0;
    if (!literal.empty() && (literal[0] == u'N' || literal[0] == u'n'))
        first = 1;
    if (literal.size() < first + 2 || literal[first] != u'\'' || literal.back() != u'\'')
        return false;
    std::u16string out;
    const std::size_t end = literal.size() - 1;
    for (std::size_t i = first + 1; i < end; ++i) {
        if (literal[i] == u'\'') {
            // Inside a whole literal every quote is doubled.
            if (i + 1 >= end || literal[i + 1] != u'\'')
                return false;
            ++i;
        }
        out += literal[i];
    }
    contents = std::move(out);
    return true;
}

bool ReformatSqlLiteral(TDbVendor vendor, const std::u16string& literal, std::u16string& result)
{
    std::u16string contents;
    if (!SqlLiteralContents(literal, contents) || LzTrim(contents).empty())
        return false;
    std::u16string formatted;
    if (!FormatNestedSql(vendor, contents, formatted))
        return false;
    formatted = LzTrim(formatted);
    if (formatted.empty() || CheckedTokens(vendor, formatted) != CheckedTokens(vendor, contents))
        return false;
    const bool national = literal[0] == u'N' || literal[0] == u'n';
    std::u16string text = u"'" + IndentLines(LzDoubledQuotes(formatted), 1) + u"'";
    if (national)
        text = literal.substr(0, 1) + IndentLines(text, 1);
    result = std::move(text);
    return true;
}
