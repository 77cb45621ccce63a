#include "dialects/db2/Db2Printers.h"
#include "dialects/db2/Db2PrintLayout.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "model/StatementList.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace Db2Layout {

int IndentLen() { return PPIndentLen(); }

// X on the next line, IndentLen blanks in, its further lines as far in.
void Block(std::u16string& t, const std::u16string& x)
{
    t = EnsureTrailingLineBreak(t) + PPBlanks(IndentLen()) + IndentLines(x, IndentLen());
}

// A blank and X, its further lines under its first character.
void Aligned(std::u16string& t, const std::u16string& x) { PPHangWord(t, x); }

void NewLine(std::u16string& t, const std::u16string& x) { t = EnsureTrailingLineBreak(t) + x; }

// A child statement's text (its printer's once it has one).
std::u16string Child(TCustomSqlStatement* s) { return PPChildStatementText(s, true); }

// The statements of a body one a line.
std::u16string StatementList(TLzStatementList* body)
{
    std::u16string l;
    for (int i = 0; body && i < body->Count(); ++i) {
        if (i > 0)
            l = EnsureTrailingLineBreak(l);
        l += Child(body->GetStatement(i));
    }
    return l;
}

// The items of a list, each directly after the separator before it, each placed where it starts.
std::u16string Stacked(TLz_List* list)
{
    std::u16string l;
    for (int i = 0; list && i < list->Count(); ++i) {
        if (i > 0)
            l += PPTok(list->Items(i).tokenBefore());
        TLz_Node* n = list->NodeAt(i);
        l += IndentLines(n ? PPNode(n) : PPTok(list->TokenAt(i)), LastLineLength(l));
    }
    return l;
}

// Routine parameters one a line, each but the last ending with the comma after it.
std::u16string Parameters(TLz_List* params)
{
    std::u16string p;
    for (int i = 0; params && i < params->Count(); ++i) {
        p += PPNode(params->NodeAt(i));
        if (i + 1 < params->Count())
            p = EnsureTrailingLineBreak(p + PPTok(params->Items(i + 1).tokenBefore()));
    }
    return p;
}

// Routine options one a line.
std::u16string Options(TLz_List* options)
{
    std::u16string o;
    for (int i = 0; options && i < options->Count(); ++i) {
        if (i > 0)
            o = EnsureTrailingLineBreak(o);
        o += PPNode(options->NodeAt(i));
    }
    return o;
}

// CREATE kind name ( parameters ): the parameters as a block, the closing parenthesis after a
// blank.
std::u16string RoutineHead(std::initializer_list<TSourceToken*> words, TLz_Node* name, TSourceToken* lparen,
                           TLz_List* params, TSourceToken* rparen)
{
    std::u16string s;
    for (TSourceToken* w : words)
        if (w)
            s += (s.empty() ? u"" : u" ") + PPTok(w);
    PPAppendWord(s, PPNode(name));
    PPAppendWord(s, lparen);
    if (params && params->Count() > 0)
        Block(s, Parameters(params));
    PPAppendWord(s, rparen);
    return s;
}

// [label] BEGIN [[NOT] ATOMIC], the body one indent in, END [label].
std::u16string CompoundText(TLz_Node* block, TLzStatementList* body)
{
    const TDb2BlockParts p = Db2BlockPartsOf(block);
    std::u16string b;
    if (p.label)
        b = PPTok(p.label) + u" ";
    b += PPTok(p.begin);
    PPAppendWord(b, p.atomic1);
    PPAppendWord(b, p.atomic2);
    const std::u16string statements = StatementList(body);
    if (!statements.empty())
        Block(b, statements);
    NewLine(b, PPTok(p.end));
    PPAppendWord(b, p.endLabel);
    return b;
}

std::u16string Label(TLz_Node* n)
{
    auto* c = dynamic_cast<_TDb2CustomStmt*>(n);
    return c && c->_stdb2label ? PPTok(c->_stdb2label) + u" " : std::u16string();
}

