// The node-building helpers of the MySQL grammar's stored code: routine heads, parameters,
// blocks and body lists, DECLARE, RETURN, the statements kept as their words, the cursor and
// loop-control words, IF and CASE branches, and the loops.
#pragma once

#include <initializer_list>

#include "core/LzTypes.h"
#include "model/Parser.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TLzGrammarParser;
class TSourceToken;
class _TMySQLCreateRoutine;

// [IN | OUT | INOUT] name type.
TLz_Node* MySQLParam(TLzCustomParser* p, TSourceToken* inOut, TSourceToken* name, TLz_TypeName* type);
// CREATE [options] PROCEDURE | FUNCTION | TRIGGER name; options is the holder of the option
// words (or nothing).
_TMySQLCreateRoutine* MySQLRoutineHead(TLzCustomParser* p, TNodeTag tag, TSourceToken* create, TLz_DummyNode* options,
                                       TSourceToken* kind, TLz_Attr* name);
// RETURNS type of a function; ON table FOR EACH ROW and the timing and event of a trigger.
void MySQLFunctionReturns(_TMySQLCreateRoutine* r, TSourceToken* returns, TLz_TypeName* type);
void MySQLTriggerParts(_TMySQLCreateRoutine* r, TSourceToken* action, TSourceToken* event, TSourceToken* on,
                       TLz_Attr* table, TSourceToken* forTok, TSourceToken* each, TSourceToken* row);
// FOLLOWS | PRECEDES other: the trigger's order among those of its table and event; false (and
// a syntax error) when the word is neither, as the scanner reads both as names.
bool MySQLTriggerOrder(TLzCustomParser* p, _TMySQLCreateRoutine* r, TSourceToken* word, TLz_Attr* other);
void MySQLRoutineParams(_TMySQLCreateRoutine* r, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen);
// The body: a block, or one statement.
TLz_Node* MySQLRoutineBody(_TMySQLCreateRoutine* r, TLz_List* characteristics, TLz_Node* body);
// A characteristic's words (up to three).
TLz_Node* MySQLCharacteristic(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2 = nullptr,
                              TSourceToken* w3 = nullptr);
// [label:] BEGIN statements END [label].
TLz_Node* MySQLBlock(TLzCustomParser* p, TSourceToken* label, TSourceToken* begin, TLz_List* stmts, TSourceToken* end,
                     TSourceToken* endLabel);
// A body statement and the ";" that ends it, appended to a body list (made when list is nil).
TLz_List* MySQLBodyAppend(TLzCustomParser* p, TLz_List* list, TLz_Node* stmt, TSourceToken* semicolon);

TLz_Node* MySQLDeclareVariables(TLzCustomParser* p, TSourceToken* declare, TLz_List* names, TLz_TypeName* type,
                                TLz_DummyNode* defaultValue);
// DECLARE name CONDITION FOR value (kind 2) and DECLARE name CURSOR FOR query (kind 3).
TLz_Node* MySQLDeclareNamed(TLzCustomParser* p, int kind, TSourceToken* declare, TSourceToken* name, TSourceToken* word,
                            TSourceToken* forTok, TLz_DummyNode* condition, TLz_Node* query);
TLz_Node* MySQLDeclareHandler(TLzCustomParser* p, TSourceToken* declare, TSourceToken* action, TSourceToken* handler,
                              TSourceToken* forTok, TLz_List* conditions, TLz_Node* stmt);
// A holder of up to three words (handler conditions, condition values).
TLz_DummyNode* MySQLWords(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2 = nullptr, TSourceToken* w3 = nullptr);

// A word read as a name that is laid out as a keyword (a statement's verb, an option's name);
// a quoted name stays a name. Answers the word.
TSourceToken* AsKeyword(TSourceToken* word);
// Whether a word is one of those that shape a routine body (BEGIN, END, ELSE, ELSEIF, WHEN, THEN,
// UNTIL, DO, LOOP, REPEAT, WHILE, IF, CASE, DECLARE, CREATE), whatever the grammar read it as.
bool IsMySQLBodyWord(const TSourceToken* word);
// A statement kept as its words: the leading words, then every token up to the ";" that ends
// it (read here; the ";" is left for the grammar).
TLz_Node* MySQLRawStatement(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2 = nullptr);
// CREATE | ALTER | DROP EVENT: the words read so far (the first a keyword, EVENT and the
// option words the same), then every token up to the ";". An event whose body is a block
// holds a ";" before its end: the grammar then stops in the block and the statement is kept
// as typed.
TLz_Node* MySQLEventStatement(TLzCustomParser* p, std::initializer_list<TSourceToken*> head);
// The next token of the statement being read, or null at its ";" (left for the grammar, which
// ends the statement with it) or at the end of the text.
TSourceToken* MySQLNextStatementToken(TLzGrammarParser* gp);
TLz_Node* MySQLReturn(TLzCustomParser* p, TSourceToken* ret, TLz_Node* expr);
// OPEN, CLOSE, ITERATE or LEAVE name.
TLz_Node* MySQLCursorWord(TLzCustomParser* p, TSourceToken* word, TSourceToken* name);
// FETCH [[NEXT] FROM] cursor INTO names.
TLz_Node* MySQLFetch(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* next, TSourceToken* from,
                     TSourceToken* cursor, TSourceToken* into, TLz_List* names);

TLz_List* MySQLAppendNode(TLzCustomParser* p, TLz_List* list, TLz_Node* node);
// ELSEIF condition THEN statements.
TLz_Node* MySQLElseIf(TLzCustomParser* p, TSourceToken* word, TLz_Node* condition, TSourceToken* thenTok,
                      TLz_List* stmts);
// ELSE statements of IF and CASE: token1 the word, list1 the statements.
TLz_DummyNode* MySQLElse(TLzCustomParser* p, TSourceToken* word, TLz_List* stmts);

struct TMySQLIfParts {
    TSourceToken* ifTok = nullptr;
    TLz_Node* condition = nullptr;
    TSourceToken* thenTok = nullptr;
    TLz_List* stmts = nullptr;
    TLz_List* elseIfs = nullptr;
    TLz_DummyNode* elseBranch = nullptr;
    TSourceToken* end = nullptr;
    TSourceToken* endWord = nullptr;
};
TLz_Node* MySQLIf(TLzCustomParser* p, const TMySQLIfParts& parts);
// WHEN value THEN statements of a CASE statement.
TLz_Node* MySQLCaseWhen(TLzCustomParser* p, TSourceToken* when, TLz_Node* expr, TSourceToken* thenTok, TLz_List* stmts);
TLz_Node* MySQLCase(TLzCustomParser* p, TSourceToken* caseTok, TLz_Node* operand, TLz_List* whens,
                    TLz_DummyNode* elseBranch, TSourceToken* end, TSourceToken* endWord);

// A loop: [label:] word [expr doUntil] stmts end endWord [label]; REPEAT's UNTIL and condition
// are doUntil and expr.
struct TMySQLLoopParts {
    TSourceToken* label = nullptr;
    TSourceToken* word = nullptr;
    TLz_Node* expr = nullptr;
    TSourceToken* doUntil = nullptr;
    TLz_List* stmts = nullptr;
    TSourceToken* end = nullptr;
    TSourceToken* endWord = nullptr;
    TSourceToken* endLabel = nullptr;
};
TLz_Node* MySQLLoop(TLzCustomParser* p, const TMySQLLoopParts& parts);
TLz_Node* MySQLWhile(TLzCustomParser* p, const TMySQLLoopParts& parts);
TLz_Node* MySQLRepeat(TLzCustomParser* p, const TMySQLLoopParts& parts);
