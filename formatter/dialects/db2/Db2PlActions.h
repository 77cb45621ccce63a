// The node-building helpers of the DB2 grammar's SQL PL and routine forms (the rules at the end
// of db2_sql.y.in): statement lists with each item's ";", the wrapper of a block item, routine
// options by family, and the holders of small clauses.
#pragma once

#include "model/Parser.h"
#include "model/ParserValue.h"

class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// Appends a statement or declaration to a list (made when there is none), its ";" in stTA().
// Statement lists are not given the semantic pass of expression lists.
TLz_List* Db2StmtItem(TLzCustomParser* p, TLz_List* list, TLz_Node* item, TSourceToken* semicolon);
// One item of a procedure block or statement list: [label] statement.
TLz_Node* Db2Wrap(TLzCustomParser* p, TSourceToken* label, TLz_Node* stmt);
// A holder of up to seven words, in token1 .. token7.
TLz_DummyNode* Db2Words(TLzCustomParser* p, TSourceToken* t1, TSourceToken* t2 = nullptr, TSourceToken* t3 = nullptr,
                        TSourceToken* t4 = nullptr, TSourceToken* t5 = nullptr, TSourceToken* t6 = nullptr,
                        TSourceToken* t7 = nullptr);
// A routine option of a family (1 .. 26) made of words: the option item holding them.
TLz_Node* Db2Option(TLzCustomParser* p, int family, TSourceToken* t1, TSourceToken* t2 = nullptr,
                    TSourceToken* t3 = nullptr, TSourceToken* t4 = nullptr, TSourceToken* t5 = nullptr,
                    TSourceToken* t6 = nullptr);
// The option item of a holder built by hand (SOURCE with its name and types).
TLz_Node* Db2OptionOf(TLzCustomParser* p, TLz_DummyNode* option);
// Whether two words are GET DIAGNOSTICS.
bool IsGetDiagnostics(TSourceToken* first, TSourceToken* second);
// DEFAULT expression.
TLz_DummyNode* Db2Default(TLzCustomParser* p, TSourceToken* defaultTok, TLz_Node* value);

class TLz_Attr;
class TLz_TypeName;
class _TDb2FunctionReturns;

// OR and REPLACE of a routine's CREATE [OR REPLACE] (its holder), or nothing when not written.
void Db2OrReplace(const TLzYYSType& create, TSourceToken*& orTok, TSourceToken*& replaceTok);
// CREATE PROCEDURE name ( [parameters] ) [options] [body].
TLz_Node* Db2Procedure(TLzCustomParser* p, const TLzYYSType& create, const TLzYYSType& procedure,
                       const TLzYYSType& name, const TLzYYSType& lparen, const TLzYYSType& params,
                       const TLzYYSType& rparen, TLz_List* options, TLz_Node* body);
// [IN | OUT | INOUT] [name] type [AS LOCATOR].
TLz_Node* Db2Param(TLzCustomParser* p, TSourceToken* mode, TSourceToken* name, TLz_TypeName* type, TSourceToken* as,
                   TSourceToken* locator);
// SOURCE name [( [types] )] or SOURCE SPECIFIC name (family 23).
TLz_Node* Db2Source(TLzCustomParser* p, TSourceToken* source, TLz_Attr* name, TSourceToken* specific,
                    TSourceToken* specificName, TSourceToken* lparen, TLz_List* types, TSourceToken* rparen);
_TDb2FunctionReturns* Db2Returns(TLzCustomParser* p, TSourceToken* returns, TLz_TypeName* type);
// SIGNAL | RESIGNAL with SQLSTATE [VALUE] value or a condition name, and SET MESSAGE_TEXT.
TLz_Node* Db2Signal(TLzCustomParser* p, TSourceToken* signal, TSourceToken* sqlstate, TSourceToken* value,
                    TSourceToken* stateValue, TSourceToken* condition, TLz_DummyNode* info);

// ITERATE, LEAVE or GOTO label.
template <typename T>
TLz_Node* Db2Jump(TLzCustomParser* p, TSourceToken* word, TSourceToken* name)
{
    T* n = p->yaccmakenode<T>();
    n->_stWord = word;
    n->_stName = name;
    return n;
}

// WHILE, REPEAT or LOOP with its label, condition (WHILE's after DO, REPEAT's after UNTIL) and
// statements.
template <typename T>
TLz_Node* Db2Loop(TLzCustomParser* p, TSourceToken* label, TSourceToken* word, TLz_Node* condition,
                  TSourceToken* doUntil, TLz_List* stmts, TSourceToken* end, TSourceToken* endWord,
                  TSourceToken* endLabel)
{
    T* n = p->yaccmakenode<T>();
    n->_stdb2label = label;
    n->_stWord = word;
    n->_ndSearchCondition = condition;
    n->_stDoUntil = doUntil;
    n->_lstStmt = stmts;
    n->_stEnd = end;
    n->_stEndWord = endWord;
    n->_stlabelname = endLabel;
    return n;
}
