/*
 * Implements the tree nodes of the single PL/SQL statements, from procedure calls and assignments
 * to embedded SQL, cursor statements and NULL. Iterate visits a statement's parts in source order,
 * GetAsText rebuilds its text from the same parts, and the ppv3 methods set breaks, spacing and
 * child layout. Fixed words and signs are fetched by position with PlsqlRaw, so those indexes must
 * agree with the order in which the tokens were stored. OPEN, OPEN FOR and FETCH write their lists
 * from a comma expression made in DoParseStatement, which therefore has to run before their text
 * is asked for.
 */
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

namespace {

// Lets optional children be joined into a text without a test at each call; a null child adds
// nothing.
std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

}  // namespace

// ---------------------------------------------------------------------------- procedure call

TLzPlsql_ProcBasicStmt::TLzPlsql_ProcBasicStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ProcBasicStmt);
    SqlStatementType = sstPlsql_ProcBasicStmt;
}

// The label comes first because it stands in front of the statement. A call has no keyword of its
// own, so the expression follows directly.
void TLzPlsql_ProcBasicStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

// Without an expression the result is the label text alone; the semicolon is not written either.
std::u16string TLzPlsql_ProcBasicStmt::GetAsText()
{
    if (!_expr)
        return HeaderLabelText();
    return HeaderLabelText() + _expr->AsText() + SemicolonText();
}

void TLzPlsql_ProcBasicStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    // A call starts with its expression, so the break goes before that expression's first token,
    // where other statements use their keyword.
    if (_expr)
        PlsqlBreakBefore(_expr->StartToken());
}

void TLzPlsql_ProcBasicStmt::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// The base class runs first and its result is the one returned; what comes of parsing the
// expression does not change it.
int TLzPlsql_ProcBasicStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    PlsqlParseExpr(_expr, this, elplsqlexpr);
    return r;
}

// Clears the reference without touching the expression itself, then lets the base class clear its
// own part.
int TLzPlsql_ProcBasicStmt::ResetNodes()
{
    _expr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------- left side

TLzPlsql_ExprLeftSide::TLzPlsql_ExprLeftSide(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_ExprLeftSide);
}

void TLzPlsql_ExprLeftSide::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { PlsqlVisitNode(_ndExpr, pVisitor); });
}

std::u16string TLzPlsql_ExprLeftSide::GetAsText() { return NodeText(_ndExpr); }

void TLzPlsql_ExprLeftSide::ppv3_subnodes()
{
    if (_ndExpr)
        _ndExpr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// Parses the target as a general PL/SQL expression in the context of the statement passed in. The
// result is 0 whether or not there is an expression.
int TLzPlsql_ExprLeftSide::DoParse(TCustomSqlStatement* pSql)
{
    TLzPlsql_Node::DoParse(pSql);
    if (_ndExpr)
        _ndExpr->doParse(pSql, elplsqlexpr, true, nullptr);
    return 0;
}

int TLzPlsql_ExprLeftSide::ResetNodes()
{
    _ndExpr = nullptr;
    return 0;
}

// ------------------------------------------------------------------------------ assignment

TLzPlsql_AssignStmt::TLzPlsql_AssignStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_AssignStmt);
    SqlStatementType = sstPlsql_AssignStmt;
}

void TLzPlsql_AssignStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitNode(_leftside, pVisitor);
        // Raw token 0 is the assignment operator, the one fixed token between the two sides.
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_rightside, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_AssignStmt::GetAsText()
{
    // The text is label, target, a blank and the operator; PlsqlContinued then attaches the right
    // side. This spacing is fixed, while the padding option acts in ppv3_space.
    std::u16string s = HeaderLabelText() + NodeText(_leftside) + u" " + PlsqlText(PlsqlRaw(this, 0));
    return PlsqlContinued(s, NodeText(_rightside)) + SemicolonText();
}

void TLzPlsql_AssignStmt::ppv3_linebreak() { BreakAfterHeaderLabel(); }

void TLzPlsql_AssignStmt::ppv3_space()
{
    TSourceToken* op = PlsqlRaw(this, 0);
    if (!op)
        return;
    // The assignment operator follows the arithmetic padding option: one blank on both sides when
    // it is on, as in a := 1, or none, as in a:=1. GlobalFmtOpt must be set before this runs.
    const int n = GlobalFmtOpt->WSPadding_OperatorArithmetic() ? 1 : 0;
    op->Setpp_spacebefore_afterprevtoken(n);
    op->Setpp_spaceafter(n);
}

