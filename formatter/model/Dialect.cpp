/*
 * Fills a run's token list, reports its error count, and obtains statement objects for a statement
 * type through the command table or the vendor-aware factory.
 */
#include "model/Dialect.h"

#include <memory>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenSlots.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/StmtClauses.h"
#include "model/SqlCmds.h"

void TLzDialect::Tokenize(TLzDialectRun& run) const
{
    TLzTokenSlots slots;
    for (;;) {
        std::unique_ptr<TSourceToken> token(slots.New());
        // The token is allocated before the read, so unique_ptr frees the spare one when input
        // ends; accepted tokens are released to the list.
        if (!run.NextToken(token.get())) break;
        run.SourceTokenList()->Add(token.release());
    }
}

int TLzDialect::Split(TLzDialectRun& run) const { return run.RunErrors().ErrorCount(); }

TLzCTE* TLzDialect::NewWithList(TLzComponent* owner) const { return new TLzCTE(owner); }

TCustomSqlStatement* TLzDialect::Classify(TLzSqlCmds& cmds, TSourceToken*, TLzFindSqlstateType, TCustomSqlStatement*,
                                          TSqlStatementType found) const
{
    return found == sstInvalid ? nullptr : cmds.Make(*this, TLzStmtClass::Unknown, found);
}

TCustomSqlStatement* TLzDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // The leading :: selects the free function instead of this two-argument member.
    return ::NewStatement(kind, Vendor(), type);
}
