#include "dialects/mysql/MySQLRoutineActions.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/GrammarParser.h"
#include "tree/DummyNode.h"

using namespace mysql;

TLz_Node* MySQLParam(TLzCustomParser* p, TSourceToken* inOut, TSourceToken* name, TLz_TypeName* type)
{
    auto* n = p->yaccmakenode<TLz_MySQLFuncParam>();
    n->_stInOut = inOut;
    n->_stparameter_name = name;
    n->_ndTypename = type;
    return n;
}

_TMySQLCreateRoutine* MySQLRoutineHead(TLzCustomParser* p, TNodeTag tag, TSourceToken* create, TLz_DummyNode* options,
                                       TSourceToken* kind, TLz_Attr* name)
{
    auto* r = p->yaccmakenode<_TMySQLCreateRoutine>();
    r->SetNodetype(tag);
    r->_stCreate = create;
    r->_ndDefiner = options;
    r->_stKind = kind;
    r->_ndName = name;
    return r;
}

void MySQLRoutineParams(_TMySQLCreateRoutine* r, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen)
{
    r->_stLparen = lparen;
    r->_lstParameters = params;
    r->_stRparen = rparen;
}

TLz_Node* MySQLRoutineBody(_TMySQLCreateRoutine* r, TLz_List* characteristics, TLz_Node* body)
{
    r->_lstCharacteristic = characteristics;
    if (body && body->Nodetype() == T_MySQLBlock)
        r->_ndSqlBlock = static_cast<TLz_MySQLBlock*>(body);
    else
        r->_ndSingleStmt = body;
    return r;
}

TLz_Node* MySQLCharacteristic(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3)
{
    return MySQLWords(p, w1, w2, w3);
}

TLz_Node* MySQLBlock(TLzCustomParser* p, TSourceToken* label, TSourceToken* begin, TLz_List* stmts, TSourceToken* end,
                     TSourceToken* endLabel)
{
    auto* b = p->yaccmakenode<TLz_MySQLBlock>();
    b->_stStartLabel = label;
    b->_stBegin = begin;
    b->_lstStmt = stmts;
    b->_stEnd = end;
    b->_stEndLabel = endLabel;
    return b;
}

TLz_List* MySQLBodyAppend(TLzCustomParser* p, TLz_List* list, TLz_Node* stmt, TSourceToken* semicolon)
{
    if (!stmt)
        return list;
    stmt->_stTA = semicolon;
    return list ? p->yacclappend(list, stmt, false) : p->yaccmakeList1(stmt, false);
}

TLz_Node* MySQLDeclareVariables(TLzCustomParser* p, TSourceToken* declare, TLz_List* names, TLz_TypeName* type,
                                TLz_DummyNode* defaultValue)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = 1;
    d->_stDeclare = declare;
    d->_lstName_list = names;
    d->_ndTypename = type;
    d->_ndDefaultValue = defaultValue;
    return d;
}

TLz_Node* MySQLDeclareNamed(TLzCustomParser* p, int kind, TSourceToken* declare, TSourceToken* name, TSourceToken* word,
                            TSourceToken* forTok, TLz_DummyNode* condition, TLz_Node* query)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = kind;
    d->_stDeclare = declare;
    d->_stName = name;
    d->_stKindWord = word;
    d->_stFor = forTok;
    d->_ndNamedCondition = condition;
    d->_ndStmt = query;
    return d;
}

TLz_Node* MySQLDeclareHandler(TLzCustomParser* p, TSourceToken* declare, TSourceToken* action, TSourceToken* handler,
                              TSourceToken* forTok, TLz_List* conditions, TLz_Node* stmt)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = 4;
    d->_stDeclare = declare;
    d->_sthandlerType = action;
    d->_stKindWord = handler;
    d->_stFor = forTok;
    d->_lstHandlerConditions = conditions;
    d->_ndStmt = stmt;
    return d;
}

TLz_DummyNode* MySQLWords(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->token1 = w1;
    h->token2 = w2;
    h->token3 = w3;
    AddRawToken(h, w1);
    AddRawToken(h, w2);
    AddRawToken(h, w3);
    return h;
}

