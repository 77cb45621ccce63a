/*
 * Gives the IF, ELSIF, loop, FORALL and bounds nodes their walking, text, layout, parsing and
 * resetting. Keywords such as THEN and END are found by position among a node's raw tokens, so the
 * methods depend on the order in which those tokens were added. A statement list comes in as a
 * plain list; DoParseStatement gives it to a section object that the node owns, and walking, text
 * and layout then work through that section, so parsing has to come first. ResetNodes clears the
 * lists and their sections together.
 */
#include "dialects/oracle/plsql/PlsqlControl.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectAccess.h"
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

namespace {

// An absent child gives an empty string, so callers can join parts without testing each one.
std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

// A negative count is turned into zero first, since cast to std::size_t it would become a huge
// length.
std::u16string Blanks(int n) { return std::u16string(static_cast<std::size_t>(n > 0 ? n : 0), u' '); }

// A statement section's text on the lines after its header, indented by IndentLen.
std::u16string SectionBody(const std::u16string& head, TlzPlsql_ProcSect& sect)
{
    const int indent = GlobalFmtOpt->IndentLen();
    // Blanks indents the first line, IndentLines the ones after it. With an IndentLen of 2, the
    // head IF a THEN and the text b; give IF a THEN, a line break, two blanks and b;.
    return EnsureTrailingLineBreak(head) + Blanks(indent) + IndentLines(sect.AsText(), indent);
}

int ParseSection(TlzPlsql_ProcSect& sect, TLz_List* list, TCustomSqlStatement* owner)
{
    // The list is stored even when it is null, so the section cannot keep one from an earlier
    // parse. With null nothing is parsed and the result is 0.
    sect._stmt_list = list;
    return list ? sect.DoParse(owner) : 0;
}

// The section object outlives a reset, because its statement owns it and uses it again. Its
// statement collection is therefore emptied too, or entries of the previous parse could be laid
// out again.
void ResetSection(TlzPlsql_ProcSect& sect)
{
    sect.ResetNodes();
    sect.Stmts().Clear();
}

}  // namespace

// ----------------------------------------------------------------------------------- ELSIF

TLzPlsql_ElsifStmt::TLzPlsql_ElsifStmt(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    // The section is created with the node, so the methods below use procsect without a null test;
    // an absent body shows in _stmt_list instead.
    SetNodetype(T_Plsql_ElsifStmt);
    SqlStatementType = sstPlsql_ElsifStmt;
}

// Defined here and not in the header, because unique_ptr needs the complete TlzPlsql_ProcSect to
// delete it and the header only declares that class.
TLzPlsql_ElsifStmt::~TLzPlsql_ElsifStmt() = default;

void TLzPlsql_ElsifStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_condition, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        if (_stmt_list)
            procsect->Iterate(pVisitor);
    });
}

std::u16string TLzPlsql_ElsifStmt::GetAsText()
{
    // The 6 is the width of ELSIF and the blank after it, so further lines of a long condition
    // line up under its first character. IF uses 3 for the same reason.
    const std::u16string head = PlsqlText(PlsqlRaw(this, 0)) + u" " + IndentLines(NodeText(_condition), 6) + u" " +
                                PlsqlText(PlsqlRaw(this, 1));
    return SectionBody(head, *procsect);
}

void TLzPlsql_ElsifStmt::ppv3_subnodes()
{
    if (_condition)
        _condition->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // Layout takes the statements from the section and not from _stmt_list, so it has to follow
    // DoParseStatement.
    LayoutBranchStatements(&procsect->Stmts(), 0);
}

int TLzPlsql_ElsifStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    ParseSection(*procsect, _stmt_list, this);
    return r;
}

int TLzPlsql_ElsifStmt::ResetNodes()
{
    _condition = nullptr;
    _stmt_list = nullptr;
    ResetSection(*procsect);
    return TLzPlsql_Stmt::ResetNodes();
}

// -------------------------------------------------------------------------------------- IF

TLzPlsql_IfStmt::TLzPlsql_IfStmt(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor),
      thenprocsect(std::make_unique<TlzPlsql_ProcSect>(nullptr)),
      elseprocsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_IfStmt);
    SqlStatementType = sstPlsql_IfStmt;
}

