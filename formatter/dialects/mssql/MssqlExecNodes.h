// Parse nodes of T-SQL EXECUTE: the call of a module with its parameters, the string command
// EXEC ( '...' ), the module call without EXEC the error recovery makes of an unreadable
// statement at the start of a batch, and EXECUTE AS.
#pragma once

#include <cstdint>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_DummyNode;
class TLz_List;

enum TLzMssqlExecType : std::uint8_t {
    metExecSp = 0,
    metExecStringCmd = 1,
    metExecStringCmdLinkServer = 2,
    metNoExecKeyword = 3,
};

// [@name =] value [OUTPUT | OUT | DEFAULT].
class TLz_MssqlExecParam : public _TMssqlElement {
public:
    explicit TLz_MssqlExecParam(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    // As the plain text, with a value of several lines kept under its first character.
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_addaligntokens() override;
    void ppv3_subnodes() override;

    TSourceToken* _stParamVar = nullptr;
    TSourceToken* _stEqual = nullptr;
    TLz_Node* _ndParamValue = nullptr;
    TSourceToken* _stOutput = nullptr;
};

// For a string command the raw tokens are "(" and ")".
class _TMssqlExecute : public _TMssqlElement {
public:
    explicit _TMssqlExecute(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    TSourceToken* _kwExecute = nullptr;
    TSourceToken* _kwReturn = nullptr;
    TSourceToken* _kwEqual = nullptr;
    TSourceToken* _kwWith = nullptr;
    TSourceToken* _kwCompile = nullptr;
    TLz_DummyNode* _ndProcName = nullptr;  // node1 the module's name, or token1 the variable
    TLz_List* _lstParams = nullptr;
    TLzMssqlExecType _execType = metExecSp;
    TSourceToken* _stStarttoken = nullptr;
    TSourceToken* _stAt = nullptr;
    TSourceToken* _stLinkedServer = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLogin_or_user = nullptr;
    TSourceToken* _stLogin_or_user_name = nullptr;
    TSourceToken* _stEqual = nullptr;
};

// EXECUTE [( items )] AS context [= 'name'] [WITH NO REVERT | WITH COOKIE INTO @v]; with the
// items the raw tokens are "(" and ")".
class _TMssqlExecuteAs : public _TMssqlElement {
public:
    explicit _TMssqlExecuteAs(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _kwExecute; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _kwExecute = nullptr;
    TSourceToken* _kwAs = nullptr;
    TSourceToken* _kwLoginUserCaller = nullptr;
    TSourceToken* _stEqual = nullptr;
    TSourceToken* _stName = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stNo = nullptr;
    TSourceToken* _stRevert = nullptr;
    TSourceToken* _stCookie = nullptr;
    TSourceToken* _stInto = nullptr;
    TSourceToken* _stVariable = nullptr;
    TLz_List* _lstParams = nullptr;
};
