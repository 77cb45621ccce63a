// The printers of a T-SQL WITH list entry (TMssqlWithas) and of the whole list (TMssqlWithList,
// the statement's WITH list as the T-SQL dialect makes it).
//
// An entry is written as WITH, a blank, its name (with its column list) and AS; its query
// follows on the next line, two blanks in. The list writes its first entry so, after the ";"
// of the statement before when there is one; later entries stand under the first one's name,
// the comma that separates them ending the line before:
//
//   WITH a AS
//     (SELECT x
//      FROM   t),
//        b(y) AS
//     (SELECT y
//      FROM   a)
//
// The query is its own printer's text when it has one (else its plain text). The list printer
// never parses: a list exists only in a statement that was parsed.
#pragma once

#include <string>

#include "dialects/mssql/MssqlWithas.h"
#include "printers/PrinterSupport.h"

class TMssqlWithasPP : public TStatementPP<TMssqlWithas> {
public:
    explicit TMssqlWithasPP(TMssqlWithas* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TMssqlWithas& entry) override;
};

class TMssqlWithListPP : public TNodePP<TMssqlWithList> {
public:
    explicit TMssqlWithListPP(TMssqlWithList* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TMssqlWithList& withList) override;
};
