// Rule actions of the T-SQL routine definitions (CREATE / ALTER PROCEDURE, FUNCTION, TRIGGER with
// their parameters and options), EXECUTE in its three shapes and EXECUTE AS.
#pragma once

#include <initializer_list>

class TLzParserMssqlSql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// A carrier whose raw tokens are the given ones, in order (absent ones left out); token1 to
// token4 hold the first four given.
TLz_DummyNode* MssqlTokens(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> tokens);

// CREATE, ALTER or CREATE OR ALTER: token1 to token3.
TLz_DummyNode* MssqlCreateWords(TLzParserMssqlSql* parser, TSourceToken* create, TSourceToken* orWord, TSourceToken* alter);
// A procedure's name and group number: node1 the name, token1 the ";" (made a ";" that ends no
// statement), token2 the number.
TLz_DummyNode* MssqlProcName(TLzParserMssqlSql* parser, TLz_Attr* name, TSourceToken* semicolon, TSourceToken* number);
// The parameters of a procedure header: token3 "(", token4 ")", list1 the parameters.
void MssqlHeaderParams(TLz_DummyNode* header, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen);

TLz_Node* MssqlParameter(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TLz_TypeName* type,
                         TSourceToken* cursor, TLz_Node* tail);
// VARYING [( n )] [= default] [mode]; nullptr when none is written. `value` holds "=" as token1
// and the default as node1.
TLz_Node* MssqlParamTail(TLzParserMssqlSql* parser, TSourceToken* varying, TLz_DummyNode* precision, TLz_DummyNode* value,
                         TSourceToken* mode);
// One WITH option of a routine, its words as raw tokens; int1 1 RECOMPILE, 2 ENCRYPTION, 3 any other.
TLz_DummyNode* MssqlRoutineOption(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> words);
TLz_Node* MssqlWithOptions(TLzParserMssqlSql* parser, TSourceToken* with, TLz_List* options);
// FOR REPLICATION (int1 1) or nothing (int1 0).
TLz_DummyNode* MssqlForReplication(TLzParserMssqlSql* parser, TSourceToken* forWord, TSourceToken* replication);

TLz_Node* MssqlCreateProcedure(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* procWord, TLz_DummyNode* header,
                               TLz_Node* options, TLz_DummyNode* forReplication, TSourceToken* as, TLz_List* body,
                               TSourceToken* external, TSourceToken* nameWord, TLz_Attr* method);
// `returns`: int1 1 a type (node1), 2 TABLE, 3 @var TABLE ( elements ) (list1).
TLz_Node* MssqlCreateFunction(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* function, TLz_Attr* name,
                              TSourceToken* lparen, TLz_List* params, TSourceToken* rparen, TSourceToken* returnsWord,
                              TLz_DummyNode* returns, TLz_Node* options, TSourceToken* as, TLz_Node* body);
TLz_Node* MssqlDmlTrigger(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* trigger, TLz_Attr* name,
                          TSourceToken* on, TLz_Attr* table, TLz_DummyNode* encryption, TLz_DummyNode* timing,
                          TLz_List* actions, TLz_DummyNode* append, TLz_DummyNode* notForReplication, TSourceToken* as,
                          TLz_List* body);
TLz_Node* MssqlDdlTrigger(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* trigger, TLz_Attr* name,
                          TSourceToken* on, TSourceToken* database, TLz_DummyNode* options, TLz_DummyNode* timing,
                          TLz_List* events, TSourceToken* as, TLz_List* body);

// EXEC [@status =] module [params] [tail]: the tail carrier holds node1 the AS carrier, node2
// the AT carrier, token1 WITH and token2 RECOMPILE.
TLz_Node* MssqlExecModule(TLzParserMssqlSql* parser, TSourceToken* exec, TSourceToken* status, TSourceToken* equal,
                          TLz_DummyNode* module, TLz_List* params, TLz_DummyNode* tail);
TLz_DummyNode* MssqlExecTail(TLzParserMssqlSql* parser, TLz_DummyNode* as, TLz_DummyNode* at, TSourceToken* with,
                             TSourceToken* recompile);
TLz_Node* MssqlExecParam(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* equal, TLz_Node* value,
                         TSourceToken* mode);
// EXEC ( item [+ item ...] ) [AT server].
TLz_Node* MssqlExecString(TLzParserMssqlSql* parser, TSourceToken* exec, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen, TSourceToken* at, TSourceToken* server);
// EXECUTE [( items )] AS context [= 'name'] [WITH ...]: `parens` holds "(" and ")" as raw tokens.
TLz_Node* MssqlExecuteAs(TLzParserMssqlSql* parser, TSourceToken* exec, TLz_DummyNode* parens, TLz_List* items,
                         TSourceToken* as, TSourceToken* context, TLz_DummyNode* name, TLz_DummyNode* with);
