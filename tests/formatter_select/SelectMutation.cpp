/*
 * Turns SQL text into randomly altered variants and checks how the formatter copes with them. A
 * text is scanned once into tokens, the mutators edit that list in place, and the pieces are
 * joined back into text. The caller's generator makes every random choice, so adding a draw, or an
 * entry to a table drawn from, changes what a given seed produces afterwards. The check formats a
 * text, compares its words with the answer's, then formats the answer again.
 */
#include "SelectMutation.h"

#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"
#include "facade/Korvel.h"

std::vector<MutationToken> MutationTokens(const std::u16string& text)
{
    TSourceTokenList list(true);
    TKorvel lexer(DbVOracle);
    lexer.ParseStrToTokenList(nullptr, text, &list, csOriginal, true);
    std::vector<MutationToken> tokens;
    for (int i = 0; i < list.Count(); ++i) {
        TSourceToken* t = list.GetItem(i);
        MutationToken m;
        m.text = t->SourceCode;
        m.blank = t->TokenType == ttReturn || t->TokenType == ttWhiteSpace;
        m.comment = IsCommentTokenType(t->TokenType);
        // Quoted names are left out because a change of letter case inside the quotes would make
        // them different names. The empty test must come before the look at the first character.
        m.word = !t->insqlpluscmd && (t->TokenType == ttKeyWord || t->TokenType == ttIdentifier) && !m.text.empty() &&
                 m.text[0] != u'"';
        tokens.push_back(std::move(m));
    }
    return tokens;
}

namespace {

// Nothing is put between the tokens, so blanks survive only as tokens of their own, and neighbours
// left without one are written against each other.
std::u16string Joined(const std::vector<MutationToken>& tokens)
{
    std::u16string s;
    for (const MutationToken& t : tokens)
        s += t.text;
    return s;
}

template <typename T>
const T& Pick(const std::vector<T>& from, std::mt19937& random)
{
    // The bounds are inclusive and the list must not be empty: with size 0, size() - 1 wraps to
    // the largest value. Callers test their candidate lists first.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Needs a size of at least 1. Callers pass tokens.size() + 1, so the result can equal
// tokens.size(), which inserts after the last token.
std::size_t Index(std::size_t size, std::mt19937& random)
{
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
}

// A "\r\n" counts through its '\n'; a lone '\r' does not.
bool HasLineBreak(const std::u16string& s) { return s.find(u'\n') != std::u16string::npos; }

// True when the tokens either side of position `at` (a gap between tokens) would be read as one
// without a blank between them.
bool NeedsBlank(const std::vector<MutationToken>& tokens, std::size_t at)
{
    if (at == 0 || at >= tokens.size())
        return false;
    const std::u16string& before = tokens[at - 1].text;
    const std::u16string& after = tokens[at].text;
    if (before.empty() || after.empty())
        return false;
    return LzTokensRunTogether(before.back(), after.front());
}

// Layout-only changes: the scanner reads the same tokens from the result.
void MutateLayout(std::vector<MutationToken>& tokens, std::mt19937& random)
{
    static const std::vector<std::u16string> blanks = {u" ", u"  ", u"\n", u"\n\n", u"\t", u" \n    ", u"\r\n", u"\n  \n"};
    // Exactly the line comments end in '\n' here. The comment case below tells the two kinds apart
    // by that last character, so a new entry must keep to it.
    static const std::vector<std::u16string> comments = {
        u"/* c */", u"/* a\n   b */", u"/*x*/", u"-- c\n", u"/* one\n      two\n  three */", u"--\n", u"/**/"};
    // One change is drawn per call; when it finds no candidate, the tokens stay as they were.
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: {  // another blank where there is one (not the line break that ends a line comment or a command)
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].blank && !HasLineBreak(tokens[i].text))
                at.push_back(i);
        if (!at.empty())
            tokens[Pick(at, random)].text = Pick(blanks, random);
        break;
    }
    case 1: {  // a blank dropped where the neighbours stay apart
        std::vector<std::size_t> at;
        // The bounds guarantee a token on both sides, so a blank at either end of the text is
        // never dropped.
        for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
            if (tokens[i].blank && !HasLineBreak(tokens[i].text) && !tokens[i - 1].blank && !tokens[i + 1].blank) {
                // The pair shows the neighbours as they would stand once the blank is gone: for
                // "a", " ", "b" it holds "a", "b", and gap 1 compares 'a' with 'b'.
                std::vector<MutationToken> pair = {tokens[i - 1], tokens[i + 1]};
                if (!NeedsBlank(pair, 1))
                    at.push_back(i);
            }
        if (!at.empty())
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(Pick(at, random)));
        break;
    }
    case 2: {  // a comment between two tokens
        const std::size_t at = Index(tokens.size() + 1, random);
        std::u16string c = Pick(comments, random);
        MutationToken m;
        m.comment = true;
        m.text = c;
        std::vector<MutationToken> ins = {m};
        // Half the time a space goes in front; otherwise the comment directly touches whatever
        // precedes it.
        if (std::uniform_int_distribution<int>(0, 1)(random)) {
            MutationToken b;
            b.blank = true;
            b.text = u" ";
            ins.insert(ins.begin(), b);
        }
        // A line comment ends its line; a block comment keeps its neighbours apart.
        if (c.back() != u'\n') {
            MutationToken b;
            b.blank = true;
            b.text = Pick(blanks, random);
            ins.push_back(b);
        }
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
        break;
    }
    case 3: {  // a word's letter case changed
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].word)
                at.push_back(i);
        if (at.empty())
            break;
        std::u16string& w = tokens[Pick(at, random)].text;
        const int mode = std::uniform_int_distribution<int>(0, 2)(random);
        // Mode 0 raises, mode 1 lowers and mode 2 alternates from a capital: "emp" becomes "EmP".
        // Only ASCII letters change, as their two cases lie 32 apart.
        for (std::size_t i = 0; i < w.size(); ++i) {
            char16_t& c = w[i];
            const bool upper = mode == 0 || (mode == 2 && i % 2 == 0);
            if (upper && c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - 32);
            else if (!upper && c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + 32);
        }
        break;
    }
    default: {  // a line break between two tokens on a line
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].blank && !HasLineBreak(tokens[i].text))
                at.push_back(i);
        // The blank now holds a line break, so later rounds no longer choose it for replacing or
        // dropping.
        if (!at.empty())
            tokens[Pick(at, random)].text = std::uniform_int_distribution<int>(0, 1)(random) ? u"\n" : u"\n\n   ";
        break;
    }
    }
}

