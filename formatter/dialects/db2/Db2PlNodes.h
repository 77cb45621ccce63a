// The parse nodes of DB2 SQL PL: the blocks (a procedure's BEGIN ... END and the BEGIN ATOMIC
// block of functions and triggers), the wrapper of one block item, the six declarations and the
// control statements. The nodes only hold what the grammar read; the statement classes beside
// them (Db2StmtBase.h and the files it names) walk them, make the child statements of their
// bodies and lay them out. Every statement list holds each item's ";" in the item's stTA().
#pragma once

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_TypeName;
class TLzStatementList;

// The base of the DB2 statement nodes: the label before the construct ("name:", one token) and
// the name after its closing words.
class _TDb2CustomStmt : public TLz_Node {
public:
    explicit _TDb2CustomStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stdb2label = nullptr;
    TSourceToken* _stlabelname = nullptr;
};

// One routine parameter: [IN | OUT | INOUT] [name] type [AS LOCATOR].
class TLz_Db2FuncParam : public TLz_Node {
public:
    explicit TLz_Db2FuncParam(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Mode and name, each followed by a blank, so that a mode and a name stand two blanks apart.
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_addaligntokens() override;

    TSourceToken* _stparameter_name = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLocator = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TSourceToken* _stInOut = nullptr;

private:
    std::u16string Text(bool pretty);
};

// [label] BEGIN [ATOMIC | NOT ATOMIC] declarations statements END [label]; each statement is a
// _TDb2SqlProcedureStatement wrapper.
class _TDb2ProcedureCompoundStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2ProcedureCompoundStatement(TLzComponent* AOwner = nullptr);

    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stEnd = nullptr;
    TLz_DummyNode* _ndAtomic = nullptr;
    TLz_List* _lstDeclares = nullptr;
    TLz_List* _lstStmt = nullptr;
};

// [label] BEGIN ATOMIC declarations statements END [label]: the statements are not wrapped.
class _TDb2DynamicCompoundStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2DynamicCompoundStatement(TLzComponent* AOwner = nullptr);

    TSourceToken* _stLabel = nullptr;
    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stAtomic = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stLabelEnd = nullptr;
    TLz_List* _lstDeclares = nullptr;
    TLz_List* _lstStmt = nullptr;
};

// One item of a statement list: an optional label (_stdb2label) and the statement's node.
class _TDb2SqlProcedureStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2SqlProcedureStatement(TLzComponent* AOwner = nullptr);

    TLz_Node* _ndStmt = nullptr;
};

// ------------------------------------------------------------------------------ declarations

class _TDb2SqlVariableDeclaration : public _TDb2CustomStmt {
public:
    explicit _TDb2SqlVariableDeclaration(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TLz_List* _lstNames = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    // token1 DEFAULT, node1 the value.
    TLz_DummyNode* _ndDefaultValue = nullptr;
};

class _TDb2ConditionDeclaration : public _TDb2CustomStmt {
public:
    explicit _TDb2ConditionDeclaration(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TSourceToken* _stConditionName = nullptr;
    TSourceToken* _stCondition = nullptr;
    TSourceToken* _stFor = nullptr;
    // SQLSTATE [VALUE] 'string', or the integer: token1 .. token3.
    TLz_DummyNode* _ndNamedCondition = nullptr;
};

// DECLARE SQLSTATE CHAR[ACTER] ( n ) or DECLARE SQLCODE INT[EGER], with an optional DEFAULT.
class _TDb2ReturnCodesDeclaration : public _TDb2CustomStmt {
public:
    explicit _TDb2ReturnCodesDeclaration(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TSourceToken* _stSqlState = nullptr;
    TSourceToken* _stSqlCode = nullptr;
    TSourceToken* _stCharacter = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stLen = nullptr;
    TSourceToken* _stInteger = nullptr;
    TLz_DummyNode* _ndDefaultValue = nullptr;
};

// DECLARE name, ... STATEMENT: the names in _lstStmt.
class _TDb2StatementDeclaration : public _TDb2CustomStmt {
public:
    explicit _TDb2StatementDeclaration(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TSourceToken* _stStatement = nullptr;
    TLz_List* _lstStmt = nullptr;
};

class _TDb2DeclareCursorStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2DeclareCursorStatement(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stCursor = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stHold = nullptr;
    // WITH RETURN [TO CALLER | TO CLIENT]: token1 .. token4.
    TLz_DummyNode* _ndWithReturn = nullptr;
    TLz_Node* _ndQuery = nullptr;
};

class _TDb2HandlerDeclaration : public _TDb2CustomStmt {
public:
    explicit _TDb2HandlerDeclaration(TLzComponent* AOwner = nullptr);

