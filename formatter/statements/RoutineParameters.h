// The layout of a stored routine's parameter list, shared by the dialects whose CREATE
// PROCEDURE and CREATE FUNCTION take one (MySQL, DB2): the parentheses by the function-bracket
// options, the commas by the parameter list style, the parameters stacked under the first one
// and their data types lined up in one column.
#pragma once

class TLz_List;
class TLz_Node;
class TSourceToken;

// The first pass: marks on "(", the commas between the parameters and ")". `self` is the
// statement that lays the list out.
void BreakRoutineParameters(TLz_Node* self, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen);
// The second pass: each parameter laid out under self, the run shifted under the first one (or
// onto a line of its own), then the data types aligned. Nothing for an empty list.
void LayoutRoutineParameters(TLz_Node* self, TLz_List* params);
// What a parameter adds to the alignment of its list: its data type's first token, unless the
// list is wrapped or data types are not aligned.
void AlignRoutineParameterType(TLz_Node* param, TLz_Node* type);