void EndLabel(std::u16string& s, TLz_Node* n)
{
    if (auto* c = dynamic_cast<_TDb2CustomStmt*>(n))
        PPAppendWord(s, c->_stlabelname);
}

// A holder's words token1 .. token3 joined by blanks.
std::u16string HolderWords(TLz_DummyNode* d)
{
    std::u16string s;
    if (!d)
        return s;
    s = PPTok(d->token1);
    PPAppendWord(s, d->token2);
    PPAppendWord(s, d->token3);
    return s;
}

std::u16string Semicolon(TCustomSqlStatement& s) { return PPTok(s._semicolon); }

}  // namespace Db2Layout

using namespace Db2Layout;

// ---------------------------------------------------------------------------- routines

std::u16string TDb2CreateProcedurePP::PrintParsed(TDb2CreateProcedure& st)
{
    auto* root = dynamic_cast<_TDb2CreateProcedure*>(st.Root());
    if (!root)
        return {};
    std::u16string s = RoutineHead({root->_stCreate, root->_stOr, root->_stReplace, root->_stProcedure}, root->_ndProcedureName, root->_stLparen,
                                   root->_lstParameters, root->_stRparen);
    if (const std::u16string o = Options(root->_lstCreateProcedureOptions); !o.empty())
        Block(s, o);
    if (root->_ndCompoundSQL)
        Block(s, CompoundText(root->_ndCompoundSQL, st.SqlStatements.get()));
    return s + Semicolon(st);
}

std::u16string TDb2CreateFunctionPP::PrintParsed(TDb2CreateFunction& st)
{
    auto* root = dynamic_cast<_TDb2CreateFunction*>(st.Root());
    if (!root)
        return {};
    std::u16string s = RoutineHead({root->_stCreate, root->_stOr, root->_stReplace, root->_stFunction}, root->_ndFunctionName, root->_stLparen,
                                   root->_lstParameters, root->_stRparen);
    if (root->_ndFunctionReturns)
        Block(s, PPNode(root->_ndFunctionReturns));
    if (const std::u16string o = Options(root->_lstCreateFunctionOptions); !o.empty())
        Block(s, o);
    if (st.FunctionBody)
        Block(s, Child(st.FunctionBody.get()));
    return s + Semicolon(st);
}

std::u16string TDb2CreateTriggerPP::PrintParsed(TDb2CreateTrigger& st)
{
    auto* root = dynamic_cast<_TDb2CreateTrigger*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stCreate);
    PPAppendWord(s, root->_stOr);
    PPAppendWord(s, root->_stReplace);
    PPAppendWord(s, root->_stTrigger);
    PPAppendWord(s, PPNode(root->_ndTriggerName));
    if (root->_ndTriggerOption)
        Block(s, HolderWords(root->_ndTriggerOption));
    std::u16string event;
    if (TLz_DummyNode* e = root->_ndTriggerEvent) {
        event = PPTok(e->token1);
        if (e->list1) {
            PPAppendWord(event, e->token2);
            PPAppendWord(event, ListToPrettyText(e->list1, false));
        }
    }
    PPAppendWord(event, root->_stOn);
    PPAppendWord(event, PPNode(root->_ndObjectName));
    Block(s, event);
    if (TLz_DummyNode* ref = root->_ndTriggerReferencing) {
        std::u16string items;
        for (int i = 0; ref->list1 && i < ref->list1->Count(); ++i) {
            if (i > 0)
                items = EnsureTrailingLineBreak(items);
            if (auto* item = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(i))) {
                items += PPTok(item->token1);
                PPAppendWord(items, item->token2);
                PPAppendWord(items, PPNode(item->node1));
            }
        }
        std::u16string r = PPTok(ref->token1);
        Aligned(r, items);
        Block(s, r);
    }
    if (TLz_DummyNode* g = root->_ndTriggerFor) {
        std::u16string words = HolderWords(g);
        if (g->token4) {
            PPAppendWord(words, g->token4);
            PPAppendWord(words, g->token5);
        }
        Block(s, words);
    }
    if (root->_ndTriggerAction && root->_ndTriggerAction->_ndTriggerWhen)
        if (const std::u16string when = PPNode(root->_ndTriggerAction->_ndTriggerWhen); !when.empty())
            Block(s, when);
    if (st.TriggerAction)
        Block(s, Child(st.TriggerAction.get()));
    return s + Semicolon(st);
}

