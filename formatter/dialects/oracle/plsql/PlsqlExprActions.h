// The node-building helpers of the grammar's expression rules that the SQL grammar has no
// counterpart for: a row of expressions, member access on a parenthesised expression, the
// element of an element and the power written with two separate stars.
#pragma once

class TLzParserOraclePlsql;
class TLz_Attr;
class TLz_List;
class TLz_Node;
class TSourceToken;

// The list first, rest... (rest's items keep their separators; comma goes before rest's first).
TLz_List* PlsqlPrependItem(TLzParserOraclePlsql* p, TLz_Node* first, TSourceToken* comma, TLz_List* rest);
// ( e ) . member [ ( [args] ) ]: an Expr_ObjectAccess expression over a TLzObjectAccess. The
// member is one name or, for a call, also two (m1.m2(args)).
TLz_Node* PlsqlMakeObjectAccess(TLzParserOraclePlsql* p, TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen,
                                TSourceToken* dot, TLz_Attr* member, TSourceToken* callLparen, TLz_List* args,
                                TSourceToken* callRparen, bool isCall);
// call . member { . member }: an Expr_ObjectAccess expression whose object is the call and whose
// members (attribute or call expressions) follow in exprList, each with its dot before it.
TLz_Node* PlsqlMakeCallMembers(TLzParserOraclePlsql* p, TLz_Node* call, TSourceToken* dot, TLz_List* members);
// member ( [args] ) after a dot: an Expr_FuncCall expression over a call of that name.
TLz_Node* PlsqlMakeMemberCall(TLzParserOraclePlsql* p, TSourceToken* member, TSourceToken* lparen, TLz_List* args,
                              TSourceToken* rparen);
// a ( i [, ...] ) ( j ) [ . name ]: an Expr_ArrayAccess expression over a TLzArrayAccess. A first
// subscript of several expressions is kept whole, so that none of its tokens is lost.
TLz_Node* PlsqlMakeArrayAccess(TLzParserOraclePlsql* p, TLz_Attr* name, TSourceToken* lparen1, TLz_List* first,
                               TSourceToken* rparen1, TSourceToken* lparen2, TLz_Node* second, TSourceToken* rparen2,
                               TSourceToken* dot, TLz_Attr* member);
// operand * * n: an Expr_DoubleStar expression (the first star its operator, both stars its
// raw tokens, the number as an attribute expression on the right).
TLz_Node* PlsqlMakeDoubleStar(TLzParserOraclePlsql* p, TLz_Node* operand, TSourceToken* star1, TSourceToken* star2,
                              TSourceToken* number);
