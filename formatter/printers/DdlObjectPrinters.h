// The printers of the statements on schema objects other than tables: CREATE VIEW, CREATE
// INDEX, DROP VIEW, DROP INDEX, DROP TABLE and CREATE DATABASE. Each is made once by its
// statement's CreatePP and owned by the statement; it writes the statement's tokens in the order
// the statement visits them, each as its pretty text, with the line breaks and indentation the
// layout gave them (single blanks elsewhere, none inside parentheses or before a comma).
#pragma once

#include <string>

#include "tree/Printer.h"

class TCustomSqlStatement;

// The common writer; `Expected` names the statement class a printer is made for.
class TDdlObjectStatementPP : public TFmtOptPP {
public:
    explicit TDdlObjectStatementPP(TLzComponent* AOwner = nullptr) : TFmtOptPP(AOwner) {}
    std::u16string GetAsPrettyText() override;

protected:
    virtual bool OwnerFits(TCustomSqlStatement* owner) const = 0;
    virtual const char16_t* Expected() const = 0;
};

#define LZ_DDL_OBJECT_PRINTER(Class, Statement)                                              \
    class Statement;                                                                         \
    class Class : public TDdlObjectStatementPP {                                             \
    public:                                                                                  \
        explicit Class(TLzComponent* AOwner = nullptr) : TDdlObjectStatementPP(AOwner) {}    \
                                                                                             \
    protected:                                                                               \
        bool OwnerFits(TCustomSqlStatement* owner) const override;                          \
        const char16_t* Expected() const override { return u## #Statement; }                 \
    }

LZ_DDL_OBJECT_PRINTER(TCreateViewSqlStatementPP, TCreateViewSqlStatement);
LZ_DDL_OBJECT_PRINTER(TCreateIndexSqlStatementPP, TCreateIndexSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropViewSqlStatementPP, TDropViewSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropIndexSqlStatementPP, TDropIndexSqlStatement);
LZ_DDL_OBJECT_PRINTER(TDropTableSqlStatementPP, TDropTableSqlStatement);
LZ_DDL_OBJECT_PRINTER(TMySQLCreateDatbaseSqlStatementPP, TCreateDatabaseSqlStatement);

#undef LZ_DDL_OBJECT_PRINTER
