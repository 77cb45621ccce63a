/*
 * Builds TLzConstraint nodes for key and IDENTITY constraints. The parser creates each node, and
 * the functions hang the given tokens and child nodes on it, so optional parts simply stay null.
 */
#include "dialects/mssql/MssqlConstraintActions.h"

#include "dialects/oracle/OracleDdlActions.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"

TLz_Node* MssqlKeyConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2,
                             TSourceToken* cluster, TLz_DummyNode* parens, TLz_List* columns)
{
    TLz_Node* n = MakeConstraint(p, kind, word1, word2);
    auto* c = static_cast<TLzConstraint*>(n);
    c->_stCluster = cluster;
    // A null parens means a key without a column list, and columns is then ignored. Otherwise the
    // list goes inside parens first, because SetConstraintColumns is handed only parens.
    if (parens) {
        parens->list1 = columns;
        SetConstraintColumns(p, n, parens);
    }
    ForgetBounds(c);
    return n;
}

TLz_Node* MssqlIdentityConstraint(TLzCustomParser* p, TSourceToken* identity, TSourceToken* lparen, TLz_Node* seed,
                                  TSourceToken* comma, TLz_Node* increment, TSourceToken* rparen)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = ctmssqlIdentity;
    c->_stIdentity = identity;
    c->_stLparen = lparen;
    c->_ndIdentitySeed = seed;
    c->_stIdentityComma = comma;
    c->_ndIdentityIncrement = increment;
    c->_stRparen = rparen;
    return c;
}
