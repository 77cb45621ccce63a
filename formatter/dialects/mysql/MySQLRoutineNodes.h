// The parse nodes of MySQL stored code: the routine heads (CREATE PROCEDURE, FUNCTION and
// TRIGGER), their parameters, BEGIN ... END blocks, and the statements that only stand in a
// routine body (DECLARE, RETURN, the cursor and loop-control words, FETCH, IF, CASE, LOOP,
// REPEAT, WHILE) plus the statements kept as their words (SET, SHOW, CALL ...). The nodes only
// hold what the grammar read; the statement classes (MySQLStmtBase.h and the files beside it)
// walk them, make child statements of their bodies and lay them out.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_TypeName;
class TLzStatementList;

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
    // [mode ]name type.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    // The data types of stacked parameters line up in one column.
    void ppv3_addaligntokens() override;

    TSourceToken* _stInOut = nullptr;
    TSourceToken* _stparameter_name = nullptr;
    TLz_TypeName* _ndTypename = nullptr;

private:
    std::u16string Text(bool pretty);
};

// [label:] BEGIN statements END [label] as a routine or trigger body; each statement node carries
// its ";" in stTA(). Not a statement node: the routine statement owns the body's child statements
// and visits BEGIN, them and END itself.
class TLz_MySQLBlock : public TLz_Node {
public:
    explicit TLz_MySQLBlock(TLzComponent* AOwner = nullptr);
    // The node itself and none of its parts: a walk through the block would visit the body's
    // tokens a second time beside the routine's own child statements.
    void Iterate(TLzVisitorAbs* pVisitor) override { TLz_Node::Iterate(pVisitor); }
    // A block has no text of its own: the statement that holds it writes its words and body.
    std::u16string GetAsText() override { return {}; }
    std::u16string GetAsPrettyText() override { return {}; }

    TSourceToken* _stStartLabel = nullptr;
    TSourceToken* _stBegin = nullptr;
    TLz_List* _lstStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndLabel = nullptr;
};

// CREATE [options] PROCEDURE | FUNCTION | TRIGGER: what the three heads share. The options
// before the kind word (ALGORITHM, DEFINER, SQL SECURITY) are the holder _ndDefiner's raw tokens;
// the kind word and the name are the derived node's own fields.
class _TMySQLCreateRoutine : public _TMySQLCustomStmt {
public:
    explicit _TMySQLCreateRoutine(TLzComponent* AOwner = nullptr);

    // FUNCTION, PROCEDURE or TRIGGER, and the routine's name.
    virtual TSourceToken* KindWord() const = 0;
    virtual TLz_Attr* RoutineName() const = 0;

    TSourceToken* _stCreate = nullptr;
    TLz_DummyNode* _ndDefiner = nullptr;
    // Procedures and functions.
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstParameters = nullptr;
    TSourceToken* _stRparen = nullptr;
    // Characteristics: one holder each, its words in token1..token3.
    TLz_List* _lstCharacteristic = nullptr;
    // The body: one statement, or a block.
    TLz_Node* _ndSingleStmt = nullptr;
    TLz_MySQLBlock* _ndSqlBlock = nullptr;
};

// CREATE FUNCTION name (params) RETURNS type [characteristics] body.
class _TMySQLCreateFunction : public _TMySQLCreateRoutine {
public:
    explicit _TMySQLCreateFunction(TLzComponent* AOwner = nullptr);
    TSourceToken* KindWord() const override { return _stFunction; }
    TLz_Attr* RoutineName() const override { return _functionname; }

    TSourceToken* _stFunction = nullptr;
    TSourceToken* _stReturns = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_Attr* _functionname = nullptr;
};

// CREATE [options] PROCEDURE name (params) [characteristics] body.
class _TMySQLCreateProcedure : public _TMySQLCreateRoutine {
public:
    explicit _TMySQLCreateProcedure(TLzComponent* AOwner = nullptr);
    TSourceToken* KindWord() const override { return _stProcedure; }
    TLz_Attr* RoutineName() const override { return _ndProcedureName; }

    TSourceToken* _stProcedure = nullptr;
    TLz_Attr* _ndProcedureName = nullptr;
};

// CREATE TRIGGER name BEFORE | AFTER INSERT | UPDATE | DELETE ON table FOR EACH ROW
// [FOLLOWS | PRECEDES other_trigger] body.
class _TMySQLCreateTrigger : public _TMySQLCreateRoutine {
public:
    explicit _TMySQLCreateTrigger(TLzComponent* AOwner = nullptr);
    TSourceToken* KindWord() const override { return _stTrigger; }
    TLz_Attr* RoutineName() const override { return _ndTriggerName; }

    TSourceToken* _stTrigger = nullptr;
    TSourceToken* _stEvent = nullptr;
    TSourceToken* _stAction = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stEach = nullptr;
    TSourceToken* _stRow = nullptr;
    TLz_Attr* _ndTriggerName = nullptr;
    TLz_Attr* _ndObjName = nullptr;
    // FOLLOWS or PRECEDES and the trigger named after it.
    TSourceToken* _stOrder = nullptr;
    TLz_Attr* _ndOrderTrigger = nullptr;
};

// DECLARE: 1 variables, 2 a condition, 3 a cursor, 4 a handler. Fields of the other kinds stay
// empty.
class _TMysqlDeclare : public _TMySQLCustomStmt {
public:
    explicit _TMysqlDeclare(TLzComponent* AOwner = nullptr);

