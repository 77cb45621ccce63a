/*
 * Walks, prints, parses and lays out CASE in PL/SQL, with one node for the body from CASE to END,
 * one for each WHEN arm and one for the statement around them. Parsing runs from the statement
 * into the body and from there into the arms, and each statement list found on the way is handed
 * to a TlzPlsql_ProcSect. The walk, the text and the layout read statements from that section, so
 * parsing has to come first. In all three a branch counts as statements when its list pointer is
 * set, and as an expression otherwise.
 */
#include "dialects/oracle/plsql/PlsqlCase.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "tree/DummyNode.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

namespace {

// A null node gives empty text, so optional parts can be joined without a test at each call.
std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

int CaseIndent() { return GlobalFmtOpt->Indent_CaseFromSwitch(); }

// Every line of text after the first `indent` blanks further in.
std::u16string Continued(const std::u16string& text, int indent) { return IndentLines(text, indent); }

}  // namespace

// ------------------------------------------------------------------------- TLzPlsql_CaseExpr

TLzPlsql_CaseExpr::TLzPlsql_CaseExpr(TLzComponent* AOwner)
    : TLzCustomExpression(AOwner), casedefaultprocsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_CaseExpr);
    oper = Expr_Case;
}

// Defined here and not in the header, where TlzPlsql_ProcSect is only forward declared: unique_ptr
// needs the complete type to delete it.
TLzPlsql_CaseExpr::~TLzPlsql_CaseExpr() = default;

// Visits in source order: CASE, the selector, the arms, ELSE with its branch, END. Raw token 0 is
// CASE and raw token 1 is END, the same positions GetAsText and the layout use.
void TLzPlsql_CaseExpr::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_case_arg, pVisitor);
        if (_when_clause_list)
            for (int i = 0; i < _when_clause_list->Count(); ++i)
                PlsqlVisitNode(_when_clause_list->NodeAt(i), pVisitor);
        if (_case_defaultnode) {
            PlsqlVisitToken(_case_defaultnode->token1, pVisitor);
            if (_case_default)
                casedefaultprocsect->Iterate(pVisitor);
            else
                PlsqlVisitNode(_elseexpr, pVisitor);
        }
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
    });
}

std::u16string TLzPlsql_CaseExpr::GetAsText()
{
    std::u16string s = PlsqlText(PlsqlRaw(this, 0));
    // Later lines of the selector are set under its first word: after "CASE" the last line is 4
    // long, so they move in by 5.
    if (_case_arg)
        s += u" " + Continued(NodeText(_case_arg), LastLineLength(s) + 1);
    std::u16string arms;
    if (_when_clause_list)
        for (int i = 0; i < _when_clause_list->Count(); ++i) {
            if (i > 0)
                arms = EnsureTrailingLineBreak(arms);
            arms += NodeText(_when_clause_list->NodeAt(i));
        }
    // Continued leaves the first line alone, so the two blanks for the first arm are written here
    // and the later lines get the same two from the call. This plain text uses a fixed 2, not the
    // CaseIndent of the layout.
    s = EnsureTrailingLineBreak(s) + u"  " + Continued(arms, 2);
    if (_case_defaultnode) {
        // The branch hangs from the column after ELSE: "  ELSE" is 6 long, so its later lines move
        // in by 7.
        s = EnsureTrailingLineBreak(s) + u"  " + PlsqlText(_case_defaultnode->token1);
        const std::u16string rest = _case_default ? casedefaultprocsect->AsText() : NodeText(_elseexpr);
        s += u" " + Continued(rest, LastLineLength(s) + 1);
    }
    return EnsureTrailingLineBreak(s) + PlsqlText(PlsqlRaw(this, 1));
}

// ELSE gets the same indent as the arms, so it lines up with the WHENs, while END only starts a
// line. The breaks of the arms are not set here but come with their layout in ppv3_subnodes.
void TLzPlsql_CaseExpr::ppv3_linebreak()
{
    if (_case_defaultnode)
        if (TSourceToken* elseTok = _case_defaultnode->token1) {
            elseTok->Setpp_linebreakbefore(1);
            elseTok->Setpp_spacebefore(CaseIndent());
        }
    PlsqlBreakBefore(PlsqlRaw(this, 1));
}

void TLzPlsql_CaseExpr::ppv3_subnodes()
{
    if (_case_arg)
        _case_arg->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // Without arms the layout ends here, so the code below can take the first and last arm without
    // a count check.
    if (!_when_clause_list || _when_clause_list->Count() == 0)
        return;
    for (int i = 0; i < _when_clause_list->Count(); ++i)
        if (TLz_Node* arm = _when_clause_list->NodeAt(i))
            arm->ppv3(this, true, 0, 0, nullptr, elUnknown);
    TLz_Node* first = _when_clause_list->NodeAt(0);
    TLz_Node* last = _when_clause_list->NodeAt(_when_clause_list->Count() - 1);
    // The arms are moved as one block, from the first token of the first to the last token of the
    // last, once each has been laid out. Whatever is nested in an arm therefore moves along with
    // its WHEN.
    if (first && last)
        LzAdjustOffset(first->StartToken(), last->EndToken(), this, nullptr, true, 0, CaseIndent(), true);
    if (!_case_defaultnode)
        return;
    // ELSE lies outside the block moved above, so its statements are given CaseIndent directly,
    // where the arms pass 0.
    if (_case_default)
        LayoutBranchStatements(&casedefaultprocsect->Stmts(), CaseIndent());
    else if (_elseexpr)
        _elseexpr->ppv3(this, false, 0, 0, _case_defaultnode->token1, elUnknown);
}

