// Triggers: TLzPlsql_Trigger is the root of a CREATE TRIGGER unit: timing, event clause (DML
// events on a table or view, DDL or database events on a schema or database), WHEN, and a block,
// a CALL statement or a compound body as its body. The clauses are holders (TLz_DummyNode); the
// REFERENCING clause is TLz_OracleReferencingClause.
//
// A compound trigger's body (COMPOUND TRIGGER declarations, timing sections, END) is kept in
// TLzPlsql_CompoundTriggerBody with its sections (TLzPlsql_TimingSection), so that it is laid
// out and written like the rest of the unit rather than left on one line.
#pragma once

#include <functional>

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"
#include "tree/OracleElement.h"

class TLz_Attr;
class TLz_DummyNode;
class TlzPlsql_ProcSect;

class TLz_OracleReferencingClause : public _TOracleElement {
public:
    explicit TLz_OracleReferencingClause(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_subnodes() override;

    TSourceToken* _stReferencing = nullptr;
    TLz_List* _lstReferenceList = nullptr;
};

// BEFORE STATEMENT IS BEGIN ... [EXCEPTION ...] END BEFORE STATEMENT; and the other points.
class TLzPlsql_TimingSection : public TLzPlsql_Node {
public:
    explicit TLzPlsql_TimingSection(TLzComponent* AOwner = nullptr);
    ~TLzPlsql_TimingSection() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;

    TLz_DummyNode* _timingPoint = nullptr;
    TSourceToken* _stIs = nullptr;
    TSourceToken* _stBegin = nullptr;
    TLz_List* _proc_sect = nullptr;
    TSourceToken* _tokenexception = nullptr;
    TLz_List* _opt_exception_clause = nullptr;
    TSourceToken* _stEnd = nullptr;
    TLz_DummyNode* _endTimingPoint = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};

class TLzPlsql_CompoundTriggerBody : public TLzPlsql_Node {
public:
    explicit TLzPlsql_CompoundTriggerBody(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;

    TSourceToken* _stCompound = nullptr;
    TSourceToken* _stTrigger = nullptr;
    TLz_List* _decl_stmts = nullptr;
    TLz_List* _sections = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _opt_labelname = nullptr;
};

// FOLLOWS|PRECEDES trigger {, trigger} of a DML trigger (node4 of its event clause: token1 the
// word, the names with their dots and commas as raw tokens), each token's text from `text`:
// "FOLLOWS a.t1, t2".
std::u16string PlsqlTriggerOrderText(TLz_Node* ordering, const std::function<std::u16string(TSourceToken*)>& text);

class TLzPlsql_Trigger : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_Trigger(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override { return 0; }
    TSourceToken* ScopeToken() override { return FTableToken; }

    TSourceToken* TableToken() const { return FTableToken; }
    void SetTableToken(TSourceToken* v) { FTableToken = v; }

    TSourceToken* FTableToken = nullptr;
    TLz_Node* _CreateNode = nullptr;
    TLz_Attr* _ndTriggername = nullptr;
    TSourceToken* _kwTrigger = nullptr;
    TLz_Node* _plsql_block = nullptr;
    TLz_Node* _ndBefore_after_insteadof_clause = nullptr;
    TLz_Node* _ndDml_ddl_database_event_clause = nullptr;
    TLz_Node* _ndOpt_whenCondition = nullptr;
    TLz_Node* _ndCallStmt = nullptr;
    TLz_Node* _ndCompoundBody = nullptr;

private:
    // The event clause holder; an event clause of any other class is a tree this grammar did
    // not build and is left alone.
    TLz_DummyNode* EventClause() const;
    TLz_DummyNode* WhenClause() const;
    std::u16string EventText();
};
