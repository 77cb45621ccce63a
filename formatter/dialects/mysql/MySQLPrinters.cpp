#include "dialects/mysql/MySQLPrinters.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLControlStatements.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "statements/SelectStatement.h"
#include "tree/CaseExpression.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

std::u16string Tok(TSourceToken* t) { return LzTokText(t, true); }
std::u16string Text(TLz_Node* n) { return LzNodeText(n, true); }
std::u16string StmtText(TCustomSqlStatement* s) { return s ? s->AsPrettyText() : std::u16string(); }

// " word" when the word is there, nothing otherwise.
std::u16string Spaced(TSourceToken* t) { return t ? u" " + Tok(t) : std::u16string(); }

void NewLine(std::u16string& t) { t = EnsureTrailingLineBreak(t); }

// X placed where it starts on the current line, its further lines under its first character.
void Hang(std::u16string& t, const std::u16string& x) { t += IndentLines(x, LastLineLength(t)); }

// A nested body: new line, two blanks, the body two columns in.
void Nested(std::u16string& t, const std::u16string& body)
{
    NewLine(t);
    t += u"  " + IndentLines(body, 2);
}

std::u16string Semicolon(TCustomSqlStatement* s) { return Tok(s->_semicolon); }

// The statements of a body on consecutive lines.
std::u16string Join(TLzStatementList& body)
{
    std::u16string r;
    for (int i = 0; i < body.Count(); ++i) {
        if (i > 0)
            NewLine(r);
        r += StmtText(body.GetStatement(i));
    }
    return r;
}

std::u16string JoinNodes(TLz_List* body)
{
    std::u16string r;
    for (int i = 0; body && i < body->Count(); ++i) {
        if (i > 0)
            NewLine(r);
        r += StmtText(dynamic_cast<TCustomSqlStatement*>(body->NodeAt(i)));
    }
    return r;
}

// The statement marked as being printed while the printer reads its parse tree.
class TPrinting {
public:
    explicit TPrinting(TCustomSqlStatement* s) : fStmt(s) { fStmt->InPrettyPrint = true; }
    ~TPrinting() { fStmt->InPrettyPrint = false; }
    TPrinting(const TPrinting&) = delete;
    TPrinting& operator=(const TPrinting&) = delete;

private:
    TCustomSqlStatement* fStmt;
};

// The owner's root as the node class the printer reads, when the owner is parsed (on demand for
// the routine printers).
template <class Node>
Node* ParsedRoot(TCustomSqlStatement* s, bool parseOnDemand)
{
    if (!s->IsParsed && parseOnDemand)
        s->ParseStatement(nullptr, false);
    return s->IsParsed ? dynamic_cast<Node*>(s->Root()) : nullptr;
}

// The parameters as the separators give them, on one line.
std::u16string Params(TLz_List* params)
{
    std::u16string r;
    for (int i = 0; params && i < params->Count(); ++i) {
        if (i > 0)
            r += Tok(params->Items(i).tokenBefore());
        r += Text(params->NodeAt(i));
    }
    return r;
}

void Characteristics(std::u16string& t, TLz_List* list)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* c = dynamic_cast<TLz_DummyNode*>(list->NodeAt(i))) {
            NewLine(t);
            t += Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
        }
}

// The options before the routine's kind word on a line of their own: DEFINER = user@host is
// written without blanks, the other options one blank apart.
void Definer(std::u16string& t, TLz_DummyNode* options)
{
    if (!options || options->RawTokenCount() == 0)
        return;
    NewLine(t);
    std::u16string line;
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *options->RawTokens()) {
        const bool glued = prev && (prev->SourceCode == u"=" || prev->SourceCode == u"@" || w->SourceCode == u"=" ||
                                    (!w->SourceCode.empty() && w->SourceCode.front() == u'@'));
        if (prev && !glued)
            line += u" ";
        line += Tok(w);
        prev = w;
    }
    t += line;
    NewLine(t);
}

// The body of a routine after its head: the block's BEGIN and END at the column of CREATE, the
// statements two blanks in; a body without BEGIN is its one statement, two blanks in.
void RoutineBody(std::u16string& t, _TMySQLCreateRoutine* r, TLzStatementList& body)
{
    TLz_MySQLBlock* block = r->_ndSqlBlock;
    if (block) {
        NewLine(t);
        if (block->_stStartLabel)
            t += Tok(block->_stStartLabel) + u" ";
        t += Tok(block->_stBegin);
    }
    Nested(t, Join(body));
    if (block) {
        NewLine(t);
        t += Tok(block->_stEnd) + Spaced(block->_stEndLabel);
    }
}

std::u16string LabelPrefix(_TMySQLLabelledLoop* n)
{
    return n->_stStartLabel ? Tok(n->_stStartLabel) + u" " : std::u16string();
}

std::u16string LoopEnd(_TMySQLLabelledLoop* n, TSourceToken* endWord, TCustomSqlStatement* s)
{
    return Tok(n->_stEnd) + Spaced(endWord) + Spaced(n->_stEndLabel) + Semicolon(s);
}

}  // namespace