TLzPlsql_IfStmt::~TLzPlsql_IfStmt() = default;

// ELSIF arms hold their own ELSIF and THEN tokens, so however many arms there are, they do not
// move the positions used here.
TSourceToken* TLzPlsql_IfStmt::ElseToken() { return _else_stmt_list ? PlsqlRaw(this, 2) : nullptr; }

// Without ELSE the raw tokens are IF, THEN, END, IF and END is number 2; with ELSE it moves to 3
// and the closing IF to 4. This relies on _else_stmt_list being set exactly when an ELSE token was
// added.
TSourceToken* TLzPlsql_IfStmt::EndToken_() { return PlsqlRaw(this, _else_stmt_list ? 3 : 2); }

void TLzPlsql_IfStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_condition, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        if (_then_stmt_list)
            thenprocsect->Iterate(pVisitor);
        if (_elsif_list)
            for (int i = 0; i < _elsif_list->Count(); ++i)
                PlsqlVisitNode(_elsif_list->NodeAt(i), pVisitor);
        if (_else_stmt_list) {
            PlsqlVisitToken(ElseToken(), pVisitor);
            elseprocsect->Iterate(pVisitor);
        }
        PlsqlVisitToken(EndToken_(), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, _else_stmt_list ? 4 : 3), pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_IfStmt::GetAsText()
{
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0)) + u" " + IndentLines(NodeText(_condition), 3) +
                       u" " + PlsqlText(PlsqlRaw(this, 1));
    s = SectionBody(s, *thenprocsect);
    // A line break is ensured before each arm, before ELSE and before END, whether or not the text
    // so far ends with one.
    if (_elsif_list)
        for (int i = 0; i < _elsif_list->Count(); ++i)
            s = EnsureTrailingLineBreak(s) + NodeText(_elsif_list->NodeAt(i));
    if (_else_stmt_list)
        s = SectionBody(EnsureTrailingLineBreak(s) + PlsqlText(ElseToken()), *elseprocsect);
    s = EnsureTrailingLineBreak(s) + PlsqlText(EndToken_()) + u" " + PlsqlText(PlsqlRaw(this, _else_stmt_list ? 4 : 3));
    return s + SemicolonText();
}

void TLzPlsql_IfStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
    // ElseToken() is null when there is no ELSE, so PlsqlBreakBefore is relied on to accept null.
    PlsqlBreakBefore(ElseToken());
    PlsqlBreakBefore(EndToken_());
}

void TLzPlsql_IfStmt::ppv3_subnodes()
{
    if (_condition)
        _condition->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    LayoutBranchStatements(&thenprocsect->Stmts(), 0);
    if (_elsif_list)
        for (int i = 0; i < _elsif_list->Count(); ++i)
            if (TLz_Node* arm = _elsif_list->NodeAt(i))
                arm->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (_else_stmt_list)
        LayoutBranchStatements(&elseprocsect->Stmts(), 0);
}

int TLzPlsql_IfStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    PlsqlParseExpr(_condition, this, elplsqlexpr);
    ParseSection(*thenprocsect, _then_stmt_list, this);
    ParseSection(*elseprocsect, _else_stmt_list, this);
    // Arms are parsed with this IF as their enclosing statement; the cast skips an entry that is
    // not a statement.
    if (_elsif_list)
        for (int i = 0; i < _elsif_list->Count(); ++i)
            if (auto* arm = dynamic_cast<TCustomSqlStatement*>(_elsif_list->NodeAt(i)))
                arm->DoParseStatement(this);
    return r;
}

int TLzPlsql_IfStmt::ResetNodes()
{
    // The arms must be reset before _elsif_list is set to null below, as that list is the way to
    // reach them.
    if (_elsif_list)
        for (int i = 0; i < _elsif_list->Count(); ++i)
            if (auto* arm = dynamic_cast<TLzPlsql_Stmt*>(_elsif_list->NodeAt(i)))
                arm->ResetNodes();
    _condition = nullptr;
    _then_stmt_list = nullptr;
    _else_stmt_list = nullptr;
    _elsif_list = nullptr;
    ResetSection(*thenprocsect);
    ResetSection(*elseprocsect);
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------------------ LOOP

TLzPlsql_LoopStmt::TLzPlsql_LoopStmt(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor), loopprocsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_LoopStmt);
    SqlStatementType = sstPlsql_LoopStmt;
}

