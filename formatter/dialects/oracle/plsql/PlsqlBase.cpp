/*
 * Gives the PL/SQL tree its shared groundwork: visits, text and parse helpers, the two base
 * classes, and the layout of the statements in a branch. The visit helpers skip null, so a class
 * can list its optional children in source order without testing each one. Both bases send their
 * branches through PlsqlLayoutBranch, which reads GlobalFmtOpt, so the options must be set before
 * layout. A declaration the grammar could not read keeps its tokens and is written back from them.
 */
#include "dialects/oracle/plsql/PlsqlBase.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "model/StatementList.h"
#include "tree/CaseExpression.h"
#include "tree/Expression.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

TSourceToken* PlsqlRaw(TLz_Node* n, int i) { return n && n->RawTokenCount() > i ? n->RawToken(i) : nullptr; }

std::u16string PlsqlText(TSourceToken* t) { return t ? t->SourceCode : std::u16string(); }

void PlsqlBreakBefore(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

// With s = "x :=" the last line is 4 long, so the part starts at column 5 after the blank and its
// further lines are indented by 5. An empty part adds nothing, not even the blank.
std::u16string PlsqlContinued(const std::u16string& s, const std::u16string& part)
{
    if (part.empty())
        return s;
    return s + u" " + IndentLines(part, LastLineLength(s) + 1);
}

void PlsqlVisitToken(TSourceToken* t, TLzVisitorAbs* pVisitor)
{
    if (t)
        t->Iterate(pVisitor);
}

void PlsqlVisitNode(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (n)
        n->Iterate(pVisitor);
}

void PlsqlVisitList(TLz_List* list, TLzVisitorAbs* pVisitor)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        // The first item's separator is skipped, since nothing precedes it in the list. An item
        // holds either a node or a bare token.
        if (i > 0)
            PlsqlVisitToken(item.tokenBefore(), pVisitor);
        if (item.node)
            item.node->Iterate(pVisitor);
        else
            PlsqlVisitToken(item.token, pVisitor);
    }
}

void PlsqlVisitGathered(TLz_Node* stmt, TLzVisitorAbs* pVisitor)
{
    PlsqlVisitNode(stmt, pVisitor);
    auto* s = dynamic_cast<TCustomSqlStatement*>(stmt);
    // The qualified call asks for the end of the node's walk, not for an override's answer. If the
    // walk already ends at the ";", visiting it here would hand it to the visitor twice.
    if (s && s->_semicolon && s->TLz_Node::GetEndToken() != s->_semicolon)
        PlsqlVisitToken(s->_semicolon, pVisitor);
}

void PlsqlParseExpr(TLz_Node* expr, TLzNodeStatement* owner, TLzOwnerLocation location)
{
    TLzCustomExpression* e = AsExpr(expr);
    if (!e)
        return;
    if (dynamic_cast<TLzCaseExpression*>(e))
        location = elUnknown;
    e->doParse(owner, location, true, nullptr);
}

int PlsqlParseEmbedded(TLz_Node* stmt, TCustomSqlStatement* parent)
{
    // A node that is not a statement, or null, also gives 0, so 0 alone does not show that
    // something was parsed.
    auto* s = dynamic_cast<TCustomSqlStatement*>(stmt);
    if (!s)
        return 0;
    return s->ParseStatement(parent, false);
}

// ------------------------------------------------------------------------------ TLzPlsql_Stmt

TLzPlsql_Stmt::TLzPlsql_Stmt(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    // General values that derived constructors replace with their own, as TLzPlsql_DummyStmt does
    // below.
    SetNodetype(T_Plsql_Element);
    SqlStatementType = sstUnknown;
}

TLzPlsql_Stmt::~TLzPlsql_Stmt() = default;

int TLzPlsql_Stmt::DoParseStatement(TCustomSqlStatement* pSql) { return TCustomSqlStatement::DoParseStatement(pSql); }

std::u16string TLzPlsql_Stmt::GetLabelName()
{
    // The text is made on the first request and then kept. A name given through SetLabelName is
    // therefore not overwritten by the token's, and a kept name outlives ResetNodes, which drops
    // only the token.
    if (_header_label_name && FLabelName.empty())
        FLabelName = _header_label_name->AsPrettyText();
    return FLabelName;
}

std::u16string TLzPlsql_Stmt::LabelNameAsText()
{
    if (_header_label_name && FLabelNameAsText.empty())
        FLabelNameAsText = _header_label_name->SourceCode;
    return FLabelNameAsText;
}

std::u16string TLzPlsql_Stmt::LabelNameAsPrettyText()
{
    if (_header_label_name && FLabelNameAsPrettyText.empty())
        FLabelNameAsPrettyText = _header_label_name->AsPrettyText();
    return FLabelNameAsPrettyText;
}

