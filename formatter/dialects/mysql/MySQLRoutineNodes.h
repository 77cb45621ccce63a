// The parse nodes of MySQL stored code: the routine heads (CREATE PROCEDURE, FUNCTION and
// TRIGGER), their parameters, BEGIN ... END blocks, and the statements that only stand in a
// routine body (DECLARE, RETURN, the cursor and loop-control words, FETCH, IF, CASE, LOOP,
// REPEAT, WHILE) plus the statements kept as their words (SET, SHOW, CALL ...). The nodes only
// hold what the grammar read; the statement classes (MySQLStmtBase.h and the files beside it)
// walk them, make child statements of their bodies and lay them out.
#pragma once

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_TypeName;

// The base of every MySQL statement node; the tag names the statement.
class _TMySQLCustomStmt : public TLz_Node {
public:
    explicit _TMySQLCustomStmt(TLzComponent* AOwner = nullptr);
};

// One routine parameter: [IN | OUT | INOUT] name type.
class TLz_MySQLFuncParam : public TLz_Node {
public:
    explicit TLz_MySQLFuncParam(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The data types of stacked parameters line up in one column.
    void ppv3_addaligntokens() override;

    TSourceToken* _stInOut = nullptr;
    TSourceToken* _stparameter_name = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
};

// [label:] BEGIN statements END [label]: each statement node carries its ";" in _stTA.
class TLz_MySQLBlock : public _TMySQLCustomStmt {
public:
    explicit TLz_MySQLBlock(TLzComponent* AOwner = nullptr);

    TSourceToken* _stStartLabel = nullptr;
    TSourceToken* _stBegin = nullptr;
    TLz_List* _lstStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndLabel = nullptr;
};

// CREATE [options] PROCEDURE | FUNCTION | TRIGGER: the tag tells which. The options before the
// kind word (ALGORITHM, DEFINER, SQL SECURITY) are the holder _ndDefiner's raw tokens.
class _TMySQLCreateRoutine : public _TMySQLCustomStmt {
public:
    explicit _TMySQLCreateRoutine(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCreate = nullptr;
    TLz_DummyNode* _ndDefiner = nullptr;
    TSourceToken* _stKind = nullptr;
    TLz_Attr* _ndName = nullptr;
    // Procedures and functions.
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstParameters = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stReturns = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    // Characteristics: one holder each, its words in token1..token3.
    TLz_List* _lstCharacteristic = nullptr;
    // Triggers: BEFORE | AFTER, INSERT | UPDATE | DELETE, ON table FOR EACH ROW.
    TSourceToken* _stAction = nullptr;
    TSourceToken* _stEvent = nullptr;
    TSourceToken* _stOn = nullptr;
    TLz_Attr* _ndObjName = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stEach = nullptr;
    TSourceToken* _stRow = nullptr;
    // The body: one statement, or a block.
    TLz_Node* _ndSingleStmt = nullptr;
    TLz_MySQLBlock* _ndSqlBlock = nullptr;
};

// DECLARE: 1 variables, 2 a condition, 3 a cursor, 4 a handler.
class _TMysqlDeclare : public _TMySQLCustomStmt {
public:
    explicit _TMysqlDeclare(TLzComponent* AOwner = nullptr);

    int _DeclareType = 0;
    TSourceToken* _stDeclare = nullptr;
    // Variables: names, type, DEFAULT holder (token1 DEFAULT, node1 the value).
    TLz_List* _lstName_list = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_DummyNode* _ndDefaultValue = nullptr;
    // A condition or cursor: its name, CONDITION or CURSOR, FOR, and the value or query.
    TSourceToken* _stName = nullptr;
    TSourceToken* _stKindWord = nullptr;
    TSourceToken* _stFor = nullptr;
    TLz_DummyNode* _ndNamedCondition = nullptr;
    // A handler: CONTINUE | EXIT | UNDO, HANDLER, the conditions (holders of their words).
    TSourceToken* _sthandlerType = nullptr;
    TLz_List* _lstHandlerConditions = nullptr;
    // The cursor's query or the handler's statement.
    TLz_Node* _ndStmt = nullptr;
};

// A statement kept as its words up to the ";" (SET, SHOW, CALL, USE, ALTER or DROP FUNCTION or
// PROCEDURE ...): all of them are the node's raw tokens.
class _TMysqlSet : public _TMySQLCustomStmt {
public:
    explicit _TMysqlSet(TLzComponent* AOwner = nullptr);
};

// RETURN expr.
class _TMySQLReturn : public _TMySQLCustomStmt {
public:
    explicit _TMySQLReturn(TLzComponent* AOwner = nullptr);

    TSourceToken* _stReturn = nullptr;
    TLz_Node* _expr = nullptr;
};

// OPEN, CLOSE, ITERATE or LEAVE and a name; FETCH [[NEXT] FROM] cursor INTO names. The words
// are the raw tokens, the INTO names the list.
class _TMysqlOpenCursor : public _TMySQLCustomStmt {
public:
    explicit _TMysqlOpenCursor(TLzComponent* AOwner = nullptr);
};

class _TMysqlFetchCursor : public _TMySQLCustomStmt {
public:
    explicit _TMysqlFetchCursor(TLzComponent* AOwner = nullptr);

    TSourceToken* _stInto = nullptr;
    TLz_List* _lstVariables = nullptr;
};

// One branch of IF (ELSEIF c THEN ...), of a CASE statement (WHEN v THEN ...) or the ELSE of
// either: the leading word, the condition (none for ELSE), THEN, the statements.
class _TMySQLBranch : public _TMySQLCustomStmt {
public:
    explicit _TMySQLBranch(TLzComponent* AOwner = nullptr);

    TSourceToken* _stWord = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_List* _lstStmt = nullptr;
};

// IF c THEN ... [ELSEIF ...] [ELSE ...] END IF, and CASE [operand] WHEN ... [ELSE ...] END
// CASE (END IF is read too): the first branch holds IF's condition and statements; the CASE
// statement's branches are its WHEN arms. _stWord is IF or CASE, _ndOperand CASE's operand.
class _TMySQLIfStmt : public _TMySQLCustomStmt {
public:
    explicit _TMySQLIfStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stWord = nullptr;
    TLz_Node* _ndOperand = nullptr;
    TLz_List* _lstBranches = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndWord = nullptr;
};

// [label:] LOOP ... END LOOP [label], [label:] WHILE c DO ... END WHILE [label] and
// [label:] REPEAT ... UNTIL c END REPEAT [label]: the tag tells which.
class _TMySQLLoopStmt : public _TMySQLCustomStmt {
public:
    explicit _TMySQLLoopStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stStartLabel = nullptr;
    TSourceToken* _stWord = nullptr;
    // WHILE's condition and DO; REPEAT's UNTIL and condition.
    TLz_Node* _ndExpr = nullptr;
    TSourceToken* _stDoUntil = nullptr;
    TLz_List* _lstStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndWord = nullptr;
    TSourceToken* _stEndLabel = nullptr;
};