TLzPlsql_LoopStmt::~TLzPlsql_LoopStmt() = default;

// Raw tokens end with END and LOOP in every form.
TSourceToken* TLzPlsql_LoopStmt::EndKeyword() { return PlsqlRaw(this, RawTokenCount() - 2); }

// Walks the loop in source order. By the fields each case uses, 1 is a bare LOOP, 2 a WHILE, 3 and
// 4 a numeric range, 5 a query, 7 a cursor with arguments, and other values a cursor without them.
// GetAsText has the same cases and must be kept in step.
void TLzPlsql_LoopStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        // The last three tokens, LOOP, END and LOOP, are counted from the end because headers
        // differ in length. A WHILE loop has 4 raw tokens, so its first LOOP is at 4 - 3 = 1; a
        // FOR with REVERSE has 7, so it is at 4.
        const int n = RawTokenCount();
        switch (_looptype) {
        case 1:
            // The first LOOP of a bare loop is raw token 0, which equals n - 3 for its 3 tokens.
            // It is visited after the switch, so visiting it here would report it twice.
            break;
        case 2:
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitNode(_while_condition, pVisitor);
            break;
        case 3:
        case 4:
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitToken(_for_ColIdnodename, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            // REVERSE takes position 2 in form 4 and pushes the double dot from 2 to 3. The choice
            // follows _looptype, not _isreverse.
            if (_looptype == 4)
                PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
            PlsqlVisitNode(_lowerbound, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, _looptype == 4 ? 3 : 2), pVisitor);
            PlsqlVisitNode(_higherbound, pVisitor);
            break;
        case 5:
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitToken(_for_ColIdnodename, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitNode(_subquery, pVisitor);
            break;
        case 7:
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitToken(_for_ColIdnodename, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitNode(_ndCursorname, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
            if (_expr_list)
                IterateNodeListSeparated(_expr_list, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 3), pVisitor);
            break;
        default:
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitToken(_for_ColIdnodename, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitNode(_ndCursorname, pVisitor);
            break;
        }
        PlsqlVisitToken(PlsqlRaw(this, n - 3), pVisitor);  // LOOP before the body
        if (_loop_stmt_list)
            loopprocsect->Iterate(pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, n - 2), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, n - 1), pVisitor);
        PlsqlVisitToken(_opt_labelname, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_LoopStmt::GetAsText()
{
    const int n = RawTokenCount();
    auto raw = [&](int i) { return PlsqlText(PlsqlRaw(this, i)); };
    std::u16string s = HeaderLabelText();
    switch (_looptype) {
    case 1:
        break;
    case 2:
        s += raw(0) + u" " + NodeText(_while_condition) + u" ";
        break;
    case 3:
        s += raw(0) + u" " + PlsqlText(_for_ColIdnodename) + u" " + raw(1) + u" " + NodeText(_lowerbound) + raw(2) + u" " +
             NodeText(_higherbound) + u" ";
        break;
    case 4:
        s += raw(0) + u" " + PlsqlText(_for_ColIdnodename) + u" " + raw(1) + u" " + raw(2) + u" " + NodeText(_lowerbound) +
             raw(3) + NodeText(_higherbound) + u" ";
        break;
    case 5:
        s += raw(0) + u" " + PlsqlText(_for_ColIdnodename) + u" " + raw(1) + u" ";
        // LastLineLength(s) measures the header so far, for example 9 for FOR r IN with its last
        // blank. Later lines of the query are indented by that much to stand under its first line,
        // and the line break puts LOOP on a line of its own.
        s = EnsureTrailingLineBreak(s + IndentLines(NodeText(_subquery), LastLineLength(s)));
        break;
    case 7:
        s += raw(0) + u" " + PlsqlText(_for_ColIdnodename) + u" " + raw(1) + u" " + NodeText(_ndCursorname) + raw(2) +
             (_expr_list ? NodeListAsText(_expr_list) : std::u16string()) + raw(3) + u" ";
        break;
    default:
        s += raw(0) + u" " + PlsqlText(_for_ColIdnodename) + u" " + raw(1) + u" " + NodeText(_ndCursorname) + u" ";
        break;
    }
    // Each form with a header has left a blank or a line break at the end of s, so LOOP can be
    // appended directly.
    s = SectionBody(s + raw(n - 3), *loopprocsect);
    s = EnsureTrailingLineBreak(s) + raw(n - 2) + u" " + raw(n - 1);
    if (_opt_labelname)
        s += u" " + _opt_labelname->SourceCode;
    return s + SemicolonText();
}

void TLzPlsql_LoopStmt::ppv3_linebreak()
{
    BreakAfterHeaderLabel();
    PlsqlBreakBefore(PlsqlRaw(this, 0));
    PlsqlBreakBefore(EndKeyword());
}

void TLzPlsql_LoopStmt::ppv3_subnodes()
{
    if (_looptype == 2 && _while_condition)
        _while_condition->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    if (_looptype == 5 && _subquery)
        _subquery->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
    // The body is indented by BEStyle_BlockIndentSize here, while GetAsText indents by IndentLen,
    // so the two can differ.
    if (_loop_stmt_list)
        loopprocsect->ppv3(this, true, GlobalFmtOpt->BEStyle_BlockIndentSize(), 0, nullptr, elUnknown);
}

int TLzPlsql_LoopStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The cursor arguments are joined into one comma expression, so that a single doParse covers
    // them all.
    NameListExpr = ExprListToCommaExpr(this, _expr_list);
    if (NameListExpr)
        NameListExpr->doParse(this, elplsqlexpr, true, nullptr);
    if (_cursor_parameters_declaration)
        for (int i = 0; i < _cursor_parameters_declaration->Count(); ++i)
            if (auto* d = dynamic_cast<TLzPlsql_Node*>(_cursor_parameters_declaration->NodeAt(i)))
                d->DoParse(this);
    ParseSection(*loopprocsect, _loop_stmt_list, this);
    // The query of a cursor loop is parsed last, and its result replaces that of the base call as
    // the return value.
    if (_subquery)
        r = PlsqlParseEmbedded(_subquery, this);
    return r;
}

int TLzPlsql_LoopStmt::ResetNodes()
{
    _looptype = 1;
    _while_condition = nullptr;
    _for_ColIdnodename = nullptr;
    _loop_stmt_list = nullptr;
    _lowerbound = nullptr;
    _higherbound = nullptr;
    _isreverse = false;
    _subquery = nullptr;
    _ndCursorname = nullptr;
    _identnode = nullptr;
    _cursor_parameters_declaration = nullptr;
    _opt_labelname = nullptr;
    _expr_list = nullptr;
    // The comma expression from DoParseStatement is kept, but its left operand is let go together
    // with the argument list. The next parse assigns NameListExpr again.
    if (NameListExpr)
        NameListExpr->lexpr = nullptr;
    ResetSection(*loopprocsect);
    return TLzPlsql_Stmt::ResetNodes();
}

// ---------------------------------------------------------------------------------- bounds

TLzPlSql_bounds_clause::TLzPlSql_bounds_clause(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_PlSql_bounds_clause);
}

