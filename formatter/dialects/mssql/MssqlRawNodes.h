// Parse nodes of the T-SQL statements kept essentially as the tokens they were written with:
// a keyword and a raw run (DBCC, RESTORE, BACKUP, REVOKE, READTEXT, WAITFOR, DROP of anything
// else), statements known only by their first words (stubs), the stretch of tokens the error
// recovery could not fit into any statement.
#pragma once

#include <cstdint>
#include <memory>

#include "core/LzTypes.h"
#include "dialects/mssql/MssqlExecNodes.h"
#include "dialects/mssql/MssqlStmtWrapper.h"

class TSourceTokenList;

class _TMssqlDummyStmt : public _TMssqlElement {
public:
    // The grammar gives the statement's kind as the node type (T_MssqlDBCC, T_MssqlRestore ...).
    explicit _TMssqlDummyStmt(TLzComponent* AOwner = nullptr);
    ~_TMssqlDummyStmt() override;
    // The first and last of its solid raw tokens (its words), and its ";".
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    TSourceToken* _stcursor = nullptr;
    TSourceToken* _cursor_name = nullptr;
    TSourceToken* _labelname = nullptr;
    bool _hasglobal = false;
    // A list the node owns without owning its tokens.
    std::unique_ptr<TSourceTokenList> _sourcetokenlist;
    int _transtype = 0;
    TSourceToken* _transname = nullptr;
    // What the statement is reported as (a CREATE TABLE ... OF is a table definition kept as
    // typed); unknown leaves the kind to the node type.
    TSqlStatementType _reportedType = sstUnknown;
};

// GO, the batch separator, as the grammar reads it: its word is raw token 0. _gotype is 1 (GO
// alone, the one form read); no rule fills _golabel.
class _TMssqlGo : public _TMssqlElement {
public:
    explicit _TMssqlGo(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    TSourceToken* _golabel = nullptr;
    int _gotype = 1;
};

class _TMssqlStmtStub : public _TMssqlElement {
public:
    explicit _TMssqlStmtStub(TLzComponent* AOwner = nullptr);
};

class _TMssqlErrorStmt : public _TMssqlElement {
public:
    explicit _TMssqlErrorStmt(TLzComponent* AOwner = nullptr);
    // Where the recovery began; the statement's model moves it to the first error token.
    TSourceToken* errorstmtstarttoken = nullptr;
};

// EXEC and the module call without EXEC: MssqlExecNodes.h.
