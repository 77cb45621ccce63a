// The DB2 control statement printers (Db2Printers.h).
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "model/StatementList.h"
#include "dialects/db2/Db2PrintLayout.h"
#include "dialects/db2/Db2Printers.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

using namespace Db2Layout;

namespace {

// WHEN condition THEN, the arm's statements as a block.
std::u16string CaseArm(_TDb2CaseStmtWhenClause* arm)
{
    // The arm's statements hang on the tree node itself, whereas the main bodies of loops and IF
    // come from the statement object.
    std::u16string s = PPTok(arm->_stWhen);
    Aligned(s, PPNode(arm->_ndCondition));
    PPAppendWord(s, arm->_stThen);
    Block(s, StatementList(arm->SqlStatements));
    return s;
}

// The WHEN arms one a line, then ELSE and its statements as a block.
std::u16string CaseBranches(_TDb2CaseBranches* branches)
{
    std::u16string s;
    if (!branches)
        return s;
    // The list is tested inside the loop condition, so a CASE without a WHEN list still goes on to
    // its ELSE. Nodes of another class are passed over.
    for (int i = 0; branches->_lstWhenlist && i < branches->_lstWhenlist->Count(); ++i)
        if (auto* arm = dynamic_cast<_TDb2CaseStmtWhenClause*>(branches->_lstWhenlist->NodeAt(i)))
            s = (s.empty() ? s : EnsureTrailingLineBreak(s)) + CaseArm(arm);
    if (TLz_DummyNode* e = branches->_ndCaseDefault) {
        // ELSE itself is kept as token1 of a holder, while its statements lie in a separate list
        // of the branches node.
        s = (s.empty() ? s : EnsureTrailingLineBreak(s)) + PPTok(e->token1);
        Block(s, StatementList(branches->ElseSqlStatements));
    }
    return s;
}

// ELSEIF condition THEN, the branch's statements as a block.
std::u16string ElseIf(_TDb2ElseIf* branch)
{
    std::u16string s = PPTok(branch->_stElseIf);
    Aligned(s, PPNode(branch->_ndCondition));
    PPAppendWord(s, branch->_stThen);
    Block(s, StatementList(branch->SqlStatements));
    return s;
}

std::u16string Jump(TCustomSqlStatement& st)
{
    // ITERATE, LEAVE and GOTO share this shape of one word and one name. As in the other printers
    // that cast the root, a root of another class gives empty text, without even the semicolon.
    auto* root = dynamic_cast<_TDb2JumpStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stWord);
    PPAppendWord(s, root->_stName);
    return s + Semicolon(st);
}

// WHILE, REPEAT and LOOP: [label] word ... END word [label].
std::u16string Loop(TDb2LoopStmtBase& st, bool whileForm, bool repeatForm)
{
    auto* root = dynamic_cast<_TDb2LoopStmtBase*>(st.Root());
    if (!root)
        return {};
    std::u16string s = Label(root) + PPTok(root->_stWord);
    // _stDoUntil holds DO for WHILE and UNTIL for REPEAT, so the two flags decide on which side of
    // the body that word and the condition are printed. WHILE gives condition, DO, body; REPEAT
    // gives body, UNTIL, condition. LOOP sets neither flag and prints no condition.
    if (whileForm) {
        Aligned(s, PPNode(root->_ndSearchCondition));
        PPAppendWord(s, root->_stDoUntil);
    }
    Block(s, StatementList(st.SqlStatements.get()));
    if (repeatForm) {
        NewLine(s, PPTok(root->_stDoUntil));
        Aligned(s, PPNode(root->_ndSearchCondition));
    }
    NewLine(s, PPTok(root->_stEnd));
    PPAppendWord(s, root->_stEndWord);
    EndLabel(s, root);
    return s + Semicolon(st);
}

}  // namespace

std::u16string TDb2CallStmtPP::PrintParsed(TDb2CallStmt& st)
{
    auto* root = dynamic_cast<_TDb2CallStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stCall);
    PPAppendWord(s, PPNode(root->_ndCallName));
    PPAppendWord(s, root->_stLparen);
    if (root->_lstExprList && root->_lstExprList->Count() > 0) {
        // The space is added before the line is measured, so that the later arguments of the
        // stacked list line up under the first one and not under the parenthesis.
        s += u" ";
        s += IndentLines(Stacked(root->_lstExprList), LastLineLength(s));
        PPAppendWord(s, root->_stRparen);
    } else {
        // Without arguments the closing parenthesis is joined directly, which gives () with no
        // space inside.
        s += PPTok(root->_stRparen);
    }
    return s + Semicolon(st);
}

