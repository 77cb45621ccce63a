/*
 * Turns a RAISERROR parse node into a statement model that can be written as text, walked and laid
 * out. DoParseStatement has to run first: it builds the argument and option lists that
 * ppv3_subnodes lays out, and the comma expression that the text, the walk and the layout all use
 * for form 3. The node's _type picks the form in each method: 1 is the parenthesized one, 2 the
 * one with two variables, and other values are handled as the old style.
 */
#include "dialects/mssql/MssqlRaiserror.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "tree/CaseExpression.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/NameListNodes.h"
#include "tree/ObjectAccess.h"

namespace {

// The initializer runs during static initialization and enters the factory, which makes a
// TMssqlRaiserror for the vendor it is given.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlRaiserror,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlRaiserror(v); });
    return true;
}();

// Sets the column-list style for as long as it lives and gives the old one back on every path.
class TFieldListStyleScope {
public:
    // The old style is read in the member initializer, before the body replaces it.
    explicit TFieldListStyleScope(TAlignStyle style) : fOld(GlobalFmtOpt->Createtable_Fieldlist_Style())
    {
        GlobalFmtOpt->SetCreatetable_Fieldlist_Style(style);
    }
    ~TFieldListStyleScope() { GlobalFmtOpt->SetCreatetable_Fieldlist_Style(fOld); }
    // A copy would restore the style a second time when it is destroyed, so copying is ruled out.
    TFieldListStyleScope(const TFieldListStyleScope&) = delete;
    TFieldListStyleScope& operator=(const TFieldListStyleScope&) = delete;

private:
    TAlignStyle fOld;
};

}  // namespace

// Calling this from elsewhere makes the linker keep this unit when it sits in a static library;
// otherwise gRegistered might never be initialized.
void RegisterMssqlRaiserror() { (void)gRegistered; }

TMssqlRaiserror::TMssqlRaiserror(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstRaiserror, T_MssqlRaiserror) {}

TMssqlRaiserror::~TMssqlRaiserror() = default;

void TMssqlRaiserror::ResetModel()
{
    exprlist.reset();
    namelist.reset();
    // SybaseExpr is a plain pointer: it is dropped here, not deleted, while the two lists above
    // are owned and freed.
    SybaseExpr = nullptr;
    TCustomSqlStatement::ResetModel();
}

// Returns 0 on success and -1 when the root is not a RAISERROR node or building a list throws.
// SemiColonEnded is set only on success.
int TMssqlRaiserror::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlRaiserror*>(OwnRoot());
    if (!node)
        return -1;
    try {
        if (node->_type == 1)
            exprlist = std::make_unique<TLzExpressionList>(node->_lstParams);
        if (node->_stWith)
            namelist = std::make_unique<TLzNameList>(node->_lstWithOptions);
        if (node->_lstSybaseParams)
            SybaseExpr = NameListToCommaExpr(this, node->_lstSybaseParams);
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

void TMssqlRaiserror::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlRaiserror*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = MssqlText(node->_stRaiserror);
    if (node->_type == 1) {
        // No blank is added inside the parentheses, so the text begins "RAISERROR (" with the
        // first argument right after it.
        s += u" " + MssqlText(node->_stLparen) + NodeListAsText(node->_lstParams) + MssqlText(node->_stRparen);
    } else if (node->_type == 2) {
        s += u" " + MssqlText(node->_stMsgId);
        if (node->_stMsgStr)
            s += u" " + MssqlText(node->_stMsgStr);
    } else {
        s += u" " + MssqlText(node->_stMsgId);
        // The comma is optional and follows the number directly: 50001 with a comma gives
        // "50001,", then a blank and the arguments.
        if (node->_stComma)
            s += MssqlText(node->_stComma);
        if (SybaseExpr)
            s += u" " + SybaseExpr->AsText();
    }
    if (node->_stWith)
        s += u" " + MssqlText(node->_stWith) + u" " + ListToText(node->_lstWithOptions, false);
    FSqlDesc = s;
}

void TMssqlRaiserror::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlRaiserror*>(OwnRoot());
    // The node is tested inside the callback, so the frame is run for the statement even without a
    // node to walk.
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->_stRaiserror, pVisitor);
        if (node->_type == 1) {
            LzVisit(node->_stLparen, pVisitor);
            IterateNodesWithSeparators(node->_lstParams, pVisitor);
            LzVisit(node->_stRparen, pVisitor);
        } else if (node->_type == 2) {
            LzVisit(node->_stMsgId, pVisitor);
            LzVisit(node->_stMsgStr, pVisitor);
        } else {
            LzVisit(node->_stMsgId, pVisitor);
            LzVisit(node->_stComma, pVisitor);
            LzVisit(SybaseExpr, pVisitor);
        }
        if (node->_stWith) {
            LzVisit(node->_stWith, pVisitor);
            IterateListWithSeparators(node->_lstWithOptions, pVisitor);
        }
    });
}

void TMssqlRaiserror::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlRaiserror*>(OwnRoot());
    if (!node)
        return;
    if (exprlist) {
        // The inner block ends the scope before the options and the old-style arguments are laid
        // out, so these two see the style that was set before.
        TFieldListStyleScope wrapped(asWrapped);
        exprlist->ppv3(this, false, 0, 0, node->_stRaiserror, elUnknown);
    }
    if (namelist)
        namelist->ppv3(this, false, 0, 0, node->_stWith, elUnknown);
    if (SybaseExpr)
        SybaseExpr->ppv3(this, false, 0, 0, node->_stRaiserror, elUnknown);
}
