// The PL/SQL functions and procedures a query declares after WITH (TLzPlsql_QueryDeclarations):
// the root of the PL/SQL unit the SQL grammar's driver reads them into, each declaration a
// subprogram as a declaration section has it. The unit lays them out one under the other, the
// first where it stands (after WITH), each as a subprogram is laid out anywhere else.
#pragma once

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLzParserOraclePlsql;

class TLzPlsql_QueryDeclarations : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_QueryDeclarations(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    // The subprograms, each with its ";".
    TLz_List* _decl_stmts = nullptr;
};

// The grammar's action: the unit's root over the declarations read.
TLz_Node* PlsqlMakeQueryDeclarations(TLzParserOraclePlsql* p, TLz_List* declarations);
