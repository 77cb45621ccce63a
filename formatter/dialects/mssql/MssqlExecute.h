// T-SQL EXECUTE: the call of a module (EXEC [@status =] name [params] [AS ...] [AT server]
// [WITH RECOMPILE]), the string command EXEC ( '...' [+ ...] ) [AT server] and the module call
// without EXEC at the start of a batch; EXECUTE AS and REVERT. SQL held in the single string of
// a call is read by a nested run, which reports the objects it names as this statement's; the
// string of EXEC ( '...' ) is also formatted in place when it reads back to the same tokens.
#pragma once

#include <memory>
#include <string>

#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlExecNodes.h"

class TLz_Attr;
class TLz_List;
class TLzNestedRun;

class TMssqlExecute : public TMssqlStatement {
public:
    explicit TMssqlExecute(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlExecute() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* stReturnStatus = nullptr;
    TLz_Attr* ModuleName = nullptr;
    TSourceToken* ModuleNameVar = nullptr;
    TLz_List* Parameters = nullptr;
    bool hasExecKeyword = false;
    TLzMssqlExecType ExecType = metExecSp;
    // The nested run that read the string's SQL (its statements and tokens live as long as it).
    TLzNestedRun* NestedRun() const { return sqlparser.get(); }

    // A call without EXEC: the module's name is the words joined by dots from the statement's
    // first token; the first other token (a blank, a line break, a parameter) ends it.
    void ReadModuleNameWithoutExec();

private:
    // The string of a call with a single string argument, or nullptr.
    TSourceToken* SqlString() const;
    void ParseSqlString();
    std::unique_ptr<TLzNestedRun> sqlparser;
};

class TMssqlExecuteAs : public TMssqlStatement {
public:
    explicit TMssqlExecuteAs(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

void RegisterMssqlExecuteStatements();
