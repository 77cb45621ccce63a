/*
 * Holds the steps of a dialect that depend on the vendor only through its command table: reading
 * tokens, reporting the split result and classifying the token that may start a statement.
 */
#include "engine/Dialect.h"

#include <memory>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "engine/CustomSqlStatement.h"
#include "engine/DialectRun.h"
#include "engine/SqlCmds.h"

void TLzDialect::Tokenize(TLzDialectRun& run) const
{
    for (;;) {
        // Released to the list only once NextToken accepts it; the last, refused token is freed
        // here.
        auto token = std::make_unique<TSourceToken>(nullptr);
        if (!run.NextToken(token.get())) break;
        run.SourceTokenList()->Add(token.release());
    }
}

int TLzDialect::Split(TLzDialectRun& run) const { return run.RunErrors().ErrorCount(); }

TCustomSqlStatement* TLzDialect::Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                          TCustomSqlStatement*) const
{
    bool decided = false;
    TCustomSqlStatement* early = cmds.CommonStart(token, *this, state, decided);
    // A decided null is final: the command table is not asked.
    if (decided) return early;
    const TSqlStatementType type = cmds.Table(Vendor()).Find(token);
    cmds.gNewSqlStatementType = type;
    return type == sstInvalid ? nullptr : cmds.Make(*this, TLzStmtClass::Unknown, type);
}

TCustomSqlStatement* TLzDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    return ::NewStatement(kind, Vendor(), type);
}