std::u16string TDb2CaseStmtPP::PrintParsed(TDb2CaseStmt& st)
{
    auto* root = dynamic_cast<_TDb2CaseStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stCase);
    PPAppendWord(s, PPNode(root->_ndExpr));
    // The simple and the searched form keep their branches in different fields but print alike;
    // what sets the simple form apart is the expression after CASE.
    if (root->_ndSimpleWhenClause)
        Block(s, CaseBranches(root->_ndSimpleWhenClause));
    if (root->_ndSearchedWhenClause)
        Block(s, CaseBranches(root->_ndSearchedWhenClause));
    NewLine(s, PPTok(root->_stEnd));
    PPAppendWord(s, root->_stEndCase);
    return s + Semicolon(st);
}

std::u16string TDb2ForStmtPP::PrintParsed(TDb2ForStmt& st)
{
    auto* root = dynamic_cast<_TDb2ForStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = Label(root) + PPTok(root->_stFor);
    PPAppendWord(s, root->_stLoopname);
    PPAppendWord(s, root->_stAs);
    // The cursor part is optional and forms a block of its own between the loop name and the
    // query, for example c1 CURSOR WITH HOLD FOR.
    if (root->_stCursorName) {
        std::u16string c = PPTok(root->_stCursorName);
        PPAppendWord(c, root->_stCursor);
        if (root->_stWith) {
            PPAppendWord(c, root->_stWith);
            PPAppendWord(c, root->_stHold);
        }
        PPAppendWord(c, root->_stCursorFor);
        Block(s, c);
    }
    // The rest is put together from the inside out: DO with the statements below it becomes a
    // block under the query, and the query with that block becomes a block under FOR. END FOR is
    // added to the outer text afterwards, which brings it back to the level of FOR.
    std::u16string d = PPTok(root->_stDo);
    NewLine(d, StatementList(st.SqlStatements.get()));
    std::u16string q = Child(st.SelectStmt.get());
    Block(q, d);
    Block(s, q);
    NewLine(s, PPTok(root->_stEnd));
    PPAppendWord(s, root->_stEndFor);
    EndLabel(s, root);
    return s + Semicolon(st);
}

std::u16string TDb2IfStmtPP::PrintParsed(TDb2IfStmt& st)
{
    auto* root = dynamic_cast<_TDb2IfStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stIf);
    Aligned(s, PPNode(root->_ndSearchCondition));
    PPAppendWord(s, root->_stThen);
    Block(s, StatementList(st.ThenSqlStatements.get()));
    // ELSEIF branches come from the parse tree with their own statements, while the THEN and ELSE
    // bodies are read from the statement object. A missing list simply means no branches.
    for (int i = 0; root->_lstIfElseStmt && i < root->_lstIfElseStmt->Count(); ++i)
        if (auto* branch = dynamic_cast<_TDb2ElseIf*>(root->_lstIfElseStmt->NodeAt(i)))
            NewLine(s, ElseIf(branch));
    if (root->_ndElseStmt) {
        NewLine(s, PPTok(root->_ndElseStmt->token1));
        Block(s, StatementList(st.ElseSqlStatements.get()));
    }
    NewLine(s, PPTok(root->_stEnd));
    PPAppendWord(s, root->_stEndIf);
    return s + Semicolon(st);
}

// The two flags are whileForm and repeatForm, in that order; at most one of them may be true, or
// the condition would be printed twice.
std::u16string TDb2WhileStmtPP::PrintParsed(TDb2WhileStmt& st) { return Loop(st, true, false); }
std::u16string TDb2RepeatStmtPP::PrintParsed(TDb2RepeatStmt& st) { return Loop(st, false, true); }
std::u16string TDb2LoopStmtPP::PrintParsed(TDb2LoopStmt& st) { return Loop(st, false, false); }
std::u16string TDb2IterateStmtPP::PrintParsed(TDb2IterateStmt& st) { return Jump(st); }
std::u16string TDb2LeaveStmtPP::PrintParsed(TDb2LeaveStmt& st) { return Jump(st); }
std::u16string TDb2GotoStmtPP::PrintParsed(TDb2GotoStmt& st) { return Jump(st); }

std::u16string TDb2ReturnStmtPP::PrintParsed(TDb2ReturnStmt& st)
{
    auto* root = dynamic_cast<_TDb2ReturnStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stReturn);
    Aligned(s, PPNode(root->_ndExpr));
    // A returned query is a child statement, held by the statement object and not by the root, so
    // it is printed apart from the expression.
    Aligned(s, Child(st.SelectStmt.get()));
    return s + Semicolon(st);
}

