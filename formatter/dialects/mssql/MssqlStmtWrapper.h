// The T-SQL node base and the statement wrapper. The grammar wraps every statement it reads in
// a _TMssqlStmt; the top statement object takes the wrapped node as its root, and a statement
// nested in another one gets its statement object from the wrapper's DoParse.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "dialects/mssql/MssqlNodes.h"
#include "tree/Node.h"
#include "model/StatementEvents.h"

class TCustomSqlStatement;

// The last of the tokens that is set: a node's end from its parts in text order.
TSourceToken* MssqlLastOf(std::initializer_list<TSourceToken*> tokens);

class _TMssqlElement : public TLz_Node {
public:
    explicit _TMssqlElement(TLzComponent* AOwner = nullptr);
    // Builds a model from the node's children for the statement that owns it (nothing here).
    virtual int DoParse(TCustomSqlStatement* psql);
};

class _TMssqlStmt : public _TMssqlElement {
public:
    explicit _TMssqlStmt(TLzComponent* AOwner = nullptr);
    void CreatePP() override;  // defined with its printer
    ~_TMssqlStmt() override;

    // Makes the statement object that fits the wrapped node (vendor T-SQL), hands it the
    // reporting handlers and parses it; never fails outwards. Always 0.
    int DoParse(TCustomSqlStatement* psql) override;
    // The token handlers of an enclosing statement, so nested statements report to them.
    void CopyTokenEvents(TCustomSqlStatement* stmt);
    // A statement standing as a part of another one (the EXECUTE of INSERT ... EXEC).
    void ParseInto(TCustomSqlStatement* psql) override;
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    // Handed to the statement object it makes.
    decltype(TLzStatementEvents::OnStatementField) OnStatementField;
    decltype(TLzStatementEvents::OnStatementTable) OnStatementTable;
    decltype(TLzStatementEvents::OnTableToken) OnTableToken;
    decltype(TLzStatementEvents::OnFieldToken) OnFieldToken;
    TLz_Node* _sqlstmtnode = nullptr;
    std::unique_ptr<TCustomSqlStatement> _sqlstmt;
    TSourceToken* _semiColon = nullptr;
    // The statement begins a line of its own where it stands in another one (INSERT ... EXEC).
    bool _startsLine = false;
};
