#include "statements/ChildStatementTokens.h"

#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"

TCustomSqlStatement* TopStatementOf(TCustomSqlStatement* s)
{
    while (s && s->SourceTokenList()->Count() == 0)
        s = dynamic_cast<TCustomSqlStatement*>(s->OwnerStmt());
    return s;
}

void GiveChildStatementTokens(TCustomSqlStatement* s, TLz_Node* node, TCustomSqlStatement* holder)
{
    TSourceToken* last = node->stTA() ? node->stTA() : node->EndToken();
    // A node that does not know its own end (a data change's record) ends where the walk does.
    if (!last)
        last = s->TLz_Node::GetEndToken();
    GiveChildStatementTokens(s, last, holder);
}

void GiveChildStatementTokens(TCustomSqlStatement* s, TSourceToken* last, TCustomSqlStatement* holder)
{
    // The node is a record the statement walks: the statement's walk finds the first token.
    TSourceToken* first = s->TLz_Node::GetStartToken();
    if (!holder || !first || !last)
        return;
    TSourceTokenList* list = holder->SourceTokenList();
    bool inside = false;
    for (int i = 0; i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        inside = inside || t == first;
        if (inside)
            s->SourceTokenList()->Add(t);
        if (inside && t == last)
            break;
    }
}
