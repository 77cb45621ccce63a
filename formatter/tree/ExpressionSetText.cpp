// Setting an expression's text by parsing it, and the objects an expression names.
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"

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

void TLzCustomExpression::TKorvelDeleter::operator()(TCustomKorvel* k) const { delete k; }

void TLzCustomExpression::SetAsText(const std::u16string& Value)
{
    if (!IsParseAfterSetValue) {
        FAsText = Value;
        return;
    }
    if (!AdoptParsedCondition(Value, true))
        FAsText = Value;
}

bool TLzCustomExpression::ParseAsText(const std::u16string& pSql)
{
    if (AdoptParsedCondition(pSql, false))
        return true;
    FAsText = pSql;
    return false;
}

bool TLzCustomExpression::AdoptParsedCondition(const std::u16string& Value, bool withOpname2)
{
    // The nodes taken over from an earlier text belong to the earlier facade; they are left for
    // good only once a new text has been read (below), so a failed parse changes nothing.
    auto korvel = std::make_unique<TCustomKorvel>(static_cast<int>(DBVendor()));
    korvel->SqlText.push_back(u"select a from c where " + Value);
    if (korvel->Parse() != 0)
        return false;
    TLzStatementList* stmts = korvel->SqlStatements();
    if (!stmts || stmts->Count() != 1)
        return false;
    TCustomSqlStatement* stmt = stmts->GetStatement(0);
    if (!stmt || !stmt->WhereClause || stmt->Fields().Count() == 0 ||
        stmt->Fields().Items(0)->FieldType != lftAttr)
        return false;
    TLzCustomExpression* where = stmt->WhereClause;
    // The text must be one condition and nothing more: a text that runs on into further clauses
    // (ORDER BY ...) would otherwise lose them silently.
    if (where->EndToken() != LastSolidToken(korvel->SourceTokenList()))
        return false;

    oper = where->oper;
    groupcompareType = where->groupcompareType;
    opname = where->opname;
    if (withOpname2)
        opname2 = where->opname2;
    lexpr = where->lexpr;
    rexpr = where->rexpr;
    sub_type = where->sub_type;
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
    FAsText.clear();
    Extras().lckorvel.reset(korvel.release());
    return true;
}

TSourceTokenList* TLzCustomExpression::TableTokens()
{
    TLzExprExtras& x = Extras();
    if (!x.fTableTokens)
        x.fTableTokens = std::make_unique<TSourceTokenList>(false);
    return x.fTableTokens.get();
}

TSourceTokenList* TLzCustomExpression::FieldTokens()
{
    TLzExprExtras& x = Extras();
    if (!x.fFieldTokens)
        x.fFieldTokens = std::make_unique<TSourceTokenList>(false);
    return x.fFieldTokens.get();
}

void TLzCustomExpression::GetInvolvedDbObjects()
{
    TLzGetDbObjectsVisitor v;
    v.ParseTree = this;
    v.TableTokens = TableTokens();
    v.FieldTokens = FieldTokens();
    v.Doit();
}
