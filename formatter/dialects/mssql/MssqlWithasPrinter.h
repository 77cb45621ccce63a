// The printer of a T-SQL WITH list (common table expressions). T-SQL has no WITH statement of
// its own: the list is the shared TLzCTE of the statement it stands in front of (a query, or
// INSERT, UPDATE, DELETE, MERGE), and the T-SQL dialect hands the list this printer when a caller
// asks for it (TLzDialect::NewWithListPrinter).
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

#include "model/StmtClauses.h"
#include "printers/PrinterSupport.h"

class TMssqlWithasPP : public TNodePP<TLzCTE> {
public:
    explicit TMssqlWithasPP(TLzCTE* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLzCTE& withList) override;
};