// Token changes: the text may no longer be valid.
void MutateTokens(std::vector<MutationToken>& tokens, std::mt19937& random)
{
    static const std::vector<std::u16string> inserts = {
        u"(", u")", u",", u";", u";;", u"\n;;\n", u"select", u"from", u"/", u"\n/\n", u"*", u"1", u"'x'", u"||", u"+",
        u"&v", u":b", u"2d", u"1e3f", u"case", u"end", u"with", u"union all", u"\"Q\"", u"-", u"@", u".", u"=", u"a"};
    // Positions of everything but blanks, comments included.
    std::vector<std::size_t> code;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].blank)
            code.push_back(i);
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
        if (!code.empty())
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(Pick(code, random)));
        break;
    case 1:
        if (!code.empty()) {
            const MutationToken t = tokens[Pick(code, random)];
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(Index(tokens.size() + 1, random)), t);
        }
        break;
    case 2:
        if (code.size() > 1) {
            const std::size_t from = Pick(code, random);
            // Copied before the erase, which shifts the later tokens. The target is drawn from the
            // shortened list, so the token can land back where it was.
            const MutationToken t = tokens[from];
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from));
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(Index(tokens.size() + 1, random)), t);
        }
        break;
    default: {
        MutationToken t;
        // The spaces belong to the token's own text and no kind is set, so later layout rounds
        // neither alter those spaces nor change the letter case of an inserted word.
        t.text = std::u16string(u" ") + Pick(inserts, random) + u" ";
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(Index(tokens.size() + 1, random)), t);
        break;
    }
    }
}

}  // namespace

std::u16string Mutate(const std::u16string& text, std::mt19937& random, bool layoutOnly)
{
    std::vector<MutationToken> tokens = MutationTokens(text);
    if (tokens.empty())
        return text;
    const int count = std::uniform_int_distribution<int>(1, 4)(random);
    // Token changes can drop the last token, which ends the rounds early.
    for (int i = 0; i < count && !tokens.empty(); ++i) {
        // Without layoutOnly, a round still has two chances in three of being a layout change, so
        // such a text may end up with no token change at all.
        if (layoutOnly || std::uniform_int_distribution<int>(0, 2)(random) > 0)
            MutateLayout(tokens, random);
        else
            MutateTokens(tokens, random);
    }
    return Joined(tokens);
}

const std::vector<TIniSettings>& CheckedLayouts()
{
    // Tests and the fuzz program address these by position, so reordering them would check
    // recorded inputs under the wrong layout.
    static const std::vector<TIniSettings> layouts = {
        {},
        {{"KeywordAlign", "1"}, {"SelectAndOrLineBreak", "1"}, {"SelectColumnListStyle", "1"},
         {"SelectFromClauseStyle", "1"}, {"CapitalizationKeywords", "1"}, {"CapitalizationIdentifier", "0"}},
        {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"}, {"SelectFromClauseInNewLine", "1"},
         {"SelectWhereClauseInNewline", "1"}, {"SelectAndOrUnderWhere", "1"}, {"SelectJoinClauseInNewLine", "0"},
         {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}},
    };
    return layouts;
}

// Returns the first fault found. The fuzz program groups failures by the text before the first
// colon, so each message needs its own wording there.
std::string CheckFormatting(const std::u16string& input, const TIniSettings& settings)
{
    const std::u16string answer = FormatOracle(input, settings);
    // An answer equal to NotValid(input) passes, since token changes may break the SQL.
    if (answer == NotValid(input))
        return {};
    if (answer.empty() && !input.empty())
        return "empty answer";
    if (Words(answer) != Words(input))
        return "tokens changed:\n" + Utf8(answer);
    if (CodeAfterLineComment(answer))
        return "code after a line comment:\n" + Utf8(answer);
    const std::u16string again = FormatOracle(answer, settings);
    if (again != answer)
        return "second pass differs:\n" + Utf8(answer) + "----- second pass:\n" + Utf8(again);
    return {};
}

std::vector<std::u16string> MutationSeeds()
{
    // Climbs two folders from the select data, to the one expected to hold the formatter_*
    // folders.
    const std::string tests = std::string(TIDEWELL_SELECT_DATA) + "/../..";
    const std::pair<const char*, const char*> files[] = {
        {"formatter_select/data", "oracle_queries.sql"},    {"formatter_dml/data", "oracle_dml.sql"},
        {"formatter_ddl/data", "oracle_schema.sql"},        {"formatter_ddl/data", "oracle_schema_objects.sql"},
        {"formatter_plsql/data", "deploy_blocks.sql"},
    };
    // The order of files and cases decides which text a drawn index means. An empty result makes
    // the fuzz program stop with exit code 2.
    std::vector<std::u16string> seeds;
    for (const auto& [dir, file] : files)
        for (std::u16string& c : ReadCases(tests + "/" + dir, file))
            seeds.push_back(std::move(c));
    return seeds;
}
