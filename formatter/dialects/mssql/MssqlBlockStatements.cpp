/*
 * Turns the parse nodes of BEGIN...END blocks and of IF and WHILE into statement objects, then
 * rebuilds their text, walks them for visitors and sets their line breaks and indents.
 * DoParseStatement must run first: it has the branch and body wrappers create the child statements
 * that the other methods use. The base class checks that the root is of the expected kind and
 * finds the first and last tokens. Semicolons need the most care, since one may belong to a
 * statement, to its block or to nobody, and the helpers here decide which token carries the break.
 */
#include "dialects/mssql/MssqlBlockStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "dialects/mssql/MssqlRoutineStatements.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"

namespace {

// Many of the tokens passed here are optional parts of a node, so null is accepted and ignored.
void BreakBefore(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

void BreakAfter(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakafter(1);
}

// The statement a branch wrapper made.
TCustomSqlStatement* BranchStatement(_TMssqlStmt* branch) { return branch ? branch->_sqlstmt.get() : nullptr; }

// A branch's statement is laid out on its own line, indented; a block may stay on the line of
// its IF, WHILE or ELSE.
void LayOutBranch(TLz_Node* parent, _TMssqlStmt* branch, bool isElse)
{
    TCustomSqlStatement* s = BranchStatement(branch);
    if (!s)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // These defaults suit a single statement; a block replaces both. With the left style off, for
    // instance, BEGIN stays on the line of its IF and takes the right style's indent size.
    bool newLine = true;
    int indent = o.BEStyle_IfElseSingleStmtIndentSize();
    if (dynamic_cast<TMssqlBlock*>(s)) {
        newLine = o.BEStyle_Block_leftBEOnNewline();
        indent = newLine ? o.BEStyle_Block_leftBEIndentSize() : o.BEStyle_Block_rightBEIndentSize();
    }
    if (isElse) {
        // ELSE IF continues on the ELSE line.
        if (dynamic_cast<TMssqlIfElse*>(s))
            newLine = false;
        s->ppv3(parent, newLine, indent, 0, nullptr, elifstmt);
    } else {
        s->ppv3(parent, newLine, indent, indent, nullptr, elifstmt);
    }
    // This has to follow ppv3, because it moves the break found before the statement's first token
    // and does nothing while that break is zero.
    MssqlKeepOpeningSemicolon(*s);
}

std::u16string Text(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

// A body statement ends at its ";" (the query classes do not count it as theirs).
TSourceToken* StatementEnd(TCustomSqlStatement* s) { return s->SemiColonEnded ? s->SemiColonEnded : s->EndToken(); }

// The trigger a statement stands in, up the chain of enclosing statements; nil outside one.
TMssqlCreateTrigger* EnclosingTrigger(TCustomSqlStatement* s)
{
    // The search starts at the owner, so the statement itself is not tested, and the nearest
    // trigger wins. An owner that is not a TCustomSqlStatement ends it with nullptr.
    for (TLzNodeStatement* o = s ? s->OwnerStmt() : nullptr; o;) {
        auto* st = dynamic_cast<TCustomSqlStatement*>(o);
        if (!st)
            return nullptr;
        if (auto* trigger = dynamic_cast<TMssqlCreateTrigger*>(st))
            return trigger;
        o = st->OwnerStmt();
    }
    return nullptr;
}

// The column of each UPDATE ( column ) of a trigger's update test is a field of the trigger's
// table. Only the UPDATE calls name such columns: a call inside a parenthesised term of the test
// is an ordinary expression.
void MarkUpdatedColumns(TCustomSqlStatement* ifStatement, TLzCustomExpression* test)
{
    TMssqlCreateTrigger* trigger = EnclosingTrigger(ifStatement);
    // Outside a trigger there is no table the column could belong to, so nothing is marked.
    if (!trigger || !test)
        return;
    test->PreOrderTraverse([trigger, ifStatement](TLz_Node* n, bool) {
        if (!MssqlIsUpdateCall(n))
            return true;
        // The static_cast relies on MssqlIsUpdateCall having accepted this node as an expression.
        auto* call = dynamic_cast<TLz_FuncCall*>(static_cast<TLzCustomExpression*>(n)->lexpr);
        auto* column = call && call->args && call->args->Count() > 0
                           ? dynamic_cast<TLzCustomExpression*>(call->args->NodeAt(0)) : nullptr;
        // Only a plain or dotted name counts as a column. The last token of the name is taken, so
        // t.price marks price.
        auto* name = column && column->oper == Expr_Attr ? dynamic_cast<TLz_Attr*>(column->lexpr) : nullptr;
        if (TSourceToken* t = name ? name->GetLastToken() : nullptr) {
            t->DBObjType = ttObjField;
            t->Location = elcreatetriggerTableName;
            // The token gets its type and location before the event, so a handler sees it already
            // classified and paired with the trigger's table.
            trigger->DoOnFieldTokenEvent(ifStatement, t, trigger->FTableToken, true);
        }
        return true;
    });
}

// A ";" the grammar passed over, typed right after a statement's end (";;"), stays on its line:
// the break after the statement goes after it.
TSourceToken* TrailingSemicolon(TSourceToken* end)
{
    // Returns the given token itself whenever no stray semicolon is found, so the result is not
    // null for a valid argument.
    TSourceTokenList* list = end->Container;
    if (!list)
        return end;
    int k = end->posinlist + 1;
    // Only ttWhiteSpace tokens are passed over; a token of another type between the two stops the
    // search.
    while (k < list->Count() && list->GetItem(k)->TokenType == ttWhiteSpace)
        ++k;
    TSourceToken* next = k < list->Count() ? list->GetItem(k) : nullptr;
    if (!next || next->TokenType != ttSemicolon2 || next->TokenStatus != tsIgnoreByYacc)
        return end;
    // With the end at position 7 and the semicolon at 8, k equals 8 and the space between them is
    // removed. If white space was typed at 8, k is 9 and the spacing is left alone.
    if (k == end->posinlist + 1)
        end->Setpp_spaceafter(0);
    return next;
}

}  // namespace

// ---- TMssqlStatement

TMssqlStatement::TMssqlStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TCustomSqlStatement(pDbVendor), FTag(tag)
{
    SqlStatementType = type;
}

TSourceToken* TMssqlStatement::GetStartToken()
{
    // A statement with its own token list is bounded by that list. One with an empty list takes
    // its bounds from its parse node instead.
    if (SourceTokenList()->Count() > 0)
        return TCustomSqlStatement::GetStartToken();
    TLz_Node* root = Root();
    return root ? root->StartToken() : nullptr;
}

TSourceToken* TMssqlStatement::GetEndToken()
{
    if (SourceTokenList()->Count() > 0)
        return TCustomSqlStatement::GetEndToken();
    // The closing semicolon is preferred to the node's last token, so the statement's range
    // includes it.
    if (SemiColonEnded)
        return SemiColonEnded;
    TLz_Node* root = Root();
    return root ? root->EndToken() : nullptr;
}

TLz_Node* TMssqlStatement::OwnRoot() const
{
    TLz_Node* root = Root();
    // A root of another kind is treated like a missing one. The methods below use this as their
    // guard before they cast or read node fields.
    return root && root->Nodetype() == FTag ? root : nullptr;
}

int TMssqlStatement::ParseOwnRootOnly(TCustomSqlStatement* pSql)
{
    // The base class parses first, as the root is looked up afterwards. The result is -1 for a
    // missing or foreign root and 0 otherwise.
    TCustomSqlStatement::DoParseStatement(pSql);
    TLz_Node* node = OwnRoot();
    if (!node)
        return -1;
    SemiColonEnded = node->stTA();
    return 0;
}

void MssqlBodyLineBreaks(TLzStatementList& body)
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TCustomSqlStatement* prevRun = nullptr;
    for (int i = 0; i < body.Count(); ++i) {
        TCustomSqlStatement* s = body.GetStatement(i);
        if (!s)
            continue;
        // A ";" typed right after the statement's own stays against it, whatever follows.
        TSourceToken* ownEnd = StatementEnd(s);
        // This is null exactly when ownEnd is null, so the test of ownEnd below also covers the
        // use of last.
        TSourceToken* last = ownEnd ? TrailingSemicolon(ownEnd) : nullptr;
        // Two line breaks make one blank line. The last statement of the body gets none, and a
        // break already set on the statement's end is respected.
        if (i + 1 < body.Count() && o.InsertBlankLineInBatchSqls() && ownEnd && ownEnd->pp_linebreakafter() == 0)
            last->Setpp_linebreakafter(2);
        if (!o.NoEmptyLinesBetweenMultiSetStmts())
            continue;
        const bool runMember = dynamic_cast<TMssqlSet*>(s) || dynamic_cast<TMssqlDeclare*>(s);
        // Neighbours of the same kind close up again. For SET, SET, SELECT, the first turn puts 2
        // after the first SET; the second turn lowers that to 1 and puts 2 after the second SET,
        // which keeps it because SELECT is no run member.
        if (runMember && prevRun && prevRun->SqlStatementType == s->SqlStatementType)
            if (TSourceToken* end = StatementEnd(prevRun))
                end->Setpp_linebreakafter(1);
        // Any other statement ends the run, so two SETs with a SELECT between them are not joined,
        // nor is a SET with a DECLARE.
        prevRun = runMember ? s : nullptr;
    }
}

void MssqlKeepOpeningSemicolon(TCustomSqlStatement& s)
{
    TSourceToken* first = s.StartToken();
    TSourceTokenList* list = first ? first->Container : nullptr;
    // Without a break before the first token there is nothing to hand over.
    if (!list || first->pp_linebreakbefore() == 0)
        return;
    int k = first->posinlist - 1;
    while (k >= 0 && list->GetItem(k)->TokenType == ttWhiteSpace)
        --k;
    TSourceToken* semicolon = k >= 0 ? list->GetItem(k) : nullptr;
    if (!semicolon || semicolon->TokenType != ttSemicolon2 || semicolon->TokenStatus != tsIgnoreByYacc)
        return;
    // The semicolon takes over the break and the indent, and only then are they cleared on the
    // first token. With a break of 1 and 4 spaces before WITH, the semicolon gets 1 and 4 and WITH
    // gets 0 and 0, so ";WITH" starts the line as one piece.
    semicolon->Setpp_linebreakbefore(first->pp_linebreakbefore());
    semicolon->Setpp_spacebefore(first->pp_spacebefore());
    first->Setpp_linebreakbefore(0);
    first->Setpp_spacebefore(0);
}

// ---- TMssqlBlock

TMssqlBlock::TMssqlBlock(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlBlock, T_MssqlBlock) {}

// The list only borrows its statements; each is held by the _sqlstmt of its wrapper node.
TMssqlBlock::~TMssqlBlock() { FSqlStatements.Clear(); }

void TMssqlBlock::ResetModel()
{
    // The borrowed pointers go before the base class resets, so that none outlives the model it
    // came from.
    FSqlStatements.Clear();
    TCustomSqlStatement::ResetModel();
}

int TMssqlBlock::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlBlock*>(OwnRoot());
    if (!node)
        return -1;
    try {
        // A block without a statement section is valid: the loop does not run and the result is
        // still 0.
        for (int i = 0; node->_procSect && i < node->_procSect->Count(); ++i) {
            auto* wrapper = dynamic_cast<_TMssqlStmt*>(node->_procSect->NodeAt(i));
            if (!wrapper)
                continue;
            // The event handlers are copied first so that they are in place while the wrapper
            // parses its statement.
            wrapper->CopyTokenEvents(this);
            wrapper->DoParse(this);
            if (TCustomSqlStatement* s = wrapper->_sqlstmt.get()) {
                // The semicolon recorded on the wrapped node replaces whatever the statement had,
                // even with null. The layout code later relies on it to find the statement's end.
                s->SemiColonEnded = wrapper->_sqlstmtnode ? wrapper->_sqlstmtnode->stTA() : nullptr;
                FSqlStatements.Add(s);
            }
        }
        // An earlier value stays when the node carries no semicolon.
        if (node->stTA())
            SemiColonEnded = node->stTA();
    } catch (const std::exception&) {
        // Statements added before the exception stay in the list, so the return value is what
        // tells a caller that the body is incomplete.
        return -1;
    }
    return 0;
}