int TLzPlsql_Stmt::ResetNodes()
{
    _header_label_name = nullptr;
    return 0;
}

void TLzPlsql_Stmt::IterateHeaderLabel(TLzVisitorAbs* pVisitor)
{
    PlsqlVisitToken(_begintoken, pVisitor);
    PlsqlVisitToken(_header_label_name, pVisitor);
    PlsqlVisitToken(_endtoken, pVisitor);
}

void TLzPlsql_Stmt::BreakAfterHeaderLabel()
{
    if (!_endtoken)
        return;
    // The break replaces the blank after the closing bracket; with both, the label's line would
    // end in a blank.
    _endtoken->Setpp_linebreakafter(1);
    _endtoken->Setpp_spaceafter(0);
}

std::u16string TLzPlsql_Stmt::HeaderLabelText()
{
    if (!_header_label_name)
        return {};
    return u"<<" + _header_label_name->SourceCode + u">>\r\n";
}

std::u16string TLzPlsql_Stmt::SemicolonText() const { return _semicolon ? _semicolon->SourceCode : std::u16string(); }

void TLzPlsql_Stmt::LayoutBranchStatements(TLzStatementList* pList, int pIndent) { PlsqlLayoutBranch(this, pList, pIndent); }

// ------------------------------------------------------------------------------ TLzPlsql_Node

TLzPlsql_Node::TLzPlsql_Node(TLzComponent* AOwner) : TLz_Node(AOwner) {}

TLzPlsql_Node::~TLzPlsql_Node() = default;

int TLzPlsql_Node::DoParse(TCustomSqlStatement* pSql)
{
    // Only records the owner. Derived sections call this first and then parse their children.
    SetOwnerStmt(pSql);
    return 0;
}

void TLzPlsql_Node::LayoutBranchStatements(TLzStatementList* pList, int pIndent) { PlsqlLayoutBranch(this, pList, pIndent); }

void PlsqlLayoutBranch(TLz_Node* parent, TLzStatementList* pList, int pIndent)
{
    if (!pList || pList->Count() == 0)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TCustomSqlStatement* first = pList->GetStatement(0);
    // A block is indented by the size that matches where its BEGIN goes: with pIndent 4, BEGIN on
    // a new line and a left size of 2, x is 6. The elifstmt location matters too, because
    // TLzPlsql_Block::ppv3_linebreak looks for it before keeping BEGIN on the current line.
    if (auto* block = dynamic_cast<TLzPlsql_Block*>(first)) {
        const bool newLine = o.BEStyle_Block_leftBEOnNewline();
        const int x = pIndent + (newLine ? o.BEStyle_Block_leftBEIndentSize() : o.BEStyle_Block_rightBEIndentSize());
        block->ppv3(parent, newLine, x, x, nullptr, elifstmt);
        return;
    }
    const int x = pIndent + o.BEStyle_IfElseSingleStmtIndentSize();
    // A lone statement is marked elifstmt; in a longer list each statement is laid out with
    // elUnknown instead.
    if (pList->Count() == 1) {
        first->ppv3(parent, true, x, x, nullptr, elifstmt);
        return;
    }
    for (int i = 0; i < pList->Count(); ++i) {
        TCustomSqlStatement* s = pList->GetStatement(i);
        if (!s)
            continue;
        // Two breaks after the end token leave one empty line. A token that already asks for two
        // or more keeps its count, and the last statement gets none, so the branch does not end in
        // an empty line.
        if (i + 1 < pList->Count() && o.InsertBlankLineInBatchSqls())
            if (TSourceToken* end = s->EndToken(); end && end->pp_linebreakafter() < 2)
                end->Setpp_linebreakafter(2);
        s->ppv3(parent, true, x, 0, nullptr, elUnknown);
    }
}

// --------------------------------------------------------------------------- TLzPlsql_DummyStmt

TLzPlsql_DummyStmt::TLzPlsql_DummyStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_DummyStmt);
    SqlStatementType = sstPlsql_DummyStmt;
}

void TLzPlsql_DummyStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Only solid tokens are visited, whereas GetAsText joins the whole list, so the text keeps
        // what the walk passes over.
        for (TSourceToken* t : _sourcetokenlist)
            if (TokenIsSolid(t))
                t->Iterate(pVisitor);
    });
}

std::u16string TLzPlsql_DummyStmt::GetAsText()
{
    std::u16string s;
    for (TSourceToken* t : _sourcetokenlist)
        s += t->SourceCode;
    return s;
}

// --------------------------------------------------------------------------------- printers

void TLzPlsql_DummyStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_DummyStmtPP(this));
}