void TLzPlsql_CaseExpr::doParse(TLzNodeStatement* pSql, TLzOwnerLocation, bool, TLzCustomExpression*)
{
    // The statement lists are parsed under a statement; any other owner has none to give them.
    auto* stmt = dynamic_cast<TCustomSqlStatement*>(pSql);
    if (!stmt)
        return;
    // The section only points at the list held by this node. Iterate and GetAsText test
    // _case_default but read the section, so the two have to be set together.
    if (_case_default) {
        casedefaultprocsect->_stmt_list = _case_default;
        casedefaultprocsect->DoParse(stmt);
    }
    if (_when_clause_list)
        for (int i = 0; i < _when_clause_list->Count(); ++i)
            if (auto* arm = dynamic_cast<TLzPlsql_Node*>(_when_clause_list->NodeAt(i)))
                arm->DoParse(stmt);
}

// This class derives from TLzCustomExpression, not TLzPlsql_Node as the arms do, so it has its own
// method that goes through the shared function.
void TLzPlsql_CaseExpr::LayoutBranchStatements(TLzStatementList* pList, int pIndent) { PlsqlLayoutBranch(this, pList, pIndent); }

// --------------------------------------------------------------- TLzPlsql_CaseExprWhenClause

TLzPlsql_CaseExprWhenClause::TLzPlsql_CaseExprWhenClause(TLzComponent* AOwner)
    : TLzPlsql_Node(AOwner), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_CaseExprWhenClause);
}

TLzPlsql_CaseExprWhenClause::~TLzPlsql_CaseExprWhenClause() = default;

void TLzPlsql_CaseExprWhenClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        if (_stmt_list)
            procsect->Iterate(pVisitor);
        else
            PlsqlVisitNode(_thenexpr, pVisitor);
    });
}

std::u16string TLzPlsql_CaseExprWhenClause::GetAsText()
{
    // 5 is the width of "WHEN " and keeps a condition of several lines under its first word.
    std::u16string s = PlsqlText(PlsqlRaw(this, 0)) + u" " + Continued(NodeText(_expr), 5) + u" " + PlsqlText(PlsqlRaw(this, 1));
    const std::u16string rest = _stmt_list ? procsect->AsText() : NodeText(_thenexpr);
    // Two blanks follow THEN, so the hang is the line length plus 2: "WHEN x THEN" is 11 long and
    // later lines move in by 13.
    return s + u"  " + Continued(rest, LastLineLength(s) + 2);
}

void TLzPlsql_CaseExprWhenClause::ppv3_linebreak()
{
    if (!GlobalFmtOpt->CaseWhenThenInSameLine())
        PlsqlBreakBefore(PlsqlRaw(this, 1));
}

void TLzPlsql_CaseExprWhenClause::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // Indent 0, because the CASE around this arm later moves the whole arm by CaseIndent; an
    // indent here would be added to that.
    if (_stmt_list)
        LayoutBranchStatements(&procsect->Stmts(), 0);
    else if (_thenexpr)
        _thenexpr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
}

int TLzPlsql_CaseExprWhenClause::DoParse(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Node::DoParse(pSql);
    if (_stmt_list) {
        procsect->_stmt_list = _stmt_list;
        procsect->DoParse(pSql);
    }
    return r;
}

// The section lives as long as the arm, so its parsed statements are cleared along with the
// pointers. Otherwise a reused arm would keep the statements of its former content.
int TLzPlsql_CaseExprWhenClause::ResetNodes()
{
    _expr = nullptr;
    _thenexpr = nullptr;
    _stmt_list = nullptr;
    procsect->ResetNodes();
    procsect->Stmts().Clear();
    return TLzPlsql_Node::ResetNodes();
}

// ------------------------------------------------------------------------- TLzPlsql_CaseStmt

TLzPlsql_CaseStmt::TLzPlsql_CaseStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_CaseStmt);
    SqlStatementType = sstPlsql_CaseStmt;
}

// Raw token 0 of this node is the CASE after END; the CASE that opens the statement belongs to the
// body in _expr.
void TLzPlsql_CaseStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(_caselabelnamenode, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_CaseStmt::GetAsText()
{
    // The body text already ends in END, so this adds the closing CASE and, if present, the label,
    // as in "END CASE lbl;".
    std::u16string s = HeaderLabelText() + NodeText(_expr) + u" " + PlsqlText(PlsqlRaw(this, 0));
    if (_caselabelnamenode)
        s += u" " + _caselabelnamenode->SourceCode;
    return s + SemicolonText();
}

void TLzPlsql_CaseStmt::ppv3_linebreak() { BreakAfterHeaderLabel(); }

void TLzPlsql_CaseStmt::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int TLzPlsql_CaseStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // Passes this statement, not pSql, so the lists in the arms are parsed under the CASE
    // statement itself. doParse needs a TCustomSqlStatement as owner, or it leaves them unparsed.
    if (auto* e = dynamic_cast<TLzCustomExpression*>(_expr))
        e->doParse(this, elUnknown, true, nullptr);
    return r;
}

int TLzPlsql_CaseStmt::ResetNodes()
{
    _caselabelnamenode = nullptr;
    _expr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// --------------------------------------------------------------------------------- printers

void TLzPlsql_CaseExpr::CreatePP()
{
    // An existing printer is kept, so repeated calls do not replace it.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CaseExprPP(this));
}

void TLzPlsql_CaseExprWhenClause::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CaseExprWhenClausePP(this));
}

void TLzPlsql_CaseStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CaseStmtPP(this));
}
