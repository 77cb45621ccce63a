// TAccessDialect: MS Access SQL (saved queries, crosstab TRANSFORM ... PIVOT, PARAMETERS
// declarations and the Jet DDL), see model/Dialect.h.
#pragma once

#include "model/Dialect.h"

class TAccessDialect final : public TLzDialect {
public:
    TDbVendor Vendor() const override { return DbVAccess; }
    // Access has no WITH queries.
    bool ReadsWithQueries() const override { return false; }
    TLzCustomLexer* NewLexer() const override;
    bool IsKeyword(std::u16string_view word, int& code) const override;
    // A statement ends at its ";" or where the next one begins (AccessSplit.cpp).
    int Split(TLzDialectRun& run) const override;
    std::span<const TLzCmdRow> CommandRows() const override;
    // AccessCmds.cpp.
    TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                  TCustomSqlStatement* current, TSqlStatementType found) const override;
    TCustomSqlStatement* NewStatement(TLzStmtClass kind, TSqlStatementType type) const override;
};

const TLzDialect& AccessDialect();
