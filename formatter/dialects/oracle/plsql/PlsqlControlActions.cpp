/*
 * Builds the control-flow and CASE nodes from the pieces the grammar hands over, with operands put
 * into fields and keywords mostly appended as raw tokens. The order of the AddRaw calls is a
 * contract, because the IF, loop and FORALL nodes later find keywords by position. A loop takes
 * two steps: PlsqlMakeLoop fixes its form and tokens, then the PlsqlSetLoop functions fill in the
 * fields that form reads.
 */
#include "dialects/oracle/plsql/PlsqlControlActions.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "tree/DummyNode.h"

namespace {

// Optional tokens may be null and are then left out, so every later token lands one position
// lower.
void AddRaw(TLz_Node* n, TSourceToken* t)
{
    if (n && t)
        AddRawToken(n, t);
}

}  // namespace

TLz_Node* PlsqlMakeIf(TLzParserOraclePlsql* p, TSourceToken* ifTok, TLz_Node* condition, TSourceToken* thenTok,
                      TLz_List* thenStmts, TLz_List* elsifs, TLz_DummyNode* elsePart, TSourceToken* endTok,
                      TSourceToken* closingIf)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_IfStmt>();
    s->_condition = condition;
    s->_then_stmt_list = thenStmts;
    s->_elsif_list = elsifs;
    AddRaw(s, ifTok);
    AddRaw(s, thenTok);
    // ELSE goes in before END, giving IF, THEN, ELSE, END, IF as 0 to 4. The node takes a set
    // _else_stmt_list as the sign that ELSE is at 2, so list and token belong together.
    if (elsePart) {
        s->_else_stmt_list = elsePart->list1;
        AddRaw(s, elsePart->token1);
    }
    AddRaw(s, endTok);
    AddRaw(s, closingIf);
    return s;
}

TLz_List* PlsqlAppendElsif(TLzParserOraclePlsql* p, TLz_List* arms, TSourceToken* elsifTok, TLz_Node* condition,
                           TSourceToken* thenTok, TLz_List* stmts)
{
    auto* arm = p->yaccmakestmtnode<TLzPlsql_ElsifStmt>();
    arm->_condition = condition;
    arm->_stmt_list = stmts;
    AddRaw(arm, elsifTok);
    AddRaw(arm, thenTok);
    // The first arm starts a new list, so the caller has to go on with the returned list and not
    // with arms.
    return arms ? p->yacclappend(arms, arm, true) : p->yaccmakeList1(arm, true);
}

TLz_Node* PlsqlMakeLoop(TLzParserOraclePlsql* p, int looptype, std::initializer_list<TSourceToken*> header,
                        TLz_DummyNode* body)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_LoopStmt>();
    s->_looptype = looptype;
    // The header must fit looptype and end with LOOP, which the node looks for third from the end.
    // Form 7 has FOR, IN, two parentheses and LOOP; END and LOOP from the body make 7 tokens, with
    // the first LOOP at 4.
    for (TSourceToken* t : header)
        AddRaw(s, t);
    if (body) {
        s->_loop_stmt_list = body->list1;
        AddRaw(s, body->token1);
        AddRaw(s, body->token2);
    }
    return s;
}

void PlsqlSetLoopWhile(TLz_Node* loop, TLz_Node* condition)
{
    // A null node or one that is not a loop is ignored, as in the other PlsqlSetLoop functions.
    if (auto* s = dynamic_cast<TLzPlsql_LoopStmt*>(loop))
        s->_while_condition = condition;
}

void PlsqlSetLoopRange(TLz_Node* loop, TSourceToken* index, TLz_Node* low, TLz_Node* high, bool reverse)
{
    auto* s = dynamic_cast<TLzPlsql_LoopStmt*>(loop);
    if (!s)
        return;
    s->_for_ColIdnodename = index;
    s->_lowerbound = low;
    s->_higherbound = high;
    // Printing goes by looptype 4, so reverse has to agree with the form given to PlsqlMakeLoop.
    s->_isreverse = reverse;
}

