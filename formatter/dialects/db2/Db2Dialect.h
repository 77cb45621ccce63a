// TDb2Dialect: DB2 scripts, where routines and compound statements end at the "@" delimiter
// (see model/Dialect.h).
#pragma once

#include "model/Dialect.h"

class TDb2Dialect final : public TLzDialect {
public:
    TDbVendor Vendor() const override { return DbVDB2; }
    // The delimiter a routine's body ends at.
    char16_t DelimiterChar() const override { return u'@'; }
    TLzCustomLexer* NewLexer() const override;
    bool IsKeyword(std::u16string_view word, int& code) const override;
    // Isolation levels after WITH, ScriptOptions comments and ECHO lines (Db2TokenPass.cpp).
    void Tokenize(TLzDialectRun& run) const override;
    // Statements end at ";"; routines at the delimiter after their BEGIN; a compound statement at
    // the END that closes its BEGIN (Db2Split.cpp).
    int Split(TLzDialectRun& run) const override;
    std::span<const TLzCmdRow> CommandRows() const override;
    // Db2Cmds.cpp.
    TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                  TCustomSqlStatement* current, TSqlStatementType found) const override;
    TCustomSqlStatement* NewStatement(TLzStmtClass kind, TSqlStatementType type) const override;
    // A script-options comment or TERMINATE (the dummy statement) is followed by an empty line in
    // the text rebuilt from the parse trees.
    bool BreakAfterRebuiltStatement(TSqlStatementType type) const override { return type == sstDb2DummyStmt; }
};

const TLzDialect& Db2Dialect();
