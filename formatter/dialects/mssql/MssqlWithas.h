// A T-SQL WITH list (common table expressions). T-SQL has no WITH statement of its own: the list
// stands in front of the statement it serves (a query, INSERT, UPDATE, DELETE, MERGE), as every
// dialect's does; this class is that shared list, made for T-SQL statements so that it gets the
// T-SQL list printer (TMssqlWithasPP) when a caller asks for its printer.
#pragma once

#include "model/StmtClauses.h"

class TMssqlWithas : public TLzCTE {
public:
    explicit TMssqlWithas(TLzComponent* AOwner = nullptr) : TLzCTE(AOwner) {}
    void CreatePP() override;  // defined with its printer
};
