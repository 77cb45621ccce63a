// GO, the batch separator: a word alone on its line that ends a batch, read by the grammar as a
// statement of its own (no repeat count: a GO with a count is no statement the grammar reads).
#pragma once

#include "dialects/mssql/MssqlBlockStatements.h"

class TMssqlGo : public TMssqlStatement {
public:
    explicit TMssqlGo(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    // The GO word as written.
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The form read (1, GO alone) and the label after GO, which no form fills; both kept until
    // the next successful read.
    int gotype = 1;
    TSourceToken* golabel = nullptr;
};
