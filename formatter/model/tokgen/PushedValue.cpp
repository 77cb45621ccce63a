/*
 * Rewrites the text of a bison push parser so that it reads the pushed value through a pointer,
 * and refuses any text it does not fully recognise. The checks come first and read only the
 * untouched input: the entry point, the discard hook, then an exact count for every known use of
 * the value. The edits follow in a copy placed in the result, so a refusal never leaves a
 * half-edited parser. The mark inserted at the end is what a second run finds to return the text
 * unchanged.
 */
#include "PushedValue.h"
#include "TextStep.h"

#include <cctype>
#include <vector>

namespace {

const std::string kDone = "/* the pushed value read where it lies */";
const std::string kEntry = "int\nyypush_parse (yypstate *yyps,";
const std::string kDestruct = "yydestruct (const char *yymsg,";
const std::string kName = "yylval";

struct Use {
    std::string from;
    std::string to;
    std::size_t times;
};

// Every use of the look-ahead value in bison's push parser, and what it becomes.
const std::vector<Use>& Uses()
{
    // No replacement contains a pattern of this table, so the order of the edits does not matter
    // and no edit creates a new match.
    static const std::vector<Use> uses = {
        {"YY_INITIAL_VALUE (static YYSTYPE yyval_default;)\n", "", 1},
        {"YYSTYPE yylval YY_INITIAL_VALUE (= yyval_default);", "const YYSTYPE* yylz_pushed = &yylz_no_value;", 1},
        {"        yylval = *yypushed_val;\n", "        yylz_pushed = yypushed_val;\n", 1},
        {"  *++yyvsp = yylval;\n", "  *++yyvsp = *yylz_pushed;\n", 2},
        {"&yylval", "const_cast<YYSTYPE*> (yylz_pushed)", 4},
    };
    return uses;
}

// Occurrences of `name` as a word of its own.
std::size_t CountWord(const std::string& text, const std::string& name)
{
    // The cast is needed because isalnum is undefined for a negative char.
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::size_t n = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !wordChar(text[at - 1])) && (end >= text.size() || !wordChar(text[end])))
            ++n;
    }
    return n;
}

// Whether the discard hook does no more with the value than name it as used.
bool DiscardOnlyNamesTheValue(const std::string& text)
{
    const std::size_t at = text.find(kDestruct);
    if (at == std::string::npos || LzCount(text, kDestruct) != 1)
        return false;
    const std::size_t end = text.find("\n}\n", at);
    if (end == std::string::npos)
        return false;
    const std::string body = text.substr(at, end - at);
    // The three mentions are the parameter itself, YY_USE and the trace line. A fourth would be
    // code working on the value, which the const_cast in the table must not let through.
    return CountWord(body, "yyvaluep") == 3 && body.find("YY_USE (yyvaluep);") != std::string::npos &&
           body.find("YY_SYMBOL_PRINT (yymsg, yykind, yyvaluep, yylocationp);") != std::string::npos;
}

}  // namespace

TLzPushedValueResult LzReadPushedValue(const std::string& text)
{
    TLzPushedValueResult result;
    if (LzStepDoneAlready(text, kDone, result))
        return result;
    if (LzCount(text, kEntry) != 1)
        return LzStepRefused(result, "expected one \"" + kEntry + "\"");
    if (!DiscardOnlyNamesTheValue(text))
        return LzStepRefused(result, "expected a discard hook that does nothing with the value");
    // The comment on bison's pragmas and the YYBACKUP macro name the value too; no grammar uses
    // YYBACKUP (a use would no longer compile).
    std::size_t known = 2;
    for (const Use& use : Uses()) {
        const std::size_t n = LzCount(text, use.from);
        if (n != use.times)
            return LzStepRefused(result, "expected \"" + use.from + "\" " + std::to_string(use.times) + " times, found " +
                                      std::to_string(n));
        // With the table as it stands the sum is 2 + 0 + 1 + 1 + 2 + 4 = 10, so an eleventh yylval
        // anywhere in the text is refused.
        known += n * CountWord(use.from, kName);
    }
    if (CountWord(text, kName) != known)
        return LzStepRefused(result, "the look-ahead value has a use this step does not know");

    std::string& made = result.text;
    made = text;
    for (const Use& use : Uses())
        for (std::size_t at = made.find(use.from); at != std::string::npos; at = made.find(use.from, at + use.to.size()))
            made.replace(at, use.from.size(), use.to);
    // The edits above shift offsets, so the entry is searched again; it was counted once and no
    // edit touches it. The constant lands at file scope, before the function whose pointer starts
    // on it.
    made.insert(made.find(kEntry), kDone + "\nstatic const YYSTYPE yylz_no_value{};\n\n");
    result.ok = true;
    return result;
}