void TLzPlsql_AssignStmt::ppv3_subnodes()
{
    if (_leftside)
        _leftside->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The right side is given the first token of the left side to refer to, or null when there is
    // no left side.
    if (_rightside)
        _rightside->ppv3(this, false, 0, 0, _leftside ? _leftside->StartToken() : nullptr, elUnknown);
}

int TLzPlsql_AssignStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The target is parsed when it is a left-side node; a node of another type is passed over. The
    // right side gets its own expression kind, elplsqlassignstmt, which tells it apart from a
    // general expression.
    if (auto* left = dynamic_cast<TLzPlsql_ExprLeftSide*>(_leftside))
        left->DoParse(this);
    PlsqlParseExpr(_rightside, this, elplsqlassignstmt);
    return r;
}

int TLzPlsql_AssignStmt::ResetNodes()
{
    _leftside = nullptr;
    _rightside = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// --------------------------------------------------------------------------- embedded SQL

TLzPlsql_SqlStmt::TLzPlsql_SqlStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_SqlStmt);
    SqlStatementType = sstPlsql_SqlStmt;
}

void TLzPlsql_SqlStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        // No semicolon is visited here: a gathered statement takes its own ";" into its token list
        // and its _semicolon.
        PlsqlVisitGathered(_sqlstmt, pVisitor);
    });
}

std::u16string TLzPlsql_SqlStmt::GetAsText()
{
    auto* s = dynamic_cast<TCustomSqlStatement*>(_sqlstmt);
    if (!s)
        return HeaderLabelText();
    // Asking for the text can start a parse: a statement not parsed yet is parsed first, with the
    // owner as its context. The owner is null when it is not a SQL statement object.
    if (!s->IsParsed)
        DoParseStatement(dynamic_cast<TCustomSqlStatement*>(OwnerStmt()));
    // A COMMIT uses its own text even when it is not marked as parsed. Another statement that is
    // still unparsed falls through to the raw tokens.
    if (s->IsParsed || s->SqlStatementType == sstCommit)
        return HeaderLabelText() + s->AsText();
    // Joins the source of the gathered tokens as they stand and leaves out both kinds of comment.
    // Blanks and the semicolon come from the list itself, so nothing is added between tokens.
    std::u16string text;
    for (TSourceToken* t : *s->SourceTokenList())
        if (t->TokenType != ttSlashStarComment && t->TokenType != ttDoublehyphenComment)
            text += t->SourceCode;
    return HeaderLabelText() + text;
}

void TLzPlsql_SqlStmt::ppv3_linebreak() { BreakAfterHeaderLabel(); }

void TLzPlsql_SqlStmt::ppv3_subnodes()
{
    auto* s = dynamic_cast<TCustomSqlStatement*>(_sqlstmt);
    // Only a parsed statement has a tree to lay out; otherwise its tokens get no layout from here.
    if (s && s->IsParsed)
        s->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int TLzPlsql_SqlStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLzPlsql_Stmt::DoParseStatement(pSql);
    if (!_sqlstmt)
        return 0;
    // An EXECUTE IMMEDIATE node is a PL/SQL statement with a parse of its own, so it is picked out
    // before the general path for embedded SQL. On either path the result comes from the inner
    // statement and the base class's result is dropped.
    if (auto* exec = dynamic_cast<TLzPlsql_ExecImmeStmt*>(_sqlstmt))
        return exec->DoParseStatement(this);
    return PlsqlParseEmbedded(_sqlstmt, this);
}

int TLzPlsql_SqlStmt::ResetNodes()
{
    // The statement object belongs to the unit; only the reference goes.
    _sqlstmt = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// -------------------------------------------------------------------------------------- EXIT

TLzPlsql_ExitStmt::TLzPlsql_ExitStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ExitStmt);
    SqlStatementType = sstPlsql_ExitStmt;
}

void TLzPlsql_ExitStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(_labelnamenode, pVisitor);
        // Raw token 1 is the WHEN in front of the condition. It is visited only together with a
        // condition, because a plain EXIT has no such token.
        if (_expr) {
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitNode(_expr, pVisitor);
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

// Both the label and the condition are optional: EXIT; and EXIT outer_loop WHEN n > 9; take the
// same path. The label is a single token, so its source text is used directly.
std::u16string TLzPlsql_ExitStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    if (_labelnamenode)
        s += u" " + _labelnamenode->SourceCode;
    if (_expr)
        s = PlsqlContinued(s + u" " + PlsqlText(PlsqlRaw(this, 1)), _expr->AsText());
    return s + SemicolonText();
}