std::u16string TDb2SetVariableStatementPP::PrintParsed(TDb2SetVariableStatement& st)
{
    auto* root = dynamic_cast<_TDb2SetVariableStatement*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stSet);
    // Kind 1 has a parsed list and is stacked one item below the other. Any other kind is replayed
    // from its raw tokens, leaving out SET because it has already been written above.
    if (root->_kind == 1)
        Aligned(s, Stacked(root->_lstExprList));
    else
        for (int i = 0; i < root->RawTokenCount(); ++i)
            if (TSourceToken* t = root->RawToken(i); t && IsSolidTokenType(t->TokenType) && t != root->_stSet)
                PPAppendWord(s, t);
    return s + Semicolon(st);
}

std::u16string TDb2SignalStatementPP::PrintParsed(TDb2SignalStatement& st)
{
    auto* root = dynamic_cast<_TDb2SignalStatement*>(st.Root());
    if (!root)
        return {};
    // The first word is printed from its token because TDb2Dialect::Classify gives SIGNAL and
    // RESIGNAL the same statement type.
    std::u16string s = PPTok(root->_stSignal);
    // The three tokens are written in source order: SQLSTATE, VALUE, then the state itself. The
    // condition name, the other way to say what is raised, follows outside this test.
    if (root->_stSqlState)
        for (TSourceToken* t : {root->_stSqlState, root->_stValue, root->_stSqlStateValue})
            PPAppendWord(s, t);
    PPAppendWord(s, root->_stConditionName);
    if (TLz_DummyNode* info = root->_ndSignalInformation) {
        // The holder's own words come first and the node it carries in node1 after them.
        PPAppendWord(s, HolderWords(info));
        PPAppendWord(s, PPNode(info->node1));
    }
    return s + Semicolon(st);
}

std::u16string TDb2OpenCursorStmtPP::PrintParsed(TDb2OpenCursorStmt& st)
{
    auto* root = dynamic_cast<_TDb2OpenCursorStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stOpen);
    PPAppendWord(s, root->_stCursorName);
    // Both forms of USING stay on the line of OPEN: the list of names, or DESCRIPTOR with its
    // name. A descriptor is looked at only when USING is present.
    if (root->_stUsing) {
        PPAppendWord(s, root->_stUsing);
        PPAppendWord(s, ListToPrettyText(root->_lstNames, false));
        if (root->_stDescriptor) {
            PPAppendWord(s, root->_stDescriptor);
            PPAppendWord(s, root->_stDescriptorName);
        }
    }
    return s + Semicolon(st);
}

std::u16string TDb2FetchCursorStmtPP::PrintParsed(TDb2FetchCursorStmt& st)
{
    auto* root = dynamic_cast<_TDb2FetchCursorStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stFetch);
    PPAppendWord(s, root->_stFrom);
    PPAppendWord(s, root->_stCursorName);
    // INTO and USING are tested independently, and each starts a new line, unlike in OPEN.
    if (root->_stInto) {
        NewLine(s, PPTok(root->_stInto));
        PPAppendWord(s, ListToPrettyText(root->_lstNames, false));
    }
    if (root->_stUsing) {
        NewLine(s, PPTok(root->_stUsing));
        PPAppendWord(s, root->_stDescriptor);
        PPAppendWord(s, root->_stDescriptorName);
    }
    return s + Semicolon(st);
}

std::u16string TDb2CloseCursorStmtPP::PrintParsed(TDb2CloseCursorStmt& st)
{
    auto* root = dynamic_cast<_TDb2CloseCursorStmt*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stClose);
    PPAppendWord(s, root->_stCursorName);
    // WITH brings its RELEASE word along; neither is printed without the other's test on WITH.
    if (root->_stWith) {
        PPAppendWord(s, root->_stWith);
        PPAppendWord(s, root->_stRelease);
    }
    return s + Semicolon(st);
}

std::u16string TDb2DummyStmtPP::PrintParsed(TDb2DummyStmt& st)
{
    std::u16string s;
    // No particular root class is required here, since only the raw tokens are used. With no root
    // the result is just what Semicolon gives.
    TLz_Node* root = st.Root();
    // Solid tokens are joined by single spaces, so the line breaks of the source are not kept. The
    // statement's own semicolon is skipped because Semicolon adds it at the end; otherwise it
    // would appear twice.
    for (int i = 0; root && i < root->RawTokenCount(); ++i)
        if (TSourceToken* t = root->RawToken(i); t && IsSolidTokenType(t->TokenType) && t != st._semicolon)
            s += (s.empty() ? u"" : u" ") + PPTok(t);
    return s + Semicolon(st);
}
