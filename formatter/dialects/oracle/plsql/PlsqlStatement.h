// TPlsqlStatement: one whole Oracle PL/SQL unit in the facade's list of statements (an
// anonymous block, with or without label or DECLARE, or a top-level EXECUTE IMMEDIATE). It
// parses its tokens with the PL/SQL grammar; the grammar's tree has a statement object as its
// root, to which the unit hands model building, layout, text and visiting, copying the root's
// errors up.
#pragma once

#include <string>

#include "model/CustomSqlStatement.h"

class TPlsqlStatement : public TCustomSqlStatement {
public:
    explicit TPlsqlStatement(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
    int DoCheckSyntax() override;
    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    std::u16string GetTextFromParseTree();

    const std::u16string& ProcLabelName() const { return FProcLabelName; }
    void SetProcLabelName(const std::u16string& v) { FProcLabelName = v; }

private:
    bool LaysOutRoot() const;
    std::u16string FProcLabelName;
};

// Makes TPlsqlStatement the class of PL/SQL units.
void RegisterPlsqlStatementClass();