void TLzPlsql_ExitStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

void TLzPlsql_ExitStmt::ppv3_subnodes()
{
    // The condition is given the EXIT keyword, not WHEN, as the token to refer to.
    if (_expr)
        _expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
}

int TLzPlsql_ExitStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    _expr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// -------------------------------------------------------------------------------------- GOTO

TLzPlsql_GotoStmt::TLzPlsql_GotoStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_GotoStmt);
    SqlStatementType = sstPlsql_GotoStmt;
}

void TLzPlsql_GotoStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        // The target label is a token here, whereas RAISE and CLOSE hold a node for their name;
        // that is why this one goes through PlsqlVisitToken.
        PlsqlVisitToken(_labelnamenode, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_GotoStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    // With a target the text reads GOTO done; and one blank separates the two words. The label has
    // no angle brackets here, unlike the header label in front of a statement.
    if (_labelnamenode)
        s += u" " + _labelnamenode->SourceCode;
    return s + SemicolonText();
}

void TLzPlsql_GotoStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

int TLzPlsql_GotoStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------------- RAISE

TLzPlsql_RaiseStmt::TLzPlsql_RaiseStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_RaiseStmt);
    SqlStatementType = sstPlsql_RaiseStmt;
}

void TLzPlsql_RaiseStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_labelnamenode, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_RaiseStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    // The name is optional: inside an exception handler a bare RAISE; passes the current exception
    // on, and it is written without a trailing blank.
    if (_labelnamenode)
        s += u" " + NodeText(_labelnamenode);
    return s + SemicolonText();
}

void TLzPlsql_RaiseStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

int TLzPlsql_RaiseStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------------- CLOSE

TLzPlsql_CloseStmt::TLzPlsql_CloseStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_CloseStmt);
    SqlStatementType = sstPlsql_CloseStmt;
}

void TLzPlsql_CloseStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        // The cursor is visited as a node, so a name made of several parts can be walked into.
        PlsqlVisitNode(_labelnamenode, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_CloseStmt::GetAsText()
{
    // The keyword is written first, and a blank is added only when a cursor name follows it.
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    if (_labelnamenode)
        s += u" " + NodeText(_labelnamenode);
    return s + SemicolonText();
}

void TLzPlsql_CloseStmt::ppv3_linebreak() { BreakAfterHeaderLabel(); }

int TLzPlsql_CloseStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------------ RETURN

TLzPlsql_ReturnStmt::TLzPlsql_ReturnStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ReturnStmt);
    SqlStatementType = sstPlsql_ReturnStmt;
}

void TLzPlsql_ReturnStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_ReturnStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    // A RETURN in a procedure has no expression and becomes RETURN; with nothing between the
    // keyword and the semicolon.
    if (_expr)
        s = PlsqlContinued(s, _expr->AsText());
    return s + SemicolonText();
}

void TLzPlsql_ReturnStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

void TLzPlsql_ReturnStmt::ppv3_subnodes()
{
    // The expression is laid out on the same line as RETURN and gets that keyword as the token to
    // refer to.
    if (_expr)
        _expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
}

int TLzPlsql_ReturnStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // Uses the expression kind for RETURN instead of the general one, so the expression can be
    // told apart by where it stands.
    PlsqlParseExpr(_expr, this, elplsqlReturnStmt);
    return r;
}

int TLzPlsql_ReturnStmt::ResetNodes()
{
    _expr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// -------------------------------------------------------------------------------------- OPEN

TLzPlsql_OpenStmt::TLzPlsql_OpenStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_OpenStmt);
    SqlStatementType = sstPlsql_OpenStmt;
}

void TLzPlsql_OpenStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_ndlabelnamenode, pVisitor);
        // Raw tokens 1 and 2 are the parentheses around the cursor's arguments. They are visited
        // only when there is a list, since OPEN c; has neither.
        if (_name_list) {
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitList(_name_list, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_OpenStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    if (_ndlabelnamenode)
        s += u" " + NodeText(_ndlabelnamenode);
    if (_name_list)
        s += PlsqlText(PlsqlRaw(this, 1)) + NodeText(NameListExpr) + PlsqlText(PlsqlRaw(this, 2));
    return s + SemicolonText();
}

void TLzPlsql_OpenStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

int TLzPlsql_OpenStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // Joins the separate arguments into one comma expression, so that they are parsed and written
    // as a whole. There may be no result, hence the test before parsing.
    NameListExpr = ExprListToCommaExpr(this, _name_list);
    if (NameListExpr)
        NameListExpr->doParse(this, elPlsqlOpenStmt, true, nullptr);
    return r;
}

