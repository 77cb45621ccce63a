// The OUTPUT clause of T-SQL INSERT, UPDATE and DELETE: OUTPUT items [INTO target [( columns )]
// [OUTPUT items]]. The statement that holds it calls doParse while it builds its model.
#pragma once

#include <string>

#include "dialects/mssql/MssqlNodes.h"

class TCustomSqlStatement;
class TLz_AliasClause;

// One output column: an expression and its alias.
class _TMssqlOutputClauseSelectItem : public TLzMssqlPartsNode {
public:
    explicit _TMssqlOutputClauseSelectItem(TLzComponent* AOwner = nullptr);
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_subnodes() override;

    TLz_Node* _ndScalarExpr = nullptr;
    TLz_AliasClause* _ndAlias = nullptr;
};

class TMssqlOutputClause : public TLzMssqlPartsNode {
public:
    explicit TMssqlOutputClause(TLzComponent* AOwner = nullptr);

    // Marks the columns of the walked list (INSERTED.x and DELETED.x are columns of the
    // statement's target table) and the INTO target with its columns, reporting them through
    // the statement.
    void doParse(TCustomSqlStatement* psql);
    void ParseInto(TCustomSqlStatement* psql) override { doParse(psql); }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stOutput = nullptr;
    TLz_List* _lstdml_select_list = nullptr;
    TSourceToken* _stOutput2 = nullptr;
    TSourceToken* _stInto = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstdml_select_list2 = nullptr;
    TLz_List* _lstColunmList = nullptr;
    TLz_Node* _ndOutputTable = nullptr;

private:
    std::u16string Text(bool pretty);
};
