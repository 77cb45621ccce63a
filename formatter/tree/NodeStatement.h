// What a parse tree needs of the statement that owns it. The statement base class derives from
// this; nodes hold it as their owner statement, register with it, report semantic errors to it
// and tell it which objects (tables, columns, functions ...) their tokens name.
#pragma once

#include <string>

#include "core/LzTypes.h"
#include "core/SyntaxError.h"

class TCustomSqlStatement;
class TLzComponent;
class TLz_Node;
class TSourceToken;

// Error kinds of the parse reports are those of the error records.
using TLzParseErrorType = TSyntaxParseError;

class TLzNodeStatement {
public:
    virtual ~TLzNodeStatement() = default;

    virtual TDbVendor StmtVendor() const { return DbVOracle; }
    // The statement object behind the interface, without a dynamic_cast: name resolution walks
    // the chain of owner statements for every name a parse reports.
    virtual TCustomSqlStatement* AsSqlStatement() { return nullptr; }
    // The statement takes ownership of an object built by its parse.
    virtual void RegisterParseObject(TLzComponent* obj) = 0;
    // A semantic error found in the tree; the statement is then not laid out.
    virtual void ParseErrorMessageHandle(TLzParseErrorType ErrorType, const std::u16string& psMessage,
                                         const std::u16string& errorstr, int errorxpos, int errorypos) = 0;

    // A bind variable (Params) or host variable (SqlVars) met by the parse; the value object is
    // already registered with the statement.
    virtual void AddParam(TLz_Node*) {}
    virtual void AddSqlVar(TLz_Node*) {}

    // Name resolution: whether a token names a table or a table alias visible to the statement.
    virtual bool TableOrTableAlias(TSourceToken*, TLzOwnerLocation, TLz_Node*) { return false; }
    // Whether the parse keeps the links between names that only readers after the parse use (the
    // name node holding a token). False when nothing reads them before they are dropped.
    virtual bool KeepsNameLinks() { return true; }
    // True when the statement records itself that related is one of owner's related tokens (it
    // keeps no such links on the tokens); false: the caller adds it to owner's related tokens.
    virtual bool DefersRelation(TSourceToken* /*owner*/, TSourceToken* /*related*/) { return false; }
    // Reports of the objects the statement's names resolve to.
    virtual void DoOnServerTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}
    virtual void DoOnDatabaseTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}
    virtual void DoOnSchemaTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}
    virtual void DoOnFunctionTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}
    virtual void DoOnTriggerTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}
    virtual void DoOnTableTokenEvent(TLz_Node*, TSourceToken*, bool /*pAddtoTableTokens*/) {}
    virtual void DoOnFieldTokenEvent(TLz_Node*, TSourceToken*, TSourceToken* /*ptabletoken*/,
                                     bool /*pAddtoRelatedTokensOfTable*/) {}
    virtual void DoOnViewTokenEvent(TLz_Node*, TSourceToken*) {}
    virtual void DoOnSequenceTokenEvent(TLz_Node*, TSourceToken*) {}
    virtual void DoOnPackageTokenEvent(TLz_Node*, TSourceToken*) {}
    virtual void DoOnIndexTokenEvent(TLz_Node*, TSourceToken*, TLzOwnerLocation) {}

    // PL/SQL scopes for the names inside them. Whether the outermost statement is a trigger
    // (tableToken: its table or view, nil for DDL and database event triggers), and whether a
    // name is that of the nearest enclosing subprogram or labelled block.
    virtual bool InTrigger(TSourceToken*& /*tableToken*/) { return false; }
    virtual bool IsEnclosingSubprogramName(TSourceToken*) { return false; }
};
