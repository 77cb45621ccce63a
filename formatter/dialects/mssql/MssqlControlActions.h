// Rule actions of the T-SQL control-flow statements: blocks, IF and WHILE, DECLARE, SET, RETURN,
// PRINT, USE, the jumps and labels, and the cursor statements OPEN, CLOSE, DEALLOCATE and FETCH.
#pragma once

#include <initializer_list>

#include "core/LzTypes.h"

class TLzParserMssqlSql;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// A statement of a block or a branch and the ";" after it: the wrapper of the statement, whose
// node keeps the ";".
TLz_Node* MssqlBodyStatement(TLzParserMssqlSql* parser, TLz_Node* statement, TSourceToken* semicolon);

// BEGIN [;] [TRY | CATCH [;]] statements END [TRY | CATCH]; `list` nil for an empty block.
TLz_Node* MssqlBlock(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* semicolon, TSourceToken* tryOrCatch,
                     TSourceToken* semicolon2, TLz_List* list, TSourceToken* end, TSourceToken* tryOrCatch2);

// IF condition statement [ELSE statement] and WHILE condition statement. The ";" of the last
// branch becomes the IF's own.
TLz_Node* MssqlIfElse(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Node* condition, TLz_Node* ifStatement,
                      TSourceToken* elseWord, TLz_Node* elseStatement);

TLz_Node* MssqlDeclareVar(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TLz_TypeName* type,
                          TSourceToken* equal, TLz_Node* value);
// @t [AS] TABLE ( column definitions and table constraints ).
TLz_Node* MssqlDeclareTableVar(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TSourceToken* table,
                               TSourceToken* lparen, TLz_List* elements, TSourceToken* rparen);
TLz_Node* MssqlDeclareVars(TLzParserMssqlSql* parser, TSourceToken* declare, TLz_List* vars);
// DECLARE name [INSENSITIVE] [SCROLL] CURSOR [option ...] FOR query.
TLz_Node* MssqlDeclareCursor(TLzParserMssqlSql* parser, TSourceToken* declare, TSourceToken* name,
                             TLz_DummyNode* ansiOptions, TSourceToken* cursor, TLz_List* options, TSourceToken* forWord,
                             TLz_Node* query);

// SET @v.property op value: the variable's name holds the property after its dot.
TLz_Node* MssqlSetProperty(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* dot,
                           TSourceToken* property, TSourceToken* op, TLz_Node* value);
// SET @x.method ( 'string' ) with an xml method (EXIST, QUERY, MODIFY, NODES, VALUE); nil for any
// other word, which is no SET form.
TLz_Node* MssqlSetXmlMethod(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* dot,
                            TSourceToken* method, TSourceToken* lparen, TSourceToken* text, TSourceToken* rparen);
// SET @v op value.
TLz_Node* MssqlSetVariable(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* op,
                           TLz_Node* value);
// SET @v = CURSOR [option ...] FOR query: the options in the order written.
TLz_Node* MssqlSetCursor(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* op,
                         TSourceToken* cursor, TLz_List* options, TSourceToken* forWord, TLz_Node* query);
// SET word ...: an option setting, whose words up to the statement's end are its raw tokens.
TLz_Node* MssqlSetCommand(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* word);

TLz_Node* MssqlReturn(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Node* value);
TLz_Node* MssqlPrint(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_List* values);
TLz_Node* MssqlUse(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* database);

// BREAK, CONTINUE, GOTO label, a label, OPEN, CLOSE, DEALLOCATE and FETCH: a raw-statement node
// tagged for the statement, its words in its raw tokens in text order.
// `more` adds the tokens of a list (the orientation and INTO variables of FETCH, with their commas).
TLz_Node* MssqlWordStatement(TLzParserMssqlSql* parser, TNodeTag tag, std::initializer_list<TSourceToken*> words,
                             TLz_List* more = nullptr);
// OPEN, CLOSE or DEALLOCATE [GLOBAL] cursor: the word statement of its keyword and cursor words,
// with the cursor's name and whether it is GLOBAL.
TLz_Node* MssqlCursorStatement(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* keyword, TLz_List* cursor);
// Appends a token to a list of tokens (made on the first).
TLz_List* MssqlAddWord(TLzParserMssqlSql* parser, TLz_List* list, TSourceToken* word);

TLz_Node* MssqlRaiserror(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* lparen, TLz_List* params,
                         TSourceToken* rparen, TSourceToken* with, TLz_List* options);
// RAISERROR without parentheses: two variables (`msgStr` set, form 2), or a message number with
// the arguments after it, with or without a comma (form 3).
TLz_Node* MssqlRaiserrorOld(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* msgId, TSourceToken* msgStr,
                            TSourceToken* comma, TLz_List* params);
TLz_Node* MssqlTruncateTable(TLzParserMssqlSql* parser, TSourceToken* truncate, TSourceToken* table, TLz_Node* name);
// THROW [number, message, state]: true when the word is THROW (no keyword of the scanner).
bool MssqlIsThrow(TSourceToken* word);
