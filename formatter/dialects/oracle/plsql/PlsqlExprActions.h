// The node-building helpers of the grammar's expression rules that the SQL grammar has no
// counterpart for: a row of expressions, member access on a parenthesised expression and the
// element of an element.
#pragma once

class TLzParserOraclePlsql;
class TLz_Attr;
class TLz_List;
class TLz_Node;
class TSourceToken;

// The list first, rest... (rest's items keep their separators; comma goes before rest's first).
TLz_List* PlsqlPrependItem(TLzParserOraclePlsql* p, TLz_Node* first, TSourceToken* comma, TLz_List* rest);
// ( e ) . member [ ( [args] ) ]: an Expr_ObjectAccess expression over a TLzObjectAccess.
TLz_Node* PlsqlMakeObjectAccess(TLzParserOraclePlsql* p, TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen,
                                TSourceToken* dot, TSourceToken* member, TSourceToken* callLparen, TLz_List* args,
                                TSourceToken* callRparen, bool isCall);
// a ( i [, ...] ) ( j ): an Expr_ArrayAccess expression over a TLzArrayAccess. A first
// subscript of several expressions is kept whole, so that none of its tokens is lost.
TLz_Node* PlsqlMakeArrayAccess(TLzParserOraclePlsql* p, TLz_Attr* name, TSourceToken* lparen1, TLz_List* first,
                               TSourceToken* rparen1, TSourceToken* lparen2, TLz_Node* second, TSourceToken* rparen2);