// ------------------------------------------------------------------------------------ routines

std::u16string TMySQLCreateFunctionPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLCreateFunction*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLCreateFunction");
    auto* r = ParsedRoot<_TMySQLCreateFunction>(s, true);
    if (!r)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stFunction) + u" " + Text(r->_functionname) + Tok(r->_stLparen) + Params(r->_lstParameters);
    // The function's closing parenthesis has a blank before it, even after an empty list.
    t += u" " + Tok(r->_stRparen);
    NewLine(t);
    t += Tok(r->_stReturns) + u" " + Text(r->_ndTypename);
    Characteristics(t, r->_lstCharacteristic);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

std::u16string TMySQLCreateProcedurePP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLCreateProcedure*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLCreateProcedure");
    auto* r = ParsedRoot<_TMySQLCreateProcedure>(s, true);
    if (!r)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stProcedure) + u" " + Text(r->_ndProcedureName) + Tok(r->_stLparen) +
         Params(r->_lstParameters) + Tok(r->_stRparen);
    Characteristics(t, r->_lstCharacteristic);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

std::u16string TMySQLCreateTriggerPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLCreateTrigger*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLCreateTrigger");
    auto* r = ParsedRoot<_TMySQLCreateTrigger>(s, true);
    if (!r)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stTrigger) + u" " + Text(r->_ndTriggerName) + u" " + Tok(r->_stAction) + u" " +
         Tok(r->_stEvent);
    NewLine(t);
    t += Tok(r->_stOn) + u" " + Text(r->_ndObjName);
    NewLine(t);
    t += Tok(r->_stFor) + u" " + Tok(r->_stEach) + u" " + Tok(r->_stRow);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

// ------------------------------------------------------------------------------- IF and CASE

std::u16string TMySQLIfStmtPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLIfStmt*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLIfStmt");
    auto* n = ParsedRoot<_TMySQLIfStmt>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(n->_stIf) + u" ";
    Hang(t, Text(n->_ndCondition));
    t += u" " + Tok(n->_stThen) + u" ";
    Hang(t, Join(*s->thenStmt));
    std::u16string e;
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i) {
        auto* b = dynamic_cast<_TMySQLElseIf*>(n->_lstElseIf->NodeAt(i));
        if (!b)
            continue;
        if (!e.empty())
            NewLine(e);
        e += Tok(b->_stElseIf) + u" ";
        Hang(e, Text(b->_ndCondition));
        e += u" " + Tok(b->_stThen) + u" ";
        Hang(e, Join(*b->sqlstmt));
    }
    Nested(t, e);
    if (TLz_DummyNode* els = n->_ndElseStmt) {
        std::u16string f = Tok(els->token1) + u" ";
        Hang(f, Join(*s->elseStmt));
        Nested(t, f);
    }
    NewLine(t);
    return t + Tok(n->_stEnd) + Spaced(n->_stEndif) + Semicolon(s);
}

std::u16string TMySQLCaseStmtPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLCaseStmt*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLCaseStmt");
    auto* n = ParsedRoot<_TMysqlCaseStmt>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(n->_stCase);
    if (n->_ndCaseArg)
        t += u" " + Text(n->_ndCaseArg);
    std::u16string w;
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i) {
        auto* arm = dynamic_cast<TLzCaseWhen*>(n->_lstWhenClause->NodeAt(i));
        if (!arm)
            continue;
        if (!w.empty())
            NewLine(w);
        w += Tok(arm->RawToken(0)) + u" ";
        Hang(w, Text(arm->WhenExpr));
        w += u" " + Tok(arm->RawToken(1)) + u" ";
        Hang(w, JoinNodes(arm->SqlStatements));
    }
    NewLine(t);
    t += w;
    if (TLz_DummyNode* els = n->_ndCaseDefault) {
        NewLine(t);
        t += Tok(els->token1) + u" ";
        Hang(t, Join(s->elseStatements()));
    }
    NewLine(t);
    return t + Tok(n->_stEnd) + Spaced(n->_stIf) + Semicolon(s);
}

// ------------------------------------------------------------------------------------ loops

std::u16string TMySQLLoopStmtPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLLoopStmt*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLLoopStmt");
    auto* n = ParsedRoot<_TMySQLLoopStmt>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    std::u16string t = LabelPrefix(n) + Tok(n->_stLoop);
    Nested(t, Join(s->LoopStmt()));
    NewLine(t);
    // The END LOOP line begins with one blank.
    return t + u" " + LoopEnd(n, n->_stEndLoop, s);
}

std::u16string TMySQLRepeatStmtPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLRepeatStmt*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLRepeatStmt");
    auto* n = ParsedRoot<_TMySQLRepeatStmt>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    std::u16string t = LabelPrefix(n) + Tok(n->_stRepeat);
    Nested(t, Join(s->RepeatStmt()));
    NewLine(t);
    t += Tok(n->_stUntil) + u" ";
    Hang(t, Text(n->_ndExpr));
    NewLine(t);
    return t + LoopEnd(n, n->_stEndRepeat, s);
}

