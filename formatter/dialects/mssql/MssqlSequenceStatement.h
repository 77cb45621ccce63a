// The statement of CREATE SEQUENCE and ALTER SEQUENCE: the sequence's name is marked as a
// sequence, and each option starts a line of its own under the first words.
#pragma once

#include "dialects/mssql/MssqlBlockStatements.h"

class TMssqlSequence : public TMssqlStatement {
public:
    explicit TMssqlSequence(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

private:
    template <typename FToken, typename FNode>
    std::u16string Text(FToken token, FNode node);
};

// Names the class so a program that links the static library registers it.
void RegisterMssqlSequence();
