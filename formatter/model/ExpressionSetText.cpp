// Setting an expression's text by parsing it: the text is read as the condition of a query by a
// nested run, and the condition's nodes are taken over. It needs the statement model (the
// query's WHERE clause and select list), so it stands in the model layer though it defines
// members of the tree's expression class.
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/NestedRun.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "tree/Expression.h"

namespace {

// The last solid token of a statement's text that is not its closing semicolon.
TSourceToken* LastSolidToken(TSourceTokenList* list)
{
    if (!list)
        return nullptr;
    for (int i = list->Count() - 1; i >= 0; --i) {
        TSourceToken* t = list->GetItem(i);
        if (!TokenIsSolid(t) || t->TokenType == ttSemicolon)
            continue;
        return t;
    }
    return nullptr;
}

}  // namespace

void TLzCustomExpression::TNestedRunDeleter::operator()(TLzNestedRun* k) const { delete k; }

void TLzCustomExpression::SetAsText(const std::u16string& Value)
{
    if (!IsParseAfterSetValue) {
        SetStoredText(Value);
        return;
    }
    if (!AdoptParsedCondition(Value, true))
        SetStoredText(Value);
}

bool TLzCustomExpression::ParseAsText(const std::u16string& pSql)
{
    if (AdoptParsedCondition(pSql, false))
        return true;
    SetStoredText(pSql);
    return false;
}

bool TLzCustomExpression::AdoptParsedCondition(const std::u16string& Value, bool withOpname2)
{
    // The nodes taken over from an earlier text belong to the earlier facade; they are left for
    // good only once a new text has been read (below), so a failed parse changes nothing.
    std::unique_ptr<TLzNestedRun> run = NewNestedRun(DBVendor());
    if (run->ParseText(u"select a from c where " + Value) != 0)
        return false;
    TLzStatementList* stmts = run->Statements();
    if (!stmts || stmts->Count() != 1)
        return false;
    TCustomSqlStatement* stmt = stmts->GetStatement(0);
    if (!stmt || !stmt->WhereClause || stmt->Fields().Count() == 0 ||
        stmt->Fields().Items(0)->FieldType != lftAttr)
        return false;
    TLzCustomExpression* where = stmt->WhereClause;
    // The text must be one condition and nothing more: a text that runs on into further clauses
    // (ORDER BY ...) would otherwise lose them silently.
    if (where->EndToken() != LastSolidToken(run->Tokens()))
        return false;

    oper = where->oper;
    groupcompareType = where->groupcompareType;
    opname = where->opname;
    if (withOpname2)
        Setopname2(where->opname2());
    lexpr = where->lexpr;
    rexpr = where->rexpr;
    Setsub_type(where->sub_type());
    _stLparen = where->_stLparen;
    _stRparen = where->_stRparen;
    // The raw tokens (NOT, IN, IS NULL ...) are those of the condition taken over: the old ones
    // would be written in front of the new condition's, and tokens of an earlier set text are
    // freed with that text's facade below.
    RawTokens()->Clear();
    for (int i = 0; i < where->RawTokenCount(); ++i)
        RawTokens()->Add(where->RawToken(i));
    // The cached bounds and a stored text belong to the old condition.
    FStartToken = nullptr;
    FEndToken = nullptr;
    SetStoredText({});
    Extras().lckorvel.reset(run.release());
    return true;
}