bool IsMySQLBodyWord(const TSourceToken* word)
{
    if (!word)
        return false;
    switch (word->TokenCode) {
    case RW_BEGIN: case RW_END: case RW_ELSE: case RW_ELSEIF: case RW_WHEN: case RW_THEN: case RW_UNTIL: case RW_DO:
    case RW_LOOP: case RW_REPEAT: case RW_WHILE: case RW_IF: case RW_CASE: case RW_DECLARE: case RW_CREATE:
        return true;
    default: return false;
    }
}

TSourceToken* AsKeyword(TSourceToken* word)
{
    if (word && word->TokenType == ttIdentifier && !word->SourceCode.empty() && word->SourceCode.front() != u'`')
        word->TokenType = ttKeyWord;
    return word;
}

TLz_Node* MySQLRawStatement(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2)
{
    auto* n = p->yaccmakenode<_TMysqlSet>();
    // The leading word is the statement's verb (ROLLBACK, SIGNAL, START ...), whatever the
    // grammar read it as.
    AddRawToken(n, AsKeyword(w1));
    AddRawToken(n, w2);
    auto* gp = dynamic_cast<TLzGrammarParser*>(p);
    if (!gp)
        return n;
    // Every token up to the ";" (or the end) belongs to the statement; the ";" is read again by
    // the grammar, which ends the statement with it.
    for (;;) {
        const int code = gp->yylexwrap(false);
        if (code <= 0)
            break;
        TSourceToken* t = gp->yylval.yyTSourceToken;
        if (!t)
            break;
        if (t->TokenType == ttSemicolon || code == ';') {
            --gp->curtokenpos;
            break;
        }
        if (IsSolidTokenType(t->TokenType))
            AddRawToken(n, t);
    }
    return n;
}

TLz_Node* MySQLReturn(TLzCustomParser* p, TSourceToken* ret, TLz_Node* expr)
{
    auto* r = p->yaccmakenode<_TMySQLReturn>();
    r->_stReturn = ret;
    r->_expr = expr;
    return r;
}

TLz_Node* MySQLCursorWord(TLzCustomParser* p, TSourceToken* word, TSourceToken* name)
{
    auto* n = p->yaccmakenode<_TMysqlOpenCursor>();
    AddRawToken(n, word);
    AddRawToken(n, name);
    return n;
}

TLz_Node* MySQLFetch(TLzCustomParser* p, TLz_DummyNode* words, TSourceToken* into, TLz_List* names)
{
    auto* n = p->yaccmakenode<_TMysqlFetchCursor>();
    AppendRawTokens(n, words);
    n->_stInto = into;
    n->_lstVariables = names;
    return n;
}

TLz_Node* MySQLBranch(TLzCustomParser* p, TSourceToken* word, TLz_Node* condition, TSourceToken* thenTok,
                      TLz_List* stmts)
{
    auto* b = p->yaccmakenode<_TMySQLBranch>();
    b->_stWord = word;
    b->_ndCondition = condition;
    b->_stThen = thenTok;
    b->_lstStmt = stmts;
    return b;
}

TLz_List* MySQLAppendNode(TLzCustomParser* p, TLz_List* list, TLz_Node* node)
{
    if (!node)
        return list;
    return list ? p->yacclappend(list, node, false) : p->yaccmakeList1(node, false);
}

TLz_Node* MySQLIf(TLzCustomParser* p, TNodeTag tag, TSourceToken* word, TLz_Node* operand, TLz_List* branches,
                  TSourceToken* end, TSourceToken* endWord)
{
    auto* n = p->yaccmakenode<_TMySQLIfStmt>();
    n->SetNodetype(tag);
    n->_stWord = word;
    n->_ndOperand = operand;
    n->_lstBranches = branches;
    n->_stEnd = end;
    n->_stEndWord = endWord;
    return n;
}

TLz_Node* MySQLLoop(TLzCustomParser* p, TNodeTag tag, TSourceToken* label, TSourceToken* word, TLz_Node* expr,
                    TSourceToken* doUntil, TLz_List* stmts, TSourceToken* end, TSourceToken* endWord,
                    TSourceToken* endLabel)
{
    auto* n = p->yaccmakenode<_TMySQLLoopStmt>();
    n->SetNodetype(tag);
    n->_stStartLabel = label;
    n->_stWord = word;
    n->_ndExpr = expr;
    n->_stDoUntil = doUntil;
    n->_lstStmt = stmts;
    n->_stEnd = end;
    n->_stEndWord = endWord;
    n->_stEndLabel = endLabel;
    return n;
}
