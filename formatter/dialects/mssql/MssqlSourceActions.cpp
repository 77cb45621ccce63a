/*
 * Builds or completes tree nodes for T-SQL query forms as the grammar recognizes them. New nodes
 * come from the parser's node factory and receive their words and children in text order. Other
 * actions extend a node built earlier, such as a table reference, a CONVERT call or an alias, and
 * hand that same node on. The temporal and OPENJSON actions both gather their extra clause into a
 * parts node and attach it to the table reference with SetSample.
 */
#include "dialects/mssql/MssqlSourceActions.h"

#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlNodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/Parser.h"
#include "tree/ClauseNodes.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "tree/ValueNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

TLz_Node* MssqlTopQuery(TLzCustomParser* p, TSourceToken* top, TLz_Node* query, TSourceToken* percent,
                        TLz_DummyNode* withTies)
{
    auto* t = p->yaccmakenode<TLzTopClause>();
    TLz_DummyNode* carrier = MakeHolder(p);
    // The kind number and the subquery expression travel together in this holder, which becomes
    // the TOP operand.
    carrier->int1 = 3;
    carrier->node1 = p->yaccmakeA_Expr(Expr_subquery, nullptr, query, nullptr);
    t->settopexpr(carrier);
    t->_stTop = t->AddPart(top);
    // The operand is read back from the clause, so settopexpr has to run before this; the part
    // order follows the text: TOP, operand, PERCENT, WITH TIES.
    t->AddPart(t->_ndExpr);
    t->_stPercent = t->AddPart(percent);
    if (withTies) {
        t->_stWith = t->AddPart(withTies->RawToken(0));
        t->_stTies = t->AddPart(withTies->RawToken(1));
    }
    return t;
}

TLz_Node* MssqlDoubleColonCall(TLzCustomParser* p, TSourceToken* colons, TLz_Node* call)
{
    auto* n = p->yaccmakenode<TLzMssqlPartsNode>();
    n->AddPart(colons);
    n->AddPart(call);
    // The call is also kept in node1, so it can be reached without searching the parts.
    n->node1 = call;
    return p->yaccmakeA_Expr(Expr_FuncCall, nullptr, n, nullptr);
}

TLz_Node* MssqlClauseParts(TLzCustomParser* p, std::initializer_list<TMssqlClausePart> parts)
{
    auto* n = p->yaccmakenode<TLzMssqlPartsNode>();
    for (const TMssqlClausePart& part : parts) {
        // A part made from a null token has both fields null, so it takes the node branch and is
        // passed on as a null node.
        if (part.token)
            n->AddPart(part.token);
        else
            n->AddPart(part.node);
    }
    return n;
}

TLz_Node* MssqlTemporalTable(TLzCustomParser* p, TLz_Node* tableRef, TSourceToken* forTok, TSourceToken* systemTime,
                             TLz_Node* range)
{
    SetSample(p, tableRef, MssqlClauseParts(p, {forTok, Keyword(systemTime), range}));
    return tableRef;
}

TLz_Node* MssqlOpenJson(TLzCustomParser* p, TMssqlThreeWords call, TLz_List* args, TMssqlThreeWords with,
                        TLz_List* columns, TLz_Node* alias)
{
    // The OPENJSON word is turned into a name first, because the call is built from a name node
    // and not from a bare token.
    TLz_Node* ref =
        MakeTableRef(p, MakeCall(p, p->yaccmakeAttrFromSourceToken(call.first), call.open, nullptr, args, call.close), alias);
    // WITH alone decides whether there is a schema; its parentheses and the columns are not looked
    // at otherwise.
    if (with.first) {
        auto* schema = p->yaccmakenode<TLzMssqlPartsNode>();
        schema->AddPart(with.first);
        schema->AddPart(with.open);
        schema->AddListPart(columns);
        schema->AddPart(with.close);
        SetSample(p, ref, schema);
    }
    return ref;
}

TLz_Node* MssqlOptionWord(TLzCustomParser*, TLz_Attr* name)
{
    // Equal first and last tokens mean a one-word name: PAGE becomes a keyword, while a.b starts
    // and ends on different tokens and is left alone.
    if (name && name->StartToken() == name->EndToken())
        Keyword(name->StartToken());
    return name;
}

TLz_Attr* MssqlOpenDataSourceName(TLzCustomParser* p, TLz_DummyNode* source, TMssqlThreeDots dots, TSourceToken* database,
                                  TSourceToken* schema, TSourceToken* object)
{
    auto* name = p->yaccmakenode<TLz_Attr>();
    name->AttrFormType = 9;
    name->Setopendatasource(source);
    name->SetstDot1(dots.first);
    name->SetstDot2(dots.second);
    name->SetstDot3(dots.third);
    // In a form such as db..t the schema is nullptr and its setter is skipped, yet all three dots
    // are still recorded.
    if (database)
        name->SetDatabaseNameToken(database);
    if (schema)
        name->SetSchemaNameToken(schema);
    name->SetObjectNameToken(object);
    return name;
}

TLz_Node* MssqlSortUsing(TLzCustomParser* p, TLz_Node* expr, TSourceToken* usingTok, TSourceToken* op, TLz_DummyNode* nulls)
{
    // The cast is unchecked and relies on MakeSortItem returning a TLz_SortGroupBy; the operator
    // is stored afterwards because that call does not take it.
    auto* item = static_cast<TLz_SortGroupBy*>(MakeSortItem(p, expr, usingTok, nulls));
    item->_stUsingOp = op;
    return item;
}

void MssqlConvertNullable(TLz_Node* convert, TSourceToken* notTok, TSourceToken* nullTok)
{
    // A node that is not a function call is left as it is.
    if (auto* call = dynamic_cast<TLz_FuncCall*>(convert)) {
        call->SetstNot(notTok);
        call->SetstNull(nullTok);
    }
}

TLz_Node* MssqlAliasIndex(TLz_Node* alias, TSourceToken* lparen, TSourceToken* index, TLz_List* indexes, TSourceToken* rparen)
{
    // A null alias, or a node of another type, is returned unchanged.
    if (auto* a = dynamic_cast<TLz_AliasClause*>(alias)) {
        a->SetstLparen(lparen);
        a->SetstIndex(index);
        a->SetlstIndexList(indexes);
        a->SetstRParen(rparen);
    }
    return alias;
}
