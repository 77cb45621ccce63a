// The row-limiting clause of an Oracle query, built from the grammar's rules.
#include "dialects/oracle/OracleRowLimitActions.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DummyNode.h"

namespace {

// The words and symbols between two tokens of one list (the count between FIRST and ROWS).
void AddTokensBetween(TLz_Node* holder, TSourceToken* before, TSourceToken* after)
{
    // Positions compare only within one list, so a missing end or ends from different lists add
    // nothing.
    if (!before || !after || !before->Container || before->Container != after->Container)
        return;
    // Both ends are left out, as the callers add them: ends at 4 and 8 look at positions 5 to 7.
    for (int i = before->posinlist + 1; i < after->posinlist; ++i)
        if (TSourceToken* t = (*before->Container)[i]; t && t->IsSolidToken())
            AddRawToken(holder, t);
}

}  // namespace

TLz_DummyNode* RowLimitOffset(TLzCustomParser* p, TSourceToken* offset, TLz_Node* count, TSourceToken* rows)
{
    TLz_DummyNode* h = MakeHolder(p, offset);
    // The count's tokens must go in before ROWS, because raw tokens are kept in text order.
    AddTokensBetween(h, offset, rows);
    AddRawToken(h, rows);
    h->token1 = offset;
    h->node1 = count;
    h->token2 = rows;
    return h;
}

TLz_DummyNode* RowLimitFetch(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* firstOrNext, TLz_Node* count,
                             TSourceToken* percent, TSourceToken* rows, TLz_DummyNode* end)
{
    TLz_DummyNode* h = MakeHolder(p, fetch, firstOrNext);
    // For 10 PERCENT ROWS the stretch stops at PERCENT, which is added next; running on to ROWS
    // would add it twice.
    if (count)
        AddTokensBetween(h, firstOrNext, percent ? percent : rows);
    AddRawToken(h, percent);
    AddRawToken(h, rows);
    AppendRawTokens(h, end);
    h->token1 = fetch;
    h->token2 = firstOrNext;
    h->node1 = count;
    h->token3 = percent;
    h->token4 = rows;
    // ONLY is one raw token and leaves token6 null; WITH TIES fills both slots.
    if (end && end->RawTokenCount() > 0) {
        h->token5 = end->RawToken(0);
        h->token6 = end->RawTokenCount() > 1 ? end->RawToken(1) : nullptr;
    }
    return h;
}

TLz_DummyNode* RowLimit(TLzCustomParser* p, TLz_DummyNode* offset, TLz_DummyNode* fetch)
{
    TLz_DummyNode* h = MakeHolder(p);
    // OFFSET is appended before FETCH to keep text order, and both parts stay reachable through
    // the node slots.
    AppendRawTokens(h, offset);
    AppendRawTokens(h, fetch);
    h->node1 = offset;
    h->node2 = fetch;
    return h;
}
