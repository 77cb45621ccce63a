// The printer of a T-SQL WITH list (common table expressions, TMssqlWithas: the statement's
// WITH list as the T-SQL dialect makes it).
//
// Each entry is written as its name (with its column list) after WITH, a blank and AS; its
// query follows on the next line, two blanks in. Later entries stand under the first one's name,
// the comma that separates them ending the line before:
//
//   WITH a AS
//     (SELECT x
//      FROM   t),
//        b(y) AS
//     (SELECT y
//      FROM   a)
//
// The query is its own printer's text when it has one (else its plain text). The printer never
// parses: a list exists only in a statement that was parsed.
#pragma once

#include <string>

#include "dialects/mssql/MssqlWithas.h"
#include "printers/PrinterSupport.h"

class TMssqlWithasPP : public TNodePP<TMssqlWithas> {
public:
    explicit TMssqlWithasPP(TMssqlWithas* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TMssqlWithas& withList) override;
};
