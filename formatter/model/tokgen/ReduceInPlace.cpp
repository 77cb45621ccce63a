#include "ReduceInPlace.h"
#include "TextStep.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {

const std::string kCopyIn = "\n  yyval = yyvsp[1-yylen];\n";
const std::string kCopyOut = "\n  *++yyvsp = yyval;\n";
const std::string kSwitch = "switch (yyn)\n";
const std::string kDefault = "default: break;\n";
const std::string kTrace = "&yyval, &yyloc);";
const std::string kLengths = "yyr2[] =\n{";
const std::string kDone = "/* values built in place */";
const std::string kReadOnly = "static_cast<const YYSTYPE&>";

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Whether `code` names $$ as a word of its own.
bool NamesResult(const std::string& code)
{
    for (std::size_t at = code.find("yyval"); at != std::string::npos; at = code.find("yyval", at + 1)) {
        const bool before = at > 0 && IsWordChar(code[at - 1]);
        const bool after = at + 5 < code.size() && IsWordChar(code[at + 5]);
        if (!before && !after)
            return true;
    }
    return false;
}

// Whether the text at `p` (after blanks) assigns to or steps what stands before it.
bool ChangesWhatPrecedes(const std::string& code, std::size_t p)
{
    while (p < code.size() && IsBlank(code[p]))
        ++p;
    const std::string next = code.substr(p, 3);
    if (next.empty())
        return false;
    if (next[0] == '=')
        return next.size() < 2 || next[1] != '=';
    if (next.rfind("++", 0) == 0 || next.rfind("--", 0) == 0 || next == "<<=" || next == ">>=")
        return true;
    return next.size() >= 2 && next[1] == '=' && std::string("+-*/%&|^").find(next[0]) != std::string::npos;
}

// Reads the stack uses of `code` for a rule whose result goes to slot `first` (1 - its length):
// false when a use is not a plain "yyvsp[<number>]" or one takes a slot's address or steps it,
// or when `code` may change slot `first` as written (assigned, whole or a field). Otherwise
// `out` is `code` with every use of slot `first` read through a const reference, so that a
// change of it the text does not show (a non-const reference handed on) does not compile.
bool ReadsFirstSlotOnly(const std::string& code, int first, std::string& out)
{
    out.clear();
    std::size_t copied = 0;
    for (std::size_t at = code.find("yyvsp"); at != std::string::npos; at = code.find("yyvsp", at + 1)) {
        if (at > 0 && IsWordChar(code[at - 1]))
            continue;
        std::size_t q = at;
        while (q > 0 && IsBlank(code[q - 1]))
            --q;
        if (q > 0 && code[q - 1] == '&' && !(q > 1 && code[q - 2] == '&'))
            return false;
        if (q > 1 && ((code[q - 1] == '+' && code[q - 2] == '+') || (code[q - 1] == '-' && code[q - 2] == '-')))
            return false;
        std::size_t p = at + 5;
        if (p >= code.size() || code[p] != '[')
            return false;
        ++p;
        const bool negative = p < code.size() && code[p] == '-';
        if (negative)
            ++p;
        const std::size_t digits = p;
        while (p < code.size() && std::isdigit(static_cast<unsigned char>(code[p])))
            ++p;
        if (p == digits || p >= code.size() || code[p] != ']' || p - digits > 4)
            return false;
        const int index = (negative ? -1 : 1) * std::stoi(code.substr(digits, p - digits));
        const std::size_t end = p + 1;
        if (index != first)
            continue;
        std::size_t after = end;
        if (after < code.size() && code[after] == '.') {
            ++after;
            while (after < code.size() && IsWordChar(code[after]))
                ++after;
        }
        if (ChangesWhatPrecedes(code, after))
            return false;
        out += code.substr(copied, at - copied);
        out += kReadOnly + "(" + code.substr(at, end - at) + ")";
        copied = end;
    }
    out += code.substr(copied);
    return true;
}

// The statements of an action without its #line lines.
std::string Statements(const std::string& action)
{
    std::string kept;
    std::istringstream lines(action);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("#line ", 0) != 0)
            kept += line + "\n";
    const std::size_t b = kept.find_first_not_of(" \t\n");
    if (b == std::string::npos)
        return {};
    return kept.substr(b, kept.find_last_not_of(" \t\n") + 1 - b);
}

// An action that is one assignment to $$ or to one field of it, "{ yyval.yyTLz_Node = f($2); }":
// its target ("yyval" or "yyval.<field>") and right side; false for any other action.
bool SplitResultAssignment(const std::string& action, std::string& target, std::string& right)
{
    const std::string s = Statements(action);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}')
        return false;
    const std::size_t b = s.find_first_not_of(" \t\n", 1);
    const std::size_t e = s.find_last_not_of(" \t\n", s.size() - 2);
    if (b == std::string::npos || e == std::string::npos || e < b || s[e] != ';' || s.compare(b, 5, "yyval") != 0)
        return false;
    std::size_t p = b + 5;
    if (p < s.size() && s[p] == '.') {
        ++p;
        const std::size_t name = p;
        while (p < s.size() && IsWordChar(s[p]))
            ++p;
        if (p == name)
            return false;
    } else if (p < s.size() && IsWordChar(s[p])) {
        return false;
    }
    target = s.substr(b, p - b);
    while (p < s.size() && IsBlank(s[p]))
        ++p;
    if (p + 1 >= s.size() || s[p] != '=' || s[p + 1] == '=')
        return false;
    right = s.substr(p + 1, e - p - 1);
    return right.find(';') == std::string::npos;
}

}  // namespace

