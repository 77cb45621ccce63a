/*
 * Turns the parse nodes of IF, CASE, LOOP, WHILE and REPEAT into statement objects that hold their
 * branches as child statements, and gives those objects their token visit, line breaks and layout.
 * DoParseStatement fills the branch bodies from the node's lists; Iterate and ppv3_subnodes then
 * read those bodies beside the node's tokens, so parsing has to come first. The three loops share
 * one implementation, and each describes its own words through LoopParts. A switch at the end maps
 * a node's tag to the statement class made for it.
 */
#include "dialects/mysql/MySQLControlStatements.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLPrinters.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "tree/CaseExpression.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

// A null node or one that is not an expression fails the cast and is passed over, so LOOP, which
// has no condition, can go through the same call.
void ParseCondition(TLz_Node* expr, TCustomSqlStatement* owner)
{
    if (auto* e = dynamic_cast<TLzCustomExpression*>(expr))
        e->doParse(owner, elmysqlunknown, true, nullptr);
}

// Gives null for an entry of another type, and the loops below skip such entries. The list must
// not be null and the index must lie below its Count.
template <class T>
T* NodeAtAs(TLz_List* list, int i)
{
    return dynamic_cast<T*>(list->NodeAt(i));
}

// A missing ELSE is a null node. These two turn it into a null list and a null word, so the
// callers need no test of their own.
TLz_List* ElseList(TLz_DummyNode* elseBranch) { return elseBranch ? elseBranch->list1 : nullptr; }
TSourceToken* ElseWord(TLz_DummyNode* elseBranch) { return elseBranch ? elseBranch->token1 : nullptr; }

// The statements a WHEN arm holds in its node's own list, which frees them.
void ClearArm(TLzCaseWhen* arm)
{
    // The list holds plain pointers, so each statement is deleted by hand while the list still
    // reaches it.
    for (int i = 0; i < arm->SqlStatements->Count(); ++i)
        delete arm->SqlStatements->NodeAt(i);
    // Must follow the deletes at once, as the list would otherwise keep pointers to freed
    // statements.
    arm->SqlStatements->Clear();
}

TCustomSqlStatement* ArmStatement(TLzCaseWhen* arm, int i)
{
    return dynamic_cast<TCustomSqlStatement*>(arm->SqlStatements->NodeAt(i));
}

}  // namespace

// The target list is tested before the statement is made, because a statement made without a list
// to hold it would have no owner. A node that yields no statement adds nothing.
void AddMySQLBranchStatement(TCustomSqlStatement* owner, TLz_Node* node, TLz_List* into)
{
    if (TCustomSqlStatement* s = into ? MakeMySQLChildStatement(owner, node) : nullptr)
        into->Add(s);
}

void AddMySQLBranchStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLz_List* into)
{
    for (int i = 0; nodes && i < nodes->Count(); ++i)
        AddMySQLBranchStatement(owner, nodes->NodeAt(i), into);
}

// ------------------------------------------------------------------------------------------ IF

TMySQLIfStmt::TMySQLIfStmt(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLIfStmt) {}

// Null when there is no root or the root is another kind of node. Each method that uses it tests
// for that before reading the node's fields.
_TMySQLIfStmt* TMySQLIfStmt::Node() const { return dynamic_cast<_TMySQLIfStmt*>(Root()); }

// An existing printer is kept, so calling this again neither replaces nor leaks one.
void TMySQLIfStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLIfStmtPP(this));
}

int TMySQLIfStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    // Both bodies are emptied before the node is looked at, so a statement without an IF node ends
    // with empty branches and not with those of an earlier parse.
    thenStmt->Clear();
    elseStmt->Clear();
    _TMySQLIfStmt* n = Node();
    if (!n) {
        IsParsed = true;
        return 0;
    }
    // A second parse starts from empty branches, so no statement is made twice.
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i)
        if (auto* e = NodeAtAs<_TMySQLElseIf>(n->_lstElseIf, i))
            e->sqlstmt->Clear();
    // Branches are filled in text order, and an exception skips the rest. If the second ELSEIF's
    // condition throws, the THEN statements and the first ELSEIF's stay, while the second ELSEIF
    // and ELSE remain empty. The statement still counts as parsed and 0 is returned.
    try {
        ParseCondition(n->_ndCondition, this);
        AddMySQLChildStatements(this, n->_lstStmt, *thenStmt);
        for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i)
            if (auto* e = NodeAtAs<_TMySQLElseIf>(n->_lstElseIf, i)) {
                ParseCondition(e->_ndCondition, this);
                AddMySQLChildStatements(this, e->_lstStmt, *e->sqlstmt);
            }
        AddMySQLChildStatements(this, ElseList(n->_ndElseStmt), *elseStmt);
    } catch (const std::exception&) {
        // The branches made so far stay.
    }
    IsParsed = true;
    return 0;
}

void TMySQLIfStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLIfStmt* n = Node();
    // The visits inside follow the order of the source text, so a token added to the node needs
    // its visit at the matching place. Without a node the frame is still entered, but no parts are
    // visited.
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stIf, pVisitor);
        LzVisit(n->_ndCondition, pVisitor);
        LzVisit(n->_stThen, pVisitor);
        VisitMySQLBody(*thenStmt, pVisitor);
        for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i)
            if (auto* e = NodeAtAs<_TMySQLElseIf>(n->_lstElseIf, i)) {
                LzVisit(e->_stElseIf, pVisitor);
                LzVisit(e->_ndCondition, pVisitor);
                LzVisit(e->_stThen, pVisitor);
                VisitMySQLBody(*e->sqlstmt, pVisitor);
            }
        // The ELSE word comes from the node, its statements from elseStmt, which DoParseStatement
        // filled from that same node.
        LzVisit(ElseWord(n->_ndElseStmt), pVisitor);
        VisitMySQLBody(*elseStmt, pVisitor);
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(n->_stEndif, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// For IF a THEN x; ELSEIF b THEN y; ELSE z; END IF; the breaks asked for here stand before ELSEIF,
// ELSE and END. THEN and the closing IF get none.
void TMySQLIfStmt::ppv3_linebreak()
{
    _TMySQLIfStmt* n = Node();
    if (!n)
        return;
    // IF's own branch follows IF; ELSEIF, ELSE and END start lines.
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i)
        if (auto* e = NodeAtAs<_TMySQLElseIf>(n->_lstElseIf, i))
            BreakBefore(e->_stElseIf);
    BreakBefore(ElseWord(n->_ndElseStmt));
    BreakBefore(n->_stEnd);
}

void TMySQLIfStmt::ppv3_subnodes()
{
    _TMySQLIfStmt* n = Node();
    if (!n)
        return;
    // Each condition is laid out against the keyword it belongs to, IF here and the branch's own
    // ELSEIF below, so a long condition in one branch does not depend on another.
    LayoutAfterKeyword(this, n->_ndCondition, n->_stIf);
    LayoutMySQLBody(this, *thenStmt);
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i)
        if (auto* e = NodeAtAs<_TMySQLElseIf>(n->_lstElseIf, i)) {
            LayoutAfterKeyword(this, e->_ndCondition, e->_stElseIf);
            LayoutMySQLBody(this, *e->sqlstmt);
        }
    LayoutMySQLBody(this, *elseStmt);
}

// ---------------------------------------------------------------------------------------- CASE

TMySQLCaseStmt::TMySQLCaseStmt(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLCaseStmt) {}

_TMysqlCaseStmt* TMySQLCaseStmt::Node() const { return dynamic_cast<_TMysqlCaseStmt*>(Root()); }

void TMySQLCaseStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLCaseStmtPP(this));
}

int TMySQLCaseStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    FelseStatements->Clear();
    _TMysqlCaseStmt* n = Node();
    if (!n) {
        IsParsed = true;
        return 0;
    }
    // All arms are emptied before the first is filled. If filling then stops at an exception, the
    // later arms are empty and do not show statements from an earlier parse.
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i)
        if (auto* arm = NodeAtAs<TLzCaseWhen>(n->_lstWhenClause, i))
            ClearArm(arm);
    try {
        // An arm's statements go straight into the list in its node, which is why Iterate and
        // ppv3_subnodes read them from the arm, while the ELSE branch has its own member.
        for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i)
            if (auto* arm = NodeAtAs<TLzCaseWhen>(n->_lstWhenClause, i))
                AddMySQLBranchStatements(this, arm->_lstStmt, arm->SqlStatements);
        AddMySQLChildStatements(this, ElseList(n->_ndCaseDefault), *FelseStatements);
    } catch (const std::exception&) {
        // The branches made so far stay.
    }
    IsParsed = true;
    return 0;
}

void TMySQLCaseStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMysqlCaseStmt* n = Node();
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stCase, pVisitor);
        LzVisit(n->_ndCaseArg, pVisitor);
        for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i)
            if (auto* arm = NodeAtAs<TLzCaseWhen>(n->_lstWhenClause, i)) {
                // An arm's raw tokens are read by position: number 0 stands before the WHEN
                // expression and number 1 between that expression and the arm's statements.
                LzVisit(arm->RawToken(0), pVisitor);
                LzVisit(arm->WhenExpr, pVisitor);
                LzVisit(arm->RawToken(1), pVisitor);
                for (int k = 0; k < arm->SqlStatements->Count(); ++k)
                    VisitMySQLChild(ArmStatement(arm, k), pVisitor);
            }
        LzVisit(ElseWord(n->_ndCaseDefault), pVisitor);
        VisitMySQLBody(*FelseStatements, pVisitor);
        LzVisit(n->_stEnd, pVisitor);
        // Whatever its name suggests, this token is visited after END and before the semicolon, in
        // the place of the closing word.
        LzVisit(n->_stIf, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLCaseStmt::ppv3_linebreak()
{
    _TMysqlCaseStmt* n = Node();
    if (!n)
        return;
    // Each arm starts its line at raw token 0, the word before its expression. The CASE word and
    // its argument get no break here.
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i)
        if (auto* arm = NodeAtAs<TLzCaseWhen>(n->_lstWhenClause, i))
            BreakBefore(arm->RawToken(0));
    BreakBefore(ElseWord(n->_ndCaseDefault));
    BreakBefore(n->_stEnd);
}

void TMySQLCaseStmt::ppv3_subnodes()
{
    _TMysqlCaseStmt* n = Node();
    if (!n)
        return;
    LayoutAfterKeyword(this, n->_ndCaseArg, n->_stCase);
    // The WHEN arms' statements are laid out as body children, as the ELSE branch's are.
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i)
        if (auto* arm = NodeAtAs<TLzCaseWhen>(n->_lstWhenClause, i)) {
            LayoutAfterKeyword(this, arm->WhenExpr, arm->RawToken(0));
            for (int k = 0; k < arm->SqlStatements->Count(); ++k)
                LayoutMySQLChild(this, ArmStatement(arm, k));
        }
    LayoutMySQLBody(this, *FelseStatements);
}

// ------------------------------------------------------------------ LOOP, WHILE and REPEAT

TMySQLLabelledLoopStmt::TMySQLLabelledLoopStmt(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TCustomMySQLStmt(pDbVendor, type), fTag(tag)
{
}

_TMySQLLabelledLoop* TMySQLLabelledLoopStmt::Node() const
{
    TLz_Node* r = Root();
    // The tag is compared as well as the type, so a WHILE node under a LOOP statement gives null
    // even though both nodes share the base class.
    return r && r->Nodetype() == fTag ? dynamic_cast<_TMySQLLabelledLoop*>(r) : nullptr;
}

int TMySQLLabelledLoopStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    FBody->Clear();
    if (_TMySQLLabelledLoop* n = Node()) {
        try {
            // The condition is parsed before the body for all loops, also for REPEAT, where it
            // stands after the body in the text. If it throws, the body stays empty.
            ParseCondition(LoopParts().expr, this);
            AddMySQLChildStatements(this, n->_lstStmt, *FBody);
        } catch (const std::exception&) {
            // The statements made so far stay.
        }
    }
    IsParsed = true;
    return 0;
}

void TMySQLLabelledLoopStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLLabelledLoop* n = Node();
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        // The flag exprAfterBody chooses between two orders. WHILE gives label, WHILE, condition,
        // DO, body, END, WHILE, end label; REPEAT gives label, REPEAT, body, UNTIL, condition,
        // END, REPEAT, end label. The condition's word therefore follows the condition in the
        // first case and precedes it in the second.
        const Parts p = LoopParts();
        LzVisit(n->_stStartLabel, pVisitor);
        LzVisit(p.word, pVisitor);
        if (!p.exprAfterBody) {
            LzVisit(p.expr, pVisitor);
            LzVisit(p.exprWord, pVisitor);
        }
        VisitMySQLBody(*FBody, pVisitor);
        if (p.exprAfterBody) {
            LzVisit(p.exprWord, pVisitor);
            LzVisit(p.expr, pVisitor);
        }
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(p.endWord, pVisitor);
        LzVisit(n->_stEndLabel, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLLabelledLoopStmt::ppv3_linebreak()
{
    _TMySQLLabelledLoop* n = Node();
    if (!n)
        return;
    const Parts p = LoopParts();
    // The start label stands alone on its line.
    if (n->_stStartLabel)
        BreakBefore(p.word);
    // UNTIL closes the body and starts a line; DO belongs to the loop's head and gets no break.
    if (p.exprAfterBody)
        BreakBefore(p.exprWord);
    BreakBefore(n->_stEnd);
}

void TMySQLLabelledLoopStmt::ppv3_subnodes()
{
    if (!Node())
        return;
    const Parts p = LoopParts();
    // WHILE's condition is laid out against the loop word, UNTIL's against UNTIL itself, each on
    // its own side of the body as in the text.
    if (!p.exprAfterBody)
        LayoutAfterKeyword(this, p.expr, p.word);
    LayoutMySQLBody(this, *FBody);
    if (p.exprAfterBody)
        LayoutAfterKeyword(this, p.expr, p.exprWord);
}

TMySQLLoopStmt::TMySQLLoopStmt(TDbVendor pDbVendor)
    : TMySQLLabelledLoopStmt(pDbVendor, sstMySQLLoopStmt, T_MySQLLoopStmt)
{
}

void TMySQLLoopStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLLoopStmtPP(this));
}

TMySQLLabelledLoopStmt::Parts TMySQLLoopStmt::LoopParts() const
{
    auto* n = dynamic_cast<_TMySQLLoopStmt*>(Node());
    // The values are matched to the fields of Parts by position: word, expr, exprWord,
    // exprAfterBody, endWord. A change to the order of those fields has to be made in all three
    // LoopParts.
    return n ? Parts{n->_stLoop, nullptr, nullptr, false, n->_stEndLoop} : Parts{};
}

TMySQLRepeatStmt::TMySQLRepeatStmt(TDbVendor pDbVendor)
    : TMySQLLabelledLoopStmt(pDbVendor, sstMySQLRepeatStmt, T_MySQLRepeatStmt)
{
}

void TMySQLRepeatStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLRepeatStmtPP(this));
}

TMySQLLabelledLoopStmt::Parts TMySQLRepeatStmt::LoopParts() const
{
    auto* n = dynamic_cast<_TMySQLRepeatStmt*>(Node());
    // The flag true places UNTIL and its condition behind the body in the visit, the breaks and
    // the layout.
    return n ? Parts{n->_stRepeat, n->_ndExpr, n->_stUntil, true, n->_stEndRepeat} : Parts{};
}

TMySQLWhileStmt::TMySQLWhileStmt(TDbVendor pDbVendor)
    : TMySQLLabelledLoopStmt(pDbVendor, sstMySQLWhileStmt, T_MySQLWhileStmt)
{
}

void TMySQLWhileStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLWhileStmtPP(this));
}

TMySQLLabelledLoopStmt::Parts TMySQLWhileStmt::LoopParts() const
{
    auto* n = dynamic_cast<_TMySQLWhileStmt*>(Node());
    return n ? Parts{n->_stWhile, n->_ndExpr, n->_stDo, false, n->_stEndWhile} : Parts{};
}

// ------------------------------------------------------------------------- the class table

TCustomMySQLStmt* NewMySQLBodyStatement(const TLz_Node* node)
{
    // The node must not be null. Just its tag is used: the new statement is not tied to the node
    // here, so the caller has to do that and takes ownership. A tag without a case gives null, so
    // a new statement class needs its line in this switch.
    switch (node->Nodetype()) {
    case T_MySQLBlock: return new TMySQLBlockStmt(DbVMysql);
    case T_MySQLDeclare: return new TMySQLDeclare(DbVMysql);
    case T_MySQLSet: return new TMySQLSet(DbVMysql);
    case T_MySQLOpenCursor: return new TMySQLOpenCursor(DbVMysql);
    case T_MySQLFetchCursor: return new TMySQLFetchCursor(DbVMysql);
    case T_MySQLReturn: return new TMySQLReturn(DbVMysql);
    case T_MySQLIfStmt: return new TMySQLIfStmt(DbVMysql);
    case T_MySQLCaseStmt: return new TMySQLCaseStmt(DbVMysql);
    case T_MySQLLoopStmt: return new TMySQLLoopStmt(DbVMysql);
    case T_MySQLWhileStmt: return new TMySQLWhileStmt(DbVMysql);
    case T_MySQLRepeatStmt: return new TMySQLRepeatStmt(DbVMysql);
    default: return nullptr;
    }
}
