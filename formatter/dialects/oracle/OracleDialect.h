// TOracleDialect: Oracle SQL, PL/SQL and SQL*Plus scripts (see model/Dialect.h).
#pragma once

#include "model/Dialect.h"

class TOracleDialect final : public TLzDialect {
public:
    TDbVendor Vendor() const override { return DbVOracle; }
    // "/" on a line of its own ends a PL/SQL unit.
    char16_t DelimiterChar() const override { return u'/'; }
    bool ReadsSqlplusCommands() const override { return true; }
    TLzCustomLexer* NewLexer() const override;
    bool IsKeyword(std::u16string_view word, int& code) const override;
    void Tokenize(TLzDialectRun& run) const override;
    int Split(TLzDialectRun& run) const override;
    std::unique_ptr<TLzWindowPasses> NewWindowPasses() const override;
    std::span<const TLzCmdRow> CommandRows() const override;
    TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                  TCustomSqlStatement* current, TSqlStatementType found) const override;
    // FROM TABLE(collection).
    bool ReadsTableCollections() const override { return true; }
    // ROWID, NEXTVAL and SYSDATE are no columns of a table.
    bool IsPseudoColumn(int code) const override;
    bool ReadsOptimizerHints() const override { return true; }
    // SELECT ... INTO fills PL/SQL variables.
    bool ResolvesSelectIntoTargets() const override { return false; }
};

const TLzDialect& OracleDialect();
