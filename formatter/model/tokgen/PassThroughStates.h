// The second text step of lz_reduce_in_place (run after LzReduceInPlace): the parser passes
// through the states whose only move is a reduction by a one-symbol rule without an action.
//
// Such a state (a rule "name_word: ident_word" or "texpr: primary", where a name or an operand
// climbs its chain of rules) looks at no token: bison pushes it, reduces by the rule at once, pops
// it again and takes the goto of the rule's left side from the state below. Its value is $1's,
// in the slot where it already lies. So where a shift or a goto enters such a state, the step
// makes the parser take that goto at once, as often as the chain goes on: the stacks it leaves
// are those bison leaves after the reductions, and no check of a token (nor an error) can happen
// in between, so every answer is bison's.
//
// The rules are found as the reduction switch shows them: a rule of one symbol with no case of
// its own. The states are found from bison's own tables when the parser starts. The text must be
// the one this step knows (the goto after a reduction and the shift of a token exactly once,
// the switch with its default); anything else is refused with the reason. A parser already
// adjusted is given back as it is.
#pragma once

#include <string>

struct TLzPassThroughResult {
    bool ok = false;
    std::string text;   // the adjusted parser (when ok)
    std::string error;  // why the text is not one the step knows (when not ok)
    int rules = 0;      // the one-symbol rules without an action
};

TLzPassThroughResult LzPassThroughStates(const std::string& parserText);