    TSourceToken* _stDeclare = nullptr;
    TSourceToken* _stContinue = nullptr;
    TSourceToken* _stHandler = nullptr;
    TSourceToken* _stFor = nullptr;
    // SQLSTATE [VALUE] 'string' or a condition name, each a holder (token1 .. token3).
    TLz_List* _lstSpecificConditionValue = nullptr;
    // SQLEXCEPTION, SQLWARNING or NOT FOUND (token1, token2).
    TLz_DummyNode* _ndGeneralConditionValue = nullptr;
    // The handler's statement: one wrapper, without ";".
    TLz_Node* _ndSqlProcedureStatement = nullptr;
};

// ------------------------------------------------------------------------ control statements

class _TDb2CallStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2CallStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCall = nullptr;
    TLz_Attr* _ndCallName = nullptr;
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstExprList = nullptr;
    TSourceToken* _stRparen = nullptr;
};

class _TDb2ForStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2ForStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stFor = nullptr;
    TSourceToken* _stLoopname = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stCursor = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stHold = nullptr;
    TSourceToken* _stCursorFor = nullptr;
    TLz_Node* _ndQuery = nullptr;
    TSourceToken* _stDo = nullptr;
    TLz_List* _lstStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndFor = nullptr;
};

// ELSEIF condition THEN statements. The IF statement fills SqlStatements with the branch's
// child statements when it parses; the node only points at them.
class _TDb2ElseIf : public _TDb2CustomStmt {
public:
    explicit _TDb2ElseIf(TLzComponent* AOwner = nullptr);

    TSourceToken* _stElseIf = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_List* _lstStmt = nullptr;
    TLzStatementList* SqlStatements = nullptr;
};

class _TDb2IfStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2IfStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stIf = nullptr;
    TLz_Node* _ndSearchCondition = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_List* _lstThenStmt = nullptr;
    // The ELSEIF branches, _TDb2ElseIf nodes.
    TLz_List* _lstIfElseStmt = nullptr;
    // token1 ELSE, list1 the statements.
    TLz_DummyNode* _ndElseStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndIf = nullptr;
};

// ITERATE, LEAVE and GOTO: the word and the label it names.
class _TDb2JumpStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2JumpStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stWord = nullptr;
    TSourceToken* _stName = nullptr;
};
class _TDb2IterateStmt : public _TDb2JumpStmt {
public:
    explicit _TDb2IterateStmt(TLzComponent* AOwner = nullptr);
};
class _TDb2LeaveStmt : public _TDb2JumpStmt {
public:
    explicit _TDb2LeaveStmt(TLzComponent* AOwner = nullptr);
};
class _TDb2GotoStmt : public _TDb2JumpStmt {
public:
    explicit _TDb2GotoStmt(TLzComponent* AOwner = nullptr);
};

class _TDb2SignalStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2SignalStatement(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stSignal = nullptr;
    TSourceToken* _stSqlState = nullptr;
    TSourceToken* _stValue = nullptr;
    TSourceToken* _stSqlStateValue = nullptr;
    TSourceToken* _stConditionName = nullptr;
    // SET MESSAGE_TEXT = expression: token1 .. token3, node1.
    TLz_DummyNode* _ndSignalInformation = nullptr;
};

// SET: _kind 1 an expression list (each assignment an expression), 2 a statement kept as its
// raw tokens after SET (SET INTEGRITY ..., SET CURRENT REFRESH).
class _TDb2SetVariableStatement : public _TDb2CustomStmt {
public:
    explicit _TDb2SetVariableStatement(TLzComponent* AOwner = nullptr);

    TSourceToken* _stSet = nullptr;
    int _kind = 1;
    TLz_List* _lstExprList = nullptr;
};

// WHILE, REPEAT and LOOP: the tag tells which.
class _TDb2LoopStmtBase : public _TDb2CustomStmt {
public:
    explicit _TDb2LoopStmtBase(TLzComponent* AOwner = nullptr);