std::u16string TMySQLWhileStmtPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLWhileStmt*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLWhileStmt");
    auto* n = ParsedRoot<_TMySQLWhileStmt>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    // WHILE always has a blank before it, after a label too.
    std::u16string t = LabelPrefix(n) + u" " + Tok(n->_stWhile) + u" ";
    Hang(t, Text(n->_ndExpr));
    t += u" " + Tok(n->_stDo);
    Nested(t, Join(s->WhileStmt()));
    NewLine(t);
    return t + LoopEnd(n, n->_stEndWhile, s);
}

// ----------------------------------------------------------------------------------- DECLARE

namespace {

void DeclareHandler(std::u16string& t, _TMysqlDeclare* d, TMySQLDeclare* s)
{
    t += u" " + Tok(d->_sthandlerType) + u" " + Tok(d->_stHandler);
    NewLine(t);
    t += Tok(d->_stFor) + u" ";
    for (int i = 0; d->_lstHandlerConditions && i < d->_lstHandlerConditions->Count(); ++i) {
        if (i > 0)
            t += Tok(d->_lstHandlerConditions->Items(i).tokenBefore());
        if (auto* c = dynamic_cast<TLz_DummyNode*>(d->_lstHandlerConditions->NodeAt(i)))
            t += Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
    }
    Nested(t, StmtText(s->_sqlstmt));
}

}  // namespace

std::u16string TMySQLDeclarePP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLDeclare*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLDeclare");
    auto* d = ParsedRoot<_TMysqlDeclare>(s, false);
    if (!d)
        return {};
    TPrinting printing(s);
    std::u16string t = Tok(d->_stDeclare);
    switch (d->_DeclareType) {
    case 1:
        t += u" " + ListToPrettyText(d->_lstName_list, false) + u" " + Text(d->_ndTypename);
        if (TLz_DummyNode* def = d->_ndDefaultValue)
            t += u" " + Tok(def->token1) + u" " + Text(def->node1);
        break;
    case 2:
        t += u" " + Tok(d->_stConditionName) + u" " + Tok(d->_stCondition) + u" " + Tok(d->_stFor);
        if (TLz_DummyNode* c = d->_ndNamedCondition)
            t += u" " + Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
        break;
    case 3:
        t += u" " + Tok(d->_stCursorName) + u" " + Tok(d->_stCursor) + u" " + Tok(d->_stFor) + u" ";
        Hang(t, StmtText(s->SelectStmt ? s->SelectStmt : s->_sqlstmt));
        break;
    case 4: DeclareHandler(t, d, s); break;
    default: break;
    }
    return t + Semicolon(s);
}

// ------------------------------------------------------------- FETCH, OPEN, RETURN and SET

std::u16string TMySQLFetchCursorPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLFetchCursor*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLFetchCursor");
    auto* n = ParsedRoot<_TMysqlFetchCursor>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    return Tok(n->_stFetch) + Spaced(n->_stNext) + Spaced(n->_stFrom) + u" " + Tok(n->_stCursorName) + u" " +
           Tok(n->_stInto) + u" " + ListToPrettyText(n->_lstName, false) + Semicolon(s);
}

std::u16string TMySQLOpenCursorPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLOpenCursor*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLOpenCursor");
    auto* n = ParsedRoot<_TMysqlOpenCursor>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    return Tok(n->_stOpen) + u" " + Tok(n->_stCursorName) + Semicolon(s);
}

std::u16string TMySQLReturnPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLReturn*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLReturn");
    auto* n = ParsedRoot<_TMySQLReturn>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    return Tok(n->_stReturn) + u" " + Text(n->_expr) + Semicolon(s);
}

std::u16string TMySQLSetPP::GetAsPrettyText()
{
    auto* s = dynamic_cast<TMySQLSet*>(Owner());
    if (!s)
        return OwnerMismatch(u"TMySQLSet");
    auto* n = ParsedRoot<_TMysqlSet>(s, false);
    if (!n)
        return {};
    TPrinting printing(s);
    // The node keeps the statement's words; the blanks, line breaks and comments between them
    // are read from the text, so the statement keeps the spacing of its source.
    std::u16string t;
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *n->RawTokens()) {
        TSourceTokenList* text = w->Container;
        if (prev && text && prev->Container == text && prev->posinlist >= 0 && w->posinlist > prev->posinlist) {
            for (int k = prev->posinlist + 1; k < w->posinlist; ++k)
                if (TSourceToken* between = text->GetItem(k))
                    t += between->TokenType == ttReturn ? std::u16string(kLzCrLf) : between->SourceCode;
        } else if (prev) {
            t += u" ";
        }
        t += Tok(w);
        prev = w;
    }
    return t + Semicolon(s);
}
