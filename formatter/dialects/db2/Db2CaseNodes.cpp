// The walk and layout of the WHEN arms and the ELSE part of a DB2 CASE statement: the nodes
// point at the child statements the CASE statement made from their lists.
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "dialects/db2/Db2StmtBase.h"
#include "tree/DummyNode.h"

void _TDb2CaseStmtWhenClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWhen, pVisitor);
        LzVisit(_ndCondition, pVisitor);
        LzVisit(_stThen, pVisitor);
        // The body comes from the child statements, not from the parse nodes they were made from,
        // so a visitor sees full statements here.
        VisitDb2Body(SqlStatements, pVisitor);
    });
}

void _TDb2CaseStmtWhenClause::ppv3_linebreak()
{
    // With the option on, THEN gets no break from this method and can stay on the line of its
    // WHEN.
    if (!GlobalFmtOpt->CaseWhenThenInSameLine())
        Db2BreakBefore(_stThen);
}

void _TDb2CaseStmtWhenClause::ppv3_subnodes()
{
    if (_ndCondition)
        _ndCondition->ppv3(this, false, 0, 0, _stWhen, elUnknown);
    LayoutDb2Body(this, SqlStatements, false);
}

void _TDb2CaseBranches::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The list is tested in the loop condition, so a missing list means no passes and the ELSE
        // part is still visited.
        for (int i = 0; _lstWhenlist && i < _lstWhenlist->Count(); ++i)
            LzVisit(_lstWhenlist->NodeAt(i), pVisitor);
        if (_ndCaseDefault) {
            // The ELSE keyword is token1 of the default node; its statements are held apart, in
            // ElseSqlStatements.
            LzVisit(_ndCaseDefault->token1, pVisitor);
            VisitDb2Body(ElseSqlStatements, pVisitor);
        }
    });
}

void _TDb2CaseBranches::ppv3_linebreak()
{
    if (_ndCaseDefault)
        Db2BreakBefore(_ndCaseDefault->token1);
}

void _TDb2CaseBranches::ppv3_subnodes()
{
    for (int i = 0; _lstWhenlist && i < _lstWhenlist->Count(); ++i)
        if (TLz_Node* arm = _lstWhenlist->NodeAt(i)) {
            // The arm's line break is set here because the arm itself only places its THEN and its
            // contents. It goes on the arm's first token before the arm is laid out.
            Db2BreakBefore(arm->StartToken());
            arm->ppv3(this, true, 0, 0, nullptr, elUnknown);
        }
    // The ELSE statements are laid out only when there is an ELSE; its own line break was set in
    // ppv3_linebreak.
    if (_ndCaseDefault)
        LayoutDb2Body(this, ElseSqlStatements, false);
}
