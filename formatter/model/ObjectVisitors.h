// Visitors that find the database objects a statement or an expression names: the fields of an
// expression (TLzFldInExprVisitor), one record per table, field, alias and function of a
// statement (TLzInspectDBObjVisitor with TLzInspectDBObj), and the remover of the conditions of
// a WHERE expression that use a host variable the statement dropped (TLzRemoveVarInWhereClause).
// They read the object kinds the statements set on the tokens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LzTypes.h"
#include "core/LzVisitedAbs.h"

class TCustomSqlStatement;
class TLz_Attr;
class TLz_Node;
class TLzCustomExpression;
class TLzTable;
class TSourceToken;
class TSourceTokenList;

class TLzFldInExprVisitor : public TLzVisitorAbs {
public:
    TLzFldInExprVisitor() = default;

    // Walks ParseTree (answers 0). Mode 2 needs strlist and empties it first.
    int Convert();
    // A source token.
    bool AcceptVisited() override;
    void PreExecute(TLzVisitedAbs* pVisited) override;
    void Execute(TLzVisitedAbs* pVisited) override;
    void PostExecute(TLzVisitedAbs* pVisited) override;

    // The SELECT statements being visited, innermost last.
    std::vector<TCustomSqlStatement*> PPInfoStack;
    bool AcceptedUnderThisNode = true;
    // The dotted name being visited.
    TLz_Attr* ParentNode = nullptr;
    TLzCustomExpression* ParseTree = nullptr;
    TLz_Node* PPInfo = nullptr;
    // The statement whose token events mode 1 calls.
    TCustomSqlStatement* SqlStatement = nullptr;
    // Receives the field names in mode 2.
    std::vector<std::u16string>* strlist = nullptr;
    // 1: report field and table tokens through SqlStatement's events; 2: collect field names.
    int IterateType = 1;
    std::u16string replacetext;
    TLzTable* CurrentTable = nullptr;

private:
    TCustomSqlStatement* InnermostStatement() const;
};

// One object a statement names, with every token that names it.
class TLzInspectDBObj {
public:
    TLzInspectDBObj();
    ~TLzInspectDBObj();
    TLzInspectDBObj(const TLzInspectDBObj&) = delete;
    TLzInspectDBObj& operator=(const TLzInspectDBObj&) = delete;

    TDBObjType ObjType = ttObjUnknown;
    std::u16string ObjName;
    // Not owning its tokens.
    TSourceTokenList* ObjTokens() const { return FObjTokens.get(); }

private:
    std::unique_ptr<TSourceTokenList> FObjTokens;
};

using TLzInspectDBObjList = std::vector<std::unique_ptr<TLzInspectDBObj>>;

class TLzInspectDBObjVisitor : public TLzVisitorAbs {
public:
    TLzInspectDBObjVisitor() = default;

    // Walks ParseTree when it and InspectDBObjs are set (answers 0).
    int Convert();
    bool AcceptVisited() override { return true; }
    void PreExecute(TLzVisitedAbs* pVisited) override;
    void Execute(TLzVisitedAbs* pVisited) override;
    void PostExecute(TLzVisitedAbs* pVisited) override;

    // The nodes being visited.
    std::vector<TLz_Node*> PPInfoStack;
    // The tables of the statements being visited, innermost last; a table's DummyTag holds the
    // depth of the statement that brought it.
    std::vector<TLzTable*> Tables;
    TLz_Node* ParseTree = nullptr;
    TLz_Node* PPInfo = nullptr;
    // The caller's list: one record per object.
    TLzInspectDBObjList* InspectDBObjs = nullptr;

private:
    // Whether the statement brings its table list (1), its main table (2) or nothing (0).
    static int TableScope(TCustomSqlStatement* stmt);
    TLzInspectDBObj* Lookup(TSourceToken* token, std::u16string& name, bool& viaAlias) const;
};

class TLzRemoveVarInWhereClause {
public:
    TLzRemoveVarInWhereClause() = default;

    // Blanks every condition of pexpr (the operands of its AND/OR chain, or pexpr itself when it
    // is one condition) that uses a host variable whose token was deleted.
    void go(TLzCustomExpression* pexpr);
    // The traversal callback: collects the AND/OR operands that are not AND/OR themselves.
    bool visit(TLz_Node* pnode, bool pIsLeafNode);

    std::vector<TLz_Node*> FInfoStack;
    TLzCustomExpression* expr = nullptr;
    int stackPos = 0;
};
