// The Oracle SQL parser's reading of the PL/SQL functions and procedures a query declares after
// WITH. Their extent is found as the splitter finds it (TWithDeclarations); their tokens go into
// a PL/SQL unit of their own, which the PL/SQL grammar reads at once, so that the SQL grammar
// takes them as one token only when they were read. The unit is then a part of the query's
// tree (SetWithDeclarations) and is laid out with it.
#include "dialects/oracle/OracleSqlParser.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "dialects/oracle/WithDeclarations.h"
#include "model/CustomSqlStatement.h"

namespace {

// The code the declarations' extent is told for a solid token: ";" by its type.
int DeclarationCode(const TSourceToken* t) { return t->TokenType == ttSemicolon ? ';' : t->TokenCode; }

// Whether the solid token before position `at` of the statement's own list is WITH.
bool FollowsWith(TSourceTokenList& list, int at)
{
    for (int i = at - 1; i >= 0; --i)
        if (const TSourceToken* t = list.GetItem(i); t && IsSolidTokenType(t->TokenType) && t->TokenStatus != tsDeleted)
            return t->TokenCode == RW_WITH;
    return false;
}

}  // namespace

int TLzParserOracleSql::EndOfQueryDeclarations(int from) const
{
    TSourceTokenList* list = SourceTokenList();
    TWithDeclarations extent;
    int prevCode = RW_WITH;
    int end = -1;
    for (int i = from; list && i < list->Count(); ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (!t || !IsSolidTokenType(t->TokenType) || t->TokenStatus == tsDeleted)
            continue;
        if (t->TokenCode == 0 || t->TokenCode == TC_SQLPLUSCMD)
            return -1;
        const int code = DeclarationCode(t);
        if (!extent.Take(code, prevCode))
            return end;
        end = i + 1;
        prevCode = t->TokenCode;
    }
    return -1;
}

int TLzParserOracleSql::ReadQueryDeclarations(int code)
{
    TSourceToken* first = yylval.yyTSourceToken;
    TSourceTokenList* list = SourceTokenList();
    const int from = curtokenpos - 1;
    if (!list || from < 0 || list->GetItem(from) != first || !FollowsWith(*list, from))
        return code;
    const int end = EndOfQueryDeclarations(from);
    if (end < 0)
        return code;
    auto* unit = dynamic_cast<TCustomSqlStatement*>(QueryDeclarationsAt(first));
    if (!unit) {
        auto* host = dynamic_cast<TCustomSqlStatement*>(HostStatement);
        if (!host)
            return code;
        // Made through the factory: a program without the PL/SQL unit class reads no
        // declarations (the unit is then a plain statement the SQL grammar refuses).
        unit = NewStatement(TLzStmtClass::Plsql, DBVendor, sstPlsql_QueryDeclarations);
        host->AddYaccObj(unit);
        InheritNameEvents(unit, host);
        for (int i = from; i < end; ++i)
            unit->SourceTokenList()->Add(list->GetItem(i));
        // A unit the PL/SQL grammar refuses is kept with no root: the word is the SQL grammar's.
        if (unit->DoCheckSyntax() != 0 || !unit->Root() || unit->ErrorCount() > 0)
            unit->SetRoot(nullptr);
        FQueryDeclarations.emplace_back(first, unit);
    }
    if (!unit->Root())
        return code;
    curtokenpos = end;
    return ORA_WITH_DECLARATIONS;
}

TLz_Node* TLzParserOracleSql::QueryDeclarationsAt(const TSourceToken* first) const
{
    for (const auto& [token, unit] : FQueryDeclarations)
        if (token == first)
            return unit;
    return nullptr;
}

TSourceToken* TLzParserOracleSql::FirstQueryDeclaration() const
{
    for (const auto& [token, unit] : FQueryDeclarations)
        if (unit->Root())
            return token;
    return nullptr;
}
