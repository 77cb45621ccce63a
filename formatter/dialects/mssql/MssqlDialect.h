// TMssqlDialect: T-SQL scripts with GO batches (see model/Dialect.h).
#pragma once

#include "model/Dialect.h"

class TMssqlDialect final : public TLzDialect {
public:
    TDbVendor Vendor() const override { return DbVMssql; }
    TLzCustomLexer* NewLexer() const override;
    bool IsKeyword(std::u16string_view word, int& code) const override;
    // Codes that depend on a token's neighbours (MssqlTokenPass.cpp).
    void Tokenize(TLzDialectRun& run) const override;
    // Statements end at ";", at GO and after their blocks (MssqlSplit.cpp).
    int Split(TLzDialectRun& run) const override;
    std::span<const TLzCmdRow> CommandRows() const override;
    // MssqlCmds.cpp.
    TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                  TCustomSqlStatement* current, TSqlStatementType found) const override;
    // A statement the grammar does not read keeps its tokens and layout as typed.
    TCustomSqlStatement* NewStatement(TLzStmtClass kind, TSqlStatementType type) const override;
    // IDENTITY stays a keyword when the grammar did not expect it.
    bool KeepsKeywordOnParseError(int code) const override;
    // Runs of SET, and of DECLARE, stay together.
    bool JoinsStatementRun(TSqlStatementType prev, TSqlStatementType cur) const override;
    bool IsPseudoColumn(int code) const override;
    // A trigger's INSERTED and DELETED rows.
    bool IsPseudoTable(int code) const override;
    // A WITH list's entries one under the other, each query on its own lines (MssqlWithasPrinter).
    TLzCTE* NewWithList(TLzComponent* owner) const override;
};

const TLzDialect& MssqlDialect();

// Where a raw statement inside the T-SQL grammar ends: the type of a statement starting at the
// token (EXEC/EXECUTE not counted), sstSelect for a "(" that opens a query.
TSqlStatementType MssqlStatementStartInGrammar(TSourceToken* token);

// The statement a word the scanner hands on as a name begins (THROW, RECONFIGURE, SHUTDOWN,
// WRITETEXT, GET CONVERSATION GROUP), or sstInvalid where it begins none.
TSqlStatementType MssqlWordStatementStart(TSourceToken* token);
