#include "printers/DdlObjectPrinters.h"

#include <vector>

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DropStatements.h"
#include "tree/TreeVisitors.h"

namespace {

// The solid tokens a statement visits, in visiting order.
class TPrintedTokens : public TLzVisitorAbs {
public:
    bool AcceptVisited() override
    {
        auto* t = dynamic_cast<TSourceToken*>(GetVisited());
        return t && IsSolidTokenType(t->TokenType);
    }
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (AcceptVisited())
            Tokens.push_back(static_cast<TSourceToken*>(pVisited));
    }

    std::vector<TSourceToken*> Tokens;
};

bool Opens(const TSourceToken* t) { return t->TokenType == ttOpenBracket || t->TokenType == ttDot; }
bool Closes(const TSourceToken* t)
{
    return t->TokenType == ttCloseBracket || t->TokenType == ttComma || t->TokenType == ttSemicolon ||
           t->TokenType == ttDot;
}

}  // namespace

std::u16string TDdlObjectStatementPP::GetAsPrettyText()
{
    auto* owner = dynamic_cast<TCustomSqlStatement*>(Owner());
    if (!owner || !OwnerFits(owner))
        return OwnerMismatch(Expected());
    TPrintedTokens tokens;
    owner->Iterate(&tokens);
    std::u16string s;
    const TSourceToken* before = nullptr;
    for (TSourceToken* t : tokens.Tokens) {
        if (before && t->pp_linebreakbefore() > 0)
            s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(t->pp_spacebefore()), u' ');
        else if (before && !Opens(before) && !Closes(t) &&
                 !(t->TokenType == ttOpenBracket && before->DBObjType == ttObjFunction))
            s += u' ';
        s += t->AsPrettyText();
        before = t;
    }
    // What trails the last token (its line end) is not part of the statement's text.
    while (!s.empty() && (s.back() == u'\n' || s.back() == u'\r'))
        s.pop_back();
    return s;
}

bool TCreateViewSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TCreateViewSqlStatement*>(owner) != nullptr;
}

bool TCreateIndexSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TCreateIndexSqlStatement*>(owner) != nullptr;
}

bool TDropViewSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TDropViewSqlStatement*>(owner) != nullptr;
}

bool TDropIndexSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TDropIndexSqlStatement*>(owner) != nullptr;
}

bool TDropTableSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TDropTableSqlStatement*>(owner) != nullptr;
}

bool TMySQLCreateDatbaseSqlStatementPP::OwnerFits(TCustomSqlStatement* owner) const
{
    return dynamic_cast<TCreateDatabaseSqlStatement*>(owner) != nullptr;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TCreateIndexSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TCreateIndexSqlStatementPP(this);
}

void TCreateViewSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TCreateViewSqlStatementPP(this);
}

void TDropTableSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TDropTableSqlStatementPP(this);
}

void TDropIndexSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TDropIndexSqlStatementPP(this);
}

void TDropViewSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TDropViewSqlStatementPP(this);
}

void TCreateDatabaseSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TMySQLCreateDatbaseSqlStatementPP(this);
}
