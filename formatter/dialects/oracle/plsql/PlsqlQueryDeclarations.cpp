/*
 * Treats the subprograms declared after WITH as one unit whose operations run over the declaration
 * list in order. The grammar action creates the node through the parser, which registers it, and
 * then attaches the list. Parsing, text, layout and reset each pass through the list, and a
 * missing list counts as empty.
 */
#include "dialects/oracle/plsql/PlsqlQueryDeclarations.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlParser.h"

TLzPlsql_QueryDeclarations::TLzPlsql_QueryDeclarations(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_QueryDeclarations);
}

void TLzPlsql_QueryDeclarations::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { PlsqlVisitList(_decl_stmts, pVisitor); });
}

std::u16string TLzPlsql_QueryDeclarations::GetAsText()
{
    std::u16string s;
    // A line break is added between declarations only, so neither the start nor the end of the
    // text gets one.
    for (int i = 0; _decl_stmts && i < _decl_stmts->Count(); ++i)
        if (TLz_Node* d = _decl_stmts->NodeAt(i))
            s = (s.empty() ? s : EnsureTrailingLineBreak(s)) + d->AsText();
    return s;
}

void TLzPlsql_QueryDeclarations::ppv3_subnodes()
{
    // The first declaration goes on after WITH; each later one starts its line under it.
    for (int i = 0; _decl_stmts && i < _decl_stmts->Count(); ++i)
        if (TLz_Node* d = _decl_stmts->NodeAt(i))
            d->ppv3(this, i > 0, 0, 0, nullptr, elUnknown);
}

int TLzPlsql_QueryDeclarations::DoParseStatement(TCustomSqlStatement* pSql)
{
    int result = TLzPlsql_Stmt::DoParseStatement(pSql);
    // A failing declaration does not stop the ones after it; the last nonzero result is returned.
    for (int i = 0; _decl_stmts && i < _decl_stmts->Count(); ++i)
        if (auto* d = dynamic_cast<TCustomSqlStatement*>(_decl_stmts->NodeAt(i)))
            if (const int r = d->DoParseStatement(this); r != 0)
                result = r;
    return result;
}

int TLzPlsql_QueryDeclarations::ResetNodes()
{
    // The declarations are reset while the list can still be reached; dropping the pointer first
    // would skip them.
    for (int i = 0; _decl_stmts && i < _decl_stmts->Count(); ++i)
        if (auto* d = dynamic_cast<TLzPlsql_Stmt*>(_decl_stmts->NodeAt(i)))
            d->ResetNodes();
    _decl_stmts = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

TLz_Node* PlsqlMakeQueryDeclarations(TLzParserOraclePlsql* p, TLz_List* declarations)
{
    auto* n = p->yaccmakestmtnode<TLzPlsql_QueryDeclarations>();
    n->_decl_stmts = declarations;
    return n;
}