void TMssqlBlock::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlBlock*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = node->_stSemiColon ? u"begin;" : u"begin";
    s += u"\r\n";
    // At most the words present are written, each on a line of its own after "begin": BEGIN TRY
    // gives "begin", then " TRY". The semicolon that follows the word goes with it.
    for (TSourceToken* word : {node->_stTry1, node->_stCatch1})
        if (word)
            s += u" " + word->AsText() + (node->_stSemiColon2 ? u";" : u"") + u"\r\n";
    for (int i = 0; i < FSqlStatements.Count(); ++i) {
        TCustomSqlStatement* st = FSqlStatements.GetStatement(i);
        s += st->AsText();
        // A nested block writes its own semicolon and sets MyTag to 1 on it, so it must not be
        // added again here. This is why the child's text is taken before the test.
        if (st->SemiColonEnded && st->SemiColonEnded->MyTag != 1)
            s += st->SemiColonEnded->AsText();
        s += u"\r\n";
    }
    s += u"\r\nend";
    for (TSourceToken* word : {node->_stTry2, node->_stCatch2})
        if (word)
            s += u" " + word->AsText();
    if (SemiColonEnded) {
        s += SemiColonEnded->AsText();
        // Tells an enclosing block that this semicolon has been written.
        SemiColonEnded->MyTag = 1;
    }
    FSqlDesc = s;
}

