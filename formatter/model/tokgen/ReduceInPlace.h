// The text step of lz_reduce_in_place (a build-time tool run on a bison parser right after
// bison): a reduction builds its value in the stack slot it ends in.
//
// Bison starts every reduction with "yyval = yyvsp[1-yylen]" ($$ = $1) and ends it with
// "*++yyvsp = yyval" after popping the rule's symbols; the slot it pushes to is the very slot of
// $1 (or, for an empty rule, the free slot above the top it read $$ from). So for a rule whose
// action neither names $$ (yyval) nor changes a value on the stack, the two copies of the value
// give that slot back what it held: they are left out. An action that is one assignment to $$
// or to one field of it, with a right side that neither names $$ nor may change the stack,
// assigns to that slot directly (the right side is evaluated before the store, the other fields
// stay $1's). Any other action copies as before, inside its own case: $$ = $1 first, the value
// written back to the slot last. The parser's answers are exactly those of bison's text.
//
// The text must be the one this step knows (one reduction switch with one default, the copies
// exactly once each, every case ending in its break); anything else is refused with the reason.
// A parser already adjusted is given back as it is.
#pragma once

#include <string>

struct TLzReduceInPlaceResult {
    bool ok = false;
    std::string text;   // the adjusted parser (when ok)
    std::string error;  // why the text is not one the step knows (when not ok)
    int inPlace = 0;    // actions that keep or write their value in place
    int copying = 0;    // actions that copy $1 in and the value back in their own case
};

TLzReduceInPlaceResult LzReduceInPlace(const std::string& parserText);
