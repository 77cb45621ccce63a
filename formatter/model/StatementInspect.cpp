// The statement's walks over its own tree: the text rebuilt from the parse, the fields of an
// expression, the objects it names, and the removal of conditions on dropped host variables.
#include <algorithm>

#include "model/CustomSqlStatement.h"
#include "tree/Expression.h"
#include "model/GetTextVisitor.h"
#include "model/ObjectVisitors.h"

std::u16string TCustomSqlStatement::GetTextFromParseTree()
{
    if (!IsParsed)
        return {};
    TLzGetTextVisitor v;
    v.ParseTree = this;
    v.Convert();
    return v.Sqltext;
}

void TCustomSqlStatement::GetFieldsFromExpr(TLzCustomExpression* expression, std::vector<std::u16string>& fields)
{
    TLzFldInExprVisitor v;
    v.ParseTree = expression;
    v.SqlStatement = this;
    v.IterateType = 2;
    v.strlist = &fields;
    v.Convert();
}

TLzInspectDBObjList& TCustomSqlStatement::InspectedDBObjs()
{
    if (!fInspectedDBObjs)
        fInspectedDBObjs = std::make_unique<TLzInspectDBObjList>();
    return *fInspectedDBObjs;
}

void TCustomSqlStatement::InspectDBObject()
{
    TLzInspectDBObjList& list = InspectedDBObjs();
    list.clear();
    TLzInspectDBObjVisitor v;
    v.ParseTree = this;
    v.InspectDBObjs = &list;
    v.Convert();
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->ObjType < b->ObjType; });
}

void TCustomSqlStatement::ReBuildSql(unsigned flags)
{
    if ((flags & rfClearRemovedVars) && WhereClause) {
        TLzRemoveVarInWhereClause remover;
        remover.go(WhereClause);
    }
}