void TMssqlBlock::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlBlock*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        // The visits follow the source order, from BEGIN with its optional words through the body
        // to END and the final semicolon.
        LzVisit(node->_stBegin, pVisitor);
        LzVisit(node->_stSemiColon, pVisitor);
        LzVisit(node->_stTry1, pVisitor);
        LzVisit(node->_stCatch1, pVisitor);
        LzVisit(node->_stSemiColon2, pVisitor);
        for (int i = 0; i < FSqlStatements.Count(); ++i) {
            TCustomSqlStatement* st = FSqlStatements.GetStatement(i);
            st->Iterate(pVisitor);
            // The same mark as in BuildSqlDesc keeps a nested block's semicolon from being visited
            // twice, so the child has to be iterated first.
            if (st->SemiColonEnded && st->SemiColonEnded->MyTag != 1)
                LzVisit(st->SemiColonEnded, pVisitor);
        }
        LzVisit(node->_stEnd, pVisitor);
        LzVisit(node->_stTry2, pVisitor);
        LzVisit(node->_stCatch2, pVisitor);
        if (SemiColonEnded) {
            LzVisit(SemiColonEnded, pVisitor);
            SemiColonEnded->MyTag = 1;
        }
    });
}

void TMssqlBlock::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlBlock*>(OwnRoot());
    if (!node)
        return;
    BreakBefore(node->_stBegin);
    // As the branch of an IF or WHILE, the block may stay on that line, which takes back the break
    // just set.
    if (node->_stBegin && Locations().Contains(elifstmt) && !GlobalFmtOpt->BEStyle_Block_leftBEOnNewline())
        node->_stBegin->Setpp_linebreakbefore(0);
    TSourceToken* word = node->_stTry1 ? node->_stTry1 : node->_stCatch1;
    // The break goes after the last token of the header: after the semicolon in "BEGIN TRY;",
    // after TRY without one, and after BEGIN in a plain block.
    if (word)
        BreakAfter(node->_stSemiColon2 ? node->_stSemiColon2 : word);
    else
        BreakAfter(node->_stSemiColon ? node->_stSemiColon : node->_stBegin);
    MssqlBodyLineBreaks(FSqlStatements);
    BreakBefore(node->_stEnd);
}

