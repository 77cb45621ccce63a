// EXECUTE IMMEDIATE writes its dynamic SQL as typed: a literal's inside is never laid out (the
// program runs that text), and a literal written over several lines is not shifted either.
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NameListNodes.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "tree/CaseExpression.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// The text without leading and trailing blanks and control characters.
std::u16string Trimmed(const std::u16string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && s[b] <= u' ')
        ++b;
    while (e > b && s[e - 1] <= u' ')
        --e;
    return s.substr(b, e - b);
}

// The pass before the layout takes the blank before every "||" away, for the operator spacing
// of the expression layout to set; the dynamic SQL text and the USING arguments get no layout,
// so each such blank is given back as it was typed ('a' || b stays 'a' || b, 'a'||b stays).
void KeepConcatenationBlanks(TLz_Node* from, TLz_Node* to)
{
    TSourceToken* first = from ? from->StartToken() : nullptr;
    TSourceToken* last = to ? to->EndToken() : nullptr;
    TSourceTokenList* tokens = first ? first->Container : nullptr;
    if (!tokens || !last || last->Container != tokens)
        return;
    for (int i = first->posinlist + 1; i <= last->posinlist && i < tokens->Count(); ++i) {
        TSourceToken* t = tokens->GetItem(i);
        TSourceToken* before = tokens->GetItem(i - 1);
        if (t->TokenType != ttConcatenationOP || !IsWhiteTokenType(before->TokenType))
            continue;
        for (int j = i - 1; j >= first->posinlist; --j)
            if (TSourceToken* solid = tokens->GetItem(j); !IsWhiteTokenType(solid->TokenType)) {
                if (solid->pp_spaceafter() <= 0 && solid->pp_linebreakafter() <= 0 && t->pp_spacebefore() <= 0)
                    solid->Setpp_spaceafter(1);
                break;
            }
    }
}

}  // namespace

// ------------------------------------------------------------------------ EXECUTE IMMEDIATE

TLzPlsql_ExecImmeStmt::TLzPlsql_ExecImmeStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ExecImmeStmt);
    SqlStatementType = sstPlsql_ExecImmeStmt;
}

TLzPlsql_ExecImmeStmt::~TLzPlsql_ExecImmeStmt() = default;

TLz_List* TLzPlsql_ExecImmeStmt::ReturnNames() const { return _returnnode ? _returnnode->list1 : nullptr; }

void TLzPlsql_ExecImmeStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
        if (_into_list) {
            PlsqlVisitToken(_stBulk, pVisitor);
            PlsqlVisitToken(_stCollect, pVisitor);
            PlsqlVisitToken(_tokeninto, pVisitor);
            PlsqlVisitList(_into_list, pVisitor);
        }
        if (_using_list) {
            PlsqlVisitToken(_tokenusing, pVisitor);
            for (int i = 0; i < _using_list->Count(); ++i) {
                auto* bind = dynamic_cast<TLz_DummyNode*>(_using_list->NodeAt(i));
                if (!bind)
                    continue;
                if (i > 0)
                    PlsqlVisitToken(bind->TokenBefore, pVisitor);
                PlsqlVisitToken(bind->token2, pVisitor);
                PlsqlVisitToken(bind->token3, pVisitor);
                PlsqlVisitNode(bind->node1, pVisitor);
            }
        }
        if (TLz_List* names = ReturnNames()) {
            PlsqlVisitToken(_returnnode->token1, pVisitor);
            PlsqlVisitToken(_returnnode->token2, pVisitor);
            PlsqlVisitList(names, pVisitor);
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_ExecImmeStmt::GetAsText()
{
    std::u16string s = PlsqlText(PlsqlRaw(this, 0)) + u" " + PlsqlText(PlsqlRaw(this, 1)) + u" " +
                       IndentLines(Trimmed(_expr ? _expr->AsText() : std::u16string()), 18);
    if (_into_list) {
        if (_stBulk)
            s += u" " + _stBulk->SourceCode + u" " + PlsqlText(_stCollect);
        const int at = LastLineLength(s);
        s += u" " + PlsqlText(_tokeninto) + u" " +
             IndentLines(IntoExprList ? IntoExprList->AsText() : std::u16string(), at + 5);
    }
    if (_using_list) {
        s += u"\r\n " + PlsqlText(_tokenusing);
        std::u16string u;
        for (int i = 0; i < _using_list->Count(); ++i) {
            auto* bind = dynamic_cast<TLz_DummyNode*>(_using_list->NodeAt(i));
            if (!bind)
                continue;
            if (bind->token2)
                u += bind->token2->SourceCode + u" ";
            if (bind->token3)
                u += bind->token3->SourceCode + u" ";
            u += bind->node1 ? bind->node1->AsText() : std::u16string();
            if (i + 1 < _using_list->Count())
                if (TSourceToken* comma = _using_list->NodeAt(i + 1)->TokenBefore)
                    u += comma->SourceCode;
        }
        s += u" " + u;
    }
    if (ReturnNames()) {
        s = EnsureTrailingLineBreak(EnsureTrailingLineBreak(s)) + PlsqlText(_returnnode->token1) + u" " +
            PlsqlText(_returnnode->token2) + u" " + (ReturnNameList ? ReturnNameList->AsText() : std::u16string());
    }
    return s + SemicolonText();
}

void TLzPlsql_ExecImmeStmt::ppv3_linebreak()
{
    if (_using_list && _tokenusing)
        _tokenusing->Setpp_linebreakbefore(1);
    if (ReturnNames() && _returnnode->token1)
        _returnnode->token1->Setpp_linebreakbefore(1);
}

void TLzPlsql_ExecImmeStmt::ppv3_subnodes()
{
    // The dynamic SQL text and the USING arguments keep their tokens as written.
    KeepConcatenationBlanks(_expr, _expr);
    if (_using_list)
        for (int i = 0; i < _using_list->Count(); ++i)
            if (auto* bind = dynamic_cast<TLz_DummyNode*>(_using_list->NodeAt(i)))
                KeepConcatenationBlanks(bind->node1, bind->node1);
    if (_into_list && p3_intolist)
        p3_intolist->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    if (ReturnNames() && p3_returnnamelist)
        p3_returnnamelist->ppv3(this, false, 0, 0, _returnnode->token1, elUnknown);
}

int TLzPlsql_ExecImmeStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    TLzNodeStatement* owner = pSql ? static_cast<TLzNodeStatement*>(pSql) : this;
    if (_into_list) {
        IntoExprList = ExprListToCommaExpr(this, _into_list);
        if (IntoExprList)
            IntoExprList->doParse(owner, elplsqlexpr, true, nullptr);
        p3_intolist = std::make_unique<TLzExpressionList>(_into_list);
    }
    if (TLz_List* names = ReturnNames()) {
        ReturnNameList = TokenListToCommaExpr(this, names);
        if (ReturnNameList)
            ReturnNameList->doParse(owner, elplsqlexpr, true, nullptr);
        p3_returnnamelist = std::make_unique<TLzNameList>(names);
    }
    return r;
}

