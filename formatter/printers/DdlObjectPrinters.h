// The printers of the statements on schema objects other than tables, and of ALTER SESSION:
// CREATE INDEX (its columns one a line, six blanks in), CREATE VIEW (the query on its own lines
// two blanks in), DROP TABLE, DROP VIEW, DROP INDEX, ALTER SESSION (its prepared text, parsed
// or not) and the MySQL CREATE DATABASE (its tokens in order). Each is made once by its
// statement's CreatePP and owned by it; none writes the statement's semicolon.
#pragma once

#include <string>

#include "printers/PrinterSupport.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DropStatements.h"
#include "statements/SimpleStatements.h"

#define LZ_DDL_OBJECT_PRINTER(Class, Statement)                                 \
    class Class : public TStatementPP<Statement> {                              \
    public:                                                                     \
        explicit Class(Statement* AOwner) : TStatementPP(AOwner) {}             \
                                                                                \
    protected:                                                                  \
        std::u16string PrintParsed(Statement& st) override;                     \
        bool MarksStatement() const override { return false; }                  \
    }

LZ_DDL_OBJECT_PRINTER(TCreateIndexSqlStatementPP, TCreateIndexSqlStatement);
LZ_DDL_OBJECT_PRINTER(TCreateViewSqlStatementPP, TCreateViewSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropTableSqlStatementPP, TDropTableSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropViewSqlStatementPP, TDropViewSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropIndexSqlStatementPP, TDropIndexSqlStatement);
LZ_DDL_OBJECT_PRINTER(TMySQLCreateDatbaseSqlStatementPP, TCreateDatabaseSqlStatement);

#undef LZ_DDL_OBJECT_PRINTER

// ALTER SESSION has no clause model: its text is the statement's prepared text, which it gives
// whether or not its parse succeeded (LastOutcome still tells a failed parse).
class TAlterSessionStatementPP : public TStatementPP<TAlterSessionStatement> {
public:
    explicit TAlterSessionStatementPP(TAlterSessionStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TAlterSessionStatement& st) override;
    std::u16string NotParsedText(TAlterSessionStatement& st) override;
    bool MarksStatement() const override { return false; }
};