void PlsqlSetLoopCursor(TLz_Node* loop, TSourceToken* record, TLz_Attr* cursor, TLz_List* args, TLz_Node* query)
{
    auto* s = dynamic_cast<TLzPlsql_LoopStmt*>(loop);
    if (!s)
        return;
    s->_for_ColIdnodename = record;
    s->_ndCursorname = cursor;
    s->_expr_list = args;
    // The loop's form decides what is read: 5 uses the query, 7 the cursor and its arguments.
    s->_subquery = query;
}

void PlsqlSetLoopLabel(TLz_Node* loop, TSourceToken* label)
{
    if (auto* s = dynamic_cast<TLzPlsql_LoopStmt*>(loop))
        s->_opt_labelname = label;
}

TLz_Node* PlsqlMakeForall(TLzParserOraclePlsql* p, TSourceToken* forall, TSourceToken* index, TSourceToken* in,
                          TLz_Node* bounds, TSourceToken* save, TSourceToken* exceptions, TLz_Node* stmt)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ForallStmt>();
    s->_for_ColIdnodename = index;
    s->bounds_clause = dynamic_cast<TLzPlSql_bounds_clause*>(bounds);
    s->_stSave = save;
    s->_stExceptions = exceptions;
    s->_selectstmt = stmt;
    AddRaw(s, forall);
    AddRaw(s, in);
    return s;
}

TLz_Node* PlsqlMakeBounds(TLzParserOraclePlsql* p, TLz_Node* low, TSourceToken* doubleDot, TLz_Node* high)
{
    // _stCollection stays null, and that is what makes the clause a plain range.
    auto* b = p->yaccmakenode<TLzPlSql_bounds_clause>();
    b->_ndLowerBound = low;
    b->_stDoubleDot = doubleDot;
    b->_ndHigherBound = high;
    return b;
}

TLz_Node* PlsqlMakeCollectionBounds(TLzParserOraclePlsql* p, TSourceToken* indices, TSourceToken* values, TSourceToken* of,
                                    TSourceToken* collection, TSourceToken* between, TLz_Node* low, TSourceToken* andTok,
                                    TLz_Node* high)
{
    auto* b = p->yaccmakenode<TLzPlSql_bounds_clause>();
    b->_stIndices = indices;
    b->_stValues = values;
    b->_stOf = of;
    b->_stCollection = collection;
    b->_stBetween = between;
    b->_ndLowerBound = low;
    b->_stAnd = andTok;
    b->_ndHigherBound = high;
    return b;
}

TLz_Node* PlsqlMakeCaseExpr(TLzParserOraclePlsql* p, TSourceToken* caseTok, TLz_Node* selector, TLz_List* arms,
                            TLz_DummyNode* elsePart, TSourceToken* endTok)
{
    auto* c = p->yaccmakenode<TLzPlsql_CaseExpr>();
    c->_case_arg = selector;
    c->_when_clause_list = arms;
    c->_case_defaultnode = elsePart;
    // ELSE stays in the holder and is not added as a raw token, so CASE and END keep positions 0
    // and 1 with or without it.
    if (elsePart) {
        if (elsePart->int1 == 1)
            c->_case_default = elsePart->list1;
        else
            c->_elseexpr = elsePart->node1;
    }
    AddRaw(c, caseTok);
    AddRaw(c, endTok);
    return c;
}

TLz_Node* PlsqlMakeCaseWhen(TLzParserOraclePlsql* p, TSourceToken* whenTok, TLz_Node* when, TSourceToken* thenTok,
                            TLz_Node* thenExpr, TLz_List* stmts)
{
    auto* w = p->yaccmakenode<TLzPlsql_CaseExprWhenClause>();
    w->_expr = when;
    w->_thenexpr = thenExpr;
    w->_stmt_list = stmts;
    AddRaw(w, whenTok);
    AddRaw(w, thenTok);
    return w;
}

TLz_Node* PlsqlMakeCaseStmt(TLzParserOraclePlsql* p, TLz_Node* caseExpr, TSourceToken* caseTok, TSourceToken* label)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_CaseStmt>();
    // The whole CASE expression hangs below the statement, which adds only caseTok as a raw token
    // of its own.
    s->_expr = caseExpr;
    s->_caselabelnamenode = label;
    AddRaw(s, caseTok);
    return s;
}