void TMssqlBlock::ppv3_subnodes()
{
    if (!OwnRoot())
        return;
    for (int i = 0; i < FSqlStatements.Count(); ++i)
        if (TCustomSqlStatement* s = FSqlStatements.GetStatement(i)) {
            s->ppv3(this, true, GlobalFmtOpt->BEStyle_BlockIndentSize(), 0, nullptr, elUnknown);
            // The child's first token has its break and indent by now, and both may have to move
            // to a semicolon typed before it.
            MssqlKeepOpeningSemicolon(*s);
        }
}

// ---- TMssqlIfElse

TMssqlIfElse::TMssqlIfElse(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlIf, T_MssqlIfelse) {}

void TMssqlIfElse::ResetModel()
{
    // These point into the parse tree, so they are dropped before the base class resets.
    condition = nullptr;
    ifstmt = nullptr;
    elsestmt = nullptr;
    haselse = false;
    TCustomSqlStatement::ResetModel();
}

int TMssqlIfElse::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlIfElse*>(OwnRoot());
    if (!node)
        return -1;
    try {
        // The grammar keeps a trigger's UPDATE ( column ) test in a separate field; either way the
        // rest of the class sees one condition.
        condition = node->_condition ? node->_condition : node->_ndUpdateColumnExpr;
        if (auto* e = dynamic_cast<TLzCustomExpression*>(condition))
            e->doParse(this, elifcondition, true, nullptr);
        // Marking comes after doParse, so the type and location it gives the column tokens are the
        // ones that remain.
        if (condition && condition == node->_ndUpdateColumnExpr)
            MarkUpdatedColumns(this, dynamic_cast<TLzCustomExpression*>(condition));
        ifstmt = dynamic_cast<_TMssqlStmt*>(node->_ifstmt);
        elsestmt = dynamic_cast<_TMssqlStmt*>(node->_elsestmt);
        // A missing ELSE leaves a null pointer here, which the loop skips. The IF branch is parsed
        // first, in source order.
        for (_TMssqlStmt* branch : {ifstmt, elsestmt})
            if (branch) {
                branch->CopyTokenEvents(this);
                branch->DoParse(this);
            }
    } catch (const std::exception&) {
        return -1;
    }
    haselse = node->_haselse;
    // WHILE shares this class and this node; its body is held in ifstmt.
    iswhile = node->_iswhile;
    if (node->stTA())
        SemiColonEnded = node->stTA();
    return 0;
}