    int _DeclareType = 0;
    TSourceToken* _stDeclare = nullptr;
    // Variables: names, type, DEFAULT holder (token1 DEFAULT, node1 the value).
    TLz_List* _lstName_list = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_DummyNode* _ndDefaultValue = nullptr;
    // A condition: its name, CONDITION, and the value's words in the holder.
    TSourceToken* _stConditionName = nullptr;
    TSourceToken* _stCondition = nullptr;
    TSourceToken* _stFor = nullptr;
    TLz_DummyNode* _ndNamedCondition = nullptr;
    // A cursor: its name and CURSOR.
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stCursor = nullptr;
    // The cursor's query or the handler's statement.
    TLz_Node* _ndStmt = nullptr;
    // A handler: CONTINUE | EXIT, HANDLER, the conditions (holders of their words).
    TSourceToken* _sthandlerType = nullptr;
    TSourceToken* _stHandler = nullptr;
    TLz_List* _lstHandlerConditions = nullptr;
};

// A statement kept as its words up to the ";" (SET, SHOW, CALL, USE, ALTER or DROP FUNCTION or
// PROCEDURE ...): all of them are the node's raw tokens. _stSet stays empty.
class _TMysqlSet : public _TMySQLCustomStmt {
public:
    explicit _TMysqlSet(TLzComponent* AOwner = nullptr);

    TSourceToken* _stSet = nullptr;
};

// RETURN expr.
class _TMySQLReturn : public _TMySQLCustomStmt {
public:
    explicit _TMySQLReturn(TLzComponent* AOwner = nullptr);

    TSourceToken* _stReturn = nullptr;
    TLz_Node* _expr = nullptr;
};

// OPEN, CLOSE, ITERATE or LEAVE and a cursor or label name.
class _TMysqlOpenCursor : public _TMySQLCustomStmt {
public:
    explicit _TMysqlOpenCursor(TLzComponent* AOwner = nullptr);

    TSourceToken* _stOpen = nullptr;
    TSourceToken* _stCursorName = nullptr;
};

// FETCH [[NEXT] FROM] cursor INTO names.
class _TMysqlFetchCursor : public _TMySQLCustomStmt {
public:
    explicit _TMysqlFetchCursor(TLzComponent* AOwner = nullptr);

    TSourceToken* _stFetch = nullptr;
    TSourceToken* _stNext = nullptr;
    TSourceToken* _stFrom = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stInto = nullptr;
    TLz_List* _lstName = nullptr;
};

// ELSEIF condition THEN statements: the branch's child statements live in the node, which the
// IF statement fills and which frees them.
class _TMySQLElseIf : public _TMySQLCustomStmt {
public:
    explicit _TMySQLElseIf(TLzComponent* AOwner = nullptr);
    ~_TMySQLElseIf() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The condition stays after ELSEIF; the statements go one indent in.
    void ppv3_subnodes() override;

    TSourceToken* _stElseIf = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TLz_List* _lstStmt = nullptr;
    TLzStatementList* sqlstmt = nullptr;
};

// IF c THEN ... [ELSEIF ...] [ELSE ...] END IF.
class _TMySQLIfStmt : public _TMySQLCustomStmt {
public:
    explicit _TMySQLIfStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stIf = nullptr;
    TSourceToken* _stThen = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndif = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TLz_List* _lstStmt = nullptr;
    TLz_List* _lstElseIf = nullptr;
    // ELSE: token1 the word, list1 the statement nodes.
    TLz_DummyNode* _ndElseStmt = nullptr;
};

// CASE [operand] WHEN v THEN ... [ELSE ...] END CASE (END IF is read too). The WHEN arms are
// TLzCaseWhen nodes: WhenExpr, the statement nodes in _lstStmt, WHEN and THEN as raw tokens,
// and the arm's child statements in its SqlStatements.
class _TMysqlCaseStmt : public _TMySQLCustomStmt {
public:
    explicit _TMysqlCaseStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCase = nullptr;
    TSourceToken* _stEnd = nullptr;
    // The word after END: CASE, or IF.
    TSourceToken* _stIf = nullptr;
    TLz_Node* _ndCaseArg = nullptr;
    TLz_List* _lstWhenClause = nullptr;
    // ELSE: token1 the word, list1 the statement nodes.
    TLz_DummyNode* _ndCaseDefault = nullptr;
};

// What the three loops share: [label:] ... END word [label] around a body.
class _TMySQLLabelledLoop : public _TMySQLCustomStmt {
public:
    explicit _TMySQLLabelledLoop(TLzComponent* AOwner = nullptr);

    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stStartLabel = nullptr;
    TSourceToken* _stEndLabel = nullptr;
    TLz_List* _lstStmt = nullptr;
};

// [label:] LOOP ... END LOOP [label].
class _TMySQLLoopStmt : public _TMySQLLabelledLoop {
public:
    explicit _TMySQLLoopStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stLoop = nullptr;
    TSourceToken* _stEndLoop = nullptr;
};

// [label:] REPEAT ... UNTIL c END REPEAT [label].
class _TMySQLRepeatStmt : public _TMySQLLabelledLoop {
public:
    explicit _TMySQLRepeatStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stRepeat = nullptr;
    TSourceToken* _stUntil = nullptr;
    TSourceToken* _stEndRepeat = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

// [label:] WHILE c DO ... END WHILE [label].
class _TMySQLWhileStmt : public _TMySQLLabelledLoop {
public:
    explicit _TMySQLWhileStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stWhile = nullptr;
    TSourceToken* _stDo = nullptr;
    TSourceToken* _stEndWhile = nullptr;
    TLz_Node* _ndExpr = nullptr;
};
