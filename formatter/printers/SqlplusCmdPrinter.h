// The printer of a SQL*Plus command line (SET, PROMPT, SPOOL ... between the units of a script):
// the command's tokens up to the end of its line, a comment after it left out. Made once by the
// statement's CreatePP and owned by it. Kept apart from the PL/SQL printers so that a program
// that prints SQL*Plus lines does not pull the PL/SQL classes in with it.
#pragma once

#include <string>

#include "printers/PrinterSupport.h"
#include "statements/SimpleStatements.h"

class TSqlplusCmdStatementPP : public TStatementPP<TSqlplusCmdStatement> {
public:
    explicit TSqlplusCmdStatementPP(TSqlplusCmdStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TSqlplusCmdStatement& st) override;
};
