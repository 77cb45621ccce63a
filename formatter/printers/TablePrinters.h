// The printers of CREATE TABLE and ALTER TABLE and of the REFERENCES clause of a constraint.
// Each is made once by its owner's CreatePP and kept by the owner; the formatting road never
// makes one, so FormatSQL's output does not depend on them. A printer given the wrong owner
// answers which owner it expects instead of a text.
#pragma once

#include <string>

#include "tree/Printer.h"

class TCreateTableSqlStatementPP : public TFmtOptPP {
public:
    explicit TCreateTableSqlStatementPP(TLzComponent* AOwner = nullptr) : TFmtOptPP(AOwner) {}
    std::u16string GetAsPrettyText() override;
};

class TAlterTableStatementPP : public TFmtOptPP {
public:
    explicit TAlterTableStatementPP(TLzComponent* AOwner = nullptr) : TFmtOptPP(AOwner) {}
    std::u16string GetAsPrettyText() override;
};

// A REFERENCES clause reads the same formatted or not: the printer writes the clause's text.
class TLzConstraintRefClausePP : public TCustomPP {
public:
    explicit TLzConstraintRefClausePP(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}
    std::u16string GetAsPrettyText() override;
};
