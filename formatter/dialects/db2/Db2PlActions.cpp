/*
 * Builds the nodes for SQL PL statements and routine definitions out of the tokens and subtrees
 * that the grammar rules pass in. Clauses without a node class of their own go into a generic
 * holder with numbered slots, so the slot order chosen here is a contract with the code that reads
 * the holder. Optional parts are passed as null and stored as null.
 */
#include "dialects/db2/Db2NameWords.h"
#include "dialects/db2/Db2PlActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"

// Returns the list to carry on with: a new one when list is null, otherwise what the append gives
// back. The caller must keep the result. A null item skips only the semicolon step and is still
// passed to the list call.
TLz_List* Db2StmtItem(TLzCustomParser* p, TLz_List* list, TLz_Node* item, TSourceToken* semicolon)
{
    if (item)
        item->SetstTA(semicolon);
    return list ? p->yacclappend(list, item, false) : p->yaccmakeList1(item, false);
}

TLz_Node* Db2Wrap(TLzCustomParser* p, TSourceToken* label, TLz_Node* stmt)
{
    auto* w = p->yaccmakenode<_TDb2SqlProcedureStatement>();
    w->_stdb2label = label;
    w->_ndStmt = stmt;
    return w;
}

// Words go into the slots by position, so an optional word that is missing in the middle must be
// passed as null to keep the later ones in place. The holder's int1, node and list are left for
// the caller to set.
TLz_DummyNode* Db2Words(TLzCustomParser* p, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3, TSourceToken* t4,
                        TSourceToken* t5, TSourceToken* t6, TSourceToken* t7)
{
    auto* h = p->yaccmakenode<TLz_DummyNode>();
    h->token1 = t1;
    h->token2 = t2;
    h->token3 = t3;
    h->token4 = t4;
    h->token5 = t5;
    h->token6 = t6;
    h->token7 = t7;
    return h;
}

TLz_Node* Db2OptionOf(TLzCustomParser* p, TLz_DummyNode* option)
{
    auto* item = p->yaccmakenode<_TDb2CreateProcedureOptionItem>();
    item->_ndOption = option;
    return item;
}

TLz_Node* Db2Option(TLzCustomParser* p, int family, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3,
                    TSourceToken* t4, TSourceToken* t5, TSourceToken* t6)
{
    TLz_DummyNode* h = Db2Words(p, t1, t2, t3, t4, t5, t6);
    // The family number tells readers of the option which form the words have, since the slots
    // alone do not. A call with family 5 and two words gives a holder with int1 5 and those words
    // in token1 and token2, wrapped in an option item.
    h->int1 = family;
    return Db2OptionOf(p, h);
}

bool IsGetDiagnostics(TSourceToken* first, TSourceToken* second)
{
    // Compares the source text and not the token codes, so the answer does not depend on how the
    // scanner classified the words. A missing word gives false.
    return first && second && LzSameText(first->SourceCode, u"GET") && LzSameText(second->SourceCode, u"DIAGNOSTICS");
}

TLz_DummyNode* Db2Default(TLzCustomParser* p, TSourceToken* defaultTok, TLz_Node* value)
{
    TLz_DummyNode* h = Db2Words(p, defaultTok);
    h->node1 = value;
    return h;
}

void Db2OrReplace(const TLzYYSType& create, TSourceToken*& orTok, TSourceToken*& replaceTok)
{
    // The value of CREATE carries the CREATE token and, when OR REPLACE was written, a holder with
    // the two words. Without a holder the output arguments are left untouched, so the caller must
    // have them initialised.
    if (TLz_DummyNode* h = create.yyTLz_DummyNode) {
        orTok = h->token1;
        replaceTok = h->token2;
    }
}

TLz_Node* Db2Procedure(TLzCustomParser* p, const TLzYYSType& create, const TLzYYSType& procedure,
                       const TLzYYSType& name, const TLzYYSType& lparen, const TLzYYSType& params,
                       const TLzYYSType& rparen, TLz_List* options, TLz_Node* body)
{
    auto* n = p->yaccmakenode<_TDb2CreateProcedure>();
    n->_stCreate = create.yyTSourceToken;
    Db2OrReplace(create, n->_stOr, n->_stReplace);
    n->_stProcedure = procedure.yyTSourceToken;
    n->_ndProcedureName = name.yyTLz_Attr;
    n->_stLparen = lparen.yyTSourceToken;
    n->_lstParameters = params.yyTLz_list;
    n->_stRparen = rparen.yyTSourceToken;
    n->_lstCreateProcedureOptions = options;
    // A null body stays null through the cast, so a procedure without a body gets _Kind 1 and one
    // with a compound statement gets 2.
    n->_ndCompoundSQL = dynamic_cast<_TDb2ProcedureCompoundStatement*>(body);
    n->_Kind = n->_ndCompoundSQL ? 2 : 1;
    return n;
}

TLz_Node* Db2Param(TLzCustomParser* p, TSourceToken* mode, TSourceToken* name, TLz_TypeName* type, TSourceToken* as,
                   TSourceToken* locator)
{
    auto* n = p->yaccmakenode<TLz_Db2FuncParam>();
    n->_stInOut = mode;
    // A parameter may have only a type; its name is then null. A written name goes through
    // Db2Named as a plain name, which may change the token's type.
    n->_stparameter_name = name ? Db2Named(name) : nullptr;
    n->_ndTypename = type;
    n->_stAs = as;
    n->_stLocator = locator;
    return n;
}

TLz_Node* Db2Source(TLzCustomParser* p, TSourceToken* source, TLz_Attr* name, TSourceToken* specific,
                    TSourceToken* specificName, TSourceToken* lparen, TLz_List* types, TSourceToken* rparen)
{
    // Slots: token1 SOURCE, token2 SPECIFIC, token3 the specific name, token4 and token5 the
    // parentheses. The holder is filled here and not by Db2Option because it also needs a name
    // node and a type list.
    TLz_DummyNode* h = Db2Words(p, source, specific, specificName, lparen, rparen);
    h->int1 = 23;
    h->node1 = name;
    h->list1 = types;
    return Db2OptionOf(p, h);
}

_TDb2FunctionReturns* Db2Returns(TLzCustomParser* p, TSourceToken* returns, TLz_TypeName* type)
{
    auto* r = p->yaccmakenode<_TDb2FunctionReturns>();
    r->_stReturns = returns;
    r->_ndTypename = type;
    return r;
}

// Serves both forms: with SQLSTATE the condition is null, and with a condition name the SQLSTATE
// tokens are null. Nothing here checks that only one form is given.
TLz_Node* Db2Signal(TLzCustomParser* p, TSourceToken* signal, TSourceToken* sqlstate, TSourceToken* value,
                    TSourceToken* stateValue, TSourceToken* condition, TLz_DummyNode* info)
{
    auto* s = p->yaccmakenode<_TDb2SignalStatement>();
    s->_stSignal = signal;
    s->_stSqlState = sqlstate;
    s->_stValue = value;
    s->_stSqlStateValue = stateValue;
    s->_stConditionName = condition;
    s->_ndSignalInformation = info;
    return s;
}