int TLzPlsql_OpenStmt::ResetNodes()
{
    _ndlabelnamenode = nullptr;
    _name_list = nullptr;
    // The comma expression outlives the reset, so its left link is cut together with the list it
    // was made from.
    if (NameListExpr)
        NameListExpr->lexpr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ---------------------------------------------------------------------------------- OPEN FOR

TLzPlsql_OpenforStmt::TLzPlsql_OpenforStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_OpenforStmt);
    SqlStatementType = sstPlsql_OpenforStmt;
}

void TLzPlsql_OpenforStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(_labelnamenode, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        // The cursor is opened either for a gathered query or for an expression that holds the
        // query text. The argument list and the USING in front of it, raw token 2, belong to the
        // second form and are visited only there.
        if (_selectstmt) {
            PlsqlVisitGathered(_selectstmt, pVisitor);
        } else {
            PlsqlVisitNode(_expr, pVisitor);
            if (_expr_list) {
                PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
                PlsqlVisitList(_expr_list, pVisitor);
            }
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_OpenforStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    if (_labelnamenode)
        s += u" " + _labelnamenode->SourceCode;
    s += u" " + PlsqlText(PlsqlRaw(this, 1));
    // In OPEN c FOR stmt USING a, b; the expression and the arguments follow on from the keyword
    // line. Later lines of the argument text are shifted by 7 columns.
    if (_expr)
        s = PlsqlContinued(s, _expr->AsText());
    if (_expr_list)
        s += u" " + PlsqlText(PlsqlRaw(this, 2)) + u" " + IndentLines(NodeText(ExprListExpr), 7);
    // A query starts on a line of its own: the two blanks indent its first line and IndentLines
    // gives its later lines the same margin.
    if (_selectstmt)
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(_selectstmt->AsText(), 2);
    return s + SemicolonText();
}

void TLzPlsql_OpenforStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

void TLzPlsql_OpenforStmt::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // The comma expression exists only after DoParseStatement, so both the list and the expression
    // are tested before layout.
    if (_expr_list && ExprListExpr)
        ExprListExpr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // Unlike the expression form, the query begins a new line, indented by the IndentLen option.
    // GlobalFmtOpt must be set when there is a query.
    if (_selectstmt)
        _selectstmt->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

int TLzPlsql_OpenforStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The USING arguments are prepared before the query branch, which returns early. With a query,
    // its parse result replaces that of the base class.
    ExprListExpr = ExprListToCommaExpr(this, _expr_list);
    if (ExprListExpr)
        ExprListExpr->doParse(this, elplsqlexpr, true, nullptr);
    if (_selectstmt)
        return PlsqlParseEmbedded(_selectstmt, this);
    return r;
}

int TLzPlsql_OpenforStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    _expr = nullptr;
    _expr_list = nullptr;
    _selectstmt = nullptr;
    // As with OPEN, the comma expression stays but loses its left link, because the arguments it
    // was built over are being let go.
    if (ExprListExpr)
        ExprListExpr->lexpr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------------- FETCH

TLzPlsql_FetchStmt::TLzPlsql_FetchStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_FetchStmt);
    SqlStatementType = sstPlsql_FetchStmt;
}

void TLzPlsql_FetchStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_labelnamenode, pVisitor);
        // The visits follow the full form FETCH c BULK COLLECT INTO a, b LIMIT 100; where raw
        // token 1 is INTO. The optional words are held in members of their own, so their absence
        // does not shift the raw indexes.
        PlsqlVisitToken(_stBulk, pVisitor);
        PlsqlVisitToken(_stCollect, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitList(_name_list, pVisitor);
        PlsqlVisitToken(_stLimit, pVisitor);
        PlsqlVisitToken(_stRows, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_FetchStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0));
    if (_labelnamenode)
        s += u" " + NodeText(_labelnamenode);
    // BULK decides for the pair: COLLECT is written only along with it. In the same way LIMIT
    // decides below whether the row count is written.
    if (_stBulk)
        s += u" " + _stBulk->SourceCode + u" " + PlsqlText(_stCollect);
    if (_name_list)
        s += u" " + PlsqlText(PlsqlRaw(this, 1)) + u" " + NodeText(NameListExpr);
    if (_stLimit)
        s += u" " + _stLimit->SourceCode + u" " + PlsqlText(_stRows);
    return s + SemicolonText();
}

