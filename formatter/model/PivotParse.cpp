// The semantic pass of PIVOT: declared with the node in the tree, defined here, where tables and
// statements are known.
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"

namespace {

// The aggregate call a pivot clause names: the call itself, or a call written as an expression.
TLz_FuncCall* AggregateCall(TLz_Node* n)
{
    if (!n)
        return nullptr;
    if (TLz_FuncCall* call = n->AsFuncCall())
        return call;
    TLzCustomExpression* e = n->AsExpression();
    return e && e->oper == Expr_FuncCall && e->lexpr ? e->lexpr->AsFuncCall() : nullptr;
}

// Marks a column token as a field of the table and links it where the table tells its columns:
// a query's select list (without its aliases), or a named table's own name. The outermost
// statement's field event then sees the token with its sender, whatever the table's kind.
void MarkPivotColumn(TCustomSqlStatement* statement, TLzTable* table, TLz_Node* sender, TSourceToken* column)
{
    if (!column)
        return;
    column->DBObjType = ttObjField;
    if (table->TableType == lttSubquery) {
        auto* query = dynamic_cast<TCustomSqlStatement*>(table->SubQuery);
        TSourceToken* found = query ? query->FieldInSelectList(column, false) : nullptr;
        if (found && found->ParentToken()) {
            column->Location = eltable;
            statement->DoOnFieldTokenEvent(table, column, found->ParentToken(), true);
        }
    } else if (table->TableType == lttAttr) {
        column->Location = eltable;
        statement->DoOnFieldTokenEvent(table, column, table->TableAttr ? table->TableAttr->GetLastToken() : nullptr,
                                       false);
    }
    TCustomSqlStatement* top = statement->AncestorStmt();
    if (const TCustomSqlStatement::TEvents* events = top ? top->EventsIfAny() : nullptr; events && events->OnFieldToken)
        events->OnFieldToken(sender, column, statement);
}

// The names of a parenthesised column list, FOR ( a, b ).
void MarkColumnList(TCustomSqlStatement* statement, TLzTable* table, TLz_Node* columns)
{
    TLzCustomExpression* e = columns ? columns->AsExpression() : nullptr;
    auto* list = e ? dynamic_cast<TLz_List*>(e->lexpr) : nullptr;
    for (int i = 0; list && i < list->Count(); ++i) {
        TLzCustomExpression* item = list->NodeAt(i) ? list->NodeAt(i)->AsExpression() : nullptr;
        if (TLz_Attr* name = item && item->oper == Expr_Attr && item->lexpr ? item->lexpr->AsAttr() : nullptr)
            MarkPivotColumn(statement, table, name, name->GetLastToken());
    }
}

}  // namespace

void TLz_MssqlPivotTable::DoParse(TCustomSqlStatement* statement, TLzTable* table)
{
    // A further operator (_ndNextPivot) works on this one's result, not on the table: its
    // columns are no fields of the table, so it marks nothing here.
    TLz_MssqlPivotClause* clause = _ndPivotclause;
    if (!statement || !table || !clause)
        return;
    const std::vector<TLz_Node*> aggregates = clause->Aggregates();
    if (aggregates.empty())
        return;  // UNPIVOT marks nothing
    for (TLz_Node* aggregate : aggregates) {
        TLz_FuncCall* func = AggregateCall(aggregate);
        if (!func)
            continue;
        func->doParse(statement, nullptr, elpivottable);
        // The aggregated column is the first argument's name; an aggregate of a constant, of *
        // or of a computed value has no column to mark.
        TLzCustomExpression* first =
            func->args && func->args->Count() > 0 && func->args->NodeAt(0) ? func->args->NodeAt(0)->AsExpression() : nullptr;
        if (TLz_Attr* name = first && first->oper == Expr_Attr && first->lexpr ? first->lexpr->AsAttr() : nullptr)
            MarkPivotColumn(statement, table, name, name->GetLastToken());
    }
    if (clause->_stPivotColumn)
        MarkPivotColumn(statement, table, clause->_stPivotColumn, clause->_stPivotColumn->GetLastToken());
    else
        MarkColumnList(statement, table, clause->_ndPivotColumns);
    // Oracle's IN values are expressions (a query among them for PIVOT XML): read like any other.
    for (int i = 0; clause->_lstColumnlist && i < clause->_lstColumnlist->Count(); ++i) {
        TLz_Node* item = clause->_lstColumnlist->NodeAt(i);
        TLz_ResTarget* target = item ? item->AsResTarget() : nullptr;
        TLz_Node* value = target ? target->val : item;
        if (TLzCustomExpression* e = value ? value->AsExpression() : nullptr)
            e->doParse(statement, elpivottable, true, nullptr);
    }
}
