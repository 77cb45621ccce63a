#include "dialects/mssql/MssqlGo.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

TMssqlGo::TMssqlGo(TDbVendor pDbVendor) : TUnknownSqlStatement(pDbVendor) { SqlStatementType = sstMssqlGo; }

int TMssqlGo::DoCheckSyntax()
{
    const int r = TUnknownSqlStatement::DoCheckSyntax();
    go = nullptr;
    golabel = nullptr;
    TSourceTokenList* list = SourceTokenList();
    for (int i = 0; list && i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!IsSolidTokenType(t->TokenType) || t->TokenType == ttSemicolon)
            continue;
        if (!go) {
            go = t;
        } else {
            if (t->XPosition == go->XPosition)
                golabel = t;
            break;
        }
    }
    return r;
}