void TLzPlsql_FetchStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

int TLzPlsql_FetchStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    NameListExpr = ExprListToCommaExpr(this, _name_list);
    if (NameListExpr)
        NameListExpr->doParse(pSql ? static_cast<TLzNodeStatement*>(pSql) : this, elplsqlexpr, true, nullptr);
    return r;
}

int TLzPlsql_FetchStmt::ResetNodes()
{
    _labelnamenode = nullptr;
    _name_list = nullptr;
    if (NameListExpr)
        NameListExpr->lexpr = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ---------------------------------------------------------------------------------- PIPE ROW

TLzPlsql_PipeRowStmt::TLzPlsql_PipeRowStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    // A tag of its own: PIPE ROW is not a CLOSE statement.
    SetNodetype(T_Plsql_PipeRowStmt);
    SqlStatementType = sstPlsql_PipeRowStmt;
}

// The words and parentheses are named members here, so this statement does not depend on raw token
// positions.
void TLzPlsql_PipeRowStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(_stPipe, pVisitor);
        PlsqlVisitToken(_stRow, pVisitor);
        PlsqlVisitToken(_stLparen, pVisitor);
        PlsqlVisitNode(_ndExpr, pVisitor);
        PlsqlVisitToken(_stRparen, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_PipeRowStmt::GetAsText()
{
    // The opening parenthesis follows ROW without a blank, giving PIPE ROW(x); for a row x.
    return HeaderLabelText() + PlsqlText(_stPipe) + u" " + PlsqlText(_stRow) + PlsqlText(_stLparen) + NodeText(_ndExpr) +
           PlsqlText(_stRparen) + SemicolonText();
}

void TLzPlsql_PipeRowStmt::ppv3_linebreak() { BreakAfterHeaderLabel(); }

int TLzPlsql_PipeRowStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The row is parsed only when AsExpr yields an expression for it, and under its own expression
    // kind. The returned result is still that of the base class.
    if (TLzCustomExpression* e = AsExpr(_ndExpr))
        e->doParse(this, elplsqlPipeRow, true, nullptr);
    return r;
}

// -------------------------------------------------------------------------------------- NULL

TLzPlsql_NullStmt::TLzPlsql_NullStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_NullStmt);
    SqlStatementType = sstPlsql_NullStmt;
}

void TLzPlsql_NullStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        // The NULL keyword is raw token 0 and, apart from the label and the semicolon, is all this
        // statement has.
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_NullStmt::GetAsText() { return HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0)) + SemicolonText(); }

void TLzPlsql_NullStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    // The break is tied to the keyword token, so NULL starts a line of its own with or without a
    // label.
    PlsqlBreakBefore(PlsqlRaw(this, 0));
}

// --------------------------------------------------------------------------------- printers

void TLzPlsql_ProcBasicStmt::CreatePP()
{
    // An existing printer is kept, so the method can be called repeatedly. Replacing it would also
    // lose values already set on it, such as a width handed over by PlsqlHandWidth. The other
    // CreatePP methods below follow the same rule.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ProcBasicStmtPP(this));
}

void TLzPlsql_ExprLeftSide::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ExprLeftSidePP(this));
}

void TLzPlsql_AssignStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_AssignStmtPP(this));
}

void TLzPlsql_SqlStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_SqlStmtPP(this));
}

void TLzPlsql_ExitStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ExitStmtPP(this));
}

void TLzPlsql_GotoStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_GotoStmtPP(this));
}

void TLzPlsql_RaiseStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_RaiseStmtPP(this));
}

void TLzPlsql_CloseStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CloseStmtPP(this));
}

void TLzPlsql_ReturnStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ReturnStmtPP(this));
}

void TLzPlsql_OpenStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_OpenStmtPP(this));
}

void TLzPlsql_OpenforStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_OpenforStmtPP(this));
}

void TLzPlsql_FetchStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_FetchStmtPP(this));
}

void TLzPlsql_NullStmt::CreatePP()
{
    // The printer receives the statement it prints, so it can reach the node's tokens when the
    // text is asked for.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_NullStmtPP(this));
}
