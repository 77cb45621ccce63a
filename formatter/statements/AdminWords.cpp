// The clause lines and option keywords of administrative statements kept as runs of words
// (see AdminWords.h).
#include "statements/AdminWords.h"

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"

namespace {

// A quoted name is told by its first character, so [WITH] or "WITH" is never taken for the word
// WITH. The empty test must come before front(), which needs at least one character.
bool IsBareWord(const TSourceToken* t)
{
    if (t->TokenType != ttIdentifier && t->TokenType != ttKeyWord)
        return false;
    const std::u16string_view s = t->SourceCode;
    return !s.empty() && s.front() != u'[' && s.front() != u'"' && s.front() != u'`';
}

}  // namespace

bool LzIsOneOfWords(const TSourceToken* t, std::initializer_list<const char16_t*> words)
{
    if (!t)
        return false;
    for (const char16_t* w : words)
        if (LzCompareTextInvariant(t->SourceCode, w) == 0)
            return true;
    return false;
}

// The result points to the statement's own tokens, so later marks on these words change the
// statement itself. With blanks and comments gone, neighbours in the vector are neighbours in the
// syntax, which the layout's looks at the previous and next word rely on.
std::vector<TSourceToken*> LzAdminSolidWords(const std::vector<TSourceToken*>& tokens)
{
    std::vector<TSourceToken*> words;
    for (TSourceToken* t : tokens)
        if (t && IsSolidTokenType(t->TokenType) && t->TokenCode != 0)
            words.push_back(t);
    if (!words.empty() && words.back()->TokenType == ttSemicolon)
        words.pop_back();
    return words;
}

static void LzMarkAdminOptionWords(const std::vector<TSourceToken*>& words, const TLzAdminWords& rules)
{
    // Starts at the first word, not after the head, so an option word in the head becomes a
    // keyword too.
    for (std::size_t i = 0; i < words.size(); ++i) {
        TSourceToken* t = words[i];
        // A word of a dotted name names something, whatever its text.
        const bool dotted = (i > 0 && words[i - 1]->TokenType == ttDot) ||
                            (i + 1 < words.size() && words[i + 1]->TokenType == ttDot);
        if (t->TokenType == ttIdentifier && !dotted && IsBareWord(t) && LzIsOneOfWords(t, rules.options))
            t->TokenType = ttKeyWord;
    }
}

static void LzLayOutAdminWords(const std::vector<TSourceToken*>& words, const TLzAdminWords& rules, std::size_t head,
                        int indent)
{
    int depth = 0;
    bool previousBroke = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        TSourceToken* t = words[i];
        if (t->TokenType == ttOpenBracket) {
            ++depth;
        } else if (t->TokenType == ttCloseBracket) {
            // Held at 0, because a negative depth would keep later clause words from breaking.
            depth = depth > 0 ? depth - 1 : 0;
        }
        const TSourceToken* prev = i > 0 ? words[i - 1] : nullptr;
        const bool afterValueMark = prev && (prev->TokenType == ttEquals || prev->TokenType == ttComma ||
                                             prev->TokenType == ttDot || prev->TokenType == ttOpenBracket);
        const bool clause = i >= head && depth == 0 && !afterValueMark && IsBareWord(t) &&
                            LzIsOneOfWords(t, rules.clauses);
        if (clause && !previousBroke) {
            t->Setpp_linebreakbefore(1);
            t->Setpp_spacebefore(indent);
            // With clause words FOR, VALUES and TO in a row, FOR breaks, VALUES stays on its line
            // and clears the flag, and TO breaks again. A word listed in alone leaves the flag
            // clear, so the next clause word breaks at once.
            previousBroke = !LzIsOneOfWords(t, rules.alone);
            // The option tail keeps the rest of the statement on its lines.
            if (LzIsOneOfWords(t, rules.tail))
                return;
            continue;
        }
        previousBroke = false;
    }
}

void LzLayOutAdminStatement(const std::vector<TSourceToken*>& words, const TLzAdminWords& rules, std::size_t head)
{
    LzMarkAdminOptionWords(words, rules);
    const int indent = GlobalFmtOpt->IndentLen();
    // A negative indent option counts as 0.
    LzLayOutAdminWords(words, rules, head, indent > 0 ? indent : 0);
}

bool LzAdminWordsAreWhole(const std::vector<TSourceToken*>& words, std::size_t head)
{
    if (words.size() < head)
        return false;
    int depth = 0;
    for (const TSourceToken* t : words) {
        // The check runs at every closing bracket, not just on the total: ")(" balances in number
        // but is refused at its first token. An opening bracket left unclosed shows as a depth
        // above 0 at the end.
        if (t->TokenType == ttOpenBracket)
            ++depth;
        else if (t->TokenType == ttCloseBracket && --depth < 0)
            return false;
    }
    return depth == 0;
}
