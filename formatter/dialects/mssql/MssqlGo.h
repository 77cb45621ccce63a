// GO, the batch separator: a word alone on its line that ends a batch. The grammar never reads
// it; the statement is kept as typed, and reading it only finds its word and, on the same line,
// the label (a repeat count) after it.
#pragma once

#include "statements/SimpleStatements.h"

class TMssqlGo : public TUnknownSqlStatement {
public:
    explicit TMssqlGo(TDbVendor pDbVendor);
    // Reading a GO finds its words; there is no tree to build.
    int DoCheckSyntax() override;
    void CreatePP() override;  // defined with its printer

    TSourceToken* go = nullptr;       // the GO word
    TSourceToken* golabel = nullptr;  // the word after it on its line, nil when none
};
