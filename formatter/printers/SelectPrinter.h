// The SELECT statement's printer: writes a query clause by clause from the statement's clause
// texts, the clause keywords in a column at the statement's margin (left- or right-aligned by
// Select_keywords_alignOption), a set operation as its two operands around the operator. Made
// once by the statement's CreatePP and owned by it; FormatSQL never asks for it.
#pragma once

#include <string>

#include "printers/PrinterSupport.h"
#include "statements/SelectStatement.h"

class TSelectSqlStatementPP : public TStatementPP<TSelectSqlStatement> {
public:
    explicit TSelectSqlStatementPP(TSelectSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TSelectSqlStatement& s) override;

private:
    std::u16string SetOperationText(TSelectSqlStatement& s);
    std::u16string QueryBlockText(TSelectSqlStatement& s);
};
