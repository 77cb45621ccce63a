// The row-limiting clause of an Oracle query: OFFSET count ROW|ROWS and FETCH FIRST|NEXT
// [count [PERCENT]] ROW|ROWS ONLY|WITH TIES, each count an expression (a number, a bind, a
// name, arithmetic, a query in parentheses). The clause is one holder whose raw tokens are every
// token of the clause in text order (the layout writes them where they stand); its parts keep
// their words and counts in slots, for the readers that take the clause apart.
#pragma once

class TLzCustomParser;
class TLz_Node;
class TLz_DummyNode;
class TSourceToken;

// OFFSET count ROW|ROWS: token1 OFFSET, node1 the count, token2 ROW|ROWS.
TLz_DummyNode* RowLimitOffset(TLzCustomParser* p, TSourceToken* offset, TLz_Node* count, TSourceToken* rows);

// FETCH FIRST|NEXT [count [PERCENT]] ROW|ROWS ONLY|WITH TIES: token1 FETCH, token2 FIRST or
// NEXT, node1 the count (null when none is written), token3 PERCENT (or null), token4 ROW|ROWS,
// token5 ONLY or WITH, token6 TIES (or null). `end` is the holder of ONLY or WITH TIES.
TLz_DummyNode* RowLimitFetch(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* firstOrNext, TLz_Node* count,
                             TSourceToken* percent, TSourceToken* rows, TLz_DummyNode* end);

// The clause: node1 the OFFSET part, node2 the FETCH part (either may be null), every token of
// both among its raw tokens in text order.
TLz_DummyNode* RowLimit(TLzCustomParser* p, TLz_DummyNode* offset, TLz_DummyNode* fetch);