    TSourceToken* _stWord = nullptr;     // WHILE, REPEAT or LOOP
    TLz_Node* _ndSearchCondition = nullptr;
    TSourceToken* _stDoUntil = nullptr;  // WHILE's DO, REPEAT's UNTIL
    TLz_List* _lstStmt = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndWord = nullptr;
};
class _TDb2WhileStmt : public _TDb2LoopStmtBase {
public:
    explicit _TDb2WhileStmt(TLzComponent* AOwner = nullptr);
};
class _TDb2RepeatStmt : public _TDb2LoopStmtBase {
public:
    explicit _TDb2RepeatStmt(TLzComponent* AOwner = nullptr);
};
class _TDb2LoopStmt : public _TDb2LoopStmtBase {
public:
    explicit _TDb2LoopStmt(TLzComponent* AOwner = nullptr);
};

class _TDb2OpenCursorStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2OpenCursorStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stOpen = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stUsing = nullptr;
    TLz_List* _lstNames = nullptr;
    TSourceToken* _stDescriptor = nullptr;
    TSourceToken* _stDescriptorName = nullptr;
};

class _TDb2FetchCursorStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2FetchCursorStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stFetch = nullptr;
    TSourceToken* _stFrom = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stInto = nullptr;
    TLz_List* _lstNames = nullptr;
    TSourceToken* _stUsing = nullptr;
    TSourceToken* _stDescriptor = nullptr;
    TSourceToken* _stDescriptorName = nullptr;
};

class _TDb2CloseCursorStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2CloseCursorStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stClose = nullptr;
    TSourceToken* _stCursorName = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stRelease = nullptr;
};

// WHEN condition THEN statements, one branch of a CASE statement.
class _TDb2CaseStmtWhenClause : public _TDb2CustomStmt {
public:
    explicit _TDb2CaseStmtWhenClause(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // THEN on a line of its own unless CaseWhenThenInSameLine; the condition after WHEN, the
    // statements one indent in.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The branch's statements, made by the CASE statement's parse.
    TLzStatementList* SqlStatements = nullptr;

    TSourceToken* _stWhen = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_List* _lstStmt = nullptr;
};

// The branches of a CASE statement: the WHEN arms and the ELSE holder (token1 ELSE, list1 the
// statements); a simple CASE also holds its operand.
class _TDb2CaseBranches : public _TDb2CustomStmt {
public:
    explicit _TDb2CaseBranches(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Each arm on a line of its own, ELSE too, the ELSE statements one indent in.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The ELSE statements, made by the CASE statement's parse.
    TLzStatementList* ElseSqlStatements = nullptr;

    TLz_List* _lstWhenlist = nullptr;
    TLz_DummyNode* _ndCaseDefault = nullptr;
};
class _TDb2SimpleCaseStatementWhenClause : public _TDb2CaseBranches {
public:
    explicit _TDb2SimpleCaseStatementWhenClause(TLzComponent* AOwner = nullptr);

    TLz_Node* _ndExpr = nullptr;
};
class _TDb2SearchedCaseStatementWhenClause : public _TDb2CaseBranches {
public:
    explicit _TDb2SearchedCaseStatementWhenClause(TLzComponent* AOwner = nullptr);
};

class _TDb2CaseStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2CaseStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stCase = nullptr;
    // The operand of a simple CASE, copied here by the statement's parse.
    TLz_Node* _ndExpr = nullptr;
    _TDb2SimpleCaseStatementWhenClause* _ndSimpleWhenClause = nullptr;
    _TDb2SearchedCaseStatementWhenClause* _ndSearchedWhenClause = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stEndCase = nullptr;
};

// RETURN expression or RETURN query.
class _TDb2ReturnStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2ReturnStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stReturn = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TLz_Node* _ndQuery = nullptr;
};

// VALUES expression, ... INTO name, ...
class _TDb2ValuesInto : public _TDb2CustomStmt {
public:
    explicit _TDb2ValuesInto(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stValues = nullptr;
    TLz_List* _lstValues = nullptr;
    TSourceToken* _stInto = nullptr;
    TLz_List* _lstNames = nullptr;
};

// A statement kept as its words (REFRESH TABLE, CONNECT, TERMINATE, EXECUTE, PREPARE): all of
// them are the node's raw tokens.
class _TDb2DummyStmt : public _TDb2CustomStmt {
public:
    explicit _TDb2DummyStmt(TLzComponent* AOwner = nullptr);
};
