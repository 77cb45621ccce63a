// The node-building helpers of the grammar's rules for IF, the loops, FORALL with its bounds
// and CASE (expression and statement).
#pragma once

#include <initializer_list>

class TLzParserOraclePlsql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TSourceToken;

// The ELSE holder: token1 ELSE, list1 the statements (nil without ELSE).
TLz_Node* PlsqlMakeIf(TLzParserOraclePlsql* p, TSourceToken* ifTok, TLz_Node* condition, TSourceToken* thenTok,
                      TLz_List* thenStmts, TLz_List* elsifs, TLz_DummyNode* elsePart, TSourceToken* endTok,
                      TSourceToken* closingIf);
// Appends an ELSIF arm to the arms so far (nil for none yet).
TLz_List* PlsqlAppendElsif(TLzParserOraclePlsql* p, TLz_List* arms, TSourceToken* elsifTok, TLz_Node* condition,
                           TSourceToken* thenTok, TLz_List* stmts);

// A loop of the given form: the header's raw tokens, then the body holder (list1 the
// statements, token1 END, token2 LOOP).
TLz_Node* PlsqlMakeLoop(TLzParserOraclePlsql* p, int looptype, std::initializer_list<TSourceToken*> header,
                        TLz_DummyNode* body);
void PlsqlSetLoopWhile(TLz_Node* loop, TLz_Node* condition);
void PlsqlSetLoopRange(TLz_Node* loop, TSourceToken* index, TLz_Node* low, TLz_Node* high, bool reverse);
void PlsqlSetLoopCursor(TLz_Node* loop, TSourceToken* record, TLz_Attr* cursor, TLz_List* args, TLz_Node* query);
// The label after END LOOP.
void PlsqlSetLoopLabel(TLz_Node* loop, TSourceToken* label);

TLz_Node* PlsqlMakeForall(TLzParserOraclePlsql* p, TSourceToken* forall, TSourceToken* index, TSourceToken* in,
                          TLz_Node* bounds, TSourceToken* save, TSourceToken* exceptions, TLz_Node* stmt);
TLz_Node* PlsqlMakeBounds(TLzParserOraclePlsql* p, TLz_Node* low, TSourceToken* doubleDot, TLz_Node* high);
// INDICES OF c [BETWEEN low AND high] (indices set) or VALUES OF c (values set).
TLz_Node* PlsqlMakeCollectionBounds(TLzParserOraclePlsql* p, TSourceToken* indices, TSourceToken* values, TSourceToken* of,
                                    TSourceToken* collection, TSourceToken* between, TLz_Node* low, TSourceToken* andTok,
                                    TLz_Node* high);

// The ELSE holder: token1 ELSE, int1 1 with list1 the statements or 2 with node1 the expression.
TLz_Node* PlsqlMakeCaseExpr(TLzParserOraclePlsql* p, TSourceToken* caseTok, TLz_Node* selector, TLz_List* arms,
                            TLz_DummyNode* elsePart, TSourceToken* endTok);
// Exactly one of thenExpr and stmts is given.
TLz_Node* PlsqlMakeCaseWhen(TLzParserOraclePlsql* p, TSourceToken* whenTok, TLz_Node* when, TSourceToken* thenTok,
                            TLz_Node* thenExpr, TLz_List* stmts);
TLz_Node* PlsqlMakeCaseStmt(TLzParserOraclePlsql* p, TLz_Node* caseExpr, TSourceToken* caseTok, TSourceToken* label);