void TLzPlSql_bounds_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // _stCollection decides the form: set means INDICES OF or VALUES OF, null means a plain
        // low .. high range.
        if (_stCollection) {
            PlsqlVisitToken(_stIndices ? _stIndices : _stValues, pVisitor);
            PlsqlVisitToken(_stOf, pVisitor);
            PlsqlVisitToken(_stCollection, pVisitor);
            // Without BETWEEN there are no bounds to visit. The return leaves only the lambda, so
            // control goes back to LzIterateFrame.
            if (!_stBetween)
                return;
            PlsqlVisitToken(_stBetween, pVisitor);
        }
        PlsqlVisitNode(_ndLowerBound, pVisitor);
        PlsqlVisitToken(_stCollection ? _stAnd : _stDoubleDot, pVisitor);
        PlsqlVisitNode(_ndHigherBound, pVisitor);
    });
}

std::u16string TLzPlSql_bounds_clause::GetAsText()
{
    if (!_stCollection)
        return NodeText(_ndLowerBound) + u" " + PlsqlText(_stDoubleDot) + u" " + NodeText(_ndHigherBound);
    // Gives for example INDICES OF t BETWEEN 1 AND 5, or VALUES OF t when _stBetween is null.
    // _stIndices wins if both keywords are set.
    std::u16string s = PlsqlText(_stIndices ? _stIndices : _stValues) + u" " + PlsqlText(_stOf) + u" " + _stCollection->SourceCode;
    if (_stBetween)
        s += u" " + _stBetween->SourceCode + u" " + NodeText(_ndLowerBound) + u" " + PlsqlText(_stAnd) + u" " +
             NodeText(_ndHigherBound);
    return s;
}

