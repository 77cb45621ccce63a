/*
 * Reads a GO batch separator from its parse node and gives its one word to the description and the
 * visitor.
 */
#include "dialects/mssql/MssqlGo.h"

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "tree/Node.h"

TMssqlGo::TMssqlGo(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlGo, T_MssqlGo) {}

int TMssqlGo::DoParseStatement(TCustomSqlStatement* pSql)
{
    if (ParseOwnRootOnly(pSql) != 0)
        return -1;
    // The unchecked cast rests on ParseOwnRootOnly returning 0 only for a root of this statement's
    // node type.
    auto* node = static_cast<_TMssqlGo*>(OwnRoot());
    gotype = node->_gotype;
    golabel = node->_golabel;
    return 0;
}

void TMssqlGo::BuildSqlDesc()
{
    if (TLz_Node* node = OwnRoot())
        if (TSourceToken* word = node->RawToken(0))
            FSqlDesc = word->AsText();
}

void TMssqlGo::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_Node* node = OwnRoot();
    LzIterateFrame(pVisitor, this, [&] {
        if (node)
            LzVisit(node->RawToken(0), pVisitor);
    });
}
