// The node-building helpers of the PL/SQL grammar's rule actions. Statement objects are made
// through the parser (owned by the unit being parsed), nodes through its node factory.
#pragma once

#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "tree/TypeName.h"

class TLzParserOraclePlsql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// A clause holder whose token1 to token3 are the given tokens.
TLz_DummyNode* PlsqlHolder(TLzParserOraclePlsql* p, TSourceToken* t1, TSourceToken* t2 = nullptr,
                           TSourceToken* t3 = nullptr);

// The ";" that ends a unit, statement or declaration.
void PlsqlSetSemicolon(TLz_Node* stmt, TSourceToken* semicolon);
// A statement or declaration is complete: its ";" and the start of the next one.
void PlsqlEndStatement(TLzParserOraclePlsql* p, TLz_Node* stmt, TSourceToken* semicolon);
// "<< name >>" in front of a statement (label holder: token1 the name, raw << and >>).
void PlsqlSetHeaderLabel(TLz_Node* stmt, TLz_DummyNode* label);

TLz_Node* PlsqlMakeDecl(TLzParserOraclePlsql* p, TLz_DummyNode* label, TSourceToken* declare, TLz_List* decls);
// The exception section holder: token1 EXCEPTION, list1 the handlers (both nil without one).
TLz_Node* PlsqlMakeBlock(TLzParserOraclePlsql* p, TLz_Node* decl, TSourceToken* begin, TLz_List* stmts,
                         TLz_DummyNode* exceptions, TSourceToken* end, TSourceToken* endLabel);
TLz_Node* PlsqlMakeHandler(TLzParserOraclePlsql* p, TSourceToken* when, TSourceToken* others, TLz_Node* names,
                           TSourceToken* then, TLz_List* stmts);

TLz_Node* PlsqlMakeVarDecl(TLzParserOraclePlsql* p, TDeclStmtType kind, TSourceToken* keyword, TSourceToken* name,
                           TLz_TypeName* type, TLz_DummyNode* notNull, TLz_Node* defaultClause);
// SUBTYPE name IS type [NOT NULL] RANGE low .. high (NOT NULL also after the range): the subtype
// declaration with its range (_stRange, _ndBoundClause); notTok and nullTok nil without NOT NULL.
TLz_Node* PlsqlMakeRangeSubtype(TLzParserOraclePlsql* p, TSourceToken* subtype, TSourceToken* name, TSourceToken* is,
                                TLz_TypeName* type, TSourceToken* notTok, TSourceToken* nullTok, TSourceToken* range,
                                TLz_Node* bounds);
TLz_Node* PlsqlMakeExceptionInit(TLzParserOraclePlsql* p, TSourceToken* pragma, TSourceToken* init, TSourceToken* lparen,
                                 TSourceToken* name, TSourceToken* comma, TLz_Node* number, TSourceToken* rparen);
TLz_Node* PlsqlMakeDefault(TLzParserOraclePlsql* p, TSourceToken* op, int mode, TLz_Node* expr);

TLz_Node* PlsqlMakeCursor(TLzParserOraclePlsql* p, TSourceToken* cursor, TSourceToken* name, TSourceToken* lparen,
                          TLz_List* params, TSourceToken* rparen);
// RETURN type holder: token1 RETURN, node1 the type.
void PlsqlSetCursorReturn(TLz_Node* cursor, TLz_DummyNode* returnType);
void PlsqlSetCursorQuery(TLz_Node* cursor, TSourceToken* isTok, TLz_Node* query);
TLz_Node* PlsqlMakeRefCursor(TLzParserOraclePlsql* p, TSourceToken* type, TSourceToken* name, TSourceToken* isTok,
                             TSourceToken* ref, TSourceToken* cursor, TLz_DummyNode* returnType);
TLz_Node* PlsqlMakeCursorParam(TLzParserOraclePlsql* p, TSourceToken* name, TSourceToken* in, TLz_TypeName* type,
                               TLz_Node* defaultClause);

TLz_Node* PlsqlMakeCall(TLzParserOraclePlsql* p, TLz_Node* expr);
TLz_Node* PlsqlMakeAssign(TLzParserOraclePlsql* p, TLz_Node* target, TSourceToken* assign, TLz_Node* value);
TLz_Node* PlsqlMakeExit(TLzParserOraclePlsql* p, TSourceToken* exitTok, TSourceToken* label, TSourceToken* when,
                        TLz_Node* condition);
TLz_Node* PlsqlMakeGoto(TLzParserOraclePlsql* p, TSourceToken* gotoTok, TSourceToken* label);
TLz_Node* PlsqlMakeRaise(TLzParserOraclePlsql* p, TSourceToken* raise, TLz_Attr* name);
TLz_Node* PlsqlMakeReturn(TLzParserOraclePlsql* p, TSourceToken* ret, TLz_Node* expr);
TLz_Node* PlsqlMakeClose(TLzParserOraclePlsql* p, TSourceToken* close, TLz_Attr* name);
TLz_Node* PlsqlMakeOpen(TLzParserOraclePlsql* p, TSourceToken* open, TLz_Attr* name, TSourceToken* lparen,
                        TLz_List* args, TSourceToken* rparen);
TLz_Node* PlsqlMakeOpenFor(TLzParserOraclePlsql* p, TSourceToken* open, TSourceToken* name, TSourceToken* forTok,
                           TLz_Node* expr, TLz_Node* query, TSourceToken* usingTok, TLz_List* usingList);
TLz_Node* PlsqlMakeFetch(TLzParserOraclePlsql* p, TSourceToken* fetch, TLz_Attr* cursor, TSourceToken* bulk,
                         TSourceToken* collect, TSourceToken* into, TLz_List* targets, TSourceToken* limit,
                         TSourceToken* rows);
TLz_Node* PlsqlMakePipeRow(TLzParserOraclePlsql* p, TSourceToken* pipe, TSourceToken* row, TSourceToken* lparen,
                           TLz_Node* expr, TSourceToken* rparen);
// EXECUTE IMMEDIATE: into holder (token1 INTO, token2 BULK, token3 COLLECT, list1 targets),
// using holder (token1 USING, list1 binds), returning holder (int1 1 RETURN or 2 RETURNING,
// token1 the word, token2 INTO, list1 the names).
TLz_Node* PlsqlMakeExecImme(TLzParserOraclePlsql* p, TSourceToken* execute, TSourceToken* immediate, TLz_Node* expr,
                            TLz_DummyNode* into, TLz_DummyNode* usingPart, TLz_DummyNode* returning);
// A USING argument: int1 the mode (1 none, 2 IN, 3 OUT, 4 IN OUT), token2 IN or OUT, token3
// OUT of IN OUT, node1 the expression.
TLz_Node* PlsqlMakeBind(TLzParserOraclePlsql* p, int mode, TSourceToken* word1, TSourceToken* word2, TLz_Node* expr);
TLz_Node* PlsqlMakeSqlStmt(TLzParserOraclePlsql* p, TLz_Node* sqlStatement);
// A named data type: one part, several parts (or a database link), or name%TYPE / name%ROWTYPE.
TLz_TypeName* PlsqlMakeNamedType(TLzParserOraclePlsql* p, TLz_Attr* name, TSourceToken* percent, TSourceToken* word);
