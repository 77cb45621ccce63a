#include "dialects/access/AccessGrammarActions.h"

#include "dialects/access/AccessStatements.h"
#include "dialects/oracle/OracleDmlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/ObjectDdlNodes.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/NodeCast.h"
#include "tree/TypeName.h"

TLz_Node* AccessTransform(TLzCustomParser* p, TSourceToken* transform, TLz_Node* aggregate, TLz_Node* query,
                          TSourceToken* pivot, TLz_Node* pivotField)
{
    auto* n = p->yaccmakenode<_TAccessTransform>();
    n->_stTransform = transform;
    n->_ndAggfunction = aggregate;
    n->_ndSelectstatement = query;
    n->_stPivot = pivot;
    n->_ndPivotfield = pivotField;
    return n;
}

TLz_Node* AccessParameters(TLzCustomParser* p, TSourceToken* parameters, TLz_List* declarations)
{
    auto* n = p->yaccmakenode<_TAccessParameters>();
    n->_stParameters = parameters;
    n->_lstVars = declarations;
    return n;
}

TLz_Node* AccessParamDecl(TLzCustomParser* p, TSourceToken* name, TLz_Node* controlName, TLz_TypeName* type)
{
    auto* n = p->yaccmakenode<_TAccessParamDecl>();
    n->_var_name = name ? Named(name) : controlName->GetStartToken();
    n->_ndName = controlName;
    n->_datatype = type;
    return n;
}

TLz_Node* AccessUpdate(TLzCustomParser* p, TSourceToken* update, TLz_List* tables, TSourceToken* set,
                       TLz_List* assignments, TLz_DummyNode* from, TLz_DummyNode* where)
{
    TLz_Node* first = tables && tables->Count() > 0 ? tables->NodeAt(0) : nullptr;
    TLz_Node* n = MakeUpdate(p, update, first, set, assignments, where, nullptr);
    if (auto* s = LzNodeCast<TLz_UpdateStmt>(n)) {
        s->_tablerefs = tables;
        s->_fromlistnode = from;
        s->_fromlist = from ? from->list1 : nullptr;
    }
    return n;
}

TLz_Node* AccessDelete(TLzCustomParser* p, TSourceToken* del, TLz_List* targets, TSourceToken* from, TLz_Node* table,
                       TLz_DummyNode* where)
{
    TLz_Node* n = MakeDelete(p, del, from, table, where, nullptr);
    if (auto* s = LzNodeCast<TLz_DeleteStmt>(n)) s->_lstTargetList = targets;
    return n;
}

TLz_Node* AccessDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* table, TLz_List* names)
{
    auto* s = p->yaccmakenode<TLz_DropTableStmt>();
    s->TempTableType = tttnone;
    s->name_list = names;
    AddRawToken(s, drop);
    AddRawToken(s, table);
    return s;
}