TLzReduceInPlaceResult LzReduceInPlace(const std::string& text)
{
    TLzReduceInPlaceResult result;
    if (LzStepDoneAlready(text, kDone, result))
        return result;
    for (const std::string* part : {&kCopyIn, &kCopyOut, &kSwitch, &kDefault}) {
        const std::size_t n = LzCount(text, *part);
        if (n != 1)
            return LzStepRefused(result, "expected one \"" + *part + "\", found " + std::to_string(n));
    }
    std::vector<int> lengths;
    if (!LzRuleLengths(text, lengths))
        return LzStepRefused(result, "expected one table of rule lengths \"" + kLengths + "\" of small numbers");
    const std::size_t copyIn = text.find(kCopyIn);
    const std::size_t open = text.find(kSwitch);
    const std::size_t copyOut = text.find(kCopyOut);
    // The default's line, from its start (its indent depends on the skeleton's blocks).
    std::size_t close = text.find(kDefault);
    while (close > 0 && text[close - 1] == ' ')
        --close;
    if (!(copyIn < open && open < close && close < copyOut) || text[close - 1] != '\n')
        return LzStepRefused(result, "the reduction's copies and switch are not in the expected order");
    // The cases start on the line after the switch's brace.
    const std::size_t brace = text.find('\n', open + kSwitch.size());
    if (brace == std::string::npos ||
        text.substr(open + kSwitch.size(), brace - open - kSwitch.size()).find_first_not_of(" {") != std::string::npos)
        return LzStepRefused(result, "expected the reduction switch's brace on the line after it");
    const std::size_t trace = text.find(kTrace, close);
    if (trace == std::string::npos || trace > copyOut)
        return LzStepRefused(result, "expected the reduction's trace between the switch and the push");

    // The cases: each starts at a line "  case N: /* ..." and ends at the next one (or the default).
    const std::size_t bodyStart = brace + 1;
    const std::string body = text.substr(bodyStart, close - bodyStart);
    std::vector<std::size_t> starts;
    if (body.rfind("  case ", 0) == 0)
        starts.push_back(0);
    for (std::size_t at = body.find("\n  case "); at != std::string::npos; at = body.find("\n  case ", at + 1))
        starts.push_back(at + 1);
    if (body.substr(0, starts.empty() ? body.size() : starts.front()).find_first_not_of(" \t\n") != std::string::npos)
        return LzStepRefused(result, "expected only cases in the reduction switch");
    std::string out;
    out.reserve(body.size() + starts.size() * 64);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t from = starts[i];
        const std::size_t to = i + 1 < starts.size() ? starts[i + 1] : body.size();
        const std::string one = body.substr(from, to - from);
        const std::size_t lineEnd = one.find('\n');
        const std::size_t brk = one.rfind("\n    break;\n");
        std::size_t digit = 7;
        while (digit < one.size() && std::isdigit(static_cast<unsigned char>(one[digit])))
            ++digit;
        if (one.rfind("  case ", 0) != 0 || digit == 7 || digit > 12 || one.compare(digit, 4, ": /*") != 0 ||
            lineEnd == std::string::npos || brk == std::string::npos || brk < lineEnd)
            return LzStepRefused(result, "a case of the reduction switch is not as expected: " + one.substr(0, lineEnd));
        const std::size_t rule = static_cast<std::size_t>(std::stoi(one.substr(7, digit - 7)));
        if (rule >= lengths.size())
            return LzStepRefused(result, "a case of the reduction switch has no rule length: " + one.substr(0, lineEnd));
        // $1's slot, where the result goes (for an empty rule the free slot above the top).
        const int first = 1 - lengths[rule];
        const std::string slot = "yyvsp[" + std::to_string(first) + "]";
        const std::string action = one.substr(lineEnd, brk - lineEnd);
        std::string readOnly;
        if (!NamesResult(action) && ReadsFirstSlotOnly(action, first, readOnly)) {
            out += one.substr(0, lineEnd) + readOnly + one.substr(brk);
            ++result.inPlace;
            continue;
        }
        std::string target;
        std::string right;
        if (SplitResultAssignment(action, target, right) && !NamesResult(right) &&
            ReadsFirstSlotOnly(right, first, readOnly)) {
            // Only the one statement changes: the #line lines around it stay.
            const std::size_t at = action.find(target);
            const std::size_t semicolon = action.find(';', at);
            out += one.substr(0, lineEnd) + action.substr(0, at) + slot + target.substr(5) + " =" + readOnly +
                   action.substr(semicolon) + one.substr(brk);
            ++result.inPlace;
            continue;
        }
        out += one.substr(0, lineEnd + 1);
        out += "    yyval = " + slot + ";\n";
        out += one.substr(lineEnd + 1, brk + 1 - (lineEnd + 1));
        out += "    " + slot + " = yyval;\n";
        out += one.substr(brk + 1);
        ++result.copying;
    }

    std::string& made = result.text;
    made.reserve(text.size() + out.size() - body.size() + 256);
    made += text.substr(0, copyIn);
    made += "\n  " + kDone + "\n";
    made += text.substr(copyIn + kCopyIn.size(), bodyStart - (copyIn + kCopyIn.size()));
    made += out;
    made += text.substr(close, trace - close);
    made += "&yyvsp[1-yylen], &yyloc);";
    made += text.substr(trace + kTrace.size(), copyOut - (trace + kTrace.size()));
    made += "\n  ++yyvsp;\n";
    made += text.substr(copyOut + kCopyOut.size());
    result.ok = true;
    return result;
}