int TLzPlsql_ExecImmeStmt::ResetNodes()
{
    _expr = nullptr;
    _into_list = nullptr;
    _using_list = nullptr;
    _returnnode = nullptr;
    if (IntoExprList)
        IntoExprList->lexpr = nullptr;
    if (ReturnNameList)
        ReturnNameList->lexpr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------ exception handler

TLzPlsql_Exceptionhandler::TLzPlsql_Exceptionhandler(TLzComponent* AOwner)
    : TLzPlsql_Node(AOwner), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_Exceptionhandler);
}

TLzPlsql_Exceptionhandler::~TLzPlsql_Exceptionhandler() = default;

void TLzPlsql_Exceptionhandler::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        if (_exceptionnametype == 1) {
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
        } else {
            PlsqlVisitNode(_ndNameExpr, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        }
        procsect->Iterate(pVisitor);
    });
}

void TLzPlsql_Exceptionhandler::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ExceptionhandlerPP(this));
}

std::u16string TLzPlsql_Exceptionhandler::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    std::u16string s = PlsqlText(PlsqlRaw(this, 0));
    if (_exceptionnametype == 1)
        s += u" " + PlsqlText(PlsqlRaw(this, 1)) + u" " + PlsqlText(PlsqlRaw(this, 2));
    else
        s += u" " + (_ndNameExpr ? _ndNameExpr->AsText() : std::u16string()) + u" " + PlsqlText(PlsqlRaw(this, 1));
    return s + u"\r\n" + std::u16string(static_cast<std::size_t>(indent), u' ') + IndentLines(procsect->AsText(), indent);
}

void TLzPlsql_Exceptionhandler::ppv3_subnodes()
{
    if (procsect->Stmts().Count() == 1)
        LayoutBranchStatements(&procsect->Stmts(), 0);
    else
        procsect->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

int TLzPlsql_Exceptionhandler::DoParse(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Node::DoParse(pSql);
    if (_stmt_list) {
        procsect->_stmt_list = _stmt_list;
        procsect->DoParse(pSql);
    }
    if (TLzCustomExpression* e = AsExpr(_ndNameExpr))
        e->doParse(pSql, elplsqlexpr, true, nullptr);
    return r;
}

int TLzPlsql_Exceptionhandler::ResetNodes()
{
    _exceptionnametype = 1;
    _ndNameExpr = nullptr;
    _stmt_list = nullptr;
    procsect->_stmt_list = nullptr;
    return TLzPlsql_Node::ResetNodes();
}

// --------------------------------------------------------------------------------- printers

void TLzPlsql_ExecImmeStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ExecImmeStmtPP(this));
}
