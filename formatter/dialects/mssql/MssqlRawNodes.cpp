#include "dialects/mssql/MssqlRawNodes.h"

#include "core/SourceTokenList.h"

_TMssqlDummyStmt::_TMssqlDummyStmt(TLzComponent* AOwner)
    : _TMssqlElement(AOwner), _sourcetokenlist(std::make_unique<TSourceTokenList>(false))
{
    FNodetype = T_MssqlDummyStmt;
}

_TMssqlDummyStmt::~_TMssqlDummyStmt() = default;

_TMssqlStmtStub::_TMssqlStmtStub(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlStmtStub; }

_TMssqlErrorStmt::_TMssqlErrorStmt(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_ErrorStmt; }

_TMssqlExecute::_TMssqlExecute(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlExecute; }