// ---------------------------------------------------------------------------- blocks

std::u16string TDb2ProcedureCompoundStatementPP::PrintParsed(TDb2ProcedureCompoundStatement& st)
{
    return CompoundText(st.Root(), st.SqlStatements.get()) + Semicolon(st);
}

std::u16string TDb2DynamicCompoundStatementPP::PrintParsed(TDb2DynamicCompoundStatement& st)
{
    return CompoundText(st.Root(), st.SqlStatements.get()) + Semicolon(st);
}

std::u16string TDb2SqlProcedureStatementPP::PrintParsed(TDb2SqlProcedureStatement& st)
{
    std::u16string s = Label(st.Root()) + Child(st._sqlstmt.get());
    // The wrapped statement may end with the same ";".
    if (!st._sqlstmt || st._sqlstmt->_semicolon != st._semicolon)
        s += Semicolon(st);
    return s;
}

// ---------------------------------------------------------------------------- declarations

std::u16string TDb2SqlVariableDeclarationPP::PrintParsed(TDb2SqlVariableDeclaration& st)
{
    auto* root = dynamic_cast<_TDb2SqlVariableDeclaration*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    PPAppendWord(s, ListToPrettyText(root->_lstNames, false));
    PPAppendWord(s, PPNode(root->_ndTypename));
    if (TLz_DummyNode* d = root->_ndDefaultValue) {
        PPAppendWord(s, d->token1);
        Aligned(s, PPNode(d->node1));
    }
    return s + Semicolon(st);
}

std::u16string TDb2ConditionDeclarationPP::PrintParsed(TDb2ConditionDeclaration& st)
{
    auto* root = dynamic_cast<_TDb2ConditionDeclaration*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    for (TSourceToken* t : {root->_stConditionName, root->_stCondition, root->_stFor})
        PPAppendWord(s, t);
    PPAppendWord(s, HolderWords(root->_ndNamedCondition));
    return s + Semicolon(st);
}

std::u16string TDb2ReturnCodesDeclarationPP::PrintParsed(TDb2ReturnCodesDeclaration& st)
{
    auto* root = dynamic_cast<_TDb2ReturnCodesDeclaration*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    if (root->_stSqlState)
        for (TSourceToken* t : {root->_stSqlState, root->_stCharacter, root->_stLparen, root->_stLen, root->_stRparen})
            PPAppendWord(s, t);
    if (root->_stSqlCode) {
        PPAppendWord(s, root->_stSqlCode);
        PPAppendWord(s, root->_stInteger);
    }
    if (TLz_DummyNode* d = root->_ndDefaultValue) {
        PPAppendWord(s, d->token1);
        Aligned(s, PPNode(d->node1));
    }
    return s + Semicolon(st);
}

std::u16string TDb2StatementDeclarationPP::PrintParsed(TDb2StatementDeclaration& st)
{
    auto* root = dynamic_cast<_TDb2StatementDeclaration*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    PPAppendWord(s, ListToPrettyText(root->_lstStmt, false));
    PPAppendWord(s, root->_stStatement);
    return s + Semicolon(st);
}

std::u16string TDb2DeclareCursorStatementPP::PrintParsed(TDb2DeclareCursorStatement& st)
{
    auto* root = dynamic_cast<_TDb2DeclareCursorStatement*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    PPAppendWord(s, root->_stCursorName);
    PPAppendWord(s, root->_stCursor);
    if (root->_stWith) {
        PPAppendWord(s, root->_stWith);
        PPAppendWord(s, root->_stHold);
    }
    if (TLz_DummyNode* r = root->_ndWithReturn) {
        NewLine(s, PPTok(r->token1));
        PPAppendWord(s, r->token2);
        if (r->token3) {
            PPAppendWord(s, r->token3);
            PPAppendWord(s, r->token4);
        }
    }
    NewLine(s, PPTok(root->_stFor));
    Aligned(s, Child(st.SelectStmt.get()));
    return s + Semicolon(st);
}

