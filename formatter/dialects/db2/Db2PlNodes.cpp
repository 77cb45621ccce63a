#include "dialects/db2/Db2PlNodes.h"

#include "core/SourceToken.h"
#include "statements/RoutineParameters.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

_TDb2CustomStmt::_TDb2CustomStmt(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Db2CustomStmt; }

TLz_Db2FuncParam::TLz_Db2FuncParam(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Db2FuncParam; }

void TLz_Db2FuncParam::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stInOut, pVisitor);
        LzVisit(_stparameter_name, pVisitor);
        LzVisit(_ndTypename, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_stLocator, pVisitor);
    });
}

std::u16string TLz_Db2FuncParam::Text(bool pretty)
{
    std::u16string s;
    if (_stInOut)
        s += LzTokText(_stInOut, pretty) + u" ";
    if (_stparameter_name)
        s += u" " + LzTokText(_stparameter_name, pretty);
    s += u" " + LzNodeText(_ndTypename, pretty);
    for (TSourceToken* t : {_stAs, _stLocator})
        if (t)
            s += u" " + LzTokText(t, pretty);
    return s;
}

std::u16string TLz_Db2FuncParam::GetAsText() { return Text(false); }
std::u16string TLz_Db2FuncParam::GetAsPrettyText() { return Text(true); }
void TLz_Db2FuncParam::ppv3_addaligntokens() { AlignRoutineParameterType(this, _ndTypename); }

#define LZ_DB2_NODE(cls, base, tag) \
    cls::cls(TLzComponent* AOwner) : base(AOwner) { FNodetype = tag; }

LZ_DB2_NODE(_TDb2ProcedureCompoundStatement, _TDb2CustomStmt, T_Db2ProcedureCompoundStatement)
LZ_DB2_NODE(_TDb2DynamicCompoundStatement, _TDb2CustomStmt, T_Db2DynamicCompoundStatement)
LZ_DB2_NODE(_TDb2SqlProcedureStatement, _TDb2CustomStmt, T_Db2SqlProcedureStatement)
LZ_DB2_NODE(_TDb2SqlVariableDeclaration, _TDb2CustomStmt, T_Db2SqlVariableDeclaration)
LZ_DB2_NODE(_TDb2ConditionDeclaration, _TDb2CustomStmt, T_Db2ConditionDeclaration)
LZ_DB2_NODE(_TDb2ReturnCodesDeclaration, _TDb2CustomStmt, T_Db2ReturnCodesDeclaration)
LZ_DB2_NODE(_TDb2StatementDeclaration, _TDb2CustomStmt, T_Db2StatementDeclaration)
LZ_DB2_NODE(_TDb2DeclareCursorStatement, _TDb2CustomStmt, T_Db2DeclareCursorStatement)
LZ_DB2_NODE(_TDb2HandlerDeclaration, _TDb2CustomStmt, T_Db2HandlerDeclaration)
LZ_DB2_NODE(_TDb2CallStmt, _TDb2CustomStmt, T_Db2CallStmt)
LZ_DB2_NODE(_TDb2ForStmt, _TDb2CustomStmt, T_Db2ForStmt)
LZ_DB2_NODE(_TDb2ElseIf, _TDb2CustomStmt, T_Db2ElseIf)
LZ_DB2_NODE(_TDb2IfStmt, _TDb2CustomStmt, T_Db2IfStmt)
LZ_DB2_NODE(_TDb2JumpStmt, _TDb2CustomStmt, T_Db2IterateStmt)
LZ_DB2_NODE(_TDb2IterateStmt, _TDb2JumpStmt, T_Db2IterateStmt)
LZ_DB2_NODE(_TDb2LeaveStmt, _TDb2JumpStmt, T_Db2LeaveStmt)
LZ_DB2_NODE(_TDb2GotoStmt, _TDb2JumpStmt, T_Db2GotoStmt)
LZ_DB2_NODE(_TDb2SignalStatement, _TDb2CustomStmt, T_Db2SignalStatement)
LZ_DB2_NODE(_TDb2SetVariableStatement, _TDb2CustomStmt, T_Db2SetVariableStatement)
LZ_DB2_NODE(_TDb2LoopStmtBase, _TDb2CustomStmt, T_Db2LoopStmt)
LZ_DB2_NODE(_TDb2WhileStmt, _TDb2LoopStmtBase, T_Db2WhileStmt)
LZ_DB2_NODE(_TDb2RepeatStmt, _TDb2LoopStmtBase, T_Db2RepeatStmt)
LZ_DB2_NODE(_TDb2LoopStmt, _TDb2LoopStmtBase, T_Db2LoopStmt)
LZ_DB2_NODE(_TDb2OpenCursorStmt, _TDb2CustomStmt, T_Db2OpenCursorStmt)
LZ_DB2_NODE(_TDb2FetchCursorStmt, _TDb2CustomStmt, T_Db2FetchCursorStmt)
LZ_DB2_NODE(_TDb2CloseCursorStmt, _TDb2CustomStmt, T_Db2CloseCursorStmt)
LZ_DB2_NODE(_TDb2CaseStmtWhenClause, _TDb2CustomStmt, T_Db2CaseStmtWhenClause)
LZ_DB2_NODE(_TDb2CaseBranches, _TDb2CustomStmt, T_Db2SearchedCaseStatementWhenClause)
LZ_DB2_NODE(_TDb2SimpleCaseStatementWhenClause, _TDb2CaseBranches, T_Db2SimpleCaseStatementWhenClause)
LZ_DB2_NODE(_TDb2SearchedCaseStatementWhenClause, _TDb2CaseBranches, T_Db2SearchedCaseStatementWhenClause)
LZ_DB2_NODE(_TDb2CaseStmt, _TDb2CustomStmt, T_Db2CaseStmt)
LZ_DB2_NODE(_TDb2ReturnStmt, _TDb2CustomStmt, T_Db2ReturnStmt)
LZ_DB2_NODE(_TDb2DummyStmt, _TDb2CustomStmt, T_Db2DummyStmt)
LZ_DB2_NODE(_TDb2ValuesInto, _TDb2CustomStmt, T_Db2ValuesIntoStmt)

void _TDb2ValuesInto::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stValues, pVisitor);
        if (_lstValues)
            IterateNodesWithSeparators(_lstValues, pVisitor);
        LzVisit(_stInto, pVisitor);
        if (_lstNames)
            IterateListWithSeparators(_lstNames, pVisitor);
    });
}

void _TDb2SignalStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stSignal, pVisitor);
        if (_stSqlState) {
            LzVisit(_stSqlState, pVisitor);
            LzVisit(_stValue, pVisitor);
            LzVisit(_stSqlStateValue, pVisitor);
        } else {
            LzVisit(_stConditionName, pVisitor);
        }
        if (TLz_DummyNode* m = _ndSignalInformation) {
            for (TSourceToken* t : {m->token1, m->token2, m->token3})
                LzVisit(t, pVisitor);
            LzVisit(m->node1, pVisitor);
        }
    });
}
