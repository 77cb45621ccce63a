/*
 * Sets the node types of the raw T-SQL nodes and works out where a raw statement and a GO begin
 * and end.
 */
#include "dialects/mssql/MssqlRawNodes.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

_TMssqlDummyStmt::_TMssqlDummyStmt(TLzComponent* AOwner)
    : _TMssqlElement(AOwner), _sourcetokenlist(std::make_unique<TSourceTokenList>(false))
{
    FNodetype = T_MssqlDummyStmt;
}

_TMssqlDummyStmt::~_TMssqlDummyStmt() = default;

_TMssqlGo::_TMssqlGo(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlGo; }

// Without a ";" GO ends on its own word, the same token it starts with.
TSourceToken* _TMssqlGo::GetEndToken() { return stTA() ? stTA() : RawToken(0); }

namespace {

bool IsWord(const TSourceToken* t) { return t->IsSolidToken() && !IsCommentTokenType(t->TokenType); }

}  // namespace

// Blanks and comments ahead of the first word are skipped; a run without words gives null.
TSourceToken* _TMssqlDummyStmt::GetStartToken()
{
    if (HasRawTokens())
        for (TSourceToken* t : *RawTokens())
            if (IsWord(t))
                return t;
    return nullptr;
}

TSourceToken* _TMssqlDummyStmt::GetEndToken()
{
    // The ";" wins over a transaction's name, and the name over the last raw word.
    if (stTA())
        return stTA();
    // A transaction's name follows its keywords without being one of its raw tokens.
    if (_transname)
        return _transname;
    TSourceToken* last = nullptr;
    if (HasRawTokens())
        for (TSourceToken* t : *RawTokens())
            if (IsWord(t))
                last = t;
    return last;
}

_TMssqlStmtStub::_TMssqlStmtStub(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlStmtStub; }

_TMssqlErrorStmt::_TMssqlErrorStmt(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_ErrorStmt; }

