/*
 * Strips the quotes from one whole SQL string literal, turning each doubled quote inside it into a
 * single one, and refuses any text that is not exactly one literal.
 */
#include "model/NestedSqlLiteral.h"

bool SqlLiteralContents(const std::u16string& literal, std::u16string& contents)
{
    std::size_t first = 0;
    if (!literal.empty() && (literal[0] == u'N' || literal[0] == u'n'))
        first = 1;
    // Room for two quotes is required, so a lone ' cannot serve as opener and closer at once.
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
    // Set only on success: a refused literal leaves the caller's string as it was.
    contents = std::move(out);
    return true;
}