void TMssqlIfElse::BuildSqlDesc()
{
    TLz_Node* node = OwnRoot();
    if (!node)
        return;
    const std::u16string keyword = Text(node->RawToken(0));
    // Further lines of the condition line up behind the keyword: they move by 3 columns for IF and
    // by 6 for WHILE.
    std::u16string s = keyword + u" " + IndentLines(condition ? condition->AsText() : std::u16string(),
                                                   LastLineLength(keyword) + 1);
    const bool align = GlobalFmtOpt->AlignIFStatement();
    const int indent = GlobalFmtOpt->IndentLen();
    auto branchText = [](TCustomSqlStatement* st) {
        std::u16string t = st ? st->AsText() : std::u16string();
        // A block's text already ends with its semicolon, so only other statements have theirs
        // added.
        if (st && !dynamic_cast<TMssqlBlock*>(st) && st->SemiColonEnded)
            t += st->SemiColonEnded->AsText();
        return t;
    };
    const std::u16string first = branchText(BranchStatement(ifstmt));
    // With alignment on, the branch starts in the keyword's column; otherwise its first and
    // further lines all move by the configured indent.
    s = EnsureTrailingLineBreak(s) + (align ? first : std::u16string(indent, u' ') + IndentLines(first, indent));
    if (haselse) {
        const std::u16string e = EnsureTrailingLineBreak(EnsureTrailingLineBreak(s) + Text(node->RawToken(1)));
        const std::u16string second = branchText(BranchStatement(elsestmt));
        // The ELSE branch is indented by a fixed two columns, not by the configured indent used
        // above.
        s = e + (align ? second : u"  " + IndentLines(second, 2));
    }
    FSqlDesc = s;
}

void TMssqlIfElse::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_Node* node = OwnRoot();
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->RawToken(0), pVisitor);
        LzVisit(condition, pVisitor);
        LzVisit(ifstmt, pVisitor);
        TCustomSqlStatement* first = BranchStatement(ifstmt);
        // A block visits its semicolon in its own Iterate, so it is left out here.
        if (first && !dynamic_cast<TMssqlBlock*>(first))
            LzVisit(first->SemiColonEnded, pVisitor);
        if (haselse) {
            LzVisit(node->RawToken(1), pVisitor);
            LzVisit(elsestmt, pVisitor);
        }
    });
}

void TMssqlIfElse::ppv3_linebreak()
{
    TLz_Node* node = OwnRoot();
    // Only ELSE is handled at this point; the breaks before the branches are set by LayOutBranch.
    if (node && haselse)
        BreakBefore(node->RawToken(1));
}

void TMssqlIfElse::ppv3_subnodes()
{
    TLz_Node* node = OwnRoot();
    if (!node)
        return;
    if (condition)
        condition->ppv3(this, false, 0, 0, node->RawToken(0), elUnknown);
    LayOutBranch(this, ifstmt, false);
    if (haselse) {
        // The ELSE branch must be laid out before the correction below, which measures and moves
        // tokens that already have their places.
        LayOutBranch(this, elsestmt, true);
        // An ELSE IF laid out its condition as if its IF began the line; the IF stands after
        // the ELSE, so the condition's further lines move by that much.
        auto* nested = dynamic_cast<TMssqlIfElse*>(BranchStatement(elsestmt));
        TLz_Node* nestedRoot = nested ? nested->OwnRoot() : nullptr;
        // A branch that is no IF leaves nestedRoot null and needs no correction. Otherwise both
        // ends of the condition must exist, as they delimit the range to move.
        if (nestedRoot && nested->condition && nested->condition->StartToken() && nested->condition->EndToken()) {
            // In "ELSE IF" with one space the IF begins 5 columns after the ELSE, and the nested
            // condition's continuation lines must move right by that distance to stay under its
            // first line.
            const int shift = LzHLen(node->RawToken(1), nestedRoot->RawToken(0));
            if (shift > 0)
                LzAdjustOffset(nested->condition->StartToken(), nested->condition->EndToken(), nullptr, nullptr, true, shift, 0,
                               false);
        }
    }
}
