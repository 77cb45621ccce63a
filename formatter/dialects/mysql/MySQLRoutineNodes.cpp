#include "dialects/mysql/MySQLRoutineNodes.h"

#include "core/FmtOpt.h"
#include "core/SourceTokenList.h"
#include "statements/RoutineParameters.h"
#include "tree/TypeName.h"

_TMySQLCustomStmt::_TMySQLCustomStmt(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MySQLCustomStmt; }

TLz_MySQLFuncParam::TLz_MySQLFuncParam(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MySQLFuncParam; }

void TLz_MySQLFuncParam::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stInOut, pVisitor);
        LzVisit(_stparameter_name, pVisitor);
        LzVisit(_ndTypename, pVisitor);
    });
}

void TLz_MySQLFuncParam::ppv3_addaligntokens() { AlignRoutineParameterType(this, _ndTypename); }

TLz_MySQLBlock::TLz_MySQLBlock(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLBlock; }

_TMySQLCreateRoutine::_TMySQLCreateRoutine(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner)
{
    FNodetype = T_MySQLCreateProcedure;
}

_TMysqlDeclare::_TMysqlDeclare(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLDeclare; }

_TMysqlSet::_TMysqlSet(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLSet; }

_TMySQLReturn::_TMySQLReturn(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLReturn; }

_TMysqlOpenCursor::_TMysqlOpenCursor(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner)
{
    FNodetype = T_MySQLOpenCursor;
}

_TMysqlFetchCursor::_TMysqlFetchCursor(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner)
{
    FNodetype = T_MySQLFetchCursor;
}

_TMySQLBranch::_TMySQLBranch(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLElseIf; }

_TMySQLIfStmt::_TMySQLIfStmt(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLIfStmt; }

_TMySQLLoopStmt::_TMySQLLoopStmt(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLLoopStmt; }
