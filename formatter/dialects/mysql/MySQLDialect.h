// TMySQLDialect: MySQL scripts, with stored routines that end at the "$" delimiter (see
// engine/Dialect.h).
#pragma once

#include "model/Dialect.h"

class TSourceToken;

class TMySQLDialect final : public TLzDialect {
public:
    TDbVendor Vendor() const override { return DbVMysql; }
    // The delimiter a routine's body ends at.
    char16_t DelimiterChar() const override { return u'$'; }
    // WITH begins nothing in MySQL.
    bool ReadsWithQueries() const override { return false; }
    TLzCustomLexer* NewLexer() const override;
    bool IsKeyword(std::u16string_view word, int& code) const override;
    // Statements end at ";", routines at the delimiter after their BEGIN (MySQLSplit.cpp).
    int Split(TLzDialectRun& run) const override;
    std::span<const TLzCmdRow> CommandRows() const override;
    // MySQLCmds.cpp.
    TCustomSqlStatement* Classify(TLzSqlCmds& cmds, TSourceToken* token, TLzFindSqlstateType state,
                                  TCustomSqlStatement* current, TSqlStatementType found) const override;
    TCustomSqlStatement* NewStatement(TLzStmtClass kind, TSqlStatementType type) const override;
};

const TLzDialect& MySQLDialect();

// Whether the statement starting at `create` is CREATE [options] EVENT: the word is looked for
// among the next few words, as the options (DEFINER = user@host) may stand before it.
bool IsMySQLCreateEvent(TSourceToken* create);
