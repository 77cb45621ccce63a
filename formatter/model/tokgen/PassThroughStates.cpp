/*
 * Edits the text of a bison parser by finding fixed snippets in it and splicing new code between
 * them. LzPassThroughStates first reads the rule lengths and the numbered cases of the reduction
 * switch, then checks that the shift and goto blocks have the expected shape, and only then
 * assembles the result from slices of the input. The checks must come first, since the slices are
 * cut at the offsets they cover.
 */
#include "PassThroughStates.h"
#include "TextStep.h"

#include <cctype>
#include <set>
#include <vector>

namespace {

// Written into the output by Tables and looked for at the start of the step, so an adjusted parser
// is recognised on a second run.
const std::string kDone = "/* pass-through states taken at once */";
const std::string kLengths = "yyr2[] =\n{";
const std::string kSwitch = "switch (yyn)\n";
const std::string kDefault = "default: break;\n";
const std::string kGoto = "  {\n    const int yylhs = yyr1[yyn] - YYNTOKENS;\n";
const std::string kShifted = "  /* Discard the shifted token.  */\n";
const std::string kNewState = "  goto yynewstate;\n";
const std::string kLabel = "yylz_goto:\n";

// Where a shift or a goto has entered a state: a pass-through state goes on to the goto of its
// rule's left side from the same stack.
const std::string kPassOn =
    "  if (yylz_pass_state[yystate])\n"
    "    {\n"
    "      yyn = yylz_pass_state[yystate];\n"
    "      goto yylz_goto;\n"
    "    }\n";

// The rule numbers with a case in the reduction switch (the rules with an action).
bool RulesWithActions(const std::string& text, std::set<int>& rules)
{
    if (LzCount(text, kSwitch) != 1 || LzCount(text, kDefault) != 1)
        return false;
    const std::size_t open = text.find(kSwitch);
    const std::size_t close = text.find(kDefault);
    // Without this the unsigned length close - open below would wrap around.
    if (close < open)
        return false;
    const std::string body = text.substr(open, close - open);
    for (std::size_t at = body.find("\n  case "); at != std::string::npos; at = body.find("\n  case ", at + 1)) {
        std::size_t p = at + 8;
        const std::size_t digits = p;
        while (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
            ++p;
        // A label without digits or without a colon right after them refuses the whole text. Five
        // digits at most keep std::stoi within int: "case 12:" gives 12.
        if (p == digits || p - digits > 5 || p >= body.size() || body[p] != ':')
            return false;
        rules.insert(std::stoi(body.substr(digits, p - digits)));
    }
    return true;
}

// The tables the parser reads: by rule, whether it passes its value on unchanged; by state, the
// rule its pass-through state reduces by (0 for every other state), filled from bison's tables
// before the parser runs (a state not filled yet is merely entered as bison would).
std::string Tables(const std::vector<int>& lengths, const std::set<int>& withActions, int& count)
{
    std::string t = "\n" + kDone + "\nstatic const unsigned char yylz_passes_on[] =\n{\n ";
    count = 0;
    for (std::size_t rule = 0; rule < lengths.size(); ++rule) {
        // Rule 0 must stay 0, because 0 in yylz_pass_state means "not a pass-through state". A
        // rule of length 1 with its own case also gets 0, since jumping past its reduction would
        // skip the action.
        const bool passes = rule > 0 && lengths[rule] == 1 && withActions.count(static_cast<int>(rule)) == 0;
        count += passes ? 1 : 0;
        t += passes ? " 1" : " 0";
        if (rule + 1 < lengths.size())
            t += (rule + 1) % 30 == 0 ? ",\n " : ",";
    }
    t += "\n};\n"
         "static yytype_int16 yylz_pass_state[YYNSTATES];\n"
         "[[maybe_unused]] static const bool yylz_pass_states_made = [] {\n"
         "  for (int yys = 0; yys < YYNSTATES; ++yys)\n"
         "    if (yys != YYFINAL && yypact_value_is_default (yypact[yys]) && yylz_passes_on[yydefact[yys]])\n"
         "      yylz_pass_state[yys] = YY_CAST (yytype_int16, yydefact[yys]);\n"
         "  return true;\n"
         "}();\n";
    return t;
}

}  // namespace

TLzPassThroughResult LzPassThroughStates(const std::string& text)
{
    TLzPassThroughResult result;
    if (LzStepDoneAlready(text, kDone, result))
        return result;
    std::vector<int> lengths;
    std::size_t tableEnd = 0;
    if (!LzRuleLengths(text, lengths, &tableEnd))
        return LzStepRefused(result, "expected one table of rule lengths \"" + kLengths + "\" of small numbers");
    std::set<int> withActions;
    if (!RulesWithActions(text, withActions))
        return LzStepRefused(result, "expected one reduction switch with numbered cases and one default");
    if (LzCount(text, kGoto) != 1 || LzCount(text, kShifted) != 1 || text.find(kLabel) != std::string::npos)
        return LzStepRefused(result, "expected the goto after a reduction and the shift of a token once each");
    const std::size_t gotoAt = text.find(kGoto);
    const std::size_t gotoNew = text.find(kNewState, gotoAt);
    const std::size_t shiftAt = text.find(kShifted);
    const std::size_t shiftNew = text.find(kNewState, shiftAt);
    // Another goto on the way would mean the yynewstate jump found may not end this block. The
    // goto block is also entered by a jump from the shift, where no reduction has just set yylen,
    // so it must not read it.
    const auto plainBetween = [&text](std::size_t from, std::size_t to) {
        return to != std::string::npos && text.substr(from, to - from).find("goto ") == std::string::npos &&
               text.substr(from, to - from).find("yylen") == std::string::npos;
    };
    if (tableEnd > shiftAt || shiftAt > gotoAt || !plainBetween(shiftAt, shiftNew) ||
        !plainBetween(gotoAt, gotoNew))
        return LzStepRefused(result, "the rule lengths, the shift and the goto are not as expected");

    std::string& made = result.text;
    made.reserve(text.size() + lengths.size() * 3 + 1024);
    made += text.substr(0, tableEnd);
    made += Tables(lengths, withActions, result.rules);
    made += text.substr(tableEnd, shiftNew - tableEnd);
    // Placed before the jump to yynewstate, which is where bison pushes the state: a pass-through
    // state is never pushed, and the goto at the label looks up the state below it. For a chain of
    // two such states the test succeeds twice, then finds 0 and falls through to the push.
    made += kPassOn;
    made += text.substr(shiftNew, gotoAt - shiftNew);
    made += kLabel;
    made += text.substr(gotoAt, gotoNew - gotoAt);
    made += kPassOn;
    made += text.substr(gotoNew);
    result.ok = true;
    return result;
}
