// CREATE / ALTER PROCEDURE, FUNCTION and TRIGGER: the routine's header (name, parameters,
// options) and its body, whose statements become statement objects of their own and are laid
// out one under another, indented under AS.
#pragma once

#include <string>
#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;
class TLz_List;

// What procedures and triggers share: a body of statements.
class TMssqlRoutineStatement : public TMssqlStatement {
public:
    TMssqlRoutineStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    ~TMssqlRoutineStatement() override;
    void ResetModel() override;
    TLzStatementList& SqlStatements() { return FSqlStatements; }

protected:
    // Makes the body's statement objects from their wrappers.
    void ParseBody(TLz_List* body);
    // The body's text, indented under the header's text `head`.
    std::u16string WithBodyText(const std::u16string& head);
    void IterateBody(TLzVisitorAbs* pVisitor);
    void LayOutBody();

    TLzStatementList FSqlStatements{false};
};

class TMssqlCreateProcedure : public TMssqlRoutineStatement {
public:
    explicit TMssqlCreateProcedure(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    std::u16string GetName();

    TSourceToken* prockeyword = nullptr;
    TLz_Attr* procedurename = nullptr;
    int opt_createprocedure_forrep = 0;
    TSourceToken* groupnumber = nullptr;
    TLz_List* procedure_parameters_declaration = nullptr;
    TSourceToken* createoralter = nullptr;
    bool withparens = false;
};

class TMssqlCreateFunction : public TMssqlStatement {
public:
    explicit TMssqlCreateFunction(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlCreateFunction() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    std::u16string GetName();

    TLz_Attr* functionname = nullptr;
    int functiontype = 1;
    int BodyType = 1;
    TSourceToken* returnTableVar = nullptr;
    // RETURNS @t TABLE ( ... ), read as a table variable (its columns and constraints).
    TLz_Node* Table = nullptr;
    // The body's statement: the block or the RETURN.
    TCustomSqlStatement* Body();
};

class TMssqlCreateTrigger : public TMssqlRoutineStatement {
public:
    explicit TMssqlCreateTrigger(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    std::u16string GetName();

    TSourceToken* FTableToken = nullptr;
    TLz_Attr* TriggerName = nullptr;
    TLz_Attr* OnTableName = nullptr;
    // 0 FOR, 1 AFTER, 2 INSTEAD OF.
    int FireMode = 0;
    int triggerType = 0;
    std::vector<TSourceToken*> DmlTypes;
};

// The parameters of a procedure or function header: commas by the list style, each parameter
// laid out, the list shifted under its first parameter, the types aligned.
void MssqlLayOutParameterCommas(TLz_List* params);
void MssqlLayOutParameters(TCustomSqlStatement* stmt, TLz_List* params, bool firstOnNewLine);
// The parameters' text: each after the one before, joined by its comma.
std::u16string MssqlParametersText(TLz_List* params);

void RegisterMssqlRoutineStatements();
