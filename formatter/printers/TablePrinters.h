// The printers of CREATE TABLE and ALTER TABLE and of the REFERENCES clause of a constraint.
// Each is made once by its owner's CreatePP and kept by the owner; the formatting road never
// makes one, so FormatSQL's output does not depend on them. A printer given the wrong owner
// answers which owner it expects instead of a text.
#pragma once

#include <string>

#include "printers/PrinterSupport.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "tree/DdlNodes.h"

// The column list follows the CREATE TABLE list options (Createtable_Fieldlist_Style and
// Createtable_Fieldlist_Comma_option); printing leaves each column's alignlen set.
class TCreateTableSqlStatementPP : public TStatementPP<TCreateTableSqlStatement> {
public:
    explicit TCreateTableSqlStatementPP(TCreateTableSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TCreateTableSqlStatement& st) override;

private:
    std::u16string ElementsText(TCreateTableSqlStatement& st);
    void AddTrailingClauses(std::u16string& s, TCreateTableSqlStatement& st);
};

class TAlterTableStatementPP : public TStatementPP<TAlterTableStatement> {
public:
    explicit TAlterTableStatementPP(TAlterTableStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TAlterTableStatement& st) override;
    bool MarksStatement() const override { return false; }
};

// A REFERENCES clause reads the same formatted or not: the printer writes the clause's text.
class TLzConstraintRefClausePP : public TNodePP<TLzConstraintRefClause> {
public:
    explicit TLzConstraintRefClausePP(TLzConstraintRefClause* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLzConstraintRefClause& clause) override;
};
