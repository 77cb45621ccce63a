/*
 * Sets the layout marks of a routine's parameter list in two passes, with the marks kept on the
 * source tokens. The break pass comes first, because the second pass measures the first
 * parameter's column from the marks already in place. A parameter can hand its type's first token
 * to the node above it, and the alignment runs last, once the parameters are laid out.
 */
#include "statements/RoutineParameters.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Node.h"

void BreakRoutineParameters(TLz_Node* self, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen)
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (lparen) {
        if (o.BEStyle_Function_leftBEOnNewline()) {
            lparen->Setpp_linebreakbefore(1);
            lparen->Setpp_spacebefore(o.BEStyle_Function_leftBEIndentSize());
        }
        lparen->Setpp_spaceafter(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
    }
    // A comma is reached through the parameter after it, so the loop starts at the second one:
    // three parameters give the commas in front of items 1 and 2.
    if (params)
        for (int i = 1; i < params->Count(); ++i)
            if (TSourceToken* comma = params->Items(i).tokenBefore())
                LzFormatLfComma(self->Locations(), comma, o.Parameters_Style(), o.Parameters_Comma(), 0, 0);
    if (rparen) {
        if (o.BEStyle_Function_rightBEOnNewline()) {
            rparen->Setpp_linebreakbefore(1);
            rparen->Setpp_spacebefore(o.BEStyle_Function_rightBEIndentSize());
        } else {
            rparen->Setpp_spacebefore_afterprevtoken(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
        }
    }
}

void LayoutRoutineParameters(TLz_Node* self, TLz_List* params)
{
    if (!params || params->Count() == 0)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    const int offset = LzOffsetDueToLfComma(o.Parameters_Style(), o.Parameters_Comma());
    for (int i = 0; i < params->Count(); ++i)
        if (TLz_Node* p = params->NodeAt(i))
            p->ppv3(self, false, 0, offset, nullptr, elUnknown);
    TLz_Node* first = params->NodeAt(0);
    TLz_Node* last = params->NodeAt(params->Count() - 1);
    TSourceToken* start = first ? first->StartToken() : nullptr;
    TSourceToken* end = last ? last->EndToken() : nullptr;
    if (start && end) {
        const bool newLine = o.BEStyle_Function_FirstParamInNewline();
        // On a line of its own the list is placed by the indentation width, so the column is 0.
        // Otherwise it is the first parameter's column, counted from the statement's start.
        const int column = newLine ? 0 : LzTokenColumn(start, self->StartToken());
        LzAdjustOffset(start, end, self, nullptr, true, column, o.IndentLen(), newLine);
    }
    // The types line up among themselves, before the body adds anything.
    self->ppv3_align();
}

void AlignRoutineParameterType(TLz_Node* param, TLz_Node* type)
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (o.Parameters_Style() == asWrapped || !o.Parameters_align_datatype() || !param->upLevelNode || !type)
        return;
    if (TSourceToken* t = type->StartToken())
        param->upLevelNode->p3_aligntokens()->Add(t);
}
