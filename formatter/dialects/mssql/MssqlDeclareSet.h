// DECLARE (variables with aligned types, or a cursor with its query) and SET (a variable, a
// cursor variable, or an option setting kept as its words).
#pragma once

#include <memory>

#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlControlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_FuncCall;
class TLzCustomExpression;
class TLz_List;

class TMssqlDeclare : public TMssqlStatement {
public:
    explicit TMssqlDeclare(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlDeclare() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    // The types stand in one column; with right-aligned names the names end in one column too.
    void ppv3_align() override;

    TLz_List* vars = nullptr;
    TSourceToken* cursorname = nullptr;
    // INSENSITIVE and SCROLL before CURSOR (token1, token2), and the option words after it.
    TLz_DummyNode* ansicursoroption = nullptr;
    int declaretype = 1;
    std::unique_ptr<TCustomSqlStatement> selectstmt;
    TLz_List* cursoroption = nullptr;

private:
    void AlignNamesRight();
};

class TMssqlSet : public TMssqlStatement {
public:
    explicit TMssqlSet(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlSet() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The form, the assigned variable (@v or @v.property), its value and an xml method call
    // (SET @x.modify(...)), as the node holds them.
    TLzMssqlSetType setType = mstUnknown;
    TLz_Attr* VarName = nullptr;
    TLzCustomExpression* VarExpr = nullptr;
    TLz_FuncCall* XmlMethod = nullptr;
    std::unique_ptr<TCustomSqlStatement> subquery;
};
