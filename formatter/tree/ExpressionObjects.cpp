// The objects an expression names: its table and field tokens, gathered on request.
#include "core/SourceTokenList.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"

// Creates an expression's table and field token lists on first request, keeps them in its extras,
// and hands both to a visitor run over the expression.
TSourceTokenList* TLzCustomExpression::TableTokens()
{
    TLzExprExtras& x = Extras();
    if (!x.fTableTokens)
        x.fTableTokens = std::make_unique<TSourceTokenList>(false);
    // The extras keep ownership, so callers must not delete the list.
    return x.fTableTokens.get();
}

TSourceTokenList* TLzCustomExpression::FieldTokens()
{
    TLzExprExtras& x = Extras();
    if (!x.fFieldTokens)
        x.fFieldTokens = std::make_unique<TSourceTokenList>(false);
    return x.fFieldTokens.get();
}

// Lists from an earlier call are passed on again without being emptied here.
void TLzCustomExpression::GetInvolvedDbObjects()
{
    TLzGetDbObjectsVisitor v;
    v.ParseTree = this;
    v.TableTokens = TableTokens();
    v.FieldTokens = FieldTokens();
    v.Doit();
}
