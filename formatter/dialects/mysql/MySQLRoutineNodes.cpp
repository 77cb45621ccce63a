/*
 * Gives the MySQL stored-code nodes their type tags and holds the few methods that do more than
 * that. Code that receives a plain node tells the kinds apart by FNodetype, which the constructors
 * set. A parameter can be visited, written as text and aligned, while an ELSEIF branch also owns a
 * statement list that it visits and lays out after its condition.
 */
#include "dialects/mysql/MySQLRoutineNodes.h"

#include "core/FmtOpt.h"
#include "core/SourceTokenList.h"
#include "statements/RoutineParameters.h"
#include "dialects/mysql/MySQLStmtBase.h"
#include "model/StatementList.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

// Derived constructors run after this one and replace the tag with their own. A class that sets
// none, such as _TMySQLCreateRoutine or _TMySQLLabelledLoop, keeps T_MySQLCustomStmt.
_TMySQLCustomStmt::_TMySQLCustomStmt(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MySQLCustomStmt; }

TLz_MySQLFuncParam::TLz_MySQLFuncParam(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MySQLFuncParam; }

// Visits mode, name and type in the order they are written.
void TLz_MySQLFuncParam::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stInOut, pVisitor);
        LzVisit(_stparameter_name, pVisitor);
        LzVisit(_ndTypename, pVisitor);
    });
}

std::u16string TLz_MySQLFuncParam::Text(bool pretty)
{
    // The blank after the mode is added together with the mode, so a parameter without one does
    // not start with a blank: "IN a INT" against "a INT".
    std::u16string t = _stInOut ? LzTokText(_stInOut, pretty) + u" " : std::u16string();
    return t + LzTokText(_stparameter_name, pretty) + u" " + LzNodeText(_ndTypename, pretty);
}

void TLz_MySQLFuncParam::ppv3_addaligntokens() { AlignRoutineParameterType(this, _ndTypename); }

// MySQLRoutineBody checks this tag before it casts a body to TLz_MySQLBlock, so no other class may
// use it.
TLz_MySQLBlock::TLz_MySQLBlock(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MySQLBlock; }

_TMySQLCreateRoutine::_TMySQLCreateRoutine(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) {}

_TMySQLCreateFunction::_TMySQLCreateFunction(TLzComponent* AOwner) : _TMySQLCreateRoutine(AOwner)
{
    FNodetype = T_MySQLCreateFunction;
}

_TMySQLCreateProcedure::_TMySQLCreateProcedure(TLzComponent* AOwner) : _TMySQLCreateRoutine(AOwner)
{
    FNodetype = T_MySQLCreateProcedure;
}

_TMySQLCreateTrigger::_TMySQLCreateTrigger(TLzComponent* AOwner) : _TMySQLCreateRoutine(AOwner)
{
    FNodetype = T_MySQLCreateTrigger;
}

_TMysqlDeclare::_TMysqlDeclare(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLDeclare; }

// This tag also covers the statements kept as their words, because MySQLRawStatement and
// MySQLEventStatement make this node for any verb.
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

// The statement list is created with the node and belongs to it, so sqlstmt can be used without a
// null check even while the branch is empty.
_TMySQLElseIf::_TMySQLElseIf(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner), sqlstmt(new TLzStatementList(true))
{
    FNodetype = T_MySQLElseIf;
}

_TMySQLElseIf::~_TMySQLElseIf()
{
    // The list is emptied before it is freed; nothing may use sqlstmt after the branch is gone.
    sqlstmt->Clear();
    delete sqlstmt;
}

// Follows the source order: ELSEIF, condition, THEN, then the statements of sqlstmt.
void _TMySQLElseIf::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stElseIf, pVisitor);
        LzVisit(_ndCondition, pVisitor);
        LzVisit(_stThen, pVisitor);
        VisitMySQLBody(*sqlstmt, pVisitor);
    });
}

// The condition is laid out in relation to the ELSEIF word, and the body statements after it.
void _TMySQLElseIf::ppv3_subnodes()
{
    LayoutAfterKeyword(this, _ndCondition, _stElseIf);
    LayoutMySQLBody(this, *sqlstmt);
}

_TMySQLIfStmt::_TMySQLIfStmt(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLIfStmt; }

_TMysqlCaseStmt::_TMysqlCaseStmt(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) { FNodetype = T_MySQLCaseStmt; }

_TMySQLLabelledLoop::_TMySQLLabelledLoop(TLzComponent* AOwner) : _TMySQLCustomStmt(AOwner) {}

_TMySQLLoopStmt::_TMySQLLoopStmt(TLzComponent* AOwner) : _TMySQLLabelledLoop(AOwner) { FNodetype = T_MySQLLoopStmt; }

_TMySQLRepeatStmt::_TMySQLRepeatStmt(TLzComponent* AOwner) : _TMySQLLabelledLoop(AOwner)
{
    FNodetype = T_MySQLRepeatStmt;
}

_TMySQLWhileStmt::_TMySQLWhileStmt(TLzComponent* AOwner) : _TMySQLLabelledLoop(AOwner)
{
    FNodetype = T_MySQLWhileStmt;
}
