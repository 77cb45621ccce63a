/*
 * Holds two optional DB2 clauses and builds their texts on first request, keeping each for later
 * calls; Read clears both texts first, so none survives from an earlier record.
 */
#include "statements/Db2DmlClauses.h"

#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

void TLzDb2DmlClauses::Clear()
{
    IncludeColumns = nullptr;
    IsolationClause = nullptr;
    fIncludeColumnsText.clear();
    fIsolationClauseText.clear();
}

void TLzDb2DmlClauses::Read(TLz_Node* includeColumns, TLz_DummyNode* isolation)
{
    Clear();
    IncludeColumns = includeColumns;
    IsolationClause = isolation;
}

std::u16string TLzDb2DmlClauses::IncludeColumnsText()
{
    if (fIncludeColumnsText.empty() && IncludeColumns)
        fIncludeColumnsText = IncludeColumns->AsText();
    return fIncludeColumnsText;
}

std::u16string TLzDb2DmlClauses::IsolationClauseText()
{
    // A text that was set beforehand wins over the tokens, since only an empty one is built.
    if (fIsolationClauseText.empty() && IsolationClause && IsolationClause->token1)
        fIsolationClauseText =
            LzTokText(IsolationClause->token1, false) + u" " + LzTokText(IsolationClause->token2, false);
    return fIsolationClauseText;
}
