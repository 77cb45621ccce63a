// The parse nodes of the DB2 routine definitions: CREATE PROCEDURE, CREATE FUNCTION with its
// RETURNS clause, CREATE TRIGGER with its action, and the routine options both routines share.
#pragma once

#include "dialects/db2/Db2PlNodes.h"

// One routine option: _ndOption is a holder whose int1 is the option's family (1 to 26, see
// Db2PlActions.h) and whose token1 .. token6, node1 and list1 hold its words.
class _TDb2CreateProcedureOptionItem : public _TDb2CustomStmt {
public:
    explicit _TDb2CreateProcedureOptionItem(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;

    TLz_Node* _ndOption = nullptr;

private:
    std::u16string Text(bool pretty);
};

class _TDb2CreateProcedure : public _TDb2CustomStmt {
public:
    explicit _TDb2CreateProcedure(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stOr = nullptr;  // OR REPLACE, when written
    TSourceToken* _stReplace = nullptr;
    TSourceToken* _stProcedure = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Attr* _ndProcedureName = nullptr;
    TLz_List* _lstParameters = nullptr;
    TLz_List* _lstCreateProcedureOptions = nullptr;
    int _Kind = 1;
    _TDb2ProcedureCompoundStatement* _ndCompoundSQL = nullptr;
};

// RETURNS type [CAST FROM type] [AS LOCATOR | AS TEMPLATE], RETURNS ROW ( columns ) or RETURNS
// TABLE ( columns ); each column a holder: token1 the name, node1 the type, token2 token3 AS
// LOCATOR.
class _TDb2FunctionReturns : public TLz_Node {
public:
    explicit _TDb2FunctionReturns(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The TABLE columns stand one a line, their names padded to the longest and their types lined
    // up; the ROW columns stay on one line.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }

    TSourceToken* _stReturns = nullptr;
    TSourceToken* _stRow = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLocator = nullptr;
    TSourceToken* _stCast = nullptr;
    TSourceToken* _stFrom = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_TypeName* _ndTypename2 = nullptr;
    TLz_List* _lstColumns = nullptr;

private:
    std::u16string Text(bool pretty);
};

class _TDb2CreateFunction : public _TDb2CustomStmt {
public:
    explicit _TDb2CreateFunction(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stOr = nullptr;  // OR REPLACE, when written
    TSourceToken* _stReplace = nullptr;
    TSourceToken* _stFunction = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Attr* _ndFunctionName = nullptr;
    _TDb2FunctionReturns* _ndFunctionReturns = nullptr;
    TLz_List* _lstParameters = nullptr;
    TLz_List* _lstCreateFunctionOptions = nullptr;
    int _Kind = 1;
    // A _TDb2ReturnStmt or a _TDb2DynamicCompoundStatement.
    TLz_Node* _ndSQLfunctionbody = nullptr;
    // Stays empty: a PREDICATES clause is one of the options.
    TLz_Node* _ndPredicateSpecification = nullptr;
};

// WHEN ( condition ) of a trigger.
class _TDb2TriggerWhen : public _TDb2CustomStmt {
public:
    explicit _TDb2TriggerWhen(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

class _TDb2TriggerAction : public _TDb2CustomStmt {
public:
    explicit _TDb2TriggerAction(TLzComponent* AOwner = nullptr);

    _TDb2TriggerWhen* _ndTriggerWhen = nullptr;
    TLz_Node* _ndStmt = nullptr;
};

// CREATE TRIGGER name time event ON table [REFERENCING ...] granularity action; the clauses
// are holders: time and granularity their words, the event its words and (UPDATE OF) list1 the
// columns, REFERENCING token1 and list1 the items (token1 OLD, NEW, OLD_TABLE or NEW_TABLE,
// node1 the alias).
class _TDb2CreateTrigger : public _TDb2CustomStmt {
public:
    explicit _TDb2CreateTrigger(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stOr = nullptr;  // OR REPLACE, when written
    TSourceToken* _stReplace = nullptr;
    TSourceToken* _stTrigger = nullptr;
    TSourceToken* _stOn = nullptr;
    TLz_Attr* _ndTriggerName = nullptr;
    TLz_Attr* _ndObjectName = nullptr;
    TLz_DummyNode* _ndTriggerOption = nullptr;
    TLz_DummyNode* _ndTriggerEvent = nullptr;
    TLz_DummyNode* _ndTriggerReferencing = nullptr;
    TLz_DummyNode* _ndTriggerFor = nullptr;
    _TDb2TriggerAction* _ndTriggerAction = nullptr;
};