std::u16string TDb2HandlerDeclarationPP::PrintParsed(TDb2HandlerDeclaration& st)
{
    auto* root = dynamic_cast<_TDb2HandlerDeclaration*>(st.Root());
    if (!root)
        return {};
    std::u16string s = PPTok(root->_stDeclare);
    for (TSourceToken* t : {root->_stContinue, root->_stHandler, root->_stFor})
        PPAppendWord(s, t);
    if (TLz_List* values = root->_lstSpecificConditionValue) {
        std::u16string c;
        for (int i = 0; i < values->Count(); ++i) {
            if (i > 0)
                c += u" " + PPTok(values->Items(i).tokenBefore());
            auto* v = dynamic_cast<TLz_DummyNode*>(values->NodeAt(i));
            c += v ? HolderWords(v) : PPTok(values->TokenAt(i));
        }
        NewLine(s, c);
    }
    if (TLz_DummyNode* g = root->_ndGeneralConditionValue) {
        NewLine(s, PPTok(g->token1));
        PPAppendWord(s, g->token2);
    }
    if (st._sqlstmt)
        Block(s, Child(st._sqlstmt.get()));
    return s + Semicolon(st);
}

// ---------------------------------------------------------------------------- printer creation

#define LZ_DB2_CREATE_PP(Stmt)            \
    void Stmt::CreatePP()                 \
    {                                     \
        if (!PrettyPrinter())                         \
            SetPrettyPrinter(new Stmt##PP(this));     \
    }

LZ_DB2_CREATE_PP(TDb2CallStmt)
LZ_DB2_CREATE_PP(TDb2CaseStmt)
LZ_DB2_CREATE_PP(TDb2CloseCursorStmt)
LZ_DB2_CREATE_PP(TDb2ConditionDeclaration)
LZ_DB2_CREATE_PP(TDb2CreateFunction)
LZ_DB2_CREATE_PP(TDb2CreateProcedure)
LZ_DB2_CREATE_PP(TDb2CreateTrigger)
LZ_DB2_CREATE_PP(TDb2DeclareCursorStatement)
LZ_DB2_CREATE_PP(TDb2DummyStmt)
LZ_DB2_CREATE_PP(TDb2DynamicCompoundStatement)
LZ_DB2_CREATE_PP(TDb2FetchCursorStmt)
LZ_DB2_CREATE_PP(TDb2ForStmt)
LZ_DB2_CREATE_PP(TDb2GotoStmt)
LZ_DB2_CREATE_PP(TDb2HandlerDeclaration)
LZ_DB2_CREATE_PP(TDb2IfStmt)
LZ_DB2_CREATE_PP(TDb2IterateStmt)
LZ_DB2_CREATE_PP(TDb2LeaveStmt)
LZ_DB2_CREATE_PP(TDb2LoopStmt)
LZ_DB2_CREATE_PP(TDb2OpenCursorStmt)
LZ_DB2_CREATE_PP(TDb2ProcedureCompoundStatement)
LZ_DB2_CREATE_PP(TDb2RepeatStmt)
LZ_DB2_CREATE_PP(TDb2ReturnCodesDeclaration)
LZ_DB2_CREATE_PP(TDb2ReturnStmt)
LZ_DB2_CREATE_PP(TDb2SetVariableStatement)
LZ_DB2_CREATE_PP(TDb2SignalStatement)
LZ_DB2_CREATE_PP(TDb2SqlProcedureStatement)
LZ_DB2_CREATE_PP(TDb2SqlVariableDeclaration)
LZ_DB2_CREATE_PP(TDb2StatementDeclaration)
LZ_DB2_CREATE_PP(TDb2WhileStmt)

#undef LZ_DB2_CREATE_PP