void TLzPlSql_bounds_clause::ppv3_subnodes()
{
    if (_ndLowerBound)
        _ndLowerBound->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_ndHigherBound)
        _ndHigherBound->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int TLzPlSql_bounds_clause::DoParse(TCustomSqlStatement* pSql)
{
    TLzPlsql_Node::DoParse(pSql);
    // Both bounds can be null, as in INDICES OF t without BETWEEN, so PlsqlParseExpr is relied on
    // to accept a null node.
    PlsqlParseExpr(_ndLowerBound, pSql, elplsqlexpr);
    PlsqlParseExpr(_ndHigherBound, pSql, elplsqlexpr);
    return 0;
}

int TLzPlSql_bounds_clause::ResetNodes()
{
    _ndLowerBound = _ndHigherBound = nullptr;
    _stDoubleDot = _stIndices = _stOf = _stCollection = _stBetween = _stAnd = _stValues = nullptr;
    return TLzPlsql_Node::ResetNodes();
}

// ---------------------------------------------------------------------------------- FORALL

TLzPlsql_ForallStmt::TLzPlsql_ForallStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ForallStmt);
    SqlStatementType = sstPlsql_ForallStmt;
}

// A label written in front of FORALL is visited too, so that no token of the input is lost.
void TLzPlsql_ForallStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeaderLabel(pVisitor);
        // FORALL and IN are raw tokens 0 and 1. The index, SAVE and EXCEPTIONS sit in fields, so
        // leaving out the optional words moves no raw token.
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(_for_ColIdnodename, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitNode(bounds_clause, pVisitor);
        PlsqlVisitToken(_stSave, pVisitor);
        PlsqlVisitToken(_stExceptions, pVisitor);
        PlsqlVisitNode(_selectstmt, pVisitor);
    });
}

std::u16string TLzPlsql_ForallStmt::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    std::u16string s = HeaderLabelText() + PlsqlText(PlsqlRaw(this, 0)) + u" " + PlsqlText(_for_ColIdnodename) + u" " +
                       PlsqlText(PlsqlRaw(this, 1)) + u" " + NodeText(bounds_clause);
    if (_stSave)
        s += u" " + _stSave->SourceCode + u" " + PlsqlText(_stExceptions);
    return EnsureTrailingLineBreak(s) + Blanks(indent) + IndentLines(NodeText(_selectstmt), indent);
}

void TLzPlsql_ForallStmt::ppv3_subnodes()
{
    if (bounds_clause)
        bounds_clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_selectstmt)
        _selectstmt->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

int TLzPlsql_ForallStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (bounds_clause)
        bounds_clause->DoParse(this);
    // A body that is a statement is parsed with this FORALL as its enclosing statement, and its
    // result is returned. For another kind of node, or null, the base result stands.
    if (auto* s = dynamic_cast<TCustomSqlStatement*>(_selectstmt))
        return s->DoParseStatement(this);
    return r;
}

int TLzPlsql_ForallStmt::ResetNodes()
{
    _for_ColIdnodename = nullptr;
    _selectstmt = nullptr;
    if (bounds_clause)
        bounds_clause->ResetNodes();
    return TLzPlsql_Stmt::ResetNodes();
}

// --------------------------------------------------------------------------------- printers

void TLzPlsql_ElsifStmt::CreatePP()
{
    // Calling this again keeps the printer already attached; the other CreatePP methods follow the
    // same rule.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ElsifStmtPP(this));
}

void TLzPlsql_IfStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_IfStmtPP(this));
}

void TLzPlsql_LoopStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_LoopStmtPP(this));
}

void TLzPlsql_ForallStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ForallStmtPP(this));
}
