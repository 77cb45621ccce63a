// Rule actions of the Oracle grammar for PIVOT and UNPIVOT after a table reference: they build
// the shared pivot nodes (tree/PivotNodes.h), with the fields Oracle's forms add.
#pragma once

// The grammar hangs the operator on its table with AttachPivot.
#include "tree/PivotNodes.h"

class TLzCustomParser;
class TLz_DummyNode;
class TLz_List;

// ( aggregates | value-columns FOR columns IN ( items ) ): PIVOT gives the aggregates (a list of
// targets: the call and its alias) and no value columns, UNPIVOT the reverse. `columns` and
// `valueColumns` are a column expression or a parenthesised column list.
TLz_Node* MakeOraclePivotClause(TLzCustomParser* p, TSourceToken* lparen, TLz_List* aggregates, TLz_Node* valueColumns,
                                TSourceToken* forTok, TLz_Node* columns, TSourceToken* in, TSourceToken* lparen2,
                                TLz_List* items, TSourceToken* rparen2, TSourceToken* rparen);
// The operator with its words: `words` holds XML (token1) for PIVOT, INCLUDE | EXCLUDE (token1)
// and NULLS (token2) for UNPIVOT, or is nil; `alias` is the result's alias or nil.
TLz_Node* MakeOraclePivotTable(TLzCustomParser* p, TSourceToken* op, TLz_DummyNode* words, TLz_Node* clause,
                               TLz_Node* alias);
// An UNPIVOT column (or column list) with its label: AS 'text' | AS number | AS ( constants ).
TLz_Node* MakeUnpivotItem(TLzCustomParser* p, TLz_Node* columns, TSourceToken* as, TSourceToken* label,
                          TSourceToken* lparen, TLz_List* labels, TSourceToken* rparen);
